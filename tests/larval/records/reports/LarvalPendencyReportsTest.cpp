// The treatment reports of pendencies by unit type with their share of the visited properties
// (374), the larvicide and adulticide loads per treatment type and agent (375) and the rescue of
// the pendencies (376), on a treatment of April 2026 with a bulletin outside the period and one
// of another treatment that must stay out.

#include "larval/LarvalReportFixture.h"
#include "larval/LarvalReportScreenFixture.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportPendency.h"
#include "larval/records/bulletins/TreatmentPlaces.h"
#include "larval/reports/TfrmParam342.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace vetra::larval;
using RowKind = LarvalReportRow::Kind;

namespace {

// Treatment 5 of April 2026 (areas, staff and streets of the report fixture):
//   bulletin 1: district 2000, area 2001, agent 41 MARTA, "F", 02/04
//     R closed (rescued) larvicide 2; R refused; R treated 3 / 1; C closed; TB treated 1;
//     "." refused (rescued); X closed 5 / 2
//   bulletin 2: area 2001, agent 42 CHEFE SUL, "PF", 03/04: PE treated 4 / 2; Out refused
//   bulletin 3: area 2001, agent 41, "PF", 03/04: R treated 1 / 1
//   bulletin 4: area 2002, agent 41, "F", 04/04: C treated 1; R treated
//   bulletin 5: district 3000, area 3001, agent 91 PEDRO, "F", 02/04: R refused (rescued); R treated 2 / 1
//   bulletin 6: area 2001, agent 41, "F", 20/05 (outside the period): R closed 9
//   bulletin 8: area 2002, agent 42, "F", 10/04: no place
//   treatment 6, bulletin 1: area 2001, agent 41, 02/04: R closed 9
template <typename Base>
class PendencyData : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The address rows written by spot point at street 100, so the street must exist before
        // any place with a situation is inserted.
        this->sql(QStringLiteral("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (100, 'RUA', 'DAS FLORES')"));
        // Treatment types are written padded to three characters; the 375 headings show them
        // trimmed as F and PF.
        header(5, 1, 2000, 2001, 41, "F  ", QDate(2026, 4, 2));
        // "Fec" marks a closed pendency and "Rec" a refused one. A situation of "S" makes the
        // pendency rescued, while "R" or "F" leave it unrescued, as the 376 rows show.
        spot(5, 1, 1, "R", "Fec", 2, 0, "S");
        spot(5, 1, 2, "R", "Rec", 0, 0, "R");
        spot(5, 1, 3, "R", nullptr, 3, 1);
        spot(5, 1, 4, "C", "Fec", 0, 0, "F");
        spot(5, 1, 5, "TB", nullptr, 1, 0);
        spot(5, 1, 6, ".", "Rec", 0, 0, "S");
        // Type X is in none of the report's type columns, yet it counts in the visited and
        // pendency totals and in MARTA's loads.
        spot(5, 1, 7, "X", "Fec", 5, 2, "F");
        header(5, 2, 2000, 2001, 42, "PF ", QDate(2026, 4, 3));
        spot(5, 2, 1, "PE", nullptr, 4, 2);
        spot(5, 2, 2, "Out", "Rec", 0, 0, "R");
        header(5, 3, 2000, 2001, 41, "PF ", QDate(2026, 4, 3));
        spot(5, 3, 1, "R", nullptr, 1, 1);
        header(5, 4, 2000, 2002, 41, "F  ", QDate(2026, 4, 4));
        spot(5, 4, 1, "C", nullptr, 1, 0);
        // A treated place with zero loads still counts as visited and in the 375 unit-type cells.
        spot(5, 4, 2, "R", nullptr, 0, 0);
        header(5, 5, 3000, 3001, 91, "F  ", QDate(2026, 4, 2));
        spot(5, 5, 1, "R", "Rec", 0, 0, "S");
        spot(5, 5, 2, "R", nullptr, 2, 1);
        // Falls inside the treatment's span but after the dialog's period, so every report built
        // with the default period leaves it out.
        header(5, 6, 2000, 2001, 41, "F  ", QDate(2026, 5, 20));
        spot(5, 6, 1, "R", "Fec", 9, 0, "F");
        // A bulletin with no place: it adds no visited place, but its agent still counts in the
        // district's agent total of report 375.
        header(5, 8, 2000, 2002, 42, "F  ", QDate(2026, 4, 10));
        // Same area, agent and day as bulletin 1, but under treatment 6, so none of the treatment
        // 5 reports may count its closed R.
        header(6, 1, 2000, 2001, 41, "F  ", QDate(2026, 4, 2));
        spot(6, 1, 1, "R", "Fec", 9, 0, "F");
    }

    void header(int treatment, int number, int district, int area, int agent, const char *type, const QDate &day)
    {
        // The agent is bound to both :g columns. The other fixed values are the same for every
        // bulletin, so no report can tell bulletins apart by them.
        this->sql(QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, "
                           "nridesep, cdsupatt, dtreaatt, cddigatt) values (:r, :n, :d, :y, :a, :g, 1, 14, 42, :t, :g)"),
            {{"r", treatment}, {"n", number}, {"d", district}, {"y", QString::fromLatin1(type)}, {"a", area}, {"g", agent},
             {"t", day}});
    }
    // A treated place; a pendency gets its address with the situation.
    void spot(int treatment, int bulletin, int number, const char *type, const char *pendency, int larvicide,
              int adulticide, const char *situation = nullptr)
    {
        // A null pendency binds as SQL NULL, so the place counts as treated rather than closed or
        // refused.
        this->sql(QStringLiteral("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc, cdpenloc) "
                           "values (:r, :b, :s, '00012', :t, :l, :u, :p)"),
            {{"r", treatment}, {"b", bulletin}, {"s", number}, {"t", QString::fromLatin1(type)}, {"l", larvicide},
             {"u", adulticide}, {"p", pendency ? QVariant(QString::fromLatin1(pendency)) : QVariant()}});
        // Only places given a situation get an address row; that row carries the rescued or
        // unrescued mark read by report 376.
        if (situation)
            this->sql(QStringLiteral("insert into zk740013 (nridetra, nrideatt, nrideloc, nridelog, nrendent, dscoment, tpsitent) "
                               "values (:r, :b, :s, 100, :s, '', :x)"),
                {{"r", treatment}, {"b", bulletin}, {"s", number}, {"x", QString::fromLatin1(situation)}});
    }

    // Treatment 5 over the dialog's period, all districts or one.
    static LarvalReportChoice choice(int number, const QString &district = QStringLiteral("0000 - Todos Distritos"),
                                     const QString &start = QStringLiteral("01/04/2026"),
                                     const QString &end = QStringLiteral("30/04/2026"))
    {
        // Always treatment 5, labelled with its April-to-May span; only the district and the
        // dialog's period change between calls.
        return vetra::test::LarvalReportTest::choiceOf(number, 5, QStringLiteral("BLOQUEIO ABRIL"),
                                                       QStringLiteral("01/04/2026"), QStringLiteral("31/05/2026"), district,
                                                       start, end);
    }

    // Looks the report up in the catalogue by number and runs its builder against the given
    // database.
    static LarvalReportDocument build(const LarvalReportChoice &c, vetra::db::Database &db)
    {
        const LarvalReportEntry *entry = larvalReportEntry(c.number);
        // An unknown number or an entry without a builder throws, so the test fails with a message
        // instead of dereferencing null.
        if (!entry || !entry->build)
            throw std::logic_error("report without a builder");
        return entry->build(db, c);
    }
};

