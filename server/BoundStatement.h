#pragma once
// Plain statements with bound values (platform::Connection::ExecuteBound): data that a
// call text cannot carry, such as the bytes of a picture, reaches the server only as a
// value bound to a "?" marker. Each statement is registered by its exact wording
// (compared after normaliseStatement) with a handler that receives the values in order.

#include "server/Procedure.h"

#include <QVariantList>
#include <functional>

namespace server {

using BoundStatement = std::function<void(Context&, const QVariantList& values)>;

// Registers (or replaces) a statement; it runs in one write transaction.
void registerBoundStatement(const QString& statement, BoundStatement handler);
// The handler of a normalised statement; false when none is registered.
bool findBoundStatement(const QString& normalisedStatement, BoundStatement* out);

} // namespace server
