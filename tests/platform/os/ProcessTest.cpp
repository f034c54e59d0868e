/*
 * Tests runAndWait and startDetached by running small system programs. runAndWait returns a
 * RunResult whose status separates a normal finish, a crash, a failure to start, a timeout and
 * giving up, along with an exit code and error text. The tests check that arguments reach the
 * program without shell processing, and that both a time limit and a stop callback kill the child.
 * startDetached is checked by having touch create a file in the folder it is given.
 */
#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>

using vetra::os::RunResult;
using vetra::os::runAndWait;
using vetra::os::startDetached;

TEST(RunAndWait, ReturnsTheExitCodeAndPassesArgumentsAsTheyAre)
{
    // Any case that does not finish normally expects exitCode -1. Here sh kills its own process
    // with SIGKILL, which must be reported as a crash.
    const struct { QString program; QStringList args; RunResult::Status status; int code; } cases[] = {
        {"/bin/sh", {"-c", "exit 3"}, RunResult::Status::Finished, 3},
        {"/usr/bin/true", {}, RunResult::Status::Finished, 0},
        {"/bin/false", {}, RunResult::Status::Finished, 1},
        // No shell between us and the program: nothing is split, expanded or chained.
        {"/usr/bin/test", {"a b;c", "=", "a b;c"}, RunResult::Status::Finished, 0},
        {"/usr/bin/test", {"$HOME", "=", QDir::homePath()}, RunResult::Status::Finished, 1},
        {"/bin/sh", {"-c", "kill -9 $$"}, RunResult::Status::Crashed, -1},
        {"/nao/existe/programa", {}, RunResult::Status::FailedToStart, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.program + ' ' + c.args.join(' ')).toStdString());
        const RunResult r = runAndWait(c.program, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.exitCode, c.code);
        // succeeded holds only for a normal finish with code 0, so /bin/false, which finishes with
        // 1, does not count as success.
        EXPECT_EQ(r.succeeded(), c.status == RunResult::Status::Finished && c.code == 0);
        if (c.status != RunResult::Status::Finished) {
            EXPECT_FALSE(r.errorText.isEmpty());
        }
    }
}

namespace {

// The program writes its pid first, so the test can see it is gone afterwards.
QStringList sleeperArgs(const QString &pidFile)
{
    // $0 is the first argument after the script, which is pidFile. exec makes sleep replace the
    // shell, so the pid that was written belongs to the sleeping process.
    return {"-c", "echo $$ > \"$0\"; exec sleep 30", pidFile};
}

bool processAlive(const QString &pidFile)
{
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = f.readAll().trimmed().toInt();
    // Signal 0 only checks that the process exists. pid > 0 rules out a failed parse, since kill
    // with pid 0 would address the whole process group.
    return pid > 0 && ::kill(pid, 0) == 0;
}

} // namespace

TEST(RunAndWait, GivingUpKillsTheProgram)
{
    QTemporaryDir dir;
    const QString pidFile = QDir(dir.path()).filePath("pid");
    // The timer fires only if events are handled while waiting.
    bool stop = false;
    QTimer::singleShot(300, [&] { stop = true; });
    int polls = 0;
    // The callback returns false to stop only after the timer has fired and the child has written
    // its pid, so a kill has a real process to target.
    const RunResult r = runAndWait("/bin/sh", sleeperArgs(pidFile), -1, [&] {
        ++polls;
        return !(stop && QFile::exists(pidFile));
    });
    EXPECT_EQ(r.status, RunResult::Status::GaveUp);
    EXPECT_FALSE(r.succeeded());
    // More than one poll shows that the callback was called repeatedly while waiting.
    EXPECT_GT(polls, 1);
    ASSERT_TRUE(QFile::exists(pidFile));
    EXPECT_FALSE(processAlive(pidFile));
}

TEST(RunAndWait, TimeLimitKillsTheProgram)
{
    QTemporaryDir dir;
    const QString pidFile = QDir(dir.path()).filePath("pid");
    // A limit of 1000 against sleep 30 makes sure the time limit is reached first.
    const RunResult r = runAndWait("/bin/sh", sleeperArgs(pidFile), 1000);
    EXPECT_EQ(r.status, RunResult::Status::TimedOut);
    ASSERT_TRUE(QFile::exists(pidFile));
    EXPECT_FALSE(processAlive(pidFile));
}

TEST(StartDetached, StartsAProgramInTheGivenFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(startDetached("/usr/bin/touch", {"criado por programa.txt"}, dir.path()));
    const QString made = QDir(dir.path()).filePath("criado por programa.txt");
    // The detached child runs on its own, so the test polls for up to 10 seconds until the file
    // appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(made); }, 10000));

    EXPECT_FALSE(startDetached("/nao/existe/AtualizaSistema2"));
}
