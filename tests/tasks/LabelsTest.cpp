// The label screen over the recording database: the page guard and the dispatch by page,
// the job read and save, Generate and the labels required, the line write-back, removal
// and save (row n as line n, stopping at a refused row), the label options' read (flags
// open the fields), save and delete, and the label run.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "platform/report/Printers.h"
#include "tasks/frmLabels.h"
#include "tests/support/ScreenFixture.h"

namespace {

using namespace controls;
using testsupport::Response;

// The order is a contract: answers are built by position against these names, and the flag numbers
// in ATemplatesFlagsOpenItsFields are indexes into this list, from 0 for delivery to 14 for
// pack_issue.
const QStringList kFlagColumns{"delivery", "Lot_No", "Batch_No", "Size", "Class", "color", "Serial_No", "expiry_date",
                               "Prod_Date", "Grade", "weight", "dimension", "do_no", "UOM", "pack_issue"};

// Opens one label screen for client DEMO against canned answers and records each call's text. The
// cases fill controls by name, run the screen's commands directly, and compare the recorded calls,
// the prompts and the grid.
class LabelsTest : public testsupport::ScreenTest {
protected:
    // The answers are registered before the screen opens, so that whatever it reads while loading
    // finds them. A case that needs another answer registers it again under the same key.
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{{"Office", "", ""}});
        QList<QVariantList> layout;
        // Twenty titles give the line grid columns 0 to 19; the cases use 0 for the line, 1 for
        // the pack, 2 for the item, 5 for the quantity and 19 for the remark.
        for (int i = 0; i < 20; ++i)
            layout.append({QStringLiteral("Column %1").arg(i), 8, "L"});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align"}, layout));
        // The order matters to the job case, which expects PALLET to be selected as row 2 of the
        // template grid.
        db.on("label_utility_get", Response::rows({"label_type"}, {{"CARTON"}, {"PALLET"}}));
        db.on("field_size_get", Response::row({"field_size"}, {100}));
        db.on("exec get_matching_product", Response::row({"item"}, {"ITEM003"}));
        screen = open<frmLabels>();
        c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
        screen->Load_Template_List(QStringLiteral("DEMO"));
        // Opening the screen and loading its lists makes calls of its own; clearing them lets a
        // case compare the whole record with just what it caused.
        db.clearCalls();
        ui().clear();
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // The printer list is set through a free function and would outlive the fixture, so it is
        // handed back here for the tests that follow.
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }
    QString text(const char* name) const { return controls::text(findControl(screen, QString::fromLatin1(name))); }
    void set(const char* name, const QString& value) { controls::setText(findControl(screen, QString::fromLatin1(name)), value); }
    FlexGrid* lines() const { return c<FlexGrid>(screen, "grdLabel"); }
    // Reads one grid column from top to bottom. Row 0 holds the titles, so a grid with a single
    // row gives an empty list.
    QStringList column(int col) const
    {
        QStringList values;
        for (int r = 1; r < lines()->Rows(); ++r)
            values << lines()->TextMatrix(r, col);
        return values;
    }
    // Only asks for the page by selecting its tab; the screen's guard may refuse, so currentPage()
    // tells where it really is.
    void page(const char* key) { selectTab(c<TabStrip>(screen, "tabOption"), key); }
    // A grid of `packs` lines as Generate leaves them.
    void generate(const QString& total, const QString& pack, const QString& required, const QString& packNo = QString())
    {
        set("cboItem", "ITEM003");
        set("txtIssueQty", total);
        set("txtPackQty", pack);
        set("txtLabelReqd", required);
        set("txtPackNo", packNo);
        // A successful Generate empties the pack quantity, which is why every call of this helper
        // fills all the boxes again.
        screen->cmdGenerate_Click();
    }

    frmLabels* screen = nullptr;
};

