// The receipt scanner and the carton-label utility over the recording database: the call
// texts as they go out, the carton rules and statuses, Abort's question, the saved scans
// listed once after a look-up, the qualified reading recorded with its lot, and the
// carton labels' confirm-and-resend, selection and carton numbers.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "receiving/frmReceiptCartonLabel.h"
#include "receiving/frmReceiptScan.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::Response;

// Column names of the answer to receipt_scan_insert: the three status columns first, then the
// recorded scan. Response::row pairs names and values by position, so a row built on this list
// needs thirteen values in this order; the one in SetUp puts LOT9 twelfth, under Lot_No.
const QStringList kScanColumns{"sqlstatus", "sqlmsg",     "sqlmsg2",    "barcode_no", "item_no", "Qty",   "Grade",
                               "Item_Size", "Item_Color", "Item_Class", "Batch_No",   "Lot_No",  "Status"};

// Drives the scanner form by calling its event handlers directly, while db answers each call with
// a canned response and keeps its text. A test runs open(), then scan() or a button handler, and
// compares three things: the call texts from db.textsTo(), the grid through rows(), and the
// prompts through messages(). Answers registered in SetUp are defaults that a test may replace.
class ReceiptScanTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the globals and answers below are laid on top
        // of it.
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sClientWarehouse = QStringLiteral("WH01");
        // The broad rule has to come before the identifier rules in the loop: the rule added last
        // wins, so in the other order this empty answer would hide the markers and no qualified
        // reading could be split.
        db.on("client_parameter_tbl_get", Response::empty());
        // These markers define the barcode syntax the tests scan: START, code, END, value. With
        // them "[01]item001[30]12" reads as item ITEM001 with quantity 12, and "[10]lot9" as lot
        // LOT9.
        const std::pair<const char*, const char*> ids[] = {
            {"START", "["}, {"END", "]"}, {"ITEM", "01"}, {"QTY", "30"}, {"LOT", "10"}, {"EXPIRY", "17"}};
        // The key is the call text down to the closing quote, with the double blanks before the
        // arguments, so each identifier gets a rule of its own, for example one ending in
        // N'DATA_IDENTIFIER_ITEM'.
        for (const auto& [code, value] : ids)
            db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_APP_IDENTIFIER',  N'DATA_IDENTIFIER_")
                      + QLatin1String(code) + u'\'',
                  Response::row({"param_value"}, {value}));
        // ITEM001 tracks its lot.
        db.on("exec get_product_config", Response::row({"Lot_No", "Batch_No", "expiry_dt", "production_dt"},
                                                        {"Y", "N", "N", "N"}));
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, {{"#", 4, "R"}}));
        // One saved scan, which the form lists as its first grid row. The answer has no Lot_No
        // column, and the grid leaves that cell blank instead of moving Status to the left.
        db.on("receipt_scan_get", Response::rows({"barcode_no", "item_no", "Qty", "Grade", "Item_Size", "Item_Color",
                                                  "Item_Class", "Batch_No", "Status"},
                                                 {{"ITEM001", "ITEM001", 1, "01", "", "", "", "B1", "PENDING"}}));
        // The same row comes back whatever was scanned, so a grid row after a scan shows only that
        // the answer was listed. What the form really sent has to be checked in the call text.
        db.on("receipt_scan_insert", Response::row(kScanColumns, {0, "", "", "ITEM001", "ITEM001", 12, "01", "", "", "",
                                                                 "", "LOT9", "PENDING"}));
    }
    void TearDown() override
    {
        // The QPointer is null when the form has already been deleted, for instance after Abort
        // closed it. A form still there is unloaded before the base fixture is taken down.
        if (scanner_)
            scanner_->Unload();
        ScreenTest::TearDown();
    }

    // Fields and tags are filled before Load and Form_Activate, since the form asks for the saved
    // scans with them while it opens. The tag of lblBarcode carries the mode, "QUALIFIED" for
    // marked barcodes and blank for plain ones. The tag of txtPallet carries the location, which
    // comes out as the last argument of receipt_scan_post.
    receiving::frmReceiptScan* open(const QString& mode = QString())
    {
        scanner_ = new receiving::frmReceiptScan;
        scanner_->txtClient->setText(QStringLiteral("DEMO"));
        scanner_->txtReceiptNo->setText(QStringLiteral("R0000001"));
        scanner_->txtPallet->setText(QStringLiteral("P12"));
        controls::setTag(scanner_->txtPallet, QStringLiteral("A-01-03-1"));
        scanner_->txtLineNo->setText(QStringLiteral("3"));
        controls::setTag(scanner_->lblBarcode, mode);
        scanner_->Load();
        scanner_->Form_Activate();
        return scanner_;
    }
    // Puts the whole barcode in the box and then sends key 13, the Enter that ends a reading. The
    // handler takes a variable, not a literal, hence the local.
    void scan(const QString& text)
    {
        scanner_->txtBarcode->setText(text);
        int key = 13;
        scanner_->txtBarcode_KeyPress(key);
    }
    // Row 0 holds the headings, so the data starts at 1. The thirteen cells are joined with bars:
    // the row number, the scan's fields with lot in cell 9, expiry in 10 and production date in
    // 11, and the status in cell 12.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 1; r < scanner_->Grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 13; ++c)
                cells << scanner_->Grid->TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Returns each prompt up to its first bullet character, trimmed. A prompt without a bullet
    // comes back whole, because section() finds no separator to cut at.
    static QStringList messages()
    {
        QStringList out;
        for (const QString& prompt : ui().prompts())
            out << prompt.section(QChar(0x2022), 0, 0).trimmed();
        return out;
    }

    // A QPointer, not a plain pointer, because the form can delete itself when it closes and the
    // tests and TearDown must be able to notice that.
    QPointer<receiving::frmReceiptScan> scanner_;
};

