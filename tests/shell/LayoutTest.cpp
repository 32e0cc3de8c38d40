// The main window's layout: status-bar panels, the menu pane's halves, Home, the active
// screen centred and the scale factors.

#include "controls/CommandButton.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/StatusBar.h"
#include "controls/TreeView.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/ScreenLife.h"
#include "shell/Login.h"
#include "shell/Startup.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/RecordingDatabase.h"

#include <QMdiArea>

namespace {

class LayoutTest : public shelltest::MainWindowTest {
protected:
    // Sizes the main window so that its client area is `width` x `height` pixels.
    void setClientPixels(int width, int height)
    {
        // Whatever surrounds the client area is measured as the difference between window and MDI
        // area, so the window grows by just what the client area lacks. Events are flushed so that
        // the layout is finished before a test reads it.
        const QSize client = main->mdiArea()->size();
        main->resize(main->width() + width - client.width(), main->height() + height - client.height());
        shelltest::flushEvents();
    }
    // Gives the left edge in twips of a control on the menu pane. The name must exist there, as
    // the result is used without a check.
    double paneControlLeft(const char* name) const
    {
        return controls::asControl(controls::findControl(pane, QLatin1String(name)))->Left();
    }

    testsupport::RecordingDatabase db;
};

} // namespace

// The factors are relative to a designed client area of 10620 x 7455 twips, which gives 1
// throughout.
TEST(MainScale, FactorsOfTheClientArea)
{
    struct Case {
        double width, height;
        bool grid;
        double scaleX, scaleY, scale, gridCol, gridRow;
    };
    // The common scale is the smaller of the two factors: 1.5 and 1 give 1, 0.5 and 1 give 0.5. It
    // has four decimals, so 12000 / 10620 = 1.12994... becomes 1.1299 while scaleX keeps its full
    // value. The grid factors follow scaleX and scaleY only when `grid` is set and are 1
    // otherwise.
    const Case cases[] = {
        {10620, 7455, false, 1, 1, 1, 1, 1},
        {15930, 7455, false, 1.5, 1, 1, 1, 1},
        {15930, 7455, true, 1.5, 1, 1, 1.5, 1},
        {10620, 14910, true, 1, 2, 1, 1, 2},
        {5310, 7455, false, 0.5, 1, 0.5, 1, 1},
        {12000, 9000, false, 12000 / 10620.0, 9000 / 7455.0, 1.1299, 1, 1},
    };
    for (const Case& c : cases) {
        const shell::MainScale s = shell::mainScale(c.width, c.height, c.grid);
        EXPECT_DOUBLE_EQ(s.scaleX, c.scaleX) << c.width;
        EXPECT_DOUBLE_EQ(s.scaleY, c.scaleY) << c.height;
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(s.gridColScale, c.gridCol);
        EXPECT_DOUBLE_EQ(s.gridRowScale, c.gridRow);
    }
}

