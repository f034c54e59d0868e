// The keying-in production of treatment bulletins over the dialog's period: each typist's share
// and pace per district (367), and the bulletins typed per district and area with their places by
// unit type, pendencies and loads (396).

#include "LarvalTreatmentReportFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportTreatmentProduction.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using RowKind = LarvalReportRow::Kind;

namespace {

// Besides treatment 5 of the fixture (bulletins 1 and 2 of district 2000 typed on 03/04, bulletin
// 3 of district 3000 on 04/04, all worked on 02/04; loads 1 of larvicide on every place):
//   bulletin 4 (2000/2001, agent and typist 41, typed 03/04): places "PE" (loads 2,5 and 3),
//     "Out" and "." without loads
//   bulletin 5 (2000/2001, agent and typist 41, typed 05/04): no place
//   bulletin 7 (2000/2001, agent and typist 77 without a staff row, typed 04/04): no place
//   outside the report: bulletin 6 worked on 20/04 (after the period), bulletin 8 of the central
//   level, and treatment 6's bulletin
class LarvalTreatmentProductionTest : public vetra::test::LarvalTreatmentReportTest
{
protected:
    // Adds bulletins around treatment 5 so that report 367 has three typists in district 2000, and
    // report 396 shows bulletins with and without places and loads.
    void SetUp() override
    {
        LarvalTreatmentReportTest::SetUp();
        treatmentBulletin(4, 2000, 2001, 41);
        place(4, 1, "00012", "PE", nullptr, 0, 0, "", nullptr);
        place(4, 2, "00012", "Out", nullptr, 0, 0, "", nullptr);
        place(4, 3, "00013", ".", nullptr, 0, 0, "", nullptr);
        // Place 1 of bulletin 4 gets 2,5 of larvicide and 3 of adulticide, which report 396 prints
        // as "2,50" and "3".
        sql(QStringLiteral("update zk740012 set qtlarloc = :l, qtaduloc = :a where nridetra = 5 and nrideatt = 4 and nrideloc = 1"),
            {{"l", 2.5}, {"a", 3.0}});
        // The other two places of bulletin 4 get no larvicide, so bulletin 4 adds only 2,5 to
        // district 2000's larvicide total. That total is 3 from bulletin 1, 2 from bulletin 2 and
        // 2,5 here, making 7,50.
        sql(QStringLiteral("update zk740012 set qtlarloc = 0 where nridetra = 5 and nrideatt = 4 and nrideloc > 1"));
        treatmentBulletin(5, 2000, 2001, 41);
        // Typist 77 has no staff row. Report 367 lists that typist with an empty name, first among
        // district 2000's typists, and report 396 leaves the agent name empty.
        treatmentBulletin(7, 2000, 2001, 77);
        // Bulletin 6 is given the work date 20/04 below, after firstHalf's end, so it only counts
        // when the whole month is chosen.
        treatmentBulletin(6, 2000, 2001, 41);
        place(6, 1, "00012", "R", nullptr, 0, 0, "", nullptr);
        sql(QStringLiteral("update zk740011 set dtreaatt = :d where nridetra = 5 and nrideatt = 6"), {{"d", QDate(2026, 4, 20)}});
        // A central-level bulletin (district 0, area 1) with one place; it appears in no expected
        // row or total.
        treatmentBulletin(8, 0, 1, 41);
        place(8, 1, "00001", "R", nullptr, 0, 0, "", nullptr);
        // Treatment 6's bulletin, typed by 41, stays out of treatment 5's production.
        otherTreatmentPlace(2001, "00012");
        // Sets the typing date of each bulletin. Typist 41 has bulletins 1, 4 and 5 in the first
        // half, typed on 2 distinct days (03/04 and 05/04), so 3 bulletins over 2 days gives a
        // pace of 1,50.
        for (const auto &[bulletin, day] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 3},
                                            std::pair{5, 5}, std::pair{6, 3}, std::pair{7, 4}, std::pair{8, 3}})
            sql(QStringLiteral("update zk740011 set dtdigatt = :d where nridetra = 5 and nrideatt = :b"),
                {{"d", QDate(2026, 4, day)}, {"b", bulletin}});
    }

    // A dialog period from 01/04 to 15/04 within treatment 5's April, which leaves bulletin 6
    // (worked on 20/04) out.
    static LarvalReportChoice firstHalf(int number, const QString &district = QStringLiteral("0000 - Todos Distritos"))
    {
        return treatmentChoice(number, district, QStringLiteral("01/04/2026"), QStringLiteral("15/04/2026"));
    }
};

// Holds one report run and its expected headings, detail cells, footers and text copy lines.
struct ProductionCase
{
    const char *name;
    int number;
    QString district;
    QStringList headings;
    QList<QStringList> details;
    QStringList footers;
    QStringList text;
};

