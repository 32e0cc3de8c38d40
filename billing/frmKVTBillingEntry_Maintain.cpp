// The working side of the billable-activity screen: the activity grid's pages as the
// server counts them, the line picked into the Maintenance fields, the save of a line
// amended or entered by hand and the refresh of its grid row, the ticks of the Debit Note
// tab, the three deletions and the print of a billing reference's activities.

#include "billing/frmKVTBillingEntry.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/PictureBox.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace billing {

namespace {

using namespace controls;

// Compared with m_sTabKey. On DEBIT a grid click ticks a line and a deletion works on ticks or on
// the whole reference; on MAINTAIN a deletion takes the line in the fields.
const QString kMaintainKey = QStringLiteral("MAINTAIN");
const QString kDebitKey = QStringLiteral("DEBIT");
// The status a blank one is replaced with on loading, and the one status under which cmdSave sends
// a line.
const QString kOpenStatus = QStringLiteral("WAITING");
// Columns of the activity grid the screen reads.
constexpr int kFlagColumn = 0;
// The positions count from 0 and follow the column order of acc_billable_activity_get, since
// GridLineRefresh writes field i into column i. A column inserted in that result shifts these
// numbers.
constexpr int kSourceColumn = 1;
constexpr int kLineColumn = 3;
constexpr int kRowIdColumn = 14;
constexpr int kQuantityColumn = 9;
constexpr int kRateColumn = 10;
constexpr int kAmountColumn = 11;
constexpr int kItemQuantityColumn = 16;

// Text without a leading number gives 0, which callers use as "no page" or "no row". "3.7" gives
// 3.
long wholeNumber(const QString& text)
{
    return long(vb::Int(vb::Val(text)));
}

// A Yes/No box whose default is No, its prompt translated.
bool confirmed(const QString& prompt)
{
    return message(Translate(prompt), platform::vbYesNo | platform::vbDefaultButton2) == platform::vbYes;
}

} // namespace

void frmKVTBillingEntry::connectMaintainEvents()
{
    connect(Grid, &FlexGrid::Click, this, &frmKVTBillingEntry::Grid_Click);
    connect(cmdPage1, &CommandButton::Click, this, [this] { pageTo(QStringLiteral("1")); });
    connect(cmdLast, &CommandButton::Click, this, [this] {
        // Stepping back stops at page 1: from 5 it goes to 4, from 1 the result 0 is turned back
        // into 1.
        const long page = wholeNumber(txtPage->Text()) - 1;
        pageTo(QString::number(page <= 0 ? 1 : page));
    });
    connect(cmdNext, &CommandButton::Click, this, [this] {
        // The number of the last page lives in the Tag of cmdPageLast, which GetBillabelService
        // fills from the loaded rows. With 7 pages, a step from page 7 gives 8 and is held at 7.
        const long last = wholeNumber(cmdPageLast->Tag());
        const long page = wholeNumber(txtPage->Text()) + 1;
        pageTo(QString::number(page > last ? last : page));
    });
    connect(cmdPageLast, &CommandButton::Click, this, [this] { pageTo(cmdPageLast->Tag()); });
    connect(txtPage, &TextBox::KeyPress, this, &frmKVTBillingEntry::txtPage_KeyPress);
    // The amount is derived from quantity and rate, so a change in either box recalculates it.
    connect(txtBillQuantity, &TextBox::Change, this, &frmKVTBillingEntry::showAmount);
    connect(txtUnitRate, &TextBox::Change, this, &frmKVTBillingEntry::showAmount);
    connect(cboBillingGroup, &ComboBox::LostFocus, this, &frmKVTBillingEntry::cboBillingGroup_LostFocus);
    connect(cboBillCode, &ComboBox::LostFocus, this, &frmKVTBillingEntry::cboBillCode_LostFocus);
    lookUpOnDropDown(cboBillCode, [this] { cboBillCode_DropDown(); });
    connect(cmdItemHelp, &CommandButton::Click, this, &frmKVTBillingEntry::cmdItemHelp_Click);
    connect(cmdDeSelectAll, &CommandButton::Click, this, &frmKVTBillingEntry::cmdDeSelectAll_Click);
}

