#include "tests/support/ServerFixture.h"

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "server/EmbeddedBackend.h"
#include "server/Installation.h"
#include "server/Sqlite.h"

namespace testsupport {

ServerInstallation::ServerInstallation()
{
    server::registerEmbeddedBackend();
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    path_ = dir_.filePath(QStringLiteral("wms.db"));
    server::InstallationOptions options;
    options.databaseName = QString::fromLatin1(kDatabase);
    options.accounts = {{QString::fromLatin1(kCheckUid), QString::fromLatin1(kCheckPwd)},
                        {QString::fromLatin1(kMainUid), QString::fromLatin1(kMainPwd)}};
    options.passwordIterations = 1000; // fast enough to open a connection per test
    ok_ = server::createInstallation(path_, options, &error_);
}

QString ServerInstallation::connectString() const
{
    return QStringLiteral("DRIVER={TORVEKA Embedded};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4")
        .arg(path_, QString::fromLatin1(kDatabase), QString::fromLatin1(kMainUid),
             QString::fromLatin1(kMainPwd));
}

std::unique_ptr<platform::Connection> ServerInstallation::open() const
{
    platform::DbError error;
    return platform::OpenDatabase(connectString(), &error);
}

void ServerInstallation::installAsSharedDatabase(const QString& userId, const QString& userGroup,
                                                 long accessLevel) const
{
    g_sConnectString = connectString();
    g_oDatabase = open();
    g_oLogin->setUser_ID(userId);
    g_oLogin->setUser_Group(userGroup);
    g_oLogin->setAccessLvl(accessLevel);
    g_oLogin->m_databaseName = QString::fromLatin1(kDatabase);
}

bool ServerInstallation::exec(const QByteArray& sql) const
{
    return execOnInstallationFile(path_, sql);
}

bool execOnInstallationFile(const QString& path, const QByteArray& sql)
{
    QString error;
    auto file = server::SqliteDb::open(path, false, &error);
    if (!file)
        return false;
    file->configure(5000);
    try {
        file->exec(sql);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void ServerTest::SetUp()
{
    installation_ = std::make_unique<ServerInstallation>();
    ASSERT_TRUE(installation_->ok()) << installation_->error().toStdString();
    installation_->installAsSharedDatabase();
    ASSERT_TRUE(g_oDatabase);
}

QVariantMap ServerTest::firstRow(const QString& call)
{
    auto rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    QVariantMap row;
    if (rs && !rs->Eof())
        for (int i = 0; i < rs->FieldCount(); ++i)
            row.insert(rs->FieldName(i), rs->Fields(i));
    return row;
}

QStringList ServerTest::columnValues(const QString& call, const QString& name)
{
    auto rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    QStringList values;
    for (; rs && !rs->Eof(); rs->MoveNext())
        values << rs->Text(name);
    return values;
}

int ServerTest::rowCount(const QString& call)
{
    auto rs = ExecuteSQL(call);
    EXPECT_TRUE(rs) << call.toStdString();
    return rs ? int(rs->table().rows.size()) : -1;
}

CallAnswer::CallAnswer(const QString& text) : rs(ExecuteSQL(text)) {}

QString CallAnswer::operator[](const char* column) const
{
    return any() ? rs->Text(QString::fromLatin1(column)) : QString();
}

int CallAnswer::status() const
{
    return any() ? StatusRow::read(*rs).sqlstatus : -999;
}

QStringList CallAnswer::column(const char* name)
{
    QStringList out;
    for (; rs && !rs->Eof(); rs->MoveNext())
        out << rs->Text(QString::fromLatin1(name));
    return out;
}

QStringList CallAnswer::column(int index)
{
    QStringList out;
    for (; rs && !rs->Eof(); rs->MoveNext())
        out << rs->Fields(index).toString();
    return out;
}

QStringList CallAnswer::rows()
{
    QStringList out;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs->FieldCount(); ++c)
            cells << rs->Fields(c).toString();
        out << cells.join(u' ');
    }
    return out;
}

} // namespace testsupport
