// The spraying search's statement, figures and dBase file, on both engines: each filter as a
// condition and the rows it finds, the period's edges, district users held to their district,
// the status bar's figures, the fields that can order the rows, and the file read back.

#include "spraying/SprayingSearchFixture.h"

#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"
#include "platform/ui/ConversionError.h"
#include "spraying/records/SprayingExport.h"
#include "spraying/records/search/SprayingSearch.h"
#include "spraying/records/search/SprayingSearchExport.h"
#include "support/FileModes.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <ctime>
#include <functional>

using vetra::files::DbfField;
using vetra::files::DbfReader;
using vetra::spraying::SprayingSearchExport;
using vetra::spraying::SprayingSearchFilter;
using vetra::spraying::SprayingSearchStatement;
using vetra::spraying::SprayingTotals;
using vetra::test::execSql;

namespace {

// Each test runs once per engine. SetUp lets the base class prepare db() first, because the
// fixture rows are added through that connection.
class SprayingSearchTest : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        vetra::test::spraying_search::addSearchFixture(db());
    }

    // Only the period is set, which is March 2019. Each test starts from this filter and changes a
    // single field, so any difference in the rows comes from that field alone.
    static SprayingSearchFilter march()
    {
        SprayingSearchFilter f;
        f.from = QDate(2019, 3, 1);
        f.to = QDate(2019, 3, 31);
        return f;
    }

    // The item codes found, in code order.
    QStringList found(const SprayingSearchStatement &s)
    {
        // Sets the statement's text ordered by seqbole, then binds its values, then opens. Every
        // caller in this file follows that order. The codes therefore come back in code order,
        // which is the order each case's list is written in.
        vetra::db::Query q(db());
        q.setSql(s.select(QStringLiteral("seqbole")));
        s.bindTo(q);
        q.open();
        QStringList codes;
        for (int r = 0; r < q.recordCount(); ++r)
            codes << q.value(r, q.fieldIndex(QStringLiteral("seqbole"))).toString();
        return codes;
    }
};

// name labels the trace. set changes a March filter. condition must appear in the from/where text;
// when it is empty, that text must equal the bare period statement. codes are the rows expected,
// in code order.
struct FilterCase
{
    const char *name;
    std::function<void(SprayingSearchFilter &)> set;
    const char *condition; // what the statement gains; empty: nothing
    QStringList codes;
};

