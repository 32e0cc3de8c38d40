// The count management screen's stock-status mode: the client's inventory-status snapshot
// and when it was last taken, the inventory status file written through the client's
// export procedure, and the inventory status reports by item or by customer.

#include "queries/frmStockCountMgt.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

namespace queries {

using namespace controls;

// Creates the controls of the stock-status mode, then fetches them by name into the member
// pointers that the other methods use. It has to run before connectStatusExport, which connects
// those pointers. The table gives fraStockStatus as a parent without creating it, while fraReport
// is created in the table ahead of the controls placed inside it.
void frmStockCountMgt::declareStatusExport()
{
    declareControls(this, {
        {Kind::Label, "lblNote", "", 120, 3840, 7080, 855, "fraStockStatus", -1, WordWrap},
        {Kind::CheckBox, "chkRefreshSpanshot", "REFRESH SPANSHOT", 7320, 300, 3480, 315, "fraStockStatus", -1, 0, 1},
        {Kind::Label, "lblIncludes", "Includes", 7320, 705, 3480, 255, "fraStockStatus"},
        {Kind::CheckBox, "chkAdvanceReceipt", "Advance Receipt", 7440, 960, 3360, 315, "fraStockStatus"},
        {Kind::CheckBox, "chkAdvancePick", "Advance Picking", 7440, 1320, 3360, 315, "fraStockStatus"},
        {Kind::CheckBox, "chkWIP", "Work In Progress", 7440, 1680, 3360, 315, "fraStockStatus"},
        {Kind::Label, "lblLastUpdate", "Last Update", 7320, 2115, 1200, 255, "fraStockStatus"},
        {Kind::TextBox, "txtLastUpdate", "", 8580, 2070, 2220, 315, "fraStockStatus", -1, NoTabStop},
        {Kind::Label, "lblMaker", "User ID", 7320, 2505, 1200, 255, "fraStockStatus"},
        {Kind::TextBox, "txtMaker", "", 8580, 2460, 2220, 315, "fraStockStatus", -1, NoTabStop},
        {Kind::CommandButton, "cmdExport", "Generate Inventory Status file", 7320, 2940, 3480, 495, "fraStockStatus"},
        {Kind::Label, "lblFileName", "File Name", 120, 4875, 1200, 255, "fraStockStatus"},
        {Kind::TextBox, "txtFileName", "", 1380, 4830, 8880, 315, "fraStockStatus"},
        {Kind::CommandButton, "cmdBrowse", "...", 10320, 4830, 480, 315, "fraStockStatus"},
        {Kind::Frame, "fraReport", "Inventory Status Report", 120, 5400, 10680, 1680, "fraStockStatus"},
        {Kind::TabStrip, "tabReportOption", "", 120, 300, 4800, 375, "fraReport"},
        {Kind::Label, "lblReportCode", "Code", 120, 885, 1140, 255, "fraReport"},
        {Kind::ComboBox, "cboCode", "", 1260, 840, 2400, 315, "fraReport"},
        {Kind::TextBox, "txtCode", "", 3720, 840, 6720, 315, "fraReport", -1, NoTabStop},
    });
    // The lookup goes by the exact name in the table above, unusual spelling included, so a
    // control renamed in one place must be renamed in both.
    chkRefreshSpanshot_ = ctl<CheckBox>(this, QStringLiteral("chkRefreshSpanshot"));
    chkAdvanceReceipt_ = ctl<CheckBox>(this, QStringLiteral("chkAdvanceReceipt"));
    chkAdvancePick_ = ctl<CheckBox>(this, QStringLiteral("chkAdvancePick"));
    chkWIP_ = ctl<CheckBox>(this, QStringLiteral("chkWIP"));
    txtLastUpdate_ = ctl<TextBox>(this, QStringLiteral("txtLastUpdate"));
    txtMaker_ = ctl<TextBox>(this, QStringLiteral("txtMaker"));
    txtFileName_ = ctl<TextBox>(this, QStringLiteral("txtFileName"));
    tabReportOption_ = ctl<TabStrip>(this, QStringLiteral("tabReportOption"));
    cboCode_ = ctl<ComboBox>(this, QStringLiteral("cboCode"));
    txtCode_ = ctl<TextBox>(this, QStringLiteral("txtCode"));

    // The three sentences are translated one by one and joined with carriage returns, so each
    // needs its own entry to be translated.
    ctl<Label>(this, QStringLiteral("lblNote"))
        ->setCaption(Translate(QStringLiteral("Stock Take - Initialisation capture a snap-shot of the inventory status."))
                     + u'\r' + Translate(QStringLiteral("Before activation, ensure all tasks have been completed and confirmed."))
                     + u'\r' + Translate(QStringLiteral("No activity should take place until the stock take is completed.")));
    ctl<CommandButton>(this, QStringLiteral("cmdBrowse"))->setToolTipText(QStringLiteral("Browse / Show File Selection"));
    ctl<CommandButton>(this, QStringLiteral("cmdExport"))
        ->setToolTipText(QStringLiteral("Ensure that destination File Name is specified"));
    // With autoDefault off, Enter pressed in another field of a dialog does not set off the file
    // selection or the export.
    for (const char* name : {"cmdBrowse", "cmdExport"})
        ctl<CommandButton>(this, QString::fromLatin1(name))->setAutoDefault(false);
    // The keys are more than labels: the code lookups compare the selected key with CUSTOMER, and
    // Print_Report passes it on as a report parameter.
    tabReportOption_->Tabs().Add(1, QStringLiteral("ITEM"), QStringLiteral("By Item Code"));
    tabReportOption_->Tabs().Add(2, QStringLiteral("CUSTOMER"), QStringLiteral("By Customer"));
    cboCode_->setToolTipText(QStringLiteral("Customer - Leave BLANK if all customers is required"));
    txtCode_->setToolTipText(QStringLiteral("Customer Name / Description"));
    // These boxes only show what the code puts there: the last snapshot's time and user from
    // Show_Last_Snapshot, and the name that belongs to cboCode_.
    for (TextBox* box : {txtLastUpdate_, txtMaker_, txtCode_})
        Set_Control_Locked(box, true, 0);
}

// Ties the events of this mode to their handlers. Leaving the client box proposes a file name;
// leaving the code box looks up the description of what was typed.
void frmStockCountMgt::connectStatusExport()
{
    upperCaseTyping(cboCode_);
    connect(cboClient_, &ComboBox::LostFocus, this, &frmStockCountMgt::cboClient_LostFocus);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdBrowse")), &CommandButton::Click, this,
            &frmStockCountMgt::cmdBrowse_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdExport")), &CommandButton::Click, this,
            &frmStockCountMgt::cmdExport_Click);
    connect(tabReportOption_, &TabStrip::Click, this, &frmStockCountMgt::tabReportOption_Click);
    lookUpOnDropDown(cboCode_, [this] { cboCode_DropDown(); });
    connect(cboCode_, &ComboBox::LostFocus, this, &frmStockCountMgt::cboCode_LostFocus);
}

