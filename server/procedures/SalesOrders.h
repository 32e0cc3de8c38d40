#pragma once
// What the sales-order procedures offer the other areas: the picks of an order confirmed
// by the warehouse tasks, which the order's lines count as picked; the one despatched
// state of an order, which despatch trips and truck loading both reach.

#include <QString>
#include <QVariant>

namespace server {
class Args;
class Context;
}

namespace server::procedures {

// `base` units of `item` picked for the client's sales order (a pick task closed) onto
// `pallet`: the order's picking lines of the item take them in line order, a line
// without a pallet keeps the one its goods went on, and the order is PICKED once no pick
// task of it is left open.
void recordSalesOrderPick(Context& ctx, const QString& client, const QString& order, const QString& item, double base,
                          const QString& pallet, const QString& maker);

// The picked sales orders with a delivery order despatched on `loadRef` become
// "DESPATCHED" (with their despatch date) once none of their delivery orders waits or
// loads any more: the state the despatch screen, truck loading and the real-time monitor
// all read.
void markOrdersDespatched(Context& ctx, const QString& loadRef, const QString& maker);

// The 13-argument transport-order call of the sales-order entry screen (client, order,
// loading date, loading time, loading reference, goods, unloading reference, delivery
// time, currency, charges N, transport order, carrier, user): makes the order's transport
// order (numbered from the series) or updates the one it names, and answers the status
// row with transport_order. False, answering nothing, when argument 2 names no sales order
// of the client (the call is then the truck load's).
bool salesOrderTransportGenerate(Context& ctx, const Args& args);

// What a copy of lines made.
struct CopiedLines {
    int lines = 0;
};

// The lines of the client's order `fromOrder` appended to `toOrder` (numbered after its
// last line, under its locked row) with every quantity times `factor`, each a new waiting
// line; the order duplication and the copy of lines between orders both copy this way.
// The caller has checked both orders.
CopiedLines copyOrderLines(Context& ctx, const QString& client, const QString& fromOrder, const QString& toOrder,
                           double factor, const QString& maker);

// The merge-detail rows (`Order_No`, `Line_No`, `item_no`, `Description`, `UOM`, `Qty`,
// `Grade`, `line_status`): of one order wherever its lines are now (`order`), or of every
// order of a merged order (`merge`); lines a merge moved show their own order and number.
void answerMergeDetail(Context& ctx, const QString& client, const QVariant& order, const QVariant& merge);

// The merged orders' procedures, the look-up kind DELIVER_TO and their demo rows.
void registerSalesOrderMerge();
// The customer's delivery notice, tag and the cancelled-order alert.
void registerSalesOrderNotice();

} // namespace server::procedures
