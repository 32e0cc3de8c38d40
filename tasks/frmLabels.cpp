/*
 * Keeps label jobs, their lines and the client's label options, and prints a job's labels through
 * the report object. The tab key in m_sPage decides what the toolbar commands act on: the job
 * header, the lines or the option set-up. Lines are generated and edited in grdLabel first and
 * marked by m_bLinesChanged; Save_Label_Lines then sends them to the server and reads them back.
 * Choosing an option in Grid loads its flags, which open or close the entry fields, and its report
 * file, which Run_Label_Report uses. A report run needs a job number, a client and an option name,
 * and saves changed lines before it starts.
 */
#include "tasks/frmLabels.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/TabStrips.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/report/Printers.h"
#include "reports/ReportClass.h"

#include <QCoreApplication>
#include <cmath>

using namespace controls;

namespace {

// These keys name the tabs and are also what m_sPage is compared with, so the tab strip and the
// toolbar commands must go on sharing them.
const QString kPageHeader = QStringLiteral("LHEADER");
const QString kPageDetail = QStringLiteral("LDETAIL");
const QString kPageSetup = QStringLiteral("SETUP");
const QString kDefaultLabelReport = QStringLiteral("Barcode Label - Pallet.rpt");

// Generate makes at most this many labels in one run: a mistyped "Required" must not
// fill the grid for minutes.
constexpr double kMostLabelsGenerated = 10000;

// Most procedure arguments here pass through this helper as type C. The line save sends even
// quantities and dates this way, as the text shown in the grid.
QString labelText(const QString& value) { return Sql_Value(value, QStringLiteral("C")); }

// The plain boxes of this screen: the text as written, title the application's.
int labelBox(const QString& text, int buttons)
{
    return platform::ui().msgBox(text, buttons, g_sAppTitle);
}

// The grid columns of a line, by position, and the order the line save sends them in
// after the line number: pack number to pallet, then height, width, depth, weight,
// remark.
constexpr int kLineColumns = 20;
constexpr int kSentColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 15, 16, 18, 19};

// A number read as the rest of the page reads it (the locale's separators).
double numberIn(const QString& text)
{
    // To_Double gets a string of its own, so whatever it does to its argument cannot reach the
    // caller's text.
    QString copy = text;
    return To_Double(copy);
}

} // namespace

