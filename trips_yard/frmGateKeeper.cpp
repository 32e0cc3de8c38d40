// The container yard gate screen: its layout, the first activation's filling of the
// lists, the filters that choose the container list, the read of one gate entry, the
// arrival and departure stamps, the save and the station availability tab.

#include "trips_yard/frmGateKeeper.h"

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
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
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QLocale>
#include <cmath>

namespace trips_yard {

namespace {

// Keys of the two tabs: declareLayout gives them to the tab strip and tabPage_Click compares the
// selected key with them to choose the visible frame.
const QString kContainerTab = QStringLiteral("CONTAINER");
const QString kStationTab = QStringLiteral("STATION");
// The gate states this code tells apart. An arrival stamp sets WAITING and a departure stamp
// COMPLETED, while Read_Entry enables the stamp buttons by PENDING and COMPLETED. The comparison
// is exact, so case matters.
const QString kGatePending = QStringLiteral("PENDING");
const QString kGateWaiting = QStringLiteral("WAITING");
const QString kGateCompleted = QStringLiteral("COMPLETED");
const QString kGateSeparator = QStringLiteral(", ");

// Text arguments of this screen's calls pass through here before they are joined into the command;
// a value added without it would enter the statement as raw text.
QString gateText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The detail fields: two columns to the right of the container list, each caption above
// its field.
constexpr double kDetailLeft = 9600;
// The step from one column to the next exceeds the field width by 120, which is the gap between
// them. Column 1 starts at 9600 + 2280 = 11880 and ends at 14040, inside the 14220 wide frame.
constexpr double kDetailColumn = 2280;
constexpr double kDetailWidth = 2160;
// One row holds a caption 225 high and a field 315 high, 540 together, which leaves 40 before the
// next caption.
constexpr double kGateRowPitch = 580;

// Row 3 has its caption at 270 + 3 * 580 = 2010 and, through gateFieldTop, its field at 2235.
double gateCaptionTop(int row)
{
    return 270 + row * kGateRowPitch;
}

double gateFieldTop(int row)
{
    return gateCaptionTop(row) + 225;
}

double gateColumnLeft(int column)
{
    return kDetailLeft + column * kDetailColumn;
}

QString userGroup()
{
    return g_oLogin ? g_oLogin->User_Group() : QString();
}

// A stored date and time as the stamp shows it; blank for none.
QString shownTime(const QVariant& value)
{
    if (value.isNull() || vb::Trim(value.toString()).isEmpty())
        return QString();
    const QDateTime when = value.toDateTime();
    // A value that does not convert to a date is shown as its own text, so the user still sees
    // what is stored.
    return when.isValid() ? frmGateKeeper::stampText(when) : value.toString();
}

// A stamp or a typed date as the server reads it ("dd MMM yyyy hh:mm"); NULL for a blank
// box. A text that is no date goes as typed, for the server to refuse by name.
QString sentTime(const QString& text)
{
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty())
        return gateText(QString());
    // The C locale keeps the month names English whatever the workstation's language is, both for
    // reading the box and for the text sent.
    const QLocale c = QLocale::c();
    // stampText puts two blanks between date and time; simplified() makes them one, so "05 Mar
    // 2024  14:30" fits the pattern.
    QDateTime when = c.toDateTime(trimmed.simplified(), QStringLiteral("dd MMM yyyy hh:mm"));
    // Other typed forms of a date get a second try here before the text is given up as no date.
    if (!when.isValid())
        when = vb::CDate(trimmed);
    return gateText(when.isValid() ? c.toString(when, QStringLiteral("dd MMM yyyy hh:mm")) : trimmed);
}

} // namespace

