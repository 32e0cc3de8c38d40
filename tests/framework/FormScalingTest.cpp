/*
 * Checks that screens and dialogs are recorded at their design size and later placed from those
 * records when the client area changes. Loading a screen, or calling Save_Form_Layout, fills the
 * global g_oLayoutItems; Resize_Form then reads the records and applies the global ratios to
 * positions, sizes and fonts. A record must therefore exist before a rescale, and the ratios must
 * be set between the two. Later parts test the rules for single controls, the one-line height
 * table, and the language font that serves as the lower limit for scaled fonts.
 */
#include "framework/FormScaling.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Screen.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "framework/ScreenLife.h"
#include "tests/framework/ScreenTestSupport.h"
#include "tests/support/RecordingDatabase.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace controls;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

// What the main window's resize computes from its client area.
void setClientArea(long width, long height)
{
    // The design area is 10620 x 7455 twips, so that size gives ratios of 1 and 21240 x 14910
    // gives 2.
    g_nScreenWidth = width;
    g_nScreenHeight = height;
    g_dScaleX = width / 10620.0;
    g_dScaleY = height / 7455.0;
    // Fonts follow the smaller ratio, rounded to four places, while positions and sizes use the
    // two unrounded ones. At 15930 x 7455 widths grow by 1.5 and fonts stay.
    g_dScale = vb::Round(std::min(g_dScaleX, g_dScaleY), 4);
}

// A screen of several kinds: a frame holding a label that sizes itself, a plain label,
// text boxes (one a control array), a combo box; a tab strip with fixed tab sizes, a
// grid, a button and an up-down, which has no font.
class ScaledScreen : public framework::Screen {
public:
    // clientLeft moves only txtClient, so a test can load a second instance that differs, or a
    // value too large to record.
    explicit ScaledScreen(const QString& name = QStringLiteral("frmScaled"), double clientLeft = 1000)
        : Screen(name, 9000, 6000)
    {
        // Children are placed relative to the frame they name. The two txtQty boxes share a name
        // and differ in index and font size, so a record kept by name alone would show up as wrong
        // values.
        declareControls(this, {
            {Kind::Frame, "fraHeader", "Header", 120, 120, 8000, 3000, {}, -1, 0, 0, 8},
            {Kind::Label, "lblClient", "Client", 120, 240, 900, 255, "fraHeader", -1, AutoSize, 0, 8},
            {Kind::Label, "lblName", "Name", 120, 600, 900, 255, "fraHeader", -1, 0, 0, 8},
            {Kind::TextBox, "txtClient", "", clientLeft, 300, 2000, 300, "fraHeader", -1, 0, 0, 8},
            {Kind::ComboBox, "cboUOM", "", 3200, 300, 1200, 315, "fraHeader", -1, 0, 2, 8},
            {Kind::TextBox, "txtQty", "", 1000, 900, 600, 315, "fraHeader", 0, 0, 0, 8},
            {Kind::TextBox, "txtQty", "", 1800, 900, 600, 315, "fraHeader", 1, 0, 0, 20},
            {Kind::UpDown, "updQty", "", 2400, 900, 255, 315, "fraHeader"},
            {Kind::TabStrip, "tabPages", "", 120, 3300, 6000, 2000, {}, -1, 0, 2, 8},
            {Kind::FlexGrid, "grdDetail", "", 240, 3800, 5000, 1200, {}, -1, 0, 0, 8},
            {Kind::CommandButton, "cmdOK", "OK", 6300, 3300, 1200, 375, {}, -1, 0, 0, 8},
        });
        auto* tabs = ctl<TabStrip>(this, QStringLiteral("tabPages"));
        tabs->Tabs().Add(0, QStringLiteral("a"), QStringLiteral("Lines"));
        // The tab strip is the one control here with tab sizes of its own, and they are scaled
        // apart from its outer size.
        tabs->setTabFixedWidth(1200);
        tabs->setTabFixedHeight(300);
    }

    // Passing 0 x 0 asks for the whole client area. As the screen's own resize event comes here, a
    // rescale that resizes the screen can lead back into this method.
    void Form_Resize() override { Resize_Form(this, 0, 0); }

    // The index -1 stands for a control outside any control array.
    QWidget* c(const char* name, int index = -1) const
    {
        return findControl(this, QString::fromLatin1(name), index);
    }
};