TEST_F(LabelsTest, TheDetailPageNeedsAJobAndCommandsFollowThePage)
{
    // No job number has been set, so the guard has to send the screen back to the header with a
    // single prompt.
    page("LDETAIL");
    EXPECT_EQ(screen->currentPage(), "LHEADER");
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("Please specify Job Number.")) << ui().prompts().first().toStdString();
    // isVisibleTo asks whether the frame would show if the screen did, so the check works even
    // when the window itself is not on display.
    EXPECT_TRUE(c<Frame>(screen, "fraHeader")->isVisibleTo(screen));
    EXPECT_FALSE(c<Frame>(screen, "fraDetail")->isVisibleTo(screen));

    // Get and Delete do nothing on the header; Get reads the template on the set-up page.
    set("cboLabelName", "CARTON");
    // The label name is filled in first, so the silence of both commands comes from the page and
    // not from a missing name.
    screen->cmdGet();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
    page("SETUP");
    EXPECT_TRUE(c<Frame>(screen, "fraSetup")->isVisibleTo(screen));
    screen->cmdGet();
    // Call texts are compared to the letter, including two spaces before each quoted value; NULL
    // and bare numbers have one.
    EXPECT_EQ(db.texts(), QStringList{"get_label_utility  N'DEMO',  N'CARTON'"});

    // Re-activation re-applies the page's guard.
    set("cboJobNo", "LJ1");
    page("LDETAIL");
    EXPECT_EQ(screen->currentPage(), "LDETAIL");
    set("cboJobNo", "");
    ui().clear();
    // The number was emptied while the detail page was open. Coming back to the screen must check
    // it again, prompt once and return to the header.
    reactivate(screen);
    EXPECT_EQ(screen->currentPage(), "LHEADER");
    EXPECT_EQ(ui().prompts().size(), 1);
}

TEST_F(LabelsTest, AJobIsReadWithItsTemplateAndSaved)
{
    // The answer holds both the customer's code and its name: the box shows the name, while the
    // save further down has to send the code CUST02.
    db.on("label_master_get", Response::row({"delivery_date", "sales_order", "Customer", "do_no", "customer_name",
                                             "label_type", "pack_count"},
                                            {QDate(2026, 3, 4), "SO00000101", "CUST02", "DO-1", "Kedai Dua", "PALLET", 3}));
    // Five leading values and fifteen flags, matching the twenty column names below; only the last
    // flag, pack_issue, is Y.
    QVariantList option{"Pallet Tag.rpt", 7, "V1", "Vendor One", "DC1"};
    for (int i = 0; i < 15; ++i)
        option << (i == 14 ? "Y" : "N");
    db.on("get_label_utility", Response::row(QStringList{"template_name", "last_seq", "vendor_no", "vendor_name",
                                                         "Destination"} + kFlagColumns, option));
    set("cboJobNo", "LJ1");
    screen->Load_Label_Job();
    // The job comes first because the template name PALLET is taken from its label_type.
    EXPECT_EQ(db.texts(), (QStringList{"label_master_get  N'DEMO',  N'LJ1'", "get_label_utility  N'DEMO',  N'PALLET'"}));
    EXPECT_EQ(text("cboSalesOrder"), "SO00000101");
    EXPECT_EQ(text("txtCustomer"), "Kedai Dua");
    EXPECT_EQ(text("txtPackCount"), "3");
    EXPECT_EQ(text("cboFileName"), "Pallet Tag.rpt");
    EXPECT_EQ(screen->reportFile(), "Pallet Tag.rpt");
    // Row 0 is the title and CARTON row 1, so the job's template PALLET is row 2.
    EXPECT_EQ(c<FlexGrid>(screen, "Grid")->Row(), 2);

    db.clearCalls();
    db.on("label_master_update", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "job_no"}, {0, "Saved", "", "LJ1"}));
    set("cboJobNo", "");
    screen->cmdSave();
    // The emptied number goes out as NULL, which asks for a new job; the other values are those
    // just loaded, with the date as a date literal and the count unquoted.
    EXPECT_EQ(db.texts(), QStringList{"label_master_update  N'ADMIN',  N'DEMO', NULL,  N'PALLET',  N'CUST02',"
                                      "  N'SO00000101',  N'DO-1',  {d'2026-03-04'}, 3"});
    // The number box is filled from the job_no of the answer.
    EXPECT_EQ(text("cboJobNo"), "LJ1");
    EXPECT_TRUE(ui().prompts().isEmpty());

    // A refused save shows why and keeps the number box.
    db.on("label_master_update", Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "job_no"}, {-1, "No such job", "", ""}));
    set("cboJobNo", "LJ9");
    screen->cmdSave();
    // The refusal carries an empty job_no, so the box keeps LJ9 only if the screen leaves a failed
    // answer's number alone.
    EXPECT_EQ(text("cboJobNo"), "LJ9");
    ASSERT_EQ(ui().prompts().size(), 1);
    EXPECT_TRUE(ui().prompts().first().startsWith("No such job"));
}

