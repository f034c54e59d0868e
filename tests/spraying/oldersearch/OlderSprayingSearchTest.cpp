// The older spraying search on both engines: its statement (filters, the district held, the
// period, order, totals and the result the export reruns), the address's larval activity, and the
// screen through its widgets with the export hand-over, the report and the map viewer.

#include "spraying/SprayingSearchFixture.h"
#include "support/ArmedLostServer.h"
#include "support/ScreenTest.h"
#include "support/TabChain.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbGrid.h"
#include "spraying/oldersearch/MapViewerRun.h"
#include "spraying/oldersearch/OlderSearchScreens.h"
#include "spraying/oldersearch/TfrmBorrifacaoPesquisa.h"
#include "spraying/oldersearch/TfrmRelAtividadeEnd.h"
#include "spraying/records/search/AddressActivity.h"
#include "spraying/records/search/OlderSearchResult.h"
#include "spraying/records/search/OlderSprayingSearch.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

using namespace vetra::spraying;

namespace {

// The two ends of the session's operation period that SetUp writes into the session; the screen's
// date edits start on and are bounded by these days, and most statement cases search exactly this
// month.
const QDate march1(2019, 3, 1);
const QDate march31(2019, 3, 31);

// Larval work around house 3A57 (street 500, number 10, block 00012 of district 3000): survey 1
// found larvae at the address on 05/03 and worked the block on 05/03 and 20/03; survey 2 found
// larvae there on 10/04 (after the period); a district 1000 bulletin of the same block code and a
// property of another number do not count. Treatment 1 treated the block on 07/03 (one place
// treated, one closed), on 31/03 (refused) and on 02/04 (after the period).
void addLarvalFixture(vetra::db::Database &db)
{
    using vetra::test::execSql;
    // Survey names are read back into the positives section, so the March bulletin's positive is
    // expected to carry the first survey's name.
    execSql(db, QStringLiteral("insert into zk740001 (nridepes, dsidepes) values (1, 'LIRAA MARÇO')"));
    execSql(db, QStringLiteral("insert into zk740001 (nridepes, dsidepes) values (2, 'LIRAA ABRIL')"));
    // Every bulletin gets the same nrideaab value 31, so that column never tells these rows apart;
    // only survey, bulletin number, district and day vary.
    const auto bulletin = [&](int survey, int number, int district, const QDate &day) {
        execSql(db, QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, dtreaati) "
                                   "values (:p, :a, :d, 31, :dt)"),
                {{QStringLiteral("p"), survey}, {QStringLiteral("a"), number}, {QStringLiteral("d"), district},
                 {QStringLiteral("dt"), day}});
    };
    bulletin(1, 1, 3000, QDate(2019, 3, 5));
    bulletin(1, 2, 3000, QDate(2019, 3, 20));
    bulletin(2, 1, 3000, QDate(2019, 4, 10));
    // This district 1000 bulletin reuses block 00012 (its property is added below), so a block
    // match alone would count it; March expects only two surveys, which proves the district is
    // matched too.
    bulletin(1, 3, 1000, QDate(2019, 3, 6));
    const auto property = [&](int survey, int number, int seq, const QString &block) {
        execSql(db, QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                                   "values (:p, :a, :s, :q, 'R', 'Sim')"),
                {{QStringLiteral("p"), survey}, {QStringLiteral("a"), number}, {QStringLiteral("s"), seq},
                 {QStringLiteral("q"), block}});
    };
    // Bulletin 1 of survey 1 has two properties on block 00012, so its survey row expects
    // properties 2. Bulletin 2 has one on 00013 and one on 00012, so either block counts it once.
    property(1, 1, 1, QStringLiteral("00012"));
    property(1, 1, 2, QStringLiteral("00012"));
    property(1, 2, 1, QStringLiteral("00013"));
    property(1, 2, 2, QStringLiteral("00012"));
    property(2, 1, 1, QStringLiteral("00012"));
    property(1, 3, 1, QStringLiteral("00012"));
    const auto exam = [&](int survey, int number, int seq, int tube, int aeg, int alb, int other) {
        execSql(db, QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nraegexa, nralbexa, "
                                   "nroutexa) values (:p, :a, :s, :t, :ae, :al, :o)"),
                {{QStringLiteral("p"), survey}, {QStringLiteral("a"), number}, {QStringLiteral("s"), seq},
                 {QStringLiteral("t"), tube}, {QStringLiteral("ae"), aeg}, {QStringLiteral("al"), alb},
                 {QStringLiteral("o"), other}});
    };
    // Both tubes belong to the property at street 500 number 10, so the March positive sums to 3+2
    // = 5 aegypti, 1+0 = 1 albopictus and 0+1 = 1 other.
    exam(1, 1, 1, 1, 3, 1, 0);
    exam(1, 1, 1, 2, 2, 0, 1);
    exam(2, 1, 1, 1, 5, 0, 0);
    // This exam's property sits at number 12 (see the addresses below), so its 4 aegypti never
    // reach the positives of house 10.
    exam(1, 2, 1, 1, 4, 0, 0);
    const auto address = [&](int survey, int number, int seq, int street, int house) {
        execSql(db, QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp) "
                                   "values (:p, :a, :s, :l, :n)"),
                {{QStringLiteral("p"), survey}, {QStringLiteral("a"), number}, {QStringLiteral("s"), seq},
                 {QStringLiteral("l"), street}, {QStringLiteral("n"), house}});
    };
    address(1, 1, 1, 500, 10);
    address(2, 1, 1, 500, 10);
    // Only this bulletin 2 property lies at another house number; survey 2's property repeats
    // house 10 so that it shows up when the period moves to April.
    address(1, 2, 1, 500, 12);

    // A single treatment header; its description is what treatmentName is expected to read.
    execSql(db, QStringLiteral("insert into zk740010 (nridetra, dsidetra) values (1, 'FOCAL MARÇO')"));
    // Every treatment row is fixed to district 3000, type 'F' and nrideaab 31; only the number and
    // the day vary.
    const auto treatment = [&](int number, const QDate &day) {
        execSql(db, QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, dtreaatt) "
                                   "values (1, :a, 3000, 'F', 31, :dt)"),
                {{QStringLiteral("a"), number}, {QStringLiteral("dt"), day}});
    };
    treatment(1, QDate(2019, 3, 7));
    treatment(2, march31);
    // The only treatment after 31/03, and therefore the only one whose place appears in the April
    // read.
    treatment(3, QDate(2019, 4, 2));
    // A null pending code is expected to render as TRATADO, "Fec" on a type C place as "CASA
    // FECHADO", and "Rec" as "RECUSA".
    const auto place = [&](int number, int seq, const QString &block, const QString &type, const QVariant &pending) {
        execSql(db, QStringLiteral("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, cdpenloc) "
                                   "values (1, :a, :s, :q, :t, :pen)"),
                {{QStringLiteral("a"), number}, {QStringLiteral("s"), seq}, {QStringLiteral("q"), block},
                 {QStringLiteral("t"), type}, {QStringLiteral("pen"), pending}});
    };
    place(1, 1, QStringLiteral("00012"), QStringLiteral("R"), QVariant());
    place(1, 2, QStringLiteral("00012"), QStringLiteral("C"), QStringLiteral("Fec"));
    // The only place on block 00013, so it alone is found once the choice moves to that block.
    place(1, 3, QStringLiteral("00013"), QStringLiteral("R"), QVariant());
    place(2, 1, QStringLiteral("00012"), QStringLiteral("R"), QStringLiteral("Rec"));
    place(3, 1, QStringLiteral("00012"), QStringLiteral("R"), QVariant());
}