frmLabels::frmLabels() : Screen(QStringLiteral("frmLabels"), 9435, 7920)
{
    setCaption(QStringLiteral("Label Utility"));
    setupPosition_ = QStringLiteral("CENTRE");
    const QString hd = QStringLiteral("fraHeader");
    const QString su = QStringLiteral("fraSetup");
    const QString dt = QStringLiteral("fraDetail");
    const unsigned shown = Locked | NoTabStop;
    // In this list a frame stands before the controls that name it as their parent. fraSetup is
    // itself a child of fraHeader, which matters when pages are shown: it cannot be seen while the
    // header frame is hidden.
    QList<ControlDecl> decls{
        {Kind::Label, "lblClient", "Client", 3780, 150, 700, 255},
        {Kind::ComboBox, "cboClient", "", 4500, 120, 1500, 315},
        {Kind::Label, "lblJobNo", "Job Number", 6120, 150, 1440, 255},
        {Kind::ComboBox, "cboJobNo", "", 7620, 120, 1695, 315},
        {Kind::TabStrip, "tabOption", "", 120, 540, 9195, 390},
        {Kind::Frame, hd, "", 120, 960, 8835, 6735},
        {Kind::FlexGrid, "Grid", "", 60, 240, 4395, 6375, hd},
        {Kind::Label, "lblCustomer", "Customer", 4560, 240, 1815, 240, hd},
        {Kind::ComboBox, "cboCustomer", "", 4560, 480, 1815, 315, hd},
        {Kind::Label, "lblCustomerName", "Customer Name", 6480, 240, 2235, 240, hd},
        {Kind::TextBox, "txtCustomer", "", 6480, 480, 2235, 315, hd, -1, shown},
        {Kind::Label, "lblSalesOrder", "Sales Order", 4560, 900, 1815, 240, hd},
        {Kind::ComboBox, "cboSalesOrder", "", 4560, 1140, 1815, 315, hd},
        {Kind::Label, "lblDO", "D / O No", 6480, 900, 2235, 240, hd},
        {Kind::TextBox, "txtDO", "", 6480, 1140, 2235, 315, hd},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 4560, 1560, 1815, 240, hd},
        {Kind::ComboBox, "cboDeliveryDate", "", 4560, 1800, 1815, 315, hd},
        {Kind::Label, "lblPackCount", "Pack Total", 6480, 1560, 1395, 240, hd},
        {Kind::TextBox, "txtPackCount", "", 6480, 1800, 1395, 315, hd, -1, AlignRight},
        {Kind::Label, "lblStart", "Next Pack No", 4560, 2220, 1815, 240, hd},
        {Kind::TextBox, "txtStart", "", 4560, 2460, 1395, 315, hd, -1, AlignRight},
        {Kind::Label, "lblPrinter", "Printer", 4560, 2880, 4155, 240, hd},
        {Kind::ComboBox, "cboPrinter", "", 4560, 3120, 4155, 315, hd},
        // The set-up frame lies over the header frame's right half, the template list left visible.
        {Kind::Frame, su, "Label Options Setup", 4440, 0, 4395, 6735, hd, -1, Hidden},
        {Kind::Label, "lblLabelName", "Label Option Name", 120, 240, 4155, 240, su},
        {Kind::ComboBox, "cboLabelName", "", 120, 480, 4155, 315, su},
        {Kind::Label, "lblFileName", "Template File Name", 120, 900, 4155, 240, su},
        {Kind::ComboBox, "cboFileName", "", 120, 1140, 4155, 315, su},
        {Kind::Label, "lblVendor", "Vendor ID", 120, 1560, 1395, 240, su},
        {Kind::TextBox, "txtVendor", "", 120, 1800, 1395, 315, su},
        {Kind::Label, "lblName", "Vendor Name", 1620, 1560, 2655, 240, su},
        {Kind::TextBox, "txtName", "", 1620, 1800, 2655, 315, su},
        {Kind::Label, "lblDestination", "Destination Code", 120, 2220, 2000, 240, su},
        {Kind::TextBox, "txtDestination", "", 120, 2460, 1395, 315, su},
        {Kind::Frame, dt, "Label Details", 120, 960, 9195, 6855, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdLabel", "", 60, 240, 4335, 6495, dt},
    };
    // The fifteen flags, in the order the option's save sends them: two columns.
    const char* flags[][2] = {{"chkDelivery", "Delivery Date"}, {"chkLot", "Lot Number"},     {"chkBatch", "Batch Number"},
                              {"chkSize", "Item Size"},         {"chkClass", "Item Class"},   {"chkColor", "Item Color"},
                              {"chkSerial", "Serial Number"},   {"chkExpiry", "Expiry Date"}, {"chkProdn", "Production Date"},
                              {"chkGrade", "Item Grade"},       {"chkWeight", "Pack Weight"}, {"chkDimension", "Dimensions"},
                              {"chkDO", "D/O No"},              {"chkUOM", "UOM"},            {"chkPackQty", "Pack Qty"}};
    // Eight flags fill the left column and seven the right one. For example i = 9 gives left 2220
    // and, with 9 % 8 = 1, top 2940 + 360 = 3300.
    for (int i = 0; i < 15; ++i)
        decls.append({Kind::CheckBox, QString::fromLatin1(flags[i][0]), QString::fromLatin1(flags[i][1]),
                      i < 8 ? 120.0 : 2220.0, 2940.0 + (i % 8) * 360, 2000, 255, su});
    // The line fields: caption 240 above each box, in three columns.
    struct Field {
        const char* box;
        const char* caption;
        double left, top, width;
        Kind kind;
    };
    const Field fields[] = {
        {"txtLineNo", "Line No", 4500, 420, 720, Kind::TextBox},         {"cboItem", "Product ID", 5280, 420, 2220, Kind::ComboBox},
        {"txtPallet", "Pallet ID", 7620, 420, 1440, Kind::TextBox},      {"txtPackNo", "Pack No", 4500, 1020, 720, Kind::TextBox},
        {"txtItem", "Product Description", 5280, 1020, 3780, Kind::TextBox},
        {"txtGrade", "Item Grade", 4500, 1620, 1440, Kind::TextBox},     {"txtSize", "Item Size", 6060, 1620, 1440, Kind::TextBox},
        {"txtWidth", "Pack Width", 7620, 1620, 1440, Kind::TextBox},     {"txtLot", "Lot Number", 4500, 2220, 1440, Kind::TextBox},
        {"txtColor", "Item Color", 6060, 2220, 1440, Kind::TextBox},     {"txtDepth", "Pack Depth", 7620, 2220, 1440, Kind::TextBox},
        {"txtBatch", "Batch Number", 4500, 2820, 1440, Kind::TextBox},   {"txtClass", "Item Class", 6060, 2820, 1440, Kind::TextBox},
        {"txtHeight", "Pack Height", 7620, 2820, 1440, Kind::TextBox},   {"txtExpiry", "Expiry Date", 4500, 3420, 1440, Kind::TextBox},
        {"cboUOM", "UOM", 6060, 3420, 1440, Kind::ComboBox},             {"txtWeight", "Pack Weight", 7620, 3420, 1440, Kind::TextBox},
        {"txtProd", "Production Date", 4500, 4020, 1440, Kind::TextBox}, {"txtPackQty", "Pack Quantity", 6060, 4020, 1440, Kind::TextBox},
        {"txtLabelReqd", "Required", 7620, 4020, 1440, Kind::TextBox},   {"txtSerial", "Serial Number", 4500, 4620, 1440, Kind::TextBox},
        {"txtIssueQty", "Total Qty", 6060, 4620, 1440, Kind::TextBox},
    };
    for (const Field& f : fields) {
        // The caption's name is the box's name with its three-letter prefix replaced, so txtLot
        // gets lblLot. Its top lies 240 above the box: 2220 for the lot box gives 1980.
        const QString name = QString::fromLatin1(f.box);
        // A caption may use the gap up to the next column.
        decls.append({Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(f.caption), f.left, f.top - 240,
                      f.width + 120, 240, dt});
        decls.append({f.kind, name, "", f.left, f.top, f.width, 315, dt});
    }
    decls.append({Kind::Label, "lblRemark", "Remarks", 4500, 4980, 4275, 240, dt});
    decls.append({Kind::TextBox, "txtRemark", "", 4500, 5220, 4275, 1155, dt, -1, MultiLine | ScrollVertical});
    decls.append({Kind::CommandButton, "cmdGenerate", "Generate", 7620, 6420, 1440, 375, dt});
    // The controls are created here, so the ctl lookups below have to come after this call.
    declareControls(this, decls);

    tabOption = ctl<TabStrip>(this, "tabOption");
    fraHeader = ctl<Frame>(this, "fraHeader");
    fraSetup = ctl<Frame>(this, "fraSetup");
    fraDetail = ctl<Frame>(this, "fraDetail");
    cboClient = ctl<ComboBox>(this, "cboClient");
    cboJobNo = ctl<ComboBox>(this, "cboJobNo");
    Grid = ctl<FlexGrid>(this, "Grid");
    cboCustomer = ctl<ComboBox>(this, "cboCustomer");
    txtCustomer = ctl<TextBox>(this, "txtCustomer");
    cboSalesOrder = ctl<ComboBox>(this, "cboSalesOrder");
    txtDO = ctl<TextBox>(this, "txtDO");
    cboDeliveryDate = ctl<ComboBox>(this, "cboDeliveryDate");
    txtPackCount = ctl<TextBox>(this, "txtPackCount");
    txtStart = ctl<TextBox>(this, "txtStart");
    cboPrinter = ctl<ComboBox>(this, "cboPrinter");
    cboLabelName = ctl<ComboBox>(this, "cboLabelName");
    cboFileName = ctl<ComboBox>(this, "cboFileName");
    txtVendor = ctl<TextBox>(this, "txtVendor");
    txtName = ctl<TextBox>(this, "txtName");
    txtDestination = ctl<TextBox>(this, "txtDestination");
    // flagBoxes keeps the order of the flags table. Save_Label_Template sends the ticks in this
    // order and Load_Label_Template pairs them by index with its own table, so a new or moved flag
    // has to change in both places.
    for (const auto& flag : flags)
        flagBoxes.append(ctl<CheckBox>(this, QString::fromLatin1(flag[0])));
    grdLabel = ctl<FlexGrid>(this, "grdLabel");
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    txtPackNo = ctl<TextBox>(this, "txtPackNo");
    cboItem = ctl<ComboBox>(this, "cboItem");
    txtItem = ctl<TextBox>(this, "txtItem");
    txtGrade = ctl<TextBox>(this, "txtGrade");
    cboUOM = ctl<ComboBox>(this, "cboUOM");
    txtPackQty = ctl<TextBox>(this, "txtPackQty");
    txtLot = ctl<TextBox>(this, "txtLot");
    txtBatch = ctl<TextBox>(this, "txtBatch");
    txtExpiry = ctl<TextBox>(this, "txtExpiry");
    txtProd = ctl<TextBox>(this, "txtProd");
    txtSize = ctl<TextBox>(this, "txtSize");
    txtColor = ctl<TextBox>(this, "txtColor");
    txtClass = ctl<TextBox>(this, "txtClass");
    txtSerial = ctl<TextBox>(this, "txtSerial");
    txtPallet = ctl<TextBox>(this, "txtPallet");
    txtWidth = ctl<TextBox>(this, "txtWidth");
    txtDepth = ctl<TextBox>(this, "txtDepth");
    txtHeight = ctl<TextBox>(this, "txtHeight");
    txtWeight = ctl<TextBox>(this, "txtWeight");
    txtRemark = ctl<TextBox>(this, "txtRemark");
    txtIssueQty = ctl<TextBox>(this, "txtIssueQty");
    txtLabelReqd = ctl<TextBox>(this, "txtLabelReqd");
    cmdGenerate = ctl<CommandButton>(this, "cmdGenerate");

    // The first argument is the same for the three tabs; later code finds a tab by its key through
    // Get_Tab_Index and not by a fixed position.
    tabOption->Tabs().Add(0, kPageHeader, QStringLiteral("Label Header"));
    tabOption->Tabs().Add(0, kPageDetail, QStringLiteral("Label Detail"));
    tabOption->Tabs().Add(0, kPageSetup, QStringLiteral("Label Setup"));
    for (TextBox* box : {txtCustomer, txtLineNo, txtItem})
        Set_Control_Locked(box, true, 0);
    for (TextBox* box : {txtLineNo, txtPackNo})
        box->setAlignment(Qt::AlignCenter);
    txtLabelReqd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (TextBox* box : {txtPackNo, txtGrade, txtPackQty, txtLot, txtBatch, txtExpiry, txtProd, txtSize, txtColor, txtClass,
                         txtSerial, txtPallet, txtWidth, txtDepth, txtHeight, txtWeight, txtIssueQty, txtLabelReqd})
        box->setMaxLength(20);
    cboJobNo->setToolTip(QStringLiteral("Leave blank for new label job"));
    txtPackCount->setToolTip(QStringLiteral("Total number of Cartons"));
    txtStart->setToolTip(QStringLiteral("Enter Starting Label or 0 for list of Unused Labels"));
    txtLabelReqd->setToolTip(QStringLiteral("Total number of Cartons"));
    cmdGenerate->setToolTip(QStringLiteral("Generate New Label"));

    connect(tabOption, &TabStrip::Click, this, &frmLabels::tabOption_Click);
    // Any change of the client text sets this mark. cboClient_DropDown reads it to tell a newly
    // typed client, which should narrow the lookup, from one that was already there.
    connect(cboClient, &ComboBox::Change, this, [this] { m_bClientTyped = true; });
    connect(cboClient, &ComboBox::DropDown, this, &frmLabels::cboClient_DropDown);
    connect(cboClient, &ComboBox::LostFocus, this, &frmLabels::cboClient_LostFocus);
    // Typed codes are capitals.
    for (ComboBox* box : {cboCustomer, cboLabelName, cboItem})
        connect(box, &ComboBox::KeyPress, this, [](int& key) { key = framework::upperCaseKey(key); });
    connect(cboCustomer, &ComboBox::DropDown, this, &frmLabels::cboCustomer_DropDown);
    connect(cboJobNo, &ComboBox::DropDown, this, &frmLabels::cboJobNo_DropDown);
    // Leaving the box loads the job header alone. Choosing a job from the lookup loads its lines
    // as well, through cboJobNo_DropDown.
    connect(cboJobNo, &ComboBox::LostFocus, this, &frmLabels::Load_Label_Job);
    connect(cboSalesOrder, &ComboBox::DropDown, this, &frmLabels::cboSalesOrder_DropDown);
    connect(cboSalesOrder, &ComboBox::LostFocus, this, &frmLabels::cboSalesOrder_LostFocus);
    connect(cboDeliveryDate, &ComboBox::DropDown, this, &frmLabels::cboDeliveryDate_DropDown);
    connect(Grid, &FlexGrid::Click, this, &frmLabels::Grid_Click);
    connect(cboLabelName, &ComboBox::DropDown, this, &frmLabels::cboLabelName_DropDown);
    connect(cboFileName, &ComboBox::DropDown, this, &frmLabels::cboFileName_DropDown);
    connect(cboPrinter, &ComboBox::DropDown, this, &frmLabels::cboPrinter_DropDown);
    connect(cmdGenerate, &CommandButton::Click, this, &frmLabels::cmdGenerate_Click);
    connect(grdLabel, &FlexGrid::Click, this, &frmLabels::grdLabel_Click);
    connect(cboItem, &ComboBox::DropDown, this, &frmLabels::cboItem_DropDown);
    // Picking from the list and leaving the box share one handler, so description and units follow
    // the product either way.
    connect(cboItem, &ComboBox::Click, this, &frmLabels::cboItem_LostFocus);
    connect(cboItem, &ComboBox::LostFocus, this, &frmLabels::cboItem_LostFocus);
    connect(txtPackQty, &TextBox::LostFocus, this, &frmLabels::txtPackQty_LostFocus);
    connect(txtIssueQty, &TextBox::LostFocus, this, &frmLabels::txtIssueQty_LostFocus);
    connect(txtLabelReqd, &TextBox::LostFocus, this, &frmLabels::txtLabelReqd_LostFocus);
    connect(txtExpiry, &TextBox::LostFocus, this, [this] { checkDate(txtExpiry); });
    connect(txtProd, &TextBox::LostFocus, this, [this] { checkDate(txtProd); });
    // Entering one of these boxes selects its whole text, so that typing replaces the old value.
    // The box is also the context of the connection, which therefore ends with the box.
    for (TextBox* box : {txtWeight, txtSerial, txtGrade, txtColor, txtClass, txtSize, txtExpiry, txtProd})
        connect(box, &TextBox::GotFocus, box, [box] {
            box->setSelStart(0);
            box->setSelLength(int(box->Text().size()));
        });
}

