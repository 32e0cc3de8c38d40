// The miscellaneous tools screen over the recording database: the tool list's call, the
// set-up of each tool by its exact code, the shared controls' reset, and the document
// tools' call texts and messages.

#include "admin/misc_tools/frmMiscTool.h"
#include "controls/DTPicker.h"
#include "controls/Tag.h"
#include "framework/Getters.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "platform/UserFiles.h"
#include "tests/admin/ScreenFixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace admintest;

// Each test scripts the answers of db, opens the screen through open(), picks a tool with choose()
// and then calls the screen's handlers directly. What comes back is read from the controls, from
// the call texts db recorded and from the messages ui() recorded. The helpers all go through
// screen, which is null until open() has run, so none of them may be used before it.
class MiscToolScreenTest : public AdminScreenTest {
protected:
    void SetUp() override
    {
        AdminScreenTest::SetUp();
        // The client has to be in place before a screen opens: the client picker shows it, and the
        // expected call texts quote it as N'DEMO'.
        g_sCurrentClient = QStringLiteral("DEMO");
        // The position in this list is the number the tests hand to choose(): row 0 of the grid is
        // the heading, so choose(9) picks UNDO_SO_RELEASE. Inserting or moving an entry shifts the
        // tests that use later rows; add new tools at the end. The lower-case code in row 5 and
        // the double blank in row 6 are deliberate, as they must come through to the screen
        // unaltered.
        db.on(QStringLiteral("parameter_get"),
              Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"},
                             {{1, "SO_CONNOTE", "Update Sales Order Consignment No", ""},
                              {2, "AR_EXPORT_NAVISION_AX", "AR Export", ""},
                              {3, "DB_BACKUP", "Backup", ""},
                              {4, "PRODUCT_DATA_SYN", "Product Data", ""},
                              {5, "walk seq", "Lower-case walk", ""},
                              {6, "DELETE  CLIENT", "Two blanks", ""},
                              {7, "DB_INITIATE", "Initialise", ""},
                              {8, "EMAIL_DO_ASN", "Pre-alert", ""},
                              {9, "UNDO_SO_RELEASE", "Revert release", ""},
                              {10, "UNDO_CLOSED_NOPICK_SO", "Reactivate", ""},
                              {11, "UNDO_RECEIPT_CHECKIN", "Revert check-in", ""},
                              {12, "REOPEN_RECEIPT", "Re-open receipt", ""},
                              {13, "CLR_DESPATCH", "Clear despatch", ""},
                              {14, "DATE_CHANGE", "Change document date", ""},
                              {15, "EXPORT_INTERFACE", "Create interface files", ""},
                              {16, "PRODUCT_DATA_SYN", "Product data", ""}}));
    }
    void TearDown() override
    {
        // The client is a global that outlives the fixture, so it is emptied here to keep DEMO
        // from reaching a later test.
        g_sCurrentClient.clear();
        AdminScreenTest::TearDown();
    }

    // Opening already sends calls, such as the one for the tool list, so an answer a test wants to
    // replace must be registered before this is called. The events are flushed so that the first
    // tool is set up by the time the caller looks.
    frmMiscTool* open()
    {
        screen = new frmMiscTool;
        screen->Show();
        screen->activate();
        flushEvents();
        return screen;
    }
    // Selects the grid row and then runs the click handler explicitly. Rows count from 1 here,
    // because row 0 holds the headings.
    void choose(int row)
    {
        child<controls::FlexGrid>(screen, "grdMenu")->setRow(row);
        screen->grdMenu_Click();
    }
    template <class T>
    T* control(const char* name, int index = -1) const
    {
        return child<T>(screen, name, index);
    }
    // Asks for visibility relative to the screen: the result is false when the control, or a
    // parent between it and the screen, is hidden. A control inside a hidden frame therefore
    // counts as not shown, whatever its own setting.
    bool shown(const char* name) const { return control<QWidget>(name)->isVisibleTo(screen); }
    // The notes window stands in as a plain dialog; the answer to queue for it records the
    // document kind it was opened for (its order box's Tag, read while it shows).
    static std::function<int(QWidget*)> notesWindowInto(QStringList& notes)
    {
        // The form is registered under the name the screen opens, so this must run before the
        // click that asks for the notes.
        forms::registerForm(QStringLiteral("frmPostIt"), [] {
            auto* dialog = new framework::Dialog(QStringLiteral("frmPostIt"));
            (new controls::TextBox(dialog))->setObjectName(QStringLiteral("txtOrderNo"));
            return dialog;
        });
        // The list is captured by reference and grows by one entry per window answered, in the
        // order they open. It must outlive every use of the returned answer, which is why the
        // tests declare it as a local ahead of the answer.
        return [&notes](QWidget* window) {
            notes << controls::tag(window->findChild<QWidget*>(QStringLiteral("txtOrderNo")));
            return 0;
        };
    }

    frmMiscTool* screen = nullptr;
};

