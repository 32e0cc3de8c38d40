// Walks in real windows: after a look-up's Select, a message box, a date pop-up or a
// report preview, the screen the user works in is active and in front again, with the
// focus in it, so that the next function key or tool-bar click reaches it; and a grid
// click after a box with a leave rule acts on the row clicked.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/MainWindowRef.h"
#include "platform/report/ReportWindow.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTableView>

namespace {

using walks::Walker;
using walks::control;

// Where a combo box's arrow is: its right edge.
QPoint arrowOf(const QWidget* combo)
{
    return QPoint(combo->width() - 6, combo->height() / 2);
}

class ActivationWalk : public walks::ProgramWalk {};

TEST_F(ActivationWalk, ALookUpsSelectAndAMessageBoxLeaveThePurchaseOrderInFront)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditPO", "frmPOEntry"));
        ASSERT_TRUE(screenInFront(w, "frmPOEntry"));

        // The supplier's look-up: its arrow, a row, Select.
        const QPoint arrow = w.gui([] { return arrowOf(control("frmPOEntry", "cboSupplier")); });
        w.click([] { return control("frmPOEntry", "cboSupplier"); }, arrow);
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the supplier look-up"));
        EXPECT_TRUE(w.modalTitle().contains("Help List")) << w.modalTitle().toStdString();
        w.clickRow([] { return controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid"); }, 2);
        w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdSelect"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the look-up to close"));
        EXPECT_TRUE(screenInFront(w, "frmPOEntry"));
        EXPECT_EQ(w.gui([] { return control<controls::ComboBox>("frmPOEntry", "cboSupplier")->Text(); }), "SUP02");
        EXPECT_TRUE(w.gui([] { return toolOffered("cmdSave"); })) << "the tool bar is the purchase order's";

        // The next function key reaches the screen: Save answers with a box.
        w.key("F8");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "Save's answer"));
        EXPECT_TRUE(w.messageText().contains("created")) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("OK"));
        EXPECT_TRUE(screenInFront(w, "frmPOEntry"));
        EXPECT_EQ(w.gui([] { return mainPanelText(4); }), "frmPOEntry");
    });
}

} // namespace

namespace {

TEST_F(ActivationWalk, TheDatePopUpLeavesTheReceiptInFront)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", "frmReceipt"));
        ASSERT_TRUE(screenInFront(w, "frmReceipt"));

        w.click([] { return control("frmReceipt", "cmdDate"); });
        ASSERT_TRUE(w.waitFor(
            [] {
                QWidget* popUp = QApplication::activeModalWidget();
                return popUp && QApplication::activeWindow() == popUp;
            },
            "the date pop-up, active"));
        // A click on the 16th chooses it and closes the pop-up.
        const QPoint day = w.gui([] {
            auto* view = QApplication::activeModalWidget()->findChild<QTableView*>();
            for (int r = 1; view && r < view->model()->rowCount(); ++r)
                for (int c = 0; c < view->model()->columnCount(); ++c) {
                    const QModelIndex cell = view->model()->index(r, c);
                    if (cell.data().toString() == QLatin1String("16") && r < 4)
                        return view->viewport()->mapToGlobal(view->visualRect(cell).center());
                }
            return QPoint(-1, -1);
        });
        ASSERT_NE(day, QPoint(-1, -1));
        w.hands.click(day);
        w.settle();
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the pop-up to close"));
        w.screenshot("after_date_popup");
        EXPECT_TRUE(w.gui([] { return control<controls::TextBox>("frmReceipt", "txtDate")->Text().startsWith("16 "); }));
        EXPECT_TRUE(screenInFront(w, "frmReceipt"));
        EXPECT_TRUE(w.gui([] { return toolOffered("cmdSave"); })) << "the tool bar is the receipt's";
        EXPECT_EQ(w.gui([] { return mainPanelText(4); }), "frmReceipt");
    });
}

} // namespace

namespace {

TEST_F(ActivationWalk, AReportPreviewClosedLeavesTheTasksInFront)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuJobs", "frmWhseTask"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return control<controls::ComboBox>("frmWhseTask", "cboWoNo")->Text() != ""; },
                              "a works order from the pool"));
        // The pick list's preview: a window of its own, closed as the window manager
        // closes windows.
        w.key("F11");
        ASSERT_TRUE(w.waitFor(
            [] {
                QWidget* active = QApplication::activeWindow();
                return active && qobject_cast<platform::report::ReportPreviewWindow*>(active);
            },
            "the preview in front"));
        w.key("F4", Qt::AltModifier);
        ASSERT_TRUE(w.waitFor(
            [] { return !qobject_cast<platform::report::ReportPreviewWindow*>(QApplication::activeWindow()); },
            "the preview to close"));
        EXPECT_TRUE(screenInFront(w, "frmWhseTask"));
        EXPECT_EQ(w.gui([] { return mainPanelText(4); }), "frmWhseTask");
    });
}

TEST_F(ActivationWalk, TheLoginPageSignsOnAndOpensTheUsersMenus)
{
    walks::walk([&](Walker& w) {
        startProgram(w);
        signOn(w, "admin", walks::kWalkPassword);
        ASSERT_TRUE(w.waitFor([] { return programActive() && mainPanelText(1).contains("System Administrator"); },
                              "the main window of the signed-on user"));
        EXPECT_TRUE(w.gui([this] { return main->topMenu("mnuOperations")->isVisible(); }));
        EXPECT_EQ(w.gui([] { return activeScreen(); }), "frmMenuLogo");
    });
}

} // namespace
