// "004 - Consulta Logradouro.", the street view search the address screens run, and the demo
// street database.

#include "StreetFixture.h"

#include "registers/RegistersScreens.h"
#include "registers/records/streets/StreetDemoData.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/streets/TfrmPesquisaLogradouro.h"

#include "framework/ScreenRegistry.h"

#include <QComboBox>
#include <QPalette>

namespace {

using vetra::db::Query;
using vetra::registers::StreetDemoData;
using vetra::registers::StreetViewSearch;

class StreetSearch : public vetra::test::StreetTest
{
protected:
    // The codes of the search's rows, in order, without repeats.
    static QStringList codes(Query &q)
    {
        // The loop starts at first() and leaves the query at eof, so callers that read the rows
        // again must reposition it. removeDuplicates keeps the first occurrence of each code, so a
        // street listed under two names, such as 1023, gives one entry in the order it first
        // appeared.
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(QStringLiteral("NUM_LOGR")).asString();
        out.removeDuplicates();
        return out;
    }

    // This expects a single-value query such as select count(*) and reads column 0 of the first
    // row. The query lives only inside this call.
    qint64 count(const QString &sql)
    {
        Query q(db());
        q.setSql(sql);
        q.open();
        return q.field(0).asInt64();
    }
};

TEST_P(StreetSearch, ScreenFiltersByCodeTypeNameAndNeighbourhood)
{
    // These names hold %, _ and ' so that the filter is shown to take them literally. "100%" must
    // match 7501 but not "DO 1000 SOL", and "o'hara_" must match 7503 but not "OXHARAX1", which
    // also checks that lowercase input matches uppercase names.
    addStreet(7501, 1, QStringLiteral("TRV"), QStringLiteral("DO 100% SOL"), 5);
    addStreet(7502, 1, QStringLiteral("TRV"), QStringLiteral("DO 1000 SOL"), 5);
    addStreet(7503, 1, QStringLiteral("RUA"), QStringLiteral("O'HARA_1"), 5);
    addStreet(7504, 1, QStringLiteral("RUA"), QStringLiteral("OXHARAX1"), 5);
    auto *form = open<TfrmPesquisaLogradouro>();
    // The index must be above 0 because index 0 holds the empty "any type" entry, which the next
    // line checks.
    ASSERT_TRUE(form->dbcTipoLograd->findText(QStringLiteral("TRV")) > 0);
    EXPECT_EQ(form->dbcTipoLograd->itemText(0), QString());

    // The view has one row per street name, so this counts names, not streets. The empty-filter
    // case expects exactly this many rows.
    const qint64 allNames = count(QStringLiteral("select count(*) from padrao.PesquisaLograd"));
    const struct
    {
        const char *codigo, *tipo, *lograd, *bairro;
        int rows;              // -1: every row of the view
        QStringList someCodes; // when given, exactly these streets
    } cases[] = {
        {"", "", "", "", -1, {}},
        {"1023", "", "", "", 2, {"1023"}}, // its two names
        {"", "TRV", "", "", -1, {"1006", "1013", "7501", "7502"}},
        {"", "TRV", "SOL", "", 2, {"7501", "7502"}},
        {"", "", "100%", "", 1, {"7501"}},
        {"", "", "o'hara_", "", 1, {"7503"}},
        {"", "", "", "acácias", 3, {"1008", "1009", "1010"}},
        {"", "RUA", "ipê", "JARDIM", 1, {"1008"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.tipo + "/" + c.lograd + "/" + c.bairro);
        form->edtCodigo->setText(QString::fromUtf8(c.codigo));
        form->dbcTipoLograd->setCurrentText(QString::fromUtf8(c.tipo));
        form->edtLograd->setText(QString::fromUtf8(c.lograd));
        form->edtBairro->setText(QString::fromUtf8(c.bairro));
        click(QStringLiteral("BitBtn1"));
        Query &q = form->qryPrincipal();
        // With rows -1 and no codes the expectation is allNames. With rows -1 and codes, as in the
        // TRV case, the count is taken from the query itself, so only the exact code set is
        // checked. The "1023" case expects 2 rows but a single code after de-duplication.
        const int rows = c.rows < 0 ? (c.someCodes.isEmpty() ? int(allNames) : q.recordCount()) : c.rows;
        EXPECT_EQ(q.recordCount(), rows);
        if (!c.someCodes.isEmpty()) {
            QStringList got = codes(q);
            got.sort();
            EXPECT_EQ(got, c.someCodes);
        }
        // The first status panel echoes the row count, for example "2 registros." for code 1023.
        EXPECT_EQ(form->statusPanel(0), QString::number(rows) + QStringLiteral(" registros."));
    }
}

TEST_P(StreetSearch, TitleClickSortsTheLastSearchAndMarksOnlyThatColumn)
{
    auto *form = open<TfrmPesquisaLogradouro>();
    // Nothing to sort before a search.
    clickTitle(form->dbgPrincipal, 3);
    // A title click with no open search neither opens the query nor marks a column.
    EXPECT_FALSE(form->qryPrincipal().isOpen());
    EXPECT_EQ(form->sortedColumn(), -1);

    form->edtBairro->setText(QStringLiteral("CATEDRAL"));
    click(QStringLiteral("BitBtn1"));
    ASSERT_EQ(form->qryPrincipal().recordCount(), 5); // four streets, one with a former name

    // Column 3 holds the street name, which gridRows places in field 3 of each "a|b|..." row.
    clickTitle(form->dbgPrincipal, 3); // Logradouro
    QStringList names;
    for (const QString &row : gridRows(form->dbgPrincipal))
        names << row.section(u'|', 3, 3);
    EXPECT_EQ(names, QStringList({"DA CONCEIÇÃO", "DA MATRIZ", "DO IMPERADOR", "DOM PEDRO II", "PADRE ANCHIETA"}));
    EXPECT_EQ(form->sortedColumn(), 3);

    // Sorting by code keeps the CATEDRAL filter, so the same five rows return, with 1023 twice for
    // its two names.
    clickTitle(form->dbgPrincipal, 0); // Código: the filter still holds
    QStringList byCode;
    for (const QString &row : gridRows(form->dbgPrincipal))
        byCode << row.section(u'|', 0, 0);
    EXPECT_EQ(byCode, QStringList({"1020", "1021", "1022", "1023", "1023"}));
    EXPECT_EQ(form->sortedColumn(), 0);

    // Only the sorted column, here column 0, takes the palette's button colour as its background.
    // Each other column of row 0 must differ from it.
    const QColor button = form->palette().color(QPalette::Button);
    QAbstractItemModel *m = form->dbgPrincipal->model();
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), button);
    for (int c = 1; c < m->columnCount(); ++c)
        EXPECT_NE(m->index(0, c).data(Qt::BackgroundRole).value<QColor>(), button) << c;
}

