// The treatment block reports: blocks concluded, treated but not concluded, and register blocks
// not treated, with their totals and text copies, over treatment 5 and what stands around it (a
// survey's conclusion, a second treatment, a central-level bulletin).

#include "LarvalTreatmentReportFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportTreatmentBlocks.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using RowKind = LarvalReportRow::Kind;

namespace {

// Besides treatment 5 of the fixture:
//   bulletin 1 treats a second place in block 00012 ("PE")
//   concluded by treatment 5: 2000/2001 block 00012 on 10/04, 3000/3001 block 00050 on 11/04, and
//     the central level's 0/1 block 00001
//   concluded by the survey numbered 5 (kind 1): 2000/2001 block 00013
//   treatment 6 treats and concludes 2000/2002 block 00099
//   bulletin 4 of the central level (district 0, area 1) treats blocks 00001 and 00002
class LarvalTreatmentBlocksTest : public vetra::test::LarvalTreatmentReportTest
{
protected:
    // Treatment 5's own bulletins come from the base fixture, so everything added here is set up
    // after it and uses its bulletin and place numbers.
    void SetUp() override
    {
        // This must run first: it seeds the registers, the survey and treatment 5, whose bulletins
        // the calls below extend.
        LarvalTreatmentReportTest::SetUp();
        // This adds a fourth place to bulletin 1 in block 00012. In report 350, bulletin 1 then
        // shows 2 treated places there and bulletin 2 shows one, so area 2001 totals 3 places in a
        // single block.
        place(1, 4, "00012", "PE", nullptr, 0, 0, "", nullptr);
        concluded(2, 5, 2000, 2001, "00012", QDate(2026, 4, 10));
        concluded(2, 5, 3000, 3001, "00050", QDate(2026, 4, 11));
        // This is a conclusion at the central level (district 0). Even with every district chosen,
        // no heading for district 0 appears in the expected output.
        concluded(2, 5, 0, 1, "00001", QDate(2026, 4, 10));
        // Kind 1 is a survey's conclusion, so block 00013 stays not concluded for the treatment
        // and shows in report 353 instead of 350.
        concluded(1, 5, 2000, 2001, "00013", QDate(2026, 4, 10));
        // Treatment 6's place and its conclusion of 00099 do not count as treated by treatment 5,
        // which is why 00099 is listed under area 2002 in report 354.
        otherTreatmentPlace(2002, "00099");
        concluded(2, 6, 2000, 2002, "00099", QDate(2026, 4, 12));
        // This is bulletin 4 of district 0, area 1. Its blocks 00001 and 00002 appear in none of
        // the expected rows.
        treatmentBulletin(4, 0, 1, 41);
        place(4, 1, "00001", "R", nullptr, 0, 0, "", nullptr);
        place(4, 2, "00002", "R", nullptr, 0, 0, "", nullptr);
    }
};

// Holds one report run and its expected output, compared piece by piece so a failure points at the
// heading, detail, footer or text copy that differs.
struct BlockCase
{
    const char *name;
    int number;
    QString district;
    QString code;
    QString title;
    QStringList headings;
    QList<QStringList> details;
    // Footers in print order: each area's total, then its district's, with the grand total last.
    QStringList footers;
    // The text copy's lines as joined produces them, with fields separated by ";" and starting
    // with district and area.
    QStringList text;
};

// Each case goes through the catalogue entry for its number, so the number-to-builder mapping is
// checked along with the figures.
TEST_P(LarvalTreatmentBlocksTest, FiguresAndTextCopies)
{
    const QString all = QStringLiteral("0000 - Todos Distritos");
    const QString east = QStringLiteral("3000 - D. S. LESTE");
    // In the 353 case, block 00013 is treated in bulletins 1 and 2 and 00014 in bulletin 1, which
    // gives 2 blocks and 3 bulletins. In the 354 case, area 2001 keeps its heading with a total of
    // 0, while 00099 counts in 2002 and 00012 in 3001.
    const QList<BlockCase> cases{
        {"concluded blocks, a block treated in two bulletins counts once", 350, all, "ZK740350",
         "Relação de Quarteirões Concluídos",
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
          "Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A"},
         {{"00012", "10/04/2026", "1", "2"}, {"00012", "10/04/2026", "2", "1"}, {"00050", "11/04/2026", "3", "1"}},
         {"Total da Área de Abrangência: Quarteirões: 1 Imóveis Tratados: 3",
          "Total do Distrito Sanitário Quarteirões: 1 Imóveis Tratados: 3",
          "Total da Área de Abrangência: Quarteirões: 1 Imóveis Tratados: 1",
          "Total do Distrito Sanitário Quarteirões: 1 Imóveis Tratados: 1", "Total Geral Quarteirões: 2 Imóveis Tratados: 4"},
         {"2000;2001;00012;10/04/2026;1;2", "2000;2001;00012;10/04/2026;2;1", "3000;3001;00050;11/04/2026;3;1"}},
        {"concluded blocks of one district", 350, east, "ZK740350", "Relação de Quarteirões Concluídos",
         {"Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A"},
         {{"00050", "11/04/2026", "3", "1"}},
         {"Total da Área de Abrangência: Quarteirões: 1 Imóveis Tratados: 1",
          "Total do Distrito Sanitário Quarteirões: 1 Imóveis Tratados: 1", "Total Geral Quarteirões: 1 Imóveis Tratados: 1"},
         {"3000;3001;00050;11/04/2026;3;1"}},
        {"treated blocks not concluded, a bulletin counted per block", 353, all, "ZK740353",
         "Relação de Quarteirões não Concluídos",
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"},
         {{"00013", "1", "1"}, {"00013", "2", "1"}, {"00014", "1", "1"}},
         {"Área de Abrangência - Quarteirões não Concluídos: 2      Nº de Boletins: 3      Imóveis Tratados: 3",
          "Distrito Sanitário  - Quarteirões não Concluídos: 2      Nº de Boletins: 3      Imóveis Tratados: 3",
          "Total Geral - Quarteirões não Concluídos: 2      Nº de Boletins: 3      Imóveis Tratados: 3"},
         {"2000;2001;00013;1;1", "2000;2001;00013;2;1", "2000;2001;00014;1;1"}},
        {"a district whose treated blocks are all concluded prints nothing", 353, east, "ZK740353",
         "Relação de Quarteirões não Concluídos", {}, {}, {}, {}},
        {"register blocks not treated by this treatment", 354, all, "ZK740354", "Relação de Quarteirões Não Tratados",
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
          "Área de Abrangência:  2002 JARDIM", "Distrito Sanitário: 3000 - D. S. LESTE",
          "Área de Abrangência:  3001 LESTE A"},
         {{"00099"}, {"00012"}},
         {"Total de Quarteirões da Área de Abrangência: 0", "Total de Quarteirões da Área de Abrangência: 1",
          "Total de Quarteirões do Distrito Sanitário : 1", "Total de Quarteirões da Área de Abrangência: 1",
          "Total de Quarteirões do Distrito Sanitário : 1", "Total de Quarteirões - Geral: 2"},
         {"2000;2002;00099", "3000;3001;00012"}},
        {"register blocks not treated in one district", 354, east, "ZK740354", "Relação de Quarteirões Não Tratados",
         {"Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A"},
         {{"00012"}},
         {"Total de Quarteirões da Área de Abrangência: 1", "Total de Quarteirões do Distrito Sanitário : 1",
          "Total de Quarteirões - Geral: 1"},
         {"3000;3001;00012"}},
    };
    for (const BlockCase &c : cases) {
        // Names the case in any failure raised inside the loop.
        SCOPED_TRACE(c.name);
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        // Stops before calling build through a missing entry or an empty builder.
        ASSERT_TRUE(entry && entry->build);
        // The dialog's period misses every bulletin: these reports do not read it.
        const LarvalReportDocument doc =
            entry->build(db(), treatmentChoice(c.number, c.district, QStringLiteral("05/04/2026"), QStringLiteral("06/04/2026")));
        EXPECT_EQ(doc.code, c.code);
        EXPECT_EQ(doc.title, c.title);
        // Both labels come from treatment 5 itself (01/04 to 30/04), not from the dialog's 05/04
        // to 06/04. The period label starts with a space.
        EXPECT_EQ(doc.campaignLabel, QStringLiteral("BLOQUEIO ABRIL"));
        EXPECT_EQ(doc.periodLabel, QStringLiteral(" Período 01/04/2026 a 30/04/2026"));
        EXPECT_EQ(doc.rowTexts(RowKind::Heading), c.headings);
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(RowKind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
    }
}

