// The server side of the data clean-up tools and database utilities, on a copy of the demo
// installation: what a client delete, a new start, a zero balance, an initialisation and
// a client copy leave behind, the backup file, the log clearing and the AR export.

#include "admin/misc_tools/frmMiscTool.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/ListBox.h"
#include "controls/TextBox.h"
#include "platform/Database.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the server's clean-up and utility calls as text through an application connection, then
// checks what they leave behind by reading the tables directly. Each test body starts with `db`
// open: the helpers `run` and `answer` send a call through it, while `count` and `rowsOfClient` go
// to `installation_`, past the call path under test. Calls build on one another within a test, so
// the order of steps matters. GetParam() gives the database engine, and where SQLite and
// PostgreSQL differ the expectations branch on it. One test drives the tools screen itself instead
// of sending the call text.
class DataToolsServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it provides `installation_`, which the connection
        // below is opened from.
        testsupport::ServerTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here. Without the check, the next line could use an installation
        // that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        db = installation_->open();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the
        // tests use `db` without checking it.
        ASSERT_TRUE(db);
    }

    // Sends one call and hands the recordset to the caller. A failure is recorded with the
    // server's message but does not stop the test, so the result can be null and callers must
    // check it before reading.
    std::unique_ptr<platform::Recordset> run(const QString& text)
    {
        platform::DbError error;
        auto rs = db->OpenRecordset(text, &error);
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs;
    }
    // Takes the status and message from the answer's first row. A missing or empty answer gives
    // -9999, which matches neither the 0 nor the -1 the tests expect, so a broken call can't pass
    // as a refusal.
    std::pair<int, QString> answer(const QString& text)
    {
        auto rs = run(text);
        if (!rs || rs->RecordCount() == 0)
            return {-9999, QString()};
        return {rs->Fields(QStringLiteral("sqlstatus")).toInt(), rs->Text(QStringLiteral("sqlmsg"))};
    }
    // Reads through the installation because plain SQL is refused on the connection's call path,
    // as TypedStatementsRunOverTheApplicationTablesOnly checks.
    qint64 count(const QByteArray& sql) { return installation_->scalar(sql).toLongLong(); }

    // Rows of `client` in every table with a client column, found through the catalogue.
    qint64 rowsOfClient(const QString& client)
    {
        // Walking the catalogue means a table added later is covered without a change here. Table
        // and column names can't be bound as parameters, so they are quoted into the text, while
        // the client code is bound as ?1.
        auto storage = installation_->storage();
        qint64 rows = 0;
        for (const QString& table : storage->tableNames())
            for (const QString& column : storage->columnNames(table))
                if (column.compare(QLatin1String("client"), Qt::CaseInsensitive) == 0)
                    rows += storage
                                ->scalar("SELECT count(*) FROM \"" + table.toUtf8() + "\" WHERE \"" + column.toUtf8()
                                             + "\" = ?1",
                                         {client})
                                .toLongLong();
        return rows;
    }

    // Opened afresh by SetUp. As a member of the derived class it is destroyed before the members
    // of the base fixture.
    std::unique_ptr<platform::Connection> db;
};

