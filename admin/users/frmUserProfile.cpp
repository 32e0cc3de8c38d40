/*
 * Builds and runs the screen on which an administrator lists users, views a profile, edits it and
 * acts on the account. The constructor declares the controls and wires their signals, and
 * loadScreen fills the combos and the user list. A grid click clears the detail side, copies the
 * user ID and calls cmdGet, which loads the profile and then the staff data. Saving goes the other
 * way through stored procedures and ends by reading the profile back. Two Tags carry state between
 * these steps: lblAccessLevel_ holds the access level stored with the user, cboGroup_ the level of
 * the group now chosen. Password, lockout, disable and delete actions ask for an authorisation
 * before they call the server.
 */
#include "admin/users/frmUserProfile.h"

#include "admin/users/UserAdmin.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/Cipher.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>

using namespace admin;

namespace {

// The account actions and Delete need more than "Personal (Inquiry and Print)".
constexpr long kAccountActionLevel = 20;
// Compared with "greater than", so a user at level 10 cannot type an ID and works from the grid,
// while one at level 20 can.
constexpr long kUserIdLevel = 10;
// Taken off each tab's share of the strip's height in Form_Activate.
constexpr double kTabSpacing = 60;

const QString kDefaultValidDays = QStringLiteral("60");
// Written only by dayBox_LostFocus. Ticking the temporary access box enables its field but puts no
// number there, unlike the other two day rules.
const QString kDefaultTempDays = QStringLiteral("10");
const QString kDefaultPasswordDays = QStringLiteral("30");

// Only vbChecked counts as on, so any other value of the box reads as false.
bool ticked(const controls::CheckBox* box)
{
    return box->Value() == controls::vbChecked;
}

// Setting the value can run the box's Click handler, and several handlers here rewrite day fields.
// Write such a field after the tick, not before it.
void tick(controls::CheckBox* box, bool on)
{
    box->setValue(on ? controls::vbChecked : controls::vbUnchecked);
}

// A list-only combo's drop-down opens a dialog of its own instead of the list: the list
// that opens behind it is closed again.
void closeListLater(controls::ComboBox* combo)
{
    // The zero delay postpones the call until control is back in the event loop, after the
    // DropDown handler has returned. The combo is the timer's context object as well, so the
    // callback is dropped if the combo is destroyed first.
    QPointer<controls::ComboBox> guard(combo);
    QTimer::singleShot(0, combo, [guard] {
        if (guard)
            guard->hidePopup();
    });
}

} // namespace

