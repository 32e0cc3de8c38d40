// The receipt screen's pallet labels by each method (the call, the label file's bytes,
// the print command's arguments, the report's parameters) and its pop-up launchers (their
// checks and messages, the attribute request, the serial save-or-delete rule, the
// purchase-order line mapping, the value-added services), with the purchase-order lines
// pop-up itself.

#include "framework/Caller.h"
#include "framework/ListSearch.h"
#include "lookups/frmAttributeGenerator.h"
#include "lookups/frmSerialUpdate.h"
#include "receiving/frmQueryPO.h"
#include "tests/receiving/ReceiptFixture.h"
#include "tests/support/RecordingReportRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace {

using namespace receipttest;
using testsupport::RecordingReportRunner;

// Base of the test groups below. The database, the message boxes and the pop-ups are all scripted,
// so a test sets answers first, clicks a button and then reads back the calls, prompts and started
// programs.
class LaunchersTest : public ReceiptScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the registrations and scripted answers build on the
        // fixture it prepares.
        ReceiptScreenTest::SetUp();
        // The dialogs the launchers open, as the program registers them.
        receiving::registerQueryPO();
        forms::registerForm(QStringLiteral("frmSerialUpdate"), [] { return new lookups::frmSerialUpdate; });
        forms::registerForm(QStringLiteral("frmAttributeGenerator"), [] { return new lookups::frmAttributeGenerator; });
    }
    // The configuration entry `code` answers `value`; the others what the fixture set.
    void config(const QString& code, const QString& value)
    {
        // The key runs to the closing quote, so it covers the whole code and not just the
        // beginning of a longer one.
        db.on(QStringLiteral("get_system_config  N'") + code + u'\'',
              Response::row({"Cfg_Code", "cfg_value"}, {code, value}));
    }
    // With no prompt shown yet the index is -1 and value() yields an empty string, so a missing
    // message fails a comparison instead of crashing.
    QString lastMessage() const { return scriptedUi().prompts().value(scriptedUi().prompts().size() - 1); }
    // Needs at least one message, since last() must not be called on an empty list. The mask keeps
    // only the icon bits, so the result compares with vbCritical whatever buttons the box had.
    int lastIcon() const { return scriptedUi().messages().last().style & 0x70; }
};

// ---- pallet labels ------------------------------------------------------------------------------

TEST_F(LaunchersTest, PalletLabelTakesTheConfiguredMethod)
{
    // Stays in scope for the whole test, so that its runs list gathers what every click below
    // prints or previews.
    RecordingReportRunner reports;
    db.on(QStringLiteral("report_template_get"), Response::row({"template_name", "customer"}, {"GRNLabel.rpt", ""}));
    db.on(QStringLiteral("barcode_receipt_get"), Response::rows({"Label"}, {}));
    // An empty call or report means that this path must not be taken, so every row checks both
    // sides: what happens and what stays out.
    struct Case {
        const char* method;
        const char* call;    // what goes to barcode_receipt_get, when it is called
        const char* report;  // what the report runner ran
    };
    // The method is matched in exact letter case. DIRECT sends the database call and runs no
    // report, while "direct", an empty value and REPORT all end in the label report.
    const Case cases[] = {
        {"DIRECT", "barcode_receipt_get  N'DEMO',  N'R0000001'", ""},
        {"direct", "", "print GRNLabel.rpt|DEMO|R0000001"},
        {"", "", "print GRNLabel.rpt|DEMO|R0000001"},
        {"REPORT", "", "print GRNLabel.rpt|DEMO|R0000001"},
    };
    openOnDetail();
    for (const Case& c : cases) {
        // Set after the screen is open and changed for every row, so the click has to read the
        // method afresh. A value kept from opening would give every row the same result.
        config(QStringLiteral("PRINT_LABEL_METHOD"), QString::fromLatin1(c.method));
        // Calls and runs add up over the loop. Without clearing, the call of the DIRECT row would
        // still be found in the rows that expect none.
        db.clearCalls();
        reports.runs.clear();
        screen->cmdLabel->Click();
        EXPECT_EQ(sent("barcode_receipt_get"), c.call) << c.method;
        EXPECT_EQ(reports.runs.join(u';'), c.report) << c.method;
    }
    // The preview switch of the screen decides between preview and print.
    screen->bPrintPreview = true;
    // The method is still REPORT from the last row, so this click takes the report path again and
    // only the verb in front of the template changes.
    reports.runs.clear();
    screen->cmdLabel->Click();
    EXPECT_EQ(reports.runs, QStringList{"preview GRNLabel.rpt|DEMO|R0000001"});
}

