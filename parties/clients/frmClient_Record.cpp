// The client profile screen's record: Clear, the load column by column, the 60-position
// save with the company link; the stock owners, the billing schedule and the automatic
// billing fields, the logo, the control parameters and the order-amendment masks.

#include "parties/clients/frmClient.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/Pictures.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/ToolBar.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "parties/clients/frmOrderStatus.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>

namespace parties {

namespace {

// Wraps one text as a character argument for a command line. The commands below are put together
// as plain strings, so a text joined in without this call would reach the server without the
// treatment Sql_Value gives the others.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Only the checked state gives Y; a greyed box counts as N.
QString yn(const controls::CheckBox* box)
{
    return box->Value() == controls::vbChecked ? QStringLiteral("Y") : QStringLiteral("N");
}

// With no tab selected the answer is an empty string, so Save_Client still sends something in that
// position and the arguments after it keep their places.
QString selectedKey(const controls::TabStrip* tabs)
{
    const controls::Tab* tab = tabs->SelectedItem();
    return tab ? tab->Key() : QString();
}

// Finds the tab by key, not by position, so tabs may be reordered as long as their keys stay the
// letters held in the record.
void selectTab(controls::TabStrip* tabs, const QString& key)
{
    tabs->Tabs().Item(int(Get_Tab_Index(key, *tabs)))->setSelected(true);
}

// The buttons belong to the main window, not to this screen. When no such child is found the call
// does nothing, so loading and clearing don't depend on the tool bar being there.
void setToolButton(const char* name, bool active)
{
    if (QWidget* button = mainWindowChild(QString::fromLatin1(name)))
        Set_Tool_Button(button, active);
}

// The order is part of the stored data. cboPeriodOption_Click puts a blank item before these, and
// the list index is what Save_Client sends, so Sunday is 1, Tuesday is 3 and Saturday is 7. Moving
// a name would change the meaning of days already saved.
const char* const kWeekDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

// ---- Clear, load and save -------------------------------------------------------------------

void frmClient::cmdClear()
{
    using controls::vbUnchecked;
    txtClientCode_->setText(QString());
    cboClientName_->Clear();
    txtClientCode_->setBackColor(controls::vbWindowBackground);
    for (controls::TextBox* box :
         {txtStreet_, txtBuilding_, txtStreet3_, txtCity_, txtPostCode_, txtPhone_, txtFax_, txtEmail_, txtContact_,
          txtBill_To_, txtBillStreet_, txtBillBuilding_, txtBillStreet3_, txtBillTown_, txtBillPostCode_,
          txtCountryCode_, txtEAN_, txtPalletLength_, txtPalletAlpha_, txtPalletSeq_})
        box->setText(QString());
    for (controls::ComboBox* box : {cboCountry_, cboState_, cboBillCountry_, cboBillState_, cboPickSeqMethod_,
                                    cboPaymentTerm_, cboCurrency_, cboPickMethod_, cboPutawayMethod_})
        box->setText(QString());
    // Index -1 takes away the selection but keeps the items, which Load_Client needs when it looks
    // up seq_group in this list. The boxes emptied with Clear lose their items as well.
    cboSeqGroup_->setListIndex(-1);
    cboPickBy_->Clear();
    for (controls::CheckBox* box : {chkReference_, chkBackOrderFlag_, chkTruckLoading_, chkDlvryConfirmation_,
                                    chkCustOwner_})
        box->setValue(vbUnchecked);
    for (controls::TabStrip* tabs : {tabPricing_, tabIncoming_, tabOutgoing_})
        tabs->Tabs().Item(1)->setSelected(true);
    txtPrefixInship_->setText(QString());
    txtPrefixOutship_->setText(QString());
    cboRCHchangeCS_->Clear();
    cboSOHchangeCS_->Clear();
    selectFirstPage();
    // Chosen by key, where the three strips above go back to their first tab, so the default here
    // stays N wherever that tab stands.
    selectTab(tabPickPackFirst_, QStringLiteral("N"));
    Combo_Show_Value(cboStatus_, QStringLiteral("ACTIVE"));
    Combo_Show_Value(cboCreditStatus_, QStringLiteral("ACTIVE"));
    // The tag of the status box carries the access status. Load_Client overwrites it from
    // access_status and then hands it to showAccess; a cleared screen starts from E.
    cboStatus_->setTag(QStringLiteral("E"));
    cboBankCode_->Clear();
    txtAcctNo_->setText(QString());
    imgLogo_->setPicture(QPixmap());
    cboLogo_->Clear();
    lblNote_->setVisible(false);
    setToolButton("cmdSave", true);
    Set_Focus(txtClientCode_);
    chkAutoBillable_->setValue(vbUnchecked);
    // Fill_Period_Options puts the blank option at index 0. While the list is still empty there is
    // nothing to select, hence -1.
    cboPeriodOption_->setListIndex(cboPeriodOption_->ListCount() > 0 ? 0 : -1);
    cboDayBillable_->Clear();
    cboNextBillable_->Clear();
    txtLastBillableRef_->setText(QString());
    txtLastBillableDate_->setText(QString());
    // An empty string has no letter for any month, so this unchecks all the month boxes.
    showBillingMonths(QString());
    tabPage_->setEnabled(true);
}

// Fetches the record of the client code on the screen for the user's group and spreads it over the
// fields. The answer is false for an empty code, a failed command or no matching row; the logo is
// blank by then, but the other fields have not been touched. The steps below depend on their
// order: the access status before showAccess, and the billing switch, period and day in that
// sequence.
bool frmClient::Load_Client()
{
    imgLogo_->setPicture(QPixmap());
    if (clientCode().isEmpty())
        return false;
    auto rs = ExecuteSQL(QStringLiteral("client_master_get ") + C(clientCode()) + QStringLiteral(", ") + C(QString())
                         + QStringLiteral(", ") + C(g_oLogin->User_Group()));
    if (!rs)
        return false;
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    // Get is switched off while the fields fill and on again at the end. The returns for an empty
    // code, a failed command or no row all come before this line, so they can't leave the button
    // off.
    setToolButton("cmdGet", false);
    framework::WaitCursor wait;
    // Each column on its own: one the answer lacks leaves its field as it was.
    const ColumnFiller fill(*rs);
    auto toText = [&fill](const char* column, controls::TextBox* box) { fill.text(column, box); };
    auto toComboText = [&fill](const char* column, controls::ComboBox* box) { fill.comboText(column, box); };
    auto toShown = [&fill](const char* column, controls::ComboBox* box) { fill.shown(column, box); };
    // Spaces around the flag are ignored, but only a capital Y checks the box; an empty value or
    // another letter unchecks it.
    auto toCheck = [&fill](const char* column, controls::CheckBox* box) {
        fill.read(column, [box](const QString& v) {
            box->setValue(vb::Trim(v) == QLatin1String("Y") ? controls::vbChecked : controls::vbUnchecked);
        });
    };
    auto toTab = [&fill](const char* column, controls::TabStrip* tabs) {
        fill.read(column, [tabs](const QString& v) { selectTab(tabs, vb::Trim(v)); });
    };
    // A blank column is passed on as an empty string without going through CDate, which expects a
    // date. Other values are shown in the user's date format.
    auto toDate = [&fill](const char* column, const std::function<void(const QString&)>& put) {
        fill.read(column, [put](const QString& v) {
            put(vb::Trim(v).isEmpty() ? QString() : vb::Format(vb::CDate(v), g_sDateFormat));
        });
    };
    toShown("client_name", cboClientName_);
    toShown("Status", cboStatus_);
    // Must be read before the showAccess call at the end, which takes the status from this tag.
    fill.read("access_status", [this](const QString& v) { cboStatus_->setTag(vb::Trim(v)); });
    toText("contact_person", txtContact_);
    toText("Street", txtStreet_);
    toText("Building", txtBuilding_);
    toText("Street3", txtStreet3_);
    toText("Town", txtCity_);
    toComboText("State", cboState_);
    toComboText("Country", cboCountry_);
    toText("post_code", txtPostCode_);
    toText("Phone", txtPhone_);
    toText("fax", txtFax_);
    toText("email", txtEmail_);
    // A group not in the list clears the selection, so the group of the client shown before
    // doesn't stay and get saved with this one.
    fill.read("seq_group", [this](const QString& v) {
        if (!Find_In_List(v, cboSeqGroup_))
            cboSeqGroup_->setListIndex(-1);
    });
    toText("bill_to", txtBill_To_);
    toText("bill_street", txtBillStreet_);
    toText("bill_building", txtBillBuilding_);
    toText("bill_street3", txtBillStreet3_);
    toText("bill_town", txtBillTown_);
    toComboText("bill_state", cboBillState_);
    toComboText("bill_country", cboBillCountry_);
    toText("bill_postcode", txtBillPostCode_);
    toText("ean_code", txtEAN_);
    toText("country_code", txtCountryCode_);
    toText("pallet_length", txtPalletLength_);
    toText("pallet_alpha", txtPalletAlpha_);
    toText("pallet_seq", txtPalletSeq_);
    toShown("pick_by", cboPickBy_);
    toCheck("Reference", chkReference_);
    toCheck("backorder_flag", chkBackOrderFlag_);
    toCheck("dlvry_confirmation", chkDlvryConfirmation_);
    toCheck("customer_owner", chkCustOwner_);
    toCheck("truck_loading", chkTruckLoading_);
    toTab("costing", tabPricing_);
    toComboText("payment_term", cboPaymentTerm_);
    toComboText("Currency", cboCurrency_);
    // These three are taken while the record is open, because their boxes are filled only after it
    // has been closed.
    const QString pickMethod = rs->Text(QStringLiteral("pick_method"));
    const QString putawayMethod = rs->Text(QStringLiteral("putaway_method"));
    const QString pickSeqMethod = rs->Text(QStringLiteral("pick_seq_method"));
    // The interface tabs by their letters; any other letter is "None".
    toTab("interface_export_inship", tabIncoming_);
    toTab("interface_export_outship", tabOutgoing_);
    toText("file_prefix_inship", txtPrefixInship_);
    toText("file_prefix_outship", txtPrefixOutship_);
    toShown("rch_change_cs", cboRCHchangeCS_);
    toShown("soh_change_cs", cboSOHchangeCS_);
    toTab("pick_pack_first", tabPickPackFirst_);
    toComboText("bank_code", cboBankCode_);
    toText("acct_no", txtAcctNo_);
    toComboText("Company", cboCompany_);
    toShown("credit_status", cboCreditStatus_);
    Show_Picture_Bytes(imgLogo_, rs->Fields(QStringLiteral("logo")));
    // The switch before the period, the period before the day: each rebuilds what follows.
    toCheck("auto_billable", chkAutoBillable_);
    // The handler is called directly so that the day list is sure to match the period before
    // day_billable is applied, even if changing the selection raised no click. With MONTHLY the
    // list then holds a blank and 1 to 31; with no period it is empty.
    fill.read("period_option", [this](const QString& v) {
        if (!Find_In_List(vb::Trim(v), cboPeriodOption_))
            cboPeriodOption_->setListIndex(-1);
        cboPeriodOption_Click();
    });
    // The stored day is a list index, with 0 as the blank item. Under WEEKLY the list has 8 items,
    // so 3 selects Tuesday while 9 is out of range and selects nothing. With no period the list is
    // empty and even 0 gives -1.
    fill.read("day_billable", [this](const QString& v) {
        const int day = int(vb::Val(v));
        cboDayBillable_->setListIndex(day >= 0 && day < cboDayBillable_->ListCount() ? day : -1);
    });
    // The box holds at most this one date; emptying it first keeps the previous client's date from
    // staying when the column is blank.
    toDate("next_billable", [this](const QString& date) {
        cboNextBillable_->Clear();
        if (!date.isEmpty()) {
            cboNextBillable_->AddItem(date);
            cboNextBillable_->setListIndex(0);
        }
    });
    fill.read("billing_months", [this](const QString& v) { showBillingMonths(v); });
    toText("last_billable_ref", txtLastBillableRef_);
    toDate("last_billable_date", [this](const QString& date) { txtLastBillableDate_->setText(date); });
    rs->Close();
    cboPutawayMethod_->setText(putawayMethod);
    cboPickMethod_->setText(pickMethod);
    cboPickSeqMethod_->setText(pickSeqMethod);
    showAccess(cboStatus_->Tag());
    setToolButton("cmdGet", true);
    return true;
}

// Sends the whole screen as one update, then the company link and the billing months as updates of
// their own, and finally reads the client back. The follow-up updates run only when the client
// itself was accepted.
void frmClient::Save_Client()
{
    // The index itself is the value sent: under MONTHLY the 15th is item 15, because item 0 is
    // blank. With nothing selected it is -1, which Load_Client shows again as no selection.
    const int day = cboDayBillable_->ListIndex();
    // The values go by position, so adding, dropping or moving one shifts the meaning of all that
    // follow. The empty string after chkCustOwner_, the three YNNNNNNNNN masks and the N behind
    // them are constants that hold their places; they are not read from the screen. Numbers and
    // the date have their own type letters and must not go through C.
    const QStringList args{
        C(g_oLogin->User_ID()), C(txtClientCode_->Text()), C(cboStatus_->Text()), C(cboClientName_->Text()),
        C(txtContact_->Text()), C(txtStreet_->Text()), C(txtBuilding_->Text()), C(txtStreet3_->Text()),
        C(txtCity_->Text()), C(cboState_->Text()), C(cboCountry_->Text()), C(txtPostCode_->Text()),
        C(txtPhone_->Text()), C(txtFax_->Text()), C(txtEmail_->Text()), C(txtBill_To_->Text()),
        C(txtBillStreet_->Text()), C(txtBillBuilding_->Text()), C(txtBillStreet3_->Text()),
        C(txtBillTown_->Text()), C(cboBillState_->Text()), C(cboBillCountry_->Text()), C(txtBillPostCode_->Text()),
        C(cboSeqGroup_->Text()), C(txtEAN_->Text()), C(txtCountryCode_->Text()), C(cboPickBy_->Text()),
        C(yn(chkReference_)), C(selectedKey(tabPricing_)), C(yn(chkDlvryConfirmation_)), C(yn(chkCustOwner_)),
        C(QString()), C(cboPaymentTerm_->Text()), C(cboCurrency_->Text()), C(cboPickMethod_->Text()),
        C(cboPutawayMethod_->Text()), C(cboPickSeqMethod_->Text()), C(selectedKey(tabIncoming_)),
        C(selectedKey(tabOutgoing_)), C(txtPrefixInship_->Text()), C(txtPrefixOutship_->Text()),
        C(yn(chkBackOrderFlag_)), C(cboRCHchangeCS_->Text()), C(cboSOHchangeCS_->Text()),
        C(QStringLiteral("YNNNNNNNNN")), C(QStringLiteral("YNNNNNNNNN")), C(QStringLiteral("YNNNNNNNNN")),
        C(QStringLiteral("N")), C(selectedKey(tabPickPackFirst_)), C(cboBankCode_->Text()), C(txtAcctNo_->Text()),
        C(yn(chkTruckLoading_)), Sql_Value(txtPalletSeq_->Text(), QStringLiteral("N")),
        Sql_Value(txtPalletLength_->Text(), QStringLiteral("N")), C(txtPalletAlpha_->Text()),
        C(cboCreditStatus_->Text()), C(yn(chkAutoBillable_)), C(cboPeriodOption_->Text()),
        Sql_Value(QString::number(day), QStringLiteral("N")), Sql_Value(cboNextBillable_->Text(), QStringLiteral("DATE"))};
    if (!Execute_Update(QStringLiteral("client_master_update ") + args.join(QStringLiteral(", "))))
        return;  // refused: the fields keep what was entered
    // The company is not among the values above; it reaches the database only through this link.
    Save_Company_Client_Link(clientCode(), cboCompany_->Text());
    // The billing months stand on the billing schedule, which only the support user sees.
    if (!chkAutoBillable_->isHidden())
        Save_Billing_Months(clientCode());
    // The reload comes last because the months above are read from the check boxes, which loading
    // the client again would overwrite.
    Load_Client_List(prefix_);
    cmdGet();
}

// Attaches the focus handlers to a box once and for all. Each call adds another pair, so calling
// it twice for the same box would show the message twice for one wrong entry.
void frmClient::numericOnLeave(controls::TextBox* box, const QString& message, bool refocus)
{
    // Selects the whole content on entry, so that typing replaces the old number.
    connect(box, &controls::TextBox::GotFocus, this, [box] {
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
    });
    // A blank or numeric entry passes. Anything else, such as 12A, is reported and emptied, and
    // with refocus the cursor goes back to the box. The text is emptied before the focus returns,
    // so leaving the box again raises no second message.
    connect(box, &controls::TextBox::LostFocus, this, [box, message, refocus] {
        const QString value = vb::Trim(box->Text());
        if (value.isEmpty() || vb::IsNumeric(value))
            return;
        Show_Message(message, QString(), platform::vbCritical);
        box->setText(QString());
        if (refocus)
            box->SetFocus();
    });
}

// ---- order-amendment masks ----------------------------------------------------------------

void frmClient::HelpGenControlString(QWidget* control, QString& mask)
{
    // The dialog may be destroyed while its modal loop runs. The guarded pointer then turns null,
    // and the test after ShowModal ends the method before anything is read from it.
    QPointer<frmOrderStatus> dialog = new frmOrderStatus;
    // The tag of cmdUpdate carries the mask both ways: the current one goes in here and the answer
    // is read from the same place after the dialog closes.
    controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdUpdate"))->setTag(mask);
    dialog->ShowModal();
    if (!dialog)
        return;
    mask = controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdUpdate"))->Tag();
    // A blank mask is not written to the control, which keeps what it shows.
    if (!vb::Trim(mask).isEmpty()) {
        if (auto* combo = qobject_cast<controls::ComboBox*>(control)) {
            combo->Clear();
            combo->AddItem(mask);
            combo->setListIndex(0);
        } else {
            controls::setText(control, mask);
        }
    }
    dialog->Unload();
    // Unload may already have destroyed the dialog, so the pointer is tested again before deletion
    // is asked for. Deletion waits for the event loop, which lets events still pending for the
    // dialog finish.
    if (dialog)
        dialog->deleteLater();
}

// ---- stock owners ---------------------------------------------------------------------------

void frmClient::Load_Stock_Owner_Grid()
{
    if (clientCode().isEmpty())
        return;
    // Taken before the rows are dropped, since emptying the grid loses the scroll position; it is
    // put back after loading so the list doesn't jump after a save or delete.
    const int top = grdStockOwner_->TopRow();
    // One row remains, the heading.
    grdStockOwner_->setRows(1);
    // The remembered row belongs to the old content. Without the reset, the next click would hand
    // Grid_Select_Row a previous row that may no longer exist.
    ownerRow_ = 0;
    Load_Grid(*grdStockOwner_, QStringLiteral("client_stockowner_get ") + C(clientCode()));
    Grid_Set_Top_Row(*grdStockOwner_, top);
}

void frmClient::grdStockOwner_Click()
{
    // Row 0 is the heading, so a click there or on an empty grid leaves the entry fields alone.
    const int row = grdStockOwner_->Row();
    if (row < 1 || row >= grdStockOwner_->Rows())
        return;
    // Gets the previously marked row and gives back the new one, which has to be kept for the next
    // click.
    ownerRow_ = Grid_Select_Row(ownerRow_, *grdStockOwner_);
    // Columns 0, 1 and 2 are owner code, name and remark; the order in which client_stockowner_get
    // answers must match.
    txtStockOwner_->setText(grdStockOwner_->TextMatrix(row, 0));
    txtStockOwnerName_->setText(grdStockOwner_->TextMatrix(row, 1));
    txtRemark_->setText(grdStockOwner_->TextMatrix(row, 2));
}

void frmClient::Save_Stock_Owner()
{
    const bool saved = Execute_Update(QStringLiteral("client_stockowner_update ")
                                      + QStringList{C(clientCode()), C(txtStockOwner_->Text()),
                                                    C(txtStockOwnerName_->Text()), C(txtRemark_->Text()),
                                                    C(g_oLogin->User_ID())}
                                            .join(QStringLiteral(", ")));
    // A refused owner stays in the entry, to be corrected and sent again.
    if (saved)
        Clear_Stock_Owner_Fields();
    // The grid is read again whether or not the update was accepted, so it shows what is stored.
    Load_Stock_Owner_Grid();
}

// The owner to delete is the code in the entry field, not the marked grid row; a code typed over
// after the click is the one sent.
void frmClient::Delete_Stock_Owner()
{
    Execute_Update(QStringLiteral("client_stockowner_delete ") + C(clientCode()) + QStringLiteral(", ")
                   + C(txtStockOwner_->Text()) + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    Clear_Stock_Owner_Fields();
    Load_Stock_Owner_Grid();
}

void frmClient::Clear_Stock_Owner_Fields()
{
    for (controls::TextBox* box : {txtStockOwner_, txtStockOwnerName_, txtRemark_})
        box->setText(QString());
}

void frmClient::cmdCustomer_Click()
{
    // Any answer other than Yes, closing the box included, sends nothing.
    if (platform::ui().msgBox(Translate(QStringLiteral("Set Customers as Stock Owner?")),
                              platform::vbYesNo + platform::vbQuestion, g_sAppTitle)
        != platform::vbYes)
        return;
    Execute_Command(QStringLiteral("customer_stock_owner_update ") + C(clientCode()) + QStringLiteral(", ")
                    + C(g_oLogin->User_ID()));
    Load_Stock_Owner_Grid();
}

// ---- billing, company, control parameters -------------------------------------------------

void frmClient::Show_Client_Control_Parameters()
{
    // Without a client only the message appears. Both branches end at selectFirstPage, so the
    // screen returns to its first page whether or not a dialog was opened.
    if (clientCode().isEmpty()) {
        Show_Message(QStringLiteral("Please select client"), QString(), platform::vbInformation);
    } else if (QWidget* dialog = framework::newDialog(QStringLiteral("frmUDFparameter"),
                                                      QStringLiteral("Client Configuration Parameter"))) {
        if (framework::Form* form = framework::asForm(dialog)) {
            form->setCaption(Translate(QStringLiteral("Client Configuration Parameter")));
            form->setTag(QStringLiteral("CLT_UDF_GROUP"));
        }
        // Code and name are filled in once, before the dialog shows. It is modeless, so the user
        // can move to another client here while the dialog keeps the one it was opened for.
        controls::setText(controls::findControl(dialog, QStringLiteral("txtClient")), clientCode());
        controls::setText(controls::findControl(dialog, QStringLiteral("txtClientName")), cboClientName_->Text());
        showModeless(dialog);
        // Lets the new dialog paint and settle before this screen changes its page.
        vb::DoEvents();
    }
    selectFirstPage();
}

void frmClient::Load_Billing_Info_Grid()
{
    // Here the user comes first and the client second, unlike the stock owner commands, where the
    // client leads.
    Load_Grid(*grdBilling_, QStringLiteral("client_billing_info_get ") + C(g_oLogin->User_ID()) + QStringLiteral(", ")
                                + C(clientCode()));
}

// The parameters are client, company but the command takes company, client. Both are plain
// strings, so a swap would compile unnoticed.
void frmClient::Save_Company_Client_Link(const QString& client, const QString& company)
{
    Execute_Update(QStringLiteral("acc_company_client_relation_update ") + C(company) + QStringLiteral(", ") + C(client)
                       + QStringLiteral(", ") + C(g_oLogin->User_ID()),
                   true);
}

// The position in the text is the month: with only January and March checked the result is
// YNYNNNNNNNNN. It relies on chkMonth_ being filled in calendar order.
QString frmClient::billingMonths() const
{
    QString months;
    for (controls::CheckBox* box : chkMonth_)
        months += box->Value() == controls::vbChecked ? u'Y' : u'N';
    return months;
}

// Reads the letters by position in either case. A text that is too short is harmless, as mid past
// the end gives an empty string: YN checks January and unchecks the other months.
void frmClient::showBillingMonths(const QString& months)
{
    for (int m = 0; m < chkMonth_.size(); ++m)
        chkMonth_[m]->setValue(months.mid(m, 1).toUpper() == u"Y" ? controls::vbChecked : controls::vbUnchecked);
}

// The client comes from the caller but the months come from the check boxes, so call it while they
// still show that client's entries.
void frmClient::Save_Billing_Months(const QString& client)
{
    Execute_Update(QStringLiteral("client_billing_months_update ") + C(client) + QStringLiteral(", ") + C(billingMonths())
                       + QStringLiteral(", ") + C(g_oLogin->User_ID()),
                   true);
}

// The blank first item stands for no period and is what index 0 means elsewhere. The words are
// stored as they are and compared in cboPeriodOption_Click, so translating them here would leave
// the day list empty.
void frmClient::Fill_Period_Options()
{
    cboPeriodOption_->Clear();
    for (const char* option : {"", "WEEKLY", "MONTHLY"})
        cboPeriodOption_->AddItem(QString::fromLatin1(option));
    cboPeriodOption_->setListIndex(0);
}

// Rebuilds the day list for the chosen period and leaves no day selected. The blank at index 0
// makes the index equal the day number, which Save_Client and Load_Client rely on. A blank period
// leaves the list empty.
void frmClient::cboPeriodOption_Click()
{
    cboDayBillable_->Clear();
    const QString period = cboPeriodOption_->Text();
    if (period == QLatin1String("WEEKLY")) {
        cboDayBillable_->AddItem(QString());
        for (const char* day : kWeekDays)
            cboDayBillable_->AddItem(QString::fromLatin1(day));
    } else if (period == QLatin1String("MONTHLY")) {
        cboDayBillable_->AddItem(QString());
        for (int day = 1; day <= 31; ++day)
            cboDayBillable_->AddItem(QString::number(day));
    }
}

// Switching off hides the fields and puts the period back to blank. Load_Client sets the switch
// before it reads the period and the date, because this reset would otherwise undo what it had
// just loaded.
void frmClient::chkAutoBillable_Click()
{
    const bool on = chkAutoBillable_->Value() == controls::vbChecked;
    fraAutoBillable_->setVisible(on);
    if (!on) {
        cboPeriodOption_->setListIndex(cboPeriodOption_->ListCount() > 0 ? 0 : -1);
        cboNextBillable_->setListIndex(cboNextBillable_->ListCount() > 0 ? 0 : -1);
    }
    fraAutoBillable_->setEnabled(on);
}

void frmClient::cboNextBillable_DropDown()
{
    const auto* frame = fraBilling_;
    // Positions are relative to the container, and the box lies in fraAutoBillable_, which lies in
    // fraBilling_. The three offsets are added to place the calendar on the screen: 100, 20 and 5
    // would give 125.
    const double left = frame->Left() + fraAutoBillable_->Left() + cboNextBillable_->Left();
    const double top = frame->Top() + fraAutoBillable_->Top() + cboNextBillable_->Top();
    // A cancelled pop-up keeps the date shown: nothing typed is lost by looking.
    Popup_Date(cboNextBillable_->Text(), cboNextBillable_, {left, top});
}

// ---- the logo -----------------------------------------------------------------------------

bool frmClient::Choose_Logo_File(controls::ComboBox* control)
{
    platform::FileDialogRequest request;
    request.title = Translate(QStringLiteral("Logo Filename"));
    request.folder = reportFolder_;
    request.filter = QStringLiteral("Pictures (*.jpg *.jpeg *.gif *.bmp);;All files (*)");
    const QString chosen = platform::ui().openFileName(request);
    if (chosen.isEmpty())
        return false;
    QString folder = reportFolder_;
    const QString path = QDir::fromNativeSeparators(chosen);
    folder = QDir::fromNativeSeparators(folder);
    // The closing slash makes the comparison stop at a folder boundary. Without it a folder C:/Rep
    // would also match C:/Reports/a.bmp and cut the name to orts/a.bmp.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    // With the folder C:\Reports, the file C:/reports/logos/a.bmp becomes logos/a.bmp, since case
    // is ignored. A file elsewhere keeps its full path. logoPath turns either form back into a
    // path that can be opened.
    control->setText(!folder.isEmpty() && path.startsWith(folder, Qt::CaseInsensitive) ? path.mid(folder.size())
                                                                                         : chosen);
    return true;
}

// A name relative to the report folder is read there; a full path as it stands.
QString frmClient::logoPath() const
{
    const QString name = vb::Trim(cboLogo_->Text());
    // Qt takes a drive letter as absolute only on Windows. On other platforms this pattern keeps a
    // stored C: path from having the report folder put in front of it.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || QDir::isAbsolutePath(QDir::fromNativeSeparators(name)) || drive.match(name).hasMatch())
        return name;
    QString folder = reportFolder_;
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + name;
}

void frmClient::cboLogo_DropDown()
{
    // The result isn't needed: after a cancel the name is unchanged and its picture is simply
    // loaded again.
    Choose_Logo_File(cboLogo_);
    // Starts empty, so a blank name or a file that can't be read clears the preview instead of
    // leaving the previous logo. Nothing is stored until cmdSaveLogo_Click.
    QPixmap picture;
    const QString path = logoPath();
    if (!path.isEmpty())
        picture.load(platform::localPath(path));
    imgLogo_->setPicture(picture);
}

void frmClient::cmdSaveLogo_Click()
{
    if (clientCode().isEmpty())
        return;
    // The query picks out the client's own row, whose logo the upload fills. If the upload fails,
    // the screen stays as it is and no success message appears.
    if (!Upload_Logo(logoPath(), QStringLiteral("select * from client_master  where client = ") + C(clientCode())))
        return;
    // Reads the whole record again, not just the logo, so unsaved entries in other fields give way
    // to the stored values.
    Load_Client();
    Show_Message(QStringLiteral("Logo sucessfully uploaded"), QString(), platform::vbInformation);
}

} // namespace parties
