/*
 * Maintains the serial numbers of one sales order: it lists them in a grid, saves or deletes one
 * through the entry boxes, and prints the order's list. Choosing an order runs Load_Serials, which
 * fills the grid, the customer and the required count. A grid click copies a row into the boxes;
 * cmdSave and cmdDelete send what the boxes hold, not the row, and then load the list again from
 * the server. Two things are carried between these steps: boldRow_, the row last selected, and the
 * tag of cboItem_, the item that row had.
 */
#include "lookups/frmSerialMaintain.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/OnlineHelp.h"
#include "framework/Products.h"
#include "framework/ReportRunner.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

namespace lookups {

namespace {

// Turns a value into a character argument of a procedure call. The delivery date is the exception:
// cmdSave sends it through Sql_Value as "DATE".
QString c(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The result columns the grid shows after the row number, in column order.
const char* const kSerialColumns[] = {"item_no",       "Serial_No",      "Supplier",      "receipt_no",
                                      "receipt_date",  "Customer",       "sales_order",   "delivery_order",
                                      "delivery_date", "works_order",    "Pallet",        "Last_Update",
                                      "maker"};

} // namespace

// Builds the controls first, then looks them up by name and connects their events. The names are
// plain strings, so renaming a control here means changing each text(), setText() and
// findControl() call that uses it.
frmSerialMaintain::frmSerialMaintain() : Screen(QStringLiteral("frmSerialMaintain"), 11400, 6900)
{
    using namespace controls;
    setCaption(QStringLiteral("Product Serial Number Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    declareControls(this, {
        {Kind::Frame, "fraHeader", "", 120, 60, 11160, 900},
        {Kind::Label, "lblClient", "Client", 120, 270, 780, 255, "fraHeader"},
        {Kind::ComboBox, "cboClient", "", 960, 240, 1500, 315, "fraHeader"},
        {Kind::TextBox, "txtClient", "", 960, 600, 1500, 255, "fraHeader", -1, Hidden | Locked},
        {Kind::Label, "lblOrder", "Sales Order", 2640, 270, 1080, 255, "fraHeader"},
        {Kind::ComboBox, "cboSalesOrder", "", 3780, 240, 1800, 315, "fraHeader"},
        {Kind::Label, "lblCustomer", "Customer", 5760, 270, 900, 255, "fraHeader"},
        {Kind::TextBox, "txtCustomer", "", 6720, 240, 1320, 315, "fraHeader", -1, Locked | NoTabStop},
        {Kind::Label, "lblSerialRequired", "Serials Required", 8220, 270, 1680, 255, "fraHeader"},
        {Kind::TextBox, "txtSerialRequired", "", 9960, 240, 900, 315, "fraHeader", -1, Locked | NoTabStop | AlignRight},
        {Kind::Frame, "fraDetail", "", 120, 1020, 11160, 1320},
        {Kind::Label, "lblItem", "Item Code", 120, 270, 1020, 255, "fraDetail"},
        {Kind::ComboBox, "cboItem", "", 1200, 240, 1800, 315, "fraDetail"},
        {Kind::Label, "lblItemDescription", "Item Description", 3180, 270, 1620, 255, "fraDetail"},
        {Kind::TextBox, "txtItemDescription", "", 4860, 240, 3240, 315, "fraDetail", -1, Locked | NoTabStop},
        {Kind::Label, "lblSerial", "Serial #", 8280, 270, 780, 255, "fraDetail"},
        {Kind::TextBox, "txtSerial", "", 9120, 240, 1800, 315, "fraDetail"},
        {Kind::Label, "lblDeliveryOrder", "Delivery Order", 120, 750, 1500, 255, "fraDetail"},
        {Kind::TextBox, "txtDeliveryOrder", "", 1680, 720, 1380, 315, "fraDetail"},
        {Kind::CommandButton, "cmdDeliveryOrder", "...", 3060, 720, 300, 315, "fraDetail"},
        {Kind::Label, "lblDeliveryDate", "Delivery Date", 3480, 750, 1380, 255, "fraDetail"},
        {Kind::TextBox, "txtDeliveryDate", "", 4860, 720, 1320, 315, "fraDetail", -1, Locked},
        {Kind::CommandButton, "cmdDelivery", "...", 6180, 720, 300, 315, "fraDetail"},
        {Kind::Label, "lblWorksOrder", "Works Order", 6540, 750, 1260, 255, "fraDetail"},
        {Kind::TextBox, "txtWorksOrder", "", 7800, 720, 1140, 315, "fraDetail"},
        {Kind::Label, "lblPallet", "Pallet #", 9060, 750, 720, 255, "fraDetail"},
        {Kind::TextBox, "txtPallet", "", 9780, 720, 1260, 315, "fraDetail"},
        {Kind::FlexGrid, "Grid", "", 120, 2460, 11160, 3720},
        {Kind::Label, "lblNoteTitle", "Note", 120, 6300, 600, 255, QString(), -1, Bold},
        {Kind::Label, "lblNote", "", 780, 6300, 10500, 480, QString(), -1, WordWrap},
    });
    // These look-ups must follow declareControls, which creates the controls they name.
    cboClient_ = ctl<ComboBox>(this, "cboClient");
    cboSalesOrder_ = ctl<ComboBox>(this, "cboSalesOrder");
    cboItem_ = ctl<ComboBox>(this, "cboItem");
    grid_ = ctl<FlexGrid>(this, "Grid");
    cboClient_->setToolTipText(QStringLiteral("Client Code"));
    cboItem_->setToolTipText(QStringLiteral("Product Code"));
    // The key is taken by reference, so the handler replaces the typed letter itself. Item, serial
    // and pallet are thus entered in capitals.
    auto upper = [](int& keyAscii) { keyAscii = framework::upperCaseKey(keyAscii); };
    connect(cboItem_, &ComboBox::KeyPress, this, upper);
    connect(ctl<TextBox>(this, "txtSerial"), &TextBox::KeyPress, this, upper);
    connect(ctl<TextBox>(this, "txtPallet"), &TextBox::KeyPress, this, upper);
    // Any change of the client text counts as typing until the flag is cleared; cboClient_DropDown
    // uses it to choose between a filtered and a full list.
    connect(cboClient_, &ComboBox::Change, this, [this] { clientTyped_ = true; });
    connect(cboClient_, &ComboBox::DropDown, this, &frmSerialMaintain::cboClient_DropDown);
    connect(cboSalesOrder_, &ComboBox::DropDown, this, &frmSerialMaintain::cboSalesOrder_DropDown);
    connect(cboItem_, &ComboBox::DropDown, this, &frmSerialMaintain::cboItem_DropDown);
    connect(cboItem_, &ComboBox::LostFocus, this, &frmSerialMaintain::cboItem_LostFocus);
    connect(ctl<CommandButton>(this, "cmdDeliveryOrder"), &CommandButton::Click, this,
            &frmSerialMaintain::cmdDeliveryOrder_Click);
    connect(ctl<CommandButton>(this, "cmdDelivery"), &CommandButton::Click, this,
            &frmSerialMaintain::cmdDelivery_Click);
    connect(grid_, &FlexGrid::Click, this, &frmSerialMaintain::Grid_Click);
}

frmSerialMaintain::~frmSerialMaintain() = default;

QString frmSerialMaintain::text(const char* name) const
{
    return controls::text(controls::findControl(this, QLatin1String(name)));
}

void frmSerialMaintain::setText(const char* name, const QString& value)
{
    controls::setText(controls::findControl(this, QLatin1String(name)), value);
}

// Prepares the empty screen: grid headings, current client, cleared boxes and today's delivery
// date. No serials are loaded until a sales order is chosen.
void frmSerialMaintain::loadScreen()
{
    Load_Grid_Title(QStringLiteral("SERIALMAINTAIN"), 1, *grid_, nullptr, QString());
    Show_Current_Client(cboClient_, controls::findControl(this, QStringLiteral("txtClient")));
    // Cleared after the current client is filled in, so that a prefilled client does not count as
    // typed and the first drop-down still lists every client.
    clientTyped_ = false;
    cmdClear();
    // cmdClear leaves the delivery date alone, so today's date set here stays through later clears
    // until a grid row or the user changes it.
    setText("txtDeliveryDate", vb::Format(platform::now().date(), QStringLiteral("Short Date")));
    controls::ctl<controls::Label>(this, QStringLiteral("lblNote"))
        ->setCaption(Translate(QStringLiteral("To enable maximum flexibility needed, ")
                               + QStringLiteral("minimal data validation is incorporated. "))
                     + Translate(QStringLiteral("The onus is on the user to ensure data validity.")));
}

// Empties the entry boxes for a new serial. Client, sales order, customer, required count and
// delivery date are kept, since they serve the next entry too.
void frmSerialMaintain::cmdClear()
{
    cboItem_->setText(QString());
    // The tag goes with the text: a tag left from an earlier row would make cmdSave ask about a
    // changed item when a new one is entered.
    cboItem_->setTag(QString());
    cboItem_->setListIndex(-1);
    for (const char* box : {"txtItemDescription", "txtSerial", "txtWorksOrder", "txtDeliveryOrder", "txtPallet"})
        setText(box, QString());
}

void frmSerialMaintain::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient_);
    // Without typing, the look-up lists every client.
    if (!clientTyped_)
        cboClient_->setText(QString());
    // Reset once the text has been dealt with, so typed text narrows one look-up and does not by
    // itself narrow the next.
    clientTyped_ = false;
    QString client = cboClient_->Text();
    Client_Help(cboClient_, client, QStringLiteral("CODE"), controls::findControl(this, QStringLiteral("txtClient")),
                false);
    // With a client chosen the box takes focus by mouse click only, so the Tab key passes over it
    // to the following boxes.
    if (!vb::Trim(cboClient_->Text()).isEmpty())
        cboClient_->setFocusPolicy(Qt::ClickFocus);
}