// Parametrised over database engines, so each TEST_P below runs once per engine from allEngines.
class LarvalPendencyReportsTest : public PendencyData<vetra::test::LarvalReportTest>
{
};

// Each detail row's cells joined by a space.
QStringList spaced(const QList<QStringList> &rows)
{
    // Joining the cells lets a whole detail row be compared as one readable string.
    QStringList out;
    for (const QStringList &r : rows)
        out << r.join(QLatin1Char(' '));
    return out;
}

// Seven zero count-and-share pairs, one for each column R, C, TB, PE, Out, Sub and Total.
const QString none7 = QStringLiteral("0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00");

// Area 2001: 3 closed (one of type X), 3 refused, 4 treated: 10 visited.
const QStringList area2001{
    "Fechado 1 10,00 1 10,00 0 0,00 0 0,00 0 0,00 0 0,00 3 30,00",
    "Recusa 1 10,00 0 0,00 0 0,00 0 0,00 1 10,00 1 10,00 3 30,00",
    "Total 2 20,00 1 10,00 0 0,00 0 0,00 1 10,00 1 10,00 10 (Tot. Visitados)"};
// Area 2002: everything treated.
const QStringList area2002{QStringLiteral("Fechado ") + none7, QStringLiteral("Recusa ") + none7,
                           "Total 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 2 (Tot. Visitados)"};
