// The bulletin categories as tables of cases: the list by inquiry type and user level, the field
// rules of each category, and the category and area-code checks of a bulletin's save against
// the area registers.

#include "support/CanineFixture.h"

#include "canine_survey/records/bulletin/BulletinCategories.h"
#include "platform/db/Transaction.h"

using namespace vetra::canine_survey;

namespace {

// Runs the bulletin category helpers against tables of cases. Each table row carries its own
// inputs and the expected result, and a failing row prints those inputs. The pure functions are
// checked first: the category list, the code lookup into that list and the field rules. The
// database-backed checks follow: loading an inquiry's type, the refusal message of a save, and the
// code check of each register. They run once per engine through the parameterized fixture. The
// three constants are the refusal texts that refusal() is expected to return.
const QString wrong = QStringLiteral("Código da categoria do boletim incorreto.");
const QString missing = QStringLiteral("Falta informar o código da categoria do boletim.");
const QString noCategory = QStringLiteral("Falta selecionar a categoria do boletim.");

// Only the inquiry type and district choose the list. Any nonzero district gives the district
// list, even for an empty type, and district "0" gives the central one. "CL" gives the exchange
// list at every level. " CL " still gives it, so the type is trimmed, but "cl" falls back to the
// district list, so the match is case-sensitive.
TEST(BulletinCategoryList, FollowsInquiryTypeAndUserLevel)
{
    const QStringList district{
        QStringLiteral("AM - Amostral"),       QStringLiteral("CE - Censitário"),
        QStringLiteral("CP - Contra prova"),   QStringLiteral("CC - Censitário + Coleira"),
        QStringLiteral("CA - Castração"),      QStringLiteral("DE - Denúncia"),
        QStringLiteral("IN - Indeterminado"),  QStringLiteral("MO - Monitorar"),
        QStringLiteral("RH - Raio humano"),
    };
    const QStringList central{
        QStringLiteral("AD - Adoção"),         QStringLiteral("CA - Castração"),
        QStringLiteral("CC - Censitário + Encoleiramento"), QStringLiteral("OC - Observação CCZ"),
        QStringLiteral("RC - Resgate CCZ"),
    };
    const QStringList exchange{QStringLiteral("TC - Troca de coleira")};
    struct Case
    {
        const char *tipoinca;
        const char *district;
        QStringList items;
    };
    // Each row holds the inquiry type, the user's district and the exact list expected, in display
    // order.
    const Case cases[] = {
        {"LV", "1000", district}, {"LTA", "9000", district}, {"", "2000", district},
        {"LV", "0", central},     {"LTA", "0", central},     {"CL", "1000", exchange},
        {"CL", "0", exchange},    {" CL ", "3000", exchange}, {"cl", "3000", district},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BulletinCategories::items(QString::fromLatin1(c.tipoinca), QString::fromLatin1(c.district)), c.items)
            << c.tipoinca << " / " << c.district;
}

// codeOf keeps the code in front of " - ". indexOf returns the position in the given list of the
// item with that code: AM is first (0) and RH is ninth (8) in the nine-item district list. A code
// the list lacks, or an empty one, gives -1, so the selection stays empty.
TEST(BulletinCategoryList, ItemsAreFoundByTheirCode)
{
    const QStringList items = BulletinCategories::items(QStringLiteral("LV"), QStringLiteral("1000"));
    EXPECT_EQ(BulletinCategories::codeOf(QStringLiteral("RH - Raio humano")), QStringLiteral("RH"));
    EXPECT_EQ(BulletinCategories::indexOf(items, QStringLiteral("AM")), 0);
    EXPECT_EQ(BulletinCategories::indexOf(items, QStringLiteral("RH")), 8);
    // A stored category the user's list lacks selects nothing.
    EXPECT_EQ(BulletinCategories::indexOf(items, QStringLiteral("AD")), -1);
    EXPECT_EQ(BulletinCategories::indexOf(items, QString()), -1);
}

// Of the categories listed, only AM, CE, RH, CC and TC show a code field, which matches the
// categories that have an area register in the tests below. TC alone has a delivery date that is
// not typed, the short label "Data:" and only the no-material choice. An empty or unknown code
// gets the same rules as CP.
TEST(BulletinCategoryRules, CodeFieldDeliveryDateAndMaterial)
{
    struct Case
    {
        const char *category;
        bool showsCode;
        bool deliveryTyped;
        const char *dateLabel;
        bool onlyNoMaterial;
    };
    const Case cases[] = {
        {"AM", true, true, "Data coleta:", false},  {"CE", true, true, "Data coleta:", false},
        {"RH", true, true, "Data coleta:", false},  {"CC", true, true, "Data coleta:", false},
        {"TC", true, false, "Data:", true},         {"CP", false, true, "Data coleta:", false},
        {"CA", false, true, "Data coleta:", false}, {"DE", false, true, "Data coleta:", false},
        {"IN", false, true, "Data coleta:", false}, {"MO", false, true, "Data coleta:", false},
        {"AD", false, true, "Data coleta:", false}, {"OC", false, true, "Data coleta:", false},
        {"RC", false, true, "Data coleta:", false}, {"", false, true, "Data coleta:", false},
    };
    for (const Case &c : cases) {
        const CategoryFieldRules r = BulletinCategories::rules(QString::fromLatin1(c.category));
        EXPECT_EQ(r.showsCode, c.showsCode) << c.category;
        EXPECT_EQ(r.deliveryDateTyped, c.deliveryTyped) << c.category;
        EXPECT_EQ(r.dateLabel, QString::fromLatin1(c.dateLabel)) << c.category;
        EXPECT_EQ(r.onlyNoMaterial, c.onlyNoMaterial) << c.category;
    }
    // The no-material constant is asserted by value, so any change to it breaks this test.
    EXPECT_EQ(BulletinCategories::noMaterial, 5);
}

// Adds inquiry rows (zk740040) and area-register rows for the database tests; each helper writes
// one row.
class BulletinCategoriesDb : public vetra::test::CanineDbTest
{
protected:
    void addInquiry(int numinca, const QVariant &tipoinca)
    {
        vetra::test::execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca) values (:i, 'X', :t)"),
                             {{QStringLiteral("i"), numinca}, {QStringLiteral("t"), tipoinca}});
    }
    // Each register names its inquiry, district and code columns differently, so each needs its
    // own insert. Any table name that is not listed goes to Raio.
    void addArea(const QString &table, int numinca, int district, int code)
    {
        QString sql;
        if (table == QLatin1String("Amostral"))
            sql = QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome) values (:i, :d, :c, 'A')");
        else if (table == QLatin1String("Censitario"))
            sql = QStringLiteral("insert into Censitario (NumInca, NumDistrito, CodCen, Nome, RG) values (:i, :d, :c, 'C', 1)");
        else if (table == QLatin1String("censitario_coleira"))
            sql = QStringLiteral("insert into censitario_coleira (NumInca, NumDistrito, Id_censitario_coleira, Nome) values (:i, :d, :c, 'CC')");
        else if (table == QLatin1String("troca_coleira"))
            sql = QStringLiteral("insert into troca_coleira (NumInca, NumDistrito, Id_troca_coleira, Nome) values (:i, :d, :c, 'TC')");
        else
            sql = QStringLiteral("insert into Raio (numInca, numDistrito, CodRaio) values (:i, :d, :c)");
        vetra::test::execSql(db(), sql,
                             {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), district}, {QStringLiteral("c"), code}});
    }
};

