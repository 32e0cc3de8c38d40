// The pallet rows of the QA screen: Select ALL and UnSelect ALL, the double-click that
// selects one row, the refusal of rows booked for picking, the row click that loads the
// row-edit controls, Update Row with its checks, and the quantity and location rules.

#include "inbound/frmQAMaintain.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/Limits.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <cmath>

namespace inbound {

namespace {

int rowBox(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

double toDouble(QString text)
{
    return To_Double(text);
}

QString numberText(double value)
{
    return vb::CStr(value);
}

} // namespace

// A stock line counts as booked once qty_booked is above zero; no recordset, or one without rows,
// answers false. Grid_DblClick asks this before it turns a row's mark.
bool frmQAMaintain::Is_Stock_Booked(long key)
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("qty_booked_get ") + Sql_Value(qlonglong(key), QStringLiteral("N")));
    if (!rs || rs->Eof())
        return false;
    return toDouble(rs->Text(QStringLiteral("qty_booked"))) > 0;
}

void frmQAMaintain::cmdAll_Click()
{
    // Row 0 holds the titles, so fewer than two rows means there is no pallet to mark.
    if (Grid_->Rows() < 2) {
        rowBox(QStringLiteral("Error! No pallets/locations to process."), platform::vbExclamation);
        return;
    }
    for (int row = 1; row < Grid_->Rows(); ++row) {
        Grid_->setRow(row);
        Grid_->setCol(0);
        if (Grid_->TextMatrix(row, 0) != u"Y") {
            Grid_->setTextMatrix(row, 0, QStringLiteral("Y"));
            Set_Grid_Row_Bold(*Grid_, row, true);
        }
    }
}

// Puts N in each data row, also where the mark was blank. In a release without multiRelease_,
// Grid_DblClick calls it to drop the earlier choice before it marks the new row.
void frmQAMaintain::cmdNone_Click()
{
    if (Grid_->Rows() < 2) {
        rowBox(QStringLiteral("Error! No pallets/locations to process."), platform::vbExclamation);
        return;
    }
    for (int row = 1; row < Grid_->Rows(); ++row) {
        if (Grid_->TextMatrix(row, 0) != u"N") {
            Grid_->setTextMatrix(row, 0, QStringLiteral("N"));
            Set_Grid_Row_Bold(*Grid_, row, false);
        }
    }
}

void frmQAMaintain::Grid_DblClick()
{
    const int row = Grid_->RowSel();
    if (row < 1 || row >= Grid_->Rows())
        return;
    Grid_->setRow(row);
    if (mode_.toUpper() == u"RELEASE" && !multiRelease_)
        cmdNone_Click();
    const long key = long(std::llround(toDouble(Grid_->TextMatrix(row, 1))));
    // The mark is read after cmdNone_Click may have run. In a release without multiRelease_ it is
    // therefore N here, and a double-click on a row already marked Y marks it again instead of
    // clearing it. Otherwise the mark toggles.
    const QString flag = Grid_->TextMatrix(row, 0);
    if (Is_Stock_Booked(key)) {
        rowBox(QStringLiteral("Picking in Progress. Please complete / cancel before QA hold Action."),
               platform::vbCritical);
        return;
    }
    if (flag == u"N") {
        Grid_->setTextMatrix(row, 0, QStringLiteral("Y"));
        Set_Grid_Row_Bold(*Grid_, row, true);
    } else if (flag == u"Y") {
        Grid_->setTextMatrix(row, 0, QStringLiteral("N"));
        Set_Grid_Row_Bold(*Grid_, row, false);
    }
}