// Calls the print method directly, past the button and the method choice. A missing receipt number
// is caught first, then a receipt for which no lines are found, and neither gets as far as the
// report runner.
TEST_F(LaunchersTest, GrnLabelReportNeedsAReceiptWithLines)
{
    RecordingReportRunner reports;
    open();
    screen->Print_GRN_Label_Report(QStringLiteral("DEMO"), QString());
    EXPECT_EQ(lastMessage(), "Error! Please specify required receipt number.");
    // Compares the whole style, so this message has a plain OK button and no icon, unlike the
    // critical one for a receipt without lines.
    EXPECT_EQ(scriptedUi().messages().last().style, platform::vbOKOnly);
    screen->Print_GRN_Label_Report(QStringLiteral("DEMO"), QStringLiteral("R0000009"));
    EXPECT_EQ(lastMessage(), "No line to print Label.");
    EXPECT_EQ(lastIcon(), platform::vbCritical);
    EXPECT_TRUE(reports.runs.isEmpty());
}

// Sets up the FILEPRINT method, which writes the label data to a file under the data folder and
// then starts a command with that file and the printer.
class LabelFileTest : public LaunchersTest {
protected:
    void SetUp() override
    {
        LaunchersTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, not this one. Without
        // the check this set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(data.isValid());
        // The login object is global, so the path set here reaches the screen's code and has to be
        // taken back in TearDown.
        g_oLogin->m_dataPath = data.path();
        config(QStringLiteral("PRINT_LABEL_METHOD"), QStringLiteral("FILEPRINT"));
        config(QStringLiteral("PRINTFILE_COMMAND"), QStringLiteral("/opt/labels/sendlabel"));
        // The printer is given in lower case on purpose: the command is expected to receive it as
        // ZEBRA01.
        db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {"zebra01"}));
    }
    void TearDown() override
    {
        // The temporary folder is removed when the fixture is destroyed, after this call. A path
        // left in the global object would then point to a folder that is gone.
        g_oLogin->m_dataPath.clear();
        LaunchersTest::TearDown();
    }
    // Reads the bytes without text translation, so the \r\n line ends are compared as written. The
    // "(missing)" answer tells a file that cannot be opened from an empty one.
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(data.path() + QStringLiteral("/Label/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Owns the folder on disk: it exists as long as the fixture and is deleted with it, so each
    // test starts with no label files.
    QTemporaryDir data;
};

// The number of columns decides the format. A single column is taken as finished printer text and
// its quotes stay as they are. With several columns each value is quoted, a double quote inside
// becomes two single quotes (ITEM "A" gives "ITEM ''A''") and a null gives "". Each row ends in
// \r\n, the last one too, and no column titles are written.
TEST_F(LabelFileTest, OneColumnIsWrittenRawSeveralQuotedAndTheCommandGetsFileAndPrinter)
{
    struct Case {
        testsupport::Response answer;
        QByteArray bytes;
    };
    const Case cases[] = {
        {Response::rows({"Label"}, {{"^XA^FDP0001^FS^XZ"}, {"^XA^FD\"P2\"^FS^XZ"}}),
         "^XA^FDP0001^FS^XZ\r\n^XA^FD\"P2\"^FS^XZ\r\n"},
        {Response::rows({"pallet", "item", "qty"}, {{"P0001", "ITEM \"A\"", 40}, {QVariant(), "ITEM002", 5}}),
         "\"P0001\",\"ITEM ''A''\",\"40\"\r\n\"\",\"ITEM002\",\"5\"\r\n"},
    };
    openOnDetail();
    // Both rows write the same R0000001.CSV, so the second comparison also shows that an existing
    // file is replaced and not appended to.
    for (const Case& c : cases) {
        db.on(QStringLiteral("barcode_receipt_get"), c.answer);
        scriptedUi().clear();
        db.clearCalls();
        screen->cmdLabel->Click();
        // Without a line number the third argument is NULL, which asks for the labels of the
        // receipt as a whole.
        EXPECT_EQ(sent("barcode_receipt_get"), "barcode_receipt_get  N'DEMO',  N'R0000001', NULL");
        EXPECT_EQ(fileBytes(QStringLiteral("R0000001.CSV")), c.bytes);
        // Stops the test here if nothing was started, because first() below needs an entry.
        ASSERT_EQ(scriptedUi().startedPrograms().size(), 1);
        const auto& started = scriptedUi().startedPrograms().first();
        EXPECT_EQ(started.program, "/opt/labels/sendlabel");
        // File and printer are two separate arguments, not one command text, so a blank in the
        // path needs no quoting.
        EXPECT_EQ(started.arguments,
                  QStringList({QDir(data.path()).filePath(QStringLiteral("Label/R0000001.CSV")), "ZEBRA01"}));
    }
}

// Two reasons for not starting the command: the query returns no rows, or the printer is blank.
// They sit at different points, the first after the database call and the second before it.
TEST_F(LabelFileTest, ALineSendsItsNumberAndNothingStartsWithoutAFileOrAPrinter)
{
    openOnDetail();
    db.on(QStringLiteral("barcode_receipt_get"), Response::rows({"Label"}, {}));
    screen->txtLineNo->setText(QStringLiteral("3"));
    screen->cmdLabel->Click();
    // A filled line number replaces the NULL of the whole-receipt call.
    EXPECT_EQ(sent("barcode_receipt_get"), "barcode_receipt_get  N'DEMO',  N'R0000001',  N'3'");
    EXPECT_EQ(lastMessage(), "There is no data based on specified parameter.\r\r \u2022 Please review.");
    EXPECT_TRUE(scriptedUi().startedPrograms().isEmpty()) << "no file, no command";

    // A single blank counts as no printer, so the value is trimmed before it is tested.
    db.on(QStringLiteral("client_parameter_tbl_get"), Response::row({"param_value"}, {" "}));
    // The first click already sent barcode_receipt_get. Only after clearing does the count of 0
    // show that the printer check comes before the query.
    db.clearCalls();
    screen->cmdLabel->Click();
    EXPECT_EQ(lastMessage(), "Label Printer is not defined.");
    EXPECT_EQ(db.count(QStringLiteral("barcode_receipt_get")), 0);
    // The started programs were not cleared in between, so this holds for both clicks.
    EXPECT_TRUE(scriptedUi().startedPrograms().isEmpty());
}

// The file name is made from the receipt number, which may hold characters with a meaning in a
// path. The folder part must still be Label itself; the exact file name is left open here.
TEST_F(LabelFileTest, TheReceiptNumberNamesOneFileInTheLabelFolder)
{
    openOnDetail();
    db.on(QStringLiteral("barcode_receipt_get"), Response::rows({"Label"}, {{"^XA^XZ"}}));
    screen->cboReceiptNo->setText(QStringLiteral("..\\..\\R9"));
    screen->cmdLabel->Click();
    ASSERT_EQ(scriptedUi().startedPrograms().size(), 1);
    const QString file = scriptedUi().startedPrograms().first().arguments.value(0);
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(data.path()).filePath(QStringLiteral("Label")));
    // The path handed to the command must be that of the file really written, not just one that
    // looks right.
    EXPECT_TRUE(QFileInfo::exists(file));
}

