// Procedures of the users, sign-on queries, menu tree and favourites.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerUsersAndMenus()
{
}

} // namespace server::procedures
