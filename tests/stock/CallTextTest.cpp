// The call texts of the stock maintenance screen, exactly as sent: the reads of a pallet
// and its lines, the four updates Save sends in each mode, with the pallet suffix on and
// off, empty values as NULL and dates as date escapes.

#include "framework/Globals.h"
#include "tests/stock/StockFixture.h"

namespace {

using namespace stocktest;

// The pallet suffix one run works with: "0" for an installation that adds one to stored pallet
// numbers, empty for one that does not.
struct SuffixCase {
    const char* suffix;
};

// googletest finds this by argument type and prints the suffix in failure messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const SuffixCase& c, std::ostream* os)
{
    *os << "suffix \"" << c.suffix << '"';
}

// Runs each test once per suffix. Expected texts are built with stored() wherever the screen must
// send the stored pallet number, and written out plainly where it must send the number as shown.
class CallTexts : public StockScreenTest, public ::testing::WithParamInterface<SuffixCase> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the suffix and answers set here override its own. The
        // suffix must be set before line() is used, as line() builds its text from it.
        StockScreenTest::SetUp();
        g_sPalletSuffix = QString::fromLatin1(GetParam().suffix);
        db.on(line(), lineAnswer());
        db.on(QStringLiteral("pallet_relocation"), Response::status(0, "Relocated."));
        // The three updates share one answer: record 11 with status 0, a success.
        for (const char* update : {"item_relocation_update", "stock_adjustment_update", "item_relabel_update"})
            db.on(QString::fromLatin1(update),
                  Response::row({"Rec_Num", "sqlstatus", "sqlmsg", "sqlmsg2"}, {11, 0, "Done.", ""}));
    }

    // With the suffix "0" pallet P10 is stored as P100; with an empty suffix it stays P10.
    QString stored(const QString& shown) const { return shown + g_sPalletSuffix; }
    QString line() const
    {
        return "exec location_pallet_items  N'WH01',  N'A-01-01-1',  N'" + stored("P10")
             + "',  N'DEMO',  N'ITEM001',  N'11'";
    }
    QString sent(const char* procedure) const
    {
        const QStringList texts = db.textsTo(QString::fromLatin1(procedure));
        // Gives the first text sent to the procedure, or an empty one if none was, so a missing
        // call shows up as a plain mismatch.
        return texts.isEmpty() ? QString() : texts.first();
    }
    void saveWith(const QString& reference)
    {
        screen->cboDocRef->setText(reference);
        // Cleared after the reference is set and just before Save, so sent() finds only what Save
        // itself sends.
        db.clearCalls();
        screen->cmdSave();
    }
};

// The location read takes the pallet as shown, while the item reads take it as stored. Mixing the
// two would go unnoticed with an empty suffix, which is why the test also runs with "0".
TEST_P(CallTexts, ReadsOfThePalletAndItsLines)
{
    open(stock::kTagItemTransfer);
    db.clearCalls();
    fetch();
    const QStringList texts = db.texts();
    EXPECT_TRUE(texts.contains("pallet_location_get  N'WH01',  N'P10'")) << "as shown, whatever the suffix";
    EXPECT_TRUE(texts.contains("exec location_pallet_items  N'WH01',  N'A-01-01-1',  N'" + stored("P10")
                               + "',  N'DEMO'"));
    EXPECT_TRUE(texts.contains(line()));

    // An empty location goes as NULL.
    screen->cmdClear();
    // The pallet now has no location, so the read that follows has none to pass on and sends NULL.
    db.on(QStringLiteral("pallet_location_get"), Response::empty());
    db.clearCalls();
    fetch();
    EXPECT_TRUE(db.texts().contains("exec location_pallet_items  N'WH01', NULL,  N'" + stored("P10") + "',  N'DEMO'"));

    screen->cboDestPallet->setText(QStringLiteral("P70"));
    // The handler is called directly, in place of moving the focus away from the box.
    screen->cboDestPallet_LostFocus();
    EXPECT_EQ(db.lastText(), "get_exist_pallet_location  N'WH01',  N'" + stored("P70") + "'");
}

// Moves a whole pallet, so the text names one pallet and two places but no item or quantity.
TEST_P(CallTexts, PalletRelocation)
{
    openWithLine(stock::kTagTransfer);
    screen->cboDestWhse->setText(QStringLiteral("WH02"));
    screen->cboDestLocation->setText(QStringLiteral("OF-01-01"));
    saveWith(QStringLiteral("R1"));
    EXPECT_EQ(sent("pallet_relocation"),
              "exec pallet_relocation  N'WH01',  N'A-01-01-1',  N'" + stored("P10")
                  + "',  N'WH02',  N'OF-01-01',  N'R1',  N'JOHN',  N'N'");
}

