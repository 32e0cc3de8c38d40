/*
 * Composes mails and hands them to an SMTP server through libcurl or to the desktop's mail program
 * through xdg-email; it also packs a message into plain values and back. sendConfiguredSmtp turns
 * settings into a server description and sends through mail(), which is the installed transport or
 * else the built-in one. The built-in one checks the addresses, composes the whole message in
 * memory and then runs the transfer. The time-outs are atomic, but the installed transport and the
 * certificate file are plain globals, to be set before other threads send.
 */
#include "platform/Mail.h"

#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <atomic>
#include <curl/curl.h>
#include <mutex>

namespace platform {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

QString& caCertificates()
{
    static QString file;
    return file;
}

std::atomic<int> g_connectTimeout{30};
std::atomic<int> g_totalTimeout{300};

// Header text safe from line breaks: a subject or a name never opens a header of its own.
QString oneLine(const QString& text)
{
    QString line = text;
    // The pair goes first, so that a CR LF becomes one blank and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

bool isPlainAscii(const QString& text)
{
    for (QChar c : text) {
        // Control characters, the tab and DEL among them, count as not plain, so they travel
        // encoded.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// RFC 2047 encoded words, each holding whole characters and staying within 75 characters.
QByteArray encodedWords(const QString& text)
{
    QByteArray result;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // The line break and blank fold the header; a mail program drops the white space between
        // neighbouring encoded words, so the text joins up again.
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        // Both halves of a surrogate pair are converted together, since neither half alone has a
        // UTF-8 form.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const QByteArray bytes = one.toUtf8();
        // 45 bytes make 60 base64 characters, and the 12 around them give 72. The next full step,
        // 48 bytes, would give 76 and pass the limit of 75. A character that does not fit starts
        // the next word.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return result;
}

QByteArray headerText(const QString& text)
{
    const QString line = oneLine(text);
    return isPlainAscii(line) ? line.toLatin1() : encodedWords(line);
}

// A display name and its address: `"Name" <address>`, or the address alone.
QByteArray mailbox(const QString& name, const QString& address)
{
    const QString display = oneLine(name).trimmed();
    if (display.isEmpty() || display == address)
        return address.toUtf8();
    QByteArray shown;
    if (isPlainAscii(display)) {
        QString quoted = display;
        // Backslashes are doubled before quotes are escaped; the other way round, the backslashes
        // added for the quotes would be doubled too.
        quoted.replace(u'\\', QLatin1String("\\\\"));
        quoted.replace(u'"', QLatin1String("\\\""));
        shown = '"' + quoted.toLatin1() + '"';
    } else {
        shown = encodedWords(display);
    }
    return shown + " <" + address.toUtf8() + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Room for the text plus one line end per line. 100 bytes encode to 136 characters, written as
    // lines of 76 and 60, and 136 + 2 + 2 = 140 bytes are reserved.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrLf;
    return out;
}

QByteArray rfc2822Date(const QDateTime& when)
{
    const QDateTime local = when.isValid() ? when : QDateTime::currentDateTime();
    // In minutes, so that zones off the full hour come out right: -330 gives the sign "-", then 05
    // and 30, hence "-0530".
    const int offset = local.offsetFromUtc() / 60;
    // The sign as a character: arg() would write a char16_t as its number ("+" as 43).
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QLatin1Char(offset < 0 ? '-' : '+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale gives the English day and month names that mail headers require, whatever
    // language the user has set.
    return (QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + u' ' + zone).toLatin1();
}

QByteArray attachmentHeaders(const QString& name, const QString& type)
{
    QByteArray headers = "Content-Type: " + type.toLatin1();
    // A quote or backslash would need escaping inside the quoted name, so such names take the
    // encoded form as well.
    if (isPlainAscii(name) && !name.contains(u'"') && !name.contains(u'\\')) {
        headers += "; name=\"" + name.toLatin1() + "\"\r\n"
                   "Content-Disposition: attachment; filename=\"" + name.toLatin1() + "\"\r\n";
    } else {
        // RFC 2231 for mail programs that read it, an encoded word for those that do not.
        headers += "; name=\"" + encodedWords(name) + "\"\r\n"
                   "Content-Disposition: attachment; filename*=UTF-8''"
                   + QUrl::toPercentEncoding(name) + "\r\n";
    }
    // The empty line that ends a part's headers is left to the caller.
    return headers + "Content-Transfer-Encoding: base64\r\n";
}

QByteArray messageDomain(const QString& fromAddress)
{
    const qsizetype at = fromAddress.lastIndexOf(u'@');
    // Falls back from the sender's domain to the machine's name and then to "localhost", so the
    // right side of the Message-ID is not left empty.
    const QString domain = at >= 0 ? fromAddress.mid(at + 1) : QSysInfo::machineHostName();
    return (domain.isEmpty() ? QStringLiteral("localhost") : domain).toLatin1();
}

// ---- libcurl ------------------------------------------------------------------------

void initCurl()
{
    static std::once_flag once;
    // Global set-up must finish before any handle is made; threads arriving together wait here
    // until the first has done it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload {
    // Not owned: the bytes have to outlive the transfer.
    const QByteArray* data;
    qsizetype position = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = upload->data->size() - upload->position;
    // Once everything has been handed over this is 0, which libcurl takes as the end of the data.
    const qsizetype n = std::min(room, left);
    memcpy(buffer, upload->data->constData() + upload->position, size_t(n));
    upload->position += n;
    return size_t(n);
}

struct CurlOutcome {
    CURLcode code = CURLE_OK;
    // Stays 0 when no server answered, which is how sendSmtp tells a refusal from a failed
    // connection.
    long reply = 0;       // the last SMTP reply code
    QString detail;       // libcurl's error text
};

CurlOutcome runCurl(const SmtpServer& server, const QStringList& recipients, const QString& from,
                    const QByteArray& mime, bool authenticate)
{
    CurlOutcome outcome;
    initCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.code = CURLE_FAILED_INIT;
        return outcome;
    }
    const bool implicitTls = server.implicitTls;
    QString host = server.host;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    // The path names this station in the greeting (EHLO).
    QString station = QSysInfo::machineHostName();
    if (station.isEmpty())
        station = QStringLiteral("localhost");
    const QByteArray url = (QStringLiteral("%1://%2:%3/%4")
                                .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                                .arg(server.port)
                                .arg(station))
                               .toUtf8();
    const QByteArray mailFrom = '<' + from.toUtf8() + '>';
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients)
        rcpt = curl_slist_append(rcpt, QByteArray('<' + r.toUtf8() + '>').constData());
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray ca = QFile::encodeName(caCertificates());
    // libcurl keeps pointers to this buffer, to the recipient list and to the upload instead of
    // copying them, so all three must live until the transfer is over.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    Upload upload{&mime, 0};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // Tells libcurl the size beforehand, so a server that announces a size limit can refuse the
    // mail before its content is sent.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
    // Keeps libcurl from using signals for its time-outs, which a program with several threads
    // cannot have.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(g_connectTimeout.load()));
    // Covers the whole transfer, connecting included, so a large mail over a slow line has to fit
    // into it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(g_totalTimeout.load()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host that was asked for; the option above checks
    // only who issued it.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file of its own the transfer uses libcurl's default certificates.
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // With CURLUSESSL_ALL a server that offers no STARTTLS ends the transfer with
    // CURLE_USE_SSL_FAILED before the login; sendSmtp looks for that code.
    if (authenticate) {
        // Credentials only inside TLS: STARTTLS is required, or TLS from the start.
        if (!implicitTls)
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    } else if (!implicitTls) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    }

    outcome.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.reply);
    outcome.detail = QString::fromLocal8Bit(errorBuffer).trimmed();
    // The buffer holds the more exact text but may stay empty; then the general text for the code
    // is used.
    if (outcome.detail.isEmpty() && outcome.code != CURLE_OK)
        outcome.detail = QString::fromLatin1(curl_easy_strerror(outcome.code));
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return outcome;
}

MailResult failure(int code, const QString& reason)
{
    return {false, code, reason};
}

// The recipients of a message, checked; a failure when any is unusable.
bool checkedRecipients(const MailMessage& message, QStringList* out, MailResult* result)
{
    QStringList list;
    // One entry may hold several addresses, so the limit below counts addresses, not entries:
    // "a;b" and "c" make three.
    for (const QString& r : message.recipients)
        list += splitAddresses(r);
    if (list.isEmpty()) {
        *result = failure(kMailNoRecipient, QStringLiteral("The mail has no recipient."));
        return false;
    }
    if (list.size() > kMaxRecipients) {
        *result = failure(kMailTooManyRecipients,
                          QStringLiteral("The mail has %1 recipients; at most %2 can be sent at once.")
                              .arg(list.size())
                              .arg(kMaxRecipients));
        return false;
    }
    for (const QString& address : std::as_const(list)) {
        if (!isValidAddress(address)) {
            *result = failure(kMailBadAddress, QStringLiteral("\"%1\" is not a valid e-mail address.").arg(address));
            return false;
        }
    }
    *out = list;
    return true;
}

// The complete message as it goes to the server: headers, the text part and the
// attachments, CR LF line ends. False with `error` when an attachment cannot be read.
bool composeMime(const MailMessage& message, QByteArray* out, QString* error)
{
    QStringList recipients;
    for (const QString& r : message.recipients)
        recipients += splitAddresses(r);
    QByteArray to;
    // The recipient's name goes with a single address only, since with several nothing tells whose
    // name it is.
    if (recipients.size() == 1) {
        to = mailbox(message.recipientName, recipients.first());
    } else {
        QList<QByteArray> addresses;
        for (const QString& r : std::as_const(recipients))
            addresses.append(r.toUtf8());
        to = addresses.join(", ");
    }

    QByteArray mime;
    mime += "Date: " + rfc2822Date(now()) + kCrLf;
    mime += "From: " + mailbox(message.fromName, message.fromAddress) + kCrLf;
    mime += "To: " + to + kCrLf;
    mime += "Subject: " + headerText(message.subject) + kCrLf;
    // Drawn once per composed message; when sendSmtp runs a second transfer it sends the same
    // bytes, and so the same id.
    mime += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
            + messageDomain(message.fromAddress) + '>' + kCrLf;
    mime += "MIME-Version: 1.0" + kCrLf;

    // The body travels in base64 so that it arrives byte for byte, its lone CRs included.
    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n"
                                + base64Lines(message.body.toUtf8());
    // Without attachments the text part's own headers simply continue the message's headers, and
    // no boundary is needed.
    if (message.attachments.isEmpty() && message.attachedFiles.isEmpty()) {
        *out = mime + textPart;
        return true;
    }
    // No base64 line can contain this mark: "_" is not in the base64 alphabet. That is why the
    // contents need not be searched for it.
    const QByteArray mark = "=_torveka_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    mime += "Content-Type: multipart/mixed; boundary=\"" + mark + '"' + kCrLf + kCrLf;
    mime += "--" + mark + kCrLf + textPart;
    for (const QString& path : message.attachments) {
        QFile file(path);
        // isFile() turns folders away, and one unreadable attachment stops the whole mail rather
        // than leaving with a part missing.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("The attachment %1 cannot be read.").arg(path);
            return false;
        }
        mime += "--" + mark + kCrLf
                + attachmentHeaders(QFileInfo(path).fileName(), QMimeDatabase().mimeTypeForFile(path).name()) + kCrLf
                + base64Lines(file.readAll());
    }
    for (const MailAttachment& attached : message.attachedFiles) {
        // Only the last part of the name goes into the mail, not the folders before it.
        const QString name = QFileInfo(attached.fileName).fileName();
        const QString type = QMimeDatabase().mimeTypeForFileNameAndData(name, attached.content).name();
        mime += "--" + mark + kCrLf + attachmentHeaders(name, type) + kCrLf + base64Lines(attached.content);
    }
    // The two dashes after the mark close the message; a part's delimiter has them only in front.
    mime += "--" + mark + "--" + kCrLf;
    *out = mime;
    return true;
}

