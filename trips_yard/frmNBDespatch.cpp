// The vessel loading screen: the scheduled trip's header (read, 18-argument save, Clear),
// its look-ups, the pallet scan with its direction, the pallets loaded, Process and the
// manifest.

#include "trips_yard/frmNBDespatch.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Numbering.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "trips_yard/TripHeader.h"

#include <QPainter>
#include <QPixmap>

namespace trips_yard {

namespace {

// Runs the loading of a scheduled vessel trip: each action builds the text of a server call from
// the boxes, sends it and shows the answer. Choosing a trip number, or Get, fills the header and
// then the pallet grid. Each scan sends one pallet with the direction held in the tag of
// cmdAddMinus_ and then reads the grid again. The trip number box is the shared key from which the
// header, save, scan, lines and process calls take their trip. The status read with the header
// decides whether Process can be pressed.
const QString kScheduled = QStringLiteral("SCHEDULED");
// The two directions serve as the button's caption, as its tag and as the last argument of the
// scan call, so a change here also changes what the server receives.
const QString kLoad = QStringLiteral(">");
const QString kUnload = QStringLiteral("<");
const QString kComma = QStringLiteral(", ");

// The picture of the time buttons: a small clock face.
QPixmap clockPicture()
{
    QPixmap picture(16, 16);
    // A new QPixmap has undefined contents; without the fill the corners outside the circle could
    // show stray pixels.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.4));
    painter.setBrush(Qt::white);
    // The circle runs from 1.5 to 14.5; half of the 1.4 pen on each side takes it to 0.8 and 15.2,
    // so the 16-pixel edge does not cut it. Its centre, 1.5 + 13 / 2 = 8, is where both hands
    // start.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.drawLine(QPointF(8, 8), QPointF(8, 4));
    painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return picture;
}

} // namespace

frmNBDespatch::frmNBDespatch() : Screen(QStringLiteral("frmNBDespatch"), 12600, 8200)
{
    setCaption(QStringLiteral("Vessel Loading"));
    setupPosition_ = QStringLiteral("CENTRE");
    // declareLayout sets the control pointers that connectEvents uses, so the two calls cannot
    // change places.
    declareLayout();
    connectEvents();
}

// Declares the controls in one table, then fetches them by name into the members, so a name
// changed in the table must change in its ctl call too. Positions inside fraHeader and fraDetail
// count from the corner of the frame, not of the screen.
void frmNBDespatch::declareLayout()
{
    using namespace controls;
    const QString h = QStringLiteral("fraHeader");
    const QString d = QStringLiteral("fraDetail");
    declareControls(this, {
        {Kind::Label, "lblMoveType", "", 120, 120, 12240, 420, QString(), -1, Bold | AlignCenter | Border, 0, 14},
        {Kind::Frame, "fraHeader", "", 120, 600, 12240, 2760},
        {Kind::Label, "lblTripNo", "Trip Number", 120, 345, 1850, 225, h},
        {Kind::ComboBox, "cboTripNo", "", 2000, 285, 2200, 315, h},
        {Kind::Label, "lblDate", "Date", 4700, 345, 1300, 225, h},
        {Kind::TextBox, "txtDate", "", 6050, 285, 1800, 315, h, -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 8050, 345, 1250, 225, h},
        {Kind::TextBox, "txtStatus", "", 9350, 285, 2700, 315, h, -1, NoTabStop},
        {Kind::Label, "lblVessel", "Vessel Deployed", 120, 765, 1850, 225, h},
        {Kind::ComboBox, "cboVessel", "", 2000, 705, 2200, 315, h},
        {Kind::Label, "lblVoyage", "Voyage", 4700, 765, 1300, 225, h},
        {Kind::TextBox, "txtVoyage", "", 6050, 705, 1800, 315, h},
        {Kind::Label, "lblPaxMax", "Max Load", 8050, 765, 1250, 225, h},
        {Kind::TextBox, "txtPaxMax", "", 9350, 705, 1000, 315, h, -1, NoTabStop},
        {Kind::Label, "lblDriver", "Captain", 120, 1185, 1850, 225, h},
        {Kind::ComboBox, "cboDriver", "", 2000, 1125, 2200, 315, h},
        {Kind::Label, "lblPortFrom", "Port From", 4700, 1185, 1300, 225, h},
        {Kind::ComboBox, "cboPortFrom", "", 6050, 1125, 1800, 315, h},
        {Kind::Label, "lblPortTo", "Port To", 8050, 1185, 1250, 225, h},
        {Kind::ComboBox, "cboPortTo", "", 9350, 1125, 2700, 315, h},
        {Kind::Label, "lblDateStart", "Start Date / Time", 120, 1605, 1850, 225, h},
        {Kind::DTPicker, "dtpDateStart", "", 2000, 1545, 1700, 315, h},
        {Kind::TextBox, "txtTimeStart", "", 3740, 1545, 700, 315, h},
        {Kind::CommandButton, "cmdTimeFr", "", 4470, 1545, 330, 315, h},
        {Kind::Label, "lblDateCompleted", "Completed Date / Time", 5000, 1605, 2450, 225, h},
        {Kind::DTPicker, "dtpDateCompleted", "", 7500, 1545, 1800, 315, h, -1, CheckBoxStyle},
        {Kind::TextBox, "txtTimeCompleted", "", 9350, 1545, 800, 315, h},
        {Kind::CommandButton, "cmdTimeTo", "", 10180, 1545, 330, 315, h},
        {Kind::Label, "lblTripRemark", "Remarks", 120, 2025, 1850, 225, h},
        {Kind::TextBox, "txtTripRemark", "", 2000, 1965, 10050, 630, h, -1, MultiLine | ScrollVertical},
        {Kind::FlexGrid, "grdPallet", "", 120, 3480, 8200, 4560},
        {Kind::Frame, "fraDetail", "", 8440, 3480, 3920, 2100},
        {Kind::Label, "lblPallet", "Pallet Number", 120, 300, 3000, 225, d},
        {Kind::TextBox, "txtPallet", "", 120, 600, 2950, 360, d},
        {Kind::CommandButton, "cmdAddMinus", ">", 3150, 570, 650, 420, d},
        {Kind::CommandButton, "cmdProcess", "Process", 120, 1260, 3680, 540, d},
    });
    using controls::ctl;
    lblMoveType_ = ctl<Label>(this, QStringLiteral("lblMoveType"));
    cboTripNo_ = ctl<ComboBox>(this, QStringLiteral("cboTripNo"));
    txtDate_ = ctl<TextBox>(this, QStringLiteral("txtDate"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    dtpDateStart_ = ctl<DTPicker>(this, QStringLiteral("dtpDateStart"));
    txtTimeStart_ = ctl<TextBox>(this, QStringLiteral("txtTimeStart"));
    dtpDateCompleted_ = ctl<DTPicker>(this, QStringLiteral("dtpDateCompleted"));
    txtTimeCompleted_ = ctl<TextBox>(this, QStringLiteral("txtTimeCompleted"));
    cboPortFrom_ = ctl<ComboBox>(this, QStringLiteral("cboPortFrom"));
    cboPortTo_ = ctl<ComboBox>(this, QStringLiteral("cboPortTo"));
    cboVessel_ = ctl<ComboBox>(this, QStringLiteral("cboVessel"));
    txtVoyage_ = ctl<TextBox>(this, QStringLiteral("txtVoyage"));
    txtTripRemark_ = ctl<TextBox>(this, QStringLiteral("txtTripRemark"));
    cboDriver_ = ctl<ComboBox>(this, QStringLiteral("cboDriver"));
    txtPaxMax_ = ctl<TextBox>(this, QStringLiteral("txtPaxMax"));
    cmdTimeFr_ = ctl<CommandButton>(this, QStringLiteral("cmdTimeFr"));
    cmdTimeTo_ = ctl<CommandButton>(this, QStringLiteral("cmdTimeTo"));
    grdPallet_ = ctl<FlexGrid>(this, QStringLiteral("grdPallet"));
    txtPallet_ = ctl<TextBox>(this, QStringLiteral("txtPallet"));
    cmdAddMinus_ = ctl<CommandButton>(this, QStringLiteral("cmdAddMinus"));
    cmdProcess_ = ctl<CommandButton>(this, QStringLiteral("cmdProcess"));
    // An auto-default button in a Qt dialog can answer the Enter key. Enter is what ends a scan in
    // txtPallet_, and it must not press Process or turn the direction round.
    for (CommandButton* button : {cmdTimeFr_, cmdTimeTo_, cmdAddMinus_, cmdProcess_})
        button->setAutoDefault(false);
    for (CommandButton* button : {cmdTimeFr_, cmdTimeTo_}) {
        button->setStyle(1);
        button->setPicture(clockPicture());
    }
    // These boxes only show what the code puts there, and none of them is an argument of the save
    // call.
    for (TextBox* box : {txtDate_, txtStatus_, txtPaxMax_})
        Set_Control_Enabled(box, false, 1);
    txtTripRemark_->setMaxLength(200);
    txtPaxMax_->setToolTipText(QStringLiteral("Maximum Pax Allowed"));
    ctl<Label>(this, QStringLiteral("lblPaxMax"))->setToolTipText(QStringLiteral("Maximum Load Units"));
    cmdProcess_->setToolTipText(QStringLiteral("Complete Loading"));
}

void frmNBDespatch::connectEvents()
{
    using controls::ComboBox;
    using controls::CommandButton;
    // The look-up comes first, as it fills the box and loads the trip; the dropped list is closed
    // afterwards.
    connect(cboTripNo_, &ComboBox::DropDown, this, [this] {
        cboTripNo_DropDown();
        framework::lookup::closeListAfterLookUp(cboTripNo_);
    });
    // The charter screen uses the same helper for its vessel, captain and port boxes, so a change
    // in it reaches both screens.
    connectTripLookUps(this, cboVessel_, txtPaxMax_, cboDriver_, cboPortFrom_, cboPortTo_);
    connect(cmdTimeFr_, &CommandButton::Click, this, [this] { timeLookUp(txtTimeStart_); });
    connect(cmdTimeTo_, &CommandButton::Click, this, [this] { timeLookUp(txtTimeCompleted_); });
    connect(cmdAddMinus_, &CommandButton::Click, this, &frmNBDespatch::cmdAddMinus_Click);
    connect(cmdProcess_, &CommandButton::Click, this, &frmNBDespatch::cmdProcess_Click);
    connect(txtPallet_, &controls::TextBox::KeyPress, this, &frmNBDespatch::txtPallet_KeyPress);
}

void frmNBDespatch::loadScreen()
{
    // The titles stand in row 0, the one row cmdClear keeps, so they are loaded once and outlive
    // each Clear.
    Load_Grid_Title(QStringLiteral("NBDESPATCH"), 1, *grdPallet_, nullptr, QString());
    cmdClear();
    // The tag keeps the untranslated type, which saveText sends; the caption is only for reading.
    // cmdClear touches neither, so both hold for the life of the screen.
    lblMoveType_->setTag(kScheduled);
    lblMoveType_->setCaption(Translate(kScheduled));
}

// ---- tool-bar commands --------------------------------------------------------------------------

void frmNBDespatch::cmdClear()
{
    // A combo box has a list and a text, and both are emptied so that no choice of the previous
    // trip stays behind.
    for (controls::ComboBox* box : {cboTripNo_, cboPortFrom_, cboPortTo_, cboDriver_, cboVessel_}) {
        box->Clear();
        box->setText(QString());
    }
    txtStatus_->setText(QStringLiteral("OPEN"));
    txtDate_->setText(vb::Format(platform::today(), g_sDateFormat));
    dtpDateStart_->setValue(platform::today());
    // A new trip has not been completed: the completion date stays empty until given.
    dtpDateCompleted_->setValue(QVariant());
    for (controls::TextBox* box : {txtVoyage_, txtTimeStart_, txtTimeCompleted_, txtTripRemark_, txtPaxMax_})
        box->setText(QString());
    // A closed trip shown before may have left Process disabled.
    cmdProcess_->setEnabled(true);
    // With the title row alone there is no line below it, so no row is fixed; Load_Loaded_Pallets
    // fixes the title again once pallets stand under it.
    grdPallet_->setRows(1);
    grdPallet_->setFixedRows(0);
    // Clear returns to loading. Reading another trip without a Clear keeps the direction last
    // chosen.
    setDirection(kLoad);
}

void frmNBDespatch::cmdGet()
{
    Load_Scheduled_Trip();
}

void frmNBDespatch::cmdSave()
{
    Save_Scheduled_Trip();
}

void frmNBDespatch::cmdPrint()
{
    printManifest(false);
}

void frmNBDespatch::cmdPreview()
{
    printManifest(true);
}

void frmNBDespatch::printManifest(bool preview)
{
    Print_Trip_Manifest(cboTripNo_->Text(), preview);
}

// ---- the trip header ----------------------------------------------------------------------------

QString frmNBDespatch::headerText() const
{
    return tripHeaderText(cboTripNo_->Text());
}

// Fills the header from one answer row and then reads the pallets of the same trip. Without a row
// it returns at once, and both the header and the grid keep what they showed.
void frmNBDespatch::Load_Scheduled_Trip()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(headerText());
    if (!rs)
        return;
    // Captures the recordset by reference, so it may be used only until rs is closed below.
    auto column = [&rs](const char* name) { return rs->Text(QString::fromLatin1(name)); };
    const QVariant created = rs->Fields(QStringLiteral("create_date"));
    // The text of the column serves to test for a blank; the date itself is formatted from the
    // QVariant. A blank empties the box instead of reaching vb::Format.
    txtDate_->setText(vb::Trim(column("create_date")).isEmpty() ? QString() : vb::Format(created, g_sDateFormat));
    txtStatus_->setText(column("Status"));
    const QVariant start = rs->Fields(QStringLiteral("trip_date"));
    // An empty QVariant empties the picker, so a trip without a start date does not keep the date
    // of the trip shown before.
    dtpDateStart_->setValue(vb::Trim(column("trip_date")).isEmpty() ? QVariant() : start);
    txtTimeStart_->setText(column("trip_time"));
    cboPortFrom_->setText(column("origin"));
    cboPortTo_->setText(column("Destination"));
    cboVessel_->setText(column("VESSEL"));
    txtVoyage_->setText(column("voyage"));
    txtTripRemark_->setText(column("Remark"));
    cboDriver_->setText(column("Driver"));
    // A trip not yet completed shows no completion date, and a save keeps it so.
    const QVariant done = rs->Fields(QStringLiteral("complete_date"));
    dtpDateCompleted_->setValue(vb::Trim(column("complete_date")).isEmpty() ? QVariant() : done);
    txtTimeCompleted_->setText(column("complete_time"));
    rs->Close();
    // The comparison is exact: the text CLOSED disables Process, and each other status leaves it
    // enabled.
    cmdProcess_->setEnabled(txtStatus_->Text() != QLatin1String("CLOSED"));
    Load_Loaded_Pallets();
}

// Builds the call by position, so the order and the count of 18 must stay as they are. The charter
// screen sends the same call, and a change to its arguments concerns both screens.
QString frmNBDespatch::saveText() const
{
    // Falls back to the constant while loadScreen has not yet set the tag. The value goes out
    // twice, as the tenth and the seventeenth argument.
    const QString movement = lblMoveType_->Tag().isEmpty() ? kScheduled : lblMoveType_->Tag();
    const QStringList arguments = {
        tripArg(tripUser()),
        tripArg(cboTripNo_->Text()),
        tripDateArg(dtpDateStart_),
        tripArg(txtTimeStart_->Text()),
        tripArg(cboPortFrom_->Text()),
        tripArg(cboPortTo_->Text()),
        tripArg(cboVessel_->Text()),
        tripVoyageArg(txtVoyage_->Text()),
        tripArg(txtTripRemark_->Text()),
        tripArg(movement),
        tripArg(cboDriver_->Text()),
        // No client, contact person or phone on a scheduled trip.
        QStringLiteral("NULL"),
        QStringLiteral("NULL"),
        QStringLiteral("NULL"),
        tripDateArg(dtpDateCompleted_),
        tripArg(txtTimeCompleted_->Text()),
        tripArg(movement),
        QStringLiteral("NULL"),
    };
    return QStringLiteral("trip_master_update ") + arguments.join(kComma);
}

void frmNBDespatch::Save_Scheduled_Trip()
{
    runTripSave(saveText(), cboTripNo_);
}

// ---- look-ups -----------------------------------------------------------------------------------

void frmNBDespatch::cboTripNo_DropDown()
{
    // The charter screen uses the same look-up with its own movement type; the second value is
    // what tells the two requests apart.
    Popup_Help_Ex(QStringLiteral("PSGR_TRIP"), cboTripNo_, {cboTripNo_->Text(), kScheduled});
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    Load_Scheduled_Trip();
    // The vessel is known only once the trip is loaded, so the capacity is fetched after it.
    cboVessel_Click();
}

void frmNBDespatch::cboVessel_Click()
{
    showVesselCapacity(cboVessel_, txtPaxMax_);
}

void frmNBDespatch::timeLookUp(controls::TextBox* box)
{
    Popup_Help_List(QStringLiteral("TIME_INTERVAL"), box, box->Text(), QString(), QString());
}

// ---- the scan -----------------------------------------------------------------------------------

void frmNBDespatch::setDirection(const QString& direction)
{
    // The tag is what scanText sends and cmdAddMinus_Click compares; caption and tip only show it.
    // Setting them together keeps what the user reads in step with what is sent.
    cmdAddMinus_->setTag(direction);
    cmdAddMinus_->setCaption(direction);
    cmdAddMinus_->setToolTipText(Translate(direction == kLoad ? QStringLiteral("Load on vessel")
                                                              : QStringLiteral("Unload from vessel")));
}

void frmNBDespatch::cmdAddMinus_Click()
{
    setDirection(cmdAddMinus_->Tag() == kLoad ? kUnload : kLoad);
    // Puts the cursor back in the scan box, so that the next scan does not go to the button.
    Set_Focus(txtPallet_);
}

// Receives the key by reference, so a changed value is what the box goes on with, and 0 drops the
// key.
void frmNBDespatch::txtPallet_KeyPress(int& key)
{
    // Turns small letters into capitals as they are typed: "a" is 97 and becomes 65. Signs in the
    // range without a capital, such as "{" at 123, stay as they are.
    if (key >= 97 && key <= 255) {
        const QChar upper = QChar(key).toUpper();
        // Some capitals lie outside the range: "ÿ" is 255, but its capital is 376, so the letter
        // is left as typed.
        if (upper.unicode() <= 255)
            key = upper.unicode();
    }
    if (key == controls::vbKeyReturn) {
        key = 0;
        Send_Pallet_Scan();
    }
}

// The direction is the last argument, taken from the button's tag: ">" asks to load the pallet and
// "<" to take it off.
QString frmNBDespatch::scanText() const
{
    // The pallet goes exactly as scanned: the suffix is not appended.
    return QStringLiteral("trip_detail_scheduled_update ") + tripArg(tripUser()) + kComma + tripArg(cboTripNo_->Text()) + kComma
           + tripArg(txtPallet_->Text()) + kComma + tripArg(cmdAddMinus_->Tag());
}

// Sends one scan and reports only a refusal, a negative sqlstatus; a success shows in the grid
// alone, so that scanning is not held up by messages.
void frmNBDespatch::Send_Pallet_Scan()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(scanText());
    if (rs && !rs->Eof()) {
        // The status is copied out of the row first, because the recordset is closed before the
        // message is shown.
        const StatusRow status = StatusRow::read(*rs);
        rs->Close();
        if (status.sqlstatus < 0)
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    } else if (rs) {
        rs->Close();
    }
    // The grid is read again rather than changed by hand, so after a refused scan too it shows
    // what the server holds.
    Load_Loaded_Pallets();
    txtPallet_->setText(QString());
    Set_Focus(txtPallet_);
}

QString frmNBDespatch::linesText() const
{
    return QStringLiteral("trip_detail_get ") + tripArg(cboTripNo_->Text()) + kComma + QStringLiteral("NULL") + kComma
           + tripArg(kScheduled);
}

void frmNBDespatch::Load_Loaded_Pallets()
{
    // The old lines go before the early returns below, so an empty trip number or a failed read
    // leaves an empty grid and not the pallets of another trip.
    grdPallet_->setRows(1);
    grdPallet_->setFixedRows(0);
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(linesText());
    if (!rs)
        return;
    // The place in this list is the grid column, so the order has to match the titles loaded for
    // the grid.
    const char* const columns[] = {"passenger_no", "dimension", "weight", "Client", "Status"};
    for (; !rs->Eof(); rs->MoveNext()) {
        // Rows counts the title row, so the first pallet goes to row 1 and the second to row 2.
        const int row = grdPallet_->Rows();
        grdPallet_->setRows(row + 1);
        // Also stops at the grid's own width: a layout of three columns gets cells 0 to 2 and
        // nothing is written beyond them.
        for (int cell = 0; cell < 5 && cell < grdPallet_->Cols(); ++cell) {
            const QString value = rs->Text(QString::fromLatin1(columns[cell]));
            // The pallet is shown without its suffix.
            grdPallet_->setTextMatrix(row, cell, cell == 0 ? framework::shownPalletId(value) : value);
        }
    }
    rs->Close();
    // Three pallets make four rows with the title fixed; no pallets leave one row and none fixed.
    grdPallet_->setFixedRows(grdPallet_->Rows() > 1 ? 1 : 0);
}

// ---- processing -----------------------------------------------------------------------------------

QString frmNBDespatch::processText() const
{
    return QStringLiteral("trip_scheduled_process ") + tripArg(tripUser()) + kComma + tripArg(cboTripNo_->Text());
}

void frmNBDespatch::cmdProcess_Click()
{
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    // An answer other than Yes ends here, before the server is called.
    if (platform::ui().msgBox(Translate(QStringLiteral("Process and Close Loading?")),
                              platform::vbYesNo | platform::vbQuestion, g_sAppTitle)
        != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(processText());
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Unlike a scan, processing reports success as well: a sqlstatus of 0 or more shows as
    // information, a negative one as critical.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void registerNBDespatchScreen()
{
    // Only the recipe is registered here; the screen is built when the registry calls the lambda.
    forms::registerForm(QStringLiteral("frmNBDespatch"), [] { return new frmNBDespatch; });
}

} // namespace trips_yard
