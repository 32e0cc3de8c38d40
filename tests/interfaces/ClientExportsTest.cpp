// The clients' exports as call texts over the recording database: the procedure of an
// event kind, the series drawn first, blank keys left out, the three methods, the file
// name with the test clock, the debug record; the delivery advice and the waybill.

#include "framework/Getters.h"
#include "interfaces/ProcedureInterface.h"
#include "tests/interfaces/InterfacesFixture.h"
#include "tests/support/RecordingMail.h"

#include <QFile>
#include <QFileInfo>

using namespace ifctest;

namespace {

// The expected text of the call that draws an export number, with the absent last argument sent as
// a bare NULL.
const QString kSeq = QStringLiteral("get_next_seq  N'WH01',  N'EXPORT_INTERFACE',  N'ADMIN', NULL");

// Gives the export tests a fixed number, an accepting procedure check and one export procedure,
// exp_grn, with a single row. Registering an answer again inside a test replaces the one made
// here, which is how the tests bring about empty or failing results.
class ClientExportTest : public InterfacesTest {
protected:
    void SetUp() override
    {
        InterfacesTest::SetUp();
        // Becomes the tail of generated file names. With the test clock at 12 December 2026, 14
        // hours, the GRN file is GRN + 20261212 + 14 + 0000123, that is GRN20261212140000123.
        db.on(QStringLiteral("get_next_seq"), Response::row({QStringLiteral("next_seq")}, {QStringLiteral("0000123")}));
        db.on(QStringLiteral("validate_procedure"), Response::status(0));
        interfaceParam(QStringLiteral("ORDER_CONFIRM_IN"), QStringLiteral("exp_grn"));
        // One text and one number, so the written files show how both kinds of value are
        // formatted.
        db.on(QStringLiteral("exp_grn"),
              Response::rows({QStringLiteral("a"), QStringLiteral("b")}, {{QStringLiteral("RC1"), 5}}));
    }

    QStringList callsTo(const QString& procedure) const { return db.textsTo(procedure); }
};

} // namespace

// The whole path of one export in the order it happens: draw the number, run the procedure with
// the file name as its first argument, write the rows and log the debug record last.
TEST_F(ClientExportTest, FileMethodWritesTheNamedFileAndLogsItsDebugRecord)
{
    ExportProcedure(QStringLiteral(" GRN "), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                    QStringLiteral("RC1"), QString(), QStringLiteral("K3"), QStringLiteral("frmReceipt"));
    EXPECT_EQ(callsTo(QStringLiteral("get_next_seq")), QStringList{kSeq});
    // The blank second key is left out and not sent as NULL, so K3 moves up to be the fourth
    // argument. The kind is trimmed before it goes into the file name.
    EXPECT_EQ(callsTo(QStringLiteral("exp_grn")),
              QStringList{QStringLiteral("exp_grn  N'GRN20261212140000123.CSV',  N'DEMO',  N'RC1',  N'K3'")});
    EXPECT_EQ(readBytes(data(QStringLiteral("EXPORT/GRN20261212140000123.CSV"))), QByteArray("\"RC1\",\"5\"\r\n"));
    // The record keeps the arguments as they were passed: " GRN " still has its blanks and the
    // empty key still has its place between the commas.
    EXPECT_EQ(db.texts().last(), debugCall(QStringLiteral("ExportProcedure : frmReceipt"),
                                           QStringLiteral("EXPORT RECEIPT():  GRN , DEMO, RC1, , K3")));
    EXPECT_TRUE(ui().messages().isEmpty());
}

