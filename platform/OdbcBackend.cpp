#include "platform/Database.h"

namespace platform {

// The ODBC back-end is built separately; until then every ODBC driver is refused.
std::unique_ptr<Connection> openOdbc(const ConnectionParams& params, DbError* error)
{
    if (error)
        *error = {kErrOdbcConnectFailed,
                  QStringLiteral("ODBC--connection to '%1' failed.").arg(params.driver),
                  QStringLiteral("DAO.DBEngine"), 0};
    return nullptr;
}

} // namespace platform