// ---- pages ---------------------------------------------------------------------------------------

void frmKVTBillingEntry::cmdGet()
{
    // The load lets waiting events run, so a second click on a paging button could start another
    // load inside the first. The paging box is disabled until the load is done.
    picPaging->setEnabled(false);
    vb::DoEvents();
    GetBillabelService();
    picPaging->setEnabled(true);
}

void frmKVTBillingEntry::pageTo(const QString& page)
{
    // The load takes its page from txtPage, so the box is written before cmdGet.
    txtPage->setText(page);
    cmdGet();
}

void frmKVTBillingEntry::txtPage_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // 13 is the Enter key. Setting it to 0 swallows the key, so the box does not handle it as
    // well.
    keyAscii = 0;
    long page = wholeNumber(txtPage->Text());
    // A blank box or plain text counts as 0 and becomes page 1; "3.7" is rewritten as 3.
    txtPage->setText(page == 0 ? QStringLiteral("1") : QString::number(page));
    const long last = wholeNumber(cmdPageLast->Tag());
    // A page past the end is reported and replaced: 12 typed with 7 pages ends as page 7.
    if (wholeNumber(txtPage->Text()) > last) {
        Show_Message(QStringLiteral("Last Page is"), QString::number(last), platform::vbCritical);
        txtPage->setText(QString::number(last));
    }
    // A negative page is not loaded. Nor is a page held at 0 because the Tag of cmdPageLast has no
    // number yet.
    if (wholeNumber(txtPage->Text()) >= 1)
        cmdGet();
}

void frmKVTBillingEntry::GetBillabelService()
{
    // The grid is emptied before the client is checked, so without a client no rows of the former
    // one stay in view.
    Grid->setRows(1);
    vb::DoEvents();
    if (vb::Trim(cboClient->Text()).isEmpty())
        return;
    QString status = txtStatus->Text();
    // The default goes into the box too, because cmdSave and GridLineRefresh read the status from
    // there.
    if (vb::Trim(status).isEmpty()) {
        status = kOpenStatus;
        txtStatus->setText(status);
    }
    // The empty fourth argument is the line number: left empty it asks for a page of lines, while
    // GridLineRefresh fills it to get a single one.
    Load_Grid(*Grid, call(QStringLiteral("acc_billable_activity_get"),
                          {C(cboClient->Text()), C(status), C(cboBillRef->Text()), N(QString()), N(txtPage->Text()),
                           N(QString::number(m_nPageSize))}));
    formatGridNumbers();
    const int rows = Grid->Rows();
    if (rows > 1) {
        const int last = rows - 1;
        const int cols = Grid->Cols();
        // The values that belong to the whole reference are counted from the right-hand end of the
        // last row. In a grid of 24 columns, fromEnd(1) reads column 23, the last page number, and
        // fromEnd(6) reads column 18, the reference.
        auto fromEnd = [this, last, cols](int n) { return Grid->TextMatrix(last, cols - n); };
        cboBillRef->setText(fromEnd(6));
        txtInvoice->setText(fromEnd(5));
        // Text that is not a date leaves the picker as it was.
        if (vb::IsDate(fromEnd(4)))
            dtpBillDateFrom->setValue(vb::CDate(fromEnd(4)));
        if (vb::IsDate(fromEnd(3)))
            dtpBillDateTo->setValue(vb::CDate(fromEnd(3)));
        txtStatus->setText(fromEnd(2));
        cmdPageLast->setTag(fromEnd(1));
    } else {
        cboBillRef->Clear();
    }
    // The ticks are the page's: the count follows what the grid shows.
    m_nTickedCount = tickedOnGrid();
    // The dates can be changed only while no lines are shown; once there are lines, the dates are
    // those of the loaded reference.
    dtpBillDateFrom->setEnabled(rows < 2);
    dtpBillDateTo->setEnabled(rows < 2);
}

