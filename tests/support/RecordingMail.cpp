/*
 * Takes the place of the program's mail transport while an instance lives. Both ways of mailing
 * append to one list in call order and then draw their result from the same queue of failures, so
 * a queued failure hits whichever comes next.
 */
#include "tests/support/RecordingMail.h"

namespace testsupport {

RecordingMail::RecordingMail()
{
    platform::setMail(this);
}

RecordingMail::~RecordingMail()
{
    // A transport installed after this one stays in place.
    if (&platform::mail() == this)
        platform::setMail(nullptr);
}

void RecordingMail::failNext(int code, const QString& reason)
{
    failures_.push_back({false, code, reason});
}

platform::MailResult RecordingMail::answer()
{
    if (failures_.empty())
        return {true, 0, QString()};
    platform::MailResult result = failures_.front();
    failures_.pop_front();
    return result;
}

platform::MailResult RecordingMail::sendSmtp(const platform::SmtpServer& server, const platform::MailMessage& message)
{
    sent_.append({Kind::Smtp, server, message});
    return answer();
}

platform::MailResult RecordingMail::compose(const platform::MailMessage& message)
{
    sent_.append({Kind::Composer, {}, message});
    return answer();
}

} // namespace testsupport
