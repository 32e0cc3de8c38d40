// Order duplication: the entry screen's opening checks, the customers of a group and their
// multipliers, Create and Release as the customer grid and the server see them, the line
// grid's quantity correction, and the mends (a pick only for a released order, a failed
// line copy never released, a quantity that is no number or is refused put back).

#include "controls/DataGrid.h"
#include "sales_orders/dgSODetailClass.h"
#include "sales_orders/frmSOCopy.h"
#include "sales_orders/frmSOSetcode.h"
#include "sales_orders/frmSODuplicate.h"
#include "tests/sales_orders/SOFixture.h"

#include <QFont>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using namespace sotest;
using sales_orders::dgSODetailClass;
using sales_orders::frmSODuplicate;

// Tests three pop-ups of the entry screen against scripted answers: order duplication, the copy of
// lines and the set-code explosion. The customer grid carries the state of a duplication: column 0
// the multiplier, 1 the customer, 2 the new order, 3 its type and 4 its status words. Create fills
// columns 2 to 4, and Release and the line grid work on the orders found there, so their tests run
// a Create first. Most duplication tests build the dialog directly; the other pop-ups are played
// in callbacks queued before the entry screen's button is clicked.
class DuplicationTest : public SOScreenTest {
protected:
    void SetUp() override
    {
        SOScreenTest::SetUp();
        sales_orders::registerSODuplicate();
        db.on(QStringLiteral("customer_master_field_get"), Response::rows({"customer_group"}, {{"RETAIL"}, {"WHOLESALE"}}));
        // Three customers give grid rows 1 to 3. Only CUST04 has a post code, so only its row
        // shows how country and post code are joined.
        db.on(QStringLiteral("get_group_customer"),
              Response::rows({"Customer", "customer_name", "Street", "Building", "Country", "post_code"},
                             {{"CUST01", "Kedai", "3 Jalan Pasar", "", "MY", ""},
                              {"CUST02", "Pasaraya", "45 Jalan Besar", "", "MY", ""},
                              {"CUST04", "Mini Mart", "12 Jalan Raya", "Lot 4", "MY", "40000"}}));
    }

    // The dialog as the entry screen opens it on order SO1 of CUST01, its group RETAIL
    // chosen.
    frmSODuplicate* openDialog()
    {
        // Every dialog made here is remembered in dialogs_, which is how TearDown finds it.
        auto* dialog = new frmSODuplicate;
        dialogs_ << dialog;
        dialog->Load();
        dialog->txtClient->setText(QStringLiteral("DEMO"));
        // The inputs go in between Load and Show: the customer groups are read at activation, with
        // the client the dialog holds by then.
        dialog->txtCustomer->setText(QStringLiteral("CUST01"));
        dialog->txtOrderNo->setText(QStringLiteral("SO1"));
        dialog->Show();
        dialog->cboCustomerGroup->setText(QStringLiteral("RETAIL"));
        // This handler reads the customers of the chosen group into the grid, so the dialog is
        // returned with its rows filled.
        dialog->cboCustomerGroup_Click();
        return dialog;
    }

    // A QPointer turns null when its dialog is deleted, so only dialogs still alive are unloaded,
    // and that happens before the base class tears down.
    void TearDown() override
    {
        for (const QPointer<frmSODuplicate>& d : dialogs_)
            if (d)
                d->Unload();
        SOScreenTest::TearDown();
    }

    // The box is filled before the click because the handler takes the multiplier from it. Rows
    // count from 1, as row 0 holds the titles.
    static void click(frmSODuplicate* d, int row, const char* multiplier)
    {
        d->txtMultiplier->setText(QString::fromLatin1(multiplier));
        d->grdCustomer->setRow(row);
        d->grdCustomer_Click();
    }

    // Reads one column from top to bottom without the title row, so the first text belongs to grid
    // row 1.
    static QStringList column(frmSODuplicate* d, int col)
    {
        QStringList texts;
        for (int row = 1; row < d->grdCustomer->Rows(); ++row)
            texts << d->grdCustomer->TextMatrix(row, col);
        return texts;
    }

