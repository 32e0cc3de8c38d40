// Files, folders and documents: the joining and cutting of paths as tables, folder
// paths created level by level (a network path below its share), input files read line
// by line, and documents handed to the desktop only as one argument.

#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::scriptedUi;

namespace {

// Makes the missing folders first, so a test can name a nested file directly. The file is closed,
// and its data written out, when f goes out of scope. A failed ASSERT leaves only this helper, not
// the test that called it.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(Files, BuildPath)
{
    struct Case {
        const char* file;
        const char* folder;
        const char* joined;
    };
    const Case cases[] = {
        {"P1.jpg", "C:\\Image", "C:\\Image\\P1.jpg"},
        {"P1.jpg", "\\\\srv\\img\\", "\\\\srv\\img\\P1.jpg"},
        {"\\sub\\P1.jpg", "C:\\Image", "C:\\Image\\sub\\P1.jpg"},
        {"P1.jpg", "images", "http://images/P1.jpg"},
        {"P1.jpg", "HTTP://srv/img", "HTTP://srv/img/P1.jpg"},
        {"P1.jpg", "file:///srv/img/", "file:///srv/img/P1.jpg"},
        {"P1.jpg", "https://cdn.example/img", "https://cdn.example/img/P1.jpg"},
        {"D:\\Pics\\P1.jpg", "C:\\Image", "D:\\Pics\\P1.jpg"},
        {"\\\\srv\\p\\P1.jpg", "images", "\\\\srv\\p\\P1.jpg"},
        // Folders of the program's own and of this platform stay folders.
        {"P1.jpg", ".\\Image", ".\\Image\\P1.jpg"},
        {"P1.jpg", "..\\Shared\\Image\\", "..\\Shared\\Image\\P1.jpg"},
        {"P1.jpg", "/srv/torveka/Image", "/srv/torveka/Image/P1.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build_Path(c.file, c.folder), QString::fromLatin1(c.joined)) << c.file << " in " << c.folder;
}

TEST(Files, StripPathPrefix)
{
    struct Case {
        const char* path;
        const char* base;
        const char* stripped;
    };
    // The prefix is compared with regard to letter case and must end at a separator, so "C:\Image"
    // is not cut from "C:\Images\P1.jpg". What is left keeps its leading separator; a path that
    // does not match comes back whole.
    const Case cases[] = {
        {"C:\\Image\\sub\\P1.jpg", "C:\\Image", "\\sub\\P1.jpg"},
        {"C:\\Image\\sub\\P1.jpg", "c:\\image", "C:\\Image\\sub\\P1.jpg"},
        {"C:\\Image\\sub\\P1.jpg", "D:\\Other", "C:\\Image\\sub\\P1.jpg"},
        {"C:\\Images\\P1.jpg", "C:\\Image", "C:\\Images\\P1.jpg"},
        {"http://srv/img/a/P1.jpg", "http://srv/img", "/a/P1.jpg"},
        {"P1.jpg", "P1", "P1.jpg"},
    };
    for (const Case& c : cases) {
        // A variable of its own, because the function changes its argument as well as returning
        // the result, and both are compared.
        QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(Strip_Path_Prefix(path, c.base), QString::fromLatin1(c.stripped)) << c.path;
        EXPECT_EQ(path, QString::fromLatin1(c.stripped)) << "the caller's text follows";
    }
}

TEST(Files, CreateFolderPathCreatesEachMissingLevel)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("c/Data"));
    QDir().mkpath(dir.filePath("share"));
    // The drive and the shares are mapped into the temporary folder, so Windows paths can be
    // created and checked on any platform.
    platform::setPathMapping("C:", dir.filePath("c"));
    platform::setPathMapping("\\\\srv\\exports", dir.filePath("share"));
    // Mapped to a folder that is deliberately not made, to stand for a share that cannot be
    // reached.
    platform::setPathMapping("\\\\srv\\gone", dir.filePath("gone"));

    // Held in a variable because the call writes back the path with a closing backslash.
    QString path = QStringLiteral("C:\\Data\\Export\\2014");
    EXPECT_TRUE(Create_Folder_Path(path));
    EXPECT_EQ(path, QStringLiteral("C:\\Data\\Export\\2014\\"));
    EXPECT_TRUE(QFileInfo(dir.filePath("c/Data/Export/2014")).isDir());
    EXPECT_TRUE(Create_Folder_Path(QStringLiteral("C:\\Data\\Export\\2014\\"))); // all there already

    // A network path: its levels begin below the share.
    EXPECT_TRUE(Create_Folder_Path(QStringLiteral("\\\\srv\\exports\\DO\\PDF")));
    EXPECT_TRUE(QFileInfo(dir.filePath("share/DO/PDF")).isDir());
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());

