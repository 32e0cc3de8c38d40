// The passenger movement screen: the trip header (read, save, close and re-open, the next
// voyage), the scan of passenger numbers against the vessel's capacity, the trip's
// passengers, the profile of the passenger last scanned or clicked, and the manifest.

#include "trips_yard/frmPsgrMove.h"

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "trips_yard/PassengerPhoto.h"
#include "trips_yard/TripHeader.h"
#include "trips_yard/TripStatus.h"

namespace trips_yard {

namespace {

// Runs one trip at a time on screen. cmdGet reads the header chosen in cboTripNo_, then the
// vessel's capacity, then the passengers into Grid_. Each scanned number goes through
// Update_Trip_Passenger, which checks the capacity, sends the change and reloads the grid, so the
// row count stays the passenger count used by the next check. A scan or a grid click also sets
// selected_, which the profile panel and the detail dialog both read. The small text methods build
// the database calls, and movementType, taken from the form's Tag, decides whether they speak of
// boarding or leaving.
const QString kMoveSeparator = QStringLiteral(", ");
// movementType compares this with the form's Tag, so it must match the menu's tag letter for
// letter; a tag that differs is read as embarkation.
const QString kDisembarkTag = QStringLiteral("g_fPsgrDisembark");

// Turns the capacity box's text into a number. Blank or all-space text gives 0 without reaching
// To_Double, and passengerTripFull relies on that result.
double moveCapacityOf(const QString& text)
{
    QString copy = text;
    return vb::Trim(copy).isEmpty() ? 0.0 : To_Double(copy);
}

} // namespace

// Compares with "at or above", so the last free place is the last one given: with a capacity of
// "12", 11 passengers leave room and 12 do not. A blank capacity counts as 0, so even an empty
// trip is full (0 >= 0) until a vessel's capacity has been filled in.
bool passengerTripFull(const QString& capacity, int passengers)
{
    return passengers >= moveCapacityOf(capacity);
}

// declareLayout must run before connectEvents, because it fills the control pointers that the
// connections are made on. Connecting last also means that nothing done while building the
// controls reaches the handlers.
frmPsgrMove::frmPsgrMove() : Screen(QStringLiteral("frmPsgrMove"), 12600, 8000)
{
    setCaption(QStringLiteral("Passenger Movement"));
    setupPosition_ = QStringLiteral("CENTRE");
    // The menu sets the caption of each instance after the load.
    setupTakeCaption_ = false;
    declareLayout();
    connectEvents();
}

// Builds the controls from one table and then looks each one up by name to fill the member
// pointers. A name must therefore be spelt the same in the table and in its look-up. Positions
// inside a frame count from that frame, and each frame stands in the table before the controls
// that name it as parent.
void frmPsgrMove::declareLayout()
{
    using namespace controls;
    declareControls(this, {
        {Kind::Label, "lblMoveType", "PASSENGER MOVE", 120, 120, 12240, 420, QString(), -1, Bold | AlignCenter | Border, 0, 14},
        {Kind::Frame, "fraHeader", "", 120, 600, 12240, 2280},
        {Kind::Label, "lblTripNo", "Trip Number", 120, 300, 1300, 225, "fraHeader"},
        {Kind::ComboBox, "cboTripNo", "", 1450, 240, 2200, 315, "fraHeader"},
        {Kind::Label, "lblDate", "Date", 3850, 300, 900, 225, "fraHeader"},
        {Kind::DTPicker, "dtpDate", "", 4800, 240, 1700, 315, "fraHeader"},
        {Kind::Label, "lblDepartureTime", "Depature Time", 6700, 300, 1400, 225, "fraHeader"},
        {Kind::TextBox, "txtDepartureTime", "", 8150, 240, 900, 315, "fraHeader"},
        {Kind::Label, "lblStatus", "Status", 9250, 300, 700, 225, "fraHeader"},
        {Kind::TextBox, "txtStatus", "", 10000, 240, 2100, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblOrigin", "Port From", 120, 720, 1300, 225, "fraHeader"},
        {Kind::ComboBox, "cboOrigin", "", 1450, 660, 2200, 315, "fraHeader"},
        {Kind::Label, "lblDestination", "Port To", 3850, 720, 900, 225, "fraHeader"},
        {Kind::ComboBox, "cboDestination", "", 4800, 660, 1700, 315, "fraHeader"},
        {Kind::Label, "lblDriver", "Captain", 6700, 720, 1400, 225, "fraHeader"},
        {Kind::ComboBox, "cboDriver", "", 8150, 660, 2000, 315, "fraHeader"},
        {Kind::CommandButton, "cmdClose", "CLOSE", 10350, 600, 1750, 420, "fraHeader"},
        {Kind::Label, "lblVessel", "Vessel Name", 120, 1140, 1300, 225, "fraHeader"},
        {Kind::ComboBox, "cboVessel", "", 1450, 1080, 2200, 315, "fraHeader"},
        {Kind::Label, "lblVoyage", "Voyage", 3850, 1140, 900, 225, "fraHeader"},
        {Kind::TextBox, "txtVoyage", "", 4800, 1080, 1250, 315, "fraHeader"},
        {Kind::CommandButton, "cmdVoyage", "+", 6100, 1080, 400, 315, "fraHeader"},
        {Kind::Label, "lblPaxMax", "PAX", 6700, 1140, 1400, 225, "fraHeader"},
        {Kind::TextBox, "txtPaxMax", "", 8150, 1080, 900, 315, "fraHeader", -1, NoTabStop},
        {Kind::Label, "lblRemark", "Remarks", 120, 1560, 1300, 225, "fraHeader"},
        {Kind::TextBox, "txtRemark", "", 1450, 1500, 10650, 630, "fraHeader", -1, MultiLine | ScrollVertical},
        {Kind::FlexGrid, "Grid", "", 120, 3000, 7400, 4800},
        {Kind::Frame, "fraScan", "", 7680, 3000, 4680, 1200},
        {Kind::TabStrip, "tabScan", "", 120, 200, 4440, 380, "fraScan"},
        {Kind::Label, "lblPassengerNo", "Passenger Number", 120, 700, 1700, 225, "fraScan"},
        {Kind::TextBox, "txtPassengerNo", "", 1850, 640, 2700, 315, "fraScan"},
        {Kind::Frame, "fraPassenger", "Passenger Profile", 7680, 4300, 4680, 3500},
        {Kind::Label, "lblPsgrName", "Name", 120, 360, 1150, 225, "fraPassenger"},
        {Kind::TextBox, "txtPsgrName", "", 1300, 300, 3250, 315, "fraPassenger", -1, NoTabStop},
        {Kind::Label, "lblJobTitle", "Job Title", 120, 780, 1150, 225, "fraPassenger"},
        {Kind::TextBox, "txtJobTitle", "", 1300, 720, 3250, 315, "fraPassenger", -1, NoTabStop},
        {Kind::Label, "lblPlaceOfWork", "Site of Work", 120, 1200, 1150, 225, "fraPassenger"},
        {Kind::TextBox, "txtPlaceOfWork", "", 1300, 1140, 3250, 315, "fraPassenger", -1, NoTabStop},
        {Kind::Label, "lblClientName", "Client", 120, 1620, 1150, 225, "fraPassenger"},
        {Kind::TextBox, "txtClientName", "", 1300, 1560, 3250, 315, "fraPassenger", -1, NoTabStop},
        {Kind::PictureBox, "picImage", "", 120, 1980, 1260, 1440, "fraPassenger"},
        {Kind::CommandButton, "cmdView", "Detail", 3350, 2940, 1200, 420, "fraPassenger"},
    });
    using controls::ctl;
    lblMoveType_ = ctl<Label>(this, QStringLiteral("lblMoveType"));
    cboTripNo_ = ctl<ComboBox>(this, QStringLiteral("cboTripNo"));
    dtpDate_ = ctl<DTPicker>(this, QStringLiteral("dtpDate"));
    txtDepartureTime_ = ctl<TextBox>(this, QStringLiteral("txtDepartureTime"));
    cboOrigin_ = ctl<ComboBox>(this, QStringLiteral("cboOrigin"));
    cboDestination_ = ctl<ComboBox>(this, QStringLiteral("cboDestination"));
    cboVessel_ = ctl<ComboBox>(this, QStringLiteral("cboVessel"));
    txtVoyage_ = ctl<TextBox>(this, QStringLiteral("txtVoyage"));
    cboDriver_ = ctl<ComboBox>(this, QStringLiteral("cboDriver"));
    txtRemark_ = ctl<TextBox>(this, QStringLiteral("txtRemark"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    txtPaxMax_ = ctl<TextBox>(this, QStringLiteral("txtPaxMax"));
    cmdVoyage_ = ctl<CommandButton>(this, QStringLiteral("cmdVoyage"));
    cmdClose_ = ctl<CommandButton>(this, QStringLiteral("cmdClose"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtPassengerNo_ = ctl<TextBox>(this, QStringLiteral("txtPassengerNo"));
    tabScan_ = ctl<TabStrip>(this, QStringLiteral("tabScan"));
    fraPassenger_ = ctl<Frame>(this, QStringLiteral("fraPassenger"));
    txtPsgrName_ = ctl<TextBox>(this, QStringLiteral("txtPsgrName"));
    txtJobTitle_ = ctl<TextBox>(this, QStringLiteral("txtJobTitle"));
    txtPlaceOfWork_ = ctl<TextBox>(this, QStringLiteral("txtPlaceOfWork"));
    txtClientName_ = ctl<TextBox>(this, QStringLiteral("txtClientName"));
    picImage_ = ctl<PictureBox>(this, QStringLiteral("picImage"));
    cmdView_ = ctl<CommandButton>(this, QStringLiteral("cmdView"));
    // The second argument is the tab's key, which scanAction sends to the server as the action;
    // the third is only its caption. A changed key changes the call, while a changed caption does
    // not.
    tabScan_->Tabs().Add(1, QStringLiteral("ADD"), QStringLiteral("ADD"));
    tabScan_->Tabs().Add(2, QStringLiteral("DEL"), QStringLiteral("DEL"));
    tabScan_->Tabs().Item(1)->setToolTipText(QStringLiteral("Add passenger"));
    tabScan_->Tabs().Item(2)->setToolTipText(QStringLiteral("Delete Passenger"));
    // In a Qt dialog an auto-default button can take the Return key. Return is what ends a scan
    // here, so none of these buttons may claim it.
    for (controls::CommandButton* button : {cmdVoyage_, cmdClose_, cmdView_})
        button->setAutoDefault(false);
    // These boxes only show what the screen has read. txtPaxMax_ matters most, since its text is
    // the limit that the scan is checked against.
    for (controls::TextBox* box : {txtStatus_, txtPaxMax_, txtPsgrName_, txtJobTitle_, txtPlaceOfWork_, txtClientName_})
        Set_Control_Enabled(box, false, 1);
    txtPaxMax_->setToolTipText(QStringLiteral("Passenger Capacity"));
    cmdVoyage_->setToolTipText(QStringLiteral("Next Vayage Number"));
    cmdClose_->setToolTipText(QStringLiteral("Close Trip"));
    txtPsgrName_->setToolTipText(QStringLiteral("Passenger Name"));
    picImage_->setToolTipText(QStringLiteral("Photo size 3.5 x 4.2 cm"));
    cmdView_->setToolTipText(QStringLiteral("View Passenger Profile"));
}

// Wires the controls to their handlers. The vessel, captain and port look-ups are shared trip
// code, so they are connected by connectTripLookUps, which also receives txtPaxMax_ because the
// capacity depends on the vessel.
void frmPsgrMove::connectEvents()
{
    using controls::ComboBox;
    connect(cmdClose_, &controls::CommandButton::Click, this, &frmPsgrMove::cmdClose_Click);
    connect(cmdVoyage_, &controls::CommandButton::Click, this, &frmPsgrMove::cmdVoyage_Click);
    connect(cmdView_, &controls::CommandButton::Click, this, &frmPsgrMove::cmdView_Click);
    // The look-up runs inside the drop-down event, and the combo's own list is dealt with
    // afterwards by closeListAfterLookUp, so the two calls have to stay in this order.
    connect(cboTripNo_, &ComboBox::DropDown, this, [this] {
        cboTripNo_DropDown();
        framework::lookup::closeListAfterLookUp(cboTripNo_);
    });
    connectTripLookUps(this, cboVessel_, txtPaxMax_, cboDriver_, cboOrigin_, cboDestination_);
    connect(txtPassengerNo_, &controls::TextBox::KeyPress, this, &frmPsgrMove::txtPassengerNo_KeyPress);
    // Changing between ADD and DEL puts the cursor back in the number box, so the next scan lands
    // there without a click.
    connect(tabScan_, &controls::TabStrip::Click, this, [this] { Set_Focus(txtPassengerNo_); });
    connect(Grid_, &controls::FlexGrid::Click, this, &frmPsgrMove::Grid_Click);
}

void frmPsgrMove::loadScreen()
{
    // Only an exact upper-case "Y" turns this on. A missing setting falls back to an empty value
    // and leaves it off. The flag is handed to Speak_Text when a scan is refused.
    speak_ = Get_System_Config_Value(QStringLiteral("TEXT2SPEECH_PCS"), QString()).toString() == u"Y";
    cmdClear();
    Load_Grid_Title(QStringLiteral("PSGR_MOVE"), 0, *Grid_, nullptr, QString());
}

void frmPsgrMove::Form_Activate()
{
    Screen::Form_Activate();
    // The caption is the user's language; what is sent stays the server's text.
    lblMoveType_->setCaption(Caption().toUpper());
    // The label shows the translated caption but carries the untranslated movement type in its
    // tag, so the two can differ in language. Both are refreshed on each activation, as the menu
    // gives the instance its caption only after the load.
    lblMoveType_->setTag(movementType());
}

// Tells the two instances of the form apart by their Tag alone. The result goes into the save, the
// scan and the trip look-up, so these are literal server values and must not be translated.
QString frmPsgrMove::movementType() const
{
    return Tag() == kDisembarkTag ? QStringLiteral("PASSENGER DISEMBARKATION") : QStringLiteral("PASSENGER EMBARKATION");
}

// ---- tool-bar commands --------------------------------------------------------------------------

void frmPsgrMove::cmdClear()
{
    // Starts a new trip: the look-up boxes lose both their lists and their text. The blank trip
    // number left here is what marks the trip as unsaved, which cmdVoyage_Click requires and
    // txtPassengerNo_KeyPress refuses.
    for (controls::ComboBox* box : {cboTripNo_, cboOrigin_, cboDestination_, cboVessel_, cboDriver_}) {
        box->Clear();
        box->setText(QString());
    }
    dtpDate_->setValue(platform::today());
    txtStatus_->setText(QStringLiteral("OPEN"));
    txtDepartureTime_->setText(platform::now().toString(QStringLiteral("HH:mm")));
    for (controls::TextBox* box : {txtVoyage_, txtRemark_, txtPaxMax_, txtPassengerNo_})
        box->setText(QString());
    // Has to follow the line that sets the status to OPEN, because the button's caption is worked
    // out from the txtStatus_ box.
    setCloseCaption();
    // One row is left for the headings and none is fixed. Load_Trip_Passengers begins from the
    // same state and fixes the heading row again once there are passengers beneath it.
    Grid_->setRows(1);
    Grid_->setFixedRows(0);
}

QString frmPsgrMove::headerText() const
{
    return tripHeaderText(cboTripNo_->Text());
}

// Reads the header of the trip in cboTripNo_ and fills the screen from its single answer row. With
// no row it returns at once and leaves the screen as it was. The steps after the read depend on
// boxes filled here: the capacity on the vessel, the button caption on the status.
void frmPsgrMove::cmdGet()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(headerText());
    if (!rs)
        return;
    auto column = [&rs](const char* name) { return rs->Text(QString::fromLatin1(name)); };
    const QVariant date = rs->Fields(QStringLiteral("trip_date"));
    // A trip without a date comes back as blank text, and the picker is then given a null value
    // instead of a blank one to convert.
    dtpDate_->setValue(vb::Trim(column("trip_date")).isEmpty() ? QVariant() : date);
    txtStatus_->setText(column("Status"));
    cboOrigin_->setText(column("origin"));
    cboDestination_->setText(column("Destination"));
    txtDepartureTime_->setText(column("trip_time"));
    cboVessel_->setText(column("VESSEL"));
    txtVoyage_->setText(column("voyage"));
    cboDriver_->setText(column("Driver"));
    txtRemark_->setText(column("Remark"));
    rs->Close();
    // Asked for by the vessel just read, so it must come after cboVessel_ is filled. The number is
    // put into the box as text, and passengerTripFull turns it back into a number at each scan.
    txtPaxMax_->setText(QString::number(Get_Asset_Load_Unit(QStringLiteral("VESSEL"), cboVessel_->Text())));
    setCloseCaption();
    Load_Trip_Passengers();
}

// The arguments go by position, with no names, so their order is part of the agreement with
// trip_master_update: a new one cannot be slipped in without changing the procedure too.
QString frmPsgrMove::saveText() const
{
    const QStringList arguments = {
        tripArg(tripUser()),
        tripArg(cboTripNo_->Text()),
        tripDateArg(dtpDate_),
        tripArg(txtDepartureTime_->Text()),
        tripArg(cboOrigin_->Text()),
        tripArg(cboDestination_->Text()),
        tripArg(cboVessel_->Text()),
        tripVoyageArg(txtVoyage_->Text()),
        tripArg(txtRemark_->Text()),
        tripArg(movementType()),
        tripArg(cboDriver_->Text()),
    };
    return QStringLiteral("trip_master_update ") + arguments.join(kMoveSeparator);
}

void frmPsgrMove::cmdSave()
{
    // The combo itself is passed and not just its text, so the shared save code can work on the
    // trip number box.
    runTripSave(saveText(), cboTripNo_);
    // Focus goes to the number box whatever the save answered, ready for the first scan.
    Set_Focus(txtPassengerNo_);
}

void frmPsgrMove::cmdPrint()
{
    printManifest(false);
}

void frmPsgrMove::cmdPreview()
{
    printManifest(true);
}

void frmPsgrMove::printManifest(bool preview)
{
    Print_Trip_Manifest(cboTripNo_->Text(), preview);
}

// ---- close, voyage, look-ups --------------------------------------------------------------------

QString frmPsgrMove::statusText(bool reopen) const
{
    return tripStatusText(cboTripNo_->Text(), reopen);
}

void frmPsgrMove::cmdClose_Click()
{
    toggleTripStatus(cboTripNo_->Text(), txtStatus_, cmdClose_);
}

void frmPsgrMove::setCloseCaption()
{
    setTripCloseCaption(cmdClose_, txtStatus_);
}

QString frmPsgrMove::voyageText() const
{
    return QStringLiteral("trip_vessel_voyage_next ") + tripArg(cboVessel_->Text());
}

void frmPsgrMove::cmdVoyage_Click()
{
    // Only a trip not yet saved takes the next voyage number.
    if (!vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    if (vb::Trim(cboVessel_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify vessel name"), QString(), platform::vbInformation);
        return;
    }
    // Reached only with no trip number and with a vessel given, the one value that voyageText
    // sends. The status and the voyage are both taken from the row before it is closed.
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(voyageText());
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    txtVoyage_->setText(rs->Text(QStringLiteral("voyage")));
    rs->Close();
    // Zero means nothing to report. A negative status is shown as an error and a positive one as
    // information, for example -1 as critical and 1 as a note.
    if (status.sqlstatus != 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

// The look-up is given the typed text and the movement type, so each instance asks for trips of
// its own kind. If the number is still blank afterwards, nothing is read and the screen stays as
// it is.
void frmPsgrMove::cboTripNo_DropDown()
{
    Popup_Help_Ex(QStringLiteral("PSGR_TRIP"), cboTripNo_, {cboTripNo_->Text(), movementType()});
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    cmdGet();
    cboVessel_Click();
}

void frmPsgrMove::cboVessel_Click()
{
    showVesselCapacity(cboVessel_, txtPaxMax_);
}

// ---- the scan -----------------------------------------------------------------------------------

QString frmPsgrMove::scanAction() const
{
    // The tab's key, not its caption, so a translated caption sends the same action.
    controls::Tab* selected = tabScan_->SelectedItem();
    // With no tab selected the scan counts as an addition.
    return selected ? selected->Key() : QStringLiteral("ADD");
}

// Runs for every key pressed in the number box. Without a trip number it stops before anything is
// sent, since a passenger can only be added to a trip that exists. With both boxes filled, Return
// carries out the scan and other keys fall through to the focus call.
void frmPsgrMove::txtPassengerNo_KeyPress(int& key)
{
    if (vb::Trim(cboTripNo_->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify / update trip number"), QString(), platform::vbInformation);
        return;
    }
    if (vb::Trim(txtPassengerNo_->Text()).isEmpty())
        return;
    if (key == controls::vbKeyReturn) {
        // The key is passed by reference, and setting it to 0 uses it up, so Return does nothing
        // further in the box.
        key = 0;
        const QString typed = txtPassengerNo_->Text();
        // The number is sent in upper case, while selected_ keeps it as typed. The profile is
        // shown after the update whether or not the server took the passenger, so the user sees
        // who was scanned.
        Update_Trip_Passenger(typed.toUpper(), scanAction());
        selected_ = typed;
        Show_Passenger_Profile();
        // Emptied last, once the number has been copied into selected_, so that the next scan does
        // not run on from this one.
        txtPassengerNo_->setText(QString());
    }
    Set_Focus(txtPassengerNo_);
}

// Six arguments by position: user, trip, movement type, action, passenger and a fixed NULL. The
// same call serves both tabs; only the action, ADD or DEL, differs.
QString frmPsgrMove::scanText(const QString& passenger, const QString& action) const
{
    return QStringLiteral("trip_detail_update ") + tripArg(tripUser()) + kMoveSeparator + tripArg(cboTripNo_->Text()) + kMoveSeparator
           + tripArg(movementType()) + kMoveSeparator + tripArg(action) + kMoveSeparator + tripArg(passenger) + kMoveSeparator + QStringLiteral("NULL");
}

void frmPsgrMove::Update_Trip_Passenger(const QString& passenger, const QString& action)
{
    // Rows() counts the heading row, so one is taken off: 13 rows are 12 passengers, and with a
    // capacity of 12 the next ADD is stopped here before any call is made. DEL is never held back,
    // or a full trip could not be thinned out.
    if (action == u"ADD" && passengerTripFull(txtPaxMax_->Text(), Grid_->Rows() - 1)) {
        // At or above the capacity: a trip already over it takes no one more.
        Show_Message(QStringLiteral("PAX capacity reached"), QStringLiteral("Additional pax not permited."),
                     platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(scanText(passenger, action));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // A negative status is a refusal. The label stays red while the message is spoken and shown,
    // and the grid is left alone since the list has not changed.
    if (status.sqlstatus < 0) {
        lblMoveType_->setBackColor(controls::RGB(255, 0, 0));
        bool force = speak_;
        Speak_Text(status.sqlmsg, force);
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    } else {
        // The list is read again from the server instead of adding or removing a row here, which
        // keeps the row count right for the next capacity check.
        Load_Trip_Passengers();
    }
    // Must come after the reload, as the colour depends on the new row count. It also takes away
    // the red of a refusal.
    paintMoveType();
}

// Uses the same test as the ADD check, so the full-trip colour appears exactly when the next
// addition would be turned away.
void frmPsgrMove::paintMoveType()
{
    lblMoveType_->setBackColor(passengerTripFull(txtPaxMax_->Text(), Grid_->Rows() - 1) ? controls::RGB(192, 192, 0)
                                                                                       : controls::vbInfoBackground);
}

QString frmPsgrMove::linesText() const
{
    return QStringLiteral("trip_detail_get ") + tripArg(cboTripNo_->Text());
}

// Rebuilds the passenger list from the server. It empties the grid before the trip number is
// tested, so a blank number leaves an empty list and not the passengers of another trip.
void frmPsgrMove::Load_Trip_Passengers()
{
    Grid_->setRows(1);
    Grid_->setFixedRows(0);
    // The row drawn bold is gone with the old rows, so Grid_Select_Row must not be told to restore
    // it.
    boldRow_ = 0;
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(linesText());
    if (!rs)
        return;
    // In grid column order. passenger_no has to stay first, because Grid_Click takes the number
    // from column 0. If the grid has fewer than four columns, the loop below leaves out the last
    // ones.
    const char* const columns[] = {"passenger_no", "passenger_name", "place_of_work", "Client"};
    for (; !rs->Eof(); rs->MoveNext()) {
        const int row = Grid_->Rows();
        Grid_->setRows(row + 1);
        for (int cell = 0; cell < 4 && cell < Grid_->Cols(); ++cell)
            Grid_->setTextMatrix(row, cell, rs->Text(QString::fromLatin1(columns[cell])));
    }
    rs->Close();
    // The heading row is fixed only when at least one passenger row lies under it.
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

void frmPsgrMove::Grid_Click()
{
    if (Grid_->Rows() < 2)
        return;
    // Grid_Select_Row is given the row marked last time and returns the one to remember for the
    // next click.
    boldRow_ = Grid_Select_Row(boldRow_, *Grid_);
    const int row = Grid_->Row();
    if (row < 1)
        return;
    // Row 0 holds the headings, so only rows from 1 on reach this line and can become the
    // selection.
    selected_ = Grid_->TextMatrix(row, 0);
    Show_Passenger_Profile();
}

// Fills the panel for the passenger in selected_, which the caller must set first; the scan and
// the grid click both do.
void frmPsgrMove::Show_Passenger_Profile()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(QStringLiteral("passenger_data_get ") + tripArg(selected_));
    if (!rs)
        return;
    fraPassenger_->setCaption(selected_.toUpper());
    txtPsgrName_->setText(rs->Text(QStringLiteral("passenger_name")));
    txtJobTitle_->setText(rs->Text(QStringLiteral("job_title")));
    txtClientName_->setText(rs->Text(QStringLiteral("client_name")));
    txtPlaceOfWork_->setText(rs->Text(QStringLiteral("place_of_work")));
    rs->Close();
    showPassengerPhoto(picImage_, selected_);
}

void frmPsgrMove::cmdView_Click()
{
    if (vb::Trim(selected_).isEmpty()) {
        Show_Message(QStringLiteral("No Passenger selected"), QString(), platform::vbInformation);
        return;
    }
    QWidget* dialog = framework::newDialog(QStringLiteral("frmPsgrDataQuery"), QStringLiteral("Passenger Profile"));
    auto* profile = qobject_cast<framework::Dialog*>(dialog);
    if (!profile)
        return;
    // The number must be in the dialog's box before ShowModal, because the dialog looks up its
    // passenger from there.
    controls::setText(controls::findControl(profile, QStringLiteral("txtPsgrNo")), selected_);
    profile->ShowModal();
    profile->Unload();
    Set_Focus(txtPassengerNo_);
}

// Registers one factory under the form's name. Each call makes a new object, which lets the
// embarkation and disembarkation instances exist side by side, told apart by their tags.
void registerPsgrMoveScreen()
{
    forms::registerForm(QStringLiteral("frmPsgrMove"), [] { return new frmPsgrMove; });
}

} // namespace trips_yard
