// The location status map of the warehouse usage screen: the list of levels or aisles,
// the matrix of one level (rows by bay and slot, columns by aisle) or one aisle (rows by
// level, columns by bay and slot) with each location's fill and its band colour, the
// legend, and the drill-down into the pallet-location query.
//
// The screen is disabled while a map is drawn and always enabled again; a usage row
// that matches no column header is left out and the drawing goes on.

#include "kpi/frmKPIWhseUsage.h"

#include "kpi/KpiCommon.h"

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "framework/DrillDown.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

#include <QPointer>

namespace kpi {

using namespace controls;

namespace {


// Draws the location maps and turns a click on one into a location query. The list on the left
// selects a level or an aisle; grdLocationPart_Click disables the screen and calls the loader for
// the current tab. The loader has Build_Matrix lay out an empty grid with the column headings,
// then adds a line per run of records and lets Write_Cell fill the cell whose heading matches.
// Those headings are data as well: grdWhseLayout_Click reads them back to build the location code.
// Events run while a map is built, so the loaders check that the screen still exists.
constexpr double kHeaderHeight = 415;

// The screen disabled for the time an object lives, enabled again however it ends.
class DisabledWhileDrawing {
public:
    // Lives on the stack of grdLocationPart_Click. Disabling the form keeps a second click from
    // starting another map while DoEvents runs inside the first.
    explicit DisabledWhileDrawing(QWidget* form) : form_(form) { Enable_Screen(form, false); }
    // Runs on whichever path the drawing leaves by, early returns included. The guarded pointer is
    // null if the form was deleted meanwhile, and there is then nothing to enable.
    ~DisabledWhileDrawing()
    {
        if (form_)
            Enable_Screen(form_, true);
    }

private:
    QPointer<QWidget> form_;
};

} // namespace

// Fills the left-hand list with the warehouse's levels or aisles, a blank kind counting as LEVEL.
// The kind also names the title, so LEVEL loads KPIWHSELEVEL. With a blank warehouse just the
// titles are loaded.
void frmKPIWhseUsage::Load_Location_Parts(const QString& partKind)
{
    const QString kind = vb::Trim(partKind).isEmpty() ? QStringLiteral("LEVEL") : partKind;
    Load_Grid_Title(QStringLiteral("KPIWHSE") + kind, 0, *grdLocationPart_, nullptr, QString());
    // The remembered row belongs to the old list. Zero stands for no row, so the next selection
    // does not start from a line that has been replaced.
    partRow_ = 0;
    if (vb::Trim(Warehouse()).isEmpty())
        return;
    QList<QStringList> rows;
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(Procedure_Call(QStringLiteral("location_part_get"), {C(Warehouse()), C(kind)}))) {
        for (; !rs->Eof(); rs->MoveNext())
            rows << QStringList{rs->Text(QStringLiteral("location_part"))};
        rs->Close();
    }
    grdLocationPart_->loadRows(rows);
    // The heading row is fixed only when a data row follows it; an empty list keeps it as an
    // ordinary row.
    grdLocationPart_->setFixedRows(grdLocationPart_->Rows() > 1 ? 1 : 0);
    if (grdLocationPart_->Rows() > 1)
        grdLocationPart_->setRow(1);
}

// Draws the map for the selected row of the list. It serves the user's click, the tab change and
// the switch between volume and weight, which is why it reads everything from the controls. A list
// with nothing below its heading leaves the map as it is.
void frmKPIWhseUsage::grdLocationPart_Click()
{
    if (grdLocationPart_->Rows() < 2)
        return;
    DisabledWhileDrawing disabled(this);
    // Records the state the guard has just set, for disabledWhileDrawing(); the guard's destructor
    // will have enabled the screen again by the time a caller can ask.
    disabledWhileDrawing_ = !isEnabled();
    // Row 0 holds the heading, so a click there counts as one on the first entry.
    if (grdLocationPart_->Row() < 1)
        grdLocationPart_->setRow(1);
    const QString part = grdLocationPart_->TextMatrix(grdLocationPart_->Row(), 0);
    // Has to come before the map is loaded: Format_Aisle_Layout takes its aisle from partRow_, not
    // from the argument.
    partRow_ = Grid_Select_Row(partRow_, *grdLocationPart_);
    // Either loader can return after the form has been deleted, so no member may be used after
    // these calls.
    if (option_ == u"LOCATION")
        Load_Level_Layout(part);
    else if (option_ == u"LOC_AISLE")
        Load_Aisle_Layout(part);
}