// A pop-up: scaled from its own record.
class ScaledDialog : public framework::Dialog {
public:
    explicit ScaledDialog(const QString& name = QStringLiteral("frmPick"))
        : Dialog(name, 4500, 3000)
    {
        QFont f = font();
        // Differs from the language size of 8, so a test can tell whether the recorded font or the
        // language font was used.
        f.setPointSize(10);
        setFont(f);
        declareControls(this, {
            {Kind::TextBox, "txtValue", "", 120, 120, 2000, 315, {}, -1, 0, 0, 8},
        });
    }
};

class FormScalingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The records are global and the first one for a form name stays, so leftovers from
        // another test using "frmScaled" would be used in place of this test's own.
        g_oLayoutItems.clear();
        g_bResizeForm = true;
        g_nFontSize = 8;
        setClientArea(10620, 7455);
        // A fixed time, so the moment stamped while recording can be compared exactly.
        platform::setTestNow(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    }
    void TearDown() override { g_oLayoutItems.clear(); }

    // A screen loaded as screens load: Translate_Form records it.
    std::unique_ptr<ScaledScreen> loaded(const QString& name = QStringLiteral("frmScaled"),
                                         double clientLeft = 1000)
    {
        auto screen = std::make_unique<ScaledScreen>(name, clientLeft);
        screen->Load();
        return screen;
    }
};

// ---- recording -----------------------------------------------------------------------

TEST_F(FormScalingTest, LoadRecordsEveryControlUnderItsKey)
{
    auto screen = loaded();

    // The index is an empty text for a control outside an array, and the key then ends in "*", as
    // in "frmScaled*txtClient*".
    auto client = Get_Layout_Item("frmScaled", "txtClient", "");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->FormName, "frmScaled");
    EXPECT_EQ(client->ObjName, "txtClient");
    EXPECT_EQ(client->Index, "");
    EXPECT_EQ(client->Top, 300);
    EXPECT_EQ(client->Left, 1000);
    EXPECT_EQ(client->Width, 2000);
    EXPECT_EQ(client->Height, 300);
    EXPECT_EQ(client->FontSize, 8);
    // Tab sizes are 0 for controls that have no tabs.
    EXPECT_EQ(client->TabWidth, 0);
    EXPECT_EQ(client->TabHeight, 0);

    // The third part of the key keeps the members of a control array apart.
    ASSERT_TRUE(g_oLayoutItems.contains("frmScaled*txtQty*1"));
    EXPECT_EQ(g_oLayoutItems.value("frmScaled*txtQty*1").FontSize, 20);
    EXPECT_EQ(g_oLayoutItems.value("frmScaled*txtQty*0").Left, 1000);

    const ResizeClass tabs = g_oLayoutItems.value("frmScaled*tabPages*");
    EXPECT_EQ(tabs.TabWidth, 1200);
    EXPECT_EQ(tabs.TabHeight, 300);

    // A screen of the main window has no record of its own; 11 controls.
    EXPECT_FALSE(g_oLayoutItems.contains("frmScaled*frmScaled*"));
    // The up-down is counted too: it gets a record although it has no font and is not moved later.
    EXPECT_EQ(g_oLayoutItems.size(), 11);
    // Recording a layout also counts as activity and stamps the current time.
    EXPECT_EQ(g_dtLastActivity, platform::now());
}

TEST_F(FormScalingTest, DialogRecordsItsOwnSizeAndFont)
{
    ScaledDialog dialog;
    Save_Form_Layout(&dialog);

    // A dialog is recorded under its own name as both form and object, next to its controls.
    auto own = Get_Layout_Item("frmPick", "frmPick", "");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Width, 4500);
    EXPECT_EQ(own->Height, 3000);
    EXPECT_EQ(own->FontSize, 10);
    // The dialog's place on the desktop is not kept; only its size and font are.
    EXPECT_EQ(own->Top, 0);
    EXPECT_EQ(own->Left, 0);
}

TEST_F(FormScalingTest, FirstInstanceRecordStaysForLaterInstances)
{
    auto first = loaded();
    // The second instance stands elsewhere when it loads; it is still placed from the
    // first instance's record.
    auto second = loaded(QStringLiteral("frmScaled"), 5000);
    EXPECT_EQ(Get_Layout_Item("frmScaled", "txtClient", "")->Left, 1000);

    setClientArea(21240, 7455);
    Resize_Form(second.get());
    // 1000 x 2 from the first instance's record; a record of the second instance would give 10000.
    EXPECT_DOUBLE_EQ(left(second->c("txtClient")), 2000);
}

