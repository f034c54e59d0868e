// The keying-in production: the bulletins typed per district and area with their units by type
// (395) and each typist's share and pace (397).

#include "larval/LarvalReportFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportProduction.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using Kind = LarvalReportRow::Kind;

namespace {

// Adds nothing to the base fixture: the three bulletins behind the expected figures come from it
// unchanged.
class LarvalReportProductionTest : public vetra::test::LarvalReportTest
{
};

// One case of the table test. It has no species and no headings, since only details, footers and
// text copy are compared.
struct ProductionCase
{
    const char *name;
    int number;
    QString district;
    QList<QStringList> details;
    QStringList footers;
    QStringList text;
};

TEST_P(LarvalReportProductionTest, FiguresAndTextCopies)
{
    const QString all = QStringLiteral("0000 - Todos Distritos");
    // In 397, shares are worked within a district. In 2000, CHEFE SUL typed 1 of 2 bulletins
    // (50,00 %) and 2 of 5 items (40,00 %), and MARTA typed the other bulletin and 3 of 5 items
    // (60,00 %). The pace is bulletins per typing day, 1/1 = 1,00. In 395, PEDRO's bulletin stays
    // with an empty supervisor cell, and the area total of 2000 sums the last two columns: 3 + 2 =
    // 5 and 2 + 2 = 4.
    const QList<ProductionCase> cases{
        {"bulletins typed, a missing supervisor name keeps its bulletin", 395, all,
         {{"1", "05/03/2026", "7", "MARTA", "CHEFE SUL", "41", "1", "1", "0", "1", "0", "0", "3", "2"},
          {"2", "06/03/2026", "7", "MARTA", "CHEFE SUL", "42", "1", "0", "0", "1", "0", "0", "2", "2"},
          {"3", "05/03/2026", "7", "PEDRO", "", "91", "1", "0", "0", "0", "0", "0", "1", "1"}},
         {"Total na Área de Abrangência: Nº de Boletins: 2 2 1 0 2 0 0 5 4",
          "Total no Distrito Sanitário: Nº de Boletins: 2 2 1 0 2 0 0 5 4",
          "Total na Área de Abrangência: Nº de Boletins: 1 1 0 0 0 0 0 1 1",
          "Total no Distrito Sanitário: Nº de Boletins: 1 1 0 0 0 0 0 1 1",
          "Total Geral: Nº de Boletins: 3 3 1 0 2 0 0 6 5"},
         {"3;2000;2001;1;05/03/2026;7;MARTA;CHEFE SUL;1;1;0;1;0;0;3;2",
          "3;2000;2001;2;06/03/2026;7;MARTA;CHEFE SUL;1;0;0;1;0;0;2;2", "3;3000;3001;3;05/03/2026;7;PEDRO;;1;0;0;0;0;0;1;1"}},
        {"production per typist with the grand total", 397, all,
         {{"CHEFE SUL", "42", "1", "50,00 %", "2", "40,00 %", "1", "1,00"},
          {"MARTA", "41", "1", "50,00 %", "3", "60,00 %", "1", "1,00"},
          {"PEDRO", "91", "1", "100,00 %", "1", "100,00 %", "1", "1,00"}},
         {"Total do Distrito Sanitário Qte Boletins 2 Qte Ítens 5", "Total do Distrito Sanitário Qte Boletins 1 Qte Ítens 1",
          "Total Geral: Qte Boletins 3 Qte Ítens 6"},
         {"3;2000;42;CHEFE SUL;1;2", "3;2000;41;MARTA;1;3", "3;3000;91;PEDRO;1;1"}},
        {"production of one district has no grand total", 397, QStringLiteral("3000 - D. S. LESTE"),
         {{"PEDRO", "91", "1", "100,00 %", "1", "100,00 %", "1", "1,00"}},
         {"Total do Distrito Sanitário Qte Boletins 1 Qte Ítens 1"},
         {"3;3000;91;PEDRO;1;1"}},
    };
    // Each case goes through the catalogue entry, so 395 and 397 must both be registered with a
    // builder.
    for (const ProductionCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        ASSERT_TRUE(entry && entry->build);
        const LarvalReportDocument doc = entry->build(db(), surveyChoice(c.number, c.district));
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(Kind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
    }
}

TEST_P(LarvalReportProductionTest, ATypistsShareAndPaceCountDistinctTypingDays)
{
    // Typist 41 types 9 more bulletins of district 2000 on 3 more dates: 10 of the district's 11
    // bulletins on 4 distinct dates.
    for (int b = 10; b < 19; ++b) {
        bulletin(b, 2000, 2002, 41, QDate(2026, 3, 10), 41);
        // b % 3 cycles 1, 2, 0 for b = 10, 11, 12, so the nine bulletins land on 12, 13 and 11
        // March. With the fixture's 5 March that makes 4 typing days.
        sql(QStringLiteral("update zk740002 set dtdigati = :d where nrideati = :b"),
            {{"d", QDate(2026, 3, 11 + b % 3)}, {"b", b}});
    }
    const LarvalReportDocument doc = production397(db(), surveyChoice(397, QStringLiteral("2000 - D. S. SUL")));
    const QList<QStringList> lines = doc.detailCells();
    ASSERT_EQ(lines.size(), 2);
    // 90,91 % is 10/11 rounded to two places, and 2,50 is 10 bulletins over 4 days. The item share
    // stays 3 of 5 (60,00 %), so the added bulletins bring no items.
    EXPECT_EQ(lines.at(1), (QStringList{"MARTA", "41", "10", "90,91 %", "3", "60,00 %", "4", "2,50"}));
    // CHEFE SUL's line comes first, with 1 of the district's 11 bulletins: 9,09 %.
    EXPECT_EQ(lines.at(0).value(3), QStringLiteral("9,09 %"));
    EXPECT_EQ(doc.previewTitle, QStringLiteral("Boletins Digitados por Digitador"));
}

TEST_P(LarvalReportProductionTest, ATypistWithoutAStaffRowIsListedWithoutAName)
{
    // Code 555 has no staff row. The bulletin still counts for that code, with an empty name cell
    // and the same figures PEDRO had.
    sql(QStringLiteral("update zk740002 set cddigati = 555 where nrideati = 3"));
    const LarvalReportDocument doc = production397(db(), surveyChoice(397, QStringLiteral("3000 - D. S. LESTE")));
    EXPECT_EQ(doc.detailCells(), (QList<QStringList>{{"", "555", "1", "100,00 %", "1", "100,00 %", "1", "1,00"}}));
}

// Every test runs once per engine from allEngines.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalReportProductionTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
