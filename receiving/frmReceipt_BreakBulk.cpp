// The receipt screen's break bulk: the received quantity of a new line is packed onto
// customer pallets, one per sales-order requirement of the item, in the requirement
// frame over the details page; the second "BreakBulk" press books the packed quantities
// as receipt lines (and what is left over on the screen's own pallet).
//
// The save checks the whole packing before it books anything: a packed total above the
// received quantity, a packed row without a customer pallet or a rest without a pallet
// number stop it with the frame still open, so the user repacks instead of finding half
// the lines booked. Every line goes through the line save's answer handling, so a
// refusal is shown and pallets carry the suffix as every other receipt pallet does.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/Limits.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace receiving {

using namespace controls;
using namespace platform;

namespace {

// Grid columns the packing reads and writes by position.
constexpr int kSoCustomer = 0;
constexpr int kSoOrder = 1;
constexpr int kSoPallet = 4;
constexpr int kSoPacked = 5;

double packedQuantity(const FlexGrid& grid, int row)
{
    QString text = grid.TextMatrix(row, kSoPacked);
    return To_Double(text);
}

} // namespace

void frmReceipt::declareSalesOrderFrame()
{
    // Laid over the detail grid; a frame of the form, not of fraDetail, so that it stays
    // usable while the line entry is disabled.
    declareControls(this, {
        {Kind::Frame, "fraSalesOrder", "Sales Orders Requirements", 240, 4890, 11520, 2040, QString(), -1, Hidden},
        {Kind::FlexGrid, "grdSalesOrder", "", 120, 240, 6600, 1680, "fraSalesOrder"},
        {Kind::Label, "lblSOCustomer", "Customer", 6840, 285, 1560, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtSOCustomer", "", 8460, 240, 1680, 315, "fraSalesOrder", -1, Locked | NoTabStop},
        {Kind::Label, "lblSOSalesOrder", "Sales Order", 6840, 615, 1560, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtSOSalesOrder", "", 8460, 570, 1680, 315, "fraSalesOrder", -1, Locked | NoTabStop},
        {Kind::Label, "lblSOPallet", "Customer Pallet", 6840, 945, 1560, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtSOPallet", "", 8460, 900, 1680, 315, "fraSalesOrder"},
        {Kind::CommandButton, "cmdCustomerPallet", "New", 10200, 900, 900, 315, "fraSalesOrder"},
        {Kind::Label, "lblSOReqdQty", "Reqd Qty", 6840, 1275, 1560, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtSOReqdQty", "", 8460, 1230, 1680, 315, "fraSalesOrder", -1, Locked | NoTabStop | AlignRight},
        {Kind::TextBox, "txtSOuom", "", 10200, 1230, 900, 315, "fraSalesOrder", -1, Locked | NoTabStop},
        {Kind::Label, "lblSOPackedQty", "Packed Qty", 6840, 1605, 1560, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtSOPackedQty", "", 8460, 1560, 1680, 315, "fraSalesOrder", -1, AlignRight},
        {Kind::CommandButton, "cmdSOUpdate", "Update", 10200, 1560, 900, 315, "fraSalesOrder"},
    });
    fraSalesOrder = ctl<Frame>(this, QStringLiteral("fraSalesOrder"));
    grdSalesOrder = ctl<FlexGrid>(this, QStringLiteral("grdSalesOrder"));
    txtSOCustomer = ctl<TextBox>(this, QStringLiteral("txtSOCustomer"));
    txtSOSalesOrder = ctl<TextBox>(this, QStringLiteral("txtSOSalesOrder"));
    txtSOPallet = ctl<TextBox>(this, QStringLiteral("txtSOPallet"));
    txtSOuom = ctl<TextBox>(this, QStringLiteral("txtSOuom"));
    txtSOReqdQty = ctl<TextBox>(this, QStringLiteral("txtSOReqdQty"));
    txtSOPackedQty = ctl<TextBox>(this, QStringLiteral("txtSOPackedQty"));
    cmdCustomerPallet = ctl<CommandButton>(this, QStringLiteral("cmdCustomerPallet"));
    cmdSOUpdate = ctl<CommandButton>(this, QStringLiteral("cmdSOUpdate"));
}

void frmReceipt::connectBreakBulkEvents()
{
    connect(cmdBreakBulk, &CommandButton::Click, this, &frmReceipt::cmdBreakBulk_Click);
    connect(grdSalesOrder, &FlexGrid::Click, this, &frmReceipt::grdSalesOrder_Click);
    connect(cmdCustomerPallet, &CommandButton::Click, this, &frmReceipt::cmdCustomerPallet_Click);
    connect(cmdSOUpdate, &CommandButton::Click, this, &frmReceipt::cmdSOUpdate_Click);
}

void frmReceipt::Close_SO_Requirements()
{
    fraSalesOrder->setVisible(false);
    fraDetail->setEnabled(true);
    fraReceiptCommand->setEnabled(true);
}

void frmReceipt::cmdBreakBulk_Click()
{
    if (vb::Trim(cboItemNo->Text()).isEmpty() || !(vb::Val(txtQty2->Text()) > 0)) {
        Close_SO_Requirements();
        return;
    }
    if (g_oLogin->User_ID() != u"TORVEKA1") {
        platform::ui().msgBox(QStringLiteral("Function is currently not available"), vbInformation,
                              QCoreApplication::applicationName());
        return;
    }
    if (!vb::Trim(txtLineNo->Text()).isEmpty())
        return; // break bulk makes new lines only
    if (fraSalesOrder->isHidden()) {
        fraSalesOrder->setVisible(true);
        fraSalesOrder->raise();
        fraDetail->setEnabled(false);
        fraReceiptCommand->setEnabled(false);
        Load_SO_Requirements();
        return;
    }
    // A packing the save refused stays open for the user to repack.
    if (Save_BreakBulk_Lines())
        Close_SO_Requirements();
}

void frmReceipt::Load_SO_Requirements()
{
    Load_Grid_Title(QStringLiteral("RCSO"), 3, *grdSalesOrder, nullptr, QString());
    Load_Grid(*grdSalesOrder,
              framework::callText(QStringLiteral("item_so_requirement "), {cboClient->Text(), cboItemNo->Text()}));
    nSalesOrderRow = 0;
    for (TextBox* box : {txtSOCustomer, txtSOSalesOrder, txtSOPallet, txtSOuom, txtSOReqdQty, txtSOPackedQty})
        box->setText(QString());
    controls::setTag(txtSOCustomer, QString());
}

void frmReceipt::grdSalesOrder_Click()
{
    if (grdSalesOrder->Rows() < 2)
        return;
    nSalesOrderRow = Grid_Select_Row(nSalesOrderRow, *grdSalesOrder);
    const int row = grdSalesOrder->Row();
    if (row < 1)
        return;
    txtSOCustomer->setText(grdSalesOrder->TextMatrix(row, kSoCustomer));
    txtSOSalesOrder->setText(grdSalesOrder->TextMatrix(row, kSoOrder));
    txtSOPallet->setText(grdSalesOrder->TextMatrix(row, kSoPallet));
    controls::setTag(txtSOCustomer, QString::number(row));
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("item_so_requirement "),
                                             {cboClient->Text(), cboItemNo->Text(), txtSOCustomer->Text(),
                                              txtSOSalesOrder->Text()}));
    if (!rs || rs->Eof())
        return;
    const QString uom = rs->Text(QStringLiteral("UOM"));
    if (!vb::Trim(uom).isEmpty() && txtSOPallet->Text().isEmpty())
        txtSOPallet->setText(rs->Text(QStringLiteral("last_pallet")));
    txtSOuom->setText(uom);
    txtSOReqdQty->setText(rs->Text(QStringLiteral("Qty")));
    txtSOPackedQty->setText(rs->Text(QStringLiteral("stock_qty")));
    rs.reset();
    if (vb::Trim(txtSOPackedQty->Text()).isEmpty())
        txtSOPackedQty->setText(txtSOReqdQty->Text());
}

void frmReceipt::cmdCustomerPallet_Click()
{
    const QString stored = vb::Trim(Get_Next_Pallet_No(cboClient->Text(), cboCustomer->Text()));
    if (!stored.isEmpty())
        txtSOPallet->setText(vb::Left(stored, int(stored.size()) - 1));
}

double frmReceipt::Packed_SO_Total() const
{
    double total = 0;
    for (int row = 1; row < grdSalesOrder->Rows(); ++row)
        total += packedQuantity(*grdSalesOrder, row);
    return total;
}

void frmReceipt::cmdSOUpdate_Click()
{
    const int row = int(vb::Val(controls::tag(txtSOCustomer)));
    if (grdSalesOrder->Rows() < 2 || row == 0)
        return;
    if (vb::Trim(txtSOPallet->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Customer Paller number."), QString(), vbCritical);
        return;
    }
    if (row < 1 || row >= grdSalesOrder->Rows())
        return; // the grid was reloaded since the row was chosen
    QString packed = txtSOPackedQty->Text();
    grdSalesOrder->setTextMatrix(row, kSoPallet, txtSOPallet->Text());
    grdSalesOrder->setTextMatrix(row, kSoPacked, QString::number(To_Double(packed)));
    QString received = txtQty2->Text();
    if (framework::Falls_Short(To_Double(received), Packed_SO_Total()))
        Show_Message(QStringLiteral("Total quantity packed Exceeded quantity received."), QStringLiteral("Please repack."),
                     vbCritical);
}

bool frmReceipt::Save_BreakBulk_Lines()
{
    const int rows = grdSalesOrder->Rows();
    if (rows < 2)
        return true;
    QString receivedText = txtQty2->Text();
    const double received = To_Double(receivedText);
    const double total = Packed_SO_Total();
    // Booking more than came in would create stock that does not exist.
    if (received < total) {
        Show_Message(QStringLiteral("Total quantity packed Exceeded quantity received."), QStringLiteral("Please repack."),
                     vbCritical);
        return false;
    }
    for (int row = 1; row < rows; ++row) {
        if (packedQuantity(*grdSalesOrder, row) > 0 && vb::Trim(grdSalesOrder->TextMatrix(row, kSoPallet)).isEmpty()) {
            Show_Message(QStringLiteral("Please specify Customer Paller number."),
                         QStringLiteral("Sales order %1 has a packed quantity but no pallet.")
                             .arg(grdSalesOrder->TextMatrix(row, kSoOrder)),
                         vbCritical);
            return false;
        }
    }
    QString rest;
    if (received > total) {
        rest = vb::Trim(cboPallet->Text());
        if (rest.isEmpty())
            rest = vb::Trim(Next_Receipt_Pallet());
        if (rest.isEmpty()) {
            Show_Message(QStringLiteral("No pallet number could be given to the line."),
                         QStringLiteral("Please set up the PALLET number series, or type a pallet number."), vbCritical);
            return false;
        }
    }
    txtLineStatus->setText(QStringLiteral("WAITING"));
    for (int row = 1; row < rows; ++row) {
        const double packed = packedQuantity(*grdSalesOrder, row);
        if (packed > 0)
            Send_Receipt_Line(packed, grdSalesOrder->TextMatrix(row, kSoOrder),
                              vb::Trim(grdSalesOrder->TextMatrix(row, kSoPallet)) + g_sPalletSuffix);
    }
    if (received > total)
        Send_Receipt_Line(received - total, QString(), rest + g_sPalletSuffix);
    cmdClear();
    Load_Receipt_Detail_Grid();
    return true;
}

} // namespace receiving
