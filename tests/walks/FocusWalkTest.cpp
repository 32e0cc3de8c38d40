// Walks in real windows over where the focus and the front are while the user moves
// between the menu tree and the screens: every way of opening a screen from the tree
// leaves it in front, a minimised screen stays in view over the menu pane, a key in the
// tree never reaches a screen behind it, a click into a screen keeps it in front for the
// next function key, Ctrl+F4 closes the screen and brings the one behind it forward, a
// look-up on one screen leaves the others where they stood, a look-up takes the row
// shown highlighted, and a value chosen in a look-up runs the rules of a value typed and
// left.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "controls/TreeView.h"
#include "framework/MainWindowRef.h"
#include "shell/frmMenuLogo.h"

#include <QAbstractItemView>
#include <QImage>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <functional>
#include <vector>
#include <memory>

namespace {

using walks::control;
using walks::Walker;

QMdiSubWindow* subWindowOf(const QString& form)
{
    QWidget* screen = forms::findOpenForm(form);
    return screen ? qobject_cast<QMdiSubWindow*>(screen->parentWidget()) : nullptr;
}

// The forms of the area's sub-windows that are shown, bottom first.
QStringList stacking()
{
    QStringList forms;
    auto* main = qobject_cast<frmMain*>(mainWindowWidget());
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && sub->widget())
            forms << sub->widget()->objectName();
    return forms;
}

// Whether `form` stands above the menu pane.
bool abovePane(const QString& form)
{
    const QStringList order = stacking();
    return order.indexOf(form) > order.indexOf(QStringLiteral("frmMenuLogo"));
}

// A point of a sub-window's title bar, left of its buttons.
QPoint titleOf(const QString& form)
{
    QMdiSubWindow* sub = subWindowOf(form);
    if (!sub)
        return QPoint(-1, -1);
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    return sub->mapToGlobal(QPoint(std::min(40, sub->width() / 4), title / 2));
}

// A point of `form` the user sees, not covered by another window: in one of its boxes
// (`inABox`), else on its free space (the screen itself, a frame or a caption, nothing
// that takes the focus). (-1, -1) when none is seen.
QPoint uncoveredPointOf(const QString& form, bool inABox)
{
    QWidget* screen = forms::findOpenForm(form);
    if (!screen)
        return QPoint(-1, -1);
    const auto seenHere = [screen](QPoint at) {
        QWidget* seen = QApplication::widgetAt(at);
        return seen && (seen == screen || screen->isAncestorOf(seen)) ? seen : nullptr;
    };
    if (inABox) {
        for (QWidget* box : screen->findChildren<QWidget*>()) {
            if (!box->isVisible() || !box->isEnabled() || !box->inherits("QLineEdit") || box->width() < 40)
                continue;
            const QPoint at = box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2));
            if (QWidget* seen = seenHere(at); seen && (seen == box || box->isAncestorOf(seen)))
                return at;
        }
        return QPoint(-1, -1);
    }
    for (int y = screen->height() - 10; y > 10; y -= 15)
        for (int x = 10; x < screen->width() - 10; x += 15) {
            const QPoint at = screen->mapToGlobal(QPoint(x, y));
            QWidget* seen = seenHere(at);
            if (seen && seen->focusPolicy() == Qt::NoFocus && !seen->inherits("QAbstractButton")
                && !seen->inherits("QTabBar") && !seen->inherits("QScrollBar"))
                return at;
        }
    return QPoint(-1, -1);
}

// Where the restore button of a minimised sub-window's title bar is.
QPoint restoreButtonOf(const QString& form)
{
    QMdiSubWindow* sub = subWindowOf(form);
    if (!sub)
        return QPoint(-1, -1);
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = int(sub->windowState());
    option.subControls = QStyle::SC_All;
    const QRect button =
        sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarNormalButton, sub);
    return sub->mapToGlobal(button.center());
}