frmUserProfile::frmUserProfile() : Screen(QStringLiteral("frmUserProfile"), 13800, 8460)
{
    using namespace controls;
    setCaption(QStringLiteral("Setup - User Profile"));
    // Controls are tied to their frames by name, and each frame stands in the table before the
    // controls that name it. fraAccessControl and fraContactData have the same rectangle inside
    // fraUserDetail. The second starts hidden, and tabPage_Click decides which of the two is seen.
    declareControls(this, {
        {Kind::TabStrip, "tabUserType", "", 60, 60, 420, 8340},
        {Kind::FlexGrid, "grdUser", "", 480, 60, 4920, 8340},
        {Kind::Frame, "fraUserDetail", "", 5520, 60, 8160, 8340},
        {Kind::Label, "lblUserID", "User ID", 120, 330, 1200, 255, "fraUserDetail"},
        {Kind::TextBox, "txtUserID", "", 1320, 300, 2160, 315, "fraUserDetail"},
        {Kind::Label, "lblUser", "User Name", 120, 720, 1200, 255, "fraUserDetail"},
        {Kind::TextBox, "txtUser", "", 1320, 690, 4560, 315, "fraUserDetail"},
        {Kind::Label, "lblGroup", "User Group", 120, 1110, 1200, 255, "fraUserDetail"},
        {Kind::ComboBox, "cboGroup", "", 1320, 1080, 2160, 315, "fraUserDetail", -1, 0, 2},
        {Kind::TextBox, "txtGroup", "", 3600, 1080, 4320, 315, "fraUserDetail", -1, Locked | NoTabStop},
        {Kind::Label, "lblAccessLevel", "", 1320, 1440, 6600, 255, "fraUserDetail", -1, Bold},
        {Kind::Label, "lblLanguage", "Language", 120, 1830, 1200, 255, "fraUserDetail"},
        {Kind::ComboBox, "cboLanguage", "", 1320, 1800, 2160, 315, "fraUserDetail", -1, 0, 2},
        {Kind::TextBox, "txtLanguage", "", 3600, 1800, 4320, 315, "fraUserDetail", -1, Locked | NoTabStop},
        {Kind::Label, "lblUserType", "User Type", 120, 2220, 1200, 255, "fraUserDetail"},
        {Kind::ComboBox, "cboUserType", "", 1320, 2190, 2160, 315, "fraUserDetail", -1, 0, 2},
        {Kind::TabStrip, "tabPage", "", 120, 2640, 420, 5580, "fraUserDetail"},

        {Kind::Frame, "fraAccessControl", "Access and Password", 540, 2580, 7440, 5640, "fraUserDetail"},
        {Kind::Frame, "fraWebAccess", "Web Users", 120, 240, 7200, 720, "fraAccessControl"},
        {Kind::Label, "lblWebClient", "Web Client", 120, 330, 1080, 255, "fraWebAccess"},
        {Kind::ComboBox, "cboWebClient", "", 1200, 300, 2040, 315, "fraWebAccess"},
        {Kind::Label, "lblWebCustomer", "Web Customer", 3480, 330, 1200, 255, "fraWebAccess"},
        {Kind::ComboBox, "cboWebCustomer", "", 4800, 300, 2280, 315, "fraWebAccess"},
        {Kind::CheckBox, "chkConcurrent", "Allow Concurrent Login", 120, 1080, 3000, 255, "fraAccessControl"},
        {Kind::CommandButton, "cmdUserStatus", "Operational Status", 3360, 1020, 1800, 375, "fraAccessControl", -1, 0,
         1},
        {Kind::CheckBox, "chkUserActive", "Operator Active", 5280, 1080, 1920, 255, "fraAccessControl"},
        {Kind::Label, "lblDefault", "Password", 120, 1560, 1080, 255, "fraAccessControl"},
        {Kind::TextBox, "txtDefault", "", 1200, 1530, 2040, 315, "fraAccessControl", -1, Password | Disabled},
        {Kind::CheckBox, "chkSystem", "System Generated", 3360, 1560, 2400, 255, "fraAccessControl", -1, 0, 1},
        {Kind::CommandButton, "cmdPassword", "Set Password", 120, 1980, 2160, 375, "fraAccessControl"},
        {Kind::CommandButton, "cmdDisable", "Disable User ID", 2400, 1980, 2160, 375, "fraAccessControl"},
        {Kind::CommandButton, "cmdReset", "Reset Lockout", 4680, 1980, 2160, 375, "fraAccessControl"},
        {Kind::CheckBox, "chkPswdExpiry", "Password change after days", 120, 2520, 3600, 255, "fraAccessControl", -1,
         0, 1},
        {Kind::TextBox, "txtPswdExpiry", "30", 3840, 2490, 600, 315, "fraAccessControl", -1, AlignRight},
        {Kind::CheckBox, "chkNoExpiry", "Password never expires.", 120, 2880, 3600, 255, "fraAccessControl"},
        {Kind::CheckBox, "chkAccount", "Disable Access after days inactive", 120, 3240, 3600, 255, "fraAccessControl",
         -1, 0, 1},
        {Kind::TextBox, "txtValid", "60", 3840, 3210, 600, 315, "fraAccessControl", -1, AlignRight},
        {Kind::CheckBox, "chkTempAccess", "Temporary Access enabled days", 120, 3600, 3600, 255, "fraAccessControl"},
        {Kind::TextBox, "txtTempAccess", "", 3840, 3570, 600, 315, "fraAccessControl", -1, AlignRight | Disabled},
        {Kind::Frame, "fraStatus", "Account", 4680, 2400, 2640, 1560, "fraAccessControl"},
        {Kind::CheckBox, "chkInUse", "Logged In", 120, 300, 2400, 255, "fraStatus", -1, Disabled},
        {Kind::CheckBox, "chkDisabled", "Disabled", 120, 660, 2400, 255, "fraStatus", -1, Disabled},
        {Kind::CheckBox, "chkLockout", "Lockout", 120, 1020, 2400, 255, "fraStatus", -1, Disabled},
        {Kind::Frame, "fraLoginDetail", "", 120, 4080, 7200, 1440, "fraAccessControl"},
        {Kind::Label, "lblLoginCaption", "Last Login", 120, 300, 1620, 255, "fraLoginDetail"},
        {Kind::Label, "lblLogin", "", 1740, 300, 1860, 255, "fraLoginDetail"},
        {Kind::Label, "lblAttemptCaption", "Last Attempt", 3660, 300, 1500, 255, "fraLoginDetail"},
        {Kind::Label, "lblAttempt", "", 5160, 300, 1980, 255, "fraLoginDetail"},
        {Kind::Label, "lblDisabledCaption", "Date Disabled", 120, 660, 1620, 255, "fraLoginDetail"},
        {Kind::Label, "lblDisabled", "", 1740, 660, 1860, 255, "fraLoginDetail"},
        {Kind::Label, "lblEnabledCaption", "Date Enabled", 3660, 660, 1500, 255, "fraLoginDetail"},
        {Kind::Label, "lblEnabled", "", 5160, 660, 1980, 255, "fraLoginDetail"},
        {Kind::Label, "lblPswdCaption", "Password Change", 120, 1020, 1620, 255, "fraLoginDetail"},
        {Kind::Label, "lblPswd", "", 1740, 1020, 1860, 255, "fraLoginDetail"},
        {Kind::Label, "lblUpdateCaption", "Last Updated", 3660, 1020, 1500, 255, "fraLoginDetail"},
        {Kind::Label, "lblUpdate", "", 5160, 1020, 1980, 255, "fraLoginDetail"},

        {Kind::Frame, "fraContactData", "User Data", 540, 2580, 7440, 5640, "fraUserDetail", -1, Hidden},
        {Kind::Label, "lblBackColor", "Back Color", 120, 330, 1440, 255, "fraContactData"},
        {Kind::ComboBox, "cboBackColor", "", 1560, 300, 2040, 315, "fraContactData", -1, 0, 2},
        {Kind::CheckBox, "chkResizeMenu", "Resize Menu", 120, 780, 2040, 255, "fraContactData"},
        {Kind::CheckBox, "chkResizeGrid", "Resize Grid", 2280, 780, 2040, 255, "fraContactData"},
        {Kind::CheckBox, "chkResizeForm", "Resize Form", 4440, 780, 2040, 255, "fraContactData"},
        {Kind::Label, "lblEmail", "Email Address", 120, 1290, 1440, 255, "fraContactData"},
        {Kind::TextBox, "txtEmail", "", 1560, 1260, 5640, 315, "fraContactData"},
        {Kind::Label, "lblMobile", "Mobile", 120, 1680, 1440, 255, "fraContactData"},
        {Kind::TextBox, "txtMobile", "", 1560, 1650, 2400, 315, "fraContactData"},
        {Kind::Label, "lblFax", "Fax", 120, 2070, 1440, 255, "fraContactData"},
        {Kind::TextBox, "txtFax", "", 1560, 2040, 2400, 315, "fraContactData"},
        {Kind::Label, "lblDID", "DID", 120, 2460, 1440, 255, "fraContactData"},
        {Kind::TextBox, "txtDID", "", 1560, 2430, 2400, 315, "fraContactData"},
        {Kind::Label, "lblDepartment", "Department", 120, 2850, 1440, 255, "fraContactData"},
        {Kind::TextBox, "txtDepartment", "", 1560, 2820, 3600, 315, "fraContactData"},
        {Kind::Label, "lblJobTitle", "Job Title", 120, 3240, 1440, 255, "fraContactData"},
        {Kind::TextBox, "txtJobTitle", "", 1560, 3210, 3600, 315, "fraContactData"},
    });

    // The lookups go by the names in the table above. The compiler cannot compare the two
    // spellings, so a renamed control has to be changed in both places.
    tabUserType_ = ctl<TabStrip>(this, "tabUserType");
    grdUser_ = ctl<FlexGrid>(this, "grdUser");
    fraUserDetail_ = ctl<Frame>(this, "fraUserDetail");
    txtUserID_ = ctl<TextBox>(this, "txtUserID");
    txtUser_ = ctl<TextBox>(this, "txtUser");
    cboGroup_ = ctl<ComboBox>(this, "cboGroup");
    txtGroup_ = ctl<TextBox>(this, "txtGroup");
    lblAccessLevel_ = ctl<Label>(this, "lblAccessLevel");
    cboLanguage_ = ctl<ComboBox>(this, "cboLanguage");
    txtLanguage_ = ctl<TextBox>(this, "txtLanguage");
    cboUserType_ = ctl<ComboBox>(this, "cboUserType");
    tabPage_ = ctl<TabStrip>(this, "tabPage");
    fraAccessControl_ = ctl<Frame>(this, "fraAccessControl");
    fraWebAccess_ = ctl<Frame>(this, "fraWebAccess");
    cboWebClient_ = ctl<ComboBox>(this, "cboWebClient");
    cboWebCustomer_ = ctl<ComboBox>(this, "cboWebCustomer");
    chkConcurrent_ = ctl<CheckBox>(this, "chkConcurrent");
    cmdUserStatus_ = ctl<CommandButton>(this, "cmdUserStatus");
    chkUserActive_ = ctl<CheckBox>(this, "chkUserActive");
    txtDefault_ = ctl<TextBox>(this, "txtDefault");
    chkSystem_ = ctl<CheckBox>(this, "chkSystem");
    cmdPassword_ = ctl<CommandButton>(this, "cmdPassword");
    cmdDisable_ = ctl<CommandButton>(this, "cmdDisable");
    cmdReset_ = ctl<CommandButton>(this, "cmdReset");
    chkPswdExpiry_ = ctl<CheckBox>(this, "chkPswdExpiry");
    txtPswdExpiry_ = ctl<TextBox>(this, "txtPswdExpiry");
    chkNoExpiry_ = ctl<CheckBox>(this, "chkNoExpiry");
    chkAccount_ = ctl<CheckBox>(this, "chkAccount");
    txtValid_ = ctl<TextBox>(this, "txtValid");
    chkTempAccess_ = ctl<CheckBox>(this, "chkTempAccess");
    txtTempAccess_ = ctl<TextBox>(this, "txtTempAccess");
    chkInUse_ = ctl<CheckBox>(this, "chkInUse");
    chkDisabled_ = ctl<CheckBox>(this, "chkDisabled");
    chkLockout_ = ctl<CheckBox>(this, "chkLockout");
    lblLogin_ = ctl<Label>(this, "lblLogin");
    lblDisabled_ = ctl<Label>(this, "lblDisabled");
    lblPswd_ = ctl<Label>(this, "lblPswd");
    lblAttempt_ = ctl<Label>(this, "lblAttempt");
    lblEnabled_ = ctl<Label>(this, "lblEnabled");
    lblUpdate_ = ctl<Label>(this, "lblUpdate");
    fraContactData_ = ctl<Frame>(this, "fraContactData");
    cboBackColor_ = ctl<ComboBox>(this, "cboBackColor");
    chkResizeMenu_ = ctl<CheckBox>(this, "chkResizeMenu");
    chkResizeGrid_ = ctl<CheckBox>(this, "chkResizeGrid");
    chkResizeForm_ = ctl<CheckBox>(this, "chkResizeForm");
    txtEmail_ = ctl<TextBox>(this, "txtEmail");
    txtMobile_ = ctl<TextBox>(this, "txtMobile");
    txtFax_ = ctl<TextBox>(this, "txtFax");
    txtDID_ = ctl<TextBox>(this, "txtDID");
    txtDepartment_ = ctl<TextBox>(this, "txtDepartment");
    txtJobTitle_ = ctl<TextBox>(this, "txtJobTitle");

    tabUserType_->setShape(QTabBar::RoundedWest);
    tabPage_->setShape(QTabBar::RoundedWest);
    // The first text is the tab's key, which Load_User_List sends to get_user_list as the type
    // filter. The second is the caption shown.
    const char* userTypes[][2] = {
        {"ALL", "All Users"}, {"FULL", "Full User"}, {"RF", "RF User"}, {"WEB", "Web User"}, {"SCAN", "Scan User"}};
    for (const auto& type : userTypes)
        tabUserType_->Tabs().Add(0, QString::fromLatin1(type[0]), QString::fromLatin1(type[1]));
    // tabPage_Click compares these two keys literally. A key changed here alone would leave its
    // page hidden.
    tabPage_->Tabs().Add(0, QStringLiteral("ACCESS"), QStringLiteral("Access Control"));
    tabPage_->Tabs().Add(0, QStringLiteral("DATA"), QStringLiteral("User Data"));

    txtUserID_->setMaxLength(16);
    txtUser_->setMaxLength(40);
    txtDefault_->setMaxLength(32);
    txtDefault_->setToolTipText(QStringLiteral("Password"));
    // Three characters make 999 the largest day count that can be written in plain digits.
    for (TextBox* box : {txtPswdExpiry_, txtValid_, txtTempAccess_})
        box->setMaxLength(3);
    cmdUserStatus_->setToolTipText(QStringLiteral("Operational Status - able to accept work from Warehouse Tasks"));
    chkUserActive_->setToolTipText(QStringLiteral("Active for operation"));
    cmdReset_->setToolTipText(QStringLiteral("Reset In Use / Lock Out Condition"));
    cmdDisable_->setToolTipText(QStringLiteral("Enable / Disable Access"));
    cboBackColor_->setToolTipText(QStringLiteral("Onus on user to select color is contrast with font"));
    // Qt lets Enter press an auto-default button in a dialog. Switched off, Enter in a text box
    // does not set off one of these account actions.
    for (CommandButton* button : {cmdUserStatus_, cmdPassword_, cmdDisable_, cmdReset_})
        button->setAutoDefault(false);

    connect(tabUserType_, &TabStrip::Click, this, &frmUserProfile::tabUserType_Click);
    connect(tabPage_, &TabStrip::Click, this, &frmUserProfile::tabPage_Click);
    connect(grdUser_, &FlexGrid::Click, this, &frmUserProfile::grdUser_Click);
    // The key code comes by reference, so the handler changes the character before the box takes
    // it. This applies to the password box as well as to the user ID.
    for (TextBox* box : {txtUserID_, txtDefault_})
        connect(box, &TextBox::KeyPress, this, [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); });
    // Selecting the whole text on entry lets the first key typed replace the old value.
    for (TextBox* box : {txtUser_, txtValid_, txtTempAccess_, txtPswdExpiry_})
        connect(box, &TextBox::GotFocus, box, [box] {
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
        });
    for (TextBox* box : {txtValid_, txtTempAccess_, txtPswdExpiry_})
        connect(box, &TextBox::LostFocus, this, [this, box] { dayBox_LostFocus(box); });

    connect(cboGroup_, &ComboBox::DropDown, this, &frmUserProfile::cboGroup_DropDown);
    // Keeps just the caption in step with the combo. The Tag that cmdSave compares and sends is
    // set by groupChosen and Fill_User_Profile.
    connect(cboGroup_, &ComboBox::Click, this, [this] {
        lblAccessLevel_->setCaption(AccessLevel(short(Get_Group_Access_Level(cboGroup_->Text()))));
    });
    connect(cboLanguage_, &ComboBox::Click, this,
            [this] { txtLanguage_->setText(Get_Language_Description(cboLanguage_->Text())); });
    connect(cboUserType_, &ComboBox::Click, this, &frmUserProfile::userTypeChosen);
    connect(cboWebClient_, &ComboBox::DropDown, this, &frmUserProfile::cboWebClient_DropDown);
    connect(cboWebCustomer_, &ComboBox::DropDown, this, &frmUserProfile::cboWebCustomer_DropDown);
    connect(cboBackColor_, &ComboBox::DropDown, this, &frmUserProfile::cboBackColor_DropDown);
    connect(cmdUserStatus_, &CommandButton::Click, this, &frmUserProfile::cmdUserStatus_Click);
    // The check box holds the state and the coloured button mirrors it, so a click on either one
    // ends in the same repaint.
    connect(chkUserActive_, &CheckBox::Click, this, &frmUserProfile::Show_Operational_Status);
    connect(cmdPassword_, &CommandButton::Click, this, &frmUserProfile::cmdPassword_Click);
    connect(cmdReset_, &CommandButton::Click, this, &frmUserProfile::cmdReset_Click);
    connect(cmdDisable_, &CommandButton::Click, this, &frmUserProfile::cmdDisable_Click);

    // The day boxes: each check box switches its box; the expiry pair is exclusive.
    connect(chkAccount_, &CheckBox::Click, this, [this] {
        // Ticking puts 60 in the field whatever it held before. Unticking empties it, so the
        // number typed earlier does not come back when the rule is switched on again.
        if (ticked(chkAccount_)) {
            txtValid_->setEnabled(true);
            txtValid_->setText(kDefaultValidDays);
        } else {
            txtValid_->setText(QString());
            txtValid_->setEnabled(false);
        }
    });
    // No default is written here. If the field is then left blank, dayBox_LostFocus supplies 10.
    connect(chkTempAccess_, &CheckBox::Click, this, [this] { txtTempAccess_->setEnabled(ticked(chkTempAccess_)); });
    connect(chkPswdExpiry_, &CheckBox::Click, this, [this] {
        // One of the pair is on after a user's click. Each handler sets the other box to the
        // opposite state, and if that runs the other handler, it finds this box already in the
        // state it would set, so the exchange settles.
        if (ticked(chkPswdExpiry_)) {
            txtPswdExpiry_->setEnabled(true);
            txtPswdExpiry_->setText(kDefaultPasswordDays);
            tick(chkNoExpiry_, false);
        } else {
            tick(chkNoExpiry_, true);
            txtPswdExpiry_->setText(QString());
            txtPswdExpiry_->setEnabled(false);
        }
    });
    connect(chkNoExpiry_, &CheckBox::Click, this, [this] {
        // The mirror of the handler above: ticking "never expires" empties and closes the day
        // field, and unticking it brings back the 30-day rule.
        if (ticked(chkNoExpiry_)) {
            txtPswdExpiry_->setText(QString());
            txtPswdExpiry_->setEnabled(false);
            tick(chkPswdExpiry_, false);
        } else {
            tick(chkPswdExpiry_, true);
            txtPswdExpiry_->setEnabled(true);
            txtPswdExpiry_->setText(kDefaultPasswordDays);
        }
    });
    connect(chkSystem_, &CheckBox::Click, this, [this] {
        // An emptied password is the signal for a generated one: Save_User_Profile and
        // Set_User_Password both create a password when this text is blank. Clear_User_Profile
        // leaves this check box alone, so the choice carries over from one user to the next.
        if (ticked(chkSystem_)) {
            txtDefault_->setText(QString());
            txtDefault_->setEnabled(false);
        } else {
            txtDefault_->setEnabled(true);
        }
    });
    // Gives the status button its colour and caption before a profile has been loaded.
    Show_Operational_Status();
}

