// The despatch screen's documents: the copies boxes and the run that prints or previews
// each wanted document in its fixed order, generating the load's delivery orders (with
// the client's exports, delivery advices and waybill files) and its invoices on the way.

#include "delivery/frmDeliveryOrder.h"

#include "delivery/CallText.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"
#include "framework/Config.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/Files.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/TabStrips.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "reports/ReportClass.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QFile>

namespace delivery {

using namespace controls;

// ---- copies boxes -----------------------------------------------------------------------------

int frmDeliveryOrder::copies(int index) const
{
    // A blank or non-numeric box counts as 0, which the run takes as a document not wanted.
    return int(vb::Round(vb::Val(txtCopy[index]->Text()), 0));
}

// Counts down and stops at 0: "1" becomes "0", and a further click changes nothing.
void frmDeliveryOrder::udnCopy_DownClick(int index)
{
    const double value = vb::Val(txtCopy[index]->Text());
    if (value > 0)
        txtCopy[index]->setText(QString::number(value - 1));
}

// Counts up and stops at 9: "8" becomes "9", and a further click changes nothing.
void frmDeliveryOrder::udnCopy_UpClick(int index)
{
    const double value = vb::Val(txtCopy[index]->Text());
    if (value < 9)
        txtCopy[index]->setText(QString::number(value + 1));
}

// Box 2, the delivery orders, governs boxes 3 to 6. Those are the manifest, carrier order,
// invoices and load summary, which follow from a delivery order run, so they can be used while box
// 2 is above 0.
void frmDeliveryOrder::txtCopy_Change(int index)
{
    if (index != 2)
        return;
    const bool on = vb::Val(txtCopy[2]->Text()) > 0;
    for (int i = 3; i <= 6; ++i) {
        Set_Control_Locked(txtCopy[i], !on, 1);
        udnCopy[i]->setEnabled(on);
        // Locking alone would not be enough: the run reads the texts and not the locked state, so
        // a count left behind would still print.
        if (!on)
            txtCopy[i]->setText(QStringLiteral("0"));
    }
}

// ---- the run ------------------------------------------------------------------------------------

void frmDeliveryOrder::PrintDespatchDocuments(bool preview)
{
    if (vb::Trim(txtLoadRef->Text()).isEmpty()) {
        Show_Message(QStringLiteral("Please specify Laod Reference."), QStringLiteral("And select sales order to process."),
                     platform::vbCritical);
        return;
    }
    bool ran = false;
    // Set to false by a label or packing list, which are printed for an order still being worked
    // on. One of them is enough to keep the screen: with boxes 0 and 2 both at 1, the delivery
    // orders run but the screen is not cleared.
    bool clear = true;
    const bool debug = Get_System_Config(QStringLiteral("DEBUG_MODE")) == u"DEBUG";
    // The box number is also the order of the run, and it matters. Box 2 fills grdDOlist, which
    // the manifest, the invoices and the load summary read afterwards.
    for (int i = 0; i < 7; ++i) {
        const long count = copies(i);
        if (count <= 0)
            continue;
        switch (i) {
        case 0: PrintDespatchLabel(preview, count); clear = false; break;
        case 1: PrintPackingList(preview, count); clear = false; break;
        case 2: PrintDeliveryOrders(preview, count); break;
        case 3: PrintLoadManifest(preview, count); break;
        case 4: PrintCarrierOrder(preview, count); break;
        case 5: GenerateInvoices(preview, count); break;
        default: PrintLoadSummary(preview, count); break;
        }
        if (debug)
            platform::pause(5000);
        // This records that a box asked for something, not that it printed; a document that
        // stopped at its own check has already shown its message.
        ran = true;
    }
    if (!ran) {
        Show_Message(QStringLiteral("No Report specified."), QString(), platform::vbCritical);
        return;
    }
    // The PDF copies read the copies boxes and the load reference, so they have to be made before
    // cmdClear.
    CreatePDFCopies();
    if (!clear)
        return;
    cmdClear();
    // The trip has left: its order, item and unit counts leave the screen with it (and the
    // next trip's first order is not taken for a second one by the old count).
    if (vb::Trim(txtLoadRef->Text()).isEmpty()) {
        txtNumSO->setText(QString());
        ShowLoadSummary();
    }
}

// Looks up the template for the client and customer, then previews it or prints the given number
// of copies. The document routines below differ mainly in the template code and the parameters
// they pass.
void frmDeliveryOrder::runTemplate(const QString& code, const QString& clientCode, const QString& customer,
                                   const QStringList& parameters, bool preview, long count)
{
    framework::ReportRunner* runner = framework::reportRunner();
    const QString name = Get_Report_Template(clientCode, code, customer, true);
    if (!runner)
        return;
    runner->setReportName(name);
    // Report parameters are numbered from 1 in list order. Empty entries are passed too, so they
    // hold their position, unlike in PDFdocCreate, which stops at the first empty one.
    for (int i = 0; i < parameters.size(); ++i)
        runner->Parm_List(short(i + 1), parameters[i]);
    if (preview) {
        // A preview ignores the number of copies.
        runner->Preview_Report();
    } else {
        long n = count;
        runner->Print_Report(n);
    }
}

// The label belongs to one sales order, so an order number is required besides the load reference
// already checked by the run. The result is false when it is missing.
bool frmDeliveryOrder::PrintDespatchLabel(bool preview, long count)
{
    if (vb::Trim(txtSalesOrder->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please select required Sales Order."), platform::vbCritical, g_sAppTitle);
        return false;
    }
    runTemplate(QStringLiteral("REPORT_PICKS_LABEL"), client(), QString(),
                {vb::Trim(client()), vb::Trim(txtSalesOrder->Text()), txtLoadRef->Text()}, preview, count);
    return true;
}

// Has the same requirement and the same three parameters as the label; the template code is what
// differs.
bool frmDeliveryOrder::PrintPackingList(bool preview, long count)
{
    if (vb::Trim(txtSalesOrder->Text()).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Please select required Sales Order."), platform::vbCritical, g_sAppTitle);
        return false;
    }
    runTemplate(QStringLiteral("REPORT_TEMPLATE_PACKING2"), client(), QString(),
                {vb::Trim(client()), vb::Trim(txtSalesOrder->Text()), txtLoadRef->Text()}, preview, count);
    return true;
}

void frmDeliveryOrder::PrintDeliveryOrders(bool preview, long count)
{
    // The page is remembered so that the user returns to it if no order is marked. After a run the
    // order list is shown instead.
    const QString remembered = m_sCurrentPage;
    selectPage(QStringLiteral("PALLET"));
    int marked = 0;
    // Row 0 is the heading, and a "Y" in column 0 marks an order for despatch.
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 0) == u"Y")
            ++marked;
    if (marked == 0) {
        platform::ui().msgBox(QStringLiteral("There is no order selected for despatch"), platform::vbCritical,
                              g_sAppTitle);
        selectPage(remembered);
        return;
    }
    RunDeliveryOrders(preview, count);
    // The order number can go now because the label and packing list, which need it, come earlier
    // in the run.
    txtSalesOrder->setText(QString());
    selectPage(QStringLiteral("SOLIST"));
    vb::DoEvents();
}

