// The customer procedures on the demo installation: what a save stores is what the
// record, the list, the look-ups, the getters and the list fillers read back; the
// refusals; the delete's protection; the look-up kinds; and both reports exported to
// PDF and read back.

#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "controls/ComboBox.h"
#include "framework/ListFillers.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "reports/ReportClass.h"
#include "server/procedures/Parties.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// One row per record, the named columns as text joined by "|".
QStringList rowsOf(const QString& call, const QStringList& columns)
{
    QStringList rows;
    // A missing answer is recorded as a non-fatal failure and gives an empty list. The test is
    // therefore still marked failed where the caller expects no rows and its comparison passes.
    auto rs = ExecuteSQL(call);
    if (!rs) {
        ADD_FAILURE() << "no answer: " << call.toStdString();
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        // Cells follow the order of the caller's columns, not of the result set. An empty cell
        // leaves nothing between its bars, so a row whose last column is blank ends in "|".
        QStringList cells;
        for (const QString& column : columns)
            cells << rs->Text(column);
        rows << cells.join(u'|');
    }
    return rows;
}

// For calls that answer with a status row: the first row is read. Without one, a failure is
// recorded and a default StatusRow goes back, so the caller's own checks still run and may add
// further failures.
StatusRow statusOf(const QString& call)
{
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof()) {
        ADD_FAILURE() << "no status: " << call.toStdString();
        return {};
    }
    return StatusRow::read(*rs);
}

// The 44 positions with a few set; the rest NULL.
QString saveCall(const QMap<int, QString>& set)
{
    QStringList args;
    for (int pos = 1; pos <= 44; ++pos) {
        // A position missing from the map gives an empty string, just as a blank value does, so
        // both are sent as NULL. That is how the "blank customer" case, with "" at position 5,
        // reaches the server.
        const QString value = set.value(pos);
        // Positions 31 and 42 go out as bare numbers, so "1.5" at 31 arrives as 1.5 and not as
        // quoted text. Other values become N'...' literals with inner quotes doubled, which keeps
        // a name containing an apostrophe in one argument.
        if (value.isEmpty())
            args << QStringLiteral("NULL");
        else if (pos == 31 || pos == 42)
            args << value;
        else
            args << QStringLiteral(" N'") + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return QStringLiteral("customer_master_update ") + args.join(QStringLiteral(", "));
}

// A complete record that the server accepts, keyed by argument position. Tests copy it and
// overwrite one entry, so an outcome can be traced to that entry. Examples of where positions come
// back: 26 as full_pick_flag, 37 as pick_window, 39 as State and 42 as pallet_length.
QMap<int, QString> newco()
{
    return {{1, "ADMIN"}, {2, "Y"}, {3, "ACTIVE"}, {4, "DEMO"}, {5, "NEWCO"}, {6, "New Company"},
            {7, "Nadia"}, {8, "1 Jalan Baru"}, {10, "Klang"}, {11, "MY"}, {12, "41000"}, {13, "+60 3 1234"},
            {15, "buy@newco.example"}, {19, "NewCo Accounts"}, {26, "N"}, {27, "Y"}, {28, "FEFO"},
            {29, "955"}, {31, "100"}, {37, "2"}, {39, "SGR"}, {42, "8"}};
}

// Adds nothing to ServerTest. It exists because GoogleTest names a suite after its fixture class,
// and the instantiation at the end of the file refers to that name.
class CustomerServer : public testsupport::ServerTest {};

} // namespace

