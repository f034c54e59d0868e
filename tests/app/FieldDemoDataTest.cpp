// The demo's field-to-laboratory data on a fresh schema, installed as vetra-db init --demo does,
// then walked through the records services: a sample with a collar, a field exam, a protocol
// within the quota and its reception.

#include "app/FieldDemoData.h"

#include "canine_survey/records/samples/SampleSave.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/reception/Reception.h"
#include "registers/records/territory/EpiWeek.h"
#include "registers/records/streets/StreetDemoData.h"
#include "shell/startup/Deployment.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingCatalogues.h"

#include "support/StaffFixture.h"

#include <QDate>
#include <QImage>
#include <stdexcept>

using vetra::app::FieldDemoData;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace {

// The staff code of the laboratory user who receives protocols and signs laudos; the signature
// test looks its row up by this code.
constexpr int kLaboratoryUser = 9100;

// Runs once per database engine. Each test starts on a fresh database with the demo accounts,
// campaigns and standard streets, then installs the field demo once. Tests that install again
// check what a second run does.
class FieldDemo : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        vetra::shell::Deployment::installDemoAccounts(db());
        vetra::shell::Deployment::installCampaigns(db());
        vetra::registers::StreetDemoData::install(db());
        // The installer's list of what it wrote; the second-install tests expect it to be empty,
        // or to have no "Categorias" entry.
        installed = FieldDemoData::install(db());
        // The year comes from the server clock, the same clock the installer's rows were dated by.
        year = db().serverNow().date().year();
        // The inquiry of that year; tests that use it assert first that it is not null.
        numinca = vetra::lab_intake::inquiryOfYear(db(), year);
    }

    // First column of the first row as a whole number; a null result reads as 0.
    int count(const QString &sql, const QVariantMap &values = {}) { return scalar(db(), sql, values).toInt(); }

    // Each row of sql as whole numbers.
    QList<QList<int>> numbers(const QString &sql, const QVariantMap &values = {})
    {
        QList<QList<int>> rows;
        for (const QVariantList &row : rowsOf(db(), sql, values)) {
            QList<int> r;
            // toInt turns a null column into 0, so a missing quantity compares equal to zero.
            for (const QVariant &v : row)
                r << v.toInt();
            rows << r;
        }
        return rows;
    }

    // Rows of every table the installer writes, in one list to compare before and after.
    QList<int> tableSizes()
    {
        QList<int> sizes;
        // The list keeps this fixed order, so two snapshots compare table by table, the quota
        // table zk740047 included.
        for (const char *table : {"zk740030", "zk740008", "zk740006", "coleira_saldo", "Coleira_transacoes",
                                  "laboratorio_cota", "zk740007", "digita_result_distrito", "tipo_metodo_exame_tipo_amostra",
                                  "Tipo_resultado_Tipo_metodo_exame", "lote_exame", "lote_exame_distrito", "assinatura",
                                  "zk740047"})
            sizes << count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        return sizes;
    }

    QStringList installed;
    int year = 0;
    QVariant numinca;
};

