// The project warranties: layout, tabs, the client, customer and item look-ups, the
// project and its grids, the warranty-till date, and the header's and serial's saves and
// deletes. Every message is a plain box titled g_sAppTitle (crm::say).

#include "customer_service/frmCRMProjectWarranty.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <QGuiApplication>

using namespace controls;
using crm::C;
using crm::say;

namespace {

// HEADER and DETAIL serve twice: as the keys of the two tabs and as the values of m_sMode, so
// tabPage_Click can copy the selected tab's key straight into the mode.
const QString kProjectHeader = QStringLiteral("HEADER");
const QString kProjectDetail = QStringLiteral("DETAIL");
// The status Clear_Header gives a blank form, and the one status Save_Project_Header accepts. Its
// comparison is case-sensitive, so the spelling must match what the server answers in its Status
// column.
const QString kProjectDataEntry = QStringLiteral("DATA ENTRY");

// KeyPress hands the key over by reference, so changing it here changes the character that enters
// the box. 97 (a) becomes 65 (A) and 233 (é) becomes 201 (É); digits, control keys and capitals A
// to Z lie below 97 and pass untouched. Codes above 96 with no capital form come back as they
// were.
void projectUpperKey(int& keyAscii)
{
    if (keyAscii >= 97 && keyAscii <= 255)
        keyAscii = QChar(keyAscii).toUpper().unicode();
}

// The user goes last in the argument list of every update and delete call here. With no login
// object it is an empty string, so the call still keeps its number of arguments.
QString projectUser()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// Midnight of the given day, since the pickers and vb::Format are given a QDateTime here. The
// callers drop the time of day first, so a stored 14:30 ends up as 00:00 of the same date.
QDateTime projectDay(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

// A date cell or box: the value in the short date format, "" for none.
QString projectDateText(const QVariant& value)
{
    // The test comes before vb::CDate so that a NULL column or unreadable text gives an empty cell
    // and never reaches the conversion.
    if (value.isNull() || !vb::IsDate(value))
        return QString();
    return vb::Format(vb::CDate(value), g_sDateFormat);
}

// A check that stops a save: its message with the error icon, the focus to its field.
bool projectCheckFails(bool failed, const char* message, QObject* focus)
{
    // Returns true on a failure, so a save can chain its checks with ||: the first failure ends
    // the chain, and the user sees one message, not one for each blank field.
    if (!failed)
        return false;
    // The message comes before the focus change, so the field has the focus once the box is
    // closed. A null focus, as in the status check, leaves the focus where it was.
    say(QString::fromLatin1(message), platform::vbCritical);
    if (focus)
        Set_Focus(focus);
    return true;
}

} // namespace

// The declare methods must run before connectEvents, because they set the control pointers that
// the connections use. Grid titles, the colour list and the starting values wait for loadScreen.
frmCRMProjectWarranty::frmCRMProjectWarranty() : Screen(QStringLiteral("frmCRMProjectWarranty"), 12720, 8160)
{
    setCaption(QStringLiteral("Add On - Project Warranty Management"));
    declareClient();
    declareHeader();
    declareDetail();
    connectEvents();
}

// ---- layout ----------------------------------------------------------------------------------

void frmCRMProjectWarranty::declareClient()
{
    const QString c = QStringLiteral("fraClient");
    // Positions inside a frame count from that frame's corner. txtClientName has the same
    // rectangle as cboClient and starts hidden, so the two share one place on the form. The tab
    // strip and the Release button name no frame, so they lie outside fraClient and stay out of
    // its disabling on the detail tab.
    declareControls(this, QList<ControlDecl>{
        {Kind::TabStrip, "tabPage", "", 8760, 120, 3840, 420},
        {Kind::Frame, c, "Project Info", 8760, 600, 3840, 3000},
        {Kind::Label, "lblClient", "Client", 120, 315, 1560, 255, c},
        {Kind::ComboBox, "cboClient", "", 1740, 270, 1980, 315, c},
        {Kind::TextBox, "txtClientName", "", 1740, 270, 1980, 315, c, -1, Hidden},
        {Kind::Label, "lblProjectNo", "Project Ref", 120, 735, 1560, 255, c},
        {Kind::ComboBox, "cboProjectNo", "", 1740, 690, 1980, 315, c},
        {Kind::Label, "lblDate", "Date", 120, 1155, 1560, 255, c},
        {Kind::TextBox, "txtDate", "", 1740, 1110, 1980, 315, c, -1, NoTabStop},
        {Kind::Label, "lblCommenceDate", "Commence Date", 120, 1575, 1560, 255, c},
        {Kind::DTPicker, "txtCommenceDate", "", 1740, 1530, 1980, 315, c, -1, 0, dtpShortDate},
        {Kind::Label, "lblWarrantyMth", "Warranty Months", 120, 1995, 1560, 255, c},
        {Kind::TextBox, "txtWarrantyMth", "", 1740, 1950, 1980, 315, c},
        {Kind::Label, "lblStatus", "Status", 120, 2415, 1560, 255, c},
        {Kind::TextBox, "txtStatus", "", 1740, 2370, 1980, 315, c, -1, NoTabStop},
        {Kind::CommandButton, "cmdRelease", "Release", 10440, 3720, 2160, 435},
    });
    // ctl finds a control by its name, so each look-up has to follow the declareControls call that
    // creates it. The second argument of Tabs().Add is the key read back in tabPage_Click, and the
    // first is the position, which counts from 1.
    tabPage = ctl<TabStrip>(this, "tabPage");
    tabPage->Tabs().Add(1, kProjectHeader, QStringLiteral("Project Info"));
    tabPage->Tabs().Add(2, kProjectDetail, QStringLiteral("Project Detail"));
    fraClient = ctl<Frame>(this, c);
    cboClient = ctl<ComboBox>(this, "cboClient");
    txtClientName = ctl<TextBox>(this, "txtClientName");
    cboProjectNo = ctl<ComboBox>(this, "cboProjectNo");
    txtDate = ctl<TextBox>(this, "txtDate");
    txtCommenceDate = ctl<DTPicker>(this, "txtCommenceDate");
    txtWarrantyMth = ctl<TextBox>(this, "txtWarrantyMth");
    txtStatus = ctl<TextBox>(this, "txtStatus");
    cmdRelease = ctl<CommandButton>(this, "cmdRelease");
    // Release has no work yet: the button stays, disabled, rather than do nothing.
    cmdRelease->setEnabled(false);
    for (TextBox* box : {txtDate, txtWarrantyMth, txtStatus})
        box->setMaxLength(20);
    // These boxes only display: the date and status come from Clear_Header, from a loaded project
    // or from a save's answer. The lock is meant for the user; the code goes on filling them with
    // setText.
    for (TextBox* box : {txtClientName, txtDate, txtStatus})
        Set_Control_Locked(box, true, 0);
}

void frmCRMProjectWarranty::declareHeader()
{
    // fraHeader and fraDetail occupy the same rectangle (120, 120, 8520 by 7920), one on top of
    // the other. tabPage_Click shows one and hides the other, so a change of size or position has
    // to be made in both.
    const QString h = QStringLiteral("fraHeader");
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, h, "Project Information", 120, 120, 8520, 7920},
        {Kind::Label, "lblProjectName", "Project Name", 150, 375, 1560, 255, h},
        {Kind::TextBox, "txtProjectName", "", 1770, 330, 6540, 315, h},
        {Kind::Label, "lblCustomer", "Customer", 150, 795, 1560, 255, h},
        {Kind::ComboBox, "cboCustomer", "", 1770, 750, 1800, 315, h, -1, 0, 2},
        {Kind::TextBox, "txtCustomerName", "", 3630, 750, 4200, 315, h},
        {Kind::CommandButton, "cmdCustNameHelp", "?", 7890, 750, 420, 315, h},
        {Kind::Label, "lblAddress1", "Street", 150, 1215, 1560, 255, h},
        {Kind::TextBox, "txtAddress1", "", 1770, 1170, 6540, 315, h},
        {Kind::Label, "lblAddress2", "Building", 150, 1635, 1560, 255, h},
        {Kind::TextBox, "txtAddress2", "", 1770, 1590, 6540, 315, h},
        {Kind::Label, "lblTown", "Town / City", 150, 2055, 1560, 255, h},
        {Kind::TextBox, "txtTown", "", 1770, 2010, 3000, 315, h},
        {Kind::Label, "lblCountry", "Country  ", 4890, 2055, 1200, 255, h},
        {Kind::TextBox, "txtCountry", "", 6150, 2010, 2160, 315, h},
        {Kind::Label, "lblPostCode", "Postal Code", 150, 2475, 1560, 255, h},
        {Kind::TextBox, "txtPostCode", "", 1770, 2430, 1800, 315, h},
        {Kind::Label, "lblContact", "Contact Person", 150, 2895, 1560, 255, h},
        {Kind::TextBox, "txtContact", "", 1770, 2850, 6540, 315, h},
        {Kind::Label, "lblPhone", "Telephone", 150, 3315, 1560, 255, h},
        {Kind::TextBox, "txtPhone", "", 1770, 3270, 2400, 315, h},
        {Kind::Label, "lblFax", "Fax Number", 4290, 3315, 1500, 255, h},
        {Kind::TextBox, "txtFax", "", 5850, 3270, 2460, 315, h},
        {Kind::Label, "lblMobile", "Mobile", 150, 3735, 1560, 255, h},
        {Kind::TextBox, "txtMobile", "", 1770, 3690, 2400, 315, h},
        {Kind::Label, "lblEmail", "Email", 150, 4155, 1560, 255, h},
        {Kind::TextBox, "txtEmail", "", 1770, 4110, 6540, 315, h},
        {Kind::Label, "lblRemark", "Comments", 150, 4575, 1560, 255, h},
        {Kind::TextBox, "txtRemark", "", 1770, 4530, 6540, 1500, h, -1, MultiLine | ScrollVertical},
    });
    fraHeader = ctl<Frame>(this, h);
    txtProjectName = ctl<TextBox>(this, "txtProjectName");
    cboCustomer = ctl<ComboBox>(this, "cboCustomer");
    txtCustomerName = ctl<TextBox>(this, "txtCustomerName");
    cmdCustNameHelp = ctl<CommandButton>(this, "cmdCustNameHelp");
    txtAddress1 = ctl<TextBox>(this, "txtAddress1");
    txtAddress2 = ctl<TextBox>(this, "txtAddress2");
    txtTown = ctl<TextBox>(this, "txtTown");
    txtCountry = ctl<TextBox>(this, "txtCountry");
    txtPostCode = ctl<TextBox>(this, "txtPostCode");
    txtContact = ctl<TextBox>(this, "txtContact");
    txtPhone = ctl<TextBox>(this, "txtPhone");
    txtFax = ctl<TextBox>(this, "txtFax");
    txtMobile = ctl<TextBox>(this, "txtMobile");
    txtEmail = ctl<TextBox>(this, "txtEmail");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    txtCustomerName->setMaxLength(80);
    for (TextBox* box : {txtPostCode, txtPhone, txtFax, txtMobile})
        box->setMaxLength(20);
    txtRemark->setMaxLength(255);
    // With auto-default off, Enter pressed in one of the text boxes does not set off the ? button
    // and open the customer look-up.
    cmdCustNameHelp->setAutoDefault(false);
}

