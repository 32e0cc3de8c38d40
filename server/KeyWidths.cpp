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
#include <memory>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcKeyWidths, "torveka.server.keywidths")

namespace server {

namespace {

// Recorded once the rule has been applied to the schema as it then stood, and once
// earlier rows have been cut to fit.
const QString kAppliedSetting = QStringLiteral("key_widths_schema");
const QString kMendedSetting = QStringLiteral("key_widths_mended");
const QString kTextsMendedSetting = QStringLiteral("text_widths_mended");
// Changes when the rules themselves change, so that installations apply them again.
constexpr int kRuleVersion = 4;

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

// One trigger per table and event calls torveka_fits (widthsFit, below) with the
// table's rules as one text and the row's values: the rules once, each column once. A
// trigger that spelled each test and refusal out in SQL made the schema a megabyte that
// SQLite parses again at every connection's first statement. The RAISE never runs: it
// makes SQLite keep a statement journal whatever else the table has (a refusal in the
// middle of a statement that writes many rows undoes the rows before it, as
// RAISE(ABORT) did).
void checkSqlite(Db& db, const QList<Key>& keys, const QList<Text>& texts)
{
    struct Rules {
        QByteArray written; // the rules as torveka_fits reads them
        QByteArrayList values;
    };
    QMap<QString, Rules> byTable;
    const auto ruleName = [](const QString& name) {
        if (name.contains(u';') || name.contains(u',') || name.contains(u':'))
            throw StorageError(StorageError::Kind::Other,
                               QStringLiteral("The column %1 cannot be checked for width.").arg(name));
        return name.toUtf8();
    };
    for (const Key& key : keys) {
        Rules& rules = byTable[key.table];
        QByteArrayList columns;
        for (const QString& column : key.columns) {
            columns << ruleName(column);
            rules.values << "NEW." + quoted(column);
        }
        rules.written += ";k:" + columns.join(',');
    }
    int lastChars = -1;
    QString lastTable;
    for (const Text& text : texts) {
        Rules& rules = byTable[text.table];
        if (text.table != lastTable || text.chars != lastChars)
            rules.written += ";t" + QByteArray::number(text.chars) + ':';
        else
            rules.written += ',';
        rules.written += ruleName(text.column);
        rules.values << "NEW." + quoted(text.column);
        lastTable = text.table;
        lastChars = text.chars;
    }
    for (const QString& trigger : db.texts("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                                           "'key\\_width\\_%' ESCAPE '\\'"))
        db.execScript("DROP TRIGGER IF EXISTS " + quoted(trigger));
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        const QByteArray call = "torveka_fits(" + literal(ruleName(it.key()) + QString::fromUtf8(it.value().written)) + ", "
                                + it.value().values.join(", ") + ")";
        for (const char* event : {"INSERT", "UPDATE"})
            db.execScript("CREATE TRIGGER " + quoted(QStringLiteral("key_width_%1_%2").arg(it.key(), QLatin1String(event)).toLower())
                          + " BEFORE " + event + " ON " + quoted(it.key()) + " BEGIN SELECT RAISE(ABORT, 'width')"
                          + " WHERE " + call + " IS NULL; END");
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

namespace {

// A table's rules as torveka_fits reads them from its first argument:
// "<table>;k:<col>,<col>;t<chars>:<col>,<col>..." (keys first, then texts by name), the
// row's values following in the same order.
struct WidthRule {
    bool key = false;
    int chars = 0;
    QStringList columns;
};
struct WidthRules {
    QString table;
    std::vector<WidthRule> rules;
    int values = 0;
};

std::unique_ptr<WidthRules> readWidthRules(const QString& written)
{
    auto out = std::make_unique<WidthRules>();
    const QStringList parts = written.split(u';');
    out->table = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        const qsizetype colon = part.indexOf(u':');
        if (colon < 1)
            return nullptr;
        WidthRule rule;
        rule.key = part.startsWith(u'k');
        bool ok = rule.key;
        if (!rule.key && part.startsWith(u't'))
            rule.chars = part.mid(1, colon - 1).toInt(&ok);
        if (!ok)
            return nullptr;
        rule.columns = part.mid(colon + 1).split(u',');
        out->values += int(rule.columns.size());
        out->rules.push_back(std::move(rule));
    }
    return out;
}

// Characters of a text as SQLite's length() counts them: up to its first NUL.
qsizetype charactersOf(sqlite3_value* value)
{
    const auto* bytes = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    qsizetype chars = 0;
    for (int i = 0; i < size && bytes[i]; ++i)
        if ((bytes[i] & 0xC0) != 0x80)
            ++chars;
    return chars;
}

// The first rule the row breaks, as both engines word it; empty when it keeps them all.
QString widthRefusal(const WidthRules& rules, sqlite3_value** values)
{
    int next = 0;
    for (const WidthRule& rule : rules.rules) {
        if (rule.key) {
            qint64 bytes = 0;
            for (qsizetype i = 0; i < rule.columns.size(); ++i) {
                sqlite3_value* value = values[next++];
                if (sqlite3_value_type(value) != SQLITE_NULL)
                    bytes += sqlite3_value_bytes(value);
            }
            if (bytes > kKeyTextBytes)
                return refusal(Key{rules.table, rule.columns});
            continue;
        }
        for (const QString& column : rule.columns) {
            sqlite3_value* value = values[next++];
            const int type = sqlite3_value_type(value);
            // A text no longer in bytes than the width holds is within it in characters.
            if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(value) > rule.chars
                && (type == SQLITE_BLOB || charactersOf(value) > rule.chars))
                return refusal(Text{rules.table, column, rule.chars});
        }
    }
    return {};
}

void widthsFit(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* rules = static_cast<WidthRules*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<WidthRules> read;
    if (!rules) {
        read = readWidthRules(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
        rules = read.get();
    }
    if (!rules || rules->values != argc - 1) {
        sqlite3_result_error(context, "The width rules of this table cannot be read.", -1);
        return;
    }
    const QString refused = widthRefusal(*rules, argv + 1);
    // SQLite may drop what it keeps at once: the rules are handed over once used.
    if (read)
        sqlite3_set_auxdata(context, 0, read.release(), [](void* kept) { delete static_cast<WidthRules*>(kept); });
    if (refused.isEmpty()) {
        sqlite3_result_int(context, 1);
        return;
    }
    const QByteArray message = refused.toUtf8();
    sqlite3_result_error(context, message.constData(), int(message.size()));
    sqlite3_result_error_code(context, SQLITE_CONSTRAINT);
}

} // namespace

void registerWidthFunction(sqlite3* db)
{
    sqlite3_create_function_v2(db, "torveka_fits", -1, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                               nullptr, widthsFit, nullptr, nullptr, nullptr);
}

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
