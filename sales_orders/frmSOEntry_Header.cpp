// The order header: its load ("get_sales_order") and save ("upd_sales_order" with the
// extension record), the order type's class, the shipment's documents, the customer
// reassignment, and the customer and delivery details that fill the header.

#include "sales_orders/frmSOEntry.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Files.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace sales_orders {

using namespace controls;

namespace {

// C, N and D turn a value into parameter text through Sql_Value, differing only in the type code
// they pass: text, number or date. The calls in this file are put together from these pieces, so a
// value joined in without one of them has to be complete SQL text already, as the 'Y' and 'N'
// literals of the header save are.
QString C(const QString& v)
{
    return Sql_Value(v, QStringLiteral("C"));
}
QString N(const QString& v)
{
    return Sql_Value(v, QStringLiteral("N"));
}
QString D(const QString& v)
{
    return Sql_Value(v, QStringLiteral("DATE"));
}

// Builds the call text as the procedure name, a space and the values separated by commas:
// joined("p", {"1", "2"}) gives "p 1, 2". The values are positional and are taken as they come, so
// the caller has to format them first and keep them in the procedure's order.
QString joined(const QString& name, const QStringList& values)
{
    return name + u' ' + values.join(QStringLiteral(", "));
}

QString text(const platform::Recordset& rs, const char* column)
{
    return stock::fieldText(rs, QString::fromLatin1(column));
}

// A date column, or nothing when it holds no date.
QVariant dateOf(const platform::Recordset& rs, const char* column)
{
    // The column may arrive as a real date, a date with time, or text. The first two are cut to
    // the date alone; text counts only if it reads as a date. Whatever else it holds gives an
    // invalid QVariant, which callers test with isNull().
    const QVariant v = rs.Fields(QString::fromLatin1(column));
    if (v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    // IsDate comes before CDate, so text that is no date ends as "no date" and never reaches the
    // conversion.
    const QString s = v.toString();
    return vb::IsDate(s) ? QVariant(vb::CDate(s).date()) : QVariant();
}

// A missing date gives an empty string instead of a formatted null date, so the box it fills is
// simply blank.
QString dateText(const platform::Recordset& rs, const char* column, const QString& format)
{
    const QVariant d = dateOf(rs, column);
    return d.isNull() ? QString() : vb::Format(d.toDate(), format);
}

} // namespace

// ---- load --------------------------------------------------------------------------------------

bool frmSOEntry::GetSOInfo(bool showRefusal)
{
    // Without an order number there is nothing to read. The caller gets false here, when no row
    // comes back, and when the procedure refuses; in all three cases the header fields have not
    // been touched yet.
    if (vb::Trim(cboOrder->Text()).isEmpty())
        return false;
    // Pending events run before the call text is built, so a change they make to the key boxes is
    // still part of the call.
    vb::DoEvents();
    const QString call = joined(QStringLiteral("get_sales_order"),
                                {C(cboClient->Text()), C(cboCustomer->Text()), C(cboOrder->Text()),
                                 C(txtReference->Text()), C(txtInvoice->Text())});
    // Declared outside the block so that the rows outlive the wait cursor, which ends with the
    // block as soon as the query has returned.
    std::unique_ptr<platform::Recordset> rs;
    {
        framework::WaitCursor hourglass;
        rs = ExecuteSQL(call);
    }
    if (!rs || rs->Eof())
        return false;
    // The first row carries the procedure's status beside the order's own columns. A negative
    // status is a refusal; its message is shown only if the caller asked for it, so a silent probe
    // for an order is possible.
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus < 0) {
        if (showRefusal)
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        rs->Close();
        return false;
    }
    // Stays in scope until the method returns, so it covers the loading of the lines and of the
    // delivery codes further down as well as the field assignments.
    Filling filling(this);
    const platform::Recordset& r = *rs;
    cboOrder->setText(text(r, "Order_No"));
    // The number is locked once the record has supplied one; a blank number leaves the box open
    // for typing.
    cboOrder->setLocked(!cboOrder->Text().isEmpty());
    txtReference->setText(text(r, "reference_no"));
    txtCustPO->setText(text(r, "customer_po_no"));
    txtInvoice->setText(text(r, "invoice_no"));
    txtConsignment->setText(text(r, "consignment_no"));
    txtDateEntry->setText(dateText(r, "create_date", g_sDateFormat));
    const QVariant delivery = dateOf(r, "delivery_date");
    // The delivery date is kept twice: the tag holds it in g_sDateFormat for the save and the
    // calculations, the box shows it in long form, such as "05 March 2024". Both have to be
    // written together, and the tag before txtDelivery_Change, which reads only the tag.
    controls::setTag(txtDelivery, delivery.isNull() ? QString() : vb::Format(delivery.toDate(), g_sDateFormat));
    txtDelivery->setText(delivery.isNull() ? QString() : vb::Format(delivery.toDate(), QStringLiteral("dd MMMM yyyy")));
    // This works out a pick date from the delivery date. It is provisional: the order's stored
    // pick_date, when there is one, replaces it further down, so that assignment has to stay after
    // this call.
    txtDelivery_Change();
    lblPickedBy->setCaption(text(r, "picked_by"));
    const QVariant updated = r.Fields(QStringLiteral("Last_Update"));
    lblUpdate->setCaption(updated.isNull() ? QString()
                                           : vb::Format(updated.toDateTime(), QStringLiteral("dd MMM yyyy HH:mm")));
    lblUpdateBy->setCaption(text(r, "updated_by"));
    txtStatus->setText(text(r, "Status"));
    txtStatus_Change();
    chkFullPickFlag->setValue(vb::Trim(text(r, "full_pick_flag")) == u"Y" ? vbChecked : vbUnchecked);
    chkBackOrder->setValue(vb::Trim(text(r, "backorder")) == u"Y" ? vbChecked : vbUnchecked);
    Combo_Show_Value(cboOrderType, vb::Trim(text(r, "ORDER_TYPE")));
    // Called directly so that m_sOrderClass belongs to the type just loaded.
    cboOrderType_Click();
    cboPaymentTerm->setText(vb::Trim(text(r, "payment_term")));
    cboWarehouse->setText(text(r, "whse_source"));
    Find_In_List(vb::Trim(text(r, "despatch")), cboDespatch);
    cboCarrier->setText(vb::Trim(text(r, "Carrier")));
    // A container that the list does not know is added at the top and selected, so the order still
    // shows the one it was saved with.
    const QString container = vb::Trim(text(r, "Container"));
    if (!container.isEmpty() && !Find_In_List(container, cboContainer)) {
        cboContainer->AddItem(container, 0);
        cboContainer->setListIndex(0);
    }
    txtSealID->setText(text(r, "seal_id"));
    cboVehicle->setText(text(r, "Vehicle"));
    cboCustomer->setText(text(r, "Customer"));
    // The tag remembers the customer last accepted. cboCustomer_LostFocus compares against it;
    // without this line, leaving the box after a load would read the customer's details again and
    // put them over the addresses stored with the order.
    controls::setTag(cboCustomer, vb::Trim(cboCustomer->Text()));
    cboCustomerName->setText(text(r, "customer_name"));
    txtPhone->setText(text(r, "telephone"));
    // The fax of another order or customer never travels with this one.
    controls::setTag(txtPhone, QString());
    txtContact->setText(text(r, "Contact"));
    txtBill_To->setText(text(r, "bill_to"));
    txtBill_Street->setText(text(r, "bill_street"));
    txtBill_Bldg->setText(text(r, "bill_bldg"));
    txtBill_Street3->setText(text(r, "bill_street3"));
    txtBill_Town->setText(text(r, "bill_town"));
    txtBill_State->setText(text(r, "bill_state"));
    txtBill_Country->setText(text(r, "bill_country"));
    txtBill_PostCode->setText(text(r, "bill_postcode"));
    // Kept in a local because it is needed only after the list of delivery codes has been loaded,
    // and by then the recordset is closed.
    const QString deliveryCode = text(r, "Dlvr_code");
    // The entries follow the fixed order that Show_Delivery_Address expects. The last one, the
    // despatch point, is left empty on purpose: the order's own despatch was selected above and an
    // empty entry does not disturb it.
    Show_Delivery_Address({text(r, "dlvr_to"), text(r, "dlvr_street"), text(r, "dlvr_bldg"), text(r, "dlvr_street3"),
                           text(r, "dlvr_town"), text(r, "dlvr_state"), text(r, "dlvr_country"),
                           text(r, "dlvr_postcode"), text(r, "Route"), text(r, "dlvry_stop"), text(r, "Remarks"),
                           QString()});
    // The priority has no box here; it travels in the tag of the release button and is sent from
    // there as value 28 of the save. An order without one gets 50.
    const QString priority = text(r, "Priority");
    controls::setTag(cmdRelease, priority.isEmpty() ? QStringLiteral("50") : priority);
    Find_In_List(text(r, "custom_type"), cboCustomType);
    txtCustomPermit->setText(text(r, "custom_permit_no"));
    cboShipment->setText(text(r, "shipment_no"));
    txtVessel->setText(text(r, "VESSEL"));
    txtVoyageNo->setText(text(r, "voyage_no"));
    txtETD->setText(dateText(r, "ETD", g_sDateFormat));
    txtAWB->setText(text(r, "awb_no"));
    txtHAWB->setText(text(r, "hawb_no"));
    txtBL->setText(text(r, "bl_no"));
    cboShipMode->setText(text(r, "ship_mode"));
    txtPickingInstr->setText(text(r, "picking_instruction"));
    txtPackingInstr->setText(text(r, "packing_instruction"));
    txtDeliveryInstr->setText(text(r, "delivery_instruction"));
    txtCustomText1->setText(text(r, "custom_text1"));
    txtCustomText2->setText(text(r, "custom_text2"));
    cboDeliveryTerm->setText(text(r, "delivery_term"));
    cboCurrency->setText(text(r, "Currency"));
    txtCustomerVAT->setText(text(r, "customer_vat_id"));
    txtDebitNote->setText(text(r, "debit_note"));
    m_sOrderMode = QStringLiteral("EXISTING");
    cmdDeliveryData->setVisible(txtStatus->Text() == u"CLOSED");
    chkServiceNonBill->setValue(text(r, "service_nonbillable") == u"Y" ? vbChecked : vbUnchecked);
    txtHostInvoice->setText(text(r, "host_invoice"));
    // The stored pick date wins over the one calculated from the delivery date above.
    if (const QVariant pick = dateOf(r, "pick_date"); !pick.isNull())
        dtpPickDate->setValue(pick);
    if (const QVariant eta = dateOf(r, "required_date"); !eta.isNull()) {
        // Same pair as for the delivery date: the tag is what the save sends, the box is only for
        // reading.
        controls::setTag(txtETA, vb::Format(eta.toDate(), g_sDateFormat));
        txtETA->setText(vb::Format(eta.toDate(), QStringLiteral("dd MMMM yyyy")));
    }
    txtNumTrip->setText(text(r, "num_trip"));
    // The boxes are addressed from 1 to 5, matching the columns udf1 to udf5. The temporary byte
    // array behind constData() lives until the end of the whole statement, so the pointer is still
    // valid while text() uses it.
    for (int n = 1; n <= 5; ++n)
        txtSoUDF[n]->setText(text(r, QStringLiteral("udf%1").arg(n).toLatin1().constData()));
    txtDatePicked->setText(text(r, "picked_date"));
    txtDatePacked->setText(text(r, "date_packed"));
    txtDateDOPrint->setText(text(r, "date_do_print"));
    txtDateDespatched->setText(text(r, "date_despatched"));
    txtDateClosed->setText(text(r, "date_closed"));
    txtDeliveryOrder->setText(text(r, "do_no"));
    txtWorksOrder->setText(text(r, "works_order"));
    // The last column has been read by now. The recordset is closed before the order lines and
    // lists are fetched with calls of their own.
    rs->Close();

