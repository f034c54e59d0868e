// The treated properties of the treatment within the dialog's period: per agent with days worked
// and daily yield (351), per unit type for each area (373) and for each district (3732).

#include "larval/LarvalReportFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportTreated.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vetra::larval;
using RowKind = LarvalReportRow::Kind;

namespace {

using Places = QList<std::pair<const char *, const char *>>; // unit type and pendency (nullptr: none)

// Treatment 5 of April 2026 ("+" a treated place, "-" refused or closed):
//   1: 2000/2001 MARTA 01/04  +R +R +C -PE(Rec) +PE
//   2: 2000/2001 MARTA 02/04  +TB +Out -R(Rec) +PC
//   3: 2000/2001 MARTA 02/04  +.           (a second bulletin on the same day)
//   4: 2000/2001 CHEFE SUL 03/04  +R -PE(Fec) -PE(Rec)
//   5: 2000/2002 MARTA 04/04  +R +R +R
//   6: 2000/2002 MARTA 20/04  +R
//   7: 3000/3001 PEDRO 05/04  +X           (a type of no column)
//   8: 3000/3001 PEDRO 06/04  -R(Rec)      (a day worked without a treated place)
//   9: 0/1 MARTA 05/04  +R                 (outside the health districts)
//  10: 2000/2001 MARTA 10/05  +R           (after the period)
// Treatment 6, bulletin 1: 2000/2001 MARTA 01/04  +R +R
class LarvalTreatedReportsTest : public vetra::test::LarvalReportTest
{
protected:
    void SetUp() override
    {
        LarvalReportTest::SetUp();
        // The bulletins of the table above are written in order, and the place list of each call
        // becomes that bulletin's sequence.
        treated(5, 1, 2000, 2001, 41, QDate(2026, 4, 1), {{"R", nullptr}, {"R", nullptr}, {"C", nullptr}, {"PE", "Rec"}, {"PE", nullptr}});
        treated(5, 2, 2000, 2001, 41, QDate(2026, 4, 2), {{"TB", nullptr}, {"Out", nullptr}, {"R", "Rec"}, {"PC", nullptr}});
        treated(5, 3, 2000, 2001, 41, QDate(2026, 4, 2), {{".", nullptr}});
        treated(5, 4, 2000, 2001, 42, QDate(2026, 4, 3), {{"R", nullptr}, {"PE", "Fec"}, {"PE", "Rec"}});
        treated(5, 5, 2000, 2002, 41, QDate(2026, 4, 4), {{"R", nullptr}, {"R", nullptr}, {"R", nullptr}});
        treated(5, 6, 2000, 2002, 41, QDate(2026, 4, 20), {{"R", nullptr}});
        treated(5, 7, 3000, 3001, 91, QDate(2026, 4, 5), {{"X", nullptr}});
        treated(5, 8, 3000, 3001, 91, QDate(2026, 4, 6), {{"R", "Rec"}});
        treated(5, 9, 0, 1, 41, QDate(2026, 4, 5), {{"R", nullptr}});
        treated(5, 10, 2000, 2001, 41, QDate(2026, 5, 10), {{"R", nullptr}});
        treated(6, 1, 2000, 2001, 41, QDate(2026, 4, 1), {{"R", nullptr}, {"R", nullptr}});
    }

    void treated(int treatment, int number, int district, int area, int agent, const QDate &day, const Places &places)
    {
        // Each bulletin is written with fixed type 'PF', shift 1, nridesep 14 and supervisor 42,
        // and with the agent also as typist. Each place gets qtlarloc 1, qtaduloc 0 and cdquactm
        // '00012'.
        sql(QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, "
                           "nridesep, cdsupatt, dtreaatt, cddigatt) values (:r, :n, :d, 'PF', :a, :g, 1, 14, 42, :t, :g)"),
            {{"r", treatment}, {"n", number}, {"d", district}, {"a", area}, {"g", agent}, {"t", day}});
        // Sequences start at 1 per bulletin because of the pre-increment in the binding.
        int sequence = 0;
        // A nullptr pendency is bound as an empty QVariant, so the column is SQL NULL for a
        // treated place, while "Rec" and "Fec" give the refused and closed ones.
        for (const auto &[type, pendency] : places)
            sql(QStringLiteral("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc, "
                               "cdpenloc) values (:r, :b, :s, '00012', :t, 1, 0, :p)"),
                {{"r", treatment}, {"b", number}, {"s", ++sequence}, {"t", QString::fromLatin1(type)},
                 {"p", pendency ? QVariant(QString::fromLatin1(pendency)) : QVariant()}});
    }