// ---- the file name --------------------------------------------------------------------------

QString frmStockCountMgt::proposedFileName() const
{
    // The extension is a parameter of the client; if it is blank, csv is used.
    QString extension = vb::Trim(Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_INTERFACE"),
                                                      QStringLiteral("EXPORT_FILE_EXT")));
    if (extension.isEmpty())
        extension = QStringLiteral("csv");
    // The name is the client code, the word stock and the date as day, month and two-digit year.
    // Client ABC on the fifth of March 2024 gets ABCstock050324.csv.
    const QString name = client() + QStringLiteral("stock") + platform::now().date().toString(QStringLiteral("ddMMyy"))
                         + u'.' + extension;
    // The client code and the extension are data that end up in a path, so the name is joined to
    // dataPath_ through safePathUnder and not by plain concatenation.
    return platform::safePathUnder(dataPath_, name);
}

// The proposal replaces the box only for another client, so that a name browsed or typed
// for this client stays.
void frmStockCountMgt::cboClient_LostFocus()
{
    // Both conditions count: a box that has been emptied gets a new proposal even if the client is
    // still the same.
    if (client() == proposedFor_ && !txtFileName_->Text().isEmpty())
        return;
    // Remembered at the moment of proposing, so that leaving the client box again without a change
    // does not overwrite a name the user has since edited.
    proposedFor_ = client();
    txtFileName_->setText(proposedFileName());
}

