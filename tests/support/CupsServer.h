#pragma once
// A CUPS scheduler of the test's own: cupsd started with a configuration folder in a
// temporary folder, listening on a socket there, with the queues a test asks for, and
// the program's print calls pointed at it (cupsSetServer). Nothing of the machine's own
// printing is touched, and everything is gone when the object is.
//
// Queue kinds:
// - Raw: a queue without a driver whose device writes each job's data to a file
//   (printed());
// - Pdf: the CUPS-PDF printer, which turns each job into a PDF file (pdfFiles()).
//
// cupsd runs its devices as root only when it runs as root; elsewhere started() is
// false with the reason, and tests skip.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class CupsServer {
public:
    enum class QueueKind { Raw, Pdf };
    struct Queue {
        QString name;
        QueueKind kind = QueueKind::Raw;
    };

    // `requestLimit`: the largest print file the scheduler takes, in bytes (0: no limit),
    // so that a test can have a job refused half-way.
    explicit CupsServer(const QList<Queue>& queues, int requestLimit = 0);
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool started() const { return started_; }
    QString error() const { return error_; }

    // Waits until no job of the server is pending or printing; false on time-out.
    bool waitUntilIdle(int milliseconds = 30000) const;
    // Job counts of a queue: every job, and the completed and the cancelled ones.
    struct JobCounts {
        int all = 0;
        int completed = 0;
        int cancelled = 0;
    };
    JobCounts jobs(const QString& queue) const;
    // The data of every job a raw queue printed, in job order.
    QList<QByteArray> printed(const QString& queue) const;
    // The PDF files the CUPS-PDF printer made for this server's jobs titled `title`.
    QStringList pdfFiles(const QString& title) const;

private:
    bool run(const QString& program, const QStringList& args, QString* output = nullptr) const;

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> cupsd_;
    QString socket_;
    bool started_ = false;
    QString error_;
    mutable QStringList pdfSeen_;
};

// The number of pages of a PDF file (pdfinfo); -1 when it cannot be read.
int pdfPageCount(const QString& file);

} // namespace testsupport