// ---- the launchers -----------------------------------------------------------------------------

TEST_F(LaunchersTest, LauncherChecksAndTheirMessages)
{
    struct Case {
        const char* button;
        const char* receipt;
        const char* pallet;
        const char* locAssign;
        const char* location;
        const char* message;
    };
    // The rows fix the order of the checks: receipt, then pallet, then location, the last only
    // when the assignment is exactly MANUAL. "This dialog is not available." means that all checks
    // passed and the launcher went on to open its dialog, so lower-case "manual" with a blank
    // location gets through. The two launchers word a missing receipt differently.
    const Case cases[] = {
        {"cmdQbarcode", "", "P12", "SYSTEM", "", "Please specify Receipt Number."},
        {"cmdScan", "", "P12", "SYSTEM", "", "Receipt Header must be specified."},
        {"cmdQbarcode", "R0000001", "", "SYSTEM", "", "Please specify pallet number that is being check in."},
        {"cmdScan", "R0000001", "", "SYSTEM", "", "Please specify pallet number that is being check in."},
        {"cmdQbarcode", "R0000001", "P12", "MANUAL", "", "Please specify putaway location."},
        {"cmdScan", "R0000001", "P12", "MANUAL", "", "Please specify putaway location."},
        {"cmdScan", "R0000001", "P12", "manual", "", "This dialog is not available."},
        {"cmdQbarcode", "R0000001", "P12", "MANUAL", "A-01", "This dialog is not available."},
        {"cmdVAService", "", "", "SYSTEM", "", "Please specify Receipt Number."},
    };
    openOnDetail();
    for (const Case& c : cases) {
        screen->cboReceiptNo->setText(QString::fromLatin1(c.receipt));
        screen->cboPallet->setText(QString::fromLatin1(c.pallet));
        // The location assignment as the list shows it, also in a letter case it does not hold.
        Combo_Show_Value(screen->cboLocAssign, QString::fromLatin1(c.locAssign));
        screen->cboLocation->setText(QString::fromLatin1(c.location));
        // Without clearing, a click that shows nothing would be judged by the message of the row
        // before.
        scriptedUi().clear();
        // The button is looked up by its name, so a row can name its launcher as text and one loop
        // serves all of them.
        auto* button = controls::findControl(screen, QString::fromLatin1(c.button));
        qobject_cast<controls::CommandButton*>(button)->Click();
        // Only the start is compared, because a message may go on with further text after its
        // first sentence.
        EXPECT_TRUE(lastMessage().startsWith(QString::fromLatin1(c.message)))
            << c.button << " " << c.message << " / " << lastMessage().toStdString();
    }
}