// The rows of a grid the user sees painted in the highlight colour (the current cell
// itself is drawn without it, so each row is looked at in a column other than the
// current one and in view, at its right end where no text stands).
QList<int> highlightedRows(controls::FlexGrid* grid)
{
    QList<int> rows;
    if (!grid || grid->Cols() < 2 || grid->Rows() <= grid->FixedRows())
        return rows;
    auto inView = [grid](int column) {
        return (grid->visualRect(grid->model()->index(grid->FixedRows(), column)) & grid->viewport()->rect()).width() >= 4;
    };
    int column = grid->Cols() - 1;
    while (column > 0 && (column == grid->Col() || !inView(column)))
        --column;
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    const QImage shown = grid->viewport()->grab().toImage();
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column)) & grid->viewport()->rect();
        if (cell.width() < 4 || cell.height() < 2)
            continue;
        const QPoint at(cell.right() - 2, cell.center().y());
        if (shown.pixelColor(at * shown.devicePixelRatio()) == highlight)
            rows << row;
    }
    return rows;
}

controls::FlexGrid* lookUpGrid()
{
    QWidget* window = QApplication::activeModalWidget();
    return window ? controls::ctl<controls::FlexGrid>(window, "Grid") : nullptr;
}

class FocusWalk : public walks::ProgramWalk {
protected:
    // The waiting list's row shown highlighted taken by Enter, else by Select; waits until
    // the list has closed.
    static void takeShownRow(Walker& w, bool byEnter)
    {
        if (byEnter)
            w.key("Return");
        else
            w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdSelect"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the list to close"));
    }
    // A click on the menu pane where it shows its logo: the user chooses the pane.
    void choosePane(Walker& w)
    {
        w.click([] { return controls::findControl(menuPaneWidget(), QStringLiteral("picLogo")); }, QPoint(20, 20));
        ASSERT_TRUE(w.waitFor([] { return activeScreen() == u"frmMenuLogo" && frontScreen() == u"frmMenuLogo"; },
                              "the menu pane chosen"));
    }

    // The tree's current node moved onto `optionKey` with the keys (Home, then Down),
    // as a user goes through the tree without opening anything on the way.
    void keysOnto(Walker& w, const QString& optionKey)
    {
        const int steps = w.gui([optionKey] {
            auto* pane = qobject_cast<frmMenuLogo*>(menuPaneWidget());
            QTreeWidget* tree = pane->tvwMenu();
            int n = 0;
            for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item), ++n) {
                const controls::Node* node = pane->tvwMenu()->Nodes().nodeOf(item);
                if (node && node->Key().endsWith(u'~' + optionKey))
                    return n;
            }
            return -1;
        });
        ASSERT_GE(steps, 0) << "no node " << optionKey.toStdString();
        w.key("Home");
        for (int i = 0; i < steps; ++i)
            w.key("Down");
    }

    void doubleClickNode(Walker& w, const QString& optionKey)
    {
        const QPoint node = nodePoint(w, optionKey);
        ASSERT_NE(node, QPoint(-1, -1)) << optionKey.toStdString();
        w.hands.doubleClick(node);
        w.settle();
    }
};

