#pragma once
// Walking through screens of the demo installation as a user does: the main window with
// its menu pane, options opened by a click on their node, boxes typed into, lists chosen
// with the arrow keys, tabs and grid rows clicked and function keys pressed; message
// boxes and dialogs answered by script.

#include "tests/support/Widgets.h"
#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Station.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();

namespace testsupport {

inline void settle() { flushEvents(); }

class DemoWalkTest : public ServerTest {
protected:
    // The program of `module` ("CRM", "AMI") with the title it shows, on a Monday.
    void startProgram(const QString& module, const QString& title)
    {
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        g_sAppModule = module;
        g_sAppTitle = title;
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_sNumericFormat = QStringLiteral("Standard");
        g_sCurrencyFormat = QStringLiteral("Standard");
        g_dGSTPercent = 6;
    }

    // The main window, once the subsystem has registered its forms.
    void showMainWindow()
    {
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<frmMain>();
        main->resize(1500, 1000);
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        ASSERT_TRUE(pane);
        main->Grant_User_Access();
        settle();
    }

    void TearDown() override
    {
        main.reset();
        settle();
        forms::resetRegistry();
        platform::resetWorkstationLocale();
    }

    static ScriptedUi& ui() { return scriptedUi(); }

    // Opens a menu option as the user does: the top-level menu, then a click on its
    // node; answers the open form `formName`.
    QWidget* openOption(const QString& topMenu, const QString& menuKey, const QString& formName)
    {
        main->topMenu(topMenu)->trigger();
        settle();
        controls::TreeView* tree = pane->tvwMenu();
        for (int i = 1; i <= tree->Nodes().Count(); ++i) {
            controls::Node* node = tree->Nodes().Item(i);
            if (node->Key().endsWith(u'~' + menuKey)) {
                tree->scrollToItem(node->item());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->item()).center());
                settle();
                return forms::findOpenForm(formName);
            }
        }
        return nullptr;
    }

    template <class T = QWidget>
    T* c(QWidget* form, const char* name) const
    {
        return controls::ctl<T>(form, QString::fromLatin1(name));
    }

    // Clicks into a box and types, as the keyboard does.
    void typeInto(QWidget* form, const char* name, const QString& text)
    {
        QWidget* box = controls::findControl(form, QString::fromLatin1(name));
        // A text box types into its editor; a combo box takes the keys itself and hands
        // them to its edit field, which its focus stands for.
        QWidget* editor = box;
        QWidget* clicked = box;
        if (auto* t = qobject_cast<controls::TextBox*>(box))
            editor = clicked = t->editor();
        else if (auto* combo = qobject_cast<controls::ComboBox*>(box); combo && combo->lineEdit())
            clicked = combo->lineEdit();
        QTest::mouseClick(clicked, Qt::LeftButton);
        QTest::keyClicks(editor, text);
        settle();
    }

    // Chooses the list's n-th item with the arrow key.
    void arrowDown(QWidget* form, const char* name, int times = 1)
    {
        QWidget* list = controls::findControl(form, QString::fromLatin1(name));
        list->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        settle();
    }

    void press(QWidget* form, Qt::Key key)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && form->isAncestorOf(focused) ? focused : form, key);
        settle();
    }

    void clickTab(QWidget* form, const char* strip, const char* key)
    {
        auto* tabs = c<controls::TabStrip>(form, strip);
        const int index = tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        settle();
    }

    void clickRow(controls::FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    void clickButton(QWidget* form, const char* name)
    {
        QTest::mouseClick(c<QWidget>(form, name), Qt::LeftButton);
        settle();
    }

    // Opens a combo box's list with a click on its arrow, as the mouse does.
    void dropDown(QWidget* form, const char* name)
    {
        auto* combo = c<controls::ComboBox>(form, name);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        settle();
    }

    // Ticks a date picker that may hold no date, as its tick box is clicked.
    void tick(QWidget* form, const char* picker)
    {
        QTest::mouseClick(c<controls::DTPicker>(form, picker)->findChild<QCheckBox*>(), Qt::LeftButton);
        settle();
    }

    QString text(QWidget* form, const char* name) const
    {
        return controls::text(controls::findControl(form, QString::fromLatin1(name)));
    }

    // One value of the first row of a call on the demo installation.
    QString server(const QString& call, const QString& column)
    {
        auto rs = ExecuteSQL(call);
        return rs && !rs->Eof() ? rs->Text(column) : QStringLiteral("<no row>");
    }

    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;
};

} // namespace testsupport
