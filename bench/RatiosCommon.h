/*
 * Builds two bench tables, serves them through registered server procedures, and runs the same
 * point select and ordered read through raw SQLite and raw libpq, so both paths can be timed on
 * equal work. An installation must be filled before the round trip or a raw reader is used,
 * because the lookups want ITEM-4242 to exist and the raw readers prepare their statements against
 * the tables on construction. The procedures must be registered before the round trip calls one by
 * name. Readers check what they fetched and stop the process when rows or values are absent, so a
 * benchmark cannot time an empty answer.
 */
#pragma once
// What the ratio benchmarks (ratios.cpp and its two helpers) share: the bench tables and
// procedures, the round trip, and raw SQLite on the same installation file.

#include "bench/BenchInstallation.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Database.h"
#include "server/Procedure.h"
#include "server/Storage.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace ratios {

constexpr int kItems = 10000;
constexpr int kGridRows = 100000;
constexpr int kBigRows = 1000000;
constexpr int kCols = 10;

// Copies the files under `from` to `to`, folders and all (a program folder's run-time
// folders into a benchmark's own).
inline bool copyTree(const QString& from, const QString& to)
{
    // Only files are visited, so an empty folder under `from` is not recreated.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below `from` is kept: with `from` /a, the file /a/b/c.txt lands in
        // `to`/b/c.txt. Its folder has to be made first, as QFile::copy creates none.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so a target that already exists ends the copy with
        // false; the files copied before it stay.
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

inline constexpr char kMainUid[] = "warehousedbo";
// The semicolon is also the separator of a connection string, so this password has to go through
// quoteConnectValue there.
inline constexpr char kMainPwd[] = "main;pass";

inline void bench_item_get(server::Context& ctx, const server::Args& args)
{
    ctx.answer(ctx.readByKey(QStringLiteral("bench_item"), {QStringLiteral("item_code")}, {args.text(0)}));
}

// Both raw readers take this same text, so a change here changes every side of the comparison.
// RawLibpq rewrites ?1 to $1, so the limit must stay the sole parameter.
inline const QByteArray kOrderRows = "SELECT order_no, client, order_date, qty, uom, description, status, weight, zone, remark"
                              " FROM bench_order ORDER BY order_no LIMIT ?1";

// Rows of a typical order list: texts, whole numbers, decimals and dates, one null column.
inline void bench_order_rows(server::Context& ctx, const server::Args& args)
{
    ctx.answerQuery(kOrderRows, {args.integer(0, kGridRows)});
}

inline void registerBenchProcedures()
{
    server::registerProcedure(QStringLiteral("bench_item_get"), bench_item_get, server::Access::Read);
    server::registerProcedure(QStringLiteral("bench_order_rows"), bench_order_rows, server::Access::Read);
}

inline void fill(server::Db& db, int orders)
{
    // Tables and rows go in under one write transaction, which spares a commit per batch. The
    // CREATE statements have no IF NOT EXISTS, so the file must not hold these tables yet.
    db.begin(server::Access::Write);
    db.lockSchema();
    db.execScript("CREATE TABLE bench_item (item_code TEXT PRIMARY KEY COLLATE NOCASE, description TEXT,"
                  " qty_on_hand NUMERIC, expiry DATE);"
                  "CREATE TABLE bench_order (order_no TEXT PRIMARY KEY, client TEXT, order_date DATE, qty INTEGER,"
                  " uom TEXT, description TEXT, status TEXT, weight NUMERIC, zone TEXT, remark TEXT);");
    // Writes the rows as multi-row INSERTs of up to 500; the min shortens the last one when `rows`
    // is not a multiple. For bench_order a full batch binds 500 * 10 = 5000 values, and SQLite
    // caps the parameters of a statement, so raise kBatch with care.
    auto insert = [&](const QByteArray& head, int columns, int rows, const std::function<QVariantList(int)>& row) {
        constexpr int kBatch = 500;
        for (int first = 0; first < rows; first += kBatch) {
            const int count = std::min(kBatch, rows - first);
            QByteArray sql = head;
            QVariantList binds;
            for (int r = 0; r < count; ++r) {
                sql += r ? ", (" : "(";
                for (int c = 0; c < columns; ++c)
                    sql += (c ? ", ?" : "?") + QByteArray::number(r * columns + c + 1);
                sql += ')';
                binds += row(first + r);
            }
            db.exec(sql, binds);
        }
    };
    // Item 4242, the one the point selects ask for, gets a quantity of 4242 * 3 = 12726, which
    // keeps their empty-value checks satisfied.
    insert("INSERT INTO bench_item VALUES ", 4, kItems, [](int i) {
        return QVariantList{QStringLiteral("ITEM-%1").arg(i), QStringLiteral("Item number %1").arg(i), i * 3,
                            QDate(2014, 6, 1)};
    });
    insert("INSERT INTO bench_order VALUES ", kCols, orders, [](int i) {
        // Padding to eight digits makes text order match number order: 42 becomes ORD00000042.
        // ORDER BY order_no therefore returns the rows in the order they were inserted.
        return QVariantList{QStringLiteral("ORD%1").arg(i, 8, 10, QLatin1Char('0')),
                            QStringLiteral("CLIENT%1").arg(i % 97),
                            QDate(2024, 1, 1).addDays(i % 300),
                            i * 3 % 1000,
                            QStringLiteral("EA"),
                            QStringLiteral("Item description %1").arg(i % 5000),
                            QStringLiteral("WAITING"),
                            (i % 17) * 1.25,
                            QStringLiteral("Z%1").arg(i % 40),
                            QVariant()};
    });
    db.commit();
}

// The number must stay below kItems, and the raw readers' key must name the same item, or the
// timings no longer compare like with like.
inline const QString kRoundTripCall = QStringLiteral("exec bench_item_get  N'ITEM-4242'");

inline void roundTrip(platform::Connection& connection)
{
    platform::DbError error;
    auto rs = connection.OpenRecordset(kRoundTripCall, &error);
    if (!rs || rs->RecordCount() != 1)
        qFatal("the round trip failed: %s", qPrintable(error.description));
    // Fetching a field by name makes the round trip include getting a value out of the recordset,
    // as a caller would.
    const QVariant value = rs->Fields(QStringLiteral("qty_on_hand"));
    if (value.isNull())
        qFatal("no value");
}

// The rows of a read, as the plain C loop of a client holds them: every column's text
// copied into the answer's strings.
using RawTable = QList<QStringList>;

// What the raw anchors share: a point select and the grid's read.
class RawReader {
public:
    // Virtual so that deleting a reader through this base still releases its statements and
    // connection.
    virtual ~RawReader() = default;
    // The grid's statement: `rows` rows into `table`, what it held freed first.
    virtual void readRowsInto(RawTable& table, int rows) = 0;
};

// Raw SQLite on the installation file: each statement prepared once, stepped, every
// column's text copied into the answer's strings.
struct RawSqlite final : RawReader {
    sqlite3* db = nullptr;
    sqlite3_stmt* point = nullptr;
    sqlite3_stmt* rows = nullptr;
    const QByteArray pointSql = "SELECT * FROM bench_item WHERE item_code = ?1";
    const QByteArray key = "ITEM-4242";

    explicit RawSqlite(const QString& path)
    {
        // Without the CREATE flag a wrong path fails here instead of making an empty database.
        // NOMUTEX leaves out SQLite's own locking, so one thread at a time may use this
        // connection.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
            != SQLITE_OK)
            qFatal("raw SQLite cannot open %s", qPrintable(path));
        // Waits up to five seconds for a lock held by another connection to the same file before
        // giving up.
        sqlite3_busy_timeout(db, 5000);
        // The persistent flag tells SQLite that the statement will be kept and reused for long.
        sqlite3_prepare_v3(db, pointSql.constData(), int(pointSql.size()), SQLITE_PREPARE_PERSISTENT, &point, nullptr);
        sqlite3_prepare_v3(db, kOrderRows.constData(), int(kOrderRows.size()), SQLITE_PREPARE_PERSISTENT, &rows,
                           nullptr);
    }
    ~RawSqlite() override
    {
        // Statements are finalized before their connection is closed; sqlite3_finalize accepts
        // null.
        sqlite3_finalize(point);
        sqlite3_finalize(rows);
        sqlite3_close_v2(db);
    }

    static QStringList rowTexts(sqlite3_stmt* stmt)
    {
        const int n = sqlite3_column_count(stmt);
        QStringList row;
        row.reserve(n);
        // SQLite converts numbers to text here. A null column gives a null pointer with length
        // zero, which becomes a null string. The text must be copied now, as the next step or
        // reset invalidates the pointer.
        for (int i = 0; i < n; ++i)
            row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                         sqlite3_column_bytes(stmt, i)));
        return row;
    }

    static void readRow(sqlite3_stmt* stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_ROW)
            qFatal("raw select found nothing");
        const QStringList answer = rowTexts(stmt);
        // Column 2, counted from zero, is qty_on_hand; value() gives an empty string for a shorter
        // row, so that stops here too.
        if (answer.value(2).isEmpty())
            qFatal("no value");
    }

    // The anchor of the round trip: bind, step, copy the row's texts, reset.
    void prepared()
    {
        // SQLITE_STATIC means SQLite keeps the pointer without copying, which holds because `key`
        // lives as long as the reader.
        sqlite3_bind_text(point, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        readRow(point);
        // The reset ends the read and lets the next call bind again; binding a statement that is
        // still mid-step is refused.
        sqlite3_reset(point);
    }

    // The same select, but parsed and planned on each call, so its distance from prepared() is the
    // cost of preparing.
    void unprepared()
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, pointSql.constData(), int(pointSql.size()), &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        readRow(stmt);
        sqlite3_finalize(stmt);
    }

    void readRowsInto(RawTable& table, int count) override
    {
        table.clear();
        table.reserve(count);
        sqlite3_bind_int(rows, 1, count);
        while (sqlite3_step(rows) == SQLITE_ROW)
            table.append(rowTexts(rows));
        // Resetting before the check ends the read on the file. The count matches only if the
        // table holds at least `count` rows, since the limit cannot add any.
        sqlite3_reset(rows);
        if (table.size() != count)
            qFatal("raw SQLite read %lld of %d rows", qlonglong(table.size()), count);
    }
};

