// The receipt screen's pallet labels (by the configured method: printed directly, through
// the label file and the installation's print command, or as the GRN label report) and
// the launchers of the line entry: attributes, the two scanners, serial numbers, the
// purchase-order lines pop-up and the value-added services.

#include "receiving/frmReceipt.h"

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Caller.h"
#include "framework/ClientParameters.h"
#include "framework/Config.h"
#include "framework/DialogDrivers.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/Labels.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "lookups/frmAttributeGenerator.h"
#include "lookups/frmSerialUpdate.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/report/Printers.h"

#include <QCoreApplication>
#include <QPointer>

namespace receiving {

using namespace controls;
using platform::vbCritical;

namespace {

QString launcherArg(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

void launcherBox(const QString& text)
{
    platform::ui().msgBox(text, vbCritical, g_sAppTitle);
}

// The program that sends a label file to a printer: the configuration's PRINTFILE_COMMAND,
// else the script shipped with the program (it hands the file raw to the print queue).
QString printFileCommand()
{
    const QString configured =
        vb::Trim(Get_System_Config_Value(QStringLiteral("PRINTFILE_COMMAND"), QString()).toString());
    return platform::localPath(configured.isEmpty() ? QStringLiteral("Scripts\\printfile.sh") : configured);
}

} // namespace

void runReceiptDialog(QWidget* dialog, const std::function<void(QWidget*)>& afterwards)
{
    QPointer<QWidget> guard(dialog);
    if (auto* d = qobject_cast<framework::Dialog*>(dialog))
        d->ShowModal();
    if (!guard)
        return;
    if (afterwards)
        afterwards(dialog);
    if (guard) {
        if (framework::Form* f = framework::asForm(dialog))
            f->Unload();
        if (guard)
            dialog->deleteLater();
    }
}

// ---- pallet labels ----------------------------------------------------------------------------

void frmReceipt::cmdLabel_Click()
{
    const QString method = Get_System_Config_Value(QStringLiteral("PRINT_LABEL_METHOD"), QString()).toString();
    const QString client = vb::Trim(cboClient->Text());
    const QString receipt = vb::Trim(cboReceiptNo->Text());
    if (method == u"DIRECT")
        Print_Labels(QStringLiteral("barcode_receipt_get ") + launcherArg(client) + QStringLiteral(", ") + launcherArg(receipt));
    else if (method == u"FILEPRINT")
        ReceiptBCLabel(client, receipt, txtLineNo->Text(), QString());
    else
        Print_GRN_Label_Report(client, receipt);
}

bool frmReceipt::ReceiptBCLabel(const QString& sClient, const QString& sReceipt, const QString& sline,
                                const QString& palletId)
{
    Q_UNUSED(palletId);
    // Always the data folder's own Label folder, whatever form the data folder has.
    const QString labelFolder = platform::localPath(vb::Trim(g_oLogin->DataPath()) + QStringLiteral("\\Label\\"));
    if (labelFolder.isEmpty() || !interfaces::makeFolder(labelFolder)) {
        Show_Message(QStringLiteral("Error create working folder. Please advise Administrator."),
                     vb::Trim(g_oLogin->DataPath()) + QStringLiteral("\\Label\\"), vbCritical);
        return false;
    }
    const QString previousPrinter = platform::report::currentPrinter();
    QString printer = Get_Client_Parameter(cboClient->Text(), QString(), QStringLiteral("CLT_REPORT_FLAG"),
                                           QStringLiteral("FILEPRINT_PRINTER"));
    if (vb::Trim(printer).isEmpty()) {
        Show_Message(QStringLiteral("Label Printer is not defined."), QString(), vbCritical);
        return false;
    }
    // The receipt number names one file in the label folder, never a path of its own.
    QString fileName = platform::safePathUnder(labelFolder, cboReceiptNo->Text());
    const QString call = QStringLiteral("barcode_receipt_get ") + launcherArg(sClient) + QStringLiteral(", ") + launcherArg(sReceipt)
                         + QStringLiteral(", ") + launcherArg(sline);
    const bool written = ExportGeneric(call, fileName, false, labelFolder, QString(), QString());
    if (!written)
        return false;
    Select_Printer(printer);
    printer = printer.toUpper();
    QCoreApplication::processEvents();
    // The installation's command, file and printer as two arguments: no command line is
    // built from the texts.
    const QString command = printFileCommand();
    if (command.isEmpty() || !platform::ui().startProgram(command, {fileName, printer}, false))
        Show_Message(QStringLiteral("The label file could not be sent to the printer."),
                     QStringLiteral("The print command %1 did not start.").arg(command), vbCritical);
    QCoreApplication::processEvents();
    Select_Printer(previousPrinter);
    return true;
}

void frmReceipt::Print_GRN_Label_Report(const QString& client, const QString& receipt)
{
    if (vb::Trim(receipt).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Error! Please specify required receipt number."), platform::vbOKOnly,
                              g_sAppTitle);
        Set_Focus(cboReceiptNo);
        return;
    }
    if (Grid->Rows() <= 1) {
        launcherBox(QStringLiteral("No line to print Label."));
        return;
    }
    Run_Receipt_Report(
        Get_Report_Template(cboClient->Text(), QStringLiteral("REPORT_TEMPLATE_GRN_LABEL"), QString(), true), client,
        receipt, bPrintPreview);
}

// ---- the launchers ----------------------------------------------------------------------------

QStringList frmReceipt::attributeRequest() const
{
    auto a = [this](const char* tag) { return LineAttributes.value(QString::fromLatin1(tag)); };
    return {QStringLiteral("RECEIPT"), cboClient->Text(), cboCustomer->Text(), cboReceiptNo->Text(),
            cboDocRef->Text(), txtLineNo->Text(), cboItemNo->Text(), cboGrade->Text(), cboUOM->Text(),
            txtQty->Text(), cboUOM2->Text(), txtQty2->Text(), txtDate->Text(), a("LOT_NO"), a("BATCH_NO"),
            a("EXPIRY_DATE"), a("PROD_DATE"), a("ITEM_SIZE"), a("ITEM_COLOR"), a("ITEM_CLASS"), a("SUPPLIER"),
            cboPallet->Text(), cboLocation->Text(), a("UNIT_COST"), a("SUPPLIER")};
}

void frmReceipt::cmdAttribute_Click()
{
    Collect_Line_Attributes();
    const QStringList request = attributeRequest();
    QString tag;
    for (const QString& value : request)
        tag += value + u';';
    controls::setTag(cmdAttribute, tag);
    // The list carries values holding ";" whole; the Tag stays for openers that read it.
    framework::setCallerList(cmdAttribute, request);
    if (vb::Trim(cboItemNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Product ID"), QString(), vbCritical);
        return;
    }
    QWidget* form = framework::newDialog(QStringLiteral("frmAttributeGenerator"));
    if (!form)
        return;
    if (auto* generator = qobject_cast<lookups::frmAttributeGenerator*>(form))
        generator->frmCaller = this;
    runReceiptDialog(form, [](QWidget*) {});
    Load_Receipt_Detail_Grid();
}

// The checks both scanners make; false after the message.
bool frmReceipt::Check_Scan_Entry(const QString& noReceiptMessage)
{
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()) {
        Show_Message(noReceiptMessage, QString(), vbCritical);
        return false;
    }
    if (vb::Trim(cboPallet->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify pallet number that is being check in."), QString(), vbCritical);
        return false;
    }
    if (cboLocAssign->Text() == u"MANUAL" && vb::Trim(cboLocation->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify putaway location."), QString(), vbCritical);
        return false;
    }
    return true;
}

void frmReceipt::Open_Receipt_Scan(const QString& caption, const QString& kind)
{
    QWidget* form = framework::newDialog(QStringLiteral("frmReceiptScan"));
    if (!form)
        return;
    auto set = [form](const char* name, const QString& value) {
        controls::setText(findControl(form, QString::fromLatin1(name)), value);
    };
    set("txtClient", cboClient->Text());
    set("txtReceiptNo", cboReceiptNo->Text());
    set("txtPallet", cboPallet->Text());
    controls::setTag(findControl(form, QStringLiteral("txtPallet")), cboLocation->Text());
    set("txtLineNo", txtLineNo->Text());
    controls::setCaption(findControl(form, QStringLiteral("lblBarcode")), caption);
    controls::setTag(findControl(form, QStringLiteral("lblBarcode")), kind);
    const long lineNo = long(vb::Val(txtLineNo->Text()));
    runReceiptDialog(form, [](QWidget*) {});
    cmdGet();
    // The scans changed the line on the server: its boxes take the line as it is stored now,
    // so that a Save after the scan sends what was scanned, not the values from before it.
    // The boxes show the grid's row of that line again, so that the Save refreshes that
    // row rather than adding the line a second time.
    Clear_Line_Entry();
    if (lineNo <= 0)
        return;
    const QString line = QString::number(lineNo);
    Reshow_Grid_Line(
        *Grid, 0, line,
        [this, lineNo] {
            Load_Receipt_Line(lineNo);
            sGridRow = QString::number(Grid->Row());
        },
        [this, lineNo] { Load_Receipt_Line(lineNo); });
}

void frmReceipt::cmdQbarcode_Click()
{
    if (!Check_Scan_Entry(QStringLiteral("Please specify Receipt Number.")))
        return;
    Open_Receipt_Scan(QStringLiteral("Qualified Barcode Reading"), QStringLiteral("QUALIFIED"));
}

void frmReceipt::cmdScan_Click()
{
    if (!Check_Scan_Entry(QStringLiteral("Receipt Header must be specified.")))
        return;
    if (cmdSerial->isEnabled()) {
        Show_Message(QStringLiteral("Item is serial number controlled."), QStringLiteral("Receipt Scan is not suitable,"),
                     vbCritical);
        return;
    }
    Open_Receipt_Scan(QStringLiteral("Barcode Reading"), QString());
}

QString frmReceipt::Serial_Entry_Problems()
{
    QString text;
    auto append = [&text](const QString& word) {
        text = vb::Trim(text).isEmpty() ? QStringLiteral("Invalid ") + word : text + QStringLiteral(", ") + word;
    };
    if (vb::Trim(cboClient->Text()).isEmpty())
        text = QStringLiteral("Invalid Client");
    const bool manual = cboLocAssign->Text() == u"MANUAL";
    if (!manual && vb::Trim(cboPallet->Text()).isEmpty())
        append(QStringLiteral("Pallet"));
    if (manual) {
        if (vb::Trim(cboLocation->Text()).isEmpty())
            append(QStringLiteral("Location"));
        if (vb::Trim(cboPallet->Text()).isEmpty())
            cboPallet->setText(Next_Receipt_Pallet());
    }
    if (vb::Trim(cboItemNo->Text()).isEmpty())
        append(QStringLiteral("Item Code"));
    if (vb::Val(txtQty2->Text()) == 0)
        text = vb::Trim(text).isEmpty() ? QStringLiteral("Quantity = ZERO") : text + QStringLiteral(" or Quantity = ZERO");
    return text;
}

void frmReceipt::cmdSerial_Click()
{
    const QString problems = Serial_Entry_Problems();
    if (!problems.isEmpty()) {
        launcherBox(problems);
        return;
    }
    QWidget* form = framework::newDialog(QStringLiteral("frmSerialUpdate"));
    if (!form)
        return;
    if (auto* serials = qobject_cast<lookups::frmSerialUpdate*>(form))
        serials->frmCaller = this;
    long count = 0;
    runReceiptDialog(form, [&count](QWidget* dialog) {
        count = long(vb::Val(controls::text(findControl(dialog, QStringLiteral("txtSerialCount")))));
    });
    if (!vb::Trim(txtLineNo->Text()).isEmpty() || long(vb::Val(txtQty2->Text())) == count) {
        txtQty2->setText(QString::number(count));
        if (count != 0)
            Add_Receipt_Line();
        else
            Delete_Receipt_Line();
    }
    cmdLineCheckIn->setEnabled(cboLocAssign->Text() == u"MANUAL");
}

void frmReceipt::cmdQueryPO_Click()
{
    if (vb::Trim(cboClient->Text()).isEmpty()) {
        launcherBox(QStringLiteral("Please specify Client."));
        return;
    }
    if (vb::Trim(cboLinePO->Text()).isEmpty()) {
        launcherBox(QStringLiteral("Please specify purchase order."));
        return;
    }
    const QStringList request{cboClient->Text(), cboLinePO->Text(), QStringLiteral("frmReceipt"), cboReceiptNo->Text()};
    QStringList result;
    Query_PO_Popup(request, result);
    // Only a chosen line changes the entry: Cancel or a conversion leave what was typed.
    if (result.value(10) == u"SELECTED" && !result.mid(0, 10).join(QString()).isEmpty()) {
        Load_Item_Defaults();
        Apply_PO_Line(result);
    }
    Load_Receipt_Detail_Grid();
}

void frmReceipt::Apply_PO_Line(const QStringList& result)
{
    // A value the box's list lacks (the grade list fills only through its look-up) is
    // shown all the same: the order's line names it.
    auto show = [](controls::ComboBox* box, const QString& value) {
        if (!Find_In_List(value, box) && !vb::Trim(value).isEmpty())
            Combo_Show_Value(box, value);
    };
    show(cboUOM2, result.value(1));
    txtQty2->setText(result.value(2));
    controls::setTag(txtQty2, result.value(2));
    show(cboGrade, result.value(3));
    // The line's attribute boxes too: the save gathers its values from them.
    const char* const codes[] = {"LOT_NO", "BATCH_NO", "EXPIRY_DATE", "PROD_DATE"};
    for (int i = 0; i < 4; ++i) {
        const QString code = QString::fromLatin1(codes[i]);
        LineAttributes[code] = result.value(4 + i);
        for (controls::TextBox* box : txtParam)
            if (controls::tag(box).toUpper() == code)
                box->setText(result.value(4 + i));
    }
}

void frmReceipt::cmdVAService_Click()
{
    if (vb::Trim(cboReceiptNo->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), vbCritical);
        return;
    }
    // The receipt number stays locked: the dialog works on this receipt, and an unlocked
    // box would let another number save over this header.
    Show_VA_Service({cboClient->Text(), cboDocRef->Text(), cboReceiptNo->Text(), QStringLiteral("C"), QString(),
                     QString(), QString()});
    cmdLineCheckIn->setEnabled(true);
    Set_Check_In_Buttons();
    if (cmdCheckIn->isVisible() && cmdCheckIn->isEnabled())
        Set_Focus(cmdCheckIn);
}

} // namespace receiving