TEST_F(ReceiptScanTest, CallTextsAsTheyGoOut)
{
    open(QStringLiteral("QUALIFIED"));
    EXPECT_EQ(db.textsTo("receipt_scan_get"),
              QStringList{"receipt_scan_get  N'DEMO',  N'R0000001',  N'P12',  N'3'"});
    // The saved scan shows no lot.
    EXPECT_EQ(rows(), QStringList{"1|ITEM001|ITEM001|1|01||||B1||||PENDING"});
    db.clearCalls();
    // The sign button changes the eighth argument from N'+' to N'-'; the quantity itself still
    // goes out as a plain 12.
    scanner_->cmdSign_Click();
    // ITEM001 tracks its lot, so item and quantity alone are held back and the insert waits for
    // the second scan. One call then carries all three values, with item and lot in capitals.
    scan(QStringLiteral("[01]item001[30]12"));
    scan(QStringLiteral("[10]lot9"));
    EXPECT_EQ(db.textsTo("receipt_scan_insert"),
              QStringList{"receipt_scan_insert  N'ADMIN',  N'DEMO',  N'R0000001',  N'P12',  N'3', NULL,  N'ITEM001',  "
                          "N'-',  N'01',  N'LOT9', NULL, 12"});
    EXPECT_EQ(rows().last(), "2|ITEM001|ITEM001|12|01|||||LOT9|||PENDING");

    db.on("receipt_carton_exist_check", Response::status(0));
    db.on("receipt_asn_carton_item_get", Response::rows({"barcode_no", "item_no", "Qty", "Grade", "Item_Size",
                                                         "Item_Color", "Item_Class", "Batch_No", "Lot_No",
                                                         "expiry_date", "Prod_Date", "Status"},
                                                        {{"CT1", "ITEM001", 24, "01", "", "", "", "", "L1", "2028-12-31",
                                                          "", "PENDING"}}));
    db.on("receipt_scan_post", Response::status(0, "2 scans posted."));
    db.on("receipt_scan_abort", Response::status(0));
        scanner_->chkCartonScan->setValue(1);
    scanner_->txtCarton->setText(QStringLiteral("CT1"));
    // Leaving the box first checks the carton, then loads its items. The loaded rows replace the
    // grid's earlier ones, which is why a single row numbered 1 is expected and not a third one.
    scanner_->txtCarton_LostFocus();
    EXPECT_EQ(rows(), QStringList{"1|CT1|ITEM001|24|01|||||L1|2028-12-31||PENDING"});
    // The answer has to be queued before the click, because Abort asks its question inside the
    // handler. With a carton in the box, the abort call gets the carton number as a sixth
    // argument.
    ui().queueAnswer(platform::vbYes);
    scanner_->cmdAbort_Click();
    EXPECT_EQ(db.textsTo("receipt_carton_exist_check"),
              QStringList{"receipt_carton_exist_check  N'DEMO',  N'CT1',  N'R0000001',  N'P12'"});
    EXPECT_EQ(db.textsTo("receipt_asn_carton_item_get"),
              QStringList{"receipt_asn_carton_item_get  N'ADMIN',  N'DEMO',  N'R0000001',  N'P12',  N'CT1',  N'01', 3"});
    EXPECT_EQ(db.textsTo("receipt_scan_abort"),
              QStringList{"receipt_scan_abort  N'ADMIN',  N'DEMO',  N'R0000001',  N'P12',  N'3',  N'CT1'"});

    // The accepted Abort closed the previous form, so posting needs a new one. This one opens
    // without a mode, and the post call is the same for both.
    open();
    scanner_->cmdProcess_Click();
    EXPECT_EQ(db.textsTo("receipt_scan_post"),
              QStringList{"receipt_scan_post  N'ADMIN',  N'DEMO',  N'R0000001',  N'P12',  N'3',  N'A-01-03-1'"});
    EXPECT_EQ(messages().last(), "2 scans posted.");
}