// The steps share their data: the copy fills DEMO2 while DEMO still has everything, the zero
// balance and new start then empty DEMO, and the delete finally removes the filled DEMO2. Moving
// the copy further down would leave it little to copy.
TEST_P(DataToolsServerTest, CopyZeroNewStartAndDeleteOfAClient)
{
    // The baseline for two later checks: DEMO2 must reach this number after the copy, and DEMO
    // must still have it after the new start. It must be above zero, or both would pass on empty
    // tables.
    const qint64 products = count("SELECT count(*) FROM product WHERE client = 'DEMO'");
    ASSERT_GT(products, 0);

    // The copy: refused into itself or an unknown client; done once; never over products.
    const struct {
        // The rows run in order and depend on it. The third gives DEMO2 its products, and the
        // fourth is refused because it finds them there, even with 'Y' as its last argument.
        const char* call;
        int status;
    } copies[] = {
        {"sql_client_data_copy N'ADMIN',  N'DEMO',  N'DEMO',  N'N'", -1},
        {"sql_client_data_copy N'ADMIN',  N'DEMO',  N'NOSUCH',  N'N'", -1},
        {"sql_client_data_copy N'ADMIN',  N'DEMO',  N'DEMO2',  N'N'", 0},
        {"sql_client_data_copy N'ADMIN',  N'ACME',  N'DEMO2',  N'Y'", -1},
    };
    for (const auto& c : copies)
        EXPECT_EQ(answer(QLatin1String(c.call)).first, c.status) << c.call;
    // Counted after all four calls, so it also shows that the refused copy from ACME added nothing
    // to DEMO2.
    EXPECT_EQ(count("SELECT count(*) FROM product WHERE client = 'DEMO2'"), products);
    EXPECT_EQ(count("SELECT count(*) FROM customer WHERE client = 'DEMO2'"),
              count("SELECT count(*) FROM customer WHERE client = 'DEMO'"));

    // Zero balance: every stock line of the client gone, one adjustment per line with stock.
    const qint64 lines = count("SELECT count(*) FROM stock WHERE client = 'DEMO' AND qty <> 0");
    // With no stock to clear, the checks below would compare zero with zero.
    ASSERT_GT(lines, 0);
    EXPECT_EQ(answer(QStringLiteral("zero_balance_client_stock N'ADMIN',  N'DEMO'")).first, 0);
    // This count has no condition on the quantity, unlike the one before the call. Lines that
    // already stood at zero must go too, but they add nothing to the number of adjustments
    // expected next.
    EXPECT_EQ(count("SELECT count(*) FROM stock WHERE client = 'DEMO'"), 0);
    // The adjustments are recognised by a reference starting with the client code and ZB, and each
    // must end at a quantity of zero. Their number must equal the lines that had stock before the
    // call.
    EXPECT_EQ(count("SELECT count(*) FROM stock_movement WHERE client = 'DEMO' AND movement_type = 'ADJUSTMENT'"
                    " AND reference LIKE 'DEMOZB%' AND qty_after = 0"),
              lines);

    // New start: transactions gone, master data kept.
    ASSERT_GT(count("SELECT count(*) FROM sales_order WHERE client = 'DEMO'"), 0);
    // The client comes first and the user second here and in client_data_redundant_delete, the
    // reverse of the copy and zero balance calls.
    EXPECT_EQ(answer(QStringLiteral("client_new_start N'DEMO',  N'ADMIN'")).first, 0);
    // The stock was already emptied by the zero balance, so for that table this shows only that
    // nothing came back. stock_movement, by contrast, has just received the adjustments and must
    // lose them again.
    for (const char* table : {"sales_order", "stock_movement", "receipt_header", "stock"})
        EXPECT_EQ(count("SELECT count(*) FROM " + QByteArray(table) + " WHERE client = 'DEMO'"), 0) << table;
    EXPECT_EQ(count("SELECT count(*) FROM product WHERE client = 'DEMO'"), products);
    EXPECT_EQ(count("SELECT count(*) FROM client WHERE client = 'DEMO'"), 1);

    // Delete: no table of the installation holds the client any more; the others keep theirs.
    const qint64 acme = rowsOfClient(QStringLiteral("ACME"));
    // DEMO2 is the client to delete because the copy filled it, so there are products and
    // customers to remove. ACME's rows were counted just before, for the comparison below.
    EXPECT_EQ(answer(QStringLiteral("client_data_redundant_delete N'DEMO2',  N'ADMIN'")).first, 0);
    EXPECT_EQ(rowsOfClient(QStringLiteral("DEMO2")), 0);
    EXPECT_EQ(rowsOfClient(QStringLiteral("ACME")), acme);
    // The same call a second time is refused by name, which shows that the client's own record
    // went with its data.
    EXPECT_EQ(answer(QStringLiteral("client_data_redundant_delete N'DEMO2',  N'ADMIN'")),
              std::make_pair(-1, QStringLiteral("Client DEMO2 does not exist.")));
}

// Goes through the three states of the password check in order: no secret stored, a wrong
// password, the right one. The successful call comes last because it empties the tables that the
// earlier checks count.
TEST_P(DataToolsServerTest, InitialisationChecksTheDeploymentSecretAndKeepsTheSignOn)
{
    // Without a secret set, and with a wrong password, nothing goes.
    EXPECT_EQ(answer(QStringLiteral("db_initiate N'Deploy#1'")).first, -1);
    // The secret is stored as a hash in the installation table, written directly since the test
    // needs it in place before the next call.
    ASSERT_TRUE(installation_->exec("INSERT INTO installation (setting, value) VALUES ('deployment_secret', ?1)",
                                    {server::hashPassword(QStringLiteral("Deploy#1"), 1000)}));
    // Differs from the stored secret only in the case of its first letter, so the comparison must
    // be case-sensitive.
    EXPECT_EQ(answer(QStringLiteral("db_initiate N'deploy#1'")),
              std::make_pair(-1, QStringLiteral("Invalid password, database not initialised.")));
    // Shows that both refusals left the data alone, and that the zero expected after the real
    // initialisation is a change.
    EXPECT_GT(count("SELECT count(*) FROM product"), 0);

    EXPECT_EQ(answer(QStringLiteral("db_initiate N'Deploy#1'")).first, 0);
    // No client condition here: the initialisation empties these tables for the whole
    // installation, not for one client.
    for (const char* table : {"client", "product", "stock", "sales_order", "receipt_header"})
        EXPECT_EQ(count("SELECT count(*) FROM " + QByteArray(table)), 0) << table;
    // Signing on and the set-up stay.
    EXPECT_GT(count("SELECT count(*) FROM app_user WHERE user_id = 'ADMIN'"), 0);
    EXPECT_GT(count("SELECT count(*) FROM warehouse"), 0);
    // A new connection is opened because `db` was signed on before the initialisation and would
    // prove nothing about signing on afterwards. The version call then shows that the new
    // connection can also run a procedure.
    auto again = installation_->open();
    ASSERT_TRUE(again);
    platform::DbError error;
    EXPECT_TRUE(again->OpenRecordset(QStringLiteral("sql_server_version_get"), &error))
        << error.description.toStdString();
}

