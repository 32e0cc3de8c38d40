// The receipt's line entry: the item, purchase-order and location fields with their
// look-ups, the item's defaults, a saved line loaded back from the grid, the detail grid
// and the refresh of one line, and the adding of a line on its pallet with the put-away
// location of an existing pallet checked and the warning-and-resend of the server.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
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
#include "framework/Numbering.h"
#include "framework/Pictures.h"
#include "framework/Products.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

#include <QApplication>
#include <algorithm>
#include <QCoreApplication>

namespace receiving {

using namespace controls;
using namespace platform;

namespace {

// Gives a text argument of a stored procedure call through Sql_Value's "C" form. The calls below
// are joined as plain strings, so values from the boxes pass through here or Nv before they enter
// the statement.
QString Cv(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// The same for arguments the procedures take as numbers, such as the line number.
QString Nv(const QString& text)
{
    return Sql_Value(text, QStringLiteral("N"));
}

} // namespace

// Wires the line entry's boxes to their handlers. Drop-downs run the look-ups, leaving a box
// completes or checks its value, and a grid click loads a saved line. The item's look-up also
// depends on bItemLookupArmed, so losing focus is not enough to start it.
void frmReceipt::connectLineEvents()
{
    stock::upperCaseTyping({cboItemNo, cboLocation, cboPallet});
    stock::lookUpOnDropDown(cboItemNo, [this] { cboItemNo_DropDown(); });
    stock::lookUpOnDropDown(cboItemDescr, [this] { cboItemDescr_DropDown(); });
    stock::lookUpOnDropDown(cboLinePO, [this] { cboLinePO_DropDown(); });
    stock::lookUpOnDropDown(cboLocation, [this] { cboLocation_DropDown(); });
    stock::lookUpOnDropDown(cboGrade, [this] { Parameter_Help(QStringLiteral("GRADE"), cboGrade); });
    connect(cboItemNo, &ComboBox::LostFocus, this, &frmReceipt::cboItemNo_Leave);
    connect(cboItemNo, &ComboBox::KeyPress, this, [this](int& key) {
        if (key != 13)
            return;
        // Enter arms the look-up for this one call, because cboItemNo_Leave returns at once while
        // it is disarmed. Disarming afterwards keeps a later loss of focus from loading the item's
        // defaults again over what has been typed.
        bItemLookupArmed = true;
        cboItemNo_Leave();
        bItemLookupArmed = false;
    });
    connect(cboLinePO, &ComboBox::LostFocus, this, &frmReceipt::cboLinePO_LostFocus);
    connect(cboLocation, &ComboBox::Change, this, &frmReceipt::cboLocation_Change);
    connect(cboLocation, &ComboBox::LostFocus, this, &frmReceipt::cboLocation_LostFocus);
    connect(cboUOM2, &ComboBox::GotFocus, this, &frmReceipt::cboUOM2_GotFocus);
    connect(Grid, &FlexGrid::Click, this, &frmReceipt::Grid_Click);
    connect(txtQty2, &TextBox::GotFocus, this, &frmReceipt::txtQty2_GotFocus);
    connect(txtQty2, &TextBox::LostFocus, this, &frmReceipt::txtQty2_LostFocus);
    // A character a quantity cannot hold is refused, not taken after the message.
    connect(txtQty2, &TextBox::KeyPress, this, [](int& key) {
        if (!Numeric_Key_Only(key))
            key = 0;
    });
}

// ---- the item ---------------------------------------------------------------------------------

void frmReceipt::cboItemNo_DropDown()
{
    // Disarmed while the help is open: the box may lose focus to it, and the half-typed item must
    // not be looked up then. The detail frame is disabled for the same stretch.
    bItemLookupArmed = false;
    fraDetail->setEnabled(false);
    QString item = cboItemNo->Text();
    const QString client = cboClient->Text();
    // The help searches the narrowest source known: the receipt's ASN, then the line's purchase
    // order, the header's purchase order, the sales order, and last the item master. The sales
    // order search passes the customer where the others pass ACTIVE.
    if (controls::tag(cboReceiptNo) == u"Y")
        Item_Help(cboItemNo, client, item, QStringLiteral("ASN"), QStringLiteral("ACTIVE"), cboItemDescr,
                  cboReceiptNo->Text());
    else if (!vb::Trim(cboLinePO->Text()).isEmpty())
        Item_Help(cboItemNo, client, item, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                  cboLinePO->Text());
    else if (!vb::Trim(cboPurchase->Text()).isEmpty())
        Item_Help(cboItemNo, client, item, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                  cboPurchase->Text());
    else if (!vb::Trim(cboSalesOrder->Text()).isEmpty())
        Item_Help(cboItemNo, client, item, QStringLiteral("SO"), cboCustomer->Text(), cboItemDescr,
                  cboSalesOrder->Text());
    else
        Item_Help(cboItemNo, client, item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemDescr);
    // Must be armed before the direct call below, which would otherwise return without loading the
    // chosen item.
    bItemLookupArmed = true;
    cboItemNo_Leave();
    // Set before the pending events run, so that a click which falls through to the grid as the
    // list closes is swallowed by Grid_Click instead of loading another line over the chosen item.
    // The frame is enabled again after those events.
    bSkipGridClick = true;
    vb::DoEvents();
    fraDetail->setEnabled(true);
    Set_Focus(txtQty2);
}

// Searches by description, but hands the help the item box as well and then continues through
// cboItemNo_Leave, so an item found by its description gets the same checks and defaults as a
// typed one.
void frmReceipt::cboItemDescr_DropDown()
{
    QString item = cboItemDescr->Text();
    Item_Help(cboItemNo, cboClient->Text(), item, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemDescr);
    cboItemNo_Leave();
    bSkipGridClick = true;
    Set_Focus(txtQty2);
}

// Completes a typed or chosen item: checks that it is active, loads its defaults, then has the
// server validate it against the receipt. A valid item moves the focus to the quantity; a refused
// one clears the whole line entry. Nothing happens on an empty box or while the look-up is
// disarmed.
void frmReceipt::cboItemNo_Leave()
{
    const QString item = vb::Trim(cboItemNo->Text());
    if (item.isEmpty() || !bItemLookupArmed)
        return;
    if (!Item_Active(cboClient->Text(), item))
        return;
    Load_Item_Defaults();
    vb::DoEvents();
    if (ASNItemValidate())
        Set_Focus(txtQty2);
    else
        Clear_Line_Entry();
    // Runs after a refusal too. Clear_Line_Entry has emptied the item by then, so the picture is
    // asked for with an empty item and does not stay with the refused one.
    Show_Product_Image(imgPhoto, cboClient->Text(), cboItemNo->Text());
    // Once an item is in the box, Tab passes over it and a click is needed to enter it; an empty
    // box can be reached by Tab as well.
    cboItemNo->setFocusPolicy(vb::Trim(cboItemNo->Text()).isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Fills the line's units, grade, location, attributes and button states from the item's set-up. It
// compares the item box's Tag with its text but leaves the Tag unchanged; callers that want the
// item to count as loaded set the Tag themselves. An item without a description ends the method
// before any of the entry is cleared.
void frmReceipt::Load_Item_Defaults()
{
    const QString item = vb::Trim(cboItemNo->Text());
    if (item.isEmpty())
        return;
    const QString client = cboClient->Text();
    cboItemDescr->setText(Get_Product_Description(client, item));
    if (vb::Trim(cboItemDescr->Text()).isEmpty())
        return;
    // A Tag that differs from the text means another item, so the previous item's quantities, user
    // fields and remark go. For the same item just the second quantity is emptied, unless
    // bClearItemData asks for the full clearing.
    if (controls::tag(cboItemNo) != cboItemNo->Text()) {
        Clear_Line_Quantities();
    } else {
        txtQty2->setText(QString());
        if (bClearItemData)
            Clear_Line_Quantities();
    }
    cmdLineCheckIn->setEnabled(true);
    Load_Product_UOM_Combo(cboUOM, client, item);
    Load_Product_UOM_Combo(cboUOM2, client, item);
    // Has to follow the clearing above, because Clear_Line_Quantities switches the serial button
    // off. Scan and serial entry exclude each other: an item under serial control gets the serial
    // button, another item the scan button.
    cmdSerial->setEnabled(Serial_Flag_Check(client, item, QStringLiteral("T")));
    cmdScan->setEnabled(!cmdSerial->isEnabled());
    // With manual location assignment a serial item cannot be checked in straight away;
    // cmdSerial_Click enables the button again after the serial dialog.
    if (cboLocAssign->Text() == u"MANUAL" && cmdSerial->isEnabled())
        cmdLineCheckIn->setEnabled(false);
    cmdAttribute->setEnabled(false);
    Find_In_List(Get_Whole_Loose_Packing(client, item), cboUOM);
    Find_In_List(Get_Whole_Loose_UOM(client, item), cboUOM2);
    // Without an ASN the grade is the product's default; with one it is the grade the ASN gives
    // for this item. If either comes back blank, "01" is used.
    QString grade = lblASN->Caption() != u"Y" ? Get_Product_Field(client, item, QStringLiteral("default_grade"))
                                               : Get_ASN_Item_Grade(client, cboReceiptNo->Text(), item);
    if (vb::Trim(grade).isEmpty())
        grade = QStringLiteral("01");
    cboGrade->setText(grade);
    // A location already in the box is kept. After a change of item with no pallet entered,
    // Clear_Line_Quantities has just emptied it, so the new item's preferred location is loaded.
    if (vb::Trim(cboLocation->Text()).isEmpty())
        Load_Prefer_Location(cboLocation, client, item, cboWarehouse->Text());
    if (grade == u"QA")
        Show_Message(QStringLiteral("QA Inspection required for item"), item, vbInformation);
    Load_Item_Attributes(item);
}

// Starts from the grade now in the box and replaces it if the server returns a row, so a failed
// query or an item not found on the ASN leaves the shown grade in force.
QString frmReceipt::Get_ASN_Item_Grade(const QString& client, const QString& receipt, const QString& item)
{
    QString grade = cboGrade->Text();
    auto rs = ExecuteSQL(QStringLiteral("receipt_asn_item_get ") + Cv(client) + QStringLiteral(", ") + Cv(receipt) + QStringLiteral(", ") + Cv(item));
    if (rs && !rs->Eof())
        grade = rs->Text(QStringLiteral("Grade"));
    return grade;
}

// Asks the server whether the item may go on this receipt. Status 0 accepts it, and so does a
// reply from which no status can be read; another status shows the server's message and returns
// false, upon which cboItemNo_Leave clears the entry. An empty item is refused without asking.
bool frmReceipt::ASNItemValidate()
{
    if (cboItemNo->Text().isEmpty())
        return false;
    auto rs = ExecuteSQL(QStringLiteral("item_validate_asn ") + Cv(cboClient->Text()) + QStringLiteral(", ") + Cv(cboReceiptNo->Text())
                         + QStringLiteral(", ") + Cv(cboItemNo->Text()) + QStringLiteral(", ") + Cv(g_oLogin->User_ID()));
    long status = 0;
    QString msg, msg2;
    if (!readStatus(rs.get(), &status, &msg, &msg2))
        return true;
    if (status == 0)
        return true;
    Show_Message(msg, msg2, vbCritical);
    return false;
}

// Stops the entry at the unit box if the typed product does not exist. The Tag is emptied with the
// item, so that whatever is entered next counts as a different item.
void frmReceipt::cboUOM2_GotFocus()
{
    const QString item = vb::Trim(cboItemNo->Text());
    if (item.isEmpty() || Matching_Product_Exists(cboClient->Text(), item))
        return;
    Show_Message(QStringLiteral("Invalid Product ID."), QString(), vbCritical);
    cboItemNo->Clear();
    controls::setTag(cboItemNo, QString());
    Set_Focus(cboItemNo);
}

// Catches an item that reached the quantity without its defaults, for example one typed while the
// look-up was disarmed. An unknown product clears the entry and sends the focus back to the item.
void frmReceipt::txtQty2_GotFocus()
{
    const QString item = vb::Trim(cboItemNo->Text());
    if (item.isEmpty())
        return;
    if (!Matching_Product_Exists(cboClient->Text(), cboItemNo->Text())) {
        Show_Message(QStringLiteral("Invalid Product ID."), QString(), vbCritical);
        cmdClear();
        Set_Focus(cboItemNo);
        return;
    }
    // The item combo's Tag names the item whose set-up is on screen.
    if (controls::tag(cboItemNo) != cboItemNo->Text()) {
        // The Tag is set after the defaults are loaded: set before, it would make
        // Load_Item_Defaults treat the item as unchanged and could keep the previous item's
        // values. Once it matches, coming back to this box loads nothing and so does not empty the
        // typed quantity.
        Load_Item_Defaults();
        controls::setTag(cboItemNo, cboItemNo->Text());
    }
}

void frmReceipt::txtQty2_LostFocus()
{
    QString qty = txtQty2->Text();
    QString packQty = LineAttributes.value(QStringLiteral("PPQ_QTY"));
    // When a PPQ packing is named but its quantity is 1 or less, the typed quantity takes its
    // place: with "12" typed and "1" stored, PPQ_QTY becomes "12". This uses the quantity as
    // typed, before the rounding below.
    if (!vb::Trim(LineAttributes.value(QStringLiteral("PPQ_PACKING"))).isEmpty() && To_Double(packQty) <= 1)
        LineAttributes[QStringLiteral("PPQ_QTY")] = vb::Str(To_Double(qty)).trimmed();
    // An empty box stays empty instead of being turned into a zero by the conversion.
    if (vb::Trim(txtQty2->Text()).isEmpty())
        return;
    qty = txtQty2->Text();
    // Rounds by the rule of the chosen unit. VB's Str puts a space before a positive number, hence
    // the trimming.
    txtQty2->setText(vb::Str(Round_By_UOM(vb::Trim(cboUOM2->Text()), To_Double(qty))).trimmed());
}

// ---- purchase order and location ----------------------------------------------------------------

void frmReceipt::cboLinePO_DropDown()
{
    QString client = cboClient->Text();
    QString value = cboLinePO->Text();
    Popup_Help_Array(cboLinePO, QStringLiteral("PURCHASE"), client, value, QStringLiteral("WAITING"));
}

// Checks a typed order against the box's own list. sLastPO holds the last order that was found, so
// leaving the box again with it costs nothing; an order not found is not remembered and is
// reported again the next time the box is left.
void frmReceipt::cboLinePO_LostFocus()
{
    const QString po = vb::Trim(cboLinePO->Text());
    if (po.isEmpty() || po == sLastPO)
        return;
    if (Find_List_Index(po, cboLinePO, false) >= 0) {
        sLastPO = po;
        return;
    }
    platform::ui().msgBox(QStringLiteral("Error! Purchase Order is not pending - ") + po, vbCritical, g_sAppTitle);
}

// Where pallets are named after locations, an empty pallet box is filled from the warehouse and
// location. The text stops following once the box holds something: typing A01 in warehouse W1 can
// leave W1-A here, and cboLocation_LostFocus then writes the full W1-A01.
void frmReceipt::cboLocation_Change()
{
    stock::capLength(cboLocation, 16);
    if (bLocationPallet && cboPallet->Text().isEmpty() && !cboLocation->Text().isEmpty())
        cboPallet->setText(cboWarehouse->Text() + u'-' + cboLocation->Text());
}

// Overwrites the pallet box even if it holds a value, since in this mode the pallet's name must
// match the finished location.
void frmReceipt::cboLocation_LostFocus()
{
    if (bLocationPallet && !cboLocation->Text().isEmpty())
        cboPallet->setText(cboWarehouse->Text() + u'-' + cboLocation->Text());
}

void frmReceipt::cboLocation_DropDown()
{
    Popup_Help_List(QStringLiteral("RECEIPT LOCATION"), cboLocation, cboClient->Text(), cboLocation->Text(),
                    cboItemNo->Text(), nullptr, cboWarehouse->Text(), cboGrade->Text(), QString());
}

// ---- a saved line ---------------------------------------------------------------------------------

void frmReceipt::Grid_Click()
{
    // Uses up the flag set by the item drop-downs: one click is ignored and the next works as
    // usual.
    if (bSkipGridClick) {
        bSkipGridClick = false;
        return;
    }
    const int row = Grid->Row();
    // Row 0 is the heading, so a click there, or outside the rows, loads nothing.
    if (row < 1 || row >= Grid->Rows())
        return;
    // The scroll position is kept across the load, so the clicked line stays where the user sees
    // it.
    const int top = Grid->TopRow();
    Load_Receipt_Line(long(vb::Val(Grid->TextMatrix(row, 0))));
    Grid->setTopRow(top);
    // Remembers the row, so that Refresh_Receipt_Line overwrites it after a save instead of
    // appending a new one.
    sGridRow = QString::number(row);
    Set_Focus(txtQty2);
}

// Loads a stored line in three steps: all its values are copied out of the record, the item's
// defaults are applied, and the stored values are put over them. The order matters, because the
// defaults empty or replace the quantity, grade and units. If the server returns no row, the entry
// is left untouched.
void frmReceipt::Load_Receipt_Line(long lineNo)
{
    auto rs = ExecuteSQL(QStringLiteral("get_receipt_detail ") + Cv(cboClient->Text()) + QStringLiteral(", ") + Cv(cboReceiptNo->Text())
                         + QStringLiteral(", ") + Cv(QString()) + QStringLiteral(", ") + Nv(QString::number(lineNo)));
    if (!rs || rs->Eof())
        return;
    auto text = [&](const char* column) { return stock::fieldText(*rs, QString::fromLatin1(column)); };
    txtLineNo->setText(text("Line_No"));
    const QString item = text("item_no");
    Combo_Show_Value(cboItemNo, item);
    // Tagged before Load_Item_Defaults runs, so the line's item counts as already set up, and a
    // later visit to the quantity box does not load the defaults over the stored values.
    controls::setTag(cboItemNo, item);
    const QString pallet = text("pallet_no");
    const QString uom = text("Input_UOM");
    const QString qty = text("Input_Qty");
    const QString grade = text("Grade");
    const QString status = text("Status");
    const QString location = text("Location");
    const QString po = text("client_po_no");
    const QString remark = text("line_remark");
    QStringList udf;
    for (int i = 1; i <= 5; ++i)
        udf << text(QStringLiteral("udf%1").arg(i).toLatin1().constData());
    // This list and the next are paired by position: column i is stored under tag i. A new
    // attribute needs an entry at the same place in both, and the loop's limit of 20 raised with
    // them.
    const char* const attributeColumns[] = {"Lot_No", "Batch_No", "Supplier", "Owner", "expiry_date", "Prod_Date",
                                           "Item_Size", "Item_Color", "Item_Class", "origin_country", "PPQ_Packing",
                                           "ppq_qty", "Width", "Depth", "Height", "weight", "Currency", "unit_cost",
                                           "custom_lot", "catch_weight"};
    const char* const attributeTags[] = {"LOT_NO", "BATCH_NO", "SUPPLIER", "OWNER", "EXPIRY_DATE", "PROD_DATE",
                                        "ITEM_SIZE", "ITEM_COLOR", "ITEM_CLASS", "ORIGIN_COUNTRY", "PPQ_PACKING",
                                        "PPQ_QTY", "WIDTH", "DEPTH", "HEIGHT", "WEIGHT", "CURRENCY", "UNIT_COST",
                                        "CUSTOM_LOT", "CATCH_WEIGHT"};
    QMap<QString, QString> attributes;
    for (int i = 0; i < 20; ++i)
        attributes.insert(QString::fromLatin1(attributeTags[i]), text(attributeColumns[i]));
    // The record is released before Load_Item_Defaults starts queries of its own; from here on
    // only the copies are used.
    rs.reset();
    Load_Item_Defaults();
    Combo_Show_Value(cboPallet, pallet.isEmpty() ? QString() : framework::shownPalletId(pallet));
    Find_In_List(uom, cboUOM2);
    txtQty2->setText(qty);
    cboGrade->setText(grade);
    // The line number is passed as a short, so it is held within that type's range: 40000 goes in
    // as 32767, where a plain conversion would give -25536.
    Load_Line_Attributes(short(std::clamp<long>(lineNo, -1, 32767)), QString());
    // Assigned after Load_Line_Attributes, so the values read from the stored line are the ones
    // that remain in LineAttributes.
    LineAttributes = attributes;
    txtLineStatus->setText(status);
    Combo_Show_Value(cboLocation, location);
    for (int i = 0; i < 5; ++i)
        txtUDF[i]->setText(udf[i]);
    txtLineRemark->setText(remark);
    // The line's order may be absent from the list; it is then added at the top and selected, so
    // that the line shows its own order.
    if (!Find_In_List(po, cboLinePO) && !po.isEmpty()) {
        cboLinePO->AddItem(po, 0);
        cboLinePO->setListIndex(0);
    }
    cmdUpdateUDF->setEnabled(txtStatus->Text() != u"DATA ENTRY");
    // Must be set before Set_Line_Scan_State, which reads it, and after Load_Item_Defaults, which
    // can clear it through Clear_Line_Quantities.
    sLineStatus = status;
    Set_Line_Scan_State();
}

// Brings the shown statuses up to date with the server without reloading the entry: the header and
// line status are rewritten when they differ, and the typed quantity and other line values stay.
// The grid is reloaded in either case. A new receipt, or one without client or number, is skipped.
void frmReceipt::Refresh_Statuses()
{
    if (bNewReceipt || vb::Trim(cboClient->Text()).isEmpty() || vb::Trim(cboReceiptNo->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("get_receipt_master ") + Cv(cboClient->Text()) + QStringLiteral(", ")
                         + Cv(cboReceiptNo->Text()) + QStringLiteral(", ") + Cv(QString()));
    if (!rs || rs->Eof())
        return;
    const QString status = rs->Text(QStringLiteral("Status"));
    rs.reset();
    if (status != txtStatus->Text()) {
        txtStatus->setText(status);
        Set_Header_Edit_State();
    }
    Load_Receipt_Detail_Grid();
    const QString lineNo = vb::Trim(txtLineNo->Text());
    if (lineNo.isEmpty())
        return;
    rs = ExecuteSQL(QStringLiteral("get_receipt_detail ") + Cv(cboClient->Text()) + QStringLiteral(", ")
                    + Cv(cboReceiptNo->Text()) + QStringLiteral(", ") + Cv(QString()) + QStringLiteral(", ") + Nv(lineNo));
    if (!rs || rs->Eof())
        return;
    const QString lineStatus = stock::fieldText(*rs, QStringLiteral("Status"));
    rs.reset();
    // Compared with the status last loaded, so an unchanged line keeps its buttons as they are and
    // saves the scan query.
    if (lineStatus != sLineStatus) {
        txtLineStatus->setText(lineStatus);
        sLineStatus = lineStatus;
        Set_Line_Scan_State();
    }
}

// Decides between typing and scanning a line's quantity. A closed line allows neither. With no
// quantity, both are open. With a quantity of 10 and scans recorded, scanning continues and the
// box is locked; with 10 and no scans, the box stays open and scanning is off. The server is asked
// about scans only for a quantity above zero.
void frmReceipt::Set_Line_Scan_State()
{
    if (sLineStatus == u"CLOSED") {
        cmdScan->setEnabled(false);
        txtQty2->setEnabled(false);
        cmdAttribute->setEnabled(false);
        return;
    }
    const double qty = vb::Val(txtQty2->Text());
    bool scans = false;
    if (qty > 0) {
        auto rs = ExecuteSQL(QStringLiteral("receipt_scan_get ") + Cv(cboClient->Text()) + QStringLiteral(", ")
                             + Cv(cboReceiptNo->Text()) + QStringLiteral(", ") + Cv(cboPallet->Text()) + QStringLiteral(", ")
                             + Nv(txtLineNo->Text()));
        scans = rs && rs->RecordCount() > 0;
    }
    cmdScan->setEnabled(qty <= 0 || scans);
    txtQty2->setEnabled(qty <= 0 || !scans);
    // Attributes can be opened here only while the line has no quantity.
    cmdAttribute->setEnabled(qty == 0);
}

// Empties what belongs to one item's line but leaves the item itself. The location goes only if no
// pallet is entered, since with a pallet it is the place that pallet goes to. The serial button
// stays off until Load_Item_Defaults has checked the next item.
void frmReceipt::Clear_Line_Quantities()
{
    txtQty->setText(QString());
    txtQty2->setText(QString());
    for (TextBox* box : txtUDF)
        box->setText(QString());
    txtLineRemark->setText(QString());
    sLineStatus.clear();
    if (cboPallet->Text().isEmpty())
        cboLocation->Clear();
    cmdSerial->setEnabled(false);
}

// Readies the entry for a new line. The pallet box is not touched, so the next line can go on the
// same pallet, and the look-up is armed for the next item.
void frmReceipt::Clear_Line_Entry()
{
    bItemLookupArmed = true;
    txtLineNo->setText(QString());
    cboItemNo->Clear();
    // Without this, entering the same item again would count as already set up and its defaults
    // would not be loaded at the quantity box.
    controls::setTag(cboItemNo, QString());
    cboItemNo->setFocusPolicy(Qt::StrongFocus);
    cboLinePO->Clear();
    // The header's purchase order is offered again as the line's order, because clearing the list
    // removed it.
    if (!vb::Trim(cboPurchase->Text()).isEmpty()) {
        cboLinePO->AddItem(cboPurchase->Text());
        cboLinePO->setListIndex(0);
    }
    cboItemDescr->Clear();
    cboUOM->setListIndex(-1);
    cboUOM2->setListIndex(-1);
    txtLineStatus->setText(QString());
    Clear_Line_Quantities();
    // With no row remembered, the next saved line is appended to the grid.
    sGridRow.clear();
    sLineStatus.clear();
    Clear_Attribute_Slots();
    txtQty2->setEnabled(true);
    // Runs last: the quantity and status are empty by now, so scanning and typing are both opened
    // without a query.
    Set_Line_Scan_State();
}

// ---- the grid -------------------------------------------------------------------------------------

void frmReceipt::Load_Receipt_Detail_Grid()
{
    // Read before the rows are dropped, which would lose the position. With no line number in the
    // entry the list moves on by one, from top row 5 to 6, to follow a newly added line.
    const int top = Grid->TopRow() + (vb::Trim(txtLineNo->Text()).isEmpty() ? 1 : 0);
    // Leaves just the heading row, so without a client or receipt the grid stays empty instead of
    // showing the previous receipt's lines.
    Grid->setRows(1);
    const QString client = vb::Trim(cboClient->Text());
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (client.isEmpty() || receipt.isEmpty())
        return;
    Load_Grid(*Grid, QStringLiteral("gridbox_receipt_detail_get ") + Cv(QStringLiteral("RCD2")) + QStringLiteral(", ")
                         + Cv(cboClient->Text()) + QStringLiteral(", ") + Cv(cboReceiptNo->Text()));
    lblCheckSum->setCaption(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), cboClient->Text(),
                                                               cboReceiptNo->Text())));
    Grid_Set_Top_Row(*Grid, top);
    Set_Check_In_Buttons();
}

// Updates one grid row from the server after a save, sparing a full reload. The entry must still
// hold the saved line's number, or none for a new line, when this is called: an empty number makes
// it forget the remembered row and append. No result at all falls back to the full reload; an
// empty result changes nothing.
void frmReceipt::Refresh_Receipt_Line(const QString& lineNo)
{
    if (vb::Trim(txtLineNo->Text()).isEmpty())
        sGridRow.clear();
    auto rs = ExecuteSQL(QStringLiteral("gridbox_receipt_detail_get ") + Cv(QStringLiteral("RCD2")) + QStringLiteral(", ")
                         + Cv(cboClient->Text()) + QStringLiteral(", ") + Cv(cboReceiptNo->Text()) + QStringLiteral(", ") + Nv(lineNo));
    if (!rs) {
        Load_Receipt_Detail_Grid();
        return;
    }
    if (rs->Eof())
        return;
    // With 5 rows, heading included, the grid grows to 6 and the new line takes row 5.
    if (sGridRow.isEmpty()) {
        Grid->setRows(Grid->Rows() + 1);
        sGridRow = QString::number(Grid->Rows() - 1);
    }
    const int row = sGridRow.toInt();
    // A remembered row that no longer exists in the grid cannot be written to, so the whole grid
    // is loaded instead.
    if (row < 1 || row >= Grid->Rows()) {
        Load_Receipt_Detail_Grid();
        return;
    }
    // Columns are filled by position, so the procedure must return its fields in the grid's column
    // order.
    for (int c = 0; c < rs->FieldCount() && c < Grid->Cols(); ++c)
        Grid->setTextMatrix(row, c, stock::fieldText(*rs, rs->FieldName(c)));
    if (Grid->Rows() > 1)
        Grid->setFixedRows(1);
    const long line = long(vb::Val(lineNo));
    if (line >= Grid->Rows() - 1)
        Grid->setTopRow(int(line > 7 ? line - 7 : std::max(1L, line)));
    Set_Check_In_Buttons();
}

// Asks the server instead of counting grid rows. A failed query counts as no lines, so the caller
// gets false and the user the message.
bool frmReceipt::Check_Receipt_Lines()
{
    auto rs = ExecuteSQL(QStringLiteral("receipt_line_check ") + Cv(cboClient->Text()) + QStringLiteral(", ") + Cv(cboReceiptNo->Text()));
    if (rs && !rs->Eof() && vb::Val(rs->Text(QStringLiteral("line_count"))) > 0)
        return true;
    platform::ui().msgBox(QStringLiteral("Error! There is not detail line in receipt"), vbCritical, g_sAppTitle);
    return false;
}

// ---- adding a line -----------------------------------------------------------------------------

QString frmReceipt::Default_Pallet_No()
{
    // Where pallets are named after locations, no number is drawn from the series. Otherwise the
    // next number loses its last character, for instance P00012X becomes P00012, as the box holds
    // the number without the suffix that Add_Receipt_Line appends.
    if (bLocationPallet && !vb::Trim(cboLocation->Text()).isEmpty())
        return cboWarehouse->Text() + u'-' + cboLocation->Text();
    const QString stored = Get_Next_Pallet_No(vb::Trim(cboClient->Text()), vb::Trim(cboCustomer->Text()));
    return stored.isEmpty() ? QString() : vb::Left(stored, int(stored.size()) - 1);
}

void frmReceipt::cmdPallet_Click()
{
    const QString stored = vb::Trim(Get_Next_Pallet_No(vb::Trim(cboClient->Text()), vb::Trim(cboCustomer->Text())));
    // If the series gives nothing, the number already in the box is kept.
    if (!stored.isEmpty())
        cboPallet->setText(vb::Left(stored, int(stored.size()) - 1));
}

// Works out how many pallets the typed quantity makes, from the item's PALLET packing. A result of
// 0 means it cannot be told, and Add_Receipt_Line then asks nothing.
long frmReceipt::Count_Receipt_Pallets()
{
    if (vb::Trim(cboUOM2->Text()).isEmpty() || vb::Trim(cboItemNo->Text()).isEmpty())
        return 0;
    auto rs = ExecuteSQL(QStringLiteral("get_packing_qty ") + Cv(cboClient->Text()) + QStringLiteral(", ") + Cv(cboItemNo->Text())
                         + QStringLiteral(", 'PALLET'"));
    double perPallet = 0;
    QString lowest;
    if (rs && !rs->Eof()) {
        perPallet = vb::Val(rs->Text(QStringLiteral("luom_equivalent")));
        lowest = rs->Text(QStringLiteral("lowest_uom"));
    }
    // The packing is counted in the lowest unit, so a quantity in another unit is not comparable:
    // cartons against a lowest unit of pieces give 0. A missing packing record ends here too,
    // since lowest is then empty and the chosen unit is not.
    if (cboUOM2->Text() != lowest)
        return 0;
    QString typed = txtQty2->Text();
    return palletCount(To_Double(typed), perPallet);
}

// Settles a pallet that is already put away somewhere other than the chosen location. The pallet
// argument is also the answer: unchanged to go on, a new number after No, or empty when the server
// refused the move. An unknown pallet, or one already at the chosen location, passes without a
// question.
void frmReceipt::Check_Pallet_Location(ComboBox* location, const QString& warehouse, QString& pallet)
{
    if (vb::Trim(pallet).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("get_exist_pallet_location ") + Cv(warehouse) + QStringLiteral(", ")
                         + Cv(vb::Trim(pallet) + g_sPalletSuffix));
    if (!rs || rs->Eof())
        return;
    const long status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
    const QString msg = rs->Text(QStringLiteral("sqlmsg"));
    const QString at = rs->Text(QStringLiteral("Location"));
    rs.reset();
    if (at.isEmpty() || at == location->Text())
        return;
    // Status 100 leaves the user no choice: the location box is set to the pallet's present place
    // and the message says so.
    if (status == 100) {
        Combo_Show_Value(location, at);
        Show_Message(msg, at, vbInformation);
        return;
    }
    const QString question = Translate(QStringLiteral("Pallet has been assigned to putaway location ")) + at
                           + QStringLiteral("\r\r") + Translate(QStringLiteral("Reassign putaway location to "))
                           + location->Text() + u'?' + QStringLiteral("\r\r")
                           + Translate(QStringLiteral("Yes - Assign to Location,  No - Assign New Pallet"));
    // Cancel is the default button, so pressing Enter by habit neither moves a pallet nor draws a
    // new number.
    const int answer =
        platform::ui().msgBox(question, vbYesNoCancel | vbQuestion | vbDefaultButton3, g_sProfileName);
    if (answer == vbYes) {
        auto moved = ExecuteSQL(QStringLiteral("pallet_location_change_update ") + Cv(cboClient->Text()) + QStringLiteral(", ")
                                + Cv(cboReceiptNo->Text()) + QStringLiteral(", ") + Cv(warehouse) + QStringLiteral(", ") + Cv(vb::Trim(pallet)) + QStringLiteral(", ")
                                + Cv(location->Text()));
        if (moved && !moved->Eof()) {
            const bool refused = vb::Val(moved->Text(QStringLiteral("sqlstatus"))) < 0;
            // A refused move is an error, not a piece of information.
            platform::ui().msgBox(moved->Text(QStringLiteral("sqlmsg")), refused ? vbCritical : vbInformation,
                                  g_sAppTitle);
            // Emptying the argument while cboPallet keeps its text is the signal by which
            // Add_Receipt_Line recognises a refused move.
            if (refused)
                pallet.clear();
        }
        moved.reset();
        Load_Receipt_Detail_Grid();
    } else if (answer == vbNo) {
        cmdPallet_Click();
        pallet = cboPallet->Text();
    } else {
        // Cancel gives way to the pallet's present location; the caller then still saves the line,
        // with that location.
        Combo_Show_Value(location, at);
    }
}

// Saves the entry as a line: finds a pallet number, confirms the number of pallets for input
// method 2, settles the pallet's location, sends the line, and then updates the grid and clears
// the entry. Each return before the sending leaves the line unsaved and what was typed available
// for another try.
void frmReceipt::Add_Receipt_Line()
{
    // In this mode the pallet is rebuilt from the location at every save, replacing whatever the
    // box holds, so the two cannot drift apart.
    const bool manualLocationPallet = cboLocAssign->Text() == u"MANUAL" && bLocationPallet;
    if (manualLocationPallet)
        cboPallet->setText(Default_Pallet_No());
    if (vb::Trim(cboPallet->Text()).isEmpty()) {
        // Input method 2 may go on without a number; the line is then sent with an empty pallet,
        // without the suffix.
        cboPallet->setText(Default_Pallet_No());
        if (vb::Trim(cboPallet->Text()).isEmpty() && nInputMethod != 2) {
            // Without a number the line would be stored under the suffix alone.
            Show_Message(QStringLiteral("No pallet number could be given to the line."),
                         QStringLiteral("Please set up the PALLET number series, or type a pallet number."),
                         vbCritical);
            return;
        }
    }
    txtLineStatus->setText(QStringLiteral("WAITING"));
    if (nInputMethod == 2) {
        const long pallets = Count_Receipt_Pallets();
        if (pallets > 1
            && platform::ui().msgBox(QStringLiteral("Number of Pallet Receiving  = ") + QString::number(pallets)
                                         + QStringLiteral("\r\r") + QStringLiteral("Continue?"),
                                     vbYesNo | vbDefaultButton2, g_sAppTitle)
                   == vbNo)
            return;
    }
    // Checked on a copy, because Check_Pallet_Location can empty it while the box keeps its text;
    // the test below relies on that difference.
    QString pallet = cboPallet->Text();
    Check_Pallet_Location(cboLocation, cboWarehouse->Text(), pallet);
    if (vb::Trim(pallet).isEmpty() && !vb::Trim(cboPallet->Text()).isEmpty())
        return; // the pallet's move was refused, and its message shown: nothing is saved
    const QString stored = vb::Trim(pallet).isEmpty() ? QString() : vb::Trim(pallet) + g_sPalletSuffix;
    const double qty = vb::Val(txtQty2->Text());
    const LineAnswer answer = Send_Receipt_Line(qty, QString(), stored);
    // Covers a missing reply as well as a warning the user declined. The entry stays complete for
    // another attempt.
    if (!answer.answered)
        return;
    const long status = answer.status;
    const QString lineNo = answer.lineNo;
    // A refused line keeps its quantity so that it can be corrected and sent again.
    if (status >= 0)
        txtQty2->setText(QString());
    Tab* method = tabInputMethod->SelectedItem();
    if (method && method->Key() == u"ITEM") {
        Load_Receipt_Detail_Grid();
    } else if (status >= 0) {
        // Has to come before the entry and line number are cleared: the refresh tells a changed
        // line from a new one by txtLineNo and finds its row by sGridRow.
        Refresh_Receipt_Line(lineNo);
        if (bRcptClear4Item)
            Clear_Line_Entry();
        txtLineNo->setText(QString());
        if (manualLocationPallet)
            cboPallet->Clear();
    }
    lblCheckSum->setCaption(
        QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), cboClient->Text(), cboReceiptNo->Text())));
    if (!bRcptClear4Item) {
        // The item stays in the box for the next line. Disarmed, leaving the box does not load its
        // defaults again.
        bItemLookupArmed = false;
        Set_Focus(cboItemNo);
    }
}

