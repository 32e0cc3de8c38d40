// The control-parameter pop-up against a recording database: its tabs and list for a
// client or a customer, the BILL GROUP words and flags, the value box by value type, the
// drop-down by group and code, report-relative file names, the save and delete call
// texts with their checks; the printer dialog's Cancel changing nothing.

#include "tests/config/ConfigTestSupport.h"

#include "config/frmUDFparameter.h"
#include "framework/ListSearch.h"

using namespace configtest;
using controls::ComboBox;
using controls::FlexGrid;
using testsupport::RecordingDatabase;

namespace {

// Tests pick these rows by number, counted from 1: BOOLEAN is row 1, NUMERIC row 2, the grade,
// location and printer texts rows 3 to 5, the report template row 6. A new row belongs at the end,
// and the count of six in TabsListAndCallTexts goes up with it.
Response parameterRows()
{
    return Response::rows({"default_flag", "param_value", "Param_Code", "Param_desc", "value_type"},
                          {{"N", "Y", "PARTIAL_DELIVERY", "Partial deliveries", "BOOLEAN"},
                           {"N", "3", "DELIVERY_LEAD_DAYS", "Lead days", "NUMERIC"},
                           {"N", "A", "DEFAULT_SO_GRADE", "Default grade", "TEXT"},
                           {"N", "SYSTEM", "DEFAULT_LOCATION_ASSIGN", "Location assignment", "TEXT"},
                           {"N", "", "PRINTER_APP_DEFAULT", "Default printer", "TEXT"},
                           {"N", "", "REPORT_TEMPLATE_DO", "Delivery order template", "TEXT"}});
}

// SetUp scripts the database and signs on, then a test calls open() and works the screen through
// the short helpers. Calls made while opening stay recorded, so a test can check them at once.
class UDFParameterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is emptied before the config screens are registered, since open() creates
        // the screen by its registered name.
        forms::resetRegistry();
        torveka_register_config();
        testsupport::scriptedLookups().install();
        signOn();
        // Browse_Report_File gets no folder argument, so a picked file is made relative to this
        // one. It hangs on the global login object, which is why TearDown clears it again.
        g_oLogin->m_reportPath = QStringLiteral("C:\\Reports");
        db.on("system_gridtitle_get", layout(5));
        // A standing answer is found by the start of the call text, so the two spaces before the
        // argument count. The first row becomes the tab in front, which is why the tests expect
        // CUSTOMER_PARAMETER after opening.
        db.on("parameter_get  N'CUST_UDF_GROUP'",
              Response::rows({"Param_Code", "Param_desc", "param_value"},
                             {{"CUSTOMER_PARAMETER", "Customer", ""}, {"BILL GROUP", "Billing", ""},
                              {"CLT_REPORT_FLAG", "Reports", ""}}));
        db.on("client_parameter_list_get", parameterRows());
        // The longer text answers for this one group, while the general answer above serves the
        // other groups. Its flags run Y, N, blank, one row for each state that the BILL GROUP test
        // reads back.
        db.on("client_parameter_list_get  N'DEMO',  N'CUST03',  N'BILL GROUP'",
              Response::rows({"default_flag", "param_value", "Param_Code", "Param_desc", "value_type"},
                             {{"Y", "", "STORAGE", "Storage", ""}, {"N", "", "HANDLING", "Handling", ""},
                              {"", "", "TRANSPORT", "Transport", ""}}));
        // A zero status counts as success, and a successful save reads the list again. The list
        // answer is fixed, so the reload brings back the old values.
        db.on("client_parameter_tbl_update", Response::status(0, "Parameter saved."));
        db.on("client_parameter_tbl_delete", Response::status(0, "Parameter deleted."));
    }

    void TearDown() override
    {
        closeScreen(screen);
        forms::resetRegistry();
        g_oLogin->m_reportPath.clear();
    }

    // The customer screen's opening: caption, Tag, client and customer boxes.
    void open(const QString& customer = QStringLiteral("CUST03"))
    {
        // ASSERT_TRUE returns from open() alone; the calling test runs on, so a failure here is
        // usually followed by others.
        screen = forms::create<frmUDFparameter>(QStringLiteral("frmUDFparameter"));
        ASSERT_TRUE(screen);
        screen->setCaption(QStringLiteral("Customer Configuration Parameter"));
        screen->setTag(QStringLiteral("CUST_UDF_GROUP"));
        for (const auto& [box, value] : {std::pair{"txtClient", QStringLiteral("DEMO")},
                                         {"txtClientName", QStringLiteral("Demo Trading Co")},
                                         {"txtCustomer", customer}, {"txtCustomerName", QStringLiteral("Northern")}})
            controls::setText(controls::findControl(screen, QString::fromLatin1(box)), value);
        // Tag and boxes have to be filled before Show and activate, because the opening calls
        // already carry them: the Tag as the group of parameter_get, the client and customer in
        // client_parameter_list_get.
        screen->Show();
        screen->activate();
        // Just the messages are dropped here; the recorded calls of the opening are kept for the
        // test.
        ui().clear();
    }

    // The key is the Param_Code of the parameter_get answer, for example BILL GROUP with its
    // blank.
    void chooseGroup(const char* key) { chooseTab(child<controls::TabStrip>(screen, "tabOption"), QString::fromLatin1(key)); }
    FlexGrid* list() { return grid(screen, "grdParameter"); }
    ComboBox* value() { return child<ComboBox>(screen, "cboParamValue"); }
    // The entries are read in list order, so a comparison also catches a changed order or an entry
    // added twice.
    QStringList items()
    {
        QStringList out;
        for (int i = 0; i < value()->ListCount(); ++i)
            out << value()->List(i);
        return out;
    }

    RecordingDatabase db;
    // QPointer does not own the screen; it turns null when the screen is destroyed, and TearDown
    // does the closing.
    QPointer<frmUDFparameter> screen;
};

} // namespace

