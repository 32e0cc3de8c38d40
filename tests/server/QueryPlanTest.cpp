// Costs that grow with the warehouse: every registered procedure runs on the demo grown to
// 100 times its documents, called with the call texts the demo's screens send
// (data/demo_calls.txt) or, for a procedure none of them names, with a few shapes of
// arguments. Before each statement runs, the engine explains its plan (SQLite's EXPLAIN
// QUERY PLAN, PostgreSQL's EXPLAIN with sequential scans priced out, so that a scan left
// in the plan means no index serves it). A full scan of a table that grows with the
// warehouse fails the test where its cost multiplies:
//   - inside a correlated subquery, or as an inner loop of a join: once per outer row;
//   - in a statement the call runs more than once: once per pass of the procedure's loop;
//   - where the statement looks a row up by a key it is given (`col = ?n`): a look-up
//     that should cost one probe costs the whole table.
// An index search made once per outer row fails it too where the key it searches on leaves
// more than a few hundred rows of the grown data to filter (the most rows one key value
// holds): a probe that should find a row or two reads a warehouse's worth.
// Reviewed exceptions stand below with their reason.

#include "server/Postgres.h"
#include "tests/server/ArgumentShapes.h"
#include "server/Procedure.h"
#include "server/Storage.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <span>
#include <vector>
#include <gtest/gtest.h>

#ifndef TORVEKA_DEMO_CALLS
#define TORVEKA_DEMO_CALLS ""
#endif

