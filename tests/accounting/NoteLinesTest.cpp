// The debit note's Details tab against the recording database: the line amounts as they
// are typed (currency format "Standard"), the call texts of the line save, delete, pick
// and bill-code look-ups, the totals reloaded into the header, the billing groups, and
// where the screen does better than the plain reading: a refused save keeps the line with
// the error icon, a deleted line leaves the fields.

#include "NoteFixture.h"

#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "tests/support/ScriptedLookupWindow.h"

namespace accountingtest {
namespace {

using platform::vbCritical;
using platform::vbDefaultButton2;
using platform::vbInformation;
using platform::vbNo;
using platform::vbYes;

// Drives the Details tab as a user would, by filling its boxes and calling its handlers, then
// reads what the recording database was sent and which prompts appeared. details() registers the
// answers, loads the note and opens the tab; typeLine() fills one line on top of that. The last
// five of these columns repeat the note's totals on each row, and the header totals are reloaded
// from them. An answer is found by the start of the call text, so it must be registered before the
// step that asks for it.
const QStringList kListColumns{"line_no", "billing_group", "bill_code", "bill_detail", "bill_uom", "qty",
                               "unit_price", "line_amount", "line_gst_rate", "line_gst_amount", "dn_amount",
                               "discount_amount", "dn_net", "gst_amount", "dn_total"};

class NoteLinesTest : public NoteTest {
protected:
    // DN1 loaded with two lines and the Details tab selected.
    accounting::frmKVTNoteDebit* details()
    {
        // The tax and total here, 39.5 and 689.5, differ from the 39 and 689 of the note's header,
        // so a test can tell which reply filled the boxes.
        db.on(QStringLiteral("acc_debit_note_detail_get"),
              Response::rows(kListColumns,
                             {{1, "HANDLING", "HDL001", "Pallet wrapping", "EA", 40, 12.5, 500, 6, 30, 650, 0, 650, 39.5, 689.5},
                              {2, "HANDLING", "ADH001", "Price labels", "EA", 500, 0.3, 150, 6, 9, 650, 0, 650, 39.5, 689.5}}));
        db.on(QStringLiteral("acc_billing_code_get"), Response::rows({"billing_group"}, {{"HANDLING"}, {"STORAGE"}}));
        db.on(QStringLiteral("get_uom"), Response::rows({"UOM"}, {{"CTN"}, {"EA"}}));
        auto* s = loaded(QStringLiteral("DATA ENTRY"));
        selectTab(s->tabOption, "DETAIL");
        return s;
    }

