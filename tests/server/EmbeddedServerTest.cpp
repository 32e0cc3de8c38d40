// The embedded server through the program's database interface.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Storage.h"
#include "tests/support/ServerFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using platform::DbError;
using server::Engine;
using testsupport::ServerInstallation;

// Drives an installation through connection strings and call texts, as the program does, and
// checks what comes back against what the tables hold. Calls go through a connection from open(),
// while installation_ reads the same tables past the procedures, so an answer and its stored
// effect are checked separately. The static methods are procedures made for these tests: they show
// how arguments arrive, fail on purpose, hold a lock or run on without end. SetUpTestSuite
// registers them before the first test, and each test then runs once for each engine on the
// installation the base class prepares.
class EmbeddedServerTest : public testsupport::ServerTest {
protected:
    // Backend and procedures are registered for the whole process, so once for the suite is
    // enough, and it comes before a test opens a connection. The procedures that only read say so
    // with Access::Read. The two that write, test_write_then_fail and test_hold_pallets, leave the
    // access to its default.
    static void SetUpTestSuite()
    {
        server::registerEmbeddedBackend();
        server::registerProcedure(QStringLiteral("test_echo"), echo, server::Access::Read);
        server::registerProcedure(QStringLiteral("test_log_count"), logCount, server::Access::Read);
        server::registerProcedure(QStringLiteral("test_write_then_fail"), writeThenFail);
        server::registerProcedure(QStringLiteral("test_endless"), endless, server::Access::Read);
        server::registerProcedure(QStringLiteral("test_hold_pallets"), holdPallets);
        server::registerProcedure(QStringLiteral("test_word_as_number"), wordAsNumber, server::Access::Read);
    }

    // The busy time-out belongs to the process and not to a connection.
    // TwoWorkstationsShareOneInstallation lowers it to 50 and leaves it there, so each test sets
    // 5000 again before its installation is prepared; otherwise the order of the tests would
    // decide how long a call waits.
    void SetUp() override
    {
        server::setBusyTimeout(5000);
        testsupport::ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }

    Engine engine() const { return installation_->engine(); }

    // Without arguments this is the main account's string. Tests of refused or changed accounts
    // pass their own user and password and keep the rest the same, so that a refusal can come from
    // the account alone.
    QString connectString(const QString& uid = QString::fromLatin1(ServerInstallation::kMainUid),
                          const QString& pwd = QString::fromLatin1(ServerInstallation::kMainPwd)) const
    {
        return installation_->connectString(uid, pwd);
    }

    // The main account acting in a session of ADMIN.
    std::unique_ptr<platform::Connection> open()
    {
        DbError error;
        auto connection = platform::OpenDatabase(installation_->signedOnConnectString(), &error);
        // An ASSERT cannot stand in a function that returns a value, so a failure is noted here
        // with its reason and a null connection goes back. Callers therefore check the pointer
        // with ASSERT_TRUE before they use it.
        EXPECT_TRUE(connection) << error.description.toStdString();
        return connection;
    }

    // A new, empty place for an installation on the test's engine.
    QString freshTarget(const QString& name) { return installation_->freshTarget(name); }

    // The main account's connection string to another installation of the engine.
    // (`name`: the database name the installation records; a PostgreSQL database is the one
    // named in the target.)
    QString connectStringTo(const QString& target, const QString& name) const
    {
        // On SQLite the name in the string must be the one the installation recorded, or the open
        // is refused as in the "wrong database" case. The replacement looks for the fixture's
        // exact text: if that changed, nothing would be replaced and the old name would stay in
        // the string.
        QString text = installation_->connectStringTo(target);
        if (engine() == Engine::Sqlite)
            text.replace(QStringLiteral("DATABASE=torvekawms"), QStringLiteral("DATABASE=") + name);
        return text;
    }

