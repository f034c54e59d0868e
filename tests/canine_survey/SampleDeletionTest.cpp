// Deleting a bulletin with its samples and the last sample of a bulletin: everything goes in one
// transaction with the collars given back and the log row; a failure half-way changes nothing,
// is logged after the rollback and is never a success.

#include "CanineFixture.h"

#include "canine_survey/records/SampleDeletion.h"

using namespace vetra::canine_survey;

namespace {

// Runs once per engine; each test shares one actor and bulletin key and records the CollarReturn
// handed to the step instead of moving any collars.
class SampleDeletionDb : public vetra::test::CanineDbTest
{
protected:
    // These values reappear in the log row as cdauxsan 77, nridedis 2000 and numinca 3.
    const DeletionActor actor{77, 2000, 3};
    // Inquiry 3, district 2000, bulletin 25; 25 shows up in the log's numboletim and in the collar
    // notes.
    const BulletinKey bulletin{3, 2000, 25};
    QList<CollarReturn> returned;

    CollarReturnStep recordReturns()
    {
        // Appends each return and never touches the database, so the tests check only what the
        // deletion computes.
        return [this](vetra::db::Database &, const CollarReturn &r) { returned << r; };
    }
    // The bulletin of team leader 55 with samples A (P), B (NENHUM), C (G), D (P).
    void fillBulletin()
    {
        addBulletin(bulletin, QVariant(), 55);
        addSample(bulletin, QStringLiteral("2A25"), QStringLiteral("P"));
        addSample(bulletin, QStringLiteral("2B25"), QStringLiteral("NENHUM"));
        addSample(bulletin, QStringLiteral("2C25"), QStringLiteral("G"));
        addSample(bulletin, QStringLiteral("2D25"), QStringLiteral("P"));
        // A bulletin of the same number in another district stays.
        addBulletin({3, 3000, 25}, QVariant(), 56);
        addSample({3, 3000, 25}, QStringLiteral("3A25"), QStringLiteral("P"));
    }
    // Column 1 is the sample code and column 2 the description, the indexes the tests read.
    QList<QVariantList> log()
    {
        return vetra::test::rowsOf(db(), QStringLiteral("select id_tablog, codamostra, descricao, numboletim, cdauxsan, "
                                                        "nridedis, numinca from tablog order by id_tablog"));
    }
    // Both counts span every district, so after a deletion one bulletin and one sample remain only
    // if district 3000's bulletin 25 stayed.
    int bulletins() { return count(QStringLiteral("select count(*) from zk740041")); }
    int samples() { return count(QStringLiteral("select count(*) from zk740042")); }
};

TEST_P(SampleDeletionDb, BulletinGoesWithItsSamplesCollarsAndOneLogRow)
{
    fillBulletin();
    // Collars are counted per size: A and D give P:2, C gives G:1, and B's NENHUM counts nothing,
    // so there is one return of 2, 0, 1.
    const DeletionOutcome outcome = SampleDeletion::deleteBulletin(db(), bulletin, actor, recordReturns());
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(bulletins(), 1);
    EXPECT_EQ(samples(), 1);
    EXPECT_TRUE(sampleCodes(bulletin).isEmpty());
    ASSERT_EQ(returned.size(), 1);
    EXPECT_EQ(returned[0].leader.toInt(), 55);
    EXPECT_EQ(returned[0].nridedis, 2000);
    EXPECT_EQ(returned[0].pequena, 2);
    EXPECT_EQ(returned[0].media, 0);
    EXPECT_EQ(returned[0].grande, 1);
    EXPECT_EQ(returned[0].operacao, QStringLiteral("DeletaBoletim-25"));
    EXPECT_EQ(returned[0].observacao, QStringLiteral("Deletou boletim: 25,P:2,M:0,G:1"));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1);
    // For a whole bulletin the sample code is logged as an empty string, followed by bulletin 25,
    // actor 77, district 2000 and inquiry 3.
    EXPECT_EQ(rows[0], (QVariantList{1, QStringLiteral(""), QStringLiteral("Exclusão de boletim bem sucedido."), 25, 77, 2000, 3}));
}

TEST_P(SampleDeletionDb, LastSampleGoesWithItsCollar)
{
    fillBulletin();
    // 2D25 wore a P, so the return is P:1 alone; the note ends with "Amostra:" and the code, with
    // no separator before it.
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2D25"), actor, recordReturns());
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_EQ(sampleCodes(bulletin), (QStringList{QStringLiteral("2A25"), QStringLiteral("2B25"), QStringLiteral("2C25")}));
    ASSERT_EQ(returned.size(), 1);
    EXPECT_EQ(returned[0].pequena, 1);
    EXPECT_EQ(returned[0].grande, 0);
    EXPECT_EQ(returned[0].operacao, QStringLiteral("DeletaAmostra-25"));
    EXPECT_EQ(returned[0].observacao, QStringLiteral("Deletou uma amostra, boletim: 25,P:1,M:0,G:0Amostra:2D25"));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("2D25"));
    EXPECT_EQ(rows[0].value(2).toString(), QStringLiteral("Exclusão de amostra bem sucedida!"));
}

