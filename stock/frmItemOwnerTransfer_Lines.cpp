// The stock ownership transfer screen's Detail page: the product and its set-up, the
// unit and quantity checks, the TO client, the destination owner and product, the stock
// queries, the line load from the grid and the line save.

#include "stock/frmItemOwnerTransfer.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Limits.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using namespace controls;

// Wires the line fields to their handlers. A help list opened by drop-down runs through
// lookUpOnDropDown with a small lambda, while focus and click events connect straight to member
// functions. Several handlers are also called directly from others, cboItem_LostFocus after a help
// list for instance, so they must work without the event having happened.
void frmItemOwnerTransfer::connectLineEvents()
{
    upperCaseTyping({cboItem, cboUOM, cboNewClient, cboNewItem});
    lookUpOnDropDown(cboItem, [this] { cboItem_DropDown(); });
    connect(cmdDescrSearch, &CommandButton::Click, this, &frmItemOwnerTransfer::cmdDescrSearch_Click);
    connect(cboItem, &ComboBox::LostFocus, this, &frmItemOwnerTransfer::cboItem_LostFocus);
    connect(cboUOM, &ComboBox::GotFocus, this, &frmItemOwnerTransfer::cboUOM_GotFocus);
    connect(cboUOM, &ComboBox::LostFocus, this, &frmItemOwnerTransfer::cboUOM_LostFocus);
    connect(txtQty, &TextBox::LostFocus, this, &frmItemOwnerTransfer::txtQty_LostFocus);
    lookUpOnDropDown(cboNewClient, [this] { cboNewClient_DropDown(); });
    connect(cboNewClient, &ComboBox::LostFocus, this, &frmItemOwnerTransfer::cboNewClient_LostFocus);
    lookUpOnDropDown(cboNewCustomer, [this] { cboNewCustomer_DropDown(); });
    lookUpOnDropDown(cboNewItem, [this] { cboNewItem_DropDown(); });
    connect(cboNewItem, &ComboBox::LostFocus, this, &frmItemOwnerTransfer::cboNewItem_LostFocus);
    connect(txtNewProduct, &TextBox::GotFocus, this, &frmItemOwnerTransfer::txtNewProduct_GotFocus);
    connect(cboGrade, &ComboBox::Click, this, &frmItemOwnerTransfer::cboGrade_Click);
    connect(cmdStockQuery, &CommandButton::Click, this, &frmItemOwnerTransfer::cmdStockQuery_Click);
    lookUpOnDropDown(cboLocation, [this] { cboLocation_DropDown(); });
    connect(Grid, &FlexGrid::Click, this, &frmItemOwnerTransfer::Grid_Click);
}

// ---- the product -----------------------------------------------------------------------------------

void frmItemOwnerTransfer::cboItem_DropDown()
{
    QString typed = cboItem->Text();
    Item_Help(cboItem, cboClient->Text(), typed, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtItemDescription,
              QString());
    // Whatever code the field holds after the help list is set up at once, by the same path as
    // leaving the field, so units, attributes and price do not wait for the focus to move.
    if (!vb::Trim(cboItem->Text()).isEmpty())
        cboItem_LostFocus();
}

// The same help as cboItem_DropDown, but searched with the text of the description box and in mode
// D2 instead of M2. The code found still lands in cboItem, and the set-up then runs as usual.
void frmItemOwnerTransfer::cmdDescrSearch_Click()
{
    QString typed = txtItemDescription->Text();
    Item_Help(cboItem, cboClient->Text(), typed, QStringLiteral("D2"), QStringLiteral("ACTIVE"), txtItemDescription,
              QString());
    if (!vb::Trim(cboItem->Text()).isEmpty())
        cboItem_LostFocus();
}