// Raw libpq on the same database, over the same kind of link as the program's: each
// statement prepared once, executed, every column's text copied into the answer's strings.
struct RawLibpq final : RawReader {
    PGconn* conn = nullptr;
    explicit RawLibpq(const QString& connectString)
    {
        const platform::ConnectionParams p = platform::ConnectionParams::parse(connectString);
        QByteArray info = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4' password='%5'")
                              .arg(p.server, p.keys.value(QStringLiteral("PORT")), p.database, p.uid, p.pwd)
                              .toUtf8();
        const QString sslmode = p.keys.value(QStringLiteral("SSLMODE"));
        if (!sslmode.isEmpty())
            info += " sslmode='" + sslmode.toUtf8() + '\'';
        conn = PQconnectdb(info.constData());
        // A failed connection must still be finished to free it. `conn` is then left null, and
        // callers have to test it before running a read.
        if (PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            conn = nullptr;
            return;
        }
        // Each PGresult must be cleared, even one that carries no rows. The names "point" and
        // "rows" stay valid for the life of this connection.
        PQclear(PQprepare(conn, "point", "SELECT * FROM bench_item WHERE item_code = $1", 1, nullptr));
        const QByteArray rows = QByteArray(kOrderRows).replace("?1", "$1");
        PQclear(PQprepare(conn, "rows", rows.constData(), 1, nullptr));
    }
    ~RawLibpq() override { PQfinish(conn); }