frmUserProfile::~frmUserProfile() = default;

// The D appears only above level 20: level 20 gets "CGS", level 30 gets "CDGS". cmdDelete tests
// the same limit again for itself.
QString frmUserProfile::toolBarLetters() const
{
    return signedOnLevel() > kAccountActionLevel ? QStringLiteral("CDGS") : QStringLiteral("CGS");
}

// Trimmed, so an ID made of spaces counts as empty in the checks that use it.
QString frmUserProfile::userIdText() const
{
    return vb::Trim(txtUserID_->Text());
}

// The type and language lists are filled before a user can be picked, because Fill_User_Profile
// selects its values by searching them. The access level is applied once the controls have their
// first contents, and the last call shows the page that belongs to the selected tab.
void frmUserProfile::loadScreen()
{
    Load_Parameter_Combo(cboUserType_, QStringLiteral("USER_TYPE"), true);
    // An index can be set only if the parameter list brought at least one entry.
    if (cboUserType_->ListCount() > 0)
        cboUserType_->setListIndex(0);
    Load_Validation_Code_Combo(cboLanguage_, QStringLiteral("Code"), QStringLiteral("Language"));
    Load_Grid_Title(QStringLiteral("USERPROFILE"), 0, *grdUser_, nullptr, QString());
    Load_User_List();
    Apply_Access_Level();
    cmdPassword_->setToolTipText(Translate(QStringLiteral("Reset Password")));
    tabPage_Click();
}