TEST_P(DataToolsServerTest, BackupLogsAndTheDebitNoteExport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A full path outside the installation's folder. The server must take just its last part, so
    // nothing may appear at this place.
    const QString file = dir.filePath(QStringLiteral("backup.db"));
    const auto backup = [&](const QString& path) {
        return answer(QStringLiteral("sql_database_backup N'ADMIN',  N'TORVEKAWMS',  N'%1'").arg(path)).first;
    };
    // PostgreSQL answers with a fixed message and writes no file, so the file checks belong to the
    // SQLite branch.
    if (GetParam() == server::Engine::Postgres) {
        EXPECT_EQ(answer(QStringLiteral("sql_database_backup N'ADMIN',  N'X',  N'%1'").arg(file)).second,
                  QStringLiteral("This database is backed up on its server with pg_dump."));
    } else {
        // The name typed counts, never its folder: the copy goes to the installation's
        // backup folder.
        EXPECT_EQ(backup(QStringLiteral(" ")), -1);
        // The call succeeds although the path names another folder. A path ending in /backup.db
        // becomes backup/backup.db beside the installation's database file, and the next two lines
        // check both places.
        EXPECT_EQ(backup(file), 0);
        EXPECT_FALSE(QFileInfo::exists(file));
        const QString made = QFileInfo(installation_->path()).absoluteDir().filePath(QStringLiteral("backup/backup.db"));
        // The bare name leads to the same target as the full path before it. That file now exists,
        // so the call is refused.
        EXPECT_EQ(backup(QStringLiteral("backup.db")), -1) << "never over a file";
        QString error;
        // Opening the copy as an installation shows that it is a complete, readable database and
        // not merely a file of the right name. The product counts of copy and source must then
        // agree.
        auto copy = server::openInstallation(made, &error);
        ASSERT_TRUE(copy) << error.toStdString();
        EXPECT_EQ(copy->scalar("SELECT count(*) FROM product").toLongLong(), count("SELECT count(*) FROM product"));
    }

    // Logs: an empty kind refused; the chosen log cleared up to the date, the rest kept.
    EXPECT_EQ(answer(QStringLiteral("clear_log_manual NULL,  {d'2099-01-01'},  N'ADMIN'")).first, -1);
    // The two rows lie on either side of the clearing date 2098-12-31: the one from 2020 goes, the
    // one from June 2099 stays, which leaves the count of 1 below. Their own kind, TEST, keeps
    // other log rows out of that count.
    ASSERT_TRUE(installation_->exec("INSERT INTO application_log (log_kind, log_text1, log_time) VALUES"
                                    " ('TEST', 'old', '2020-01-01 10:00:00'), ('TEST', 'new', '2099-06-01 10:00:00')"));
    EXPECT_EQ(answer(QStringLiteral("clear_log_manual N'APPLICATION',  {d'2098-12-31'},  N'ADMIN'")).first, 0);
    EXPECT_EQ(count("SELECT count(*) FROM application_log WHERE log_kind = 'TEST'"), 1);

    // The version decides the transaction-log tool.
    auto version = run(QStringLiteral("sql_server_version_get"));
    ASSERT_TRUE(version && version->RecordCount() == 1);
    const int major = version->Text(QStringLiteral("sqlmsg2")).toInt();
    // Version 3 is required on SQLite alone. On PostgreSQL the value is compared with itself, so
    // the lower bound on the next line is the check that applies.
    EXPECT_EQ(major, GetParam() == server::Engine::Sqlite ? 3 : major);
    EXPECT_GE(major, 3);

    // The export: the company's posted notes of the range, with the journal.
    const qint64 posted = count("SELECT count(*) FROM debit_note_header WHERE status = 'POSTED' AND company ="
                                " (SELECT min(company) FROM debit_note_header WHERE status = 'POSTED')");
    // Uses the same min(company) over posted notes as the count above, so the expected number and
    // the export call concern one company.
    const QString company = installation_->scalar("SELECT min(company) FROM debit_note_header WHERE status = 'POSTED'")
                                .toString();
    // The last two arguments are the range. Both are NULL here, which leaves it open, so the
    // export must return all posted notes of the company.
    auto rows = run(QStringLiteral("navision_ax_debit_note_export N'ADMIN',  N'%1',  N'JNL-7',  NULL,  NULL")
                        .arg(company));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), posted);
    // With no posted notes there is no row to read the journal number from.
    if (posted > 0)
        EXPECT_EQ(rows->Text(QStringLiteral("journal_no")), QStringLiteral("JNL-7"));
}

