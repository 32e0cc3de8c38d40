// The merge screen against the recording database: the plan's colours, choosing orders
// (the question, the master customer from the first choice, the number the server
// gives), Clear giving up unprocessed choices, Save with the release and pick questions,
// the reversal, printing and the tabs; and the delivery ASN of the entry screen.

#include "framework/Globals.h"
#include "platform/Paths.h"
#include "sales_orders/frmSOMerge.h"
#include "tests/sales_orders/SOFixture.h"
#include "tests/support/RecordingMail.h"
#include "tests/support/RecordingReportRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace sotest;
using sales_orders::frmSOMerge;

// The boxes shown, a message's detail after its bullet on the same line.
QStringList shown()
{
    QStringList prompts = testsupport::scriptedUi().prompts();
    // A message and its detail are joined by two carriage returns and a blank. "Merged order SO900
    // processed.\r\r • 2 orders" becomes "Merged order SO900 processed. • 2 orders", so the
    // expected texts can be written on one line.
    for (QString& p : prompts)
        p.replace(QStringLiteral("\r\r "), QStringLiteral(" "));
    return prompts;
}

// The order matters: it is the order of the grid's columns and of the titles answered in SetUp.
// Column 0 is the choice flag, column 2 the order number that gets the colour, and the last two
// are the counts that decide it.
const QStringList kPlanColumns{"sel", "Customer", "Order_No", "customer_name", "line_count", "lines_covered"};

// Two plans stand ready: SO301 of CUST02 with both of its lines covered, and SO302 of CUST03 with
// one of two. Each choice is answered with merged order SO900 unless a test puts another answer in
// its place.
class MergeTest : public SOScreenTest {
protected:
    void SetUp() override
    {
        SOScreenTest::SetUp();
        // This is a global, so a value set elsewhere in the same run would carry over into these
        // tests.
        g_bShortSuppliedAlert = false;
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Sel", 4, "C", 0}, {"Customer", 10, "L", 0}, {"Order No", 13, "L", 0},
                              {"Name", 20, "L", 0}, {"Lines", 6, "R", 0}, {"Covered", 8, "R", 0}}));
        db.on(QStringLiteral("shipment_plan_get"),
              Response::rows(kPlanColumns, {{"N", "CUST02", "SO301", "Kedai Dua", 2, 2},
                                            {"N", "CUST03", "SO302", "Kedai Tiga", 2, 1}}));
        db.on(QStringLiteral("customer_master_field_get"), Response::row({"customer_name"}, {"Kedai Dua"}));
        db.on(QStringLiteral("get_customer_delivery"),
              Response::row({"DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3", "deliver_town",
                             "deliver_state", "deliver_country", "deliver_postcode"},
                            {"Kedai Dua", "2 Jalan Dua", "Blok 2", "", "Klang", "Selangor", "MY", "41000"}));
        db.on(QStringLiteral("merge_order_select_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "merge_order"}, {0, "", "", "SO900"}));
    }

    frmSOMerge* openMerge()
    {
        frmSOMerge* screen = open<frmSOMerge>();
        // The load has already asked for titles and plans. Dropping those calls lets a test count
        // just what its own steps send; the test of the load itself opens the screen directly for
        // that reason.
        db.clearCalls();
        return screen;
    }

    // A double click on plan row `row`.
    void doubleClick(frmSOMerge* screen, int row)
    {
        // The double click works on the grid's current row, so the row has to be set first. Row 0
        // holds the titles and the plans start at row 1.
        screen->grdPlan->setRow(row);
        screen->grdPlan_DblClick();
    }

    QStringList flags(frmSOMerge* screen) const
    {
        QStringList f;
        for (int r = 1; r < screen->grdPlan->Rows(); ++r)
            f << screen->grdPlan->TextMatrix(r, 0);
        return f;
    }

    void processAnswers(int status)
    {
        db.on(QStringLiteral("merge_order_process"), Response::status(status, "Merged order SO900 processed.", "2 orders"));
    }
};

