// The credit-note procedures on a demo installation: a header saved against a posted debit
// note with its refusals; the limits of one debit line over every credit note of it;
// totals from the stored lines; posting with its journal rows and the reversal with its
// contra rows; the look-up kinds. The demo: DN00000002 posted (line 1: 300 at 0.50, 6%
// tax), DN00000001 open, CN00000001 open against DN00000003.

#include "billing/BillingShared.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace creditnoteserver {

using billing::C;
using billing::D;
using billing::N;

// Turns a procedure name and its parameters into the statement text that firstRow, rowCount and
// columnValues run. The parameters must already be literals made with C, N or D.
QString call(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

class CreditNoteServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        // The clock is set before the base set-up runs, so whatever that set-up dates already
        // falls on 15 March 2026, one day after the date saveHeader sends.
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
    }
    // Clears the fixed time again so that it does not carry over into later tests in the same
    // process.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    QString answer(const QString& text)
    {
        const QVariantMap row = firstRow(text);
        return row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString();
    }

    // The header save's 25 values; the amounts sent are nonsense the server must not take.
    QVariantMap saveHeader(const QString& number, const QString& debitNote, const QString& client = "DEMO")
    {
        // The values are positional, so their order must stay as it is. An empty number asks for a
        // new credit note and a filled one amends that note; the client goes into two positions.
        return firstRow(call("acc_credit_note_update",
                             {C("TORVEKA"), C(number), C("BR-X"), D(QDate(2026, 3, 14)), C("DATA ENTRY"), C(client),
                              C(client), C("Demo Trading Co"), C("12 Jalan Demo"), C("Menara Demo"),
                              C("Kuala Lumpur"), C("MY"), C("50450"), C("Aminah"), C("MYR"), C("30 DAYS"), N("999"),
                              N("6"), N("1"), N("2"), C("Short delivery"), C(debitNote), C("ADMIN"), C("Street 3"),
                              C("WP KUALA LUMPUR")}));
    }

    QString saveLine(const QString& number, const QString& line, const QString& price, const QString& qty)
    {
        // Everything but note, line, price and quantity is fixed, so the cases of a test differ
        // only in those. Price comes before quantity, both here and in the helper's own
        // parameters.
        return answer(call("acc_credit_note_detail_update",
                           {C("TORVEKA"), C(number), C(line), C("HANDLING"), C("ADH001"), C("Relabelling"), C(""),
                            C("EA"), C(price), C(qty), C("6"), C("ADMIN")}));
    }

    QVariantMap header(const QString& number)
    {
        // Reads the stored header back, so a check on it does not rest on what the save itself
        // answered.
        return firstRow(call("acc_credit_note_master_get", {C("TORVEKA"), C(""), C(number)}));
    }

    // A new credit note against DN00000002.
    QString newCreditNote()
    {
        // EXPECT is used because gtest's ASSERT macros return void and cannot stand in a function
        // that returns a string. After a failed save the test goes on with whatever number came
        // back.
        const QVariantMap row = saveHeader("", "DN00000002");
        EXPECT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
        return row.value("credit_note").toString();
    }
};

TEST_P(CreditNoteServerTest, AHeaderIsNumberedAgainstAPostedDebitNoteOfItsClient)
{
    QVariantMap row = saveHeader("", "DN00000002");
    ASSERT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
    // The demo already holds CN00000001, so the first number given out is CN00000002.
    EXPECT_EQ(row.value("credit_note").toString(), "CN00000002");
    EXPECT_EQ(row.value("Status").toString(), "DATA ENTRY");
    const QVariantMap read = header("CN00000002");
    EXPECT_EQ(read.value("debit_note").toString(), "DN00000002");
    EXPECT_EQ(read.value("Client").toString(), "DEMO");
    EXPECT_EQ(read.value("Street3").toString(), "Street 3");
    EXPECT_EQ(read.value("cn_total").toDouble(), 0.0); // no lines: the 2 sent is not taken
    EXPECT_TRUE(read.value("dn_date").isValid());

    // One save that must fail: the number, debit note and client to send, and the whole
    // "status|message" expected back.
    struct Refusal {
        const char* number;
        const char* debitNote;
        const char* client;
        const char* said;
    };
    // Each row breaks one condition of the accepted save above. The first three leave the number
    // empty and so try to create a note; the last two name an existing or absent note to amend.
    const Refusal refusals[] = {
        {"", "DN00000001", "DEMO", "-1|Debit note DN00000001 is not posted: only a posted note is credited."},
        {"", "DN00000099", "DEMO", "-1|Debit note DN00000099 does not exist."},
        {"", "DN00000002", "ACME", "-1|Debit note DN00000002 bills client DEMO."},
        {"CN00000099", "DN00000002", "DEMO", "-1|Credit note CN00000099 does not exist."},
        // The demo's credit note has a line of DN00000003: it keeps its debit note.
        {"CN00000001", "DN00000002", "DEMO", "-1|Credit note CN00000001 credits debit note DN00000003."},
    };
    for (const Refusal& r : refusals) {
        row = saveHeader(QLatin1String(r.number), QLatin1String(r.debitNote), QLatin1String(r.client));
        EXPECT_EQ(row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString(), r.said) << r.said;
    }
}

