// The menu dispatch: every key of the table against stand-in screens registered under
// the real form names, the tagged instances, the command keys and the messages.

#include "controls/TreeView.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "shell/MenuDispatch.h"
#include "shell/frmMenuLogo.h"
#include "tests/shell/MenuTestSupport.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QSet>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

using menutest::openScreens;
using menutest::registerStandIn;
using menutest::StandInScreen;
using shell::MenuAction;
using shell::MenuCommand;
using shell::StatusFirst;
using testsupport::Response;

namespace {

const QString kNotAvailable = QStringLiteral("This menu option is not available in this version.");

class MenuDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the registry empty, a key whose form the test does not register is treated as a
        // screen missing from the build.
        forms::resetRegistry();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Torveka WMS");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        // The usual answer for a caption; tests that need a missing caption or a failure script
        // their own over it.
        db.on(QStringLiteral("menu_option_get"), Response::row({"Description"}, {"Caption From Server"}));
        main = std::make_unique<menutest::MainWindowStandIn>();
        pane = new frmMenuLogo;
        pane->Show();
    }
    void TearDown() override
    {
        // Drops the routines a test installed, which may hold references to its local variables.
        shell::setSessionCommands({});
        // The pane is itself a loaded form and is closed here with the screens. The main window is
        // passed over because its unique_ptr deletes it below.
        for (QWidget* form : framework::loadedForms())
            if (form != main.get())
                if (framework::Form* f = framework::asForm(form))
                    f->Unload();
        // Unload leaves the deletion pending, so it is carried out while the main window still
        // exists, and once more after that window is gone.
        menutest::flushDeletes();
        main.reset();
        menutest::flushDeletes();
        forms::resetRegistry();
    }

    // The default description is what turns up as "Node Text" in the message for a key without an
    // entry.
    void call(const QString& key, const QString& description = QStringLiteral("Node Text"))
    {
        pane->MenuOptionCall(key, description);
    }

    QStringList prompts() const { return testsupport::scriptedUi().prompts(); }

    testsupport::RecordingDatabase db;
    std::unique_ptr<menutest::MainWindowStandIn> main;
    // Not owned by the fixture: TearDown unloads it and the pending deletions free it.
    frmMenuLogo* pane = nullptr;
};

} // namespace

// Pins the size and make-up of the whole table, so a change to any entry's kind or an added key
// has to be matched by the totals at the end.
TEST(MenuTable, HoldsEveryKeyOnceWithTheShapeOfTheMenu)
{
    QSet<QString> keys, tags, screens, taggedScreens;
    int single = 0, tagged = 0, commands = 0, description = 0, replenish = 0, none = 0;
    for (const shell::MenuEntry& e : shell::menuTable()) {
        const QString key = QString::fromLatin1(e.key);
        EXPECT_TRUE(key.startsWith(QLatin1String("mnu"))) << e.key;
        EXPECT_FALSE(keys.contains(key)) << e.key;
        keys.insert(key);
        // Compares addresses, so the lookup must answer with the table's own entry and not with a
        // copy.
        EXPECT_EQ(shell::findMenuEntry(key), &e);
        switch (e.action) {
        case MenuAction::Single:
            ++single;
            screens.insert(QString::fromLatin1(e.form));
            break;
        case MenuAction::Tagged: {
            ++tagged;
            const QString tag = QString::fromLatin1(e.tag);
            EXPECT_TRUE(tag.startsWith(QLatin1String("g_f"))) << e.key;
            // The tag is what tells instances of one form apart, so two keys with the same tag
            // would end up sharing a screen.
            EXPECT_FALSE(tags.contains(tag)) << e.key;
            tags.insert(tag);
            screens.insert(QString::fromLatin1(e.form));
            taggedScreens.insert(QString::fromLatin1(e.form));
            // Each comparison adds 1 or 0, so every tagged entry falls into one of the three
            // counts.
            description += e.statusFirst == StatusFirst::Description;
            replenish += e.statusFirst == StatusFirst::Replenishments;
            none += e.statusFirst == StatusFirst::None;
            break;
        }
        case MenuAction::Command:
            ++commands;
            EXPECT_NE(e.command, MenuCommand::None) << e.key;
            break;
        }
    }
    // The totals fit together: 77 single, 68 tagged and 6 command entries make 151 keys, and 46, 1
    // and 21 make the 68 tagged ones. The 77 forms of single keys and 19 of tagged keys give 94
    // distinct names, so two forms serve both kinds.
    EXPECT_EQ(keys.size(), 151);
    EXPECT_EQ(single, 77);
    EXPECT_EQ(tagged, 68);
    EXPECT_EQ(commands, 6);
    EXPECT_EQ(taggedScreens.size(), 19);
    EXPECT_EQ(screens.size(), 94);
    EXPECT_EQ(description, 46);
    EXPECT_EQ(replenish, 1);
    EXPECT_EQ(none, 21);
    // Keys compare exactly.
    EXPECT_EQ(shell::findMenuEntry(QStringLiteral("mnuabout")), nullptr);
    EXPECT_EQ(shell::findMenuEntry(QStringLiteral("mnuAbout ")), nullptr);
}

