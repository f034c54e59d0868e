// The private exams' rules: the ELISA x RIFI result, typed-result types, block and postal-code
// forms, the pending list's district, name formatting, the CNPJ, and the look-ups on both engines.

#include "lab_results/PrivateExamFixture.h"

#include "lab_results/records/private_exams/PrivateExam.h"
#include "lab_results/records/private_exams/PrivateExamOlder.h"
#include "lab_results/records/private_exams/PrivateLab.h"
#include "lab_results/records/private_exams/ProperName.h"

using namespace vetra::lab_results;
using vetra::test::execSql;

namespace {

// Each ELISA and RIFI pair maps to one result code, and the order of the two matters: RE with NR
// gives MO, while NR with RE gives PO.
TEST(PrivateExamResult, EveryPairOfReadingsHasItsResult)
{
    struct Case
    {
        const char *elisa;
        const char *rifi;
        const char *result;
    };
    // The last three rows give an empty result: "PO" is a result, not a reading, and "re" shows
    // that readings are matched case-sensitively.
    const Case cases[] = {
        {"RE", "RE", "PO"}, {"RE", "NR", "MO"}, {"RE", "IN", "IN"}, {"NR", "RE", "PO"}, {"NR", "IN", "IN"},
        {"NR", "NR", "NR"}, {"NR", "TR", "NR"}, {"IN", "IN", "IN"}, {"IN", "RE", "RE"}, {"IN", "NR", "NR"},
        {"TR", "NR", "NR"}, {"TR", "IN", "IN"}, {"TR", "RE", "RE"}, {"TR", "TR", "TR"}, {"RE", "TR", "RE"},
        {"IN", "TR", "IN"},
        // Not a reading.
        {"PO", "RE", ""}, {"", "", ""}, {"re", "re", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.elisa) + "/" + c.rifi);
        EXPECT_EQ(privateExamResult(QString::fromLatin1(c.elisa), QString::fromLatin1(c.rifi)),
                  QString::fromLatin1(c.result));
    }
}

// A reading comes from the first checked button in the order reagent, indeterminate, not reagent,
// so all three checked gives "RE"; with none checked the code is "TR".
TEST(PrivateExamResult, AReadingIsTheFirstCheckedButtonOrNotDone)
{
    struct Case
    {
        bool reagent, indeterminate, notReagent;
        const char *code;
    };
    const Case cases[] = {{true, false, false, "RE"}, {false, true, false, "IN"}, {false, false, true, "NR"},
                          {false, false, false, "TR"}, {true, true, true, "RE"},  {false, true, true, "IN"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(privateReadingCode(c.reagent, c.indeterminate, c.notReagent), QString::fromLatin1(c.code));
    }
}

// Exactly eleven types are listed, and only those whose first two characters read as 4 to 7 take a
// typed result.
TEST(PrivateExamResult, TypesFourToSevenTakeATypedResult)
{
    ASSERT_EQ(privateExamTypes().size(), 11);
    for (const QString &type : privateExamTypes()) {
        SCOPED_TRACE(type.toStdString());
        // The type's number is read from its first two characters, so "6 - PCR" reads as "6 " and
        // does not count, while the bare "06" does.
        const int code = type.left(2).toInt();
        EXPECT_EQ(takesTypedResult(type), code >= 4 && code <= 7);
    }
    EXPECT_TRUE(takesTypedResult(QStringLiteral("06")));
    EXPECT_FALSE(takesTypedResult(QString()));
    EXPECT_FALSE(takesTypedResult(QStringLiteral("6 - PCR")));
    // The labels of types 10 and 11 end in a trailing blank, so any comparison with them must keep
    // it.
    EXPECT_EQ(privateExamTypes().at(9), QStringLiteral("10 - LAUDO CLÍNICO-EPIDEMIOLÓGICO "));
    EXPECT_EQ(privateExamTypes().at(10), QStringLiteral("11 - RESGATE CCZ "));
}

// Only blocks of three or four characters are left-padded with zeros to five, e.g. "123" becomes
// "00123"; shorter and longer blocks are kept as typed.
TEST(PrivateExamAddress, BlocksOfThreeOrFourCharactersArePadded)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""}, {"7", "7"}, {"12", "12"}, {"123", "00123"}, {"1234", "01234"}, {"12345", "12345"}, {"123456", "123456"}};
    for (const auto &[typed, kept] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(privateExamBlock(QString::fromLatin1(typed)), QString::fromLatin1(kept));
    }
}