TEST_F(ReceiptScanTest, CartonRequiredAndItsStatuses)
{
    for (const char* mode : {"", "QUALIFIED"}) {
        open(QString::fromLatin1(mode));
        scanner_->chkCartonScan->setValue(1);
        // Setting the value does not stand in for the click here: the handler is called as well,
        // and the carton frame is expected to be enabled afterwards.
        scanner_->chkCartonScan_Click();
        EXPECT_TRUE(scanner_->fraCarton->isEnabled());
        db.clearCalls();
        ui().clear();
        scan(QStringLiteral("[01]ITEM001[30]5"));
        EXPECT_EQ(messages(), QStringList{"Carton Number is Required."}) << mode;
        // A scan refused for want of a carton stays in the box and sends no insert, so the reading
        // is not lost.
        EXPECT_EQ(scanner_->txtBarcode->Text(), "[01]ITEM001[30]5") << mode;
        EXPECT_TRUE(db.textsTo("receipt_scan_insert").isEmpty()) << mode;
    }
    struct Case {
        const char* name;
        Response answer;
        int reply;         // the question's answer; 0: no question
        QStringList shown;
        const char* carton;  // left in the box
        bool loaded;
    };
    // Status 0 loads the carton, -999 shows the message and leaves the number in the box, and 1
    // turns the message into a question by adding a sentence about the existing data. Yes loads
    // the carton; No empties the box and loads nothing.
    const Case cases[] = {
        {"blank carton: nothing checked", Response::status(0), 0, {}, "", false},
        {"free carton", Response::status(0), 0, {}, "CT1", true},
        {"carton elsewhere", Response::status(-999, "Carton CT1 is scanned elsewhere."), 0,
         {"Carton CT1 is scanned elsewhere."}, "CT1", false},
        {"carton with scans, No", Response::status(1, "Carton CT1 has scanned data."), platform::vbNo,
         {"Carton CT1 has scanned data. Existing carton data will be deleted. Continue?"}, "", false},
        {"carton with scans, Yes", Response::status(1, "Carton CT1 has scanned data."), platform::vbYes,
         {"Carton CT1 has scanned data. Existing carton data will be deleted. Continue?"}, "CT1", true},
    };
    // The cases share the form that the loop above opened last, the qualified one with carton
    // scanning on. Calls and prompts are therefore cleared each round, and the new answers
    // override those of the round before.
    for (const Case& c : cases) {
        db.on("receipt_carton_exist_check", c.answer);
        db.on("receipt_asn_carton_item_get", Response::empty());
        db.clearCalls();
        ui().clear();
        if (c.reply)
            ui().queueAnswer(c.reply);
        // The blank case is recognised by the start of its name, so renaming it would make it
        // enter CT1.
        scanner_->txtCarton->setText(QString::fromLatin1(c.name).startsWith(u"blank") ? QString() : QStringLiteral("CT1"));
        scanner_->txtCarton_LostFocus();
        EXPECT_EQ(messages(), c.shown) << c.name;
        EXPECT_EQ(scanner_->txtCarton->Text(), c.carton) << c.name;
        EXPECT_EQ(db.textsTo("receipt_asn_carton_item_get").size(), c.loaded ? 1 : 0) << c.name;
        // This reads as (carton left or question asked) ? 1 : 0. After No the box is empty, yet
        // the check did go out, and the nonzero reply makes the expected count 1; for the blank
        // carton both are zero and the count is 0.
        EXPECT_EQ(db.textsTo("receipt_carton_exist_check").size(), *c.carton || c.reply ? 1 : 0) << c.name;
    }
}

