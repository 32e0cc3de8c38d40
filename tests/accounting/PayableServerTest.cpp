// The account payable procedures on a demo installation: a payable of HAULCO numbered,
// its lines priced and totalled by the server, released with its journal rows, its
// release reversed, and paid once by a posted withdrawal that closes it and lowers the
// account's balance. The demo: AP00000001 open, AP00000002 released (120.00 + 7.20),
// AP00000003 paid.

#include "billing/BillingShared.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace payableserver {

using billing::C;
using billing::D;
using billing::N;

// The literals must already be formatted with C, D or N; this only spares the callers the
// conversion of the procedure name.
QString call(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

// The tests send procedure calls to an installation holding the three demo payables and read back
// the first row of each answer. Expected numbers such as AP00000004 depend on that starting data,
// so a change to the demo payables shows up here.
class PayableServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        // The clock is pinned before the base set-up, so whatever that dates through this clock is
        // fixed as well.
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
    }
    // Without this the pinned time would carry over into later tests of the same process.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    // Status and message are joined as "0|text" or "-1|text", so one comparison checks both the
    // outcome and its wording.
    QString answer(const QString& text)
    {
        const QVariantMap row = firstRow(text);
        return row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString();
    }

    // An empty reference asks for a new payable, while a given one amends that payable. The whole
    // row is returned because callers need the assigned reference and status as well as the
    // message.
    QVariantMap saveHeader(const QString& reference, const QString& creditor = "HAULCO")
    {
        return firstRow(call("acc_ap_master_update",
                             {C("TORVEKA"), C(reference), C("HC-INV-4001"), C("AP TYPE"), D(QDate(2026, 3, 14)),
                              C(creditor), C("Haulage Co Sdn Bhd"), C("Lot 5"), C(""), C("Port Klang"), C("MY"),
                              C("42000"), C("+60 3 3000 1000"), C(""), C("Ahmad"), C("30 DAYS"), C("March haulage"),
                              C("ADMIN"), C(""), C("SELANGOR"), C("MYR")}));
    }

    QString saveLine(const QString& reference, const QString& line, const QString& code, const QString& price,
                     const QString& qty, const QString& gst)
    {
        // The two 99999 figures stand where the line amount and line total go. They are wrong on
        // purpose of the check that the server prices the line itself; only the tax is taken as
        // sent. An empty line number adds a new line.
        return answer(call("acc_ap_detail_update", {C("TORVEKA"), C(reference), C(line), C(code), C("Haulage"),
                                                    C("TRIP"), N(price), N(qty), N("99999"), N(gst), N("99999"),
                                                    C("ADMIN")}));
    }

    QVariantMap header(const QString& reference)
    {
        return firstRow(call("acc_ap_master_get", {C("TORVEKA"), C(reference)}));
    }

    double balance(const QString& account)
    {
        return firstRow(call("acc_bank_account_get", {C("TORVEKA"), C("MBB"), C(account)})).value("amount").toDouble();
    }

    // A withdrawal from the payroll account saved and posted against `reference`.
    QString withdraw(const QString& reference, const QString& amount)
    {
        // Saving and posting are separate steps: the save assigns the payment reference that the
        // post needs. The save is expected to succeed even when the caller expects the post to be
        // refused.
        const QVariantMap saved = firstRow(call(
            "acc_bank_master_update", {C("TORVEKA"), C(""), C("MBB"), C("514011229900"), C("WITHDRAWAL"), C("CHQ77"),
                                       D(QDate(2026, 3, 15)), N(amount), C("HAULCO"), C(""), C("Haulage Co Sdn Bhd"),
                                       C("ADMIN"), C("MYR"), N(amount), C("")}));
        EXPECT_EQ(saved.value("sqlstatus").toInt(), 0) << saved.value("sqlmsg").toString().toStdString();
        // Set before the post, so it names the newest withdrawal whether or not its posting is
        // accepted.
        lastRef = saved.value("payment_ref").toString();
        return answer(call("acc_payment_receipt_post", {C("TORVEKA"), C(lastRef), C("HAULCO"), C("MBB"), C("CHQ77"),
                                                        C("ADMIN"), C(reference)}));
    }

    // Payment reference of the latest withdrawal saved by withdraw(), overwritten by each further
    // call. Copy it first if an earlier payment is still needed.
    QString lastRef;
};

