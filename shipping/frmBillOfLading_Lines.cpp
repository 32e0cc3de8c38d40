// The bill of lading's goods and freight-charge lines: each tab's grid, the row copied
// into the inputs by a click (its line key kept in the first input's Tag), the charge's
// amount computed from revenue tons and rate, Save of a new or clicked line, Delete of the
// clicked line after a question, and Clear.

#include "shipping/frmBillOfLading.h"

#include "controls/ComboBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "shipping/SqlArgs.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace shipping {

namespace {

// Cell (row, column) of a grid as the screen reads it: by position in TextArray.
QString cell(const controls::FlexGrid* grid, int row, int column)
{
    // Cells are numbered through the grid row by row, both counts starting at 0 and the title
    // being row 0. With five columns, row 2, column 3 is cell 2 * 5 + 3 = 13.
    return grid->TextArray(row * grid->Cols() + column);
}

} // namespace

void frmBillOfLading::declareLines()
{
    using namespace controls;
    // Both frames take the same position and size as the header's frame, so no more than one of
    // the three may be visible. The inputs lie below the grid of their frame and are filled from
    // it by a click.
    declareControls(this, {
        {Kind::Frame, "fraDetail", "Details", 180, 1530, 11640, 7020},
        {Kind::FlexGrid, "Grid", "", 120, 300, 11400, 3900, "fraDetail"},
        {Kind::Label, "lblMark", "Marks / Containers / Seals", 120, 4320, 5520, 255, "fraDetail"},
        {Kind::TextBox, "txtMark", "", 120, 4590, 5520, 1200, "fraDetail", -1, MultiLine},
        {Kind::Label, "lblNumPack", "Number/Kind of Packages/Descriptions of Goods", 5880, 4320, 5640, 255,
         "fraDetail"},
        {Kind::TextBox, "txtNumPack", "", 5880, 4590, 5640, 1200, "fraDetail", -1, MultiLine},
        {Kind::Label, "lblWeight", "Gross Weight (Kg)", 120, 5955, 1800, 255, "fraDetail"},
        {Kind::TextBox, "txtWeight", "", 1980, 5910, 1800, 315, "fraDetail", -1, AlignRight},
        {Kind::Label, "lblVolume", "Volume (M3)", 5880, 5955, 1800, 255, "fraDetail"},
        {Kind::TextBox, "txtVolume", "", 7740, 5910, 1800, 315, "fraDetail", -1, AlignRight},

        {Kind::Frame, "fraCharge", "Freight and Charges", 180, 1530, 11640, 7020},
        {Kind::FlexGrid, "grdCharge", "", 120, 300, 11400, 3900, "fraCharge"},
        {Kind::Label, "lblFreightCharge", "Freight and Charges", 120, 4365, 1800, 255, "fraCharge"},
        {Kind::TextBox, "txtFreightCharge", "", 1980, 4320, 4560, 315, "fraCharge"},
        {Kind::Label, "lblRTon", "Revenue Ton", 120, 4755, 1800, 255, "fraCharge"},
        {Kind::TextBox, "txtRTon", "", 1980, 4710, 1500, 315, "fraCharge", -1, AlignRight},
        {Kind::Label, "lblRate", "Rate", 3720, 4755, 900, 255, "fraCharge"},
        {Kind::TextBox, "txtRate", "", 4680, 4710, 1860, 315, "fraCharge", -1, AlignRight},
        {Kind::Label, "lblUOM", "UOM", 120, 5145, 1800, 255, "fraCharge"},
        {Kind::ComboBox, "cboUOM", "", 1980, 5100, 1500, 315, "fraCharge"},
        {Kind::Label, "lblAmount", "Amount", 3720, 5145, 900, 255, "fraCharge"},
        {Kind::TextBox, "txtAmount", "", 4680, 5100, 1860, 315, "fraCharge", -1, AlignRight},
        {Kind::Label, "lblPayMode", "Payment Mode", 6840, 4365, 1800, 255, "fraCharge"},
        {Kind::TabStrip, "tabPayMode", "", 6840, 4650, 3000, 765, "fraCharge"},
    });
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    fraCharge_ = ctl<Frame>(this, QStringLiteral("fraCharge"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    grdCharge_ = ctl<FlexGrid>(this, QStringLiteral("grdCharge"));
    cboUOM_ = ctl<ComboBox>(this, QStringLiteral("cboUOM"));
    tabPayMode_ = ctl<TabStrip>(this, QStringLiteral("tabPayMode"));
    // The keys matter beyond the strip: a charge's save sends the selected key as its payment
    // mode, and a click on a charge finds the tab again from the key in the grid.
    tabPayMode_->Tabs().Add(1, QStringLiteral("P"), QStringLiteral("Prepaid"));
    tabPayMode_->Tabs().Add(2, QStringLiteral("C"), QStringLiteral("Collect"));
    box("txtMark")->setMaxLength(255);
    box("txtNumPack")->setMaxLength(255);
    box("txtWeight")->setMaxLength(50);
    box("txtVolume")->setMaxLength(50);
    box("txtFreightCharge")->setMaxLength(50);
    // Both stay hidden until tabPage_Click() shows the one whose tab is selected.
    fraDetail_->setVisible(false);
    fraCharge_->setVisible(false);
}

// ---- load ---------------------------------------------------------------------------------

void frmBillOfLading::Load_Bill_Lading_Detail()
{
    // Drops the lines of the earlier read and keeps the title row.
    Grid_->setRows(1);
    Load_Grid(*Grid_, QStringLiteral("bill_lading_detail_get ") + C(number()));
    // The remembered row belongs to the old content of the grid and must not be passed to
    // Grid_Select_Row() for the new one.
    detailRow_ = 0;
    // Clears the goods inputs and the line key, because the goods tab is the one shown. The method
    // must not be called with the header tab active: cmdClear() follows tab_ and would then clear
    // the bill itself.
    cmdClear();
}

void frmBillOfLading::Load_Bill_Lading_Charge()
{
    grdCharge_->setRows(1);
    // Unlike the goods, the charges are read by number and client. The rest follows
    // Load_Bill_Lading_Detail(), including the need for its own tab to be the one shown.
    Load_Grid(*grdCharge_, QStringLiteral("bill_lading_charge_get ") + C(number()) + QStringLiteral(", ") + C(client()));
    chargeRow_ = 0;
    cmdClear();
}

// ---- row clicks ---------------------------------------------------------------------------

void frmBillOfLading::Grid_Click()
{
    // With the title row alone there is no line to copy, and the inputs keep their text.
    if (Grid_->Rows() < 2)
        return;
    // Kept before Grid_Select_Row() is given the grid, so that all cells below come from the row
    // that was clicked.
    const int row = Grid_->Row();
    detailRow_ = Grid_Select_Row(detailRow_, *Grid_);
    // Column 0 holds the line key. From the Tag it goes into the next Save, which then changes
    // this line, and into Delete.
    box("txtMark")->setTag(cell(Grid_, row, 0));
    box("txtMark")->setText(cell(Grid_, row, 1));
    box("txtNumPack")->setText(cell(Grid_, row, 2));
    box("txtWeight")->setText(cell(Grid_, row, 3));
    box("txtVolume")->setText(cell(Grid_, row, 4));
}

void frmBillOfLading::grdCharge_Click()
{
    if (grdCharge_->Rows() < 2)
        return;
    const int row = grdCharge_->Row();
    chargeRow_ = Grid_Select_Row(chargeRow_, *grdCharge_);
    box("txtFreightCharge")->setTag(cell(grdCharge_, row, 0));
    box("txtFreightCharge")->setText(cell(grdCharge_, row, 1));
    // Tons and rate go in before the amount. Their Change handler writes the product into the
    // amount box, and in the reverse order that product could replace the stored amount.
    box("txtRTon")->setText(cell(grdCharge_, row, 2));
    box("txtRate")->setText(cell(grdCharge_, row, 3));
    cboUOM_->setText(cell(grdCharge_, row, 4));
    // The stored amount, prepaid or collect (a line fills one), not the product.
    box("txtAmount")->setText(cell(grdCharge_, row, 5) + cell(grdCharge_, row, 6));
    // Column 7 holds the payment mode's key, P or C, which is turned into the tab's index so that
    // the strip shows the mode of this line.
    tabPayMode_->Tabs().Item(int(Get_Tab_Index(cell(grdCharge_, row, 7), *tabPayMode_)))->setSelected(true);
}

// ---- amount -------------------------------------------------------------------------------

QString frmBillOfLading::amountText(const QString& revenueTons, const QString& rate)
{
    QString tons = revenueTons;
    QString price = rate;
    // For 2.5 revenue tons at a rate of 40 the result is 100. No rounding is applied here.
    return vb::CStr(To_Double(tons) * To_Double(price));
}

void frmBillOfLading::recomputeAmount()
{
    // Overwrites whatever the amount box holds. The save sends the text of that box and does not
    // compute the product again.
    box("txtAmount")->setText(amountText(box("txtRTon")->Text(), box("txtRate")->Text()));
}

// ---- save, delete, clear ------------------------------------------------------------------

QString frmBillOfLading::detailSaveText() const
{
    return QStringLiteral("bill_lading_detail_update ") + BillOfLadingDetail().join(QStringLiteral(", "));
}

QStringList frmBillOfLading::BillOfLadingDetail() const
{
    // The order is that of the procedure's arguments. The second is the line key from the Tag: it
    // is empty for a new line and filled after a click in the grid.
    return QStringList{C(number()),
                         C(box("txtMark")->Tag()),
                         C(box("txtMark")->Text()),
                         C(box("txtNumPack")->Text()),
                         N(box("txtWeight")->Text()),
                         N(box("txtVolume")->Text()),
                         C(g_oLogin->User_ID())};
}

QString frmBillOfLading::chargeSaveText() const
{
    return QStringLiteral("bill_lading_charge_update ") + BillOfLadingCharge().join(QStringLiteral(", "));
}

QStringList frmBillOfLading::BillOfLadingCharge() const
{
    // The strip may have no tab selected; the mode then goes out as an empty value and the null
    // pointer is not used.
    controls::Tab* mode = tabPayMode_->SelectedItem();
    // Here the client comes second and the line key third, one place later than in a goods line.
    // The amount is sent as shown, whether computed or typed over.
    return QStringList{C(number()),
                         C(client()),
                         C(box("txtFreightCharge")->Tag()),
                         C(box("txtFreightCharge")->Text()),
                         N(box("txtRTon")->Text()),
                         N(box("txtRate")->Text()),
                         C(cboUOM_->Text()),
                         N(box("txtAmount")->Text()),
                         C(mode ? mode->Key() : QString()),
                         C(g_oLogin->User_ID())};
}

// A refused line stays in the inputs for correction; a saved one is read back with the
// grid, which leaves the inputs ready for a new line.
void frmBillOfLading::saveLine(const QString& text, void (frmBillOfLading::*reload)())
{
    // The caller built the text from the inputs before this call, so the reload at the end may
    // clear them.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("The server gave no answer: the line was not saved."),
                     QStringLiteral("Please try again."), platform::vbCritical);
        return;
    }
    const StatusRow answer = StatusRow::read(*rs);
    // Has to return before the reload, which ends in cmdClear() and would wipe the input the user
    // is meant to correct. A successful save shows no message; the line appears in the grid
    // instead.
    if (answer.sqlstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, platform::vbCritical);
        return;
    }
    (this->*reload)();
}

