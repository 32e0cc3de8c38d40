/*
 * Lets the signed-on user change the password and, separately, the contact details and display
 * preferences. Form_Activate loads the current details through loadData; after that the two halves
 * are independent, each with its own button that saves its part and closes the dialog without
 * sending the other. A password passes the check of the old one, then passwordRule, then the
 * ciphers, and only then goes to the server. g_oLogin is the shared session state: it supplies
 * user id, current password and password rules, and takes the new password after a successful
 * save.
 */
#include "shell/frmUserChoice.h"

#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Keys.h"
#include "controls/TextBox.h"
#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shell/SessionBoxes.h"


namespace {

const QString kCr = QStringLiteral("\r");

// Profile columns in the order of chkResize_: form, grid, menu. loadData pairs the two by index
// and cmdUpdateChange_Click sends the boxes in the same order, so all three places must change
// together.
const char* const kResizeColumns[3] = {"Resize_Form", "Resize_Grid", "Resize_Menu"};

} // namespace

frmUserChoice::frmUserChoice(QWidget* parent) : framework::Dialog(QStringLiteral("frmUserChoice"), 9360, 5520, parent)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Change Password"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Frame, "fraPassword", "Password Change", 120, 120, 4080, 2520},
        {Kind::Label, "lblOldPswd", "Old Password", 180, 420, 1680, 255, "fraPassword"},
        {Kind::TextBox, "txtOldPswd", "", 1920, 390, 1980, 315, "fraPassword", -1, Password},
        {Kind::Label, "lblNewPswd", "New Password", 180, 840, 1680, 255, "fraPassword"},
        {Kind::TextBox, "txtNewPswd", "", 1920, 810, 1980, 315, "fraPassword", -1, Password},
        {Kind::Label, "lblReEnterPswd", "ReEnter Password", 180, 1260, 1680, 255, "fraPassword"},
        {Kind::TextBox, "txtReEnterPswd", "", 1920, 1230, 1980, 315, "fraPassword", -1, Password},
        {Kind::CommandButton, "cmdNew", "Clear", 420, 1860, 1500, 420, "fraPassword"},
        {Kind::CommandButton, "cmdOK", "Update Password", 2100, 1860, 1800, 420, "fraPassword"},
        {Kind::Frame, "fraPreference", "Changes made are effective at next login", 4320, 120, 4920, 5220},
        {Kind::Label, "lblGroupid", "User Group", 180, 420, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtGroupid", "", 1680, 390, 2700, 315, "fraPreference", -1, Locked | NoTabStop},
        {Kind::Label, "lblJobTitle", "Job Title", 180, 810, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtJobTitle", "", 1680, 780, 2700, 315, "fraPreference", -1, Locked | NoTabStop},
        {Kind::Label, "lblDepartment", "Department", 180, 1200, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtDepartment", "", 1680, 1170, 2700, 315, "fraPreference", -1, Locked | NoTabStop},
        {Kind::Label, "lblLanguage", "Language", 180, 1590, 1440, 255, "fraPreference"},
        {Kind::ComboBox, "cboLanguage", "", 1680, 1560, 2700, 315, "fraPreference", -1, 0, 2},
        {Kind::Label, "lblDID", "DID", 180, 1980, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtDID", "", 1680, 1950, 2700, 315, "fraPreference"},
        {Kind::Label, "lblMobile", "Mobile", 180, 2370, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtMobile", "", 1680, 2340, 2700, 315, "fraPreference"},
        {Kind::Label, "lblFax", "Fax", 180, 2760, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtFax", "", 1680, 2730, 2700, 315, "fraPreference"},
        {Kind::Label, "lblEmail", "Email Address", 180, 3150, 1440, 255, "fraPreference"},
        {Kind::TextBox, "txtEmail", "", 1680, 3120, 2700, 315, "fraPreference"},
        {Kind::CheckBox, "chkResizeForm", "Resize Form", 180, 3540, 1500, 285, "fraPreference"},
        {Kind::CheckBox, "chkResizeGrid", "Resize Grid", 1740, 3540, 1500, 285, "fraPreference"},
        {Kind::CheckBox, "chkResizeMenu", "Resize Menu", 3300, 3540, 1560, 285, "fraPreference"},
        {Kind::Label, "lblBackColor", "Back Color", 180, 3990, 1440, 255, "fraPreference"},
        {Kind::ComboBox, "cboBackColor", "", 1680, 3960, 2700, 315, "fraPreference", -1, 0, 2},
        {Kind::CommandButton, "cmdUpdateChange", "Update Change", 2700, 4560, 1980, 420, "fraPreference"},
    });
    txtOldPswd_ = ctl<TextBox>(this, "txtOldPswd");
    txtNewPswd_ = ctl<TextBox>(this, "txtNewPswd");
    txtReEnterPswd_ = ctl<TextBox>(this, "txtReEnterPswd");
    cboLanguage_ = ctl<ComboBox>(this, "cboLanguage");
    cboBackColor_ = ctl<ComboBox>(this, "cboBackColor");
    for (int i = 0; i < 3; ++i)
        chkResize_[i] = ctl<CheckBox>(this, QLatin1String(i == 0 ? "chkResizeForm" : i == 1 ? "chkResizeGrid" : "chkResizeMenu"));

    txtOldPswd_->setToolTipText(QStringLiteral("Input Old Password"));
    txtNewPswd_->setToolTipText(QStringLiteral("Input New Password"));
    txtReEnterPswd_->setToolTipText(QStringLiteral("ReEnter New Password"));
    cboBackColor_->setToolTipText(QStringLiteral("Onus on user to select color is contrast with font"));
    // The handlers chain the boxes: old password leads to new, new to re-entry, and re-entry runs
    // the same cmdOK_Click as the Update Password button.
    shell::setUpSessionBox(txtOldPswd_, 12, [this] { Set_Focus(txtNewPswd_); });
    shell::setUpSessionBox(txtNewPswd_, 12, [this] { Set_Focus(txtReEnterPswd_); });
    shell::setUpSessionBox(txtReEnterPswd_, 12, [this] { cmdOK_Click(); });

    auto* ok = ctl<CommandButton>(this, "cmdOK");
    auto* clear = ctl<CommandButton>(this, "cmdNew");
    auto* update = ctl<CommandButton>(this, "cmdUpdateChange");
    // Otherwise Qt could make one of these the dialog's default button, and Enter in a text box
    // might press it, for example Clear.
    for (CommandButton* button : {ok, clear, update})
        button->setAutoDefault(false);
    connect(ok, &CommandButton::Click, this, &frmUserChoice::cmdOK_Click);
    connect(clear, &CommandButton::Click, this, &frmUserChoice::cmdNew_Click);
    connect(update, &CommandButton::Click, this, &frmUserChoice::cmdUpdateChange_Click);
    connect(cboBackColor_, &ComboBox::DropDown, this, &frmUserChoice::cboBackColor_DropDown);
}

frmUserChoice::~frmUserChoice() = default;

// The list has to be filled before loadData looks up the user's language in it.
void frmUserChoice::loadScreen()
{
    Load_Validation_Code_Combo(cboLanguage_, QStringLiteral("Code"), QStringLiteral("Language"));
}

void frmUserChoice::Form_Activate()
{
    unsetCursor();
    // The tool-bar commands are off while the dialog is up.
    Set_Tool_Bar(Name(), Caption(), QString());
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    loadData();
    Set_Focus(txtOldPswd_);
}

// Second log entry of the visit: same caption and load time as in Form_Activate, now with the
// closing time that was left empty there.
void frmUserChoice::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

// Two separate reads: contact details first, then the profile with group, resize flags, colour and
// language. If the first fails or finds no row, its boxes stay as they are and the second still
// runs.
void frmUserChoice::loadData()
{
    using controls::TextBox;
    const QString user = g_oLogin->User_ID();
    if (auto rs = ExecuteSQL(framework::callText(QStringLiteral("employee_master_field_get "), {QString(), user}))) {
        if (!rs->Eof()) {
            // Pairs of text box name and result column. The names must match those given to
            // declareControls, since the boxes are looked up by name.
            const char* fields[][2] = {{"txtDID", "phone_office"},   {"txtMobile", "phone_mobile"},
                                       {"txtFax", "fax"},            {"txtDepartment", "department"},
                                       {"txtJobTitle", "job_title"}, {"txtEmail", "email"}};
            for (const auto& field : fields)
                controls::ctl<TextBox>(this, QLatin1String(field[0]))->setText(rs->Text(QLatin1String(field[1])));
        }
        // The first recordset is closed, and its variable ends with the if, before the profile is
        // asked for; the rs below is a new one.
        rs->Close();
    }
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("get_user_profile "), {user}));
    // Without a profile row, group, ticks, colour and language keep what they show.
    if (!rs || rs->Eof())
        return;
    controls::ctl<TextBox>(this, QStringLiteral("txtGroupid"))->setText(rs->Text(QStringLiteral("User_Group")));
    // Only an exact "Y" ticks a box; "N", an empty column or a lower-case "y" leaves it unticked.
    for (int i = 0; i < 3; ++i)
        chkResize_[i]->setValue(rs->Text(QLatin1String(kResizeColumns[i])) == QLatin1String("Y") ? 1 : 0);
    showBackColour(rs->Text(QStringLiteral("back_color")));
    Find_In_List(rs->Text(QStringLiteral("Language")), cboLanguage_);
    rs->Close();
}

// The combo's text holds the colour as a decimal number, and that text is what
// cmdUpdateChange_Click saves. "255", for example, is red in OLE order, so background and digits
// both turn red and the number cannot be seen. Blank or non-numeric text gets the normal window
// colours and stays readable.
void frmUserChoice::showBackColour(const QString& text)
{
    Combo_Show_Value(cboBackColor_, text);
    if (!vb::Trim(text).isEmpty() && vb::IsNumeric(text)) {
        // The box shows a swatch: background and text alike.
        const auto colour = controls::OleColor(vb::CLng(text));
        cboBackColor_->setBackColor(colour);
        cboBackColor_->setForeColor(colour);
    } else {
        cboBackColor_->setBackColor(controls::vbWindowBackground);
        cboBackColor_->setForeColor(controls::vbWindowText);
    }
}

// Dropping the list down opens the platform's colour chooser instead of offering entries, and the
// choice goes back into the box as a number.
void frmUserChoice::cboBackColor_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboBackColor_);
    const QString current = cboBackColor_->Text();
    // The chooser starts from the colour in the box, or from white when the text is not a number.
    // Cancelling on an empty box therefore puts white into it.
    const QColor start = vb::IsNumeric(current) ? controls::toQColor(controls::OleColor(vb::CLng(current)))
                                                : QColor(Qt::white);
    // Cancelled, the dialog's colour is the one it started with.
    const QColor chosen = platform::ui().chooseColor(start).value_or(start);
    showBackColour(QString::number(controls::fromQColor(chosen)));
    controls::sendTab(cboBackColor_);
}