// Sets up the line for the product in cboItem: units, usable attribute fields, default grade,
// description, lot and batch lists and price. An empty code changes nothing. A code the FROM
// client does not have skips the set-up, but the focus still moves to the unit, where
// cboUOM_GotFocus reports it.
void frmItemOwnerTransfer::cboItem_LostFocus()
{
    const QString client = vb::Trim(cboClient->Text());
    const QString item = vb::Trim(cboItem->Text());
    if (item.isEmpty())
        return;
    if (!client.isEmpty() && Matching_Product_Exists(client, item)) {
        framework::WaitCursor hourglass;
        Load_Product_UOM_Combo(cboUOM, client, item);
        // The last unit of the list becomes the default; with three units that is index 2. An
        // empty list is left without a selection.
        if (cboUOM->ListCount() > 0)
            cboUOM->setListIndex(cboUOM->ListCount() - 1);
        const ProductConfig config = Get_Product_Config(client, item);
        // Each field is paired with the product's flag for it. The enabled state set from this
        // table is read again later: lotAndBatchLists fills only enabled lists,
        // cmdStockQuery_Click fills in the FROM owner only when its field is enabled, and
        // Save_Order_Line demands that owner on the same condition.
        const std::pair<QWidget*, bool> fields[] = {
            {cboLotNo, config.bLot},   {cboBatchNo, config.bBatch}, {txtExpiry, config.bExpiry},
            {txtProdDate, config.bProduction}, {txtSize, config.bSize}, {txtColor, config.bColor},
            {txtClass, config.bClass}, {cboSupplier, config.bSupplier}, {cboCustomer, config.bOwner}};
        for (const auto& [field, on] : fields)
            Set_Control_Enabled(field, on, 0);
        Find_In_List(config.sDefaultGrade, cboGrade);
        txtItemDescription->setText(config.sDescription);
        // Must follow the enabling above. A product with lots but no batches has its lot list
        // filled here and its batch list passed over.
        lotAndBatchLists();
        showSellingPrice();
    }
    // Runs for an unknown product too, so the attribute tab is refreshed for whatever code now
    // stands in the field.
    tabAttribute_Click();
    Set_Focus(cboUOM);
}

// Refills the lot and batch lists for the FROM client's product, one get_item_control call for
// each enabled list, with kind L for lots and B for batches.
void frmItemOwnerTransfer::lotAndBatchLists()
{
    const QString client = vb::Trim(cboClient->Text());
    const QString item = vb::Trim(cboItem->Text());
    for (const auto& [list, kind] : {std::pair{cboLotNo, "L"}, std::pair{cboBatchNo, "B"}}) {
        if (!list->isEnabled())
            continue;
        // Cleared before the check for a missing client or product, so that entries of the former
        // product cannot stay on offer.
        list->Clear();
        if (client.isEmpty() || item.isEmpty())
            continue;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(framework::callText(
            QStringLiteral("get_item_control "), {cboClient->Text(), cboItem->Text(), QString::fromLatin1(kind)}));
        // A call that returns no recordset ends the loop at once and leaves the list empty.
        for (; rs && !rs->Eof(); rs->MoveNext())
            list->AddItem(rs->Text(QStringLiteral("Attribute")));
    }
}

// Shows the currency and price for the FROM client, the destination owner and the product. Since
// the owner counts, cboNewCustomer_DropDown runs this again after its list. When no price is found
// both fields are blanked, so the price of an earlier product does not stay on the line.
void frmItemOwnerTransfer::showSellingPrice()
{
    QString currency;
    QString price;
    if (!Get_Selling_Price(cboClient->Text(), cboNewCustomer->Text(), cboItem->Text(), currency, price)) {
        currency.clear();
        price.clear();
    }
    Combo_Show_Value(cboCurrency, currency);
    mskUnitPrice->setText(price);
}

// Entering the unit field is where the product code is verified, since units mean nothing without
// a valid product. A pair of product and client already confirmed costs no second look-up.
void frmItemOwnerTransfer::cboUOM_GotFocus()
{
    // The product confirmed last is remembered with its client: the same code under
    // another FROM client is checked again.
    if (cboItem->Text() == controls::tag(cboItem) && cboClient->Text() == m_sTagClient)
        return;
    // Only a successful check is remembered. A wrong code is therefore looked up and reported each
    // time the unit field is entered, until it is corrected.
    if (Matching_Product_Exists(cboClient->Text(), cboItem->Text())) {
        controls::setTag(cboItem, cboItem->Text());
        m_sTagClient = cboClient->Text();
        return;
    }
    box(QStringLiteral("Error! %1 is not a valid item for %2.").arg(cboItem->Text(), cboClient->Text()),
        platform::vbCritical);
    Set_Focus(cboItem);
}

void frmItemOwnerTransfer::cboUOM_LostFocus()
{
    Validate_UOM_Combo(cboUOM);
}

void frmItemOwnerTransfer::txtQty_LostFocus()
{
    checkQuantity();
}

