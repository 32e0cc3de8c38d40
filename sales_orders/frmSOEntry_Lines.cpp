// The order's lines: the grid ("get_sales_details", layout "SOENT01"), the line read,
// item entry with its units, grade and stock figures, the free-stock and bonded rules, the
// line save ("upd_SO_line" with the 42 values) and removal ("delete_SO_line").

#include "sales_orders/frmSOEntry.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/Limits.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Pictures.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace sales_orders {

using namespace controls;

namespace {

// The variant goes through toString, so a member that was never set reaches Sql_Value as empty
// text.
QString lineC(const QVariant& v)
{
    return Sql_Value(v.toString(), QStringLiteral("C"));
}
QString lineN(const QString& v)
{
    return Sql_Value(v, QStringLiteral("N"));
}
QString lineD(const QVariant& v)
{
    return Sql_Value(v.toString(), QStringLiteral("DATE"));
}

// To_Double is given a local copy, so the caller's const text stays untouched.
double number(const QString& text)
{
    QString copy = text;
    return To_Double(copy);
}

// Builds the call shared by the grid and the single line read. LoadSODetail passes an empty line
// to get the whole order, while GetSOLine passes one line number; both use the same layout.
QString detailsCall(const QString& client, const QString& customer, const QString& order, const QString& line)
{
    return QStringLiteral("get_sales_details ")
         + QStringList{lineC(client), lineC(customer), lineC(order), lineC(line), lineC(QStringLiteral("SOENT01"))}
               .join(QStringLiteral(", "));
}

} // namespace

// ---- the grid -------------------------------------------------------------------------------------

void frmSOEntry::LoadSODetail()
{
    // The scroll position must be read before setRows(1), which cuts the grid back to its header
    // row.
    const int top = grdSales->TopRow();
    grdSales->setRows(1);
    // With no order chosen the grid stays at its header, but the release button is still brought
    // up to date.
    if (vb::Trim(cboOrder->Text()).isEmpty()) {
        Set_Release_Button();
        return;
    }
    vb::DoEvents();
    Load_Grid(*grdSales, detailsCall(cboClient->Text(), cboCustomer->Text(), cboOrder->Text(), QString()));
    // The old position is put back only if it still exists. If the top row was 12 and the reload
    // gives 8 rows, the grid stays where the load left it.
    if (top > 1 && top < grdSales->Rows())
        Grid_Set_Top_Row(*grdSales, top);
    Set_Release_Button();
}

void frmSOEntry::grdSales_Click()
{
    // A single row is only the header, so there is no line to select.
    if (grdSales->Rows() < 2)
        return;
    grdSales->setCol(0);
    // The previously selected row goes in and the new one is kept, ready to be passed in at the
    // next click.
    m_nSelectedRow = Grid_Select_Row(m_nSelectedRow, *grdSales);
    GetSOLine();
    // GetSOLine has just copied the line number into txtLineNo, so this test must follow it. An
    // empty number gives Val 0 and leaves the button disabled.
    cmdPickLine->setEnabled(vb::Val(txtLineNo->Text()) > 0);
}

