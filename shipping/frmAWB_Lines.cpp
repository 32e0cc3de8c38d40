// The air waybill's rating lines, charges and other charges: each tab's frame, the grid
// rows copied into the entry by a click, the display sums (a line's total, the prepaid and
// collect totals) and the shared limit of the two other-charges texts, and the saves and
// deletes with the reloads that show what the server now holds.

#include "shipping/frmAWB.h"

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/MaskEdBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "shipping/SqlArgs.h"

namespace shipping {

namespace {

// Turns the entry boxes into procedure calls under the air waybill's key and copies the answers
// back into grids and boxes. A grid click fills the entry, and the line number it leaves there
// tells a later save or delete which line is meant. Writing to a weight, rate or charge box fires
// Change and recomputes a total, so code that loads or clears those boxes must set the totals
// after them. The declare methods have to run before connectLineEvents, which uses the controls
// they create.
constexpr int kTextLimit = 255;

// The charge boxes in the order of the charge save: each charge prepaid, then collect.
const char* const kChargeBoxes[] = {"txtWeightChargePPD",     "txtWeightChargeCOL",     "txtValuationChargePPD",
                                    "txtValuationChargeCOL",  "txtTaxPPD",              "txtTaxCOL",
                                    "txtOtherChargeAgentPPD", "txtOtherChargeAgentCOL", "txtOtherChargeCarrierPPD",
                                    "txtOtherChargeCarrierCOL"};
// Runs parallel to kChargeBoxes: entry i names the result column for box i, so both arrays must
// change together. Even entries are prepaid and odd ones collect; the layout, the Change handlers
// and recomputeTotals all rely on that, and several loops count to a fixed 10.
const char* const kChargeColumns[] = {"weight_charge_ppd",    "weight_charge_col",      "valuation_charge_ppd",
                                      "valuation_charge_col", "tax_ppd",                "tax_col",
                                      "etc_agent_charge_ppd", "etc_agent_charge_col",   "etc_carrier_charge_ppd",
                                      "etc_carrier_charge_col"};

// The entry boxes of a rating line, columns 1 to 9 of the line grid (column 8, the
// total, is set last by the row click).
const char* const kLineBoxes[] = {"txtQty",     "txtGrossWeight", "txtUOM",  "txtRateClass",    "txtItemNo",
                                  "txtChargeWeight", "txtRate",   "txtTotal", "txtNatureOfGoods"};

// TextArray addresses the grid as one flat run of cells, row after row. In a grid of 11 columns,
// row 2, column 3 is cell 2 * 11 + 3 = 25.
QString cell(const controls::FlexGrid* grid, int row, int column)
{
    return grid->TextArray(row * grid->Cols() + column);
}

// An empty key stands for a strip with no tab selected, so the save texts can be built without
// checking for one first.
QString selectedKey(const controls::TabStrip* tabs)
{
    const controls::Tab* tab = tabs->SelectedItem();
    return tab ? tab->Key() : QString();
}

// The counterpart of selectedKey: a key stored in a grid row is turned back into the tab's index,
// and that tab is selected.
void selectByKey(controls::TabStrip* tabs, const QString& key)
{
    tabs->Tabs().Item(int(Get_Tab_Index(key, *tabs)))->setSelected(true);
}

// The keys P and C are what the saves send and what the row clicks look up again, so they must
// stay equal to the stored codes; the captions and tool tips are only for display.
void addPayModes(controls::TabStrip* tabs)
{
    tabs->Tabs().Add(1, QStringLiteral("P"), QStringLiteral("PPD"))->setToolTipText(QStringLiteral("Prepaid"));
    tabs->Tabs().Add(2, QStringLiteral("C"), QStringLiteral("COL"))->setToolTipText(QStringLiteral("Collect"));
}

} // namespace

// ---- layout ---------------------------------------------------------------------------

void frmAWB::declareDetail()
{
    using namespace controls;
    // txtLineNo is hidden because the user never types it: a row click fills it and Clear_AWB_Line
    // empties it. Blank means the entry is a new line.
    QList<ControlDecl> decls{
        {Kind::Frame, "fraDetail", "Details", 180, 1200, 11640, 7020},
        {Kind::FlexGrid, "Grid", "", 120, 300, 11400, 3300, "fraDetail"},
        {Kind::TextBox, "txtLineNo", "", 120, 3720, 600, 315, "fraDetail", -1, Hidden | NoTabStop},
    };
    // The two MaskEdBox entries are the factors of the line total. Since the row mixes control
    // kinds, code that walks kLineBoxes goes through findControl and controls::setText instead of
    // box().
    const struct {
        const char* name;
        const char* caption;
        double left;
        double width;
        Kind kind;
        unsigned flags;
    } entry[] = {
        {"txtQty", "Pcs", 120, 720, Kind::TextBox, AlignRight},
        {"txtGrossWeight", "Gross Weight", 900, 1260, Kind::TextBox, AlignRight},
        {"txtUOM", "Kg/Lb", 2220, 660, Kind::TextBox, AlignCenter},
        {"txtRateClass", "R Cls", 2940, 660, Kind::TextBox, AlignCenter},
        {"txtItemNo", "Commodity", 3660, 1320, Kind::TextBox, 0},
        {"txtChargeWeight", "Charge Weight", 5040, 1320, Kind::MaskEdBox, 0},
        {"txtRate", "Rate / Charge", 6420, 1320, Kind::MaskEdBox, 0},
        {"txtTotal", "Total", 7800, 1560, Kind::TextBox, AlignRight | NoTabStop},
    };
    for (const auto& e : entry) {
        // Each label takes its name from its box by swapping the three-letter prefix: txtQty gives
        // lblQty. A box added to the table therefore needs a name with a three-letter prefix.
        const QString name = QString::fromLatin1(e.name);
        decls += ControlDecl(Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(e.caption), e.left,
                             3720, e.width, 255, QStringLiteral("fraDetail"));
        decls += ControlDecl(e.kind, name, QString(), e.left, 3975, e.width, 315, QStringLiteral("fraDetail"), -1, e.flags);
    }
    decls += ControlDecl(Kind::Label, "lblPayMode", "Pay Mode", 9420, 3720, 1500, 255, "fraDetail");
    decls += ControlDecl(Kind::TabStrip, "tabWgtPayMode", "", 9420, 3975, 2100, 420, "fraDetail");
    decls += ControlDecl(Kind::Label, "lblNatureOfGoods", "Nature and Quantity of Goods ( Dimensions or Volume)", 120,
                         4500, 11400, 255, "fraDetail");
    decls += ControlDecl(Kind::TextBox, "txtNatureOfGoods", "", 120, 4770, 11400, 1500, "fraDetail", -1,
                         MultiLine | ScrollVertical);
    declareControls(this, decls);
    // The typed pointers can be fetched only now, after declareControls has created the controls
    // by name.
    fraDetail_ = ctl<Frame>(this, QStringLiteral("fraDetail"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    txtChargeWeight_ = ctl<MaskEdBox>(this, QStringLiteral("txtChargeWeight"));
    txtRate_ = ctl<MaskEdBox>(this, QStringLiteral("txtRate"));
    tabWgtPayMode_ = ctl<TabStrip>(this, QStringLiteral("tabWgtPayMode"));
    addPayModes(tabWgtPayMode_);
    box("txtUOM")->setMaxLength(2);
    box("txtRateClass")->setMaxLength(1);
    box("txtNatureOfGoods")->setMaxLength(kTextLimit);
    // The total is display only: it is computed from weight and rate or copied from the grid, and
    // lineSaveText does not send it.
    Set_Control_Locked(box("txtTotal"), true, 1);
    // The frame starts hidden, as do the charges and other-charges frames, which occupy
    // overlapping areas of the screen.
    fraDetail_->setVisible(false);
}

void frmAWB::declareCharges()
{
    using namespace controls;
    QList<ControlDecl> decls{
        {Kind::Frame, "fraCharge", "Charges", 180, 1200, 11640, 7020},
        {Kind::Label, "lblPrepaid", "Prepaid", 3120, 300, 1260, 255, "fraCharge", -1, AlignCenter},
        {Kind::Label, "lblCollect", "Collect", 4440, 300, 1260, 255, "fraCharge", -1, AlignCenter},
    };
    const char* const captions[] = {"Weight Charge", "Valuation Charge", "Tax", "Total Other Charges DUE Agent",
                                    "Total Other Charges DUE Carrier", "Total Prepaid / Total Collect"};
    const char* const totals[] = {"txtTotalPrepaid", "txtTotalCollect"};
    // Five charge rows and a sixth for the totals, 390 apart. Row i takes boxes 2 * i (prepaid)
    // and 2 * i + 1 (collect): for i = 2 these are txtTaxPPD at left 3120 and txtTaxCOL at left
    // 4440, both at top 600 + 780 = 1380.
    for (int i = 0; i < 6; ++i) {
        const double top = 600 + i * 390;
        decls += ControlDecl(Kind::Label, QStringLiteral("lblCharge(%1)").arg(i), QString::fromLatin1(captions[i]), 120,
                             top + 45, 2940, 255, QStringLiteral("fraCharge"));
        for (int side = 0; side < 2; ++side) {
            const char* name = i < 5 ? kChargeBoxes[2 * i + side] : totals[side];
            decls += ControlDecl(Kind::TextBox, QString::fromLatin1(name), QString(), 3120 + side * 1320, top, 1260,
                                 315, QStringLiteral("fraCharge"), -1, AlignRight | (i < 5 ? 0u : NoTabStop));
        }
    }
    decls += ControlDecl(Kind::Label, "lblEtcCharge", "Other Charges", 6000, 300, 5520, 255, "fraCharge");
    decls += ControlDecl(Kind::TextBox, "txtEtcCharge", "", 6000, 570, 5520, 900, "fraCharge", -1,
                         MultiLine | ScrollVertical | NoTabStop);
    decls += ControlDecl(Kind::TextBox, "txtEtcCharge2", "", 6000, 1530, 5520, 900, "fraCharge", -1,
                         MultiLine | ScrollVertical);
    decls += ControlDecl(Kind::Label, "lblBehalfShipper", "Behalf of Shipper or its Agent", 6000, 2580, 5520, 255,
                         "fraCharge");
    decls += ControlDecl(Kind::TextBox, "txtBehalfShipper", "", 6000, 2850, 5520, 315, "fraCharge");
    decls += ControlDecl(Kind::Label, "lblExecuteDate", "Executed On (Date)", 6000, 3300, 1860, 255, "fraCharge");
    decls += ControlDecl(Kind::DTPicker, "dtpExecuteDate", "", 6000, 3570, 1860, 315, "fraCharge", -1, 0, dtpShortDate);
    decls += ControlDecl(Kind::Label, "lblExecuteAt", "at (place)", 7980, 3300, 3540, 255, "fraCharge");
    decls += ControlDecl(Kind::TextBox, "txtExecuteAt", "", 7980, 3570, 3540, 315, "fraCharge");
    decls += ControlDecl(Kind::Label, "lblExecuteBy", "Name of Carrier or its Agent", 6000, 4020, 5520, 255,
                         "fraCharge");
    decls += ControlDecl(Kind::TextBox, "txtExecuteBy", "", 6000, 4290, 5520, 315, "fraCharge");
    declareControls(this, decls);
    fraCharge_ = ctl<Frame>(this, QStringLiteral("fraCharge"));
    dtpExecuteDate_ = ctl<DTPicker>(this, QStringLiteral("dtpExecuteDate"));
    // These three boxes only show what was computed or read. None of them is an argument of
    // chargeSaveText.
    for (const char* name : {"txtTotalPrepaid", "txtTotalCollect", "txtEtcCharge"})
        Set_Control_Locked(box(name), true, 1);
    box("txtEtcCharge")->setMaxLength(kTextLimit);
    // Only the starting limit. Each time the box gets the focus, txtEtcCharge2_GotFocus narrows it
    // to what the first text leaves free.
    box("txtEtcCharge2")->setMaxLength(kTextLimit);
    fraCharge_->setVisible(false);
}

void frmAWB::declareOthers()
{
    using namespace controls;
    // This frame takes only the right part of the screen. Its right edge, 6060 + 5760 = 11820, is
    // the same as that of the wider frames, 180 + 11640. Unlike the hidden txtLineNo of the rating
    // lines, txtLine is a visible box that can also be typed in.
    declareControls(this, {
        {Kind::Frame, "fraOthers", "Other Charges", 6060, 1200, 5760, 7020},
        {Kind::FlexGrid, "grdOthers", "", 120, 300, 5520, 3600, "fraOthers"},
        {Kind::Label, "lblLine", "Line", 120, 4020, 720, 255, "fraOthers"},
        {Kind::TextBox, "txtLine", "", 120, 4290, 720, 315, "fraOthers", -1, AlignRight},
        {Kind::Label, "lblTrxCode", "Charge Code", 960, 4020, 1800, 255, "fraOthers"},
        {Kind::ComboBox, "cboTrxCode", "", 960, 4290, 1800, 315, "fraOthers"},
        {Kind::Label, "lblAmount", "Amount", 2880, 4020, 1560, 255, "fraOthers"},
        {Kind::TextBox, "txtAmount", "", 2880, 4290, 1560, 315, "fraOthers", -1, AlignRight},
        {Kind::Label, "lblEtcPayMode", "Pay Mode", 120, 4770, 2400, 255, "fraOthers"},
        {Kind::TabStrip, "tabEtcPayMode", "", 120, 5010, 2400, 420, "fraOthers"},
        {Kind::Label, "lblDueTo", "Due", 2880, 4770, 2400, 255, "fraOthers"},
        {Kind::TabStrip, "tabDueTo", "", 2880, 5010, 2400, 420, "fraOthers"},
    });
    fraOthers_ = ctl<Frame>(this, QStringLiteral("fraOthers"));
    grdOthers_ = ctl<FlexGrid>(this, QStringLiteral("grdOthers"));
    cboTrxCode_ = combo("cboTrxCode");
    tabEtcPayMode_ = ctl<TabStrip>(this, QStringLiteral("tabEtcPayMode"));
    tabDueTo_ = ctl<TabStrip>(this, QStringLiteral("tabDueTo"));
    addPayModes(tabEtcPayMode_);
    // The key C means Carrier here but Collect on the pay mode strips. The two are told apart only
    // by their place in the save text and in the grid row.
    tabDueTo_->Tabs().Add(1, QStringLiteral("A"), QStringLiteral("Agent"));
    tabDueTo_->Tabs().Add(2, QStringLiteral("C"), QStringLiteral("Carrier"));
    fraOthers_->setVisible(false);
}

void frmAWB::connectLineEvents()
{
    connect(Grid_, &controls::FlexGrid::Click, this, &frmAWB::Grid_Click);
    connect(grdOthers_, &controls::FlexGrid::Click, this, &frmAWB::grdOthers_Click);
    // Change fires when code sets the text as well as when the user types, so loading or clearing
    // a line runs the recomputation too.
    connect(txtChargeWeight_, &controls::MaskEdBox::Change, this, &frmAWB::recomputeLineTotal);
    connect(txtRate_, &controls::MaskEdBox::Change, this, &frmAWB::recomputeLineTotal);
    // The lambda keeps its own copy of i, whose parity picks the total: box 3,
    // txtValuationChargeCOL, is odd and so refreshes the collect total only.
    for (int i = 0; i < 10; ++i)
        connect(box(kChargeBoxes[i]), &controls::TextBox::Change, this, [this, i] { recomputeTotals(i % 2 == 1); });
    connect(box("txtEtcCharge2"), &controls::TextBox::GotFocus, this, &frmAWB::txtEtcCharge2_GotFocus);
}

// ---- display sums ---------------------------------------------------------------------

QString frmAWB::lineTotalText(const QString& chargeWeight, const QString& rate)
{
    // Working on copies keeps the caller's texts out of To_Double's reach. The product is not
    // rounded: "10.5" and "3.25" give "34.125".
    QString weight = chargeWeight;
    QString price = rate;
    return vb::CStr(To_Double(weight) * To_Double(price));
}

QString frmAWB::chargeTotalText(const QStringList& boxes)
{
    // A column of "100", "", "25.5", "" and "10" gives "135.5".
    double sum = 0;
    for (QString text : boxes)
        sum += To_Double(text);
    return vb::CStr(sum);
}

int frmAWB::secondTextLimit(const QString& first)
{
    // Both texts share the 255 characters: a first text of 200 leaves 55 for the second. One of
    // 255 or more gives 0, where the plain difference could turn negative.
    return std::max(0, kTextLimit - int(first.size()));
}

void frmAWB::recomputeLineTotal()
{
    box("txtTotal")->setText(lineTotalText(txtChargeWeight_->Text(), txtRate_->Text()));
}

void frmAWB::recomputeTotals(bool collect)
{
    QStringList values;
    // Starting at 0 or 1 and stepping by 2 picks one side of kChargeBoxes: 0, 2, 4, 6, 8 for
    // prepaid and 1, 3, 5, 7, 9 for collect.
    for (int i = collect ? 1 : 0; i < 10; i += 2)
        values << box(kChargeBoxes[i])->Text();
    box(collect ? "txtTotalCollect" : "txtTotalPrepaid")->setText(chargeTotalText(values));
}

void frmAWB::txtEtcCharge2_GotFocus()
{
    // Worked out afresh at each focus, because every read of the charges can bring a first text of
    // another length.
    const int limit = secondTextLimit(box("txtEtcCharge")->Text());
    // A length of 0 would mean no limit at all: with no room left the box takes nothing.
    box("txtEtcCharge2")->setMaxLength(limit);
    // The lock is also lifted here, as soon as a shorter first text leaves room again.
    box("txtEtcCharge2")->setLocked(limit == 0);
    box("txtEtcCharge2")->setToolTipText(Translate(QStringLiteral("Maximum characters = ")) + QString::number(limit));
}

// ---- rating lines ---------------------------------------------------------------------

void frmAWB::Load_AWB_Lines()
{
    // Cutting the grid to its heading row drops the lines of the air waybill shown before.
    Grid_->setRows(1);
    Load_Grid(*Grid_, QStringLiteral("airwaybill_detail_get ") + keyArguments());
    // The remembered row belonged to the old contents. Without the reset, the next click would
    // hand Grid_Select_Row a row number from a list that is gone.
    lineRow_ = 0;
}

void frmAWB::Grid_Click()
{
    // With only the heading row there is no line to copy.
    if (Grid_->Rows() < 2)
        return;
    // Read before Grid_Select_Row, so that the copy below does not depend on what that call does
    // to the grid's current row. The call takes the row chosen before and returns the one to
    // remember for the next click.
    const int row = Grid_->Row();
    lineRow_ = Grid_Select_Row(lineRow_, *Grid_);
    // From here on Save amends this line and Delete can name it.
    box("txtLineNo")->setText(cell(Grid_, row, 0));
    // Box i comes from column i + 1, as column 0 is the line number: i = 5 fills txtChargeWeight
    // from column 6. Column 10, after the boxes, holds the pay mode key.
    for (int i = 0; i < 9; ++i)
        controls::setText(controls::findControl(this, QString::fromLatin1(kLineBoxes[i])), cell(Grid_, row, i + 1));
    // The stored total, not the product the two boxes just recomputed.
    box("txtTotal")->setText(cell(Grid_, row, 8));
    selectByKey(tabWgtPayMode_, cell(Grid_, row, 10));
}

QString frmAWB::lineSaveText() const
{
    // The arguments carry no parameter names, so their order is the contract with the procedure:
    // the key, the line number, the entry from left to right without the total, the goods text,
    // the pay mode and the user.
    return QStringLiteral("airwaybill_detail_update ")
           + QStringList{keyArguments(),
                         N(box("txtLineNo")->Text()),
                         N(box("txtQty")->Text()),
                         N(box("txtGrossWeight")->Text()),
                         C(box("txtUOM")->Text()),
                         C(box("txtRateClass")->Text()),
                         C(box("txtItemNo")->Text()),
                         C(txtChargeWeight_->Text()),
                         C(txtRate_->Text()),
                         C(box("txtNatureOfGoods")->Text()),
                         C(selectedKey(tabWgtPayMode_)),
                         C(g_oLogin->User_ID())}
                 .join(QStringLiteral(", "));
}

// A refused line stays as typed; a saved new line leaves the entry ready for the next
// one (a second Save would otherwise add the same line again), an amended one stays.
void frmAWB::Save_AWB_Line()
{
    // A line number of blanks only also counts as new.
    const bool isNew = vb::Trim(box("txtLineNo")->Text()).isEmpty();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lineSaveText());
    const StatusRow answer = rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{};
    // Only a negative status is a refusal. Returning here skips both the reload and the clearing,
    // which is what keeps the typed entry.
    if (answer.sqlstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, platform::vbCritical);
        return;
    }
    Load_AWB_Lines();
    if (isNew)
        Clear_AWB_Line();
}

bool frmAWB::confirmLineDelete(const QString& lineNumber)
{
    if (vb::Trim(lineNumber).isEmpty()) {
        Show_Message(QStringLiteral("Please choose the line to delete from the list."), QString(),
                     platform::vbInformation);
        return false;
    }
    // No is the default button, so pressing Enter at once deletes nothing; any answer but Yes
    // cancels.
    return platform::ui().msgBox(QStringLiteral("Delete line %1?").arg(vb::Trim(lineNumber)),
                                 platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, g_sAppTitle)
           == platform::vbYes;
}

void frmAWB::Delete_AWB_Line()
{
    if (!confirmLineDelete(box("txtLineNo")->Text()))
        return;
    // The list is emptied before the call, so the old lines are not on show while sendAndShow
    // gives its message. The reload below fills it again whether the delete was accepted or
    // refused.
    Grid_->setRows(1);
    sendAndShow(QStringLiteral("airwaybill_detail_delete ") + keyArguments() + QStringLiteral(", ")
                + N(box("txtLineNo")->Text()) + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    Load_AWB_Lines();
}

void frmAWB::Clear_AWB_Line()
{
    // Without a line number the next Save adds a line instead of amending the one last clicked.
    box("txtLineNo")->setText(QString());
    // The order of kLineBoxes matters here: blanking weight and rate recomputes the total from
    // blanks, and txtTotal, which comes after both, is then blanked itself. The pay mode tab keeps
    // its selection.
    for (const char* name : kLineBoxes)
        controls::setText(controls::findControl(this, QString::fromLatin1(name)), QString());
}

// ---- charges --------------------------------------------------------------------------

void frmAWB::Get_AWB_Charges()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("airwaybill_charge_get ") + keyArguments());
    // Without an answer or a row the boxes keep what they show; a caller that wants them empty has
    // to clear them itself.
    if (!rs || rs->Eof())
        return;
    // Each box set here fires Change and so recomputes the total of its side.
    for (int i = 0; i < 10; ++i)
        box(kChargeBoxes[i])->setText(rs->Text(QLatin1String(kChargeColumns[i])));
    // Last, so that they show the stored totals rather than the sums just made.
    box("txtTotalPrepaid")->setText(rs->Text(QStringLiteral("total_ppd")));
    box("txtTotalCollect")->setText(rs->Text(QStringLiteral("total_col")));
    box("txtEtcCharge")->setText(rs->Text(QStringLiteral("other_charge")));
    box("txtEtcCharge2")->setText(rs->Text(QStringLiteral("other_charge2")));
}

