// The laboratory's writes on bulletins and samples, which it makes through the canine records:
// each runs inside the caller's transaction, so a failure of the caller after it takes the
// write back; and each is written only while the row still is as the caller expects, on every
// engine.

#include "support/CanineFixture.h"

#include "canine_survey/records/bulletin/IntakeStamps.h"
#include "canine_survey/records/samples/LabResultColumns.h"

#include "platform/db/AsRead.h"
#include "platform/db/Transaction.h"

#include <functional>
#include <stdexcept>

using namespace vetra::canine_survey;

namespace {

// Checks that the laboratory's intake stamps and result writes join the caller's transaction and
// change rows only when they still match what the caller read. SetUp seeds three bulletins with
// different protocols and codes, plus their samples. state() renders every column these writes can
// touch as text, so a test compares whole snapshots. Each Case pairs a write with the row count it
// must report. One test shows each write rolled back by the caller's later failure, one shows
// writes landing on commit, and one shows stale or mismatched writes reporting 0 and changing
// nothing.
class LabWritesDb : public vetra::test::CanineDbTest
{
protected:
    // Bulletin 25 is in protocol 40 without a laboratory code, its samples received ("C"), 2B25
    // released; bulletin 26 is in no protocol; bulletin 27 is in protocol 42 under code 2JA9, its
    // sample still typed ("A").
    void SetUp() override
    {
        // The base SetUp runs first so db() is ready before any rows are added.
        CanineDbTest::SetUp();
        addBulletin({3, 2000, 25}, 40);
        addBulletin({3, 2000, 26});
        addBulletin({3, 2000, 27}, 42, {}, QStringLiteral("2JA9"));
        addSample({3, 2000, 25}, QStringLiteral("2A25"));
        addSample({3, 2000, 25}, QStringLiteral("2B25"));
        addSample({3, 2000, 27}, QStringLiteral("2A27"));
        // Gives bulletin 25's samples the received state C with result NE, which the result and
        // release writes below compare against.
        vetra::test::execSql(db(), QStringLiteral("update zk740042 set Situacao = 'C', resultamostra = 'NE' where numboletim = 25"));
        vetra::test::execSql(db(), QStringLiteral("update zk740042 set Situacao = 'A' where numboletim = 27"));
        // Marks 2B25 released at releasedAt by 81, so a read() carrying exactly these values lets
        // a withdrawal match the row.
        vetra::test::execSql(db(),
                             QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = :t, respconfamostra = 81 "
                                            "where codamostra = '2B25'"),
                             {{QStringLiteral("t"), releasedAt}});
    }

    // Everything these writes may touch, as text.
    QString state()
    {
        // Nulls print as "-" and date-times in ISO form, and other values are trimmed so
        // surrounding whitespace does not count.
        QStringList rows;
        const auto add = [&](const QString &sql) {
            for (const QVariantList &r : vetra::test::rowsOf(db(), sql)) {
                QStringList values;
                for (const QVariant &v : r)
                    values << (v.isNull() ? QStringLiteral("-")
                               : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                                                                     : v.toString().trimmed());
                rows << values.join(QLatin1Char('|'));
            }
        };
        add(QStringLiteral("select numboletim, numproto, codlab from zk740041 order by numboletim"));
        add(QStringLiteral("select codamostra, Situacao, resultamostra, dtresultamostra, cddigkolva, VELDO_resultado_final, "
                           "LabSemComAmostra, LabAmostraDevolvida, NumLotELISA, resultelisa, LabQualiAmostra, "
                           "confamostra, dtconfamostra, respconfamostra, emirelat from zk740042 order by codamostra"));
        return rows.join(QLatin1Char('\n'));
    }

    // A sample's release columns as the release list read them.
    static ReleaseAsRead read(const QString &code, const QVariant &conf, const QVariant &at, const QVariant &resp,
                              const QVariant &result)
    {
        // Fixes the key to numinca 3, numdistrito 2000, numboletim 25. The remaining values are
        // what the caller read, and the write compares them to the stored row.
        return {3, 2000, 25, code, conf, at, resp, result};
    }