void frmKVTBillingEntry::formatGridNumbers()
{
    for (int row = Grid->FixedRows(); row < Grid->Rows(); ++row)
        formatGridRow(row);
}

void frmKVTBillingEntry::formatGridRow(int row)
{
    // A grid with fewer than 17 columns has no item quantity column, so the row is left
    // unformatted. Title rows and rows outside the grid are passed over too.
    if (Grid->Cols() <= kItemQuantityColumn || row < Grid->FixedRows() || row >= Grid->Rows())
        return;
    for (int col : {kQuantityColumn, kItemQuantityColumn})
        Grid->setTextMatrix(row, col, Quantity_Text(Grid->TextMatrix(row, col)));
    for (int col : {kRateColumn, kAmountColumn})
        Grid->setTextMatrix(row, col, Money_Text(Grid->TextMatrix(row, col)));
}

// ---- picking and ticking lines --------------------------------------------------------------------

void frmKVTBillingEntry::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    // The former bold row goes in and the new one comes back, so m_nBoldRow must be kept from
    // click to click.
    m_nBoldRow = Grid_Select_Row(m_nBoldRow, *Grid);
    const int row = int(m_nBoldRow);
    if (row < 1)
        return;
    // The Tag of txtLine remembers the grid row behind the fields. GridLineRefresh writes the
    // saved line back to it and DeleteLine removes it; an empty Tag means a new line.
    txtLine->setTag(QString::number(row));
    if (m_sTabKey == kDebitKey) {
        // A click turns Y into N and N into Y. A row with another flag cannot be ticked and stays
        // as it is.
        const QString flag = Grid->TextMatrix(row, kFlagColumn);
        if (flag == u"Y")
            SetLineFlag(QStringLiteral("N"), QString::number(row));
        else if (flag == u"N")
            SetLineFlag(QStringLiteral("Y"), QString::number(row));
        // The count is read off the grid again rather than stepped, so it agrees with the ticks
        // shown. Close is then enabled from one tick upwards.
        m_nTickedCount = tickedOnGrid();
        cmdBillRefClose->setEnabled(m_nTickedCount > 0);
        return;
    }
    // The source, line number and row id come from the grid first, because the call below reads
    // them from these fields.
    Combo_Show_Value(cboRef, Grid->TextMatrix(row, kSourceColumn));
    txtLine->setText(Grid->TextMatrix(row, kLineColumn));
    m_sLineId = Grid->TextMatrix(row, kRowIdColumn);
    auto rs = firstRow(call(QStringLiteral("acc_billable_activity_line_get"),
                            {C(cboClient->Text()), C(cboRef->Text()), N(txtLine->Text()), C(m_sLineId)}));
    if (rs) {
        auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
        // Find_In_List selects the value when the list has it. A value not on the list is added
        // and then selected by the second call, so the line shows what is stored; a blank is not
        // added.
        auto addOrSelect = [](ComboBox* list, const QString& value) {
            if (!Find_In_List(value, list) && !vb::Trim(value).isEmpty()) {
                list->AddItem(value);
                Find_In_List(value, list);
            }
        };
        addOrSelect(cboBillingGroup, text("billing_group"));
        // The list now holds just the code of this line. The other codes of the billing group come
        // back when the focus leaves cboBillingGroup.
        cboBillCode->Clear();
        cboBillCode->AddItem(text("bill_code"));
        cboBillCode->setListIndex(0);
        addOrSelect(cboBillUOM, text("bill_uom"));
        txtDescription->setText(text("bill_description"));
        Find_In_List(text("Currency"), cboCurrency);
        txtBillQuantity->setText(text("bill_qty"));
        txtUnitRate->setText(text("unit_rate"));
        txtItem->setText(text("item_no"));
        if (!Find_In_List(text("unit_uom"), cboItemUOM)) {
            cboItemUOM->AddItem(text("unit_uom"), 0);
            cboItemUOM->setListIndex(0);
        }
        QString format = g_sNumericFormat;
        txtItemQty->setText(Format_Number_Text(rs->Fields(QStringLiteral("unit_qty")), format));
    }
    showAmount();
    // A line without a description of its own takes the one kept for its bill code under the
    // ACTIVITY parameter.
    if (vb::Trim(txtDescription->Text()).isEmpty())
        txtDescription->setText(Get_Parameter_Desc(QStringLiteral("ACTIVITY"), cboBillCode->Text()));
}

