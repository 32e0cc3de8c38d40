/*
 * Collects the stock actually picked for one task as lines of quantity, lot, batch, expiry and
 * production date, then records them and closes the task. A line comes either from the barcode
 * box, where a reading is split into fields and each field fills an entry box until the line is
 * complete, or from typed boxes and the Add button. Both ways meet in one routine that asks the
 * server and checks the total before the grid takes the line. The grid is the only store of the
 * lines: totals, removal and the final sending read it directly. The opener must have set the tags
 * of the works order, task and activity boxes before activation, because scanning and the stock
 * check work from them.
 */
#include "tasks/frmWhseTaskAttribute.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/Limits.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <cmath>

using namespace controls;

namespace {

// Quantities closer than this count as equal: the picked total is an exact sum of what
// was typed, but typed decimals do not add up exactly in binary.
constexpr double kSame = 1e-9;

QString textOf(const TextBox* box)
{
    return box->Text();
}

double numberOf(const TextBox* box)
{
    QString text = box->Text();
    return To_Double(text);
}

// A status answer: true when it came and is not a refusal; a refusal is shown. No answer
// (nothing to show: the call's failure is reported already) is no acceptance.
bool statusAccepted(std::unique_ptr<platform::Recordset> rs)
{
    if (!rs || rs->Eof())
        return false;
    // The reply is copied out so that the recordset can be closed before a message box holds up
    // the screen. Only a negative status refuses; zero and positive values both accept.
    const StatusRow reply = StatusRow::read(*rs);
    rs->Close();
    if (reply.sqlstatus < 0) {
        Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
        return false;
    }
    return true;
}

} // namespace