// Returns the message of the first rule broken, or an empty one when all hold. The order decides
// what the user reads: with a minimum of 6, "abc" is refused for its length even if the re-entry
// differs too. Everything it judges arrives as arguments and it shows nothing itself; cmdOK_Click
// displays the message.
frmUserChoice::RuleResult frmUserChoice::passwordRule(const QString& oldPassword, const QString& newPassword,
                                                      const QString& reEntered, const QString& userId,
                                                      long minimumLength, bool strict)
{
    // A password of exactly the minimum length passes: with 8, eight characters are accepted and
    // seven refused.
    if (newPassword.size() < minimumLength)
        return {QStringLiteral("New Password cannot be less than ") + QString::number(minimumLength)
                    + QStringLiteral(" characters"),
                true};
    // The comparisons here and below are case-sensitive, so a new password that differs from the
    // old one only in case counts as different.
    if (newPassword == oldPassword)
        return {QStringLiteral("New Password and Old Password can't be same !"), true};
    if (reEntered != newPassword)
        return {QStringLiteral("New Password and ReEntered Password not same !"), true};
    if (newPassword == userId)
        return {QStringLiteral("UserID and User Password can't be same !"), true};
    // These three tests are for strict mode only; without it a password made of letters alone is
    // not refused for that.
    if (strict) {
        if (!Has_Letter_And_Digit(newPassword))
            return {QStringLiteral("New Password must be a combination of ") + kCr
                        + QStringLiteral("alphanumeric characters. Password Not Changed !"),
                    true};
        if (Has_Repeated_Chars(newPassword))
            return {QStringLiteral("New Password have 3 or more consecutive characters.") + kCr
                        + QStringLiteral("Password Not Changed !"),
                    true};
        if (Has_Sequential_Chars(newPassword))
            return {QStringLiteral("New Password Characters in sequence.") + kCr + QStringLiteral("Password Not Changed !"),
                    true};
    }
    // Two passwords that differ only above code 255 would cipher alike.
    const QString problem = framework::unsupportedCharacterProblem(newPassword);
    if (!problem.isEmpty())
        return {problem, true};
    // The empty message means accepted; cmdOK_Click tests nothing else in the result.
    return {};
}

