#pragma once
// Screens in tests: a signed-on user, the recording database, the scripted look-up
// window and the real shared pop-ups, dates in the British short form. Screens stand in
// the MDI area of a main window of the test's own, as the program shows them: a screen
// that reaches another screen's controls through its sub-window fails here as it does in
// the program. Screens opened with open<T>() are loaded, shown, activated and unloaded
// again at the end.

#include "tests/support/Widgets.h"
#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Screen.h"
#include "framework/VbRuntime.h"
#include "lookups/frmLocationHelp.h"
#include "platform/Clock.h"
#include "platform/Station.h"
#include "tests/support/MdiMainWindow.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {


// A screen of nothing, to activate between two activations of a screen under test.
class OtherScreen : public framework::Screen {
public:
    OtherScreen() : Screen(QStringLiteral("frmOther"), 3000, 2000) {}
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        g_sNumericFormat = QStringLiteral("Standard");
        g_sCurrencyFormat = QStringLiteral("Standard");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        scriptedLookups().install();
        lookups::registerLocationAndPopups();
        main_ = std::make_unique<MdiMainWindow>();
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& screen : screens_)
            if (screen)
                framework::asForm(screen)->Unload();
        flushEvents();
        main_.reset();
        flushEvents();
        forms::resetRegistry();
        platform::resetWorkstationLocale();
    }

    // A new screen, loaded into the MDI area, shown and activated, as the menu opens one.
    template <class T>
    T* open()
    {
        auto* screen = new T;
        screens_ << screen;
        screen->Load();
        screen->Show();
        screen->activate();
        return screen;
    }

    // Brings `screen` back after another window was active.
    void reactivate(framework::Screen* screen)
    {
        if (!other_)
            other_ = open<OtherScreen>();
        other_->activate();
        screen->activate();
    }

    template <class T = QWidget>
    static T* c(const QWidget* form, const char* name, int index = -1)
    {
        return controls::ctl<T>(form, QString::fromLatin1(name), index);
    }

    static void selectTab(controls::TabStrip* tabs, const char* key)
    {
        tabs->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
    }

    static ScriptedUi& ui() { return scriptedUi(); }

    RecordingDatabase db;

private:
    QList<QPointer<QWidget>> screens_;
    OtherScreen* other_ = nullptr;
    std::unique_ptr<MdiMainWindow> main_;
};

} // namespace testsupport
