/*
 * Runs the program under test in its real windows and gives the walks their user-level steps. Each
 * case prepares an installation and swaps in its own UI services, then starts the program from a
 * posted call, so the steps go on while the login page waits. A step typically reads a position or
 * a state through the walker's gui call, clicks or types as the user would, and waits for a
 * visible result before the next step. The teardown audits the stock, reports cut texts and takes
 * back what the setup put in place, in an order that matters.
 */
#include "tests/walks/ProgramWalk.h"
#include "tests/support/LedgerAudit.h"

#include "controls/CommandButton.h"
#include "controls/Controls.h"
#include "controls/Tag.h"
#include "controls/TreeView.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "platform/Paths.h"
#include "platform/TextCuts.h"
#include "platform/UiServices.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/Printouts.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/WholeProgram.h"
#include "tests/walks/ReviewedCuts.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <QTimer>
#include <QTreeWidget>

// Declared outside the namespace on purpose: inside walks the same line would name a different
// function.
void torveka_register_all();

namespace walks {

namespace {

// The Qt UI services, but the program's end and the programs it starts stay inside the
// test: a walk that ends the program fails instead of ending the test run.
class WalkUi final : public platform::UiServices {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        return qt().msgBox(prompt, style, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& text) override
    {
        return qt().inputBox(prompt, title, text);
    }
    QString openFileName(const platform::FileDialogRequest& request) override { return qt().openFileName(request); }
    QString saveFileName(const platform::FileDialogRequest& request) override { return qt().saveFileName(request); }
    QString folderName(const QString& title, const QString& start) override { return qt().folderName(title, start); }
    std::optional<QString> choosePrinter(const QString& current) override { return qt().choosePrinter(current); }
    std::optional<PrintTarget> choosePrintTarget(const QString& current) override
    {
        return qt().choosePrintTarget(current);
    }
    std::optional<QFont> chooseFont(const QFont& current) override { return qt().chooseFont(current); }
    std::optional<QColor> chooseColor(const QColor& current) override { return qt().chooseColor(current); }
    int showModal(QWidget* window) override { return qt().showModal(window); }
    // The failure is recorded but not fatal, so control returns to the caller and the walk goes on
    // to its teardown.
    void exitProgram(int code) override { ADD_FAILURE() << "the program ended with " << code; }
    // Answers true, so the caller goes on as if the program had started, though nothing ran.
    bool startProgram(const QString&, const QStringList&, bool) override { return true; }
    bool openUrl(const QUrl&) override { return true; }

private:
    static platform::UiServices& qt() { return platform::qtUi(); }
};

// The one instance is made at first use and outlives every case, so the pointer handed to setUi
// stays valid until TearDown takes it back.
WalkUi& walkUi()
{
    static WalkUi ui;
    return ui;
}

// Null while there is no main window, since the cast of a null pointer gives null; callers have to
// test for it.
QMdiArea* area()
{
    auto* main = qobject_cast<frmMain*>(mainWindowWidget());
    return main ? main->mdiArea() : nullptr;
}

// A screen is known by the object name of the widget inside its sub-window. A null or empty
// sub-window gives an empty string, which matches no form name.
QString formOf(QMdiSubWindow* sub)
{
    return sub && sub->widget() ? sub->widget()->objectName() : QString();
}

} // namespace

void ProgramWalk::SetUp()
{
    // A virtual call: a suite may return an installation it keeps, so everything below has to work
    // on a folder that an earlier case has already used.
    testsupport::DemoFolder& home = installation();
    // Made once: the report definitions are in place in an installation already made.
    if (!QDir(home.filePath(QStringLiteral("Reports"))).exists()) {
        QString why;
        // A failure here leaves SetUp at once. The test body is then not run, but TearDown still
        // is, and its check for a fatal failure skips the stock audit.
        ASSERT_TRUE(testsupport::makeWalkInstallation(
            home, QStringLiteral(TORVEKA_BIN_DIR), QStringLiteral(TORVEKA_REPORTS_DIR), kWalkPassword, &why,
            {{QStringLiteral("TORVEKA_CLERK_PASSWORD"), kClerkPassword},
             {QStringLiteral("TORVEKA_SUPERVISOR_PASSWORD"), kSupervisorPassword},
             {QStringLiteral("TORVEKA_SUPPORT_PASSWORD"), kSupportPassword}}))
            << why.toStdString();
    } else {
        // TearDown resets the printer list after each case, so a case on a kept installation has
        // to set it again.
        platform::report::setInstalledPrintersForTests(
            QList<platform::report::PrinterInfo>{{"Office Laser", "", ""}});
    }
    // The tool bar's pictures beside the program, as an installation has them.
    const QDir pictures(QDir(QStringLiteral(TORVEKA_BIN_DIR)).filePath(QStringLiteral("RURidez")));
    QDir(home.path()).mkpath(QStringLiteral("RURidez"));
    // QFile::copy does not overwrite, so on a kept installation the pictures already there stay as
    // they are and the refused copies do no harm.
    for (const QString& file : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(file), QDir(home.path()).filePath(QStringLiteral("RURidez/") + file));
    // The returned state is held for TearDown, which hands it back when the run ends.
    savedRegistry_ = testsupport::startProgramRun(home.path());
    platform::setTempFolder(home.path());
    // The walk's print-outs land in its own folder, where the walks look for them.
    platform::setUserFilesFolder(home.path());
    torveka_register_all();
    platform::setUi(&walkUi());
    // Every text the program has to cut on the walk's way is recorded (see cutsFailTheWalk).
    platform::setRecordingTextCuts(true);
    // Drops what was recorded before this case, so the cuts reported in TearDown belong to this
    // walk alone.
    platform::clearTextCuts();
}

void ProgramWalk::TearDown()
{
    // Every walk ends with the stock ledger's audit: whatever road it took in real windows
    // leaves stock, documents, tasks and movements agreeing.
    if (installation().isValid() && !IsSkipped() && !HasFatalFailure()) {
        // Without a storage connection there is nothing to audit, and the step passes silently.
        if (const std::unique_ptr<server::Db> db = installation().storage())
            EXPECT_TRUE(testsupport::ledgerAgrees(*db, QStringLiteral("after the walk")));
    }
    // Collected before recording is switched off. The cuts are reported either way; they fail the
    // case only when cutsFailTheWalk says so.
    const QStringList cuts = unreviewedCuts();
    reportCuts(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()), cuts);
    if (cutsFailTheWalk())
        EXPECT_TRUE(cuts.isEmpty()) << "text cut on the way:\n" << cuts.join(u'\n').toStdString();
    platform::setRecordingTextCuts(false);
    // Null when the start never got as far as handing over its window. Otherwise the window is
    // closed first and destroyed after, while the walk's UI services are still installed, so a
    // question asked on closing still reaches them.
    if (main)
        main->close();
    main.reset();
    testsupport::flushEvents();
    shell::closeSplash();
    testsupport::endProgramRun(savedRegistry_);
    platform::report::setInstalledPrintersForTests(std::nullopt);
    // Comes last, after the window has gone and the run has ended.
    platform::setUi(nullptr);
}