// Sends the line with the server's checks on ("Y"). Status -200 is a warning the user may
// override, and the line is then sent once more with them off ("N"). If that second reply has
// status 0, the result is answered with status 0 and the second reply's line number, and no
// message is shown.
frmReceipt::LineAnswer frmReceipt::Send_Receipt_Line(double qty, const QString& salesOrder,
                                                     const QString& storedPallet)
{
    LineAnswer answer;
    QString msg, msg2;
    auto send = [&](const QString& check) {
        auto rs = Save_Receipt_Line(qty, salesOrder, storedPallet, check);
        // A reply without a readable status is reported as not saved; answered then stays unset,
        // and the caller changes nothing more.
        if (!readStatus(rs.get(), &answer.status, &msg, &msg2)) {
            Show_Message(QStringLiteral("The line was not saved."),
                         QStringLiteral("The server gave no answer. Please try again."), vbCritical);
            return false;
        }
        answer.lineNo = rs->Text(QStringLiteral("Line_No"));
        return true;
    };
    if (!send(QStringLiteral("Y")))
        return answer;
    if (answer.status == -200) {
        if (platform::ui().msgBox(Translate(msg) + QStringLiteral("\r\r") + msg2, vbYesNo | vbDefaultButton2,
                                  g_sAppTitle)
            == vbNo)
            return answer;
        if (!send(QStringLiteral("N")))
            return answer;
    }
    // Reached only with a final reply, which may still be a refusal: answered means the server
    // decided, and the status tells how. Negative is shown as an error, positive as information.
    answer.answered = true;
    if (answer.status < 0)
        Show_Message(msg, msg2, vbCritical);
    else if (answer.status > 0)
        Show_Message(msg, msg2, vbInformation);
    return answer;
}

} // namespace receiving
