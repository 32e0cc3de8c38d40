// The stock lines of the pallet on the stock maintenance screen: choosing a line by a
// click or by its product, showing the line's attributes, quantity, owner and unit lists,
// opening the fields that the mode and the product allow, and, in the adjustment, a new
// line for a product the pallet does not hold.

#include "stock/frmStockMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "stock/StockSupport.h"

#include <QCoreApplication>

namespace stock {

using controls::ComboBox;
using controls::TextBox;

// A line is chosen by a click in grdItem or by a product typed or looked up in cboItem. Both ways
// end in Display_Item_Attributes when the pallet holds the product.
void frmStockMaintain::connectLineEvents()
{
    upperCaseTyping({cboItem});
    connect(grdItem, &controls::FlexGrid::Click, this, &frmStockMaintain::grdItem_Click);
    lookUpOnDropDown(cboItem, [this] { cboItem_DropDown(); });
    connect(cboItem, &ComboBox::LostFocus, this, &frmStockMaintain::cboItem_LostFocus);
}

// The arguments go by position. The last is cboItem's Tag, the line key that
// Display_Item_Attributes copies from the grid, so the Tag and the product must be set before this
// text is built.
QString frmStockMaintain::lineText() const
{
    return framework::callText(QStringLiteral("exec location_pallet_items "),
                               {cboWarehouse->Text(), cboLocation->Text(), cboPallet->Text() + g_sPalletSuffix,
                                cboClient->Text(), cboItem->Text(), controls::tag(cboItem)});
}

// Works on the grid's current row in a fixed order: blank the fields, read the line from the
// server, fill the lists that depend on client and product, then open fields by mode. With no line
// or no answer it stops early and the fields stay blank. A mode other than U, A or L shows the
// line and opens nothing here.
void frmStockMaintain::Display_Item_Attributes()
{
    Reset_Attribute_Fields();
    Clear_Item_Fields();
    // Row 0 is the heading, so fewer than two rows means that the grid holds no line.
    if (grdItem->Rows() < 2)
        return;
    const int row = grdItem->Row();
    // Column 0 holds the line key and column 1 the product; lineText reads both back from cboItem.
    controls::setTag(cboItem, grdItem->TextMatrix(row, 0));
    cboItem->setText(grdItem->TextMatrix(row, 1));

    const QString call = lineText();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return;
    // Reads through the open recordset, so it must not be called once rs is closed.
    auto text = [&rs](const char* column) { return fieldText(*rs, QString::fromLatin1(column)); };
    // The line's value is the field's text and, unchanged by editing, its Tag.
    auto fill = [](QWidget* field, const QString& value) {
        controls::setTag(field, value);
        if (auto* box = qobject_cast<TextBox*>(field))
            box->setText(value);
        else if (auto* combo = qobject_cast<ComboBox*>(field))
            combo->setText(value);
    };
    m_sRecNum = text("Rec_Num");
    controls::setTag(grdSrc, m_sRecNum);
    controls::setTag(grdDest, m_sRecNum);
    fill(txtLooseQty, text("qty_avail"));
    fill(txtLotNo, text("Lot_No"));
    fill(txtBatchNo, text("Batch_No"));
    fill(txtCustomLot, text("custom_lot"));
    fill(txtExpiry, text("expiry_date"));
    fill(txtProdDate, text("Prod_Date"));
    // A null date is shown as blank and never reaches Format.
    const QVariant received = rs->Fields(QStringLiteral("receipt_date"));
    fill(cboReceiptDate, received.isNull() ? QString() : vb::Format(received, g_sDateFormat));
    for (auto [field, column] : {std::pair{cboItemSize, "Item_Size"}, std::pair{cboItemColor, "Item_Color"},
                                 std::pair{cboItemClass, "Item_Class"}}) {
        controls::setTag(field, text(column));
        Combo_Show_Value(field, text(column));
    }
    fill(txtWeight, text("Item_Weight"));
    fill(txtHeight, text("item_height"));
    fill(txtWidth, text("item_width"));
    fill(txtDepth, text("item_depth"));
    // The grade's Tag first: selecting the grade runs the bonded rules, which read it.
    controls::setTag(cboGrade, text("Grade"));
    Find_In_List(text("Grade"), cboGrade);
    controls::setTag(cboSupplier, text("Supplier"));
    Find_In_List(text("Supplier"), cboSupplier);
    // Only the Tag is set here, because the owner list is not loaded yet. The owner is selected
    // from this Tag once Load_Product_Owner_Combo has run.
    controls::setTag(cboOwner, text("Owner"));
    fill(cboPPQpacking, text("PPQ_Packing"));
    fill(txtPPQqty, text("ppq_qty"));
    txtRemark->setText(text("stk_udf1"));
    // Copied before the recordset closes, since the unit list is filled only afterwards.
    const QString lineUnit = text("UOM");
    rs->Close();

    const QString client = cboClient->Text();
    const QString item = vb::Trim(cboItem->Text());
    Load_Product_Owner_Combo(cboOwner, client, item);
    Find_In_List(controls::tag(cboOwner), cboOwner);
    // The unit the line is kept in; the product's whole-or-loose unit when the line
    // names none the product has.
    Load_Product_UOM_Combo(cboLooseUOM, vb::Trim(client), item);
    // The Tag keeps the line's own unit even when the list falls back. If the line says CTN and
    // the product has no CTN, the Tag stays CTN while the box looks for the whole-or-loose unit.
    controls::setTag(cboLooseUOM, lineUnit);
    if (lineUnit.isEmpty() || !Find_In_List(lineUnit, cboLooseUOM))
        Find_In_List(Get_Whole_Loose_UOM(client, item), cboLooseUOM);
    const bool tSerial = Serial_Flag_Check(client, item, QStringLiteral("T"));

    // Besides showing the frame, this leaves cmdSerialSelect enabled or disabled, and
    // grdItem_Click reads that state to decide whether serials must be loaded.
    auto showSerialFrame = [this, tSerial] {
        cmdSerialSelect->setEnabled(tSerial);
        fraSerial->setVisible(tSerial);
        if (tSerial)
            fraSerial->raise();
        else
            fraSerial->lower();
    };
    // Mode U opens the reason, the remark and, unless the product has the T serial flag, the
    // quantity. The attribute fields are not opened.
    if (m_sMode == u"U") {
        Set_Control_Enabled(cboReason, true);
        Set_Control_Enabled(txtRemark, true);
        showSerialFrame();
        Set_Control_Enabled(txtLooseQty, !tSerial, tSerial ? 1 : 0);
    } else if (m_sMode == u"A" || m_sMode == u"L") {
        const ProductConfig config = Get_Product_Config(vb::Trim(client), item);
        // One flag may open several fields: bDimensions governs height, width and depth, and
        // bNonStandardPack governs both the packing and its quantity.
        const std::pair<QWidget*, bool> byFlag[] = {
            {txtLotNo, config.bLot},          {txtBatchNo, config.bBatch},      {txtExpiry, config.bExpiry},
            {txtProdDate, config.bProduction}, {cboItemSize, config.bSize},     {cboItemColor, config.bColor},
            {cboItemClass, config.bClass},    {txtWeight, config.bWeight},      {txtHeight, config.bDimensions},
            {txtWidth, config.bDimensions},   {txtDepth, config.bDimensions},   {cboSupplier, config.bSupplier},
            {cboOwner, config.bOwner},        {cboCountry, config.bCountryOrigin},
            {cboPPQpacking, config.bNonStandardPack}, {txtPPQqty, config.bNonStandardPack}};
        // A flag that is off leaves its field as Reset_Attribute_Fields left it, unlike
        // Enable_Item_Attributes, which sets each of its fields either way.
        for (const auto& [field, on] : byFlag) {
            if (on)
                Set_Control_Enabled(field, true);
        }
        // The list was filled above for any product. It is emptied when the product keeps no
        // owner, which is known only after the loop has opened the fields.
        if (!cboOwner->isEnabled())
            cboOwner->Clear();
        Set_Control_Enabled(txtLooseQty, true);
        Set_Control_Enabled(cboReason, true);
        Set_Control_Enabled(txtRemark, true);
        showSerialFrame();
        // Must follow the general opening of txtLooseQty above, which would otherwise leave the
        // quantity open for a product with the T flag.
        if (tSerial)
            Set_Control_Enabled(txtLooseQty, false, 1);
        // Adding a serial number depends on the product's bSerial, while the selection frame
        // depends on the T flag; the two are separate settings.
        Set_Control_Enabled(txtSerialNo, config.bSerial);
        cmdSerialAdd->setEnabled(config.bSerial);
        // A date the product does not use is not shown, though fill has put the line's value in
        // the field. The Tag is not touched here.
        if (!txtExpiry->isEnabled())
            txtExpiry->setText(QString());
        if (!txtProdDate->isEnabled())
            txtProdDate->setText(QString());
    }
}

// Runs when the product field is left, before the grid is searched. If the pallet holds the
// product, Display_Item_Attributes then resets the fields and opens them by mode.
void frmStockMaintain::Enable_Item_Attributes(const QString& client, const QString& item)
{
    const ProductConfig config = Get_Product_Config(vb::Trim(client), vb::Trim(item));
    const std::pair<QWidget*, bool> byFlag[] = {
        {txtLotNo, config.bLot},          {txtBatchNo, config.bBatch},  {txtExpiry, config.bExpiry},
        {txtProdDate, config.bProduction}, {cboItemSize, config.bSize}, {cboItemColor, config.bColor},
        {cboItemClass, config.bClass},    {txtWeight, config.bWeight},  {txtHeight, config.bDimensions},
        {txtWidth, config.bDimensions},   {txtDepth, config.bDimensions}, {cboSupplier, config.bSupplier},
        {cboOwner, config.bOwner},        {cboCountry, config.bCountryOrigin}};
    for (const auto& [field, on] : byFlag)
        Set_Control_Enabled(field, on, 0);
}

void frmStockMaintain::grdItem_Click()
{
    // Cleared before any test, so a reason or remark entered for the previous line is not carried
    // over to the next.
    cboReason->Clear();
    txtRemark->setText(QString());
    if (cboLocation->Text().isEmpty())
        return;
    if (grdItem->Row() > 0) {
        // The row marked last goes in and the newly marked one comes back, to be kept for the next
        // click.
        m_nItemRow = Grid_Select_Row(m_nItemRow, *grdItem);
        Display_Item_Attributes();
    }
    // Tests the state that Display_Item_Attributes has just set, so it must come after it. The
    // quantity read from the line is replaced by 0, and when the second grid has only its heading
    // after loading, all serials are selected.
    if (cmdSerialSelect->isEnabled()) {
        LoadSerial();
        txtLooseQty->setText(QStringLiteral("0"));
        if (grdDest->Rows() < 2)
            cmdSelectAll_Click();
    }
    // From here on cboItem_LostFocus returns at once, until cmdEnableAddItem_Click unlocks the
    // field for a new line.
    cboItem->setLocked(true);
}

void frmStockMaintain::cboItem_DropDown()
{
    // Opening the pop-up can take the focus from the field. The flag makes cboItem_LostFocus
    // ignore that, so a half-typed product is not acted on.
    m_bItemLookup = true;
    QString item = cboItem->Text();
    Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"));
    m_bItemLookup = false;
    // A field outside the tab order has its product handled here directly. The flag must be down
    // by now, or the call would return without doing anything.
    if (!(cboItem->focusPolicy() & Qt::TabFocus))
        cboItem_LostFocus();
}

void frmStockMaintain::cboItem_LostFocus()
{
    const QString item = vb::Trim(cboItem->Text());
    // A locked product field shows the chosen line; passing through it must not show the
    // line afresh over what the user has entered since.
    if (item.isEmpty() || m_bItemLookup || cboItem->Locked())
        return;
    Enable_Item_Attributes(cboClient->Text(), cboItem->Text());
    // The first matching line wins when the product stands on several; the others are reached by
    // clicking them. Row 0, the heading, is skipped.
    for (int row = 1; row < grdItem->Rows(); ++row) {
        if (vb::Trim(grdItem->TextMatrix(row, 1)) == item) {
            // The row is set first because Display_Item_Attributes works on the grid's current
            // row.
            grdItem->setRow(row);
            Display_Item_Attributes();
            vb::DoEvents();
            return;
        }
    }
    // Only the adjustment, mode A, starts a new line for a product that the pallet does not hold.
    if (m_sMode == u"A") {
        // A new stock line: no record number, no line key.
        m_sRecNum.clear();
        controls::setTag(cboItem, QString());
        Clear_Item_Fields();
        // No stored line names a unit here, so the product's whole-or-loose unit is selected.
        Load_Product_UOM_Combo(cboLooseUOM, vb::Trim(cboClient->Text()), item);
        Find_In_List(Get_Whole_Loose_UOM(cboClient->Text(), item), cboLooseUOM);
    }
    vb::DoEvents();
}

} // namespace stock