// The SQL query tool's statement reaches the server through its own door: on SQLite it
// runs over the application's tables in one transaction and refuses the engine's own
// settings, attached files, extensions and the server's account tables; PostgreSQL refuses
// it clearly; the call path goes on refusing plain SQL.
TEST_P(DataToolsServerTest, TypedStatementsRunOverTheApplicationTablesOnly)
{
    // Gives the values of the "result" column and an empty message on success, or an empty list
    // and the server's message on failure. Statements that return rows must therefore name their
    // column `result`.
    const auto typed = [&](const QString& text) -> std::pair<QStringList, QString> {
        platform::DbError error;
        auto rs = db->OpenTypedQuery(text, &error);
        if (!rs)
            return {{}, error.description};
        QStringList values;
        for (; !rs->Eof(); rs->MoveNext())
            values << rs->Text(QStringLiteral("result"));
        return {values, QString()};
    };
    // The same kind of SELECT that the typed path accepts below is a syntax error on the call
    // path, so the two entrances stay separate.
    platform::DbError error;
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("select client as result from client"), &error));
    EXPECT_EQ(error.number, platform::kErrServerSyntax);

    EXPECT_EQ(typed(QStringLiteral("SELECT client AS result FROM client WHERE client IN ('DEMO', 'DEMO2') ORDER BY 1")),
              std::make_pair(QStringList{"DEMO", "DEMO2"}, QString()));
    // A change is kept; a statement that fails half-way keeps nothing.
    EXPECT_EQ(typed(QStringLiteral("SELECT upper(client_name) || ' (' || client || ')' AS result FROM client"
                                   " WHERE client = 'DEMO'")),
              std::make_pair(QStringList{"DEMO TRADING CO (DEMO)"}, QString()));
    EXPECT_EQ(typed(QStringLiteral("UPDATE client SET client_name = 'Renamed' WHERE client = 'DEMO2'")).second, QString());
    // Read back through the installation and not through `db`, so the change must be visible
    // outside the connection that made it.
    EXPECT_EQ(installation_->scalar("SELECT client_name FROM client WHERE client = 'DEMO2'").toString(),
              QStringLiteral("Renamed"));

    // Compared again after the whole table of refusals. It would show a client removed by the
    // first half of "DELETE FROM client; SELECT 1", or one added by the INSERT of X1.
    const qint64 clients = count("SELECT count(*) FROM client");
    const bool sqlite = GetParam() == server::Engine::Sqlite;
    // Some messages differ by engine even where both refuse, which is why `sqlite` also picks the
    // expected text inside the table. For example, two statements in one text give "One statement
    // at a time" on SQLite and "multiple commands" on PostgreSQL.
    const struct {
        char engines; // 'b' both, 's' SQLite, 'p' PostgreSQL
        const char* statement;
        const char* refusal; // part of the message
    } refused[] = {
        {'b', "ATTACH DATABASE '/tmp/other.db' AS other", "not ATTACH"},
        {'b', "PRAGMA journal_mode", "not PRAGMA"},
        {'b', "VACUUM INTO '/tmp/copy.db'", "not VACUUM"},
        {'b', "CREATE TABLE extra (a TEXT)", "not CREATE"},
        {'b', "SELECT uid AS result FROM server_account", "the table server_account"},
        {'b', "SELECT count(*) AS result FROM installation", "the table installation"},
        {'b', "WITH v AS (SELECT * FROM schema_version) SELECT * FROM v", "the table schema_version"},
        {'s', "SELECT name AS result FROM sqlite_master", "the table sqlite_master"},
        {'s', "SELECT name AS result FROM pragma_table_list", "may not use"},
        {'s', "SELECT load_extension('/tmp/evil.so')", "the function load_extension"},
        {'b', "DELETE FROM app_user", "the table app_user"},
        {'b', "SELECT answer FROM server_call_answer", "the table server_call_answer"},
        {'b', "DELETE FROM client; SELECT 1", sqlite ? "One statement at a time" : "multiple commands"},
        {'b', "SELECT missing FROM nowhere", sqlite ? "no such table" : "does not exist"},
        {'p', "SELECT rolname AS result FROM pg_roles", "may not use"},
        {'p', "SELECT count(*) AS result FROM information_schema.tables", "may not use"},
        {'p', "SELECT pg_read_file('/etc/passwd') AS result", "may not use"},
        {'p', "SELECT set_config('role', 'postgres', true) AS result", "may not use"},
        {'p', "SELECT query_to_xml('select * from server_account', true, false, '') AS result", "may not use"},
        {'p', "SELECT client INTO TEMP copied FROM client", "may not use"},
        {'p', "INSERT INTO client (client) VALUES ('X1') ON CONFLICT (client) DO UPDATE SET client_name = 'x'",
         "may not use"},
        {'p', "WITH gone AS (DELETE FROM server_session RETURNING 1) SELECT count(*) FROM gone", "server_session"},
        {'b', "UPDATE client SET client_name = (SELECT max(password_hash) FROM app_user)", "may not use"},
    };
    for (const auto& r : refused) {
        // Rows marked 'b' run on both engines, the others on their own. A 'p' row is skipped on
        // SQLite because 'p' is neither 'b' nor 's'.
        if (r.engines != 'b' && r.engines != (sqlite ? 's' : 'p'))
            continue;
        const auto [values, message] = typed(QLatin1String(r.statement));
        // An accepted statement gives an empty message, which contains none of the expected texts,
        // so it fails here as well.
        EXPECT_TRUE(message.contains(QLatin1String(r.refusal))) << r.statement << ": " << message.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM client"), clients);

    // A group that does not hold the tool is refused.
    ASSERT_TRUE(installation_->exec("DELETE FROM user_group_access_control WHERE param_code = 'SQL_QUERY'"));
    // `db` was opened before the right was removed and has run statements since. The refusal shows
    // that the right is looked up for the statement and not just at sign-on.
    EXPECT_TRUE(typed(QStringLiteral("SELECT 1 AS result")).second.contains(QLatin1String("may not run this tool")));
}

