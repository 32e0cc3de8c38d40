// The charter screen: layout, the tabs and the tool-bar commands by tab, the trip header
// (read, save, close and re-open, cancellation under approval, Clear) and the trip
// screens' look-ups. The lines of the "PAX" and "GOODS" tabs and the manifest are in
// frmPsgrCharter_Lines.cpp.

#include "trips_yard/frmPsgrCharter.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "trips_yard/TripHeader.h"
#include "trips_yard/TripStatus.h"

namespace trips_yard {

namespace {

// Enters and maintains a chartered trip: its client, vessel, ports, times and charge unit, with
// passenger and goods lines on further tabs. The selected tab, kept in tab_, decides whether Get,
// Save, Delete and Clear act on the trip or on its lines. The trip number box is the key of the
// read, save, close and cancel calls, and the status box decides the caption of the close button
// and whether Delete is allowed. Reading a trip also fetches its client's address, and the trip's
// own contact details are written over the client's.
const QString kHeader = QStringLiteral("HEADER");
const QString kSeparator = QStringLiteral(", ");
// Kept untranslated in the tag of lblMoveType_, from where the save and the trip look-up send it;
// only the caption is translated.
const QString kMovementType = QStringLiteral("CHARTERED");

// Three columns of 4100 starting at 120 end at 12300 once the gap of 120 is taken off, just inside
// the 12360 of fraHeader. A wider pitch would push the last column out of the frame.
constexpr double kPitch = 4100;
constexpr double kLabelWidth = 1900;
constexpr double kRowPitch = 420;

// One box of the header. row and col count from 0, span is the number of columns the box covers,
// and lines selects its height. An empty caption means no label, and the box then begins at the
// left edge of its column.
struct HeaderField {
    const char* control;
    const char* caption;
    controls::Kind kind;
    int row;
    int col;
    int span;
    int lines;
};

// declareHeader builds the controls from this table, and other methods find them by these names.
// Boxes of more than one line take the rows below as well: the address covers rows 1 to 3 and the
// remarks rows 11 and 12, so a new entry needs a cell that is really free. The close button stands
// in row 13.
const HeaderField kHeaderFields[] = {
    {"cboClient", "Client", controls::Kind::ComboBox, 0, 0, 1, 1},
    {"txtClientName", "", controls::Kind::TextBox, 0, 1, 2, 1},
    {"txtAddress", "Address", controls::Kind::TextBox, 1, 0, 2, 4},
    {"txtState", "State", controls::Kind::TextBox, 4, 0, 1, 1},
    {"txtCountry", "Country", controls::Kind::TextBox, 4, 1, 1, 1},
    {"txtPostCode", "Post Code", controls::Kind::TextBox, 4, 2, 1, 1},
    {"txtContactPerson", "Person In Charge", controls::Kind::TextBox, 5, 0, 1, 1},
    {"txtPhone", "Contact Number", controls::Kind::TextBox, 5, 1, 1, 1},
    {"cboVessel", "Vessel Deployed", controls::Kind::ComboBox, 6, 0, 1, 1},
    {"txtVoyage", "Voyage", controls::Kind::TextBox, 6, 1, 1, 1},
    {"txtPaxMax", "Pax Max", controls::Kind::TextBox, 6, 2, 1, 1},
    {"cboDriver", "Captain", controls::Kind::ComboBox, 7, 0, 1, 1},
    {"cboTripType2", "Cargoes Disposition", controls::Kind::ComboBox, 7, 1, 1, 1},
    {"cboPortFrom", "Port From", controls::Kind::ComboBox, 8, 0, 1, 1},
    {"dtpDateStart", "Start Date", controls::Kind::DTPicker, 8, 1, 1, 1},
    {"txtTimeStart", "Start Time", controls::Kind::TextBox, 8, 2, 1, 1},
    {"cboPortTo", "Port To", controls::Kind::ComboBox, 9, 0, 1, 1},
    {"dtpDateCompleted", "Completed Date", controls::Kind::DTPicker, 9, 1, 1, 1},
    {"txtTimeCompleted", "Completed Time", controls::Kind::TextBox, 9, 2, 1, 1},
    {"cboBillUnit", "Charge Unit", controls::Kind::ComboBox, 10, 0, 1, 1},
    {"txtTripRemark", "Remarks", controls::Kind::TextBox, 11, 0, 3, 2},
};

// The display-only boxes of the header.
const char* const kDisplayOnly[] = {"txtClientName", "txtAddress", "txtState", "txtCountry", "txtPostCode", "txtPaxMax"};

// The header's boxes a Clear empties (combo boxes list and text).
const char* const kHeaderCleared[] = {"cboDriver",     "cboPortFrom",  "cboPortTo",       "cboVessel",
                                      "cboBillUnit",   "cboTripType2", "cboClient",       "txtVoyage",
                                      "txtTimeStart",  "txtTimeCompleted", "txtTripRemark", "txtPaxMax",
                                      "txtClientName", "txtAddress",   "txtState",        "txtCountry",
                                      "txtPostCode",   "txtContactPerson", "txtPhone"};

// Column 0 starts at 120, column 1 at 4220 and column 2 at 8320.
double fieldLeft(int col)
{
    return 120 + col * kPitch;
}

// Row 0 starts at 300 and row 4 at 300 + 4 * 420 = 1980.
double fieldTop(int row)
{
    return 300 + row * kRowPitch;
}

} // namespace

frmPsgrCharter::frmPsgrCharter() : Screen(QStringLiteral("frmPsgrCharter"), 12600, 8400)
{
    setCaption(QStringLiteral("Charter Entry"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    // The order counts: declareHeader places its controls in fraHeader, which declareLayout makes,
    // and connectEvents comes last because the controls it connects must exist by then.
    declareLayout();
    declareHeader();
    declareDetail();
    connectEvents();
}

// ---- layout ------------------------------------------------------------------------------------

void frmPsgrCharter::declareLayout()
{
    using namespace controls;
    // fraHeader and fraDetail have the same place and size; tabPage_Click shows one of them at a
    // time.
    declareControls(this, {
        {Kind::Label, "lblMoveType", "", 120, 150, 3000, 420, QString(), -1, Bold | AlignCenter | Border, 0, 14},
        {Kind::Frame, "fraClient", "", 3360, 0, 9120, 660},
        {Kind::Label, "lblTripNo", "Trip Number", 120, 270, 1140, 225, "fraClient"},
        {Kind::ComboBox, "cboTripNo", "", 1320, 210, 2100, 315, "fraClient"},
        {Kind::Label, "lblDate", "Date", 3600, 270, 600, 225, "fraClient"},
        {Kind::TextBox, "txtDate", "", 4260, 210, 1500, 315, "fraClient", -1, NoTabStop},
        {Kind::Label, "lblStatus", "Status", 5940, 270, 700, 225, "fraClient"},
        {Kind::TextBox, "txtStatus", "", 6700, 210, 2200, 315, "fraClient", -1, NoTabStop},
        {Kind::TabStrip, "tabPage", "", 120, 720, 12360, 380},
        {Kind::Frame, "fraHeader", "", 120, 1100, 12360, 7200},
        {Kind::Frame, "fraDetail", "", 120, 1100, 12360, 7200},
    });
    lblMoveType_ = ctl<Label>(this, QStringLiteral("lblMoveType"));
    fraClient_ = ctl<Frame>(this, QStringLiteral("fraClient"));
    fraHeader_ = ctl<Frame>(this, QStringLiteral("fraHeader"));
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    tabPage_ = ctl<TabStrip>(this, QStringLiteral("tabPage"));
    cboTripNo_ = ctl<ComboBox>(this, QStringLiteral("cboTripNo"));
    txtDate_ = ctl<TextBox>(this, QStringLiteral("txtDate"));
    txtStatus_ = ctl<TextBox>(this, QStringLiteral("txtStatus"));
    tabPage_->setTabWidthStyle(2);
    tabPage_->setTabFixedWidth(1900);
    // The first text is the key, which ends up in tab_ and is compared in the commands; the second
    // is only the caption.
    tabPage_->Tabs().Add(1, kHeader, QStringLiteral("Header"));
    tabPage_->Tabs().Add(2, QStringLiteral("PAX"), QStringLiteral("PAX"));
    tabPage_->Tabs().Add(3, QStringLiteral("GOODS"), QStringLiteral("GOODS"));
    // Date and status are filled by Clear or from the server's answer, not typed.
    Set_Control_Enabled(txtDate_, false, 1);
    Set_Control_Enabled(txtStatus_, false, 1);
}

// Turns the table into declarations, creates them in one go and then fetches the pointers by name.
// Boxes without a member of their own are found by name when needed.
void frmPsgrCharter::declareHeader()
{
    using namespace controls;
    QList<ControlDecl> decls;
    for (const HeaderField& f : kHeaderFields) {
        const QString name = QString::fromLatin1(f.control);
        // A label takes 1900 and a gap of 60, so the Voyage box in column 1 starts at 4220 + 1960
        // = 6180, while txtClientName, which has no caption, starts at 4220.
        const double boxLeft = fieldLeft(f.col) + (f.caption[0] ? kLabelWidth + 60 : 0);
        // The right edge lies 120 short of the next column whether or not there is a label. A
        // captioned box of one column is 4100 - 120 - 1960 = 2020 wide; txtClientName over two
        // columns is 8200 - 120 = 8080.
        const double width = fieldLeft(f.col) + f.span * kPitch - 120 - boxLeft;
        const double height = f.lines > 2 ? 3 * kRowPitch - 105 : f.lines > 1 ? kRowPitch + 315 : 315;
        // The label is named after its box without the first three letters: txtVoyage gives
        // lblVoyage. Placing it 45 lower centres its height of 225 beside a box of 315.
        if (f.caption[0])
            decls.append({Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(f.caption),
                          fieldLeft(f.col), fieldTop(f.row) + 45, kLabelWidth, 225, "fraHeader"});
        unsigned flags = f.lines > 1 ? MultiLine | ScrollVertical : 0;
        // Only the completion date gets the check box style, as it may stay empty while the trip
        // is not completed.
        if (f.kind == Kind::DTPicker && name == u"dtpDateCompleted")
            flags = CheckBoxStyle;
        decls.append({f.kind, name, "", boxLeft, fieldTop(f.row), width, height, "fraHeader", -1, flags});
    }
    // Stands below the two rows of remarks and lines up with the captioned boxes of column 2: left
    // at 10280, width 2020.
    decls.append({Kind::CommandButton, "cmdClose", "CLOSE", fieldLeft(2) + kLabelWidth + 60, fieldTop(13),
                  kPitch - kLabelWidth - 180, 420, "fraHeader"});
    declareControls(this, decls);
    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    txtClientName_ = ctl<TextBox>(this, QStringLiteral("txtClientName"));
    txtAddress_ = ctl<TextBox>(this, QStringLiteral("txtAddress"));
    cboVessel_ = ctl<ComboBox>(this, QStringLiteral("cboVessel"));
    txtPaxMax_ = ctl<TextBox>(this, QStringLiteral("txtPaxMax"));
    cboDriver_ = ctl<ComboBox>(this, QStringLiteral("cboDriver"));
    cboTripType2_ = ctl<ComboBox>(this, QStringLiteral("cboTripType2"));
    cboPortFrom_ = ctl<ComboBox>(this, QStringLiteral("cboPortFrom"));
    cboPortTo_ = ctl<ComboBox>(this, QStringLiteral("cboPortTo"));
    cboBillUnit_ = ctl<ComboBox>(this, QStringLiteral("cboBillUnit"));
    dtpDateStart_ = ctl<DTPicker>(this, QStringLiteral("dtpDateStart"));
    dtpDateCompleted_ = ctl<DTPicker>(this, QStringLiteral("dtpDateCompleted"));
    cmdClose_ = ctl<CommandButton>(this, QStringLiteral("cmdClose"));
    // Keeps Enter in a header box from pressing CLOSE, as an auto-default button in a Qt dialog
    // could do.
    cmdClose_->setAutoDefault(false);
    // None of these boxes is an argument of the save call; they show details of the client and the
    // vessel.
    for (const char* name : kDisplayOnly)
        Set_Control_Enabled(controls::findControl(this, QString::fromLatin1(name)), false, 1);
    ctl<TextBox>(this, QStringLiteral("txtTripRemark"))->setMaxLength(200);
    txtPaxMax_->setToolTipText(QStringLiteral("Maximum Pax Allowed"));
    ctl<TextBox>(this, QStringLiteral("txtState"))->setToolTipText(QStringLiteral("State / Province"));
    ctl<TextBox>(this, QStringLiteral("txtCountry"))->setToolTipText(QStringLiteral("Country"));
    ctl<TextBox>(this, QStringLiteral("txtPostCode"))->setToolTipText(QStringLiteral("Post Code"));
}

void frmPsgrCharter::connectEvents()
{
    using controls::ComboBox;
    connect(tabPage_, &controls::TabStrip::Click, this, &frmPsgrCharter::tabPage_Click);
    connect(cmdClose_, &controls::CommandButton::Click, this, &frmPsgrCharter::cmdClose_Click);
    connect(cboTripNo_, &ComboBox::DropDown, this, [this] {
        cboTripNo_DropDown();
        framework::lookup::closeListAfterLookUp(cboTripNo_);
    });
    connectTripLookUps(this, cboVessel_, txtPaxMax_, cboDriver_, cboPortFrom_, cboPortTo_);
    // The flag tells cboClient_DropDown that the box holds text typed since the last load or
    // choice. Code that fills the box itself sets the flag back afterwards, or its own text could
    // pass for typing.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientChanged_ = true; });
    connect(cboClient_, &ComboBox::DropDown, this, [this] {
        cboClient_DropDown();
        framework::lookup::closeListAfterLookUp(cboClient_);
    });
    const std::pair<ComboBox*, const char*> parameterBoxes[] = {
        {cboTripType2_, "TRIP_TYPE"}, {cboBillUnit_, "TRIP_CHARGE"}};
    for (const auto& [box, group] : parameterBoxes) {
        const QString g = QString::fromLatin1(group);
        // Box and group name are captured by value, because the loop and its array are gone by the
        // time a list drops down.
        connect(box, &ComboBox::DropDown, this, [box, g] {
            Parameter_Help(g, box);
            framework::lookup::closeListAfterLookUp(box);
        });
    }
    connect(Grid_, &controls::FlexGrid::Click, this, &frmPsgrCharter::Grid_Click);
    connect(txtLine_, &controls::TextBox::KeyPress, this, &frmPsgrCharter::txtLine_KeyPress);
    connect(txtLine_, &controls::TextBox::LostFocus, this, &frmPsgrCharter::txtLine_LostFocus);
    connect(cmdView_, &controls::CommandButton::Click, this, &frmPsgrCharter::cmdView_Click);
}

// ---- loading and tabs ---------------------------------------------------------------------

void frmPsgrCharter::loadScreen()
{
    // Must run before the clear: it sets tab_, and cmdClear fills in the defaults of the header
    // only when tab_ is the header.
    tabPage_Click();
    cmdClear();
    // Set once here, since cmdClear does not touch the label. The tag is sent to the server, the
    // caption only read.
    lblMoveType_->setTag(kMovementType);
    lblMoveType_->setCaption(Translate(kMovementType));
}

void frmPsgrCharter::tabPage_Click()
{
    controls::Tab* selected = tabPage_->SelectedItem();
    // Without a selected tab the header is taken, so tab_ gets a usable key in that case too.
    tab_ = selected ? selected->Key() : kHeader;
    const bool header = tab_ == kHeader;
    fraHeader_->setVisible(header);
    // The trip number can be changed on the header tab only; while lines are shown its frame is
    // disabled, which ties them to the trip chosen there.
    fraClient_->setEnabled(header);
    fraDetail_->setVisible(!header);
    // The two frames cover the same area, so the detail frame is also brought to the front.
    if (!header)
        fraDetail_->raise();
    Prepare_Lines();
}

// ---- tool-bar commands by tab -------------------------------------------------------------------

void frmPsgrCharter::cmdGet()
{
    // Get on "PAX" changes nothing; on "GOODS" it has nothing to do.
    if (tab_ == kHeader)
        Load_Header();
}

void frmPsgrCharter::cmdSave()
{
    // Both line tabs go to Save_Line; only the header tab saves the trip itself.
    if (tab_ == kHeader)
        Save_Header();
    else
        Save_Line();
}

void frmPsgrCharter::cmdDelete()
{
    // Checked before the tab is looked at, so neither a closed trip nor one of its lines can be
    // deleted. It relies on the status box, compared with exactly this text.
    if (txtStatus_->Text() == QLatin1String("CLOSED")) {
        Show_Message(QStringLiteral("Trip have been Closed"), QString(), platform::vbCritical);
        return;
    }
    if (tab_ == kHeader)
        Cancel_Trip();
    else
        Delete_Line();
    cmdClear();
}

void frmPsgrCharter::cmdClear()
{
    // On a line tab the header is left alone, so the chosen trip stays and only the lines are
    // emptied.
    if (tab_ == kHeader) {
        cboTripNo_->Clear();
        cboTripNo_->setText(QString());
        txtStatus_->setText(QStringLiteral("OPEN"));
        txtDate_->setText(vb::Format(platform::today(), g_sDateFormat));
        dtpDateStart_->setValue(platform::today());
        // A new trip has not been completed: the completion date stays empty until given.
        dtpDateCompleted_->setValue(QVariant());
        for (const char* name : kHeaderCleared) {
            QWidget* box = controls::findControl(this, QString::fromLatin1(name));
            // The cast gives null for a text box, which then only has its text emptied; a combo
            // box loses its list as well.
            if (auto* list = qobject_cast<controls::ComboBox*>(box))
                list->Clear();
            controls::setText(box, QString());
        }
        // Emptying the client box above is not the user's typing, so the flag is taken back after
        // the loop.
        clientChanged_ = false;
        // Needs the status already set to OPEN above, because the caption follows that box.
        setCloseCaption();
    }
    Clear_Lines();
}

void frmPsgrCharter::cmdPrint()
{
    printManifest(false);
}

void frmPsgrCharter::cmdPreview()
{
    printManifest(true);
}

// ---- the header -------------------------------------------------------------------------------

QString frmPsgrCharter::headerText() const
{
    return tripHeaderText(cboTripNo_->Text());
}

// Fills the header from one answer row; without a row it returns at once and the boxes keep what
// they showed. Get and the trip look-up both arrive here.
void frmPsgrCharter::Load_Header()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(headerText());
    if (!rs)
        return;
    auto column = [&rs](const char* name) { return rs->Text(QString::fromLatin1(name)); };
    auto set = [this](const char* name, const QString& value) {
        controls::setText(controls::findControl(this, QString::fromLatin1(name)), value);
    };
    const QVariant created = rs->Fields(QStringLiteral("create_date"));
    txtDate_->setText(vb::Trim(column("create_date")).isEmpty() ? QString() : vb::Format(created, g_sDateFormat));
    const QVariant start = rs->Fields(QStringLiteral("trip_date"));
    dtpDateStart_->setValue(vb::Trim(column("trip_date")).isEmpty() ? QVariant() : start);
    txtStatus_->setText(column("Status"));
    const QString client = column("Client");
    cboClient_->setText(client);
    // Stands after the text is set, so that a loaded client does not count as typed at the next
    // drop-down.
    clientChanged_ = false;
    // Fill_Client_Address also writes the contact person and the phone from the client's record.
    // The trip's own values are set further down and replace them, so this block has to stay
    // before those lines.
    if (!vb::Trim(client).isEmpty()) {
        Fill_Client_Address(client);
        txtClientName_->setText(Get_Client_Field(client, QStringLiteral("client_name")));
    }
    set("cboPortFrom", column("origin"));
    set("cboPortTo", column("Destination"));
    set("cboDriver", column("Driver"));
    set("txtTimeStart", column("trip_time"));
    set("cboVessel", column("VESSEL"));
    set("txtVoyage", column("voyage"));
    set("txtContactPerson", column("contact_person"));
    set("txtPhone", column("Phone"));
    // A trip not yet completed shows no completion date, and a save keeps it so.
    const QVariant done = rs->Fields(QStringLiteral("complete_date"));
    // An empty QVariant clears the picker, and tripDateArg then finds it empty when the trip is
    // saved.
    dtpDateCompleted_->setValue(vb::Trim(column("complete_date")).isEmpty() ? QVariant() : done);
    set("txtTimeCompleted", column("complete_time"));
    set("txtTripRemark", column("Remark"));
    set("cboTripType2", column("trip_type2"));
    set("cboBillUnit", column("bill_unit"));
    rs->Close();
    // Comes after the status box has the text of the loaded trip, on which the caption depends.
    setCloseCaption();
}

// Sends the same call as the vessel loading screen, with 18 arguments matched by position. Here
// places 12 to 14 carry client, contact person and phone, which that screen sends as NULL, and the
// last two carry the cargo disposition and the charge unit.
QString frmPsgrCharter::saveText() const
{
    // Reads boxes that have no member pointer; each name used below has to be one of
    // kHeaderFields.
    auto text = [this](const char* name) { return controls::text(controls::findControl(this, QString::fromLatin1(name))); };
    const QStringList arguments = {
        tripArg(tripUser()),
        tripArg(cboTripNo_->Text()),
        tripDateArg(dtpDateStart_),
        tripArg(text("txtTimeStart")),
        tripArg(cboPortFrom_->Text()),
        tripArg(cboPortTo_->Text()),
        tripArg(cboVessel_->Text()),
        tripVoyageArg(text("txtVoyage")),
        tripArg(text("txtTripRemark")),
        tripArg(lblMoveType_->Tag()),
        tripArg(cboDriver_->Text()),
        tripArg(cboClient_->Text()),
        tripArg(text("txtContactPerson")),
        tripArg(text("txtPhone")),
        tripDateArg(dtpDateCompleted_),
        tripArg(text("txtTimeCompleted")),
        tripArg(cboTripType2_->Text()),
        tripArg(cboBillUnit_->Text()),
    };
    return QStringLiteral("trip_master_update ") + arguments.join(kSeparator);
}

// Saves the trip and takes over the number from the answer, so that the next Get, save or close
// works on the trip just saved.
void frmPsgrCharter::Save_Header()
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(saveText());
    if (!rs)
        return;
    // The status is copied out of the row because the message is shown only after the recordset is
    // closed.
    const StatusRow status = StatusRow::read(*rs);
    // A refused save keeps the number the user had, whatever the answer carries.
    if (status.sqlstatus >= 0)
        cboTripNo_->setText(rs->Text(QStringLiteral("trip_no")));
    rs->Close();
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

QString frmPsgrCharter::statusText(bool reopen) const
{
    return tripStatusText(cboTripNo_->Text(), reopen);
}

void frmPsgrCharter::cmdClose_Click()
{
    toggleTripStatus(cboTripNo_->Text(), txtStatus_, cmdClose_);
}

void frmPsgrCharter::setCloseCaption()
{
    // The caption is worked out from the status box, which is why cmdClear and Load_Header call
    // this once that box holds its new text.
    setTripCloseCaption(cmdClose_, txtStatus_);
}

QString frmPsgrCharter::cancelText() const
{
    return QStringLiteral("trip_master_cancel ") + tripArg(tripUser()) + kSeparator + tripArg(cboTripNo_->Text());
}

void frmPsgrCharter::Cancel_Trip()
{
    // Without a trip number no approval is asked for and nothing is sent.
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    AuthoriserClass authoriser;
    // Approval comes before the call is made: a refusal is reported and leaves the trip on the
    // server as it is.
    if (!authoriser.Authorised(QStringLiteral("Delete Trip?"), QStringLiteral("Y"), QString())) {
        Show_Message(QStringLiteral("Deletion not processed."), QString(), platform::vbCritical);
        return;
    }
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(cancelText());
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // Only an accepted cancellation changes the status box, and the new status is read from the
    // answer rather than assumed.
    if (status.sqlstatus >= 0)
        txtStatus_->setText(rs->Text(QStringLiteral("Status")));
    rs->Close();
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus >= 0 ? platform::vbInformation : platform::vbCritical);
}

// Fills the address and contact boxes from the client's record. It overwrites contact person and
// phone, which the user can edit and which are saved with the trip, so a caller holding the trip's
// own values must set them afterwards.
void frmPsgrCharter::Fill_Client_Address(const QString& client)
{
    if (vb::Trim(client).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(QStringLiteral("get_client ") + tripArg(client));
    if (!rs)
        return;
    auto column = [&rs](const char* name) { return rs->Text(QString::fromLatin1(name)); };
    const QString lineBreak = QStringLiteral("\r\n");
    // The address box gets four lines whatever is filled in: a client without a building shows the
    // street, an empty line and then the third part.
    txtAddress_->setText(column("Street") + lineBreak + column("Building") + lineBreak + column("Street3") + lineBreak
                         + column("Town"));
    // Each pair names the box first and the answer column second; their spellings differ, so the
    // one cannot be derived from the other.
    const std::pair<const char*, const char*> boxes[] = {{"txtState", "State"},
                                                         {"txtCountry", "Country"},
                                                         {"txtPostCode", "post_code"},
                                                         {"txtContactPerson", "contact_person"},
                                                         {"txtPhone", "Phone"}};
    for (const auto& [box, name] : boxes)
        controls::setText(controls::findControl(this, QString::fromLatin1(box)), column(name));
    rs->Close();
}

// ---- look-ups -----------------------------------------------------------------------------------

void frmPsgrCharter::cboTripNo_DropDown()
{
    // Sends what the box holds together with the movement type from the tag, so the look-up is
    // asked for chartered trips.
    Popup_Help_Ex(QStringLiteral("PSGR_TRIP"), cboTripNo_, {cboTripNo_->Text(), lblMoveType_->Tag()});
    if (vb::Trim(cboTripNo_->Text()).isEmpty())
        return;
    // cmdGet reads the trip on the header tab only, which is also where fraClient_ lets this box
    // be used.
    cmdGet();
    // Follows the load, because the vessel whose capacity is shown comes from the trip.
    cboVessel_Click();
}

void frmPsgrCharter::cboVessel_Click()
{
    showVesselCapacity(cboVessel_, txtPaxMax_);
}

void frmPsgrCharter::cboClient_DropDown()
{
    // Only typed text is used as the search. After typing AB the look-up gets AB; with a client
    // merely loaded or chosen earlier it gets an empty text, so the old code does not narrow the
    // choice.
    QString search = clientChanged_ ? cboClient_->Text() : QString();
    if (!clientChanged_)
        cboClient_->setText(QString());
    Client_Help(cboClient_, search, QStringLiteral("CODE"), txtClientName_, false);
    // The client put in by the look-up is not typing, so the next drop-down starts with an empty
    // search again.
    clientChanged_ = false;
    // Brings the address in line with the choice; if the box is still blank, the method returns
    // without a call.
    Fill_Client_Address(cboClient_->Text());
}

void registerPsgrCharterScreen()
{
    // The lambda makes a new screen each time it is called; registering alone builds none.
    forms::registerForm(QStringLiteral("frmPsgrCharter"), [] { return new frmPsgrCharter; });
}

} // namespace trips_yard