// In 367 the shares are taken within the district. Typist 41 has 3 of district 2000's 5 bulletins
// (60,00 %) and 6 of its 8 places (75,00 %); the 8 places are 3 from bulletin 1, 2 from bulletin 2
// and 3 from bulletin 4.
TEST_P(LarvalTreatmentProductionTest, FiguresAndTextCopies)
{
    const QString all = QStringLiteral("0000 - Todos Distritos");
    const QString east = QStringLiteral("3000 - D. S. LESTE");
    // The column heading of report 396, printed after each area's heading.
    const QString units = QStringLiteral("Tipo de Unidade Inspecionada Pendências Consumo");
    // In 396, bulletins 5 and 7 have no places and print blank loads rather than 0. The grand
    // total's larvicide of 8,50 is district 2000's 7,50 plus 1 from bulletin 3.
    const QList<ProductionCase> cases{
        {"production per typist, a typist without a staff row first", 367, all,
         {"Distrito Sanitário: 2000 - D. S. SUL", "Distrito Sanitário: 3000 - D. S. LESTE"},
         {{"77", "", "1", "20,00 %", "0", "0,00 %", "1", "1,00"},
          {"42", "CHEFE SUL", "1", "20,00 %", "2", "25,00 %", "1", "1,00"},
          {"41", "MARTA", "3", "60,00 %", "6", "75,00 %", "2", "1,50"},
          {"91", "PEDRO", "1", "100,00 %", "1", "100,00 %", "1", "1,00"}},
         {"Total do Distrito Sanitário Qte Boletins 5 Qte Ítens 8", "Total do Distrito Sanitário Qte Boletins 1 Qte Ítens 1",
          "Total Geral: Qte Boletins 6 Qte Ítens 9"},
         {"5;2000;77;;1;0", "5;2000;42;CHEFE SUL;1;2", "5;2000;41;MARTA;3;6", "5;3000;91;PEDRO;1;1"}},
        {"production of one district has no grand total", 367, east, {"Distrito Sanitário: 3000 - D. S. LESTE"},
         {{"91", "PEDRO", "1", "100,00 %", "1", "100,00 %", "1", "1,00"}},
         {"Total do Distrito Sanitário Qte Boletins 1 Qte Ítens 1"},
         {"5;3000;91;PEDRO;1;1"}},
        {"bulletins typed with their places, pendencies and loads", 396, all,
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA", units,
          "Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A", units},
         {{"1", "02/04/2026", "1", "MARTA", "CHEFE SUL", "41", "2", "1", "0", "0", "0", "0", "3", "1", "1", "3", "0"},
          {"2", "02/04/2026", "1", "CHEFE SUL", "CHEFE SUL", "42", "1", "0", "1", "0", "0", "0", "2", "2", "0", "2", "0"},
          {"4", "02/04/2026", "1", "MARTA", "CHEFE SUL", "41", "0", "0", "0", "1", "1", "1", "3", "0", "0", "2,50", "3"},
          {"5", "02/04/2026", "1", "MARTA", "CHEFE SUL", "41", "0", "0", "0", "0", "0", "0", "0", "0", "0", "", ""},
          {"7", "02/04/2026", "1", "", "CHEFE SUL", "77", "0", "0", "0", "0", "0", "0", "0", "0", "0", "", ""},
          {"3", "02/04/2026", "1", "PEDRO", "", "91", "1", "0", "0", "0", "0", "0", "1", "1", "0", "1", "0"}},
         {"Total na Área de Abrangência: Nº de Boletins: 5 3 1 1 1 1 1 8 3 1 7,50 3",
          "Total no Distrito Sanitário: Nº de Boletins: 5 3 1 1 1 1 1 8 3 1 7,50 3",
          "Total na Área de Abrangência: Nº de Boletins: 1 1 0 0 0 0 0 1 1 0 1 0",
          "Total no Distrito Sanitário: Nº de Boletins: 1 1 0 0 0 0 0 1 1 0 1 0",
          "Total Geral: Nº de Boletins: 6 4 1 1 1 1 1 9 4 1 8,50 3"},
         {"5;2000;2001;1;02/04/2026;1;MARTA;CHEFE SUL;2;1;0;0;0;0;3;1;1;3;0",
          "5;2000;2001;2;02/04/2026;1;CHEFE SUL;CHEFE SUL;1;0;1;0;0;0;2;2;0;2;0",
          "5;2000;2001;4;02/04/2026;1;MARTA;CHEFE SUL;0;0;0;1;1;1;3;0;0;2,50;3",
          "5;2000;2001;5;02/04/2026;1;MARTA;CHEFE SUL;0;0;0;0;0;0;0;0;0;;",
          "5;2000;2001;7;02/04/2026;1;;CHEFE SUL;0;0;0;0;0;0;0;0;0;;",
          "5;3000;3001;3;02/04/2026;1;PEDRO;;1;0;0;0;0;0;1;1;0;1;0"}},
        {"bulletins typed in one district", 396, east,
         {"Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A", units},
         {{"3", "02/04/2026", "1", "PEDRO", "", "91", "1", "0", "0", "0", "0", "0", "1", "1", "0", "1", "0"}},
         {"Total na Área de Abrangência: Nº de Boletins: 1 1 0 0 0 0 0 1 1 0 1 0",
          "Total no Distrito Sanitário: Nº de Boletins: 1 1 0 0 0 0 0 1 1 0 1 0",
          "Total Geral: Nº de Boletins: 1 1 0 0 0 0 0 1 1 0 1 0"},
         {"5;3000;3001;3;02/04/2026;1;PEDRO;;1;0;0;0;0;0;1;1;0;1;0"}},
    };
    for (const ProductionCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        ASSERT_TRUE(entry && entry->build);
        // Every case uses the first half of April with its own district entry.
        const LarvalReportDocument doc = entry->build(db(), firstHalf(c.number, c.district));
        EXPECT_EQ(doc.rowTexts(RowKind::Heading), c.headings);
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(RowKind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
        EXPECT_EQ(doc.campaignLabel, QStringLiteral("BLOQUEIO ABRIL"));
    }
}

