// The passenger registry screen: layout, the client and its list by index tab, the read
// of a clicked passenger, save, delete, Clear, the address pop-up and the passenger list.

#include "trips_yard/frmPsgrRegistry.h"

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "parties/address/frmAddress.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "trips_yard/PassengerPhoto.h"
#include "trips_yard/TripHeader.h"

namespace trips_yard {

namespace {

// Keeps the passengers of one client. The client box and the selected index tab decide what
// Load_Passenger_List puts in the grid; a click there reads the whole record through
// Show_Passenger, and save and delete send the fields back and refresh the list. The table
// kPassengerFields drives both the layout and the filling of the fields. The address id has no box
// of its own: it travels in the Tag of txtAddress_, from the read through the address dialog to
// the save.
const QString kRegistrySeparator = QStringLiteral(", ");

// A field of the passenger: its control, the column that fills it, its caption and its
// cell in the passenger frame (row, column, span).
struct PassengerField {
    // Also the key by which the field is found again: its first three letters are cut off to name
    // the label, so "txtCountry" gets "lblCountry".
    const char* control;
    const char* column;
    // An empty caption means that no label is made, as for the name, which stands beside the
    // number.
    const char* caption;
    controls::Kind kind;
    int row;
    int col;
    int span;
};

// One entry per field, read by declareLayout to place it and by Show_Passenger to fill it. A new
// field added here is laid out and shown, but saveText and cmdClear name their controls themselves
// and need it added as well.
const PassengerField kPassengerFields[] = {
    {"txtPsgrNo", "passenger_no", "Passenger", controls::Kind::TextBox, 0, 0, 1},
    {"txtPsgrName", "passenger_name", "", controls::Kind::TextBox, 0, 1, 2},
    {"txtAddress", "address", " Address ", controls::Kind::TextBox, 1, 0, 2},
    {"txtCountry", "Country", "Country", controls::Kind::TextBox, 3, 0, 1},
    {"dtpDateOfBirth", "date_of_birth", "Date of Birth", controls::Kind::DTPicker, 3, 1, 1},
    {"txtPassportNo", "passport_no", "Passport Number", controls::Kind::TextBox, 4, 0, 1},
    {"txtWorkPermit", "work_permit", "Work Permit", controls::Kind::TextBox, 4, 1, 1},
    {"cboJobTitle", "job_title", "Job Title", controls::Kind::ComboBox, 5, 0, 1},
    {"cboWorkPlace", "place_of_work", "Site of Work", controls::Kind::ComboBox, 5, 1, 1},
    {"cboStatus", "Status", "Status", controls::Kind::ComboBox, 5, 2, 1},
    {"dtpValidTill", "valid_till", "Valid Till", controls::Kind::DTPicker, 6, 0, 1},
    {"txtRemark", "Remark", "Remarks", controls::Kind::TextBox, 6, 1, 2},
};

constexpr double kRegistryPitch = 2640;
constexpr double kRegistryRowPitch = 600;

// Left edge of a column in the passenger frame: columns 0, 1 and 2 start at 120, 2760 and 5400.
double registryLeft(int col)
{
    return 120 + col * kRegistryPitch;
}

// Top of a row's caption, with the control 225 below it. Row 5, for example, has its caption at
// 270 + 5 * 600 = 3270 and its control at 3495.
double registryCaptionTop(int row)
{
    return 270 + row * kRegistryRowPitch;
}

QString regArg(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// Formats a picked date with the program's date format before Sql_Value makes it an argument. An
// empty picker is passed on as a null value, so that no date is never formatted as if it were one.
QString registryDate(const controls::DTPicker* picker)
{
    const QVariant value = picker->Value();
    return Sql_Value(value.isNull() ? QVariant() : QVariant(vb::Format(value, g_sDateFormat)), QStringLiteral("DATE"));
}

// Gives an empty user when there is no login object, so that building a call does not fail on a
// null pointer.
QString registryUser()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

} // namespace

// The layout comes first because connectEvents needs the pointers it sets. It also means that
// adding the index tabs cannot start a list load, as their Click is not yet connected.
frmPsgrRegistry::frmPsgrRegistry() : Screen(QStringLiteral("frmPsgrRegistry"), 12600, 7800)
{
    setCaption(QStringLiteral("Passegers Registry"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    declareLayout();
    connectEvents();
}

// ---- layout ------------------------------------------------------------------------------------

void frmPsgrRegistry::declareLayout()
{
    using namespace controls;
    // The frame has to exist before the second call below, which places the passenger fields
    // inside it by name.
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 180, 900, 225},
        {Kind::ComboBox, "cboClient", "", 1080, 120, 1800, 315},
        {Kind::Label, "lblClientName", "Client Name", 3060, 180, 1200, 225},
        {Kind::TextBox, "txtClientName", "", 4320, 120, 4200, 315, QString(), -1, NoTabStop},
        {Kind::TabStrip, "tabSelect", "", 120, 540, 12360, 360},
        {Kind::FlexGrid, "Grid", "", 120, 960, 4200, 6720},
        {Kind::Frame, "fraPassenger", "", 4440, 900, 8040, 6780},
    });
    QList<ControlDecl> decls;
    for (const PassengerField& f : kPassengerFields) {
        const QString name = QString::fromLatin1(f.control);
        const bool address = name == u"txtAddress";
        const bool remark = name == u"txtRemark";
        // A span covers whole columns less the gap of 120: one column is 2520 wide and two are
        // 5160.
        const double width = f.span * kRegistryPitch - 120;
        // The address and the remarks are 915 high, one row more than the rest. The address thus
        // fills rows 1 and 2 and ends at 2010, just above the caption of row 3 at 2070, which is
        // why the table has no field in row 2.
        const double height = address ? kRegistryRowPitch + 315 : remark ? kRegistryRowPitch + 315 : 315;
        if (f.caption[0])
            decls.append({Kind::Label, address ? QStringLiteral("lblAddress") : QStringLiteral("lbl") + name.mid(3),
                          QString::fromLatin1(f.caption), registryLeft(f.col), registryCaptionTop(f.row), width, 225,
                          "fraPassenger"});
        decls.append({f.kind, name, "", registryLeft(f.col), registryCaptionTop(f.row) + 225, width, height, "fraPassenger", -1,
                      address || remark ? MultiLine | ScrollVertical : 0u, name == u"cboStatus" ? 2 : 0});
    }
    decls.append({Kind::Label, "lblPhoto", "Photograph", registryLeft(2), registryCaptionTop(1), kRegistryPitch - 120, 225, "fraPassenger"});
    // Takes the third column beside the address, from 1095 down to 3255. The status field below it
    // has its caption at 3270, so a taller picture would cover it.
    decls.append({Kind::PictureBox, "picImage", "", registryLeft(2), registryCaptionTop(1) + 225, 1800, 2160, "fraPassenger"});
    declareControls(this, decls);