// Moves 5 units of a line to another pallet. Both P10 and P20 must go in stored form, the dates as
// {d'...'} escapes, and attributes without a value as NULL in their own position, since the
// arguments are told apart by position alone.
TEST_P(CallTexts, ItemTransfer)
{
    openWithLine(stock::kTagItemTransfer);
    screen->cboDestPallet->setText(QStringLiteral("P20"));
    screen->cboDestLocation->setText(QStringLiteral("B-01-01-1"));
    screen->txtLooseQty->setText(QStringLiteral("5"));
    screen->cboReason->setText(QStringLiteral("DAMAGED"));
    saveWith(QStringLiteral("R1"));
    EXPECT_EQ(sent("item_relocation_update"),
              "exec item_relocation_update  N'JOHN',  N'Y', 11,  N'" + stored("P10") + "',  N'WH01',  N'"
                  + stored("P20")
                  + "',  N'WH01',  N'B-01-01-1',  N'DEMO',  N'ITEM001',  N'LOT1', NULL,  {d'2026-01-05'}, NULL,  "
                    "{d'2027-06-30'}, NULL, NULL, NULL,  N'A',  N'SUP01',  N'CUST01', 12.5, NULL, NULL, NULL,  N'U', 5,  "
                    "N'R1',  N'DAMAGED', NULL,  N'first pallet'");
}

// Checks two texts of one Save. The same value 12.5 is quoted in the validation and bare in the
// update, so neither text can be derived from the other.
TEST_P(CallTexts, StockAdjustmentWithItsValidation)
{
    openWithLine(stock::kTagAdjustments);
    screen->txtLooseQty->setText(QStringLiteral("40"));
    screen->cboReason->setText(QStringLiteral("COUNT"));
    saveWith(QStringLiteral("R1"));
    EXPECT_EQ(sent("validate_item_attributes"),
              "validate_item_attributes NULL,  N'DEMO',  N'ITEM001',  N'A',  N'LOT1', NULL,  {d'2027-06-30'}, NULL,  "
              "N'SUP01',  N'CUST01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  N'12.5', NULL,  "
              "N'Y'");
    EXPECT_EQ(sent("stock_adjustment_update"),
              "exec stock_adjustment_update 11,  N'" + stored("P10")
                  + "',  N'WH01',  N'A-01-01-1',  N'DEMO',  N'ITEM001',  N'LOT1', NULL,  {d'2026-01-05'}, NULL,  "
                    "{d'2027-06-30'}, NULL, NULL, NULL,  N'A',  N'SUP01', NULL,  N'CUST01', 12.5, NULL, NULL, NULL, NULL, "
                    "NULL,  N'EA', 40,  N'R1',  N'COUNT',  N'first pallet',  N'JOHN', NULL,  N'K1', NULL,  N'Y', NULL, "
                    "NULL,  N'11'");
}

// The new pallet P90 goes in stored form, whereas the old one closes the text as plain P10. The
// changed lot LOT2 and the typed 6 must appear in place of the line's own values.
TEST_P(CallTexts, Relabel)
{
    openWithLine(stock::kTagRelabel);
    screen->cboDestPallet->setText(QStringLiteral("P90"));
    screen->cboDestLocation->setText(QStringLiteral("B-02-01-1"));
    screen->txtLotNo->setText(QStringLiteral("LOT2"));
    screen->txtPPQqty->setText(QStringLiteral("6"));
    screen->cboReason->setText(QStringLiteral("COUNT"));
    saveWith(QStringLiteral("R1"));
    EXPECT_EQ(sent("item_relabel_update"),
              "exec item_relabel_update 11,  N'" + stored("P90")
                  + "',  N'WH01',  N'B-02-01-1',  N'DEMO',  N'ITEM001',  N'LOT2', NULL,  {d'2026-01-05'}, NULL,  "
                    "{d'2027-06-30'}, NULL, NULL, NULL,  N'A',  N'SUP01', NULL,  N'CUST01', 12.5, NULL, NULL, NULL, NULL, "
                    "NULL,  N'EA', 48,  N'R1',  N'COUNT',  N'first pallet',  N'JOHN', NULL,  N'K1', NULL,  N'Y', NULL,  "
                    "N'6',  N'P10'");
}

// The name depends on the suffix's first character: "0" gives On, and an empty text starts with
// its terminator and gives Off. Five tests with two suffixes make ten runs.
INSTANTIATE_TEST_SUITE_P(Suffix, CallTexts,
                         ::testing::Values(SuffixCase{"0"}, SuffixCase{""}),
                         [](const auto& info) { return std::string(*info.param.suffix ? "On" : "Off"); });

} // namespace
