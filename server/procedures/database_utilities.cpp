// The database utilities of the miscellaneous tools screen: the installation backed up
// into a new file, the system logs cleared up to a date, the engine's version, and the
// accounts-receivable export of a company's posted debit notes.

#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "server/BoundStatement.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sqlite.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/UtilityTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <sqlite3.h>

namespace server::procedures {

namespace {

const QString kUtilityToolGroup = QStringLiteral("MISCELL_UTILITY_ZEV");

// The logs the clearing tool may empty, by the code of their row in the "AUDIT TRAIL" list.
struct ClearableLog {
    const char* kind;
    const char* description;
    const char* table;
    const char* timeColumn;
};
const ClearableLog kLogs[] = {
    {"APPLICATION", "Application Log ", "application_log", "log_time"},
    {"SCREEN", "Screen Access Log ", "user_login_history", "logged_at"},
    {"MESSAGE", "Message Centre ", "msg_center", "msg_date"},
    {"IMPORT", "Imported Files Log ", "import_file_log", "imported_at"},
};

// The one folder the service writes files in on its host: `backup` beside the
// installation file, the service's user's alone (docs/server.md, "Files the server
// writes").
QString backupFolder(const SqliteDb& db)
{
    return QFileInfo(db.location()).absoluteDir().filePath(QStringLiteral("backup"));
}

// The caller names the copy, never its folder: of a path typed on the screen only the last
// component counts, made a safe file name.
QString backupFileName(const QString& typed)
{
    const QString text = typed.trimmed();
    const QString last = text.mid(std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\')) + 1).trimmed();
    return last.isEmpty() ? QString() : platform::safeFileName(last);
}

// sql_database_backup (user, database, name): a consistent copy of the installation in a
// new file of the installation's backup folder; never over a file, never through a link,
// readable by the server's user alone (0600) whatever the umask. The answer names the
// copy. PostgreSQL's are made with pg_dump on the database server. A read call: the copy
// is of its snapshot, and SQLite copies only from a connection that is not writing.
void sql_database_backup(Context& ctx, const Args& args)
{
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("DB_BACKUP")))
        return;
    auto* sqlite = dynamic_cast<SqliteDb*>(&ctx.db());
    if (!sqlite) {
        ctx.answerStatus(-1, QStringLiteral("This database is backed up on its server with pg_dump."),
                         QStringLiteral("The backup tool writes SQLite installations only."));
        return;
    }
    const QString name = backupFileName(args.text(2));
    if (name.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("A file name must be specified."));
        return;
    }
    QFile made;
    QString failure;
    const QString path = platform::createPrivateFile(&made, backupFolder(*sqlite), name, &failure);
    if (path.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Database backup failed."), failure);
        return;
    }
    made.close();
    // The file is ours and empty; SQLite writes the copy into it, opening no link.
    sqlite3* destination = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &destination,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", sqlite->handle(), "main");
        if (!backup) {
            failure = QString::fromUtf8(sqlite3_errmsg(destination));
        } else {
            rc = sqlite3_backup_step(backup, -1);
            if (rc != SQLITE_DONE)
                failure = QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_backup_finish(backup);
        }
    } else {
        failure = QString::fromUtf8(destination ? sqlite3_errmsg(destination) : sqlite3_errstr(rc));
    }
    sqlite3_close(destination);
    if (!failure.isEmpty()) {
        QFile::remove(path);
        ctx.answerStatus(-1, QStringLiteral("Database backup failed."), failure);
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Database backed up."), QStringLiteral("The copy is %1 on the server.").arg(path));
}

// clear_log_manual (kind, end date, user): the chosen log's rows up to the end of the date.
void clear_log_manual(Context& ctx, const Args& args)
{
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("AUDIT TRAIL")))
        return;
    const QString kind = key(args, 0);
    if (kind.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please choose the log to clear."));
        return;
    }
    const QDate until = args.date(1);
    if (!until.isValid()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the End Date."));
        return;
    }
    for (const ClearableLog& log : kLogs) {
        if (kind.compare(QLatin1String(log.kind), Qt::CaseInsensitive) != 0)
            continue;
        const qint64 rows = ctx.exec("DELETE FROM " + QByteArray(log.table) + " WHERE " + QByteArray(log.timeColumn)
                                         + " < ?1",
                                     {QDateTime(until.addDays(1), QTime(0, 0))});
        ctx.answerStatus(0, QStringLiteral("%1cleared till %2.").arg(QLatin1String(log.description),
                                                                     until.toString(QStringLiteral("dd/MM/yyyy"))),
                         QStringLiteral("%1 record(s) deleted.").arg(rows));
        return;
    }
    ctx.answerStatus(-1, QStringLiteral("Log %1 cannot be cleared here.").arg(kind));
}