// Returns before the program is up. The member main is set only when the posted call returns, so
// it stays null while the login page waits; whoever needs it must wait for it.
void ProgramWalk::startProgram(Walker& w)
{
    w.gui([this] {
        // Posted, so that the steps go on while the load waits on the login page.
        QTimer::singleShot(0, qApp, [this] { main = shell::startProgram(); });
    });
}

void ProgramWalk::signOn(Walker& w, const QString& user, const QString& password)
{
    ASSERT_TRUE(w.waitFor(
        [] {
            // The page must also be the active window, because the keys typed next go to whatever
            // has the focus. No box is clicked first, so the page has to open with the focus on
            // the user ID.
            auto* page = qobject_cast<frmLogin*>(QApplication::activeModalWidget());
            return page && page->isVisible() && QApplication::activeWindow() == page;
        },
        QStringLiteral("the login page")));
    w.type(user);
    w.key("Return");
    w.type(password);
    w.key("Return");
    // The ID is compared in capitals: "admin" typed is expected as "ADMIN".
    w.waitFor([user] { return g_oLogin && g_oLogin->User_ID() == user.toUpper() && mainWindowWidget(); },
              QStringLiteral("the sign-on of ") + user);
}

void ProgramWalk::startAsAdmin(Walker& w)
{
    startProgram(w);
    signOn(w, QStringLiteral("admin"), kWalkPassword);
    // Three things have to come together: the start call has returned its window, no dialog is
    // left open, and the menu pane that nodePoint searches exists.
    w.waitFor([this] { return main && !QApplication::activeModalWidget() && menuPaneWidget(); },
              QStringLiteral("the main window after sign-on"));
}

