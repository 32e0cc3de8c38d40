// The count entry screen's frame: layout, the choice of client and count in progress,
// the aisle and location pickers and the list of count lines.

#include "queries/frmStockCount.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/MainWindowRef.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

#include <QApplication>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

namespace queries {

using namespace controls;

namespace {

// What the menu option's description says of a screen that counts.
const QString kCountCaption = QStringLiteral("Stock / Cycle Count");

} // namespace

// Building comes in a fixed order: both declare methods fill the control pointers that
// connectEvents then dereferences, so the connections must come last. Nothing is read from the
// database here. Headings, the current client and the grade list come in loadScreen, and the
// client's count comes only after the first show.
frmStockCount::frmStockCount() : Screen(QStringLiteral("frmStockCount"), 14400, 8400)
{
    setCaption(QStringLiteral("Manage - Stock Count Entry"));
    declareHeader();
    declareEntry();
    connectEvents();
}

// Creates the header controls from a table of kind, name, caption, left, top, width and height,
// then fetches each by name into its pointer, so a name changed in one place must change in the
// other. The three grids fill the width with gaps of 120: the aisles end at 120 + 3000 = 3120, the
// locations run from 3240 to 6840 and the lines from 6960 to 14280, within a width of 14400.
void frmStockCount::declareHeader()
{
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1260, 255},
        {Kind::ComboBox, "cboClient", "", 1440, 120, 1680, 315},
        {Kind::Label, "lblStockTake", "Stocktake Ref", 3300, 165, 1380, 255},
        {Kind::ComboBox, "cboStockTake", "", 4740, 120, 1680, 315},
        {Kind::Label, "lblWarehouse", "Warehouse", 6600, 165, 1080, 255},
        {Kind::ComboBox, "cboWarehouse", "", 7740, 120, 1500, 315},
        {Kind::Label, "lblLocation", "Location", 120, 555, 1260, 255},
        {Kind::ComboBox, "cboLocation", "", 1440, 510, 1680, 315},
        {Kind::CheckBox, "chkVariance", "Variance Only", 3300, 510, 1800, 315},
        {Kind::FlexGrid, "grdAisle", "", 120, 960, 3000, 3120},
        {Kind::FlexGrid, "grdLocation", "", 3240, 960, 3600, 3120},
        {Kind::FlexGrid, "Grid", "", 6960, 960, 7320, 3120},
    });
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboStockTake_ = ctl<ComboBox>(this, QStringLiteral("cboStockTake"));
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboLocation_ = ctl<ComboBox>(this, QStringLiteral("cboLocation"));
    chkVariance_ = ctl<CheckBox>(this, QStringLiteral("chkVariance"));
    grdAisle_ = ctl<FlexGrid>(this, QStringLiteral("grdAisle"));
    grdLocation_ = ctl<FlexGrid>(this, QStringLiteral("grdLocation"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    chkVariance_->setToolTipText(QStringLiteral("List aisles/locations with variance only"));
}

// Works like declareHeader, but most rows also name their container, which is declared earlier in
// the table and from whose corner their positions count. fraAttribute and fraCount take the same
// rectangle on the tab strip, and fraCount starts hidden so that the two do not cover each other.
void frmStockCount::declareEntry()
{
    declareControls(this, {
        {Kind::Frame, "fraCountEntry", "Count Entry", 120, 4200, 14160, 4080},
        {Kind::Label, "lblPallet", "Pallet ID", 120, 345, 1200, 255, "fraCountEntry"},
        {Kind::TextBox, "txtPallet", "", 1380, 300, 1800, 315, "fraCountEntry"},
        {Kind::Label, "lblLineNo", "Stock ID", 3420, 345, 900, 255, "fraCountEntry"},
        {Kind::TextBox, "txtLineNo", "", 4380, 300, 1080, 315, "fraCountEntry", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblItem", "Item Code", 120, 735, 1200, 255, "fraCountEntry"},
        {Kind::ComboBox, "cboItem", "", 1380, 690, 1800, 315, "fraCountEntry"},
        {Kind::TextBox, "txtDescription", "", 3240, 690, 4560, 315, "fraCountEntry", -1, NoTabStop},
        {Kind::Label, "lblGrade", "Grade", 120, 1125, 1200, 255, "fraCountEntry"},
        {Kind::ComboBox, "cboGrade", "", 1380, 1080, 1080, 315, "fraCountEntry", -1, 0, 2},
        {Kind::Label, "lblUOM", "UOM", 2640, 1125, 600, 255, "fraCountEntry"},
        {Kind::ComboBox, "cboUOM", "", 3240, 1080, 1080, 315, "fraCountEntry"},
        {Kind::Label, "lblCountQty", "Count Qty", 4500, 1125, 960, 255, "fraCountEntry"},
        {Kind::TextBox, "txtCountQty", "", 5520, 1080, 1500, 315, "fraCountEntry", -1, AlignRight},
        {Kind::TabStrip, "tabPage", "", 120, 1500, 13920, 2460, "fraCountEntry"},
        {Kind::Frame, "fraAttribute", "", 240, 1920, 13680, 1920, "fraCountEntry", -1, NoBorder},
        {Kind::Label, "lblSize", "Item Size", 0, 45, 1500, 255, "fraAttribute"},
        {Kind::TextBox, "txtSize", "", 1560, 0, 1680, 315, "fraAttribute"},
        {Kind::Label, "lblColor", "Item Color", 3420, 45, 1500, 255, "fraAttribute"},
        {Kind::TextBox, "txtColor", "", 4980, 0, 1680, 315, "fraAttribute"},
        {Kind::Label, "lblClass", "Item Class", 6840, 45, 1200, 255, "fraAttribute"},
        {Kind::TextBox, "txtClass", "", 8100, 0, 1800, 315, "fraAttribute"},
        {Kind::Label, "lblLot", "Lot Number", 0, 435, 1500, 255, "fraAttribute"},
        {Kind::TextBox, "txtLot", "", 1560, 390, 1680, 315, "fraAttribute"},
        {Kind::Label, "lblBatch", "Batch Number", 3420, 435, 1500, 255, "fraAttribute"},
        {Kind::TextBox, "txtBatch", "", 4980, 390, 1680, 315, "fraAttribute"},
        {Kind::Label, "lblExpiry", "Expiry Date", 0, 825, 1500, 255, "fraAttribute"},
        {Kind::TextBox, "txtExpiry", "", 1560, 780, 1680, 315, "fraAttribute"},
        {Kind::Label, "lblProdDate", "Production Date", 3420, 825, 1500, 255, "fraAttribute"},
        {Kind::TextBox, "txtProdDate", "", 4980, 780, 1680, 315, "fraAttribute"},
        {Kind::Label, "lblOwner", "Owner", 6840, 825, 1200, 255, "fraAttribute"},
        {Kind::ComboBox, "cboOwner", "", 8100, 780, 1800, 315, "fraAttribute"},
        {Kind::Frame, "fraCount", "", 240, 1920, 13680, 1920, "fraCountEntry", -1, NoBorder | Hidden},
        {Kind::Label, "lblRemark", "Remarks", 0, 45, 1200, 255, "fraCount"},
        {Kind::TextBox, "txtRemark", "", 1260, 0, 5040, 720, "fraCount", -1, MultiLine | ScrollVertical},
        {Kind::Label, "lblSystemQty", "System Quantity", 6480, 45, 1560, 255, "fraCount"},
        {Kind::TextBox, "txtSystemQty", "", 8100, 0, 1440, 315, "fraCount", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblVariance", "Count Variance", 6480, 435, 1560, 255, "fraCount"},
        {Kind::TextBox, "txtVariance", "", 8100, 390, 1440, 315, "fraCount", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblCountNo", "Count Number", 6480, 825, 1560, 255, "fraCount"},
        {Kind::TextBox, "txtCountNo", "", 8100, 780, 1440, 315, "fraCount", -1, NoTabStop | AlignRight},
    });
    txtPallet_ = ctl<TextBox>(this, QStringLiteral("txtPallet"));
    txtLineNo_ = ctl<TextBox>(this, QStringLiteral("txtLineNo"));
    cboItem_ = ctl<ComboBox>(this, QStringLiteral("cboItem"));
    txtDescription_ = ctl<TextBox>(this, QStringLiteral("txtDescription"));
    cboGrade_ = ctl<ComboBox>(this, QStringLiteral("cboGrade"));
    cboUOM_ = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    txtCountQty_ = ctl<TextBox>(this, QStringLiteral("txtCountQty"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraAttribute_ = ctl<Frame>(this, QStringLiteral("fraAttribute"));
    fraCount_ = ctl<Frame>(this, QStringLiteral("fraCount"));
    txtSize_ = ctl<TextBox>(this, QStringLiteral("txtSize"));
    txtColor_ = ctl<TextBox>(this, QStringLiteral("txtColor"));
    txtClass_ = ctl<TextBox>(this, QStringLiteral("txtClass"));
    txtLot_ = ctl<TextBox>(this, QStringLiteral("txtLot"));
    txtBatch_ = ctl<TextBox>(this, QStringLiteral("txtBatch"));
    txtExpiry_ = ctl<TextBox>(this, QStringLiteral("txtExpiry"));
    txtProdDate_ = ctl<TextBox>(this, QStringLiteral("txtProdDate"));
    cboOwner_ = ctl<ComboBox>(this, QStringLiteral("cboOwner"));
    txtRemark_ = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    txtSystemQty_ = ctl<TextBox>(this, QStringLiteral("txtSystemQty"));
    txtVariance_ = ctl<TextBox>(this, QStringLiteral("txtVariance"));
    txtCountNo_ = ctl<TextBox>(this, QStringLiteral("txtCountNo"));

    tabPage_->Tabs().Add(1, QStringLiteral("1"), QStringLiteral("1"));
    tabPage_->Tabs().Add(2, QStringLiteral("2"), QStringLiteral("2"));
    // The location box has the same limit of 20 characters, but as a combo box it gets it in
    // cboLocation_Change.
    for (TextBox* box : {txtPallet_, txtCountQty_, txtSize_, txtColor_, txtClass_, txtLot_, txtBatch_})
        box->setMaxLength(20);
    txtRemark_->setMaxLength(50);
    // These boxes only show values and are locked against typing. cmdGet relies on this for
    // txtLineNo, whose text it uses as the key of the line on show.
    for (TextBox* box : {txtLineNo_, txtDescription_, txtSystemQty_, txtVariance_, txtCountNo_})
        Set_Control_Locked(box, true, 0);
}

void frmStockCount::connectEvents()
{
    for (QWidget* box : std::initializer_list<QWidget*>{cboClient_, cboLocation_, txtPallet_, cboItem_})
        upperCaseTyping(box);
    // The flag tells text the user typed from text the screen put there. The signal itself does
    // not know the difference, so loadScreen and cboClient_DropDown clear the flag as their last
    // step, after they have filled the box.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    lookUpOnDropDown(cboClient_, [this] { cboClient_DropDown(); });
    connect(cboClient_, &ComboBox::LostFocus, this, &frmStockCount::cboClient_LostFocus);
    lookUpOnDropDown(cboStockTake_, [this] { cboStockTake_DropDown(); });
    lookUpOnDropDown(cboWarehouse_, [this] {
        Popup_Help_List(QStringLiteral("WHSE_CLT"), cboWarehouse_, cboClient_->Text(), QString(), QString());
    });
    connect(cboLocation_, &ComboBox::Change, this, &frmStockCount::cboLocation_Change);
    lookUpOnDropDown(cboLocation_, [this] { cboLocation_DropDown(); });
    // The variance tick is an argument of the aisle, location and line calls alike, so a change of
    // it starts again from the aisles.
    connect(chkVariance_, &CheckBox::Click, this, &frmStockCount::Load_Count_Aisles);
    connect(grdAisle_, &FlexGrid::Click, this, &frmStockCount::grdAisle_Click);
    connect(grdLocation_, &FlexGrid::Click, this, &frmStockCount::grdLocation_Click);
    connect(Grid_, &FlexGrid::Click, this, &frmStockCount::Grid_Click);

    connect(tabPage_, &TabStrip::Click, this, &frmStockCount::tabPage_Click);
    connect(cboItem_, &ComboBox::Change, this, &frmStockCount::cboItem_Change);
    lookUpOnDropDown(cboItem_, [this] { cboItem_DropDown(); });
    connect(cboItem_, &ComboBox::LostFocus, this, &frmStockCount::cboItem_LostFocus);
    connect(txtCountQty_, &TextBox::Change, this, &frmStockCount::txtCountQty_Change);
}

// ---- load ---------------------------------------------------------------------------------

void frmStockCount::loadScreen()
{
    // Whether the screen counts follows the menu option's own description, which the
    // status bar shows untranslated while the screen loads, so that a translated caption
    // does not change what a save does.
    countFlagSource_ = mainPanelText(2);
    // With no text in the status bar panel, the screen's own caption decides.
    if (countFlagSource_.isEmpty())
        countFlagSource_ = Caption();
    // The whole phrase must occur, in the same case. A text such as "Manage - Stock Count Entry"
    // gives false, although it speaks of a stock count.
    countFlag_ = countFlagSource_.contains(kCountCaption);

    // The headings of the line grid are set here and not again by Load_Count_Lines, while the
    // aisle and location grids get theirs anew when their lists are loaded from the start.
    Load_Grid_Title(QStringLiteral("STOCK_COUNT"), 2, *Grid_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("STOCK_COUNT_AISLE"), 0, *grdAisle_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("STOCK_COUNT_LOC"), 0, *grdLocation_, nullptr, QString());
    Show_Current_Client(cboClient_);
    // The client's count is not loaded yet, because the focus cannot leave a box that is not on
    // screen. showEvent picks up this flag.
    leaveClientBoxPending_ = true;
    tabPage_->Tabs().Item(1)->setSelected(true);
    tabPage_Click();
    Load_Parameter_Combo(cboGrade_, QStringLiteral("GRADE"), true);
    // Must follow Show_Current_Client, which fills the client box. Otherwise the first drop-down
    // could take the preset client for typed text.
    clientTyped_ = false;
}

void frmStockCount::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // The flag is dropped at the first show, so hiding and showing the screen again does not
    // reload the count over the user's work. The zero timer lets the show event finish before the
    // focus moves, and since it is tied to this object it does not fire once the screen is
    // destroyed.
    if (leaveClientBoxPending_) {
        leaveClientBoxPending_ = false;
        QTimer::singleShot(0, this, &frmStockCount::leaveClientBoxOnceShown);
    }
}

// The Tab keystroke of the load: once the screen shows, the focus leaves the client box,
// and the current client's count loads as when the user leaves the box.
void frmStockCount::leaveClientBoxOnceShown()
{
    // The timer runs later, so the screen may have been closed or hidden in the meantime.
    if (Unloaded() || !isVisible())
        return;
    cboClient_->SetFocus();
    // If the client box really got the focus, the Tab moves it on and the LostFocus signal runs
    // cboClient_LostFocus. The return then keeps the direct call below from loading the count a
    // second time.
    if (QApplication::focusWidget() && cboClient_->isAncestorOf(QApplication::focusWidget())) {
        sendTab(QApplication::focusWidget());
        return;
    }
    // A window that cannot take the focus (not the active one) gets the same work done.
    if (cboClient_->isEnabled())
        cboClient_LostFocus();
}

// ---- client and count -----------------------------------------------------------------------

QString frmStockCount::client() const
{
    // Trimmed, so that a box holding only blanks counts as no client.
    return vb::Trim(cboClient_->Text());
}

void frmStockCount::cboClient_DropDown()
{
    // Text that was not typed since the last fill is no search text, so it is removed first. With
    // "ABC" left from an earlier choice the help gets an empty text; after the user types "AB" it
    // gets "AB".
    if (!clientTyped_)
        cboClient_->setText(QString());
    QString typed = cboClient_->Text();
    Client_Help(cboClient_, typed, QStringLiteral("CODE"), nullptr, false);
    // Comes last because emptying the box and choosing a client both change its text, and the next
    // drop-down must not take that for typing.
    clientTyped_ = false;
}

// Changes to another client's count: what belongs to the old client is emptied first, then the
// lists and the count in progress are read. An empty box returns at once and leaves the screen as
// it is, whereas a box of blanks clears the count, location and lines and then stops.
void frmStockCount::cboClient_LostFocus()
{
    if (cboClient_->Text().isEmpty())
        return;
    cboStockTake_->Clear();
    cboLocation_->setText(QString());
    // One row is the heading row alone, which is also why the other methods test for Rows() <= 1
    // to find an empty grid.
    Grid_->setRows(1);
    cmdClear();
    if (client().isEmpty())
        return;
    // The owner and warehouse lists must be filled before Load_Count_In_Progress, which puts the
    // count's own warehouse into the warehouse box.
    Load_Customer_Combo(cboOwner_, client(), false);
    Load_Client_Warehouse_Combo(cboWarehouse_, client(), QString());
    Load_Count_In_Progress();
}

QString frmStockCount::countInProgressText() const
{
    return callText(QStringLiteral("stocktake_ref_get"), {C(cboClient_->Text()), C(QStringLiteral("WAITING"))});
}

// Chooses one of the client's waiting counts, shows its reference and warehouse, keeps its type
// and loads its aisles. Without `preferred`, or when no row matches it, the first row wins.
void frmStockCount::Load_Count_In_Progress(const QString& preferred)
{
    QString ref;
    QString warehouse;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(countInProgressText());
    if (rs && !rs->Eof()) {
        // The client's first count, or the one the user picked when it is in progress.
        for (int row = 0; !rs->Eof(); rs->MoveNext(), ++row) {
            const bool picked = !preferred.isEmpty()
                                && vb::Trim(rs->Text(QStringLiteral("stocktake_ref"))).compare(vb::Trim(preferred),
                                                                                                Qt::CaseInsensitive)
                                       == 0;
            // Row 0 is taken as the default and a later match overwrites it. With rows A1, A2, A3
            // and "a2" preferred, A1 is stored first, then A2 replaces it and the loop ends before
            // A3.
            if (row == 0 || picked) {
                ref = vb::Trim(rs->Text(QStringLiteral("stocktake_ref")));
                countType_ = rs->Text(QStringLiteral("count_type"));
                warehouse = rs->Text(QStringLiteral("Warehouse"));
            }
            if (picked)
                break;
        }
        // Set only when a row came back, so a client without a waiting count leaves the warehouse
        // box unchanged.
        cboWarehouse_->setText(warehouse);
    }
    // The recordset is released before the message box waits for the user and before the aisle
    // query runs.
    rs.reset();
    // A failed query, an empty result and a blank reference all end here.
    if (ref.isEmpty()) {
        Show_Message(QStringLiteral("No stocktake / cycle count in progress."), QString(), platform::vbInformation);
        return;
    }
    // Both this box and the warehouse box must be set before the aisles load, as aislesText reads
    // them.
    Combo_Show_Value(cboStockTake_, ref);
    Load_Count_Aisles();
}

void frmStockCount::cboStockTake_DropDown()
{
    Popup_Help_List(QStringLiteral("STOCKTAKE"), cboStockTake_, cboClient_->Text(), QString(), QString());
    // Kept in a variable because Load_Count_In_Progress writes the box again. A picked count that
    // is not among the waiting ones is replaced there by the client's first waiting count.
    const QString picked = cboStockTake_->Text();
    // Once a count has been asked for, the client stays fixed: the reference belongs to this
    // client, and nothing here enables the box again.
    cboClient_->setEnabled(false);
    // Lists the picked count's aisles with the warehouse now shown. Load_Count_In_Progress loads
    // them again for the count's own warehouse, but when no count is waiting it returns early and
    // this list stays.
    Load_Count_Aisles();
    cboLocation_->setText(QString());
    // Needed for a count without aisles, since Load_Count_Aisles empties the lines only by way of
    // grdAisle_Click.
    Grid_->setRows(1);
    Load_Count_In_Progress(picked);
}

// ---- aisles, locations, lines --------------------------------------------------------------------

QString frmStockCount::aislesText() const
{
    return callText(QStringLiteral("stock_count_whse_location_get"),
                    {C(QStringLiteral("STOCK_COUNT_AISLE")), C(cboClient_->Text()), C(cboStockTake_->Text()),
                     C(cboWarehouse_->Text()), C(QString()), C(Check_To_YN(chkVariance_->Value()))});
}

// Uses the same procedure as aislesText. The first argument names the list wanted, and the fifth
// carries the aisle, which aislesText sends empty.
QString frmStockCount::locationsText(const QString& aisle) const
{
    return callText(QStringLiteral("stock_count_whse_location_get"),
                    {C(QStringLiteral("STOCK_COUNT_LOC")), C(cboClient_->Text()), C(cboStockTake_->Text()),
                     C(cboWarehouse_->Text()), C(aisle), C(Check_To_YN(chkVariance_->Value()))});
}

// The location comes from the box and not from the location grid, so a location chosen by
// drop-down works as well as a clicked one.
QString frmStockCount::linesText() const
{
    return callText(QStringLiteral("get_stock_count"),
                    {C(cboClient_->Text()), C(cboStockTake_->Text()), C(cboWarehouse_->Text()),
                     C(cboLocation_->Text()), C(Check_To_YN(chkVariance_->Value()))});
}

// Starts the chain from aisles to locations: a filled list acts as if its current row had been
// clicked, which empties the lines and the entry frame and loads that aisle's locations. Lines
// wait until a location is chosen.
void frmStockCount::Load_Count_Aisles()
{
    Load_Grid_Title(QStringLiteral("STOCK_COUNT_AISLE"), 0, *grdAisle_, nullptr, QString());
    // Emptied here because with no aisles the click below does not run, and the previous locations
    // would remain.
    grdLocation_->setRows(1);
    Load_Grid(*grdAisle_, aislesText());
    if (grdAisle_->Rows() > 1)
        grdAisle_Click();
}

void frmStockCount::grdAisle_Click()
{
    if (grdAisle_->Rows() <= 1)
        return;
    // Grid_Select_Row gets the row marked before and returns the one marked now, so the result
    // must be kept for the next click.
    aisleRow_ = Grid_Select_Row(aisleRow_, *grdAisle_);
    const QString aisle = grdAisle_->TextMatrix(grdAisle_->Row(), 0);
    Grid_->setRows(1);
    cmdClear();
    Load_Count_Locations(aisle);
}

void frmStockCount::Load_Count_Locations(const QString& aisle)
{
    Load_Grid_Title(QStringLiteral("STOCK_COUNT_LOC"), 0, *grdLocation_, nullptr, QString());
    Load_Grid(*grdLocation_, locationsText(aisle));
}

// A saved count line changes its aisle's and its location's counted lines and variances:
// both summaries are read again with the same rows marked; the entry frame and the line
// grid are left as they are.
void frmStockCount::Refresh_Count_Summaries()
{
    if (grdAisle_->Rows() <= 1)
        return;
    // The marked rows are remembered by their text, since row numbers may shift on reloading. With
    // variance only, aisle "B" in row 3 moves to row 2 when an aisle above it drops out. Row 0
    // means nothing is marked, and the upper bound guards against a number left from a longer
    // list.
    const QString aisle = aisleRow_ > 0 && aisleRow_ < grdAisle_->Rows() ? grdAisle_->TextMatrix(int(aisleRow_), 0)
                                                                         : QString();
    const QString location = locationRow_ > 0 && locationRow_ < grdLocation_->Rows()
                                 ? grdLocation_->TextMatrix(int(locationRow_), 0)
                                 : QString();
    // The row holding `key` in column 0 marked again, as a click on it marks it.
    auto mark = [](FlexGrid& grid, const QString& key) -> long {
        // Starts below the heading row. The row is made current before Grid_Select_Row marks it,
        // with 0 as the previous row because the list is freshly loaded. The click handlers are
        // not used, as they would clear the entry frame and empty or reload the lines.
        for (int row = 1; row < grid.Rows(); ++row) {
            if (grid.TextMatrix(row, 0).compare(key, Qt::CaseInsensitive) == 0) {
                grid.setRow(row);
                return Grid_Select_Row(0, grid);
            }
        }
        return 0;
    };
    Load_Grid(*grdAisle_, aislesText());
    aisleRow_ = aisle.isEmpty() ? 0 : mark(*grdAisle_, aisle);
    // If the aisle is gone from the list, or none was marked, the location list stays as it was.
    if (aisleRow_ <= 0)
        return;
    Load_Grid(*grdLocation_, locationsText(aisle));
    locationRow_ = location.isEmpty() ? 0 : mark(*grdLocation_, location);
}

void frmStockCount::grdLocation_Click()
{
    if (grdLocation_->Rows() <= 1)
        return;
    locationRow_ = Grid_Select_Row(locationRow_, *grdLocation_);
    // The box must be set before Load_Count_Lines, because linesText takes the location from it.
    cboLocation_->setText(grdLocation_->TextMatrix(grdLocation_->Row(), 0));
    cmdClear();
    Load_Count_Lines();
}

// Limits the location to 20 characters, so a pasted text of 23 beeps and keeps its first 20.
// Should setting the text raise Change again, the second run sees 20 characters and returns, so it
// cannot loop. The cursor goes to the end for further typing.
void frmStockCount::cboLocation_Change()
{
    const QString text = cboLocation_->Text();
    if (text.size() <= 20)
        return;
    QApplication::beep();
    cboLocation_->setText(text.left(20));
    if (QLineEdit* edit = cboLocation_->lineEdit())
        edit->setCursorPosition(20);
}

void frmStockCount::cboLocation_DropDown()
{
    Popup_Help_List(QStringLiteral("LOCATION"), cboLocation_, cboWarehouse_->Text(), cboLocation_->Text(), QString());
    // Runs whatever the help list left in the box; an empty location just empties the lines.
    Load_Count_Lines();
}

void frmStockCount::Load_Count_Lines()
{
    // Must be read before the rows are dropped, as it is used at the end to scroll the reloaded
    // list back to where the user was.
    const int top = Grid_->TopRow();
    Grid_->setRows(1);
    if (vb::Trim(cboLocation_->Text()).isEmpty())
        return;
    Load_Grid(*Grid_, linesText());
    Grid_Set_Top_Row(*Grid_, top);
}

// ---- tool bar --------------------------------------------------------------------------------

void frmStockCount::cmdGet()
{
    // The reload comes first, so that the line on show is searched for among fresh rows by its
    // record number. A new line has no number yet and passes an empty key. The two callbacks let
    // the search either show the line again or clear the entry frame.
    Load_Count_Lines();
    // The record number is the grid's last column.
    Reshow_Grid_Line(*Grid_, Grid_->Cols() - 1, existingLine_ ? txtLineNo_->Text() : QString(),
                     [this] { Show_Count_Line(); }, [this] { cmdClear(); });
}

void frmStockCount::cmdSave()
{
    CountUpdate();
}

void frmStockCount::cmdHelp()
{
    Show_Online_Help(Name());
}

void registerStockCount()
{
    // The factory makes a new screen at each call and hands the bare pointer to its caller.
    forms::registerForm(QStringLiteral("frmStockCount"), [] { return new frmStockCount; });
}

} // namespace queries