// sql_server_version_get: the engine's name and its major version (sqlmsg2).
void sql_server_version_get(Context& ctx, const Args&)
{
    if (ctx.db().engine() == Engine::Sqlite) {
        ctx.answerStatus(0, QStringLiteral("SQLite %1").arg(QLatin1String(sqlite3_libversion())),
                         QString::number(sqlite3_libversion_number() / 1000000));
        return;
    }
    const QString version = ctx.scalar("SHOW server_version").toString();
    ctx.answerStatus(0, QStringLiteral("PostgreSQL ") + version, version.section(u'.', 0, 0).section(u' ', 0, 0));
}

// The statement the SQL query tool's user typed: run as typed, in one transaction, over
// the application's tables only. The door is its own (CallRunner::runTypedQuery); no call
// text reaches here.
void runTypedQuery(Context& ctx, const QString& statement)
{
    if (!groupHoldsUtilityTool(ctx, QStringLiteral("SQL_QUERY")))
        ctx.raise(QStringLiteral("Your user group may not run this tool (SQL_QUERY)."), platform::kErrPermissionDenied);
    const QString text = statement.trimmed();
    if (text.isEmpty())
        ctx.raise(QStringLiteral("The statement is empty."));
    // Reading and changing rows: what the tool is for. Anything else (the engine's own
    // settings, attached files, schema, VACUUM INTO a file) is refused before it is read.
    static const QStringList kStatements = {QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("insert"),
                                            QStringLiteral("update"), QStringLiteral("delete"), QStringLiteral("replace"),
                                            QStringLiteral("values")};
    qsizetype end = 0;
    while (end < text.size() && (text.at(end).isLetter()))
        ++end;
    const QString first = text.left(end).toLower();
    if (!kStatements.contains(first))
        ctx.raise(QStringLiteral("The SQL query tool runs SELECT, INSERT, UPDATE and DELETE statements only, not %1.")
                      .arg(first.isEmpty() ? text.left(20) : first.toUpper()));
    Db::TypedStatementLimits limits;
    limits.tableAllowed = [](const QString& table) {
        return !table.isEmpty() && !forbiddenTable(table) && !table.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive);
    };
    limits.columnAllowed = [](const QString& column) { return !forbiddenColumn(column); };
    try {
        ctx.answer(ctx.db().runTypedStatement(text, limits));
    } catch (const StorageError& e) {
        // The user's statement is wrong or was refused: said in its own words, not as the
        // link failing (a lock held too long stays a busy error, worth sending again).
        if (e.kind() != StorageError::Kind::Other)
            throw;
        ctx.raise(e.message());
    }
}

