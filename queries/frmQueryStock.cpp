// The stock picker: its layout, the stock figures, the three lists and the size-colour
// matrix, single, multiple and matrix choice, and the sales-order lines it generates.

#include "queries/frmQueryStock.h"

#include "controls/CheckBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "lookups/RowPick.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace queries {

using namespace controls;

namespace {

// Shows the stock of one item to an opener that has filled the boxes and tags beforehand, and
// hands back the chosen line, lines or matrix cell. Form_Activate takes the mode from a tag, and
// Load_Stock_Grid then fills the grid as one of three lists or as a size and colour matrix. In the
// matrix and in multiple choice, bold type is the record of the choice; Generate_SO_Lines sends a
// sales-order line for each bold row. The outcome, SELECTED, GENERATE or CANCELLED, goes into the
// grid's Tag before the dialog closes, so that the opener can read it afterwards.
const QString kSizeColor = QStringLiteral("SIZE-COLOR");
// A mode that matches none of the three constants, an empty one included, leads to the attribute
// list with the layout STKQRY1.
const QString kPallet = QStringLiteral("PALLET");
const QString kLocation = QStringLiteral("LOCATION");

// The messages of refused lines shown in full; the others are counted.
constexpr int kShownFailures = 5;

} // namespace

frmQueryStock::frmQueryStock() : Dialog(QStringLiteral("frmQueryStock"), 11400, 7320)
{
    setCaption(QStringLiteral("Query - Stock Attributes"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls();
}

void frmQueryStock::declareControls()
{
    // The qualified name is needed, because inside this class the plain name finds the member
    // function of the same name.
    controls::declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1200, 255},
        {Kind::TextBox, "txtClient", "", 1380, 120, 1500, 315, QString(), -1, NoTabStop},
        {Kind::Label, "lblItem", "Product ID", 3060, 165, 1140, 255},
        {Kind::TextBox, "txtItem", "", 4260, 120, 1800, 315, QString(), -1, NoTabStop},
        {Kind::Label, "lblWarehouse", "Warehouse", 6240, 165, 1080, 255},
        {Kind::TextBox, "txtWarehouse", "", 7380, 120, 1200, 315, QString(), -1, NoTabStop},
        {Kind::Label, "lblLotNo", "Lot Number", 120, 555, 1200, 255},
        {Kind::TextBox, "txtLotNo", "", 1380, 510, 1500, 315, QString(), -1, NoTabStop},
        {Kind::Label, "lblCustomLot", "Customs Lot", 3060, 555, 1140, 255},
        {Kind::TextBox, "txtCustomLot", "", 4260, 510, 1800, 315, QString(), -1, NoTabStop},
        {Kind::Frame, "fraSalesOrder", "", 6240, 450, 5040, 780, QString(), -1, NoBorder},
        {Kind::Label, "lblCustomer", "Customer", 0, 105, 1080, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtCustomer", "", 1140, 60, 1260, 315, "fraSalesOrder", -1, NoTabStop},
        {Kind::Label, "lblSalesOrder", "Sales Order", 2520, 105, 1080, 255, "fraSalesOrder"},
        {Kind::TextBox, "txtSalesOrder", "", 3600, 60, 1440, 315, "fraSalesOrder", -1, NoTabStop},
        {Kind::CheckBox, "chkMultiSelect", "Multi Selection", 0, 420, 2400, 315, "fraSalesOrder"},
        {Kind::FlexGrid, "Grid", "", 120, 1320, 11160, 3480},
        {Kind::Frame, "draStockStatus", "", 120, 4920, 9120, 2280},
        {Kind::Label, "lblQOH", "Qty On Hand", 120, 285, 1500, 255, "draStockStatus"},
        {Kind::TextBox, "txtQOH", "", 1620, 240, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyAvail", "Qty Available", 120, 645, 1500, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyAvail", "", 1620, 600, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyFree", "Qty Free", 120, 1005, 1500, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyFree", "", 1620, 960, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQOO", "Qty On Order", 120, 1365, 1500, 255, "draStockStatus"},
        {Kind::TextBox, "txtQOO", "", 1620, 1320, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyPicking", "Qty Picking", 3000, 285, 1740, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyPicking", "", 4740, 240, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyPicked", "Pending Despatch", 3000, 645, 1740, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyPicked", "", 4740, 600, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyRecvg", "Qty Receiving", 3000, 1005, 1740, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyRecvg", "", 4740, 960, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtySales", "Sales Order", 3000, 1365, 1740, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtySales", "", 4740, 1320, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyReserved", "Qty Reserved", 6060, 285, 1800, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyReserved", "", 7860, 240, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyNonPick", "Qty Non-Pick", 6060, 645, 1800, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyNonPick", "", 7860, 600, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::Label, "lblQtyReplenish", "Qty Replenishment", 6060, 1005, 1800, 255, "draStockStatus"},
        {Kind::TextBox, "txtQtyReplenish", "", 7860, 960, 1200, 315, "draStockStatus", -1, NoTabStop | AlignRight},
        {Kind::CommandButton, "cmdSelect", "Select", 9360, 5040, 1920, 435},
        {Kind::CommandButton, "cmdAbort", "Cancel", 9360, 5580, 1920, 435, QString(), -1, CancelButton},
    });
    txtClient_ = ctl<TextBox>(this, QStringLiteral("txtClient"));
    txtItem_ = ctl<TextBox>(this, QStringLiteral("txtItem"));
    lblWarehouse_ = ctl<Label>(this, QStringLiteral("lblWarehouse"));
    txtWarehouse_ = ctl<TextBox>(this, QStringLiteral("txtWarehouse"));
    txtLotNo_ = ctl<TextBox>(this, QStringLiteral("txtLotNo"));
    txtCustomLot_ = ctl<TextBox>(this, QStringLiteral("txtCustomLot"));
    fraSalesOrder_ = ctl<Frame>(this, QStringLiteral("fraSalesOrder"));
    txtCustomer_ = ctl<TextBox>(this, QStringLiteral("txtCustomer"));
    txtSalesOrder_ = ctl<TextBox>(this, QStringLiteral("txtSalesOrder"));
    chkMultiSelect_ = ctl<CheckBox>(this, QStringLiteral("chkMultiSelect"));
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    cmdSelect_ = ctl<CommandButton>(this, QStringLiteral("cmdSelect"));
    txtQOH_ = ctl<TextBox>(this, QStringLiteral("txtQOH"));

    // The cast gives null for a control that is not a text box, so the check box and the buttons
    // are passed over and stay usable.
    for (QWidget* box : formControls(this))
        if (auto* text = qobject_cast<TextBox*>(box))
            Set_Control_Locked(text, true, 0);
    // The line Select takes is the one shown highlighted (lookups/RowPick.h): a line
    // reached with the keys is marked as a clicked one, a cell of the size matrix
    // likewise; with several lines chosen the keys only move.
    pick_ = new lookups::RowPick(*Grid_);
    // In the matrix a key move goes through Grid_Click, so it queries and rebuilds the matrix just
    // as a click does.
    pick_->onKeyMove = [this] {
        if (mode_ == kSizeColor)
            Grid_Click();
        else if (!multiSelect())
            pick_->mark();
    };
    cmdSelect_->setDefault(true);
    connect(Grid_, &FlexGrid::Click, this, &frmQueryStock::Grid_Click);
    connect(chkMultiSelect_, &CheckBox::Click, this, &frmQueryStock::chkMultiSelect_Click);
    connect(cmdSelect_, &CommandButton::Click, this, &frmQueryStock::cmdSelect_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdAbort")), &CommandButton::Click, this,
            &frmQueryStock::cmdAbort_Click);
}

void frmQueryStock::loadScreen()
{
    // Setup_Screen ("CENTRE", the designed caption kept) and Translate_Form run in the
    // dialog base, which also takes the opening time.
}

// Activation hangs on the first show that the program itself causes once the dialog is loaded. A
// spontaneous show, such as a minimised window being restored, comes from the window system and is
// passed over.
void frmQueryStock::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    if (!event->spontaneous() && Loaded() && !Unloaded() && !activated_)
        Form_Activate();
}

