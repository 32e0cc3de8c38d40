/*
 * Runs a small dialog that sends a set code and a quantity, with the client and order of the
 * calling screen, to one server procedure. Form_Load copies client and order from frmCaller into
 * locked boxes and fills the code list, so frmCaller must be set before loading. cmdProcess_Click
 * checks the entries, asks for confirmation and sends what the boxes hold; it does not ask the
 * caller again.
 */
#include "sales_orders/frmSOSetcode.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace sales_orders {

namespace {

QString setcodeText(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

} // namespace

frmSOSetcode::frmSOSetcode()
    : OrderToolDialog(QStringLiteral("frmSOSetcode"), QStringLiteral("Set Code Requirement"), 5400, 2760)
{
    using namespace controls;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 240, 285, 1440, 255},
        {Kind::TextBox, "txtClient", "", 1800, 240, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblSalesOrder", "Sales Order", 240, 705, 1440, 255},
        {Kind::TextBox, "txtSalesOrder", "", 1800, 660, 2400, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblSetCode", "Set Code", 240, 1125, 1440, 255},
        {Kind::ComboBox, "cboSetCode", "", 1800, 1080, 2400, 315},
        {Kind::Label, "lblQty", "Quantity", 240, 1545, 1440, 255},
        {Kind::TextBox, "txtQty", "", 1800, 1500, 1200, 315, QString(), -1, AlignRight},
        {Kind::CommandButton, "cmdProcess", "Process", 3840, 2160, 1320, 420},
    });
    // Controls are found by name, so each string must match its entry in the list above.
    txtClient = ctl<TextBox>(this, "txtClient");
    txtSalesOrder = ctl<TextBox>(this, "txtSalesOrder");
    cboSetCode = ctl<ComboBox>(this, "cboSetCode");
    txtQty = ctl<TextBox>(this, "txtQty");
    cmdProcess = ctl<CommandButton>(this, "cmdProcess");
    // With auto-default on, Qt lets Enter in a dialog field press the button; here processing
    // takes a deliberate press.
    cmdProcess->setAutoDefault(false);
    connect(cmdProcess, &CommandButton::Click, this, &frmSOSetcode::cmdProcess_Click);
}

frmSOSetcode::~frmSOSetcode() = default;

void frmSOSetcode::Form_Load()
{
    OrderToolDialog::Form_Load();
    Enable_Screen(this, false);
    txtClient->setText(frmCaller.text(QStringLiteral("cboClient")));
    txtSalesOrder->setText(frmCaller.text(QStringLiteral("cboOrder")));
    // The client narrows the call, so txtClient has to be filled first. Without a recordset the
    // list stays empty and the screen is still enabled below.
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
            QStringLiteral("item_code_help"), {setcodeText(QStringLiteral("SET")), setcodeText(txtClient->Text()), setcodeText(QString()),
                                               setcodeText(QStringLiteral("ACTIVE")), setcodeText(QString()), setcodeText(g_oLogin->User_ID())}))) {
        for (; !rs->Eof(); rs->MoveNext())
            cboSetCode->AddItem(rs->Text(QStringLiteral("item_no")));
        rs->Close();
    }
    Enable_Screen(this, true);
}

void frmSOSetcode::cmdProcess_Click()
{
    if (vb::Trim(cboSetCode->Text()).isEmpty()) {
        Show_Message(QStringLiteral("No setcode specified"), QString(), platform::vbInformation);
        return;
    }
    QString qty = txtQty->Text();
    // Whatever does not convert to more than zero is refused: 0 and -2 stop here, while 0.5 goes
    // on, as no whole number is demanded. Both failed checks return early and leave the dialog
    // open for correction.
    if (!(To_Double(qty) > 0)) {
        Show_Message(QStringLiteral("Quantity not specified / Invalid"), QString(), platform::vbInformation);
        return;
    }
    if (platform::ui().msgBox(Translate(QStringLiteral("Existing records, if any, will be over-written. Proceed?")),
                              platform::vbYesNo, g_sAppTitle)
        == platform::vbYes) {
        // Arguments go by position; the quantity alone is passed as type N, the others as C.
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
            QStringLiteral("setcode_requirement_process"),
            {setcodeText(txtClient->Text()), setcodeText(txtSalesOrder->Text()), setcodeText(cboSetCode->Text()),
             Sql_Value(txtQty->Text(), QStringLiteral("N")), setcodeText(g_oLogin->User_ID())}));
        // A refusal is said; a missing answer stays silent (the reloaded lines show).
        if (rs && !rs->Eof()) {
            // Only a negative sqlstatus is reported; zero and above pass without a message.
            const StatusRow status = StatusRow::read(*rs);
            if (status.sqlstatus < 0)
                Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        }
    }
    // Reached after a No, a success and a refusal alike, so another try means opening the dialog
    // again.
    Unload();
}

} // namespace sales_orders
