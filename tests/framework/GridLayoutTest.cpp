/*
 * Checks how a grid's columns, title row and surrounding window are laid out from the records a
 * scripted database returns. A test registers an answer under a call's name, runs Load_Grid_Title
 * or Load_Grade_Matrix_Title, then checks the text sent, the grid or the window. Scales and row
 * height reach the loader through global variables, so they must be set before the call. Sizes are
 * in twips, 15 to the pixel, and one unit of col_width comes to 110 twips at column scale 1.
 */
#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GridLayout.h"
#include "framework/MainWindowRef.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QWidget>
#include <gtest/gtest.h>

using controls::FlexGrid;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

const QStringList kLayoutColumns = {"col_title", "col_width", "col_align", "form_width"};

// One record describes one grid column, and form_width is repeated on each. The three records
// differ on purpose: a title with blanks to trim and a lower-case alignment, a "-" title that
// hides its column despite its width of 5, and an alignment letter the loader does not know.
Response threeColumns(const QVariant& formWidth = 0)
{
    return Response::rows(kLayoutColumns, {{" T1 ", 10, "l", formWidth}, {"-", 5, "R", formWidth},
                                           {"T2", 20, "x", formWidth}});
}

class GridLayoutTest : public ::testing::Test {
protected:
    // The loaders are never handed this object, yet their calls are answered and recorded here, so
    // it has to be alive during a load. Googletest builds a new fixture for each test, so neither
    // recorded calls nor grid contents carry over between tests.
    RecordingDatabase db;
    FlexGrid grid;
};

} // namespace

TEST_F(GridLayoutTest, AppliesTitlesWidthsAlignmentAndTip)
{
    struct Case {
        double colScale;
        double rowScale;
        QList<double> widths;
        double titleHeight;
        double minHeight;
    };
    // Column widths follow only the column scale and heights only the row scale. In the second
    // case 10 × 110 × 1.25 gives 1375 and 20 × 110 × 1.25 gives 2750, while 435 and 240 double to
    // 870 and 480.
    const Case cases[] = {
        {1.0, 1.0, {1100, 0, 2200}, 435, 240},
        {1.25, 2.0, {1375, 0, 2750}, 870, 480},
    };
    db.on("system_gridtitle_get", threeColumns());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colScale);
        grid.setCols(3);
        // This row must be gone after the load, which leaves the title row alone.
        grid.AddItem(QStringLiteral("data"));
        // The third record's alignment "x" sets nothing, so this value has to survive the load. It
        // is set again on each pass, after setCols has made sure that column 2 exists.
        grid.setColAlignment(2, controls::flexAlignCenterCenter);
        g_dGridColScale = c.colScale;
        g_dGridRowScale = c.rowScale;

        Load_Grid_Title(QStringLiteral("WHSE_TASK"), 1, grid, nullptr, QString());

        EXPECT_EQ(db.lastText(), "system_gridtitle_get  N'WHSE_TASK'");
        EXPECT_EQ(grid.Rows(), 1);
        EXPECT_EQ(grid.Cols(), 3);
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(grid.FixedCols(), 1);
        EXPECT_EQ((QStringList{grid.TextMatrix(0, 0), grid.TextMatrix(0, 1), grid.TextMatrix(0, 2)}),
                  (QStringList{"T1", "-", "T2"}));
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(grid.ColWidth(col), c.widths[col]) << col;
        EXPECT_EQ(grid.ColAlignment(0), controls::flexAlignLeftCenter);
        EXPECT_EQ(grid.ColAlignmentFixed(0), controls::flexAlignLeftCenter);
        EXPECT_EQ(grid.ColAlignment(1), controls::flexAlignRightCenter);
        EXPECT_EQ(grid.ColAlignment(2), controls::flexAlignCenterCenter);
        EXPECT_EQ(grid.RowHeight(0), c.titleHeight);
        EXPECT_EQ(grid.RowHeightMin(), c.minHeight);
        EXPECT_EQ(grid.ToolTipText(), "(Grid Key: WHSE_TASK)");
    }
}

