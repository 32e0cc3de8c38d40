// The line's attribute panel: the attribute boxes the server sets up per client and item
// for sales orders ("item_attribute_control_get" kind "SO"), the pages of the attribute
// tab strip, the look-up behind each attribute, the stock query pop-up and what its
// answers change, the user-defined fields and the custom lot of a stored line, the
// attribute series generator, and the qualified barcode a hand scanner types.

#include "sales_orders/frmSOEntry.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/AttributeSlots.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/QualifiedBarcode.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "lookups/frmAttributeGenerator.h"
#include "platform/UiServices.h"

#include "stock/StockSupport.h"

#include <QPointer>
#include <functional>

namespace sales_orders {

using namespace controls;

namespace {

// Character arguments of the calls built here go through this, so the "C" type code is set in one
// place; a number goes to Sql_Value with "N" instead, as the line number does in
// SODetailFieldUpdate.
QString textArg(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// The attribute codes and the value each names.
struct AttributeCode {
    const char* code;
    // A pointer to member, not to a variable: it names a field of the class and yields a value
    // only when combined with a screen, as in this->*a.value.
    QVariant frmSOEntry::*value;
};

// The one link between a box's tag and the member that holds its value: attributeValue searches it
// and AttributeValuesClear walks it. A new attribute needs a row here, or reading, showing and
// clearing pass it by. UNIT_COST is the row whose code and member differ in name: it fills
// m_vUnitPrice.
const AttributeCode kAttributeCodes[] = {
    {"LOT_NO", &frmSOEntry::m_vLotNo},
    {"BATCH_NO", &frmSOEntry::m_vBatchNo},
    {"EXPIRY_DATE", &frmSOEntry::m_vExpiryDate},
    {"PROD_DATE", &frmSOEntry::m_vProdDate},
    {"ITEM_SIZE", &frmSOEntry::m_vItemSize},
    {"ITEM_COLOR", &frmSOEntry::m_vItemColor},
    {"ITEM_CLASS", &frmSOEntry::m_vItemClass},
    {"ORIGIN_COUNTRY", &frmSOEntry::m_vOriginCountry},
    {"SUPPLIER", &frmSOEntry::m_vSupplier},
    {"OWNER", &frmSOEntry::m_vOwner},
    {"WEIGHT", &frmSOEntry::m_vWeight},
    {"HEIGHT", &frmSOEntry::m_vHeight},
    {"DEPTH", &frmSOEntry::m_vDepth},
    {"WIDTH", &frmSOEntry::m_vWidth},
    {"CATCH_WEIGHT", &frmSOEntry::m_vCatchWeight},
    {"PPQ_PACKING", &frmSOEntry::m_vPPQPacking},
    {"PPQ_QTY", &frmSOEntry::m_vPPQQty},
    {"CUSTOM_LOT", &frmSOEntry::m_vCustomLot},
    {"CURRENCY", &frmSOEntry::m_vCurrency},
    {"UNIT_COST", &frmSOEntry::m_vUnitPrice},
    {"LINE_DISCOUNT", &frmSOEntry::m_vLineDiscount},
    {"LINE_GST", &frmSOEntry::m_vLineGST},
    {"RECEIPT_DATE", &frmSOEntry::m_vReceiptDate},
    {"PALLET", &frmSOEntry::m_vPallet},
    {"LOCATION_PICKED", &frmSOEntry::m_vLocationPicked},
};

} // namespace

// Compares in upper case because the table's codes are upper case, so "lot_no" finds m_vLotNo. The
// pointer leads into this screen's own member, so writing through it changes the line's value. A
// blank code matches no row and gives nullptr, which is how callers skip boxes that have no
// attribute.
QVariant* frmSOEntry::attributeValue(const QString& code)
{
    const QString upper = code.toUpper();
    for (const AttributeCode& a : kAttributeCodes)
        if (upper == QLatin1String(a.code))
            return &(this->*a.value);
    return nullptr;
}

void frmSOEntry::connectAttributeEvents()
{
    connect(tabAttribute, &TabStrip::Click, this, &frmSOEntry::tabAttribute_Click);
    // The box arrays have one element more than kAttributeSlots and are used from 1 to 18; element
    // 0 stays null and must not be touched. The index is captured by value, so each button passes
    // on its own number.
    for (int i = 1; i <= kAttributeSlots; ++i) {
        connect(cmdParam[i], &CommandButton::Click, this, [this, i] { cmdParam_Click(i); });
        connect(cmdParam[i], &CommandButton::KeyPress, this, [](int& key) { key = framework::upperCaseKey(key); });
        connect(txtParam[i], &TextBox::KeyPress, this, [](int& key) { key = framework::upperCaseKey(key); });
    }
    connect(cmdStockMatrix, &CommandButton::Click, this, &frmSOEntry::cmdStockMatrix_Click);
    stock::lookUpOnDropDown(cboQty2, [this] { cboQty2_DropDown(); });
    stock::lookUpOnDropDown(cboCustomLot, [this] { cboCustomLot_DropDown(); });
    connect(cmdCustomLot, &CommandButton::Click, this, &frmSOEntry::cmdCustomLot_Click);
    connect(cmdUDFUpdate, &CommandButton::Click, this, &frmSOEntry::cmdUDFUpdate_Click);
    connect(cmdAttribute, &CommandButton::Click, this, &frmSOEntry::cmdAttribute_Click);
    connect(txtBarcode, &TextBox::KeyPress, this, &frmSOEntry::txtBarcode_KeyPress);
}

// ---- the boxes ---------------------------------------------------------------------------

void frmSOEntry::AttributeInit(const QString& item)
{
    // The server decides which attributes this client and item have on a sales order, one row per
    // box in the order returned. Without a recordset the count stays 0 and both attribute pages
    // are left out of the strip.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("item_attribute_control_get ") + textArg(cboClient->Text())
                                                         + QStringLiteral(", ") + textArg(item) + QStringLiteral(", ")
                                                         + textArg(QStringLiteral("SO")));
    int n = 0;
    QStringList beyond;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // Rows past the last box are only noted by caption, and n stops at 18. With 20 rows the
        // first 18 fill the boxes, two captions go into the message, and AttributeTabsBuild
        // receives 18.
        if (n == kAttributeSlots) {
            beyond << rs->Text(QStringLiteral("Caption"));
            continue;
        }
        ++n;
        // Only slots 1 to n are set up here; emptying slots left from an earlier item is the work
        // of AttributeClear.
        Show_Attribute_Slot(lblParam[n], txtParam[n], cmdParam[n], *rs);
    }
    if (rs)
        rs->Close();
    AttributeTabsBuild(n);
    // The screen has eighteen boxes: what does not fit is named, not dropped unseen.
    if (!beyond.isEmpty())
        Show_Message(QStringLiteral("The item has more attributes than the screen shows."),
                     QStringLiteral("Not shown: ") + beyond.join(QStringLiteral(", ")), platform::vbExclamation);
}