// Each check returns at once on failure, leaving the dialog open with the boxes as typed. Nothing
// reaches the server until both ciphers exist, and the session is touched only after the server
// has accepted the change.
void frmUserChoice::cmdOK_Click()
{
    const QString oldPassword = txtOldPswd_->Text();
    const QString newPassword = txtNewPswd_->Text();
    // The trimmed id is used for the rule, the cipher and the call alike, so all of them work on
    // the same text.
    const QString userId = vb::Trim(g_oLogin->User_ID());
    // Compared with the session's copy of the password, so a wrong entry is refused without asking
    // the server.
    if (oldPassword != g_oLogin->User_Pswd()) {
        Show_Message(QStringLiteral("Old Password not Correct!"), QString(), platform::vbCritical);
        return;
    }
    const RuleResult rule = passwordRule(oldPassword, newPassword, txtReEnterPswd_->Text(), userId,
                                         g_oLogin->Pswd_Len(), g_oLogin->Strict_Password() == QLatin1String("Y"));
    if (!rule.message.isEmpty()) {
        platform::ui().msgBox(rule.message, platform::vbCritical, g_sAppTitle);
        return;
    }
    const QString cipher = Cipher_Text(userId, newPassword);
    // The database password is padded on the right to 16 characters: one of 10 gets six blanks,
    // while one of 16 or more is passed unchanged, since leftJustified does not cut by default.
    const QString keyCipher =
        Cipher_Text(g_oLogin->Database_Pswd().leftJustified(16, u' '), newPassword);
    // An empty result means that no usable cipher came out. One empty cipher is enough to stop,
    // because the call below sends both and must not carry only half of the change.
    if (cipher.isEmpty() || keyCipher.isEmpty()) {
        Show_Message(QStringLiteral("This Password is not acceptable as its encrypted form cannot be stored due to "
                                   "database limitations. ")
                         + kCr + QStringLiteral("Please try some different Password"),
                     framework::cipherSettingsProblem(), platform::vbInformation);
        return;
    }
    const QString call = framework::callText(QStringLiteral("change_password "),
                                             {userId, cipher, keyCipher, QStringLiteral("N"), userId});
    // On failure the session keeps the old password, which is then still the one to type as Old
    // Password on the next try.
    if (!Execute_Update(call))
        return;
    // The session's own copy follows the change, so that a second change in the same
    // session starts from the password now in force.
    g_oLogin->setUser_Pswd(newPassword);
    Unload();
}

