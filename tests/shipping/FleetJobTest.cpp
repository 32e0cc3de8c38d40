// The fleet job board against the recording database: the two list shapes, the job read
// with its lines, the mode by the instance's Tag (the query instance declaring and sending
// no assignment), the assignment's call text and the transport order's print; and on the
// demo installation, on both engines, the lists by option and the assignment with its
// refusals.

#include "tests/support/Widgets.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "shipping/frmFleetJob.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedUi;

// One waiting job in the fifteen columns of the list, shared by both list procedures. Column order
// matters, as the grid checks go by position: 0 is the order number, 3 the pick-up date and time,
// 7 the destination and 14 the instruction. The vehicle is NULL, so the job starts without a
// truck.
Response jobs()
{
    return Response::rows({"Order_No", "Order_Status", "Vehicle_no", "etd_date", "eta_date", "Client", "src_name",
                           "dest_name", "no_line", "no_package", "Volume_ttl", "weight_ttl", "Carrier", "trip_ref",
                           "ship_instruction"},
                          {{"TO00000263", "WAITING", QVariant(), QDateTime(QDate(2026, 5, 22), QTime(10, 0)),
                            QDateTime(QDate(2026, 5, 22), QTime(15, 0)), "DEMO", "Main Warehouse", "Pasaraya Sentosa",
                            1, 2, 1.92, 600, "DHL", QVariant(), "Needs a truck"}});
}

// Runs the board without a server: SetUp scripts the answer to each procedure, and the tests then
// compare the exact call texts the screen sent. A change in the spacing or argument order of a
// call therefore breaks these tests.
class FleetJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        testsupport::scriptedLookups().install();
        QList<QVariantList> columns;
        // One title row for each column of jobs(); the two numbers must change together.
        for (int i = 0; i < 15; ++i)
            columns << QVariantList{QStringLiteral("C%1").arg(i), 8, "L", 0};
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, columns));
        db.on(QStringLiteral("fleet_current_job_get"), jobs());
        db.on(QStringLiteral("transport_orders_get"), jobs());
        // Registered with its arguments because the same procedure also serves the list. This
        // answer has the columns of a single job, such as pick_UP and etd_time, which the list row
        // lacks. The two blanks before each argument are part of the text the screen sends.
        db.on(QStringLiteral("transport_orders_get  N'DEMO',  N'TO00000263'"),
              Response::row({"Order_No", "order_date", "Order_Status", "Client", "pick_UP", "DELIVER_TO", "Vehicle_no",
                             "eq_driver", "etd_date", "eta_date", "etd_time", "eta_time", "Volume_ttl", "weight_ttl"},
                            {"TO00000263", "2026-05-20", "WAITING", "DEMO", "Main Warehouse", "Pasaraya Sentosa",
                             QVariant(), QVariant(), "2026-05-22", "2026-05-22", "10:00", "15:00", 1.92, 600}));
        db.on(QStringLiteral("tms_transport_detail_get"), Response::rows({"Line", "Bill Code"}, {{1, "TRN001"}}));
        db.on(QStringLiteral("transport_order_assign"), Response::status(0, "Job TO00000263 assigned."));
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Transport Order.rpt"}));
    }

    void TearDown() override
    {
        // The pointer turns null by itself if the form has already been destroyed, hence the
        // check. Events are flushed after the unload and before the registry is reset, so pending
        // work of the form is done first.
        if (screen)
            screen->Unload();
        flushEvents();
        forms::resetRegistry();
    }

    // An instance as the menu opens it: its Tag set before it is first shown.
    void open(const char* tag)
    {
        screen = new shipping::frmFleetJob;
        screen->setTag(QString::fromLatin1(tag));
        screen->Show();
        flushEvents();
        screen->Form_Activate();
    }

    // An index picks one member of a control array, and -1 means a control that stands alone. In
    // txtTime, 0 is the pick-up time and 1 the delivery time.
    controls::TextBox* text(const char* name, int index = -1) const
    {
        return controls::ctl<controls::TextBox>(screen, QString::fromLatin1(name), index);
    }
    controls::FlexGrid* grid(const char* name) const { return testsupport::child<controls::FlexGrid>(screen, name); }
    void showTab(const char* key) const
    {
        testsupport::child<controls::TabStrip>(screen, "tabOption")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        flushEvents();
    }
    void clickJob()
    {
        // Row 0 is the heading, so row 1 is the first job. The row is set before the signal
        // because emitting Click by hand moves no selection.
        grid("Grid")->setRow(1);
        emit grid("Grid")->Click();
    }

    testsupport::RecordingDatabase db;
    QPointer<shipping::frmFleetJob> screen;
};

