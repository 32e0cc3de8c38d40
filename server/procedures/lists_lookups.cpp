// Procedures of the list fillers and master-data look-ups.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerListsAndLookups()
{
}

} // namespace server::procedures
