// The notice page of the receipt screen: an advance shipping notice's lines, the line
// taken back from the grid, the item check and set-up, the line save and delete, and the
// release that makes the notice receivable.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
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
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace receiving {

using namespace controls;
using namespace platform;

namespace {

// Turns text into the character form that Sql_Value gives for kind "C". Numbers and dates in this
// page's calls use kinds "N" and "DATE" instead, so they must not go through here.
QString Cn(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

} // namespace

void frmReceipt::Load_ASN_Lines()
{
    // Cutting the grid to its heading row comes before the key check, so that a blank client or
    // receipt number shows an empty list and not the lines of the receipt shown before.
    grdASN->setRows(1);
    if (vb::Trim(cboClient->Text()).isEmpty() || vb::Trim(cboReceiptNo->Text()).isEmpty())
        return;
    Load_Grid(*grdASN, QStringLiteral("receipt_asn_get ") + Cn(cboClient->Text()) + QStringLiteral(", ")
                           + Cn(cboReceiptNo->Text()));
    // Scrolls a long list to its end, so that the newest rows stay in view after a save. Rows
    // counts the heading: with 20 rows the top row becomes 13, and rows 13 to 19, the last seven,
    // follow it.
    if (grdASN->Rows() > 8)
        grdASN->setTopRow(grdASN->Rows() - 7);
}

// Takes a line back for editing. Only the line number comes from the grid; the rest is read again
// from the server, and the stored values are laid over the item's defaults.
void frmReceipt::grdASN_Click()
{
    // Row 0 is the heading, so fewer than two rows means that there is no line to take.
    if (grdASN->Rows() < 2 || grdASN->Row() < 1)
        return;
    txtASNLine->setText(grdASN->TextMatrix(grdASN->Row(), 0));
    auto rs = ExecuteSQL(QStringLiteral("receipt_asn_get ") + Cn(cboClient->Text()) + QStringLiteral(", ")
                         + Cn(cboReceiptNo->Text()) + QStringLiteral(", ")
                         + Sql_Value(txtASNLine->Text(), QStringLiteral("N")));
    if (!rs || rs->Eof())
        return;
    // Reads through the open recordset by reference, so it must not be called once rs is released
    // below.
    auto text = [&](const char* column) { return stock::fieldText(*rs, QString::fromLatin1(column)); };
    cboASNItemNo->setText(text("item_no"));
    const QString uom = text("UOM");
    const QString qty = text("Qty");
    const QString grade = text("Grade");
    const QString status = text("Status");
    const QString po = text("client_po_no");
    // The keys are the LineAttributes tags that noticeLineText sends back on a save, the values
    // are the column names of the answer. A tag missing here would keep whatever the item set-up
    // or an earlier line left in it.
    const QMap<QString, const char*> columns = {
        {"LOT_NO", "Lot_No"},           {"BATCH_NO", "Batch_No"},   {"OWNER", "Owner"},
        {"EXPIRY_DATE", "expiry_date"}, {"PROD_DATE", "Prod_Date"}, {"ITEM_SIZE", "Item_Size"},
        {"ITEM_COLOR", "Item_Color"},   {"ITEM_CLASS", "Item_Class"}, {"SUPPLIER", "Supplier"},
        {"ORIGIN_COUNTRY", "origin_country"}, {"PPQ_PACKING", "PPQ_Packing"}, {"PPQ_QTY", "ppq_qty"},
        {"CURRENCY", "Currency"},       {"UNIT_COST", "unit_cost"}};
    QMap<QString, QString> values;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), text(it.value()));
    rs.reset();
    // The set-up must run before the stored values are put in: it refills the unit list and writes
    // the default unit and grade, and may write currency, unit cost and owner. Run later, it would
    // replace the line's own values with those defaults.
    Load_ASN_Item_Setup();
    Find_In_List(uom, cboASNUOM);
    txtASNQty->setText(qty);
    cboASNGrade->setText(grade);
    for (auto it = values.begin(); it != values.end(); ++it)
        LineAttributes[it.key()] = it.value();
    txtLineStatus->setText(status);
    cboASNPO->setText(po);
    Load_Line_Attributes(short(vb::Val(txtASNLine->Text())), QStringLiteral("ASN"));
}

