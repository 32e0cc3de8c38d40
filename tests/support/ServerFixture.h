#pragma once
// A demo installation of the embedded server in a temporary folder, connected as the
// shared database (`g_oDatabase`, `g_sConnectString`) with a signed-on user, for tests
// that run routines and screens end to end.
//
//   class MyTest : public testsupport::ServerTest {};
//   TEST_F(MyTest, Something) { auto rs = ExecuteSQL("get_client"); ... }

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class ServerInstallation {
public:
    // Creates the installation (schema, accounts, every init step's demo data).
    ServerInstallation();
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    // The main account's connection string.
    QString connectString() const;
    std::unique_ptr<platform::Connection> open() const;
    // Makes this installation the shared database and signs `userId` on (group, level).
    void installAsSharedDatabase(const QString& userId = QStringLiteral("ADMIN"),
                                 const QString& userGroup = QStringLiteral("SYSADMIN"),
                                 long accessLevel = 50) const;

    // Runs a statement of test set-up straight on the installation file (for data no
    // procedure writes yet). False when the file cannot be opened or the statement fails.
    bool exec(const QByteArray& sql) const;

    static constexpr const char* kDatabase = "torvekawms";
    static constexpr const char* kCheckUid = "warehousechk";
    static constexpr const char* kCheckPwd = "check-pass";
    static constexpr const char* kMainUid = "warehousedbo";
    static constexpr const char* kMainPwd = "main-pass";

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
    QString error_;
};

// Runs a statement of test set-up straight on an installation file (for data no
// procedure writes yet, or another workstation's work). False when the file cannot be
// opened or the statement fails.
bool execOnInstallationFile(const QString& path, const QByteArray& sql);

// One call's answer through the program's database access, read as a test reads it: the
// current row's columns by name (empty without a row), its status, whether there is a
// row, and one column of every row (by name or position) or every row's cells.
struct CallAnswer {
    std::unique_ptr<platform::Recordset> rs;
    explicit CallAnswer(const QString& text);
    bool any() const { return rs && !rs->Eof(); }
    QString operator[](const char* column) const;
    int status() const; // -999 without a row
    QStringList column(const char* name);
    QStringList column(int index);
    QStringList rows(); // each row's cells joined by blanks
};

// A test whose every case runs against a fresh demo installation installed as the
// shared database with ADMIN signed on.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Calls through the program's own database access: the first row as column → value
    // (empty without a row), every row's value of one column, and the number of rows.
    QVariantMap firstRow(const QString& call);
    QStringList columnValues(const QString& call, const QString& name);
    int rowCount(const QString& call);

    std::unique_ptr<ServerInstallation> installation_;
};

} // namespace testsupport
