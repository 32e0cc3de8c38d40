#include "shell/frmAuthorise.h"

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

#include <QShowEvent>

namespace {

constexpr int kAllowedFailures = 3;

QString c(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

} // namespace

frmAuthorise::frmAuthorise(QWidget* parent) : framework::Dialog(QStringLiteral("frmAuthorise"), 4800, 2760, parent)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Authorisation "));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Label, "lblAction", "", 0, 0, 4800, 480, QString(), -1, WordWrap | Bold | AlignCenter},
        {Kind::Label, "lblAutoriser", "Authoriser", 240, 720, 1440, 255},
        {Kind::TextBox, "txtAuthoriser", "", 1800, 690, 2640, 315},
        {Kind::Label, "lblPswd", "Password", 240, 1140, 1440, 255},
        {Kind::TextBox, "txtPswd", "", 1800, 1110, 2640, 315, QString(), -1, Password},
        {Kind::Label, "lblConfirm", "Confirm Password", 240, 1560, 1440, 255, QString(), -1, Hidden},
        {Kind::TextBox, "txtReEnterPswd", "", 1800, 1530, 2640, 315, QString(), -1, Password | Hidden},
        {Kind::CommandButton, "cmdOk", "OK", 600, 2160, 1140, 375},
        {Kind::CommandButton, "cmdNew", "Clear", 1830, 2160, 1140, 375},
        {Kind::CommandButton, "cmdAbort", "Cancel", 3060, 2160, 1140, 375},
    });
    lblAction_ = ctl<Label>(this, "lblAction");
    lblAutoriser_ = ctl<Label>(this, "lblAutoriser");
    txtAuthoriser_ = ctl<TextBox>(this, "txtAuthoriser");
    txtPswd_ = ctl<TextBox>(this, "txtPswd");
    txtReEnterPswd_ = ctl<TextBox>(this, "txtReEnterPswd");
    lblAction_->setBackColor(vbHighlight);
    lblAction_->setForeColor(vbHighlightText);
    lblAction_->setBackStyle(1);
    lblAction_->setTag(QStringLiteral("N"));
    for (TextBox* box : {txtAuthoriser_, txtPswd_, txtReEnterPswd_}) {
        box->setMaxLength(16);
        connect(box, &TextBox::GotFocus, box, [box] {
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
        });
        connect(box, &TextBox::KeyPress, this, [this, box](int& keyAscii) { keyPress(box, keyAscii); });
    }
    for (const char* name : {"cmdOk", "cmdNew", "cmdAbort"})
        ctl<CommandButton>(this, QLatin1String(name))->setAutoDefault(false);
    connect(ctl<CommandButton>(this, "cmdOk"), &CommandButton::Click, this, &frmAuthorise::cmdOk_Click);
    connect(ctl<CommandButton>(this, "cmdNew"), &CommandButton::Click, this, &frmAuthorise::cmdNew_Click);
    connect(ctl<CommandButton>(this, "cmdAbort"), &CommandButton::Click, this, &frmAuthorise::cmdAbort_Click);
}

frmAuthorise::~frmAuthorise() = default;

void frmAuthorise::loadScreen()
{
    failures_ = 0;
}

void frmAuthorise::showEvent(QShowEvent* event)
{
    framework::Dialog::showEvent(event);
    if (!event->spontaneous() && Loaded() && !Unloaded())
        Form_Activate();
}

void frmAuthorise::Form_Activate()
{
    unsetCursor();
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Set_Focus(txtAuthoriser_);
}

void frmAuthorise::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

void frmAuthorise::keyPress(controls::TextBox* box, int& keyAscii)
{
    keyAscii = framework::upperCaseKey(keyAscii);
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (box == txtAuthoriser_)
        Set_Focus(txtPswd_);
    else
        cmdOk_Click();
}

void frmAuthorise::say(const QString& text)
{
    platform::ui().msgBox(text, platform::vbCritical, g_sAppTitle);
}

void frmAuthorise::cmdOk_Click()
{
    const QString authoriser = vb::Trim(txtAuthoriser_->Text());
    const QString password = vb::Trim(txtPswd_->Text());
    if (authoriser.isEmpty()) {
        say(QStringLiteral("Invalid Authoriser!"));
        tryAgain();
        return;
    }
    if (lblAutoriser_->Tag() != QLatin1String("Y") && authoriser == g_oLogin->User_ID()) {
        say(QStringLiteral("Maker / Authoriser must be different persons!"));
        ++failures_;
        tryAgain();
        return;
    }
    // The cipher keeps eight bits of a character: such a password is refused before it
    // is sent, and the try is not counted.
    for (const QString& typed : {authoriser, password}) {
        const QString problem = framework::unsupportedCharacterProblem(typed);
        if (!problem.isEmpty()) {
            say(problem);
            return;
        }
    }
    const QString call = QStringLiteral("authorisation_checks ") + c(authoriser) + QStringLiteral(", ")
                         + c(Cipher_Text(authoriser, password)) + QStringLiteral(", ") + c(lblAction_->Caption());
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // Without an answer nothing is approved.
    if (!rs || rs->RecordCount() == 0) {
        say(QStringLiteral("The approval could not be checked. Please try again."));
        ++failures_;
        return;
    }
    const QVariant status = rs->Fields(QStringLiteral("sqlstatus"));
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    rs->Close();
    if (vb::IsNumeric(status) && vb::CDbl(status) == 0) {
        lblAction_->setTag(QStringLiteral("Y"));
        hide();
        return;
    }
    say(message);
    ++failures_;
}

void frmAuthorise::tryAgain()
{
    for (controls::TextBox* box : {txtAuthoriser_, txtPswd_, txtReEnterPswd_})
        box->setText(QString());
    Set_Focus(txtAuthoriser_);
    if (failures_ >= kAllowedFailures) {
        say(QStringLiteral("Authorisation not granted! "));
        cmdAbort_Click();
    }
}

void frmAuthorise::cmdNew_Click()
{
    for (controls::TextBox* box : {txtAuthoriser_, txtPswd_, txtReEnterPswd_})
        box->setText(QString());
    Set_Focus(txtAuthoriser_);
}

void frmAuthorise::cmdAbort_Click()
{
    hide();
}
