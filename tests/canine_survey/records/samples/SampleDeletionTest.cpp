// Deleting a bulletin with its samples and the last sample of a bulletin: everything goes in one
// transaction with the collars given back and the log row; a failure half-way changes nothing,
// is logged after the rollback and is never a success.

#include "support/CanineFixture.h"

#include "canine_survey/records/samples/SampleDeletion.h"
#include "canine_survey/records/samples/SampleSave.h"

#include "support/Workstations.h"

#include <functional>
#include <stdexcept>

using namespace vetra::canine_survey;

namespace {

// Seeds a team's collar balance, a district-2000 bulletin whose samples use different collar
// sizes, a same-numbered bulletin in district 3000, and exam and quality-mark rows. Read-back
// helpers turn these into strings and lists so the expectations can be compared in one line. The
// tests call deleteBulletin and deleteSample, then check the rows, the collar balance, the collar
// journal (Coleira_transacoes) and the log (tablog) together. Separate tests make each step fail
// and check that nothing moved. Two concurrency tests run a second connection through Workstations
// or HeldTransaction against the same database, for every engine and level.
class SampleDeletionDb : public vetra::test::CanineDbTest
{
protected:
    // The values 77, 2000 and 3 reappear in the log row as cdauxsan, nridedis and numinca, and 77
    // appears as inseridoPor in the journal.
    const DeletionActor actor{77, 2000, 3};
    // Inquiry 3, district 2000, bulletin 25: the same triple the exam rows and the journal text
    // use.
    const BulletinKey bulletin{3, 2000, 25};

    // The team of leader 55 holds 3 small and 1 large ready collars; its bulletin has sample A (P).
    void teamWithABulletinOfOneSample()
    {
        execSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                               "qt_coleira_media_pronta, qt_coleira_grande_pronta) values (1, 2000, 55, 3, 0, 1)"));
        // 55 becomes the bulletin's team leader (numsuperv), and the collars given back go to that
        // team's balance row. Later tests change numsuperv to move the collars to another team or
        // to leave the bulletin without a leader.
        addBulletin(bulletin, QVariant(), 55);
        addSample(bulletin, QStringLiteral("2A25"), QStringLiteral("P"));
    }

    // That bulletin with samples A (P), B (NENHUM), C (G), D (P).
    void fillBulletin()
    {
        teamWithABulletinOfOneSample();
        addSample(bulletin, QStringLiteral("2B25"), QStringLiteral("NENHUM"));
        addSample(bulletin, QStringLiteral("2C25"), QStringLiteral("G"));
        addSample(bulletin, QStringLiteral("2D25"), QStringLiteral("P"));
        // A bulletin of the same number in another district stays.
        addBulletin({3, 3000, 25}, QVariant(), 56);
        addSample({3, 3000, 25}, QStringLiteral("3A25"), QStringLiteral("P"));
        // The laboratory's exams of 2A25, 2D25 and 3A25, and quality marks of 2D25 and 3A25.
        int exam = 0;
        // Two exam rows per sample, with ids 1 to 6 in insert order, so laboratoryRows starts as
        // 2A25,2A25,2D25,2D25,3A25,3A25.
        for (const auto &[district, code] : {std::pair{2000, "2A25"}, std::pair{2000, "2D25"}, std::pair{3000, "3A25"}}) {
            for (int method = 0; method < 2; ++method)
                vetra::test::execSql(db(),
                                     QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca) "
                                                    "values (:e, :c, 25, :d, 3)"),
                                     {{QStringLiteral("e"), ++exam}, {QStringLiteral("c"), QString::fromLatin1(code)},
                                      {QStringLiteral("d"), district}});
        }
        for (const auto &[district, code] : {std::pair{2000, "2D25"}, std::pair{3000, "3A25"}})
            vetra::test::execSql(db(),
                                 QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, "
                                                "Codamostra, Id_tipo_qualidade_amostra) values (3, :d, 25, :c, 5)"),
                                 {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("d"), district}});
    }
    // The samples that still have exams and quality marks, as "exams|marks".
    QString laboratoryRows()
    {
        QStringList exams;
        for (const QVariantList &r : vetra::test::rowsOf(db(), QStringLiteral("select Codamostra from exame order by Id_exame")))
            exams << r.value(0).toString();
        QStringList marks;
        for (const QVariantList &r : vetra::test::rowsOf(
                 db(), QStringLiteral("select Codamostra from Exame_Tipo_qualidade_amostra order by Codamostra")))
            marks << r.value(0).toString();
        return exams.join(QLatin1Char(',')) + QLatin1Char('|') + marks.join(QLatin1Char(','));
    }
    void execSql(const QString &sql) { vetra::test::execSql(db(), sql); }
    // "P,M,G" of the team's ready collars; empty when it has no row.
    QString balance(int leader)
    {
        const auto rows = vetra::test::rowsOf(
            db(), QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                                 "from coleira_saldo where nridedis = 2000 and cdauxsan = :l"),
            {{QStringLiteral("l"), leader}});
        if (rows.isEmpty())
            return {};
        // The balance is read only for district 2000, so the team of another district is never
        // seen here.
        return QStringLiteral("%1,%2,%3").arg(rows[0].value(0).toInt()).arg(rows[0].value(1).toInt()).arg(rows[0].value(2).toInt());
    }
    // Each journal row as "operacao cdauxsan P,M,G observacao".
    QStringList journal()
    {
        QStringList out;
        for (const QVariantList &r : vetra::test::rowsOf(
                 db(), QStringLiteral("select operacao, cdauxsan, qt_coleira_pequena_pronta, qt_coleira_media_pronta, "
                                      "qt_coleira_grande_pronta, observacao, nridedis, inseridoPor "
                                      "from Coleira_transacoes order by id_coleira_transacoes")))
            out << QStringLiteral("%1 %2 %3,%4,%5 %6 %7 %8")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                            r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString());
        return out;
    }
    // The columns come in a fixed order (id, codamostra, descricao, numboletim, cdauxsan,
    // nridedis, numinca), and the tests read them by position.
    QList<QVariantList> log()
    {
        return vetra::test::rowsOf(db(), QStringLiteral("select id_tablog, codamostra, descricao, numboletim, cdauxsan, "
                                                        "nridedis, numinca from tablog order by id_tablog"));
    }
    int bulletins() { return count(QStringLiteral("select count(*) from zk740041")); }
    int samples() { return count(QStringLiteral("select count(*) from zk740042")); }
};

