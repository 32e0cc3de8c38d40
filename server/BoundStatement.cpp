/*
 * Keeps one process-wide table of statement handlers with their access and rights, plus a single
 * typed-query handler, all under one mutex. Lookups copy entries out, so callers hold nothing
 * inside the table after the lock is released.
 */
#include "server/BoundStatement.h"

#include "server/CallText.h"

#include <QHash>
#include <mutex>

namespace server {

namespace {

struct BoundRegistry {
    std::mutex mutex;
    QHash<QString, BoundStatement> statements;
    TypedQueryHandler typedQuery;
    Rights typedQueryRights;
};

BoundRegistry& boundRegistry()
{
    // Built on first use, so registration works even during static initialisation.
    static BoundRegistry r;
    return r;
}

} // namespace

void registerBoundStatement(const QString& statement, BoundStatementHandler handler, Access access, Rights rights)
{
    BoundRegistry& r = boundRegistry();
    std::lock_guard lock(r.mutex);
    // A second registration of the same normalised text replaces the first.
    r.statements.insert(normaliseStatement(statement), BoundStatement{std::move(handler), access, std::move(rights)});
}

bool findBoundStatement(const QString& normalisedStatement, BoundStatement* out)
{
    // Runs before the lock is taken: std::mutex is not recursive, so registering from inside it
    // would otherwise deadlock.
    registerBuiltinProcedures();
    BoundRegistry& r = boundRegistry();
    std::lock_guard lock(r.mutex);
    // The key is used as given, so the caller must normalise it; on a miss out stays untouched.
    const auto it = r.statements.constFind(normalisedStatement);
    if (it == r.statements.constEnd())
        return false;
    *out = it.value();
    return true;
}

void registerTypedQuery(TypedQueryHandler handler, Rights rights)
{
    BoundRegistry& r = boundRegistry();
    std::lock_guard lock(r.mutex);
    r.typedQuery = std::move(handler);
    r.typedQueryRights = std::move(rights);
}

bool findTypedQuery(TypedQueryHandler* handler, Rights* rights)
{
    registerBuiltinProcedures();
    BoundRegistry& r = boundRegistry();
    std::lock_guard lock(r.mutex);
    if (!r.typedQuery)
        return false;
    *handler = r.typedQuery;
    *rights = r.typedQueryRights;
    return true;
}

QStringList registeredBoundStatements()
{
    registerBuiltinProcedures();
    BoundRegistry& r = boundRegistry();
    std::lock_guard lock(r.mutex);
    QStringList statements = r.statements.keys();
    // QHash keys come in no fixed order.
    statements.sort();
    return statements;
}

} // namespace server
