// The files the program writes for its user, made by the user's program run as an
// unprivileged user while a second user of the machine plants links and folders in the
// shared temporary folder: the files land only in a folder of the user's own, the user's
// alone, under names nobody foretells; whatever the other user planted is refused and
// named. (The two users need root to be had: without it the test is skipped.)

#include "platform/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kUser = 65534;     // nobody: whose files the program makes
constexpr uid_t kIntruder = 65533; // another user of the machine

struct Outcome {
    int exitCode = -1;
    QString output;
};

struct Owner {
    uid_t uid = 0;
    int mode = 0;
};

Owner ownerOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {uid_t(-1), -1};
    return {st.st_uid, int(st.st_mode & 07777)};
}

class UserFilesAsUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "Acting as two users of the machine needs root.";
        ASSERT_TRUE(dir_.isValid());
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        // The shared temporary folder, as /tmp is: everyone writes, each removes their own.
        shared_ = dir_.filePath(QStringLiteral("shared"));
        ASSERT_TRUE(QDir().mkpath(shared_));
        ::chmod(QFile::encodeName(shared_).constData(), 01777);
        // A folder of the user's own elsewhere, which planted links point at.
        home_ = dir_.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home_));
        ASSERT_EQ(::chown(QFile::encodeName(home_).constData(), kUser, kUser), 0);
    }

    // Runs `program` as `uid`, the shared folder as its TEMP.
    Outcome as(uid_t uid, const QString& program, const QStringList& arguments) const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("TEMP"), shared_);
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("/usr/bin/setpriv"),
                      QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                                  QStringLiteral("--clear-groups"), program}
                          + arguments);
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
    }
    Outcome userProgram(const QStringList& arguments) const
    {
        return as(kUser, QStringLiteral(TORVEKA_USER_FILES_HELPER), arguments);
    }
    Outcome intruder(const QString& command, const QStringList& arguments) const
    {
        return as(kIntruder, command, arguments);
    }
    QString ownFolder() const { return shared_ + QStringLiteral("/torveka-%1").arg(kUser); }

    QTemporaryDir dir_;
    QString shared_;
    QString home_;
};

TEST_F(UserFilesAsUsers, PrintOutsGoToAFolderOfTheUsersOwnUnderNamesNobodyForetells)
{
    const Outcome first = userProgram({QStringLiteral("--print-out"), QStringLiteral("Stock report")});
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString path = first.output.mid(3);
    EXPECT_EQ(QFileInfo(path).absolutePath(), ownFolder() + QStringLiteral("/Printouts"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Stock report_\\d{8}-\\d{6}-[A-Za-z0-9]{8}\\.pdf$"))
                    .match(QFileInfo(path).fileName())
                    .hasMatch())
        << path.toStdString();
    for (const QString& folder : {ownFolder(), ownFolder() + QStringLiteral("/Printouts")}) {
        EXPECT_EQ(ownerOf(folder).uid, kUser) << folder.toStdString();
        EXPECT_EQ(ownerOf(folder).mode, 0700) << folder.toStdString();
    }
    EXPECT_EQ(ownerOf(path).uid, kUser);
    EXPECT_EQ(ownerOf(path).mode, 0600);
    // The same title a second later is another file.
    const Outcome second = userProgram({QStringLiteral("--print-out"), QStringLiteral("Stock report")});
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_NE(second.output, first.output);

    // The other user can neither read it, nor look in, nor plant anything there.
    EXPECT_NE(intruder(QStringLiteral("/bin/cat"), {path}).exitCode, 0);
    EXPECT_NE(intruder(QStringLiteral("/bin/ls"), {ownFolder()}).exitCode, 0);
    EXPECT_NE(intruder(QStringLiteral("/bin/ln"), {QStringLiteral("-s"), home_, ownFolder() + QStringLiteral("/Printouts/x")})
                  .exitCode,
              0);
}

// What the other user plants at the user's folder before the user's program first runs:
// a link to another folder of the user's (or anywhere), a folder of the intruder's own, a
// plain file. Each is refused with a message naming it; nothing is written anywhere.
TEST_F(UserFilesAsUsers, WhatAnotherUserPlantsIsRefusedByName)
{
    struct Case {
        const char* what;
        QString command;
        QStringList arguments;
        QString why;
    };
    const Case cases[] = {
        {"a link to the user's home", QStringLiteral("/bin/ln"), {QStringLiteral("-s"), home_, ownFolder()},
         QStringLiteral("it is a link or not a folder")},
        {"a folder of the intruder's", QStringLiteral("/bin/mkdir"), {QStringLiteral("-m"), QStringLiteral("0777"), ownFolder()},
         QStringLiteral("it belongs to another user")},
        {"a plain file", QStringLiteral("/usr/bin/touch"), {ownFolder()}, QStringLiteral("it is a link or not a folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(ownFolder()).removeRecursively();
        QFile::remove(ownFolder());
        const Outcome planted = intruder(c.command, c.arguments);
        ASSERT_EQ(planted.exitCode, 0) << planted.output.toStdString();
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("--print-out"), QStringLiteral("Stock report")},
              QStringList{QString(), QStringLiteral("IMPORT_UPLOAD"), QStringLiteral(".TXT")}}) {
            const Outcome run = userProgram(arguments);
            EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
            EXPECT_EQ(run.output, QStringLiteral("REFUSED The folder %1 is not used: %2.").arg(ownFolder(), c.why));
        }
        EXPECT_TRUE(QDir(home_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        if (QFileInfo(ownFolder()).isDir() && !QFileInfo(ownFolder()).isSymLink())
            EXPECT_TRUE(QDir(ownFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
}

// In one process, the user's own: a run log replaces the earlier ones of its name, and a
// file is never made over an existing name or through a link found at the place.
TEST(UserFiles, RunLogsReplaceTheirEarlierOnesAndNothingIsWrittenThroughALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::setUserFilesFolder(dir.filePath(QStringLiteral("mine")));
    QFile file;
    const QString first = platform::createUserFile(&file, QString(), QStringLiteral("EXPORT_ERROR"), QStringLiteral(".TXT"));
    file.close();
    const QString other =
        platform::createUserFile(&file, QString(), QStringLiteral("EXPORT_SUCCESS"), QStringLiteral(".TXT"));
    file.close();
    const QString second = platform::createUserFile(&file, QString(), QStringLiteral("EXPORT_ERROR"),
                                                    QStringLiteral(".TXT"), nullptr, true);
    file.close();
    ASSERT_FALSE(first.isEmpty() || other.isEmpty() || second.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(other)) << "another log's files stay";
    EXPECT_EQ(ownerOf(dir.filePath(QStringLiteral("mine"))).mode, 0700);

    // The folder swapped for a link: refused, and nothing reaches the link's target.
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("mine"))).removeRecursively());
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("mine"))));
    QString error;
    EXPECT_TRUE(platform::createUserFile(&file, QStringLiteral("Printouts"), QStringLiteral("x"), QStringLiteral(".pdf"),
                                         &error)
                    .isEmpty());
    EXPECT_EQ(error, QStringLiteral("The folder %1 is not used: it is a link or not a folder.")
                         .arg(dir.filePath(QStringLiteral("mine"))));
    EXPECT_TRUE(QDir(target).isEmpty());
    platform::setUserFilesFolder({});
}

} // namespace