void frmSOEntry::AttributeClear()
{
    // Emptying the boxes is the screen's own write, so the guard keeps it from being recorded as a
    // user's edit. It lasts to the end of the method, tab rebuild included.
    Filling filling(this);
    for (int i = 1; i <= kAttributeSlots; ++i) {
        lblParam[i]->setCaption(QString());
        txtParam[i]->setText(QString());
        // The tag carries the attribute code. Once it is blank, AttributeRead, AttributeShow and
        // AttributeShown no longer see the box, which hiding it alone would not achieve, as none
        // of them looks at visibility.
        controls::setTag(txtParam[i], QString());
        controls::setTag(cmdParam[i], QString());
        lblParam[i]->setVisible(false);
        txtParam[i]->setVisible(false);
        cmdParam[i]->setVisible(false);
    }
    AttributeTabsBuild(0);
    AttributeValuesClear();
}

// Line discount and line tax keep what was last loaded or read.
void frmSOEntry::AttributeValuesClear()
{
    for (const AttributeCode& a : kAttributeCodes)
        if (a.value != &frmSOEntry::m_vLineDiscount && a.value != &frmSOEntry::m_vLineGST)
            this->*a.value = QVariant();
    // Cleared by itself because no attribute code names it, so the loop over the table does not
    // reach it.
    m_vUserDefined = QVariant();
}

