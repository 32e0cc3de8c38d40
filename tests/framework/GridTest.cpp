#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "controls/TextBox.h"
#include "controls/Declare.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/VbRuntime.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

using controls::FlexGrid;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// A main window with the five-panel status bar the loader borrows panel 2 of.
struct MainWindow {
    QMainWindow window;
    controls::StatusBar* bar = nullptr;
    MainWindow()
    {
        bar = new controls::StatusBar(&window);
        bar->setObjectName(QStringLiteral("StatusBar"));
        for (int i = 2; i <= 5; ++i)
            bar->Panels().Add();
        window.setStatusBar(bar);
        setMainWindowWidget(&window);
        setMainPanelText(2, QStringLiteral("Stock Query"));
    }
    ~MainWindow() { setMainWindowWidget(nullptr); }
};

// A grid laid out with three titled columns, as Load_Grid_Title leaves it.
void layOut(FlexGrid& grid, int cols = 3)
{
    grid.setRows(1);
    grid.setCols(cols);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        grid.setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
        grid.setColWidth(c, 1000 + 100 * c);
    }
}

class GridLoad : public ::testing::Test {
protected:
    void SetUp() override { g_oLogin->setUser_ID(QStringLiteral("CLERK")); }
    RecordingDatabase db;
    MainWindow main;
    FlexGrid grid;
};

QStringList rowTexts(const FlexGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.Cols(); ++c)
        texts << grid.TextMatrix(row, c);
    return texts;
}

} // namespace

TEST_F(GridLoad, FillsRowsByResultColumnAndRestoresTheScreen)
{
    layOut(grid);
    grid.AddItem(QStringLiteral("old\trow\there"));
    db.on("get_orders", Response::rows({"order_no", "qty", "remark"},
                                       {{"ORD1", 42, QVariant()},
                                        {"ORD2", 1.5, QString()},
                                        {"ORD3", QDate(2024, 5, 31), "late"}}));

    Load_Grid(grid, QStringLiteral("get_orders  N'DEMO'"));

    EXPECT_EQ(db.texts(), QStringList{"get_orders  N'DEMO'"});
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"T0", "T1", "T2"}));
    EXPECT_EQ(rowTexts(grid, 1), (QStringList{"ORD1", "42", ""}));
    EXPECT_EQ(rowTexts(grid, 2), (QStringList{"ORD2", vb::CStr(1.5), ""}));
    EXPECT_EQ(rowTexts(grid, 3), (QStringList{"ORD3", vb::CStr(QDate(2024, 5, 31)), "late"}));
    EXPECT_EQ(grid.TextArray(3 * grid.Cols() + 2), "late");
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColWidth(2), 1200);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_TRUE(grid.Redraw());
    EXPECT_TRUE(main.window.isEnabled());
    EXPECT_EQ(mainPanelText(2), "Stock Query");
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// What the status panel shows while rows arrive: whenever it paints, the rows the grid
// holds so far, the header row counted (the first record shows 2, the n-th n + 1), and
// afterwards its own text again. The loader lets events run once the rows are in (a
// paint then shows the last record's count) and puts the panel's text back after. A
// reader of the status bar is not told of every record: 5,000 records are not 5,000
// texts set (each a label update, and a word to the accessibility tools).
TEST_F(GridLoad, TheStatusPanelCountsEveryRecord)
{
    struct Case {
        int records;
        const char* counted;
    };
    const Case cases[] = {{1, "Please wait. Loading row... 2"},
                          {3, "Please wait. Loading row... 4"},
                          {5000, "Please wait. Loading row... 5001"}};
    layOut(grid);
    QLabel* label = main.bar->Panels().Item(2)->label();
    // What the status bar tells its readers of panel 2 (PanelTextSet): once the count is
    // over, its own text back; not each record.
    int told = 0;
    QObject::connect(main.bar, &controls::StatusBar::PanelTextSet, main.bar,
                     [&](controls::Panel* panel, const QString&) { told += panel->Index() == 2; });
    // The panel as painted each time the loader lets events run.
    QStringList painted;
    QTimer painter;
    painter.setInterval(0);
    QObject::connect(&painter, &QTimer::timeout, label, [&] {
        label->grab();
        if (painted.isEmpty() || painted.last() != label->text())
            painted << label->text();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        QList<QVariantList> rows;
        for (int r = 0; r < c.records; ++r)
            rows.append({QStringLiteral("ORD%1").arg(r), r, "a"});
        db.on("get_orders", Response::rows({"order_no", "qty", "remark"}, rows));
        painted.clear();
        told = 0;
        painter.start();
        Load_Grid(grid, QStringLiteral("get_orders  N'DEMO'"));
        vb::DoEvents();
        painter.stop();
        EXPECT_EQ(painted, (QStringList{"Stock Query", QLatin1String(c.counted), "Stock Query"}));
        EXPECT_EQ(told, 1) << "the panel's text set for every record";
        EXPECT_EQ(grid.Rows(), c.records + 1);
        EXPECT_EQ(mainPanelText(2), "Stock Query");
    }
}

// Ten pallets one digit apart, in a column laid out narrower than them: the load widens
// the column until each is whole even drawn bold (the picked row), so that none is
// cut to "P00000096"; a hidden column stays hidden, one wide enough keeps its width.
TEST_F(GridLoad, ColumnsWidenToTheirLoadedTextsInBold)
{
    layOut(grid);
    grid.setColWidth(0, 600);
    grid.setColWidth(1, 0);
    QList<QVariantList> pallets;
    for (int n = 960; n <= 969; ++n)
        pallets.append({QStringLiteral("P000000%1").arg(n), QStringLiteral("hidden"), QStringLiteral("ok")});
    db.on("get_pallets", Response::rows({"pallet", "key", "note"}, pallets));

    Load_Grid(grid, QStringLiteral("get_pallets"));

    ASSERT_EQ(grid.Rows(), 11);
    QFont bold = grid.font();
    bold.setBold(true);
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    EXPECT_GE(controls::twipsToPixels(grid.ColWidth(0)),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("P000000969")) + margins);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(2), 1200);
}

