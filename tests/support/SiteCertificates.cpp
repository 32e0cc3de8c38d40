#include "tests/support/SiteCertificates.h"

#include "tests/support/WaitLimits.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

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

const SiteCertificates& SiteCertificates::get()
{
    static const SiteCertificates made;
    return made;
}

QString SiteCertificates::file(const char* name) const
{
    return folder_ + u'/' + QLatin1String(name);
}

SiteCertificates::SiteCertificates()
{
    // Lives as long as the test program.
    static QTemporaryDir dir;
    folder_ = dir.path();
    const QStringList key = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile ext(file("server.ext"));
    ok_ = dir.isValid() && ext.open(QIODevice::WriteOnly)
          && ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n") > 0;
    ext.close();
    for (const QString& ca : {QStringLiteral("ca"), QStringLiteral("other-ca")})
        ok_ = ok_
              && run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                         + QStringList{QStringLiteral("-keyout"), ca + QStringLiteral(".key"), QStringLiteral("-out"),
                                       ca + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=Test site ") + ca},
                     folder_);
    ok_ = ok_
          && run(QStringList{QStringLiteral("req")} + key
                     + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                   QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                 folder_)
          && run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                  QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                  QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                  QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                 folder_);
}

} // namespace testsupport
