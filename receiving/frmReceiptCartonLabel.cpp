/*
 * Fills a grid with one receipt's carton labels, lets the user mark labels and give them carton
 * numbers, and starts the label report. The server holds the real state: each change goes out as a
 * command, and after a selection change the grid is emptied and read again. Form_Load shapes the
 * grid and Form_Activate then has the labels generated, so the client and receipt boxes must be
 * filled before activation. Generating and reloading both end in fill, whose column order the
 * click handlers rely on.
 */
#include "receiving/frmReceiptCartonLabel.h"

#include "controls/CheckBox.h"
#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/UiServices.h"

#include <QApplication>

namespace receiving {

using namespace controls;

frmReceiptCartonLabel::frmReceiptCartonLabel() : Dialog(QStringLiteral("frmReceiptCartonLabel"), 9480, 6240)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(QStringLiteral("Receipt Carton Label Utility"));
    setupPosition_ = QStringLiteral("CENTRE");
    activateOnShow_ = true;
    const unsigned shown = Locked | NoTabStop;
    const QString frame = QStringLiteral("fraLabel");
    declareControls(this, {
        {Kind::Label, "lblClient", "Client", 120, 165, 1080, 255},
        {Kind::TextBox, "txtClient", "", 1260, 120, 1440, 315, QString(), -1, shown},
        {Kind::Label, "lblReceiptNo", "Receipt Number", 2880, 165, 1440, 255},
        {Kind::TextBox, "txtReceiptNo", "", 4380, 120, 1800, 315, QString(), -1, shown},
        {Kind::Frame, frame, "Carton Labels", 120, 540, 9240, 5580},
        {Kind::FlexGrid, "grdLabel", "", 120, 300, 9000, 4200, frame},
        {Kind::Label, "lblCartonNo", "Carton Number", 120, 4665, 1560, 255, frame},
        {Kind::TextBox, "txtCartonNo", "", 1740, 4620, 1620, 315, frame},
        {Kind::CommandButton, "cmdSelect", "Toggle Selection", 3480, 4560, 1800, 420, frame},
        {Kind::CommandButton, "cmdSelectAll", "Select All", 5400, 4560, 1560, 420, frame},
        {Kind::CommandButton, "cmdUnSelectAll", "Unselect All", 7080, 4560, 1560, 420, frame},
        {Kind::CheckBox, "chkPreview", "Preview", 120, 5100, 1320, 285, frame},
        {Kind::CommandButton, "cmdCartonLabel", "Print Carton Label", 6840, 5040, 2280, 420, frame},
    });
    // The members are looked up by the names declared above, so this must follow declareControls,
    // and a control renamed there must be renamed here too.
    txtClient = ctl<TextBox>(this, "txtClient");
    txtReceiptNo = ctl<TextBox>(this, "txtReceiptNo");
    grdLabel = ctl<FlexGrid>(this, "grdLabel");
    txtCartonNo = ctl<TextBox>(this, "txtCartonNo");
    cmdSelect = ctl<CommandButton>(this, "cmdSelect");
    cmdSelectAll = ctl<CommandButton>(this, "cmdSelectAll");
    cmdUnSelectAll = ctl<CommandButton>(this, "cmdUnSelectAll");
    chkPreview = ctl<CheckBox>(this, "chkPreview");
    cmdCartonLabel = ctl<CommandButton>(this, "cmdCartonLabel");
    grdLabel->setToolTip(QStringLiteral("Double-click to update Carton Number"));
    // In a Qt dialog an auto-default button answers Enter pressed in another field. With that off,
    // Enter in txtCartonNo neither toggles nor prints.
    for (CommandButton* b : {cmdSelect, cmdSelectAll, cmdUnSelectAll, cmdCartonLabel})
        b->setAutoDefault(false);
    connect(cmdSelect, &CommandButton::Click, this, &frmReceiptCartonLabel::cmdSelect_Click);
    connect(cmdSelectAll, &CommandButton::Click, this, &frmReceiptCartonLabel::cmdSelectAll_Click);
    connect(cmdUnSelectAll, &CommandButton::Click, this, &frmReceiptCartonLabel::cmdUnSelectAll_Click);
    connect(cmdCartonLabel, &CommandButton::Click, this, &frmReceiptCartonLabel::cmdCartonLabel_Click);
    connect(grdLabel, &FlexGrid::Click, this, &frmReceiptCartonLabel::grdLabel_Click);
    connect(grdLabel, &FlexGrid::DblClick, this, &frmReceiptCartonLabel::grdLabel_DblClick);
}

