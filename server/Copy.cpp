// `torveka-server copy`: a site that outgrows one machine moves its SQLite installation
// into a PostgreSQL database and keeps its data.

#include "server/Installation.h"
#include "server/StorageText.h"

#include <QSet>
#include <algorithm>

namespace server {

namespace {

// Tables in an order where every table comes after the tables it refers to.
QStringList referenceOrder(Db& db, const QStringList& tables)
{
    QStringList ordered;
    QSet<QString> placed;
    QStringList pending = tables;
    while (!pending.isEmpty()) {
        QStringList next;
        for (const QString& table : std::as_const(pending)) {
            bool ready = true;
            for (const QString& referenced : db.referencedTables(table))
                if (referenced.compare(table, Qt::CaseInsensitive) != 0 && tables.contains(referenced, Qt::CaseInsensitive)
                    && !placed.contains(referenced.toLower()))
                    ready = false;
            if (ready) {
                ordered << table;
                placed.insert(table.toLower());
            } else {
                next << table;
            }
        }
        if (next.size() == pending.size()) { // a cycle: the rest in any order
            ordered += next;
            break;
        }
        pending = next;
    }
    return ordered;
}

QString matching(const QStringList& names, const QString& name)
{
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

QByteArray columnList(const QStringList& columns)
{
    QByteArray out;
    for (const QString& c : columns) {
        if (!out.isEmpty())
            out += ", ";
        out += '"' + c.toUtf8() + '"';
    }
    return out;
}

// The bound values of one statement of the copy. libpq (15) takes a server message of
// more than 30,000 bytes of a kind it does not expect to be long as a lost link, and the
// description of a prepared statement's parameters is such a message: four bytes a
// parameter. Well within that, and within the protocol's 65,535 parameters.
constexpr int kValuesPerStatement = 5000;

// Rows go over in batches of one statement each, so that a large table costs few round
// trips.
void copyRows(Db& from, Db& to, const QString& table, const QStringList& columns)
{
    const QByteArray names = columnList(columns);
    const platform::ResultTable rows = from.query("SELECT " + names + " FROM \"" + table.toUtf8() + '"');
    const int perRow = int(columns.size());
    const int batch = std::clamp(kValuesPerStatement / std::max(1, perRow), 1, 500);
    auto statement = [&](int count) {
        QByteArray sql = "INSERT INTO \"" + table.toUtf8() + "\" (" + names + ") VALUES ";
        int mark = 0;
        for (int r = 0; r < count; ++r) {
            sql += r ? ", (" : "(";
            for (int c = 0; c < perRow; ++c)
                sql += (c ? ", ?" : "?") + QByteArray::number(++mark);
            sql += ')';
        }
        return sql;
    };
    const QByteArray full = statement(batch);
    for (qsizetype first = 0; first < rows.rows.size(); first += batch) {
        const int count = int(std::min<qsizetype>(batch, rows.rows.size() - first));
        QVariantList binds;
        binds.reserve(count * perRow);
        for (int r = 0; r < count; ++r)
            binds += rows.rows[first + r];
        to.exec(count == batch ? full : statement(count), binds);
    }
}

} // namespace

QStringList tableFingerprint(Db& db, const QString& table, const QStringList& columns)
{
    QStringList rows;
    for (const QVariantList& row : db.query("SELECT " + columnList(columns) + " FROM \"" + table.toUtf8() + '"').rows) {
        QStringList values;
        for (const QVariant& v : row)
            values << (v.isNull() ? QStringLiteral("\\N") : QString::fromUtf8(boundText(v)));
        rows << values.join(QChar(0x1f));
    }
    rows.sort();
    return rows;
}

bool copyInstallation(const QString& source, const QString& target, QStringList* report, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    auto from = openInstallation(source, error);
    if (!from)
        return false;
    if (from->engine() != Engine::Sqlite)
        return fail(QStringLiteral("The installation to copy must be an SQLite file."));
    auto to = openStorage(target, false, kInstallBusyTimeoutMs, error);
    if (!to)
        return false;
    if (to->engine() != Engine::Postgres)
        return fail(QStringLiteral("The copy goes into a PostgreSQL database (DRIVER={TORVEKA PostgreSQL})."));

    QStringList lines;
    try {
        // Both sides at the same schema version first.
        migrate(*from);
        if (!to->tableNames().isEmpty())
            return fail(QStringLiteral("The database %1 is not empty; the copy goes into an empty database.")
                            .arg(to->location()));
        const QString problem = postgresDatabaseProblem(*to);
        if (!problem.isEmpty())
            return fail(problem);

        from->begin(Access::Read);
        to->begin(Access::Write);
        buildSchema(*to);
        QStringList tables = referenceOrder(*to, to->tableNames());
        // The generation of the standings goes over last, as it stands at the source: the
        // rows copied into the tables it watches raise it (their triggers, deferred to the
        // commit, run before it is copied).
        const QString standings = matching(tables, QStringLiteral("server_standing"));
        if (!standings.isEmpty())
            tables.move(tables.indexOf(standings), tables.size() - 1);
        // What the schema scripts wrote makes way for the installation's own rows.
        for (auto it = tables.crbegin(); it != tables.crend(); ++it)
            to->exec("DELETE FROM \"" + it->toUtf8() + '"');
        for (const QString& table : tables) {
            const QString sourceTable = from->tableName(table);
            if (sourceTable.isEmpty())
                continue;
            if (table == standings)
                to->execScript("SET CONSTRAINTS ALL IMMEDIATE");
            QStringList columns;
            const QStringList sourceColumns = from->columnNames(sourceTable);
            for (const QString& column : to->writableColumns(table))
                if (!matching(sourceColumns, column).isEmpty())
                    columns << column;
            copyRows(*from, *to, table, columns);
            to->resetIdentity(table);
        }

        // Every table's rows, compared on both sides before anything is committed.
        for (const QString& table : tables) {
            const QString sourceTable = from->tableName(table);
            QStringList columns;
            const QStringList sourceColumns = sourceTable.isEmpty() ? QStringList() : from->columnNames(sourceTable);
            for (const QString& column : to->columnNames(table))
                if (!matching(sourceColumns, column).isEmpty())
                    columns << column;
            const QStringList copied = tableFingerprint(*to, table, columns);
            const QStringList sourceRows =
                sourceTable.isEmpty() ? QStringList() : tableFingerprint(*from, sourceTable, columns);
            if (copied != sourceRows) {
                to->rollback();
                from->rollback();
                return fail(QStringLiteral("The table %1 differs after the copy (%2 rows, %3 copied); nothing was "
                                           "copied.")
                                .arg(table)
                                .arg(sourceRows.size())
                                .arg(copied.size()));
            }
            lines << QStringLiteral("%1: %2 rows").arg(table).arg(copied.size());
        }
        to->commit();
        from->commit();
    } catch (const StorageError& e) {
        to->rollback();
        from->rollback();
        return fail(QStringLiteral("The copy failed: %1").arg(e.message()));
    }
    if (report)
        *report = lines;
    return true;
}

} // namespace server
