// The width rules both engines hold (docs/server.md, "One behaviour on both engines"):
// the texts a key covers (an index, a primary key, a unique constraint) hold at most
// kKeyTextBytes bytes together. PostgreSQL cannot keep a longer key at all (its btree
// entries end at 2704 bytes, after compression), where SQLite kept any length: a
// 100,000-character screen caption was stored on one and refused on the other, and the
// installation holding it could not be copied. Every other text column holds at most
// kTextChars characters (a box of a screen, a field of a file), or the width kLongTexts
// gives the few that hold documents: a lot number of 100,000 characters is refused,
// naming its field, not stored and not cut.
//
// The rules are read from the schema itself: every index's text columns and every other
// text column get a check, on SQLite a trigger per table, on PostgreSQL a CHECK
// constraint per key and one per table through two functions, and both refuse with the
// same words before anything is written. Texts an earlier version let in are cut to fit
// once, when a rule first comes to the installation, so that they copy and their rows can
// be changed again. The same step puts the watch on the sessions' standings in place
// (watchStandings).

#include "server/Installation.h"
#include "server/Sessions.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMap>
#include <QSet>

Q_LOGGING_CATEGORY(lcKeyWidths, "torveka.server.keywidths")

namespace server {

namespace {

// Recorded once the rule has been applied to the schema as it then stood, and once
// earlier rows have been cut to fit.
const QString kAppliedSetting = QStringLiteral("key_widths_schema");
const QString kMendedSetting = QStringLiteral("key_widths_mended");
const QString kTextsMendedSetting = QStringLiteral("text_widths_mended");
// Changes when the rules themselves change, so that installations apply them again.
constexpr int kRuleVersion = 3;

// The text columns that hold more than kTextChars: whole documents a screen or a file
// hands over in one piece.
struct LongText {
    const char* table;
    const char* column;
    int chars;
};
const LongText kLongTexts[] = {
    {"", "", 0},
};

int widthOf(const QString& table, const QString& column)
{
    for (const LongText& t : kLongTexts)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(t.column), Qt::CaseInsensitive) == 0)
            return t.chars;
    return kTextChars;
}

struct Key {
    QString table;
    QStringList columns; // its text columns, in the index's order
};

// A text column outside every key, and the characters it holds.
struct Text {
    QString table;
    QString column;
    int chars = kTextChars;
};

