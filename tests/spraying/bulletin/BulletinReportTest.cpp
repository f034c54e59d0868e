// The daily spraying bulletin: the texts of a house's situation and address, and the landscape
// pages with each bulletin's header and houses, read from the database on both engines.

#include "support/StaffFixture.h"

#include "framework/Session.h"
#include "platform/report/Render.h"
#include "platform/report/TextFit.h"
#include "spraying/bulletin/TfrmBoletimBorrifacao.h"
#include "spraying/records/bulletins/SprayingReport.h"
#include "support/PrintedValues.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace vetra::spraying;
using vetra::test::execSql;

namespace {

// Each case pairs the situation columns with the text they must give, and the cases show the
// rules. Situation 0 prints the load, with 2.0 as "2" and 2.5 as "2,5", then the product. Part 0
// gives "Interna.", 1 gives "Externa." and 2 gives "Interna e externa.". Situation 1 uses the
// refusal code, where 1 is "Recusada" and 0 is "Fechada". All-null columns and codes outside these
// (3, 5, 4) give an empty text.
TEST(SprayedHouseTexts, TheSituationTellsWhatWasDoneInOrder)
{
    struct Case
    {
        HouseSituationColumns house;
        const char *text;
    };
    // A null QVariant stands for a column read as NULL; it fills any field a case leaves unset.
    const QVariant none;
    const Case cases[] = {
        {{0, 2.0, QStringLiteral("DELTAMETRINA - SC"), 0, none}, "Casa trabalhada, Qt Carga:2, DELTAMETRINA - SC, Interna."},
        {{0, 2.5, QStringLiteral("CYFLUTRINA - PM"), 2, none}, "Casa trabalhada, Qt Carga:2,5, CYFLUTRINA - PM, Interna e externa."},
        {{0, 10.0, none, 1, none}, "Casa trabalhada, Qt Carga:10, Externa."},
        {{1, none, none, none, 1}, "Casa não trabalhada, Recusada"},
        {{1, none, none, none, 0}, "Casa não trabalhada, Fechada"},
        {{none, none, none, none, none}, ""},
        {{3, none, none, 5, 4}, ""},
    };
    for (const Case &c : cases) {
        // Two cases expect the same empty text, so on failure the trace alone doesn't tell them
        // apart; the failing values printed by EXPECT_EQ do.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(houseSituationText(c.house), QString::fromUtf8(c.text));
    }
}

// The cases show how the parts are joined. The type and the street are joined by one space, so
// "RUA" gives "RUA DAS FLORES" and "AV " gives "AV BRASIL" with a single space. A number of 0
// still prints. A null number between a street and a complement leaves an empty slot, ", ,
// FUNDOS". All parts null give "".
TEST(SprayedHouseTexts, TheAddressJoinsOnlyTheFilledParts)
{
    struct Case
    {
        HouseAddress house;
        const char *text;
    };
    const QVariant none;
    const Case cases[] = {
        {{QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), 12, QStringLiteral("AP 3")}, "RUA DAS FLORES, 12, AP 3"},
        {{QStringLiteral("AV "), QStringLiteral("BRASIL"), 0, none}, "AV BRASIL, 0"},
        {{none, QStringLiteral("BECO"), none, QStringLiteral("FUNDOS")}, "BECO, , FUNDOS"},
        {{none, none, none, none}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(houseAddressText(c.house), QString::fromUtf8(c.text));
    }
}

// Runs once per database engine (see the instantiation at the end), over a fresh database from
// DbTest. Its helpers write bulletin headers and houses straight into the tables that the print
// reads.
class BulletinReport : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        vetra::framework::Session &s = vetra::framework::session();
        // These three session values make up the operation line; the expected text keeps them as
        // joined, with no space after "Período de".
        s.vDesOper3 = QStringLiteral("OPERACAO 2026");
        s.vDatInicOper2 = QStringLiteral("02/03/2026");
        s.vDatFimOper2 = QStringLiteral("30/11/2026");
        // Staff 3002 and 3004 belong to district 3000, where every header written by header()
        // sits. Staff 3005 belongs to district 4000, so a lookup in district 3000 doesn't find it.
        vetra::test::insertStaff(db(), {3002, 3000, QStringLiteral("agente a"), QStringLiteral("Agente A")});
        vetra::test::insertStaff(db(), {3004, 3000, QStringLiteral("encarregado"), QStringLiteral("Encarregado")});
        vetra::test::insertStaff(db(), {3005, 4000, QStringLiteral("de outro distrito"), QStringLiteral("Outro")});
    }
    void TearDown() override
    {
        // Clears the session values set in SetUp so they don't carry over into the next test.
        vetra::framework::resetSession();
        DbTest::TearDown();
    }
    // Writes one header row for operation 1 in district 3000, dated 3 March 2026 with a fixed
    // week; a null area, agent or leader is written as NULL.
    void header(int numbole, const QVariant &area, const QVariant &agent, const QVariant &leader, const QString &catbole)
    {
        execSql(db(),
                QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, semepid, "
                               "catbole, numsupe) values (:n, 1, 3000, :a, :d, :ag, 'SEMANA 10/2026', :c, :su)"),
                {{QStringLiteral("n"), numbole},
                 {QStringLiteral("a"), area},
                 {QStringLiteral("d"), QDateTime(QDate(2026, 3, 3), QTime(0, 0))},
                 {QStringLiteral("ag"), agent},
                 {QStringLiteral("c"), catbole},
                 {QStringLiteral("su"), leader}});
    }
    // Writes one house of a bulletin; any key missing from values comes back from value() as a
    // null QVariant, so that column is stored as NULL.
    void house(const QString &seqbole, int numbole, const QString &owner, const QVariantMap &values)
    {
        execSql(db(),
                QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, nomprop, SituacaoBoletim, "
                               "quacarg, proutil, uniborr, motirec, tiplogr, deslogr, numende, numapto) values (:s, :n, 1, "
                               "3000, :p, :situacao, :carga, :produto, :parte, :motivo, :tipo, :rua, :numero, :compl)"),
                QVariantMap{{QStringLiteral("s"), seqbole},
                            {QStringLiteral("n"), numbole},
                            {QStringLiteral("p"), owner},
                            {QStringLiteral("situacao"), values.value(QStringLiteral("situacao"))},
                            {QStringLiteral("carga"), values.value(QStringLiteral("carga"))},
                            {QStringLiteral("produto"), values.value(QStringLiteral("produto"))},
                            {QStringLiteral("parte"), values.value(QStringLiteral("parte"))},
                            {QStringLiteral("motivo"), values.value(QStringLiteral("motivo"))},
                            {QStringLiteral("tipo"), values.value(QStringLiteral("tipo"))},
                            {QStringLiteral("rua"), values.value(QStringLiteral("rua"))},
                            {QStringLiteral("numero"), values.value(QStringLiteral("numero"))},
                            {QStringLiteral("compl"), values.value(QStringLiteral("compl"))}});
    }
};