// The loaders read the volume or weight tab themselves, so running the list's click again queries
// the same part and shows the other percentage.
void frmKPIWhseUsage::tabVolWgt_Click()
{
    grdLocationPart_Click();
}

// Lays out an empty matrix whose single row holds the headings, with the data rows still to be
// added. The fixed columns must be fewer than the columns, so callers pass 0 when there is no
// heading beyond those of the rows.
void frmKPIWhseUsage::Build_Matrix(const QString& header, int fixedCols, double minRowHeight, double colWidth)
{
    const QStringList cells = header.split(QLatin1Char('\t'));
    // The fixed rows and columns of the last map are released first; a grid cannot shrink to fewer
    // rows or columns than it has fixed.
    grdWhseLayout_->setFixedCols(0);
    grdWhseLayout_->setFixedRows(0);
    grdWhseLayout_->setRows(1);
    grdWhseLayout_->setCols(int(cells.size()));
    grdWhseLayout_->Clear();
    for (int c = 0; c < cells.size(); ++c) {
        grdWhseLayout_->setTextMatrix(0, c, cells.at(c));
        grdWhseLayout_->setColWidth(c, colWidth);
        grdWhseLayout_->setColAlignment(c, flexAlignCenterCenter);
        grdWhseLayout_->setColAlignmentFixed(c, flexAlignCenterCenter);
    }
    grdWhseLayout_->setRowHeightMin(minRowHeight);
    grdWhseLayout_->setRowHeight(0, kHeaderHeight);
    // A fixed row needs a row below it to stay fixed; it is fixed as the first data row
    // comes.
    grdWhseLayout_->setFixedCols(fixedCols);
    // Each band's caption in black or white, whichever reads on its colour.
    for (int i = 0; i < 6; ++i) {
        lblColor_[i]->setBackColor(QBColor(kBandColours[std::size_t(i)]));
        lblColor_[i]->setForeColor(controls::readableTextOn(QBColor(kBandColours[std::size_t(i)])));
    }
    // Paints the empty matrix before the query runs. The form can be closed and deleted in here,
    // so callers check their guarded pointer before going on.
    vb::DoEvents();
}

// The band colour is worked out from the text just written and not from the raw value, so a cell's
// colour and its figure agree even where rounding moves a value across a limit.
void frmKPIWhseUsage::Write_Cell(int row, int col, const QVariant& percent)
{
    const QString shown = percentText(percent);
    grdWhseLayout_->setTextMatrix(row, col, shown);
    // Cell colours apply to the grid's current cell. The current cell is moved for that and put
    // back, so filling the map does not shift the user's position.
    const int saveRow = grdWhseLayout_->Row();
    const int saveCol = grdWhseLayout_->Col();
    grdWhseLayout_->setRow(row);
    grdWhseLayout_->setCol(col);
    grdWhseLayout_->setCellBackColor(QBColor(bandColour(shown)));
    grdWhseLayout_->setCellForeColor(controls::readableTextOn(QBColor(bandColour(shown))));
    grdWhseLayout_->setRow(saveRow);
    grdWhseLayout_->setCol(saveCol);
}

// Builds the headings of the map by level: three for the row, then one per aisle. With aisles A
// and B there are five columns and A is column 3. The loader's search and the click handler both
// rely on the aisles starting there.
void frmKPIWhseUsage::Format_Level_Layout()
{
    if (vb::Trim(Warehouse()).isEmpty())
        return;
    QStringList header{QStringLiteral("Bay"), QStringLiteral("Lvl"), QStringLiteral("Slot")};
    if (std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(Procedure_Call(QStringLiteral("get_aisle"), {C(Warehouse())}))) {
        for (; !rs->Eof(); rs->MoveNext())
            header << rs->Text(QStringLiteral("Aisle"));
        rs->Close();
    }
    Build_Matrix(header.join(QLatin1Char('\t')), header.size() > 3 ? 3 : 0, 415, 440);
}