TEST_F(LabelsTest, GenerateSpreadsTheTotalOverPacks)
{
    // The boxes as typed, then the quantity and pack number expected on each line made.
    struct Case {
        const char* total;
        const char* pack;
        const char* required;
        const char* packNo;
        QStringList quantities;
        QStringList packs;
    };
    // 25 in packs of 10 gives 10, 10 and 5; with 5 labels the last two get 0, with 2 labels the
    // remaining 5 goes on no line. An empty or zero total makes one line of the pack quantity,
    // whatever number is required. Halves round to the even number: 2.5 gives 2 lines, 3.5 gives
    // 4. A typed pack number such as 9 is put on every line instead of being counted up. Thousands
    // separators are accepted in both quantities.
    const Case cases[] = {
        {"25", "10", "3", "", {"10", "10", "5"}, {"1", "2", "3"}},
        {"25", "10", "5", "", {"10", "10", "5", "0", "0"}, {"1", "2", "3", "4", "5"}},
        {"25", "10", "2", "", {"10", "10"}, {"1", "2"}},
        {"", "10", "4", "", {"10"}, {"1"}},
        {"0", "12", "", "", {"12"}, {"1"}},
        {"25", "10", "2.5", "", {"10", "10"}, {"1", "2"}},
        {"25", "10", "3.5", "", {"10", "10", "5", "0"}, {"1", "2", "3", "4"}},
        {"30", "10", "3", "9", {"10", "10", "10"}, {"9", "9", "9"}},
        {"2,500.5", "1,000", "3", "", {"1000", "1000", "500.5"}, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        // Keeps only the title row, so that line and pack numbers start from 1 again for each
        // case.
        lines()->setRows(1);
        generate(QString::fromLatin1(c.total), QString::fromLatin1(c.pack), QString::fromLatin1(c.required),
                 QString::fromLatin1(c.packNo));
        EXPECT_EQ(column(5), c.quantities) << c.total << " / " << c.pack << " x " << c.required;
        EXPECT_EQ(column(1), c.packs) << c.total << " / " << c.pack << " x " << c.required;
        EXPECT_TRUE(screen->linesChanged());
        EXPECT_EQ(text("txtPackQty"), "");
    }
    // Generating again continues the lines and the packs.
    lines()->setRows(1);
    generate("30", "10", "3");
    generate("30", "10", "3");
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(1), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(2), QStringList(6, "ITEM003"));
}

TEST_F(LabelsTest, GenerateRefusesWhatItCannotLabel)
{
    struct Case {
        const char* total;
        const char* pack;
        const char* required;
        const char* message;
    };
    // An empty and a zero pack quantity are treated alike. A required number of 0.5 is refused
    // with the same message as 0, and 20000 is over the limit of 10000.
    const Case cases[] = {
        {"25", "", "3", "Please specify Pack Quantity."},
        {"25", "0", "3", "Please specify Pack Quantity."},
        {"25", "10", "0", "\"Required\" must be above 0."},
        {"25", "10", "", "\"Required\" must be above 0."},
        {"25", "10", "0.5", "\"Required\" must be above 0."},
        {"25", "10", "20000", "At most 10000 labels can be generated at once."},
    };
    for (const Case& c : cases) {
        // The prompts add up over the loop; without this the count of exactly one would hold for
        // the first case only.
        ui().clear();
        generate(QString::fromLatin1(c.total), QString::fromLatin1(c.pack), QString::fromLatin1(c.required));
        ASSERT_EQ(ui().prompts().size(), 1) << c.required;
        EXPECT_TRUE(ui().prompts().first().startsWith(QString::fromLatin1(c.message))) << ui().prompts().first().toStdString();
        // Only the title row is there: the refusal comes before any line is added.
        EXPECT_EQ(lines()->Rows(), 1);
        // Nothing typed is lost.
        EXPECT_EQ(text("txtIssueQty"), QString::fromLatin1(c.total));
        EXPECT_EQ(text("cboItem"), "ITEM003");
    }
    // An empty answer to the product look-up stands for an unknown item. The quantities are good,
    // so the product is the only thing left to refuse.
    db.on("exec get_matching_product", Response::empty());
    ui().clear();
    generate("25", "10", "3");
    EXPECT_TRUE(ui().prompts().first().startsWith("Error! Invalid Product."));
    EXPECT_EQ(lines()->Rows(), 1);
}

