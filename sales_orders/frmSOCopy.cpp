/*
 * Asks the server to copy the lines of a source order into the order the dialog was opened for.
 * The target fields are locked, and the user gives the source customer and order. One click checks
 * the four texts, makes a single call to copy_so_detail, shows its answer and closes the dialog; a
 * failed check leaves the dialog open for correction.
 */
#include "sales_orders/frmSOCopy.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QApplication>

namespace sales_orders {

frmSOCopy::frmSOCopy()
    : OrderToolDialog(QStringLiteral("frmSOCopy"), QStringLiteral("Sales Orders Details Copy"), 6600, 3240)
{
    using namespace controls;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 240, 285, 2040, 255},
        {Kind::TextBox, "txtClient", "", 2400, 240, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblCustomer", "Customer", 240, 705, 2040, 255},
        {Kind::TextBox, "txtCustomer", "", 2400, 660, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblOrderNo", "Sales Order", 240, 1125, 2040, 255},
        {Kind::TextBox, "txtOrderNo", "", 2400, 1080, 2400, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblSourceCustomer", "Source Customer", 240, 1665, 2040, 255},
        {Kind::ComboBox, "cboSourceCustomer", "", 2400, 1620, 2400, 315},
        {Kind::Label, "lblSourceOrder", "Source Sales Order #", 240, 2085, 2040, 255},
        {Kind::TextBox, "txtSourceOrder", "", 2400, 2040, 2400, 315},
        {Kind::CommandButton, "cmdOrderCopy", "Process", 5040, 2640, 1320, 420},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtCustomer = ctl<TextBox>(this, "txtCustomer");
    txtOrderNo = ctl<TextBox>(this, "txtOrderNo");
    cboSourceCustomer = ctl<ComboBox>(this, "cboSourceCustomer");
    txtSourceOrder = ctl<TextBox>(this, "txtSourceOrder");
    cmdOrderCopy = ctl<CommandButton>(this, "cmdOrderCopy");
    // Keeps Enter in a source field from starting the copy, as a Qt dialog would do with an
    // auto-default button.
    cmdOrderCopy->setAutoDefault(false);
    stock::upperCaseTyping({cboSourceCustomer, txtSourceOrder});
    stock::lookUpOnDropDown(cboSourceCustomer, [this] { cboSourceCustomer_DropDown(); });
    connect(cmdOrderCopy, &CommandButton::Click, this, &frmSOCopy::cmdOrderCopy_Click);
}

frmSOCopy::~frmSOCopy() = default;

// Passes the locked client and whatever has been typed so far to the customer lookup.
void frmSOCopy::cboSourceCustomer_DropDown()
{
    Customer_Help(cboSourceCustomer, txtClient->Text(), cboSourceCustomer->Text(), QStringLiteral("CODE"));
}

void frmSOCopy::cmdOrderCopy_Click()
{
    auto refuse = [](const char* text) {
        platform::ui().msgBox(QString::fromLatin1(text), platform::vbCritical, g_sAppTitle);
    };
    // Trimming makes a field holding just blanks count as empty, and keeps outer blanks from
    // hiding a match in the self-copy check.
    const QString target = vb::Trim(txtCustomer->Text());
    const QString source = vb::Trim(cboSourceCustomer->Text());
    const QString targetOrder = vb::Trim(txtOrderNo->Text());
    const QString sourceOrder = vb::Trim(txtSourceOrder->Text());
    if (target.isEmpty() || source.isEmpty())
        return refuse("Error! Please Specify both Source and Target Customer.");
    if (targetOrder.isEmpty() || sourceOrder.isEmpty())
        return refuse("Error! Please Specify both Source and Target Order Number.");
    // Both parts must match to be refused: order 100 of customer A may be copied to order 100 of
    // customer B.
    if (source == target && sourceOrder == targetOrder)
        return refuse("Error! Order cannot be copied into itself.");

    // Disabled for the whole call so that a second click cannot start another copy.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto C = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
        QStringLiteral("copy_so_detail"), {C(txtClient->Text()), C(cboSourceCustomer->Text()),
                                           C(txtSourceOrder->Text()), C(txtCustomer->Text()), C(txtOrderNo->Text()),
                                           C(g_oLogin->User_ID())}));
    // Filled before the record set closes; an empty value keeps a missing answer apart from a
    // status of 0.
    std::optional<StatusRow> status;
    if (rs && !rs->Eof())
        status = StatusRow::read(*rs);
    if (rs)
        rs->Close();
    QApplication::restoreOverrideCursor();
    // Delivers the clicks that queued up during the call while the dialog is still disabled, so
    // they are dropped rather than pressing Process again.
    vb::DoEvents();
    setEnabled(true);
    // The answer once: a refusal with the error icon. No answer row is a failure too.
    if (!status)
        Show_Message(QStringLiteral("The lines were not copied."), QString(), platform::vbCritical);
    else
        Show_Message(status->sqlmsg, status->sqlmsg2,
                     status->sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
    // Reached after success and failure alike, so another attempt needs the dialog opened anew.
    Unload();
}

void registerSOCopy()
{
    forms::registerForm(QStringLiteral("frmSOCopy"), [] { return new frmSOCopy; });
}

} // namespace sales_orders