int frmGateKeeper::message(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

QString frmGateKeeper::stampText(const QDateTime& when)
{
    // shownTime and both stamp buttons use this form, and sentTime reads it back. A change of the
    // pattern must be matched there, or a stamp would depend on the second try with CDate.
    return QLocale::c().toString(when, QStringLiteral("dd MMM yyyy  hh:mm"));
}

// The order counts: declareDetails puts its fields into the frame that declareLayout makes, and
// connectEvents needs the control pointers both have set. No data is read here; that waits for the
// first activation.
frmGateKeeper::frmGateKeeper() : Screen(QStringLiteral("frmGateKeeper"), 14460, 7620)
{
    setCaption(QStringLiteral("Container Yard - Gate Keeper"));
    declareLayout();
    declareDetails();
    connectEvents();
}

// ---- layout --------------------------------------------------------------------------------

void frmGateKeeper::declareLayout()
{
    using namespace controls;
    // The container and station frames share one rectangle, and tabPage_Click shows one of them at
    // a time. The four hidden boxes at the end carry values of the entry read, which the user does
    // not see but saveText sends back.
    declareControls(this, {
        {Kind::TabStrip, "tabPage", "", 120, 120, 6000, 420},
        {Kind::Frame, "fraWarehouse", "Warehouse", 6240, 0, 3240, 600},
        {Kind::ComboBox, "cboWarehouse", "", 120, 225, 3000, 315, "fraWarehouse", -1, 0, 2},
        {Kind::Frame, "fraContainer", "", 120, 660, 14220, 6900},
        {Kind::Label, "lblShipmentType", "Shipment Type", 120, 240, 2700, 225, "fraContainer"},
        {Kind::FlexGrid, "grdShipmentType", "", 120, 465, 2700, 1500, "fraContainer"},
        {Kind::Label, "lblContainerStatus", "Container Status", 120, 2085, 2700, 225, "fraContainer"},
        {Kind::FlexGrid, "grdContainerStatus", "", 120, 2310, 2700, 2400, "fraContainer"},
        {Kind::FlexGrid, "grdContainer", "", 2940, 240, 6540, 6540, "fraContainer"},
        {Kind::Frame, "fraStation", "Station Status", 120, 660, 14220, 6900},
        {Kind::FlexGrid, "grdStation", "", 120, 270, 13980, 6510, "fraStation"},
        {Kind::TextBox, "txtBookingRef", "", 120, 7200, 600, 315, QString(), -1, Hidden | NoTabStop},
        {Kind::TextBox, "txtReceiptNo", "", 720, 7200, 600, 315, QString(), -1, Hidden | NoTabStop},
        {Kind::TextBox, "txtSalesOrder", "", 1320, 7200, 600, 315, QString(), -1, Hidden | NoTabStop},
        {Kind::TextBox, "txtShipmentType", "", 1920, 7200, 600, 315, QString(), -1, Hidden | NoTabStop},
    });
    // The look-ups go by name, so a control renamed in the table above must be renamed here as
    // well.
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    fraWarehouse_ = ctl<Frame>(this, QStringLiteral("fraWarehouse"));
    fraContainer_ = ctl<Frame>(this, QStringLiteral("fraContainer"));
    fraStation_ = ctl<Frame>(this, QStringLiteral("fraStation"));
    cboWarehouse_ = ctl<ComboBox>(this, QStringLiteral("cboWarehouse"));
    grdShipmentType_ = ctl<FlexGrid>(this, QStringLiteral("grdShipmentType"));
    grdContainerStatus_ = ctl<FlexGrid>(this, QStringLiteral("grdContainerStatus"));
    grdContainer_ = ctl<FlexGrid>(this, QStringLiteral("grdContainer"));
    grdStation_ = ctl<FlexGrid>(this, QStringLiteral("grdStation"));
    txtBookingRef_ = ctl<TextBox>(this, QStringLiteral("txtBookingRef"));
    txtReceiptNo_ = ctl<TextBox>(this, QStringLiteral("txtReceiptNo"));
    txtSalesOrder_ = ctl<TextBox>(this, QStringLiteral("txtSalesOrder"));
    txtShipmentType_ = ctl<TextBox>(this, QStringLiteral("txtShipmentType"));

    tabPage_->setTabWidthStyle(2);
    tabPage_->setTabFixedWidth(2000);
    tabPage_->Tabs().Add(1, kContainerTab, QStringLiteral("Gate Control"));
    tabPage_->Tabs().Add(2, kStationTab, QStringLiteral("Station Status"));
    // Both frames lie on the same spot, so the station frame stays hidden until its tab is chosen.
    fraStation_->setVisible(false);
}

void frmGateKeeper::declareDetails()
{
    using namespace controls;
    // One detail field with its caption. Row and column are grid steps that the gate...Top and
    // gateColumnLeft functions turn into positions, not coordinates.
    struct Cell {
        const char* caption;
        const char* name;
        Kind kind;
        int row;
        int column;
        int style;
    };
    // In the order Tab visits them.
    static const Cell cells[] = {
        {"Client", "cboClient", Kind::ComboBox, 0, 0, 0},
        {"Shipment #", "txtShipmentNo", Kind::TextBox, 0, 1, 0},
        {"Container/Vehicle #", "txtContainerNo", Kind::TextBox, 1, 0, 0},
        {"Container Type", "cboContainerType", Kind::ComboBox, 1, 1, 2},
        {"Station", "cboStation", Kind::ComboBox, 2, 0, 2},
        {"Status", "txtContainerStatus", Kind::TextBox, 2, 1, 0},
        {"Arrival Date and Time", "txtArrivalDate", Kind::TextBox, 3, 0, 0},
        {"Depart Date and Time", "txtDepartureDate", Kind::TextBox, 4, 0, 0},
        {"Carrier", "cboCarrier", Kind::ComboBox, 5, 0, 0},
        {"Truck #", "txtTruck", Kind::TextBox, 5, 1, 0},
        {"Trailer #", "txtTrailer", Kind::TextBox, 6, 0, 0},
        {"User ID", "txtMaker", Kind::TextBox, 6, 1, 0},
        {"Last Update", "txtLastUpdate", Kind::TextBox, 7, 0, 0},
        {"Remarks", "txtRemark", Kind::TextBox, 8, 0, 0},
    };
    for (const Cell& cell : cells) {
        const QString name = QString::fromLatin1(cell.name);
        // A wide field spans both columns, 2280 + 2160 = 4440, so its row must have no cell in
        // column 1.
        const bool wide = name == u"txtLastUpdate" || name == u"txtRemark";
        const bool stamp = name == u"txtArrivalDate" || name == u"txtDepartureDate";
        // A stamp field gives up 540 of the full 4440 for its button: it ends at 9600 + 3900 =
        // 13500, the button starts at 11880 + 2160 - 420 = 13620, and 120 stay free between them.
        const double width = wide ? kDetailColumn + kDetailWidth : stamp ? kDetailColumn + kDetailWidth - 540
                                                                          : kDetailWidth;
        const bool remarks = name == u"txtRemark";
        // This list only takes the boxes out of the Tab order. The loop after the table disables
        // the same five, so a box added to one list belongs in the other too.
        const bool readOnly = name == u"txtShipmentNo" || name == u"txtContainerNo" || name == u"txtContainerStatus"
                              || name == u"txtMaker" || name == u"txtLastUpdate";
        unsigned flags = remarks ? unsigned(MultiLine | ScrollVertical) : 0u;
        if (readOnly)
            flags |= NoTabStop;
        // The caption's name is the field's name with its three-letter prefix replaced:
        // "cboClient" gives "lblClient". A name with a prefix of another length would be cut
        // wrongly. The remarks box, 1560 high in row 8, runs from 5135 to 6695 and so stays inside
        // the frame's 6900.
        declareControls(this, {
            {Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(cell.caption),
             gateColumnLeft(cell.column), gateCaptionTop(cell.row), width, 225, "fraContainer"},
            {cell.kind, name, "", gateColumnLeft(cell.column), gateFieldTop(cell.row), width, remarks ? 1560.0 : 315.0,
             "fraContainer", -1, flags, cell.style},
        });
        // Combo box cells are passed over, as the look-up asks for a text box. The limit of 20
        // leaves room for a stamp, which takes 18 characters with its two blanks.
        if (auto* box = ctl<TextBox>(this, name))
            box->setMaxLength(remarks ? 255 : 20);
        // The button is declared right after its own box, which keeps the two next to each other
        // in the order of creation.
        if (stamp)
            declareControls(this, {{Kind::CommandButton, name == u"txtArrivalDate" ? "cmdArrival" : "cmdDeparture",
                                    name == u"txtArrivalDate" ? "A" : "D",
                                    gateColumnLeft(1) + kDetailWidth - 420, gateFieldTop(cell.row) - 30, 420, 375,
                                    "fraContainer"}});
    }
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    cboContainerType_ = ctl<ComboBox>(this, QStringLiteral("cboContainerType"));
    cboStation_ = ctl<ComboBox>(this, QStringLiteral("cboStation"));
    cboCarrier_ = ctl<ComboBox>(this, QStringLiteral("cboCarrier"));
    txtShipmentNo_ = ctl<TextBox>(this, QStringLiteral("txtShipmentNo"));
    txtContainerNo_ = ctl<TextBox>(this, QStringLiteral("txtContainerNo"));
    txtArrivalDate_ = ctl<TextBox>(this, QStringLiteral("txtArrivalDate"));
    txtDepartureDate_ = ctl<TextBox>(this, QStringLiteral("txtDepartureDate"));
    txtTruck_ = ctl<TextBox>(this, QStringLiteral("txtTruck"));
    txtTrailer_ = ctl<TextBox>(this, QStringLiteral("txtTrailer"));
    txtContainerStatus_ = ctl<TextBox>(this, QStringLiteral("txtContainerStatus"));
    txtRemark_ = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    txtMaker_ = ctl<TextBox>(this, QStringLiteral("txtMaker"));
    txtLastUpdate_ = ctl<TextBox>(this, QStringLiteral("txtLastUpdate"));
    cmdArrival_ = ctl<CommandButton>(this, QStringLiteral("cmdArrival"));
    cmdDeparture_ = ctl<CommandButton>(this, QStringLiteral("cmdDeparture"));

    // The read-only boxes: information background, skipped by Tab.
    for (TextBox* box : {txtShipmentNo_, txtContainerNo_, txtContainerStatus_, txtMaker_, txtLastUpdate_})
        Set_Control_Enabled(box, false, 1);
    cmdArrival_->setToolTipText(QStringLiteral("Click for Arrival Date and Time"));
    cmdDeparture_->setToolTipText(QStringLiteral("Click for Departure Date and Time"));
    txtArrivalDate_->setToolTipText(QStringLiteral("Arival Date and Time"));
    txtDepartureDate_->setToolTipText(QStringLiteral("Departure Date and Time"));
    // With auto-default off, pressing Enter elsewhere in a dialog does not trigger a stamp. Both
    // buttons start disabled, as no entry has been read yet; Read_Entry enables them by the
    // entry's status.
    for (CommandButton* button : {cmdArrival_, cmdDeparture_}) {
        button->setAutoDefault(false);
        button->setEnabled(false);
    }
}

void frmGateKeeper::connectEvents()
{
    using controls::ComboBox;
    using controls::FlexGrid;
    // The handlers are wired before any list is filled, so a selection made by code during the
    // first activation can reach them as a user's click does.
    connect(cboWarehouse_, &ComboBox::Click, this, &frmGateKeeper::cboWarehouse_Click);
    connect(tabPage_, &controls::TabStrip::Click, this, &frmGateKeeper::tabPage_Click);
    connect(grdShipmentType_, &FlexGrid::Click, this, &frmGateKeeper::grdShipmentType_Click);
    connect(grdContainerStatus_, &FlexGrid::Click, this, &frmGateKeeper::grdContainerStatus_Click);
    connect(grdContainer_, &FlexGrid::Click, this, &frmGateKeeper::grdContainer_Click);
    connect(grdStation_, &FlexGrid::Click, this, &frmGateKeeper::grdStation_Click);
    // Enter on a row chooses it as a click does.
    for (FlexGrid* grid : {grdShipmentType_, grdContainerStatus_, grdContainer_, grdStation_})
        connect(grid, &FlexGrid::KeyPress, this, [grid](int& key) {
            if (key == controls::vbKeyReturn)
                emit grid->Click();
        });
    connect(cmdArrival_, &controls::CommandButton::Click, this, &frmGateKeeper::cmdArrival_Click);
    connect(cmdDeparture_, &controls::CommandButton::Click, this, &frmGateKeeper::cmdDeparture_Click);
    // The look-up has to finish before the list is closed, so both run in this order within one
    // handler.
    connect(cboCarrier_, &ComboBox::DropDown, this, [this] {
        cboCarrier_DropDown();
        framework::lookup::closeListAfterLookUp(cboCarrier_);
    });
    connect(txtContainerNo_, &controls::TextBox::KeyPress, this,
            [](int& key) { key = framework::upperCaseKey(key); });
}

// ---- loading and the first activation ---------------------------------------------------------

void frmGateKeeper::loadScreen()
{
    // The headings go in before any data. Later loads cut a list back with setRows(1), which keeps
    // row 0, so the headings set here stay.
    Load_Grid_Title(QStringLiteral("GATEKEEPCTNR"), 1, *grdContainer_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("GATEKEEPSTN"), 2, *grdStation_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("GATEKEEPSHIP"), 0, *grdShipmentType_, nullptr, QString());
    Load_Grid_Title(QStringLiteral("GATEKEEPSTATUS"), 0, *grdContainerStatus_, nullptr, QString());
    // Arms Form_Activate, which does the filling once; loading the screen again would arm it
    // again.
    firstActivation_ = true;
}

void frmGateKeeper::Form_Activate()
{
    Screen::Form_Activate();
    if (firstActivation_) {
        // Cleared before the work, so an activation that arrives while the lists are being filled
        // does not start a second filling.
        firstActivation_ = false;
        firstActivation();
    }
    vb::DoEvents();
}

void frmGateKeeper::firstActivation()
{
    // Without a login object the level counts as 0, which leaves the two time boxes locked below.
    const long level = g_oLogin ? g_oLogin->AccessLvl() : 0;
    // 1. The warehouses (one is locked, level 30 and above may change them); the user's
    // is chosen.
    Load_Facility_Combo(cboWarehouse_, QStringLiteral("WAREHOUSE"));
    // A user whose warehouse is not listed starts on the first one.
    if (!Find_In_List(g_sClientWarehouse, cboWarehouse_) && cboWarehouse_->ListCount() > 0) {
        // cboWarehouse_Click has to run either way, as it sets warehouse_ and fills the stations.
        // With entry 0 already current the index would not change, so the handler is called
        // directly; otherwise the change of index is left to bring it about.
        if (cboWarehouse_->ListIndex() == 0)
            cboWarehouse_Click();
        else
            cboWarehouse_->setListIndex(0);
    }
    // 2. and 3. Clients and the active container types.
    Load_Client_Combo(cboClient_, userGroup());
    Load_Parameter_Combo(cboContainerType_, QStringLiteral("CONTAINER TYPE"), true);
    cboContainerType_->setListIndex(cboContainerType_->ListCount() > 0 ? 0 : -1);
    // 4. The gate statuses, then "IN YARD" and "ALL". Both grids list the active codes
    // only: retired codes (the earlier container states, the freight kinds that were
    // shipment types) are no filter a gate keeper can use.
    Load_Parameter_Grid(*grdContainerStatus_, QStringLiteral("CONTAINER STATUS"), false, QStringLiteral("Y"));
    // Each word gets a new last row: with 5 rows, heading included, "IN YARD" goes to row 5 and
    // "ALL" to row 6. They are sent to the server as a status filter just like the codes above
    // them, so their spelling is part of the call.
    for (const QString& word : {QStringLiteral("IN YARD"), QStringLiteral("ALL")}) {
        grdContainerStatus_->setRows(grdContainerStatus_->Rows() + 1);
        grdContainerStatus_->setTextMatrix(grdContainerStatus_->Rows() - 1, 0, word);
    }
    // 5. and 6. The shipment types; the current one applied, which applies the status.
    Load_Parameter_Grid(*grdShipmentType_, QStringLiteral("SHIP TYPE"), false, QStringLiteral("Y"));
    // Row 0 is the heading. A current row below 1 therefore means that no type is chosen, and the
    // first data row is taken; a row already chosen is kept.
    if (grdShipmentType_->Rows() > 1 && grdShipmentType_->Row() < 1)
        grdShipmentType_->setRow(1);
    if (grdContainerStatus_->Rows() > 1 && grdContainerStatus_->Row() < 1)
        grdContainerStatus_->setRow(1);
    // Both grids need their current row by now: this handler takes the type, then calls the status
    // handler, which takes the status and loads the list with the two.
    grdShipmentType_Click();
    // 7. The current tab.
    tabPage_Click();
    // 8. Typing the times only above level 30; "A" and "D" stay for everyone.
    for (controls::TextBox* box : {txtArrivalDate_, txtDepartureDate_})
        Set_Control_Enabled(box, level > 30, 1);
}

// ---- filters and the container list -----------------------------------------------------------

void frmGateKeeper::cboWarehouse_Click()
{
    // A blank choice leaves warehouse_ at the last real one, which the station tab goes on using.
    // The stations are refilled in both cases.
    const QString chosen = vb::Trim(cboWarehouse_->Text());
    if (!chosen.isEmpty()) {
        warehouse_ = chosen;
        // On the first activation the warehouse is chosen before the status grid is filled. The
        // test then skips the list, which is loaded later, once both filters are known.
        if (grdContainerStatus_->Rows() > 1)
            grdContainerStatus_Click();
    }
    Refill_Stations();
}

// Asks for the stations of the chosen warehouse and shipment type that are free. It reads the
// combo and shipmentType_ at the moment of the call, so both must be up to date before
// Refill_Stations runs.
QString frmGateKeeper::freeStationsText() const
{
    return QStringLiteral("tms_station_master_get ") + gateText(cboWarehouse_->Text()) + kGateSeparator
           + gateText(shipmentType_) + kGateSeparator + gateText(QStringLiteral("FREE"));
}

void frmGateKeeper::Refill_Stations()
{
    // Emptied before the call, so that a failed read leaves no stations of the warehouse chosen
    // before.
    cboStation_->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(freeStationsText());
    if (!rs)
        return;
    while (!rs->Eof()) {
        cboStation_->AddItem(rs->Text(QStringLiteral("station")));
        rs->MoveNext();
    }
    rs->Close();
    // No station is preselected; the user has to pick one, or cmdSave refuses the entry.
    cboStation_->setListIndex(-1);
}

void frmGateKeeper::grdShipmentType_Click()
{
    // One row or none means there is nothing below the heading to choose, so the filter keeps its
    // former value.
    if (grdShipmentType_->Rows() <= 1)
        return;
    // Grid_Select_Row is given the row marked last and returns the one to remember for the next
    // call, so its result must always be stored back.
    boldShipType_ = Grid_Select_Row(boldShipType_, *grdShipmentType_);
    shipmentType_ = vb::Trim(grdShipmentType_->TextMatrix(grdShipmentType_->Row(), 0));
    // shipmentType_ must be set before this call, because the list is read with it through
    // listText.
    grdContainerStatus_Click();
    cmdClear();
}

void frmGateKeeper::grdContainerStatus_Click()
{
    if (grdContainerStatus_->Rows() <= 1)
        return;
    boldStatus_ = Grid_Select_Row(boldStatus_, *grdContainerStatus_);
    // Stored before the load, as listText takes the status from this member and not from the grid.
    statusFilter_ = vb::Trim(grdContainerStatus_->TextMatrix(grdContainerStatus_->Row(), 0));
    Load_Containers();
    cmdClear();
}

// The list form of the call, with three arguments: warehouse, status and shipment type. entryText
// calls the same procedure with five to read a single entry.
QString frmGateKeeper::listText() const
{
    return QStringLiteral("tms_station_history_get ") + gateText(cboWarehouse_->Text()) + kGateSeparator
           + gateText(statusFilter_) + kGateSeparator + gateText(shipmentType_);
}

void frmGateKeeper::Load_Containers()
{
    // The scroll position is taken before the rows are dropped and given back at the end, so a
    // refresh after a save does not jump to the top of the list.
    const int top = grdContainer_->TopRow();
    // The detail fields belong to a row that is about to go, so they are emptied along with the
    // list.
    cmdClear();
    grdContainer_->setRows(1);
    Load_Grid(*grdContainer_, listText());
    // The rows are new and none is marked. A number kept from the old list would point at another
    // entry.
    boldContainer_ = 0;
    Grid_Set_Top_Row(*grdContainer_, top);
}

// ---- one entry -------------------------------------------------------------------------------

QString frmGateKeeper::entryText(qint64 entry) const
{
    // The container number comes from its box, so the caller must fill that box first, as
    // grdContainer_Click does. The status is sent blank instead of statusFilter_, and the entry
    // number goes last, bound as a number.
    return QStringLiteral("tms_station_history_get ") + gateText(cboWarehouse_->Text()) + kGateSeparator
           + gateText(QString()) + kGateSeparator + gateText(shipmentType_) + kGateSeparator
           + gateText(txtContainerNo_->Text()) + kGateSeparator + Sql_Value(entry, QStringLiteral("N"));
}

void frmGateKeeper::grdContainer_Click()
{
    if (grdContainer_->Rows() <= 1)
        return;
    boldContainer_ = Grid_Select_Row(boldContainer_, *grdContainer_);
    const int row = grdContainer_->Row();
    // Must precede Read_Entry, whose call text takes the container number from this box.
    txtContainerNo_->setText(grdContainer_->TextMatrix(row, 0));
    // The entry number stands in the grid's last column. A column added behind it would be taken
    // for the number, whatever its heading says.
    QString last = grdContainer_->TextMatrix(row, grdContainer_->Cols() - 1);
    // std::nearbyint rounds halves to the even number.
    const qint64 entry = qint64(std::nearbyint(To_Double(last)));
    Read_Entry(entry);
}

void frmGateKeeper::Read_Entry(qint64 entry)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(entryText(entry));
    if (!rs || rs->Eof()) {
        if (rs)
            rs->Close();
        return;
    }
    // A column the answer does not carry reads as blank, so the fields filled through this helper
    // do not depend on every column being there.
    auto text = [&rs](const char* column) {
        const QString name = QString::fromLatin1(column);
        return rs->HasField(name) ? rs->Text(name) : QString();
    };
    Find_In_List(text("Client"), cboClient_);
    // The entry's own type goes into a hidden box, apart from the filter in shipmentType_. The
    // save sends the box, the list calls send the filter.
    txtShipmentType_->setText(text("shipment_type"));
    txtShipmentNo_->setText(text("shipment_no"));
    cboContainerType_->setText(text("container_type"));
    txtBookingRef_->setText(text("booking_ref"));
    // A taken station is never among the free ones: it is listed for this entry.
    selectAdding(cboStation_, text("station"));
    txtArrivalDate_->setText(shownTime(rs->Fields(QStringLiteral("arrival_date"))));
    txtDepartureDate_->setText(shownTime(rs->Fields(QStringLiteral("depart_date"))));
    // The stored carrier shows even when it is not the one last looked up, so that a
    // save keeps it.
    selectAdding(cboCarrier_, text("Carrier"));
    txtTruck_->setText(text("truck_no"));
    txtTrailer_->setText(text("trailer_no"));
    txtSalesOrder_->setText(text("so_number"));
    txtReceiptNo_->setText(text("receipt_no"));
    const QString status = vb::Trim(text("Status"));
    txtContainerStatus_->setText(status);
    txtRemark_->setText(text("Remarks"));
    txtMaker_->setText(text("maker"));
    txtLastUpdate_->setText(shownTime(rs->Fields(QStringLiteral("Last_Update"))));
    rs->Close();
    // The stored status decides: PENDING allows the arrival, WAITING the departure, COMPLETED
    // neither. Later changes of the status box do not come through here, so the buttons keep this
    // state until the next entry is read.
    cmdArrival_->setEnabled(status == kGatePending);
    cmdDeparture_->setEnabled(status != kGateCompleted && status != kGatePending);
}

