#pragma once
// What the procedures that change one delivery order share.

#include "server/Procedure.h"
#include "server/procedures/StockLines.h"

#include <QByteArray>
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
// The select-list columns of the address a delivery order goes to, for every document
// that carries it: the address the delivery order was amended to, else the one its sales
// order chose, else the customer's own; the contact and the telephone likewise, except that
// an address the order chose keeps its own blank ones: the main address's contact is not
// the one to ask for at a branch. `d`, `s` and `u` are the query's aliases of
// delivery_order, sales_order and customer; a row without a delivery order (a left join
// that found none) takes the sales order's.
// Columns: deliver_to, deliver_street, deliver_building, deliver_street3, deliver_town,
// deliver_state, deliver_postcode, deliver_country, deliver_contact, deliver_phone.
inline QByteArray deliveryAddressColumns(const QByteArray& d = "d", const QByteArray& s = "s",
                                         const QByteArray& u = "u")
{
    const QByteArray amended = d + ".data_amended = 1";
    const QByteArray chosen = "COALESCE(" + s + ".dlvr_to, '') || COALESCE(" + s + ".dlvr_street, '') || COALESCE(" + s
                              + ".dlvr_town, '') || COALESCE(" + s + ".dlvr_postcode, '') <> ''";
    const auto column = [&](const char* own, const char* customers, const char* as) {
        return "CASE WHEN " + amended + " THEN " + d + ".dlvr_" + own + " WHEN " + chosen + " THEN " + s + ".dlvr_"
               + own + " ELSE " + u + "." + customers + " END AS " + as;
    };
    return column("to", "customer_name", "deliver_to") + ", " + column("street", "address1", "deliver_street") + ", "
           + column("bldg", "address2", "deliver_building") + ", " + column("street3", "address3", "deliver_street3")
           + ", " + column("town", "city", "deliver_town") + ", " + column("state", "state", "deliver_state") + ", "
           + column("postcode", "postcode", "deliver_postcode") + ", " + column("country", "country", "deliver_country")
           + ", CASE WHEN " + chosen + " THEN COALESCE(NULLIF(" + s + ".dlvr_contact, ''), " + s
           + ".contact) ELSE COALESCE(NULLIF(" + s + ".dlvr_contact, ''), NULLIF(" + s + ".contact, ''), " + u
           + ".contact) END AS deliver_contact, CASE WHEN " + amended + " AND COALESCE(" + d
           + ".dlvr_phone, '') <> '' THEN " + d + ".dlvr_phone WHEN " + chosen + " THEN COALESCE(NULLIF(" + s
           + ".dlvr_phone, ''), " + s + ".telephone) ELSE COALESCE(NULLIF(" + s + ".dlvr_phone, ''), NULLIF(" + s
           + ".telephone, ''), " + u + ".phone) END AS deliver_phone";
}

} // namespace server::procedures
