#pragma once
// The parties screens walked as a user walks them, in the main window over the demo
// installation with ADMIN signed on and client DEMO current: keys and clicks go to the
// real widgets; message boxes and the look-up window are answered by the scripted UI
// services.

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "framework/LoginClass.h"
#include "framework/Screen.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_parties();

namespace partieswalk {

using testsupport::scriptedUi;

inline void settle() { testsupport::flushEvents(); }

class PartiesWalk : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work.isValid());
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_parties();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        platform::setUserFilesFolder(work.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        runner = reports::createReportRunner();
        main = std::make_unique<frmMain>();
        main->resize(1400, 900);
        main->show();
        settle();
    }
    void TearDown() override
    {
        if (g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()))
            platform::report::destroyReportWindow(g_oReport->Report_Window());
        main.reset();
        runner.reset();
        settle();
        forms::resetRegistry();
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }

    // Opens a menu option as the menu pane does; the screen of `form` it opened.
    QWidget* openOption(const char* key, const char* caption, const char* form)
    {
        auto* pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        if (!pane)
            return nullptr;
        pane->MenuOptionCall(QString::fromLatin1(key), QString::fromLatin1(caption));
        settle();
        screen = forms::findOpenForm(QString::fromLatin1(form));
        return screen;
    }

    QString text(const char* name) const { return controls::text(controls::findControl(screen, QLatin1String(name))); }

    // The main window active again, as it is for a user once a dialog has closed (the
    // offscreen platform does not hand the activation back by itself).
    void activate() const
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    // Clicks into a box and types, as a user does.
    void type(const char* name, const QString& typed) const
    {
        activate();
        QWidget* control = controls::findControl(screen, QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QWidget* editor = control->focusProxy() ? control->focusProxy() : control;
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            editor = combo->lineEdit();
        QTest::mouseClick(editor, Qt::LeftButton);
        QTest::keyClicks(editor, typed);
        settle();
    }

    void key(Qt::Key k) const
    {
        activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, k);
        settle();
    }

    void clickTab(const char* tabKey, const char* stripName = "tabOption") const
    {
        auto* strip = c<controls::TabStrip>(stripName);
        const int index = strip->Tabs().Item(QString::fromLatin1(tabKey))->Index() - 1;
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
        settle();
    }

    // A click on a row's cell of column `col` (a grid with a fixed column takes a click on
    // the row's data).
    void clickRow(const char* gridName, int row, int col = 0) const
    {
        auto* grid = c<controls::FlexGrid>(gridName);
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    int rowOf(const char* gridName, const QString& first) const
    {
        auto* grid = c<controls::FlexGrid>(gridName);
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == first)
                return r;
        return -1;
    }

    QString lastPrompt() const { return scriptedUi().prompts().value(scriptedUi().prompts().size() - 1); }

    QTemporaryDir work;
    std::unique_ptr<ReportClass> runner;
    std::unique_ptr<frmMain> main;
    QWidget* screen = nullptr;
};

} // namespace partieswalk
