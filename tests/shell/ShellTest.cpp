/*
 * Checks the main window and its menu pane as the rest of the program reaches them, and the tool
 * bar's picture files. The fixture builds a fresh window for each test on a recording database and
 * takes the pane from it. Clicks on tree nodes travel from the pane through a static handler,
 * which a test may replace and which is cleared before the window goes. The key parsing and
 * picture tests need no window and stand outside the fixture.
 */
#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/MainWindowRef.h"
#include "framework/ToolBar.h"
#include "platform/Clock.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/RecordingDatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMdiArea>
#include <gtest/gtest.h>
#include <memory>

namespace {

// With no event loop running, processEvents() alone leaves objects passed to deleteLater() alive,
// so their delete events are sent explicitly. Several passes are made because a deletion or an
// event may post further ones.
void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class MenuPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppModule = QStringLiteral("ZEV");
        main = std::make_unique<frmMain>();
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        // The cast gives null if the pane is of another class. A fatal failure in SetUp() keeps
        // the test body from running with that null pointer.
        ASSERT_TRUE(pane);
    }
    void TearDown() override
    {
        // The handler is static and outlives the test, while the lambda set in a test refers to
        // that test's local variables.
        frmMenuLogo::setMenuOptionHandler(nullptr);
        main.reset();
        flushDeletes();
    }

    testsupport::RecordingDatabase db;
    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

} // namespace

TEST(MenuKey, TakesAtMostFiftyCharactersAfterTheFirstTilde)
{
    // 63 characters in all, so both long cases must be cut to 50. The limit applies to what
    // follows the tilde: "GRP~" is removed first and does not count. Without a tilde the whole key
    // is used.
    const QString longKey = QStringLiteral("mnu") + QString(60, u'x');
    const std::pair<QString, QString> cases[] = {
        {"ADM~mnuQuerySO", "mnuQuerySO"},
        {"mnuAbout", "mnuAbout"},
        {"A~B~mnuX", "B~mnuX"},
        {"~", ""},
        {"GRP~" + longKey, longKey.left(50)},
        {longKey, longKey.left(50)},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(frmMenuLogo::menuKeyOf(key), expected) << key.toStdString();
}

TEST_F(MenuPaneTest, TheMainWindowCarriesWhatTheFrameworkReaches)
{
    EXPECT_EQ(mainWindowWidget(), main.get());
    EXPECT_EQ(menuPaneWidget(), pane);
    EXPECT_EQ(main->mdiArea()->objectName(), "mdiArea");
    ASSERT_TRUE(mainStatusBar());
    EXPECT_EQ(mainStatusBar()->Panels().Count(), 5);
    for (const char* name : {"cmdClear", "cmdDelete", "cmdGet", "cmdPreview", "cmdPrint", "cmdSave", "cmdEmail",
                             "cmdHelp", "cmdPostIt", "cmdBack"})
        EXPECT_TRUE(main->toolButton(QLatin1String(name))) << name;
    EXPECT_FALSE(main->lstFL_OrgName()->isVisible());
    EXPECT_GT(main->ScaleWidth(), 0);
}

TEST_F(MenuPaneTest, PaneActivationOffersNothingAndHomeLeavesThePane)
{
    EXPECT_EQ(main->ActiveForm(), pane);
    EXPECT_EQ(mainPanelText(4), "") << "the pane is named by its caption, not by its form";
    EXPECT_EQ(mainPanelText(2), "Menu Options");
    EXPECT_EQ(controls::tag(main->toolButton(QStringLiteral("cmdSave"))), "NO");
    EXPECT_FALSE(main->toolButton(QStringLiteral("cmdHelp"))->isEnabled());
    EXPECT_EQ(db.count("user_login_history_update"), 0); // the pane keeps no screen log

    // Home closes screens, but the pane must survive. Pending deletions are flushed first, since a
    // pane merely marked for deletion would still look present.
    main->toolButton(QStringLiteral("cmdBack"))->setValue(true);
    flushDeletes();
    EXPECT_EQ(menuPaneWidget(), pane);
    EXPECT_EQ(main->ActiveForm(), pane);
}

TEST_F(MenuPaneTest, NodeClickDispatchesMenuKeysOnly)
{
    QStringList dispatched;
    frmMenuLogo::setMenuOptionHandler([&dispatched](const QString& key, const QString& description) {
        dispatched << key + u'|' + description;
        EXPECT_FALSE(mainWindowWidget()->isEnabled()); // disabled while the option opens
    });
    auto& nodes = pane->tvwMenu()->Nodes();
    // This key has neither a tilde nor the "mnu" prefix, so a click on the group must open
    // nothing.
    controls::Node* group = nodes.Add(QString(), controls::tvwLast, QStringLiteral("Admin"), QStringLiteral("Admin"), 1);
    controls::Node* option = nodes.Add(QStringLiteral("Admin"), controls::tvwChild, QStringLiteral("ADM~mnuAdminUsers"),
                                       QStringLiteral("Users"), 19);
    // The prefix is matched by case: "MNUX" after the tilde is not taken as a menu key.
    controls::Node* upper = nodes.Add(QStringLiteral("Admin"), controls::tvwChild, QStringLiteral("ADM~MNUX"),
                                      QStringLiteral("Upper"), 19);
    pane->tvwMenu_NodeClick(group);
    pane->tvwMenu_NodeClick(upper);
    pane->tvwMenu_NodeClick(option);
    // One entry after three clicks shows that the other two nodes were ignored, and that the
    // handler receives the key without "ADM~" together with the node's text.
    EXPECT_EQ(dispatched, QStringList{"mnuAdminUsers|Users"});
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(pane->isEnabled());
}

TEST(ToolBarPictures, EveryPictureAndItsInactiveVariantLoad)
{
    const QString folder = QStringLiteral(TORVEKA_RESOURCES_DIR "/RURidez/");
    for (const char* name : {"Home.gif", "New.gif", "Delete.gif", "Find.gif", "Preview.gif", "Print.gif", "Save.gif"}) {
        QImage active(folder + QLatin1String(name));
        // The inactive picture has the same name with "No" in front, for example NoHome.gif for
        // Home.gif.
        QImage inactive(folder + QStringLiteral("No") + QLatin1String(name));
        ASSERT_FALSE(active.isNull()) << name;
        ASSERT_FALSE(inactive.isNull()) << name;
        EXPECT_EQ(active.size(), inactive.size());
        bool coloured = false;
        for (int y = 0; y < inactive.height(); ++y)
            for (int x = 0; x < inactive.width(); ++x) {
                const QColor grey = inactive.pixelColor(x, y);
                const QColor colour = active.pixelColor(x, y);
                EXPECT_EQ(grey.red(), grey.blue()) << name; // no colour left
                EXPECT_EQ(grey.alpha(), colour.alpha()) << name;  // the same shape
                // Becomes true at the first pixel whose red and blue differ. It makes sure the
                // active picture really has colour, as two grey copies would pass the checks
                // above.
                coloured = coloured || colour.red() != colour.blue();
            }
        EXPECT_TRUE(coloured) << name;
    }
    // These three are checked for loading only, without an inactive variant.
    for (const char* name : {"Email.gif", "Help.gif", "PostIt.gif"})
        EXPECT_FALSE(QImage(folder + QLatin1String(name)).isNull()) << name;
}
