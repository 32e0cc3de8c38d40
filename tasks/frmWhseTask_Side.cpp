// The side commands of the warehouse task screen: a new destination pallet, serial
// numbers, the value-added services of the works order, the location look-up, item
// labels, pallet dimensions and alternate picks. Each checks the few fields it needs,
// fills a pop-up from the panel and shows it modally.

#include "tasks/frmWhseTask.h"

#include "controls/Controls.h"
#include "framework/DialogDrivers.h"
#include "framework/Globals.h"
#include "framework/Numbering.h"
#include "framework/VbRuntime.h"
#include "lookups/frmSerialUpdate.h"
#include "platform/UiServices.h"
#include "tasks/frmLabelUtility.h"
#include "tasks/frmWhseTaskAttribute.h"

#include <QPointer>

using namespace controls;

namespace {

// Shows a pop-up modally and lets it go once it has closed.
void showAndRelease(QWidget* dialog)
{
    // A null dialog is accepted, so a caller may pass on the result of newDialog unchecked, as
    // cmdSerial_Click does.
    if (!dialog)
        return;
    // Events run while the pop-up is open, and one of them may delete it. The guarded pointer then
    // reads null and the code below leaves the dead object alone.
    QPointer<QWidget> guard(dialog);
    // Framework dialogs run their own modal loop; any other widget is shown through the platform's
    // service.
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    else
        platform::ui().showModal(dialog);
    if (!guard)
        return;
    // A framework form is closed through Unload. Another widget goes through deleteLater, which
    // waits for the event loop and so does not destroy it under events still being handled.
    if (framework::Form* form = framework::asForm(dialog))
        form->Unload();
    else
        dialog->deleteLater();
}

void setBox(QWidget* dialog, const char* name, const QString& text)
{
    controls::setText(findControl(dialog, QString::fromLatin1(name)), text);
}

// The pop-ups take some inputs through a control's Tag rather than its text. The Tag often means
// something other than the text beside it, so the control's name alone does not tell what is
// passed.
void setBoxTag(QWidget* dialog, const char* name, const QString& tag)
{
    controls::setTag(findControl(dialog, QString::fromLatin1(name)), tag);
}

void sideError(const char* message)
{
    platform::ui().msgBox(QString::fromLatin1(message), platform::vbCritical, g_sAppTitle);
}

} // namespace

void frmWhseTask::cmdNewPallet_Click()
{
    // Checked before the call, so that no pallet number is asked for without a client.
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    const QString drawn = vb::Trim(Get_Next_Pallet_No(cboClient->Text(), QString()));
    if (drawn.isEmpty())
        return;
    // Drops the suffix from the end: with a suffix length of 3, P00012001 has 9 characters, 6 are
    // kept and the box shows P00012. A number shorter than the suffix gives an empty box. Without
    // the lower limit of 0 the count would be negative, and QString::left would return the whole
    // number.
    txtPallet->setText(drawn.left(std::max<qsizetype>(0, drawn.size() - g_nPalletSuffixLen)));
}

// The checks stop at the first missing field, so the user sees one message at a time: client, then
// destination pallet, then item.
void frmWhseTask::cmdSerial_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        sideError("Error! A Work Order/Client must be selected.");
        return;
    }
    if (vb::Trim(txtPallet->Text()).isEmpty()) {
        sideError("Error! Destination Pallet must be specified.");
        return;
    }
    if (vb::Trim(cboItemNo->Text()).isEmpty()) {
        sideError("Error! Item must be specified.");
        return;
    }
    QWidget* dialog = framework::newDialog(QStringLiteral("frmSerialUpdate"), cmdSerial->Caption());
    // The caller is set before the pop-up is shown, so it is already known while the pop-up runs.
    // The cast also yields null for a null dialog, which showAndRelease then ignores.
    if (auto* serials = qobject_cast<lookups::frmSerialUpdate*>(dialog))
        serials->frmCaller = this;
    showAndRelease(dialog);
}

void frmWhseTask::cmdVAService_Click()
{
    // Trimmed in the box itself, so the test below and the pop-up see the same value and spaces
    // alone count as no works order.
    cboWoNo->setText(vb::Trim(cboWoNo->Text()));
    // Either a status or a works order is enough to go on; the message appears only when both are
    // empty.
    if (txtStatus->Text().isEmpty() && cboWoNo->Text().isEmpty()) {
        sideError("Error! Please select a Work Order first.");
        return;
    }
    // The values are matched by position: client, works order, order reference, task kind, owner,
    // sales order. Swapping two texts would still compile.
    const bool recorded = Show_VA_Service({cboClient->Text(), cboWoNo->Text(), m_sOrderRef, controls::tag(cboTaskType),
                                           cboOwner->Text(), txtOrderNo->Text()});
    // Only services recorded (or confirmed) for the works order lift the lock of a client
    // who must enter them: a pop-up closed without them leaves it.
    if (!recorded)
        return;
    // The casts give the list one common element type, without which it would not compile.
    // Enabling the frame does not enable a child that was disabled by itself; Qt keeps that state.
    for (QWidget* control : {static_cast<QWidget*>(cmdConfirmALL), static_cast<QWidget*>(cmdConfirmTask),
                             static_cast<QWidget*>(cmdAlternatePicks), static_cast<QWidget*>(Grid),
                             static_cast<QWidget*>(fraTextBoxes)})
        control->setEnabled(true);
}