// The quantity against the available stock, both in base units. Run when the box is left
// and when the stock query has filled it, so that a quantity no one typed is checked too.
void frmItemOwnerTransfer::checkQuantity()
{
    // Only client, product and grade narrow this stock figure; the other criteria are passed
    // blank, so a lot, batch or location on the line does not reduce the quantity compared. It has
    // to run before txtQtyAvail is read below.
    Compute_Item_Stock(this, cboClient->Text(), cboItem->Text(), cboGrade->Text(), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QString());
    framework::WaitCursor hourglass;
    QString typed = txtQty->Text();
    const double wanted = To_Double(typed);
    // Converts the quantity to base units. With a unit of 12 pieces, 5 becomes 60, and against 50
    // available the warning appears. Without a unit, or with zero or less, the number is compared
    // as it stands.
    const double base = wanted > 0 && !vb::Trim(cboUOM->Text()).isEmpty()
                            ? Get_Unit_Qty(cboClient->Text(), cboItem->Text(), cboUOM->Text(), wanted, QString(), 0)
                            : wanted;
    // A warning only: the save does not repeat it.
    if (framework::Falls_Short(Text_To_Number(txtQtyAvail->Text()), base)) {
        box(QStringLiteral("ERROR! Transfer Qty CANNOT be greater than Available Qty"), platform::vbCritical);
        Set_Focus(txtQty);
    }
}

// A change of grade refreshes the attribute tab, but only once a product is there to show.
// cboLocation_DropDown calls this as well, after it has put the picked row into the fields.
void frmItemOwnerTransfer::cboGrade_Click()
{
    if (!vb::Trim(cboItem->Text()).isEmpty())
        tabAttribute_Click();
}

// ---- TO client, destination owner and product ---------------------------------------------------------

void frmItemOwnerTransfer::cboNewClient_DropDown()
{
    QString typed = cboNewClient->Text();
    Client_Help(cboNewClient, typed, QStringLiteral("CODE"), txtNewClient, false);
    // The destination owners depend on the TO client, so their list is reloaded as soon as the
    // client help closes.
    Load_Customer_Combo(cboNewCustomer, vb::Trim(cboNewClient->Text()), false);
    // From here on the field takes the focus from a mouse click but is passed over by the Tab key.
    cboNewClient->setFocusPolicy(Qt::ClickFocus);
}

// Gives a code typed by hand its name; the help list is handed txtNewClient directly. An empty
// code leaves the name box untouched.
void frmItemOwnerTransfer::cboNewClient_LostFocus()
{
    if (!vb::Trim(cboNewClient->Text()).isEmpty())
        txtNewClient->setText(Get_Client_Field(vb::Trim(cboNewClient->Text()), QStringLiteral("client_name")));
}

void frmItemOwnerTransfer::cboNewCustomer_DropDown()
{
    QString typed = cboNewCustomer->Text();
    // Makes the typed text a prefix search: AB becomes AB% and an empty field becomes %, which
    // matches everything. A text that already holds a % is used as the user wrote it.
    if (!typed.contains(u'%'))
        typed += u'%';
    Popup_Help_List(QStringLiteral("STOCK_OWNER"), cboNewCustomer, cboNewClient->Text(), typed, cboNewItem->Text());
    // The selling price is looked up by destination owner, so it is fetched again here, provided
    // the line has a product.
    if (!vb::Trim(cboItem->Text()).isEmpty())
        showSellingPrice();
}

void frmItemOwnerTransfer::cboNewItem_DropDown()
{
    QString typed = cboNewItem->Text();
    Item_Help(cboNewItem, cboNewClient->Text(), typed, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtNewProduct,
              QString());
    if (!vb::Trim(cboNewItem->Text()).isEmpty())
        cboNewItem_LostFocus();
}

// Decides whether the destination needs an owner. The field is enabled only if the TO client's
// product is kept by owner, and otherwise emptied so that no owner from an earlier product is
// saved. Save_Order_Line relies on this enabled state. An unknown code changes nothing here;
// txtNewProduct_GotFocus reports it.
void frmItemOwnerTransfer::cboNewItem_LostFocus()
{
    const QString client = vb::Trim(cboNewClient->Text());
    const QString item = vb::Trim(cboNewItem->Text());
    if (client.isEmpty() || item.isEmpty() || !Matching_Product_Exists(client, item))
        return;
    const ProductConfig config = Get_Product_Config(client, item);
    Set_Control_Enabled(cboNewCustomer, config.bOwner, 0);
    if (!config.bOwner)
        cboNewCustomer->Clear();
}

