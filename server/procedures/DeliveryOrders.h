#pragma once
// What the procedures that change one delivery order share.

#include "server/Procedure.h"

#include <QString>

namespace server::procedures {

// Locks the delivery order for the call's change. False, with the refusal answered as
// the status row, when the client has no such delivery order or it belongs to another
// sales order than `salesOrder` (a blank one is not checked).
bool lockDeliveryOrder(Context& ctx, const QString& client, const QString& delivery, const QString& salesOrder);

} // namespace server::procedures
