// Both engines answer alike: every read procedure of the demo installation, called with
// the call texts the program's own tests send (and with no arguments and NULLs), answers
// the same on SQLite and on PostgreSQL, column by column: the same error or the same
// columns, and the same rows with the same kinds of value (number, text, date, date and
// time, time) holding the same values. Rows whose order alone differs count as alike.

#include "platform/Clock.h"
#include "platform/Database.h"
#include "server/CallText.h"
#include "server/Procedure.h"
#include "tests/support/ServerFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using server::Engine;
using testsupport::ServerInstallation;

// The kind of a value as a screen would tell it apart.
QString kindOf(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("null");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return QStringLiteral("number");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    case QMetaType::QTime:
        return QStringLiteral("time");
    case QMetaType::QByteArray:
        return QStringLiteral("bytes");
    default:
        return QStringLiteral("text");
    }
}

// A value as one comparable text: its kind and its value (numbers to 9 significant
// places, so that 2.5 stored as numeric and as double agree).
QString shown(const QVariant& v)
{
    const QString kind = kindOf(v);
    if (kind == u"number")
        return kind + u':' + QString::number(v.toDouble(), 'g', 9);
    if (kind == u"date")
        return kind + u':' + v.toDate().toString(Qt::ISODate);
    if (kind == u"datetime")
        return kind + u':' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (kind == u"time")
        return kind + u':' + v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    if (kind == u"bytes")
        return kind + u':' + QString::fromLatin1(v.toByteArray().toHex());
    return kind + u':' + v.toString();
}

struct Answer {
    bool ok = false;
    int error = 0;
    QString message;
    QStringList columns;
    QList<QStringList> rows;
};

Answer answerOf(platform::Connection& db, const QString& call)
{
    Answer a;
    platform::DbError error;
    auto rs = db.OpenRecordset(call, &error);
    if (!rs) {
        a.error = error.number;
        a.message = error.description;
        return a;
    }
    a.ok = true;
    const platform::ResultTable& t = rs->table();
    for (const QString& c : t.columns)
        a.columns << c.toLower();
    for (const QVariantList& row : t.rows) {
        QStringList values;
        for (const QVariant& v : row)
            values << shown(v);
        a.rows << values;
    }
    return a;
}

// The differences between two answers, one line each (empty when alike).
QStringList differences(const Answer& lite, const Answer& pg)
{
    QStringList out;
    if (lite.ok != pg.ok || (!lite.ok && lite.error != pg.error)) {
        out << QStringLiteral("SQLite %1, PostgreSQL %2")
                   .arg(lite.ok ? QStringLiteral("answers") : QStringLiteral("%1 %2").arg(lite.error).arg(lite.message),
                        pg.ok ? QStringLiteral("answers") : QStringLiteral("%1 %2").arg(pg.error).arg(pg.message));
        return out;
    }
    if (!lite.ok)
        return out;
    if (lite.columns != pg.columns) {
        out << QStringLiteral("columns %1 / %2").arg(lite.columns.join(u','), pg.columns.join(u','));
        return out;
    }
    if (lite.rows.size() != pg.rows.size()) {
        out << QStringLiteral("%1 rows / %2 rows").arg(lite.rows.size()).arg(pg.rows.size());
        return out;
    }
    QList<QStringList> a = lite.rows;
    QList<QStringList> b = pg.rows;
    if (a != b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
    }
    for (qsizetype r = 0; r < a.size(); ++r) {
        for (qsizetype c = 0; c < a[r].size(); ++c) {
            if (a[r][c] != b[r][c]) {
                out << QStringLiteral("%1: %2 / %3").arg(lite.columns.value(c), a[r][c], b[r][c]);
                if (out.size() >= 3)
                    return out;
            }
        }
    }
    return out;
}

// The call texts the program's tests send, found in their string literals (adjacent
// literals joined), that name a registered read procedure and can be read.
QStringList callTextsOfTheTests(const QSet<QString>& procedures)
{
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)"(\s*"((?:[^"\\\n]|\\.)*)")*)re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QSet<QString> seen;
    QStringList calls;
    for (const QString& folder : {QStringLiteral("tests"), QStringLiteral("docs")}) {
        QDirIterator it(QStringLiteral(TORVEKA_SOURCE_DIR) + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.md")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (auto m = literal.globalMatch(source); m.hasNext();) {
                QString text;
                const QString whole = m.next().captured(0);
                for (auto p = piece.globalMatch(whole); p.hasNext();)
                    text += p.next().captured(1);
                text.replace(QLatin1String("\\\""), QLatin1String("\""));
                server::ParsedCall call;
                server::CallTextError error;
                if (!server::parseCallText(text, &call, &error) || !procedures.contains(call.name.toLower()))
                    continue;
                if (text.contains(u'%') || text.contains(QLatin1String("\\")))
                    continue;
                if (!seen.contains(text.trimmed())) {
                    seen.insert(text.trimmed());
                    calls << text.trimmed();
                }
            }
        }
    }
    return calls;
}

// Procedures whose answers differ by design: a random choice of stock to count, and the
// disk-space check (PostgreSQL does not tell a client its disk's free space).
bool differsByDesign(const QString& procedure)
{
    return procedure.contains(QLatin1String("random")) || procedure == u"sql_database_vs_diskspace_check";
}

