// Every registered procedure runs on both engines: called with a few shapes of
// arguments, none may fail with SQL its engine cannot run. (A procedure answering a
// refusal of its own is fine; the sweep looks for the engine's own complaints.)

#include "server/Postgres.h"
#include "tests/server/ArgumentShapes.h"
#include "server/Procedure.h"
#include "server/Storage.h"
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
