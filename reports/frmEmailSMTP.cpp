/*
 * Lets the user compose one mail with attachments and sends it by SMTP under the sender set in the
 * system configuration. Picking a client looks up the address, cmdBrowse_Click gathers files in a
 * list parted by semicolons, and cmdEmailSend_Click reads the boxes at the moment of sending. The
 * boxes are the dialog's data, and the accessors let a caller fill them beforehand. Opening and
 * closing are both written to the screen log, which showEvent starts through Form_Activate.
 */
#include "reports/frmEmailSMTP.h"

#include "controls/Controls.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/Email.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/ScreenLife.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

using namespace controls;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Reads one system setting as text, with an empty text as the default handed to the look-up.
QString config(const char* code)
{
    return Get_System_Config_Value(QString::fromLatin1(code), QString()).toString();
}

} // namespace

frmEmailSMTP::frmEmailSMTP() : Dialog(QStringLiteral("frmEmailSMTP"), 8400, 4800)
{
    setCaption(QStringLiteral("Utility - Email Attachment"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "fraEmail", "Email Detail", 120, 60, 8160, 4620},
        {Kind::Label, "lblClient", "Client", 120, 330, 1480, 255, "fraEmail"},
        {Kind::ComboBox, "cboClient", "", 1680, 300, 1800, 315, "fraEmail"},
        {Kind::TextBox, "txtClient", "", 3600, 300, 4380, 315, "fraEmail"},
        {Kind::Label, "lblClientEmail", "Email Address", 120, 720, 1480, 255, "fraEmail"},
        {Kind::TextBox, "txtClientEmail", "", 1680, 690, 6300, 315, "fraEmail"},
        {Kind::Label, "lblSubject", "Subject Header", 120, 1110, 1480, 255, "fraEmail"},
        {Kind::TextBox, "txtSubject", "", 1680, 1080, 6300, 315, "fraEmail"},
        {Kind::Label, "lblMessage", "Message", 120, 1500, 1480, 255, "fraEmail"},
        {Kind::TextBox, "txtMessage", "", 1680, 1470, 6300, 1800, "fraEmail", -1,
         controls::MultiLine | controls::ScrollVertical},
        {Kind::Label, "lblAttach", "Attachment", 120, 3390, 1480, 255, "fraEmail"},
        {Kind::TextBox, "txtAttach", "", 1680, 3360, 4980, 315, "fraEmail"},
        {Kind::CommandButton, "cmdBrowse", "Browse", 6780, 3345, 1200, 345, "fraEmail"},
        {Kind::Label, "lblProgress", "", 1680, 3900, 4980, 255, "fraEmail"},
        {Kind::CommandButton, "cmdEmailSend", "Send", 6780, 3960, 1200, 420, "fraEmail"},
    });
    // The names must match the declarations above. The pointers are needed by the connect calls
    // below and by the public accessors.
    cboClient_ = ctl<ComboBox>(this, "cboClient");
    txtClient_ = ctl<TextBox>(this, "txtClient");
    txtClientEmail_ = ctl<TextBox>(this, "txtClientEmail");
    txtSubject_ = ctl<TextBox>(this, "txtSubject");
    txtMessage_ = ctl<TextBox>(this, "txtMessage");
    txtAttach_ = ctl<TextBox>(this, "txtAttach");
    lblProgress_ = ctl<Label>(this, "lblProgress");
    connect(cboClient_, &ComboBox::Change, this, &frmEmailSMTP::cboClient_Change);
    connect(cboClient_, &ComboBox::Click, this, &frmEmailSMTP::cboClient_Click);
    connect(cboClient_, &ComboBox::DropDown, this, &frmEmailSMTP::cboClient_DropDown);
    connect(ctl<CommandButton>(this, "cmdBrowse"), &CommandButton::Click, this, &frmEmailSMTP::cmdBrowse_Click);
    connect(ctl<CommandButton>(this, "cmdEmailSend"), &CommandButton::Click, this,
            &frmEmailSMTP::cmdEmailSend_Click);
}

frmEmailSMTP::~frmEmailSMTP() = default;

void frmEmailSMTP::loadScreen()
{
    Show_Current_Client(cboClient_, txtClient_);
    // Replaces the caption given in the constructor. The log calls read the caption when they run,
    // so it is also the name the screen is logged under.
    setCaption(QStringLiteral("Utility - Email"));
    // Comes after the current client is shown, so that the program's own writing does not count as
    // a typed search text.
    m_bTyped = false;
    lblProgress_->setCaption(QString());
}

void frmEmailSMTP::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown again after hiding. The flag lets the
    // activation, and with it the opening log entry, happen once per dialog object.
    if (!m_bActivated) {
        m_bActivated = true;
        Form_Activate();
    }
}