    cboClient_ = ctl<ComboBox>(this, QStringLiteral("cboClient"));
    txtClientName_ = ctl<TextBox>(this, QStringLiteral("txtClientName"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    tabSelect_ = ctl<TabStrip>(this, QStringLiteral("tabSelect"));
    txtPsgrNo_ = ctl<TextBox>(this, QStringLiteral("txtPsgrNo"));
    txtPsgrName_ = ctl<TextBox>(this, QStringLiteral("txtPsgrName"));
    txtAddress_ = ctl<TextBox>(this, QStringLiteral("txtAddress"));
    lblAddress_ = ctl<Label>(this, QStringLiteral("lblAddress"));
    cboStatus_ = ctl<ComboBox>(this, QStringLiteral("cboStatus"));
    cboJobTitle_ = ctl<ComboBox>(this, QStringLiteral("cboJobTitle"));
    cboWorkPlace_ = ctl<ComboBox>(this, QStringLiteral("cboWorkPlace"));
    dtpDateOfBirth_ = ctl<DTPicker>(this, QStringLiteral("dtpDateOfBirth"));
    dtpValidTill_ = ctl<DTPicker>(this, QStringLiteral("dtpValidTill"));
    picImage_ = ctl<PictureBox>(this, QStringLiteral("picImage"));

    // The 37 tabs side by side across the screen, none hidden behind scroll arrows.
    tabSelect_->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 4px; min-width: 0px; margin-right: 0px; border: 1px solid palette(mid);"
        " border-bottom: none; background: palette(button); }"
        " QTabBar::tab:selected { background: palette(base); font-weight: bold; }"));
    // "ALL" is the key that cmdSave looks for. The caption is what listText sends.
    tabSelect_->Tabs().Add(0, QStringLiteral("ALL"), QStringLiteral("All"));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        tabSelect_->Tabs().Add(0, QString(QChar::fromLatin1(letter)), QString(QChar::fromLatin1(letter)));
    // The digit tabs have no key, so code that needs to know which of them is selected must go by
    // the caption.
    for (char digit = '0'; digit <= '9'; ++digit)
        tabSelect_->Tabs().Add(0, QString(), QString(QChar::fromLatin1(digit)));
    Set_Control_Enabled(txtClientName_, false, 1);
    txtPsgrNo_->setToolTipText(QStringLiteral("Passenger Number - Leave for NEW"));
    txtPsgrName_->setToolTipText(QStringLiteral("Passenger Name"));
    ctl<TextBox>(this, QStringLiteral("txtPassportNo"))->setToolTipText(QStringLiteral("Identification / Passport Number"));
    dtpValidTill_->setToolTipText(QStringLiteral("Pass Validity Date is NOT reset on NEW for user convenient"));
    // Limits what can be typed or pasted into the address to 512 characters.
    txtAddress_->setMaxLength(512);
}

void frmPsgrRegistry::connectEvents()
{
    using controls::ComboBox;
    // Records that the client text has changed since the last look-up. cboClient_DropDown uses it
    // to tell a typed search from a client that is merely on show.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    connect(cboClient_, &ComboBox::DropDown, this, [this] {
        cboClient_DropDown();
        framework::lookup::closeListAfterLookUp(cboClient_);
    });
    connect(cboJobTitle_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("JOB_TITLE"), cboJobTitle_);
        framework::lookup::closeListAfterLookUp(cboJobTitle_);
    });
    connect(cboWorkPlace_, &ComboBox::DropDown, this, [this] {
        Parameter_Help(QStringLiteral("PLACE_OF_WORK"), cboWorkPlace_);
        framework::lookup::closeListAfterLookUp(cboWorkPlace_);
    });
    // The list depends on the selected tab, so each click on a tab reads it afresh from the
    // server.
    connect(tabSelect_, &controls::TabStrip::Click, this, &frmPsgrRegistry::Load_Passenger_List);
    connect(Grid_, &controls::FlexGrid::Click, this, &frmPsgrRegistry::Grid_Click);
    connect(lblAddress_, &controls::Label::Click, this, &frmPsgrRegistry::lblAddress_Click);
}