TEST_F(MiscToolScreenTest, OpensOnTheFirstToolOfTheGroupsList)
{
    open();
    // The whole text is compared, including the doubled blanks before some arguments, and the
    // one-element list also proves that opening asks for the tools once.
    EXPECT_EQ(db.textsTo(QStringLiteral("parameter_get")),
              QStringList{"parameter_get N'MISCELL_UTILITY_ZEV', NULL,  N'DESC',  N'SYSADMIN'"});
    auto* menu = control<controls::FlexGrid>("grdMenu");
    EXPECT_EQ(menu->TextMatrix(3, 0), QStringLiteral("3"));
    // No row was chosen by the test, so the code, the bold cell and the frame checked below come
    // from opening alone.
    EXPECT_EQ(screen->toolCode(), QStringLiteral("SO_CONNOTE"));
    EXPECT_TRUE(menu->CellFontBold(1, 1));
    EXPECT_TRUE(shown("fraUndoOrder"));
    EXPECT_EQ(control<controls::Frame>("fraUndoOrder")->Caption(), QStringLiteral("Update Sales Order Consignment No"));
    EXPECT_EQ(control<controls::ComboBox>("cboCode")->Text(), QStringLiteral("DEMO"));
    EXPECT_TRUE(shown("txtConsignment"));
}

// Table A by exact code: frame, button captions and state, picker label and frame.
TEST_F(MiscToolScreenTest, EachToolSetsUpByItsExactCode)
{
    open();
    // The cases run on one open screen, so each also checks that the previous tool's set-up was
    // undone. Row 2 renames the picker to Company and empties it, and row 3 must bring back Client
    // and DEMO. Row 3 hides the picker frame and row 4 must show it again. Row 1 is repeated at
    // the end to prove that tools 2 to 8 leave nothing behind.
    const struct {
        int row;
        const char* frame; // nullptr: no tool frame
        const char* update;
        bool updateEnabled;
        const char* update2; // nullptr: hidden
        const char* pickerLabel;
        bool pickerShown;
        const char* pickerText;
        bool password;
    } cases[] = {
        {1, "fraUndoOrder", "Update Sales Order Consigment No", true, nullptr, "Client", true, "DEMO", false},
        {2, "fraARDataExport", "Process", true, nullptr, "Company", true, "", false},
        {3, "fraProductDataSyn", "Back Database", true, nullptr, "Client", false, "DEMO", false},
        {4, "fraProductDataSyn", "Update by Import Product Data", true, "Export for Update Product Data", "Client",
         true, "DEMO", false},
        {5, nullptr, "Process", true, nullptr, "Client", true, "DEMO", false},
        {6, nullptr, "Process", true, nullptr, "Client", true, "DEMO", false},
        {7, "fraMiscellaneous", "Initialise Database", true, nullptr, "Client", true, "DEMO", true},
        {8, "fraUndoOrder", "Email PreAlert", true, nullptr, "Client", true, "DEMO", false},
        {1, "fraUndoOrder", "Update Sales Order Consigment No", true, nullptr, "Client", true, "DEMO", false},
    };
    // All four frames are checked for each case, so a tool must show its own frame and hide the
    // other three. Rows 5 and 6 name no frame: codes differing in case or blanks get the plain
    // Process set-up with all four hidden.
    const char* frames[] = {"fraUndoOrder", "fraARDataExport", "fraProductDataSyn", "fraMiscellaneous"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        choose(c.row);
        for (const char* name : frames)
            EXPECT_EQ(shown(name), c.frame && QLatin1String(name) == QLatin1String(c.frame)) << name;
        auto* update = control<controls::CommandButton>("cmdUpdate");
        // The captions may be broken over lines to fit the button, so line breaks are turned into
        // blanks before comparing.
        EXPECT_EQ(update->Caption().replace(u'\n', u' '), QLatin1String(c.update));
        EXPECT_EQ(update->isEnabled(), c.updateEnabled);
        EXPECT_EQ(shown("cmdUpdate2"), c.update2 != nullptr);
        if (c.update2)
            EXPECT_EQ(control<controls::CommandButton>("cmdUpdate2")->Caption().replace(u'\n', u' '),
                      QLatin1String(c.update2));
        EXPECT_EQ(control<controls::Label>("lblCode")->Caption(), QLatin1String(c.pickerLabel));
        EXPECT_EQ(shown("fraCode"), c.pickerShown);
        EXPECT_EQ(control<controls::ComboBox>("cboCode")->Text(), QLatin1String(c.pickerText));
        EXPECT_EQ(shown("fraPassWord"), c.password);
        // A tool this version does not run says so in its frame.
        if (c.frame && !c.updateEnabled)
            EXPECT_TRUE(control<controls::Frame>(c.frame)->findChild<controls::Label*>()->isVisibleTo(screen));
    }
    // Nothing a tool of a later version would run is sent.
    db.clearCalls();
    // The recorded calls were cleared before this choice, so setting up the tool must send nothing
    // either, not just the two clicks.
    choose(2);
    screen->cmdUpdate_Click();
    // The second button is hidden for this tool, so a user could not press it. Calling the handler
    // directly checks that the handler itself sends nothing, without relying on the button being
    // out of sight.
    screen->cmdUpdate2_Click();
    EXPECT_TRUE(db.texts().isEmpty());
}