// Bulletin 5 has one refused R among 2 visited places: 1/2 gives 50,00. Its rescue does not remove
// it from the pendency count.
const QStringList area3001{QStringLiteral("Fechado ") + none7,
                           "Recusa 1 50,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 1 50,00",
                           "Total 1 50,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 2 (Tot. Visitados)"};

// Shares divide by the visited places of the row's scope. In area 2001, 1 closed R out of 10
// visited gives 10,00.
TEST_P(LarvalPendencyReportsTest, PendenciesPerUnitTypeWithTheirShareOfTheVisited)
{
    const LarvalReportDocument doc = build(choice(374), db());
    EXPECT_EQ(doc.code, QStringLiteral("ZK740374"));
    EXPECT_EQ(doc.title, QStringLiteral("Pendências por Tipo de Unidade Inspecionada"));
    EXPECT_EQ(doc.campaignLabel, QStringLiteral("BLOQUEIO ABRIL"));
    EXPECT_EQ(doc.periodLabel, QStringLiteral(" Período 01/04/2026 a 30/04/2026"));
    EXPECT_EQ(doc.rowTexts(RowKind::Heading),
              (QStringList{"Distrito Sanitário: 2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
                           "Área de Abrangência:  2002 JARDIM", "Distrito Sanitário: 3000 - D. S. LESTE",
                           "Área de Abrangência:  3001 LESTE A"}));
    // Each unit-type column is followed by its percentage column.
    EXPECT_EQ(doc.rowTexts(RowKind::Titles).value(0), QStringLiteral("R % C % TB % PE % Out % Sub % Total %"));
    // Area 2002 has no pendency, yet it still prints its three rows with zero counts.
    EXPECT_EQ(spaced(doc.detailCells()), area2001 + area2002 + area3001);
    // District 2000 adds the 10 and 2 visited places of its areas: 1/12 gives 8,33 and 3/12 gives
    // 25,00. District 3000 repeats its only area. The grand total divides by 14, so 2 refused R
    // give 14,29.
    EXPECT_EQ(doc.rowTexts(RowKind::Footer),
              (QStringList{"Total do Distrito Sanitário",
                           "Fechado 1 8,33 1 8,33 0 0,00 0 0,00 0 0,00 0 0,00 3 25,00",
                           "Recusa 1 8,33 0 0,00 0 0,00 0 0,00 1 8,33 1 8,33 3 25,00",
                           "Total 2 16,67 1 8,33 0 0,00 0 0,00 1 8,33 1 8,33 12 (Tot. Visitados)",
                           "Total do Distrito Sanitário"}
               + area3001
               + QStringList{"Total Geral",
                             "Fechado 1 7,14 1 7,14 0 0,00 0 0,00 0 0,00 0 0,00 3 21,43",
                             "Recusa 2 14,29 0 0,00 0 0,00 0 0,00 1 7,14 1 7,14 4 28,57",
                             "Total 3 21,43 1 7,14 0 0,00 0 0,00 1 7,14 1 7,14 14 (Tot. Visitados)"}));
    // Each line holds twelve counts: closed R, C, TB, PE, Out and Sub, then the refused ones in
    // the same order. Area 2001's X appears in none of them.
    EXPECT_EQ(joined(doc.text), (QStringList{"5;2000;2001;1;1;0;0;0;0;1;0;0;0;1;1", "5;2000;2002;0;0;0;0;0;0;0;0;0;0;0;0",
                                             "5;3000;3001;0;0;0;0;0;0;1;0;0;0;0;0"}));
}