TEST(PlanColour, TheLastTwoColumnsColourTheOrderNumber)
{
    const qint32 magenta = controls::RGB(255, 0, 255);
    const qint32 yellow = controls::RGB(255, 255, 0);
    const qint32 green = controls::RGB(0, 255, 0);
    // The first text is the line count, the second the lines covered. None covered is magenta,
    // even for 0 of 0, so zero is tested before equality; some is yellow and all is green. More
    // covered than there are, a fraction such as 1.5, a blank or a word gives no colour, while
    // blanks around a number do no harm.
    const struct {
        const char* f;
        const char* l;
        bool coloured;
        qint32 colour;
    } cases[] = {
        {"3", "0", true, magenta}, {"0", "0", true, magenta}, {"3", "1", true, yellow},
        {"3", "3", true, green},   {" 2 ", "2", true, green}, {"2", "5", false, 0},
        {"2", "1.5", false, 0},    {"", "1", false, 0},       {"two", "2", false, 0},
    };
    for (const auto& c : cases) {
        qint32 colour = 0;
        EXPECT_EQ(sales_orders::planColour(QString::fromLatin1(c.f), QString::fromLatin1(c.l), &colour), c.coloured)
            << c.f << "/" << c.l;
        // When no colour is given the function's false answer is all that counts, so the value
        // left in the variable is compared only in the coloured cases.
        if (c.coloured)
            EXPECT_EQ(colour, c.colour) << c.f << "/" << c.l;
    }
}