// Gives null when the tree has no such node or the screen does not open, so callers assert on the
// result. The menu is clicked first because it decides which options the tree holds.
QWidget* ProgramWalk::openOption(Walker& w, const QString& menuKey, const QString& optionKey,
                                 const QString& formName)
{
    showMenu(w, menuKey);
    const QPoint node = nodePoint(w, optionKey);
    EXPECT_NE(node, QPoint(-1, -1)) << "no node " << optionKey.toStdString();
    if (node == QPoint(-1, -1))
        return nullptr;
    w.hands.click(node);
    w.settle();
    w.waitFor([formName] { return forms::findOpenForm(formName) != nullptr; },
              QStringLiteral("the screen ") + formName);
    // Looked up again on the program's thread, since the wait only tells that the screen was
    // found.
    return w.gui([formName] { return forms::findOpenForm(formName); });
}

void ProgramWalk::ownershipLineBegun(Walker& w)
{
    const QString form = QStringLiteral("frmItemOwnerTransfer");
    ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuOwnerItemTrf", form));
    ASSERT_TRUE(screenInFront(w, form));
    // After this, each code is typed and left with Tab, and the walk waits for the text or box
    // that depends on it. Typing on sooner could reach a screen that has not yet taken the code
    // in.
    typeOver(w, form, "cboNewClient", QStringLiteral("ACME"));
    w.key("Tab");
    ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtNewClient").isEmpty(); }, "the TO client's name"));
    typeOver(w, form, "txtRemark", QStringLiteral("fans for Penang"));
    w.key("F8");
    acknowledge(w);
    // The number appears in the order box only once the save has gone through, so it also proves
    // the F8 before the lines page is opened.
    ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboOrder").startsWith(u"OT"); }, "the order's number"));

    clickTab(w, form, "tabPage", "DETAIL");
    ASSERT_TRUE(w.waitFor([&] { return control(form, "fraDetail")->isVisible(); }, "the lines page"));
    typeOver(w, form, "cboItem", QStringLiteral("ITEM004"));
    w.key("Tab");
    ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtItemDescription").isEmpty(); }, "the product set up"));
    typeOver(w, form, "cboUOM", QStringLiteral("EA"));
    typeOver(w, form, "cboNewItem", QStringLiteral("FAN-16"));
    w.key("Tab");
    ASSERT_TRUE(w.waitFor([&] { return control(form, "cboNewCustomer")->isEnabled(); },
                          "the owner box of a product tracked by owner"));
}

// The menu bar and the point within it are found separately, both before the click. An unknown
// menu key gives a null widget, and the point (-1, -1) that comes with it stands for no place.
void ProgramWalk::showMenu(Walker& w, const QString& menuKey)
{
    w.click([this, menuKey]() -> QWidget* {
        QAction* action = main ? main->topMenu(menuKey) : nullptr;
        return action ? main->menuBar() : nullptr;
    }, w.gui([this, menuKey] {
        QAction* action = main ? main->topMenu(menuKey) : nullptr;
        return action ? main->menuBar()->actionGeometry(action).center() : QPoint(-1, -1);
    }));
}

QPoint ProgramWalk::nodePoint(Walker& w, const QString& optionKey)
{
    return w.gui([optionKey] {
        auto* pane = qobject_cast<frmMenuLogo*>(menuPaneWidget());
        if (!pane)
            return QPoint(-1, -1);
        controls::TreeView* tree = pane->tvwMenu();
        // The node collection counts from 1, so the last index is Count itself.
        for (int i = 1; i <= tree->Nodes().Count(); ++i) {
            controls::Node* item = tree->Nodes().Item(i);
            // The tilde makes the whole last part of the key match, not just its ending:
            // "~mnuItem" is found for "mnuItem" but would not be for "Item".
            if (item->Key().endsWith(u'~' + optionKey)) {
                // Scrolled before measuring, because the node's rectangle is relative to the
                // viewport and changes with the scroll position.
                tree->scrollToItem(item->item());
                return tree->viewport()->mapToGlobal(tree->visualItemRect(item->item()).center());
            }
        }
        return QPoint(-1, -1);
    });
}

QString textOf(const QString& form, const char* name)
{
    return controls::text(control(form, name));
}

// The heading row is counted too, so a list with a single line gives 2 and an empty one gives 1.
int rowsOf(const QString& form, const char* grid)
{
    auto* g = control<controls::FlexGrid>(form, grid);
    return g ? g->Rows() : -1;
}

int rowOf(const QString& form, const char* grid, int column, const QString& text)
{
    auto* g = control<controls::FlexGrid>(form, grid);
    // Starts below the heading in row 0. The grid is tested in the loop condition, so a missing
    // one falls through to -1.
    for (int row = 1; g && row < g->Rows(); ++row)
        if (g->TextMatrix(row, column) == text)
            return row;
    return -1;
}

QString ProgramWalk::activeScreen()
{
    QMdiArea* mdi = area();
    return mdi ? formOf(mdi->activeSubWindow()) : QString();
}