// Single click, double-click and Enter on a node, on screens of one instance and on
// tagged ones, new or open already: the screen stands in front each time.
TEST_F(FocusWalk, EveryWayOfOpeningFromTheTreeLeavesTheScreenInFront)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        showMenu(w, "mnuOperations");
        doubleClickNode(w, "mnuEditPO");
        ASSERT_TRUE(w.waitFor([] { return forms::findOpenForm("frmPOEntry") != nullptr; }, "the purchase order"));
        EXPECT_TRUE(screenInFront(w, "frmPOEntry")) << "a double-click on a new screen's node";

        choosePane(w);
        doubleClickNode(w, "mnuIncoming");
        ASSERT_TRUE(w.waitFor([] { return forms::findOpenForm("frmReceipt") != nullptr; }, "the receipt"));
        EXPECT_TRUE(screenInFront(w, "frmReceipt")) << "a double-click on a tagged screen's node";

        choosePane(w);
        doubleClickNode(w, "mnuEditPO");
        EXPECT_TRUE(screenInFront(w, "frmPOEntry")) << "a double-click on an open screen's node";

        choosePane(w);
        keysOnto(w, "mnuIncoming");
        EXPECT_EQ(w.gui([] { return activeScreen(); }), "frmMenuLogo") << "the keys only move in the tree";
        w.key("Return");
        EXPECT_TRUE(screenInFront(w, "frmReceipt")) << "Enter on an open tagged screen's node";

        choosePane(w);
        w.hands.click(nodePoint(w, "mnuEditPO"));
        w.settle();
        EXPECT_TRUE(screenInFront(w, "frmPOEntry")) << "a click on an open screen's node";

        // Ctrl+F4 closes the child window in front, as it does in every program with
        // child windows; the screen behind it comes forward.
        w.key("F4", Qt::ControlModifier);
        EXPECT_TRUE(w.waitFor([] { return forms::findOpenForm("frmPOEntry") == nullptr; }, "Ctrl+F4 to close it"));
        EXPECT_EQ(w.gui([] { return activeScreen(); }), "frmReceipt");
    });
}

// The receipt's date button pressed keeps the focus once its pop-up has closed; the menu
// bar then puts the menu pane in front. The keys that follow are the tree's: Enter opens
// the option and presses nothing of the screen behind.
TEST_F(FocusWalk, EnterInTheTreeNeverPressesAButtonOfTheScreenBehind)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", "frmReceipt"));
        // Each press of the button is counted where the program takes it.
        auto presses = std::make_shared<int>(0);
        w.gui([presses] {
            QObject::connect(control<controls::CommandButton>("frmReceipt", "cmdDate"), &controls::CommandButton::Click,
                             [presses] { ++*presses; });
        });
        w.click([] { return control("frmReceipt", "cmdDate"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the date pop-up"));
        w.key("Escape");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the pop-up to close"));
        ASSERT_EQ(*presses, 1);
        ASSERT_TRUE(w.waitFor([] { return QApplication::focusWidget() == control("frmReceipt", "cmdDate"); },
                              "the focus on the button"));

        showMenu(w, "mnuOperations");
        keysOnto(w, "mnuEditPO");
        w.key("Return");
        acknowledge(w);
        EXPECT_EQ(*presses, 1) << "Enter in the tree pressed the button of the screen behind";
        ASSERT_TRUE(w.waitFor([] { return forms::findOpenForm("frmPOEntry") != nullptr; }, "the purchase order"));
        EXPECT_TRUE(screenInFront(w, "frmPOEntry"));
    });
}

// Two screens above the menu pane: a look-up on the one in front leaves the other where
// it stood, above the pane. A screen minimised by the menu bar stays in view over the
// pane, also once the user has chosen the pane.
TEST_F(FocusWalk, MinimisedScreensAndScreensBehindALookUpStayAboveThePane)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditPO", "frmPOEntry"));
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", "frmReceipt"));
        ASSERT_TRUE(w.gui([] { return subWindowOf("frmPOEntry")->isMinimized(); })) << "the menu bar minimised it";
        // The order restored by its title bar's restore button stands in front of the
        // receipt, both above the pane.
        w.hands.click(w.gui([] { return restoreButtonOf("frmPOEntry"); }));
        w.settle();
        ASSERT_TRUE(w.waitFor([] { return !subWindowOf("frmPOEntry")->isMinimized(); }, "the order restored"));
        ASSERT_TRUE(screenInFront(w, "frmPOEntry"));
        ASSERT_TRUE(w.gui([] { return abovePane("frmReceipt"); })) << stacking().join(u',').toStdString();

        lookUp(w, "frmPOEntry", "cboSupplier", 2);
        EXPECT_TRUE(screenInFront(w, "frmPOEntry"));
        EXPECT_TRUE(w.gui([] { return abovePane("frmReceipt"); }))
            << "the receipt fell behind the pane: " << stacking().join(u',').toStdString();

        showMenu(w, "mnuOperations");
        ASSERT_TRUE(w.waitFor([] { return subWindowOf("frmPOEntry")->isMinimized(); }, "the order minimised"));
        choosePane(w);
        EXPECT_TRUE(w.gui([] {
            const QPoint title = titleOf("frmPOEntry");
            QWidget* seen = QApplication::widgetAt(title);
            QMdiSubWindow* sub = subWindowOf("frmPOEntry");
            return seen && (seen == sub || sub->isAncestorOf(seen));
        })) << "the minimised purchase order is hidden behind the pane: " << stacking().join(u',').toStdString();
    });
}