TEST_F(UDFParameterTest, TabsListAndCallTexts)
{
    open();
    // value(0) gives an empty string when no such call was made, so a missing call fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("parameter_get")).value(0),
              QStringLiteral("parameter_get  N'CUST_UDF_GROUP', NULL,  N'DESC',  N'SUPERVISOR'"));
    EXPECT_EQ(db.textsTo(QStringLiteral("client_parameter_list_get")).value(0),
              QStringLiteral("client_parameter_list_get  N'DEMO',  N'CUST03',  N'CUSTOMER_PARAMETER'"));
    EXPECT_EQ(screen->currentGroup(), QStringLiteral("CUSTOMER_PARAMETER"));
    EXPECT_TRUE(child<controls::Frame>(screen, "fraCustomer")->isVisibleTo(screen));
    EXPECT_EQ(column(list(), 0).size(), 6);

    clickRow(list(), 2);
    // Row 2 holds 3, so the 4 in the expected text can come from the box alone. Description and
    // value type are sent along from the row; the NULL after the value is the flag, which matters
    // for BILL GROUP.
    type(screen, "cboParamValue", QStringLiteral("4"));
    screen->cmdSave();
    // Comparing the whole list also shows that one save sends one update.
    EXPECT_EQ(db.textsTo(QStringLiteral("client_parameter_tbl_update")),
              QStringList{"client_parameter_tbl_update N'DEMO',  N'CUST03',  N'CUSTOMER_PARAMETER',  N'DELIVERY_LEAD_DAYS',"
                          "  N'Lead days',  N'4', NULL,  N'NUMERIC',  N'USER1'"});
    EXPECT_EQ(list()->Row(), 2) << "the row stays chosen after the reload";
    // No row is clicked again: the delete takes its code from what the reload left chosen.
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("client_parameter_tbl_delete")),
              QStringList{"client_parameter_tbl_delete N'DEMO',  N'CUST03',  N'CUSTOMER_PARAMETER',  N'DELIVERY_LEAD_DAYS',"
                          "  N'USER1'"});
    EXPECT_EQ(ui().prompts().last(), QStringLiteral("Parameter deleted."));

    // A client opener: no customer frame, NULL customer.
    closeScreen(screen);
    // Without this, value(0) below would still find the list call of the first opening. The
    // scripted answers stay in force.
    db.clearCalls();
    open(QString());
    EXPECT_FALSE(child<controls::Frame>(screen, "fraCustomer")->isVisibleTo(screen));
    EXPECT_EQ(db.textsTo(QStringLiteral("client_parameter_list_get")).value(0),
              QStringLiteral("client_parameter_list_get  N'DEMO', NULL,  N'CUSTOMER_PARAMETER'"));
}