TEST_P(SprayingSearchTest, EachFilterIsOneBoundConditionAndFindsItsRows)
{
    // The five houses the March period finds with no other filter.
    const QStringList all{"1A7", "3A57", "3A58", "3B57", "3C57"};
    // Some cases show how the values are read: the area " 32 " still finds its house, the item
    // code "3b57" finds 3B57, and a leading % is no wildcard. Name filters match only at the start
    // of a name, so "ARIA" finds nothing inside a longer name.
    const QList<FilterCase> cases{
        {"nothing", [](SprayingSearchFilter &) {}, "", all},
        {"district", [](auto &f) { f.district = QStringLiteral("3000 - D. S. LESTE"); }, "a.nridedis = :pDistrito",
         {"3A57", "3A58", "3B57", "3C57"}},
        {"central level", [](auto &f) { f.district = QStringLiteral("0000 - CCZ"); }, "", all},
        {"area", [](auto &f) { f.area = QStringLiteral(" 32 "); }, "b.areabrg = :pArea", {"3A58"}},
        {"sector", [](auto &f) { f.sector = QStringLiteral("41"); }, "a.nrsetctm = :pSetor", {"3A57"}},
        {"block", [](auto &f) { f.block = QStringLiteral("00013"); }, "a.numquat = :pQuadra", {"3B57", "3C57"}},
        {"street code", [](auto &f) { f.streetCode = QStringLiteral("501"); }, "a.codlogr = :pCodLogradouro",
         {"3B57", "3C57"}},
        {"street name begins", [](auto &f) { f.streetName = QStringLiteral("das fl"); },
         "UPPER(a.deslogr) LIKE UPPER(:pLogradouro)", {"1A7", "3A57"}},
        {"street name is no pattern", [](auto &f) { f.streetName = QStringLiteral("%FLORES"); },
         "UPPER(a.deslogr) LIKE UPPER(:pLogradouro)", {}},
        {"house number", [](auto &f) { f.houseNumber = QStringLiteral("11"); }, "a.numende = :pNumero", {"3B57"}},
        {"owner begins", [](auto &f) { f.ownerName = QStringLiteral("MARIA"); },
         "UPPER(a.nomprop) LIKE UPPER(:pProprietario)", {"1A7", "3A57"}},
        {"owner inside the name", [](auto &f) { f.ownerName = QStringLiteral("ARIA"); },
         "UPPER(a.nomprop) LIKE UPPER(:pProprietario)", {}},
        {"bulletin", [](auto &f) { f.bulletin = QStringLiteral("58"); }, "a.numbole = :pBoletim", {"3A58"}},
        {"item code", [](auto &f) { f.itemCode = QStringLiteral("3b57"); }, "a.seqbole = :pCodAmostra", {"3B57"}},
        {"category", [](auto &f) { f.categoryId = 2; }, "b.id_Borrifacao_Categoria = :pCategoria", {"3A58"}},
        {"situation", [](auto &f) { f.situation = QStringLiteral("1 - Não trabalhada"); },
         "a.SituacaoBoletim = :pSituacao", {"3C57"}},
        {"reason", [](auto &f) { f.reason = QStringLiteral("1 - Casa Recusada"); }, "a.motirec = :pMotivo", {"3C57"}},
        {"product", [](auto &f) { f.product = QStringLiteral("LAMBDACYALOTRINA - PM"); }, "a.proutil = :pProduto",
         {"3A58"}},
        {"unit", [](auto &f) { f.unit = QStringLiteral("2 - Intra e peri"); }, "a.uniborr = :pUnidade", {"3B57"}},
        {"agent",
         [](auto &f) {
             // The role chooses the compared column (b.agesani, b.numsupe or b.numdigi) and the
             // code is bound to :pColaborador. Either one alone adds no condition, as the last two
             // single-field cases show.
             f.role = QStringLiteral("1º ACE I");
             f.staffCode = QStringLiteral("21");
         },
         "b.agesani = :pColaborador", {"1A7"}},
        {"supervisor",
         [](auto &f) {
             f.role = QStringLiteral("ACE II supervisor");
             f.staffCode = QStringLiteral("12");
         },
         "b.numsupe = :pColaborador", {"3A57", "3B57", "3C57"}},
        {"typist",
         [](auto &f) {
             f.role = QStringLiteral("Digitador distrito");
             f.staffCode = QStringLiteral("13");
         },
         "b.numdigi = :pColaborador", {"3A57", "3A58", "3B57", "3C57"}},
        {"role without a code", [](auto &f) { f.role = QStringLiteral("Digitador distrito"); }, "", all},
        {"code without a role", [](auto &f) { f.staffCode = QStringLiteral("13"); }, "", all},
        {"two filters",
         [](auto &f) {
             // A bare "3000" with no label works as the district. Three filters are combined here,
             // and only the product's condition is checked as text.
             f.district = QStringLiteral("3000");
             f.situation = QStringLiteral("0 - Casa trabalhada");
             f.product = QStringLiteral("DELTAMETRINA - SC");
         },
         "a.proutil = :pProduto", {"3A57", "3B57"}},
    };
    // The period-only statement with 0 as the user's district. Every case whose condition is empty
    // must match it exactly, including the central level "0000 - CCZ".
    const QString bare = SprayingSearchStatement::build(march(), 0).fromWhere();
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        SprayingSearchFilter f = march();
        c.set(f);
        // With 0 as the second argument, the filter's own district decides, as the district case
        // shows.
        const SprayingSearchStatement s = SprayingSearchStatement::build(f, 0);
        if (QString::fromUtf8(c.condition).isEmpty())
            EXPECT_EQ(s.fromWhere(), bare);
        else
            EXPECT_TRUE(s.fromWhere().contains(QString::fromUtf8(c.condition))) << s.fromWhere().toStdString();
        // Values are bound, never written into the text.
        EXPECT_FALSE(s.fromWhere().contains(QStringLiteral("FLORES")));
        // "3000" is in the district filter, yet it must not show up in the text. That holds only
        // if the district is bound rather than written in.
        EXPECT_FALSE(s.fromWhere().contains(QStringLiteral("3000")));
        // The rows must match exactly, not just the count, so a condition on the wrong column
        // fails here.
        EXPECT_EQ(found(s), c.codes);
    }
}