// Fixture for the statement and the address activity, run once per database engine by the
// instantiations at the end; the screen tests derive from it.
class OlderSearchTest : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        // The base setup has to run first because db() and the shared search rows it prepares come
        // from it.
        ScreenDbTest::SetUp();
        vetra::test::spraying_search::addSearchFixture(db());
        // What the search tells apart beyond the shared rows: a whole "CPA" category, a register
        // code, a canine sample and an owner with a "%" in the name.
        execSql(db(), QStringLiteral("update zk740051 set catbole = 'CPA' where numbole = 58"));
        execSql(db(), QStringLiteral("update zk740051 set CodCadastravel = 77 where numbole = 7"));
        execSql(db(), QStringLiteral("update zk740052 set codamp = 'A123' where seqbole = '3A57'"));
        // Adds house 3D57 in district 3000, on block 00014 and with a load of 0.25. Its owner name
        // is the only one holding a literal "%".
        vetra::test::spraying_search::addHouse(
            db(), {QStringLiteral("3D57"), 57, 4, 3000, QStringLiteral("00014"), 42, QStringLiteral("ANA 50% LIMA"),
                   503, QStringLiteral("DA PAZ"), 20, 0, 0.25, QStringLiteral("DELTAMETRINA - SC"), 0, {}});
        // The screen reads its date bounds and its operation panel from these session values, so
        // they must be set before any screen is shown.
        auto &s = vetra::framework::session();
        s.vDatInicOper2 = QStringLiteral("01/03/2019");
        s.vDatFimOper2 = QStringLiteral("31/03/2019");
        s.vDesOper3 = QStringLiteral("OPERAÇÃO MARÇO");
    }

    // The item codes the statement of filter finds, sorted.
    QStringList found(const OlderSprayingSearchFilter &filter, int ownDistrict = 0)
    {
        // ownDistrict 0 stands for a user with no district of his own; any other number holds the
        // statement to that district whatever the filter names.
        const auto statement = OlderSprayingSearchStatement::build(filter, ownDistrict);
        vetra::db::Query q(db());
        q.setSql(statement.select());
        // Binding comes after setSql, so the statement's named values fill the placeholders of the
        // select just set.
        statement.bindTo(q);
        q.open();
        QStringList codes;
        for (int r = 0; r < q.recordCount(); ++r)
            codes << q.value(r, q.fieldIndex(QStringLiteral("seqbole"))).toString();
        // Sorting makes the comparison independent of the order the statement returns rows in.
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Each case starts from the March period so that rows outside the month never enter the
    // expectations.
    static OlderSprayingSearchFilter period()
    {
        OlderSprayingSearchFilter f;
        f.from = march1;
        f.to = march31;
        return f;
    }

    void setViewer(const QString &command)
    {
        // This inserts a row, so a second call would add a duplicate setting; the test that
        // changes the command updates the row instead.
        execSql(db(), QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:n, :v)"),
                {{QStringLiteral("n"), mapViewerSetting}, {QStringLiteral("v"), command}});
    }
};

using Filter = OlderSprayingSearchFilter;

struct FilterCase
{
    // Shown by SCOPED_TRACE so that a failure names its case.
    const char *name;
    std::function<void(Filter &)> set;
    int ownDistrict;
    QStringList expected;
};

