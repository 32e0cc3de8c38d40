// The automatic upload screen on folders of the test's own over the recording database:
// the folder check and its problem nodes, the file list by pattern, a run with its call
// texts, logs, moves ("_bkp") and result nodes, View, the timer and its busy flag, the
// two-stage path, and the mends (moves only inside the data folder, the upload-message
// mail without an attachment under "MAPI").

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Screen.h"
#include "interfaces/frmAutoUpload.h"
#include "tests/interfaces/InterfacesFixture.h"
#include "framework/SqlText.h"
#include "tests/support/RecordingMail.h"

#include <QTest>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

using namespace ifctest;
using namespace controls;

namespace {

// The Nodes collection counts from 1, so the loop runs from 1 up to and including Count(). Keys
// come back in the tree's own order, which makes a comparison against an expected list check the
// sequence as well as the set.
QStringList nodeKeys(frmAutoUpload* screen)
{
    QStringList keys;
    auto* tree = ctl<TreeView>(screen, QStringLiteral("TreeView"));
    for (int i = 1; i <= tree->Nodes().Count(); ++i)
        keys << tree->Nodes().Item(i)->Key();
    return keys;
}

// A key that is not in the tree gives an empty string, so a missing node shows up as a failed text
// comparison and not as a null pointer used.
QString nodeText(frmAutoUpload* screen, const QString& key)
{
    Node* node = ctl<TreeView>(screen, QStringLiteral("TreeView"))->Nodes().Item(key);
    return node ? node->Text() : QString();
}

// Log files end their lines with CR LF, so a closed last line leaves one empty piece after the
// split and that piece is dropped: "a\r\nb\r\n" gives two entries. A single piece is removed, so a
// blank line before the end would still be counted, and an empty file gives an empty list.
QStringList lines(const QString& path)
{
    const QString text = QString::fromLatin1(readBytes(path));
    QStringList out = text.split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

class AutoUploadTest : public InterfacesTest {
protected:
    // The base SetUp comes first because dir and db are used right after it. The client, the
    // folder parameter and the interface client list are in place before a test calls open(),
    // since the screen reads its set-up as it comes up; a test that needs another start changes
    // them before that call.
    void SetUp() override
    {
        InterfacesTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        folder = dir.path() + QStringLiteral("/Import/");
        QDir().mkpath(folder);
        interfaceParam(QStringLiteral("FTP_IMPORT"), folder);
        db.on(QStringLiteral("client_interface_get"), Response::rows({QStringLiteral("Client")}, {{QStringLiteral("DEMO")}}));
    }

    // Unloads the screen if it still exists and flushes pending events before the base fixture
    // goes, so nothing the screen left queued runs after its surroundings have been taken down.
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        InterfacesTest::TearDown();
    }

    // Files and parameters the first listing should see must be written before this call. Show()
    // is followed by an explicit activate(), so the tests do not wait for the window system to
    // activate the window.
    frmAutoUpload* open()
    {
        screen = new frmAutoUpload;
        screen->Show();
        screen->activate();
        return screen;
    }

    // Chooses the client as the client look-up does: its only item, chosen.
    void chooseClient(const QString& client = QStringLiteral("DEMO"))
    {
        auto* box = ctl<ComboBox>(screen, QStringLiteral("cboClient"));
        box->Clear();
        box->AddItem(client);
        // Setting the index is what makes the screen check the folder again: the first test
        // changes FTP_IMPORT, calls this helper and finds a new tree without calling cmdGet().
        box->setListIndex(0);
    }

    CommandButton* button(const char* name) const { return ctl<CommandButton>(screen, QString::fromLatin1(name)); }

    // The server's messages of a run: (status, message, file name).
    void messages(const QList<QVariantList>& rows)
    {
        // The file_name column ties a row to its file, and the order of the rows matters because a
        // file's first row decides where it is moved. In the rows used here status 0 is a success
        // and a negative status a failure.
        db.on(QStringLiteral("interface_manual_workspace_msg_get"),
              Response::rows({QStringLiteral("sqlstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"),
                              QStringLiteral("file_name")},
                             rows));
    }

    // Ends in a slash, so tests append a file name directly; its length including that slash is
    // also what the mail test expects as a call argument.
    QString folder;
    // QPointer turns null when the screen is destroyed, which is what lets TearDown test it before
    // unloading.
    QPointer<frmAutoUpload> screen;
};

} // namespace