TEST_F(GridLayoutTest, WarehouseMapLayoutHasItsOwnCallAndRowHeight)
{
    db.on("system_gridtitle_whse_aisle", threeColumns());
    db.on("system_gridtitle_get", threeColumns());
    g_dGridRowScale = 2;
    g_nGridRowHeight = 300;
    Load_Grid_Title(QStringLiteral("LOCZONEAISLE"), 3, grid, nullptr, QStringLiteral("WH01"));
    // Comparing the whole list proves that a single call went out: this key replaces the general
    // layout call, and only the warehouse is sent.
    EXPECT_EQ(db.texts(), QStringList{"system_gridtitle_whse_aisle  N'WH01'"});
    // The row scale of 2 is not applied to this layout; the general one below gives 300 × 2 = 600.
    EXPECT_EQ(grid.RowHeightMin(), 315);
    EXPECT_EQ(grid.FixedCols(), 3);

    // The special key is matched with its case, so the lower-case spelling takes the general call
    // and the warehouse argument goes unused.
    Load_Grid_Title(QStringLiteral("loczoneaisle"), 0, grid, nullptr, QStringLiteral("WH01"));
    EXPECT_EQ(db.lastText(), "system_gridtitle_get  N'loczoneaisle'");
    EXPECT_EQ(grid.RowHeightMin(), 600);
}

TEST_F(GridLayoutTest, EmptyKeyGoesAsNullAndGetsNoTip)
{
    db.on("system_gridtitle_get", threeColumns());
    // A tip left from an earlier layout has to be cleared, not merely left unset, when there is no
    // key to show.
    grid.setToolTipText(QStringLiteral("old"));
    Load_Grid_Title(QString(), 0, grid, nullptr, QString());
    EXPECT_EQ(db.lastText(), "system_gridtitle_get NULL");
    EXPECT_EQ(grid.ToolTipText(), "");
    EXPECT_EQ(grid.Cols(), 3);
}