// Runs once, when the opener shows the picker: a message box the picker shows does not
// activate it again.
void frmQueryStock::Form_Activate()
{
    // Set at the very start, because the steps below can show a message or let events run, and a
    // show event that arrives then must not start a second activation.
    activated_ = true;
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // The customs lot is taken from the Tag of its box, not from the text shown in it. The empty
    // arguments hold their places so that the warehouse comes last.
    Compute_Item_Stock(this, txtClient_->Text(), txtItem_->Text(), txtCustomLot_->Tag(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QString(), txtWarehouse_->Text());
    // The opener can bar the choice by tagging the button FALSE; another tag, or none, leaves
    // Select enabled.
    cmdSelect_->setEnabled(cmdSelect_->Tag() != QLatin1String("FALSE"));
    // The mode must be known before the grid is loaded, since the selection, the headings and the
    // query follow it.
    mode_ = openerMode();
    Load_Stock_Grid();
    const bool warehouse = !vb::Trim(txtWarehouse_->Text()).isEmpty();
    lblWarehouse_->setVisible(warehouse);
    txtWarehouse_->setVisible(warehouse);
    // The frame also holds the multiple-choice box, so without a sales order the user cannot tick
    // it and generate lines.
    fraSalesOrder_->setVisible(!vb::Trim(txtSalesOrder_->Text()).isEmpty());
}

// The mode the opener asked for, carried in the Tag of the quantity-on-hand box. mode_ starts as a
// copy of it but can depart from it while several lines are being chosen, so chkMultiSelect_Click
// comes back to this value.
QString frmQueryStock::openerMode() const
{
    return txtQOH_->Tag();
}

bool frmQueryStock::multiSelect() const
{
    return chkMultiSelect_->Value() == vbChecked;
}

// ---- lists and matrix --------------------------------------------------------------------

QString frmQueryStock::listText() const
{
    // The pallet and location lists share one procedure and differ in the layout name they send.
    if (mode_ == kPallet || mode_ == kLocation)
        return callText(QStringLiteral("frmPopupHelp_grid_get"),
                        {C(mode_ == kPallet ? QStringLiteral("STKQRYPLT") : QStringLiteral("STKQRYLOC")),
                         C(txtClient_->Text()), C(txtItem_->Text()), C(txtClient_->Tag())});
    // The lot and the customs lot each go out twice, as the text of the box and as its Tag, in
    // separate places. The empty texts hold positions, so an argument added or dropped would shift
    // those behind it.
    return callText(QStringLiteral("get_attribute_qty"),
                    {C(QStringLiteral("STKQRY1")), C(txtClient_->Text()), C(txtItem_->Text()), C(txtLotNo_->Text()),
                     C(txtLotNo_->Tag()), C(QString()), C(QString()), C(txtCustomLot_->Tag()), C(QString()),
                     C(QString()), C(QString()), C(QString()), C(QString()), C(QString()), C(txtCustomer_->Text()),
                     C(txtCustomLot_->Text()), C(QStringLiteral("Y")), C(txtWarehouse_->Text())});
}

QString frmQueryStock::matrixText() const
{
    return callText(QStringLiteral("item_size_color_stock_get"),
                    {C(txtClient_->Text()), C(txtItem_->Text()), C(txtCustomer_->Text())});
}

// The layout name of a list must be the one listText sends for the same mode, or the columns of
// the answer would not fit the headings. The matrix takes its headings by client and item instead.
void frmQueryStock::Set_Stock_Grid_Layout()
{
    if (mode_ == kSizeColor) {
        Load_Grade_Matrix_Title(QStringLiteral("SIZE"), *Grid_, txtClient_->Text(), txtItem_->Text());
        return;
    }
    const QString layout = mode_ == kPallet     ? QStringLiteral("STKQRYPLT")
                           : mode_ == kLocation ? QStringLiteral("STKQRYLOC")
                                                : QStringLiteral("STKQRY1");
    Load_Grid_Title(layout, 2, *Grid_, nullptr, QString());
}

void frmQueryStock::Load_Stock_Grid()
{
    // The size matrix chooses a cell, the lists a line.
    Grid_->setSelectionMode(mode_ == kSizeColor ? controls::flexSelectionFree : controls::flexSelectionByRow);
    // The first row is opened after the filling, when the new lines are there. This runs again at
    // each switch between single and multiple choice, so the grid is queried afresh then.
    pick_->quietly([this] { fillStockGrid(); });
    pick_->openOnFirstRow();
}

void frmQueryStock::fillStockGrid()
{
    // The headings come before the test for an item, so a picker opened without one still gets its
    // layout.
    Set_Stock_Grid_Layout();
    if (txtItem_->Text().isEmpty())
        return;
    if (mode_ == kSizeColor) {
        Load_Size_Color_Matrix();
        return;
    }
    Load_Grid(*Grid_, listText());
    vb::DoEvents();
    // Comes last, because a column can be judged empty only when the lines are in.
    Hide_Empty_Grid_Columns(*Grid_);
}

void frmQueryStock::Load_Size_Color_Matrix()
{
    // The count comes from the headings that Set_Stock_Grid_Layout loaded for the matrix, so that
    // must have run before. Reloads from Grid_Click keep using the same columns.
    const int lastColumn = Grid_->Cols() - 1;
    Grid_->setRows(1);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(matrixText());
    // A missing recordset and an empty one are treated alike: the user is told, and the grid keeps
    // its heading row without lines.
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("Item inventory is not controlled by Size and Color"), QString(),
                     platform::vbInformation);
        return;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        Grid_->AddItem(QStringList{rs->Text(QStringLiteral("Grade")), rs->Text(QStringLiteral("Item_Color")),
                                   rs->Text(QStringLiteral("Item_Class")), rs->Text(QStringLiteral("UOM"))}
                           .join(u'\t'));
        const int row = Grid_->Rows() - 1;
        // The result carries one field more in front than the grid's four fixed columns.
        for (int c = 4; c <= lastColumn && c + 1 < rs->FieldCount(); ++c) {
            // Column c takes field c + 1, so column 4 shows field 5. With 10 fields, numbered 0 to
            // 9, the last column that can be filled is 8, and columns beyond it get nothing. The
            // field's name becomes the heading; it is written again for each record with the same
            // text.
            Grid_->setTextMatrix(0, c, rs->FieldName(c + 1));
            Grid_->setTextMatrix(row, c, shownText(rs->Fields(c + 1)));
        }
    }
    Grid_->setFixedRows(Grid_->Rows() > 1 ? 1 : 0);
    Hide_Empty_Grid_Columns(*Grid_);
}