// The customer chosen by its look-up on despatch packing runs what leaving the box runs:
// the customer's orders are listed.
TEST_F(FocusWalk, ACustomerChosenByItsLookUpListsItsOrders)
{
    const QString form = QStringLiteral("frmPackDespatch");
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuPacking", form));
        clickTab(w, form, "tabOrderType", "DO");
        openArrow(w, form, "cboCustomer");
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the customer look-up"));
        const int row = w.gui([] {
            auto* grid = controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid");
            for (int r = 1; grid && r < grid->Rows(); ++r)
                if (grid->TextMatrix(r, 0) == u"CUST01")
                    return r;
            return -1;
        });
        ASSERT_GT(row, 0) << "CUST01 listed";
        chooseLookUpRow(w, "the customer look-up", row);
        EXPECT_EQ(w.gui([form] { return walks::textOf(form, "cboCustomer"); }), "CUST01");
        EXPECT_TRUE(w.waitFor([form] { return walks::rowOf(form, "Grid", 0, "DO00000101") > 0; }, "CUST01's orders"))
            << acknowledge(w).join(u'|').toStdString();
        EXPECT_TRUE(screenInFront(w, form));
    });
}

// The reversal tool's reference chosen by its look-up: the combo's own list does not
// open over the grid, and the focus goes on from the reference, not to the client.
TEST_F(FocusWalk, AReferenceChosenByItsLookUpClosesTheCombosList)
{
    const QString form = QStringLiteral("frmMiscTool");
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", form));
        const int tool = w.gui([] { return walks::rowOf("frmMiscTool", "grdMenu", 1, QStringLiteral("REVERSE_TRX")); });
        ASSERT_GT(tool, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, tool, 2);
        ASSERT_TRUE(w.waitFor([] { return control("frmMiscTool", "tabTrxType")->isVisible(); }, "the reversal frame"));
        // Invoices: the demo's invoices fill the look-up (no receipt of the demo waits for
        // the receipts' reversal).
        clickTab(w, form, "tabTrxType", "INV");
        lookUp(w, form, "cboRef", 1);
        EXPECT_TRUE(w.waitFor([] { return !walks::textOf("frmMiscTool", "cboRef").isEmpty(); }, "a reference chosen"));
        EXPECT_TRUE(w.holdsThroughout(
            [] { return !control<controls::ComboBox>("frmMiscTool", "cboRef")->view()->window()->isVisible(); }, 400))
            << "the combo's list stays open over the grid";
        EXPECT_TRUE(screenInFront(w, form));
        EXPECT_FALSE(w.gui([] {
            QWidget* client = control("frmMiscTool", "cboCode");
            QWidget* focus = QApplication::focusWidget();
            return client && focus && (focus == client || client->isAncestorOf(focus));
        })) << "the focus jumped to the client: " << w.gui([] {
            QWidget* focus = QApplication::focusWidget();
            return focus ? focus->objectName() + u' ' + QString::fromLatin1(focus->metaObject()->className())
                         : QString();
        }).toStdString();
    });
}

