#pragma once
// "Sales Order Carton": the cartons chosen for one order, kept by the server. Every scan
// adds or removes one carton there at once and the grid follows the server's answer;
// Process has the server make the order's lines from the cartons' contents. One instance
// (the default one); the entry screen fills client, order and customer and reloads its
// lines after it closes.

#include "sales_orders/OrderToolDialog.h"

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

namespace sales_orders {

class frmSOCarton : public OrderToolDialog {
    Q_OBJECT
public:
    frmSOCarton();
    ~frmSOCarton() override;

    void Form_Load() override;
    void Form_Activate() override;

    void txtScan_KeyPress(int& KeyAscii);
    void cmdAction_Click();
    void Grid_DblClick();
    void cmdProcess_Click();
    Q_INVOKABLE void cmdHelp() {}

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtOrderNo = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtScan = nullptr;
    controls::CommandButton* cmdAction = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::CommandButton* cmdProcess = nullptr;

private:
    void Load_Cartons();
    void Update_Carton(const QString& carton, const QString& action);
    void setFixedTitle();
};

void registerSOCarton();

} // namespace sales_orders