frmReceiptCartonLabel::~frmReceiptCartonLabel() = default;

void frmReceiptCartonLabel::Form_Load()
{
    Setup_Screen(this, setupPosition_, false);
    Translate_Form(this);
    Load_Grid_Title(QStringLiteral("RECEIPTCARTONLBL"), 2, *grdLabel, nullptr, QString());
    // A layout of fewer columns must not cut the labels' serials and cartons off.
    if (grdLabel->Cols() < 6)
        grdLabel->setCols(6);
    // One row is the heading alone. It is fixed only once a label stands below it, which fill sees
    // to.
    grdLabel->setRows(1);
    grdLabel->setFixedRows(0);
    chkPreview->setValue(0);
    // Needed before Form_Activate, because the log entries at activation and at unloading both
    // carry this time.
    setLoadTime(platform::now());
}

void frmReceiptCartonLabel::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Generate_Carton_Labels();
}

void frmReceiptCartonLabel::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

QString frmReceiptCartonLabel::arg(const QString& text) const
{
    return Sql_Value(text, QStringLiteral("C"));
}

// Adds rows from the recordset's current record to its end and closes it, so a caller must not use
// it afterwards. It does not empty the grid; the callers do that first. Column 0 holds the
// selection flag, 1 the serial, 2 the carton number: cmdSelect_Click reads 0 and 1, and
// grdLabel_Click writes 2.
void frmReceiptCartonLabel::fill(platform::Recordset& rs)
{
    for (; !rs.Eof(); rs.MoveNext()) {
        // A copy for each row, so nothing done to the argument can reach the global format.
        QString format = g_sNumericFormat;
        grdLabel->AddItem(QStringList{rs.Text(QStringLiteral("label_type")), rs.Text(QStringLiteral("Serial_No")),
                                      rs.Text(QStringLiteral("Pallet")), rs.Text(QStringLiteral("item_no")),
                                      rs.Text(QStringLiteral("Description")),
                                      Format_Number_Text(rs.Fields(QStringLiteral("pack_qty")), format)}
                              .join(u'\t'));
    }
    rs.Close();
    // Three labels make Rows 4 and the heading is fixed; with no labels Rows stays 1 and nothing
    // is fixed.
    grdLabel->setFixedRows(grdLabel->Rows() > 1 ? 1 : 0);
}

void frmReceiptCartonLabel::Generate_Carton_Labels()
{
    grdLabel->setRows(1);
    grdLabel->setFixedRows(0);
    // The old rows are gone, so the remembered highlighted row no longer means anything.
    boldRow_ = 0;
    const QString call = QStringLiteral("generate_receipt_carton_label ") + arg(txtClient->Text()) + QStringLiteral(", ")
                         + arg(txtReceiptNo->Text()) + QStringLiteral(", ") + arg(g_oLogin->User_ID());
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StatusRow reply = StatusRow::read(*rs);
    // Status 100 is a question, not a result. On Yes the same command is sent again with N as an
    // extra argument; on No the grid stays empty. The second reply is not tested for 100, so one
    // run asks at most once.
    if (reply.sqlstatus == 100) {
        // The recordset is closed and the normal pointer restored first, so neither is held while
        // the user decides.
        rs->Close();
        QApplication::restoreOverrideCursor();
        if (platform::ui().msgBox(Translate(reply.sqlmsg), platform::vbYesNo, g_sAppTitle) != platform::vbYes)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        rs = ExecuteSQL(call + QStringLiteral(", ") + arg(QStringLiteral("N")));
        if (!rs || rs->Eof()) {
            // Qt stacks override cursors, so each way out after setting one has to take it off
            // again.
            QApplication::restoreOverrideCursor();
            return;
        }
        reply = StatusRow::read(*rs);
    }
    // A refusal has no labels to list: it is said and the grid stays empty.
    if (reply.sqlstatus < 0) {
        rs->Close();
        QApplication::restoreOverrideCursor();
        Show_Message(reply.sqlmsg, reply.sqlmsg2, platform::vbCritical);
        return;
    }
    fill(*rs);
    QApplication::restoreOverrideCursor();
}

