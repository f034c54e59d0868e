// The canine writers of rows read before, with a second workstation on the same database: a
// change or delete goes only while the row is as it was read. Another workstation's change or
// delete since is refused with the other user's message, nothing of the save is written (a
// header with its samples, a sample with its laboratory rows) and the stored row stays the other
// workstation's.

#include "support/CanineFixture.h"

#include "canine_survey/records/bulletin/BulletinProtocol.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "canine_survey/records/samples/BulletinSamples.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <functional>

using namespace vetra::canine_survey;
using vetra::db::AsRead;
using vetra::test::execSql;
using vetra::test::scalar;

namespace {

class CanineAsReadDb : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        other = std::make_unique<vetra::db::Database>(QStringLiteral("WorkstationB"), testDb().params());
        addBulletin(bulletin, {}, 55);
        execSql(db(), QStringLiteral("update zk740041 set nridesep = 'SE 18', tipomat = 1 where numboletim = 25"));
        addSample(bulletin, QStringLiteral("2A25"));
        addSample(bulletin, QStringLiteral("2B25"));
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX', CaoSexo = 'M' where numboletim = 25"));
    }

    // The bulletin as the older screen's key look-up reads it: every column.
    AsRead bulletinAsRead()
    {
        vetra::db::Query q(db());
        OlderBulletin::selectByKey(q, bulletin);
        q.open();
        return AsRead::fromCurrentRow(q, q.fieldNames());
    }
    AsRead sampleAsRead(const QString &code)
    {
        vetra::db::Query q(db());
        OlderSamples::openSample(q, code, bulletin.numinca);
        return AsRead::fromCurrentRow(q, q.fieldNames());
    }
    OlderBulletinFields typed()
    {
        OlderBulletinFields f;
        f.dtcoleta = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
        f.cdauxsandig = 77;
        f.nridesep = QStringLiteral("SE 20");
        f.catboletim = QStringLiteral("AM");
        f.numsuperv = 55;
        f.tipomat = 1;
        f.sitboletim = 0;
        return f;
    }
    QString stored(const QString &sql) { return scalar(db(), sql).toString().trimmed(); }
    int samples() { return int(sampleCodes(bulletin).size()); }
    // Runs write and answers whether it was refused as a row another user changed.
    static bool refusedAsChanged(const std::function<void()> &write)
    {
        try {
            write();
        } catch (const vetra::db::DbError &e) {
            EXPECT_TRUE(e.isRowChanged()) << e.what();
            EXPECT_EQ(e.message(), vetra::db::DbError::rowChangedText());
            return e.isRowChanged();
        }
        return false;
    }

    const BulletinKey bulletin{3, 2000, 25};
    const DeletionActor actor{77, 2000, 3};
    std::unique_ptr<vetra::db::Database> other;
};