TEST_P(OlderSearchTest, FiltersFindTheirHouses)
{
    // Only 1A7 lies outside district 3000; it belongs to district 1000.
    const QStringList all{"1A7", "3A57", "3A58", "3B57", "3C57", "3D57"};
    const QStringList district3000{"3A57", "3A58", "3B57", "3C57", "3D57"};
    // Points the cases prove: a district user stays in his own district whatever the list names.
    // Block "12" is padded to 00012, and " 1 3 " loses its blanks to become 00013. Category
    // matches the whole code, so CP never finds CPA. Owner matches any part in any case, and a
    // typed % or _ is literal, so "%" finds only 3D57 and "5_" finds nothing. With from set to
    // 31/03 only 3A58 is left.
    const QList<FilterCase> cases{
        {"no filter: every district", [](Filter &) {}, 0, all},
        {"the district of the list", [](Filter &f) { f.district = QStringLiteral("3000 - D. S. LESTE"); }, 0,
         district3000},
        {"the central level's own item", [](Filter &f) { f.district = QStringLiteral("0000 - CCZ"); }, 0, {}},
        {"a district user is held to his district",
         [](Filter &f) { f.district = QStringLiteral("1000 - D. S. NORTE"); }, 3000, district3000},
        {"a district user with the list blank", [](Filter &) {}, 1000, {"1A7"}},
        {"block 12 is 00012", [](Filter &f) { f.block = QStringLiteral("12"); }, 0, {"3A57"}},
        {"block with blanks", [](Filter &f) { f.block = QStringLiteral(" 1 3 "); }, 0, {"3B57", "3C57"}},
        {"CPA finds CPA rows", [](Filter &f) { f.category = QStringLiteral("CPA - Cão positivo Amostral"); }, 0,
         {"3A58"}},
        {"CP is not CPA", [](Filter &f) { f.category = QStringLiteral("CP - Contra Prova"); }, 0, {}},
        {"AM", [](Filter &f) { f.category = QStringLiteral("AM - Amostral"); }, 0,
         {"1A7", "3A57", "3B57", "3C57", "3D57"}},
        {"owner, any part, any case", [](Filter &f) { f.owner = QStringLiteral("maria"); }, 0, {"1A7", "3A57"}},
        {"owner with a typed %", [](Filter &f) { f.owner = QStringLiteral("%"); }, 0, {"3D57"}},
        {"owner with a typed _", [](Filter &f) { f.owner = QStringLiteral("5_"); }, 0, {}},
        {"street name, any part", [](Filter &f) { f.streetName = QStringLiteral("FLORES"); }, 0, {"1A7", "3A57"}},
        {"street code", [](Filter &f) { f.streetCode = QStringLiteral("501"); }, 0, {"3B57", "3C57"}},
        {"house number", [](Filter &f) { f.houseNumber = QStringLiteral(" 11 "); }, 0, {"3B57"}},
        {"bulletin", [](Filter &f) { f.bulletin = QStringLiteral("57"); }, 0, {"3A57", "3B57", "3C57", "3D57"}},
        {"item code", [](Filter &f) { f.itemCode = QStringLiteral("3a58"); }, 0, {"3A58"}},
        {"area", [](Filter &f) { f.area = QStringLiteral("32"); }, 0, {"3A58"}},
        {"register code", [](Filter &f) { f.registerCode = QStringLiteral("77"); }, 0, {"1A7"}},
        {"canine sample", [](Filter &f) { f.sampleCode = QStringLiteral("a123"); }, 0, {"3A57"}},
        {"product", [](Filter &f) { f.product = QStringLiteral("LAMBDACYALOTRINA - PM"); }, 0, {"3A58"}},
        {"situation", [](Filter &f) { f.situation = QStringLiteral("1 - Não trabalhada"); }, 0, {"3C57"}},
        {"reason", [](Filter &f) { f.reason = QStringLiteral("1 - Casa Recusada"); }, 0, {"3C57"}},
        {"reason closed", [](Filter &f) { f.reason = QStringLiteral("0 - Casa Fechada"); }, 0, {}},
        {"part sprayed", [](Filter &f) { f.unit = QStringLiteral("2 - Intra e peri"); }, 0, {"3B57"}},
        {"the last day counts at 00:00 only", [](Filter &f) { f.from = march31; }, 0, {"3A58"}},
        {"a period before the last bulletin", [](Filter &f) { f.to = QDate(2019, 3, 30); }, 0,
         {"1A7", "3A57", "3B57", "3C57", "3D57"}},
        {"filters together",
         [](Filter &f) {
             // All filters must match together. Only 3B57 is in district 3000, on a street
             // containing "nova" and sprayed with DELTAMETRINA.
             f.district = QStringLiteral("3000 - D. S. LESTE");
             f.streetName = QStringLiteral("nova");
             f.product = QStringLiteral("DELTAMETRINA - SC");
         },
         0, {"3B57"}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh filter for each case keeps one case's settings from leaking into the next.
        Filter f = period();
        c.set(f);
        EXPECT_EQ(found(f, c.ownDistrict), c.expected);
    }
}

TEST_P(OlderSearchTest, TextInANumberFilterIsRefused)
{
    // The unary + turns each captureless lambda into a plain function pointer, so the initializer
    // list has a single element type.
    for (const auto set : {+[](Filter &f) { f.bulletin = QStringLiteral("5x"); },
                           +[](Filter &f) { f.houseNumber = QStringLiteral("1.5"); },
                           +[](Filter &f) { f.area = QStringLiteral("a"); }}) {
        Filter f = period();
        set(f);
        // The refusal comes from build itself, before any query is prepared or run.
        EXPECT_THROW(OlderSprayingSearchStatement::build(f, 0), vetra::ui::ConversionError);
    }
}

TEST_P(OlderSearchTest, TotalsCountTheRowsAndSumTheLoads)
{
    // Runs the statement and then hands the row count to the totals, which sum the loads over the
    // same statement; panel() prints the sum with a comma and two decimals.
    const auto totals = [&](const Filter &f) {
        const auto statement = OlderSprayingSearchStatement::build(f, 0);
        vetra::db::Query q(db());
        q.setSql(statement.select());
        statement.bindTo(q);
        q.open();
        return OlderSprayingTotals::read(db(), statement, q.recordCount()).panel();
    };
    // Six rows whose loads add up to 11.25.
    EXPECT_EQ(totals(period()), QStringLiteral("Total reg.: 6 Total carga: 11,25"));
    Filter one = period();
    one.bulletin = QStringLiteral("58");
    EXPECT_EQ(totals(one), QStringLiteral("Total reg.: 1 Total carga: 3,00"));
    Filter none = period();
    none.bulletin = QStringLiteral("999");
    // An empty result still prints zeros rather than an empty panel.
    EXPECT_EQ(totals(none), QStringLiteral("Total reg.: 0 Total carga: 0,00"));
    Filter notWorked = period();
    notWorked.situation = QStringLiteral("1 - Não trabalhada");
    // The one house that was not worked carries no load, so it counts as a row but adds 0,00.
    EXPECT_EQ(totals(notWorked), QStringLiteral("Total reg.: 1 Total carga: 0,00"));
}

TEST_P(OlderSearchTest, TheResultCarriesTheNamedColumnsInItsOrder)
{
    Filter f = period();
    f.district = QStringLiteral("3000 - D. S. LESTE");
    const auto statement = OlderSprayingSearchStatement::build(f, 0);
    // The row count is passed in and not counted here; result packages the SQL, the binds and that
    // number for the export to run again.
    const OlderSearchResult result = statement.result(QStringLiteral("numende"), 5);
    EXPECT_EQ(result.rows, 5);
    EXPECT_TRUE(result.sql.endsWith(QStringLiteral(" order by numende")));
    // The district item "3000 - D. S. LESTE" is bound by its leading number, as the integer 3000.
    EXPECT_EQ(result.binds.value(QStringLiteral("pDistrito")).toInt(), 3000);

    vetra::db::Query q(db());
    q.setSql(result.sql);
    // Every bind is applied by name, so the result can be run on its own exactly as the export
    // would run it.
    for (auto it = result.binds.cbegin(); it != result.binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    ASSERT_EQ(q.recordCount(), 5);
    // The export reads these columns, so both their names and their order are part of what the
    // result must carry.
    const QStringList names{
        "num_idto_oper", "des_oper", "dat_inic_oper", "dat_fim_oper", "numinca", "numbole", "nridedis", "areabrg",
        "datborr", "agesani", "semepid", "catbole", "numsupe", "numdigi", "datdigi", "numsitu", "emirela",
        "codcadastravel", "modificadopor", "modificadiem", "seqbole", "codamp", "codampinq", "numquat", "nomprop",
        "codlogr", "seqlogr", "tiplogr", "deslogr", "numende", "numapto", "quacarg", "proutil", "uniborr", "motirec",
        "obsborr", "item_numdigi", "item_datdigi", "item_codcadastravel", "situacaoboletim", "calnumsitu"};
    QStringList fields;
    for (const QString &name : q.fieldNames())
        fields << name.toLower();
    EXPECT_EQ(fields, names);
    QStringList numbers;
    for (int r = 0; r < q.recordCount(); ++r)
        numbers << q.value(r, q.fieldIndex(QStringLiteral("numende"))).toString();
    // The order is numeric: 7, 10, 11, 12, 20. A text order would put "10" before "7".
    EXPECT_EQ(numbers, (QStringList{"7", "10", "11", "12", "20"}));
    // The first row, number 7, is a worked house in the CPA category and carries the session's
    // operation description.
    EXPECT_EQ(q.value(0, q.fieldIndex(QStringLiteral("calnumsitu"))).toString(),
              QStringLiteral("0 - Casa trabalhada"));
    EXPECT_EQ(q.value(0, q.fieldIndex(QStringLiteral("des_oper"))).toString(), QStringLiteral("OPERAÇÃO MARÇO"));
    EXPECT_EQ(q.value(0, q.fieldIndex(QStringLiteral("catbole"))).toString(), QStringLiteral("CPA"));

    // Only the grid's fields order the rows.
    EXPECT_TRUE(OlderSprayingSearchStatement::sortable(QStringLiteral("NOMPROP")));
    EXPECT_FALSE(OlderSprayingSearchStatement::sortable(QStringLiteral("item_numdigi")));
    EXPECT_FALSE(OlderSprayingSearchStatement::sortable(QStringLiteral("numende; delete from zk740052")));
    EXPECT_FALSE(statement.select(QStringLiteral("1; delete from zk740052")).contains(QStringLiteral("order by")));
}

TEST_P(OlderSearchTest, TheAddressActivityReadsTheAddressTheBlockAndThePeriod)
{
    // Adds the larval and treatment rows on top of the search rows from SetUp.
    addLarvalFixture(db());
    AddressActivityChoice choice;
    choice.district = 3000;
    choice.streetCode = 500;
    choice.houseNumber = 10;
    choice.streetType = QStringLiteral("RUA");
    choice.streetName = QStringLiteral("DAS FLORES");
    choice.block = QStringLiteral("12");
    choice.from = march1;
    choice.to = march31;
    // The typed block "12" is padded to 00012 in the address line.
    EXPECT_EQ(choice.addressLine(), QStringLiteral("RUA: DAS FLORES Nº 10 (Quadra: 00012)."));
    // The period line ends with a space, which the report relies on when text follows it.
    EXPECT_EQ(choice.periodLine(), QStringLiteral("Período de 01/03/2019 a 31/03/2019. "));

    const AddressActivity a = AddressActivity::read(db(), choice);
    // One positive only: survey 2's positive falls after the period, bulletin 2's is at number 12,
    // and the district 1000 bulletin is another district.
    ASSERT_EQ(a.positives.size(), 1);
    EXPECT_EQ(a.positives.at(0).survey, 1);
    EXPECT_EQ(a.positives.at(0).surveyName, QStringLiteral("LIRAA MARÇO"));
    EXPECT_EQ(a.positives.at(0).bulletin, 1);
    EXPECT_EQ(a.positives.at(0).date, QDate(2019, 3, 5));
    EXPECT_EQ(a.positives.at(0).aegypti, 5);
    EXPECT_EQ(a.positives.at(0).albopictus, 1);
    EXPECT_EQ(a.positives.at(0).others, 1);

    // One survey row per bulletin that worked block 00012 in district 3000 within the period; the
    // date of bulletin 2 proves each row keeps its own day.
    ASSERT_EQ(a.surveys.size(), 2);
    EXPECT_EQ(a.surveys.at(0).bulletin, 1);
    EXPECT_EQ(a.surveys.at(0).properties, 2);
    EXPECT_EQ(a.surveys.at(1).bulletin, 2);
    EXPECT_EQ(a.surveys.at(1).date, QDate(2019, 3, 20));
    EXPECT_EQ(a.surveys.at(1).properties, 1);

    // Treatments 1 and 2 fall in March. Treatment 1 counts its two places on 00012, while its
    // place on 00013 stays out.
    ASSERT_EQ(a.treatments.size(), 2);
    EXPECT_EQ(a.treatments.at(0).treatmentName, QStringLiteral("FOCAL MARÇO"));
    EXPECT_EQ(a.treatments.at(0).places, 2);
    EXPECT_EQ(a.treatments.at(1).date, march31);
    EXPECT_EQ(a.treatments.at(1).places, 1);

    QStringList places;
    for (const auto &p : a.places)
        places << QStringLiteral("%1/%2 %3 %4").arg(p.bulletin).arg(p.place).arg(p.unitType, p.situation);
    EXPECT_EQ(places, (QStringList{"1/1 R TRATADO", "1/2 C CASA FECHADO", "2/1 R RECUSA"}));

    // Another period moves every section with it; the treatment section follows the block.
    choice.from = QDate(2019, 4, 1);
    choice.to = QDate(2019, 4, 30);
    const AddressActivity april = AddressActivity::read(db(), choice);
    ASSERT_EQ(april.positives.size(), 1);
    EXPECT_EQ(april.positives.at(0).survey, 2);
    EXPECT_EQ(april.positives.at(0).aegypti, 5);
    EXPECT_EQ(april.surveys.size(), 1);
    ASSERT_EQ(april.places.size(), 1);
    EXPECT_EQ(april.places.at(0).bulletin, 3);
    // On block 00013 only place 3 of treatment 1 and the block 00013 property of bulletin 2
    // remain.
    choice.block = QStringLiteral("00013");
    choice.from = march1;
    choice.to = march31;
    const AddressActivity other = AddressActivity::read(db(), choice);
    ASSERT_EQ(other.places.size(), 1);
    EXPECT_EQ(other.places.at(0).place, 3);
    EXPECT_EQ(other.surveys.size(), 1);

    // The report is laid out at a fixed print time so that its first page can be compared as text;
    // the choice still names block 00013.
    const QString page = TfrmRelAtividadeEnd::layout(db(), choice, QDateTime(march31, QTime(10, 0))).pageText(0);
    for (const char *text : {"Atividade do Endereço", "RUA: DAS FLORES Nº 10 (Quadra: 00013).",
                             "Período de 01/03/2019 a 31/03/2019.", "Pesquisa Quadras Nº 00013",
                             "Tratamento na quadra Nº 00013", "Atividade de Tratamento:", "TRATADO"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
}

// ---- The screen ----------------------------------------------------------------------------

class OlderSearchScreen : public OlderSearchTest
{
protected:
    // Clicks the search button as a user would, so the screen's own search path runs.
    static void search(TfrmBorrifacaoPesquisa &screen) { QTest::mouseClick(screen.BitBtn1, Qt::LeftButton); }

    static QStringList column(TfrmBorrifacaoPesquisa &screen, const QString &field)
    {
        // Reads the screen's main query directly instead of the grid, so the test sees the rows
        // the search fetched.
        vetra::db::Query &q = screen.qryPrincipal();
        QStringList values;
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.value(r, q.fieldIndex(field)).toString();
        return values;
    }

    static void clickTitle(TfrmBorrifacaoPesquisa &screen, const QString &title)
    {
        // Finds a column by its caption and emits titleClicked with that column's field, which is
        // the signal the grid sends on a title click. A caption that is not found fails the test.
        QAbstractItemModel *model = screen.dbgGeral->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == title) {
                emit screen.dbgGeral->titleClicked(c, screen.dbgGeral->columns().at(c).field);
                return;
            }
        }
        ADD_FAILURE() << "no column " << title.toStdString();
    }

    // Every district: the blank item of the list.
    static void everyDistrict(TfrmBorrifacaoPesquisa &screen)
    {
        // The blank item sits last in the list.
        screen.cbbDistrito->setCurrentIndex(screen.cbbDistrito->count() - 1);
    }
};

// Stands in for the geocoded export: keeps what the search hands over.
class ExportStandIn : public QDialog, public vetra::framework::Receives<OlderSearchResult>
{
public:
    using QDialog::QDialog;
    // Keeps every result handed over, so the test can count and inspect them.
    void receive(const OlderSearchResult &value) override { received.push_back(value); }
    // Static because the registry builds the form as a local object that is gone by the time the
    // test checks; the test clears it before use.
    static inline std::vector<OlderSearchResult> received;
};

TEST_P(OlderSearchScreen, ShowingSetsTheListsThePeriodAndThePanels)
{
    // The first status panel shows this session name.
    vetra::framework::session().vNmauxsan = QStringLiteral("SUPERVISOR");
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Pesquisa Borrifação"));
    EXPECT_TRUE(screen.cbbDistrito->isEnabled());
    // A user with no district of his own opens on the central level's item, with the list enabled;
    // the 11 items include the blank one.
    EXPECT_EQ(screen.cbbDistrito->currentText(), QStringLiteral("0000 - CCZ"));
    EXPECT_EQ(screen.cbbDistrito->count(), 11);
    EXPECT_EQ(screen.dttDataInicio->date(), march1);
    EXPECT_EQ(screen.dttDataFim->date(), march31);
    // The date edits cannot leave the session's operation period.
    EXPECT_EQ(screen.dttDataInicio->minimumDate(), march1);
    EXPECT_EQ(screen.dttDataFim->maximumDate(), march31);
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("OPERAÇÃO MARÇO"));
    EXPECT_EQ(screen.cbbCategoria->count(), 11);
    EXPECT_TRUE(screen.cbbCategoria->currentText().isEmpty());
    EXPECT_EQ(screen.dbgGeral->model()->columnCount(), 31);
    EXPECT_EQ(screen.dbgGeral->model()->rowCount(), 0);
    // Export stays off until a search has returned rows.
    EXPECT_FALSE(screen.actExportar->isEnabled());
    // The map viewer and the address's activity sit on hidden buttons; their actions still work.
    EXPECT_FALSE(screen.tbtTerraView->isVisible());
    EXPECT_FALSE(screen.tbtAtividadeEnd->isVisible());
    EXPECT_TRUE(screen.actTerraView->isEnabled());
    EXPECT_EQ(screen.actTerraView->toolTip(), QStringLiteral("Abre o aplicativo TerraView"));

    // The central level's own item searches the central level's houses: none here.
    search(screen);
    // The central level has no houses, so the panel shows zeros and export stays off.
    EXPECT_EQ(screen.statusPanel(2), QStringLiteral("Total reg.: 0 Total carga: 0,00"));
    EXPECT_FALSE(screen.actExportar->isEnabled());
}

TEST_P(OlderSearchScreen, ADistrictUserSearchesHisDistrictOnly)
{
    // Logs in as a district 1000 user; the period is then set again before the screen is shown.
    vetra::test::logIn(11, QStringLiteral("ana agente"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"),
                       QStringLiteral("OPE"));
    auto &s = vetra::framework::session();
    s.vDatInicOper2 = QStringLiteral("01/03/2019");
    s.vDatFimOper2 = QStringLiteral("31/03/2019");
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    // The list is locked on the user's own district.
    EXPECT_FALSE(screen.cbbDistrito->isEnabled());
    EXPECT_EQ(screen.cbbDistrito->currentText().left(4), QStringLiteral("1000"));
    // Whatever the list is made to say.
    everyDistrict(screen);
    search(screen);
    // Even with the blank item forced, only district 1000's house is found, with a load of 4.
    EXPECT_EQ(column(screen, QStringLiteral("seqbole")), QStringList{QStringLiteral("1A7")});
    EXPECT_EQ(screen.statusPanel(2), QStringLiteral("Total reg.: 1 Total carga: 4,00"));
}

TEST_P(OlderSearchScreen, SearchTotalsAndAFailedSearchKeepsTheFormerResult)
{
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    everyDistrict(screen);
    search(screen);
    // The full month gives all six rows, enables export and raises no message.
    EXPECT_EQ(screen.dbgGeral->model()->rowCount(), 6);
    EXPECT_EQ(screen.statusPanel(2), QStringLiteral("Total reg.: 6 Total carga: 11,25"));
    EXPECT_TRUE(screen.actExportar->isEnabled());
    EXPECT_TRUE(recorder->texts().isEmpty());

    // Block 12 narrows the result to 3A57, whose load is 2.50.
    typeText(screen.edtQuarteirao, QStringLiteral("12"));
    search(screen);
    EXPECT_EQ(column(screen, QStringLiteral("seqbole")), QStringList{QStringLiteral("3A57")});
    EXPECT_EQ(screen.statusPanel(2), QStringLiteral("Total reg.: 1 Total carga: 2,50"));

    // A bulletin that is not a number fails the search with one error message, while the former
    // grid, totals and export stay as they were.
    typeText(screen.edtBoletim, QStringLiteral("5x"));
    search(screen);
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro ao pesquisar.")});
    EXPECT_EQ(column(screen, QStringLiteral("seqbole")), QStringList{QStringLiteral("3A57")});
    EXPECT_EQ(screen.statusPanel(2), QStringLiteral("Total reg.: 1 Total carga: 2,50"));
    EXPECT_TRUE(screen.actExportar->isEnabled());

    recorder->clear();
    // Setting the text directly is enough here. A search that finds nothing is not an error: it
    // empties the grid, shows zeros and turns export off.
    screen.edtBoletim->setText(QStringLiteral("999"));
    search(screen);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(screen.dbgGeral->model()->rowCount(), 0);
    EXPECT_EQ(screen.statusPanel(2), QStringLiteral("Total reg.: 0 Total carga: 0,00"));
    EXPECT_FALSE(screen.actExportar->isEnabled());
}

// A search, or a column order, that loses its server says so once, not as a search the database
// refused, and asks the server for nothing more: the former result is not shown again, and no
// total or export stays of it.
TEST_P(OlderSearchScreen, ASearchOrAnOrderLostToTheServerLeavesNothingOfTheFormerResult)
{
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    everyDistrict(screen);
    // The same loss is tried both on a fresh search and on a column order of the last search.
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"search", [&] { search(screen); }},
        {"order", [&] { clickTitle(screen, QStringLiteral("Nº Lograd.")); }},
    };
    for (const auto &[name, act] : actions) {
        SCOPED_TRACE(name);
        recorder->clear();
        // Each round starts from a full search, so there is a former result that the lost server
        // must clear.
        search(screen);
        ASSERT_EQ(screen.dbgGeral->model()->rowCount(), 6);
        ASSERT_TRUE(screen.actExportar->isEnabled());
        {
            // The fault is armed only inside this block, so the next round's first search reaches
            // the server normally.
            const vetra::test::ArmedLostServer fault;
            act();
            // fired shows that the action did reach the server while the fault was armed.
            EXPECT_TRUE(fault.fired());
        }
        // Exactly one message, the lost-server text, and not "Erro ao pesquisar.".
        EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
        EXPECT_EQ(screen.dbgGeral->model()->rowCount(), 0);
        // The totals panel is left empty, unlike the zeros of a search that succeeded with no
        // rows.
        EXPECT_TRUE(screen.statusPanel(2).isEmpty());
        EXPECT_FALSE(screen.actExportar->isEnabled());
    }
}

