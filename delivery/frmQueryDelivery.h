#pragma once
// The delivery-order information pop-up ("Delivery Order Information"): the delivery
// orders of one sales order with their status, dates, invoice, shipment data and
// delivery address, and the order's serial numbers. Every opener makes a new instance,
// sets `frmCaller`, the mode in txtClient's Tag ("MANAGE" amends, anything else only
// shows), the client, the customer when known and the sales order, and shows it modally:
//
//   auto* pop = forms::create<delivery::frmQueryDelivery>("frmQueryDelivery");
//   pop->frmCaller = this;
//   controls::setTag(txtClient, "MANAGE"); ...; pop->ShowModal();
//
// Amending sends the whole set after a second person's approval; nothing flows back.

#include "framework/Caller.h"
#include "framework/Screen.h"

#include <QList>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace delivery {

class frmQueryDelivery : public framework::Dialog {
    Q_OBJECT
public:
    frmQueryDelivery();

    framework::Caller frmCaller;

    Q_INVOKABLE void cmdHelp();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    // The events a user raises, also for the tests.
    void tabPage_Click();
    void Grid_Click();
    void cmdUpdate_Click();
    void cboDlvrCode_DropDown();
    void cboDlvrCode_LostFocus();
    void cmdParamHelp_Click(int index);

    QString mode() const { return m_sMode; }

protected:
    void loadScreen() override;

private:
    void SetScreenMode();
    void LoadDeliveryOrders();
    void LoadOrderSerials();
    void LoadDeliveryData();
    QString tabKey() const;

    QString m_sMode;
    double m_nGridWidth = 0;
    long m_nGridRow = 0;
    bool activated_ = false;
    bool closingLogged_ = false;

    controls::Frame* fraDeliveryStatus = nullptr;
    controls::Frame* fraDepatchInfo = nullptr;
    controls::Frame* fraDeliveryAddress = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtCustomer = nullptr;
    controls::TextBox* txtSalesOrder = nullptr;
    controls::TextBox* txtDeliveryOrder = nullptr;
    controls::ComboBox* cboDlvrCode = nullptr;
    controls::CommandButton* cmdUpdate = nullptr;
};

void registerQueryDeliveryDialog();

} // namespace delivery
