// The despatch screen's Repacking page and pallet toggle, and the PDF copies of a run,
// against the recording database: the save checks in order and the calls each option
// sends (where the pallet suffix goes), the quantity limits, the carton drop-down's
// refusals, the pallet toggle, and the copies of one- and two-order loads.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "delivery/frmDeliveryOrder.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "tests/delivery/WideLayout.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScreenFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using delivery::frmDeliveryOrder;
using testsupport::Response;
using namespace controls;

// Column titles of the despatch_so_get reply. Their order must match the values in picked(), and
// their number, 16, the layout given in SetUp.
const QStringList kPicked{"Status", "Customer", "Description", "Sales Order", "Pallet", "Item", "UOM", "Qty Picked",
                          "Location", "Lot", "Grade", "Expiry", "Batch", "Line", "Ordered", "line_key"};

QVariantList picked(const char* order, const char* pallet, const char* item, double qty, int line)
{
    return {"PICKED", "CUST01", "", order, pallet, item, "EA", qty, "", "", "A", "", "", line, qty, line};
}

class RepackScreenTest : public testsupport::ScreenTest {
protected:
    // Gives each test three picked lines on two pallets: rows 1 and 2 on P1, row 3 on P2. Line
    // keys equal grid rows, so a key in an expected call tells which row was clicked. The suffix
    // "0" is not blank, so a call shows whether it was appended: P9 goes out as P90.
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        // Sixteen columns rather than the default 20, so that the grid's last column is line_key.
        db.on(QStringLiteral("system_gridtitle_get"), deliverytest::wideLayout(16));
        db.on(QStringLiteral("despatch_so_get"),
              Response::rows(kPicked, {picked("SO1", "P1", "ITEM003", 10, 1), picked("SO1", "P1", "ITEM004", 6, 2),
                                       picked("SO1", "P2", "ITEM003", 4, 3)}));
    }
    // Client and order are filled in before the page is chosen, as the expected calls carry DEMO
    // and SO1. The option decides what cmdSave sends: RECONFIGURE a repack, LINE one cancel per
    // marked line, PALLET the cancel of a whole pallet.
    frmDeliveryOrder* openOnRepack(const char* option)
    {
        auto* screen = open<frmDeliveryOrder>();
        c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
        c<TextBox>(screen, "txtSalesOrder")->setText(QStringLiteral("SO1"));
        screen->selectPage(QStringLiteral("REPACK"));
        screen->selectPickedOption(QString::fromLatin1(option));
        return screen;
    }
    // Stands in for a mouse click: it places the cursor, then calls the click handler itself. Row
    // 0 holds the titles, so the picked lines start at row 1.
    void clickLine(frmDeliveryOrder* screen, int row, int col = 0)
    {
        auto* grid = c<FlexGrid>(screen, "grdSOPicked");
        grid->setRow(row);
        grid->setCol(col);
        grid->setRowSel(row);
        screen->grdSOPicked_Click();
    }
    // The recorded calls to one procedure, as full texts. They pile up until db.clearCalls(), so a
    // test that counts calls clears them just before the action.
    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
    QStringList prompts() const
    {
        QStringList texts;
        for (const auto& m : ui().messages())
            texts << m.prompt;
        return texts;
    }
    // With no prompt yet the index is -1, and value() then gives an empty string, so a missing
    // message fails the comparison instead of stopping the run.
    QString last() const { return prompts().value(prompts().size() - 1); }
};

