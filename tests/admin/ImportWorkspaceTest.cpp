// The tools screen's import workspace on temporary folders: the warning mask, the logs,
// the mover's backups, and the comma-separated field reader.

#include "admin/misc_tools/ImportWorkspace.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using misctools::Get_Next_Field;
using misctools::ImportWorkspace;

// Both marks live outside the loop because the reader moves them on, each call starting where the
// last one stopped; the position counts from 1. A count beyond the last field is allowed and
// yields empty strings.
QStringList fields(const QString& line, int count)
{
    QStringList out;
    long position = 1;
    long endMark = 0;
    for (int i = 0; i < count; ++i)
        out << Get_Next_Field(position, endMark, line);
    return out;
}

// A file that cannot be opened reads as empty, the same as one with no content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ImportWorkspaceTest, FieldReaderTakesQuotedAndPlainFields)
{
    // Spaces around a field are dropped but tabs stay. Inside quotes a comma is text and a doubled
    // quote gives one. What follows a closing quote up to the comma is ignored, so "ab"x gives ab,
    // and a quote never closed takes the rest of the line. The surplus entry in most rows reads
    // past the end.
    const struct {
        const char* line;
        QStringList expected;
    } cases[] = {
        {R"(a, "b,c" ,"d""e",,f)", {"a", "b,c", "d\"e", "", "f", ""}},
        {R"("ab"x,c)", {"ab", "c", ""}},
        {"x,", {"x", "", ""}},
        {"   ", {"", ""}},
        {"  pad  ,\ttab\t", {"pad", "\ttab\t", ""}},
        {R"("open, never closed,z)", {"open, never closed,z", ""}},
        {R"(say ""hi"",2)", {"say \"hi\"", "2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fields(QString::fromUtf8(c.line), int(c.expected.size())), c.expected) << c.line;
}

// Each test gets its own temporary root, with the user's folder beneath it and the clock standing
// still, so that log texts can be compared whole.
class WorkspaceFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        platform::setUserFilesFolder(root.filePath(QStringLiteral("user")));
        platform::setTestNow(QDateTime(QDate(2026, 12, 15), QTime(15, 4, 5)));
    }
    // Both settings are global to the platform layer, so they are put back for the tests that
    // follow.
    void TearDown() override
    {
        platform::setUserFilesFolder(QString());
        platform::setTestNow(std::nullopt);
    }
    QTemporaryDir root;
};

TEST_F(WorkspaceFolders, MaskSaysWhatCouldNotBeMade)
{
    ImportWorkspace workspace;
    EXPECT_EQ(workspace.open(QString()), ImportWorkspace::NoDataFolder);
    EXPECT_EQ(workspace.open(root.filePath(QStringLiteral("missing"))), ImportWorkspace::NoDataFolder);
    // A file where the processed folder should be.
    QFile blocker(root.filePath(QStringLiteral("UPLOADED")));
    // An empty file named UPLOADED is enough to stop a folder of that name from being made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(workspace.open(root.path()), ImportWorkspace::NoUploadedFolder);
    // One folder failing does not end the work: the error folder is still made.
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("ERROR"))).exists());
    // The user's folder must be a folder: no log without one.
    platform::setUserFilesFolder(root.filePath(QStringLiteral("UPLOADED")));
    // The results are separate flags, so two failures add up in one answer.
    EXPECT_EQ(workspace.open(root.path()), ImportWorkspace::NoUploadedFolder + ImportWorkspace::NoLogFolder);
    // With no log open the line is dropped quietly, and the path stays empty.
    workspace.write(QStringLiteral("UPLOAD"), QStringLiteral("nowhere"));
    EXPECT_TRUE(workspace.logPath(QStringLiteral("UPLOAD")).isEmpty());
}

TEST_F(WorkspaceFolders, LogsAndMovesWithBackups)
{
    ImportWorkspace workspace;
    ASSERT_EQ(workspace.open(root.path()), 0);
    workspace.write(QStringLiteral("ERROR"), QStringLiteral("Failed - line"));
    // OTHER is no known log; the whole-file comparisons below show that its line went to neither.
    workspace.write(QStringLiteral("OTHER"), QStringLiteral("never"));
    const QString upload = workspace.logPath(QStringLiteral("UPLOAD"));
    const QString error = workspace.logPath(QStringLiteral("ERROR"));
    EXPECT_TRUE(upload.startsWith(root.filePath(QStringLiteral("user"))));
    // Closing writes the session's end line, so the logs are read only after it. Only the upload
    // log carries the start and end lines.
    workspace.close();
    EXPECT_EQ(readAll(upload), QByteArray("Import Session started at 15 Dec 2026 03:04:05pm\n"
                                          "Import Session ended at 15 Dec 2026 03:04:05pm\n"));
    EXPECT_EQ(readAll(error), QByteArray("15 Dec 2026 03:04:05pm : Failed - line\n"));

    ASSERT_EQ(workspace.open(root.path()), 0);
    EXPECT_EQ(readAll(error), QByteArray()) << "a new session starts empty logs";
    const QString file = root.filePath(QStringLiteral("PRODUCTS.CSV"));
    // The same name is moved three times. The first move finds the place free, the second turns
    // "one" into backup1, and the third turns "two" into backup2. The plain name therefore holds
    // the latest file, and a higher number means a later backup.
    for (const char* content : {"one", "two", "three"}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        workspace.move(QStringLiteral("SUCCESS"), file);
        EXPECT_FALSE(QFile::exists(file));
    }
    const QDir uploaded(root.filePath(QStringLiteral("UPLOADED")));
    EXPECT_EQ(readAll(uploaded.filePath(QStringLiteral("PRODUCTS.CSV"))), QByteArray("three"));
    EXPECT_EQ(readAll(uploaded.filePath(QStringLiteral("PRODUCTS.CSV_backup1"))), QByteArray("one"));
    EXPECT_EQ(readAll(uploaded.filePath(QStringLiteral("PRODUCTS.CSV_backup2"))), QByteArray("two"));
}

} // namespace
