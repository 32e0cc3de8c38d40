// The debit-note, bank and payment procedures on a demo installation: the header saved new
// and amended with its refusals and server-side totals; posting and its reversal; the whole
// note and a line deleted, a generated note's billing reference freed again; the company's
// bank accounts, a deposit saved and posted against a note with its refusals; the look-up
// kinds. The demo's notes: DN00000001 open (650.00 + 39.00 tax), DN00000002 and
// DN00000003 posted (159.00 and 381.60).

#include "billing/BillingShared.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using billing::C;
using billing::D;
using billing::N;

// Only builds the text of a call from a procedure name and literals that are ready to send.
// Nothing reaches the server until the text is passed to firstRow, answer or columnValues, so one
// text can be kept and run several times to see a later state.
QString call(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

// The helpers turn an answer into one string or number, so that a test can state a whole refusal
// in a single comparison. The tests name fixed numbers such as DN00000004 and RV00000001, which
// hold only while each test starts with the demo's three notes and no vouchers.
class AccountingServerTest : public testsupport::ServerTest {
protected:
    // Sets the clock, prepares the installation and then adds the menu right. The order matters:
    // the base set-up has to run under the test date, and the insert needs the installation it
    // prepares.
    void SetUp() override
    {
        // The date is fixed before the base set-up, so whatever it dates falls on 15 March 2026.
        // The documents in these tests are dated 14 March, one day earlier.
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so
        // control still arrives here. Without this check the insert below would use an
        // installation that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clerk keeps debit notes here: below the level that amends closed ones.
        ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('CLERK', 'mnuDebitNote')"));
    }
    // The test clock is set through a free function and outlives the fixture object, so it is
    // given back here. GoogleTest calls TearDown even after a failed SetUp, which covers the early
    // return above.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    // A status row as "status|message".
    QString answer(const QString& text)
    {
        // An answer without rows gives an empty map and so just "|", which equals none of the
        // expected texts. A missing row therefore fails the comparison and cannot pass as a
        // success.
        const QVariantMap row = firstRow(text);
        return row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString();
    }

    // Reads the stored header back, so a test sees what was kept and not what the save answered.
    // The map is empty once the note is deleted.
    QVariantMap note(const QString& number) { return firstRow(call("acc_debit_note_master_get", {C("TORVEKA"), C(""), C(number)})); }

    // The header save's 26 values; the amounts sent are nonsense the server must not take.
    QStringList header(const QString& number, const QString& client, const QString& discount = QStringLiteral("0"),
                       const QString& gstRate = QStringLiteral("6"), const QString& user = QStringLiteral("ADMIN"))
    {
        // The values go by position: the discount is the 15th, the tax rate the 19th, the user the
        // 24th. An empty number asks for a new note. The status sent is DATA ENTRY whatever the
        // note's real status is, which lets a test show that an amendment does not take it over.
        return {C("TORVEKA"), C(number), C("BR-X"), D(QDate(2026, 3, 14)), C("DATA ENTRY"), C(client), C(client),
                C("Demo Trading Co"), C("12 Jalan Demo"), C("Menara Demo"), C("Kuala Lumpur"), C("MY"), C("50450"),
                C("Aminah"), N(discount), C("MYR"), C("30 DAYS"), N("99999"), N(gstRate), N("1"), N("2"), N("3"),
                C("Remark"), C(user), C("Street 3"), C("WP KUALA LUMPUR")};
    }

    // Saves a deposit voucher and returns its reference, or an empty string when the save is
    // refused; the status and message go to `last`. An empty ref makes a new voucher, a known one
    // saves the same voucher again. The amount is sent in two places and both must follow the
    // argument.
    QString deposit(const QString& ref, const QString& account, const QString& amount, const QString& cheque = "CHQ1")
    {
        const QVariantMap row = firstRow(call(
            "acc_bank_master_update", {C("TORVEKA"), C(ref), C("MBB"), C(account), C("DEPOSIT"), C(cheque),
                                       D(QDate(2026, 3, 14)), N(amount), C("DEMO"), C("PBB"), C("Demo Trading Co"),
                                       C("ADMIN"), C("MYR"), N(amount), C("")}));
        // Overwritten by each deposit, so a test has to read it before the next one.
        last = row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString();
        return row.value("payment_ref").toString();
    }

    // Posts a voucher against one note. Bank and cheque are fixed to MBB and CHQ1, which matches
    // vouchers saved with deposit's default cheque number.
    QString post(const QString& ref, const QString& document, const QString& payer = QStringLiteral("DEMO"))
    {
        return answer(call("acc_payment_receipt_post",
                           {C("TORVEKA"), C(ref), C(payer), C("MBB"), C("CHQ1"), C("ADMIN"), C(document)}));
    }

    // The account's present balance. The amounts posted in these tests are whole numbers, which a
    // double holds exactly, so comparing with EXPECT_EQ is sound.
    double balance(const QString& account)
    {
        return firstRow(call("acc_bank_account_get", {C("TORVEKA"), C("MBB"), C(account)})).value("amount").toDouble();
    }

    // The "status|message" of the latest deposit, kept here because deposit returns the reference.
    QString last;
};

// Goes from a new note to an amended open one, then through the refusals, and ends with a posted
// one. The refusals run on DN00000001 after its discount was set, and DN00000002 is amended only
// after the clerk has been turned away from it.
TEST_P(AccountingServerTest, AHeaderIsNumberedAmendedAndTotalledByTheServer)
{
    QVariantMap row = firstRow(call("acc_debit_note_master_update", header("", "DEMO")));
    // The checks below read DN00000004, so there is no point in going on when the save failed; the
    // server's message is printed instead.
    ASSERT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(row.value("debit_note").toString(), "DN00000004");
    EXPECT_EQ(row.value("Status").toString(), "DATA ENTRY");
    QVariantMap read = note("DN00000004");
    EXPECT_EQ(read.value("Client").toString(), "DEMO");
    EXPECT_EQ(read.value("Street3").toString(), "Street 3");
    EXPECT_EQ(read.value("State").toString(), "WP KUALA LUMPUR");
    EXPECT_EQ(read.value("dn_total").toDouble(), 0.0); // no lines: the 99999 sent is not taken

    // The open demo note at a 10% discount: the lines' 650.00 and 39.00 tax less 10%.
    row = firstRow(call("acc_debit_note_master_update", header("DN00000001", "DEMO", "10", "8")));
    ASSERT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
    read = note("DN00000001");
    EXPECT_EQ(read.value("dn_amount").toDouble(), 650.0);
    EXPECT_EQ(read.value("discount_amount").toDouble(), 65.0);
    EXPECT_EQ(read.value("dn_net").toDouble(), 585.0);
    // The rate sent is 8, yet the tax comes from the lines: 39.00 less 10% is 35.10, where 8% of
    // 585.00 would have been 46.80. The total is then 585.00 + 35.10 = 620.10. The rate itself is
    // stored as sent.
    EXPECT_EQ(read.value("gst_amount").toDouble(), 35.1);
    EXPECT_EQ(read.value("dn_total").toDouble(), 620.1);
    EXPECT_EQ(read.value("gst_rate").toDouble(), 8.0);
    EXPECT_EQ(read.value("Remark").toString(), "Remark");

    // One save the server must turn down; `said` is the whole "status|message", so the wording is
    // part of the check.
    struct Refusal {
        const char* number;
        const char* client;
        const char* discount;
        const char* user;
        const char* said;
    };
    // Each row breaks one rule, so the message tells which check answered. ACME is a valid client
    // and gets past the first check, but the note bills another one. CLERK01 holds the debit note
    // menu option since SetUp, so his refusal comes from his level and not from a missing menu
    // right.
    const Refusal refusals[] = {
        {"DN00000001", "NOBODY", "0", "ADMIN", "-1|Please specify a valid client."},
        {"DN00000001", "ACME", "0", "ADMIN", "-1|Debit note DN00000001 bills client DEMO."},
        {"DN00000009", "DEMO", "0", "ADMIN", "-1|Debit note DN00000009 does not exist."},
        {"DN00000001", "DEMO", "120", "ADMIN", "-1|Rates are percentages from 0 to 100."},
        {"DN00000002", "DEMO", "0", "CLERK01", "-1|Debit Note already closed."},
    };
    for (const Refusal& r : refusals) {
        signOnAs(QLatin1String(r.user)); // the maker signs on
        EXPECT_EQ(answer(call("acc_debit_note_master_update", header(r.number, r.client, r.discount, "6", r.user))), r.said)
            << r.number << ' ' << r.client;
    }
    // The last row left CLERK01 signed on, while the next save names ADMIN as its user.
    signOnAs(QStringLiteral("ADMIN"));
    // Level 50 amends a posted note; its status stays.
    row = firstRow(call("acc_debit_note_master_update", header("DN00000002", "DEMO")));
    EXPECT_EQ(row.value("sqlstatus").toInt(), 0);
    // The save sent DATA ENTRY, but the note keeps the status it had.
    EXPECT_EQ(row.value("Status").toString(), "CLOSED");
}

// Takes one note from open to posted and back, trying each step a second time. The same arguments
// serve both procedures, so only the note's status can make the answers differ.
TEST_P(AccountingServerTest, PostingAndItsReversalFollowTheNotesStatus)
{
    const QStringList dn1{C("TORVEKA"), C("DN00000001"), C("ADMIN")};
    EXPECT_EQ(answer(call("acc_debit_note_close", dn1)), "0|Debit note DN00000001 posted.");
    EXPECT_EQ(note("DN00000001").value("Status").toString(), "CLOSED");
    // The note is posted already, so this call is refused too, but its row still carries the
    // present status. The message of the refusal is checked by the next call.
    EXPECT_EQ(firstRow(call("acc_debit_note_close", dn1)).value("Status").toString(), "CLOSED");
    EXPECT_EQ(answer(call("acc_debit_note_close", dn1)), "-1|Debit note DN00000001 is CLOSED already.");
    // A note without lines has nothing to post.
    firstRow(call("acc_debit_note_master_update", header("", "DEMO")));
    // DN00000004 is the number the save above receives, the first after the demo's three notes.
    // That answer is not checked there; with another number this message would not match.
    EXPECT_EQ(answer(call("acc_debit_note_close", {C("TORVEKA"), C("DN00000004"), C("ADMIN")})),
              "-1|Debit note DN00000004 has no lines to post.");

    EXPECT_EQ(answer(call("reverse_debit_note_posting", dn1)), "0|Posting of debit note DN00000001 reversed.");
    EXPECT_EQ(note("DN00000001").value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(answer(call("reverse_debit_note_posting", dn1)),
              "-1|Debit note DN00000001 is DATA ENTRY: only a posted note is reversed.");
    // Read straight from the table, after the refused second reversal, to show that the name of
    // the user who reversed the posting is kept.
    EXPECT_EQ(installation_->scalar("SELECT reversed_by FROM debit_note_header WHERE debit_note = 'DN00000001'")
                  .toString(),
              "ADMIN");
}

// Saving a deposit leaves the balance alone; only posting it against a note moves it. The steps
// build on each other: refused saves, one good voucher, refused postings, the posting, and then
// everything a posted voucher and a paid note must refuse.
TEST_P(AccountingServerTest, ADepositPaysAPostedNoteAndMovesTheBalance)
{
    // A blank bank code lists the accounts of all the company's banks. MBB comes twice because it
    // holds two accounts, which the next call shows by number.
    EXPECT_EQ(columnValues(call("acc_bank_account_get", {C("TORVEKA"), C("")}), "bank_code"),
              (QStringList{"CIMB", "MBB", "MBB"}));
    EXPECT_EQ(columnValues(call("acc_bank_account_get", {C("TORVEKA"), C("MBB")}), "acct_no"),
              (QStringList{"514011223344", "514011229900"}));
    // A blank company must give no accounts, not those of every company.
    EXPECT_TRUE(columnValues(call("acc_bank_account_get", {C(""), C("")}), "bank_code").isEmpty());

    // Refused saves keep nothing.
    EXPECT_TRUE(deposit("", "999", "159").isEmpty());
    EXPECT_EQ(last, "-1|Please choose one of the company's bank accounts.");
    EXPECT_TRUE(deposit("", "514011223344", "-5").isEmpty());
    EXPECT_EQ(last, "-1|The cheque amount may not be negative.");

    // The two refused saves above used up no number, so the first voucher kept is RV00000001.
    const QString ref = deposit("", "514011223344", "159");
    EXPECT_EQ(ref, "RV00000001");
    EXPECT_EQ(deposit(ref, "514011223344", "159"), ref); // saved again under its reference
    // The open note cannot be paid, nor a note of another client.
    EXPECT_EQ(post(ref, "DN00000001"), "-1|Please post debit note DN00000001 before its payment.");
    EXPECT_EQ(post(ref, "DN00000002", "ACME"), "-1|Debit note DN00000002 bills client DEMO, not ACME.");
    // Neither the two saves nor the two refused postings have touched the balance.
    EXPECT_EQ(balance("514011223344"), 250000.0);

    EXPECT_EQ(post(ref, "DN00000002"), "0|Payment RV00000001 posted.");
    // 250000.00 + 159.00 = 250159.00, moved by the posting alone.
    EXPECT_EQ(balance("514011223344"), 250159.0);
    const QVariantMap paid = note("DN00000002");
    // Posting also marks the note itself: the voucher that paid it, the kind of payment and the
    // amount received.
    EXPECT_EQ(paid.value("payment_reference").toString(), ref);
    EXPECT_EQ(paid.value("payment_type").toString(), "CHEQUE");
    EXPECT_EQ(paid.value("ar_amount_received").toDouble(), 159.0);

    // Posted: neither saved, posted again, nor the note paid twice or reversed.
    EXPECT_EQ(post(ref, "DN00000002"), "-1|Payment RV00000001 is posted already.");
    // The reference returned is of no use here; only the refusal left in `last` counts.
    deposit(ref, "514011223344", "1");
    EXPECT_EQ(last, "-1|Payment RV00000001 is posted already.");
    // A fresh voucher, still unposted, so the refusal that follows can only come from the note
    // being paid already.
    const QString second = deposit("", "514011223344", "159");
    EXPECT_EQ(post(second, "DN00000002"), "-1|Debit note DN00000002 has been paid.");
    EXPECT_EQ(answer(call("reverse_debit_note_posting", {C("TORVEKA"), C("DN00000002"), C("ADMIN")})),
              "-1|Debit note DN00000002 has been paid.");
    EXPECT_EQ(answer(call("acc_debit_note_delete", {C("TORVEKA"), C("DN00000002"), N(""), C("ADMIN")})),
              "-1|Debit Note already processed. Deletion not permitted.");
    // The same balance as right after the posting: none of the refused calls moved it, nor did the
    // second voucher, which is saved but not posted.
    EXPECT_EQ(balance("514011223344"), 250159.0);
}

// One procedure deletes either a line or the whole note: a line number takes that line, an empty
// number takes the note with everything on it.
TEST_P(AccountingServerTest, DeletionsOfALineAndOfAGeneratedNote)
{
    EXPECT_EQ(answer(call("acc_debit_note_delete", {C("TORVEKA"), C("DN00000001"), N("2"), C("ADMIN")})),
              "0|Line 2 of debit note DN00000001 deleted.");
    EXPECT_EQ(note("DN00000001").value("dn_total").toDouble(), 530.0);
    EXPECT_EQ(answer(call("acc_debit_note_delete", {C("TORVEKA"), C("DN00000001"), N("2"), C("ADMIN")})),
              "-1|Line 2 of debit note DN00000001 does not exist.");
    EXPECT_EQ(answer(call("acc_debit_note_delete", {C("TORVEKA"), C("DN00000001"), N(""), C("ADMIN")})),
              "0|Debit note DN00000001 deleted.");
    EXPECT_TRUE(note("DN00000001").isEmpty());

    // A note generated from a billing reference: deleting it gives the reference back.
    const QStringList ref{C("TORVEKA"), C("DEMO"), C("BR-G1"), C("ADMIN")};
    // The answer is not checked here; if the reference was not saved, closing it below fails and
    // stops the test.
    firstRow(call("acc_service_adhoc_update", {C("DEMO"), C("BR-G1"), C("ADHOC"), D(QDate(2026, 2, 1)),
                                               D(QDate(2026, 2, 28)), C("ADMIN"), C("N"), C("Y")}));
    // The first two characters are the status and the separator, enough where the wording is not
    // the point. The note is created from the reference only after it is closed.
    ASSERT_EQ(answer(call("acc_billable_activity_bill_ref_close", ref)).left(2), "0|");
    const QString generated = firstRow(call("acc_dn_service_create", ref)).value("debit_note").toString();
    // Without a number the deletion below would name no note at all.
    ASSERT_FALSE(generated.isEmpty());
    EXPECT_EQ(answer(call("acc_debit_note_delete", {C("TORVEKA"), C(generated), N(""), C("ADMIN")})),
              QStringLiteral("0|Debit note %1 deleted.").arg(generated));
    // The reference falls back to the status it had before the note was made, which is what lets
    // the next call make a note from it again.
    EXPECT_EQ(installation_->scalar("SELECT status FROM acc_billing_reference WHERE bill_ref = 'BR-G1'").toString(),
              "CLOSED");
    EXPECT_EQ(firstRow(call("acc_dn_service_create", ref)).value("sqlstatus").toInt(), 0);
}

// The totals are followed through an added, an amended and a deleted line, so each expected sum
// starts from the one before it. Changing one step shifts the numbers of all that come later.
TEST_P(AccountingServerTest, LinesAreNumberedByTheServerAndTheTotalsFollowThem)
{
    // Builds a line save from the parts the cases vary; group, description, reference and the 7%
    // rate stay fixed. An empty number asks for a new line, a given one amends that line.
    auto line = [](const char* number, const char* code, const char* uom, const char* price, const char* qty,
                   const char* gst, const char* note = "DN00000001", const char* user = "ADMIN") {
        return call("acc_debit_note_detail_update",
                    {C("TORVEKA"), C(note), C(number), C("HANDLING"), C(code), C("Price tags"), C("PO-7"), C(uom),
                     N(price), N(qty), N("7"), N(gst), C(user)});
    };
    // The demo note's two lines (500.00 + 150.00, tax 39.00) and a third one numbered 3.
    EXPECT_EQ(answer(line("", "ADH001", "EA", "0.333", "3", "0.06")), "0|Line 3 of debit note DN00000001 saved.");
    // Kept as text and run again further down, where it shows the lines as they are then.
    const QString list = call("acc_debit_note_detail_get", {C("TORVEKA"), C("DN00000001")});
    EXPECT_EQ(columnValues(list, "line_no"), (QStringList{"1", "2", "3"}));
    QVariantMap totals = firstRow(list);
    // 3 x 0.333 is 0.999, which the line rounds to 1.00, so 650.00 becomes 651.00. The tax is
    // 39.00 + 0.06 = 39.06 and the total 690.06.
    EXPECT_EQ(totals.value("dn_amount").toDouble(), 651.0);
    EXPECT_EQ(totals.value("gst_amount").toDouble(), 39.06);
    EXPECT_EQ(totals.value("dn_total").toDouble(), 690.06);
    const QVariantMap third = firstRow(call("acc_debit_note_detail_get", {C("TORVEKA"), C("DN00000001"), C("3")}));
    EXPECT_EQ(third.value("Qty").toDouble(), 3.0);
    // Only the line's amount is rounded; the unit price keeps its three decimals.
    EXPECT_EQ(third.value("unit_price").toDouble(), 0.333);
    EXPECT_EQ(third.value("line_gst_amount").toDouble(), 0.06);
    EXPECT_EQ(third.value("bill_ref").toString(), "PO-7");
    EXPECT_EQ(note("DN00000001").value("dn_total").toDouble(), 690.06);

    // Line 1 amended under its number: 20 x 12.50 with the tax sent.
    EXPECT_EQ(answer(line("1", "HDL001", "EA", "12.5", "20", "15")), "0|Line 1 of debit note DN00000001 saved.");
    totals = note("DN00000001");
    EXPECT_EQ(totals.value("dn_amount").toDouble(), 401.0);
    EXPECT_EQ(totals.value("gst_amount").toDouble(), 24.06);

    struct Refusal {
        const char* number;
        const char* code;
        const char* uom;
        const char* qty;
        const char* note;
        const char* user;
        const char* said;
    };
    // The price and tax sent with these rows are valid, so each refusal comes from the row's own
    // fault: no code, no quantity, no unit, an unknown line, an unknown note, or a posted note
    // with a user below the level that amends it.
    const Refusal refusals[] = {
        {"", "", "EA", "1", "DN00000001", "ADMIN", "-1|Invalid Line entry."},
        {"", "ADH001", "EA", "0", "DN00000001", "ADMIN", "-1|Invalid Line entry."},
        {"", "ADH001", "", "1", "DN00000001", "ADMIN", "-1|Please specify billing UOM."},
        {"9", "ADH001", "EA", "1", "DN00000001", "ADMIN", "-1|Line 9 of debit note DN00000001 does not exist."},
        {"", "ADH001", "EA", "1", "DN00000099", "ADMIN", "-1|Debit note DN00000099 does not exist."},
        {"", "ADH001", "EA", "1", "DN00000002", "CLERK01", "-1|Debit Note already closed."},
    };
    for (const Refusal& r : refusals) {
        // The user named in the call and the one signed on must be the same person, so the session
        // changes with the row.
        signOnAs(QLatin1String(r.user));
        EXPECT_EQ(answer(line(r.number, r.code, r.uom, "1", r.qty, "0", r.note, r.user)), r.said) << r.said;
    }
    signOnAs(QStringLiteral("ADMIN"));
    // Still three lines, so none of the refused saves left one behind.
    EXPECT_EQ(columnValues(list, "line_no").size(), 3);

    // Deleting line 3 takes its amounts off the note again.
    EXPECT_EQ(answer(call("acc_debit_note_delete", {C("TORVEKA"), C("DN00000001"), N("3"), C("ADMIN")})),
              "0|Line 3 of debit note DN00000001 deleted.");
    EXPECT_EQ(note("DN00000001").value("dn_total").toDouble(), 424.0);

    // The bill codes' shapes the line fields send: the client's billing groups, and one
    // code's unit and rate for a quantity.
    EXPECT_EQ(columnValues(call("acc_billing_code_get", {C("DEMO")}), "billing_group"),
              (QStringList{"HANDLING", "STORAGE", "TRANSPORT"}));
    const QVariantMap code = firstRow(call("acc_billing_code_get", {C("DEMO"), C("HANDLING"), C("ADH001"), N("3")}));
    EXPECT_EQ(code.value("billing_uom").toString(), "EA");
    EXPECT_EQ(code.value("unit_rate").toDouble(), 2.5);
    // The same code asked for under a group it does not belong to gives no row, so the group is
    // really part of the look-up.
    EXPECT_TRUE(firstRow(call("acc_billing_code_get", {C("DEMO"), C("STORAGE"), C("ADH001"), N("3")})).isEmpty());
}

TEST_P(AccountingServerTest, AKeyedLineTaxIsDiscountedOnce)
{
    // At a 10% discount the generated lines' 39.00 tax becomes 35.10; a keyed line sends
    // the tax its screen showed, the discount already taken off (100.00 at 7%: 6.30).
    ASSERT_EQ(answer(call("acc_debit_note_master_update", header("DN00000001", "DEMO", "10", "8"))).left(2), "0|");
    // The 6.30 is 100.00 less 10%, times 7%. The server has to take it as it stands.
    ASSERT_EQ(answer(call("acc_debit_note_detail_update",
                          {C("TORVEKA"), C("DN00000001"), C(""), C("HANDLING"), C("ADH001"), C("Tags"), C(""), C("EA"),
                           N("1"), N("100"), N("7"), N("6.30"), C("ADMIN")}))
                  .left(2),
              "0|");
    const QVariantMap totals = note("DN00000001");
    EXPECT_EQ(totals.value("dn_amount").toDouble(), 750.0);
    EXPECT_EQ(totals.value("discount_amount").toDouble(), 75.0);
    // 35.10 from the generated lines and 6.30 from the keyed one make 41.40. Discounting the keyed
    // tax again would give 5.67 and a sum of 40.77. The total is 750.00 - 75.00 + 41.40 = 716.40.
    EXPECT_EQ(totals.value("gst_amount").toDouble(), 41.4);
    EXPECT_EQ(totals.value("dn_total").toDouble(), 716.4);
}

TEST_P(AccountingServerTest, TheLookUpKindsOfNotesAndTradePartners)
{
    // Runs one kind of the shared look-up and returns a single column. The values are positional
    // and mean something else for each kind, so blanks have to be sent for the ones not used.
    auto kind = [this](const QString& name, const QStringList& values, const char* column) {
        QStringList args{C(name)};
        for (const QString& v : values)
            args << C(v);
        return columnValues(call("frmPopupHelp_grid_get", args), QString::fromLatin1(column));
    };
    // OPEN here means not yet paid, not unposted: the two posted notes are listed beside the open
    // one, highest number first.
    EXPECT_EQ(kind("DEBIT", {"TORVEKA", "", "OPEN", ""}, "Debit_Note"),
              (QStringList{"DN00000003", "DN00000002", "DN00000001"}));
    EXPECT_EQ(kind("DEBIT", {"TORVEKA", "DN00000002", "OPEN", "DEMO"}, "Debit_Note"), QStringList{"DN00000002"});
    EXPECT_TRUE(kind("DEBIT", {"TORVEKA", "", "OPEN", "ACME"}, "Debit_Note").isEmpty());
    const QString ref = deposit("", "514011223344", "159");
    ASSERT_EQ(post(ref, "DN00000002").left(2), "0|");
    // Paying DN00000002 takes it off the OPEN list; with a blank status, as in the next call, all
    // three notes are found.
    EXPECT_EQ(kind("DEBIT", {"TORVEKA", "", "OPEN", ""}, "Debit_Note"), (QStringList{"DN00000003", "DN00000001"}));
    EXPECT_EQ(kind("DEBIT", {"TORVEKA", "", "", ""}, "Debit_Note").size(), 3);
    EXPECT_EQ(kind("COMPANYTRADE", {"TORVEKA", "", "AR"}, "Company"), (QStringList{"ACME", "DEMO"}));
    EXPECT_EQ(kind("COMPANYTRADE", {"TORVEKA", "D", "AR"}, "company_name"), QStringList{"Demo Trading Co"});
    EXPECT_EQ(kind("COMPANYTRADE", {"TORVEKA", "", "AP"}, "Company"), (QStringList{"FUELMART", "HAULCO"}));
}

// Follows one voucher through its life: saved, loaded, posted, refused for deletion. A second one
// is then deleted unposted, and the look-ups at the end must show only what is left of both.
TEST_P(AccountingServerTest, AVoucherIsLoadedListedPostedOnceAndDeletedOnlyUnposted)
{
    const QStringList outstanding{C("TORVEKA"), C("DEMO"), C("OUTSTANDING")};
    // Only posted notes that are not paid are owed. DN00000001 is still open, so it is missing.
    EXPECT_EQ(columnValues(call("acc_account_receivable_get", outstanding), "debit_note"),
              (QStringList{"DN00000002", "DN00000003"}));
    const QString ref = deposit("", "514011223344", "159");
    ASSERT_EQ(ref, "RV00000001");
    // Saves the same voucher once more, this time with a remark, which deposit always sends blank.
    // The answer also gives the amount and what is left to post, the full 159.00 while nothing is
    // posted.
    QVariantMap saved = firstRow(call("acc_bank_master_update",
                                      {C("TORVEKA"), C(ref), C("MBB"), C("514011223344"), C("DEPOSIT"), C("CHQ1"),
                                       D(QDate(2026, 3, 14)), N("159"), C("DEMO"), C("PBB"), C("Demo Trading Co"),
                                       C("ADMIN"), C("MYR"), N("159"), C("March")}));
    EXPECT_EQ(saved.value("amount").toDouble(), 159.0);
    EXPECT_EQ(saved.value("bal2post").toDouble(), 159.0);

    // Asks for the voucher only while it is OPEN, so the same call that finds it now must find
    // nothing once it is posted.
    const QStringList get{C("TORVEKA"), C("DEPOSIT"), C(ref), C("OPEN")};
    QVariantMap voucher = firstRow(call("acc_bank_master_voucher_get", get));
    EXPECT_EQ(voucher.value("check_no").toString(), "CHQ1");
    EXPECT_EQ(voucher.value("pay_code").toString(), "DEMO");
    EXPECT_EQ(voucher.value("Remark").toString(), "March");
    EXPECT_EQ(voucher.value("post_amount").toDouble(), 0.0);
    // A deposit is not found as a withdrawal.
    EXPECT_TRUE(firstRow(call("acc_bank_master_voucher_get", {C("TORVEKA"), C("WITHDRAWAL"), C(ref), C("OPEN")}))
                    .isEmpty());

    EXPECT_EQ(post(ref, "DN00000002"), "0|Payment RV00000001 posted.");
    EXPECT_EQ(post(ref, "DN00000002"), "-1|Payment RV00000001 is posted already.");
    EXPECT_EQ(balance("514011223344"), 250159.0);
    EXPECT_EQ(columnValues(call("acc_account_receivable_get", outstanding), "debit_note"), QStringList{"DN00000003"});
    EXPECT_TRUE(firstRow(call("acc_bank_master_voucher_get", get)).isEmpty()); // no longer open
    // With a blank status the posted voucher is found again, and its posted amount has gone from
    // 0.00 to 159.00.
    EXPECT_EQ(firstRow(call("acc_bank_master_voucher_get", {C("TORVEKA"), C("DEPOSIT"), C(ref), C("")}))
                  .value("post_amount")
                  .toDouble(),
              159.0);

    const auto remove = [this](const QString& number) {
        return answer(call("acc_bank_master_delete", {C("TORVEKA"), C(number), C("ADMIN")}));
    };
    EXPECT_EQ(remove(ref), "-1|Voucher RV00000001 is posted and cannot be deleted.");
    EXPECT_EQ(remove("RV99"), "-1|Voucher RV99 does not exist.");
    // A second voucher with its own cheque number, left unposted so that it may be deleted. The
    // cheque look-up below would show CHQ2 if anything of it stayed.
    const QString open = deposit("", "514011223344", "10", "CHQ2");
    EXPECT_EQ(remove(open), "0|Voucher RV00000002 deleted.");
    EXPECT_TRUE(firstRow(call("acc_bank_master_voucher_get", {C("TORVEKA"), C("DEPOSIT"), C(open), C("")})).isEmpty());

    auto kind = [this](const QString& name, const QStringList& values, const char* column) {
        QStringList args{C(name)};
        for (const QString& v : values)
            args << C(v);
        return columnValues(call("frmPopupHelp_grid_get", args), QString::fromLatin1(column));
    };
    // RV00000001 is posted and RV00000002 deleted, so nothing is open; the blank status below
    // brings the posted one back.
    EXPECT_EQ(kind("DEPOSIT VOUCHER", {"TORVEKA", "RV", "OPEN"}, "Voucher"), QStringList());
    EXPECT_EQ(kind("DEPOSIT VOUCHER", {"TORVEKA", "RV", ""}, "Voucher"), QStringList{"RV00000001"});
    EXPECT_TRUE(kind("PAYMENT VOUCHER", {"TORVEKA", "", ""}, "Voucher").isEmpty());
    EXPECT_EQ(kind("CHEQUE", {"TORVEKA", "CHQ", "DEMO"}, "Cheque"), QStringList{"CHQ1"});
    EXPECT_EQ(firstRow(call("rpt_bank_voucher", {C("TORVEKA"), C(ref)})).value("acct_name").toString(), "Collections");
}

// A TEST_P body is only a pattern: without an instantiation of the suite none of the tests above
// would run.
TORVEKA_ON_BOTH_ENGINES(AccountingServerTest);

} // namespace
