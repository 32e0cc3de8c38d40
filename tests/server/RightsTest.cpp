// Who may call what: every registration declares its rights, and the server refuses,
// before any SQL of the procedure runs, a call made before sign-on (other than the
// start-up and the sign-on), with a forged or ended session, acting as someone else or
// below the procedure's level. The attack table runs on both engines and changes no row.

#include "platform/Database.h"
#include "server/BoundStatement.h"
#include "server/CallText.h"
#include "server/CallRunner.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using platform::DbError;

// Every registered procedure, statement and bound statement by its name, with the rights
// it declares; the SQL query tool's typed statements as "SQL query".
QMap<QString, server::Rights> registeredRights()
{
    server::registerBuiltinProcedures();
    QMap<QString, server::Rights> all;
    for (const QString& name : server::registeredProcedureNames()) {
        server::RegisteredProcedure entry;
        if (server::findProcedure(name, &entry))
            all.insert(name, entry.rights);
    }
    for (const QString& statement : server::registeredStatements()) {
        server::RegisteredProcedure entry;
        if (server::findStatement(statement, &entry))
            all.insert(statement, entry.rights);
    }
    for (const QString& statement : server::registeredBoundStatements()) {
        server::BoundStatement entry;
        if (server::findBoundStatement(statement, &entry))
            all.insert(statement, entry.rights);
    }
    for (const QString& head : server::registeredValuesStatements()) {
        server::RegisteredProcedure entry;
        if (server::findValuesStatementHead(head, &entry))
            all.insert(head + QStringLiteral(" (...)"), entry.rights);
    }
    server::TypedQueryHandler handler;
    server::Rights typed;
    if (server::findTypedQuery(&handler, &typed))
        all.insert(QStringLiteral("SQL query"), typed);
    return all;
}

// What changes users, groups and their rights, passwords, the configuration, mail
// settings, backups, logs or the database itself asks more than a signed-on session.
TEST(Rights, WhatChangesUsersRightsSettingsLogsOrTheDatabaseAsksMoreThanASession)
{
    static const QRegularExpression changes(
        QStringLiteral("^(update|ins|delete|reset)_user|^user_group_.*(update|copy|delete)|^update_group_access$"
                       "|^delete_access_group$|^user_access_fr_group_update$|^delete_report_access$|^delete user_group"
                       "|^user_group_access_control_update$|password|^upd_config$|smtp|backup|clear_log|log_delete"
                       "|^db_initiate$|^client_data_redundant_delete$|^client_new_start$|^sql_client_data_copy$"
                       "|^zero_balance_client_stock$|^SQL query$|signon_failures|^get_user_list$"),
        QRegularExpression::CaseInsensitiveOption);
    // The user's own password change, which every user makes; a reset of another's
    // password (its flag "Y") the account rules refuse below the account actions' level.
    static const QStringList ownChanges = {QStringLiteral("change_password")};
    QStringList open;
    int matched = 0;
    const QMap<QString, server::Rights> all = registeredRights();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!changes.match(it.key()).hasMatch() || ownChanges.contains(it.key()))
            continue;
        ++matched;
        if (!it.value().needsMoreThanSession())
            open << it.key();
    }
    EXPECT_GE(matched, 25) << "the names above no longer find the procedures they are about";
    EXPECT_TRUE(open.isEmpty()) << "open to every signed-on user:\n" << open.join(u'\n').toStdString();
}