void frmQAMaintain::Grid_Click()
{
    if (Grid_->Rows() < 2)
        return;
    const int row = Grid_->Row();
    if (row < 1)
        return;
    // clickedRow_, availableQty_ and rowLocation_ belong together: if one were set without the
    // others, cmdSelectedUpdate_Click would test one row's limits and write to another row.
    clickedRow_ = row;
    cboWarehouse_->Clear();
    Combo_Show_Value(cboWarehouse_, Grid_->TextMatrix(row, 2));
    Set_Control_Enabled(cboWarehouse_, false, 0);
    availableQty_ = toDouble(Grid_->TextMatrix(row, 6));
    txtRelQty_->setText(numberText(toDouble(Grid_->TextMatrix(row, 7))));
    // A hold proposes grade QA whatever column 9 says. A release starts from the row's own grade,
    // which cmdSelectedUpdate_Click refuses while it is still QA.
    cboNewGrade_->setText(mode_.toUpper() == u"RELEASE" ? Grid_->TextMatrix(row, 9) : QStringLiteral("QA"));
    rowLocation_ = Grid_->TextMatrix(row, 3);
    cboLocation_->Clear();
    cboLocation_->AddItem(Grid_->TextMatrix(row, 10));
    cboLocation_->setListIndex(0);
}

// The checks and the write use the row the last click loaded, so that a row is never
// written with another row's checks.
void frmQAMaintain::cmdSelectedUpdate_Click()
{
    // A blank field ends the update without a message. cboLocation_LostFocus blanks a location it
    // refuses, so the row cannot be updated until another one is given.
    if (vb::Trim(txtRelQty_->Text()).isEmpty() || vb::Trim(cboLocation_->Text()).isEmpty()
        || vb::Trim(cboNewGrade_->Text()).isEmpty())
        return;
    if (mode_.toUpper() == u"RELEASE" && vb::Trim(cboNewGrade_->Text()).toUpper() == u"QA") {
        rowBox(QStringLiteral("Invalid Request."), platform::vbCritical);
        return;
    }
    const double qty = toDouble(txtRelQty_->Text());
    if (framework::Exceeds(qty, availableQty_)) {
        rowBox(QStringLiteral("Release Qty cannot be greater that available."), platform::vbCritical);
        return;
    }
    if (qty <= 0) {
        rowBox(QStringLiteral("Quantity must be greater than 0."), platform::vbCritical);
        return;
    }
    // With 10 available, a quantity of 4 needs a location other than the row's present one, while
    // the full 10 may stay where it lies.
    if (qty != availableQty_ && cboLocation_->Text() == rowLocation_) {
        rowBox(QStringLiteral("Partial OnHold/release cannot to the same location."), platform::vbCritical);
        return;
    }
    // clickedRow_ is 0 until a row is clicked, and it can lie past the end if the grid has since
    // been filled with fewer rows.
    if (clickedRow_ < 1 || clickedRow_ >= Grid_->Rows())
        return;
    const int row = int(clickedRow_);
    // Only the grid's text changes here; nothing goes to the database. Grid_Click loads these same
    // three columns, so a later click on the row shows the edited values.
    Grid_->setTextMatrix(row, 7, numberText(qty));
    Grid_->setTextMatrix(row, 9, cboNewGrade_->Text());
    Grid_->setTextMatrix(row, 10, cboLocation_->Text());
}

// With 12 available, a typed 15 is put back to 12 and the focus returns to the box. Zero and
// negative quantities pass here and are stopped by cmdSelectedUpdate_Click.
void frmQAMaintain::txtRelQty_LostFocus()
{
    if (framework::Exceeds(toDouble(txtRelQty_->Text()), availableQty_)) {
        rowBox(QStringLiteral("Quantity releasing cannot be greater than available."), platform::vbCritical);
        txtRelQty_->setText(numberText(availableQty_));
        Set_Focus(txtRelQty_);
    }
}

void frmQAMaintain::cboLocation_LostFocus()
{
    if (vb::Trim(cboLocation_->Text()).isEmpty())
        return;
    if (!Location_Available(g_sClientWarehouse, cboLocation_->Text())) {
        Show_Message(QStringLiteral("Specified location invalid."), QString(), platform::vbCritical);
        cboLocation_->setText(QString());
    }
}

} // namespace inbound
