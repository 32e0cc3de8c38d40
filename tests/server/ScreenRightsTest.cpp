// The right to call a procedure is the right to open a screen that sends it: the table of
// menu options per procedure is read from the screens' own call texts, and the registry
// asks for them. A screen that starts sending a procedure, a write that asks nothing but a
// session, or a table that no longer says what the sources do fails here.

#include "server/BoundStatement.h"
#include "server/Procedure.h"
#include "server/ScreenMenus.h"
#include "tests/server/ScreenCallScan.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> registeredNames()
{
    server::registerBuiltinProcedures();
    const QStringList names = server::registeredProcedureNames();
    return QSet<QString>(names.cbegin(), names.cend());
}

const screenscan::Scan& scanned()
{
    static const screenscan::Scan scan = screenscan::scanSources(QStringLiteral(TORVEKA_SOURCE_DIR), registeredNames());
    return scan;
}

server::RegisteredProcedure registered(const QString& name)
{
    server::RegisteredProcedure entry;
    EXPECT_TRUE(server::findProcedure(name, &entry)) << name.toStdString();
    return entry;
}

// server/ScreenMenus.cpp is what the sources say. TORVEKA_WRITE_SCREEN_RIGHTS=1 writes it
// afresh (then build again: the server compiles it in).
TEST(ScreenRights, TheTableOfScreenMenusIsWhatTheScreensSend)
{
    const screenscan::Scan& scan = scanned();
    ASSERT_GT(scan.files, 500) << "the sources were not found under " << TORVEKA_SOURCE_DIR;
    ASSERT_GT(scan.procedures.size(), 800) << "the scan no longer finds the screens' calls";
    const QString written = screenscan::screenMenusSource(scan);
    const QString path = QStringLiteral(TORVEKA_SOURCE_DIR "/server/ScreenMenus.cpp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString committed = QString::fromUtf8(file.readAll());
    file.close();
    if (committed != written && qEnvironmentVariableIntValue("TORVEKA_WRITE_SCREEN_RIGHTS") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written.toUtf8());
        return;
    }
    EXPECT_TRUE(committed == written) << "server/ScreenMenus.cpp no longer says what the screens send: run this test "
                                         "with TORVEKA_WRITE_SCREEN_RIGHTS=1 and build again";
}

// Each screen may call what it sends: the procedure asks for the screen's menu option (or
// for none, when every signed-on user may call it). The shared code's routines are taken as
// sent by every screen that includes them, which is more than calls them: what the
// session's own code sends keeps what its registration asks.
TEST(ScreenRights, EveryScreenMayCallWhatItSends)
{
    const screenscan::Scan& scan = scanned();
    QStringList missing;
    for (auto it = scan.unitSends.cbegin(); it != scan.unitSends.cend(); ++it) {
        const QStringList& keys = scan.unitMenus.value(it.key());
        const bool sharedCode = QStringList{"framework", "controls", "platform", "lookups", "shell"}.contains(
                                    it.key().section(u'/', 0, 0))
                                && !it.key().section(u'/', -1).startsWith(QLatin1String("frm"));
        for (const QString& name : it.value()) {
            if (sharedCode && scan.procedures.value(name).sessionsOwn)
                continue;
            const QStringList& asked = registered(name).rights.menuRights();
            if (asked.isEmpty() || asked.contains(QStringLiteral("*")))
                continue;
            for (const QString& key : keys)
                if (!asked.contains(key))
                    missing << QStringLiteral("%1 (opened by %2) sends %3, which asks %4")
                                   .arg(it.key(), key, name, asked.join(u','));
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// The writes every signed-on user may make: his own session, password, preferences and
// notes, and what the program records for him. Every other write asks for a menu option, a
// tool or a level.
TEST(ScreenRights, EveryWriteAsksMoreThanASession)
{
    static const QSet<QString> ownActions = {
        // Signing on and off; the first installation's administrators, whose call carries
        // the secrets the first sign-on left.
        QStringLiteral("login_checks"), QStringLiteral("system_logout"), QStringLiteral("default_administrators"),
        // One's own password (another's needs the account actions' level, checked by the
        // procedure) and one's preferences, favourites and screen history.
        QStringLiteral("change_password"), QStringLiteral("user_preference_update"),
        QStringLiteral("user_login_favorites_update"), QStringLiteral("user_login_history_update"),
        // An approval asked of another user: its password tries are paused.
        QStringLiteral("authorisation_checks"),
        // What the program records for the user: his log lines, captions a translation
        // lacks, his notes on a document (every screen's Notes button), a delivery order's
        // print count (the report catalogue's access decides who prints it).
        QStringLiteral("ins_application_log"), QStringLiteral("update_missing_label"),
        QStringLiteral("system_post_it_update"), QStringLiteral("rpt_delivery_order"),
    };
    const QSet<QString> names = registeredNames();
    QStringList open;
    for (const QString& name : names) {
        const server::RegisteredProcedure entry = registered(name);
        if (entry.access != server::Access::Write || entry.rights.needsMoreThanSession() || ownActions.contains(name)
            || name.startsWith(QLatin1String("test_")))
            continue;
        const screenscan::ProcedureReach reach = scanned().procedures.value(name);
        open << QStringLiteral("%1 (sent by %2)").arg(name, reach.senders.isEmpty() ? QStringLiteral("no screen")
                                                                                    : reach.senders.join(u','));
    }
    // The statements the screens send as they are, and those with bound values.
    for (const QString& statement : server::registeredStatements()) {
        server::RegisteredProcedure entry;
        if (server::findStatement(statement, &entry) && entry.access == server::Access::Write
            && !entry.rights.needsMoreThanSession())
            open << statement;
    }
    for (const QString& head : server::registeredValuesStatements()) {
        server::RegisteredProcedure entry;
        if (server::findValuesStatementHead(head, &entry) && entry.access == server::Access::Write
            && !entry.rights.needsMoreThanSession())
            open << head;
    }
    for (const QString& statement : server::registeredBoundStatements()) {
        server::BoundStatement entry;
        if (server::findBoundStatement(statement, &entry) && entry.access == server::Access::Write
            && !entry.rights.needsMoreThanSession())
            open << statement;
    }
    open.sort();
    EXPECT_TRUE(open.isEmpty()) << "writes open to every signed-on user:\n" << open.join(u'\n').toStdString();
}

} // namespace