// The collars A:P, B:NENHUM, C:G and D:P return P:2, M:0 and G:1, so the balance goes from 3,0,1
// to 5,0,2. Only the exams and marks of district 2000 go; the district-3000 bulletin keeps its
// sample and its rows, and one journal row records the whole return.
TEST_P(SampleDeletionDb, BulletinGoesWithItsSamplesCollarsAndOneLogRow)
{
    fillBulletin();
    const DeletionOutcome outcome = SampleDeletion::deleteBulletin(db(), bulletin, actor, {});
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(bulletins(), 1);
    EXPECT_EQ(samples(), 1);
    EXPECT_TRUE(sampleCodes(bulletin).isEmpty());
    EXPECT_EQ(balance(55), QStringLiteral("5,0,2"));
    EXPECT_EQ(laboratoryRows(), QStringLiteral("3A25,3A25|3A25"));
    EXPECT_EQ(journal(), QStringList{QStringLiteral("DeletaBoletim-25 55 2,0,1 Deletou boletim: 25,P:2,M:0,G:1 2000 77")});
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{1, QStringLiteral(""), QStringLiteral("Exclusão de boletim bem sucedido."), 25, 77, 2000, 3}));
}

// With no collars to give back, the deletion succeeds even though the bulletin has no leader.
// Compare the failure case "sample: no team leader", where a P collar has to go back.
TEST_P(SampleDeletionDb, BulletinWithoutCollarsMovesNoStock)
{
    fillBulletin();
    execSql(QStringLiteral("update zk740042 set tamanhoColeira = 'NENHUM'"));
    execSql(QStringLiteral("update zk740041 set numsuperv = null"));
    const DeletionOutcome outcome = SampleDeletion::deleteBulletin(db(), bulletin, actor, {});
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(samples(), 1);
    EXPECT_EQ(balance(55), QStringLiteral("3,0,1"));
    EXPECT_TRUE(journal().isEmpty());
}

