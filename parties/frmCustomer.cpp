// The customer screen's frame: the tabs and their frames, the client choice, the
// customer list with its prefix grid, and the tool-bar commands dispatched by the key
// of the tab shown.

#include "parties/frmCustomer.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/UiServices.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"

#include <QCoreApplication>

namespace parties {

namespace {

// Ties the customer screen together through tabKey_, the key of the selected tab, which decides
// what frame is visible and what record a clear, save or delete acts on. The constructor declares
// controls and tabs and then wires their signals; loadScreen lays out the grids and applies the
// selected tab. Choosing a client clears fields, then fills the prefix grid and the customer list,
// and clicking a customer row loads that customer's record, deliveries and instructions. client()
// and customer() read their boxes afresh on each call, so what stands on the screen is the current
// selection.
struct TabDef {
    const char* caption;
    const char* key;
    const char* toolTip;
};

// The six tabs, fixed: none is added or removed at run time.
constexpr TabDef kTabs[] = {
    {"Customer Info", "DETAIL", "Customer Address"},
    {"Billing Address", "BILLING", "Billing Address and Info"},
    {"Configuration", "CONFIGURATION", "Customer Configuration"},
    {"Customer Instructions", "INSTRUCTION", "Customer Specific Instructions"},
    {"Delivery Address", "DELIVERY", "Delivery Address Maintenance"},
    {"UDF Parameters", "UDF_PARAMETER", "UDF Parameters"},
};

// Formats a value as a type "C" argument of a command text. The client code, the list pattern and
// even the blank arguments go through it before they are joined in.
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Until the shared framework closes the report window itself, the screen does: a
// preview left open from another screen would otherwise stand over this one.
void closeReportWindow()
{
    // The null test comes first because the window is reached through g_oReport. The window is
    // destroyed only while isReportWindow still recognises it.
    if (g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()))
        platform::report::destroyReportWindow(g_oReport->Report_Window());
}

} // namespace

// The keys come from kTabs in tab order, so a tab added there appears here too. The list is built
// on the first call, and the returned reference stays valid afterwards.
const QStringList& frmCustomer::tabKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const TabDef& tab : kTabs)
            list << QString::fromLatin1(tab.key);
        return list;
    }();
    return keys;
}

// The declare calls come before the connect calls because a signal can only be wired to a control
// that exists.
frmCustomer::frmCustomer() : Screen(QStringLiteral("frmCustomer"), 11520, 7200)
{
    declareFrame();
    declareRecord();
    declareDelivery();
    connectRecord();
    connectDelivery();
}

void frmCustomer::declareFrame()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Frame, "fraClient", "", 120, 60, 4200, 555},
        {Kind::Label, "lblClient", "Client", 120, 210, 700, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 840, 165, 2400, 315, "fraClient"},
        {Kind::TabStrip, "tabOption", "", 120, 660, 11280, 6420},
    });
    fraClient_ = ctl<Frame>(this, QStringLiteral("fraClient"));
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboClient_->setToolTipText(QStringLiteral("Client Code"));
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    // Pre-increment numbers the tabs from 1: DETAIL gets 1 and UDF_PARAMETER gets 6.
    // selectFirstTab relies on DETAIL being number 1.
    int index = 0;
    for (const TabDef& def : kTabs) {
        Tab* tab = tabOption_->Tabs().Add(++index, QString::fromLatin1(def.key), QString::fromLatin1(def.caption));
        tab->setToolTipText(QString::fromLatin1(def.toolTip));
    }
    // The tab strip's Click is not connected until the end of this method, so the starting key is
    // read here directly. Without a selected tab it is empty.
    tabKey_ = tabOption_->SelectedItem() ? tabOption_->SelectedItem()->Key() : QString();

    upperCaseTyping(cboClient_);
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    connect(cboClient_, &ComboBox::Click, this, &frmCustomer::cboClient_Click);
    connect(tabOption_, &TabStrip::Click, this, &frmCustomer::tabOption_Click);
}

void frmCustomer::loadScreen()
{
    // Enable_Screen, Setup_Screen ("CENTRE", caption from the status bar) and
    // Translate_Form run around this in the screen base.
    Set_Customer_Grid_Layouts();
    // Calls the click handler by hand, so that the visible frames agree with the selected tab
    // before the user has clicked one.
    tabOption_Click();
    Load_Generic_List(cboSeqGroup_, QStringLiteral("seq_group"), QStringLiteral("last_number_counter"));
    Set_Control_Enabled(cboClient_, true);
    clientTyped_ = false;
    lblInstructionNote_->setCaption(Translate(QStringLiteral("The effective instruction is the last updated.")));
    vb::DoEvents();
    Show_Current_Client(cboClient_);

    // The limits of the server's columns; without an answer the boxes keep their own.
    auto limit = [](controls::TextBox* box, const char* table, const char* column) {
        const short size = Get_Field_Size(QString::fromLatin1(table), QString::fromLatin1(column));
        if (size > 0)
            box->setMaxLength(size);
    };
    limit(txtEmail_, "CUSTOMER_MASTER", "EMAIL");
    // Two boxes hold an instruction, and each takes its limit from its own table: this one from
    // delivery_instruction, txtInstruction_ from customer_delivery.
    limit(txtSpecialInstruction_, "delivery_instruction", "instruction");
    limit(txtDlvr_Email_, "customer_delivery", "deliver_email");
    limit(txtDlvr_Email2_, "customer_delivery", "deliver_email2");
    limit(txtInstruction_, "customer_delivery", "instruction");
}

