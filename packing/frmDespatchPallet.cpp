/*
 * Lists the delivery pallets of one sales order and lets the user change the measures, packing
 * type and pack count of the chosen one. Each activation reads the list for the client and sales
 * order in the two locked boxes, so the opener must fill them before the screen is activated. A
 * grid click copies the row into the editor boxes, and Update sends those boxes to the server and
 * reads the list again. Reading the list ends in the same click handler, so the editor follows the
 * grid without the user doing anything.
 */
#include "packing/frmDespatchPallet.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Numbering.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"

using namespace controls;

namespace {

// The list's columns, in grid order.
const char* const kPalletColumns[] = {"pallet_no", "Height", "Depth", "Width", "weight", "packing_unit",
                                      "pack_count"};

} // namespace

// Declares the controls first, because the member pointers are then looked up by name and the
// signals connected through those pointers. The lookup names must match the declared ones,
// including the capital in TxtWidth.
frmDespatchPallet::frmDespatchPallet() : Dialog(QStringLiteral("frmDespatchPallet"), 9000, 6240)
{
    setCaption(QStringLiteral("Pallet Dimensions Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    // The order's own boxes are locked and skipped by Tab: they are the key for both the read and
    // the update, so a typed change would send a pallet to another order.
    const unsigned shown = Locked | NoTabStop;
    const QString order = QStringLiteral("fraOrder");
    const QString editor = QStringLiteral("fraPallet");
    declareControls(this, {
        {Kind::Frame, order, "", 120, 60, 8760, 1140},
        {Kind::Label, "lblClient", "Client", 120, 270, 1300, 255, order},
        {Kind::TextBox, "txtClient", "", 1440, 240, 2000, 315, order, -1, shown},
        {Kind::Label, "lblSalesOrder", "Sales Order", 3720, 270, 1500, 255, order},
        {Kind::TextBox, "txtSalesOrder", "", 5280, 240, 2200, 315, order, -1, shown},
        {Kind::Label, "lblCustomer", "Customer", 120, 690, 1300, 255, order},
        {Kind::TextBox, "txtCustomer", "", 1440, 660, 2000, 315, order, -1, shown},
        {Kind::Label, "lblDeliveryOrder", "Delivery Order", 3720, 690, 1500, 255, order},
        {Kind::TextBox, "txtDeliveryOrder", "", 5280, 660, 2200, 315, order, -1, shown},
        {Kind::FlexGrid, "Grid", "", 120, 1320, 8760, 2700},
        {Kind::Frame, editor, "", 120, 4140, 8760, 1320},
        {Kind::Label, "lblPallet", "Packing ID", 120, 270, 1300, 255, editor},
        {Kind::TextBox, "txtPallet", "", 1440, 240, 2000, 315, editor},
        {Kind::Label, "lblPackingUnit", "Packing Type", 3600, 270, 1500, 255, editor},
        {Kind::ComboBox, "cboPackingUnit", "", 5160, 240, 1500, 315, editor, -1, 0, 2},
        {Kind::Label, "lblPackCount", "Pack Count", 6780, 270, 1100, 255, editor},
        {Kind::TextBox, "txtPackCount", "", 7920, 240, 720, 315, editor, -1, AlignRight},
        {Kind::Label, "lblHeight", "Height", 120, 750, 700, 255, editor},
        {Kind::TextBox, "txtHeight", "", 840, 720, 1000, 315, editor, -1, AlignRight},
        {Kind::Label, "lblDepth", "Depth", 1980, 750, 700, 255, editor},
        {Kind::TextBox, "txtDepth", "", 2700, 720, 1000, 315, editor, -1, AlignRight},
        {Kind::Label, "lblWidth", "Width", 3840, 750, 700, 255, editor},
        {Kind::TextBox, "TxtWidth", "", 4560, 720, 1000, 315, editor, -1, AlignRight},
        {Kind::Label, "lblWeight", "Weight (kg)", 5700, 750, 1200, 255, editor},
        {Kind::TextBox, "txtWeight", "", 6960, 720, 1200, 315, editor, -1, AlignRight},
        {Kind::CommandButton, "cmdUpdate", "Update", 5880, 5580, 1440, 435},
        {Kind::CommandButton, "cmdExit", "Close", 7440, 5580, 1440, 435},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtSalesOrder = ctl<TextBox>(this, "txtSalesOrder");
    txtCustomer = ctl<TextBox>(this, "txtCustomer");
    txtDeliveryOrder = ctl<TextBox>(this, "txtDeliveryOrder");
    Grid = ctl<FlexGrid>(this, "Grid");
    txtPallet = ctl<TextBox>(this, "txtPallet");
    txtHeight = ctl<TextBox>(this, "txtHeight");
    txtDepth = ctl<TextBox>(this, "txtDepth");
    TxtWidth = ctl<TextBox>(this, "TxtWidth");
    txtWeight = ctl<TextBox>(this, "txtWeight");
    cboPackingUnit = ctl<ComboBox>(this, "cboPackingUnit");
    txtPackCount = ctl<TextBox>(this, "txtPackCount");
    cmdUpdate = ctl<CommandButton>(this, "cmdUpdate");
    cmdExit = ctl<CommandButton>(this, "cmdExit");
    connect(Grid, &FlexGrid::Click, this, &frmDespatchPallet::Grid_Click);
    connect(cmdUpdate, &CommandButton::Click, this, &frmDespatchPallet::cmdUpdate_Click);
    connect(cmdExit, &CommandButton::Click, this, &frmDespatchPallet::cmdExit_Click);
}

void frmDespatchPallet::Form_Load()
{
    Setup_Screen(this, setupPosition_, false);
    Load_Grid_Title(QStringLiteral("DESPATCHPALLET"), 0, *Grid, nullptr, QString());
    Grid->setRows(1);
    Translate_Form(this);
    for (const char* unit : {"PALLET", "CARTON", "UNIT"})
        cboPackingUnit->AddItem(QString::fromLatin1(unit));
    // Needs the items added above. PALLET stays chosen until a row's own unit is looked up in
    // Grid_Click.
    cboPackingUnit->setListIndex(0);
    setLoadTime(platform::now());
}

void frmDespatchPallet::Form_Activate()
{
    // Logged with an empty last argument on activation; Form_Unload logs the same caption and load
    // time again with the closing time filled in.
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Despatch_Pallets();
}

void frmDespatchPallet::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

// Cuts the grid back to its heading and appends one tab-separated row per record. When the server
// gives no answer, only the heading is left.
void frmDespatchPallet::Load_Despatch_Pallets()
{
    // Cutting to one row would leave nothing but a fixed row, so the heading is unfixed first and
    // fixed again below once there is a data row under it.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    if (auto rs = ExecuteSQL(framework::callText(QStringLiteral("delivery_pallet_get "),
                                                 {txtClient->Text(), txtSalesOrder->Text()}))) {
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (const char* column : kPalletColumns)
                cells << rs->Text(QString::fromLatin1(column));
            // Pallets are listed as every screen shows them: without the stored suffix.
            cells[0] = framework::shownPalletId(cells[0]);
            Grid->AddItem(cells.join(u'\t'));
        }
        rs->Close();
    }
    // Two pallets give three rows and a fixed heading; no pallets give one row and no fixed one.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    Grid_Click();
}

