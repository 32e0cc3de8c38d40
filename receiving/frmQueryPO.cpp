/*
 * Shows the lines of one purchase order and either hands the highlighted one back or asks the
 * server to turn the order into a receipt. The list is loaded again on every activation from the
 * client and order boxes, so these must be filled before the form is shown. RowPick keeps the
 * highlighted row and the grid's current row together for Select. The conversion runs in two
 * steps: convertCall checks the values and builds the call, and cmdImportPO_Click sends it and
 * reads the status row. Closing means hiding, so the controls can still be read afterwards.
 */
#include "receiving/frmQueryPO.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "lookups/RowPick.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

namespace receiving {

namespace {

// Values go into the calls as text, so each one passes through Sql_Value here before it is joined
// to a command.
QString queryPOArg(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

void queryPOBox(const QString& text)
{
    platform::ui().msgBox(text, platform::vbCritical, g_sAppTitle);
}

} // namespace

frmQueryPO::frmQueryPO() : Dialog(QString::fromLatin1(framework::kQueryPOFormName), 9240, 5160)
{
    using namespace controls;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Purchase Order Details"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 900, 255},
        {Kind::TextBox, "txtClient", "", 1080, 120, 1560, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblPO", "Purchase Order", 2880, 165, 1440, 255},
        {Kind::TextBox, "txtPO", "", 4320, 120, 1920, 315, QString(), -1, Locked | NoTabStop},
        {Kind::FlexGrid, "Grid", "", 120, 600, 9000, 3840},
        {Kind::CommandButton, "cmdSelect", "Select", 120, 4560, 1320, 420},
        {Kind::CommandButton, "cmdAbort", "Cancel", 1560, 4560, 1320, 420},
        {Kind::CommandButton, "cmdImportPO", "Convert To Receipt", 6960, 4560, 2160, 420},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtPO = ctl<TextBox>(this, "txtPO");
    Grid = ctl<FlexGrid>(this, "Grid");
    cmdSelect = ctl<CommandButton>(this, "cmdSelect");
    cmdAbort = ctl<CommandButton>(this, "cmdAbort");
    cmdImportPO = ctl<CommandButton>(this, "cmdImportPO");
    // Auto-default is turned off for all three buttons, since a Qt dialog would otherwise let
    // Enter press whichever of them has the focus instead of Select.
    for (CommandButton* b : {cmdSelect, cmdAbort, cmdImportPO})
        b->setAutoDefault(false);
    // The line Select takes is the one shown highlighted (lookups/RowPick.h); Enter
    // selects it as Select does.
    pick_ = new lookups::RowPick(*Grid);
    cmdSelect->setDefault(true);
    connect(Grid, &FlexGrid::Click, this, &frmQueryPO::Grid_Click);
    connect(cmdSelect, &CommandButton::Click, this, &frmQueryPO::cmdSelect_Click);
    connect(cmdAbort, &CommandButton::Click, this, &frmQueryPO::cmdAbort_Click);
    connect(cmdImportPO, &CommandButton::Click, this, &frmQueryPO::cmdImportPO_Click);
}

frmQueryPO::~frmQueryPO() = default;

void frmQueryPO::Form_Load()
{
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    Load_Grid_Title(QStringLiteral("QUERYPO"), 1, *Grid, nullptr, QString());
}

void frmQueryPO::Form_Activate()
{
    Reload_List();
}

QString frmQueryPO::listCall() const
{
    return QStringLiteral("exec get_po_detail ") + queryPOArg(QStringLiteral("QUERYPO")) + QStringLiteral(", ")
           + queryPOArg(txtClient->Text()) + QStringLiteral(", ") + queryPOArg(txtPO->Text());
}

void frmQueryPO::Reload_List()
{
    // Load_Grid puts the pointer back itself.
    pick_->quietly([this] {
        // One row is the title row alone. The old lines go first, so they do not stay on view
        // beside or in place of the new order's lines.
        Grid->setRows(1);
        Load_Grid(*Grid, listCall());
    });
    // The first row is opened after the quiet block has ended, once the new lines are in the grid.
    pick_->openOnFirstRow();
}

void frmQueryPO::Grid_Click()
{
    pick_->mark();
}

void frmQueryPO::cmdSelect_Click()
{
    // The current row may have moved without a click, so the mark is brought up to date before the
    // row is handed back as the answer.
    pick_->markIfMoved();
    // Cancel and the conversion do not write this Tag, which is how the opener tells a selection
    // from the other ways of closing.
    controls::setTag(Grid, QStringLiteral("SELECTED"));
    hide();
}

void frmQueryPO::cmdAbort_Click()
{
    hide();
}

QString frmQueryPO::convertCall() const
{
    // The checks run in the order client, purchase order, receipt, and the first missing value
    // ends the method with an empty call. The client is sent trimmed; the order and the receipt
    // are trimmed only for the test and sent as they stand.
    const QString client = vb::Trim(txtClient->Text());
    const QString order = txtPO->Text();
    const QString receipt = controls::tag(txtPO);
    if (client.isEmpty()) {
        queryPOBox(QStringLiteral("Please specify Client."));
        return QString();
    }
    if (vb::Trim(order).isEmpty()) {
        queryPOBox(QStringLiteral("Please specify Purchase Order."));
        return QString();
    }
    if (vb::Trim(receipt).isEmpty()) {
        queryPOBox(QStringLiteral("Please Specify Receipt Number."));
        return QString();
    }
    return QStringLiteral("convert_po2receipt ") + queryPOArg(client) + QStringLiteral(", ") + queryPOArg(receipt) + QStringLiteral(", ")
           + queryPOArg(order) + QStringLiteral(", ") + queryPOArg(g_oLogin->User_ID());
}

void frmQueryPO::cmdImportPO_Click()
{
    const QString call = convertCall();
    // An empty call means convertCall has already told the user what is missing, so nothing more
    // is said and the form stays open.
    if (call.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // An answer without its row tells nothing of what happened: say so and stay open, so
    // the user can look at the list again.
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("The purchase order was not converted."),
                     QStringLiteral("The server gave no answer. Please try again."), platform::vbCritical);
        return;
    }
    // Any status other than zero shows the server's two messages. The pop-up then closes in either
    // case, unlike an answer without a row, which keeps it open.
    if (long(vb::Val(rs->Text(QStringLiteral("sqlstatus")))) != 0)
        Show_Message(rs->Text(QStringLiteral("sqlmsg")), rs->Text(QStringLiteral("sqlmsg2")), platform::vbCritical);
    rs->Close();
    hide();
}

void registerQueryPO()
{
    forms::registerForm(QString::fromLatin1(framework::kQueryPOFormName), [] { return new frmQueryPO; });
}

} // namespace receiving