// Area 2001 per type: pendencies closed, refused, both; rescues closed, refused, both; share.
const QStringList rescue2001{"R 1 1 2 1 0 1 50,00",   "C 1 0 1 0 0 0 0,00", "TB 0 0 0 0 0 0 0,00",
                             "PE 0 0 0 0 0 0 0,00",   "Out 0 1 1 0 0 0 0,00", "Sub 0 1 1 0 1 1 100,00",
                             "Total 3 3 6 1 1 2 33,33"};
// With no pendency the share prints 0,00 rather than dividing by zero.
const QStringList rescueNone{"R 0 0 0 0 0 0 0,00",  "C 0 0 0 0 0 0 0,00",   "TB 0 0 0 0 0 0 0,00",
                             "PE 0 0 0 0 0 0 0,00", "Out 0 0 0 0 0 0 0,00", "Sub 0 0 0 0 0 0 0,00",
                             "Total 0 0 0 0 0 0 0,00"};
// The only pendency of area 3001 is a rescued refusal, so R and Total both reach 100,00.
const QStringList rescue3001{"R 0 1 1 0 1 1 100,00",  "C 0 0 0 0 0 0 0,00",   "TB 0 0 0 0 0 0 0,00",
                             "PE 0 0 0 0 0 0 0,00",   "Out 0 0 0 0 0 0 0,00", "Sub 0 0 0 0 0 0 0,00",
                             "Total 0 1 1 0 1 1 100,00"};

// The share is rescues over pendencies. In area 2001, R has 2 pendencies and 1 rescue (50,00), and
// the total is 2 of 6 (33,33). X counts only in the Total row.
TEST_P(LarvalPendencyReportsTest, RescuesOfThePendenciesPerUnitType)
{
    const LarvalReportDocument doc = build(choice(376), db());
    EXPECT_EQ(doc.code, QStringLiteral("ZK740376"));
    EXPECT_EQ(doc.title, QStringLiteral("Resgate de Pendências por Tipo de Unidade Inspecionada"));
    EXPECT_EQ(doc.periodLabel, QStringLiteral(" Período 01/04/2026 a 30/04/2026"));
    // The first three columns count pendencies and the next three count rescues, under the group
    // heading checked next.
    EXPECT_EQ(doc.rowTexts(RowKind::Titles).value(0), QStringLiteral("Fechado Recusa Total Fechado Recusa Total %"));
    EXPECT_TRUE(doc.rowTexts(RowKind::Heading).contains(QStringLiteral("Pendências Resgates")));
    EXPECT_EQ(doc.rowTexts(RowKind::Heading).value(0), QStringLiteral("2000 - D. S. SUL"));
    EXPECT_EQ(spaced(doc.detailCells()), rescue2001 + rescueNone + rescue3001);
    // The grand total adds districts 2000 and 3000. R has 3 pendencies and 2 rescues, giving
    // 66,67; the total is 3 of 7, giving 42,86.
    EXPECT_EQ(doc.rowTexts(RowKind::Footer),
              (QStringList{"Total do Distrito Sanitário"} + rescue2001 + QStringList{"Total do Distrito Sanitário"}
               + rescue3001
               + QStringList{"Total Geral", "R 1 2 3 1 1 2 66,67", "C 1 0 1 0 0 0 0,00", "TB 0 0 0 0 0 0 0,00",
                             "PE 0 0 0 0 0 0 0,00", "Out 0 1 1 0 0 0 0,00", "Sub 0 1 1 0 1 1 100,00",
                             "Total 3 4 7 1 2 3 42,86"}));
    // Six lines per area, zero rows included, the "Sub" type written "P".
    EXPECT_EQ(joined(doc.text),
              (QStringList{"5;2000;2001;R;2;1", "5;2000;2001;C;1;0", "5;2000;2001;TB;0;0", "5;2000;2001;PE;0;0",
                           "5;2000;2001;Out;1;0", "5;2000;2001;P;1;1", "5;2000;2002;R;0;0", "5;2000;2002;C;0;0",
                           "5;2000;2002;TB;0;0", "5;2000;2002;PE;0;0", "5;2000;2002;Out;0;0", "5;2000;2002;P;0;0",
                           "5;3000;3001;R;1;1", "5;3000;3001;C;0;0", "5;3000;3001;TB;0;0", "5;3000;3001;PE;0;0",
                           "5;3000;3001;Out;0;0", "5;3000;3001;P;0;0"}));
}

