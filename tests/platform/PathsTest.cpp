/*
 * Checks how Windows spellings of paths become local ones, and how files are looked up, joined and
 * named. The fixture sets the program folder, the root for unmapped drives and shares, the
 * mappings and the registry file, all shared by the whole process, and puts them back after each
 * test. Tests of pure translation use folders that need not exist, while those that look on disk
 * create a temporary folder and make it the program folder or a mapping target.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Paths resolved against a program folder and a drive root that do not exist, so that
// nothing on the machine changes the spelling.
class Paths : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRegistry_ = qgetenv("TORVEKA_REGISTRY_FILE");
        // With a registry file that does not exist, the only mappings in force are those a test
        // sets itself.
        qputenv("TORVEKA_REGISTRY_FILE", "/nonexistent/registry.ini");
        setProgramFolder("/opt/torveka-test");
        setUnmappedRoot("/var/torveka-test");
        clearPathMappings();
    }
    // Runs even after a failed assertion in the test body, so tests may change folders and
    // mappings without cleaning up. Empty arguments drop the overrides made by the test.
    void TearDown() override
    {
        setProgramFolder({});
        setUnmappedRoot({});
        setTempFolder({});
        clearPathMappings();
        // qgetenv returns an empty array for a variable that is not set, so an empty saved value
        // is restored by unsetting.
        if (savedRegistry_.isEmpty())
            qunsetenv("TORVEKA_REGISTRY_FILE");
        else
            qputenv("TORVEKA_REGISTRY_FILE", savedRegistry_);
    }
    QByteArray savedRegistry_;
};

// Creates missing parent folders first, because opening a file for writing does not create them. A
// failed ASSERT here leaves only this helper; the calling test is marked failed but carries on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(Paths, WindowsPathsMapToLocalOnes)
{
    struct Case { const char* windows; const char* local; };
    // Drive letters become lower-case folders, repeated separators collapse and a trailing one is
    // kept. Climbing stops at the drive, or at server plus share: \\srv\share\..\..\x stays below
    // unc/srv/share. A web address passes through unchanged.
    const Case cases[] = {
        {".\\Data", "/opt/torveka-test/Data"},
        {"Data\\EXPORT\\", "/opt/torveka-test/Data/EXPORT/"},
        {".\\Data\\\\EXPORT\\", "/opt/torveka-test/Data/EXPORT/"},
        {"/opt/torveka-test\\tempImage.gif", "/opt/torveka-test/tempImage.gif"},
        {"X:\\Data\\Export\\", "/var/torveka-test/drives/x/Data/Export/"},
        {"x:/Data", "/var/torveka-test/drives/x/Data"},
        {"C:\\", "/var/torveka-test/drives/c/"},
        {"X:\\..\\..\\etc\\passwd", "/var/torveka-test/drives/x/etc/passwd"},
        {"\\\\srv\\share\\Reports\\a.rpt", "/var/torveka-test/unc/srv/share/Reports/a.rpt"},
        {"\\\\srv\\share\\..\\..\\x", "/var/torveka-test/unc/srv/share/x"},
        {"http://help.example/x.htm", "http://help.example/x.htm"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localPath(QString::fromUtf8(c.windows)), QString::fromUtf8(c.local)) << c.windows;
}

TEST_F(Paths, MappedDrivesAndShares)
{
    // The trailing slash of the target must not be doubled: x:\a\b gives /mnt/x/a/b.
    setPathMapping("X:", "/mnt/x/");
    setPathMapping("\\\\srv\\share", "/mnt/share");
    // A mapping may name a server alone; the share then becomes the first folder below the target,
    // as s1 does in /mnt/other/s1/r.txt.
    setPathMapping("\\\\other", "/mnt/other");
    EXPECT_EQ(localPath("x:\\a\\b"), "/mnt/x/a/b");
    EXPECT_EQ(localPath("\\\\SRV\\Share\\r.txt"), "/mnt/share/r.txt");
    EXPECT_EQ(localPath("\\\\other\\s1\\r.txt"), "/mnt/other/s1/r.txt");
    EXPECT_EQ(localPath("\\\\srv\\share\\..\\..\\etc"), "/mnt/share/etc");
    // An empty target removes the mapping, and the drive falls back to its folder under the
    // unmapped root.
    setPathMapping("X:", {});
    EXPECT_EQ(localPath("X:\\a"), "/var/torveka-test/drives/x/a");

    // The registry file's group "Path Mappings" serves what the program did not map.
    QTemporaryDir dir;
    const QString registry = dir.filePath("registry.ini");
    QFile f(registry);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Path Mappings]\nY:=/mnt/y\n\\\\nas\\data=/srv/nas\n");
    // Closing writes out the buffered text, so that the lookups below find the mappings in the
    // file.
    f.close();
    qputenv("TORVEKA_REGISTRY_FILE", registry.toUtf8());
    EXPECT_EQ(localPath("Y:\\z"), "/mnt/y/z");
    EXPECT_EQ(localPath("\\\\NAS\\Data\\in"), "/srv/nas/in");
}

// Whatever the text, a drive, a share or a relative path ends under its own folder; what
// names no folder of ours is refused with the empty text.
TEST_F(Paths, MappedPathsNeverLeaveTheirFolder)
{
    setPathMapping("X:", "/mnt/x");
    setPathMapping("\\\\other", "/mnt/other");
    struct Case { QString windows; const char* local; };
    // Where ".." or "." stands in place of a server or share name, the text is refused. After a
    // complete share it only climbs as far as the mapped folder: \\other\s\..\..\etc gives
    // /mnt/other/etc, but \\other\..\etc gives nothing. Three dots are an ordinary name.
    const Case cases[] = {
        // climbing
        {"\\\\..\\..\\x", ""},
        {"\\\\srv\\..\\x", ""},
        {"\\\\.\\x", ""},
        {"\\\\srv\\.\\x", ""},
        {"\\\\other\\..\\etc", ""},
        {"\\\\other\\s\\..\\..\\etc", "/mnt/other/etc"},
        {"\\\\srv\\share\\..\\..\\..\\x", "/var/torveka-test/unc/srv/share/x"},
        {"X:\\..\\..\\etc", "/mnt/x/etc"},
        {"X:..\\..\\etc", "/mnt/x/etc"},
        {"q:\\a\\..\\..\\b", "/var/torveka-test/drives/q/b"},
        {"..\\..\\etc\\passwd", "/opt/torveka-test/etc/passwd"},
        {".\\Data\\..\\..\\x\\", "/opt/torveka-test/x/"},
        {"..", "/opt/torveka-test"},
        {"\\\\srv\\share\\a\n\\..\\..\\..\\etc", "/var/torveka-test/unc/srv/share/etc"},
        {"X:\\a\r\n\\..\\..\\b", "/mnt/x/b"},
        // separators alone, the root itself, a zero character
        {"\\", ""},
        {"/", ""},
        {"\\\\", ""},
        {"\\\\\\\\", ""},
        {"/\\//", ""},
        {"\\..", ""},
        {"/./", ""},
        {QStringLiteral("X:\\a") + QChar(u'\0') + QStringLiteral("\\..\\..\\b"), ""},
        // still mapped as before
        {"\\\\srv", "/var/torveka-test/unc/srv"},
        {"\\\\srv\\...\\x", "/var/torveka-test/unc/srv/.../x"},
        {"X:\\", "/mnt/x/"},
        {"\\opt\\..\\etc", "/etc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localPath(c.windows).toStdString(), c.local) << c.windows.toStdString();
        // True when the expected text is empty. What localPath refuses, findExisting must refuse
        // too.
        if (!*c.local)
            EXPECT_EQ(findExisting(c.windows).toStdString(), "") << c.windows.toStdString();
    }
    // A refused folder must give an empty result; the bare name would be taken relative to the
    // working folder.
    EXPECT_EQ(safePathUnder("\\\\..\\..", "x.txt"), "");

    // A name beginning with ":" below a folder that exists: Qt reads ":name" as one of its
    // resources, and the folder was lost, leaving a path relative to the working folder.
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    setPathMapping("X:", dir.path());
    EXPECT_EQ(localPath(".\\:x\\y"), dir.path() + "/:x/y");
    EXPECT_EQ(localPath("X:\\:.\\pr*t.o\\"), dir.path() + "/:./pr*t.o/");
    EXPECT_EQ(findExisting("X:\\:x"), "");
    // An empty folder is refused as well and does not stand for the program folder, even though
    // one is set.
    EXPECT_EQ(safePathUnder("", "x.txt"), "");
}

TEST_F(Paths, LookUpIgnoresCase)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The mixed case is deliberate: on a file system that distinguishes case, the spellings below
    // match only if the folders are searched.
    touch(root + "/RURidez/home.GIF");
    setProgramFolder(root);

    EXPECT_TRUE(fileExists(".\\ruridez\\Home.gif"));
    EXPECT_TRUE(fileExists(root + "\\RURIDEZ\\HOME.gif"));
    // The answer carries the spelling found on disk, not the one asked for, so it can be opened
    // directly.
    EXPECT_EQ(findExisting(".\\ruridez\\Home.gif"), root + "/RURidez/home.GIF");
    EXPECT_EQ(localPath(".\\ruridez\\Home.gif"), root + "/RURidez/home.GIF");
    EXPECT_TRUE(folderExists(".\\rurIDEZ\\"));
    // A folder is not a file, and the next check shows the reverse.
    EXPECT_FALSE(fileExists(".\\RURidez"));
    EXPECT_FALSE(folderExists(".\\RURidez\\home.gif"));
    EXPECT_FALSE(fileExists(".\\RURidez\\New.gif"));
    // findExisting answers with empty text for a missing file, whereas localPath still returns a
    // path at which it could be created.
    EXPECT_EQ(findExisting(".\\RURidez\\New.gif"), "");
    EXPECT_FALSE(fileExists(""));
    // A file still to be written lands in the folder that exists, whatever its case.
    EXPECT_EQ(localPath(".\\ruridez\\new\\New.gif"), root + "/RURidez/new/New.gif");
}

TEST_F(Paths, JoiningAFolderAndAName)
{
    struct Case { const char* folder; const char* name; const char* joined; };
    // Exactly one separator ends up between the parts, whether the folder, the name or neither
    // brings one. An empty name leaves the folder with a closing separator, and an empty folder
    // leaves the name alone. The result keeps its Windows spelling.
    const Case cases[] = {
        {"C:\\Data", "a.txt", "C:\\Data\\a.txt"},
        {"C:\\Data\\", "a.txt", "C:\\Data\\a.txt"},
        {"C:\\Data", "\\EXPORT\\", "C:\\Data\\EXPORT\\"},
        {"/opt/x/", "/a", "/opt/x/a"},
        {"/", "a", "/a"},
        {"", "a", "a"},
        {".\\Reports", "", ".\\Reports\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.joined))
            << c.folder << " + " << c.name;
}

TEST_F(Paths, FileNamesFromTextStayOneComponent)
{
    struct Case { const char* text; const char* name; };
    // The third case fits these steps: separators become "_", giving .._.._etc_passwd; double dots
    // shrink to one; the leading dot goes, leaving _._etc_passwd. A name with nothing left becomes
    // "_". Outer spaces are trimmed, but a closing line break is replaced.
    const Case cases[] = {
        {"report.pdf", "report.pdf"},
        {"  PO 123  ", "PO 123"},
        {"..\\..\\etc\\passwd", "_._etc_passwd"},
        {"../x", "_x"},
        {"a/b", "a_b"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"x\ty\n", "x_y_"},
        {"a:b*c?<d>|\"e", "a_b_c__d___e"},
        {"file..txt", "file.txt"},
        {".hidden", "hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
    EXPECT_LE(safeFileName(QString(300, u'a')).toUtf8().size(), 255);
    // The limit counts UTF-8 bytes, not characters: 300 of these letters take 600 bytes, and even
    // 255 of them would take 510.
    EXPECT_LE(safeFileName(QString(300, QChar(0x00E9))).toUtf8().size(), 255);

    QTemporaryDir dir;
    for (const char* text : {"../../x", "a/../../b", "\\\\srv\\share\\f", "C:\\x"}) {
        const QString path = safePathUnder(dir.path(), QString::fromUtf8(text));
        // The file must lie directly in the given folder, not merely somewhere below it. Both
        // sides are made absolute so that they compare alike.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath()) << text;
    }
}

TEST_F(Paths, ProgramAndTemporaryFolders)
{
    // An empty program folder brings back the default, the folder of the running executable.
    setProgramFolder({});
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(tempFolder(), QDir::tempPath());
    // TEMP is honoured off Windows too, before TMPDIR.
    qputenv("TEMP", "/var/tmp/mine/");
    EXPECT_EQ(tempFolder(), "/var/tmp/mine");
    // Cleared so that the next check can only be met by the folder set explicitly.
    qunsetenv("TEMP");
    setTempFolder("/tmp/torveka\\");
    EXPECT_EQ(tempFolder(), "/tmp/torveka");
    // The folder is stored as given, without translating the drive; only the closing slash is
    // dropped.
    setProgramFolder("C:/x/");
    EXPECT_EQ(programFolder(), "C:/x");
}
