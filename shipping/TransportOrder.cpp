/*
 * Holds the one table that ties each field of a transport order to its control, its column in the
 * order read, its argument in a save, and the way it is shown and cleared. The table is plain
 * data: code that walks it can load, save and clear the screen without naming the fields itself.
 * Its rows fall into three runs: first the order save's, then the transport-details save's, then
 * two amounts that are shown but not sent. Names are plain text, so the compiler does not catch a
 * misspelt one.
 */
#include "shipping/TransportOrder.h"

namespace shipping {

// The list is a static local, built on the first call and kept until the program ends, so callers
// may hold on to the reference.
const QList<TransportOrderField>& transportOrderFields()
{
    using S = SavedBy;
    using A = ShownAs;
    using C = ClearedTo;
    // Positions start at 3 because client and order number are arguments 1 and 2 of both saves.
    // The order rows run from 3 to 27, which with the user as 28 makes kOrderSaveArguments; the
    // details rows run from 3 to 22, which makes kDetailsSaveArguments. A new row must leave no
    // gap or repeat in its run, and the constant must grow with it. The two S::None rows have
    // position 0, as no argument belongs to them.
    static const QList<TransportOrderField> fields = {
        {"cboOrderType", "ORDER_TYPE", S::Order, 3, false, A::ListEntry, C::Kept},
        {"txtDate", "order_date", S::Order, 4, true, A::EntryDate, C::Today},
        {"txtStatus", "Order_Status", S::Order, 5, false, A::Text, C::DataEntry},
        {"cboSrcCode", "src_code", S::Order, 6, false, A::BoxText, C::Blank},
        {"txtSrcName", "src_name", S::Order, 7, false, A::Text, C::Blank},
        {"txtSrcAddress1", "src_address1", S::Order, 8, false, A::Text, C::Blank},
        {"txtSrcAddress2", "src_address2", S::Order, 9, false, A::Text, C::Blank},
        {"txtSrcAddress3", "src_address3", S::Order, 10, false, A::Text, C::Blank},
        {"txtSrcTown", "src_town", S::Order, 11, false, A::Text, C::Blank},
        {"cboSrcState", "src_state", S::Order, 12, false, A::BoxText, C::Blank},
        {"cboSrcCountry", "src_country", S::Order, 13, false, A::BoxText, C::Blank},
        {"txtSrcPostCode", "src_postcode", S::Order, 14, false, A::Text, C::Blank},
        {"txtSrcPhone", "src_phone", S::Order, 15, false, A::Text, C::Blank},
        {"txtSrcContact", "src_contact", S::Order, 16, false, A::Text, C::Blank},
        {"cboDestCode", "dest_code", S::Order, 17, false, A::BoxText, C::Blank},
        {"txtDestName", "dest_name", S::Order, 18, false, A::Text, C::Blank},
        {"txtDestAddress1", "dest_address1", S::Order, 19, false, A::Text, C::Blank},
        {"txtDestAddress2", "dest_address2", S::Order, 20, false, A::Text, C::Blank},
        {"txtDestAddress3", "dest_address3", S::Order, 21, false, A::Text, C::Blank},
        {"txtDestTown", "dest_town", S::Order, 22, false, A::Text, C::Blank},
        {"cboDestState", "dest_state", S::Order, 23, false, A::BoxText, C::Blank},
        {"cboDestCountry", "dest_country", S::Order, 24, false, A::BoxText, C::Blank},
        {"txtDestPostCode", "dest_postcode", S::Order, 25, false, A::Text, C::Blank},
        {"txtDestPhone", "dest_phone", S::Order, 26, false, A::Text, C::Blank},
        {"txtDestContact", "dest_contact", S::Order, 27, false, A::Text, C::Blank},
        {"txtClientRef", "client_ref", S::Details, 3, false, A::Text, C::Blank},
        {"cboShipMode", "ship_mode", S::Details, 4, false, A::BoxText, C::Blank},
        {"cboTruck", "Vehicle_no", S::Details, 5, false, A::BoxText, C::FirstEntry},
        {"cboCarrier", "Carrier", S::Details, 6, false, A::BoxText, C::Blank},
        {"txtVessel", "vessel_name", S::Details, 7, false, A::Text, C::Blank},
        {"txtVoyageNo", "voyage_no", S::Details, 8, false, A::Text, C::Blank},
        {"txtBL", "bill_lading", S::Details, 9, false, A::Text, C::Blank},
        {"cboCurrency", "Currency", S::Details, 10, false, A::BoxText, C::Blank},
        {"txtAWB", "AWB", S::Details, 11, false, A::Text, C::Blank},
        {"txtHAWB", "hawb", S::Details, 12, false, A::Text, C::Blank},
        {"txtETD", "etd_date", S::Details, 13, true, A::Picker, C::Today},
        {"txtETA", "eta_date", S::Details, 14, true, A::Picker, C::Today},
        {"cboETDTime", "etd_time", S::Details, 15, false, A::ComboValue, C::Blank},
        {"cboETATime", "eta_time", S::Details, 16, false, A::ComboValue, C::Blank},
        {"txtInstruction", "ship_instruction", S::Details, 17, false, A::Text, C::Blank},
        {"txtLoadingReference", "loading_reference", S::Details, 18, false, A::Text, C::Blank},
        {"txtUnloadingReference", "unloading_reference", S::Details, 19, false, A::Text, C::Blank},
        {"cboDeliveryType", "delivery_type", S::Details, 20, false, A::ComboValue, C::Blank},
        {"cboDeliveryPriority", "delivery_priority", S::Details, 21, false, A::ComboValue, C::Blank},
        {"chkLaborFlag", "labor_flag", S::Details, 22, false, A::Check, C::Unticked},
        {"txtTotalAmount", "total_amount", S::None, 0, false, A::Text, C::Blank},
        {"txtGSTAmount", "gst_amount", S::None, 0, false, A::Text, C::Blank},
    };
    return fields;
}

} // namespace shipping