// A place saved through insertPlace with a rescue origin marks that origin as rescued, even though
// the origin's own situation row says F.
TEST_P(LarvalPendencyReportsTest, ALaterRescueBulletinCountsItsOriginAsRescued)
{
    // A rescue-type bulletin in area 3001 within the period, holding a closed C that is not
    // rescued.
    header(5, 9, 3000, 3001, 91, "FR ", QDate(2026, 4, 20));
    spot(5, 9, 1, "C", "Fec", 0, 0, "F");
    // The rescue bulletin goes back to the closed place of bulletin 9 and settles it.
    header(5, 10, 3000, 3001, 91, "FR ", QDate(2026, 4, 25));
    // Goes through the save path rather than raw SQL, so the link to the origin is written the way
    // the application writes it.
    vetra::larval::treatment::PlaceSave rescue;
    rescue.place = {5, 10, 1, QStringLiteral("00012"), QStringLiteral("C"), 1, 0, 0};
    // Points at bulletin 9, place 1, the closed C inserted above.
    rescue.rescue = vetra::larval::treatment::Origin{9, 1};
    // ASSERT stops the test here if the save fails, so no report is built over incomplete data.
    ASSERT_EQ(vetra::larval::treatment::insertPlace(db(), rescue), vetra::larval::treatment::SaveResult::Saved);

    // C now counts 1 closed pendency and 1 rescue (100,00). Together with the rescued R refusal,
    // all 2 pendencies are rescued.
    const LarvalReportDocument doc = build(choice(376, QStringLiteral("3000 - D. S. LESTE")), db());
    EXPECT_EQ(spaced(doc.detailCells()),
              (QStringList{"R 0 1 1 0 1 1 100,00", "C 1 0 1 1 0 1 100,00", "TB 0 0 0 0 0 0 0,00", "PE 0 0 0 0 0 0 0,00",
                           "Out 0 0 0 0 0 0 0,00", "Sub 0 0 0 0 0 0 0,00", "Total 1 1 2 1 1 2 100,00"}));
    // The rescue's own place is a treated one among the visited.
    const LarvalReportDocument pendencies = build(choice(374, QStringLiteral("3000 - D. S. LESTE")), db());
    // Area 3001 now has 4 visited places: bulletin 5's two, bulletin 9's closed C and the rescue's
    // own place. The closed C is 1/4, giving 25,00.
    EXPECT_EQ(spaced(pendencies.detailCells()),
              (QStringList{"Fechado 0 0,00 1 25,00 0 0,00 0 0,00 0 0,00 0 0,00 1 25,00",
                           "Recusa 1 25,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 1 25,00",
                           "Total 1 25,00 1 25,00 0 0,00 0 0,00 0 0,00 0 0,00 4 (Tot. Visitados)"}));
}

// Six unit-type counts, their total, then the larvicide and adulticide loads.
const QString loadTitles = QStringLiteral("Código Nome R C TB PE Out Sub Total Larvic. Adult.");