// load reads tipoinca of the given inquiry and feeds it to items(). A null type behaves like an
// empty one and gives the nine-item district list. An inquiry that has no row gives no value, and
// loadFailed() supplies the text to show in that case.
TEST_P(BulletinCategoriesDb, LoadReadsTheInquirysType)
{
    addInquiry(3, QStringLiteral("LV"));
    addInquiry(4, QStringLiteral("CL"));
    addInquiry(5, QVariant());
    EXPECT_EQ(BulletinCategories::load(db(), 3, QStringLiteral("1000")).value_or(QStringList()).size(), 9);
    EXPECT_EQ(BulletinCategories::load(db(), 3, QStringLiteral("0")).value_or(QStringList()).value(0),
              QStringLiteral("AD - Adoção"));
    EXPECT_EQ(BulletinCategories::load(db(), 4, QStringLiteral("0")).value_or(QStringList()),
              QStringList{QStringLiteral("TC - Troca de coleira")});
    EXPECT_EQ(BulletinCategories::load(db(), 5, QStringLiteral("2000")).value_or(QStringList()).size(), 9);
    // An inquiry that is not there cannot be read.
    EXPECT_FALSE(BulletinCategories::load(db(), 99, QStringLiteral("1000")).has_value());
    EXPECT_EQ(BulletinCategories::loadFailed(),
              QStringLiteral("Erro ao carregar tipo de inquérito, entre em contato com o administrador."));
}