    const QDateTime releasedAt{QDate(2024, 5, 3), QTime(9, 30)};
    const QDateTime now{QDate(2024, 5, 9), QTime(14, 5, 10)};
    // A null that still carries the QString type, unlike a default QVariant.
    const QVariant none = QVariant(QMetaType::fromType<QString>());

    struct Case
    {
        const char *name;
        std::function<qint64(vetra::db::Database &)> write;
        qint64 rows; // what the write reports
    };
};

TEST_P(LabWritesDb, EachWriteJoinsTheCallersTransactionAndGoesWithItsFailure)
{
    ResultColumns result;
    result.veldo = QStringLiteral("7");
    result.typed = ResultColumns::Typed{now, 77};
    result.material = ResultColumns::Material{QStringLiteral("1"), QStringLiteral("0")};
    result.resultamostra = QStringLiteral("PO");
    OlderResultColumns older;
    older.numLotElisa = QStringLiteral("L-12");
    older.resultamostra = QStringLiteral("RE");
    older.dtresultamostra = now;
    older.resultelisa = QStringLiteral("PO");
    older.labQualiAmostra = QStringLiteral("H");
    older.confamostra = none;
    // Expected counts follow SetUp: protocol 40 has one uncoded bulletin (25) with two samples,
    // and code 2JA9 covers one sample (2A27).
    const Case cases[] = {
        {"a free bulletin joins a protocol", [](auto &d) { return qint64(IntakeStamps::joinProtocol(d, 3, 2000, 26, 41)); }, 1},
        {"an uncoded bulletin leaves its protocol", [](auto &d) { return IntakeStamps::leaveProtocol(d, 3, 40); }, 1},
        {"the protocol's samples go back to typed", [](auto &d) { return IntakeStamps::samplesBackToTyped(d, 3, 40); }, 2},
        {"the protocol's bulletins get a code", [](auto &d) { return IntakeStamps::giveLabCode(d, 3, 40, QStringLiteral("2JA1")); }, 1},
        {"the coded protocol's samples are received",
         [](auto &d) { return IntakeStamps::samplesReceived(d, 3, 42, QStringLiteral("2JA9")); }, 1},
        {"a code is taken back", [](auto &d) { return IntakeStamps::takeBackLabCode(d, 3, QStringLiteral("2JA9")); }, 1},
        {"a result is typed", [&](auto &d) { return LabResultColumns::writeResult(d, {3, QStringLiteral("2A25")}, result, {}); }, 1},
        {"an older result is typed",
         [&](auto &d) { return LabResultColumns::writeOlderResult(d, {3, QStringLiteral("2A25")}, older, {}); }, 1},
        {"a sample is released",
         [&](auto &d) {
             return LabResultColumns::release(d, read(QStringLiteral("2A25"), {}, {}, {}, QStringLiteral("NE")),
                                              QStringLiteral("OK"), now, 77);
         },
         1},
        {"a release is withdrawn",
         [&](auto &d) {
             return LabResultColumns::withdrawRelease(
                 d, read(QStringLiteral("2B25"), QStringLiteral("OK"), releasedAt, 81, QStringLiteral("NE")));
         },
         1},
        {"the report's issue is stamped",
         [&](auto &d) {
             return LabResultColumns::stampReportIssued(d, QStringLiteral("a.confamostra = :pok"),
                                                        {{QStringLiteral("pok"), QStringLiteral("OK")}}, now);
         },
         1},
    };
    // The snapshot each case must return to.
    const QString before = state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString written;
        try {
            // The thrown error leaves this block without a commit, and the test expects that to
            // take the write back.
            vetra::db::Transaction tx(db());
            EXPECT_EQ(c.write(db()), c.rows);
            // Still the caller's: nothing committed or ended it.
            EXPECT_TRUE(db().inTransaction());
            written = state();
            // The caller fails after the write.
            throw std::runtime_error("the caller's next step failed");
        } catch (const std::runtime_error &) {
        }
        // Proves the write changed something visible before the rollback, so the equality after it
        // means something.
        EXPECT_NE(written, before);
        EXPECT_FALSE(db().inTransaction());
        // Every case starts from the same rows, since the previous case was rolled back.
        EXPECT_EQ(state(), before);
    }
}