    // One row per argument: its position, how it reads as text, number and date.
    static void echo(server::Context& ctx, const server::Args& args)
    {
        platform::ResultTable table;
        table.columns = {"position", "text", "is_null", "number", "date"};
        for (int i = 0; i < args.count(); ++i) {
            // The kind is looked at before number() or date() is called, because reading a word as
            // a number raises a conversion error, as writeThenFail shows. A value of another kind
            // leaves its cell NULL instead of failing the whole call.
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
        // The answer has one row more than the call has arguments. A call with five gives six
        // rows, the last of them showing the defaults "<missing>" and -7.
        ctx.answer(table);
    }

    // Counts through the connection under test and not past it. Being a read, it can also show
    // that reading goes on while another workstation holds a write lock.
    static void logCount(server::Context& ctx, const server::Args&)
    {
        ctx.answerStatus(0, QStringLiteral("counted"), QString(),
                         {{QStringLiteral("log_count"),
                           ctx.scalar("SELECT count(*) FROM application_log")}});
    }

    // A workstation stopped in the middle of a write: changes the pallet series' row, then
    // waits the milliseconds of its first argument before its next statement.
    static void holdPallets(server::Context& ctx, const server::Args& args)
    {
        // This first change takes the lock that other callers of the pallet series will wait for.
        // It stays uncommitted during the sleep that follows.
        ctx.exec("UPDATE last_number_counter SET maker = 'HOLD' WHERE doc_type = 'PALLET'");
        // The wait happens in the procedure and not in SQL, so the database sees an open
        // transaction with no statement running. That is the state the idle limit of PostgreSQL
        // acts on; a sleep inside a query would count as work.
        std::this_thread::sleep_for(std::chrono::milliseconds(args.integer(0)));
        // A session ended during the wait is noticed here, when the next statement finds it gone.
        // The call then fails, and the HOLD of the first statement is not kept.
        ctx.exec("UPDATE last_number_counter SET maker = 'DONE' WHERE doc_type = 'PALLET'");
    }

    // Hands its first argument unchecked to a comparison with a number column, as a
    // procedure that forgot to read it as a number would.
    static void wordAsNumber(server::Context& ctx, const server::Args& args)
    {
        // value(0) passes the argument on without reading it as a number, so the engine itself is
        // the first to judge it. The two engines judge a word differently, which
        // TypeErrorsNameTheProcedureTheArgumentAndTheType shows.
        ctx.answer(ctx.query("SELECT count(*) AS n FROM application_log WHERE log_id = ?1", {args.value(0)}));
    }

    // Writes one row, then fails the way its first argument says.
    static void writeThenFail(server::Context& ctx, const server::Args& args)
    {
        // The row is written before anything can fail, so each failure below has a write that must
        // be undone.
        ctx.insert(QStringLiteral("application_log"),
                   {{QStringLiteral("log_kind"), QStringLiteral("PARTIAL")},
                    {QStringLiteral("log_time"), ctx.now()}});
        // A word that matches none of the branches, such as "none", falls through to the success
        // answer and the row is kept. The test uses this to show that the insert itself works.
        const QString how = args.text(0);
        if (how == u"raise")
            ctx.raise(QStringLiteral("Client code is not valid."));
        // Called for its error alone: the test passes "abc" as the second argument, which is no
        // number and gives error 8114. The result is not used.
        if (how == u"convert")
            args.number(1);
        if (how == u"sql")
            ctx.exec("INSERT INTO no_such_table VALUES (1)");
        // Stands for an exception that is not one of the server's own. It must come back as an
        // ordinary failed call and undo the row like the other failures.
        if (how == u"throw")
            throw std::runtime_error("unexpected");
        ctx.answerStatus(0);
    }

    // The recursion has no end condition, so the count never completes. Only a stop from outside,
    // such as a query time-out, ends the call; a test using it must have set one or the call would
    // hang.
    static void endless(server::Context& ctx, const server::Args&)
    {
        ctx.scalar("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)"
                   " SELECT count(*) FROM c");
    }
};

TEST_P(EmbeddedServerTest, RegisteredProcedureAnswersItsRowsByPosition)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    // One call with each form of argument: a text with a doubled quote, a negative number, NULL, a
    // date escape and a number with leading zeros. The name is written in other letter cases than
    // the registered one, to show that case does not count.
    auto rs = db->OpenRecordset(
        QStringLiteral("exec TEST_Echo  N'O''Brien', -2.5, NULL, {d'2014-06-01'}, 00123"), &error);
    ASSERT_TRUE(rs) << error.description.toStdString();
    // Five arguments and the extra row for the missing one.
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
    // The number 00123 keeps its leading zeros when read as text, so a code sent without quotes is
    // not shortened to 123.
    EXPECT_EQ(rs->Text("text"), QStringLiteral("00123"));
    rs->MoveNext();
    EXPECT_EQ(rs->Text("text"), QStringLiteral("<missing>"));
    EXPECT_DOUBLE_EQ(rs->Fields("number").toDouble(), -7);
}

// A connection remembers the procedures it has called, but what the registry holds now
// answers: a procedure replaced, given other rights or removed answers so at the next
// call, under every spelling of its name the connection used.
TEST_P(EmbeddedServerTest, AConnectionRunsWhatTheRegistryHoldsNow)
{
    const QString name = QStringLiteral("test_replaced");
    // Makes a procedure that answers one row holding the given word, so the word that comes back
    // tells which registration ran. The word is captured by value, because the procedure outlives
    // this call.
    const auto answering = [](const QString& word) {
        return [word](server::Context& ctx, const server::Args&) {
            ctx.answerRow({{QStringLiteral("word"), word}});
        };
    };
    server::registerProcedure(name, answering(QStringLiteral("first")), server::Access::Read);
    auto db = open();
    ASSERT_TRUE(db);
    // The spellings differ in letter case and in the closing semicolon. Both are called after each
    // change, so a lookup remembered for one spelling and not renewed would show up.
    const QStringList spellings = {QStringLiteral("exec test_replaced"), QStringLiteral("EXEC Test_Replaced;")};
    // Gives the word on success and the error text on failure, with the error number beside it, so
    // that one comparison serves both kinds of step.
    const auto answers = [&](const QString& text, int* number) {
        DbError error;
        auto rs = db->OpenRecordset(text, &error);
        *number = error.number;
        return rs ? rs->Text(QStringLiteral("word")) : error.description;
    };
    struct Step {
        std::function<void()> change;
        int number;
        QString answer;
    };
    // The steps build on each other and on one connection, so their order matters. The first
    // changes nothing: it makes the connection call both spellings once, so that the later changes
    // meet a procedure it has already used.
    const Step steps[] = {
        {[] {}, 0, QStringLiteral("first")},
        {[&] { server::registerProcedure(name, answering(QStringLiteral("second")), server::Access::Read); }, 0,
         QStringLiteral("second")},
        // ADMIN's session is at level 50.
        {[&] {
             server::registerProcedure(name, answering(QStringLiteral("third")), server::Access::Read,
                                       server::level(60));
         },
         platform::kErrPermissionDenied, QStringLiteral("needs access level 60")},
        {[&] { server::unregisterProcedure(name); }, platform::kErrServerNoProcedure,
         QStringLiteral("Could not find stored procedure 'Test_Replaced'.")},
    };
    for (const Step& step : steps) {
        step.change();
        for (const QString& text : spellings) {
            int number = -1;
            const QString answer = answers(text, &number);
            EXPECT_EQ(number, step.number) << text.toStdString() << ": " << answer.toStdString();
            // The error repeats the name as the caller wrote it. The step's expected text holds
            // 'Test_Replaced', which fits the second spelling only, so the lower-case one is
            // checked on its own.
            if (step.number == platform::kErrServerNoProcedure && text.startsWith(u"exec"))
                EXPECT_TRUE(answer.contains(QStringLiteral("'test_replaced'"))) << answer.toStdString();
            else
                EXPECT_TRUE(answer.contains(step.answer)) << text.toStdString() << ": " << answer.toStdString();
        }
    }
}