// The "DATABASE" log kind's statement names the installation's database as a value: on
// SQLite the journal is checkpointed into the file and emptied; PostgreSQL keeps its own.
TEST_P(DataToolsServerTest, TransactionLogStatementEmptiesTheJournal)
{
    platform::DbError error;
    // The database name is checked before anything else on both engines, so an unknown one gives
    // this message on PostgreSQL too, not the one about its write-ahead log.
    EXPECT_FALSE(db->Execute(QStringLiteral("dump tran  N'otherdb' with no_log"), &error));
    EXPECT_TRUE(error.description.contains(QLatin1String("does not exist"))) << error.description.toStdString();
    const QString statement = QStringLiteral("dump tran  N'%1' with no_log")
                                  .arg(QLatin1String(testsupport::ServerInstallation::kDatabase));
    if (GetParam() == server::Engine::Postgres) {
        EXPECT_FALSE(db->Execute(statement, &error));
        EXPECT_TRUE(error.description.contains(QLatin1String("write-ahead log"))) << error.description.toStdString();
        return;
    }
    // A fresh write makes sure the journal has something in it. Otherwise an empty file at the end
    // would prove nothing.
    ASSERT_TRUE(installation_->exec("INSERT INTO application_log (log_kind, log_text1, log_time) VALUES"
                                    " ('TEST', 'journal', '2026-01-01 10:00:00')"));
    // SQLite keeps its write-ahead log in a file named after the database with -wal added.
    const QFileInfo journal(installation_->path() + QStringLiteral("-wal"));
    ASSERT_TRUE(journal.exists());
    EXPECT_TRUE(db->Execute(statement, &error)) << error.description.toStdString();
    // A new QFileInfo is made because the class caches what it has read, so `journal` could still
    // report the size from before the checkpoint.
    EXPECT_EQ(QFileInfo(journal.filePath()).size(), 0);
    // The row written above must still be there: emptying the journal has to move its content into
    // the database file, not drop it.
    EXPECT_EQ(count("SELECT count(*) FROM application_log WHERE log_text1 = 'journal'"), 1);
}

// The tools screen on the demo installation, driven with clicks and keys: the typed query
// lists its "result" column, a refused one leaves the list empty; the DATABASE log kind
// empties SQLite's journal, and on PostgreSQL (version 10 and above) the screen refuses it.
TEST_P(DataToolsServerTest, QueryAndTransactionLogFromTheToolsScreen)
{
    using testsupport::child;
    auto& ui = testsupport::scriptedUi();
    auto* screen = new frmMiscTool;
    screen->Show();
    screen->activate();
    testsupport::flushEvents();
    auto* menu = child<controls::FlexGrid>(screen, "grdMenu");
    auto* process = child<controls::CommandButton>(screen, "cmdUpdate");
    // Finds the tool by its code in column 1 and clicks column 2 of that row, as a user would. The
    // ASSERT inside the lambda leaves only the lambda, so after a miss the test goes on with the
    // tool chosen before.
    const auto choose = [&](const char* code) {
        const int row = testsupport::rowOf(menu, 1, QLatin1String(code));
        ASSERT_GT(row, 0) << code;
        testsupport::clickCell(menu, row, 2);
    };

    choose("SQL_QUERY");
    auto* sql = child<controls::TextBox>(screen, "txtSQL");
    auto* list = child<controls::ListBox>(screen, "lstResult");
    // Types a statement as a user would and returns what the list shows afterwards. The old text
    // is cleared first because the keys are added to what the editor holds, and the click puts the
    // cursor there before typing.
    const auto query = [&](const QString& text) {
        sql->setText(QString());
        testsupport::postClick(sql->editor(), sql->editor()->rect().center());
        QTest::keyClicks(sql->editor(), text);
        testsupport::postClick(process, process->rect().center());
        QStringList items;
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i);
        return items;
    };
    EXPECT_EQ(query(QStringLiteral("select client || ' ' || client_name as result from client where client = 'DEMO'")),
              QStringList{"DEMO Demo Trading Co"});
    // Earlier messages are dropped so that the count of one below covers this query alone.
    ui.clear();
    ui.queueAnswer(platform::vbNo); // the error log's question: go on
    // The query before left one line in the list, so an empty result shows that a refusal also
    // clears the old lines.
    EXPECT_EQ(query(QStringLiteral("select uid as result from server_account")), QStringList{});
    // Fatal, because first() on an empty list of messages must not be reached.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().prompt.contains(QLatin1String("may not use the table server_account")))
        << ui.messages().first().prompt.toStdString();

    // The backup: the user types a path; the message says where the copy went.
    choose("DB_BACKUP");
    auto* file = child<controls::ComboBox>(screen, "cboFileName");
    // The folder typed must not be used, and the space in the file name must survive the way
    // through the call: the copy is expected as backup/nightly copy.db beside the installation's
    // database.
    file->setText(QStringLiteral("/elsewhere/nightly copy.db"));
    ui.clear();
    testsupport::postClick(process, process->rect().center());
    ASSERT_EQ(ui.messages().size(), 1);
    if (GetParam() == server::Engine::Sqlite) {
        const QString made =
            QFileInfo(installation_->path()).absoluteDir().filePath(QStringLiteral("backup/nightly copy.db"));
        EXPECT_TRUE(ui.messages().first().prompt.contains(made)) << ui.messages().first().prompt.toStdString();
        EXPECT_TRUE(QFileInfo(made).isFile());
    } else {
        EXPECT_TRUE(ui.messages().first().prompt.contains(QLatin1String("pg_dump")));
    }

    choose("AUDIT TRAIL");
    auto* logs = child<controls::FlexGrid>(screen, "grdLogs");
    // The DATABASE log kind takes the statement that empties the journal, so this goes through the
    // screen what TransactionLogStatementEmptiesTheJournal sends directly.
    const int database = testsupport::rowOf(logs, 1, QStringLiteral("DATABASE"));
    ASSERT_GT(database, 0);
    testsupport::clickCell(logs, database, 0);
    ui.clear();
    testsupport::postClick(process, process->rect().center());
    ASSERT_EQ(ui.messages().size(), 1);
    if (GetParam() == server::Engine::Sqlite) {
        EXPECT_EQ(ui.messages().first().prompt, QStringLiteral("Database Transactions Logs Initialised"));
        // The message alone would not prove the work was done, so the journal's size is checked on
        // disk as well.
        EXPECT_EQ(QFileInfo(installation_->path() + QStringLiteral("-wal")).size(), 0);
    } else {
        EXPECT_TRUE(ui.messages().first().prompt.startsWith(
            QLatin1String("Function is not supported by SQL Server 2008 or later.")))
            << ui.messages().first().prompt.toStdString();
    }
    screen->close();
    testsupport::flushEvents();
}

