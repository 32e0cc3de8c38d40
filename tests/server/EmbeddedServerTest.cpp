// The embedded server through the program's database interface.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sqlite.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::DbError;

// Test installations hash with few rounds so that every test can open connections.
constexpr int kFastIterations = 1000;

class EmbeddedServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server::registerEmbeddedBackend();
        server::registerProcedure(QStringLiteral("test_echo"), echo, server::Access::Read);
        server::registerProcedure(QStringLiteral("test_log_count"), logCount, server::Access::Read);
        server::registerProcedure(QStringLiteral("test_write_then_fail"), writeThenFail);
        server::registerProcedure(QStringLiteral("test_endless"), endless, server::Access::Read);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("wms.db"));
        server::InstallationOptions options;
        options.databaseName = QStringLiteral("torvekawms");
        options.accounts = {{QStringLiteral("warehousechk"), QStringLiteral("chk pass")},
                            {QStringLiteral("warehousedbo"), QStringLiteral("dbo;pass")}};
        options.passwordIterations = kFastIterations;
        QString error;
        ASSERT_TRUE(server::createInstallation(path_, options, &error)) << error.toStdString();
        server::setBusyTimeout(5000);
    }

    QString connectString(const QString& uid = QStringLiteral("warehousedbo"),
                          const QString& pwd = QStringLiteral("{dbo;pass}"),
                          const QString& database = QStringLiteral("torvekawms")) const
    {
        return QStringLiteral("DRIVER={TORVEKA Embedded};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4")
            .arg(path_, database, uid, pwd);
    }

    std::unique_ptr<platform::Connection> open()
    {
        DbError error;
        auto connection = platform::OpenDatabase(connectString(), &error);
        EXPECT_TRUE(connection) << error.description.toStdString();
        return connection;
    }

    std::unique_ptr<server::SqliteDb> raw()
    {
        QString error;
        auto db = server::SqliteDb::open(path_, false, &error);
        EXPECT_TRUE(db) << error.toStdString();
        db->configure(5000);
        return db;
    }

    // One row per argument: its position, how it reads as text, number and date.
    static void echo(server::Context& ctx, const server::Args& args)
    {
        platform::ResultTable table;
        table.columns = {"position", "text", "is_null", "number", "date"};
        for (int i = 0; i < args.count(); ++i) {
            const auto& raw = args.raw(i);
            const bool numeric = raw.kind == server::CallArgument::Kind::Number;
            const bool dated = raw.kind == server::CallArgument::Kind::Date;
            table.rows.append({i, args.text(i, QStringLiteral("<null>")), args.isNull(i),
                               numeric ? QVariant(args.number(i)) : QVariant(),
                               dated ? QVariant(args.date(i)) : QVariant()});
        }
        // A missing trailing argument reads as its default.
        table.rows.append({args.count(), args.text(args.count(), QStringLiteral("<missing>")),
                           args.isNull(args.count()), args.number(args.count(), -7), QVariant()});
        ctx.answer(table);
    }

    static void logCount(server::Context& ctx, const server::Args&)
    {
        ctx.answerStatus(0, QStringLiteral("counted"), QString(),
                         {{QStringLiteral("log_count"),
                           ctx.scalar("SELECT count(*) FROM application_log")}});
    }

    // Writes one row, then fails the way its first argument says.
    static void writeThenFail(server::Context& ctx, const server::Args& args)
    {
        ctx.insert(QStringLiteral("application_log"),
                   {{QStringLiteral("log_kind"), QStringLiteral("PARTIAL")},
                    {QStringLiteral("log_time"), ctx.now()}});
        const QString how = args.text(0);
        if (how == u"raise")
            ctx.raise(QStringLiteral("Client code is not valid."));
        if (how == u"convert")
            args.number(1);
        if (how == u"sql")
            ctx.exec("INSERT INTO no_such_table VALUES (1)");
        if (how == u"throw")
            throw std::runtime_error("unexpected");
        ctx.answerStatus(0);
    }

    static void endless(server::Context& ctx, const server::Args&)
    {
        ctx.scalar("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)"
                   " SELECT count(*) FROM c");
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(EmbeddedServerTest, RegisteredProcedureAnswersItsRowsByPosition)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    auto rs = db->OpenRecordset(
        QStringLiteral("exec TEST_Echo  N'O''Brien', -2.5, NULL, {d'2014-06-01'}, 00123"), &error);
    ASSERT_TRUE(rs) << error.description.toStdString();
    ASSERT_EQ(rs->table().rows.size(), 6);
    EXPECT_EQ(rs->Text("TEXT"), QStringLiteral("O'Brien"));
    rs->MoveNext();
    EXPECT_DOUBLE_EQ(rs->Fields("number").toDouble(), -2.5);
    rs->MoveNext();
    EXPECT_EQ(rs->Text("text"), QStringLiteral("<null>"));
    EXPECT_TRUE(rs->Fields("is_null").toBool());
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("date").toDate(), QDate(2014, 6, 1));
    EXPECT_EQ(rs->Text("text"), QStringLiteral("2014-06-01"));
    rs->MoveNext();
    EXPECT_EQ(rs->Text("text"), QStringLiteral("00123"));
    rs->MoveNext();
    EXPECT_EQ(rs->Text("text"), QStringLiteral("<missing>"));
    EXPECT_DOUBLE_EQ(rs->Fields("number").toDouble(), -7);
}

