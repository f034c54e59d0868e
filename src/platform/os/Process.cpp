/*
 * Runs outside programs, either left running on their own or waited for while the Qt event loop
 * keeps turning. runAndWait starts the program with empty input and its output forwarded to ours,
 * then waits in 50 ms slices. Between slices it handles events, asks the caller's keepWaiting and
 * checks the deadline; either of the last two kills the program through the local kill helper. The
 * result starts as FailedToStart, so a start that fails returns that status together with the
 * system's text.
 */
#include "platform/os/Process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

namespace vetra::os {

namespace {

// Poll interval: it bounds how late a false from keepWaiting or an expired deadline is acted on,
// and how often events are handled.
constexpr int kPollMs = 50;

void kill(QProcess &process)
{
    process.kill();
    // Waits at most 5 s for the killed program to end before the result is returned.
    process.waitForFinished(5000);
}

} // namespace

bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    // Input from the null device, so the detached program never reads from our terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

RunResult runAndWait(const QString &program, const QStringList &arguments, int timeoutMs,
                     const std::function<bool()> &keepWaiting)
{
    RunResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The child's output goes straight to ours and nothing is buffered in QProcess, so no pipe can
    // fill up while we poll.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // On failure the status stays at its default, FailedToStart, and exitCode stays -1.
    if (!process.waitForStarted()) {
        result.errorText = process.errorString();
        return result;
    }

    // A negative timeout waits without limit. A timeout of 0 expires at once, so the program is
    // killed after the first 50 ms poll unless it has ended by then.
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(kPollMs))
            break;
        QCoreApplication::processEvents();
        // keepWaiting is asked before the deadline is checked, so when both apply the result is
        // GaveUp.
        if (keepWaiting && !keepWaiting()) {
            kill(process);
            result.status = RunResult::Status::GaveUp;
            return result;
        }
        if (deadline.hasExpired()) {
            kill(process);
            result.status = RunResult::Status::TimedOut;
            return result;
        }
    }

    // A crashed program's exitCode is left at -1; only errorText tells what happened.
    if (process.exitStatus() == QProcess::CrashExit) {
        result.status = RunResult::Status::Crashed;
        result.errorText = process.errorString();
    } else {
        result.status = RunResult::Status::Finished;
        result.exitCode = process.exitCode();
    }
    return result;
}

} // namespace vetra::os