// Deleting 2D25 returns its single P collar (3,0,1 to 4,0,1) and removes its two exams and its
// mark. The journal observation ends with "Amostra:2D25" straight after the counts.
TEST_P(SampleDeletionDb, LastSampleGoesWithItsCollar)
{
    fillBulletin();
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2D25"), actor, {});
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(sampleCodes(bulletin), (QStringList{QStringLiteral("2A25"), QStringLiteral("2B25"), QStringLiteral("2C25")}));
    EXPECT_EQ(balance(55), QStringLiteral("4,0,1"));
    EXPECT_EQ(laboratoryRows(), QStringLiteral("2A25,2A25,3A25,3A25|3A25"));
    EXPECT_EQ(journal(),
              QStringList{QStringLiteral("DeletaAmostra-25 55 1,0,0 Deletou uma amostra, boletim: 25,P:1,M:0,G:0Amostra:2D25 2000 77")});
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("2D25"));
    EXPECT_EQ(rows[0].value(2).toString(), QStringLiteral("Exclusão de amostra bem sucedida!"));
}

// Leader 57 has no balance row, so the deletion creates one holding the returned collar, and team
// 55's row stays as it was.
TEST_P(SampleDeletionDb, TeamWithoutABalanceRowGetsOne)
{
    fillBulletin();
    execSql(QStringLiteral("update zk740041 set numsuperv = 57 where numdistrito = 2000"));
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2D25"), actor, {});
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(balance(57), QStringLiteral("1,0,0"));
    EXPECT_EQ(balance(55), QStringLiteral("3,0,1"));
    EXPECT_EQ(journal().size(), 1);
}

// With 2C25 and 2D25 gone, 2B25 is the last sample. Its NENHUM collar adds no journal row and
// leaves the balance unchanged.
TEST_P(SampleDeletionDb, SampleWithoutCollarReturnsNothing)
{
    fillBulletin();
    execSql(QStringLiteral("delete from zk740042 where codamostra in ('2C25', '2D25')"));
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2B25"), actor, {});
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(balance(55), QStringLiteral("3,0,1"));
    EXPECT_EQ(sampleCodes(bulletin), QStringList{QStringLiteral("2A25")});
}

// Each way a deletion can fail half-way: nothing changes, the failure is logged, no success.
TEST_P(SampleDeletionDb, FailureHalfWayChangesNothing)
{
    // Each case names a step that must fail, whether to delete a whole bulletin or only sample
    // 2D25, and how to make the step fail.
    struct Case
    {
        const char *name;
        bool wholeBulletin;
        std::function<void(vetra::db::Database &)> arrange;
    };
    const Case cases[] = {
        {"bulletin: the collar journal refuses", true,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("Coleira_transacoes")); }},
        {"bulletin: the bulletin row refuses", true,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("zk740041"), QStringLiteral("DELETE")); }},
        {"bulletin: protocolled", true,
         [](vetra::db::Database &d) { vetra::test::execSql(d, QStringLiteral("update zk740041 set numproto = 9")); }},
        {"bulletin: the log refuses", true,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("tablog")); }},
        {"sample: the collar journal refuses", false,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("Coleira_transacoes")); }},
        {"bulletin: the exams refuse", true,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("exame"), QStringLiteral("DELETE")); }},
        {"sample: the quality marks refuse", false,
         [](vetra::db::Database &d) {
             vetra::test::refuseWrites(d, QStringLiteral("Exame_Tipo_qualidade_amostra"), QStringLiteral("DELETE"));
         }},
        {"sample: the sample row refuses", false,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("zk740042"), QStringLiteral("DELETE")); }},
        {"sample: no team leader", false,
         [](vetra::db::Database &d) { vetra::test::execSql(d, QStringLiteral("update zk740041 set numsuperv = null")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The loop runs inside one test, so the fixture is torn down and rebuilt by hand; each
        // case then starts from a fresh database.
        TearDown();
        SetUp();
        fillBulletin();
        c.arrange(db());
        const DeletionOutcome outcome = c.wholeBulletin
            ? SampleDeletion::deleteBulletin(db(), bulletin, actor, {})
            : SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2D25"), actor, {});
        EXPECT_FALSE(outcome.deleted);
        EXPECT_FALSE(outcome.error.isEmpty());
        // The totals are the untouched fixture: both bulletins, 5 samples (four plus 3A25), the
        // original balance, every lab row and an empty journal.
        EXPECT_EQ(bulletins(), 2);
        EXPECT_EQ(samples(), 5);
        EXPECT_EQ(balance(55), QStringLiteral("3,0,1"));
        EXPECT_EQ(laboratoryRows(), QStringLiteral("2A25,2A25,2D25,2D25,3A25,3A25|2D25,3A25"));
        EXPECT_TRUE(journal().isEmpty());
        // No transaction is left open on the connection after the failure.
        EXPECT_FALSE(db().inTransaction());
        if (QString::fromLatin1(c.name).endsWith(QLatin1String("log refuses")))
            continue; // the failure cannot be logged either; it is still no success
        const auto rows = log();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(2).toString(),
                  c.wholeBulletin ? QStringLiteral("Erro ao tentar excluir boletim.") : QStringLiteral("Erro ao tentar excluir amostra"));
        // A bulletin failure is logged with an empty sample code; a sample failure is logged with
        // the sample's code.
        EXPECT_EQ(rows[0].value(1).toString(), c.wholeBulletin ? QStringLiteral("") : QStringLiteral("2D25"));
    }
}

