// Pictures: a product's picture file with its fallbacks, pictures fetched from a help
// folder or a web server (python's http.server) into an image control in memory, with
// no file left in the temporary folder, and a picture stored in a client's and a company's
// logo column and read back byte for byte.

#include "controls/PictureBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Pictures.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {

// Writes a small picture of one colour and creates its folder first. The format argument decides
// the bytes, not the file's name, so P100.JPG and label.gif hold PNG data here. The 16 pixel width
// lets tests recognise the picture later. A failed ASSERT leaves only this helper; the caller
// carries on with the failure recorded.
void writePicture(const QString& path, const char* format = "PNG", QColor colour = Qt::red)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, format));
}

// Makes a file that exists but cannot be decoded, which is a different failure from a missing
// file. The text reaches the disk when the QFile is closed at the end of the function.
void writeText(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
}

// Gives each test a folder of its own, removed with the fixture, and points the user files folder
// at "temp" inside it. Whatever picture code leaves behind there can then be listed.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that was not created.
        ASSERT_TRUE(dir_.isValid());
        QDir().mkpath(dir_.filePath("temp"));
        platform::setUserFilesFolder(dir_.filePath("temp"));
    }
    QStringList temporaryFiles() const { return QDir(dir_.filePath("temp")).entryList(QDir::Files); }

    QTemporaryDir dir_;
};

} // namespace