// ---- loading, the client and the list ----------------------------------------------------------

void frmPsgrRegistry::loadScreen()
{
    Load_Grid_Title(QStringLiteral("PSGR_REGISTRY"), 0, *Grid_, nullptr, QString());
    Show_Current_Client(cboClient_, txtClientName_);
    // Filling the client box can itself raise Change, so the flag is put back: this client was not
    // typed by the user.
    clientTyped_ = false;
    if (!vb::Trim(cboClient_->Text()).isEmpty())
        Load_Passenger_List();
    // The statuses must be in the list before cmdClear runs at the end, since that selects ACTIVE
    // among them.
    for (const QString& status : {QStringLiteral("ACTIVE"), QStringLiteral("INACTIVE"), QStringLiteral("BLOCKED")})
        cboStatus_->AddItem(status);
    // Set once at load, because cmdClear leaves this date alone and it carries over from one new
    // passenger to the next. Six months on from 31 August gives the last day of February.
    dtpValidTill_->setValue(platform::today().addMonths(6));
    picImage_->setToolTipText(Translate(QStringLiteral("Photo size 3.5 x 4.2 cm. "))
                              + Translate(QStringLiteral("Photo must be of jpg file with passenger number as filename.")));
    cmdClear();
}

void frmPsgrRegistry::cboClient_DropDown()
{
    // Copied before the box is emptied. Typed text goes to the look-up as the search; a client
    // that was only on show is dropped, so that the look-up does not search for it.
    QString typed = clientTyped_ ? cboClient_->Text() : QString();
    if (!clientTyped_)
        cboClient_->setText(QString());
    Client_Help(cboClient_, typed, QStringLiteral("CODE"), nullptr, false);
    // The look-up and the emptying above may both change the text and set the flag, so it is reset
    // here and the chosen client does not count as typed.
    clientTyped_ = false;
    const QString client = vb::Trim(cboClient_->Text());
    if (client.isEmpty())
        return;
    // The name and the list both belong to the chosen client and are renewed together, so that the
    // grid does not show another client's passengers under this name.
    txtClientName_->setText(Get_Client_Field(client, QStringLiteral("client_name")));
    Load_Passenger_List();
}