    LoadSODetail();
    Reshow_Grid_Line(*grdSales, 0, txtLineNo->Text(), [this] { grdSales_Click(); }, [this] { Clear_SO_Detail(); });
    Enable_SO_Keys(false);
    // The list depends on client and customer, so it can be filled only once the customer is on
    // the screen. A code that is not in the list clears the selection, so that no code of another
    // address appears beside the order's own address.
    Load_Customer_Delivery_Combo(cboDlvr_Code, cboClient->Text(), cboCustomer->Text());
    if (!Find_In_List(deliveryCode, cboDlvr_Code))
        cboDlvr_Code->setListIndex(-1);
    m_sCustDefaultGrade = Get_Client_Parameter(cboClient->Text(), cboCustomer->Text(),
                                               QStringLiteral("CUSTOMER_PARAMETER"), QStringLiteral("DEFAULT_SO_GRADE"));
    // The buttons follow the status just loaded: UDF update and despatch label are off while the
    // order is in DATA ENTRY, the debit note is on only when it is CLOSED.
    const QString shown = txtStatus->Text();
    cmdUDFUpdate->setEnabled(shown != u"DATA ENTRY");
    cmdDebitNote->setEnabled(shown == u"CLOSED");
    Set_Release_Button();
    cmdDespatchLabel->setEnabled(shown != u"DATA ENTRY");
    // Cleared after all the filling, so an order that has just been loaded counts as unedited.
    m_bEdited = false;
    return true;
}