    // The bold mark is read from the current cell, so the helper moves the grid to column 1 of the
    // row and leaves it there. A test that depends on the current row has to set it again
    // afterwards.
    static bool bold(frmSODuplicate* d, int row)
    {
        d->grdCustomer->setRow(row);
        d->grdCustomer->setCol(1);
        return d->grdCustomer->CellFontBold();
    }

    // Answers the duplication for one target customer only: the key is the start of the call text
    // up to that customer, so each customer can be given a different outcome. The double spaces in
    // the key have to match the text sent. A status other than 0 brings the refusal text.
    void duplicateAnswers(const char* customer, int status, const char* order)
    {
        db.on(QStringLiteral("duplicate_sales_order  N'DEMO',  N'CUST01',  N'SO1',  N'%1'").arg(QString::fromLatin1(customer)),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "ORDER_TYPE", "Order_Status"},
                            {status, status ? "Customer refused." : "", "", order, "NORMAL", "DATA ENTRY"}));
    }

    QList<QPointer<frmSODuplicate>> dialogs_;
};

TEST_F(DuplicationTest, TheEntryScreenOpensItOnlyOnAnExistingOrderWithLines)
{
    // The checks run in the order of the rows, and each row passes the checks above its own: a
    // number without a loaded order stops at the second, a loaded order without lines at the
    // third.
    const struct {
        const char* name;
        const char* order;
        bool load;
        int lines;
        const char* message;
        int icon;
    } cases[] = {
        {"no order", "", false, 2, "Please specify Sales Order.", platform::vbCritical},
        {"order not loaded", "SO1", false, 2, "Please create/retrieve Sales order header.", platform::vbInformation},
        {"order without lines", "SO1", true, 0, "There is not detail line in source order", platform::vbCritical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orderIs(QStringLiteral("DATA ENTRY"));
        // Set after orderIs, so that the order itself loads but its lines come back empty.
        if (c.lines == 0)
            db.on(QStringLiteral("get_sales_details"), Response::empty());
        frmSOEntry* screen = openScreen();
        screen->cboOrder->setText(QString::fromLatin1(c.order));
        // A number in the order box is not enough; cmdGet is what loads the order.
        if (c.load)
            screen->cmdGet();
        ui().clear();
        screen->cmdSODuplicate->Click();
        ASSERT_FALSE(ui().messages().isEmpty());
        EXPECT_EQ(ui().messages().last().prompt, QString::fromLatin1(c.message));
        // The mask 0x70 keeps only the icon bits of the message style, so buttons do not disturb
        // the comparison: vbCritical is 16 and vbInformation 64, and both lie inside the mask's
        // 112.
        EXPECT_EQ(ui().messages().last().style & 0x70, c.icon);
        EXPECT_TRUE(ui().modalWindows().isEmpty());
        screen->Unload();
    }

    QStringList inputs;
    // The callback runs while the click below waits on the open dialog, so it sees the fields as
    // the entry screen filled them. The multiplier starts at 1.
    ui().queueModal([&inputs](QWidget* dialog) {
        for (const char* name : {"txtClient", "txtCustomer", "txtOrderNo", "txtMultiplier"})
            inputs << c<TextBox>(dialog, name)->Text();
        return 0;
    });
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    screen->cmdSODuplicate->Click();
    EXPECT_EQ(inputs, (QStringList{"DEMO", "CUST01", "SO1", "1"}));
    EXPECT_EQ(sent("customer_master_field_get").last(), "customer_master_field_get  N'DEMO', '', 'customer_group' ")
        << "the groups read at activation, when the inputs are there";
}

TEST_F(DuplicationTest, AGroupListsItsCustomersAndAClickSetsTheirMultiplier)
{
    frmSODuplicate* d = openDialog();
    EXPECT_EQ(sent("get_group_customer").last(), "get_group_customer  N'DEMO',  N'CUST01',  N'RETAIL'");
    EXPECT_EQ(column(d, 1), (QStringList{"CUST01", "CUST02", "CUST04"}));
    EXPECT_EQ(column(d, 0), (QStringList{"1", "1", "1"}));
    // Country and post code share column 8, parted by two spaces.
    EXPECT_EQ(d->grdCustomer->TextMatrix(3, 8), "MY  40000");
    EXPECT_EQ(d->grdCustomer->FixedRows(), 1);

    // The clicks run in order on one grid. Row 3 is set to 0 by the third click, so the letters of
    // the fourth, read as 0, change nothing. Row 1 still holds 1, so the letters of the fifth
    // count as a change and the text of the box goes into the cell.
    const struct {
        int row;
        const char* box;
        const char* multiplier;
        bool bold;
    } clicks[] = {
        {1, "1", "1", false},   // the same number: nothing changes, not even the mark
        {2, "2", "2", true},
        {3, "0", "0", false},
        {3, "abc", "0", false},   // letters read as 0: the same number
        {1, "abc", "abc", false}, // letters read as 0: plain
    };
    for (const auto& k : clicks) {
        click(d, k.row, k.box);
        EXPECT_EQ(d->grdCustomer->TextMatrix(k.row, 0), QString::fromLatin1(k.multiplier)) << k.row << k.box;
        EXPECT_EQ(bold(d, k.row), k.bold) << k.row << k.box;
    }

    // Letters in the box are refused when leaving it, and stay.
    d->txtMultiplier->setText(QStringLiteral("x"));
    bool cancel = false;
    d->txtMultiplier_Validate(cancel);
    EXPECT_EQ(ui().messages().last().prompt, "Value must be numeric!");
    EXPECT_EQ(d->txtMultiplier->Text(), "x");

    // Index -1 leaves the combo box without a choice. The group argument then disappears from the
    // call; it is not sent as NULL or as an empty text.
    d->cboCustomerGroup->setCurrentIndex(-1);
    db.on(QStringLiteral("get_group_customer"), Response::empty());
    d->cboCustomerGroup_Click();
    EXPECT_EQ(sent("get_group_customer").last(), "get_group_customer  N'DEMO',  N'CUST01'") << "a blank group is left out";
    EXPECT_EQ(d->grdCustomer->Rows(), 1);
    // With only the title row left the grid has no fixed row; with customers below it there was
    // one.
    EXPECT_EQ(d->grdCustomer->FixedRows(), 0);
    db.clearCalls();
    // An empty grid is refused before anything is sent.
    d->cmdCreateDupOrder_Click();
    EXPECT_EQ(ui().messages().last().prompt, "No customers have been selected!");
    EXPECT_EQ(db.count(QStringLiteral("duplicate_sales_order")), 0);
}

TEST_F(DuplicationTest, CreateDuplicatesEachChosenCustomerAndCopiesItsLinesScaled)
{
    frmSODuplicate* d = openDialog();
    // The three rows now stand for the three cases: CUST01 keeps multiplier 1, CUST02 gets 2, and
    // CUST04 gets 0, which leaves it out. That is why no answer is prepared for CUST04.
    click(d, 2, "2");
    click(d, 3, "0");
    duplicateAnswers("CUST01", 0, "SO11");
    duplicateAnswers("CUST02", 0, "SO12");
    // This key is the bare procedure name, so one answer serves the line copy of every customer.
    db.on(QStringLiteral("copy_so_detail2"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {0, "Copied.", ""}));

    // No and Cancel must both leave everything as it was: nothing sent, and still four rows, the
    // title and three customers.
    for (int answer : {platform::vbNo, platform::vbCancel}) {
        ui().queueAnswer(answer);
        d->cmdCreateDupOrder_Click();
        EXPECT_EQ(db.count(QStringLiteral("duplicate_sales_order")), 0) << answer;
        EXPECT_EQ(d->grdCustomer->Rows(), 4) << answer;
    }
    ui().queueAnswer(platform::vbYes);
    d->cmdCreateDupOrder_Click();
    // The question is still the last message after the run, so a Create that succeeds adds no box
    // of its own.
    const testsupport::RecordedMessage question = ui().messages().at(ui().messages().size() - 1);
    EXPECT_EQ(question.title, "Duplicate Multiple Sales Orders");
    EXPECT_EQ(question.prompt, "Are you sure you want to create the duplicate sales orders now?\n"
                             "(Process cannot be interrupted until ALL duplicate orders are created)");
    // vbDefaultButton2 makes No the preset button, so pressing Enter without reading creates
    // nothing.
    EXPECT_EQ(question.style, platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_EQ(sent("duplicate_sales_order"),
              (QStringList{"duplicate_sales_order  N'DEMO',  N'CUST01',  N'SO1',  N'CUST01',  N'ADMIN'",
                           "duplicate_sales_order  N'DEMO',  N'CUST01',  N'SO1',  N'CUST02',  N'ADMIN'"}));
    // Each copy names the order number drawn by the duplication of the same customer, so the two
    // calls have to alternate customer by customer. The multiplier is the seventh argument, a bare
    // number: 1 for CUST01, 2 for CUST02.
    EXPECT_EQ(sent("copy_so_detail2"),
              (QStringList{"copy_so_detail2  N'DEMO',  N'CUST01',  N'SO1',  N'CUST01',  N'SO11',  N'ADMIN', 1,  N'Y'",
                           "copy_so_detail2  N'DEMO',  N'CUST01',  N'SO1',  N'CUST02',  N'SO12',  N'ADMIN', 2,  N'Y'"}));
    EXPECT_EQ(column(d, 1), (QStringList{"CUST01", "CUST02"})) << "the customer at 0 left the grid";
    EXPECT_EQ(column(d, 2), (QStringList{"SO11", "SO12"}));
    EXPECT_EQ(column(d, 3), (QStringList{"NORMAL", "NORMAL"}));
    EXPECT_EQ(column(d, 4), (QStringList{"DATA ENTRY", "DATA ENTRY"}));
    // Row 2 was marked when its multiplier became 2; after Create the mark is gone.
    EXPECT_FALSE(bold(d, 2));

    // Clears the calls so that the count below speaks of the second Create alone. It must skip
    // rows that have an order, or each press would order again.
    db.clearCalls();
    ui().queueAnswer(platform::vbYes);
    d->cmdCreateDupOrder_Click();
    EXPECT_EQ(db.count(QStringLiteral("duplicate_sales_order")), 0) << "every row has its order already";
    EXPECT_EQ(d->grdCustomer->Rows(), 3);
}

TEST_F(DuplicationTest, RefusalsAreSaidPerCustomerAndTheOthersGoOn)
{
    frmSODuplicate* d = openDialog();
    // The three customers stand for three outcomes: CUST01 gets no order, CUST02 gets an order
    // whose lines are not copied, and CUST04 goes through. A failure must not stop the customers
    // after it.
    duplicateAnswers("CUST01", -1, "");
    duplicateAnswers("CUST02", 0, "SO12");
    duplicateAnswers("CUST04", 0, "SO14");
    // The key reaches up to the target customer, so the copy can fail for CUST02 and succeed for
    // CUST04.
    db.on(QStringLiteral("copy_so_detail2  N'DEMO',  N'CUST01',  N'SO1',  N'CUST02'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {-1, "Lines not copied.", "Item gone."}));
    db.on(QStringLiteral("copy_so_detail2  N'DEMO',  N'CUST01',  N'SO1',  N'CUST04'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {0, "Copied.", ""}));
    ui().queueAnswer(platform::vbYes);
    d->cmdCreateDupOrder_Click();
    const QString said = ui().prompts().join(u'|');
    EXPECT_TRUE(said.contains("Customer refused.")) << said.toStdString();
    // The second server message is set below the first as a bullet: two carriage returns, a space,
    // the bullet sign and a space.
    EXPECT_TRUE(said.contains("Lines not copied.\r\r \u2022 Item gone.")) << said.toStdString();
    EXPECT_EQ(column(d, 2), (QStringList{"", "SO12", "SO14"})) << "the refused row stays, without an order";
    // CUST02 keeps its order number, but the failure words stand in place of DATA ENTRY. Release
    // relies on this difference: it passes over SO12 below.
    EXPECT_EQ(column(d, 4), (QStringList{"", "FAILED Line Copy", "DATA ENTRY"}));

    db.clearCalls();
    // CUST01 is now accepted. SO12 is not tried again although its lines failed, because its row
    // already has an order.
    duplicateAnswers("CUST01", 0, "SO11");
    db.on(QStringLiteral("copy_so_detail2  N'DEMO',  N'CUST01',  N'SO1',  N'CUST01'"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {0, "Copied.", ""}));
    ui().queueAnswer(platform::vbYes);
    d->cmdCreateDupOrder_Click();
    EXPECT_EQ(sent("duplicate_sales_order"),
              QStringList{"duplicate_sales_order  N'DEMO',  N'CUST01',  N'SO1',  N'CUST01',  N'ADMIN'"})
        << "a later Create sends only the refused row";

    // The duplicate without lines is never released.
    db.clearCalls();
    db.on(QStringLiteral("release_sales_order"), Response::row({"sqlstatus", "sqlmsg", "Status"}, {0, "", "WAITING"}));
    // The question is only about generating picks, so No still releases the orders.
    ui().queueAnswer(platform::vbNo);
    d->cmdReleaseDupOrder_Click();
    // The dialog writes null in small letters where the entry screen's own release writes NULL;
    // the comparison is by exact text, so the two must not be mixed up.
    EXPECT_EQ(sent("release_sales_order"),
              (QStringList{"release_sales_order  N'DEMO',  N'CUST01',  N'SO11', null,  N'ADMIN'",
                           "release_sales_order  N'DEMO',  N'CUST04',  N'SO14', null,  N'ADMIN'"}));
    EXPECT_EQ(column(d, 4), (QStringList{"Released", "FAILED Line Copy", "Released"}));
}

// Column 4 across releases: a release refused gives no pick; a further Release sends only
// what failed.
TEST_F(DuplicationTest, ReleaseRecordsItsWordsAndSendsAgainOnlyWhatFailed)
{
    frmSODuplicate* d = openDialog();
    // Index 0 to 2 here matches grid rows 1 to 3, and the release answers below are chosen by this
    // index.
    const std::pair<const char*, const char*> orders[] = {{"CUST01", "SO11"}, {"CUST02", "SO12"}, {"CUST04", "SO14"}};
    for (const auto& [customer, order] : orders)
        duplicateAnswers(customer, 0, order);
    db.on(QStringLiteral("copy_so_detail2"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {0, "", ""}));
    ui().queueAnswer(platform::vbYes);
    d->cmdCreateDupOrder_Click();

    // The key names both customer and order, so SO12 can be refused while SO11 and SO14 are
    // released in the same press.
    auto release = [&](int row, int status) {
        db.on(QStringLiteral("release_sales_order  N'DEMO',  N'%1',  N'%2'")
                  .arg(QString::fromLatin1(orders[row].first), QString::fromLatin1(orders[row].second)),
              Response::row({"sqlstatus", "sqlmsg", "Status"}, {status, status ? "Release refused." : "", ""}));
    };
    // One answer for all orders: within a press the pick generation fails or succeeds for all of
    // them alike.
    auto pick = [&](int status) {
        db.on(QStringLiteral("manual_pick_sales_order"),
              Response::row({"sqlstatus", "sqlmsg", "wo_number"}, {status, status ? "No stock." : "", ""}));
    };
    // Each press starts from the words the one before left. The first releases three orders and
    // SO12 is refused. The second sends only SO12 again, refused once more, and tries picks for
    // the two released. The third releases SO12 and makes picks for all three. The fourth finds
    // nothing left to do.
    const struct {
        int answer;
        int release11, release12, release14, pickStatus;
        // A release that succeeds at last replaces FAILED Release, but the pick words are added at
        // the end with a slash. So FAILED Pick Gen stays in the text after the pick has succeeded,
        // and only a later Pick Generated tells that the order is done.
        QStringList words;
        int releases, picks;
    } presses[] = {
        {platform::vbNo, 0, -1, 0, 0, {"Released", "FAILED Release", "Released"}, 3, 0},
        {platform::vbYes, 0, -1, 0, -1, {"Released/FAILED Pick Gen", "FAILED Release", "Released/FAILED Pick Gen"}, 1, 2},
        {platform::vbYes, 0, 0, 0, 0,
         {"Released/FAILED Pick Gen/Pick Generated", "Released/Pick Generated", "Released/FAILED Pick Gen/Pick Generated"},
         1, 3},
        {platform::vbYes, 0, 0, 0, 0,
         {"Released/FAILED Pick Gen/Pick Generated", "Released/Pick Generated", "Released/FAILED Pick Gen/Pick Generated"},
         0, 0},
    };
    for (const auto& p : presses) {
        // The counts in the table are for one press, so the calls of the press before have to go.
        db.clearCalls();
        release(0, p.release11);
        release(1, p.release12);
        release(2, p.release14);
        pick(p.pickStatus);
        ui().queueAnswer(p.answer);
        d->cmdReleaseDupOrder_Click();
        EXPECT_EQ(column(d, 4), p.words);
        EXPECT_EQ(db.count(QStringLiteral("release_sales_order")), p.releases) << p.words.join(',').toStdString();
        EXPECT_EQ(db.count(QStringLiteral("manual_pick_sales_order")), p.picks) << p.words.join(',').toStdString();
    }
    EXPECT_EQ(ui().messages().at(ui().messages().size() - 1).prompt, "Generate Pick Tasks at the same time?");
}

TEST_F(DuplicationTest, TheLineGridCorrectsOnlyAQuantityAndPutsBackWhatIsRefused)
{
    // The line grid shows the lines of a duplicated order, so all three orders are created before
    // a row is clicked.
    frmSODuplicate* d = openDialog();
    duplicateAnswers("CUST01", 0, "SO11");
    duplicateAnswers("CUST02", 0, "SO12");
    duplicateAnswers("CUST04", 0, "SO14");
    db.on(QStringLiteral("copy_so_detail2"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {0, "", ""}));
    ui().queueAnswer(platform::vbYes);
    d->cmdCreateDupOrder_Click();
    // One whole and one broken quantity; 7.5 must come through to the grid unrounded.
    db.on(QStringLiteral("get_sales_details"),
          Response::rows({"Line_No", "item_no", "Qty", "UOM", "Description"},
                         {{1, "ITEM001", 20, "EA", "Rice 5kg"}, {2, "ITEM004", 7.5, "EA", "Sugar"}}));
    // The box holds the row's own multiplier, so the number stays the same. For a row that has its
    // order, the click shows the lines of that order and marks the row bold.
    click(d, 2, "1");
    EXPECT_EQ(sent("get_sales_details").last(), "get_sales_details  N'DEMO',  N'CUST02',  N'SO12', NULL,  N'SOENT01'");
    EXPECT_EQ(d->dgSODetail->Caption(), "SO12");
    EXPECT_EQ(d->m_oSODetail->RecordCount(), 2);
    EXPECT_EQ(d->m_oSODetail->field(1, dgSODetailClass::QTY), "7.5");
    EXPECT_TRUE(bold(d, 2));
    db.clearCalls();
    click(d, 2, "1");
    EXPECT_EQ(db.count(QStringLiteral("get_sales_details")), 0) << "its lines are shown already";

    // editCell returns false for a cell that may not be changed. The line number and a filled item
    // code are closed, while the quantity opens in the helper below.
    EXPECT_FALSE(d->dgSODetail->editCell(0, dgSODetailClass::ITEM_NO)) << "a filled item code";
    EXPECT_FALSE(d->dgSODetail->editCell(0, dgSODetailClass::LINE_NO));
    QTableView* view = d->dgSODetail->view();
    // Typed as a user types: the editor opened, the text entered, Enter.
    auto type = [&](int row, const QString& text) {
        // ASSERT needs a function that returns void, as this lambda does; a failure leaves the
        // lambda only, and the loop below goes on.
        ASSERT_TRUE(d->dgSODetail->editCell(row, dgSODetailClass::QTY));
        // The line edit is looked up after editCell, because the view has it as a child only while
        // a cell is being edited.
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the events posted by closing the editor run before the cell and the calls are
        // checked.
        testsupport::flushEvents();
    };
    const struct {
        const char* typed;
        int status;
        const char* shown;
        int calls;
        const char* message;
    } edits[] = {
        {"20", 0, "20", 0, nullptr},                          // the same text: nothing sent
        {"abc", 0, "20", 0, "Value must be numeric!"},        // no number: put back
        {"25", -1, "20", 1, "Line 1 is picking."},            // refused: put back
        {"24", 0, "24", 1, nullptr},
    };
    for (const auto& e : edits) {
        db.clearCalls();
        ui().clear();
        // The expected message doubles as the server's answer. For abc this answer is never used,
        // since no call is sent and the grid says the words itself. The inner choice turns a null
        // pointer into an empty text.
        db.on(QStringLiteral("sales_details_line_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {e.status, e.message ? e.message : "", ""}));
        type(0, QString::fromLatin1(e.typed));
        EXPECT_EQ(d->m_oSODetail->field(0, dgSODetailClass::QTY), QString::fromLatin1(e.shown)) << e.typed;
        EXPECT_EQ(db.count(QStringLiteral("sales_details_line_update")), e.calls) << e.typed;
        if (e.message) {
            ASSERT_FALSE(ui().messages().isEmpty()) << e.typed;
            EXPECT_EQ(ui().messages().last().prompt, QString::fromLatin1(e.message));
        }
    }
    // The calls were cleared before each edit, so this is the call for 24. The line number goes
    // out as quoted text and the quantity as a bare number.
    EXPECT_EQ(sent("sales_details_line_update").last(),
              "sales_details_line_update  N'DEMO',  N'CUST02',  N'SO12',  N'1', 24,  N'ADMIN'");
}

// The copy of lines: the entry screen's checks, the dialog's three checks in order, the
// call, the answer shown once (a refusal as an error), and the order read again however
// the dialog closed.
TEST_F(DuplicationTest, CopyOfLinesChecksCopiesAndTheOrderIsReadAgain)
{
    // Registered before the screen is used, so that the button can open the copy dialog.
    sales_orders::registerSOCopy();
    frmSOEntry* screen = openScreen();
    screen->cmdSODetailCopy->Click();
    EXPECT_EQ(ui().prompts().last(), "Please specify Sales Order.");

    // The first three rows stop at the dialog's checks in turn: customer, order number, same
    // order. A single space counts as empty, and SO1 with spaces around it still equals SO1. An
    // order is known by customer and number together, so CUST02 with SO1 is another order and may
    // be copied. Of the statuses, only the negative one is shown as an error; 1 keeps the
    // information icon.
    const struct {
        const char* source;
        const char* order;
        const char* said;
        int status;
        int icon;
    } cases[] = {
        {"", "SO7", "Error! Please Specify both Source and Target Customer.", 0, platform::vbCritical},
        {"CUST02", " ", "Error! Please Specify both Source and Target Order Number.", 0, platform::vbCritical},
        {"CUST01", " SO1 ", "Error! Order cannot be copied into itself.", 0, platform::vbCritical},
        {"CUST01", "SO7", "2 line(s) copied.", 0, platform::vbInformation},
        {"CUST02", "SO1", "Positive.", 1, platform::vbInformation},
        {"CUST02", "SO9", "Not copied.", -1, platform::vbCritical},
    };
    // A second screen, now with an order loaded; the same screen serves all cases, so each has to
    // clear calls and messages first.
    screen = openOrder(QStringLiteral("DATA ENTRY"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.said);
        db.on(QStringLiteral("copy_so_detail"), Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {k.status, k.said, ""}));
        db.clearCalls();
        ui().clear();
        ui().queueModal([&k](QWidget* dialog) {
            auto* d = qobject_cast<sales_orders::frmSOCopy*>(dialog);
            d->cboSourceCustomer->setText(QString::fromLatin1(k.source));
            d->txtSourceOrder->setText(QString::fromLatin1(k.order));
            d->cmdOrderCopy_Click();
            return 0;
        });
        screen->cmdSODetailCopy->Click();
        // Exactly one message: an answer of the server must not be shown a second time by the
        // entry screen.
        ASSERT_EQ(ui().messages().size(), 1) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(ui().messages().first().prompt, QString::fromLatin1(k.said));
        EXPECT_EQ(ui().messages().first().style & 0x70, k.icon);
        // The refusals made by the dialog itself begin with Error and send nothing; the other
        // cases send one call.
        EXPECT_EQ(db.count(QStringLiteral("copy_so_detail")), QString::fromLatin1(k.said).startsWith("Error") ? 0 : 1);
        EXPECT_EQ(db.count(QStringLiteral("get_sales_order")), 1) << "read again however it closed";
    }
    // The source comes first, the order open on the entry screen follows as the target: SO9 of
    // CUST02 is copied into SO1 of CUST01.
    EXPECT_EQ(sent("copy_so_detail").last(),
              "copy_so_detail  N'DEMO',  N'CUST02',  N'SO9',  N'CUST01',  N'SO1',  N'ADMIN'");
}

// The set-code explosion: offered only with a client and no item in the line, the set
// codes listed at load, the two checks in order, the overwrite question, the call, a
// refusal said, and the lines read again however the pop-up closed.
TEST_F(DuplicationTest, ASetCodeIsExplodedAfterItsChecksAndTheLinesAreReadAgain)
{
    // These two codes fill the list of the pop-up at load, which the callback reads back below.
    db.on(QStringLiteral("item_code_help"), Response::rows({"item_no"}, {{"SET01"}, {"SET02"}}));
    frmSOEntry* screen = openOrder(QStringLiteral("DATA ENTRY"));
    screen->cboItemNo->setText(QStringLiteral("ITEM001"));
    // With an item in the line the button opens nothing, so no callback is queued for this click;
    // the box is emptied before the cases.
    screen->cmdSetcode->Click();
    EXPECT_TRUE(ui().modalWindows().isEmpty()) << "an item in the line";
    screen->cboItemNo->setText(QString());

    // The set code is checked before the quantity, and zero, a negative number and letters are
    // refused with the same words. Only then comes the question, where No sends nothing. SET09 is
    // not in the list, yet it is sent, and the server refuses it.
    const struct {
        const char* set;
        const char* qty;
        int answer;
        const char* said;
        int status;
        bool sent;
    } cases[] = {
        {"", "", platform::vbYes, "No setcode specified", 0, false},
        {"SET01", "0", platform::vbYes, "Quantity not specified / Invalid", 0, false},
        {"SET01", "-2", platform::vbYes, "Quantity not specified / Invalid", 0, false},
        {"SET01", "abc", platform::vbYes, "Quantity not specified / Invalid", 0, false},
        {"SET01", "3", platform::vbNo, "Existing records, if any, will be over-written. Proceed?", 0, false},
        {"SET01", "3", platform::vbYes, "Existing records, if any, will be over-written. Proceed?", 0, true},
        {"SET09", "3", platform::vbYes, "Existing records, if any, will be over-written. Proceed?", -1, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.set) + "/" + k.qty);
        db.on(QStringLiteral("setcode_requirement_process"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2"}, {k.status, k.status ? "Not a set." : "Done.", ""}));
        db.clearCalls();
        ui().clear();
        QStringList listed;
        // The callback fills listed by reference while the click below waits, so the list can be
        // compared after the pop-up has closed.
        ui().queueModal([&](QWidget* dialog) {
            auto* d = qobject_cast<sales_orders::frmSOSetcode*>(dialog);
            for (int i = 0; i < d->cboSetCode->count(); ++i)
                listed << d->cboSetCode->itemText(i);
            EXPECT_EQ(d->txtClient->Text() + "/" + d->txtSalesOrder->Text(), "DEMO/SO1");
            d->cboSetCode->setText(QString::fromLatin1(k.set));
            d->txtQty->setText(QString::fromLatin1(k.qty));
            // The reply has to be queued before Process is called, because the overwrite question
            // comes up inside that handler.
            ui().queueAnswer(k.answer);
            d->cmdProcess_Click();
            return 0;
        });
        screen->cmdSetcode->Click();
        EXPECT_EQ(listed, (QStringList{"SET01", "SET02"}));
        // The first prompt is compared, not the last, since for SET09 the server's refusal follows
        // the question. value(0) gives an empty text if nothing was said, so the check fails
        // without reading past the end.
        EXPECT_EQ(ui().prompts().value(0), QString::fromLatin1(k.said));
        EXPECT_EQ(db.count(QStringLiteral("setcode_requirement_process")), k.sent ? 1 : 0);
        // Holds for every case, also where a check or a No kept the explosion from being sent.
        EXPECT_EQ(db.count(QStringLiteral("get_sales_details")), 1) << "the lines read again";
    }
    EXPECT_EQ(sent("item_code_help").last(), "item_code_help  N'SET',  N'DEMO', NULL,  N'ACTIVE', NULL,  N'ADMIN'");
    // The last case is SET09; its quantity, typed as text, goes out as the bare number 3.
    EXPECT_EQ(sent("setcode_requirement_process").last(),
              "setcode_requirement_process  N'DEMO',  N'SO1',  N'SET09', 3,  N'ADMIN'");
    EXPECT_EQ(ui().prompts().last(), "Not a set.") << "a refusal is said";
}

} // namespace