// The list form of passenger_master_get: the client, NULL in place of a passenger number, and the
// tab's caption as the index. The caption is used since the digit tabs have no key.
QString frmPsgrRegistry::listText() const
{
    controls::Tab* selected = tabSelect_->SelectedItem();
    return QStringLiteral("passenger_master_get ") + regArg(cboClient_->Text()) + kRegistrySeparator + QStringLiteral("NULL") + kRegistrySeparator
           + regArg(selected ? selected->Caption() : QString());
}

// Reads the list for the current client and tab. The old rows go first, so with no client, or no
// answer, the grid shows only its headings.
void frmPsgrRegistry::Load_Passenger_List()
{
    Grid_->setRows(1);
    // The row marked bold before no longer exists, so the next click starts with nothing to
    // unmark.
    boldRow_ = 0;
    if (vb::Trim(cboClient_->Text()).isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(listText());
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const int row = Grid_->Rows();
        Grid_->setRows(row + 1);
        // The number has to be in column 0, where Grid_Click reads it. The name is written only if
        // the grid layout has a second column.
        Grid_->setTextMatrix(row, 0, rs->Text(QStringLiteral("passenger_no")));
        if (Grid_->Cols() > 1)
            Grid_->setTextMatrix(row, 1, rs->Text(QStringLiteral("passenger_name")));
    }
    rs->Close();
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
}

// ---- one passenger -------------------------------------------------------------------------------

QString frmPsgrRegistry::passengerText(const QString& passengerNo) const
{
    // The same procedure as in listText, used for one record: here the passenger number is given
    // and the index is NULL.
    return QStringLiteral("passenger_master_get ") + regArg(cboClient_->Text()) + kRegistrySeparator + regArg(passengerNo) + kRegistrySeparator
           + QStringLiteral("NULL");
}

// Ignores clicks when there are only headings, or when the heading row itself is current;
// otherwise the number in column 0 of the current row is read and shown.
void frmPsgrRegistry::Grid_Click()
{
    if (Grid_->Rows() < 2)
        return;
    boldRow_ = Grid_Select_Row(boldRow_, *Grid_);
    if (Grid_->Row() < 1)
        return;
    Show_Passenger(Grid_->TextMatrix(Grid_->Row(), 0));
}