void frmSOEntry::GetSOLine()
{
    // The guard lives until the method returns, so it covers every field filled below.
    Filling filling(this);
    // Column 0 holds the line number. It is written first because the query below takes the number
    // from this text box.
    txtLineNo->setText(grdSales->TextMatrix(grdSales->Row(), 0));
    // The box is opened before the read, so a lock left by a closed line does not carry over. The
    // line's own status decides again further down.
    cboQty2->setEnabled(true);
    vb::DoEvents();
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(detailsCall(cboClient->Text(), cboCustomer->Text(), cboOrder->Text(), txtLineNo->Text()));
    if (!rs || rs->Eof())
        return;
    const platform::Recordset& r = *rs;
    // The lambda reads from the open recordset by reference, so it must not be used after
    // rs->Close().
    auto t = [&r](const char* column) { return stock::fieldText(r, QString::fromLatin1(column)); };
    cboItemNo->setText(t("item_no"));
    // Validation fills the grade and both units with defaults for the item, so it has to run
    // before the line's stored values are written. Called later, it would replace them with the
    // defaults.
    Validate_SO_Item();
    m_vLotNo = t("Lot_No");
    m_vBatchNo = t("Batch_No");
    m_vItemSize = t("Item_Size");
    m_vItemColor = t("Item_Color");
    m_vItemClass = t("Item_Class");
    cboGrade->setText(t("Grade"));
    m_vCustomLot = t("custom_lot");
    m_vSupplier = t("Supplier");
    cboUOM->setText(t("whole_uom"));
    // The tags keep the units and quantities as stored, apart from what the user types afterwards.
    // The old line quantity at the end of this method is worked out from them.
    controls::setTag(cboUOM, t("whole_uom"));
    Combo_Show_Value(cboUOM2, t("Input_UOM"));
    controls::setTag(cboUOM2, t("Input_UOM"));
    txtQty->setText(t("whole"));
    controls::setTag(txtQty, t("whole"));
    cboQty2->setText(t("Input_Qty"));
    // The tag holds the number rewritten with the current decimal separator, while the box shows
    // the text as it was read.
    controls::setTag(cboQty2, vb::numberText(number(t("Input_Qty")), vb::decimalSeparator()));
    // The input quantity of a CLOSED line cannot be changed.
    cboQty2->setEnabled(t("line_status") != u"CLOSED");
    m_vCurrency = t("Currency");
    m_vUnitPrice = t("unit_price");
    m_vReceiptDate = t("receipt_date");
    m_vExpiryDate = t("expiry_date");
    m_vProdDate = t("Prod_Date");
    txtLineStatus->setText(t("line_status"));
    const QString pallet = t("Pallet");
    // The stored pallet carries a suffix that lineSaveText appends again, so it is cut off here.
    // With a suffix length of 2, a pallet of 8 characters keeps its first 6. Without the cut each
    // save would lengthen the pallet.
    m_vPallet = pallet.isEmpty() ? QString() : pallet.left(pallet.size() - g_nPalletSuffixLen);
    m_vLocationPicked = t("location_picked");
    m_vPPQPacking = t("PPQ_Packing");
    m_vPPQQty = t("ppq_qty");
    txtUserDefined->setText(t("user_defined"));
    // The text boxes are indexed from 1, matching the columns udf1 to udf6.
    for (int n = 1; n <= 6; ++n)
        txtUDF[n]->setText(t(QStringLiteral("udf%1").arg(n).toLatin1().constData()));
    txtLineRemark->setText(t("line_remark"));
    m_vLineDiscount = t("line_discount");
    m_vLineGST = t("line_gst");
    m_vOriginCountry = t("origin_country");
    Combo_Show_Value(cboSerialNo, t("Serial_No"));
    rs->Close();
    // The attributes are shown once all their members are loaded, and before cboGrade_Click, which
    // begins by calling AttributeRead.
    AttributeShow();
    cboGrade_Click();
    bool ok = true;
    // The quantity the line held before editing, converted from the tags. Save_SO_Line adds it to
    // the free stock when an existing line is changed.
    m_dOldLineQty = Get_Unit_Qty(cboClient->Text(), cboItemNo->Text(), controls::tag(cboUOM), number(controls::tag(txtQty)),
                                 controls::tag(cboUOM2), number(controls::tag(cboQty2)), &ok);
    // A conversion that failed is marked with -1.
    if (!ok)
        m_dOldLineQty = -1;
}

// ---- item entry ------------------------------------------------------------------------------------

bool frmSOEntry::Validate_SO_Item()
{
    // Checks the item against the client's products and fills the name, grade and units from its
    // setup. An unknown item is reported, the item box is emptied and false is returned, with the
    // other fields left as they were.
    const QString client = vb::Trim(cboClient->Text());
    const QString item = vb::Trim(cboItemNo->Text());
    if (!Matching_Product_Exists(client, item)) {
        Show_Message(QStringLiteral("Invalid Item Code"), client + QStringLiteral(", ") + item, platform::vbCritical);
        cboItemNo->setText(QString());
        return false;
    }
    Filling filling(this);
    cboItemName->setText(Get_Product_Description(client, item));
    const ProductConfig config = Get_Product_Config(client, item);
    Set_Control_Enabled(cmdStockMatrix, config.bSize);
    Set_Control_Enabled(cboSerialNo, Serial_Flag_Check(client, item, QStringLiteral("T")));
    // A default grade set for the customer wins over the product's own default.
    cboGrade->setText(!vb::Trim(m_sCustDefaultGrade).isEmpty() ? m_sCustDefaultGrade : config.sDefaultGrade);
    cboUOM->setText(Get_Whole_Loose_Packing(client, item));
    Combo_Show_Value(cboUOM2, Get_Whole_Loose_UOM(client, item));
    // With Qt::NoFocus the item box no longer takes the focus by Tab or mouse click, and entry
    // moves on to the quantity.
    cboItemNo->setFocusPolicy(Qt::NoFocus);
    // The stock figures depend on the grade, so they are computed only after the grade has been
    // set above.
    if (m_bSOInventory)
        cboGrade_Click();
    AttributeInit(cboItemNo->Text());
    Set_Focus(cboQty2);
    return true;
}

