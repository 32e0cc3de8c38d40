// The address pop-up: the request parsed once from the Tag, the look and the loads of
// each mode, and Update by mode (reassignment under approval, delivery redirect, the
// owner's address record written back to the opener).

#include "parties/address/frmAddress.h"

#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Frame.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "parties/ScreenSupport.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QTimer>

namespace parties {

namespace {

// Statements here are assembled as plain text, so each value is passed through this or N before it
// is joined. Text from the boxes and the Tag goes through this one, with kind "C".
QString C(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Used for the address id, the third field of an ADDRESS request. In the other modes that third
// field is the order, and it goes through C instead.
QString N(const QString& value)
{
    return Sql_Value(value, QStringLiteral("N"));
}

// Stands between two arguments of a statement. The first argument follows the procedure name and a
// space, so no separator comes before it.
const QString kSep = QStringLiteral(", ");

} // namespace

// Builds the controls, then fetches them by name into the members, then connects the handlers; the
// member pointers are null until their ctl line has run. No request is read here, because the
// opener sets the Tag after construction and Form_Activate parses it.
frmAddress::frmAddress() : Dialog(QStringLiteral("frmAddress"), 6720, 5160)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Address Update"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    // The address boxes start locked, and Setup_Address_Mode unlocks them for the modes that allow
    // editing.
    constexpr unsigned info = Locked;
    // A control that names a container sits inside it and is placed relative to it, so the frame
    // is declared before its contents. The two cmdPopupHelp buttons share one name and are told
    // apart by the index at the end, 0 for state and 1 for country.
    declareControls(this, {
        {Kind::Frame, "fraEntity", "Company", 120, 60, 6480, 795},
        {Kind::ComboBox, "cboEntity", "", 180, 300, 2000, 315, "fraEntity"},
        {Kind::TextBox, "txtEntityName", "", 2280, 300, 4080, 315, "fraEntity", -1, Locked | NoTabStop},
        {Kind::Frame, "fraAddress", "", 120, 915, 6480, 3540},
        {Kind::Label, "lblAddress", "Address", 180, 270, 1200, 255, "fraAddress"},
        {Kind::TextBox, "txtAddress1", "", 1440, 240, 4920, 315, "fraAddress", -1, info},
        {Kind::TextBox, "txtAddress2", "", 1440, 600, 4920, 315, "fraAddress", -1, info},
        {Kind::TextBox, "txtAddress3", "", 1440, 960, 4920, 315, "fraAddress", -1, info},
        {Kind::TextBox, "txtAddress4", "", 1440, 1320, 4920, 315, "fraAddress", -1, info},
        {Kind::Label, "lblState", "State", 180, 1710, 1200, 255, "fraAddress"},
        {Kind::TextBox, "txtState", "", 1440, 1680, 1500, 315, "fraAddress", -1, info},
        {Kind::CommandButton, "cmdPopupHelp", "...", 2970, 1680, 330, 315, "fraAddress", 0},
        {Kind::Label, "lblCountry", "Country", 3480, 1710, 1000, 255, "fraAddress"},
        {Kind::TextBox, "txtCountry", "", 4500, 1680, 1500, 315, "fraAddress", -1, info},
        {Kind::CommandButton, "cmdPopupHelp", "...", 6030, 1680, 330, 315, "fraAddress", 1},
        {Kind::Label, "lblPostCode", "Postal code", 180, 2100, 1200, 255, "fraAddress"},
        {Kind::TextBox, "txtPostCode", "", 1440, 2070, 1500, 315, "fraAddress", -1, info},
        {Kind::Label, "lblPhone", "Phone", 180, 2490, 1200, 255, "fraAddress"},
        {Kind::TextBox, "txtPhone", "", 1440, 2460, 2400, 315, "fraAddress", -1, info},
        {Kind::Label, "lblContact", "Contact", 180, 2880, 1200, 255, "fraAddress"},
        {Kind::TextBox, "txtContact", "", 1440, 2850, 4920, 315, "fraAddress", -1, info},
        {Kind::CommandButton, "cmdUpdate", "Update", 5160, 4560, 1440, 420},
    });
    fraEntity_ = ctl<Frame>(this, QStringLiteral("fraEntity"));
    fraAddress_ = ctl<Frame>(this, QStringLiteral("fraAddress"));
    cboEntity_ = ctl<ComboBox>(this, QStringLiteral("cboEntity"));
    txtEntityName_ = ctl<TextBox>(this, QStringLiteral("txtEntityName"));
    // The order matters: the loads and both updates walk this list by position, so entry 0 must
    // stay txtAddress1 and entry 3 txtAddress4.
    for (int i = 1; i <= 4; ++i)
        address_ << ctl<TextBox>(this, QStringLiteral("txtAddress%1").arg(i));
    txtState_ = ctl<TextBox>(this, QStringLiteral("txtState"));
    txtCountry_ = ctl<TextBox>(this, QStringLiteral("txtCountry"));
    txtPostCode_ = ctl<TextBox>(this, QStringLiteral("txtPostCode"));
    txtPhone_ = ctl<TextBox>(this, QStringLiteral("txtPhone"));
    txtContact_ = ctl<TextBox>(this, QStringLiteral("txtContact"));
    cmdUpdate_ = ctl<CommandButton>(this, QStringLiteral("cmdUpdate"));
    // Without this, Enter pressed in a text box could trigger Update, as a dialog hands Enter to
    // an auto-default button.
    cmdUpdate_->setAutoDefault(false);
    // The Tag of this button is the completion flag the opener reads. It stays "N" unless
    // Reassign_Customer succeeds.
    cmdUpdate_->setTag(QStringLiteral("N"));
    // Covers txtEntityName too, which keeps this colour in every mode because Setup_Address_Mode
    // recolours just the contents of fraAddress.
    for (QWidget* box : findChildren<TextBox*>())
        setBackColor(box, vbInfoBackground);