TEST_F(MergeTest, TheLoadListsThePlansWithTheirColours)
{
    frmSOMerge* screen = open<frmSOMerge>();
    EXPECT_EQ(sent("shipment_plan_get").first(), "shipment_plan_get  N'DEMO', NULL");
    EXPECT_EQ(screen->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(screen->cboClient->Text(), "DEMO");
    EXPECT_TRUE(screen->fraHeader->isVisible());
    EXPECT_FALSE(screen->fraDetail->isVisible());
    // CellBackColor speaks for the current cell, so row and column are both set before it is read.
    // Plan 1 has 2 of 2 lines covered and is green. Only the row changes for the second reading,
    // and plan 2 with 1 of 2 is yellow.
    screen->grdPlan->setRow(1);
    screen->grdPlan->setCol(2);
    EXPECT_EQ(screen->grdPlan->CellBackColor(), controls::RGB(0, 255, 0));
    screen->grdPlan->setRow(2);
    EXPECT_EQ(screen->grdPlan->CellBackColor(), controls::RGB(255, 255, 0));
}

TEST_F(MergeTest, ChoosingOrdersAsksForANewMergeAndTakesTheFirstCustomer)
{
    frmSOMerge* screen = openMerge();
    // The first choice on a screen without a merged order asks before it does anything. After No
    // the flag stays N and no call is sent, so the same row can be chosen again below.
    ui().queueAnswer(platform::vbNo);
    doubleClick(screen, 1);
    EXPECT_EQ(ui().prompts(), QStringList{"Create new merged order?"});
    EXPECT_EQ(flags(screen), (QStringList{"N", "N"})) << "No changes nothing";
    EXPECT_EQ(db.count(QStringLiteral("merge_order_select_update")), 0);

    ui().clear();
    // After Yes the chosen plan's customer becomes the master: its code goes into the customer and
    // delivery boxes and its address is fetched. The call still sends NULL for the merged order,
    // because the number comes only with the answer.
    ui().queueAnswer(platform::vbYes);
    doubleClick(screen, 1);
    EXPECT_EQ(flags(screen), (QStringList{"Y", "N"}));
    EXPECT_EQ(screen->cboCustomer->Text() + "|" + screen->txtCustomer->Text() + "|" + screen->cboDlvr_Code->Text(),
              "CUST02|Kedai Dua|CUST02");
    EXPECT_EQ(screen->txtDlvr_to->Text() + "|" + screen->txtDlvr_Town->Text(), "Kedai Dua|Klang");
    EXPECT_EQ(sent("get_customer_delivery").last(), "get_customer_delivery  N'DEMO',  N'CUST02',  N'CUST02'");
    EXPECT_EQ(sent("merge_order_select_update").last(),
              "merge_order_select_update  N'ADMIN',  N'DEMO', NULL,  N'CUST02',  N'SO301',  N'Y'");
    EXPECT_EQ(screen->cboMergeOrder->Text(), "SO900") << "the number the server gave";

    // A later choice asks nothing and leaves the header alone; a refusal is said, the flag
    // stays until the next load.
    ui().clear();
    db.on(QStringLiteral("merge_order_select_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "merge_order"}, {-1, "Order is in another merge.", "", ""}));
    doubleClick(screen, 2);
    EXPECT_EQ(ui().prompts(), QStringList{"Order is in another merge."});
    EXPECT_EQ(flags(screen), (QStringList{"Y", "Y"}));
    EXPECT_EQ(screen->cboCustomer->Text(), "CUST02");
    // The call names the chosen plan's own customer, CUST03, while the header keeps CUST02 from
    // the first choice. It now carries SO900, the number received before.
    EXPECT_EQ(sent("merge_order_select_update").last(),
              "merge_order_select_update  N'ADMIN',  N'DEMO',  N'SO900',  N'CUST03',  N'SO302',  N'Y'");

    // A merged order of blanks asks and keeps its blanks.
    screen->cboMergeOrder->setText(QStringLiteral("  "));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    // Two blanks count as no number when it comes to asking, but the box is not empty, so the
    // SO901 answered here is not written into it.
    db.on(QStringLiteral("merge_order_select_update"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "merge_order"}, {0, "", "", "SO901"}));
    doubleClick(screen, 1);
    EXPECT_EQ(ui().prompts(), QStringList{"Create new merged order?"});
    EXPECT_EQ(screen->cboMergeOrder->Text(), "  ");
}

TEST_F(MergeTest, ClearGivesUpUnprocessedChoicesOnTheHeaderTabAndClosingOnAnyTab)
{
    // Unprocessed choices are given up by Clear on the header tab and by closing on whichever tab
    // is in front; after a merge neither does so. Just one plan is chosen in each case, yet two
    // deselections are expected, because a call goes out for each listed plan, whether it was
    // chosen or not.
    const struct {
        const char* why;
        bool saved;
        const char* tab;
        bool close;
        int deselections;
    } cases[] = {
        {"Clear after choices", false, "HEADER", false, 2},
        {"Clear after a merge", true, "HEADER", false, 0},
        {"Clear on another tab", false, "SELECTED", false, 0},
        {"closing on another tab", false, "PLAN", true, 2},
        {"closing after a merge", true, "PLAN", true, 0},
    };
    processAnswers(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        frmSOMerge* screen = openMerge();
        // This answers the question that the first choice asks. The three answers below belong to
        // the save and must be queued in the order in which its boxes appear.
        ui().queueAnswer(platform::vbYes);
        doubleClick(screen, 1);
        if (c.saved) {
            ui().queueAnswer(platform::vbYes); // Merge selected orders. Proceed?
            ui().queueAnswer(platform::vbOK);  // processed
            ui().queueAnswer(platform::vbNo);  // Release Merged Order for Picking?
            screen->cmdSave();
        }
        selectTab(screen->tabPage, c.tab);
        // The choice itself went out as a merge_order_select_update, so the calls are forgotten
        // just before the clear or close. Otherwise that call would be counted among the
        // deselections.
        db.clearCalls();
        if (c.close)
            screen->Unload();
        else
            screen->cmdClear();
        const QStringList sentN = sent("merge_order_select_update");
        EXPECT_EQ(sentN.size(), c.deselections);
        if (c.deselections)
            EXPECT_EQ(sentN.last(), "merge_order_select_update  N'ADMIN',  N'DEMO',  N'SO900',  N'CUST03',  N'SO302',  N'N'");
        // A closed screen is not touched again, so only the cleared ones are examined. Clear
        // switches the giving up of choices on again, also after a merge had switched it off, but
        // it empties the merged order number only on the header tab.
        if (!c.close) {
            EXPECT_TRUE(screen->undoSelections()) << "the next Clear gives up choices again";
            EXPECT_EQ(screen->cboMergeOrder->Text().isEmpty(), QString::fromLatin1(c.tab) == u"HEADER");
            screen->Unload();
        }
        ui().clear();
    }
}

TEST_F(MergeTest, SaveMergesThenOffersReleaseAndPicks)
{
    db.on(QStringLiteral("release_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Released.", "", "WAITING"}));
    db.on(QStringLiteral("manual_pick_sales_order"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "Picks made.", "", "PICKING"}));
    // Every box takes the next answer, the messages their OK.
    const int yes = platform::vbYes, no = platform::vbNo, ok = platform::vbOK;
    const QString merged = QStringLiteral("Merged order SO900 processed. • 2 orders");
    // Each case lists one answer for every box, an OK for a message included, so answers and texts
    // run side by side. "released, no picks" reads: Yes to merge, OK, Yes to release, OK, No to
    // picks. The status shown at the end comes from the last step that succeeded: PROCESSED after
    // the merge, then WAITING and PICKING from the server's rows.
    const struct {
        const char* why;
        int process;          // status of merge_order_process
        bool releaseAnswered; // release_sales_order answers a row
        QList<int> answers;
        QStringList said;
        const char* status;
        int picks;
    } cases[] = {
        {"No to the merge", 0, true, {no}, {"Merge selected orders. Proceed?"}, "DATA ENTRY", 0},
        {"a refused merge", -1, true, {yes, ok}, {"Merge selected orders. Proceed?", merged}, "DATA ENTRY", 0},
        {"merged, not released", 0, true, {yes, ok, no},
         {"Merge selected orders. Proceed?", merged, "Release Merged Order for Picking?"}, "PROCESSED", 0},
        {"released, no picks", 0, true, {yes, ok, yes, ok, no},
         {"Merge selected orders. Proceed?", merged, "Release Merged Order for Picking?", "Released.",
          "Generate Pick Tasks Now?"},
         "WAITING", 0},
        {"released and picked", 0, true, {yes, ok, yes, ok, yes, ok},
         {"Merge selected orders. Proceed?", merged, "Release Merged Order for Picking?", "Released.",
          "Generate Pick Tasks Now?", "Picks made."},
         "PICKING", 1},
        {"the release unanswered", 0, false, {yes, ok, yes, ok},
         {"Merge selected orders. Proceed?", merged, "Release Merged Order for Picking?",
          "The merged order was not released. • The server gave no answer."},
         "PROCESSED", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        processAnswers(c.process);
        // Set again for each case, because the last one takes the release answer away. The screen
        // must then say that the order was not released, stay at PROCESSED and not offer any
        // picks.
        db.on(QStringLiteral("release_sales_order"),
              c.releaseAnswered ? Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"},
                                                {0, "Released.", "", "WAITING"})
                                : Response::empty());
        frmSOMerge* screen = openMerge();
        ui().queueAnswer(platform::vbYes);
        doubleClick(screen, 1);
        // The contact is typed after the choice, so it can only come from the box when the save
        // sends it.
        screen->txtContact->setText(QStringLiteral("Encik Ali"));
        // The choice has already shown its own question and sent its calls. Both are forgotten
        // here, so the comparison of the texts starts with the save's first box.
        ui().clear();
        db.clearCalls();
        for (int a : c.answers)
            ui().queueAnswer(a);
        screen->cmdSave();
        EXPECT_EQ(shown(), c.said);
        EXPECT_EQ(screen->txtStatus->Text(), c.status);
        EXPECT_EQ(db.count(QStringLiteral("manual_pick_sales_order")), c.picks);
        // The merge call is expected in every case but the one answered No, which has a single
        // answer and no refused status. value(0) gives an empty text if nothing was sent, so a
        // missing call fails the comparison without ending the run.
        if (c.answers.size() > 1 || c.process < 0)
            EXPECT_EQ(sent("merge_order_process").value(0),
                      "merge_order_process  N'ADMIN',  N'DEMO',  N'SO900',  N'CUST02',  N'CUST02',  N'Kedai Dua', "
                      " N'2 Jalan Dua',  N'Blok 2', NULL,  N'Klang',  N'Selangor',  N'MY',  N'41000',  N'Encik Ali', NULL");
        // The release and pick texts are read with first(), which needs a call to be there. The
        // case that makes picks is the one certain to have sent both.
        if (c.picks) {
            EXPECT_EQ(sent("release_sales_order").first(),
                      "release_sales_order  N'DEMO',  N'CUST02',  N'SO900', NULL,  N'ADMIN'");
            EXPECT_EQ(sent("manual_pick_sales_order").first(),
                      "manual_pick_sales_order  N'DEMO',  N'CUST02',  N'SO900', NULL, NULL,  N'ADMIN'");
        }
        screen->Unload();
    }
}