TEST_F(LaunchersTest, ScanRefusesASerialItem)
{
    openOnDetail();
    enterLine();
    // Both buttons are enabled by hand, so the outcome does not depend on the state in which
    // enterLine leaves them.
    screen->cmdSerial->setEnabled(true);
    screen->cmdScan->setEnabled(true);
    screen->cmdScan->Click();
    EXPECT_EQ(lastMessage(), "Item is serial number controlled.\r\r \u2022 Receipt Scan is not suitable,");
}

// The request is stored on the button even though the missing item then stops the launcher. Moving
// the item check in front of it would leave the tag and the list empty here.
TEST_F(LaunchersTest, AttributeRequestIsWrittenBeforeTheItemCheck)
{
    openOnDetail();
    screen->cboItemNo->setText(QString());
    // The semicolon is also the separator of the request text in the button's tag. Splitting that
    // text would tear this value in two and shift all later positions.
    screen->cboSupplier->setText(QStringLiteral("SUP;01"));
    // The attribute boxes hold the line's values.
    controls::setTag(screen->txtParam[0], QStringLiteral("SUPPLIER"));
    screen->txtParam[0]->setText(QStringLiteral("SUP;01"));
    // The tag of a box names the attribute and its text holds the value. That is how L7 finds its
    // way to position 13 of the list.
    controls::setTag(screen->txtParam[1], QStringLiteral("LOT_NO"));
    screen->txtParam[1]->setText(QStringLiteral("L7"));
    screen->cmdAttribute->setEnabled(true);
    screen->cmdAttribute->Click();
    EXPECT_EQ(lastMessage(), "Please specify Product ID");
    const QString tag = controls::tag(screen->cmdAttribute);
    EXPECT_TRUE(tag.startsWith(QStringLiteral("RECEIPT;DEMO;;R0000001;"))) << tag.toStdString();
    EXPECT_TRUE(tag.endsWith(u';'));
    // The list carries the values whole: 25 of them, the supplier at 20 and 24.
    framework::Caller caller(screen);
    const auto list = caller.list(QStringLiteral("cmdAttribute"));
    // The list is optional and is dereferenced below, so the test must stop here if none was
    // stored.
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), 25);
    EXPECT_EQ(list->value(13), "L7");
    EXPECT_EQ(list->value(20), "SUP;01");
    EXPECT_EQ(list->value(24), "SUP;01");
}