// Runs for a user's click and at the end of each load. With no pallet listed it returns early and
// the editor keeps its text. The column numbers follow kPalletColumns, so a change there must be
// repeated here.
void frmDespatchPallet::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_lLastRow = Grid_Select_Row(m_lLastRow, *Grid);
    const int row = Grid->Row();
    if (row < 1)
        return;
    txtPallet->setText(Grid->TextMatrix(row, 0));
    txtHeight->setText(Grid->TextMatrix(row, 1));
    txtDepth->setText(Grid->TextMatrix(row, 2));
    TxtWidth->setText(Grid->TextMatrix(row, 3));
    txtWeight->setText(Grid->TextMatrix(row, 4));
    Find_In_List(Grid->TextMatrix(row, 5), cboPackingUnit);
    txtPackCount->setText(Grid->TextMatrix(row, 6));
}

// Sends the arguments by position: height, depth and width come in that order, and the text and
// number forms must stay with their own fields.
void frmDespatchPallet::cmdUpdate_Click()
{
    const auto C = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    const auto N = [](const QString& text) { return Sql_Value(text, QStringLiteral("N")); };
    // The list shows IDs without the stored suffix, so the stored form is made again here; an
    // empty box is passed on as empty.
    const QString pallet = txtPallet->Text().isEmpty() ? QString() : framework::storedPalletId(txtPallet->Text());
    const QStringList values{C(txtClient->Text()),        C(pallet),                N(txtHeight->Text()),
                             N(txtDepth->Text()),         N(TxtWidth->Text()),      N(txtWeight->Text()),
                             C(txtSalesOrder->Text()),    C(txtDeliveryOrder->Text()), C(txtCustomer->Text()),
                             C(cboPackingUnit->Text()),   N(txtPackCount->Text()),
                             C(g_oLogin ? g_oLogin->User_ID() : QString()), C(QStringLiteral("Y"))};
    // The server's refusal is shown; the list then shows what it holds either way.
    Execute_Update(QStringLiteral("delivery_pallet_update ") + values.join(QStringLiteral(", ")), true);
    // Also runs after a refusal, so typed values that were not accepted give way to those of the
    // selected row.
    Load_Despatch_Pallets();
}

void frmDespatchPallet::cmdExit_Click()
{
    Unload();
}