// A click into the receipt standing in front of the menu pane, in a box, on its title bar
// or on its free space, leaves it in front: the next F8 is the receipt's (a new receipt
// asks before it is saved). Ctrl+F4 then closes the receipt, and the order open behind
// it, not the pane, comes forward with the focus.
TEST_F(FocusWalk, AClickIntoTheReceiptKeepsItInFrontForF8AndCtrlF4ClosesIt)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditPO", "frmPOEntry"));
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", "frmReceipt"));
        w.hands.click(w.gui([] { return restoreButtonOf("frmPOEntry"); }));
        w.settle();
        ASSERT_TRUE(screenInFront(w, "frmPOEntry"));
        choosePane(w);
        w.hands.click(nodePoint(w, "mnuIncoming"));
        w.settle();
        ASSERT_TRUE(screenInFront(w, "frmReceipt"));

        struct Click {
            const char* what;
            std::function<QPoint()> where;
        };
        const Click clicks[] = {
            {"a box of the receipt", [] { return uncoveredPointOf("frmReceipt", true); }},
            {"the receipt's title bar", [] { return titleOf("frmReceipt"); }},
            {"the receipt's free space", [] { return uncoveredPointOf("frmReceipt", false); }},
        };
        for (const Click& click : clicks) {
            SCOPED_TRACE(click.what);
            const QPoint at = w.gui(click.where);
            ASSERT_NE(at, QPoint(-1, -1));
            w.hands.click(at);
            w.settle();
            EXPECT_TRUE(screenInFront(w, "frmReceipt")) << stacking().join(u',').toStdString();
            w.key("F8");
            ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the receipt's F8"));
            EXPECT_EQ(w.messageText(), "Update NEW receipt?");
            ASSERT_TRUE(w.answer("&No"));
            EXPECT_TRUE(screenInFront(w, "frmReceipt"));
        }

        w.key("F4", Qt::ControlModifier);
        EXPECT_TRUE(w.waitFor([] { return forms::findOpenForm("frmReceipt") == nullptr; }, "Ctrl+F4 to close it"));
        EXPECT_TRUE(screenInFront(w, "frmPOEntry")) << stacking().join(u',').toStdString();
        w.screenshot(QStringLiteral("focus_receipt_closed_by_ctrl_f4"));
    });
}

