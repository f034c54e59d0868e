// The positive findings: addresses of the positive properties with their containers (362) and
// the positive containers per deposit and unit type (366), with totals and text copies.

#include "larval/LarvalReportFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportPositives.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using Kind = LarvalReportRow::Kind;

namespace {

// Property 2 of bulletin 1 gets its address (RUA DAS FLORES 10 "FUNDOS") and two more positive
// tubes: one in a VASO, one more in a PNEU.
class LarvalReportPositivesTest : public vetra::test::LarvalReportTest
{
protected:
    // The base fixture must run first. The street row must then exist under code 100, because
    // address() points its rows at that street code, and the printed address "RUA DAS FLORES, 10
    // -  FUNDOS" combines the street's type and name with the number and complement of the address
    // row.
    void SetUp() override
    {
        LarvalReportTest::SetUp();
        sql(QStringLiteral("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (100, 'RUA', 'DAS FLORES')"));
        address(1, 2);
        // With the fixture's own tube, property 2 then has the three lines of the first 362 case
        // (PNEU, VASO, PNEU), and area 2001's 366 counts become PNEU 2 and VASO 1.
        exam(1, 2, 2, 2, 1, 0, 0);
        exam(1, 2, 3, 1, 4, 0, 0);
    }
    // Every address it writes is street 100, number 10, complement FUNDOS. Calling it for two
    // sequences of one bulletin therefore puts two properties at one address, which
    // TwoPropertiesAtOneAddressPrintBoth relies on.
    void address(int bulletinNumber, int sequence)
    {
        sql(QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) "
                           "values (3, :b, :s, 100, 10, 'FUNDOS')"),
            {{"b", bulletinNumber}, {"s", sequence}});
    }
};

// One row of the table in FiguresAndTextCopies. The number selects the catalogue entry, and the
// district and species go into the dialog choice. The four lists hold the expected heading texts,
// detail cells, footer texts and text-copy lines joined with semicolons.
struct PositivesCase
{
    const char *name;
    int number;
    QString district;
    Species species;
    QStringList headings;
    QList<QStringList> details;
    QStringList footers;
    QStringList text;
};