// refusal returns an empty string when the save is accepted. It checks the category against the
// list for that inquiry type and district first, so AM in district "0" is refused as noCategory
// even though Amostral has code 6 there. Only then is the code checked against that category's
// register, under inquiry 3, which every case passes.
TEST_P(BulletinCategoriesDb, SaveChecksOfCategoryAndCodeAgainstTheAreaRegisters)
{
    addArea(QStringLiteral("Amostral"), 3, 1000, 4);
    addArea(QStringLiteral("Amostral"), 3, 0, 6);
    addArea(QStringLiteral("Censitario"), 3, 1000, 2);
    addArea(QStringLiteral("Censitario"), 4, 1000, 3);
    addArea(QStringLiteral("Raio"), 3, 2000, 7);
    addArea(QStringLiteral("Raio"), 3, 1000, 1);

    struct Case
    {
        const char *category;
        const char *tipoinca;
        const char *district;
        const char *code;
        QString message; // empty: accepted
    };
    // " 4 " is accepted, so the code is trimmed before the lookup. "4a" and "4 or 1=1" are refused
    // as wrong instead of matching a row. Code 3 exists in Censitario only under inquiry 4, so CE
    // with 3 is wrong. A blank code is reported as missing before any lookup.
    const Case cases[] = {
        {"AM", "LV", "1000", "4", {}},
        {"AM", "LV", "1000", " 4 ", {}},
        {"AM", "LV", "1000", "5", wrong},
        {"AM", "LV", "1000", "", missing},
        {"AM", "LV", "1000", "  ", missing},
        {"AM", "LV", "1000", "4a", wrong},
        {"AM", "LV", "1000", "4 or 1=1", wrong},
        {"AM", "LV", "2000", "4", wrong},
        // Another inquiry's rows do not count.
        {"CE", "LV", "1000", "2", {}},
        {"CE", "LV", "1000", "3", wrong},
        {"CE", "LTA", "1000", "2", {}},
        // A code of the register only in another district.
        {"RH", "LV", "1000", "7", wrong},
        {"RH", "LV", "2000", "7", {}},
        {"RH", "LV", "1000", "1", {}},
        // Categories without a register need no code and ignore one typed.
        {"CP", "LV", "1000", "", {}},
        {"DE", "LV", "1000", "999", {}},
        {"MO", "LTA", "9000", "x", {}},
        // The central level's list.
        {"AD", "LV", "0", "", {}},
        {"OC", "LV", "0", "", {}},
        {"AM", "LV", "0", "6", noCategory},
        {"RH", "LV", "0", "1", noCategory},
        // A district user's list lacks the central level's own categories.
        {"AD", "LV", "1000", "", noCategory},
        {"RC", "LV", "1000", "", noCategory},
        // Collar-exchange inquiries offer only TC.
        {"AM", "CL", "1000", "4", noCategory},
        {"CP", "CL", "0", "", noCategory},
        {"TC", "CL", "1000", "", missing},
        {"TC", "LV", "1000", "1", noCategory},
        {"CC", "LV", "1000", "", missing},
        {"CC", "LV", "0", "", missing},
        {"", "LV", "1000", "", noCategory},
        {"XX", "LV", "1000", "", noCategory},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BulletinCategories::refusal(db(), QString::fromLatin1(c.category), QString::fromLatin1(c.tipoinca),
                                              QString::fromLatin1(c.district), 3, QString::fromLatin1(c.code)),
                  c.message)
            << c.category << " " << c.tipoinca << " " << c.district << " '" << c.code << "'";
}

