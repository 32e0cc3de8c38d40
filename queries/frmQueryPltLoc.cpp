// The location and pallet query: layout, the mode at the first activation, the aisle and
// pick lists, the views and filters, the four queries, the look-ups and the reports.

#include "queries/frmQueryPltLoc.h"

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportRunner.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

namespace queries {

using namespace controls;

// Asks for a warehouse and a location or pallet, and lists either what it holds now or its
// movements. Choosing a warehouse refills the aisle list, an aisle refills the pick list, and a
// line of the pick list fills the box that the queries read. cmdGet picks one of four queries from
// mode_ and optionKey_; the usage and status tabs call the location stock query directly.
// setUpMode has to run before the first query, because it settles the mode and takes over the
// option key. The call texts come from separate const methods, and the query methods load the
// answer into Grid_ or report that it is empty.
frmQueryPltLoc::frmQueryPltLoc() : Screen(QStringLiteral("frmQueryPltLoc"), 14400, 8400)
{
    setCaption(QStringLiteral("Query Location"));
    declareLayout();
}

// Works in an order that matters: the controls are declared, fetched by name into the members,
// then given their tabs and handlers. A name must be spelled alike in the table and in its ctl
// call. The signals are connected after the tabs are added, so a click raised while the strips are
// filled reaches none of the handlers here.
void frmQueryPltLoc::declareLayout()
{
    // fraStatus covers the same strip as the other two frames together: it runs from 6480 to
    // 14280, fraSort from 6480 to 9120 and FrameHistory from 9240 to 14280. They can share the
    // place because Show_Option_Controls never shows the status frame along with the others. The
    // labels named Label1 are told apart by their index.
    declareControls(this, {
        {Kind::Label, "lblWarehouse", "Warehouse", 120, 120, 1500, 255},
        {Kind::ComboBox, "cboWarehouse", "", 120, 390, 1500, 315},
        {Kind::Label, "lblPltLoc", "Location", 1800, 120, 1800, 255},
        {Kind::ComboBox, "cboPltLoc", "", 1800, 390, 1800, 315},
        {Kind::Label, "Label1", "Query Option", 3840, 120, 1800, 255, QString(), 1},
        {Kind::TabStrip, "tabOption", "", 3840, 360, 2400, 375},
        {Kind::Frame, "fraSort", "", 6480, 60, 2640, 720, QString(), -1, NoBorder},
        {Kind::Label, "Label2", "Sort By", 0, 60, 1200, 255, "fraSort"},
        {Kind::TabStrip, "tabSort", "", 0, 300, 2400, 375, "fraSort"},
        {Kind::Frame, "FrameHistory", "", 9240, 60, 5040, 720, QString(), -1, NoBorder},
        {Kind::Label, "lblStartDate", "Start Date", 0, 60, 1500, 255, "FrameHistory"},
        {Kind::DTPicker, "DTPickerStartDate", "", 0, 300, 1800, 315, "FrameHistory", -1, 0, 1},
        {Kind::Label, "lblEndDate", "End Date", 2040, 60, 1500, 255, "FrameHistory"},
        {Kind::DTPicker, "DTPickerEndDate", "", 2040, 300, 1800, 315, "FrameHistory", -1, 0, 1},
        {Kind::Frame, "fraStatus", "", 6480, 60, 7800, 720, QString(), -1, NoBorder},
        {Kind::Label, "Label1", "Location Status", 0, 60, 2400, 255, "fraStatus", 2},
        {Kind::TabStrip, "tabStatus", "", 0, 300, 2880, 375, "fraStatus"},
        {Kind::Label, "Label1", "Location Usage Status", 3120, 60, 2400, 255, "fraStatus", 0},
        {Kind::TabStrip, "tabUsage", "", 3120, 300, 4200, 375, "fraStatus"},
        {Kind::FlexGrid, "grdAisle", "", 120, 900, 1500, 7380},
        {Kind::FlexGrid, "grdPltLoc", "", 1740, 900, 3600, 7380},
        {Kind::FlexGrid, "Grid", "", 5460, 900, 8820, 7380},
    });
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    cboPltLoc_ = ctl<ComboBox>(this, QStringLiteral("cboPltLoc"));
    lblPltLoc_ = ctl<Label>(this, QStringLiteral("lblPltLoc"));
    tabOption_ = ctl<TabStrip>(this, QStringLiteral("tabOption"));
    tabSort_ = ctl<TabStrip>(this, QStringLiteral("tabSort"));
    tabStatus_ = ctl<TabStrip>(this, QStringLiteral("tabStatus"));
    tabUsage_ = ctl<TabStrip>(this, QStringLiteral("tabUsage"));
    fraSort_ = ctl<Frame>(this, QStringLiteral("fraSort"));
    FrameHistory_ = ctl<Frame>(this, QStringLiteral("FrameHistory"));
    fraStatus_ = ctl<Frame>(this, QStringLiteral("fraStatus"));
    lblStartDate_ = ctl<Label>(this, QStringLiteral("lblStartDate"));
    lblEndDate_ = ctl<Label>(this, QStringLiteral("lblEndDate"));
    DTPickerStartDate_ = ctl<DTPicker>(this, QStringLiteral("DTPickerStartDate"));
    DTPickerEndDate_ = ctl<DTPicker>(this, QStringLiteral("DTPickerEndDate"));
    grdAisle_ = ctl<FlexGrid>(this, QStringLiteral("grdAisle"));
    grdPltLoc_ = ctl<FlexGrid>(this, QStringLiteral("grdPltLoc"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));

    tabOption_->Tabs().Add(1, QStringLiteral("STATUS"), QStringLiteral("Status"));
    tabOption_->Tabs().Add(2, QStringLiteral("HISTORY"), QStringLiteral("History"));
    tabSort_->Tabs().Add(1, QStringLiteral("DATE"), QStringLiteral("Date"));
    tabSort_->Tabs().Add(2, QStringLiteral("ITEM"), QStringLiteral("Item"));
    // This ALL tab has an empty key, so it filters by an empty text, while the ALL tab of the
    // usage strip sends the word itself.
    tabStatus_->Tabs().Add(1, QString(), QStringLiteral("ALL"));
    tabStatus_->Tabs().Add(2, QStringLiteral("AVAIL"), QStringLiteral("Avail"));
    tabStatus_->Tabs().Add(3, QStringLiteral("BLOCKED"), QStringLiteral("Blocked"));
    const char* usage[][3] = {{"ALL", "All", "Query All Locations"},
                              {"OCCUPIED", "Occupied", "Query Allocated Location"},
                              {"EMPTY", "Empty", "Query Unallocated Locations"},
                              {"PICKFACE", "PickFace", "Query Pickface Locatons"}};
    // Tab positions start at 1, hence the increment before use: ALL is added as 1 and PICKFACE as
    // 4.
    int index = 0;
    for (const auto& u : usage)
        tabUsage_->Tabs()
            .Add(++index, QString::fromLatin1(u[0]), QString::fromLatin1(u[1]))
            ->setToolTipText(QString::fromLatin1(u[2]));

    upperCaseTyping(cboWarehouse_);
    upperCaseTyping(cboPltLoc_);
    lookUpOnDropDown(cboWarehouse_, [this] { cboWarehouse_DropDown(); });
    lookUpOnDropDown(cboPltLoc_, [this] { cboPltLoc_DropDown(); });
    connect(tabOption_, &TabStrip::Click, this, &frmQueryPltLoc::tabOption_Click);
    connect(tabSort_, &TabStrip::Click, this, &frmQueryPltLoc::tabSort_Click);
    connect(tabStatus_, &TabStrip::Click, this, &frmQueryPltLoc::tabStatus_Click);
    connect(tabUsage_, &TabStrip::Click, this, &frmQueryPltLoc::tabUsage_Click);
    connect(grdAisle_, &FlexGrid::Click, this, &frmQueryPltLoc::grdAisle_Click);
    connect(grdPltLoc_, &FlexGrid::Click, this, &frmQueryPltLoc::grdPltLoc_Click);
}

// ---- opening ------------------------------------------------------------------------------------

void frmQueryPltLoc::loadScreen()
{
    // The clock is read once, so that both ends of the default period are reckoned from the same
    // day.
    const QDate today = platform::now().date();
    DTPickerStartDate_->setValue(today.addMonths(-1));
    DTPickerEndDate_->setValue(today);
    // The handlers are called by hand to copy the keys of the tabs selected at the start.
    // tabSort_Click runs no query while the location box is empty, and tabUsage_Click runs none
    // while optionKey_ is still empty.
    tabSort_Click();
    tabUsage_Click();
    cboWarehouse_->setText(g_sClientWarehouse);
}

void frmQueryPltLoc::Form_Activate()
{
    Screen::Form_Activate();
    setUpMode();
}

// The first activation's work: the mode from the Tag, the pick list's layout, the view,
// the aisle list. A drill-down's Get that comes first runs it itself, so that the query
// never waits for an activation.
void frmQueryPltLoc::setUpMode()
{
    if (!firstActivation_)
        return;
    // Cleared before the work starts, since DoEvents can let another activation or a Get in, and
    // tabOption_Click may call cmdGet, which would otherwise come back here without end.
    firstActivation_ = false;
    framework::WaitCursor busy;
    vb::DoEvents();
    // A Tag that matches neither option leaves the mode at None: the pick list then gets no layout
    // and cmdGet runs no query.
    if (Tag() == kQueryLocationTag)
        mode_ = Mode::Location;
    else if (Tag() == kQueryPalletTag)
        mode_ = Mode::Pallet;
    // Load_Aisle_Locations and Load_Aisle_Pallets hand these same layout names to their
    // procedures, so a name changed here has to be changed there too.
    if (mode_ == Mode::Location)
        Load_Grid_Title(QStringLiteral("LOCSTKHELPLOC"), 0, *grdPltLoc_, nullptr, QString());
    else if (mode_ == Mode::Pallet)
        Load_Grid_Title(QStringLiteral("PALLET_QUERY"), 0, *grdPltLoc_, nullptr, QString());
    // The mode has to be settled by now: tabOption_Click chooses the visible frames by it and
    // queries at once if the box is filled, and Load_Aisles needs it to decide on the All line.
    tabOption_Click();
    Load_Aisles();
    grdAisle_Click();
}

// ---- aisle and pick lists -------------------------------------------------------------------

void frmQueryPltLoc::Load_Aisles()
{
    Load_Grid_Title(QStringLiteral("LOCATIONSAISLE"), 0, *grdAisle_, nullptr, QString());
    Load_Grid(*grdAisle_, callText(QStringLiteral("get_aisle"), {C(cboWarehouse_->Text())}));
    if (mode_ == Mode::Pallet)
        grdAisle_->AddItem(QStringLiteral("All"));
    // The remembered row belonged to the list just replaced, so the next selection starts again
    // from 0.
    aisleRow_ = 0;
}

// Fills the pick list for the chosen aisle and words the box's label and tip to suit the mode.
// Code also calls it after loading the aisles, when the user has clicked nothing. It leaves the
// box and the result grid alone; a click on the pick list fills those.
void frmQueryPltLoc::grdAisle_Click()
{
    if (grdAisle_->Rows() <= 1)
        return;
    aisleRow_ = Grid_Select_Row(aisleRow_, *grdAisle_);
    // Row 0 holds the headings. If it is the current row, the lower bound of 1 takes the first
    // aisle instead of a heading text.
    const QString aisle = grdAisle_->TextMatrix(std::max(1, grdAisle_->Row()), 0);
    if (mode_ == Mode::Location) {
        Load_Aisle_Locations(aisle);
        lblPltLoc_->setCaption(Translate(QStringLiteral("Location")));
        cboPltLoc_->setToolTipText(Translate(QStringLiteral("Please select Location from grid")));
    } else if (mode_ == Mode::Pallet) {
        Load_Aisle_Pallets(aisle);
        lblPltLoc_->setCaption(Translate(QStringLiteral("Pallet Number")));
        cboPltLoc_->setToolTipText(Translate(QStringLiteral("Please select Pallet from grid")));
    }
}

void frmQueryPltLoc::Load_Aisle_Locations(const QString& aisle)
{
    // Cutting back to one row drops the former aisle's lines but keeps the headings loaded by
    // setUpMode.
    grdPltLoc_->setRows(1);
    pickRow_ = 0;
    Load_Grid(*grdPltLoc_, callText(QStringLiteral("get_whse_location_status"),
                                    {C(cboWarehouse_->Text()), C(QString()), C(aisle), C(QStringLiteral("LOCSTKHELPLOC"))}));
    if (grdPltLoc_->Rows() > 1) {
        Grid_Colour_Percent_Column(*grdPltLoc_, 1);
        Grid_Colour_Percent_Column(*grdPltLoc_, 2);
    }
}

void frmQueryPltLoc::Load_Aisle_Pallets(const QString& aisle)
{
    grdPltLoc_->setRows(1);
    pickRow_ = 0;
    // The aisle is the fourth argument here and the layout name the third;
    // get_whse_location_status takes these two the other way round.
    Load_Grid(*grdPltLoc_, callText(QStringLiteral("pallet_location_get"),
                                    {C(cboWarehouse_->Text()), C(QString()), C(QStringLiteral("PALLET_QUERY")), C(aisle)}));
}

void frmQueryPltLoc::grdPltLoc_Click()
{
    if (grdPltLoc_->Rows() <= 1 || mode_ == Mode::None)
        return;
    pickRow_ = Grid_Select_Row(pickRow_, *grdPltLoc_);
    // The box must be filled before cmdGet, since the call texts are built from the box and not
    // from the grid.
    cboPltLoc_->setText(grdPltLoc_->TextMatrix(std::max(1, grdPltLoc_->Row()), 0));
    cmdGet();
}

// ---- views and filters ----------------------------------------------------------------------

void frmQueryPltLoc::tabOption_Click()
{
    if (Tab* tab = tabOption_->SelectedItem())
        optionKey_ = tab->Key();
    Show_Option_Controls();
    // With an empty box the view changes without a query, so a mere switch of tabs raises no
    // message about a missing location.
    if (!cboPltLoc_->Text().isEmpty())
        cmdGet();
}

// Shows the filters that the present view uses. In location mode STATUS shows the status frame and
// HISTORY the sort and period frames. In pallet mode STATUS shows none of them and HISTORY the
// sort frame alone, because a pallet's history is asked for without dates.
void frmQueryPltLoc::Show_Option_Controls()
{
    const bool history = optionKey_ == u"HISTORY";
    lblStartDate_->setEnabled(history);
    lblEndDate_->setEnabled(history);
    const bool pickers = history && mode_ == Mode::Location;
    for (QWidget* w : std::initializer_list<QWidget*>{DTPickerStartDate_, DTPickerEndDate_, FrameHistory_}) {
        w->setEnabled(pickers);
        w->setVisible(pickers);
    }
    fraStatus_->setVisible(!history && mode_ == Mode::Location);
    fraSort_->setVisible(history);
    Set_Result_Grid_Title();
}

// An option key other than HISTORY, even an empty one, gets the stock headings. Query_Pallet_Stock
// replaces them with its own layout, whereas Query_Location_Stock relies on finding them in place.
void frmQueryPltLoc::Set_Result_Grid_Title()
{
    if (optionKey_ == u"HISTORY")
        Load_Grid_Title(QStringLiteral("MVHIST1"), 3, *Grid_, nullptr, QString());
    else
        Load_Grid_Title(QStringLiteral("LOCSTK1"), 1, *Grid_, nullptr, QString());
}

// The sort key is an argument of both history calls, so a new order means a new query and not a
// sort of the grid.
void frmQueryPltLoc::tabSort_Click()
{
    if (Tab* tab = tabSort_->SelectedItem())
        sortKey_ = tab->Key();
    if (!cboPltLoc_->Text().isEmpty())
        cmdGet();
}

void frmQueryPltLoc::tabUsage_Click()
{
    if (Tab* tab = tabUsage_->SelectedItem())
        usageKey_ = tab->Key();
    // A usage other than ALL asks about the whole warehouse, so the box is emptied. With A01
    // typed, ALL searches for A01%, but OCCUPIED searches for % alone.
    if (usageKey_ != u"ALL")
        cboPltLoc_->setText(QString());
    if (optionKey_ == u"STATUS")
        Query_Location_Stock();
}

// The chosen status is not stored: statusKey reads the strip when the call text is built. The
// strip lies in fraStatus, which is shown in the stock view of location mode alone, so neither
// view nor mode is tested here.
void frmQueryPltLoc::tabStatus_Click()
{
    Query_Location_Stock();
}

QString frmQueryPltLoc::statusKey() const
{
    Tab* tab = tabStatus_->SelectedItem();
    return tab ? tab->Key() : QString();
}

// Reads the strip itself for the detail report, while the stock query uses usageKey_, the copy
// made by tabUsage_Click. With no tab selected it gives an empty text.
QString frmQueryPltLoc::usageTabKey() const
{
    Tab* tab = tabUsage_->SelectedItem();
    return tab ? tab->Key() : QString();
}

// Empties the box's list and then its text, and loads the headings of the present view again. The
// warehouse, the tabs and the period stay as they are.
void frmQueryPltLoc::Clear_Location_Query()
{
    cboPltLoc_->Clear();
    cboPltLoc_->setText(QString());
    Set_Result_Grid_Title();
}

void frmQueryPltLoc::cmdClear()
{
    Clear_Location_Query();
}

// ---- the queries ----------------------------------------------------------------------------

void frmQueryPltLoc::cmdGet()
{
    if (firstActivation_) {
        setUpMode(); // queries itself when the box holds a location
        return;
    }
    const bool history = optionKey_ == u"HISTORY";
    if (mode_ == Mode::Location)
        history ? Query_Location_History() : Query_Location_Stock();
    else if (mode_ == Mode::Pallet)
        history ? Query_Pallet_History() : Query_Pallet_Stock();
}

// Gives the number trimmed and without the suffix. The three pallet call texts add the suffix
// themselves, so it must not be added here as well.
QString frmQueryPltLoc::pallet() const
{
    return vb::Trim(cboPltLoc_->Text());
}

// A text without a wildcard is taken as the beginning of a location: A1 becomes A1%, %B stays as
// typed, and an empty box becomes % alone.
QString frmQueryPltLoc::locationStockText() const
{
    QString pattern = vb::Trim(cboPltLoc_->Text());
    if (!pattern.contains(u'%'))
        pattern += u'%';
    return QStringLiteral("exec ")
        + callText(QStringLiteral("gridbox_location_attribute_get"),
                   {C(QStringLiteral("LOCSTK1")), C(vb::Trim(cboWarehouse_->Text())), C(pattern), C(usageKey_),
                    C(statusKey())});
}

// The location goes out trimmed but with no wildcard added. The fourth argument is empty because
// palletHistoryText uses that place for the pallet. The end of the period is sent as the day after
// the one picked, so that the whole last day lies before it: the last of a month goes out as the
// first of the next.
QString frmQueryPltLoc::locationHistoryText() const
{
    return QStringLiteral("exec ")
        + callText(QStringLiteral("gridbox_movements_history_get"),
                   {C(QStringLiteral("MVHIST1")), C(sortKey_), C(vb::Trim(cboWarehouse_->Text())), C(QString()),
                    C(vb::Trim(cboPltLoc_->Text())), dateArg(DTPickerStartDate_->date()),
                    dateArg(DTPickerEndDate_->date().addDays(1))});
}

// Calls the same procedure as the location history, with the pallet in fourth place. The arguments
// end there, so neither a location nor a period is sent.
QString frmQueryPltLoc::palletHistoryText() const
{
    return QStringLiteral("exec ")
        + callText(QStringLiteral("gridbox_movements_history_get"),
                   {C(QStringLiteral("MVHIST1")), C(sortKey_), C(vb::Trim(cboWarehouse_->Text())),
                    C(pallet() + g_sPalletSuffix)});
}

QString frmQueryPltLoc::palletStockText() const
{
    return QStringLiteral("exec ")
        + callText(QStringLiteral("gridbox_warehouse_pallet_get"),
                   {C(QStringLiteral("PLTSTK1")), C(vb::Trim(cboWarehouse_->Text())), C(pallet() + g_sPalletSuffix)});
}

// The existence check looks for the pallet as stored (with its suffix): the check's
// pattern then matches that one pallet, where the bare number would match none.
QString frmQueryPltLoc::palletExistsText() const
{
    return QStringLiteral("exec ")
        + callText(QStringLiteral("get_history_pallet"), {C(cboWarehouse_->Text()), C(pallet() + g_sPalletSuffix)});
}

void frmQueryPltLoc::Query_Location_Stock()
{
    // The old lines go first, so a missing warehouse leaves an empty grid and no message.
    Grid_->setRows(1);
    if (vb::Trim(cboWarehouse_->Text()).isEmpty())
        return;
    {
        // The inner block ends the life of the wait cursor before the message below is shown.
        framework::WaitCursor busy;
        Load_Grid(*Grid_, locationStockText());
    }
    if (Grid_->Rows() <= 1)
        message(QStringLiteral("No records found for specified criterion."), 0);
}

void frmQueryPltLoc::Query_Location_History()
{
    // A history needs a location; an empty box ends the query here, with the former lines still in
    // the grid.
    const QString location = vb::Trim(cboPltLoc_->Text());
    if (location.isEmpty()) {
        message(QStringLiteral("Error! Location No must be specified."), 0);
        return;
    }
    Set_Result_Grid_Title();
    Load_Grid(*Grid_, locationHistoryText());
    if (Grid_->Rows() <= 1)
        message(QStringLiteral("No records matching search criterion found for location ") + location + u'.',
                platform::vbInformation);
}

// An empty answer can have two causes, and a second query tells them apart: no record from the
// existence check means that the pallet is unknown, one or more mean that it is known but holds
// nothing. If the check returns no recordset, that counts as no record.
void frmQueryPltLoc::Query_Pallet_Stock()
{
    Load_Grid_Title(QStringLiteral("PLTSTK1"), 3, *Grid_, nullptr, QString());
    Load_Grid(*Grid_, palletStockText());
    if (Grid_->Rows() > 1)
        return;
    vb::DoEvents();
    int found = 0;
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(palletExistsText())) {
        for (; !rs->Eof(); rs->MoveNext())
            ++found;
        rs->Close();
    }
    message(found == 0 ? QStringLiteral("Pallet ") + pallet() + QStringLiteral(" has not been created in the database.")
                       : QStringLiteral("Pallet ") + pallet() + QStringLiteral(" is empty."),
            platform::vbInformation);
}

