// From process start to the login window on the screen: the real `vetra` program, over an
// embedded program folder made by `vetra-db init` in a temporary folder, against two plain Qt
// programs: one that shows an empty QDialog (bench_bare_dialog), and one that shows a QDialog built
// like the login window, captions included, which also pays for the font list any text needs
// (bench_login_like_dialog). Each run starts the program afresh; a probe preloaded into it
// (bench_login_probe) notes the moment the window ("frmIdentUsu", the login; "bareDialog";
// "loginLikeDialog") has been painted for the first time, with the CPU time and the resident memory
// (VmRSS, VmHWM) and the page faults of the process at that moment, and ends it there. The runs of
// the programs are interleaved; the figures are the medians, and the last lines compare ours with
// each of the two.
// Offscreen unless QT_QPA_PLATFORM says otherwise. VETRA_BENCH_RUNS=n changes the number of runs
// of each program (9).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

struct Shown
{
    double wallMs = 0;
    double cpuMs = 0;
    long rssKb = 0;
    long hwmKb = 0;
    long pageFaults = 0;
};

struct Setup
{
    QTemporaryDir home;
    QTemporaryDir scratch;
    QString error;
};

Setup &setup()
{
    static Setup s;
    return s;
}

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The program folder the login runs over: `vetra-db init`, as a deployment's first start has it.
QString makeProgramFolder(const QString &folder)
{
    QProcess init;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VETRA_HOME"), folder);
    init.setProcessEnvironment(env);
    init.start(QStringLiteral(VETRA_DB_PROGRAM), {QStringLiteral("init")});
    if (!init.waitForFinished(120000) || init.exitStatus() != QProcess::NormalExit || init.exitCode() != 0)
        return QStringLiteral("vetra-db init failed: ") + QString::fromLocal8Bit(init.readAllStandardError());
    return {};
}

// One run of program until window is painted; nothing when the probe did not report.
std::optional<Shown> runOnce(const char *program, const char *window)
{
    Setup &s = setup();
    const QByteArray report = QFile::encodeName(QDir(s.scratch.path()).filePath(QStringLiteral("shown.txt")));
    QFile::remove(QString::fromLocal8Bit(report));

    std::vector<std::string> env;
    std::string preload = BENCH_LOGIN_PROBE;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("LD_PRELOAD=", 0) == 0)
            preload += ':' + entry.substr(11);
        else if (entry.rfind("VETRA_HOME=", 0) != 0 && entry.rfind("VETRA_BENCH_", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("LD_PRELOAD=" + preload);
    env.push_back("VETRA_HOME=" + s.home.path().toStdString());
    env.push_back(std::string("VETRA_BENCH_WINDOW=") + window);
    env.push_back("VETRA_BENCH_REPORT=" + report.toStdString());
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), nullptr};

    const long long start = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);

    QFile file(QString::fromLocal8Bit(report));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() != 5)
        return std::nullopt;
    Shown shown;
    shown.wallMs = double(fields[0].toLongLong() - start) / 1e6;
    shown.cpuMs = double(fields[1].toLongLong()) / 1e3;
    shown.rssKb = fields[2].toLong();
    shown.hwmKb = fields[3].toLong();
    shown.pageFaults = fields[4].toLong();
    return shown;
}

void measure(benchmark::State &state, const char *program, const char *window)
{
    if (!setup().error.isEmpty()) {
        state.SkipWithError(setup().error.toStdString().c_str());
        return;
    }
    Shown shown;
    for (auto _ : state) {
        const std::optional<Shown> run = runOnce(program, window);
        if (!run) {
            state.SkipWithError("the window was not shown (or the probe did not report)");
            return;
        }
        shown = *run;
        state.SetIterationTime(shown.wallMs / 1000.0);
    }
    state.counters["cpu_ms"] = shown.cpuMs;
    state.counters["VmRSS_MB"] = double(shown.rssKb) / 1024.0;
    state.counters["VmHWM_MB"] = double(shown.hwmKb) / 1024.0;
    state.counters["faults"] = double(shown.pageFaults);
}

void BM_BareDialog(benchmark::State &state)
{
    measure(state, BENCH_BARE_DIALOG, "bareDialog");
}