TEST_P(FieldDemo, EveryDistrictHasAreaBlocksTeamCollarsAndQuota)
{
    EXPECT_FALSE(installed.isEmpty());
    ASSERT_FALSE(numinca.isNull());
    for (int d : FieldDemoData::districts()) {
        SCOPED_TRACE(d);
        const QVariantMap district{{QStringLiteral("d"), d}};
        // Exactly one area per district.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740030 where nridedis = :d"), district), 1);
        // The join also proves each block belongs to an existing area of the same district.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740008 b join zk740030 a on (a.nridedis = b.nridedis "
                                       "and a.nrideaab = b.nrideaab) where b.nridedis = :d"),
                        district),
                  FieldDemoData::blocksPerArea);
        // The bulletin offers the district's staff that is not marked "E": the demo user and the team.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740006 where nridedis = :d and controle <> 'E'"), district), 4);
        // Each agent and the leader appear once, under the district's own code.
        for (int code : {FieldDemoData::firstAgent(d), FieldDemoData::secondAgent(d), FieldDemoData::teamLeader(d)})
            EXPECT_EQ(count(QStringLiteral("select count(*) from zk740006 where nridedis = :d and cdauxsan = :c"),
                            {{QStringLiteral("d"), d}, {QStringLiteral("c"), code}}),
                      1)
                << code;

        // The leader's ready collars, explained by one journal row.
        const QVariantMap team{{QStringLiteral("d"), d}, {QStringLiteral("l"), FieldDemoData::teamLeader(d)}};
        const int n = FieldDemoData::readyCollarsPerSize;
        const QList<QList<int>> balance =
            numbers(QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                                        "from coleira_saldo where nridedis = :d and cdauxsan = :l"),
                   team);
        ASSERT_EQ(balance.size(), 1);
        // The leader holds the same number of ready collars of each of the three sizes.
        EXPECT_EQ(balance[0], (QList<int>{n, n, n}));
        const QList<QList<int>> journal = numbers(
            QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                                 "from Coleira_transacoes where nridedis = :d and cdauxsan = :l and status_registro = 'ATIVO'"),
            team);
        ASSERT_EQ(journal.size(), 1);
        // A single active journal row matches the balance, so the whole balance comes from one
        // recorded movement.
        EXPECT_EQ(journal[0], balance[0]);

        // Each district can still draw its full monthly quota in every month of the year.
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), d, numinca, month), FieldDemoData::monthlyQuota) << month;
    }
    // The laboratory handed out its whole pool.
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(vetra::lab_intake::quotaBalance(db(), vetra::lab_intake::laboratoryPool, numinca, month), 0) << month;
    // The monthly quota table holds the same shares, one row per month of the inquiry's year.
    const QList<QList<int>> table = numbers(
        QStringLiteral("select cotames, cotaAno, cota1000, cota5000, cota9000, cotaCCZ, CotaTotal from zk740047 "
                       "where numinca = :pinca order by CodigoCota"),
        {{QStringLiteral("pinca"), numinca}});
    ASSERT_EQ(table.size(), 12);
    const int q = FieldDemoData::monthlyQuota;
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(table[month - 1], (QList<int>{month, year, q, q, q, 0, 9 * q})) << month;
    // Only district 1000 types field exams.
    EXPECT_EQ(numbers(QStringLiteral("select numdistrito from digita_result_distrito")),
              (QList<QList<int>>{{FieldDemoData::examDistrict()}}));
}

// Bulletins record the area's code and the laudo names it from the standard street database:
// each demo area is that database's first area of the district, under its code and name.
TEST_P(FieldDemo, EachAreaIsTheStandardStreetDatabasesAreaOfItsDistrict)
{
    for (int d : FieldDemoData::districts()) {
        SCOPED_TRACE(d);
        const QList<QVariantList> areas = rowsOf(
            db(), QStringLiteral("select a.nrideaab, a.dsideaab, p.DES_AREA_ABRN, p.COD_DITR_SANI, a.nrantaab from zk740030 a "
                                 "left join padrao.AreaAbrang p on (p.COD_AREA_ABRN = a.nrideaab) where a.nridedis = :d"),
            {{QStringLiteral("d"), d}});
        ASSERT_EQ(areas.size(), 1);
        const QVariantList &area = areas.first();
        // The area code is the district's thousands times 100 plus 1: district 5000 expects area
        // 501.
        EXPECT_EQ(area.at(0).toInt(), d / 1000 * 100 + 1);
        EXPECT_FALSE(area.at(2).toString().trimmed().isEmpty());
        // The area's name is the standard database's name, copied unchanged and not blank.
        EXPECT_EQ(area.at(1).toString(), area.at(2).toString());
        // The standard area belongs to the same district, by thousands: 5 for district 5000.
        EXPECT_EQ(area.at(3).toInt(), d / 1000);
        // nrantaab holds the area's own code.
        EXPECT_EQ(area.at(4).toString(), area.at(0).toString());
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740008 where nridedis = :d and nrideaab = :a"),
                        {{QStringLiteral("d"), d}, {QStringLiteral("a"), area.at(0)}}),
                  FieldDemoData::blocksPerArea);
    }
    // District 1000's area carries its standard name exactly.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select dsideaab from zk740030 where nridedis = 1000")),
              (QList<QVariantList>{{QStringLiteral("CENTRO DE SAÚDE VILA NORTE")}}));
}

// A district whose area the standard street database lacks stops the whole install.
TEST_P(FieldDemo, AnAreaMissingFromTheStandardStreetDatabaseWritesNothing)
{
    // District 5000's blocks and area go first, then its standard area 501, so the install has to
    // write that district again and finds no standard area for it.
    execSql(db(), QStringLiteral("delete from zk740008 where nridedis = 5000"));
    execSql(db(), QStringLiteral("delete from zk740030 where nridedis = 5000"));
    execSql(db(), QStringLiteral("delete from padrao.AreaAbrang where COD_AREA_ABRN = 501"));
    // The snapshot is taken after the deletions, so it shows only what the failed install would
    // add.
    const QList<int> before = tableSizes();
    EXPECT_THROW(FieldDemoData::install(db()), std::runtime_error);
    // Nothing changed in any table: the install either writes all of its rows or none.
    EXPECT_EQ(tableSizes(), before);
}