// codeValid looks up one register per category: AM in Amostral, CE in Censitario, RH in Raio, CC
// in censitario_coleira and TC in troca_coleira. A row must match the code, the district and the
// inquiry together, so each of those can make an existing code invalid on its own.
TEST_P(BulletinCategoriesDb, CodeCheckOfEachRegisterByDistrictAndInquiry)
{
    addArea(QStringLiteral("Amostral"), 3, 1000, 4);
    addArea(QStringLiteral("Censitario"), 3, 1000, 2);
    addArea(QStringLiteral("Raio"), 3, 1000, 1);
    addArea(QStringLiteral("censitario_coleira"), 3, 1000, 7);
    addArea(QStringLiteral("troca_coleira"), 3, 2000, 8);
    struct Case
    {
        const char *category;
        const char *code;
        const char *district;
        int numinca;
        bool valid;
    };
    const Case cases[] = {
        {"AM", "4", "1000", 3, true},  {"AM", "4", "1000", 4, false}, {"AM", "2", "1000", 3, false},
        {"CE", "2", "1000", 3, true},  {"CE", "4", "1000", 3, false}, {"CE", "2", "0", 3, false},
        {"RH", "1", "1000", 3, true},  {"RH", "1", "3000", 3, false}, {"RH", "", "1000", 3, false},
        {"CC", "7", "1000", 3, true},  {"CC", "7", "2000", 3, false}, {"CC", "8", "2000", 3, false},
        {"TC", "8", "2000", 3, true},  {"TC", "8", "2000", 4, false}, {"TC", "7", "1000", 3, false},
        // Categories without a register are never valid codes.
        {"CP", "4", "1000", 3, false}, {"XX", "4", "1000", 3, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BulletinCategories::codeValid(db(), QString::fromLatin1(c.category), QString::fromLatin1(c.code),
                                                QString::fromLatin1(c.district), c.numinca),
                  c.valid)
            << c.category << " " << c.code << " " << c.district << " " << c.numinca;
}

TEST_P(BulletinCategoriesDb, AFailingRegisterLeavesTheCallersTransactionUsable)
{
    // A register that fails to answer (here: its table is gone) gives invalid, never an error, and
    // the transaction around it goes on (PostgreSQL would abort it at a failed statement).
    addArea(QStringLiteral("Amostral"), 3, 1000, 4);
    // Dropping the TC register makes its lookup fail as a statement, not merely find no row.
    vetra::test::execSql(db(), QStringLiteral("drop table troca_coleira"), {});
    vetra::db::Transaction tx(db());
    EXPECT_FALSE(BulletinCategories::codeValid(db(), QStringLiteral("TC"), QStringLiteral("987654"), QStringLiteral("1000"), 3));
    EXPECT_TRUE(BulletinCategories::codeValid(db(), QStringLiteral("AM"), QStringLiteral("4"), QStringLiteral("1000"), 3));
    // Writing a bulletin after the failed lookup and committing it proves that the transaction was
    // not left aborted; the count of 1 confirms the commit.
    addBulletin({3, 1000, 1});
    tx.commit();
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 1);
}

// Every database test here runs once for each engine that allEngines yields, and engineName names
// each run.
INSTANTIATE_TEST_SUITE_P(Engines, BulletinCategoriesDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