// Runs one export per combination of method and extension and checks four things together:
// queries, commands, queue requests and files. This way a method that does its own work but also
// that of another is noticed.
TEST_F(ClientExportTest, MethodsAndExtensions)
{
    struct Case {
        const char* method;
        const char* extension;
        bool runs;       // the export procedure runs as a query
        bool command;    // ... as a command
        bool queued;
        const char* file; // written under EXPORT, "" for none
    };
    // Blank and FTP both write a file, "Queue" stores a request and "consol" runs the procedure as
    // a command without a file. A blank extension gives CSV, and a given one keeps its letter case
    // in the file name.
    const QList<Case> cases{
        {"", "", true, false, false, "GRN20261212140000123.CSV"},
        {"Queue", "", false, false, true, ""},
        {"consol", "", false, true, false, ""},
        {"FTP", "txt", true, false, false, "GRN20261212140000123.txt"},
        {"", "XLS", true, false, false, "GRN20261212140000123.XLS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + "/" + c.extension);
        // The number and clock are fixed, so the cases would write files of the same name. Without
        // removing the folder, a file from an earlier case could satisfy or spoil the checks of a
        // later one.
        QDir(data(QStringLiteral("EXPORT"))).removeRecursively();
        db.clearCalls();
        interfaceParam(QStringLiteral("INTERFACE_EXPORT_METHOD"), QString::fromLatin1(c.method));
        interfaceParam(QStringLiteral("EXPORT_FILE_EXT"), QString::fromLatin1(c.extension));
        // The first key is blank and the second filled, so RC1 should take the place of the blank
        // one in the procedure's arguments.
        EXPECT_TRUE(ExportProcedure(QStringLiteral("GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                                    QString(), QStringLiteral("RC1"), QString(), QStringLiteral("L")));
        int queries = 0, commands = 0;
        // The same procedure can be sent in two ways with the same text, so the recorded command
        // flag and not the text tells them apart.
        for (const auto& call : db.calls()) {
            if (call.text.startsWith(QStringLiteral("exp_grn")))
                (call.command ? commands : queries)++;
        }
        EXPECT_EQ(queries, c.runs ? 1 : 0);
        EXPECT_EQ(commands, c.command ? 1 : 0);
        // The key given second is the procedure's third argument.
        if (c.runs || c.command) {
            EXPECT_TRUE(db.textsTo(QStringLiteral("exp_grn")).first().endsWith(QStringLiteral("N'DEMO',  N'RC1'")));
        }
        // Unlike the procedure call, the queue request has fixed positions: blank keys are sent as
        // NULL before and after RC1 and are not closed up.
        EXPECT_EQ(db.textsTo(QStringLiteral("interface_queue_insert")),
                  c.queued ? QStringList{QStringLiteral(
                                 "interface_queue_insert  N'GRN',  N'EXPORT RECEIPT',  N'DEMO', NULL,  N'RC1', NULL,  "
                                 "N'ADMIN',  N'VB - ExportProcedure'")}
                           : QStringList{});
        const QString file = QString::fromLatin1(c.file);
        if (file.isEmpty()) {
            // QDir's isEmpty is also true for a folder that does not exist, so this holds whether
            // or not the export made EXPORT.
            EXPECT_TRUE(QDir(data(QStringLiteral("EXPORT"))).isEmpty());
        } else {
            // For txt the values are joined with neither quotes nor separator, so "RC1" and 5
            // become "RC15". The XLS case has the same bytes as CSV; the extension changes the
            // name and not the content.
            EXPECT_EQ(readBytes(data(QStringLiteral("EXPORT/") + file)),
                      file.endsWith(QStringLiteral("txt")) ? QByteArray("RC15\r\n") : QByteArray("\"RC1\",\"5\"\r\n"));
        }
    }
}

// No parameter names a procedure for SO, so the name comes from get_report_procedure. That name is
// not a plain one, which ends the export after the number has been drawn and the folder made but
// before a file or a log record.
TEST_F(ClientExportTest, CatalogueFallbackAndAnInvalidProcedureStillDrawTheNumberAndMakeTheFolder)
{
    db.on(framework::callText(QStringLiteral("get_report_procedure "),
                              {QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT_SALESORDER")}),
          Response::row({QStringLiteral("ref_name")}, {QStringLiteral("exp_so; drop")}));
    EXPECT_FALSE(ExportProcedure(QStringLiteral("SO"), QStringLiteral("EXPORT_SALESORDER"), QStringLiteral("DEMO"),
                                 QStringLiteral("SO1"), QString(), QString(), QString()));
    // Shows that the client's own parameter was asked for, once, before the catalogue supplied the
    // name.
    EXPECT_EQ(db.count(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_INTERFACE',  "
                                      "N'EXPORT_SO_PROCEDURE'")),
              1);
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 1);
    EXPECT_TRUE(QFileInfo(data(QStringLiteral("EXPORT"))).isDir());
    // Not a plain name: never sent, not even to be validated.
    EXPECT_EQ(db.count(QStringLiteral("validate_procedure")), 0);
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Stored procedure INVALID. Please contact implementation "
                                                         "team.\r\r • exp_so; drop")});
    // The debug record belongs to a completed export, so a refused one leaves none.
    EXPECT_EQ(db.count(QStringLiteral("ins_application_log")), 0);
}

TEST_F(ClientExportTest, NoRowsSaysSoWithoutADebugRecord)
{
    // Replaces the fixture's answer with a column but no rows, which is a successful call with
    // nothing to write and not a failure.
    db.on(QStringLiteral("exp_grn"), Response::rows({QStringLiteral("a")}, {}));
    ExportProcedure(QStringLiteral("GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                    QStringLiteral("RC1"), QString(), QString(), QString());
    EXPECT_EQ(ui().prompts(),
              QStringList{QStringLiteral("There is no data based on specified parametera.\r\r • Please review.")});
    EXPECT_EQ(db.count(QStringLiteral("ins_application_log")), 0);
}

TEST_F(ClientExportTest, PickInProgressOnlyWithItsParameter)
{
    // Without the parameter the advice stops before drawing a number, in contrast to the invalid
    // procedure above, which uses one up.
    PickInProgressAdvice(QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("SO9"));
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 0);
    // The value is the name of another parameter and not of a procedure: PICK_IN_PROGRESS leads to
    // ORDER_CONFIRM_IN, and that leads to exp_grn.
    interfaceParam(QStringLiteral("PICK_IN_PROGRESS"), QStringLiteral("ORDER_CONFIRM_IN"));
    PickInProgressAdvice(QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("SO9"));
    EXPECT_EQ(callsTo(QStringLiteral("exp_grn")),
              QStringList{QStringLiteral("exp_grn  N'PIPA20261212140000123.CSV',  N'DEMO',  N'CUST01',  N'SO9'")});
    // The base code in the record is the parameter's value, and the comma after SO9 stands for the
    // empty third key.
    EXPECT_EQ(db.texts().last(), debugCall(QStringLiteral("ExportProcedure : PickInProgressAdvice"),
                                           QStringLiteral("ORDER_CONFIRM_IN(): PIPA, DEMO, CUST01, SO9,")));
}

// The name is passed as a variable and read back after each call, because iDataExport replaces it
// with the full path of the export. The customer serves to find the procedure and does not appear
// among the procedure's arguments.
TEST_F(ClientExportTest, IDataExportNamesCustomerProceduresAndWorkbooks)
{
    param(QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("CUSTOMER_PARAMETER"),
          QStringLiteral("ADV_SP"), QStringLiteral("exp_grn"));
    param(QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("CLIENT_INTERFACE"),
          QStringLiteral("EXPORT_FILE_EXT"), QStringLiteral("CSV"));
    QString name = QStringLiteral("PREFIX123");
    iDataExport(name, QStringLiteral("ADV_SP"), QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("SO1"),
                QString(), QString(), QStringLiteral("Caller"));
    EXPECT_EQ(platform::localPath(name), data(QStringLiteral("EXPORT/PREFIX123.CSV")));
    EXPECT_EQ(callsTo(QStringLiteral("exp_grn")),
              QStringList{QStringLiteral("exp_grn  N'PREFIX123.CSV',  N'DEMO',  N'SO1'")});
    // This route has no event kind, so the first value after the colon is empty.
    EXPECT_EQ(db.texts().last(),
              debugCall(QStringLiteral("iDataExport : Caller"), QStringLiteral("ADV_SP(): , DEMO, SO1, ,")));

    // An extension already in the name wins over the CSV set for the customer; otherwise the file
    // would not be a workbook.
    name = QStringLiteral("PREFIX123.XLSX");
    iDataExport(name, QStringLiteral("ADV_SP"), QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("SO1"),
                QString(), QString(), QString());
    // An XLSX workbook is a ZIP archive, and those begin with the bytes "PK", so this tells a real
    // workbook from text saved under that extension.
    EXPECT_EQ(readBytes(platform::localPath(name)).left(2), QByteArray("PK"));

    // Blank: the hour and the next number; the queue request has no base and "VB -".
    interfaceParam(QStringLiteral("INTERFACE_EXPORT_METHOD"), QStringLiteral("QUEUE"));
    name.clear();
    iDataExport(name, QStringLiteral("ADV_SP"), QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("SO2"),
                QString(), QString(), QString());
    // The caller gets a complete path even though the work was only queued. With no prefix given,
    // the name is just the date, the hour and the number: 20261212, 14 and 0000123.
    EXPECT_EQ(platform::localPath(name), data(QStringLiteral("EXPORT/20261212140000123.CSV")));
    EXPECT_EQ(db.textsTo(QStringLiteral("interface_queue_insert")).last(),
              QStringLiteral("interface_queue_insert NULL,  N'ADV_SP',  N'DEMO',  N'SO2', NULL, NULL,  N'ADMIN',  N'VB -'"));

    // No procedure for the code.
    ui().clear();
    iDataExport(name, QStringLiteral("NONE_SP"), QStringLiteral("DEMO"), QStringLiteral("CUST01"), QString(), QString(),
                QString(), QString());
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("No procedure defined. Please contact implementation "
                                                         "team.\r\r • NONE_SP")});
}