frmWhseTaskAttribute::frmWhseTaskAttribute() : Dialog(QStringLiteral("frmWhseTaskAttribute"), 7560, 6060)
{
    setCaption(QStringLiteral("Picks Attribute Maintenance"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    const unsigned shown = Locked | NoTabStop;
    const QString entry = QStringLiteral("fraEntry");
    // The entry boxes and the Add button name fraEntry as their parent, so disabling that one
    // frame after the lines are sent stops further entry. The grid and the confirm button stay
    // outside it, which keeps a retry of the close possible.
    declareControls(this, {
        {Kind::Label, "lblWONo", "Works Order #", 120, 150, 1320, 255},
        {Kind::TextBox, "txtWONo", "", 1500, 120, 1800, 315, QString(), -1, shown},
        {Kind::Label, "lblTaskNo", "Task/Activity", 3480, 150, 1320, 255},
        {Kind::TextBox, "txtTaskNo", "", 4860, 120, 1200, 315, QString(), -1, shown},
        {Kind::TextBox, "txtActivity", "", 6120, 120, 1200, 315, QString(), -1, shown},
        {Kind::Label, "lblItemNo", "Product ID", 120, 570, 1320, 255},
        {Kind::TextBox, "txtItemNo", "", 1500, 540, 1800, 315, QString(), -1, shown},
        {Kind::Label, "lblReqdQty", "Required", 3480, 570, 1320, 255},
        {Kind::TextBox, "txtReqdQty", "", 4860, 540, 1200, 315, QString(), -1, shown | AlignRight},
        {Kind::Frame, entry, "", 120, 960, 7320, 1980},
        {Kind::Label, "lblBarcode", "Qualified Barcode", 120, 270, 1680, 255, entry},
        {Kind::TextBox, "txtBarcode", "", 1860, 240, 5340, 315, entry},
        {Kind::Label, "lblQty", "Quantity", 120, 690, 1500, 255, entry},
        {Kind::TextBox, "txtQty", "", 1680, 660, 1800, 315, entry, -1, AlignRight},
        {Kind::Label, "lblLot", "Lot Number", 3600, 690, 1500, 255, entry},
        {Kind::TextBox, "txtLot", "", 5160, 660, 2040, 315, entry},
        {Kind::Label, "lblBatch", "Batch Number", 120, 1110, 1500, 255, entry},
        {Kind::TextBox, "txtBatch", "", 1680, 1080, 1800, 315, entry},
        {Kind::Label, "lblExpiry", "Expiry Date", 3600, 1110, 1500, 255, entry},
        {Kind::TextBox, "txtExpiry", "", 5160, 1080, 2040, 315, entry},
        {Kind::Label, "lblProd", "Production Date", 120, 1530, 1500, 255, entry},
        {Kind::TextBox, "txtProd", "", 1680, 1500, 1800, 315, entry},
        {Kind::CommandButton, "cmdAdd", "Add", 5160, 1470, 2040, 375, entry},
        {Kind::FlexGrid, "Grid", "", 120, 3060, 7320, 2280},
        {Kind::CommandButton, "cmdConfirmTask", "Confirm Picks", 5400, 5460, 2040, 435},
    });
    // The names looked up here must match those declared above, so a control renamed in the table
    // has to be renamed here too.
    txtWONo = ctl<TextBox>(this, "txtWONo");
    txtTaskNo = ctl<TextBox>(this, "txtTaskNo");
    txtActivity = ctl<TextBox>(this, "txtActivity");
    txtItemNo = ctl<TextBox>(this, "txtItemNo");
    txtReqdQty = ctl<TextBox>(this, "txtReqdQty");
    fraEntry = ctl<Frame>(this, "fraEntry");
    txtBarcode = ctl<TextBox>(this, "txtBarcode");
    txtQty = ctl<TextBox>(this, "txtQty");
    txtLot = ctl<TextBox>(this, "txtLot");
    txtBatch = ctl<TextBox>(this, "txtBatch");
    txtExpiry = ctl<TextBox>(this, "txtExpiry");
    txtProd = ctl<TextBox>(this, "txtProd");
    cmdAdd = ctl<CommandButton>(this, "cmdAdd");
    cmdConfirmTask = ctl<CommandButton>(this, "cmdConfirmTask");
    Grid = ctl<FlexGrid>(this, "Grid");
    for (TextBox* box : {txtWONo, txtTaskNo, txtActivity, txtItemNo, txtReqdQty})
        Set_Control_Locked(box, true, 0);
    connect(txtBarcode, &TextBox::KeyPress, this, &frmWhseTaskAttribute::txtBarcode_KeyPress);
    connect(cmdAdd, &CommandButton::Click, this, &frmWhseTaskAttribute::cmdAdd_Click);
    connect(cmdConfirmTask, &CommandButton::Click, this, &frmWhseTaskAttribute::cmdConfirmTask_Click);
    connect(Grid, &FlexGrid::DblClick, this, &frmWhseTaskAttribute::Grid_DblClick);
}

void frmWhseTaskAttribute::Form_Load()
{
    Setup_Screen(this, setupPosition_, true);
    Translate_Form(this);
    Load_Grid_Title(QStringLiteral("WHSETASLALTPICKS"), 1, *Grid, nullptr, QString());
    // Row 0 keeps the titles and is the only row, so a row count below 2 means "no lines"
    // throughout this dialog. The title row is not fixed while it stands alone; adding the first
    // line fixes it.
    Grid->setRows(1);
    Grid->setFixedRows(0);
    // Both access log entries, the one on activation with a blank end and the one on unload with
    // the closing time, carry this load time.
    setLoadTime(platform::now());
    setCaption(Translate(QStringLiteral("Picks Attribute Maintenance")));
    ctl<Label>(this, "lblBarcode")->setVisible(true);
    txtBarcode->setVisible(true);
}

void frmWhseTaskAttribute::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    // The works order box's tag holds the client, whose scan markers are needed before the first
    // barcode is read.
    Load_Scan_Identifiers(controls::tag(txtWONo));
}

void frmWhseTaskAttribute::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

// ---- scanning ------------------------------------------------------------------------------

void frmWhseTaskAttribute::Load_Scan_Identifiers(const QString& client)
{
    // Without a client the markers stay as they are; while they are still empty, no field can
    // match one.
    if (vb::Trim(client).isEmpty())
        return;
    using framework::ScanField;
    m_oIds = framework::Load_Scan_Identifiers(client);
    m_sItemMark = m_oIds.marker(ScanField::Item);
    m_sQtyMark = m_oIds.marker(ScanField::Quantity);
    m_sLotMark = m_oIds.marker(ScanField::Lot);
    m_sBatchMark = m_oIds.marker(ScanField::Batch);
    m_sExpiryMark = m_oIds.marker(ScanField::Expiry);
    m_sProdMark = m_oIds.marker(ScanField::Production);
}

void frmWhseTaskAttribute::txtBarcode_KeyPress(int& KeyAscii)
{
    // Letters are raised to capitals as they are typed, from "a" (97) up through the accented
    // range; other keys pass unchanged until Enter (13) ends the reading.
    if (KeyAscii >= 97 && KeyAscii <= 255)
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    if (KeyAscii != 13)
        return;
    // Zero swallows the Enter key. The box is then emptied and given the focus again, so the next
    // reading can follow without touching the mouse.
    KeyAscii = 0;
    const QString barcode = txtBarcode->Text().toUpper();
    Split_Barcode(barcode);
    txtBarcode->setText(QString());
    Set_Focus(txtBarcode);
}

void frmWhseTaskAttribute::Split_Barcode(const QString& barcode)
{
    // Fields are handled strictly in the order they stand in the barcode, which matters because
    // the item has to come before the fields that belong to it.
    for (const QString& field : framework::splitQualifiedBarcode(barcode, m_oIds.startMark))
        Process_Scan_Field(field);
}

namespace {

// True when `marker` is not empty and `field` begins with it (letter case counts); then
// `value` is the rest of the field, untrimmed.
bool Scan_Field_Value(const QString& field, const QString& marker, QString* value)
{
    // The test for an empty marker is essential: every string starts with the empty string, so a
    // marker not set up would otherwise claim each field. With marker "Q", the field "Q12" gives
    // "12".
    if (marker.isEmpty() || !field.startsWith(marker, Qt::CaseSensitive))
        return false;
    *value = field.mid(marker.size());
    return true;
}

} // namespace

// Takes one field of a reading. An item field only selects the item and its tracking rules; any
// other field fills its box and may complete the line. With lot tracking on, item, quantity 5 and
// lot "A1" add the line at the lot; with nothing tracked, the quantity already does. The item is
// forgotten after that, so the next line must begin with an item field again.
void frmWhseTaskAttribute::Process_Scan_Field(const QString& field)
{
    QString value;
    if (Scan_Field_Value(field, m_sItemMark, &value)) {
        if (value != txtItemNo->Text()) {
            // Another item's fields must not be booked under the task's item: the scan
            // starts again with the right item.
            m_sScanItem.clear();
            Show_Message(QStringLiteral("Wrong Item!"), QString(), platform::vbCritical);
        } else {
            m_sScanItem = value;
            Load_Scan_Item_Config();
        }
        return;
    }
    if (!m_sScanItem.isEmpty()) {
        // The first matching marker wins, in this order, so where one marker is the beginning of
        // another the earlier entry takes the field.
        const std::pair<const QString*, TextBox*> fields[] = {
            {&m_sQtyMark, txtQty},       {&m_sLotMark, txtLot},   {&m_sBatchMark, txtBatch},
            {&m_sExpiryMark, txtExpiry}, {&m_sProdMark, txtProd}};
        bool taken = false;
        for (const auto& [marker, box] : fields) {
            if (Scan_Field_Value(field, *marker, &value)) {
                box->setText(value);
                taken = true;
                break;
            }
        }
        if (!taken)
            Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."),
                         platform::vbCritical);
    }
    // Reached with no item scanned as well: the field is then not stored, and the check asks for
    // the item code.
    if (!Scan_Line_Complete())
        return;
    Add_Pick_Line();
    // The entry is cleared whether or not the line was accepted, so a refused line has to be
    // scanned again from its item.
    m_sScanItem.clear();
    clearEntry();
}

