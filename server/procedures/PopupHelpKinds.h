#pragma once
// The generic look-up procedure "frmPopupHelp_grid_get" (kind, search values 1 to 15)
// serves every look-up kind without a list procedure of its own. Each kind is one
// handler, registered here; the handler receives the call's arguments as they came
// (argument 0 the kind, 1 to 15 the search values) and answers the rows the look-up
// window shows, the code in the first column and, for most kinds, the name in the
// second. Subsystems register the kinds of their own documents from their registration
// function. A kind nobody registered answers a clear error.

#include "server/Procedure.h"

namespace server::procedures {

// Registers (or replaces) the handler of a look-up kind; kinds compare exactly.
void registerPopupHelpKind(const QString& kind, Procedure handler);

} // namespace server::procedures