TEST_P(DataToolsServerTest, AttributeExclusionListAndItsRefusals)
{
    // The client, customer, item and attribute type shared by the exclusion calls. The text starts
    // with a space so that it can follow a procedure name directly.
    const QString keys = QStringLiteral(" N'DEMO',  N'CUST01',  N'TSHIRT-01',  N'SIZE'");
    const auto numbers = [&](const QString& call) {
        QStringList values;
        for (auto rs = run(call); rs && !rs->Eof(); rs->MoveNext())
            values << rs->Text(QStringLiteral("attribute_no"));
        return values;
    };
    // The expected list stands in extra parentheses because EXPECT_EQ is a macro and would take
    // the commas inside the braces as separators of its own arguments. The order is that of the
    // sizes; sorted by letter, L would come first.
    EXPECT_EQ(numbers(QStringLiteral("product_attribute_active_get N'DEMO',  N'TSHIRT-01',  N'SIZE'")),
              (QStringList{"S", "M", "L", "XL"}));
    platform::DbError error;
    // M is sent twice on purpose. The second time must succeed without adding a row, so the list
    // below holds M once.
    for (const char* number : {"M", "XL", "M"})
        EXPECT_TRUE(db->Execute(QStringLiteral("product_attribute_exclusion_update") + keys
                                    + QStringLiteral(",  N'%1',  N'ADMIN'").arg(QLatin1String(number)),
                                &error))
            << error.description.toStdString();
    EXPECT_EQ(numbers(QStringLiteral("product_attribute_exclusion_get") + keys), (QStringList{"M", "XL"}));
    EXPECT_TRUE(db->Execute(QStringLiteral("product_attribute_exclusion_delete") + keys + QStringLiteral(",  N'M',  N'ADMIN'"),
                            &error));
    EXPECT_EQ(numbers(QStringLiteral("product_attribute_exclusion_get") + keys), QStringList{"XL"});

    // Refusals reach the command's error box; nothing is written.
    const struct {
        const char* call;
        const char* message;
    } refused[] = {
        {"product_attribute_exclusion_update N'DEMO',  N'NOBODY',  N'TSHIRT-01',  N'SIZE',  N'S',  N'ADMIN'",
         "Customer NOBODY of client DEMO does not exist."},
        {"product_attribute_exclusion_update N'DEMO',  N'CUST01',  N'TSHIRT-01',  N'SIZE',  N'XXL',  N'ADMIN'",
         "Item TSHIRT-01 has no SIZE attribute XXL."},
        {"product_attribute_exclusion_update N'DEMO',  NULL,  N'TSHIRT-01',  N'SIZE',  N'S',  N'ADMIN'",
         "Please specify client, customer, item, attribute type and attribute number."},
    };
    for (const auto& r : refused) {
        // Reset for each case, so a message left by the one before can't satisfy the check.
        error = {};
        EXPECT_FALSE(db->Execute(QLatin1String(r.call), &error)) << r.call;
        EXPECT_TRUE(error.description.contains(QLatin1String(r.message))) << error.description.toStdString();
    }
    // Of M and XL only XL was left after the delete, so a count of one shows that the three
    // refused calls wrote nothing.
    EXPECT_EQ(count("SELECT count(*) FROM product_attribute_exclusion"), 1);
}

