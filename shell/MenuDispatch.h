#pragma once
// The menu keys the menu pane knows and what each one opens: one table of data, read by
// frmMenuLogo::MenuOptionCall. A key opens the single default instance of a screen, one
// instance of a screen per key marked with the key's tag, or runs one of the session's
// commands. Screens are found in the form registry by their form name, so a subsystem's
// screen is served by its key the moment the subsystem registers it.

#include <QString>
#include <functional>
#include <span>

namespace shell {

enum class MenuAction {
    Single,  // Show_Menu_Form with the screen's default instance
    Tagged,  // one instance per key, marked with the key's tag
    Command, // not a screen of its own
};

// What status-bar panel 2 shows while a new tagged instance loads.
enum class StatusFirst {
    None,           // whatever it showed before
    Description,    // the option's description from "menu_option_get"
    Replenishments, // the fixed text "Manage: Replenishments"
};

enum class MenuCommand {
    None,
    Login,      // the main window's UserLogin
    Password,   // the password dialog, modal
    Logout,     // empties the tree, Home, the main window's Reset_Lockout
    Exit,       // System_Logout
    HelpManual, // the on-line manual of the application module
    About,      // the About box, modal
};

struct MenuEntry {
    const char* key;     // "mnu...", compared exactly
    MenuAction action;
    const char* form;    // the screen's form name; for Password and About their dialog
    const char* tag = ""; // tagged entries only: "g_f..."
    StatusFirst statusFirst = StatusFirst::None;
    MenuCommand command = MenuCommand::None;
};

// Every menu key the pane serves, each once.
std::span<const MenuEntry> menuTable();
// The entry of a menu key (exact, case-sensitive); nullptr for a key without one.
const MenuEntry* findMenuEntry(const QString& menuKey);

// The fixed status text of StatusFirst::Replenishments.
inline constexpr const char* kReplenishmentsStatus = "Manage: Replenishments";

// The main window's session routines the command keys run. The main window registers
// them; a command key whose routine is not registered tells the user it is not
// available.
struct SessionCommands {
    std::function<void()> userLogin;    // UserLogin: the whole sign-on sequence
    std::function<void()> resetLockout; // Reset_Lockout: logs the signed-on user out
};
void setSessionCommands(SessionCommands commands);
const SessionCommands& sessionCommands();

} // namespace shell
