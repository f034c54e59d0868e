// The register listings: their rows, counts and text copies over the small survey's registers.

#include "larval/LarvalReportFixture.h"
#include "support/ArmedLostServer.h"

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/records/reports/LarvalReportListings.h"

#include <gtest/gtest.h>

using namespace vetra::larval;
using Kind = LarvalReportRow::Kind;

namespace {

// Adds the registers that the listings read and the base fixture does not have: a survey, a
// treatment, epidemiological weeks and units of the address database.
class LarvalReportListingsTest : public vetra::test::LarvalReportTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because the inserts below need its database and tables.
        LarvalReportTest::SetUp();
        sql(QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
                           "values (3, 'LIRAa MARÇO', 'LI', 10, :i, :f)"),
            {{"i", QDate(2026, 3, 1)}, {"f", QDate(2026, 3, 31)}});
        // Treatment 5 points at survey 3 by nridepes, the number of the survey inserted just
        // above.
        sql(QStringLiteral("insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes) "
                           "values (5, 'BLOQUEIO ABRIL', 'FOCAL', :i, :f, 3)"),
            {{"i", QDate(2026, 4, 1)}, {"f", QDate(2026, 4, 30)}});
        // The years go in as 2026, 2024, 2025 and the weeks as 2, 1. Listing 323's year-then-week
        // order therefore comes from its query, not from insertion order. Week n starts on 1
        // January plus 7(n-1) days, so week 2 runs from 08/01 to 14/01.
        for (int year : {2026, 2024, 2025})
            for (int n : {2, 1}) {
                sql(QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                                   "values (:y, :n, :i, :f, :d)"),
                    {{"y", year}, {"n", n}, {"i", QDate(year, 1, 1).addDays(7 * (n - 1))},
                     {"f", QDate(year, 1, 7).addDays(7 * (n - 1))}, {"d", QStringLiteral("SE %1/%2").arg(n).arg(year)}});
            }
        // Units 10 and 12 show in listing 300, but unit 11 does not. Unit 11 checks what that
        // listing leaves out.
        sql(QStringLiteral("insert into zsci.zsci0010 (cdideuns, nmfanuns, cdidedts) values (10, 'DISTRITO NORTE', 'N1')"));
        sql(QStringLiteral("insert into zsci.zsci0010 (cdideuns, nmfanuns, cdidedts) values (11, 'CENTRO DE SAUDE X', 'C9')"));
        sql(QStringLiteral("insert into zsci.zsci0010 (cdideuns, nmfanuns, cdidedts) values (12, 'Distrito Sul', 'S2')"));
    }

    // Uses EXPECT rather than ASSERT because ASSERT cannot return a value from a helper. An
    // unknown number yields an empty document, and the caller's checks then fail on it.
    LarvalReportDocument run(int number, const LarvalReportChoice &choice)
    {
        const LarvalReportEntry *entry = larvalReportEntry(number);
        EXPECT_NE(entry, nullptr);
        EXPECT_TRUE(entry && entry->build);
        return entry && entry->build ? entry->build(db(), choice) : LarvalReportDocument();
    }
};

struct ListingCase
{
    const char *name;
    int number;
    // For 320 the value is also copied into the choice's user district below.
    QString district;      // the dialog's entry (301) or the user's district (320)
    QStringList headerLines;
    QList<QStringList> details;
    QStringList footers;
    QStringList text;
};

