#pragma once
// What inter-warehouse transfers share with receiving, despatch and the warehouse tasks:
// a transfer order's goods are picked to the despatch bay it names, leave the source
// warehouse when it is despatched and stand in transit at the destination until the
// destination's receipt against the transfer brings them in.

#include "server/procedures/StockLines.h"

#include <QString>

namespace server::procedures {

// The location of a despatch station's bay in the warehouse: the location of the station's
// code, else (and for no station) the warehouse's first staging location other than the
// receiving bay; empty when there is none.
QString despatchBay(Context& ctx, const QString& warehouse, const QString& station);

// The transfer order's picked goods sent on their way: they leave the source warehouse and
// stand IN TRANSIT at the destination (at its check-in station), each a movement TRANSFER
// under the order, and the order and its picked lines are DESPATCHED. An order that is no
// transfer, or has nothing picked, is left as it is.
void despatchTransfer(Context& ctx, const QString& client, const QString& order, const QString& maker);

// Why the receipt cannot be checked in yet: its document reference names a transfer of the
// client to the receipt's warehouse that is not picked yet. Empty when it can.
QString transferArrivalRefusal(Context& ctx, const QString& client, const QString& receipt);

// Goods a receipt brings into stock at `line` (its place and attributes, `qty` in its
// unit): when the receipt's document reference (`ref_no`) names a transfer of the client
// to that warehouse, they are the transfer's goods in transit (a transfer still picked is
// despatched first), moved in; what the transfer does not carry comes in as new stock, and
// the transfer closes once nothing of it is left in transit. Answers the line the goods
// stand on. `seq` counts the call's movement rows.
qint64 receiveIn(Context& ctx, const stocklines::Movement& m, int& seq, stocklines::StockLine line, double qty);

} // namespace server::procedures