void frmCRMProjectWarranty::declareDetail()
{
    const QString d = QStringLiteral("fraDetail");
    const QString n = QStringLiteral("fraNotInUsed");
    // fraDetail starts hidden because the form opens on the header tab. The boxes in fraNotInUsed
    // are out of sight but still in use: Save_Project_Serial sends txtQty, txtBatchNo and txtLotNo
    // with each serial, so they can't be removed without changing that call.
    declareControls(this, QList<ControlDecl>{
        {Kind::Frame, d, "Item List", 120, 120, 8520, 7920, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdItem", "", 150, 300, 2160, 5040, d},
        {Kind::Label, "lblSerialGrid", "Item Details", 2430, 300, 2000, 255, d},
        {Kind::FlexGrid, "grdSerial", "", 2430, 570, 5940, 4770, d},
        {Kind::Label, "lblItem", "Item Code ", 150, 5535, 1500, 255, d},
        {Kind::ComboBox, "cboItem", "", 1710, 5490, 2100, 315, d},
        {Kind::Label, "lblItemDescription", "Description", 3930, 5535, 1200, 255, d},
        {Kind::TextBox, "txtItemDescription", "", 5190, 5490, 3180, 315, d},
        {Kind::Label, "lblSerialNumber", "Serial No", 150, 5955, 1500, 255, d},
        {Kind::TextBox, "txtSerialNumber", "", 1710, 5910, 2100, 315, d},
        {Kind::Label, "lblColor", "Color", 3930, 5955, 1200, 255, d},
        {Kind::ComboBox, "cboColor", "", 5190, 5910, 1800, 315, d, -1, 0, 2},
        {Kind::Label, "lblUnitNo", "Unit #", 150, 6375, 1500, 255, d},
        {Kind::TextBox, "txtUnitNo", "", 1710, 6330, 2100, 315, d},
        {Kind::Label, "lblWarrantyDate", "Warranty Till Date", 3930, 6375, 1800, 255, d},
        {Kind::DTPicker, "txtWarrantyDate", "", 5790, 6330, 1800, 315, d, -1, 0, dtpShortDate},
        {Kind::Label, "lblLastServiced", "Last Service", 150, 6795, 1500, 255, d},
        {Kind::TextBox, "txtLastServiced", "", 1710, 6750, 2100, 315, d, -1, NoTabStop},
        {Kind::Frame, n, "Not In Used But Catered for Future Enhancement and to meet provisions made in SP and Table",
         8760, 4320, 3840, 1500, QString(), -1, Hidden},
        {Kind::TextBox, "txtQty", "", 120, 300, 1000, 315, n},
        {Kind::TextBox, "txtBatchNo", "", 1200, 300, 1200, 315, n},
        {Kind::TextBox, "txtLotNo", "", 2480, 300, 1200, 315, n},
    });
    fraDetail = ctl<Frame>(this, d);
    fraNotInUsed = ctl<Frame>(this, n);
    grdItem = ctl<FlexGrid>(this, "grdItem");
    grdSerial = ctl<FlexGrid>(this, "grdSerial");
    cboItem = ctl<ComboBox>(this, "cboItem");
    txtItemDescription = ctl<TextBox>(this, "txtItemDescription");
    txtSerialNumber = ctl<TextBox>(this, "txtSerialNumber");
    cboColor = ctl<ComboBox>(this, "cboColor");
    txtUnitNo = ctl<TextBox>(this, "txtUnitNo");
    txtWarrantyDate = ctl<DTPicker>(this, "txtWarrantyDate");
    txtLastServiced = ctl<TextBox>(this, "txtLastServiced");
    txtQty = ctl<TextBox>(this, "txtQty");
    txtBatchNo = ctl<TextBox>(this, "txtBatchNo");
    txtLotNo = ctl<TextBox>(this, "txtLotNo");
    // The last service date is for reading only: grdSerial_Click fills it from the grid, and the
    // serial save does not send it.
    Set_Control_Locked(txtLastServiced, true, 0);
}

// The three KeyPress connections turn codes into capitals as they are typed. The LostFocus
// connections do the work that depends on a finished entry: the customer's details, the project's
// grids and the warranty date.
void frmCRMProjectWarranty::connectEvents()
{
    connect(tabPage, &TabStrip::Click, this, &frmCRMProjectWarranty::tabPage_Click);
    connect(cboClient, &ComboBox::KeyPress, this, [](int& key) { projectUpperKey(key); });
    connect(cboItem, &ComboBox::KeyPress, this, [](int& key) { projectUpperKey(key); });
    connect(txtSerialNumber, &TextBox::KeyPress, this, [](int& key) { projectUpperKey(key); });
    connect(cboClient, &ComboBox::DropDown, this, &frmCRMProjectWarranty::cboClient_DropDown);
    connect(cboCustomer, &ComboBox::DropDown, this, &frmCRMProjectWarranty::cboCustomer_DropDown);
    connect(cboCustomer, &ComboBox::LostFocus, this, &frmCRMProjectWarranty::cboCustomer_LostFocus);
    connect(cmdCustNameHelp, &CommandButton::Click, this, &frmCRMProjectWarranty::cmdCustNameHelp_Click);
    connect(cboProjectNo, &ComboBox::Click, this, &frmCRMProjectWarranty::cboProjectNo_Click);
    connect(cboProjectNo, &ComboBox::LostFocus, this, &frmCRMProjectWarranty::cboProjectNo_LostFocus);
    connect(cboItem, &ComboBox::DropDown, this, &frmCRMProjectWarranty::cboItem_DropDown);
    connect(grdItem, &FlexGrid::Click, this, &frmCRMProjectWarranty::grdItem_Click);
    connect(grdSerial, &FlexGrid::Click, this, &frmCRMProjectWarranty::grdSerial_Click);
    connect(txtSerialNumber, &TextBox::LostFocus, this, &frmCRMProjectWarranty::txtSerialNumber_LostFocus);
}

// ---- load, tabs, Clear ------------------------------------------------------------------------

void frmCRMProjectWarranty::loadScreen()
{
    // The titles go in first, because Clear_Header then cuts both grids back to that single
    // heading row.
    Load_Grid_Title(QStringLiteral("CRMPROJECTITEM"), 0, *grdItem, nullptr, QString());
    Load_Grid_Title(QStringLiteral("CRMPROJECTSERIAL"), 0, *grdSerial, nullptr, QString());
    Show_Current_Client(cboClient, txtClientName);
    // The colours have to be in the list before a serial is clicked, since grdSerial_Click looks
    // its colour up there with Find_In_List.
    Load_Parameter_Combo(cboColor, QStringLiteral("COLOR"), true);
    // Called directly to bring the frames into line with the selected tab before the user has
    // clicked one. The mode is then set to the header outright, so Save, Clear and Delete start on
    // the project.
    tabPage_Click();
    m_sMode = kProjectHeader;
    Clear_Header();
}

void frmCRMProjectWarranty::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmCRMProjectWarranty"));
}

