// The item attribute exclusion list of the miscellaneous tools screen: the item's
// attribute numbers of a type beside those the customer does not take; a number moves
// into the exclusion list or out of it with the buttons or a double click.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

namespace {

// Offers the exclusion lists on one frame of the tools screen and turns each choice there into a
// server call. The client code from cboCode_ and the customer, item and type combos form the key,
// read afresh from the controls for each call. One loader fills both grids, and moving a number
// sends an update or delete and then reads the exclusion grid again, so that grid follows the
// server's answer and not a local edit. The controls must be declared before the other methods
// run, because these find them by name.
QString exclusionText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Fills `grid` with the non-blank attribute numbers of the answer to `call`.
void loadAttributeNumbers(controls::FlexGrid& grid, const QString& call)
{
    // Cutting the grid to its title row drops the numbers of the previous key before the new ones
    // are added.
    grid.setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // With no recordset the loop is skipped and the grid stays empty below its title.
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString number = rs->Text(QStringLiteral("attribute_no"));
        if (vb::Trim(number).isEmpty())
            continue;
        // Rows counts the title, so the new row's index is Rows() - 1: the first number makes Rows
        // 2 and goes into row 1.
        grid.setRows(grid.Rows() + 1);
        grid.setTextMatrix(grid.Rows() - 1, 0, number);
    }
    if (rs)
        rs->Close();
    // The title row is fixed only when a number stands below it: three numbers give Rows 4 and one
    // fixed row, none gives Rows 1 and no fixed row.
    grid.setFixedRows(grid.Rows() > 1 ? 1 : 0);
}

} // namespace

void frmMiscTool::Declare_Exclusion_Controls()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Label, "lblAttributeCustomer", "Customer", 240, 330, 1500, 255, "fraAttributeExclude"},
        {Kind::ComboBox, "cboAttributeCustomer", "", 1800, 300, 2300, 315, "fraAttributeExclude"},
        {Kind::TextBox, "txtAttributeCustName", "", 1800, 660, 2300, 315, "fraAttributeExclude", -1, Locked},
        {Kind::Label, "lblAttributeItem", "Item Code", 240, 1050, 1500, 255, "fraAttributeExclude"},
        {Kind::ComboBox, "cboAttributeItem", "", 1800, 1020, 2300, 315, "fraAttributeExclude"},
        {Kind::Label, "lblAttributeType", "Attribute Type", 240, 1410, 1500, 255, "fraAttributeExclude"},
        {Kind::ComboBox, "cboAttributeType", "", 1800, 1380, 2300, 315, "fraAttributeExclude"},
        {Kind::FlexGrid, "grdAttribute", "", 240, 1860, 1700, 4700, "fraAttributeExclude"},
        {Kind::CommandButton, "cmdSelect", ">", 2000, 3300, 375, 375, "fraAttributeExclude"},
        {Kind::CommandButton, "cmdDeSelect", "<", 2000, 3900, 375, 375, "fraAttributeExclude"},
        {Kind::FlexGrid, "grdExclusion", "", 2430, 1860, 1700, 4700, "fraAttributeExclude"},
    });
    auto* customer = ctl<ComboBox>(this, "cboAttributeCustomer");
    auto* item = ctl<ComboBox>(this, "cboAttributeItem");
    auto* type = ctl<ComboBox>(this, "cboAttributeType");
    // The customer is no part of the active list's call, so a new customer reloads the exclusions
    // alone.
    connect(customer, &ComboBox::DropDown, this, [this, customer] {
        Customer_Help(customer, cboCode_->Text(), customer->Text(), QStringLiteral("CODE"),
                      ctl<TextBox>(this, "txtAttributeCustName"));
        Load_Excluded_Attributes();
    });
    connect(item, &ComboBox::DropDown, this, [this, item] {
        QString typed = item->Text();
        Item_Help(item, cboCode_->Text(), typed, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
        Load_Active_Attributes();
        Load_Excluded_Attributes();
    });
    // Item and type are arguments of both list calls, so a change of either has to refresh both
    // grids.
    connect(type, &ComboBox::DropDown, this, [this, type] {
        Parameter_Help(QStringLiteral("ATTRIBUTE_TYPE"), type);
        Load_Active_Attributes();
        Load_Excluded_Attributes();
    });
    auto* active = ctl<FlexGrid>(this, "grdAttribute");
    connect(active, &FlexGrid::DblClick, this, [this, active] {
        // attributeRow_ hands the previously selected row to Grid_Select_Row and keeps the one it
        // returns; the move itself goes by the grid's own Row().
        attributeRow_ = Grid_Select_Row(attributeRow_, *active);
        cmdSelect_Click();
    });
    connect(ctl<FlexGrid>(this, "grdExclusion"), &FlexGrid::DblClick, this, &frmMiscTool::cmdDeSelect_Click);
    connect(ctl<CommandButton>(this, "cmdSelect"), &CommandButton::Click, this, &frmMiscTool::cmdSelect_Click);
    connect(ctl<CommandButton>(this, "cmdDeSelect"), &CommandButton::Click, this, &frmMiscTool::cmdDeSelect_Click);
}