TEST_F(ReceiptScanTest, AbortAsksAndClosesOnlyOnAnAnswer)
{
    struct Case {
        const char* name;
        int reply;
        Response answer;
        bool sent;
        bool open;
        QStringList shown;
    };
    // What closes the form is an answer row, not success: the refusal with -1 shows its message
    // and closes too, while an empty answer leaves the form open. The message of the successful
    // call is not shown.
    const Case cases[] = {
        {"No", platform::vbNo, Response::status(0), false, true, {"Scanned data will be deleted. Continue?"}},
        {"Yes, no answer row", platform::vbYes, Response::empty(), true, true, {"Scanned data will be deleted. Continue?"}},
        {"Yes, refused", platform::vbYes, Response::status(-1, "Receipt R0000001 is CLOSED."), true, false,
         {"Scanned data will be deleted. Continue?", "Receipt R0000001 is CLOSED."}},
        {"Yes", platform::vbYes, Response::status(0, "Scanned data deleted."), true, false,
         {"Scanned data will be deleted. Continue?"}},
    };
    for (const Case& c : cases) {
        open();
        db.on("receipt_scan_abort", c.answer);
        db.clearCalls();
        ui().clear();
        ui().queueAnswer(c.reply);
        // A pointer of the test's own, which becomes null if the click deletes the form. The final
        // check tests it before calling Loaded(), so a deleted form counts as closed.
        QPointer<receiving::frmReceiptScan> scanner = scanner_;
        scanner_->cmdAbort_Click();
        // Closing may finish in events queued by the click, so these are run before the form is
        // looked at.
        testsupport::flushEvents();
        EXPECT_EQ(db.textsTo("receipt_scan_abort").size(), c.sent ? 1 : 0) << c.name;
        EXPECT_EQ(messages(), c.shown) << c.name;
        EXPECT_EQ(scanner && scanner->Loaded(), c.open) << c.name;
    }
}

TEST_F(ReceiptScanTest, SavedScansListedOnceAfterTheGradeLookUp)
{
    open();
    // The look-up's choice is queued before the drop-down opens it. Its first column, "02",
    // becomes the grade, and the saved scan must still be listed once and not a second time.
    testsupport::scriptedLookups().queueRow({QStringLiteral("02"), QStringLiteral("Second grade")});
    scanner_->cboGrade_DropDown();
    EXPECT_EQ(scanner_->cboGrade->Text(), "02");
    EXPECT_EQ(rows(), QStringList{"1|ITEM001|ITEM001|1|01||||B1||||PENDING"});
    scan(QStringLiteral("item001"));
    // Without the qualified mode a plain item code is recorded at once, and the call ends at the
    // grade: no lot and no quantity follow.
    EXPECT_TRUE(db.textsTo("receipt_scan_insert").last().endsWith("N'ITEM001',  N'+',  N'02'"));
}

TEST_F(ReceiptScanTest, RefusedAndUnansweredScansAreSaid)
{
    struct Case {
        const char* name;
        Response answer;
        QStringList shown;
    };
    const Case cases[] = {
        {"refused", Response::status(-1, "Item ITEM003 is not the item of line 3."), {"Item ITEM003 is not the item of line 3."}},
        {"no answer row", Response::empty(), {"The scan was not recorded."}},
    };
    for (const Case& c : cases) {
        open(QStringLiteral("QUALIFIED"));
        db.on("receipt_scan_insert", c.answer);
        ui().clear();
        // Item, quantity and lot in one barcode complete the reading, so the insert goes out at
        // once. The row left in the grid is the saved scan from opening.
        scan(QStringLiteral("[01]ITEM001[30]2[10]L1"));
        EXPECT_EQ(messages(), c.shown) << c.name;
        EXPECT_EQ(rows().size(), 1) << c.name;
        // The reading is cleared all the same: the next item starts a new one.
        EXPECT_TRUE(scanner_->reading().value(framework::ScanField::Item).isEmpty()) << c.name;
    }
}