void frmCRMProjectWarranty::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    // If no tab is selected the form counts as being on the header, so m_sMode does not end up
    // without a value.
    m_sMode = selected ? selected->Key() : kProjectHeader;
    // Serials belong to a project, so the detail tab is refused while the project box is blank.
    // Item 1 is the header tab, and the return comes before the frames are switched, so the header
    // stays on view.
    if (m_sMode == kProjectDetail && cboProjectNo->Text().trimmed().isEmpty()) {
        say(QStringLiteral("Please specify Project."), platform::vbInformation);
        tabPage->Tabs().Item(1)->setSelected(true);
        return;
    }
    // The client and project boxes are in fraClient, so disabling it on the detail tab keeps both
    // fixed while serials are edited. The detail reads, saves and deletes take client and project
    // from those boxes each time.
    fraClient->setEnabled(m_sMode == kProjectHeader);
    fraHeader->setVisible(m_sMode == kProjectHeader);
    fraDetail->setVisible(m_sMode == kProjectDetail);
}

// Clear, Save and Delete each choose their target by m_sMode alone: HEADER means the project, and
// any other value means the serial.
void frmCRMProjectWarranty::cmdClear()
{
    if (m_sMode == kProjectHeader)
        Clear_Header();
    else
        Clear_Detail();
}

