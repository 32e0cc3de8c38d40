// Grid column layouts: choosing a grid, building a new column order under the fixed-
// column rule, taking columns back, saving in row order, and resizing a column within
// its range, over the recording database.

#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Screen.h"
#include "shell/frmGridTitle.h"
#include "tests/shell/SessionDialogFixture.h"

#include <QPointer>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace gridtitletest {

using namespace sessiontest;

// The three prompt texts are held here once, so the tests compare whole messages and a change of
// wording in the screen needs one change here.
const QString kAlready = QStringLiteral("Column already resequenced.");
const QString kFixed = QStringLiteral("Fixed Column Must be in same position in resequenced grid.");
const QString kWidth = QStringLiteral("New column width must be from 1 to 50");

// Each test starts with the screen open and every statement it sends answered by the recording
// database, so a test can compare both the prompts and the exact statement texts.
class GridTitleTest : public SessionDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the answers below and the screen rely on what it
        // prepares.
        SessionDialogTest::SetUp();
        // These rows describe the columns of the screen's own grids. In the GRIDCOL layout "Col #"
        // comes first and "Column Name" second, which is why userColumn(0) reads positions and
        // userColumn(1) reads names.
        const QStringList layout{"col_title", "col_width", "col_align", "form_width", "col_name"};
        db.on(QStringLiteral("system_gridtitle_get  N'Grid Key'"),
              Response::rows(layout, {{"Grid Key", 22, "L", 0, "Grid Key"}, {"Description", 35, "L", 0, "Description"}}));
        db.on(QStringLiteral("system_gridtitle_get  N'GRIDCOL'"),
              Response::rows(layout, {{"Col #", 5, "R", 0, "Col #"}, {"Column Name", 22, "L", 0, "Column Name"},
                                      {"Fixed", 5, "C", 0, "Fixed"}, {"-", 0, "L", 0, "-"}, {"Width", 6, "R", 0, "Width"}}));
        db.on(QStringLiteral("parameter_get2"),
              Response::rows({"Param_Code", "Param_desc"}, {{"POSTIT", "POSTIT"}, {"ITEM", "ITEM"}}));
        // A test that needs a fixed column calls columns(true) before chooseGrid(), since the
        // column list is fetched when a grid is chosen.
        columns(false);
        db.on(QStringLiteral("system_gridtitle_resquence"), Response::status(0));
        db.on(QStringLiteral("system_gridtitle_resize"), Response::status(0));
        // The screen is created only after its answers are registered, because opening it already
        // reads the list of grids.
        screen = new frmGridTitle;
        screen->Show();
        flushEvents();
    }
    void TearDown() override
    {
        // The pointer is null if the screen has already gone, for instance when a test closed it.
        // Unloading comes before the base teardown, so the screen still has the fixture's
        // surroundings while it closes.
        if (screen)
            screen->Unload();
        SessionDialogTest::TearDown();
    }

    // Three default columns, the first fixed when asked.
    void columns(bool firstFixed)
    {
        db.on(QStringLiteral("system_gridtitle_resequence_get"),
              Response::rows({"col_no", "col_name", "fixed_flag", "col_title", "col_width"},
                             {{1, "create_date", firstFixed ? "Y" : "N", "Date", 16},
                              {2, "reason_code", "N", "Reason", 12},
                              {3, "Remark", "N", "Remark", 45}}));
    }

    // Sends a real mouse click to the first column that is not fixed, whose index equals
    // FixedCols(). Row 0 is the heading, so data rows count from 1, and the row must be on view
    // because the click goes to a pixel position.
    static void clickRow(controls::FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        flushEvents();
    }

    void chooseGrid(int row = 1) { clickRow(screen->Grid(), row); }

    void pick(std::initializer_list<int> rows)
    {
        for (int row : rows)
            clickRow(screen->grdDefault(), row);
    }

    // Reads one column of the new order from top to bottom, leaving out the heading in row 0.
    QStringList userColumn(int col) const
    {
        QStringList out;
        for (int r = 1; r < screen->grdUser()->Rows(); ++r)
            out << screen->grdUser()->TextMatrix(r, col);
        return out;
    }

    controls::TextBox* box(const char* name) const { return controls::ctl<controls::TextBox>(screen, QLatin1String(name)); }

    // Switches modes by clicking the second tab. It has to run before any column is picked,
    // because picking disables the tabs.
    void resizeMode()
    {
        controls::TabStrip* tabs = screen->tabPage();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        flushEvents();
    }

    // A QPointer turns null when the screen is deleted, which the check in TearDown depends on.
    QPointer<frmGridTitle> screen;
};

