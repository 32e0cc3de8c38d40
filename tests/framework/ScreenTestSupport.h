#pragma once
// A small screen of the tests' own and a fixture with the main window, the recording
// database and a signed-on user, for the screen framework's tests.

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/frmMain.h"
#include "tests/support/RecordingDatabase.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for texts.
#include "tests/support/QtPrinters.h"

namespace screentest {

// A screen with a few controls that records which tool-bar members ran.
class TestScreen : public framework::Screen {
public:
    explicit TestScreen(const QString& name = QStringLiteral("frmTest"),
                        const QString& letters = QStringLiteral("CDGVPSO"))
        : Screen(name, 6000, 4000), letters_(letters)
    {
        using namespace controls;
        declareControls(this, {
            {Kind::Label, "lblClient", "Client", 120, 120, 1200, 255},
            {Kind::TextBox, "txtClient", "", 1440, 120, 1500, 315},
            {Kind::ComboBox, "cboUOM", "", 1440, 600, 1500, 315},
            {Kind::CommandButton, "cmdDelete", "Delete", 120, 1200, 1200, 375},
            {Kind::CommandButton, "cmdOK", "OK", 1440, 1200, 1200, 375},
        });
    }

    QString toolBarLetters() const override { return letters_; }
    void setLetters(const QString& letters) { letters_ = letters; }

    void cmdClear() override { calls << QStringLiteral("cmdClear"); }
    void cmdGet() override { calls << QStringLiteral("cmdGet"); }
    void cmdSave() override { calls << QStringLiteral("cmdSave"); }
    void cmdDelete() override { calls << QStringLiteral("cmdDelete"); }
    void cmdPrint() override { calls << QStringLiteral("cmdPrint"); }
    void cmdPreview() override { calls << QStringLiteral("cmdPreview"); }
    void cmdEmail() override { calls << QStringLiteral("cmdEmail"); }
    void cmdHelp() override { calls << QStringLiteral("cmdHelp"); }
    void cmdPostIt() override { calls << QStringLiteral("cmdPostIt"); }

    void Form_QueryUnload(bool& Cancel, int UnloadMode) override { Cancel = refuseToClose; }

    QStringList calls;
    bool refuseToClose = false;

protected:
    void loadScreen() override
    {
        loads++;
        panelAtLoad = mainPanelText(2);
    }

public:
    int loads = 0;
    QString panelAtLoad;

private:
    QString letters_;
};

// Processes deferred deletes, so that closed forms are gone.
inline void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Writes a picture file of one colour (PNG data under the given name; the reader goes
// by the content when the name's format does not fit).
inline void writePicture(const QString& path, QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        platform::setTestNow(QDateTime(QDate(2024, 5, 6), QTime(10, 23, 45)));
        platform::setProgramFolder(programFolder.path());
        main = std::make_unique<frmMain>();
        main->resize(900, 700);
        main->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        main.reset();
        flushDeletes();
        forms::resetRegistry();
    }

    // A screen shown inside the main window.
    TestScreen* openScreen(const QString& name = QStringLiteral("frmTest"),
                           const QString& letters = QStringLiteral("CDGVPSO"))
    {
        auto* screen = new TestScreen(name, letters);
        screen->Show();
        return screen;
    }

    controls::CommandButton* button(const char* name) const
    {
        return main->toolButton(QLatin1String(name));
    }

    QTemporaryDir programFolder;
    testsupport::RecordingDatabase db;
    std::unique_ptr<frmMain> main;
};

} // namespace screentest