// Draws one level, with bay and slot down the side and aisles across. Records must arrive grouped
// by bay and slot, because a new line starts whenever either changes: 01/1/A, 01/1/B, 02/1/A give
// two lines, the first holding both A and B. A blank level leaves the previous map standing.
void frmKPIWhseUsage::Load_Level_Layout(const QString& level)
{
    if (vb::Trim(level).isEmpty())
        return;
    framework::WaitCursor wait;
    QPointer<frmKPIWhseUsage> self(this);
    Format_Level_Layout();
    if (!self)
        return;
    const bool volume = tabVolWgt_->SelectedItem() && tabVolWgt_->SelectedItem()->Key() == u"VOLUME";
    grdWhseLayout_->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Procedure_Call(QStringLiteral("location_usage_level_get"), {C(Warehouse()), C(level)}));
    if (!rs)
        return;
    const int cols = grdWhseLayout_->Cols();
    QString runBay;
    QString runSlot;
    // Makes the first record start a line even if its bay and slot are empty and so equal the
    // initial run values.
    bool inRun = false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString bay = rs->Text(QStringLiteral("bay"));
        const QString slot = rs->Text(QStringLiteral("sLot"));
        if (!inRun || bay != runBay || slot != runSlot) {
            grdWhseLayout_->AddItem(bay + QLatin1Char('\t') + rs->Text(QStringLiteral("Level")) + QLatin1Char('\t')
                                    + slot);
            runBay = bay;
            runSlot = slot;
            inRun = true;
        }
        const QString aisle = rs->Text(QStringLiteral("Aisle"));
        // Looks for the aisle among the headings and stops at the first match. The last row of the
        // grid is the line of the current run.
        for (int c = 3; c < cols; ++c) {
            if (grdWhseLayout_->TextMatrix(0, c) == aisle) {
                Write_Cell(grdWhseLayout_->Rows() - 1, c,
                           rs->Fields(volume ? QStringLiteral("vol_used_pct") : QStringLiteral("wgt_used_pct")));
                break;
            }
        }
    }
    rs->Close();
    // There is now a data row beneath the headings, so they can be fixed.
    if (grdWhseLayout_->Rows() > 1)
        grdWhseLayout_->setFixedRows(1);
    vb::DoEvents();
}

// Builds the headings of the map by aisle: the level, then the bay and slot pairs of the selected
// aisle. The lower limit of 1 keeps the list's own heading from being taken for an aisle when no
// row is remembered.
void frmKPIWhseUsage::Format_Aisle_Layout()
{
    if (vb::Trim(Warehouse()).isEmpty())
        return;
    const QString aisle = grdLocationPart_->TextMatrix(std::max(1L, partRow_), 0);
    QStringList header{QStringLiteral("Level")};
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
            Procedure_Call(QStringLiteral("location_part_get"), {C(Warehouse()), C(QStringLiteral("BAY-SLOT")), C(aisle)}))) {
        for (; !rs->Eof(); rs->MoveNext())
            header << rs->Text(QStringLiteral("location_part"));
        rs->Close();
    }
    Build_Matrix(header.join(QLatin1Char('\t')), header.size() > 1 ? 1 : 0, 519, 792);
}

