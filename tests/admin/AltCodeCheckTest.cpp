// The alternate code check: the screen's calls over the recording database (a call per
// non-blank line, typed field by field; the staging emptied only once the file is open;
// the report for the client), and on both engines the staging per session and the
// report's reasons.

#include "admin/misc_tools/frmMiscTool.h"
#include "framework/LoginClass.h"
#include "platform/Database.h"
#include "platform/UserFiles.h"
#include "server/Procedure.h"
#include "tests/admin/ScreenFixture.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ServerFixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace admintest;

// The trailing blank belongs to the text: the screen test compares the recorded calls whole, so
// trimming it here would fail the comparison. The server test runs the same text on the engines.
const QString kTruncate = QStringLiteral("truncate table temp_alternate ");

// Each test starts with the screen already open on the alternate code check. The recording
// database supplies the answers and keeps the call texts, and the report recorder keeps what would
// have been printed, so a test sets the controls, calls the click handler and compares both
// records.
class AltCodeScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        // This client turns up as the first argument of each staged line and as the report's
        // parameter.
        g_sCurrentClient = QStringLiteral("DEMO");
        data = dir.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        g_oLogin->m_dataPath = data;
        platform::setUserFilesFolder(dir.filePath(QStringLiteral("user")));
        // The answer has to be registered before the screen opens. It holds a single tool, which
        // toolCode() then reports without the tests choosing a menu row.
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                             {{1, "ALTERNATE_CODE_SYN", "Check Alternate Codes", ""}}));
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
        flushEvents();
    }
    void TearDown() override
    {
        // The client and the user folder are global and outlive the fixture, so both are reset;
        // otherwise a later test in the same process would start with DEMO and with a folder
        // inside this test's directory.
        g_sCurrentClient.clear();
        platform::setUserFilesFolder(QString());
        AdminScreenTest::TearDown();
    }
    // The index picks one element of a control array, as with Label1 and 21; the default of -1 is
    // passed for a control that is looked up by name alone.
    template <class T>
    T* control(const char* name, int index = -1) const
    {
        return child<T>(screen, name, index);
    }
    // The same name is used for each call, and opening for writing empties an existing file. No
    // text mode is set, so the line ends arrive as given. The file is closed when f goes out of
    // scope, so the content is on disk before the path is returned.
    QString writeFile(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("ALTCODES.CSV"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The staging's calls in the order sent.
    QStringList sent() const
    {
        QStringList texts;
        // One substring covers both kinds of call, since "upload_temp_alternate" contains the
        // table's name as well. Calls that do not touch the staging are left out.
        for (const QString& text : db.texts())
            if (text.contains(QLatin1String("temp_alternate")))
                texts << text;
        return texts;
    }

    QString data;
    frmMiscTool* screen = nullptr;
    // It is never handed to the screen: constructed with the fixture, it is in place before SetUp
    // opens anything.
    testsupport::RecordingReportRunner reports;
};

TEST_F(AltCodeScreenTest, FrameShowsTheFileBoxAndTheButtonItsCaption)
{
    EXPECT_EQ(screen->toolCode(), QStringLiteral("ALTERNATE_CODE_SYN"));
    EXPECT_TRUE(control<QWidget>("fraAltCodeCheck")->isVisibleTo(screen));
    EXPECT_EQ(control<controls::Frame>("fraAltCodeCheck")->Caption(), QStringLiteral("Check Alternate Codes"));
    EXPECT_EQ(control<controls::Label>("Label1", 21)->Caption(), QStringLiteral("File Location"));
    EXPECT_TRUE(control<QWidget>("txtProductFile")->isVisibleTo(screen));
    auto* update = control<controls::CommandButton>("cmdUpdate");
    // The caption may be broken over two lines, so line breaks are turned into blanks before
    // comparing. The replacement works on the returned copy and leaves the button alone.
    EXPECT_EQ(update->Caption().replace(u'\n', u' '), QStringLiteral("Print Alternate Code Comparison"));
    EXPECT_TRUE(update->isEnabled());

    // The browse button: a chosen file goes into the box; a cancelled dialog leaves it.
    ui().queueFileName(QStringLiteral("/tmp/chosen.csv"));
    screen->cmdProductBrowse_Click();
    EXPECT_EQ(control<controls::TextBox>("txtProductFile")->Text(), QStringLiteral("/tmp/chosen.csv"));
    // A null name stands for the cancelled dialog; the box must still hold the path from the first
    // choice.
    ui().queueFileName(QString());
    screen->cmdProductBrowse_Click();
    EXPECT_EQ(control<controls::TextBox>("txtProductFile")->Text(), QStringLiteral("/tmp/chosen.csv"));
}

// One call per non-blank line: client, the seven fields (the second in upper case, the
// sixth a number or null, missing ones NULL, those after the seventh dropped), the user;
// the staging emptied first; the report for the client, previewed or printed.
TEST_F(AltCodeScreenTest, EachLineIsStagedThenTheReportRuns)
{
    // The first line has a comma inside quotes and an eighth field, the second only blanks, the
    // third three fields and an apostrophe, and the last a sixth field that is no number.
    const QString path = writeFile("ALT-1,item001,\"Noodles, chicken\",EA,GENERAL,12,SUP01,extra\r\n"
                                   "   \r\n"
                                   "alt-2,Item002,O'Brien oil\r\n"
                                   "ALT-3,ITEM003,Rice,EA,GENERAL,abc,SUP02\r\n");
    const struct {
        bool preview;
        const char* run;
    } runs[] = {{false, "print Invalid Alternate Code.rpt|DEMO"}, {true, "preview Invalid Alternate Code.rpt|DEMO"}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.run);
        // Both records are emptied for each round, so the comparisons below see one click only and
        // not the calls of the round before.
        db.clearCalls();
        reports.runs.clear();
        control<controls::TextBox>("txtProductFile")->setText(path);
        control<controls::CheckBox>("chkPreview")->setValue(r.preview ? 1 : 0);
        screen->cmdUpdate_Click();
        // Four lines give one emptying and three uploads. The case of the null tells the two
        // reasons apart: a field the line does not have becomes NULL, as in the four after
        // O'Brien's, while "abc" in the number field becomes null. Item002 is raised to ITEM002,
        // but the code alt-2 keeps its case.
        EXPECT_EQ(sent(), (QStringList{
                              kTruncate,
                              "exec upload_temp_alternate  N'DEMO',  N'ALT-1',  N'ITEM001',  N'Noodles, chicken', "
                              " N'EA',  N'GENERAL', 12,  N'SUP01',  N'ADMIN'",
                              "exec upload_temp_alternate  N'DEMO',  N'alt-2',  N'ITEM002',  N'O''Brien oil', NULL,"
                              " NULL, NULL, NULL,  N'ADMIN'",
                              "exec upload_temp_alternate  N'DEMO',  N'ALT-3',  N'ITEM003',  N'Rice',  N'EA', "
                              " N'GENERAL', null,  N'SUP02',  N'ADMIN'",
                          }));
        EXPECT_EQ(reports.runs, QStringList{QLatin1String(r.run)});
        // The count is of staged lines, so the blank line is not in it: 3, not 4.
        EXPECT_EQ(control<controls::Label>("lblRecords")->Caption(), QStringLiteral("Processing record   3 ..."));
        EXPECT_TRUE(ui().messages().isEmpty());
    }
}