QString frmAWB::chargeSaveText() const
{
    // The ten amounts go in the order of kChargeBoxes, each charge prepaid then collect, so
    // reordering that array would send amounts under the wrong charge. The second text and the
    // user follow.
    QStringList arguments{keyArguments()};
    for (const char* name : kChargeBoxes)
        arguments << N(box(name)->Text());
    arguments << C(box("txtEtcCharge2")->Text()) << C(g_oLogin->User_ID());
    return QStringLiteral("airwaybill_charge_update ") + arguments.join(QStringLiteral(", "));
}

void frmAWB::Save_AWB_Charges()
{
    sendAndShow(chargeSaveText());
    // Reads back after a refusal too, so the stored charges then replace what was typed.
    Get_AWB_Charges();
}

void frmAWB::Clear_AWB_Charges()
{
    for (const char* name : kChargeBoxes)
        box(name)->setText(QString());
    // Blanked after the charge boxes, because each of those recomputes a total; done earlier, the
    // totals would end up showing a computed zero.
    box("txtTotalPrepaid")->setText(QString());
    box("txtTotalCollect")->setText(QString());
}

// ---- other charges --------------------------------------------------------------------

void frmAWB::Load_AWB_Other_Charges()
{
    // Works as Load_AWB_Lines does: old rows go first, and the remembered row is reset once the
    // new ones are in.
    grdOthers_->setRows(1);
    Load_Grid(*grdOthers_, QStringLiteral("airwaybill_etc_charge_get ") + keyArguments());
    otherRow_ = 0;
}

