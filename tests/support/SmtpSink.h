#pragma once
// A real SMTP server on the loopback for tests of the mail transports: aiosmtpd run by
// tests/support/smtp_sink.py, with STARTTLS or TLS from the start, AUTH, and refused
// recipients as a test asks. Every mail it takes is read back whole.
//
//   testsupport::SmtpSink sink({.tls = SmtpSink::Tls::StartTls, .login = "u", .password = "p"});
//   ASSERT_TRUE(sink.started()) << sink.error().toStdString();
//   platform::setSmtpCaCertificates(sink.certificate());
//   ... send to 127.0.0.1, sink.port() ...
//   EXPECT_EQ(sink.mails().size(), 1);

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

struct ReceivedMail {
    QString mailFrom;          // the envelope
    QStringList recipients;
    bool tls = false;          // the mail came over TLS
    QString login;             // who authenticated; empty when nobody did
    QString subject;           // the headers, decoded
    QString from;
    QString to;
    QByteArray body;           // the text part's bytes, decoded from its transfer encoding
    struct Attachment {
        QString fileName;
        QString contentType;
        QByteArray content;
    };
    QList<Attachment> attachments;
    QByteArray raw;            // the message as it arrived
};

class SmtpSink {
public:
    enum class Tls { None, StartTls, Implicit };
    struct Options {
        Tls tls = Tls::None;
        QString login;             // offer AUTH for this user (with `password`)
        QString password;
        bool authWithoutTls = false; // accept AUTH on a plain connection
        QStringList refuse;        // recipients refused with 550
    };

    SmtpSink();
    explicit SmtpSink(const Options& options);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool started() const { return port_ > 0; }
    QString error() const { return error_; }
    int port() const { return port_; }
    // The certificate the server shows (and the client must trust), with TLS.
    QString certificate() const;
    // Every mail taken so far, in order.
    QList<ReceivedMail> mails() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QString error_;
};

} // namespace testsupport