// Bulletins 1, 2 and 3 are written but the request asks for 1, 2 and 5. Bulletin 5 doesn't exist
// and bulletin 3 isn't asked for, so exactly two bulletins print.
TEST_P(BulletinReport, EachBulletinPrintsItsHeaderAndItsHouses)
{
    header(1, 101, 3002, 3004, QStringLiteral("CPA"));
    // 3B1 is written before 3A1; the print orders houses by their code, so 3A1 must come first.
    house(QStringLiteral("3B1"), 1, QStringLiteral("BIA"),
          {{QStringLiteral("situacao"), 1}, {QStringLiteral("motivo"), 1}, {QStringLiteral("tipo"), QStringLiteral("AV")},
           {QStringLiteral("rua"), QStringLiteral("BRASIL")}, {QStringLiteral("numero"), 40}});
    house(QStringLiteral("3A1"), 1, QStringLiteral("ANA"),
          {{QStringLiteral("situacao"), 0}, {QStringLiteral("carga"), 2.0}, {QStringLiteral("produto"), QStringLiteral("DELTAMETRINA - SC")},
           {QStringLiteral("parte"), 0}, {QStringLiteral("tipo"), QStringLiteral("RUA")},
           {QStringLiteral("rua"), QStringLiteral("DAS FLORES")}, {QStringLiteral("numero"), 12},
           {QStringLiteral("compl"), QStringLiteral("AP 3")}});
    // No area, an agent of another district and a leader not found; no houses.
    header(2, QVariant(), 3005, 3099, QStringLiteral("ZZ"));
    // Bulletin 3 exists but isn't requested; the check at the end proves only requested bulletins
    // reach the page.
    header(3, 102, 3002, QVariant(), QStringLiteral("RH"));

    // Each key is {numbole, operation, district}; the same three columns that header() writes.
    const BulletinPrintRequest request{{{1, 1, 3000}, {2, 1, 3000}, {5, 1, 3000}}};
    const BulletinPrintout printout = TfrmBoletimBorrifacao::read(db(), request);
    ASSERT_EQ(printout.bulletins.size(), 2);
    EXPECT_EQ(printout.operationLine, QStringLiteral("OPERACAO 2026 Período de02/03/2026 a 30/11/2026."));
    const BulletinPrintRow &first = printout.bulletins.at(0);
    EXPECT_EQ(first.numbole, QStringLiteral("1"));
    // The area code is followed directly by the area's name, with no separator.
    EXPECT_EQ(first.area, QStringLiteral("101CENTRO DE SAÚDE VILA NORTE"));
    // The agent's code and name are followed by two spaces and then the leader's part.
    EXPECT_EQ(first.agent, QStringLiteral("3002 - AGENTE A  Encarreg.:3004 - ENCARREGADO"));
    EXPECT_EQ(first.datborr, QStringLiteral("03/03/2026"));
    EXPECT_EQ(first.semepid, QStringLiteral("SEMANA 10/2026"));
    // A known category code is expanded with its description; the unknown "ZZ" of the second
    // bulletin stays bare.
    EXPECT_EQ(first.category, QStringLiteral("CPA - Cão positivo Amostral"));
    ASSERT_EQ(first.houses.size(), 2);
    EXPECT_EQ(first.houses.at(0).seqbole, QStringLiteral("3A1"));
    EXPECT_EQ(first.houses.at(0).situation, QStringLiteral("Casa trabalhada, Qt Carga:2, DELTAMETRINA - SC, Interna."));
    EXPECT_EQ(first.houses.at(0).address, QStringLiteral("RUA DAS FLORES, 12, AP 3"));
    EXPECT_EQ(first.houses.at(1).situation, QStringLiteral("Casa não trabalhada, Recusada"));
    EXPECT_EQ(first.houses.at(1).address, QStringLiteral("AV BRASIL, 40"));
    const BulletinPrintRow &second = printout.bulletins.at(1);
    // A null area prints as eight dashes instead of a code and name.
    EXPECT_EQ(second.area, QStringLiteral("--------"));
    // Agent 3005 belongs to another district, so its name is left empty after " - ". Leader 3099
    // isn't found at all, so the whole "Encarreg.:" part is left out.
    EXPECT_EQ(second.agent, QStringLiteral("3005 - "));
    EXPECT_EQ(second.category, QStringLiteral("ZZ"));
    EXPECT_TRUE(second.houses.isEmpty());

    const vetra::report::PageModel model = TfrmBoletimBorrifacao::layout(printout);
    EXPECT_EQ(model.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(model.pageLayout().pageSize().id(), QPageSize::A4);
    // Both bulletins, with their two houses and an empty list, fit on one landscape A4 page.
    ASSERT_EQ(model.pageCount(), 1);
    const QString text = model.pageText(0);
    for (const char *expected :
         {"Vetra - Zelmora", "KIRVANTE", "Boletim Diário", "OPERACAO 2026 Período de02/03/2026 a 30/11/2026.",
          "Cód. Boletim: 1 Área: 101CENTRO DE SAÚDE VILA NORTE Ag. Sanit.: 3002 - AGENTE A  Encarreg.:3004 - ENCARREGADO",
          "Data Borrifação: 03/03/2026 Seman. Epid.: SEMANA 10/2026 Categoria: CPA - Cão positivo Amostral",
          "Seguência: Proprietário:  Situação:  Endereço:",
          "3A1 ANA Casa trabalhada, Qt Carga:2, DELTAMETRINA - SC, Interna. RUA DAS FLORES, 12, AP 3",
          "3B1 BIA Casa não trabalhada, Recusada AV BRASIL, 40", "Cód. Boletim: 2 Área: -------- Ag. Sanit.: 3005 -",
          "Pag.: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The bulletin without houses still prints the column titles.
    EXPECT_EQ(text.count(QStringLiteral("Seguência:")), 2) << text.toStdString();
    // Bulletin 3 was written to the table but never asked for.
    EXPECT_FALSE(text.contains(QStringLiteral("Cód. Boletim: 3")));
}

// Builds the expected rows in step with the inserts and compares them field by field with what
// readBulletinPrintRows returns. The request order, duplicates and missing keys decide which rows
// come back and in what order.
TEST_P(BulletinReport, APrintOfManyBulletinsKeepsTheListsOrderAndEachBulletinsOwnRows)
{
    // Gives district 4000 an agent of its own, so an agent can be found in the other district too.
    vetra::test::insertStaff(db(), {4002, 4000, QStringLiteral("agente b"), QStringLiteral("Agente B")});
    // The same numbers in two operations and two districts; areas, agents and leaders that are
    // found, not found or missing; from none to three houses each.
    const QVariant none;
    // The arrays are indexed by n modulo their sizes, so combinations vary across bulletins. For
    // n=1 this gives area 101, agent 3002 and no leader; for n=4 it gives no area, agent 9999 and
    // no leader.
    const QVariant areas[] = {none, 101, 555, 301};
    const QVariant agents[] = {none, 3002, 3005, 4002, 9999};
    const QVariant leaders[] = {3004, none, 3005};
    // Names are keyed by (staff, district), because a name is found only in the staff member's own
    // district.
    const std::map<std::pair<int, int>, QString> names{{{3002, 3000}, QStringLiteral("AGENTE A")},
                                                       {{3004, 3000}, QStringLiteral("ENCARREGADO")},
                                                       {{3005, 4000}, QStringLiteral("DE OUTRO DISTRITO")},
                                                       {{4002, 4000}, QStringLiteral("AGENTE B")}};
    // Area 555 has no name here, so its expected text is the bare code.
    const std::map<int, QString> areaNames{{101, QStringLiteral("CENTRO DE SAÚDE VILA NORTE")},
                                           {301, QStringLiteral("CENTRO DE SAÚDE SOL NASCENTE")}};
    using Key = std::tuple<int, int, int>;
    std::map<Key, BulletinPrintRow> expected;
    QList<BulletinKey> all;
    // n numbers the 40 bulletins (10 numbers × 2 operations × 2 districts) in insertion order,
    // starting at 1.
    int n = 0;
    for (int numbole = 1; numbole <= 10; ++numbole) {
        for (int oper : {1, 2}) {
            for (int district : {3000, 4000}) {
                ++n;
                const QVariant area = areas[n % 4], agent = agents[n % 5], leader = leaders[n % 3];
                // 1 + n % 28 stays within 1..28, so every date is a valid March day.
                const QDate day(2026, 3, 1 + n % 28);
                execSql(db(),
                        QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, "
                                       "semepid, catbole, numsupe) values (:n, :o, :d, :a, :dt, :ag, :w, 'DE', :su)"),
                        {{QStringLiteral("n"), numbole}, {QStringLiteral("o"), oper}, {QStringLiteral("d"), district},
                         {QStringLiteral("a"), area}, {QStringLiteral("dt"), QDateTime(day, QTime(0, 0))},
                         {QStringLiteral("ag"), agent}, {QStringLiteral("w"), QStringLiteral("SE %1").arg(n)},
                         {QStringLiteral("su"), leader}});
                BulletinPrintRow row;
                row.numbole = QString::number(numbole);
                row.area = area.isNull() ? QStringLiteral("--------")
                                         : area.toString() + (areaNames.count(area.toInt()) ? areaNames.at(area.toInt()) : QString());
                // With no agent the text starts empty, and the leader's part keeps its leading
                // spaces. For n=15 (number 4, operation 2, district 3000) agent is null and leader
                // is 3004, giving "  Encarreg.:3004 - ENCARREGADO".
                if (!agent.isNull()) {
                    const auto name = names.find({agent.toInt(), district});
                    row.agent = agent.toString() + QStringLiteral(" - ") + (name == names.end() ? QString() : name->second);
                }
                // A null leader converts to 0, which no key holds, but the null check keeps that
                // case explicit.
                if (const auto name = names.find({leader.toInt(), district}); !leader.isNull() && name != names.end())
                    row.agent += QStringLiteral("  Encarreg.:") + leader.toString() + QStringLiteral(" - ") + name->second;
                row.datborr = day.toString(QStringLiteral("dd/MM/yyyy"));
                row.semepid = QStringLiteral("SE %1").arg(n);
                row.category = QStringLiteral("DE - Denúncia");
                // Written last to first: the print orders them by their code.
                for (int j = n % 4 - 1; j >= 0; --j) {
                    const QString owner = QStringLiteral("DONO %1-%2-%3-%4").arg(numbole).arg(oper).arg(district).arg(j);
                    execSql(db(),
                            QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, nomprop, "
                                           "SituacaoBoletim, tiplogr, deslogr, numende) values (:s, :n, :o, :d, :p, 0, 'RUA', 'A', :e)"),
                            {{QStringLiteral("s"), QStringLiteral("H%1").arg(j)}, {QStringLiteral("n"), numbole},
                             {QStringLiteral("o"), oper}, {QStringLiteral("d"), district}, {QStringLiteral("p"), owner},
                             {QStringLiteral("e"), j}});
                    // With load, product and part all NULL, the situation text is just "Casa
                    // trabalhada, " with its trailing comma and space.
                    row.houses.prepend({QStringLiteral("H%1").arg(j), owner, QStringLiteral("Casa trabalhada, "),
                                        QStringLiteral("RUA A, %1").arg(j)});
                }
                expected[{numbole, oper, district}] = row;
                all.append({numbole, oper, district});
            }
        }
    }

    // Every other bulletin, last first, one twice and two that do not exist.
    QList<BulletinKey> request;
    // i runs 39, 37, …, 1, so the request holds the 20 even-numbered bulletins (n = i + 1), last
    // first.
    for (qsizetype i = all.size() - 1; i >= 0; i -= 2)
        request.append(all.at(i));
    // Key {99, 1, 3000} was never written, so it must be skipped without shifting the rows after
    // it.
    request.insert(3, {99, 1, 3000});
    // all[37] (n=38) is already the second key of the request, so this bulletin is asked for twice
    // and must print twice.
    request.insert(7, all.at(all.size() - 3));
    // Operation 3 was never written for any bulletin.
    request.append({1, 3, 3000});

    const QList<BulletinPrintRow> rows = readBulletinPrintRows(db(), request);
    QList<BulletinPrintRow> wanted;
    for (const BulletinKey &k : request) {
        // Filtering the request against the map keeps the request's order and its duplicate, which
        // is exactly what the rows must match.
        if (const auto found = expected.find({k.numbole, k.numIdtoOper, k.nridedis}); found != expected.end())
            wanted.append(found->second);
    }
    ASSERT_EQ(rows.size(), wanted.size());
    // 20 distinct keys plus the repeated one; the two missing keys add nothing.
    ASSERT_EQ(rows.size(), 21);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const BulletinPrintRow &got = rows.at(i), &want = wanted.at(i);
        EXPECT_EQ(got.numbole, want.numbole);
        EXPECT_EQ(got.area, want.area);
        EXPECT_EQ(got.agent, want.agent);
        EXPECT_EQ(got.datborr, want.datborr);
        EXPECT_EQ(got.semepid, want.semepid);
        EXPECT_EQ(got.category, want.category);
        ASSERT_EQ(got.houses.size(), want.houses.size());
        for (qsizetype h = 0; h < got.houses.size(); ++h) {
            EXPECT_EQ(got.houses.at(h).seqbole, want.houses.at(h).seqbole);
            EXPECT_EQ(got.houses.at(h).nomprop, want.houses.at(h).nomprop);
            EXPECT_EQ(got.houses.at(h).situation, want.houses.at(h).situation);
            EXPECT_EQ(got.houses.at(h).address, want.houses.at(h).address);
        }
    }
    // Both an empty request and a request of only missing keys return no rows.
    EXPECT_TRUE(readBulletinPrintRows(db(), {}).isEmpty());
    EXPECT_TRUE(readBulletinPrintRows(db(), {{99, 1, 3000}}).isEmpty());
}

