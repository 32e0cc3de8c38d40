#pragma once
// The one writer of the staff record (`employee`): the user profiles, the employee
// screen and the service staff maintenance all save through it.

#include "server/Procedure.h"

namespace server::procedures {

// Writes the staff record linked to `staff` (a user ID, or an employee code), made when
// there is none: the `owned` columns as sent (NULL clears them), the `others` only when
// a value is sent, so that a caller keeping a part of the record never wipes the rest.
void saveStaff(Context& ctx, const QString& staff, const Columns& owned, const Columns& others);

} // namespace server::procedures