// Empties the password boxes only; the preferences keep their edits and nothing is sent.
void frmUserChoice::cmdNew_Click()
{
    for (controls::TextBox* box : {txtOldPswd_, txtNewPswd_, txtReEnterPswd_})
        box->setText(QString());
    Set_Focus(txtOldPswd_);
}

// Sends the whole set each time, changed or not, because the arguments go by position: e-mail,
// DID, mobile, fax, language, the three resize flags, colour. Group, job title and department are
// locked boxes and are left out.
void frmUserChoice::cmdUpdateChange_Click()
{
    auto text = [this](const char* name) { return controls::text(controls::findControl(this, QLatin1String(name))); };
    // The reverse of the reading in loadData: a value of 1 becomes "Y" and any other value "N".
    auto flag = [](const controls::CheckBox* box) { return box->Value() == 1 ? QStringLiteral("Y") : QStringLiteral("N"); };
    const QString call = framework::callText(
        QStringLiteral("user_preference_update "),
        {g_oLogin->User_ID(), text("txtEmail"), text("txtDID"), text("txtMobile"), text("txtFax"),
         cboLanguage_->Text(), flag(chkResize_[0]), flag(chkResize_[1]), flag(chkResize_[2]), cboBackColor_->Text()});
    // A refused update leaves the dialog open with the edits. Nothing in g_oLogin is changed here,
    // in line with the frame's caption that changes take effect at the next login.
    if (Execute_Update(call))
        Unload();
}
