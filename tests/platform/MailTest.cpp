// The mail transports against a real SMTP server on the loopback (aiosmtpd): recipients,
// attachments, the body byte for byte, TLS and authentication, refusals; and the
// arguments the mail-client transport gives xdg-email.

#include "platform/Clock.h"
#include "platform/Mail.h"
#include "platform/UiServices.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/SmtpSink.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::ReceivedMail;
using testsupport::SmtpSink;

namespace {

// Sends mail through the SMTP transport to a local sink and compares what arrived with what was
// given, then checks the arguments of the mail-client transport. A test starts an SmtpSink with
// the options it needs, serverOf turns that sink into connection settings, message supplies a
// standard mail, and sendSmtp's result and the sink's received mails are examined. Timeouts and
// the certificate are settings outside the fixture object, so they are set before each test, and
// the certificate is set again after it. A test that wants TLS to succeed must install the sink's
// certificate before sending.
class MailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSmtpTimeouts(10, 30);
        setSmtpCaCertificates(QString());
    }
    // TearDown also runs when an ASSERT has ended the test early, so a sink's certificate does not
    // carry over to the next test.
    void TearDown() override { setSmtpCaCertificates(QString()); }

    // Uses the port the sink reports, so the sink must have started first. Implicit TLS is left at
    // its default, and a test that needs it sets it on the returned value.
    static SmtpServer serverOf(const SmtpSink& sink, const QString& user = {}, const QString& password = {})
    {
        SmtpServer server;
        server.host = QStringLiteral("127.0.0.1");
        server.port = sink.port();
        server.user = user;
        server.password = password;
        return server;
    }

    static MailMessage message(const QString& recipients)
    {
        MailMessage m;
        m.fromName = QStringLiteral("Gudang Utama");
        m.fromAddress = QStringLiteral("wms@torveka.example");
        m.recipientName = recipients;
        // The typed text is kept whole as the name and also split into single addresses, which are
        // what the delivery uses.
        m.recipients = splitAddresses(recipients);
        m.subject = QStringLiteral("Receipt R0001");
        // Mixes full line breaks with lone carriage returns, in the middle and at the end, because
        // these are the bytes a transport is most likely to normalise or trim.
        m.body = QStringLiteral("Lines\r\nITEM001\r\n\rRegards\r\r");
        return m;
    }
};

} // namespace

