#pragma once
// The count screens and the stock picker against the recording database: ADMIN signed
// on for client DEMO, approvals on, the lists the screens fill answered as the demo
// server would, the look-up window scripted, and helpers to open a screen in a mode, to
// approve the next approval and to read what was sent.

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "queries/frmQueryStock.h"
#include "queries/frmStockCount.h"
#include "queries/frmStockCountMgt.h"
#include "shell/frmAuthorise.h"
#include "tests/support/ScreenFixture.h"

#include <QMainWindow>
#include <QTest>

namespace queriestest {

using testsupport::Response;
using namespace controls;

// A main window with the five-panel status bar whose panel 2 holds the menu option's
// description while a screen loads.
struct MainWindow {
    QMainWindow window;
    StatusBar* bar = nullptr;
    explicit MainWindow(const QString& panel2)
    {
        bar = new StatusBar(&window);
        bar->setObjectName(QStringLiteral("StatusBar"));
        for (int i = 2; i <= 5; ++i)
            bar->Panels().Add();
        window.setStatusBar(bar);
        setMainWindowWidget(&window);
        setMainPanelText(2, panel2);
    }
    ~MainWindow() { setMainWindowWidget(nullptr); }
};

class QueriesScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sPalletSuffix = QStringLiteral("0");
        g_oLogin->m_authorisationLevel = 1;
        g_oLogin->m_productLength = 20;
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        queries::registerQueryStock();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Code", 10, "L", 0}, {"Name", 20, "L", 0}, {"Third", 8, "L", 0}}));
        // The count-line grid: the line's columns, its record number last.
        QList<QVariantList> lineColumns;
        for (int i = 0; i < 21; ++i)
            lineColumns.append({QStringLiteral("Col %1").arg(i), 6, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get  N'STOCK_COUNT'"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, lineColumns));
        db.on(QStringLiteral("get_client_warehouse"), Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
        db.on(QStringLiteral("get_whse_zone"), Response::rows({"Zone"}, {{"A"}, {"B"}}));
        db.on(QStringLiteral("parameter_get"), Response::rows({"Param_Code"}, {{"A"}, {"B"}, {"01"}}));
        db.on(QStringLiteral("parameter_get2"),
              Response::rows({"Description", "Code", "Value"},
                             {{"Stock Count Sheet", "SYSRPT - STOCK COUNT SHEET", "SHEET"},
                              {"Stock Count Variance", "SYSRPT - STOCK COUNT VARIANCE", "VARIANCE"}}));
        db.on(QStringLiteral("client_item_count"), Response::row({"item_count"}, {10}));
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved."));
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& screen : opened_)
            if (screen)
                framework::asForm(screen)->Unload();
        g_oLogin->m_authorisationLevel = 0;
        ScreenTest::TearDown();
    }

    // A screen of type T with `tag`, loaded, shown and activated.
    template <class T>
    T* openTagged(const QString& tag = QString())
    {
        auto* screen = new T;
        opened_ << screen;
        screen->setTag(tag);
        screen->Show();
        screen->activate();
        testsupport::flushEvents();
        return screen;
    }

    queries::frmStockCountMgt* openMgt(const QString& tag = queries::kStockCountMgtTag)
    {
        return openTagged<queries::frmStockCountMgt>(tag);
    }

    // The next approval dialog: an authoriser gives his ID and password.
    void approveNext()
    {
        ui().queueModal([](QWidget* dialog) {
            QTest::keyClicks(c<TextBox>(dialog, "txtAuthoriser")->editor(), QStringLiteral("SUPER"));
            QTest::keyClick(c<TextBox>(dialog, "txtAuthoriser")->editor(), Qt::Key_Return);
            QTest::keyClicks(c<TextBox>(dialog, "txtPswd")->editor(), QStringLiteral("SECRET1"));
            QTest::keyClick(c<TextBox>(dialog, "txtPswd")->editor(), Qt::Key_Return);
            return 0;
        });
    }

    // The picker's list layouts: its eighteen shared columns and the warehouse.
    void pickerLayout()
    {
        QList<QVariantList> columns;
        for (int i = 0; i < 19; ++i)
            columns.append({QStringLiteral("Col %1").arg(i), 6, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get  N'STKQRY"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, columns));
    }

    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    // Call texts with their runs of blanks collapsed, for comparing with texts written
    // with single blanks.
    static QStringList simplified(QStringList texts)
    {
        for (QString& text : texts)
            text = text.simplified();
        return texts;
    }

    // The style (icon and buttons) of the last message box.
    int lastStyle() const { return ui().messages().isEmpty() ? -1 : ui().messages().last().style; }

    static void dropDown(ComboBox* combo) { emit combo->DropDown(); }

private:
    QList<QPointer<QWidget>> opened_;
};

} // namespace queriestest