TEST_F(EmbeddedServerTest, UpdatingProcedureAnswersAStatusRow)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    ASSERT_TRUE(db->Execute(QStringLiteral("ins_application_log  N'DEBUG', -1,  N'a',  N'b'"), &error))
        << error.description.toStdString();
    auto rs = db->OpenRecordset(QStringLiteral("test_log_count"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->table().columns,
              (QStringList{"sqlstatus", "sqlmsg", "sqlmsg2", "log_count"}));
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 0);
    EXPECT_EQ(rs->Text("sqlmsg"), QStringLiteral("counted"));
    EXPECT_EQ(rs->Text("sqlmsg2"), QString());
    EXPECT_EQ(rs->Fields("log_count").toInt(), 1);

    auto row = raw()->query("SELECT log_kind, log_number, log_text1, log_text2, login"
                            " FROM application_log");
    ASSERT_EQ(row.rows.size(), 1);
    EXPECT_EQ(row.rows[0], (QVariantList{"DEBUG", -1LL, "a", "b", "warehousedbo"}));
}

TEST_F(EmbeddedServerTest, UnknownProcedureAndForeignSqlAnswerClearErrors)
{
    auto db = open();
    ASSERT_TRUE(db);
    struct Case {
        QString text;
        int number;
        QString message;
    };
    const Case cases[] = {
        {"exec no_such_proc  N'x'", platform::kErrServerNoProcedure,
         "Could not find stored procedure 'no_such_proc'."},
        {"select * from server_account", platform::kErrServerSyntax, "Incorrect syntax near 'select'"},
        {"DELETE FROM application_log", platform::kErrServerSyntax, "Incorrect syntax near 'DELETE'"},
        {"test_echo N'unclosed", platform::kErrServerSyntax, "Unclosed quotation mark"},
        {"test_echo {d'2014-13-01'}", 241, "Conversion failed"},
    };
    for (const Case& c : cases) {
        DbError error;
        EXPECT_FALSE(db->OpenRecordset(c.text, &error)) << c.text.toStdString();
        EXPECT_EQ(error.number, c.number) << c.text.toStdString();
        EXPECT_TRUE(error.description.contains(c.message)) << error.description.toStdString();
        EXPECT_EQ(error.source, QStringLiteral("TORVEKA Embedded"));
        EXPECT_FALSE(db->Execute(c.text, &error));
        EXPECT_EQ(error.number, c.number);
    }
}

TEST_F(EmbeddedServerTest, FailedProcedureLeavesNoPartialWrite)
{
    auto db = open();
    ASSERT_TRUE(db);
    struct Case {
        QString how;
        int number;
    };
    const Case cases[] = {{"raise", platform::kErrServerRaised},
                          {"convert", 8114},
                          {"sql", platform::kErrServerRaised},
                          {"throw", platform::kErrServerRaised}};
    for (const Case& c : cases) {
        DbError error;
        EXPECT_FALSE(db->Execute(QStringLiteral("test_write_then_fail  N'%1',  N'abc'").arg(c.how),
                                 &error));
        EXPECT_EQ(error.number, c.number) << c.how.toStdString();
    }
    DbError error;
    EXPECT_EQ(raw()->scalar("SELECT count(*) FROM application_log").toInt(), 0);
    // The connection goes on working after the failures.
    EXPECT_TRUE(db->Execute(QStringLiteral("test_write_then_fail  N'none'"), &error));
    EXPECT_EQ(raw()->scalar("SELECT count(*) FROM application_log").toInt(), 1);
}