void frmMiscTool::Setup_Exclusion_Tool()
{
    // The titles are loaded just for this tool; under another tool code the method does nothing.
    if (toolCode_ != u"ATTRIBUTE_EXCLUSION")
        return;
    Load_Grid_Title(QStringLiteral("UTILITYMISCELACTIVELIST"), 0, *controls::ctl<controls::FlexGrid>(this, "grdAttribute"),
                    nullptr, QString());
    Load_Grid_Title(QStringLiteral("UTILITYMISCELEXCLUDELIST"), 0,
                    *controls::ctl<controls::FlexGrid>(this, "grdExclusion"), nullptr, QString());
}

// Joins client, customer, item and type in the order the exclusion calls share. There is no
// trailing comma, so a caller adding arguments puts its own separator first.
QString frmMiscTool::exclusionKeys() const
{
    return exclusionText(cboCode_->Text()) + QStringLiteral(", ")
        + exclusionText(controls::ctl<controls::ComboBox>(this, "cboAttributeCustomer")->Text()) + QStringLiteral(", ")
        + exclusionText(controls::ctl<controls::ComboBox>(this, "cboAttributeItem")->Text()) + QStringLiteral(", ")
        + exclusionText(controls::ctl<controls::ComboBox>(this, "cboAttributeType")->Text());
}

void frmMiscTool::Load_Active_Attributes()
{
    loadAttributeNumbers(*controls::ctl<controls::FlexGrid>(this, "grdAttribute"),
                         Call_Text(QStringLiteral("product_attribute_active_get"), exclusionText(cboCode_->Text()))
                             + QStringLiteral(", ")
                             + exclusionText(controls::ctl<controls::ComboBox>(this, "cboAttributeItem")->Text())
                             + QStringLiteral(", ")
                             + exclusionText(controls::ctl<controls::ComboBox>(this, "cboAttributeType")->Text()));
}

void frmMiscTool::Load_Excluded_Attributes()
{
    loadAttributeNumbers(*controls::ctl<controls::FlexGrid>(this, "grdExclusion"),
                         Call_Text(QStringLiteral("product_attribute_exclusion_get"), exclusionKeys()));
}

void frmMiscTool::cmdSelect_Click()
{
    auto* active = controls::ctl<controls::FlexGrid>(this, "grdAttribute");
    // Row 0 is the title and a grid with fewer than two rows holds no number, so neither case
    // sends a call.
    if (active->Row() <= 0 || active->Rows() < 2)
        return;
    // The number and the user follow the four keys; without a login object the user goes as an
    // empty text.
    Execute_Command(Call_Text(QStringLiteral("product_attribute_exclusion_update"), exclusionKeys())
                    + QStringLiteral(", ") + exclusionText(active->TextMatrix(active->Row(), 0)) + QStringLiteral(", ")
                    + exclusionText(g_oLogin ? g_oLogin->User_ID() : QString()));
    // The active grid is not reloaded, so an excluded number stays listed there too.
    Load_Excluded_Attributes();
}

void frmMiscTool::cmdDeSelect_Click()
{
    auto* excluded = controls::ctl<controls::FlexGrid>(this, "grdExclusion");
    if (excluded->Row() <= 0 || excluded->Rows() < 2)
        return;
    // The delete takes the same six arguments as the update, with the number read from the
    // exclusion grid's current row.
    Execute_Command(Call_Text(QStringLiteral("product_attribute_exclusion_delete"), exclusionKeys())
                    + QStringLiteral(", ") + exclusionText(excluded->TextMatrix(excluded->Row(), 0))
                    + QStringLiteral(", ") + exclusionText(g_oLogin ? g_oLogin->User_ID() : QString()));
    Load_Excluded_Attributes();
}
