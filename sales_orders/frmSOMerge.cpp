/*
 * Merges several shipment plans of one client into a single sales order and can take it on to
 * release and picking. Double-clicks in the plan grid mark plans on the server at once, under a
 * merged order number that the server may hand out with the first mark. Saving processes the
 * marked plans with the delivery address on the Header tab, then offers release and pick
 * generation. Marks not yet processed are withdrawn when the screen is cleared or closed; a flag
 * that a successful save switches off decides this. The server holds the selection, so the grids
 * are reloaded from it.
 */
#include "sales_orders/frmSOMerge.h"

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QDate>

namespace sales_orders {

namespace {

// The status that allows saving: clearMerge sets it for a fresh merge and cmdSave refuses any
// other.
const QString kDataEntry = QStringLiteral("DATA ENTRY");

QString c(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// A plan cell as a whole number; false for anything else (blank, decimals, words).
bool wholeNumber(const QString& text, qint64* value)
{
    // The target is written even when the conversion fails (Qt then returns 0), so callers must go
    // by the result and not by the value.
    bool ok = false;
    *value = vb::Trim(text).toLongLong(&ok);
    return ok;
}

// The default button decides what a bare Enter does. Save and Delete pass button 2, so Enter means
// No there; the other questions pass button 1.
bool askYes(const char* question, int defaultButton)
{
    return platform::ui().msgBox(Translate(QString::fromLatin1(question)), platform::vbYesNo | defaultButton,
                                 g_sAppTitle)
        == platform::vbYes;
}

// The status row of a call; `answered` false when no row came.
struct Answer {
    bool answered = false;
    StatusRow status;
    // The order's status after the call; Release_Merge puts it into txtStatus.
    QString orderStatus;
    // The merged order number; sendSelection takes it over when the screen has none yet.
    QString mergeOrder;
};

// Reads the first row only and closes the recordset before returning, so a caller can show
// messages or run the next call straight away.
Answer run(const QString& call)
{
    Answer a;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (rs && !rs->Eof()) {
        a.answered = true;
        a.status = StatusRow::read(*rs);
        a.orderStatus = rs->Text(QStringLiteral("Status"));
        a.mergeOrder = rs->Text(QStringLiteral("merge_order"));
    }
    if (rs)
        rs->Close();
    return a;
}

} // namespace

// Picks the cell colour of a plan row from its last two columns. With 10 in the second last, a
// last value of 0 gives magenta, 4 gives yellow and 10 gives green, while 12 gives no colour. Zero
// is tested first, so 0 against 0 is magenta and not green. On false `colour` is left unset.
bool planColour(const QString& second, const QString& last, qint32* colour)
{
    qint64 f = 0;
    qint64 l = 0;
    if (!wholeNumber(second, &f) || !wholeNumber(last, &l))
        return false;
    if (l == 0)
        *colour = controls::RGB(255, 0, 255);
    else if (l < f)
        *colour = controls::RGB(255, 255, 0);
    else if (l == f)
        *colour = controls::RGB(0, 255, 0);
    else
        return false;
    return true;
}

// Creates the controls from the table, fetches pointers to them by name, then adds the tabs and
// connects the handlers. The order matters: a pointer can be fetched only after its control has
// been declared.
frmSOMerge::frmSOMerge() : Screen(QStringLiteral("frmSOMerge"), 12000, 8400)
{
    setCaption(QStringLiteral("Sales Order Merge"));
    setupPosition_ = QStringLiteral("CENTRE");
    using namespace controls;
    // A control names its parent frame, which stands earlier in the table, and its position counts
    // from that frame. fraHeader and fraDetail cover the same rectangle, so just one of them may
    // be visible at a time; tabPage_Click sees to that.
    declareControls(this, {
        {Kind::Frame, "fraSOheader", "", 120, 60, 11760, 1020},
        {Kind::Label, "lblClient", "Client", 120, 285, 900, 255, "fraSOheader"},
        {Kind::ComboBox, "cboClient", "", 1080, 240, 1440, 315, "fraSOheader"},
        {Kind::TextBox, "txtClient", "", 2580, 240, 3120, 315, "fraSOheader", -1, Locked | NoTabStop},
        {Kind::Label, "lblMergeOrder", "Merged Order No", 5880, 285, 1560, 255, "fraSOheader"},
        {Kind::ComboBox, "cboMergeOrder", "", 7500, 240, 2040, 315, "fraSOheader"},
        {Kind::Label, "lblStatus", "Status", 120, 645, 900, 255, "fraSOheader"},
        {Kind::TextBox, "txtStatus", "", 1080, 600, 1800, 315, "fraSOheader", -1, Locked | NoTabStop},
        {Kind::Label, "lblDate", "Delivery Date", 5880, 645, 1560, 255, "fraSOheader"},
        {Kind::TextBox, "txtDate", "", 7500, 600, 2040, 315, "fraSOheader", -1, Locked | NoTabStop},
        {Kind::CommandButton, "cmdDate", "...", 9600, 600, 360, 315, "fraSOheader"},
        {Kind::TabStrip, "tabPage", "", 120, 1140, 11760, 375},
        {Kind::Frame, "fraHeader", "List of Shipment Plans", 120, 1560, 11760, 6720},
        {Kind::Label, "lblCustomer", "Master Customer", 120, 285, 1560, 255, "fraHeader"},
        {Kind::ComboBox, "cboCustomer", "", 1740, 240, 1560, 315, "fraHeader"},
        {Kind::TextBox, "txtCustomer", "", 3360, 240, 3480, 315, "fraHeader", -1, Locked | NoTabStop},
        {Kind::Label, "lblDlvrCode", "Delivery Code", 7020, 285, 1440, 255, "fraHeader"},
        {Kind::ComboBox, "cboDlvr_Code", "", 8520, 240, 1560, 315, "fraHeader"},
        {Kind::Label, "lblDlvrTo", "Deliver To", 120, 645, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_to", "", 1740, 600, 5100, 315, "fraHeader"},
        {Kind::Label, "lblContact", "Contact Person", 7020, 645, 1440, 255, "fraHeader"},
        {Kind::TextBox, "txtContact", "", 8520, 600, 3120, 315, "fraHeader"},
        {Kind::Label, "lblAddress", "Address", 120, 1005, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Street", "", 1740, 960, 5100, 315, "fraHeader"},
        {Kind::Label, "lblPhone", "Telephone", 7020, 1005, 1440, 255, "fraHeader"},
        {Kind::TextBox, "txtPhone", "", 8520, 960, 3120, 315, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Street3", "", 1740, 1320, 5100, 315, "fraHeader"},
        {Kind::Label, "lblBldg", "Building", 7020, 1365, 1440, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Bldg", "", 8520, 1320, 3120, 315, "fraHeader"},
        {Kind::Label, "lblTown", "Town", 120, 1725, 1560, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Town", "", 1740, 1680, 2280, 315, "fraHeader"},
        {Kind::Label, "lblState", "State", 4140, 1725, 720, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_State", "", 4920, 1680, 1920, 315, "fraHeader"},
        {Kind::Label, "lblCountry", "Country", 7020, 1725, 1440, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_Country", "", 8520, 1680, 1080, 315, "fraHeader"},
        {Kind::Label, "lblPostCode", "Postal Code", 9660, 1725, 1080, 255, "fraHeader"},
        {Kind::TextBox, "txtDlvr_PostCode", "", 10800, 1680, 840, 315, "fraHeader"},
        {Kind::FlexGrid, "grdPlan", "", 120, 2100, 11520, 4500, "fraHeader"},
        {Kind::Frame, "fraDetail", "Requirement Details", 120, 1560, 11760, 6720},
        {Kind::FlexGrid, "grdDetail", "", 120, 300, 11520, 6300, "fraDetail"},
    });
    // These names must match the table above letter for letter; a control renamed in one place has
    // to be renamed in the other.
    cboClient = ctl<ComboBox>(this, "cboClient");
    txtClient = ctl<TextBox>(this, "txtClient");
    cboMergeOrder = ctl<ComboBox>(this, "cboMergeOrder");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    txtDate = ctl<TextBox>(this, "txtDate");
    cmdDate = ctl<CommandButton>(this, "cmdDate");
    tabPage = ctl<TabStrip>(this, "tabPage");
    fraSOheader = ctl<Frame>(this, "fraSOheader");
    fraHeader = ctl<Frame>(this, "fraHeader");
    fraDetail = ctl<Frame>(this, "fraDetail");
    cboCustomer = ctl<ComboBox>(this, "cboCustomer");
    txtCustomer = ctl<TextBox>(this, "txtCustomer");
    cboDlvr_Code = ctl<ComboBox>(this, "cboDlvr_Code");
    txtDlvr_to = ctl<TextBox>(this, "txtDlvr_to");
    txtDlvr_Street = ctl<TextBox>(this, "txtDlvr_Street");
    txtDlvr_Street3 = ctl<TextBox>(this, "txtDlvr_Street3");
    txtDlvr_Bldg = ctl<TextBox>(this, "txtDlvr_Bldg");
    txtDlvr_Town = ctl<TextBox>(this, "txtDlvr_Town");
    txtDlvr_State = ctl<TextBox>(this, "txtDlvr_State");
    txtDlvr_Country = ctl<TextBox>(this, "txtDlvr_Country");
    txtDlvr_PostCode = ctl<TextBox>(this, "txtDlvr_PostCode");
    txtContact = ctl<TextBox>(this, "txtContact");
    txtPhone = ctl<TextBox>(this, "txtPhone");
    grdPlan = ctl<FlexGrid>(this, "grdPlan");
    grdDetail = ctl<FlexGrid>(this, "grdDetail");

    // The keys, not the captions, steer the screen: tabPage_Click and clearMerge compare them with
    // the selected tab.
    tabPage->Tabs().Add(1, QStringLiteral("HEADER"), QStringLiteral("Header"))
        ->setToolTipText(QStringLiteral("List of Shipment Plan"));
    tabPage->Tabs().Add(2, QStringLiteral("PLAN"), QStringLiteral("Order Details"))
        ->setToolTipText(QStringLiteral("Last Selected Sales Order Details"));
    tabPage->Tabs().Add(3, QStringLiteral("SELECTED"), QStringLiteral("Selected Details"))
        ->setToolTipText(QStringLiteral("Details of Selected Sales Orders"));
    fraDetail->setVisible(false);
    // Qt lets an auto-default button answer the Enter key in a dialog. With this off, Enter in
    // another field does not open the calendar.
    cmdDate->setAutoDefault(false);

    stock::upperCaseTyping({cboMergeOrder});
    // Change also fires when code sets the text, so loadScreen and cboClient_DropDown put the flag
    // back to false after filling the combo themselves.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboMergeOrder, &ComboBox::Change, this, [this] { Validate_Key_Field(cboMergeOrder, 50); });
    stock::lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    stock::lookUpOnDropDown(cboMergeOrder, [this] { cboMergeOrder_DropDown(); });
    stock::lookUpOnDropDown(cboCustomer, [this] { cboCustomer_DropDown(); });
    stock::lookUpOnDropDown(cboDlvr_Code, [this] { cboDlvr_Code_DropDown(); });
    connect(grdPlan, &FlexGrid::DblClick, this, &frmSOMerge::grdPlan_DblClick);
    connect(tabPage, &TabStrip::Click, this, &frmSOMerge::tabPage_Click);
    connect(cmdDate, &CommandButton::Click, this, &frmSOMerge::cmdDate_Click);
}

// The grid layouts come first, because Load_Plan works from the number of columns. The clear must
// precede the current client, and the plan is read only once a client is known.
void frmSOMerge::loadScreen()
{
    Load_Grid_Title(QStringLiteral("SOMERGEPLAN"), 0, *grdPlan, nullptr, QString());
    Load_Grid_Title(QStringLiteral("SOMERGEDET"), 0, *grdDetail, nullptr, QString());
    cmdClear();
    Show_Current_Client(cboClient, txtClient);
    // Showing the current client may have raised Change; the text was not typed by the user, so
    // the next drop-down must not search by it.
    m_bClientTyped = false;
    if (!vb::Trim(cboClient->Text()).isEmpty())
        Load_Plan();
    tabPage_Click();
}

// Gives an empty key when no tab is selected. That equals none of the three keys, so a plain Clear
// then does nothing.
QString frmSOMerge::selectedTab() const
{
    const controls::Tab* tab = tabPage->SelectedItem();
    return tab ? tab->Key() : QString();
}

// The marks are withdrawn before the base class unloads, while the grid still holds the rows and
// the combos still hold the client and order they belong to.
void frmSOMerge::Form_Unload(bool& Cancel)
{
    clearMerge(true);
    Screen::Form_Unload(Cancel);
}

// ---- the plan ----------------------------------------------------------------------------

void frmSOMerge::Load_Plan()
{
    // The old rows go first, so no plan of another client or order stays in the grid if the load
    // brings nothing.
    grdPlan->setRows(grdPlan->FixedRows());
    Load_Grid(*grdPlan,
              Procedure_Call(QStringLiteral("shipment_plan_get"), {c(cboClient->Text()), c(cboMergeOrder->Text())}));
    const int cols = grdPlan->Cols();
    // Column index 2 is coloured below and the last two columns are compared, so at least three
    // columns are needed.
    if (cols < 3)
        return;
    // The colour is set on the grid's current cell, so the loop has to move the current row and
    // column. They are kept here and put back afterwards, because the Order Details tab reads the
    // current row.
    const int keepRow = grdPlan->Row();
    const int keepCol = grdPlan->Col();
    for (int r = grdPlan->FixedRows(); r < grdPlan->Rows(); ++r) {
        qint32 colour = 0;
        // Rows with a blank or non-numeric cell, or with a last value above the second last, keep
        // their normal colour.
        if (!planColour(grdPlan->TextMatrix(r, cols - 2), grdPlan->TextMatrix(r, cols - 1), &colour))
            continue;
        grdPlan->setRow(r);
        grdPlan->setCol(2);
        grdPlan->setCellBackColor(colour);
    }
    if (grdPlan->Rows() > keepRow) {
        grdPlan->setRow(keepRow);
        grdPlan->setCol(keepCol);
    }
}

// Tells the server that one plan row is chosen ("Y") or not ("N"); columns 1 and 2 identify the
// plan. A refusal is shown here, so callers need no message of their own. Only a negative status
// gives false; a call without an answer gives true.
bool frmSOMerge::sendSelection(int row, const QString& flag)
{
    const Answer a = run(Procedure_Call(QStringLiteral("merge_order_select_update"),
                                        {c(g_oLogin->User_ID()), c(cboClient->Text()), c(cboMergeOrder->Text()),
                                         c(grdPlan->TextMatrix(row, 1)), c(grdPlan->TextMatrix(row, 2)), c(flag)}));
    if (!a.answered)
        return true;
    if (a.status.sqlstatus < 0) {
        Show_Message(a.status.sqlmsg, a.status.sqlmsg2, platform::vbCritical);
        return false;
    }
    // The first mark goes out with an empty number and the answer may bring the new one, which
    // later calls then pass on. A number already in the box is never replaced.
    if (cboMergeOrder->Text().isEmpty() && !a.mergeOrder.isEmpty())
        cboMergeOrder->setText(a.mergeOrder);
    return true;
}

void frmSOMerge::grdPlan_DblClick()
{
    if (grdPlan->Rows() <= grdPlan->FixedRows())
        return;
    // Asked only while there is no merged order number. Once the first mark has brought one,
    // further double-clicks go through without a question.
    if (vb::Trim(cboMergeOrder->Text()).isEmpty() && !askYes("Create new merged order?", platform::vbDefaultButton1))
        return;
    m_nSelectedRow = Grid_Select_Row(m_nSelectedRow, *grdPlan);
    const int row = grdPlan->Row();
    // A double-click toggles the mark: "Y" becomes "N", and anything else, a blank cell included,
    // becomes "Y".
    const QString flag = grdPlan->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    grdPlan->setTextMatrix(row, 0, flag);
    // The first plan chosen supplies the master customer from column 1, and the same code serves
    // as delivery code. Later choices leave customer and address alone, so an address edited by
    // hand survives them.
    if (vb::Trim(cboCustomer->Text()).isEmpty()) {
        const QString customer = grdPlan->TextMatrix(row, 1);
        cboCustomer->setText(customer);
        txtCustomer->setText(Get_Customer_Name(cboClient->Text(), customer));
        // Has to be set before Fill_Address, which looks the address up by client, customer and
        // delivery code as they stand in the combos.
        cboDlvr_Code->setText(customer);
        Fill_Address();
    }
    sendSelection(row, flag);
}

// ---- the delivery header ---------------------------------------------------------------------

void frmSOMerge::cboCustomer_DropDown()
{
    // Choosing a customer also resets the delivery code to the customer's own code and loads that
    // address over the present one. If the combo is left blank, nothing else changes.
    Popup_Help_Ex(QStringLiteral("CUSTOMER"), cboCustomer, {cboClient->Text(), cboCustomer->Text()});
    if (vb::Trim(cboCustomer->Text()).isEmpty())
        return;
    cboDlvr_Code->setText(cboCustomer->Text());
    txtCustomer->setText(Get_Customer_Name(cboClient->Text(), cboCustomer->Text()));
    Fill_Address();
}

// Changes the address only; the master customer stays. A blank code keeps the address that is
// there.
void frmSOMerge::cboDlvr_Code_DropDown()
{
    Popup_Help_Ex(QStringLiteral("DELIVER_TO"), cboDlvr_Code,
                  {cboClient->Text(), cboCustomer->Text(), cboDlvr_Code->Text(), txtDlvr_to->Text()});
    if (!vb::Trim(cboDlvr_Code->Text()).isEmpty())
        Fill_Address();
}

// Overwrites the eight address boxes from the customer's delivery record. If none is found the
// present address stays, and contact and telephone are not touched in either case.
void frmSOMerge::Fill_Address()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Procedure_Call(QStringLiteral("get_customer_delivery"),
                                  {c(cboClient->Text()), c(cboCustomer->Text()), c(cboDlvr_Code->Text())}));
    if (!rs || rs->Eof())
        return;
    // These column names belong to get_customer_delivery; cmdGet fills the same boxes from a
    // procedure that names its columns differently.
    const std::pair<controls::TextBox*, const char*> fields[] = {
        {txtDlvr_to, "DELIVER_TO"},          {txtDlvr_Street, "deliver_street"},
        {txtDlvr_Bldg, "deliver_building"},  {txtDlvr_Street3, "deliver_street3"},
        {txtDlvr_Town, "deliver_town"},      {txtDlvr_State, "deliver_state"},
        {txtDlvr_Country, "deliver_country"}, {txtDlvr_PostCode, "deliver_postcode"}};
    for (const auto& [box, column] : fields)
        box->setText(rs->Text(QString::fromLatin1(column)));
    rs->Close();
}

// ---- the client and the merged order -----------------------------------------------------------

void frmSOMerge::cboClient_DropDown()
{
    txtClient->setText(QString());
    cmdClear();
    // A client text typed by the user starts the search; one put there by code is ignored and the
    // search starts empty. The flag is reset after the help, because setting the combo raises
    // Change again.
    QString client = m_bClientTyped ? cboClient->Text() : QString();
    Client_Help(cboClient, client, QStringLiteral("CODE"), txtClient, false);
    m_bClientTyped = false;
    if (!vb::Trim(cboClient->Text()).isEmpty())
        Load_Plan();
}

// Orders are looked up within a client, so one must be given first. After the popup cmdGet loads
// the choice, and it returns at once if the box is still blank.
void frmSOMerge::cboMergeOrder_DropDown()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Client"), QString(), platform::vbInformation);
        return;
    }
    Popup_Help_Ex(QStringLiteral("SALESORDER"), cboMergeOrder,
                  {cboClient->Text(), cboMergeOrder->Text(), cboCustomer->Text(), QString(), QString(),
                   txtStatus->Text()});
    cmdGet();
}

// Loads the header of the merged order. A status other than 0 leaves the whole screen as it is,
// the plan grid included; an answer without a row leaves the header but still reloads the plan.
void frmSOMerge::cmdGet()
{
    if (vb::Trim(cboMergeOrder->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
        QStringLiteral("get_sales_order"), {c(cboClient->Text()), c(cboCustomer->Text()), c(cboMergeOrder->Text())}));
    if (rs && !rs->Eof()) {
        if (StatusRow::read(*rs).sqlstatus != 0) {
            rs->Close();
            return;
        }
        txtDate->setText(rs->Text(QStringLiteral("delivery_date")));
        txtStatus->setText(rs->Text(QStringLiteral("Status")));
        cboCustomer->setText(rs->Text(QStringLiteral("Customer")));
        txtCustomer->setText(rs->Text(QStringLiteral("customer_name")));
        cboDlvr_Code->setText(rs->Text(QStringLiteral("Dlvr_code")));
        const std::pair<controls::TextBox*, const char*> fields[] = {
            {txtDlvr_to, "dlvr_to"},         {txtDlvr_Street, "dlvr_street"},   {txtDlvr_Bldg, "dlvr_bldg"},
            {txtDlvr_Street3, "dlvr_street3"}, {txtDlvr_Town, "dlvr_town"},     {txtDlvr_State, "dlvr_state"},
            {txtDlvr_Country, "dlvr_country"}, {txtDlvr_PostCode, "dlvr_postcode"}};
        for (const auto& [box, column] : fields)
            box->setText(rs->Text(QString::fromLatin1(column)));
    }
    if (rs)
        rs->Close();
    // Comes last because the plan is read for the merged order number as well as the client, so
    // the grid shows the plans as they stand for this order.
    Load_Plan();
}

// ---- tabs and Clear ------------------------------------------------------------------------------

void frmSOMerge::tabPage_Click()
{
    // The PLAN and SELECTED tabs share fraDetail and its grid, which is why the grid is emptied
    // and refilled on each switch. PLAN shows the lines of the grid's current plan row, SELECTED
    // those of the whole merged order.
    const QString key = selectedTab();
    fraHeader->setVisible(key == u"HEADER");
    fraDetail->setVisible(key != u"HEADER");
    if (key == u"HEADER") {
        Load_Plan();
    } else if (key == u"PLAN") {
        fraDetail->setCaption(Translate(QStringLiteral("Shipment Plan Details")));
        grdDetail->setRows(grdDetail->FixedRows());
        if (grdPlan->Rows() > grdPlan->FixedRows()) {
            // The current row may lie in the heading; the first data row is then taken. With one
            // fixed row, a current row of 0 becomes 1.
            const int row = std::max(grdPlan->Row(), grdPlan->FixedRows());
            // "SOMERGEDET" names the layout loaded for grdDetail in loadScreen; both detail
            // procedures receive it.
            Load_Grid(*grdDetail, Procedure_Call(QStringLiteral("get_sales_details"),
                                                 {c(cboClient->Text()), c(grdPlan->TextMatrix(row, 1)),
                                                  c(grdPlan->TextMatrix(row, 2)), c(QString()),
                                                  c(QStringLiteral("SOMERGEDET"))}));
        }
    } else if (key == u"SELECTED") {
        fraDetail->setCaption(Translate(QStringLiteral("Selected Plans Details")));
        grdDetail->setRows(grdDetail->FixedRows());
        Load_Grid(*grdDetail, Procedure_Call(QStringLiteral("merge_order_detail_get"),
                                             {c(QStringLiteral("SOMERGEDET")), c(cboClient->Text()),
                                              c(cboMergeOrder->Text())}));
    }
}

void frmSOMerge::cmdClear()
{
    clearMerge(false);
}

// Clear acts on the Header tab only; closing the screen (`anyTab`) gives up the plan's
// unprocessed choices on every tab, so none is left behind on the server.
void frmSOMerge::clearMerge(bool anyTab)
{
    // Read once at the start, since both the early exit and the later reset depend on the tab.
    const bool onHeader = selectedTab() == u"HEADER";
    if (!onHeader && !anyTab)
        return;
    // Sends "N" for each data row, marked or not. It must run before the rows and the combos are
    // emptied below, because sendSelection takes the plan, client and order number from them.
    if (m_bUndoSelections)
        for (int r = grdPlan->FixedRows(); r < grdPlan->Rows(); ++r)
            sendSelection(r, QStringLiteral("N"));
    // Armed again for the next merge. After a successful save the flag is false for one pass, so
    // processed plans are not withdrawn.
    m_bUndoSelections = true;
    // When the screen closes on another tab only the withdrawal is needed; the fields need no
    // reset.
    if (!onHeader)
        return;
    grdPlan->setRows(grdPlan->FixedRows());
    grdDetail->setRows(grdDetail->FixedRows());
    cboMergeOrder->Clear();
    cboMergeOrder->setText(QString());
    // A fresh merge starts with today's date and the status that lets cmdSave run.
    txtDate->setText(vb::Format(QDate::currentDate(), QStringLiteral("Short Date")));
    txtStatus->setText(kDataEntry);
    cboCustomer->Clear();
    cboCustomer->setText(QString());
    cboDlvr_Code->Clear();
    cboDlvr_Code->setText(QString());
    for (controls::TextBox* box : {txtCustomer, txtDlvr_to, txtDlvr_Street, txtDlvr_Bldg, txtDlvr_Street3,
                                   txtDlvr_Town, txtDlvr_State, txtDlvr_Country, txtDlvr_PostCode})
        box->setText(QString());
    m_nSelectedRow = 0;
}

// ---- Save, release, Delete --------------------------------------------------------------------

void frmSOMerge::cmdSave()
{
    // Guards against processing the same merge twice: a successful save sets "PROCESSED", and a
    // loaded order brings its own status.
    if (txtStatus->Text() != kDataEntry) {
        Show_Message(QStringLiteral("Marge order already processed."), QString(), platform::vbCritical);
        return;
    }
    if (!askYes("Merge selected orders. Proceed?", platform::vbDefaultButton2))
        return;
    // Fifteen positional values: five keys here and ten address and contact boxes from the loop.
    // The order of the boxes is the order of the procedure's arguments, so it must not be
    // rearranged.
    QStringList values{c(g_oLogin->User_ID()), c(cboClient->Text()), c(cboMergeOrder->Text()),
                       c(cboCustomer->Text()), c(cboDlvr_Code->Text())};
    for (controls::TextBox* box : {txtDlvr_to, txtDlvr_Street, txtDlvr_Bldg, txtDlvr_Street3, txtDlvr_Town,
                                   txtDlvr_State, txtDlvr_Country, txtDlvr_PostCode, txtContact, txtPhone})
        values << c(box->Text());
    const Answer a = run(Procedure_Call(QStringLiteral("merge_order_process"), values));
    if (!a.answered)
        return;
    if (a.status.sqlstatus < 0) {
        Show_Message(a.status.sqlmsg, a.status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Switched off as soon as the server has processed the merge and before the release questions,
    // so closing the screen from now on does not withdraw plans that are already merged.
    m_bUndoSelections = false;
    txtStatus->setText(QStringLiteral("PROCESSED"));
    Show_Message(a.status.sqlmsg, a.status.sqlmsg2, platform::vbInformation);
    Release_Merge();
}

// Release and pick generation right after a merge. A call that answers no status row is a
// failure said as one: the status shown stays, and nothing further is asked.
void frmSOMerge::Release_Merge()
{
    // The number is copied once, so release, picking and the alert all work on the same order.
    const QString merge = cboMergeOrder->Text();
    if (merge.isEmpty())
        return;
    if (!askYes("Release Merged Order for Picking?", platform::vbDefaultButton1))
        return;
    const QString client = cboClient->Text();
    const QString user = g_oLogin->User_ID();
    // Declared outside the block so that the answer outlives the hourglass, which ends with the
    // brace; the messages then open with the normal cursor.
    Answer released;
    {
        framework::WaitCursor hourglass;
        released = run(Procedure_Call(QStringLiteral("release_sales_order"),
                                      {c(client), c(cboCustomer->Text()), c(merge), c(QString()), c(user)}));
    }
    if (!released.answered) {
        Show_Message(QStringLiteral("The merged order was not released."), QStringLiteral("The server gave no answer."),
                     platform::vbCritical);
        return;
    }
    // Shown before the refusal is tested, so the box follows the server's status for a refused
    // release as well.
    txtStatus->setText(released.orderStatus);
    if (released.status.sqlstatus < 0) {
        Show_Message(released.status.sqlmsg, released.status.sqlmsg2, platform::vbCritical);
        return;
    }
    Show_Message(released.status.sqlmsg, released.status.sqlmsg2, platform::vbInformation);
    // With No the order stays released without picks, and the short-supply alert below is not
    // printed.
    if (!askYes("Generate Pick Tasks Now?", platform::vbDefaultButton1))
        return;
    Answer picks;
    {
        framework::WaitCursor hourglass;
        picks = run(Procedure_Call(QStringLiteral("manual_pick_sales_order"),
                                   {c(client), c(cboCustomer->Text()), c(merge), c(QString()), c(QString()), c(user)}));
    }
    if (!picks.answered) {
        Show_Message(QStringLiteral("The pick tasks were not generated."), QStringLiteral("The server gave no answer."),
                     platform::vbCritical);
    } else if (picks.status.sqlstatus != 0) {
        // Any status other than 0 counts as a failure here, while the release above fails only
        // below 0. The shown status changes only on success.
        Show_Message(picks.status.sqlmsg, picks.status.sqlmsg2, platform::vbCritical);
    } else {
        Show_Message(picks.status.sqlmsg, picks.status.sqlmsg2, platform::vbInformation);
        txtStatus->setText(picks.orderStatus);
    }
    // Requested for each outcome of the pick call, a failed or unanswered one included.
    Print_System_Alert(client, merge, QString::fromLatin1(framework::kShortSuppliedAlert));
}

// Reverses the merge on the server first and clears the screen only when that succeeded; a refusal
// leaves everything in place. The server's message is kept in the answer, so it can still be shown
// after the clear.
void frmSOMerge::cmdDelete()
{
    if (!askYes("Reverse merged order. Proceed?", platform::vbDefaultButton2))
        return;
    const Answer a = run(Procedure_Call(QStringLiteral("merge_order_reverse"),
                                        {c(g_oLogin->User_ID()), c(cboClient->Text()), c(cboMergeOrder->Text())}));
    if (!a.answered)
        return;
    if (a.status.sqlstatus < 0) {
        Show_Message(a.status.sqlmsg, a.status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Acts like the Clear command, so the fields are reset only while the Header tab is selected.
    cmdClear();
    Show_Message(a.status.sqlmsg, a.status.sqlmsg2, platform::vbInformation);
}

// ---- printing and the date ------------------------------------------------------------------

void frmSOMerge::printMerge(bool preview)
{
    // Shared by Print and Preview, so both use the client's template and the same three
    // parameters. Without a report runner nothing happens.
    framework::WaitCursor hourglass;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(Get_Report_Template(cboClient->Text(), QStringLiteral("REPORT_TEMPLATE_SO"), QString(), true));
    runner->Parm_List(1, vb::Trim(cboClient->Text()));
    runner->Parm_List(2, vb::Trim(cboMergeOrder->Text()));
    runner->Parm_List(3, QString());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

void frmSOMerge::cmdPrint()
{
    printMerge(false);
}

void frmSOMerge::cmdPreview()
{
    printMerge(true);
}

void frmSOMerge::cmdDate_Click()
{
    // The box's position counts from its frame, so the two are added to place the popup on the
    // screen form: 120 + 7500 = 7620 across and 60 + 600 = 660 down.
    Popup_Date(txtDate->Text(), txtDate,
               {fraSOheader->Left() + txtDate->Left(), fraSOheader->Top() + txtDate->Top()});
    // Brings the chosen date into one form, for example "05 March 2024". Text that gives no valid
    // date is left as it stands.
    const QDate date = vb::CDate(txtDate->Text()).date();
    if (date.isValid())
        txtDate->setText(vb::Format(date, QStringLiteral("dd MMMM yyyy")));
}

// Makes the screen available under its name; an instance is built only when the registered
// function is called. This has to run before the form is asked for by that name.
void registerSOMerge()
{
    forms::registerForm(QStringLiteral("frmSOMerge"), [] { return new frmSOMerge; });
}

} // namespace sales_orders