TEST_P(FieldDemo, WeeksCoverTheYearWithoutGaps)
{
    const QList<QVariantList> weeks = rowsOf(
        db(), QStringLiteral("select nridesep, dtinisep, dtfimsep from zk740007 where nrideano = :y order by nridesep"),
        {{QStringLiteral("y"), year}});
    // The year has 52 or 53 weeks.
    ASSERT_GE(weeks.size(), 52);
    ASSERT_LE(weeks.size(), 53);
    // Week 1 holds 4 January; each week starts the day after the previous one ends.
    EXPECT_LE(weeks.first().value(1).toDate(), QDate(year, 1, 4));
    EXPECT_GE(weeks.first().value(2).toDate(), QDate(year, 1, 4));
    for (int i = 1; i < weeks.size(); ++i) {
        // From the second row on, the weeks are numbered 2, 3, … in order.
        EXPECT_EQ(weeks[i].value(0).toInt(), i + 1);
        // Each week starts the day after the previous one ends, so there are no gaps and no
        // overlaps.
        EXPECT_EQ(weeks[i].value(1).toDate(), weeks[i - 1].value(2).toDate().addDays(1)) << i;
    }
    // Bulletins copy a week's label into their eleven-character week column.
    for (const QVariantList &w : rowsOf(db(), QStringLiteral("select dsidesep from zk740007")))
        EXPECT_LE(w.value(0).toString().size(), 11) << w.value(0).toString().toStdString();
    // A mid-year date finds its week in the same year.
    const auto midYear = vetra::registers::EpiWeek::ofDate(db(), QDate(year, 7, 1));
    ASSERT_TRUE(midYear.has_value());
    EXPECT_EQ(midYear->year, year);
}