// Bulletin 59's house lies outside a period that ends on 31 March but inside one that ends on 1
// April.
TEST_P(SprayingSearchTest, TheLastDayOfThePeriodEndsAt2359)
{
    SprayingSearchFilter f = march();
    f.bulletin = QStringLiteral("59");
    EXPECT_EQ(found(SprayingSearchStatement::build(f, 0)), QStringList{});
    f.to = QDate(2019, 4, 1);
    EXPECT_EQ(found(SprayingSearchStatement::build(f, 0)), QStringList{"3A59"});

    // The start is midnight of from and the end is 23:59 of to. For this filter that is 01/03
    // 00:00 to 31/03 23:59.
    const SprayingSearchStatement s = SprayingSearchStatement::build(march(), 0);
    EXPECT_EQ(s.periodStart(), QDateTime(QDate(2019, 3, 1), QTime(0, 0)));
    EXPECT_EQ(s.periodEnd(), QDateTime(QDate(2019, 3, 31), QTime(23, 59)));
}

// A nonzero second argument is the user's district. With 1000 the search finds only 1A7, even when
// the filter names district 3000 or the central level.
TEST_P(SprayingSearchTest, ADistrictUserFindsOnlyItsOwnDistrictWhateverTheListSays)
{
    SprayingSearchFilter f = march();
    EXPECT_EQ(found(SprayingSearchStatement::build(f, 1000)), QStringList{"1A7"});
    f.district = QStringLiteral("3000 - D. S. LESTE");
    EXPECT_EQ(found(SprayingSearchStatement::build(f, 1000)), QStringList{"1A7"});
    f.district = QStringLiteral("0000 - CCZ");
    // A user of 3000 whose filter says central still gets only district 3000's four houses. The
    // extra parentheses keep the list's commas out of the macro's arguments.
    EXPECT_EQ(found(SprayingSearchStatement::build(f, 3000)), (QStringList{"3A57", "3A58", "3B57", "3C57"}));
}

// Each number field holding non-digits makes build throw ConversionError. The statement is never
// built, so no text with a quote or a semicolon reaches the engine.
TEST_P(SprayingSearchTest, TextInANumberFilterIsRefusedBeforeAnySearch)
{
    const QList<std::function<void(SprayingSearchFilter &)>> numbers{
        [](auto &f) { f.area = QStringLiteral("3a"); },
        [](auto &f) { f.sector = QStringLiteral("x"); },
        [](auto &f) { f.streetCode = QStringLiteral("1\"2"); },
        [](auto &f) { f.houseNumber = QStringLiteral("10 A"); },
        [](auto &f) { f.bulletin = QStringLiteral("5;"); },
        [](auto &f) {
            f.role = QStringLiteral("1º ACE I");
            f.staffCode = QStringLiteral("A1");
        },
    };
    for (const auto &set : numbers) {
        SprayingSearchFilter f = march();
        set(f);
        EXPECT_THROW(SprayingSearchStatement::build(f, 0), vetra::ui::ConversionError);
    }
}