// ---- save --------------------------------------------------------------------------------------

QString frmSOEntry::headerSaveText() const
{
    // These two flags become finished SQL literals with their quotes, so they go into the list
    // below without C(). The non-billable flag at position 55 is a bare Y or N and therefore does
    // need it.
    const QString flagFull = chkFullPickFlag->Value() == vbChecked ? QStringLiteral("'Y'") : QStringLiteral("'N'");
    const QString flagBack = chkBackOrder->Value() == vbChecked ? QStringLiteral("'Y'") : QStringLiteral("'N'");
    const QVariant pick = dtpPickDate->Value();
    // The numbers beside the entries are the parameter positions of upd_sales_order. An entry
    // added, dropped or moved shifts every value after it into the wrong parameter. Four values
    // come from tags and not from visible text: the fax (6), the priority (28), the delivery date
    // (42) and the ETA (59); for the two dates the box holds the long display form.
    const QStringList v{
        C(cboClient->Text()),            // 1
        C(cboCustomer->Text()),          // 2
        C(cboCustomerName->Text()),      // 3
        C(txtContact->Text()),           // 4
        C(txtPhone->Text()),             // 5
        C(controls::tag(txtPhone)),                // 6 fax
        C(txtBill_To->Text()),           // 7
        C(txtBill_Street->Text()),       // 8
        C(txtBill_Bldg->Text()),         // 9
        C(txtBill_Town->Text()),         // 10
        C(txtBill_Country->Text()),      // 11
        C(txtBill_PostCode->Text()),     // 12
        C(cboPaymentTerm->Text()),       // 13
        C(cboDlvr_Code->Text()),         // 14
        C(txtDlvr_to->Text()),           // 15
        C(txtDlvr_Street->Text()),       // 16
        C(txtDlvr_Bldg->Text()),         // 17
        C(txtDlvr_Town->Text()),         // 18
        C(txtDlvr_Country->Text()),      // 19
        C(txtDlvr_PostCode->Text()),     // 20
        C(cboOrder->Text()),             // 21
        C(cboOrderType->Text()),         // 22
        C(txtReference->Text()),         // 23
        C(txtInvoice->Text()),           // 24
        C(txtConsignment->Text()),       // 25
        flagFull,                        // 26
        flagBack,                        // 27
        N(controls::tag(cmdRelease)),              // 28
        C(cboShipment->Text()),          // 29
        C(cboShipMode->Text()),          // 30
        C(txtVessel->Text()),            // 31
        D(txtETD->Text()),               // 32
        C(txtAWB->Text()),               // 33
        C(txtHAWB->Text()),              // 34
        C(txtBL->Text()),                // 35
        C(cboCarrier->Text()),           // 36
        C(cboContainer->Text()),         // 37
        C(cboVehicle->Text()),           // 38
        C(cboRoute->Text()),             // 39
        N(txtStop->Text()),              // 40
        C(cboDespatch->Text()),          // 41
        D(controls::tag(txtDelivery)),             // 42
        C(txtRemarks->Text()),           // 43
        C(txtStatus->Text()),            // 44
        C(g_oLogin->User_ID()),          // 45
        C(cboWarehouse->Text()),         // 46
        C(txtDlvr_Street3->Text()),      // 47
        C(txtDlvr_State->Text()),        // 48
        C(txtBill_Street3->Text()),      // 49
        C(txtBill_State->Text()),        // 50
        QStringLiteral("'Y'"),           // 51
        C(cboCustomType->Text()),        // 52
        C(txtCustomPermit->Text()),      // 53
        C(txtCustPO->Text()),            // 54
        C(chkServiceNonBill->Value() == vbChecked ? QStringLiteral("Y") : QStringLiteral("N")), // 55
        D(pick.isNull() ? QString() : vb::Format(pick.toDate(), g_sDateFormat)),                   // 56
        C(txtVoyageNo->Text()),          // 57
        C(txtSealID->Text()),            // 58
        D(controls::tag(txtETA)),                  // 59
        N(txtNumTrip->Text()),           // 60
        C(txtSoUDF[1]->Text()),          // 61
        C(txtSoUDF[2]->Text()),          // 62
        C(txtSoUDF[3]->Text()),          // 63
        C(txtSoUDF[4]->Text()),          // 64
        C(txtSoUDF[5]->Text()),          // 65
    };
    return joined(QStringLiteral("upd_sales_order"), v);
}