// Clears the entry boxes and the grid before the look-up opens, so the serials of the former order
// do not stand beside a newly chosen one. If the look-up leaves the former order in the box, its
// serials are simply loaded again.
void frmSerialMaintain::cboSalesOrder_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboSalesOrder_);
    cmdClear();
    // One row is kept because row 0 holds the headings.
    grid_->setRows(1);
    Popup_Help_Ex(QStringLiteral("SALESORDER"), cboSalesOrder_,
                  {cboClient_->Text(), cboSalesOrder_->Text(), QString(), QString(), QString(), QStringLiteral("ALL")});
    if (!vb::Trim(cboSalesOrder_->Text()).isEmpty())
        Load_Serials();
}

// Looks items up for the client, customer and sales order on the screen. The customer box is
// filled by Load_Serials, so it is blank until an order with serials has been loaded.
void frmSerialMaintain::cboItem_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboItem_);
    QString item = cboItem_->Text();
    Item_Help(cboItem_, cboClient_->Text(), item, QStringLiteral("SO"), text("txtCustomer"),
              controls::findControl(this, QStringLiteral("txtItemDescription")), cboSalesOrder_->Text());
}

// Fetches the description of an item that was typed rather than looked up. A blank item, or one
// that Find_In_List does not find, ends here without a query for the description.
void frmSerialMaintain::cboItem_LostFocus()
{
    const QString item = cboItem_->Text();
    if (vb::Trim(item).isEmpty() || !Find_In_List(item, cboItem_))
        return;
    setText("txtItemDescription", Get_Product_Description(cboClient_->Text(), item));
}