void frmEmailSMTP::Form_Activate()
{
    // The end time is left empty here; Form_Unload logs the same caption and load time again with
    // the end filled in.
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
}

void frmEmailSMTP::Form_Unload(bool& Cancel)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

void frmEmailSMTP::Form_KeyUp(int& KeyCode, int Shift)
{
    // The dialog's own Clear; the other commands belong to the screen behind it, which
    // waits for the dialog.
    if (KeyCode == controls::vbKeyF6)
        cmdClear();
}

void frmEmailSMTP::cmdClear()
{
    // The client, the address and the attachments stay, so another message can be written to the
    // same client.
    txtMessage_->setText(QString());
    txtSubject_->setText(QString());
    lblProgress_->setCaption(QString());
}

void frmEmailSMTP::cmdHelp()
{
    Show_Online_Help(Name());
}

void frmEmailSMTP::cboClient_Change()
{
    m_bTyped = true;
}

void frmEmailSMTP::cboClient_Click()
{
    // Overwrites whatever address stood in the box, including one changed by hand, so the client
    // should be picked before the address is edited.
    txtClientEmail_->setText(Get_Client_Field(vb::Trim(cboClient_->Text()), QStringLiteral("email")));
}

void frmEmailSMTP::cboClient_DropDown()
{
    // A client that was merely shown is removed first, so the look-up starts without a search
    // value. A typed text stays and is used for the search. Emptying the box is no typing either,
    // and the reset below covers that as well.
    if (!m_bTyped)
        cboClient_->setText(QString());
    QString client = cboClient_->Text();
    Client_Help(cboClient_, client, QStringLiteral("CODE"), txtClient_, false);
    // Only what the user types counts as typed: the look-up's own writing does not.
    m_bTyped = false;
    framework::lookup::closeListAfterLookUp(cboClient_);
}

void frmEmailSMTP::cmdBrowse_Click()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Attachment");
    // Offers the file added last: from "a.pdf;b.pdf" the part after the last semicolon, "b.pdf". A
    // single name without a semicolon is taken whole.
    request.fileName = txtAttach_->Text().section(u';', -1);
    const QString file = platform::ui().openFileName(request);
    // An empty name means that no file was chosen, and the list stays as it is.
    if (file.isEmpty())
        return;
    // The first file stands alone and later ones follow a semicolon, so "a.pdf" and then "b.pdf"
    // give "a.pdf;b.pdf". The test avoids a list that begins with a semicolon.
    if (vb::Trim(txtAttach_->Text()).isEmpty())
        txtAttach_->setText(file);
    else
        txtAttach_->setText(txtAttach_->Text() + QLatin1Char(';') + file);
}

void frmEmailSMTP::cmdEmailSend_Click()
{
    lblProgress_->setCaption(QStringLiteral("Please Wait. Sending..."));
    // Lets the window paint the progress text before the send occupies the program.
    vb::DoEvents();
    const QString host = config("EMAIL_SMTP_SERVER");
    const QString senderName = config("EMAIL_SENDER_NAME");
    const QString senderAddress = config("EMAIL_SENDER_EMAILADDRESS");
    const QString address = txtClientEmail_->Text();
    // Tested before anything is sent. The progress text is cleared ahead of the message, so
    // "Sending..." does not stand behind it.
    if (vb::Trim(address).isEmpty()) {
        lblProgress_->setCaption(QString());
        Show_Message(QStringLiteral("No email address defined for client"), QString(), platform::vbInformation);
        return;
    }
    // The box keeps its lines apart with LF alone; the mail's lines end in CR LF throughout.
    QString message = txtMessage_->Text();
    // Done in two steps so that line ends already written as CR LF are not doubled: "a\r\nb" first
    // becomes "a\nb" and then "a\r\nb" again. With the second step alone it would end up as
    // "a\r\r\nb".
    message.replace(kCrLf, QStringLiteral("\n")).replace(u'\n', kCrLf);
    // Signs the mail with the user's name after a blank line. This changes the local copy and not
    // the box, so sending again does not add a second signature.
    message += kCrLf + kCrLf + Get_User_Name(g_oLogin->User_ID());
    // The client's name box serves as the recipient's name beside the address. The attachments go
    // along as the one text with semicolons that cmdBrowse_Click builds.
    const bool sent = Send_SMTP_Email(host, senderName, senderAddress, txtClient_->Text(), address,
                                      txtSubject_->Text(), message, txtAttach_->Text());
    // The outcome is shown in the label alone, and the boxes keep their contents, so a failed mail
    // can be sent again as it stands.
    lblProgress_->setCaption(sent ? QStringLiteral("Email Sent.") : QStringLiteral("Email not sent."));
}