void frmGateKeeper::selectAdding(controls::ComboBox* list, const QString& value)
{
    // A value that is found gets selected by the search itself and needs no more. A blank value
    // adds no empty line and leaves the selection as it is.
    if (Find_In_List(value, list) || vb::Trim(value).isEmpty())
        return;
    list->AddItem(vb::Trim(value));
    // NewIndex gives the place of the entry just added, which need not be the last one if a list
    // is sorted.
    list->setListIndex(list->NewIndex());
}

// ---- the stamps ------------------------------------------------------------------------------

void frmGateKeeper::cmdArrival_Click()
{
    if (vb::Trim(txtContainerNo_->Text()).isEmpty()) {
        message(QStringLiteral("Please Specify Container No."), platform::vbCritical);
        return;
    }
    const QString status = vb::Trim(txtContainerStatus_->Text());
    // WAITING passes as well as PENDING: the first click sets WAITING itself, so a second click
    // before the save can stamp a newer time.
    if (status != kGateWaiting && status != kGatePending) {
        message(QStringLiteral("Container already in process."), platform::vbCritical);
        return;
    }
    // Changes the boxes and nothing else; the stamp reaches the server with cmdSave and is lost if
    // another entry is chosen first.
    txtArrivalDate_->setText(stampText(platform::now()));
    txtContainerStatus_->setText(kGateWaiting);
    // A container that has just arrived has not left, so an earlier departure time must not be
    // saved with the new arrival.
    txtDepartureDate_->setText(QString());
}