// Builds the call for the texts and terms that the header call does not carry. It takes the order
// number from cboOrder, so for a new order it makes sense only after the header save has put the
// number there. The fourth and tenth values are fixed, the one N and the other empty, and hold the
// places of their parameters.
QString frmSOEntry::extensionText() const
{
    return joined(QStringLiteral("sales_order_ext_update"),
                  {C(cboClient->Text()), C(cboOrder->Text()), C(cboCustomer->Text()), C(QStringLiteral("N")),
                   C(txtPickingInstr->Text()), C(txtPackingInstr->Text()), C(txtDeliveryInstr->Text()),
                   C(txtCustomText1->Text()), C(txtCustomText2->Text()), C(QString()), C(cboDeliveryTerm->Text()),
                   C(cboCurrency->Text()), C(txtCustomerVAT->Text()), C(txtHostInvoice->Text())});
}

// Saves in a strict order: the questions and the date check, the header call, the number it
// returned, the extension record, and then cmdGet. Answering No to a question ends the method
// before anything is sent.
void frmSOEntry::Update_Sales_Order()
{
    // An empty order number means a new order. The question is asked only then, since the second
    // condition is not evaluated when a number is present.
    if (vb::Trim(cboOrder->Text()).isEmpty()
        && platform::ui().msgBox(QStringLiteral("Create new Sales Order ? "), platform::vbYesNo, g_sAppTitle)
               != platform::vbYes)
        return;
    const QString delivery = controls::tag(txtDelivery);
    if (!delivery.isEmpty() && !vb::IsDate(delivery)) {
        // Only the date pop-up writes the tag; anything else is a fault of the screen.
        Log_Error(Name() + QStringLiteral(".Update_Sales_Order"), QString(), 13, QStringLiteral("Type mismatch"));
        return;
    }
    // Only a date before today raises the question; delivery today passes without it.
    if (!delivery.isEmpty() && vb::CDate(delivery).date() < platform::today()
        && platform::ui().msgBox(Translate(QStringLiteral("Delivery Date Backdated. Continue?")), platform::vbYesNo,
                                 g_sAppTitle)
               != platform::vbYes)
        return;
    // Kept in a variable so that the log entry below holds exactly the text that was sent.
    const QString call = headerSaveText();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->Eof()) {
        Log_Error(Name() + QStringLiteral(".Update_Sales_Order"), call, 3021, QStringLiteral("No current record."));
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    // The number is read before the recordset closes. It is the one the procedure answers, which
    // for a new order is the first the screen learns of it.
    const QString number = rs->Text(QStringLiteral("Order_No"));
    rs->Close();
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    } else {
        // A positive status saved the order with a remark: it is shown, not taken as a refusal.
        if (status.sqlstatus > 0)
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
        {
            // The block limits the filling guard to this one assignment; it has ended before the
            // extension record is saved and cmdGet runs.
            Filling filling(this);
            cboOrder->setText(number);
        }
        m_sOrderMode = QStringLiteral("EXISTING");
        // Has to follow the assignment of the number, because extensionText reads the order from
        // the box.
        SOExtUpdate();
        m_bEdited = false;
    }
    cmdGet();
}

