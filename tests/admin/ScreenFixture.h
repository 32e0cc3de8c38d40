/*
 * Builds the state an administration screen expects to find before it opens: a settings file in a
 * temporary directory, a signed-on user in the global login, scripted look-ups, and a database
 * double that answers by call text and records what it is sent. SetUp fills the globals afresh for
 * each test, because they outlive the fixture. A derived fixture calls it first and then adds its
 * own answers. TearDown lets pending events run before the form registry is reset.
 */
#pragma once
// The user administration screens over the recording database, with a signed-on user,
// the installation's cipher settings and the scripted look-ups and dialogs.

#include "tests/support/Widgets.h"
#include "admin/users/frmUserGroup.h"
#include "admin/users/frmUserProfile.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/OptionButton.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace admintest {

using testsupport::Response;

inline const QString kFiller = QStringLiteral("Qx7#kP2m@Vz9!rT4");
inline const QString kDatabasePassword = QStringLiteral("wmsdemo4821");

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;

template <class T>
T* child(const QWidget* form, const char* name, int index = -1)
{
    T* control = controls::ctl<T>(form, QLatin1String(name), index);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing control is
    // reported by name and the null pointer still goes back to the caller.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

class AdminScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_sIniFile = dir.filePath(QStringLiteral("torveka.ini"));
        QFile settings(g_sIniFile);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("[SECURITY]\nCIPHER_FILLER=%1\n").arg(kFiller).toUtf8());
        // Closing writes out the buffered text, so whoever opens the path next reads the complete
        // section.
        settings.close();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        signOn(QStringLiteral("ADMIN"), QStringLiteral("SYSADMIN"), 50);
        g_oLogin->setDatabase_Pswd(kDatabasePassword);
        testsupport::scriptedLookups().install();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"A", 5, "L", 0}, {"B", 10, "L", 0}, {"C", 10, "L", 0}, {"D", 10, "L", 0},
                              {"E", 10, "L", 0}, {"-", 0, "L", 0}}));
    }
    void TearDown() override
    {
        // Events still waiting are handled while the registry has its forms, and only then is it
        // emptied.
        flushEvents();
        forms::resetRegistry();
    }

    static void signOn(const QString& user, const QString& group, long level)
    {
        g_oLogin->setUser_ID(user);
        g_oLogin->setUser_Group(group);
        g_oLogin->setAccessLvl(level);
    }

    // The calls since the last clearCalls() to one procedure.
    QStringList sent(const QString& procedure) const { return db.textsTo(procedure); }

    // As a member, the directory outlasts TearDown, so the settings file exists for the whole
    // test.
    QTemporaryDir dir;
    testsupport::RecordingDatabase db;
};

} // namespace admintest
