#pragma once
// A main window shown on the offscreen platform with a login object the test controls,
// and a small screen to open in it.

#include "tests/support/Widgets.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// Forms other than the main window and the menu pane still loaded.
inline int openScreens()
{
    int count = 0;
    for (QWidget* form : framework::loadedForms())
        if (form != mainWindowWidget() && form != menuPaneWidget())
            ++count;
    return count;
}

// The login page's part of the sign-on: Show_Page signs `signOnAs` on (nobody when
// empty).
class FakeLogin : public LoginClass {
public:
    QString signOnAs;
    int pages = 0;
    QString userAtPage; // who was still signed on when the page showed
    int screensAtPage = -1; // the screens still open when the page showed
    void Show_Page() override
    {
        ++pages;
        userAtPage = User_ID();
        screensAtPage = openScreens();
        if (!signOnAs.isEmpty()) {
            setUser_ID(signOnAs);
            setUser_Group(QStringLiteral("SYSADMIN"));
            m_connected = true;
        }
    }
};

// A screen that records its closing.
class TestScreen : public framework::Screen {
public:
    explicit TestScreen(const QString& name, int* unloads = nullptr)
        : Screen(name, 3000, 2000), unloads_(unloads)
    {
        setCaption(name);
    }
    bool refuseToClose = false;
    void Form_QueryUnload(bool& Cancel, int) override { Cancel = refuseToClose; }
    void Form_Unload(bool& Cancel) override
    {
        if (unloads_)
            ++*unloads_;
        Screen::Form_Unload(Cancel);
    }

private:
    int* unloads_;
};

using testsupport::flushEvents;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_oLogin = &login;
        main = std::make_unique<frmMain>();
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        ASSERT_TRUE(pane);
    }
    void TearDown() override
    {
        main.reset();
        flushEvents();
    }

    void signOn(const QString& user = QStringLiteral("ADMIN"))
    {
        login.setUser_ID(user);
        login.setUser_Group(QStringLiteral("SYSADMIN"));
    }

    TestScreen* openScreen(const QString& name, int* unloads = nullptr)
    {
        auto* screen = new TestScreen(name, unloads);
        screen->Show();
        flushEvents();
        return screen;
    }

    int treeNodes() const { return pane->tvwMenu()->Nodes().Count(); }

    FakeLogin login;
    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

} // namespace shelltest