// The destination counterpart of cboUOM_GotFocus: moving on to the description verifies the code
// for the TO client and sends the focus back if it is wrong. Nothing is remembered, so the look-up
// is made each time. A missing client or code passes without a message.
void frmItemOwnerTransfer::txtNewProduct_GotFocus()
{
    const QString client = vb::Trim(cboNewClient->Text());
    if (client.isEmpty() || cboNewItem->Text().isEmpty() || Matching_Product_Exists(client, vb::Trim(cboNewItem->Text())))
        return;
    box(QStringLiteral("Error! %1 is not a valid item for %2.").arg(cboNewItem->Text(), cboNewClient->Text()),
        platform::vbCritical);
    Set_Focus(cboNewItem);
}

// ---- stock queries -----------------------------------------------------------------------------------

void frmItemOwnerTransfer::cmdStockQuery_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboItem->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Product."), platform::vbCritical);
        return;
    }
    // The popup takes and returns its values by position. Both lists are created at full length
    // because assigning to an index beyond the end of a list is not allowed.
    QStringList input(framework::kQueryStockInputCount);
    input[0] = cboClient->Text();
    input[1] = cboItem->Text();
    input[2] = QStringLiteral("frmItemOwnerTransfer");
    QStringList result(framework::kQueryStockResultCount);
    Query_Stock_Popup(input, result);
    // Closed without a choice, the six fields come back empty.
    const bool chosen = result.value(20) == u"SELECTED";
    Find_In_List(chosen ? result.value(0) : QString(), cboGrade);
    // Removes the grade selection explicitly, so that a grade chosen before the query does not
    // survive a cancelled one.
    if (!chosen)
        cboGrade->setListIndex(-1);
    txtQty->setText(chosen ? result.value(1) : QString());
    cboLotNo->setText(chosen ? result.value(5) : QString());
    cboBatchNo->setText(chosen ? result.value(6) : QString());
    txtExpiry->setText(chosen ? result.value(7) : QString());
    txtProdDate->setText(chosen ? result.value(8) : QString());
    if (!chosen)
        return;
    // The row's quantity is counted in the row's unit: the line takes that unit with it,
    // and the owner the row's stock is held for, which the transfer takes it from.
    if (!vb::Trim(result.value(4)).isEmpty())
        Find_In_List(result.value(4), cboUOM);
    if (cboCustomer->isEnabled() && !vb::Trim(result.value(13)).isEmpty())
        cboCustomer->setText(result.value(13));
    // Must come after the unit is set, since the check converts by cboUOM. A row of 3 cases of 10
    // has to be compared as 30, not by the unit shown before.
    checkQuantity();
}

void frmItemOwnerTransfer::cboLocation_DropDown()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Client Code."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboItem->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Item Code."), platform::vbCritical);
        return;
    }
    // Unlike cmdStockQuery_Click, this query is narrowed by warehouse, FROM owner and lot, and
    // asks for locations. The warehouse is passed in two positions, 5 and 21.
    QStringList input(framework::kQueryStockInputCount);
    input[0] = cboClient->Text();
    input[1] = cboItem->Text();
    input[2] = QStringLiteral("frmItemOwnerTransfer");
    input[3] = QStringLiteral("TRUE");
    input[4] = QStringLiteral("LOCATION");
    input[5] = cboWarehouse->Text();
    input[6] = cboCustomer->Text();
    input[9] = cboLotNo->Text();
    input[21] = cboWarehouse->Text();
    QStringList result(framework::kQueryStockResultCount);
    Query_Stock_Popup(input, result);
    // Closing the popup without a choice leaves the line as it was, whereas cmdStockQuery_Click
    // blanks its fields in that case.
    if (result.value(20) != u"SELECTED")
        return;
    // A row without a grade keeps the grade already on the line. The fields below are overwritten
    // even with blanks, so they describe the picked row alone. Quantity and unit are not touched.
    if (!result.value(0).isEmpty())
        cboGrade->setText(result.value(0));
    cboLotNo->setText(result.value(5));
    cboBatchNo->setText(result.value(6));
    txtExpiry->setText(result.value(7));
    txtProdDate->setText(result.value(8));
    txtColor->setText(result.value(9));
    txtSize->setText(result.value(10));
    txtClass->setText(result.value(11));
    // The picker hands a location row's place (its column 17) back as result 14.
    cboLocation->setText(result.value(14));
    cboGrade_Click();
}