TEST_F(UDFParameterTest, BillGroupWordsAndFlags)
{
    // An unknown flag such as X reads like a blank one.
    const std::pair<const char*, const char*> words[] = {{"Y", "Default"}, {"N", "Enabled"}, {"", "Not In Use"},
                                                         {"X", "Not In Use"}};
    // billGroupState is static and is tried before any screen is open.
    for (const auto& [flag, word] : words)
        EXPECT_EQ(frmUDFparameter::billGroupState(QString::fromLatin1(flag)), QString::fromLatin1(word));
    open();
    chooseGroup("BILL GROUP");
    EXPECT_EQ(child<controls::Label>(screen, "lblParameter")->Caption(), QStringLiteral("Billing Group"));
    EXPECT_EQ(items(), (QStringList{"Not In Use", "Enabled", "Default"}));
    // The grid shows the words in place of the flags Y, N and blank of the scripted rows.
    EXPECT_EQ(column(list(), 3), (QStringList{"Default", "Enabled", "Not In Use"}));
    struct Case {
        int row;
        const char* state;
        // Quoted arguments carry an extra blank in front and NULL does not, so the blank is part
        // of the flag text: Y gives ", NULL,  N'Y', " and no flag gives ", NULL, NULL, ".
        const char* sentFlag;
    };
    // The chosen state differs from the one the row shows: row 2 is Enabled and becomes Default,
    // row 1 is Default and becomes Enabled, then Not In Use. Row 1 serves twice because the reload
    // restores its scripted flag.
    const Case cases[] = {{2, "Default", " N'Y'"}, {1, "Enabled", " N'N'"}, {1, "Not In Use", "NULL"}};
    for (const Case& c : cases) {
        db.clearCalls();
        clickRow(list(), c.row);
        Find_In_List(QString::fromLatin1(c.state), value());
        screen->cmdSave();
        const QString sent = db.textsTo(QStringLiteral("client_parameter_tbl_update")).value(0);
        EXPECT_TRUE(sent.contains(QStringLiteral(", NULL, %1, ").arg(QLatin1String(c.sentFlag)))) << sent.toStdString();
    }
}

TEST_F(UDFParameterTest, TheValueBoxFollowsTheValueType)
{
    open();
    // BOOLEAN: a list of N and Y; anything but Y shows N.
    clickRow(list(), 1);
    EXPECT_EQ(items(), (QStringList{"N", "Y"}));
    EXPECT_EQ(value()->Text(), QStringLiteral("Y"));
    // NUMERIC: what cannot be a number goes; an empty box is 0; a number being typed stays.
    clickRow(list(), 2);
    EXPECT_TRUE(items().isEmpty()) << "the BOOLEAN list is gone";
    // The keys arrive one at a time, so half-typed texts such as "-", "1." and "-0." must survive
    // or the next digit would spoil the number. "04" passes through "0", whose zero is then
    // dropped.
    const std::pair<const char*, const char*> typed[] = {
        {"12a", "12"}, {"1.5", "1.5"}, {"1.50", "1.50"}, {"-2", "-2"}, {"-0.5", "-0.5"}, {"04", "4"}};
    for (const auto& [keys, shown] : typed) {
        // With the old text selected the first key replaces it; otherwise "1.5" would be added to
        // the "12" of the case before.
        value()->lineEdit()->selectAll();
        QTest::keyClicks(value()->lineEdit(), QString::fromLatin1(keys));
        EXPECT_EQ(value()->Text(), QString::fromLatin1(shown)) << keys;
    }
    value()->setText(QString());
    EXPECT_EQ(value()->Text(), QStringLiteral("0")) << "emptied";
    // TEXT: the drop-down by group and code.
    clickRow(list(), 4);
    emit value()->DropDown();
    EXPECT_EQ(items(), (QStringList{"SYSTEM", "MANUAL"}));
    emit value()->DropDown();
    EXPECT_EQ(items(), (QStringList{"SYSTEM", "MANUAL"})) << "twice still two";
    // The look-up is answered from this queue, so the row has to be there before DropDown. The box
    // takes the first column, B, not the name beside it.
    testsupport::scriptedLookups().queueRow({QStringLiteral("B"), QStringLiteral("Grade B")});
    clickRow(list(), 3);
    emit value()->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.value(0), QStringLiteral("PARAMETER"));
    EXPECT_EQ(value()->Text(), QStringLiteral("B"));
    // A blank code asks for one.
    screen->tabOption_Click();
    emit value()->DropDown();
    EXPECT_EQ(ui().prompts().last(), QStringLiteral("Please specify parameter code"));
}

