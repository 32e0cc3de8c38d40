#pragma once
// The whole program in real windows on a demo installation of the walk's own (made by
// the installation tool, ADMIN's password kWalkPassword), every library's screens
// registered, the Qt UI services (real message boxes and dialogs; only the end of the
// program and programs started are kept in the test), print-outs going to PDF files
// on a printer the system does not have. The walk signs on through the login page and
// reaches the options as the user does: the menu bar, then a click on the tree's node.

#include "controls/Control.h"
#include "framework/FormRegistry.h"
#include "shell/frmMain.h"
#include "tests/support/DemoFolder.h"
#include "tests/walks/Walk.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class QMdiSubWindow;

namespace walks {

inline const QString kWalkPassword = QStringLiteral("WALKPASS1");
// The demo's clerk, supervisor and support user get theirs from the environment when the
// demo is made, as docs/users.md says.
inline const QString kClerkPassword = QStringLiteral("CLERKPASS1");
inline const QString kSupervisorPassword = QStringLiteral("SUPERPASS1");
inline const QString kSupportPassword = QStringLiteral("SUPPORT1");

// The control `name` of the open screen `form`; nullptr when either is missing. On the
// program's thread.
template <class T = QWidget>
T* control(const QString& form, const char* name)
{
    QWidget* screen = forms::findOpenForm(form);
    return screen ? controls::ctl<T>(screen, QString::fromLatin1(name)) : nullptr;
}

// The text of the control `name` of the open screen `form`; the rows of its grid `grid`
// (-1 when missing). On the program's thread.
QString textOf(const QString& form, const char* name);
int rowsOf(const QString& form, const char* grid);
// The first data row of that grid whose cell in `column` reads `text`; -1 when none does
// (or the grid is missing). On the program's thread.
int rowOf(const QString& form, const char* grid, int column, const QString& text);

class ProgramWalk : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program: the splash, the main window and its load, which waits on the
    // login page.
    void startProgram(Walker& w);
    // The login page typed as a user types it (ID, Enter, password, Enter); waits for
    // the menu bar of the signed-on user.
    void signOn(Walker& w, const QString& user, const QString& password);
    // Starts the program and signs ADMIN on.
    void startAsAdmin(Walker& w);
    // A click on the top-level menu `menuKey` ("mnuOperations") of the menu bar, then on
    // the tree's node of `optionKey` ("mnuPOEntry"); waits for the screen `formName`.
    QWidget* openOption(Walker& w, const QString& menuKey, const QString& optionKey, const QString& formName);
    // A click on the top-level menu `menuKey` of the menu bar: its options in the tree.
    void showMenu(Walker& w, const QString& menuKey);
    // Where the user sees the tree's node of `optionKey` (scrolled into view first);
    // (-1, -1) when the tree has none.
    static QPoint nodePoint(Walker& w, const QString& optionKey);

    // What the user sees of the main window: the screen whose sub-window is active (its
    // form name; "" for none), the one standing in front, and whether the program's
    // window is the active window of the desktop.
    static QString activeScreen();
    static QString frontScreen();
    static bool programActive();
    // Whether the tool-bar button `name` ("cmdSave") is marked for the active screen
    // (not "NO").
    static bool toolOffered(const QString& name);
    // The screen `formName` is the active one, in front, in the active window: what a
    // clerk needs to go on with the keys and the tool bar.
    bool screenInFront(Walker& w, const QString& formName);

    // Stock Ownership Transfer opened from its menu: a new order of DEMO's to ACME
    // ("fans for Penang") saved, and on its lines page DEMO's sardines (ITEM004, EA) to
    // ACME's stand fans (FAN-16) typed up to the owner box, which waits enabled.
    void ownershipLineBegun(Walker& w);

    // The newest print-out PDF of the installation, empty when none.
    QString newestPrintout();

    // Clicks each tab of the strip where the user sees it; the tab shows, unasked, and
    // each is kept as a screenshot `shot`_<key>. `front`: the screen in front afterwards
    // (a tab may open a modeless dialog); the walked screen by default.
    static void walkTabs(Walker& w, const QString& form, const char* strip, const QString& shot,
                         QString front = QString());
    // The keys of the strip's tabs, in their order.
    static QStringList tabKeys(Walker& w, const QString& form, const char* strip);
    // A click on the tab `key` of the strip `strip` where the user sees it.
    static void clickTab(Walker& w, const QString& form, const char* strip, const char* key);
    // The screen closed as its window's close box does; waits until it has gone.
    static void closeScreen(Walker& w, const QString& form);
    // The waiting look-up window's row `row` clicked, then Select; waits until it has
    // closed.
    static void chooseLookUpRow(Walker& w, const QString& what, int row);
    // Answers each message box that comes up with OK, until none comes within a moment;
    // their texts.
    static QStringList acknowledge(Walker& w);
    // A click on the arrow of the combo box `combo`.
    static void openArrow(Walker& w, const QString& form, const char* combo);
    // The look-up of `combo` opened by its arrow and its row `row` chosen, when its
    // window shows: one that finds the typed code alone takes it without a window.
    static void lookUp(Walker& w, const QString& form, const char* combo, int row = 1);
    // The row of the waiting look-up window's list whose first column reads `code`; -1
    // when none does. On the program's thread.
    static int lookUpRowOf(const QString& code);
    // Chooses the row whose first column reads `code` in the look-up that the arrow of
    // `combo` opens.
    static void pickCode(Walker& w, const QString& form, const char* combo, const QString& code);
    // A click into the box `name`, its text selected and typed over.
    static void typeOver(Walker& w, const QString& form, const char* name, const QString& text);

    // The installation the case runs on: its own fresh demo. A suite whose cases go on
    // from what its earlier cases made through the screens returns one it keeps for the
    // whole suite; the first case makes it, the later ones run the program on it again.
    virtual testsupport::DemoFolder& installation() { return folder; }

    testsupport::DemoFolder folder{server::Engine::Sqlite};
    std::unique_ptr<frmMain> main;

private:
    QByteArray savedRegistry_;
};

} // namespace walks
