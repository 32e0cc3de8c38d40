// Procedures of the screen framework: configuration entries, field access, screen log, menu options.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerScreenFramework()
{
}

} // namespace server::procedures
