/*
 * Keeps a grid of carton numbers in step with the server's list for one order. Activation loads
 * the list; a scan or a double click goes through Update_Carton, which calls the server first and
 * changes the grid only once the answer reports success. The tag of cmdAction holds the mode that
 * a scan uses. Row 0 of the grid is the title, so cartons start at row 1, and the row count tells
 * cmdProcess_Click whether there is anything to process.
 */
#include "sales_orders/frmSOCarton.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace sales_orders {

namespace {

// Each sign is the button's caption and tag and also the action argument sent to
// sales_carton_update.
const QString kAdd = QStringLiteral("+");
const QString kRemove = QStringLiteral("-");

QString cartonText(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

} // namespace

frmSOCarton::frmSOCarton()
    : OrderToolDialog(QStringLiteral("frmSOCarton"), QStringLiteral("Sales Order Carton"), 6000, 6360)
{
    using namespace controls;
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 240, 285, 1440, 255},
        {Kind::TextBox, "txtClient", "", 1800, 240, 1800, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblOrderNo", "Sales Order", 240, 705, 1440, 255},
        {Kind::TextBox, "txtOrderNo", "", 1800, 660, 2400, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblCustomer", "Customer", 240, 1125, 1440, 255},
        {Kind::TextBox, "txtCustomer", "", 1800, 1080, 2400, 315, QString(), -1, Locked | NoTabStop},
        {Kind::Label, "lblScan", "Scan to Select", 240, 1545, 1440, 255},
        {Kind::TextBox, "txtScan", "", 1800, 1500, 2400, 315},
        {Kind::CommandButton, "cmdAction", "+", 4320, 1470, 480, 375},
        {Kind::FlexGrid, "Grid", "", 240, 1980, 5520, 3600},
        {Kind::CommandButton, "cmdProcess", "Process", 4440, 5760, 1320, 420},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtOrderNo = ctl<TextBox>(this, "txtOrderNo");
    txtCustomer = ctl<TextBox>(this, "txtCustomer");
    txtScan = ctl<TextBox>(this, "txtScan");
    cmdAction = ctl<CommandButton>(this, "cmdAction");
    Grid = ctl<FlexGrid>(this, "Grid");
    cmdProcess = ctl<CommandButton>(this, "cmdProcess");
    cmdAction->setTag(kAdd);
    Grid->setToolTipText(QStringLiteral("Double Click row to REMOVE"));
    // Enter ends a scan, and in a Qt dialog it would also press an auto-default button.
    for (CommandButton* b : {cmdAction, cmdProcess})
        b->setAutoDefault(false);
    connect(txtScan, &TextBox::KeyPress, this, &frmSOCarton::txtScan_KeyPress);
    connect(cmdAction, &CommandButton::Click, this, &frmSOCarton::cmdAction_Click);
    connect(Grid, &FlexGrid::DblClick, this, &frmSOCarton::Grid_DblClick);
    connect(cmdProcess, &CommandButton::Click, this, &frmSOCarton::cmdProcess_Click);
}

frmSOCarton::~frmSOCarton() = default;

void frmSOCarton::Form_Load()
{
    OrderToolDialog::Form_Load();
    Load_Grid_Title(QStringLiteral("SOCARTON"), 0, *Grid, nullptr, QString());
}

void frmSOCarton::Form_Activate()
{
    OrderToolDialog::Form_Activate();
    Load_Cartons();
}

// Fixes the title row only while a carton row follows it: 1 row gives 0 fixed rows, 2 rows give 1.
// Call it after every change of the row count.
void frmSOCarton::setFixedTitle()
{
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmSOCarton::Load_Cartons()
{
    // Unfixes the title first, then cuts the grid back to it, so the cartons from an earlier
    // activation go and the titles stay.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
            QStringLiteral("sales_carton_get"), {cartonText(txtClient->Text()), cartonText(txtOrderNo->Text())}))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const int row = Grid->Rows();
            Grid->setRows(row + 1);
            Grid->setTextMatrix(row, 0, rs->Text(QStringLiteral("carton_no")));
        }
        rs->Close();
    }
    setFixedTitle();
}

// Character 13 is Enter. It sends the field's text in the current mode, and the box is emptied
// whether or not the server accepted it, ready for the next scan.
void frmSOCarton::txtScan_KeyPress(int& KeyAscii)
{
    KeyAscii = framework::upperCaseKey(KeyAscii);
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    Update_Carton(txtScan->Text(), cmdAction->Tag());
    txtScan->setText(QString());
    Set_Focus(txtScan);
}

void frmSOCarton::cmdAction_Click()
{
    const QString mode = cmdAction->Tag() == kAdd ? kRemove : kAdd;
    cmdAction->setCaption(mode);
    cmdAction->setTag(mode);
    Set_Focus(txtScan);
}

// A double click removes the row's carton whatever the mode switch shows.
void frmSOCarton::Grid_DblClick()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Update_Carton(Grid->TextMatrix(Grid->Row(), 0), kRemove);
}

// An empty carton number or an absent answer leaves the grid as it was. The row is looked up by
// the number the server returned, not the one typed.
void frmSOCarton::Update_Carton(const QString& carton, const QString& action)
{
    if (carton.isEmpty())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Procedure_Call(
        QStringLiteral("sales_carton_update"),
        {cartonText(g_oLogin->User_ID()), cartonText(txtClient->Text()), cartonText(txtOrderNo->Text()),
         cartonText(txtCustomer->Text()), cartonText(carton), cartonText(action)}));
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    const QString answered = rs->Text(QStringLiteral("carton_no"));
    rs->Close();
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // Row 0 stands for not found here, as it is the title. Adding a carton already listed
    // therefore leaves one row for it.
    const long row = Grid_Find_Row(answered, *Grid, 0);
    if (action == kRemove) {
        if (row > 0) {
            // Removing the last carton leaves just the title row, which must not be fixed then;
            // setFixedTitle below settles it again.
            Grid->setFixedRows(0);
            Grid->RemoveItem(int(row));
        }
    } else if (row == 0) {
        const int added = Grid->Rows();
        Grid->setRows(added + 1);
        Grid->setTextMatrix(added, 0, answered);
    }
    setFixedTitle();
}

void frmSOCarton::cmdProcess_Click()
{
    if (Grid->Rows() <= 1) {
        Show_Message(QStringLiteral("No Carton is selected."), QString(), platform::vbCritical);
        return;
    }
    // Sends no carton numbers, just the user and the order's keys; the cartons were already
    // recorded scan by scan.
    Execute_Update(Procedure_Call(QStringLiteral("sales_carton_detail_create"),
                                  {cartonText(g_oLogin->User_ID()), cartonText(txtClient->Text()),
                                   cartonText(txtOrderNo->Text()), cartonText(txtCustomer->Text())}));
    Unload();
}

void registerSOCarton()
{
    forms::registerForm(QStringLiteral("frmSOCarton"), [] { return new frmSOCarton; });
}

} // namespace sales_orders