// Takes one open screen through no folder, a folder that does not exist, a good folder and a
// changed pattern. Each step replaces the tree, so the key lists are compared whole and a node
// left from the step before would fail them.
TEST_F(AutoUploadTest, FolderCheckNodesAndTheFileListByPattern)
{
    // SetUp chose DEMO; it has to be cleared before open() so the screen starts without a client
    // and therefore without a data folder.
    g_sCurrentClient.clear();
    open();
    EXPECT_EQ(nodeKeys(screen), QStringList{QStringLiteral("INIT_DIR1")});
    EXPECT_EQ(nodeText(screen, QStringLiteral("INIT_DIR1")), QStringLiteral("DATA path has not been set in the Windows Registry!"));
    EXPECT_FALSE(button("cmdUpload")->isEnabled());

    // A missing folder is reported, never made.
    interfaceParam(QStringLiteral("FTP_IMPORT"), dir.path() + QStringLiteral("/nowhere"));
    // Choosing the client again makes the screen read the parameter just changed.
    chooseClient();
    EXPECT_EQ(nodeKeys(screen), QStringList{QStringLiteral("INIT_DIR2")});
    // The message shows the path with a backslash added to it, which is why the expected text
    // mixes both kinds of slash.
    EXPECT_EQ(nodeText(screen, QStringLiteral("INIT_DIR2")), dir.path() + QStringLiteral("/nowhere\\ is not a valid directory!"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/nowhere")));

    // The default pattern, case ignored, name order; UPLOADED and ERROR made.
    interfaceParam(QStringLiteral("FTP_IMPORT"), folder);
    // PCKX.TXT has the right start but the wrong extension, ORD1.CSV the reverse, and the
    // remaining three differ in letter case. A case-sensitive match would lose pck2.csv or
    // PCK1.CSV.
    for (const char* name : {"pck2.csv", "PCK1.CSV", "PCKX.TXT", "ORD1.CSV", "PCK10.csv"})
        writeBytes(folder + QString::fromLatin1(name), "x");
    chooseClient();
    // The order is by character and not by number: PCK10 precedes pck2 because "1" sorts before
    // "2", and the node keys keep the letter case of the file on disk.
    EXPECT_EQ(nodeKeys(screen), (QStringList{QStringLiteral("PK-PCK1.CSV"), QStringLiteral("PK-PCK10.csv"),
                                             QStringLiteral("PK-pck2.csv")}));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("UPLOADED")).isDir());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("ERROR")).isDir());
    EXPECT_TRUE(button("cmdUpload")->isEnabled());
    // No run has taken place yet, so there is no log to view even though the upload itself is
    // already allowed.
    EXPECT_FALSE(button("cmdViewLog")->isEnabled());
    EXPECT_EQ(ctl<Label>(screen, QStringLiteral("lblDataDir"))->Caption(), QStringLiteral("Data Folder: ") + folder);

    // Windows wildcards, several patterns.
    interfaceParam(QStringLiteral("FILENAME_PATTERN"), QStringLiteral("ORD?.csv; *.txt"));
    screen->cmdGet();
    EXPECT_EQ(nodeKeys(screen), (QStringList{QStringLiteral("PK-ORD1.CSV"), QStringLiteral("PK-PCKX.TXT")}));

    // A node's View: the file in the data folder.
    screen->TreeView_NodeClick(ctl<TreeView>(screen, QStringLiteral("TreeView"))->Nodes().Item(QStringLiteral("PK-ORD1.CSV")));
    EXPECT_EQ(button("cmdView")->Caption(), QStringLiteral("View ORD1.CSV"));
    // The caption is for the user, while the tag carries the full path that belongs to the node.
    EXPECT_EQ(controls::tag(button("cmdView")), folder + QStringLiteral("ORD1.CSV"));
}

