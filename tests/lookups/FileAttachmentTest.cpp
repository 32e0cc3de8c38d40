// File attachments, opened through Show_File_Attachment: the list, the file chosen in
// the file dialog, Update and Remove with their call texts, and the file opened whole
// on a double-click.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DialogDrivers.h"
#include "framework/Files.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "lookups/frmFileAttachment.h"
#include "tests/lookups/TestOpener.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace attachmenttest {

using lookups::frmFileAttachment;
using testsupport::Response;

using lookuptest::flushEvents;
using lookuptest::ui;

// Runs the attachment form against a scripted server and a scripted user interface, with one real
// file in a temporary data folder. SetUp scripts the server's answers and registers the form;
// attachments() then queues a callback that plays the user, and opens the form. The tests check
// the form inside that callback, and the recorded calls, prompts and opened files after it
// returns. File names for the dialog have to be queued before the box is popped up.
class FileAttachmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->m_dataPath = dir.path(); // attachments open from the installation's folders
        forms::registerForm(QStringLiteral("frmFileAttachment"), [] { return new frmFileAttachment; });
        // The blanks in the name matter: the double-click test compares the whole path, so a path
        // cut at a blank would fail it.
        sheet = dir.filePath(QStringLiteral("TV-55 sheet sheet.txt"));
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Television 55 inch\n");
        file.close();
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width", "col_name"},
                             {{"File", 50, "L", 0, "attachment_filename"}, {"Remark", 35, "L", 0, "Remark"}}));
        // Row 1 of the grid names the real file; row 2 has a path of blanks only, for the
        // double-click that must open nothing.
        db.on(QStringLiteral("file_attachment_get"),
              Response::rows({"attachment_filename", "Remark"}, {{sheet, "Data sheet"}, {"  ", "No file"}}));
        db.on(QStringLiteral("file_attachment_update"), Response::status(0, QStringLiteral("File attached.")));
        db.on(QStringLiteral("file_attachment_delete"), Response::status(0, QStringLiteral("Attachment removed.")));
    }
    // Pending events are flushed here, while dir and db still exist, because gtest destroys the
    // fixture's members only after TearDown.
    void TearDown() override
    {
        forms::resetRegistry();
        flushEvents();
    }

    void attachments(const std::function<void(frmFileAttachment&)>& user)
    {
        // The user's part is queued first because it runs while the form is open, inside the call
        // below. The lambda holds user by reference, which lasts for that call.
        ui().queueModal([&](QWidget* w) {
            user(*static_cast<frmFileAttachment*>(w));
            return 0;
        });
        Show_File_Attachment(QStringLiteral("PRODUCT"), QStringLiteral("ACME"), QStringLiteral("TV-55"));
        flushEvents();
    }

    // visualRect answers in viewport coordinates, so clicks at this place go to the grid's
    // viewport, not to the grid. Row 0 is the title row.
    static QRect cell(frmFileAttachment& d, int row)
    {
        return d.Grid()->visualRect(d.Grid()->model()->index(row, 0));
    }

    // Setting a command button's value to true clicks it, as in VB. The name must be that of a
    // child button, since the result of findChild is used unchecked.
    static void press(frmFileAttachment& d, const char* button)
    {
        d.findChild<controls::CommandButton*>(QLatin1String(button))->setValue(true);
    }

    // Declared before db and so destroyed after it; the folder and its files are removed with this
    // member.
    QTemporaryDir dir;
    QString sheet;
    testsupport::RecordingDatabase db;
};

