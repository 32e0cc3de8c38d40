#pragma once
// A mail transport for tests: it records every mail instead of sending it and answers
// "sent", or the failure a test queued.
//
//   testsupport::RecordingMail mail;            // installs itself as platform::mail()
//   EmailAdice(...);
//   ASSERT_EQ(mail.sent().size(), 1);
//   EXPECT_EQ(mail.sent()[0].message.body, expectedBody);

#include "platform/Mail.h"

#include <QList>
#include <deque>

namespace testsupport {

class RecordingMail final : public platform::MailTransport {
public:
    enum class Kind { Smtp, Composer };
    struct Sent {
        Kind kind = Kind::Smtp;
        platform::SmtpServer server; // for Kind::Smtp
        platform::MailMessage message;
    };

    RecordingMail();
    ~RecordingMail() override;
    RecordingMail(const RecordingMail&) = delete;
    RecordingMail& operator=(const RecordingMail&) = delete;

    // The next mail fails with this code and reason (recorded all the same).
    void failNext(int code, const QString& reason);

    const QList<Sent>& sent() const { return sent_; }
    void clear() { sent_.clear(); }

    platform::MailResult sendSmtp(const platform::SmtpServer& server,
                                  const platform::MailMessage& message) override;
    platform::MailResult compose(const platform::MailMessage& message) override;

private:
    platform::MailResult answer();

    QList<Sent> sent_;
    std::deque<platform::MailResult> failures_;
};

} // namespace testsupport