TEST_P(SampleDeletionDb, MissingSampleIsAFailure)
{
    fillBulletin();
    // 2X25 is not in the bulletin, so nothing is deleted, but the attempt is still logged as a
    // failed sample deletion.
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2X25"), actor, {});
    EXPECT_FALSE(outcome.deleted);
    EXPECT_EQ(samples(), 5);
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0].value(2).toString(), QStringLiteral("Erro ao tentar excluir amostra"));
}

// Workstations deleting bulletins of one team at once: every collar comes back, every deletion is
// logged under its own key.
TEST_P(SampleDeletionDb, WorkstationsDeletingAtOnceLoseNothing)
{
    // Twelve bulletins, each with one P and one M sample, against a balance that starts at 0,0,0.
    constexpr int kStations = 3;
    constexpr int kPerStation = 4;
    execSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                           "qt_coleira_media_pronta, qt_coleira_grande_pronta) values (1, 2000, 55, 0, 0, 0)"));
    for (int n = 1; n <= kStations * kPerStation; ++n) {
        addBulletin({3, 2000, n}, QVariant(), 55);
        addSample({3, 2000, n}, QStringLiteral("2A%1").arg(n), QStringLiteral("P"));
        addSample({3, 2000, n}, QStringLiteral("2B%1").arg(n), QStringLiteral("M"));
    }
    vetra::test::Workstations stations(testDb().params(), kStations);
    stations.start([&](vetra::db::Database &d, int station) {
        for (int i = 0; i < kPerStation; ++i) {
            // Bulletin numbers are station*4+i+1, so different stations never delete the same
            // bulletin.
            const DeletionOutcome outcome = SampleDeletion::deleteBulletin(d, {3, 2000, station * kPerStation + i + 1}, actor, {});
            // A throw inside a station is reported by finish(), caught below and turned into a
            // test failure.
            if (!outcome.deleted)
                throw std::runtime_error(outcome.error.toStdString());
        }
    });
    try {
        stations.finish();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    constexpr int total = kStations * kPerStation;
    EXPECT_EQ(bulletins(), 0);
    EXPECT_EQ(samples(), 0);
    // Twelve P and twelve M collars must all come back; a lost update between stations would leave
    // fewer.
    EXPECT_EQ(balance(55), QStringLiteral("%1,%1,0").arg(total));
    EXPECT_EQ(journal().size(), total);
    EXPECT_EQ(count(QStringLiteral("select count(distinct id_tablog) from tablog where descricao = 'Exclusão de boletim bem sucedido.'")),
              total);
    // Twelve distinct log keys whose highest is 12, so no key was taken twice.
    EXPECT_EQ(count(QStringLiteral("select max(id_tablog) from tablog")), total);
}

// Waits for the other workstation's commit, failing the test on its error; true when it saw this
// one wait for it (PostgreSQL).
bool finishOther(vetra::test::HeldTransaction &other)
{
    try {
        return other.finish();
    } catch (const std::exception &e) {
        // ADD_FAILURE does not return, so the caller can still check HasFailure itself.
        ADD_FAILURE() << e.what();
        return false;
    }
}