// Leaves the client alone, which its callers rely on: cboClient_DropDown and Delete_Project both
// go on to use the client afterwards. The detail entry boxes are left to Clear_Detail.
void frmCRMProjectWarranty::Clear_Header()
{
    cboProjectNo->setListIndex(-1);
    cboProjectNo->setText(QString());
    txtProjectName->setText(QString());
    const QDate today = platform::now().date();
    txtDate->setText(vb::Format(projectDay(today), g_sDateFormat));
    txtCommenceDate->setValue(projectDay(today));
    cboCustomer->setListIndex(-1);
    txtCustomerName->setText(QString());
    // A blank form has to carry this status, or Save_Project_Header would turn a new project away
    // at its first check.
    txtStatus->setText(kProjectDataEntry);
    for (TextBox* box : {txtAddress1, txtAddress2, txtTown, txtCountry, txtPostCode, txtContact, txtPhone, txtFax,
                         txtMobile, txtEmail, txtWarrantyMth, txtRemark})
        box->setText(QString());
    grdItem->setRows(1);
    // One row is left, the heading, so the count of fixed rows becomes 0 here; a grid is not left
    // with its only row fixed. The count goes to 1 only when there is a row below the heading.
    grdItem->setFixedRows(grdItem->Rows() > 1 ? 1 : 0);
    grdSerial->setRows(1);
    grdSerial->setFixedRows(grdSerial->Rows() > 1 ? 1 : 0);
    // The remembered row belonged to the items just removed, so it must not be handed to
    // Grid_Select_Row with the next project's rows.
    m_nItemRow = 0;
    // Undoes the lock cboProjectNo_Click puts on the customer when it loads a stored project.
    cboCustomer->setEnabled(true);
}