void frmSerialMaintain::cmdDeliveryOrder_Click()
{
    Popup_Help_Ex(QStringLiteral("DELIVERY ORDER"), controls::findControl(this, QStringLiteral("txtDeliveryOrder")),
                  {cboClient_->Text(), text("txtDeliveryOrder"), QStringLiteral("DO"), QStringLiteral("ALL")});
}

// Opens the date pop-up at the delivery date box, starting from the date it holds.
void frmSerialMaintain::cmdDelivery_Click()
{
    QWidget* box = controls::findControl(this, QStringLiteral("txtDeliveryDate"));
    const QWidget* frame = controls::findControl(this, QStringLiteral("fraDetail"));
    // The box's position is relative to its frame, so the frame's own offset is added. By the
    // declared positions that is 120 + 4860 = 4980 across and 1020 + 720 = 1740 down.
    Popup_Date(controls::text(box), box,
               {controls::left(frame) + controls::left(box), controls::top(frame) + controls::top(box)});
}

// Rebuilds the list and the header figures from the server. It runs after an order is chosen, a
// serial saved or a serial deleted, and leaves the entry boxes as they are. A blank order is
// refused with a message before anything is cleared.
void frmSerialMaintain::Load_Serials()
{
    const QString order = cboSalesOrder_->Text();
    if (vb::Trim(order).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please specify sales order"), platform::vbCritical, g_sAppTitle);
        return;
    }
    grid_->setRows(1);
    // The old row number would point at some other serial in the new list, so the selection is
    // forgotten with the rows.
    boldRow_ = 0;
    // An order without serials shows none of another order's figures either.
    setText("txtCustomer", QString());
    setText("txtSerialRequired", QString());
    // The arguments go by position: client, the mode letter S, then the order. cmdDelete sends the
    // same letter in the same place.
    auto rs = ExecuteSQL(QStringLiteral("product_serial_get ") + c(cboClient_->Text()) + QStringLiteral(", ")
                         + c(QStringLiteral("S")) + QStringLiteral(", ") + c(order));
    if (!rs || rs->Eof())
        return;
    // The required count and the customer are read from the first record, so this must come before
    // the loop moves on.
    setText("txtSerialRequired", vb::CStr(rs->Fields(QStringLiteral("serial_required"))));
    setText("txtCustomer", vb::CStr(rs->Fields(QStringLiteral("Customer"))));
    QList<QStringList> rows;
    // Only the heading row is left here, so numbering starts at 1 and the number in column 0
    // equals the serial's grid row.
    int n = grid_->Rows();
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells{QString::number(n++)};
        // Adds one cell per name in kSerialColumns, which puts item_no in column 1, Serial_No in
        // 2, delivery_order in 8 and Pallet in 11. Show_Selected_Serial reads by these numbers, so
        // reordering the names means changing it as well.
        for (const char* column : kSerialColumns)
            cells << vb::CStr(rs->Fields(QLatin1String(column)));
        rows << cells;
    }
    rs->Close();
    grid_->loadRows(rows);
    grid_->setFixedRows(1);
    // A long list opens at its end. With 41 rows, heading included, the top row becomes 28 and the
    // last 13 serials, 28 to 40, follow from it.
    if (grid_->Rows() > 1)
        Grid_Set_Top_Row(*grid_, grid_->Rows() - 13);
}

