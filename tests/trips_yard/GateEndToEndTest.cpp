// The yard gate and the visitor registry end to end on the demo installation, driven by
// keys and mouse: a pending container of DEMO's IMP0001 stamped in with "A", parked on a
// free station and saved: it lists under "IN YARD", its advice is ARRIVED, its station is
// red on the Station Status tab and allocated in the set-up; stamped out with "D" and
// saved: COMPLETED, the station green again. A visitor of a company registered with a
// visit code and read back from today's history, moving from PENDING to CLOSED.

#include "controls/Colors.h"
#include "controls/Tag.h"
#include "framework/Lookup.h"
#include "framework/ToolBar.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "tests/support/DemoWalk.h"
#include "tests/trips_yard/WalkLookUp.h"

#include <QDir>

void torveka_register_trips_yard();

namespace {

using namespace controls;
using testsupport::settle;

class GateE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_trips_yard();
        showMainWindow();
    }

    static void onLookUp(const QString& code) { tripswalk::onLookUp(code); }

    static int rowOf(FlexGrid* grid, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0) == text)
                return row;
        return 0;
    }

    // Chooses `wanted` in a drop-down list with the arrow keys.
    void chooseByKeys(QWidget* form, const char* name, const QString& wanted)
    {
        auto* list = c<ComboBox>(form, name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->ListCount() && list->Text() != wanted; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        settle();
    }

    OleColor firstCellColour(FlexGrid* grid, int row)
    {
        grid->setRow(row);
        grid->setCol(0);
        return grid->CellBackColor();
    }
};

