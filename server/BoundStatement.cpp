#include "server/BoundStatement.h"

#include "server/CallText.h"

#include <QHash>
#include <mutex>

namespace server {

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, BoundStatement> statements;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void registerBoundStatement(const QString& statement, BoundStatement handler)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.statements.insert(normaliseStatement(statement), std::move(handler));
}

bool findBoundStatement(const QString& normalisedStatement, BoundStatement* out)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.statements.constFind(normalisedStatement);
    if (it == r.statements.constEnd())
        return false;
    *out = it.value();
    return true;
}

} // namespace server
