// Walks in real windows: the clerk presses Confirm ALL on Warehouse Tasks and at once
// the screen's close box, before the program has taken either click. Confirm ALL runs to
// its end, its questions asked while the screen still stands; nothing of the screen runs
// after it has closed. (Under AddressSanitizer a use of the closed screen fails the run.)

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {

using walks::control;
using walks::Walker;

// Where a screen's close box stands on the screen.
QPoint closeBoxOf(const QString& form)
{
    QWidget* screen = forms::findOpenForm(form);
    auto* sub = screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
    if (!sub)
        return QPoint(-1, -1);
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    const QRect box = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
    return sub->mapToGlobal(box.center());
}

class TaskWalk : public walks::ProgramWalk {};

TEST_F(TaskWalk, ClosingRightAfterConfirmAllLetsItFinishFirst)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuJobs", "frmWhseTask"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor(
            [] {
                auto* all = control<controls::CommandButton>("frmWhseTask", "cmdConfirmALL");
                return all && all->isEnabled() && control<controls::ComboBox>("frmWhseTask", "cboWoNo")->Text() != "";
            },
            "a works order from the pool"));

        // Both clicks before the program has taken the first.
        const QPoint confirmAll = w.gui([] { return walks::globalPoint(control("frmWhseTask", "cmdConfirmALL")); });
        const QPoint closeBox = w.gui([] { return closeBoxOf("frmWhseTask"); });
        ASSERT_NE(closeBox, QPoint(-1, -1));
        w.hands.click(confirmAll);
        w.hands.click(closeBox);
        w.settle();

        // Confirm ALL says what it did, then asks about the next works order, while the
        // screen still stands.
        if (!w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "Confirm ALL's answer")) {
            ADD_FAILURE() << "open: " << w.gui([] { return forms::findOpenForm("frmWhseTask") != nullptr; })
                          << " works order status: "
                          << w.gui([this] {
                                 auto db = folder.storage();
                                 return db ? db->scalar("SELECT group_concat(status) FROM wo_task WHERE wo_no = 'WO00000001'")
                                                 .toString()
                                                 .toStdString()
                                           : std::string("?");
                             });
            return;
        }
        EXPECT_TRUE(w.messageText().contains("confirmed")) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("OK"));
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the next question"));
        EXPECT_TRUE(w.messageText().startsWith("Work Order")) << w.messageText().toStdString();
        EXPECT_TRUE(w.gui([] { return forms::findOpenForm("frmWhseTask") != nullptr; }))
            << "a question of a screen that has closed";
        ASSERT_TRUE(w.answer("&No"));

        // No question comes after; the screen closes cleanly when the user closes it now.
        w.settle();
        EXPECT_EQ(w.modal(), nullptr) << w.messageText().toStdString();
        const QPoint again = w.gui([] { return closeBoxOf("frmWhseTask"); });
        if (again != QPoint(-1, -1)) {
            w.hands.click(again);
            w.settle();
        }
        EXPECT_TRUE(w.waitFor([] { return forms::findOpenForm("frmWhseTask") == nullptr; }, "the screen to close"));
        w.settle();
        EXPECT_EQ(w.modal(), nullptr) << w.messageText().toStdString();
    });
}

} // namespace
