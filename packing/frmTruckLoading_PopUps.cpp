// The truck loading screen's three pop-ups: job costs of the load, its consignment note
// and the pallet dimensions of the chosen order. Each fills the opened screen's inputs
// and shows it; nothing is read back.

#include "packing/frmTruckLoading.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DialogDrivers.h"
#include "framework/DrillDown.h"
#include "framework/Messages.h"
#include "framework/Screen.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QPointer>

namespace truck_popups {

QWidget* part(QWidget* form, const char* name)
{
    return controls::findControl(form, QString::fromLatin1(name));
}

void showModeless(QWidget* form)
{
    if (auto* screen = qobject_cast<framework::Screen*>(form))
        screen->Show();
    else
        form->show();
}

} // namespace truck_popups


bool frmTruckLoading::orderChosen() const
{
    if (!vb::Trim(m_sClient).isEmpty())
        return true;
    Show_Message(QStringLiteral("Please select one of the order."), QString(), platform::vbCritical);
    return false;
}

void frmTruckLoading::cmdJobCost_Click()
{
    if (!orderChosen() || vb::Trim(cboLoadRef->Text()).isEmpty())
        return;
    // The one job costing screen: a second click retargets the same instance.
    framework::Form* target =
        framework::drillDownTarget(QStringLiteral("frmJobCosting"), QStringLiteral("Job Costing Entry"), true);
    if (!target)
        return;
    QWidget* form = target->widget();
    controls::setTag(form, QStringLiteral("g_fJobCost"));
    controls::setText(truck_popups::part(form, "cboClient"), m_sClient);
    controls::setText(truck_popups::part(form, "cboJobNo"), cboLoadRef->Text());
    if (QWidget* job = truck_popups::part(form, "fraJob"))
        job->setEnabled(false);
    controls::setText(truck_popups::part(form, "dtpDate"), txtDespatchDate->Text());
    controls::setText(truck_popups::part(form, "cboJobType"), QStringLiteral("OUTBOUND"));
    truck_popups::showModeless(form);
}

void frmTruckLoading::cmdConnote_Click()
{
    if (!orderChosen())
        return;
    if (vb::Trim(cboLoadRef->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Load Reference."), QString(), platform::vbCritical);
        return;
    }
    // A new consignment note at each click; the screen keeps no hold of it.
    QWidget* form = framework::newDialog(QStringLiteral("frmConnote"), cmdConnote->Caption());
    if (!form)
        return;
    controls::setTag(truck_popups::part(form, "txtClientAddress"), m_sClient);
    controls::setTag(truck_popups::part(form, "fraConnoteHeader"), cboLoadRef->Text());
    truck_popups::showModeless(form);
}

void frmTruckLoading::cmdPallet_Click()
{
    if (!orderChosen() || vb::Trim(m_sSalesOrder).isEmpty())
        return;
    QWidget* dialog = framework::newDialog(QStringLiteral("frmDespatchPallet"), cmdPallet->Caption());
    if (!dialog)
        return;
    controls::setText(truck_popups::part(dialog, "txtClient"), m_sClient);
    controls::setText(truck_popups::part(dialog, "txtSalesOrder"), m_sSalesOrder);
    controls::setText(truck_popups::part(dialog, "txtCustomer"), m_sCustomer);
    controls::setText(truck_popups::part(dialog, "txtDeliveryOrder"), m_sOrder);
    QPointer<QWidget> guard(dialog);
    platform::ui().showModal(dialog);
    delete guard.data();
}