// Each save supplies one thing more than the last, so the messages prove the order of the checks:
// line, quantity, destination. Only the fourth save may reach the database.
TEST_F(RepackScreenTest, RepackChecksInOrderThenSendsTheDestinationWithItsSuffix)
{
    frmDeliveryOrder* screen = openOnRepack("RECONFIGURE");
    auto* qty = c<ComboBox>(screen, "cboRepackQty");
    auto* dest = c<TextBox>(screen, "txtDestPallet");
    screen->cmdSave();
    EXPECT_EQ(last(), "Please select line to repack.");
    clickLine(screen, 1);
    EXPECT_EQ(c<TextBox>(screen, "txtSourcePallet")->Text(), "P1");
    EXPECT_EQ(c<TextBox>(screen, "txtSelectedItem")->Text(), "ITEM003");
    // The tag holds the clicked line, apart from the pallet number shown in the box. Row 1 gives
    // "1", the same value as the third argument of the repack call below.
    EXPECT_EQ(tag(c<TextBox>(screen, "txtSourcePallet")), "1");
    screen->cmdSave();
    EXPECT_EQ(last(), "Please specify quantity to be repacked.");
    qty->setText(QStringLiteral("4"));
    screen->cmdSave();
    EXPECT_EQ(last(), "Please select Destination Pallet #.");
    EXPECT_TRUE(sent("update_despatch_repack").isEmpty());

    dest->setText(QStringLiteral("P9"));
    c<TextBox>(screen, "txtWeight")->setText(QStringLiteral("35"));
    db.on(QStringLiteral("update_despatch_repack"), Response::status(0, "4 of ITEM003 repacked onto pallet P9."));
    // Drops the calls made while opening the screen, so the single despatch_so_get counted below
    // is the reload after the save.
    db.clearCalls();
    screen->cmdSave();
    // The box holds P9 and the call P90: the suffix is added on sending, while the box keeps the
    // short number. The quantity 4 follows the pallet, and the weight 35 comes last.
    EXPECT_EQ(sent("update_despatch_repack"),
              QStringList{"update_despatch_repack  N'DEMO',  N'SO1', 1,  N'P90', 4,  N'ADMIN', NULL, NULL, NULL, 35"});
    EXPECT_EQ(sent("despatch_so_get").size(), 1) << "the lines reload";
    EXPECT_EQ(c<TextBox>(screen, "txtSourcePallet")->Text(), "P1") << "the source stays shown";
    EXPECT_EQ(dest->Text(), "P9");
    EXPECT_EQ(qty->Text(), "");

    // The "0" a repack leaves is no line: the next save stops at the line check.
    qty->setText(QStringLiteral("2"));
    // Without this the repack sent above would still be on record and the isEmpty check below
    // would fail.
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(last(), "Please select line to repack.");
    EXPECT_TRUE(sent("update_despatch_repack").isEmpty());
}

TEST_F(RepackScreenTest, TheQuantityIsBoundByThePickedQuantityAndNeedsADestination)
{
    frmDeliveryOrder* screen = openOnRepack("RECONFIGURE");
    auto* qty = c<ComboBox>(screen, "cboRepackQty");
    // Entering the quantity box with no destination brings the message at once, even before a line
    // is chosen.
    screen->cboRepackQty_GotFocus();
    EXPECT_EQ(last(), "Please specify Destination Pallet.");
    clickLine(screen, 1);
    EXPECT_DOUBLE_EQ(screen->sourceQty(), 10);
    // The limit is the 10 picked on row 1, and it is inclusive: 10 stays, 10.5 is wiped with a
    // message. An empty box stays empty without one.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"10", "10"}, {"10.5", ""}, {"", ""}, {"3", "3"}};
    for (const auto& c : cases) {
        ui().clear();
        qty->setText(QString::fromLatin1(c.typed));
        screen->cboRepackQty_LostFocus();
        EXPECT_EQ(qty->Text(), c.kept) << c.typed;
        // The message is expected exactly when the text was changed: "10.5" became "", so it must
        // appear; "3" stayed "3", so it must not.
        EXPECT_EQ(prompts().contains("Quantity to be repacked cannot be greater than Source"), QString(c.kept) != c.typed)
            << c.typed;
    }
}