// Reads one passenger and fills the fields by way of kPassengerFields. The answer is checked
// before anything is emptied, so a passenger who cannot be found leaves the screen as it was.
void frmPsgrRegistry::Show_Passenger(const QString& passengerNo)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(passengerText(passengerNo));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    // Emptied first, so that no field keeps the passenger shown before; a column that
    // cannot be read leaves its field empty and the others are still filled.
    cmdClear();
    for (const PassengerField& f : kPassengerFields) {
        const QString column = QString::fromLatin1(f.column);
        if (!rs->HasField(column))
            continue;
        QWidget* box = controls::findControl(this, QString::fromLatin1(f.control));
        if (auto* picker = qobject_cast<controls::DTPicker*>(box)) {
            const QVariant value = rs->Fields(column);
            const QDate date = value.toDate();
            // A null or unreadable date is not passed to the picker.
            if (date.isValid())
                picker->setValue(date);
        } else if (box == cboStatus_) {
            // The status is picked from the fixed entries of its list, where the other boxes
            // simply take the text.
            Find_In_List(rs->Text(column), cboStatus_);
        } else {
            controls::setText(box, rs->Text(column));
        }
    }
    // The address id is kept in the box's Tag. saveText sends it with the address, and the label
    // shows it, so it has to be set before setAddressCaption below.
    controls::setTag(txtAddress_, rs->HasField(QStringLiteral("address_id")) ? rs->Text(QStringLiteral("address_id"))
                                                                             : QString());
    rs->Close();
    // Goes by the number just put into the box, so it must come after the loop that fills it.
    showPassengerPhoto(picImage_, txtPsgrNo_->Text());
    setAddressCaption();
}

// Shows the address id next to the word, so an id of 57 reads "Address - 57". It must be called
// again whenever the Tag of txtAddress_ changes.
void frmPsgrRegistry::setAddressCaption()
{
    lblAddress_->setCaption(Translate(QStringLiteral(" Address ")) + QStringLiteral(" - ") + controls::tag(txtAddress_)
                            + QStringLiteral(" "));
}

// ---- save, delete, clear ------------------------------------------------------------------------

QString frmPsgrRegistry::saveText() const
{
    // Finds a box by its name for those fields that have no member pointer.
    auto text = [this](const char* name) { return controls::text(controls::findControl(this, QString::fromLatin1(name))); };
    // Sent by position, so the order must stay that of passenger_master_update. The address id
    // goes as type "N" and the two dates through registryDate; the rest are sent as type "C".
    const QStringList arguments = {
        regArg(cboClient_->Text()),
        regArg(txtPsgrNo_->Text()),
        regArg(cboStatus_->Text()),
        regArg(txtPsgrName_->Text()),
        Sql_Value(controls::tag(txtAddress_), QStringLiteral("N")),
        regArg(txtAddress_->Text()),
        regArg(text("txtCountry")),
        regArg(text("txtPassportNo")),
        registryDate(dtpDateOfBirth_),
        regArg(text("txtWorkPermit")),
        regArg(cboJobTitle_->Text()),
        regArg(cboWorkPlace_->Text()),
        registryDate(dtpValidTill_),
        regArg(text("txtRemark")),
        regArg(registryUser()),
    };
    return QStringLiteral("passenger_master_update ") + arguments.join(kRegistrySeparator);
}

// Saves the fields and then brings the list in line. An answer without a row ends the save with no
// message and no change on screen. A negative status keeps everything typed, so that the user can
// correct it and save again.
void frmPsgrRegistry::cmdSave()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(saveText());
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    if (status.sqlstatus >= 0) {
        controls::Tab* selected = tabSelect_->SelectedItem();
        // Under the "ALL" tab the saved passenger belongs to the list whatever the name, so the
        // tab stays and only the list is read again.
        if (selected && selected->Key() == QLatin1String("ALL")) {
            Load_Passenger_List();
        } else {
            // Moves to the tab for the first character of the name: "Baker" saved while tab C is
            // selected goes to tab B, where the new row can be seen. If that tab is already
            // selected, or none is found, the list is reloaded in place.
            const long index = Get_Tab_Index(txtPsgrName_->Text().left(1), *tabSelect_);
            controls::Tab* target = tabSelect_->Tabs().Item(int(index));
            if (target && target != selected)
                tabSelect_->setSelectedItem(target);
            else
                Load_Passenger_List();
        }
        // Has to wait until here, because the tab above is found from the name that this empties.
        cmdClear();
    }
    // Shown after the list has been renewed, for success and failure alike; the sign of the status
    // chooses the icon.
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