    connect(cmdUpdate_, &CommandButton::Click, this, &frmAddress::cmdUpdate_Click);
    for (int index : {0, 1}) {
        // Members of a control array are found by name and index together, for example
        // "cmdPopupHelp(1)". The index is captured by value, since the loop variable is gone by
        // the time of the click.
        auto* button = ctl<CommandButton>(this, QStringLiteral("cmdPopupHelp(%1)").arg(index));
        button->setAutoDefault(false);
        connect(button, &CommandButton::Click, this, [this, index] { cmdPopupHelp_Click(index); });
    }
    // Typed codes match the case of the codes from the Tag, which parseTag turns to upper case.
    upperCaseTyping(cboEntity_);
    lookUpOnDropDown(cboEntity_, [this] { cboEntity_DropDown(); });
    connect(cboEntity_, &ComboBox::LostFocus, this, &frmAddress::cboEntity_LostFocus);
    // Choosing another delivery code shows that address, so that Update never sends
    // the address of the code shown before.
    connect(cboEntity_, &ComboBox::Click, this, [this] {
        // During setup firstActivation_ is still true, so a Click raised while the list is being
        // filled loads nothing; Setup_Address_Mode then loads the first address itself.
        if (!firstActivation_ && mode() == QLatin1String("DELIVERY"))
            Load_Delivery_Address();
    });
}

// Arms the first activation again, so that the next Form_Activate parses the Tag and loads the
// data for its mode.
void frmAddress::loadScreen()
{
    firstActivation_ = true;
    cmdUpdate_->setTag(QStringLiteral("N"));
}

// Each activation is logged, but the request is parsed and loaded once. A later activation returns
// early and so leaves what the user has typed.
void frmAddress::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    if (!firstActivation_)
        return;
    parseTag();
    if (vb::Trim(mode()).isEmpty()) {
        // Nothing asked: the dialog closes at once and its opener reads nothing.
        firstActivation_ = false;
        // The zero timer lets the activation finish first; the dialog is then closed from the
        // event loop and not from inside its own activation.
        QTimer::singleShot(0, this, [this] {
            logClosing();
            reject();
        });
        return;
    }
    Setup_Address_Mode();
    // Cleared after the setup and not before it, because the Click handler of cboEntity relies on
    // the flag to stay quiet while the setup runs.
    firstActivation_ = false;
}

