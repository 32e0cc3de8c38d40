// The line's attribute panel: the attribute boxes the server defines for the client's
// item (or a stored line's values), their tabs and look-ups, the gathering of their texts
// into the line's twenty attribute values, and the line save that sends a receipt line
// with every attribute and user-defined field.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/AttributeSlots.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

namespace receiving {

using namespace controls;
using namespace platform;

namespace {

// Calls to the server are built by joining text, so each character value passes through here to
// become an argument before it is joined.
QString Ca(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// The numeric counterpart of Ca: the text of a box goes in as it stands and Sql_Value renders it
// under type "N".
QString Na(const QString& text)
{
    return Sql_Value(text, QStringLiteral("N"));
}

} // namespace

// ---- building and emptying the boxes ---------------------------------------------------------

void frmReceipt::Clear_Line_Attributes()
{
    // Indexing creates an entry that is not there yet, so afterwards every tag is a key with an
    // empty text. Collect_Line_Attributes depends on that, because it fills existing keys only.
    for (const QString& tag : lineAttributeTags())
        LineAttributes[tag].clear();
}

void frmReceipt::Clear_Attribute_Slots()
{
    // Tags are emptied along with the texts: a code left on a hidden box would still be gathered
    // by Collect_Line_Attributes.
    for (int i = 0; i < kAttributeBoxes; ++i) {
        lblParam[i]->setCaption(QString());
        txtParam[i]->setText(QString());
        controls::setTag(txtParam[i], QString());
        controls::setTag(cmdParam[i], QString());
        lblParam[i]->setVisible(false);
        txtParam[i]->setVisible(false);
        cmdParam[i]->setVisible(false);
    }
    // Zero rows fail both row tests in Build_Attribute_Tabs, so neither attribute page is offered
    // until boxes are filled again.
    Build_Attribute_Tabs(0);
    Clear_Line_Attributes();
}

void frmReceipt::Load_Item_Attributes(const QString& item)
{
    // Emptying comes first because the new item may define fewer attributes than the last one, and
    // the loop below only touches the boxes it fills.
    Clear_Attribute_Slots();
    vb::DoEvents();
    auto rs = ExecuteSQL(QStringLiteral("item_attribute_control_get ") + Ca(cboClient->Text()) + QStringLiteral(", ")
                         + Ca(item));
    int n = 0;
    QStringList beyond;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // n stops at the number of boxes and later rows give only their caption. With eighteen
        // boxes and twenty rows, indexes 0 to 17 are filled and the last two captions go into the
        // message.
        if (n == kAttributeBoxes) {
            beyond << rs->Text(QStringLiteral("Caption"));
            continue;
        }
        Show_Attribute_Slot(lblParam[n], txtParam[n], cmdParam[n], *rs);
        ++n;
    }
    // The recordset is released before the tabs are built, since Build_Attribute_Tabs runs
    // DoEvents and other handlers may then work with the database.
    rs.reset();
    Build_Attribute_Tabs(short(n));
    // The boxes end at eighteen: attributes beyond them would never be saved unseen.
    if (!beyond.isEmpty())
        Show_Message(QStringLiteral("The item has more attributes than the screen shows."),
                     QStringLiteral("Not shown and not saved: ") + beyond.join(QStringLiteral(", ")), vbExclamation);
}

void frmReceipt::Load_Line_Attributes(short lineNo, const QString& kind)
{
    // Stored lines count from 1. A smaller number returns before the clearing, so the panel keeps
    // what it shows.
    if (lineNo < 1)
        return;
    Clear_Attribute_Slots();
    auto rs = ExecuteSQL(QStringLiteral("receipt_detail_attribute_get ") + Ca(cboClient->Text()) + QStringLiteral(", ")
                         + Ca(cboReceiptNo->Text()) + QStringLiteral(", ") + Na(QString::number(lineNo))
                         + QStringLiteral(", ") + Ca(kind));
    int n = 0;
    // The box arrays end at kAttributeBoxes, so the row loop must test n as well as Eof.
    for (; rs && !rs->Eof() && n < kAttributeBoxes; rs->MoveNext(), ++n) {
        lblParam[n]->setVisible(true);
        txtParam[n]->setVisible(true);
        cmdParam[n]->setVisible(rs->Text(QStringLiteral("help_flag")) == u"Y");
        lblParam[n]->setCaption(rs->Text(QStringLiteral("Caption")));
        // The client's captions may outrun the slot: the whole one is a hover away.
        lblParam[n]->setToolTip(rs->Text(QStringLiteral("Caption")));
        // The box's tag carries the attribute code, which Collect_Line_Attributes and
        // cmdParam_Click read back; the button's tag carries the data type. Swapping them would
        // break both.
        controls::setTag(txtParam[n], rs->Text(QStringLiteral("Attribute")));
        txtParam[n]->setText(rs->Text(QStringLiteral("attribute_value")));
        controls::setTag(cmdParam[n], rs->Text(QStringLiteral("data_type")));
        // Both alignments are set explicitly because boxes are reused: one that held a number for
        // the previous line must go back to the left for text.
        txtParam[n]->setAlignment(controls::tag(cmdParam[n]) == u"NUMERIC" ? 1 : 0); // right : left
    }
    rs.reset();
    Build_Attribute_Tabs(short(n));
}

void frmReceipt::Build_Attribute_Tabs(short rows)
{
    vb::DoEvents();
    // The second attribute page starts with the tenth row: 9 rows give ATB1 alone, 12 give both.
    // The UDF entry depends on sCurrentTab at this moment, so a later change of page shows only
    // after another rebuild.
    Rebuild_Tabs(*tabAttribute, {{"ATB1", "Atb 1", "Attribute List 1", rows >= 1},
                                 {"ATB2", "Atb 2", "Attribute List 1", rows >= 10},
                                 {"REMARK", "Rmrk", "Remarks", true},
                                 {"UDF", "UDF", "UDF data fields", sCurrentTab == u"DETAIL"},
                                 {"PHOTO", "Photo", "Remarks", true}});
    // Called directly so that the visible frame agrees with whatever tab is selected after the
    // rebuild.
    tabAttribute_Click();
}

void frmReceipt::tabAttribute_Click()
{
    Tab* selected = tabAttribute->SelectedItem();
    // With no tab selected the key is empty, matches none of the names below and hides all five
    // frames. The frames are found by object name and used at once, so they must exist under
    // exactly these names.
    const QString key = selected ? selected->Key() : QString();
    findChild<QWidget*>(QStringLiteral("fraAttributes(1)"))->setVisible(key == u"ATB1");
    findChild<QWidget*>(QStringLiteral("fraAttributes(2)"))->setVisible(key == u"ATB2");
    findChild<QWidget*>(QStringLiteral("fraRemark"))->setVisible(key == u"REMARK");
    findChild<QWidget*>(QStringLiteral("fraUDF"))->setVisible(key == u"UDF");
    findChild<QWidget*>(QStringLiteral("fraPhoto"))->setVisible(key == u"PHOTO");
}

void frmReceipt::Collect_Line_Attributes()
{
    // Save_Receipt_Line reads LineAttributes and not the boxes, so this has to run before a save
    // for typed texts to be sent. Clearing first makes an attribute without a box go out empty
    // instead of with the previous line's value.
    Clear_Line_Attributes();
    for (int i = 0; i < kAttributeBoxes; ++i) {
        const QString code = controls::tag(txtParam[i]).toUpper();
        // A box whose code is not one of the line's attributes is passed over, so no foreign key
        // gets in. If two boxes carry the same code, the later one wins.
        if (LineAttributes.contains(code))
            LineAttributes[code] = txtParam[i]->Text();
    }
}

// ---- look-ups ----------------------------------------------------------------------------------

void frmReceipt::cmdParam_Click(int index)
{
    // The index counts from 1 and the array from 0: button 1 serves txtParam[0]. Without a receipt
    // number no look-up opens.
    if (index < 1 || index > kAttributeBoxes || vb::Trim(cboReceiptNo->Text()).isEmpty())
        return;
    TextBox* box = txtParam[index - 1];
    const QString code = controls::tag(box).toUpper();
    const QString client = cboClient->Text();
    if (code == u"CURRENCY" || code == u"PPQ_PACKING") {
        Parameter_Help(code, box);
    } else if (code == u"ITEM_SIZE" || code == u"ITEM_COLOR" || code == u"ITEM_CLASS") {
        Popup_Help_List(QStringLiteral("SIZECOLORCLASS"), box, code, client, cboItemNo->Text());
    } else if (code == u"EXPIRY_DATE" || code == u"PROD_DATE") {
        QWidget* first = findChild<QWidget*>(QStringLiteral("fraAttributes(1)"));
        // A control's position is relative to its container, so the offsets of the outer frame,
        // the page frame and the box are added up to place the calendar.
        const QList<double> at = {fraAttribute->Left() + controls::left(first) + box->Left(),
                                  fraAttribute->Top() + controls::top(first) + box->Top()};
        Popup_Date(box->Text(), box, at);
    } else if (code == u"LOT_NO") {
        // No list opens here: the next lot number is fetched and replaces whatever the box holds.
        box->setText(Get_Next_Custom_Lot(cboWarehouse->Text(), client, cboItemNo->Text(), cboReceiptNo->Text()));
    } else if (code == u"ORIGIN_COUNTRY") {
        Parameter_Help(QStringLiteral("COUNTRY"), box);
    } else if (code == u"OWNER") {
        Popup_Help_List(QStringLiteral("STOCK_OWNER"), box, client, box->Text(), cboItemNo->Text(), nullptr,
                        cboReceiptNo->Text());
    } else if (code == u"SUPPLIER") {
        Supplier_Help(box, client, box->Text(), QStringLiteral("APPROVED"));
    }
}

// ---- the line save -------------------------------------------------------------------------------

std::unique_ptr<platform::Recordset> frmReceipt::Save_Receipt_Line(double qty, const QString& salesOrder,
                                                                   const QString& pallet, const QString& check)
{
    // Both procedures receive the same argument list, so a change to the list below has to suit
    // both.
    const QString procedure =
        nInputMethod == 2 ? QStringLiteral("receipt_item_udf ") : QStringLiteral("update_receipt_detail_udf ");
    // A tag missing from the map yields an empty text, not an error, so a misspelt tag here would
    // go unnoticed.
    auto a = [this](const char* tag) { return LineAttributes.value(QString::fromLatin1(tag)); };
    const QString date = QStringLiteral("DATE");
    // Arguments carry no names, so their order is the contract with the procedures. Quantity,
    // pallet and sales order come from the caller and not from the screen, which lets one entry be
    // booked as several lines. The date after PROD_DATE comes from txtDate's tag, not its text.
    QStringList args = {Ca(cboClient->Text()), Ca(cboReceiptNo->Text()), Na(txtLineNo->Text()), Ca(cboLinePO->Text()),
                        Ca(pallet), Ca(cboLocation->Text()), Ca(cboItemNo->Text()), Ca(cboUOM2->Text()),
                        Sql_Value(qty, QStringLiteral("N")), Ca(cboGrade->Text()), Ca(a("LOT_NO")),
                        Ca(a("BATCH_NO")), Ca(a("SUPPLIER")), Ca(a("OWNER")), Sql_Value(a("EXPIRY_DATE"), date),
                        Sql_Value(a("PROD_DATE"), date), Sql_Value(controls::tag(txtDate), date), Ca(a("ITEM_SIZE")),
                        Ca(a("ITEM_COLOR")), Ca(a("ITEM_CLASS")), Ca(a("ORIGIN_COUNTRY")), Ca(a("PPQ_PACKING")),
                        Na(a("PPQ_QTY")), Na(a("WIDTH")), Na(a("DEPTH")), Na(a("HEIGHT")), Na(a("WEIGHT")),
                        Ca(a("CURRENCY")), Na(a("UNIT_COST")), Ca(salesOrder)};
    for (TextBox* box : txtUDF)
        args << Ca(box->Text());
    // CUSTOM_LOT and CATCH_WEIGHT, the last two of the twenty attributes, follow the user-defined
    // fields, so adding a box to txtUDF shifts their positions. A blank check is sent as "Y".
    args << Ca(txtLineStatus->Text()) << Ca(g_oLogin->User_ID()) << Ca(a("CUSTOM_LOT")) << Na(a("CATCH_WEIGHT"))
         << Ca(txtLineRemark->Text()) << Ca(QStringLiteral("Y"))
         << Ca(vb::Trim(check).isEmpty() ? QStringLiteral("Y") : check);
    // The answer is handed over unread: the caller owns the recordset and has to look there for a
    // refusal.
    return ExecuteSQL(Call_Text(procedure, args.join(QStringLiteral(", "))));
}

} // namespace receiving
