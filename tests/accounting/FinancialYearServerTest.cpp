// The financial years, opening balances, year-end runs and exchange rates on a demo
// installation: a year processed into the next year's balances and closed, the refusals
// of an unprocessed close, of postings into a closed year and of codes still in use, the
// journal lines of a posted and reversed debit note, and a rate quoted per base unit.

#include "billing/BillingShared.h"
#include "framework/DatabaseAccess.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using billing::C;
using billing::D;
using billing::N;

// Builds the call through billing::call. The literals go in already in SQL form, made by C, D and
// N, or written out by hand where a bare NULL is wanted.
QString setupCall(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

// The calls sent with the name followed directly by the first argument.
QString joinedCall(const char* name, const QStringList& literals)
{
    // The join puts a comma only between the literals, so an argument must arrive fully formed;
    // nothing here quotes or escapes it.
    return QString::fromLatin1(name) + literals.join(QStringLiteral(", "));
}

// Fixture for the tests below, run against the installation that the base class holds. The tests
// change the same demo records: one closes FY2026 and another posts DN00000001, which needs that
// year open, so no test may depend on what another left behind.
class FinancialYearServerTest : public testsupport::ServerTest {
protected:
    // The clock is pinned before the base set-up runs, so whatever that set-up derives from today
    // already sees 15 March 2026. The closed-year messages below quote this date, and the demo
    // year FY2026 has to contain it.
    void SetUp() override
    {
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
    }
    // Passing nullopt removes the pinned time, which would otherwise carry over into later tests
    // of the same process.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    // Folds the first row of a reply into one string, status before the bar and message after it,
    // such as "0|Financial year Y24 added.". Tests that care only about the outcome compare the
    // prefix: left(2) with "0|" for success, left(3) with "-1|" for a refusal. A row without these
    // columns gives just "|", which matches neither.
    QString answer(const QString& text)
    {
        const QVariantMap row = firstRow(text);
        return row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString();
    }
    // Reads a year's opening balances keyed by ledger code, debits positive and credits negative.
    // A null result set gives an empty map, and value() on a code that is not in the map returns
    // 0, so an expected 0 covers both a zero row and no row.
    QMap<QString, double> openings(const QString& company, const QString& year)
    {
        QMap<QString, double> map;
        auto rs = ExecuteSQL(joinedCall("acc_gl_opening_get", {C(company), C(year)}));
        for (; rs && !rs->Eof(); rs->MoveNext())
            map.insert(rs->Text("gl_code"), rs->Fields("amount").toDouble());
        return map;
    }
    // Sends the one call that both adds a year and amends it: a new code is answered with "added",
    // while a code that exists and is closed is refused as an amendment.
    QString year(const QString& company, const QString& code, const QDate& from, const QDate& to)
    {
        return answer(joinedCall("acc_financial_year_update", {C(company), C(code), D(from), D(to), C("ADMIN")}));
    }
};

TEST_P(FinancialYearServerTest, AYearIsProcessedIntoTheNextOnesBalancesThenClosed)
{
    // A company of the test's own keeps the demo postings out of the sums, so each balance below
    // can be worked out from the rows written here.
    ASSERT_TRUE(installation_->exec("INSERT INTO company (company, company_name) VALUES ('NORTHPORT', 'Northport')"));
    EXPECT_EQ(year("NORTHPORT", "Y24", QDate(2024, 4, 1), QDate(2025, 3, 31)), "0|Financial year Y24 added.");
    // Overlapping dates and reversed dates are refused.
    EXPECT_EQ(year("NORTHPORT", "Y24B", QDate(2025, 1, 1), QDate(2025, 12, 31)), "-1|The dates overlap financial year Y24.");
    // 2030 lies clear of Y24, so the overlap rule cannot be what refuses this one; only the end
    // before the start is left.
    EXPECT_EQ(year("NORTHPORT", "Y99", QDate(2030, 1, 1), QDate(2029, 1, 1)).left(3), "-1|");
    // The two balances cancel out, 1000 debit against 1000 credit, so the carried-forward balances
    // must also add up to zero.
    const QList<std::pair<const char*, double>> opening{{"1200", 1000}, {"3000", -1000}};
    for (const auto& [gl, amount] : opening)
        EXPECT_EQ(answer(joinedCall("acc_gl_opening_update", {C("NORTHPORT"), C("Y24"), C(gl), N(amount), C("ADMIN")})).left(2),
                  "0|");
    // The ledger code is checked against the existing codes before a balance is accepted.
    EXPECT_EQ(answer(joinedCall("acc_gl_opening_update", {C("NORTHPORT"), C("Y24"), C("9999"), N(1), C("ADMIN")})),
              "-1|GL code 9999 does not exist.");
    // A year's postings: income 500 received in the bank, 120 spent on fuel; one posting
    // dated after the year stays out of it.
    ASSERT_TRUE(installation_->exec(
        "INSERT INTO acc_journal (company, doc_type, doc_no, entry_no, trx_date, account, debit, credit) VALUES"
        " ('NORTHPORT', 'JV', 'J1', 1, '2024-06-30', '1200', 500, 0),"
        " ('NORTHPORT', 'JV', 'J1', 2, '2024-06-30', '4100', 0, 500),"
        " ('NORTHPORT', 'JV', 'J1', 3, '2024-06-30', 'SALES', 0, 99),"
        " ('NORTHPORT', 'JV', 'J2', 1, '2025-03-31', '5200', 120, 0),"
        " ('NORTHPORT', 'JV', 'J2', 2, '2025-03-31', '1200', 0, 120),"
        " ('NORTHPORT', 'JV', 'J3', 1, '2025-04-01', '1200', 7, 0)"));

    EXPECT_EQ(answer(setupCall("acc_financial_year_close", {C("NORTHPORT"), C("Y24"), C("ADMIN")})),
              "-1|Financial year Y24 has not been processed. Please run FYR Processing first.");
    // The three balances are 1200, 3000 and 3900. Y25 was never added by this test; the run
    // creates it, as the date checks further down confirm.
    EXPECT_EQ(answer(setupCall("acc_gl_batch_update", {C("NORTHPORT"), C("Y24"), C("ADMIN")})),
              "0|Financial year Y24 processed: 3 opening balances of Y25 written.");
    QMap<QString, double> next = openings("NORTHPORT", "Y25");
    // 1000 brought forward + 500 received - 120 spent = 1380. The 7 dated 2025-04-01 falls one day
    // after the year's end and would have made it 1387.
    EXPECT_DOUBLE_EQ(next.value("1200"), 1380);
    // The year's result (380 earned) goes to the last CAPITAL code; income and expenses
    // start again at nothing.
    EXPECT_DOUBLE_EQ(next.value("3900"), -380);
    // No posting touched 3000, so it moves on unchanged, and 1380 - 380 - 1000 = 0. The 99
    // credited to SALES, which is not a ledger code, is left out of the result; counted in, it
    // would have made 3900 come to -479.
    EXPECT_DOUBLE_EQ(next.value("3000"), -1000);
    EXPECT_DOUBLE_EQ(next.value("4100"), 0);
    EXPECT_DOUBLE_EQ(next.value("5200"), 0);
    // The new year starts the day after Y24 ends and runs for twelve months.
    const QVariantMap y25 = firstRow(setupCall("frmPopupHelp_grid_get", {C("FYR"), C("NORTHPORT"), C("Y25")}));
    EXPECT_EQ(y25.value("Start_Date").toDate(), QDate(2025, 4, 1));
    EXPECT_EQ(y25.value("End_Date").toDate(), QDate(2026, 3, 31));

    // A changed balance asks for the processing again before the close; running it twice
    // gives the same balances.
    EXPECT_EQ(answer(joinedCall("acc_gl_opening_update", {C("NORTHPORT"), C("Y24"), C("1200"), N(1100), C("ADMIN")})).left(2), "0|");
    // Y24 had been processed, but the balance changed since then, so that run no longer counts and
    // the close is refused again.
    EXPECT_EQ(answer(setupCall("acc_financial_year_close", {C("NORTHPORT"), C("Y24"), C("ADMIN")})).left(3), "-1|");
    EXPECT_EQ(answer(setupCall("acc_gl_batch_update", {C("NORTHPORT"), C("Y24"), C("ADMIN")})).left(2), "0|");
    EXPECT_EQ(answer(setupCall("acc_gl_batch_update", {C("NORTHPORT"), C("Y24"), C("ADMIN")})).left(2), "0|");
    // 1100 + 500 - 120 = 1480, after two more runs.
    EXPECT_DOUBLE_EQ(openings("NORTHPORT", "Y25").value("1200"), 1480);
    // A run replaces the next year's balances. If it added to them, the untouched 3000 would have
    // grown with each repeat.
    EXPECT_DOUBLE_EQ(openings("NORTHPORT", "Y25").value("3000"), -1000);
    EXPECT_EQ(answer(setupCall("acc_financial_year_close", {C("NORTHPORT"), C("Y24"), C("ADMIN")})),
              "0|Financial year Y24 closed.");
    // A closed year stays as it is.
    EXPECT_EQ(year("NORTHPORT", "Y24", QDate(2024, 4, 1), QDate(2025, 3, 30)),
              "-1|Financial year Y24 is closed, amendment not allowed.");
    // The first four calls try to change or close again the closed year. The last two name no
    // usable year at all: Y23 was never added, and the other passes NULL as the year code.
    const QString refusedAfterClose[] = {
        setupCall("acc_financial_year_close", {C("NORTHPORT"), C("Y24"), C("ADMIN")}),
        setupCall("acc_gl_batch_update", {C("NORTHPORT"), C("Y24"), C("ADMIN")}),
        joinedCall("acc_gl_opening_update", {C("NORTHPORT"), C("Y24"), C("1200"), N(5), C("ADMIN")}),
        setupCall("acc_financial_year_delete", {C("NORTHPORT"), C("Y24"), C("ADMIN")}),
        setupCall("acc_gl_batch_update", {C("NORTHPORT"), C("Y23"), C("ADMIN")}),
        setupCall("acc_financial_year_close", {C("NORTHPORT"), QStringLiteral(" NULL"), C("ADMIN")}),
    };
    for (const QString& call : refusedAfterClose)
        EXPECT_EQ(answer(call).left(3), "-1|") << call.toStdString();
    // Still the 1100 set before the close, so the refused update to 5 wrote nothing.
    EXPECT_DOUBLE_EQ(openings("NORTHPORT", "Y24").value("1200"), 1100);
}

TEST_P(FinancialYearServerTest, NothingIsPostedIntoAClosedYearAndCodesInUseStay)
{
    // The demo year holds today (15 March 2026): processed, closed, then the open demo
    // note cannot be posted.
    EXPECT_EQ(answer(setupCall("acc_gl_batch_update", {C("TORVEKA"), C("FY2026"), C("ADMIN")})).left(2), "0|");
    // The run writes into the following year, whose code here is FY2027, and the balances are read
    // back from there.
    const QMap<QString, double> next = openings("TORVEKA", "FY2027");
    EXPECT_DOUBLE_EQ(next.value("1200"), 382800);
    EXPECT_DOUBLE_EQ(next.value("2100"), -21700);
    EXPECT_DOUBLE_EQ(next.value("1500"), 185000);
    EXPECT_EQ(answer(setupCall("acc_financial_year_close", {C("TORVEKA"), C("FY2026"), C("ADMIN")})),
              "0|Financial year FY2026 closed.");
    // The refusal depends on the posting date, which is the pinned today, and that day lies inside
    // the year just closed.
    EXPECT_EQ(answer(setupCall("acc_debit_note_close", {C("TORVEKA"), C("DN00000001"), C("ADMIN")})),
              "-1|Financial year FY2026 is closed: nothing may be posted on 15/03/2026.");
    // A reversal writes journal rows of its own, so it is held to the same rule as a posting.
    EXPECT_EQ(answer(setupCall("reverse_debit_note_posting", {C("TORVEKA"), C("DN00000003"), C("ADMIN")})),
              "-1|Financial year FY2026 is closed: nothing may be posted on 15/03/2026.");
    // The refused posting must leave the note as it was, still open for entry.
    EXPECT_EQ(installation_->scalar("SELECT status FROM debit_note_header WHERE debit_note = 'DN00000001'").toString(),
              "DATA ENTRY");

    struct Refusal {
        QString call;
        QString answer;
    };
    // FY2027 is refused because the processing above has just written opening balances into it,
    // while FY2026 is refused for being closed, which is a different answer.
    const Refusal refusals[] = {
        {setupCall("acc_financial_year_delete", {C("TORVEKA"), C("FY2027"), C("ADMIN")}),
         "-1|Financial year FY2027 is in use. Deletion not permitted."},
        {setupCall("acc_gl_code_delete", {C("3900"), C("ADMIN")}), "-1|GL code 3900 is in use. Deletion not permitted."},
        {setupCall("acc_financial_year_delete", {C("TORVEKA"), C("FY2026"), C("ADMIN")}),
         "-1|Financial year FY2026 is closed. Deletion not permitted."},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(answer(r.call), r.answer) << r.call.toStdString();
    // An unused year goes.
    EXPECT_EQ(year("TORVEKA", "FY2030", QDate(2030, 1, 1), QDate(2030, 12, 31)), "0|Financial year FY2030 added.");
    // FY2030 has neither balances nor postings, which shows that the refusals above come from use
    // and not from a general ban on deleting.
    EXPECT_EQ(answer(setupCall("acc_financial_year_delete", {C("TORVEKA"), C("FY2030"), C("ADMIN")})),
              "0|Financial year FY2030 deleted.");
}

// Needs FY2026 still open, since the note is posted on the pinned date.
TEST_P(FinancialYearServerTest, APostedAndReversedDebitNoteJournalsByLedgerCode)
{
    EXPECT_EQ(answer(setupCall("acc_debit_note_close", {C("TORVEKA"), C("DN00000001"), C("ADMIN")})),
              "0|Debit note DN00000001 posted.");
    const QString sums = "SELECT sum(debit), sum(credit) FROM acc_journal WHERE doc_type = 'DN' AND doc_no = 'DN00000001'";
    EXPECT_DOUBLE_EQ(installation_->scalar(sums.toUtf8()).toDouble(), 689);
    // The same 689 as the total debit above, so the whole gross amount is debited to 1100.
    EXPECT_DOUBLE_EQ(installation_->scalar(
                         "SELECT sum(debit) FROM acc_journal WHERE doc_no = 'DN00000001' AND account = '1100'")
                         .toDouble(),
                     689);
    // Tax of 39 and the net 650 checked next make up the 689 debited.
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT sum(credit) FROM acc_journal WHERE doc_no = 'DN00000001'"
                                           " AND account = 'GST OUTPUT'")
                         .toDouble(),
                     39);
    // The net amount may be credited to SALES or to codes of the INCOMES type, so the sum takes in
    // both.
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT sum(credit) FROM acc_journal WHERE doc_no = 'DN00000001'"
                                           " AND (account = 'SALES' OR account IN"
                                           " (SELECT gl_code FROM acc_gl_code WHERE account_type = 'INCOMES'))")
                         .toDouble(),
                     650);
    EXPECT_EQ(answer(setupCall("reverse_debit_note_posting", {C("TORVEKA"), C("DN00000001"), C("ADMIN")})),
              "0|Posting of debit note DN00000001 reversed.");
    // The contra rows: every ledger code nets to nothing, nothing deleted.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM (SELECT account FROM acc_journal WHERE doc_no = 'DN00000001'"
                                    " GROUP BY account HAVING sum(debit) <> sum(credit)) x")
                  .toInt(),
              0);
    // The posting needs at least one row each for 1100, the tax and the income, and the reversal
    // adds a contra row for each: 2 x 3 = 6. Fewer would mean that rows were removed instead of
    // offset.
    EXPECT_GE(installation_->scalar("SELECT count(*) FROM acc_journal WHERE doc_no = 'DN00000001'").toInt(), 6);
}

