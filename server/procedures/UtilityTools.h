#pragma once

#include "server/Procedure.h"

#include <QString>

namespace server::procedures {

// The miscellaneous tools the server guards itself: true, with a refusal answered, when
// the caller's group does not hold the tool `code` (a support user holds every tool).
bool refuseWithoutUtilityTool(Context& ctx, const QString& code);

} // namespace server::procedures