TEST_F(FormScalingTest, ValueBeyondSixteenBitsLeavesControlWithoutRecord)
{
    // 40000 is above 32767, the largest value a signed 16-bit number holds, so the record cannot
    // be made.
    auto screen = loaded(QStringLiteral("frmScaled"), 40000);
    EXPECT_FALSE(Get_Layout_Item("frmScaled", "txtClient", ""));

    setClientArea(21240, 14910);
    Resize_Form(screen.get());
    // Without a record the control stays where it is, while the others are still scaled: cboUOM
    // goes from 3200 to 6400. One failing control must not end the recording or the rescale.
    EXPECT_DOUBLE_EQ(left(screen->c("txtClient")), 40000);
    EXPECT_DOUBLE_EQ(left(screen->c("cboUOM")), 6400);
}

TEST_F(FormScalingTest, NothingHappensWhileScalingIsOff)
{
    // With the switch off, neither loading nor an explicit save makes a record, and no activity is
    // stamped.
    g_bResizeForm = false;
    auto screen = loaded();
    ScaledDialog dialog;
    Save_Form_Layout(&dialog);
    EXPECT_TRUE(g_oLayoutItems.isEmpty());
    EXPECT_FALSE(g_dtLastActivity.isValid());

    // Records made earlier are not used either.
    g_bResizeForm = true;
    // Recorded with scaling on, then switched off again, so the rescale below has records it could
    // use and must still leave them alone.
    Save_Form_Layout(screen.get());
    g_bResizeForm = false;
    setClientArea(21240, 14910);
    const double widthBefore = screen->Width();
    Resize_Form(screen.get());
    EXPECT_DOUBLE_EQ(left(screen->c("txtClient")), 1000);
    EXPECT_DOUBLE_EQ(screen->Width(), widthBefore);
}

// ---- rescaling a screen ------------------------------------------------------------

struct Placed {
    const char* name;
    int index;
    // In twips, relative to the container; a negative width or height means that the value is not
    // compared.
    TwipsRect at;
    double font;
};

// Compares each control with its expected place and font. Left, top and font are checked for every
// entry, and the trace names the control and index, since one call covers many.
void expectPlaced(const ScaledScreen& screen, const std::vector<Placed>& cases)
{
    for (const Placed& p : cases) {
        SCOPED_TRACE(std::string(p.name) + "(" + std::to_string(p.index) + ")");
        QWidget* w = screen.c(p.name, p.index);
        ASSERT_NE(w, nullptr);
        const TwipsRect at = geometry(w);
        EXPECT_DOUBLE_EQ(at.left, p.at.left);
        EXPECT_DOUBLE_EQ(at.top, p.at.top);
        if (p.at.width >= 0) {
            EXPECT_DOUBLE_EQ(at.width, p.at.width);
        }
        if (p.at.height >= 0) {
            EXPECT_DOUBLE_EQ(at.height, p.at.height);
        }
        EXPECT_DOUBLE_EQ(fontSize(w), p.font);
    }
}

TEST_F(FormScalingTest, LargerClientAreaScalesPositionsSizesAndFonts)
{
    auto screen = loaded();
    setClientArea(21240, 14910); // ratios 2, 2
    // Heights up to 315 count as one line and take the line height of the scaled font: txtClient's
    // 300 becomes 495 at 16 points, not 600. Taller controls are multiplied, so cmdOK's 375
    // becomes 750.
    Resize_Form(screen.get());

    // -1: not checked here (the combo box keeps Qt's own height).
    expectPlaced(*screen, {
        {"fraHeader", -1, {240, 240, 16000, 6000}, 16},
        {"lblName", -1, {240, 1200, 1800, 495}, 16},       // one line at 16 points
        {"txtClient", -1, {2000, 600, 4000, 495}, 16},
        {"cboUOM", -1, {6400, 600, 2400, -1}, 16},
        {"txtQty", 0, {2000, 1800, 1200, 495}, 16},
        {"txtQty", 1, {3600, 1800, 1200, 1115}, 40},       // 40 points: 40 x 25 + 115
        {"tabPages", -1, {240, 6600, 12000, 4000}, 16},
        {"grdDetail", -1, {480, 7600, 10000, 2400}, 8},   // grid fonts scale only with grids
        {"cmdOK", -1, {12600, 6600, 2400, 750}, 16},
        {"updQty", -1, {2400, 900, 255, 315}, fontSize(screen->c("updQty"))}, // no font: untouched
    });
    auto* tabs = static_cast<TabStrip*>(screen->c("tabPages"));
    // The minimum tab width follows the scaled width of the whole strip, 6000 x 2, and not the
    // fixed tab width below.
    EXPECT_DOUBLE_EQ(tabs->TabMinWidth(), 12000);
    EXPECT_DOUBLE_EQ(tabs->TabFixedWidth(), 2400);
    // The designed 300 is not doubled to 600: the fixed tab height is one line in the scaled
    // language font.
    EXPECT_DOUBLE_EQ(tabs->TabFixedHeight(), 495); // language font 8 x 2 = 16 points

    // The label that sizes itself moves and takes the font, but keeps its own size.
    QWidget* label = screen->c("lblClient");
    // Its place is scaled like any other, 120 x 2 and 240 x 2; its size is left to the label,
    // which fits itself to the text.
    EXPECT_DOUBLE_EQ(left(label), 240);
    EXPECT_DOUBLE_EQ(top(label), 480);
    EXPECT_DOUBLE_EQ(fontSize(label), 16);

    // A screen passing 0 x 0 fills the client area.
    EXPECT_DOUBLE_EQ(screen->Width(), 21240);
    EXPECT_DOUBLE_EQ(screen->Height(), 14910);
    // The form is disabled while its controls are moved, so it has to be enabled again at the end.
    EXPECT_TRUE(screen->isEnabled());
}