// Blanks and hyphens are dropped; the number is empty when no digits are left or when there are
// more than eight, while the stored form keeps only the first eight, so "1234567890" is stored as
// "12345678".
TEST(PrivateExamAddress, PostalCodesAreComparedAndStoredAsDigits)
{
    struct Case
    {
        const char *typed;
        std::optional<qint64> number;
        const char *stored;
    };
    const Case cases[] = {
        {"30110010", 30110010, "30110010"}, {"30110-010", 30110010, "30110010"}, {" 30110 010 ", 30110010, "30110010"},
        {"-", std::nullopt, ""},            {"", std::nullopt, ""},              {"1234567", 1234567, "1234567"},
        {"1234567890", std::nullopt, "12345678"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(postalCodeNumber(QString::fromLatin1(c.typed)), c.number);
        EXPECT_EQ(storedPostalCode(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored));
    }
}

// A prefix such as "3000" gives district 3; the unit "0010 - LAB" and a prefix shorter than four
// characters, such as "10 - ...", give no district.
TEST(PrivateExamPending, TheUnitsFirstFourCharactersNameTheDistrict)
{
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"0000 - NEBU CENTRAL / CCZ", 0}, {"1000 - D. S. NORTE", 1}, {"3000 - D. S. LESTE", 3},
        {"9000 - D. S. VENDA NOVA", 9},   {"10 - KOLV(Laboratório)", std::nullopt}, {"", std::nullopt},
        {"0010 - LAB", std::nullopt},
    };
    for (const auto &[unit, district] : cases) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(pendingDistrict(QString::fromUtf8(unit)), district);
    }
}

// Everything but digits is removed and the result is cut to fourteen digits; shorter input is kept
// as it is.
TEST(PrivateLab, ACnpjKeepsItsFourteenDigits)
{
    const std::pair<const char *, const char *> cases[] = {
        {"12.345.678/0001-90", "12345678000190"},
        {"12345678000190", "12345678000190"},
        {"123456780001901", "12345678000190"},
        {"12.345", "12345"},
        {"", ""},
    };
    for (const auto &[typed, stored] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(cnpjDigits(QString::fromLatin1(typed)), QString::fromLatin1(stored));
    }
}

// A run of blanks collapses to one blank but is not trimmed, and only a letter after a blank or at
// the start is capitalised, so letters after an apostrophe or a hyphen are lower-cased.
TEST(ProperName, RunsOfBlanksBecomeOneAndEveryWordStartsWithACapital)
{
    const std::pair<const char *, const char *> cases[] = {
        {"joão  da silva", "João Da Silva"},
        {"  MARIA   APARECIDA", " Maria Aparecida"},
        {"rua d'ÁGUA ", "Rua D'água "},
        {"a", "A"},
        {"", ""},
        {"   ", " "},
        {"josé-maria", "José-maria"},
    };
    for (const auto &[typed, formatted] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(FormataNomeProprio(QString::fromUtf8(typed)), QString::fromUtf8(formatted));
    }
}

// Blanks around the code are trimmed and a hyphen is accepted only after the fifth digit; a wrong
// length, a misplaced hyphen or a letter gives no code.
TEST(OlderPrivateExam, APostalCodeIsItsEightDigitsWithOrWithoutTheHyphen)
{
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"30110010", QStringLiteral("30110010")}, {" 30110-010 ", QStringLiteral("30110010")},
        {"3011001", std::nullopt},                {"301100101", std::nullopt},
        {"3011-0010", std::nullopt},              {"3011O010", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[typed, code] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(olderPostalCode(QString::fromLatin1(typed)), code);
    }
}

// Runs once per database engine on the fixture's staff database.
class PrivateExamRecords : public vetra::test::StaffDbTest
{
};

// The block must match its stored five-character form, so the unpadded "12" is not found, and a
// null area matches nothing.
TEST_P(PrivateExamRecords, ABlockBelongsToTheAreaItIsRegisteredIn)
{
    vetra::test::insertPrivateBlocks(db());
    struct Case
    {
        const char *block;
        QVariant area;
        bool in;
    };
    const Case cases[] = {
        {"00012", 31, true}, {"00012", 32, false}, {"00099", 32, true}, {"12", 31, false}, {"00012", QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.block) + " in " + c.area.toString().toStdString());
        EXPECT_EQ(blockInArea(db(), QString::fromLatin1(c.block), c.area), c.in);
    }
}

// Codes are highest per inquiry and 0 when the inquiry has none; lab codes take no inquiry.
TEST_P(PrivateExamRecords, ExamCodesAreNumberedPerInquiry)
{
    EXPECT_EQ(highestPrivateExamCode(db(), 9), 0);
    execSql(db(), QStringLiteral("insert into ExameParticular (CodExPar, numinca) values (4, 9)"));
    execSql(db(), QStringLiteral("insert into ExameParticular (CodExPar, numinca) values (7, 8)"));
    EXPECT_EQ(highestPrivateExamCode(db(), 9), 4);
    EXPECT_EQ(highestPrivateExamCode(db(), 8), 7);
    EXPECT_EQ(highestPrivateLabCode(db()), 0);
    vetra::test::insertPrivateLab(db(), 3, QStringLiteral("LAB A"));
    EXPECT_EQ(highestPrivateLabCode(db()), 3);
}