// The answer's sign decides the icon: status 1 carries a warning text yet counts as taken and gets
// the information icon, while -1 gets the critical one. In both cases the order box keeps its
// text, unlike the document corrections, which empty it after success.
TEST_F(MiscToolScreenTest, ConsignmentNumberCallAndItsAnswer)
{
    open();
    control<controls::ComboBox>("cboOrder")->setText(QStringLiteral("SO00000201"));
    control<controls::TextBox>("txtConsignment")->setText(QStringLiteral("CN-9"));
    const struct {
        Response answer;
        int icon;
    } cases[] = {{Response::status(1, "Updated with a warning."), platform::vbInformation},
                 {Response::status(-1, "Sales order SO00000201 is CANCELLED."), platform::vbCritical}};
    for (const auto& c : cases) {
        db.clearCalls();
        ui().clear();
        db.queue(c.answer);
        screen->cmdUpdate_Click();
        // The full list of calls is compared, so one click sends this call and nothing besides it.
        EXPECT_EQ(db.texts(),
                  QStringList{"sales_order_consignment_no_update  N'DEMO',  N'SO00000201',  N'CN-9',  N'ADMIN'"});
        ASSERT_EQ(ui().messages().size(), 1);
        // The mask keeps the icon bits of a VB message style and drops the button bits. For
        // example, vbExclamation (48) with vbYesNo (4) makes 52, and 52 & 0x70 is 48 again.
        EXPECT_EQ(ui().messages().first().style & 0x70, c.icon);
        // The order stays for the next correction.
        EXPECT_EQ(control<controls::ComboBox>("cboOrder")->Text(), QStringLiteral("SO00000201"));
    }
    // The order typed stays when another tool of the frame is chosen.
    choose(8);
    // Tools 1 and 8 share the frame and its order box. Choosing the other tool relabels the box
    // and hides the consignment field, but must not touch what was typed.
    EXPECT_EQ(control<controls::ComboBox>("cboOrder")->Text(), QStringLiteral("SO00000201"));
    EXPECT_EQ(control<controls::Label>("lblOrder")->Caption(), QStringLiteral("Delivery Order"));
    EXPECT_FALSE(shown("txtConsignment"));
}