// Rebuilds the values from the boxes. Everything but discount and tax is cleared first, so a value
// without a box on the screen ends up null: a lot set from code survives only if a LOT_NO box held
// it. Discount and tax are overwritten only when they have a box.
void frmSOEntry::AttributeRead()
{
    AttributeValuesClear();
    for (int i = 1; i <= kAttributeSlots; ++i)
        if (QVariant* value = attributeValue(controls::tag(txtParam[i])))
            *value = txtParam[i]->Text();
}

// The reverse of AttributeRead: each box whose tag is in the table takes its member's text, and a
// null value empties the box. Call it after changing members from code, because the next
// AttributeRead takes the boxes as the truth.
void frmSOEntry::AttributeShow()
{
    Filling filling(this);
    for (int i = 1; i <= kAttributeSlots; ++i)
        if (QVariant* value = attributeValue(controls::tag(txtParam[i])))
            txtParam[i]->setText(value->toString());
}

// Tells whether a box carries this attribute, going by its tag and not by its text. Only the tag
// is raised to upper case, so the code must be passed in upper case.
bool frmSOEntry::AttributeShown(const QString& code) const
{
    for (int i = 1; i <= kAttributeSlots; ++i)
        if (controls::tag(txtParam[i]).toUpper() == code)
            return true;
    return false;
}

void frmSOEntry::AttributeTabsBuild(int count)
{
    // Lets waiting events run before the strip is rebuilt, so other handlers of the screen can
    // execute at this point.
    vb::DoEvents();
    // Nine boxes go to a page: 9 attributes show the first page only, 10 bring in the second, and
    // 0 leaves out both. The user-field page depends on the screen being on its detail page and
    // the stock page on an item being entered, so the strip has to be rebuilt when either changes.
    Rebuild_Tabs(*tabAttribute, {{"ATB1", "Atb 1", "Attribute List 1", count >= 1},
                                 {"ATB2", "Atb 2", "Attribute List 2", count >= 10},
                                 {"REMARK", "Rmrk", "Line Remarks and Qualified Barcode Scan", true},
                                 {"UDF", "UDF", "UDF data fields", m_sPage == u"DETAIL"},
                                 {"STOCK", "Stock", "Product Stock Balance", !vb::Trim(cboItemNo->Text()).isEmpty()},
                                 {"EXTENSION", "Extn", "Extended Help and Functions", true}});
    // Called directly so that the visible frame agrees with the tab selected after the rebuild.
    tabAttribute_Click();
}

void frmSOEntry::tabAttribute_Click()
{
    // With no tab selected the key is blank, which matches none of the pages, so all six frames
    // are hidden.
    const QString key = tabAttribute->SelectedItem() ? tabAttribute->SelectedItem()->Key() : QString();
    fraAttributes[1]->setVisible(key == u"ATB1");
    fraAttributes[2]->setVisible(key == u"ATB2");
    fraRemark->setVisible(key == u"REMARK");
    fraLineUDF->setVisible(key == u"UDF");
    fraStock->setVisible(key == u"STOCK");
    fraAddOn->setVisible(key == u"EXTENSION");
    // The stock page is refreshed whenever it is the selected one, also when a rebuild of the
    // strip leads here, so that it follows the item now entered.
    if (key == u"STOCK") {
        cboGrade_Click();
        lblUOM->setCaption(vb::Trim(Get_Whole_Loose_UOM(cboClient->Text(), cboItemNo->Text())));
    }
}

// ---- look-ups ------------------------------------------------------------------------------