TEST_P(SampleDeletionDb, SampleWithoutCollarReturnsNothing)
{
    fillBulletin();
    // Leaves only 2A25 and 2B25; deleting 2B25, whose collar is NENHUM, must call the step not at
    // all.
    vetra::test::execSql(db(), QStringLiteral("delete from zk740042 where codamostra in ('2C25', '2D25')"));
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2B25"), actor, recordReturns());
    EXPECT_TRUE(outcome.deleted) << outcome.error.toStdString();
    EXPECT_TRUE(returned.isEmpty());
    EXPECT_EQ(sampleCodes(bulletin), QStringList{QStringLiteral("2A25")});
}

// Each way a deletion can fail half-way: nothing changes, the failure is logged, no success.
TEST_P(SampleDeletionDb, FailureHalfWayChangesNothing)
{
    // arrange runs after seeding to set up the failure; collarsMoveFails makes the step throw
    // after its own write.
    struct Case
    {
        const char *name;
        bool wholeBulletin;
        std::function<void(vetra::db::Database &)> arrange;
        bool collarsMoveFails;
    };
    const Case cases[] = {
        {"bulletin: collar return fails", true, [](vetra::db::Database &) {}, true},
        {"bulletin: the bulletin row refuses", true,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("zk740041"), QStringLiteral("DELETE")); },
         false},
        {"bulletin: protocolled", true,
         [](vetra::db::Database &d) { vetra::test::execSql(d, QStringLiteral("update zk740041 set numproto = 9")); }, false},
        {"sample: collar return fails", false, [](vetra::db::Database &) {}, true},
        {"sample: the sample row refuses", false,
         [](vetra::db::Database &d) { vetra::test::refuseWrites(d, QStringLiteral("zk740042"), QStringLiteral("DELETE")); },
         false},
        {"sample: no team leader", false,
         [](vetra::db::Database &d) { vetra::test::execSql(d, QStringLiteral("update zk740041 set numsuperv = null")); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the database per case, so a refusal or update from an earlier case does not
        // carry over; returned is cleared for the same reason.
        TearDown();
        SetUp();
        returned.clear();
        fillBulletin();
        c.arrange(db());
        // Writes nrideaab = 99 on every bulletin before it may throw; the count further down shows
        // that write was undone too.
        const CollarReturnStep step = [&](vetra::db::Database &d, const CollarReturn &) {
            // The move writes, then fails: its write must go with the rest.
            vetra::test::execSql(d, QStringLiteral("update zk740041 set nrideaab = 99"));
            if (c.collarsMoveFails)
                throw vetra::db::DbError::usage(d.alias(), QStringLiteral("sem saldo"));
        };
        const DeletionOutcome outcome =
            c.wholeBulletin ? SampleDeletion::deleteBulletin(db(), bulletin, actor, step)
                            : SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2D25"), actor, step);
        EXPECT_FALSE(outcome.deleted);
        EXPECT_FALSE(outcome.error.isEmpty());
        // Two bulletins and five samples are the seeded counts, so nothing was deleted and no
        // transaction is left open.
        EXPECT_EQ(bulletins(), 2);
        EXPECT_EQ(samples(), 5);
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041 where nrideaab = 99")), 0);
        EXPECT_FALSE(db().inTransaction());
        const auto rows = log();
        // Exactly one row: the failure entry survives the rollback and no success row was written.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(2).toString(),
                  c.wholeBulletin ? QStringLiteral("Erro ao tentar excluir boletim.") : QStringLiteral("Erro ao tentar excluir amostra"));
        EXPECT_EQ(rows[0].value(1).toString(), c.wholeBulletin ? QStringLiteral("") : QStringLiteral("2D25"));
    }
}

TEST_P(SampleDeletionDb, MissingSampleIsAFailure)
{
    fillBulletin();
    // 2X25 is not in the bulletin: nothing is deleted, and a single failure row is logged.
    const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2X25"), actor, recordReturns());
    EXPECT_FALSE(outcome.deleted);
    EXPECT_EQ(samples(), 5);
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0].value(2).toString(), QStringLiteral("Erro ao tentar excluir amostra"));
}

// engineName gives each instantiation its name from the engine.
INSTANTIATE_TEST_SUITE_P(Engines, SampleDeletionDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