TEST_F(LabelsTest, LabelsRequiredFollowTotalAndPack)
{
    struct Case {
        const char* total;
        const char* pack;
        const char* required;
    };
    // The division rounds up: 25 / 10 is 2.5 and needs 3 labels, while 20 / 10 needs exactly 2. An
    // empty total gives 0. A pack of 0 cannot be divided by, so the box stays as it was.
    const Case cases[] = {{"25", "10", "3"}, {"20", "10", "2"}, {"", "10", "0"}, {"1,000", "250", "4"}, {"7.5", "2.5", "3"},
                          {"5", "0", "keep"}};
    for (const Case& c : cases) {
        set("txtLabelReqd", "keep");
        set("txtIssueQty", QString::fromLatin1(c.total));
        set("txtPackQty", QString::fromLatin1(c.pack));
        // The box holds "keep" before every case, which tells a box left alone from one that was
        // set to 0.
        screen->Compute_Labels_Required();
        EXPECT_EQ(text("txtLabelReqd"), QString::fromLatin1(c.required)) << c.total << " / " << c.pack;
    }
}

TEST_F(LabelsTest, LinesAreSavedRowByRowAndAFailedRowStopsTheSave)
{
    set("cboJobNo", "LJ1");
    generate("30", "10", "3");
    // One line edited through the entry fields and written back.
    lines()->setRow(2);
    // Row and RowSel are set together so that just the one line is selected when the click copies
    // it into the entry fields.
    lines()->setRowSel(2);
    screen->grdLabel_Click();
    EXPECT_EQ(text("txtLineNo"), "2");
    set("txtRemark", "fragile");
    set("txtHeight", "30");
    set("txtWidth", "10");
    set("txtDepth", "20");
    page("LDETAIL");
    db.on("label_detail_update", Response::status(0));
    // With a line open in the entry fields, the first Save only writes it back to the grid and
    // empties the line number; nothing goes to the server yet.
    screen->cmdSave();
    EXPECT_EQ(text("txtLineNo"), "");
    EXPECT_EQ(lines()->TextMatrix(2, 19), "fragile");
    EXPECT_EQ(db.count("label_detail_update"), 0);

    // No line is open now, so this Save sends the grid, one call for each row.
    screen->cmdSave();
    const QStringList sent = db.textsTo("label_detail_update");
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[1], "label_detail_update  N'ADMIN',  N'DEMO',  N'LJ1',  N'2',  N'2',  N'ITEM003', NULL, NULL,  N'10',"
                       " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'30',  N'10',  N'20', NULL,  N'fragile'");
    // After a complete save the lines are read back once, and the grid then counts as unchanged.
    EXPECT_EQ(db.count("label_detail_get"), 1);
    EXPECT_FALSE(screen->linesChanged());

    // A refusal on row 2 of 3: row 1 sent, the rest not, the grid kept and still changed.
    generate("30", "10", "3");
    db.clearCalls();
    // Queued answers are used up one by one, ahead of the standing answer for the same call. They
    // are queued after Generate, whose product look-up could otherwise take the first one.
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "Line refused"));
    ui().clear();
    EXPECT_FALSE(screen->Save_Label_Lines());
    EXPECT_EQ(db.count("label_detail_update"), 2);
    // Reading the lines again here would replace the rows that were not sent, so a refused save
    // must not do it.
    EXPECT_EQ(db.count("label_detail_get"), 0);
    EXPECT_TRUE(screen->linesChanged());
    EXPECT_EQ(ui().prompts().last().left(20), "Error updating Line:");
    EXPECT_TRUE(ui().prompts().last().contains("2"));

    // ... and the labels are not printed from what the server held before.
    db.clearCalls();
    db.queue(Response::status(-1, "Line refused"));
    set("cboLabelName", "CARTON");
    // Preview saves the changed lines first; the refusal of the first line ends it before the
    // template is even read.
    screen->cmdPreview();
    EXPECT_EQ(db.count("get_label_utility"), 0);
}