void frmKVTBillingEntry::SetLineFlag(const QString& flag, const QString& row)
{
    if (row == u"ALL") {
        // Starts at 1 so that the title row keeps its text.
        for (int r = 1; r < Grid->Rows(); ++r)
            Grid->setTextMatrix(r, kFlagColumn, flag);
        return;
    }
    const long r = wholeNumber(row);
    if (r >= 0 && r < Grid->Rows())
        Grid->setTextMatrix(int(r), kFlagColumn, flag);
}

void frmKVTBillingEntry::cmdDeSelectAll_Click()
{
    // Writes N into each line, also where the flag was neither Y nor N, so the count is known to
    // be 0 without counting.
    SetLineFlag(QStringLiteral("N"), QStringLiteral("ALL"));
    m_nTickedCount = 0;
}

// Counts the loaded page only, as the ticks are held nowhere but in the grid.
long frmKVTBillingEntry::tickedOnGrid() const
{
    long ticked = 0;
    for (int r = 1; r < Grid->Rows(); ++r)
        if (Grid->TextMatrix(r, kFlagColumn) == u"Y")
            ++ticked;
    return ticked;
}

// ---- the line fields --------------------------------------------------------------------------------

void frmKVTBillingEntry::showAmount()
{
    QString qty = txtBillQuantity->Text();
    QString rate = txtUnitRate->Text();
    // A quantity of 12 at a rate of 2.5 shows 30. The box is for display: cmdSave sends quantity
    // and rate, not the amount.
    txtAmount->setText(vb::Format(To_Double(qty) * To_Double(rate), QStringLiteral("General Number")));
}

void frmKVTBillingEntry::clearLineFields()
{
    txtLine->setText(QString());
    // The Tag and the row id go with the text. Were the Tag kept, the next line entered by hand
    // would be written over the old grid row; a blank id makes cmdDelete do nothing on MAINTAIN.
    txtLine->setTag(QString());
    for (TextBox* box : {txtDescription, txtBillQuantity, txtUnitRate, txtItem, txtItemQty, txtAmount})
        box->setText(QString());
    m_sLineId.clear();
}

void frmKVTBillingEntry::cboBillingGroup_LostFocus()
{
    const QString group = vb::Trim(cboBillingGroup->Text());
    if (group.isEmpty())
        return;
    // The code is noted before the list is cleared, since clearing loses the selection.
    const QString code = vb::Trim(cboBillCode->Text());
    cboBillCode->Clear();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("acc_billing_code_get"), {C(cboClient->Text()), C(group)}));
    for (; rs && !rs->Eof(); rs->MoveNext())
        cboBillCode->AddItem(rs->Text(QStringLiteral("bill_code")));
    if (code.isEmpty())
        return;
    // The former code stays if the new group has it too, otherwise the first code of the group is
    // taken. With no former code nothing is selected.
    if (!Find_In_List(code, cboBillCode) && cboBillCode->ListCount() > 0)
        cboBillCode->setListIndex(0);
}