// PCK1.CSV succeeds first and fails later, PCK2.CSV fails outright, and a third name comes from
// the server alone. Between them they show that the logs take messages row by row, while the move
// and the tree work per file.
TEST_F(AutoUploadTest, ARunStagesProcessesLogsMovesAndShowsTheResults)
{
    writeBytes(folder + QStringLiteral("PCK1.CSV"), "line one\r\nline two\r\n");
    writeBytes(folder + QStringLiteral("PCK2.CSV"), "bad line\r\n");
    // UPLOADED already holds a file of the same name and a _bkp1, so the older file has to go to
    // _bkp2. Reusing _bkp1 would overwrite the oldest copy.
    writeBytes(folder + QStringLiteral("UPLOADED/PCK1.CSV"), "older");
    writeBytes(folder + QStringLiteral("UPLOADED/PCK1.CSV_bkp1"), "oldest");
    const QString f1 = folder + QStringLiteral("PCK1.CSV");
    const QString f2 = folder + QStringLiteral("PCK2.CSV");
    // Five rows for three names. PCK1.CSV has two successes around a failure, which separates
    // "first message" from "any message" in the checks below.
    messages({{0, QStringLiteral("Order SO1 created"), QStringLiteral("2 lines"), f1},
              {-1, QStringLiteral("Line 3 failed"), QStringLiteral("x"), f1},
              {0, QStringLiteral("Order SO2 created"), QString(), f1},
              {-5, QStringLiteral("Item unknown"), QStringLiteral("ITEM9"), f2},
              {-1, QStringLiteral("Outside"), QString(), QStringLiteral("..\\outside.csv")}});
    // Lies one level above the data folder, exactly where "..\outside.csv" leads, so a move that
    // followed the server's name would have a real file to take.
    writeBytes(dir.path() + QStringLiteral("/outside.csv"), "not ours");
    open();
    // Drops the calls made while opening, so the counts below belong to the run alone.
    db.clearCalls();
    // Must be queued before the click, because the question is asked inside the click handler.
    ui().queueAnswer(platform::vbYes);
    QTest::mouseClick(button("cmdUpload"), Qt::LeftButton);

    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("Commence Uploading?"));
    const QString user = QStringLiteral("N'ADMIN'");
    EXPECT_EQ(db.textsTo(QStringLiteral("interface_manual_workspace_msg_delete")),
              QStringList{QStringLiteral("interface_manual_workspace_msg_delete  N'ADMIN'")});
    // One call per line of text: two from PCK1.CSV and one from PCK2.CSV.
    EXPECT_EQ(db.textsTo(QStringLiteral("interface_manual_workspace_update")).size(), 3);
    // The processing call names the client, the option and the user but no file, so two files give
    // two identical texts.
    EXPECT_EQ(db.textsTo(QStringLiteral("bi_upload_option")),
              QStringList(2, QStringLiteral("bi_upload_option  N'DEMO',  N'UPLOAD PICKLIST',  N'ADMIN'")));

    // Logs: one line per file, every success, every failure.
    const QString l1 = f1 + QStringLiteral(" : Order SO1 created - 2 lines");
    EXPECT_EQ(lines(screen->uploadLog()), (QStringList{l1, f2 + QStringLiteral(" : Item unknown - ITEM9"),
                                                       QStringLiteral("..\\outside.csv : Outside - ")}));
    // The row without a second message still ends in " - ", because the separator is written
    // regardless.
    EXPECT_EQ(lines(screen->successLog()), (QStringList{l1, f1 + QStringLiteral(" : Order SO2 created - ")}));
    // The three negative rows: -1 and -5 for the two files and -1 for the outside name.
    EXPECT_EQ(lines(screen->errorLog()).size(), 3);

    // Moves: once per file, by its first message; an older file kept as the next _bkp.
    EXPECT_EQ(readBytes(folder + QStringLiteral("UPLOADED/PCK1.CSV")), QByteArray("line one\r\nline two\r\n"));
    EXPECT_EQ(readBytes(folder + QStringLiteral("UPLOADED/PCK1.CSV_bkp2")), QByteArray("older"));
    EXPECT_EQ(readBytes(folder + QStringLiteral("ERROR/PCK2.CSV")), QByteArray("bad line\r\n"));
    EXPECT_FALSE(QFileInfo::exists(f1));
    EXPECT_FALSE(QFileInfo::exists(f2));

    // The tree: headings, one node per file under each heading it reached.
    EXPECT_EQ(nodeKeys(screen), (QStringList{QStringLiteral("ALL"), QStringLiteral("ERROR"), QStringLiteral("SUCCESS"),
                                             QStringLiteral("AS-PCK1.CSV"), QStringLiteral("SS-PCK1.CSV"),
                                             QStringLiteral("AE-PCK1.CSV"), QStringLiteral("AS-PCK2.CSV"),
                                             QStringLiteral("AE-PCK2.CSV"), QStringLiteral("AS-..\\outside.csv"),
                                             QStringLiteral("AE-..\\outside.csv")}));
    // A name from the server that leads out of the data folder moves nothing.
    EXPECT_EQ(readBytes(dir.path() + QStringLiteral("/outside.csv")), QByteArray("not ours"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("ERROR/outside.csv")));
    EXPECT_EQ(nodeText(screen, QStringLiteral("AE-PCK2.CSV")), f2 + QStringLiteral(" - Item unknown (Error code: -5)"));
    EXPECT_EQ(nodeText(screen, QStringLiteral("AS-PCK1.CSV")), f1 + QStringLiteral(" Processed"));
    auto* status = ctl<StatusBar>(screen, QStringLiteral("StatusBar"));
    // Counts the files uploaded and not the names in the messages, so the third name does not
    // raise it to 3.
    EXPECT_EQ(status->Panels().Item(1)->Text(), QStringLiteral("File:  2 processed"));
    EXPECT_EQ(status->Panels().Item(3)->Text(), QStringLiteral("Uploading Completed."));
    EXPECT_EQ(button("cmdView")->Caption(), QStringLiteral("View Log"));
    EXPECT_TRUE(button("cmdViewError")->isEnabled());
    EXPECT_TRUE(button("cmdUpload")->isEnabled());

    screen->TreeView_NodeClick(ctl<TreeView>(screen, QStringLiteral("TreeView"))->Nodes().Item(QStringLiteral("AE-PCK2.CSV")));
    // After the move the node points at the file's new place under ERROR. The tag keeps a
    // backslash, and the double click below turns it into a local URL with forward slashes.
    EXPECT_EQ(controls::tag(button("cmdView")), folder + QStringLiteral("ERROR\\PCK2.CSV"));
    screen->TreeView_DblClick();
    ASSERT_EQ(ui().openedUrls().size(), 1);
    EXPECT_EQ(ui().openedUrls().first().toLocalFile(), folder + QStringLiteral("ERROR/PCK2.CSV"));
}