// Only the first Titles row is checked, and only for district 2000 of each report.
TEST_P(LarvalTreatmentBlocksTest, TheColumnTitlesOfEachReport)
{
    const QList<std::pair<int, QString>> titles{
        {350, "Quarteirão Data Conclusão Nº do Boletim Nº de Imóveis Tratados"},
        {353, "Quarteirão Nº do Boletim Diário Nº de Imóveis Tratados"},
        {354, "Quarteirão"}};
    for (const auto &[number, expected] : titles) {
        SCOPED_TRACE(number);
        const LarvalReportDocument doc =
            larvalReportEntry(number)->build(db(), treatmentChoice(number, QStringLiteral("2000 - D. S. SUL")));
        const QStringList rows = doc.rowTexts(RowKind::Titles);
        // Guards first(), which must not be called on an empty list.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), expected);
    }
}

TEST_P(LarvalTreatmentBlocksTest, ABlockCodeCountsAgainInTheNextArea)
{
    // Block 00012 ends area 2001 and starts area 2002: each area counts it, and the district twice.
    treatmentBulletin(5, 2000, 2002, 41);
    place(5, 1, "00012", "R", nullptr, 0, 0, "", nullptr);
    // A treatment conclusion of 00012 in area 2002 makes the block concluded in both areas. Area
    // 2001 shows 1 block and 3 places, area 2002 shows 1 block and 1 place, and district 2000 adds
    // up to 2 blocks and 4 places.
    concluded(2, 5, 2000, 2002, "00012", QDate(2026, 4, 12));
    const LarvalReportDocument doc = treatmentBlocks350(db(), treatmentChoice(350, QStringLiteral("2000 - D. S. SUL")));
    EXPECT_EQ(doc.rowTexts(RowKind::Footer),
              (QStringList{"Total da Área de Abrangência: Quarteirões: 1 Imóveis Tratados: 3",
                           "Total da Área de Abrangência: Quarteirões: 1 Imóveis Tratados: 1",
                           "Total do Distrito Sanitário Quarteirões: 2 Imóveis Tratados: 4",
                           "Total Geral Quarteirões: 2 Imóveis Tratados: 4"}));
}

TEST_P(LarvalTreatmentBlocksTest, ConcludingABlockMovesItFromNotConcludedToConcluded)
{
    // A treatment conclusion of 00013 on 13/04. The survey's conclusion of the same block on 10/04
    // does not set the date shown.
    concluded(2, 5, 2000, 2001, "00013", QDate(2026, 4, 13));
    const LarvalReportChoice choice = treatmentChoice(353, QStringLiteral("2000 - D. S. SUL"));
    // Only 00014 is left treated and not concluded.
    EXPECT_EQ(treatmentBlocks353(db(), choice).detailCells(), (QList<QStringList>{{"00014", "1", "1"}}));
    // 00013 now joins the concluded rows, once per bulletin, with the treatment's conclusion date.
    EXPECT_EQ(treatmentBlocks350(db(), choice).detailCells(),
              (QList<QStringList>{{"00012", "10/04/2026", "1", "2"},
                                  {"00012", "10/04/2026", "2", "1"},
                                  {"00013", "13/04/2026", "1", "1"},
                                  {"00013", "13/04/2026", "2", "1"}}));
}

// Runs every test of the suite once per database engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalTreatmentBlocksTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