TEST_P(FinancialYearServerTest, ARateIsQuotedPerBaseUnit)
{
    // The rate is entered as 3.2 for 100 units. The update call also adds a pair that the client
    // does not have yet, hence the answer "added".
    EXPECT_EQ(answer(setupCall("update_exchage_rate",
                               {C("DEMO"), C("JPY"), C("MYR"), N(100), N(3.2), C("Per hundred"), C("ADMIN")})),
              "0|Exchange rate JPY to MYR added.");
    // What is read back is the rate for a single unit: 3.2 / 100 = 0.032.
    EXPECT_NEAR(firstRow(setupCall("get_exchange_rate", {C("DEMO"), C("JPY"), C("MYR")})).value("exchange_rate").toDouble(),
                0.032, 1e-9);
    // Only JPY to MYR was entered; the opposite direction is worked out as its inverse, 1 / 0.032
    // = 31.25.
    EXPECT_NEAR(firstRow(setupCall("get_exchange_rate", {C("DEMO"), C("MYR"), C("JPY")})).value("exchange_rate").toDouble(),
                1 / 0.032, 1e-6);
    // Another client takes the rate every client uses (3.05 per hundred).
    EXPECT_NEAR(firstRow(setupCall("get_exchange_rate", {C("ACME"), C("JPY"), C("MYR")})).value("exchange_rate").toDouble(),
                0.0305, 1e-9);
    // The setup grid lists just the rate that DEMO entered itself, not the shared one that ACME
    // falls back on.
    const QStringList grid = columnValues(setupCall("frmAccountSetup_grid_get", {C("EXCHANGE"), C("DEMO")}), "remark");
    EXPECT_EQ(grid, QStringList{"Per hundred"});
    EXPECT_EQ(rowCount(setupCall("rpt_exchange_rate", {C("DEMO")})), 1);

    struct Case {
        QStringList args;
        const char* answer;
    };
    // Each row breaks one rule and keeps the other arguments acceptable, so the message shows
    // which check answered. The base unit is a divisor when a rate is read, which is why 0 must be
    // refused. The unknown currency XXX gets the same answer as a currency not chosen.
    const Case refusals[] = {
        {{C("DEMO"), C("JPY"), C("MYR"), N(0), N(3.2), C(""), C("ADMIN")}, "-1|The base unit must be above 0."},
        {{C("DEMO"), C("JPY"), C("MYR"), N(100), N(0), C(""), C("ADMIN")}, "-1|The exchange rate must be above 0."},
        {{C("DEMO"), C("MYR"), C("MYR"), N(1), N(1), C(""), C("ADMIN")}, "-1|The foreign and local currencies are the same."},
        {{C("DEMO"), C("XXX"), C("MYR"), N(1), N(1), C(""), C("ADMIN")}, "-1|Please choose the foreign and local currencies."},
        {{C("NOBODY"), C("JPY"), C("MYR"), N(1), N(1), C(""), C("ADMIN")}, "-1|Client NOBODY does not exist."},
    };
    for (const Case& c : refusals)
        EXPECT_EQ(answer(setupCall("update_exchage_rate", c.args)), c.answer);
    // None of the refused updates overwrote the stored rate.
    EXPECT_NEAR(firstRow(setupCall("get_exchange_rate", {C("DEMO"), C("JPY"), C("MYR")})).value("exchange_rate").toDouble(),
                0.032, 1e-9);
    EXPECT_EQ(answer(setupCall("delete_exchange_rate", {C("DEMO"), C("JPY"), C("MYR"), C("ADMIN")})),
              "0|Exchange rate JPY to MYR deleted.");
    // The shared rate for the same pair does not count here: a client can delete only its own, and
    // that is already gone.
    EXPECT_EQ(answer(setupCall("delete_exchange_rate", {C("DEMO"), C("JPY"), C("MYR"), C("ADMIN")})),
              "-1|Exchange rate JPY to MYR does not exist.");
}

// Value-parameterised tests run only once the suite is instantiated, so this line is what makes
// the tests above execute, and it must name the same fixture class.
TORVEKA_ON_BOTH_ENGINES(FinancialYearServerTest);

} // namespace