// The older bulletin's alteration (with the samples' deletion it carries), its deletion and the
// protocol's detach, against each kind of change the other workstation makes.
TEST_P(CanineAsReadDb, OlderBulletinWritesAreRefusedWholeOverAnotherWorkstationsChange)
{
    struct Case
    {
        const char *what;
        const char *otherSql;
        const char *nridesep; // stored afterwards; empty: the bulletin is gone
    };
    const Case cases[] = {
        {"B changes a column the alteration writes", "update zk740041 set nridesep = 'SE 19' where numboletim = 25", "SE 19"},
        {"B deletes the bulletin", "delete from zk740041 where numboletim = 25", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execSql(db(), QStringLiteral("delete from zk740041"));
        addBulletin(bulletin, {}, 55);
        execSql(db(), QStringLiteral("update zk740041 set nridesep = 'SE 18', tipomat = 1 where numboletim = 25"));
        const AsRead read = bulletinAsRead();
        execSql(*other, QString::fromLatin1(c.otherSql));

        EXPECT_TRUE(refusedAsChanged([&] { OlderBulletin::alter(db(), bulletin, typed(), bulletin, true, false, actor, read); }));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(stored(QStringLiteral("select nridesep from zk740041 where numboletim = 25")), QLatin1String(c.nridesep));
        // The samples the alteration deletes first came back with it.
        EXPECT_EQ(samples(), 2);

        DeletionOutcome removed;
        EXPECT_FALSE(refusedAsChanged([&] { removed = OlderBulletin::remove(db(), bulletin, false, actor, read); }));
        EXPECT_FALSE(removed.deleted);
        EXPECT_TRUE(removed.rowChanged);
        EXPECT_EQ(samples(), 2);
        EXPECT_EQ(stored(QStringLiteral("select nridesep from zk740041 where numboletim = 25")), QLatin1String(c.nridesep));
    }

    // Read again, the alteration goes through.
    execSql(db(), QStringLiteral("delete from zk740041"));
    addBulletin(bulletin, {}, 55);
    OlderBulletin::alter(db(), bulletin, typed(), bulletin, false, false, actor, bulletinAsRead());
    EXPECT_EQ(stored(QStringLiteral("select nridesep from zk740041 where numboletim = 25")), QStringLiteral("SE 20"));

    // The detach compares the protocol as read: another protocol given since stays.
    execSql(db(), QStringLiteral("update zk740041 set numproto = 40 where numboletim = 25"));
    const AsRead protocolled = bulletinAsRead();
    execSql(*other, QStringLiteral("update zk740041 set numproto = 41 where numboletim = 25"));
    EXPECT_TRUE(refusedAsChanged([&] {
        vetra::db::Transaction tx(db());
        BulletinProtocol::detach(db(), bulletin, protocolled.only(BulletinProtocol::versionColumns()));
        tx.commit();
    }));
    EXPECT_EQ(stored(QStringLiteral("select numproto from zk740041 where numboletim = 25")), QStringLiteral("41"));
}

// The sample writers: the older screen's alteration, and the deletion of one sample (both sample
// screens) or of a bulletin with its samples (030).
TEST_P(CanineAsReadDb, SampleWritesAreRefusedOverAnotherWorkstationsChangeOrDelete)
{
    struct Case
    {
        const char *what;
        const char *otherSql;
        const char *nomecao; // stored afterwards; empty: the sample is gone
    };
    const Case cases[] = {
        {"B renames the dog", "update zk740042 set nomecao = 'BOB' where codamostra = '2B25'", "BOB"},
        {"B deletes the sample", "delete from zk740042 where codamostra = '2B25'", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execSql(db(), QStringLiteral("delete from zk740042"));
        addSample(bulletin, QStringLiteral("2A25"));
        addSample(bulletin, QStringLiteral("2B25"));
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX', CaoSexo = 'M' where numboletim = 25"));
        const AsRead read = sampleAsRead(QStringLiteral("2B25"));
        execSql(*other, QString::fromLatin1(c.otherSql));

        // The older screen writes the whole sample as typed.
        EXPECT_TRUE(refusedAsChanged([&] {
            OlderSamples::alter(db(), {{QStringLiteral("nomecao"), QStringLiteral("REX")}, {QStringLiteral("CaoSexo"), QStringLiteral("F")}},
                                QStringLiteral("2B25"), 2000, 3, read);
        }));
        const DeletionOutcome outcome = SampleDeletion::deleteSample(db(), bulletin, QStringLiteral("2B25"), actor, read);
        EXPECT_FALSE(outcome.deleted);
        EXPECT_TRUE(outcome.rowChanged);
        EXPECT_EQ(stored(QStringLiteral("select nomecao from zk740042 where codamostra = '2B25'")), QLatin1String(c.nomecao));
        EXPECT_EQ(stored(QStringLiteral("select count(*) from zk740042 where CaoSexo = 'F'")), QStringLiteral("0"));
    }

    // 030 deletes a bulletin as its header was read: a change since keeps it with its samples.
    const AsRead header = bulletinAsRead().only({QStringLiteral("nridesep"), QStringLiteral("numsuperv")});
    execSql(*other, QStringLiteral("update zk740041 set numsuperv = 56 where numboletim = 25"));
    const DeletionOutcome outcome = SampleDeletion::deleteBulletin(db(), bulletin, actor, header);
    EXPECT_FALSE(outcome.deleted);
    EXPECT_TRUE(outcome.rowChanged);
    EXPECT_EQ(samples(), 1);
    EXPECT_EQ(stored(QStringLiteral("select numsuperv from zk740041 where numboletim = 25")), QStringLiteral("56"));
}

// The sample page's list writes its pending change only over the row as it was read.
TEST_P(CanineAsReadDb, TheSampleListsPendingChangeIsRefusedOverAnotherWorkstationsChange)
{
    for (const char *otherSql : {"update zk740042 set CaoSexo = 'F' where codamostra = '2A25'",
                                 "delete from zk740042 where codamostra = '2A25'"}) {
        SCOPED_TRACE(otherSql);
        vetra::db::Query list(db());
        BulletinSamples::open(list, bulletin);
        BulletinSamples::makeEditable(list);
        ASSERT_TRUE(list.locate(QStringLiteral("codamostra"), QStringLiteral("2A25")));
        list.edit();
        list.field(QStringLiteral("nomecao")).setValue(QStringLiteral("THOR"));
        list.post();
        execSql(*other, QString::fromLatin1(otherSql));
        EXPECT_TRUE(refusedAsChanged([&] { list.applyUpdates(); }));
        EXPECT_EQ(stored(QStringLiteral("select count(*) from zk740042 where nomecao = 'THOR'")), QStringLiteral("0"));
        // Kept pending, as typed.
        EXPECT_TRUE(list.hasPendingUpdates());
        execSql(db(), QStringLiteral("delete from zk740042 where codamostra = '2A25'"));
        addSample(bulletin, QStringLiteral("2A25"));
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX', CaoSexo = 'M' where codamostra = '2A25'"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CanineAsReadDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