namespace {

constexpr int kScale = 100;
constexpr qint64 kBigTable = 10000;
// The most rows an index search made once per outer row may leave to filter.
constexpr qint64 kRowsToFilter = 300;

// Tables that grow with a site, whatever the demo holds of them: the documents the scale
// fixture grows, and the master data and logs a site piles up in thousands. SQLite, which
// keeps no statistics here, plans every table as a big one; PostgreSQL plans from what it
// finds, so there only the tables the fixture made big count.
const QSet<QString>& growingTables()
{
    static const QSet<QString> names = [] {
        QSet<QString> set{
            "acc_bank_transaction", "acc_service_quotation", "ams_works_task", "ams_works_part", "crm_job_part",
            "crm_appt_slot",
            "product", "product_uom", "product_barcode", "product_serial", "customer", "customer_delivery",
            "application_log", "user_login_history", "email_queue", "print_queue", "interface_queue",
            "interface_workspace", "interface_workspace_msg", "report_history", "msg_center", "stock_closing_qty",
            "upload_picklist", "whse_move_import", "import_file_log", "crm_job", "crm_warranty", "ams_works_order",
            "file_attachment", "shipment_packing", "shipment_packing_carton_line", "shipment_packing_package",
            "ams_request", "ams_request_status", "ams_plan", "ams_plan_task", "ams_plan_part",
            // One row for every count a site ever opened.
            "client_activity",
        };
        for (const QString& table : testsupport::grownTables())
            set.insert(table);
        return set;
    }();
    return names;
}

// Reviewed: the procedure, the table, and why its full scan is what the work needs.
struct Exception {
    const char* procedure;
    const char* table;
    const char* reason;
};
const Exception kReviewed[] = {
    // The zone list counts each zone's pallets: the stock of the zone's warehouse is read
    // once per zone, and a warehouse has a handful of zones. (PostgreSQL hashes the
    // warehouse's stock where the demo keeps it all in one warehouse; SQLite reads it
    // through stock_by_location.)
    {"get_zone", "stock", "counts each zone's pallets; zones are few"},
    // Both read every stock line of one warehouse whatever index serves them (a count of
    // the warehouse's pallets; a pallet matched anywhere in its number). Where the demo
    // keeps nearly all stock in one warehouse, PostgreSQL weighs the warehouse's own
    // index and the item index (warehouse as its third column) alike and may take either.
    {"get_warehouse", "stock", "counts every pallet of the warehouse"},
    {"get_history_pallet", "stock", "matches part of a pallet number in the warehouse's stock"},
};

// Searches found leaving hundreds of rows to filter per outer row and not yet mended
// (none now): listed, so that a new one fails the test while these are told.
const std::vector<Exception> kWideSearchesToMend = {};

bool listed(std::span<const Exception> list, const QString& procedure, const QString& table)
{
    return std::any_of(list.begin(), list.end(), [&](const Exception& e) {
        return procedure.compare(QLatin1String(e.procedure), Qt::CaseInsensitive) == 0
               && table.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0;
    });
}

bool toMend(const QString& procedure, const QString& table)
{
    return listed(kWideSearchesToMend, procedure, table);
}

bool reviewed(const QString& procedure, const QString& table)
{
    return listed(kReviewed, procedure, table);
}

// One scan of a table in a plan.
struct Scan {
    QString name;  // the table, or the alias the plan names it by
    QString alias;
    bool full = false;
    bool perOuterRow = false; // inside a correlated subquery, or an inner loop of a join
    QString where;            // which, for the message
    QString path;             // the plan's nodes down to the scan, for the message
    double rows = -1;         // the rows the planner expects it to find (PostgreSQL)
    QStringList searchedOn;   // an index search's columns bound by its condition
    bool filtered = false;    // more conditions than the index's are tested on its rows
};

// The columns an index condition binds: `col=?` (SQLite) or `((col)::text = ...)`
// (PostgreSQL); whatever else the pattern catches is no column of the table and is left out
// by the caller.
QStringList conditionColumns(QString condition)
{
    static const QRegularExpression cast(QStringLiteral("::[a-z ]+"));
    static const QRegularExpression bound(QStringLiteral("\\b(\\w+)\\)*\\s*[=<>]"));
    condition.remove(cast);
    QStringList columns;
    for (auto it = bound.globalMatch(condition); it.hasNext();) {
        const QString column = it.next().captured(1).toLower();
        if (!columns.contains(column))
            columns << column;
    }
    return columns;
}

// ---- SQLite: EXPLAIN QUERY PLAN ------------------------------------------------------------

struct SqliteNode {
    int id = 0;
    int parent = 0;
    QString detail;
};

QList<Scan> sqliteScans(const platform::ResultTable& plan)
{
    QList<SqliteNode> nodes;
    for (const QVariantList& row : plan.rows)
        nodes.append({row.value(0).toInt(), row.value(1).toInt(), row.value(3).toString()});
    QHash<int, const SqliteNode*> byId;
    for (const SqliteNode& n : nodes)
        byId.insert(n.id, &n);
    static const QRegularExpression loop(QStringLiteral("^(SCAN|SEARCH) (\\S+)(?: AS (\\S+))?(.*)$"));
    QList<Scan> scans;
    QHash<int, int> loopsSeen; // per parent: scans and searches so far (join loops, in nesting order)
    for (const SqliteNode& n : nodes) {
        const QRegularExpressionMatch m = loop.match(n.detail);
        if (!m.hasMatch())
            continue;
        const int position = loopsSeen[n.parent]++;
        Scan scan;
        scan.name = m.captured(2);
        scan.alias = m.captured(3).isEmpty() ? scan.name : m.captured(3);
        const QString how = m.captured(4);
        // A SEARCH with no constraint in brackets walks the whole index; an automatic
        // index is built from the whole table.
        scan.full = m.captured(1) == u"SCAN" || how.contains(QLatin1String("AUTOMATIC")) || !how.contains(u'(');
        if (!scan.full && how.contains(u'('))
            scan.searchedOn = conditionColumns(how.mid(how.indexOf(u'(')));
        if (position > 0) {
            scan.perOuterRow = true;
            scan.where = QStringLiteral("an inner loop of a join");
        }
        scan.path = n.detail;
        for (const SqliteNode* p = byId.value(n.parent); p; p = byId.value(p->parent))
            scan.path.prepend(p->detail + QStringLiteral(" > "));
        for (const SqliteNode* p = byId.value(n.parent); p; p = byId.value(p->parent)) {
            if (p->detail.startsWith(QLatin1String("CORRELATED"))) {
                scan.perOuterRow = true;
                scan.where = QStringLiteral("a correlated subquery");
                break;
            }
        }
        scans.append(scan);
    }
    return scans;
}

// ---- PostgreSQL: EXPLAIN (FORMAT JSON) -----------------------------------------------------

// The first column of an index, by its name.
using LeadingColumn = std::function<QString(const QString&)>;

// Whether an index scan's condition bounds the index's first column: a condition on later
// columns alone walks the whole index.
bool boundsLeading(const QJsonObject& scan, const LeadingColumn& leading)
{
    const QString condition = scan.value(QLatin1String("Index Cond")).toString();
    if (condition.isEmpty())
        return false;
    const QString first = leading(scan.value(QLatin1String("Index Name")).toString());
    return first.isEmpty()
           || condition.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(first))));
}