TEST_P(FieldDemo, ABulletinOfDistrict1000GoesFromTheFieldToTheLaboratory)
{
    ASSERT_FALSE(numinca.isNull());
    const int district = FieldDemoData::examDistrict();
    // The typing user is coded district + 1, for example 1001 for district 1000.
    const int user = district + 1;
    const int leader = FieldDemoData::teamLeader(district);
    const QDateTime now = db().serverNow();
    const vetra::canine_survey::BulletinKey bulletin{numinca.toInt(), district, 1};
    // The bulletin row is inserted directly: collected yesterday, typed now, with both agents and
    // the leader of the exam district.
    execSql(db(),
            QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtdigboletim, "
                           "cdauxsandig, cdauxsan1, cdauxsan2, numsuperv, catboletim, sitboletim) values (:i, :d, 1, 1, :coleta, "
                           ":agora, :u, :a1, :a2, :l, 'AM', 0)"),
            {{QStringLiteral("i"), numinca},
             {QStringLiteral("d"), district},
             {QStringLiteral("coleta"), now.addDays(-1)},
             {QStringLiteral("agora"), now},
             {QStringLiteral("u"), user},
             {QStringLiteral("a1"), FieldDemoData::firstAgent(district)},
             {QStringLiteral("a2"), FieldDemoData::secondAgent(district)},
             {QStringLiteral("l"), leader}});

    // The district's configuration as the exam group reads it: a method for a material in the
    // district, a batch of it released there and valid now, and its "NR" result.
    const QList<QVariantList> methods = rowsOf(
        db(), QStringLiteral("select id_tipo_metodo_exame, id_tipo_amostra from tipo_metodo_exame_tipo_amostra "
                             "where numDistrito = :d"),
        {{QStringLiteral("d"), district}});
    // The district has exactly one method for one material, and the batch and result lookups below
    // rely on it.
    ASSERT_EQ(methods.size(), 1);
    const QVariant method = methods[0].value(0);
    const QVariant material = methods[0].value(1);
    // The batch must be released to the district and its expiry must not have passed on the
    // server's date.
    const QVariant batch = scalar(db(),
                                  QStringLiteral("select a.Id_lote_exame from lote_exame a left join lote_exame_distrito b "
                                                 "on (a.Id_lote_exame = b.id_lote_exame) where b.NumDistrito = :d and "
                                                 "a.id_tipo_metodo_exame = :m and a.Data_validade >= getdate()"),
                                  {{QStringLiteral("d"), district}, {QStringLiteral("m"), method}});
    ASSERT_FALSE(batch.isNull());
    const QVariant notPerformed = scalar(
        db(), QStringLiteral("select a.Id_Tipo_resultado from Tipo_resultado_Tipo_metodo_exame a left join tipo_resultado b "
                             "on (a.Id_Tipo_resultado = b.Id_Tipo_resultado) where a.id_tipo_metodo_exame = :m and b.nome = 'NR'"),
        {{QStringLiteral("m"), method}});
    ASSERT_FALSE(notPerformed.isNull());

    vetra::canine_survey::SampleSaveRequest request;
    request.bulletin = bulletin;
    request.codamostra = QStringLiteral("1A1");
    request.leader = leader;
    request.collar = QStringLiteral("M");
    request.numInca = numinca.toString();
    request.user = user;
    // The callback writes the sample row and its "NR" exam, stamped with the server time that save
    // hands it. The checks below then show what save itself did to the collars.
    const auto outcome = vetra::canine_survey::SampleSave::save(db(), request, [&](const QDateTime &serverTime) {
        execSql(db(),
                QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira, "
                               "dtdigsequencia) values (:i, :d, 1, '1A1', 'M', :t)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), district}, {QStringLiteral("t"), serverTime}});
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Numinca, Numdistrito, Numboletim, Codamostra, Id_Tipo_resultado, "
                               "Dtresultamostra, Id_lote_exame, Id_tipo_metodo_exame, Id_tipo_amostra, Inserido_por, "
                               "Inseriodo_em) values (1, :i, :d, 1, '1A1', :r, :t, :b, :m, :a, :u, :t)"),
                {{QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("r"), notPerformed},
                 {QStringLiteral("t"), serverTime},
                 {QStringLiteral("b"), batch},
                 {QStringLiteral("m"), method},
                 {QStringLiteral("a"), material},
                 {QStringLiteral("u"), user}});
    });
    ASSERT_TRUE(outcome.saved()) << outcome.message.toStdString();
    const int n = FieldDemoData::readyCollarsPerSize;
    EXPECT_EQ(numbers(QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                                     "from coleira_saldo where nridedis = :d and cdauxsan = :l"),
                      {{QStringLiteral("d"), district}, {QStringLiteral("l"), leader}}),
              (QList<QList<int>>{{n, n - 1, n}}));
    // One journal row records that use, moving medium collars only.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Coleira_transacoes where nridedis = :d and cdauxsan = :l and "
                                   "operacao = 'UsoBoletim-1' and qt_coleira_media_pronta <> 0 and qt_coleira_pequena_pronta = 0 "
                                   "and qt_coleira_grande_pronta = 0"),
                    {{QStringLiteral("d"), district}, {QStringLiteral("l"), leader}}),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame where Codamostra = '1A1' and Id_Tipo_resultado = :r"),
                    {{QStringLiteral("r"), notPerformed}}),
              1);

    // The protocol, charged to the current month of the demo quota.
    const int month = now.date().month();
    // Protocol for bulletin 1 of the district.
    const qint64 numproto = vetra::lab_intake::generateProtocol(db(), {numinca, district, {1}, numinca, month, user});
    // The protocol takes one unit of that month's quota.
    EXPECT_EQ(vetra::lab_intake::quotaAvailability(db(), district, numinca, month), FieldDemoData::monthlyQuota - 1);
    const QList<vetra::lab_intake::ArrivingBulletin> arriving = vetra::lab_intake::arrivingBulletins(db(), numinca, numproto);
    ASSERT_EQ(arriving.size(), 1);
    // The bulletin arrives in time and carries its one sample.
    EXPECT_EQ(arriving[0].arrival, vetra::lab_intake::Arrival::InTime);
    EXPECT_EQ(arriving[0].samples, QStringList{"1A1"});

    // The laboratory receives it under a code of the district and month.
    const QString code = QStringLiteral("1%1%2").arg(vetra::lab_intake::monthCode(month)).arg(1);
    // The code must pass the check before the protocol is received under it.
    ASSERT_TRUE(vetra::lab_intake::checkLabCode(db(), code, numinca).ok());
    const auto received = vetra::lab_intake::receiveProtocol(db(), numinca, numproto, code, kLaboratoryUser);
    EXPECT_EQ(received.code, code);
    EXPECT_EQ(received.bulletins, 1);
    EXPECT_EQ(received.samples, 1);
    // The protocol then reports the code it was received under.
    EXPECT_EQ(vetra::lab_intake::receivedCode(db(), numinca, numproto), code);
}

