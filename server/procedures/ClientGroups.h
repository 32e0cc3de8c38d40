#pragma once
// Which clients' documents the acting session may see: every client for the support user
// and for the server's own calls, else those of the session's group (the client
// look-up's rule). Documents keyed by a client (bills of lading, air waybills) filter
// their reads and lock their rows through these two helpers.

#include "server/Procedure.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace server::procedures {

// Bound as ?N: the group, NULL for every client.
inline QVariant groupFilter(Context& ctx)
{
    const Session* s = ctx.session();
    if (!s || s->isSupportUser())
        return QVariant();
    return s->group;
}

// " AND (?N IS NULL OR EXISTS ...)" for the client in `clientColumn` and the group bound
// as ?`bind`; a document without a client passes.
inline QByteArray groupClause(const char* clientColumn, int bind)
{
    return QByteArray(" AND (?") + QByteArray::number(bind) + " IS NULL OR " + clientColumn
           + " IS NULL OR EXISTS (SELECT 1 FROM user_group_client g WHERE g.user_group = ?"
           + QByteArray::number(bind) + " AND g.client = " + clientColumn + "))";
}

// The refusal of a client to a group that does not work for it, saying where the
// client is given.
inline QString clientNotGranted(const QString& group, const QString& client)
{
    return QStringLiteral("User group %1 is not authorised for client %2. An administrator gives a group its"
                          " clients on the Client tab of User Group Access Setup.")
        .arg(group, client);
}

} // namespace server::procedures