TEST_P(CreditNoteServerTest, TheCreditsOfADebitLineNeverExceedItsQuantityOrPrice)
{
    const QString first = newCreditNote();
    const QString second = newCreditNote();
    const QString over = QStringLiteral("-1|Crediting greater than debited not allowed.");
    // The note is held by pointer, so a case can name either of the two numbers created above.
    struct Case {
        const QString* note;
        const char* line;
        const char* price;
        const char* qty;
        QString said;
    };
    // The order matters, as each accepted save changes what is left of the 300. After 100 on the
    // first note, 201 on the second makes 301 and is refused, while 200 makes 300 and is taken.
    // Amending the first to 101 again makes 301. Amending it to 50 replaces its 100, leaving 250
    // credited.
    const Case cases[] = {
        {&first, "1", "0.6", "10", over},                // above the debited price
        {&first, "1", "0.5", "301", over},               // above the debited quantity
        {&first, "1", "0.5", "100", "0|Line 1 of credit note " + first + " saved."},
        {&second, "1", "0.5", "201", over},              // 100 credited already
        {&second, "1", "0.5", "200", "0|Line 1 of credit note " + second + " saved."}, // equal: taken
        {&first, "1", "0.4", "101", over},               // amending counts the other notes
        {&first, "1", "0.4", "50", "0|Line 1 of credit note " + first + " saved."},
        {&first, "9", "0.5", "1", "-1|Debit note DN00000002 has no line 9."},
        {&first, "1", "0.5", "0", "-1|The quantity must be above 0 and the unit price not below 0."},
    };
    // EXPECT lets the loop run on after a mismatch, and the quantity and price printed with it
    // tell which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(saveLine(*c.note, QLatin1String(c.line), QLatin1String(c.price), QLatin1String(c.qty)), c.said)
            << c.qty << " at " << c.price;

    // 50 at 0.40: 20.00 and 1.20 tax, totals from the stored line.
    const QVariantMap line = firstRow(call("acc_credit_note_detail_get", {C("TORVEKA"), C(first), C("1")}));
    EXPECT_EQ(line.value("amount").toDouble(), 20.0);
    EXPECT_EQ(line.value("line_gst_amount").toDouble(), 1.2);
    EXPECT_EQ(line.value("line_total").toDouble(), 21.2);
    // Without a line number the procedure lists the lines of the note, and its rows also carry the
    // note's total.
    QVariantMap lines = firstRow(call("acc_credit_note_detail_get", {C("TORVEKA"), C(first)}));
    EXPECT_EQ(lines.value("dn_line").toInt(), 1);
    EXPECT_EQ(lines.value("cn_total").toDouble(), 21.2);

    // A deleted line frees its quantity and takes its amounts off the credit note.
    EXPECT_EQ(answer(call("acc_credit_note_detail_delete", {C("TORVEKA"), C(first), C("1"), C("ADMIN")})),
              "0|Line 1 of credit note " + first + " deleted.");
    EXPECT_EQ(header(first).value("cn_total").toDouble(), 0.0);
    EXPECT_EQ(rowCount(call("acc_credit_note_detail_get", {C("TORVEKA"), C(first)})), 0);
    // The second note still holds 200, so 100 just reaches the debited 300. If the deleted 50 were
    // still counted, the sum would be 350 and this save would be refused.
    EXPECT_EQ(saveLine(first, "1", "0.5", "100"), "0|Line 1 of credit note " + first + " saved.");
}

