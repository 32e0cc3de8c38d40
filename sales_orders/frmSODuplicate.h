#pragma once
// "Sales Order Duplication": the order the entry screen shows copied to customers of one
// customer group of its client, one new order per customer with its own quantity
// multiplier; the duplicates' lines checked and corrected, then released with or without
// their pick tasks. Modal, a new instance per opening; the opener fills txtClient,
// txtCustomer and txtOrderNo before showing it.

#include "sales_orders/OrderToolDialog.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class DataGrid;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

namespace sales_orders {

class dgSODetailClass;

class frmSODuplicate : public OrderToolDialog {
    Q_OBJECT
public:
    frmSODuplicate();
    ~frmSODuplicate() override;

    void Form_Load() override;
    void Form_Activate() override;

    void cboCustomerGroup_Click();
    void grdCustomer_Click();
    void txtMultiplier_Validate(bool& cancel);
    void dgSODetail_BeforeColEdit(int colIndex, bool& cancel);
    void dgSODetail_AfterColEdit(int colIndex);
    void cmdCreateDupOrder_Click();
    void cmdReleaseDupOrder_Click();

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtOrderNo = nullptr;
    controls::TextBox* txtMultiplier = nullptr;
    controls::ComboBox* cboCustomerGroup = nullptr;
    controls::Frame* fraDuplicate = nullptr;
    controls::FlexGrid* grdCustomer = nullptr;
    controls::DataGrid* dgSODetail = nullptr;
    controls::CommandButton* cmdCreateDupOrder = nullptr;
    controls::CommandButton* cmdReleaseDupOrder = nullptr;
    controls::Label* lblDuplicationNote = nullptr;
    controls::CommandButton* cmdOK = nullptr;

    dgSODetailClass* m_oSODetail = nullptr;

private:
    float multiplierOf(int row) const;
    void showLines(int row);
    void removeRowsNotDuplicated();
    void setFixedTitle();

    QString m_sCellBeforeEdit;
    long m_nShownRow = 0;
};

// Registers "frmSODuplicate".
void registerSODuplicate();

} // namespace sales_orders