void frmAWB::grdOthers_Click()
{
    if (grdOthers_->Rows() < 2)
        return;
    const int row = grdOthers_->Row();
    otherRow_ = Grid_Select_Row(otherRow_, *grdOthers_);
    // The columns are line number, charge code, amount, pay mode key and due-to key, in the order
    // in which otherChargeSaveText sends them back.
    box("txtLine")->setText(cell(grdOthers_, row, 0));
    cboTrxCode_->setText(cell(grdOthers_, row, 1));
    box("txtAmount")->setText(cell(grdOthers_, row, 2));
    selectByKey(tabEtcPayMode_, cell(grdOthers_, row, 3));
    selectByKey(tabDueTo_, cell(grdOthers_, row, 4));
}

QString frmAWB::otherChargeSaveText() const
{
    // Positional like the line save. The two strip keys stand side by side and can both be C, so
    // swapping them would not show in the text.
    return QStringLiteral("airwaybill_etc_charge_update ")
           + QStringList{keyArguments(),
                         N(box("txtLine")->Text()),
                         C(cboTrxCode_->Text()),
                         N(box("txtAmount")->Text()),
                         C(selectedKey(tabEtcPayMode_)),
                         C(selectedKey(tabDueTo_)),
                         C(g_oLogin->User_ID())}
                 .join(QStringLiteral(", "));
}

