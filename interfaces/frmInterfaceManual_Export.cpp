// The manual interface screen's parameter rows and its export runs: the standard export
// ("export_data_call_routine" written as text or a workbook) and the user-defined
// export (the rows' values stored, then "udf_export_data_get" through ExportGeneric).

#include "interfaces/frmInterfaceManual.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/DialogDrivers.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

using namespace controls;

namespace {


// Text values spliced into a call string go through here, so they are written as literals by
// Sql_Value and not by hand-placed quotes. "C" is the same type letter that boxType answers for
// plain texts.
QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

// The comparison is case-sensitive, so the caller passes the code through UCase first. Only the
// ending counts: "SHIP_DATE" is a date code, "DATE_FROM" is not.
bool isDateCode(const QString& upperCode)
{
    return upperCode.endsWith(QLatin1String("DATE"));
}

} // namespace

// ---- the parameter rows ---------------------------------------------------------------------

void frmInterfaceManual::Hide_Parameter_Rows()
{
    // Rows are numbered from 1 to kRows, so index 0 is not used. Captions and button tags stay as
    // they are here; Reset_Parameter_Rows clears those too.
    for (int i = 1; i <= kRows; ++i) {
        txtParam[i]->setText(QString());
        fraParam[i]->setVisible(false);
    }
}

// Besides emptying and hiding the rows, this drops the caption and the button's tag, where
// Load_Export_Selections keeps the field code. A new method with fewer selections therefore shows
// nothing of the one before.
void frmInterfaceManual::Reset_Parameter_Rows()
{
    for (int i = 1; i <= kRows; ++i) {
        lblParam[i]->setCaption(QString());
        cmdParam[i]->setTag(QString());
        txtParam[i]->setText(QString());
        fraParam[i]->setVisible(false);
    }
}

void frmInterfaceManual::showLookupButton(int index)
{
    const QString code = vb::UCase(fieldCode(index));
    // These are the codes cmdParam_Click has a lookup for, and the two lists must be kept in step:
    // a code added only here would show a button that does nothing. Fields with other codes are
    // filled in by typing.
    cmdParam[index]->setVisible(code == u"CLIENT" || code == u"ITEM_NO" || code == u"RECEIPT_NO"
                                || code == u"SALES_ORDER" || code == u"ORDER_NO" || isDateCode(code));
}

// Each record of the method's stored selections fills the next row, in the order the server
// returns them. Without records the screen falls back to a single Client row.
void frmInterfaceManual::Load_Export_Selections(const QString& method)
{
    Reset_Parameter_Rows();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(Call_Text(QStringLiteral("udf_export_select_get"), C(method)));
    if (rs && rs->RecordCount() > 0) {
        int k = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            ++k;
            const QString field = rs->Text(QStringLiteral("select_field"));
            // Records beyond kRows get no row, but the loop still runs through them because a
            // CLIENT field may be among them. A record without a field code is written to its row,
            // which then stays hidden.
            if (k <= kRows) {
                lblParam[k]->setCaption(rs->Text(QStringLiteral("select_name")));
                cmdParam[k]->setTag(field);
                txtParam[k]->setText(rs->Text(QStringLiteral("select_value")));
                fraParam[k]->setVisible(!field.isEmpty());
                if (!field.isEmpty())
                    showLookupButton(k);
            }
            // The item, receipt and order lookups are narrowed to this client, so its stored value
            // is picked up while loading. With several CLIENT records the last one counts.
            if (vb::UCase(field) == u"CLIENT")
                lookupClient_ = rs->Text(QStringLiteral("select_value"));
        }
        rs->Close();
        return;
    }
    // Reached when the call failed or gave no records. The one row asks for the client, starting
    // from the current one, and the interface frame stays disabled while that box is blank.
    fraParam[1]->setVisible(true);
    lblParam[1]->setCaption(Translate(QStringLiteral("Client")));
    cmdParam[1]->setTag(QStringLiteral("CLIENT"));
    showLookupButton(1);
    Show_Current_Client(txtParam[1]);
    fraInterface->setEnabled(!vb::Trim(paramText(1)).isEmpty());
}