TEST_F(FleetJobTest, TheBoardListsByOptionAndReadsAJobWithItsLines)
{
    open("g_fFleetJobManage");
    // Showing and then activating the form must load the list once in all; a second load would add
    // an entry here. The call has no arguments but keeps its trailing blank.
    EXPECT_EQ(db.textsTo(QStringLiteral("fleet_current_job_get")), QStringList{"fleet_current_job_get "});
    EXPECT_EQ(grid("Grid")->Rows(), 2);
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 0), "TO00000263");
    // Shown in the workstation's date format, with the time.
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 3), vb::Format(QVariant(QDate(2026, 5, 22)), g_sDateFormat) + " 10:00");
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 7), "Pasaraya Sentosa");
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 14), "Needs a truck");

    // The option travels as the third argument, and the tab's key is the same word. Quoted
    // arguments follow two blanks, NULL follows one.
    struct Case {
        const char* option;
        const char* text;
    } cases[] = {
        {"OPEN", "transport_orders_get NULL, NULL,  N'OPEN', NULL, NULL, NULL"},
        {"ENTRY", "transport_orders_get NULL, NULL,  N'ENTRY', NULL, NULL, NULL"},
        {"CLOSED", "transport_orders_get NULL, NULL,  N'CLOSED', NULL, NULL, NULL"},
        {"ALL", "transport_orders_get NULL, NULL,  N'ALL', NULL, NULL, NULL"},
    };
    for (const Case& k : cases) {
        // Emptied for each tab, so that the comparison also proves that a tab change sends a
        // single call.
        db.clearCalls();
        showTab(k.option);
        EXPECT_EQ(db.texts(), QStringList{QString::fromLatin1(k.text)}) << k.option;
    }
    // "Fleet Jobs" wants a fleet code first; the look-up's choice lists its jobs.
    db.clearCalls();
    showTab("JOBS");
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Please specify Query Fleet Code"});
    EXPECT_TRUE(db.texts().isEmpty());
    // Only the heading is left: the jobs of the tab before must not stay on view under an option
    // that has not been run.
    EXPECT_EQ(grid("Grid")->Rows(), 1);
    testsupport::scriptedLookups().queueRow({"WXY 1234", "10-tonne box truck"});
    emit testsupport::child<controls::CommandButton>(screen, "cmdQueryCode")->Click();
    flushEvents();
    // Only the last call is compared, since choosing the fleet code may send calls of its own
    // first.
    EXPECT_EQ(db.texts().last(), "transport_orders_get NULL, NULL,  N'JOBS',  N'WXY 1234', NULL, NULL");

    db.clearCalls();
    clickJob();
    // The click takes client and order number from the list row and reads the job first, then its
    // lines.
    EXPECT_EQ(db.texts(), (QStringList{"transport_orders_get  N'DEMO',  N'TO00000263'",
                                       "tms_transport_detail_get  N'DEMO',  N'TO00000263', NULL,  N'FLEETJOB2'"}));
    EXPECT_EQ(text("txtPickUp")->Text(), "Main Warehouse");
    EXPECT_EQ(text("txtTime", 1)->Text(), "15:00");
    EXPECT_EQ(grid("grdDetail")->Rows(), 2);
}

TEST_F(FleetJobTest, TheManageInstanceAssignsAndTheQueryInstanceOnlyLooks)
{
    open("g_fFleetJobManage");
    EXPECT_TRUE(screen->isManage());
    EXPECT_EQ(screen->toolBarLetters(), "CPSV");
    EXPECT_TRUE(testsupport::child<controls::Frame>(screen, "fraDetail")->isEnabled());
    clickJob();
    // Four boxes are changed and the rest stay as the click loaded them, so the delivery date and
    // time below are those of the scripted job.
    text("txtFleetCode")->setText(QStringLiteral("PKN 5678"));
    text("txtDriver")->setText(QStringLiteral("D-LIM"));
    text("txtDate", 2)->setText(QStringLiteral("23/05/2026"));
    text("txtTime", 0)->setText(QStringLiteral("09:30"));
    db.clearCalls();
    screen->cmdSave();
    // Dates go out as the boxes hold them: the typed one as 23/05/2026, the untouched one as
    // 2026-05-22. One call can thus mix both forms.
    EXPECT_EQ(db.texts().value(0), "transport_order_assign  N'JOHN',  N'DEMO',  N'TO00000263',  N'PKN 5678',  "
                                   "N'D-LIM',  N'23/05/2026',  N'09:30',  N'2026-05-22',  N'15:00'");
    // The procedure's success message is not shown; the list is read again instead. Only a
    // refusal, as in the next save, brings its message up.
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
    EXPECT_EQ(db.texts().value(1), "fleet_current_job_get ");
    db.on(QStringLiteral("transport_order_assign"), Response::status(-1, "Job TO00000263 is closed."));
    screen->cmdSave();
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Job TO00000263 is closed."});
    // A refused save leaves the typed values in place, so the user can correct them.
    EXPECT_EQ(text("txtDriver")->Text(), "D-LIM");

    testsupport::RecordingReportRunner reports;
    screen->cmdPreview();
    // The template name is the one scripted for report_template_get; client and order are those of
    // the job last clicked.
    EXPECT_EQ(reports.runs, QStringList{"preview Transport Order.rpt|DEMO||TO00000263|N"});

    // A description's letter case does not decide: the Tag does.
    screen->Unload();
    flushEvents();
    open("g_fFleetJobQuery");
    screen->setCaption(QStringLiteral("Transports Manage"));
    EXPECT_FALSE(screen->isManage());
    EXPECT_EQ(screen->toolBarLetters(), "CPV");
    EXPECT_FALSE(testsupport::child<controls::Frame>(screen, "fraDetail")->isEnabled());
    clickJob();
    // The log still holds the two assignments of the manage instance, which would spoil the count
    // of zero.
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("transport_order_assign")), 0);
}