// There is one detail row per agent within each treatment type of an area. MARTA's F row sums
// bulletin 1: 7 places and 2+3+1+5 = 11 larvicide.
TEST_P(LarvalPendencyReportsTest, LoadsPerAgentTreatmentTypeAndUnitType)
{
    const LarvalReportDocument doc = build(choice(375), db());
    EXPECT_EQ(doc.code, QStringLiteral("ZK740375"));
    EXPECT_EQ(doc.title, QStringLiteral("Consumo de Larvicidas e Adulticidas por Tipo de Tratamento"));
    // The preview window carries a different title from the printed report.
    EXPECT_EQ(doc.previewTitle, QStringLiteral("Imóveis Tratados por Agente Sanitário"));
    // This report words its period label differently from reports 374 and 376.
    EXPECT_EQ(doc.periodLabel, QStringLiteral("Período Selecionado: 01/04/2026 a 30/04/2026"));
    EXPECT_EQ(doc.rowTexts(RowKind::Titles).value(0), loadTitles);
    // Printed after every treatment-type heading, before that type's agents.
    const QString groups = QStringLiteral("Tipo de Unidade Inspecionada Cargas");
    EXPECT_EQ(doc.rowTexts(RowKind::Heading),
              (QStringList{"Distrito Sanitário:2000 - D. S. SUL", "Área de Abrangência:  2001 VILA NOVA",
                           "Tipo de Tratamento: F", groups, "Tipo de Tratamento: PF", groups,
                           "Área de Abrangência:  2002 JARDIM", "Tipo de Tratamento: F", groups,
                           "Distrito Sanitário:3000 - D. S. LESTE", "Área de Abrangência:  3001 LESTE A",
                           "Tipo de Tratamento: F", groups}));
    // The X place's loads count in MARTA's total and loads, in no type cell.
    EXPECT_EQ(spaced(doc.detailCells()),
              (QStringList{"41 MARTA 3 1 1 0 0 1 7 11 3", "41 MARTA 1 0 0 0 0 0 1 1 1", "42 CHEFE SUL 0 0 0 1 1 0 2 4 2",
                           "41 MARTA 1 1 0 0 0 0 2 1 0", "91 PEDRO 2 0 0 0 0 0 2 2 1"}));
    // MARTA under two treatment types counts twice in the area, once in the district.
    EXPECT_EQ(doc.rowTexts(RowKind::Footer),
              (QStringList{"Total da Área de Abrang.: Nº de Agentes Sanitários 3 4 1 1 1 1 1 10 16 6",
                           "Total da Área de Abrang.: Nº de Agentes Sanitários 1 1 1 0 0 0 0 2 1 0",
                           "Total do Distrito Sanitário: Nº de Agentes Sanitários 2 5 2 1 1 1 1 12 17 6",
                           "Total da Área de Abrang.: Nº de Agentes Sanitários 1 2 0 0 0 0 0 2 2 1",
                           "Total do Distrito Sanitário: Nº de Agentes Sanitários 1 2 0 0 0 0 0 2 2 1",
                           "Total Geral: Nº de Agentes Sanitários 3 7 2 1 1 1 1 14 19 7"}));
    // There is one line per agent, treatment type and unit type, giving places, larvicide and
    // adulticide. The "." type gets a line but X gets none, and each line ends with an open
    // semicolon.
    EXPECT_EQ(joined(doc.text),
              (QStringList{"5;2000;2001;F;41;MARTA;R;3;5;1;", "5;2000;2001;F;41;MARTA;C;1;0;0;",
                           "5;2000;2001;F;41;MARTA;TB;1;1;0;", "5;2000;2001;F;41;MARTA;.;1;0;0;",
                           "5;2000;2001;PF;41;MARTA;R;1;1;1;", "5;2000;2001;PF;42;CHEFE SUL;PE;1;4;2;",
                           "5;2000;2001;PF;42;CHEFE SUL;Out;1;0;0;", "5;2000;2002;F;41;MARTA;R;1;0;0;",
                           "5;2000;2002;F;41;MARTA;C;1;1;0;", "5;3000;3001;F;91;PEDRO;R;2;2;1;"}));
}

// One filter scenario: the expected detail and footer texts for a report number, district and
// period.
struct FilterCase
{
    // Passed to SCOPED_TRACE so a failure names its scenario.
    const char *name;
    int number;
    QString district;
    QString start;
    QString end;
    QStringList details;
    QStringList footers;
};

