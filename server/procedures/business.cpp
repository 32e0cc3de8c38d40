// Procedures of the products, stock, numbering, checks, client parameters and getters.

#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

void registerBusinessGetters()
{
}

} // namespace server::procedures