TEST_F(UDFParameterTest, ReportFlagsPrinterAndFiles)
{
    open();
    chooseGroup("CLT_REPORT_FLAG");
    EXPECT_EQ(child<controls::Label>(screen, "lblParameter")->Caption(), QStringLiteral("Report Parameter"));
    // The printer dialog: Cancel changes nothing, a choice is the value.
    clickRow(list(), 5);
    // The scripted value is blank, so a text is put in first; otherwise a Cancel that emptied the
    // box would look the same as one that left it alone.
    value()->setText(QStringLiteral("Office Laser"));
    // nullopt plays the Cancel button, a name plays the chosen printer.
    ui().queuePrinter(std::nullopt);
    emit value()->DropDown();
    EXPECT_EQ(value()->Text(), QStringLiteral("Office Laser"));
    ui().queuePrinter(QStringLiteral("Dock Printer"));
    emit value()->DropDown();
    EXPECT_EQ(value()->Text(), QStringLiteral("Dock Printer"));
    // Report templates come from the report look-up.
    clickRow(list(), 6);
    testsupport::scriptedLookups().queueRow({QStringLiteral("DO.rpt")});
    emit value()->DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.value(0), QStringLiteral("REPORT"));
    EXPECT_EQ(value()->Text(), QStringLiteral("DO.rpt"));

    // The folder is cut off together with its separator, whether or not it ends in one. ReportsOld
    // begins with the same letters but is another folder, so comparing the start of the text is
    // not enough: that would store "Old\Pallet.rpt".
    const std::tuple<const char*, const char*, const char*> names[] = {
        {"C:\\Reports\\Labels\\Pallet.rpt", "C:\\Reports", "Labels\\Pallet.rpt"},
        {"C:\\Other\\Pallet.rpt", "C:\\Reports", "C:\\Other\\Pallet.rpt"},
        {"C:\\ReportsOld\\Pallet.rpt", "C:\\Reports", "C:\\ReportsOld\\Pallet.rpt"},
        {"/srv/reports/DO.rpt", "/srv/reports/", "DO.rpt"},
    };
    for (const auto& [file, folder, stored] : names)
        EXPECT_EQ(frmUDFparameter::reportRelativeName(QString::fromLatin1(file), QString::fromLatin1(folder)),
                  QString::fromLatin1(stored));
    ui().queueFileName(QStringLiteral("C:\\Reports\\Labels\\Pallet.rpt"));
    screen->Browse_Report_File(value());
    EXPECT_EQ(value()->Text(), QStringLiteral("Labels\\Pallet.rpt"));
    // An empty file name stands for a cancelled dialog.
    ui().queueFileName(QString());
    screen->Browse_Report_File(value());
    EXPECT_EQ(value()->Text(), QStringLiteral("Labels\\Pallet.rpt")) << "cancelled: unchanged";
}

TEST_F(UDFParameterTest, SaveAndDeleteChecks)
{
    open();
    struct Case {
        const char* client;
        const char* code;
        const char* save;
        // nullptr marks the case in which the delete does not refuse by itself and the call goes
        // out.
        const char* remove;
    };
    // One box is blank per case, so the message can be tied to it. The customer stays CUST03 from
    // open().
    const Case cases[] = {
        {"", "X", "Invalid Client Code.", "Invalid Client Code."},
        {"DEMO", "", "Please specify parameter code", nullptr},
    };
    for (const Case& c : cases) {
        controls::setText(controls::findControl(screen, QStringLiteral("txtClient")), QString::fromLatin1(c.client));
        controls::setText(controls::findControl(screen, QStringLiteral("txtParameter")), QString::fromLatin1(c.code));
        db.clearCalls();
        ui().clear();
        screen->cmdSave();
        EXPECT_EQ(ui().prompts().value(0), QString::fromLatin1(c.save));
        EXPECT_EQ(db.count(QStringLiteral("client_parameter_tbl_update")), 0);
        ui().clear();
        screen->cmdDelete();
        if (c.remove) {
            EXPECT_EQ(ui().prompts().value(0), QString::fromLatin1(c.remove));
            EXPECT_EQ(db.count(QStringLiteral("client_parameter_tbl_delete")), 0);
        } else {
            // A blank code is sent; the server refuses it.
            EXPECT_EQ(db.textsTo(QStringLiteral("client_parameter_tbl_delete")).value(0),
                      QStringLiteral("client_parameter_tbl_delete N'DEMO',  N'CUST03',  N'CUSTOMER_PARAMETER', NULL,"
                                     "  N'USER1'"));
        }
    }
    // A refused save keeps the boxes and does not reload.
    controls::setText(controls::findControl(screen, QStringLiteral("txtParameter")), QStringLiteral("X"));
    // The queued answer goes to the next call, ahead of the standing success for the update.
    // Client DEMO is still in its box from the last case; a blank one would stop the save before
    // it reached the database.
    db.queue(Response::status(-1, "X must be a number."));
    db.clearCalls();
    screen->cmdSave();
    // A successful save would have read the list again, so no list call means the typed values
    // were not overwritten.
    EXPECT_EQ(db.count(QStringLiteral("client_parameter_list_get")), 0);
    EXPECT_EQ(text(screen, "txtParameter"), QStringLiteral("X"));
}