TEST_F(MergeTest, AProcessedMergeIsNotSavedAgainAndDeleteReversesIt)
{
    frmSOMerge* screen = openMerge();
    // The status box alone decides whether the save goes on, so setting its text is enough. The
    // save ends with its message before any question is asked, which is why no answer is queued.
    screen->txtStatus->setText(QStringLiteral("PROCESSED"));
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Marge order already processed."});
    EXPECT_EQ(db.count(QStringLiteral("merge_order_process")), 0);

    screen->cboMergeOrder->setText(QStringLiteral("SO900"));
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("merge_order_reverse")), 0);
    db.on(QStringLiteral("merge_order_reverse"), Response::status(0, "Merged order SO900 reversed."));
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(sent("merge_order_reverse").first(), "merge_order_reverse  N'ADMIN',  N'DEMO',  N'SO900'");
    EXPECT_EQ(ui().prompts(), (QStringList{"Reverse merged order. Proceed?", "Merged order SO900 reversed."}));
    // The two boxes are joined so that one comparison proves both: any number left in the first
    // would stand in front of "DATA ENTRY".
    EXPECT_EQ(screen->cboMergeOrder->Text() + screen->txtStatus->Text(), "DATA ENTRY") << "cleared";

    testsupport::RecordingReportRunner report;
    db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Sales Order.rpt"}));
    // The reversal has cleared the merged order, so the preview runs with an empty number and must
    // still pass a second parameter to keep the places right. The print below shows that the
    // blanks around SO900 are taken off.
    screen->cmdPreview();
    screen->cboMergeOrder->setText(QStringLiteral(" SO900 "));
    screen->cmdPrint();
    ASSERT_EQ(report.runs.size(), 2);
    EXPECT_TRUE(report.runs[0].startsWith("preview ")) << report.runs[0].toStdString();
    EXPECT_TRUE(report.runs[0].endsWith("|DEMO||")) << "an empty merged order: an empty second parameter";
    EXPECT_TRUE(report.runs[1].endsWith("|DEMO|SO900|")) << report.runs[1].toStdString();
}

