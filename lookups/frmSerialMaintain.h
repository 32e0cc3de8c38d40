#pragma once
// Serial-number maintenance ("Product Serial Number Maintenance", menu key
// "mnuProductSerial"): every serial of one sales order with its item, receipt,
// delivery and pallet data; a serial saved with its item, delivery order, delivery date,
// works order and pallet; serials deleted; the order's serial list printed or
// previewed ("SaleOrderSerialList.rpt"). The screen checks little: the server's
// procedures decide what is accepted.

#include "framework/Screen.h"

namespace controls {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace controls

namespace lookups {

class frmSerialMaintain : public framework::Screen {
    Q_OBJECT
public:
    frmSerialMaintain();
    ~frmSerialMaintain() override;

    QString toolBarLetters() const override { return QStringLiteral("CDGPVS"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    controls::FlexGrid* Grid() const { return grid_; }

    void cboClient_DropDown();
    void cboSalesOrder_DropDown();
    void cboItem_DropDown();
    void cboItem_LostFocus();
    void cmdDeliveryOrder_Click();
    void cmdDelivery_Click();
    void Grid_Click();

protected:
    void loadScreen() override;

private:
    void Load_Serials();
    void Show_Selected_Serial();
    void Print_Serial_List(bool preview);
    QString text(const char* name) const;
    void setText(const char* name, const QString& value);

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboSalesOrder_ = nullptr;
    controls::ComboBox* cboItem_ = nullptr;
    controls::FlexGrid* grid_ = nullptr;
    long boldRow_ = 0;
    bool clientTyped_ = false;
};

} // namespace lookups