// What xdg-email is given: one argument per value.
QStringList mailClientArguments(const MailMessage& message)
{
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                     QStringLiteral("--body"), message.body};
    // Made absolute so that the path holds even if the mail program works in another folder.
    for (const QString& file : message.attachments)
        args << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    for (const QString& r : message.recipients)
        args += splitAddresses(r);
    return args;
}


// The built-in transport. It keeps nothing between calls, so the one instance from systemMail
// serves all callers.
class SystemMail final : public MailTransport {
public:
    MailResult sendSmtp(const SmtpServer& server, const MailMessage& message) override
    {
        MailResult result;
        QStringList recipients;
        // The addresses are checked before attachments are read or a connection is made, so a
        // typing error costs nothing.
        if (!checkedRecipients(message, &recipients, &result))
            return result;
        if (!isValidAddress(message.fromAddress))
            return failure(kMailBadAddress,
                           QStringLiteral("The sender \"%1\" is not a valid e-mail address.").arg(message.fromAddress));
        QByteArray mime;
        QString error;
        if (!composeMime(message, &mime, &error))
            return failure(kMailAttachmentUnreadable, error);

        // The user name alone decides; a password without one is not used.
        const bool login = !server.user.isEmpty();
        CurlOutcome outcome = runCurl(server, recipients, message.fromAddress, mime, login);
        // A server without TLS never sees the credentials: it gets the mail as it did
        // before logins were configured, unauthenticated.
        if (login && outcome.code == CURLE_USE_SSL_FAILED)
            outcome = runCurl(server, recipients, message.fromAddress, mime, false);
        if (outcome.code == CURLE_OK)
            return {true, 0, QString()};

        // From 400 on the server itself refused, and its reply becomes the result's code, for
        // example 550. Otherwise libcurl's code is reported: a refused connection has reply 0 and
        // gives 7.
        if (outcome.reply >= 400)
            return failure(int(outcome.reply), QStringLiteral("The mail server %1 refused the mail (reply %2): %3")
                                                   .arg(server.host)
                                                   .arg(outcome.reply)
                                                   .arg(outcome.detail));
        return failure(int(outcome.code), QStringLiteral("The mail could not be sent through %1 port %2: %3")
                                              .arg(server.host)
                                              .arg(server.port)
                                              .arg(outcome.detail));
    }