void frmCRMProjectWarranty::Clear_Detail()
{
    cboItem->Clear();
    cboItem->setText(QString());
    for (TextBox* box : {txtItemDescription, txtSerialNumber, txtUnitNo, txtLastServiced, txtBatchNo, txtLotNo})
        box->setText(QString());
    cboColor->setListIndex(-1);
    txtQty->setText(QStringLiteral("1"));
    // With no shown serial remembered, the next serial entered counts as new and gets a computed
    // warranty date, even if it equals the one clicked before.
    m_sShownSerial.clear();
    // Runs after the boxes are emptied, so the blank entry already offers the project's own
    // warranty end in place of the last serial's date.
    Set_Warranty_Till();
}

// The commence date plus the warranty months as calendar months (the day kept, or the
// last day of a shorter month); months that are blank or no number count as none.
void frmCRMProjectWarranty::Set_Warranty_Till()
{
    // With no commence date there is nothing to count from, and the warranty date stays as it is.
    if (txtCommenceDate->isNull())
        return;
    // The cast to int drops any fraction, since only whole months are added. A commence date of 15
    // March 2024 with 12 months gives 15 March 2025; a blank box gives 15 March 2024 itself.
    const int months = int(Text_To_Number(txtWarrantyMth->Text()));
    // crm::extendedDate takes and returns dates as text, so the value goes out in g_sDateFormat
    // and comes back through vb::CDate. An empty answer leaves the picker unchanged.
    const QString till = crm::extendedDate(vb::Format(txtCommenceDate->Value(), g_sDateFormat), months);
    if (!till.isEmpty())
        txtWarrantyDate->setValue(projectDay(vb::CDate(till).date()));
}

// ---- look-ups and the project -------------------------------------------------------------------

void frmCRMProjectWarranty::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    // The project on view belongs to the client chosen before, so it is cleared ahead of the
    // look-up. The project list is read last, because it needs the client code the look-up leaves
    // in the combo.
    Clear_Header();
    QString client = cboClient->Text();
    Client_Help(cboClient, client, QStringLiteral("CODE"), txtClientName, false);
    Load_Project_List(cboProjectNo, cboClient->Text());
}

void frmCRMProjectWarranty::cboCustomer_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboCustomer);
    Customer_Help(cboCustomer, cboClient->Text(), cboCustomer->Text(), QStringLiteral("CODE"), txtCustomerName);
}

void frmCRMProjectWarranty::cmdCustNameHelp_Click()
{
    // Searches by the text in the name box, where the drop-down searches by code. The details are
    // loaded at once, since this path does not pass through the customer combo's LostFocus.
    Customer_Help(cboCustomer, cboClient->Text(), txtCustomerName->Text(), QStringLiteral("NAME"), txtCustomerName);
    Load_Customer_Details();
}

void frmCRMProjectWarranty::cboCustomer_LostFocus()
{
    Load_Customer_Details();
}

