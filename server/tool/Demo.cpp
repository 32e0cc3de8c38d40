/*
 * Builds a ready-to-use installation in a program folder: a settings file, an SQLite file or the
 * schema in a PostgreSQL database, the sign-on passwords and a sample attachment. createDemo
 * drives it, and the other functions each make or remove one piece. The order matters: the lock
 * comes before the look for an existing installation, the settings file before the database, and
 * the user passwords after the database they are stored in. The two database passwords are made
 * once per run and go into both the settings file and the new database. A failing step fills the
 * error text, and createDemo then takes back what it can.
 */
#include "server/tool/Demo.h"

#include "framework/Cipher.h"
#include "server/Installation.h"
#include "server/Postgres.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/SignOn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>

namespace tool {

namespace {

// These two names build both the relative SERVER value in the settings file and the path of the
// created database. Changing them in one use only would leave the settings naming a file that is
// not there.
const QString kDataFolder = QStringLiteral("Data");
const QString kDatabaseFile = QStringLiteral("torveka.db");

// Letters and digits: a check-account password an INI line keeps as written.
QString randomPassword(int length)
{
    static const QLatin1StringView alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString password;
    // The upper bound is excluded, so with 62 characters the index runs from 0 to 61. The draw
    // comes from the operating system's generator, not from a seeded one that could repeat.
    for (int i = 0; i < length; ++i)
        password += QLatin1Char(alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size()))));
    return password;
}

// Where the settings file's connection goes: the driver, the SERVER value (a PostgreSQL
// server's further keys follow it, as the program joins them into its connection string)
// and the database.
struct SettingsTarget {
    QString driver;
    QString server;
    QString database;
};

// An empty connect string selects the embedded database and its relative path. Otherwise the
// target comes from the connect string, its database name included, and options.database is not
// used.
SettingsTarget settingsTarget(const DemoOptions& options)
{
    if (options.connect.isEmpty())
        return {QStringLiteral("TORVEKA Embedded"), kDataFolder + u'\\' + kDatabaseFile, options.database};
    const platform::ConnectionParams params = platform::ConnectionParams::parse(options.connect);
    QString server = params.server;
    // SERVER=db1 with PORT=5433 and SSLMODE=require becomes "db1;PORT=5433;SSLMODE=require", in
    // this list's order whatever the order given. The administrator's user and password are not
    // among the keys, so this loop does not carry them into the settings file.
    for (const char* key : {"PORT", "SSLMODE", "SSLROOTCERT", "SSLCERT", "SSLKEY", "SSLCRL", "TARGET_SESSION_ATTRS",
                            "CONNECT_TIMEOUT"}) {
        const QString value = params.keys.value(QString::fromLatin1(key));
        if (!value.isEmpty())
            server += QStringLiteral(";%1=%2").arg(QString::fromLatin1(key), value);
    }
    return {QString::fromLatin1(server::kPostgresDriverName), server, params.database};
}

