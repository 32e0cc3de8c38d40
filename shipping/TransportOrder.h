#pragma once
// A transport order (`TransportOrder`) as the transport order screen holds it: each field
// with the control that shows it, the column of the order read ("tms_transport_order_get")
// it comes from, where it goes when saved (argument n of the order save
// "tms_transport_order_update2" or of the transport-details save
// "tms_transport_order_instruction_update"), how it is shown and what Clear leaves in it.
//
// Client and order number are the key: arguments 1 and 2 of both saves; the signed-on
// user is argument 28 of the order save. They are not fields of the table.

#include <QList>

namespace shipping {

enum class SavedBy {
    None,    // shown only
    Order,   // an argument of the order save
    Details, // an argument of the transport-details save
};

enum class ShownAs {
    Text,       // a text box takes the column's text
    BoxText,    // a combo box takes it as its text
    ComboValue, // Combo_Show_Value: a drop-down list holds it as its only entry
    ListEntry,  // chosen in a drop-down list that keeps its entries (added when missing)
    EntryDate,  // a text box with the date in the short date format
    Picker,     // a date picker; a blank column leaves it without a date
    Check,      // ticked for "Y"
};

enum class ClearedTo {
    Kept,       // Clear leaves it
    Blank,      // an empty text; a combo box loses its entries too
    Today,      // today's date
    DataEntry,  // "DATA ENTRY", the status of a new order
    FirstEntry, // the first entry of the combo box's list, if it has one
    Unticked,
};

struct TransportOrderField {
    const char* control;
    const char* column;
    SavedBy savedBy;
    int position;   // the argument's position in its save, from 1
    bool date;      // sent as a date ("DATE"), else as text ("C")
    ShownAs shownAs;
    ClearedTo clearedTo;
};

// Every field, in the order the screen sets them.
const QList<TransportOrderField>& transportOrderFields();

// The number of arguments of each save.
inline constexpr int kOrderSaveArguments = 28;
inline constexpr int kDetailsSaveArguments = 22;

} // namespace shipping