void frmCustomer::Form_Activate()
{
    Screen::Form_Activate();
    closeReportWindow();
}

// Trimmed, so a box holding only blanks counts as no client in every check that uses this.
QString frmCustomer::client() const
{
    return vb::Trim(cboClient_->Text());
}

QString frmCustomer::customer() const
{
    return vb::Trim(txtCustomer_->Text());
}

// ---- tabs -----------------------------------------------------------------------------

void frmCustomer::selectFirstTab()
{
    tabOption_->Tabs().Item(1)->setSelected(true);
}

// Takes the key from the strip again on each click, then checks, shows frames and opens the
// parameter dialog, in that order. Without a selected tab the key is empty, which leaves the
// customer frame visible with its four sub-frames hidden.
void frmCustomer::tabOption_Click()
{
    controls::Tab* selected = tabOption_->SelectedItem();
    tabKey_ = selected ? selected->Key() : QString();
    if (tabKey_ == QLatin1String("DELIVERY")) {
        if (client().isEmpty() || vb::Trim(cboCustName_->Text()).isEmpty()) {
            plainMessage(QStringLiteral("Please specify Client and Customer No."), platform::vbCritical);
            selectFirstTab();
            // Leaves before grdDelivery_Click and showTabFrames, so this call does not go on to
            // load or show a delivery without a client and a customer name.
            return;
        }
        grdDelivery_Click();
    }
    showTabFrames();
    if (tabKey_ == QLatin1String("UDF_PARAMETER"))
        Open_Customer_Parameters();
}

// The delivery frame and the customer frame exclude each other. Inside the customer frame at most
// one sub-frame shows: with CONFIGURATION, fraConfig_ is shown and raised while the other three
// are hidden. UDF_PARAMETER matches no sub-frame, since its content is a separate dialog.
void frmCustomer::showTabFrames()
{
    const bool delivery = tabKey_ == QLatin1String("DELIVERY");
    fraCustomer_->setVisible(!delivery);
    fraDelivery_->setVisible(delivery);
    const std::pair<controls::Frame*, const char*> subFrames[] = {
        {fraDetail_, "DETAIL"}, {fraBilling_, "BILLING"}, {fraConfig_, "CONFIGURATION"},
        {fraInstruction_, "INSTRUCTION"}};
    for (const auto& [frame, key] : subFrames) {
        const bool mine = tabKey_ == QLatin1String(key);
        frame->setVisible(mine);
        if (mine)
            frame->raise();
    }
}

// ---- the client --------------------------------------------------------------------------

void frmCustomer::cboClient_DropDown()
{
    // Text that was not typed since the last look-up is dropped, so the look-up starts from an
    // empty value; typed text is kept and passed on as the search value.
    if (!clientTyped_)
        cboClient_->setText(QString());
    QString typed = cboClient_->Text();
    // The counter shows whether clientChosen ran during the look-up. If it was 3 and the combo's
    // click ran, it is now 4 and the call below is skipped; if it is still 3, the choice is made
    // here.
    const int before = clientChoices_;
    Client_Help(cboClient_, typed, QStringLiteral("CODE"));
    clientTyped_ = false;
    // A client chosen in the look-up has run the choice already, through the combo's
    // click; the choice runs once.
    if (clientChoices_ == before)
        clientChosen();
}

void frmCustomer::cboClient_Click()
{
    clientChosen();
}

// Counts the choice first, even for an empty code, because cboClient_DropDown compares the
// counter. The fields are cleared before anything is loaded, so data of the former client does not
// mix with the new one; with no code it stops there and sends nothing to the server.
void frmCustomer::clientChosen()
{
    ++clientChoices_;
    cmdClear();
    const QString code = client();
    if (code.isEmpty())
        return;
    Load_Prefix_Grid(*grdPrefix_, QStringLiteral("CUSTOMER"), code);
    // The grid has just been refilled, so the remembered row number no longer points at the row it
    // was taken from.
    prefixRow_ = 0;
    Load_Customer_List(QStringLiteral("A"));
    Load_Station_Combo(cboDespatch_, code, QStringLiteral("DESPATCH"));
    setTabStop(cboClient_, false);
    // The flag is kept in clientBackorder_ as well as shown in the check box, where true becomes 1
    // and false 0.
    clientBackorder_ = Get_Client_Backorder_Flag(code);
    chkBackOrder_->setValue(clientBackorder_ ? 1 : 0);
}