void frmKVTBillingEntry::cboBillCode_LostFocus()
{
    const QString group = vb::Trim(cboBillingGroup->Text());
    const QString code = vb::Trim(cboBillCode->Text());
    if (group.isEmpty() || code.isEmpty())
        return;
    cboBillUOM->Clear();
    // The same procedure lists the codes of a group; with the code as third argument its rows give
    // the billing units of that one code.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(call(QStringLiteral("acc_billing_code_get"), {C(cboClient->Text()), C(group), C(code)}));
    QString lastUnit;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        lastUnit = rs->Text(QStringLiteral("billing_uom"));
        // Blank units are skipped and a repeated unit is listed once.
        if (!vb::Trim(lastUnit).isEmpty() && Find_List_Index(lastUnit, cboBillUOM, false) < 0)
            cboBillUOM->AddItem(lastUnit);
    }
    // A code without units of its own offers the general list of units.
    if (cboBillUOM->ListCount() == 0)
        Load_UOM_Combo(cboBillUOM);
    // The unit of the last row read is selected: rows EA, CTN, PLT leave PLT showing.
    Find_In_List(lastUnit, cboBillUOM);
}

void frmKVTBillingEntry::cboBillCode_DropDown()
{
    Popup_Help_List(QStringLiteral("TRX_CODE"), cboBillCode, cboCompany->Text(), QStringLiteral("AR"), cboBillCode->Text(),
                    txtDescription, cboClient->Text(), QStringLiteral("Y"), QString());
    // The choice made in the lookup is handled at once, without waiting for the focus to leave the
    // box: first the units, then the rate.
    cboBillCode_LostFocus();
    BillCodeRate(cboClient->Text(), cboBillingGroup->Text(), cboBillCode->Text(), txtUnitRate, txtDescription);
}

void frmKVTBillingEntry::BillCodeRate(const QString& client, const QString& group, const QString& code, TextBox* rate,
                                      TextBox* description)
{
    // Client and code are required, the group may be blank. When nothing is fetched, rate and
    // description keep what they hold.
    if (vb::Trim(client).isEmpty() || vb::Trim(code).isEmpty())
        return;
    // The start date and the quantity entered so far go along with the code. A blank description
    // in the answer does not wipe out the one on the screen.
    auto rs = firstRow(call(QStringLiteral("acc_bill_code_rate_get"),
                            {C(client), C(group), C(code), D(dateFrom()), N(txtBillQuantity->Text())}));
    if (!rs)
        return;
    rate->setText(rs->Text(QStringLiteral("unit_rate")));
    if (!vb::Trim(rs->Text(QStringLiteral("Description"))).isEmpty())
        description->setText(rs->Text(QStringLiteral("Description")));
}

void frmKVTBillingEntry::cmdItemHelp_Click()
{
    QString item = txtItem->Text();
    Item_Help(txtItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItemDescription,
              QString());
    // With no item in the box there are no units to load, so the unit list stays as it is.
    if (vb::Trim(txtItem->Text()).isEmpty())
        return;
    txtItem->setToolTipText(txtItemDescription->Text());
    Load_Product_UOM_Combo(cboItemUOM, cboClient->Text(), txtItem->Text());
    Set_Focus(cboItemUOM);
}

// ---- save ---------------------------------------------------------------------------------------------