TEST_F(GridLayoutTest, KeyWithoutLayoutSaysSoAndKeepsTheColumns)
{
    // The result has its columns but no records, which is how a key without a layout is
    // recognised.
    db.on("system_gridtitle_get", Response::rows(kLayoutColumns, {}));
    grid.setCols(4);
    grid.setTextMatrix(0, 3, QStringLiteral("Kept"));
    grid.setColWidth(3, 777);
    grid.AddItem(QStringLiteral("a\tb\tc\td"));
    Load_Grid_Title(QStringLiteral("NOSUCHKEY"), 0, grid, nullptr, QString());
    ASSERT_EQ(testsupport::scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(testsupport::scriptedUi().prompts().first().contains("Gridbox Configuration Not defined."));
    // The mask drops the button choice in the low four bits and keeps the icon part of the message
    // style, where 16 is the critical icon.
    EXPECT_EQ(testsupport::scriptedUi().messages().first().style & 0xF0, 16);
    EXPECT_EQ(grid.Cols(), 4);
    // The fresh grid's two rows and the added one all remain, whereas a successful layout cuts the
    // grid back to its title row.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 3), "Kept");
    EXPECT_EQ(grid.ColWidth(3), 777);
}

TEST_F(GridLayoutTest, LaysOutTheLookUpWindow)
{
    QWidget main;
    main.resize(708, 497); // 10620 × 7455 twips
    setMainWindowWidget(&main);
    QWidget popup;
    popup.setObjectName(QStringLiteral("frmPopupHelp"));
    popup.resize(500, 300); // 4500 twips high
    using controls::Kind;
    controls::declareControls(&popup, {
        {Kind::FlexGrid, "Grid", "", 120, 120, 6000, 3000},
        {Kind::CommandButton, "cmdSelect", "Select", 100, 3300, 1200, 375},
        {Kind::CommandButton, "cmdAbort", "Cancel", 100, 3800, 1200, 375},
        {Kind::TextBox, "lblSelected", "", 120, 3300, 3000, 315},
    });
    auto* popupGrid = controls::ctl<FlexGrid>(&popup, "Grid");
    db.on("system_gridtitle_get", threeColumns(9000));

    Load_Grid_Title(QStringLiteral("CLIENT"), 0, *popupGrid, &popup, QString());

    EXPECT_EQ(controls::pixelsToTwips(popup.width()), 9000);
    // The grid takes the form width less 270. Both buttons end 180 short of the right edge: 9000 −
    // 1200 − 180 = 7620. The text box starts at 120 and stops 120 before the buttons: 7620 − 120 −
    // 120 = 7380.
    EXPECT_EQ(popupGrid->Width(), 8730);
    EXPECT_EQ(controls::ctl<controls::CommandButton>(&popup, "cmdSelect")->Left(), 7620);
    EXPECT_EQ(controls::ctl<controls::CommandButton>(&popup, "cmdAbort")->Left(), 7620);
    EXPECT_EQ(controls::ctl<controls::TextBox>(&popup, "lblSelected")->Width(), 7380);
    // Centred on the main window: (10620 − 9000) / 2 and (7455 − 4500) \ 2 twips.
    EXPECT_EQ(popup.pos() - main.frameGeometry().topLeft(),
              QPoint(controls::twipsToPixels(810), controls::twipsToPixels(1477)));

    // A window without the Select button still gets its width and its grid's.
    QWidget bare;
    controls::declareControls(&bare, {{Kind::FlexGrid, "Grid", "", 120, 120, 6000, 3000}});
    auto* bareGrid = controls::ctl<FlexGrid>(&bare, "Grid");
    Load_Grid_Title(QStringLiteral("CLIENT"), 0, *bareGrid, &bare, QString());
    EXPECT_EQ(controls::pixelsToTwips(bare.width()), 9000);
    EXPECT_EQ(bareGrid->Width(), 8730);
    EXPECT_EQ(bareGrid->Cols(), 3);
    // The main window is a local of this test, so the global reference must be dropped before it
    // is destroyed, or later loads would reach a dangling pointer.
    setMainWindowWidget(nullptr);
}

// A layout without a usable form width keeps the window's designed width (here 7500
// twips) and lays the grid and the buttons out on it.
TEST_F(GridLayoutTest, ALayoutWithoutAFormWidthKeepsTheDesignedWidth)
{
    // Zero, an empty text, a null, a text that is no number and a negative number all count as no
    // width. The window is built anew for each case because a load may resize it.
    const std::pair<QVariant, int> cases[] = {
        {9000, 9000}, {0, 7500}, {QString(), 7500}, {QVariant(), 7500}, {QStringLiteral("wide"), 7500}, {-300, 7500},
    };
    for (const auto& [formWidth, width] : cases) {
        SCOPED_TRACE(formWidth.toString().toStdString());
        QWidget popup;
        popup.resize(500, 300); // 7500 twips wide
        using controls::Kind;
        controls::declareControls(&popup, {
            {Kind::FlexGrid, "Grid", "", 120, 120, 6000, 3000},
            {Kind::CommandButton, "cmdSelect", "Select", 100, 3300, 1200, 375},
        });
        db.on("system_gridtitle_get", threeColumns(formWidth));
        Load_Grid_Title(QStringLiteral("CLIENT"), 0, *controls::ctl<FlexGrid>(&popup, "Grid"), &popup, QString());
        EXPECT_EQ(controls::pixelsToTwips(popup.width()), width);
        // At the designed width this gives 7500 − 270 = 7230 for the grid and 7500 − 1200 − 180 =
        // 6120 for the button.
        EXPECT_EQ(controls::ctl<FlexGrid>(&popup, "Grid")->Width(), width - 270);
        EXPECT_EQ(controls::ctl<controls::CommandButton>(&popup, "cmdSelect")->Left(), width - 1200 - 180);
    }
}

TEST_F(GridLayoutTest, GradeMatrixHeader)
{
    struct Case {
        QString kind;
        QString sent;
        int fixedCols;
    };
    // An empty kind is sent as SIZE. The kind also decides how many leading columns stay fixed,
    // although the answer is the same for all three.
    const Case cases[] = {{"", "SIZE", 4}, {"GRADE", "GRADE", 3}, {"COLOUR", "COLOUR", 0}};
    db.on("gridbox_grade_matrix_generate",
          Response::rows({"col_title", "col_width", "col_align"},
                         {{"Grade", 6, "L"}, {"Colour", 6, "L"}, {"Class", 6, "L"}, {"UOM", 5, "C"},
                          {"-", 7, "R"}, {"M", 7, "R"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // The loader writes the kind it settled on back through this argument, so it needs a
        // modifiable copy; the empty one comes back as "SIZE".
        QString kind = c.kind;
        Load_Grade_Matrix_Title(kind, grid, QStringLiteral("DEMO"), QStringLiteral("ITEM001"));
        EXPECT_EQ(kind, c.sent);
        EXPECT_EQ(db.lastText(),
                  QStringLiteral("gridbox_grade_matrix_generate  N'%1',  N'DEMO',  N'ITEM001'").arg(c.sent));
        EXPECT_EQ(grid.Cols(), 6);
        EXPECT_EQ(grid.Rows(), 1);
        EXPECT_EQ(grid.FixedCols(), c.fixedCols);
        EXPECT_EQ(grid.TextMatrix(0, 3), "UOM");
        EXPECT_EQ(grid.TextMatrix(0, 4), "-");
        // A "-" title hides its column here too, whatever its width, while the text stays in the
        // title row. The next column shows the usual 7 × 110 = 770.
        EXPECT_EQ(grid.ColWidth(4), 0);
        EXPECT_EQ(grid.ColWidth(5), 770);
        EXPECT_EQ(grid.ColAlignment(5), controls::flexAlignRightCenter);
        EXPECT_EQ(grid.RowHeight(0), 515);
    }
}
