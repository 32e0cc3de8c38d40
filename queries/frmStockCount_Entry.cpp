// The count entry frame: one count line shown from the line grid (the existing-line
// state: only the quantity and the remark change), or a new line started with Clear (the
// new-line state: pallet, item, unit, grade and the item's attributes typed), the
// variance worked out as the quantity is typed, and the save of that one line.

#include "queries/frmStockCount.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "queries/QueriesShared.h"

#include <cmath>

namespace queries {

using namespace controls;

void frmStockCount::tabPage_Click()
{
    // With no tab selected the index falls back to 1, so the attribute frame shows. At most one of
    // the two frames is visible, and an index other than 1 or 2 hides both.
    const Tab* tab = tabPage_->SelectedItem();
    const int index = tab ? tab->Index() : 1;
    fraAttribute_->setVisible(index == 1);
    fraCount_->setVisible(index == 2);
}

// ---- Clear and the two states ------------------------------------------------------------------

void frmStockCount::cmdClear()
{
    // The stock take, warehouse, location and client are left out of the clearing on purpose of
    // use: countUpdateText reads them from the same boxes, so the next new line goes to the place
    // already chosen.
    for (TextBox* box : {txtCountNo_, txtLineNo_, txtPallet_, txtDescription_, txtSystemQty_, txtCountQty_,
                         txtVariance_, txtLot_, txtBatch_, txtExpiry_, txtProdDate_, txtSize_, txtColor_, txtClass_,
                         txtRemark_})
        box->setText(QString());
    cboItem_->setText(QString());
    cboUOM_->setText(QString());
    cboOwner_->setText(QString());
    Find_In_List(QStringLiteral("01"), cboGrade_);
    // Only the pallet, item, unit and grade open here. The attribute boxes keep the state they
    // have until Apply_Item_Config knows which attributes the typed item uses.
    for (QWidget* box : std::initializer_list<QWidget*>{txtPallet_, cboItem_, cboUOM_, cboGrade_})
        Set_Control_Enabled(box, true, 0);
    cboClient_->setEnabled(true);
    // A false existingLine_ is the new-line state. lineLocation_ is emptied with it, because
    // CountUpdate compares the location only while existingLine_ is true.
    existingLine_ = false;
    lineLocation_.clear();
}

void frmStockCount::Lock_Entry_Fields()
{
    // The counted quantity and the remark are absent from this list, so they stay editable.
    // Show_Count_Line has to call this after cmdClear, which enables four of these boxes again.
    for (QWidget* box : std::initializer_list<QWidget*>{txtPallet_, cboItem_, cboUOM_, cboGrade_, txtLot_, txtBatch_,
                                                        txtExpiry_, txtProdDate_, txtSize_, txtColor_, txtClass_,
                                                        cboOwner_})
        Set_Control_Enabled(box, false, 1);
}

// ---- one count line -------------------------------------------------------------------------------

QString frmStockCount::lineText(double recordNumber) const
{
    // The 'f' format with no decimals keeps long record numbers whole: 1234567 goes out as
    // "1234567", where the default number format would give "1.23457e+06".
    return callText(QStringLiteral("get_stock_count"),
                    {C(cboClient_->Text()), C(cboStockTake_->Text()), C(cboWarehouse_->Text()),
                     C(cboLocation_->Text()), C(QStringLiteral("N")),
                     Sql_Value(QString::number(recordNumber, 'f', 0), QStringLiteral("N"))});
}

void frmStockCount::Grid_Click()
{
    Show_Count_Line();
}

void frmStockCount::Show_Count_Line()
{
    // The row marked last time goes in and the row marked now comes back, so lineRow_ has to be
    // kept between calls.
    lineRow_ = Grid_Select_Row(lineRow_, *Grid_);
    // Clearing and locking come before the line is read. If the grid has no lines or the call
    // gives no row, the frame is left blank and locked, with existingLine_ false, and shows
    // nothing of the line seen before.
    cmdClear();
    Lock_Entry_Fields();
    if (Grid_->Rows() <= 1)
        return;
    // The record number is taken from the grid's last column. A column added to the right of it
    // would make this line read the wrong value.
    const double record = std::floor(vb::Val(Grid_->TextMatrix(Grid_->Row(), Grid_->Cols() - 1)));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lineText(record));
    if (!rs || rs->Eof())
        return;
    // The lambda holds rs by reference, so it may be used only while the recordset is open, which
    // it is down to the end of this method.
    auto field = [&rs](const char* name) { return shownText(rs->Fields(QString::fromLatin1(name))); };
    // This is set only once a row has arrived, and after cmdClear, which would set it back to
    // false.
    existingLine_ = true;
    // The location is trimmed because CountUpdate trims the box's text before comparing the two;
    // padding from the server would otherwise look like another location.
    lineLocation_ = vb::Trim(field("Location"));
    txtLineNo_->setText(field("Rec_Num"));
    txtCountNo_->setText(field("count_no"));
    cboLocation_->setText(field("Location"));
    txtPallet_->setText(field("Pallet"));
    cboClient_->setText(field("Client"));
    cboItem_->setText(field("item_no"));
    txtDescription_->setText(field("Description"));
    cboUOM_->setText(field("UOM"));