void frmStockCountMgt::cmdBrowse_Click()
{
    // The dialog opens on the data folder with the current name filled in. An empty result means
    // nothing was chosen, and the box then keeps its name.
    platform::FileDialogRequest request;
    request.folder = dataPath_;
    request.fileName = txtFileName_->Text();
    request.filter = QStringLiteral("Comma Delimited File (*.csv);;Text (*.txt);;Excel Files(*.xls *.xlsx);;All Files (*)");
    const QString chosen = platform::ui().openFileName(request);
    if (!chosen.isEmpty())
        txtFileName_->setText(chosen);
}

// ---- the snapshot ---------------------------------------------------------------------------

QString frmStockCountMgt::snapshotText() const
{
    // A box counts as Y only at the value 1; any other value is sent as N. The three flags go in
    // the order receipt, picking, work in progress, between the client and the user.
    const auto yn = [](const CheckBox* box) { return C(box->Value() == 1 ? QStringLiteral("Y") : QStringLiteral("N")); };
    return callText(QStringLiteral("get_stocktake_count"), {C(cboClient_->Text()), yn(chkAdvanceReceipt_),
                                                            yn(chkAdvancePick_), yn(chkWIP_), C(g_oLogin->User_ID())});
}

QString frmStockCountMgt::lastSnapshotText() const
{
    return callText(QStringLiteral("stocktake_last_get"), {C(cboClient_->Text())});
}

// Shows when the client's snapshot was last taken and by whom. Refresh_Stock_Snapshot calls it
// straight after asking for a new one.
void frmStockCountMgt::Show_Last_Snapshot()
{
    if (client().isEmpty())
        return;
    // No recordset at all and an empty one are told apart: the first leaves the screen as it is,
    // the second means the client has no snapshot on record and clears the screen.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lastSnapshotText());
    if (!rs)
        return;
    if (rs->Eof()) {
        cmdClear();
        return;
    }
    // In this format mmm is the month's short name, while mm straight after hh stands for minutes,
    // so the same letter serves for both.
    txtLastUpdate_->setText(vb::Format(rs->Fields(QStringLiteral("Last_Update")), QStringLiteral("dd mmm yyyy hh:mm:ss")));
    txtMaker_->setText(rs->Text(QStringLiteral("maker")));
    rs->Close();
}

// True unless the server refused the snapshot.
bool frmStockCountMgt::Refresh_Stock_Snapshot()
{
    framework::WaitCursor busy;
    // The result is held back until the boxes are refreshed. After a refusal too, they are read
    // from the server again and so show the snapshot that still stands.
    const bool taken = Execute_Update(snapshotText(), true);
    Show_Last_Snapshot();
    return taken;
}

// ---- the inventory status file ----------------------------------------------------------