TEST_F(AutoUploadTest, ATimerTickDuringARunDoesNothingAndTheTimerRunsEveryInterfaceClient)
{
    writeBytes(folder + QStringLiteral("PCK1.CSV"), "ab\r\ncd\r\n");
    // Registered before open() because the timer's state is checked straight after it.
    db.on(QStringLiteral("get_system_config"), Response::row({QStringLiteral("cfg_value")}, {QStringLiteral("Y")}));
    open();
    EXPECT_TRUE(screen->Timer1()->isActive());
    EXPECT_EQ(screen->Timer1()->interval(), 65535);
    db.clearCalls();

    // The tick lands while the run stages the file's lines.
    int ticksSeenBusy = 0;
    // A zero-delay shot waits for the event loop, and Timer1_Timer below is called directly, so
    // the lambda can run before that call returns only if the run itself processes events.
    // ticksSeenBusy staying 0 would mean the overlap was not tested at all.
    QTimer::singleShot(0, screen, [&] {
        if (screen->busy())
            ++ticksSeenBusy;
        screen->Timer1_Timer();
    });
    screen->Timer1_Timer();
    EXPECT_EQ(ticksSeenBusy, 1);
    // The nested tick would have made both counts 2 had it started a run of its own.
    EXPECT_EQ(db.count(QStringLiteral("interface_manual_workspace_msg_delete")), 1);
    EXPECT_EQ(db.count(QStringLiteral("bi_upload_option")), 1);
    EXPECT_FALSE(screen->busy());
    EXPECT_TRUE(ui().prompts().isEmpty()); // no question from the timer

    // Nothing waiting: the tick leaves Upload Orders disabled and runs nothing.
    db.clearCalls();
    // Whether or not the run left the file in place, after this the folder has nothing that fits
    // the pattern.
    QFile::remove(folder + QStringLiteral("PCK1.CSV"));
    screen->Timer1_Timer();
    EXPECT_EQ(db.count(QStringLiteral("bi_upload_option")), 0);
    EXPECT_FALSE(button("cmdUpload")->isEnabled());
}