// An empty result means that serial entry may start. Otherwise the faulty fields are joined into
// one text, "Invalid" leading the named fields and a zero quantity closing it; alone, the quantity
// stands without "Invalid".
TEST_F(LaunchersTest, SerialEntryProblemsText)
{
    struct Case {
        const char* client;
        const char* locAssign;
        const char* location;
        const char* pallet;
        const char* item;
        const char* qty;
        const char* text;
    };
    // The assignment decides which field is named: SYSTEM asks for the pallet, MANUAL for the
    // location. An empty, blank or "0" quantity all count as zero.
    const Case cases[] = {
        {"", "SYSTEM", "", "", "", "", "Invalid Client, Pallet, Item Code or Quantity = ZERO"},
        {"", "MANUAL", "", "", "", "", "Invalid Client, Location, Item Code or Quantity = ZERO"},
        {"DEMO", "MANUAL", "", "P1", "ITEM001", "4", "Invalid Location"},
        {"DEMO", "SYSTEM", "", "P1", "ITEM001", "0", "Quantity = ZERO"},
        {"DEMO", "SYSTEM", "", "P1", "", " ", "Invalid Item Code or Quantity = ZERO"},
        {"DEMO", "SYSTEM", "", "P1", "ITEM001", "4", ""},
    };
    openOnDetail();
    for (const Case& c : cases) {
        screen->cboClient->setText(QString::fromLatin1(c.client));
        screen->cboLocAssign->setText(QString::fromLatin1(c.locAssign));
        screen->cboLocation->setText(QString::fromLatin1(c.location));
        screen->cboPallet->setText(QString::fromLatin1(c.pallet));
        screen->cboItemNo->setText(QString::fromLatin1(c.item));
        screen->txtQty2->setText(QString::fromLatin1(c.qty));
        EXPECT_EQ(screen->Serial_Entry_Problems(), c.text) << c.text;
    }
    // Under manual put-away a blank pallet is filled all the same.
    EXPECT_EQ(screen->cboPallet->Text(), "P1");
    screen->cboLocAssign->setText(QStringLiteral("MANUAL"));
    screen->cboPallet->setText(QString());
    // Called for its side effect, since the check itself fills a blank pallet. The location is
    // still blank from the last row, so the pallet is filled even though the entry has a problem.
    screen->Serial_Entry_Problems();
    EXPECT_EQ(screen->cboPallet->Text(), "P000000050");
}

