// The rescue bulletins: the open places of one area per agent, one per line (392) or by street,
// four to a line (393); places already rescued are left out.

#include "larval/LarvalReportFixture.h"

#include "larval/records/reports/LarvalReportRescue.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using Kind = LarvalReportRow::Kind;

namespace {

class LarvalReportRescueTest : public vetra::test::LarvalReportTest
{
protected:
    void SetUp() override
    {
        // addTreatment runs after the base setup in every test, adding the treatment data the
        // rescue reports read.
        LarvalReportTest::SetUp();
        addTreatment();
    }
};

// Eleven spaces: the content of each of the last three cells of a 392 detail line, which carry no
// data.
const QString blanks(11, QLatin1Char(' '));

QString agentLabel(const QString &agent)
{
    // Pads the label to 56 characters before the agent text, matching the 392 agent heading, so
    // "41 - MARTA" starts at character 57.
    return QStringLiteral("Agente Sanitário:").leftJustified(56, QLatin1Char(' ')) + agent;
}

// area and agent go to rescueChoice, and agent -1 asks for every agent of the area, as the first
// and fourth cases show.
struct RescueCase
{
    const char *name;
    int number;
    int area;
    int agent;
    QStringList headings;
    QList<QStringList> details;
};

TEST_P(LarvalReportRescueTest, OpenPlacesPerAgent)
{
    // Expected 392 lines. The first cell restarts at 1 for each agent, so CHEFE SUL's place and
    // MARTA's first place are both 1. The address cell holds the street followed by any
    // complement, so a place without one ends in spaces.
    const QStringList chefe{"1", "00013", "AV BRASIL   ", "7", "200", "2 - 2", "TB", blanks, blanks, blanks};
    const QStringList marta1{"1", "00012", "RUA DAS FLORES   FUNDOS", "10", "100", "1 - 1", "R", blanks, blanks, blanks};
    const QStringList marta2{"2", "00013", "RUA DAS FLORES   ", "20", "100", "1 - 2", "C", blanks, blanks, blanks};
    // Agent headings come by name, CHEFE SUL (42) before MARTA (41). In 393 a line holds up to
    // four places of one street at eight cells each, with "___" in the last three. MARTA's two
    // places therefore share one 16-cell line, while CHEFE SUL's single place fills only 8. Area
    // 2002 has no open place, so no heading or line is printed.
    const QList<RescueCase> cases{
        {"every agent of the area, by name", 392, 2001, -1,
         {agentLabel("42 - CHEFE SUL"), agentLabel("41 - MARTA")}, {chefe, marta1, marta2}},
        {"one agent", 392, 2001, 41, {agentLabel("41 - MARTA")}, {marta1, marta2}},
        {"an area without open places", 392, 2002, -1, {}, {}},
        {"by street, four to a line", 393, 2001, -1,
         {"Agente sanitário: 42 - CHEFE SUL", "AV BRASIL   Cod. Log.: 200", "Agente sanitário: 41 - MARTA",
          "RUA DAS FLORES   Cod. Log.: 100"},
         {{"1", "00013", "7", "2 - 2", "TB", "___", "___", "___"},
          {"1", "00012", "10", "1 - 1", "R", "___", "___", "___", "2", "00013", "20", "1 - 2", "C", "___", "___", "___"}}},
        {"by street for one agent", 393, 2001, 42, {"Agente sanitário: 42 - CHEFE SUL", "AV BRASIL   Cod. Log.: 200"},
         {{"1", "00013", "7", "2 - 2", "TB", "___", "___", "___"}}},
    };
    for (const RescueCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The number picks rescue392 or rescue393 directly, without the catalogue.
        const LarvalReportDocument doc = c.number == 392 ? rescue392(db(), rescueChoice(c.number, c.area, c.agent))
                                                         : rescue393(db(), rescueChoice(c.number, c.area, c.agent));
        QStringList headings = doc.rowTexts(Kind::Heading);
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(doc.detailCells(), c.details);
        // No case, whatever its area or agent, produces a text copy.
        EXPECT_FALSE(doc.textCopy);
    }
}

TEST_P(LarvalReportRescueTest, TheHeaderNamesTreatmentPeriodAreaAndDistrict)
{
    const LarvalReportDocument doc = rescue392(db(), rescueChoice(392));
    EXPECT_EQ(doc.code, QStringLiteral("ZK740392"));
    EXPECT_EQ(doc.previewTitle, QStringLiteral("Boletim Diário Tratamento Antivetorial nº: ________ "));
    // Each label is padded to its own width (47, 35, 56, 54) before its value, and contains()
    // finds the lines in any order.
    EXPECT_TRUE(doc.headerLines.contains(QStringLiteral("Nº do tratamento:").leftJustified(47, QLatin1Char(' '))
                                         + QStringLiteral("5 - BLOQUEIO ABRIL")));
    EXPECT_TRUE(doc.headerLines.contains(QStringLiteral("Período do Tratamento:").leftJustified(35, QLatin1Char(' '))
                                         + QStringLiteral("01/04/2026 a 30/04/2026")));
    EXPECT_TRUE(doc.headerLines.contains(QStringLiteral("Área de Abrangência:").leftJustified(56, QLatin1Char(' '))
                                         + QStringLiteral("2001 - VILA NOVA")));
    EXPECT_TRUE(doc.headerLines.contains(QStringLiteral("Distrito Sanitário:").leftJustified(54, QLatin1Char(' '))
                                         + QStringLiteral("2000 - D. S. SUL")));
}

TEST_P(LarvalReportRescueTest, The24thPlaceOfAnAgentStartsANewPageAsNumberOne)
{
    // Agent 41 gets 25 open places in area 2002: numbering runs 1 to 23, the 24th detail line sets
    // newPage and is numbered 1 again, and the 25th is 2.
    treatmentBulletin(4, 2000, 2002, 41);
    for (int p = 1; p <= 25; ++p)
        place(4, p, "00099", "R", "Rec", 100, p, "", "R");
    const LarvalReportDocument doc = rescue392(db(), rescueChoice(392, 2002));
    QStringList numbers;
    QList<int> newPages;
    int line = 0;
    for (const LarvalReportRow &row : doc.rows) {
        // Only detail rows are counted, so headings and footers do not shift the positions
        // recorded in newPages.
        if (row.kind != Kind::Detail)
            continue;
        ++line;
        numbers << row.cells.first().text;
        if (row.newPage)
            newPages << line;
    }
    EXPECT_EQ(numbers.size(), 25);
    EXPECT_EQ(newPages, QList<int>{24});
    EXPECT_EQ(numbers.value(22), QStringLiteral("23"));
    EXPECT_EQ(numbers.value(23), QStringLiteral("1"));
    EXPECT_EQ(numbers.value(24), QStringLiteral("2"));
}

TEST_P(LarvalReportRescueTest, EachAgentOf393StartsOnANewPage)
{
    const LarvalReportDocument doc = rescue393(db(), rescueChoice(393));
    QList<bool> agentPages;
    for (const LarvalReportRow &row : doc.rows)
        if (row.kind == Kind::Heading && row.cells.first().text.startsWith(QStringLiteral("Agente")))
            agentPages << row.newPage;
    // The first agent's heading opens no page, the second starts one, and 393 prints in landscape.
    EXPECT_EQ(agentPages, (QList<bool>{false, true}));
    EXPECT_TRUE(doc.landscape);
}

// Every test runs once per engine from allEngines.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalReportRescueTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