void frmBillOfLading::Save_Bill_Lading_Detail()
{
    // The text and the reload must belong to the same tab, since the reload fills that tab's grid
    // and clears the inputs of the tab shown.
    saveLine(detailSaveText(), &frmBillOfLading::Load_Bill_Lading_Detail);
}

void frmBillOfLading::Save_Bill_Lading_Charge()
{
    saveLine(chargeSaveText(), &frmBillOfLading::Load_Bill_Lading_Charge);
}

// A line goes only once it was chosen and the user confirms; a refusal is shown as one.
void frmBillOfLading::deleteLine(const char* procedure, const QString& lineKey, void (frmBillOfLading::*reload)())
{
    // The key is empty after a load or a clear, so text typed for a new line cannot be taken for a
    // line to delete.
    if (vb::Trim(lineKey).isEmpty()) {
        Show_Message(QStringLiteral("Please choose the line to delete from the list."), QString(),
                     platform::vbInformation);
        return;
    }
    // No is the default button, and anything but Yes returns with the grid, the inputs and the key
    // unchanged.
    if (platform::ui().msgBox(QStringLiteral("Delete the selected line?"),
                              platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QLatin1String(procedure) + QStringLiteral(" ") + C(number())
                                                         + QStringLiteral(", ") + C(lineKey) + QStringLiteral(", ")
                                                         + C(g_oLogin->User_ID()));
    // The reload after this block runs for a refusal as well, so the grid shows the lines the
    // server now holds, whatever became of the request.
    if (rs && !rs->Eof()) {
        const StatusRow answer = StatusRow::read(*rs);
        if (answer.sqlstatus != 0)
            Show_Message(answer.sqlmsg, answer.sqlmsg2, platform::vbCritical);
    }
    (this->*reload)();
}

void frmBillOfLading::Delete_Bill_Lading_Detail()
{
    // The key comes from the Tag that Grid_Click() filled, not from the grid's current row, so the
    // line deleted is the one copied into the inputs.
    deleteLine("bill_lading_detail_delete", box("txtMark")->Tag(), &frmBillOfLading::Load_Bill_Lading_Detail);
}

void frmBillOfLading::Delete_Bill_Lading_Charge()
{
    deleteLine("bill_lading_charge_delete", box("txtFreightCharge")->Tag(), &frmBillOfLading::Load_Bill_Lading_Charge);
}

void frmBillOfLading::Clear_Bill_Lading_Detail()
{
    // The Tag goes together with the text. If the key stayed, the next Save would send the new
    // text under the line clicked before.
    box("txtMark")->setTag(QString());
    for (const char* name : {"txtMark", "txtNumPack", "txtWeight", "txtVolume"})
        box(name)->setText(QString());
}

void frmBillOfLading::Clear_Bill_Lading_Charge()
{
    // Without its key the next charge is saved as a new line. The unit and the payment mode are
    // not touched and carry over to it.
    box("txtFreightCharge")->setTag(QString());
    // The amount comes last because emptying tons or rate can run recomputeAmount(), which writes
    // a product into the amount box; cleared at the end, the box stays empty.
    for (const char* name : {"txtFreightCharge", "txtRTon", "txtRate", "txtAmount"})
        box(name)->setText(QString());
}

} // namespace shipping
