#pragma once
// Which menu options reach each stored procedure, read from the program's own sources: the
// call texts each screen sends (string literals that begin with a registered procedure's
// name, after an optional "exec"), the dialogs and shared routines a screen opens (its
// includes, the form names it mentions, the shared drivers it calls), and the menu keys that
// open each screen (the menu dispatch table). What the session's own code sends (sign-on,
// main window, menu pane, password and preferences, and the shared routines they run) is
// for every signed-on user.
//
// ScreenRightsTest writes server/ScreenMenus.cpp from it and fails when that file no longer
// says what the sources do.

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace screenscan {

struct ProcedureReach {
    // The menu options of the screens that send it (sorted).
    QStringList menus;
    // Sent by the session's own code: every signed-on user may call it.
    bool sessionsOwn = false;
    // The data source of a report of the report folder: the report catalogue runs it for
    // whoever the catalogue's access rows let print the report.
    bool reportSource = false;
    // The units (a screen with its parts, or a routine's .h/.cpp pair) that send it.
    QStringList senders;
};

struct Scan {
    // By procedure name in lower case: only the procedures some source sends.
    QMap<QString, ProcedureReach> procedures;
    // By unit: the menu options that reach it, and the procedures it sends.
    QMap<QString, QStringList> unitMenus;
    QMap<QString, QStringList> unitSends;
    // Units that send calls but that neither a menu option nor the session reaches.
    QStringList unreached;
    // How many source files were read (a wrong root reads none).
    int files = 0;
};

// Reads the sources under `root` (the project's root folder) and the report definitions of
// its report folder (a screen that names a report file sends the report's data source);
// `procedures` are the names the server registers, in lower case.
Scan scanSources(const QString& root, const QSet<QString>& procedures);

// The text of server/ScreenMenus.cpp for `scan`.
QString screenMenusSource(const Scan& scan);

} // namespace screenscan