TEST_P(LarvalReportPositivesTest, FiguresAndTextCopies)
{
    // With the all-districts entry, report 366 ends with a "Total Geral:" block, which the
    // one-district case lacks.
    const QString all = QStringLiteral("0000 - Todos Distritos");
    const QString where = QStringLiteral("RUA DAS FLORES, 10  -  FUNDOS");
    // These are the seven count cells of a deposit-type line in district 3000, which has no
    // positive container but still lists every type.
    const QStringList zeros{"0", "0", "0", "0", "0", "0", "0"};
    // In the first case only the first line of a property carries code, address and numbers, and
    // its other tubes leave those cells empty, so three tubes make one positive address. In the
    // 366 cases each area, district and grand block repeats one line per deposit type. District
    // 2000's PNEU 2 and VASO 1 fill the fourth count column and the last, so its area total is 0 0
    // 0 3 0 0 3. District 3000 keeps its lines, all zeros.
    const QList<PositivesCase> cases{
        {"a property with three positive tubes is one address", 362, all, Species::Aegypti,
         {"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"},
         {{"00012", where, "1", "2", "PNEU"}, {"", "", "", "", "VASO"}, {"", "", "", "", "PNEU"}},
         {"Total de Endereços Positivos da Área de Abrangência: 1", "Total de Endereços Positivos do Distrito Sanitário : 1",
          "Total de Endereços Positivos: 1"},
         {"2000;2001;1;2;00012;" + where + ";PNEU", "2000;2001;;;;;VASO", "2000;2001;;;;;PNEU"}},
        {"a positive property without an address", 362, all, Species::Albopictus,
         {"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"}, {},
         {"Total de Endereços Positivos da Área de Abrangência: 0", "Total de Endereços Positivos do Distrito Sanitário : 0",
          "Total de Endereços Positivos: 0"},
         {}},
        {"containers of every district with the grand summary", 366, all, Species::Aegypti,
         {"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA", "Total no Distrito Sanitário:",
          "Distrito Sanitário:3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A", "Total no Distrito Sanitário:",
          "Total Geral:"},
         {QStringList{"1", "PNEU", "0", "0", "0", "2", "0", "0", "2"}, QStringList{"2", "VASO", "0", "0", "0", "1", "0", "0", "1"},
          QStringList{"1", "PNEU", "0", "0", "0", "2", "0", "0", "2"}, QStringList{"2", "VASO", "0", "0", "0", "1", "0", "0", "1"},
          QStringList{"1", "PNEU"} + zeros, QStringList{"2", "VASO"} + zeros, QStringList{"1", "PNEU"} + zeros,
          QStringList{"2", "VASO"} + zeros, QStringList{"1", "PNEU", "0", "0", "0", "2", "0", "0", "2"},
          QStringList{"2", "VASO", "0", "0", "0", "1", "0", "0", "1"}},
         {"Total na Área de Abrangência: Tipo de Unidade Inspecionada 0 0 0 3 0 0 3", "Total 0 0 0 3 0 0 3",
          "Total na Área de Abrangência: Tipo de Unidade Inspecionada 0 0 0 0 0 0 0", "Total 0 0 0 0 0 0 0",
          "Total 0 0 0 3 0 0 3"},
         {"3;2000;2001;1;PNEU;0;0;0;2;0;0;2", "3;2000;2001;2;VASO;0;0;0;1;0;0;1", "3;3000;3001;1;PNEU;0;0;0;0;0;0;0",
          "3;3000;3001;2;VASO;0;0;0;0;0;0;0"}},
        {"containers of one district, no grand summary", 366, QStringLiteral("3000 - D. S. LESTE"), Species::Aegypti,
         {"Distrito Sanitário:3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A", "Total no Distrito Sanitário:"},
         {QStringList{"1", "PNEU"} + zeros, QStringList{"2", "VASO"} + zeros, QStringList{"1", "PNEU"} + zeros,
          QStringList{"2", "VASO"} + zeros},
         {"Total na Área de Abrangência: Tipo de Unidade Inspecionada 0 0 0 0 0 0 0", "Total 0 0 0 0 0 0 0"},
         {"3;3000;3001;1;PNEU;0;0;0;0;0;0;0", "3;3000;3001;2;VASO;0;0;0;0;0;0;0"}},
    };
    // SCOPED_TRACE tags each failure with the case name. ASSERT_TRUE ends the test before a
    // missing entry or an empty build function would be called.
    for (const PositivesCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        ASSERT_TRUE(entry && entry->build);
        // Building through the catalogue entry, not positives362 or positives366 directly, also
        // checks that both numbers are registered with a builder.
        const LarvalReportDocument doc = entry->build(db(), surveyChoice(c.number, c.district, c.species));
        EXPECT_EQ(doc.rowTexts(Kind::Heading), c.headings);
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(Kind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
    }
}

TEST_P(LarvalReportPositivesTest, TwoPropertiesAtOneAddressPrintBoth)
{
    // Property 1 gets one positive tube and the same street address as property 2.
    exam(1, 1, 1, 1, 2, 0, 0);
    address(1, 1);
    const LarvalReportDocument doc = positives362(db(), surveyChoice(362));
    const QList<QStringList> lines = doc.detailCells();
    // The four lines are property 1's single tube, then property 2's three tubes. Only the first
    // four cells (code, address and the two numbers) are compared.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0).mid(0, 4), (QStringList{"00012", "RUA DAS FLORES, 10  -  FUNDOS", "1", "1"}));
    EXPECT_EQ(lines.at(1).mid(0, 4), (QStringList{"00012", "RUA DAS FLORES, 10  -  FUNDOS", "1", "2"}));
    // The total is 2 although street and number match, so the count goes by property, not by
    // printed address.
    EXPECT_EQ(doc.rowTexts(Kind::Footer).last(), QStringLiteral("Total de Endereços Positivos: 2"));
    EXPECT_EQ(doc.title, QStringLiteral("Relação de Endereço dos Imóveis Positivos   -   Aedes aegypti"));
}

TEST_P(LarvalReportPositivesTest, UnitTypesSharingAFirstLetterAddUpInTheirCell)
{
    // This adds one PNEU to the same cell of district 2000's PNEU line, raising the fourth count
    // column and the line total from the table test's 2 to 3.
    exam(2, 2, 2, 1, 5, 0, 0); // the "PC" unit of bulletin 2, in a PNEU
    const LarvalReportDocument doc = positives366(db(), surveyChoice(366, QStringLiteral("2000 - D. S. SUL")));
    EXPECT_EQ(doc.detailCells().first(), (QStringList{"1", "PNEU", "0", "0", "0", "3", "0", "0", "3"}));
}

TEST_P(LarvalReportPositivesTest, EveryDepositTypeHasItsLineHoweverManyThereAre)
{
    // Deposit types 3 to 35 join the fixture's PNEU (1) and VASO (2). District 3000's text copy
    // must therefore hold 35 lines, one per type although none has a positive container, and the
    // last line carries TIPO 35 in its fifth field.
    for (int d = 3; d <= 35; ++d)
        sql(QStringLiteral("insert into zk740020 (nridedep, dsidedep) values (:c, :n)"),
            {{"c", d}, {"n", QStringLiteral("TIPO %1").arg(d)}});
    const LarvalReportDocument doc = positives366(db(), surveyChoice(366, QStringLiteral("3000 - D. S. LESTE")));
    EXPECT_EQ(doc.text.size(), 35);
    EXPECT_EQ(doc.text.last().value(4), QStringLiteral("TIPO 35"));
}

// Every test runs once per engine from allEngines, with each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalReportPositivesTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