// The item look-up, narrowed by the first order number that is filled: the receipt's purchase
// order, then the notice line's, then the receipt line's, then the sales order. With none of them
// it searches without an order.
void frmReceipt::cboASNItemNo_DropDown()
{
    // While this is set, cboASNItemNo_LostFocus returns at once, so a half-typed item is not
    // rejected when the look-up takes the focus.
    bASNItemDropDown = true;
    QString item = cboASNItemNo->Text();
    const QString client = cboClient->Text();
    if (!vb::Trim(cboPurchase->Text()).isEmpty())
        Item_Help(cboASNItemNo, client, item, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                  cboPurchase->Text());
    else if (!vb::Trim(cboASNPO->Text()).isEmpty())
        Item_Help(cboASNItemNo, client, item, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                  cboASNPO->Text());
    else if (!vb::Trim(cboLinePO->Text()).isEmpty())
        Item_Help(cboASNItemNo, client, item, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                  cboLinePO->Text());
    else if (!vb::Trim(cboSalesOrder->Text()).isEmpty())
        Item_Help(cboASNItemNo, client, item, QStringLiteral("SO"), cboCustomer->Text(), cboASNItemDescr,
                  cboSalesOrder->Text());
    else
        Item_Help(cboASNItemNo, client, item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboASNItemDescr);
    bASNItemDropDown = false;
}

void frmReceipt::cboASNItemDescr_DropDown()
{
    QString item = cboASNItemDescr->Text();
    Item_Help(cboASNItemNo, cboClient->Text(), item, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboASNItemDescr);
    // An item chosen by its description has not passed through cboASNItemNo_LostFocus, so it is
    // set up here. If the item number is still blank, the set-up does nothing.
    Load_ASN_Item_Setup();
}

void frmReceipt::cboASNItemNo_LostFocus()
{
    const QString item = vb::Trim(cboASNItemNo->Text());
    if (item.isEmpty() || bASNItemDropDown)
        return;
    // Any status other than exactly ACTIVE is refused, an empty one included. The typed text stays
    // in the box and no set-up runs.
    if (Get_Product_Field(cboClient->Text(), item, QStringLiteral("status")) != u"ACTIVE") {
        Show_Message(QStringLiteral("Invalid / Inactive Product ID."), QString(), vbCritical);
        return;
    }
    Load_ASN_Item_Setup();
    QString qty = txtASNQty->Text();
    if (To_Double(qty) == 0)
        txtASNQty->setText(QString());
    Set_Focus(txtASNQty);
}

// Fills the entry with the item's defaults, overwriting what is there. A caller with stored values
// must apply them afterwards, as grdASN_Click does.
void frmReceipt::Load_ASN_Item_Setup()
{
    const QString item = vb::Trim(cboASNItemNo->Text());
    if (item.isEmpty())
        return;
    const QString client = cboClient->Text();
    cboASNItemDescr->setText(Get_Product_Description(client, item));
    Load_Product_UOM_Combo(cboASNUOM, client, item);
    // The unit can be selected only after the line above has filled the list with the product's
    // units.
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboASNUOM);
    cboASNGrade->setText(Get_Product_Config(client, item).sDefaultGrade);
    if (!vb::Trim(cboPurchase->Text()).isEmpty()) {
        auto rs = ExecuteSQL(QStringLiteral("get_poline_qty ") + Cn(client) + QStringLiteral(", ")
                             + Cn(cboPurchase->Text()) + QStringLiteral(", ") + Cn(item) + QStringLiteral(", ")
                             + Cn(LineAttributes.value(QStringLiteral("OWNER"))));
        // Price and owner are taken over only when the order gives a single matching line. With
        // two lines at different costs there is no telling which applies, so the attributes stay
        // as they were.
        if (rs && rs->RecordCount() == 1) {
            LineAttributes[QStringLiteral("CURRENCY")] = rs->Text(QStringLiteral("Currency"));
            LineAttributes[QStringLiteral("UNIT_COST")] = rs->Text(QStringLiteral("unit_cost"));
            LineAttributes[QStringLiteral("OWNER")] = rs->Text(QStringLiteral("Owner"));
        }
    }
    // This tests the default grade set above, not a stored one: grdASN_Click restores the line's
    // own grade only after this method returns.
    if (cboASNGrade->Text() == u"QA")
        platform::ui().msgBox(QStringLiteral("QA Inspection required for item - ") + item, vbInformation, g_sAppTitle);
    Load_Item_Attributes(cboASNItemNo->Text());
}