    // Clears the old line, chooses group and code, then fills the three boxes whose changes
    // recompute the amounts. A line number or an overtyped tax has to be set after this call, or
    // it is lost.
    static void typeLine(accounting::frmKVTNoteDebit* s, const char* qty, const char* price, const char* rate)
    {
        s->ClearNoteLine();
        s->cboBillingGroup->setListIndex(0);
        s->cboBillCode->Clear();
        s->cboBillCode->AddItem(QStringLiteral("ADH001"));
        s->cboBillCode->setListIndex(0);
        s->cboBillUOM->setText(QStringLiteral("EA"));
        s->txtQty->setText(QString::fromLatin1(qty));
        s->txtUnitPrice->setText(QString::fromLatin1(price));
        s->txtLineGSTrate->setText(QString::fromLatin1(rate));
    }
};

// With 3 x 0.333 at 7% and a discount of 10% the amount 0.999 shows as 1.00, the tax of about
// 0.063 as 0.06, and the total is 1.06: the discount lowers the taxed base, not the amount or the
// total.
TEST_F(NoteLinesTest, TheLineAmountsFollowTheShownTexts)
{
    struct Case {
        const char* qty;
        const char* price;
        const char* rate;
        const char* discount;
        const char* amount;
        const char* gst;
        const char* total;
    };
    // A blank box counts as zero: without a rate the line is untaxed, without a quantity or a
    // price all three results are 0.00.
    const Case cases[] = {
        {"3", "0.333", "7", "10", "1.00", "0.06", "1.06"},
        {"3", "0.333", "7", "", "1.00", "0.07", "1.07"},
        {"3", "5", "", "", "15.00", "0.00", "15.00"},
        {"", "5", "", "", "0.00", "0.00", "0.00"},
        {"2", "", "6", "", "0.00", "0.00", "0.00"},
    };
    auto* s = details();
    for (const Case& c : cases) {
        // Set before the line is typed, because a change of the discount alone recomputes nothing.
        s->txtDiscount->setText(QString::fromLatin1(c.discount));
        typeLine(s, c.qty, c.price, c.rate);
        EXPECT_EQ(s->txtLineAmount->Text(), c.amount) << c.qty << " x " << c.price;
        EXPECT_EQ(s->txtLineGSTAmount->Text(), c.gst) << c.qty << " x " << c.price << " at " << c.rate;
        EXPECT_EQ(s->txtLineTotal->Text(), c.total) << c.qty << " x " << c.price;
    }
    // The header's discount changes nothing shown until one of the three boxes changes.
    typeLine(s, "3", "0.333", "7");
    s->txtDiscount->setText(QStringLiteral("10"));
    EXPECT_EQ(s->txtLineGSTAmount->Text(), "0.07");
    // 7.0 is the same rate but a different text, which is enough to recompute the tax, now with
    // the 10% discount: 0.07 becomes 0.06.
    s->txtLineGSTrate->setText(QStringLiteral("7.0"));
    EXPECT_EQ(s->txtLineGSTAmount->Text(), "0.06");
}

TEST_F(NoteLinesTest, GetLoadsTheLinesTheTotalsAndTheBillingGroups)
{
    auto* s = details();
    EXPECT_EQ(s->Grid->Rows(), 3);
    // Rows and columns count from 0 and row 0 holds the headings, so this is the bill code of the
    // second line.
    EXPECT_EQ(s->Grid->TextMatrix(2, 2), "ADH001");
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "689.50");
    EXPECT_EQ(s->txtGSTamount->Text(), "39.50");
    EXPECT_EQ(s->cboBillingGroup->Text(), "HANDLING");
    EXPECT_EQ(s->cboBillingGroup->ListCount(), 2);
    s->cmdGet();
    // Asked for once, on opening the tab; the second Get reloads the lines but not the groups.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_billing_code_get")), QStringList{"acc_billing_code_get  N'DEMO'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_detail_get")),
              (QStringList{"acc_debit_note_detail_get  N'TORVEKA',  N'DN1'", "acc_debit_note_detail_get  N'TORVEKA',  N'DN1'"}));

    // A note without lines: the grid empties, the totals stay.
    db.on(QStringLiteral("acc_debit_note_detail_get"), Response::empty());
    s->LoadNoteLines();
    EXPECT_EQ(s->Grid->Rows(), 1);
    // The totals travel on the line rows, so an empty reply brings nothing to replace them with.
    EXPECT_EQ(s->txtDebitNoteTotal->Text(), "689.50");
}

TEST_F(NoteLinesTest, APickedLineShowsItsStoredTaxOverTheComputedAmounts)
{
    auto* s = details();
    db.on(QStringLiteral("acc_debit_note_detail_get  N'TORVEKA',  N'DN1',  N'2'"),
          Response::row({"billing_group", "bill_code", "bill_detail", "bill_ref", "bill_uom", "unit_price", "Qty",
                         "line_gst_rate", "line_gst_amount"},
                        {"PROMO", "ADH001", "Price labels", "PO-7", "BOX", 0.3, 500, 6, 8.75}));
    s->Grid->setRow(2);
    s->Grid_Click();
    EXPECT_EQ(s->txtLineNo->Text(), "2");
    // A group the list lacks is added and chosen; a unit the list lacks is not chosen.
    EXPECT_EQ(s->cboBillingGroup->Text(), "PROMO");
    EXPECT_EQ(s->cboBillingGroup->ListCount(), 3);
    EXPECT_EQ(s->cboBillCode->Text(), "ADH001");
    EXPECT_EQ(s->txtBillReference->Text(), "PO-7");
    EXPECT_EQ(s->cboBillUOM->Text(), "");
    EXPECT_EQ(s->txtLineAmount->Text(), "150.00");
    EXPECT_EQ(s->txtLineGSTAmount->Text(), "8.75");
    EXPECT_EQ(s->txtLineTotal->Text(), "159.00");
}