void frmSOEntry::cmdParam_Click(int index)
{
    // Without an order number the look-up buttons do nothing; the index check keeps slot 0 and
    // numbers above 18 away from the arrays.
    if (index < 1 || index > kAttributeSlots || vb::Trim(cboOrder->Text()).isEmpty())
        return;
    TextBox* box = txtParam[index];
    const QString code = controls::tag(box).toUpper();
    const QString client = cboClient->Text();
    const QString item = cboItemNo->Text();
    // Turns a text into a prefix search: "AB" becomes "AB%", a blank becomes "%" and so matches
    // everything, and a text that already holds a "%" is left as typed.
    auto withWildcard = [](const QString& text) { return text.contains(u'%') ? text : text + u'%'; };
    if (code == u"CURRENCY" || code == u"PPQ_PACKING") {
        Parameter_Help(code, box);
    } else if (code == u"ORIGIN_COUNTRY") {
        Parameter_Help(QStringLiteral("COUNTRY"), box);
    } else if (code == u"ITEM_SIZE" || code == u"ITEM_COLOR" || code == u"ITEM_CLASS") {
        Popup_Help_List(QStringLiteral("SIZECOLORCLASS"), box, code, withWildcard(client), item);
    } else if (code == u"LOT_NO" || code == u"BATCH_NO") {
        Popup_Help_Ex(QStringLiteral("ATTRIBUTE"), box, {client, item, code});
    } else if (code == u"OWNER") {
        Popup_Help_List(QStringLiteral("STOCK_OWNER"), box, client, withWildcard(box->Text()), item, nullptr,
                        cboOrder->Text());
    } else if (code == u"SUPPLIER") {
        Supplier_Help(box, client, box->Text(), QStringLiteral("APPROVED"));
    } else if (code == u"EXPIRY_DATE" || code == u"PROD_DATE" || code == u"RECEIPT_DATE") {
        const QList<double> at = {
            controls::left(fraDetail) + controls::left(fraAttribute) + controls::left(fraAttributes[2]) + box->Left(),
            controls::top(fraDetail) + controls::top(fraAttribute) + controls::top(fraAttributes[2]) + box->Top()};
        Popup_Date(box->Text(), box, at);
    } else if (code == u"PALLET") {
        // Pallet and location come from the stock query, not from a list. The mode matters on the
        // way back: it decides which of the two members receives the answer's position 14.
        StockQuery(QStringLiteral("PALLET"), QStringLiteral("Y"), false);
    } else if (code == u"LOCATION_PICKED") {
        StockQuery(QStringLiteral("LOCATION"), QStringLiteral("Y"), false);
    }
}

// ---- the stock query ------------------------------------------------------------------------

void frmSOEntry::StockQuery(const QString& mode, const QString& itemRequired, bool withGradeAndLot)
{
    const QString required = itemRequired.isEmpty() ? QStringLiteral("Y") : itemRequired;
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify Client Code."), platform::vbCritical, g_sAppTitle);
        return;
    }
    if (required == u"Y" && vb::Trim(cboItemNo->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify Item Code."), platform::vbCritical, g_sAppTitle);
        return;
    }
    // Must come before the input is filled: lot and batch are sent from the members, which would
    // otherwise miss what was just typed in the boxes.
    AttributeRead();
    // The pop-up takes its input by position, so these indexes are a fixed agreement with
    // Query_Stock_Popup. Positions not set here go as empty texts, among them grade and custom lot
    // when withGradeAndLot is false.
    QStringList input(framework::kQueryStockInputCount);
    input[0] = cboClient->Text();
    input[1] = cboItemNo->Text();
    input[2] = Name();
    input[3] = QStringLiteral("TRUE");
    input[4] = mode;
    input[5] = cboWarehouse->Text();
    input[6] = cboCustomer->Text();
    input[7] = cboOrder->Text();
    if (withGradeAndLot) {
        input[8] = cboGrade->Text();
        input[20] = cboCustomLot->Text();
    }
    input[9] = m_vLotNo.toString();
    input[10] = m_vBatchNo.toString();
    input[21] = cboWarehouse->Text();
    QStringList result;
    // The grid is disabled while the pop-up is open, so that a click on another row cannot change
    // the line the answer is meant for.
    grdSales->setEnabled(false);
    Query_Stock_Popup(input, result);
    grdSales->setEnabled(true);
    // Reading with value() gives an empty text when the answer is shorter than 21 entries, so a
    // pop-up that returns nothing ends below without changing the line.
    const QString answer = result.value(20);
    // This answer picks no stock for the line being entered; the order's lines are read again
    // instead.
    if (answer == u"GENERATE") {
        LoadSODetail();
        return;
    }
    if (answer != u"SELECTED")
        return;
    Filling filling(this);
    if (mode == u"SIZE-COLOR") {
        // A cell of the matrix names colour, size and class alone: the stock line's other
        // attributes no longer apply.
        for (QVariant* v : {&m_vLotNo, &m_vBatchNo, &m_vExpiryDate, &m_vProdDate, &m_vPPQPacking, &m_vPPQQty})
            *v = QVariant();
        cboCustomLot->setText(QString());
        m_vItemColor = result.value(9);
        m_vItemSize = result.value(10);
        m_vItemClass = result.value(11);
    } else {
        // An answer without a grade leaves the grade on the screen. The custom lot below has no
        // such check and is replaced even by a blank.
        if (!result.value(0).isEmpty())
            cboGrade->setText(result.value(0));
        m_vLotNo = result.value(5);
        m_vBatchNo = result.value(6);
        m_vExpiryDate = result.value(7);
        m_vProdDate = result.value(8);
        m_vItemColor = result.value(9);
        m_vItemSize = result.value(10);
        m_vItemClass = result.value(11);
        cboCustomLot->setText(result.value(12));
        m_vPPQPacking = result.value(15);
        m_vPPQQty = result.value(16);
        if (mode == u"LOCATION")
            m_vLocationPicked = result.value(14);
        else if (mode == u"PALLET")
            m_vPallet = result.value(14);
        // Reached with a blank item only when the caller passed "N"; an item already entered is
        // kept.
        if (vb::Trim(cboItemNo->Text()).isEmpty())
            cboItemNo->setText(result.value(17));
    }
    // The members were set directly, so they are copied to the boxes now; otherwise the next
    // AttributeRead would put the old box texts back.
    AttributeShow();
    cboGrade_Click();
}