QByteArray quoted(const QString& name)
{
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

QByteArray literal(const QString& text)
{
    return '\'' + text.toUtf8().replace('\'', "''") + '\'';
}

// Every key's text columns, one entry per table and column list (a primary key and an
// index over the same columns are one key), in the order both engines check them: by
// table, then by the columns' names (the indexes' own names differ between the engines).
QList<Key> keysOf(Db& db)
{
    const QByteArray sql =
        db.engine() == Engine::Sqlite
            ? QByteArrayLiteral(
                  "SELECT m.name, l.name, i.name FROM sqlite_master m JOIN pragma_index_list(m.name) l"
                  " JOIN pragma_index_info(l.name) i JOIN pragma_table_info(m.name) c ON c.name = i.name"
                  " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' AND upper(c.type) = 'TEXT'"
                  " ORDER BY m.name, l.name, i.seqno")
            : QByteArrayLiteral(
                  "SELECT t.relname::text, x.relname::text, a.attname::text FROM pg_index i"
                  " JOIN pg_class t ON t.oid = i.indrelid JOIN pg_class x ON x.oid = i.indexrelid"
                  " JOIN pg_namespace n ON n.oid = t.relnamespace"
                  " JOIN LATERAL unnest(i.indkey) WITH ORDINALITY k(attnum, ord) ON true"
                  " JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum"
                  " WHERE n.nspname = current_schema() AND a.atttypid = 'text'::regtype"
                  " ORDER BY 1, 2, k.ord");
    QMap<QPair<QString, QString>, QStringList> byIndex;
    for (const QVariantList& row : db.query(sql).rows)
        byIndex[{row.value(0).toString(), row.value(1).toString()}] << row.value(2).toString();
    QMap<QPair<QString, QString>, Key> ordered;
    for (auto it = byIndex.cbegin(); it != byIndex.cend(); ++it)
        ordered.insert({it.key().first, it.value().join(u',')}, Key{it.key().first, it.value()});
    return ordered.values();
}

// What both engines answer for a key whose texts are too long.
QString refusal(const Key& key)
{
    return QStringLiteral("A text is too long for %1 (%2): the texts of a key hold at most %3 bytes together. Nothing "
                          "was changed.")
        .arg(key.table, key.columns.join(QStringLiteral(", ")))
        .arg(kKeyTextBytes);
}

// What both engines answer for a text longer than its column holds: the field by name.
QString refusal(const Text& text)
{
    return QStringLiteral("A text is too long for %1.%2: it holds at most %3 characters. Nothing was changed.")
        .arg(text.table, text.column)
        .arg(text.chars);
}

// Every text column outside the keys, by table and then by name on both engines (a row
// with two texts too long is refused for the same one on either). Generated columns
// follow the columns they are made of.
QList<Text> textsOf(Db& db, const QList<Key>& keys)
{
    const QByteArray sql =
        db.engine() == Engine::Sqlite
            ? QByteArrayLiteral("SELECT m.name, c.name FROM sqlite_master m JOIN pragma_table_xinfo(m.name) c"
                                " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' AND upper(c.type) = 'TEXT'"
                                " AND c.hidden = 0")
            : QByteArrayLiteral("SELECT t.relname::text, a.attname::text FROM pg_attribute a"
                                " JOIN pg_class t ON t.oid = a.attrelid JOIN pg_namespace n ON n.oid = t.relnamespace"
                                " WHERE n.nspname = current_schema() AND t.relkind = 'r' AND a.attnum > 0"
                                " AND NOT a.attisdropped AND a.attgenerated = '' AND a.atttypid = 'text'::regtype");
    QSet<QPair<QString, QString>> inKeys;
    for (const Key& key : keys)
        for (const QString& column : key.columns)
            inKeys.insert({key.table, column});
    QMap<QPair<QString, QString>, Text> ordered;
    for (const QVariantList& row : db.query(sql).rows) {
        const QString table = row.value(0).toString();
        const QString column = row.value(1).toString();
        if (!inKeys.contains({table, column}))
            ordered.insert({table, column}, Text{table, column, widthOf(table, column)});
    }
    return ordered.values();
}

// The bytes of the key's texts in a row, as each engine counts them.
QByteArray keyBytes(Engine engine, const Key& key, const QByteArray& row)
{
    QByteArrayList parts;
    for (const QString& column : key.columns) {
        const QByteArray value = row.isEmpty() ? quoted(column) : row + '.' + quoted(column);
        parts << (engine == Engine::Sqlite ? "coalesce(length(CAST(" + value + " AS BLOB)), 0)"
                                           : "coalesce(octet_length(" + value + "), 0)");
    }
    return parts.join(" + ");
}

// The test of a text too long for its column (characters on both engines).
QByteArray textTooLong(const Text& text, const QByteArray& row)
{
    const QByteArray value = row.isEmpty() ? quoted(text.column) : row + '.' + quoted(text.column);
    return "length(" + value + ") > " + QByteArray::number(text.chars);
}

// PostgreSQL tests a table's checks in the order of their names: the keys' order, then
// the texts' check.
QByteArray constraintName(int position)
{
    return "key_width_" + QByteArray::number(position).rightJustified(3, '0');
}
const QByteArray kTextConstraint = "text_width";

// Rows an earlier version let in with keys too long: each of the key's texts cut to its
// share, which fits at four bytes a character. A cut that would make two rows one (a
// unique key) leaves that table's rows as they were, said in the log.
void cutEarlierRows(Db& db, const QList<Key>& keys)
{
    for (const Key& key : keys) {
        const int share = kKeyTextBytes / (4 * int(key.columns.size()));
        // A generated column follows the columns it is made of.
        const QStringList writable = db.writableColumns(key.table);
        QByteArrayList sets;
        for (const QString& column : key.columns)
            if (writable.contains(column, Qt::CaseInsensitive))
                sets << quoted(column) + " = CASE WHEN length(" + quoted(column) + ") > " + QByteArray::number(share)
                        + " THEN substr(" + quoted(column) + ", 1, " + QByteArray::number(share) + ") ELSE "
                        + quoted(column) + " END";
        if (sets.isEmpty())
            continue;
        db.execScript("SAVEPOINT key_width");
        try {
            const qint64 cut = db.exec("UPDATE " + quoted(key.table) + " SET " + sets.join(", ") + " WHERE "
                                       + keyBytes(db.engine(), key, QByteArray()) + " > "
                                       + QByteArray::number(kKeyTextBytes));
            db.execScript("RELEASE SAVEPOINT key_width");
            if (cut > 0)
                qCWarning(lcKeyWidths).noquote() << key.table << ":" << cut << "row(s) whose key" << key.columns
                                                 << "was longer than" << kKeyTextBytes << "bytes cut to fit";
        } catch (const StorageError& e) {
            db.execScript("ROLLBACK TO SAVEPOINT key_width");
            db.execScript("RELEASE SAVEPOINT key_width");
            qCWarning(lcKeyWidths).noquote() << key.table << ": keys too long could not be cut:" << e.message();
        }
    }
}

// Texts an earlier version let in longer than their columns hold, cut to the width once.
// One statement finds the tables that hold any (a new installation holds none); each of
// those is cut in one statement (a row whose key is too long as well keeps its texts,
// said in the log).
void cutEarlierTexts(Db& db, const QList<Text>& texts)
{
    QMap<QString, QList<Text>> byTable;
    for (const Text& text : texts)
        byTable[text.table] << text;
    const auto tooLong = [](const QList<Text>& columns) {
        QByteArrayList tests;
        for (const Text& text : columns)
            tests << textTooLong(text, QByteArray());
        return tests.join(" OR ");
    };
    QByteArrayList probes;
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
        probes << "SELECT " + literal(it.key()) + " WHERE EXISTS (SELECT 1 FROM " + quoted(it.key()) + " WHERE "
                      + tooLong(it.value()) + ")";
    if (probes.isEmpty())
        return;
    for (const QString& table : db.texts(probes.join(" UNION ALL "))) {
        const QList<Text>& columns = byTable.value(table);
        QByteArrayList sets;
        for (const Text& text : columns)
            sets << quoted(text.column) + " = CASE WHEN " + textTooLong(text, QByteArray()) + " THEN substr("
                        + quoted(text.column) + ", 1, " + QByteArray::number(text.chars) + ") ELSE "
                        + quoted(text.column) + " END";
        db.execScript("SAVEPOINT text_width");
        try {
            const qint64 cut = db.exec("UPDATE " + quoted(table) + " SET " + sets.join(", ") + " WHERE "
                                       + tooLong(columns));
            db.execScript("RELEASE SAVEPOINT text_width");
            qCWarning(lcKeyWidths).noquote() << table << ":" << cut << "row(s) with a text longer than its column"
                                             << "holds cut to fit";
        } catch (const StorageError& e) {
            db.execScript("ROLLBACK TO SAVEPOINT text_width");
            db.execScript("RELEASE SAVEPOINT text_width");
            qCWarning(lcKeyWidths).noquote() << table << ": texts too long could not be cut:" << e.message();
        }
    }
}

void checkSqlite(Db& db, const QList<Key>& keys, const QList<Text>& texts)
{
    // Per table its tests, the keys' first, and the refusal each raises.
    QMap<QString, QList<std::pair<QByteArray, QString>>> byTable;
    for (const Key& key : keys)
        byTable[key.table] << std::pair{keyBytes(Engine::Sqlite, key, "NEW") + " > " + QByteArray::number(kKeyTextBytes),
                                        refusal(key)};
    for (const Text& text : texts)
        byTable[text.table] << std::pair{textTooLong(text, "NEW"), refusal(text)};
    for (const QString& trigger : db.texts("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                                           "'key\\_width\\_%' ESCAPE '\\'"))
        db.execScript("DROP TRIGGER IF EXISTS " + quoted(trigger));
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        for (const char* event : {"INSERT", "UPDATE"}) {
            QByteArrayList tests;
            QByteArrayList raises;
            for (const auto& [test, message] : it.value()) {
                tests << "(" + test + ")";
                raises << "SELECT RAISE(ABORT, " + literal(message) + ") WHERE " + test + ";";
            }
            db.execScript("CREATE TRIGGER " + quoted(QStringLiteral("key_width_%1_%2").arg(it.key(), QLatin1String(event)).toLower())
                          + " BEFORE " + event + " ON " + quoted(it.key()) + " WHEN " + tests.join(" OR ")
                          + " BEGIN " + raises.join(" ") + " END");
        }
    }
}

void checkPostgres(Db& db, const QList<Key>& keys, const QList<Text>& texts)
{
    // The functions raise the refusal themselves, so that PostgreSQL answers the same
    // words as SQLite's trigger (SQLSTATE 23514, a check's). The texts' refusal is
    // volatile, so that it is called only when a text is too long, never folded ahead.
    db.execScript("CREATE OR REPLACE FUNCTION torveka_key_fits(bytes integer, message text) RETURNS boolean"
                  " LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN IF bytes > " + QByteArray::number(kKeyTextBytes)
                  + " THEN RAISE EXCEPTION USING MESSAGE = message, ERRCODE = '23514'; END IF; RETURN true; END $$;"
                    "CREATE OR REPLACE FUNCTION torveka_text_refused(message text) RETURNS boolean"
                    " LANGUAGE plpgsql VOLATILE AS $$ BEGIN RAISE EXCEPTION USING MESSAGE = message,"
                    " ERRCODE = '23514'; END $$");
    // Per table one ALTER TABLE that drops its old checks and adds the new ones, the keys'
    // first, and all of them in one script: one round trip, one lock of each table.
    QMap<QString, QByteArrayList> changes;
    const platform::ResultTable old =
        db.query("SELECT t.relname::text, c.conname::text FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid"
                 " JOIN pg_namespace n ON n.oid = t.relnamespace"
                 " WHERE n.nspname = current_schema() AND (c.conname LIKE 'key\\_width\\_%' OR c.conname = ?1)",
                 {QString::fromLatin1(kTextConstraint)});
    for (const QVariantList& row : old.rows)
        changes[row.value(0).toString()] << "DROP CONSTRAINT " + quoted(row.value(1).toString());
    QHash<QString, int> positions;
    for (const Key& key : keys)
        changes[key.table] << "ADD CONSTRAINT " + constraintName(++positions[key.table]) + " CHECK (torveka_key_fits("
                                  + keyBytes(Engine::Postgres, key, QByteArray()) + ", " + literal(refusal(key))
                                  + ")) NOT VALID";
    QMap<QString, QByteArrayList> arms;
    for (const Text& text : texts)
        arms[text.table] << "WHEN " + textTooLong(text, QByteArray()) + " THEN torveka_text_refused("
                                + literal(refusal(text)) + ")";
    for (auto it = arms.cbegin(); it != arms.cend(); ++it)
        changes[it.key()] << "ADD CONSTRAINT " + kTextConstraint + " CHECK (CASE " + it.value().join(" ")
                                 + " ELSE true END) NOT VALID";
    QByteArray script;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        script += "ALTER TABLE " + quoted(it.key()) + " " + it.value().join(", ") + ";\n";
    if (!script.isEmpty())
        db.execScript(script);
}

} // namespace

QString schemaRulesFingerprint(Db& db)
{
    return QStringLiteral("%1:%2:%3")
        .arg(kRuleVersion)
        .arg(db.scalar("SELECT count(*) FROM schema_version").toLongLong())
        .arg(db.scalar("SELECT max(version) FROM schema_version").toLongLong());
}

bool schemaRulesApplied(Db& db)
{
    return installationSetting(db, kAppliedSetting) == schemaRulesFingerprint(db);
}

void applySchemaRules(Db& db)
{
    const QList<Key> keys = keysOf(db);
    const QList<Text> texts = textsOf(db, keys);
    if (installationSetting(db, kMendedSetting).isEmpty()) {
        cutEarlierRows(db, keys);
        db.exec("INSERT INTO installation (setting, value) VALUES (?1, '1') ON CONFLICT (setting) DO NOTHING",
                {kMendedSetting});
    }
    if (installationSetting(db, kTextsMendedSetting).isEmpty()) {
        cutEarlierTexts(db, texts);
        db.exec("INSERT INTO installation (setting, value) VALUES (?1, '1') ON CONFLICT (setting) DO NOTHING",
                {kTextsMendedSetting});
    }
    if (db.engine() == Engine::Sqlite)
        checkSqlite(db, keys, texts);
    else
        checkPostgres(db, keys, texts);
    if (db.tableExists(QStringLiteral("server_standing")))
        watchStandings(db);
    db.exec("INSERT INTO installation (setting, value) VALUES (?1, ?2)"
            " ON CONFLICT (setting) DO UPDATE SET value = excluded.value",
            {kAppliedSetting, schemaRulesFingerprint(db)});
}

} // namespace server
