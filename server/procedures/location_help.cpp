// Procedures of the location look-up and the shared pop-ups.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerLocationHelp()
{
}

} // namespace server::procedures