bool frmSOEntry::SOExtUpdate()
{
    Execute_Command(extensionText());
    return true;
}

// ---- order type, shipment, reassignment -----------------------------------------------------------

void frmSOEntry::cboOrderType_Click()
{
    // Without a type there is nothing to look up. In that case, and when the lookup finds no row,
    // m_sOrderClass keeps its value.
    if (vb::Trim(cboOrderType->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        joined(QStringLiteral("order_type_get"), {C(QStringLiteral("SALES")), C(cboOrderType->Text())}));
    if (!rs || rs->Eof())
        return;
    m_sOrderClass = rs->Text(QStringLiteral("order_class"));
    rs->Close();
}

// Copies the document numbers, ETD and vessel of the chosen export shipment into the order. A
// shipment without a master row leaves those boxes as they are, but the container list is reloaded
// for it all the same.
void frmSOEntry::cboShipment_Click()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(joined(QStringLiteral("tms_shipment_master_get"),
                          {C(cboClient->Text()), C(QStringLiteral("EXPORT")), C(cboShipment->Text())}));
    if (rs && !rs->Eof()) {
        txtAWB->setText(rs->Text(QStringLiteral("awb_no")));
        txtHAWB->setText(rs->Text(QStringLiteral("hawb_no")));
        txtBL->setText(rs->Text(QStringLiteral("bl_no")));
        txtETD->setText(dateText(*rs, "ETD", g_sDateFormat));
        txtVessel->setText(rs->Text(QStringLiteral("vessel_flight")));
    }
    // A recordset can exist without rows, so closing it is tied to the pointer and not to the test
    // for data above.
    if (rs)
        rs->Close();
    Load_Container_Combo(cboContainer, cboClient->Text(), QStringLiteral("EXPORT"), cboShipment->Text());
}

void frmSOEntry::cmdCustomerReassign_Click()
{
    if (cboOrder->Text().isEmpty()) {
        Show_Message(QStringLiteral("Please select sales order."), QString(), platform::vbCritical);
        return;
    }
    // The dialog is created by name, and a null result simply ends the action. Its frame and
    // entity box are looked up by name as well, which is why each lookup is tested before use.
    QWidget* dialog = framework::newDialog(QStringLiteral("frmAddress"), cmdCustomerReassign->Caption());
    if (!dialog)
        return;
    framework::Form* form = framework::asForm(dialog);
    form->setCaption(Translate(QStringLiteral("Customer Reassign")));
    if (QWidget* frame = findControl(dialog, QStringLiteral("fraEntity")))
        controls::setCaption(frame, Translate(QStringLiteral("Customer")));
    // The context goes over as one string with a semicolon after each part: client C1, customer K1
    // and order S1 give "CUSTOMER;C1;K1;S1;". It is set before the dialog is shown, since
    // ShowModal holds this method until the dialog ends.
    form->setTag(QStringLiteral("CUSTOMER;") + cboClient->Text() + u';' + cboCustomer->Text() + u';'
                 + cboOrder->Text() + u';');
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    // The entity is read after the dialog has ended but before Unload, while its controls can
    // still be reached. cmdGet then runs with that customer in the box.
    if (QWidget* entity = findControl(dialog, QStringLiteral("cboEntity")))
        Combo_Show_Value(cboCustomer, controls::text(entity));
    cmdGet();
    form->Unload();
}

// ---- customer and delivery details ------------------------------------------------------------------

void frmSOEntry::Show_Delivery_Address(const QStringList& t)
{
    // The list is read by position: name, street, building, third street line, town, state,
    // country, postcode, route, stop, remarks, despatch. QStringList::value gives an empty string
    // beyond the end, so a shorter list blanks the remaining boxes instead of failing.
    txtDlvr_to->setText(t.value(0));
    txtDlvr_Street->setText(t.value(1));
    txtDlvr_Bldg->setText(t.value(2));
    txtDlvr_Street3->setText(t.value(3));
    txtDlvr_Town->setText(t.value(4));
    txtDlvr_State->setText(t.value(5));
    txtDlvr_Country->setText(t.value(6));
    txtDlvr_PostCode->setText(t.value(7));
    cboRoute->setText(t.value(8));
    txtStop->setText(t.value(9));
    txtRemarks->setText(t.value(10));
    // Unlike the eleven entries before it, an empty despatch does not overwrite. The callers that
    // choose the despatch themselves pass an empty string here.
    if (!vb::Trim(t.value(11)).isEmpty())
        cboDespatch->setText(t.value(11));
}

