// Data Export Definition: the screen frame, its opening and tool-bar commands, and the
// export page. The import page (fixed-position layouts) is in frmUDFInterface_Import.cpp.

#include "interfaces/frmUDFInterface.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Grid.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace controls;
using framework::callText;

namespace {

// Both keys are upper case because tabPage_Click raises the tab's key before comparing; the export
// tab itself is added with the key "Export".
const QString kExportPage = QStringLiteral("EXPORT");
const QString kImportPage = QStringLiteral("IMPORT");


} // namespace

// Works in a fixed order: the table creates the controls, the pointers are fetched by name, the
// tabs are added and the events are connected last. No data is read here; that is left to
// loadScreen.
frmUDFInterface::frmUDFInterface() : Screen(QStringLiteral("frmUDFInterface"), 12000, 8100)
{
    setCaption(QStringLiteral("Data Export Definition"));
    // The name after the four measurements is the containing frame. It stands earlier in the table
    // than its contents, and their positions are relative to it. The two page frames cover the
    // same area, with the import page hidden at first. The text of lblMaximum spells out 10, so a
    // change of kMaxCriteria has to be made there too.
    declareControls(this, {
        {Kind::TabStrip, "tabPage", "", 120, 120, 11760, 7860},
        // The export page.
        {Kind::Frame, "fraExport", "", 240, 540, 11520, 7320, "", -1, NoBorder},
        {Kind::Label, "lblExportOption", "Data Export Option", 0, 60, 1800, 255, "fraExport"},
        {Kind::ComboBox, "cboExportOption", "", 1860, 0, 3000, 315, "fraExport"},
        {Kind::Label, "lblDescr", "Description", 5040, 60, 1100, 255, "fraExport"},
        {Kind::TextBox, "txtDescr", "", 6180, 0, 5220, 315, "fraExport"},
        {Kind::Label, "lblDataSource", "Data Source", 0, 480, 1800, 255, "fraExport"},
        {Kind::ComboBox, "cboDataSource", "", 1860, 420, 3000, 315, "fraExport", -1, 0, 2},
        {Kind::TabStrip, "tabOption", "", 0, 840, 3720, 420, "fraExport"},
        {Kind::Frame, "fraAvail", "Available Fields", 0, 1320, 3720, 5880, "fraExport"},
        {Kind::FlexGrid, "grdAvail", "", 120, 300, 3480, 5460, "fraAvail"},
        {Kind::Frame, "fraField", "Required Fields", 5160, 900, 6240, 2520, "fraExport"},
        {Kind::FlexGrid, "grdField", "", 120, 300, 6000, 2100, "fraField"},
        {Kind::Frame, "fraSelect", "Selection Criteria Definition", 5160, 3540, 6240, 3660, "fraExport"},
        {Kind::FlexGrid, "grdSelect", "", 120, 300, 6000, 1980, "fraSelect"},
        {Kind::Label, "lblSelectName", "Prompt Description", 120, 2460, 1900, 255, "fraSelect"},
        {Kind::TextBox, "txtSelectName", "", 2100, 2400, 2500, 315, "fraSelect"},
        {Kind::Label, "lblSelectOperator", "Select Operator", 120, 2880, 1900, 255, "fraSelect"},
        {Kind::ComboBox, "cboSelectOperator", "", 2100, 2820, 1500, 315, "fraSelect", -1, 0, 2},
        {Kind::CommandButton, "cmdUpdate", "Update", 4740, 2400, 1260, 375, "fraSelect"},
        {Kind::Label, "lblMaximum", "Maximum Parameters enabled = 10", 120, 3300, 4200, 255, "fraSelect"},
        // The import page.
        {Kind::Frame, "fraImport", "", 240, 540, 11520, 7320, "", -1, NoBorder | Hidden},
        {Kind::Label, "lblClient", "Client", 0, 60, 1100, 255, "fraImport"},
        {Kind::ComboBox, "cboClient", "", 1200, 0, 2000, 315, "fraImport"},
        {Kind::FlexGrid, "grdImport", "", 0, 420, 5400, 2640, "fraImport"},
        {Kind::Label, "lblDataID", "Data ID", 5640, 480, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtDataID", "", 7020, 420, 1500, 315, "fraImport"},
        {Kind::Label, "lblDataName", "Data Name", 5640, 840, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtDataName", "", 7020, 780, 4380, 315, "fraImport"},
        {Kind::Label, "lblDataString", "Sample String", 5640, 1200, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtDataString", "", 7020, 1140, 4380, 315, "fraImport"},
        {Kind::Label, "lblDataPos", "Start", 5640, 1560, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtDataPos", "", 7020, 1500, 800, 315, "fraImport"},
        {Kind::Label, "lblDataLen", "Length", 8040, 1560, 800, 255, "fraImport"},
        {Kind::TextBox, "txtDataLen", "", 8880, 1500, 800, 315, "fraImport"},
        {Kind::FlexGrid, "grdImportData", "", 0, 3180, 5400, 4080, "fraImport"},
        {Kind::Label, "lblFieldID", "Field ID", 5640, 3240, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtFieldID", "", 7020, 3180, 1500, 315, "fraImport"},
        {Kind::Label, "lblFieldName", "Field Name", 5640, 3600, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtFieldName", "", 7020, 3540, 4380, 315, "fraImport"},
        {Kind::Label, "lblFieldType", "Field Type", 5640, 3960, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtFieldType", "", 7020, 3900, 800, 315, "fraImport"},
        {Kind::Label, "lblStart", "Start", 5640, 4320, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtStart", "", 7020, 4260, 800, 315, "fraImport"},
        {Kind::Label, "lblWidth", "Length", 8040, 4320, 800, 255, "fraImport"},
        {Kind::TextBox, "txtWidth", "", 8880, 4260, 800, 315, "fraImport"},
        {Kind::Label, "lblFieldFlag", "Flag", 5640, 4680, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtFieldFlag", "", 7020, 4620, 800, 315, "fraImport"},
        {Kind::Label, "lblFieldValue", "Field Value", 5640, 5040, 1300, 255, "fraImport"},
        {Kind::TextBox, "txtFieldValue", "", 7020, 4980, 4380, 315, "fraImport", -1, Locked | NoTabStop},
    });
    // The names are plain strings that must match the table above, and the type given must match
    // the control's kind. The compiler checks neither, so a renamed control has to be changed in
    // both places.
    tabPage = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    tabOption = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    fraExport = ctl<Frame>(this, QStringLiteral("fraExport"));
    fraImport = ctl<Frame>(this, QStringLiteral("fraImport"));
    cboExportOption = ctl<ComboBox>(this, QStringLiteral("cboExportOption"));
    txtDescr = ctl<TextBox>(this, QStringLiteral("txtDescr"));
    cboDataSource = ctl<ComboBox>(this, QStringLiteral("cboDataSource"));
    grdAvail = ctl<FlexGrid>(this, QStringLiteral("grdAvail"));
    grdField = ctl<FlexGrid>(this, QStringLiteral("grdField"));
    grdSelect = ctl<FlexGrid>(this, QStringLiteral("grdSelect"));
    txtSelectName = ctl<TextBox>(this, QStringLiteral("txtSelectName"));
    cboSelectOperator = ctl<ComboBox>(this, QStringLiteral("cboSelectOperator"));
    cmdUpdate = ctl<CommandButton>(this, QStringLiteral("cmdUpdate"));
    cboClient = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    grdImport = ctl<FlexGrid>(this, QStringLiteral("grdImport"));
    grdImportData = ctl<FlexGrid>(this, QStringLiteral("grdImportData"));
    txtDataID = ctl<TextBox>(this, QStringLiteral("txtDataID"));
    txtDataName = ctl<TextBox>(this, QStringLiteral("txtDataName"));
    txtDataString = ctl<TextBox>(this, QStringLiteral("txtDataString"));
    txtDataPos = ctl<TextBox>(this, QStringLiteral("txtDataPos"));
    txtDataLen = ctl<TextBox>(this, QStringLiteral("txtDataLen"));
    txtFieldID = ctl<TextBox>(this, QStringLiteral("txtFieldID"));
    txtFieldName = ctl<TextBox>(this, QStringLiteral("txtFieldName"));
    txtFieldType = ctl<TextBox>(this, QStringLiteral("txtFieldType"));
    txtStart = ctl<TextBox>(this, QStringLiteral("txtStart"));
    txtWidth = ctl<TextBox>(this, QStringLiteral("txtWidth"));
    txtFieldFlag = ctl<TextBox>(this, QStringLiteral("txtFieldFlag"));
    txtFieldValue = ctl<TextBox>(this, QStringLiteral("txtFieldValue"));

    tabPage->Tabs().Add(0, QStringLiteral("Export"), QStringLiteral("Export"))
        ->setToolTipText(QStringLiteral("Interface Export Definition"));
    tabPage->Tabs().Add(0, QStringLiteral("IMPORT"), QStringLiteral("Import"))
        ->setToolTipText(QStringLiteral("Interface Import Definition"));
    // The two add targets of a click in the available fields.
    tabOption->Tabs().Add(0, QStringLiteral("SELECT"), QStringLiteral("Add to Select"))
        ->setToolTipText(QStringLiteral("Add to Select Grid"));
    // This key is compared exactly as written in grdAvail_Click, without the upper-casing the page
    // keys get.
    tabOption->Tabs().Add(0, QStringLiteral("REQUIRED"), QStringLiteral("Add to Required"))
        ->setToolTipText(QStringLiteral("Add to Required Grid"));
    ctl<Frame>(this, QStringLiteral("fraAvail"))->setToolTipText(QStringLiteral("Specify option and Click to Add"));
    ctl<Frame>(this, QStringLiteral("fraField"))->setToolTipText(QStringLiteral("Double Click to Remove"));
    ctl<Frame>(this, QStringLiteral("fraSelect"))
        ->setToolTipText(QStringLiteral("Click to Select | Double Click to Remove"));

    // Connected after the pointers are set, since the handlers use them without testing for null.
    connect(tabPage, &TabStrip::Click, this, &frmUDFInterface::tabPage_Click);
    connect(tabOption, &TabStrip::Click, this, &frmUDFInterface::tabOption_Click);
    connect(cboExportOption, &ComboBox::Click, this, &frmUDFInterface::cboExportOption_Click);
    connect(cboDataSource, &ComboBox::Click, this, &frmUDFInterface::cboDataSource_Click);
    connect(grdAvail, &FlexGrid::Click, this, &frmUDFInterface::grdAvail_Click);
    connect(grdField, &FlexGrid::DblClick, this, &frmUDFInterface::grdField_DblClick);
    connect(grdSelect, &FlexGrid::Click, this, &frmUDFInterface::grdSelect_Click);
    connect(grdSelect, &FlexGrid::DblClick, this, &frmUDFInterface::grdSelect_DblClick);
    connect(cmdUpdate, &CommandButton::Click, this, &frmUDFInterface::cmdUpdate_Click);
    connect(cboClient, &ComboBox::Change, this, &frmUDFInterface::cboClient_Change);
    connect(cboClient, &ComboBox::DropDown, this, &frmUDFInterface::cboClient_DropDown);
    connect(grdImport, &FlexGrid::Click, this, &frmUDFInterface::grdImport_Click);
    connect(grdImportData, &FlexGrid::Click, this, &frmUDFInterface::grdImportData_Click);
    // Start and length share one pair of handlers, as a change of either one moves the piece cut
    // from the sample.
    for (TextBox* box : {txtStart, txtWidth}) {
        connect(box, &TextBox::Change, this, &frmUDFInterface::txtStartOrWidth_Change);
        connect(box, &TextBox::LostFocus, this, &frmUDFInterface::txtStartOrWidth_LostFocus);
    }
}

frmUDFInterface::~frmUDFInterface() = default;

// Sets up the grids' titles, fills the lists and then puts the two tab strips into a defined
// state. The titles come first because the grids' rows are loaded and counted below that heading
// row.
void frmUDFInterface::loadScreen()
{
    Show_Current_Client(cboClient);
    Load_Grid_Title(QStringLiteral("UDFEXPORT1"), 0, *grdSelect, nullptr, QString());
    // The required and the available fields use the same title layout, so a field name stands in
    // the same column in both grids.
    Load_Grid_Title(QStringLiteral("UDFEXPORT2"), 0, *grdField, nullptr, QString());
    Load_Grid_Title(QStringLiteral("UDFEXPORT2"), 0, *grdAvail, nullptr, QString());
    Load_Grid_Title(QStringLiteral("ITFFIXEDM"), 0, *grdImport, nullptr, QString());
    Load_Grid_Title(QStringLiteral("ITFFIXEDD"), 0, *grdImportData, nullptr, QString());

    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(QStringLiteral("data_source_get "), {}));
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString source = rs->Text(QStringLiteral("data_source"));
            // Only sources whose name begins with "VIEW_" are offered, whatever their case:
            // "view_stock" is listed, "stock" is not.
            if (vb::UCase(vb::Left(source, 5)) == u"VIEW_")
                cboDataSource->AddItem(source);
        }
        rs->Close();
    }
    // An empty list has no entry 0 to select, for instance after a failed call. The operator list
    // below needs no such test, as its entries are fixed.
    if (cboDataSource->ListCount() > 0)
        cboDataSource->setListIndex(0);
    Load_Export_Names();
    for (const char* op : {"=", ">=", "<=", "LIKE", "NOT LIKE", "<>"})
        cboSelectOperator->AddItem(QString::fromLatin1(op));
    cboSelectOperator->setListIndex(0);
    // The handlers are called directly because pageKey_ and addTarget_ are empty until they have
    // run, and the tool-bar commands choose their page by pageKey_.
    tabOption_Click();
    tabPage_Click();
    // For other users the strip is disabled, so they stay on the page selected at opening.
    tabPage->setEnabled(g_oLogin->User_ID() == u"TORVEKA1");
}

// The same procedure serves two uses: without an argument it lists the definitions, with a name it
// gives that one (cboExportOption_Click). The list is emptied before the call, so it stays empty
// if the call fails.
void frmUDFInterface::Load_Export_Names()
{
    cboExportOption->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(QStringLiteral("udf_export_master_get "), {}));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext())
        cboExportOption->AddItem(rs->Text(QStringLiteral("export_name")));
    rs->Close();
}

// Row 0 holds the titles and is not counted: a grid of 4 rows has 3 data rows, one with titles
// only has 0.
int frmUDFInterface::dataRows(const FlexGrid& grid)
{
    return grid.Rows() - 1;
}

void frmUDFInterface::tabPage_Click()
{
    Tab* selected = tabPage->SelectedItem();
    // Without a selected tab the export page is taken. The key decides which frame shows and also
    // what Clear and Save act on.
    pageKey_ = selected ? vb::UCase(selected->Key()) : kExportPage;
    fraExport->setVisible(pageKey_ == kExportPage);
    fraImport->setVisible(pageKey_ == kImportPage);
    // The record types are read again at each change to the import page, not once at opening.
    if (pageKey_ == kImportPage)
        Load_Record_Types();
}

void frmUDFInterface::tabOption_Click()
{
    Tab* selected = tabOption->SelectedItem();
    // Kept for grdAvail_Click, which adds the clicked field to the grid named here. Without a
    // selected tab fields go to the criteria.
    addTarget_ = selected ? selected->Key() : QStringLiteral("SELECT");
}

void frmUDFInterface::cmdClear()
{
    if (pageKey_ == kExportPage) {
        // Deselecting and emptying the text are separate steps, as this box also takes a typed
        // name that is not in its list.
        cboExportOption->setListIndex(-1);
        cboExportOption->setText(QString());
        txtDescr->setText(QString());
        // One row is the title row, so this removes the data rows only. The data source and its
        // available fields stay, ready for a new definition.
        grdSelect->setRows(1);
        grdField->setRows(1);
        return;
    }
    Clear_Import();
}

void frmUDFInterface::cmdSave()
{
    if (pageKey_ == kExportPage)
        Save_Export();
    else
        Save_Import();
}

void frmUDFInterface::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- the export page ----------------------------------------------------------------------

void frmUDFInterface::cboExportOption_Click()
{
    // Shows the stored definition of the chosen name. Save_Export calls this too, to read back
    // what it has just written.
    const QString name = cboExportOption->Text();
    if (vb::Trim(name).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(QStringLiteral("udf_export_master_get "), {name}));
    // An unknown name leaves the screen as it is, so a new name can be given to the definition on
    // show.
    if (!rs || rs->Eof())
        return;
    txtDescr->setText(rs->Text(QStringLiteral("export_descr")));
    // Taken out of the recordset before it is closed, because the search below needs it
    // afterwards.
    const QString source = vb::Trim(rs->Text(QStringLiteral("table_name")));
    rs->Close();
    // When the definition's source is not in the list, the available fields on show belong to some
    // other source and are removed.
    if (!Find_In_List(source, cboDataSource))
        grdAvail->setRows(1);
    // The rows of the definition shown before are dropped first, so they cannot remain beside the
    // new ones.
    grdSelect->setRows(1);
    Load_Grid(*grdSelect, callText(QStringLiteral("udf_export_select_get "), {name}));
    grdField->setRows(1);
    Load_Grid(*grdField, callText(QStringLiteral("udf_export_detail_get "), {name}));
}

void frmUDFInterface::cboDataSource_Click()
{
    // Emptied before loading, so the fields of the previous source do not stay on show with the
    // new one.
    grdAvail->setRows(1);
    Load_Grid(*grdAvail, callText(QStringLiteral("data_source_field_get "), {cboDataSource->Text()}));
}

void frmUDFInterface::grdAvail_Click()
{
    if (dataRows(*grdAvail) < 1)
        return;
    // The cell clicked, before the highlight moves the current cell along its row.
    const QString field = grdAvail->Text();
    availRow_ = Grid_Select_Row(availRow_, *grdAvail);
    // Only the exact key "REQUIRED" leads to the export fields; any other value adds a criterion.
    FlexGrid& target = addTarget_ == u"REQUIRED" ? *grdField : *grdSelect;
    if (&target == grdSelect) {
        // At most ten criteria, without a word: the eleventh click adds nothing.
        if (dataRows(*grdSelect) >= kMaxCriteria)
            return;
        // The leading tab skips column 0, so the field lands in column 1. The prompt (column 0)
        // and the operator (column 2) stay empty until cmdUpdate_Click fills them, and Save_Export
        // refuses the row before that.
        grdSelect->AddItem(u'\t' + field);
    } else {
        // Here the field goes into column 0, the column Save_Export reads it from. There is no
        // upper limit as there is for the criteria.
        grdField->AddItem(field);
    }
    // The title row can be fixed only while a data row stands below it: with 2 rows it is fixed,
    // with 1 it is not.
    target.setFixedRows(target.Rows() > 1 ? 1 : 0);
}

void frmUDFInterface::removeCurrentRow(FlexGrid& grid)
{
    if (dataRows(grid) < 1)
        return;
    // Read before the fixed rows are changed, as that may move the grid's current row.
    const int row = grid.Row();
    // The grid cannot remove its last row that is not fixed, so the titles are released first when
    // only one data row is left: 3 rows keep 1 fixed, 2 rows keep none. What remains in the second
    // case is the title row alone.
    grid.setFixedRows(grid.Rows() > 2 ? 1 : 0);
    // Row 0 holds the titles and must not be removed, which matters most once it is no longer
    // fixed.
    if (row >= 1 && row < grid.Rows())
        grid.RemoveItem(row);
}

void frmUDFInterface::grdField_DblClick()
{
    removeCurrentRow(*grdField);
    // The rows below have moved up, so a remembered row number would point at another field or
    // past the end.
    fieldRow_ = 0;
}

void frmUDFInterface::grdSelect_DblClick()
{
    removeCurrentRow(*grdSelect);
    // Forgets the highlighted row, since after the removal its number belongs to a different
    // criterion or to none. The next click starts afresh.
    selectRow_ = 0;
}

void frmUDFInterface::grdSelect_Click()
{
    if (dataRows(*grdSelect) < 1)
        return;
    // The row highlighted before goes in and the new one comes back, so the old highlight can be
    // taken off. The same pattern serves the available fields.
    selectRow_ = Grid_Select_Row(selectRow_, *grdSelect);
    const int row = int(selectRow_);
    txtSelectName->setText(grdSelect->TextMatrix(row, 0));
    const QString op = grdSelect->TextMatrix(row, 2);
    // A criterion just added has no operator yet. The box then keeps its last choice, which the
    // update can take over as it is.
    if (!op.isEmpty())
        Find_In_List(op, cboSelectOperator);
}

// Writes the prompt and the operator into the current criterion. The field in column 1 is left
// alone: it can be changed only by removing the row and adding another.
void frmUDFInterface::cmdUpdate_Click()
{
    if (vb::Trim(txtSelectName->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please input Select description"), QString(), platform::vbInformation);
        return;
    }
    if (vb::Trim(cboSelectOperator->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please input Select Operator"), QString(), platform::vbInformation);
        return;
    }
    if (dataRows(*grdSelect) < 1)
        return;
    // Keeps the title row from being overwritten: a current row of 0 becomes 1. The test before it
    // makes sure that row 1 exists.
    const int row = std::max(1, grdSelect->Row());
    grdSelect->setTextMatrix(row, 0, txtSelectName->Text());
    grdSelect->setTextMatrix(row, 2, cboSelectOperator->Text());
    // Emptied so the same prompt is not written to the next criterion by mistake; the operator
    // stays selected.
    txtSelectName->setText(QString());
}

// Checks everything before the first write, then stores the master record, and only if the server
// accepts it the criteria and the fields. At least one of each is required.
void frmUDFInterface::Save_Export()
{
    if (dataRows(*grdSelect) < 1) {
        Show_Message(QStringLiteral("No Select criteria specified"), QString(), platform::vbCritical);
        return;
    }
    if (dataRows(*grdField) < 1) {
        Show_Message(QStringLiteral("No data structure defined"), QString(), platform::vbCritical);
        return;
    }
    // Catches criteria added by a click but never completed with a prompt and an operator. The
    // first such row stops the save, with nothing written yet.
    for (int r = 1; r < grdSelect->Rows(); ++r) {
        if (grdSelect->TextMatrix(r, 0).isEmpty() || grdSelect->TextMatrix(r, 2).isEmpty()) {
            Show_Message(QStringLiteral("Specified Select criteria invalid"), QString(), platform::vbCritical);
            return;
        }
    }
    const QString name = cboExportOption->Text();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText(
        QStringLiteral("udf_export_master_update "), {name, txtDescr->Text(), cboDataSource->Text(), g_oLogin->User_ID()}));
    if (!rs || rs->Eof())
        return;
    // The status is read before the recordset is closed. Its message is shown for success and
    // refusal alike, and any status other than 0 ends the save before the rows are sent.
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    if (status.sqlstatus != 0)
        return;
    // The grid row number goes along as the position, so the order on the screen is the order
    // stored. It starts at 1 because row 0 holds the titles.
    for (int r = 1; r < grdSelect->Rows(); ++r)
        Execute_Command(callText(QStringLiteral("udf_export_select_update "),
                                 {name, QString::number(r), grdSelect->TextMatrix(r, 0), grdSelect->TextMatrix(r, 1),
                                  grdSelect->TextMatrix(r, 2), g_oLogin->User_ID()}));
    // Here, too, the row number gives the position, which sets the order of the exported fields:
    // the third row is sent with 3.
    for (int r = 1; r < grdField->Rows(); ++r)
        Execute_Command(callText(QStringLiteral("udf_export_detail_update "),
                                 {name, QString::number(r), grdField->TextMatrix(r, 0), g_oLogin->User_ID()}));
    // Reads the definition back, so the grids show what the server holds and not what was typed.
    cboExportOption_Click();
}

void frmUDFInterface::cmdDelete()
{
    const QString name = cboExportOption->Text();
    if (vb::Trim(name).isEmpty())
        return;
    // Anything but an explicit Yes, such as closing the box, leaves the definition in place.
    if (platform::ui().msgBox(Translate(QStringLiteral("Confirm Deletion of Export Definition?")),
                              platform::vbYesNo + platform::vbQuestion, g_sAppTitle)
        != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("udf_export_delete "), {name, g_oLogin->User_ID()}));
    if (rs && !rs->Eof()) {
        const StatusRow status = StatusRow::read(*rs);
        rs->Close();
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    }
    // Done whatever the answer was, so the list matches the server again. Only the names are
    // reloaded; the grids keep their rows until they are cleared or another definition is chosen.
    Load_Export_Names();
}