// ---- a line ------------------------------------------------------------------------------------------

void frmItemOwnerTransfer::Grid_Click()
{
    // Row 0 holds the headings, so a click counts only when there is at least one more row and the
    // current row is 1 or higher.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Grid->setCol(0);
    const QString line = Grid->TextMatrix(Grid->Row(), 0);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(orderReadText(line));
    // The fields are filled only from a row that reports status 0. After a failed read they keep
    // their contents.
    if (rs && !rs->Eof() && StatusRow::read(*rs).sqlstatus == 0) {
        auto text = [&rs](const char* column) { return fieldText(*rs, QString::fromLatin1(column)); };
        txtLineNo->setText(text("Line_No"));
        cboItem->setText(text("orig_item_no"));
        // The units have to be loaded before the line's unit is looked up in them below, and they
        // depend on the product code set just above.
        Load_Product_UOM_Combo(cboUOM, cboClient->Text(), cboItem->Text());
        List_Remove_Text(QStringLiteral("PALLET"), cboUOM);
        cboNewItem->setText(text("dest_item_no"));
        cboCustomer->setText(text("orig_owner"));
        // The owner list belongs to the TO client and the destination product, so it is loaded
        // after cboNewItem is set and before the line's owner is searched in it.
        Load_Product_Owner_Combo(cboNewCustomer, cboNewClient->Text(), cboNewItem->Text());
        Find_In_List(text("dest_owner"), cboNewCustomer);
        // A unit that is not in the list leaves the box without a selection, instead of showing
        // the unit of the line clicked before.
        if (!Find_In_List(text("UOM"), cboUOM))
            cboUOM->setListIndex(-1);
        txtQty->setText(text("Qty"));
        cboLotNo->setText(text("lot"));
        Find_In_List(text("Grade"), cboGrade);
        cboBatchNo->setText(text("batch"));
        Find_In_List(text("Supplier"), cboSupplier);
        cboCurrency->setText(text("Currency"));
        // Val reads a point as the decimal sign whatever the regional settings, and the number is
        // then written with the user's own separator: 12.5 appears as 12,5 where a comma is used.
        // An empty price becomes 0.
        mskUnitPrice->setText(vb::numberText(vb::Val(text("unit_price")), vb::decimalSeparator()));
        txtClass->setText(text("Item_Class"));
        txtSize->setText(text("Item_Size"));
        txtColor->setText(text("Item_Color"));
        txtExpiry->setText(text("expiry_date"));
        txtProdDate->setText(text("Prod_Date"));
        txtReceipt->setText(text("receipt_date"));
        cboLocation->setText(text("Location"));
    }
    if (rs)
        rs->Close();
    txtItemDescription->setText(Get_Product_Description(cboClient->Text(), cboItem->Text()));
    txtNewProduct->setText(Get_Product_Description(cboNewClient->Text(), cboNewItem->Text()));
}

// Checks receipt, production and expiry date in that order and stops at the first one that is no
// date, putting the focus there. Blank dates pass. Save_Order_Line calls this before lineSaveText
// turns the three fields into date values.
bool frmItemOwnerTransfer::datesValid()
{
    for (const auto& [field, name] : {std::pair{txtReceipt, "Receipt Date"}, std::pair{txtProdDate, "Production Date"},
                                      std::pair{txtExpiry, "Expiry Date"}}) {
        const QString text = vb::Trim(field->Text());
        if (!text.isEmpty() && !vb::IsDate(text)) {
            box(QStringLiteral("Invalid %1: %2").arg(QString::fromLatin1(name), text), platform::vbCritical);
            Set_Focus(field);
            return false;
        }
    }
    return true;
}