// The document corrections: the document's notes first, then the call; the document
// box empties only when the server took the correction.
TEST_F(MiscToolScreenTest, DocumentCorrectionsAskTheReasonAndKeepARefusedDocument)
{
    QStringList notes;
    const auto noteKind = notesWindowInto(notes);
    open();
    choose(9);
    // Rows 9 to 11 use the same order box, so the pointer stays good across the choices below.
    auto* order = control<controls::ComboBox>("cboOrder");
    order->setText(QString());
    db.clearCalls();
    // No answer for a notes window is queued here, and the list compared at the end has no entry
    // for this click: an empty order stops the tool before the reason is asked.
    screen->cmdUpdate_Click();
    EXPECT_TRUE(db.texts().isEmpty()) << "no order, nothing sent";
    const struct {
        int row;
        Response answer;
        const char* call;
        bool kept;
    } cases[] = {{9, Response::status(-1, "Sales order SO00000107 is PICKED: its release cannot be taken back."),
                  "undo_sales_order_pick_release  N'DEMO',  N'SO00000107',  N'ADMIN'", true},
                 {9, Response::status(0, "Release of sales order SO00000107 taken back."),
                  "undo_sales_order_pick_release  N'DEMO',  N'SO00000107',  N'ADMIN'", false},
                 {10, Response::status(-1, "Sales order SO00000107 was picked: it cannot be reactivated."),
                  "sales_order_close_no_pick_reactivate  N'DEMO',  N'SO00000107',  N'ADMIN'", true},
                 {11, Response::status(0, "Check-in of receipt SO00000107 reverted."),
                  "undo_receipt_checkin  N'DEMO',  N'SO00000107',  N'ADMIN'", false}};
    for (const auto& c : cases) {
        choose(c.row);
        // The number is typed again for each case, because an accepted correction empties the box.
        // The same number serves as sales order and as receipt, which lets one filter below fit
        // every case.
        order->setText(QStringLiteral("SO00000107"));
        db.clearCalls();
        // The answer is registered under the full call text. The first two cases share that text,
        // so the second registration has to take the place of the first for the accepted answer to
        // arrive.
        db.on(QLatin1String(c.call), c.answer);
        ui().queueModal(noteKind);
        screen->cmdUpdate_Click();
        // Filtering on the document number leaves out other calls the click may cause, while still
        // catching a correction sent twice or under a wrong procedure name.
        EXPECT_EQ(db.texts().filter(QStringLiteral("N'SO00000107'")), QStringList{QLatin1String(c.call)});
        EXPECT_EQ(order->Text().isEmpty(), !c.kept);
    }
    // Four cases give four entries, the two refused ones included, since the reason is asked
    // before the server's answer is known. Row 11 opens the notes for a RECEIPT, the rest for a
    // SALESORDER.
    EXPECT_EQ(notes, (QStringList{"SALESORDER", "SALESORDER", "SALESORDER", "RECEIPT"}));
}

// The receipt re-opening asks no reason and keeps a refused receipt; the despatch clear
// sends the date picked, and nothing without one.
TEST_F(MiscToolScreenTest, ReopenReceiptAndClearDespatchCalls)
{
    open();
    choose(12);
    EXPECT_EQ(control<controls::Label>("lblOrder")->Caption(), QStringLiteral("Receipt No"));
    EXPECT_EQ(control<controls::CommandButton>("cmdUpdate")->Caption().replace(u'\n', u' '),
              QStringLiteral("Re-open Receipt"));
    auto* order = control<controls::ComboBox>("cboOrder");
    const QString reopen = QStringLiteral("reopen_receipt N'DEMO',  N'RC00000101',  N'ADMIN'");
    for (const auto& [answer, kept] : {std::pair{Response::status(-1, "Receipt RC00000101 is WAITING."), true},
                                       std::pair{Response::status(0, "Receipt RC00000101 re-opened."), false}}) {
        // Typed again in each pass, since the accepted answer empties the box.
        order->setText(QStringLiteral("RC00000101"));
        db.clearCalls();
        db.on(reopen, answer);
        screen->cmdUpdate_Click();
        // The complete list is compared here, not a filtered one, and no modal answer was queued:
        // this tool goes straight from the click to its one call.
        EXPECT_EQ(db.texts(), QStringList{reopen}) << "no notes window";
        EXPECT_EQ(order->Text().isEmpty(), !kept);
    }

    choose(13);
    EXPECT_TRUE(shown("fraClrDespatch"));
    auto* date = control<controls::DTPicker>("txtDelivery");
    date->setValue(QDate(2026, 12, 1));
    db.clearCalls();
    screen->cmdUpdate_Click();
    // The date travels as an ODBC date escape without the N'...' quoting of the text arguments, so
    // 1 December 2026 becomes {d'2026-12-01'}.
    EXPECT_EQ(db.texts(), QStringList{"force_clear_despatch  N'DEMO',  {d'2026-12-01'},  N'ADMIN'"});
    // An invalid QVariant stands for a picker without a date. The click then ends silently:
    // neither a call nor a message is expected.
    date->setValue(QVariant());
    db.clearCalls();
    ui().clear();
    screen->cmdUpdate_Click();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(ui().messages().isEmpty());
}