TEST_F(GridLoad, EmptyResultLeavesTheHeaderRowOnlyAndSaysNothing)
{
    layOut(grid);
    grid.AddItem(QStringLiteral("old"));
    db.on("get_orders", Response::rows({"order_no"}, {}));

    Load_Grid(grid, QStringLiteral("get_orders"));

    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 1), "T1");
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(mainPanelText(2), "Stock Query");
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// The grid and the main window are disabled while rows arrive, which takes the focus
// from the control the user was in; to the user it never leaves: it comes back to that
// box or to the grid, and neither runs GotFocus or LostFocus on the way (a screen that
// reloads its list when its client box loses the focus would load for ever).
TEST_F(GridLoad, TheFocusStaysWithTheControlThatHeldItAndNoFocusEventRuns)
{
    auto* form = new QWidget;
    main.window.setCentralWidget(form);
    controls::declareControls(form, {{controls::Kind::TextBox, "txtOrder", "", 0, 0, 1000, 300},
                                     {controls::Kind::TextBox, "txtNext", "", 0, 400, 1000, 300}});
    grid.setParent(form);
    grid.move(0, 100);
    layOut(grid);
    main.window.show();
    QApplication::setActiveWindow(&main.window);
    auto* box = controls::ctl<controls::TextBox>(form, QStringLiteral("txtOrder"));
    auto* next = controls::ctl<controls::TextBox>(form, QStringLiteral("txtNext"));
    db.on("get_orders", Response::rows({"order_no"}, {{"ORD1"}}));
    db.on("get_nothing", Response::rows({"order_no"}, {}));

    for (const char* call : {"get_orders", "get_nothing"}) {
        for (QWidget* holder : {static_cast<QWidget*>(box), static_cast<QWidget*>(&grid)}) {
            SCOPED_TRACE(std::string(call) + " " + holder->objectName().toStdString());
            holder->setFocus(Qt::OtherFocusReason);
            vb::DoEvents();
            ASSERT_EQ(controls::controlOf(QApplication::focusWidget()), holder);
            QStringList events;
            QList<QMetaObject::Connection> counted{
                QObject::connect(box, &controls::TextBox::GotFocus, [&] { events << "box GotFocus"; }),
                QObject::connect(box, &controls::TextBox::LostFocus, [&] { events << "box LostFocus"; }),
                QObject::connect(next, &controls::TextBox::GotFocus, [&] { events << "next GotFocus"; }),
                QObject::connect(&grid, &controls::FlexGrid::GotFocus, [&] { events << "grid GotFocus"; }),
                QObject::connect(&grid, &controls::FlexGrid::LostFocus, [&] { events << "grid LostFocus"; })};

            Load_Grid(grid, QString::fromLatin1(call));
            vb::DoEvents();

            EXPECT_EQ(controls::controlOf(QApplication::focusWidget()), holder);
            EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
            for (const auto& c : counted)
                QObject::disconnect(c);
        }
    }
    EXPECT_EQ(grid.Rows(), 1);
    // Leaving the box afterwards is a move of the user's: its events run as ever.
    int lost = 0;
    QObject::connect(box, &controls::TextBox::LostFocus, [&] { ++lost; });
    box->setFocus(Qt::OtherFocusReason);
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost, 1);
    grid.setParent(nullptr);
}