TEST_P(EmbeddedServerTest, UpdatingProcedureAnswersAStatusRow)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    ASSERT_TRUE(db->Execute(QStringLiteral("ins_application_log  N'DEBUG', -1,  N'a',  N'b'"), &error))
        << error.description.toStdString();
    auto rs = db->OpenRecordset(QStringLiteral("test_log_count"), &error);
    ASSERT_TRUE(rs);
    // The three status columns come first and in this order; the procedure's own values follow
    // them.
    EXPECT_EQ(rs->table().columns,
              (QStringList{"sqlstatus", "sqlmsg", "sqlmsg2", "log_count"}));
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 0);
    EXPECT_EQ(rs->Text("sqlmsg"), QStringLiteral("counted"));
    EXPECT_EQ(rs->Text("sqlmsg2"), QString());
    EXPECT_EQ(rs->Fields("log_count").toInt(), 1);

    // Read past the connection, to check the stored row itself and not what a procedure says about
    // it.
    auto row = installation_->query("SELECT log_kind, log_number, log_text1, log_text2, login"
                            " FROM application_log");
    ASSERT_EQ(row.rows.size(), 1);
    // The writer is the session's user, not the database account.
    EXPECT_EQ(row.rows[0], (QVariantList{"DEBUG", -1LL, "a", "b", "ADMIN"}));
}

TEST_P(EmbeddedServerTest, UnknownProcedureAndForeignSqlAnswerClearErrors)
{
    auto db = open();
    ASSERT_TRUE(db);
    struct Case {
        QString text;
        int number;
        QString message;
    };
    // Three kinds of refusal: a name the registry does not hold, text that is SQL or has an open
    // quote, and an argument that cannot be converted. SQL is refused at its first word, whether
    // it would read or write, and the message repeats that word in the caller's letter case.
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
        // The source names the driver of the engine, so the same failure can be told apart by
        // where it came from.
        EXPECT_EQ(error.source, engine() == Engine::Postgres ? QStringLiteral("TORVEKA PostgreSQL")
                                                             : QStringLiteral("TORVEKA Embedded"));
        // Execute has to refuse the same text with the same number as OpenRecordset, or a caller's
        // error handling would depend on which of the two it used.
        EXPECT_FALSE(db->Execute(c.text, &error));
        EXPECT_EQ(error.number, c.number);
    }
}

TEST_P(EmbeddedServerTest, FailedProcedureLeavesNoPartialWrite)
{
    auto db = open();
    ASSERT_TRUE(db);
    struct Case {
        QString how;
        int number;
    };
    // Four ways out of a procedure: an error it raises, an argument that does not convert, a
    // failing statement and a foreign exception. The conversion keeps its own number, 8114; the
    // other three share kErrServerRaised.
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
    // Each of the four calls had inserted its row before it failed, so a count of 0 means that all
    // four inserts were undone.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log").toInt(), 0);
    // The connection goes on working after the failures.
    EXPECT_TRUE(db->Execute(QStringLiteral("test_write_then_fail  N'none'"), &error));
    // Exactly one row, from the call that succeeded. Without this the 0 above could also mean that
    // the insert never works.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log").toInt(), 1);
}

// A NUL character in a text is refused, naming the argument, and never stored nor cut:
// the same on both engines, and at the engine itself for a value that came another way.
TEST_P(EmbeddedServerTest, TextsWithANulCharacterAreRefusedNamingTheArgument)
{
    auto db = open();
    ASSERT_TRUE(db);
    DbError error;
    // The NUL sits inside the third argument, between two pieces of ordinary text. Arguments are
    // counted from 1 in the message, so it has to say "argument 3".
    const QString call = QStringLiteral("ins_application_log N'KIND', 1, N'before") + QChar(0) + QStringLiteral("after', N'y'");
    EXPECT_FALSE(db->Execute(call, &error));
    EXPECT_EQ(error.number, platform::kErrServerRaised);
    EXPECT_EQ(error.description, QStringLiteral("ins_application_log: argument 3 holds a NUL character (code 0), which "
                                                "cannot be stored; nothing was changed."));
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log").toInt(), 0);

    // The second half goes past the procedures and binds the value at the storage itself. That
    // layer knows no procedure or argument, so its message names neither.
    auto storage = installation_->storage();
    storage->begin(server::Access::Write);
    try {
        storage->exec("INSERT INTO application_log (log_kind, log_text1) VALUES ('K', ?1)",
                      {QStringLiteral("a") + QChar(0) + QStringLiteral("b")});
        // Reached only when exec did not throw, which would mean the value was accepted.
        ADD_FAILURE() << "a NUL character was bound";
    } catch (const server::StorageError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A text value holds a NUL character (code 0), which cannot be stored."));
    }
    // Ends the write transaction begun above, which the refused statement left without a commit.
    // Left open, it could keep its lock while the count below is read.
    storage->rollback();
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM application_log").toInt(), 0);
}