// ---- load, pages, close ------------------------------------------------------------------

void frmLabels::Form_Load()
{
    // The base load goes first because m_bNoPrinter gets its value in loadScreen, and the warning
    // should appear over a finished screen.
    Screen::Form_Load();
    // Without any printer the screen still works; it says so once it is loaded.
    if (m_bNoPrinter)
        labelBox(QStringLiteral("Caution! No Printer installed on workstation. Print / Preview will fail."),
                 platform::vbCritical);
}

void frmLabels::loadScreen()
{
    m_bNoPrinter = platform::report::installedPrinters().isEmpty();
    if (!m_bNoPrinter) {
        // Printers exist but none is current, so the user is asked for one. The choice is kept in
        // m_sLabelPrinter for this screen; cancelling leaves that member empty, and the printer
        // box then stays unfilled if there is still no current printer.
        if (platform::report::currentPrinter().isEmpty()) {
            labelBox(QStringLiteral("Please set the default Printer first."), platform::vbCritical);
            if (const std::optional<QString> chosen = platform::ui().choosePrinter(QString()); chosen && !chosen->isEmpty())
                m_sLabelPrinter = *chosen;
        }
        const QString printer = m_sLabelPrinter.isEmpty() ? platform::report::currentPrinter() : m_sLabelPrinter;
        if (!printer.isEmpty())
            Combo_Show_Value(cboPrinter, printer);
    }
    Load_Grid_Title(QStringLiteral("LABELNAME"), 0, *Grid, nullptr, QString());
    Load_Grid_Title(QStringLiteral("LABEL_LINE"), 1, *grdLabel, nullptr, QString());
    // One row leaves just the titles, which is the empty state the other methods test for with
    // Rows() < 2.
    grdLabel->setRows(1);
    Show_Current_Client(cboClient);
    Load_Template_List(cboClient->Text());
    cboClient->setEnabled(true);
    // This report applies until Load_Label_Template replaces it with the file of a chosen option.
    m_sReportFile = kDefaultLabelReport;
    cboDeliveryDate->Clear();
    m_dtOpened = platform::now();
    // Showing the current client above may raise Change and set the mark. Clearing it last makes
    // that client count as not typed.
    m_bClientTyped = false;
    const short remark = Get_Field_Size(QStringLiteral("LABEL_DETAIL"), QStringLiteral("REMARK"));
    // The remark is limited to the size of its database field. When no positive size is found, the
    // box keeps its own limit.
    if (remark > 0)
        txtRemark->setMaxLength(remark);
}

