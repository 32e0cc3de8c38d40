// The pick zone transfer screen against the recording database: the proposal's call
// text, the tick column, and Create Transfer's run over the ticked rows with the rows
// that failed (a refusal or no answer at all) named after the run.

#include "controls/CheckBox.h"
#include "controls/DTPicker.h"
#include "stock/frmPickZoneTransfer.h"
#include "tests/stock/StockFixture.h"

namespace {

using namespace stocktest;

// Opens the pick zone transfer form on a scripted proposal of four pallets and works on its grid.
// Get fills the grid, tick() flips the first column of a row between N and Y, and Create Transfer
// sends one call for each row at Y. The answers are found by call text up to the pallet, so a test
// can make single rows succeed, fail or stay silent. Ticks live only in the grid, and a new Get
// replaces them.
class PickZoneTransfer : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        // The first zone, A, is the one the form picks by itself on opening; P is there to be
        // chosen.
        db.on(QStringLiteral("get_whse_zone"), Response::rows({"Zone"}, {{"A"}, {"P"}}));
        QList<QVariantList> titles;
        for (const char* title : {"Sel", "Pallet", "Product ID", "Location", "Description", "Quantity", "Required", "-"})
            titles.append({title, 8, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"), Response::rows({"col_title", "col_width", "col_align", "form_width"}, titles));
        QList<QVariantList> rows;
        for (int i = 1; i <= 4; ++i)
            rows.append({"N", QStringLiteral("P%1").arg(i), "ITEM003", QStringLiteral("A-02-0%1-1").arg(i), "Rice", 10,
                         2, 100 + i});
        db.on(QStringLiteral("pick_zone_transfer_get"),
              Response::rows({"Sel", "Pallet", "item_no", "Location", "Description", "qty_avail", "qty_required",
                              "stock_line"},
                             rows));
        w = new stock::frmPickZoneTransfer;
        w->Load();
        w->Show();
        w->activate();
        flushEvents();
    }
    void TearDown() override
    {
        if (w)
            w->Unload();
        StockScreenTest::TearDown();
    }
    void tick(int row)
    {
        // The click handler acts on the current row, so the row has to be set before it.
        w->Grid->setRow(row);
        w->Grid_Click();
    }
    QPointer<stock::frmPickZoneTransfer> w;
};

TEST_F(PickZoneTransfer, GetSendsTheDateAndListAllAndTheTickFlips)
{
    EXPECT_EQ(w->cboWarehouse->Text(), "WH01") << "the client's first warehouse";
    EXPECT_EQ(w->cboPickZone->Text(), "A") << "the warehouse's first zone";
    w->dtpPickDate->setValue(QDate(2026, 12, 18));
    // An empty zone is sent as NULL, not as an empty string.
    w->cboPickZone->setText(QString());
    w->cmdGet();
    EXPECT_EQ(db.lastText(), "pick_zone_transfer_get  N'DEMO',  N'WH01',  {d'2026-12-18'}, NULL,  N'N'");
    // The title row and the four pallets.
    ASSERT_EQ(w->Grid->Rows(), 5);
    w->chkListAll->setValue(1);
    w->cboPickZone->setText(QStringLiteral("P"));
    w->cmdGet();
    EXPECT_EQ(db.lastText(), "pick_zone_transfer_get  N'DEMO',  N'WH01',  {d'2026-12-18'},  N'P',  N'Y'");
    tick(2);
    EXPECT_EQ(w->Grid->TextMatrix(2, 0), "Y");
    tick(2);
    EXPECT_EQ(w->Grid->TextMatrix(2, 0), "N");

    // Leaving the client field unchanged keeps the zone chosen.
    w->cboClient_LostFocus();
    EXPECT_EQ(w->cboPickZone->Text(), "P");

    // Clear keeps the selection and empties the list.
    w->cmdClear();
    EXPECT_EQ(w->Grid->Rows(), 1);
    EXPECT_EQ(w->cboPickZone->Text(), "P");
    EXPECT_EQ(w->cboWarehouse->Text(), "WH01");
}

TEST_F(PickZoneTransfer, CreateTransferSendsTheTickedRowsAndNamesThoseThatFailed)
{
    struct Case {
        QList<int> ticked;
        QList<int> refused; // answered with status -1
        QList<int> silent;  // answered with no row
        const char* message;
        const char* detail;
    };
    // With nothing ticked the run still reports success. Failed rows are named by their grid row
    // number with a space between them, so refusals in rows 2 and 4 give "2 4".
    const Case cases[] = {
        {{}, {}, {}, "Required transfers processed.", ""},
        {{1, 2, 3}, {}, {}, "Required transfers processed.", ""},
        {{1, 2, 3}, {2}, {}, "Error processing following rows:", "2"},
        {{1, 2, 3, 4}, {2, 4}, {}, "Error processing following rows:", "2 4"},
        {{1, 3, 4}, {}, {3}, "Error processing following rows:", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        // Reads the list again so that it starts with all rows at N; ticks left from the previous
        // case would be flipped off.
        w->cmdGet();
        // Scripts success for all four rows first, which replaces the refusals of the case before.
        // The loops below then override single rows, so they have to come after this one.
        for (int row = 1; row <= 4; ++row)
            db.on(QStringLiteral("pick_zone_transfer_process  N'JOHN',  N'DEMO',  N'P%1'").arg(row),
                  Response::status(0, "Works order made."));
        for (int row : c.refused)
            db.on(QStringLiteral("pick_zone_transfer_process  N'JOHN',  N'DEMO',  N'P%1'").arg(row),
                  Response::status(-1, "Pallet reserved."));
        for (int row : c.silent)
            db.on(QStringLiteral("pick_zone_transfer_process  N'JOHN',  N'DEMO',  N'P%1'").arg(row), Response::empty());
        for (int row : c.ticked)
            tick(row);
        db.clearCalls();
        scriptedUi().clear();
        w->cmdTransfer_Click();
        // One call for each ticked row, also when an earlier row failed: a failure does not end
        // the run.
        EXPECT_EQ(db.count(QStringLiteral("pick_zone_transfer_process")), c.ticked.size());
        const QString detail = QString::fromLatin1(c.detail);
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(c.message)
                                         + (detail.isEmpty() ? QString() : QStringLiteral("\r\r \u2022 ") + detail)});
        // One failed row is enough to turn the closing message from information to critical.
        EXPECT_EQ(lastIcon(), detail.isEmpty() ? int(platform::vbInformation) : int(platform::vbCritical));
    }
    // The first call of the last case, which is for row 1. It carries that row's values and then
    // the warehouse and zone from the selection.
    EXPECT_EQ(db.textsTo(QStringLiteral("pick_zone_transfer_process")).value(0),
              "pick_zone_transfer_process  N'JOHN',  N'DEMO',  N'P1',  N'ITEM003',  N'A-02-01-1',  N'101',  N'WH01',  "
              "N'A'");
}

} // namespace