    static LarvalReportChoice treatmentChoice(int number, const QString &districtEntry = QStringLiteral("0000 - Todos Distritos"),
                                              const QString &start = QStringLiteral("01/04/2026"),
                                              const QString &end = QStringLiteral("30/04/2026"), int campaign = 5)
    {
        // The treatment name and its own period stay those of treatment 5 whatever campaign is
        // passed. Only the district and the dialog's start and end vary, so the campaign label is
        // "BLOQUEIO ABRIL" for treatment 6 too.
        return choiceOf(number, campaign, QStringLiteral("BLOQUEIO ABRIL"), QStringLiteral("01/04/2026"),
                        QStringLiteral("30/04/2026"), districtEntry, start, end);
    }
};

// Each case carries its whole choice, so periodLabel can be checked against the choice's own start
// and end text.
struct TreatedCase
{
    const char *name;
    int number;
    LarvalReportChoice choice;
    QStringList headings;
    QList<QStringList> details;
    QStringList footers;
    QStringList text;
};

const QString all = QStringLiteral("0000 - Todos Distritos");
using vetra::test::larval_districts::leste;
using vetra::test::larval_districts::sul;
// These footer texts recur: 351 prints the agent-count label as its own footer before "Total
// Geral", and 373 prints the unit titles between "Total Geral" and its totals line.
const QString agentCount = QStringLiteral("Nº de Agentes Sanitários");
const QString unitTitles = QStringLiteral("Tipo de Unidade Inspecionada:  Res. Com. TB PE Out. Sub. Total");