// Makes no test of its own: Read_Entry enables the button by the stored status, and that is what
// guards it. As with the arrival, nothing is written before the save.
void frmGateKeeper::cmdDeparture_Click()
{
    txtDepartureDate_->setText(stampText(platform::now()));
    txtContainerStatus_->setText(kGateCompleted);
}

// ---- save and clear --------------------------------------------------------------------------

QString frmGateKeeper::saveText() const
{
    // The procedure gets its 18 arguments by position, without names, so a value inserted, dropped
    // or moved here shifts the meaning of those after it. The two times go through sentTime, which
    // brings them into the form the server reads.
    const QStringList arguments = {
        gateText(cboClient_->Text()),
        gateText(txtShipmentType_->Text()),
        gateText(txtShipmentNo_->Text()),
        gateText(txtContainerNo_->Text()),
        gateText(cboContainerType_->Text()),
        gateText(txtBookingRef_->Text()),
        gateText(cboWarehouse_->Text()),
        gateText(cboStation_->Text()),
        sentTime(txtArrivalDate_->Text()),
        sentTime(txtDepartureDate_->Text()),
        gateText(cboCarrier_->Text()),
        gateText(txtTruck_->Text()),
        gateText(txtTrailer_->Text()),
        gateText(txtSalesOrder_->Text()),
        gateText(txtReceiptNo_->Text()),
        gateText(txtContainerStatus_->Text()),
        gateText(txtRemark_->Text()),
        // The signed-on user saves; the box keeps showing who saved before.
        gateText(g_oLogin ? g_oLogin->User_ID() : QString()),
    };
    return QStringLiteral("tms_container_status_update ") + arguments.join(kGateSeparator);
}