// May differ from activeScreen, which is why screenInFront asks for both.
QString ProgramWalk::frontScreen()
{
    QMdiArea* mdi = area();
    if (!mdi)
        return QString();
    const QList<QMdiSubWindow*> order = mdi->subWindowList(QMdiArea::StackingOrder);
    // Qt lists the stacking order from the bottom up, so the walk goes backwards and the first
    // window that is visible and not minimized is the one on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized())
            return formOf(*it);
    return QString();
}

bool ProgramWalk::programActive()
{
    // The first test matters: with no active window and no main window, two null pointers would
    // compare equal and the program would count as active.
    return QApplication::activeWindow() && QApplication::activeWindow() == mainWindowWidget();
}

bool ProgramWalk::toolOffered(const QString& name)
{
    // The method is static and cannot reach the fixture's main, so the window is fetched afresh.
    auto* main = qobject_cast<frmMain*>(mainWindowWidget());
    controls::CommandButton* button = main ? main->toolButton(name) : nullptr;
    return button && button->isEnabled() && controls::tag(button) != QLatin1String("NO");
}

bool ProgramWalk::screenInFront(Walker& w, const QString& formName)
{
    const auto inFront = [formName] {
        QWidget* focus = QApplication::focusWidget();
        QWidget* screen = forms::findOpenForm(formName);
        return programActive() && activeScreen() == formName && frontScreen() == formName && screen && focus
               && screen->isAncestorOf(focus);
    };
    // The window manager hands the focus back after a dialog in its own time, and the
    // program answers that in its own: the screen must be in front once both are done,
    // and stay there.
    w.settle();
    if (!w.waitFor(inFront, QStringLiteral("%1 active and in front with the focus").arg(formName), 5000))
        return false;
    const bool stays = w.holdsThroughout(inFront, 400);
    // The text names only the active screen, read after the check has failed. If it is the
    // expected one, look to the stacking order, the focus or the desktop's active window instead.
    EXPECT_TRUE(stays) << formName.toStdString() << " did not stay in front: "
                       << w.gui([] { return activeScreen(); }).toStdString();
    return stays;
}

QString ProgramWalk::newestPrintout()
{
    return testsupport::newestPdf(installation().path());
}

QStringList ProgramWalk::tabKeys(Walker& w, const QString& form, const char* strip)
{
    return w.gui([&] {
        QStringList keys;
        // A missing strip gives an empty list, which walkTabs treats as a failure.
        auto* tabs = control<controls::TabStrip>(form, strip);
        for (int i = 1; tabs && i <= tabs->Tabs().Count(); ++i)
            keys << tabs->Tabs().Item(i)->Key();
        return keys;
    });
}

void ProgramWalk::walkTabs(Walker& w, const QString& form, const char* strip, const QString& shot, QString front)
{
    const QStringList keys = tabKeys(w, form, strip);
    ASSERT_FALSE(keys.isEmpty()) << form.toStdString();
    for (const QString& key : keys) {
        clickTab(w, form, strip, key.toLatin1().constData());
        if (w.gui([] { return QApplication::activeModalWidget() != nullptr; })) {
            // A box is a failure of this tab only; it is then answered so that the remaining tabs
            // can still be clicked.
            ADD_FAILURE() << form.toStdString() << " tab " << key.toStdString() << ": "
                          << w.messageText().toStdString();
            w.answer(QStringLiteral("OK"));
        }
        EXPECT_EQ(w.gui([&] { return control<controls::TabStrip>(form, strip)->SelectedItem()->Key(); }), key)
            << form.toStdString();
        // The key is added in small letters: "customer" and a tab "BASIC" give "customer_basic".
        w.screenshot(shot + u'_' + key.toLower());
    }
    // A read-only instance has nothing to take the focus: in front and active is what counts.
    if (front.isEmpty())
        front = form;
    EXPECT_EQ(w.gui([] { return activeScreen(); }), front);
    EXPECT_EQ(w.gui([] { return frontScreen(); }), front);
}