// Works in stages that each depend on the one before: save the pallet marks, generate the delivery
// orders, read them back into grdDOlist, then print, export and mail row by row. A failure in
// either of the first two ends it before anything is printed.
void frmDeliveryOrder::RunDeliveryOrders(bool preview, long count)
{
    // Pallets the server refused must not go out on delivery orders.
    if (!UpdateDespatchDelivery())
        return;
    const QString load = txtLoadRef->Text();
    if (!GenerateDO(load))
        return;
    // The export is made once for the whole load here, or once per order inside the loop when the
    // option is INDIVIDUAL. For a load of three orders that is one call or three, never both.
    if (m_bInterfaceExport && m_sDespatchOption != u"INDIVIDUAL")
        ExportProcedure(m_sFilePrefix, QStringLiteral("EXPORT DESPATCH"), client(), load, QString(), QString(),
                        QStringLiteral("frmDeliveryOrder_1"));
    // The grid is cut back to its heading first, so that rows of an earlier load are gone before
    // the new list is read.
    grdDOlist->setRows(grdDOlist->FixedRows());
    vb::DoEvents();
    Load_Grid(*grdDOlist, QStringLiteral("delivery_load_summary_get ") + C(cboWarehouse->Text()) + QStringLiteral(", ")
                              + C(load));
    const int rows = grdDOlist->Rows() - grdDOlist->FixedRows();
    if (rows <= 0) {
        Show_Message(QStringLiteral("Ready for next print session."), QString(), platform::vbCritical);
        return;
    }
    // Client and customer are taken from the row and not from the screen, so each document, export
    // and mail follows the order it belongs to.
    for (int r = grdDOlist->FixedRows(); r < grdDOlist->Rows(); ++r) {
        const QString rowClient = grdDOlist->TextMatrix(r, 0);
        const QString customer = grdDOlist->TextMatrix(r, 1);
        const QString deliveryOrder = grdDOlist->TextMatrix(r, 2);
        const QString salesOrder = grdDOlist->TextMatrix(r, 3);
        // Several orders or copies go to the printer even from Preview: a preview shows
        // one document.
        const bool show = preview && rows == 1 && count == 1;
        // With one order and one copy, Preview shows the document. With one order and two copies,
        // show is false and both copies are printed.
        Print_Report_Template(QStringLiteral("REPORT_TEMPLATE_DO"), rowClient, customer, deliveryOrder, show, count);
        vb::DoEvents();
        if (m_bInterfaceExport && m_sDespatchOption == u"INDIVIDUAL")
            ExportProcedure(m_sFilePrefix, QStringLiteral("EXPORT SALESORDER PICK"), rowClient, salesOrder, QString(),
                            QString(), QStringLiteral("frmDeliveryOrder_2"));
        EmailDeliveryAdvice(rowClient, customer, salesOrder, deliveryOrder);
        ExportWaybill(cboCarrier->Text(), rowClient, salesOrder, deliveryOrder);
    }
    // The processed entry is taken off the selection list, unless the filter is DESPATCH.
    // RemoveItem uses ListIndex, so this relies on Find_In_List having made the found entry the
    // current one.
    if (m_sOrderFilter != u"DESPATCH" && Find_In_List(cboSelection->Text(), cboSelection)) {
        cboSelection->RemoveItem(cboSelection->ListIndex());
        // The first remaining entry is selected, or -1 for none when the list is now empty.
        cboSelection->setListIndex(cboSelection->ListCount() > 0 ? 0 : -1);
    }
    grdPallet->setRows(grdPallet->FixedRows());
}