void frmSOEntry::cboItemNo_LostFocus()
{
    // While the item lookup is open this event is ignored, because cboItemNo_DropDown calls this
    // method itself once the lookup is done.
    if (m_bItemDroppedDown || vb::Trim(cboItemNo->Text()).isEmpty())
        return;
    if (!Validate_SO_Item())
        return;
    Show_Product_Image(imgPhoto, cboClient->Text(), cboItemNo->Text());
    QString currency;
    QString price;
    Get_Selling_Price(vb::Trim(cboClient->Text()), cboCustomer->Text(), cboItemNo->Text(), currency, price);
    // A currency or price that comes back empty leaves the present value in place.
    if (!currency.isEmpty()) {
        m_vCurrency = currency;
        Combo_Show_Value(cboCurrency, currency);
    }
    if (!price.isEmpty())
        m_vUnitPrice = price;
    AttributeShow();
    Set_Focus(cboQty2);
}

void frmSOEntry::cboItemNo_DropDown()
{
    // The flag holds back the LostFocus handling during the lookup, and the disabled grid prevents
    // a click from loading another line over the item being chosen.
    m_bItemDroppedDown = true;
    grdSales->setEnabled(false);
    QString item = cboItemNo->Text();
    Item_Help(cboItemNo, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemName);
    // The flag has to be dropped before the next call, or cboItemNo_LostFocus would return at once
    // and the chosen item would not be validated or priced.
    m_bItemDroppedDown = false;
    cboItemNo_LostFocus();
    grdSales->setEnabled(true);
    Set_Focus(cboQty2);
}

void frmSOEntry::cboGrade_Click()
{
    // The attributes are read first, since lot, batch, size, colour, class, supplier and packing
    // all narrow the stock computed below.
    AttributeRead();
    if (!vb::Trim(cboClient->Text()).isEmpty() && !vb::Trim(cboItemNo->Text()).isEmpty())
        Compute_Item_Stock(this, cboClient->Text(), cboItemNo->Text(), cboGrade->Text(), m_vLotNo.toString(),
                           m_vBatchNo.toString(), m_vItemSize.toString(), m_vItemColor.toString(),
                           m_vItemClass.toString(), cboCustomer->Text(), m_vSupplier.toString(),
                           m_vPPQPacking.toString(), cboWarehouse->Text());
    // A grade counts as bonded when it starts with the prefix: with length 2 and prefix "BD",
    // grade "BDA" matches. The length test is needed because left(0) gives empty text, which would
    // equal an empty prefix and make every grade bonded.
    const bool bonded = m_nBondedPrefixLen > 0 && cboGrade->Text().left(m_nBondedPrefixLen) == m_sBondedPrefix;
    // The custom lot can be entered for a bonded grade, or for any grade when m_bCustomLotAsPermit
    // is set.
    Set_Control_Enabled(cboCustomLot, m_bCustomLotAsPermit || bonded);
}

// ---- save --------------------------------------------------------------------------------------------