// Bad input sends nothing to the staging: a blank path says so; a file that cannot be
// opened is logged and the last check's lines stay staged, with no report.
TEST_F(AltCodeScreenTest, NoFileLeavesTheStagingAsItWas)
{
    const QString missing = dir.filePath(QStringLiteral("NONE.CSV"));
    // Only the start of each message is given, because the prompt is compared with startsWith.
    const struct {
        QString path;
        const char* message;
    } cases[] = {{QStringLiteral("   "), "Select downloaded Product File for processing."},
                 {missing, "Error opening "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        db.clearCalls();
        ui().clear();
        control<controls::TextBox>("txtProductFile")->setText(c.path);
        screen->cmdUpdate_Click();
        EXPECT_TRUE(sent().isEmpty()) << sent().join(u'\n').toStdString();
        EXPECT_TRUE(reports.runs.isEmpty());
        // This must stop the test on failure, since first() may not be called on an empty list.
        ASSERT_FALSE(ui().messages().isEmpty());
        EXPECT_TRUE(ui().messages().first().prompt.startsWith(QLatin1String(c.message)))
            << ui().messages().first().prompt.toStdString();
    }
    // The log is read once after both cases. The text looked for holds the missing path, so only
    // the second case can have written it.
    QFile log(screen->workspace().logPath(QStringLiteral("UPLOAD")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("Error opening ") + missing + QStringLiteral(". No Product Import started.")));
}

// A line the server refuses shows its box and the check goes on to the report.
TEST_F(AltCodeScreenTest, ARefusedLineDoesNotStopTheCheck)
{
    const QString path = writeFile("A1,ITEM001\nA2,ITEM002\n");
    // The key is the complete call for A1, with its five missing fields as NULL, so the failure
    // hits that line and not the one for A2.
    db.on(QStringLiteral("exec upload_temp_alternate  N'DEMO',  N'A1',  N'ITEM001', NULL, NULL, NULL, NULL, NULL, "
                         " N'ADMIN'"),
          Response::failure(50000, "Your user group may not run the alternate code check."));
    control<controls::TextBox>("txtProductFile")->setText(path);
    screen->cmdUpdate_Click();
    // Three calls are the emptying, the refused A1 and A2, which shows that the loop went on after
    // the failure.
    EXPECT_EQ(sent().size(), 3);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages().first().prompt.contains(QLatin1String("may not run the alternate code check")));
    EXPECT_EQ(reports.runs, QStringList{QStringLiteral("print Invalid Alternate Code.rpt|DEMO")});
}

