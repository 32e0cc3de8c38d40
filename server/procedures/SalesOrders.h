#pragma once
// What the sales-order procedures offer the other areas: the picks of an order confirmed
// by the warehouse tasks, which the order's lines count as picked; the one despatched
// state of an order, which despatch trips and truck loading both reach.

#include <QString>

namespace server {
class Context;
}

namespace server::procedures {

// `base` units of `item` picked for the client's sales order (a pick task closed): the
// order's picking lines of the item take them in line order, and the order is PICKED
// once no pick task of it is left open.
void recordSalesOrderPick(Context& ctx, const QString& client, const QString& order, const QString& item, double base,
                          const QString& maker);

// The picked sales orders with a delivery order despatched on `loadRef` become
// "DESPATCHED" (with their despatch date) once none of their delivery orders waits or
// loads any more: the state the despatch screen, truck loading and the real-time monitor
// all read.
void markOrdersDespatched(Context& ctx, const QString& loadRef, const QString& maker);

} // namespace server::procedures
