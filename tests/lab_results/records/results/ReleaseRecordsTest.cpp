// The release of results as rules, on both engines: the tree per search option, the list of a node
// with its exams, and the save that writes only changed ticks, guarded against other workstations.

#include "lab_results/ReleaseFixture.h"

#include "lab_results/records/results/Release.h"
#include "support/TestSession.h"
#include "support/Workstations.h"

#include <functional>
#include <map>
#include <set>

using vetra::lab_results::ReleaseNode;
using vetra::lab_results::ReleaseOutcome;
using vetra::lab_results::ReleaseRow;
using vetra::lab_results::ReleaseSearch;
using vetra::lab_results::ReleaseTick;
using vetra::test::execSql;
namespace releaseMessage = vetra::lab_results::releaseMessage;

namespace {

// Test fixture run once per database engine by the parameterised suite at the end. Its helpers
// read through the base's db() and the inquiry kInca, and flatten what the release services return
// into strings, lists or maps that a single EXPECT can compare.
class ReleaseRecords : public vetra::test::ReleaseDbTest
{
protected:
    // The tree as "code=protocol[bulletin(sample sample) ...]" per root, roots joined by " | ".
    QString tree(const QString &option, const QString &typed, int district)
    {
        QStringList roots;
        // releaseTree receives the inquiry, the district, the search option and the typed text.
        // Roots and bulletins appear in the order it returns them, so each expected string checks
        // the ordering as well as the content.
        for (const auto &p : vetra::lab_results::releaseTree(db(), {kInca, district, option, typed})) {
            QStringList bulletins;
            for (const auto &b : p.bulletins) {
                QStringList samples;
                for (const auto &s : b.samples) {
                    // Checked during the walk so that a sample listed under the wrong bulletin or
                    // district fails here, even if its code and name would still make the joined
                    // string match.
                    EXPECT_EQ(s.numboletim, b.numboletim);
                    EXPECT_EQ(s.numdistrito, district);
                    samples << s.codamostra + QLatin1Char(':') + s.nomecao;
                }
                // A bulletin with no samples in the asked district still prints, as "105()", so
                // the string shows that the protocol's bulletin was reached but contributed
                // nothing.
                bulletins << QString::number(b.numboletim) + QLatin1Char('(') + samples.join(QLatin1Char(' ')) + QLatin1Char(')');
            }
            roots << p.codlab + QLatin1Char('=') + p.numproto.toString() + QLatin1Char('[') + bulletins.join(QLatin1Char(' '))
                         + QLatin1Char(']');
        }
        return roots.join(QStringLiteral(" | "));
    }
    // Keeps only the sample codes, in the order releaseRows gives them, so a comparison checks
    // both membership and order.
    QStringList codes(const QList<ReleaseRow> &rows)
    {
        QStringList out;
        for (const ReleaseRow &r : rows)
            out << r.codamostra;
        return out;
    }
    // Each call reads the rows afresh. The save tests compare against whatever these rows carried
    // when read, so where this call sits relative to other writes matters.
    QList<ReleaseRow> protocol5() { return vetra::lab_results::releaseRows(db(), ReleaseNode::protocol(kInca, 5)); }
    // Each listed row, ticked when its code is in ticked.
    static QList<ReleaseTick> ticksOf(const QList<ReleaseRow> &rows, const std::set<QString> &ticked)
    {
        QList<ReleaseTick> ticks;
        for (const ReleaseRow &r : rows)
            ticks << ReleaseTick{r, ticked.count(r.codamostra) > 0};
        return ticks;
    }
    // A snapshot of the release state of five samples via the fixture's releaseOf, so a refused
    // save can be compared with the state just before it. 3A103 is in protocol 6 and is listed
    // only to show that it never changes.
    std::map<QString, QString> releases()
    {
        std::map<QString, QString> out;
        for (const char *code : {"3A101", "3B101", "3A102", "4A105", "3A103"})
            out[QString::fromLatin1(code)] = releaseOf(QString::fromLatin1(code));
        return out;
    }
};

// Each case gives option, typed text, district and the expected tree. The option is given both as
// its full text and as its two-digit prefix, and both forms select the same search. 01 matches the
// lab code, 02 the protocol number, and 03 or an empty option with empty text lists everything of
// the district.
TEST_P(ReleaseRecords, TreeFollowsTheSearchOption)
{
    // Bulletin 105 belongs to protocol 5 but has no samples in district 3000, so it shows empty
    // here. The district 4000 case below shows it full.
    const QString p5 = QStringLiteral("3JA5=5[101(3A101:REX 3B101:LUPI) 102(3A102:TOBIAS) 105()]");
    const QString p6 = QStringLiteral("3JA6=6[103(3A103:BOB)]");
    struct Case
    {
        QString option;
        QString typed;
        int district;
        QString tree;
    };
    const Case cases[] = {
        {QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("3JA5"), 3000, p5},
        {QStringLiteral("01"), QStringLiteral("3JA6"), 3000, p6},
        // A code that no bulletin carries, or one of another district.
        {QStringLiteral("01"), QStringLiteral("3ZZ9"), 3000, {}},
        {QStringLiteral("01"), QStringLiteral("4JA8"), 3000, {}},
        {QStringLiteral("02 - Protocolo Distrito"), QStringLiteral("6"), 3000, p6},
        // Not received yet: no code, no tree.
        {QStringLiteral("02"), QStringLiteral("7"), 3000, {}},
        {QStringLiteral("02"), QStringLiteral("sete"), 3000, {}},
        {QStringLiteral("03"), QString(), 3000, p5 + QStringLiteral(" | ") + p6},
        {QString(), QString(), 3000, p5 + QStringLiteral(" | ") + p6},
        // A text with no option, or an unknown option, searches nothing.
        {QString(), QStringLiteral("5"), 3000, {}},
        {QStringLiteral("04"), QString(), 3000, {}},
        // Protocol 5 reaches district 4000 through its bulletin 105; each district sees its own samples.
        {QStringLiteral("03"), QString(), 4000,
         QStringLiteral("3JA5=5[101() 102() 105(4A105:MEL)] | 4JA8=8[201(4A201:FAISCA)]")},
        {QStringLiteral("03"), QString(), 5000, {}},
    };
    for (const Case &c : cases) {
        // The trace names option, text and district, so a failing case in this table can be told
        // apart in the output.
        SCOPED_TRACE((c.option + QLatin1Char('/') + c.typed + QLatin1Char('/') + QString::number(c.district)).toStdString());
        EXPECT_EQ(tree(c.option, c.typed, c.district), c.tree);
    }
}

TEST_P(ReleaseRecords, NodeListsItsSamplesWithTheirExams)
{
    struct Case
    {
        ReleaseNode node;
        QStringList codes;
    };
    // A protocol node spans all districts, so 4A105 from district 4000 is listed with the 3000
    // samples. A bulletin node is keyed by district, so bulletin 101 under 4000 is empty. A sample
    // node carries its own inquiry, which is why inquiry 13 still finds a sample coded 3A101.
    const Case cases[] = {
        // Every bulletin of the protocol, whatever the district.
        {ReleaseNode::protocol(kInca, 5), {"3A101", "3B101", "3A102", "4A105"}},
        {ReleaseNode::protocol(kInca, 7), {"3A104"}},
        {ReleaseNode::protocol(kInca, 99), {}},
        {ReleaseNode::bulletin(kInca, 3000, 101), {"3A101", "3B101"}},
        {ReleaseNode::bulletin(kInca, 4000, 101), {}},
        {ReleaseNode::sample(kInca, {3000, 102, QStringLiteral("3A102"), QStringLiteral("TOBIAS")}), {"3A102"}},
        {ReleaseNode::sample(13, {3000, 101, QStringLiteral("3A101"), QStringLiteral("VELHO")}), {"3A101"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(codes(vetra::lab_results::releaseRows(db(), c.node)), c.codes);
    }

    // Protocol 5 lists 3A101, 3B101, 3A102 and 4A105 in that order. The checks below use the row
    // positions to pick out samples with two exams, one exam, a release, and no exams.
    const QList<ReleaseRow> rows = protocol5();
    ASSERT_EQ(rows.size(), 4);
    const ReleaseRow &two = rows[0];
    EXPECT_EQ(two.codlab, QStringLiteral("3JA5"));
    EXPECT_EQ(two.nomecao, QStringLiteral("REX"));
    EXPECT_EQ(QStringList({two.method1, two.result1, two.method2, two.result2}),
              QStringList({"DPP", "NE", "ELISA", "NE"}));
    EXPECT_EQ(two.resultamostra.toString(), QStringLiteral("NE"));
    EXPECT_EQ(two.dtresultamostra.toDateTime(), t0.addDays(-1));
    EXPECT_EQ(two.numproto.toInt(), 5);
    // An unreleased row has no responsible name. The flags default to false, unlike the released
    // row below.
    EXPECT_FALSE(two.released());
    EXPECT_TRUE(two.responsavel.isEmpty());
    EXPECT_FALSE(two.returned);
    EXPECT_FALSE(two.withoutMaterial);

    // One exam: the second pair stays blank.
    const ReleaseRow &one = rows[1];
    EXPECT_EQ(QStringList({one.method1, one.result1, one.method2, one.result2}), QStringList({"DPP", "PO", "", ""}));
    // 3B101 has no final result. This is the sample that makes a save with it ticked stop with
    // MissingFinalResult in the save test.
    EXPECT_FALSE(one.hasFinalResult());

    // The exams in Id_exame order, not insertion order; the releasing user's name.
    const ReleaseRow &released = rows[2];
    EXPECT_EQ(QStringList({released.method1, released.method2}), QStringList({"DPP", "ELISA"}));
    EXPECT_TRUE(released.released());
    EXPECT_EQ(released.responsavel, QStringLiteral("LABORATORISTA"));
    // The release time read back equals the fixture's t0, the same value the save tests restore
    // before each case.
    EXPECT_EQ(released.mark.dtconfamostra.toDateTime(), t0);
    EXPECT_TRUE(released.returned);
    EXPECT_TRUE(released.withoutMaterial);

    // No exam at all.
    EXPECT_EQ(QStringList({rows[3].method1, rows[3].result1, rows[3].method2, rows[3].result2}),
              QStringList({"", "", "", ""}));
}

TEST_P(ReleaseRecords, SaveWritesOnlyTheChangedTicks)
{
    struct Case
    {
        const char *name;
        std::set<QString> ticked;
        ReleaseOutcome::Status status;
        int written;
        // Expected release per sample; "new" = released now by the saving user.
        std::map<QString, QString> after;
    };
    // The expected values per sample: "-" means unreleased, "new" is replaced by the stamp this
    // save produced, and kept is 3A102's fixture release, which must survive untouched.
    const QString none = QStringLiteral("-");
    const QString now = QStringLiteral("new");
    const QString kept = releasedAtT0By81();
    // written counts only rows whose tick differs from what was read. Re-ticking the already
    // released 3A102 writes nothing. Unticking it writes one row. Ticking the unreleased 3B101
    // refuses the whole save, so even 3A101, which was valid, stays unreleased.
    const Case cases[] = {
        {"release one, the released one stays as it was",
         {"3A101", "3A102"},
         ReleaseOutcome::Status::Saved,
         1,
         {{"3A101", now}, {"3B101", none}, {"3A102", kept}, {"4A105", none}, {"3A103", none}}},
        {"untick the released one",
         {},
         ReleaseOutcome::Status::Saved,
         1,
         {{"3A101", none}, {"3B101", none}, {"3A102", none}, {"4A105", none}, {"3A103", none}}},
        {"release across the protocol's districts",
         {"3A101", "3A102", "4A105"},
         ReleaseOutcome::Status::Saved,
         2,
         {{"3A101", now}, {"3B101", none}, {"3A102", kept}, {"4A105", now}, {"3A103", none}}},
        {"nothing changed",
         {"3A102"},
         ReleaseOutcome::Status::Saved,
         0,
         {{"3A101", none}, {"3B101", none}, {"3A102", kept}, {"4A105", none}, {"3A103", none}}},
        {"a ticked sample without final result stops the save",
         {"3A101", "3B101"},
         ReleaseOutcome::Status::MissingFinalResult,
         0,
         {{"3A101", none}, {"3B101", none}, {"3A102", kept}, {"4A105", none}, {"3A103", none}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the fixture's state.
        execSql(db(), QStringLiteral("update zk740042 set confamostra = null, dtconfamostra = null, respconfamostra = null "
                                     "where numinca = 12 and codamostra <> '3A102'"));
        // Puts 3A102 back to its fixture release at t0 by user 81, which is the value kept stands
        // for.
        execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = :t, respconfamostra = 81 "
                                     "where numinca = 12 and codamostra = '3A102'"),
                {{QStringLiteral("t"), t0}});

        // Taken from the server before saving, so the EXPECT_GE below shows that the stamp comes
        // from the server clock at save time, not from the client.
        const QDateTime before = db().serverNow();
        // The list is read after the reset, so the save's check against changes since reading sees
        // no change of its own making.
        const ReleaseOutcome out = vetra::lab_results::saveRelease(db(), ticksOf(protocol5(), c.ticked), kUser);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.written, c.written);
        if (c.status == ReleaseOutcome::Status::MissingFinalResult) {
            EXPECT_EQ(out.message, QStringLiteral("A amostra 3B101 não pode ser confirmada por não ter resultado final!\r"
                                                  "Desmarque está amostra e tente novamente."));
        } else {
            EXPECT_TRUE(out.message.isEmpty());
            EXPECT_GE(out.stamp, before);
        }
        // The stamp string is built as confirmation/user/time, with the saving user written
        // literally. It is built even for the refused case, where no "new" entry in the table uses
        // it.
        const QString stamped = QStringLiteral("OK/77/") + out.stamp.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        for (const auto &[code, expected] : c.after) {
            SCOPED_TRACE(code.toStdString());
            EXPECT_EQ(releaseOf(code), expected == now ? stamped : expected);
        }
        // Whether the save wrote or refused, no transaction may be left open on the shared
        // connection.
        EXPECT_FALSE(db().inTransaction());
    }
    // The other inquiry's sample of the same code is never touched.
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from zk740042 where numinca = 13 and confamostra is not null")).toInt(), 0);
}

TEST_P(ReleaseRecords, ASampleChangedElsewhereStopsTheWholeSave)
{
    struct Case
    {
        const char *name;
        // What the other workstation does between the list's reading and the save.
        QString sql;
        QStringList changed;
    };
    // Every kind of change counts. A new release, a removed release, the same release with a
    // different time and user, and a retyped result all stop the save. The last case touches both
    // samples, and both are reported, in code order.
    const Case cases[] = {
        {"releases the sample being released",
         QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = getdate(), respconfamostra = 81 "
                        "where numinca = 12 and codamostra = '3A101'"),
         {"3A101"}},
        {"un-releases the sample being un-released",
         QStringLiteral("update zk740042 set confamostra = null, dtconfamostra = null, respconfamostra = null "
                        "where numinca = 12 and codamostra = '3A102'"),
         {"3A102"}},
        {"releases again with its own time the sample being un-released",
         QStringLiteral("update zk740042 set dtconfamostra = getdate(), respconfamostra = 77 "
                        "where numinca = 12 and codamostra = '3A102'"),
         {"3A102"}},
        {"types the result again",
         QStringLiteral("update zk740042 set resultamostra = 'PO' where numinca = 12 and codamostra = '3A101'"),
         {"3A101"}},
        {"changes both",
         QStringLiteral("update zk740042 set respconfamostra = 90 where numinca = 12 and codamostra in ('3A101', '3A102')"),
         {"3A101", "3A102"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Before each case, 3A101 is unreleased with result NE and 3A102 is released at t0. This
        // gives one sample to release and one to take back, both with known values.
        execSql(db(), QStringLiteral("update zk740042 set confamostra = null, dtconfamostra = null, respconfamostra = null, "
                                     "resultamostra = 'NE' where numinca = 12 and codamostra = '3A101'"));
        execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = :t, respconfamostra = 81 "
                                     "where numinca = 12 and codamostra = '3A102'"),
                {{QStringLiteral("t"), t0}});
        // The rows are read before the other workstation acts. This order is the point of the
        // test: reading after would see the change, and the save would go through.
        const QList<ReleaseRow> rows = protocol5();

        // A second connection with one station stands in for another workstation. finish must
        // return before the save so that the other's update has run when the save compares.
        vetra::test::Workstations other(testDb().params(), 1);
        other.start([&](vetra::db::Database &d, int) { execSql(d, c.sql); });
        ASSERT_NO_THROW(other.finish());
        const std::map<QString, QString> afterOther = releases();

        // Release 3A101 and 4A105, take 3A102 back.
        const ReleaseOutcome out = vetra::lab_results::saveRelease(db(), ticksOf(rows, {"3A101", "4A105"}), kUser);
        EXPECT_EQ(out.status, ReleaseOutcome::Status::Conflict);
        EXPECT_EQ(out.changedElsewhere, c.changed);
        EXPECT_EQ(out.written, 0);
        // The message comes from releaseMessage::changedElsewhere over the same list, and it must
        // name each changed code.
        EXPECT_EQ(out.message, releaseMessage::changedElsewhere(c.changed));
        for (const QString &code : c.changed)
            EXPECT_TRUE(out.message.contains(code));
        // Nothing of this save was written: what the other workstation left stands.
        EXPECT_EQ(releases(), afterOther);
        EXPECT_EQ(releaseOf(QStringLiteral("4A105")), QStringLiteral("-"));
        EXPECT_FALSE(db().inTransaction());
    }

    // Read again, the same save goes through.
    const ReleaseOutcome again = vetra::lab_results::saveRelease(db(), ticksOf(protocol5(), {"3A101", "4A105"}), kUser);
    EXPECT_EQ(again.status, ReleaseOutcome::Status::Saved);
    EXPECT_EQ(releaseOf(QStringLiteral("4A105")).left(6), QStringLiteral("OK/77/"));
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), QStringLiteral("-"));
}