QString frmPsgrRegistry::deleteText() const
{
    return QStringLiteral("passenger_master_delete ") + regArg(cboClient_->Text()) + kRegistrySeparator + regArg(txtPsgrNo_->Text())
           + kRegistrySeparator + regArg(registryUser());
}

void frmPsgrRegistry::cmdDelete()
{
    // A passenger goes for good: asked first, No the default.
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete passenger")) + QStringLiteral(" ") + txtPsgrNo_->Text()
                                  + QStringLiteral(" ") + txtPsgrName_->Text() + QStringLiteral("?"),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    // Built from the client and the number in the boxes at this moment, the same number that the
    // question has just shown.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(deleteText());
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Reloaded only when the server accepted the deletion; after a refusal the passenger is still
    // there and the list still holds.
    if (status.sqlstatus >= 0)
        Load_Passenger_List();
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void frmPsgrRegistry::cmdClear()
{
    // Prepares the fields for a new passenger. The client, the index tab and the list stay, so
    // that several passengers of one client can be entered in a row. dtpValidTill_ is left out on
    // purpose, as its tooltip tells the user.
    for (const char* name : {"txtPsgrNo", "txtPsgrName", "txtAddress", "txtCountry", "txtPassportNo", "txtWorkPermit",
                             "txtRemark"})
        controls::setText(controls::findControl(this, QString::fromLatin1(name)), QString());
    // Emptying the box does not empty its Tag. Without this line a new passenger would be saved
    // with the address id of the one shown before.
    controls::setTag(txtAddress_, QString());
    dtpDateOfBirth_->setValue(platform::today());
    for (controls::ComboBox* list : {cboJobTitle_, cboWorkPlace_}) {
        list->Clear();
        list->setText(QString());
    }
    Find_In_List(QStringLiteral("ACTIVE"), cboStatus_);
    showPassengerPhoto(picImage_, QString());
    // Drops the id from the label, to match the Tag emptied above.
    lblAddress_->setCaption(Translate(QStringLiteral(" Address ")));
}

// ---- the address pop-up and the list ---------------------------------------------------------------

void frmPsgrRegistry::lblAddress_Click()
{
    // The dialog is handed the passenger's name, so it does not open until there is one.
    if (vb::Trim(txtPsgrName_->Text()).isEmpty())
        return;
    QWidget* dialog = framework::newDialog(QStringLiteral("frmAddress"), Translate(QStringLiteral("Address")));
    auto* address = qobject_cast<parties::frmAddress*>(dialog);
    // The factory gives back a plain widget. If it is not the address form it cannot be used, and
    // it is deleted here because nothing else would; deleting a null pointer does nothing.
    if (!address) {
        delete dialog;
        return;
    }
    address->frmCaller = this;
    // The dialog gets its data as one upper-case text with a semicolon after each part: the word
    // ADDRESS, number, name and address id, such as "ADDRESS;P100;BAKER;57;". For a new passenger
    // the number and the id are empty, but their semicolons stay, so the parts keep their places.
    address->setTag((QStringLiteral("ADDRESS;") + txtPsgrNo_->Text() + u';' + txtPsgrName_->Text() + u';'
                     + controls::tag(txtAddress_) + u';')
                        .toUpper());
    address->ShowModal();
    address->Unload();
    // Reads the Tag again after the dialog has closed, so an address id changed meanwhile shows in
    // the label.
    setAddressCaption();
}

void frmPsgrRegistry::cmdPrint()
{
    Print_Passenger_List(false);
}

void frmPsgrRegistry::cmdPreview()
{
    Print_Passenger_List(true);
}

void frmPsgrRegistry::Print_Passenger_List(bool preview)
{
    // The report is given the client only; the selected tab and the passenger on screen have no
    // effect on it.
    runSystemReport(QStringLiteral("SYSRPT - PASSENGER_LIST"), cboClient_->Text(), preview);
}

void registerPsgrRegistryScreen()
{
    forms::registerForm(QStringLiteral("frmPsgrRegistry"), [] { return new frmPsgrRegistry; });
}

} // namespace trips_yard
