// The details page of the inter-warehouse transfer screen: the item of a line by code or
// description and what its configuration opens, the line list, a line chosen from it and
// the line save; and what acts on the order or the source warehouse: Process (release and
// pick), the source stock of the line, the stock query, the quantity warning and the
// transfer document.

#include "stock/frmInterWhseTransfer.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/Getters.h"
#include "framework/GridColour.h"
#include "framework/Limits.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/StockQuantities.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace stock {

using namespace controls;

namespace {


// Puts in the separators and nothing else. It does no quoting, so each value must come in as a
// finished SQL literal, from textLiteral or Sql_Value.
QString joinedArgs(const QStringList& literals)
{
    return literals.join(QStringLiteral(", "));
}


} // namespace

// The control pointers start as null in the class, so the controls must be created before this
// runs.
void frmInterWhseTransfer::connectLineEvents()
{
    upperCaseTyping({cboItem, txtBatchNo, txtLotNo, txtClass, txtColor, txtSize, cboSupplier, cboOwner});
    lookUpOnDropDown(cboItem, [this] { cboItem_DropDown(); });
    lookUpOnDropDown(cboItemDescription, [this] { cboItemDescription_DropDown(); });
    connect(cboItem, &ComboBox::LostFocus, this, &frmInterWhseTransfer::cboItem_LostFocus);
    connect(cboGrade, &ComboBox::Click, this, &frmInterWhseTransfer::cboGrade_Click);
    connect(Grid, &FlexGrid::Click, this, &frmInterWhseTransfer::Grid_Click);
    connect(txtQty, &TextBox::LostFocus, this, &frmInterWhseTransfer::txtQty_LostFocus);
    connect(cmdProcess, &CommandButton::Click, this, &frmInterWhseTransfer::cmdProcess_Click);
    connect(cmdStockQuery, &CommandButton::Click, this, &frmInterWhseTransfer::cmdStockQuery_Click);
}

// ---- the item ----------------------------------------------------------------------------------

void frmInterWhseTransfer::cboItem_DropDown()
{
    QString item = cboItem->Text();
    Item_Help(cboItem, cboClient->Text(), item, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemDescription);
    // The look-up gives its choice back through the item box. If that is blank there is no item to
    // set up, and the rest of the line stays as it was.
    if (vb::Trim(cboItem->Text()).isEmpty())
        return;
    // Comes before Setup_Item_Entry, which has the last word on the owner box: it opens the box,
    // or blanks and closes it, by the item's configuration.
    Load_Product_Owner_Combo(cboOwner, cboClient->Text(), vb::Trim(cboItem->Text()));
    Setup_Item_Entry();
}

// Searches by the typed description, but the result is still judged by the item box, since the
// code is what the owner list, the configuration and the save work from.
void frmInterWhseTransfer::cboItemDescription_DropDown()
{
    QString typed = cboItemDescription->Text();
    Item_Help(cboItem, cboClient->Text(), typed, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemDescription);
    if (vb::Trim(cboItem->Text()).isEmpty())
        return;
    Load_Product_Owner_Combo(cboOwner, cboClient->Text(), vb::Trim(cboItem->Text()));
    Setup_Item_Entry();
}

// Handles a code typed without the look-up. The comparison with itemSetUp_ matters because set-up
// blanks untracked fields and moves the focus to the quantity: without it, merely passing through
// the box with an unchanged item would throw the user there each time.
void frmInterWhseTransfer::cboItem_LostFocus()
{
    const QString item = vb::Trim(cboItem->Text());
    if (item.isEmpty() || item == itemSetUp_)
        return;
    // The two look-ups hand the description box to Item_Help; a typed code has not been through
    // it, so the description is fetched here.
    Combo_Show_Value(cboItemDescription, Get_Product_Description(cboClient->Text(), item));
    Load_Product_Owner_Combo(cboOwner, cboClient->Text(), item);
    Setup_Item_Entry();
}