TEST_P(ReleaseRecords, TwoWorkstationsSavingTheSameListAtOnce)
{
    // Both read the list before either saves; both release 3A101, the first also 4A105.
    const QList<ReleaseRow> rows = protocol5();
    const QList<ReleaseTick> ticks[] = {ticksOf(rows, {"3A101", "3A102", "4A105"}), ticksOf(rows, {"3A101", "3A102"})};
    const int users[] = {kUser, kReleaser};
    ReleaseOutcome outcomes[2];
    vetra::test::Workstations stations(testDb().params(), 2);
    // Each station saves on its own connection at the same time. Which one commits first is
    // decided by timing, so the test finds the winner afterwards instead of assuming one.
    stations.start([&](vetra::db::Database &d, int i) { outcomes[i] = vetra::lab_results::saveRelease(d, ticks[i], users[i]); });
    ASSERT_NO_THROW(stations.finish());

    const bool firstWon = outcomes[0].status == ReleaseOutcome::Status::Saved;
    const int winner = firstWon ? 0 : 1;
    const int loser = 1 - winner;
    EXPECT_EQ(outcomes[winner].status, ReleaseOutcome::Status::Saved);
    EXPECT_EQ(outcomes[loser].status, ReleaseOutcome::Status::Conflict);
    // Only 3A101 is reported. 4A105 was unreleased when read and is unticked in the second list,
    // so the second station has nothing to write for it and it is not reported even when the first
    // station released it.
    EXPECT_EQ(outcomes[loser].changedElsewhere, QStringList{QStringLiteral("3A101")});
    // The stamp carries the winner's user number, so the check also shows which station's write is
    // the one stored.
    const QString stamp = QStringLiteral("OK/%1/").arg(users[winner])
                          + outcomes[winner].stamp.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), stamp);
    // 4A105 is released only when the first station, the only one that ticked it, won.
    EXPECT_EQ(releaseOf(QStringLiteral("4A105")), firstWon ? stamp : QStringLiteral("-"));
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), releasedAtT0By81());
}

TEST_P(ReleaseRecords, ADistrictUserMayNotRelease)
{
    // Logs in as a district user of district 3000. The save returns NotAllowed as an outcome
    // instead of throwing, and leaves both samples as they were.
    vetra::test::logIn(90, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000 - D.S. LESTE"));
    const ReleaseOutcome out = vetra::lab_results::saveRelease(db(), ticksOf(protocol5(), {"3A101"}), 90);
    EXPECT_EQ(out.status, ReleaseOutcome::Status::NotAllowed);
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), releasedAtT0By81());
}

TEST_P(ReleaseRecords, AFailedUpdateLeavesNothingWritten)
{
    // With updates on zk740042 refused, the save throws instead of returning an outcome. The
    // checks below show that the transaction was closed and no sample changed.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    EXPECT_ANY_THROW(vetra::lab_results::saveRelease(db(), ticksOf(protocol5(), {"3A101", "4A105"}), kUser));
    // Writes are allowed again before the checks run, so the later tests on this engine get a
    // writable table.
    vetra::test::allowWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), releasedAtT0By81());
}

// Runs every test above once for each engine in allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ReleaseRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