// Draws one aisle, with levels down the side and bay and slot across. As in the map by level, a
// change of value starts a line, so records of one level have to arrive together or the level
// appears twice.
void frmKPIWhseUsage::Load_Aisle_Layout(const QString& aisle)
{
    if (vb::Trim(aisle).isEmpty())
        return;
    framework::WaitCursor wait;
    QPointer<frmKPIWhseUsage> self(this);
    Format_Aisle_Layout();
    if (!self)
        return;
    const bool volume = tabVolWgt_->SelectedItem() && tabVolWgt_->SelectedItem()->Key() == u"VOLUME";
    grdWhseLayout_->setRows(1);
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(Procedure_Call(QStringLiteral("location_usage_aisle_get"), {C(Warehouse()), C(aisle)}));
    if (!rs)
        return;
    const int cols = grdWhseLayout_->Cols();
    QString runLevel;
    bool inRun = false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString level = rs->Text(QStringLiteral("Level"));
        if (!inRun || level != runLevel) {
            grdWhseLayout_->AddItem(level);
            runLevel = level;
            inRun = true;
        }
        // Must be spelt exactly as the headings loaded by Format_Aisle_Layout: bay 03 and slot 2
        // look for the heading 03-2.
        const QString header = rs->Text(QStringLiteral("bay")) + QLatin1Char('-') + rs->Text(QStringLiteral("sLot"));
        for (int c = 1; c < cols; ++c) {
            if (grdWhseLayout_->TextMatrix(0, c) == header) {
                Write_Cell(grdWhseLayout_->Rows() - 1, c,
                           rs->Fields(volume ? QStringLiteral("vol_used_pct") : QStringLiteral("wgt_used_pct")));
                break;
            }
        }
    }
    rs->Close();
    if (grdWhseLayout_->Rows() > 1)
        grdWhseLayout_->setFixedRows(1);
}

// Rebuilds the location code from the headings around the clicked cell and opens the query with
// it. The cell's own text plays no part, so a cell without a percentage leads to a query too.
// Headings, row titles and positions outside the grid are ignored.
void frmKPIWhseUsage::grdWhseLayout_Click()
{
    // The cell under the mouse comes first; the current cell stands in when the grid reports no
    // mouse position.
    const int row = grdWhseLayout_->MouseRow() >= 0 ? grdWhseLayout_->MouseRow() : grdWhseLayout_->Row();
    const int col = grdWhseLayout_->MouseCol() >= 0 ? grdWhseLayout_->MouseCol() : grdWhseLayout_->Col();
    if (row < 1 || row >= grdWhseLayout_->Rows() || col < 0 || col >= grdWhseLayout_->Cols())
        return;
    QString location;
    if (option_ == u"LOCATION") {
        if (col < 3)
            return;
        // The arguments are aisle, bay, level and slot. This map has the aisle in the column
        // heading and the other three in the row's first columns.
        location = locationCode(grdWhseLayout_->TextMatrix(0, col), grdWhseLayout_->TextMatrix(row, 0),
                                grdWhseLayout_->TextMatrix(row, 1), grdWhseLayout_->TextMatrix(row, 2), separator_);
    } else if (option_ == u"LOC_AISLE") {
        if (col < 1)
            return;
        const QString header = grdWhseLayout_->TextMatrix(0, col);
        const int dash = header.indexOf(QLatin1Char('-'));
        // A header that cannot be split into bay and slot addresses no location.
        if (dash < 0)
            return;
        // Here the aisle comes from the list, the level from the row, and bay and slot from the
        // heading, split at its first dash: 03-2 gives 03 and 2, while 03-2-B would give 03 and
        // 2-B.
        location = locationCode(grdLocationPart_->TextMatrix(std::max(1L, partRow_), 0), header.left(dash),
                                grdWhseLayout_->TextMatrix(row, 0), header.mid(dash + 1), separator_);
    } else {
        return;
    }
    framework::Form* target = nullptr;
    if (QWidget* open = forms::findOpenForm(QStringLiteral("frmQueryPltLoc"), QStringLiteral("g_fQueryLocation"), true))
        target = framework::asForm(open);
    if (!target)
        target = framework::drillDownTarget(QStringLiteral("frmQueryPltLoc"), QStringLiteral("Location Query"), false);
    if (!target)
        return;
    // The same tag is searched for above, so a later click can find this window again instead of
    // asking for another.
    target->setTag(QStringLiteral("g_fQueryLocation"));
    controls::setText(controls::findControl(target->widget(), QStringLiteral("cboWarehouse")), Warehouse());
    controls::setText(controls::findControl(target->widget(), QStringLiteral("cboPltLoc")), location);
    framework::runDrillDown(target);
}

} // namespace kpi
