// Confirm ALL and the works-order documents over the recording database and a runner
// that records its runs: the confirmation call and what follows it (refused, confirmed,
// the next works order, the "(SO)" instance, WO_SELF_ASSIGN), the sheets of each task
// kind with their parameters, the pallet and pick labels (and the kinds that have none),
// and the operator's works orders to the preview, the printer or the print queue.

#include "framework/Globals.h"
#include "reports/ReportClass.h"
#include "tests/tasks/TaskScreenFixture.h"

namespace {

using namespace taskstest;
using namespace controls;

// The runner with its name and parameters, recording the runs instead of making them.
class RecordingRunner : public ReportClass {
public:
    // Takes the place of the global report object, so the reports the screen runs end up here. The
    // destructor sets the pointer back to null, so nothing can reach the runner after it is gone.
    RecordingRunner() { g_oReport = this; }
    ~RecordingRunner() override { g_oReport = nullptr; }
    void Preview_Report() override { runs << run(QStringLiteral("preview")); }
    // Notes the number of copies in the text, so one copy reads "print 1"; the caller's variable
    // is left as it was.
    void Print_Report(long& copies) override { runs << run(QStringLiteral("print %1").arg(copies)); }

    // Builds one line from the report name, the parameters and the way it was run, as in
    // "LABEL.rpt 1=WO1 preview". Parameters are stored from 0 and shown from 1, joined with a bar;
    // an empty one still appears, as "3=".
    QString run(const QString& how) const
    {
        QStringList values;
        for (const auto& p : parameterList())
            values << QString::number(p.first + 1) + u'=' + p.second;
        return reportName() + u' ' + values.join(u'|') + u' ' + how;
    }

    // Holds the runs in the order they were made. It is not emptied by itself, so tests with
    // several rounds clear it between them.
    QStringList runs;
};

class Documents : public TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        // Templates: the client's own for the picks, the system's for the rest.
        db.on("report_template_get", Response::rows({"template_name"}, {}));
        // This answer is tied to client DEMO and the code for picks, so DemoPicks.rpt comes out
        // only if the screen asks with exactly these two.
        db.on("report_template_get  N'DEMO',  N'REPORT_TEMPLATE_PICKS'", Response::row({"template_name"}, {"DemoPicks.rpt"}));
        db.on("get_menu_report", Response::rows({"template_name"}, {}));
        // The file name is the last word of the code, so "SYSRPT - PICK ORDER_SORTING" gives
        // ORDER_SORTING.rpt and "SYSRPT - CONSOL WORKS ORDER" gives ORDER.rpt. A code without
        // blanks is kept whole, as in REPORT_PICKS_LABEL.rpt.
        for (const char* code : {"REPORT_TEMPLATE_PUTAWAY", "REPORT_PICKS_LABEL", "SYSRPT - PICK ORDER_SORTING",
                                 "SYSRPT - GENERIC WORKORDER", "SYSRPT - PUTAWAY LABEL", "SYSRPT - CONSOL WORKS ORDER",
                                 "SYSRPT - CONFIRMATION VARIANCE"})
            db.on(QStringLiteral("get_menu_report 'SYSTEM REPORTS',  N'") + QString::fromLatin1(code) + u'\'',
                  Response::row({"template_name"}, {QString::fromLatin1(code).section(u' ', -1) + ".rpt"}));
        // Status 0 means that no serial numbers are outstanding, so Confirm ALL may go on.
        db.on("check_serial_recording", Response::status(0));
        openScreen();
    }

    // As a member it is built before SetUp runs, so it is already the global report object when
    // the screen opens, and it lives until the fixture is destroyed.
    RecordingRunner runner;
};