// The text goes to a temporary file that takes the final name only at commit, so a failure leaves
// no half-written settings file.
bool writeSettingsFile(const QString& path, const DemoOptions& options, const QString& checkPassword,
                       const framework::InstallationSecrets& secrets, QString* error)
{
    const SettingsTarget target = settingsTarget(options);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    // DATABASE_PSWD is the lasting password even for a first installation, although createDemo
    // then creates the main account with the check account's password.
    out << "; The installation's settings, written by torveka-server demo.\n"
           "; They hold the installation's secrets: keep this file readable only by the\n"
           "; accounts that run the program.\n"
           "[DATABASE]\n"
           "DRIVER=" << target.driver << "\n"
           "SERVER=" << target.server << "\n"
           "APPLICATION_DB=" << target.database << "\n"
           "LOGIN_UID=" << options.checkAccount << "\n"
           "LOGIN_PSWD=" << checkPassword << "\n"
           "DATABASE_DSN=ZEV_USER\n"
           "DATABASE_UID=" << options.mainAccount << "\n"
           "DATABASE_PSWD=" << secrets.databasePassword << "\n"
           "MENUPOSITION=LEFT\n"
           "\n"
           "[DEBUG]\n"
           "USER_ID=\n"
           "PASSWORD=\n"
           "\n"
           "[APPLICATION_PATH]\n"
           "DATAPATH=\n"
           "IMAGEPATH=\n"
           "HELPPATH=\n"
           "REPORTPATH=\n";
    // The stream keeps text in its own buffer; it must reach the file before the commit.
    out.flush();
    // Set before the commit, while the secrets are still under the temporary name, so that the
    // settings do not first appear under their own name with wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The single writes above are not checked: QSaveFile remembers a failed one, and the commit
    // then returns false.
    if (!file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// The file the demo product's attachment names, beside the program.
bool writeDemoAttachment(const QDir& folder, QString* error)
{
    // Drops the first two characters and turns backslashes into slashes, so a value of the form
    // .\X\y.txt gives X/y.txt below the program folder on every platform.
    const QString path = folder.filePath(QString::fromLatin1(server::procedures::kDemoAttachment)
                                             .mid(2)
                                             .replace(u'\\', u'/'));
    // The result is not looked at here: without the folder, the open below fails and reports the
    // path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    out << "Television 55 inch (ACME TV-55)\n"
           "Screen: 55 inch, 3840 x 2160\n"
           "Carton: 1360 x 820 x 160 mm, 21.5 kg\n"
           "Serialised: one serial number per set, recorded at receipt and at picking.\n";
    out.flush();
    if (!file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// SQLite may keep a write-ahead log and its shared-memory index beside the database. They go with
// it, so that a later database of the same name does not meet them. Removing a file that does not
// exist does no harm.
void removeInstallation(const QString& databasePath, const QString& settingsPath)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(databasePath + suffix);
    QFile::remove(settingsPath);
}

} // namespace

QString loginPageCase(const QString& password)
{
    QString out = password;
    for (QChar& ch : out) {
        const char16_t code = ch.unicode();
        if (code < 97 || code > 255)
            continue;
        const char16_t upper = ch.toUpper().unicode();
        // A capital is taken only if it still fits one Latin-1 byte, with one exception: 'é' (233)
        // becomes 'É' (201), and 'ÿ' (255) becomes U+0178. The micro sign (181) stays as it is,
        // because its capital is the Greek U+039C.
        if (upper <= 255 || upper == 0x0178)
            ch = QChar(upper);
    }
    return out;
}

bool createDemo(const DemoOptions& options, QString* summary, QString* error)
{
    const QDir folder(QFileInfo(options.programFolder).absoluteFilePath());
    if (!folder.exists()) {
        *error = QStringLiteral("The program folder %1 does not exist.").arg(options.programFolder);
        return false;
    }
    const bool postgres = !options.connect.isEmpty();
    if (postgres && !server::isPostgresDriver(platform::ConnectionParams::parse(options.connect).driver)) {
        *error = QStringLiteral("--connect takes a connection string with DRIVER={%1}.")
                     .arg(QString::fromLatin1(server::kPostgresDriverName));
        return false;
    }
    // One demo at a time in a program folder, as init makes one file at a time: the look
    // for an existing installation and the making of a new one are one step, so that of
    // runs at once one creates the installation and the others find it made. The lock
    // is held only by a living process (a crashed run's lock is taken over).
    QLockFile lock(folder.filePath(QStringLiteral(".%1.demo.lock").arg(options.profile)));
    // Zero turns off the age limit, 30 seconds by default in Qt, after which another run could
    // take the lock from one that is merely slow.
    lock.setStaleLockTime(0);
    // This waits while another run holds the lock, so false means the lock file itself could not
    // be made, for example in a folder without write permission.
    if (!lock.lock()) {
        *error = QStringLiteral("Cannot lock the program folder %1 for the demo installation.").arg(folder.path());
        return false;
    }
    const QString settingsPath = folder.filePath(options.profile + QStringLiteral(".INI"));
    const QString dataFolder = folder.filePath(kDataFolder);
    const QString databasePath = QDir(dataFolder).filePath(kDatabaseFile);
    const QString target = postgres ? options.connect : databasePath;
    // Must stay behind the lock. With SQLite either file is enough to refuse, so a second profile
    // in the same folder is refused too, the database's file name being fixed. With PostgreSQL
    // only the settings file can be looked for here.
    if (QFileInfo::exists(settingsPath) || (!postgres && QFileInfo::exists(databasePath))) {
        *error = QStringLiteral("An installation exists already (%1 or %2); it is never written over.")
                     .arg(settingsPath, databasePath);
        return false;
    }
    // A first installation sets no user passwords, so none are checked. An empty optional password
    // passes; a given one passes with 6 or 16 characters and fails with 5 or 17. These checks
    // stand before the first write, so a refusal needs no clean-up.
    if (!options.firstInstallation) {
        if (!options.supervisorPassword.isEmpty()
            && (options.supervisorPassword.size() < 6 || options.supervisorPassword.size() > 16)) {
            *error = QStringLiteral("The supervisor's password must have 6 to 16 characters.");
            return false;
        }
        if (!options.supportPassword.isEmpty()
            && (options.supportPassword.size() < 6 || options.supportPassword.size() > 16)) {
            *error = QStringLiteral("The support user's password must have 6 to 16 characters.");
            return false;
        }
        if (!options.clerkPassword.isEmpty()
            && (options.clerkPassword.size() < 6 || options.clerkPassword.size() > 16)) {
            *error = QStringLiteral("The clerk's password must have 6 to 16 characters.");
            return false;
        }
        if (options.admin.trimmed().isEmpty() || options.adminPassword.isEmpty()) {
            *error = QStringLiteral("The administrator needs a user ID and a password.");
            return false;
        }
        if (options.adminPassword.size() < 6 || options.adminPassword.size() > 16) {
            *error = QStringLiteral("The administrator's password must have 6 to 16 characters.");
            return false;
        }
    }
    if (!postgres && !QDir().mkpath(dataFolder)) {
        *error = QStringLiteral("Cannot create the folder %1.").arg(dataFolder);
        return false;
    }

    const framework::InstallationSecrets secrets = framework::newInstallationSecrets();
    const QString checkPassword = randomPassword(16);
    // Written before the database, so that a folder that cannot be written to is found while the
    // database is still untouched.
    if (!writeSettingsFile(settingsPath, options, checkPassword, secrets, error))
        return false;

    server::InstallationOptions install;
    // A PostgreSQL installation goes by its database's own name.
    install.databaseName = postgres ? settingsTarget(options).database : options.database;
    // A first installation opens its main connection with the check account's password
    // until its administrators exist.
    install.accounts = {{options.checkAccount, checkPassword},
                        {options.mainAccount, options.firstInstallation ? checkPassword : secrets.databasePassword}};
    // Zero or less keeps the count that InstallationOptions starts with.
    if (options.passwordRounds > 0)
        install.passwordIterations = options.passwordRounds;
    if (!server::createInstallation(target, install, error)) {
        // Left in place, it would make the next run refuse because an installation exists.
        QFile::remove(settingsPath);
        return false;
    }

    // Each later step runs only while this is true, so the error text stays that of the first
    // failure.
    bool ok = true;
    if (options.firstInstallation) {
        // Hands over the same main account password that the settings file already holds.
        ok = server::procedures::setFirstInstallation(target, options.mainAccount, secrets.databasePassword, error);
    } else {
        // The cipher takes the user ID as well as the password, so the same trimmed ID goes to
        // both calls.
        const QString cipher = Cipher_Text(options.admin.trimmed(), options.adminPassword);
        ok = server::procedures::setUserPassword(target, options.admin.trimmed(), cipher, error);
        const QString supervisor = QString::fromLatin1(kDemoSupervisor);
        const QString supervisorPassword =
            options.supervisorPassword.isEmpty() ? options.adminPassword : options.supervisorPassword;
        // When the administrator is the supervisor, in whatever case the ID is typed, the password
        // just set stands; a second call would replace it with the supervisor's. Otherwise an
        // empty supervisor password falls back to the administrator's, while the support user and
        // the clerk below have no such fallback.
        if (ok && supervisor.compare(options.admin.trimmed(), Qt::CaseInsensitive) != 0)
            ok = server::procedures::setUserPassword(target, supervisor,
                                                     Cipher_Text(supervisor, supervisorPassword), error);
        const QString support = QString::fromLatin1(kDemoSupport);
        if (ok && !options.supportPassword.isEmpty())
            ok = server::procedures::setUserPassword(target, support, Cipher_Text(support, options.supportPassword),
                                                     error);
        const QString clerk = QString::fromLatin1(kDemoClerk);
        if (ok && !options.clerkPassword.isEmpty())
            ok = server::procedures::setUserPassword(target, clerk, Cipher_Text(clerk, options.clerkPassword), error);
    }
    if (ok)
        ok = writeDemoAttachment(folder, error);
    if (!ok) {
        // An SQLite installation can be deleted as files. A PostgreSQL database stays, so the
        // advice is appended to the cause already in the error text.
        if (postgres) {
            QFile::remove(settingsPath);
            *error += QStringLiteral(" The database holds the new installation's schema; drop and create it again "
                                     "before the next try.");
        } else {
            removeInstallation(databasePath, settingsPath);
        }
        return false;
    }
    // Names only the database, since the connect string may hold the administrator's password.
    const QString where = postgres ? QStringLiteral("the database %1").arg(settingsTarget(options).database)
                                   : QDir::toNativeSeparators(databasePath);
    *summary = QStringLiteral("Created %1 and %2.").arg(where, QDir::toNativeSeparators(settingsPath));
    if (options.firstInstallation)
        *summary += QStringLiteral(" The first sign-on sets the administrators up.");
    else
        *summary += QStringLiteral(" Sign on as %1 with the password given.").arg(options.admin.trimmed());
    return true;
}

} // namespace tool