// Both demo installations, made on one day so that their dates agree, each open as a
// workstation's connection. Named .../Postgres: it needs the cluster.
class EngineAgreement : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        platform::setTestNow(QDateTime(QDate(2026, 3, 10), QTime(10, 30, 0)));
        lite_ = std::make_unique<ServerInstallation>(Engine::Sqlite);
        pg_ = std::make_unique<ServerInstallation>(Engine::Postgres);
        ASSERT_TRUE(lite_->ok()) << lite_->error().toStdString();
        ASSERT_TRUE(pg_->ok()) << pg_->error().toStdString();
        liteDb_ = lite_->open();
        pgDb_ = pg_->open();
        ASSERT_TRUE(liteDb_ && pgDb_);
        server::registerBuiltinProcedures();
        for (const QString& name : server::registeredProcedureNames()) {
            server::RegisteredProcedure entry;
            if (name.startsWith(u"test_") || differsByDesign(name) || !server::findProcedure(name, &entry))
                continue;
            all_.insert(name);
            if (entry.access == server::Access::Read)
                read_.insert(name);
        }
    }
    void TearDown() override { platform::setTestNow(std::nullopt); }

    std::unique_ptr<ServerInstallation> lite_;
    std::unique_ptr<ServerInstallation> pg_;
    std::unique_ptr<platform::Connection> liteDb_;
    std::unique_ptr<platform::Connection> pgDb_;
    QSet<QString> all_;
    QSet<QString> read_;
};

TEST_P(EngineAgreement, EveryReadProcedureOfTheDemoAnswersAlikeOnBothEngines)
{
    QStringList calls;
    for (const QString& name : std::as_const(read_))
        calls << name << name + QStringLiteral(" NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    // The writes the tests send first (the same on both, in the same order), so that the
    // reads after them find more than the demo's rows.
    QStringList writes;
    for (const QString& call : callTextsOfTheTests(all_)) {
        server::ParsedCall parsed;
        server::CallTextError error;
        server::parseCallText(call, &parsed, &error);
        if (!read_.contains(parsed.name.toLower()))
            writes << call;
    }
    calls = writes + calls + callTextsOfTheTests(read_);

    QStringList failures;
    for (const QString& call : std::as_const(calls)) {
        const QStringList found = differences(answerOf(*liteDb_, call), answerOf(*pgDb_, call));
        if (!found.isEmpty())
            failures << call + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    "));
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << calls.size() << " calls differ:\n"
                                    << failures.join(u'\n').toStdString();
}

// The calls of the tests again, each argument in turn a word where it stood and then an
// impossible date: both engines take it alike (both answer, or both refuse with the same
// error number), so that no value is stored on one engine that the other refuses, and no
// PostgreSQL type error comes back as a bare 50000.
TEST_P(EngineAgreement, ValuesOfTheWrongTypeAreTakenAlikeOnBothEngines)
{
    QStringList failures;
    int tried = 0;
    for (const QString& text : callTextsOfTheTests(all_)) {
        server::ParsedCall call;
        server::CallTextError error;
        server::parseCallText(text, &call, &error);
        for (int position = 0; position < call.arguments.size(); ++position) {
            for (const char* bad : {"ABC", "2026-02-30"}) {
                // The call as the test sent it, with the one argument changed.
                QString mutated = call.name;
                for (int i = 0; i < call.arguments.size(); ++i) {
                    const server::CallArgument& a = call.arguments.at(i);
                    QString literal;
                    if (i == position)
                        literal = QStringLiteral("N'%1'").arg(QLatin1String(bad));
                    else if (a.kind == server::CallArgument::Kind::Null)
                        literal = QStringLiteral("NULL");
                    else if (a.kind == server::CallArgument::Kind::Date)
                        literal = QStringLiteral("{d '%1'}").arg(a.text);
                    else if (a.kind == server::CallArgument::Kind::Timestamp)
                        literal = QStringLiteral("{ts '%1'}").arg(a.text);
                    else if (a.kind == server::CallArgument::Kind::Time)
                        literal = QStringLiteral("{t '%1'}").arg(a.text);
                    else if (a.kind == server::CallArgument::Kind::Text)
                        literal = QStringLiteral("N'%1'").arg(QString(a.text).replace(u'\'', QLatin1String("''")));
                    else
                        literal = a.text;
                    mutated += (i == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + literal;
                }
                ++tried;
                const Answer lite = answerOf(*liteDb_, mutated);
                const Answer pg = answerOf(*pgDb_, mutated);
                const bool bareTypeError = !pg.ok && pg.error == platform::kErrServerRaised
                                           && pg.message.contains(QLatin1String("invalid input syntax"));
                if (lite.ok != pg.ok || lite.error != pg.error || bareTypeError)
                    failures << QStringLiteral("%1\n    SQLite %2 %3\n    PostgreSQL %4 %5")
                                    .arg(mutated)
                                    .arg(lite.ok ? 0 : lite.error)
                                    .arg(lite.message.left(120))
                                    .arg(pg.ok ? 0 : pg.error)
                                    .arg(pg.message.left(120));
            }
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << tried << " calls differ:\n"
                                    << failures.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, EngineAgreement, ::testing::Values(Engine::Postgres), ::testsupport::engineName);

} // namespace