// ---- the server, on both engines ------------------------------------------------------

class AltCodeServerTest : public testsupport::ServerTest {
protected:
    // A failed statement is reported with its text and the engine's message, but the test goes on,
    // so later checks still run.
    static void run(platform::Connection& db, const QString& text)
    {
        platform::DbError error;
        EXPECT_TRUE(db.Execute(text, &error)) << text.toStdString() << ": " << error.description.toStdString();
    }
    // Builds the upload call in the form the screen sends. An empty string becomes NULL, which is
    // how a line without an alternate code is staged, and apostrophes are doubled. The unit,
    // group, number and supplier are the same for each line.
    static QString stage(const char* code, const char* item, const char* description = "")
    {
        auto value = [](const char* v) {
            return *v ? QStringLiteral(" N'%1'").arg(QString::fromLatin1(v).replace(u'\'', QLatin1String("''")))
                      : QStringLiteral("NULL");
        };
        // The three values are filled in by one arg() call, so a percent sign followed by a digit
        // inside a value would not be taken for a placeholder.
        return QStringLiteral("exec upload_temp_alternate  N'DEMO', %1, %2, %3,  N'EA',  N'GENERAL', 1,  N'SUP01', "
                              " N'ADMIN'")
            .arg(value(code), value(item), value(description));
    }
    // The report's rows as "line code item reason".
    static QStringList report(platform::Connection& db, const QString& client = QStringLiteral("DEMO"))
    {
        platform::DbError error;
        auto rs = db.OpenRecordset(QStringLiteral("rpt_invalid_alternate_code  N'%1'").arg(client), &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        QStringList rows;
        // The check on opening does not end the function, so the loop tests rs itself; a refused
        // report then gives an empty list. Rows keep the order in which the engine returns them.
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(rs->Text(QStringLiteral("Line_No")), rs->Text(QStringLiteral("Alternate_Code")),
                             rs->Text(QStringLiteral("Item")), rs->Text(QStringLiteral("Reason")));
        return rows;
    }
};

TEST_P(AltCodeServerTest, EachSessionStagesAndPrintsItsOwnLines)
{
    // ITEM004 and ITEM005 get a code beforehand: the first will clash with the staged X-9, the
    // second will match the staged old-5.
    ASSERT_TRUE(installation_->exec("UPDATE product SET alternate_code = 'OLD-4' WHERE client = 'DEMO' AND item = 'ITEM004'"));
    ASSERT_TRUE(installation_->exec("UPDATE product SET alternate_code = 'OLD-5' WHERE client = 'DEMO' AND item = 'ITEM005'"));
    auto mine = installation_->open();
    auto other = installation_->openAs(QStringLiteral("ADMIN"), QStringLiteral("WS-ALTCODE2"));
    ASSERT_TRUE(mine && other);

    // The other session stages first, so the emptying by mine that follows would already remove
    // Z-1 if it reached beyond its own lines.
    run(*other, kTruncate);
    run(*other, stage("Z-1", "NOSUCH2"));
    run(*mine, kTruncate);
    for (const QString& line : {stage("ALT-1", "ITEM001", "Noodles"), stage("ALT-2", "NOSUCH"), stage("", "ITEM002"),
                                stage("alt-1", "ITEM003", "Rice 'basmati'"), stage("X-9", "ITEM004"),
                                stage("old-5", "ITEM005"), stage("ALT-6", "ITEM006")})
        run(*mine, line);
    EXPECT_EQ(report(*mine), (QStringList{"1 ALT-1 ITEM001 Alternate code given to another item",
                                          "2 ALT-2 NOSUCH Item not found for the client",
                                          "3  ITEM002 No alternate code",
                                          "4 alt-1 ITEM003 Alternate code given to another item",
                                          "5 X-9 ITEM004 Product has another alternate code"}));
    EXPECT_TRUE(report(*mine, QStringLiteral("ACME")).isEmpty()) << "staged for DEMO only";
    // The line number is 1 here too, so the numbering runs per session and not over the whole
    // table.
    EXPECT_EQ(report(*other), QStringList{"1 Z-1 NOSUCH2 Item not found for the client"});

    // Emptying is the session's own: the other's lines stay.
    run(*mine, kTruncate);
    EXPECT_TRUE(report(*mine).isEmpty());
    EXPECT_EQ(report(*other), QStringList{"1 Z-1 NOSUCH2 Item not found for the client"});
    // Counting the table itself shows that my lines are really deleted and not merely hidden from
    // my report; the one left is Z-1.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM temp_alternate").toLongLong(), 1);
}

// A group that does not hold the tool neither stages nor prints, though it opens the tools
// screen.
TEST_P(AltCodeServerTest, AGroupWithoutTheToolIsRefused)
{
    // With the screen's menu entry granted, a refusal below cannot come from the missing screen
    // right, only from the tool.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key)"
                                    " VALUES ('SUPERVISOR', 'mnuUtilityMiscell')"));
    auto supervisor = installation_->openAs(QStringLiteral("SUPER01"));
    ASSERT_TRUE(supervisor);
    platform::DbError error;
    EXPECT_FALSE(supervisor->Execute(QStringLiteral("exec upload_temp_alternate  N'DEMO',  N'A',  N'ITEM001', NULL,"
                                                    " NULL, NULL, NULL, NULL,  N'SUPER01'"),
                                     &error));
    EXPECT_TRUE(error.description.contains(QLatin1String("may not run the alternate code check")))
        << error.description.toStdString();
    // A refused report gives no recordset, which is what tests false here.
    EXPECT_FALSE(supervisor->OpenRecordset(QStringLiteral("rpt_invalid_alternate_code  N'DEMO'"), &error));
    // The refused upload must not leave its row behind.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM temp_alternate").toLongLong(), 0);
}

// The TEST_P bodies above run only once they are instantiated, which this does for each engine.
TORVEKA_ON_BOTH_ENGINES(AltCodeServerTest);

} // namespace