// Lists the labels as the server now holds them, without generating them again, so earlier changes
// are not put at risk by a refresh.
void frmReceiptCartonLabel::Load_Carton_Labels()
{
    grdLabel->setRows(1);
    grdLabel->setFixedRows(0);
    boldRow_ = 0;
    auto rs = ExecuteSQL(QStringLiteral("receipt_carton_label_get ") + arg(g_oLogin->User_ID()) + QStringLiteral(", ")
                         + arg(txtReceiptNo->Text()));
    if (!rs || rs->Eof())
        return;
    fill(*rs);
}

// A serial of ALL addresses the labels of the receipt together, any other value a single label.
// The grid is not touched here, so the caller reloads it.
void frmReceiptCartonLabel::setSelection(const QString& serial, const QString& flag)
{
    Execute_Command(QStringLiteral("update_receipt_label_selection ")
                    + QStringList{arg(txtClient->Text()), arg(txtReceiptNo->Text()), arg(serial), arg(flag)}.join(
                        QStringLiteral(", ")));
}

void frmReceiptCartonLabel::cmdSelectAll_Click()
{
    setSelection(QStringLiteral("ALL"), QStringLiteral("Y"));
    Load_Carton_Labels();
}

void frmReceiptCartonLabel::cmdUnSelectAll_Click()
{
    setSelection(QStringLiteral("ALL"), QStringLiteral("N"));
    Load_Carton_Labels();
}

void frmReceiptCartonLabel::cmdSelect_Click()
{
    if (grdLabel->Rows() < 2 || grdLabel->Row() < 1)
        return;
    // Kept before the reload, which empties the grid and with it the current row.
    const int row = grdLabel->Row();
    // A row showing Y is sent N; a row showing anything else, blank included, is sent Y.
    setSelection(grdLabel->TextMatrix(row, 1), grdLabel->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
    Load_Carton_Labels();
    // The reload may bring fewer rows than before; the old position is restored only if it still
    // exists.
    if (row < grdLabel->Rows())
        grdLabel->setRow(row);
}

void frmReceiptCartonLabel::grdLabel_Click()
{
    const int row = grdLabel->Row();
    if (row < 1 || row >= grdLabel->Rows())
        return;
    // Highlights the clicked row and remembers it, so that the next click can hand it over as the
    // previous one.
    boldRow_ = Grid_Select_Row(boldRow_, *grdLabel);
    const QString carton = txtCartonNo->Text();
    // With no carton number typed, a click only highlights the row.
    if (carton.isEmpty())
        return;
    // The cell is written directly, so this path needs no reload to show the new number.
    grdLabel->setTextMatrix(row, 2, carton);
    Execute_Command(QStringLiteral("temp_label_update ") + arg(carton) + QStringLiteral(", ")
                    + arg(grdLabel->TextMatrix(row, 1)) + QStringLiteral(", ") + arg(g_oLogin->User_ID()));
}

void frmReceiptCartonLabel::grdLabel_DblClick()
{
    // The carton number is sent before the toggle, whose closing reload reads the labels back from
    // the server.
    grdLabel_Click();
    cmdSelect_Click();
}

void frmReceiptCartonLabel::cmdCartonLabel_Click()
{
    const QString report = Get_System_Report_Template(QStringLiteral("SYSRPT - RECEIPT CARTON LABEL"));
    if (vb::Trim(report).isEmpty() || grdLabel->Rows() < 2)
        return;
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(report);
    runner->Parm_List(1, txtClient->Text());
    runner->Parm_List(2, txtReceiptNo->Text());
    // The report is given no serials, only client, receipt and user. The selection therefore has
    // to be on the server already, where setSelection puts it at each click.
    runner->Parm_List(3, g_oLogin->User_ID());
    if (chkPreview->Value() == 1) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void registerReceiptCartonLabel()
{
    // Only the factory is stored here; a form is built when the factory is called.
    forms::registerForm(QStringLiteral("frmReceiptCartonLabel"), [] { return new frmReceiptCartonLabel; });
}

} // namespace receiving