TEST_P(LarvalTreatedReportsTest, FiguresAndTextCopies)
{
    using T = LarvalTreatedReportsTest;
    // headings2000 + headings3000 is what 351 prints for the whole period. Within 02/04 to 04/04
    // district 3000 has no bulletin and drops out.
    const QStringList headings2000{"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
                                   "Área de Abrangência:  2002 JARDIM"};
    const QStringList headings3000{"Distrito Sanitário: 3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A"};
    // For 351 over the full period, MARTA in 2001 worked 01/04 and 02/04, 2 days over 3 bulletins.
    // She treated 4 + 3 + 1 = 8 places, and both PE places count although one was refused, giving
    // a yield of 8/2 = 4,00. PEDRO's refused-only bulletin still adds a day: 1 place over 2 days
    // gives 0,50. Totals average the printed yields: (4,00 + 1,00)/2 = 2,50, (4 + 1 + 2)/3 = 2,33,
    // and the grand total (4 + 1 + 2 + 0,5)/4 = 1,88. Bulletins 9 and 10 drop out by district and
    // by date.
    const QList<TreatedCase> cases{
        {"per agent: days from the bulletins, PE whatever the pendency, yields averaged as printed", 351,
         T::treatmentChoice(351), headings2000 + headings3000,
         {{"41", "MARTA", "2", "8", "2", "4,00"},
          {"42", "CHEFE SUL", "1", "1", "2", "1,00"},
          {"41", "MARTA", "2", "4", "0", "2,00"},
          {"91", "PEDRO", "2", "1", "0", "0,50"}},
         {"Total da Área de Abrang.: 2 3 9 4 2,50", "Total da Área de Abrang.: 1 2 4 0 2,00",
          "Total do Distrito Sanitário: 3 5 13 4 2,33", "Total da Área de Abrang.: 1 2 1 0 0,50",
          "Total do Distrito Sanitário: 1 2 1 0 0,50", agentCount, "Total Geral: 4 7 14 4 1,88"},
         {"2000;2001;41;MARTA;2;8;2;4,00", "2000;2001;42;CHEFE SUL;1;1;2;1,00", "2000;2002;41;MARTA;2;4;0;2,00",
          "3000;3001;91;PEDRO;2;1;0;0,50"}},
        {"per agent within a shorter period, both bounds included", 351,
         T::treatmentChoice(351, all, QStringLiteral("02/04/2026"), QStringLiteral("04/04/2026")), headings2000,
         {{"41", "MARTA", "1", "4", "0", "4,00"}, {"42", "CHEFE SUL", "1", "1", "2", "1,00"}, {"41", "MARTA", "1", "3", "0", "3,00"}},
         {"Total da Área de Abrang.: 2 2 5 2 2,50", "Total da Área de Abrang.: 1 1 3 0 3,00",
          "Total do Distrito Sanitário: 3 3 8 2 2,67", agentCount, "Total Geral: 3 3 8 2 2,67"},
         {"2000;2001;41;MARTA;1;4;0;4,00", "2000;2001;42;CHEFE SUL;1;1;2;1,00", "2000;2002;41;MARTA;1;3;0;3,00"}},
        {"per agent of one district", 351, T::treatmentChoice(351, leste), headings3000,
         {{"91", "PEDRO", "2", "1", "0", "0,50"}},
         {"Total da Área de Abrang.: 1 2 1 0 0,50", "Total do Distrito Sanitário: 1 2 1 0 0,50", agentCount,
          "Total Geral: 1 2 1 0 0,50"},
         {"3000;3001;91;PEDRO;2;1;0;0,50"}},
        {"per agent of another treatment", 351, T::treatmentChoice(351, sul, QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"), 6),
         {"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA"},
         {{"41", "MARTA", "1", "2", "0", "2,00"}},
         {"Total da Área de Abrang.: 1 1 2 0 2,00", "Total do Distrito Sanitário: 1 1 2 0 2,00", agentCount,
          "Total Geral: 1 1 2 0 2,00"},
         {"2000;2001;41;MARTA;1;2;0;2,00"}},
        {"per area and unit type: PC in the PE column, a type of no column only in the total", 373, T::treatmentChoice(373),
         {"Distrito Sanitário: 2000 - D. S. SUL", "Distrito Sanitário: 3000 - D. S. LESTE"},
         {{"2001 - VILA NOVA", "3", "1", "1", "2", "1", "1", "9"},
          {"2002 - JARDIM", "4", "0", "0", "0", "0", "0", "4"},
          {"3001 - LESTE A", "0", "0", "0", "0", "0", "0", "1"}},
         {"Total do Distrito Sanitário: 7 1 1 2 1 1 13", "Total do Distrito Sanitário: 0 0 0 0 0 0 1", "Total Geral",
          unitTitles, "Total: 7 1 1 2 1 1 14"},
         {"2000;2001;3;1;1;2;1;1", "2000;2002;4;0;0;0;0;0", "3000;3001;0;0;0;0;0;0"}},
        {"per area and unit type within a shorter period", 373,
         T::treatmentChoice(373, all, QStringLiteral("02/04/2026"), QStringLiteral("04/04/2026")),
         {"Distrito Sanitário: 2000 - D. S. SUL"},
         {{"2001 - VILA NOVA", "1", "0", "1", "1", "1", "1", "5"}, {"2002 - JARDIM", "3", "0", "0", "0", "0", "0", "3"}},
         {"Total do Distrito Sanitário: 4 0 1 1 1 1 8", "Total Geral", unitTitles, "Total: 4 0 1 1 1 1 8"},
         {"2000;2001;1;0;1;1;1;1", "2000;2002;3;0;0;0;0;0"}},
        {"per area and unit type of one district and another treatment", 373,
         T::treatmentChoice(373, sul, QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"), 6),
         {"Distrito Sanitário: 2000 - D. S. SUL"},
         {{"2001 - VILA NOVA", "2", "0", "0", "0", "0", "0", "2"}},
         {"Total do Distrito Sanitário: 2 0 0 0 0 0 2", "Total Geral", unitTitles, "Total: 2 0 0 0 0 0 2"},
         {"2000;2001;2;0;0;0;0;0"}},
        {"per district whatever the dialog's district; a type of no column outside the total", 3732, T::treatmentChoice(3732, sul),
         {},
         {{"", "1", "0", "0", "0", "0", "0", "1"},
          {"D. S. SUL", "7", "1", "1", "2", "1", "1", "13"},
          {"D. S. LESTE", "0", "0", "0", "0", "0", "0", "0"}},
         {"Total Geral 8 1 1 2 1 1 14"},
         {}},
        {"per district within a shorter period", 3732,
         T::treatmentChoice(3732, all, QStringLiteral("02/04/2026"), QStringLiteral("04/04/2026")),
         {},
         {{"D. S. SUL", "4", "0", "1", "1", "1", "1", "8"}},
         {"Total Geral 4 0 1 1 1 1 8"},
         {}},
    };
    for (const TreatedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        ASSERT_TRUE(entry && entry->build);
        // Within 02/04 to 04/04 bulletins on either bound count. MARTA's two 02/04 bulletins give
        // 1 day and 4 places, and PC stays out of 351's PE column, which reads 0.
        const LarvalReportDocument doc = entry->build(db(), c.choice);
        EXPECT_EQ(doc.rowTexts(RowKind::Heading), c.headings);
        // For 373, area 2001's total of 9 counts every treated place, with PC beside PE in the PE
        // column (2). 3001's X appears only in its total, so the grand total is 14 while the
        // columns add to 13. 3732 lists district 0 under an empty name and counts its R (8, total
        // 14), but leaves X out, so LESTE shows 0.
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(RowKind::Footer), c.footers);
        // 3732's expected text copy is empty in both of its cases.
        EXPECT_EQ(joined(doc.text), c.text);
        EXPECT_EQ(doc.campaignLabel, QStringLiteral("BLOQUEIO ABRIL"));
        // The period label is built from the choice's startText and endText, not from the
        // treatment's own period.
        EXPECT_EQ(doc.periodLabel,
                  QStringLiteral("Período Selecionado: ") + c.choice.startText + QStringLiteral(" a ") + c.choice.endText);
    }
}

TEST_P(LarvalTreatedReportsTest, CodesTitlesAndColumnTitles)
{
    struct Case
    {
        int number;
        QString code;
        QString title;
        QString previewTitle;
        // Only the first Titles row is compared.
        QStringList titles;
        // headerLines is empty for 351 and 373 and holds one line for 3732.
        QStringList headerLines;
    };
    const QList<Case> cases{
        {351, "ZK740351", "Imóveis Tratados por Agente Sanitário", {},
         {"Código Nome Dias Trabalhados Imóveis PE (Qte) Rend. Homem/Dia "}, {}},
        {373, "ZK740373", "Relação de Imóveis Tratados por Tipo de Unidade", {},
         {"Área de Abrangência Res. Com. TB PE Out. Sub. Total"}, {}},
        {3732, "ZK740373_2", "Quantidade de Imóveis Tratados por Distrito Sanitário",
         "Relação de Imóveis Tratados por Tipo de Unidade", {"Distrito Sanitário Res. Com. TB PE Out. Sub. Total"},
         {"Tipo de Unidade Inspecionada: "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const LarvalReportDocument doc = larvalReportEntry(c.number)->build(db(), treatmentChoice(c.number, leste));
        EXPECT_EQ(doc.code, c.code);
        EXPECT_EQ(doc.title, c.title);
        EXPECT_EQ(doc.previewTitle, c.previewTitle);
        // value(0) gives an empty string when there is no Titles row, so a missing row fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(doc.rowTexts(RowKind::Titles).value(0), c.titles.value(0));
        EXPECT_EQ(doc.headerLines, c.headerLines);
    }
}

TEST_P(LarvalTreatedReportsTest, ADistrictWithOnlyRefusedOrClosedPlacesShowsZeros)
{
    sql(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab, nrantaab) values (4000, 4001, 'OESTE A', 'X')"));
    // Area 4001 of district 4000 gets one bulletin whose two places are closed and refused.
    treated(5, 11, 4000, 4001, 41, QDate(2026, 4, 7), {{"R", "Fec"}, {"PE", "Rec"}});
    const QString oeste = QStringLiteral("4000 - D. S. OESTE");

    const LarvalReportDocument agents = treated351(db(), treatmentChoice(351, oeste));
    EXPECT_EQ(agents.rowTexts(RowKind::Heading),
              (QStringList{"Distrito Sanitário: 4000 - D. S. OESTE", "Área de Abrangência:  4001 OESTE A"}));
    EXPECT_TRUE(agents.detailCells().isEmpty());
    // Days are zero too: an agent with no treated place in the area has no line, and that bulletin
    // adds no day. PEDRO's refused-only day counted only because he also had a treated place.
    EXPECT_EQ(agents.rowTexts(RowKind::Footer),
              (QStringList{"Total da Área de Abrang.: 0 0 0 0 0,00", "Total do Distrito Sanitário: 0 0 0 0 0,00", agentCount,
                           "Total Geral: 0 0 0 0 0,00"}));

    const LarvalReportDocument units = treated373(db(), treatmentChoice(373, oeste));
    EXPECT_EQ(units.rowTexts(RowKind::Heading), QStringList{"Distrito Sanitário: 4000 - D. S. OESTE"});
    EXPECT_TRUE(units.detailCells().isEmpty());
    EXPECT_EQ(units.rowTexts(RowKind::Footer),
              (QStringList{"Total do Distrito Sanitário: 0 0 0 0 0 0 0", "Total Geral", unitTitles, "Total: 0 0 0 0 0 0 0"}));

    // No row at all for that district in the table of every district.
    QStringList names;
    // 3732 is built for all districts here, and district 0 gives the empty first name.
    for (const QStringList &line : treated3732(db(), treatmentChoice(3732)).detailCells())
        names << line.value(0);
    EXPECT_EQ(names, (QStringList{"", "D. S. SUL", "D. S. LESTE"}));
}

TEST_P(LarvalTreatedReportsTest, APeriodWithoutBulletinsPrintsNothing)
{
    // Treatment 6 has only its bulletin of 01/04, so 21/04 to 30/04 selects nothing, and each
    // report yields no rows at all, not even headings or zero totals.
    for (int number : {351, 373, 3732}) {
        SCOPED_TRACE(number);
        const LarvalReportDocument doc = larvalReportEntry(number)->build(
            db(), treatmentChoice(number, all, QStringLiteral("21/04/2026"), QStringLiteral("30/04/2026"), 6));
        EXPECT_TRUE(doc.rows.isEmpty());
        EXPECT_TRUE(doc.text.isEmpty());
    }
}

// Every test runs once per engine from allEngines.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalTreatedReportsTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