TEST_P(PrivateExamRecords, ThePendingListHoldsTheInquirysExamsWithoutEuthanasiaOfTheUnitsDistrict)
{
    // Inserts one exam with named bindings; an empty QVariant leaves the euthanasia date null.
    const auto exam = [&](int code, int numinca, int district, const QVariant &euthanasia) {
        execSql(db(),
                QStringLiteral("insert into ExameParticular (CodExPar, numinca, nridedis, DtEutanasia) "
                               "values (:c, :i, :d, :e)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("i"), numinca}, {QStringLiteral("d"), district},
                 {QStringLiteral("e"), euthanasia}});
    };
    exam(1, 12, 3, {});
    exam(2, 12, 0, {});
    exam(3, 12, 3, QDateTime(QDate(2024, 5, 2), QTime(0, 0)));
    exam(4, 13, 3, {});
    exam(5, 12, 0, {});
    // Exam 3 is left out by its euthanasia date and exam 4 by inquiry 13; unit 9000 has no exams,
    // and a unit with no district lists the inquiry's exams of every district.
    const std::pair<const char *, QList<int>> cases[] = {
        {"0000 - NEBU CENTRAL / CCZ", {2, 5}},
        {"3000 - D. S. LESTE", {1}},
        {"9000 - D. S. VENDA NOVA", {}},
        {"10 - KOLV(Laboratório)", {2, 5, 1}},
    };
    vetra::db::Query q(db());
    for (const auto &[unit, codes] : cases) {
        SCOPED_TRACE(unit);
        // The same query is reopened for every unit, so no rows from the previous case remain.
        openPendingExams(q, 12, QString::fromUtf8(unit));
        QList<int> listed;
        for (int r = 0; r < q.recordCount(); ++r)
            listed << q.value(r, q.fieldIndex(QStringLiteral("CodExPar"))).toInt();
        EXPECT_EQ(listed, codes);
    }
}

// Walks the open query from its first row to the end, joining street and neighbourhood as
// "street/neighbourhood".
QStringList names(vetra::db::Query &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(QStringLiteral("NOM_LOGR")).asString() + QLatin1Char('/')
                   + q.field(QStringLiteral("NOM_BAIR")).asString();
    return out;
}

TEST_P(PrivateExamRecords, StreetLookUps)
{
    vetra::test::insertPrivateStreets(db());
    vetra::db::Query q(db());

    // A postal code: the first street that has it, each row with its postal codes.
    ASSERT_TRUE(PrivateExamStreets::byPostalCode(q, 30110020));
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("RUA DAS FLORES/JARDIM"), QStringLiteral("RUA DAS FLORES/JARDIM")}));
    EXPECT_FALSE(PrivateExamStreets::byPostalCode(q, 30110099));
    // A failed postal-code look-up leaves the query closed, not open with no rows.
    EXPECT_FALSE(q.isOpen());

    // The exact name, any case; a street without a postal code is not found.
    EXPECT_TRUE(PrivateExamStreets::named(q, QStringLiteral("rua das flores")));
    EXPECT_FALSE(PrivateExamStreets::named(q, QStringLiteral("RUA DAS")));
    EXPECT_FALSE(PrivateExamStreets::named(q, QStringLiteral("AVENIDA 100% BRASIL")));

    // Names that start with the typed text, wildcards taken literally.
    PrivateExamStreets::nameStartsWith(q, QStringLiteral("rua das"));
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("RUA DAS FLORES/JARDIM"), QStringLiteral("RUA DAS FLORES/JARDIM"),
                                     QStringLiteral("RUA DAS FLORES ALTAS/ALTO")}));
    q.first();
    // The first RUA DAS FLORES row carries 30110010 although it was found by 30110020, so each row
    // of a street carries a different postal code.
    EXPECT_EQ(q.field(QStringLiteral("NUM_CEP")).asInt64(), 30110010);
    // "%" and "_" are matched as literal characters here, so neither acts as a wildcard and both
    // searches find nothing.
    PrivateExamStreets::nameStartsWith(q, QStringLiteral("%"));
    EXPECT_TRUE(q.isEmpty());
    PrivateExamStreets::nameStartsWith(q, QStringLiteral("R_A"));
    EXPECT_TRUE(q.isEmpty());

    // The whole list, by name, with or without postal codes.
    PrivateExamStreets::all(q);
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("AVENIDA 100% BRASIL/CENTRO"), QStringLiteral("RUA DAS FLORES/JARDIM"),
                                     QStringLiteral("RUA DAS FLORES ALTAS/ALTO")}));
}