QString frmSOEntry::lineSaveText() const
{
    // The values are passed by position, so their order and number must match the procedure,
    // including the fixed "Y" at 25 and the empty text at 31. Currency and custom lot come from
    // their boxes, not from m_vCurrency and m_vCustomLot. The pallet gets back the suffix that
    // GetSOLine removed.
    const QStringList v{
        lineC(cboClient->Text()),         // 1
        lineC(cboCustomer->Text()),       // 2
        lineC(cboOrder->Text()),          // 3
        lineC(txtReference->Text()),      // 4
        lineN(txtLineNo->Text()),         // 5
        lineC(cboItemNo->Text()),         // 6
        lineC(cboUOM->Text()),            // 7
        lineN(txtQty->Text()),            // 8
        lineC(cboUOM2->Text()),           // 9
        lineN(cboQty2->Text()),           // 10
        lineC(cboCurrency->Text()),       // 11
        lineN(m_vUnitPrice.toString()),   // 12
        lineD(m_vReceiptDate),            // 13
        lineC(m_vLotNo),                  // 14
        lineC(m_vBatchNo),                // 15
        lineC(m_vItemSize),               // 16
        lineC(m_vItemColor),              // 17
        lineC(m_vItemClass),              // 18
        lineC(cboGrade->Text()),          // 19
        lineD(m_vProdDate),               // 20
        lineD(m_vExpiryDate),             // 21
        lineC(m_vSupplier),               // 22
        lineC(txtLineStatus->Text()),     // 23
        lineC(g_oLogin->User_ID()),       // 24
        lineC(QStringLiteral("Y")),       // 25
        lineC(m_vLocationPicked),         // 26
        lineC(cboCustomLot->Text()),      // 27
        lineC(m_vPallet.toString() + g_sPalletSuffix), // 28
        lineC(m_vPPQPacking),             // 29
        lineN(m_vPPQQty.toString()),      // 30
        lineC(QString()),                 // 31
        lineC(txtUDF[1]->Text()),         // 32
        lineC(txtUDF[2]->Text()),         // 33
        lineC(txtUDF[3]->Text()),         // 34
        lineC(txtUDF[4]->Text()),         // 35
        lineC(txtUDF[5]->Text()),         // 36
        lineC(txtUDF[6]->Text()),         // 37
        lineN(m_vLineDiscount.toString()), // 38
        lineN(m_vLineGST.toString()),     // 39
        lineC(txtLineRemark->Text()),     // 40
        lineC(m_vOriginCountry),          // 41
        lineC(cboSerialNo->Text()),       // 42
    };
    return QStringLiteral("upd_SO_line ") + v.join(QStringLiteral(", "));
}