TEST_P(GateE2E, AContainerArrivesParksAndDeparts)
{
    QWidget* form = openOption(QStringLiteral("mnuExWhse"), QStringLiteral("mnuYardGate"), QStringLiteral("frmGateKeeper"));
    ASSERT_TRUE(form) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(form->windowTitle(), "Container Yard - Gate Keeper");
    auto* list = c<FlexGrid>(form, "grdContainer");
    int row = rowOf(list, QStringLiteral("MSKU1234565"));
    ASSERT_GT(row, 0);
    clickRow(list, row);
    EXPECT_EQ(text(form, "txtContainerStatus"), "PENDING");
    clickButton(form, "cmdArrival");
    EXPECT_EQ(text(form, "txtContainerStatus"), "WAITING");
    chooseByKeys(form, "cboStation", QStringLiteral("PK03"));
    ASSERT_EQ(text(form, "cboStation"), "PK03");
    typeInto(form, "txtTruck", QStringLiteral("WXY 4455"));
    const QString shots = QStringLiteral(TORVEKA_TRIPS_YARD_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(shots));
    EXPECT_TRUE(main->grab().toImage().save(QDir(shots).filePath(QStringLiteral("yard_gate_arrival.png"))));
    ui().clear();
    press(form, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Container MSKU1234565 is WAITING at station PK03."});

    // Listed in the yard; the advice has arrived; the station is taken.
    auto* statuses = c<FlexGrid>(form, "grdContainerStatus");
    clickRow(statuses, rowOf(statuses, QStringLiteral("IN YARD")));
    row = rowOf(list, QStringLiteral("MSKU1234565"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(server("tms_shipment_master_get N'DEMO', N'IMPORT', N'IMP0001'", "Status"), "ARRIVED");
    EXPECT_EQ(server("tms_station_master_get2 N'STATION', N'WH01', N'PK03'", "allocated"), "Y");
    clickTab(form, "tabPage", "STATION");
    auto* stations = c<FlexGrid>(form, "grdStation");
    const int pk03 = rowOf(stations, QStringLiteral("PK03"));
    ASSERT_GT(pk03, 0);
    EXPECT_EQ(firstCellColour(stations, pk03), QBColor(12));
    EXPECT_TRUE(main->grab().toImage().save(QDir(shots).filePath(QStringLiteral("yard_gate_stations.png"))));

    // Out again.
    clickTab(form, "tabPage", "CONTAINER");
    clickRow(list, row);
    clickButton(form, "cmdDeparture");
    ui().clear();
    press(form, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Container MSKU1234565 is COMPLETED at station PK03."});
    EXPECT_EQ(rowOf(list, QStringLiteral("MSKU1234565")), 0);
    clickTab(form, "tabPage", "STATION");
    EXPECT_EQ(firstCellColour(stations, rowOf(stations, QStringLiteral("PK03"))), QBColor(10));
    EXPECT_EQ(server("tms_station_master_get2 N'STATION', N'WH01', N'PK03'", "allocated"), "N");
}

TEST_P(GateE2E, DeletePrintAndPreviewStandDisabled)
{
    QWidget* form = openOption(QStringLiteral("mnuExWhse"), QStringLiteral("mnuYardGate"), QStringLiteral("frmGateKeeper"));
    ASSERT_TRUE(form) << ui().prompts().join(u'|').toStdString();
    // The gate deletes and prints nothing: its tool bar shows the three buttons disabled
    // (marked "NO", their "No" pictures), the three it works with as usual.
    for (const char* name : {"cmdDelete", "cmdPrint", "cmdPreview"})
        EXPECT_EQ(controls::tag(main->toolButton(QString::fromLatin1(name))), "NO") << name;
    for (const char* name : {"cmdClear", "cmdGet", "cmdSave"})
        EXPECT_EQ(controls::tag(main->toolButton(QString::fromLatin1(name))), "") << name;
    // Their keys pass the gate's screen by, as the buttons do.
    for (const char* member : {"cmdDelete", "cmdPrint", "cmdPreview"})
        EXPECT_FALSE(framework::toolCommandAllowed(QString::fromLatin1(member))) << member;
}

TEST_P(GateE2E, AVisitorIsRegisteredAndLeaves)
{
    QWidget* form = openOption(QStringLiteral("mnuExWhse"), QStringLiteral("mnuVisitorRegistry"),
                               QStringLiteral("frmVisitorRegistry"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Visitor Registry");
    typeInto(form, "txtVisitorID", QStringLiteral("a7788990"));
    EXPECT_EQ(text(form, "txtVisitorID"), "A7788990");
    typeInto(form, "txtVisitorName", QStringLiteral("Rajesh Kumar"));
    onLookUp(QStringLiteral("DHL"));
    dropDown(form, "cboEntityID");
    EXPECT_EQ(text(form, "cboEntityID"), "DHL");
    EXPECT_FALSE(text(form, "txtEntityName").isEmpty());
    onLookUp(QStringLiteral("AUDIT"));
    dropDown(form, "cboVisitCode");
    EXPECT_EQ(text(form, "txtRemark"), "Audit or inspection");
    const QString today = vb::Format(platform::today(), g_sDateFormat);
    typeInto(form, "txtArrival", today);
    ui().clear();
    press(form, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_TRUE(main->grab().toImage().save(
        QDir(QStringLiteral(TORVEKA_TRIPS_YARD_ARTIFACTS)).filePath(QStringLiteral("visitor_registry.png"))));
    auto* history = c<FlexGrid>(form, "Grid");
    int row = 0;
    for (int r = 1; r < history->Rows(); ++r)
        if (history->TextMatrix(r, 1) == "A7788990")
            row = r;
    ASSERT_GT(row, 0);

    // Read back from the history, then leaves: it moves to CLOSED.
    press(form, Qt::Key_F6);
    clickRow(history, row);
    EXPECT_EQ(text(form, "txtVisitorName"), "Rajesh Kumar");
    EXPECT_EQ(text(form, "cboVisitCode"), "AUDIT");
    typeInto(form, "txtDepart", today);
    press(form, Qt::Key_F8);
    for (int r = 1; r < history->Rows(); ++r)
        EXPECT_NE(history->TextMatrix(r, 1), "A7788990");
    auto* option = c<ComboBox>(form, "cboOption");
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Down);
    settle();
    ASSERT_EQ(option->Text(), "CLOSED");
    bool closed = false;
    for (int r = 1; r < history->Rows(); ++r)
        closed = closed || history->TextMatrix(r, 1) == "A7788990";
    EXPECT_TRUE(closed);
}

TORVEKA_ON_BOTH_ENGINES(GateE2E);

} // namespace