TEST_F(FormScalingTest, SmallerClientAreaKeepsFontsAtLanguageSize)
{
    auto screen = loaded();
    setClientArea(6372, 4473); // ratios 0.6, 0.6
    // 8 x 0.6 is 4.8, which is raised to the language size of 8, so one-line boxes stay 315 high
    // although their widths shrink. The second txtQty starts from 20 points, gets 12 and the line
    // height for it, 405.
    Resize_Form(screen.get());

    expectPlaced(*screen, {
        {"fraHeader", -1, {72, 72, 4800, 1800}, 8},
        {"lblName", -1, {72, 360, 540, 315}, 8},
        {"txtClient", -1, {600, 180, 1200, 315}, 8},
        {"txtQty", 1, {1080, 540, 360, 405}, 12},          // 20 x 0.6
        {"tabPages", -1, {72, 1980, 3600, 1200}, 8},
        {"grdDetail", -1, {144, 2280, 3000, 720}, 8},
        {"cmdOK", -1, {3780, 1980, 720, 225}, 8},          // taller than a line: scaled
    });
    // The fixed tab height takes the language font times the ratio: 4 points.
    EXPECT_DOUBLE_EQ(static_cast<TabStrip*>(screen->c("tabPages"))->TabFixedHeight(), 215);
}

TEST_F(FormScalingTest, GridFontsScaleWithGridScaling)
{
    auto screen = loaded();
    // Only this switch differs from the test with the larger area above, where the grid's font
    // stays at 8.
    g_bResizeGrid = true;
    setClientArea(21240, 14910);
    Resize_Form(screen.get());
    EXPECT_DOUBLE_EQ(fontSize(screen->c("grdDetail")), 16);
}

TEST_F(FormScalingTest, ScreenKeepingItsDesignSizeScalesThatSize)
{
    auto screen = loaded();
    setClientArea(15930, 7455); // 1.5, 1
    // A size other than 0 x 0 is scaled in place of filling the client area: 9000 x 1.5 and 6000 x
    // 1.
    Resize_Form(screen.get(), 9000, 6000);
    EXPECT_DOUBLE_EQ(screen->Width(), 13500);
    EXPECT_DOUBLE_EQ(screen->Height(), 6000);
}

TEST_F(FormScalingTest, OwnResizeEventRescalesAndKeepsFocus)
{
    auto screen = loaded();
    setClientArea(21240, 14910);
    screen->show();
    // Without an active window Qt would not report a focus widget, and the check before the resize
    // would fail.
    QApplication::setActiveWindow(screen.get());
    screen->c("txtClient")->setFocus();
    QCoreApplication::processEvents();
    QWidget* box = screen->c("txtClient");
    // The focus may sit on a widget inside the control, so both the box and its descendants count.
    auto holdsFocus = [box] { return box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()); };
    ASSERT_TRUE(holdsFocus());

    // The screen's own resize event runs Resize_Form, which resizes the screen again.
    screen->resize(300, 200);
    QCoreApplication::processEvents();

    EXPECT_DOUBLE_EQ(screen->Width(), 21240);
    EXPECT_DOUBLE_EQ(left(box), 2000);
    EXPECT_TRUE(screen->isEnabled());
    // Disabling the form for the rescale does not lose the user's place.
    EXPECT_TRUE(holdsFocus());
}