TEST_F(MailTest, PlainSmtpDeliversRecipientsAttachmentsAndTheBodyByteForByte)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    QTemporaryDir dir;
    QByteArray binary;
    // As 31 is odd, i * 31 runs through all 256 byte values before repeating, so NUL, CR and LF
    // all occur in the attachment. At 70000 bytes the pattern repeats more than 270 times.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 31));
    const QString pdf = dir.filePath("advice.pdf");
    const QString named = dir.filePath(QString::fromUtf8("Lieferschein Ü 1.csv"));
    for (const auto& [path, data] : {std::pair{pdf, binary}, std::pair{named, QByteArray("a;b\r\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The separators come with and without a space, and the recipients below must be free of it.
    MailMessage m = message("a@x.example; b@x.example;c@x.example");
    // Combines non-ASCII letters, quotes and a line break followed by header text. The break must
    // arrive as a space, with the rest still part of the subject.
    m.subject = QString::fromUtf8("Empfang Größe \"7\"\r\nBcc: evil@x.example");
    m.attachments = {pdf, named};

    const MailResult result = mail().sendSmtp(serverOf(sink), m);
    ASSERT_TRUE(result.sent) << result.reason.toStdString();
    const QList<ReceivedMail> mails = sink.mails();
    ASSERT_EQ(mails.size(), 1);
    const ReceivedMail& r = mails.first();
    EXPECT_EQ(r.mailFrom, QStringLiteral("wms@torveka.example"));
    EXPECT_EQ(r.recipients, (QStringList{"a@x.example", "b@x.example", "c@x.example"}));
    EXPECT_FALSE(r.tls);
    EXPECT_TRUE(r.login.isEmpty());
    // A line break in the subject never becomes a header of its own.
    EXPECT_EQ(r.subject, QString::fromUtf8("Empfang Größe \"7\" Bcc: evil@x.example"));
    EXPECT_FALSE(r.raw.contains("\r\nBcc:"));
    EXPECT_EQ(r.from, QStringLiteral("Gudang Utama <wms@torveka.example>"));
    EXPECT_EQ(r.body, m.body.toUtf8());
    ASSERT_EQ(r.attachments.size(), 2);
    EXPECT_EQ(r.attachments[0].fileName, QStringLiteral("advice.pdf"));
    // Nothing in the message states a type, so it has to be worked out from the file.
    EXPECT_EQ(r.attachments[0].contentType, QStringLiteral("application/pdf"));
    EXPECT_EQ(r.attachments[0].content, binary);
    EXPECT_EQ(r.attachments[1].fileName, QString::fromUtf8("Lieferschein Ü 1.csv"));
    EXPECT_EQ(r.attachments[1].content, QByteArray("a;b\r\n"));
}

// The Date header as the server received it: RFC 5322's date-time (day, date, time and a
// numeric zone of sign and four digits), naming the moment the mail was sent.
TEST_F(MailTest, TheDateHeaderIsAnRfc5322DateTime)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    struct Case {
        int offsetSeconds;
        const char* header;
    };
    // A zone ahead of UTC, UTC itself and one behind it with a half hour: -(5 * 3600 + 30 * 60) is
    // -19800 seconds, which must be written -0530.
    const Case cases[] = {
        {8 * 3600, "Mon, 14 Dec 2026 18:12:17 +0800"},
        {0, "Mon, 14 Dec 2026 18:12:17 +0000"},
        {-(5 * 3600 + 30 * 60), "Mon, 14 Dec 2026 18:12:17 -0530"},
    };
    const QRegularExpression rfc5322(QStringLiteral(
        "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} "
        "\\d{2}:\\d{2}:\\d{2} [+-]\\d{4}$"));
    for (const Case& c : cases) {
        const QDateTime sent(QDate(2026, 12, 14), QTime(18, 12, 17), QTimeZone(c.offsetSeconds));
        // The clock is fixed only around the send and released before the first assertion, so a
        // failure cannot leave later tests with a stopped clock.
        platform::setTestNow(sent);
        const MailResult result = mail().sendSmtp(serverOf(sink), message("a@x.example"));
        platform::setTestNow(std::nullopt);
        ASSERT_TRUE(result.sent) << result.reason.toStdString();
        // One sink serves all three cases and keeps every mail, so the newest is the last.
        const QByteArray raw = sink.mails().last().raw;
        // With (?m) the anchors match at each line, and the optional \r takes in the CRLF endings
        // of the raw mail without capturing them.
        const QRegularExpressionMatch date =
            QRegularExpression(QStringLiteral("(?m)^Date: ([^\\r\\n]*)\\r?$")).match(QString::fromLatin1(raw));
        ASSERT_TRUE(date.hasMatch()) << raw.left(400).toStdString();
        const QString value = date.captured(1);
        EXPECT_EQ(value, QString::fromLatin1(c.header));
        EXPECT_TRUE(rfc5322.match(value).hasMatch()) << value.toStdString();
        // Compares instants and not only text: 18:12:17 +0800 must parse back to 10:12:17 UTC, so
        // a zone with the wrong sign would fail here.
        EXPECT_EQ(QDateTime::fromString(value, Qt::RFC2822Date).toSecsSinceEpoch(), sent.toSecsSinceEpoch())
            << value.toStdString();
    }
}

TEST_F(MailTest, CredentialsTravelOnlyOverTls)
{
    struct Case {
        const char* name;
        SmtpSink::Tls tls;
        bool authWithoutTls;
        bool implicit;
        // Expected:
        bool tlsUsed;
        const char* login;
    };
    // In the last case the server accepts a login without TLS, so it is the sending side that must
    // hold the credentials back. The mail still goes out, with an empty login recorded.
    const Case cases[] = {
        {"STARTTLS, then the login", SmtpSink::Tls::StartTls, false, false, true, "relay"},
        {"TLS from the start", SmtpSink::Tls::Implicit, false, true, true, "relay"},
        {"no TLS offered: sent without the login", SmtpSink::Tls::None, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpSink::Options options;
        options.tls = c.tls;
        options.login = QStringLiteral("relay");
        // Holds a colon and a semicolon, characters that could break up the credentials if they
        // were joined into one string on the way.
        options.password = QStringLiteral("pa:ss;word");
        options.authWithoutTls = c.authWithoutTls;
        SmtpSink sink(options);
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        // Only a sink that uses TLS has its certificate installed, and it must be in place before
        // the send or the connection is refused.
        if (c.tls != SmtpSink::Tls::None)
            setSmtpCaCertificates(sink.certificate());
        SmtpServer server = serverOf(sink, "relay", "pa:ss;word");
        server.implicitTls = c.implicit;
        const MailResult result = mail().sendSmtp(server, message("a@x.example"));
        ASSERT_TRUE(result.sent) << result.reason.toStdString();
        const auto mails = sink.mails();
        ASSERT_EQ(mails.size(), 1);
        EXPECT_EQ(mails[0].tls, c.tlsUsed);
        EXPECT_EQ(mails[0].login, QString::fromLatin1(c.login));
        EXPECT_FALSE(mails[0].raw.contains("pa:ss;word"));
    }
}

TEST_F(MailTest, FailuresSayWhyAndNeverShowThePassword)
{
    SmtpSink::Options options;
    options.tls = SmtpSink::Tls::StartTls;
    options.login = QStringLiteral("relay");
    options.password = QStringLiteral("right");
    options.refuse = {QStringLiteral("gone@x.example")};
    SmtpSink sink(options);
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();

    // A certificate nobody vouches for: no mail, and no login on that connection.
    MailResult result = mail().sendSmtp(serverOf(sink, "relay", "right"), message("a@x.example"));
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.code, 60) << result.reason.toStdString();

    setSmtpCaCertificates(sink.certificate());
    result = mail().sendSmtp(serverOf(sink, "relay", "wrong-secret"), message("a@x.example"));
    EXPECT_FALSE(result.sent);
    // Here the code is the server's own SMTP reply, 535 for a failed login, and 550 further down
    // for a refused recipient.
    EXPECT_EQ(result.code, 535) << result.reason.toStdString();
    EXPECT_FALSE(result.reason.contains("wrong-secret"));

    result = mail().sendSmtp(serverOf(sink, "relay", "right"), message("gone@x.example"));
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.code, 550) << result.reason.toStdString();
    EXPECT_TRUE(result.reason.contains("127.0.0.1"));
    // Covers the three failed sends so far: the sink must have accepted no mail from any of them.
    EXPECT_TRUE(sink.mails().isEmpty());

    SmtpServer closed = serverOf(sink);
    // Nothing is expected to listen on port 1, so this fails at the connection, before any SMTP
    // reply.
    closed.port = 1;
    result = mail().sendSmtp(closed, message("a@x.example"));
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(result.code, 7) << result.reason.toStdString();
}

TEST_F(MailTest, WhatIsRefusedBeforeAnyConnection)
{
    // The address of the failed connection in the test above. If a check came only after
    // connecting, the result would carry the connection's code instead of the kMail code expected
    // here.
    SmtpServer nowhere;
    nowhere.host = QStringLiteral("127.0.0.1");
    nowhere.port = 1;
    QStringList many;
    // The <= makes one address more than the limit.
    for (int i = 0; i <= kMaxRecipients; ++i)
        many << QStringLiteral("r%1@x.example").arg(i);
    struct Case {
        const char* name;
        QString recipients;
        QStringList attachments;
        int code;
    };
    const Case cases[] = {
        {"no recipient", " ; ", {}, kMailNoRecipient},
        {"101 recipients", many.join(u';'), {}, kMailTooManyRecipients},
        {"an address with a line break", "a@x.example\r\nRCPT TO:<b@x.example>", {}, kMailBadAddress},
        {"an address without a domain", "clerk", {}, kMailBadAddress},
        {"an attachment that is not there", "a@x.example", {"/nonexistent/advice.pdf"}, kMailAttachmentUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailMessage m = message(QString());
        // The whole text goes in as one list element, bypassing splitAddresses. sendSmtp therefore
        // has to split and check the entries itself, or the long list would count as one
        // recipient.
        m.recipients = {c.recipients};
        m.attachments = c.attachments;
        const MailResult result = mail().sendSmtp(nowhere, m);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.code, c.code) << result.reason.toStdString();
    }
    // With one address removed the list is exactly at the limit, and splitting must keep every
    // entry.
    many.removeLast();
    EXPECT_EQ(splitAddresses(many.join(u';')).size(), kMaxRecipients);
}

TEST_F(MailTest, TheMailClientGetsOneArgumentPerValueAndNoShell)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("order 1.pdf");
    QFile f(file);
    // Opening for writing creates the empty file, as an attachment that is missing is refused,
    // which the end of this test checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MailMessage m = message("a@x.example; b@x.example");
    // Shell syntax in the subject must come through unchanged as a single argument, as must the
    // space in the attachment's name.
    m.subject = QStringLiteral("Order; $(rm -rf ~)");
    m.attachments = {file};
    ASSERT_TRUE(mail().compose(m).sent);
    // The scripted UI records the program and its arguments, so the test can compare them exactly.
    const auto& started = testsupport::scriptedUi().startedPrograms();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, QStringLiteral("xdg-email"));
    // Options come first, each followed by its value, and the recipients last, one argument per
    // address.
    EXPECT_EQ(started[0].arguments,
              (QStringList{"--utf8", "--subject", "Order; $(rm -rf ~)", "--body", m.body, "--attach", file,
                           "a@x.example", "b@x.example"}));

    m.attachments = {dir.filePath("missing.pdf")};
    EXPECT_EQ(mail().compose(m).code, kMailAttachmentUnreadable);
}
