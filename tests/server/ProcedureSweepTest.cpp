// Every registered procedure runs on both engines: called with a few shapes of
// arguments, none may fail with SQL its engine cannot run. (A procedure answering a
// refusal of its own is fine; the sweep looks for the engine's own complaints.)

#include "server/Postgres.h"
#include "tests/server/ArgumentShapes.h"
#include "server/Procedure.h"
#include "server/Storage.h"
#include "platform/TextTable.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class ProcedureSweep : public testsupport::ServerTest {};

// PostgreSQL's classes of a statement it cannot run (42: syntax and names, 0A: a feature
// it lacks, 22: data it cannot convert) and SQLite's words for the same.
bool engineCannotRun(const server::StorageError& e)
{
    if (e.kind() != server::StorageError::Kind::Other)
        return false;
    const QString code = e.code();
    if (code.size() == 5)
        return code.startsWith(u"42") || code.startsWith(u"0A") || code.startsWith(u"22") || code == u"25006";
    return e.message().contains(QLatin1String("syntax error")) || e.message().contains(QLatin1String("no such"))
           || e.message().contains(QLatin1String("misuse")) || e.message().contains(QLatin1String("A read call"));
}

TEST_P(ProcedureSweep, EveryProcedureRunsItsSqlOnThisEngine)
{
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    // As a workstation's connection: a read call that writes fails.
    if (auto* postgres = dynamic_cast<server::PostgresDb*>(db.get()))
        postgres->refuseWritesOutsideWriteCalls();
    const auto shapes = servertest::argumentShapes();
    QStringList failures;
    for (const QString& name : server::registeredProcedureNames()) {
        if (name.startsWith(u"test_"))
            continue;
        server::RegisteredProcedure entry;
        ASSERT_TRUE(server::findProcedure(name, &entry));
        for (const auto& shape : shapes) {
            db->begin(entry.access);
            try {
                server::Context ctx(*db, QStringLiteral("warehousedbo"), name);
                entry.procedure(ctx, server::Args(shape));
            } catch (const server::StorageError& e) {
                if (engineCannotRun(e))
                    failures << QStringLiteral("%1: %2 %3").arg(name, e.code(), e.message());
            } catch (...) {
            }
            db->rollback();
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// A grid load reads the answer as text: every read procedure's text answer is its values
// answer written as text, cell by cell, whatever kinds of value it holds.
TEST_P(ProcedureSweep, EveryReadProcedureAnswersAGridLoadTheTextOfItsValues)
{
    struct KindWriter final : platform::CellTextWriter {
        QString operator()(const QVariant& v) const override
        {
            if (v.typeId() == QMetaType::QDate)
                return QStringLiteral("<date ") + v.toDate().toString(Qt::ISODate) + u'>';
            if (v.typeId() == QMetaType::QDateTime)
                return QStringLiteral("<stamp ") + v.toDateTime().toString(Qt::ISODateWithMs) + u'>';
            return QStringLiteral("<%1 %2>").arg(QString::fromLatin1(v.typeName()), v.toString());
        }
    } writer;
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    const auto shapes = servertest::argumentShapes();
    QStringList failures;
    int asText = 0;
    for (const QString& name : server::registeredProcedureNames()) {
        server::RegisteredProcedure entry;
        // The server's clock and the disk's free space move between the two answers compared.
        if (name.startsWith(u"test_") || name.contains(QLatin1String("random")) || name == u"get_server_datetime"
            || name == u"sql_database_vs_diskspace_check"
            || !server::findProcedure(name, &entry)
            || entry.access != server::Access::Read)
            continue;
        for (const auto& shape : shapes) {
            auto answer = [&](bool text, platform::TextTable* out) {
                db->begin(server::Access::Read);
                try {
                    server::Context ctx(*db, QStringLiteral("warehousedbo"), name);
                    if (text)
                        ctx.setTextAnswer(&writer);
                    entry.procedure(ctx, server::Args(shape));
                    platform::ResultTable values = ctx.takeResult();
                    if (ctx.answeredAsText()) {
                        ++asText;
                        *out = ctx.takeTextResult();
                        if (out->columns != values.columns)
                            failures << name + QStringLiteral(": the columns differ from the rows' own");
                    } else {
                        *out = platform::textTableOf(std::move(values), writer);
                    }
                } catch (...) {
                    *out = platform::TextTable{{QStringLiteral("failed")}, {}};
                }
                db->rollback();
            };
            platform::TextTable values;
            platform::TextTable texts;
            answer(false, &values);
            answer(true, &texts);
            if (values.columns != texts.columns || values.rows != texts.rows)
                failures << QStringLiteral("%1 (%2 rows): %3 / %4")
                                .arg(name)
                                .arg(values.rows.size())
                                .arg(values.rows.value(0).join(u'|'), texts.rows.value(0).join(u'|'));
        }
    }
    EXPECT_GT(asText, 100) << "the list procedures answer a grid load as text";
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TORVEKA_ON_BOTH_ENGINES(ProcedureSweep);

// Two subsystems registering one name would leave one of them answering the other's
// callers: each procedure and statement has one implementation.
TEST(BuiltinProcedures, EachNameHasOneImplementation)
{
    server::registerBuiltinProcedures();
    EXPECT_TRUE(server::builtinsRegisteredTwice().isEmpty())
        << server::builtinsRegisteredTwice().join(u'\n').toStdString();
}

} // namespace