void ProgramWalk::clickTab(Walker& w, const QString& form, const char* strip, const char* key)
{
    // A tab the strip has no room for is brought into view with its scroll arrows first,
    // as the user does.
    for (int tries = 0; tries < 16; ++tries) {
        // Gives a null point while the tab is not wholly in view. The usable width ends at the
        // leftmost visible scroll arrow: in a strip 400 wide with arrows at 360 and 380, a tab
        // from 340 to 390 is still partly hidden.
        const QPoint at = w.gui([&] {
            auto* tabs = control<controls::TabStrip>(form, strip);
            // Index counts from 1 and tabArea from 0, hence the subtraction.
            const QRect r = tabs->tabArea(tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1);
            int right = tabs->width();
            for (auto* arrow : tabs->findChildren<QToolButton*>())
                if (arrow->isVisible())
                    right = std::min(right, arrow->x());
            return r.left() >= 0 && r.right() <= right ? tabs->mapToGlobal(r.center()) : QPoint();
        });
        if (!at.isNull()) {
            w.hands.click(at);
            w.settle();
            return;
        }
        w.click([&]() -> QWidget* {
            auto* tabs = control<controls::TabStrip>(form, strip);
            // A tab starting left of the strip needs the left arrow, and one hidden at the other
            // end the right arrow. Each round clicks one arrow and measures again, for at most 16
            // rounds.
            const bool left = tabs->tabArea(tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1).left() < 0;
            for (auto* arrow : tabs->findChildren<QToolButton*>())
                if (arrow->isVisible() && arrow->arrowType() == (left ? Qt::LeftArrow : Qt::RightArrow))
                    return arrow;
            return nullptr;
        });
    }
    ADD_FAILURE() << "tab " << key << " of " << form.toStdString() << " not brought into view";
}

void ProgramWalk::closeScreen(Walker& w, const QString& form)
{
    w.gui([&] {
        // A screen that is not open is no error here; the wait below then passes at once.
        if (QWidget* screen = forms::findOpenForm(form))
            screen->close();
    });
    ASSERT_TRUE(w.waitFor([&] { return forms::findOpenForm(form) == nullptr; }, form + " to close"));
}

void ProgramWalk::chooseLookUpRow(Walker& w, const QString& what, int row)
{
    ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, what));
    EXPECT_TRUE(w.modalTitle().contains("Help List")) << w.modalTitle().toStdString();
    // Each step asks for the modal window anew on the program's thread instead of keeping a
    // pointer to a window that is about to close.
    w.clickRow([] { return controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid"); }, row);
    w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdSelect"); });
    ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the look-up to close"));
}

QStringList ProgramWalk::acknowledge(Walker& w)
{
    QStringList said;
    while (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 1500)) {
        said << w.messageText();
        // Stops when a box cannot be answered with OK; otherwise the same box would be found again
        // in every round.
        if (!w.answer(QStringLiteral("OK")))
            break;
    }
    return said;
}

void ProgramWalk::openArrow(Walker& w, const QString& form, const char* combo)
{
    const QPoint arrow = w.gui([&] {
        QWidget* box = control(form, combo);
        // The arrow is taken to lie 6 pixels in from the right edge, at half height: a box of 120
        // by 24 is clicked at (114, 12).
        return box ? QPoint(box->width() - 6, box->height() / 2) : QPoint();
    });
    w.click([&] { return control(form, combo); }, arrow);
}

int ProgramWalk::lookUpRowOf(const QString& code)
{
    auto* grid = controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid");
    if (!grid)
        return -1;
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 0) == code)
            return row;
    return -1;
}

// Unlike lookUp, this needs the window to show, because the row is searched in its list.
void ProgramWalk::pickCode(Walker& w, const QString& form, const char* combo, const QString& code)
{
    openArrow(w, form, combo);
    ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; },
                          QStringLiteral("the look-up of %1").arg(QLatin1String(combo))));
    const int row = w.gui([code] { return lookUpRowOf(code); });
    // Row 0 is the heading and -1 means not found, so only a row above 0 may be clicked.
    ASSERT_GT(row, 0) << code.toStdString() << " in " << combo << ": " << w.modalTitle().toStdString();
    chooseLookUpRow(w, QString::fromLatin1(combo), row);
    // The closed window alone does not prove the choice; the code must have arrived in the combo
    // box.
    ASSERT_TRUE(w.waitFor([&] { return textOf(form, combo) == code; }, QStringLiteral("%1 chosen").arg(code)));
}

// Passes whether or not a window shows, and does not check what the box then holds; that is left
// to the caller.
void ProgramWalk::lookUp(Walker& w, const QString& form, const char* combo, int row)
{
    openArrow(w, form, combo);
    // A look-up that finds the typed code alone takes it without showing its window.
    if (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
        chooseLookUpRow(w, QString::fromLatin1(combo), row);
}

void ProgramWalk::typeOver(Walker& w, const QString& form, const char* name, const QString& text)
{
    w.click([&] { return control(form, name); });
    // Selects the old text so that the typing replaces it. Without this the new text would be
    // added to what the box already holds.
    w.key("a", Qt::ControlModifier);
    w.type(text);
}

} // namespace walks