// ---- choosing ----------------------------------------------------------------------------------

void frmQueryStock::Grid_Click()
{
    if (mode_ == kSizeColor) {
        // The matrix comes back plain and the chosen cell alone in bold.
        pick_->quietly([this] {
            // The cell is noted before the reload, which cuts the grid back to its heading row and
            // builds the lines anew. Both numbers are checked afterwards, as the new answer may be
            // shorter, and a click on the headings marks nothing.
            const int row = Grid_->Row();
            const int col = Grid_->Col();
            Load_Size_Color_Matrix();
            if (row >= Grid_->Rows() || col >= Grid_->Cols() || row < 1)
                return;
            // The bold type is set on the current cell, so row and column have to be placed first.
            Grid_->setRow(row);
            Grid_->setCol(col);
            Grid_->setCellFontBold(true);
        });
        return;
    }
    // Each click turns the bold type of the row over, so a second click takes the row out of the
    // choice again. Nothing else is stored: Generate_SO_Lines goes by the bold type alone. The
    // heading row is not accepted.
    if (multiSelect()) {
        const int row = Grid_->Row();
        if (row >= 1 && row < Grid_->Rows())
            Set_Grid_Row_Bold(*Grid_, row, !Grid_->CellFontBold());
        return;
    }
    pick_->mark();
}