// Copies the customer's name, address and contact data into the project's boxes, where they can
// still be edited before the save. A blank code, or one the server does not answer, leaves the
// boxes as they were.
void frmCRMProjectWarranty::Load_Customer_Details()
{
    const QString customer = cboCustomer->Text().trimmed();
    if (customer.isEmpty())
        return;
    // Qt keeps override cursors on a stack, so this call needs its one restore below. The
    // blank-customer return comes before it, and a return added between the two would leave the
    // wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(crm::callOf(QStringLiteral("get_customer_info "), {C(cboClient->Text()), C(customer)}));
    if (rs && !rs->Eof()) {
        const std::pair<TextBox*, const char*> fields[] = {
            {txtCustomerName, "customer_name"}, {txtAddress1, "Street"}, {txtAddress2, "Building"},
            {txtTown, "Town"},                  {txtCountry, "Country"}, {txtPostCode, "post_code"},
            {txtContact, "contact_person"},     {txtPhone, "Phone"},     {txtFax, "fax"},
            {txtEmail, "email"}};
        for (const auto& [box, column] : fields)
            box->setText(rs->Text(QLatin1String(column)).trimmed());
        rs->Close();
    }
    QGuiApplication::restoreOverrideCursor();
}

void frmCRMProjectWarranty::Load_Project_List(ComboBox* list, const QString& client)
{
    // A blank client returns before the list is cleared, so the earlier entries stay.
    if (client.trimmed().isEmpty())
        return;
    list->Clear();
    // A null recordset, from a failed call, ends the loop at once and leaves the list empty; the
    // test on rs has to come before Eof.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(crm::callOf(QStringLiteral("pm_project_open_get "), {C(client)}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        list->AddItem(rs->Text(QStringLiteral("project_no")).trimmed());
}

// Fills the header from the stored project, then both grids. If the server answers no row, the
// header boxes keep their contents, but the grids are still read again for the number in the
// combo.
void frmCRMProjectWarranty::cboProjectNo_Click()
{
    const QString project = cboProjectNo->Text().trimmed();
    if (project.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        crm::callOf(QStringLiteral("pm_project_master_get "), {C(cboClient->Text()), C(project)}));
    if (rs && !rs->Eof()) {
        auto text = [&rs](const char* column) { return rs->Text(QLatin1String(column)).trimmed(); };
        txtProjectName->setText(text("project_name"));
        txtDate->setText(projectDateText(rs->Fields(QStringLiteral("project_date"))));
        // A customer the last look-up did not offer is added, so the project shows it.
        crm::showInList(cboCustomer, text("Customer"));
        txtCustomerName->setText(text("customer_name"));
        txtStatus->setText(text("Status"));
        txtAddress1->setText(text("address1"));
        txtAddress2->setText(text("address2"));
        txtTown->setText(text("Town"));
        txtCountry->setText(text("Country"));
        txtPostCode->setText(text("PostCode"));
        txtContact->setText(text("Contact"));
        txtPhone->setText(text("Phone"));
        txtFax->setText(text("fax"));
        txtMobile->setText(text("mobile"));
        txtEmail->setText(text("email"));
        const QVariant commence = rs->Fields(QStringLiteral("commence_date"));
        if (!commence.isNull() && vb::IsDate(commence))
            txtCommenceDate->setValue(projectDay(vb::CDate(commence).date()));
        txtWarrantyMth->setText(text("warranty_mth"));
        txtRemark->setText(text("Remark"));
        // A stored project keeps its customer. A disabled combo can't take the focus either, so
        // its LostFocus can't replace the project's own address with the customer's.
        cboCustomer->setEnabled(false);
    }
    Load_Project_Items(QString());
}

void frmCRMProjectWarranty::cboProjectNo_LostFocus()
{
    // Covers a number typed by hand, which raises no list click. Only the grids are read here; the
    // header boxes are filled by cboProjectNo_Click.
    Load_Project_Items(QString());
}

// A blank item reloads both grids, with the serial read given a blank item; a named item reloads
// only the serials. That lets grdItem_Click narrow the serials without rebuilding the grid that
// was just clicked.
void frmCRMProjectWarranty::Load_Project_Items(const QString& item)
{
    // The scroll positions are taken before the rows are cut, because shrinking the grids loses
    // them; crm::finishGrid gets them once the rows are back.
    const int itemTop = grdItem->TopRow();
    const int serialTop = grdSerial->TopRow();
    const QString client = C(cboClient->Text());
    const QString project = C(cboProjectNo->Text());
    grdSerial->setRows(1);
    if (item.trimmed().isEmpty()) {
        grdItem->setRows(1);
        // The item read takes its two values joined by "," alone.
        std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(QStringLiteral("pm_project_item_get ") + client + u',' + project);
        for (; rs && !rs->Eof(); rs->MoveNext())
            grdItem->AddItem(QStringList{crm::fieldText(*rs, QStringLiteral("item_no")),
                                         crm::fieldText(*rs, QStringLiteral("Qty")), QString()}
                                 .join(u'\t'));
        crm::finishGrid(*grdItem, itemTop);
        m_nItemRow = 0;
    }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        crm::callOf(QStringLiteral("pm_project_item_serial_get "), {client, project, C(item)}));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // The order of the cells is a contract with grdSerial_Click, which reads them by number: 0
        // unit, 1 item, 2 serial, 3 colour, 5 warranty date and 6 last service, with the quantity
        // at 4. A column moved here has to move there too. AddItem takes the row as one string
        // with tabs between the cells.
        QStringList cells;
        for (const char* column : {"unit_no", "item_no", "Serial_No", "color", "Qty"})
            cells.append(crm::fieldText(*rs, QLatin1String(column)));
        cells.append(projectDateText(rs->Fields(QStringLiteral("warranty_till"))));
        cells.append(projectDateText(rs->Fields(QStringLiteral("last_serviced"))));
        cells.append(QString());
        grdSerial->AddItem(cells.join(u'\t'));
    }
    crm::finishGrid(*grdSerial, serialTop);
}

