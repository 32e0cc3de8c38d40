/*
 * Checks the life of a screen: it is loaded and placed, gets its caption, is logged on the server,
 * and is closed and deleted. Most tests use the main window and the recording database of
 * MainWindowTest, and compare the exact call texts or their number. Caption and status panel 2
 * depend on each other, so the order of setting the panel, loading and activating matters
 * throughout. Deletion is deferred: a closed screen leaves the list of loaded forms at once, but
 * its object goes only when flushDeletes runs. The last test repeats the path against a real
 * server and reads the log table.
 */
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/GlobalsStartUp.h"
#include "framework/ScreenLife.h"

#include "framework/DatabaseAccess.h"
#include "framework/ToolBar.h"
#include "tests/framework/ScreenTestSupport.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

using namespace screentest;
using testsupport::Response;

TEST(CentredOffset, RoundsThenHalvesTowardZero)
{
    // The outer size is rounded first, then the form is subtracted and the difference halved. The
    // 10001.5 case tells rounding from cutting off: 10002 gives 5001, where 10001 would give 5000.
    // A negative offset means the form is larger than the space around it.
    struct Case { double outer; double form; long expected; };
    const Case cases[] = {
        {10000, 11001, -500},  // 1001 twips wider: -1001 halved toward zero
        {10000, 9000, 500},
        {10001, 9000, 500},    // 1001 \ 2
        {10000.5, 0, 5000},    // 10000.5 rounds to the even 10000
        {10001.5, 0, 5001},    // 10001.5 rounds to 10002
        {9000, 9000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(framework::centredOffset(c.outer, c.form), c.expected) << c.outer << " " << c.form;
}

using ScreenLifeTest = MainWindowTest;

TEST_F(ScreenLifeTest, SetupStampsHomePositionsAndTakesTheCaption)
{
    // Has to come before Load, since the screen takes its caption from this panel while it loads.
    setMainPanelText(2, QStringLiteral("Client Maintenance"));
    auto* screen = new TestScreen;
    screen->Load();
    EXPECT_EQ(screen->Caption(), "Client Maintenance");
    // The tag of cmdBack holds the handle of the screen that was set up last, as text.
    EXPECT_EQ(controls::tag(button("cmdBack")), framework::formHandleText(screen));
    const QSizeF client = framework::mainClientSize();
    // The expected value goes from twips to pixels and back because a window stands on whole
    // pixels; the bare offset could differ by a fraction of a pixel.
    EXPECT_EQ(screen->Left(), controls::pixelsToTwips(controls::twipsToPixels(
                                  framework::centredOffset(client.width(), screen->Width()))));

    // The position word is accepted in small letters here and in capitals in other tests.
    Setup_Screen(screen, QStringLiteral("corner"), false);
    EXPECT_EQ(screen->Left(), 0);
    EXPECT_EQ(screen->Top(), 0);
    // Moves the screen away from the corner, so that an unknown word that placed it there would be
    // noticed.
    screen->Move(1500, 900);
    Setup_Screen(screen, QStringLiteral("MIDDLE"), false); // unknown: left where it is
    EXPECT_EQ(screen->Left(), 1500);
    EXPECT_EQ(screen->Top(), 900);
    Setup_Screen(screen, QStringLiteral("centre"), false);
    EXPECT_EQ(screen->Left(), controls::pixelsToTwips(controls::twipsToPixels(
                                  framework::centredOffset(client.width(), screen->Width()))));
    EXPECT_EQ(screen->Caption(), "Client Maintenance");
    screen->Unload();
}

// Setup_Screen goes by the form's name: frmMessage must not even ask the server for field rules,
// while any other name does.
TEST_F(ScreenLifeTest, FieldRulesApplyToEveryFormButTheMessageWindow)
{
    g_bFieldAccess = true;
    // One rule that switches cmdOK off. It is scripted for both forms, so only the name can make
    // the difference.
    db.on("user_group_field_access_control_get", Response::rows({"vb_control", "enable"}, {{"cmdOK", "N"}}));
    TestScreen message(QStringLiteral("frmMessage"));
    Setup_Screen(&message, QStringLiteral("CENTRE"), false);
    EXPECT_EQ(db.count("user_group_field_access_control_get"), 0);

    TestScreen other(QStringLiteral("frmOther"));
    Setup_Screen(&other, QStringLiteral("CENTRE"), false);
    // The rules are asked for by the group CLERK and the name of the form.
    EXPECT_EQ(db.textsTo("user_group_field_access_control_get"),
              QStringList{"user_group_field_access_control_get  N'CLERK',  N'frmOther'"});
    EXPECT_FALSE(controls::findControl(&other, QStringLiteral("cmdOK"))->isEnabled());
}

TEST_F(ScreenLifeTest, ShowMenuFormCaptionsFromTheServerTranslated)
{
    g_sLanguage = QStringLiteral("MALAY");
    // The two lists belong together row by row: the original text, enclosed in "~", in the first
    // and its translation at the same position in the second.
    main->lstFL_OrgName()->AddItem(QStringLiteral("~Client Maintenance~"));
    main->lstFL_UdName()->AddItem(QStringLiteral("Penyelenggaraan Pelanggan"));
    db.on("menu_option_get", Response::rows({"Description"}, {{"Client Maintenance"}}));

    auto* screen = new TestScreen(QStringLiteral("frmClient"));
    Show_Menu_Form(screen, QStringLiteral("mnuClients"), QStringLiteral("Clients"));
    EXPECT_EQ(db.textsTo("menu_option_get"), QStringList{"menu_option_get  N'ZEV',  N'mnuClients'"});
    // The screen loads while panel 2 shows the description as it is; its caption is
    // then the translation (which its activation puts into panel 2).
    EXPECT_EQ(screen->panelAtLoad, "Client Maintenance");
    EXPECT_EQ(screen->Caption(), "Penyelenggaraan Pelanggan");
    EXPECT_EQ(screen->subWindow()->windowTitle(), "Penyelenggaraan Pelanggan");
    EXPECT_TRUE(main->tbrOptions()->isVisible());
    // The test clock stands still, so the stamp can be compared for equality.
    EXPECT_EQ(g_dtLastActivity, platform::now());
    EXPECT_TRUE(screen->isVisible());
    // Showing a screen must not load it a second time.
    EXPECT_EQ(screen->loads, 1);
    EXPECT_EQ(framework::activeForm(), screen);
}

// When the server has no row for the option, the caption passed by the caller is used, and if that
// is empty too, the menu key itself.
TEST_F(ScreenLifeTest, ShowMenuFormWithoutRowUsesCaptionElseKey)
{
    db.on("menu_option_get", Response::rows({"Description"}, {}));
    auto* named = new TestScreen(QStringLiteral("frmCustomer"));
    Show_Menu_Form(named, QStringLiteral("mnuCustomers"), QStringLiteral("Customers"));
    EXPECT_EQ(named->Caption(), "Customers");

    auto* bare = new TestScreen(QStringLiteral("frmClient"));
    Show_Menu_Form(bare, QStringLiteral("mnuClients"), QString());
    EXPECT_EQ(bare->Caption(), "mnuClients");
    EXPECT_EQ(mainPanelText(2), "mnuClients");
}

// A second request for an open screen must only restore and activate the first one: no server
// call, no new caption and no new activity stamp.
TEST_F(ScreenLifeTest, ShowMenuFormBringsAnOpenScreenForwardUntouched)
{
    db.on("menu_option_get", Response::rows({"Description"}, {{"Client Maintenance"}}));
    auto* open = new TestScreen(QStringLiteral("frmClient"));
    Show_Menu_Form(open, QStringLiteral("mnuClients"), QString());
    // Puts another screen in front and minimizes the first, so that both restoring and activating
    // have something to do.
    openScreen(QStringLiteral("frmOther"));
    open->setWindowState(framework::vbMinimized);
    ASSERT_EQ(open->WindowState(), framework::vbMinimized);
    setMainPanelText(2, QStringLiteral("Other"));
    const QDateTime stamped = g_dtLastActivity;
    // Moves the clock on by a minute; without that, a renewed activity stamp would equal the old
    // one and go unnoticed.
    platform::advanceTestClock(60000);
    db.clearCalls();

    auto* second = new TestScreen(QStringLiteral("frmClient"));
    Show_Menu_Form(second, QStringLiteral("mnuClients"), QStringLiteral("Something else"));
    EXPECT_EQ(db.count("menu_option_get"), 0);
    EXPECT_EQ(open->WindowState(), framework::vbNormal);
    EXPECT_EQ(framework::activeForm(), open);
    EXPECT_EQ(open->Caption(), "Client Maintenance");
    EXPECT_EQ(g_dtLastActivity, stamped);
    EXPECT_FALSE(second->Loaded());
    // The second screen was never loaded, so no unloading will delete it and the test has to do
    // it.
    delete second;
}

// A failed call is not the same as an empty result: with no row the screen opens under a
// substitute caption, after an error it stays closed and the test still has to delete it.
TEST_F(ScreenLifeTest, ShowMenuFormDoesNotOpenWhenTheCallFails)
{
    db.on("menu_option_get", Response::failure(50000, "Server gone"));
    auto* screen = new TestScreen(QStringLiteral("frmClient"));
    Show_Menu_Form(screen, QStringLiteral("mnuClients"), QStringLiteral("Clients"));
    EXPECT_FALSE(screen->Loaded());
    EXPECT_FALSE(screen->isVisible());
    delete screen;
}

// An empty closing time is sent as NULL, which is how the opening of a screen is logged; the
// closing sends the same opening time again together with its own.
TEST_F(ScreenLifeTest, ScreenLogTexts)
{
    Log_Screen_Access(QStringLiteral("Stock Query"), QStringLiteral("2024-05-06 10:23:23"), QString());
    Log_Screen_Access(QStringLiteral("Stock Query"), QStringLiteral("2024-05-06 10:23:23"),
                      QStringLiteral("2024-05-06 11:00:00"));
    EXPECT_EQ(db.textsTo("user_login_history_update"),
              QStringList({"user_login_history_update  N'JOHN',  N'ZEV',  N'2024-05-06 10:23:23', NULL,  N'Stock Query'",
                           "user_login_history_update  N'JOHN',  N'ZEV',  N'2024-05-06 10:23:23',  N'2024-05-06 11:00:00',  N'Stock Query'"}));
}

TEST_F(ScreenLifeTest, ClosingCanBeCancelledAndCloseScreenTwiceIsHarmless)
{
    TestScreen* screen = openScreen();
    db.clearCalls();
    // Makes the screen refuse every attempt to close. Unload then returns false, and the closing
    // is not logged.
    screen->refuseToClose = true;
    EXPECT_FALSE(screen->Unload());
    EXPECT_TRUE(screen->Loaded());
    EXPECT_FALSE(screen->Unloaded());
    EXPECT_EQ(db.count("user_login_history_update"), 0);

    // The user's close button is refused the same way.
    screen->subWindow()->close();
    // Runs the deferred deletions, so a screen wrongly marked for deletion would really be gone
    // before the next check.
    flushDeletes();
    ASSERT_TRUE(framework::loadedForms().contains(screen));

    screen->refuseToClose = false;
    // Turns null when the object is deleted, so it can be asked safely after the screen is gone.
    QPointer<TestScreen> watch = screen;
    Close_Screen(screen);
    Close_Screen(screen); // already unloaded: nothing more
    EXPECT_EQ(db.count("user_login_history_update"), 1);
    EXPECT_FALSE(framework::loadedForms().contains(screen));
    // Only now is the object deleted. Until this point the pointer stayed valid, which the second
    // Close_Screen relies on.
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
}

// Closing may start at the sub-window or at the screen inside it; both ways must write the log and
// delete the pair.
TEST_F(ScreenLifeTest, UserCloseLogsAndDeletes)
{
    TestScreen* screen = openScreen();
    QPointer<TestScreen> watch = screen;
    db.clearCalls();
    screen->subWindow()->close();
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(db.count("user_login_history_update"), 1);

    // A close that starts on the screen itself takes its sub-window along.
    TestScreen* other = openScreen(QStringLiteral("frmOther"));
    QPointer<QMdiSubWindow> sub = other->subWindow();
    other->close();
    flushDeletes();
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(db.count("user_login_history_update"), 3); // its opening and its closing
    for (QMdiSubWindow* left : main->mdiArea()->subWindowList())
        EXPECT_EQ(left->widget(), main->menuPane()); // only the menu pane stays
}

TEST_F(ScreenLifeTest, EnableScreenSwitchesMainWindowAndForm)
{
    TestScreen* screen = openScreen();
    Enable_Screen(screen, false);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(controls::enabled(screen));
    // Without an override cursor Qt returns null; the arrow stands in for it, so the test fails
    // with a comparison and not with a crash.
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    Enable_Screen(screen, true);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(controls::enabled(screen));
    // Null proves that the wait cursor was taken off as often as it was set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A dialog is set up like a screen as far as the cmdBack tag goes, but it writes no screen log and
// outlives its closing.
TEST_F(ScreenLifeTest, DialogLeavesOutToolBarAndLogAndLivesUntilUnloaded)
{
    auto* dialog = new framework::Dialog(QStringLiteral("frmPick"), 3000, 2000);
    controls::declareControls(dialog, {{controls::Kind::TextBox, "txtAnswer", "", 120, 120, 1200, 315}});
    // Plays the user and has to be queued before ShowModal, which hands the dialog to it: it fills
    // in the answer and accepts.
    testsupport::scriptedUi().queueModal([](QWidget* w) {
        controls::setText(controls::findControl(w, QStringLiteral("txtAnswer")), QStringLiteral("42"));
        static_cast<QDialog*>(w)->accept();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(dialog->ShowModal(), QDialog::Accepted);
    EXPECT_EQ(db.count("user_login_history_update"), 0);
    EXPECT_EQ(controls::tag(button("cmdBack")), framework::formHandleText(dialog));

    // The opener reads the dialog after it closed, then unloads it.
    flushDeletes();
    QPointer<framework::Dialog> watch = dialog;
    ASSERT_FALSE(watch.isNull());
    EXPECT_EQ(controls::text(controls::findControl(dialog, QStringLiteral("txtAnswer"))), "42");
    // Unload, and not the accepting, ends the dialog's life; the object itself goes with the next
    // flushDeletes.
    EXPECT_TRUE(dialog->Unload());
    flushDeletes();
    EXPECT_TRUE(watch.isNull());
}

// The whole path against the embedded server: the caption from the demo menu options and
// the screen log on the server.
class ScreenLifeOnServer : public testsupport::ServerTest {};

TEST_P(ScreenLifeOnServer, MenuFormCaptionAndScreenLogReachTheServer)
{
    g_sAppModule = QStringLiteral("ZEV");
    // The format has minutes in the place of seconds as well, which is why the times below read
    // 09:15:15 and 09:17:17.
    g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
    platform::setTestNow(QDateTime(QDate(2024, 5, 6), QTime(9, 15, 0)));
    {
        // The inner block destroys the main window before the registry is reset below.
        frmMain main;
        main.show();
        auto* screen = new TestScreen(QStringLiteral("frmClient"));
        Show_Menu_Form(screen, QStringLiteral("mnuClients"), QStringLiteral("Clients"));
        EXPECT_EQ(screen->Caption(), "Client Maintenance");
        EXPECT_EQ(mainPanelText(2), "Client Maintenance");
        // Two minutes pass between opening and closing, so the two logged times must differ.
        platform::advanceTestClock(2 * 60 * 1000);
        EXPECT_TRUE(screen->Unload());
        flushDeletes();
    }
    forms::resetRegistry();

    const platform::ResultTable rows =
        installation_->query("SELECT user_id, module_code, open_time, close_time, caption FROM user_login_history");
    // One row for both calls: the closing completes the row that the opening wrote and does not
    // add another.
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].value(0).toString(), "ADMIN");
    EXPECT_EQ(rows.rows[0].value(1).toString(), "ZEV");
    EXPECT_EQ(rows.rows[0].value(2).toString(), "2024-05-06 09:15:15");
    EXPECT_EQ(rows.rows[0].value(3).toString(), "2024-05-06 09:17:17");
    EXPECT_EQ(rows.rows[0].value(4).toString(), "Client Maintenance");
}

TORVEKA_ON_BOTH_ENGINES(ScreenLifeOnServer);