// Switches between one choice and several, and reloads the grid. Several lines cannot come from
// the matrix, because salesLineText reads the columns of the lists. An opener mode of SIZE-COLOR
// therefore becomes empty when the box is ticked, which gives the STKQRY1 list, and returns when
// the tick is removed. PALLET and LOCATION stay the same both ways.
void frmQueryStock::chkMultiSelect_Click()
{
    if (multiSelect()) {
        mode_ = openerMode() == kSizeColor ? QString() : openerMode();
        cmdSelect_->setCaption(Translate(QStringLiteral("Generate")));
        // Enter never adds lines to the order: Generate is pressed on purpose.
        cmdSelect_->setDefault(false);
    } else {
        cmdSelect_->setDefault(true);
        cmdSelect_->setCaption(Translate(QStringLiteral("Select")));
        // The opener reads a size-colour answer from the matrix: it comes back with the
        // single choice.
        if (openerMode() == kSizeColor)
            mode_ = kSizeColor;
    }
    Load_Stock_Grid();
}

// Closes with accept in both kinds of choice. With several lines, the order lines are sent before
// the dialog closes, and it closes even if some were refused or no row was bold; the opener finds
// GENERATE in the Tag in each of these cases.
void frmQueryStock::cmdSelect_Click()
{
    if (multiSelect()) {
        controls::setTag(Grid_, QStringLiteral("GENERATE"));
        pick_->quietly([this] { Generate_SO_Lines(); });
    } else {
        // The matrix keeps its choice as one bold cell, so marking a whole row is left to the
        // lists.
        if (mode_ != kSizeColor)
            pick_->markIfMoved();
        controls::setTag(Grid_, QStringLiteral("SELECTED"));
    }
    accept();
}

