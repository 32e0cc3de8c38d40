// The batch billing computation: the tabs, the two list layouts, the ticks and Compute.

#include "billing/frmKVTBatchBillCompute.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportTemplates.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;

// These two keys mark the tabs that list documents. They must stay equal to the keys in
// kBatchTabs, because documentTab() compares them with the key of the selected tab.
const QString kReceiptTab = QStringLiteral("RECEIPT");
const QString kSalesOrderTab = QStringLiteral("SALESORDER");
// Column positions shared by both list layouts. The flag and the client are read on every compute
// of a ticked row. A service row gets its new billing reference in column 4, a document row gets
// its own number in column 5 as the mark that it was computed.
constexpr int kListFlag = 0;
constexpr int kListClient = 1;
constexpr int kListDocument = 3;
constexpr int kListReference = 4;
constexpr int kListComputed = 5;

struct BatchTab {
    const char* caption;
    const char* key;
    const char* description;
};

// The order here is the order of the tabs. The key is sent to the server as the service type and
// also picks the procedure in Compute_Row, so changing one changes both.
const BatchTab kBatchTabs[] = {
    {"Receipt", "RECEIPT", "Receipt Related Services"},
    {"Sales Order", "SALESORDER", "Sales Orders Related Services"},
    {"Storage", "STORAGE", "Storage Services"},
    {"Adhoc", "ADHOC", "Adhoc Services"},
    {"System", "SYSTEM", "Warehouse Tasks Related Services"},
    {"Fixed", "FIXED", "Fixed Services Charges"},
};

} // namespace

frmKVTBatchBillCompute::frmKVTBatchBillCompute()
    : Screen(QStringLiteral("frmKVTBatchBillCompute"), 11040, 7740)
{
    setCaption(QStringLiteral("Batch Billing Computation"));
    // fraDate and fraClient take the same rectangle, 240, 1020, 10560 by 660, so just one may be
    // visible at a time. tabOption_Click keeps to that; fraClient starts hidden.
    declareControls(this, {
        {Kind::Label, "lblCompany", "Company", 120, 195, 1020, 255},
        {Kind::ComboBox, "cboCompany", "", 1200, 150, 2160, 315},
        {Kind::TabStrip, "tabOption", "", 120, 600, 10800, 6960},
        {Kind::Frame, "fraDate", "", 240, 1020, 10560, 660},
        {Kind::Label, "lblFrom", "Date From", 150, 255, 1020, 255, "fraDate"},
        {Kind::DTPicker, "dtpFrom", "", 1200, 210, 1800, 315, "fraDate", -1, 0, dtpShortDate},
        {Kind::Label, "lblTo", "Date To", 3300, 255, 900, 255, "fraDate"},
        {Kind::DTPicker, "dtpTo", "", 4260, 210, 1800, 315, "fraDate", -1, 0, dtpShortDate},
        {Kind::Frame, "fraClient", "", 240, 1020, 10560, 660, QString(), -1, Hidden},
        {Kind::Label, "lblClient", "Client", 150, 255, 1020, 255, "fraClient"},
        {Kind::ComboBox, "cboClient", "", 1200, 210, 2160, 315, "fraClient"},
        {Kind::FlexGrid, "Grid", "", 240, 1800, 10560, 5040},
        {Kind::CommandButton, "cmdSelect", "Select All", 240, 6960, 1500, 420},
        {Kind::CommandButton, "cmdUnSelect", "UnSelect All", 1860, 6960, 1500, 420},
        {Kind::CommandButton, "cmdCompute", "Compute", 9300, 6960, 1500, 420},
    });
    // The pointers are fetched by the names declared above, so a renamed control has to be renamed
    // in both places.
    cboCompany = ctl<ComboBox>(this, "cboCompany");
    tabOption = ctl<TabStrip>(this, "tabOption");
    fraDate = ctl<Frame>(this, "fraDate");
    dtpFrom = ctl<DTPicker>(this, "dtpFrom");
    dtpTo = ctl<DTPicker>(this, "dtpTo");
    fraClient = ctl<Frame>(this, "fraClient");
    cboClient = ctl<ComboBox>(this, "cboClient");
    Grid = ctl<FlexGrid>(this, "Grid");
    cmdSelect = ctl<CommandButton>(this, "cmdSelect");
    cmdUnSelect = ctl<CommandButton>(this, "cmdUnSelect");
    cmdCompute = ctl<CommandButton>(this, "cmdCompute");
    int index = 0;
    // Tab indexes start at 1, hence the increment before use: Receipt is 1 and Fixed is 6.
    for (const BatchTab& t : kBatchTabs) {
        Tab* tab = tabOption->Tabs().Add(++index, QString::fromLatin1(t.key), QString::fromLatin1(t.caption));
        tab->setToolTipText(QString::fromLatin1(t.description));
    }
    for (CommandButton* b : {cmdSelect, cmdUnSelect, cmdCompute})
        b->setAutoDefault(false);

    upperCaseTyping(cboCompany);
    upperCaseTyping(cboClient);
    lookUpOnDropDown(cboCompany, [this] { cboCompany_DropDown(); });
    lookUpOnDropDown(cboClient, [this] { cboClient_DropDown(); });
    connect(tabOption, &TabStrip::Click, this, &frmKVTBatchBillCompute::tabOption_Click);
    connect(Grid, &FlexGrid::Click, this, &frmKVTBatchBillCompute::Grid_Click);
    // Both buttons overwrite the flag of every listed row, whatever was ticked by hand before.
    connect(cmdSelect, &CommandButton::Click, this, [this] { Set_All_Flags(QStringLiteral("Y")); });
    connect(cmdUnSelect, &CommandButton::Click, this, [this] { Set_All_Flags(QStringLiteral("N")); });
    connect(cmdCompute, &CommandButton::Click, this, &frmKVTBatchBillCompute::cmdCompute_Click);
}

