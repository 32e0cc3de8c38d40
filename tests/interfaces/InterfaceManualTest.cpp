// The manual interface screen over the recording database: the modes with their method
// lists, the file-type rule, Go's checks in order, the import run (stage, process, logs by
// the test clock, "_backup" moves), the parameter rows, the standard export with each box
// typed (a code with leading zeros stays text) and its text file, and the user-defined
// export run.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "interfaces/frmInterfaceManual.h"
#include "platform/Xlsx.h"
#include "tests/interfaces/InterfacesFixture.h"

#include <QPointer>
#include <QRegularExpression>

using namespace ifctest;
using namespace controls;

namespace {

// Column names of the method list; the canned rows below give their values in this order. The last
// one, run_kind, decides which run Go starts: STD for a standard import or export, UDF for a
// user-defined export.
const QStringList kMethodColumns{QStringLiteral("upload_code"), QStringLiteral("file_type"), QStringLiteral("upload_desc"),
                                 QStringLiteral("upload_file"), QStringLiteral("run_kind")};

// Splits a log at its CR LF ends. A closing line end leaves one empty piece, which is dropped:
// "a", "b" each with a line end split into three pieces and give two lines. Empty content gives no
// lines, so sizes can be compared with the number of entries.
QStringList logLines(const QString& path)
{
    QStringList out = QString::fromLatin1(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Holds the canned server side of the screen and short ways to its controls. SetUp answers the
// method lists, method details and structures for each mode; a test may replace an answer, then
// calls open(), chooseMethod() and the screen's Go, and checks the recorded calls, messages, logs
// and files. Value rows have to be set with selections() before the method is chosen, since the
// choice is what fetches them.
class InterfaceManualTest : public InterfacesTest {
protected:
    void SetUp() override
    {
        InterfacesTest::SetUp();
        g_sCurrentClient = QStringLiteral("DEMO");
        const QStringList methodTitles{QStringLiteral("Method"), QStringLiteral("File Type"), QStringLiteral("Description"),
                                       QStringLiteral("Default File"), QStringLiteral("Kind")};
        // One title layout for each mode's method list; the key ending in ALL serves the screen
        // opened without a Tag.
        for (const char* key : {"INTERFACEMANUALIMPORT", "INTERFACEMANUALEXPORT", "INTERFACEMANUALALL"})
            layout(QString::fromLatin1(key), methodTitles);
        layout(QStringLiteral("INTERFACEMANUAL"), {QStringLiteral("Seq"), QStringLiteral("Field Name"), QStringLiteral("Type"),
                                                   QStringLiteral("Size"), QStringLiteral("Remark")});
        // The general answer, for calls without a mode: a single user-defined method with no file
        // type. The longer texts below answer the import and export modes with lists of their own.
        db.on(QStringLiteral("EXEC upload_parameter_get "),
              Response::rows(kMethodColumns, {{QStringLiteral("DEMO_STOCK"), QVariant(), QStringLiteral("Stock by item"),
                                               QStringLiteral("DEMO_STOCK.CSV"), QStringLiteral("UDF")}}));
        db.on(QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALIMPORT',  N'UPLOAD'"),
              Response::rows(kMethodColumns, {{QStringLiteral("PICKLIST"), QStringLiteral("TEXT"), QStringLiteral("Pick lists"),
                                               QStringLiteral("PCKDEMO.CSV"), QStringLiteral("STD")}}));
        db.on(QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALEXPORT',  N'EXPORT'"),
              Response::rows(kMethodColumns,
                             {{QStringLiteral("STOCKCOUNT"), QStringLiteral("EXCEL"), QStringLiteral("Stock count"),
                               QStringLiteral("STOCKCOUNT.XLS"), QStringLiteral("STD")},
                              {QStringLiteral("DEMO_STOCK"), QVariant(), QStringLiteral("Stock by item"),
                               QStringLiteral("DEMO_STOCK.CSV"), QStringLiteral("UDF")}}));
        const QStringList detail{QStringLiteral("file_type"), QStringLiteral("upload_desc"), QStringLiteral("upload_file")};
        // The stored default has a folder and the extension TXT, while the file box is expected to
        // show PCKDEMO.CSV directly in the data folder. This keeps the tests sensitive to both the
        // folder and the extension.
        db.on(QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALIMPORT',  N'PICKLIST'"),
              Response::row(detail, {QStringLiteral("TEXT"), QStringLiteral("Pick lists"), QStringLiteral("IMPORT\\PCKDEMO.TXT")}));
        db.on(QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALEXPORT',  N'STOCKCOUNT'"),
              Response::row(detail, {QStringLiteral("EXCEL"), QStringLiteral("Stock count"), QStringLiteral("STOCKCOUNT.XLS")}));
        db.on(QStringLiteral("interface_structure_help_get"),
              Response::rows({QStringLiteral("seq_no"), QStringLiteral("Field_Name"), QStringLiteral("field_type"),
                              QStringLiteral("field_size"), QStringLiteral("Remark")},
                             {{1, QStringLiteral("ORDER_NO"), QStringLiteral("C"), 20, QVariant()},
                              {2, QStringLiteral("QTY"), QStringLiteral("N"), 12, QStringLiteral("Above 0")}}));
        // By default a method has no value rows, and the screen then offers row 1 as the client
        // row with the current client.
        selections({});
    }

    // Unloading first lets the screen write the end of its session log while the fixture's folders
    // and answers are still in place.
    void TearDown() override
    {
        if (screen)
            screen->Unload();
        flushEvents();
        InterfacesTest::TearDown();
    }

    // Show and activate come after the Tag, since the first activation fixes the mode for the life
    // of the screen. A test that opens a second screen unloads the first itself, because the
    // pointer then refers to the new one.
    frmInterfaceManual* open(const QString& tag)
    {
        screen = new frmInterfaceManual;
        screen->setTag(tag);
        screen->Show();
        screen->activate();
        return screen;
    }

    // The value rows the next method choice gets: caption, field code, value.
    void selections(const QList<QVariantList>& rows)
    {
        db.on(QStringLiteral("udf_export_select_get"),
              Response::rows({QStringLiteral("select_name"), QStringLiteral("select_field"),
                              QStringLiteral("select_operator"), QStringLiteral("select_value")},
                             rows));
    }

    // Setting the row alone is not a choice: the Click signal starts the look-up, and the row has
    // to be current by then. Row 0 is the title row, so the first method is row 1.
    void chooseMethod(int row)
    {
        auto* grid = ctl<FlexGrid>(screen, QStringLiteral("grdInterfaceMethod"));
        grid->setRow(row);
        emit grid->Click();
    }

    // The parameter controls are arrays indexed from 1: box i, its frame and its label belong to
    // the same parameter row.
    TextBox* box(int i) const { return ctl<TextBox>(screen, QStringLiteral("txtParam"), i); }
    Frame* row(int i) const { return ctl<Frame>(screen, QStringLiteral("fraParam"), i); }
    ComboBox* fileBox() const { return ctl<ComboBox>(screen, QStringLiteral("cboFileName")); }
    ComboBox* typeBox() const { return ctl<ComboBox>(screen, QStringLiteral("cboFileType")); }
    // The line of guidance on the screen itself, not a message box; those are read through ui().
    QString prompt() const { return ctl<Label>(screen, QStringLiteral("lblRecords"))->Caption(); }
    QString tmp(const QString& name) const { return dir.path() + QStringLiteral("/tmp/") + name; }

    QPointer<frmInterfaceManual> screen;
};

} // namespace

// Opens the screen once for each tag and checks what the mode decides: the method list asked for,
// the View button, the file types, the guidance line and the session log. A last opening then
// looks at the client row of the import mode.
TEST_F(InterfaceManualTest, TheModeComesFromTheTagAtTheFirstActivation)
{
    struct Case {
        QString tag, mode, listCall;
        bool view, typeEnabled;
        QStringList types;
        QString prompt;
    };
    // Only the export mode lets the user pick a file type. The others start with an empty,
    // disabled list. The case without a Tag has an empty mode and asks for its list without
    // arguments.
    const QList<Case> cases{
        {QStringLiteral("g_fImport"), QStringLiteral("IMPORT"),
         QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALIMPORT',  N'UPLOAD'"), true, false, {},
         QStringLiteral("Select File to Import From")},
        {QStringLiteral("g_fExport"), QStringLiteral("EXPORT"),
         QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALEXPORT',  N'EXPORT'"), false, true,
         {QStringLiteral("EXCEL"), QStringLiteral("TEXT")}, QStringLiteral("Select File to Export To")},
        {QString(), QString(), QStringLiteral("EXEC upload_parameter_get "), false, false, {},
         QStringLiteral("Processing Records...")},
    };
    for (const Case& c : cases) {
        db.clearCalls();
        open(c.tag);
        EXPECT_EQ(screen->mode(), c.mode);
        // Two layouts are fetched in this order: the structure grid's fixed key, then the method
        // list's key with the mode added. An empty mode gives INTERFACEMANUALALL.
        EXPECT_EQ(db.textsTo(QStringLiteral("system_gridtitle_get")),
                  (QStringList{QStringLiteral("system_gridtitle_get  N'INTERFACEMANUAL'"),
                               QStringLiteral("system_gridtitle_get  N'INTERFACEMANUAL") + (c.mode.isEmpty() ? QStringLiteral("ALL") : c.mode)
                                   + u'\''}))
            << c.mode.toStdString();
        EXPECT_EQ(db.textsTo(QStringLiteral("upload_parameter_get")), QStringList{c.listCall});
        EXPECT_EQ(ctl<CommandButton>(screen, QStringLiteral("cmdView"))->Visible(), c.view);
        EXPECT_EQ(typeBox()->Enabled(), c.typeEnabled);
        QStringList types;
        for (int i = 0; i < typeBox()->ListCount(); ++i)
            types << typeBox()->List(i);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(prompt(), c.prompt);
        // The run log is the user's own: a new file named by the mode and a part nobody
        // can foretell, in the user's folder, readable by the user alone.
        const QString log = screen->uploadLog();
        // The path passed in ends with a slash, so its absolute path is the tmp folder itself,
        // which has to be the log's folder.
        EXPECT_EQ(QFileInfo(log).absolutePath(), QFileInfo(tmp(QString())).absolutePath());
        // With an empty mode the name simply begins with _UPLOAD-; the eight letters or digits
        // after the dash differ between runs, so only their form is checked.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1_UPLOAD-[A-Za-z0-9]{8}\\.TXT$").arg(c.mode))
                        .match(QFileInfo(log).fileName())
                        .hasMatch())
            << log.toStdString();
        // Qt can report the current user's rights beside the owner's, so those bits are masked
        // out. What is left has to be owner read and write exactly, which leaves no right for the
        // group or for others.
        EXPECT_EQ(QFileInfo(log).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Opening writes one line at once. The clock's 14:05:09 is written on a twelve-hour dial
        // as 02:05:09pm.
        EXPECT_EQ(logLines(log), QStringList{QStringLiteral("Import Session started at 12 Dec 2026 02:05:09pm")});
        // The mode stays whatever the Tag becomes.
        screen->setTag(QStringLiteral("g_fExport"));
        // A second activation with another Tag must change nothing. The case without a Tag shows
        // that an empty mode is a decided mode too, not one still waiting for a Tag.
        screen->Form_Activate();
        EXPECT_EQ(screen->mode(), c.mode);
        screen->Unload();
        flushEvents();
        // The closing line is written by Unload, so the log is read by the path kept from before;
        // the screen itself is gone by now.
        EXPECT_EQ(logLines(log).last(),
                  QStringLiteral("Import Session ended at 12 Dec 2026 02:05:09pm"));
    }
    // The import mode's client row, filled with the current client.
    open(QStringLiteral("g_fImport"));
    EXPECT_TRUE(row(1)->Visible());
    EXPECT_EQ(box(1)->Text(), QStringLiteral("DEMO"));
    // The structures are enabled because the client row is already filled.
    EXPECT_TRUE(ctl<Frame>(screen, QStringLiteral("fraInterface"))->isEnabled());
    // Both archive folders exist before a run has moved anything into them.
    EXPECT_TRUE(QFileInfo(data(QStringLiteral("UPLOADED"))).isDir());
    EXPECT_TRUE(QFileInfo(data(QStringLiteral("ERROR"))).isDir());
    // Midnight is hour 12 with am, and the day keeps two digits: 00:07:03 on 5 January becomes 05
    // Jan 2026 12:07:03am.
    EXPECT_EQ(frmInterfaceManual::logStamp(QDateTime(QDate(2026, 1, 5), QTime(0, 7, 3))),
              QStringLiteral("05 Jan 2026 12:07:03am"));
}

// Follows a choice through its three look-ups to the file box, in each mode in turn. The import
// takes the method's default file, the export makes up a name, and the screen without a Tag leaves
// the mode open in its call.
TEST_F(InterfaceManualTest, ChoosingAMethodAndTheFileTypeRule)
{
    open(QStringLiteral("g_fImport"));
    db.clearCalls();
    chooseMethod(1);
    // The order matters here: the method's details, then its file structure, then its value rows.
    // Later calls, if there are any, are left out of the comparison.
    EXPECT_EQ(db.texts().mid(0, 3),
              (QStringList{QStringLiteral("EXEC upload_parameter_get  N'INTERFACEMANUALIMPORT',  N'PICKLIST'"),
                           QStringLiteral("interface_structure_help_get  N'PICKLIST'"),
                           QStringLiteral("udf_export_select_get N'PICKLIST'")}));
    EXPECT_EQ(screen->methodCode(), QStringLiteral("PICKLIST"));
    EXPECT_EQ(screen->runKind(), QStringLiteral("STD"));
    EXPECT_EQ(typeBox()->Text(), QStringLiteral("TEXT"));
    // The default file in the data folder, with its type's extension.
    EXPECT_EQ(fileBox()->Text(), platform::joinPath(g_oLogin->DataPath(), QStringLiteral("PCKDEMO.CSV")));
    auto* structure = ctl<FlexGrid>(screen, QStringLiteral("grdStructure"));
    // Two fields and the title row make 3. Columns count from 0, so cell 2, 4 is the remark of the
    // second field, QTY.
    EXPECT_EQ(structure->Rows(), 3);
    EXPECT_EQ(structure->TextMatrix(2, 4), QStringLiteral("Above 0"));

    // Exports: the client and the time make the name; the type its extension.
    screen->Unload();
    flushEvents();
    open(QStringLiteral("g_fExport"));
    chooseMethod(1);
    EXPECT_TRUE(row(1)->Visible());
    // DEMO, then the clock as 20261212140509, then XLS because the method's type is EXCEL. The
    // method's own default, STOCKCOUNT.XLS, is not used.
    EXPECT_EQ(fileBox()->Text(), platform::joinPath(g_oLogin->DataPath(), QStringLiteral("DEMO20261212140509.XLS")));
    // Index 0 is EXCEL and 1 is TEXT. The change swaps the extension at once, without a new method
    // choice.
    typeBox()->setListIndex(1);
    EXPECT_EQ(fileBox()->Text(), platform::joinPath(g_oLogin->DataPath(), QStringLiteral("DEMO20261212140509.CSV")));
    EXPECT_EQ(typeBox()->Text(), QStringLiteral("TEXT")); // the user's choice stays for the next method
    chooseMethod(2);
    EXPECT_EQ(screen->runKind(), QStringLiteral("UDF"));

    // The untagged screen asks for the method in any set.
    screen->Unload();
    flushEvents();
    open(QString());
    db.clearCalls();
    chooseMethod(1);
    // With no mode the first argument is NULL, so the method is looked up by its code alone.
    EXPECT_EQ(db.texts().value(0), QStringLiteral("EXEC upload_parameter_get NULL,  N'DEMO_STOCK'"));
    // A list of its title row only: the file fields emptied, nothing else.
    fileBox()->setText(QStringLiteral("x"));
    // Leaves the title row only, so the click on row 0 has no method behind it. The method chosen
    // before stays chosen, as the last check shows.
    ctl<FlexGrid>(screen, QStringLiteral("grdInterfaceMethod"))->setRows(1);
    chooseMethod(0);
    EXPECT_EQ(fileBox()->Text(), QString());
    EXPECT_EQ(screen->methodCode(), QStringLiteral("DEMO_STOCK"));
}

// Each case fails at one check and has valid input for those before it, so the single message
// shows which check stopped Go. Style and title are compared as well, because they differ between
// the checks.
TEST_F(InterfaceManualTest, GoChecksInOrder)
{
    struct Case {
        QString tag;
        int method; // the row chosen, 0 none
        QString client, type, file;
        QString prompt;
        int style;
        QString title;
    };
    const QString app = g_sAppTitle;
    const QString existing = data(QStringLiteral("there.csv"));
    // A real file, so that cases about something else do not stop at the missing-file check, and
    // so that the last case has something to overwrite.
    writeBytes(existing, "x");
    // A client of one blank counts as none. With type EXCEL an xlsx name is refused, with a plain
    // OK box and no title. An import needs its file to exist, while an export asks before it
    // replaces one.
    const QList<Case> cases{
        {QStringLiteral("g_fImport"), 0, QStringLiteral("DEMO"), QString(), existing, QString(), 0, QString()}, // no run kind: nothing
        {QStringLiteral("g_fImport"), 1, QStringLiteral(" "), QString(), existing, QStringLiteral("Error! Invalid Client selected."),
         platform::vbCritical, app},
        {QStringLiteral("g_fExport"), 1, QStringLiteral("DEMO"), QStringLiteral("EXCEL"), data(QStringLiteral("a.xlsx")),
         QStringLiteral("Please specify Excel file to upload!"), platform::vbOKOnly, QString()},
        {QStringLiteral("g_fImport"), 1, QStringLiteral("DEMO"), QString(), data(QStringLiteral("none.csv")),
         QStringLiteral("Error! File not found."), platform::vbCritical, app},
        {QStringLiteral("g_fExport"), 1, QStringLiteral("DEMO"), QStringLiteral("TEXT"), existing,
         QStringLiteral("Warning: File already exists. Overwrite existing file?"), platform::vbYesNoCancel + platform::vbCritical,
         app},
    };
    for (const Case& c : cases) {
        open(c.tag);
        if (c.method > 0)
            chooseMethod(c.method);
        // The fields are filled in this order because choosing a method resets the client and file
        // boxes, and changing the type rewrites the extension. The file name has to come last to
        // reach Go as given.
        box(1)->setText(c.client);
        if (!c.type.isEmpty())
            typeBox()->setListIndex(c.type == u"EXCEL" ? 0 : 1);
        fileBox()->setText(c.file);
        ui().clear();
        db.clearCalls();
        // The question is put inside Go, so its answer must be waiting beforehand.
        ui().queueAnswer(platform::vbCancel); // the overwrite question's answer
        screen->cmdGo_Click();
        if (c.prompt.isEmpty()) {
            EXPECT_TRUE(ui().messages().isEmpty());
        } else {
            // The size is asserted first, because first() on an empty list is not allowed.
            ASSERT_EQ(ui().messages().size(), 1) << c.prompt.toStdString();
            EXPECT_EQ(ui().messages().first().prompt, c.prompt);
            EXPECT_EQ(ui().messages().first().style, c.style);
            EXPECT_EQ(ui().messages().first().title, c.title);
        }
        // Nothing reaches the server and no run is logged before the checks pass.
        EXPECT_EQ(db.count(QStringLiteral("interface_manual_workspace")) + db.count(QStringLiteral("exec ")), 0);
        // The one line is the session start written at opening; a run would have added its own.
        EXPECT_EQ(logLines(screen->uploadLog()).size(), 1);
        screen->Unload();
        flushEvents();
    }
    // The untagged screen refuses a standard method after the other checks.
    db.on(QStringLiteral("EXEC upload_parameter_get "),
          Response::rows(kMethodColumns, {{QStringLiteral("PICKLIST"), QStringLiteral("TEXT"), QString(), QString(),
                                           QStringLiteral("STD")}}));
    // The general list now holds a standard method, which neither imports nor exports without a
    // mode. Client and file checks pass first, then Go refuses it and leaves the screen enabled.
    open(QString());
    chooseMethod(1);
    box(1)->setText(QStringLiteral("DEMO"));
    ui().clear();
    screen->cmdGo_Click();
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Invalid Import / Export Option")});
    EXPECT_TRUE(screen->isEnabled());
}

// Runs the same file name five times on one screen, three successes and then two failures, so that
// the archive names and the logs build up and can be checked together at the end.
TEST_F(InterfaceManualTest, AnImportIsStagedProcessedArchivedAndLogged)
{
    const QString file = data(QStringLiteral("PCKDEMO.CSV"));
    open(QStringLiteral("g_fImport"));
    chooseMethod(1);
    ASSERT_EQ(fileBox()->Text(), platform::joinPath(g_oLogin->DataPath(), QStringLiteral("PCKDEMO.CSV")));
    // One complete run. The file is written afresh because each run moves it out of the data
    // folder, the server's answer is set before Go, and the clearing limits the checks to this
    // run.
    auto run = [&](const QByteArray& content, const Response& answer) {
        writeBytes(file, content);
        db.on(QStringLiteral("bi_upload_option"), answer);
        db.clearCalls();
        ui().clear();
        screen->cmdGo_Click();
    };
    run("SO1,CUST01,ITEM001,5\r\n", Response::status(0, QStringLiteral("File uploaded: 1 lines, 1 orders.")));
    // Compares all calls from the delete onwards. The workspace of this client and user is emptied
    // first, so that old lines cannot be processed again; then each file line is stored without
    // its line end, and last the whole is processed.
    EXPECT_EQ(db.texts().mid(db.texts().indexOf(QStringLiteral("interface_manual_workspace_delete  N'DEMO',  N'ADMIN'"))),
              (QStringList{QStringLiteral("interface_manual_workspace_delete  N'DEMO',  N'ADMIN'"),
                           QStringLiteral("interface_manual_workspace_update  N'DEMO',  N'PICKLIST',  N'SO1,CUST01,ITEM001,5',  N'")
                               + fileBox()->Text() + QStringLiteral("',  N'ADMIN'"),
                           QStringLiteral("bi_upload_option  N'DEMO',  N'PICKLIST',  N'ADMIN'")}));
    // The server's text is shown unchanged, and status 0 gives the information style.
    EXPECT_EQ(ui().messages().last().prompt, QStringLiteral("File uploaded: 1 lines, 1 orders."));
    EXPECT_EQ(ui().messages().last().style, platform::vbInformation);
    EXPECT_EQ(readBytes(data(QStringLiteral("UPLOADED/PCKDEMO.CSV"))), QByteArray("SO1,CUST01,ITEM001,5\r\n"));
    EXPECT_EQ(prompt(), QStringLiteral("Select File to Import / Upload"));
    EXPECT_TRUE(screen->isEnabled());

    // The same name again: the archived file moves aside to _backup1, then _backup2.
    run("second\r\n", Response::status(0, QStringLiteral("ok 2")));
    run("third\r\n", Response::status(0, QStringLiteral("ok 3")));
    EXPECT_EQ(readBytes(data(QStringLiteral("UPLOADED/PCKDEMO.CSV"))), QByteArray("third\r\n"));
    EXPECT_EQ(readBytes(data(QStringLiteral("UPLOADED/PCKDEMO.CSV_backup1"))), QByteArray("SO1,CUST01,ITEM001,5\r\n"));
    EXPECT_EQ(readBytes(data(QStringLiteral("UPLOADED/PCKDEMO.CSV_backup2"))), QByteArray("second\r\n"));

    // A failure, and no answer at all, go to the error folder with the exclamation.
    run("bad\r\n", Response::status(-1, QStringLiteral("Line 1: The order number is missing.")));
    EXPECT_EQ(ui().messages().last().style, platform::vbExclamation);
    EXPECT_EQ(readBytes(data(QStringLiteral("ERROR/PCKDEMO.CSV"))), QByteArray("bad\r\n"));
    // Without an answer there is no message text, yet the run counts as failed. The error folder
    // numbers its own backups, so the earlier file there becomes _backup1.
    run("none\r\n", Response::empty());
    EXPECT_EQ(ui().messages().last().prompt, QString());
    EXPECT_EQ(readBytes(data(QStringLiteral("ERROR/PCKDEMO.CSV_backup1"))), QByteArray("bad\r\n"));

    const QString stamp = QStringLiteral("12 Dec 2026 02:05:09pm : ");
    const QString name = fileBox()->Text();
    const QStringList upload = logLines(screen->uploadLog());
    // One session line, then a start and an end line for each of the five runs: 1 + 5 x 2 = 11.
    ASSERT_EQ(upload.size(), 11);
    EXPECT_EQ(upload.mid(1, 2), (QStringList{stamp + QStringLiteral("Start PICKLIST - ") + name,
                                             stamp + QStringLiteral("End PICKLIST - ") + name}));
    // A run is logged by its result in one of the two logs only: three lines here and two in the
    // error log. The run without an answer leaves an empty text between the stamp and the file
    // name.
    EXPECT_EQ(logLines(screen->successLog()),
              (QStringList{stamp + QStringLiteral("File uploaded: 1 lines, 1 orders. - ") + name,
                           stamp + QStringLiteral("ok 2 - ") + name, stamp + QStringLiteral("ok 3 - ") + name}));
    EXPECT_EQ(logLines(screen->errorLog()),
              (QStringList{stamp + QStringLiteral("Line 1: The order number is missing. - ") + name,
                           stamp + QStringLiteral(" - ") + name}));

    // View hands the file to the desktop's viewer as one argument.
    writeBytes(file, "to view");
    ctl<CommandButton>(screen, QStringLiteral("cmdView"))->click();
    ASSERT_FALSE(ui().openedUrls().isEmpty());
    EXPECT_EQ(ui().openedUrls().last().toLocalFile(), platform::localPath(name));
}

// Feeds eleven value rows to a screen that has ten, to check which rows show, which get a look-up
// button, and how the client is found. Later choices without value rows must undo this state.
TEST_F(InterfaceManualTest, ParameterRowsFromTheMethodsSelections)
{
    QList<QVariantList> rows;
    // Row 2 gets a field code in small letters and row 3 an empty one; the rest are CODE1, CODE4
    // and so on, which have no look-up. The lines below then replace some of them.
    for (int i = 1; i <= 10; ++i)
        rows.append({QStringLiteral("Row %1").arg(i), i == 2 ? QStringLiteral("item_no") : i == 3 ? QString()
                                                                                           : QStringLiteral("CODE%1").arg(i),
                     QVariant(), QStringLiteral("v%1").arg(i)});
    // The list counts from 0 and the screen from 1, so entry 0 is row 1 and entry 3 is row 4.
    rows[0] = {QStringLiteral("Client"), QStringLiteral("CLIENT"), QVariant(), QStringLiteral("ACME")};
    rows[3][1] = QStringLiteral("EXPIRY_DATE");
    rows.append({QStringLiteral("Eleventh"), QStringLiteral("client"), QVariant(), QStringLiteral("DEMO")});
    selections(rows);
    open(QStringLiteral("g_fExport"));
    chooseMethod(1);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(row(i)->Visible(), i != 3) << i; // an empty field code stays hidden
    EXPECT_EQ(box(3)->Text(), QStringLiteral("v3")); // but keeps its value
    EXPECT_EQ(ctl<Label>(screen, QStringLiteral("lblParam"), 1)->Caption(), QStringLiteral("Client"));
    // Look-up buttons by field code in capitals.
    EXPECT_TRUE(ctl<CommandButton>(screen, QStringLiteral("cmdParam"), 1)->Visible());
    // Row 2 has item_no in small letters and still gets its button, while CODE5 in row 5 gets
    // none.
    EXPECT_TRUE(ctl<CommandButton>(screen, QStringLiteral("cmdParam"), 2)->Visible());
    EXPECT_TRUE(ctl<CommandButton>(screen, QStringLiteral("cmdParam"), 4)->Visible());
    EXPECT_FALSE(ctl<CommandButton>(screen, QStringLiteral("cmdParam"), 5)->Visible());
    // The eleventh row has no place, but its client is the look-up client.
    EXPECT_EQ(screen->lookupClient(), QStringLiteral("DEMO"));

    // The client row: typing sets the flag, leaving the box enables the structures.
    box(1)->setText(QString());
    EXPECT_TRUE(screen->clientChanged());
    // Setting the text does not move the focus, so the test calls the handler itself. An empty
    // client disables the structures.
    screen->txtParam_LostFocus(1);
    EXPECT_FALSE(ctl<Frame>(screen, QStringLiteral("fraInterface"))->isEnabled());

    // Without selection rows: row 1 is the client, with the current client.
    selections({});
    box(1)->setText(QStringLiteral("ZZZ"));
    chooseMethod(1);
    EXPECT_EQ(box(1)->Text(), QStringLiteral("DEMO"));
    EXPECT_FALSE(row(2)->Visible());
}

// Takes one standard method through a text export, a refused overwrite and a workbook. The canned
// data has a text with quotes, a whole and a broken number, a date and nulls, so each way of
// writing a value is seen.
TEST_F(InterfaceManualTest, AStandardExportTypesEachBoxAndWritesItsFile)
{
    // What the user types and how it must appear in the call. Texts and dates bring a leading
    // space of their own, numbers and NULL do not, which explains the uneven gaps after the
    // commas.
    struct Box {
        QString text, literal;
    };
    // A value becomes a number only if nothing is lost by it: 0.5 is one, but 00123 and -007 would
    // lose their zeros and stay text. The date is read day first, so 01/03/2026 is 1 March. An
    // empty box becomes NULL.
    const QList<Box> boxes{{QStringLiteral("DEMO"), QStringLiteral(" N'DEMO'")},
                           {QStringLiteral("00123"), QStringLiteral(" N'00123'")}, // leading zeros: a code
                           {QStringLiteral("12.5"), QStringLiteral("12.5")},
                           {QStringLiteral("0.5"), QStringLiteral("0.5")},
                           {QStringLiteral("01/03/2026"), QStringLiteral(" {d'2026-03-01'}")},
                           {QStringLiteral("-007"), QStringLiteral(" N'-007'")},
                           {QString(), QStringLiteral("NULL")}};
    QStringList rows;
    for (int i = 1; i <= boxes.size(); ++i)
        rows << QString();
    QList<QVariantList> selection;
    for (int i = 0; i < boxes.size(); ++i)
        selection.append({QStringLiteral("Box %1").arg(i + 1), i == 0 ? QStringLiteral("CLIENT") : QStringLiteral("B%1").arg(i + 1),
                          QVariant(), boxes[i].text});
    selections(selection);
    db.on(QStringLiteral("exec export_data_call_routine"),
          Response::rows({QStringLiteral("item"), QStringLiteral("qty"), QStringLiteral("expiry"), QStringLiteral("note")},
                         {{QStringLiteral("ITEM001"), 480, QDate(2027, 6, 30), QStringLiteral("say \"hi\"")},
                          {QStringLiteral("ITEM002"), 12.5, QVariant(), QVariant()}}));
    open(QStringLiteral("g_fExport"));
    chooseMethod(1);
    // The type is set before the name is read, because the change turns the extension from XLS
    // into CSV.
    typeBox()->setListIndex(1); // TEXT
    const QString file = fileBox()->Text();
    db.clearCalls();
    screen->cmdGo_Click();
    QString expected = QStringLiteral("exec export_data_call_routine  N'ADMIN',  N'N',  N'STOCKCOUNT'");
    for (const Box& b : boxes)
        expected += QStringLiteral(", ") + b.literal;
    // The procedure always gets ten values: seven boxes are filled here, so three more NULLs
    // follow.
    for (int i = boxes.size(); i < 10; ++i)
        expected += QStringLiteral(", NULL");
    EXPECT_EQ(db.textsTo(QStringLiteral("export_data_call_routine")), QStringList{expected});
    // Texts quoted, other values as the workstation writes them, a null empty: no header.
    EXPECT_EQ(readBytes(platform::localPath(file)),
              QByteArray("\"ITEM001\",480,30/06/2027,\"say ''hi''\"\r\n\"ITEM002\",12.5,,\r\n"));
    EXPECT_EQ(ui().messages().last().prompt, QStringLiteral("2 records exported to ") + file + u'.');
    EXPECT_EQ(logLines(screen->uploadLog()).last(), QStringLiteral("12 Dec 2026 02:05:09pm : End STOCKCOUNT - ") + file);

    // An existing file: No changes nothing and logs nothing.
    ui().clear();
    db.clearCalls();
    ui().queueAnswer(platform::vbNo);
    // The file from the first run is still there, so Go asks first. The one message is that
    // question; after No there is neither a call nor a result message.
    screen->cmdGo_Click();
    EXPECT_EQ(db.count(QStringLiteral("exec export_data_call_routine")), 0);
    EXPECT_EQ(ui().messages().size(), 1);

    // A workbook.
    typeBox()->setListIndex(0);
    ui().clear();
    screen->cmdGo_Click();
    // The box says XLS, but the workbook is written with an X added, as XLSX, and the message
    // names that file.
    const QString book = platform::localPath(fileBox()->Text() + u'X');
    platform::xlsx::Workbook read;
    ASSERT_TRUE(platform::xlsx::readWorkbook(book, &read));
    // Rows and columns count from 0 here. Row 0 is the title row, so the first record is in row 1.
    EXPECT_EQ(read.sheets.first().cell(1, 0), QVariant(QStringLiteral("ITEM001")));
    // The records, not the sheet's rows.
    EXPECT_EQ(ui().messages().last().prompt, QStringLiteral("2 records exported to ") + book + u'.');

    // A lone 0 is a number; the rule about leading zeros does not turn it into text.
    EXPECT_EQ(frmInterfaceManual::boxType(QStringLiteral("0")), QStringLiteral("N"));
    EXPECT_EQ(frmInterfaceManual::boxType(QStringLiteral("ABC")), QStringLiteral("C"));
}

// Here the values do not travel in the export call. They are stored for the method and user first,
// and the export then names only those two. The second half checks what stops a run: no client,
// then no file name.
TEST_F(InterfaceManualTest, AUserDefinedExportStoresItsValuesThenWritesTheData)
{
    // The third row has no field code, so it is not shown and its value must not be stored.
    selections({{QStringLiteral("Client"), QStringLiteral("CLIENT"), QStringLiteral("="), QStringLiteral("DEMO")},
                {QStringLiteral("Item"), QStringLiteral("ITEM_NO"), QStringLiteral("LIKE"), QStringLiteral("ITEM%")},
                {QStringLiteral("Hidden"), QString(), QVariant(), QStringLiteral("x")}});
    db.on(QStringLiteral("exec udf_export_data_get"),
          Response::rows({QStringLiteral("ITEM_NO"), QStringLiteral("QTY")}, {{QStringLiteral("ITEM001"), 480}}));
    // Opened without a Tag on purpose: a user-defined export runs there, although a standard
    // method is refused.
    open(QString());
    chooseMethod(1);
    EXPECT_EQ(screen->lookupClient(), QStringLiteral("DEMO"));
    // A bare name without a folder; the file is expected in the EXPORT folder of the data folder.
    fileBox()->setText(QStringLiteral("DEMO_STOCK.CSV"));
    box(2)->setText(QStringLiteral("ITEM00%"));
    db.clearCalls();
    screen->cmdGo_Click();
    // One update for each row with a field code, numbered by its place on the screen, then the
    // export. The second carries ITEM00% as typed, not the ITEM% it was filled with.
    EXPECT_EQ(db.texts().mid(0, 3),
              (QStringList{QStringLiteral("udf_export_select_value_update  N'DEMO_STOCK', 1,  N'DEMO',  N'ADMIN'"),
                           QStringLiteral("udf_export_select_value_update  N'DEMO_STOCK', 2,  N'ITEM00%',  N'ADMIN'"),
                           QStringLiteral("exec udf_export_data_get  N'DEMO_STOCK',  N'ADMIN'")}));
    // Unlike the standard text export, this file has a header of column names, and the number is
    // quoted too.
    EXPECT_EQ(readBytes(data(QStringLiteral("EXPORT/DEMO_STOCK.CSV"))), QByteArray("\"ITEM_NO\",\"QTY\"\r\n\"ITEM001\",\"480\"\r\n"));
    EXPECT_TRUE(ui().messages().last().prompt.startsWith(QStringLiteral("Data export completed")));

    // A client row left empty stops the run; rows before it are stored.
    box(1)->setText(QString());
    db.clearCalls();
    ui().clear();
    screen->cmdGo_Click();
    // The client is the first row here, so nothing at all was stored and the export was not
    // called.
    EXPECT_TRUE(db.texts().filter(QStringLiteral("udf_export")).isEmpty());
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), QStringLiteral("Please specify Client code."));
    box(1)->setText(QStringLiteral("DEMO"));
    // A single blank counts as no file name. The client is filled in again first, otherwise its
    // check would stop the run earlier.
    fileBox()->setText(QStringLiteral(" "));
    ui().clear();
    screen->cmdGo_Click();
    EXPECT_EQ(ui().prompts().value(0).section(u'\r', 0, 0), QStringLiteral("Please specify output file name"));
}
