#pragma once
// Plain statements with bound values (platform::Connection::ExecuteBound and
// OpenRecordsetBound): data that a call text cannot carry, such as the bytes of a
// picture or of a mail's attachments, reaches the server only as values bound to "?"
// markers. Each statement is registered by its exact wording (compared after
// normaliseStatement) with a handler that receives the values in order, and declares who
// may run it as a procedure does (server/Rights.h; actor positions count the markers).

#include "server/Procedure.h"

#include <QVariantList>
#include <functional>

namespace server {

using BoundStatementHandler = std::function<void(Context&, const QVariantList& values)>;

struct BoundStatement {
    BoundStatementHandler handler;
    Access access = Access::Write;
    Rights rights = {};
};

// Registers (or replaces) a statement; it runs in one transaction of `access`.
void registerBoundStatement(const QString& statement, BoundStatementHandler handler, Access access = Access::Write,
                            Rights rights = Rights());
// The statement registered under a normalised wording; false when there is none.
bool findBoundStatement(const QString& normalisedStatement, BoundStatement* out);
// Every registered wording (normalised).
QStringList registeredBoundStatements();

// The statement an administrator types into the SQL query tool reaches the server through
// a door of its own (CallRunner::runTypedQuery, platform::Connection::OpenTypedQuery), never
// as a call text: the call path goes on refusing plain SQL. One handler serves it; it runs
// in one write transaction under `rights`.
using TypedQueryHandler = std::function<void(Context&, const QString& statement)>;
void registerTypedQuery(TypedQueryHandler handler, Rights rights);
// False when none is registered.
bool findTypedQuery(TypedQueryHandler* handler, Rights* rights);

} // namespace server