// Builds the save call from the fields as they stand at that moment. The arguments go by position,
// with each FROM value directly before its TO value for client, owner and product, so their order
// must match the procedure's. The remark comes from the header page, not from the line.
QString frmItemOwnerTransfer::lineSaveText() const
{
    const QString C = QStringLiteral("C");
    const QString N = QStringLiteral("N");
    const QString D = QStringLiteral("DATE");
    return Procedure_Call(
        QStringLiteral("update_owner_trf_detail"),
        {Sql_Value(cboOrder->Text(), C),       Sql_Value(txtLineNo->Text(), C),    Sql_Value(cboClient->Text(), C),
         Sql_Value(cboNewClient->Text(), C),   Sql_Value(cboCustomer->Text(), C),  Sql_Value(cboNewCustomer->Text(), C),
         Sql_Value(cboItem->Text(), C),        Sql_Value(cboNewItem->Text(), C),   Sql_Value(cboUOM->Text(), C),
         Sql_Value(Text_To_Number(txtQty->Text()), N), Sql_Value(cboGrade->Text(), C),
         Sql_Value(txtReceipt->Text(), D),     Sql_Value(txtProdDate->Text(), D),  Sql_Value(txtExpiry->Text(), D),
         Sql_Value(cboLotNo->Text(), C),       Sql_Value(cboBatchNo->Text(), C),   Sql_Value(txtSize->Text(), C),
         Sql_Value(txtColor->Text(), C),       Sql_Value(txtClass->Text(), C),     Sql_Value(cboSupplier->Text(), C),
         Sql_Value(cboCurrency->Text(), C),    Sql_Value(mskUnitPrice->Text(), N), Sql_Value(txtRemark->Text(), C),
         Sql_Value(cboLocation->Text(), C),    Sql_Value(g_oLogin->User_ID(), C)});
}

// Checks the line, saves the header first if the order is new, sends the line, and then reloads
// the order. Each check that fails shows its own message and returns before anything reaches the
// server.
void frmItemOwnerTransfer::Save_Order_Line()
{
    if (cboCustomer->isEnabled() && vb::Trim(cboCustomer->Text()).isEmpty()) {
        box(QStringLiteral("Please specify stock owner to transfer FROM."), platform::vbCritical);
        return;
    }
    // The TO owner must be an entry of the list, not just any typed text. A disabled field means
    // the destination product has no owners, and then nothing is demanded.
    if (cboNewCustomer->isEnabled() && Find_List_Index(cboNewCustomer->Text(), cboNewCustomer, false) < 0) {
        box(QStringLiteral("Please specify stock owner to transfer TO."), platform::vbCritical);
        return;
    }
    // Refused only if client, owner and product are all the same. Moving the same product of the
    // same client from owner A to owner B is a valid transfer.
    if (cboNewItem->Text() == cboItem->Text() && cboNewCustomer->Text() == cboCustomer->Text()
        && cboNewClient->Text() == cboClient->Text()) {
        box(QStringLiteral("Stock cannot be transfered to itself!"), platform::vbCritical);
        return;
    }
    QString typed = txtQty->Text();
    if (To_Double(typed) <= 0) {
        box(QStringLiteral("Quantity to be transfered cannot be ZERO or negative."), platform::vbCritical);
        return;
    }
    if (!datesValid())
        return;
    // A processed order takes no line: said before anything is sent, the header included.
    if (lblStatus->Caption() == u"CLOSED") {
        box(QStringLiteral("Transfer Order has been processed."), platform::vbCritical);
        return;
    }
    // The header has to go first, because lineSaveText reads the order number from cboOrder when
    // it is called. An existing order skips this step.
    if (m_bNewOrder || vb::Trim(cboOrder->Text()).isEmpty())
        Save_Order_Header();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lineSaveText());
    int status = 0;
    if (rs && !rs->Eof()) {
        const StatusRow reply = StatusRow::read(*rs);
        rs->Close();
        status = reply.sqlstatus;
        // A negative status is an error, a positive one only a notice. With -1 the fields are kept
        // for correction; with 1 the message is shown and the line still counts as saved.
        if (status != 0)
            Show_Message(reply.sqlmsg, reply.sqlmsg2, status < 0 ? platform::vbCritical : platform::vbInformation);
    } else {
        // No reply at all is treated as a refusal, so the entered line is not cleared.
        status = -1;
    }
    // Runs after a refusal too, so the screen shows the order as the server holds it. It comes
    // before the line fields are cleared.
    Load_Order();
    // A refused line stays in the fields, for the user to mend.
    if (status >= 0)
        Clear_Line_Fields();
}

} // namespace stock