TEST_F(EmbeddedServerTest, ConnectionsAreRefusedWith3151)
{
    QFile junk(dir_.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    struct Case {
        const char* label;
        QString connectString;
    };
    const QString good = connectString();
    QString missingFile = good;
    missingFile.replace(path_, dir_.filePath(QStringLiteral("missing.db")));
    QString junkFile = good;
    junkFile.replace(path_, junk.fileName());
    const Case cases[] = {
        {"wrong password", connectString(QStringLiteral("warehousedbo"), QStringLiteral("dbo pass"))},
        {"other account's password", connectString(QStringLiteral("warehousechk"), QStringLiteral("{dbo;pass}"))},
        {"unknown account", connectString(QStringLiteral("nobody"), QStringLiteral("{dbo;pass}"))},
        {"no password", connectString(QStringLiteral("warehousedbo"), QString())},
        {"wrong database", connectString(QStringLiteral("warehousedbo"), QStringLiteral("{dbo;pass}"),
                                         QStringLiteral("otherdb"))},
        {"missing file", missingFile},
        {"not an installation", junkFile},
        {"no server", QStringLiteral("DRIVER={TORVEKA Embedded};DATABASE=torvekawms;UID=a;PWD=b")},
    };
    for (const Case& c : cases) {
        DbError error;
        EXPECT_FALSE(platform::OpenDatabase(c.connectString, &error)) << c.label;
        EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed) << c.label;
        EXPECT_FALSE(error.description.contains(QStringLiteral("dbo;pass"))) << c.label;
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("missing.db"))));

    // The right account in any letter case of driver, account and database name.
    DbError error;
    EXPECT_TRUE(platform::OpenDatabase(
        QStringLiteral("driver={torveka embedded};server=%1;database=TORVEKAWMS;uid=WarehouseChk;pwd=chk pass")
            .arg(path_),
        &error))
        << error.description.toStdString();
}

TEST_F(EmbeddedServerTest, AccountsAreStoredAsSaltedHashes)
{
    const auto accounts = raw()->query("SELECT uid, password_hash FROM server_account ORDER BY uid");
    ASSERT_EQ(accounts.rows.size(), 2);
    for (const auto& row : accounts.rows) {
        const QString hash = row[1].toString();
        EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$")));
        EXPECT_FALSE(hash.contains(QStringLiteral("pass")));
    }
    const QString first = server::hashPassword(QStringLiteral("secret"), kFastIterations);
    const QString second = server::hashPassword(QStringLiteral("secret"), kFastIterations);
    EXPECT_NE(first, second);
    EXPECT_TRUE(server::verifyPassword(QStringLiteral("secret"), first));
    EXPECT_TRUE(server::verifyPassword(QStringLiteral("secret"), second));
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("Secret"), first));
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("secret"), QStringLiteral("secret")));
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$0$$")));

    // A changed password replaces the old one.
    QString error;
    ASSERT_TRUE(server::setAccountPassword(path_, {QStringLiteral("warehousechk"), QStringLiteral("new")},
                                           kFastIterations, &error));
    DbError dbError;
    EXPECT_FALSE(platform::OpenDatabase(connectString(QStringLiteral("warehousechk"), QStringLiteral("chk pass")), &dbError));
    EXPECT_TRUE(platform::OpenDatabase(connectString(QStringLiteral("warehousechk"), QStringLiteral("new")), &dbError));
}

TEST_F(EmbeddedServerTest, ServerDateQueryOfTheCheckConnection)
{
    platform::setTestNow(QDateTime(QDate(2014, 6, 1), QTime(15, 45, 12)));
    auto db = open();
    ASSERT_TRUE(db);
    for (const QString& text : {QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "),
                                QStringLiteral("SELECT CONVERT( NVARCHAR(11), GETDATE(), 106 ) Server_Date")}) {
        DbError error;
        auto rs = db->OpenRecordset(text, &error);
        ASSERT_TRUE(rs) << error.description.toStdString();
        EXPECT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Text("Server_Date"), QStringLiteral("01 Jun 2014"));
    }
}

