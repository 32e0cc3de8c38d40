// The receipt header: the client's defaults, the field rules that run as the user fills
// the header (receipt type, location assignment, shipment, warehouse, purchase order,
// customer, supplier, the receipt look-ups), the load of a stored header and its save.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/ClientParameters.h"
#include "framework/QualifiedBarcode.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QDateTime>
#include <QTimer>

namespace receiving {

using namespace controls;
using namespace platform;

namespace {

// Wraps Sql_Value with the "C" kind, so the stored procedure calls built below as text pass each
// character argument through one place. Keep using it for values from the screen rather than
// joining raw text into a command.
QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// A stored date or date and time as the header keeps it in the date's Tag.
QString dateTag(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time() == QTime(0, 0) ? value.toDateTime().date().toString(Qt::ISODate)
                                                          : value.toDateTime().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    // A column delivered as neither date type is passed on as its own text, and a null value
    // becomes an empty tag.
    return value.toString();
}

// Reverses dateTag. An empty or unreadable tag gives an invalid QDateTime, so callers must test
// isValid() before they compare or format the result.
QDateTime tagDateTime(const QString& tag)
{
    QDateTime at = QDateTime::fromString(tag, Qt::ISODate);
    // A tag refused as a date and time gets a second try as a plain date, placed at midnight.
    if (!at.isValid())
        at = QDateTime(QDate::fromString(tag, Qt::ISODate), QTime(0, 0));
    return at;
}

} // namespace

// Ties the header's controls to their rules. It needs the control pointers to be set already, and
// it should run once per form: every connect adds a further connection, so a second call would
// make the rules run twice for one event.
void frmReceipt::connectHeaderEvents()
{
    stock::upperCaseTyping({cboClient, cboReceiptNo, cboDocRef, cboSupplier});
    // Records that the client box was altered since the last look-up. cboClient_DropDown uses this
    // to decide whether the text in the box is a search value or just the previous choice.
    connect(cboClient, &ComboBox::Change, this, [this] { bClientChanged = true; });
    stock::lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    connect(cboClient, &ComboBox::LostFocus, this, &frmReceipt::cboClient_LostFocus);
    connect(cboReceiptType, &ComboBox::Click, this, &frmReceipt::cboReceiptType_Click);
    connect(cboLocAssign, &ComboBox::Click, this, &frmReceipt::cboLocAssign_Click);
    connect(cboShipment, &ComboBox::Click, this, &frmReceipt::cboShipment_Click);
    connect(cboWarehouse, &ComboBox::Click, this, &frmReceipt::cboWarehouse_Click);
    stock::lookUpOnDropDown(cboPurchase, [this] { cboPurchase_DropDown(); });
    connect(cboPurchase, &ComboBox::LostFocus, this, &frmReceipt::cboPurchase_LostFocus);
    stock::lookUpOnDropDown(cboCustomer, [this] { cboCustomer_DropDown(); });
    connect(cboCustomer, &ComboBox::LostFocus, this, &frmReceipt::cboCustomer_LostFocus);
    stock::lookUpOnDropDown(cboSupplier, [this] { cboSupplier_DropDown(); });
    connect(cboSupplier, &ComboBox::LostFocus, this, &frmReceipt::cboSupplier_LostFocus);
    stock::lookUpOnDropDown(cboReceiptNo, [this] { cboReceiptNo_DropDown(); });
    stock::lookUpOnDropDown(cboDocRef, [this] { cboDocRef_DropDown(); });
    connect(cboReceiptNo, &ComboBox::Change, this, [this] { Validate_Key_Field(cboReceiptNo, 50); });
    connect(ctl<CommandButton>(this, QStringLiteral("cmdDate")), &CommandButton::Click, this, &frmReceipt::cmdDate_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdETA")), &CommandButton::Click, this, &frmReceipt::cmdETA_Click);
    stock::lookUpOnDropDown(cboPallet, [this] { cboPallet_DropDown(); });
    connect(cboPallet, &ComboBox::LostFocus, this, &frmReceipt::cboPallet_LostFocus);
    stock::lookUpOnDropDown(cboPalletType, [this] { Parameter_Help(QStringLiteral("PALLET_TYPE"), cboPalletType); });
    stock::lookUpOnDropDown(cboShipMode, [this] { Parameter_Help(QStringLiteral("SHIP MODE"), cboShipMode); });
    // One look-up serves both boxes and differs only in the entity kind it sends. The lambda
    // captures box and kind by value because the loop variables are gone by the time the user
    // opens the list.
    for (auto [box, kind] : {std::pair{cboCarrier, "CARRIER"}, std::pair{cboTrucker, "TRUCKER"}})
        stock::lookUpOnDropDown(box, [box, kind] {
            QStringList values = {box->Text(), QString::fromLatin1(kind), g_oLogin->User_Group()};
            // Pads the three filled values with twelve blanks. The Popup_Help_Ex calls in this
            // form all pass a list of fifteen, in which the position of a value decides its role,
            // so a new filter must replace a blank and not shift the others.
            while (values.size() < 15)
                values.append(QString());
            Popup_Help_Ex(QStringLiteral("ENTITY"), box, values);
        });
    stock::lookUpOnDropDown(cboSalesOrder, [this] {
        // The two blanks after the customer keep "WAITING" in sixth place; the loop then adds nine
        // more blanks to reach fifteen.
        QStringList values = {cboClient->Text(), cboSalesOrder->Text(), cboCustomer->Text(), QString(), QString(),
                              QStringLiteral("WAITING")};
        while (values.size() < 15)
            values.append(QString());
        Popup_Help_Ex(QStringLiteral("SALESORDER"), cboSalesOrder, values);
        // After the Tab the look-up sends once it has closed: a call made before it lets
        // that keystroke reach whatever the main window focuses meanwhile (the menu pane).
        QTimer::singleShot(0, this, [this] { Load_Sales_Order_Customer(); });
    });
}

// The customer of the sales order chosen on the header.
void frmReceipt::Load_Sales_Order_Customer()
{
    // A look-up closed without a choice can leave the box blank, and the customer already on the
    // header then stays as it is.
    if (vb::Trim(cboSalesOrder->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("get_sales_order ") + C(cboClient->Text()) + QStringLiteral(", ")
                         + C(cboCustomer->Text()) + QStringLiteral(", ") + C(cboSalesOrder->Text()));
    // A refusal answers a status row without the order's columns: nothing to fill.
    if (!rs || rs->Eof() || !rs->HasField(QStringLiteral("Customer")))
        return;
    // Code and name are filled together from the same row, because the rule that normally fetches
    // the name runs only when the user leaves the customer box.
    cboCustomer->setText(rs->Text(QStringLiteral("Customer")));
    txtCustomer->setText(rs->Text(QStringLiteral("customer_name")));
    rs->Close();
}

// ---- the client and its defaults ---------------------------------------------------------

void frmReceipt::cboClient_DropDown()
{
    // While this is set, cboClient_LostFocus returns at once, so focus moving to the look-up
    // window does not validate a half-made choice.
    bClientDropDown = true;
    // Text not altered since the last look-up is the previous client. It is emptied so that the
    // search is not narrowed to that one client.
    if (!bClientChanged)
        cboClient->setText(QString());
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    // Reset after the look-up has returned, so that a Change raised while the box is being emptied
    // or filled does not count as typing the next time.
    bClientChanged = false;
    bClientDropDown = false;
    Apply_Client_Receipt_Defaults();
}

// Checks the client and loads its settings once per client. Two memories keep this cheap:
// clientApplied_ holds the code this rule last handled, and defaultsApplied_ the code whose
// defaults were last applied, which the drop-down may have done already.
void frmReceipt::cboClient_LostFocus()
{
    // A save disables the client box, and the focus leaving it then is no new choice:
    // applying the defaults again would empty the receipt just saved.
    if (bClientDropDown || !cboClient->isEnabled())
        return;
    const QString client = vb::Trim(cboClient->Text());
    // Codes of one or two characters are ignored: "AB" returns here, "ABC" goes on. Leaving the
    // box again with the same client also ends here, so nothing is reset by tabbing through.
    if (client.size() <= 2 || client == clientApplied_)
        return;
    // Stored before the check, so leaving the box again with the same unknown code does not repeat
    // the message.
    clientApplied_ = client;
    cboClient->setText(client);
    if (Get_Client_Field(client).trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Specified Client ID invalid."), QString(), vbCritical);
        fraHeader->setEnabled(false);
        return;
    }
    // After a choice from the drop-down the defaults are already in place. Applying them a second
    // time would clear the receipt number and reload the lists for nothing.
    if (client != defaultsApplied_)
        Apply_Client_Receipt_Defaults();
    // The settings from here on are read only when the focus leaves the box, so after a drop-down
    // choice they still belong to the previous client until that happens.
    sExportInShip = Get_Client_Field(client, QStringLiteral("interface_export_inship"));
    const QString parameters = QStringLiteral("CLIENT_PARAMETER");
    sEmailReceiptProc =
        Get_Client_Parameter(client, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_RECEIPT_PROCEDURE"));
    // Only an exact "Y" switches these options on; a blank or missing parameter counts as off.
    bClearCheckIn = Get_Client_Parameter(client, QString(), parameters, QStringLiteral("CLEAR_CHECKIN")) == u"Y";
    bClearItemData = Get_Client_Parameter(client, QString(), parameters, QStringLiteral("CLEAR_ITEMDATA")) == u"Y";
    // Kept for cboPallet_LostFocus, which removes this marker from scanned pallets.
    sPalletMarker = framework::scanMarker(client, framework::ScanField::Pallet);
    cmdJobCost->setEnabled(Get_Client_Parameter(client, QString(), parameters, QStringLiteral("JOB_COSTING")) == u"Y");
    // Here any value that is not blank enables the button; it need not be "Y".
    cmdExportReceiptData->setEnabled(
        !Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), QStringLiteral("ORDER_CONFIRM_IN"))
             .trimmed()
             .isEmpty());
    // With ClickFocus the Tab key no longer stops on the client box, though a mouse click still
    // reaches it.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// Empties the receipt number and refills the lists that depend on the client, then picks the
// default receipt type and location assignment. Because it discards the current receipt number, it
// must not run for a receipt that is loaded or just saved.
void frmReceipt::Apply_Client_Receipt_Defaults()
{
    const QString client = vb::Trim(cboClient->Text());
    defaultsApplied_ = client;
    cboReceiptNo->Clear();
    Load_Shipment_Combo(cboShipment, QStringLiteral("IMPORT"), QStringLiteral("CLOSED"), client);
    Load_Client_Warehouse_Combo(cboWarehouse, client, QString());
    // Check-in stations belong to a warehouse, so without one the list left from the previous
    // client is emptied.
    if (vb::Trim(cboWarehouse->Text()).isEmpty())
        cboCheckIn->Clear();
    const QString parameters = QStringLiteral("CLIENT_PARAMETER");
    // The client's own parameter wins, and the system setting of the same code is read only when
    // the client's value is blank.
    auto defaultOf = [&](const QString& code) {
        QString value = Get_Client_Parameter(cboClient->Text(), QString(), parameters, code);
        if (vb::Trim(value).isEmpty())
            value = Get_System_Config_Value(code, QString()).toString();
        return value;
    };
    Find_In_List(defaultOf(QStringLiteral("DEFAULT RCPTTYPE")), cboReceiptType);
    Find_In_List(defaultOf(QStringLiteral("DEFAULT_LOCATION_ASSIGN")), cboLocAssign);
    cmdVAService->setEnabled(Check_Value_Add_Activity(client));
    bCheckInAllowed = Check_Value_Add_Activity(cboClient->Text());
    // Opens the header again after cboClient_LostFocus has closed it for an unknown client.
    fraHeader->setEnabled(true);
}

// ---- receipt type and location assignment --------------------------------------------------

void frmReceipt::cboReceiptType_Click()
{
    const QString type = vb::Trim(cboReceiptType->Text());
    // A blank type returns before the reset below, so clearing the box leaves the other controls
    // as they were.
    if (type.isEmpty())
        return;
    // Every type starts from the same open state, and the branches below only close or fill what
    // differs. Without this reset, going from MANUAL to NORMAL would leave the location assignment
    // disabled. A type without a branch keeps just this state.
    Set_Control_Enabled(cboPallet, true, 0);
    cmdPallet->setEnabled(true);
    cmdLineCheckIn->setVisible(false);
    cmdBreakBulk->setVisible(false);
    cboLocAssign->setEnabled(true);
    Set_Control_Enabled(cboSalesOrder, true, 0);
    Set_Control_Enabled(cboZone, true, 0);
    Set_Control_Enabled(cboCustomer, true, 0);
    // Must be cleared before cboLocAssign_Click runs at the end, because that rule keeps a value
    // that is already true.
    bManualPutaway = false;
    // Resets both the selection and the text, since a combo box can hold typed text that matches
    // no entry, and headerSaveText sends the text.
    auto emptyAndDisable = [](ComboBox* box) {
        box->setListIndex(-1);
        box->setText(QString());
        Set_Control_Enabled(box, false, 0);
    };
    if (type == u"NORMAL") {
        emptyAndDisable(cboZone);
        emptyAndDisable(cboCustomer);
        emptyAndDisable(cboSalesOrder);
        if (cboLocAssign->Text() == u"MANUAL") {
            // The line check-in button is shown but stays disabled at this point; choosing a type
            // alone does not open it.
            cmdLineCheckIn->setVisible(true);
            cmdLineCheckIn->setEnabled(false);
        }
    } else if (type == u"RETURNS") {
        // Returns keep the customer open and empty the sales order without disabling it, so both
        // can still be entered. Only the zone is closed.
        cboZone->setListIndex(-1);
        Set_Control_Enabled(cboZone, false, 0);
        cboSalesOrder->setListIndex(-1);
        cboSalesOrder->setText(QString());
    } else if (type == u"XDOCK-D") {
        // For this type the zone box lists the DESPATCH stations of the warehouse now on the
        // header, where XDOCK-B lists zones. The first entry is taken as a starting choice.
        Load_WhseStation(cboZone, cboWarehouse->Text(), QStringLiteral("DESPATCH"));
        if (cboZone->ListCount() > 0)
            cboZone->setListIndex(0);
        cboSalesOrder->setListIndex(-1);
        Find_In_List(QStringLiteral("SYSTEM"), cboLocAssign);
        cboLocAssign->setEnabled(false);
        // Set although the assignment is SYSTEM. The call to cboLocAssign_Click below preserves
        // it.
        bManualPutaway = true;
    } else if (type == u"XDOCK-B") {
        Load_Whse_Zone_Combo(cboZone, cboWarehouse->Text(), true);
        if (cboZone->ListCount() > 0)
            cboZone->setListIndex(0);
        Find_In_List(QStringLiteral("SYSTEM"), cboLocAssign);
        cboLocAssign->setEnabled(false);
        cmdBreakBulk->setVisible(g_oLogin->User_ID() == u"TORVEKA1");
        bManualPutaway = true;
    } else if (type == u"MANUAL") {
        emptyAndDisable(cboZone);
        emptyAndDisable(cboCustomer);
        emptyAndDisable(cboSalesOrder);
        Find_In_List(QStringLiteral("MANUAL"), cboLocAssign);
        cboLocAssign->setEnabled(false);
        Set_Control_Enabled(cboOperator, true, 0);
        // Prefers the signed-in user, then the first operator in the list, and selects nothing
        // when the list is empty.
        if (!Find_In_List(g_oLogin->User_ID(), cboOperator))
            cboOperator->setListIndex(cboOperator->ListCount() > 0 ? 0 : -1);
        cboPallet->Clear();
        cmdCheckIn->setEnabled(false);
        cmdLineCheckIn->setVisible(true);
        cmdLineCheckIn->setEnabled(false);
        tabInputMethod_Click();
        bManualPutaway = true;
    }
    // Runs last because it works from the assignment the branches have just chosen. It has the
    // final word on the operator box and the pallet button, so the enabling of cmdPallet above is
    // only provisional.
    cboLocAssign_Click();
}

void frmReceipt::cboLocAssign_Click()
{
    const bool manual = cboLocAssign->Text() == u"MANUAL";
    // The "or" protects the flag set by the cross-dock types: for XDOCK-D manual is false and the
    // flag is true, so it stays true. A plain assignment would undo that type's rule.
    bManualPutaway = manual || bManualPutaway;
    cmdCheckIn->setCaption(Translate(manual ? QStringLiteral("Confirm Receipt") : QStringLiteral("CheckIn Receipt")));
    // The put-away operator belongs to manual put-away only.
    Set_Control_Enabled(cboOperator, manual, 0);
    if (manual) {
        // An operator already entered is kept; only a blank box is given the signed-in user.
        if (vb::Trim(cboOperator->Text()).isEmpty())
            cboOperator->setText(g_oLogin->User_ID());
        cmdLineCheckIn->setVisible(true);
    } else {
        cboOperator->setListIndex(-1);
        cboOperator->setText(QString());
    }
    // With nInputMethod at 1, a SYSTEM receipt gets the pallet button whatever bLocationPallet
    // says, and a MANUAL one only while bLocationPallet is false. With another input method the
    // button is off.
    cmdPallet->setEnabled(nInputMethod == 1 && (!manual || !bLocationPallet));
}

// ---- shipment and warehouse ----------------------------------------------------------------

void frmReceipt::cboShipment_Click()
{
    // Clearing the box runs this rule too: a blank shipment has nothing to fill in.
    if (vb::Trim(cboShipment->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("tms_shipment_master_get ") + C(cboClient->Text()) + QStringLiteral(", ")
                         + C(QStringLiteral("IMPORT")) + QStringLiteral(", ") + C(cboShipment->Text()));
    // When the shipment gives no row, the fields keep what the user has typed.
    if (!rs || rs->Eof())
        return;
    txtAWB->setText(rs->Text(QStringLiteral("awb_no")));
    txtHAWB->setText(rs->Text(QStringLiteral("hawb_no")));
    txtBL->setText(rs->Text(QStringLiteral("bl_no")));
    txtETA->setText(rs->Text(QStringLiteral("eta")));
    txtVessel->setText(rs->Text(QStringLiteral("vessel_flight")));
    txtRemarks->setText(txtRemarks->Text() + u' ' + rs->Text(QStringLiteral("Remarks")));
    if (!vb::Trim(cboSupplier->Text()).isEmpty())
        cboSupplier->setText(rs->Text(QStringLiteral("Supplier")));
    // The container list depends on client and shipment together, so it is reloaded here and its
    // first entry chosen.
    Load_Container_Combo(cboContainer, cboClient->Text(), QStringLiteral("IMPORT"), cboShipment->Text());
    if (cboContainer->ListCount() > 0)
        cboContainer->setListIndex(0);
}

void frmReceipt::cboWarehouse_Click()
{
    // Taken before the operator list is reloaded for the new warehouse. The operator is selected
    // again if the new list has the same entry; otherwise the selection is cleared.
    const QString remembered = cboOperator->Text();
    Load_WhseStation(cboCheckIn, cboWarehouse->Text(), QStringLiteral("CHECK-IN"));
    Load_Task_Operator_Combo(cboOperator, cboWarehouse->Text(), cboClient->Text(), QStringLiteral("S"),
                             QStringLiteral("Y"));
    if (!vb::Trim(remembered).isEmpty()) {
        if (!Find_In_List(remembered, cboOperator))
            cboOperator->setListIndex(-1);
    }
}

// ---- purchase order, customer, supplier ------------------------------------------------------

void frmReceipt::cboPurchase_DropDown()
{
    QString client = cboClient->Text();
    QString value = cboPurchase->Text();
    Popup_Help_Array(cboPurchase, QStringLiteral("PURCHASE"), client, value, QStringLiteral("WAITING"));
}

void frmReceipt::cboPurchase_LostFocus()
{
    const QString po = vb::Trim(cboPurchase->Text());
    // Leaving the box with the order already loaded does nothing. Otherwise each pass through the
    // field would overwrite remarks, ship mode and supplier that the user has changed since.
    if (po.isEmpty() || po == sLastPO)
        return;
    Load_Purchase_Order_Header();
    sLastPO = po;
}

// Copies remarks, transport mode and supplier from the order. The inner block limits the lifetime
// of the wait cursor and the recordset, so both are gone before the supplier's name is fetched.
void frmReceipt::Load_Purchase_Order_Header()
{
    {
        framework::WaitCursor hourglass;
        auto rs = ExecuteSQL(QStringLiteral("get_purchase_order ") + C(cboClient->Text()) + QStringLiteral(", ")
                             + C(cboPurchase->Text()));
        if (rs && !rs->Eof()) {
            txtRemarks->setText(rs->Text(QStringLiteral("Remarks")));
            cboShipMode->setText(rs->Text(QStringLiteral("transport_mode")));
            cboSupplier->setText(rs->Text(QStringLiteral("Supplier")));
        }
    }
    // Outside the row test on purpose of order: it also runs when no order was found, and then
    // names the supplier already in the box.
    txtSupplier->setText(Get_Supplier_Name(cboClient->Text(), cboSupplier->Text()));
}

void frmReceipt::cboCustomer_DropDown()
{
    Customer_Help(cboCustomer, cboClient->Text(), cboCustomer->Text(), QStringLiteral("CODE"), txtCustomer);
}

void frmReceipt::cboCustomer_LostFocus()
{
    if (vb::Trim(cboCustomer->Text()).isEmpty())
        return;
    txtCustomer->setText(Get_Customer_Name(cboClient->Text(), cboCustomer->Text()));
    // The sales orders on offer depend on the customer, so they are refreshed each time the focus
    // leaves a filled customer box.
    Load_Pending_Sales_Orders();
}

void frmReceipt::Load_Pending_Sales_Orders()
{
    if (vb::Trim(cboCustomer->Text()).isEmpty())
        return;
    // Emptied before the query, so orders of the previous customer do not remain when the new one
    // has none pending.
    cboSalesOrder->Clear();
    auto rs = ExecuteSQL(QStringLiteral("get_pending_so ") + C(cboClient->Text()) + QStringLiteral(", ") + C(cboCustomer->Text()));
    // The test on rs comes first, so a query that gives no recordset simply leaves the list empty.
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboSalesOrder->AddItem(rs->Text(QStringLiteral("Order_No")));
    cboCustomer->setFocusPolicy(Qt::ClickFocus);
}

void frmReceipt::cboSupplier_DropDown()
{
    Supplier_Help(cboSupplier, cboClient->Text(), cboSupplier->Text(), QStringLiteral("APPROVED"), txtSupplier);
}

void frmReceipt::cboSupplier_LostFocus()
{
    // The name is blanked first, so clearing the supplier code does not leave the old name beside
    // it.
    txtSupplier->setText(QString());
    if (!vb::Trim(cboSupplier->Text()).isEmpty())
        txtSupplier->setText(Get_Supplier_Name(cboClient->Text(), cboSupplier->Text()));
}

// ---- receipt look-ups ----------------------------------------------------------------------

void frmReceipt::cboReceiptNo_DropDown()
{
    // The typed text is saved before the list is cleared, because it is the search value sent in
    // second place.
    const QString typed = cboReceiptNo->Text();
    cboReceiptNo->Clear();
    QStringList values = {cboClient->Text(), typed, sInitialStatus};
    while (values.size() < 15)
        values.append(QString());
    Popup_Help_Ex(QStringLiteral("RECEIPT"), cboReceiptNo, values);
    // The receipt is loaded only when the box holds a number after the look-up.
    if (!vb::Trim(cboReceiptNo->Text()).isEmpty())
        cmdGet();
}

void frmReceipt::cboDocRef_DropDown()
{
    // Uses the same receipt look-up as the number box, but adds the typed reference in fifth
    // place. The chosen value goes into cboReceiptNo, not into the reference box, since cmdGet is
    // what loads the receipt.
    QStringList values = {cboClient->Text(), cboReceiptNo->Text(), sInitialStatus, QString(), cboDocRef->Text()};
    while (values.size() < 15)
        values.append(QString());
    Popup_Help_Ex(QStringLiteral("RECEIPT"), cboReceiptNo, values);
    if (!vb::Trim(cboReceiptNo->Text()).isEmpty())
        cmdGet();
}

// ---- load and save --------------------------------------------------------------------------

void frmReceipt::Load_Receipt_Header(const QString& client, const QString& receipt, const QString& reserved)
{
    if (vb::Trim(client).isEmpty() || vb::Trim(receipt).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("get_receipt_master ") + C(client) + QStringLiteral(", ") + C(receipt) + QStringLiteral(", ") + C(reserved));
    // An unknown number is emptied from the box and the form goes back to treating the entry as a
    // new receipt. The other fields are left alone.
    if (!rs || rs->Eof()) {
        platform::ui().msgBox(QStringLiteral("Receipt Number not found."), vbCritical, g_sAppTitle);
        cboReceiptNo->setText(QString());
        bNewReceipt = true;
        return;
    }
    // Reads from rs by reference, so it must not be called after rs.reset() further down. That is
    // why the last four columns are copied into local strings first.
    auto text = [&](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    // The receipt type outranks the stored flag: type MANUAL with flag "SYSTEM" gives MANUAL. For
    // other types the flag is used as stored, and a blank one counts as SYSTEM.
    QString locAssign = text("loc_assign_flag");
    if (text("receipt_type") == u"MANUAL")
        locAssign = QStringLiteral("MANUAL");
    else if (vb::Trim(locAssign).isEmpty())
        locAssign = QStringLiteral("SYSTEM");
    Find_In_List(locAssign, cboLocAssign);
    Combo_Show_Value(cboReceiptType, text("receipt_type"));
    // A plain assignment, unlike the one in cboLocAssign_Click, so a value left from the receipt
    // shown before is not carried over.
    bManualPutaway = cboLocAssign->Text() == u"MANUAL";
    lblASN->setCaption(text("asn_flag"));
    lblRF->setCaption(text("rf_flag"));
    cboReceiptNo->setText(text("receipt_no"));
    controls::setTag(cboReceiptNo, text("asn_flag"));
    // The Tag holds the ISO date that is saved and compared, and the box only shows it, for
    // instance "2024-03-05" as "05 March 2024". Code that changes one must change the other.
    controls::setTag(txtDate, dateTag(rs->Fields(QStringLiteral("receipt_date"))));
    const QDateTime date = tagDateTime(controls::tag(txtDate));
    txtDate->setText(date.isValid() ? date.toString(QStringLiteral("dd MMMM yyyy")) : QString());
    // Remembers the accepted date. Confirm_Receipt_Date_Change compares a new date with it and
    // returns to it when the change is refused.
    vReceiptDate = controls::tag(txtDate);
    // A warehouse missing from the client's list is still shown as text, so that a later save
    // sends it back unchanged.
    if (!Find_In_List(text("Warehouse"), cboWarehouse))
        cboWarehouse->setText(text("Warehouse"));
    cboPurchase->setText(text("client_po_no"));
    cboSupplier->setText(text("Supplier"));
    cboShipment->setText(text("shipment_no"));
    cboShipMode->setText(text("ship_mode"));
    txtAWB->setText(text("awb_no"));
    txtHAWB->setText(text("hawb_no"));
    txtBL->setText(text("bl_no"));
    txtVessel->setText(text("VESSEL"));
    txtVoyageNo->setText(text("voyage_no"));
    txtETA->setText(text("eta"));
    if (!Find_In_List(text("custom_type"), cboCustomType))
        cboCustomType->setListIndex(-1);
    txtCustomPermit->setText(text("custom_permit_no"));
    cboCustomer->setText(text("Customer"));
    if (!vb::Trim(cboCustomer->Text()).isEmpty())
        txtCustomer->setText(Get_Customer_Name(client, cboCustomer->Text()));
    txtRemarks->setText(text("Remarks"));
    cboCheckIn->setText(text("receipt_station"));
    cboCarrier->setText(text("Carrier"));
    cboDocRef->setText(text("receipt_ref_no"));
    txtDebitNote->setText(text("debit_note"));
    if (!Find_In_List(text("Zone"), cboZone))
        cboZone->setListIndex(-1);
    txtSealID->setText(text("seal_id"));
    txtVehicle->setText(text("Vehicle"));
    Combo_Show_Value(cboTrucker, text("Trucker"));
    const QString salesOrder = text("client_so_no");
    const QString container = text("Container");
    const QString status = text("Status");
    const QString operatorId = text("putaway_operator");
    rs.reset();
    // From here a save updates this receipt and does not load the header again. The number is
    // locked so the entry cannot be redirected to another receipt by typing.
    bNewReceipt = false;
    cboReceiptNo->setLocked(true);
    cboShipment->setFocusPolicy(Qt::ClickFocus);
    // The stored order or container may not be in the loaded list, for example an order that is no
    // longer pending. It is then added at the top, so the selection that follows can find it.
    for (auto [box, value] : {std::pair{cboSalesOrder, salesOrder}, std::pair{cboContainer, container}}) {
        if (!vb::Trim(value).isEmpty() && Find_List_Index(value, box, false) < 0)
            box->AddItem(value, 0);
        Find_In_List(value, box);
    }
    txtStatus->setText(status);
    txtSupplier->setText(vb::Trim(cboSupplier->Text()).isEmpty()
                             ? QString()
                             : Get_Supplier_Name(cboClient->Text(), cboSupplier->Text()));
    if (!Find_In_List(operatorId, cboOperator))
        cboOperator->setListIndex(-1);
    // A debit note can be made only for a CLOSED receipt that does not have one yet.
    cmdDebitNote->setEnabled(vb::Trim(txtDebitNote->Text()).isEmpty() && status == u"CLOSED");
    // When sASNFlag is not "Y", the page tabs are closed for a receipt still in ASN ENTRY and
    // opened for any other status.
    if (sASNFlag != u"Y") {
        tabPage->setEnabled(status != u"ASN ENTRY");
        if (status == u"ASN ENTRY")
            Show_Message(QStringLiteral("Receipt ASN is not release for Check In yet."),
                         QStringLiteral("Please release it first if correct."), vbCritical);
    }
}

// Builds the whole save command without sending it. The arguments have no names, so their order is
// the contract with update_receipt_master: the blank one after sASNFlag holds a place, and a value
// inserted in the middle would shift all that follow. The receipt date comes from the Tag, because
// the box holds the display form.
QString frmReceipt::headerSaveText() const
{
    auto c = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    const QStringList arguments = {
        c(cboClient->Text()), c(cboReceiptNo->Text()), c(cboCheckIn->Text()), c(cboOperator->Text()),
        c(cboWarehouse->Text()), c(cboZone->Text()), c(cboReceiptType->Text()), c(cboCarrier->Text()),
        c(txtVehicle->Text()), c(cboContainer->Text()), Sql_Value(controls::tag(txtDate), QStringLiteral("DATE")),
        c(cboCustomer->Text()), c(cboSupplier->Text()), c(cboShipment->Text()), c(cboShipMode->Text()),
        c(txtAWB->Text()), c(txtHAWB->Text()), c(txtBL->Text()), c(txtVessel->Text()),
        Sql_Value(txtETA->Text(), QStringLiteral("DATE")), c(cboPurchase->Text()), c(cboSalesOrder->Text()),
        c(cboDocRef->Text()), c(txtRemarks->Text()), c(sInitialStatus), c(g_oLogin->User_ID()), c(QStringLiteral("Y")),
        c(cboTrucker->Text()), c(sASNFlag), c(QString()), c(cboLocAssign->Text()), c(cboCustomType->Text()),
        c(txtCustomPermit->Text()), c(txtVoyageNo->Text()), c(txtSealID->Text())};
    return QStringLiteral("update_receipt_master ") + arguments.join(QStringLiteral(", "));
}

// Asks its questions, sends the header, reads the answer and only then changes the screen. Each
// false return comes before any field is altered, so the entry stays as typed. True means that the
// server accepted the header.
bool frmReceipt::Save_Receipt_Header()
{
    const QDateTime date = tagDateTime(controls::tag(txtDate));
    // Compares with today at midnight: on 5 March a date of 6 March raises the question and 5
    // March without a time does not. An empty or unreadable date skips it.
    if (date.isValid() && date > QDateTime(platform::today(), QTime(0, 0))
        && platform::ui().msgBox(Translate(QStringLiteral("Receipt Date is in advance. Continue?")), vbYesNo,
                                 g_sAppTitle)
               == vbNo)
        return false;
    // A blank number means a new receipt. The second button, No, is the default, so pressing Enter
    // by habit does not create one.
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()
        && platform::ui().msgBox(QStringLiteral("Update NEW receipt?"), vbYesNo | vbQuestion | vbDefaultButton2,
                                 g_sAppTitle)
               == vbNo) {
        Set_Focus(cboReceiptNo);
        return false;
    }
    auto rs = ExecuteSQL(headerSaveText());
    long status = 0;
    QString msg, msg2;
    if (!readStatus(rs.get(), &status, &msg, &msg2)) {
        // No answer at all: the entry stays as typed, for the user to save again.
        Show_Message(QStringLiteral("The receipt was not saved."),
                     QStringLiteral("The server gave no answer. Please try again."), vbCritical);
        return false;
    }
    // Both values are copied before the recordset is released, and only after readStatus has
    // confirmed that there is an answer to read.
    const QString receipt = rs->Text(QStringLiteral("receipt_no"));
    const QString receiptStatus = rs->Text(QStringLiteral("Status"));
    rs.reset();
    // The sign of the status decides: below zero is a refusal, zero is a silent success, and above
    // zero is a success that carries a message.
    if (status < 0) {
        Show_Message(msg, msg2, vbCritical);
        return false;
    }
    txtStatus->setText(receiptStatus);
    // A new receipt gets its number here. The pallet movement and the reload below read it from
    // this box, so they must come after this line.
    cboReceiptNo->setText(receipt);
    if (status > 0)
        Show_Message(msg, msg2, vbInformation);
    cboReceiptType->setLocked(true);
    // The check list is printed only while the status is DATA ENTRY, and bCheckListDone keeps
    // further saves from printing it again.
    if (bPrtCheckList && !bCheckListDone && txtStatus->Text() == u"DATA ENTRY") {
        Print_Report(bPrintPreview);
        bCheckListDone = true;
    }
    cboClient->setEnabled(false);
    Update_Pallet_Stock_Movements();
    // After the first save the header is read back to show what was stored. Load_Receipt_Header
    // clears bNewReceipt when it finds the row, so later saves skip this.
    if (bNewReceipt)
        Load_Receipt_Header(cboClient->Text(), cboReceiptNo->Text(), QString());
    Set_Check_In_Buttons();
    return true;
}

// ---- receipt date, arrival date, pallet fields --------------------------------------------

void frmReceipt::cmdDate_Click()
{
    // The box's position counts from its frame, so the frame's own offset is added to place the
    // calendar at the field.
    Popup_Date(txtDate->Text(), txtDate, {fraClient->Left() + txtDate->Left(), fraClient->Top() + txtDate->Top()});
    // Text that is no date leaves both the Tag and the box empty, so the two cannot disagree.
    const QDate picked = vb::IsDate(txtDate->Text()) ? vb::CDate(txtDate->Text()).date() : QDate();
    controls::setTag(txtDate, picked.isValid() ? picked.toString(Qt::ISODate) : QString());
    txtDate->setText(picked.isValid() ? picked.toString(QStringLiteral("dd MMMM yyyy")) : QString());
    Confirm_Receipt_Date_Change();
}

// Decides whether a newly picked date may stand. An unchanged date, or bRcvdDateChange being off,
// lets it pass without asking. Otherwise approval makes it the new reference in vReceiptDate, and
// a refusal restores the old one.
void frmReceipt::Confirm_Receipt_Date_Change()
{
    if (controls::tag(txtDate) == vReceiptDate || !bRcvdDateChange)
        return;
    AuthoriserClass authoriser;
    if (authoriser.Authorised(QStringLiteral("Change Receipt Date"),
                              Get_System_Config_Value(QStringLiteral("RCVDDATECHANGE"), QString()).toString(),
                              QString())) {
        vReceiptDate = controls::tag(txtDate);
        return;
    }
    // Tag and box are both put back, since the save reads the Tag. A remembered value that cannot
    // be read as a date is shown as it stands.
    controls::setTag(txtDate, vReceiptDate);
    const QDate accepted = QDate::fromString(vReceiptDate, Qt::ISODate);
    txtDate->setText(accepted.isValid() ? accepted.toString(QStringLiteral("dd MMMM yyyy")) : vReceiptDate);
}

void frmReceipt::cmdETA_Click()
{
    txtETA->setText(QString());
    Popup_Date(txtETA->Text(), txtETA, {fraHeader->Left() + txtETA->Left(), fraHeader->Top() + txtETA->Top()});
}

void frmReceipt::cboPallet_DropDown()
{
    Popup_Help_List(QStringLiteral("PALLET_SCAN"), cboPallet, cboClient->Text(), cboReceiptNo->Text(), QString());
    bSkipGridClick = true;
}

// With a marker of "PL", a scan of "PL00123" becomes "00123", while a typed "00123" stays as it
// is. The marker is the one cboClient_LostFocus read for the client, and an empty one turns the
// rule off.
void frmReceipt::cboPallet_LostFocus()
{
    // A scanned pallet carries the client's marker before the pallet id.
    if (!sPalletMarker.isEmpty() && cboPallet->Text().startsWith(sPalletMarker))
        cboPallet->setText(cboPallet->Text().mid(sPalletMarker.size()));
}

// Called by Save_Receipt_Header on every successful save, once the receipt number is in its box,
// because the movement is sent under that number. The quantity goes out as an "N" value, the rest
// as character values.
void frmReceipt::Update_Pallet_Stock_Movements()
{
    // One movement per receipt and pallet type: without a type there is nothing to send.
    if (vb::Trim(cboPalletType->Text()).isEmpty())
        return;
    Execute_Command(QStringLiteral("pallet_stock_movements_update ") + C(g_oLogin->User_ID()) + QStringLiteral(", ")
                    + C(cboClient->Text()) + QStringLiteral(", ") + C(cboReceiptNo->Text()) + QStringLiteral(", ") + C(cboPalletType->Text()) + QStringLiteral(", ")
                    + C(QStringLiteral("IN")) + QStringLiteral(", ") + Sql_Value(txtPalletQty->Text(), QStringLiteral("N")));
}

} // namespace receiving