TEST_P(LarvalPendencyReportsTest, ThePeriodAndTheDistrictChooseTheBulletins)
{
    using vetra::test::larval_districts::leste;
    using vetra::test::larval_districts::sul;
    // Only bulletins 2 and 3 fall on this day.
    const QString one = QStringLiteral("03/04/2026");
    const QString april = QStringLiteral("01/04/2026");
    const QString end = QStringLiteral("30/04/2026");
    // 03/04: bulletins 2 and 3 of area 2001 only (PE and R treated, Out refused).
    const QStringList day374{"Fechado " + none7, "Recusa 0 0,00 0 0,00 0 0,00 0 0,00 1 33,33 0 0,00 1 33,33",
                             "Total 0 0,00 0 0,00 0 0,00 0 0,00 1 33,33 0 0,00 3 (Tot. Visitados)"};
    // Single-district runs of 374 and 376 print no grand total, while those of 375 still end with
    // one.
    const QList<FilterCase> cases{
        {"one day, every district", 374, QStringLiteral("0000 - Todos Distritos"), one, one, day374,
         QStringList{"Total do Distrito Sanitário"} + day374 + QStringList{"Total Geral"} + day374},
        {"one district prints no grand total", 374, leste, april, end, area3001,
         QStringList{"Total do Distrito Sanitário"} + area3001},
        {"the rescues of one district", 376, leste, april, end, rescue3001,
         QStringList{"Total do Distrito Sanitário"} + rescue3001},
        {"the rescues of one day", 376, sul, one, one,
         {"R 0 0 0 0 0 0 0,00", "C 0 0 0 0 0 0 0,00", "TB 0 0 0 0 0 0 0,00", "PE 0 0 0 0 0 0 0,00",
          "Out 0 1 1 0 0 0 0,00", "Sub 0 0 0 0 0 0 0,00", "Total 0 1 1 0 0 0 0,00"},
         {"Total do Distrito Sanitário", "R 0 0 0 0 0 0 0,00", "C 0 0 0 0 0 0 0,00", "TB 0 0 0 0 0 0 0,00",
          "PE 0 0 0 0 0 0 0,00", "Out 0 1 1 0 0 0 0,00", "Sub 0 0 0 0 0 0 0,00", "Total 0 1 1 0 0 0 0,00"}},
        {"the loads of one day", 375, sul, one, one,
         {"41 MARTA 1 0 0 0 0 0 1 1 1", "42 CHEFE SUL 0 0 0 1 1 0 2 4 2"},
         {"Total da Área de Abrang.: Nº de Agentes Sanitários 2 1 0 0 1 1 0 3 5 3",
          "Total do Distrito Sanitário: Nº de Agentes Sanitários 2 1 0 0 1 1 0 3 5 3",
          "Total Geral: Nº de Agentes Sanitários 2 1 0 0 1 1 0 3 5 3"}},
        {"the loads of one district keep their summary", 375, leste, april, end, {"91 PEDRO 2 0 0 0 0 0 2 2 1"},
         {"Total da Área de Abrang.: Nº de Agentes Sanitários 1 2 0 0 0 0 0 2 2 1",
          "Total do Distrito Sanitário: Nº de Agentes Sanitários 1 2 0 0 0 0 0 2 2 1",
          "Total Geral: Nº de Agentes Sanitários 1 2 0 0 0 0 0 2 2 1"}},
        {"a period without bulletins prints nothing", 374, sul, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"),
         {}, {}},
    };
    // Each case builds its report afresh from the same fixture data.
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LarvalReportDocument doc = build(choice(c.number, c.district, c.start, c.end), db());
        EXPECT_EQ(spaced(doc.detailCells()), c.details);
        EXPECT_EQ(doc.rowTexts(RowKind::Footer), c.footers);
        // A period with no bulletin produces no rows at all and no text copy, not even zero rows.
        if (c.details.isEmpty()) {
            EXPECT_TRUE(doc.rows.isEmpty());
            EXPECT_TRUE(doc.text.isEmpty());
        }
    }
}

