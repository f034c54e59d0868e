// The survey block reports: concluded, not concluded, not surveyed, positive and positive in
// strategic points, with their totals and text copies over the small survey.

#include "larval/LarvalReportFixture.h"

#include "larval/records/reports/LarvalReportBlocks.h"
#include "larval/records/reports/LarvalReportCatalogue.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using Kind = LarvalReportRow::Kind;

namespace {

// Empty on purpose: the database, the sql() and record helpers, surveyChoice() and joined() all
// come from the base fixture. TEST_P runs every test here once for each engine that the
// instantiation at the end of the file lists.
class LarvalReportBlocksTest : public vetra::test::LarvalReportTest
{
};

// One row of the table-driven test. Each field after the period holds the exact output expected
// from the report that number names, so adding a case means adding one brace-initialised entry.
struct BlockCase
{
    const char *name;
    int number;
    QString district;
    Species species;
    QString start; // the dialog's period; empty keeps the survey's
    // Read only when start is non-empty. A case that sets end without start keeps the survey's
    // whole period.
    QString end;
    QString title;
    QStringList headings;
    // One inner list per detail row, holding that row's cells in column order as detailCells()
    // returns them.
    QList<QStringList> details;
    QStringList footers;
    // The text copy's lines as joined() renders them, with cells separated by semicolons. An empty
    // list means the report wrote no text lines for the case.
    QStringList text;
};

// Each case builds its report through the catalogue, the same path the menu takes, and not through
// the build function directly. A wrong catalogue entry therefore fails here too.
TEST_P(LarvalReportBlocksTest, FiguresAndTextCopies)
{
    // The dialog's all-districts entry. Every case except "another district" uses it.
    const QString all = QStringLiteral("0000 - Todos Distritos");
    // Worked example from the first case: block 00012 shows as two detail rows, with 2 and 1
    // properties, yet the footers count 1 concluded block with 3 properties. A block is counted
    // once however many bulletins carry it, and its properties are summed. Cases whose four lists
    // are all empty expect an empty report that still has its title.
    const QList<BlockCase> cases{
        {"concluded block surveyed in two bulletins counts once", 340, all, Species::Aegypti, {}, {},
         "Relação de Quarteirões Concluídos",
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"},
         {{"00012", "06/03/2026", "1", "2"}, {"00012", "06/03/2026", "2", "1"}},
         {"Quarteirões Concluídos na Área de Abrangência: 1    Imóveis Pesquisados: 3",
          "Quarteirões Concluídos no Distrito Sanitário: 1    Imóveis Pesquisados : 3",
          "Quarteirões Concluídos Total Geral:   1      Imóveis Pesquisados:   3"},
         {"2000;2001;00012;06/03/2026;1;2", "2000;2001;00012;06/03/2026;2;1"}},
        {"not concluded per area and district", 343, all, Species::Aegypti, {}, {},
         "Relação de Quarteirões não Concluídos",
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
          "Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A"},
         {{"00013", "1", "1"}, {"00014", "2", "1"}, {"00050", "3", "1"}},
         {"Quarteirões não Concluídos na Área de Abrangência: 2     Nº de Imóveis Pesquisados: 2",
          "Quarteirões não Concluídos no Distrito Sanitário : 2     Nº de Imóveis Pesquisados: 2",
          "Quarteirões não Concluídos na Área de Abrangência: 1     Nº de Imóveis Pesquisados: 1",
          "Quarteirões não Concluídos no Distrito Sanitário : 1     Nº de Imóveis Pesquisados: 1",
          "Total Geral - Quarteirões não Concluídos: 3     Nº de Imóveis Pesquisados: 3"},
         {"2000;2001;00013;1;1", "2000;2001;00014;2;1", "3000;3001;00050;3;1"}},
        {"register blocks not surveyed, matched by area number", 344, all, Species::Aegypti, {}, {},
         "Relação de Quarteirões Não Pesquisados",
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
          "Área de Abrangência:  2002 JARDIM", "Distrito Sanitário: 3000 - D. S. LESTE",
          "Área de Abrangência:  3001 LESTE A"},
         {{"00099"}, {"00012"}},
         {"Quarteirões não Pesquisados da Área de Abrangência: 0",
          "Quarteirões não Pesquisados da Área de Abrangência: 1",
          "Quarteirões não Pesquisados do Distrito Sanitário:  1",
          "Quarteirões não Pesquisados da Área de Abrangência: 1",
          "Quarteirões não Pesquisados do Distrito Sanitário:  1", "Total Geral - Quarteirões não Pesquisados:  2"},
         {"2000;2002;00099", "3000;3001;00012"}},
        {"positive blocks, Aedes aegypti", 360, all, Species::Aegypti, {}, {},
         "Relação de Quarteirões Positivos   -   Aedes aegypti",
         {"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"},
         {{"00012"}},
         {"Nº de Quarteirões Positivos da Área de Abrangência: 1", "Nº de Quarteirões Positivos do Distrito Sanitário: 1",
          "Total de Quarteirões Positivos: 1"},
         {"2000;2001;00012"}},
        {"positive blocks, others", 360, all, Species::Others, {}, {}, "Relação de Quarteirões Positivos   -   Outros",
         {"Distrito Sanitário:3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A"},
         {{"00050"}},
         {"Nº de Quarteirões Positivos da Área de Abrangência: 1", "Nº de Quarteirões Positivos do Distrito Sanitário: 1",
          "Total de Quarteirões Positivos: 1"},
         {"3000;3001;00050"}},
        {"positive blocks of another district", 360, QStringLiteral("3000 - D. S. LESTE"), Species::Aegypti, {}, {},
         "Relação de Quarteirões Positivos   -   Aedes aegypti", {}, {}, {}, {}},
        {"positive strategic points", 365, all, Species::Aegypti, {}, {}, "Relação de Quarteirões Positivos PE",
         {"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"},
         {{"00012"}},
         {"Total de Quarteirões Positivos na Área de Abrangência - PE: 1",
          "Total de Quarteirões Positivos no Distrito Sanitário - PE:  1", "Total de Quarteirões Positivos Geral - PE:  1"},
         {"2000;2001;00012"}},
        {"a positive PC unit is no strategic point", 365, all, Species::Albopictus, {}, {},
         "Relação de Quarteirões Positivos PE",
         {"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"}, {},
         {"Total de Quarteirões Positivos na Área de Abrangência - PE: 0",
          "Total de Quarteirões Positivos no Distrito Sanitário - PE:  0", "Total de Quarteirões Positivos Geral - PE:  0"},
         {}},
        {"strategic points outside the period", 365, all, Species::Aegypti, QStringLiteral("06/03/2026"),
         QStringLiteral("31/03/2026"), "Relação de Quarteirões Positivos PE", {}, {}, {}, {}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        LarvalReportChoice choice = surveyChoice(c.number, c.district, c.species);
        // Start and end are replaced together, so the period never mixes a dialog start with a
        // survey end.
        if (!c.start.isEmpty()) {
            choice.startText = c.start;
            choice.endText = c.end;
        }
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        // An ASSERT failing inside the loop leaves the whole test body, so the cases after it are
        // not run at all.
        ASSERT_TRUE(entry && entry->build);
        // db() is shared by every case, and no case writes to it, so their order does not matter.
        const LarvalReportDocument doc = entry->build(db(), choice);
        EXPECT_EQ(doc.title, c.title);
        EXPECT_EQ(doc.rowTexts(Kind::Heading), c.headings);
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(Kind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
        // Every report in the table takes its campaign label from the same fixture survey,
        // whatever its number or species.
        EXPECT_EQ(doc.campaignLabel, QStringLiteral("LIRAa MARÇO"));
    }
}

// Adds one more concluded record of block 00012, this time in area 2002, on top of the fixture's
// record in area 2001.
TEST_P(LarvalReportBlocksTest, BlocksAreCountedOncePerAreaAndDistrict)
{
    // The same block code concluded in the next area counts again there, and in the district.
    sql(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2002, '00012')"));
    // The bulletin and property give area 2002 exactly one surveyed property. That single property
    // is the "1" expected in the second footer.
    bulletin(4, 2000, 2002, 41, QDate(2026, 3, 7), 41);
    property(4, 1, "00012", "R", "Sim");
    // The concluding row is dated 07/03/2026, inside the survey's period, so report 340 picks it
    // up.
    sql(QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                       "values (1, 3, 2000, 2002, '00012', :d)"),
        {{"d", QDate(2026, 3, 7)}});
    const LarvalReportDocument doc = blocks340(db(), surveyChoice(340, QStringLiteral("2000 - D. S. SUL")));
    // Worked numbers: area 2001 keeps 1 block and 3 properties, and area 2002 adds 1 block and 1
    // property. The district therefore shows 2 blocks and 3+1=4 properties. The same code counts
    // once per area, not once per district.
    EXPECT_EQ(doc.rowTexts(Kind::Footer),
              (QStringList{"Quarteirões Concluídos na Área de Abrangência: 1    Imóveis Pesquisados: 3",
                           "Quarteirões Concluídos na Área de Abrangência: 1    Imóveis Pesquisados: 1",
                           "Quarteirões Concluídos no Distrito Sanitário: 2    Imóveis Pesquisados : 4",
                           "Quarteirões Concluídos Total Geral:   2      Imóveis Pesquisados:   4"}));
}

