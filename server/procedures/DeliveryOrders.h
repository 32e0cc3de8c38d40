#pragma once
// What the procedures that change one delivery order share.

#include "server/Procedure.h"
#include "server/procedures/StockLines.h"

#include <QString>

namespace server::procedures {

// Locks the delivery order for the call's change. False, with the refusal answered as
// the status row, when the client has no such delivery order or it belongs to another
// sales order than `salesOrder` (a blank one is not checked).
bool lockDeliveryOrder(Context& ctx, const QString& client, const QString& delivery, const QString& salesOrder);

// The stock picked for the client's sales order of `item`, locked, the lines on `pallet`
// (stored) first; stock picked before picks named their order is found by that pallet.
QList<stocklines::StockLine> orderPickedStock(Context& ctx, const QString& client, const QString& order,
                                              const QString& item, const QString& pallet);

// The goods of a delivery order leave the warehouse: each of its lines takes its quantity
// out of the stock picked for its sales order (a DESPATCH movement under the delivery
// order), and the order's line is DESPATCHED; a transfer order's goods go in transit to
// its destination instead. A line whose picked stock falls short refuses the despatch
// (the call fails, nothing kept).
void despatchDeliveryOrder(Context& ctx, const QString& client, const QString& delivery, const QString& maker);

// The delivery orders of the load that `which` (an SQL condition of this code on
// `delivery_order`, such as "status = 'LOADING'") picks out are despatched: their goods
// leave, they become DESPATCHED, and their sales orders follow (markOrdersDespatched).
void despatchLoad(Context& ctx, const QString& loadRef, const QByteArray& which, const QString& maker);

} // namespace server::procedures
