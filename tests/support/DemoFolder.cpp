#include "tests/support/DemoFolder.h"

#include "server/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

bool makeDemoFolder(const QString& binFolder, const QString& folder, const QStringList& arguments,
                    const QProcessEnvironment& environment, QString* error)
{
    QProcess init;
    init.setProcessEnvironment(environment);
    init.start(QDir(binFolder).filePath(QStringLiteral("torveka-server")),
               QStringList{QStringLiteral("demo"), folder} + arguments);
    if (!init.waitForFinished(60000) || init.exitCode() != 0) {
        *error = QStringLiteral("the installation tool failed: ") + QString::fromLocal8Bit(init.readAllStandardError());
        return false;
    }
    const QString database = QDir(folder).filePath(QStringLiteral("Data/torveka.db"));
    QFile settings(QDir(folder).filePath(QStringLiteral("TORVEKAWMS.INI")));
    if (!settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("no settings file");
        return false;
    }
    QString text = QString::fromUtf8(settings.readAll());
    settings.close();
    text.replace(QRegularExpression(QStringLiteral("(?m)^SERVER=.*$")), QStringLiteral("SERVER=") + database);
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = QStringLiteral("the settings file cannot be written");
        return false;
    }
    settings.write(text.toUtf8());
    settings.close();
    auto file = server::SqliteDb::open(database, false, error);
    if (!file)
        return false;
    file->exec("DELETE FROM program_version");
    return true;
}

} // namespace testsupport