    MailResult compose(const MailMessage& message) override
    {
        for (const QString& file : message.attachments) {
            if (!QFileInfo(file).isFile())
                return failure(kMailAttachmentUnreadable, QStringLiteral("The attachment %1 does not exist.").arg(file));
        }
        // Success means only that the program was started; whether the user then sends the mail is
        // not known here.
        if (!ui().startProgram(QStringLiteral("xdg-email"), mailClientArguments(message)))
            return failure(kMailClientMissing,
                           QStringLiteral("The desktop's mail program could not be started (xdg-email)."));
        return {true, 0, QString()};
    }
};

// Not owned; null stands for the built-in transport.
MailTransport* g_installed = nullptr;

} // namespace

QStringList splitAddresses(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList result;
    for (const QString& part : text.split(separators)) {
        const QString address = part.trimmed();
        // Empty pieces are dropped, so "a; ,b;" gives just a and b.
        if (!address.isEmpty())
            result.append(address);
    }
    return result;
}

bool isValidAddress(const QString& address)
{
    static const QRegularExpression plain(
        QStringLiteral("^[^\\s@<>()\\[\\]\\\\,;:\"]+@([^\\s@<>()\\[\\]\\\\,;:\"]+\\.[^\\s@<>()\\[\\]\\\\,;:\".]+|localhost)$"),
        QRegularExpression::CaseInsensitiveOption);
    return plain.match(address).hasMatch();
}