// In the main window the size goes to the screen's window in the MDI area, which is
// then centred in the client area.
class FormScalingInMainWindow : public screentest::MainWindowTest {
protected:
    // Clears the records before the main window is taken down, as this fixture does not share the
    // clean-up of the one above.
    void TearDown() override
    {
        g_oLayoutItems.clear();
        MainWindowTest::TearDown();
    }
};

TEST_F(FormScalingInMainWindow, ScreenIsSizedAndCentredInTheClientArea)
{
    // This fixture has another base, so scaling and the language size have to be set here.
    g_bResizeForm = true;
    g_nFontSize = 8;
    const QSizeF client = framework::mainClientSize();
    // Uses the real client area, cut to whole twips, so the ratios depend on the window and the
    // expected values are computed from them.
    setClientArea(long(client.width()), long(client.height()));
    screentest::TestScreen* screen = openScreen(QStringLiteral("frmClient"));
    ASSERT_TRUE(Get_Layout_Item("frmClient", "txtClient", ""));

    Resize_Form(screen, 3000, 2000);
    // A window's size falls on whole pixels of 15 twips, so the scaled width is rounded to a
    // multiple of 15; the tolerance below is one pixel.
    const double expectedWidth = std::round(3000 * g_dScaleX / 15) * 15;
    EXPECT_NEAR(screen->Width(), expectedWidth, 15);
    EXPECT_NEAR(screen->Left(), framework::centredOffset(client.width(), screen->Width()), 15);
    EXPECT_NEAR(screen->Top(), framework::centredOffset(client.height(), screen->Height()), 15);
    EXPECT_DOUBLE_EQ(left(findControl(screen, "txtClient")), 1440 * g_dScaleX);
}

// ---- dialogs ---------------------------------------------------------------------------

TEST_F(FormScalingTest, DialogScalesFromItsOwnRecord)
{
    ScaledDialog dialog;
    Save_Form_Layout(&dialog);
    // Changed after recording, so that getting 10 back shows the font comes from the record and
    // not from the dialog's present state.
    QFont f = dialog.font();
    f.setPointSize(14);
    dialog.setFont(f);

    // 11182 / 7455 is slightly under 1.5, so 3000 gives about 4499.8; the expected 4500 comes from
    // rounding to whole pixels.
    setClientArea(21240, 11182); // 2, 1.5
    Resize_Form(&dialog);
    EXPECT_DOUBLE_EQ(dialog.Width(), 9000);
    EXPECT_DOUBLE_EQ(dialog.Height(), 4500);
    // A dialog's own font is put back to its recorded size without the ratio, while its size and
    // its controls are scaled.
    EXPECT_DOUBLE_EQ(dialog.font().pointSizeF(), 10); // recorded, unscaled
    EXPECT_DOUBLE_EQ(left(findControl(&dialog, "txtValue")), 240);
}

TEST_F(FormScalingTest, LookupWindowKeepsItsWidth)
{
    // The form name alone brings in the exception: under this name only the height is doubled, and
    // the width stays at the designed 4500.
    ScaledDialog popup(QStringLiteral("frmPopupHelp"));
    Save_Form_Layout(&popup);
    setClientArea(21240, 14910);
    Resize_Form(&popup);
    EXPECT_DOUBLE_EQ(popup.Width(), 4500);
    EXPECT_DOUBLE_EQ(popup.Height(), 6000);
}

// ---- single controls -------------------------------------------------------------------

struct FontCase {
    short designed;
    double scale;
    int languageSize;
    double expected;
};

TEST_F(FormScalingTest, FontScalesWithSmallerRatioNeverBelowLanguageSize)
{
    // The size is the designed one times the ratio, rounded, then raised to the language size. The
    // last row has a language size of 8, so 20 x 0.5 may come down to 10.
    const FontCase cases[] = {
        {8, 1.0, 8, 8},
        {8, 1.0, 12, 12},   // the language font is the floor
        {8, 1.6, 12, 13},   // 12.8 passes the floor
        {0, 2.0, 8, 16},    // no design size: 8 points
        {9, 1.5, 8, 14},    // 13.5: halves to even
        {11, 1.5, 8, 16},   // 16.5
        {20, 0.5, 8, 10},
    };
    ScaledScreen screen;
    QWidget* box = screen.c("txtClient");
    for (const FontCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designed << " pt at " << c.scale);
        // Set directly, apart from the two axis ratios, because fonts depend on this one alone.
        g_dScale = c.scale;
        g_nFontSize = c.languageSize;
        // Top comes before left here, unlike in declareControls, where left is first.
        Resize_Control(box, 300, 1000, 2000, 300, c.designed, 0, 0);
        EXPECT_DOUBLE_EQ(fontSize(box), c.expected);
    }
}