// Get reads the merged order into the header and lists its plans; a refusal stops there.
TEST_F(MergeTest, GetReadsTheMergedOrderOrStopsAtARefusal)
{
    frmSOMerge* screen = openMerge();
    screen->txtContact->setText(QStringLiteral("Siti"));
    screen->cboMergeOrder->setText(QStringLiteral("SO900"));
    // The refusal carries a message, but the screen shows none and does not go on to list the
    // plans. The typed contact stays for the second Get to prove that it is kept.
    db.on(QStringLiteral("get_sales_order"), Response::status(-1, "Sales order SO900 does not exist for client DEMO."));
    screen->cmdGet();
    EXPECT_EQ(sent("get_sales_order"), QStringList{"get_sales_order  N'DEMO', NULL,  N'SO900'"});
    EXPECT_EQ(db.count(QStringLiteral("shipment_plan_get")), 0) << "a refusal stops there, unsaid";
    EXPECT_EQ(ui().prompts(), QStringList());

    db.on(QStringLiteral("get_sales_order"),
          Response::row({"sqlstatus", "delivery_date", "Status", "Customer", "customer_name", "Dlvr_code", "dlvr_to",
                         "dlvr_town"},
                        {0, "18 Dec 2026", "PROCESSED", "CUST02", "Kedai Dua", "CUST02", "Kedai Dua", "Klang"}));
    screen->cmdGet();
    EXPECT_EQ(screen->txtStatus->Text() + "|" + screen->cboCustomer->Text() + "|" + screen->txtDlvr_Town->Text() + "|"
                  + screen->txtContact->Text(),
              "PROCESSED|CUST02|Klang|Siti")
        << "contact and telephone keep what was typed";
    EXPECT_EQ(sent("shipment_plan_get").last(), "shipment_plan_get  N'DEMO',  N'SO900'");
    // The status PROCESSED came from the server's row this time, and it blocks a second save just
    // as a typed one does.
    screen->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Marge order already processed."});
}