void frmGateKeeper::cmdSave()
{
    // One condition with its message. All conditions are worked out when the table is built, but
    // the loop stops at the first that failed, so the order of the rows is the order in which the
    // user hears of them.
    struct Check {
        bool failed;
        const char* message;
    };
    const Check checks[] = {
        {vb::Trim(cboClient_->Text()).isEmpty(), "Please Specify Client."},
        {shipmentType_.isEmpty(), "Please Select Shipment Type."},
        {vb::Trim(txtShipmentNo_->Text()).isEmpty(), "Please select required shipment."},
        {vb::Trim(txtContainerNo_->Text()).isEmpty(), "Please Specify Container No."},
        {vb::Trim(cboContainerType_->Text()).isEmpty(), "Please Specify Container Type."},
        {vb::Trim(cboStation_->Text()).isEmpty(), "Please Specify parking station."},
    };
    for (const Check& check : checks)
        if (check.failed) {
            message(QString::fromLatin1(check.message), platform::vbCritical);
            return;
        }
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(saveText());
    if (rs && !rs->Eof()) {
        // Any status other than 0 shows as critical here, while the trip calls treat only negative
        // ones so. Val turns a blank status into 0, which counts as success.
        const int status = int(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
        message(rs->Text(QStringLiteral("sqlmsg")), status != 0 ? platform::vbCritical : platform::vbInformation);
        rs->Close();
    }
    // Both are read again whatever the answer was, since a save can take or free a station.
    // Load_Containers also empties the detail fields, so the next change starts from a row chosen
    // anew.
    Load_Containers();
    Refill_Stations();
}

// Empties the detail fields but leaves warehouse, type and status filter alone, so the list can be
// read again with the same choice.
void frmGateKeeper::cmdClear()
{
    for (controls::TextBox* box : {txtContainerNo_, txtShipmentNo_, txtReceiptNo_, txtArrivalDate_, txtDepartureDate_,
                                   txtTruck_, txtTrailer_, txtContainerStatus_, txtRemark_, txtLastUpdate_,
                                   txtSalesOrder_, txtBookingRef_, txtMaker_})
        box->setText(QString());
    for (controls::ComboBox* list : {cboContainerType_, cboClient_, cboStation_, cboCarrier_})
        list->setListIndex(-1);
    // Taking away the selection need not remove text typed into a combo box, so the two that
    // accept typing and are cleared here are emptied by hand as well.
    cboCarrier_->setText(QString());
    cboClient_->setText(QString());
}

// Reads the list again with the filters as they stand; the details shown are cleared on the way.
void frmGateKeeper::cmdGet()
{
    Load_Containers();
}

void frmGateKeeper::cmdHelp()
{
    Show_Online_Help(Name());
}

// ---- tabs and the station availability --------------------------------------------------------

void frmGateKeeper::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // With no tab selected the container tab counts as current, so one of the two frames is
    // visible in every case.
    tab_ = selected ? selected->Key() : kContainerTab;
    if (tab_ == kStationTab) {
        // Caption and rows are brought up to date before the frame is shown, and they are read
        // anew on each visit to the tab.
        fraStation_->setCaption(warehouse_ + QStringLiteral(" Stations Status"));
        Load_Availability();
    }
    fraContainer_->setVisible(tab_ == kContainerTab);
    fraStation_->setVisible(tab_ == kStationTab);
    // The warehouse can be changed on the container tab alone. The station rows were read for the
    // warehouse in the caption, and a change would leave them out of step with it.
    fraWarehouse_->setEnabled(tab_ == kContainerTab);
}