    QString system = rs->Text(QStringLiteral("system_qty"));
    QString counted = rs->Text(QStringLiteral("count_qty"));
    const double systemQty = To_Double(system);
    const double countQty = To_Double(counted);
    // The system quantity goes in before the counted one, because txtCountQty_Change works out the
    // variance from both boxes.
    txtSystemQty_->setText(plainNumber(systemQty));
    txtCountQty_->setText(plainNumber(countQty));
    // The server's variance text is shown as it comes. When it is blank the difference is worked
    // out here: system 10 and counted 8 give -2.
    if (countFlag_) {
        const QString variance = rs->Text(QStringLiteral("variance"));
        txtVariance_->setText(vb::Trim(variance).isEmpty() ? plainNumber(countQty - systemQty) : variance);
    }

    // Grade and owner are chosen by searching their lists, unlike the boxes around them, which
    // take the row's text directly.
    Find_In_List(field("Grade"), cboGrade_);
    txtLot_->setText(field("lot"));
    txtBatch_->setText(field("batch"));
    txtExpiry_->setText(field("Expiry"));
    txtProdDate_->setText(field("Production_Date"));
    txtSize_->setText(field("Item_Size"));
    txtColor_->setText(field("Item_Color"));
    txtClass_->setText(field("Item_Class"));
    Find_In_List(field("Owner"), cboOwner_);
    txtRemark_->setText(field("Remark"));
}

// ---- item, unit, attributes ----------------------------------------------------------------------

void frmStockCount::cboItem_Change()
{
    const long length = g_oLogin->Product_Length();
    const QString item = vb::Trim(cboItem_->Text());
    // The limit is measured on the trimmed text and includes its last character: with a limit of
    // 20, a code of 20 passes, and one of 21 gets the message and is cut to its first 20.
    if (item.size() <= length)
        return;
    Show_Message(QStringLiteral("Item Code is limited to number of characters "), QString::number(length),
                 platform::vbCritical);
    // The shortened text is within the limit, so a further run of this handler for it returns at
    // once and the message is not repeated.
    cboItem_->setText(item.left(int(length)));
}

void frmStockCount::cboItem_DropDown()
{
    QString typed = cboItem_->Text();
    Item_Help(cboItem_, cboClient_->Text(), typed, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtDescription_,
              QString());
    // The leave handler is run by hand, so the units, owners and attribute boxes follow the picked
    // item while the focus is still in the box.
    cboItem_LostFocus();
}

void frmStockCount::cboItem_LostFocus()
{
    const QString item = vb::Trim(cboItem_->Text());
    // A disabled item box means a line from the grid is shown. Going on would replace its unit and
    // open the attribute boxes that Lock_Entry_Fields closed.
    if (item.isEmpty() || !cboItem_->isEnabled())
        return;
    Apply_Item_Config();
    txtDescription_->setText(Get_Product_Description(cboClient_->Text(), item));
    Load_Product_UOM_Combo(cboUOM_, client(), item);
    List_Remove_Text(QStringLiteral("PALLET"), cboUOM_);
    // The index is worked out after PALLET has been removed, so it points at the last unit that
    // remains: with three left, index 2. An empty list is left without a selection.
    if (cboUOM_->ListCount() > 0)
        cboUOM_->setListIndex(cboUOM_->ListCount() - 1);
    Load_Product_Owner_Combo(cboOwner_, cboClient_->Text(), cboItem_->Text());
}

void frmStockCount::Apply_Item_Config()
{
    const ProductConfig config = Get_Product_Config(client(), vb::Trim(cboItem_->Text()));
    Set_Control_Enabled(cboGrade_, true, 0);
    const std::pair<QWidget*, bool> flags[] = {
        {txtLot_, config.bLot},       {txtBatch_, config.bBatch}, {txtExpiry_, config.bExpiry},
        {txtProdDate_, config.bProduction}, {txtSize_, config.bSize},   {txtColor_, config.bColor},
        {txtClass_, config.bClass},   {cboOwner_, config.bOwner},
    };
    // Every attribute box is set on each call, on or off, so a box opened for the previous item
    // closes again when the new item does not use that attribute.
    for (const auto& [box, on] : flags)
        Set_Control_Enabled(box, on, 0);
}

