// Procedures of the look-up window's kinds.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerLookupKinds()
{
}

} // namespace server::procedures