// With the unit set, two rows are found. The days and weeks still count the whole period: 04/03,
// 10/03 and 31/03.
TEST_P(SprayingSearchTest, DaysAndWeeksCountEveryUnitWhileTheLoadFollowsTheUnit)
{
    SprayingSearchFilter f = march();
    f.unit = QStringLiteral("0 - Intra");
    const SprayingSearchStatement s = SprayingSearchStatement::build(f, 0);
    EXPECT_EQ(found(s), (QStringList{"1A7", "3A57"}));
    // The third argument is the row count that productivity divides. Here 2 rows over 3 days gives
    // 0,67, written with a decimal comma.
    const SprayingTotals t = SprayingTotals::read(db(), s, 2);
    EXPECT_EQ(t.rowsPanel(), QStringLiteral("Total registro: 2"));
    // 04/03, 10/03 and 31/03; three weeks.
    EXPECT_EQ(t.daysPanel(), QStringLiteral("Qt.Dias: 3"));
    EXPECT_EQ(t.weeksPanel(), QStringLiteral("Qt.Semana: 3"));
    EXPECT_EQ(t.productivityPanel(), QStringLiteral("Produtividade: Diario 0,67  Semanal 0,67"));
    EXPECT_EQ(t.loadPanel(), QStringLiteral("Carga: 6,5"));

    // Without the unit the load of every house of the period.
    const SprayingTotals whole = SprayingTotals::read(db(), SprayingSearchStatement::build(march(), 0), 5);
    // Without the unit, all five houses load 11, and 5 rows over 3 days and 3 weeks gives 1,67 for
    // both.
    EXPECT_EQ(whole.loadPanel(), QStringLiteral("Carga: 11"));
    EXPECT_EQ(whole.productivityPanel(), QStringLiteral("Produtividade: Diario 1,67  Semanal 1,67"));
}

// With no rows, the figures are zeros, the productivity shows 0,00 and the load panel has nothing
// after its label.
TEST_P(SprayingSearchTest, NoRowAndRowsWithoutAWeek)
{
    SprayingSearchFilter f = march();
    f.bulletin = QStringLiteral("999");
    const SprayingTotals none = SprayingTotals::read(db(), SprayingSearchStatement::build(f, 0), 0);
    EXPECT_EQ(none.rowsPanel(), QStringLiteral("Total registro: 0"));
    EXPECT_EQ(none.daysPanel(), QStringLiteral("Qt.Dias: 0"));
    EXPECT_EQ(none.weeksPanel(), QStringLiteral("Qt.Semana: 0"));
    EXPECT_EQ(none.productivityPanel(), QStringLiteral("Produtividade: Diario 0,00  Semanal 0,00"));
    EXPECT_EQ(none.loadPanel(), QStringLiteral("Carga: "));

    // Bulletin 58 then keeps one day but no week. Dividing by zero weeks is not attempted: the
    // panel shows its error text instead of a figure.
    execSql(db(), QStringLiteral("update zk740051 set semepid = NULL where numbole = 58"));
    f.bulletin = QStringLiteral("58");
    const SprayingTotals noWeek = SprayingTotals::read(db(), SprayingSearchStatement::build(f, 0), 1);
    EXPECT_EQ(noWeek.days, 1);
    EXPECT_EQ(noWeek.weeks, 0);
    EXPECT_EQ(noWeek.productivityPanel(), QStringLiteral("Produtividade: ERRO ÃO CALCULAR"));
}