TEST_F(FileAttachmentTest, ListsChoosesUpdatesAndRemoves)
{
    const QString chosen = dir.filePath(QStringLiteral("manual.pdf"));
    // The empty name stands for a cancelled dialog. The two names are used up in this order by the
    // two showPopup calls below.
    ui().queueFileName(QString());
    ui().queueFileName(chosen);
    attachments([&](frmFileAttachment& d) {
        EXPECT_EQ(d.Grid()->Rows(), 3);
        EXPECT_EQ(d.Grid()->TextMatrix(1, 1), QStringLiteral("Data sheet"));
        d.cboAttachmentFile()->setText(QStringLiteral("typed"));
        d.cboAttachmentFile()->showPopup();
        EXPECT_EQ(d.cboAttachmentFile()->Text(), QStringLiteral("typed")) << "a cancelled file dialog changes nothing";
        d.cboAttachmentFile()->showPopup();
        EXPECT_EQ(d.cboAttachmentFile()->Text(), chosen);
        d.txtRemark()->setText(QStringLiteral("User manual"));
        press(d, "cmdUpdate");
        // An accepted Update empties both boxes; a refused one keeps the path, as the refusal test
        // below checks.
        EXPECT_TRUE(d.cboAttachmentFile()->Text().isEmpty());
        EXPECT_TRUE(d.txtRemark()->Text().isEmpty());
        // The row clicked goes into the boxes; Remove acts on it.
        QTest::mouseClick(d.Grid()->viewport(), Qt::LeftButton, {}, cell(d, 1).center());
        EXPECT_EQ(d.cboAttachmentFile()->Text(), sheet);
        press(d, "cmdRemove");
        // Update with no file still asks the server.
        press(d, "cmdUpdate");
    });
    EXPECT_EQ(db.textsTo(QStringLiteral("file_attachment_get")).value(0),
              QStringLiteral("file_attachment_get  N'PRODUCT',  N'ACME',  N'TV-55'"));
    // One read when the form opens, then one each after the first Update, the Remove and the
    // second Update, which makes 4.
    EXPECT_EQ(db.count(QStringLiteral("file_attachment_get")), 4) << "read again after every change";
    // The second call carries NULL for file and remark because both boxes are empty again after
    // the Remove.
    EXPECT_EQ(db.textsTo(QStringLiteral("file_attachment_update")),
              (QStringList{QStringLiteral("file_attachment_update  N'ADMIN',  N'PRODUCT',  N'ACME',  N'TV-55',  N'%1',  "
                                          "N'User manual'")
                               .arg(chosen),
                           QStringLiteral("file_attachment_update  N'ADMIN',  N'PRODUCT',  N'ACME',  N'TV-55', NULL, NULL")}));
    EXPECT_EQ(db.textsTo(QStringLiteral("file_attachment_delete")),
              QStringList{QStringLiteral("file_attachment_delete  N'ADMIN',  N'PRODUCT',  N'ACME',  N'TV-55',  N'%1'")
                              .arg(sheet)});
    // Update shows only a refusal; Remove shows every answer.
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Attachment removed.")});
    EXPECT_TRUE(QFile::exists(sheet)) << "the file itself stays";
}

TEST_F(FileAttachmentTest, ADoubleClickOpensTheFileWhole)
{
    // A double-click comes after the click that chose the row.
    auto doubleClick = [](frmFileAttachment& d, int row) {
        QTest::mouseClick(d.Grid()->viewport(), Qt::LeftButton, {}, cell(d, row).center());
        QTest::mouseDClick(d.Grid()->viewport(), Qt::LeftButton, {}, cell(d, row).center());
    };
    attachments([&](frmFileAttachment& d) {
        // Tried before row 1, so that anything opened for the blank path is seen before the real
        // file is added to the list.
        doubleClick(d, 2);
        EXPECT_TRUE(ui().openedUrls().isEmpty()) << "a blank path opens nothing";
        doubleClick(d, 1);
    });
    ASSERT_EQ(ui().openedUrls().size(), 1);
    EXPECT_EQ(ui().openedUrls().first().toLocalFile(), sheet) << "blanks and all, as one argument";
    EXPECT_TRUE(ui().startedPrograms().isEmpty()) << "never a command line";
}

// A path that opening would refuse is refused at Update already, with the same words,
// and stays in the box to be put right; nothing is stored.
TEST_F(FileAttachmentTest, UpdateRefusesWhatOpeningWouldRefuse)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("payroll.xlsx"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The first path exists outside the data folder, the second was never created, and the third
    // begins with the folder's own path but steps out of it through the two dots.
    const QString cases[] = {outside, elsewhere.filePath(QStringLiteral("not made yet.pdf")),
                             dir.filePath(QStringLiteral("../escaped.pdf"))};
    QStringList opening;
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        // Drops the prompts of the pass before, so that the size of 1 below counts this path
        // alone. The database is not cleared: its count of updates has to stay 0 across the whole
        // loop.
        ui().clear();
        attachments([&](frmFileAttachment& d) {
            d.cboAttachmentFile()->setText(path);
            press(d, "cmdUpdate");
            EXPECT_EQ(d.cboAttachmentFile()->Text(), path);
        });
        EXPECT_EQ(db.count(QStringLiteral("file_attachment_update")), 0);
        ASSERT_EQ(ui().prompts().size(), 1);
        EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("The document cannot be opened.")));
        opening << ui().prompts().first();
    }
    // Opening the outside file stored by other means says the same.
    ui().clear();
    EXPECT_FALSE(Open_Attachment(outside));
    // The first refusal collected is the one for outside, so that path has to stay first in the
    // cases.
    EXPECT_EQ(ui().prompts(), QStringList{opening.first()});
    // A file of the data folder, made or not yet, and a web address are stored.
    for (const QString& path : {sheet, dir.filePath(QStringLiteral("sub/manual.pdf")),
                                QStringLiteral("https://docs.example/tv-55")}) {
        attachments([&](frmFileAttachment& d) {
            d.cboAttachmentFile()->setText(path);
            press(d, "cmdUpdate");
        });
    }
    // The count covers the whole test, so 3 means the three accepted paths and none of the refused
    // ones.
    EXPECT_EQ(db.count(QStringLiteral("file_attachment_update")), 3);
}

} // namespace attachmenttest