// The table of docs/server.md: every procedure and statement, with what it asks.
// TORVEKA_WRITE_RIGHTS_TABLE=1 writes it afresh.
TEST(Rights, TheDocumentedTableOfRightsIsTheRegistrys)
{
    QStringList lines = {QStringLiteral("| procedure | needs |"), QStringLiteral("|---|---|")};
    const QMap<QString, server::Rights> all = registeredRights();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const server::Rights& rights = it.value();
        QString needs = rights.isBeforeSignOn()        ? QStringLiteral("before sign-on")
                        : rights.needsMoreThanSession() ? rights.describe()
                                                        : QStringLiteral("any signed-on user");
        if (rights.runsBeforePasswordChange())
            needs += QStringLiteral("; also before a password change");
        lines << QStringLiteral("| `%1` | %2 |").arg(it.key(), needs);
    }
    const QString table = lines.join(u'\n') + u'\n';

    const QString path = QStringLiteral(TORVEKA_SOURCE_DIR) + QStringLiteral("/docs/server.md");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString doc = QString::fromUtf8(file.readAll());
    file.close();
    const QString begin = QStringLiteral("<!-- rights table: written from the registry -->\n");
    const QString end = QStringLiteral("<!-- end of the rights table -->");
    const qsizetype from = doc.indexOf(begin);
    const qsizetype to = doc.indexOf(end);
    ASSERT_TRUE(from >= 0 && to > from) << "docs/server.md lacks the markers of the rights table";
    const QString documented = doc.mid(from + begin.size(), to - from - begin.size());
    if (documented != table && qEnvironmentVariableIntValue("TORVEKA_WRITE_RIGHTS_TABLE") == 1) {
        doc.replace(from + begin.size(), to - from - begin.size(), table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(doc.toUtf8());
        return;
    }
    EXPECT_EQ(documented, table) << "run this test with TORVEKA_WRITE_RIGHTS_TABLE=1 to write it afresh";
}