TEST_F(LaunchersTest, SerialCountSavesDeletesOrLeavesTheLine)
{
    struct Case {
        const char* lineNo;
        const char* qty;
        int count;
        int saves;
        int deletes;
        const char* qtyAfter;
    };
    const Case cases[] = {
        {"", "4", 3, 0, 0, "4"},   // a new line whose count differs: nothing saved
        {"", "3", 3, 1, 0, "3"},   // a new line whose count matches: saved
        {"2", "4", 3, 1, 0, "3"},  // a stored line takes the count
        {"2", "4", 0, 0, 1, "0"},  // and is deleted without serials
    };
    db.on(QStringLiteral("delete_receipt_line"), Response::status(0));
    openOnDetail();
    for (const Case& c : cases) {
        // Entered anew for each row, because the row before may have changed the quantity or
        // deleted the line.
        enterLine(QString::fromLatin1(c.qty));
        screen->txtLineNo->setText(QString::fromLatin1(c.lineNo));
        // Under SYSTEM no location is needed, so the entry check lets the serial pop-up open.
        screen->cboLocAssign->setText(QStringLiteral("SYSTEM"));
        db.clearCalls();
        scriptedUi().clear();
        // Only the deleting row gets an answer, as no other row is expected to ask.
        if (c.deletes)
            scriptedUi().queueAnswer(platform::vbYes); // a delete asks first
        // Plays the user's part while the pop-up is open: it enters the count and hides the
        // window. The count is captured by value, because the function runs later, during the
        // click.
        scriptedUi().queueModal([count = c.count](QWidget* window) {
            controls::setText(controls::findControl(window, QStringLiteral("txtSerialCount")), QString::number(count));
            qobject_cast<QDialog*>(window)->hide();
            return 0;
        });
        screen->cmdSerial->Click();
        EXPECT_EQ(db.count(QStringLiteral("update_receipt_detail_udf")), c.saves) << c.lineNo << "/" << c.qty;
        EXPECT_EQ(db.count(QStringLiteral("delete_receipt_line")), c.deletes) << c.lineNo << "/" << c.qty;
        // Holds after each of the outcomes, including the one where nothing was saved.
        EXPECT_FALSE(screen->cmdLineCheckIn->isEnabled());
    }
}