void frmKVTBillingEntry::cmdSave()
{
    // The comparison is exact: a status other than WAITING, an empty one included, is refused
    // before the server is called.
    if (txtStatus->Text() != kOpenStatus) {
        Show_Message(QStringLiteral("Bill Reference is CLOSED."), QStringLiteral("Amendment not allowed."),
                     platform::vbCritical);
        return;
    }
    // The arguments go by position, so their order must match the procedure. The row id comes last
    // and is blank when no grid line was picked.
    auto rs = firstRow(call(QStringLiteral("acc_billable_activity_update"),
                            {C(cboClient->Text()), C(cboBillRef->Text()), C(cboRef->Text()), N(txtLine->Text()),
                             C(cboBillingGroup->Text()), C(cboBillCode->Text()), C(txtDescription->Text()),
                             C(cboBillUOM->Text()), N(txtBillQuantity->Text()), C(cboCurrency->Text()),
                             N(txtUnitRate->Text()), C(txtItem->Text()), C(cboItemUOM->Text()), N(txtItemQty->Text()),
                             C(txtStatus->Text()), C(g_oLogin->User_ID()), C(QString()), C(m_sLineId)}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    // Here 0 alone is success. This is stricter than Close and Reopen, which also accept a
    // positive status.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return;
    }
    // The row is read back under the reference the server stored it in, which a line
    // entered without one has only now.
    const QString ref = rs->Text(QStringLiteral("bill_ref"));
    if (ref != cboBillRef->Text())
        cboBillRef->setText(ref);
    // The refresh reads the client, status, reference and the Tag of txtLine, so it has to run
    // before the fields are cleared.
    GridLineRefresh(vb::CLng(vb::Val(rs->Text(QStringLiteral("Line_No")))));
    cmdClear();
}

void frmKVTBillingEntry::GridLineRefresh(long line)
{
    // An answer without a line number reads as 0, and then there is nothing to fetch.
    if (line <= 0)
        return;
    std::unique_ptr<platform::Recordset> rs =
        firstRow(call(QStringLiteral("acc_billable_activity_get"),
                      {C(cboClient->Text()), C(txtStatus->Text()), C(cboBillRef->Text()), N(QString::number(line))}));
    if (!rs)
        return;
    // A new line gets a row at the end. A grid of 6 rows, titles included, grows to 7 and the Tag
    // becomes "6".
    if (txtLine->Tag().isEmpty()) {
        Grid->setRows(Grid->Rows() + 1);
        // removeGridRow leaves an empty grid without fixed rows, so the title row is fixed again
        // here.
        Grid->setFixedRows(1);
        txtLine->setTag(QString::number(Grid->Rows() - 1));
    }
    const long row = wholeNumber(txtLine->Tag());
    for (int i = 0; i < rs->FieldCount(); ++i) {
        // As the grid loader writes a value.
        const QVariant value = rs->Fields(i);
        const QString text = value.typeId() == QMetaType::QString ? value.toString() : vb::CStr(value);
        // The cell number runs through the grid row by row: in a grid of 20 columns, field 2 of
        // row 3 is cell 3 * 20 + 2 = 62. The first cell refused ends the copy.
        if (!Set_Grid_Cell_Checked(*Grid, row * Grid->Cols() + i, text))
            break;
    }
    formatGridRow(int(row));
}

// ---- deletions ------------------------------------------------------------------------------------------

void frmKVTBillingEntry::removeGridRow(int row)
{
    if (row < 1 || row >= Grid->Rows())
        return;
    // The last line goes by cutting the grid back to its title row, because a FlexGrid does not
    // give up its last unfixed row through RemoveItem.
    if (Grid->Rows() > 2)
        Grid->RemoveItem(row);
    else
        Grid->setRows(1);
    // The grid needs at least one row that is not fixed, so with the title row alone nothing is
    // fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmKVTBillingEntry::cmdDelete()
{
    // The scroll position is noted before rows go or the page is reloaded, and put back at the
    // end.
    const int top = Grid->TopRow();
    if (m_sTabKey == kMaintainKey) {
        if (!vb::Trim(m_sLineId).isEmpty() && confirmed(QStringLiteral("Deleting of selected line - Continue?")))
            DeleteLine();
    } else if (m_sTabKey == kDebitKey) {
        // What the grid shows ticked decides, not a count a page load may have left behind.
        if (tickedOnGrid() <= 0) {
            // With no line ticked the deletion means the whole reference, not nothing, so the
            // prompt names it.
            if (confirmed(QStringLiteral("Delete Bill Reference - Continue?"))) {
                DeleteBillRef();
                // DeleteBillRef reports no result to its caller, so the page is loaded again in
                // either case and shows what the server holds.
                GetBillabelService();
            }
        } else if (confirmed(QStringLiteral("Deleting selected records - Continue?"))) {
            DeleteSelected();
        }
    }
    Grid_Set_Top_Row(*Grid, top);
}

void frmKVTBillingEntry::DeleteLine()
{
    auto rs = firstRow(call(QStringLiteral("acc_billable_activity_delete"),
                            {C(cboClient->Text()), C(cboBillRef->Text()), N(txtLine->Text()), C(g_oLogin->User_ID()),
                             C(m_sLineId)}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    if (status.sqlstatus == 0) {
        // The row number is read from the Tag before clearLineFields empties it.
        removeGridRow(int(wholeNumber(txtLine->Tag())));
        // The deleted line cannot be saved or deleted again.
        clearLineFields();
        // The bold row is gone, so its number must not be handed to the next Grid_Select_Row.
        m_nBoldRow = 0;
    }
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

void frmKVTBillingEntry::DeleteBillRef()
{
    // The procedure is the one DeleteLine uses; an empty line number and no row id make it a
    // deletion of the reference.
    auto rs = firstRow(call(QStringLiteral("acc_billable_activity_delete"),
                            {C(cboClient->Text()), C(cboBillRef->Text()), N(QString()), C(g_oLogin->User_ID())}));
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus == 0 ? platform::vbInformation : platform::vbCritical);
}

void frmKVTBillingEntry::DeleteSelected()
{
    QStringList refused;
    // Works from the bottom up, because a removed row moves the ones below it. With rows 3 and 5
    // ticked, removing 3 first would turn row 5 into row 4.
    for (int row = Grid->Rows() - 1; row >= 1; --row) {
        if (Grid->TextMatrix(row, kFlagColumn) != u"Y")
            continue;
        QString id = Grid->TextMatrix(row, kRowIdColumn);
        auto rs = firstRow(call(QStringLiteral("acc_billable_activity_row_delete"),
                                {N(QString::number(vb::CLng(To_Double(id)))), C(g_oLogin->User_ID())}));
        if (!rs)
            continue;
        const StatusRow status = StatusRow::read(*rs);
        if (status.sqlstatus == 0) {
            removeGridRow(row);
            --m_nTickedCount;
        } else {
            // Refusals are gathered as "line: message" and shown in one box after the loop, so a
            // refused line does not stop the rest.
            refused << Grid->TextMatrix(row, kLineColumn) + QStringLiteral(": ") + status.sqlmsg;
        }
    }
    // Refused lines are still in the grid and still ticked, so the count is taken from there.
    m_nTickedCount = tickedOnGrid();
    if (!refused.isEmpty())
        Show_Message(QStringLiteral("Some ticked lines were not deleted."), refused.join(QStringLiteral("; ")),
                     platform::vbCritical);
}

// ---- printing ----------------------------------------------------------------------------------------

void frmKVTBillingEntry::cmdPrint()
{
    PrintActivities(false);
}

void frmKVTBillingEntry::cmdPreview()
{
    PrintActivities(true);
}

void frmKVTBillingEntry::PrintActivities(bool preview)
{
    if (vb::Trim(cboBillRef->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify required Billing Reference."), QString(), platform::vbInformation);
        return;
    }
    // An answer other than Yes prints the full report: the fourth parameter is then N.
    const QString summary =
        message(Translate(QStringLiteral("Summary Report?")), platform::vbYesNo) == platform::vbYes ? QStringLiteral("Y")
                                                                                                    : QStringLiteral("N");
    const QString report = Get_Report_Template(cboClient->Text(), QString::fromLatin1(kActivityReport), QString(), true);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(report);
    // The report knows its parameters by number, so these positions must match its template.
    runner->Parm_List(1, cboClient->Text());
    runner->Parm_List(2, cboBillRef->Text());
    runner->Parm_List(3, g_oLogin->User_ID());
    runner->Parm_List(4, summary);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

} // namespace billing
