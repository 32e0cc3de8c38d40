/*
 * Records serial numbers for one receipt, pick or put-away until the server reports none pending.
 * Form_Load copies the opener's fields and derives the mode from the button tag placed in the
 * caption; Form_Activate then shows the serials already recorded and the pending count. Each Add
 * sends one serial and asks for the count again, and the dialog closes itself at zero. Done may
 * close it earlier, after a question. The fields set in Form_Load identify the task in every
 * server call, so they must be filled before the list is loaded.
 */
#include "lookups/frmSerialUpdate.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Keys.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/UiServices.h"

#include <QApplication>

namespace lookups {

namespace {

QString c(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// Builds the text of a procedure call: a procedure p with the literals a and b gives "p a, b".
// Nothing is quoted here, so the arguments must already be SQL literals, in the order the
// procedure expects.
QString call(const QString& procedure, const QStringList& literals)
{
    return procedure + u' ' + literals.join(QStringLiteral(", "));
}

} // namespace

// Creates the controls, then fetches and connects them. The caption given here is provisional:
// Form_Load replaces it before reading the mode from it.
frmSerialUpdate::frmSerialUpdate() : Dialog(QStringLiteral("frmSerialUpdate"), 6960, 5400)
{
    using namespace controls;
    // A fixed tool window without a close box: Done is the way out.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Serial Number Entry - Picking"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    declareControls(this, {
        {Kind::Frame, "Frame1", "List of Serial Number", 120, 120, 6720, 5160},
        {Kind::Label, "lblClient", "Client", 120, 330, 1620, 255, "Frame1"},
        {Kind::TextBox, "txtClient", "", 1800, 300, 1380, 315, "Frame1", -1, Locked | NoTabStop},
        {Kind::Label, "lblItemNo", "Product ID", 3300, 330, 1140, 255, "Frame1"},
        {Kind::TextBox, "txtItemNo", "", 4440, 300, 2100, 315, "Frame1", -1, Locked | NoTabStop},
        {Kind::Label, "lblNumSerial", "# of Serial Req", 120, 750, 1620, 255, "Frame1"},
        {Kind::TextBox, "txtNumSerial", "", 1800, 720, 900, 315, "Frame1", -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblSerialCount", "Serials Recorded", 3300, 750, 1680, 255, "Frame1"},
        {Kind::TextBox, "txtSerialCount", "", 5040, 720, 900, 315, "Frame1", -1, Locked | NoTabStop | AlignRight},
        {Kind::Label, "lblSerialNo", "Serial Number", 120, 1170, 1620, 255, "Frame1"},
        {Kind::TextBox, "txtSerialNo", "", 1800, 1140, 2280, 315, "Frame1"},
        {Kind::Label, "lblWarrantyNo", "Warranty Number", 120, 1590, 1620, 255, "Frame1"},
        {Kind::TextBox, "txtWarrantyNo", "", 1800, 1560, 2280, 315, "Frame1"},
        {Kind::CommandButton, "cmdAddSerial", "Add", 4260, 1110, 1080, 375, "Frame1"},
        {Kind::CommandButton, "cmdDelSerial", "Delete", 5460, 1110, 1080, 375, "Frame1"},
        {Kind::FlexGrid, "grdSerial", "", 120, 2040, 6480, 2460, "Frame1"},
        {Kind::CommandButton, "cmdCloseSerial", "Done", 5460, 4620, 1080, 375, "Frame1"},
    });
    txtNumSerial_ = ctl<TextBox>(this, "txtNumSerial");
    txtSerialCount_ = ctl<TextBox>(this, "txtSerialCount");
    txtSerialNo_ = ctl<TextBox>(this, "txtSerialNo");
    txtWarrantyNo_ = ctl<TextBox>(this, "txtWarrantyNo");
    grdSerial_ = ctl<FlexGrid>(this, "grdSerial");
    txtSerialNo_->setMaxLength(20);
    txtWarrantyNo_->setMaxLength(20);
    auto* add = ctl<CommandButton>(this, "cmdAddSerial");
    auto* del = ctl<CommandButton>(this, "cmdDelSerial");
    auto* done = ctl<CommandButton>(this, "cmdCloseSerial");
    // In a Qt dialog an auto-default button reacts to Enter. Turned off, the Enter that ends a
    // scan reaches only the handler of the serial box and does not press a button too.
    for (CommandButton* button : {add, del, done})
        button->setAutoDefault(false);
    connect(add, &CommandButton::Click, this, &frmSerialUpdate::cmdAddSerial_Click);
    connect(del, &CommandButton::Click, this, &frmSerialUpdate::cmdDelSerial_Click);
    connect(done, &CommandButton::Click, this, &frmSerialUpdate::cmdCloseSerial_Click);
    connect(grdSerial_, &FlexGrid::Click, this, &frmSerialUpdate::grdSerial_Click);
    // A scanner ends each serial with Enter or a tab: either records it.
    connect(txtSerialNo_, &TextBox::KeyPress, this, [this](int& keyAscii) {
        // Capitals are applied before the Enter test, and the key goes back through the reference.
        keyAscii = framework::upperCaseKey(keyAscii);
        if (keyAscii == 13) {
            // Setting the key to zero swallows it, so the Enter is not handled further once the
            // serial is recorded.
            keyAscii = 0;
            cmdAddSerial_Click();
        }
    });
    connect(txtSerialNo_, &TextBox::KeyDown, this, [this](int& keyCode, int shift) {
        // Tab is caught on key-down and cancelled, so it does not move the focus away between
        // scans. Shift+Tab is left alone and still moves back.
        if (keyCode == controls::vbKeyTab && shift == 0) {
            keyCode = 0;
            cmdAddSerial_Click();
        }
    });
}

frmSerialUpdate::~frmSerialUpdate() = default;

// Takes a copy of what the opener shows: client, item, document, pallet and quantity. The server
// calls use these copies, so they keep to the task the dialog was opened for.
void frmSerialUpdate::Form_Load()
{
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    // Set after Translate_Form, because the mode is read from the English words in this caption.
    setCaption(QStringLiteral("Serial Number - ") + frmCaller.tag(QStringLiteral("cmdSerial")));
    vb::DoEvents();

    client_ = frmCaller.text(QStringLiteral("cboClient"));
    item_ = frmCaller.text(QStringLiteral("cboItemNo"));
    controls::setText(controls::findControl(this, QStringLiteral("txtClient")), client_);
    controls::setText(controls::findControl(this, QStringLiteral("txtItemNo")), item_);

    const QString caption = Caption().toUpper();
    // Reads a quantity box as a whole number of serials: a text of 11.6 becomes 12.
    auto quantity = [this](const char* name) {
        QString text = frmCaller.text(QLatin1String(name));
        return long(vb::Round(To_Double(text)));
    };
    // The words are tested in this order and in capitals, so the case of the tag does not matter:
    // "Receipt" gives R, "Pick" gives WP and "Put Away" gives WS. A tag with none of them sets no
    // mode, and cmdAddSerial_Click then refuses to send.
    if (caption.contains(QLatin1String("RECEIPT"))) {
        mode_ = QStringLiteral("R");
        pallet_ = frmCaller.text(QStringLiteral("cboPallet")) + g_sPalletSuffix;
        document_ = frmCaller.text(QStringLiteral("cboReceiptNo"));
        // Only a receipt fills the line number. cmdCloseSerial_Click treats a blank one as a new
        // line and deletes unfinished entries, so this value decides what Done does.
        line_ = frmCaller.text(QStringLiteral("txtLineNo"));
        quantity_ = quantity("txtQty2");
        date_ = vb::CDate(frmCaller.text(QStringLiteral("txtDate")));
        supplier_ = frmCaller.text(QStringLiteral("cboSupplier"));
    } else if (caption.contains(QLatin1String("PICK")) || caption.contains(QLatin1String("PUT AWAY"))) {
        const bool picking = caption.contains(QLatin1String("PICK"));
        mode_ = picking ? QStringLiteral("WP") : QStringLiteral("WS");
        pallet_ = frmCaller.text(QStringLiteral("txtPallet")) + g_sPalletSuffix;
        document_ = frmCaller.text(QStringLiteral("txtOrderNo"));
        worksOrder_ = frmCaller.text(QStringLiteral("cboWoNo"));
        task_ = frmCaller.text(QStringLiteral("txtTaskNo"));
        activity_ = frmCaller.text(QStringLiteral("txtActivity"));
        quantity_ = quantity("txtLooseQty");
        // A pick needs no date, as its update call does not send one; a put-away goes through the
        // receipt procedure, which takes it.
        if (!picking)
            date_ = vb::CDate(frmCaller.text(QStringLiteral("txtReceipt")));
    }
    // Only picking sends a warranty number: elsewhere the box would take one in vain.
    Set_Control_Enabled(txtWarrantyNo_, mode_ == QLatin1String("WP"));
    Load_Grid_Title(QStringLiteral("SERIALUPDATE"), 0, *grdSerial_, nullptr, QString());
    setLoadTime(platform::now());
}

// Runs after Form_Load has set the mode and the keys, which both server calls here depend on. The
// focus ends in the serial box, ready for a scan.
void frmSerialUpdate::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Serial_List();
    txtNumSerial_->setText(QString::number(Get_Pending_Count()));
    Set_Focus(txtSerialNo_);
}

