#pragma once
// One attribute box of a document line (receipt, sales order), as the server's row of
// "item_attribute_control_get" sets it up.

namespace controls {
class CommandButton;
class Label;
class TextBox;
} // namespace controls

namespace platform {
class Recordset;
}

// Shows the slot and fills it from the current row: the caption, the attribute code in
// the box's Tag, the default value, the data type in the button's Tag (the button shown
// only for a help_flag of exactly "Y"), right alignment for "NUMERIC", the box's length
// (30 when data_length is 0, blank or no number).
void Show_Attribute_Slot(controls::Label* label, controls::TextBox* box, controls::CommandButton* button,
                         const platform::Recordset& row);