void frmInterfaceManual::cmdParam_Click(int index)
{
    if (index < 1 || index > kRows)
        return;
    const QString code = vb::UCase(fieldCode(index));
    TextBox* box = txtParam[index];
    QString text = box->Text();
    if (code == u"CLIENT") {
        // Text that was not edited since the last lookup is just the previous choice, so it is
        // emptied and the help starts without it. Edited text is handed on as the search text.
        if (!clientChanged_) {
            box->setText(QString());
            text.clear();
        }
        Client_Help(box, text, QStringLiteral("CODE"), nullptr, false);
        lookupClient_ = box->Text();
        fraInterface->setEnabled(!vb::Trim(box->Text()).isEmpty());
        // Lowered only after the box has been written: a change of row 1 raises the flag in
        // txtParam_Change, and a client picked from the help must not count as typed text.
        clientChanged_ = false;
        if (index == 1)
            renameExportForClient();
    } else if (code == u"ITEM_NO") {
        Item_Help(box, lookupClient_, text, QStringLiteral("M1"), QString(), nullptr, QString());
    } else if (code == u"RECEIPT_NO") {
        Popup_Help_Ex(QStringLiteral("RECEIPT"), box, {lookupClient_, text, QStringLiteral("ALL")});
    } else if (code == u"SALES_ORDER" || code == u"ORDER_NO") {
        Popup_Help_Ex(QStringLiteral("SALESORDER"), box,
                      {lookupClient_, text, QString(), QString(), QString(), QStringLiteral("ALL")});
    } else if (isDateCode(code)) {
        // The box's position is relative to its row frame, and that frame's to the parameter
        // frame, so the three offsets are added. With lefts of 240, 120 and 1500 the calendar is
        // placed at 1860.
        Popup_Date(code, box,
                   {fraUDFParameter->Left() + fraParam[index]->Left() + box->Left(),
                    fraUDFParameter->Top() + fraParam[index]->Top() + box->Top()});
    }
}

void frmInterfaceManual::txtParam_Change(int index)
{
    if (index == 1 && fieldCode(1) == u"CLIENT")
        clientChanged_ = true;
}

// Typed clients take effect here and not at each keystroke: only on leaving the box is the
// interface frame switched and the export renamed.
void frmInterfaceManual::txtParam_LostFocus(int index)
{
    if (index == 1 && fieldCode(1) == u"CLIENT") {
        fraInterface->setEnabled(!vb::Trim(paramText(1)).isEmpty());
        renameExportForClient();
    }
}

// ---- the standard export ---------------------------------------------------------------------

QString frmInterfaceManual::boxType(const QString& text)
{
    // Matches a zero followed directly by another digit, after optional blanks and a sign. "-007"
    // therefore stays a text, while "0" and "0.5" do not match and can pass as numbers.
    static const QRegularExpression leadingZero(QStringLiteral("^\\s*[+-]?0\\d"));
    if (vb::IsDate(text))
        return QStringLiteral("DATE");
    // A code with leading zeros ("00123") is a text: as a number it would lose them.
    if (vb::IsNumeric(text) && !leadingZero.match(text).hasMatch())
        return QStringLiteral("N");
    return QStringLiteral("C");
}

void frmInterfaceManual::Export_Stockcount(const QString& method, QString file)
{
    QString call = QStringLiteral("exec export_data_call_routine ") + C(g_oLogin->User_ID()) + QStringLiteral(", ")
                   + C(QStringLiteral("N")) + QStringLiteral(", ") + C(method);
    // Every row is passed, blank ones included, because the procedure takes its arguments by
    // position: leaving out row 2 would move row 3 into its place.
    for (int i = 1; i <= kRows; ++i)
        call += QStringLiteral(", ") + Sql_Value(paramText(i), boxType(paramText(i)));
    // A failed call is in the error log already (ExecuteSQL); there are no rows to wait for.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs)
        return;
    const QString type = cboFileType->Text();
    long count = 0;
    if (type == u"TEXT")
        count = Export_Text_File(*rs, file);
    else if (type == u"EXCEL") {
        // The workbook writer answers the sheet row it reached, the header and any
        // groups' sheets counted; the message counts the records written.
        const long written = ExportEXCEL(*rs, file);
        count = written > 0 ? rs->RecordCount() : written;
    }
    rs->Close();
    // A negative count stands for a failed export, so no success message follows. Zero is a valid
    // result and is reported.
    if (count < 0)
        return;
    Show_Message(QString::number(count) + QStringLiteral(" records exported to ") + platform::localPath(file) + u'.',
                 QString(), platform::vbInformation);
}

