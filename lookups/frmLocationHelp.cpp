#include "lookups/frmLocationHelp.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "lookups/frmMessage.h"
#include "lookups/frmPopupDate2.h"
#include "lookups/frmSingleInput.h"
#include "platform/UiServices.h"

#include <QShowEvent>

namespace lookups {

namespace {

const QString kAllZones = QStringLiteral("All Zones");

// The location list's status word ("BLOCKED", or the usage: "EMPTY", "IN USE", "FULL").
constexpr int kLocationStatusColumn = 3;

QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Back to the title row.
void cutToTitleRow(controls::FlexGrid& grid)
{
    grid.setRows(1);
}

// One row of one or more cells. Cells are set one by one, so a tab in a value stays
// in its cell.
void appendRow(controls::FlexGrid& grid, const QStringList& cells)
{
    grid.AddItem(QString());
    const int row = grid.Rows() - 1;
    for (int c = 0; c < cells.size() && c < grid.Cols(); ++c)
        grid.setTextMatrix(row, c, cells[c]);
}

// The title row is fixed once there is a data row; the first data row is current, so
// that "the current row" after a fill is the first entry, not the title.
void settleAfterFill(controls::FlexGrid& grid)
{
    const bool hasData = grid.Rows() > 1;
    grid.setFixedRows(hasData ? 1 : 0);
    if (hasData) {
        grid.setRow(1);
        grid.setCol(0);
    }
}

} // namespace

frmLocationHelp::frmLocationHelp() : Dialog(QStringLiteral("frmLocationHelp"), 9660, 6600)
{
    using namespace controls;
    setCaption(QStringLiteral("Location Query"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    declareControls(this, {
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 180, 1000, 255},
        // The lists follow the warehouse given by the opener; typing another one here
        // would leave them showing the first.
        {Kind::TextBox, "txtWarehouse", "", 1200, 150, 1500, 315, QString(), -1, Locked},
        {Kind::FlexGrid, "grdZone", "", 120, 600, 1320, 3000},
        {Kind::FlexGrid, "grdAisle", "", 1500, 600, 1320, 3000},
        {Kind::FlexGrid, "grdLocation", "", 2880, 600, 6660, 3000},
        {Kind::Label, "lblStock", "Stock in Location", 120, 3720, 3000, 255},
        {Kind::FlexGrid, "grdItem", "", 120, 4000, 9420, 1920},
        {Kind::CommandButton, "cmdSelect", "Select", 8340, 6060, 1200, 375},
    });
    lblWarehouse_ = ctl<Label>(this, QStringLiteral("lblWarehouse"));
    txtWarehouse_ = ctl<TextBox>(this, QStringLiteral("txtWarehouse"));
    grdZone_ = ctl<FlexGrid>(this, QStringLiteral("grdZone"));
    grdAisle_ = ctl<FlexGrid>(this, QStringLiteral("grdAisle"));
    grdLocation_ = ctl<FlexGrid>(this, QStringLiteral("grdLocation"));
    lblStock_ = ctl<Label>(this, QStringLiteral("lblStock"));
    grdItem_ = ctl<FlexGrid>(this, QStringLiteral("grdItem"));
    cmdSelect_ = ctl<CommandButton>(this, QStringLiteral("cmdSelect"));

    connect(grdZone_, &FlexGrid::Click, this, &frmLocationHelp::grdZone_Click);
    connect(grdAisle_, &FlexGrid::Click, this, &frmLocationHelp::grdAisle_Click);
    connect(grdLocation_, &FlexGrid::Click, this, &frmLocationHelp::grdLocation_Click);
    connect(cmdSelect_, &CommandButton::Click, this, &frmLocationHelp::cmdSelect_Click);
}

void frmLocationHelp::loadScreen()
{
    Load_Grid_Title(QStringLiteral("LOCSTKHELPZONE"), 0, *grdZone_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("LOCSTKHELPLOC"), 0, *grdLocation_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("LOCSTKHELP"), 0, *grdItem_, nullptr, QString());
    cmdSelect_->setTag(QStringLiteral("N"));
}

void frmLocationHelp::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    if (!event->spontaneous() && Loaded() && !Unloaded())
        Form_Activate();
}

void frmLocationHelp::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Zone_List();
    grdZone_Click();
}

QString frmLocationHelp::warehouse() const
{
    return txtWarehouse_->Text();
}

QString frmLocationHelp::currentZone() const
{
    return grdZone_->Text();
}

void frmLocationHelp::Load_Zone_List()
{
    cutToTitleRow(*grdZone_);
    zoneRow_ = 0;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("zone_client_warehouse_get ") + C(txtWarehouse_->Tag())
                   + QStringLiteral(", ") + C(warehouse()));
    // A failed call has been logged; the dialog shows no zone and so offers nothing.
    if (rs) {
        if (!rs->Eof()) {
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                appendRow(*grdZone_, {rs->Text(QStringLiteral("Zone"))});
            appendRow(*grdZone_, {kAllZones});
        }
        rs->Close();
    }
    settleAfterFill(*grdZone_);
}