TEST_F(ReceiptScanTest, NewCartonAndItsLabel)
{
    testsupport::RecordingReportRunner reports;
    // The trailing blank is deliberate: the number must reach the box trimmed, as CT0000007.
    db.on("get_next_seq", Response::row({"next_seq"}, {"CT0000007 "}));
    db.on("report_template_get", Response::empty());
    db.on("get_menu_report", Response::row({"template_name"}, {"ReceiptCartonLabel.rpt"}));
    open();
    scanner_->cmdPrintCarton_Click();
    // Without a carton number the print button runs no report.
    EXPECT_TRUE(reports.runs.isEmpty());
    scanner_->cmdNewCarton_Click();
    EXPECT_EQ(scanner_->txtCarton->Text(), "CT0000007");
    for (const char* user : {"ADMIN", "TORVEKA1"}) {
        g_oLogin->setUser_ID(QString::fromLatin1(user));
        reports.runs.clear();
        scanner_->cmdPrintCarton_Click();
        // An assertion that stops the test, since first() below needs an entry. ADMIN's label is
        // printed directly; the other user gets a preview of the same carton.
        ASSERT_EQ(reports.runs.size(), 1) << user;
        EXPECT_TRUE(reports.runs.first().startsWith(QLatin1String(user) == u"TORVEKA1" ? "preview " : "print ")) << user;
        EXPECT_TRUE(reports.runs.first().endsWith("|DEMO|R0000001|CT0000007")) << reports.runs.first().toStdString();
    }
}

// ---- carton labels ------------------------------------------------------------------------------

const QStringList kLabelColumns{"label_type", "Serial_No", "Pallet", "item_no", "Description", "pack_qty"};

