// Procedures of the main window: session control, top-level menus and menu access.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerMainWindow()
{
}

} // namespace server::procedures