TEST_P(LarvalReportBlocksTest, NothingNotConcludedMakesNoTextCopy)
{
    // These two deletes leave only block 00012, which the fixture concludes, so no block remains
    // unconcluded.
    sql(QStringLiteral("delete from zk740004 where nrideati > 1"));
    sql(QStringLiteral("delete from zk740003 where cdquactm <> '00012'"));
    const LarvalReportDocument doc = blocks343(db(), surveyChoice(343));
    // When nothing is found, no text copy is made and there are no rows. The only output is the
    // single not-found header line.
    EXPECT_FALSE(doc.textCopy);
    EXPECT_TRUE(doc.rows.isEmpty());
    EXPECT_EQ(doc.headerLines, QStringList{"***  Não Encontrado Quarteirão não Concluído"});
}

TEST_P(LarvalReportBlocksTest, StrategicPointsNameTheSpeciesInThePreviewTitle)
{
    // The spaces before the dash differ per species: three, two and one. The expected titles keep
    // them exactly.
    const QList<std::pair<Species, QString>> titles{
        {Species::Aegypti, "Relação de Quarteirões Positivos PE   -   Aedes aegypti"},
        {Species::Albopictus, "Relação de Quarteirões Positivos PE  -   Aedes albopictus"},
        {Species::Others, "Relação de Quarteirões Positivos PE -   Outros"}};
    for (const auto &[species, title] : titles) {
        const LarvalReportDocument doc = blocks365(db(), surveyChoice(365, QStringLiteral("0000 - Todos Distritos"), species));
        EXPECT_EQ(doc.previewTitle, title);
        // The preview shows the survey's own period, 01/03 to 31/03/2026, because surveyChoice()
        // sets no other.
        EXPECT_EQ(doc.periodLabel, QStringLiteral(" Período 01/03/2026 a 31/03/2026"));
    }
}

// engineName labels each instantiation, so a failure names the database engine it ran on.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalReportBlocksTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
