#pragma once
// The program's start: the splash, the main window's load sequence up to the sign-on,
// and the pieces of it the tests look at one by one.
//
// The main window's load runs the start-up and then the sign-on:
//
//   void frmMain::Form_Load()          // whatever the main window calls its load
//   {
//       if (!shell::runStartUp(*this)) // constants, identity, command line, login and
//           return;                    // report objects, check connection, panel 5,
//       UserLogin();                   // caption, show, Home button
//   }
//
// runStartUp answers false when the program is ending (platform::ui().exitProgram has
// been called; under the tests' UI services it returns, so the caller must return too).

#include "platform/VersionInfo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class frmMain;
class frmLogin;
class ReportClass;

namespace shell {

// ---- the whole start ----

// Steps 1 to 15 of the main window's load: the run-time constants, the build identity,
// the command line (with its "Connecting to" notice), the login object `g_oLogin` and
// the report object `g_oReport`, the check connection and the configuration, status
// panel 5, the caption, the main window shown and its Home button enabled. False when
// the program ends on the way.
bool runStartUp(frmMain& main);

// What main() does after the application object exists: shows the splash, creates the
// main window and runs its load (frmMain::Form_Load: runStartUp, then the sign-on), then
// the event loop. Answers the program's exit code.
int runProgram();
// Its first part, without the event loop: the splash, the main window and its load.
std::unique_ptr<frmMain> startProgram();

// The splash: the login form's first instance, shown while the start-up runs. nullptr
// once closed: the sign-on sequence closes it before the login page shows, so that only
// one login page ever stands on the screen.
frmLogin* splash();
void closeSplash();

// Shows the main window maximised (filling the screen's free area where no window
// manager maximises it).
void showMainWindow(QWidget& main);

// The report object's maker: reports::createReportRunner unless a test sets another
// (which may make none).
using ReportFactory = std::function<std::unique_ptr<ReportClass>()>;
void setReportFactory(ReportFactory factory);

// Releases the login and report objects made by runStartUp (the main window's unload;
// tests). g_oLogin goes back to the blank login object.
void releaseSessionObjects();

// ---- the pieces ----

// The command line as the program received it: the words after the program's name,
// joined by single blanks. Tests and the program set it; by default it is taken from
// the application's arguments.
QString commandLine();
void setCommandLine(const QString& line);
void resetCommandLine(); // back to the application's arguments

// The command line split at every single blank: none for an empty line, an empty word
// between two blanks in a row.
QStringList commandWords(const QString& line);
// The command line for showing: the third word (the password) replaced by "****".
QString commandLineForDisplay(const QString& line);

// The application module code: the last three characters of the trademark text, in
// upper case.
QString moduleCode(const QString& legalTrademarks);
// The title of a module code; empty for a code outside the table.
QString applicationTitle(const QString& module);
// major "." minor "." comments " Build " revision.
QString releaseText(const platform::VersionInfo& version);
// "TORVEKA " title " (" release ")".
QString mainCaption(const QString& title, const QString& release);

// Steps 1 to 3: quotes, formats, query time-out, field access, separators, numeric
// characters.
void setRunTimeConstants();
// Steps 4 to 6 and 8: module code, title, release text, computer name; answers the
// main caption.
QString setBuildIdentity(const platform::VersionInfo& version);
// Step 9: profile name and the command-line user ID and password; shows "Connecting
// to" when there is a word.
void readCommandLine(const QString& line, const platform::VersionInfo& version);

// The hook of the end-to-end tests: when the environment variable TORVEKA_E2E_STATE
// names a file, writes the window title and the status-bar panels there, saves a
// screenshot beside it (same name, ".png") and ends the program. Nothing otherwise.
// The main window's load calls it after the sign-on sequence.
void writeEndToEndState(frmMain& main);

} // namespace shell
