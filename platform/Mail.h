#pragma once
// The mail layer: one e-mail at a time, sent by SMTP or handed to the desktop's mail
// client. Every mail of the program goes through the installed transport (mail()), so
// that tests can record mail instead of sending it (tests/support's recording
// transport) or send it to a real SMTP server on the loopback (the SMTP sink).
//
// SMTP (libcurl): one connection per mail, MIME with a plain-text part and one part per
// attachment, at most kMaxRecipients recipients. A server reached with implicit TLS (the
// SMTPS port 465) speaks TLS from the start; any other speaks plain SMTP and upgrades with
// STARTTLS when the mail is sent with a login: credentials are only ever given over TLS,
// and a server that offers no TLS gets the mail unauthenticated. Certificates are
// verified against the system's authorities.
//
// The mail client: xdg-email with an argument list (through the UI services, never a
// shell), which opens the desktop's composer filled in; the user sends the mail.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {

// An attachment carried in memory: a mail the server sends for a workstation gets the
// workstation's files this way.
struct MailAttachment {
    QString fileName; // the name the recipient sees (no folder)
    QByteArray content;
    bool operator==(const MailAttachment&) const = default;
};

struct MailMessage {
    QString fromName;
    QString fromAddress;
    // Shown beside the address when there is one recipient and it differs from the
    // address; callers without a name pass the address.
    QString recipientName;
    QStringList recipients;   // addresses
    QString subject;
    // Sent exactly as given: its line ends (CR alone, CR LF) are not touched.
    QString body;
    QStringList attachments;  // local paths of files to attach
    QList<MailAttachment> attachedFiles; // further attachments, in memory
    // The mail client's profile (the installation's mail profile setting). The desktop's
    // composer that xdg-email opens has no profiles of its own, so it goes no further
    // there; SMTP does not use it.
    QString profile;
};

struct SmtpServer {
    QString host;
    int port = 25;
    // TLS from the first byte (the SMTPS port, kSmtpTlsPort) rather than STARTTLS.
    bool implicitTls = false;
    QString user;     // empty: no authentication
    QString password; // never written to a log or a message
};

// Why a mail did not go. Below 100: libcurl's error codes (no connection, TLS, time-out);
// 200 to 599: the SMTP server's reply refusing the mail (535 login, 550 mailbox ...);
// from 1000: what this layer refused before sending.
enum MailError : int {
    kMailBadAddress = 1001,        // an address that is not local@domain
    kMailNoRecipient = 1002,
    kMailTooManyRecipients = 1003, // above kMaxRecipients
    kMailAttachmentUnreadable = 1004,
    kMailClientMissing = 1005,     // the desktop's mail program could not be started
    kMailNoServer = 1006,          // no SMTP server is configured
};

inline constexpr int kMaxRecipients = 100;
inline constexpr int kSmtpTlsPort = 465;

struct MailResult {
    bool sent = false;  // SMTP: the server took the mail; mail client: the composer opened
    int code = 0;       // 0 when sent, else a MailError, a libcurl code or an SMTP reply
    QString reason;     // what went wrong, in words for the user
};

// A list of addresses as the mail component takes it: separated by ";" (and ","),
// blanks trimmed, empty entries dropped.
QStringList splitAddresses(const QString& text);
// A plain address "local@domain": no blanks, no line breaks, no angle brackets or
// quotes, one "@" with text on both sides and a dot in the domain (or "localhost").
bool isValidAddress(const QString& address);

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Sends `message` through `server`; blocks until the server took it or refused it.
    virtual MailResult sendSmtp(const SmtpServer& server, const MailMessage& message) = 0;
    // Opens the desktop mail client's composer with `message` filled in.
    virtual MailResult compose(const MailMessage& message) = 0;
};

// ---- mail the server sends ----------------------------------------------------------
//
// SMTP mail of the program (reports, alerts, interface files) is sent by the server,
// which alone reads the SMTP login: the workstation sends the message and its
// attachments' bytes as the values of this statement (Connection::OpenRecordsetBound)
// and reads a status row: `sqlstatus` 0 sent, else -1 with the reason in `sqlmsg` and
// the MailError, libcurl code or SMTP reply in `mail_code`.
inline constexpr char kServerMailStatement[] = "exec system_email_send ?, ?, ?, ?, ?, ?, ?";

// The statement's values for `message` (its in-memory attachments; paths are not sent).
QVariantList serverMailValues(const MailMessage& message);
// The message the values describe; false when they are not such values.
bool serverMailMessage(const QVariantList& values, MailMessage* message);
// The files at `paths` as in-memory attachments; false with `error` naming one that
// cannot be read.
bool readAttachments(const QStringList& paths, QList<MailAttachment>* out, QString* error);

// The installation's SMTP settings as its configuration holds them (the server's side).
struct SmtpSettings {
    QString host;
    QString port;     // as configured; blank: 25
    QString login;
    QString password;
};
// Sends `message` through the configured server: an unusable port is refused with code
// 13, a missing host with kMailNoServer.
MailResult sendConfiguredSmtp(const SmtpSettings& settings, const MailMessage& message);

// The installed transport (the system's unless a test installed its own).
MailTransport& mail();
// Installs `transport` (not owned); nullptr restores the system's.
void setMail(MailTransport* transport);
// The system's transport: libcurl and xdg-email.
MailTransport& systemMail();

// Tests and sites with a certificate authority of their own: the file of authority
// certificates the SMTP transport trusts in place of the system's (empty: the system's).
void setSmtpCaCertificates(const QString& file);
// The SMTP transport's time-outs, in seconds: connecting, and the whole mail.
void setSmtpTimeouts(int connectSeconds, int totalSeconds);

} // namespace platform