// Selects the clicked row and copies it into the boxes. A grid with fewer than two rows has
// headings only, so the click is ignored.
void frmSerialMaintain::Grid_Click()
{
    if (grid_->Rows() < 2)
        return;
    // The row selected before is passed in and the newly selected one kept, so the next click can
    // hand it back in turn.
    boldRow_ = Grid_Select_Row(boldRow_, *grid_);
    Show_Selected_Serial();
}

// Fills the entry boxes from the selected row, ready to be changed and saved or to be deleted. The
// column numbers follow the order of kSerialColumns, with column 0 taken by the row number.
void frmSerialMaintain::Show_Selected_Serial()
{
    const int row = int(boldRow_);
    const QString item = grid_->TextMatrix(row, 1);
    cboItem_->setText(item);
    // Remembers the item the row came with; cmdSave compares it with the box to notice a change.
    cboItem_->setTag(item);
    setText("txtItemDescription", Get_Product_Description(cboClient_->Text(), item));
    setText("txtSerial", grid_->TextMatrix(row, 2));
    setText("txtDeliveryOrder", grid_->TextMatrix(row, 8));
    setText("txtDeliveryDate", grid_->TextMatrix(row, 9));
    setText("txtWorksOrder", grid_->TextMatrix(row, 10));
    setText("txtPallet", grid_->TextMatrix(row, 11));
}