// "dump tran <database> with no_log": the transaction log of the named installation,
// emptied. SQLite's is the WAL journal: checkpointed into the file and truncated, once
// the call's own transaction has ended. PostgreSQL keeps its write-ahead log itself.
void dump_transaction_log(Context& ctx, const Args& args)
{
    if (!groupHoldsUtilityTool(ctx, QStringLiteral("AUDIT TRAIL")))
        ctx.raise(QStringLiteral("Your user group may not run this tool (AUDIT TRAIL)."), platform::kErrPermissionDenied);
    const QString database = key(args, 0);
    const QString installed = installationSetting(ctx.db(), QStringLiteral("database_name"));
    if (database.isEmpty() || database.compare(installed, Qt::CaseInsensitive) != 0)
        ctx.raise(QStringLiteral("Database '%1' does not exist here.").arg(database), 911);
    if (ctx.db().engine() != Engine::Sqlite)
        ctx.raise(QStringLiteral("PostgreSQL keeps and recycles its write-ahead log itself; nothing to initialise."),
                  platform::kErrNotSupported);
    ctx.afterCommit([](Db& db, platform::ResultTable&) {
        auto* sqlite = dynamic_cast<SqliteDb*>(&db);
        if (!sqlite)
            return;
        int logFrames = 0;
        int checkpointed = 0;
        const int rc = sqlite3_wal_checkpoint_v2(sqlite->handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                                 &checkpointed);
        if (rc == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw ProcedureError(QStringLiteral("Other workstations are reading the database: its journal could not "
                                                "be emptied now. Try again when they are idle."));
        if (rc != SQLITE_OK)
            throw ProcedureError(QStringLiteral("The journal could not be emptied: %1")
                                     .arg(QString::fromUtf8(sqlite3_errmsg(sqlite->handle()))));
    });
}

// navision_ax_debit_note_export (user, company, journal, from, to): the company's posted
// debit notes of the range (either end open when blank), one line each, with the journal.
void navision_ax_debit_note_export(Context& ctx, const Args& args)
{
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("AR_EXPORT_NAVISION_AX")))
        return;
    ctx.answer(ctx.query(
        "SELECT ?2 AS journal_no, h.debit_note AS document_no, h.dn_date AS posting_date, h.client AS client,"
        " h.billto_code AS account_no, h.billto_name AS account_name, h.currency AS currency_code,"
        " h.dn_net AS amount, h.gst_amount AS tax_amount, h.dn_total AS amount_including_tax,"
        " h.document_ref AS external_document_no"
        " FROM debit_note_header h WHERE h.company = ?1 AND h.status = 'POSTED'"
        " AND (?3 IS NULL OR h.debit_note >= ?3) AND (?4 IS NULL OR h.debit_note <= ?4)"
        " ORDER BY h.debit_note",
        {key(args, 1), key(args, 2), keyOrNull(args, 3), keyOrNull(args, 4)}));
}

void demoDatabaseUtilities(Context& ctx, const InstallationOptions&)
{
    const struct {
        const char* code;
        const char* description;
    } tools[] = {
        {"SQL_QUERY", "SQL Query"},
        {"DB_BACKUP", "Backup Database"},
        {"AUDIT TRAIL", "System Logs Maintenance"},
        {"AR_EXPORT_NAVISION_AX", "AR Debit Note Export"},
    };
    int seq = 109;
    for (const auto& tool : tools) {
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {kUtilityToolGroup, QString::fromLatin1(tool.code), QString::fromLatin1(tool.description), ++seq});
        for (const char* group : {"SYSADMIN", "Default Admin"})
            ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                     {QString::fromLatin1(group), kUtilityToolGroup, QString::fromLatin1(tool.code)});
    }
    int logSeq = 0;
    for (const ClearableLog& log : kLogs)
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES ('AUDIT TRAIL', ?1, ?2,"
                 " ?3) ON CONFLICT (param_group, param_code) DO NOTHING",
                 {QString::fromLatin1(log.kind), QString::fromLatin1(log.description).trimmed(), ++logSeq});
    // The database's transaction log: emptied by its own statement, not by clear_log_manual.
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES ('AUDIT TRAIL', 'DATABASE',"
             " 'Database Transaction Log', ?1) ON CONFLICT (param_group, param_code) DO NOTHING",
             {++logSeq});
}

} // namespace

void registerDatabaseUtilities()
{
    registerProcedure(QStringLiteral("sql_database_backup"), sql_database_backup, Access::Read, actor(1).level(50));
    registerProcedure(QStringLiteral("clear_log_manual"), clear_log_manual, Access::Write, actor(3).level(50));
    // The engine and its version tell an intruder which faults to try: for administrators.
    registerProcedure(QStringLiteral("sql_server_version_get"), sql_server_version_get, Access::Read,
                      level(kAdministratorLevel));
    registerProcedure(QStringLiteral("navision_ax_debit_note_export"), navision_ax_debit_note_export, Access::Read,
                      actor(1));
    registerTypedQuery(runTypedQuery, signedOn().level(50));
    registerStatement(QStringLiteral("dump tran ? with no_log"), dump_transaction_log, Access::Read,
                      signedOn().level(50));
    registerInitStep(QStringLiteral("database utilities"), demoDatabaseUtilities);
}

} // namespace server::procedures