TEST_P(DataToolsServerTest, EnhancementReferencesNotesAndJobsAreKeptByTheServer)
{
    // A new enhancement takes the next reference; an unknown one is refused.
    const QString save = QStringLiteral("enhancement_history_update N'ADMIN', %1,  {d'2026-12-15'},  N'%2', NULL, NULL,"
                                        " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'PATCH'");
    // The reference is passed as bare NULL, while an existing one brings its own N'' quotes,
    // because %1 stands unquoted in the template. The description in %2 is quoted there already.
    auto added = run(save.arg(QStringLiteral("NULL"), QStringLiteral("Backup writes new files only")));
    ASSERT_TRUE(added && added->RecordCount() == 1);
    // The number follows from the enhancements the demo installation already holds, so adding one
    // there changes the value expected here.
    EXPECT_EQ(added->Text(QStringLiteral("enhance_ref")), QStringLiteral("ENH000003"));
    EXPECT_EQ(answer(save.arg(QStringLiteral(" N'ENH999999'"), QStringLiteral("x"))).first, -1);
    EXPECT_EQ(answer(save.arg(QStringLiteral("NULL"), QString())).first, -1) << "no description";

    // A note saved again from piece 1 replaces the longer one before it.
    platform::DbError error;
    // The two placeholders are the piece number and its text, which brings its own quotes.
    const QString piece = QStringLiteral("procedure_detail_update N'ADMIN',  N'get_uom', %1, %2");
    for (const auto& [n, text] : {std::pair{1, QStringLiteral(" N'%1'").arg(QString(2000, u'a'))},
                                  std::pair{2, QStringLiteral(" N'tail'")}})
        EXPECT_TRUE(db->Execute(piece.arg(n).arg(text), &error)) << error.description.toStdString();
    // Saving piece 1 again must also remove piece 2. If it only replaced its own row, the list
    // read below would still end with "tail".
    EXPECT_TRUE(db->Execute(piece.arg(1).arg(QStringLiteral(" N'short'")), &error));
    QStringList pieces;
    for (auto rs = run(QStringLiteral("procedure_detail_get N'get_uom'")); rs && !rs->Eof(); rs->MoveNext())
        pieces << rs->Text(QStringLiteral("descr"));
    EXPECT_EQ(pieces, QStringList{"short"});
    EXPECT_FALSE(db->Execute(piece.arg(18).arg(QStringLiteral(" N'x'")), &error)) << "at most 17 pieces";

    // A job's amount and status are the server's; an invoiced job stays.
    const QString job = QStringLiteral("enhance_client_master_update N'ADMIN', NULL,  {d'2026-12-01'}, %1, NULL, %2,"
                                       "  N'DEMO', NULL, NULL,  N'Lot report', NULL,  N'EA', 3, 12, 999, NULL, NULL, NULL");
    auto saved = run(job.arg(QStringLiteral("NULL"), QStringLiteral("NULL")));
    ASSERT_TRUE(saved && saved->RecordCount() == 1);
    const QString reference = saved->Text(QStringLiteral("ref_no"));
    EXPECT_EQ(saved->Text(QStringLiteral("Status")), QStringLiteral("OPEN"));
    // The call sends 3, 12 and 999. The stored amount is 3 x 12 = 36, so the 999 sent by the
    // caller is ignored.
    EXPECT_EQ(installation_->scalar("SELECT amount FROM enhance_client_master WHERE ref_no = ?1", {reference}).toDouble(),
              36.0);
    // The same job with both open places filled by dates comes back as INVOICED, where two NULLs
    // gave OPEN. The status thus follows from the data, as the call has no argument set for it
    // here.
    auto invoiced = run(job.arg(QStringLiteral(" {d'2026-12-02'}"), QStringLiteral(" {d'2026-12-03'}")));
    ASSERT_TRUE(invoiced && invoiced->RecordCount() == 1);
    EXPECT_EQ(invoiced->Text(QStringLiteral("Status")), QStringLiteral("INVOICED"));
    EXPECT_EQ(answer(QStringLiteral("enhance_client_master_delete N'ADMIN',  N'%1'")
                         .arg(invoiced->Text(QStringLiteral("ref_no"))))
                  .first,
              -1);
    // The open job is deleted by the same call that was refused for the invoiced one, so it is the
    // status that decides.
    EXPECT_EQ(answer(QStringLiteral("enhance_client_master_delete N'ADMIN',  N'%1'").arg(reference)).first, 0);
}