TEST_F(FormScalingTest, PerKindHeightRules)
{
    ScaledScreen screen;
    // The smaller ratio stays at 1, so fonts keep their size and each change in height comes from
    // the height rules.
    setClientArea(10620, 14910); // heights double, widths stay

    // A combo box keeps its height.
    QWidget* combo = screen.c("cboUOM");
    const double comboHeight = height(combo);
    // The 900 passed as height is ignored, even though it is well above one line.
    Resize_Control(combo, 300, 3200, 1200, 900, 8, 0, 0);
    EXPECT_DOUBLE_EQ(height(combo), comboHeight);

    // A label that sizes itself keeps its width and height; another takes both.
    QWidget* autoLabel = screen.c("lblClient");
    const TwipsRect fitted = geometry(autoLabel);
    // Sizes far from the fitted ones are passed, so that applying them by mistake could not go
    // unnoticed.
    Resize_Control(autoLabel, 240, 120, 5000, 2000, 8, 0, 0);
    EXPECT_DOUBLE_EQ(width(autoLabel), fitted.width);
    EXPECT_DOUBLE_EQ(height(autoLabel), fitted.height);
    QWidget* label = screen.c("lblName");
    Resize_Control(label, 600, 120, 5000, 2000, 8, 0, 0);
    EXPECT_DOUBLE_EQ(width(label), 5000);
    // 2000 is more than one line, so it is multiplied by the height ratio of 2.
    EXPECT_DOUBLE_EQ(height(label), 4000);

    // A frame without a designed height keeps its height; with one it scales; a
    // designed width of 0 keeps the width.
    QWidget* frame = screen.c("fraHeader");
    const TwipsRect before = geometry(frame);
    // Zeros mean that no size was designed; only the place is scaled, with top going from 120 to
    // 240.
    Resize_Control(frame, 120, 120, 0, 0, 8, 0, 0);
    EXPECT_DOUBLE_EQ(width(frame), before.width);
    EXPECT_DOUBLE_EQ(height(frame), before.height);
    EXPECT_DOUBLE_EQ(top(frame), 240);

    // A text box always takes a height: 0 designed is one line.
    QWidget* box = screen.c("txtClient");
    // At 8 points one line is 315, and the height ratio of 2 plays no part in it.
    Resize_Control(box, 300, 1000, 2000, 0, 8, 0, 0);
    EXPECT_DOUBLE_EQ(height(box), 315);
}

TEST_F(FormScalingTest, OneLineHeightOverflowStopsBeforeHeightAndColour)
{
    ScaledScreen screen;
    // A plain colour is set so that the recolouring, the last step, can be seen not to have
    // happened.
    g_nBackColour = RGB(255, 255, 255);
    QWidget* label = screen.c("lblName");
    const double before = height(label);
    // 1400 points: a one-line height past 16 bits; the move and the font still happen.
    Resize_Control(label, 600, 200, 900, 255, 1400, 0, 0);
    // 1400 x 25 + 115 is 35115, above 32767. The label has already been moved to 200 by then, but
    // height and colour come after the failing step and are left out.
    EXPECT_DOUBLE_EQ(left(label), 200);
    EXPECT_DOUBLE_EQ(height(label), before);
    EXPECT_NE(backColor(label), RGB(255, 255, 255));
}

TEST_F(FormScalingTest, NewerStatusBarKeepsLeftAndWidth)
{
    ScaledScreen screen;
    QWidget* bar = createControl(Kind::StatusBar, &screen);
    setGeometry(bar, {100, 5000, 9000, 300});
    setClientArea(21240, 14910);

    // An ordinary status bar is scaled in both directions like other controls: 100 to 200 and 9000
    // to 18000.
    Resize_Control(bar, 5000, 100, 9000, 300, 8, 0, 0);
    EXPECT_DOUBLE_EQ(left(bar), 200);
    EXPECT_DOUBLE_EQ(width(bar), 18000);

    framework::markNewerStatusBar(bar);
    // Put back to its starting place, since the call above has already moved and widened it.
    setGeometry(bar, {100, 5000, 9000, 300});
    Resize_Control(bar, 5000, 100, 9000, 300, 8, 0, 0);
    EXPECT_DOUBLE_EQ(left(bar), 100);
    EXPECT_DOUBLE_EQ(width(bar), 9000);
    // Only left and width are exempt; the bar still follows the lower edge, 5000 x 2.
    EXPECT_DOUBLE_EQ(top(bar), 10000);
}