// Whether a bitmap heap scan's bitmaps come from bounded index scans (through BitmapAnd
// and BitmapOr: one bounded index scan narrows an AND; an OR needs every side bounded).
bool boundedBitmap(const QJsonObject& node, const LeadingColumn& leading)
{
    const QString type = node.value(QLatin1String("Node Type")).toString();
    if (type == u"Bitmap Index Scan")
        return boundsLeading(node, leading);
    const QJsonArray children = node.value(QLatin1String("Plans")).toArray();
    if (type == u"BitmapOr")
        return std::all_of(children.begin(), children.end(),
                           [&](const QJsonValue& c) { return boundedBitmap(c.toObject(), leading); });
    return std::any_of(children.begin(), children.end(),
                       [&](const QJsonValue& c) { return boundedBitmap(c.toObject(), leading); });
}

// `hashed`: the subplans the plan runs once and hashes (its conditions name them
// "hashed SubPlan N"), whatever their own node says.
void postgresScans(const QJsonObject& node, bool perOuterRow, const QString& where, bool innerOfLoop,
                   const QString& path, const LeadingColumn& leading, const QSet<QString>& hashed, QList<Scan>* out)
{
    const QString type = node.value(QLatin1String("Node Type")).toString();
    const QString relationship = node.value(QLatin1String("Parent Relationship")).toString();
    const QString pathHere = (path.isEmpty() ? QString() : path + QStringLiteral(" > ")) + type
                              + (relationship.isEmpty() ? QString() : u'(' + relationship + u')');
    const QString subplan = node.value(QLatin1String("Subplan Name")).toString();
    QString here = where;
    if (relationship == u"SubPlan" && !subplan.startsWith(QLatin1String("hashed")) && !hashed.contains(subplan)) {
        perOuterRow = true;
        here = QStringLiteral("a correlated subquery");
    }
    if (innerOfLoop && relationship == u"Inner") {
        perOuterRow = true;
        here = QStringLiteral("an inner loop of a join");
    }
    const QString relation = node.value(QLatin1String("Relation Name")).toString();
    if (!relation.isEmpty()) {
        Scan scan;
        scan.name = relation;
        scan.alias = node.value(QLatin1String("Alias")).toString();
        scan.full = type == u"Seq Scan"
                    || ((type == u"Index Scan" || type == u"Index Only Scan") && !boundsLeading(node, leading));
        if (type == u"Bitmap Heap Scan")
            scan.full = !boundedBitmap(node, leading);
        if (!scan.full) {
            QString condition = node.value(QLatin1String("Index Cond")).toString();
            if (type == u"Bitmap Heap Scan")
                condition = node.value(QLatin1String("Recheck Cond")).toString();
            scan.searchedOn = conditionColumns(condition);
            scan.filtered = node.contains(QLatin1String("Filter"));
        }
        scan.perOuterRow = perOuterRow;
        scan.where = here;
        scan.path = pathHere;
        scan.rows = node.value(QLatin1String("Plan Rows")).toDouble();
        out->append(scan);
    }
    // What a Materialize or a Hash keeps is read once, whoever loops over it; the inner
    // side of a loop whose outer side is one row (a key looked up) runs once.
    const bool keeps = type == u"Materialize" || type == u"Hash" || type == u"Memoize";
    const QJsonArray children = node.value(QLatin1String("Plans")).toArray();
    bool loops = type == u"Nested Loop";
    for (const QJsonValue& child : children)
        if (loops && child.toObject().value(QLatin1String("Parent Relationship")).toString() == u"Outer")
            loops = child.toObject().value(QLatin1String("Plan Rows")).toDouble() > 1;
    for (const QJsonValue& child : children)
        postgresScans(child.toObject(), perOuterRow && !keeps, keeps ? where : here, loops, pathHere, leading, hashed,
                      out);
}