// Builds on the scanner fixture for its canned answers and messages(), and adds the label form.
// The label form generates its labels while it opens, so answers to generate_receipt_carton_label
// must be registered before openLabels().
class CartonLabelTest : public ReceiptScanTest {
protected:
    receiving::frmReceiptCartonLabel* openLabels()
    {
        labels_ = new receiving::frmReceiptCartonLabel;
        labels_->txtClient->setText(QStringLiteral("DEMO"));
        labels_->txtReceiptNo->setText(QStringLiteral("R0000001"));
        labels_->Load();
        labels_->Form_Activate();
        return labels_;
    }
    // Six cells per label, in the order of kLabelColumns: selection flag, serial number, pallet,
    // item, description, quantity.
    QStringList labelRows() const
    {
        QStringList out;
        for (int r = 1; r < labels_->grdLabel->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << labels_->grdLabel->TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    void TearDown() override
    {
        if (labels_)
            labels_->Unload();
        ReceiptScanTest::TearDown();
    }
    QPointer<receiving::frmReceiptCartonLabel> labels_;
};

TEST_F(CartonLabelTest, GeneratedWithTheConfirmAndResend)
{
    // Nine values for statusLabels: three for the status and six for the label. A first answer of
    // this shape means success and brings the label itself.
    const QVariantList label{0, "", "", "Y", "R0000001-0001", "P12", "ITEM001", "Noodles", 24};
    QStringList statusLabels{"sqlstatus", "sqlmsg", "sqlmsg2"};
    statusLabels << kLabelColumns;
    struct Case {
        const char* name;
        QList<Response> answers;
        int reply;
        QStringList calls;
        QStringList rows;
        QStringList shown;
    };
    const QString first = QStringLiteral("generate_receipt_carton_label  N'DEMO',  N'R0000001',  N'ADMIN'");
    // Status 100 is a question. Yes sends the same call again with N'N' added and lists what that
    // returns; No leaves it at one call and an empty grid. Status -1 only shows its message.
    const Case cases[] = {
        {"new labels", {Response::row(statusLabels, label)}, 0, {first}, {"Y|R0000001-0001|P12|ITEM001|Noodles|24"}, {}},
        {"again, Yes",
         {Response::status(100, "Carton labels of receipt R0000001 exist. Generate them again?"), Response::row(statusLabels, label)},
         platform::vbYes, {first, first + ",  N'N'"}, {"Y|R0000001-0001|P12|ITEM001|Noodles|24"},
         {"Carton labels of receipt R0000001 exist. Generate them again?"}},
        {"again, No", {Response::status(100, "Carton labels of receipt R0000001 exist. Generate them again?")}, platform::vbNo,
         {first}, {}, {"Carton labels of receipt R0000001 exist. Generate them again?"}},
        {"refused", {Response::status(-1, "Receipt R0000001 has no lines.", "No carton label made.")}, 0, {first}, {},
         {"Receipt R0000001 has no lines."}},
    };
    for (const Case& c : cases) {
        db.clearCalls();
        ui().clear();
        // The resend is told apart by its fourth argument (the rule added last wins).
        db.on("generate_receipt_carton_label", c.answers.first());
        // The first call's text is the beginning of the resend's, so both rules fit the resend and
        // this one must be added second. Cases with a single answer get an empty response here,
        // which is never asked for.
        db.on(first + ",  N'N'", c.answers.value(1, Response::empty()));
        if (c.reply)
            ui().queueAnswer(c.reply);
        openLabels();
        EXPECT_EQ(db.textsTo("generate_receipt_carton_label"), c.calls) << c.name;
        EXPECT_EQ(labelRows(), c.rows) << c.name;
        EXPECT_EQ(messages(), c.shown) << c.name;
        labels_->Unload();
    }
}

TEST_F(CartonLabelTest, SelectionCartonNumbersAndPrint)
{
    testsupport::RecordingReportRunner reports;
    // The second label carries X, neither Y nor N, to show what the toggle makes of an unknown
    // flag. After a change the form reads the list again from receipt_carton_label_get, where both
    // labels are Y.
    db.on("generate_receipt_carton_label", Response::rows(kLabelColumns, {{"Y", "S1", "P12", "ITEM001", "Noodles", 24},
                                                                          {"X", "S2", "P12", "ITEM001", "Noodles", 6}}));
    db.on("receipt_carton_label_get", Response::rows(kLabelColumns, {{"Y", "S1", "P12", "ITEM001", "Noodles", 24},
                                                                     {"Y", "S2", "P12", "ITEM001", "Noodles", 6}}));
    db.on("update_receipt_label_selection", Response::empty());
    db.on("temp_label_update", Response::empty());
    db.on("get_menu_report", Response::row({"template_name"}, {"ReceiptCartonLabel.rpt"}));
    openLabels();
    db.clearCalls();
    // A row flagged neither Y nor N is selected by the toggle; the row stays current.
    labels_->grdLabel->setRow(2);
    labels_->cmdSelect_Click();
    EXPECT_EQ(labels_->grdLabel->Row(), 2);
    // A click with a carton number gives the label that number at once; a double-click
    // also flips its selection.
    labels_->txtCartonNo->setText(QStringLiteral("CT9"));
    labels_->grdLabel->setRow(1);
    // Row 1 is S1, flagged Y, so the flip sends N'N', and CT9 is written to S1 once. The two
    // buttons below send ALL in place of a serial number and write no carton number.
    labels_->grdLabel_DblClick();
    labels_->cmdSelectAll_Click();
    labels_->cmdUnSelectAll_Click();
    EXPECT_EQ(db.textsTo("update_receipt_label_selection"),
              (QStringList{"update_receipt_label_selection  N'DEMO',  N'R0000001',  N'S2',  N'Y'",
                           "update_receipt_label_selection  N'DEMO',  N'R0000001',  N'S1',  N'N'",
                           "update_receipt_label_selection  N'DEMO',  N'R0000001',  N'ALL',  N'Y'",
                           "update_receipt_label_selection  N'DEMO',  N'R0000001',  N'ALL',  N'N'"}));
    EXPECT_EQ(db.textsTo("temp_label_update"), QStringList{"temp_label_update  N'CT9',  N'S1',  N'ADMIN'"});
    EXPECT_EQ(db.textsTo("receipt_carton_label_get").first(), "receipt_carton_label_get  N'ADMIN',  N'R0000001'");
    labels_->chkPreview->setValue(1);
    labels_->cmdCartonLabel_Click();
    // Ticking the preview box gives even ADMIN a preview, and the report gets the user as its last
    // value where the scanner's label gets the carton number.
    EXPECT_EQ(reports.runs, QStringList{"preview ReceiptCartonLabel.rpt|DEMO|R0000001|ADMIN"});
}

} // namespace
