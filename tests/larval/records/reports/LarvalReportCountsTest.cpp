// The survey's property counts and indices within the dialog's period: per agent (341),
// surveyed / positive with the building indices (361, 3612), per unit type (363) and the
// quantities of properties, samples, tubes and larvae (364).

#include "larval/LarvalReportFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportCounts.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using Kind = LarvalReportRow::Kind;

namespace {

// Same shape as the block fixture: everything comes from the base class, run once per engine.
class LarvalReportCountsTest : public vetra::test::LarvalReportTest
{
};

// Unlike the block cases there is no end field. Only the start can move, and the end stays at the
// survey's 31/03/2026.
struct CountCase
{
    const char *name;
    int number;
    QString district;
    Species species;
    QString start;
    QString title;
    QList<QStringList> details;
    QStringList footers;
    QStringList text;
};

// Builds through the catalogue, then also checks that the period label joins the chosen start with
// the survey's end.
TEST_P(LarvalReportCountsTest, FiguresAndTextCopies)
{
    const QString all = QStringLiteral("0000 - Todos Distritos");
    // Worked numbers for 341: one agent has 5 properties in 2 days, giving 2,50, and the other has
    // 1 in 1, giving 1,00. The grand total's 1,75 is (2,50+1,00)/2, the mean of the agents'
    // yields, not 6/3. For 361, 1 positive of 5 gives 20,00, and over the district total 1 of 6
    // gives 16,67.
    const QList<CountCase> cases{
        {"properties per agent with days and yield", 341, all, Species::Aegypti, {},
         "Imóveis Pesquisados por Agente Sanitário",
         {{"41", "MARTA", "5", "2", "2,50", "1"}, {"91", "PEDRO", "1", "1", "1,00", "0"}},
         {"Total da Área de Abrang.: 1 5 2 2,50 1", "Total do Distrito Sanitário: 1 5 2 2,50 1",
          "Total da Área de Abrang.: 1 1 1 1,00 0", "Total do Distrito Sanitário: 1 1 1 1,00 0",
          "Total Geral Nº de Agentes Imóveis Dias Trabalhados Rend. Homem/Dia  PE (Qte)", "2 6 3 1,75 1"},
         {"2000;2001;41;MARTA;2;5;1;2,50", "3000;3001;91;PEDRO;1;1;0;1,00"}},
        {"one agent on bulletins of one date", 341, all, Species::Aegypti, QStringLiteral("06/03/2026"),
         "Imóveis Pesquisados por Agente Sanitário",
         {{"41", "MARTA", "2", "1", "2,00", "0"}},
         {"Total da Área de Abrang.: 1 2 1 2,00 0", "Total do Distrito Sanitário: 1 2 1 2,00 0",
          "Total Geral Nº de Agentes Imóveis Dias Trabalhados Rend. Homem/Dia  PE (Qte)", "1 2 1 2,00 0"},
         {"2000;2001;41;MARTA;1;2;0;2,00"}},
        {"surveyed and positive, Aedes aegypti", 361, all, Species::Aegypti, {},
         "Total de Imóveis Pesquisados / Positivos   -   Aedes aegypti",
         {{"2001 - VILA NOVA", "5", "1", "1", "1", "20,00", "0,00", "100,00"},
          {"3001 - LESTE A", "1", "0", "0", "0", "0,00", "0,00", "0,00"}},
         {"Total do Distrito Sanitário: 5 1 1 1 20,00 0,00 100,00", "Total do Distrito Sanitário: 1 0 0 0 0,00 0,00 0",
          "Total Geral 6 1 1 1 16,67 0,00 100,00"},
         {"2000;2001;5;1;1;1;20,00;0,00;100,00", "3000;3001;1;0;0;0;0,00;0,00;0,00"}},
        {"surveyed and positive, Aedes albopictus", 361, QStringLiteral("2000 - D. S. SUL"), Species::Albopictus, {},
         "Total de Imóveis Pesquisados / Positivos   -   Aedes albopictus",
         {{"2001 - VILA NOVA", "5", "1", "1", "0", "20,00", "25,00", "0,00"}},
         {"Total do Distrito Sanitário: 5 1 1 0 20,00 25,00 0,00", "Total Geral 5 1 1 0 20,00 25,00 0,00"},
         {"2000;2001;5;1;1;0;20,00;25,00;0,00"}},
        {"consolidated per district, whatever the dialog's district", 3612, QStringLiteral("2000 - D. S. SUL"),
         Species::Aegypti, {}, "Total de Imóveis Pesquisados / Positivos   -   Aedes aegypti",
         {{"D. S. SUL", "5", "1", "1", "1", "20,00", "0,00", "100,00"}, {"D. S. LESTE", "1", "0", "0", "0", "0,00", "0,00", "0,00"}},
         {"Total Geral 6 1 1 1 16,67 0,00 100,00"},
         {}},
        {"properties per unit type, PC in the PE cell", 363, all, Species::Aegypti, {},
         "Relação de Imóveis Pesquisados por Tipo de Unidade",
         {{"2001 - VILA NOVA", "2", "1", "0", "2", "0", "0", "3", "5"}, {"3001 - LESTE A", "1", "0", "0", "0", "0", "0", "1", "1"}},
         {"Total do Distrito Sanitário: 2 1 0 2 0 0 3 5", "Total do Distrito Sanitário: 1 0 0 0 0 0 1 1",
          "Total Geral 3 1 0 2 0 0 4 6"},
         {"2000;2001;2;1;0;2;0;0", "3000;3001;1;0;0;0;0;0"}},
        {"properties, samples, tubes and larvae", 364, all, Species::Aegypti, {},
         "Quantidade de Imóveis/Amostras/Tubitos/Larvas",
         {{"2001 - VILA NOVA", "5", "4", "2", "1", "3", "2", "0"}, {"3001 - LESTE A", "1", "1", "1", "0", "0", "0", "1"}},
         {"Total do Distrito Sanitário: 5 4 2 1 3 2 0", "Total do Distrito Sanitário: 1 1 1 0 0 0 1",
          "Total Geral: 6 5 3 1 3 2 1"},
         {"2000;2001;VILA NOVA;5;4;2;1;3;2;0", "3000;3001;LESTE A;1;1;1;0;0;0;1"}},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        LarvalReportChoice choice = surveyChoice(c.number, c.district, c.species);
        // Moving the start to 06/03/2026 drops the earlier bulletins. Agent 41 is left with 2
        // properties in 1 day, as the second case expects.
        if (!c.start.isEmpty())
            choice.startText = c.start;
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        ASSERT_TRUE(entry && entry->build);
        const LarvalReportDocument doc = entry->build(db(), choice);
        EXPECT_EQ(doc.title, c.title);
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(Kind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
        // Holds on every case, so the end of the period is never altered here.
        EXPECT_EQ(doc.periodLabel, QStringLiteral(" Período ") + choice.startText + QStringLiteral(" a 31/03/2026"));
    }
}

TEST_P(LarvalReportCountsTest, AnAreaWithoutExamsPrintsZeroTubesAndLarvae)
{
    // A fresh bulletin in area 2002 with one TB property that is not positive ("Não"). It is the
    // only survey data that area has.
    bulletin(4, 2000, 2002, 41, QDate(2026, 3, 9), 41);
    property(4, 1, "00099", "TB", "Não");
    const LarvalReportDocument doc = counts364(db(), surveyChoice(364, QStringLiteral("2000 - D. S. SUL")));
    // Area 2002 counts its 1 property and prints zero for every later cell, rather than leaving
    // the area out.
    EXPECT_EQ(doc.detailCells(), (QList<QStringList>{{"2001 - VILA NOVA", "5", "4", "2", "1", "3", "2", "0"},
                                                     {"2002 - JARDIM", "1", "0", "0", "0", "0", "0", "0"}}));
    const LarvalReportDocument types = counts363(db(), surveyChoice(363, QStringLiteral("2000 - D. S. SUL")));
    // In the unit-type report the same property lands in the TB cell, the third figure after the
    // area, and in both totals.
    EXPECT_EQ(types.detailCells().value(1), (QStringList{"2002 - JARDIM", "0", "0", "1", "0", "0", "0", "1", "1"}));
}

TEST_P(LarvalReportCountsTest, AnAgentWhoWorkedInTwoAreasCountsInBoth)
{
    // Agent 41 now also works in area 2002 on another date, with one positive R property.
    bulletin(4, 2000, 2002, 41, QDate(2026, 3, 9), 41);
    property(4, 1, "00099", "R", "Sim");
    const LarvalReportDocument doc = counts341(db(), surveyChoice(341, QStringLiteral("2000 - D. S. SUL")));
    // Footer 2 is the district total. The agent counts once per area, giving 2 agents, with 5+1=6
    // properties, 2+1=3 days and the mean of the yields 2,50 and 1,00, which is 1,75.
    EXPECT_EQ(doc.rowTexts(Kind::Footer).value(2), QStringLiteral("Total do Distrito Sanitário: 2 6 3 1,75 1"));
}

TEST_P(LarvalReportCountsTest, AnUnknownTypeCountsOnlyInTheTotals)
{
    // Adds a property of type "X", which unitColumn places in no column.
    bulletin(4, 3000, 3001, 91, QDate(2026, 3, 9), 91);
    property(4, 1, "00050", "X", "Sim");
    const LarvalReportDocument doc = counts363(db(), surveyChoice(363, QStringLiteral("3000 - D. S. LESTE")));
    // The X unit raises only the last two cells, from 1 to 2. The six type cells are unchanged.
    EXPECT_EQ(doc.detailCells(), (QList<QStringList>{{"3001 - LESTE A", "1", "0", "0", "0", "0", "0", "2", "2"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LarvalReportCountsTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
