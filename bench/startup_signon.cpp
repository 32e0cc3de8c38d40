// From process start to a signed-on main window, on the embedded server, with the
// program's pauses off (TORVEKA_PAUSE_SCALE=0). Each iteration starts the real program
// in a demo program folder; its end-to-end hook (TORVEKA_E2E_STATE) ends it as soon as
// the sign-on sequence is done. Goal: under 1 s.
//
//   CommandLine/<rounds>:  `torveka-zev TORVEKAWMS ADMIN <password>`; includes the
//                          "Connecting to" notice, which stays up for its own time
//   DebugValues/<rounds>:  no command line, the settings file's DEBUG values sign on
//                          (the same sign-on without the notice)
//
// <rounds> is the rounds of the password hashes of the installation: 1000 as the test
// installations use, 120000 as the product's default. A start-up computes three hashes:
// the check account's (its second connection compares a keyed digest the first left), the
// user's at the sign-on and the main account's, so the rounds show what hashing costs.

#include "bench/RatiosCommon.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using ratios::copyTree;

const QString kPassword = QStringLiteral("BENCH123");

QString binFolder()
{
    // bench/bench_startup_signon beside bin/ in the build folder.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin"));
}

// One program folder with a demo installation per number of rounds, made once.
struct ProgramFolder {
    QTemporaryDir dir;
    bool ok = false;
    QString error;
};

ProgramFolder& programFolder(int rounds)
{
    static std::map<int, std::unique_ptr<ProgramFolder>> folders;
    auto& slot = folders[rounds];
    if (slot)
        return *slot;
    slot = std::make_unique<ProgramFolder>();
    ProgramFolder& f = *slot;
    const QDir bin(binFolder());
    if (!QFile::copy(bin.filePath(QStringLiteral("torveka-zev")), f.dir.filePath(QStringLiteral("torveka-zev")))) {
        f.error = QStringLiteral("no program in ") + bin.path();
        return f;
    }
    for (const char* runTime : {"RURidez", "Reports", "Wav", "Image", "Help"})
        copyTree(bin.filePath(QLatin1String(runTime)), f.dir.filePath(QLatin1String(runTime)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), kPassword);
    QProcess init;
    init.setProcessEnvironment(env);
    init.start(bin.filePath(QStringLiteral("torveka-server")),
               {QStringLiteral("demo"), f.dir.path(), QStringLiteral("--password-rounds"), QString::number(rounds)});
    init.waitForFinished(120000);
    if (init.exitCode() != 0) {
        f.error = QString::fromLocal8Bit(init.readAllStandardError());
        return f;
    }
    f.ok = true;
    return f;
}

void setDebugSignOn(const QString& settingsFile, bool on)
{
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString filled = QStringLiteral("[DEBUG]\nUSER_ID=ADMIN\nPASSWORD=") + kPassword + u'\n';
    const QString empty = QStringLiteral("[DEBUG]\nUSER_ID=\nPASSWORD=\n");
    text.replace(on ? empty : filled, on ? filled : empty);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write(text.toUtf8());
}

void runSignOn(benchmark::State& state, bool commandLine)
{
    const int rounds = int(state.range(0));
    ProgramFolder& folder = programFolder(rounds);
    if (!folder.ok) {
        state.SkipWithError(folder.error.toStdString().c_str());
        return;
    }
    const QString settings = folder.dir.filePath(QStringLiteral("TORVEKAWMS.INI"));
    setDebugSignOn(settings, !commandLine);
    const QString stateFile = folder.dir.filePath(QStringLiteral("state.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TORVEKA_PAUSE_SCALE"), QStringLiteral("0"));
    env.insert(QStringLiteral("TORVEKA_E2E_STATE"), stateFile);
    env.insert(QStringLiteral("TORVEKA_REGISTRY_FILE"), folder.dir.filePath(QStringLiteral("registry.ini")));
    const QStringList arguments = commandLine ? QStringList{QStringLiteral("TORVEKAWMS"), QStringLiteral("ADMIN"), kPassword}
                                              : QStringList{};
    for (auto _ : state) {
        QFile::remove(stateFile);
        QProcess run;
        run.setProcessEnvironment(env);
        run.setWorkingDirectory(folder.dir.path());
        run.start(folder.dir.filePath(QStringLiteral("torveka-zev")), arguments);
        if (!run.waitForFinished(120000) || !QFile::exists(stateFile)) {
            state.SkipWithError("the program did not sign on");
            break;
        }
    }
}

void BM_CommandLine(benchmark::State& state)
{
    runSignOn(state, true);
}

void BM_DebugValues(benchmark::State& state)
{
    runSignOn(state, false);
}

BENCHMARK(BM_CommandLine)->Arg(1000)->Arg(120000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DebugValues)->Arg(1000)->Arg(120000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