// Works out the layout from the current positions and sizes at each activation, so running it
// again with unchanged sizes gives the same result.
void frmUserProfile::Form_Activate()
{
    Screen::Form_Activate();
    for (controls::TabStrip* strip : {tabUserType_, tabPage_}) {
        // Each tab gets an equal share of the strip less the spacing. With the declared height of
        // 8340 and five user types that is 8340 / 5 - 60 = 1608. An empty strip is skipped, which
        // also avoids dividing by zero.
        const int count = strip->Tabs().Count();
        // Vertical tabs: their fixed height is their length along the strip.
        if (count > 0)
            strip->setTabFixedHeight(std::round(strip->Height() / count - kTabSpacing));
    }
    // The grid begins where the tab strip ends and fills the gap up to the detail frame. With the
    // declared positions that is left 60 + 420 = 480 and width 5520 - 480 = 5040. The limit of
    // zero keeps the width from going negative if the strip reaches past the frame.
    grdUser_->setLeft(tabUserType_->Left() + tabUserType_->Width());
    grdUser_->setWidth(std::max(0.0, fraUserDetail_->Left() - grdUser_->Left()));
    // The strip and the page frame are both inside fraUserDetail, so their coordinates can be
    // mixed: 540 - 420 puts the strip at 120, touching the page.
    tabPage_->setLeft(fraAccessControl_->Left() - tabPage_->Width());
}

void frmUserProfile::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmUserProfile"));
}

// Matches exact levels, with no ranges: 30 gives a text, 35 gives an empty caption. Callers narrow
// the group's level to short before passing it.
QString frmUserProfile::AccessLevel(short level) const
{
    switch (level) {
    case 10:
        return Translate(QStringLiteral("Guest (Inquiry only)"));
    case 20:
        return Translate(QStringLiteral("Personal (Inquiry and Print)"));
    case 30:
        return Translate(QStringLiteral("Co-ordinator"));
    case 40:
        return Translate(QStringLiteral("Operation Administrator"));
    case 50:
        return Translate(QStringLiteral("System Administrator"));
    default:
        return QString();
    }
}

// ---- the list ------------------------------------------------------------------------

void frmUserProfile::Load_User_List()
{
    // The reload replaces the rows, so the scroll position is saved first and put back afterwards.
    // The list then stays where the operator was reading when a save or an account action
    // refreshes it.
    const int top = grdUser_->TopRow();
    // With no tab selected an empty type is sent instead of a key.
    controls::Tab* selected = tabUserType_->SelectedItem();
    Load_Grid(*grdUser_, callText(QStringLiteral("get_user_list"),
                                  {textArg(signedOnUser()), textArg(selected ? selected->Key() : QString())}));
    Grid_Set_Top_Row(*grdUser_, top);
    // The remembered row belonged to the old contents. Zero, the heading row, tells the next
    // Grid_Select_Row that no data row was selected before.
    previousUserRow_ = 0;
}

// Only the grid is reloaded. The profile on the right stays as it is, even if its user is not in
// the new list.
void frmUserProfile::tabUserType_Click()
{
    Load_User_List();
}

void frmUserProfile::tabPage_Click()
{
    // With no tab selected the key is empty and both pages are hidden.
    controls::Tab* selected = tabPage_->SelectedItem();
    const QString key = selected ? selected->Key() : QString();
    fraAccessControl_->setVisible(key == u"ACCESS");
    fraContactData_->setVisible(key == u"DATA");
}

