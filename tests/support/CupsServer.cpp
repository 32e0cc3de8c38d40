/*
 * Runs a private cupsd out of a temporary folder and reads back what was printed through it. The
 * constructor works strictly in order: folders and linked programs, configuration, the scheduler,
 * its readiness, then the queues; a failed step leaves its reason in error_ and started_ false.
 * The command line tools reach the server through run(), the CUPS library calls through the server
 * set in the constructor. Raw jobs are read from the capture folder, PDF files from the user's
 * home, where the destructor removes those that were listed.
 */
#include "tests/support/CupsServer.h"

#include "tests/support/WaitLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <cups/cups.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr const char* kCupsBin = "/usr/lib/cups";
constexpr const char* kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// The device of the raw queues: each job's data into a file of the folder its URI names.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Test capture"'
  exit 0
fi
folder="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6" > "$folder/job-$1.tmp"; else cat > "$folder/job-$1.tmp"; fi
mv "$folder/job-$1.tmp" "$folder/job-$1.out"
)";

// False also when fewer bytes went in than the text has, so a cut configuration or script does not
// count as written. The permissions are set explicitly and do not depend on the umask.
bool writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

// Where CUPS-PDF writes the jobs of this user.
QString pdfFolder()
{
    const passwd* pw = getpwuid(geteuid());
    return QDir(pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath()).filePath(QStringLiteral("PDF"));
}

QString rawFolder(const QString& root, const QString& queue)
{
    return QDir(root).filePath(QStringLiteral("capture/") + queue);
}

} // namespace

CupsServer::CupsServer(const QList<Queue>& queues, int requestLimit) : folder_(QStringLiteral("/tmp/torveka-cups-XXXXXX"))
{
    if (geteuid() != 0) {
        error_ = QStringLiteral("A CUPS scheduler of the test's own runs its devices only as root.");
        return;
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd"))) {
        error_ = QStringLiteral("cupsd is not installed.");
        return;
    }
    const QDir root(folder_.path());
    for (const char* sub : {"spool", "cache", "state", "log", "run", "capture", "bin/backend"})
        root.mkpath(QString::fromLatin1(sub));
    // The scheduler works as user lp in its spool, cache and state folders.
    for (const char* sub : {"spool", "cache", "state"}) {
        const QByteArray path = QFile::encodeName(root.filePath(QString::fromLatin1(sub)));
        chown(path.constData(), 0, 7);
        chmod(path.constData(), 0770);
    }
    // Its programs: the system's, and the capture device beside the system's devices.
    const QDir system(QString::fromLatin1(kCupsBin));
    // The backend folder is left out and made a real one, so that the capture device can be added
    // without touching the system's folder; the others are linked whole.
    for (const QString& sub : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (sub != QLatin1String("backend"))
            QFile::link(system.filePath(sub), root.filePath(QStringLiteral("bin/") + sub));
    }
    const QDir backends(system.filePath(QStringLiteral("backend")));
    for (const QString& b : backends.entryList(QDir::Files))
        QFile::link(backends.filePath(b), root.filePath(QStringLiteral("bin/backend/") + b));
    // Without rights for group and others CUPS runs a device as root, which lets it write into the
    // capture folder made by this process. The script writes job-N.tmp and renames it to job-N.out
    // at the end, so printed() does not pick up a job still being written.
    writeFile(root.filePath(QStringLiteral("bin/backend/capture")), kCaptureBackend,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A Unix socket's path may hold only about a hundred bytes, so the folder's short place under
    // /tmp matters.
    socket_ = root.filePath(QStringLiteral("run/cups.sock"));
    // Listening on the socket alone keeps clear of the machine's own printing port, and the open
    // policy lets lpadmin add queues without a password.
    QByteArray conf = "Listen " + QFile::encodeName(socket_) + "\n"
                      "LogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    if (requestLimit > 0)
        conf += "LimitRequestBody " + QByteArray::number(requestLimit) + "\n";
    const QByteArray path = QFile::encodeName(root.path());
    const QByteArray files = "ServerRoot " + path + "\nServerBin " + path + "/bin\nRequestRoot " + path
                             + "/spool\nCacheDir " + path + "/cache\nStateDir " + path + "/state\nTempDir " + path
                             + "/spool\nErrorLog " + path + "/log/error_log\nAccessLog " + path
                             + "/log/access_log\nPageLog " + path + "/log/page_log\nPrintcap " + path
                             + "/state/printcap\nUser lp\nGroup lp\n";
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (!writeFile(root.filePath(QStringLiteral("cupsd.conf")), conf, readable)
        || !writeFile(root.filePath(QStringLiteral("cups-files.conf")), files, readable)) {
        error_ = QStringLiteral("The scheduler's configuration could not be written.");
        return;
    }

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // The option -f keeps cupsd in the foreground, so cupsd_ stays the scheduler itself and the
    // destructor can stop it.
    cupsd_->start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                   QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    if (!processStarts(*cupsd_, 10000)) {
        error_ = QStringLiteral("cupsd could not be started: ") + cupsd_->errorString();
        return;
    }
    // CUPS tracks cupsSetServer per thread, so the environment variable serves child processes and
    // threads that first use the library later.
    qputenv("CUPS_SERVER", QFile::encodeName(socket_));
    cupsSetServer(QFile::encodeName(socket_).constData());
    WaitDeadline deadline(15000);
    QString state;
    while (!deadline.hasExpired()) {
        // The socket's file alone does not prove that requests are answered, so lpstat must say so
        // too. Its other answer, "scheduler is not running", does not contain "is running".
        if (QFileInfo::exists(socket_) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &state)
            && state.contains(QLatin1String("is running")))
            break;
        if (cupsd_->state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    if (!state.contains(QLatin1String("is running"))) {
        QFile log(root.filePath(QStringLiteral("log/error_log")));
        log.open(QIODevice::ReadOnly);
        error_ = QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(cupsd_->readAll() + log.readAll());
        return;
    }
    for (const Queue& q : queues) {
        QString output;
        bool ok = false;
        if (q.kind == QueueKind::Raw) {
            const QString capture = rawFolder(root.path(), q.name);
            root.mkpath(capture);
            // After -p, -E enables the queue and lets it take jobs; before -p lpadmin would read
            // it as a wish for encryption. A queue named labels gets a device URI ending in
            // /capture/labels, from which the script strips the leading "capture:" to find its
            // folder.
            ok = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), q.name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                 QStringLiteral("capture:") + capture, QStringLiteral("-m"),
                                                 QStringLiteral("raw")},
                     &output);
        } else {
            ok = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), q.name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                 QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                                 QString::fromLatin1(kPdfDriver)},
                     &output);
        }
        if (!ok) {
            error_ = QStringLiteral("The queue %1 could not be added: %2").arg(q.name, output);
            return;
        }
    }
    started_ = true;
}