void frmWhseTaskAttribute::Load_Scan_Item_Config()
{
    // These flags decide which boxes a scanned line must have filled before it counts as complete;
    // they are read afresh with every accepted item field.
    const ProductConfig config = Get_Product_Config(controls::tag(txtWONo), m_sScanItem);
    m_bLot = config.bLot;
    m_bBatch = config.bBatch;
    m_bExpiry = config.bExpiry;
    m_bProdDate = config.bProduction;
}

// Only a missing item is reported. A missing quantity or tracked attribute answers false silently,
// because it may still arrive in a later field or a later barcode.
bool frmWhseTaskAttribute::Scan_Line_Complete()
{
    if (m_sScanItem.isEmpty()) {
        Show_Message(QStringLiteral("Please scan Item Code first."), QString(), platform::vbCritical);
        return false;
    }
    if (textOf(txtQty).isEmpty())
        return false;
    const std::pair<bool, TextBox*> tracked[] = {
        {m_bLot, txtLot}, {m_bBatch, txtBatch}, {m_bExpiry, txtExpiry}, {m_bProdDate, txtProd}};
    for (const auto& [on, box] : tracked)
        if (on && textOf(box).isEmpty())
            return false;
    return true;
}

// ---- lines ---------------------------------------------------------------------------------

double frmWhseTaskAttribute::required() const
{
    return numberOf(txtReqdQty);
}

double frmWhseTaskAttribute::Total_Picked() const
{
    double total = 0;
    // Starts below the title row and gives 0 for an empty list. Summing the cells each time means
    // a removed line drops out of the total by itself.
    for (int r = 1; r < Grid->Rows(); ++r) {
        QString cell = Grid->TextMatrix(r, 0);
        total += To_Double(cell);
    }
    return total;
}