// Levels are compared with "greater than" throughout: at level 20 the ID can be typed, but the
// name and the account buttons stay shut.
void frmUserProfile::Apply_Access_Level()
{
    const long level = signedOnLevel();
    txtUserID_->setEnabled(level > kUserIdLevel);
    for (QWidget* control : std::initializer_list<QWidget*>{txtUser_, cmdPassword_, cmdDisable_, cmdReset_})
        control->setEnabled(level > kAccountActionLevel);
    // A day field needs both its ticked rule and a level above 20. At level 30 with the box
    // unticked it stays closed.
    txtValid_->setEnabled(ticked(chkAccount_) && level > kAccountActionLevel);
    txtTempAccess_->setEnabled(ticked(chkTempAccess_) && level > kAccountActionLevel);
    txtPswdExpiry_->setEnabled(ticked(chkPswdExpiry_) && level > kAccountActionLevel);
    // The level opens what it may; a field the user's group may not use stays shut.
    Apply_Field_Access(this);
}

// The order matters. Clear_User_Profile empties the user ID too, so the ID is copied from the grid
// after it and before cmdGet reads it.
void frmUserProfile::grdUser_Click()
{
    // Row 0 is the heading, so fewer than two rows means there is no user to pick.
    if (grdUser_->Rows() < 2)
        return;
    Clear_User_Profile();
    previousUserRow_ = Grid_Select_Row(previousUserRow_, *grdUser_);
    const int row = grdUser_->Row();
    // Without a data row the ID stays empty from the clearing above, and cmdGet then returns
    // without a query.
    if (row >= 1)
        txtUserID_->setText(grdUser_->TextMatrix(row, 0));
    cmdGet();
}

// ---- showing a profile -----------------------------------------------------------------

void frmUserProfile::cmdGet()
{
    // Nothing is cleared here. If the ID has no profile, the screen keeps its contents, and so
    // what was typed for a new user survives a save that the server refused.
    if (userIdText().isEmpty())
        return;
    // The staff record is read only for a user whose profile was found.
    if (Fill_User_Profile())
        Load_Staff_Data();
}

// Shows the stored profile and returns true, or returns false on a failed query or an empty result
// before it has touched a control.
bool frmUserProfile::Fill_User_Profile()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("get_user_profile"), {textArg(txtUserID_->Text())}));
    if (!rs || rs->RecordCount() == 0)
        return false;
    // Reads straight from the open recordset, so it may be used only up to the Close further down.
    auto field = [&rs](const char* name) { return rs->Text(QString::fromLatin1(name)); };

    // The level stored with the user, kept for the downgrade question in cmdSave.
    lblAccessLevel_->setTag(field("access_lvl"));
    // Emptied before the search, so a language code missing from the list does not leave the last
    // user's description standing.
    txtLanguage_->setText(QString());
    Find_In_List(field("Language"), cboLanguage_);
    Combo_Show_Value(cboGroup_, field("User_Group"));
    txtGroup_->setText(field("Group_Name"));
    // A type the list lacks is added, so that a save sends it back unchanged.
    const QString userType = field("User_Type");
    if (!Find_In_List(userType, cboUserType_) && !vb::Trim(userType).isEmpty()) {
        cboUserType_->AddItem(userType);
        Find_In_List(userType, cboUserType_);
    }
    // With nothing selected there is no choice to report, so the rule is run by hand to set the
    // web frame for this user.
    if (cboUserType_->ListIndex() < 0)
        userTypeChosen();
    txtUser_->setText(field("UserName"));
    tick(chkUserActive_, Is_Y(field("user_active")));
    tick(chkDisabled_, Is_Y(field("disable_flag")));
    tick(chkConcurrent_, Is_Y(field("allow_concurrency")));
    tick(chkResizeForm_, Is_Y(field("Resize_Form")));
    tick(chkResizeGrid_, Is_Y(field("Resize_Grid")));
    tick(chkResizeMenu_, Is_Y(field("Resize_Menu")));
    // One column feeds both boxes: "L" ticks Lockout, "C" ticks Logged In, and any other value
    // leaves both off. cmdReset_Click relies on these two ticks.
    tick(chkLockout_, field("lockout_flag") == u"L");
    tick(chkInUse_, field("lockout_flag") == u"C");

    lblLogin_->setCaption(field("Last_Login"));
    lblDisabled_->setCaption(field("disable_date"));
    lblPswd_->setCaption(field("last_change"));
    lblAttempt_->setCaption(field("Last_Attempt"));
    lblEnabled_->setCaption(field("enable_date"));
    lblUpdate_->setCaption(field("Last_Update"));

    // Filled after the user type, because userTypeChosen clears both combos for a type other than
    // WEB. Done earlier, values stored for such a user would be wiped and the next save would send
    // blanks.
    Combo_Show_Value(cboWebClient_, field("web_client"));
    Combo_Show_Value(cboWebCustomer_, field("web_customer"));
    Combo_Show_Value(cboBackColor_, field("back_color"));

    // The boxes are ticked first, their numbers written after: a tick's default never
    // stands over a loaded number.
    QString tempAccess = field("acct_validity");
    QString valid = field("Acct_Expiry");
    QString passwordExpiry = field("pwd_expiry");
    // To_Double is given the working strings, and these copies keep the text exactly as it was
    // read for display.
    const QString tempText = tempAccess;
    const QString validText = valid;
    const QString passwordText = passwordExpiry;
    // Zero or less means no temporary access. The text is shown even then, but dayArgument does
    // not send it while the box is unticked.
    const bool temporary = To_Double(tempAccess) > 0;
    tick(chkTempAccess_, temporary);
    txtTempAccess_->setText(tempText);
    txtTempAccess_->setEnabled(temporary);
    const bool inactivity = To_Double(valid) > 0;
    // For a stored 45, the tick may first put the default 60 in the field, and the next line then
    // replaces it with 45.
    tick(chkAccount_, inactivity);
    txtValid_->setText(inactivity ? validText : QString());
    txtValid_->setEnabled(inactivity);
    // A zero, blank or negative count stands for a password that does not expire. Both boxes are
    // set explicitly, so the pair agrees whatever the last user left there.
    const bool expires = To_Double(passwordExpiry) > 0;
    tick(chkPswdExpiry_, expires);
    tick(chkNoExpiry_, !expires);
    txtPswdExpiry_->setText(expires ? passwordText : QString());
    txtPswdExpiry_->setEnabled(expires);
    rs->Close();

    // True, because a stored 0 is a colour the user has and is to be shown as black.
    showColour(true);
    Show_Operational_Status();
    // The caption names what a press will do, so it is the opposite of the present state.
    cmdDisable_->setCaption((ticked(chkDisabled_) ? QStringLiteral("Enable") : QStringLiteral("Disable"))
                            + QStringLiteral(" User ID"));
    // The group's level is looked up afresh and can differ from the level stored with the user. If
    // the user has 40 and the group now has 30, cmdSave asks about a downgrade even when no other
    // group was picked.
    cboGroup_->setTag(QString::number(Get_Group_Access_Level(cboGroup_->Text())));
    return true;
}