TEST_F(GridTitleTest, ChoosingAGridListsItsDefaultColumns)
{
    // The count includes the heading: two grids make three rows, and further down three columns
    // make four.
    EXPECT_EQ(screen->Grid()->Rows(), 3);
    EXPECT_EQ(screen->mode(), QStringLiteral("RESEQUENCE"));
    chooseGrid(1);
    EXPECT_EQ(screen->gridKey(), QStringLiteral("POSTIT"));
    EXPECT_EQ(screen->grdDefault()->Rows(), 4);
    EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_resequence_get")),
              QStringList{QStringLiteral("system_gridtitle_resequence_get  N'GRIDCOL',  N'POSTIT'")});
    EXPECT_EQ(db.textsTo(QStringLiteral("parameter_get2")),
              QStringList{QStringLiteral("parameter_get2  N'PARAMETER',  N'GRIDCOL', NULL,  N'DS',  N'SYSADMIN'")});
}

TEST_F(GridTitleTest, PickingFollowsTheFixedColumnRuleAndSavesInRowOrder)
{
    // Replaces the answer given in SetUp, so that create_date, the first default column, is now
    // fixed.
    columns(true);
    chooseGrid();
    pick({2});
    EXPECT_EQ(ui().prompts(), QStringList{}) << "a column that is not fixed may come first";
    // A click in the user grid takes that column back, so the new order is empty again before the
    // next picks.
    clickRow(screen->grdUser(), 1);
    // The first click gives create_date position 1, the place it is fixed to. The second finds it
    // already in the new order and only prompts.
    pick({1, 1});
    EXPECT_EQ(ui().prompts(), QStringList{kAlready});
    ui().clear();
    // Remark and reason_code take positions 2 and 3, the reverse of their default order.
    pick({3, 2});
    EXPECT_EQ(userColumn(1), (QStringList{"create_date", "Remark", "reason_code"}));
    EXPECT_FALSE(screen->tabPage()->isEnabled()) << "the modes never mix their work";
    screen->cmdSave();
    // The fixed column keeps its place and is not sent.
    EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_resquence")),
              (QStringList{QStringLiteral("system_gridtitle_resquence  N'POSTIT',  N'Remark', 2,  N'ADMIN'"),
                           QStringLiteral("system_gridtitle_resquence  N'POSTIT',  N'reason_code', 3,  N'ADMIN'")}));
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Resequencing updated.")});

    // Picked second, the fixed column is refused.
    ui().clear();
    // Clearing gives up the order built so far and releases the tabs.
    screen->cmdClear();
    EXPECT_TRUE(screen->tabPage()->isEnabled());
    // With reason_code in position 1, create_date would land in position 2 instead of its fixed
    // position 1, so it is refused and the order keeps its single row.
    pick({2, 1});
    EXPECT_EQ(ui().prompts(), QStringList{kFixed});
    EXPECT_EQ(userColumn(1), QStringList{"reason_code"});
}