TEST_F(RepackScreenTest, TheCartonDropDownRefusesUntilTwoDifferentPalletsAreGiven)
{
    frmDeliveryOrder* screen = openOnRepack("RECONFIGURE");
    auto* source = c<TextBox>(screen, "txtSourcePallet");
    auto* dest = c<TextBox>(screen, "txtDestPallet");
    // Pallet numbers are compared without surrounding blanks: a single space counts as no
    // destination, and "P1 " and " P1" are the same pallet.
    const struct {
        const char* source;
        const char* dest;
        const char* message;
    } cases[] = {{"", "P9", "Please specify source pallet."},
                 {"P1", " ", "Please specify destination pallet."},
                 {"P1 ", " P1", "Source and destination pallet cannot be the same."}};
    for (const auto& c : cases) {
        source->setText(QString::fromLatin1(c.source));
        dest->setText(QString::fromLatin1(c.dest));
        screen->cboRepackQty_DropDown();
        EXPECT_TRUE(last().startsWith(c.message)) << last().toStdString();
    }
    // Two pallets: the carton dialog of the packing work is not in this program yet.
    source->setText(QStringLiteral("P1"));
    dest->setText(QStringLiteral("P9"));
    // Forgets the three refusals, so last() can only see what this drop-down says.
    ui().clear();
    screen->cboRepackQty_DropDown();
    EXPECT_TRUE(last().contains("not available")) << last().toStdString();
}

TEST_F(RepackScreenTest, UnpickLineSendsOneCallPerMarkedRowAndGoesOnAfterAFailure)
{
    frmDeliveryOrder* screen = openOnRepack("LINE");
    // Removes the list request made on opening, leaving the one reload to be counted.
    db.clearCalls();
    screen->cmdSave();
    EXPECT_TRUE(sent("cancel_despatch_picked_line").isEmpty());
    EXPECT_EQ(sent("despatch_so_get").size(), 1) << "no mark: nothing sent, the list reloads";

    // Rows 1 and 3 end up marked. Row 2 is clicked twice and drops out again, and its clicks in
    // column 3 mark the row just as column 0 does.
    clickLine(screen, 1);
    clickLine(screen, 2, 3);
    clickLine(screen, 3);
    clickLine(screen, 2, 3);  // a second click takes the mark off
    db.on(QStringLiteral("cancel_despatch_picked_line"), Response::status(-1, "Refused."));
    db.on(QStringLiteral("cancel_despatch_picked_line  N'DEMO',  N'SO1',  N'3'"), Response::status(0, "Done."));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(sent("cancel_despatch_picked_line"),
              (QStringList{"cancel_despatch_picked_line  N'DEMO',  N'SO1',  N'1',  N'ADMIN'",
                           "cancel_despatch_picked_line  N'DEMO',  N'SO1',  N'3',  N'ADMIN'"}));
    EXPECT_EQ(sent("despatch_so_get").size(), 1);
}

TEST_F(RepackScreenTest, UnpickPalletAndCancelOrderAskFirst)
{
    frmDeliveryOrder* screen = openOnRepack("PALLET");
    screen->cmdSave();
    EXPECT_EQ(last(), "Please select pallet to cancel.");
    clickLine(screen, 3);
    // The answer is queued before the save because the question is asked inside it. After No,
    // nothing may be sent.
    ui().queueAnswer(platform::vbNo);
    screen->cmdSave();
    EXPECT_TRUE(sent("cancel_despatch_soline").isEmpty());
    db.on(QStringLiteral("cancel_despatch_soline"), Response::status(0, "1 picked line(s) cancelled."));
    ui().queueAnswer(platform::vbYes);
    db.clearCalls();
    screen->cmdSave();
    // Row 3 is on P2, which goes out as P20, with the suffix as in a repack.
    EXPECT_EQ(sent("cancel_despatch_soline"),
              QStringList{"cancel_despatch_soline  N'DEMO',  N'SO1',  N'P20',  N'ADMIN'"});
    EXPECT_EQ(sent("despatch_so_get").size(), 1);

    // The whole order: a refusal reloads the lines all the same.
    db.on(QStringLiteral("cancel_despatch_so"), Response::status(-1, "Already on a delivery order."));
    ui().queueAnswer(platform::vbYes);
    db.clearCalls();
    screen->cmdCancelSO_Click();
    EXPECT_EQ(sent("cancel_despatch_so"), QStringList{"cancel_despatch_so  N'DEMO',  N'SO1',  N'ADMIN'"});
    EXPECT_EQ(sent("despatch_so_get").size(), 1);
    // No answer is queued here: with the order box empty, the request for a sales order is the
    // last prompt and no question follows it.
    c<TextBox>(screen, "txtSalesOrder")->setText(QString());
    screen->cmdCancelSO_Click();
    EXPECT_TRUE(last().startsWith("Please select Sales Order"));
}