// One advice produces two exports with the same procedure, told apart by their prefixes: first the
// advice file, then the file meant for the mail.
TEST_F(ClientExportTest, DeliveryAdviceFilesAndTheAttachmentMail)
{
    const QString c = QStringLiteral("CUSTOMER_PARAMETER");
    const QString demo = QStringLiteral("DEMO");
    const QString cust = QStringLiteral("CUST01");
    // The file type and both prefixes are given in lower case, while the expected names are in
    // capitals: "snasn" and " SO123 " give SNASNSO123.CSV, with the blanks around the order number
    // removed.
    param(demo, cust, c, QStringLiteral("DELIVERY_ASN_FILETYPE"), QStringLiteral("csv"));
    param(demo, cust, c, QStringLiteral("DELIVERY_SN_ASN_SP"), QStringLiteral("exp_grn"));
    param(demo, cust, c, QStringLiteral("DELIVERY_SN_ASN_PREFIX"), QStringLiteral("snasn"));
    param(demo, cust, c, QStringLiteral("DELIVERY_ASN_SN_EMAIL_ATTACH_SP"), QStringLiteral("exp_grn"));
    param(demo, cust, c, QStringLiteral("DELIVERY_ASN_SN_EMAIL"), QStringLiteral("mail_sp"));
    param(demo, cust, c, QStringLiteral("DELIVERY_ASN_SN_EMAIL_ATTACH_PREFIX"), QStringLiteral("att"));
    EmailDeliveryAdvice(demo, cust, QStringLiteral(" SO123 "), QStringLiteral("DO1"));
    // These names hold prefix and order without a date or number, so the same order gives the same
    // name again. The delivery number DO1 is not among the arguments.
    EXPECT_EQ(callsTo(QStringLiteral("exp_grn")),
              (QStringList{QStringLiteral("exp_grn  N'SNASNSO123.CSV',  N'DEMO',  N'SO123'"),
                           QStringLiteral("exp_grn  N'ATTSO123.CSV',  N'DEMO',  N'SO123'")}));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("EXPORT/SNASNSO123.CSV"))));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("EXPORT/ATTSO123.CSV"))));
    // The delivery e-mail and the advice e-mail each look at the client's switch first.
    EXPECT_EQ(db.count(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'EMAIL_PARAMETER',  N'EMAIL_ENABLED'")),
              2);
}

