// The error log's folder and file: the user's own, closed to others, and never written
// through a link someone planted at its name.

#include "framework/Messages.h"
#include "platform/LogFolder.h"
#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using platform::openPrivateLog;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs with a umask that would leave new files open to everyone, to show that the modes
// come from the code and not from the user's umask; restores the user's after.
class LogFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        savedMask_ = ::umask(0);
    }
    void TearDown() override { ::umask(savedMask_); }

    QString at(const QString& name) const { return temp.filePath(name); }

    QTemporaryDir temp;
    mode_t savedMask_ = 0;
};

} // namespace

TEST_F(LogFolder, TheDefaultIsTheUsersStateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    platform::setLogFolder({});
    qputenv("XDG_STATE_HOME", at("state").toUtf8());
    EXPECT_EQ(platform::logFolder(), at("state/torveka"));
    qputenv("XDG_STATE_HOME", "relative/state"); // not absolute: ignored, as XDG says
    EXPECT_EQ(platform::logFolder(), QDir::homePath() + "/.local/state/torveka");
    platform::setLogFolder(at("mine"));
    EXPECT_EQ(platform::logFolder(), at("mine"));
    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
}

// Whatever the umask: one that would open new files to everyone, and one that would
// close them even to the user.
TEST_F(LogFolder, MissingFoldersAndTheFileAreMadeForTheUserAlone)
{
    for (const mode_t mask : {mode_t(0), mode_t(0777)}) {
        SCOPED_TRACE(mask);
        ::umask(mask);
        const QString top = at(QStringLiteral("mask%1").arg(mask, 0, 8));
        const QString folder = top + "/b/logs";
        QFile file;
        QString error;
        ASSERT_TRUE(openPrivateLog(&file, folder, "LOG.TXT", &error)) << error.toStdString();
        EXPECT_EQ(file.write("one\n"), 4);
        file.close();
        for (const QString& made : {top, top + "/b", folder})
            EXPECT_EQ(modeOf(made), mode_t(0700)) << made.toStdString();
        EXPECT_EQ(modeOf(folder + "/LOG.TXT"), mode_t(0600));

        ASSERT_TRUE(openPrivateLog(&file, folder, "LOG.TXT", &error)) << error.toStdString();
        file.write("two\n");
        file.close();
        EXPECT_EQ(contents(folder + "/LOG.TXT"), "one\ntwo\n");
    }
}

TEST_F(LogFolder, AnExistingFolderOrFileOpenToOthersIsClosed)
{
    ASSERT_TRUE(QDir().mkdir(at("open")));
    ::chmod(QFile::encodeName(at("open")).constData(), 0777);
    writeFile(at("open/LOG.TXT"), "old\n");
    ::chmod(QFile::encodeName(at("open/LOG.TXT")).constData(), 0666);
    QFile file;
    ASSERT_TRUE(openPrivateLog(&file, at("open"), "LOG.TXT"));
    file.write("new\n");
    file.close();
    EXPECT_EQ(modeOf(at("open")), mode_t(0700));
    EXPECT_EQ(modeOf(at("open/LOG.TXT")), mode_t(0600));
    EXPECT_EQ(contents(at("open/LOG.TXT")), "old\nnew\n");
}

// What another user (or a careless one) may leave at the log's name or in the folder's
// place: each is refused and nothing is written anywhere.
TEST_F(LogFolder, LinksAndOddFilesAreRefusedNotFollowed)
{
    writeFile(at("victim"), "keep\n");
    ASSERT_TRUE(QDir().mkdir(at("logs")));
    ASSERT_TRUE(QDir().mkdir(at("elsewhere")));

    struct Case {
        const char* what;
        std::function<void()> plant;
        QString folder;
    };
    const Case cases[] = {
        {"a symbolic link at the log's name",
         [&] { ASSERT_EQ(::symlink(QFile::encodeName(at("victim")).constData(),
                                   QFile::encodeName(at("logs/LOG.TXT")).constData()), 0); },
         at("logs")},
        {"a dangling symbolic link at the log's name",
         [&] { ASSERT_EQ(::symlink(QFile::encodeName(at("nothing")).constData(),
                                   QFile::encodeName(at("logs/LOG.TXT")).constData()), 0); },
         at("logs")},
        {"a hard link at the log's name",
         [&] { ASSERT_EQ(::link(QFile::encodeName(at("victim")).constData(),
                                QFile::encodeName(at("logs/LOG.TXT")).constData()), 0); },
         at("logs")},
        {"a pipe at the log's name",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(at("logs/LOG.TXT")).constData(), 0600), 0); },
         at("logs")},
        {"a folder at the log's name",
         [&] { ASSERT_TRUE(QDir().mkdir(at("logs/LOG.TXT"))); },
         at("logs")},
        {"a symbolic link in the folder's place",
         [&] { ASSERT_EQ(::symlink(QFile::encodeName(at("elsewhere")).constData(),
                                   QFile::encodeName(at("linked")).constData()), 0); },
         at("linked")},
        {"a file in the folder's place", [&] { writeFile(at("plain"), ""); }, at("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(at("logs/LOG.TXT"));
        QDir(at("logs/LOG.TXT")).removeRecursively();
        c.plant();
        QFile file;
        QString error;
        EXPECT_FALSE(openPrivateLog(&file, c.folder, "LOG.TXT", &error));
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(contents(at("victim")), "keep\n");
    EXPECT_FALSE(QFile::exists(at("nothing")));
    EXPECT_FALSE(QFile::exists(at("elsewhere/LOG.TXT")));
}

TEST_F(LogFolder, ErrorLogGoesToTheLogFolderAndRefusesAPlantedLink)
{
    platform::setLogFolder(at("logs"));
    testsupport::scriptedUi().queueAnswer(platform::vbNo);
    EXPECT_EQ(Log_Error("frmTest.Load", "get_x", 5, "first"), 0);
    const QString log = at("logs/ZEV_ERROR_LOG.TXT");
    EXPECT_TRUE(contents(log).contains("Err.Description = first"));
    EXPECT_EQ(modeOf(at("logs")), mode_t(0700));
    EXPECT_EQ(modeOf(log), mode_t(0600));

    // Swapped for a link after the first error: the next one is not written through it,
    // and the user is still asked.
    writeFile(at("victim"), "keep\n");
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_EQ(::symlink(QFile::encodeName(at("victim")).constData(), QFile::encodeName(log).constData()), 0);
    testsupport::scriptedUi().clear();
    testsupport::scriptedUi().queueAnswer(platform::vbNo);
    EXPECT_EQ(Log_Error("frmTest.Load", "get_x", 5, "second"), 1);
    EXPECT_EQ(testsupport::scriptedUi().messages().size(), 1);
    EXPECT_EQ(contents(at("victim")), "keep\n");
}