void frmSOEntry::Read_Customer_Info()
{
    // Overwrites the header with the customer's defaults: flags, contact, both addresses, terms
    // and instructions. It is meant for a change of customer; GetSOInfo does not call it, because
    // an order keeps the details it was saved with.
    Filling filling(this);
    const QString call = joined(QStringLiteral("get_customer_info"), {C(cboClient->Text()), C(cboCustomer->Text())});
    std::unique_ptr<platform::Recordset> rs;
    {
        framework::WaitCursor hourglass;
        rs = ExecuteSQL(call);
    }
    // An unknown customer leaves the header untouched, along with the delivery codes, the windows
    // and the default grade.
    if (!rs || rs->Eof())
        return;
    const platform::Recordset& r = *rs;
    chkBackOrder->setValue(Is_Y_Or_1(text(r, "backorder")) ? vbChecked : vbUnchecked);
    chkFullPickFlag->setValue(Is_Y_Or_1(text(r, "full_pick_flag")) ? vbChecked : vbUnchecked);
    cboCustomer->setText(text(r, "Customer"));
    cboCustomerName->setText(text(r, "customer_name"));
    txtPhone->setText(text(r, "deliver_phone"));
    // The fax has no box of its own. It sits in the telephone's tag, from which headerSaveText
    // sends it as value 6.
    controls::setTag(txtPhone, text(r, "deliver_fax"));
    txtContact->setText(text(r, "deliver_contact"));
    txtBill_To->setText(text(r, "bill_to"));
    txtBill_Street->setText(text(r, "bill_street"));
    txtBill_Bldg->setText(text(r, "bill_building"));
    txtBill_Street3->setText(text(r, "bill_street3"));
    txtBill_Town->setText(text(r, "bill_town"));
    txtBill_State->setText(text(r, "bill_state"));
    txtBill_Country->setText(text(r, "bill_country"));
    txtBill_PostCode->setText(text(r, "bill_postcode"));
    cboPaymentTerm->setText(vb::Trim(text(r, "payment_term")));
    Show_Delivery_Address({text(r, "DELIVER_TO"), text(r, "deliver_street"), text(r, "deliver_building"),
                           text(r, "deliver_street3"), text(r, "deliver_town"), text(r, "deliver_state"),
                           text(r, "deliver_country"), text(r, "deliver_postcode"), text(r, "dr_route"),
                           text(r, "dr_dlvry_stop"), text(r, "instruction"), QString()});
    controls::setTag(cmdMap, text(r, "map_filename"));
    // A missing or unlisted despatch falls back to the first entry of the list, or to no selection
    // when the list is empty.
    const QString despatch = vb::Trim(text(r, "despatch"));
    if (despatch.isEmpty() || !Find_In_List(despatch, cboDespatch))
        cboDespatch->setListIndex(cboDespatch->ListCount() > 0 ? 0 : -1);
    txtPackingInstr->setText(text(r, "pack_instruction"));
    txtDeliveryInstr->setText(text(r, "delivery_instruction"));
    txtPickingInstr->setText(text(r, "pick_instruction"));
    // Both windows are counts of days. Val reads the leading number, so empty text gives 0 and the
    // dates then coincide. txtDelivery_Change subtracts the pick window from the delivery date,
    // cmdETA_Click the delivery window from the ETA.
    m_nPickWindow = int(vb::Val(text(r, "pick_window")));
    m_nDeliveryWindow = int(vb::Val(text(r, "delivery_window")));
    rs->Close();
    Load_Customer_Delivery_Combo(cboDlvr_Code, cboClient->Text(), cboCustomer->Text());
    m_sCustDefaultGrade = Get_Client_Parameter(cboClient->Text(), cboCustomer->Text(),
                                               QStringLiteral("CUSTOMER_PARAMETER"), QStringLiteral("DEFAULT_SO_GRADE"));
}

// After the defaults are in, the delivery code that equals the customer's own code is selected if
// the list has one; otherwise no code is selected. Read_Customer_Info has to run first because it
// reloads that list.
void frmSOEntry::Select_Customer()
{
    Read_Customer_Info();
    if (!Find_In_List(cboCustomer->Text(), cboDlvr_Code))
        cboDlvr_Code->setListIndex(-1);
}

void frmSOEntry::cboCustomer_DropDown()
{
    // The typed text is saved before Clear() empties the box, as it is the search text for the
    // help.
    const QString typed = cboCustomer->Text();
    cboCustomer->Clear();
    Customer_Help(cboCustomer, cboClient->Text(), typed, QStringLiteral("CODE"), cboCustomerName);
    if (vb::Trim(cboCustomer->Text()).isEmpty())
        return;
    // The tag is set before the focus moves on. Otherwise cboCustomer_LostFocus would see a
    // changed customer and read the same details a second time.
    controls::setTag(cboCustomer, vb::Trim(cboCustomer->Text()));
    Select_Customer();
    // The focus moves only to a box that can take it.
    if (cboOrder->isVisible() && cboOrder->isEnabled())
        Set_Focus(cboOrder);
}

// The same path as the search by code, with the name as search text. The help is given both boxes,
// and the code in cboCustomer is what decides whether a customer was found.
void frmSOEntry::cboCustomerName_DropDown()
{
    Customer_Help(cboCustomer, cboClient->Text(), cboCustomerName->Text(), QStringLiteral("NAME"), cboCustomerName);
    if (vb::Trim(cboCustomer->Text()).isEmpty())
        return;
    controls::setTag(cboCustomer, vb::Trim(cboCustomer->Text()));
    Select_Customer();
    if (cboOrder->isVisible() && cboOrder->isEnabled())
        Set_Focus(cboOrder);
}