void frmCRMProjectWarranty::cboItem_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItem);
    QString item = cboItem->Text();
    Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItemDescription,
              QString());
}

void frmCRMProjectWarranty::grdItem_Click()
{
    // Fewer than two rows means there is only the heading. The later test on the row covers a
    // click on the heading itself, row 0, while items are listed.
    if (grdItem->Rows() < 2)
        return;
    m_nItemRow = Grid_Select_Row(m_nItemRow, *grdItem);
    const int row = grdItem->RowSel();
    if (row < 1)
        return;
    const QString item = grdItem->TextMatrix(row, 0).trimmed();
    // Clear drops the entries left by an earlier look-up, so the combo holds just the clicked
    // item's code.
    cboItem->Clear();
    cboItem->setText(item);
    txtItemDescription->setText(Get_Product_Description(cboClient->Text(), item));
    // With the item named, the item grid is left alone, so the row selected above and m_nItemRow
    // stay valid.
    Load_Project_Items(item);
}

// Brings a listed serial back into the entry boxes, where Save sends it again and Delete removes
// it. The item comes from the row and not from the item grid, since the serial grid can list
// several items at once.
void frmCRMProjectWarranty::grdSerial_Click()
{
    if (grdSerial->Rows() < 2)
        return;
    const int row = grdSerial->RowSel();
    if (row < 1)
        return;
    txtUnitNo->setText(grdSerial->TextMatrix(row, 0));
    cboItem->Clear();
    cboItem->setText(grdSerial->TextMatrix(row, 1));
    txtItemDescription->setText(Get_Product_Description(cboClient->Text(), grdSerial->TextMatrix(row, 1)));
    txtSerialNumber->setText(grdSerial->TextMatrix(row, 2));
    // Remembered so that txtSerialNumber_LostFocus can tell this serial from a new one; without
    // it, just passing through the box would replace the stored warranty date with a computed one.
    m_sShownSerial = txtSerialNumber->Text().trimmed();
    Find_In_List(grdSerial->TextMatrix(row, 3), cboColor);
    const QString till = grdSerial->TextMatrix(row, 5);
    if (vb::IsDate(till))
        txtWarrantyDate->setValue(projectDay(vb::CDate(till).date()));
    txtLastServiced->setText(grdSerial->TextMatrix(row, 6));
}

void frmCRMProjectWarranty::txtSerialNumber_LostFocus()
{
    const QString serial = txtSerialNumber->Text().trimmed();
    // The serial a grid click showed keeps its stored date until it is changed.
    if (serial.isEmpty() || serial.compare(m_sShownSerial, Qt::CaseInsensitive) == 0)
        return;
    // Reached only for a serial that differs from the clicked one. After a click on AB12, leaving
    // the box at AB12 or ab12 keeps the stored date, while AB13 gets the commence date plus the
    // warranty months.
    Set_Warranty_Till();
}

// ---- Save and Delete --------------------------------------------------------------------------

void frmCRMProjectWarranty::cmdSave()
{
    if (m_sMode == kProjectHeader)
        Save_Project_Header();
    else
        Save_Project_Serial();
}

void frmCRMProjectWarranty::Save_Project_Header()
{
    // The status is tested first, so a project past data entry is refused before its fields are
    // looked at. Since || stops at the first true, a later check runs only when those before it
    // have passed.
    if (projectCheckFails(txtStatus->Text().trimmed() != kProjectDataEntry, "Error! Project already been activated",
                          nullptr)
        || projectCheckFails(cboClient->Text().trimmed().isEmpty(), "Error! Client not provided.", cboClient)
        || projectCheckFails(cboCustomer->Text().trimmed().isEmpty(), "Error! Customer not provided.", cboCustomer)
        || projectCheckFails(txtProjectName->Text().trimmed().isEmpty(), "Error! Please input project name.",
                             txtProjectName))
        return;
    // The procedure takes its values by position, so their order must not change. For a new
    // project the number goes out blank, and the one to show comes back in project_no.
    const QString text = crm::callOf(
        QStringLiteral("pm_project_master_update "),
        {C(cboClient->Text()), C(cboProjectNo->Text()), C(txtProjectName->Text()), C(cboCustomer->Text()),
         C(txtStatus->Text()), C(txtAddress1->Text()), C(txtAddress2->Text()), C(txtTown->Text()),
         C(txtCountry->Text()), C(txtPostCode->Text()), C(txtContact->Text()), C(txtPhone->Text()), C(txtFax->Text()),
         C(txtMobile->Text()), C(txtEmail->Text()), crm::D(txtCommenceDate->Value()), C(txtWarrantyMth->Text()),
         C(txtRemark->Text()), C(projectUser())});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs || rs->Eof()) {
        say(QString(), platform::vbInformation);
        return;
    }
    // All the values are copied out before Close, and the message comes after it, so the recordset
    // is not held open while the user reads the box.
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString project = rs->Text(QStringLiteral("project_no")).trimmed();
    txtStatus->setText(rs->Text(QStringLiteral("Status")).trimmed());
    txtDate->setText(projectDateText(rs->Fields(QStringLiteral("project_date"))));
    rs->Close();
    // A negative sqlstatus marks a refusal and gets the error icon; 0 or more is shown as
    // information. The serial save and both deletes read the answer the same way.
    say(message, status < 0 ? platform::vbCritical : platform::vbInformation);
    if (project.isEmpty())
        return;
    // A number not yet in the list is new, so it is added and selected by its index, which counts
    // from 0: with five entries the new one is at 4. From then on the detail tab accepts the
    // project.
    if (!Find_In_List(project, cboProjectNo)) {
        cboProjectNo->AddItem(project);
        cboProjectNo->setListIndex(cboProjectNo->ListCount() - 1);
    }
}