void frmLocationHelp::dropChosenLocation()
{
    controls::setTag(grdLocation_, QString());
    cutToTitleRow(*grdItem_);
}

void frmLocationHelp::grdZone_Click()
{
    if (grdZone_->Rows() < 2 || grdZone_->RowSel() < 1)
        return;
    cutToTitleRow(*grdItem_);
    zoneRow_ = Grid_Select_Row(zoneRow_, *grdZone_);
    // Another zone: the location chosen in the last one is no answer any more, nor are
    // the locations shown for it.
    dropChosenLocation();
    cutToTitleRow(*grdLocation_);
    locationRow_ = 0;
    Load_Aisle_List();
    grdAisle_Click();
}

void frmLocationHelp::Load_Aisle_List()
{
    Load_Grid_Title(QStringLiteral("LOCATIONSAISLE"), 0, *grdAisle_, nullptr, QString());
    aisleRow_ = 0;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("get_aisle ") + C(warehouse()) + QStringLiteral(", ") + C(QString())
                   + QStringLiteral(", ") + C(currentZone()));
    if (rs) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            appendRow(*grdAisle_, {rs->Text(QStringLiteral("Aisle"))});
        rs->Close();
    }
    settleAfterFill(*grdAisle_);
}

void frmLocationHelp::grdAisle_Click()
{
    if (grdAisle_->Rows() < 2 || grdAisle_->RowSel() < 1)
        return;
    aisleRow_ = Grid_Select_Row(aisleRow_, *grdAisle_);
    dropChosenLocation();
    Load_Location_List(grdAisle_->TextMatrix(int(aisleRow_), 0));
}

void frmLocationHelp::Load_Location_List(const QString& aisle)
{
    cutToTitleRow(*grdLocation_);
    locationRow_ = 0;
    Load_Grid(*grdLocation_, QStringLiteral("get_whse_location_status ") + C(warehouse())
                                 + QStringLiteral(", ") + C(currentZone()) + QStringLiteral(", ")
                                 + C(aisle) + QStringLiteral(", ") + C(QStringLiteral("LOCSTKHELPLOC")));
    if (grdLocation_->Rows() > 1) {
        Grid_Colour_Percent_Column(*grdLocation_, 1);
        Grid_Colour_Percent_Column(*grdLocation_, 2);
        // No location is chosen until the user clicks one.
        grdLocation_->setRow(1);
        grdLocation_->setCol(0);
    }
}

void frmLocationHelp::grdLocation_Click()
{
    if (grdLocation_->Rows() < 2 || grdLocation_->RowSel() < 1)
        return;
    locationRow_ = Grid_Select_Row(locationRow_, *grdLocation_);
    const QString location = grdLocation_->TextMatrix(int(locationRow_), 0);
    // A blocked location takes no stock: it is shown with what it holds, but is no answer.
    const bool blocked = grdLocation_->TextMatrix(int(locationRow_), kLocationStatusColumn) == u"BLOCKED";
    controls::setTag(grdLocation_, blocked ? QString() : location);
    Load_Location_Stock(location);
    if (blocked)
        Show_Message(QStringLiteral("This location is blocked and takes no stock."), location, platform::vbCritical);
}

void frmLocationHelp::Load_Location_Stock(const QString& location)
{
    cutToTitleRow(*grdItem_);
    framework::WaitCursor busy;
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("exec rpt_location_status_attribute ") + C(warehouse())
                   + QStringLiteral(",") + C(location) + QStringLiteral(",") + C(QStringLiteral("ALL")));
    if (!rs) {
        grdItem_->setFixedRows(0);
        return;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QString format = g_sNumericFormat;
        appendRow(*grdItem_, {rs->Text(QStringLiteral("Client")), rs->Text(QStringLiteral("item_no")),
                              Format_Number_Text(rs->Fields(QStringLiteral("qty_avail")), format),
                              rs->Text(QStringLiteral("Grade"))});
    }
    grdItem_->setFixedRows(grdItem_->Rows() > 1 ? 1 : 0);
    rs->Close();
}

void frmLocationHelp::cmdSelect_Click()
{
    // Only a location the user clicked in the list on show is an answer.
    if (!controls::tag(grdLocation_).isEmpty())
        cmdSelect_->setTag(QStringLiteral("Y"));
    hide();
}

void registerLocationAndPopups()
{
    forms::registerForm(QStringLiteral("frmLocationHelp"), [] { return new frmLocationHelp; });
    forms::registerForm(QStringLiteral("frmMessage"), [] { return new frmMessage; });
    forms::registerForm(QStringLiteral("frmPopupDate2"), [] { return new frmPopupDate2; });
    forms::registerForm(QStringLiteral("frmSingleInput"), [] { return new frmSingleInput; });
}

} // namespace lookups