TEST_P(FieldDemo, TheLaboratoryUserSignsTheLaudoUnderATechnicalLead)
{
    // The releaser's laboratory row: name, council, council code, title and signature picture.
    const QList<QVariantList> releaser = rowsOf(
        db(), QStringLiteral("select z.Nome, c.Nome, z.CodigoConselho, z.Escolaridade, z.Distrito, s.imagen from zk740006 z "
                             "join conselho c on (c.Id_conselho = z.Id_conselho) "
                             "join assinatura s on (s.cdauxsan = z.cdauxsan and s.nridedis = z.nridedis) "
                             "where z.cdauxsan = :c"),
        {{QStringLiteral("c"), kLaboratoryUser}});
    ASSERT_EQ(releaser.size(), 1);
    // Name, council name, council code and title are each filled in.
    for (int column : {0, 1, 2, 3})
        EXPECT_FALSE(releaser.at(0).at(column).toString().trimmed().isEmpty()) << column;
    // The laboratory user's staff row is in district 10.
    EXPECT_EQ(releaser.at(0).at(4).toInt(), 10);
    // The stored signature bytes decode to a picture.
    EXPECT_FALSE(QImage::fromData(releaser.at(0).at(5).toByteArray()).isNull());

    // One central row is the technical lead, with its council.
    const QList<QVariantList> lead = rowsOf(
        db(), QStringLiteral("select z.cdauxsan, c.Nome from zk740006 z join conselho c on (c.Id_conselho = z.Id_conselho) "
                             "where z.nridedis = 0 and z.CodigoConselho is not null and z.ResponsavelTecnico = 'SIM'"));
    ASSERT_EQ(lead.size(), 1);
    EXPECT_EQ(lead.at(0).at(0).toInt(), FieldDemoData::technicalLead());
}

TEST_P(FieldDemo, ASecondInstallAddsNothing)
{
    const QList<int> before = tableSizes();
    // A second install reports nothing written and changes no table.
    EXPECT_TRUE(FieldDemoData::install(db()).isEmpty());
    EXPECT_EQ(tableSizes(), before);
}

TEST_P(FieldDemo, DistrictsKeyInSprayingBulletinsOfTheOperationOfToday)
{
    const QDate today = db().serverNow().date();
    const QList<QList<int>> operations = numbers(QStringLiteral("select NUM_IDTO_OPER from zk740050"));
    // The demo has exactly one operation, and its period covers today.
    ASSERT_EQ(operations.size(), 1);
    const auto period = vetra::spraying::operationPeriod(db(), operations[0][0]);
    ASSERT_TRUE(period);
    EXPECT_TRUE(period->contains(today));
    // Today has a week label to put on a bulletin.
    EXPECT_TRUE(vetra::spraying::weekLabelOf(db(), today).has_value());
    // Every category of the bulletins' list, active, each once.
    QStringList names;
    // Comparing the sorted active names with the sorted list shows every category is active and
    // none is repeated.
    for (const vetra::spraying::CatalogueRow &row : vetra::spraying::activeCategories(db()))
        names << row.name;
    names.sort();
    QStringList expected = vetra::spraying::categoryNames();
    expected.sort();
    EXPECT_EQ(names, expected);
    // Each district has its area, agents and a leader to put on a bulletin.
    for (int d : FieldDemoData::districts()) {
        SCOPED_TRACE(d);
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740030 where nridedis = :d"), {{QStringLiteral("d"), d}}), 1);
        // All three of the district's codes have rows in that district.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740006 where nridedis = :d and cdauxsan in (:a, :b, :l)"),
                        {{QStringLiteral("d"), d},
                         {QStringLiteral("a"), FieldDemoData::firstAgent(d)},
                         {QStringLiteral("b"), FieldDemoData::secondAgent(d)},
                         {QStringLiteral("l"), FieldDemoData::teamLeader(d)}}),
                  3);
    }
    // A second run adds no category.
    EXPECT_TRUE(FieldDemoData::install(db()).filter(QStringLiteral("Categorias")).isEmpty());
    // The category table holds as many rows as there are names, so the second run added no
    // duplicates.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Borrifacao_Categoria")), int(expected.size()));
}

// Every test runs on each engine from allEngines, with engineName naming each instance.
INSTANTIATE_TEST_SUITE_P(Engines, FieldDemo, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