TEST_P(SprayingSearchTest, RowsOrderByTheGridsFieldsButNotByTheOperationNumber)
{
    // sortable refuses the operation number, a field name with more text after it, and an empty
    // name.
    EXPECT_FALSE(SprayingSearchStatement::sortable(QStringLiteral("NUM_IDTO_OPER")));
    EXPECT_FALSE(SprayingSearchStatement::sortable(QStringLiteral("numbole; drop table zk740052")));
    EXPECT_FALSE(SprayingSearchStatement::sortable(QString()));
    const SprayingSearchStatement s = SprayingSearchStatement::build(march(), 0);
    // For a field sortable refuses, select adds no order at all.
    EXPECT_FALSE(s.select(QStringLiteral("NUM_IDTO_OPER")).contains(QStringLiteral("order by")));

    // The same open-and-read sequence as found, but ordered and read by any field.
    const auto column = [&](const QString &order, const QString &field) {
        vetra::db::Query q(db());
        q.setSql(s.select(order));
        s.bindTo(q);
        q.open();
        QStringList values;
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.value(r, q.fieldIndex(field)).toString();
        return values;
    };
    EXPECT_EQ(column(QStringLiteral("nomeAgesani"), QStringLiteral("nomeAgesani")),
              (QStringList{"ANA AGENTE", "ANA AGENTE", "ANA AGENTE", "ANA AGENTE", "ZECA AGENTE"}));
    // The order is numeric: 3, 7, 10, 11, 12. A text order would put 10 before 3.
    EXPECT_EQ(column(QStringLiteral("numende"), QStringLiteral("numende")), (QStringList{"3", "7", "10", "11", "12"}));
    // Situation "1" sorts after "0", so the one not-worked house comes last.
    EXPECT_EQ(column(QStringLiteral("SitBol"), QStringLiteral("SitBol")).last(), QStringLiteral("1 - Não trabalhada"));
}