CupsServer::~CupsServer()
{
    for (const QString& file : std::as_const(pdfSeen_))
        QFile::remove(file);
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        // The scheduler is stopped before the members go, so folder_ is not deleted while it still
        // works there; kill() follows if it has not ended after ten seconds.
        cupsd_->terminate();
        if (!processFinishes(*cupsd_, 10000)) {
            cupsd_->kill();
            processFinishes(*cupsd_, 5000);
        }
    }
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
}

// True only for a normal end with exit code 0. The output is handed over for a failed command too,
// since the constructor quotes it in error_; after a time-out it is left as it was.
bool CupsServer::run(const QString& program, const QStringList& args, QString* output) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket_);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!processFinishes(process, 30000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool CupsServer::waitUntilIdle(int milliseconds) const
{
    WaitDeadline deadline(milliseconds);
    // The list is asked for at least once, even with a time of 0. No queue name and no owner
    // filter are given, so one active job anywhere on this server keeps it waiting.
    do {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(n, list);
        if (n <= 0)
            return true;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return false;
}

CupsServer::JobCounts CupsServer::jobs(const QString& queue) const
{
    JobCounts counts;
    cups_job_t* list = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // Aborted jobs count as cancelled, and pending or printing ones only in all: three jobs, one
    // done, one aborted and one printing, give 3, 1 and 1. A failed query returns -1, so the loop
    // is skipped and the counts stay 0.
    for (int i = 0; i < n; ++i) {
        ++counts.all;
        if (list[i].state == IPP_JSTATE_COMPLETED)
            ++counts.completed;
        else if (list[i].state == IPP_JSTATE_CANCELED || list[i].state == IPP_JSTATE_ABORTED)
            ++counts.cancelled;
    }
    cupsFreeJobs(n, list);
    return counts;
}

QList<QByteArray> CupsServer::printed(const QString& queue) const
{
    QList<QByteArray> result;
    QDir dir(rawFolder(folder_.path(), queue));
    QStringList files = dir.entryList({QStringLiteral("job-*.out")}, QDir::Files);
    // Sorted by number, since by name job-10.out would stand before job-9.out: mid(4) leaves
    // 10.out, and the part before the dot gives 10.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.mid(4).section(u'.', 0, 0).toInt() < b.mid(4).section(u'.', 0, 0).toInt();
    });
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            result.append(file.readAll());
    }
    return result;
}

QStringList CupsServer::pdfFiles(const QString& title) const
{
    QStringList result;
    cups_job_t* list = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
    const QDir dir(pdfFolder());
    for (int i = 0; i < n; ++i) {
        if (QString::fromUtf8(list[i].title) != title)
            continue;
        // CUPS-PDF names its file after the title (blanks and signs made "_") and the job.
        const QString pattern = QStringLiteral("*-job_%1.pdf").arg(list[i].id);
        // Matched by job number rather than title: job 7 looks for *-job_7.pdf, which the file of
        // job 17 does not fit.
        for (const QString& name : dir.entryList({pattern}, QDir::Files)) {
            result.append(dir.filePath(name));
            if (!pdfSeen_.contains(dir.filePath(name)))
                pdfSeen_.append(dir.filePath(name));
        }
    }
    cupsFreeJobs(n, list);
    return result;
}

int pdfPageCount(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    if (!processFinishes(process, 30000) || process.exitCode() != 0)
        return -1;
    // The multiline option lets ^ match at each line of the report, so a line "Pages: 3" gives 3.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = pages.match(QString::fromLocal8Bit(process.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace testsupport