    // A share that is not there is never made: the first level below it fails.
    EXPECT_FALSE(Create_Folder_Path(QStringLiteral("\\\\srv\\gone\\DO")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone")));
    // One prompt only: the walk stops at the first level that fails and does not report the levels
    // below it.
    ASSERT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Path/File access error"));
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Error Code: 75"));

    // Empties the prompts of the share case, so the count below belongs to this path alone.
    scriptedUi().clear();
    // The "|" is refused before anything reaches the disk, since many file systems would accept it
    // in a name. The level is not made, and "x" below it is not tried.
    EXPECT_FALSE(Create_Folder_Path(QStringLiteral("C:\\Data\\Ex|port\\x")));
    ASSERT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Unable to create folder. Create manual if network drive."));
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Error Code: 52"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("c/Data/Ex|port")));
}

TEST(Files, FolderIfExists)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("file.txt"), "x");
    // An existing folder comes back as it was given; blanks, a file and a missing path all give an
    // empty text, which callers can test for.
    EXPECT_EQ(Folder_If_Exists(dir.path()), dir.path());
    EXPECT_EQ(Folder_If_Exists("   "), QString());
    EXPECT_EQ(Folder_If_Exists(dir.filePath("file.txt")), QString());
    EXPECT_EQ(Folder_If_Exists(dir.filePath("none")), QString());
}

// Each open file has a number with its own reading position, in the manner of VB file numbers. The
// euro byte in the data is written as a separate literal, because "\x803" would be read as one
// hexadecimal escape.
TEST(Files, InputFilesAreReadLineByLine)
{
    QTemporaryDir dir;
    // Windows, Unix and old Macintosh line ends, and the ANSI code page's euro sign.
    writeFile(dir.filePath("orders.csv"), "H,1\r\nD,2\nD,3\rT,\x80" "3\r\n");
    // The leading dot makes the file hidden on Unix; it exists and can be read, yet opening it
    // must be refused below.
    writeFile(dir.filePath(".hidden.csv"), "x");

    const int first = Open_Input_File(dir.filePath("orders.csv"));
    // The same file opened twice must get a second number, so that reading through the first is
    // not disturbed.
    const int second = Open_Input_File(dir.filePath("orders.csv"));
    ASSERT_GT(first, 0);
    EXPECT_NE(second, first);
    QStringList lines;
    QString line;
    // The end is tested before each read, as a loop over EOF would do; the second condition stops
    // the loop if a read fails.
    while (!framework::atInputEnd(first) && framework::readInputLine(first, &line))
        lines << line;
    EXPECT_EQ(lines, (QStringList{"H,1", "D,2", "D,3", QString::fromUtf8("T,€3")}));
    // Reading past the last line returns false instead of handing out an empty line.
    EXPECT_FALSE(framework::readInputLine(first, &line));
    framework::closeInputFile(first);
    // The second number is still in use here, so getting the first one back shows that closing
    // freed just that one.
    EXPECT_EQ(Open_Input_File(dir.filePath("orders.csv")), first); // the freed number comes back
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());

    // A missing file and a hidden one are answered alike: -1 as the number and one message that
    // names the file.
    for (const QString& refused : {dir.filePath("missing.csv"), dir.filePath(".hidden.csv")}) {
        scriptedUi().clear();
        EXPECT_EQ(Open_Input_File(refused), -1);
        ASSERT_EQ(scriptedUi().messages().size(), 1);
        EXPECT_TRUE(scriptedUi().messages().first().prompt.startsWith("Error opening " + refused + ":\r\n"));
        EXPECT_EQ(scriptedUi().messages().first().style, platform::vbOKOnly);
    }
}

