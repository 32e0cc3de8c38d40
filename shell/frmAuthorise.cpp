/*
 * Asks a second person for an ID and password and lets the server decide whether the action named
 * in lblAction may go ahead. cmdOk_Click runs the local tests first and sends the check only when
 * they pass; a granted check sets the Tag and accepts the dialog, the other endings reject it or
 * leave it open. The failure count is shared by cmdOk_Click, tryAgain and refuse and starts at
 * zero when the screen loads. The caption of lblAction goes to the server with the check, so it
 * must be filled before OK is pressed.
 */
#include "shell/frmAuthorise.h"

#include "controls/Colors.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "shell/SessionBoxes.h"

namespace {

// The ID, the ciphered password and the action text all pass through here, so Sql_Value alone
// decides how a character argument is written into the call.
QString c(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

} // namespace

frmAuthorise::frmAuthorise(QWidget* parent) : framework::Dialog(QStringLiteral("frmAuthorise"), 4920, 2760, parent)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Authorisation "));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Label, "lblAction", "", 0, 0, 4920, 540, QString(), -1, WordWrap | Bold | AlignCenter},
        {Kind::Label, "lblAutoriser", "Authoriser ID", 240, 780, 1560, 255},
        {Kind::TextBox, "txtAuthoriser", "", 1920, 750, 2640, 315},
        {Kind::Label, "lblPswd", "Password", 240, 1200, 1560, 255},
        {Kind::TextBox, "txtPswd", "", 1920, 1170, 2640, 315, QString(), -1, Password},
        {Kind::Label, "lblConfirm", "Confirm Password", 240, 1620, 1560, 255, QString(), -1, Hidden},
        {Kind::TextBox, "txtReEnterPswd", "", 1920, 1590, 2640, 315, QString(), -1, Password | Hidden},
        {Kind::CommandButton, "cmdOk", "OK", 660, 2160, 1140, 375},
        {Kind::CommandButton, "cmdNew", "Clear", 1890, 2160, 1140, 375},
        {Kind::CommandButton, "cmdAbort", "Cancel", 3120, 2160, 1140, 375},
    });
    lblAction_ = ctl<Label>(this, "lblAction");
    lblAutoriser_ = ctl<Label>(this, "lblAutoriser");
    txtAuthoriser_ = ctl<TextBox>(this, "txtAuthoriser");
    txtPswd_ = ctl<TextBox>(this, "txtPswd");
    txtReEnterPswd_ = ctl<TextBox>(this, "txtReEnterPswd");
    cmdOk_ = ctl<CommandButton>(this, "cmdOk");
    cmdNew_ = ctl<CommandButton>(this, "cmdNew");
    cmdAbort_ = ctl<CommandButton>(this, "cmdAbort");
    // The action stands in a band across the top.
    lblAction_->setBackStyle(1);
    lblAction_->setBackColor(vbHighlight);
    lblAction_->setForeColor(vbHighlightText);
    // Starts at "N", so that leaving by Cancel reads as not approved without further work.
    lblAction_->setTag(QStringLiteral("N"));

    // The ID box hands on to the password box; the two password boxes go straight to cmdOk_Click.
    shell::setUpSessionBox(txtAuthoriser_, 16, [this] { Set_Focus(txtPswd_); });
    shell::setUpSessionBox(txtPswd_, 16, [this] { cmdOk_Click(); });
    shell::setUpSessionBox(txtReEnterPswd_, 16, [this] { cmdOk_Click(); });
    // Enter belongs to the boxes' own handling, never to a default button.
    for (CommandButton* button : {cmdOk_, cmdNew_, cmdAbort_})
        button->setAutoDefault(false);
    connect(cmdOk_, &CommandButton::Click, this, &frmAuthorise::cmdOk_Click);
    connect(cmdNew_, &CommandButton::Click, this, &frmAuthorise::cmdNew_Click);
    connect(cmdAbort_, &CommandButton::Click, this, &frmAuthorise::cmdAbort_Click);
}

frmAuthorise::~frmAuthorise() = default;

void frmAuthorise::loadScreen()
{
    // Reset on load only. Clear leaves the count alone, so emptying the boxes gives no new tries.
    failures_ = 0;
}