TEST_P(SprayingSearchTest, TheFileHasItsFortyThreeFieldsAndEveryRowFound)
{
    QTemporaryDir dir;
    const QString path = vetra::spraying::sprayingExportPath(dir.filePath(QStringLiteral("pesquisa")));
    QList<qint64> progress;
    // The progress callback is given the running count, and its last value equals the rows
    // written.
    const qint64 written = SprayingSearchExport::write(db(), SprayingSearchStatement::build(march(), 0),
                                                       QStringLiteral("seqbole"), path,
                                                       [&](qint64 n) { progress << n; });
    EXPECT_EQ(written, 5);
    EXPECT_EQ(progress.last(), 5);
    // The written file is readable and writable by its owner only.
    EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);

    DbfReader file(path);
    const QStringList names{"mesBorrifacao", "NUM_OPER", "DES_OPER", "coo_x_qd", "coo_y_qd", "seqbole", "numbole",
                            "nridedis", "numquat", "nomprop", "codlogr", "seqlogr", "tiplogr", "deslogr", "numende",
                            "numapto", "quacarg", "proutil", "obsborr", "nrsetctm", "areabrg", "datborr", "agesani",
                            "nomeAgesani", "semepid", "catbole", "numsupe", "supervisor", "numsitu", "numdigi",
                            "digitador", "datdigi", "dtModBol", "NomeModificadoPor", "UsModBol",
                            "id_Borrifacao_Categoria", "Borrifacao_Categoria", "coo_end_X", "coo_end_Y", "coo_OBS",
                            "motirec", "uniborr", "SitBol"};
    // As stored: the long names cut to their first ten characters.
    const QStringList stored{"mesBorrifa", "NUM_OPER", "DES_OPER", "coo_x_qd", "coo_y_qd", "seqbole", "numbole",
                             "nridedis", "numquat", "nomprop", "codlogr", "seqlogr", "tiplogr", "deslogr", "numende",
                             "numapto", "quacarg", "proutil", "obsborr", "nrsetctm", "areabrg", "datborr", "agesani",
                             "nomeAgesan", "semepid", "catbole", "numsupe", "supervisor", "numsitu", "numdigi",
                             "digitador", "datdigi", "dtModBol", "NomeModifi", "UsModBol", "id_Borrifa", "Borrifacao",
                             "coo_end_X", "coo_end_Y", "coo_OBS", "motirec", "uniborr", "SitBol"};
    // Every field is Character. Names longer than ten characters are stored cut, yet fieldIndex
    // still finds each column by its full name.
    ASSERT_EQ(file.fields().size(), 43);
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        EXPECT_EQ(file.fields().at(i).name, stored.at(i));
        EXPECT_EQ(file.fieldIndex(names.at(i)), i);
        EXPECT_EQ(file.fields().at(i).type, DbfField::Type::Character);
    }
    // The epidemiological week field is 40 wide, so a label such as "SE 10/2019 (03/03 a 09/03)"
    // is not cut.
    EXPECT_EQ(file.fields().at(24).width, 40); // semepid keeps the whole label
    EXPECT_EQ(file.fields().at(1).width, 10);

    QStringList codes;
    bool seen = false;
    // Every row is collected. House 3A57 is also checked field by field, because the fixture fills
    // almost every column for it.
    while (file.next()) {
        codes << file.value(QStringLiteral("seqbole")).toString();
        if (file.value(QStringLiteral("seqbole")).toString() != QStringLiteral("3A57"))
            continue;
        seen = true;
        const auto v = [&](const char *name) { return file.value(QString::fromLatin1(name)).toString(); };
        EXPECT_EQ(v("mesBorrifacao"), QStringLiteral("3"));
        EXPECT_EQ(v("NUM_OPER"), QStringLiteral("4"));
        EXPECT_EQ(v("DES_OPER"), QStringLiteral("OPERAÇÃO MARÇO"));
        // Numbers are written with a decimal comma and no trailing zeros, for example -16,5 and
        // 2,5.
        EXPECT_EQ(v("coo_x_qd"), QStringLiteral("-49,25"));
        EXPECT_EQ(v("coo_y_qd"), QStringLiteral("-16,5"));
        EXPECT_EQ(v("numbole"), QStringLiteral("57"));
        EXPECT_EQ(v("nridedis"), QStringLiteral("3000"));
        EXPECT_EQ(v("numquat"), QStringLiteral("00012"));
        EXPECT_EQ(v("nomprop"), QStringLiteral("MARIA SILVA"));
        EXPECT_EQ(v("codlogr"), QStringLiteral("500"));
        EXPECT_EQ(v("seqlogr"), QStringLiteral("1"));
        EXPECT_EQ(v("tiplogr"), QStringLiteral("RUA"));
        EXPECT_EQ(v("deslogr"), QStringLiteral("DAS FLORES"));
        EXPECT_EQ(v("numende"), QStringLiteral("10"));
        EXPECT_EQ(v("numapto"), QStringLiteral("CASA 2"));
        EXPECT_EQ(v("quacarg"), QStringLiteral("2,5"));
        EXPECT_EQ(v("proutil"), QStringLiteral("DELTAMETRINA - SC"));
        EXPECT_EQ(v("obsborr"), QStringLiteral("CÃO BRAVO"));
        EXPECT_EQ(v("nrsetctm"), QStringLiteral("41"));
        EXPECT_EQ(v("areabrg"), QStringLiteral("31"));
        // Dates are written as dd/MM/yyyy and date-times add the time with seconds.
        EXPECT_EQ(v("datborr"), QStringLiteral("04/03/2019"));
        EXPECT_EQ(v("agesani"), QStringLiteral("11"));
        EXPECT_EQ(v("nomeAgesani"), QStringLiteral("ANA AGENTE"));
        EXPECT_EQ(v("semepid"), QStringLiteral("SE 10/2019 (03/03 a 09/03)"));
        EXPECT_EQ(v("catbole"), QStringLiteral("AM"));
        EXPECT_EQ(v("numsupe"), QStringLiteral("12"));
        EXPECT_EQ(v("supervisor"), QStringLiteral("BRUNO SUPERVISOR"));
        EXPECT_EQ(v("numsitu"), QStringLiteral("0"));
        EXPECT_EQ(v("numdigi"), QStringLiteral("13"));
        EXPECT_EQ(v("digitador"), QStringLiteral("CARLA DIGITADORA"));
        EXPECT_EQ(v("datdigi"), QStringLiteral("05/03/2019 09:00:00"));
        EXPECT_EQ(v("dtModBol"), QStringLiteral("06/03/2019 10:20:30"));
        EXPECT_EQ(v("NomeModificadoPor"), QStringLiteral("DAVI"));
        EXPECT_EQ(v("UsModBol"), QStringLiteral("14"));
        EXPECT_EQ(v("id_Borrifacao_Categoria"), QStringLiteral("1"));
        // The category label is cut to its field's ten characters.
        EXPECT_EQ(v("Borrifacao_Categoria"), QStringLiteral("AM - AMOST"));
        // Empty columns read back as empty strings.
        EXPECT_EQ(v("coo_end_X"), QString());
        EXPECT_EQ(v("coo_OBS"), QString());
        EXPECT_EQ(v("motirec"), QString());
        EXPECT_EQ(v("uniborr"), QStringLiteral("0 - Intra"));
        EXPECT_EQ(v("SitBol"), QStringLiteral("0 - Casa trabalhada"));
    }
    EXPECT_TRUE(seen);
    // The rows are in the order of the seqbole column given to write.
    EXPECT_EQ(codes, (QStringList{"1A7", "3A57", "3A58", "3B57", "3C57"}));
}