TEST_F(MergeTest, TabsShowTheCurrentPlansLinesOrTheChosenLines)
{
    frmSOMerge* screen = openMerge();
    // The PLAN tab shows the lines of the current plan, so the row is set before the tab is
    // selected. Row 2 gives CUST03 and SO302 in the call. The SELECTED tab goes by the merged
    // order number instead.
    screen->grdPlan->setRow(2);
    selectTab(screen->tabPage, "PLAN");
    EXPECT_FALSE(screen->fraHeader->isVisible());
    EXPECT_EQ(screen->fraDetail->Caption(), "Shipment Plan Details");
    EXPECT_EQ(sent("get_sales_details").last(),
              "get_sales_details  N'DEMO',  N'CUST03',  N'SO302', NULL,  N'SOMERGEDET'");
    screen->cboMergeOrder->setText(QStringLiteral("SO900"));
    selectTab(screen->tabPage, "SELECTED");
    EXPECT_EQ(screen->fraDetail->Caption(), "Selected Plans Details");
    EXPECT_EQ(sent("merge_order_detail_get").last(), "merge_order_detail_get  N'SOMERGEDET',  N'DEMO',  N'SO900'");
    // Returning to the header lists the plans again, now with the merged order number where the
    // first load sent NULL. The calls are cleared so that exactly one such read is proved.
    db.clearCalls();
    selectTab(screen->tabPage, "HEADER");
    EXPECT_EQ(sent("shipment_plan_get"), QStringList{"shipment_plan_get  N'DEMO',  N'SO900'"});
}

// ---- the delivery ASN -------------------------------------------------------------------

TEST(DeliveryAsnNotice, TheDocumentNumberNamesTheFileAndTheMail)
{
    // The document number is the first of host invoice, invoice and order that is not blank; a
    // single blank counts as none. The file name is the trimmed prefix, that number and the type
    // in capitals, where PDF or no type becomes XLS. In the last case the slashes and the colon
    // stay out of the file name, while the document number and the mail text keep a/b:c as given.
    const struct {
        const char *prefix, *type, *host, *invoice, *order;
        const char *file, *document, *body;
        bool orderUsed;
    } cases[] = {
        {"", "csv", "H1", "I1", "SO1", "H1.CSV", "H1", "Atteched Advanced Ship Note for invoice H1", false},
        {"ASN ", "TXT", "", "I1", "SO1", "ASNI1.TXT", "I1", "Atteched Advanced Ship Note for invoice I1", false},
        {"ASN", "xlsx", " ", "", "SO1", "ASNSO1.XLSX", "SO1", "Atteched Advanced Ship Note for Sales ORder SO1", true},
        {"ASN", "PDF", "", "", "SO1", "ASNSO1.XLS", "SO1", "Atteched Advanced Ship Note for Sales ORder SO1", true},
        {"", "", "", "I1", "SO1", "I1.XLS", "I1", "Atteched Advanced Ship Note for invoice I1", false},
        {"..\\..\\", "CSV", "", "a/b:c", "SO1", "_._a_b_c.CSV", "a/b:c",
         "Atteched Advanced Ship Note for invoice a/b:c", false},
    };
    for (const auto& c : cases) {
        const sales_orders::DeliveryAsnNotice n = sales_orders::deliveryAsnNotice(
            QString::fromLatin1(c.prefix), QString::fromLatin1(c.type), QString::fromLatin1(c.host),
            QString::fromLatin1(c.invoice), QString::fromLatin1(c.order));
        EXPECT_EQ(n.fileName, c.file) << c.file;
        EXPECT_EQ(n.documentNo, c.document) << c.file;
        EXPECT_EQ(n.body, c.body) << c.file;
        EXPECT_EQ(n.orderNumberUsed, c.orderUsed) << c.file;
    }
}