void frmUserProfile::Load_Staff_Data()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        callText(QStringLiteral("employee_master_field_get"), {textArg(QString()), textArg(txtUserID_->Text())}));
    // Without a staff record the fields are left alone. After a grid click they are blank already,
    // because Clear_User_Profile has run.
    if (!rs || rs->RecordCount() == 0)
        return;
    txtDID_->setText(rs->Text(QStringLiteral("phone_office")));
    txtMobile_->setText(rs->Text(QStringLiteral("phone_mobile")));
    txtFax_->setText(rs->Text(QStringLiteral("fax")));
    txtDepartment_->setText(rs->Text(QStringLiteral("department")));
    txtJobTitle_->setText(rs->Text(QStringLiteral("job_title")));
    txtEmail_->setText(rs->Text(QStringLiteral("email")));
    rs->Close();
}

void frmUserProfile::cmdClear()
{
    Clear_User_Profile();
    Set_Focus(txtUserID_);
}

// Puts the screen back to the defaults for a new user: inactivity limit 60 days, password change
// after 30 days, no temporary access.
void frmUserProfile::Clear_User_Profile()
{
    txtUserID_->setText(QString());
    cboGroup_->Clear();
    cboGroup_->setTag(QString());
    for (controls::TextBox* box : {txtTempAccess_, txtUser_, txtGroup_, txtDefault_})
        box->setText(QString());
    for (controls::Label* label : {lblLogin_, lblDisabled_, lblPswd_, lblAttempt_, lblEnabled_, lblUpdate_})
        label->setCaption(QString());
    // The account state and the level of the last profile go too: an empty screen shows
    // nobody's lock-out.
    lblAccessLevel_->setCaption(QString());
    lblAccessLevel_->setTag(QString());
    for (controls::CheckBox* box :
         {chkInUse_, chkDisabled_, chkLockout_, chkConcurrent_, chkUserActive_, chkTempAccess_, chkNoExpiry_})
        tick(box, false);
    // The ticks come before the numbers, since their handlers write to the same fields. The
    // numbers are still written out, because a box that was already ticked may have shown a
    // different count, such as 45.
    tick(chkAccount_, true);
    tick(chkPswdExpiry_, true);
    txtValid_->setText(kDefaultValidDays);
    txtValid_->setEnabled(true);
    txtPswdExpiry_->setText(kDefaultPasswordDays);
    txtPswdExpiry_->setEnabled(true);
    txtTempAccess_->setEnabled(false);
    for (controls::TextBox* box : {txtEmail_, txtMobile_, txtFax_, txtDID_, txtDepartment_, txtJobTitle_})
        box->setText(QString());
    cboWebClient_->Clear();
    cboWebCustomer_->Clear();
    Show_Operational_Status();
    cmdDisable_->setCaption(QStringLiteral("Disable User ID"));
    cboBackColor_->Clear();
    // The combo is empty by now, so this brings back the normal window colours.
    showColour(false);
}

// ---- choices ---------------------------------------------------------------------------

void frmUserProfile::userTypeChosen()
{
    // Leaving WEB drops the client and customer as well as hiding them, so a save does not send
    // values the operator can no longer see.
    const bool web = cboUserType_->Text() == u"WEB";
    fraWebAccess_->setVisible(web);
    if (!web) {
        cboWebClient_->Clear();
        cboWebCustomer_->Clear();
    }
}

void frmUserProfile::cboGroup_DropDown()
{
    // groupChosen reads the combo right after this call, so it counts on the help dialog having
    // put the choice there by the time it returns.
    Popup_Help_Ex(QStringLiteral("USERGROUPHELP"), cboGroup_, {cboGroup_->Text()});
    closeListLater(cboGroup_);
    groupChosen();
}

void frmUserProfile::groupChosen()
{
    const QString group = vb::Trim(cboGroup_->Text());
    // With no group in the combo there is nothing to look up, and the name, level and Tag stay as
    // they were.
    if (group.isEmpty())
        return;
    const long level = Get_Group_Access_Level(group);
    txtGroup_->setText(Get_Group_Name(group));
    // Decided by the level of the signed-on operator, not by that of the chosen group. At 50 the
    // box is ticked, at 40 it is unticked, and either way the previous setting is replaced.
    tick(chkConcurrent_, signedOnLevel() >= 50);
    lblAccessLevel_->setCaption(AccessLevel(short(level)));
    // This Tag is both the level sent to update_user and the side of the downgrade check that
    // stands for the new group.
    cboGroup_->setTag(QString::number(level));
}

void frmUserProfile::cboWebClient_DropDown()
{
    QString client = cboWebClient_->Text();
    Client_Help(cboWebClient_, client, QStringLiteral("CODE"));
    closeListLater(cboWebClient_);
}

void frmUserProfile::cboWebCustomer_DropDown()
{
    // The client now on the screen is passed along with the present customer, even when it is
    // blank.
    Customer_Help(cboWebCustomer_, cboWebClient_->Text(), cboWebCustomer_->Text(), QStringLiteral("CODE"));
    closeListLater(cboWebCustomer_);
}

void frmUserProfile::cboBackColor_DropDown()
{
    const QString current = cboBackColor_->Text();
    // Text that is not a number gives an invalid QColor, so the dialog is opened without a current
    // colour.
    const QColor start = vb::IsNumeric(current) ? controls::toQColor(controls::OleColor(vb::CLng(current))) : QColor();
    const std::optional<QColor> chosen = platform::ui().chooseColor(start);
    closeListLater(cboBackColor_);
    // Cancel keeps the colour the user had.
    if (chosen) {
        // The colour is kept as a decimal number in text form, which is what showColour reads back
        // and what the save sends. Clearing first leaves the combo with this one entry.
        const QString number = QString::number(controls::fromQColor(*chosen));
        cboBackColor_->Clear();
        cboBackColor_->AddItem(number);
        cboBackColor_->setListIndex(0);
        showColour(false);
    }
    // Runs after a cancel too, so both ways out of the dialog end the same.
    framework::lookup::sendTabLater(cboBackColor_);
}

// The swatch of the back colour: a colour number shows as that colour; black counts as no
// colour when just chosen, but a stored black shows as black.
void frmUserProfile::showColour(bool zeroIsColour)
{
    const QString text = cboBackColor_->Text();
    const bool numeric = vb::IsNumeric(text);
    const controls::OleColor colour = numeric ? controls::OleColor(vb::CLng(text)) : 0;
    // Equal back and text colours turn the combo into a plain swatch with no readable number. A 0
    // that was just chosen goes to the other branch, where the digit is hidden against the window
    // background, but the text is still "0" and is saved as such.
    if (numeric && (colour != 0 || zeroIsColour)) {
        cboBackColor_->setBackColor(colour);
        cboBackColor_->setForeColor(colour);
    } else {
        cboBackColor_->setBackColor(controls::vbWindowBackground);
        cboBackColor_->setForeColor(numeric ? controls::vbWindowBackground : controls::vbWindowText);
    }
}

// A value that converts to zero or less becomes the default of its own field: 60 for inactivity,
// 10 for temporary access, 30 for password change.
void frmUserProfile::dayBox_LostFocus(controls::TextBox* box)
{
    QString text = box->Text();
    if (To_Double(text) <= 0)
        box->setText(box == txtValid_ ? kDefaultValidDays : box == txtTempAccess_ ? kDefaultTempDays
                                                                                  : kDefaultPasswordDays);
    // The box is read again because the default may just have replaced its text. Writing the
    // number back also tidies entries such as 030.
    QString typed = box->Text();
    box->setText(vb::numberText(To_Double(typed), QStringLiteral(".")));
}

