/*
 * Runs a Python mail server as a child process and reads back what it received. The constructor
 * turns the options into arguments, starts the script and waits for a "PORT" line on its standard
 * output; without a usable port, error_ says why. Server and test share a temporary folder:
 * mails() parses the JSON files found there anew on each call, and certificate() names a file in
 * it. The destructor kills the server before the folder goes.
 */
#include "tests/support/SmtpSink.h"

#include "tests/support/WaitLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace testsupport {

namespace {

// The system's Python, where Debian's aiosmtpd lives.
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

// The mail's bytes travel as base64 because a JSON string holds text, not arbitrary bytes: "aGk="
// gives the two bytes "hi".
QByteArray base64(const QJsonValue& value)
{
    return QByteArray::fromBase64(value.toString().toLatin1());
}

} // namespace

SmtpSink::SmtpSink() : SmtpSink(Options())
{
}

SmtpSink::SmtpSink(const Options& options)
{
    QStringList args{QStringLiteral(TORVEKA_SMTP_SINK_SCRIPT), QStringLiteral("--folder"), folder_.path()};
    if (options.tls == Tls::StartTls)
        args << QStringLiteral("--tls") << QStringLiteral("starttls");
    else if (options.tls == Tls::Implicit)
        args << QStringLiteral("--tls") << QStringLiteral("implicit");
    if (!options.login.isEmpty())
        args << QStringLiteral("--login") << options.login + u':' + options.password;
    if (options.authWithoutTls)
        args << QStringLiteral("--auth-without-tls");
    // Appending a list adds its elements one by one, so two refused recipients give one --refuse
    // followed by two arguments.
    if (!options.refuse.isEmpty())
        args << QStringLiteral("--refuse") << options.refuse;

    process_ = std::make_unique<QProcess>();
    process_->start(python(), args);
    if (!processStarts(*process_, 10000)) {
        error_ = QStringLiteral("The SMTP sink could not be started: ") + process_->errorString();
        return;
    }
    QByteArray line;
    // The line may arrive in pieces, so output is gathered until a newline. Waits of at most a
    // second let the deadline be looked at again, and a server that has exited ends the loop
    // early.
    for (WaitDeadline listening(15000); !line.contains('\n') && !listening.hasExpired();) {
        process_->waitForReadyRead(static_cast<int>(std::clamp<qint64>(listening.remaining(), 1, 1000)));
        line += process_->readAllStandardOutput();
        if (process_->state() == QProcess::NotRunning)
            break;
    }
    // "PORT 2525" and its newline give 2525. Text that is not a number gives 0, which the next
    // check reports as a failure.
    if (line.startsWith("PORT "))
        port_ = line.mid(5).trimmed().toInt();
    if (port_ <= 0)
        error_ = QStringLiteral("The SMTP sink did not start listening: ")
                 + QString::fromLocal8Bit(line + process_->readAllStandardError());
}

SmtpSink::~SmtpSink()
{
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        // Waits for the killed server to end, since folder_ is deleted after this body and the
        // server works in it.
        processFinishes(*process_, 5000);
    }
}

QString SmtpSink::certificate() const
{
    return QDir(folder_.path()).filePath(QStringLiteral("cert.pem"));
}

QList<ReceivedMail> SmtpSink::mails() const
{
    QList<ReceivedMail> result;
    const QDir dir(folder_.path());
    // The result follows the order of the file names; a file that cannot be opened is left out.
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        ReceivedMail mail;
        mail.mailFrom = o.value(QStringLiteral("mail_from")).toString();
        for (const QJsonValue& r : o.value(QStringLiteral("rcpt_tos")).toArray())
            mail.recipients.append(r.toString());
        mail.tls = o.value(QStringLiteral("tls")).toBool();
        mail.login = o.value(QStringLiteral("login")).toString();
        mail.subject = o.value(QStringLiteral("subject")).toString();
        mail.from = o.value(QStringLiteral("from")).toString();
        mail.to = o.value(QStringLiteral("to")).toString();
        mail.body = base64(o.value(QStringLiteral("body")));
        mail.raw = base64(o.value(QStringLiteral("raw")));
        for (const QJsonValue& a : o.value(QStringLiteral("attachments")).toArray()) {
            const QJsonObject att = a.toObject();
            mail.attachments.append({att.value(QStringLiteral("filename")).toString(),
                                     att.value(QStringLiteral("content_type")).toString(),
                                     base64(att.value(QStringLiteral("content")))});
        }
        result.append(mail);
    }
    return result;
}

} // namespace testsupport