// The date tool's tabs come from the server; each tab names its boxes and sends its
// procedure after the document's notes.
TEST_F(MiscToolScreenTest, DateChangeByTab)
{
    QStringList notes;
    const auto noteKind = notesWindowInto(notes);
    // Choosing the tool asks the server for its tabs, so this answer must be registered before
    // choose(14). The order of the rows gives the tab numbers used in the cases, counted from 1.
    db.on(QStringLiteral("app_form_control_get"),
          Response::rows({"key_code", "key_desc", "tool_tip", "Tag"},
                         {{"RECEIPT", "Receipt", "", ""}, {"SALESORDER", "Sales Order", "", ""},
                          {"DELIVERY", "Delivery Order", "", ""}}));
    open();
    choose(14);
    EXPECT_EQ(db.textsTo(QStringLiteral("app_form_control_get")),
              QStringList{"app_form_control_get  N'ADMIN',  N'frmMiscToolDATE'"});
    EXPECT_TRUE(shown("cmdOrderHelp"));
    auto* tabs = control<controls::TabStrip>("tabInterface");
    const struct {
        int tab;
        const char* document;
        const char* date;
        const char* call;
    } cases[] = {
        {1, "Receipt Number", "Receipt Date", "date_change_receipt N'DEMO',  N'DOC1',  {d'2026-12-20'},  N'ADMIN'"},
        {2, "Sales Order", "Delivery Date",
         "delivery_date_change_salesorder N'DEMO',  N'DOC1',  {d'2026-12-20'},  N'ADMIN'"},
        {3, "Delivery Order", "Delivery Date", "delivery_date_change  N'DEMO',  N'DOC1',  {d'2026-12-20'},  N'ADMIN'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // The box is filled first so that the check after the tab click proves it was emptied, not
        // merely that it was empty all along.
        control<controls::TextBox>("txtFilePrefix")->setText(QStringLiteral("stale"));
        tabs->setSelectedItem(tabs->Tabs().Item(c.tab));
        screen->tabInterface_Click();
        EXPECT_TRUE(control<controls::TextBox>("txtFilePrefix")->Text().isEmpty());
        EXPECT_EQ(control<controls::Label>("lblFilePrefile")->Caption(), QLatin1String(c.document));
        EXPECT_EQ(control<controls::Label>("lblFileExport")->Caption(), QLatin1String(c.date));
        // The document is typed after the tab click because that click clears the box. The date
        // goes into the order box as plain text, and 2026-12-20 must reach the server as
        // {d'2026-12-20'}.
        control<controls::TextBox>("txtFilePrefix")->setText(QStringLiteral("DOC1"));
        control<controls::ComboBox>("cboOrderNo")->setText(QStringLiteral("2026-12-20"));
        db.clearCalls();
        ui().queueModal(noteKind);
        screen->cmdUpdate_Click();
        EXPECT_EQ(db.texts().filter(QStringLiteral("N'DOC1'")), QStringList{QLatin1String(c.call)});
    }
    // The notes' document kind is not always the tab's key: the DELIVERY tab opens them for
    // DELIVERY ORDER.
    EXPECT_EQ(notes, (QStringList{"RECEIPT", "SALESORDER", "DELIVERY ORDER"}));
    // A blank document stops before any call.
    control<controls::TextBox>("txtFilePrefix")->setText(QStringLiteral("  "));
    db.clearCalls();
    // The third tab is still selected, so the filter below looks for the very procedure this click
    // would send. Blanks alone count as no document.
    screen->cmdUpdate_Click();
    EXPECT_TRUE(db.texts().filter(QStringLiteral("delivery_date_change")).isEmpty());
}

// "Interface file created" only when the export engine made the file.
TEST_F(MiscToolScreenTest, InterfaceFileIsReportedOnlyWhenWritten)
{
    const QString exportDir = dir.filePath(QStringLiteral("export"));
    // Builds the key with the same callText function the framework offers for calls, so the answer
    // is tied to one parameter code. FTP_EXPORT supplies the target folder and ORDER_CONFIRM_IN
    // the name of the procedure to run, here exp_grn.
    auto clientParam = [this](const char* code, const QString& value) {
        db.on(framework::callText(QStringLiteral("client_parameter_tbl_get "),
                                  {QStringLiteral("DEMO"), QString(), QStringLiteral("CLIENT_INTERFACE"),
                                   QLatin1String(code)}),
              Response::row({QStringLiteral("param_value")}, {value}));
    };
    clientParam("FTP_EXPORT", exportDir + u'/');
    clientParam("ORDER_CONFIRM_IN", QStringLiteral("exp_grn"));
    db.on(QStringLiteral("get_next_seq"), Response::row({QStringLiteral("next_seq")}, {QStringLiteral("0000007")}));
    db.on(QStringLiteral("validate_procedure"), Response::status(0));
    db.on(QStringLiteral("app_form_control_get"),
          Response::rows({"key_code", "key_desc", "tool_tip", "Tag"},
                         {{"RECEIPT", "Receipt", "", "EXPORT RECEIPT"}, {"STOCK", "Stock", "", "EXPORT STOCK"}}));
    open();
    choose(15);
    EXPECT_FALSE(shown("cmdOrderHelp"));
    EXPECT_EQ(control<controls::Label>("lblFileExport")->Caption(), QStringLiteral("Receipt No"));
    control<controls::TextBox>("txtFilePrefix")->setText(QStringLiteral("GRN"));
    // The blanks around the number are there to be trimmed: the call checked below must end in
    // N'RC00000101'.
    control<controls::ComboBox>("cboOrderNo")->setText(QStringLiteral(" RC00000101 "));
    const struct {
        Response answer;
        const char* message;
    } cases[] = {{Response::rows({"a", "b"}, {{"RC00000101", 5}}), "Interface file created"},
                 {Response::rows({"a", "b"}, {}), "There is no data based on specified parametera."}};
    // The same click is tried with one data row and with none. Both run the procedure once and
    // show one message, but the empty result must be reported as no data instead of as a created
    // file.
    for (const auto& c : cases) {
        ui().clear();
        db.clearCalls();
        db.on(QStringLiteral("exp_grn"), c.answer);
        screen->cmdUpdate_Click();
        ASSERT_EQ(db.textsTo(QStringLiteral("exp_grn")).size(), 1);
        EXPECT_TRUE(db.textsTo(QStringLiteral("exp_grn")).first().endsWith(QStringLiteral("N'DEMO',  N'RC00000101'")));
        ASSERT_EQ(ui().messages().size(), 1);
        EXPECT_TRUE(ui().messages().first().prompt.startsWith(QLatin1String(c.message)));
    }
    // Two exports ran and one file exists, so the empty result left no file behind.
    EXPECT_EQ(QDir(exportDir).entryList(QDir::Files).size(), 1);
    // The stock tab has no document box.
    auto* tabs = control<controls::TabStrip>("tabInterface");
    tabs->setSelectedItem(tabs->Tabs().Item(2));
    screen->tabInterface_Click();
    EXPECT_FALSE(shown("cboOrderNo"));
}

// The product import sends a line per non-blank line of the file, typed field by
// field; a refused line sends the file to the failed folder and says how many failed.
TEST_F(MiscToolScreenTest, ProductImportLinesLogsAndFolders)
{
    const QString data = dir.filePath(QStringLiteral("Data"));
    QDir().mkpath(data);
    // The screen prepares its working folders under this path while opening, so the path has to be
    // set before open().
    g_oLogin->m_dataPath = data;
    platform::setUserFilesFolder(dir.filePath(QStringLiteral("user")));
    open();
    choose(16);
    EXPECT_TRUE(shown("chkHeader"));
    EXPECT_TRUE(control<controls::CommandButton>("cmdUpdate2")->isEnabled());

    const QString file = dir.filePath(QStringLiteral("PRODUCTS.CSV"));
    // The ASSERT inside returns from this lambda alone, not from the test, which goes on after a
    // failed open. WriteOnly truncates, so each call replaces the former content.
    auto writeFile = [&file](const QByteArray& content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    // The lines cover the parsing rules: a quoted comma stays in its field, the empty line is
    // skipped, and a short line is filled up. ITEM001 has 24 fields but 23 are sent, so "extra" is
    // dropped.
    writeFile("ITEM001,\"Desc, with comma\",EA,GRP,SUP,Y,N,N,N,N,N,N,N,N,A,12.5,N,3,1.25,0.01,5,100,365,extra\r\n"
              "\r\n"
              "ITEM002,O'Brien\r\n"
              "ITEM003,,,,,,,,,,,,,,,abc,,x\r\n");
    // Empty fields go as NULL, the non-numbers at 16 and 18 as null.
    const QString nulls = QStringList(13, QStringLiteral("NULL")).join(QStringLiteral(", "));
    const QString refused = QStringLiteral("exec upload_update_product  N'DEMO',  N'ITEM003', %1, NULL, null, NULL,"
                                           " null, NULL, NULL, NULL, NULL, NULL,  N'ADMIN'")
                                .arg(nulls);
    // The general answer takes every line, and the one under ITEM003's full text refuses that line
    // alone. The refusal comes last, and the lines before it are expected to stay uploaded.
    db.on(QStringLiteral("upload_update_product"), Response::status(0, "Item updated."));
    db.on(refused, Response::status(-1, "Item ITEM003 of client DEMO does not exist."));
    db.clearCalls();
    ui().clear();
    screen->Upload_Products(file);
    EXPECT_EQ(db.texts().filter(QStringLiteral("upload_update_product")),
              (QStringList{"exec upload_update_product  N'DEMO',  N'ITEM001',  N'Desc, with comma',  N'EA',  N'GRP', "
                           " N'SUP',  N'Y',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'A', 12.5,  N'N',"
                           " 3, 1.25, 0.01, 5, 100, 365,  N'ADMIN'",
                           QStringLiteral("exec upload_update_product  N'DEMO',  N'ITEM002',  N'O''Brien', %1, NULL,"
                                          " NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN'")
                               .arg(nulls),
                           refused}));
    const QString partly = QStringLiteral("Error! Products file %1 partially uploaded (1 of 3 record(s) contained "
                                          "errors and were not uploaded).")
                               .arg(file);
    // One message sums up the whole file; a refused line does not raise one of its own. The count
    // is 1 of 3 because the blank line is not a record.
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt, partly);
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbExclamation);
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/ERROR/PRODUCTS.CSV")));
    const misctools::ImportWorkspace& workspace = screen->workspace();
    QFile errors(workspace.logPath(QStringLiteral("ERROR")));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QString errorLog = QString::fromUtf8(errors.readAll());
    // The log must hold the refused call word for word, then its status and message on lines of
    // their own, and the summary shown to the user.
    EXPECT_TRUE(errorLog.contains(QStringLiteral(" : Failed - ") + refused));
    EXPECT_TRUE(errorLog.contains(QStringLiteral(" : SQLSTATUS = -1\n")));
    EXPECT_TRUE(errorLog.contains(QStringLiteral(" : SQLMSG = Item ITEM003 of client DEMO does not exist.\n")));
    EXPECT_TRUE(errorLog.contains(partly));

    // Every line taken: the processed folder, the information icon; blank lines uncounted.
    writeFile("ITEM001,New description\r\n\r\n");
    ui().clear();
    screen->Upload_Products(file);
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages().first().prompt,
              QStringLiteral("Products file %1 processed. 1 record(s) uploaded.").arg(file));
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbInformation);
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/UPLOADED/PRODUCTS.CSV")));

    // No file, nothing sent.
    db.clearCalls();
    ui().clear();
    // Blanks and a path to no file both stop before any line is sent. The check on the message
    // looks at the first one, which belongs to the blank path.
    for (const QString& path : {QStringLiteral("  "), dir.filePath(QStringLiteral("NONE.CSV"))})
        screen->Upload_Products(path);
    EXPECT_TRUE(db.texts().filter(QStringLiteral("upload_update_product")).isEmpty());
    EXPECT_EQ(ui().messages().first().prompt, QStringLiteral("File Location must be specified."));
    // The user folder is a process-wide setting pointing into this test's directory, so it is
    // reset for the tests that follow.
    platform::setUserFilesFolder(QString());
}