void frmInterWhseTransfer::Setup_Item_Entry()
{
    const QString item = vb::Trim(cboItem->Text());
    if (item.isEmpty())
        return;
    // Noted before the focus moves at the end of this method: if that move makes the item box lose
    // focus, cboItem_LostFocus finds the item already set up and does not start again.
    itemSetUp_ = item;
    const ProductConfig config = Get_Product_Config(cboClient->Text(), item);
    // Pairs each attribute box with the flag that opens it. For an item that tracks lot and expiry
    // alone, those two boxes are enabled and the other seven are disabled and blanked. Grade is
    // not in the table and keeps its value.
    const std::pair<QWidget*, bool> fields[] = {
        {txtLotNo, config.bLot},   {txtBatchNo, config.bBatch}, {txtExpiry, config.bExpiry},
        {txtProdDate, config.bProduction}, {txtSize, config.bSize}, {txtColor, config.bColor},
        {txtClass, config.bClass}, {cboSupplier, config.bSupplier}, {cboOwner, config.bOwner}};
    for (const auto& [field, on] : fields) {
        Set_Control_Enabled(field, on, 0);
        // A field the item does not track sends nothing, whatever was typed before.
        if (on)
            continue;
        // The boxes are held as plain widgets, so the cast finds out which kind each one is. A new
        // entry of a third kind would be disabled but not blanked.
        if (auto* text = qobject_cast<TextBox*>(field))
            text->setText(QString());
        else if (auto* combo = qobject_cast<ComboBox*>(field)) {
            // Both the chosen entry and the text are dropped, because the save and the stock read
            // send the text of the box.
            combo->setListIndex(-1);
            combo->setText(QString());
        }
    }
    txtUOM->setText(vb::Trim(Get_Whole_Loose_UOM(cboClient->Text(), item)));
    // Must follow the blanking loop: the stock read sends what the attribute boxes hold, and a
    // leftover lot from the previous item would narrow it wrongly.
    cboGrade_Click();
    Set_Focus(txtQty);
}

// ---- the lines ---------------------------------------------------------------------------------

QString frmInterWhseTransfer::linesReadText(const QString& line) const
{
    QStringList args{cboClient->Text(), cboOrder->Text()};
    // Tests for null, not for empty. The default argument is a null string and leaves the line
    // out, which asks for the whole order; a string that is empty but not null is still sent as a
    // third argument.
    if (!line.isNull())
        args << line;
    return framework::callText(QStringLiteral("iwt_detail_get "), args);
}

void frmInterWhseTransfer::Load_Order_Lines()
{
    if (!Check_Client_Order())
        return;
    // Taken before the rows are dropped, as the scroll position would be lost with them.
    const long top = Grid->TopRow();
    // Keeps row 0, the heading, and drops the old lines before the new ones are loaded.
    Grid->setRows(1);
    Load_Grid(*Grid, linesReadText());
    // The remembered row belonged to the old list and may now be another line or none.
    m_nGridRow = 0;
    // Scrolls back only if that row still exists. With top at 8 and 12 rows after the reload the
    // view returns to row 8; with 6 rows left it is not moved. A top of 1 is the start of the list
    // and needs nothing.
    if (top > 1 && top < Grid->Rows())
        Grid_Set_Top_Row(*Grid, top);
}

void frmInterWhseTransfer::Grid_Click()
{
    cmdClear();
    Show_Grid_Line();
}

