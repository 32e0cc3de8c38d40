/*
 * Runs openssl to make a small set of certificates and keeps it in a folder named after the UTC
 * day, beside the test program's own folder. The first call of get() in a process runs the
 * constructor, which takes the day's lock, then reuses a whole set or builds one in a side folder
 * and renames it into place. Callers look at ok() before they use file(), which joins a path
 * without checking that anything is there.
 */
#include "tests/support/SiteCertificates.h"

#include "tests/support/WaitLimits.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Works inside `folder`, so the arguments name files without a path. A failure is recorded against
// the running test without ending it, and the false returned stops the caller's chain of && steps.
bool run(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!processFinishes(process, 60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(u' ').toStdString() << ": " << process.readAll().toStdString();
        return false;
    }
    return true;
}

} // namespace

// The local static is built on the first call and kept, so a set that could not be made is not
// tried again in the same process.
const SiteCertificates& SiteCertificates::get()
{
    static const SiteCertificates made;
    return made;
}

QString SiteCertificates::file(const char* name) const
{
    return folder_ + u'/' + QLatin1String(name);
}

// Made once a day for the build and shared by its test programs, as the server templates
// are: four openssl runs in every program that starts a service cost more than many of
// its tests. Valid two days, so a set made today serves until its day ends.
SiteCertificates::SiteCertificates()
{
    QDir root(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../.site-certificates")));
    if (!QDir().mkpath(root.path()))
        return;
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString day = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd"));
    // Programs started together meet here: one builds while the others wait in lock(), then find
    // the set whole and return early.
    QLockFile lock(root.filePath(day + QStringLiteral(".lock")));
    lock.setStaleLockTime(120000);
    if (!lock.lock())
        return;
    folder_ = root.filePath(day);
    const QStringList made = {QStringLiteral("ca.pem"), QStringLiteral("other-ca.pem"), QStringLiteral("server.crt"),
                              QStringLiteral("server.key")};
    const auto whole = [&](const QString& folder) {
        for (const QString& name : made)
            if (!QFileInfo(QDir(folder).filePath(name)).isFile())
                return false;
        return true;
    };
    if (whole(folder_)) {
        ok_ = true;
        return;
    }
    // Yesterday's set stays for the programs that started with it.
    const QString yesterday = QDateTime::currentDateTimeUtc().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    // The first eight characters are the day, and yyyyMMdd sorts as text in date order. On the
    // 10th, the folders of the 8th go, a leftover ".new" included, and those of the 9th stay.
    for (const QString& old : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (old.left(8) < yesterday)
            QDir(root.filePath(old)).removeRecursively();
    const QString building = folder_ + QStringLiteral(".new");
    QDir(building).removeRecursively();
    if (!QDir().mkpath(building))
        return;
    const QStringList key = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile ext(QDir(building).filePath(QStringLiteral("server.ext")));
    bool ok = ext.open(QIODevice::WriteOnly)
              && ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n") > 0;
    // Closing writes out QFile's buffer, so openssl finds the whole text when it reads server.ext.
    ext.close();
    for (const QString& ca : {QStringLiteral("ca"), QStringLiteral("other-ca")})
        ok = ok
             && run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                        + QStringList{QStringLiteral("-keyout"), ca + QStringLiteral(".key"), QStringLiteral("-out"),
                                      ca + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                      QStringLiteral("-subj"), QStringLiteral("/CN=Test site ") + ca},
                    building);
    // Signing needs the request made just before it and the ca.pem and ca.key of the loop above.
    ok = ok
         && run(QStringList{QStringLiteral("req")} + key
                    + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                  QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                building)
         && run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                 QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                building);
    // Renamed last, so the day's name never stands for a half-made set; a failed build stays under
    // ".new", which the next attempt clears.
    ok_ = ok && whole(building) && QDir().rename(building, folder_);
}

} // namespace testsupport
