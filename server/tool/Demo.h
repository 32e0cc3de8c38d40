#pragma once
// `torveka-server demo`: a ready-to-run installation beside the program: the
// installation file in its Data folder (or the schema in an empty PostgreSQL database)
// and the settings file naming it, with fresh secrets shared by both.

#include <QString>

namespace tool {

struct DemoOptions {
    QString programFolder;     // where the program and its settings file stand
    QString profile;           // the settings file's name without ".INI"
    QString database;          // the database name
    QString admin;             // the administrator who gets the password
    QString adminPassword;     // as the login page would send it (upper case)
    QString supervisorPassword; // the demo supervisor's, likewise (empty: the administrator's)
    QString supportPassword;    // the support user's, likewise (empty: none, he cannot sign on)
    QString clerkPassword;      // the demo clerk's, likewise (empty: none until the administrator gives one)
    bool firstInstallation = false; // no password: the first sign-on sets the administrators up
    int passwordRounds = 0;    // 0: the server's default
    // An administrator's connection string to an empty PostgreSQL database; empty: the
    // SQLite file beside the program.
    QString connect;
    QString checkAccount = QStringLiteral("warehousechk");
    QString mainAccount = QStringLiteral("warehousedbo");
};

// The password as the login page turns typed characters: codes 97 to 255 in upper case.
QString loginPageCase(const QString& password);

// The demo supervisor, who approves other users' actions.
inline constexpr const char* kDemoSupervisor = "SUPER01";
inline constexpr const char* kDemoSupport = "TORVEKA1";
// The demo clerk, who receives and moves the goods.
inline constexpr const char* kDemoClerk = "CLERK01";

// Creates the installation and the settings file; false with `error` (nothing is left
// behind then).
bool createDemo(const DemoOptions& options, QString* summary, QString* error);

} // namespace tool