void frmAWB::Save_AWB_Other_Charge()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(otherChargeSaveText());
    const StatusRow answer = rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{};
    if (answer.sqlstatus < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, platform::vbCritical);
    else
        Load_AWB_Other_Charges();
    // The charges are read again whatever the answer, so the stored values replace amounts typed
    // on the charges tab and not yet saved.
    Get_AWB_Charges();
}

void frmAWB::Delete_AWB_Other_Charge()
{
    if (!confirmLineDelete(box("txtLine")->Text()))
        return;
    // The call text is built from txtLine before anything is cleared; the entry is emptied only
    // once the delete is accepted, so a refused one leaves it as it was.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("airwaybill_etc_charge_delete ") + keyArguments() + QStringLiteral(", ")
                   + N(box("txtLine")->Text()) + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    const StatusRow answer = rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{};
    if (answer.sqlstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, platform::vbCritical);
    } else {
        Load_AWB_Other_Charges();
        Clear_AWB_Other_Charge();
    }
    Get_AWB_Charges();
}

void frmAWB::Clear_AWB_Other_Charge()
{
    // While this box is blank confirmLineDelete refuses, so another delete needs a row clicked or
    // a number typed first.
    box("txtLine")->setText(QString());
    cboTrxCode_->Clear();
    box("txtAmount")->setText(QString());
}

} // namespace shipping