// The item look-up opens with its first row highlighted: Select, or Enter, takes that row
// with no click. After a click and the arrow keys, or a press that slipped to another row
// before its release, Select (or Enter) takes the one row then shown highlighted.
TEST_F(FocusWalk, ALookUpTakesTheRowShownHighlighted)
{
    const QString form = QStringLiteral("frmQueryItem");
    struct Way {
        const char* what;
        int clicked;                    // the row clicked first; 0 for none
        int releasedOn;                 // where that press slipped to before its release
        std::vector<const char*> keys;  // then these keys
        bool byEnter;                   // taken by Enter, else by Select
        int taken;                      // the row shown highlighted, and taken
    };
    const Way ways[] = {
        {"Select with no click", 0, 0, {}, false, 1},
        {"Enter with no click", 0, 0, {}, true, 1},
        {"a click on row 2, Down twice, Select", 2, 0, {"Down", "Down"}, false, 4},
        {"a click on row 3, Up, Enter", 3, 0, {"Up"}, true, 2},
        {"a press on row 2 slipping to row 4, Select", 2, 4, {}, false, 4},
    };
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuQryItems", form));
        for (const Way& way : ways) {
            SCOPED_TRACE(way.what);
            typeOver(w, form, "cboItemNo", QString());
            w.key("Delete");
            openArrow(w, form, "cboItemNo");
            ASSERT_TRUE(w.waitFor([] { return lookUpGrid() != nullptr; }, "the item look-up"));
            EXPECT_TRUE(w.modalTitle().contains("Help List")) << w.modalTitle().toStdString();
            ASSERT_GT(w.gui([] { return lookUpGrid()->Rows(); }), 4);
            EXPECT_EQ(w.gui([] { return highlightedRows(lookUpGrid()); }), QList<int>{1}) << "the first row highlighted";
            if (way.releasedOn > 0) {
                w.hands.moveTo(w.gui([&] { return walks::cellPoint(lookUpGrid(), way.clicked, 1); }));
                w.hands.press();
                w.settle();
                w.hands.moveTo(w.gui([&] { return walks::cellPoint(lookUpGrid(), way.releasedOn, 1); }));
                w.settle();
                w.hands.release();
                w.settle();
            } else if (way.clicked > 0) {
                w.clickRow(lookUpGrid, way.clicked);
            }
            for (const char* key : way.keys)
                w.key(key);
            EXPECT_EQ(w.gui([] { return highlightedRows(lookUpGrid()); }), QList<int>{way.taken});
            const QString shown = w.gui([&] { return lookUpGrid()->TextMatrix(way.taken, 0); });
            if (way.clicked > 0)
                EXPECT_EQ(w.gui([] {
                    return controls::ctl<controls::TextBox>(QApplication::activeModalWidget(), "lblSelected")->Text();
                }).toStdString(), shown.toStdString()) << "the box under the list names another row";
            w.screenshot(QStringLiteral("focus_look_up_%1").arg(&way - ways));
            takeShownRow(w, way.byEnter);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(w.gui([&] { return walks::textOf(form, "cboItemNo"); }).toStdString(), shown.toStdString());
            acknowledge(w);
        }
    });
}
// The receipt's purchase-order lines, listed from Line PO: the line taken is the one shown
// highlighted, with no click and after a click and the arrow keys, by Select or by Enter
// (the demo's PO00000005 orders 120 of ITEM002 on line 1 and 240 on line 2).
TEST_F(FocusWalk, AnOrdersLineListTakesTheLineShownHighlighted)
{
    const QString form = QStringLiteral("frmReceipt");
    struct Way {
        const char* what;
        int clicked;      // the line clicked first; 0 for none
        const char* key;  // then this key; nullptr for none
        bool byEnter;     // taken by Enter, else by Select
        int taken;        // the line shown highlighted, and taken
        const char* quantity;
    };
    const Way ways[] = {
        {"Enter with no click", 0, nullptr, true, 1, "120"},
        {"a click on line 1, Down, Select", 1, "Down", false, 2, "240"},
        {"a click on line 2, Up, Enter", 2, "Up", true, 1, "120"},
    };
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", form));
        typeOver(w, form, "cboReceiptNo", QStringLiteral("RC00000201"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return walks::textOf(form, "txtStatus") == "DATA ENTRY"; }, "the receipt"))
            << acknowledge(w).join(u'|').toStdString();
        clickTab(w, form, "tabPage", "DETAIL");
        typeOver(w, form, "cboItemNo", QStringLiteral("ITEM002"));
        w.key("Tab");
        acknowledge(w);
        // A purchase order is chosen from its look-up: one typed is refused until the
        // box's list holds it.
        pickCode(w, form, "cboLinePO", QStringLiteral("PO00000005"));
        if (HasFatalFailure())
            return;
        for (const Way& way : ways) {
            SCOPED_TRACE(way.what);
            w.click([&] { return control(form, "cmdQueryPO"); });
            ASSERT_TRUE(w.waitFor([] { return lookUpGrid() != nullptr && lookUpGrid()->Rows() == 3; }, "the order's two lines"))
                << acknowledge(w).join(u'|').toStdString();
            EXPECT_EQ(w.gui([] { return highlightedRows(lookUpGrid()); }), QList<int>{1}) << "the first line highlighted";
            if (way.clicked > 0)
                w.clickRow(lookUpGrid, way.clicked);
            if (way.key)
                w.key(way.key);
            EXPECT_EQ(w.gui([] { return highlightedRows(lookUpGrid()); }), QList<int>{way.taken});
            w.screenshot(QStringLiteral("focus_order_lines_%1").arg(&way - ways));
            takeShownRow(w, way.byEnter);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(w.gui([&] { return walks::textOf(form, "txtQty2"); }).toStdString(), way.quantity);
            acknowledge(w);
        }
    });
}
} // namespace