// Builds the save call from the entry boxes and LineAttributes. The arguments go by position, so
// their order must match the procedure's parameters.
QString frmReceipt::noticeLineText() const
{
    // A tag that was never set yields empty text, and value() does not add it to the map.
    auto a = [this](const char* tag) { return LineAttributes.value(QString::fromLatin1(tag)); };
    const QString n = QStringLiteral("N");
    const QString date = QStringLiteral("DATE");
    const QStringList args = {
        Cn(cboClient->Text()),      Cn(cboReceiptNo->Text()),      Sql_Value(txtASNLine->Text(), n),
        Cn(cboASNPO->Text()),       Cn(cboASNItemNo->Text()),      Cn(cboASNUOM->Text()),
        Sql_Value(txtASNQty->Text(), n), Cn(a("CURRENCY")),        Sql_Value(a("UNIT_COST"), n),
        Cn(cboASNGrade->Text()),    Cn(a("LOT_NO")),               Cn(a("BATCH_NO")),
        Cn(a("SUPPLIER")),          Cn(a("OWNER")),                Sql_Value(a("EXPIRY_DATE"), date),
        Sql_Value(a("PROD_DATE"), date), Cn(a("ITEM_SIZE")),       Cn(a("ITEM_COLOR")),
        Cn(a("ITEM_CLASS")),        Cn(a("ORIGIN_COUNTRY")),       Cn(a("PPQ_PACKING")),
        Sql_Value(a("PPQ_QTY"), n), Cn(QString()),                 Cn(txtLineRemark->Text()),
        Cn(g_oLogin->User_ID())};
    return QStringLiteral("receipt_asn_update ") + args.join(QStringLiteral(", "));
}

void frmReceipt::Save_ASN_Line()
{
    auto rs = ExecuteSQL(noticeLineText());
    long status = 0;
    QString msg, msg2;
    if (!readStatus(rs.get(), &status, &msg, &msg2))
        return;
    rs.reset();
    // Here any status but zero is a refusal, and the entry stays as typed for correction. The
    // release below differs: it takes every status from zero up as success.
    if (status != 0) {
        Show_Message(msg, msg2, vbCritical);
        return;
    }
    // Without this setting the item, unit, grade and attributes stay for the next line, and only
    // the line number and quantity are blanked. The number has to go, or the next save would carry
    // that of the line just saved.
    if (bRcptClear4Item)
        Clear_ASN_Entry();
    txtASNLine->setText(QString());
    txtASNQty->setText(QString());
    Set_Focus(cboASNItemNo);
    Load_ASN_Lines();
}

void frmReceipt::Clear_ASN_Entry()
{
    txtASNLine->setText(QString());
    cboASNItemNo->setText(QString());
    txtASNQty->setText(QString());
    cboASNGrade->setText(QString());
    cboASNPO->setText(QString());
    cboASNUOM->Clear();
    cboASNItemDescr->Clear();
    Clear_Attribute_Slots();
}

// Deletes the line whose number is in the entry. The list is reloaded and the entry cleared
// whatever the server answers, then the header's edit state is set anew.
void frmReceipt::Delete_ASN_Line()
{
    auto rs = ExecuteSQL(QStringLiteral("receipt_asn_line_delete ") + Cn(cboClient->Text()) + QStringLiteral(", ")
                         + Cn(cboReceiptNo->Text()) + QStringLiteral(", ")
                         + Sql_Value(txtASNLine->Text(), QStringLiteral("N")) + QStringLiteral(", ")
                         + Cn(g_oLogin->User_ID()));
    if (rs && !rs->Eof())
        platform::ui().msgBox(rs->Text(QStringLiteral("sqlmsg")),
                              vb::Val(rs->Text(QStringLiteral("sqlstatus"))) != 0 ? vbCritical : vbInformation,
                              g_sAppTitle);
    rs.reset();
    Load_ASN_Lines();
    Clear_ASN_Entry();
    Set_Header_Edit_State();
}

void frmReceipt::cmdASNRelease_Click()
{
    // No is the default button, so pressing Enter by habit does not release the notice.
    if (platform::ui().msgBox(Translate(QStringLiteral("ASN detail entry completed?")), vbYesNo | vbDefaultButton2,
                              g_sAppTitle)
        == vbNo)
        return;
    auto rs = ExecuteSQL(QStringLiteral("receipt_asn_release ") + Cn(cboClient->Text()) + QStringLiteral(", ")
                         + Cn(cboReceiptNo->Text()) + QStringLiteral(", ") + Cn(g_oLogin->User_ID()));
    long status = 0;
    QString msg, msg2;
    if (!readStatus(rs.get(), &status, &msg, &msg2)) {
        // No answer is no release: the status shown stays.
        Show_Message(QStringLiteral("The ASN was not released."), QStringLiteral("The server gave no answer. Please try again."),
                     vbCritical);
        return;
    }
    // The recordset is still needed here for its Status column, so it must not be released after
    // readStatus. A blank Status leaves the one on screen.
    if (status >= 0 && !vb::Trim(rs->Text(QStringLiteral("Status"))).isEmpty())
        txtStatus->setText(rs->Text(QStringLiteral("Status")));
    Show_Message(msg, msg2, status >= 0 ? vbInformation : vbCritical);
}

} // namespace receiving
