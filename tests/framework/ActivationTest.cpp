// Where the keys go while the menu pane stands in front of a minimised screen: to the
// pane when the screen only kept the focus, to the screen once the user made it active.

#include "framework/Activation.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "tests/support/MdiMainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs a menu pane and a screen as two MDI subwindows and checks which of them a key press reaches
// once the screen is minimised. Each test starts with the screen active and its line edit focused,
// then differs only in whether the screen is activated again after minimising. The edit's text
// shows the outcome.
class MinimisedScreenKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = framework::mainMdiArea();
        ASSERT_NE(area, nullptr);
        framework::watchActivations(area);

        auto* paneWidget = new QWidget;
        tree = new QTreeWidget(paneWidget);
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Menu")}));
        pane = area->addSubWindow(paneWidget);
        setMenuPaneWidget(paneWidget);
        pane->show();

        auto* screenWidget = new QWidget;
        edit = new QLineEdit(screenWidget);
        screen = area->addSubWindow(screenWidget);
        screen->show();

        QApplication::setActiveWindow(mainWindowWidget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindowWidget()));
        area->setActiveSubWindow(screen);
        edit->setFocus();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // Must come before the deletes: paneWidget dies with its subwindow, and the registered
        // pointer would otherwise dangle.
        setMenuPaneWidget(nullptr);
        delete screen;
        delete pane;
    }

    testsupport::MdiMainWindow main;
    QMdiArea* area = nullptr;
    QMdiSubWindow* pane = nullptr;
    QMdiSubWindow* screen = nullptr;
    QTreeWidget* tree = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(MinimisedScreenKeys, AScreenMinimisedUnderTheFocusLeavesItsKeysToThePane)
{
    screen->showMinimized();
    pane->raise();
    QCoreApplication::processEvents();
    // The key is sent straight to the edit, so an empty text means it was diverted on the way.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), QString()) << "the key went to the screen behind the pane";
}

TEST_F(MinimisedScreenKeys, AMinimisedScreenTheUserMadeActiveTakesItsKeys)
{
    screen->showMinimized();
    // Activating the pane first makes the next call a real change of active window, as the screen
    // was active already.
    area->setActiveSubWindow(pane);
    QCoreApplication::processEvents();
    area->setActiveSubWindow(screen);
    QCoreApplication::processEvents();
    // Guards the premise: had activation restored the screen, the key would prove nothing.
    ASSERT_TRUE(screen->isMinimized());
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

} // namespace