namespace {

// The desktop's services without a program to open anything with.
class NothingStarts final : public platform::UiServices {
public:
    // Messages still go to the scripted UI, so the test can read what the user was told while
    // nothing opens.
    int msgBox(const QString& p, int s, const QString& t) override { return scriptedUi().msgBox(p, s, t); }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const platform::FileDialogRequest&) override { return {}; }
    QString saveFileName(const platform::FileDialogRequest&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    std::optional<QString> choosePrinter(const QString&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    int showModal(QWidget*) override { return 0; }
    void exitProgram(int) override {}
    // This and openUrl below report failure, which is the only part of the desktop the test needs;
    // the dialogs simply answer as if nothing was chosen.
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool openUrl(const QUrl&) override { return false; }
};

} // namespace

// A stored attachment another user may have written: a file opens only from the
// installation's data or image folder (a link there to a file elsewhere, and a path
// that climbs out with "..", are refused), a web address only when the user says Yes.
TEST(Files, AnAttachmentOpensOnlyFromTheInstallationsFoldersOrAConfirmedAddress)
{
    QTemporaryDir data;
    QTemporaryDir image;
    // A third folder that is neither data nor image, holding a file that really exists: a refusal
    // then comes from its place and not from a missing file.
    QTemporaryDir outside;
    QDir().mkpath(data.filePath("Attachments"));
    writeFile(data.filePath("Attachments/sheet.txt"), "x");
    writeFile(image.filePath("photo.png"), "x");
    writeFile(outside.filePath("secret.txt"), "x");
    ASSERT_TRUE(QFile::link(outside.filePath("secret.txt"), data.filePath("link.txt")));
    // The login's folders are global and are put back at the end. The loop uses EXPECT, which
    // carries on after a failure, so the restore is still reached.
    const QString before = g_oLogin->m_dataPath;
    const QString beforeImage = g_oLogin->m_imagePath;
    g_oLogin->m_dataPath = data.path();
    g_oLogin->m_imagePath = image.path();
    scriptedUi().clear();

    struct Case {
        QString path;
        int answer; // to the question about a web address; 0: none asked
        bool opens;
    };
    // The path with ".." starts inside the data folder, climbs two levels to the folder holding
    // the temporary folders, and goes down into the outside one. It reaches an existing file, so
    // it must be resolved before it is compared with the allowed folders.
    const Case cases[] = {
        {data.filePath("Attachments/sheet.txt"), 0, true},
        {image.filePath("photo.png"), 0, true},
        {outside.filePath("secret.txt"), 0, false},
        {data.filePath("link.txt"), 0, false},
        {data.filePath("Attachments/../../") + QFileInfo(outside.path()).fileName() + "/secret.txt", 0, false},
        {"https://docs.example/manual.pdf", platform::vbYes, true},
        {"http://evil.example/x", platform::vbNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Clears prompts and opened addresses, so the counts below hold for this case alone.
        scriptedUi().clear();
        if (c.answer)
            scriptedUi().queueAnswer(c.answer);
        EXPECT_EQ(Open_Attachment(c.path), c.opens);
        // Checks the effect and not only the returned value: a refused path must not have reached
        // the desktop.
        EXPECT_EQ(scriptedUi().openedUrls().size(), c.opens ? 1 : 0);
        if (c.answer)
            EXPECT_TRUE(scriptedUi().prompts().first().contains(c.path)) << "the address is named";
        else if (!c.opens)
            EXPECT_TRUE(scriptedUi().prompts().first().contains("data and image folders"));
    }
    g_oLogin->m_dataPath = before;
    g_oLogin->m_imagePath = beforeImage;
}

TEST(Files, OpenDocumentHandsOverOneExistingFileOrWebAddress)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("read me.txt"), "x");
    writeFile(dir.filePath("a.pdf"), "%PDF");

    EXPECT_TRUE(Open_Document(dir.filePath("read me.txt")));
    EXPECT_TRUE(Open_Document(dir.filePath("a.pdf")));
    // The blank in the query must not split the address or get it refused; the host is checked
    // below.
    EXPECT_TRUE(Open_Document("https://maps.example/?q=3 Jalan Pasar"));
    // The whole text is taken as one file name, and no file has that name, so nothing after the
    // blank is run.
    EXPECT_FALSE(Open_Document(dir.filePath("a.pdf") + " & rm -rf ~"));
    EXPECT_FALSE(Open_Document("javascript:alert(1)"));
    const QList<QUrl> opened = scriptedUi().openedUrls();
    // Three accepted, two refused; the size is asserted before the list is indexed.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir.filePath("read me.txt")));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(dir.filePath("a.pdf")));
    EXPECT_EQ(opened[2].host(), QStringLiteral("maps.example"));
    // Documents go to the desktop as addresses through openUrl, never as a program with a command
    // line.
    EXPECT_TRUE(scriptedUi().startedPrograms().isEmpty());
    EXPECT_EQ(scriptedUi().prompts().size(), 2);

    // No program could take it: the user is told, the caller learns it.
    NothingStarts nothing;
    platform::setUi(&nothing);
    scriptedUi().clear();
    EXPECT_FALSE(Open_Document(dir.filePath("a.pdf")));
    // Put back before the ASSERT below, which could leave the test, and before the local object
    // that setUi points to is destroyed.
    platform::setUi(&scriptedUi());
    ASSERT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("The document cannot be opened."));
}