void frmStockCount::txtCountQty_Change()
{
    QString counted = txtCountQty_->Text();
    QString system = txtSystemQty_->Text();
    QString format = g_sNumericFormat;
    // The variance is counted minus system, so a shortage is negative: system 50 and counted 47
    // give -3, which is then put into the user's numeric format.
    txtVariance_->setText(Format_Number_Text(To_Double(counted) - To_Double(system), format));
}

// ---- save ----------------------------------------------------------------------------------

QString frmStockCount::countUpdateText() const
{
    auto N = [](const QString& value) { return Sql_Value(value, QStringLiteral("N")); };
    auto D = [](const QString& value) { return Sql_Value(value, QStringLiteral("DATE")); };
    // The arguments go by position, so their order must stay that of the procedure. New and
    // existing lines use the same call; a new line carries the empty line number, count number and
    // system quantity that cmdClear left.
    return callText(QStringLiteral("update_stock_count"),
                    {C(cboStockTake_->Text()), N(txtLineNo_->Text()), C(countType_), C(cboWarehouse_->Text()),
                     C(cboLocation_->Text()), N(txtCountNo_->Text()), C(txtPallet_->Text()), C(cboClient_->Text()),
                     C(cboItem_->Text()), C(cboUOM_->Text()), N(txtSystemQty_->Text()), N(txtCountQty_->Text()),
                     N(txtVariance_->Text()), C(cboGrade_->Text()), C(txtLot_->Text()), C(txtBatch_->Text()),
                     D(txtExpiry_->Text()), D(txtProdDate_->Text()), C(txtSize_->Text()), C(txtColor_->Text()),
                     C(txtClass_->Text()), C(cboOwner_->Text()), C(g_oLogin->User_ID()), C(txtRemark_->Text())});
}

// A typed date the call could not carry would reach the server as no date at all: said
// here instead, before anything is sent.
bool frmStockCount::entryDatesReadable()
{
    // The boxes are checked in this order and the first unreadable date stops the save with the
    // focus on its box. A blank date is accepted.
    for (auto [box, name] : {std::pair{txtExpiry_, "Expiry Date"}, std::pair{txtProdDate_, "Production Date"}}) {
        const QString text = vb::Trim(box->Text());
        if (!text.isEmpty() && !vb::IsDate(text)) {
            Show_Message(Translate(QLatin1String(name)) + QStringLiteral(" is not a valid date."), text,
                         platform::vbCritical);
            Set_Focus(box);
            return false;
        }
    }
    return true;
}

void frmStockCount::CountUpdate()
{
    const QString location = vb::Trim(cboLocation_->Text());
    // A blank location is refused only while countFlag_ is set. Without it the save goes on, and
    // the location test for an existing line below is skipped as well.
    if (location.isEmpty() && countFlag_) {
        platform::ui().msgBox(QStringLiteral("Adding of count not permited in Review or Location not specified."),
                              platform::vbInformation, g_sAppTitle);
        return;
    }
    // A line chosen in the list belongs to its own location: saved under a location
    // picked afterwards it would move the count elsewhere.
    if (existingLine_ && !location.isEmpty() && location.compare(lineLocation_, Qt::CaseInsensitive) != 0) {
        Show_Message(QStringLiteral("The count line shown is at location %1, not %2.").arg(lineLocation_, location),
                     QStringLiteral("Choose the line again from the list of its location, or press Clear for a new "
                                    "line at %1.")
                         .arg(location),
                     platform::vbCritical);
        return;
    }
    // An existing line skips the date check because its date boxes are locked and hold what the
    // server sent, not what the user typed.
    if (!existingLine_ && !entryDatesReadable())
        return;
    const QString text = countUpdateText();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    // A failed call has been logged by ExecuteSQL itself.
    if (!rs)
        return;
    // An answer without a row says neither success nor failure, so it is logged with the call's
    // text and the entry is left as typed.
    if (rs->Eof()) {
        Log_Error(Name() + QStringLiteral(".CountUpdate"), text, 0,
                  QStringLiteral("The save of the count line answered no status row."), Name());
        return;
    }
    const StatusRow status = StatusRow::read(*rs);
    // The status has been read, so the recordset is released before the message box waits for the
    // user and before the lists run their own calls.
    rs.reset();
    // Only a negative status is a failure; zero and above count as saved. A refused new line keeps
    // its typed values, because cmdClear stands in the success branch.
    if (status.sqlstatus < 0)
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    // A new line once saved is a line of the count: the frame starts the next new one,
    // so that saving again does not send it twice.
    else if (!existingLine_)
        cmdClear();
    // The line list is loaded again after a refused save too, so it shows what the server holds.
    // The summaries are refreshed only after success.
    if (countFlag_)
        Load_Count_Lines();
    if (status.sqlstatus >= 0)
        Refresh_Count_Summaries();
}

} // namespace queries
