// Procedures the shared framework calls: missing captions, the debug log, the message
// centre count and the log-out.

#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/procedures/Procedures.h"

#include <QLocale>

namespace server::procedures {

namespace {

// update_missing_label (language, text): counts each report of a caption the user's
// dictionary lacks. Takes no maker.
void update_missing_label(Context& ctx, const Args& args)
{
    const QString language = args.text(0).trimmed();
    const QString label = args.text(1);
    if (!label.trimmed().isEmpty()) {
        const QDateTime now = ctx.now();
        ctx.exec("INSERT INTO missing_label (language, label_text, first_reported, last_reported)"
                 " VALUES (?1, ?2, ?3, ?3)"
                 " ON CONFLICT (language, label_text) DO UPDATE SET"
                 " times_reported = missing_label.times_reported + 1, last_reported = excluded.last_reported",
                 {language, label, now});
    }
    ctx.answerStatus(0);
}

// msg_center_count_get (user): status 1 with a message when the user has unread
// messages, 0 otherwise; msg_count carries the number.
void msg_center_count_get(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const qint64 count =
        user.isEmpty() ? 0
                       : ctx.scalar("SELECT count(*) FROM msg_center"
                                    " WHERE user_id = ?1 AND read_flag = 'N'",
                                    {user})
                             .toLongLong();
    const Columns extra{{QStringLiteral("msg_count"), count}};
    if (count == 0) {
        ctx.answerStatus(0, QString(), QString(), extra);
        return;
    }
    ctx.answerStatus(1, QStringLiteral("You have messages in the Message Centre."),
                     count == 1 ? QStringLiteral("1 new message.")
                                : QStringLiteral("%1 new messages.").arg(count),
                     extra);
}

// ins_application_log (kind, number, text 1, text 2): one line of the server-side log. A
// number that is none is left out rather than losing the line.
void ins_application_log(Context& ctx, const Args& args)
{
    // The server's own kinds record what it did and who did it (a correction, a security
    // event): no call writes a line that looks like one of them.
    static const QStringList serversOwn = {QStringLiteral("SECURITY"), QStringLiteral("CORRECTION")};
    const QString kind = args.text(0).trimmed();
    if (serversOwn.contains(kind, Qt::CaseInsensitive)) {
        ctx.answerStatus(-1, QStringLiteral("Log lines of kind %1 are written by the server only.").arg(kind.toUpper()));
        return;
    }
    QVariant number = args.value(1);
    bool numeric = false;
    QLocale::c().toDouble(number.toString().trimmed(), &numeric);
    if (!numeric)
        number = QVariant();
    // The writer is the session's user, whatever account the connection signed on with.
    ctx.insert(QStringLiteral("application_log"),
               {{QStringLiteral("log_kind"), args.value(0)},
                {QStringLiteral("log_number"), number},
                {QStringLiteral("log_text1"), args.value(2)},
                {QStringLiteral("log_text2"), args.value(3)},
                {QStringLiteral("login"), ctx.actingUser()},
                {QStringLiteral("log_time"), ctx.now()}});
    ctx.answerStatus(0);
}

// system_logout (user, module code): marks the user's session of that module closed and
// ends the session at the server the call was made in.
void system_logout(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString module = args.text(1).trimmed();
    if (!user.isEmpty()) {
        ctx.upsert(QStringLiteral("user_session"),
                   {QStringLiteral("user_id"), QStringLiteral("module_code")},
                   {{QStringLiteral("user_id"), user},
                    {QStringLiteral("module_code"), module},
                    {QStringLiteral("status"), QStringLiteral("OUT")},
                    {QStringLiteral("logout_time"), ctx.now()}});
    }
    if (ctx.session())
        endSession(ctx.db(), ctx.session()->token);
    ctx.answerStatus(0);
}

} // namespace

void registerFramework()
{
    // The password dialog's captions are looked up, and missing ones noted, before the new
    // password is given.
    registerProcedure(QStringLiteral("update_missing_label"), update_missing_label, Access::Write,
                      signedOn().duringPasswordChange());
    registerProcedure(QStringLiteral("msg_center_count_get"), msg_center_count_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("ins_application_log"), ins_application_log, Access::Write, signedOn());
    registerProcedure(QStringLiteral("system_logout"), system_logout, Access::Write, actor(1).duringPasswordChange());
}

} // namespace server::procedures