void frmSOEntry::cmdStockMatrix_Click()
{
    StockQuery(QStringLiteral("SIZE-COLOR"), QStringLiteral("Y"), false);
}

void frmSOEntry::cboQty2_DropDown()
{
    // The system option picks the query mode here, unlike the matrix button, which fixes it to
    // "SIZE-COLOR". An answer therefore fills the same fields as the other look-ups, and focus
    // then returns to the quantity.
    StockQuery(m_sStockQueryMethod, QStringLiteral("Y"), false);
    Set_Focus(cboQty2);
}

void frmSOEntry::cboCustomLot_DropDown()
{
    // When the custom lot serves as a permit, its drop-down opens no stock query.
    if (m_bCustomLotAsPermit)
        return;
    // The item is not required here, so stock can be found by lot first and the item filled from
    // the answer. Grade and custom lot are passed along with the query.
    StockQuery(m_sStockQueryMethod, QStringLiteral("N"), true);
}

// ---- the stored line's custom lot and user fields -------------------------------------------------

void frmSOEntry::cmdCustomLot_Click()
{
    SODetailFieldUpdate(QStringLiteral("custom_lot"), cboCustomLot->Text());
}

// Changes one named field of a stored line straight away, without going through the line save. The
// line is identified by client, order and the line number on the screen, and the line number is
// sent as a number.
void frmSOEntry::SODetailFieldUpdate(const QString& field, const QString& value)
{
    if (cboOrder->Text().isEmpty())
        return;
    Execute_Update(QStringLiteral("sales_details_field_update ")
                       + QStringList{textArg(g_oLogin->User_ID()), textArg(cboClient->Text()), textArg(cboOrder->Text()),
                                     Sql_Value(txtLineNo->Text(), QStringLiteral("N")), textArg(field), textArg(value)}
                             .join(QStringLiteral(", ")),
                   false);
}

void frmSOEntry::cmdUDFUpdate_Click()
{
    if (vb::Trim(txtLineNo->Text()).isEmpty())
        return;
    // The arguments go by position: client, order, line, the six user fields, then the user. The
    // field boxes are numbered from 1, so element 0 of txtUDF is not used.
    QStringList args{textArg(cboClient->Text()), textArg(cboOrder->Text()), textArg(txtLineNo->Text())};
    for (int n = 1; n <= 6; ++n)
        args << textArg(txtUDF[n]->Text());
    args << textArg(g_oLogin->User_ID());
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("sales_details_udf_update ") + args.join(QStringLiteral(", ")));
    if (!rs || rs->Eof())
        return;
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
    // Val turns a blank or unreadable status into 0, so only a clearly negative one, such as "-1",
    // is shown as critical; 0 and above give an information message.
    const double status = vb::Val(rs->Text(QStringLiteral("sqlstatus")));
    rs->Close();
    // A refusal is told as one.
    Show_Message(message, detail, status < 0 ? platform::vbCritical : platform::vbInformation);
}