void frmQueryStock::cmdAbort_Click()
{
    // Logs the screen again with the present time as third argument, which Form_Activate left
    // empty at the opening.
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
    controls::setTag(Grid_, QStringLiteral("CANCELLED"));
    reject();
}

// ---- sales-order lines ----------------------------------------------------------------------------

QString frmQueryStock::salesLineText(int row) const
{
    // Cells are read by column number, so the columns used here must stand at the same places in
    // all three list layouts. Column 17 is the exception, as its use depends on the mode: a
    // LOCATION list sends it as it stands, a PALLET list sends it with the pallet suffix in a
    // later place, and the attribute list sends neither.
    auto cell = [this, row](int col) { return Grid_->TextMatrix(row, col); };
    auto N = [](const QString& value) { return Sql_Value(value, QStringLiteral("N")); };
    auto D = [](const QString& value) { return Sql_Value(value, QStringLiteral("DATE")); };
    const QString none;
    // The arguments go by position: none fills the places for which the picker has no value, and
    // leaving one out would shift the rest. The line is built from the row passed in, not from the
    // grid's current row.
    return callText(QStringLiteral("upd_SO_line"),
                    {C(txtClient_->Text()), C(txtCustomer_->Text()), C(txtSalesOrder_->Text()), C(cell(2)), C(none),
                     C(txtItem_->Text()), C(none), N(none), C(none), N(cell(1)), C(none), N(none), D(cell(3)),
                     C(cell(5)), C(cell(6)), C(cell(10)), C(cell(9)), C(cell(11)), C(cell(0)), D(cell(8)), D(cell(7)),
                     C(cell(16)), C(QStringLiteral("WAITING")), C(g_oLogin->User_ID()), C(QStringLiteral("Y")),
                     C(mode_ == kLocation ? cell(17) : none), C(cell(12)),
                     C(mode_ == kPallet ? cell(17) + g_sPalletSuffix : none), C(cell(14)), N(cell(15)), C(none)});
}

// Sends one call for each bold row and gathers the refusals. A refused row does not stop those
// after it, so part of the choice may already be on the order when the message appears.
void frmQueryStock::Generate_SO_Lines()
{
    if (Grid_->Rows() <= 1)
        return;
    int failed = 0;
    QString messages;
    const QString twoCr = QStringLiteral("\r\r");
    for (int row = 1; row < Grid_->Rows(); ++row) {
        // The test below reads the current cell, so each row has to be made the current one first.
        // This moves the grid's row, which is why cmdSelect_Click wraps the whole run in quietly.
        Grid_->setRow(row);
        if (!Grid_->CellFontBold())
            continue;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(salesLineText(row));
        StatusRow status;
        if (rs && !rs->Eof()) {
            status = StatusRow::read(*rs);
        } else {
            // A line the server did not answer for may not have been added.
            status.sqlstatus = -1;
            status.sqlmsg = QStringLiteral("No answer for the line of row %1").arg(row);
            status.sqlmsg2 = Grid_->TextMatrix(row, 17);
        }
        // A negative status counts as a refusal; zero and above pass without a word.
        if (status.sqlstatus < 0) {
            ++failed;
            if (failed <= kShownFailures)
                messages += status.sqlmsg + QStringLiteral(" (") + status.sqlmsg2 + u')' + twoCr;
        }
    }
    // With no failure the user sees no message at all, and the dialog simply closes.
    if (failed == 0)
        return;
    QString detail;
    // Up to five failures the texts are complete and need no count. With seven, the message opens
    // with the count of 7, and the first five texts follow it.
    if (failed > kShownFailures)
        detail = QString::number(failed) + QStringLiteral(" lines failed. Only first 5 messages is shown.") + twoCr;
    Show_Message(QStringLiteral("Please Check Message Centre. Some selection is inserted for various reasons."),
                 detail + messages, platform::vbCritical);
}

void registerQueryStock()
{
    // The name comes from a framework constant, so an opener that uses the same constant reaches
    // this dialog. Each call of the factory makes a new picker. Form_Activate runs once for an
    // instance, so showing the same one again would not load the stock of another item.
    forms::registerForm(QString::fromLatin1(framework::kQueryStockFormName), [] { return new frmQueryStock; });
}

} // namespace queries
