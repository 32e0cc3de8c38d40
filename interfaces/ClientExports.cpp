// The clients' interface exports: a business event reported to a client's system as a
// file (and mail), a queued request or the procedure's own work; the delivery advice and
// the carrier's waybill file.

#include "interfaces/ProcedureInterface.h"

#include "framework/Checks.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Email.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Numbering.h"
#include "framework/ReportTemplates.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The first two are parameter groups: iDataExport takes the procedure from the customer group when
// it is given a customer, while the client's own export settings are read from the interface
// group.
const QString kInterfaceGroup = QStringLiteral("CLIENT_INTERFACE");
const QString kCustomerGroup = QStringLiteral("CUSTOMER_PARAMETER");
const QString kExportSeries = QStringLiteral("EXPORT_INTERFACE");
const QString kNoData = QStringLiteral("There is no data based on specified parametera.");
// The server's number for a procedure it does not have.
constexpr int kErrNoProcedure = 2812;

// The blank customer makes this a lookup for the client alone. Settings that may differ by
// customer are read with Get_Client_Parameter directly.
QString clientParameter(const QString& client, const QString& code)
{
    return Get_Client_Parameter(client, QString(), kInterfaceGroup, code);
}

// The client parameter that names the export procedure of an event kind; any other text
// is that code itself.
QString parameterCodeOf(const QString& eventKind)
{
    // The keys must match exactly, capitals, blanks and underscores included: EXPORT_SALESORDER
    // has an underscore where EXPORT SALESORDER PICK has a blank. A kind spelt otherwise is not
    // found and is used as a parameter code itself.
    static const QHash<QString, QString> codes{
        {QStringLiteral("EXPORT RECEIPT"), QStringLiteral("ORDER_CONFIRM_IN")},
        {QStringLiteral("EXPORT_SALESORDER"), QStringLiteral("EXPORT_SO_PROCEDURE")},
        {QStringLiteral("EXPORT SALESORDER PICK"), QStringLiteral("ORDER_CONFIRM_OUT")},
        {QStringLiteral("EXPORT DESPATCH"), QStringLiteral("ORDER_CONFIRM_LOAD")},
        {QStringLiteral("EXPORT TRX MOVEMENT"), QStringLiteral("ORDER_CONFIRM_MOVE")},
    };
    return codes.value(eventKind, eventKind);
}

// The client's procedure of the event kind, else the procedure catalogue's (which says
// so itself when it has none).
QString exportProcedureOf(const QString& client, const QString& eventKind)
{
    const QString named = vb::Trim(clientParameter(client, parameterCodeOf(eventKind)));
    if (!named.isEmpty())
        return named;
    return vb::Trim(Get_Report_Procedure(QStringLiteral("PROCEDURE"), eventKind));
}

// The hour ("YYYYMMDDHH") and the next number of the export series.
QString stampAndNumber()
{
    // Each call draws a number from the series, so a caller that needs the same name twice must
    // keep the result and not call again.
    return platform::now().toString(QStringLiteral("yyyyMMddHH"))
           + Get_Next_Seq(g_sClientWarehouse, kExportSeries, QString());
}

// The client's export folder (FTP_EXPORT, else the EXPORT folder under the data folder),
// created when missing; false when it cannot be.
bool exportFolder(const QString& client, QString* folder)
{
    *folder = clientParameter(client, QStringLiteral("FTP_EXPORT"));
    if (vb::Trim(*folder).isEmpty())
        *folder = g_oLogin->DataPath() + QStringLiteral("\\EXPORT\\");
    // The folder text is set even when the result is false, which lets ExportProcedure show the
    // user the path that could not be made.
    return interfaces::makeFolder(*folder);
}

// The export call: the procedure, the file's bare name, the client and each key that is
// not blank, in order.
QString exportCall(const QString& procedure, const QString& bareName, const QString& client, const QString& key1,
                   const QString& key2, const QString& key3)
{
    // Blank keys are left out, not passed as empty arguments, so later keys move up: with key1 A,
    // key2 blank and key3 C, the procedure receives the file name, the client, A and C, with C in
    // fourth place.
    QStringList arguments{bareName, client};
    for (const QString& key : {key1, key2, key3}) {
        if (!vb::Trim(key).isEmpty())
            arguments << key;
    }
    return framework::callText(procedure + u' ', arguments);
}

QString userId()
{
    return g_oLogin->User_ID();
}