// Does not use showAndRelease, because the chosen location has to be read from the pop-up after it
// closes and before it is unloaded.
void frmWhseTask::cmdLocation_Click()
{
    QWidget* dialog = framework::newDialog(QStringLiteral("frmLocationHelp"), QStringLiteral("Location Query"));
    if (!dialog)
        return;
    setBox(dialog, "txtWarehouse", txtWarehouse->Text());
    // The query's limits go in before it is shown: the warehouse as text, the client in that box's
    // Tag and the zone in the grid's Tag.
    setBoxTag(dialog, "txtWarehouse", cboClient->Text());
    setBoxTag(dialog, "grdZone", txtArea->Text());
    QPointer<QWidget> guard(dialog);
    if (auto* modal = qobject_cast<framework::Dialog*>(dialog))
        modal->ShowModal();
    if (!guard)
        return;
    // Only a Tag of Y on the select button counts as a choice; otherwise the location stays as it
    // was. A chosen location also fires the Change rule, so one that differs from the plan
    // disables Confirm ALL.
    if (controls::tag(findControl(dialog, QStringLiteral("cmdSelect"))) == u"Y")
        txtLocation->setText(controls::tag(findControl(dialog, QStringLiteral("grdLocation"))));
    if (framework::Form* form = framework::asForm(dialog))
        form->Unload();
}

void frmWhseTask::cmdLabelUtility_Click()
{
    if (vb::Trim(txtTaskNo->Text()).isEmpty())
        return;
    QWidget* dialog = framework::newDialog(QStringLiteral("frmLabelUtility"), QStringLiteral("Item Labels"));
    if (!dialog)
        return;
    if (auto* labels = qobject_cast<frmLabelUtility*>(dialog))
        labels->frmCaller = this;
    setBoxTag(dialog, "txtOrderNo", cboClient->Text());
    // Marks the order number as a works order. The line number below then joins task and activity,
    // so task 3 with activity 10 becomes 3~10.
    setBoxTag(dialog, "Grid", QStringLiteral("WORKORDER"));
    setBox(dialog, "txtOrderNo", cboWoNo->Text());
    setBox(dialog, "txtLineNo", txtTaskNo->Text() + u'~' + txtActivity->Text());
    setBox(dialog, "txtItemNo", cboItemNo->Text());
    setBox(dialog, "txtLabelRequired", txtLooseQty->Text());
    showAndRelease(dialog);
}

void frmWhseTask::cmdPallet_Click()
{
    // Without a sales order the command does nothing and gives no message.
    if (vb::Trim(txtOrderNo->Text()).isEmpty())
        return;
    QWidget* dialog = framework::newDialog(QStringLiteral("frmDespatchPallet"), cmdPallet->Caption());
    if (!dialog)
        return;
    setBox(dialog, "txtClient", cboClient->Text());
    setBox(dialog, "txtSalesOrder", txtOrderNo->Text());
    showAndRelease(dialog);
}

void frmWhseTask::cmdAlternatePicks_Click()
{
    if (vb::Trim(txtOrderNo->Text()).isEmpty())
        return;
    QWidget* dialog = framework::newDialog(QStringLiteral("frmWhseTaskAttribute"), cmdAlternatePicks->Caption());
    if (!dialog)
        return;
    setBoxTag(dialog, "txtWONo", cboClient->Text());
    setBox(dialog, "txtWONo", cboWoNo->Text());
    setBox(dialog, "txtTaskNo", txtTaskNo->Text());
    setBox(dialog, "txtActivity", txtActivity->Text());
    setBox(dialog, "txtItemNo", cboItemNo->Text());
    // The Tags here carry other data than their boxes: the task number's holds the warehouse and
    // the activity's holds the location, while the works order's holds the client.
    setBoxTag(dialog, "txtTaskNo", txtWarehouse->Text());
    setBoxTag(dialog, "txtActivity", txtLocation->Text());
    setBox(dialog, "txtReqdQty", txtLooseQty->Text());
    if (auto* qty = qobject_cast<TextBox*>(findControl(dialog, QStringLiteral("txtQty"))))
        qty->setToolTipText(txtLooseUnit->Text());
    showAndRelease(dialog);
    // The list is read again however the pop-up was closed, since no result is checked. The call
    // has to wait for the modal pop-up to end, or it would show the state before the changes.
    Load_Task_List();
}