// Runs the stock check and the bonded check, then saves through Update_SO_Line and reloads the
// grid. A return before the save leaves both the entry and the grid as they are.
void frmSOEntry::Save_SO_Line()
{
    AttributeRead();
    // The item is kept aside because a successful save clears the line's fields, and it may have
    // to be put back afterwards.
    const QString item = cboItemNo->Text();
    // Free stock is checked when either setting is on. m_bNoAdvanceSO turns a shortage into a
    // refusal; otherwise the user is asked.
    if (m_bNoAdvanceSO || m_bSOInventory) {
        bool ok = true;
        // Both quantities, each with its unit, are combined into one figure that can be compared
        // with the free stock.
        const double required = Get_Unit_Qty(cboClient->Text(), item, cboUOM->Text(), number(txtQty->Text()),
                                             cboUOM2->Text(), number(cboQty2->Text()), &ok);
        if (!ok || required < 0)
            return;
        // The stock figures are computed again just before the free quantity is read, so the check
        // uses the grade and attributes now on the form.
        cboGrade_Click();
        const QString freeText = controls::tag(findControl(this, QStringLiteral("txtQtyFree")));
        const double free = number(freeText);
        // An existing line may use its own old quantity again. With 5 free and an old quantity of
        // 10, a change to 14 passes because 14 is within 15; a new line of 14 gets no allowance
        // and exceeds the 5.
        const double allowance = vb::Trim(txtLineNo->Text()).isEmpty() ? 0 : m_dOldLineQty;
        if (framework::Exceeds(required, free + allowance)) {
            const QString shortage = Translate(QStringLiteral("Required Quantity is greater than Free Stock."))
                                   + QStringLiteral("\r\n\r\n") + Translate(QStringLiteral("Required: "))
                                   + vb::numberText(required, vb::decimalSeparator()) + QStringLiteral("  ")
                                   + Translate(QStringLiteral("Free: ")) + freeText;
            if (m_bNoAdvanceSO) {
                platform::ui().msgBox(
                    shortage + QStringLiteral("\r\n\r\nItem Line not accepted as ADVANCE SALES ORDER is not allowed."),
                    platform::vbCritical, g_sAppTitle);
                Set_Focus(cboItemNo);
                return;
            }
            // The second button, No, is the default, so pressing Enter does not accept the
            // shortage. Any answer but Yes stops the save.
            if (platform::ui().msgBox(shortage + QStringLiteral(".   Continue?"),
                                      platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                      g_sAppTitle)
                != platform::vbYes) {
                Set_Focus(cboItemNo);
                return;
            }
            // This is only a warning: the line is still saved after the message.
            if (chkBackOrder->Value() != vbChecked)
                Show_Message(
                    QStringLiteral("Warning! Sales Order is not flagged for BackOrder. \r\n\r\n"
                                   "This Sales Order should be released to warehouse only after stocks for item has "
                                   "been replenished.\r\n"
                                   "Releasing this Sales Order would result in this item being Closed immediately "
                                   "with zero or partial fulfillment, as there are insufficient stock in warehouse to "
                                   "fulfill requirement."),
                    Translate(QStringLiteral("If Sales Order is to be released immediately, consider enabling the "
                                             "'Back Order' mode for this Sales Order.")),
                    platform::vbInformation);
        }
    }
    // This rule stands outside the stock check, so it holds whatever the two stock settings are.
    if (cboOrderType->Text() == u"BONDED" && cboGrade->Text().left(m_nBondedPrefixLen) != m_sBondedPrefix) {
        platform::ui().msgBox(QStringLiteral("Only bonded grade is allowed for BONDED order."), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    const bool saved = Update_SO_Line();
    // The scroll position is taken before LoadSODetail empties and refills the grid.
    const int top = grdSales->TopRow();
    const long n = long(vb::Round(vb::Val(txtLineNo->Text())));
    LoadSODetail();
    // With no line number in the box the end of the grid is shown. With 30 rows the top becomes
    // row 21, which leaves the last nine, 21 to 29. More than 9 rows are required so that the top
    // is at least 1, below the header.
    if (n == 0 && grdSales->Rows() > 9)
        Grid_Set_Top_Row(*grdSales, grdSales->Rows() - 9);
    else
        Grid_Set_Top_Row(*grdSales, top);
    // A refused line keeps what was typed, so the user can mend it.
    if (saved) {
        Filling filling(this);
        // Depending on m_bClearForItem, the item box is emptied for the next item or given the
        // same item again.
        cboItemNo->setText(m_bClearForItem ? QString() : item);
        Clear_Stock_Qty_Fields(this);
    }
    Set_Focus(cboItemNo);
}

// Sends the line and returns true only when the procedure reports status 0. The fields are cleared
// only in that case, which lets a refused line stay on screen.
bool frmSOEntry::Update_SO_Line()
{
    AttributeRead();
    const QString call = lineSaveText();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    // The procedure is expected to answer with a status row. No row counts as a failure and is
    // logged together with the full call text.
    if (!rs || rs->Eof()) {
        Log_Error(Name() + QStringLiteral(".Update_SO_Line"), call, 3021, QStringLiteral("No current record."));
        return false;
    }
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Any status other than 0 is a refusal here, positive ones included, whereas SOLineRemove
    // treats only negative ones as errors.
    if (status.sqlstatus != 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        return false;
    }
    Clear_SO_Detail();
    m_bEdited = false;
    return true;
}

void frmSOEntry::SOLineRemove()
{
    // Only a line still WAITING can be removed. An empty status, as when no line is loaded, is
    // refused too.
    if (vb::Trim(txtLineStatus->Text()) != u"WAITING") {
        platform::ui().msgBox(QStringLiteral("Error! Selected order line have been processed."), platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    const QString call = QStringLiteral("delete_SO_line ")
                       + QStringList{lineC(cboClient->Text()), lineC(cboCustomer->Text()), lineC(cboOrder->Text()),
                                     lineC(txtLineNo->Text()), lineC(cboItemNo->Text()), lineC(g_oLogin->User_ID())}
                             .join(QStringLiteral(", "));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (rs && !rs->Eof()) {
        const StatusRow status = StatusRow::read(*rs);
        rs->Close();
        // A status of 0 or above means the line was removed, and the procedure's message is shown
        // as information.
        if (status.sqlstatus < 0) {
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
        } else {
            Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbInformation);
            // The entry is cleared only after a successful removal; after an error the line stays
            // on the form.
            txtLineNo->setText(QString());
            cmdClear();
        }
    }
    // The grid is reloaded after a failure as well, so it shows the order as the database now
    // holds it.
    LoadSODetail();
    Set_Focus(cboItemNo);
}

// The chosen substitute takes the item box's place; the user confirms it as any typed item.
void frmSOEntry::cmdSubstitute_Click()
{
    Popup_Help_List(QStringLiteral("SUBSTITUTE"), cboItemNo, cboClient->Text(), cboItemNo->Text(), QString());
}

// The serial numbers of the item in stock, of the line's grade; a serial number is one
// input unit.
void frmSOEntry::cboSerialNo_DropDown()
{
    if (vb::Trim(cboItemNo->Text()).isEmpty())
        return;
    // The lookup gets 15 values: these five, then ten empty ones added by the loop.
    QStringList values{cboClient->Text(), cboItemNo->Text(), cboSerialNo->Text(), QStringLiteral("STOCK"),
                       cboGrade->Text()};
    for (int n = 0; n < 10; ++n)
        values << QString();
    Popup_Help_Ex(QStringLiteral("SERIALHELP"), cboSerialNo, values);
    cboQty2->setText(QStringLiteral("1"));
}

// Wires the line controls to their handlers and lookups. Item, name, unit, grade and serial boxes
// open their own lookup on drop-down in place of a fixed list.
void frmSOEntry::connectLineEvents()
{
    connect(cmdSubstitute, &CommandButton::Click, this, &frmSOEntry::cmdSubstitute_Click);
    stock::lookUpOnDropDown(cboSerialNo, [this] { cboSerialNo_DropDown(); });
    stock::upperCaseTyping({cboItemNo});
    stock::lookUpOnDropDown(cboItemNo, [this] { cboItemNo_DropDown(); });
    // The item can also be found by its description. The lookup fills the item code as well as the
    // name, and validation then runs only if a code is present, so a cancelled search on an empty
    // line raises no error.
    stock::lookUpOnDropDown(cboItemName, [this] {
        grdSales->setEnabled(false);
        QString description = cboItemName->Text();
        Item_Help(cboItemNo, cboClient->Text(), description, QStringLiteral("D2"), QStringLiteral("ACTIVE"),
                  cboItemName);
        grdSales->setEnabled(true);
        if (!vb::Trim(cboItemNo->Text()).isEmpty())
            Validate_SO_Item();
    });
    stock::lookUpOnDropDown(cboUOM2, [this] {
        Popup_Help_List(QStringLiteral("ITEM_UOM"), cboUOM2, cboClient->Text(), cboItemNo->Text(), QString());
    });
    stock::lookUpOnDropDown(cboGrade, [this] {
        // The item box is taken out of Tab and click focus here too, so that choosing a grade
        // leads on to the quantity.
        cboItemNo->setFocusPolicy(Qt::NoFocus);
        Parameter_Help(QStringLiteral("GRADE"), cboGrade);
        Set_Focus(cboQty2);
    });
    connect(cboItemNo, &ComboBox::LostFocus, this, &frmSOEntry::cboItemNo_LostFocus);
    connect(cboGrade, &ComboBox::Click, this, &frmSOEntry::cboGrade_Click);
    connect(grdSales, &FlexGrid::Click, this, &frmSOEntry::grdSales_Click);
    // A character a quantity cannot hold is refused, not taken after the message.
    connect(txtQty, &TextBox::KeyPress, this, [](int& key) {
        // Setting the key to 0 discards the keystroke before it reaches the box.
        if (!Numeric_Key_Only(key))
            key = 0;
    });
    connect(cboQty2, &ComboBox::KeyPress, this, [](int& key) {
        if (!Numeric_Key_Only(key))
            key = 0;
    });
    connect(txtQty, &TextBox::LostFocus, this, [this] {
        // The quantity is rounded as its unit requires when the box is left. The test above keeps
        // an empty box empty instead of turning it into a number.
        if (!vb::Trim(txtQty->Text()).isEmpty())
            txtQty->setText(vb::numberText(Round_By_UOM(cboUOM->Text(), number(txtQty->Text())), vb::decimalSeparator()));
    });
    connect(cboQty2, &ComboBox::LostFocus, this, [this] {
        // The input quantity is rounded by its own unit, cboUOM2, not by the whole unit.
        if (!vb::Trim(cboQty2->Text()).isEmpty())
            cboQty2->setText(
                vb::numberText(Round_By_UOM(cboUOM2->Text(), number(cboQty2->Text())), vb::decimalSeparator()));
    });
    connect(cboSerialNo, &ComboBox::LostFocus, this, [this] {
        // A serial number stands for one input unit, so the whole quantity is emptied and the
        // input quantity becomes 1.
        txtQty->setText(QString());
        cboQty2->setText(QStringLiteral("1"));
        controls::setTag(cboQty2, QStringLiteral("1"));
        // The quantity is locked while a serial number is present and opens again once the serial
        // box is empty.
        cboQty2->setEnabled(cboSerialNo->Text().isEmpty());
    });
}

} // namespace sales_orders