QList<Scan> postgresScans(const platform::ResultTable& plan, const LeadingColumn& leading)
{
    QList<Scan> scans;
    const QString text = plan.rows.value(0).value(0).toString();
    static const QRegularExpression hashedName(QStringLiteral("hashed (SubPlan \\d+)"));
    QSet<QString> hashed;
    for (auto it = hashedName.globalMatch(text); it.hasNext();)
        hashed.insert(it.next().captured(1));
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    for (const QJsonValue& entry : doc.array())
        postgresScans(entry.toObject().value(QLatin1String("Plan")).toObject(), false, QString(), false, QString(),
                      leading, hashed, &scans);
    return scans;
}

// ---- what a statement looks up by key -------------------------------------------------------

// The columns a statement compares with a value it is given (`[alias.]col = ?n` either way
// round), without the optional filters (`?n IS NULL OR col = ?n`), as alias -> columns
// ("" for an unqualified column).
QMultiHash<QString, QString> keyedColumns(const QByteArray& sql)
{
    const QString text = QString::fromUtf8(sql);
    QSet<QString> optional;
    static const QRegularExpression unset(QStringLiteral("\\?(\\d+)\\s+IS\\s+NULL"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = unset.globalMatch(text); it.hasNext();)
        optional.insert(it.next().captured(1));
    QMultiHash<QString, QString> keyed;
    static const QRegularExpression left(QStringLiteral("(?:(\\w+)\\.)?(\\w+)\\s*=\\s*\\?(\\d+)"));
    static const QRegularExpression right(QStringLiteral("\\?(\\d+)\\s*=\\s*(?:(\\w+)\\.)?(\\w+)"));
    for (auto it = left.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!optional.contains(m.captured(3)))
            keyed.insert(m.captured(1).toLower(), m.captured(2).toLower());
    }
    for (auto it = right.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!optional.contains(m.captured(1)))
            keyed.insert(m.captured(2).toLower(), m.captured(3).toLower());
    }
    return keyed;
}