// The look-up's row gives the code and its description; unit and price come from a further call
// that carries client, group, code and quantity, which is why the quantity is typed first.
TEST_F(NoteLinesTest, TheBillCodeFillsUnitPriceAndRate)
{
    auto* s = details();
    db.on(QStringLiteral("tax_rate_bill_code_get"), Response::row({"tax_rate"}, {7}));
    // The trailing comma and blank keep this answer away from the call for the group list, which
    // ends after the client.
    db.on(QStringLiteral("acc_billing_code_get  N'DEMO', "), Response::row({"billing_uom", "unit_rate"}, {"PACK", 2.125}));
    testsupport::scriptedLookups().queueRow({"ADH001", "Ad-hoc labelling"});
    s->txtQty->setText(QStringLiteral("4"));
    s->cboBillCode_DropDown();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().searchOption.mid(0, 5),
              (QStringList{"TRX_CODE", "TORVEKA", "AR%", "", "DEMO"}));
    EXPECT_EQ(s->txtBillDetail->Text(), "Ad-hoc labelling");
    EXPECT_TRUE(db.textsTo(QStringLiteral("acc_billing_code_get"))
                    .contains("acc_billing_code_get  N'DEMO',  N'HANDLING',  N'ADH001', 4"));
    // PACK is not in the unit list, yet it is shown here, unlike the unit of a picked line.
    EXPECT_EQ(s->cboBillUOM->Text(), "PACK");
    // The 2.125 is shown with two decimals and the amount is worked from that text: 4 x 2.13 =
    // 8.52, where 4 x 2.125 would give 8.50.
    EXPECT_EQ(s->txtUnitPrice->Text(), "2.13");
    EXPECT_EQ(s->txtLineAmount->Text(), "8.52");

    // Leaving the quantity fills an empty price only, as the server gives it.
    s->txtUnitPrice->setText(QString());
    s->txtQty_LostFocus();
    EXPECT_EQ(s->txtUnitPrice->Text(), "2.125");
    db.clearCalls();
    s->txtQty_LostFocus();
    EXPECT_EQ(db.count(QStringLiteral("acc_billing_code_get")), 0);
}

// Three outcomes of a save: accepted, which clears the entry without a message; stopped by the
// screen, which sends nothing; refused by the server, which leaves the entry in the boxes.
TEST_F(NoteLinesTest, SaveSendsTheLineAndARefusalKeepsIt)
{
    auto* s = details();
    db.on(QStringLiteral("acc_debit_note_detail_update"), Response::status(0, QStringLiteral("Line 3 saved.")));
    typeLine(s, "3", "0.333", "7");
    // Must follow typeLine(), whose box changes would write the computed 0.07 over it.
    s->txtLineGSTAmount->setText(QStringLiteral("0.05")); // typed over: sent as shown
    s->cmdSave();
    // Blank boxes go as NULL, the line number among them; the unit price comes before the
    // quantity.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_detail_update")),
              QStringList{"acc_debit_note_detail_update  N'TORVEKA',  N'DN1', NULL,  N'HANDLING',  N'ADH001', NULL, "
                          "NULL,  N'EA', 0.333, 3, 7, 0.05,  N'ADMIN'"});
    EXPECT_TRUE(ui().prompts().isEmpty());
    EXPECT_EQ(s->txtQty->Text(), "");
    EXPECT_EQ(s->cboBillCode->ListCount(), 0);

    // Guards: nothing is sent.
    struct Guard {
        const char* qty;
        const char* uom;
        const char* status;
        long level;
        const char* said;
        int icon;
    };
    // Each row breaks one rule: a zero quantity, a missing unit, and a closed note at a level
    // below the 50 that SetUp() gives.
    const Guard guards[] = {
        {"0", "EA", "DATA ENTRY", 50, "Invalid Line entry.", vbCritical},
        {"2", "", "DATA ENTRY", 50, "Please specify billing UOM.", vbInformation},
        {"2", "EA", "CLOSED", 40, "Debit Note already closed.", vbCritical},
    };
    for (const Guard& g : guards) {
        db.clearCalls();
        ui().clear();
        g_oLogin->setAccessLvl(g.level);
        s->txtStatus->setText(QString::fromLatin1(g.status));
        typeLine(s, g.qty, "1", "6");
        // typeLine() chooses EA every time, so a missing unit means taking the choice back.
        if (!*g.uom)
            s->cboBillUOM->setListIndex(-1);
        s->cmdSave();
        EXPECT_EQ(ui().prompts(), QStringList{g.said});
        EXPECT_EQ(ui().messages().last().style & g.icon, g.icon) << g.said;
        EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_detail_update")), 0) << g.said;
        EXPECT_EQ(s->txtQty->Text(), g.qty);
    }
    // Level and status go back, or the closed-note guard would stop the next save before it
    // reached the server.
    g_oLogin->setAccessLvl(50);
    s->txtStatus->setText(QStringLiteral("DATA ENTRY"));

    // The server refuses: the error icon, and the line stays to be mended.
    ui().clear();
    db.on(QStringLiteral("acc_debit_note_detail_update"),
          Response::status(-1, QStringLiteral("Line 9 of debit note DN1 does not exist.")));
    typeLine(s, "2", "1", "6");
    s->txtLineNo->setText(QStringLiteral("9"));
    s->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Line 9 of debit note DN1 does not exist."});
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->txtLineNo->Text(), "9");
    EXPECT_EQ(s->txtQty->Text(), "2");
}

