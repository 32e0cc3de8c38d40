#pragma once
// The login object of the program: the installation's connection settings, the check
// connection that loads the system configuration before anybody signs on, the sign-on
// check and the one shared main connection. It fills the data members of LoginClass,
// which every subsystem reads.

#include "framework/LoginClass.h"
#include "platform/Database.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class frmLogin;

namespace shell {

// The values the check connection reads from the settings file or the registry.
struct CheckSettings {
    QString driver;
    QString server;
    QString database;
    QString uid;
    QString password;
};

// The check account's settings: from the settings file when it exists, and from the
// registry section "Network Connection" when the file is missing or names no server.
// The built-in default password of the check account lives in the installation's
// settings (see docs/installation.md), so a setting that is missing everywhere is
// empty.
CheckSettings readCheckSettings(const QString& iniFile, const QString& profile);

// The SERVER value of a connection string built from the settings: the setting by the
// ODBC rules, except that a PostgreSQL server's further keys (";PORT=5432;SSLMODE=...")
// become keys of their own.
QString serverConnectValue(const QString& driver, const QString& server);

// "Driver={d};Server=s;DATABASE=db;UID=u;PWD=p", the last four trimmed.
QString checkConnectString(const CheckSettings& settings);

// Whether the menu tree stands left of the logo panel: MENUPOSITION of the settings file
// (or the registry without one) is exactly "LEFT", its default.
bool menuStandsLeft();

// Configuration entries whose value must be a number. The configuration screen refuses
// any other text for them; a stored value that is no number is reported at start-up and
// its fallback used instead (the program starts all the same).
struct NumericConfigEntry {
    const char* code;
    bool wholeNumber;
    long fallback; // used for a stored value that is no number
};
const NumericConfigEntry* numericConfigEntry(const QString& code);
// Why `value` cannot be stored for the entry `code`, for a message; empty when it can
// (any value of an entry that needs no number).
QString configValueProblem(const QString& code, const QString& value);

// One configuration row of "about_system" applied to the globals and the login object.
// False when a value that must be a whole number is none: its fallback has been taken
// (the check connection reports it and goes on).
bool applyConfigurationRow(LoginClass& login, const QString& code, const QString& description,
                           const QString& value);
// Every configuration global and member back to its value without a row.
void resetConfigurationGlobals(LoginClass& login);
// What the check connection does after the last row: grid row height, the three number
// formats and the query time-out fall back to their defaults.
void finishConfiguration();

// A folder of the installation by the rule of the sign-on: the configured folder when
// it exists, else the settings file's key, else the registry value (whose default is the
// configured text), else `lastResort`.
QString resolveFolder(const QString& configured, const QString& iniFile, const QString& iniKey,
                      const QString& profile, const QString& registryValue,
                      const QString& lastResort);

class Login : public LoginClass {
public:
    // Creates the login page, fixes the settings file `g_sIniFile` from the profile name
    // and fills the page's user ID and password from the command line, the settings file
    // or the registry.
    Login();
    ~Login() override;
    Login(const Login&) = delete;
    Login& operator=(const Login&) = delete;

    bool Established_Connection() override;
    void Show_Page() override;
    bool Sign_On() override;
    // The sign-on check proper.
    bool Valid_User();

    // The login page (the login object's own instance of the login form); created again
    // when it was closed.
    frmLogin* page();

    // The last sign-on check's status, and whether the program was ended by one of the
    // object's errors (the tests' UI services let the call return).
    int signOnStatus() const { return m_signOnStatus; }
    bool ended() const { return m_ended; }
    QString driverName() const { return m_driver; }
    // The last call text built by the object, its secrets masked.
    QString lastCallText() const;

    // How connections are opened (platform::OpenDatabase unless a test replaces it).
    using Opener =
        std::function<std::unique_ptr<platform::Connection>(const QString&, platform::DbError*)>;
    static void setOpener(Opener opener);

private:
    bool Open_Check_Connection();
    void Open_Main_Database();
    void Create_Default_Administrators();

    // The handler shared by the check connection's steps: true when the failed step is
    // to be repeated; otherwise the program has been ended.
    bool checkConnectionError(const platform::DbError& error, const QString& stepLabel);
    bool signOnError(const platform::DbError& error);
    void endProgram();
    void fillPageFromSettings();

    // ";SESSION=<token>" of the session the last sign-on opened at the server; empty when
    // the server opened none (a server of the customer's own, through ODBC).
    QString sessionKey() const;

    QPointer<frmLogin> m_page;
    // The sign-on check's connection, open until the main connection stands.
    std::unique_ptr<platform::Connection> m_signOnCheck;
    QString m_driver;
    QString m_checkConnect;
    QString m_sessionToken;
    QString m_lastCall;
    int m_signOnStatus = 0;
    int m_retry = 0;
    bool m_ended = false;
};

// The login object made by the start-up, or nullptr (before the start-up and in tests
// that use a plain LoginClass).
Login* login();

} // namespace shell