TEST_F(FormScalingTest, PlainBackColourReachesFormAndContainerKinds)
{
    auto screen = loaded();
    // A plain colour reaches the form, the frame and the label, but not the text box, which keeps
    // its own background.
    g_nBackColour = RGB(255, 255, 255);
    Resize_Form(screen.get());
    EXPECT_EQ(backColor(screen.get()), RGB(255, 255, 255));
    EXPECT_EQ(backColor(screen->c("fraHeader")), RGB(255, 255, 255));
    EXPECT_EQ(backColor(screen->c("lblName")), RGB(255, 255, 255));
    EXPECT_NE(backColor(screen->c("txtClient")), RGB(255, 255, 255));

    // Another screen, so that the white given to the first one cannot hide whether recolouring
    // took place.
    auto other = loaded(QStringLiteral("frmOther"));
    g_nBackColour = 0x8000000F; // button face: nothing is recoloured
    Resize_Form(other.get());
    EXPECT_EQ(backColor(other->c("fraHeader")), vbButtonFace);
    EXPECT_EQ(backColor(other.get()), vbButtonFace);
}

// ---- Control_Height ------------------------------------------------------------------

struct HeightCase {
    long height;
    int font;
    double scaleY;
    // Empty when the height does not fit into 16 bits, so the caller can tell failure from any
    // real height.
    std::optional<long> expected;
};

TEST_F(FormScalingTest, ControlHeightTable)
{
    // Up to 315 the height comes from the font alone and the ratio is not used; from 316 on the
    // designed height is multiplied and the font is not used. Off the table, 1306 points give 1306
    // x 25 + 115 = 32765, which still fits, and 1307 give 32790, which does not.
    const HeightCase cases[] = {
        {300, 8, 1.0, 315},
        {315, 8, 2.0, 315},     // exactly one line still takes the table
        {316, 8, 1.0, 316},
        {3000, 8, 0.5, 1500},
        {317, 8, 1.5, 476},     // 475.5: halves to even
        {319, 8, 1.5, 478},     // 478.5
        {0, 6, 1.0, 270},
        {200, 12, 1.0, 405},
        {200, 20, 1.0, 615},
        {200, 24, 1.0, 705},
        {200, 5, 1.0, 240},     // off the table: size x 25 + 115
        {200, 30, 1.0, 865},
        {200, 1306, 1.0, 32765},
        {200, 1307, 1.0, std::nullopt}, // past 16 bits
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " twips, " << c.font << " pt");
        g_dScaleY = c.scaleY;
        // Passed as a variable because the function can write to it; a size that is already given
        // must come back unchanged.
        int font = c.font;
        EXPECT_EQ(Control_Height(c.height, font), c.expected);
        EXPECT_EQ(font, c.font);
    }
}

TEST_F(FormScalingTest, ControlHeightFillsInMissingFontSize)
{
    struct Case { int language; double scale; int font; long height; };
    // A font of 0 is replaced by the language size times the ratio, cut to a whole number: 8 x 0.6
    // is 4.8 and gives 4, with a height of 4 x 25 + 115 = 215. The language size is no lower limit
    // here, unlike in Resize_Control.
    const Case cases[] = {
        {8, 1.0, 8, 315},
        {8, 1.5, 12, 405},
        {8, 0.6, 4, 215},
        {12, 1.0, 12, 405},
    };
    for (const Case& c : cases) {
        g_nFontSize = c.language;
        g_dScale = c.scale;
        int font = 0;
        EXPECT_EQ(Control_Height(300, font), c.height);
        EXPECT_EQ(font, c.font);
    }
}

// ---- the language font -----------------------------------------------------------------

