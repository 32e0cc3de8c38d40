// torveka-server: creates and maintains installations of the embedded server, in an
// SQLite file or in a PostgreSQL database.
//
//   torveka-server init <target> --database <name> --account <uid> [--account <uid> ...]
//                       [--password-file <file>]
//   torveka-server migrate <target>
//   torveka-server account <target> --account <uid> [--password-file <file>]
//   torveka-server copy <file> <connection string>
//   torveka-server serve [--config <file>]
//   torveka-server demo <program folder> [--profile <name>] [--database <name>]
//                       [--admin <user>] [--password-file <file>] [--first-installation]
//                       [--password-rounds <n>] [--connect <connection string>]
//                       [--check-account <uid>] [--main-account <uid>]
//   torveka-server limits <target> [--lock-wait <seconds>] [--idle-transaction <seconds>]
//
// A target is an installation file or a connection string with DRIVER={TORVEKA
// PostgreSQL} (docs/server.md); on PostgreSQL the tool signs on as an administrator of
// the database, whose password libpq takes from PGPASSWORD or ~/.pgpass when the
// connection string has none. Passwords are read one line per account, in the order the
// accounts are given, from the password file or else from standard input (without echo
// on a terminal). They never appear on the command line. `demo` reads the administrator's
// password from the password file, else from the environment variable
// TORVEKA_ADMIN_PASSWORD, else from standard input; the demo supervisor's from
// TORVEKA_SUPERVISOR_PASSWORD, else it is the administrator's; the support user TORVEKA1
// gets one only from TORVEKA_SUPPORT_PASSWORD, the clerk CLERK01 only from
// TORVEKA_CLERK_PASSWORD.

#include "platform/Database.h"
#include "platform/Settings.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Storage.h"
#include "server/tool/Demo.h"
#include "server/tool/Service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The longest line the tool takes from standard input or a password file.
constexpr qsizetype kMaxLineBytes = 4096;

QString lineTooLong()
{
    return QStringLiteral("A line is longer than %1 bytes: refused, nothing was created or changed.")
        .arg(kMaxLineBytes);
}

// One whole line of standard input, however it arrives; false (with `error`) when it is
// longer than the tool takes. The rest of such a line is read and dropped, so that it
// never becomes the next account's password.
bool readLineFromStdin(const QString& prompt, QString* line, QString* error)
{
#ifdef Q_OS_UNIX
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        err() << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    QByteArray bytes;
    bool tooLong = false;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
        if (bytes.size() < kMaxLineBytes)
            bytes.append(char(c));
        else
            tooLong = true;
    }
#ifdef Q_OS_UNIX
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        err() << Qt::endl;
    }
#endif
    if (tooLong) {
        *error = lineTooLong();
        return false;
    }
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    *line = QString::fromLocal8Bit(bytes);
    return true;
}

// One password per account, from the file or standard input.
bool readPasswords(const QString& passwordFile, const QStringList& uids, QStringList* passwords)
{
    QStringList lines;
    if (!passwordFile.isEmpty()) {
        QFile file(passwordFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err() << "Cannot read the password file " << passwordFile << Qt::endl;
            return false;
        }
        while (!file.atEnd()) {
            const QByteArray bytes = file.readLine(kMaxLineBytes + 2);
            QByteArray line = bytes.endsWith('\n') ? bytes.chopped(1) : bytes;
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.size() > kMaxLineBytes) {
                err() << lineTooLong() << Qt::endl;
                return false;
            }
            lines << QString::fromUtf8(line);
        }
    } else {
        for (const QString& uid : uids) {
            QString line;
            QString error;
            if (!readLineFromStdin(QStringLiteral("Password for %1: ").arg(uid), &line, &error)) {
                err() << error << Qt::endl;
                return false;
            }
            lines << line;
        }
    }
    if (lines.size() < uids.size()) {
        err() << "Expected one password for each of the " << uids.size() << " accounts."
              << Qt::endl;
        return false;
    }
    *passwords = lines.mid(0, uids.size());
    return true;
}

int usage(const QCommandLineParser& parser)
{
    err() << parser.helpText() << Qt::endl;
    return 2;
}