void frmLabels::Form_Activate()
{
    Screen::Form_Activate();
    // Running the click by hand brings m_sPage and the visible frame in line with the selected
    // tab, without waiting for the user to click one.
    tabOption_Click();
}

void frmLabels::Form_Unload(bool& Cancel)
{
    // The question comes before the base unload, since the save still reads the grid and the job
    // boxes. Without changed lines nothing is asked, because the flag is tested first.
    if (m_bLinesChanged
        && labelBox(Translate(QStringLiteral("Save changes?")), platform::vbYesNo | platform::vbQuestion) == platform::vbYes)
        Save_Label_Lines();
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

void frmLabels::selectPage(const QString& key)
{
    tabOption->Tabs().Item(int(Get_Tab_Index(key, *tabOption)))->setSelected(true);
}

// Records the selected page and shows its frame. The frames are hidden first and then shown as
// needed, so no earlier page can remain visible. Lines belong to a job, so the detail page without
// a job number gives a message and goes back to the header; the nested click hides the detail
// frame again and sets m_sPage.
void frmLabels::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    m_sPage = selected ? selected->Key() : kPageHeader;
    fraHeader->setVisible(false);
    fraDetail->setVisible(false);
    fraSetup->setVisible(false);
    if (m_sPage == kPageDetail) {
        fraDetail->setVisible(true);
        if (vb::Trim(cboJobNo->Text()).isEmpty()) {
            Show_Message(QStringLiteral("Please specify Job Number."), QString(), platform::vbCritical);
            // Selecting the first tab runs this click again for it.
            selectPage(kPageHeader);
        }
    } else if (m_sPage == kPageSetup) {
        // The set-up frame lies inside the header frame, so both must be visible, and it is raised
        // to cover the header fields beneath it.
        fraHeader->setVisible(true);
        fraSetup->setVisible(true);
        fraSetup->raise();
    } else {
        fraHeader->setVisible(true);
    }
}

// On the detail page this empties the entry fields and leaves the job and its lines alone. On the
// other pages it also clears the header and drops the lines from the grid. Other methods rely on
// that too: changing the client and deleting an option both call it.
void frmLabels::cmdClear()
{
    if (m_sPage != kPageDetail) {
        Clear_Job_Header();
        grdLabel->setRows(1);
    }
    Clear_Label_Line();
}

void frmLabels::cmdGet()
{
    if (m_sPage == kPageSetup)
        Load_Label_Template();
}

// On the detail page the line number decides between two steps. The box is locked and filled by
// grdLabel_Click, so a number there means a chosen line is being edited: the first Save writes it
// back to the grid and clears the fields, and with the number gone the next Save sends the whole
// grid to the server.
void frmLabels::cmdSave()
{
    if (m_sPage == kPageSetup) {
        Save_Label_Template();
    } else if (m_sPage == kPageDetail) {
        if (vb::Trim(txtLineNo->Text()).isEmpty()) {
            Save_Label_Lines();
        } else {
            Update_Label_Line(m_nLineRow);
            cmdClear();
        }
    } else {
        Save_Label_Job();
    }
}

// On the header page Delete does nothing: a stored job cannot be removed from this screen.
void frmLabels::cmdDelete()
{
    if (m_sPage == kPageSetup)
        Delete_Label_Template();
    else if (m_sPage == kPageDetail)
        Remove_Label_Line();
}

void frmLabels::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmLabels"));
}

void frmLabels::Clear_Job_Header()
{
    for (ComboBox* box : {cboJobNo, cboSalesOrder, cboDeliveryDate, cboCustomer, cboLabelName, cboFileName})
        box->Clear();
    for (TextBox* box : {txtCustomer, txtDestination, txtVendor, txtName, txtDO, txtStart})
        box->setText(QString());
    // The client box stays open after a clear, so another client can be chosen at once.
    cboClient->setEnabled(true);
}

void frmLabels::Clear_Label_Line()
{
    for (TextBox* box : {txtLineNo, txtPackNo, txtItem, txtLot, txtBatch, txtSize, txtClass, txtColor, txtSerial, txtExpiry,
                         txtProd, txtGrade, txtWeight, txtLabelReqd, txtPackQty, txtIssueQty, txtWidth, txtDepth, txtHeight,
                         txtPallet, txtRemark})
        box->setText(QString());
    cboItem->Clear();
    cboUOM->setText(QString());
}

// Only rows 1 to n of the grid reach the server: a removed line leaves the print job on
// the screen, while the stored job keeps what was saved under its number.
void frmLabels::Remove_Label_Line()
{
    // The remembered row may be 0, meaning none chosen, or lie beyond the end after other lines
    // were loaded. Row 0 holds the titles and must not be removed.
    if (m_nLineRow < 1 || m_nLineRow >= grdLabel->Rows())
        return;
    // The scroll position is taken before the rows change and put back afterwards, so a long list
    // does not jump to its top.
    const int top = grdLabel->TopRow();
    const long removed = m_nLineRow;
    // The title row is released first so that the last remaining line can be removed too, and it
    // is fixed again only if lines are left.
    grdLabel->setFixedRows(0);
    grdLabel->RemoveItem(int(removed));
    grdLabel->setFixedRows(grdLabel->Rows() > 1 ? 1 : 0);
    Grid_Set_Top_Row(*grdLabel, top);
    m_bLinesChanged = true;
    // A second Delete needs a row chosen again rather than taking the next one.
    m_nLineRow = 0;
    Clear_Label_Line();
    labelBox(QStringLiteral("Line %1 leaves this print job only, not the stored job.").arg(removed),
             platform::vbInformation);
}

// ---- the job header ----------------------------------------------------------------------

void frmLabels::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    cmdClear();
    // Text that was not typed since the last lookup is dropped, so the lookup offers clients
    // without a filter. Typed text is kept and handed to Client_Help.
    if (!m_bClientTyped)
        cboClient->setText(QString());
    // The mark is reset after the box is emptied, because that setText may itself raise Change.
    m_bClientTyped = false;
    QString typed = cboClient->Text();
    Client_Help(cboClient, typed, QStringLiteral("CODE"), nullptr, false);
    // The lookup fills the box without the user leaving it, so the template list of the chosen
    // client is loaded here directly.
    cboClient_LostFocus();
}