// Bulletin 8 alone has a district, area and agent but no places, so every share divides by zero
// visited places.
TEST_P(LarvalPendencyReportsTest, AnAreaWithoutVisitedPlacesPrintsZeroShares)
{
    // 10/04: bulletin 8 alone, without places.
    const QString day = QStringLiteral("10/04/2026");
    // The period covers only 10/04, which holds bulletin 8 and nothing else.
    const LarvalReportDocument pendencies = build(choice(374, QStringLiteral("2000 - D. S. SUL"), day, day), db());
    // Zero visited places still print zero shares and a visited total of 0.
    EXPECT_EQ(spaced(pendencies.detailCells()),
              (QStringList{"Fechado " + none7, "Recusa " + none7,
                           "Total 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 0 0,00 0 (Tot. Visitados)"}));
    // The text copy still writes a line of twelve zero counts for the area.
    EXPECT_EQ(joined(pendencies.text), QStringList{"5;2000;2002;0;0;0;0;0;0;0;0;0;0;0;0"});
    const LarvalReportDocument rescues = build(choice(376, QStringLiteral("2000 - D. S. SUL"), day, day), db());
    EXPECT_EQ(spaced(rescues.detailCells()), rescueNone);
    // With no places there is no agent row and no text line.
    const LarvalReportDocument loads = build(choice(375, QStringLiteral("2000 - D. S. SUL"), day, day), db());
    EXPECT_TRUE(loads.detailCells().isEmpty());
    EXPECT_TRUE(loads.text.isEmpty());
    // The district still counts the agent of its bulletin.
    EXPECT_EQ(loads.rowTexts(RowKind::Footer),
              (QStringList{"Total da Área de Abrang.: Nº de Agentes Sanitários 0 0 0 0 0 0 0 0 0 0",
                           "Total do Distrito Sanitário: Nº de Agentes Sanitários 1 0 0 0 0 0 0 0 0 0",
                           "Total Geral: Nº de Agentes Sanitários 1 0 0 0 0 0 0 0 0 0"}));
}

// Runs the report suite against each engine named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalPendencyReportsTest, vetra::test::allEngines(), vetra::test::engineName);

// The dialog runs the report over the treatment's period and writes its text copy.
class PendencyReportDialogTest : public PendencyData<vetra::test::LarvalReportScreenTest<TfrmParam342>>
{
};

// Drives the parameter dialog end to end. The preview page and the exported file show only
// district 3000.
TEST_P(PendencyReportDialogTest, TheRescueReportWritesSixLinesPerAreaIntoItsTextCopy)
{
    // Opens the dialog for report 376 over treatment 5's period.
    open(376);
    // In this fixture, index 3 selects district 3000, as the page's heading and the export's
    // single area show.
    find<QComboBox>(QStringLiteral("cbxDsidedis"))->setCurrentIndex(3);
    QString page;
    // runWithPreview hands the preview window to the callback while it is open, and its result
    // tells whether a preview was shown.
    const bool shown = runWithPreview([&](LarvalReportPreview *preview) {
        EXPECT_EQ(preview->objectName(), QStringLiteral("TfrmRela376"));
        page = preview->model().pageText(0);
    });
    EXPECT_TRUE(shown);
    for (const QString &expected : {QStringLiteral("ZK740376"), QStringLiteral("BLOQUEIO ABRIL"),
                                    QStringLiteral(" Período 01/04/2026 a 30/04/2026"), QStringLiteral("3000 - D. S. LESTE"),
                                    QStringLiteral("Total do Distrito Sanitário")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
    // With one district chosen, the page ends at the district total.
    EXPECT_FALSE(page.contains(QStringLiteral("Total Geral")));
    // The export repeats the six text lines of area 3001, with "Sub" written "P".
    EXPECT_EQ(fileLines(exportFile(QStringLiteral("Arquivo_376.txt"))),
              (QStringList{"5;3000;3001;R;1;1", "5;3000;3001;C;0;0", "5;3000;3001;TB;0;0", "5;3000;3001;PE;0;0",
                           "5;3000;3001;Out;0;0", "5;3000;3001;P;0;0"}));
}

// Report 375 through the dialog: the preview's window title and a text copy whose lines keep their
// trailing semicolon.
TEST_P(PendencyReportDialogTest, TheLoadsReportLeavesTheLineOpenAfterItsLastValue)
{
    open(375);
    find<QComboBox>(QStringLiteral("cbxDsidedis"))->setCurrentIndex(3);
    QString title;
    EXPECT_TRUE(runWithPreview([&](LarvalReportPreview *preview) { title = preview->windowTitle(); }));
    EXPECT_EQ(title, QStringLiteral("Imóveis Tratados por Agente Sanitário"));
    // Only PEDRO's R line is exported, and the file keeps the trailing semicolon.
    EXPECT_EQ(fileLines(exportFile(QStringLiteral("Arquivo_375.txt"))), QStringList{"5;3000;3001;F;91;PEDRO;R;2;2;1;"});
}

// Runs the dialog tests once per engine as well.
INSTANTIATE_TEST_SUITE_P(Engines, PendencyReportDialogTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