// Only repaints the button. The value that gets saved is taken from chkUserActive_.
void frmUserProfile::Show_Operational_Status()
{
    const bool active = ticked(chkUserActive_);
    cmdUserStatus_->setBackColor(active ? controls::RGB(0, 255, 0) : controls::RGB(255, 0, 0));
    cmdUserStatus_->setCaption(active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
}

void frmUserProfile::cmdUserStatus_Click()
{
    // The flip is stored through the ordinary cmdSave, so the update question is asked and other
    // edits on the screen are saved along with it.
    tick(chkUserActive_, !ticked(chkUserActive_));
    Show_Operational_Status();
    cmdSave();
    Load_User_List();
}

// ---- saving ----------------------------------------------------------------------------

bool frmUserProfile::User_Exists(const QString& userId)
{
    // Asks the same procedure that loads a profile. A query that returns no recordset is reported
    // as "does not exist", just like an empty result.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("get_user_profile"), {textArg(userId)}));
    const bool exists = rs && rs->RecordCount() > 0;
    if (rs)
        rs->Close();
    return exists;
}

void frmUserProfile::cmdSave()
{
    // Checks come first, then the questions, then the write. Each early return leaves the typed
    // data on the screen and sends no update.
    const QString userId = userIdText();
    // The sign-on could never check a password keyed by such an ID.
    const QString idProblem = framework::unsupportedCharacterProblem(userId);
    if (!idProblem.isEmpty()) {
        platform::ui().msgBox(idProblem, platform::vbCritical, g_sAppTitle);
        return;
    }
    // Decides between the two paths: an existing user brings the confirmation questions, a new one
    // the check of a typed password.
    const bool exists = User_Exists(userId);
    if (exists) {
        if (platform::ui().msgBox(Translate(QStringLiteral("Update user profile?")), platform::vbYesNo, g_sAppTitle)
            != platform::vbYes)
            return;
        QString stored = lblAccessLevel_->Tag();
        QString group = cboGroup_->Tag();
        // Asked only when the new level is lower: stored 40 against group 20 asks, 20 against 40
        // does not. The second button is the default, so a hasty Enter answers No.
        if (To_Double(stored) > To_Double(group)
            && platform::ui().msgBox(Translate(QStringLiteral("User Access Level is being downgraded. Proceed?")),
                                     platform::vbYesNo | platform::vbDefaultButton2, g_sAppTitle)
                   != platform::vbYes)
            return;
    } else if (!vb::Trim(txtDefault_->Text()).isEmpty()) {
        // A typed password meets the rules of the user's own password change.
        const QString problem = framework::passwordRuleProblem(txtDefault_->Text());
        if (!problem.isEmpty()) {
            platform::ui().msgBox(problem, platform::vbCritical, g_sAppTitle);
            return;
        }
    }
    // A refused profile sends nothing more: the staff data and the group's accesses
    // belong to a user the server has accepted.
    if (Save_User_Profile(txtDefault_->Text())) {
        Load_User_List();
        Save_Staff_Data();
        // Runs after each accepted save, updates included, not just when the group has changed.
        Copy_Group_Access();
    }
    // Reached after a refusal as well. For an existing user it replaces unsaved edits with the
    // stored profile, so the screen shows what the server holds.
    cmdGet();
}

// For example, a box still showing 45 beside an unticked check gives numberArg an empty string
// instead of 45.
QString frmUserProfile::dayArgument(const controls::CheckBox* check, const controls::TextBox* box) const
{
    // An unticked day rule is no rule, whatever its box still shows.
    return numberArg(ticked(check) ? box->Text() : QString());
}

bool frmUserProfile::Save_User_Profile(const QString& password)
{
    // Works through its lifetime and covers the whole method. The NormalCursor objects further
    // down do the reverse while a message is waiting for an answer.
    framework::WaitCursor hourglass;
    // A password of spaces counts as blank and is replaced by a generated one; any other is used
    // untrimmed. The plain text is kept because the message after the save may have to show it.
    const QString sent = vb::Trim(password).isEmpty() ? Generate_Random_Password() : password;
    const framework::PasswordPair pair = framework::passwordPair(txtUserID_->Text(), sent);
    // If either half is empty the method stops here, so no user is written without a complete
    // pair.
    if (pair.first.isEmpty() || pair.second.isEmpty()) {
        framework::NormalCursor pointer;
        platform::ui().msgBox(framework::cipherSettingsProblem(), platform::vbCritical, g_sAppTitle);
        return false;
    }
    // Arguments are matched by position, so their order must follow the procedure. The three day
    // counts go as temporary access, password change, inactivity, which is not their order on the
    // screen.
    const QString call = callText(
        QStringLiteral("update_user"),
        {textArg(txtUserID_->Text()), textArg(txtUser_->Text()), textArg(pair.first), textArg(pair.second),
         textArg(cboGroup_->Text()), textArg(cboLanguage_->Text()), textArg(Check_To_YN(chkConcurrent_->Value())),
         textArg(Check_To_YN(chkUserActive_->Value())), dayArgument(chkTempAccess_, txtTempAccess_),
         dayArgument(chkPswdExpiry_, txtPswdExpiry_), dayArgument(chkAccount_, txtValid_),
         numberArg(cboGroup_->Tag()), textArg(signedOnUser()), textArg(cboUserType_->Text()),
         textArg(Check_To_YN(chkResizeForm_->Value())), textArg(Check_To_YN(chkResizeGrid_->Value())),
         textArg(Check_To_YN(chkResizeMenu_->Value())), textArg(cboWebClient_->Text()),
         textArg(cboWebCustomer_->Text()), textArg(cboBackColor_->Text())});
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // Counts as a refusal, so cmdSave skips the staff data and the group accesses.
    if (!rs || rs->RecordCount() == 0)
        return false;
    // The status has to be read while the recordset is open.
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    framework::NormalCursor pointer;
    // Negative means refused, zero and above accepted. A positive status also adds the password to
    // the message: with 1 the operator sees it, with 0 only the server's text.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    Show_Message(status.sqlmsg, status.sqlstatus > 0 ? QStringLiteral("Default Password : ") + sent : QString(),
                 platform::vbInformation);
    return true;
}

void frmUserProfile::Save_Staff_Data()
{
    const QString maker = signedOnUser();
    // Every position starts as blank text and only those with a field on this screen are filled,
    // so the remaining ones are sent blank. The indexes count from 0 and stand for the procedure's
    // argument positions.
    QStringList staff(20, textArg(QString()));
    staff[0] = textArg(maker);
    staff[2] = textArg(txtUserID_->Text());
    staff[4] = textArg(txtUser_->Text());
    staff[13] = textArg(txtDID_->Text());
    staff[14] = textArg(txtMobile_->Text());
    staff[15] = textArg(txtFax_->Text());
    staff[19] = textArg(txtEmail_->Text());
    Execute_Command(callText(QStringLiteral("employee_master_update"), staff));
    vb::DoEvents();
    // Job title and department go through a second procedure with its own layout: the signed-on
    // user, first in the list above, is last here, at index 14.
    QStringList job(15, textArg(QString()));
    job[1] = textArg(txtUserID_->Text());
    job[3] = textArg(txtJobTitle_->Text());
    job[5] = textArg(txtDepartment_->Text());
    job[14] = textArg(maker);
    Execute_Command(callText(QStringLiteral("employee_master_job_update"), job));
}