// Each case checks the document code "ZK740" plus the number, the header lines, the detail rows,
// the footers and the text copy.
TEST_P(LarvalReportListingsTest, RowsCountsAndTextCopies)
{
    // 301 prints one footer per district, counting its areas: 2, then 1. The 302 header joins area
    // number and name with no space, as "2001VILA NOVA". 320 on district "0000" expects a header
    // and a zero total but no rows.
    const QList<ListingCase> cases{
        {"districts of the address database", 300, {}, {},
         {{"10", "DISTRITO NORTE", "N1"}, {"12", "Distrito Sul", "S2"}}, {}, {}},
        {"areas of every district", 301, QStringLiteral("0000 - Todos Distritos"), {},
         {{"2001", "VILA NOVA", "X"}, {"2002", "JARDIM", "X"}, {"3001", "LESTE A", "X"}},
         {"Nº de Áreas de Abrangência no Distrito:  2", "Nº de Áreas de Abrangência no Distrito:  1"},
         {"2000;2001;VILA NOVA;X", "2000;2002;JARDIM;X", "3000;3001;LESTE A;X"}},
        {"areas of one district", 301, QStringLiteral("3000 - D. S. LESTE"), {},
         {{"3001", "LESTE A", "X"}}, {"Nº de Áreas de Abrangência no Distrito:  1"}, {"3000;3001;LESTE A;X"}},
        {"blocks of an area", 302, QStringLiteral("2000 - D. S. SUL"), {"2000 - D. S. SUL", "2001VILA NOVA"},
         {{"00012", "Z1", "310", "7"}, {"00013", "Z1", "310", "7"}, {"00014", "Z1", "310", "7"}},
         {"Nº de Quarteirões na Área de Abrangência:  3"},
         {"2000;2001;00012;Z1;310;7", "2000;2001;00013;Z1;310;7", "2000;2001;00014;Z1;310;7"}},
        {"deposit types", 304, {}, {}, {{"1", "PNEU"}, {"2", "VASO"}}, {"Nº de Depósitos Cadastrados: 2"},
         {"1;PNEU", "2;VASO"}},
        {"staff of the user's district", 320, QStringLiteral("2000"), {"Distrito Sanitário: 2000 - D. S. SUL"},
         {{"42", "CHEFE SUL", "EFETIVO", "OPE"}, {"41", "MARTA", "EFETIVO", "OPE"}},
         {"Total de Agentes do Distrito: 2"}, {"42;CHEFE SUL;EFETIVO;OPE", "41;MARTA;EFETIVO;OPE"}},
        {"staff of the central level", 320, QStringLiteral("0000"), {"Distrito Sanitário: 0000 - NEBU CENTRAL"}, {},
         {"Total de Agentes do Distrito: 0"}, {}},
        {"larval surveys", 321, {}, {}, {{"3", "LIRAa MARÇO", "LI", "10", "01/03/2026", "31/03/2026"}},
         {"Total de Pesquisas Larvárias Cadastradas: 1"}, {"3;LIRAa MARÇO;LI;10;01/03/2026;31/03/2026"}},
        {"treatments", 322, {}, {}, {{"5", "BLOQUEIO ABRIL", "FOCAL", "01/04/2026", "30/04/2026", "3"}},
         {"Total de Tratamentos Antivetoriais Cadastrados: 1"}, {"5;BLOQUEIO ABRIL;FOCAL;01/04/2026;30/04/2026;3"}},
        {"epidemiological weeks in year order", 323, {}, {},
         {{"2024", "1", "SE 1/2024", "01/01/2024", "07/01/2024"}, {"2024", "2", "SE 2/2024", "08/01/2024", "14/01/2024"},
          {"2025", "1", "SE 1/2025", "01/01/2025", "07/01/2025"}, {"2025", "2", "SE 2/2025", "08/01/2025", "14/01/2025"},
          {"2026", "1", "SE 1/2026", "01/01/2026", "07/01/2026"}, {"2026", "2", "SE 2/2026", "08/01/2026", "14/01/2026"}},
         {},
         {"2024;1;SE 1/2024;01/01/2024;07/01/2024", "2024;2;SE 2/2024;08/01/2024;14/01/2024",
          "2025;1;SE 1/2025;01/01/2025;07/01/2025", "2025;2;SE 2/2025;08/01/2025;14/01/2025",
          "2026;1;SE 1/2026;01/01/2026;07/01/2026", "2026;2;SE 2/2026;08/01/2026;14/01/2026"}},
    };
    for (const ListingCase &c : cases) {
        SCOPED_TRACE(c.name);
        LarvalReportChoice choice = surveyChoice(c.number, c.district);
        // Report 320 reads the user's district, not the dialog's. Its first digit becomes
        // userDistrictDigit, so "2000" gives 2 and "0000" gives 0.
        if (c.number == 320) {
            choice.userDistrict = c.district;
            choice.userDistrictDigit = c.district.left(1).toInt();
        }
        // Report 302 lists the blocks of one area, so the choice must name area 2001 and its
        // description.
        if (c.number == 302) {
            choice.area = 2001;
            choice.areaDescription = QStringLiteral("VILA NOVA");
        }
        const LarvalReportDocument doc = run(c.number, choice);
        EXPECT_EQ(doc.code, QStringLiteral("ZK740%1").arg(c.number));
        EXPECT_EQ(doc.headerLines, c.headerLines);
        EXPECT_EQ(doc.detailCells(), c.details);
        EXPECT_EQ(doc.rowTexts(Kind::Footer), c.footers);
        EXPECT_EQ(joined(doc.text), c.text);
    }
}

