#pragma once
// "Sales Orders Details Copy": the lines of another order of the same client (the source,
// by its customer and number) copied into the order the entry screen shows. Modal, a new
// instance per opening; the opener fills txtClient, txtCustomer and txtOrderNo and reloads
// its order however the dialog closes.

#include "sales_orders/OrderToolDialog.h"

namespace controls {
class ComboBox;
class CommandButton;
class TextBox;
} // namespace controls

namespace sales_orders {

class frmSOCopy : public OrderToolDialog {
    Q_OBJECT
public:
    frmSOCopy();
    ~frmSOCopy() override;

    void cboSourceCustomer_DropDown();
    void cmdOrderCopy_Click();

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtOrderNo = nullptr;
    controls::ComboBox* cboSourceCustomer = nullptr;
    controls::TextBox* txtSourceOrder = nullptr;
    controls::CommandButton* cmdOrderCopy = nullptr;
};

// Registers "frmSOCopy".
void registerSOCopy();

} // namespace sales_orders