TEST_F(Documents, TheSheetsOfEachKindWithTheirParameters)
{
    struct Case {
        const char* kind;
        const char* order;
        const char* wave;
        QStringList runs;
    };
    // The sorting sheet follows the pick sheet when there is an order number and the wave differs
    // from it: WAVE1 or a blank wave brings it, a wave equal to SO1 or a missing order does not.
    // Putaways have their own sheet; replenishment and a blank kind fall back to the general one.
    // %1 stands for the way of running.
    const Case cases[] = {
        {"P", "SO1", "WAVE1", {"DemoPicks.rpt 1=WO1 %1", "ORDER_SORTING.rpt 1=WO1 %1"}},
        {"P", "SO1", "SO1", {"DemoPicks.rpt 1=WO1 %1"}},
        {"P", "", "WAVE1", {"DemoPicks.rpt 1=WO1 %1"}},
        {"P", "SO1", "", {"DemoPicks.rpt 1=WO1 %1", "ORDER_SORTING.rpt 1=WO1 %1"}},
        {"S", "RC1", "", {"REPORT_TEMPLATE_PUTAWAY.rpt 1=WO1 %1"}},
        {"R", "", "", {"WORKORDER.rpt 1=WO1 %1"}},
        {"", "", "", {"WORKORDER.rpt 1=WO1 %1"}},
    };
    for (const Case& k : cases) {
        for (bool preview : {true, false}) {
            SCOPED_TRACE(std::string(k.kind) + "/" + k.order + "/" + k.wave + (preview ? " preview" : " print"));
            controls::setTag(w("cboTaskType"), QString::fromLatin1(k.kind));
            Combo_Show_Value(w<ComboBox>("cboClient"), QStringLiteral("DEMO"));
            // The blanks around the number must be gone in the parameter, which is expected as
            // WO1.
            setText("cboWoNo", QStringLiteral(" WO1 "));
            setText("txtOrderNo", QString::fromLatin1(k.order));
            // The screen takes the wave from the tool tip of the order box, so that is where the
            // test puts it.
            w<TextBox>("txtOrderNo")->setToolTipText(QString::fromLatin1(k.wave));
            runner.runs.clear();
            if (preview)
                screen->cmdPreview();
            else
                screen->cmdPrint();
            QStringList expected;
            for (const QString& r : k.runs)
                expected << r.arg(preview ? QStringLiteral("preview") : QStringLiteral("print 1"));
            EXPECT_EQ(runner.runs, expected);
        }
    }
    // Without a works order nothing runs, and each sheet says so.
    ui().clear();
    runner.runs.clear();
    controls::setTag(w("cboTaskType"), QStringLiteral("P"));
    setText("cboWoNo", QStringLiteral("  "));
    setText("txtOrderNo", QStringLiteral("SO1"));
    w<TextBox>("txtOrderNo")->setToolTipText(QStringLiteral("WAVE1"));
    screen->cmdPreview();
    EXPECT_TRUE(runner.runs.isEmpty());
    // The message comes twice because a pick with SO1 and WAVE1 has two sheets, and each of them
    // checks the number. A number made of blanks counts as missing.
    EXPECT_EQ(ui().prompts(), (QStringList{"Error! A Work Order number must be specified.",
                                           "Error! A Work Order number must be specified."}));
}

TEST_F(Documents, LabelsOfPutawaysAndPicksAlwaysPreviewAndOtherKindsHaveNone)
{
    setText("cboWoNo", QStringLiteral("WO1 "));
    Combo_Show_Value(w<ComboBox>("cboClient"), QStringLiteral("DEMO"));
    setText("txtOrderNo", QStringLiteral("SO1 "));
    auto* label = w<CommandButton>("cmdPrintLabel");
    controls::setTag(w("cboTaskType"), QStringLiteral("S"));
    label->setValue(true);
    controls::setTag(w("cboTaskType"), QStringLiteral("P"));
    label->setValue(true);
    // The putaway label needs the works order alone; the pick label takes client and order number
    // and a third parameter that stays empty. The trailing blanks of both numbers are cut off.
    EXPECT_EQ(runner.runs, (QStringList{"LABEL.rpt 1=WO1 preview", "REPORT_PICKS_LABEL.rpt 1=DEMO|2=SO1|3= preview"}));
    // A kind without labels shows nothing of the report held from before.
    for (const char* kind : {"R", "T", "I", ""}) {
        // Cleared for each kind, so a run found here can only come from this press.
        runner.runs.clear();
        ui().clear();
        controls::setTag(w("cboTaskType"), QString::fromLatin1(kind));
        label->setValue(true);
        EXPECT_TRUE(runner.runs.isEmpty()) << kind;
        EXPECT_EQ(ui().prompts(), QStringList{"There is no pallet label for this task type."}) << kind;
    }
}

TEST_F(Documents, TheOperatorsWorksOrdersGoToPreviewPrinterOrQueue)
{
    auto* button = w<CommandButton>("cmdPrtConsolWO");
    // Yes leads to the preview and No to the printer, both with the operator as the one parameter.
    ui().queueAnswer(platform::vbYes);
    button->setValue(true);
    ui().queueAnswer(platform::vbNo);
    button->setValue(true);
    EXPECT_EQ(runner.runs, (QStringList{"ORDER.rpt 1=ADMIN preview", "ORDER.rpt 1=ADMIN print 1"}));
    EXPECT_EQ(ui().prompts(), (QStringList{"Preview?", "Preview?"}));
    EXPECT_EQ(ui().messages().first().style, platform::vbYesNo);

    // With the print queue on, the queue prints it.
    g_bPrintQueue = true;
    runner.runs.clear();
    ui().queueAnswer(platform::vbNo);
    db.clearCalls();
    button->setValue(true);
    // The switch is global, so it is turned off before the checks: a failed ASSERT leaves the test
    // at once and would otherwise hand the queue on to the next test.
    g_bPrintQueue = false;
    EXPECT_TRUE(runner.runs.isEmpty());
    ASSERT_EQ(db.textsTo("print_queue_update").size(), 1);
    // The queue gets the template and the operator as first parameter; the parameters not used
    // follow as NULL. The rest of the call is left open.
    EXPECT_TRUE(db.textsTo("print_queue_update").first().startsWith(
        "print_queue_update  N'ORDER.rpt',  N'ADMIN', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"));

    // Without an operator it stops before the question.
    ui().clear();
    w<ComboBox>("cboOperator")->setListIndex(-1);
    button->setValue(true);
    // One message and no "Preview?" behind it, so no answer needs to be queued.
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Operator."});
}