// With ORDER_UPLOAD set, the lines are staged under the file's path and the client's own procedure
// is called with that path in place of bi_upload_option. The second half repeats the run with a
// name that must be turned down.
TEST_F(AutoUploadTest, TwoStageUploadStagesUnderThePathAndRunsOnlyAPlainProcedure)
{
    const QString file = folder + QStringLiteral("PCK1.CSV");
    writeBytes(file, "ab\ncd\n");
    interfaceParam(QStringLiteral("ORDER_UPLOAD"), QStringLiteral("cust_order_upload"));
    // Goes with the bare LF endings written above: "ab\ncd\n" is to be staged as two lines, "ab"
    // and "cd".
    interfaceParam(QStringLiteral("LINE_TERMINATOR"), QStringLiteral("LF"));
    db.on(QStringLiteral("validate_procedure"), Response::status(0));
    open();
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    screen->cmdUpload_Click();
    // Renders the path as an SQL argument by the same routine the exports of text values use, so
    // quoting in the expected call does not depend on where the temporary folder lies.
    const QString path = Sql_Value(file, QStringLiteral("C"));
    const QString update = QStringLiteral("interface_manual_workspace_update ");
    const QString demo = QStringLiteral("DEMO");
    const QString admin = QStringLiteral("ADMIN");
    // The file path is passed twice, on both sides of the line's text, and the calls follow the
    // order of the lines in the file.
    EXPECT_EQ(db.textsTo(QStringLiteral("interface_manual_workspace_update")),
              (QStringList{framework::callText(update, {demo, file, QStringLiteral("ab"), file, admin}),
                           framework::callText(update, {demo, file, QStringLiteral("cd"), file, admin})}));
    EXPECT_EQ(db.textsTo(QStringLiteral("cust_order_upload")),
              QStringList{QStringLiteral("cust_order_upload") + path + QStringLiteral(",  N'ADMIN',  N'N'")});
    // The client's procedure takes the place of the standard one and is not run in addition to it.
    EXPECT_EQ(db.count(QStringLiteral("bi_upload_option")), 0);

    // A name that is not a plain procedure is not run.
    writeBytes(file, "ab\n");
    interfaceParam(QStringLiteral("ORDER_UPLOAD"), QStringLiteral("x; drop table y"));
    // The file has just been written anew, so the list is refreshed before the second run.
    screen->cmdGet();
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    screen->cmdUpload_Click();
    EXPECT_EQ(db.count(QStringLiteral("x")), 0);
    EXPECT_TRUE(ui().prompts().contains(QStringLiteral("Stored procedure INVALID. Please contact implementation team.\r\r • x; drop table y")));
}

TEST_F(AutoUploadTest, TheUploadMessageMailUnderMapiGoesWithoutAnAttachment)
{
    testsupport::RecordingMail mail;
    g_sEmailMethod = QStringLiteral("MAPI");
    db.on(QStringLiteral("email_address_get"), Response::row({QStringLiteral("email")}, {QStringLiteral("orders@demo.example")}));
    // The second row repeats the line and header and has a null detail, which checks that repeated
    // texts are printed once and that a null becomes an empty line.
    db.on(QStringLiteral("email_interface_upload_msg_get"),
          Response::rows({QStringLiteral("email_line1"), QStringLiteral("header1"), QStringLiteral("detail1")},
                         {{QStringLiteral("Line 1"), QStringLiteral("Header"), QStringLiteral("PCK1.CSV - 0")},
                          {QStringLiteral("Line 1"), QStringLiteral("Header"), QVariant()}}));
    db.on(QStringLiteral("get_warehouse"), Response::row({QStringLiteral("Description")}, {QStringLiteral("Main Warehouse")}));
    db.on(QStringLiteral("get_user_profile"), Response::row({QStringLiteral("UserName")}, {QStringLiteral("Admin User")}));
    open();
    db.clearCalls();
    screen->Email_Upload_Messages(QStringLiteral("DEMO"));
    // The third argument is the length of the data folder's path, sent as a bare number without
    // quotes.
    EXPECT_EQ(db.textsTo(QStringLiteral("email_interface_upload_msg_get")),
              QStringList{QStringLiteral("email_interface_upload_msg_get  N'ADMIN',  N'DEMO', ")
                          + QString::number(folder.size())});
    ASSERT_EQ(mail.sent().size(), 1);
    const auto& sent = mail.sent().first();
    EXPECT_EQ(sent.kind, testsupport::RecordingMail::Kind::Composer);
    EXPECT_EQ(sent.message.subject, QStringLiteral("Interface Upload Messages DEMO"));
    EXPECT_TRUE(sent.message.attachments.isEmpty());
    EXPECT_EQ(sent.message.body,
              QStringLiteral("Line 1\r\rHeader\rPCK1.CSV - 0\r\n\r\n\r\r\rImmediate attention is required for negative "
                             "Msg Code.\r\rAdmin User\rMain Warehouse\r\r\r(This email is generated by TORVEKA ZEV.)\r\r"
                             "\r\rSend by Admin User"));
    EXPECT_TRUE(ui().prompts().isEmpty());
}