TEST(MenuTable, SendsTheTrickyKeysWhereTheyBelong)
{
    struct Case {
        const char* key;
        MenuAction action;
        const char* form;
        const char* tag;
        StatusFirst status;
    };
    // Keys whose form or tag does not follow from their name, such as mnuComplaint, which opens
    // frmEventLog. The spelling frmInOutInteface is the one the table holds, and correcting it
    // only here would make the test fail.
    const Case cases[] = {
        {"mnuPallet_Label", MenuAction::Single, "frmLabels", "", StatusFirst::None},
        {"mnuOwnerItemTrf", MenuAction::Single, "frmItemOwnerTransfer", "", StatusFirst::None},
        {"mnuCRMwarranty", MenuAction::Single, "frmCRMWarranty2", "", StatusFirst::None},
        {"mnuComplaint", MenuAction::Single, "frmEventLog", "", StatusFirst::None},
        {"mnuProductSerial", MenuAction::Single, "frmSerialMaintain", "", StatusFirst::None},
        {"mnuInterfaceIn", MenuAction::Tagged, "frmInOutInteface", "g_fInterfaceIn", StatusFirst::Description},
        {"mnuQueryPOreceipt", MenuAction::Tagged, "frmQuery2", "g_fQueryPORC", StatusFirst::Description},
        {"mnuQryIfManualWksp", MenuAction::Tagged, "frmQuery2", "g_fQueryIfManual", StatusFirst::None},
        {"mnuCompanyClient", MenuAction::Tagged, "frmManage", "g_fQueryCompanyClient", StatusFirst::Description},
        {"mnuQryIPick", MenuAction::Tagged, "frmManage", "g_fQueryIPicks", StatusFirst::None},
        {"mnuManageReplenish", MenuAction::Tagged, "frmManage", "g_fManageReplenish", StatusFirst::Replenishments},
        {"mnuDlvyConfirmation", MenuAction::Tagged, "frmDeliveryConfirm", "g_fDOConfirm", StatusFirst::Description},
        {"mnuStockTakeInit", MenuAction::Tagged, "frmStockCountMgt", "g_fStockCountMgt", StatusFirst::None},
        {"mnuQueryBank", MenuAction::Tagged, "frmKVTQueryAccount", "g_fBank", StatusFirst::Description},
        {"mnuBankUpdateReceipt", MenuAction::Tagged, "frmKVTBankTrx", "g_fBankReceipt", StatusFirst::None},
        {"mnuIncoming", MenuAction::Tagged, "frmReceipt", "g_fIncoming", StatusFirst::None},
        {"mnuPswd", MenuAction::Command, "frmUserChoice", "", StatusFirst::None},
        {"mnuAbout", MenuAction::Command, "frmAbout", "", StatusFirst::None},
    };
    for (const Case& c : cases) {
        const shell::MenuEntry* e = shell::findMenuEntry(QString::fromLatin1(c.key));
        // Stops the test here, since the entry is read through this pointer below.
        ASSERT_NE(e, nullptr) << c.key;
        EXPECT_EQ(e->action, c.action) << c.key;
        // Compares the characters and not the pointers. A null tag would not equal the empty text,
        // so entries without a tag must hold "".
        EXPECT_STREQ(e->form, c.form) << c.key;
        EXPECT_STREQ(e->tag, c.tag) << c.key;
        EXPECT_EQ(e->statusFirst, c.status) << c.key;
    }
}