TEST_P(StreetSearch, ViewSearchByNamePrefixOrCodeInEachOrder)
{
    // The trailing underscore lets the next search tell a literal "_" from a one-character
    // wildcard.
    addStreet(7601, 1, QStringLiteral("RUA"), QStringLiteral("SÃO_ZACARIAS"), 12);
    Query q(db());
    // The lowercase, accented prefix "são" still matches the uppercase names. Ordering by nom_logr
    // puts 1032, 1002 and 7601 in name order.
    StreetViewSearch::byNamePrefix(QStringLiteral("são")).run(q, QStringLiteral("nom_logr"));
    EXPECT_EQ(codes(q), QStringList({"1032", "1002", "7601"}));
    // "_" is a character here, not a wildcard.
    StreetViewSearch::byNamePrefix(QStringLiteral("SÃO_")).run(q);
    EXPECT_EQ(codes(q), QStringList{"7601"});
    // A code search returns every name of that street, here two. The uppercase column name is
    // accepted as an order as well.
    StreetViewSearch::byCode(1005).run(q, QStringLiteral("NOM_LOGR"));
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("NOM_LOGR")).asString();
    EXPECT_EQ(names, QStringList({"DOS EXPEDICIONÁRIOS", "GETÚLIO VARGAS"}));
    // An order not in the list keeps the view's order rather than reaching the SQL.
    StreetViewSearch::byCode(1005).run(q, QStringLiteral("1; drop table x"));
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_P(StreetSearch, DemoStreetsAreCompleteAndGrowOnlyToTheTarget)
{
    const int demo = StreetDemoData::demoStreetCount();
    EXPECT_EQ(count(QStringLiteral("select count(*) from padrao.Logradouro")), demo);
    // Every street has a name, a neighbourhood, a postal code and frontages.
    EXPECT_EQ(count(QStringLiteral("select count(distinct NUM_LOGR) from padrao.PesquisaLograd where NOM_BAIR is not null")), demo);
    EXPECT_EQ(count(QStringLiteral("select count(distinct NUM_LOGR) from padrao.CEPLogradouro")), demo);
    EXPECT_EQ(count(QStringLiteral("select count(distinct NUM_LOGR) from padrao.testada where sit_regt = 'A'")), demo);
    EXPECT_TRUE(StreetDemoData::install(db()).isEmpty()); // a second run changes nothing

    // grow returns how many streets it added. Going from demo to demo + 250 adds 250, and the
    // later target of demo + 100 is already passed, so it adds 0 and never removes any.
    EXPECT_EQ(StreetDemoData::grow(db(), demo + 250), 250);
    EXPECT_EQ(StreetDemoData::grow(db(), demo + 100), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from padrao.Logradouro")), demo + 250);
    // Each grown street also gets at least one frontage, like the demo streets counted above.
    EXPECT_EQ(count(QStringLiteral("select count(distinct NUM_LOGR) from padrao.testada")), demo + 250);
}

// The field bulletin finds a street by code only when its neighbourhood is active and official;
// the demo has such streets, and the street dialogs find them as well as the others.
TEST_P(StreetSearch, SomeDemoStreetsAreFoundByTheBulletinsCodeLookUp)
{
    Query official(db());
    // The where clause tests b's columns, so rows with no matching neighbourhood drop out as well
    // as those that are inactive or not official ('O').
    official.setSql(QStringLiteral("select a.NUM_LOGR from padrao.PesquisaLograd a "
                                   "left join padrao.Bairro b on (a.NUM_BAIR = b.NUM_BAIR) "
                                   "where b.sit_regt = 'A' and b.tip_clss_bair = 'O' order by a.NUM_LOGR"));
    official.open();
    const QStringList found = codes(official);
    EXPECT_FALSE(found.isEmpty());
    // At least one street is found and fewer than all of them, so the demo covers both sides of
    // the bulletin's rule.
    EXPECT_LT(found.size(), StreetDemoData::demoStreetCount());
    Query q(db());
    for (const QString &code : found) {
        // Each code found must give back exactly that street, once after de-duplication, in the
        // dialogs' search.
        StreetViewSearch::byCode(code.toLongLong()).run(q);
        EXPECT_EQ(codes(q), QStringList{code});
    }
    // A street of a proper neighbourhood stays out of the bulletin's look-up but not the dialogs'.
    EXPECT_FALSE(found.contains(QStringLiteral("1034")));
    StreetViewSearch::byCode(1034).run(q);
    EXPECT_EQ(codes(q), QStringList{"1034"});
}

TEST_P(StreetSearch, TheMenuOpensItByItsClassName)
{
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    QString shownClass, caption;
    // The hook records the class and caption of whatever modal appears while open runs, so the
    // next checks see what the menu actually showed.
    vetra::test::whenModalShown([&](QWidget *modal) {
        shownClass = QString::fromLatin1(modal->metaObject()->className());
        caption = modal->windowTitle();
    });
    // The screen is looked up by its class name as a string and opened with no parent widget.
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmPesquisaLogradouro"), nullptr));
    EXPECT_EQ(shownClass, QStringLiteral("TfrmPesquisaLogradouro"));
    EXPECT_EQ(caption, QStringLiteral("004 - Consulta Logradouro."));
}

// Each test runs once per engine from allEngines, and engineName labels each run.
INSTANTIATE_TEST_SUITE_P(Engines, StreetSearch, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