TEST_F(Documents, ConfirmAllSendsOneCallAndOffersTheNextWorksOrder)
{
    // A count of 0 means that no other work is waiting, which brings the third message after the
    // operator says Yes.
    db.on("stock_movement_count_get", Response::row({"stkmvmt_count"}, {0}));
    loadWorksOrder(QStringLiteral("P"));
    db.on("confirm_works_order", Response::status(0, "Works order WO1 confirmed.", "2 task(s) confirmed."));
    // OK answers the box with the result of the confirmation, Yes the question about the next
    // order.
    ui().queueAnswer(platform::vbOK);
    ui().queueAnswer(platform::vbYes);
    w<CommandButton>("cmdConfirmALL")->setValue(true);
    const QStringList texts = db.texts();
    // The serial numbers are checked before anything else is sent, since the confirmation must not
    // start while some are missing.
    EXPECT_EQ(texts.value(0), "check_serial_recording  N'DEMO',  N'WO1'");
    EXPECT_EQ(db.textsTo("confirm_works_order"), QStringList{"confirm_works_order  N'WO1',  N'ADMIN',  N'Y'"});
    EXPECT_EQ(db.textsTo("rpt_confirm_variance"), QStringList{"rpt_confirm_variance  N'DEMO',  N'WO1'"});
    // Guards the reads at positions 0 to 2 below.
    ASSERT_EQ(ui().messages().size(), 3);
    EXPECT_TRUE(ui().messages().at(0).prompt.startsWith("Works order WO1 confirmed."));
    EXPECT_EQ(ui().messages().at(1).prompt, "Work Order WO1 completed. \r\n\r\nContinue with next Work Order? ");
    EXPECT_EQ(ui().messages().at(2).prompt, "There are no tasks in the work pool currently!");
    EXPECT_EQ(db.count("stock_movement_count_get"), 1);
    EXPECT_EQ(text("cboWoNo"), "");
    EXPECT_FALSE(screen->Unloaded());
}

TEST_F(Documents, ARefusedConfirmAllKeepsTheWorksOrderAndTheScreen)
{
    // With this tag a finished order would close the screen, so finding it still open shows that a
    // refusal does not count as finished.
    screen->setTag(QStringLiteral("(SO)"));
    loadWorksOrder(QStringLiteral("P"));
    db.on("confirm_works_order", Response::status(-1, "Location P-01-01 holds only 5.", "Task 1/1"));
    w<CommandButton>("cmdConfirmALL")->setValue(true);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
    // The number stays in the box, so the operator can put the stock right and try the same order
    // again.
    EXPECT_EQ(text("cboWoNo"), "WO1");
    EXPECT_EQ(w<FlexGrid>("Grid")->Rows(), 1);
    EXPECT_EQ(db.count("rpt_confirm_variance"), 0);
    EXPECT_FALSE(screen->Unloaded());
    EXPECT_TRUE(w("fraCommand")->isEnabled());
}

TEST_F(Documents, ConfirmAllWaitsForTheSerialNumbers)
{
    loadWorksOrder(QStringLiteral("P"));
    db.on("check_serial_recording", Response::status(-1, "Serial numbers outstanding."));
    w<CommandButton>("cmdConfirmALL")->setValue(true);
    // The screen shows its own text and not the message of the procedure, "Serial numbers
    // outstanding."
    EXPECT_EQ(ui().prompts(), QStringList{"Please record all serial number first."});
    EXPECT_EQ(db.count("confirm_works_order"), 0);
    EXPECT_EQ(text("cboWoNo"), "WO1");
}

TEST_F(Documents, ConfirmAllOfAnEmptyListAsksAndTheSalesOrderInstanceCloses)
{
    // Nothing to confirm: straight to the clearing and the question; the "(SO)" instance
    // closes after it, whatever the answer.
    screen->setTag(QStringLiteral("(SO)"));
    // The number is only typed and no list is loaded, so there are no tasks to send to the
    // confirmation.
    setText("cboWoNo", QStringLiteral("WO1"));
    w<CommandButton>("cmdConfirmALL")->setValue(true);
    EXPECT_EQ(db.count("confirm_works_order"), 0);
    EXPECT_EQ(ui().prompts(), QStringList{"Work Order WO1 completed. \r\n\r\nContinue with next Work Order? "});
    EXPECT_TRUE(screen->Unloaded());
}

TEST_F(Documents, SelfAssigningOperatorsAreNotAskedForTheNextWorksOrder)
{
    db.on("get_system_config  N'WO_SELF_ASSIGN'", Response::row({"sqlstatus", "cfg_value"}, {0, "Y"}));
    // The screen from SetUp opened without this setting, so a new one is opened after the answer
    // is in place; the tests' later calls go to the new one.
    screen = open<frmWhseTask>();
    // Drops what the opening may have shown, so the single message counted below is the result of
    // the confirmation.
    ui().clear();
    loadWorksOrder(QStringLiteral("P"));
    db.on("confirm_works_order", Response::status(0, "Confirmed."));
    w<CommandButton>("cmdConfirmALL")->setValue(true);
    // With a second message the question about the next order would have come after all.
    EXPECT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("Confirmed."));
}

} // namespace