// Creates the delivery orders of the load on the server. The result decides whether
// RunDeliveryOrders goes on, and an empty load reference counts as a failure.
bool frmDeliveryOrder::GenerateDO(const QString& loadRef)
{
    if (loadRef.isEmpty())
        return false;
    // The wait cursor lasts as long as this local object, so it ends on return however the update
    // turns out.
    framework::WaitCursor hourglass;
    vb::DoEvents();
    const QString D = QStringLiteral("DATE");
    // The values are joined without names, so their order is the procedure's parameter order. The
    // fixed NULL, "Y" and empty text hold their places and must not be dropped.
    const QStringList values{C(loadRef),
                             QStringLiteral("NULL"),
                             C(g_oLogin ? g_oLogin->User_ID() : QString()),
                             Sql_Value(cboDespatchDate->Text(), D),
                             C(QStringLiteral("Y")),
                             C(QString()),
                             Sql_Value(cboDeliveryDate->Text(), D),
                             C(cboContainer->Text()),
                             C(cboCarrier->Text()),
                             C(cboShipMode->Text()),
                             C(txtVessel->Text()),
                             C(txtVoyage->Text()),
                             C(cboDriver->Text()),
                             C(cboRoute->Text()),
                             C(txtAWB->Text()),
                             C(txtHAWB->Text()),
                             C(txtBL->Text()),
                             C(cboCustomType->Text()),
                             C(txtCustomPermit->Text())};
    return Execute_Update(QStringLiteral("generate_do ") + values.join(QStringLiteral(", ")), true);
}

// Prints the manifest for the whole load. It needs at least one row below the heading in
// grdDOlist, which the delivery order step has filled by then.
void frmDeliveryOrder::PrintLoadManifest(bool preview, long count)
{
    if (grdDOlist->Rows() <= 1) {
        Show_Message(QStringLiteral("There is no sales order selected for loading."), QString(), platform::vbCritical);
        return;
    }
    framework::WaitCursor hourglass;
    // The truck load is updated before the report is started, because the report receives nothing
    // but the load reference and cannot take values from the screen.
    UpdateTruckLoad(QStringLiteral("MANIFEST"));
    runTemplate(QStringLiteral("REPORT_TEMPLATE_LM"), client(), QString(), {vb::Trim(txtLoadRef->Text())}, preview,
                count);
}

void frmDeliveryOrder::PrintCarrierOrder(bool preview, long count)
{
    // This check uses the order count on the screen and not grdDOlist; a blank or "0" stops the
    // document.
    if (vb::Val(txtNumSO->Text()) < 1) {
        Show_Message(QStringLiteral("There is no sales order selected for loading."), QString(), platform::vbCritical);
        return;
    }
    framework::WaitCursor hourglass;
    // The carrier order passes the same "MANIFEST" kind as the manifest itself.
    UpdateTruckLoad(QStringLiteral("MANIFEST"));
    runTemplate(QStringLiteral("REPORT_TEMPLATE_CARRIER_ORDER"), client(), QString(), {vb::Trim(txtLoadRef->Text())},
                preview, count);
}