TEST_F(LaunchersTest, PurchaseOrderLineFillsTheEntryOnlyWhenChosen)
{
    // Counted from 0, the unit is column 2, the outstanding quantity 3, the grade 4, and lot,
    // batch, expiry and production date are 5 to 8. The launcher depends on this order.
    db.on(QStringLiteral("exec get_po_detail"),
          Response::rows({"Line_No", "item_no", "UOM", "Outstanding", "Grade", "lot", "batch", "expiry_date", "prod_date",
                          "Ordered", "Received"},
                         {{1, "ITEM001", "CTN", 12, "B", "L01", "B01", "31/12/2027", "01/12/2026", 12, 0}}));
    // Opened before the pop-up's layout is scripted, so the receipt screen itself still loads with
    // the fixture's answers.
    openOnDetail();
    // The pop-up's layout: the twelve columns of the query.
    db.on(QStringLiteral("system_gridtitle_get"),
          Response::rows({"col_title", "col_width", "col_align", "form_width"},
                         QList<QVariantList>(12, QVariantList{"Col", 8, "L", 0})));
    screen->cboLinePO->setText(QString());
    // No pop-up is queued yet, as a blank order has to be refused before one opens.
    screen->cmdQueryPO->Click();
    EXPECT_EQ(lastMessage(), "Please specify purchase order.");
    EXPECT_EQ(lastIcon(), platform::vbCritical);

    enterLine();
    // Unit and grade of the order line are put in the lists beforehand. A stands before B, so a
    // grade of B cannot come from simply taking the first entry.
    screen->cboUOM2->AddItem(QStringLiteral("CTN"));
    screen->cboGrade->AddItem(QStringLiteral("A"));
    screen->cboGrade->AddItem(QStringLiteral("B"));
    screen->cboLinePO->setText(QStringLiteral("PO0001"));
    // Cancel: the entry stays as typed.
    scriptedUi().queueModal([](QWidget* window) {
        qobject_cast<controls::CommandButton*>(controls::findControl(window, QStringLiteral("cmdAbort")))->Click();
        return 0;
    });
    db.clearCalls();
    screen->cmdQueryPO->Click();
    EXPECT_EQ(sent("get_po_detail"), "exec get_po_detail  N'QUERYPO',  N'DEMO',  N'PO0001'");
    // 40 and EA are what enterLine typed, against 12 and CTN in the order line, so any copying on
    // cancel would show.
    EXPECT_EQ(screen->txtQty2->Text(), "40");
    EXPECT_EQ(screen->cboUOM2->Text(), "EA");

    // Select on the first line: columns 2 to 8 go to unit, quantity, grade and four attributes.
    scriptedUi().queueModal([](QWidget* window) {
        qobject_cast<controls::CommandButton*>(controls::findControl(window, QStringLiteral("cmdSelect")))->Click();
        return 0;
    });
    screen->cmdQueryPO->Click();
    EXPECT_EQ(screen->cboUOM2->Text(), "CTN");
    EXPECT_EQ(screen->txtQty2->Text(), "12");
    // The quantity goes to the box's tag as well as its text, and both must agree after a choice.
    EXPECT_EQ(controls::tag(screen->txtQty2), "12");
    EXPECT_EQ(screen->cboGrade->Text(), "B");
    // Attributes have no box of their own here; they are kept in LineAttributes under their names,
    // such as LOT_NO for the lot column.
    EXPECT_EQ(screen->LineAttributes.value(QStringLiteral("LOT_NO")), "L01");
    EXPECT_EQ(screen->LineAttributes.value(QStringLiteral("BATCH_NO")), "B01");
    EXPECT_EQ(screen->LineAttributes.value(QStringLiteral("EXPIRY_DATE")), "31/12/2027");
    EXPECT_EQ(screen->LineAttributes.value(QStringLiteral("PROD_DATE")), "01/12/2026");
    EXPECT_EQ(screen->cboItemNo->Text(), "ITEM001");
}

TEST_F(LaunchersTest, ValueAddedServicesKeepTheReceiptLocked)
{
    openOnDetail();
    // A precondition: if the receipt were not locked at the start, the check after the click would
    // prove nothing about keeping it so.
    ASSERT_TRUE(screen->cboReceiptNo->Locked());
    // Switched off first, so that finding it enabled at the end can only be the launcher's doing,
    // even though its dialog did not open.
    screen->cmdLineCheckIn->setEnabled(false);
    screen->cmdVAService->setEnabled(true);
    screen->cmdVAService->Click();
    EXPECT_TRUE(lastMessage().startsWith("This dialog is not available."));
    EXPECT_TRUE(screen->cboReceiptNo->Locked());
    EXPECT_TRUE(screen->cmdLineCheckIn->isEnabled());
}

// ---- the purchase-order lines pop-up ------------------------------------------------------------

class QueryPOTest : public LaunchersTest {
protected:
    // Builds the pop-up the way it expects its input: client and order as text, the receipt number
    // in the tag of the order box. It is neither loaded nor shown, which is left to the test.
    receiving::frmQueryPO* popup(const QString& client, const QString& order, const QString& receipt)
    {
        auto* p = new receiving::frmQueryPO;
        p->txtClient->setText(client);
        p->txtPO->setText(order);
        controls::setTag(p->txtPO, receipt);
        dialogs.append(p);
        return p;
    }
    // Unloads the pop-ups before the base fixture is taken down, so none outlives the test.
    void TearDown() override
    {
        for (auto& p : dialogs)
            if (p)
                p->Unload();
        LaunchersTest::TearDown();
    }
    // Guarded pointers turn null when a dialog is deleted elsewhere, which is why TearDown tests
    // each one before unloading it.
    QList<QPointer<receiving::frmQueryPO>> dialogs;
};

