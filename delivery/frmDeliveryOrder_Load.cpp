// The despatch screen's trip: the order click and double click that build the load, the
// server's checks, the load figures, the trip-data look-ups, the truck limits, the
// pallet update and the truck record.

#include "delivery/frmDeliveryOrder.h"

#include "delivery/CallText.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Screen.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace delivery {

using namespace controls;

namespace {

// The order list's last column: the trip or truck load the order's goods are on.
constexpr int kLoadRefColumn = 11;

void dropDownRuns(ComboBox* combo, std::function<void()> action)
{
    QObject::connect(combo, &ComboBox::DropDown, combo, [combo, action = std::move(action)] {
        action();
        QTimer::singleShot(0, combo, [combo] { combo->hidePopup(); });
    });
}

} // namespace

void frmDeliveryOrder::connectLookups()
{
    dropDownRuns(cboRoute, [this] {
        Popup_Help_Ex(QStringLiteral("ROUTE"), cboRoute, {cboWarehouse->Text(), cboRoute->Text()});
    });
    dropDownRuns(cboVehicle, [this] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), cboVehicle, {QStringLiteral("TRUCK"), cboVehicle->Text()});
    });
    dropDownRuns(cboCarrier, [this] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), cboCarrier,
                      {cboCarrier->Text(), QStringLiteral("CARRIER"), g_oLogin ? g_oLogin->User_Group() : QString()});
    });
    dropDownRuns(cboDriver, [this] { Parameter_Help(QStringLiteral("DRIVER"), cboDriver); });
    dropDownRuns(cboShipMode, [this] { Parameter_Help(QStringLiteral("SHIP MODE"), cboShipMode); });
    dropDownRuns(cboCustomType, [this] { Parameter_Help(QStringLiteral("CUSTOM_DECLARE_TYPE"), cboCustomType); });
    for (ComboBox* date : {cboDeliveryDate, cboDespatchDate})
        dropDownRuns(date, [date] { Popup_Date(date->Text(), date); });
    connect(cboVehicle, &ComboBox::LostFocus, this, [this] { LoadTruckLimits(cboVehicle->Text()); });
}

// ---- the order click and double click --------------------------------------------------------

// A click on an order's fixed cells (its flag, client or number) chooses that order as
// well: the grid itself moves its current row only for clicks on the other cells.
void frmDeliveryOrder::grdSO_Click()
{
    // The server calls of a click let pending events run; a double click arriving then
    // waits for the click to finish, so that it acts on the order just chosen.
    clicking_ = true;
    struct Done {
        frmDeliveryOrder* self;
        ~Done()
        {
            self->clicking_ = false;
            if (self->doublePending_) {
                self->doublePending_ = false;
                QTimer::singleShot(0, self, [s = self] { s->grdSO_DblClick(); });
            }
        }
    } done{this};
    if (grdSO->Rows() < 2)
        return;
    const int row = std::max(grdSO->Row(), grdSO->FixedRows());
    // An order whose goods are loading on a truck already travels under that load: the
    // trip takes its reference instead of drawing a second one for the same goods.
    if (txtLoadRef->Text().isEmpty() && grdSO->Cols() > kLoadRefColumn
        && !vb::Trim(grdSO->TextMatrix(row, kLoadRefColumn)).isEmpty())
        txtLoadRef->setText(vb::Trim(grdSO->TextMatrix(row, kLoadRefColumn)));
    if (txtLoadRef->Text().isEmpty())
        Fill_Next_Seq(txtLoadRef, cboWarehouse->Text(), QStringLiteral("TRIP REFERENCE"), QString());
    const bool sameOrder = txtSalesOrder->Text() == grdSO->TextMatrix(row, 2);
    txtSalesOrder->setText(grdSO->TextMatrix(row, 2));
    m_sCustomer = grdSO->TextMatrix(row, 3);
    // A permit number typed into the box is kept by the click (the double click that puts
    // an order on the trip begins with one), whether it was typed before or after the order
    // was chosen; the list's own number replaces it, and another order's empty one replaces
    // a permit the box only showed.
    const QString boxPermit = vb::Trim(txtCustomPermit->Text());
    const bool typed = !boxPermit.isEmpty() && boxPermit != shownPermit_;
    const bool rowPermit = !vb::Trim(grdSO->TextMatrix(row, 8)).isEmpty();
    if (rowPermit || (!sameOrder && !typed)) {
        txtCustomPermit->setText(grdSO->TextMatrix(row, 8));
        shownPermit_ = vb::Trim(grdSO->TextMatrix(row, 8));
    }
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("get_sales_order"), {C(client()), C(m_sCustomer), C(txtSalesOrder->Text())}));
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, QString(), platform::vbCritical);
        return;
    }
    if (vb::Val(txtNumSO->Text()) <= 1) {
        const std::pair<ComboBox*, const char*> boxes[] = {{cboCarrier, "Carrier"}, {cboContainer, "Container"},
                                                           {cboVehicle, "Vehicle"}, {cboDriver, "Driver"},
                                                           {cboShipMode, "ship_mode"}, {cboRoute, "Route"}};
        for (const auto& [box, column] : boxes) {
            const QString value = box->Text().isEmpty() ? rs->Text(QString::fromLatin1(column)) : box->Text();
            box->Clear();
            Combo_Show_Value(box, value);
        }
        txtVessel->setText(rs->Text(QStringLiteral("VESSEL")));
    }
}