TEST_P(CustomerServer, ASavedCustomerReadsBackEverywhere)
{
    // Client DEMO has no NEWCO yet, so this save must answer "created". The same call further
    // down, with the same client and code, must answer "updated".
    StatusRow saved = statusOf(saveCall(newco()));
    EXPECT_EQ(saved.sqlstatus, 0) << saved.sqlmsg.toStdString();
    EXPECT_EQ(saved.sqlmsg, "Customer NEWCO created.");

    // The expected text lists the values in the order of the requested columns, not of the save
    // positions: 100 (position 31), then 8 (position 42), then 2 (position 37). Building was never
    // set, hence the closing bar.
    EXPECT_EQ(rowsOf("exec get_customer_info  N'DEMO',  N'NEWCO'",
                     {"customer_name", "Status", "contact_person", "Street", "Town", "State", "Country", "post_code",
                      "Phone", "email", "bill_to", "full_pick_flag", "backorder", "pick_by", "ean_code", "pallet_seq",
                      "pallet_length", "pick_window", "Building"}),
              QStringList{"New Company|ACTIVE|Nadia|1 Jalan Baru|Klang|SGR|MY|41000|+60 3 1234|buy@newco.example|"
                          "NewCo Accounts|N|Y|FEFO|955|100|8|2|"});
    // The same procedure acts as a list when given a pattern and N'CUSTPROFILER1'. One row is
    // expected, so this relies on no other DEMO customer having a code that begins with N.
    EXPECT_EQ(rowsOf("get_customer_info  N'DEMO',  N'N%', NULL, NULL,  N'CUSTPROFILER1'", {"Customer", "Status"}),
              QStringList{"NEWCO|ACTIVE"});
    EXPECT_EQ(rowsOf("frmPopupHelp_grid_get  N'CUSTOMER',  N'DEMO',  N'NEW%',  N'CODE'", {"Customer"}),
              QStringList{"NEWCO"});
    EXPECT_EQ(Get_Customer_Name("DEMO", "NEWCO"), "New Company");
    EXPECT_TRUE(Customer_Info_Exists("DEMO", "NEWCO"));

    // A second save updates; its delivery addresses reach the delivery list filler.
    QMap<int, QString> changed = newco();
    // Positions 4 and 5, the client and customer codes, stay as they were. Changing either would
    // address a different customer and create it instead of updating this one.
    changed[6] = "New Company Bhd";
    EXPECT_EQ(statusOf(saveCall(changed)).sqlmsg, "Customer NEWCO updated.");
    EXPECT_EQ(Get_Customer_Name("DEMO", "NEWCO"), "New Company Bhd");
    EXPECT_EQ(statusOf("update_customer_delivery  N'DEMO',  N'NEWCO',  N'WEST', N'West store', NULL, N'9 Jalan Barat',"
                       " NULL, N'Klang', N'MY', N'41200', NULL, NULL, NULL, N'Back door', N'ADMIN', NULL, N'SEL',"
                       " N'Y', N'/maps/west.pdf', NULL, N'KLANG-VALLEY', N'4'")
                  .sqlstatus,
              0);
    // The combo has no parent, so it is owned by this scope. NEWCO has just the WEST address saved
    // above, which is why one entry is expected at index 0.
    controls::ComboBox list(nullptr, 2);
    EXPECT_TRUE(Load_Customer_Delivery_Combo(&list, "DEMO", "NEWCO"));
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.List(0), "WEST");
    EXPECT_EQ(rowsOf("get_customer_delivery  N'DEMO',  N'NEWCO',  N'WEST'",
                     {"DELIVER_TO", "deliver_street", "deliver_state", "instruction", "map_filename", "route_id",
                      "drop_seq"}),
              QStringList{"West store|9 Jalan Barat|SEL|Back door|/maps/west.pdf|KLANG-VALLEY|4"});
}