// The company and the dates are set before the closing tabOption_Click, because the list loaded
// there is asked for with the company shown in the header.
void frmKVTBatchBillCompute::loadScreen()
{
    Show_Current_Company(cboCompany, nullptr);
    const QDateTime today(platform::now().date(), QTime(0, 0));
    dtpFrom->setValue(today);
    dtpTo->setValue(today);
    tabOption_Click();
}

void frmKVTBatchBillCompute::Form_Unload(bool& Cancel)
{
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

// Falls back to the receipt tab when no tab is selected, so callers always get a usable key.
QString frmKVTBatchBillCompute::tabKey() const
{
    const Tab* selected = tabOption->SelectedItem();
    return selected ? selected->Key() : kReceiptTab;
}

bool frmKVTBatchBillCompute::documentTab() const
{
    const QString key = tabKey();
    return key == kReceiptTab || key == kSalesOrderTab;
}

// Cutting the grid back to its fixed rows drops the data and keeps the titles. The company, the
// dates and the selected tab are left as they are.
void frmKVTBatchBillCompute::cmdClear()
{
    Grid->setRows(Grid->FixedRows());
    cboClient->Clear();
    cboClient->setText(QString());
}

// Hides both frames before showing the one that fits the tab, then loads that tab's list again.
// Document tabs are narrowed by client, the others by a date range that is used at compute time
// and not for the list.
void frmKVTBatchBillCompute::tabOption_Click()
{
    fraClient->setVisible(false);
    fraDate->setVisible(false);
    if (documentTab()) {
        fraClient->setVisible(true);
        Load_Document_List();
    } else {
        fraDate->setVisible(true);
        Load_Client_List();
    }
}

// Loads the titles of one of the two layouts. The document layout serves two tabs, so its document
// heading is built from the tab's caption: "Receipt" gives "Receipt Number". This has to follow
// Load_Grid_Title, which sets up the titles it replaces.
void frmKVTBatchBillCompute::Set_List_Titles(const QString& kind)
{
    const bool documents = kind == u"DOCUMENT";
    Load_Grid_Title(documents ? QStringLiteral("BILLBATCHDOC") : QStringLiteral("BILLBATCHSRV"), 1, *Grid, nullptr,
                    QString());
    if (documents) {
        const Tab* selected = tabOption->SelectedItem();
        Grid->setTextMatrix(0, kListDocument,
                            Translate((selected ? selected->Caption() : QString()) + QStringLiteral(" Number")));
    }
}

void frmKVTBatchBillCompute::Load_Client_List()
{
    Set_List_Titles(QStringLiteral("SERVICE"));
    Load_Grid(*Grid, call(QStringLiteral("get_billable_client"),
                          {C(g_oLogin->User_Group()), C(cboCompany->Text()), C(tabKey())}));
}

// The titles are set even without a client, but the server is asked for documents once a client is
// entered.
void frmKVTBatchBillCompute::Load_Document_List()
{
    Set_List_Titles(QStringLiteral("DOCUMENT"));
    if (cboClient->Text().trimmed().isEmpty())
        return;
    Load_Grid(*Grid, call(QStringLiteral("get_billable_document"),
                          {C(g_oLogin->User_Group()), C(cboCompany->Text()), C(tabKey()), C(cboClient->Text())}));
}

void frmKVTBatchBillCompute::cboCompany_DropDown()
{
    // The listed rows and the client belong to the company shown so far, so they are cleared
    // before another one can be chosen.
    cmdClear();
    QString company = cboCompany->Text();
    Company_Help(cboCompany, company, nullptr);
}

// The text already typed is handed to the look-up, and the documents are loaded after it returns,
// for whatever client the box then holds.
void frmKVTBatchBillCompute::cboClient_DropDown()
{
    QString client = cboClient->Text();
    Company_Client_Help(cboClient, cboCompany->Text(), client, nullptr);
    Load_Document_List();
}

void frmKVTBatchBillCompute::Set_All_Flags(const QString& flag)
{
    for (int r = Grid->FixedRows(); r < Grid->Rows(); ++r)
        Grid->setTextMatrix(r, kListFlag, flag);
}

void frmKVTBatchBillCompute::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    // The row is noted before Grid_Select_Row runs, so the flag is switched on the row that was
    // clicked. m_nBoldRow carries the highlighted row from one click to the next.
    const int row = Grid->Row();
    m_nBoldRow = Grid_Select_Row(m_nBoldRow, *Grid);
    // Anything other than "Y", an empty cell included, becomes "Y".
    Grid->setTextMatrix(row, kListFlag,
                        Grid->TextMatrix(row, kListFlag) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

// Picks the procedure by tab key and sends one call. For receipts and sales orders the reference
// is the document number; for the other tabs it is a newly drawn billing reference, sent with the
// type and the period.
std::optional<int> frmKVTBatchBillCompute::Compute_Row(const QString& key, const QString& client,
                                                      const QString& reference)
{
    const QString user = g_oLogin->User_ID();
    QString text;
    if (key == kReceiptTab)
        text = call(QStringLiteral("billable_activity_receipt_compute"), {C(user), C(client), C(reference)});
    else if (key == kSalesOrderTab)
        text = call(QStringLiteral("billable_activity_sales_order_compute"), {C(user), C(client), C(reference)});
    else {
        // These six arguments are shared by three procedures and their order matters. ADHOC and
        // FIXED take two more flags after them; STORAGE and SYSTEM fall to the last branch and
        // take none.
        const QStringList period{C(client), C(reference), C(key), D(dtpFrom->Value()), D(dtpTo->Value()), C(user)};
        if (key == u"ADHOC")
            text = call(QStringLiteral("acc_service_adhoc_update"), period + QStringList{C("Y"), C("Y")});
        else if (key == u"FIXED")
            text = call(QStringLiteral("acc_service_flat_charge_update"), period + QStringList{C("Y"), C("Y")});
        else
            text = call(QStringLiteral("acc_billable_service_calculate"), period);
    }
    // No row is kept apart from a negative status here, though cmdCompute_Click counts both as
    // failed.
    std::unique_ptr<platform::Recordset> rs = firstRow(text);
    if (!rs)
        return std::nullopt;
    return StatusRow::read(*rs).sqlstatus;
}

void frmKVTBatchBillCompute::cmdCompute_Click()
{
    if (Grid->Rows() < 2)
        return;
    // The key, the kind of list and the row count are read once, so the whole run uses the same
    // procedure and the same columns.
    const QString key = tabKey();
    const bool documents = documentTab();
    const int rows = Grid->Rows();
    int computed = 0;
    int failed = 0;
    for (int r = 1; r < rows; ++r) {
        if (Grid->TextMatrix(r, kListFlag) != u"Y")
            continue;
        const QString client = Grid->TextMatrix(r, kListClient);
        // On a service tab each ticked client gets a billing reference of its own, drawn just
        // before its call. Unticked rows were skipped above and draw none.
        const QString reference = documents
                                      ? Grid->TextMatrix(r, kListDocument)
                                      : Get_Next_Seq(g_sClientWarehouse, QStringLiteral("BILLING REF"), QString());
        const std::optional<int> status = Compute_Row(key, client, reference);
        // A success with a message (a positive status) is a success; a computed row is
        // unticked, so that a second Compute does not bill it again.
        if (status && *status >= 0) {
            Grid->setTextMatrix(r, documents ? kListComputed : kListReference, reference);
            Grid->setTextMatrix(r, kListFlag, QStringLiteral("N"));
            ++computed;
        } else {
            // A failed row keeps its tick, so pressing Compute again sends the failed rows and
            // leaves out the computed ones.
            ++failed;
        }
    }
    // With five rows ticked and one answered by a negative status, this shows 4 computed and 1
    // failed. With nothing ticked it shows 0 and 0.
    Show_Message(QStringLiteral("Batch Computation Completed"),
                 Translate(QStringLiteral("Computed: %1, failed: %2")).arg(computed).arg(failed), platform::vbInformation);
}

void registerBatchBillComputeScreen()
{
    forms::registerForm(QStringLiteral("frmKVTBatchBillCompute"), [] { return new frmKVTBatchBillCompute; });
}

} // namespace billing