void frmAuthorise::Form_Activate()
{
    unsetCursor();
    // Logged with an empty end time; Form_Unload logs the same caption and load time again with
    // the end filled in.
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Set_Focus(txtAuthoriser_);
}

void frmAuthorise::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

void frmAuthorise::say(const QString& text)
{
    platform::ui().msgBox(text, platform::vbCritical, g_sAppTitle);
}

void frmAuthorise::cmdOk_Click()
{
    // Once the tries are used up nothing more is checked: guessing gains nothing.
    if (failures_ >= kAllowedFailures) {
        refuse();
        return;
    }
    // The ID is trimmed, but the password is taken exactly as typed, blanks included.
    const QString authoriser = vb::Trim(txtAuthoriser_->Text());
    const QString password = txtPswd_->Text();
    if (authoriser.isEmpty()) {
        // A missing ID is not counted as a failure; tryAgain only empties the boxes and returns to
        // the ID.
        say(QStringLiteral("Invalid Authoriser!"));
        tryAgain();
        return;
    }
    // User IDs compare without letter case on the server, so they do here too.
    if (lblAutoriser_->Tag() != QLatin1String("Y")
        && authoriser.compare(vb::Trim(g_oLogin->User_ID()), Qt::CaseInsensitive) == 0) {
        say(QStringLiteral("Maker / Authoriser must be different persons!"));
        // Both IDs are trimmed as well, so "ab1" typed while "AB1 " is signed on counts as the
        // same person.
        ++failures_;
        tryAgain();
        return;
    }
    // The cipher keeps eight bits of a character: such an ID or password is refused
    // before anything is sent, and the try is not counted.
    for (const QString& typed : {authoriser, password}) {
        const QString problem = framework::unsupportedCharacterProblem(typed);
        if (!problem.isEmpty()) {
            say(problem);
            return;
        }
    }
    // The trimmed ID is both the first argument and an input to the cipher. The two must stay the
    // same text, or the ciphered password would not belong to the ID that is sent.
    const QString call = QStringLiteral("authorisation_checks ") + c(authoriser) + QStringLiteral(", ")
                         + c(Cipher_Text(authoriser, password)) + QStringLiteral(", ") + c(lblAction_->Caption());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // A check without an answer approves nothing; it is no try of the authoriser's.
    if (!rs || rs->RecordCount() == 0) {
        say(QStringLiteral("The approval could not be checked. Please try again."));
        return;
    }
    // Status and message are taken before the record set is closed, because both are needed
    // afterwards.
    const QVariant status = rs->Fields(QStringLiteral("sqlstatus"));
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    rs->Close();
    // Only a numeric zero approves. A null status, a text that is no number, or any other number
    // counts as a refusal, and the null test comes first so that null is never converted.
    if (!status.isNull() && vb::IsNumeric(status) && vb::CDbl(status) == 0) {
        // Set before accept(), so that the caller finds the answer as soon as the modal run
        // returns.
        lblAction_->setTag(QStringLiteral("Y"));
        accept();
        return;
    }
    say(message);
    // tryAgain is not called here, so the boxes keep their text. After a third refusal the count
    // is 3 and the dialog stays open; the next OK stops at the test at the top.
    ++failures_;
}

// Serves the local refusals. The boxes are emptied before the count is tested, so a final refusal
// is announced over empty boxes.
void frmAuthorise::tryAgain()
{
    cmdNew_Click();
    if (failures_ >= kAllowedFailures)
        refuse();
}

// Tells the user first and then leaves the way Cancel does, with the Tag of lblAction still "N".
void frmAuthorise::refuse()
{
    say(QStringLiteral("Authorisation not granted! "));
    cmdAbort_Click();
}

// Touches only the typed text; the action, the Tags and the failure count stay as they are.
void frmAuthorise::cmdNew_Click()
{
    for (controls::TextBox* box : {txtAuthoriser_, txtReEnterPswd_, txtPswd_})
        box->setText(QString());
    Set_Focus(txtAuthoriser_);
}

void frmAuthorise::cmdAbort_Click()
{
    reject();
}