// The current row's line in the line boxes, as the server holds it.
void frmInterWhseTransfer::Show_Grid_Line()
{
    Clear_Line_Fields();
    // Row 0 is the heading, so fewer than two rows means there is no line to show. The boxes are
    // already cleared by then.
    if (Grid->Rows() < 2)
        return;
    // Hands over the row chosen last time and keeps the one returned, ready for the next click.
    m_nGridRow = Grid_Select_Row(m_nGridRow, *Grid);
    // The line number in column 0 is all that is taken from the grid; the other values are read
    // again from the server by that number.
    txtLine->setText(Grid->TextMatrix(Grid->Row(), 0));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(linesReadText(txtLine->Text()));
    if (!rs || rs->Eof())
        return;
    // Holds a reference to the recordset, so it must not be called once the recordset has been
    // reset.
    auto text = [&rs](const char* column) { return fieldText(*rs, QString::fromLatin1(column)); };
    cboItem->setText(text("item_no"));
    // Marks the item as set up, so that leaving the item box unchanged does not run the set-up
    // over the line just loaded.
    itemSetUp_ = vb::Trim(cboItem->Text());
    Combo_Show_Value(cboItemDescription, text("Description"));
    txtUOM->setText(text("UOM"));
    txtQty->setText(text("Qty"));
    txtBatchNo->setText(text("Batch_No"));
    txtLotNo->setText(text("Lot_No"));
    txtExpiry->setText(text("expiry_date"));
    txtProdDate->setText(text("Prod_Date"));
    txtClass->setText(text("Item_Class"));
    txtColor->setText(text("Item_Color"));
    txtSize->setText(text("Item_Size"));
    Find_In_List(text("Supplier"), cboSupplier);
    // The owner list depends on the item, so it has to be filled before the line's owner can be
    // looked for in it.
    Load_Product_Owner_Combo(cboOwner, cboClient->Text(), text("item_no"));
    Find_In_List(text("Owner"), cboOwner);
    txtLineStatus->setText(text("Status"));
    // Copied out because the recordset is released before the grade is chosen, and choosing the
    // grade sets off another query.
    const QString grade = text("Grade");
    rs.reset();
    // Last, so that the stock figures follow the line's item, grade and attributes.
    Find_In_List(grade, cboGrade);
    // Here the owner box goes by its list, not by the item's configuration: with no owners listed
    // it is closed.
    Set_Control_Enabled(cboOwner, cboOwner->ListCount() > 0, 0);
}

// The values go by position, so their order must stay as the procedure expects. The quantity is
// turned into a number and back, which gives plain digits: vb::Str puts a space before a positive
// number, so 12 becomes " 12" and is trimmed to "12".
QString frmInterWhseTransfer::lineSaveText() const
{
    const QString D = QStringLiteral("DATE");
    return QStringLiteral("iwt_detail_update ")
        + joinedArgs({textLiteral(cboClient->Text()), textLiteral(cboOrder->Text()), textLiteral(txtLine->Text()),
                      textLiteral(cboItem->Text()), textLiteral(txtUOM->Text()),
                      textLiteral(vb::Str(Text_To_Number(txtQty->Text())).trimmed()), textLiteral(cboGrade->Text()),
                      textLiteral(txtBatchNo->Text()), textLiteral(txtLotNo->Text()),
                      Sql_Value(shortDateText(txtExpiry->Text()), D), Sql_Value(shortDateText(txtProdDate->Text()), D),
                      textLiteral(txtClass->Text()), textLiteral(txtColor->Text()), textLiteral(txtSize->Text()),
                      textLiteral(cboSupplier->Text()), textLiteral(cboOwner->Text()),
                      textLiteral(g_oLogin->User_ID())});
}

// A blank date passes, as both are optional. Expiry is tested before production, and the first bad
// one stops the test and takes the focus, so the user mends one at a time.
bool frmInterWhseTransfer::datesValid()
{
    for (const auto& [field, name] : {std::pair{txtExpiry, "Expiry Date"}, std::pair{txtProdDate, "Production Date"}}) {
        const QString text = vb::Trim(field->Text());
        if (!text.isEmpty() && !vb::IsDate(text)) {
            box(QStringLiteral("Invalid %1: %2").arg(QString::fromLatin1(name), text), platform::vbCritical);
            Set_Focus(field);
            return false;
        }
    }
    return true;
}