// Values as long as their fields take (the agent's and the leader's names 40, the area's 60, the
// week 40, the owner 60, the street 50, the complement 10): each goes on under itself where it
// stands and what is under it moves down. Every label keeps its place, its text and its gap before
// its value; the PDF shows every word of the values, nothing cut, overlapping or outside the
// printable area.
TEST_P(BulletinReport, LongValuesArePrintedWhole)
{
    // Each field is the length asked of one value for one bulletin.
    struct Case
    {
        int agent;
        int leader;
        int area;
        int week;
        int owner;
        int street;
        int complement;
    };
    // Three bulletins: short values, middle lengths, and every value at its field's full length as
    // listed in the comment above.
    const Case cases[] = {{8, 8, 26, 14, 20, 20, 4}, {30, 30, 45, 25, 45, 40, 10}, {40, 40, 60, 40, 60, 50, 10}};
    using vetra::test::valueOfLength;
    BulletinPrintRequest request;
    QStringList values;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        // Each bulletin gets its own agent, leader and area codes, 3006 onward and 950 onward, so
        // none clash with the fixture's staff 3002 to 3005.
        const int numbole = i + 1, agent = 3006 + 2 * i, leader = agent + 1, area = 950 + i;
        const QString agentName = valueOfLength(QStringLiteral("ANTÔNIO FRANCISCO GONÇALVES"), c.agent);
        const QString leaderName = valueOfLength(QStringLiteral("JOAQUIM NABUCO DE ARAÚJO"), c.leader);
        const QString areaName = valueOfLength(QStringLiteral("CENTRO DE SAÚDE JARDIM DAS ACÁCIAS"), c.area);
        const QString week = valueOfLength(QStringLiteral("SEMANA 10/2026"), c.week);
        const QString owner = valueOfLength(QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO ALBUQUERQUE"), c.owner);
        const QString street = valueOfLength(QStringLiteral("PRESIDENTE JUSCELINO KUBITSCHEK"), c.street);
        const QString complement = valueOfLength(QStringLiteral("BL C AP 1204"), c.complement);
        vetra::test::insertStaff(db(), {agent, 3000, agentName, QStringLiteral("Agente")});
        vetra::test::insertStaff(db(), {leader, 3000, leaderName, QStringLiteral("Encarregado")});
        execSql(db(), QStringLiteral("insert into padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) "
                                     "values (:a, :n, 3)"),
                {{QStringLiteral("a"), area}, {QStringLiteral("n"), areaName}});
        header(numbole, area, agent, leader, QStringLiteral("CPA"));
        // header() always writes its fixed week, so the long week is set afterwards.
        execSql(db(), QStringLiteral("update zk740051 set semepid = :w where numbole = :n"),
                {{QStringLiteral("w"), week}, {QStringLiteral("n"), numbole}});
        house(QStringLiteral("3A%1").arg(numbole), numbole, owner,
              {{QStringLiteral("situacao"), 0}, {QStringLiteral("carga"), 2.5}, {QStringLiteral("produto"), QStringLiteral("DELTAMETRINA - SC")},
               {QStringLiteral("parte"), 2}, {QStringLiteral("tipo"), QStringLiteral("AV")}, {QStringLiteral("rua"), street},
               {QStringLiteral("numero"), 12345}, {QStringLiteral("compl"), complement}});
        request.bulletins.append({numbole, 1, 3000});
        // These are the texts that must appear whole in the PDF; the leader's label is included
        // with its code, as "Encarreg.:3007" for the first bulletin.
        values << QString::number(area) + areaName << agentName << QStringLiteral("Encarreg.:%1").arg(leader) << leaderName
               << week << owner << street << complement;
    }

    const vetra::report::PageModel model = TfrmBoletimBorrifacao::layout(TfrmBoletimBorrifacao::read(db(), request));
    QStringList collisions;
    // Every overlap between drawn texts is turned into a readable line, so one failure message
    // lists them all.
    for (const vetra::report::TextCollision &c : vetra::report::textCollisions(model))
        collisions << vetra::report::describe(model, c);
    EXPECT_TRUE(collisions.isEmpty()) << collisions.join(QLatin1Char('\n')).toStdString();
    const QStringList labels{QStringLiteral("Cód. Boletim:"), QStringLiteral("Área:"), QStringLiteral("Ag. Sanit.:"),
                             QStringLiteral("Data Borrifação:"), QStringLiteral("Seman. Epid.:"), QStringLiteral("Categoria:")};
    QList<double> weekLabelTops;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const vetra::report::PageItem &item : model.items(page)) {
            // Only text items that are exactly one of the labels are checked; values and other
            // texts are skipped.
            if (item.kind != vetra::report::PageItem::Kind::Text || !labels.contains(item.text))
                continue;
            SCOPED_TRACE(item.text.toStdString());
            // The label is drawn where it was placed and with its whole text, so a long value
            // neither pushed it aside nor cut it.
            EXPECT_DOUBLE_EQ(item.drawnRect.left(), item.rect.left());
            EXPECT_EQ(item.drawnText, item.text);
            // labels.at(4) is "Seman. Epid.:", which appears once per bulletin; the assert below
            // relies on that count.
            if (item.text == labels.at(4))
                weekLabelTops << item.rect.top();
        }
    }
    // The first bulletin's short values keep every position: its second line where it always stood.
    ASSERT_EQ(weekLabelTops.size(), int(std::size(cases)));
    EXPECT_NEAR(weekLabelTops.first(), 10 + 30 + 8, 1e-6);

    // The temporary directory and the PDF inside it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boletim.pdf"));
    ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
    // Checks each listed value in the rendered PDF against the page's printable area and returns
    // one fault per problem found.
    const QStringList faults = vetra::test::wholeValueFaults(pdf, values, vetra::report::printableArea(model));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The preview starts without any bulletin on its page and redraws from the request it receives.
TEST_P(BulletinReport, ThePreviewShowsWhatItIsHanded)
{
    header(1, 101, 3002, 3004, QStringLiteral("AM"));
    TfrmBoletimBorrifacao preview;
    // Before receive() nothing has been read, so the page has no bulletin header.
    EXPECT_FALSE(preview.model().pageText(0).contains(QStringLiteral("Cód. Boletim:")));
    preview.receive({{{1, 1, 3000}}});
    // The category "AM" is expanded to "AM - Amostral", showing the received bulletin was read and
    // laid out.
    EXPECT_TRUE(preview.model().pageText(0).contains(QStringLiteral("Categoria: AM - Amostral")))
        << preview.model().pageText(0).toStdString();
}

} // namespace

// Every TEST_P of BulletinReport runs once for each engine that allEngines() returns, with
// engineName giving each run its name.
INSTANTIATE_TEST_SUITE_P(Engines, BulletinReport, vetra::test::allEngines(), vetra::test::engineName);