void frmDeliveryOrder::grdSO_DblClick()
{
    if (clicking_) {
        doublePending_ = true;
        return;
    }
    if (grdSO->Rows() < 2)
        return;
    const int row = std::max(grdSO->Row(), grdSO->FixedRows());
    const QString flag = vb::Trim(grdSO->TextMatrix(row, 0));
    const QString order = vb::Trim(grdSO->TextMatrix(row, 2));
    QString load;
    if (flag != u"Y") {
        // The permit the user typed into the trip's Customs Permit # box for this order
        // counts as its permit (the box is sent with the trip's delivery orders).
        const bool typedPermit = order == vb::Trim(txtSalesOrder->Text()) && !vb::Trim(txtCustomPermit->Text()).isEmpty();
        if (vb::Trim(grdSO->TextMatrix(row, 7)) == u"Y" && vb::Trim(grdSO->TextMatrix(row, 8)).isEmpty()
            && !typedPermit) {
            Show_Message(QStringLiteral("Customs Permit Required."), QStringLiteral("Please update."),
                         platform::vbCritical);
            return;
        }
        if (typedPermit && vb::Trim(grdSO->TextMatrix(row, 8)).isEmpty()) {
            grdSO->setTextMatrix(row, 8, vb::Trim(txtCustomPermit->Text()));
            shownPermit_ = vb::Trim(txtCustomPermit->Text());
        }
        if (WorkInProgressCheck())
            return;
        if (!DespatchSerialCheck(client(), txtSalesOrder->Text()))
            return;
        grdSO->setTextMatrix(row, 0, QStringLiteral("Y"));
        load = txtLoadRef->Text();
    } else {
        grdSO->setTextMatrix(row, 0, QStringLiteral("N"));
    }
    grdSO->Refresh();
    UpdateLoadSummary(client(), load, order, QString());
    ShowLoadSummary();
}

// An error status refuses the order whatever its count: the server could not tell what
// is still in progress, so the order must not go on the trip.
bool frmDeliveryOrder::WorkInProgressCheck()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(
        QStringLiteral("work_in_progress_check"), {C(client()), C(txtSalesOrder->Text()), C(QStringLiteral("P"))}));
    if (!rs || rs->Eof())
        return false;
    const StatusRow status = StatusRow::read(*rs);
    const long count = long(vb::Val(rs->Text(QStringLiteral("nCount"))));
    rs->Close();
    if (status.sqlstatus == 0)
        return count > 0;
    if (status.sqlstatus % 100 == 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return true;
    }
    const int answer = platform::ui().msgBox(Translate(status.sqlmsg) + QStringLiteral(" Continue?"),
                                             platform::vbYesNo, g_sAppTitle);
    if (answer == platform::vbYes)
        return false;
    return count > 0;
}

bool frmDeliveryOrder::DespatchSerialCheck(const QString& clientCode, const QString& salesOrder)
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("despatch_serial_check"), {C(clientCode), C(salesOrder)}));
    if (!rs || rs->Eof())
        return true;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    if (status.sqlstatus == 0)
        return true;
    Show_Message(status.sqlmsg, QString(), platform::vbCritical);
    return false;
}