TEST_F(LabelsTest, RemovingALineSaysItLeavesThisPrintJobOnly)
{
    set("cboJobNo", "LJ1");
    // 50 in packs of 10 makes five lines, so the grid has six rows with its title.
    generate("50", "10", "5");
    page("LDETAIL");
    // No line has been clicked yet, so Delete has nothing to remove and the six rows stay.
    screen->cmdDelete();
    EXPECT_EQ(lines()->Rows(), 6);
    lines()->setRow(3);
    lines()->setRowSel(3);
    screen->grdLabel_Click();
    ui().clear();
    screen->cmdDelete();
    // The remaining lines keep their pack numbers 1, 2, 4 and 5; the gap is not closed.
    EXPECT_EQ(column(1), (QStringList{"1", "2", "4", "5"}));
    EXPECT_EQ(ui().prompts(), QStringList{"Line 3 leaves this print job only, not the stored job."});
    // The emptied line number is what makes the next Delete harmless, although the grid still has
    // a current row.
    EXPECT_EQ(text("txtLineNo"), "");
    // A second Delete removes nothing until a row is chosen again.
    screen->cmdDelete();
    EXPECT_EQ(lines()->Rows(), 5);
    // The rows go as lines 1 to 4.
    db.on("label_detail_update", Response::status(0));
    screen->Save_Label_Lines();
    QStringList numbers;
    // Counted by commas from 0, fields 3 and 4 of the call are the line number and the pack
    // number; simplified() turns the double spaces into single ones.
    for (const QString& call : db.textsTo("label_detail_update"))
        numbers << call.section(u',', 3, 4).simplified();
    EXPECT_EQ(numbers, (QStringList{"N'1', N'1'", "N'2', N'2'", "N'3', N'4'", "N'4', N'5'"}));
}

TEST_F(LabelsTest, ATemplatesFlagsOpenItsFields)
{
    // The flag is an index into kFlagColumns, and fields are the boxes that flag alone has to
    // open.
    struct Case {
        int flag;
        QStringList fields;
    };
    // Most flags open a single box; dimension (11) opens width, depth and height, and pack_issue
    // (14) opens the pack and the total quantity.
    const Case cases[] = {{0, {"cboDeliveryDate"}},     {1, {"txtLot"}},    {2, {"txtBatch"}},
                          {3, {"txtSize"}},             {4, {"txtClass"}},  {5, {"txtColor"}},
                          {6, {"txtSerial"}},           {7, {"txtExpiry"}}, {8, {"txtProd"}},
                          {9, {"txtGrade"}},            {10, {"txtWeight"}}, {11, {"txtWidth", "txtDepth", "txtHeight"}},
                          {12, {"txtDO"}},              {13, {"cboUOM"}},   {14, {"txtPackQty", "txtIssueQty"}}};
    set("cboLabelName", "CARTON");
    for (const Case& c : cases) {
        QVariantList option{"Carton.rpt", 0, "V1", "Vendor", "DC"};
        // Exactly one Y in each answer, so an open box can be put down to its own flag.
        for (int i = 0; i < 15; ++i)
            option << (i == c.flag ? "Y" : "N");
        db.on("get_label_utility",
              Response::row(QStringList{"template_name", "last_seq", "vendor_no", "vendor_name", "Destination"} + kFlagColumns,
                            option));
        screen->Load_Label_Template();
        for (const QString& field : c.fields)
            EXPECT_TRUE(findControl(screen, field)->isEnabled()) << field.toStdString();
        // The field of the next flag must stay closed. Case 14 wraps round to the delivery date,
        // which case 0 had opened, so it also shows that reading a template closes what an earlier
        // one opened.
        EXPECT_FALSE(findControl(screen, cases[(c.flag + 1) % 15].fields.first())->isEnabled()) << c.flag;
        // The number of labels can be typed unless pack_issue is set.
        EXPECT_EQ(findControl(screen, "txtLabelReqd")->isEnabled(), c.flag != 14) << c.flag;
    }
    // Ticking a box by hand opens nothing until the template is read again.
    ctl<CheckBox>(screen, "chkLot")->setValue(1);
    // The last template read had only pack_issue set, so the lot box was closed before the tick
    // and has to stay so.
    EXPECT_FALSE(findControl(screen, "txtLot")->isEnabled());
}

