// The location-to-location frame of the stock maintenance screen: the FROM and TO places
// with their look-ups, the stock lines of each location, and the move of one line by a
// double-click, under a reference of the "PALLET RELOCATION" series that every later move
// of the screen reuses.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/GridColour.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using controls::ComboBox;
using controls::FlexGrid;

namespace {
// The column of grdFrom whose cell is offered as the quantity to move.
constexpr int kMoveQtyColumn = 4;
} // namespace

// Choosing a FROM location or a client reloads grdFrom, choosing a TO location reloads grdTo, and
// a completed move reloads both. Looking up the TO warehouse reloads nothing by itself.
void frmStockMaintain::connectLoc2LocEvents()
{
    upperCaseTyping({cboClientID, cboWhseFrom, cboLocationFrom, cboWhseTo, cboLocationTo});
    lookUpOnDropDown(cboWhseFrom, [this] { cboWhseFrom_DropDown(); });
    lookUpOnDropDown(cboWhseTo, [this] {
        Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWhseTo, cboWhseTo->Text(), QString(), QString());
    });
    lookUpOnDropDown(cboLocationFrom, [this] { cboLocationFrom_DropDown(); });
    lookUpOnDropDown(cboLocationTo, [this] { cboLocationTo_DropDown(); });
    lookUpOnDropDown(cboClientID, [this] { cboClientID_DropDown(); });
    connect(grdFrom, &FlexGrid::Click, this, &frmStockMaintain::grdFrom_Click);
    connect(grdFrom, &FlexGrid::DblClick, this, &frmStockMaintain::grdFrom_DblClick);
}

// Uses the same procedure as lineText, but with pallet, product and line key blank and LOC2LOC as
// an extra last argument. The blanks must stay, as the arguments go by position.
QString frmStockMaintain::locationLinesText(const QString& warehouse, const QString& location,
                                            const QString& client) const
{
    const QString C = QStringLiteral("C");
    return Procedure_Call(QStringLiteral("exec location_pallet_items"),
                          {Sql_Value(warehouse, C), Sql_Value(location, C), Sql_Value(QString(), C),
                           Sql_Value(client, C), Sql_Value(QString(), C), Sql_Value(QString(), QStringLiteral("N")),
                           Sql_Value(QStringLiteral("LOC2LOC"), C)});
}

// Takes the line key from column 0 of the current row, so a line below the heading must be current
// and cboDocRef must already hold the reference.
QString frmStockMaintain::locationMoveText() const
{
    const QString C = QStringLiteral("C");
    const QString N = QStringLiteral("N");
    const int row = grdFrom->Row();
    return Procedure_Call(QStringLiteral("stock_relocation_update"),
                          {Sql_Value(g_oLogin->User_ID(), C), Sql_Value(cboDocRef->Text(), C),
                           Sql_Value(grdFrom->TextMatrix(row, 0), N), Sql_Value(cboWhseTo->Text(), C),
                           Sql_Value(cboLocationTo->Text(), C), Sql_Value(txtMoveQty->Text(), N)});
}

void frmStockMaintain::Load_Location_Lines(FlexGrid* grid, const QString& warehouse, const QString& location,
                                           const QString& client)
{
    // The old lines go first, so a blank warehouse or location leaves just the heading and the
    // server is not asked. A blank client does not stop the load.
    grid->setRows(1);
    if (vb::Trim(warehouse).isEmpty() || vb::Trim(location).isEmpty())
        return;
    framework::WaitCursor hourglass;
    Load_Grid(*grid, locationLinesText(warehouse, location, client));
}

void frmStockMaintain::loadFromLines()
{
    Load_Location_Lines(grdFrom, cboWhseFrom->Text(), cboLocationFrom->Text(), cboClientID->Text());
    // The marked row belonged to the old lines. If row 7 was marked and the new list has 3 lines,
    // the next click would otherwise hand Grid_Select_Row a row that no longer exists.
    m_nFromRow = 0;
}

void frmStockMaintain::loadToLines()
{
    Load_Location_Lines(grdTo, cboWhseTo->Text(), cboLocationTo->Text(), cboClientID->Text());
}

// ---- the look-ups ----------------------------------------------------------------------------