// The export runs the catalogue's procedure for the client only as a plain name.
TEST_F(MiscToolScreenTest, ProductExportRunsOnlyAPlainCatalogueName)
{
    open();
    choose(16);
    const QString catalogue = QStringLiteral("get_report_procedure  N'PROCEDURE',  N'EXPORT PRODUCT ATTRIBUTES'");
    db.on(QStringLiteral("validate_procedure"), Response::status(0));
    const QString target = dir.filePath(QStringLiteral("attributes.csv"));
    const struct {
        const char* procedure;
        bool written;
    } cases[] = {{"export_attributes", true}, {"export_attributes; drop table product", false}};
    // The second name starts with the first one, so the lookup of sent calls would also catch a
    // run of just its leading word. A name with anything beyond a plain identifier must run
    // nothing, write nothing and report the failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Both passes use the same target, so the file of the first must go before the second can
        // show that none was written.
        QFile::remove(target);
        db.clearCalls();
        ui().clear();
        db.on(catalogue, Response::row({QStringLiteral("ref_name")}, {QLatin1String(c.procedure)}));
        db.on(QStringLiteral("export_attributes"), Response::rows({"item", "description"}, {{"ITEM001", "Widget"}}));
        screen->Export_Product_Data(target);
        EXPECT_EQ(db.textsTo(QStringLiteral("export_attributes")),
                  c.written ? QStringList{"export_attributes  N'DEMO'"} : QStringList{});
        EXPECT_EQ(QFile::exists(target), c.written);
        EXPECT_EQ(ui().messages().last().prompt,
                  c.written ? QStringLiteral("Data Export Completed.") : QStringLiteral("Unable to complete Data Export"));
    }
    ui().clear();
    screen->Export_Product_Data(QStringLiteral(" "));
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify file destination."});
}