// A value of the wrong type answers the conversion error naming the procedure, the
// argument and the type it should have been, on both engines: a word where a number
// goes (8114), a text that is no date, or an impossible date (241).
TEST_P(EmbeddedServerTest, TypeErrorsNameTheProcedureTheArgumentAndTheType)
{
    auto db = open();
    ASSERT_TRUE(db);
    struct Case {
        QString call;
        int number;
        QString message;
    };
    // The first call fails on an argument read by position, so the message gives its number and
    // value. The other two fail on dates that their procedures name by caption: 30 February is
    // well formed but no day, and ABC is no date at all.
    const Case cases[] = {
        {"test_write_then_fail N'convert', N'ABC'", 8114,
         "test_write_then_fail: Error converting data type nvarchar to numeric: argument 2 ('ABC') is not a number."},
        {"delivery_instruction_update N'DEMO', N'CUST01', N'DOCK', N'2026-02-30', N'DELIVERY', N'Rear bay', N'ADMIN'",
         241, "delivery_instruction_update: Valid till is not a valid date."},
        {"update_serial_no N'ACME', N'TV-55', N'TV55-0001', N'SO-DEMO-01', N'DO1', N'ABC', N'WO5', NULL, N'ADMIN'", 241,
         "update_serial_no: Delivery date is not a valid date."},
    };
    for (const Case& c : cases) {
        DbError error;
        EXPECT_FALSE(db->Execute(c.call, &error)) << c.call.toStdString();
        EXPECT_EQ(error.number, c.number) << c.call.toStdString();
        EXPECT_EQ(error.description, c.message);
    }
    // Text that reaches a number column unread is taken as it is by SQLite (it finds
    // nothing); PostgreSQL refuses it, and says so in the same words as the rest.
    DbError error;
    // The same word now goes past the reading of arguments and reaches the comparison with log_id.
    auto rs = db->OpenRecordset(QStringLiteral("test_word_as_number N'ABC'"), &error);
    if (engine() == Engine::Postgres) {
        EXPECT_FALSE(rs);
        EXPECT_EQ(error.number, 8114);
        EXPECT_TRUE(error.description.startsWith(
            QStringLiteral("test_word_as_number: argument 1 ('ABC') is not a whole number (")))
            << error.description.toStdString();
    } else {
        ASSERT_TRUE(rs) << error.description.toStdString();
        EXPECT_EQ(rs->Fields("n").toInt(), 0);
    }
}