// The written file to the client's CLIENT_EMAIL_ADDRESS. Nobody looks at it before it
// goes, so it is sent as the program's other unattended mail is.
void mailToClient(const QString& client, const QString& caller, const QString& path)
{
    // A client without an address gets no mail, and that is no error. The sender's name and
    // address are those of the logged-in user.
    const QString address = vb::Trim(clientParameter(client, QStringLiteral("CLIENT_EMAIL_ADDRESS")));
    if (address.isEmpty())
        return;
    framework::sendUnattendedEmail(caller, Get_User_Name(userId()), Get_Employee_Email(userId()), address,
                                   QStringLiteral("Interface File Attached"), QStringLiteral("File Attached"), path);
}

QString debugText(const QString& eventKind, const QString& method, const QString& baseName, const QString& client,
                  const QString& key1, const QString& key2, const QString& key3)
{
    return eventKind + u'(' + method + QStringLiteral("): ") + baseName + QStringLiteral(", ") + client
           + QStringLiteral(", ") + key1 + QStringLiteral(", ") + key2 + QStringLiteral(", ") + key3;
}

} // namespace

namespace interfaces {

// Returns the name unchanged, or an empty text after telling the user, so callers need only test
// for empty. The plain-name test comes first because the name is later joined into the command
// text as it stands; a name that fails it never reaches Validate_Procedure.
QString checkedProcedure(const QString& name)
{
    if (framework::isPlainProcedureName(name) && Validate_Procedure(name))
        return name;
    Show_Message(QStringLiteral("Stored procedure INVALID. Please contact implementation team."), name,
                 platform::vbCritical);
    return QString();
}

} // namespace interfaces

// Queues the event itself, with its kind and keys, and not the finished procedure call. The user
// and the caller's label go along with it. Nothing is returned, so a caller cannot learn the
// outcome from here.
void Interface_Queue_Insert(const QString& baseName, const QString& eventKind, const QString& client,
                            const QString& key1, const QString& key2, const QString& key3,
                            const QString& callerLabel)
{
    Execute_Command(framework::callText(QStringLiteral("interface_queue_insert "),
                                        {baseName, eventKind, client, key1, key2, key3, userId(),
                                         QStringLiteral("VB - ") + callerLabel}));
}

// Builds the file name, makes sure of the folder and the procedure, then lets the client's
// INTERFACE_EXPORT_METHOD decide: QUEUE stores the event, CONSOL runs the procedure for its own
// work, and any other value, blank included, writes the procedure's rows to a file and mails it.
bool ExportProcedure(const QString& baseName, const QString& eventKind, const QString& client,
                     const QString& key1, const QString& key2, const QString& key3, const QString& callerLabel)
{
    QString extension = vb::Trim(clientParameter(client, QStringLiteral("EXPORT_FILE_EXT")));
    if (extension.isEmpty())
        extension = QStringLiteral("CSV");
    const QString separator = vb::Trim(clientParameter(client, QStringLiteral("SEPARATOR_EXPORT")));
    // The number is drawn before any check, as the series' users expect.
    const QString bareName = platform::safeFileName(vb::Trim(baseName) + stampAndNumber() + u'.' + extension);
    const QString method = vb::UCase(vb::Trim(clientParameter(client, QStringLiteral("INTERFACE_EXPORT_METHOD"))));
    // The values are captured by reference, so the log shows them as they are when the lambda is
    // called.
    auto debugLog = [&] {
        Write_Debug_Log(QStringLiteral("ExportProcedure : ") + callerLabel,
                        debugText(eventKind, method, baseName, client, key1, key2, key3));
    };

    QString folder;
    // The folder is needed before the method is looked at, so an export that would only be queued
    // also stops when it cannot be made.
    if (!exportFolder(client, &folder)) {
        debugLog();
        Show_Message(QStringLiteral("'Data' folder invalid / not defined. Please check registry. Data Export Aborted"),
                     folder, platform::vbCritical);
        return false;
    }
    const QString path = platform::joinPath(folder, bareName);
    const QString procedure = interfaces::checkedProcedure(exportProcedureOf(client, eventKind));
    if (procedure.isEmpty())
        return false;
    const QString call = exportCall(procedure, bareName, client, key1, key2, key3);

    bool done = false;
    if (method == u"QUEUE") {
        Interface_Queue_Insert(baseName, eventKind, client, key1, key2, key3, QStringLiteral("ExportProcedure"));
        done = true;
    } else if (method == u"CONSOL") {
        // The procedure does the work on the server: no file is written or mailed, and success is
        // that of the command.
        done = Execute_Command(call);
    } else {
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
        // No rows and no recordset are kept apart. An empty result is reported to the user and
        // ends the export at once; a missing recordset falls through to the debug log and returns
        // false.
        if (rs && rs->RecordCount() <= 0) {
            Show_Message(kNoData, QStringLiteral("Please review."), platform::vbCritical);
            return false;
        }
        if (rs) {
            // A workbook extension still gets the quoted text layout here: the clients'
            // systems read these files as text.
            const long written = ExportCommon(*rs, path, 0, separator, QStringLiteral("ExportProcedure"));
            rs->Close();
            // Only a positive result from the writer counts as an export, so the client is not
            // mailed a file for which nothing was written.
            done = written > 0;
            if (done)
                mailToClient(client, QStringLiteral("ExportProcedure"), path);
        }
    }
    debugLog();
    return done;
}