// Checks the two ways to start without a first tool from the list: an empty list leaves the tool
// code empty, while a Tag set beforehand selects a tool that the list does not contain.
TEST_F(MiscToolScreenTest, AnEmptyListSetsUpNothingAndTheRegistryIsNotOffered)
{
    db.on(QStringLiteral("parameter_get"), Response::rows({"Seq", "Param_Code", "Param_desc", "param_value"}, {}));
    open();
    EXPECT_TRUE(screen->toolCode().isEmpty());
    screen->close();
    flushEvents();

    screen = new frmMiscTool;
    // The Tag decides the tool while the screen opens, so it is set before Show(). That is why
    // this part repeats the steps of open() instead of calling it.
    screen->setTag(QStringLiteral("g_fCustomLot"));
    screen->Show();
    screen->activate();
    flushEvents();
    EXPECT_EQ(screen->toolCode(), QStringLiteral("LOT_CUSTOMS"));
    EXPECT_TRUE(shown("fraLotCustom"));
    EXPECT_FALSE(shown("cmdUpdate"));
    EXPECT_EQ(screen->toolBarLetters(), QStringLiteral("CGSPV"));
}

} // namespace

namespace {

// A data folder that does not exist: the warning's detail names the folder as the screen
// prepared it, with its closing separator, before the code.
TEST_F(MiscToolScreenTest, TheWorkspaceWarningNamesTheMissingDataFolder)
{
    const QString missing = dir.filePath(QStringLiteral("NoSuchData"));
    g_oLogin->m_dataPath = missing;
    open();
    // The login object is global, so the missing path is taken back at once. The warning is
    // already recorded, since the folders are prepared during opening.
    g_oLogin->m_dataPath.clear();
    const QString shown = ui().prompts().join(u'\n');
    EXPECT_TRUE(shown.contains(QStringLiteral("Warning: Errors encountered when creating working directories.")))
        << shown.toStdString();
    // The separator expected after the folder is a backslash, directly before the bracket with the
    // code, even though the path itself comes from Qt.
    EXPECT_TRUE(shown.contains(missing + QStringLiteral("\\ (Msg Code: "))) << shown.toStdString();
}

} // namespace