// A list refreshed in a screen behind the user's: the user's screen stays in front and
// keeps the focus; it is not handed to the screen that loaded.
TEST_F(GridLoad, ALoadBehindTheUsersScreenLeavesItInFrontWithItsFocus)
{
    auto* area = new QMdiArea;
    main.window.setCentralWidget(area);
    auto* front = new QWidget;
    controls::declareControls(front, {{controls::Kind::TextBox, "txtOrder", "", 0, 0, 1000, 300}});
    auto* behind = new QWidget;
    grid.setParent(behind);
    layOut(grid);
    QMdiSubWindow* behindFrame = area->addSubWindow(behind);
    QMdiSubWindow* frontFrame = area->addSubWindow(front);
    main.window.show();
    QApplication::setActiveWindow(&main.window);
    behindFrame->show();
    frontFrame->show();
    area->setActiveSubWindow(frontFrame);
    auto* box = controls::ctl<controls::TextBox>(front, QStringLiteral("txtOrder"));
    box->setFocus(Qt::OtherFocusReason);
    vb::DoEvents();
    ASSERT_EQ(controls::controlOf(QApplication::focusWidget()), box);
    db.on("get_orders", Response::rows({"order_no"}, {{"ORD1"}}));

    Load_Grid(grid, QStringLiteral("get_orders"));
    vb::DoEvents();

    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(area->activeSubWindow(), frontFrame);
    EXPECT_EQ(controls::controlOf(QApplication::focusWidget()), box);
    grid.setParent(nullptr);
}

TEST_F(GridLoad, BlankCallTextOnlyCutsTheGridBack)
{
    layOut(grid);
    grid.AddItem(QStringLiteral("old"));
    Load_Grid(grid, QStringLiteral("   "));
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_TRUE(db.texts().isEmpty());
}

// A result narrower than the grid leaves the rest of each row empty; a wider one loads
// the grid's columns and drops the rest, except that the support user's load stops at
// the first record with a message.
TEST_F(GridLoad, ResultWidthAgainstTheGrid)
{
    struct Case {
        const char* user;
        int gridCols;
        int expectedRows;
        QStringList firstRow;
        bool message;
    };
    const Case cases[] = {
        {"CLERK", 4, 4, {"A1", "B1", "C1", ""}, false},
        {"CLERK", 2, 4, {"A1", "B1"}, false},
        {"TORVEKA1", 2, 2, {"A1", "B1"}, true},
        {"TORVEKA1", 3, 4, {"A1", "B1", "C1"}, false},
    };
    db.on("get_wide", Response::rows({"a", "b", "c"}, {{"A1", "B1", "C1"}, {"A2", "B2", "C2"}, {"A3", "B3", "C3"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2 columns").arg(c.user).arg(c.gridCols).toStdString());
        testsupport::scriptedUi().clear();
        g_oLogin->setUser_ID(QString::fromLatin1(c.user));
        layOut(grid, c.gridCols);
        Load_Grid(grid, QStringLiteral("get_wide"));
        EXPECT_EQ(grid.Rows(), c.expectedRows);
        EXPECT_EQ(rowTexts(grid, 1), c.firstRow);
        const QStringList prompts = testsupport::scriptedUi().prompts();
        EXPECT_EQ(!prompts.isEmpty(), c.message);
        if (c.message)
            EXPECT_TRUE(prompts.first().contains("Error in grid text array. Specified Index invalid. Loading terminated."));
        EXPECT_TRUE(grid.isEnabled());
        EXPECT_TRUE(main.window.isEnabled());
        EXPECT_EQ(mainPanelText(2), "Stock Query");
    }
}

TEST_F(GridLoad, CellStoreGuardsTheGridCapacity)
{
    layOut(grid, 2);
    grid.AddItem(QString());
    EXPECT_TRUE(Set_Grid_Cell_Checked(grid, 3, QStringLiteral("x")));
    EXPECT_EQ(grid.TextMatrix(1, 1), "x");
    EXPECT_TRUE(Set_Grid_Cell_Checked(grid, 3, QString()));
    EXPECT_EQ(grid.TextMatrix(1, 1), "x");
    EXPECT_TRUE(Set_Grid_Cell_Checked(grid, 4, QStringLiteral("y")));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
    g_oLogin->setUser_ID(QStringLiteral("TORVEKA1"));
    EXPECT_FALSE(Set_Grid_Cell_Checked(grid, 4, QStringLiteral("y")));
    EXPECT_EQ(testsupport::scriptedUi().messages().size(), 1);
}

TEST_F(GridLoad, HideEmptyColumns)
{
    layOut(grid);
    Hide_Empty_Grid_Columns(grid);
    EXPECT_EQ(grid.ColWidth(1), 1100) << "a grid without data rows is left alone";

    grid.AddItem(QStringLiteral("a\t \t"));
    grid.AddItem(QStringLiteral("b\t\tc"));
    Hide_Empty_Grid_Columns(grid);
    EXPECT_EQ(grid.ColWidth(0), 1000);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(2), 1200);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GridLoad, TopRowOnlyForDataRowsAboveTheFirst)
{
    layOut(grid);
    for (int i = 0; i < 60; ++i)
        grid.AddItem(QStringLiteral("r%1").arg(i));
    grid.resize(300, 200);
    grid.show();
    const int before = grid.TopRow();
    for (double row : {1.0, 0.0, -4.0, 61.0, 75.0}) {
        Grid_Set_Top_Row(grid, row);
        EXPECT_EQ(grid.TopRow(), before) << row;
    }
    Grid_Set_Top_Row(grid, 30);
    EXPECT_EQ(grid.TopRow(), 30);
}

TEST_F(GridLoad, WrappersSendTheirCalls)
{
    g_oLogin->setUser_Group(QStringLiteral("SUPERVISOR"));
    db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align", "form_width"},
                                                 {{"Prefix", 4, "C", 0}, {"Code", 10, "L", 0}}));
    grid.setWidth(3000);
    g_dScaleX = 1.25;

    Load_Prefix_Grid(grid, QStringLiteral("CUSTOMER"), QStringLiteral("DEMO"));
    Load_Config_Param_Grid(grid, QStringLiteral("SEQ_GROUP"), 1);
    EXPECT_EQ(grid.ColWidth(1), 3750);
    QString flag = QStringLiteral("  ");
    Load_Parameter_Grid(grid, QStringLiteral("GRIDCOL"), false, flag);
    EXPECT_EQ(flag, "DS");

    EXPECT_EQ(db.texts(), (QStringList{
                              "system_gridtitle_get  N'GRIDPREFIX'",
                              "prefix_listing_get  N'CUSTOMER',  N'DEMO'",
                              "system_gridtitle_get  N'SYSCONFIGPARAMGRP'",
                              "parameter_get2  N'SYSCONFIGPARAMGRP',  N'SEQ_GROUP', NULL,  N'DESC',  N'SUPERVISOR'",
                              "parameter_get2  N'PARAMETER',  N'GRIDCOL', NULL,  N'DS',  N'SUPERVISOR'",
                          }));
}