TEST_P(CustomerServer, BadValuesAreRefusedWithAMessageAndNothingChanges)
{
    // Each case spoils a single position of an otherwise valid record, so the message can come
    // from that value alone. The long code has 51 characters, one more than the limit of 50.
    const struct {
        const char* name;
        int pos;
        QString value;
        const char* message;
    } cases[] = {
        {"unknown client", 4, "NOSUCH", "Invalid client code."},
        {"blank customer", 5, "", "Please specify the customer code."},
        {"long customer", 5, QString(51, u'X'), "The customer code is limited to 50 characters."},
        {"blank name", 6, "", "Please specify the customer name."},
        {"unknown status", 3, "GONE", "Invalid customer status."},
        {"EAN with a letter", 29, "95A", "Invalid EAN code."},
        {"EAN country with a sign", 30, "-6", "Invalid EAN country code."},
        {"pallet number not whole", 31, "1.5", "The last pallet number must be a whole number."},
        {"pick window in words", 37, "two", "The pick window must be a whole number."},
    };
    for (const auto& c : cases) {
        QMap<int, QString> values = newco();
        values[c.pos] = c.value;
        const StatusRow status = statusOf(saveCall(values));
        EXPECT_EQ(status.sqlstatus, -1) << c.name;
        EXPECT_EQ(status.sqlmsg, QLatin1String(c.message)) << c.name;
    }
    // Covers the cases that kept DEMO and NEWCO: had one of them been stored despite its refusal,
    // the customer would exist by now.
    EXPECT_FALSE(Customer_Info_Exists("DEMO", "NEWCO"));
    // A status typed in another letter case is stored as the status.
    QMap<int, QString> values = newco();
    values[3] = "inactive";
    // This save also creates the NEWCO that the calls below work on. Without it they would run
    // against a customer that does not exist, and their own checks would not be what is tested.
    EXPECT_EQ(statusOf(saveCall(values)).sqlstatus, 0);
    EXPECT_EQ(rowsOf("exec get_customer_info  N'DEMO',  N'NEWCO'", {"Status"}), QStringList{"INACTIVE"});

    // Arguments are spelled out because these calls belong to several procedures.
    // REFERENCE-OF-21-CHARS is exactly 21 characters long, one over the limit of 20, and '3rd'
    // starts with a digit but is still not a whole number.
    const struct {
        const char* call;
        const char* message;
    } others[] = {
        {"update_customer_delivery  N'DEMO',  N'NOBODY',  N'X'", "Customer NOBODY does not exist."},
        {"update_customer_delivery  N'DEMO',  N'NEWCO', NULL", "Please specify the delivery code."},
        {"update_customer_delivery  N'DEMO',  N'NEWCO',  N'X', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
         " NULL, NULL, N'ADMIN', NULL, NULL, N'Y', NULL, NULL, NULL, N'3rd'",
         "The drop must be a whole number."},
        {"delivery_instruction_update  N'DEMO',  N'NEWCO', NULL, NULL, N'PICKING', N'x', N'ADMIN'",
         "Please specify reference."},
        {"delivery_instruction_update  N'DEMO',  N'NEWCO', N'R1', NULL, N'NOSUCH', N'x', N'ADMIN'",
         "Invalid instruction type."},
        {"delivery_instruction_update  N'DEMO',  N'NEWCO', N'REFERENCE-OF-21-CHARS', NULL, NULL, N'x', N'ADMIN'",
         "The reference is limited to 20 characters."},
        {"delivery_instruction_delete  N'DEMO',  N'NEWCO', N'NONE', N'ADMIN'", "Instruction NONE does not exist."},
        {"delete_customer_delivery  N'DEMO',  N'NEWCO', N'NONE', N'ADMIN'", "Delivery address NONE does not exist."},
        {"delete_customer  N'DEMO',  N'NOBODY', N'ADMIN'", "Customer NOBODY does not exist."},
    };
    for (const auto& o : others) {
        const StatusRow status = statusOf(QString::fromLatin1(o.call));
        EXPECT_EQ(status.sqlstatus, -1) << o.call;
        EXPECT_EQ(status.sqlmsg, QLatin1String(o.message)) << o.call;
    }
}

