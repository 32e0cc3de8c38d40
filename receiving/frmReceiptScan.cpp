/*
 * Records barcode scans against one receipt line and pallet, sending each scan to the server and
 * listing it in a grid. Enter in the barcode box leads to Insert_Scan, either directly or through
 * reading_, which first splits a qualified barcode into item, lot, batch and quantity. Sign, grade
 * and carton are read from their controls at the moment of each scan. The client, receipt, pallet
 * and line boxes and the barcode label's Tag must be set before activation, which lists the saved
 * scans and loads the client's identifiers. Posting and aborting are single server commands, after
 * which the form closes.
 */
#include "receiving/frmReceiptScan.h"

#include "controls/CheckBox.h"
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
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/Products.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <cmath>

namespace receiving {

using namespace controls;
using platform::vbCritical;

namespace {

// The grid's columns: row number, then barcode ... status (13 in all).
constexpr int kScanColumns = 13;
// The order is the grid's order: name c fills grid column c + 1, as column 0 is the row number.
// Loops that stop early depend on it: the first 8 names end at Batch_No, the first 9 at Lot_No. A
// name added or moved here means changing those loops and kScanColumns.
const char* const kResultColumns[] = {"barcode_no", "item_no",   "Qty",     "Grade",       "Item_Size",
                                      "Item_Color", "Item_Class", "Batch_No", "Lot_No",      "expiry_date",
                                      "Prod_Date",  "Status"};

} // namespace

frmReceiptScan::frmReceiptScan() : Dialog(QStringLiteral("frmReceiptScan"), 9720, 6960)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Receipt Scanning"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    const unsigned shown = Locked | NoTabStop;
    const QString carton = QStringLiteral("fraCarton");
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1320, 255},
        {Kind::TextBox, "txtClient", "", 1500, 120, 1260, 315, QString(), -1, shown},
        {Kind::Label, "lblReceiptNo", "Receipt Number", 2940, 165, 1440, 255},
        {Kind::TextBox, "txtReceiptNo", "", 4440, 120, 1800, 315, QString(), -1, shown},
        {Kind::Label, "lblLineNo", "Line No", 6420, 165, 900, 255},
        {Kind::TextBox, "txtLineNo", "", 7380, 120, 900, 315, QString(), -1, shown | AlignRight},
        {Kind::Label, "lblPallet", "Pallet Number", 120, 585, 1320, 255},
        {Kind::TextBox, "txtPallet", "", 1500, 540, 1800, 315, QString(), -1, shown},
        {Kind::CheckBox, "chkCartonScan", "Carton No", 3420, 555, 1260, 285},
        {Kind::Frame, carton, "", 4740, 420, 4860, 540, QString(), -1, NoBorder},
        {Kind::TextBox, "txtCarton", "", 0, 120, 2280, 315, carton},
        {Kind::CommandButton, "cmdNewCarton", "New", 2340, 90, 1080, 375, carton},
        {Kind::CommandButton, "cmdPrintCarton", "Print", 3480, 90, 1260, 375, carton},
        {Kind::Label, "lblGrade", "Grade", 120, 1065, 1320, 255},
        {Kind::ComboBox, "cboGrade", "", 1500, 1020, 1080, 315},
        {Kind::CommandButton, "cmdSign", "+", 2700, 990, 480, 375, QString(), -1, Bold},
        {Kind::Label, "lblBarcode", "Barcode Reading", 3420, 1065, 2760, 255},
        {Kind::TextBox, "txtBarcode", "", 6240, 1020, 3360, 315},
        {Kind::FlexGrid, "Grid", "", 120, 1500, 9480, 4620},
        {Kind::CommandButton, "cmdProcess", "Post", 120, 6300, 1440, 420},
        {Kind::CommandButton, "cmdAbort", "Abort", 1680, 6300, 1440, 420},
        {Kind::CommandButton, "cmdLater", "Continue Later", 7620, 6300, 1980, 420},
    });
    txtClient = ctl<TextBox>(this, "txtClient");
    txtReceiptNo = ctl<TextBox>(this, "txtReceiptNo");
    txtPallet = ctl<TextBox>(this, "txtPallet");
    txtLineNo = ctl<TextBox>(this, "txtLineNo");
    chkCartonScan = ctl<CheckBox>(this, "chkCartonScan");
    fraCarton = ctl<Frame>(this, "fraCarton");
    txtCarton = ctl<TextBox>(this, "txtCarton");
    cmdNewCarton = ctl<CommandButton>(this, "cmdNewCarton");
    cmdPrintCarton = ctl<CommandButton>(this, "cmdPrintCarton");
    cboGrade = ctl<ComboBox>(this, "cboGrade");
    cmdSign = ctl<CommandButton>(this, "cmdSign");
    lblBarcode = ctl<Label>(this, "lblBarcode");
    txtBarcode = ctl<TextBox>(this, "txtBarcode");
    Grid = ctl<FlexGrid>(this, "Grid");
    cmdProcess = ctl<CommandButton>(this, "cmdProcess");
    cmdAbort = ctl<CommandButton>(this, "cmdAbort");
    cmdLater = ctl<CommandButton>(this, "cmdLater");
    chkCartonScan->setToolTip(QStringLiteral("Check in by Carton Scanning"));
    txtCarton->setToolTip(QStringLiteral("Leave Blank if not applicable"));
    txtPallet->setToolTip(QStringLiteral("Leave Blank if not applicable"));
    cmdNewCarton->setToolTip(QStringLiteral("Next Carton Number"));
    cmdPrintCarton->setToolTip(QStringLiteral("Print Carton Label"));
    lblBarcode->setToolTip(QStringLiteral("Click to see data scanned"));
    // Enter ends a scan in txtBarcode. An auto-default button of a Qt dialog could take that same
    // key as a click, so none of these buttons is one.
    for (CommandButton* b : {cmdNewCarton, cmdPrintCarton, cmdSign, cmdProcess, cmdAbort, cmdLater})
        b->setAutoDefault(false);

    // The reading gets three callbacks: which values an item is tracked by, how to report an
    // error, and what to do with a reading's values. They capture this, which holds because
    // reading_ is a member and goes with the form. The identifiers start empty, since the client
    // is not known during construction; Form_Activate supplies them.
    reading_ = framework::QualifiedReading(
        framework::ScanIdentifiers(),
        {[this](const QString& item) {
             // The client is read when the callback runs, not when it is made, so it is the one
             // the opener filled in.
             const ProductConfig c = Get_Product_Config(txtClient->Text(), item);
             framework::ScanTracking t;
             t.lot = c.bLot;
             t.batch = c.bBatch;
             t.expiry = c.bExpiry;
             t.production = c.bProduction;
             t.size = c.bSize;
             t.color = c.bColor;
             t.klass = c.bClass;
             t.serial = c.bSerial;
             return t;
         },
         [](const QString& message, const QString& detail) { Show_Message(message, detail, vbCritical); },
         [this](const framework::QualifiedReading& r) {
             // Insert_Scan takes pointers to these values, so they are held in locals that live
             // until the call returns.
             const QString lot = r.value(framework::ScanField::Lot);
             const QString batch = r.value(framework::ScanField::Batch);
             const QString qty = r.value(framework::ScanField::Quantity);
             Insert_Scan(r.value(framework::ScanField::Item), &lot, &batch, &qty);
         }});

    connect(txtBarcode, &TextBox::KeyPress, this, &frmReceiptScan::txtBarcode_KeyPress);
    connect(cmdSign, &CommandButton::Click, this, &frmReceiptScan::cmdSign_Click);
    connect(cboGrade, &ComboBox::DropDown, this, &frmReceiptScan::cboGrade_DropDown);
    connect(chkCartonScan, &CheckBox::Click, this, &frmReceiptScan::chkCartonScan_Click);
    connect(txtCarton, &TextBox::GotFocus, this, &frmReceiptScan::txtCarton_GotFocus);
    connect(txtCarton, &TextBox::KeyPress, this, &frmReceiptScan::txtCarton_KeyPress);
    connect(txtCarton, &TextBox::LostFocus, this, &frmReceiptScan::txtCarton_LostFocus);
    connect(cmdNewCarton, &CommandButton::Click, this, &frmReceiptScan::cmdNewCarton_Click);
    connect(cmdPrintCarton, &CommandButton::Click, this, &frmReceiptScan::cmdPrintCarton_Click);
    connect(cmdProcess, &CommandButton::Click, this, &frmReceiptScan::cmdProcess_Click);
    connect(cmdAbort, &CommandButton::Click, this, &frmReceiptScan::cmdAbort_Click);
    connect(cmdLater, &CommandButton::Click, this, &frmReceiptScan::cmdLater_Click);
    connect(lblBarcode, &Label::Click, this, &frmReceiptScan::lblBarcode_Click);
}