// Returns true only when the server answers "Y". A blank code, a failed read, an empty result or
// another value gives false, but only the failed read is reported to the user.
bool frmCustomer::Get_Client_Backorder_Flag(const QString& code)
{
    if (vb::Trim(code).isEmpty())
        return false;
    auto rs = ExecuteSQL(QStringLiteral("client_master_field_get ") + C(code)
                         + QStringLiteral(", 'backorder_flag' "));
    if (!rs) {
        plainMessage(QStringLiteral("The backorder setting of client ") + code
                         + QStringLiteral(" could not be read.\r\rBackorder stays unticked for new customers;"
                                          " tick it where they should backorder."),
                     platform::vbExclamation);
        return false;
    }
    // Eof is tested first, so the column is read only when there is a row, and the answer is taken
    // before the record set is closed.
    const bool yes = !rs->Eof() && rs->Text(QStringLiteral("data_string")) == QLatin1String("Y");
    rs->Close();
    return yes;
}

// ---- the customer list -------------------------------------------------------------------

void frmCustomer::Set_Customer_Grid_Layouts()
{
    // Load_Customer_List passes the same key, CUSTPROFILER1, to get_customer_info, so a change of
    // this name has to be made in both places.
    Load_Grid_Title(QStringLiteral("CUSTPROFILER1"), 0, *grdCustomer_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CUSTPROFILER2"), 0, *grdDelivery_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CUSTPROFILER3"), 0, *grdInstruction_, nullptr, QString());
}

void frmCustomer::Load_Customer_List(const QString& prefix)
{
    // Read before the rows are dropped, because cutting the grid to its heading loses the scroll
    // position that is restored at the end.
    const int topRow = grdCustomer_->TopRow();
    framework::WaitCursor wait;
    // "ALL", in upper or lower case, becomes an empty pattern; other prefixes get a wildcard, so
    // "A" becomes "A%". The prefix itself keeps its case.
    const QString pattern = prefix.toUpper() == QLatin1String("ALL") ? QString() : prefix + u'%';
    // Keeps only the heading row, and the remembered selection is reset with it because its row is
    // gone.
    grdCustomer_->setRows(1);
    customerRow_ = 0;
    Load_Grid(*grdCustomer_, QStringLiteral("get_customer_info ") + C(client()) + QStringLiteral(", ") + C(pattern)
                                 + QStringLiteral(", ") + C(QString()) + QStringLiteral(", ") + C(QString())
                                 + QStringLiteral(", ") + C(QStringLiteral("CUSTPROFILER1")));
    // Starts at 1 to pass over the heading. Column 2 holds the status, so a change to the column
    // order of this list must be followed here.
    for (int row = 1; row < grdCustomer_->Rows(); ++row)
        Set_Grid_Row_Colour(*grdCustomer_, row,
                            grdCustomer_->TextMatrix(row, 2) == QLatin1String("INACTIVE") ? QStringLiteral("DISABLED")
                                                                                          : QStringLiteral("BLACK"));
    Grid_Set_Top_Row(*grdCustomer_, topRow);
}

void frmCustomer::grdCustomer_Click()
{
    // One row means only the heading is there, so there is no customer to load.
    if (grdCustomer_->Rows() < 2)
        return;
    // Clearing has to come before the code is set, since on most tabs cmdClear blanks txtCustomer_
    // too.
    cmdClear();
    const int row = grdCustomer_->Row();
    const QString id = grdCustomer_->TextMatrix(row, 0);
    // Hands over the previously selected row and stores the new one for the next click.
    customerRow_ = Grid_Select_Row(customerRow_, *grdCustomer_);
    txtCustomer_->setText(id);
    Load_Customer();
    Load_Customer_Deliveries();
    Load_Delivery_Instructions();
    // The customer's own code serves as the first delivery code, and it is put in place before the
    // delivery address is loaded.
    txtDlvr_Code_->setText(id);
    Load_Customer_Delivery();
    Set_Focus(txtCustomer_);
}

// ---- the customer's configuration parameters -----------------------------------------------