void BM_LoginLikeDialog(benchmark::State &state)
{
    measure(state, BENCH_LOGIN_LIKE_DIALOG, "loginLikeDialog");
}

void BM_VetraLogin(benchmark::State &state)
{
    measure(state, VETRA_PROGRAM, "frmIdentUsu");
}

// The medians side by side, and ours over each yardstick's.
class ComparisonReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.aggregate_name != "median" || run.error_occurred)
                continue;
            Figures &f = m_medians[run.run_name.function_name];
            f.wallMs = run.GetAdjustedRealTime();
            f.cpuMs = counter(run, "cpu_ms");
            f.rssMb = counter(run, "VmRSS_MB");
            f.hwmMb = counter(run, "VmHWM_MB");
            f.faults = counter(run, "faults");
            f.present = true;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const Figures &ours = m_medians["BM_VetraLogin"];
        if (!ours.present)
            return;
        std::printf("login window shown (medians): vetra %.0f ms wall, %.0f ms CPU, VmRSS %.1f MB, VmHWM %.1f MB, "
                    "%.0f page faults\n",
                    ours.wallMs, ours.cpuMs, ours.rssMb, ours.hwmMb, ours.faults);
        compare(ours, "BM_BareDialog", "empty QDialog", "bare");
        compare(ours, "BM_LoginLikeDialog", "login-like QDialog", "login-like");
    }

private:
    struct Figures
    {
        double wallMs = 0;
        double cpuMs = 0;
        double rssMb = 0;
        double hwmMb = 0;
        double faults = 0;
        bool present = false;
    };

    void compare(const Figures &ours, const char *benchmarkName, const char *what, const char *shortName)
    {
        const Figures &other = m_medians[benchmarkName];
        if (!other.present)
            return;
        std::printf("%s shown (medians): %.0f ms wall, %.0f ms CPU, VmRSS %.1f MB, VmHWM %.1f MB, %.0f page faults\n",
                    what, other.wallMs, other.cpuMs, other.rssMb, other.hwmMb, other.faults);
        if (other.wallMs > 0 && other.cpuMs > 0 && other.rssMb > 0 && other.faults > 0)
            std::printf("vetra/%s: wall %.2fx, CPU %.2fx, VmRSS %.2fx, page faults %.2fx\n", shortName,
                        ours.wallMs / other.wallMs, ours.cpuMs / other.cpuMs, ours.rssMb / other.rssMb,
                        ours.faults / other.faults);
    }

    static double counter(const Run &run, const char *name)
    {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0.0 : double(it->second);
    }

    std::map<std::string, Figures> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    Setup &s = setup();
    if (!s.home.isValid() || !s.scratch.isValid())
        s.error = QStringLiteral("no temporary folder");
    if (s.error.isEmpty()) {
        // The programs' own runtime folder, so that they do not warn about a missing one.
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            QDir(s.scratch.path()).mkdir(QStringLiteral("runtime"));
            QFile::setPermissions(QDir(s.scratch.path()).filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir(s.scratch.path()).filePath(QStringLiteral("runtime"))));
        }
        s.error = makeProgramFolder(s.home.path());
    }
    if (s.error.isEmpty()) {
        // A first run of each, not counted: the files they read are then in the page cache.
        runOnce(BENCH_BARE_DIALOG, "bareDialog");
        runOnce(BENCH_LOGIN_LIKE_DIALOG, "loginLikeDialog");
        runOnce(VETRA_PROGRAM, "frmIdentUsu");
    }

    // The runs of the programs interleaved, so that a busy moment of the machine falls on both.
    // A flag given on the command line comes later and wins.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args{argv[0], interleave.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    const int runs = qEnvironmentVariableIsSet("VETRA_BENCH_RUNS") ? qEnvironmentVariable("VETRA_BENCH_RUNS").toInt() : 9;
    for (const auto &[name, fn] : {std::pair{"BM_BareDialog", &BM_BareDialog},
                                   std::pair{"BM_LoginLikeDialog", &BM_LoginLikeDialog},
                                   std::pair{"BM_VetraLogin", &BM_VetraLogin}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(std::max(runs, 1))
            ->ReportAggregatesOnly(true);
    }
    ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