TEST_F(RepackScreenTest, ANewPalletIsShownWithoutItsSuffix)
{
    frmDeliveryOrder* screen = openOnRepack("RECONFIGURE");
    auto* dest = c<TextBox>(screen, "txtDestPallet");
    // P0000120 loses its last character, the suffix "0", and shows as P000012; a save puts it
    // back. The second reply has status 0 but a blank number, and the box must then keep what it
    // had.
    db.on(QStringLiteral("get_next_pallet_no"), Response::row({"sqlstatus", "Pallet"}, {0, "P0000120"}));
    screen->cmdNewPallet_Click();
    EXPECT_EQ(dest->Text(), "P000012");
    db.on(QStringLiteral("get_next_pallet_no"), Response::row({"sqlstatus", "Pallet"}, {0, ""}));
    screen->cmdNewPallet_Click();
    EXPECT_EQ(dest->Text(), "P000012");
}

TEST_F(RepackScreenTest, AClickOnAPalletTogglesEveryRowOfItAndSendsThePallets)
{
    auto* screen = open<frmDeliveryOrder>();
    auto* grid = c<FlexGrid>(screen, "grdPallet");
    grid->setCols(13);
    grid->setRows(1);
    // The flag is in column 0 and the pallet in column 4. The P1 rows 1, 2 and 4 are split by P2,
    // so toggling only the neighbours of the clicked row would miss row 4.
    for (const char* row : {"N\tSO1\tI1\t1\tP1", "N\tSO1\tI2\t2\tP1", "\tSO1\tI3\t3\tP2", "N\tSO1\tI4\t4\tP1"})
        grid->AddItem(QString::fromLatin1(row));
    db.on(QStringLiteral("upd_despatch_delivery"), Response::status(0));
    grid->setRow(2);
    screen->grdPallet_Click();
    EXPECT_EQ((QStringList{grid->TextMatrix(1, 0), grid->TextMatrix(2, 0), grid->TextMatrix(3, 0), grid->TextMatrix(4, 0)}),
              (QStringList{"Y", "Y", "", "Y"}));
    EXPECT_EQ(db.count("upd_despatch_delivery"), 4) << "every pallet row is sent at once";
    screen->grdPallet_Click();
    EXPECT_EQ(grid->TextMatrix(4, 0), "N");
    grid->setRow(3);
    screen->grdPallet_Click();
    EXPECT_EQ(grid->TextMatrix(3, 0), "N") << "a blank flag is not N: it becomes N";
}

// ---- PDF copies --------------------------------------------------------------------------------------