// Sends the entry boxes as one serial and reloads the list. Without a serial number nothing
// happens, and the item is checked only against the row it was loaded from.
void frmSerialMaintain::cmdSave()
{
    if (vb::Trim(text("txtSerial")).isEmpty())
        return;
    const QString chosenItem = vb::Trim(cboItem_->Tag());
    // Asks only when the item came from a grid row. If the row held A100 and the box now reads
    // A200, the user must confirm; with an empty tag, as after cmdClear, no question is asked.
    if (!chosenItem.isEmpty() && cboItem_->Tag() != cboItem_->Text()) {
        const int answer =
            platform::ui().msgBox(Translate(QStringLiteral("Item Code have been Changed. Proceed?")),
                                  platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle);
        if (answer != platform::vbYes)
            return;
    }
    const QString pallet = text("txtPallet");
    // The suffix is added only to a pallet that was entered; a blank one would otherwise be sent
    // as the bare suffix and look like a pallet.
    const QString sentPallet = vb::Trim(pallet).isEmpty() ? QString() : pallet + g_sPalletSuffix;
    // The procedure takes these by position, so their order is fixed, with the user who saves
    // last.
    const QStringList arguments{c(cboClient_->Text()),
                                c(cboItem_->Text()),
                                c(text("txtSerial")),
                                c(cboSalesOrder_->Text()),
                                c(text("txtDeliveryOrder")),
                                Sql_Value(text("txtDeliveryDate"), QStringLiteral("DATE")),
                                c(text("txtWorksOrder")),
                                c(sentPallet),
                                c(g_oLogin->User_ID())};
    Execute_Update(QStringLiteral("update_serial_no ") + arguments.join(QStringLiteral(", ")), true);
    Load_Serials();
    // Only the serial is emptied. Item, delivery order, date, works order and pallet stay, so the
    // next serial of the same delivery needs just its number.
    setText("txtSerial", QString());
}

// Deletes the serial named in the boxes once the user confirms. Client, order, item and serial
// together identify it, so a serial typed by hand can be deleted without clicking a row.
void frmSerialMaintain::cmdDelete()
{
    if (vb::Trim(text("txtSerial")).isEmpty())
        return;
    if (platform::ui().msgBox(Translate(QStringLiteral("Delete selected serial?")), platform::vbYesNo, g_sAppTitle)
        != platform::vbYes)
        return;
    const QStringList arguments{c(cboClient_->Text()), c(QStringLiteral("S")), c(cboSalesOrder_->Text()),
                                c(cboItem_->Text()),   c(text("txtSerial")),   c(g_oLogin->User_ID())};
    auto rs = ExecuteSQL(QStringLiteral("delete_serial_no ") + arguments.join(QStringLiteral(", ")));
    if (rs && !rs->Eof()) {
        // The status row is read before the record set is closed. Its message is shown on success
        // too; any status other than zero gives it the critical icon.
        const StatusRow status = StatusRow::read(*rs);
        rs->Close();
        platform::ui().msgBox(status.sqlmsg, status.sqlstatus != 0 ? platform::vbCritical : platform::vbInformation,
                              g_sAppTitle);
    } else {
        // No answer is no deletion.
        platform::ui().msgBox(QStringLiteral("The serial could not be deleted."), platform::vbCritical, g_sAppTitle);
    }
    Load_Serials();
    setText("txtSerial", QString());
}

// Prints or previews the serial list of the chosen order. With no order, or with no report runner
// available, it returns without a message.
void frmSerialMaintain::Print_Serial_List(bool preview)
{
    const QString order = vb::Trim(cboSalesOrder_->Text());
    framework::ReportRunner* report = framework::reportRunner();
    if (order.isEmpty() || !report)
        return;
    report->setReportName(QStringLiteral("SaleOrderSerialList.rpt"));
    // The report takes its parameters by number: 1 is the client, 2 the order, and 3 is passed
    // empty.
    report->Parm_List(1, vb::Trim(cboClient_->Text()));
    report->Parm_List(2, order);
    report->Parm_List(3, QString());
    if (preview) {
        report->Preview_Report();
    } else {
        long copies = 0;
        report->Print_Report(copies);
    }
    unsetCursor();
}

void frmSerialMaintain::cmdPrint()
{
    Print_Serial_List(false);
}

void frmSerialMaintain::cmdPreview()
{
    Print_Serial_List(true);
}

void frmSerialMaintain::cmdHelp()
{
    Show_Online_Help(QStringLiteral("frmSerialMaintain"));
}

} // namespace lookups