TEST_F(ClientExportTest, WaybillNamesByClientOrderAndStampAndTakesTheNextFreeSecond)
{
    // A blank carrier ends the routine before it asks the database anything, so not even the
    // carrier record is read.
    ExportWaybill(QStringLiteral(" "), QStringLiteral("DEMO"), QStringLiteral("SO123"), QStringLiteral("DO1"));
    EXPECT_TRUE(db.texts().isEmpty());
    // The separator goes between the quoted values of the file, and the blank file type gives CSV.
    db.on(QStringLiteral("entity_master_get"),
          Response::row({QStringLiteral("ftp_folder"), QStringLiteral("waybill_procedure"), QStringLiteral("separator"),
                         QStringLiteral("file_type")},
                        {data(QStringLiteral("WB")) + u'/', QStringLiteral("wb_sp"), QStringLiteral(";"), QString()}));
    db.on(QStringLiteral("wb_sp"), Response::rows({QStringLiteral("a"), QStringLiteral("b")}, {{1, 2}}));
    QDir().mkpath(data(QStringLiteral("WB")));
    ExportWaybill(QStringLiteral("HAULCO"), QStringLiteral("C01"), QStringLiteral("SO123"), QStringLiteral("DO1"));
    // The test clock gives both calls the same time, so the second finds its first choice of name
    // taken.
    ExportWaybill(QStringLiteral("HAULCO"), QStringLiteral("C01"), QStringLiteral("SO123"), QStringLiteral("DO1"));
    // The waybill procedure gets client, order and delivery but no file name, unlike the export
    // procedures above.
    EXPECT_EQ(callsTo(QStringLiteral("wb_sp")).first(), QStringLiteral("wb_sp  N'C01',  N'SO123',  N'DO1'"));
    // 12 December 2026 14:05:09: no minutes in the stamp; the second file the next second.
    EXPECT_EQ(readBytes(data(QStringLiteral("WB/C01SO1232612121409.CSV"))), QByteArray("\"1\";\"2\"\r\n"));
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("WB/C01SO1232612121410.CSV"))));

    // A procedure that is not a plain name is never run.
    db.on(QStringLiteral("entity_master_get"),
          Response::row({QStringLiteral("waybill_procedure")}, {QStringLiteral("wb_sp 'x'")}));
    // wb_sp ran twice above, so the record is emptied to let a count of 0 speak for the next call
    // alone.
    db.clearCalls();
    ExportWaybill(QStringLiteral("HAULCO"), QStringLiteral("C01"), QStringLiteral("SO123"), QStringLiteral("DO1"));
    EXPECT_EQ(db.count(QStringLiteral("wb_sp")), 0);
}

