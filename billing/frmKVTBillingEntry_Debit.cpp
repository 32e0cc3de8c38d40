// The Debit Note tab of the billable-activity screen: the billing reference's debit note
// generated, the reference closed and reopened under a supervisor's approval, and the
// generated note opened on the debit-note screen.

#include "billing/frmKVTBillingEntry.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace billing {

namespace {

using namespace controls;

// Close and Reopen share this text: both stop with it, before anything is sent, when the trimmed
// reference is blank.
const QString kReferenceRequired = QStringLiteral("Please specify required Billing Reference.");

// The debit-note screen's single instance; a closed one whose deletion is pending gives
// way to a new one.
QWidget* debitNoteScreen()
{
    const QString name = QString::fromLatin1(kDebitNoteForm);
    QWidget* form = forms::defaultInstance(name);
    if (framework::Form* f = framework::asForm(form); f && f->Unloaded()) {
        // The unloaded form goes with its frame, so the old pointer must not be used again; the
        // registry is asked anew at once.
        delete f->frameWidget();
        form = forms::defaultInstance(name);
    }
    return form;
}

} // namespace

// Two names differ by one letter: cmdDebitNote generates the note, while cndDebitNote opens the
// one already named in txtInvoice.
void frmKVTBillingEntry::connectDebitEvents()
{
    connect(cmdDebitNote, &CommandButton::Click, this, &frmKVTBillingEntry::cmdDebitNote_Click);
    connect(cmdBillRefClose, &CommandButton::Click, this, &frmKVTBillingEntry::cmdBillRefClose_Click);
    connect(cmdBillRefReopen, &CommandButton::Click, this, &frmKVTBillingEntry::cmdBillRefReopen_Click);
    connect(cndDebitNote, &CommandButton::Click, this, &frmKVTBillingEntry::cndDebitNote_Click);
}

void frmKVTBillingEntry::cmdDebitNote_Click()
{
    // Row 0 holds the titles, so fewer than two rows means there are no activities to bill.
    if (Grid->Rows() < 2)
        return;
    // An open reference is refused by the server whatever the answer: say so before asking.
    if (txtStatus->Text() == kWaitingStatus) {
        Show_Message(QStringLiteral("Please close billing reference %1 before generating its debit note.")
                         .arg(vb::Trim(cboBillRef->Text())),
                     QString(), platform::vbInformation);
        return;
    }
    if (message(Translate(QStringLiteral("Generate debit note?")), platform::vbYesNo) != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs;
    {
        // The inner block ends the wait cursor as soon as the server has answered, so it is not
        // left showing while the message below waits for the user.
        framework::WaitCursor hourglass;
        rs = firstRow(call(QStringLiteral("acc_dn_service_create"),
                           {C(cboCompany->Text()), C(cboClient->Text()), C(cboBillRef->Text()), C(g_oLogin->User_ID())}));
    }
    if (!rs)
        return;
    txtInvoice->setText(rs->Text(QStringLiteral("debit_note")));
    txtStatus->setText(rs->Text(QStringLiteral("Status")));
    const StatusRow status = StatusRow::read(*rs);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    // The order matters: the reload reads the client, status, reference and page from the screen,
    // so it must run after cmdClear has settled them.
    Grid->setRows(1);
    cmdClear();
    GetBillabelService();
    // The cleared screen shows a reference WAITING (or the one the reload found): the two
    // buttons follow it, so Reopen is not offered for an open reference.
    showReferenceButtons();
}

void frmKVTBillingEntry::cmdBillRefClose_Click()
{
    if (vb::Trim(cboBillRef->Text()).isEmpty()) {
        Show_Message(kReferenceRequired, QString(), platform::vbInformation);
        return;
    }
    // The second button, No, is the default, so a stray Enter leaves the reference open.
    if (message(Translate(QStringLiteral("Close Billable Activities?")), platform::vbYesNo | platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    auto rs = firstRow(call(QStringLiteral("acc_billable_activity_bill_ref_close"),
                            {C(cboCompany->Text()), C(cboClient->Text()), C(cboBillRef->Text()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    const QString detail = rs->Text(QStringLiteral("SQLmsgs"));
    // Only a negative status is a refusal. A status of 0 or 1 goes on to take the new reference
    // status and shows the message as information.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, detail, platform::vbCritical);
        return;
    }
    txtStatus->setText(rs->Text(QStringLiteral("Status")));
    // The buttons are worked out from txtStatus, so the status text has to be written first.
    showReferenceButtons();
    Show_Message(status.sqlmsg, detail, platform::vbInformation);
}

// The two reference buttons follow the status the server answered, as on entering the tab.
void frmKVTBillingEntry::showReferenceButtons()
{
    // The two tests are opposites, so one button is enabled and the other disabled. WAITING
    // enables Close; other text, an empty status included, enables Reopen. The comparison is
    // exact, so case and blanks count.
    cmdBillRefClose->setEnabled(txtStatus->Text() == kWaitingStatus);
    cmdBillRefReopen->setEnabled(txtStatus->Text() != kWaitingStatus);
}

void frmKVTBillingEntry::cmdBillRefReopen_Click()
{
    if (vb::Trim(cboBillRef->Text()).isEmpty()) {
        Show_Message(kReferenceRequired, QString(), platform::vbInformation);
        return;
    }
    AuthoriserClass authoriser;
    // The approval takes the place of a Yes/No box. Without it the procedure is not called and the
    // status stays as it was.
    if (!authoriser.Authorised(Translate(QStringLiteral("Reopen Billable Activities?")), QStringLiteral("Y"), QString())) {
        Show_Message(QStringLiteral("Invalid Authorisation. Unable to reopen billable activities"), QString(),
                     platform::vbCritical);
        return;
    }
    auto rs = firstRow(call(QStringLiteral("acc_billable_activity_bill_ref_reopen"),
                            {C(cboCompany->Text()), C(cboClient->Text()), C(cboBillRef->Text()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus >= 0) {
        txtStatus->setText(rs->Text(QStringLiteral("Status")));
        showReferenceButtons();
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
    } else {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    }
}

void frmKVTBillingEntry::cndDebitNote_Click()
{
    if (vb::Trim(txtInvoice->Text()).isEmpty())
        return;
    const QString caption = QStringLiteral("Debit Note Entry");
    const QString menuKey = QString::fromLatin1(kDebitNoteMenuKey);
    // The registry is asked first, so a missing screen ends in the menu message and not in a
    // failed lookup.
    if (!forms::isRegistered(QString::fromLatin1(kDebitNoteForm))) {
        framework::menuOptionNotAvailable(menuKey, caption);
        return;
    }
    QWidget* form = debitNoteScreen();
    framework::Form* note = framework::asForm(form);
    if (!note)
        return;
    // Load comes before the caption and the note number, so that both are put on a form that is
    // already loaded.
    note->Load();
    note->setCaption(Translate(caption));
    // The control and the method are reached by name. If cboDebitNote or cmdGet is renamed on that
    // screen, this still compiles but the note is no longer fetched.
    controls::setText(controls::findControl(form, QStringLiteral("cboDebitNote")), txtInvoice->Text());
    QMetaObject::invokeMethod(form, "cmdGet");
    if (auto* screen = qobject_cast<framework::Screen*>(form))
        screen->Show();
    Show_Menu_Form(form, menuKey, caption);
}

} // namespace billing