void frmWhseTaskAttribute::Add_Pick_Line()
{
    const auto c = [](const TextBox* box) { return Sql_Value(box->Text(), QStringLiteral("C")); };
    // The tags supply client, warehouse and location, while the boxes supply the item and the
    // entered values. The server is asked before the total is checked, so its refusal is shown
    // first.
    const QString call = Procedure_Call(
        QStringLiteral("stock_attribute_check"),
        {Sql_Value(controls::tag(txtWONo), QStringLiteral("C")), c(txtItemNo),
         Sql_Value(controls::tag(txtTaskNo), QStringLiteral("C")),
         Sql_Value(controls::tag(txtActivity), QStringLiteral("C")), Sql_Value(txtQty->Text(), QStringLiteral("N")),
         c(txtLot), c(txtBatch), c(txtExpiry), c(txtProd)});
    if (!statusAccepted(ExecuteSQL(call)))
        return;
    // The arguments are turned round on purpose: the requirement falling short of the new total
    // means too much was picked. With 10 required and 8 listed, an entry of 3 makes 11 and is
    // refused, while 2 makes exactly 10 and passes.
    if (framework::Falls_Short(required(), Total_Picked() + numberOf(txtQty))) {
        Show_Message(QStringLiteral("Total picked exceed requirement"), QString(), platform::vbCritical);
        return;
    }
    // The column order set here, quantity, lot, batch, expiry, production date, is the order in
    // which the confirmation later sends columns 0 to 4. Changing one means changing the other.
    Grid->AddItem(QStringList{txtQty->Text(), txtLot->Text(), txtBatch->Text(), txtExpiry->Text(), txtProd->Text()}
                      .join(u'\t'));
    Grid->setFixedRows(1);
}

void frmWhseTaskAttribute::clearEntry()
{
    for (TextBox* box : {txtQty, txtLot, txtBatch, txtExpiry, txtProd})
        box->setText(QString());
}

void frmWhseTaskAttribute::cmdAdd_Click()
{
    // A typed line needs a quantity above zero but no scanned item, and the tracking flags are not
    // consulted; the server's check decides on its attributes.
    if (numberOf(txtQty) > 0)
        Add_Pick_Line();
}

void frmWhseTaskAttribute::Grid_DblClick()
{
    if (m_bLinesSent || Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    if (row < 1)
        return;
    // The grid cannot remove its last row that is not fixed, so the only line is dropped by
    // cutting the grid back to its title row. The title must be unfixed first, since a grid may
    // not consist of fixed rows alone.
    if (Grid->Rows() == 2) {
        Grid->setFixedRows(0);
        Grid->setRows(1);
    } else {
        Grid->RemoveItem(row);
    }
}

void frmWhseTaskAttribute::cmdConfirmTask_Click()
{
    // With no lines there is nothing to record: the dialog just closes and the task stays open.
    if (Grid->Rows() < 2) {
        Unload();
        return;
    }
    // The sign tells the operator which way the total is off: 4 and 3 picked against 10 required
    // shows -3. The tolerance lets 0.1 and 0.2 match 0.3, although their binary sum differs by
    // about 5.6e-17.
    const double difference = Total_Picked() - required();
    if (std::abs(difference) > kSame) {
        Show_Message(QStringLiteral("Quantity not equal to requirement."), QString::number(difference),
                     platform::vbCritical);
        return;
    }
    const QString c = QStringLiteral("C");
    // These four values identify the task to both procedures; each line sent is a copy of them
    // followed by its five grid columns.
    const QStringList task{Sql_Value(g_oLogin->User_ID(), c), Sql_Value(txtWONo->Text(), c),
                           Sql_Value(txtTaskNo->Text(), c), Sql_Value(txtActivity->Text(), c)};
    // The lines go to the server once: a close that fails is retried alone, so nothing
    // is recorded twice, and the list can no longer change under what was sent.
    if (!m_bLinesSent) {
        for (int r = 1; r < Grid->Rows(); ++r) {
            QStringList line = task;
            for (int col = 0; col < 5; ++col)
                line << Sql_Value(Grid->TextMatrix(r, col), c);
            ExecuteSQL(Procedure_Call(QStringLiteral("movements_pick_alternate_update"), line), true);
        }
        m_bLinesSent = true;
        fraEntry->setEnabled(false);
    }
    const QString call = Procedure_Call(QStringLiteral("close_picks_alternate"), task);
    // A refused or unanswered close leaves the dialog open with its list intact. Pressing the
    // button again passes the same quantity check, skips the sending and repeats only this call.
    if (!statusAccepted(ExecuteSQL(call)))
        return;
    Unload();
}