void frmDeliveryOrder::UpdateLoadSummary(const QString& clientCode, const QString& loadRef,
                                         const QString& salesOrder, const QString& extra)
{
    if (m_bOneOrderOnly) {
        for (int r = grdSO->FixedRows(); r < grdSO->Rows(); ++r) {
            if (grdSO->TextMatrix(r, 0) == u"Y") {
                grdSO->setTextMatrix(r, 0, QStringLiteral("N"));
                Set_Grid_Row_Bold(*grdSO, r, false);
            }
        }
    }
    QString answer;
    QString reason;
    int status = 0;
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call(
            QStringLiteral("update_load_summary"),
            {C(clientCode), C(loadRef), C(salesOrder), C(extra), C(g_oLogin ? g_oLogin->User_ID() : QString()),
             C(cboCarrier->Text()), C(cboContainer->Text()), C(cboVehicle->Text()), C(cboRoute->Text()),
             C(cboDriver->Text())}));
        rs && !rs->Eof()) {
        const StatusRow row = StatusRow::read(*rs);
        answer = row.sqlmsg;
        reason = row.sqlmsg2;
        status = row.sqlstatus;
        rs->Close();
    }
    for (int r = grdSO->FixedRows(); r < grdSO->Rows(); ++r) {
        if (grdSO->TextMatrix(r, 2) == salesOrder) {
            grdSO->setTextMatrix(r, 0, answer);
            Set_Grid_Row_Bold(*grdSO, r, answer == u"Y");
        }
    }
    // The flag alone would leave the clerk guessing why an order stayed off the trip.
    if (status < 0 && !reason.isEmpty())
        Show_Message(reason, QString(), platform::vbCritical);
    int selected = 0;
    for (int r = grdSO->FixedRows(); r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 0) == u"Y")
            ++selected;
    if (!g_oLogin || g_oLogin->User_ID().compare(QStringLiteral("TORVEKA1"), Qt::CaseInsensitive) != 0) {
        if (QWidget* preview = mainWindowChild(QStringLiteral("cmdPreview")))
            Set_Tool_Button(preview, selected < 2);
    }
    LoadDespatchPallets();
}

void frmDeliveryOrder::ShowLoadSummary()
{
    for (Label* l : {lblItemCount, lblItemQty, lblVolume, lblWeight})
        l->setCaption(QString());
    if (vb::Trim(txtLoadRef->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("load_summary_summary_get"), {C(txtLoadRef->Text())}));
    if (!rs || rs->Eof())
        return;
    QString format = Get_System_Config_Value(QStringLiteral("NUMERIC FORMAT"), QStringLiteral("#,##0.00")).toString();
    txtNumSO->setText(rs->Text(QStringLiteral("order_count")));
    lblItemCount->setCaption(rs->Text(QStringLiteral("item_count")));
    lblItemQty->setCaption(Format_Number_Text(rs->Fields(QStringLiteral("Qty")), format));
    lblVolume->setCaption(Format_Number_Text(rs->Fields(QStringLiteral("est_vol")), format));
    lblWeight->setCaption(Format_Number_Text(rs->Fields(QStringLiteral("est_weight")), format));
}

void frmDeliveryOrder::LoadTruckLimits(const QString& vehicle)
{
    if (vb::Trim(vehicle).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        call(QStringLiteral("asset_data_get"), {C(QString()), C(QString()), C(vehicle), C(QStringLiteral("TRUCK"))}));
    if (!rs || rs->Eof())
        return;
    auto number = [&rs](const char* column) {
        const QString text = rs->Text(QString::fromLatin1(column));
        return vb::IsNumeric(text) ? vb::Val(text) : 0.0;
    };
    const double volume = number("load_height") / 1000 * number("load_width") / 1000 * number("load_depth") / 1000;
    txtTruckLoadVolume->setText(Volume_Text(volume));
    txtTruckLoadWeight->setText(Quantity_Text(number("load_weight")));
    Combo_Show_Value(cboDriver, rs->Text(QStringLiteral("Driver")));
}