// A new sample of the bulletin with a collar, saved through the sample save on conn.
SampleSaveOutcome saveSample(vetra::db::Database &conn, const BulletinKey &key, const QString &code, const QString &collar)
{
    SampleSaveRequest r;
    r.bulletin = key;
    r.codamostra = code;
    r.leader = 55;
    r.collar = collar;
    r.numInca = QStringLiteral("3");
    r.user = 77;
    // The save writes the sample row through this callback, which receives the timestamp the save
    // uses. The row carries the collar size the save takes from stock.
    return SampleSave::save(conn, r, [&](const QDateTime &now) {
        vetra::test::execSql(conn,
                             QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, "
                                            "tamanhoColeira, dtdigsequencia) values (:i, :d, :b, :c, :t, :n)"),
                             {{QStringLiteral("i"), key.numinca},
                              {QStringLiteral("d"), key.numdistrito},
                              {QStringLiteral("b"), key.numboletim},
                              {QStringLiteral("c"), code},
                              {QStringLiteral("t"), collar},
                              {QStringLiteral("n"), now}});
    });
}

// Another workstation saves a sample with a collar and has not committed when the bulletin's
// deletion starts: the deletion waits for it and gives its collar back with the others.
TEST_P(SampleDeletionDb, DeletionWaitsForASampleBeingSavedAndGivesItsCollarBack)
{
    teamWithABulletinOfOneSample();
    vetra::test::HeldTransaction other(testDb().params(), [&](vetra::db::Database &conn) {
        const SampleSaveOutcome saved = saveSample(conn, bulletin, QStringLiteral("2B25"), QStringLiteral("G"));
        if (!saved.saved())
            throw std::runtime_error(saved.message.toStdString());
    });
    // The other connection holds its uncommitted save and is then let go, so it commits while the
    // deletion below runs.
    other.waitUntilHeld();
    other.release();
    const DeletionOutcome outcome = SampleDeletion::deleteBulletin(db(), bulletin, actor, {});
    const bool sawWaiter = finishOther(other);
    ASSERT_FALSE(HasFailure());
    if (isPostgres()) {
        EXPECT_TRUE(sawWaiter); // the deletion queued behind the save (SQLite's writers queue in BEGIN IMMEDIATE)
    }
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(bulletins(), 0);
    EXPECT_EQ(samples(), 0);
    // What the journal says went out and came back: the team holds what it held before, plus 2A25's.
    EXPECT_EQ(journal(), (QStringList{
                             QStringLiteral("UsoBoletim-25 55 0,0,1 Inserção do boletim 25, inquérito 3, uso de coleira G 2000 77"),
                             QStringLiteral("DeletaBoletim-25 55 1,0,1 Deletou boletim: 25,P:1,M:0,G:1 2000 77"),
                         }));
    EXPECT_EQ(balance(55), QStringLiteral("4,0,1"));
}

// The deletion holds the bulletin when a sample save starts: the save waits, finds the bulletin
// gone and writes nothing, neither the sample nor its collar.
TEST_P(SampleDeletionDb, SampleSaveWaitingForTheDeletionWritesNothing)
{
    teamWithABulletinOfOneSample();
    vetra::test::HeldTransaction other(testDb().params(), [&](vetra::db::Database &conn) {
        const DeletionOutcome deleted = SampleDeletion::deleteBulletin(conn, bulletin, actor, {});
        if (!deleted.deleted)
            throw std::runtime_error(deleted.error.toStdString());
    });
    other.waitUntilHeld();
    other.release();
    // The deletion is released before this save, so the save waits for it and then finds bulletin
    // 25 gone.
    const SampleSaveOutcome saved = saveSample(db(), bulletin, QStringLiteral("2B25"), QStringLiteral("G"));
    const bool sawWaiter = finishOther(other);
    ASSERT_FALSE(HasFailure());
    if (isPostgres()) {
        EXPECT_TRUE(sawWaiter); // the save queued behind the deletion (SQLite's writers queue in BEGIN IMMEDIATE)
    }
    // The failed save leaves no transaction open on the connection.
    EXPECT_EQ(saved.result, SampleSaveOutcome::Result::Failed);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(bulletins(), 0);
    EXPECT_EQ(samples(), 0);
    // The journal has no UsoBoletim row, so no collar was taken; only 2A25's P comes back (3,0,1
    // to 4,0,1).
    EXPECT_EQ(journal(), QStringList{QStringLiteral("DeletaBoletim-25 55 1,0,0 Deletou boletim: 25,P:1,M:0,G:0 2000 77")});
    EXPECT_EQ(balance(55), QStringLiteral("4,0,1"));
}

// These tests run for every engine and level that allEnginesAndLevels yields.
INSTANTIATE_TEST_SUITE_P(Engines, SampleDeletionDb, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