void frmInterWhseTransfer::Save_Order_Line()
{
    if (!Check_Client_Order())
        return;
    // Any status but the data entry one refuses the save, a released order waiting for its pick
    // included. The test reads the caption on the screen, so that caption must be kept up to date.
    if (lblStatus->Caption() != kTransferDataEntry) {
        box(QStringLiteral("Order already processed. Amendment is not allowed."), platform::vbInformation);
        return;
    }
    if (vb::Trim(cboItem->Text()).isEmpty()) {
        box(QStringLiteral("Please specify item."), platform::vbInformation);
        return;
    }
    QString qty = txtQty->Text();
    // Refuses 0 and -5 alike, while a fraction such as 0.5 passes.
    if (To_Double(qty) <= 0) {
        box(QStringLiteral("Zero and negative quantity is not allowed"), platform::vbInformation);
        return;
    }
    // Has to come before lineSaveText, which turns the two fields into date literals.
    if (!datesValid())
        return;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(lineSaveText());
    long status = 0;
    if (rs && !rs->Eof()) {
        const QString message = rs->Text(QStringLiteral("sqlmsg"));
        const QString detail = rs->Text(QStringLiteral("sqlmsg2"));
        // A negative status is a refusal; zero and above count as saved. So -1 shows the critical
        // icon and leaves the boxes filled, while 0 or 5 shows the information icon and clears
        // them.
        status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
        // The texts are copied out first, so the recordset can be let go before the message and
        // before the reload runs its own query.
        rs.reset();
        Show_Message(message, detail, status >= 0 ? platform::vbInformation : platform::vbCritical);
    }
    Load_Order_Lines();
    // A refused line stays in the fields, for the user to mend.
    if (status >= 0)
        Clear_Line_Fields();
}

// ---- Process ------------------------------------------------------------------------------------

QString frmInterWhseTransfer::releaseText() const
{
    return QStringLiteral("release_sales_order ") + textLiteral(cboClient->Text()) + QStringLiteral(", ")
        + textLiteral(cboClient->Text()) + QStringLiteral(", ") + textLiteral(cboOrder->Text())
        + QStringLiteral(", 10, ") + textLiteral(g_oLogin->User_ID());
}

QString frmInterWhseTransfer::pickText() const
{
    // The null is written bare, so the server gets SQL's null and not the word as text. The
    // despatch grid comes from the header page as it stands now.
    return QStringLiteral("manual_pick_sales_order ") + textLiteral(cboClient->Text()) + QStringLiteral(", ")
        + textLiteral(cboClient->Text()) + QStringLiteral(", ") + textLiteral(cboOrder->Text())
        + QStringLiteral(", null, ") + textLiteral(cboDespatch->Text()) + QStringLiteral(", ")
        + textLiteral(g_oLogin->User_ID());
}

// The order's status as a release or pick answered it: a release only when it was
// accepted, a pick whatever it said; an answer without one leaves the status shown.
void frmInterWhseTransfer::showAnsweredStatus(platform::Recordset& rs, long status)
{
    const QString answered = rs.HasField(QStringLiteral("Status")) ? rs.Text(QStringLiteral("Status")) : QString();
    if (status == 0 && !vb::Trim(answered).isEmpty())
        lblStatus->setCaption(answered);
}

// Runs release, then pick, with status carrying the outcome between them. From data entry, a
// release answering 0 goes on to the pick, and any other answer ends there with its message. From
// the waiting status the release is skipped, status is still 0 and the pick runs at once.
void frmInterWhseTransfer::cmdProcess_Click()
{
    if (!Check_Client_Order())
        return;
    framework::WaitCursor hourglass;
    QString message;
    long status = 0;
    std::unique_ptr<platform::Recordset> rs;
    // A released order whose pick found no stock is picked again; it is not released twice.
    if (lblStatus->Caption() != kTransferReleased) {
        rs = ExecuteSQL(releaseText());
        // With no answer the outcome of the release is unknown, so the pick is not tried.
        if (!rs || rs->Eof())
            return;
        message = rs->Text(QStringLiteral("sqlmsg"));
        status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
        // If the answer puts the waiting status in the caption, that is what makes a later Process
        // skip the release.
        showAnsweredStatus(*rs, status);
        rs.reset();
    }
    // Stricter than the line save: a positive status stops the order here too.
    if (status == 0) {
        rs = ExecuteSQL(pickText());
        if (rs && !rs->Eof()) {
            // Replaces the release's message, so the user sees one box, with the words of the last
            // step that answered.
            message = rs->Text(QStringLiteral("sqlmsg"));
            status = long(vb::Val(rs->Text(QStringLiteral("sqlstatus"))));
            showAnsweredStatus(*rs, 0);
        }
        rs.reset();
    }
    // Released and picked, the order takes no second Process; released with nothing
    // picked, it takes the pick again.
    evaluateProcess();
    // Shown after evaluateProcess, so the button is already in its new state while the message is
    // open.
    box(message, status == 0 ? platform::vbInformation : platform::vbCritical);
}