// The districts' listing prints nothing of an address database it cannot read, but a server that
// cannot be reached is no such database: that goes on as it came.
TEST_P(LarvalReportListingsTest, TheDistrictListingIsEmptyOfAnUnreadableDatabaseButNotOfALostServer)
{
    {
        // The armed server is scoped to this block, so the drop below runs against a working
        // connection.
        const vetra::test::ArmedLostServer fault;
        // A lost connection must come out as a DbError that reports isConnectionLost(). Reaching
        // ADD_FAILURE means the listing was built anyway.
        try {
            run(300, surveyChoice(300));
            ADD_FAILURE() << "the listing was printed without its server";
        } catch (const vetra::db::DbError &e) {
            EXPECT_TRUE(e.isConnectionLost());
        }
        EXPECT_TRUE(fault.fired());
    }
    // With the table gone, listing 300 returns no detail rows instead of throwing.
    sql(QStringLiteral("drop table zsci.zsci0010"));
    EXPECT_TRUE(run(300, surveyChoice(300)).rowTexts(Kind::Detail).isEmpty());
}

TEST_P(LarvalReportListingsTest, AreaListingNamesEachDistrictBeforeItsAreas)
{
    // Only one heading per district, in district order 2000 then 3000, even though district 2000
    // has two areas.
    const LarvalReportDocument doc = run(301, surveyChoice(301));
    EXPECT_EQ(doc.rowTexts(Kind::Heading),
              (QStringList{"Distrito Sanitário: 2000 - D. S. SUL", "Distrito Sanitário: 3000 - D. S. LESTE"}));
}

TEST_P(LarvalReportListingsTest, WeeksStartANewPageForEachNewYear)
{
    const LarvalReportDocument doc = run(323, surveyChoice(323));
    QList<bool> newPage;
    for (const LarvalReportRow &row : doc.rows)
        if (row.kind == Kind::Detail)
            newPage << row.newPage;
    // The first row of 2024 does not start a new page, while the first rows of 2025 and 2026 do.
    EXPECT_EQ(newPage, (QList<bool>{false, false, true, false, true, false}));
}

TEST_P(LarvalReportListingsTest, DepositTitlesStandOnTheFirstPageOnly)
{
    // Deposit titles are not repeated on later pages, while the survey listing repeats them. The
    // pair shows that the flag differs between reports.
    EXPECT_FALSE(run(304, surveyChoice(304)).repeatTitles);
    EXPECT_TRUE(run(321, surveyChoice(321)).repeatTitles);
}

TEST_P(LarvalReportListingsTest, StreetsOfADistrictByAreaAndNeighbourhood)
{
    // Neighbourhood 1 belongs to district digit 2 and neighbourhood 2 to digit 3. Only the first
    // should appear for district 2000.
    sql(QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, cod_ditr_sani, tip_clss_bair) values (1, 'PORTO', 2, 'P')"));
    sql(QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, cod_ditr_sani, tip_clss_bair) values (2, 'ALTO', 3, 'P')"));
    // Three streets: 10 and 11 in neighbourhood 1, and 12 in neighbourhood 2. Each gets houses
    // 00010 and 00012 in area 201.
    for (const auto &[street, type, name, hood] :
         {std::tuple{10, "RUA", "DAS PEDRAS", 1}, std::tuple{11, "AV", "BEIRA MAR", 1}, std::tuple{12, "RUA", "DO MORRO", 2}}) {
        sql(QStringLiteral("insert into padrao.Logradouro (num_logr, Tip_logr, nom_logr) values (:l, :t, :n)"),
            {{"l", street}, {"t", QString::fromLatin1(type)}, {"n", QString::fromLatin1(name)}});
        sql(QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR) values (:l, :b)"), {{"l", street}, {"b", hood}});
        for (const char *house : {"00010", "00012"})
            sql(QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, cod_area_abrn) values (:l, :h, 201)"),
                {{"l", street}, {"h", QString::fromLatin1(house)}});
    }
    const LarvalReportDocument doc = run(303, surveyChoice(303, QStringLiteral("2000 - D. S. SUL")));
    EXPECT_EQ(doc.rowTexts(Kind::Heading),
              (QStringList{"Distrito Sanitário : SUL", "Área de Abrangência : CENTRO DE SAÚDE PORTO SUL"}));
    // Street 12 is absent because its neighbourhood is in another district. Street 11 comes before
    // street 10 despite its higher number. Each street appears once, not once per house.
    EXPECT_EQ(doc.detailCells(), (QList<QStringList>{{"11", "AV", "BEIRA MAR", "PORTO"}, {"10", "RUA", "DAS PEDRAS", "PORTO"}}));
    // Report 303 names no text file in the catalogue, so no text copy is made. Its document is
    // also set to A4.
    EXPECT_FALSE(doc.textCopy);
    EXPECT_TRUE(doc.a4);
}

// The same engine list and naming as the other report suites.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalReportListingsTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