TEST_F(QueryPOTest, ConvertChecksSendsAndReports)
{
    struct Case {
        const char* client;
        const char* order;
        const char* receipt;
        // Left empty in the rows that a check stops, since no call is made that would need an
        // answer.
        std::optional<Response> answer;
        const char* call;
        const char* message;
        bool hidden;
    };
    // Blank fields are refused in the order client, order, receipt, and a single space counts as
    // blank. Once the call is sent, any status answer closes the pop-up: 0 silently, even with a
    // text, and 1 after showing its text and detail. Without an answer it stays open for another
    // try.
    const Case cases[] = {
        {" ", "PO1", "R1", std::nullopt, "", "Please specify Client.", false},
        {"DEMO", " ", "R1", std::nullopt, "", "Please specify Purchase Order.", false},
        {"DEMO", "PO1", " ", std::nullopt, "", "Please Specify Receipt Number.", false},
        {"DEMO", "PO1", "R1", Response::status(0, "2 lines added."),
         "convert_po2receipt  N'DEMO',  N'R1',  N'PO1',  N'JOHN'", "", true},
        {"DEMO", "PO1", "R1", Response::status(1, "Warned", "detail"), "convert_po2receipt  N'DEMO',  N'R1',  N'PO1',  N'JOHN'",
         "Warned\r\r \u2022 detail", true},
        {"DEMO", "PO1", "R1", Response::empty(), "convert_po2receipt  N'DEMO',  N'R1',  N'PO1',  N'JOHN'",
         "The purchase order was not converted.\r\r \u2022 The server gave no answer. Please try again.", false},
    };
    for (const Case& c : cases) {
        auto* p = popup(QString::fromLatin1(c.client), QString::fromLatin1(c.order), QString::fromLatin1(c.receipt));
        // A widget that was never shown counts as hidden, so without this the rows expecting an
        // open pop-up would fail.
        p->show();
        if (c.answer)
            db.on(QStringLiteral("convert_po2receipt"), *c.answer);
        db.clearCalls();
        scriptedUi().clear();
        p->cmdImportPO->Click();
        EXPECT_EQ(sent("convert_po2receipt"), c.call) << c.message;
        // With no prompt at all value(0) is an empty string, so an empty expected message means
        // that nothing was shown.
        EXPECT_EQ(scriptedUi().prompts().value(0), c.message);
        if (*c.message)
            EXPECT_EQ(scriptedUi().messages().value(0).style & 0x70, platform::vbCritical);
        EXPECT_EQ(p->isHidden(), c.hidden) << c.message;
        // Converting must not leave the SELECTED mark that cmdSelect puts on the grid, whatever
        // the outcome.
        EXPECT_TRUE(controls::tag(p->Grid).isEmpty());
    }
}

// Load sends no query of its own and each activation sends exactly one, so two activations make
// two identical calls.
TEST_F(QueryPOTest, EveryActivationReloadsAndSelectAnswersTheCurrentRow)
{
    db.on(QStringLiteral("exec get_po_detail"),
          Response::rows({"Line_No", "item_no", "UOM"}, {{1, "ITEM001", "CTN"}, {2, "ITEM002", "EA"}}));
    auto* p = popup(QStringLiteral("DEMO"), QStringLiteral("PO0001"), QString());
    p->Load();
    p->Form_Activate();
    p->Form_Activate();
    EXPECT_EQ(db.textsTo(QStringLiteral("get_po_detail")),
              QStringList(2, QStringLiteral("exec get_po_detail  N'QUERYPO',  N'DEMO',  N'PO0001'")));
    // One title row and two order lines. Rows added on top of the old ones would make five after
    // the second activation.
    EXPECT_EQ(p->Grid->Rows(), 3);
    // Shown first, so that being hidden afterwards is the effect of Select.
    p->show();
    p->cmdSelect->Click();
    EXPECT_EQ(controls::tag(p->Grid), "SELECTED");
    EXPECT_TRUE(p->isHidden());
}

} // namespace