// Follows the same steps as the manifest, but updates the truck load with the kind "SUMMARY" and
// uses its own template.
void frmDeliveryOrder::PrintLoadSummary(bool preview, long count)
{
    if (grdDOlist->Rows() <= 1) {
        Show_Message(QStringLiteral("There is no sales order selected for loading."), QString(), platform::vbCritical);
        return;
    }
    framework::WaitCursor hourglass;
    UpdateTruckLoad(QStringLiteral("SUMMARY"));
    runTemplate(QStringLiteral("REPORT_TEMPLATE_LS"), client(), QString(), {vb::Trim(txtLoadRef->Text())}, preview,
                count);
}

// A refused invoice is a failure: the list of delivery orders not invoiced shows with
// the error icon.
void frmDeliveryOrder::GenerateInvoices(bool preview, long count)
{
    // Refused delivery orders are gathered here and shown in one message after the loop, so one
    // refusal does not hold up the invoices of the other orders.
    QString failed;
    for (int r = grdDOlist->FixedRows(); r < grdDOlist->Rows(); ++r) {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
            QStringLiteral("generate_invoice ") + C(client()) + QStringLiteral(", ") + C(grdDOlist->TextMatrix(r, 3))
            + QStringLiteral(", ") + C(grdDOlist->TextMatrix(r, 2)) + QStringLiteral(", ") + C(QString())
            + QStringLiteral(", ") + C(g_oLogin ? g_oLogin->User_ID() : QString()));
        if (!rs || rs->Eof())
            continue;
        // The status and the invoice number are both copied out before the recordset is closed,
        // and the recordset is closed before printing starts.
        const StatusRow status = StatusRow::read(*rs);
        const QString invoice = rs->Text(QStringLiteral("invoice_no"));
        rs->Close();
        if (status.sqlstatus == 0) {
            PrintInvoice(client(), invoice, preview, count);
            vb::DoEvents();
        } else {
            // Every number is added with a leading space, so refusals of D1 and D3 read " D1 D3"
            // below the heading.
            failed += u' ' + grdDOlist->TextMatrix(r, 2);
        }
    }
    if (!vb::Trim(failed).isEmpty())
        Show_Message(QStringLiteral("Failed: ") + QStringLiteral("\n\n") + failed, QString(), platform::vbCritical);
}

// The template takes four parameters. The last two are sent empty, which works because runTemplate
// passes empty entries on.
void frmDeliveryOrder::PrintInvoice(const QString& clientCode, const QString& invoice, bool preview, long count)
{
    runTemplate(QStringLiteral("REPORT_TEMPLATE_INV"), clientCode, QString(),
                {vb::Trim(clientCode), vb::Trim(invoice), QString(), QString()}, preview, count);
}

// ---- PDF copies ------------------------------------------------------------------------------------

// The copies of a load of exactly one order, each document only when its box asked for
// it; the paths are recorded on the order and mailed with its delivery advice.
void frmDeliveryOrder::CreatePDFCopies()
{
    // The list is read again because a run of labels or packing lists does not go through
    // RunDeliveryOrders, and the grid could still hold another load's rows.
    grdDOlist->setRows(grdDOlist->FixedRows());
    Load_Grid(*grdDOlist, QStringLiteral("delivery_load_summary_get ") + C(cboWarehouse->Text()) + QStringLiteral(", ")
                              + C(txtLoadRef->Text()));
    if (grdDOlist->Rows() <= grdDOlist->FixedRows())
        return;
    const auto asked = [this](int box) { return vb::Val(txtCopy[box]->Text()) > 0; };
    // PDFdocCreate stops at the first empty parameter. With no invoice number yet, an empty second
    // value would also lose the delivery and order numbers behind it; "NULL" keeps them in
    // positions 3 and 4.
    const auto orNull = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : v; };
    for (int r = grdDOlist->FixedRows(); r < grdDOlist->Rows(); ++r) {
        const QString rowClient = grdDOlist->TextMatrix(r, 0);
        QString customer = grdDOlist->TextMatrix(r, 1);
        const QString delivery = grdDOlist->TextMatrix(r, 2);
        const QString order = grdDOlist->TextMatrix(r, 3);
        const QString invoice = grdDOlist->TextMatrix(r, 4);
        QString list;
        // The list is passed through each call and comes back with the new path added, or
        // unchanged when no file was made.
        if (asked(1))
            list = PDFdocCreate(list, order + QStringLiteral("_PL"), QStringLiteral("PDF_TEMPLATE_PACKING2"), rowClient,
                                order, QStringLiteral("NULL"), QString());
        if (asked(2))
            list = PDFdocCreate(list, order + QStringLiteral("_DO"), QStringLiteral("PDF_TEMPLATE_DO"), rowClient,
                                delivery, QString(), QString());
        // The carrier order covers the load, so its one parameter is the load reference, although
        // the file is still named after the order.
        if (asked(4))
            list = PDFdocCreate(list, order + QStringLiteral("_CO"), QStringLiteral("PDF_TEMPLATE_CARRIER_ORDER"),
                                txtLoadRef->Text(), QString(), QString(), QString());
        if (asked(5))
            list = PDFdocCreate(list, order + QStringLiteral("_IN"), QStringLiteral("PDF_TEMPLATE_INV"), rowClient,
                                orNull(invoice), orNull(delivery), orNull(order));
        // With no file made there is nothing to record or mail for this order.
        if (list.isEmpty())
            continue;
        UpdateDocAttach(rowClient, customer, order, list);
        EmailDeliveryASN(rowClient, customer, delivery, list, QString());
    }
}