TEST(MainScale, StatusPanelShares)
{
    const QList<double> widths = shell::statusPanelWidths(12000);
    // The shares are 17.86, 32.14, 14.29, 14.29 and 21.43 percent. Through rounding they add up to
    // 12001.2 rather than 12000, so the sum must not be expected to match the width.
    const double expected[] = {2143.2, 3856.8, 1714.8, 1714.8, 2571.6};
    // A wrong count stops the test here, before the loop indexes the list.
    ASSERT_EQ(widths.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(widths[i], expected[i], 1e-9) << i;
}

TEST_F(LayoutTest, ResizeRecomputesTheScaleFactors)
{
    // Set before the resize, because the factors are computed while the window is laid out.
    g_bResizeGrid = true;
    setClientPixels(708, 497); // 10620 x 7455 twips
    EXPECT_EQ(g_nScreenWidth, 10620);
    EXPECT_EQ(g_nScreenHeight, 7455);
    EXPECT_DOUBLE_EQ(g_dScaleX, 1);
    EXPECT_DOUBLE_EQ(g_dScaleY, 1);
    EXPECT_DOUBLE_EQ(g_dScale, 1);

    // 1062 pixels at 15 twips each are 15930, one and a half times the designed width. The height
    // is unchanged, so the common scale stays at 1.
    setClientPixels(1062, 497);
    EXPECT_DOUBLE_EQ(g_dScaleX, 1.5);
    EXPECT_DOUBLE_EQ(g_dScale, 1);
    EXPECT_DOUBLE_EQ(g_dGridColScale, 1.5);
    EXPECT_DOUBLE_EQ(g_dGridRowScale, 1);

    // Home stands at the foot of the tool-bar pane.
    controls::CommandButton* home = main->toolButton(QStringLiteral("cmdBack"));
    EXPECT_DOUBLE_EQ(home->Top(), 7455 - home->Height() - 120);
    EXPECT_EQ(g_nBackColour, long(0x8000000F));
}

TEST_F(LayoutTest, StatusPanelsFollowTheWidthWithoutHoldingTheWindow)
{
    main->resize(800, 600);
    shelltest::flushEvents();
    // The shares are taken from the outside width, frame included, not from the client area.
    const double outer = controls::pixelsToTwips(main->frameGeometry().width());
    const QList<double> shares = shell::statusPanelWidths(outer);
    // Panels count from 1 and the list of widths from 0.
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(main->StatusBar()->Panels().Item(i)->Width(), shares[i - 1]) << i;

    // The panels never ask for the room they are given: the window may be made narrow,
    // and laying it out again does not widen it.
    EXPECT_LT(main->StatusBar()->minimumSizeHint().width(), 100);
    // Repeating the resize and the layout would show a width that creeps up from one round to the
    // next.
    for (int round = 0; round < 3; ++round) {
        main->resize(420, 400);
        shelltest::flushEvents();
        EXPECT_EQ(main->width(), 420);
        main->Form_Resize();
        shelltest::flushEvents();
        EXPECT_EQ(main->width(), 420);
    }
}

TEST_F(LayoutTest, MenuPositionChoosesTheTreesHalf)
{
    main->resize(900, 654);
    shelltest::flushEvents();
    // The width is read once, since only the menu flag changes between the two layouts below.
    const double w = framework::asForm(pane)->Width();

    // With the menu on the left the tree starts at 120 twips and the logo at the middle of the
    // pane; otherwise the two change places.
    g_bMenuLeft = true;
    main->Form_Resize();
    EXPECT_DOUBLE_EQ(paneControlLeft("tvwMenu"), 120);
    EXPECT_DOUBLE_EQ(paneControlLeft("picLogo"), w / 2);

    g_bMenuLeft = false;
    main->Form_Resize();
    EXPECT_DOUBLE_EQ(paneControlLeft("tvwMenu"), w / 2);
    EXPECT_DOUBLE_EQ(paneControlLeft("picLogo"), 120);
}

TEST_F(LayoutTest, TitleFontFollowsTheHeightAndTheModule)
{
    main->resize(900, 654);
    shelltest::flushEvents();
    // The first resize shows how much the frame adds, and this one subtracts it. If the outside
    // measured 684 pixels, 624 are asked for and the outside becomes 654, which is 9810 twips.
    main->resize(900, 654 * 2 - main->frameGeometry().height()); // 9810 twips outside: h = 8850
    shelltest::flushEvents();
    // The expected font sizes hold for this height only, so another height stops the test.
    ASSERT_DOUBLE_EQ(main->Height(), 9810);
    auto* title = controls::ctl<controls::Label>(pane, QStringLiteral("lblProduct"));
    // Each program shows its own title and name on the logo panel.
    struct Program {
        const char* module;
        double fontSize;
        const char* title;
    };
    // The window keeps one height for these rows, so the step from 22 to 28 comes from the module
    // alone.
    const Program programs[] = {
        {"ZEV", 22, "Warehouse Management\r\nSystem"},
        {"KVT", 28, "3PL Services\r\nBilling"},
        {"CRM", 28, "Warranty Services\r\nManagement"},
        {"AMI", 28, "Asset Management\r\nSystem"},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.module);
        // The module comes first, as the title is derived from it, and both must be set before the
        // panel's texts are refreshed and laid out.
        g_sAppModule = QString::fromLatin1(p.module);
        g_sAppTitle = shell::applicationTitle(g_sAppModule);
        main->Show_Support_Info();
        main->Form_Resize();
        EXPECT_DOUBLE_EQ(title->FontSize(), p.fontSize);
        EXPECT_EQ(title->Caption(), QString::fromLatin1(p.title));
        const QString company = controls::ctl<controls::Label>(pane, QStringLiteral("lblCompany"))->Caption();
        EXPECT_TRUE(company.startsWith(QStringLiteral("TORVEKA %1 (Release ").arg(g_sAppModule)))
            << company.toStdString();
    }
}

// On a tall window the title's font grows with the height: the label grows with it, so
// the second line is not cut off below the designed height, and stays above the
// company's text.
TEST_F(LayoutTest, TitleLinesStandWholeOnATallWindow)
{
    auto* title = controls::ctl<controls::Label>(pane, QStringLiteral("lblProduct"));
    auto* company = controls::ctl<controls::Label>(pane, QStringLiteral("lblCompany"));
    g_sAppModule = QStringLiteral("CRM");
    g_sAppTitle = shell::applicationTitle(g_sAppModule);
    main->Show_Support_Info();
    for (const QSize size : {QSize(900, 654), QSize(1600, 1000), QSize(1920, 1400)}) {
        SCOPED_TRACE(size.height());
        main->resize(size);
        shelltest::flushEvents();
        main->Form_Resize();
        // The metrics are taken after the layout, because the layout chooses the font size.
        const QFontMetrics metrics(title->font());
        EXPECT_GE(title->height(), metrics.lineSpacing() * 2);
        // Each line is measured by itself, since the caption breaks at the CR LF pair and the
        // wider line decides whether the label is wide enough.
        for (const QString& line : title->Caption().split(QStringLiteral("\r\n")))
            EXPECT_LE(metrics.horizontalAdvance(line), title->width());
        EXPECT_LE(title->geometry().bottom(), company->geometry().top());
    }
}

TEST_F(LayoutTest, ActiveScreenIsCentred)
{
    setClientPixels(708, 497);
    shelltest::TestScreen* screen = openScreen(QStringLiteral("frmTestA"));
    ASSERT_EQ(main->ActiveForm(), screen);
    // Moved to the corner first, so that only the layout that follows can have centred it.
    screen->Move(0, 0);
    main->Form_Resize();
    EXPECT_DOUBLE_EQ(screen->Left(), framework::centredOffset(10620, screen->Width()));
    EXPECT_DOUBLE_EQ(screen->Top(), framework::centredOffset(7455, screen->Height()));
}
