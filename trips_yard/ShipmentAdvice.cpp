/*
 * Holds one fixed table that ties each shipment control to a name, a number and a kind of value,
 * so that callers can go through the fields in a loop.
 */
#include "trips_yard/ShipmentAdvice.h"

namespace trips_yard {

const QList<ShipmentField>& shipmentFields()
{
    using K = ShipmentFieldKind;
    // Built at the first call and shared by reference afterwards. The numbers skip 3, 4 and 25, so
    // they cannot be worked out from the position: txtStatus, at index 1, has 5, while
    // txtShipmentVol, at index 21, has 26.
    static const QList<ShipmentField> fields = {
        {"cboWarehouse", "Warehouse", 2, K::Warehouse},
        {"txtStatus", "Status", 5, K::Text},
        {"txtBookingRef", "booking_ref", 6, K::Text},
        {"txtPermit", "permit", 7, K::Text},
        {"txtAWB", "awb_no", 8, K::Text},
        {"txtHAWB", "hawb_no", 9, K::Text},
        {"txtBL", "bl_no", 10, K::Text},
        {"txtBL_AWB", "bl_awb", 11, K::Text},
        {"txtShipLine", "shipping_line", 12, K::Text},
        {"txtVessel", "vessel_flight", 13, K::Text},
        {"txtVoyage", "voyage", 14, K::Text},
        {"txtOrigin", "origin", 15, K::Text},
        {"txtDestination", "Destination", 16, K::Text},
        {"dtETA", "eta", 17, K::Date},
        {"dtETD", "ETD", 18, K::Date},
        {"txtTTTime", "tt_time", 19, K::Text},
        {"cboSupplier", "Supplier", 20, K::Partner},
        {"txtReceipt", "receipt_no", 21, K::Text},
        {"cboCustomer", "Customer", 22, K::Partner},
        {"txtSalesOrder", "so_number", 23, K::Text},
        {"txtRemark", "Remarks", 24, K::Text},
        {"txtShipmentVol", "shipment_vol", 26, K::Number},
        {"txtShipmentWgt", "shipment_wgt", 27, K::Number},
    };
    return fields;
}

} // namespace trips_yard