// Runs the site service until SIGTERM or SIGINT, then lets the calls under way finish.
int serve(const QString& configPath)
{
    // The C library looks at /etc/localtime again (a stat) every time the local time is
    // read, unless TZ names the zone, and the service reads it for its calls. The service
    // keeps the zone it started with, as the database's own server does. Set here, before
    // any thread of the service runs: the environment is no place to write while others
    // read it.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    server::ServiceConfig config;
    QString why;
    if (!server::readServiceConfig(configPath, &config, &why)) {
        err() << why << Qt::endl;
        return 1;
    }
#ifdef Q_OS_UNIX
    // The stop signals are taken by this thread alone, never by the service's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
#endif
    server::Service service(config);
    if (!service.start(&why)) {
        err() << why << Qt::endl;
        return 1;
    }
    out() << "Serving " << platform::maskConnectString(config.connectString) << " on port " << service.port() << "."
          << Qt::endl;
#ifdef Q_OS_UNIX
    int received = 0;
    sigwait(&stopSignals, &received);
    out() << "Stopping." << Qt::endl;
    service.stop();
#else
    service.wait();
#endif
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torveka-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates and maintains installations of the embedded database server.\n"
        "Commands: init <target>, migrate <target>, account <target>, copy <file> <connection string>,\n"
        "demo <program folder>, limits <target>, deployment-secret <target>, cipher-filler <target>, serve [--config <file>].\n"
        "A target is an installation file or a\n"
        "connection string DRIVER={TORVEKA PostgreSQL};SERVER=...;PORT=...;DATABASE=...;UID=..."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("init, migrate, account, copy, demo, limits or serve"));
    parser.addPositionalArgument(QStringLiteral("target"), QStringLiteral("the installation file or connection string"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("The database name (init)."),
                                            QStringLiteral("name"));
    const QCommandLineOption accountOption(
        QStringLiteral("account"), QStringLiteral("An account that may connect; repeatable."),
        QStringLiteral("uid"));
    const QCommandLineOption passwordFileOption(
        QStringLiteral("password-file"),
        QStringLiteral("A file with one password per line, one per account in order; "
                       "without it they are read from standard input."),
        QStringLiteral("file"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"), QStringLiteral("The settings file's name without .INI (demo; TORVEKAWMS)."),
        QStringLiteral("name"));
    const QCommandLineOption adminOption(
        QStringLiteral("admin"), QStringLiteral("The administrator who gets the password (demo; ADMIN)."),
        QStringLiteral("user"));
    const QCommandLineOption firstOption(
        QStringLiteral("first-installation"),
        QStringLiteral("No administrator password (demo): the first sign-on creates the administrators."));
    const QCommandLineOption roundsOption(
        QStringLiteral("password-rounds"),
        QStringLiteral("Rounds of the password hashes (demo; the server's default when not given)."),
        QStringLiteral("n"));
    const QCommandLineOption connectOption(
        QStringLiteral("connect"),
        QStringLiteral("An empty PostgreSQL database for the demo, as a connection string (demo)."),
        QStringLiteral("connection string"));
    const QCommandLineOption checkAccountOption(
        QStringLiteral("check-account"), QStringLiteral("The check account (demo; warehousechk)."),
        QStringLiteral("uid"));
    const QCommandLineOption mainAccountOption(
        QStringLiteral("main-account"), QStringLiteral("The main account (demo; warehousedbo)."),
        QStringLiteral("uid"));
    const QCommandLineOption configOption(
        QStringLiteral("config"),
        QStringLiteral("The service's configuration file (serve; %1).").arg(QLatin1String(server::kServiceConfigPath)),
        QStringLiteral("file"));
    parser.addOption(configOption);
    const QCommandLineOption lockWaitOption(
        QStringLiteral("lock-wait"),
        QStringLiteral("Seconds a call waits for another workstation's lock before it fails (limits; 0: no limit)."),
        QStringLiteral("seconds"));
    const QCommandLineOption idleOption(
        QStringLiteral("idle-transaction"),
        QStringLiteral("Seconds the PostgreSQL server lets a workstation's unfinished call sit idle before it ends "
                       "it (limits; 0: no limit)."),
        QStringLiteral("seconds"));
    const QCommandLineOption settingsOption(
        QStringLiteral("settings"),
        QStringLiteral("A workstation's settings file that names the installation's own cipher filler "
                       "(cipher-filler; without it the filler is read from standard input)."),
        QStringLiteral("file"));
    parser.addOption(settingsOption);
    parser.addOption(lockWaitOption);
    parser.addOption(idleOption);
    parser.addOption(connectOption);
    parser.addOption(checkAccountOption);
    parser.addOption(mainAccountOption);
    parser.addOption(databaseOption);
    parser.addOption(profileOption);
    parser.addOption(adminOption);
    parser.addOption(firstOption);
    parser.addOption(roundsOption);
    parser.addOption(accountOption);
    parser.addOption(passwordFileOption);
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() == 1 && positional[0] == u"serve")
        return serve(parser.isSet(configOption) ? parser.value(configOption)
                                                : QString::fromLatin1(server::kServiceConfigPath));
    if (positional.size() < 2 || positional.size() != (positional[0] == u"copy" ? 3 : 2))
        return usage(parser);
    const QString command = positional[0];
    const QString file = positional[1];
    // What the tool prints of a target never shows a password.
    const QString shown = platform::maskConnectString(file);
    const QStringList uids = parser.values(accountOption);

    if (command == u"init") {
        if (!parser.isSet(databaseOption) || uids.isEmpty())
            return usage(parser);
        QStringList passwords;
        if (!readPasswords(parser.value(passwordFileOption), uids, &passwords))
            return 1;
        server::InstallationOptions options;
        options.databaseName = parser.value(databaseOption);
        for (int i = 0; i < uids.size(); ++i)
            options.accounts.append({uids[i], passwords[i]});
        QString error;
        if (!server::createInstallation(file, options, &error)) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << "Created " << shown << " (schema version " << server::latestSchemaVersion()
              << ")." << Qt::endl;
        return 0;
    }
    if (command == u"migrate") {
        int applied = 0;
        QString error;
        if (!server::migrateInstallation(file, &applied, &error)) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << "Applied " << applied << " schema script(s); schema version "
              << server::latestSchemaVersion() << "." << Qt::endl;
        return 0;
    }
    if (command == u"account") {
        if (uids.size() != 1)
            return usage(parser);
        QStringList passwords;
        if (!readPasswords(parser.value(passwordFileOption), uids, &passwords))
            return 1;
        QString error;
        if (!server::setAccountPassword(file, {uids[0], passwords[0]},
                                        server::kDefaultPasswordIterations, &error)) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << "Account " << uids[0] << " set." << Qt::endl;
        return 0;
    }
    if (command == u"deployment-secret") {
        // The password the database initialisation tool asks for: kept only as a salted hash.
        QStringList passwords;
        if (!readPasswords(parser.value(passwordFileOption), {QStringLiteral("deployment")}, &passwords))
            return 1;
        if (passwords[0].isEmpty()) {
            err() << "The deployment password must not be empty." << Qt::endl;
            return 1;
        }
        QString error;
        const QString hash = server::hashPassword(passwords[0]);
        if (!server::onInstallation(file, &error, [&hash](server::Db& db) {
                db.exec("INSERT INTO installation (setting, value) VALUES ('deployment_secret', ?1)"
                        " ON CONFLICT (setting) DO UPDATE SET value = excluded.value",
                        {hash});
            })) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << "Deployment password of " << shown << " set." << Qt::endl;
        return 0;
    }
    if (command == u"cipher-filler") {
        // An installation whose workstations kept a cipher filler of their own: the server
        // learns it, reads the hashes made with it, and replaces each at its user's next
        // sign-on; the workstations' settings need it no more.
        QString filler;
        if (parser.isSet(settingsOption)) {
            filler = Read_INI_Setting(parser.value(settingsOption), QStringLiteral("SECURITY"),
                                      QStringLiteral("CIPHER_FILLER"), QString());
        } else {
            QStringList lines;
            if (!readPasswords(parser.value(passwordFileOption), {QStringLiteral("the cipher filler")}, &lines))
                return 1;
            filler = lines[0];
        }
        QString error;
        QString refused;
        if (!server::onInstallation(file, &error, [&](server::Db& db) {
                if (!server::adoptLegacyCipherFiller(db, filler, &refused))
                    throw server::ProcedureError(refused);
            })) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << "The cipher filler of " << shown << " is recorded; the workstations' settings files need it no more."
              << Qt::endl;
        return 0;
    }
    if (command == u"limits") {
        // The waits every workstation's connection takes from the installation: shown,
        // and changed where given (for connections opened afterwards).
        QList<std::pair<QString, QString>> changes;
        for (const auto& [option, setting] : {std::pair{&lockWaitOption, server::kLockWaitSetting},
                                              std::pair{&idleOption, server::kIdleTransactionSetting}}) {
            if (!parser.isSet(*option))
                continue;
            bool ok = false;
            const double seconds = parser.value(*option).toDouble(&ok);
            if (!ok || seconds < 0 || seconds >= 86400) {
                err() << "--" << option->names().first() << " takes seconds from 0 to 86399." << Qt::endl;
                return 2;
            }
            changes.append({QString::fromLatin1(setting), QString::number(seconds)});
        }
        QString error;
        QString lockWait;
        QString idle;
        if (!server::onInstallation(file, &error, [&](server::Db& db) {
                for (const auto& [setting, value] : changes)
                    db.exec("INSERT INTO installation (setting, value) VALUES (?1, ?2)"
                            " ON CONFLICT (setting) DO UPDATE SET value = excluded.value",
                            {setting, value});
                lockWait = server::installationSetting(db, QString::fromLatin1(server::kLockWaitSetting));
                idle = server::installationSetting(db, QString::fromLatin1(server::kIdleTransactionSetting));
            })) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << "Lock wait: " << (lockWait.isEmpty() ? QStringLiteral("%1 (default)").arg(server::busyTimeout() / 1000) : lockWait)
              << " s; idle transaction: "
              << (idle.isEmpty() ? QStringLiteral("%1 (default)").arg(server::kDefaultIdleTransactionSeconds) : idle)
              << " s." << Qt::endl;
        return 0;
    }
    if (command == u"copy") {
        QStringList report;
        QString error;
        if (!server::copyInstallation(file, positional[2], &report, &error)) {
            err() << error << Qt::endl;
            return 1;
        }
        for (const QString& line : std::as_const(report))
            out() << line << Qt::endl;
        out() << "Copied " << shown << " into " << platform::maskConnectString(positional[2])
              << "; every table's rows compare equal. The accounts are the server's roles: give each one its "
                 "password with torveka-server account."
              << Qt::endl;
        return 0;
    }
    if (command == u"demo") {
        tool::DemoOptions options;
        options.programFolder = file;
        options.profile = parser.isSet(profileOption) ? parser.value(profileOption) : QStringLiteral("TORVEKAWMS");
        options.database = parser.isSet(databaseOption) ? parser.value(databaseOption) : QStringLiteral("torvekawms");
        options.admin = tool::loginPageCase(parser.isSet(adminOption) ? parser.value(adminOption) : QStringLiteral("ADMIN"));
        options.firstInstallation = parser.isSet(firstOption);
        options.connect = parser.value(connectOption);
        if (parser.isSet(checkAccountOption))
            options.checkAccount = parser.value(checkAccountOption);
        if (parser.isSet(mainAccountOption))
            options.mainAccount = parser.value(mainAccountOption);
        if (parser.isSet(roundsOption)) {
            bool ok = false;
            options.passwordRounds = parser.value(roundsOption).toInt(&ok);
            if (!ok || options.passwordRounds < 1)
                return usage(parser);
        }
        if (!options.firstInstallation) {
            QString password;
            if (parser.isSet(passwordFileOption)) {
                QStringList passwords;
                if (!readPasswords(parser.value(passwordFileOption), {options.admin}, &passwords))
                    return 1;
                password = passwords.first();
            } else if (qEnvironmentVariableIsSet("TORVEKA_ADMIN_PASSWORD")) {
                password = qEnvironmentVariable("TORVEKA_ADMIN_PASSWORD");
            } else {
                QString error;
                if (!readLineFromStdin(QStringLiteral("Password for %1: ").arg(options.admin), &password, &error)) {
                    err() << error << Qt::endl;
                    return 1;
                }
            }
            // The login page types every letter in upper case: the password is kept as
            // it will be typed.
            options.adminPassword = tool::loginPageCase(password);
            if (qEnvironmentVariableIsSet("TORVEKA_SUPERVISOR_PASSWORD"))
                options.supervisorPassword = tool::loginPageCase(qEnvironmentVariable("TORVEKA_SUPERVISOR_PASSWORD"));
            if (qEnvironmentVariableIsSet("TORVEKA_SUPPORT_PASSWORD"))
                options.supportPassword = tool::loginPageCase(qEnvironmentVariable("TORVEKA_SUPPORT_PASSWORD"));
            if (qEnvironmentVariableIsSet("TORVEKA_CLERK_PASSWORD"))
                options.clerkPassword = tool::loginPageCase(qEnvironmentVariable("TORVEKA_CLERK_PASSWORD"));
        }
        QString summary;
        QString error;
        if (!tool::createDemo(options, &summary, &error)) {
            err() << error << Qt::endl;
            return 1;
        }
        out() << summary << Qt::endl;
        return 0;
    }
    return usage(parser);
}