TEST_P(LabWritesDb, AWriteLandsWithTheCallersCommitOnly)
{
    {
        // One transaction holds both writes, and only its commit makes them visible to the reads
        // after the block.
        vetra::db::Transaction tx(db());
        EXPECT_TRUE(IntakeStamps::joinProtocol(db(), 3, 2000, 26, 41));
        EXPECT_EQ(IntakeStamps::samplesReceived(db(), 3, 42, QStringLiteral("2JA9")), 1);
        tx.commit();
    }
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select numproto from zk740041 where numboletim = 26")).toInt(), 41);
    // The received sample holds exactly the value receivedSituation() returns.
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select Situacao from zk740042 where codamostra = '2A27'")).toString(),
              IntakeStamps::receivedSituation());
}

TEST_P(LabWritesDb, AWriteLeavesARowAnotherWorkstationChangedAlone)
{
    // Each write misses on purpose. Bulletin 25 is already in protocol 40, district 4000 has no
    // bulletin 26, and bulletin 27 is coded 2JA9. The release reads differ from the stored row in
    // state, time (now against releasedAt) or result (PO against NE), and 2Z25 was never added.
    const Case cases[] = {
        {"a bulletin already in a protocol keeps it",
         [](auto &d) { return qint64(IntakeStamps::joinProtocol(d, 3, 2000, 25, 41)); }, 0},
        {"a bulletin of another district is not taken",
         [](auto &d) { return qint64(IntakeStamps::joinProtocol(d, 3, 4000, 26, 41)); }, 0},
        {"a coded bulletin keeps its protocol", [](auto &d) { return IntakeStamps::leaveProtocol(d, 3, 42); }, 0},
        {"a coded bulletin keeps its code", [](auto &d) { return IntakeStamps::giveLabCode(d, 3, 42, QStringLiteral("2JA1")); }, 0},
        {"samples under another code are not received",
         [](auto &d) { return IntakeStamps::samplesReceived(d, 3, 42, QStringLiteral("2JA1")); }, 0},
        {"a released sample read as unreleased",
         [&](auto &d) {
             return LabResultColumns::release(d, read(QStringLiteral("2B25"), {}, {}, {}, QStringLiteral("NE")),
                                              QStringLiteral("OK"), now, 77);
         },
         0},
        {"a release read with another time",
         [&](auto &d) {
             return LabResultColumns::withdrawRelease(
                 d, read(QStringLiteral("2B25"), QStringLiteral("OK"), now, 81, QStringLiteral("NE")));
         },
         0},
        {"a result typed again since the list was read",
         [&](auto &d) {
             return LabResultColumns::withdrawRelease(
                 d, read(QStringLiteral("2B25"), QStringLiteral("OK"), releasedAt, 81, QStringLiteral("PO")));
         },
         0},
        {"a sample no longer there", [](auto &d) {
             return LabResultColumns::writeResult(d, {3, QStringLiteral("2Z25")}, ResultColumns{QStringLiteral("7"), {}, {}, {}}, {});
         },
         0},
    };
    const QString before = state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No transaction is opened here, so a zero-row write must also change nothing outside one.
        EXPECT_EQ(c.write(db()), c.rows);
        EXPECT_EQ(state(), before);
    }
}

// Runs each LabWritesDb test on every engine and level.
INSTANTIATE_TEST_SUITE_P(Engines, LabWritesDb, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
