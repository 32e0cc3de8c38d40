// The customs lots registry: the instance of the miscellaneous tools screen tagged
// "g_fCustomLot". It lists a warehouse's customs lots per product group, looks one up,
// reassigns it to another client, and allocates new ones by printing or previewing the
// allocation report, whose data source makes them on the server; the screen keeps none.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"

#include <algorithm>
#include <cmath>

namespace {

// Each text argument of the registry's server calls passes through here before it is joined to the
// statement.
QString lotText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

} // namespace

// Builds the controls inside the fraLotCustom frame and ties their events to the handlers below.
// The other methods find the controls again by these name strings, so a renamed control must be
// renamed in each of them too.
void frmMiscTool::Declare_Registry_Controls()
{
    using namespace controls;
    const QString f = QStringLiteral("fraLotCustom");
    declareControls(this, {
        {Kind::Label, "lblProductType", "Product Group", 240, 300, 1800, 255, f},
        {Kind::ComboBox, "cboProductType", "", 240, 570, 1800, 315, f},
        {Kind::Label, "lblNoLot", "Number of Lot #", 2280, 300, 1700, 255, f},
        {Kind::TextBox, "txtNoLot", "", 2280, 570, 1400, 315, f},
        {Kind::Label, "lblCustomRef", "Reference", 4100, 300, 2400, 255, f},
        {Kind::TextBox, "txtCustomRef", "", 4100, 570, 2400, 315, f},
        {Kind::Label, "lblLotNo", "Lot Number", 240, 1020, 2400, 255, f},
        {Kind::TextBox, "txtLotNo", "", 240, 1290, 2400, 315, f},
        {Kind::Label, "lblAssigned", "Client", 2880, 1020, 1800, 255, f},
        {Kind::ComboBox, "cboAssigned", "", 2880, 1290, 1800, 315, f},
        {Kind::Label, "lblRemark", "Remarks", 4920, 1020, 3700, 255, f},
        {Kind::TextBox, "txtRemark", "", 4920, 1290, 3700, 315, f},
        {Kind::FlexGrid, "grdLotCustoms", "", 120, 1860, 8595, 4815, f},
    });
    ctl<TextBox>(this, "txtNoLot")
        ->setToolTip(QStringLiteral(
            "Number of Customs Lot Numbering Required - Click Print/Preview to generate lot numbers"));
    ctl<TextBox>(this, "txtCustomRef")->setToolTip(QStringLiteral("Number of Customs Lot Numbering Required"));
    // The events are tied after declareControls, once the controls exist. Neither combo is filled
    // here: each gets its value from a look-up when it is dropped down.
    connect(ctl<ComboBox>(this, "cboProductType"), &ComboBox::DropDown, this, &frmMiscTool::cboProductType_DropDown);
    connect(ctl<FlexGrid>(this, "grdLotCustoms"), &FlexGrid::Click, this, &frmMiscTool::grdLotCustoms_Click);
    connect(ctl<TextBox>(this, "txtLotNo"), &TextBox::LostFocus, this, &frmMiscTool::txtLotNo_LostFocus);
    connect(ctl<ComboBox>(this, "cboAssigned"), &ComboBox::DropDown, this, &frmMiscTool::cboAssigned_DropDown);
}

QString frmMiscTool::toolBarLetters() const
{
    return registryInstance() ? QStringLiteral("CGSPV") : QString();
}

void frmMiscTool::Setup_Registry()
{
    // The grid's columns come from the WHSECUSTOMLOT layout, while the code below reads them by
    // number: 0 lot, 1 client, 2 reference, 6 remarks. A change to the layout's column order has
    // to be matched in grdLotCustoms_Click and Save_Customs_Lot.
    Load_Grid_Title(QStringLiteral("WHSECUSTOMLOT"), 0, *controls::ctl<controls::FlexGrid>(this, "grdLotCustoms"),
                    nullptr, QString());
    Set_Tool_Bar(objectName(), Caption(), toolBarLetters());
}

void frmMiscTool::cmdClear()
{
    // Other instances of this screen share the method but not these fields, so they leave at once.
    if (!registryInstance())
        return;
    for (const char* box : {"txtCustomRef", "txtLotNo", "txtNoLot", "txtRemark"})
        controls::ctl<controls::TextBox>(this, QLatin1String(box))->setText(QString());
    // The product group and the listed rows stay, so the user can go on with another lot of the
    // same group.
    auto* assigned = controls::ctl<controls::ComboBox>(this, "cboAssigned");
    assigned->Clear();
    assigned->setText(QString());
}

