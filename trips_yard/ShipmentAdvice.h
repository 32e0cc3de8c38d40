#pragma once
// A shipment advice (`ShipmentAdvice`) as the shipment advice screen holds it: each field
// with the control that shows it, the column of the one-shipment read
// ("tms_shipment_master_get" with a shipment number) that fills it, and its argument of
// the save "tms_shipment_master_update".
//
// The keys are not fields of the table: client (argument 1), shipment type (3) and
// shipment number (4) come from the filters and the number box, the signed-on user is
// argument 25.

#include <QList>

namespace trips_yard {

enum class ShipmentFieldKind {
    Text,      // a text box: the column's text; sent as text
    Number,    // a right-aligned text box; sent through Text_To_Number (blank or no number: 0)
    Date,      // a date picker; sent as a date
    Warehouse, // the warehouse list: the column's warehouse chosen in it; sent as text
    Partner,   // the supplier or customer combo: the column's code as its only entry
};

struct ShipmentField {
    const char* control;
    const char* column;
    int position; // the argument of the save, from 1
    ShipmentFieldKind kind;
};

// Every field, in the order of the save's arguments.
const QList<ShipmentField>& shipmentFields();

inline constexpr int kShipmentSaveArguments = 27;
inline constexpr int kClientArgument = 1;
inline constexpr int kTypeArgument = 3;
inline constexpr int kShipmentArgument = 4;
inline constexpr int kMakerArgument = 25;

} // namespace trips_yard
