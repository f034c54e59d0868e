#pragma once

#include <QStringList>
#include <functional>

namespace vetra::os {

// How a program run by runAndWait ended.
struct RunResult
{
    enum class Status {
        Finished,      // ended by itself; exitCode holds its code
        Crashed,       // ended by a signal
        FailedToStart, // not found, not executable, ...
        TimedOut,      // still running at the time limit; killed
        GaveUp,        // the caller stopped waiting; killed
    };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    QString errorText; // the system's words when it did not finish by itself

    bool succeeded() const { return status == Status::Finished && exitCode == 0; }
};

// Starts a program that lives on after us (the updater, the map viewer). Arguments go to the
// program as they are: no shell sees them. False when it could not be started.
bool startDetached(const QString &program, const QStringList &arguments = {}, const QString &workingDirectory = {});

// Runs a program and waits for it, events still handled meanwhile so the screen repaints.
// timeoutMs < 0 waits without limit. keepWaiting, when given, is asked between polls (about
// every 50 ms); once it answers false the program is killed. Arguments go to the program as
// they are; its input is empty and its output goes to ours.
RunResult runAndWait(const QString &program, const QStringList &arguments = {}, int timeoutMs = -1,
                     const std::function<bool()> &keepWaiting = {});

} // namespace vetra::os