// Refuses any unload that code did not ask for. Closing therefore goes through
// cmdCloseSerial_Click, which deals with an unfinished entry first.
void frmSerialUpdate::Form_QueryUnload(bool& Cancel, int UnloadMode)
{
    if (UnloadMode != framework::vbFormCode)
        Cancel = true;
}

// The suffix is already part of this value, so callers must not add it again.
QString frmSerialUpdate::pallet() const
{
    return pallet_;
}

// Brings the grid and the count into line after the rows have changed; both loading the list and
// adding a serial end here.
void frmSerialUpdate::finishList()
{
    const int rows = grdSerial_->Rows();
    // The heading is fixed only when a serial stands below it, since a grid of this kind needs at
    // least one row that is not fixed.
    grdSerial_->setFixedRows(rows > 1 ? 1 : 0);
    if (rows > 1)
        Grid_Set_Top_Row(*grdSerial_, std::max(1, rows - 10));
    // The heading row is not a serial, so 15 rows count as 14.
    txtSerialCount_->setText(QString::number(rows - 1));
}

// Replaces the grid with what the server has recorded for this task. If the call gives no record
// set, the grid stays empty and the count shows 0.
void frmSerialUpdate::Load_Serial_List()
{
    grdSerial_->setRows(1);
    auto rs = ExecuteSQL(call(QStringLiteral("product_serial_get"),
                              {c(client_), c(mode_), c(document_), c(line_), c(item_), QStringLiteral("''"),
                               c(pallet()), c(worksOrder_), c(task_), c(activity_)}));
    if (rs) {
        QList<QStringList> rows;
        // Starts at 1, as only the heading is left. Serial and warranty number go to columns 1 and
        // 2, where grdSerial_Click and Delete_All_Serials look for them.
        int n = grdSerial_->Rows();
        for (; !rs->Eof(); rs->MoveNext())
            rows << QStringList{QString::number(n++), rs->Text(QStringLiteral("Serial_No")),
                                rs->Text(QStringLiteral("warranty_no"))};
        rs->Close();
        grdSerial_->loadRows(rows);
    }
    finishList();
    vb::DoEvents();
}