// A later procedure that forgets to say who may call it fails here.
TEST(Rights, EveryBuiltinProcedureAndStatementDeclaresWhoMayCallIt)
{
    server::registerBuiltinProcedures();
    QStringList undeclared;
    QStringList beforeSignOn;
    for (const QString& name : server::registeredProcedureNames()) {
        server::RegisteredProcedure entry;
        ASSERT_TRUE(server::findProcedure(name, &entry));
        if (!entry.rights.isDeclared())
            undeclared << name;
        if (entry.rights.isBeforeSignOn())
            beforeSignOn << name;
        for (int position : entry.rights.allActorPositions())
            EXPECT_GE(position, 1) << name.toStdString() << ": positions count from 1";
    }
    for (const QString& statement : server::registeredStatements()) {
        server::RegisteredProcedure entry;
        ASSERT_TRUE(server::findStatement(statement, &entry));
        if (!entry.rights.isDeclared())
            undeclared << statement;
        if (entry.rights.isBeforeSignOn())
            beforeSignOn << statement;
    }
    for (const QString& statement : server::registeredBoundStatements()) {
        server::BoundStatement entry;
        ASSERT_TRUE(server::findBoundStatement(statement, &entry));
        if (!entry.rights.isDeclared())
            undeclared << statement;
        if (entry.rights.isBeforeSignOn())
            beforeSignOn << statement;
    }
    EXPECT_TRUE(undeclared.isEmpty()) << "registered without rights:\n" << undeclared.join(u'\n').toStdString();
    // What answers before sign-on is the check connection's start-up and the sign-on
    // itself; anything added here is reachable by whoever holds the check account.
    beforeSignOn.sort();
    EXPECT_EQ(beforeSignOn,
              (QStringList{"about_system", "login_checks",
                           server::normaliseStatement(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date"))}));
}

class AttackTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A guest of level 10 beside the demo's clerk (20) and supervisor (40).
        ASSERT_TRUE(installation_->exec("INSERT INTO user_group (user_group, description, access_level)"
                                        " VALUES ('GUESTS', 'Guests', 10)"));
        ASSERT_TRUE(installation_->exec("INSERT INTO app_user (user_id, user_name, user_group, language)"
                                        " VALUES ('GUEST01', 'Guest', 'GUESTS', 'TORVEKA')"));
        // The support staff's user ID put among the guests: his ID alone reaches nothing.
        ASSERT_TRUE(installation_->exec("UPDATE app_user SET user_group = 'GUESTS' WHERE user_id = 'TORVEKA1'"));
        // The support staff's group, which reaches every level.
        ASSERT_TRUE(installation_->exec("INSERT INTO user_group (user_group, description, access_level)"
                                        " VALUES ('DEVELOPERS', 'Support staff', 60)"));
        server::setRefusalLog([this](const server::Refusal& refusal) { refusals_ << refusal; });
    }

    void TearDown() override { server::setRefusalLog(nullptr); }

    // Every table's rows but the server's own bookkeeping of sessions and call ids (which
    // the signing on of the attacking sessions writes).
    QMap<QString, QStringList> snapshot() const
    {
        QMap<QString, QStringList> tables;
        auto db = installation_->storage();
        for (const QString& table : db->tableNames())
            if (table != u"server_session" && table != u"server_call" && table != u"server_call_answer"
                && table != u"server_standing")
                tables.insert(table, server::tableFingerprint(*db, table, db->columnNames(table)));
        return tables;
    }

    static std::unique_ptr<platform::Connection> connect(const QString& connectString)
    {
        DbError error;
        auto db = platform::OpenDatabase(connectString, &error);
        EXPECT_TRUE(db) << error.description.toStdString();
        return db;
    }

    // The call's error, or 0 when it was answered.
    static int refusal(platform::Connection& db, const QString& text, QString* message = nullptr)
    {
        DbError error;
        if (db.OpenRecordset(text, &error))
            return 0;
        if (message)
            *message = error.description;
        return error.number;
    }

    // update_user as the profile screen sends it: `user` into `group`, made by `maker`.
    static QString promote(const QString& user, const QString& group, const QString& maker)
    {
        QStringList v;
        for (int i = 0; i < 20; ++i)
            v << QStringLiteral("NULL");
        v[0] = QStringLiteral("N'%1'").arg(user);
        v[1] = QStringLiteral("N'Promoted'");
        v[2] = QStringLiteral("N'0123456789ABCDEF0123456789ABCDEF'");
        v[4] = QStringLiteral("N'%1'").arg(group);
        v[5] = QStringLiteral("N'TORVEKA'");
        v[6] = v[7] = QStringLiteral("N'Y'");
        v[11] = QStringLiteral("50");
        v[12] = QStringLiteral("N'%1'").arg(maker);
        v[13] = QStringLiteral("N'FULL'");
        return QStringLiteral("update_user ") + v.join(QStringLiteral(", "));
    }

    static QString resetPassword(const QString& user, const QString& maker)
    {
        return QStringLiteral("change_password N'%1', N'0123456789ABCDEF0123456789ABCDEF', NULL, N'Y', N'%2'")
            .arg(user, maker);
    }

    QList<server::Refusal> refusals_;
};

TEST_P(AttackTest, EveryLineOfTheAttackTableIsRefusedAndChangesNothing)
{
    const QMap<QString, QStringList> before = snapshot();
    const QString adminHash =
        installation_->scalar("SELECT coalesce(password_hash, '') FROM app_user WHERE user_id = 'ADMIN'").toString();

    // A level-10 user names ADMIN as the maker of his own promotion, then tries as himself.
    auto guest = connect(installation_->signedOnConnectString(QStringLiteral("GUEST01"), QStringLiteral("GUESTS"), 10));
    QString message;
    EXPECT_EQ(refusal(*guest, promote("GUEST01", "SYSADMIN", "ADMIN"), &message), platform::kErrPermissionDenied);
    EXPECT_EQ(message, QStringLiteral("You may only act as yourself."));
    EXPECT_EQ(refusal(*guest, promote("GUEST01", "SYSADMIN", "GUEST01"), &message), platform::kErrPermissionDenied);
    EXPECT_TRUE(message.contains(QLatin1String("access level 20"))) << message.toStdString();

    // A clerk resets ADMIN's password: as ADMIN he may not act, as himself the account
    // rules refuse it.
    auto clerk = connect(installation_->signedOnConnectString(QStringLiteral("CLERK01"), QStringLiteral("CLERK"), 20));
    EXPECT_EQ(refusal(*clerk, resetPassword("ADMIN", "ADMIN")), platform::kErrPermissionDenied);
    DbError error;
    auto answer = clerk->OpenRecordset(resetPassword("ADMIN", "CLERK01"), &error);
    ASSERT_TRUE(answer) << error.description.toStdString();
    EXPECT_EQ(answer->Fields(QStringLiteral("sqlstatus")).toInt(), -1);

    // Nobody signed on (the check account, the main account without a session), a forged
    // token and a session that has ended: only the start-up and sign-on answer.
    const QString forged = installation_->connectString() + QStringLiteral(";SESSION=")
                           + server::newSessionToken();
    auto ended = installation_->signedOnConnectString(QStringLiteral("SUPER01"), QStringLiteral("SUPERVISOR"), 40);
    ASSERT_TRUE(installation_->exec("DELETE FROM server_session WHERE user_id = 'SUPER01'"));
    const QStringList strangers = {
        installation_->connectString(QString::fromLatin1(testsupport::ServerInstallation::kCheckUid),
                                       QString::fromLatin1(testsupport::ServerInstallation::kCheckPwd)),
        installation_->connectString(), forged, ended};
    const QString twelve = QStringLiteral(" N'ADMIN', N'DEMO', N'ADMIN', N'DEMO', N'ADMIN', N'DEMO', N'ADMIN',"
                                          " N'DEMO', N'ADMIN', N'DEMO', N'ADMIN', N'DEMO'");
    int strangerCalls = 0;
    for (const QString& who : strangers) {
        SCOPED_TRACE(platform::maskConnectString(who).toStdString());
        auto db = connect(who);
        ASSERT_TRUE(db);
        QStringList answered;
        for (const QString& name : server::registeredProcedureNames()) {
            server::RegisteredProcedure entry;
            ASSERT_TRUE(server::findProcedure(name, &entry));
            if (entry.rights.isBeforeSignOn())
                continue;
            ++strangerCalls;
            if (refusal(*db, name + twelve) != platform::kErrNotSignedOn)
                answered << name;
        }
        for (const QString& statement : server::registeredBoundStatements()) {
            ++strangerCalls;
            if (db->ExecuteBound(statement, {QByteArray("x"), QStringLiteral("DEMO")}, &error)
                || error.number != platform::kErrNotSignedOn)
                answered << statement;
        }
        EXPECT_TRUE(answered.isEmpty()) << answered.join(u'\n').toStdString();
        // The start-up still answers, so that a workstation can sign on.
        EXPECT_EQ(refusal(*db, QStringLiteral("exec about_system ")),
                  who == forged || who == ended ? platform::kErrNotSignedOn : 0);
    }

    // Every refusal was logged, naming the procedure; nothing changed anywhere.
    EXPECT_GE(refusals_.size(), 4 + strangerCalls);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(installation_->scalar("SELECT coalesce(password_hash, '') FROM app_user WHERE user_id = 'ADMIN'")
                  .toString(),
              adminHash);
}

// The refusals name the rights they apply: an actor argument left out is nobody acted
// as; one sent NULL or blank is someone else; a group of the Developer level reaches every
// level, and the support staff's user ID in another group reaches its group's only.
TEST_P(AttackTest, ActorArgumentsAndLevelsAsDeclared)
{
    server::registerProcedure(
        QStringLiteral("test_rights_echo"), [](server::Context& ctx, const server::Args&) {
            ctx.answerStatus(0, ctx.session() ? ctx.session()->user : QStringLiteral("nobody"));
        },
        server::Access::Read, server::actor(2).level(40));
    struct Case {
        const char* user;
        const char* group;
        int level;
        const char* call;
        int refused;
    };
    const Case cases[] = {
        {"SUPER01", "SUPERVISOR", 40, "test_rights_echo N'x', N'SUPER01'", 0},
        {"SUPER01", "SUPERVISOR", 40, "test_rights_echo N'x', N'super01 '", 0},
        {"SUPER01", "SUPERVISOR", 40, "test_rights_echo N'x'", 0},
        {"SUPER01", "SUPERVISOR", 40, "test_rights_echo N'x', NULL", platform::kErrPermissionDenied},
        {"SUPER01", "SUPERVISOR", 40, "test_rights_echo N'x', N''", platform::kErrPermissionDenied},
        {"SUPER01", "SUPERVISOR", 40, "test_rights_echo N'SUPER01', N'ADMIN'", platform::kErrPermissionDenied},
        {"CLERK01", "CLERK", 20, "test_rights_echo N'x', N'CLERK01'", platform::kErrPermissionDenied},
        {"TORVEKA1", "GUESTS", 10, "test_rights_echo N'x', N'TORVEKA1'", platform::kErrPermissionDenied},
        {"HELPDESK", "DEVELOPERS", 60, "test_rights_echo N'x', N'HELPDESK'", 0},
    };
    for (const Case& c : cases) {
        auto db = connect(installation_->signedOnConnectString(QLatin1String(c.user), QLatin1String(c.group), c.level));
        EXPECT_EQ(refusal(*db, QLatin1String(c.call)), c.refused) << c.user << ": " << c.call;
    }
    server::unregisterProcedure(QStringLiteral("test_rights_echo"));
}

TORVEKA_ON_BOTH_ENGINES(AttackTest);

} // namespace