// ---- the attribute series ----------------------------------------------------------------------

void frmSOEntry::cmdAttribute_Click()
{
    AttributeRead();
    // The order of these 25 values is a fixed agreement with whatever reads the tag, so a new
    // value belongs at the end. The supplier stands at both the 21st and the 25th place.
    const QStringList values{QStringLiteral("SALES"),      cboClient->Text(),          cboCustomer->Text(),
                             cboOrder->Text(),             txtReference->Text(),       txtLineNo->Text(),
                             cboItemNo->Text(),            cboGrade->Text(),           cboUOM->Text(),
                             txtQty->Text(),               cboUOM2->Text(),            cboQty2->Text(),
                             m_vReceiptDate.toString(),    m_vLotNo.toString(),        m_vBatchNo.toString(),
                             m_vExpiryDate.toString(),     m_vProdDate.toString(),     m_vItemSize.toString(),
                             m_vItemColor.toString(),      m_vItemClass.toString(),    m_vSupplier.toString(),
                             m_vPallet.toString(),         m_vLocationPicked.toString(), m_vUnitPrice.toString(),
                             m_vSupplier.toString()};
    QString tag;
    for (const QString& value : values)
        tag += value + u';';
    // The generator is given only frmCaller, not the values; they are left on the button as one
    // text in which each value, the last included, is followed by a semicolon: "SALES;" and then
    // the client.
    controls::setTag(cmdAttribute, tag);
    if (vb::Trim(cboItemNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Product ID"), QString(), platform::vbCritical);
        return;
    }
    // A QPointer turns null when the form it points to is deleted, so Unload is called only if the
    // form still exists after its modal run.
    QPointer<lookups::frmAttributeGenerator> generator = new lookups::frmAttributeGenerator;
    generator->frmCaller = this;
    generator->ShowModal();
    if (generator)
        generator->Unload();
    // Read again because the generator may have added or changed lines of the order.
    LoadSODetail();
}

// ---- qualified barcodes -------------------------------------------------------------------------

void frmSOEntry::LoadScanIdentifiers(const QString& client)
{
    // A blank client leaves the markers of the previous one in place.
    if (vb::Trim(client).isEmpty())
        return;
    using framework::ScanField;
    const framework::ScanIdentifiers ids = framework::Load_Scan_Identifiers(client);
    auto id = [&ids](ScanField field) { return ids.identifiers[size_t(field)]; };
    m_sScanStart = ids.startMark;
    m_sScanEnd = ids.endMark;
    m_sScanItem = id(ScanField::Item);
    m_sScanQty = id(ScanField::Quantity);
    m_sScanPallet = id(ScanField::Pallet);
    m_sScanLot = id(ScanField::Lot);
    m_sScanBatch = id(ScanField::Batch);
    m_sScanSize = id(ScanField::Size);
    m_sScanColor = id(ScanField::Color);
    m_sScanClass = id(ScanField::Class);
    m_sScanExpiry = id(ScanField::Expiry);
    m_sScanProduction = id(ScanField::Production);
    m_bScanSave = ids.saveFlag == u"Y";
}

void frmSOEntry::txtBarcode_KeyPress(int& keyAscii)
{
    // Raises letters as they arrive, so "a" (97) goes into the box as "A" (65).
    if (keyAscii >= 97 && keyAscii <= 255)
        keyAscii = QChar(keyAscii).toUpper().unicode();
    if (keyAscii != 13)
        return;
    // Zero swallows the Enter key, so that it ends the scan here and is not handled further by the
    // box.
    keyAscii = 0;
    ProcessBarcode(txtBarcode->Text().toUpper());
    txtBarcode->setText(QString());
    QString qty = cboQty2->Text();
    // With the client's save flag on, an item and a quantity above zero are enough to save; the
    // attribute check of ScannedLineComplete is not applied on this path.
    if (m_bScanSave && !vb::Trim(cboItemNo->Text()).isEmpty() && To_Double(qty) > 0)
        cmdSave();
    // Leaves the box empty and focused, ready for the next scan.
    Set_Focus(txtBarcode);
}

void frmSOEntry::ProcessBarcode(const QString& text)
{
    // One scan can hold several fields, handled from left to right. If the marks were "(" and ")",
    // the item "IT" and the quantity "Q", then "(IT)A1(Q)5" would set item A1 and then quantity 5.
    // The item has to come first, because each field ends in ScannedLineComplete, which asks for
    // the item when it is blank.
    for (const QString& field : framework::splitQualifiedBarcode(text, m_sScanStart))
        ProcessBarcodeField(field);
}

void frmSOEntry::ProcessBarcodeField(const QString& field)
{
    // A field is recognised by start mark, identifier and end mark together. The comparison heeds
    // case, and scans arrive in upper case from txtBarcode_KeyPress, so the client's markers must
    // be in upper case to match.
    auto marker = [this](const QString& identifier) { return m_sScanStart + identifier + m_sScanEnd; };
    const std::pair<QString, std::function<void(const QString&)>> markers[] = {
        {marker(m_sScanItem),
         [this](const QString& v) {
             cboItemNo->setText(v);
             Validate_SO_Item();
         }},
        {marker(m_sScanQty), [this](const QString& v) { cboQty2->setText(v); }},
        {marker(m_sScanPallet), [this](const QString& v) { m_vPallet = v; }},
        {marker(m_sScanLot), [this](const QString& v) { m_vLotNo = v; }},
        {marker(m_sScanBatch), [this](const QString& v) { m_vBatchNo = v; }},
        {marker(m_sScanSize), [this](const QString& v) { m_vItemSize = v; }},
        {marker(m_sScanColor), [this](const QString& v) { m_vItemColor = v; }},
        {marker(m_sScanClass), [this](const QString& v) { m_vItemClass = v; }},
        {marker(m_sScanExpiry), [this](const QString& v) { m_vExpiryDate = v; }},
        {marker(m_sScanProduction), [this](const QString& v) { m_vProdDate = v; }},
    };
    bool matched = false;
    for (const auto& [mark, take] : markers) {
        // Every text starts with an empty one, so with no markers loaded the item entry would
        // otherwise accept any scan. The first match ends the search, which makes the order of the
        // table matter if one mark begins another.
        if (mark.isEmpty() || !field.startsWith(mark))
            continue;
        take(field.mid(mark.size()));
        matched = true;
        break;
    }
    if (!matched)
        Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."),
                     platform::vbCritical);
    // Puts the scanned values into their boxes before a possible save, so that an AttributeRead
    // finds them there.
    AttributeShow();
    if (ScannedLineComplete())
        cmdSave();
}

// Decides after each scanned field whether the line can be saved. Item and quantity are required,
// and so is each of the seven listed attributes that has a box for this item. With boxes for lot
// and expiry, scanning item, quantity and lot still gives false; the expiry completes the line.
// Pallet is not among the seven, so its absence does not hold up the save.
bool frmSOEntry::ScannedLineComplete()
{
    if (cboItemNo->Text().isEmpty()) {
        Show_Message(QStringLiteral("Please scan Item Code first."), QString(), platform::vbCritical);
        return false;
    }
    if (cboQty2->Text().isEmpty())
        return false;
    const std::pair<const char*, const QVariant*> needed[] = {
        {"LOT_NO", &m_vLotNo},         {"BATCH_NO", &m_vBatchNo},     {"EXPIRY_DATE", &m_vExpiryDate},
        {"PROD_DATE", &m_vProdDate},   {"ITEM_SIZE", &m_vItemSize},   {"ITEM_COLOR", &m_vItemColor},
        {"ITEM_CLASS", &m_vItemClass}};
    for (const auto& [code, value] : needed)
        if (AttributeShown(QString::fromLatin1(code)) && value->toString().isEmpty())
            return false;
    return true;
}

} // namespace sales_orders