// Every screen key against its stand-in: the right form opens (tagged instances with
// their tag, loaded before they had it, with the status text first in panel 2), and a
// second choice of every key opens nothing new.
TEST_F(MenuDispatchTest, EveryScreenKeyOpensItsScreenOnceAndThenBringsItToTheFront)
{
    for (const shell::MenuEntry& e : shell::menuTable())
        if (e.action != MenuAction::Command)
            registerStandIn(QString::fromLatin1(e.form));

    for (const shell::MenuEntry& e : shell::menuTable()) {
        if (e.action == MenuAction::Command)
            continue;
        const QString form = QString::fromLatin1(e.form);
        const QString tag = QString::fromLatin1(e.tag);
        // A known text in panel 2 shows whether the dispatch wrote there before the screen loaded:
        // with StatusFirst::None the screen must still find "Before".
        setMainPanelText(2, QStringLiteral("Before"));
        call(QString::fromLatin1(e.key));
        if (e.action == MenuAction::Single) {
            QWidget* open = forms::findOpenForm(form);
            ASSERT_NE(open, nullptr) << e.key;
            EXPECT_TRUE(open->isVisible()) << e.key;
            // The tag, caption and status checks below apply to tagged screens only.
            continue;
        }
        auto* screen = dynamic_cast<StandInScreen*>(forms::findOpenForm(form, tag, true));
        ASSERT_NE(screen, nullptr) << e.key;
        EXPECT_TRUE(screen->isVisible()) << e.key;
        EXPECT_EQ(screen->tagAtLoad, QString()) << e.key;
        EXPECT_EQ(screen->Caption(), "Caption From Server") << e.key;
        // Replenishments puts a fixed text of its own in the panel, while Description puts the
        // caption read from the server there.
        const char* expected = e.statusFirst == StatusFirst::Description      ? "Caption From Server"
                               : e.statusFirst == StatusFirst::Replenishments ? "Manage: Replenishments"
                                                                              : "Before";
        EXPECT_EQ(screen->panel2AtLoad, QLatin1String(expected)) << e.key;
        // Whatever the screen found while loading, the panel ends up with its caption.
        EXPECT_EQ(mainPanelText(2), "Caption From Server") << e.key;
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();

    // A single key accepts any open instance of its form, so the total below also depends on the
    // table order: where a form serves both kinds, its single key has to come before the tagged
    // ones.
    const qsizetype opened = framework::loadedForms().size();
    // One default instance per single key (each has a form of its own), one instance per
    // tagged key, the pane and the main window.
    EXPECT_EQ(opened, 77 + 68 + 2);
    // Taken between the two rounds, so that the second can be shown to add no lookup.
    const int lookups = db.count(QStringLiteral("menu_option_get"));
    for (const shell::MenuEntry& e : shell::menuTable())
        if (e.action != MenuAction::Command)
            call(QString::fromLatin1(e.key));
    EXPECT_EQ(framework::loadedForms().size(), opened);
    EXPECT_EQ(db.count(QStringLiteral("menu_option_get")), lookups); // open screens need no caption
}

TEST_F(MenuDispatchTest, ATaggedScreenIsRestoredAndAfterClosingCreatedAfresh)
{
    registerStandIn(QStringLiteral("frmFleetJob"));
    call(QStringLiteral("mnuFleetJobQuery"), QStringLiteral("Transports Query"));
    ASSERT_EQ(openScreens("frmFleetJob").size(), 1);
    StandInScreen* query = openScreens("frmFleetJob").first();
    // Minimized by hand, so that the next choice has something visible to restore.
    query->setWindowState(framework::vbMinimized);
    // A marker: the second choice must bring the screen back without writing to the status bar.
    setMainPanelText(2, QStringLiteral("Untouched"));
    const int lookups = db.count(QStringLiteral("menu_option_get"));

    call(QStringLiteral("mnuFleetJobQuery"), QStringLiteral("Transports Query"));
    ASSERT_EQ(openScreens("frmFleetJob").size(), 1);
    EXPECT_EQ(query->WindowState(), framework::vbNormal);
    EXPECT_EQ(mainPanelText(2), "Untouched");
    EXPECT_EQ(db.count(QStringLiteral("menu_option_get")), lookups);

    // The same form under another tag is a separate screen and leaves the first one open.
    call(QStringLiteral("mnuFleetJobManage"), QStringLiteral("Transports Manage"));
    ASSERT_EQ(openScreens("frmFleetJob").size(), 2);
    EXPECT_EQ(openScreens("frmFleetJob").at(1)->Tag(), "g_fFleetJobManage");

    query->Unload();
    // Completes the deletion, so the next choice cannot meet the closed screen.
    menutest::flushDeletes();
    call(QStringLiteral("mnuFleetJobQuery"), QStringLiteral("Transports Query"));
    const QList<StandInScreen*> open = openScreens("frmFleetJob");
    ASSERT_EQ(open.size(), 2);
    // The manage screen has moved up to position 0, so the new query screen is the second in the
    // list.
    EXPECT_EQ(open.at(1)->Tag(), "g_fFleetJobQuery");
}

TEST_F(MenuDispatchTest, ScreensOpenedWithAMenuTagByOthersCountAsThatOptionsScreen)
{
    registerStandIn(QStringLiteral("frmQuery2"));
    // The real-time alerts' drill-downs show the default instance with these tags.
    auto* drill = dynamic_cast<StandInScreen*>(forms::defaultInstance(QStringLiteral("frmQuery2")));
    ASSERT_NE(drill, nullptr);
    // Tagged by hand because the dispatch did not open this screen; the tag alone must make it
    // count as the option's own.
    drill->setTag(QStringLiteral("g_fQueryRC"));
    drill->Show();

    call(QStringLiteral("mnuQueryRC"));
    EXPECT_EQ(openScreens("frmQuery2").size(), 1);

    // The blank is part of the tag, so "g_fQuerySO " does not match "g_fQuerySO" and the option
    // opens a second screen.
    drill->setTag(QStringLiteral("g_fQuerySO ")); // with its trailing blank
    call(QStringLiteral("mnuQuerySO"));
    ASSERT_EQ(openScreens("frmQuery2").size(), 2);
    EXPECT_EQ(openScreens("frmQuery2").at(1)->Tag(), "g_fQuerySO");
}

TEST_F(MenuDispatchTest, ASingleKeyBringsAnyOpenInstanceOfItsFormToTheFront)
{
    registerStandIn(QStringLiteral("frmInterfaceManual"));
    // This tagged key opens the form first, and no default instance exists yet.
    call(QStringLiteral("mnuImport"));
    ASSERT_EQ(openScreens("frmInterfaceManual").size(), 1);
    call(QStringLiteral("mnuInterfaceManual"));
    ASSERT_EQ(openScreens("frmInterfaceManual").size(), 1);
    // The tag shows that the single key took over the import screen and did not create a default
    // instance.
    EXPECT_EQ(openScreens("frmInterfaceManual").first()->Tag(), "g_fImport");

    // The open default instance has no tag: the tagged keys still open their own.
    call(QStringLiteral("mnuExport"));
    // The instance already open carries the import tag, which does not match that of mnuExport, so
    // a second one is created.
    EXPECT_EQ(openScreens("frmInterfaceManual").size(), 2);
}

TEST_F(MenuDispatchTest, AClosedDefaultInstanceIsNeverShownAgain)
{
    registerStandIn(QStringLiteral("frmClient"));
    call(QStringLiteral("mnuClients"));
    ASSERT_EQ(openScreens("frmClient").size(), 1);
    StandInScreen* first = openScreens("frmClient").first();
    // A QPointer turns null when its object is deleted, which a plain pointer could not show.
    const QPointer<StandInScreen> closed(first);
    first->Unload(); // its deletion is still pending
    // Chosen again without flushing deletions first, so the dispatch may still meet the closed
    // screen and has to pass it over.
    call(QStringLiteral("mnuClients"));
    ASSERT_EQ(openScreens("frmClient").size(), 1);
    // Once the closed screen is deleted its address may be handed to the new one.
    EXPECT_TRUE(closed.isNull() || openScreens("frmClient").first() != first);
    EXPECT_TRUE(openScreens("frmClient").first()->isVisible());
}

TEST_F(MenuDispatchTest, AScreenNotInThisBuildIsNamedInAClearMessage)
{
    // SetUp emptied the registry and nothing is registered here, so all three keys have a table
    // entry but no form.
    call(QStringLiteral("mnuAirWaybill"), QStringLiteral("Air Waybill Entry"));
    call(QStringLiteral("mnuQuerySO"), QStringLiteral("Sales Order Query"));
    call(QStringLiteral("mnuAbout"), QString());
    ASSERT_EQ(prompts().size(), 3);
    EXPECT_TRUE(prompts().at(0).startsWith(kNotAvailable));
    EXPECT_TRUE(prompts().at(0).contains(QLatin1String("Air Waybill Entry (mnuAirWaybill)")));
    EXPECT_TRUE(prompts().at(1).contains(QLatin1String("Sales Order Query (mnuQuerySO)")));
    // Without a description the key stands in for it, which is why it appears twice.
    EXPECT_TRUE(prompts().at(2).contains(QLatin1String("mnuAbout (mnuAbout)")));
    EXPECT_EQ(db.count(QStringLiteral("menu_option_get")), 0); // nothing half-opened
    // Just the main window and the pane: no screen was created on the way to the message.
    EXPECT_EQ(framework::loadedForms().size(), 2);
}

TEST_F(MenuDispatchTest, KeysWithoutAnEntryGetTheNoOptionMessage)
{
    const QString kText = QStringLiteral("There is no menu option for Node Text\r\rContact TORVEKA Solutions for "
                                         "further information, \r\rif required, giving the code - ");
    // One key differs in case, one has a trailing blank and one is unknown; none of them may be
    // adjusted to fit an entry.
    for (const QString& key : {QStringLiteral("mnuabout"), QStringLiteral("mnuAbout "), QStringLiteral("mnuNothing")}) {
        testsupport::scriptedUi().clear();
        call(key);
        ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1) << key.toStdString();
        const testsupport::RecordedMessage& box = testsupport::scriptedUi().messages().first();
        // The whole text is compared, so the key must be given back exactly as it came, trailing
        // blank included.
        EXPECT_EQ(box.prompt, kText + key);
        EXPECT_EQ(box.title, "Torveka WMS");
        EXPECT_EQ(box.style, platform::vbInformation);
    }
    testsupport::scriptedUi().clear();
    // A key of blanks alone is passed over in silence, unlike an unknown key.
    call(QStringLiteral("   "));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(MenuDispatchTest, ADatabaseFailureWhileTheCaptionIsReadLeavesNoScreenBehind)
{
    registerStandIn(QStringLiteral("frmReceipt"));
    // The caption is read while a tagged screen is being opened, so a failure here strikes halfway
    // through.
    db.on(QStringLiteral("menu_option_get"), Response::failure(50000, QStringLiteral("Server gone")));
    call(QStringLiteral("mnuIncoming"));
    // A screen given up is deleted later, so pending deletions are carried out before looking for
    // remains.
    menutest::flushDeletes();
    EXPECT_TRUE(openScreens("frmReceipt").isEmpty());

    // The next choice opens it normally.
    db.on(QStringLiteral("menu_option_get"), Response::row({"Description"}, {"Receipt Check In"}));
    // Drops what the failed attempt recorded, so the second choice starts from an empty script.
    testsupport::scriptedUi().clear();
    call(QStringLiteral("mnuIncoming"));
    ASSERT_EQ(openScreens("frmReceipt").size(), 1);
    EXPECT_EQ(openScreens("frmReceipt").first()->Caption(), "Receipt Check In");
}

TEST_F(MenuDispatchTest, WithoutACaptionOnTheServerTheNodeTextOrTheKeyIsTheCaption)
{
    registerStandIn(QStringLiteral("frmJobCosting"));
    // An answer without a row, as opposed to a failed call: the screen still opens and takes its
    // caption from elsewhere.
    db.on(QStringLiteral("menu_option_get"), Response::empty());
    call(QStringLiteral("mnuJobCost"), QStringLiteral("Job Costs"));
    call(QStringLiteral("mnuJobRate"), QString());
    const QList<StandInScreen*> open = openScreens("frmJobCosting");
    ASSERT_EQ(open.size(), 2);
    // The order is server text, then node text, then key: "Job Costs" was passed in, while the
    // second call had an empty description and falls back to mnuJobRate.
    EXPECT_EQ(open.at(0)->Caption(), "Job Costs");
    EXPECT_EQ(open.at(0)->panel2AtLoad, ""); // the description looked up was empty
    EXPECT_EQ(open.at(1)->Caption(), "mnuJobRate");
}

TEST_F(MenuDispatchTest, SessionCommandsRunTheMainWindowsRoutines)
{
    QStringList ran;
    // The first routine answers mnuLogin and the second mnuLogout. The second also clears the user
    // ID, so the checks after log-out run with nobody signed on.
    shell::setSessionCommands({[&ran] { ran << "UserLogin"; },
                               [&ran] {
                                   ran << "Reset_Lockout";
                                   g_oLogin->setUser_ID(QString());
                               }});
    call(QStringLiteral("mnuLogin"));
    EXPECT_EQ(ran, QStringList{"UserLogin"});

    // Log-out: the tree emptied, Home pressed (the open screen closes), then the
    // main window logs the user out.
    registerStandIn(QStringLiteral("frmClient"));
    call(QStringLiteral("mnuClients"));
    ASSERT_EQ(openScreens("frmClient").size(), 1);
    // The tag of the Home button names the form that pressing it closes.
    controls::setTag(main->home, QStringLiteral("frmClient"));
    // Gives the tree a node of the user's own, so that its emptying can be seen.
    pane->tvwMenu()->Nodes().Add(QString(), controls::tvwLast, QStringLiteral("G"), QStringLiteral("Group"), 1);
    call(QStringLiteral("mnuLogout"));
    EXPECT_EQ(ran, (QStringList{"UserLogin", "Reset_Lockout"}));
    // The user's tree is gone; what is left is the way to sign on again or leave.
    EXPECT_EQ(menutest::nodeKeys(pane->tvwMenu()), menutest::kSessionOptions);
    EXPECT_TRUE(openScreens("frmClient").isEmpty());
    // Log-out closes the screen but keeps the pane itself in place.
    EXPECT_EQ(menuPaneWidget(), pane);
    EXPECT_TRUE(prompts().isEmpty());
    // The status bar names no screen or dialog of the user gone.
    EXPECT_EQ(mainPanelText(2), pane->windowTitle());
    EXPECT_EQ(mainPanelText(4), "");
}

TEST_F(MenuDispatchTest, LogOutWithAnEmptyHomeTagClosesNothing)
{
    // Only the log-out routine is given, and it does nothing; that is enough for mnuLogout to
    // count as available.
    shell::setSessionCommands({{}, [] {}});
    registerStandIn(QStringLiteral("frmClient"));
    call(QStringLiteral("mnuClients"));
    // A tag of blanks alone has to be treated like an empty one, so Home finds no form to close
    // and the client screen stays.
    controls::setTag(main->home, QStringLiteral("  "));
    call(QStringLiteral("mnuLogout"));
    EXPECT_EQ(openScreens("frmClient").size(), 1);
}

TEST_F(MenuDispatchTest, SessionCommandsWithoutTheMainWindowsRoutinesAreNotAvailable)
{
    // No routines are installed in this test, and SetUp does not install any, so both commands end
    // in the message that names the option.
    call(QStringLiteral("mnuLogin"), QStringLiteral("Sign On"));
    call(QStringLiteral("mnuLogout"), QStringLiteral("Log Out"));
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_TRUE(prompts().at(0).contains(QLatin1String("Sign On (mnuLogin)")));
    EXPECT_TRUE(prompts().at(1).contains(QLatin1String("Log Out (mnuLogout)")));
}

TEST_F(MenuDispatchTest, ExitLogsOutAndEndsTheProgram)
{
    call(QStringLiteral("mnuExit"));
    // The scripted UI records the exit code instead of ending the test program.
    EXPECT_EQ(testsupport::scriptedUi().exitCode(), 0);
    // The call carries the user and the module set in SetUp, and the list comparison proves that
    // it is sent just once.
    EXPECT_EQ(db.textsTo(QStringLiteral("system_logout")),
              QStringList{"exec system_logout  N'ADMIN',  N'ZEV'"});
}

TEST_F(MenuDispatchTest, PasswordAndAboutShowTheirDialogsModally)
{
    // A dialog whose load captions itself still shows the option's description.
    class CaptioningDialog : public menutest::StandInDialog {
    public:
        CaptioningDialog() : StandInDialog(QStringLiteral("frmUserChoice")) {}

    protected:
        // Sets a caption during load, so the description can only win if it is applied after the
        // load.
        void loadScreen() override { setCaption(QStringLiteral("Designed Caption")); }
    };
    forms::registerForm(QStringLiteral("frmUserChoice"), [] { return new CaptioningDialog; });
    forms::registerForm(QStringLiteral("frmAbout"),
                        [] { return new menutest::StandInDialog(QStringLiteral("frmAbout")); });
    QStringList shown;
    // Runs while the dialog is open and notes its name, title and panel 2 at that moment, since
    // the status bar changes again once it closes.
    auto record = [&shown](QWidget* w) {
        shown << w->objectName() + u'|' + w->windowTitle() + u'|' + mainPanelText(2);
        return 0;
    };
    // One callback for each of the two dialogs, both queued before the first call.
    testsupport::scriptedUi().queueModal(record);
    testsupport::scriptedUi().queueModal(record);
    setMainPanelText(2, QStringLiteral("Before"));
    call(QStringLiteral("mnuPswd"), QStringLiteral("Change Password"));
    call(QStringLiteral("mnuAbout"), QStringLiteral("About"));
    ASSERT_EQ(shown.size(), 2);
    // The description passed in is used here, although the database would answer with "Caption
    // From Server".
    EXPECT_EQ(shown.at(0), "frmUserChoice|Change Password|Change Password");
    EXPECT_TRUE(shown.at(1).startsWith(QLatin1String("frmAbout|")));
    // Closed, the dialogs leave the status bar to the pane: neither the dialog's caption
    // nor its form name stays there.
    EXPECT_EQ(mainPanelText(2), pane->windowTitle());
    EXPECT_NE(mainPanelText(2), "Change Password");
    EXPECT_EQ(mainPanelText(4), "");
}

TEST_F(MenuDispatchTest, TheManualIsTheModulesHelpPage)
{
    // Replaces the module set in SetUp, because the name of the help page looked up is "MANUAL "
    // followed by the module.
    g_sAppModule = QStringLiteral("KVT");
    // The path ends in a slash, and the file name from the server is joined directly to it.
    g_oLogin->m_helpPath = QStringLiteral("http://help.example/wms/");
    db.on(QStringLiteral("help_online_get"), Response::row({"help_file"}, {"Manual_KVT.htm"}));
    call(QStringLiteral("mnuHelpManual"));
    EXPECT_EQ(db.textsTo(QStringLiteral("help_online_get")), QStringList{"help_online_get  N'MANUAL KVT'"});
    // The address is recorded by the scripted UI, and the list must hold this one entry only.
    EXPECT_EQ(testsupport::scriptedUi().openedUrls(),
              QList<QUrl>{QUrl(QStringLiteral("http://help.example/wms/Manual_KVT.htm"))});
}