TEST_F(FormScalingTest, LanguageFontComesFromTheLanguageRow)
{
    RecordingDatabase db;
    g_sLanguage = QStringLiteral("THAI");
    // The size 12.7 is expected as 12: the fraction is cut off, not rounded.
    db.on("get_language", Response::row({"Language", "font_type", "font_size", "charSet"},
                                        {"THAI", "Angsana New UPC", 12.7, 222}));
    Load_Language_Font();
    EXPECT_EQ(db.texts(), QStringList{"get_language  N'THAI'"});
    EXPECT_EQ(g_sFontName, "Angsana New UPC");
    EXPECT_EQ(g_nFontSize, 12);
    EXPECT_EQ(g_nCharSet, 222);
}

TEST_F(FormScalingTest, LanguageFontDefaultsAndUnreadableColumns)
{
    RecordingDatabase db;
    g_sLanguage = QStringLiteral("KLINGON");
    // The query succeeds but finds no language row, and only then are the defaults filled in.
    Load_Language_Font(); // no row
    EXPECT_EQ(g_sFontName, "TAHOMA");
    EXPECT_EQ(g_nFontSize, 8);
    EXPECT_EQ(g_nCharSet, 3);

    // The columns are read one by one, so a value that cannot be read leaves its own global alone
    // and does not stop the next. The 8 and 3 expected below are those set by the load before.
    db.on("get_language", Response::row({"font_type", "font_size", "charSet"},
                                        {QVariant(), "big", QVariant()}));
    Load_Language_Font();
    EXPECT_EQ(g_sFontName, "");  // a null name is the empty text
    EXPECT_EQ(g_nFontSize, 8);   // the others stay
    EXPECT_EQ(g_nCharSet, 3);
}

TEST_F(FormScalingTest, FailedLanguageQueryChangesNothing)
{
    // Values other than the defaults, so the test can tell "left alone" from "set to the
    // defaults", which is what an empty result does.
    g_sFontName = QStringLiteral("Arial");
    g_nFontSize = 9;
    g_nCharSet = 1;
    Load_Language_Font(); // no connection: no result at all
    EXPECT_EQ(g_sFontName, "Arial");
    EXPECT_EQ(g_nFontSize, 9);
    EXPECT_EQ(g_nCharSet, 1);
}

// The language font reaches the menu tree; the shell's fonts scale only for "UPC" faces.
TEST_F(FormScalingTest, ShellFontsFollowTheLanguageFont)
{
    QWidget main;
    QWidget pane(&main);
    auto* tree = createControl(Kind::TreeView, &pane);
    // The shell's controls are found by their object names, so these have to match exactly.
    tree->setObjectName(QStringLiteral("tvwMenu"));
    auto* save = createControl(Kind::CommandButton, &main);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* postIt = createControl(Kind::CommandButton, &main);
    postIt->setObjectName(QStringLiteral("cmdPostIt"));
    // A known size to start from, because this button is expected to keep it to the end.
    setFontSize(postIt, 8);
    setMainWindowWidget(&main);
    setMenuPaneWidget(&pane);
    // Declared after the widgets, so it is destroyed before them, and the global pointers are
    // cleared while the widgets still exist, even when the test ends early.
    struct Restore {
        ~Restore() { setMainWindowWidget(nullptr); setMenuPaneWidget(nullptr); }
    } restore;

    RecordingDatabase db;
    db.on("get_language", Response::row({"font_type", "font_size", "charSet"}, {"Tahoma", 12, 0}));
    Load_Language_Font();
    EXPECT_EQ(tree->font().family(), "Tahoma");
    g_dScale = 1.5;
    Scale_Shell_Fonts();
    // 18 would be 12 x 1.5. "Tahoma" has no "UPC" in its name, so the ratio must not reach the
    // button.
    EXPECT_NE(fontSize(save), 18);

    db.on("get_language", Response::row({"font_type", "font_size", "charSet"}, {"Angsana New UPC", 12, 222}));
    Load_Language_Font();
    EXPECT_EQ(tree->font().family(), "Angsana New UPC");
    // The character set is kept with the control as well, next to the font family.
    EXPECT_EQ(framework::charSetOf(tree), 222);
    Scale_Shell_Fonts();
    // The same size and ratio as before, now with a "UPC" face, give 12 x 1.5 = 18 on both tree
    // and button.
    EXPECT_DOUBLE_EQ(fontSize(tree), 18);
    EXPECT_DOUBLE_EQ(fontSize(save), 18);
    // cmdPostIt is left out of the scaling, although it stands in the same window as cmdSave.
    EXPECT_DOUBLE_EQ(fontSize(postIt), 8);
}

} // namespace