void frmQueryPltLoc::Query_Pallet_History()
{
    // The test is made on the bare number, because the text sent has the suffix added to it.
    if (pallet().isEmpty()) {
        message(QStringLiteral("Error! Pallet No must be specified."), 0);
        return;
    }
    Load_Grid_Title(QStringLiteral("MVHIST1"), 3, *Grid_, nullptr, QString());
    Load_Grid(*Grid_, palletHistoryText());
    if (Grid_->Rows() <= 1)
        message(QStringLiteral("No records matching search criterion found for pallet ") + pallet() + g_sPalletSuffix
                    + u'.',
                platform::vbInformation);
}

// ---- look-ups -------------------------------------------------------------------------------

void frmQueryPltLoc::cboWarehouse_DropDown()
{
    // What hangs on the warehouse is emptied before it is loaded again. The pick list must be
    // emptied here, because grdAisle_Click returns early when the new warehouse has no aisles and
    // would leave the old one's lines standing.
    Popup_Help_List(QStringLiteral("WAREHOUSE"), cboWarehouse_, cboWarehouse_->Text(), QString(), QString());
    grdAisle_->setRows(1);
    grdPltLoc_->setRows(1);
    Clear_Location_Query();
    Load_Aisles();
    grdAisle_Click();
}

void frmQueryPltLoc::cboPltLoc_DropDown()
{
    const QString warehouse = vb::Trim(cboWarehouse_->Text());
    if (warehouse.isEmpty()) {
        message(QStringLiteral("Warehouse must be specified."), 0);
        Set_Focus(cboWarehouse_);
        return;
    }
    if (mode_ == Mode::Location) {
        QStringList values{warehouse, cboPltLoc_->Text() + u'%'};
        // Popup_Help_Ex is given fifteen values: the warehouse, the location pattern and thirteen
        // empty texts.
        while (values.size() < 15)
            values << QString();
        Popup_Help_Ex(QStringLiteral("LOCATION"), cboPltLoc_, values);
        // A refused location stays in the box, but the return keeps it from being queried.
        if (!Location_Available(warehouse, cboPltLoc_->Text())) {
            Show_Message(QStringLiteral("Warehouse location blocked or invalid."),
                         cboWarehouse_->Text() + QStringLiteral(" - ") + cboPltLoc_->Text(), platform::vbCritical);
            return;
        }
    } else if (mode_ == Mode::Pallet) {
        Popup_Help_List(QStringLiteral("PALLET_QUERY"), cboPltLoc_, warehouse, cboPltLoc_->Text(), optionKey_);
    }
    if (!vb::Trim(cboPltLoc_->Text()).isEmpty())
        cmdGet();
}

