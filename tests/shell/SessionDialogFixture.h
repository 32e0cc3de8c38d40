#pragma once
// The session dialogs in tests: ADMIN signed on (password DEMO123, approvals on), the
// installation's cipher filler in a settings file of the test's own, the recording
// database and the scripted UI.

#include "controls/TextBox.h"
#include "framework/Cipher.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace sessiontest {

using testsupport::Response;

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;

// Types `text` into a box key by key, as the keyboard does.
inline void typeInto(controls::TextBox* box, const QString& text)
{
    box->setText(QString());
    QTest::keyClicks(box->editor(), text);
}

inline const QString kFiller = QStringLiteral("Qx7#kP2m@Vz9!rT4");
inline const QString kDatabasePassword = QStringLiteral("wmsdemo4821");

class SessionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_sIniFile = dir.filePath(QStringLiteral("TORVEKAWMS.INI"));
        QFile file(g_sIniFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[SECURITY]\nCIPHER_FILLER=%1\n[DATABASE]\nDATABASE_PSWD=%2\n")
                       .arg(kFiller, kDatabasePassword)
                       .toUtf8());
        file.close();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sAppModule = QStringLiteral("ZEV");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->setUser_Pswd(QStringLiteral("DEMO123"));
        g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
        g_oLogin->setDatabase_Pswd(kDatabasePassword);
        g_oLogin->m_authorisationLevel = 1;
        g_oLogin->m_pswdLen = 6;
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    }
    void TearDown() override { flushEvents(); }

    QTemporaryDir dir;
    testsupport::RecordingDatabase db;
};

} // namespace sessiontest