TEST_F(EmbeddedServerTest, MigrationsApplyOnceAndCatchUpOlderFiles)
{
    const int scripts = int(server::schemaScripts().size());
    ASSERT_GE(scripts, 2);
    EXPECT_EQ(raw()->scalar("SELECT count(*) FROM schema_version").toInt(), scripts);

    int applied = -1;
    QString error;
    ASSERT_TRUE(server::migrateInstallation(path_, &applied, &error)) << error.toStdString();
    EXPECT_EQ(applied, 0);
    auto db = open();
    ASSERT_TRUE(db);
    EXPECT_EQ(raw()->scalar("SELECT count(*) FROM schema_version").toInt(), scripts);

    // A file made before the latest script catches up when it is next opened.
    const int latest = server::latestSchemaVersion();
    path_ = dir_.filePath(QStringLiteral("older.db"));
    {
        auto file = server::SqliteDb::open(path_, true, &error);
        ASSERT_TRUE(file);
        file->configure(5000);
        EXPECT_EQ(server::migrate(*file, latest - 1), scripts - 1);
        file->exec("INSERT INTO installation (setting, value) VALUES ('database_name', 'torvekawms')");
        file->exec("INSERT INTO server_account (uid, password_hash, created_at) VALUES (?1, ?2, ?3)",
                   {"warehousedbo", server::hashPassword("dbo;pass", kFastIterations), "2014-06-01"});
    }
    DbError dbError;
    auto reopened = platform::OpenDatabase(connectString(), &dbError);
    ASSERT_TRUE(reopened) << dbError.description.toStdString();
    EXPECT_EQ(raw()->scalar("SELECT max(version) FROM schema_version").toInt(), latest);
    EXPECT_TRUE(reopened->Execute(QStringLiteral("ins_application_log N'X', 1, N'a', N'b'"), &dbError))
        << dbError.description.toStdString();
}

TEST_F(EmbeddedServerTest, AnInstallationIsNeverWrittenOver)
{
    server::InstallationOptions options;
    options.databaseName = QStringLiteral("other");
    options.accounts = {{QStringLiteral("a"), QStringLiteral("b")}};
    options.passwordIterations = kFastIterations;
    QString error;
    EXPECT_FALSE(server::createInstallation(path_, options, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(platform::OpenDatabase(connectString(), nullptr));

    const QString fresh = dir_.filePath(QStringLiteral("fresh.db"));
    options.accounts = {{QStringLiteral("bad name;"), QStringLiteral("b")}};
    EXPECT_FALSE(server::createInstallation(fresh, options, &error));
    options.accounts = {{QStringLiteral("a"), QString()}};
    EXPECT_FALSE(server::createInstallation(fresh, options, &error));
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(EmbeddedServerTest, InitStepsRunWhenAnInstallationIsCreated)
{
    server::registerInitStep(QStringLiteral("test welcome message"),
                             [](server::Context& ctx, const server::InstallationOptions& options) {
                                 if (options.databaseName != u"initstep")
                                     return;
                                 ctx.insert(QStringLiteral("msg_center"),
                                            {{QStringLiteral("user_id"), QStringLiteral("ADMIN")},
                                             {QStringLiteral("msg_text"), QStringLiteral("Welcome")},
                                             {QStringLiteral("msg_date"), ctx.now()}});
                             });
    path_ = dir_.filePath(QStringLiteral("initstep.db"));
    server::InstallationOptions options;
    options.databaseName = QStringLiteral("initstep");
    options.accounts = {{QStringLiteral("warehousedbo"), QStringLiteral("dbo;pass")}};
    options.passwordIterations = kFastIterations;
    QString error;
    ASSERT_TRUE(server::createInstallation(path_, options, &error)) << error.toStdString();

    DbError dbError;
    auto db = platform::OpenDatabase(connectString(QStringLiteral("warehousedbo"),
                                                   QStringLiteral("{dbo;pass}"),
                                                   QStringLiteral("initstep")),
                                     &dbError);
    ASSERT_TRUE(db) << dbError.description.toStdString();
    auto rs = db->OpenRecordset(QStringLiteral("msg_center_count_get  N'admin'"), &dbError);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 1);
}

TEST_F(EmbeddedServerTest, TwoConnectionsShareOneFile)
{
    auto first = open();
    auto second = open();
    ASSERT_TRUE(first && second);
    DbError error;
    ASSERT_TRUE(first->Execute(QStringLiteral("ins_application_log  N'A', 1,  N'x',  N'y'"), &error));
    auto rs = second->OpenRecordset(QStringLiteral("test_log_count"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("log_count").toInt(), 1);

    // While another workstation holds the write lock, reads go on and a write gives up
    // after the busy time-out with a call worth retrying.
    server::setBusyTimeout(50);
    auto waiting = open();
    ASSERT_TRUE(waiting);
    auto holder = raw();
    holder->exec("BEGIN IMMEDIATE");
    holder->exec("INSERT INTO application_log (log_kind, log_time) VALUES ('HOLD', '2014-06-01')");
    EXPECT_FALSE(waiting->Execute(QStringLiteral("ins_application_log  N'B', 2,  N'x',  N'y'"), &error));
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed);
    EXPECT_TRUE(error.description.startsWith(QStringLiteral("ODBC--call failed.")));
    rs = waiting->OpenRecordset(QStringLiteral("test_log_count"), &error);
    ASSERT_TRUE(rs) << error.description.toStdString();
    EXPECT_EQ(rs->Fields("log_count").toInt(), 1);
    holder->exec("COMMIT");
    EXPECT_TRUE(waiting->Execute(QStringLiteral("ins_application_log  N'B', 2,  N'x',  N'y'"), &error));
    rs = first->OpenRecordset(QStringLiteral("test_log_count"), &error);
    EXPECT_EQ(rs->Fields("log_count").toInt(), 3);
}

TEST_F(EmbeddedServerTest, QueryTimeoutStopsALongCall)
{
    auto db = open();
    ASSERT_TRUE(db);
    db->SetQueryTimeout(1);
    EXPECT_EQ(db->QueryTimeout(), 1);
    DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("test_endless"), &error));
    EXPECT_EQ(error.number, platform::kErrQueryTimeout);
    // The next call runs normally.
    EXPECT_TRUE(db->OpenRecordset(QStringLiteral("test_log_count"), &error));
}