// Walks down the fallbacks: the file named in image_filename, then the item code with .JPG, then
// NoPhoto.JPG, and at last a fixed text when nothing is found. The answer keeps the configured
// form of the path, drive letter or relative, while the file itself is read from the temporary
// folder.
TEST_F(Pictures, ProductPictureFileAndItsFallbacks)
{
    platform::setProgramFolder(dir_.path());
    RecordingDatabase db;
    struct Case {
        const char* name;
        const char* field;      // image_filename
        const char* imagePath;
        QStringList files;      // under the program's folder
        const char* expected;
    };
    const Case cases[] = {
        {"its own file", "p100-front.png", "C:\\Image", {"c/Image/p100-front.png"}, "C:\\Image\\p100-front.png"},
        {"the item code", "", "C:\\Image", {"c/Image/P100.JPG"}, "C:\\Image\\P100.JPG"},
        {"no photo", "", "C:\\Image", {"c/Image/NoPhoto.JPG"}, "C:\\Image\\NoPhoto.JPG"},
        {"nothing", "", "C:\\Image", {}, "No Phote file."},
        // The installation's default folder is relative: under the program's folder.
        {"the default image folder", "", ".\\Image", {"Image/P100.JPG"}, ".\\Image\\P100.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are emptied before each case. Otherwise the P100.JPG of one case would
        // still be found in the next, and NoPhoto.JPG would never be reached.
        QDir(dir_.filePath("c")).removeRecursively();
        QDir(dir_.filePath("Image")).removeRecursively();
        // C: stands for the folder "c" below the temporary one, so C:\Image\P100.JPG is read from
        // c/Image/P100.JPG on whatever system runs the test.
        platform::setPathMapping("C:", dir_.filePath("c"));
        for (const QString& f : c.files)
            writePicture(dir_.filePath(f));
        g_oLogin->m_imagePath = QString::fromLatin1(c.imagePath);
        db.on("product_field_get", Response::row({"field_value"}, {c.field}));
        EXPECT_EQ(Get_Product_Image_File("DEMO", "P100"), QString::fromLatin1(c.expected));

        controls::Image image;
        // The control starts with a picture, so an empty one afterwards means the call cleared it.
        // That is expected only where the case has no files.
        image.setPicture(QPixmap(4, 4));
        EXPECT_EQ(Show_Product_Image(&image, "DEMO", "P100"), QString::fromLatin1(c.expected));
        EXPECT_EQ(image.Picture().isNull(), c.files.isEmpty());
    }
    EXPECT_EQ(db.textsTo("product_field_get").first(), QStringLiteral("product_field_get  N'DEMO',  N'P100',  N'image_filename'"));
}

// A path is joined to the help folder and may be written with either kind of slash. Failures show
// one message and keep the picture already shown; an empty path is no failure and clears it.
TEST_F(Pictures, PicturesFromTheHelpFolderAndTheirFailures)
{
    platform::setPathMapping("C:", dir_.filePath("c"));
    // PNG data under a .gif name must still load, so the extension need not match the content.
    writePicture(dir_.filePath("c/Help/img/label.gif"), "PNG");
    writeText(dir_.filePath("c/Help/img/notes.txt"));
    g_oLogin->m_helpPath = QStringLiteral("C:\\Help");
    controls::PictureBox box;

    Load_Image_From_Path(&box, "/img/label.gif");
    EXPECT_FALSE(box.Picture().isNull());
    EXPECT_EQ(box.Picture().width(), 16);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());

    struct Case {
        const char* path;
        const char* message;
        const char* detail;
    };
    // The first file is there but is no picture, the second does not exist. Each has its own
    // message, and the second names the full path that was tried, with the help folder in front.
    const Case cases[] = {
        {"\\img\\notes.txt", "Image format not support.", "Accept only .bmp amd .gif only"},
        {"\\img\\missing.gif", "Path / File or Method not supported.", "C:\\Help\\img\\missing.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Emptied for each case, so the count of one below belongs to this load alone.
        scriptedUi().clear();
        Load_Image_From_Path(&box, c.path);
        EXPECT_EQ(box.Picture().width(), 16); // the picture it had stays
        ASSERT_EQ(scriptedUi().prompts().size(), 1);
        EXPECT_TRUE(scriptedUi().prompts().first().contains(c.message));
        EXPECT_TRUE(scriptedUi().prompts().first().contains(c.detail)) << scriptedUi().prompts().first().toStdString();
    }
    // No copy of the picture is written, whatever happened.
    EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(", ").toStdString();

    // The control still holds label.gif after the failures above, so it is this call that empties
    // it.
    Load_Image_From_Path(&box, "");
    EXPECT_TRUE(box.Picture().isNull());
}

// Runs the same loader against a real web server on the local machine. It covers a picture that
// arrives and one the server does not have, and afterwards checks that neither load left a
// temporary file.
TEST_F(Pictures, PicturesFromAWebServer)
{
    writePicture(dir_.filePath("site/img/label.png"), "PNG", Qt::blue);
    QProcess server;
    server.setWorkingDirectory(dir_.filePath("site"));
    // The system's Python: a version manager's shim in PATH can take longer to start than
    // the wait below on a busy machine.
    server.start(QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                 {"-u", "-m", "http.server", "--bind", "127.0.0.1", "0"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray banner;
    // The banner may arrive in pieces, so it is collected until the port appears. The wait gives
    // up after ten seconds without output, and the check on the port below then fails with
    // whatever was read.
    while (!banner.contains("port") && server.waitForReadyRead(10000))
        banner += server.readAllStandardOutput();
    // Takes what follows "port " up to the next space: "... port 43211 (..." gives 43211.
    const QString port = QString::fromLatin1(banner).section(QStringLiteral("port "), 1).section(u' ', 0, 0);
    ASSERT_FALSE(port.isEmpty()) << banner.toStdString();

    // The help path may be a web address instead of a folder. The path below still uses
    // backslashes and has to work as part of an address.
    g_oLogin->m_helpPath = QStringLiteral("http://127.0.0.1:%1").arg(port);
    controls::Image image;
    Load_Image_From_Path(&image, "\\img\\label.png");
    ASSERT_FALSE(image.Picture().isNull()) << scriptedUi().prompts().join(" | ").toStdString();
    // PNG keeps colours exactly, so one pixel can be compared for equality and proves that the
    // server's picture arrived.
    EXPECT_EQ(image.Picture().toImage().pixelColor(0, 0), QColor(Qt::blue));

    // The prompts are not cleared between the two loads, so a count of one also shows that the
    // first load was silent. A file missing on the server gives the same message as one missing in
    // a folder.
    Load_Image_From_Path(&image, "/img/missing.png");
    ASSERT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Path / File or Method not supported."));
    EXPECT_TRUE(temporaryFiles().isEmpty());
    // The server would run on by itself. Waiting after the kill lets the process end before the
    // QProcess object is destroyed.
    server.kill();
    server.waitForFinished();
}

namespace {

class PictureColumns : public testsupport::ServerTest {
protected:
    // Reads the stored bytes back with a call of its own, apart from the function being tested. No
    // recordset, no row and an empty column all give an empty array, so an empty result means only
    // that no picture was found.
    QByteArray logo(const QString& table, const QString& keyColumn, const QString& key)
    {
        auto rs = ExecuteSQL("generic_sp_get N'" + table + "', N'logo', N'" + keyColumn + "', N'" + key + "'");
        return rs && !rs->Eof() ? rs->Fields("logo").toByteArray() : QByteArray();
    }
};

} // namespace

// Stores one large JPEG and one small PNG and compares the column with the file's bytes rather
// than with a decoded picture. Packing the picture again or cutting it short would show up as a
// difference.
TEST_P(PictureColumns, APictureIsStoredWholeAndReadBackByteForByte)
{
    QTemporaryDir dir;
    // A photograph-sized JPEG: noise keeps it large.
    QImage photo(640, 480, QImage::Format_RGB32);
    // Random pixels hardly compress. They differ on every run, so the expected bytes are read from
    // the saved file and not fixed in the test.
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, random->generate());
    const QString jpeg = dir.filePath("logo.jpg");
    ASSERT_TRUE(photo.save(jpeg, "JPG", 95));
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Guards the premise of the test: with fewer than 204800 bytes, a limit on the stored size
    // could go unnoticed.
    ASSERT_GT(bytes.size(), 200 * 1024);

    // The select text names client_master while the check below reads the table client, so the
    // save has to find the right table and key from the text.
    EXPECT_TRUE(Save_Picture_To_Table(jpeg, "select * from client_master  where client =  N'DEMO'"));
    EXPECT_EQ(logo("client", "client", "DEMO"), bytes);
    const QString png = dir.filePath("company.png");
    writePicture(png);
    EXPECT_TRUE(Save_Picture_To_Table(png, "select * from company_master  where company =  N'TORVEKA'"));
    QFile pngFile(png);
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(logo("company", "company", "TORVEKA"), pngFile.readAll());
    EXPECT_TRUE(scriptedUi().prompts().isEmpty());
}

// Two kinds of refusal, both answered with false. A select that names no existing row or does not
// have the accepted form is turned down without a message; a file that is missing or is no picture
// brings up one message box.
TEST_P(PictureColumns, WhatIsNotStored)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("p.png");
    writePicture(png);
    const QString text = dir.filePath("p.txt");
    writeText(text);
    struct Case {
        const char* name;
        QString file;
        const char* select;
        bool message;
    };
    // The accepted form is one statement on a listed table, selected by its key column. In
    // O''Brien the doubled quote stands for one quote inside the text, so the key asked for is
    // O'Brien.
    const Case cases[] = {
        {"no such client", png, "select * from client_master  where client =  N'NOBODY'", false},
        {"a key with a quote", png, "select * from client_master  where client =  N'O''Brien'", false},
        {"a table outside the list", png, "select * from app_user where user_id = N'ADMIN'", false},
        {"a column that is not the key", png, "select * from client_master where client_name = N'Demo Trading Co'",
         false},
        {"more than one statement", png, "select * from client_master where client = N'DEMO'; delete from client",
         false},
        {"no picture", text, "select * from client_master  where client =  N'ACME'", true},
        {"no file", dir.filePath("gone.png"), "select * from client_master  where client =  N'ACME'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptedUi().clear();
        EXPECT_FALSE(Save_Picture_To_Table(c.file, c.select));
        if (c.message) {
            ASSERT_EQ(scriptedUi().messages().size(), 1);
            EXPECT_EQ(scriptedUi().messages().first().prompt, QStringLiteral("Invalid Picture File!"));
            EXPECT_EQ(scriptedUi().messages().first().title, QStringLiteral("Oops!"));
        } else {
            EXPECT_TRUE(scriptedUi().messages().isEmpty());
        }
    }
    // DEMO is named in the case with two statements and ACME in the cases with a bad file, so
    // neither may have gained a logo. The test above stores one for DEMO, so this relies on the
    // two tests not sharing stored data.
    EXPECT_TRUE(logo("client", "client", "DEMO").isEmpty());
    EXPECT_TRUE(logo("client", "client", "ACME").isEmpty());
}

// Without this line the TEST_P cases of the fixture would have no parameter to run with.
TORVEKA_ON_BOTH_ENGINES(PictureColumns);