QString frmGateKeeper::availabilityText() const
{
    // Uses the remembered warehouse and not the combo's text, so the rows match the caption set in
    // tabPage_Click even while the combo is blank.
    return QStringLiteral("tms_station_available_get ") + gateText(warehouse_);
}

void frmGateKeeper::Load_Availability()
{
    if (vb::Trim(warehouse_).isEmpty()) {
        message(QStringLiteral("Please select Warehouse."), platform::vbInformation);
        return;
    }
    grdStation_->setRows(1);
    Load_Grid(*grdStation_, availabilityText());
    boldStation_ = 0;
    // The colouring reads column 6, so it needs at least 7 columns; with fewer the rows stay
    // uncoloured.
    if (grdStation_->Cols() < 7)
        return;
    // A cell is coloured by making it the current one, so the user's position is kept here and put
    // back after the loop.
    const int row = grdStation_->Row();
    const int col = grdStation_->Col();
    for (int r = 1; r < grdStation_->Rows(); ++r) {
        grdStation_->setRow(r);
        grdStation_->setCol(0);
        // Column 6 blank means the station is free: its first cell turns light green (10),
        // otherwise light red (12).
        const bool free = vb::Trim(grdStation_->TextMatrix(r, 6)).isEmpty();
        grdStation_->setCellBackColor(controls::QBColor(free ? 10 : 12));
    }
    grdStation_->setRow(row);
    grdStation_->setCol(col);
}

void frmGateKeeper::grdStation_Click()
{
    if (grdStation_->Rows() <= 1)
        return;
    boldStation_ = Grid_Select_Row(boldStation_, *grdStation_);
    // The station list holds the free stations and, at times, the one of the entry read. A clicked
    // station found there is chosen for the entry; for any other the choice is taken away, so a
    // taken station is not saved by mistake.
    if (!Find_In_List(grdStation_->TextMatrix(grdStation_->Row(), 0), cboStation_))
        cboStation_->setListIndex(-1);
}

void frmGateKeeper::cboCarrier_DropDown()
{
    // The typed text goes along with the entity kind and the user's group, so the look-up gets
    // what the user has entered so far.
    Popup_Help_Ex(QStringLiteral("ENTITY"), cboCarrier_, {cboCarrier_->Text(), QStringLiteral("CARRIER"), userGroup()});
}

void registerGateKeeperScreen()
{
    // The factory makes a new screen on each call, so nothing is built at registration and no
    // state is shared between two openings.
    forms::registerForm(QStringLiteral("frmGateKeeper"), [] { return new frmGateKeeper; });
}

} // namespace trips_yard