class DeliveryAsnTest : public SOScreenTest {
protected:
    void SetUp() override
    {
        SOScreenTest::SetUp();
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs
        // without a folder to write to.
        ASSERT_TRUE(dir.isValid());
        // The data path is moved into a temporary folder, so the exported files land there and go
        // when the fixture is destroyed. Each test gets its own fixture object and with it an
        // empty folder.
        g_oLogin->m_dataPath = dir.path() + QStringLiteral("/Data");
        QDir().mkpath(g_oLogin->m_dataPath);
        g_sEmailMethod = QStringLiteral("SMTP");
        db.on(QStringLiteral("get_system_config  N'EMAIL_SMTP_SERVER'"), Response::row({"cfg_value"}, {"127.0.0.1"}));
        db.on(QStringLiteral("employee_master_field_get"), Response::row({"email"}, {"admin@demo.example"}));
        db.on(QStringLiteral("email_address_get"), Response::row({"email"}, {"receiving@cust01.example"}));
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Customer Tag.rpt"}));
    }
    void TearDown() override
    {
        // The mail method is a global and would otherwise remain set for tests that run later in
        // the same program.
        g_sEmailMethod.clear();
        SOScreenTest::TearDown();
    }
    void parameter(const char* code, const char* value)
    {
        // The key takes in the parameter's code, because all of these parameters are read through
        // the same procedure. With the bare name as key, one answer would serve for every code.
        db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO',  N'CUST01',  N'CUSTOMER_PARAMETER',  N'%1'")
                  .arg(QString::fromLatin1(code)),
              Response::row({"param_value"}, {QString::fromLatin1(value)}));
    }
    // SetUp makes only the data folder, so a file found here also shows that the export created
    // its own folder beneath it.
    QString exported(const char* name) const { return g_oLogin->m_dataPath + QStringLiteral("/EXPORT/") + name; }
    QTemporaryDir dir;
};

