#pragma once
// The menu options of the screens that send each stored procedure, read from the screens'
// own call texts (ScreenMenus.cpp, written by tests/server/ScreenRightsTest.cpp from the
// sources). A built-in registration adds them to its declaration, so that the right to call
// a procedure is the right to open a screen that sends it, and neither can drift from the
// other: a screen that starts sending a procedure fails that test until the table is written
// again.

#include <QString>

namespace server {

enum class ScreenReach {
    // Sent by screens: the menu options that open them.
    Screens,
    // Sent by the session's own code (sign-on, main window, menu pane, the password and
    // preferences dialog, the shared look-ups they run): every signed-on user may call it.
    Session,
    // The data source of a report of the report folder: the report catalogue prints it for
    // every group its access rows let see the report, so a read is open to every signed-on
    // user; one that writes takes the menu options of the screens that print it.
    Report,
};

struct ScreenMenusEntry {
    const char* procedure;
    ScreenReach reach;
    // The menu options, separated by blanks; empty for the session's own.
    const char* menus;
};

extern const ScreenMenusEntry kScreenMenus[];
extern const int kScreenMenusCount;

// The entry of `procedure` (any letter case); nullptr when no screen sends it.
const ScreenMenusEntry* screenMenusOf(const QString& procedure);

} // namespace server
