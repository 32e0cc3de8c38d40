#pragma once

#include "server/Procedure.h"

#include <QString>

namespace server::procedures {

// The miscellaneous tools the server guards itself: true, with a refusal answered, when
// the caller's group does not hold the tool `code` (a support user holds every tool).
bool refuseWithoutUtilityTool(Context& ctx, const QString& code);
// Whether the caller's group holds the tool `code` (a support user holds every tool).
bool groupHoldsUtilityTool(Context& ctx, const QString& code);

// The server's own tables that no statement from a workstation reaches, whatever it names
// (the accounts, sessions, recorded calls, installation and schema version, the users'
// and configuration's secrets), and the columns that hold a secret.
bool forbiddenTable(const QString& table);
bool forbiddenColumn(const QString& column);

} // namespace server::procedures
