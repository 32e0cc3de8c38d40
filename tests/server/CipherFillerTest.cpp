// A workstation holds nothing that helps whoever takes the server's tables: the password
// cipher's filler is the program's own and public, and the stored hashes rest on PBKDF2
// and their salts alone. An installation whose workstations kept a filler of their own
// keeps working: the server learns that filler once, checks the hashes made with it
// against the cipher made again, and replaces each at its user's next sign-on.

#include "platform/Database.h"
#include "platform/PasswordCipher.h"
#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/SignOn.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cipherfillertest {
namespace {

const QString kOldFiller = QStringLiteral("Qx7#kP2m@Vz9!rT4");

// The cipher an earlier workstation sent is the one the server makes again from what a
// workstation sends today: passwords short and long, with characters the fillers hold,
// under short and long user IDs.
TEST(CipherFiller, TheServerMakesTheOldCipherAgainFromTheOneSentToday)
{
    const QString program = platform::programCipherFiller();
    ASSERT_EQ(program.size(), platform::kCipherLength);
    for (const QString& user : {QStringLiteral("ADMIN"), QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOPQRS")}) {
        for (const QString& password :
             {QStringLiteral("SECRET1"), QStringLiteral("Q"), QStringLiteral("0123456789ABCDEF"),
              QStringLiteral("0123456789ABCDEFGH"), QStringLiteral("PWQx7#"), QStringLiteral("TORVEKA-FILLER#"),
              QStringLiteral("Torveka-Filler#Z"), QString()}) {
            SCOPED_TRACE((user + u'/' + password).toStdString());
            const QString today = platform::cipherText(user, password, program);
            EXPECT_EQ(platform::legacyCipherText(user, today, kOldFiller),
                      platform::cipherText(user, password, kOldFiller));
        }
    }
    EXPECT_EQ(platform::legacyCipherText(QStringLiteral("ADMIN"), QStringLiteral("not a cipher"), kOldFiller), QString());
}

class CipherFillerServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        check_ = installation_->open();
        ASSERT_TRUE(check_);
    }
    // An earlier installation: passwords stored as hashes of the old filler's ciphers.
    void storeOldPassword(const QString& user, const QString& password)
    {
        ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), user,
                                                        platform::cipherText(user, password, kOldFiller), nullptr));
    }
    QString hashOf(const QString& user)
    {
        return installation_->scalar("SELECT password_hash FROM app_user WHERE user_id = ?1", {user}).toString();
    }
    int signOn(const QString& user, const QString& password, const QString& station = QStringLiteral("STATION9"))
    {
        platform::DbError error;
        auto rs = check_->OpenRecordset(
            QStringLiteral("login_checks  N'%1',  N'%2',  N'ZEV',  N'FULL',  N'%3',  N'6.2'")
                .arg(user, platform::cipherText(user, password, platform::programCipherFiller()), station),
            &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        return rs && rs->RecordCount() ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    }

    std::unique_ptr<platform::Connection> check_;
};

TEST_P(CipherFillerServerTest, HashesOfTheOldFillerWorkAndAreReplacedAtTheNextSignOn)
{
    storeOldPassword(QStringLiteral("ADMIN"), QStringLiteral("SECRET1"));
    storeOldPassword(QStringLiteral("SUPER01"), QStringLiteral("BOSS42"));
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")), -1) << "the filler is not known yet";

    // A connection naming the old filler (a program whose settings file still holds it)
    // hands it to the installation, which marks every user's hash.
    auto naming = platform::OpenDatabase(
        installation_->connectString() + QStringLiteral(";CIPHER_FILLER=") + platform::quoteConnectValue(kOldFiller),
        nullptr);
    ASSERT_TRUE(naming);
    EXPECT_EQ(installation_->scalar("SELECT value FROM installation WHERE setting = 'legacy_cipher_filler'").toString(),
              kOldFiller);
    EXPECT_TRUE(hashOf(QStringLiteral("ADMIN")).startsWith(QLatin1String("legacy$pbkdf2-sha256$")));

    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QStringLiteral("WRONG1")), -1);
    EXPECT_TRUE(hashOf(QStringLiteral("ADMIN")).startsWith(QLatin1String("legacy$"))) << "kept on a wrong password";
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1")), 0);
    const QString replaced = hashOf(QStringLiteral("ADMIN"));
    EXPECT_TRUE(replaced.startsWith(QLatin1String("pbkdf2-sha256$"))) << replaced.toStdString();
    EXPECT_EQ(signOn(QStringLiteral("ADMIN"), QStringLiteral("SECRET1"), QStringLiteral("STATION8")), 0);
    EXPECT_EQ(hashOf(QStringLiteral("ADMIN")), replaced) << "replaced once";

    // The supervisor's approval reads his old hash the same way.
    auto main = installation_->open();
    ASSERT_TRUE(main);
    platform::DbError failure;
    auto approved = main->OpenRecordset(
        QStringLiteral("authorisation_checks  N'SUPER01',  N'%1',  N'Release'")
            .arg(platform::cipherText(QStringLiteral("SUPER01"), QStringLiteral("BOSS42"), platform::programCipherFiller())),
        &failure);
    ASSERT_TRUE(approved) << failure.description.toStdString();
    EXPECT_EQ(approved->Fields(QStringLiteral("sqlstatus")).toInt(), 0) << approved->Text(QStringLiteral("sqlmsg")).toStdString();
    EXPECT_FALSE(hashOf(QStringLiteral("SUPER01")).startsWith(QLatin1String("legacy$")));

    // Another filler named later changes nothing.
    EXPECT_TRUE(platform::OpenDatabase(installation_->connectString() + QStringLiteral(";CIPHER_FILLER=Zz9#Zz9#Zz9#Zz9#"),
                                       nullptr));
    EXPECT_EQ(installation_->scalar("SELECT value FROM installation WHERE setting = 'legacy_cipher_filler'").toString(),
              kOldFiller);
}

// A site records the filler with the tool, from a workstation's old settings file.
TEST_P(CipherFillerServerTest, TheToolRecordsTheFillerOfAWorkstationsSettingsFile)
{
    storeOldPassword(QStringLiteral("CLERK01"), QStringLiteral("PICKER7"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString settings = folder.filePath(QStringLiteral("TORVEKAWMS.INI"));
    {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[DATABASE]\nDRIVER=TORVEKA Server\n[SECURITY]\nCIPHER_FILLER=" + kOldFiller.toUtf8() + "\n");
    }
    QProcess tool;
    tool.start(QStringLiteral(TORVEKA_SERVER_TOOL), {QStringLiteral("cipher-filler"), installation_->target(),
                                                     QStringLiteral("--settings"), settings});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(signOn(QStringLiteral("CLERK01"), QStringLiteral("PICKER7")), 0);
}

TORVEKA_ON_BOTH_ENGINES(CipherFillerServerTest);

} // namespace
} // namespace cipherfillertest