void frmUserProfile::Copy_Group_Access()
{
    // Without a group there are no accesses to copy, so nothing is sent.
    if (userIdText().isEmpty() || vb::Trim(cboGroup_->Text()).isEmpty())
        return;
    Execute_Command(callText(QStringLiteral("user_access_fr_group_update"),
                             {textArg(txtUserID_->Text()), textArg(cboGroup_->Text()), textArg(signedOnUser())}));
}

// ---- account actions -------------------------------------------------------------------

bool frmUserProfile::userIdGiven()
{
    // The common first step of the password, lockout and disable buttons. cmdDelete has its own
    // check because it also moves the focus to the ID.
    if (!userIdText().isEmpty())
        return true;
    platform::ui().msgBox(QStringLiteral("Invalid User ID!"), platform::vbCritical, g_sAppTitle);
    return false;
}

bool frmUserProfile::approved(const QString& prefix, const QString& configCode)
{
    // The prefix and the user ID form the text put to the authoriser, and the configuration code
    // differs for each action. Callers stop before their server call when this returns false.
    AuthoriserClass authoriser;
    return authoriser.Authorised(prefix + userIdText(), Get_System_Config_Value(configCode, QString()).toString(),
                                 QString());
}

void frmUserProfile::cmdPassword_Click()
{
    if (!userIdGiven())
        return;
    Set_User_Password(txtDefault_->Text());
}

// The order is rule check, approval, generation, encryption, sending. A refusal at any step ends
// it before the server is called.
void frmUserProfile::Set_User_Password(const QString& password)
{
    // A typed password is checked before anyone is asked to approve it.
    if (!vb::Trim(password).isEmpty()) {
        const QString problem = framework::passwordRuleProblem(password);
        if (!problem.isEmpty()) {
            platform::ui().msgBox(problem, platform::vbCritical, g_sAppTitle);
            return;
        }
    }
    if (!approved(QStringLiteral("Reset Password for User "), QStringLiteral("PASSWORD RESET")))
        return;
    // Generated only after the approval, so a refused request does not create a password.
    const QString sent = vb::Trim(password).isEmpty() ? Generate_Random_Password() : password;
    const framework::PasswordPair pair = framework::passwordPair(userIdText(), sent);
    if (pair.first.isEmpty() || pair.second.isEmpty()) {
        platform::ui().msgBox(framework::cipherSettingsProblem(), platform::vbCritical, g_sAppTitle);
        return;
    }
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("change_password"),
                            {textArg(userIdText()), textArg(pair.first), textArg(pair.second),
                             textArg(QStringLiteral("Y")), textArg(signedOnUser())}));
    if (!rs)
        return;
    // An empty result is reported in words of its own, since there is no row to take a message
    // from.
    if (rs->RecordCount() == 0) {
        Show_Message(QStringLiteral("The password was not changed."), QString(), platform::vbCritical);
        return;
    }
    // Message and status both come from the open recordset, so they are copied before it is
    // closed.
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const int status = StatusRow::read(*rs).sqlstatus;
    rs->Close();
    // Here any status other than 0 is a failure, whereas Save_User_Profile accepts positive
    // values. The two tests cannot share one rule.
    if (status != 0)
        Show_Message(message, QString(), platform::vbCritical);
    else
        Show_Message(message, QStringLiteral("Password reinitialised to ") + sent, platform::vbInformation);
}

void frmUserProfile::cmdReset_Click()
{
    if (!userIdGiven())
        return;
    // Judged by the ticks of the profile last loaded, not by a new query, so a lockout that arose
    // since then is not seen until the user is fetched again.
    if (!ticked(chkInUse_) && !ticked(chkLockout_)) {
        platform::ui().msgBox(QStringLiteral("This account is not locked out."), platform::vbCritical, g_sAppTitle);
        return;
    }
    Reset_User_Lockout();
    // The list is reloaded even when the approval was refused.
    Load_User_List();
}

void frmUserProfile::Reset_User_Lockout()
{
    if (!approved(QStringLiteral("Reset Lockout / In Use Condition for "), QStringLiteral("LOCKSET RESET")))
        return;
    // The result is not tested. The profile is read back straight after, so the Logged In and
    // Lockout boxes show what the server now holds.
    Execute_Update(callText(QStringLiteral("exec reset_lockout"), {textArg(userIdText()), textArg(signedOnUser())}));
    cmdGet();
}

void frmUserProfile::cmdDisable_Click()
{
    if (!userIdGiven())
        return;
    Toggle_User_Access();
    Load_User_List();
}

void frmUserProfile::Toggle_User_Access()
{
    if (!approved(QStringLiteral("Enable / Disable User Access for "), QStringLiteral("USER ENABLE")))
        return;
    const bool done =
        Execute_Update(callText(QStringLiteral("exec reset_user"), {textArg(userIdText()), textArg(signedOnUser())}));
    // Runs before the result is tested, so the screen shows the stored state after a failure too.
    // The lines below depend on it, since they read the freshly loaded tick.
    cmdGet();
    // The captions and dates follow only a change the server made.
    if (!done)
        return;
    // This is the state after the change. If it is now ticked, the button offers "Enable User ID"
    // and today's date goes into the Date Disabled label; otherwise into Date Enabled.
    const bool disabled = ticked(chkDisabled_);
    cmdDisable_->setCaption((disabled ? QStringLiteral("Enable") : QStringLiteral("Disable")) + QStringLiteral(" User ID"));
    const QString today = vb::Format(platform::today(), g_sDateFormat);
    (disabled ? lblDisabled_ : lblEnabled_)->setCaption(today);
    lblUpdate_->setCaption(today);
}

void frmUserProfile::cmdDelete()
{
    // The same limit that toolBarLetters uses for the D, so level 20 is turned away and level 30
    // may go on.
    if (signedOnLevel() <= kAccountActionLevel) {
        platform::ui().msgBox(QStringLiteral("You are not allowed to delete users."), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    if (userIdText().isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Invalid user ID!"), platform::vbCritical, g_sAppTitle);
        Set_Focus(txtUserID_);
        return;
    }
    if (platform::ui().msgBox(QStringLiteral("Confirm delete User ID?"), platform::vbYesNo | platform::vbDefaultButton2,
                              g_sAppTitle)
        != platform::vbYes)
        return;
    // Kept in a variable because the list is reloaded in either case, and the screen is cleared
    // only after a success.
    const bool deleted = Delete_User_Account();
    Load_User_List();
    // A refused deletion leaves the user on screen.
    if (deleted)
        Clear_User_Profile();
}

bool frmUserProfile::Delete_User_Account()
{
    // False covers both a refused approval and, from the call below, a failed deletion. cmdDelete
    // treats the two alike.
    if (!approved(QStringLiteral("Delete User - "), QStringLiteral("USER DELETE")))
        return false;
    return Execute_Update(callText(QStringLiteral("delete_user"), {textArg(userIdText()), textArg(signedOnUser())}));
}