void frmLabels::cboClient_LostFocus()
{
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    Load_Template_List(cboClient->Text());
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

void frmLabels::cboCustomer_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboCustomer);
    Popup_Help_Ex(QStringLiteral("CUSTOMER"), cboCustomer, {cboClient->Text(), cboCustomer->Text()});
    txtCustomer->setText(Get_Customer_Name(cboClient->Text(), cboCustomer->Text()));
}

void frmLabels::cboJobNo_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboJobNo);
    Popup_Help_Ex(QStringLiteral("LABEL_JOB"), cboJobNo, {cboClient->Text(), cboJobNo->Text()});
    // The header comes first and pending events are handled before the lines are read, so the
    // job's details can appear while the lines are still loading.
    Load_Label_Job();
    vb::DoEvents();
    Load_Label_Lines();
}

void frmLabels::Load_Label_Job()
{
    // A blank number stands for a new job, so there is nothing to read. An unknown number also
    // returns early, below, and leaves the fields as they are.
    if (vb::Trim(cboJobNo->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(
        Procedure_Call(QStringLiteral("label_master_get"), {labelText(cboClient->Text()), labelText(cboJobNo->Text())}));
    if (!rs || rs->Eof())
        return;
    // A missing delivery date must show as blank, so null is tested before the value is formatted.
    const QVariant delivery = rs->Fields(QStringLiteral("delivery_date"));
    Combo_Show_Value(cboDeliveryDate, delivery.isNull() ? QString() : vb::Format(delivery, g_sDateFormat));
    Combo_Show_Value(cboSalesOrder, rs->Text(QStringLiteral("sales_order")));
    Combo_Show_Value(cboCustomer, rs->Text(QStringLiteral("Customer")));
    txtDO->setText(rs->Text(QStringLiteral("do_no")));
    txtCustomer->setText(rs->Text(QStringLiteral("customer_name")));
    Combo_Show_Value(cboLabelName, rs->Text(QStringLiteral("label_type")));
    txtPackCount->setText(rs->Text(QStringLiteral("pack_count")));
    rs->Close();
    // The option name is looked for in column 0, where Load_Template_List puts it; row 0 holds the
    // titles, so a hit is above 0. When found, the row is made current before Grid_Click, which
    // reads Grid->Row() and then loads the option. When not found, the bold mark of the earlier
    // option is removed, so the list does not point to one that the job does not use.
    const long row = Grid_Find_Row(cboLabelName->Text(), *Grid, 0);
    if (row > 0) {
        Grid->setRow(int(row));
        Grid->setRowSel(int(row));
        Grid_Click();
    } else if (m_nTemplateRow > 0) {
        Set_Grid_Row_Bold(*Grid, m_nTemplateRow, false);
        m_nTemplateRow = 0;
    }
}

void frmLabels::Save_Label_Job()
{
    auto rs = ExecuteSQL(Procedure_Call(
        QStringLiteral("label_master_update"),
        {labelText(g_oLogin->User_ID()), labelText(cboClient->Text()), labelText(cboJobNo->Text()),
         labelText(cboLabelName->Text()), labelText(cboCustomer->Text()), labelText(cboSalesOrder->Text()),
         labelText(txtDO->Text()), Sql_Value(cboDeliveryDate->Text(), QStringLiteral("DATE")),
         Sql_Value(txtPackCount->Text(), QStringLiteral("N"))}));
    if (!rs || rs->Eof())
        return;
    const StatusRow reply = StatusRow::read(*rs);
    // A negative status is a refusal: its message is shown and the job number stays as it was.
    if (reply.sqlstatus < 0) {
        Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
        return;
    }
    // The number is taken from the answer, so a job saved with a blank number shows the one it was
    // given, and its lines can then be saved under it.
    Combo_Show_Value(cboJobNo, rs->Text(QStringLiteral("job_no")));
}

void frmLabels::cboSalesOrder_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboSalesOrder);
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        labelBox(QStringLiteral("Please specify Client"), platform::vbInformation);
        return;
    }
    Popup_Help_Ex(QStringLiteral("SALESORDER"), cboSalesOrder,
                  {cboClient->Text(), cboSalesOrder->Text(), cboCustomer->Text(), QString(), QString(), QStringLiteral("ALL")});
}

void frmLabels::cboSalesOrder_LostFocus()
{
    // One or two characters are not looked up: "A1" is ignored, while "A10" is read.
    if (vb::Trim(cboSalesOrder->Text()).size() > 2)
        Read_Sales_Order();
}

void frmLabels::Read_Sales_Order()
{
    auto rs = ExecuteSQL(Procedure_Call(QStringLiteral("get_sales_order"), {labelText(cboClient->Text()),
                                                                            labelText(cboCustomer->Text()),
                                                                            labelText(cboSalesOrder->Text())}));
    if (!rs || rs->Eof())
        return;
    // An order the server does not know answers its refusal alone: nothing to take.
    if (rs->HasField(QStringLiteral("sqlstatus")) && rs->Fields(QStringLiteral("sqlstatus")).toInt() < 0)
        return;
    Combo_Show_Value(cboCustomer, rs->Text(QStringLiteral("Customer")));
    const QVariant delivery = rs->Fields(QStringLiteral("delivery_date"));
    Combo_Show_Value(cboDeliveryDate, delivery.isNull() ? QString() : vb::Format(delivery, g_sDateFormat));
    txtCustomer->setText(rs->Text(QStringLiteral("customer_name")));
}

void frmLabels::cboDeliveryDate_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboDeliveryDate);
    // A widget's x() and y() are relative to its parent, here the header frame. Adding the frame's
    // own offset gives the place on the screen's surface where the calendar should open.
    Popup_Date(cboDeliveryDate->Text(), cboDeliveryDate,
               {double(fraHeader->x() + cboDeliveryDate->x()), double(fraHeader->y() + cboDeliveryDate->y())});
}

void frmLabels::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    // Grid_Select_Row is given the earlier row and its answer is kept for the next click, so
    // m_nTemplateRow follows the marked row. Load_Label_Template then needs the name in the box,
    // which is why the box is filled before that call.
    m_nTemplateRow = Grid_Select_Row(m_nTemplateRow, *Grid);
    Combo_Show_Value(cboLabelName, Grid->TextMatrix(Grid->Row(), 0));
    Load_Label_Template();
}

// ---- label options -----------------------------------------------------------------------

bool frmLabels::Check_Client_Template()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please Specify Client."), QString(), platform::vbCritical);
        return false;
    }
    if (vb::Trim(cboLabelName->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please select label template."), QString(), platform::vbCritical);
        return false;
    }
    return true;
}

