// Procedures of the menu pane and its dispatch: the menu rows of every menu key.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerMenuKeys()
{
}

} // namespace server::procedures