// ---- source stock, stock query, quantity warning ------------------------------------------------

void frmInterWhseTransfer::cboGrade_Click()
{
    // Item set-up and the stock query call this directly as well, since the figures depend on the
    // other attributes and not on the grade alone.
    Show_Source_Stock();
}

QString frmInterWhseTransfer::sourceStockText() const
{
    // The dates go as typed, not as dates.
    return framework::callText(QStringLiteral("item_whse_stock_get "),
                               {cboClient->Text(), cboItem->Text(), cboWhseSource->Text(), cboGrade->Text(),
                                txtBatchNo->Text(), txtLotNo->Text(), txtExpiry->Text(), txtProdDate->Text(),
                                txtClass->Text(), txtColor->Text(), txtSize->Text(), cboSupplier->Text(),
                                cboOwner->Text()});
}

void frmInterWhseTransfer::Show_Source_Stock()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(sourceStockText());
    if (!rs || rs->Eof())
        return;
    txtQOH->setText(rs->Text(QStringLiteral("qoh")));
    // This is the figure txtQty_LostFocus measures the typed quantity against.
    txtQtyAvail->setText(rs->Text(QStringLiteral("qty_avail")));
}

void frmInterWhseTransfer::cmdStockQuery_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Client."), platform::vbCritical);
        return;
    }
    if (vb::Trim(cboItem->Text()).isEmpty()) {
        box(QStringLiteral("Please specify Product."), platform::vbCritical);
        return;
    }
    // The slots go by position, and those not assigned below, such as slot 3, stay empty.
    QStringList input(framework::kQueryStockInputCount);
    input[0] = cboClient->Text();
    input[1] = cboItem->Text();
    input[2] = QStringLiteral("frmInterWhseTransfer");
    input[4] = QStringLiteral("LOCATION");
    input[5] = cboWhseSource->Text();
    QStringList result(framework::kQueryStockResultCount);
    Query_Stock_Popup(input, result);
    // A result without a grade falls back to "01". Reading with value() gives an empty string, not
    // a failure, if the list is shorter than expected.
    Find_In_List(result.value(0).isEmpty() ? QStringLiteral("01") : result.value(0), cboGrade);
    // Unless this setting is on, the quantity the user typed is left alone.
    if (m_bQtyHelpDefault)
        txtQty->setText(result.value(1));
    txtLotNo->setText(result.value(5));
    txtBatchNo->setText(result.value(6));
    txtExpiry->setText(result.value(7));
    txtProdDate->setText(result.value(8));
    // The grade was chosen before the lot, batch and dates were filled in, so the stock is read
    // again now that they all stand.
    cboGrade_Click();
}

// A warning and no more: the quantity stays and the focus is not taken back. Typing 12 with 10
// available brings the message.
void frmInterWhseTransfer::txtQty_LostFocus()
{
    if (framework::Exceeds(Text_To_Number(txtQty->Text()), Text_To_Number(txtQtyAvail->Text())))
        box(QStringLiteral("Cannot transfer more than available in Source Warehouse"), platform::vbInformation);
}

// ---- the transfer document ----------------------------------------------------------------------

void frmInterWhseTransfer::Print_Transfer_Order(bool preview)
{
    if (!Check_Client_Order())
        return;
    framework::WaitCursor hourglass;
    framework::ReportRunner* report = framework::reportRunner();
    if (!report)
        return;
    report->setReportName(Get_System_Report_Template(QString::fromLatin1(kTransferReport)));
    // Client and order go in as parameters 1 and 2 before the choice below, so preview and print
    // give the same document.
    report->Parm_List(1, vb::Trim(cboClient->Text()));
    report->Parm_List(2, vb::Trim(cboOrder->Text()));
    if (preview) {
        report->Preview_Report();
    } else {
        long copies = 0;
        report->Print_Report(copies);
    }
}

} // namespace stock