QVariantList serverMailValues(const MailMessage& message)
{
    // Only attachedFiles are packed, not the paths in attachments; readAttachments is what turns
    // paths into contents.
    QByteArray packed;
    QDataStream out(&packed, QIODevice::WriteOnly);
    // A fixed stream format, so that programs built with different Qt releases read the same
    // bytes. serverMailMessage must name the same one.
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(message.attachedFiles.size());
    for (const MailAttachment& a : message.attachedFiles)
        out << a.fileName << a.content;
    // serverMailMessage reads these seven values by position, so their order and number have to
    // change in both places together.
    return {message.fromName, message.fromAddress, message.recipientName, message.recipients.join(u';'),
            message.subject, message.body, packed};
}

bool serverMailMessage(const QVariantList& values, MailMessage* message)
{
    if (values.size() != 7)
        return false;
    // Filled on the side, so that the caller's message stays as it was when a value turns out
    // unusable.
    MailMessage m;
    m.fromName = values.at(0).toString();
    m.fromAddress = values.at(1).toString();
    m.recipientName = values.at(2).toString();
    m.recipients = splitAddresses(values.at(3).toString());
    m.subject = values.at(4).toString();
    m.body = values.at(5).toString();
    const QByteArray packed = values.at(6).toByteArray();
    // An empty value is accepted and means no attachments.
    if (!packed.isEmpty()) {
        QDataStream in(packed);
        in.setVersion(QDataStream::Qt_6_4);
        quint32 count = 0;
        in >> count;
        // Each attachment takes some bytes of the value: a count beyond them is no such value.
        if (count > quint32(packed.size()))
            return false;
        for (quint32 i = 0; i < count; ++i) {
            MailAttachment a;
            in >> a.fileName >> a.content;
            m.attachedFiles.append(a);
        }
        // Reading past the end does not stop the loop; it yields empty values and sets the status,
        // so one test after the loop catches a value cut short.
        if (in.status() != QDataStream::Ok)
            return false;
    }
    *message = std::move(m);
    return true;
}

