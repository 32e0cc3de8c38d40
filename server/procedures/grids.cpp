// Procedures of the grid column layouts and tab strips.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerGrids()
{
}

} // namespace server::procedures