class GridOnServer : public testsupport::ServerTest {};

// A layout and its rows from the demo installation, end to end.
TEST_P(GridOnServer, LayoutAndRowsFromTheServer)
{
    MainWindow main;
    FlexGrid grid;
    Load_Grid_Title(QStringLiteral("POPUPHELPPARAMETER"), 0, grid, nullptr, QString());
    ASSERT_EQ(grid.Cols(), 3);
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"Code", "Description", "Value"}));
    EXPECT_EQ(grid.ColWidth(0), 12 * 110);
    EXPECT_EQ(grid.ColAlignment(0), controls::flexAlignLeftCenter);
    EXPECT_EQ(grid.ToolTipText(), "(Grid Key: POPUPHELPPARAMETER)");

    Load_Parameter_Grid(grid, QStringLiteral("COUNTRY"), false, QString());
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(rowTexts(grid, 1), (QStringList{"MY", "Malaysia", "MYS"}));
    EXPECT_EQ(rowTexts(grid, 4), (QStringList{"CN", "China", "CHN"}));
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TEST_P(GridOnServer, WarehouseMapMatrixAndPrefixLayouts)
{
    MainWindow main;
    FlexGrid grid;
    Load_Grid_Title(QStringLiteral("LOCZONEAISLE"), 3, grid, nullptr, QStringLiteral("WH01"));
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"Bay", "Level", "Slot", "A01", "B01", "C01"}));
    EXPECT_EQ(grid.FixedCols(), 3);

    QString kind = QStringLiteral("GRADE");
    Load_Grade_Matrix_Title(kind, grid, QStringLiteral("DEMO"), QStringLiteral("ITEM001"));
    EXPECT_EQ(rowTexts(grid, 0), (QStringList{"Stock Status", "UOM", "Total", "01", "A", "B", "T01", "Q", "QA"}));
    EXPECT_EQ(grid.FixedCols(), 3) << "the category, its unit and its total; every grade is a figure to click";

    Load_Prefix_Grid(grid, QStringLiteral("CLIENT"), QString());
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Prefix");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), "A");
    EXPECT_EQ(grid.TextMatrix(2, 0), "D");
    for (const char* kind : {"ENTITY", "CUSTOMER", "SUPPLIER"}) {
        Load_Prefix_Grid(grid, QString::fromLatin1(kind), QStringLiteral("DEMO"));
        EXPECT_GE(grid.Rows(), 2) << kind;
    }
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TORVEKA_ON_BOTH_ENGINES(GridOnServer);