void frmStockCountMgt::cmdExport_Click()
{
    // Read once at the start, so the export uses the file name as it stood at the click, whatever
    // the snapshot step does to the screen in between.
    QString fileName = vb::Trim(txtFileName_->Text());
    if (fileName.isEmpty()) {
        message(QStringLiteral("Please specify file destination."), platform::vbCritical);
        return;
    }
    // A refused snapshot stops the export: no file of figures that are not today's.
    if (chkRefreshSpanshot_->Value() == 1 && !Refresh_Stock_Snapshot())
        return;
    // Reached with a snapshot just taken, or with the refresh box unticked, in which case no new
    // one is asked for.
    framework::WaitCursor busy;
    // The export procedure is looked up in two steps: first the client's own parameter, then the
    // general setting for reports. A client with special needs can so have its own procedure while
    // the others share one.
    QString procedure = vb::Trim(Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_INTERFACE"),
                                                      QStringLiteral("EXPORT STOCK STATUS")));
    if (procedure.isEmpty())
        procedure = vb::Trim(Get_Report_Procedure(QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT STOCK STATUS")));
    // Blank in both places means that no export has been set up, and nothing is sent.
    if (procedure.isEmpty()) {
        message(QStringLiteral("Unable to Complete Data Export"), platform::vbCritical);
        return;
    }
    // The procedure's name comes from data: it is sent only as a plain name the server knows.
    if (!framework::isPlainProcedureName(procedure) || !Validate_Procedure(procedure)) {
        // The rejected name is put into the message, so that whoever is called can see which
        // setting to look at.
        Show_Message(QStringLiteral("Invalid Report / Procedure. Please contact vendor giving the code - "),
                     QStringLiteral("PROCEDURE EXPORT STOCK STATUS (") + procedure + u')', platform::vbCritical);
        message(QStringLiteral("Unable to Complete Data Export"), platform::vbCritical);
        return;
    }
    // The procedure name goes into the call as it is, without quoting, which is why it must pass
    // both checks above first. The client code goes through C like any other text argument.
    const QString call = procedure + u' ' + C(cboClient_->Text());
    if (ExportGeneric(call, fileName, false, QString(), QString(), QStringLiteral("cmdExport_Click")))
        message(QStringLiteral("Data Export Completed."), platform::vbInformation);
    else
        message(QStringLiteral("Unable to Complete Data Export"), platform::vbCritical);
}

// ---- the reports -------------------------------------------------------------------------------

void frmStockCountMgt::tabReportOption_Click()
{
    // A code chosen under one option means nothing under the other, so the list, the typed code
    // and its description are all dropped when the option changes.
    cboCode_->Clear();
    cboCode_->setText(QString());
    txtCode_->setText(QString());
}

void frmStockCountMgt::cboCode_DropDown()
{
    // What is typed so far is the search text for the lookup. CUSTOMER searches the client's
    // customers by name; any other key searches its active items. Either way txtCode_ is handed
    // over to receive the description.
    QString typed = cboCode_->Text();
    if (selectedKey(tabReportOption_) == u"CUSTOMER")
        Customer_Help(cboCode_, client(), typed, QStringLiteral("NAME"), txtCode_);
    else
        Item_Help(cboCode_, client(), typed, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtCode_, QString());
}

void frmStockCountMgt::cboCode_LostFocus()
{
    const QString code = vb::Trim(cboCode_->Text());
    if (code.isEmpty())
        return;
    // Covers a code typed by hand and not picked from the list: its description is fetched by the
    // same CUSTOMER or item choice as in cboCode_DropDown.
    txtCode_->setText(selectedKey(tabReportOption_) == u"CUSTOMER" ? Get_Customer_Name(client(), code)
                                                                   : Get_Product_Description(client(), code));
}

// Chooses the report by the selected tab and passes four parameters in a fixed order: client,
// option, code and the detail flag.
void frmStockCountMgt::Print_Report(bool preview)
{
    const QString option = selectedKey(tabReportOption_);
    if (client().isEmpty()) {
        message(QStringLiteral("Error! Client must be specified."), 0);
        Set_Focus(cboClient_);
        return;
    }
    // The item report is the starting choice, and only the CUSTOMER option replaces it.
    QString report = QStringLiteral("StockTake Inventory Status.rpt");
    bool detail = false;
    if (option == u"CUSTOMER") {
        report = QStringLiteral("StockTake Inventory Status - Customer.rpt");
        // Detail is asked for only with the customer report; the item report goes out with N.
        detail = askYesNo(Translate(QStringLiteral("Print with Detail?")), true);
    }
    QString code = vb::Trim(cboCode_->Text());
    // A blank code is sent as the word ALL, so all customers or all items are asked for by name
    // and not by an empty parameter.
    if (code.isEmpty())
        code = QStringLiteral("ALL");
    // For client ABC by customer, with no code and detail wanted, the parameters are ABC,
    // CUSTOMER, ALL and Y.
    runReport(report, {client(), option, code, detail ? QStringLiteral("Y") : QStringLiteral("N")}, preview);
}

} // namespace queries