// The procedures on the demo installation.
class FleetJobServerTest : public testsupport::ServerTest {
protected:
    // A call that returns no row or no sqlstatus gives -999, which can pass neither for success
    // (0) nor for a refusal (-1).
    int status(const QString& call) { return firstRow(call).value(QStringLiteral("sqlstatus"), -999).toInt(); }
};

TEST_P(FleetJobServerTest, JobsAreListedByOptionAndAssignedVehicleDriverAndTimes)
{
    // Without a fleet code the fourth argument is a bare NULL, not a quoted word.
    auto list = [this](const char* option, const char* fleet = nullptr) {
        return columnValues(QStringLiteral("transport_orders_get NULL, NULL, N'%1', %2, NULL, NULL")
                                .arg(QLatin1String(option), fleet ? QStringLiteral("N'%1'").arg(QLatin1String(fleet))
                                                                  : QStringLiteral("NULL")),
                            "Order_No");
    };
    EXPECT_TRUE(list("CLOSED").contains(QStringLiteral("TO00000262")));
    // ALL does not include closed jobs: the order found under CLOSED is absent here.
    EXPECT_FALSE(list("ALL").contains(QStringLiteral("TO00000262")));
    EXPECT_TRUE(list("ENTRY").contains(QStringLiteral("TO00000001")));
    EXPECT_FALSE(list("ENTRY").contains(QStringLiteral("TO00000002")));
    EXPECT_TRUE(list("OPEN").contains(QStringLiteral("TO00000002")));
    // The job starts on this truck; after the assignment below it is listed under PKN 5678.
    EXPECT_TRUE(list("JOBS", "WXY 1234").contains(QStringLiteral("TO00000001")));
    EXPECT_FALSE(list("JOBS", "PKN 5678").contains(QStringLiteral("TO00000262")));
    EXPECT_TRUE(columnValues(QStringLiteral("fleet_current_job_get"), "Order_No").contains(QStringLiteral("TO00000002")));
    EXPECT_EQ(rowCount(QStringLiteral("tms_transport_detail_get N'DEMO', N'TO00000002', NULL, N'FLEETJOB2'")), 1);

    // %3 is the pick-up date and %4 the delivery date; the times are fixed, so the cases vary only
    // order, truck and dates.
    const QString assign = QStringLiteral("transport_order_assign N'ADMIN', N'DEMO', N'%1', N'%2', N'D-LIM', N'%3', "
                                          "N'09:30', N'%4', N'16:00'");
    // Both date forms in one call, as the screen can send them, and pick-up and delivery on the
    // same day are accepted.
    EXPECT_EQ(status(assign.arg("TO00000001", "PKN 5678", "23/05/2026", "2026-05-23")), 0);
    QVariantMap job = firstRow(QStringLiteral("transport_orders_get N'DEMO', N'TO00000001'"));
    EXPECT_EQ(job.value("Vehicle_no").toString(), "PKN 5678");
    EXPECT_EQ(job.value("eq_driver").toString(), "D-LIM");
    EXPECT_EQ(job.value("etd_date").toDate(), QDate(2026, 5, 23));
    EXPECT_EQ(job.value("etd_time").toString(), "09:30");
    EXPECT_EQ(job.value("eta_time").toString(), "16:00");
    EXPECT_TRUE(list("JOBS", "PKN 5678").contains(QStringLiteral("TO00000001")));

    struct Refusal {
        const char* name;
        QString call;
    } refusals[] = {
        {"a closed job", assign.arg("TO00000262", "PKN 5678", "23/05/2026", "23/05/2026")},
        {"an unknown job", assign.arg("TO99999999", "PKN 5678", "23/05/2026", "23/05/2026")},
        {"no truck", assign.arg("TO00000001", "NO-SUCH", "23/05/2026", "23/05/2026")},
        {"no date", assign.arg("TO00000001", "PKN 5678", "next week", "23/05/2026")},
        {"delivery before pick-up", assign.arg("TO00000001", "PKN 5678", "24/05/2026", "23/05/2026")},
    };
    // Each must come back as a status row with -1; a call that failed outright would show as -999.
    for (const Refusal& r : refusals)
        EXPECT_EQ(status(r.call), -1) << r.name;
    // The last refusal asked for 24 May, so finding 23 May shows that a refused call wrote no
    // pick-up date.
    EXPECT_EQ(firstRow(QStringLiteral("transport_orders_get N'DEMO', N'TO00000001'")).value("etd_date").toDate(),
              QDate(2026, 5, 23));
}

TORVEKA_ON_BOTH_ENGINES(FleetJobServerTest);

} // namespace