// Asks the server how many serials are still due for the quantity taken from the opener.
long frmSerialUpdate::Get_Pending_Count()
{
    auto rs = ExecuteSQL(call(QStringLiteral("serial_pending_get"),
                              {c(client_), c(mode_), c(document_), c(line_), c(item_), c(pallet()),
                               c(QString::number(quantity_)), c(worksOrder_), c(task_), c(activity_)}));
    if (!rs || rs->Eof())
        return 1;
    return long(vb::Round(vb::CDbl(rs->Fields(QStringLiteral("serial_pending")))));
}

// Sends one serial, started by the button or by the Enter or Tab of a scan. It closes the dialog
// when that was the last one needed.
void frmSerialUpdate::cmdAddSerial_Click()
{
    QString pending = txtNumSerial_->Text();
    // The box holds the server's latest count, so at zero a further serial is turned away before
    // anything is sent.
    if (To_Double(pending) == 0) {
        platform::ui().msgBox(QStringLiteral("Required number of Serial Numbers have been fulfilled"),
                              platform::vbInformation, g_sAppTitle);
        return;
    }
    const QString serial = txtSerialNo_->Text();
    // A blank scan or a stray Enter is ignored without a message.
    if (vb::Trim(serial).isEmpty())
        return;
    QString text;
    // Receipts and put-aways share one procedure and differ by the mode argument. Picks have their
    // own, which takes the warranty number but neither document, line, date nor supplier.
    if (mode_ == QLatin1String("R") || mode_ == QLatin1String("WS")) {
        text = call(QStringLiteral("update_receipt_serial"),
                    {c(client_), c(mode_), c(item_), c(serial), c(document_), c(line_),
                     Sql_Value(date_, QStringLiteral("DATE")), c(supplier_), c(worksOrder_), c(task_), c(activity_),
                     c(pallet()), c(g_oLogin->User_ID())});
    } else if (mode_ == QLatin1String("WP")) {
        text = call(QStringLiteral("update_salesorder_serial"),
                    {c(client_), c(item_), c(serial), c(worksOrder_), c(task_), c(activity_), c(pallet()),
                     c(g_oLogin->User_ID()), c(txtWarrantyNo_->Text())});
    } else {
        // An opener whose button names no mode this dialog knows: nothing can be sent.
        Show_Message(QStringLiteral("Serial numbers cannot be recorded here."),
                     QStringLiteral("The screen did not say whether this is a receipt, a pick or a put-away."),
                     platform::vbInformation);
        return;
    }
    auto rs = ExecuteSQL(text);
    // With no answer the serial stays in its box and the count is unchanged, so it can be sent
    // again.
    if (!rs || rs->Eof())
        return;
    const StatusRow status = StatusRow::read(*rs);
    rs->Close();
    // Only a negative status is a refusal here; zero and positive values count as recorded.
    if (status.sqlstatus < 0) {
        Show_Message(status.sqlmsg, status.sqlmsg2, platform::vbCritical);
    } else {
        // The row count taken before the row is added is the new serial's number: a heading and 3
        // serials make 4 rows, so this one becomes number 4. It must run before the boxes are
        // emptied below.
        grdSerial_->loadRows({{QString::number(grdSerial_->Rows()), serial, txtWarrantyNo_->Text()}});
    }
    // Both boxes are emptied after a refusal too, so the next scan does not join on to the refused
    // serial.
    txtSerialNo_->setText(QString());
    txtWarrantyNo_->setText(QString());
    finishList();
    // The count comes from the server rather than being lowered here, so a refused serial does not
    // bring the end nearer.
    const long stillRequired = Get_Pending_Count();
    txtNumSerial_->setText(QString::number(stillRequired));
    if (stillRequired != 0) {
        Set_Focus(txtSerialNo_);
        return;
    }
    Show_Message(QStringLiteral("Required serial numbers updated."), QString(), platform::vbInformation);
    // The pending box already shows 0, so Done closes without its question.
    cmdCloseSerial_Click();
}