TEST_F(EmbeddedServerTest, ClosedConnectionAnswersAnErrorNotACrash)
{
    auto db = open();
    ASSERT_TRUE(db);
    db->Close();
    db->Close();
    DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("test_log_count"), &error));
    EXPECT_NE(error.number, 0);
    EXPECT_NE(error.number, platform::kErrOdbcCallFailed);
    db->SetQueryTimeout(5);
}

TEST_F(EmbeddedServerTest, FrameworkProcedures)
{
    platform::setTestNow(QDateTime(QDate(2014, 6, 1), QTime(9, 0)));
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;

    // Missing captions are counted per language and text.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(db->Execute(QStringLiteral("update_missing_label  N'TORVEKA',  N'&Save'"), &error))
            << error.description.toStdString();
    ASSERT_TRUE(db->Execute(QStringLiteral("update_missing_label  N'MALAY',  N'&Save'"), &error));
    auto labels = raw()->query("SELECT language, label_text, times_reported FROM missing_label"
                               " ORDER BY language");
    ASSERT_EQ(labels.rows.size(), 2);
    EXPECT_EQ(labels.rows[1], (QVariantList{"TORVEKA", "&Save", 2LL}));

    // The message centre count: nothing, then the user's unread messages only.
    auto rs = db->OpenRecordset(QStringLiteral("msg_center_count_get  N'ADMIN'"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 0);
    {
        auto file = raw();
        file->exec("INSERT INTO msg_center (user_id, read_flag, msg_date) VALUES"
                   " ('ADMIN', 'N', '2014-06-01'), ('admin', 'N', '2014-06-01'),"
                   " ('ADMIN', 'Y', '2014-06-01'), ('OTHER', 'N', '2014-06-01')");
    }
    rs = db->OpenRecordset(QStringLiteral("msg_center_count_get  N'ADMIN'"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 1);
    EXPECT_GE(rs->Text("sqlmsg").indexOf(QStringLiteral("have messages")), 1);
    EXPECT_EQ(rs->Fields("msg_count").toInt(), 2);
    rs = db->OpenRecordset(QStringLiteral("msg_center_count_get NULL"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 0);

    // Log-out closes the user's session of that module.
    ASSERT_TRUE(db->Execute(QStringLiteral("exec system_logout  N'ADMIN',  N'ZEV'"), &error));
    auto sessions = raw()->query("SELECT user_id, module_code, status, logout_time FROM user_session");
    ASSERT_EQ(sessions.rows.size(), 1);
    EXPECT_EQ(sessions.rows[0],
              (QVariantList{"ADMIN", "ZEV", "OUT", QDateTime(QDate(2014, 6, 1), QTime(9, 0))}));
}

} // namespace