// Exports one document as a PDF and returns the list with its path added. Every early exit returns
// the list as it came in, so one document that cannot be made does not cost the caller the paths
// already collected.
QString frmDeliveryOrder::PDFdocCreate(const QString& list, const QString& fileName, const QString& templateCode,
                                       const QString& p1, const QString& p2, const QString& p3, const QString& p4)
{
    if (fileName.isEmpty() || templateCode.isEmpty())
        return list;
    QString name = fileName;
    // The ending is compared without regard to case: "S100_PL" becomes "S100_PL.pdf", while a name
    // ending in ".PDF" is kept.
    if (name.right(4).toUpper() != u".PDF")
        name += QStringLiteral(".pdf");
    if (vb::Val(txtNumSO->Text()) != 1)
        return list;
    const QString reportTemplate = Get_Report_Template(client(), templateCode, QString(), false);
    if (reportTemplate.isEmpty() || !g_oReport)
        return list;
    g_oReport->setReportName(reportTemplate);
    const QString parameters[4] = {p1, p2, p3, p4};
    // Parameters are set from position 1 up to the first empty one. For a delivery order, p1 and
    // p2 are set and the loop ends at p3.
    for (short i = 0; i < 4 && !parameters[i].isEmpty(); ++i)
        g_oReport->Parm_List(short(i + 1), parameters[i]);
    // The client's own export folder comes first; the login's data path is used when none is set
    // up.
    QString folder = Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_INTERFACE"),
                                          QStringLiteral("FTP_EXPORT"));
    if (folder.isEmpty())
        folder = g_oLogin ? g_oLogin->DataPath() : QString();
    // The folder keeps its own style of separator (a Windows folder, or a local one).
    const QChar separator = folder.contains(u'\\') || !folder.contains(u'/') ? u'\\' : u'/';
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += separator;
    // The copies go into a "PDF" subfolder, so "C:\Out" leads to "C:\Out\PDF\".
    folder += QStringLiteral("PDF") + separator;
    if (!Create_Folder_Path(folder))
        return list;
    // The order number comes from the server: it names one file directly under "PDF".
    const QString path = platform::joinPath(folder, platform::safeFileName(name));
    // An earlier copy is removed first. If that fails, the error is logged and the document left
    // out, so that an old file is not recorded and mailed as the new one.
    if (platform::fileExists(path) && !QFile::remove(platform::localPath(path))) {
        Log_Error(QStringLiteral("frmDeliveryOrder.PDFdocCreate"), templateCode, 75,
                  QStringLiteral("Path/File access error: ") + path);
        return list;
    }
    // A folder given relative to the program (the demo's ".\Data") is handed to the report
    // as the full path it stands for, so that the copy lands in that folder.
    QString target = platform::localPath(path);
    g_oReport->Export_Report(target);
    platform::pause(1000);
    const QString entry = vb::Trim(target);
    // A path already in the list is not added twice. Paths are separated by semicolons, so two
    // documents give "first.pdf;second.pdf".
    if (list.split(u';').contains(entry))
        return list;
    return list.isEmpty() ? entry : list + u';' + entry;
}

// Records the files on the sales order. The whole semicolon-separated list goes to the server as
// one value, in one call per order.
void frmDeliveryOrder::UpdateDocAttach(const QString& clientCode, const QString& customer, const QString& salesOrder,
                                       const QString& list)
{
    Execute_Command(call(QStringLiteral("sales_orders_ext_doc_attach_update"),
                         {C(g_oLogin ? g_oLogin->User_ID() : QString()), C(clientCode), C(customer), C(salesOrder),
                          C(list)}));
}

} // namespace delivery