// Answers the number of lines written, or the writer's negative result after showing its error.
// Export_Stockcount relies on that sign.
long frmInterfaceManual::Export_Text_File(platform::Recordset& rs, const QString& file)
{
    // The caption is kept so that each update replaces the last number: "Records" becomes "Records
    // 500", then "Records 900", and not "Records 500 900".
    const QString prompt = lblRecords->Caption();
    QElapsedTimer shown;
    shown.start();
    QString error;
    long count = 0;
    {
        framework::WaitCursor busy;
        count = interfaces::writeValueLines(
            rs, file,
            [&](long written) {
                // The prompt counts the rows; showing every one of many thousands would
                // cost more than writing them.
                if (shown.elapsed() >= 50) {
                    lblRecords->setCaption(prompt + u' ' + QString::number(written));
                    shown.restart();
                }
                // Runs at each callback, not just when the caption changes, so the window keeps
                // repainting. Other event handlers can run here while the recordset is still being
                // read.
                vb::DoEvents();
            },
            &error);
    }
    // The negative count is the error number with its sign turned: -70 is shown as 70, with the
    // error text below it.
    if (count < 0) {
        framework::NormalCursor pointer;
        platform::ui().msgBox(QString::number(-count) + QStringLiteral("\r\n") + error, platform::vbCritical,
                              g_sAppTitle);
        return count;
    }
    // The timed updates may have skipped the last rows, so the final count is written once more.
    lblRecords->setCaption(prompt + u' ' + QString::number(count));
    return count;
}

// ---- the user-defined export -----------------------------------------------------------------

void frmInterfaceManual::Run_UDF_Export()
{
    // The values are stored before the file name is checked, so a missing name stops the export
    // but not the storing. Each value is stored under its row number, and an unused row leaves a
    // gap: row 3 stays 3 when row 2 has no code.
    for (int i = 1; i <= kRows; ++i) {
        const QString code = fieldCode(i);
        if (code.isEmpty())
            continue;
        if (code == u"CLIENT" && paramText(i).isEmpty()) {
            Show_Message(QStringLiteral("Please specify Client code."), QString(), platform::vbCritical);
            return;
        }
        Execute_Command(QStringLiteral("udf_export_select_value_update ") + C(methodCode_) + QStringLiteral(", ")
                        + Sql_Value(i, QStringLiteral("N")) + QStringLiteral(", ") + C(paramText(i))
                        + QStringLiteral(", ") + C(g_oLogin->User_ID()));
    }
    if (vb::Trim(fileText()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify output file name"), QString(), platform::vbInformation);
        return;
    }
    Export_UDF_Data();
}

// The call carries only the method and the user, not the values in the rows. Run_UDF_Export has to
// store those first, or the export would run on the values stored earlier.
void frmInterfaceManual::Export_UDF_Data()
{
    const QString call = QStringLiteral("exec udf_export_data_get ") + C(methodCode_) + QStringLiteral(", ") + C(g_oLogin->User_ID());
    QString file = fileText();
    if (ExportGeneric(call, file, true, QString(), QString(), QStringLiteral("ExportData_1")))
        Show_Message(QStringLiteral("Data export completed"), platform::localPath(file), platform::vbInformation);
    else
        Show_Message(QStringLiteral("No Data selected. Please try later"), QString(), platform::vbInformation);
}