TEST_P(CustomerServer, ACustomerStillNamedIsNotDeletedAndADeleteTakesItsAddressesAlong)
{
    ASSERT_EQ(statusOf(saveCall(newco())).sqlstatus, 0);
    // The instruction is there to be looked for after the delete. It does not itself protect the
    // customer: the final delete succeeds while it is still stored. {d'...'} is the ODBC escape
    // for a date.
    ASSERT_EQ(statusOf("delivery_instruction_update  N'DEMO',  N'NEWCO', N'R1', {d'2030-01-01'}, N'PICKING',"
                       " N'Pick early', N'ADMIN'")
                  .sqlstatus,
              0);
    // The row is written straight to the table. Its owner column names NEWCO, and with a quantity
    // of 5 it counts as a reference; the same row at quantity 0 does not.
    ASSERT_TRUE(installation_->exec("INSERT INTO stock (client, item, warehouse, location, qty, owner)"
                                    " VALUES ('DEMO', 'ITEM001', 'WH01', 'A-01-01-1', 5, 'NEWCO')"));
    StatusRow refused = statusOf("delete_customer  N'DEMO',  N'NEWCO',  N'ADMIN'");
    EXPECT_EQ(refused.sqlstatus, -1);
    EXPECT_EQ(refused.sqlmsg, "Customer NEWCO cannot be deleted.");
    EXPECT_EQ(refused.sqlmsg2, "It is still named by stock it owns. Set its status to INACTIVE instead.");

    // Stock used up no longer names it; documents of other areas register themselves the
    // same way (here rows of a table every installation has stand for them).
    ASSERT_TRUE(installation_->exec("UPDATE stock SET qty = 0 WHERE owner = 'NEWCO'"));
    ASSERT_TRUE(installation_->exec("INSERT INTO client_parameter (client, customer, param_group, param_code)"
                                    " VALUES ('DEMO', 'NEWCO', 'TEST OPEN ORDER', 'SO1')"));
    // Gives the table, its client and customer columns, the words used in the refusal, and a
    // condition limiting which rows count. The fourth value reappears in the message as "still
    // named by open sales orders".
    const server::procedures::CustomerReference orders{"client_parameter", "client", "customer",
                                                       "open sales orders", "param_group = 'TEST OPEN ORDER'"};
    server::procedures::registerCustomerReference(orders);
    EXPECT_EQ(statusOf("delete_customer  N'DEMO',  N'NEWCO',  N'ADMIN'").sqlmsg2,
              "It is still named by open sales orders. Set its status to INACTIVE instead.");
    // The client_parameter row stays in place, so the delete below can succeed only if this
    // registration supersedes the first one. Its condition, 1 = 0, matches no row. Dropping this
    // step would leave the reference blocking the delete.
    server::procedures::CustomerReference none = orders;
    none.condition = QStringLiteral("1 = 0");
    server::procedures::registerCustomerReference(none);

    EXPECT_EQ(statusOf("delete_customer  N'DEMO',  N'NEWCO',  N'ADMIN'").sqlstatus, 0);
    EXPECT_FALSE(Customer_Info_Exists("DEMO", "NEWCO"));
    // rowsOf also returns an empty list when there is no answer, but it records a failure then, so
    // this check cannot hide a failed call.
    EXPECT_TRUE(rowsOf("delivery_instruction_get  N'DEMO',  N'NEWCO'", {"reference"}).isEmpty());
}