    static QStringList rowTexts(const PGresult* res, int r)
    {
        const int n = PQnfields(res);
        QStringList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.append(QString::fromUtf8(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
        return row;
    }

    void prepared()
    {
        const char* values[] = {"ITEM-4242"};
        PGresult* res = PQexecPrepared(conn, "point", 1, values, nullptr, nullptr, 0);
        // A failed execution also has zero tuples, so it stops here as well.
        if (PQntuples(res) != 1)
            qFatal("raw libpq found nothing");
        // The texts are copied before PQclear, which frees the memory they point into.
        const QStringList answer = rowTexts(res, 0);
        PQclear(res);
        if (answer.value(2).isEmpty())
            qFatal("no value");
    }

    void readRowsInto(RawTable& table, int count) override
    {
        table.clear();
        table.reserve(count);
        const QByteArray limit = QByteArray::number(count);
        const char* values[] = {limit.constData()};
        // libpq holds the entire result in memory before the first row is copied, whereas the
        // SQLite reader copies row by row as it steps. The final 0 asks for text format.
        PGresult* res = PQexecPrepared(conn, "rows", 1, values, nullptr, nullptr, 0);
        const int n = PQntuples(res);
        for (int r = 0; r < n; ++r)
            table.append(rowTexts(res, r));
        PQclear(res);
        if (table.size() != count)
            qFatal("raw libpq read %lld of %d rows", qlonglong(table.size()), count);
    }
};

// The main account's connection string to an installation file, acting in a session of
// ADMIN.
inline QString mainConnectString(const QString& path)
{
    // Each call opens a new session on the installation, so the string is best built once per
    // connection.
    return QStringLiteral("DRIVER={TORVEKA Embedded};SERVER=%1;DATABASE=torvekawms;UID=%2;PWD=%3")
               .arg(path, QString::fromLatin1(kMainUid), platform::quoteConnectValue(QString::fromLatin1(kMainPwd)))
           + benchsupport::sessionKey(path);
}

// The connection as the program's shared database, ADMIN signed on, for Load_Grid.
inline bool installAsSharedDatabase(const QString& connectString)
{
    // The login is filled in even when opening fails, so callers must check the returned value.
    // The user, group and level repeat those of the session that sessionKey opens.
    platform::DbError error;
    g_sConnectString = connectString;
    g_oDatabase = platform::OpenDatabase(connectString, &error);
    g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
    g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
    g_oLogin->setAccessLvl(50);
    return g_oDatabase != nullptr;
}

} // namespace ratios