// Empties the result as well as closing, so an opener that wants the new customer or the
// completion flag must read them before it unloads the dialog. Cancel is never set, so the close
// is not refused here.
void frmAddress::Form_Unload(bool&)
{
    // Closed by its close box: the opener finds no customer and no completion.
    cmdUpdate_->setTag(QStringLiteral("N"));
    cboEntity_->Clear();
    logClosing();
}

void frmAddress::logClosing()
{
    // Once: the opener's Unload after an update does not close it a second time.
    if (closingLogged_)
        return;
    closingLogged_ = true;
    // The closing entry carries the current time as its third argument, which Form_Activate passes
    // as blank.
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

// Turns the Tag into parts_, which holds four entries: the mode and three fields. For example
// "customer;c1;k9;1001;" splits into five pieces, the last one blank; that piece is dropped and
// parts_ becomes CUSTOMER, C1, K9, 1001.
void frmAddress::parseTag()
{
    // Blank pieces are kept by the split, so a field left empty in the middle does not shift the
    // ones after it. The upper-casing applies to the whole Tag, an owner's name included.
    const QStringList raw = Tag().toUpper().split(u';');
    QString modeWord = vb::Trim(raw.value(0));
    QStringList fields = raw.mid(1);
    // The last ";" ends the last field; fields the opener left out read as blank.
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    // For example "ADDRESS;K9;PARTS;TOOLS;42;" gives the four fields K9, PARTS, TOOLS, 42. The
    // middle two are joined again, which leaves K9, "PARTS;TOOLS", 42.
    if (modeWord == QLatin1String("ADDRESS") && fields.size() > 3) {
        // An owner name holding ";": the key is the first field, the id the last.
        fields = QStringList{fields.first(), fields.mid(1, fields.size() - 2).join(u';'), fields.last()};
    }
    // "QUERY;" has no field left at this point and ends up with three blank ones.
    while (fields.size() < 3)
        fields << QString();
    parts_ = QStringList{modeWord} + fields.mid(0, 3);
}

// Sets the general look first, then applies what is special to the mode and loads its data. EDIT
// gets open fields and no load, QUERY gets locked fields and no load.
void frmAddress::Setup_Address_Mode()
{
    const QString m = mode();
    fraEntity_->setCaption(m);
    const bool editable = m != QLatin1String("QUERY") && m != QLatin1String("CUSTOMER");
    const controls::OleColor colour = editable ? controls::vbWindowBackground : controls::vbInfoBackground;
    // Labels match neither cast and are left alone. The look-up buttons are hidden when the boxes
    // are locked, since a look-up would otherwise still change a locked box.
    for (QWidget* child : fraAddress_->findChildren<QWidget*>()) {
        if (auto* box = qobject_cast<controls::TextBox*>(child)) {
            box->setBackColor(colour);
            box->setLocked(!editable);
        } else if (auto* button = qobject_cast<controls::CommandButton*>(child)) {
            button->setVisible(editable);
        }
    }
    if (m == QLatin1String("ADDRESS")) {
        // The address record keeps neither phone nor contact: they take no typing.
        for (controls::TextBox* box : {txtPhone_, txtContact_}) {
            // Must come after the loop above, which has just unlocked these two boxes along with
            // the rest.
            box->setLocked(true);
            box->setBackColor(controls::vbInfoBackground);
        }
        cboEntity_->setEnabled(false);
        Combo_Show_Value(cboEntity_, part(1));
        txtEntityName_->setText(part(2));
        Load_Address_Record();
    } else if (m == QLatin1String("CUSTOMER")) {
        // Shows the customer code from the request. Name and address stay blank until cboEntity
        // loses the focus and cboEntity_LostFocus reads them.
        Combo_Show_Value(cboEntity_, part(2));
    } else if (m == QLatin1String("DELIVERY")) {
        Load_Customer_Delivery_Combo(cboEntity_, part(1), part(2));
        // Selects the first delivery code, or nothing when the list is empty.
        cboEntity_->setListIndex(cboEntity_->ListCount() > 0 ? 0 : -1);
        Load_Delivery_Address();
    }
}

// Expects ten values in the order of the boxes: name, four address lines, state, country, postal
// code, phone, contact. A shorter list blanks the remaining boxes instead of leaving old text in
// them.
void frmAddress::Show_Address_Fields(const QStringList& values)
{
    QList<controls::TextBox*> boxes{txtEntityName_};
    boxes << address_ << txtState_ << txtCountry_ << txtPostCode_ << txtPhone_ << txtContact_;
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(values.value(i));
}

// Fills the seven address boxes directly and not through Show_Address_Fields, which would
// overwrite the owner's name taken from the Tag.
void frmAddress::Load_Address_Record()
{
    auto rs = ExecuteSQL(QStringLiteral("address_master_get ") + N(part(3)));
    if (!rs)
        return;
    if (!rs->Eof()) {
        // Pairs with the boxes below by position. The loop counts the boxes, so both lists must
        // keep the same length and order; "city" goes to txtAddress4.
        const char* columns[] = {"address1", "address2", "address3", "city", "State", "Country", "PostCode"};
        QList<controls::TextBox*> boxes = address_;
        boxes << txtState_ << txtCountry_ << txtPostCode_;
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(rs->Text(QLatin1String(columns[i])));
    }
    rs->Close();
}

void frmAddress::Load_Delivery_Address()
{
    auto rs = ExecuteSQL(QStringLiteral("get_customer_delivery ") + C(part(1)) + kSep + C(part(2)) + kSep
                         + C(cboEntity_->Text()));
    if (!rs)
        return;
    if (!rs->Eof()) {
        QStringList values;
        // The ten columns follow the order Show_Address_Fields expects, so deliver_town lands in
        // txtAddress4.
        for (const char* column : {"DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3",
                                   "deliver_town", "deliver_state", "deliver_country", "deliver_postcode",
                                   "deliver_phone", "deliver_contact"})
            values << rs->Text(QLatin1String(column));
        Show_Address_Fields(values);
    }
    rs->Close();
}

void frmAddress::cboEntity_DropDown()
{
    if (mode() != QLatin1String("CUSTOMER"))
        return;
    Popup_Help_Ex(QStringLiteral("CUSTOMER"), cboEntity_, {part(1), QString(), cboEntity_->Text()});
}

void frmAddress::cboEntity_LostFocus()
{
    if (mode() != QLatin1String("CUSTOMER"))
        return;
    auto rs = ExecuteSQL(QStringLiteral("get_customer_info ") + C(part(1)) + kSep + C(cboEntity_->Text()));
    if (!rs)
        return;
    if (rs->Eof()) {
        // Closed before the message, so the recordset is not held open while the box waits for the
        // user.
        rs->Close();
        plainMessage(QStringLiteral("No matching data/"), platform::vbCritical);
        return;
    }
    QStringList values;
    for (const char* column : {"customer_name", "Street", "Building", "Street3", "Town", "State", "Country",
                               "post_code", "Phone", "contact_person"})
        values << rs->Text(QLatin1String(column));
    rs->Close();
    Show_Address_Fields(values);
}

// The state look-up needs a country to work from, so a blank country is refused before it opens.
// The country look-up has no such condition.
void frmAddress::cmdPopupHelp_Click(int index)
{
    if (index == 0) {
        if (vb::Trim(txtCountry_->Text()).isEmpty()) {
            plainMessage(QStringLiteral("Please specify Country."), platform::vbCritical);
            return;
        }
        Popup_Help_Ex(QStringLiteral("COUNTRY_STATE"), txtState_, {txtCountry_->Text(), txtState_->Text()});
    } else {
        Parameter_Help(QStringLiteral("COUNTRY"), txtCountry_);
    }
}

// The mode picks the update. EDIT and QUERY match no branch, so the button does nothing in them.
void frmAddress::cmdUpdate_Click()
{
    const QString m = mode();
    if (m == QLatin1String("ADDRESS"))
        Save_Address_Record();
    else if (m == QLatin1String("CUSTOMER"))
        Reassign_Customer();
    else if (m == QLatin1String("DELIVERY"))
        Redirect_Delivery();
}

// Runs in a fixed order: approval, update on the server, completion flag, closing. A refused
// approval or a failed update returns early, which leaves the dialog open and the flag at "N".
void frmAddress::Reassign_Customer()
{
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(QStringLiteral("Reassign sales order to specified customer?"), QStringLiteral("Y"),
                               QString())) {
        plainMessage(QStringLiteral("Reassign aborted"), platform::vbCritical);
        return;
    }
    // Sends the user, the client, the order and the newly chosen customer. The customer named in
    // the request, part(2), is not sent.
    if (!Execute_Update(QStringLiteral("sales_order_customer_reassign ") + C(g_oLogin->User_ID()) + kSep
                        + C(part(1)) + kSep + C(part(3)) + kSep + C(cboEntity_->Text())))
        return;
    cmdUpdate_->setTag(QStringLiteral("Y"));
    logClosing();
    // Hidden, not unloaded: the opener reads the new customer from cboEntity.
    accept();
}