TEST_P(CustomerServer, ListsPrefixesAndLookUpKinds)
{
    // Lists are compared in order, so a case fixes the sorting as well as the content. The
    // prefixes follow from the codes in the next case: AMANAH to AUTOMART give A, CUST01 to CUST06
    // give C, and ALL comes first.
    const struct {
        const char* call;
        QStringList columns;
        QStringList rows;
    } cases[] = {
        {"prefix_listing_get  N'CUSTOMER',  N'DEMO'", {"prefix"}, {"ALL", "A", "C"}},
        {"get_customer_info  N'DEMO', NULL, NULL, NULL,  N'CUSTPROFILER1'", {"Customer", "Status"},
         {"AMANAH|ACTIVE", "ARIF01|INACTIVE", "AUTOMART|ACTIVE", "CUST01|ACTIVE", "CUST02|ACTIVE", "CUST03|ACTIVE",
          "CUST04|ACTIVE", "CUST05|ACTIVE", "CUST06|ACTIVE"}},
        {"get_customer_info  N'DEMO',  N'A%', NULL, NULL,  N'CUSTPROFILER1'", {"Customer"},
         {"AMANAH", "ARIF01", "AUTOMART"}},
        // "_" in a typed prefix is a character, not a wildcard.
        {"get_customer_info  N'DEMO',  N'A_%', NULL, NULL,  N'CUSTPROFILER1'", {"Customer"}, {}},
        {"get_customer_delivery  N'DEMO',  N'AMANAH', NULL,  N'CUSTPROFILER2'", {"delivery", "route_id"},
         {"AMANAH|KL-CENTRAL", "AMANAH-PJ|KLANG-VALLEY"}},
        {"delivery_instruction_get  N'DEMO',  N'AMANAH'", {"reference", "instruction_type"},
         {"FEFO-ONLY|PICKING", "DOCK-HOURS|DELIVERY"}},
        {"frmPopupHelp_grid_get  N'ENTITY',  N'BEST', NULL, NULL, NULL", {"Entity"}, {"BESTMART"}},
        {"frmPopupHelp_grid_get  N'ENTITY', NULL, NULL, NULL,  N'express'", {"Entity"}, {"DHL"}},
        {"frmPopupHelp_grid_get  N'COUNTRY_STATE',  N'MY',  N'S'", {"State", "state_name"}, {"SGR|Selangor"}},
        {"frmPopupHelp_grid_get  N'ROUTE',  N'WH02', NULL", {"Route"}, {"SINGAPORE"}},
        {"frmPopupHelp_grid_get  N'PARAMETER',  N'CUST_DELIVERY'", {"Param_Code"}, {"PICKING", "PACKING", "DELIVERY"}},
        {"client_master_field_get  N'DEMO', 'backorder_flag' ", {"data_string"}, {"Y"}},
        {"rpt_delivery_instruction  N'DEMO',  N'AMANAH',  N'AMANAH-PJ',  N'ALL',  N'ALL'", {"reference"},
         {"FEFO-ONLY", "DOCK-HOURS"}},
        {"client_master_field_get  N'ACME', 'backorder_flag' ", {"data_string"}, {"N"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(QString::fromLatin1(c.call), c.columns), c.rows) << c.call;
}

// ---- the reports -------------------------------------------------------------------------

namespace {

// The final "-" sends the text to standard output, where it is read back. A missing tool, a run
// beyond 30 seconds or a non-zero exit code gives an empty string, so a check that some text is
// absent needs a companion check that other text is present.
QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CustomerReports : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function only, so it has to be
        // tested here before going on to use what the base prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: PDF text not checked";
        platform::setUserFilesFolder(work_.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work_.path();
        g_oLogin->m_company = QStringLiteral("Torveka Logistics");
        g_sAppTitle = QStringLiteral("Torveka WMS");
        // An empty list stands for a machine without printers, so the exports do not depend on
        // those of the machine running the tests. TearDown passes nullopt, which is no list at
        // all, to end the override.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        runner_ = reports::createReportRunner();
    }
    void TearDown() override
    {
        runner_.reset();
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    // Exports the report currently set up on g_oReport, so its name and parameters must be set
    // first. A prompt during the export counts as a failure and its text is printed, since an
    // unexpected message would otherwise show up merely as missing PDF text.
    QString exported(const QString& name)
    {
        QString file = work_.filePath(name);
        g_oReport->Export_Report(file);
        EXPECT_TRUE(testsupport::scriptedUi().prompts().isEmpty())
            << testsupport::scriptedUi().prompts().join(u'\n').toStdString();
        return pdfText(file);
    }

    QTemporaryDir work_;
    std::unique_ptr<ReportClass> runner_;
};

} // namespace

TEST_P(CustomerReports, TheCustomerListOfOneClientOrOfEveryClient)
{
    g_oReport->setReportName(QStringLiteral("Customer List.rpt"));
    g_oReport->Parm_List(1, QStringLiteral("DEMO"));
    g_oReport->setSubtitle(QStringLiteral("Customers Listing for DEMO"));
    const QString demo = exported(QStringLiteral("demo.pdf"));
    // "Customers: 9" agrees with the nine DEMO customers in the list test, including the inactive
    // ARIF01. Adding a customer to the demo data changes both expectations.
    for (const char* expected : {"Customer List", "Customers Listing for DEMO", "Client DEMO Demo Trading Co",
                                 "AMANAH", "Amanah Grocers", "INACTIVE", "Kedai Runcit Maju", "Customers: 9"})
        EXPECT_TRUE(demo.contains(QLatin1String(expected))) << expected << "\n" << demo.toStdString();
    EXPECT_FALSE(demo.contains(QLatin1String("SHOP01")));

    g_oReport->setReportName(QStringLiteral("Customer List.rpt"));
    // "All Clients" in place of a client code lifts the restriction. SHOP01, absent from the DEMO
    // report, must now appear.
    g_oReport->Parm_List(1, QStringLiteral("All Clients"));
    g_oReport->setSubtitle(QStringLiteral("Customers Listing for All Clients"));
    const QString all = exported(QStringLiteral("all.pdf"));
    for (const char* expected : {"Customers Listing for All Clients", "Client ACME", "SHOP01", "Client DEMO", "CUST03"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected << "\n" << all.toStdString();
}

TEST_P(CustomerReports, TheDeliveryInstructionsUnderTheirDeliveryAddress)
{
    g_oReport->setReportName(QStringLiteral("Delivery Instruction.rpt"));
    for (const auto& [i, v] : QList<std::pair<short, QString>>{
             {1, "DEMO"}, {2, "AMANAH"}, {3, "AMANAH-PJ"}, {4, "ALL"}, {5, "ALL"}})
        g_oReport->Parm_List(i, v);
    const QString text = exported(QStringLiteral("instructions.pdf"));
    for (const char* expected : {"Delivery Instructions", "Customer: AMANAH Amanah Grocers", "Delivery Address",
                                 "AMANAH-PJ", "Petaling Jaya", "FEFO-ONLY", "Picking instruction", "DOCK-HOURS",
                                 "Delivery instruction"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // The newest (in force) first.
    EXPECT_LT(text.indexOf(QLatin1String("FEFO-ONLY")), text.indexOf(QLatin1String("DOCK-HOURS")));

    g_oReport->setReportName(QStringLiteral("Delivery Instruction.rpt"));
    // The third parameter is now blank and the fourth narrows the instructions to DELIVERY.
    // DOCK-HOURS is of that type and stays, while FEFO-ONLY is a PICKING instruction and must drop
    // out.
    for (const auto& [i, v] : QList<std::pair<short, QString>>{
             {1, "DEMO"}, {2, "AMANAH"}, {3, ""}, {4, "DELIVERY"}, {5, "ALL"}})
        g_oReport->Parm_List(i, v);
    const QString delivery = exported(QStringLiteral("delivery.pdf"));
    EXPECT_TRUE(delivery.contains(QLatin1String("DOCK-HOURS")));
    EXPECT_FALSE(delivery.contains(QLatin1String("FEFO-ONLY")));
    EXPECT_TRUE(delivery.contains(QLatin1String("7 Jalan Tun Razak"))) << delivery.toStdString();
}

TORVEKA_ON_BOTH_ENGINES(CustomerServer);
TORVEKA_ON_BOTH_ENGINES(CustomerReports);