class PdfCopiesTest : public RepackScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first; the report folder, data folder and replies set here build
        // on it.
        RepackScreenTest::SetUp();
        ASSERT_TRUE(work.isValid());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        // Copies go to a PDF folder under this temporary directory, which is deleted with the
        // fixture.
        g_oLogin->m_dataPath = work.path();
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"PackingList.rpt"}));
        // Only the carrier order gets an empty reply, so it has no template; the general reply
        // above serves the other documents.
        db.on(QStringLiteral("report_template_get  N'DEMO',  N'PDF_TEMPLATE_CARRIER_ORDER'"), Response::empty());
        db.on(QStringLiteral("delivery_load_summary_get"),
              Response::rows({"Client", "Customer", "delivery", "sales_order", "invoice_no"},
                             {{"DEMO", "CUST01", "DO1", "SO1", ""}}));
        db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'EMAIL_PARAMETER'"),
              Response::row({"param_value"}, {"Y"}));
    }
    // Runs the documents of boxes `boxes` for a load of `orders` orders.
    frmDeliveryOrder* run(std::initializer_list<int> boxes, int orders)
    {
        auto* screen = open<frmDeliveryOrder>();
        c<ComboBox>(screen, "cboClient")->setText(QStringLiteral("DEMO"));
        c<TextBox>(screen, "txtSalesOrder")->setText(QStringLiteral("SO1"));
        c<TextBox>(screen, "txtLoadRef")->setText(QStringLiteral("TR1"));
        // The order count comes from this box. The summary reply has one row in either case, so a
        // run with 2 tests the count alone.
        c<TextBox>(screen, "txtNumSO")->setText(QString::number(orders));
        for (int box : boxes)
            c<TextBox>(screen, "txtCopy", box)->setText(QStringLiteral("1"));
        db.clearCalls();
        screen->cmdPreview();
        return screen;
    }
    QString pdf(const char* name) const { return work.path() + QStringLiteral("/PDF/") + QLatin1String(name); }

    QTemporaryDir work;
    // Previews and prints are recorded; the copies are exported for real.
    testsupport::RecordingReportRunner runner;
};

TEST_F(PdfCopiesTest, AOneOrderLoadFilesRecordsAndMailsItsCopies)
{
    // Box 1 is the packing list, filed as SO1_PL.pdf, and box 4 the carrier order, which must
    // leave no file.
    run({1, 4}, 1);
    EXPECT_TRUE(QFileInfo::exists(pdf("SO1_PL.pdf")));
    EXPECT_FALSE(QFileInfo::exists(pdf("SO1_CO.pdf"))) << "no carrier-order template: no copy";
    const QString list = pdf("SO1_PL.pdf");
    EXPECT_EQ(sent("sales_orders_ext_doc_attach_update"),
              QStringList{"sales_orders_ext_doc_attach_update  N'ADMIN',  N'DEMO',  N'CUST01',  N'SO1',  N'" + list + "'"});
    const QStringList queued = sent("email_queue_ins");
    ASSERT_EQ(queued.size(), 1) << db.texts().join('\n').toStdString();
    EXPECT_TRUE(queued.at(0).contains("N'DO1'") && queued.at(0).contains(list)) << queued.at(0).toStdString();
    // The packing list's parameters stop at the first empty one.
    EXPECT_TRUE(db.texts().filter("rpt_packing_list").value(0).contains("N'NULL'"))
        << db.texts().filter("rpt_packing_list").join('\n').toStdString();
}

TEST_F(PdfCopiesTest, ALoadOfTwoOrdersMakesNoCopyAndRecordsNothing)
{
    run({1, 2, 5}, 2);
    // Passes whether the PDF folder was never made or was made and left empty.
    EXPECT_FALSE(QDir(work.path() + "/PDF").exists() && !QDir(work.path() + "/PDF").isEmpty());
    EXPECT_TRUE(sent("sales_orders_ext_doc_attach_update").isEmpty());
    EXPECT_TRUE(sent("email_queue_ins").isEmpty());
    EXPECT_EQ(sent("delivery_load_summary_get").size() >= 1, true) << "the list is reloaded all the same";
}

TEST_F(PdfCopiesTest, AnOrderNumberNamesOneFileUnderThePdfFolder)
{
    // Replaces the summary reply from SetUp. The C++ literal holds ..\..\evil, and although the
    // screen's order box says SO1, the file is named from this row.
    db.on(QStringLiteral("delivery_load_summary_get"),
          Response::rows({"Client", "Customer", "delivery", "sales_order", "invoice_no"},
                         {{"DEMO", "CUST01", "DO1", "..\\..\\evil", ""}}));
    run({1}, 1);
    const QStringList files = QDir(work.path() + "/PDF").entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).endsWith("evil_PL.pdf") && !files.at(0).startsWith(".")) << files.at(0).toStdString();
    // Followed as a path from the PDF folder, the two steps up would end here, next to the
    // temporary directory.
    EXPECT_FALSE(QFileInfo::exists(work.path() + "/../evil_PL.pdf"));
}

} // namespace