TEST_P(PrivateExamRecords, OlderScreenLookUps)
{
    vetra::test::insertPrivateStreets(db());
    vetra::test::insertPrivateBlocks(db());
    vetra::db::Query q(db());

    // The search matches part of the name regardless of case, and RUA DAS FLORES and RUA DAS
    // FLORES ALTAS together give three rows, one per postal code.
    OlderPrivateExamStreets::containing(q, QStringLiteral("flores"));
    EXPECT_EQ(q.recordCount(), 3) << "one row per postal code";
    // The exact-name check trims blanks and ignores case, but a shorter name does not match.
    EXPECT_TRUE(OlderPrivateExamStreets::hasExactName(q, QStringLiteral(" Rua Das Flores ")));
    EXPECT_FALSE(OlderPrivateExamStreets::hasExactName(q, QStringLiteral("Rua Das")));
    OlderPrivateExamStreets::containing(q, QStringLiteral("100%"));
    EXPECT_TRUE(q.isEmpty()) << "the street with the percent sign has no postal code";
    // The underscore is taken literally, so it does not stand for the blank in "DAS FLORES".
    OlderPrivateExamStreets::containing(q, QStringLiteral("s_f"));
    EXPECT_TRUE(q.isEmpty());

    // The postal code is passed as text here, unlike the numeric code used by
    // PrivateExamStreets::byPostalCode.
    OlderPrivateExamStreets::ofPostalCode(q, QStringLiteral("30110030"));
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("NOM_LOGR")).asString(), QStringLiteral("RUA DAS FLORES ALTAS"));
    EXPECT_EQ(q.field(QStringLiteral("TIP_LOGR")).asString(), QStringLiteral("RUA"));
    OlderPrivateExamStreets::ofPostalCode(q, QStringLiteral("30110099"));
    EXPECT_TRUE(q.isEmpty());

    // A block is found only together with the district it is registered in, and both are passed as
    // text.
    EXPECT_TRUE(olderBlockExists(db(), QStringLiteral("00012"), QStringLiteral("3000")));
    EXPECT_FALSE(olderBlockExists(db(), QStringLiteral("00012"), QStringLiteral("1000")));
    EXPECT_FALSE(olderBlockExists(db(), QStringLiteral("00013"), QStringLiteral("3000")));
}

TEST_P(PrivateExamRecords, TheOlderSearchFindsCodesByPartOfAColumn)
{
    const auto exam = [&](int code, const QString &owner, const QString &dog, const QString &street) {
        execSql(db(),
                QStringLiteral("insert into ExameParticular (CodigoExameParticular, Proprietario, NomeCao, Logradouro) "
                               "values (:c, :o, :d, :s)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("o"), owner}, {QStringLiteral("d"), dog},
                 {QStringLiteral("s"), street}});
    };
    exam(4, QStringLiteral("João Silva"), QStringLiteral("Rex"), QStringLiteral("Rua A"));
    exam(2, QStringLiteral("Maria João"), QStringLiteral("Bob"), QStringLiteral("Rua 100% B"));
    // This exam is inserted with other column names, and the Proprietario search for "joão" does
    // not return its code 1.
    execSql(db(), QStringLiteral("insert into ExameParticular (CodExPar, numinca, NomeProprietario) values (1, 12, 'JOÃO')"));
    using F = OlderExamSearchField;
    struct Case
    {
        F field;
        const char *text;
        QList<qint64> codes;
    };
    // Matching ignores case ("RE" finds Rex), the codes come back in ascending order, and "%" and
    // "_" are literal, so "%" finds only "Rua 100% B".
    const Case cases[] = {
        {F::Proprietario, "joão", {2, 4}}, {F::NomeCao, "RE", {4}}, {F::Logradouro, "100%", {2}},
        {F::Logradouro, "%", {2}},         {F::NomeCao, "x_", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(olderExamCodesContaining(db(), c.field, QString::fromUtf8(c.text)), c.codes);
    }
    vetra::test::insertStaff(db(), vetra::test::Staff{901, 0, QStringLiteral("ZE"), QStringLiteral("JOSÉ DAS COUVES")});
    vetra::test::insertStaff(db(), vetra::test::Staff{902, 0, QStringLiteral("ANA"), QStringLiteral("X")});
    // With Nome cleared, staffName falls back to the staff member's short name, as the expectation
    // "ANA" shows.
    execSql(db(), QStringLiteral("update zk740006 set Nome = NULL where cdauxsan = 902"));
    EXPECT_EQ(staffName(db(), 901), QStringLiteral("JOSÉ DAS COUVES"));
    EXPECT_EQ(staffName(db(), 902), QStringLiteral("ANA"));
    // An unknown code and a null code both give an empty name.
    EXPECT_EQ(staffName(db(), 4242), QString());
    EXPECT_EQ(staffName(db(), QVariant()), QString());
}

// Runs every PrivateExamRecords TEST_P once for each engine that allEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, PrivateExamRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