void frmCRMProjectWarranty::Save_Project_Serial()
{
    // The project is checked again here, because a serial can't be stored without one. The
    // warranty date must be set too, as it is formatted for the call just below.
    if (projectCheckFails(cboProjectNo->Text().trimmed().isEmpty(), "Error! No Project Number selected.", cboProjectNo)
        || projectCheckFails(cboItem->Text().trimmed().isEmpty(), "Error! Please specifiy Item", cboItem)
        || projectCheckFails(txtSerialNumber->Text().trimmed().isEmpty(), "Error! Please specifiy Serial Number",
                             txtSerialNumber)
        || projectCheckFails(txtWarrantyDate->isNull(), "Error! Please Warranty Date", txtWarrantyDate))
        return;
    const QString text = crm::callOf(
        QStringLiteral("pm_project_serial_update "),
        {C(cboClient->Text()), C(cboProjectNo->Text()), C(cboItem->Text()), C(txtSerialNumber->Text()),
         C(txtQty->Text()), C(cboColor->Text()), C(txtBatchNo->Text()), C(txtLotNo->Text()),
         crm::D(vb::Format(txtWarrantyDate->Value(), g_sDateFormat)), C(txtUnitNo->Text()), C(projectUser())});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (rs && !rs->Eof())
        say(rs->Text(QStringLiteral("sqlmsg")),
            rs->Fields(QStringLiteral("sqlstatus")).toInt() < 0 ? platform::vbCritical : platform::vbInformation);
    else
        say(QString(), platform::vbInformation);
    // A blank item reloads both grids, because a saved serial can change an item's quantity as
    // well as the serial list. The boxes are cleared last, after the call has read them, ready for
    // the next serial.
    Load_Project_Items(QString());
    Clear_Detail();
}

void frmCRMProjectWarranty::cmdDelete()
{
    if (m_sMode == kProjectHeader)
        Delete_Project();
    else
        Delete_Project_Serial();
}

namespace {

// A delete's answer: its message, with the error icon only for a refusal.
void projectDeleteAnswer(const QString& text)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    // With no answer row there is no message to show, so this returns quietly, and the caller goes
    // on to refresh its lists.
    if (!rs || rs->Eof())
        return;
    say(rs->Text(QStringLiteral("sqlmsg")),
        rs->Fields(QStringLiteral("sqlstatus")).toInt() < 0 ? platform::vbCritical : platform::vbInformation);
}

bool projectConfirmed(const char* question)
{
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing. Any
    // answer but Yes counts as a refusal.
    return say(QString::fromLatin1(question), platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
           == platform::vbYes;
}

} // namespace

void frmCRMProjectWarranty::Delete_Project()
{
    if (!projectConfirmed("Deleted selected project?"))
        return;
    // The call text is built from the boxes before Clear_Header empties them. The client survives
    // the clearing, so the project list can then be read again for the same client.
    projectDeleteAnswer(crm::callOf(QStringLiteral("pm_project_delete "),
                                {C(cboClient->Text()), C(cboProjectNo->Text()), C(projectUser())}));
    Clear_Header();
    Load_Project_List(cboProjectNo, cboClient->Text());
}

void frmCRMProjectWarranty::Delete_Project_Serial()
{
    if (!projectConfirmed("Deleted selected serial number?"))
        return;
    // A serial is named by client, project, item and number together, so the item box has to match
    // the serial, as it does after a click in the serial grid.
    projectDeleteAnswer(crm::callOf(QStringLiteral("pm_project_serial_delete "),
                                {C(cboClient->Text()), C(cboProjectNo->Text()), C(cboItem->Text()),
                                 C(txtSerialNumber->Text()), C(projectUser())}));
    Load_Project_Items(QString());
    Clear_Detail();
}