void frmSOEntry::cboCustomer_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    const QString customer = vb::Trim(cboCustomer->Text());
    // Nothing is done when the customer is the one already accepted, so merely tabbing through the
    // box does not replace details the user has changed.
    if (customer == controls::tag(cboCustomer))
        return;
    // A customer that was emptied by hand takes the rest of the header with it.
    if (customer.isEmpty()) {
        Clear_SO_Header();
        return;
    }
    if (Customer_Info_Exists(client, customer)) {
        controls::setTag(cboCustomer, customer);
        Select_Customer();
        return;
    }
    // The typed code is unknown. The tag is dropped so that the earlier customer no longer counts
    // as accepted, and the search opens with the typed text; it sets the tag again if a customer
    // is chosen.
    controls::setTag(cboCustomer, QString());
    cboCustomer_DropDown();
}

// Replaces the delivery address with the one stored under the chosen code. It runs on leaving the
// box and also directly on a pick from the list, so it may run twice for one choice, with the same
// lookup each time. A code without a row changes nothing.
void frmSOEntry::cboDlvr_Code_LostFocus()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(joined(
        QStringLiteral("get_customer_delivery"), {C(cboClient->Text()), C(cboCustomer->Text()), C(cboDlvr_Code->Text())}));
    if (rs && !rs->Eof()) {
        const platform::Recordset& r = *rs;
        Show_Delivery_Address({text(r, "DELIVER_TO"), text(r, "deliver_street"), text(r, "deliver_building"),
                               text(r, "deliver_street3"), text(r, "deliver_town"), text(r, "deliver_state"),
                               text(r, "deliver_country"), text(r, "deliver_postcode"), text(r, "route_id"),
                               text(r, "drop_seq"), text(r, "instruction"), text(r, "despatch_grid")});
        // The map belongs to the address, so it replaces the customer's map that
        // Read_Customer_Info put here.
        controls::setTag(cmdMap, text(r, "map_filename"));
        // The goods go to this address: whoever is reached there, by its telephone, not
        // the contact and telephone of the customer's main address, also when the address
        // names none.
        txtContact->setText(text(r, "deliver_contact"));
        txtPhone->setText(text(r, "deliver_phone"));
        controls::setTag(txtPhone, text(r, "deliver_fax"));
    }
    if (rs)
        rs->Close();
}

void frmSOEntry::cboWarehouse_Click()
{
    const QString warehouse = vb::Trim(cboWarehouse->Text());
    if (warehouse.isEmpty())
        return;
    // Despatch stations and operators both depend on the warehouse, so both lists are renewed
    // together. A blank warehouse leaves them alone.
    Load_WhseStation(cboDespatch, warehouse, QStringLiteral("DESPATCH"));
    Load_Task_Operator_Combo(cboOperator, warehouse, QString(), QString(), QStringLiteral("Y"));
    // The blank entry is put on top and selected, so no operator is chosen until the user picks
    // one.
    cboOperator->AddItem(QString(), 0);
    cboOperator->setListIndex(0);
}

void frmSOEntry::cmdDelivery_Click()
{
    // The pop-up starts from the tag and not from the box, which shows the long form. An empty box
    // starts it without a date.
    Popup_Date(txtDelivery->Text().isEmpty() ? QString() : controls::tag(txtDelivery), txtDelivery);
    // If the box is still empty afterwards, today is taken, so the lines below always have a text
    // to convert.
    if (vb::Trim(txtDelivery->Text()).isEmpty())
        txtDelivery->setText(vb::Format(platform::today(), g_sDateFormat));
    const QString chosen = txtDelivery->Text();
    // The text goes into the tag before the box is rewritten in long form. txtDelivery_Change
    // comes last because it works from the tag.
    controls::setTag(txtDelivery, chosen);
    txtDelivery->setText(vb::Format(vb::CDate(chosen).date(), QStringLiteral("dd MMMM yyyy")));
    txtDelivery_Change();
}

void frmSOEntry::cmdETA_Click()
{
    const QString previous = controls::tag(txtETA);
    Popup_Date(previous, txtETA);
    // An emptied box gets the previous ETA back.
    if (vb::Trim(txtETA->Text()).isEmpty())
        txtETA->setText(previous);
    const QString chosen = txtETA->Text();
    controls::setTag(txtETA, chosen);
    // Without a usable date the delivery date stays as it is.
    if (chosen.isEmpty() || !vb::IsDate(chosen))
        return;
    txtETA->setText(vb::Format(vb::CDate(chosen).date(), QStringLiteral("dd MMMM yyyy")));
    // The goods have to leave early enough to arrive by the ETA: with an ETA of 20 March and a
    // delivery window of 3 days the delivery date becomes 17 March. A pick window of 2 days then
    // makes the pick date 15 March through txtDelivery_Change, unless that day has already passed.
    const QDate delivery = vb::CDate(chosen).date().addDays(-m_nDeliveryWindow);
    controls::setTag(txtDelivery, vb::Format(delivery, g_sDateFormat));
    txtDelivery->setText(vb::Format(delivery, QStringLiteral("dd MMMM yyyy")));
    txtDelivery_Change();
}