TEST_P(SprayingSearchTest, OddNumbersAndTextsAreWrittenAsTheirTexts)
{
    // Block centres of every shape a number takes, each under a house of bulletin 57 (area 31).
    const double centres[] = {-49.001, 0.1 + 0.2, 1e-5, 0.0001, 123456789.123456789, 1e15, 1e16, 2.5e20, -0.0, 2.0, 1.0 / 3.0};
    // Owners with trailing blanks beyond ASCII, letters the code page lacks and leading blanks.
    const QString owners[] = {QStringLiteral("ANA\u00a0 \t"), QStringLiteral("ŁUKASZ 😀 "), QStringLiteral("ÉDER\u2003"),
                              QStringLiteral("  JOÃO"), QStringLiteral("MARIA  ")};
    QStringList codes;
    for (int i = 0; i < int(std::size(centres)); ++i) {
        // The blocks X00…X10 sort in the same order as i, so the read-back query at the end lines
        // up with the loop's index.
        const QString block = QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        execSql(db(), QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm, coo_x, coo_y) values "
                                     "(3000, 31, 41, :b, :x, 1)"),
                {{QStringLiteral("b"), block}, {QStringLiteral("x"), centres[i]}});
        vetra::test::spraying_search::House h;
        h.seqbole = QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'));
        h.numbole = 57;
        h.block = block;
        // The five owners repeat across the eleven houses.
        h.owner = owners[i % std::size(owners)];
        vetra::test::spraying_search::addHouse(db(), h);
        codes << h.seqbole;
    }
    SprayingSearchFilter f = march();
    f.bulletin = QStringLiteral("57");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("estranhos.dbf"));
    // The three houses already on bulletin 57 plus the eleven added here make 14 rows.
    ASSERT_EQ(SprayingSearchExport::write(db(), SprayingSearchStatement::build(f, 0), QStringLiteral("seqbole"), path), 14);

    // What the engine holds (a centre may come back rounded) as QString::number writes it, cut to
    // the field's ten characters.
    vetra::db::Query stored(db());
    // The stored centres are read in block-code order, which is also the order of the Z houses.
    stored.setSql(QStringLiteral("select coo_x from zk740008 where cdquactm like 'X%' order by cdquactm"));
    stored.open();
    DbfReader file(path);
    int i = 0;
    while (file.next()) {
        // Only the added houses are checked. Their Z codes sort after the fixture's 3A codes, so
        // they arrive as Z00…Z10.
        if (!file.value(QStringLiteral("seqbole")).toString().startsWith(u'Z'))
            continue;
        SCOPED_TRACE(i);
        ASSERT_LT(i, stored.recordCount());
        const double centre = stored.value(i, 0).toDouble();
        // The number as 'g' with 15 digits, a comma for the point, cut to ten characters. For
        // example, 1/3 gives "0.333333333333333", which becomes "0,33333333".
        EXPECT_EQ(file.value(QStringLiteral("coo_x_qd")).toString(), QString::number(centre, 'g', 15).replace(u'.', u',').left(10));
        const QString owner = owners[i % std::size(owners)];
        // Trailing blanks of any kind are dropped, including no-break and em spaces, while leading
        // blanks are kept. Each character the code page can't hold becomes one '?', and the emoji
        // is one of them.
        const QString expectedOwners[] = {QStringLiteral("ANA"), QStringLiteral("?UKASZ ?"), QStringLiteral("ÉDER"),
                                          QStringLiteral("  JOÃO"), QStringLiteral("MARIA")};
        EXPECT_EQ(file.value(QStringLiteral("nomprop")).toString(), expectedOwners[i % std::size(owners)]) << owner.toStdString();
        ++i;
    }
    // Each of the eleven added houses was found in the file.
    EXPECT_EQ(i, int(std::size(centres)));
}