TEST_P(DataToolsServerTest, LotBatchUpdateAndDebondingOfAReceipt)
{
    // The order matters: the lot is set while the stock is still in grade T01, and the move to
    // grade 01 follows. The last row repeats the successful move and is refused, since the first
    // one has already taken the stock out of T01.
    const struct {
        const char* call;
        int status;
    } cases[] = {
        {"receipt_lot_batch_update N'DEMO',  N'RCBOND001', NULL, NULL,  N'ADMIN'", -1},
        {"receipt_lot_batch_update N'DEMO',  N'NOSUCH',  N'L1', NULL,  N'ADMIN'", -1},
        {"receipt_lot_batch_update N'DEMO',  N'RCBOND001',  N'LOT-9', NULL,  N'ADMIN'", 0},
        {"receipt_temp_grade_debond N'DEMO',  N'RCBOND001',  N'T01',  N'ZZ',  N'ADMIN'", -1},
        {"receipt_temp_grade_debond N'DEMO',  N'RCBOND001',  N'T01',  N'01',  N'ADMIN'", 0},
        {"receipt_temp_grade_debond N'DEMO',  N'RCBOND001',  N'T01',  N'01',  N'ADMIN'", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(QLatin1String(c.call)).first, c.status) << c.call;
    // Both changes must show on the same two stock lines: the new grade and the new lot. The lot
    // call passed NULL for the batch, so the batch number has to be the one from before.
    EXPECT_EQ(count("SELECT count(*) FROM stock WHERE receipt_no = 'RCBOND001' AND grade = '01' AND lot_no = 'LOT-9'"
                    " AND batch_no = 'B2026-12'"),
              2);
    // The stock maintenance report of the receipt lists both changes of each line.
    EXPECT_EQ(count("SELECT count(*) FROM stock_movement WHERE reference = 'RCBOND001' AND mode = 'L'"), 4);
    // Counts the report's rows one by one. Two stock lines with a lot change and a grade change
    // each make the four expected.
    int reported = 0;
    for (auto report = run(QStringLiteral("rpt_stock_maintenance N'DEMO',  N'RCBOND001',  N'L'"));
         report && !report->Eof(); report->MoveNext())
        ++reported;
    EXPECT_EQ(reported, 4);
    // The receipt look-up narrows by the grade its stock holds.
    auto receipts = run(QStringLiteral("frmPopupHelp_grid_get N'INBOUND_RECEIPT',  N'DEMO', NULL, NULL,  N'01'"));
    ASSERT_TRUE(receipts);
    EXPECT_EQ(receipts->RecordCount(), 1);
}

TEST_P(DataToolsServerTest, CustomsLotsAreAllocatedListedAndReassigned)
{
    // Joins lot and client into one text, such as WH01-GENERAL-000001/DEMO, so that a single list
    // comparison checks numbers, owners and order.
    const auto rows = [this](const QString& text) {
        QStringList lots;
        for (auto rs = run(text); rs && !rs->Eof(); rs->MoveNext())
            lots.append(rs->Text(QStringLiteral("custom_lot")) + u'/' + rs->Text(QStringLiteral("Client")));
        return lots;
    };
    const QString list = QStringLiteral("warehouse_custom_lot_get N'WH01',  N'GENERAL'");
    // Fatal, because the numbers expected below continue from these two lots.
    ASSERT_EQ(rows(list), (QStringList{"WH01-GENERAL-000001/DEMO", "WH01-GENERAL-000002/DEMO"}));

    // The allocation report's data source: new lots numbered on per warehouse and group;
    // no count lists the reference's lots; an unknown client or no count and no
    // reference allocates nothing.
    const struct {
        // The runs build on each other's lots. GENERAL goes on from 000002 to 000003 and 000004
        // although the client changes, while CHILLED has its own sequence and continues at 000002.
        const char* call;
        QStringList lots;
    } runs[] = {
        {"rpt_customs_lot_allocation N'ADMIN',  N'WH01',  N'ACME',  N'GENERAL', 2,  N'K1-9',  N'First'",
         {"WH01-GENERAL-000003/ACME", "WH01-GENERAL-000004/ACME"}},
        {"rpt_customs_lot_allocation N'ADMIN',  N'WH01',  N'ACME',  N'CHILLED', 1, NULL, NULL",
         {"WH01-CHILLED-000002/ACME"}},
        {"rpt_customs_lot_allocation N'ADMIN',  N'WH01',  N'DEMO',  N'GENERAL', 0,  N'K1-2026-0001', NULL",
         {"WH01-GENERAL-000001/DEMO", "WH01-GENERAL-000002/DEMO"}},
        {"rpt_customs_lot_allocation N'ADMIN',  N'WH01',  N'NOSUCH',  N'GENERAL', 3, NULL, NULL", {}},
        {"rpt_customs_lot_allocation N'ADMIN',  N'WH01',  N'DEMO',  N'GENERAL', 0, NULL, NULL", {}},
        {"rpt_customs_lot_allocation N'ADMIN',  N'NOSUCH',  N'DEMO',  N'GENERAL', 3, NULL, NULL", {}},
    };
    for (const auto& r : runs)
        EXPECT_EQ(rows(QLatin1String(r.call)), r.lots) << r.call;
    // GENERAL had two lots and CHILLED one, and the runs added two and one, which makes six. The
    // listing run and the three empty ones must not have added a row.
    EXPECT_EQ(count("SELECT count(*) FROM customs_lot"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM customs_lot WHERE ref_no = 'K1-9' AND remarks = 'First'"
                    " AND allocated_by = 'ADMIN'"),
              2);
    // One run never makes more than the server's limit.
    EXPECT_EQ(rows(QStringLiteral("rpt_customs_lot_allocation N'ADMIN',  N'WH01',  N'DEMO',  N'SPARES', 100000,"
                                  " NULL, NULL"))
                  .size(),
              500);

    // The lot look-up narrows by the client when one is given.
    const struct {
        // The first row asks for DEMO's lot under ACME and gets nothing. The second gives no
        // client and writes the lot in small letters, so the lot number must match regardless of
        // case.
        const char* call;
        QStringList lots;
    } lookUps[] = {
        {"warehouse_custom_lot_get N'WH01',  N'GENERAL',  N'ACME',  N'WH01-GENERAL-000001'", {}},
        {"warehouse_custom_lot_get N'WH01',  N'GENERAL', NULL,  N'wh01-general-000001'", {"WH01-GENERAL-000001/DEMO"}},
        {"warehouse_custom_lot_get N'WH01',  N'GENERAL',  N'DEMO',  N'WH01-GENERAL-000001'",
         {"WH01-GENERAL-000001/DEMO"}},
    };
    for (const auto& l : lookUps)
        EXPECT_EQ(rows(QLatin1String(l.call)), l.lots) << l.call;

    // These calls come last because the accepted one gives WH01-GENERAL-000001 to ACME, while the
    // lists above expect it under DEMO. The three refused rows have an unknown lot, an unknown
    // client and no client.
    const struct {
        const char* call;
        int status;
    } saves[] = {
        {"warehouse_custom_lot_reasign N'ADMIN',  N'NOSUCH',  N'ACME', NULL", -1},
        {"warehouse_custom_lot_reasign N'ADMIN',  N'WH01-GENERAL-000001',  N'NOSUCH', NULL", -1},
        {"warehouse_custom_lot_reasign N'ADMIN',  N'WH01-GENERAL-000001', NULL, NULL", -1},
        {"warehouse_custom_lot_reasign N'ADMIN',  N'WH01-GENERAL-000001',  N'ACME',  N'Moved'", 0},
    };
    for (const auto& c : saves)
        EXPECT_EQ(answer(QLatin1String(c.call)).first, c.status) << c.call;
    EXPECT_EQ(count("SELECT count(*) FROM customs_lot WHERE custom_lot = 'WH01-GENERAL-000001' AND client = 'ACME'"
                    " AND remarks = 'Moved' AND maker = 'ADMIN'"),
              1);
}

// Parameterised tests run only once they are instantiated with values, so the tests above depend
// on this line. A new TEST_P in this class is covered by it without further registration.
TORVEKA_ON_BOTH_ENGINES(DataToolsServerTest);

} // namespace