TEST_F(DeliveryAsnTest, TheNoticeIsWrittenMailedWithItsFileAndTheTagFollows)
{
    testsupport::RecordingMail mail;
    testsupport::RecordingReportRunner report;
    parameter("DELIVERY_ASN_SP", "delivery_asn_demo");
    parameter("DELIVERY_ASN_PREFIX", "ASN");
    parameter("DELIVERY_ASN_FILETYPE", "csv");
    db.on(QStringLiteral("delivery_asn_demo"),
          Response::rows({"sales_order", "item_no", "qty"}, {{"SO1", "ITEM001", 5}, {"SO1", "ITEM004", 2}}));
    frmSOEntry* screen = openOrder(QStringLiteral("WAITING"));
    // With both invoice numbers empty the order number has to stand in for them. That makes the
    // file ASNSO1.CSV and the mail subject SO1, and the number is then written into the invoice
    // box.
    screen->txtInvoice->setText(QString());
    screen->txtHostInvoice->setText(QString());
    db.clearCalls();
    for (int a : {platform::vbYes, platform::vbYes, platform::vbYes})
        ui().queueAnswer(a);
    screen->cmdDliveryASNFile_Click();
    EXPECT_EQ(ui().prompts(), (QStringList{"Email Delivery ASN?", "Print Customer Tag?", "Preview?"}));
    EXPECT_EQ(sent("delivery_asn_demo").first(), "delivery_asn_demo N'ADMIN',  N'DEMO',  N'SO1'");
    QFile file(exported("ASNSO1.CSV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export has no heading line, puts quotes around every value, numbers included, and ends
    // each line with a carriage return and line feed.
    EXPECT_EQ(file.readAll(), QByteArray("\"SO1\",\"ITEM001\",\"5\"\r\n\"SO1\",\"ITEM004\",\"2\"\r\n"));
    EXPECT_EQ(screen->txtInvoice->Text(), "SO1") << "the order number used is shown as the invoice";
    ASSERT_EQ(mail.sent().size(), 1);
    const auto& m = mail.sent().first().message;
    EXPECT_EQ(m.recipients, QStringList{"receiving@cust01.example"});
    EXPECT_EQ(m.subject, "SO1");
    EXPECT_EQ(m.body, "Atteched Advanced Ship Note for Sales ORder SO1");
    // A file can be attached by its path or as a file object with a name of its own. Either will
    // do, as long as there is exactly one and it bears the exported name.
    ASSERT_EQ(m.attachments.size() + m.attachedFiles.size(), 1);
    const QString attached =
        m.attachments.isEmpty() ? m.attachedFiles.first().fileName : QFileInfo(m.attachments.first()).fileName();
    EXPECT_EQ(attached, "ASNSO1.CSV");
    EXPECT_EQ(report.runs, QStringList{"preview Customer Tag.rpt|DEMO|SO1"});
}

TEST_F(DeliveryAsnTest, WithoutAFileNoMailGoesAndBadProceduresStopTheRun)
{
    testsupport::RecordingMail mail;
    testsupport::RecordingReportRunner report;
    // The three questions are asked before any work starts, so they stand first in each case.
    // Without a usable procedure the run ends there and prints no tag. A procedure that gives no
    // rows stops only the mail, and the customer tag is still printed.
    const struct {
        const char* why;
        const char* procedure;
        bool rows;
        QStringList said;
        int tags;
    } cases[] = {
        {"no procedure", "", true,
         {"Email Delivery ASN?", "Print Customer Tag?", "Preview?", "Proceure for Delivery ASN Data generation not defined. \u2022 Please define in Customer Profile."},
         0},
        {"a procedure that is no plain name", "x; drop table sales_order", true,
         {"Email Delivery ASN?", "Print Customer Tag?", "Preview?"}, 0},
        {"no rows", "delivery_asn_demo", false,
         {"Email Delivery ASN?", "Print Customer Tag?", "Preview?", "There is no data based on specified parameter. \u2022 Please review.",
          "No record generated for order."},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        parameter("DELIVERY_ASN_SP", c.procedure);
        db.on(QStringLiteral("delivery_asn_demo"),
              c.rows ? Response::rows({"a", "b"}, {{"1", "2"}}) : Response::rows({"a", "b"}, {}));
        frmSOEntry* screen = openOrder(QStringLiteral("WAITING"));
        db.clearCalls();
        // The mail and report recorders live through the whole loop, so they are emptied for each
        // case; otherwise the tag printed in one case would count in the next.
        mail.clear();
        report.runs.clear();
        ui().clear();
        for (int a : {platform::vbYes, platform::vbYes, platform::vbNo})
            ui().queueAnswer(a);
        screen->cmdDliveryASNFile_Click();
        QStringList said = shown();
        // For this name a fourth message must appear, but its wording is not fixed here, so only
        // the number of messages is checked. It is then cut off so that the three questions can be
        // compared like the others.
        if (QString::fromLatin1(c.procedure).contains(u';')) {
            EXPECT_EQ(said.size(), 4);
            said = said.mid(0, 3);
        }
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(db.texts().filter(QStringLiteral("drop table")), QStringList()) << "nothing spliced is sent";
        EXPECT_TRUE(mail.sent().isEmpty()) << "no mail without this run's file";
        EXPECT_EQ(report.runs.size(), c.tags);
        screen->Unload();
    }
}

} // namespace