// Deletes one serial of this mode and document on the server. The grid is not touched, so callers
// must load the list again. A blank serial is skipped.
void frmSerialUpdate::Delete_Serial(const QString& serial)
{
    if (vb::Trim(serial).isEmpty())
        return;
    Execute_Update(call(QStringLiteral("delete_serial_no"),
                        {c(client_), c(mode_), c(document_), c(item_), c(serial), c(g_oLogin->User_ID())}),
                   true);
}

// Deletes the serial in the box, whether typed or copied there by a grid click. The list and the
// pending count are then fetched again, which renumbers the rows and lets a completed count rise.
void frmSerialUpdate::cmdDelSerial_Click()
{
    Delete_Serial(txtSerialNo_->Text());
    txtSerialNo_->setText(QString());
    Load_Serial_List();
    txtNumSerial_->setText(QString::number(Get_Pending_Count()));
    Set_Focus(txtSerialNo_);
}

void frmSerialUpdate::Delete_All_Serials()
{
    framework::WaitCursor hourglass;
    // The serials are gathered before the first deletion, so the loop that calls the server does
    // not depend on the grid.
    QStringList serials;
    for (int r = 1; r < grdSerial_->Rows(); ++r)
        serials << grdSerial_->TextMatrix(r, 1);
    for (const QString& serial : serials)
        Delete_Serial(serial);
}

// Ends the entry. At zero pending it simply closes; otherwise the user must agree, and No returns
// to the serial box with everything kept.
void frmSerialUpdate::cmdCloseSerial_Click()
{
    QString pending = txtNumSerial_->Text();
    if (To_Double(pending) != 0) {
        // With 3 of 5 serials recorded, Yes on a blank line number deletes those 3, while Yes on
        // an existing line keeps them and closes.
        const bool newLine = vb::Trim(line_).isEmpty();
        const QString question =
            newLine ? QStringLiteral("Serial Numbers recorded so far WILL BE DELETED. Continue?")
                    : QStringLiteral("Quantity will be adjusted to the number of serials input. Continue?");
        const int answer = platform::ui().msgBox(Translate(QStringLiteral("Serial Number entry incomplete."))
                                                     + QStringLiteral("\r\n\r\n") + Translate(question),
                                                 platform::vbYesNo, g_sAppTitle);
        if (answer != platform::vbYes) {
            Set_Focus(txtSerialNo_);
            return;
        }
        if (newLine) {
            Delete_All_Serials();
            // The opener reads the count: it must be what the server now lists.
            Load_Serial_List();
        }
    }
    vb::DoEvents();
    // The dialog ends as accepted even when the serials were deleted, so its result alone does not
    // tell an opener that the quantity was met.
    accept();
}

// Copies the current row into the boxes, so that Delete acts on the serial clicked. With only the
// heading there is nothing to copy.
void frmSerialUpdate::grdSerial_Click()
{
    if (grdSerial_->Rows() < 2)
        return;
    const int row = grdSerial_->Row();
    txtSerialNo_->setText(grdSerial_->TextMatrix(row, 1));
    txtWarrantyNo_->setText(grdSerial_->TextMatrix(row, 2));
}

} // namespace lookups