// Deleting a line asks twice, first in general and then by line number, and the call goes out
// after two Yes answers. A reply of 0 clears the fields, -1 keeps them.
TEST_F(NoteLinesTest, DeleteAsksForTheLineAndClearsItOnlyWhenDeleted)
{
    auto* s = details();
    s->txtLineNo->setText(QStringLiteral("2"));
    s->txtQty->setText(QStringLiteral("500"));
    db.on(QStringLiteral("acc_debit_note_delete"), Response::status(0, QStringLiteral("Line 2 of debit note DN1 deleted.")));
    ui().queueAnswer(vbYes);
    ui().queueAnswer(vbNo);
    s->cmdDelete();
    EXPECT_EQ(ui().prompts(), (QStringList{"Delete selected?", "Delete Line 2"}));
    EXPECT_EQ(ui().messages().last().style & vbDefaultButton2, vbDefaultButton2);
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_delete")), 0);

    ui().queueAnswer(vbYes);
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    // The line number makes this a line delete; the same procedure with NULL in its place deletes
    // the whole note.
    EXPECT_EQ(db.textsTo(QStringLiteral("acc_debit_note_delete")),
              QStringList{"acc_debit_note_delete  N'TORVEKA',  N'DN1', 2,  N'ADMIN'"});
    EXPECT_EQ(ui().prompts().last(), "Line 2 of debit note DN1 deleted.");
    EXPECT_EQ(s->txtLineNo->Text(), "");
    EXPECT_EQ(s->txtQty->Text(), "");

    // Refused: the error icon and the line still shown; a posted note is refused on screen.
    ui().clear();
    db.on(QStringLiteral("acc_debit_note_delete"), Response::status(-1, QStringLiteral("Line 2 does not exist.")));
    s->txtLineNo->setText(QStringLiteral("2"));
    ui().queueAnswer(vbYes);
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    EXPECT_EQ(ui().messages().last().style & vbCritical, vbCritical);
    EXPECT_EQ(s->txtLineNo->Text(), "2");
    // The screen goes by the status it shows. It refuses even at level 50, and before the second
    // question, so one queued answer is enough.
    s->txtStatus->setText(QStringLiteral("CLOSED"));
    db.clearCalls();
    ui().clear();
    ui().queueAnswer(vbYes);
    s->cmdDelete();
    EXPECT_EQ(ui().prompts().last(), "Debit Note already processed. Deletion not permitted.");
    EXPECT_EQ(db.count(QStringLiteral("acc_debit_note_delete")), 0);
}

} // namespace
} // namespace accountingtest