frmReceiptScan::~frmReceiptScan() = default;

void frmReceiptScan::Form_Load()
{
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    // Each scan sends the grade box's text, so it starts with a value instead of blank.
    cboGrade->setText(QStringLiteral("01"));
    Load_Grid_Title(QStringLiteral("RECEIPTSCAN"), 0, *Grid, nullptr, QString());
    // A layout of fewer columns must not cut the scans' values off.
    if (Grid->Cols() < kScanColumns)
        Grid->setCols(kScanColumns);
    // Only the heading is left, and it stays unfixed until appendRow puts a scan below it.
    Grid->setRows(1);
    Grid->setFixedRows(0);
    // Brings the carton controls in line with the tick box at the start; afterwards
    // chkCartonScan_Click does this.
    fraCarton->setEnabled(chkCartonScan->Value() == 1);
    // Both access log entries carry this time, so it has to be set before the first activation.
    setLoadTime(platform::now());
}

// This can run more than once per visit, as cboGrade_DropDown calls it too. That works because
// Load_Saved_Scans empties the grid before filling it and the identifiers are replaced as a whole.
void frmReceiptScan::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Saved_Scans();
    reading_.setIdentifiers(framework::Load_Scan_Identifiers(txtClient->Text()));
    Set_Focus(txtBarcode);
}