// fileName goes both ways: it comes in blank, as a bare name or with a path, and once the folder
// is settled it holds the full path in the export folder. EmailDeliveryAdvice relies on this to
// find its attachment. There is no return value, so a caller has to look for the file itself.
void iDataExport(QString& fileName, const QString& eventKindOrCode, const QString& client, const QString& customer,
                 const QString& key1, const QString& key2, const QString& key3, const QString& callerLabel)
{
    // A progress mark for the error log. It is read where the export folder fails, and there it is
    // 12.
    int step = 1;
    QString extension;
    QString method;
    auto debugLog = [&] {
        Write_Debug_Log(QStringLiteral("iDataExport : ") + callerLabel,
                        debugText(eventKindOrCode, method, QString(), client, key1, key2, key3));
    };

    const QString separator = vb::Trim(clientParameter(client, QStringLiteral("SEPARATOR_EXPORT")));
    step = 2;
    if (fileName.contains(u'.')) {
        // Takes an extension of four or three characters. For ADVICE.XLSX the last five are .XLSX,
        // which start with a dot, so XLSX is taken; for ADVICE.CSV they are E.CSV, so the last
        // three, CSV, are taken.
        extension = vb::Left(vb::Right(fileName, 5), 1) == u"." ? vb::Right(fileName, 4) : vb::Right(fileName, 3);
    } else {
        extension = vb::Trim(Get_Client_Parameter(client, customer, kInterfaceGroup, QStringLiteral("EXPORT_FILE_EXT")));
        if (extension.isEmpty())
            extension = QStringLiteral("CSV");
        // A blank name stays blank here, because an extension alone would pass for a name below
        // and no stamp would be drawn.
        if (!vb::Trim(fileName).isEmpty())
            fileName += u'.' + extension;
    }
    if (vb::Trim(extension).isEmpty())
        extension = QStringLiteral("CSV");

    step = 5;
    // Without a customer the event kind is resolved through the client's parameters and then the
    // catalogue. With a customer, eventKindOrCode is the parameter code itself and there is no
    // fallback: a blank parameter ends in the message below.
    const QString named = vb::Trim(customer).isEmpty()
                              ? exportProcedureOf(client, eventKindOrCode)
                              : vb::Trim(Get_Client_Parameter(client, customer, kCustomerGroup, eventKindOrCode));
    if (named.isEmpty()) {
        Show_Message(QStringLiteral("No procedure defined. Please contact implementation team."), eventKindOrCode,
                     platform::vbCritical);
        return;
    }
    const QString procedure = interfaces::checkedProcedure(named);
    if (procedure.isEmpty())
        return;

    step = 12;
    // The number is drawn only after the procedure has been accepted, so a refused export uses
    // none up. ExportProcedure draws its number earlier.
    if (vb::Trim(fileName).isEmpty())
        fileName = stampAndNumber() + u'.' + extension;
    // Any folder in the given name is dropped: C:\OUT\ADVICE.XLS becomes ADVICE.XLS, then ADVICE,
    // and gets its extension back below. Without a slash both searches give -1, and the text is
    // taken from position 0. Only the last dot is cut, so A.B.CSV keeps A.B.
    QString base = fileName.mid(std::max(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/')) + 1);
    if (base.contains(u'.'))
        base.truncate(base.lastIndexOf(u'.'));
    const QString bareName = platform::safeFileName(base + u'.' + extension);
    QString folder;
    if (!exportFolder(client, &folder)) {
        debugLog();
        // Unlike ExportProcedure, this failure goes to the error log without a message on the
        // screen.
        Log_Error(QStringLiteral("iDateExport : ") + QString::number(step),
                  QStringLiteral("Interface file folder is not defined. Data Export Aborted"), 76,
                  QStringLiteral("Path not found"), QStringLiteral("iDataExport"));
        return;
    }
    // Set before the method is chosen, so the caller gets a path even when the export is queued
    // and no file exists yet.
    fileName = platform::joinPath(folder, bareName);

    step = 21;
    const QString call = exportCall(procedure, bareName, client, key1, key2, key3);
    step = 22;
    // The method is the client's, even when the procedure came from a customer's parameter.
    method = vb::UCase(vb::Trim(clientParameter(client, QStringLiteral("INTERFACE_EXPORT_METHOD"))));
    if (method == u"QUEUE") {
        step = 24;
        Interface_Queue_Insert(QString(), eventKindOrCode, client, key1, key2, key3, QString());
    } else if (method == u"CONSOL") {
        step = 25;
        Execute_Command(call);
    } else {
        step = 26;
        std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
        if (rs && rs->RecordCount() <= 0) {
            Show_Message(kNoData, QStringLiteral("Please review."), platform::vbCritical);
            return;
        }
        if (rs) {
            // Here a workbook extension does produce a workbook, unlike in ExportProcedure. The
            // comparison is with capitals, and EmailDeliveryAdvice puts its file type in capitals
            // before passing it on.
            const long written = extension == u"XLS" || extension == u"XLSX"
                                     ? ExportEXCEL(*rs, fileName)
                                     : ExportCommon(*rs, fileName, 0, separator, QStringLiteral("iDataExport"));
            rs->Close();
            step = 30;
            if (written > 0)
                mailToClient(client, QStringLiteral("iDataExport"), fileName);
        }
    }
    step = 32;
    debugLog();
}

// The parameter's value is itself the event kind to export, and a blank one switches the advice
// off. The customer and the order travel as the first two keys, and the result of the export is
// not passed on.
void PickInProgressAdvice(const QString& client, const QString& customer, const QString& order)
{
    const QString eventKind = vb::Trim(clientParameter(client, QStringLiteral("PICK_IN_PROGRESS")));
    if (eventKind.isEmpty())
        return;
    ExportProcedure(QStringLiteral("PIPA"), eventKind, client, customer, order, QString(),
                    QStringLiteral("PickInProgressAdvice"));
}

// ---- delivery advice and waybill ------------------------------------------------------

void EmailDeliveryAdvice(const QString& client, const QString& customer, const QString& order,
                         const QString& deliveryOrder)
{
    // A parameter the server could not read ends the advice with the error in the log:
    // taken as blank it would skip a file or mail the customer expects, and nobody would
    // know. What ran before stays done; the routines called report their own failures.
    QString mailProcedure;
    QString attachment;
    bool failed = false;
    // Once one read has failed, later calls return blank without asking the server, so only the
    // first error is logged. A blank value can therefore mean not set or not read, and failed must
    // be tested before acting on it.
    auto parameter = [&](const char* code) {
        if (failed)
            return QString();
        const QString value =
            vb::Trim(Get_Client_Parameter(client, customer, kCustomerGroup, QString::fromLatin1(code)));
        // Read directly after the lookup, before another database call can come between the two.
        const platform::DbError& error = framework::lastCallError();
        if (error.isError()) {
            failed = true;
            Log_Error(QStringLiteral("EmailDeliveryAdvice : 15"), mailProcedure + QStringLiteral(" - ") + attachment,
                      error.number, error.description, error.source, QString::number(error.osError));
        }
        return value;
    };
    QString mailCustomer = customer;
    QString noAttachment;
    // This runs before the first parameter is read, so a failed read further down does not hold it
    // back.
    EmailDeliveryASN(client, mailCustomer, deliveryOrder, noAttachment, QString());

    // If this read fails, the type still becomes XLS, but the next parameter then returns blank,
    // the file is skipped and the test after that block ends the advice.
    QString fileType = vb::UCase(parameter("DELIVERY_ASN_FILETYPE"));
    if (fileType.isEmpty())
        fileType = QStringLiteral("XLS");
    // The value only tells whether the customer wants this file; iDataExport looks the procedure
    // up again from the code. With prefix SN, order 1001 and type XLS, the file is named
    // SN1001.XLS.
    if (!parameter("DELIVERY_SN_ASN_SP").isEmpty()) {
        QString adviceFile = vb::UCase(parameter("DELIVERY_SN_ASN_PREFIX")) + vb::Trim(order) + u'.' + fileType;
        // The prefix may have been the read that failed; going on would write a file named without
        // it.
        if (failed)
            return;
        iDataExport(adviceFile, QStringLiteral("DELIVERY_SN_ASN_SP"), client, customer, order, QString(), QString(),
                    QStringLiteral("EmailDeliveryAdvice_1"));
    }
    if (failed)
        return;
    mailProcedure = parameter("DELIVERY_ASN_SN_EMAIL");
    // failed stands last because the parameter call in the same condition may be what sets it.
    if (parameter("DELIVERY_ASN_SN_EMAIL_ATTACH_SP").isEmpty() || mailProcedure.isEmpty() || failed)
        return;
    attachment = vb::UCase(parameter("DELIVERY_ASN_SN_EMAIL_ATTACH_PREFIX")) + vb::Trim(order) + u'.' + fileType;
    if (failed)
        return;
    iDataExport(attachment, QStringLiteral("DELIVERY_ASN_SN_EMAIL_ATTACH_SP"), client, customer, order, QString(),
                QString(), QStringLiteral("EmailDeliveryAdvice_2"));
    // attachment now holds the full path from iDataExport. If no file is there, because the export
    // was queued, refused or had no rows, the mail still goes out, without an attachment.
    if (!platform::fileExists(attachment))
        attachment.clear();
    EmailAdice(mailProcedure, client, order, attachment);
}

void ExportWaybill(const QString& carrier, const QString& client, const QString& order,
                   const QString& deliveryOrder)
{
    // A step that fails ends the export with the error in the log; a carrier without a
    // record or a waybill procedure, and a procedure without rows, are no failures.
    auto fail = [](const platform::DbError& error) {
        Log_Error(QStringLiteral("ExsportWaybill"), QString(), error.number, error.description, error.source,
                  QString::number(error.osError));
    };
    if (vb::Trim(carrier).isEmpty())
        return;
    QString folder;
    QString procedure;
    QString separator;
    QString fileType;
    {
        std::unique_ptr<platform::Recordset> rs =
            ExecuteSQL(framework::callText(QStringLiteral("entity_master_get "), {carrier}));
        // A missing recordset is a failed call and is logged; an empty one only means that the
        // carrier has no record.
        if (!rs)
            return fail(framework::lastCallError());
        if (rs->RecordCount() <= 0)
            return;
        folder = rs->Text(QStringLiteral("ftp_folder"));
        procedure = rs->Text(QStringLiteral("waybill_procedure"));
        separator = rs->Text(QStringLiteral("separator"));
        fileType = rs->Text(QStringLiteral("file_type"));
        rs->Close();
    }
    if (vb::Trim(procedure).isEmpty())
        return;
    if (vb::Trim(folder).isEmpty())
        folder = g_oLogin->DataPath() + QStringLiteral("\\EXPORT\\");
    if (vb::Trim(fileType).isEmpty())
        fileType = QStringLiteral("CSV");
    vb::DoEvents();
    // The name is kept apart because checkedProcedure returns an empty text on refusal, and the
    // log entry below still has to name the procedure.
    const QString named = vb::Trim(procedure);
    procedure = interfaces::checkedProcedure(named);
    if (procedure.isEmpty())
        return fail({kErrNoProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(named),
                     QStringLiteral("ExportWaybill"), 0});
    // All three values are handed over, blank or not, so each keeps its place; exportCall would
    // leave out blank keys.
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(framework::callText(procedure + u' ', {client, order, deliveryOrder}));
    if (!rs)
        return fail(framework::lastCallError());
    if (rs->RecordCount() <= 0)
        return;
    // The stamp has no minutes, so two waybills of an hour can meet on one second: the
    // later takes the next second that no file of the folder has.
    const QDateTime now = platform::now();
    QString path;
    // At 14:05:09 the time part is 1409, the same as at 14:27:09. If the earlier file is still in
    // the folder, the next try is 1410, and so on through at most a day of seconds. All tries
    // count from the one time read above, so the clock's own progress cannot skip or repeat a
    // step.
    for (int later = 0; later < 24 * 3600; ++later) {
        const QString name = client + order + now.addSecs(later).toString(QStringLiteral("yyMMddHHss")) + u'.'
                             + fileType;
        path = platform::joinPath(folder, platform::safeFileName(name));
        if (!platform::fileExists(path))
            break;
    }
    ExportCommon(*rs, path, 0, separator, QString());
    rs->Close();
}