void frmAddress::Save_Address_Record()
{
    // Nine arguments by position: address id, owner, four address lines, state, country, postal
    // code. Phone and contact are left out, as the record does not hold them.
    QStringList args{N(part(3)), C(part(1))};
    for (controls::TextBox* box : address_)
        args << C(box->Text());
    args << C(txtState_->Text()) << C(txtCountry_->Text()) << C(txtPostCode_->Text());
    // Run through ExecuteSQL and not Execute_Update because the answer is needed: its row holds
    // the formatted address and the id that go back to the opener.
    auto rs = ExecuteSQL(QStringLiteral("address_master_update ") + args.join(kSep));
    if (rs) {
        if (!rs->Eof()) {
            frmCaller.setText(QStringLiteral("txtAddress"), rs->Text(QStringLiteral("address")));
            // The id travels in the Tag of the opener's text box, next to the visible address, so
            // the two have to be set together.
            controls::setTag(frmCaller.control(QStringLiteral("txtAddress")), rs->Text(QStringLiteral("address_id")));
        }
        rs->Close();
    }
    logClosing();
    accept();
}

// Sends fifteen arguments by position: user, the three request fields, delivery code, name, four
// address lines, state, country, postal code, phone and contact. There is no accept here, so the
// dialog stays open for another redirect.
void frmAddress::Redirect_Delivery()
{
    QStringList args{C(g_oLogin->User_ID()), C(part(1)), C(part(2)), C(part(3)), C(cboEntity_->Text()),
                     C(txtEntityName_->Text())};
    for (controls::TextBox* box : address_)
        args << C(box->Text());
    for (controls::TextBox* box : {txtState_, txtCountry_, txtPostCode_, txtPhone_, txtContact_})
        args << C(box->Text());
    Execute_Update(QStringLiteral("delivery_redirect_update ") + args.join(kSep));
}

void registerAddressDialog()
{
    // Registers a factory and not an instance, so each call of it makes a fresh dialog with its
    // own request.
    forms::registerForm(QStringLiteral("frmAddress"), [] { return new frmAddress; });
}

} // namespace parties