// ---- reports --------------------------------------------------------------------------------

void frmQueryPltLoc::LocHistoryReport(bool PreviewFlag)
{
    const QString what = vb::Trim(cboPltLoc_->Text());
    if (what.isEmpty()) {
        message(QStringLiteral("Location No must be selected."), 0);
        return;
    }
    // A pallet's history has no period: its report gets no dates rather than the hidden
    // pickers'.
    const bool pallet = mode_ == Mode::Pallet;
    // The empty texts keep the sort key in fifth place when there is no period. The end date is
    // the day picked, not the day after it that locationHistoryText sends.
    runReport(QStringLiteral("Location History.rpt"),
              {vb::Trim(cboWarehouse_->Text()), what,
               pallet ? QString() : DTPickerStartDate_->date().toString(QStringLiteral("yyyy-MM-dd")),
               pallet ? QString() : DTPickerEndDate_->date().toString(QStringLiteral("yyyy-MM-dd")), sortKey_},
              PreviewFlag);
}

// Prints by what the tabs and boxes show now, not by the lines in the result grid, which may have
// been loaded under other filters. The location goes out as typed, without the wildcard that
// locationStockText adds.
void frmQueryPltLoc::Print_Location_Detail_Report(bool preview)
{
    runReport(QStringLiteral("Warehouse Locations - Detail.Rpt"),
              {cboWarehouse_->Text(), QStringLiteral("ALL"), usageTabKey(), statusKey(), QString(), cboPltLoc_->Text()},
              preview);
}

// The view on show picks the report: the movements for HISTORY, the location detail for another
// key, even an empty one. cmdPreview has to make the same choice, so that a preview shows what
// Print would print.
void frmQueryPltLoc::cmdPrint()
{
    if (optionKey_ == u"HISTORY")
        LocHistoryReport(false);
    else
        Print_Location_Detail_Report(false);
}

void frmQueryPltLoc::cmdPreview()
{
    if (optionKey_ == u"HISTORY")
        LocHistoryReport(true);
    else
        Print_Location_Detail_Report(true);
}

void frmQueryPltLoc::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmQueryPltLoc"));
}

// Each call of the factory makes a new screen, so a location and a pallet instance can be open
// together, each with its own mode.
void registerQueryPltLoc()
{
    forms::registerForm(QStringLiteral("frmQueryPltLoc"), [] { return new frmQueryPltLoc; });
}

} // namespace queries