void frmReceiptScan::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

// The mode is read from the label's Tag at each call and not stored. The comparison is exact: a
// Tag in lower case counts as plain reading.
bool frmReceiptScan::qualified() const
{
    return controls::tag(lblBarcode) == u"QUALIFIED";
}

QString frmReceiptScan::arg(const QString& text) const
{
    return Sql_Value(text, QStringLiteral("C"));
}

// ---- the grid ------------------------------------------------------------------------------

void frmReceiptScan::appendRow(const QStringList& cells)
{
    // Callers pass cells without the row number, which is the row count before adding: with only
    // the heading present, the first scan gets 1.
    QStringList row = cells;
    row.prepend(QString::number(Grid->Rows()));
    // Fills a short row up to 13 cells. The present callers pass 12, which makes 13 with the row
    // number, so nothing is added for them.
    while (row.size() < kScanColumns)
        row << QString();
    Grid->AddItem(row.join(u'\t'));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

// The last rows in view: the top row is the row count less what the grid shows less 5.
void frmReceiptScan::scrollToEnd()
{
    // The minimum height applies when one is set; otherwise the heading row stands for all rows.
    const double rowHeight = Grid->RowHeightMin() > 0 ? Grid->RowHeightMin() : Grid->RowHeight(0);
    if (rowHeight <= 0)
        return;
    // A grid 4620 high with rows of 240 gives 19.25, rounded to 19, less 5 is 14. With 30 rows the
    // top row becomes 30 - 14 = 16; with 10 rows it is 1.
    const long shown = long(std::lround(Grid->Height() / rowHeight)) - 5;
    const int top = shown < Grid->Rows() ? int(Grid->Rows() - shown) : 1;
    // A very low grid makes shown negative and top larger than the row count, and a grid with only
    // its heading has no row 1. In both cases the view is left alone.
    if (top >= 1 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void frmReceiptScan::Load_Saved_Scans()
{
    Grid->setRows(1);
    Grid->setFixedRows(0);
    // The scans are asked for by client, receipt, pallet and line, with neither user nor carton,
    // so the list is not narrowed to the carton in the box.
    auto rs = ExecuteSQL(QStringLiteral("receipt_scan_get ") + arg(txtClient->Text()) + QStringLiteral(", ")
                         + arg(txtReceiptNo->Text()) + QStringLiteral(", ") + arg(txtPallet->Text()) + QStringLiteral(", ")
                         + arg(txtLineNo->Text()));
    if (!rs)
        return;
    // Saved scans show no lot, expiry or production date (columns 9 to 11).
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << rs->Text(QString::fromLatin1(kResultColumns[c]));
        // Eight cells, three blanks and the status make 12, which puts the status in the last
        // column, 12.
        cells << QString() << QString() << QString() << rs->Text(QStringLiteral("Status"));
        appendRow(cells);
    }
    rs->Close();
}

// Replaces whatever the grid shows with the items of the carton in txtCarton. txtCarton_LostFocus
// calls it once the number has passed the check or the user has agreed to go on. The next
// activation puts the saved scans back in the list.
void frmReceiptScan::Load_ASN_Carton_Items()
{
    Grid->setRows(1);
    Grid->setFixedRows(0);
    auto rs = ExecuteSQL(QStringLiteral("receipt_asn_carton_item_get ")
                         + QStringList{arg(g_oLogin->User_ID()), arg(txtClient->Text()), arg(txtReceiptNo->Text()),
                                       arg(txtPallet->Text()), arg(txtCarton->Text()), arg(cboGrade->Text()),
                                       Sql_Value(txtLineNo->Text(), QStringLiteral("N"))}
                               .join(QStringLiteral(", ")));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        // This result carries the lot and both dates as well, so the whole name table is used
        // without blanks.
        for (const char* column : kResultColumns)
            cells << rs->Text(QString::fromLatin1(column));
        appendRow(cells);
    }
    rs->Close();
    scrollToEnd();
}

// ---- scanning ------------------------------------------------------------------------------

void frmReceiptScan::txtBarcode_KeyPress(int& KeyAscii)
{
    // Letters are raised as they are typed: a, code 97, becomes A, code 65. Codes below 97, such
    // as digits and Enter, pass unchanged.
    if (KeyAscii >= 97 && KeyAscii <= 255)
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    if (KeyAscii != 13)
        return;
    // Zero swallows the Enter, so the text box does not handle it as well.
    KeyAscii = 0;
    // With carton scanning on, a scan needs a carton. Returning here leaves the barcode in its
    // box, so it need not be read again once the carton is given.
    if (chkCartonScan->Value() == 1 && txtCarton->Text().isEmpty()) {
        Show_Message(QStringLiteral("Carton Number is Required."), QString(), vbCritical);
        return;
    }
    // Text that was set or pasted did not pass the key conversion above, so it is raised here.
    const QString scanned = txtBarcode->Text().toUpper();
    if (qualified())
        reading_.Split_Qualified_Barcode(scanned);
    else
        Insert_Scan(scanned);
    // Emptied after a refused scan too, so the next reading does not run on behind the old one.
    txtBarcode->setText(QString());
}

// Lot, batch and quantity are sent only in qualified mode and only when all three pointers are
// given. A blank barcode is dropped without a message or a server call. A row is added to the grid
// only after the server has accepted the scan, so the list does not run ahead of what is stored.
void frmReceiptScan::Insert_Scan(const QString& scanned, const QString* lot, const QString* batch, const QString* qty)
{
    if (vb::Trim(scanned).isEmpty())
        return;
    // The command takes its arguments by position, so their order matters. These nine are sent for
    // each scan; the qualified values follow as ten to twelve.
    QStringList args{arg(g_oLogin->User_ID()), arg(txtClient->Text()), arg(txtReceiptNo->Text()),
                     arg(txtPallet->Text()), arg(txtLineNo->Text()), arg(txtCarton->Text()),
                     arg(scanned), arg(cmdSign->Caption()), arg(cboGrade->Text())};
    if (qualified() && lot && batch && qty)
        args << arg(*lot) << arg(*batch) << Sql_Value(*qty, QStringLiteral("N"));
    auto rs = ExecuteSQL(QStringLiteral("receipt_scan_insert ") + args.join(QStringLiteral(", ")));
    // A scan the server did not answer may not be saved: the user scans it again.
    if (!rs || rs->Eof()) {
        Show_Message(QStringLiteral("The scan was not recorded."),
                     QStringLiteral("The server gave no answer. Please scan %1 again.").arg(scanned), vbCritical);
        return;
    }
    const StatusRow reply = StatusRow::read(*rs);
    // Only a negative status is a refusal. With zero or above, the same record also holds the
    // scan's values for the grid.
    if (reply.sqlstatus < 0) {
        Show_Message(reply.sqlmsg, reply.sqlmsg2, vbCritical);
        return;
    }
    QStringList cells;
    // Nine names run up to Lot_No. The two dates stay blank and the status comes last, again 12
    // cells.
    for (int c = 0; c < 9; ++c)
        cells << rs->Text(QString::fromLatin1(kResultColumns[c]));
    cells << QString() << QString() << rs->Text(QStringLiteral("Status"));
    rs->Close();
    appendRow(cells);
    scrollToEnd();
}

// The caption itself is the state: Insert_Scan sends it as the scan's sign. It stays as set until
// the next click, not just for one scan.
void frmReceiptScan::cmdSign_Click()
{
    cmdSign->setCaption(cmdSign->Caption() == u"+" ? QStringLiteral("-") : QStringLiteral("+"));
    // Clicking took the focus to the button; without this the next scan would not reach the
    // barcode box.
    Set_Focus(txtBarcode);
}

// Besides fetching a grade, this logs an access, reloads the saved scans and puts the focus back
// on the barcode box, all through Form_Activate.
void frmReceiptScan::cboGrade_DropDown()
{
    Parameter_Help(QStringLiteral("GRADE"), cboGrade, nullptr, QString());
    // The look-up was a window of its own: coming back is an activation.
    Form_Activate();
}

void frmReceiptScan::lblBarcode_Click()
{
    platform::ui().msgBox(reading_.viewText(), platform::vbOKOnly, QStringLiteral("Scanned Data"));
}

// ---- cartons -------------------------------------------------------------------------------

void frmReceiptScan::chkCartonScan_Click()
{
    fraCarton->setEnabled(chkCartonScan->Value() == 1);
    // Focus moves only after the frame is enabled, since a box inside a disabled frame cannot take
    // it.
    if (fraCarton->isEnabled())
        Set_Focus(txtCarton);
}

// Each entry into the box starts a new number. Code that sets a carton must therefore not move the
// focus here afterwards, or the number is lost.
void frmReceiptScan::txtCarton_GotFocus()
{
    txtCarton->setText(QString());
}

void frmReceiptScan::txtCarton_KeyPress(int& KeyAscii)
{
    if (KeyAscii >= 97 && KeyAscii <= 255)
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    // Enter does no check of its own: moving the focus away sets off txtCarton_LostFocus, which
    // does. With carton scanning on, a second tab carries the focus one control further.
    controls::sendTab(txtCarton);
    if (chkCartonScan->Value() == 1)
        controls::sendTab();
}

void frmReceiptScan::txtCarton_LostFocus()
{
    // Only a carton number is checked: leaving an empty box loads nothing.
    if (vb::Trim(txtCarton->Text()).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("receipt_carton_exist_check ")
                         + QStringList{arg(txtClient->Text()), arg(txtCarton->Text()), arg(txtReceiptNo->Text()),
                                       arg(txtPallet->Text())}
                               .join(QStringLiteral(", ")));
    if (!rs || rs->Eof())
        return;
    const StatusRow reply = StatusRow::read(*rs);
    // Closed before another query or a message box follows, so it is not held open meanwhile.
    rs->Close();
    // Status 0 loads the carton at once and -999 is a refusal that is only shown. Any other value
    // is put to the user as a question, and the carton is loaded only on Yes.
    if (reply.sqlstatus == 0) {
        Load_ASN_Carton_Items();
        return;
    }
    if (reply.sqlstatus == -999) {
        Show_Message(Translate(reply.sqlmsg), reply.sqlmsg2, vbCritical);
        return;
    }
    if (platform::ui().msgBox(Translate(reply.sqlmsg) + QStringLiteral(" ")
                                  + Translate(QStringLiteral("Existing carton data will be deleted. Continue?")),
                              platform::vbYesNo, g_sAppTitle)
        != platform::vbYes) {
        // Emptied before the focus returns, so leaving the box again without typing starts no new
        // check.
        txtCarton->setText(QString());
        Set_Focus(txtCarton);
        return;
    }
    Load_ASN_Carton_Items();
}

void frmReceiptScan::cmdNewCarton_Click()
{
    if (vb::Trim(txtClient->Text()).isEmpty())
        return;
    // The number is set while the focus is on the button, so txtCarton_GotFocus does not wipe it
    // and txtCarton_LostFocus does not check it.
    txtCarton->setText(vb::Trim(Get_Next_Seq(g_sClientWarehouse, QStringLiteral("CARTON NO"), QString())));
}

void frmReceiptScan::cmdPrintCarton_Click()
{
    const QString client = vb::Trim(txtClient->Text());
    const QString receipt = vb::Trim(txtReceiptNo->Text());
    const QString carton = vb::Trim(txtCarton->Text());
    // Client, receipt and carton are all needed to identify the label; if one is blank, nothing is
    // printed and no message appears.
    if (client.isEmpty() || receipt.isEmpty() || carton.isEmpty())
        return;
    const QString report = Get_Report_Template(client, QStringLiteral("LABEL_RECEIPT_CARTON"), QString(), true);
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner || vb::Trim(report).isEmpty())
        return;
    runner->setReportName(report);
    runner->Parm_List(1, client);
    runner->Parm_List(2, receipt);
    runner->Parm_List(3, txtCarton->Text());
    // One particular sign-on sees the label on screen; other users get one printed copy straight
    // away.
    if (g_oLogin->User_ID() == u"TORVEKA1") {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

// ---- closing -------------------------------------------------------------------------------

void frmReceiptScan::cmdProcess_Click()
{
    // The last argument comes from the Tag of txtPallet, which the opener fills and the form does
    // not display. The scans themselves are not sent, as the server already has them.
    Execute_Update(QStringLiteral("receipt_scan_post ")
                       + QStringList{arg(g_oLogin->User_ID()), arg(txtClient->Text()), arg(txtReceiptNo->Text()),
                                     arg(txtPallet->Text()), arg(txtLineNo->Text()), arg(controls::tag(txtPallet))}
                             .join(QStringLiteral(", ")),
                   false);
    Unload();
}

void frmReceiptScan::cmdAbort_Click()
{
    // The second button, No, is the default, so a stray Enter, such as one ending a barcode, does
    // not delete the scans.
    if (platform::ui().msgBox(Translate(QStringLiteral("Scanned data will be deleted. Continue?")),
                              platform::vbYesNo + platform::vbDefaultButton2, g_sAppTitle)
        != platform::vbYes)
        return;
    auto rs = ExecuteSQL(QStringLiteral("receipt_scan_abort ")
                         + QStringList{arg(g_oLogin->User_ID()), arg(txtClient->Text()), arg(txtReceiptNo->Text()),
                                       arg(txtPallet->Text()), arg(txtLineNo->Text()), arg(txtCarton->Text())}
                               .join(QStringLiteral(", ")));
    // Without an answer the form stays open, so the user can try again.
    if (!rs || rs->Eof())
        return;
    const StatusRow reply = StatusRow::read(*rs);
    rs->Close();
    if (reply.sqlstatus < 0)
        Show_Message(reply.sqlmsg, reply.sqlmsg2, vbCritical);
    Unload();
}

void frmReceiptScan::cmdLater_Click()
{
    // Nothing needs saving: each accepted scan is already on the server, and Load_Saved_Scans
    // lists it at the next visit.
    Unload();
}

void registerReceiptScan()
{
    // The name given here is what openers use to ask for the form; each call of the factory builds
    // a new one, with an empty reading.
    forms::registerForm(QStringLiteral("frmReceiptScan"), [] { return new frmReceiptScan; });
}

} // namespace receiving