void frmLabels::Load_Template_List(const QString& client)
{
    if (vb::Trim(client).isEmpty())
        return;
    // The fixed row is released before the list shrinks to its titles. The remembered row is reset
    // as well, since it would otherwise refer to a position in the old list.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    m_nTemplateRow = 0;
    auto rs = ExecuteSQL(Procedure_Call(QStringLiteral("label_utility_get"), {labelText(client)}));
    // A failed query gives a null result and so an empty list: the old client's options are
    // already gone and do not remain under the new client.
    for (; rs && !rs->Eof(); rs->MoveNext())
        Grid->AddItem(rs->Text(QStringLiteral("label_type")));
    if (rs)
        rs->Close();
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmLabels::Load_Label_Template()
{
    if (!Check_Client_Template())
        return;
    auto rs = ExecuteSQL(Procedure_Call(QStringLiteral("get_label_utility"),
                                        {labelText(cboClient->Text()), labelText(cboLabelName->Text())}));
    if (rs && !rs->Eof()) {
        Combo_Show_Value(cboFileName, rs->Text(QStringLiteral("template_name")));
        txtStart->setText(rs->Text(QStringLiteral("last_seq")));
        txtVendor->setText(rs->Text(QStringLiteral("vendor_no")));
        txtName->setText(rs->Text(QStringLiteral("vendor_name")));
        txtDestination->setText(rs->Text(QStringLiteral("Destination")));
        // Each flag ticks its box and opens or closes the fields its labels carry.
        const struct {
            const char* column;
            QList<QWidget*> fields;
        } flags[] = {{"delivery", {cboDeliveryDate}},
                     {"Lot_No", {txtLot}},
                     {"Batch_No", {txtBatch}},
                     {"Size", {txtSize}},
                     {"Class", {txtClass}},
                     {"color", {txtColor}},
                     {"Serial_No", {txtSerial}},
                     {"expiry_date", {txtExpiry}},
                     {"Prod_Date", {txtProd}},
                     {"Grade", {txtGrade}},
                     {"weight", {txtWeight}},
                     {"dimension", {txtWidth, txtDepth, txtHeight}},
                     {"do_no", {txtDO}},
                     {"UOM", {cboUOM}},
                     {"pack_issue", {txtPackQty, txtIssueQty}}};
        for (int i = 0; i < 15; ++i) {
            const bool on = rs->Text(QString::fromLatin1(flags[i].column)) == QLatin1String("Y");
            flagBoxes[i]->setValue(on ? vbChecked : vbUnchecked);
            for (QWidget* field : flags[i].fields)
                Set_Control_Enabled(field, on, 0);
        }
        // Index 14 is the pack quantity flag. When it is on, Compute_Labels_Required works out the
        // number of labels from pack and total, so the box is closed to typing; when it is off,
        // the user enters the number.
        Set_Control_Enabled(txtLabelReqd, flagBoxes[14]->Value() != vbChecked, 0);
        rs->Close();
    }
    // Run_Label_Report prints with the name kept here, not with the text of the box, so a file
    // picked afterwards takes effect once the option is loaded again. This also runs when the
    // server returns no row.
    m_sReportFile = cboFileName->Text();
}

void frmLabels::Save_Label_Template()
{
    if (!Check_Client_Template())
        return;
    if (vb::Trim(txtVendor->Text()).isEmpty() || vb::Trim(txtName->Text()).isEmpty()) {
        labelBox(QStringLiteral("Please Specify Vendor code and name."), platform::vbCritical);
        return;
    }
    // The arguments are positional: key, file, next number, vendor, destination and customer, then
    // the fifteen flags as Y or N in flagBoxes order, and the user last.
    QStringList arguments{labelText(cboClient->Text()),      labelText(cboLabelName->Text()),
                          labelText(cboFileName->Text()),    Sql_Value(txtStart->Text(), QStringLiteral("N")),
                          labelText(txtVendor->Text()),      labelText(txtName->Text()),
                          labelText(txtDestination->Text()), labelText(cboCustomer->Text())};
    for (CheckBox* flag : flagBoxes)
        arguments.append(labelText(flag->Value() == vbChecked ? QStringLiteral("Y") : QStringLiteral("N")));
    arguments.append(labelText(g_oLogin->User_ID()));
    // The list is read again after a successful save, so a new option name appears in it.
    if (Execute_Update(Procedure_Call(QStringLiteral("update_label_utility"), arguments), true))
        Load_Template_List(cboClient->Text());
}

void frmLabels::Delete_Label_Template()
{
    if (!Check_Client_Template())
        return;
    // The second button is the default, so pressing Enter at once does not delete.
    if (labelBox(Translate(QStringLiteral("Delete selected record?")),
                 platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    auto rs = ExecuteSQL(Procedure_Call(QStringLiteral("delete_label_utility"), {labelText(cboClient->Text()),
                                                                                labelText(cboLabelName->Text()),
                                                                                labelText(g_oLogin->User_ID())}));
    if (!rs || rs->Eof())
        return;
    const StatusRow reply = StatusRow::read(*rs);
    rs->Close();
    labelBox(reply.sqlmsg, reply.sqlstatus != 0 ? platform::vbCritical : platform::vbInformation);
    // A refused delete keeps the page as it was, for the user to see what stayed.
    if (reply.sqlstatus != 0)
        return;
    // The list is refreshed while the client is known, and cmdClear then empties the deleted
    // option's name and file along with the job fields.
    Load_Template_List(cboClient->Text());
    cmdClear();
}

void frmLabels::cboLabelName_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboLabelName);
    Popup_Help_Ex(QStringLiteral("LABEL_OPTION"), cboLabelName, {cboLabelName->Text()});
}

void frmLabels::cboFileName_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboFileName);
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Template File Name");
    request.folder = platform::localPath(g_oLogin->ReportPath());
    request.fileName = cboFileName->Text();
    request.filter = QStringLiteral("Report files (*.rpt);;All files (*)");
    const QString chosen = platform::ui().openFileName(request);
    if (chosen.isEmpty())
        return;
    // The template runs from the report folder of whichever workstation prints: the
    // name alone is kept.
    Combo_Show_Value(cboFileName, reports::templateFileName(chosen));
}

void frmLabels::cboPrinter_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboPrinter);
    const QString current = m_sLabelPrinter.isEmpty() ? platform::report::currentPrinter() : m_sLabelPrinter;
    const std::optional<QString> chosen = platform::ui().choosePrinter(current);
    if (!chosen || chosen->isEmpty())
        return;
    // The labels' printer is this screen's own: the program's and the system's stay.
    m_sLabelPrinter = *chosen;
    vb::DoEvents();
    Combo_Show_Value(cboPrinter, m_sLabelPrinter);
}

void frmLabels::Run_Label_Report(bool preview)
{
    // Both checks come before the save and the report, so nothing is sent for a run that could not
    // print. A missing job number ends the run without a message.
    const QString job = vb::Trim(cboJobNo->Text());
    if (job.isEmpty() || !Check_Client_Template())
        return;
    framework::WaitCursor wait;
    // Labels print from the stored lines: a failed save stops the run rather than print
    // what the server held before.
    if (m_bLinesChanged && grdLabel->Rows() > 1 && !Save_Label_Lines())
        return;
    if (!g_oReport)
        return;
    g_oReport->setReportName(reports::templateFileName(m_sReportFile));
    g_oReport->setSubtitle(QStringLiteral(" "));
    g_oReport->Parm_List(1, vb::Trim(cboClient->Text()));
    g_oReport->Parm_List(2, job);
    g_oReport->Parm_List(3, QString());
    if (preview) {
        g_oReport->Preview_Report();
    } else {
        // The report prints to the current printer, so the screen's own one is made current for
        // this run and the earlier one is put back afterwards. The switch is skipped when no own
        // printer was chosen or both are the same.
        const QString earlier = platform::report::currentPrinter();
        const bool own = !m_sLabelPrinter.isEmpty() && m_sLabelPrinter != earlier;
        if (own)
            platform::report::setCurrentPrinter(m_sLabelPrinter);
        g_oReport->Print_Report(1);
        if (own)
            platform::report::setCurrentPrinter(earlier);
    }
    // The option is read again after the run, so the next pack number and the other option fields
    // show what the server now holds.
    Load_Label_Template();
}