TEST_P(CreditNoteServerTest, PostingWritesTheJournalAndAReversalItsContra)
{
    const QString number = newCreditNote();
    // Each use of close() sends the call anew, so the same request can be tried on an empty, an
    // open and a posted note.
    auto close = [&] { return firstRow(call("acc_credit_note_close", {C("TORVEKA"), C(number), C("ADMIN")})); };
    EXPECT_EQ(close().value("sqlmsg").toString(), "Credit note " + number + " has no lines to post.");
    // Posting needs a line, so the test stops here if this one was not saved. 100 at 0.50 gives
    // 50.00, and 6% tax adds 3.00.
    ASSERT_EQ(saveLine(number, "1", "0.5", "100").left(2), "0|");

    QVariantMap row = close();
    EXPECT_EQ(row.value("Status").toString(), "CLOSED");
    EXPECT_EQ(header(number).value("posted_by").toString(), "ADMIN");
    // Sales 50.00 and tax 3.00 debited, the receivable 53.00 credited.
    auto journal = [&] {
        // Reads the journal table directly rather than through a procedure. The order by entry_no
        // is what makes the row indexes below dependable; columns 0, 1 and 2 are account, debit
        // and credit.
        return installation_->query("SELECT account, debit, credit FROM acc_journal WHERE doc_type = 'CN'"
                                    " AND doc_no = ?1 ORDER BY entry_no",
                                    {number});
    };
    platform::ResultTable posted = journal();
    ASSERT_EQ(posted.rows.size(), 3);
    EXPECT_EQ(posted.rows[0].value(0).toString(), "SALES");
    EXPECT_EQ(posted.rows[0].value(1).toDouble(), 50.0);
    EXPECT_EQ(posted.rows[2].value(0).toString(), "ACCOUNTS RECEIVABLE");
    EXPECT_EQ(posted.rows[2].value(2).toDouble(), 53.0);

    // A posted credit note is neither saved, nor changed in its lines, nor posted twice.
    const QString closed = QStringLiteral("-1|Credit Note already closed, amendment not allowed.");
    row = saveHeader(number, "DN00000002");
    EXPECT_EQ(row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString(), closed);
    // A refused save still answers with the note's present status.
    EXPECT_EQ(row.value("Status").toString(), "CLOSED");
    EXPECT_EQ(saveLine(number, "1", "0.5", "10"), closed);
    EXPECT_EQ(answer(call("acc_credit_note_detail_delete", {C("TORVEKA"), C(number), C("1"), C("ADMIN")})), closed);
    EXPECT_EQ(close().value("sqlstatus").toInt(), -1);
    // Still the three rows of the first posting: the second attempt to post wrote none.
    EXPECT_EQ(journal().rows.size(), 3);

    EXPECT_EQ(answer(call("reverse_credit_note_posting", {C("TORVEKA"), C(number), C("ADMIN")})),
              "0|Posting of credit note " + number + " reversed.");
    const QVariantMap reversed = header(number);
    EXPECT_EQ(reversed.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(reversed.value("reversed_by").toString(), "ADMIN");
    EXPECT_TRUE(reversed.value("reversed_at").isValid());
    const platform::ResultTable both = journal();
    // The reversal keeps the posted rows and adds three of its own, so the journal shows both
    // steps.
    ASSERT_EQ(both.rows.size(), 6);
    double debit = 0;
    double credit = 0;
    for (const QVariantList& r : both.rows) {
        debit += r.value(1).toDouble();
        credit += r.value(2).toDouble();
    }
    // The posting debits 50 + 3 and credits 53, and the contra rows do the opposite. Each side
    // therefore sums to 53 + 53 = 106.
    EXPECT_DOUBLE_EQ(debit, 106.0);
    EXPECT_DOUBLE_EQ(credit, 106.0);
    // The first reversal put the note back to DATA ENTRY, so a second one finds nothing posted and
    // is refused.
    EXPECT_EQ(answer(call("reverse_credit_note_posting", {C("TORVEKA"), C(number), C("ADMIN")})),
              "-1|Credit note " + number + " is DATA ENTRY: only a posted credit note is reversed.");
}

TEST_P(CreditNoteServerTest, TheLookUpsOfCreditNotesAndOfPostedDebitNotes)
{
    // Runs one kind of look-up and returns a single column of its rows in the order given, so the
    // comparisons below check order as well as content.
    auto kind = [this](const char* name, const QStringList& values, const char* column) {
        QStringList args{C(QLatin1String(name))};
        for (const QString& v : values)
            args << C(v);
        return columnValues(call("frmPopupHelp_grid_get", args), QString::fromLatin1(column));
    };
    // DN00000001 is open and so does not appear among the closed ones.
    EXPECT_EQ(kind("DEBIT", {"TORVEKA", "", "CLOSED", "DEMO"}, "Debit_Note"), (QStringList{"DN00000003", "DN00000002"}));
    const QString number = newCreditNote();
    ASSERT_EQ(saveLine(number, "1", "0.5", "1").left(2), "0|");
    ASSERT_EQ(firstRow(call("acc_credit_note_close", {C("TORVEKA"), C(number), C("ADMIN")})).value("Status"), "CLOSED");
    // The open ones first, a posted one still found.
    EXPECT_EQ(kind("CREDIT", {"TORVEKA", "", "DATA ENTRY", ""}, "Credit_Note"), (QStringList{"CN00000001", number}));
    // Given a note's number, the look-up returns it although its status differs from the DATA
    // ENTRY asked for.
    EXPECT_EQ(kind("CREDIT", {"TORVEKA", number, "DATA ENTRY", ""}, "Status"), QStringList{"CLOSED"});
}

// gtest runs TEST_P cases only for an instantiated suite, so without this line none of the tests
// above would run.
TORVEKA_ON_BOTH_ENGINES(CreditNoteServerTest);

} // namespace creditnoteserver