TEST_F(LabelsTest, TemplatesAreSavedWithTheirFlagsAndDeletedOnlyWhenAsked)
{
    page("SETUP");
    set("cboLabelName", "CARTON");
    set("txtVendor", "");
    // The vendor is checked before anything is sent, so the record of calls stays empty.
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Please Specify Vendor code and name."});
    EXPECT_TRUE(db.texts().isEmpty());

    set("txtVendor", "V1");
    set("txtName", "Vendor One");
    set("txtStart", "5");
    set("cboCustomer", "CUST02");
    // The file dialog answers with a full path; the box keeps only the file name, and that is what
    // the save sends.
    ui().queueFileName(QStringLiteral("/home/clerk/labels/Carton Tag.rpt"));
    screen->cboFileName_DropDown();
    EXPECT_EQ(text("cboFileName"), "Carton Tag.rpt");
    for (const char* flag : {"chkLot", "chkDimension", "chkPackQty"})
        ctl<CheckBox>(screen, flag)->setValue(1);
    db.on("update_label_utility", Response::status(0));
    screen->cmdSave();
    // The three ticks are the Y at places 2, 12 and 15 of the flags. The starting number 5 goes
    // unquoted, and the destination, left blank, goes as NULL.
    EXPECT_EQ(db.textsTo("update_label_utility"),
              QStringList{"update_label_utility  N'DEMO',  N'CARTON',  N'Carton Tag.rpt', 5,  N'V1',  N'Vendor One', NULL,"
                          "  N'CUST02',  N'N',  N'Y',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'N',  N'Y',"
                          "  N'N',  N'N',  N'Y',  N'ADMIN'"});
    // The list of templates is read again after a save, so that a new one appears in it.
    EXPECT_EQ(db.count("label_utility_get"), 1);

    // Delete asks first (No the default); a refusal keeps the page.
    db.clearCalls();
    ui().clear();
    // No answer is queued for the question, so the delete must stop there without a call.
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
    ASSERT_EQ(ui().messages().size(), 1);
    // The style is a set of bits, so the default button is tested with a mask and not by equality.
    EXPECT_TRUE(ui().messages().first().style & platform::vbDefaultButton2);
    db.on("delete_label_utility", Response::status(-1, "Label option CARTON is used by label job LJ1 and was not deleted."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.texts(), QStringList{"delete_label_utility  N'DEMO',  N'CARTON',  N'ADMIN'"});
    // The refused template stays on the page with its name and vendor; the fields are emptied only
    // once the server has deleted it.
    EXPECT_EQ(text("cboLabelName"), "CARTON");
    EXPECT_EQ(text("txtVendor"), "V1");
    db.on("delete_label_utility", Response::status(0, "Label option CARTON deleted."));
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(ui().prompts().last(), "Label option CARTON deleted.");
    EXPECT_EQ(text("cboLabelName"), "");
    EXPECT_EQ(text("txtVendor"), "");
}

TEST_F(LabelsTest, ThePrinterBoxChoosesThisScreensLabelPrinterOnly)
{
    platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{{"Office", "", ""}, {"Zebra", "", ""}});
    // An empty choice stands for a dialog closed without picking a printer; the box stays on
    // Office.
    ui().queuePrinter(std::nullopt);
    screen->cboPrinter_DropDown();
    EXPECT_EQ(text("cboPrinter"), "Office");
    ui().queuePrinter(QStringLiteral("Zebra"));
    screen->cboPrinter_DropDown();
    EXPECT_EQ(text("cboPrinter"), "Zebra");
    EXPECT_EQ(screen->labelPrinter(), "Zebra");
    // The choice is kept in the screen alone: the program's current printer is still Office after
    // Zebra was picked for the labels.
    EXPECT_EQ(platform::report::currentPrinter(), "Office");
}

} // namespace

namespace {

TEST_F(LabelsTest, ClosingWithUnsavedLinesAsksToSaveThem)
{
    for (const int answer : {int(platform::vbYes), int(platform::vbNo)}) {
        // Each answer gets a screen of its own, because Unload closes it. The fixture's set()
        // writes to the fixture's screen, so the boxes are filled directly here.
        auto* other = open<frmLabels>();
        c<ComboBox>(other, "cboClient")->setText(QStringLiteral("DEMO"));
        c<ComboBox>(other, "cboJobNo")->setText(QStringLiteral("LJ1"));
        c<ComboBox>(other, "cboItem")->setText(QStringLiteral("ITEM003"));
        c<TextBox>(other, "txtPackQty")->setText(QStringLiteral("10"));
        c<TextBox>(other, "txtIssueQty")->setText(QStringLiteral("20"));
        c<TextBox>(other, "txtLabelReqd")->setText(QStringLiteral("2"));
        other->cmdGenerate_Click();
        db.clearCalls();
        ui().clear();
        db.on("label_detail_update", Response::status(0));
        ui().queueAnswer(answer);
        other->Unload();
        // value(0) gives an empty text when there was no prompt, so a missing question fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(ui().prompts().value(0), "Save changes?");
        // 20 in packs of 10 with 2 labels makes two lines: Yes sends both, No sends none.
        EXPECT_EQ(db.count("label_detail_update"), answer == platform::vbYes ? 2 : 0);
    }
}

} // namespace