bool readAttachments(const QStringList& paths, QList<MailAttachment>* out, QString* error)
{
    for (const QString& path : paths) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("The attachment %1 cannot be read.").arg(path);
            return false;
        }
        // Appends to what the list already holds; after a failure the files read before it are
        // still there.
        out->append({QFileInfo(path).fileName(), file.readAll()});
    }
    return true;
}

MailResult sendConfiguredSmtp(const SmtpSettings& settings, const MailMessage& message)
{
    SmtpServer server;
    server.host = settings.host;
    if (server.host.isEmpty())
        return failure(kMailNoServer, QStringLiteral("SMTP Server not defined."));
    const QString portText = settings.port.trimmed();
    // An empty entry leaves the port at the default SmtpServer starts with.
    if (!portText.isEmpty()) {
        bool whole = false;
        // The flag turns down text such as "25x"; the range test turns down numbers such as 0 or
        // 70000.
        const int port = portText.toInt(&whole);
        // 13: the run-time's type mismatch, as a port that is no number always reported.
        if (!whole || port < 1 || port > 65535)
            return failure(13, QStringLiteral("The configuration entry EMAIL_SMTP_PORT (\"%1\") is not a port number.")
                                   .arg(portText));
        server.port = port;
    }
    // The port alone chooses: on this one TLS starts with the first byte, on others the connection
    // begins in plain text and a login asks for STARTTLS.
    server.implicitTls = server.port == kSmtpTlsPort;
    server.user = settings.login;
    server.password = settings.password;
    return mail().sendSmtp(server, message);
}

MailTransport& systemMail()
{
    static SystemMail transport;
    return transport;
}

MailTransport& mail()
{
    return g_installed ? *g_installed : systemMail();
}

void setMail(MailTransport* transport)
{
    // The caller keeps ownership, and the transport must live until it is replaced; null brings
    // the built-in one back.
    g_installed = transport;
}

void setSmtpCaCertificates(const QString& file)
{
    // Used from the next transfer on; an empty name returns to libcurl's default certificates.
    caCertificates() = file;
}

void setSmtpTimeouts(int connectSeconds, int totalSeconds)
{
    // At least one second, because libcurl gives 0 a meaning of its own: its default for
    // connecting, and no limit at all for the whole transfer.
    g_connectTimeout = std::max(1, connectSeconds);
    g_totalTimeout = std::max(1, totalSeconds);
}

} // namespace platform