void frmCustomer::Open_Customer_Parameters()
{
    if (client().isEmpty()) {
        Show_Message(QStringLiteral("Please select client"), QString(), platform::vbInformation);
        return;
    }
    // Without a customer only the message appears and no dialog is created. If newDialog returns
    // null, the filling is skipped without a message.
    if (customer().isEmpty()) {
        Show_Message(QStringLiteral("Please select customer to update"), QString(), platform::vbInformation);
    } else if (QWidget* dialog = framework::newDialog(QStringLiteral("frmUDFparameter"),
                                                      QStringLiteral("Customer Configuration Parameter"))) {
        framework::Form* form = framework::asForm(dialog);
        if (form) {
            form->setCaption(Translate(QStringLiteral("Customer Configuration Parameter")));
            form->setTag(QStringLiteral("CUST_UDF_GROUP"));
        }
        // The dialog's boxes are found by name, so these names must match those the dialog
        // declares.
        controls::setText(controls::findControl(dialog, QStringLiteral("txtClient")), client());
        controls::setText(controls::findControl(dialog, QStringLiteral("txtClientName")),
                          Get_Client_Field(client(), QStringLiteral("client_name")));
        controls::setText(controls::findControl(dialog, QStringLiteral("txtCustomer")), customer());
        controls::setText(controls::findControl(dialog, QStringLiteral("txtCustomerName")), cboCustName_->Text());
        // The dialog does not block: control comes back at once, and this screen moves on to its
        // first tab while the dialog stays open.
        showModeless(dialog);
        vb::DoEvents();
    }
    selectFirstTab();
}

// ---- the tool-bar commands ---------------------------------------------------------------

void frmCustomer::cmdClear()
{
    if (tabKey_ == QLatin1String("DELIVERY")) {
        Clear_Delivery_Fields();
    } else if (tabKey_ == QLatin1String("BILLING")) {
        Clear_Billing_Fields();
    } else {
        txtCustomer_->setText(QString());
        Clear_Customer_Fields();
        Clear_Instruction_Fields();
    }
}

void frmCustomer::cmdGet()
{
    // Clears the fields directly rather than through cmdClear, which could blank the very code
    // that is about to be fetched.
    Clear_Customer_Fields();
    if (client().isEmpty()) {
        plainMessage(QStringLiteral("Error! Client must be specified."), platform::vbCritical);
        Set_Focus(cboClient_);
        return;
    }
    // Writes the trimmed code back, so " C01 " stands in the box as "C01" before the load.
    if (!customer().isEmpty())
        txtCustomer_->setText(customer());
    Load_Customer();
    // The code is read again after Load_Customer, and deliveries and instructions are fetched only
    // if the box then holds one.
    if (!customer().isEmpty()) {
        Load_Customer_Deliveries();
        Load_Delivery_Instructions();
    }
    // The button belongs to the main window and is looked up by name, so it may not be found.
    if (QWidget* get = mainWindowChild(QStringLiteral("cmdGet")))
        Set_Tool_Button(get, true);
}

// Client, customer code and name are all required, whichever tab is shown. DETAIL, BILLING and
// CONFIGURATION are parts of one master record and share the last branch.
void frmCustomer::cmdSave()
{
    if (client().isEmpty()) {
        plainMessage(QStringLiteral("Invalid Client !"), platform::vbCritical);
        Set_Focus(cboClient_);
        return;
    }
    if (customer().isEmpty() || vb::Trim(cboCustName_->Text()).isEmpty()) {
        plainMessage(QStringLiteral("Invalid Customer Code / Name!"), platform::vbCritical);
        Set_Focus(txtCustomer_);
        return;
    }
    if (tabKey_ == QLatin1String("INSTRUCTION")) {
        // A refused instruction stays in the fields, to be corrected and sent again.
        if (Save_Delivery_Instruction())
            Clear_Instruction_Fields();
    } else if (tabKey_ == QLatin1String("DELIVERY")) {
        Save_Customer_Delivery();
    } else {
        Save_Customer_Master();
    }
}

// Needs the client and the customer code but, unlike cmdSave, not the name. What is deleted
// depends on the tab: the customer, one delivery address or an instruction. On the other tabs
// nothing is deleted.
void frmCustomer::cmdDelete()
{
    if (client().isEmpty()) {
        plainMessage(QStringLiteral("Invalid Client !"), platform::vbCritical);
        Set_Focus(cboClient_);
        return;
    }
    if (customer().isEmpty()) {
        plainMessage(QStringLiteral("Invalid Customer !"), platform::vbCritical);
        Set_Focus(txtCustomer_);
        return;
    }
    if (tabKey_ == QLatin1String("DETAIL"))
        Delete_Customer();
    else if (tabKey_ == QLatin1String("DELIVERY"))
        Delete_Customer_Delivery();
    else if (tabKey_ == QLatin1String("INSTRUCTION"))
        Delete_Delivery_Instruction();
}

void frmCustomer::cmdPrint()
{
}

void frmCustomer::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmCustomer"));
}

void registerCustomerScreen()
{
    // Registering builds no screen; each call of the stored function creates a new one without a
    // parent.
    forms::registerForm(QStringLiteral("frmCustomer"), [] { return new frmCustomer; });
}

} // namespace parties