// ---- lines -------------------------------------------------------------------------------

void frmLabels::Load_Label_Lines()
{
    grdLabel->setRows(1);
    Load_Grid(*grdLabel, Procedure_Call(QStringLiteral("label_detail_get"),
                                        {labelText(QStringLiteral("LABEL_LINE")), labelText(cboClient->Text()),
                                         labelText(cboJobNo->Text())}));
    // The titles are fixed only if lines came back, since a grid with one row cannot have it
    // fixed.
    grdLabel->setFixedRows(grdLabel->Rows() > 1 ? 1 : 0);
    // The rows are new, so the remembered one no longer means anything. The grid now equals the
    // stored lines, which is why the changed mark is cleared.
    m_nLineRow = 0;
    m_bLinesChanged = false;
}

// Sends the lines one by one and stops at the first failure. Lines sent before it have already
// gone to the server, but m_bLinesChanged stays set and the next save sends the whole grid again.
// An empty grid counts as success. After a full run the lines are read back, so the grid shows
// them as stored.
bool frmLabels::Save_Label_Lines()
{
    if (grdLabel->Rows() < 2)
        return true;
    const QString panel = mainPanelText(2);
    const QString updating = Translate(QStringLiteral("Please wait. Updating"));
    const QString user = labelText(g_oLogin->User_ID());
    const QString client = labelText(cboClient->Text());
    const QString job = labelText(cboJobNo->Text());
    for (int n = 1; n < grdLabel->Rows(); ++n) {
        // The line number sent is the row's position in the grid, not the text in column 0. These
        // four values and the nineteen grid columns make twenty-three arguments for each line.
        QStringList arguments{user, client, job, labelText(QString::number(n))};
        for (int column : kSentColumns)
            arguments.append(labelText(grdLabel->TextMatrix(n, column)));
        if (!Execute_Update(Procedure_Call(QStringLiteral("label_detail_update"), arguments), true)) {
            // The status panel is put back on the failure path too, otherwise the waiting text
            // would remain there after the message.
            setMainPanelText(2, panel);
            Show_Message(QStringLiteral("Error updating Line:"), QString::number(n), platform::vbCritical);
            return false;
        }
        setMainPanelText(2, updating + QString(n % 25, u'.'));
        // The window keeps painting through a long save; the user's input waits.
        if (n % 25 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_bLinesChanged = false;
    Load_Label_Lines();
    setMainPanelText(2, panel);
    return true;
}

// Copies the chosen line into the entry fields and remembers its row for Update_Label_Line and
// Remove_Label_Line. The column numbers here must agree with the order of the cells written back
// there. The total quantity and the number of labels have no column in the grid, so they are not
// filled.
void frmLabels::grdLabel_Click()
{
    if (grdLabel->Rows() < 2)
        return;
    m_nLineRow = Grid_Select_Row(m_nLineRow, *grdLabel);
    const int r = int(m_nLineRow);
    if (r < 1)
        return;
    txtLineNo->setText(grdLabel->TextMatrix(r, 0));
    txtPackNo->setText(grdLabel->TextMatrix(r, 1));
    txtPallet->setText(grdLabel->TextMatrix(r, 14));
    Combo_Show_Value(cboItem, grdLabel->TextMatrix(r, 2));
    txtLot->setText(grdLabel->TextMatrix(r, 6));
    txtBatch->setText(grdLabel->TextMatrix(r, 7));
    txtSize->setText(grdLabel->TextMatrix(r, 10));
    txtColor->setText(grdLabel->TextMatrix(r, 11));
    txtClass->setText(grdLabel->TextMatrix(r, 12));
    txtSerial->setText(grdLabel->TextMatrix(r, 13));
    txtExpiry->setText(grdLabel->TextMatrix(r, 8));
    txtProd->setText(grdLabel->TextMatrix(r, 9));
    txtGrade->setText(grdLabel->TextMatrix(r, 3));
    txtWeight->setText(grdLabel->TextMatrix(r, 18));
    txtPackQty->setText(grdLabel->TextMatrix(r, 5));
    txtWidth->setText(grdLabel->TextMatrix(r, 15));
    txtDepth->setText(grdLabel->TextMatrix(r, 16));
    txtHeight->setText(grdLabel->TextMatrix(r, 17));
    Combo_Show_Value(cboUOM, grdLabel->TextMatrix(r, 4));
    txtRemark->setText(grdLabel->TextMatrix(r, 19));
}

void frmLabels::Update_Label_Line(long row)
{
    // The remembered row must still be in the grid (another job's lines may have been
    // loaded since it was chosen).
    if (row < 1 || row >= grdLabel->Rows() || vb::Trim(txtLineNo->Text()).isEmpty()
        || vb::Trim(txtPackNo->Text()).isEmpty() || vb::Trim(cboItem->Text()).isEmpty())
        return;
    // The cells stand in grid column order, 0 to 19, and the loop below relies on that. The change
    // reaches the grid and nothing else; the mark set afterwards makes the next save or report run
    // send it.
    const QString cells[kLineColumns] = {txtLineNo->Text(),  txtPackNo->Text(),  cboItem->Text(),   txtGrade->Text(),
                                         cboUOM->Text(),     txtPackQty->Text(), txtLot->Text(),    txtBatch->Text(),
                                         txtExpiry->Text(),  txtProd->Text(),    txtSize->Text(),   txtColor->Text(),
                                         txtClass->Text(),   txtSerial->Text(),  txtPallet->Text(), txtWidth->Text(),
                                         txtDepth->Text(),   txtHeight->Text(),  txtWeight->Text(), txtRemark->Text()};
    for (int c = 0; c < kLineColumns; ++c)
        grdLabel->setTextMatrix(int(row), c, cells[c]);
    m_bLinesChanged = true;
}

// Adds one line per label below the existing ones and shares the total among them by pack
// quantity. Each check returns before the grid is touched, so a refused run leaves lines and
// fields as they were. The new lines stay on the screen until they are saved.
void frmLabels::cmdGenerate_Click()
{
    if (!Matching_Product_Exists(cboClient->Text(), cboItem->Text())) {
        Show_Message(QStringLiteral("Error! Invalid Product."), QString(), platform::vbCritical);
        return;
    }
    double pack = numberIn(txtPackQty->Text());
    if (vb::Trim(txtPackQty->Text()).isEmpty() || pack <= 0) {
        Show_Message(QStringLiteral("Please specify Pack Quantity."), QString(), platform::vbCritical);
        return;
    }
    double total = numberIn(txtIssueQty->Text());
    if (total <= 0) {
        // Without a total, one label for a single pack is made, whatever number stood in the
        // Required box.
        total = pack;
        txtLabelReqd->setText(QStringLiteral("1"));
    }
    const double labels = vb::Round(numberIn(txtLabelReqd->Text()));
    // A total with no labels asked for keeps the fields, to be corrected.
    if (labels < 1) {
        Show_Message(QStringLiteral("\"Required\" must be above 0."), QString(), platform::vbCritical);
        return;
    }
    if (labels > kMostLabelsGenerated) {
        Show_Message(QStringLiteral("At most %1 labels can be generated at once.").arg(kMostLabelsGenerated), QString(),
                     platform::vbCritical);
        return;
    }
    // The title row is not counted, so with 4 lines the first new one goes to row 5 and gets line
    // number 5.
    const int existing = grdLabel->Rows() - 1;
    // The highest whole pack number in the grid is found, so that numbering can go on from it.
    // Pack numbers that are not whole numbers are passed over. With 3, 7 and "A2" the result is 7,
    // and new lines get 8, 9 and so on.
    qint64 lastPack = 0;
    for (int r = 1; r <= existing; ++r) {
        bool whole = false;
        const qint64 packNo = vb::Trim(grdLabel->TextMatrix(r, 1)).toLongLong(&whole);
        if (whole)
            lastPack = std::max(lastPack, packNo);
    }
    const QString typedPack = vb::Trim(txtPackNo->Text());
    // The values shared by the new lines are copied once. Their order must match fixedColumns
    // below, which leaves out columns 0, 1 and 5: line number, pack number and quantity are set
    // for each line separately.
    const QString fixed[] = {cboItem->Text(),  txtGrade->Text(), cboUOM->Text(),   txtLot->Text(),    txtBatch->Text(),
                             txtExpiry->Text(), txtProd->Text(),  txtSize->Text(),  txtColor->Text(),  txtClass->Text(),
                             txtSerial->Text(), txtPallet->Text(), txtWidth->Text(), txtDepth->Text(), txtHeight->Text(),
                             txtWeight->Text(), txtRemark->Text()};
    const int fixedColumns[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const int count = int(labels);
    // The grid grows once to its final size, since setting the cells needs the rows to exist. The
    // extra 1 is the title row.
    grdLabel->setRows(existing + count + 1);
    for (int i = 1; i <= count; ++i) {
        const int row = existing + i;
        // The last label takes what is left. With pack 10, total 25 and 3 labels, the lines get
        // 10, 10 and 5.
        const double qty = pack > total ? total : pack;
        pack = qty;
        grdLabel->setTextMatrix(row, 0, QString::number(row));
        // A typed pack number goes unchanged to each new line; a blank one numbers them in
        // sequence after the highest found.
        grdLabel->setTextMatrix(row, 1, typedPack.isEmpty() ? QString::number(lastPack + i) : txtPackNo->Text());
        grdLabel->setTextMatrix(row, 5, vb::CStr(qty));
        for (int f = 0; f < 17; ++f)
            grdLabel->setTextMatrix(row, fixedColumns[f], fixed[f]);
        total -= qty;
    }
    // The fields are emptied only now that their values are in the grid.
    Clear_Label_Line();
    grdLabel->setFixedRows(grdLabel->Rows() > 1 ? 1 : 0);
    m_bLinesChanged = true;
}

void frmLabels::Compute_Labels_Required()
{
    const double pack = numberIn(txtPackQty->Text());
    if (pack <= 0)
        return;
    const double total = numberIn(txtIssueQty->Text());
    // Full packs are counted first and a remainder adds one label. With pack 10, a total of 25
    // gives 2 with 5 left over and so 3, while 30 gives exactly 3. A total of 0 gives 0, which
    // cmdGenerate_Click turns into one label. The early return above keeps the division from
    // meeting a pack of 0.
    double labels = std::floor(total / pack);
    if (total - pack * labels > 0)
        labels += 1;
    txtLabelReqd->setText(vb::CStr(labels));
}

// A change of either quantity recalculates the number of labels, so this handler and the next one
// both end in Compute_Labels_Required. A pack of 0 or less gives a message and leaves the number
// as it was.
void frmLabels::txtPackQty_LostFocus()
{
    if (numberIn(txtPackQty->Text()) > 0)
        Compute_Labels_Required();
    else
        labelBox(QStringLiteral("Please Specify Pack Quantity"), platform::vbCritical);
}

void frmLabels::txtIssueQty_LostFocus()
{
    if (numberIn(txtIssueQty->Text()) > 0)
        Compute_Labels_Required();
    else
        labelBox(QStringLiteral("Please Issue Quantity"), platform::vbCritical);
}

void frmLabels::txtLabelReqd_LostFocus()
{
    const QString typed = txtLabelReqd->Text();
    if (typed.isEmpty())
        return;
    if (vb::IsNumeric(typed)) {
        // The text is rewritten from the number as read, so that the box shows what
        // cmdGenerate_Click will work with. Decimals are still allowed here and are rounded there.
        txtLabelReqd->setText(vb::CStr(numberIn(typed)));
        return;
    }
    labelBox(QStringLiteral("Numeric required for 'Qty'."), platform::vbExclamation);
    // Text that is not a number brings the user back to the box, while a blank one was let through
    // above.
    Set_Focus(txtLabelReqd);
}

// A blank date is accepted. A valid one is rewritten in the application's date format, so dates
// typed in different ways look alike in the grid and in the text sent to the server. An invalid
// one gives a message and stays in the box to be corrected.
void frmLabels::checkDate(TextBox* box)
{
    const QString typed = box->Text();
    if (typed.isEmpty())
        return;
    if (!vb::IsDate(typed)) {
        labelBox(QStringLiteral("Error! Invalid Date."), platform::vbCritical);
        return;
    }
    box->setText(vb::Format(vb::CDate(typed), g_sDateFormat));
}

void frmLabels::cboItem_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItem);
    QString item = cboItem->Text();
    // With a sales order, only the order's products are offered.
    if (vb::Trim(cboSalesOrder->Text()).isEmpty())
        Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItem);
    else
        Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("SO"), cboCustomer->Text(), txtItem,
                  cboSalesOrder->Text());
    // The lookup is given the description box to fill, and a blank description is taken to mean
    // that no product was chosen.
    if (vb::Trim(txtItem->Text()).isEmpty())
        return;
    cboItem_LostFocus();
    Set_Focus(cboUOM);
}

void frmLabels::cboItem_LostFocus()
{
    const QString client = cboClient->Text();
    const QString item = cboItem->Text();
    // An unknown product returns quietly and keeps the description and units already shown;
    // cmdGenerate_Click is where the user is told of it.
    if (vb::Trim(item).isEmpty() || !Matching_Product_Exists(client, item))
        return;
    txtItem->setText(Get_Product_Description(client, item));
    Load_Product_UOM_Combo(cboUOM, client, item);
    // The list of units is filled first, since the product's unit can be selected only once it is
    // in the list.
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboUOM);
}