TEST_P(PayableServerTest, APayableIsPricedReleasedAndPaidOnce)
{
    QVariantMap row = saveHeader("");
    // An assertion that stops the test, since every later step needs the reference from this row.
    ASSERT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
    const QString reference = row.value("ap_reference").toString();
    EXPECT_EQ(reference, "AP00000004");
    EXPECT_EQ(row.value("Status").toString(), "DATA ENTRY");

    // Two lines: the amounts are the server's, the tax the one typed.
    EXPECT_EQ(saveLine(reference, "", "FRT001", "450", "2", "54"), "0|Line 1 of account payable AP00000004 saved.");
    // 33.333 x 1 is kept as 33.33, so this line adds 33.33 net and 2 tax to the payable.
    EXPECT_EQ(saveLine(reference, "", "FUEL01", "33.333", "1", "2"), "0|Line 2 of account payable AP00000004 saved.");
    struct Refusal {
        const char* line;
        const char* code;
        const char* qty;
        const char* said;
    };
    // Each row breaks one thing: the bill code, the quantity or the line number. The totals read
    // afterwards also show that the refused lines added nothing.
    const Refusal refusals[] = {
        {"", "TRN001", "1", "-1|Please specify a valid bill code."}, // an AR code
        {"", "FRT001", "0", "-1|Quantity cannot be zero"},
        {"7", "FRT001", "1", "-1|Line 7 of account payable AP00000004 does not exist."},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(saveLine(reference, QLatin1String(r.line), QLatin1String(r.code), "1", QLatin1String(r.qty), "0"),
                  r.said);
    QVariantMap lines = firstRow(call("acc_ap_detail_get", {C("TORVEKA"), C(reference)}));
    EXPECT_EQ(lines.value("line_amount").toDouble(), 900.0);
    EXPECT_EQ(lines.value("line_total").toDouble(), 954.0);
    EXPECT_EQ(lines.value("net_payable").toDouble(), 933.33);
    EXPECT_EQ(lines.value("gst_total").toDouble(), 56.0);
    EXPECT_EQ(lines.value("total_payable").toDouble(), 989.33);

    // A payment before the release is refused, and moves nothing.
    const double before = balance("514011229900");
    EXPECT_EQ(withdraw(reference, "989.33"), "-1|Please post account payable AP00000004 before its payment.");
    // The withdrawal was saved and only its posting refused, so this also shows that saving alone
    // does not move the balance.
    EXPECT_EQ(balance("514011229900"), before);

    row = firstRow(call("acc_account_payable_release", {C("TORVEKA"), C(reference), C("ADMIN")}));
    EXPECT_EQ(row.value("Status").toString(), "WAITING");
    // The credit side of the release must add up to the total payable, tax included.
    EXPECT_EQ(installation_->scalar("SELECT sum(credit) FROM acc_journal WHERE doc_type = 'AP' AND doc_no = ?1",
                                    {reference})
                  .toDouble(),
              989.33);
    // The line and its bill code are valid, so the refusal is due to the released status alone.
    EXPECT_EQ(saveLine(reference, "1", "FRT001", "450", "1", "0"), "-1|Order already processed. Amendment not allowed.");
    EXPECT_EQ(saveHeader(reference).value("sqlmsg").toString(), "Account payable AP00000004 is released.");

    EXPECT_EQ(withdraw(reference, "989.33"), "0|Payment " + lastRef + " posted.");
    const QVariantMap paid = header(reference);
    EXPECT_EQ(paid.value("Status").toString(), "CLOSED");
    EXPECT_EQ(paid.value("payment_reference").toString(), lastRef);
    EXPECT_EQ(paid.value("payment_type").toString(), "CHEQUE");
    EXPECT_EQ(paid.value("amount_paid").toDouble(), 989.33);
    // The expected value comes from a floating-point subtraction, hence the comparison that allows
    // for tiny rounding differences. The unchanged balance earlier is compared exactly.
    EXPECT_DOUBLE_EQ(balance("514011229900"), before - 989.33);

    // A second withdrawal against it is refused; the first is not posted again.
    const QString first = lastRef;
    // This call saves a further withdrawal and overwrites lastRef, which is why the paying
    // reference was copied. The message must name the payment that closed the payable, not the new
    // one.
    EXPECT_EQ(withdraw(reference, "989.33"), "-1|Account payable AP00000004 has been paid by " + first + ".");
    EXPECT_DOUBLE_EQ(balance("514011229900"), before - 989.33);
    // The same post is repeated for the first payment. It is refused because the payment itself is
    // posted, a different rule from the payable being paid.
    EXPECT_EQ(answer(call("acc_payment_receipt_post",
                          {C("TORVEKA"), C(first), C("HAULCO"), C("MBB"), C("CHQ77"), C("ADMIN"), C(reference)})),
              "-1|Payment " + first + " is posted already.");
    EXPECT_EQ(answer(call("acc_ap_master_delete", {C("TORVEKA"), C(reference), C("ADMIN")})),
              "-1|Order already processed. Amendment not allowed.");
}

TEST_P(PayableServerTest, AReleaseIsReversedOnlyWhileUnpaid)
{
    EXPECT_EQ(answer(call("acc_account_payable_release_reverse", {C("TORVEKA"), C("AP00000002"), C("ADMIN")})),
              "0|Release of account payable AP00000002 reversed.");
    const QVariantMap reversed = header("AP00000002");
    EXPECT_EQ(reversed.value("Status").toString(), "DATA ENTRY");
    // The user passed to the reversal is recorded on the payable.
    EXPECT_EQ(reversed.value("reversed_by").toString(), "ADMIN");
    // Released once more it balances: the reversal's contra rows and the new release.
    ASSERT_EQ(firstRow(call("acc_account_payable_release", {C("TORVEKA"), C("AP00000002"), C("ADMIN")})).value("Status"),
              "WAITING");
    // The query filters on the document number alone, so the contra rows are counted along with
    // the release rows.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM acc_journal WHERE doc_no = 'AP00000002'").toInt(), 6);
    // Both sides of the rule are tried: a paid payable, then one not yet released. Each message
    // names the status that stood in the way.
    EXPECT_EQ(answer(call("acc_account_payable_release_reverse", {C("TORVEKA"), C("AP00000003"), C("ADMIN")})),
              "-1|Account payable AP00000003 is CLOSED: only a released, unpaid payable is reversed.");
    EXPECT_EQ(answer(call("acc_account_payable_release_reverse", {C("TORVEKA"), C("AP00000001"), C("ADMIN")})),
              "-1|Account payable AP00000001 is DATA ENTRY: only a released, unpaid payable is reversed.");

    // The look-up: open payables first; a creditor that is none is refused on save.
    QStringList args{C("ACCOUNT PAYABLE"), C("TORVEKA"), C(""), C("HAULCO"), C("DATA ENTRY")};
    // AP00000002 has been released again by now, so AP00000001 is the one still at DATA ENTRY and
    // must lead the list. This has to run before that payable is deleted below.
    EXPECT_EQ(columnValues(call("frmPopupHelp_grid_get", args), "AP_Reference"),
              (QStringList{"AP00000001", "AP00000003", "AP00000002"}));
    EXPECT_EQ(saveHeader("", "DEMO").value("sqlmsg").toString(), "Please specify a valid creditor.");
    // An open payable goes with its lines.
    EXPECT_EQ(answer(call("acc_ap_master_delete", {C("TORVEKA"), C("AP00000001"), C("ADMIN")})),
              "0|Account payable AP00000001 deleted.");
    // No rows may come back for the deleted payable, so its lines are no longer to be read either.
    EXPECT_EQ(rowCount(call("acc_ap_detail_get", {C("TORVEKA"), C("AP00000001")})), 0);
}

// TEST_P cases run only when their suite is instantiated; this line does so for both engines.
TORVEKA_ON_BOTH_ENGINES(PayableServerTest);

} // namespace payableserver