// Reports its outcome and answers it, so that the document run stops generating delivery
// orders for a load whose pallets the server refused.
bool frmDeliveryOrder::UpdateDespatchDelivery()
{
    const QString user = g_oLogin ? g_oLogin->User_ID() : QString();
    for (int r = grdPallet->FixedRows(); r < grdPallet->Rows(); ++r) {
        std::unique_ptr<platform::Recordset> rs;
        {
            framework::WaitCursor hourglass;
            const QString pallet = vb::Trim(grdPallet->TextMatrix(r, 4)) + g_sPalletSuffix;
            vb::DoEvents();
            const bool on = vb::Trim(grdPallet->TextMatrix(r, 0)) == u"Y";
            QStringList values{C(user),
                               C(QStringLiteral("Y")),
                               C(grdPallet->TextMatrix(r, 1)),
                               C(grdPallet->TextMatrix(r, 5)),
                               C(grdPallet->TextMatrix(r, 3)),
                               C(grdPallet->TextMatrix(r, 12)),
                               C(pallet)};
            for (const QString& trip : {txtLoadRef->Text(), cboContainer->Text(), cboVehicle->Text(),
                                        cboRoute->Text(), cboCarrier->Text(), cboDriver->Text()})
                values.append(on ? C(trip) : QStringLiteral("NULL"));
            values.append(C(txtRemark->Text()));
            rs = ExecuteSQL(call(QStringLiteral("upd_despatch_delivery"), values));
        }
        if (rs && !rs->Eof()) {
            const StatusRow status = StatusRow::read(*rs);
            if (status.sqlstatus != 0) {
                platform::ui().msgBox(status.sqlmsg, platform::vbCritical, g_sAppTitle);
                return false;
            }
        }
    }
    platform::ui().msgBox(QStringLiteral("Pallets updated."), platform::vbInformation, g_sAppTitle);
    return true;
}

void frmDeliveryOrder::UpdateTruckLoad(const QString& kind)
{
    const QString text = call(QStringLiteral("truck_load_update"),
                              {C(client()), C(txtLoadRef->Text()), C(cboCarrier->Text()), C(cboContainer->Text()),
                               C(cboRoute->Text()), C(cboVehicle->Text()), C(cboDriver->Text()), C(kind),
                               C(g_oLogin ? g_oLogin->User_ID() : QString()),
                               Sql_Value(cboDespatchDate->Text(), QStringLiteral("DATE"))});
    long error = 0;
    if (!Execute_Command(text, &error))
        Log_Error(QStringLiteral("frmDeliveryOrder.UpdateTruckLoad"), text, error, QString());
}

// ---- the dialogs of other work ------------------------------------------------------------------

void frmDeliveryOrder::cmdPallet_Click()
{
    if (vb::Trim(txtSalesOrder->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select sales order."), QString(), platform::vbCritical);
        return;
    }
    QWidget* dialog = framework::newDialog(QStringLiteral("frmDespatchPallet"),
                                           ctl<CommandButton>(this, QStringLiteral("cmdPallet"))->Caption());
    if (!dialog)
        return;
    controls::setText(controls::findControl(dialog, QStringLiteral("txtClient")), client());
    controls::setText(controls::findControl(dialog, QStringLiteral("txtSalesOrder")), txtSalesOrder->Text());
    controls::setText(controls::findControl(dialog, QStringLiteral("txtCustomer")), m_sCustomer);
    // The dialog's Close unloads it: it may be gone when the modal display ends.
    QPointer<QWidget> guard(dialog);
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    if (framework::Form* form = guard ? framework::asForm(guard) : nullptr)
        form->Unload();
}

// The address dialog comes with the parties' work; until then the button says so and
// the customer of the order stays as it was.
void frmDeliveryOrder::cmdAddress_Click(bool reassign)
{
    if (txtSalesOrder->Text().isEmpty()) {
        Show_Message(QStringLiteral("Please select sales order."), QString(), platform::vbCritical);
        return;
    }
    auto* button = ctl<CommandButton>(this, reassign ? QStringLiteral("cmdCustomerReassign")
                                                     : QStringLiteral("cmdDeliveryRedirect"));
    QWidget* dialog = framework::newDialog(QStringLiteral("frmAddress"), button->Caption());
    if (!dialog)
        return;
    framework::Form* form = framework::asForm(dialog);
    if (!form) {
        delete dialog;
        return;
    }
    // The address pop-up reads the opener only in its ADDRESS mode; these two modes hand
    // their outcome back through its own controls.
    form->setCaption(Translate(reassign ? QStringLiteral("Customer Reassign") : QStringLiteral("Delivery Redirect")));
    form->setTag((reassign ? QStringLiteral("CUSTOMER;") : QStringLiteral("DELIVERY;")) + cboClient->Text() + u';'
                 + m_sCustomer + u';' + txtSalesOrder->Text() + u';');
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    if (reassign)
        m_sCustomer = controls::text(findControl(dialog, QStringLiteral("cboEntity")));
    form->Unload();
    cmdGet();
}

} // namespace delivery
