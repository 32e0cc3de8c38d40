#pragma once
// "Set Code Requirement": a quantity of one of the client's set codes exploded into the
// order of the screen that opened it (frmCaller, read by its cboClient and cboOrder);
// existing lines of the set in the order are replaced. Modal; the opener reloads its
// lines after it closes.

#include "framework/Caller.h"
#include "sales_orders/OrderToolDialog.h"

namespace controls {
class ComboBox;
class CommandButton;
class TextBox;
} // namespace controls

namespace sales_orders {

class frmSOSetcode : public OrderToolDialog {
    Q_OBJECT
public:
    frmSOSetcode();
    ~frmSOSetcode() override;

    void Form_Load() override;

    void cmdProcess_Click();
    Q_INVOKABLE void cmdHelp() {}

    framework::Caller frmCaller;

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtSalesOrder = nullptr;
    controls::ComboBox* cboSetCode = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::CommandButton* cmdProcess = nullptr;

private:
};

} // namespace sales_orders