TEST_P(OlderSearchScreen, ATitleOrdersTheLastSearchAndTheExportGetsThatOrder)
{
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    // Nothing searched yet: nothing to order.
    clickTitle(screen, QStringLiteral("Nº Lograd."));
    EXPECT_EQ(screen.dbgGeral->model()->rowCount(), 0);

    everyDistrict(screen);
    // Four DELTAMETRINA houses make up the result that the orders below run again.
    screen.cbbProtdutoUtilizada->setCurrentText(QStringLiteral("DELTAMETRINA - SC"));
    search(screen);
    // A filter typed after the search does not change what the order runs again.
    typeText(screen.edtBoletim, QStringLiteral("57"));
    clickTitle(screen, QStringLiteral("Nº Lograd."));
    EXPECT_EQ(column(screen, QStringLiteral("numende")), (QStringList{"3", "10", "11", "20"}));
    // A second title replaces the first order; the export below is expected to carry this one.
    clickTitle(screen, QStringLiteral("Quart."));
    EXPECT_EQ(column(screen, QStringLiteral("numquat")), (QStringList{"00001", "00012", "00013", "00014"}));
    EXPECT_TRUE(recorder->texts().isEmpty());

    // Registers ExportStandIn under the export screen's name. The factory builds it on the stack
    // and calls prepare, which is where the search hands over its result.
    vetra::framework::screens().add(QStringLiteral("TfrmExportacaoBorrifacao"),
                                    [](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                        ExportStandIn form(parent);
                                        prepare(&form);
                                    });
    ExportStandIn::received.clear();
    // The export gets the last search in the last order: 4 rows ordered by numquat, with the
    // product bound and no bulletin bind from the later typed text.
    screen.actExportar->trigger();
    ASSERT_EQ(ExportStandIn::received.size(), 1u);
    const OlderSearchResult &result = ExportStandIn::received.front();
    EXPECT_EQ(result.rows, 4);
    EXPECT_TRUE(result.sql.endsWith(QStringLiteral(" order by numquat")));
    EXPECT_EQ(result.binds.value(QStringLiteral("pProduto")).toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_FALSE(result.binds.contains(QStringLiteral("pBoletim")));
}

TEST_P(OlderSearchScreen, TheAddressActivityOfTheSelectedRow)
{
    addLarvalFixture(db());
    // Registers the report screen so that the action can open it.
    registerOlderSearchScreens(vetra::framework::screens());
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    // With nothing searched, the action only shows an information message, its double space
    // included.
    screen.actAtividadeEnd->trigger();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Pesquise e selecione um registro  primeiro.")});

    recorder->clear();
    everyDistrict(screen);
    typeText(screen.edtCodAmostra, QStringLiteral("3A57"));
    search(screen);
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
    QString page;
    QString name;
    // Records the class of the modal that opens and, when it is the report, the text of its first
    // page.
    vetra::test::whenModalShown([&](QWidget *modal) {
        name = QString::fromLatin1(modal->metaObject()->className());
        if (auto *report = qobject_cast<TfrmRelAtividadeEnd *>(modal))
            page = report->model().pageText(0);
    });
    screen.actAtividadeEnd->trigger();
    EXPECT_EQ(name, QStringLiteral("TfrmRelAtividadeEnd"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    for (const char *text : {"RUA: DAS FLORES Nº 10 (Quadra: 00012).", "Período de 01/03/2019 a 31/03/2019.",
                             "LIRAA MARÇO", "Pesquisa Quadras Nº 00012", "Tratamento na quadra Nº 00012",
                             "CASA FECHADO", "RECUSA"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();

    // A house without a number cannot name an address.
    execSql(db(), QStringLiteral("update zk740052 set numende = null where seqbole = '3A57'"));
    search(screen);
    screen.actAtividadeEnd->trigger();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Pesquise e selecione um registro  primeiro.")});
}

TEST_P(OlderSearchScreen, TheMapViewerNeedsASettingAndAnExistingProgram)
{
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    // With no setting row, the outcome is NotConfigured and the one information message names the
    // setting.
    EXPECT_EQ(screen.actTerraViewExecute(), MapViewerOutcome::NotConfigured);
    ASSERT_EQ(recorder->texts(Kind::Info).size(), 1);
    EXPECT_TRUE(recorder->texts(Kind::Info).first().contains(mapViewerSetting));

    recorder->clear();
    // A command whose program does not exist yields Missing and an error message that joins the
    // text and the path with "\r".
    setViewer(QStringLiteral("/nao/existe/terraView"));
    EXPECT_EQ(screen.actTerraViewExecute(), MapViewerOutcome::Missing);
    EXPECT_EQ(recorder->texts(Kind::Error),
              QStringList{QStringLiteral("O visualizador de mapas não foi encontrado:\r/nao/existe/terraView")});
}

TEST_P(OlderSearchScreen, TheMapViewerRunsUntilItEndsOrTheUserGivesUp)
{
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    // /bin/true ends at once, so the outcome is Ended, no message is shown and no wait dialog is
    // left behind as a child.
    setViewer(QStringLiteral("/bin/true"));
    EXPECT_EQ(screen.actTerraViewExecute(), MapViewerOutcome::Ended);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(screen.findChildren<MapViewerWait *>().isEmpty());

    // The setting row already exists from setViewer, so it is updated rather than inserted again.
    execSql(db(), QStringLiteral("update Parametro set valor_parametro = :v where nome_parametro = :n"),
            {{QStringLiteral("n"), mapViewerSetting}, {QStringLiteral("v"), QStringLiteral("/bin/sleep 600")}});
    QString waiting;
    // A long sleep keeps the viewer running, so the wait dialog opens; the handler reads its label
    // and clicks give-up, which is what ends the wait.
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *wait = qobject_cast<MapViewerWait *>(modal);
        ASSERT_NE(wait, nullptr);
        if (auto *text = wait->findChild<QLabel *>(QStringLiteral("lblAguardando")))
            waiting = text->text();
        QTest::mouseClick(wait->btnDesistir, Qt::LeftButton);
    });
    EXPECT_EQ(screen.actTerraViewExecute(), MapViewerOutcome::GaveUp);
    EXPECT_EQ(waiting, QStringLiteral("Aguardando o TerraView..."));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(OlderSearchScreen, TheRegistryOpensBothScreens)
{
    // A fresh registry, not the shared one, so this test proves that registerOlderSearchScreens
    // alone adds both names.
    vetra::framework::ScreenRegistry registry;
    registerOlderSearchScreens(registry);
    EXPECT_TRUE(registry.contains(QStringLiteral("TfrmBorrifacaoPesquisa")));
    EXPECT_TRUE(registry.contains(QStringLiteral("TfrmRelAtividadeEnd")));
    QString title;
    vetra::test::whenModalShown([&](QWidget *modal) { title = modal->windowTitle(); });
    // open returns true, and the search screen shows modally with its title.
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmBorrifacaoPesquisa"), nullptr));
    EXPECT_EQ(title, QStringLiteral("Pesquisa Borrifação"));
}

TEST_P(OlderSearchScreen, TabGoesThroughTheFiltersAndTheSearchButtonThenTheGrid)
{
    TfrmBorrifacaoPesquisa screen;
    show(screen);
    // Tab runs through the filters, then the search button, then the grid.
    EXPECT_EQ(vetra::test::tabChain(&screen).toStdString(),
              "qt_tabwidget_tabbar edtBoletim edtCodAmostra dttDataInicio dttDataFim cbbCategoria "
              "edtCodCategoria cbbProtdutoUtilizada edtAreaAbragencia edtQuarteirao cbbDistrito "
              "edtNomeProprietario edtCodLogradouro edtLogradouro edtNumeroLograd cbbSituacaoBoletim "
              "edtCodAmoAnt cbbUnidadeBorrifada cbbMotivo BitBtn1 dbgGeral");
}

// Each test runs once for every engine that allEngines lists, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, OlderSearchTest, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, OlderSearchScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
