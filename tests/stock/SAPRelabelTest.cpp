// The material-document relabel pop-up against the recording database: the stock list at
// activation (its error row, the pallets shown without their suffix, no pallet at all),
// the tick column, and Process: the quantity check, the relabel calls in list order until
// the line is covered, the last answer shown, and the runs that stop or fail.

#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Screen.h"
#include "stock/frmSAPRelabel.h"
#include "tests/stock/StockFixture.h"

namespace {

using namespace stocktest;

// Drives the pop-up through one shared pointer, w. A test first sets the server's stock with
// offer(), then calls open(), which loads and activates the form against that answer, and then
// tick() and cmdProcess_Click(). The order matters because the list is read during activation, so
// an offer made after open() would not reach the grid.
class SAPRelabel : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        QList<QVariantList> titles;
        // One title per grid column, in column order from 0. The column numbers in the tests count
        // along this list: 1 is the tick, 2 the pallet, 5 the available quantity and 12 the
        // colour.
        for (const char* title : {"-", "Sel", "Pallet", "Location", "UOM", "Available", "Grade", "Lot No", "Batch No",
                                  "Expiry Date", "Prod Date", "Size", "Colour", "Class"})
            titles.append({title, 8, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align", "form_width"}, titles));
    }
    void TearDown() override
    {
        // The QPointer turns null by itself once the form is deleted, so a pop-up that closed
        // itself during the test is not touched again here.
        if (w)
            w->Unload();
        StockScreenTest::TearDown();
    }
    // The pallets the server offers: P1, P2 ... with the available quantities given
    // (stored with the suffix "0", the second pallet with 1 booked of what it holds).
    void offer(const QList<double>& available)
    {
        QList<QVariantList> rows;
        for (int i = 0; i < available.size(); ++i) {
            // The booked unit is added on top of the wanted figure, so the screen has to subtract
            // it again: for 4.5 the second row carries 5.5 held and 1 booked. A screen that showed
            // the held quantity would fail on this row alone.
            const double booked = i == 1 ? 1 : 0;
            // The values follow the column names given below by position. The record number is 100
            // for the first pallet and 101 for the second, so grid row r holds 99 + r.
            rows.append({0, 100 + i, QStringLiteral("P") + QString::number(i + 1) + u'0', "A-02-02-1", "EA",
                         available[i] + booked, booked, "A", "LOT1", QVariant(), QVariant(), QVariant(), "M", "RED",
                         QVariant()});
        }
        db.on(QStringLiteral("sap_relabel_stock_get"),
              Response::rows({"sqlstatus", "Rec_Num", "Pallet", "Location", "UOM", "qty_avail", "qty_booked", "Grade",
                              "Lot_No", "Batch_No", "expiry_date", "Prod_Date", "Item_Size", "Item_Color", "Item_Class"},
                             rows));
    }
    // The pop-up as its opener fills it, loaded and activated.
    void open(const QString& required)
    {
        // QPointer does not own the form, and a second open() overwrites it, so a pop-up that is
        // still open has to be unloaded before the next call.
        w = new stock::frmSAPRelabel;
        w->txtClient->setText(QStringLiteral("DEMO"));
        // The tag, not the visible client code, supplies the 7 that the relabel call carries as
        // its second argument; the tag of the movement code likewise becomes the last argument of
        // the stock query.
        controls::setTag(w->txtClient, QStringLiteral("7"));
        w->txtMatDoc->setText(QStringLiteral("4900000001"));
        w->txtLineNo->setText(QStringLiteral("1"));
        w->txtItemNo->setText(QStringLiteral("TSHIRT-01"));
        w->txtReqdQty->setText(required);
        w->txtSAPMoveCode->setText(QStringLiteral("344"));
        controls::setTag(w->txtSAPMoveCode, QStringLiteral("A"));
        w->Load();
        w->Form_Activate();
        flushEvents();
    }
    void tick(int row)
    {
        // The click handler works on the current row, so the row is set first. Row 0 holds the
        // titles, which makes pallet rows start at 1.
        w->Grid->setRow(row);
        w->Grid_Click();
    }
    // The null test comes first because w may already be cleared when the form has gone; a form
    // that still exists but is unloaded counts as closed too.
    bool stillOpen() const { return w && w->Loaded(); }
    QPointer<stock::frmSAPRelabel> w;
};

TEST_F(SAPRelabel, StockListedAtActivationWithoutThePalletSuffix)
{
    offer({6, 4.5});
    open(QStringLiteral("10"));
    EXPECT_EQ(db.lastText(), "sap_relabel_stock_get  N'DEMO',  N'TSHIRT-01',  N'344',  N'A'");
    // One title row and two pallets.
    ASSERT_EQ(w->Grid->Rows(), 3);
    EXPECT_EQ(w->Grid->FixedRows(), 1);
    EXPECT_EQ(w->Grid->TextMatrix(1, 0), "100");
    EXPECT_EQ(w->Grid->TextMatrix(1, 1), "N");
    EXPECT_EQ(w->Grid->TextMatrix(1, 2), "P1");
    EXPECT_EQ(w->Grid->TextMatrix(2, 5), "4.5") << "what the pallet holds less what is booked";
    EXPECT_EQ(w->Grid->TextMatrix(2, 12), "RED");
    // Two clicks on the same row show that the tick is a toggle and that it starts from N.
    tick(2);
    EXPECT_EQ(w->Grid->TextMatrix(2, 1), "Y");
    tick(2);
    EXPECT_EQ(w->Grid->TextMatrix(2, 1), "N");
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SAPRelabel, AnErrorRowOrNoPalletIsSaid)
{
    // Status -1 makes this an error answer, which must be told apart from an answer without rows:
    // the first keeps the pop-up open with a critical icon, the second closes it with an
    // information icon.
    db.on(QStringLiteral("sap_relabel_stock_get"), Response::status(-1, "No waiting line for movement 344."));
    open(QStringLiteral("10"));
    EXPECT_EQ(prompts(), QStringList{"No waiting line for movement 344."});
    EXPECT_EQ(lastIcon(), int(platform::vbCritical));
    EXPECT_EQ(w->Grid->Rows(), 1);
    EXPECT_TRUE(stillOpen()) << "the pop-up stays for the user to close";
    // With nothing but the title row there is nothing to tick, so Process must end without a
    // relabel call.
    w->cmdProcess_Click();
    EXPECT_EQ(db.count(QStringLiteral("sap_matdoc_relabel_process")), 0);
    // Closes the first pop-up before open() points w at a new one.
    w->Unload();

    scriptedUi().clear();
    offer({});
    open(QStringLiteral("10"));
    EXPECT_EQ(prompts(), QStringList{"No available stock of required grade"});
    EXPECT_EQ(lastIcon(), int(platform::vbInformation));
    EXPECT_FALSE(stillOpen());
}

TEST_F(SAPRelabel, ProcessRelabelsTickedPalletsUntilTheLineIsCovered)
{
    // One run of Process: the pallets on offer, the line's quantity, the rows ticked, the rows the
    // server refuses or leaves unanswered, and the outcome expected. Row numbers are grid rows, so
    // they start at 1.
    struct Case {
        const char* name;
        QList<double> pallets;
        const char* required;
        QList<int> ticked;
        QList<int> failing;   // pallets answered with status -1
        QList<int> unanswered; // pallets answered with no row
        QStringList sent;      // "row:quantity" of each call
        const char* message;
        int icon;
        bool closes;
    };
    const int info = platform::vbInformation;
    const int error = platform::vbCritical;
    // Quantities are taken greedily from the top. For 10 over pallets of 6 and 6, the first gives
    // 6 and the second the remaining 4; a third ticked pallet gets no call. With 15 over three
    // pallets of 6, a failure on the second stops the run before the third, and the unanswered
    // case reports 15 - 6 = 9 still to relabel, since pallet 2 does not count as done.
    const Case cases[] = {
        {"nothing ticked", {6, 6}, "10", {}, {}, {}, {}, "Total quantity of selected pallet not adequate to meet requirement",
         info, false},
        {"short", {6, 6}, "13", {1, 2}, {}, {}, {}, "Total quantity of selected pallet not adequate to meet requirement",
         info, false},
        {"nothing required", {6}, "0", {1}, {}, {}, {}, "The required quantity must be more than 0.", info, false},
        {"blank required", {6}, "", {1}, {}, {}, {}, "The required quantity must be more than 0.", info, false},
        {"two of two", {6, 6}, "10", {1, 2}, {}, {}, {"1:6", "2:4"}, "relabelled 2\r\r \u2022 done 2", info, true},
        {"two of three", {6, 6, 6}, "10", {1, 2, 3}, {}, {}, {"1:6", "2:4"}, "relabelled 2\r\r \u2022 done 2", info,
         true},
        {"unticked skipped", {6, 6, 6}, "10", {1, 3}, {}, {}, {"1:6", "3:4"}, "relabelled 3\r\r \u2022 done 3", info,
         true},
        {"part of one", {8, 6}, "5", {1}, {}, {}, {"1:5"}, "relabelled 1\r\r \u2022 done 1", info, true},
        {"halves sent as held", {7.5, 2.5}, "10", {1, 2}, {}, {}, {"1:7.5", "2:2.5"}, "relabelled 2\r\r \u2022 done 2",
         info, true},
        {"second fails", {6, 6, 6}, "15", {1, 2, 3}, {2}, {}, {"1:6", "2:6"}, "refused 2\r\r \u2022 why 2", error, true},
        {"no answer", {6, 6, 6}, "15", {1, 2, 3}, {}, {2}, {"1:6", "2:6"},
         "The server gave no answer for pallet P2: 9 still to relabel.\r\r \u2022 Relabelled: P1", error, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.pallets);
        for (int row = 1; row <= c.pallets.size(); ++row) {
            // The call text is matched up to the record number, so every pallet can have its own
            // answer: row 1 is 99 + 1 = 100, as offer() numbers it.
            const QString call = QStringLiteral("sap_matdoc_relabel_process  N'DEMO', 7, %1,").arg(99 + row);
            db.on(call, Response::status(0, QStringLiteral("relabelled %1").arg(row), QStringLiteral("done %1").arg(row)));
            // Registered after the success answer for the same call, so that it takes its place.
            if (c.failing.contains(row))
                db.on(call, Response::status(-1, QStringLiteral("refused %1").arg(row), QStringLiteral("why %1").arg(row)));
            if (c.unanswered.contains(row))
                db.on(call, Response::empty());
        }
        open(QString::fromLatin1(c.required));
        for (int row : c.ticked)
            tick(row);
        // Cleared after the ticks, so that what is checked below comes from Process alone.
        db.clearCalls();
        scriptedUi().clear();
        w->cmdProcess_Click();
        flushEvents();
        QStringList sent;
        for (const QString& text : db.textsTo(QStringLiteral("sap_matdoc_relabel_process"))) {
            // Splitting at commas puts the record number at index 2 and the quantity at index 3. A
            // call for record 100 with quantity 6 becomes "1:6", the form used in the table.
            const QStringList args = text.split(u',');
            sent << QStringLiteral("%1:%2").arg(args.value(2).trimmed().toInt() - 99).arg(args.value(3).trimmed());
        }
        EXPECT_EQ(sent, c.sent);
        // Comparing the whole list also proves that successes along the way stay silent: in "two
        // of two" the message of pallet 1 never appears.
        EXPECT_EQ(prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(lastIcon(), c.icon);
        EXPECT_EQ(stillOpen(), !c.closes);
        // Runs refused by the quantity check leave the pop-up open, and the next case needs a new
        // one.
        if (w)
            w->Unload();
    }
    // The record was cleared in each case, so the first call left is that of the last case: pallet
    // 1 with its full 6, followed by the user.
    EXPECT_EQ(db.textsTo(QStringLiteral("sap_matdoc_relabel_process")).value(0),
              "sap_matdoc_relabel_process  N'DEMO', 7, 100, 6,  N'JOHN'");
}

} // namespace