// alias -> table, from FROM and JOIN clauses.
QMultiHash<QString, QString> aliases(const QByteArray& sql)
{
    QMultiHash<QString, QString> out;
    static const QRegularExpression from(
        QStringLiteral("\\b(?:FROM|JOIN|UPDATE|INTO)\\s+(\\w+)(?:\\s+(?:AS\\s+)?(?!(?:WHERE|JOIN|LEFT|INNER|ON|SET|"
                       "ORDER|GROUP|CROSS|UNION|LIMIT|VALUES|USING|HAVING|AND|OR)\\b)(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = from.globalMatch(QString::fromUtf8(sql)); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1).toLower();
        out.insert(table, table);
        if (!m.captured(2).isEmpty())
            out.insert(m.captured(2).toLower(), table);
    }
    return out;
}

// ---- the database, explained as it goes -----------------------------------------------------

struct Finding {
    QString procedure;
    QString table;
    QString why;
    QByteArray sql;
    QString plan;
};

class ExplainingDb final : public server::Db {
public:
    ExplainingDb(server::Db& inner, QHash<QString, qint64> sizes) : inner_(inner), sizes_(std::move(sizes)) {}

    void startCall(const QString& procedure)
    {
        procedure_ = procedure;
        runs_.clear();
    }
    const QList<Finding>& findings() const { return findings_; }
    const QList<Finding>& stillToMend() const { return toMend_; }
    const QStringList& unexplained() const { return unexplained_; }

    server::Engine engine() const override { return inner_.engine(); }
    QString location() const override { return inner_.location(); }
    qint64 exec(const QByteArray& sql, const QVariantList& binds) override
    {
        explain(sql, binds);
        return inner_.exec(sql, binds);
    }
    platform::ResultTable query(const QByteArray& sql, const QVariantList& binds) override
    {
        explain(sql, binds);
        return inner_.query(sql, binds);
    }
    void execScript(const QByteArray& script) override { inner_.execScript(script); }
    void begin(server::Access access, bool oneStatement = false) override { inner_.begin(access, oneStatement); }
    void commit() override { inner_.commit(); }
    void rollback() noexcept override { inner_.rollback(); }
    bool inTransaction() const override { return inner_.inTransaction(); }
    void setQueryTimeout(int seconds) override { inner_.setQueryTimeout(seconds); }
    void setWaitLimits(int lockWaitMs, int idleTransactionMs) override
    {
        inner_.setWaitLimits(lockWaitMs, idleTransactionMs);
    }
    QString tableName(const QString& name) override { return inner_.tableName(name); }
    QStringList columnNames(const QString& table) override { return inner_.columnNames(table); }
    QStringList tableNames() override { return inner_.tableNames(); }
    QStringList writableColumns(const QString& table) override { return inner_.writableColumns(table); }
    QStringList referencedTables(const QString& table) override { return inner_.referencedTables(table); }
    QByteArray forUpdate() const override { return inner_.forUpdate(); }
    void lockSchema() override { inner_.lockSchema(); }
    void prepareSchema() override { inner_.prepareSchema(); }
    QByteArray adaptScript(const QByteArray& script) const override { return inner_.adaptScript(script); }
    void resetIdentity(const QString& table) override { inner_.resetIdentity(table); }
    server::StorageSpace space() override { return inner_.space(); }
    bool checkAccount(const QString& uid, const QString& password) override
    {
        return inner_.checkAccount(uid, password);
    }
    QString accountSecret(const QString& uid, const QString& password, int iterations) override
    {
        return inner_.accountSecret(uid, password, iterations);
    }
    void storeAccount(const QString& uid, const QString& secret) override { inner_.storeAccount(uid, secret); }

private:
    QString leadingColumn(const QString& index)
    {
        auto found = leading_.constFind(index);
        if (found == leading_.constEnd())
            found = leading_.insert(
                index, inner_.scalar("SELECT a.attname::text FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid"
                                     " JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]"
                                     " WHERE c.relname = ?1",
                                     {index})
                           .toString());
        return found.value();
    }

    bool grows(const QString& table) const
    {
        if (sizes_.value(table) > kBigTable)
            return true;
        if (inner_.engine() == server::Engine::Postgres)
            return testsupport::grownTables().contains(table);
        return growingTables().contains(table);
    }

    void explain(const QByteArray& sql, const QVariantList& binds)
    {
        const QByteArray head = sql.trimmed().left(7).toUpper();
        if (!head.startsWith("SELECT") && !head.startsWith("WITH") && !head.startsWith("INSERT")
            && !head.startsWith("UPDATE") && !head.startsWith("DELETE"))
            return;
        const int run = ++runs_[sql];
        QList<Scan> scans;
        try {
            if (inner_.engine() == server::Engine::Postgres)
                scans = postgresScans(inner_.query("EXPLAIN (FORMAT JSON) " + sql, binds),
                                      [this](const QString& index) { return leadingColumn(index); });
            else
                scans = sqliteScans(inner_.query("EXPLAIN QUERY PLAN " + sql, binds));
        } catch (const server::StorageError& e) {
            unexplained_ << QStringLiteral("%1: %2 (%3)").arg(procedure_, e.message(), QString::fromUtf8(sql.left(120)));
            throw;
        }
        const QMultiHash<QString, QString> tables = aliases(sql);
        const QMultiHash<QString, QString> keyed = keyedColumns(sql);
        for (const Scan& scan : std::as_const(scans)) {
            if (!scan.full) {
                searchFinding(scan, tables, keyed, sql);
                continue;
            }
            const QString alias = scan.alias.toLower();
            const QStringList candidates = tablesOf(scan, tables);
            for (const QString& table : std::as_const(candidates)) {
                if (!grows(table) || reviewed(procedure_, table))
                    continue;
                QString why;
                if (scan.perOuterRow) {
                    why = QStringLiteral("scanned whole in %1").arg(scan.where);
                } else if (run == 2) {
                    why = QStringLiteral("scanned whole by a statement the call runs again and again");
                } else if (scan.rows < 0 || scan.rows * 10 < sizes_.value(table)) {
                    // (PostgreSQL, which knows the data: a key most rows share is no look-up.)
                    const QStringList columns = inner_.columnNames(table);
                    QStringList named;
                    for (auto it = keyed.constBegin(); it != keyed.constEnd(); ++it)
                        if ((it.key() == alias || (it.key().isEmpty() && candidates.size() == 1)
                             || it.key() == table)
                            && columns.contains(it.value(), Qt::CaseInsensitive))
                            named << it.value();
                    if (!named.isEmpty())
                        why = QStringLiteral("scanned whole to look up %1").arg(named.join(u", "));
                }
                if (!why.isEmpty())
                    findings_.append({procedure_, table, why, sql, scan.path});
            }
        }
    }

    // The most rows one value of `columns` holds in `table` (kept per table and columns).
    qint64 mostPerKey(const QString& table, const QStringList& columns)
    {
        const QString key = table + u':' + columns.join(u',');
        auto found = mostPerKey_.constFind(key);
        if (found == mostPerKey_.constEnd())
        {
            // A NULL key matches nothing a search is given.
            QByteArrayList given;
            for (const QString& column : columns)
                given << column.toUtf8() + " IS NOT NULL";
            found = mostPerKey_.insert(key, inner_.scalar("SELECT max(n) FROM (SELECT count(*) AS n FROM "
                                                          + table.toUtf8() + " WHERE " + given.join(" AND ")
                                                          + " GROUP BY " + columns.join(u", ").toUtf8() + ") g")
                                                .toLongLong());
        }
        return found.value();
    }

    // The tables a scan may be of: by the alias the statement gives, else by its name.
    static QStringList tablesOf(const Scan& scan, const QMultiHash<QString, QString>& tables)
    {
        QStringList candidates = tables.values(scan.alias.toLower());
        if (candidates.isEmpty())
            candidates << scan.name.toLower();
        return candidates;
    }

    // An index search once per outer row that leaves many rows to filter: the statement
    // tests more of the table's columns than the search binds (PostgreSQL says so with a
    // Filter on the node).
    void searchFinding(const Scan& scan, const QMultiHash<QString, QString>& tables,
                       const QMultiHash<QString, QString>& keyed, const QByteArray& sql)
    {
        if (!scan.perOuterRow || scan.searchedOn.isEmpty())
            return;
        const QString alias = scan.alias.toLower();
        for (const QString& table : tablesOf(scan, tables)) {
            if (!grows(table) || reviewed(procedure_, table))
                continue;
            const QStringList columns = inner_.columnNames(table);
            QStringList searched;
            for (const QString& c : scan.searchedOn)
                if (columns.contains(c, Qt::CaseInsensitive))
                    searched << c;
            bool filtered = scan.filtered;
            for (auto it = keyed.constBegin(); it != keyed.constEnd() && !filtered; ++it)
                filtered = (it.key() == alias || it.key() == table) && !searched.contains(it.value())
                           && columns.contains(it.value(), Qt::CaseInsensitive);
            if (!filtered || searched.isEmpty())
                continue;
            const qint64 most = mostPerKey(table, searched);
            if (most > kRowsToFilter)
                (::toMend(procedure_, table) ? toMend_ : findings_).append({procedure_, table,
                                  QStringLiteral("searched on (%1) in %2, which leaves up to %3 rows to filter")
                                      .arg(searched.join(u", "), scan.where)
                                      .arg(most),
                                  sql, scan.path});
        }
    }

    server::Db& inner_;
    QHash<QString, qint64> sizes_;
    QHash<QString, qint64> mostPerKey_;
    QList<Finding> toMend_;
    QString procedure_;
    QHash<QByteArray, int> runs_;
    QHash<QString, QString> leading_;
    QList<Finding> findings_;
    QStringList unexplained_;
};

// ---- the calls --------------------------------------------------------------------------------

// One call, or a flow of calls in one transaction (the lines after the first begin with
// "& " in the file).
struct Step {
    QString name; // lower case
    QList<server::CallArgument> arguments;
};
using Flow = QList<Step>;

// The demo's call texts.
QList<Flow> demoCalls()
{
    QList<Flow> flows;
    QFile file(QString::fromUtf8(TORVEKA_DEMO_CALLS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return flows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const bool continues = line.startsWith(QLatin1String("& ")) && !flows.isEmpty();
        if (continues)
            line = line.mid(2);
        server::ParsedCall call;
        server::CallTextError error;
        if (!server::parseCallText(line, &call, &error)) {
            ADD_FAILURE() << "unreadable call text: " << line.toStdString();
            continue;
        }
        const Step step{call.name.toLower(), call.arguments};
        if (continues)
            flows.last().append(step);
        else
            flows.append(Flow{step});
    }
    return flows;
}

class QueryPlans : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override
    {
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        installation_ = std::make_unique<testsupport::ServerInstallation>(GetParam(), kScale);
        ASSERT_TRUE(installation_->ok()) << installation_->error().toStdString();
    }
    std::unique_ptr<testsupport::ServerInstallation> installation_;
};

TEST_P(QueryPlans, NoTableThatGrowsIsScannedWholeWhereItsCostMultiplies)
{
    server::registerBuiltinProcedures();
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    QHash<QString, qint64> sizes;
    for (const QString& table : db->tableNames())
        sizes.insert(table.toLower(), db->scalar("SELECT count(*) FROM " + table.toUtf8()).toLongLong());
    ASSERT_GE(sizes.value(QStringLiteral("sales_order")), 13 * kScale) << "the fixture did not grow";
    if (auto* postgres = dynamic_cast<server::PostgresDb*>(db.get())) {
        postgres->refuseWritesOutsideWriteCalls();
        // Priced out, a sequential scan stays in a plan only where no index can serve.
        postgres->execScript("SET enable_seqscan = off");
    }
    ExplainingDb explaining(*db, sizes);
    QList<Flow> flows = demoCalls();
    ASSERT_FALSE(flows.isEmpty()) << "no call texts in " << TORVEKA_DEMO_CALLS;
    QSet<QString> named;
    for (const Flow& flow : std::as_const(flows))
        for (const Step& step : flow)
            named.insert(step.name);
    // The procedures no call text names, with a few shapes of arguments.
    for (const QString& name : server::registeredProcedureNames()) {
        if (named.contains(name) || name.startsWith(u"test_") || name.startsWith(u"bench_"))
            continue;
        for (const auto& shape : servertest::argumentShapes())
            flows.append(Flow{Step{name, shape}});
    }
    int ran = 0;
    for (const Flow& flow : std::as_const(flows)) {
        const bool write = std::any_of(flow.cbegin(), flow.cend(), [](const Step& step) {
            server::RegisteredProcedure entry;
            return server::findProcedure(step.name, &entry) && entry.access == server::Access::Write;
        });
        explaining.begin(write ? server::Access::Write : server::Access::Read);
        for (const Step& step : flow) {
            server::RegisteredProcedure entry;
            if (!server::findProcedure(step.name, &entry))
                continue; // a call text of a procedure that is gone
            explaining.startCall(step.name);
            try {
                server::Context ctx(explaining, QStringLiteral("warehousedbo"), step.name);
                entry.procedure(ctx, server::Args(step.arguments));
            } catch (...) {
                break;
            }
            ++ran;
        }
        explaining.rollback();
    }
    EXPECT_GT(ran, 500);
    QStringList report;
    QSet<QString> seen;
    for (const Finding& f : explaining.findings()) {
        const QString line = QStringLiteral("%1: %2 %3\n    %4\n    plan: %5")
                                 .arg(f.procedure, f.table, f.why, QString::fromUtf8(f.sql), f.plan);
        if (!seen.contains(f.procedure + f.table + f.why)) {
            seen.insert(f.procedure + f.table + f.why);
            report << line;
        }
    }
    EXPECT_TRUE(report.isEmpty()) << report.size() << " findings:\n" << report.join(u'\n').toStdString();
    QStringList wide;
    for (const Finding& f : explaining.stillToMend())
        if (!wide.contains(f.procedure + u' ' + f.table + u' ' + f.why))
            wide << f.procedure + u' ' + f.table + u' ' + f.why;
    if (!wide.isEmpty())
        std::printf("Wide searches still to mend:\n  %s\n", qPrintable(wide.join(QStringLiteral("\n  "))));
    EXPECT_TRUE(explaining.unexplained().isEmpty()) << explaining.unexplained().join(u'\n').toStdString();
}

TORVEKA_ON_BOTH_ENGINES(QueryPlans);

} // namespace