TEST_P(EmbeddedServerTest, ConnectionsAreRefusedWith3151)
{
    struct Case {
        const char* label;
        QString connectString;
    };
    // The string that works. Most cases below change one part of it, so that a refusal can be put
    // down to that part.
    const QString good = connectString();
    QList<Case> cases = {
        {"wrong password", connectString(QStringLiteral("warehousedbo"), QStringLiteral("main pass"))},
        {"other account's password", connectString(QStringLiteral("warehousechk"), QStringLiteral("main;pass"))},
        {"unknown account", connectString(QStringLiteral("nobody_here"), QStringLiteral("main;pass"))},
        {"no password", connectString(QStringLiteral("warehousedbo"), QString())},
    };
    if (engine() == Engine::Sqlite) {
        // A file that exists and can be read but holds no database: 4096 bytes of the letter x. It
        // tests another path than the missing file does.
        QFile junk(installation_->folder() + QStringLiteral("/junk.db"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        const QString missing = installation_->folder() + QStringLiteral("/missing.db");
        cases += {
            {"wrong database", QString(good).replace(QStringLiteral("DATABASE=torvekawms"), QStringLiteral("DATABASE=otherdb"))},
            {"missing file", QString(good).replace(installation_->path(), missing)},
            {"not an installation", QString(good).replace(installation_->path(), junk.fileName())},
            {"no server", QStringLiteral("DRIVER={TORVEKA Embedded};DATABASE=torvekawms;UID=a;PWD=b")},
        };
    } else {
        // On PostgreSQL the database is the one named in the string, so the cases swap that name.
        // The database "postgres" can be there and still hold no installation.
        const QString database = QStringLiteral("DATABASE=") + installation_->databaseName();
        cases += {
            {"missing database", QString(good).replace(database, QStringLiteral("DATABASE=no_such_database"))},
            {"not an installation", QString(good).replace(database, QStringLiteral("DATABASE=postgres"))},
            {"no server", QString(good).replace(QRegularExpression(QStringLiteral("PORT=\\d+")), QStringLiteral("PORT=1"))},
        };
    }
    for (const Case& c : cases) {
        DbError error;
        EXPECT_FALSE(platform::OpenDatabase(c.connectString, &error)) << c.label;
        // All cases share one number, whatever the reason, so the program can treat them alike.
        EXPECT_EQ(error.number, platform::kErrOdbcConnectFailed) << c.label;
        // The text must not repeat the main account's password, since a program may show or log
        // it.
        EXPECT_FALSE(error.description.contains(QStringLiteral("main;pass"))) << c.label;
    }
    // A refused open must not leave an empty file behind: an SQLite open that creates what it does
    // not find would do so.
    if (engine() == Engine::Sqlite)
        EXPECT_FALSE(QFile::exists(installation_->folder() + QStringLiteral("/missing.db")));

    // The right account in any letter case of driver, account and database name. (On
    // PostgreSQL role and database names are the server's, compared exactly.)
    DbError error;
    // The account's letter case is varied on SQLite only; on PostgreSQL the role name has to stay
    // as it was created.
    QString anyCase = connectString(engine() == Engine::Sqlite ? QStringLiteral("WarehouseChk")
                                                               : QStringLiteral("warehousechk"),
                                    QStringLiteral("check pass"));
    anyCase.replace(QStringLiteral("DRIVER={TORVEKA"), QStringLiteral("driver={torveka"));
    if (engine() == Engine::Sqlite)
        anyCase.replace(QStringLiteral("DATABASE=torvekawms"), QStringLiteral("database=TORVEKAWMS"));
    EXPECT_TRUE(platform::OpenDatabase(anyCase, &error)) << error.description.toStdString();
}

TEST_P(EmbeddedServerTest, AccountsAreStoredAsSaltedHashes)
{
    // The process number keeps the name apart from that of another test process running at the
    // same time, because PostgreSQL roles belong to the whole cluster and not to one database.
    const QString uid = QStringLiteral("acct_%1").arg(QCoreApplication::applicationPid());
    QString error;
    ASSERT_TRUE(server::setAccountPassword(installation_->target(), {uid, QStringLiteral("first")},
                                           ServerInstallation::kPasswordRounds, &error))
        << error.toStdString();
    // What the server keeps: our salted hash, or PostgreSQL's SCRAM verifier made on this
    // side; never the password.
    const QString stored =
        engine() == Engine::Sqlite
            ? installation_->scalar("SELECT password_hash FROM server_account WHERE uid = ?1", {uid}).toString()
            : installation_->scalar("SELECT rolpassword FROM pg_authid WHERE rolname = ?1", {uid}).toString();
    EXPECT_TRUE(stored.startsWith(engine() == Engine::Sqlite ? QStringLiteral("pbkdf2-sha256$")
                                                             : QStringLiteral("SCRAM-SHA-256$")))
        << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("first")));

    const QString first = server::hashPassword(QStringLiteral("secret"), ServerInstallation::kPasswordRounds);
    const QString second = server::hashPassword(QStringLiteral("secret"), ServerInstallation::kPasswordRounds);
    // The same password hashed twice gives two texts, because each hash has a salt of its own. Two
    // users with equal passwords can therefore not be found by comparing hashes, and checking has
    // to go through verifyPassword.
    EXPECT_NE(first, second);
    EXPECT_TRUE(server::verifyPassword(QStringLiteral("secret"), first));
    EXPECT_TRUE(server::verifyPassword(QStringLiteral("secret"), second));
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("Secret"), first));
    // A stored text that is not in the hash format is refused even when it equals the password, so
    // a password stored in the clear cannot be used to sign on.
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("secret"), QStringLiteral("secret")));
    // The right prefix is not enough: a hash that claims zero rounds is refused too.
    EXPECT_FALSE(server::verifyPassword(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$0$$")));

    // A changed password replaces the old one.
    DbError dbError;
    // The first password has to work before the change; otherwise its refusal afterwards would
    // prove nothing.
    EXPECT_TRUE(platform::OpenDatabase(connectString(uid, QStringLiteral("first")), &dbError))
        << dbError.description.toStdString();
    ASSERT_TRUE(server::setAccountPassword(installation_->target(), {uid, QStringLiteral("new")},
                                           ServerInstallation::kPasswordRounds, &error))
        << error.toStdString();
    EXPECT_FALSE(platform::OpenDatabase(connectString(uid, QStringLiteral("first")), &dbError));
    EXPECT_TRUE(platform::OpenDatabase(connectString(uid, QStringLiteral("new")), &dbError))
        << dbError.description.toStdString();
}

// This one SELECT is answered, although SQL in general is refused as a syntax error. The text is
// matched by its words, so letter case and spacing may differ between callers.
TEST_P(EmbeddedServerTest, ServerDateQueryOfTheCheckConnection)
{
    // Fixes the clock that the answer is made from; the expected "01 Jun 2014" depends on it.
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

TEST_P(EmbeddedServerTest, MigrationsApplyOnceAndCatchUpOlderDatabases)
{
    const int scripts = int(server::schemaScripts().size());
    // The catch-up below leaves out the latest script, so there must be at least one other to make
    // the older database from.
    ASSERT_GE(scripts, 2);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM schema_version").toInt(), scripts);

    // Starts at -1, so the 0 expected below shows that migrateInstallation really set it.
    int applied = -1;
    QString error;
    ASSERT_TRUE(server::migrateInstallation(installation_->target(), &applied, &error)) << error.toStdString();
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM schema_version").toInt(), scripts);

    // A database made before the latest script catches up when it is next opened.
    const int latest = server::latestSchemaVersion();
    const QString older = freshTarget(QStringLiteral("older"));
    {
        auto db = server::openStorage(older, true, 5000, &error);
        ASSERT_TRUE(db) << error.toStdString();
        // Stops one version short of the latest. With all scripts but one applied, the open
        // further down has exactly one left to do.
        EXPECT_EQ(server::migrate(*db, latest - 1), scripts - 1);
        // Migrating makes the tables but not what creating an installation adds to them, so the
        // recorded name is written by hand. Without it the open could not match the name in the
        // connection string.
        db->exec("INSERT INTO installation (setting, value) VALUES ('database_name', 'torvekawms')");
        const QString uid = QString::fromLatin1(ServerInstallation::kMainUid);
        // SQLite keeps its accounts in the file, so the main account has to be stored in this new
        // one. On PostgreSQL it is a role of the cluster and already there.
        if (engine() == Engine::Sqlite)
            db->storeAccount(uid, db->accountSecret(uid, QString::fromLatin1(ServerInstallation::kMainPwd),
                                                    ServerInstallation::kPasswordRounds));
    }
    // The program's open catches it up; then a user signs on (the sign-on writes the
    // latest script's tables).
    DbError dbError;
    // The first open carries no session key. sessionKeyOn is worked out before OpenDatabase runs,
    // so with a single open the sign-on would write to tables that the migration had not made yet.
    auto opened = platform::OpenDatabase(connectStringTo(older, QStringLiteral("torvekawms")), &dbError);
    ASSERT_TRUE(opened) << dbError.description.toStdString();
    auto reopened = platform::OpenDatabase(
        connectStringTo(older, QStringLiteral("torvekawms")) + ServerInstallation::sessionKeyOn(older), &dbError);
    ASSERT_TRUE(reopened) << dbError.description.toStdString();
    auto db = server::openStorage(older, false, 5000, &error);
    ASSERT_TRUE(db);
    // The highest version alone would not show a script that was skipped, so the number of applied
    // scripts is checked as well.
    EXPECT_EQ(db->scalar("SELECT max(version) FROM schema_version").toInt(), latest);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM schema_version").toInt(), scripts);
    EXPECT_TRUE(reopened->Execute(QStringLiteral("ins_application_log N'X', 1, N'a', N'b'"), &dbError))
        << dbError.description.toStdString();
}

// Areas number their scripts in ranges and land in any order: a script numbered below
// one already applied still reaches an existing installation.
TEST_P(EmbeddedServerTest, ALowerNumberedScriptArrivingLaterIsApplied)
{
    QList<server::SchemaScript> shipped = server::schemaScripts();
    const server::SchemaScript late{199, QStringLiteral("199_late_area.sql"),
                                    "CREATE TABLE late_area (late_code TEXT PRIMARY KEY COLLATE NOCASE,"
                                    " noted_at TIMESTAMP);"};
    // Script 65 refers to the table that script 199 makes, so it can only run where 199 is already
    // applied. This is the case of an area that lands later with a lower number.
    const server::SchemaScript earlier{65, QStringLiteral("065_earlier_area.sql"),
                                       "CREATE TABLE earlier_area (earlier_id INTEGER PRIMARY KEY GENERATED BY "
                                       "DEFAULT AS IDENTITY, late_code TEXT REFERENCES late_area (late_code));"};
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    // The shipped scripts are already applied to this installation, so only number 199 counts.
    EXPECT_EQ(server::migrate(*db, shipped + QList<server::SchemaScript>{late}), 1);
    ASSERT_TRUE(db->tableExists(QStringLiteral("late_area")));
    ASSERT_FALSE(db->tableExists(QStringLiteral("earlier_area")));

    // Answers 1 for script 65, although 199 is recorded already. A migration that compared with
    // the highest version alone would answer 0 here and leave the table out.
    EXPECT_EQ(server::migrate(*db, shipped + QList<server::SchemaScript>{earlier, late}), 1);
    EXPECT_TRUE(db->tableExists(QStringLiteral("earlier_area")));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM schema_version WHERE version IN (65, 199)").toInt(), 2);
    // The same list a second time applies nothing: each script is known by its own number.
    EXPECT_EQ(server::migrate(*db, shipped + QList<server::SchemaScript>{earlier, late}), 0);
}

TEST_P(EmbeddedServerTest, AnInstallationIsNeverWrittenOver)
{
    server::InstallationOptions options;
    options.databaseName = QStringLiteral("other");
    options.accounts = {{QStringLiteral("a"), QStringLiteral("b")}};
    options.passwordIterations = ServerInstallation::kPasswordRounds;
    QString error;
    // The target already holds an installation, so creating another there must fail, and the open
    // after it shows that the first still works.
    EXPECT_FALSE(server::createInstallation(installation_->target(), options, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(platform::OpenDatabase(connectString(), nullptr));

    const QString fresh = freshTarget(QStringLiteral("fresh"));
    // An account name with a space and a semicolon is refused, and below it an account without a
    // password. Both must be found before anything is made, or nothing may remain of it: on SQLite
    // no file is left.
    options.accounts = {{QStringLiteral("bad name;"), QStringLiteral("b")}};
    EXPECT_FALSE(server::createInstallation(fresh, options, &error));
    options.accounts = {{QStringLiteral("a"), QString()}};
    EXPECT_FALSE(server::createInstallation(fresh, options, &error));
    if (engine() == Engine::Sqlite)
        EXPECT_FALSE(QFile::exists(fresh));
}

TEST_P(EmbeddedServerTest, InitStepsRunWhenAnInstallationIsCreated)
{
    // The step is registered for the whole process and stays after this test, so it runs for
    // installations that other tests create too. It therefore acts on two database names only,
    // "failing" and "initstep", and returns without effect for the rest.
    server::registerInitStep(QStringLiteral("test welcome message"),
                             [](server::Context& ctx, const server::InstallationOptions& options) {
                                 if (options.databaseName == u"failing")
                                     ctx.raise(QStringLiteral("The demo data cannot be made."));
                                 if (options.databaseName != u"initstep")
                                     return;
                                 ctx.insert(QStringLiteral("msg_center"),
                                            {{QStringLiteral("user_id"), QStringLiteral("ADMIN")},
                                             {QStringLiteral("msg_text"), QStringLiteral("Welcome")},
                                             {QStringLiteral("msg_date"), ctx.now()}});
                             });
    // An account of this test's own: PostgreSQL's roles are the cluster's, and other tests
    // sign on with the demo's at the same time.
    const QString uid = QStringLiteral("init_%1").arg(QCoreApplication::applicationPid());
    server::InstallationOptions options;
    options.accounts = {{uid, QStringLiteral("init pass")}};
    options.passwordIterations = ServerInstallation::kPasswordRounds;
    QString error;

    // A failing step leaves nothing of the installation behind.
    options.databaseName = QStringLiteral("failing");
    const QString failing = freshTarget(QStringLiteral("failing"));
    EXPECT_FALSE(server::createInstallation(failing, options, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be made"))) << error.toStdString();
    if (engine() == Engine::Sqlite) {
        EXPECT_FALSE(QFile::exists(failing));
    } else {
        // On PostgreSQL the empty database was there before the attempt and stays, so what has to
        // be gone is its tables.
        auto db = server::openStorage(failing, false, 5000, &error);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->tableNames(), QStringList());
    }

    options.databaseName = QStringLiteral("initstep");
    const QString target = freshTarget(QStringLiteral("initstep"));
    ASSERT_TRUE(server::createInstallation(target, options, &error)) << error.toStdString();
    DbError dbError;
    QString connect = connectStringTo(target, QStringLiteral("initstep"));
    // Puts this test's account in the place of the main one. The replacement needs the fixture's
    // exact text for user and password; if that changed, the string would still name the main
    // account, which this installation was not given.
    connect.replace(QStringLiteral("UID=warehousedbo;PWD={main;pass}"), QStringLiteral("UID=%1;PWD=init pass").arg(uid));
    auto db = platform::OpenDatabase(connect + ServerInstallation::sessionKeyOn(target), &dbError);
    ASSERT_TRUE(db) << dbError.description.toStdString();
    auto rs = db->OpenRecordset(QStringLiteral("msg_center_count_get  N'admin'"), &dbError);
    ASSERT_TRUE(rs);
    // The 1 is a status meaning that unread messages are waiting, not their number. The step wrote
    // its message for ADMIN and the call asks for admin, so letter case does not matter either.
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 1);
}

TEST_P(EmbeddedServerTest, TwoWorkstationsShareOneInstallation)
{
    auto first = open();
    auto second = open();
    ASSERT_TRUE(first && second);
    DbError error;
    ASSERT_TRUE(first->Execute(QStringLiteral("ins_application_log  N'A', 1,  N'x',  N'y'"), &error));
    auto rs = second->OpenRecordset(QStringLiteral("test_log_count"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("log_count").toInt(), 1);

    // While another workstation holds what a call must change (SQLite: the file's write
    // lock; PostgreSQL: the number series' row), reads go on and the call gives up after
    // the busy time-out with a failure worth retrying.
    server::setBusyTimeout(50);
    auto waiting = open();
    ASSERT_TRUE(waiting);
    auto holder = installation_->storage();
    holder->begin(server::Access::Write);
    // On PostgreSQL beginning a write locks no row yet. This change does, and it is the row that
    // get_next_pallet_no needs.
    holder->exec("UPDATE last_number_counter SET maker = 'HOLD' WHERE doc_type = 'PALLET'");
    EXPECT_FALSE(waiting->Execute(QStringLiteral("get_next_pallet_no  N'DEMO',  N''"), &error));
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed) << error.description.toStdString();
    EXPECT_TRUE(error.description.startsWith(QStringLiteral("ODBC--call failed.")));
    // Reading must not wait for the open write. The count is still 1, from the call made before
    // the lock was taken.
    rs = waiting->OpenRecordset(QStringLiteral("test_log_count"), &error);
    ASSERT_TRUE(rs) << error.description.toStdString();
    EXPECT_EQ(rs->Fields("log_count").toInt(), 1);
    // Frees the lock. The same connection then makes the same call with success, so the failure
    // before did not spoil it.
    holder->commit();
    EXPECT_TRUE(waiting->Execute(QStringLiteral("get_next_pallet_no  N'DEMO',  N''"), &error))
        << error.description.toStdString();
    EXPECT_TRUE(waiting->Execute(QStringLiteral("ins_application_log  N'B', 2,  N'x',  N'y'"), &error));
    rs = first->OpenRecordset(QStringLiteral("test_log_count"), &error);
    // Two rows, kinds A and B, one from each workstation: each sees what the other wrote.
    EXPECT_EQ(rs->Fields("log_count").toInt(), 2);
}

// The installation's limits of the waits: a call waiting for another workstation's lock
// gives up after the lock wait with a message that says so; a workstation stopped in the
// middle of a write (here: its call waits between two statements) is ended by the
// PostgreSQL server after the idle limit, which frees its locks for the others. An SQLite
// file has no server to end it: there the others wait until it goes on.
TEST_P(EmbeddedServerTest, LockWaitsAndIdleTransactionsEndAfterTheirLimits)
{
    // The waits are stored as text in seconds and may be fractions. The lock wait of 0.2 s is far
    // below the idle limit of 1 s, so the waiting call gives up before the server ends the holder.
    ASSERT_TRUE(installation_->exec("INSERT INTO installation (setting, value) VALUES ('lock_wait_seconds', '0.2'),"
                                    " ('idle_transaction_seconds', '1')"));
    // A site restarts its service after changing the waits.
    installation_->stopService();
    // Opened after the limits were written and the service was stopped, so that both connections
    // work under the new limits.
    auto holder = open();
    auto waiting = open();
    ASSERT_TRUE(holder && waiting);
    DbError held;
    bool holderDone = false;
    std::thread stopped([&] {
        holderDone = holder->Execute(QStringLiteral("test_hold_pallets 2500"), &held);
    });
    // Gives the other thread time to take the lock first. The waiting call then tries from about
    // 400 to 600 ms after the start, while the holder's transaction, idle until its limit of 1000
    // ms, still has the row.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    DbError error;
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(waiting->Execute(QStringLiteral("get_next_pallet_no  N'DEMO',  N''"), &error));
    // Shows that the limit of 0.2 s was used and not the busy time-out of 5000 from SetUp. The
    // margin up to 1500 allows for a slow machine.
    EXPECT_LT(waited.elapsed(), 1500);
    EXPECT_EQ(error.number, platform::kErrOdbcCallFailed);
    EXPECT_EQ(error.description,
              QStringLiteral("ODBC--call failed. [%1] Another workstation has kept the data of get_next_pallet_no "
                             "locked for more than 0.2 s; nothing was changed. Try again in a moment.")
                  .arg(error.source));
    if (engine() == Engine::Postgres) {
        // Within the idle limit (and well before the stopped workstation goes on) the
        // server has ended it, and the call goes through.
        bool through = false;
        // The clock started about 400 ms after the holder, so the server should free the row near
        // 600 on it, while the holder sleeps until about 2100. Each failed try waits its 0.2 s
        // again, and a short pause keeps the tries apart.
        while (!through && waited.elapsed() < 2200) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            through = waiting->Execute(QStringLiteral("get_next_pallet_no  N'DEMO',  N''"), &error);
        }
        EXPECT_TRUE(through) << error.description.toStdString();
    }
    // The thread writes holderDone and held, so they may be read only after it has ended.
    stopped.join();
    if (engine() == Engine::Postgres) {
        EXPECT_FALSE(holderDone);
        EXPECT_EQ(held.number, platform::kErrOdbcCallFailed);
        EXPECT_EQ(held.description,
                  QStringLiteral("ODBC--call failed. [%1] The server ended this workstation's unfinished call after it "
                                 "waited more than 1 s for it; nothing of it was saved. Try again.")
                      .arg(held.source));
        // The HOLD was never committed and went with the ended session.
        EXPECT_EQ(installation_->scalar("SELECT maker FROM last_number_counter WHERE doc_type = 'PALLET'").toString()
                      .contains(QLatin1String("HOLD")),
                  false);
        // The stopped workstation's next call opens a new session and runs.
        EXPECT_TRUE(holder->Execute(QStringLiteral("test_hold_pallets 0"), &held)) << held.description.toStdString();
    } else {
        // On SQLite nothing ended the holder: after its 2500 ms it wrote DONE and finished
        // normally. Its lock is then free, so the call that gave up before goes through.
        EXPECT_TRUE(holderDone) << held.description.toStdString();
        EXPECT_TRUE(waiting->Execute(QStringLiteral("get_next_pallet_no  N'DEMO',  N''"), &error))
            << error.description.toStdString();
    }
}

TEST_P(EmbeddedServerTest, QueryTimeoutStopsALongCall)
{
    auto db = open();
    ASSERT_TRUE(db);
    // The limit is in seconds and belongs to this connection. It is what ends test_endless, which
    // would not return by itself.
    db->SetQueryTimeout(1);
    EXPECT_EQ(db->QueryTimeout(), 1);
    DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("test_endless"), &error));
    // A time-out has a number of its own, apart from kErrOdbcCallFailed, so a caller can tell a
    // call that took too long from one that met a lock.
    EXPECT_EQ(error.number, platform::kErrQueryTimeout);
    // The next call runs normally.
    EXPECT_TRUE(db->OpenRecordset(QStringLiteral("test_log_count"), &error));
}

// A site service stopped while a call still runs at the database: the stop ends, the
// workstation is told the call failed, and the service starts again. The call's worker
// finishes its work after gRPC has let the call go and must not answer it then.
TEST_P(EmbeddedServerTest, AServiceStoppedUnderALongCallStopsAndStartsAgain)
{
    // The session is opened apart from the connections and its key used for both, so the second
    // open also shows that a session lives on when the service stops.
    const QString session = QStringLiteral(";SESSION=") + installation_->openSession();
    DbError error;
    auto db = platform::OpenDatabase(installation_->serviceConnectString() + session, &error);
    ASSERT_TRUE(db) << error.description.toStdString();
    // Bounds the endless query at the database, so that its worker ends even after the caller has
    // been let go.
    db->SetQueryTimeout(2);
    DbError callError;
    std::thread caller([&] { db->OpenRecordset(QStringLiteral("test_endless"), &callError); });
    // Lets the call reach the database before the stop. At 300 ms it is well within its time-out
    // of 2 s, so the stop meets a call that is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    installation_->stopService();
    // callError belongs to the other thread until this point. The join also shows that the caller
    // was released and does not hang.
    caller.join();
    // The workstation must learn of a failed call and not of a time-out, which shows that the stop
    // and not the limit ended it.
    EXPECT_EQ(callError.number, platform::kErrOdbcCallFailed) << callError.description.toStdString();

    auto again = platform::OpenDatabase(installation_->serviceConnectString() + session, &error);
    ASSERT_TRUE(again) << error.description.toStdString();
    EXPECT_TRUE(again->OpenRecordset(QStringLiteral("test_log_count"), &error)) << error.description.toStdString();
}

TEST_P(EmbeddedServerTest, ClosedConnectionAnswersAnErrorNotACrash)
{
    auto db = open();
    ASSERT_TRUE(db);
    db->Close();
    // Closing twice must do no harm, since a program may close a connection in more than one
    // place.
    db->Close();
    DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("test_log_count"), &error));
    EXPECT_NE(error.number, 0);
    // A closed connection is the caller's own state. It must not carry the number that busy locks
    // and stopped services give, because trying again would not help.
    EXPECT_NE(error.number, platform::kErrOdbcCallFailed);
    // Nothing is compared here; the call must simply return on a closed connection.
    db->SetQueryTimeout(5);
}