// A step that fails ends the waybill with the error logged under the routine's own label;
// a carrier without a record, without a procedure or a procedure without rows writes
// nothing and says nothing.
TEST_F(ClientExportTest, WaybillFailuresAreLoggedAndNothingElseIs)
{
    const QStringList carrierColumns{QStringLiteral("ftp_folder"), QStringLiteral("waybill_procedure"),
                                     QStringLiteral("separator"), QStringLiteral("file_type")};
    // A complete carrier with blank folder, separator and type. The folder being blank is why the
    // missing file is looked for under EXPORT at the end of the loop.
    const Response carrier = Response::row(carrierColumns, {QString(), QStringLiteral("wb_sp"), QString(), QString()});
    struct Case {
        const char* name;
        Response entity;
        Response procedure;
        const char* logged; // the error's description in the log box, "" for none
    };
    // The first two cases fail at the two database steps, and the other three stop with nothing to
    // write. Where the routine should end before the procedure, the empty procedure answer is just
    // a filler.
    const Case cases[] = {
        {"the carrier cannot be read", Response::failure(208, QStringLiteral("Invalid object name 'entity'.")),
         Response::empty(), "Invalid object name 'entity'."},
        {"the procedure is refused", carrier,
         Response::failure(2812, QStringLiteral("Could not find stored procedure 'wb_sp'.")),
         "Could not find stored procedure 'wb_sp'."},
        {"no carrier record", Response::rows(carrierColumns, {}), Response::empty(), ""},
        {"no waybill procedure", Response::row(carrierColumns, {QString(), QString(), QString(), QString()}),
         Response::empty(), ""},
        {"no rows", carrier, Response::rows({QStringLiteral("a")}, {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts gather across the cases, so without this the error of one case would be counted
        // in the next.
        ui().clear();
        db.on(QStringLiteral("entity_master_get"), c.entity);
        db.on(QStringLiteral("wb_sp"), c.procedure);
        ExportWaybill(QStringLiteral("HAULCO"), QStringLiteral("C01"), QStringLiteral("SO123"), QStringLiteral("DO1"));
        QStringList logged;
        // Picks out the error boxes by the routine's label, matched letter for letter as the log
        // prints it. Other prompts do not disturb the count of one.
        for (const QString& prompt : ui().prompts())
            if (prompt.contains(QStringLiteral("Called From      = ExsportWaybill")))
                logged << prompt;
        // Tests the first character, so "" marks a case that must stay silent.
        if (*c.logged) {
            ASSERT_EQ(logged.size(), 1) << ui().prompts().join('|').toStdString();
            EXPECT_TRUE(logged.first().contains(QStringLiteral("Command          = \r"))) << "no command text";
            EXPECT_TRUE(logged.first().contains(QString::fromLatin1(c.logged))) << logged.first().toStdString();
        } else {
            // Stricter than the branch above: here no prompt of any kind is accepted, and not
            // merely none with the routine's label.
            EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join('|').toStdString();
        }
        // Applies to failing and silent cases alike. The pattern leaves the stamp open, so a file
        // under any time would be found.
        EXPECT_TRUE(QDir(data(QStringLiteral("EXPORT"))).entryList({QStringLiteral("C01SO123*")}).isEmpty());
    }
}

// A customer parameter the server cannot read ends the delivery advice, logged with the
// mail procedure and attachment reached so far.
TEST_F(ClientExportTest, DeliveryAdviceEndsLoggedWhenAParameterCannotBeRead)
{
    const QString c = QStringLiteral("CUSTOMER_PARAMETER");
    // Gives the advice a procedure, so it goes on to read the prefix, which is the read that
    // fails.
    param(QStringLiteral("DEMO"), QStringLiteral("CUST01"), c, QStringLiteral("DELIVERY_SN_ASN_SP"),
          QStringLiteral("exp_grn"));
    // Registered with the full call text so that this one parameter fails while others are still
    // answered.
    db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO',  N'CUST01',  N'CUSTOMER_PARAMETER',  N'DELIVERY_SN_ASN_PREFIX'"),
          Response::failure(1205, QStringLiteral("Transaction was deadlocked.")));
    EmailDeliveryAdvice(QStringLiteral("DEMO"), QStringLiteral("CUST01"), QStringLiteral("SO123"), QStringLiteral("DO1"));
    // The procedure was known by then, but without its prefix the file name would be incomplete,
    // so the export must not start.
    EXPECT_EQ(db.count(QStringLiteral("exp_grn")), 0) << "no advice file under a name half read";
    QStringList logged;
    for (const QString& prompt : ui().prompts())
        if (prompt.contains(QStringLiteral("Called From      = EmailDeliveryAdvice : 15")))
            logged << prompt;
    ASSERT_EQ(logged.size(), 1) << ui().prompts().join('|').toStdString();
    // The dash separates mail procedure and attachment. Both sides are blank because neither had
    // been reached when the read failed.
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Command          =  - \r")));
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Transaction was deadlocked.")));
    // The closing quote after EMAIL keeps the longer names, such as
    // DELIVERY_ASN_SN_EMAIL_ATTACH_SP, from being taken for this one.
    EXPECT_EQ(db.count(QStringLiteral("client_parameter_tbl_get  N'DEMO',  N'CUST01',  N'CUSTOMER_PARAMETER',"
                                      "  N'DELIVERY_ASN_SN_EMAIL'")),
              0)
        << "the advice ended there";
}

// Joins two rules on one export: the file goes out by mail when the client has an address, and an
// event kind containing path steps still ends up as a plain file name inside EXPORT.
TEST_F(ClientExportTest, TheWrittenFileIsMailedToTheClientAndStoredNamesStayInTheFolder)
{
    testsupport::RecordingMail mail;
    // The blanks around the address are deliberate: the recipient below is expected without them.
    interfaceParam(QStringLiteral("CLIENT_EMAIL_ADDRESS"), QStringLiteral(" it@client.example "));
    db.on(QStringLiteral("get_system_config  N'EMAIL_SMTP_SERVER'"),
          Response::row({QStringLiteral("cfg_value")}, {QStringLiteral("smtp.example")}));
    db.on(QStringLiteral("employee_master_field_get"), Response::row({QStringLiteral("email")}, {QStringLiteral("admin@x.example")}));
    ExportProcedure(QStringLiteral("..\\..\\GRN"), QStringLiteral("EXPORT RECEIPT"), QStringLiteral("DEMO"),
                    QStringLiteral("RC1"), QString(), QString(), QString());
    // The backslashes of "..\..\GRN" are gone and "_._GRN" remains, so the name has no folder part
    // left and the usual stamp and number follow it.
    const QString written = data(QStringLiteral("EXPORT/_._GRN20261212140000123.CSV"));
    EXPECT_TRUE(QFileInfo::exists(written));
    ASSERT_EQ(mail.sent().size(), 1);
    EXPECT_EQ(mail.sent().first().message.recipients, QStringList{QStringLiteral("it@client.example")});
    EXPECT_EQ(mail.sent().first().message.subject, QStringLiteral("Interface File Attached"));
    EXPECT_EQ(mail.sent().first().message.body, QStringLiteral("File Attached"));
    // The server receives the file written: its name and its bytes.
    ASSERT_EQ(mail.sent().first().message.attachedFiles.size(), 1);
    EXPECT_EQ(mail.sent().first().message.attachedFiles.first().fileName, QFileInfo(written).fileName());
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the attachment with the file on disk, so a mail sent before the file was completely
    // written would fail here.
    EXPECT_EQ(mail.sent().first().message.attachedFiles.first().content, file.readAll());
}