void frmMiscTool::cmdGet()
{
    if (toolCode_ == u"LOT_CUSTOMS")
        Load_Customs_Lots();
}

void frmMiscTool::cmdSave()
{
    if (toolCode_ == u"LOT_CUSTOMS")
        Save_Customs_Lot();
}

// Refills the grid from the server for the chosen warehouse and product group. It runs from
// cmdGet, and so also after a product group is picked.
void frmMiscTool::Load_Customs_Lots()
{
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdLotCustoms");
    // One row is left, the heading. lotRow_ is a row number in this grid, so it goes back to 0,
    // meaning no lot selected, before other rows take the old places.
    grid->setRows(1);
    lotRow_ = 0;
    // Call_Text takes the procedure and its first argument; further arguments are appended with
    // commas, in the order the procedure expects. With only these two the answer is a list;
    // txtLotNo_LostFocus adds client and lot to the same procedure to find one.
    Load_Grid(*grid, Call_Text(QStringLiteral("warehouse_custom_lot_get"), lotText(cboCode_->Text()))
                         + QStringLiteral(", ")
                         + lotText(controls::ctl<controls::ComboBox>(this, "cboProductType")->Text()));
}

void frmMiscTool::cboProductType_DropDown()
{
    // The listed lots belong to the former group, so they go before the look-up opens. If the
    // group is then left blank, the grid stays empty instead of showing lots of another group.
    controls::ctl<controls::FlexGrid>(this, "grdLotCustoms")->setRows(1);
    lotRow_ = 0;
    auto* group = controls::ctl<controls::ComboBox>(this, "cboProductType");
    Parameter_Help(QStringLiteral("PRODUCT GROUP"), group);
    // The look-up chose the value: the combo's own list stays shut.
    framework::lookup::closeListAfterLookUp(group);
    if (!group->Text().trimmed().isEmpty())
        cmdGet();
}

// Copies the clicked lot into the edit fields, from where Save_Customs_Lot sends it, and remembers
// its row in lotRow_ so that the save can update the grid.
void frmMiscTool::grdLotCustoms_Click()
{
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdLotCustoms");
    // The heading counts as a row, so fewer than two rows means there is no lot to pick.
    if (grid->Rows() < 2)
        return;
    // The row selected before goes in and the new one comes back; a result below 1 is no lot row
    // and leaves the fields as they were.
    lotRow_ = Grid_Select_Row(lotRow_, *grid);
    if (lotRow_ < 1)
        return;
    const int row = int(lotRow_);
    controls::ctl<controls::TextBox>(this, "txtLotNo")->setText(grid->TextMatrix(row, 0));
    Combo_Show_Value(controls::ctl<controls::ComboBox>(this, "cboAssigned"), grid->TextMatrix(row, 1));
    controls::ctl<controls::TextBox>(this, "txtCustomRef")->setText(grid->TextMatrix(row, 2));
    controls::ctl<controls::TextBox>(this, "txtRemark")->setText(grid->TextMatrix(row, 6));
}

// Looks up a typed lot when the user leaves the box and fills in its client and reference. A blank
// box asks nothing, and a lot the server does not find leaves the fields as typed.
void frmMiscTool::txtLotNo_LostFocus()
{
    auto* lot = controls::ctl<controls::TextBox>(this, "txtLotNo");
    if (lot->Text().trimmed().isEmpty())
        return;
    auto* assigned = controls::ctl<controls::ComboBox>(this, "cboAssigned");
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        Call_Text(QStringLiteral("warehouse_custom_lot_get"), lotText(cboCode_->Text())) + QStringLiteral(", ")
        + lotText(controls::ctl<controls::ComboBox>(this, "cboProductType")->Text()) + QStringLiteral(", ")
        + lotText(assigned->Text()) + QStringLiteral(", ") + lotText(lot->Text()));
    if (!rs)
        return;
    if (rs->RecordCount() > 0) {
        // The server's own form of the lot number replaces what was typed, so a later save sends
        // that form.
        lot->setText(rs->Text(QStringLiteral("custom_lot")));
        Combo_Show_Value(assigned, rs->Text(QStringLiteral("Client")));
        controls::ctl<controls::TextBox>(this, "txtCustomRef")->setText(rs->Text(QStringLiteral("ref_no")));
    }
    rs->Close();
}