TEST_F(GridTitleTest, TakingAColumnBackAndSavingByRowOrder)
{
    chooseGrid();
    pick({1, 2, 3});
    // Takes reason_code back, which also removes the star that marks it as used in the default
    // grid. Positions 1 and 3 remain.
    clickRow(screen->grdUser(), 2);
    EXPECT_FALSE(screen->grdDefault()->TextMatrix(2, 0).startsWith(u'*'));
    // The column returns as the third row and is numbered 3, beside the Remark row that still
    // shows 3.
    pick({2});
    EXPECT_EQ(userColumn(0), (QStringList{"1", "3", "3"})) << "positions are not renumbered";
    // Saving numbers the columns by row, so Remark is sent with 2 although its cell shows 3, and
    // no position is sent twice.
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_resquence")),
              (QStringList{QStringLiteral("system_gridtitle_resquence  N'POSTIT',  N'create_date', 1,  N'ADMIN'"),
                           QStringLiteral("system_gridtitle_resquence  N'POSTIT',  N'Remark', 2,  N'ADMIN'"),
                           QStringLiteral("system_gridtitle_resquence  N'POSTIT',  N'reason_code', 3,  N'ADMIN'")}));
}

TEST_F(GridTitleTest, PartialOrdersAreRefusedAndRefusedColumnsNamed)
{
    chooseGrid();
    // Two of the three columns are placed, so saving must stop before the first statement.
    pick({3, 1});
    screen->cmdSave();
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith(QLatin1String("Partial resquence not allowed.")));
    EXPECT_EQ(db.count(QStringLiteral("system_gridtitle_resquence")), 0);

    ui().clear();
    pick({2});
    // Queued answers are used up in order: Remark succeeds, create_date is refused, and
    // reason_code falls back to the success registered in SetUp.
    db.queue(Response::status(0));
    db.queue(Response::status(-1, QStringLiteral("Fixed columns of grid POSTIT keep their positions.")));
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("system_gridtitle_resquence")), 3) << "the loop goes on";
    ASSERT_EQ(ui().prompts().size(), 2);
    EXPECT_TRUE(ui().prompts().at(1).startsWith(QLatin1String("Resequencing updated.")));
    EXPECT_TRUE(ui().prompts().at(1).contains(QLatin1String("Not applied: create_date"))) << ui().prompts().at(1).toStdString();
}

TEST_F(GridTitleTest, ResizeTakesOneColumnAndAWidthFrom1To50)
{
    chooseGrid();
    resizeMode();
    EXPECT_FALSE(controls::ctl<QWidget>(screen, QStringLiteral("fraResequence"))->isVisible());
    pick({3});
    EXPECT_EQ(box("txtColumnName")->Text(), QStringLiteral("Remark"));
    EXPECT_EQ(box("txtColWidth")->Text(), QStringLiteral("45"));
    EXPECT_FALSE(screen->tabPage()->isEnabled());

    // `kept` is the text left in the box after typing, and `message` tells whether the range
    // prompt appears.
    struct Case {
        const char* typed;
        QString kept;
        bool message;
    };
    // Numbers outside 1 to 50 empty the box with a prompt, while letters leave it empty without
    // one. The last case must stay 7, because the save after the loop sends what it leaves in the
    // box.
    const Case cases[] = {{"50", "50", false}, {"0", "", true}, {"51", "", true}, {"100", "", true},
                          {"ab", "", false},   {"7", "7", false}};
    for (const Case& c : cases) {
        ui().clear();
        typeInto(box("txtUserWidth"), QLatin1String(c.typed));
        EXPECT_EQ(box("txtUserWidth")->Text(), c.kept) << c.typed;
        EXPECT_EQ(ui().prompts(), c.message ? QStringList{kWidth} : QStringList{}) << c.typed;
    }
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_resize")),
              QStringList{QStringLiteral("system_gridtitle_resize  N'POSTIT',  N'Remark', 7,  N'ADMIN'")});
    EXPECT_TRUE(box("txtColumnName")->Text().isEmpty()) << "saving clears the four boxes";
    EXPECT_TRUE(screen->tabPage()->isEnabled());

    // No width, no call; no column, the width goes with an empty name.
    ui().clear();
    // The previous save emptied the width, so this one only prompts.
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{kWidth});
    // The column name is still empty, so it is sent as NULL along with the width.
    box("txtUserWidth")->setText(QStringLiteral("9"));
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_resize")).last(),
              QStringLiteral("system_gridtitle_resize  N'POSTIT', NULL, 9,  N'ADMIN'"));
}

} // namespace gridtitletest
