#pragma once
// E-mail: the two transports (SMTP, and the desktop's mail client) and the document
// advices a client's e-mail parameters switch on.
//
// Transports. Send_SMTP_Email sends through the installation's SMTP server; a mail the
// server refuses is shown with the reason. Send_Outlook_Email opens the desktop's mail
// composer filled in, for a mail the user sends himself. Both answer whether the mail
// went (for the composer: whether it opened). Every mail goes through the platform's
// mail layer (platform/Mail.h), which tests replace with a recording transport.
//
// Unattended mail. A mail the user does not see before it goes (document advices,
// alerts, automatic exports) is sent with framework::sendUnattendedEmail: by SMTP, also
// when EMAIL_METHOD is "MAPI" as long as the installation has an SMTP server; without
// one, under "MAPI", it is skipped with one message and one log entry.
//
// Document advices. EmailAdice and EmailDeliveryASN mail a business document composed by
// a stored procedure (recipients, subject, upper and lower text, one row per line) from
// the signed-on user's own address, or record it in the server's e-mail queue when the
// client's EMAIL_QUEUE is "Y". Once EMAIL_ENABLED is "Y", a stop for want of a sender,
// of rows or of recipients writes one debug log line; failures of the server calls are
// logged with the routine's label and stage.

#include <QList>
#include <QString>

// Sends one mail by SMTP: `recipient` may hold several addresses separated by ";",
// `attachment` several files separated by ";" (empty for none). Shows "SMTP Server not
// defined." for an empty server text and "Sender email not defined in User Profiles" for a
// blank sender; a failure to send shows "Missing SendMail DLL file. Emailing disabled.
// Error Code: " with the number and the reason. The server sends it (the message and
// the attachments' bytes go to it, platform::kServerMailStatement): its configured SMTP
// server (EMAIL_SMTP_PORT, 25 when blank), with the login (SMTP_LOGIN_ID, SMTP_LOGIN_PW)
// that only the server reads, given only over TLS.
bool Send_SMTP_Email(const QString& smtpHost, const QString& fromName, const QString& fromAddress,
                     const QString& recipientName, const QString& recipient, const QString& subject,
                     const QString& message, const QString& attachment);

// Opens the mail client's composer for the user to send. A blank recipient becomes
// configuration EMAIL_PRIMARY_WHSE (written back); still blank: "Error! No recipient
// chosen.". The body ends with a blank line and "Send by " and the user's name. Unless the
// subject is exactly "EMAIL ORDER ALERT", a mail without an attachment that exists is
// refused ("No attachment is selected ...").
bool Send_Outlook_Email(const QString& attachment, const QString& subject, const QString& body,
                        QString& recipient);
bool Send_Outlook_Email(const QString& attachment, const QString& subject, const QString& body,
                        QString&& recipient);

// The advice of one document composed by `procedure` (a plain procedure name) with the
// client, the document number and the user; `attachment` empty for none.
void EmailAdice(const QString& procedure, const QString& client, const QString& documentNo,
                const QString& attachment);

// The delivery advice of a delivery order ("email_delivery_asn_get"). With the queue on
// a blank customer is queued as the text "NULL" (written back); the mail's attachment is
// the composed `doc_attach` (written back); `extraKey` goes only to the queue.
void EmailDeliveryASN(const QString& client, QString& customer, const QString& deliveryOrder,
                      QString& attachment, const QString& extraKey);

// Records a mail in the server's e-mail queue ("email_queue_ins") for the server's
// sender: the user, the composing procedure, the client, three keys, the attachment and
// a fourth key.
void Queue_Email(const QString& procedure, const QString& client, const QString& firstKey,
                 const QString& secondKey, const QString& thirdKey, const QString& attachment,
                 const QString& fourthKey);

// A client's or customer's address for a purpose ("SHORT_SUPPLY", "UPLOAD_MSG"; empty
// for the party's own address); "" when there is none.
QString Get_Email_Address(const QString& client, const QString& customer, const QString& purpose);

// A user's own address from the staff record; the user ID itself when the user has no
// record. `ok` is false when the server call failed.
QString Get_Employee_Email(const QString& userId, bool* ok = nullptr);

namespace framework {

// The mail client's profile: the settings file's MAIL_PROFILE of section MAIL, else the
// registry's "Mail Profile" (section "Miscellaneous Settings"), else "Microsoft Outlook
// Internet Settings" (docs/settings.md).
QString mailProfile();

// Sends a mail the user does not compose (see above); `caller` names the sending routine
// in the log. True when the mail went.
bool sendUnattendedEmail(const QString& caller, const QString& fromName, const QString& fromAddress,
                         const QString& recipients, const QString& subject, const QString& body,
                         const QString& attachment);

// The body of a document advice from its rows: the upper text, each line's detail and
// item description, the lower text and the closing sentence, with the line ends the
// receiving mail programs show (CR alone between the sections, CR LF inside the lines).
// `skipBlankDetail`: rows whose detail is blank add nothing.
struct AdviceLine {
    QString detail;
    QString itemDescription;
};
QString adviceBody(const QString& upperText, const QList<AdviceLine>& lines, const QString& lowerText,
                   bool skipBlankDetail);

// The subject for which the mail client sends without an attachment.
inline constexpr const char* kOrderAlertSubject = "EMAIL ORDER ALERT";
// Send_Outlook_Email for a mail whose message is all it carries (a summary of messages),
// which goes without an attachment as the order alert does.
bool sendOutlookMessage(const QString& subject, const QString& body, QString& recipient);

} // namespace framework