TEST_P(SprayingSearchTest, DateTimesOnADayTheClockChangesAreWrittenAsTheLocalClockReadsThem)
{
    // 04/11/2018 began summer time in Brazil at midnight: 00:30 did not happen there, 12:00 did.
    execSql(db(), QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, semepid, catbole,"
                                 " numdigi, datdigi, ModificadiEm) values (60, 4, 3000, 31, '2019-03-10', 'SE 11/2019', 'AM',"
                                 " 13, '2018-11-04 00:30:00', '2018-11-04 12:00:00')"));
    vetra::test::spraying_search::House h;
    h.seqbole = QStringLiteral("3A60");
    h.numbole = 60;
    vetra::test::spraying_search::addHouse(db(), h);
    SprayingSearchFilter f = march();
    f.bulletin = QStringLiteral("60");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("horario.dbf"));

    // qgetenv gives a null array when TZ was unset, so the guard can tell unset apart from empty.
    // tzset makes the C library read the new zone.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // The guard restores the zone even when an ASSERT below returns early. This keeps later tests
    // from running in this zone.
    const auto restore = qScopeGuard([&] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    // An empty order string still writes the single row.
    ASSERT_EQ(SprayingSearchExport::write(db(), SprayingSearchStatement::build(f, 0), {}, path), 1);
    DbfReader file(path);
    ASSERT_TRUE(file.next());
    // The spraying date carries no time, so the clock change does not touch it.
    EXPECT_EQ(file.value(QStringLiteral("datborr")).toString(), QStringLiteral("10/03/2019"));
    EXPECT_EQ(file.value(QStringLiteral("mesBorrifacao")).toString(), QStringLiteral("3"));
    // A time the local clock never showed is no date-time at all, as QDateTime has it.
    EXPECT_EQ(file.value(QStringLiteral("datdigi")).toString(), QString());
    EXPECT_EQ(file.value(QStringLiteral("dtModBol")).toString(), QStringLiteral("04/11/2018 12:00:00"));
}

// Bulletin 3C57 is the not-worked house: its refusal reason and situation are filled and its load
// is empty.
TEST_P(SprayingSearchTest, ANotWorkedHouseAndAFailedExportLeavingTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("casas.dbf"));
    SprayingSearchFilter f = march();
    f.itemCode = QStringLiteral("3C57");
    ASSERT_EQ(SprayingSearchExport::write(db(), SprayingSearchStatement::build(f, 0), {}, path), 1);
    {
        DbfReader file(path);
        ASSERT_TRUE(file.next());
        EXPECT_EQ(file.value(QStringLiteral("motirec")).toString(), QStringLiteral("1 - Casa Recusada"));
        EXPECT_EQ(file.value(QStringLiteral("SitBol")).toString(), QStringLiteral("1 - Não trabalhada"));
        EXPECT_EQ(file.value(QStringLiteral("quacarg")).toString(), QString());
    }
    // The folder is gone: nothing is written and the statement's connection stays usable.
    EXPECT_ANY_THROW(SprayingSearchExport::write(db(), SprayingSearchStatement::build(march(), 0), {},
                                                 dir.filePath(QStringLiteral("nao/existe.dbf"))));
    // The earlier file still holds its one row after the failed write.
    EXPECT_EQ(DbfReader(path).rowCount(), 1);
    // Hidden files are listed too, so a temporary file left behind by the failed export would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"casas.dbf"});
}

// The suite runs once per engine, each run named after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, SprayingSearchTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