void frmMiscTool::cboAssigned_DropDown()
{
    auto* assigned = controls::ctl<controls::ComboBox>(this, "cboAssigned");
    Popup_Help_List(QStringLiteral("CLIENT"), assigned, QString(), assigned->Text(), QString());
    framework::lookup::closeListAfterLookUp(assigned);
}

// Reassigns the lot in the box to the chosen client, with the remarks. The fields are emptied only
// after the server reports success, so a refused save can be corrected and sent again.
void frmMiscTool::Save_Customs_Lot()
{
    auto* lot = controls::ctl<controls::TextBox>(this, "txtLotNo");
    auto* assigned = controls::ctl<controls::ComboBox>(this, "cboAssigned");
    const QString client = assigned->Text();
    const QString remarks = controls::ctl<controls::TextBox>(this, "txtRemark")->Text();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Call_Text(QStringLiteral("warehouse_custom_lot_reasign"),
                             lotText(g_oLogin ? g_oLogin->User_ID() : QString()))
                   + QStringLiteral(", ") + lotText(lot->Text()) + QStringLiteral(", ") + lotText(client)
                   + QStringLiteral(", ") + lotText(remarks));
    // No answer is no success: the fields stay for another try.
    if (!rs || rs->RecordCount() == 0) {
        Show_Message(QStringLiteral("The customs lot was not saved."), QStringLiteral("The server gave no answer."),
                     platform::vbCritical);
        return;
    }
    // The answer is read before the recordset is closed. Here any status other than 0 is a
    // refusal, unlike the clean-up tools and the backup, where only a negative one is.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    rs->Close();
    if (status != 0) {
        Show_Message(message, detail, platform::vbCritical);
        return;
    }
    auto* grid = controls::ctl<controls::FlexGrid>(this, "grdLotCustoms");
    // The last clicked row takes the new client and remarks in the columns the click reads them
    // from, which spares a reload. After a fresh load lotRow_ is 0 and nothing is written.
    if (lotRow_ >= 1 && lotRow_ < grid->Rows()) {
        grid->setTextMatrix(int(lotRow_), 1, client);
        grid->setTextMatrix(int(lotRow_), 6, remarks);
    }
    lot->setText(QString());
    assigned->Clear();
    assigned->setText(QString());
}

// Tells Print_Tool_Report whether the request belonged to this registry. False means another tool
// is open and the caller goes on; true means the request is dealt with, even when nothing was
// printed.
bool frmMiscTool::Print_Lot_Allocation(bool preview)
{
    if (toolCode_ != u"LOT_CUSTOMS")
        return false;
    const QString reference = controls::ctl<controls::TextBox>(this, "txtCustomRef")->Text();
    QString typed = controls::ctl<controls::TextBox>(this, "txtNoLot")->Text();
    // The whole-number part; what is no number counts as none, and a count beyond any
    // run is held to one the server's own limit then cuts.
    const double value = std::clamp(To_Double(typed), -1e6, 1e6);
    // A value that is not a number passes through the clamp unchanged, and converting it to long
    // would be undefined, hence the finite test. So 12.7 gives 12, -0.5 gives 0 and 5000000 is
    // held to 1000000.
    const long count = std::isfinite(value) ? long(std::trunc(value)) : 0;
    // Either a reference or a positive count is enough; with a reference alone the report still
    // runs and gets the count as it stands, for example 0.
    if (reference.isEmpty() && count <= 0) {
        Show_Message(QStringLiteral("Please specify quantity of Lot Number to be allocated."), QString(),
                     platform::vbInformation);
        return true;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return true;
    // Parameters go to the report by position: user, warehouse, client, product group, count,
    // reference, remarks. Their order has to match the report's own.
    runner->setReportName(QStringLiteral("Customs Lot Numbers Allocation.rpt"));
    runner->Parm_List(1, g_oLogin ? g_oLogin->User_ID() : QString());
    runner->Parm_List(2, cboCode_->Text());
    runner->Parm_List(3, controls::ctl<controls::ComboBox>(this, "cboAssigned")->Text());
    runner->Parm_List(4, controls::ctl<controls::ComboBox>(this, "cboProductType")->Text());
    runner->Parm_List(5, QString::number(count));
    runner->Parm_List(6, reference);
    runner->Parm_List(7, controls::ctl<controls::TextBox>(this, "txtRemark")->Text());
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
    return true;
}