// Derives the pick date from the delivery date. GetSOInfo, cmdDelivery_Click and cmdETA_Click call
// it after they have written the tag; the visible text plays no part. An empty tag leaves the pick
// date unchanged.
void frmSOEntry::txtDelivery_Change()
{
    const QString delivery = controls::tag(txtDelivery);
    if (delivery.isEmpty() || !vb::IsDate(delivery))
        return;
    const QDate date = vb::CDate(delivery).date();
    const QDate today = platform::today();
    if (m_bNoBackdateDelivery && date < today) {
        Show_Message(QStringLiteral("Backdating of delivery not allowed"), QString(), platform::vbCritical);
        if (txtDelivery->isVisible() && txtDelivery->isEnabled())
            Set_Focus(txtDelivery);
    }
    // The pick date is never set before today. For delivery on 10 June with a window of 3 days it
    // is 7 June; if today is 8 June, it becomes 8 June.
    const QDate pick = date.addDays(-m_nPickWindow);
    dtpPickDate->setValue(pick < today ? today : pick);
}

void frmSOEntry::cmdMap_Click()
{
    // The path is that of the customer or delivery address read last, since both lookups write
    // this tag.
    const QString path = controls::tag(cmdMap);
    if (vb::Trim(path).isEmpty()) {
        Show_Message(QStringLiteral("No map is available"), QString(), platform::vbInformation);
        return;
    }
    // The stored path is opened as one document by the desktop, never put on a command
    // line, and only as an attachment is (a file of the installation's folders, an
    // address the user confirms).
    Open_Attachment(path);
}

// Connects the header's controls to the methods above. The delivery date's change method is not
// connected here, as the code that sets the date calls it itself.
void frmSOEntry::connectHeaderEvents()
{
    // These boxes hold codes and reference numbers, so what is typed into them is put in upper
    // case.
    stock::upperCaseTyping({cboCustomer, cboPaymentTerm, txtReference, txtInvoice, txtConsignment});
    stock::lookUpOnDropDown(cboCustomer, [this] { cboCustomer_DropDown(); });
    stock::lookUpOnDropDown(cboCustomerName, [this] { cboCustomerName_DropDown(); });
    connect(cboCustomer, &ComboBox::LostFocus, this, &frmSOEntry::cboCustomer_LostFocus);
    connect(cboDlvr_Code, &ComboBox::LostFocus, this, &frmSOEntry::cboDlvr_Code_LostFocus);
    // A delivery code the user picks from the list shows its address at once, not only
    // when the box is left: the order is then saved with the address it shows. (A code
    // selected by the program, on loading an order, keeps the order's own address.)
    connect(cboDlvr_Code, &QComboBox::activated, this, [this] { cboDlvr_Code_LostFocus(); });
    connect(cboWarehouse, &ComboBox::Click, this, &frmSOEntry::cboWarehouse_Click);
    connect(cboOrderType, &ComboBox::Click, this, &frmSOEntry::cboOrderType_Click);
    connect(cboShipment, &ComboBox::Click, this, &frmSOEntry::cboShipment_Click);
    connect(cmdDelivery, &CommandButton::Click, this, &frmSOEntry::cmdDelivery_Click);
    connect(cmdETA, &CommandButton::Click, this, &frmSOEntry::cmdETA_Click);
    connect(cmdDate, &CommandButton::Click, this, [this] { Popup_Date(txtETD->Text(), txtETD); });
    connect(cmdMap, &CommandButton::Click, this, &frmSOEntry::cmdMap_Click);
    // Four boxes share one kind of help and differ only in the parameter group, so another such
    // box needs just a line in this table.
    const std::pair<ComboBox*, const char*> parameters[] = {{cboPaymentTerm, "PAY-TERM"},
                                                            {cboCurrency, "CURRENCY"},
                                                            {cboShipMode, "SHIP MODE"},
                                                            {cboDeliveryTerm, "DELIVERY_TERM"}};
    for (const auto& [box, group] : parameters) {
        const QString g = QString::fromLatin1(group);
        // Box and group name are captured by value, because the loop's own variables are gone by
        // the time the user opens a list.
        stock::lookUpOnDropDown(box, [box, g] { Parameter_Help(g, box); });
    }
    // The help's arguments are gathered each time the list is opened, so they carry the text typed
    // at that moment. Their order depends on the kind of help: the carrier's text comes before its
    // entity type, the vehicle's after its equipment type.
    stock::lookUpOnDropDown(cboCarrier, [this] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), cboCarrier,
                      {cboCarrier->Text(), QStringLiteral("CARRIER"), g_oLogin->User_Group()});
    });
    stock::lookUpOnDropDown(cboVehicle, [this] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), cboVehicle,
                      {QStringLiteral("TRUCK"), cboVehicle->Text(), g_oLogin->User_Group()});
    });
    // The warehouse goes along with the typed route, so the warehouse should be filled in before a
    // route is looked up.
    stock::lookUpOnDropDown(cboRoute, [this] {
        Popup_Help_Ex(QStringLiteral("ROUTE"), cboRoute, {cboWarehouse->Text(), cboRoute->Text()});
    });
}

} // namespace sales_orders
