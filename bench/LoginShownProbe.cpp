// Preloaded (LD_PRELOAD) into a program the start-up benchmark runs: once the top-level window
// whose object name is VETRA_BENCH_WINDOW has been painted for the first time, it writes one line
// to the file VETRA_BENCH_REPORT and ends the process on the spot. The line holds, separated by
// spaces: the moment (CLOCK_MONOTONIC, nanoseconds), the CPU time the process has used (user +
// system, microseconds), its VmRSS and VmHWM (kB) at that moment, and the page faults it has taken
// (minor + major), a count that a busy machine does not change. Nothing of the program is
// changed: the probe only watches its events through an application event filter, installed as
// the application object is constructed.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long statusKb(const QByteArray &status, const char *key)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

class ShownProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || widget->objectName() != m_window)
            return false;
        m_seen = true;
        // Queued: it runs once this paint, and the flush of the window that follows it, are done.
        QMetaObject::invokeMethod(this, &ShownProbe::report, Qt::QueuedConnection);
        return false;
    }

private:
    void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        QFile statusFile(QStringLiteral("/proc/self/status"));
        const QByteArray status = statusFile.open(QIODevice::ReadOnly) ? statusFile.readAll() : QByteArray();
        const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL
            + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        if (FILE *out = std::fopen(qgetenv("VETRA_BENCH_REPORT").constData(), "w")) {
            std::fprintf(out, "%lld %lld %ld %ld %ld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec, cpuUs,
                         statusKb(status, "VmRSS:"), statusKb(status, "VmHWM:"), usage.ru_minflt + usage.ru_majflt);
            std::fclose(out);
        }
        _exit(0);
    }

    const QString m_window = qEnvironmentVariable("VETRA_BENCH_WINDOW");
    bool m_seen = false;
};

void installShownProbe()
{
    if (!qEnvironmentVariableIsSet("VETRA_BENCH_REPORT"))
        return;
    QCoreApplication::instance()->installEventFilter(new ShownProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installShownProbe)