TEST_P(EmbeddedServerTest, FrameworkProcedures)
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
    auto labels = installation_->query("SELECT language, label_text, times_reported FROM missing_label"
                               " ORDER BY language");
    ASSERT_EQ(labels.rows.size(), 2);
    // Sorted by language, MALAY comes first and TORVEKA second. The two equal reports share one
    // row with the count 2, while the same text in another language has its own row.
    EXPECT_EQ(labels.rows[1], (QVariantList{"TORVEKA", "&Save", 2LL}));

    // The message centre count: nothing, then the user's unread messages only.
    auto rs = db->OpenRecordset(QStringLiteral("msg_center_count_get  N'ADMIN'"), &error);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 0);
    installation_->exec("INSERT INTO msg_center (user_id, read_flag, msg_date) VALUES"
                        " ('ADMIN', 'N', '2014-06-01'), ('admin', 'N', '2014-06-01'),"
                        " ('ADMIN', 'Y', '2014-06-01'), ('OTHER', 'N', '2014-06-01')");
    rs = db->OpenRecordset(QStringLiteral("msg_center_count_get  N'ADMIN'"), &error);
    ASSERT_TRUE(rs);
    // Of the four messages two count: those of ADMIN and admin, both unread. The third is already
    // read and the fourth belongs to OTHER. The status only says that there are some; msg_count
    // gives the 2.
    EXPECT_EQ(rs->Fields("sqlstatus").toInt(), 1);
    // The words must be found, but not at the very start: something has to stand before them in
    // the message.
    EXPECT_GE(rs->Text("sqlmsg").indexOf(QStringLiteral("have messages")), 1);
    EXPECT_EQ(rs->Fields("msg_count").toInt(), 2);
    // Another user's count, or nobody's, is not the signed-on user's to ask.
    for (const char* call : {"msg_center_count_get NULL", "msg_center_count_get  N'OTHER'"}) {
        EXPECT_FALSE(db->OpenRecordset(QString::fromLatin1(call), &error)) << call;
        EXPECT_EQ(error.number, platform::kErrPermissionDenied) << call;
    }

    // Log-out closes the user's session of that module.
    ASSERT_TRUE(db->Execute(QStringLiteral("exec system_logout  N'ADMIN',  N'ZEV'"), &error));
    auto sessions = installation_->query("SELECT user_id, module_code, status, logout_time FROM user_session");
    // The one row is the session that open() signed on with. Log-out marks it OUT and keeps it,
    // with the fixed test time as its end.
    ASSERT_EQ(sessions.rows.size(), 1);
    EXPECT_EQ(sessions.rows[0],
              (QVariantList{"ADMIN", "ZEV", "OUT", QDateTime(QDate(2014, 6, 1), QTime(9, 0))}));
}

// A TEST_P runs only when its suite is instantiated with values, so the tests above depend on this
// line.
TORVEKA_ON_BOTH_ENGINES(EmbeddedServerTest);

} // namespace