void frmStockMaintain::cboWhseFrom_DropDown()
{
    // Runs before the look-up, so the clearing happens even when the user closes the list without
    // choosing.
    cmdClear();
    Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWhseFrom, cboWhseFrom->Text(), QString(), QString());
    if (vb::Trim(cboWhseFrom->Text()).isEmpty())
        return;
    // The TO warehouse follows FROM and is closed to editing, so the two places can then differ
    // only by location.
    Combo_Show_Value(cboWhseTo, cboWhseFrom->Text());
    cboWhseTo->setEnabled(false);
}

void frmStockMaintain::cboLocationFrom_DropDown()
{
    Popup_Help_Ex(QStringLiteral("LOCATION"), cboLocationFrom, {cboWhseFrom->Text(), cboLocationFrom->Text()});
    loadFromLines();
}

// The same place in FROM and TO is refused here and again before each move: warehouse
// and location together, since the same location code names other racks elsewhere.
bool frmStockMaintain::sameLocation() const
{
    // Blanks at the ends and letter case do not count: WH1 / A-01 and WH1 / a-01 are the same
    // place, while WH2 / A-01 is another. Two blank places also compare as equal, so callers test
    // for a blank TO location first.
    return vb::Trim(cboWhseTo->Text()).compare(vb::Trim(cboWhseFrom->Text()), Qt::CaseInsensitive) == 0
        && vb::Trim(cboLocationTo->Text()).compare(vb::Trim(cboLocationFrom->Text()), Qt::CaseInsensitive) == 0;
}

void frmStockMaintain::cboLocationTo_DropDown()
{
    Popup_Help_Ex(QStringLiteral("LOCATION"), cboLocationTo, {cboWhseTo->Text(), cboLocationTo->Text()});
    if (!vb::Trim(cboLocationTo->Text()).isEmpty() && sameLocation()) {
        // Cleared before loadToLines below, which then finds no location and empties grdTo instead
        // of listing the FROM lines a second time.
        cboLocationTo->Clear();
        Show_Message(QStringLiteral("Relocation cannot be to same location."), QString(), platform::vbCritical);
    }
    loadToLines();
}

void frmStockMaintain::cboClientID_DropDown()
{
    // Unless m_bClientChanged is set, the client already shown is dropped, so that it does not
    // narrow the look-up.
    if (!m_bClientChanged)
        cboClientID->setText(QString());
    QString typed = cboClientID->Text();
    Client_Help(cboClientID, typed, QStringLiteral("CODE"), nullptr, false);
    // Lowered only after the look-up, so the next opening starts from a blank field unless the
    // flag has been raised again.
    m_bClientChanged = false;
    loadFromLines();
}

// ---- the lines and the move ------------------------------------------------------------------

void frmStockMaintain::grdFrom_Click()
{
    if (grdFrom->Rows() < 2 || grdFrom->Row() < 1)
        return;
    m_nFromRow = Grid_Select_Row(m_nFromRow, *grdFrom);
    // Each click on a line puts its full quantity back, replacing any smaller figure typed before.
    txtMoveQty->setText(grdFrom->TextMatrix(grdFrom->Row(), kMoveQtyColumn));
}

void frmStockMaintain::grdFrom_DblClick()
{
    if (grdFrom->Rows() < 2 || grdFrom->Row() < 1)
        return;
    // A refused move leaves both lists, the marked row and the quantity as they are, so the user
    // can correct the TO location and try again.
    if (!Move_Location_Line())
        return;
    loadFromLines();
    loadToLines();
}

// The place is checked before the reference is asked for, so a move refused for its TO location
// uses up no number. False means that nothing was sent to the server.
bool frmStockMaintain::Move_Location_Line()
{
    if (vb::Trim(cboLocationTo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Error! Please specify the TO location."), QString(), platform::vbCritical);
        Set_Focus(cboLocationTo);
        return false;
    }
    if (sameLocation()) {
        Show_Message(QStringLiteral("Relocation cannot be to same location."), QString(), platform::vbCritical);
        Set_Focus(cboLocationTo);
        return false;
    }
    // Must be read before Fill_Reference, because afterwards cboDocRef is filled whether the
    // reference is new or reused. txtDocRef is written only for a new one.
    const bool drawn = vb::Trim(cboDocRef->Text()).isEmpty();
    if (!Fill_Reference(QStringLiteral("PALLET RELOCATION")))
        return false;
    if (drawn)
        txtDocRef->setText(cboDocRef->Text());
    // The text is built only now, since locationMoveText reads the reference from cboDocRef.
    Execute_Update(locationMoveText(), true);
    return true;
}

} // namespace stock