TEST_P(LarvalTreatmentProductionTest, HeadersNameTheirPeriods)
{
    // 367 names the dialog's period; 396 the treatment's own, though its rows follow the dialog's.
    const LarvalReportDocument production = treatmentProduction367(db(), firstHalf(367));
    EXPECT_EQ(production.code, QStringLiteral("ZK740367"));
    EXPECT_EQ(production.title, QStringLiteral("Produção por Distrito Sanitário / Digitador"));
    // The preview window's title differs from the printed title.
    EXPECT_EQ(production.previewTitle, QStringLiteral("Boletins Digitados por Digitador"));
    EXPECT_EQ(production.periodLabel, QStringLiteral("Período Selecionado: 01/04/2026 a 15/04/2026"));
    EXPECT_EQ(production.rowTexts(RowKind::Titles).value(0),
              QStringLiteral("Código Nome do Digitador Qte Boletins Qte Ítens Dias Média Bol./Dia"));

    const LarvalReportDocument typed = treatmentProduction396(db(), firstHalf(396));
    EXPECT_EQ(typed.code, QStringLiteral("ZK740396"));
    EXPECT_EQ(typed.title, QStringLiteral("Boletins Digitados  por Distrito Sanitário"));
    // This is the treatment's own period, with a leading space, even though firstHalf chose 01/04
    // to 15/04.
    EXPECT_EQ(typed.periodLabel, QStringLiteral(" Período 01/04/2026 a 30/04/2026"));
    EXPECT_EQ(typed.rowTexts(RowKind::Titles).value(0),
              QStringLiteral("Boletim Data Turma Ag. Sanitário Supervisor Digitador R C TB PE Out Sub Total Rec Fech "
                             "Larvicida Adulticida"));
}

TEST_P(LarvalTreatmentProductionTest, TheWholeTreatmentTakesTheLateBulletin)
{
    // Over all of April bulletin 6 (worked on 20/04, typed on 03/04) joins typist 41's figures.
    const LarvalReportDocument doc = treatmentProduction367(db(), treatmentChoice(367, QStringLiteral("2000 - D. S. SUL")));
    // Bulletin 6 was typed on 03/04, a day 41 already had. That gives 4 bulletins of 6 (66,67 %)
    // and 7 places of 9 (77,78 %), still over 2 days, so the pace is 2,00.
    EXPECT_EQ(doc.detailCells().value(2), (QStringList{"41", "MARTA", "4", "66,67 %", "7", "77,78 %", "2", "2,00"}));
    EXPECT_EQ(doc.rowTexts(RowKind::Footer), QStringList{"Total do Distrito Sanitário Qte Boletins 6 Qte Ítens 9"});
    const LarvalReportDocument typed = treatmentProduction396(db(), treatmentChoice(396, QStringLiteral("2000 - D. S. SUL")));
    // These are bulletins 1, 2, 4, 5, 6 and 7 of district 2000.
    EXPECT_EQ(typed.detailCells().size(), 6);
    // Compared with the first half's footer, bulletin 6's one "R" place with a load of 1 raises
    // the bulletins to 6, the places to 9 and the larvicide to 8,50.
    EXPECT_EQ(typed.rowTexts(RowKind::Footer).value(0),
              QStringLiteral("Total na Área de Abrangência: Nº de Boletins: 6 4 1 1 1 1 1 9 3 1 8,50 3"));
}

TEST_P(LarvalTreatmentProductionTest, ATypistWithoutTypingDatesHasNoPace)
{
    // Bulletin 3 is typist 91's only bulletin in district 3000, so that typist is left with no
    // typing date at all.
    sql(QStringLiteral("update zk740011 set dtdigatt = null where nridetra = 5 and nrideatt = 3"));
    const LarvalReportDocument doc = treatmentProduction367(db(), firstHalf(367, QStringLiteral("3000 - D. S. LESTE")));
    // The bulletin still counts, but with 0 days the pace is shown as "-" instead of being divided
    // by zero.
    EXPECT_EQ(doc.detailCells(), (QList<QStringList>{{"91", "PEDRO", "1", "100,00 %", "1", "100,00 %", "0", "-"}}));
}

// Uses the same engine parameterisation as the other report suites.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalTreatmentProductionTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
