// The billing procedures on a demo installation: the quotation's header, lines and tiers
// with their refusals and activation; the computations of each service type priced at the
// quotation's tiers (storage from the stock on hand by pallet, quantity, peak and average,
// with free days, grades, tier methods and the minimum charge; fixed fees by period and
// pro-rate; recorded services; warehouse tasks; truck loads); the maintenance of the
// activities; closing, reopening and generating the debit note; the look-up kinds.

#include "billing/BillingShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using billing::C;
using billing::D;
using billing::N;

// The default period of compute(). Both ends count as charged days, so stock that was in store
// before the 1st is billed for 28 days.
const QDate kFebFirst(2026, 2, 1);
const QDate kFebLast(2026, 2, 28);

// The literals go to the procedure by position and must already be in the form it expects, so a
// blank argument is still passed as a blank and never left out in the middle of a list.
QString call(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

// Each test builds the state it needs through the procedures themselves and reads the result back
// through them. The helpers return the statement text or the first row, and a statement kept in a
// variable runs again each time it is handed to status(), said(), firstRow() or columnValues().
// The tests use this to ask the same question before and after a change.
class BillingServerTest : public testsupport::ServerTest {
protected:
    // The clock is pinned before the base class sets up, because the demo data is dated relative
    // to today: the validity test expects DEMO's quotation to end 245 days after 15 March 2026.
    // With the two calls swapped, that date would move with the real calendar.
    void SetUp() override
    {
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
    }
    // The pinned time is shared by the whole process, so it is released here and does not leak
    // into tests that expect the real clock.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    // A fatal assertion leaves only the function it stands in, and that function must return void.
    // A failed statement is therefore reported here with its text, while the calling test carries
    // on.
    void sql(const char* statement) { ASSERT_TRUE(installation_->exec(statement)) << statement; }

    // The answers used in this file are 0 for done, -1 for refused, 1 for a question to the user,
    // and -100 and -80000 for conditions the caller may decide on. An answer without a row, or
    // without the column, also reads as 0, so a refusal is checked against its exact number.
    int status(const QString& text) { return firstRow(text).value(QStringLiteral("sqlstatus")).toInt(); }

    // A status row's message and detail, for the failure output.
    QString said(const QString& text)
    {
        // The bar stays even when the detail is empty, which is why the expected refusal texts
        // further down end in "|". Calling this runs the statement again. In an assertion's
        // message it runs only on failure, but as the tested expression it runs every time.
        const QVariantMap row = firstRow(text);
        return row.value(QStringLiteral("sqlmsg")).toString() + u'|' + row.value(QStringLiteral("sqlmsg2")).toString();
    }

    // A blank quotation asks for a new number, which is how the tests here call it; a given number
    // would amend that quotation. A refusal is reported without stopping the test, because a
    // function that returns a value cannot hold a fatal assertion.
    QString saveHeader(const QString& client, const QString& quotation, const QDate& from, const QDate& till,
                       const QString& user = QStringLiteral("ADMIN"))
    {
        // There are 23 positional arguments. The start date is sent twice, as the fourth and the
        // twenty-second, and the twenty-first is the minimum total that the refusal table below
        // sets to -5. A value added or dropped in the middle would shift everything after it.
        const QVariantMap row = firstRow(call(
            "acc_service_quotation_master_update",
            {C("TORVEKA"), C(client), C(quotation), D(from), D(till), C("DATA ENTRY"), C("MYR"), C("30 DAYS"),
             C("1 Test Road"), C(""), C("Shah Alam"), C("MY"), C("40000"), C(""), C(""), C("Ali"), C(""), C(user),
             C(""), C(""), N("0"), D(from), C("")}));
        EXPECT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
        return row.value("quotation_no").toString();
    }

    // A line of `type`; answers its number.
    int saveLine(const QString& quotation, const QString& client, const QString& type, const QString& group,
                 const QString& code, const QString& period, const QString& method, const QString& calculation,
                 const QString& free = QStringLiteral("NA"), const QString& freeDays = QString(),
                 const QString& minCharge = QString(), const QString& prorate = QStringLiteral("NA"),
                 const QString& rateMethod = QStringLiteral("TIER"), const QString& line = QString(),
                 const QString& minStorageDays = QString(), const QString& minChargeOption = QString())
    {
        // A blank line number asks for the next free one. The line is sent with the text "<code>
        // service", which differs from the catalogue's own description, so a test can tell which
        // of the two a getter answers. The factor is kept at 1, since zero is refused.
        const QVariantMap row = firstRow(call(
            "acc_service_quotation_detail_update2",
            {C("ADMIN"), C("TORVEKA"), C(client), C(quotation), N(line), C(group), C(code), C(code + " service"),
             C(period), C(method), C(""), N(minCharge), C(free), N(freeDays), N("1"), C(type), C(""), C(calculation),
             C("ACTUAL"), D(QVariant()), C(prorate), C(rateMethod), N(minStorageDays), C(minChargeOption), C(""), C(""),
             C("SR"), N("1"), C(""), C("N")}));
        EXPECT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
        return row.value("Line_No").toInt();
    }

    // The status is returned and not checked here, so the same helper serves accepted tiers and
    // refused ones. A tier takes either a fixed amount or a unit rate, with the other left blank,
    // and a blank upper bound leaves the tier open at the top.
    int saveTier(const QString& quotation, int line, const QString& grade, const QString& from, const QString& to,
                 const QString& fixed, const QString& rate, const QString& orderType = QString())
    {
        return status(call("acc_service_quotation_rate_update",
                           {C("ADMIN"), C("TORVEKA"), C(""), C(quotation), C(grade), N(QString::number(line)), C(""),
                            N(from), N(to), N(fixed), N(rate), N(""), C(""), C(orderType)}));
    }

    // Client BILLT with stock of known dates, and its active quotation: storage by the
    // pallet-day, non-bonded tiers 1.00 to 50 and 0.80 above, bonded 1.50; returns the
    // quotation and its storage line.
    QString storageClient(int* line, const QString& calculation = QStringLiteral("DAILY"),
                          const QString& method = QStringLiteral("PALLET"), const QString& freeDays = QString(),
                          const QString& minCharge = QString(), const QString& rateMethod = QStringLiteral("TIER"),
                          const QString& minStorageDays = QString(), const QString& minChargeOption = QString())
    {
        // The client row comes first, because the quotation saved below is refused for a client
        // that does not exist. The fixed name also means this helper can run only once on one
        // installation.
        sql("INSERT INTO client (client, client_name, company, warehouse, status) VALUES"
            " ('BILLT', 'Billing Test Co', 'TORVEKA', 'WH01', 'ACTIVE')");
        // Each row stands for one case: P1 is in store before February, P2 and P3 arrive during
        // it, P3 holds two items but is one pallet, one row has neither pallet nor date, PB is the
        // bonded stock and PX is empty. Nearly every expected figure of the storage tests is
        // derived from these rows, so changing a quantity or date here means working them all out
        // again.
        sql("INSERT INTO stock (client, item, warehouse, location, pallet, qty, received_at) VALUES"
            " ('BILLT', 'ITEM001', 'WH01', 'A-01-01-1', 'P1', 10, '2026-01-15 08:00:00'),"
            " ('BILLT', 'ITEM001', 'WH01', 'A-01-01-2', 'P2', 5, '2026-02-11 08:00:00'),"
            " ('BILLT', 'ITEM001', 'WH01', 'A-01-02-1', 'P3', 3, '2026-02-21 08:00:00'),"
            " ('BILLT', 'ITEM002', 'WH01', 'A-01-02-1', 'P3', 4, '2026-02-21 09:00:00'),"
            " ('BILLT', 'ITEM002', 'WH01', 'A-01-02-2', NULL, 2, NULL),"
            " ('BILLT', 'ITEM003', 'WH01', 'B-02-01-1', 'PB', 6, '2026-01-01 08:00:00'),"
            " ('BILLT', 'ITEM003', 'WH01', 'B-02-01-2', 'PX', 0, '2026-01-01 08:00:00')");
        // The validity covers the whole year, so the February period lies inside it whatever rule
        // a test sets on the line.
        const QString quotation = saveHeader(QStringLiteral("BILLT"), QString(), QDate(2026, 1, 1), QDate(2026, 12, 31));
        *line = saveLine(quotation, QStringLiteral("BILLT"), QStringLiteral("STORAGE"), QStringLiteral("STORAGE"),
                         QStringLiteral("STO001"), QStringLiteral("MONTHLY"), method, calculation,
                         freeDays.isEmpty() ? QStringLiteral("NA") : QStringLiteral("FIRST DAYS"), freeDays, minCharge,
                         QStringLiteral("NA"), rateMethod, QString(), minStorageDays, minChargeOption);
        // The tiers must be saved before the activation below, which refuses a quotation that has
        // a line without one. The two non-bonded tiers meet at 50 without counting as an overlap.
        // The stock gives 82 pallet-days, which reach the upper tier, while a peak of 4 pallets
        // stays in the lower.
        EXPECT_EQ(saveTier(quotation, *line, "NON-BONDED", "0", "50", "", "1"), 0);
        EXPECT_EQ(saveTier(quotation, *line, "NON-BONDED", "50", "99999999", "", "0.8"), 0);
        EXPECT_EQ(saveTier(quotation, *line, "BONDED", "0", "", "", "1.5"), 0);
        // Computations price from the active quotation, so a client left with a draft would be
        // refused.
        EXPECT_EQ(status(call("acc_service_quotation_activate", {C("TORVEKA"), C(quotation), C("ADMIN")})), 0);
        return quotation;
    }

    // Runs one computation over the period, February unless told otherwise, and returns its status
    // row. Many callers ignore that row and judge by activities(), so a refused computation shows
    // there as a missing or unchanged list.
    QVariantMap compute(const char* procedure, const QString& client, const QString& ref, const QString& type,
                        const QDate& from = kFebFirst, const QDate& to = kFebLast, const QString& check = "Y")
    {
        QStringList args{C(client), C(ref), C(type), D(from), D(to), C("ADMIN")};
        // Two more flags go to every procedure except the storage and task computation, which
        // takes six arguments. For that one the check parameter therefore has no effect. For
        // recorded services "Y" stops at a code without a rate and "N" bills the rest.
        if (QLatin1String(procedure) != QLatin1String("acc_billable_service_calculate"))
            args << C(check) << C("Y");
        return firstRow(call(procedure, args));
    }

    // The activities of a reference: "source|grade description|qty|rate|amount".
    QStringList activities(const QString& client, const QString& ref, const QString& status = QStringLiteral("WAITING"))
    {
        QStringList out;
        // The blank line number asks for all lines of the reference. Page 1 of 100 rows holds
        // everything these tests create; a test that computes more than 100 activities would see a
        // cut list.
        auto rs = ExecuteSQL(call("acc_billable_activity_get", {C(client), C(status), C(ref), N(""), N("1"), N("100")}));
        // A statement that gives no result set yields an empty list here, the same as a reference
        // without activities. The fields are compared as text, so the expected values carry no
        // trailing zeros: 42 and not 42.00.
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->Text("source_ref"), rs->Text("bill_code"), rs->Text("bill_qty"), rs->Text("unit_rate"),
                               rs->Text("amount")}
                       .join(u'|');
        return out;
    }
};

// ---- quotations --------------------------------------------------------------------------------

TEST_P(BillingServerTest, AHeaderIsNumberedReadBackAndRefusedWhenItCannotStand)
{
    const QString quotation = saveHeader(QStringLiteral("ACME"), QString(), QDate(2026, 3, 1), QDate(2026, 9, 30));
    EXPECT_EQ(quotation, "QT00000003"); // QT00000001 is DEMO's, QT00000002 ACME's
    const QVariantMap head = firstRow(call("acc_service_quotation_get", {C("TORVEKA"), C(""), C(quotation)}));
    EXPECT_EQ(head.value("Client").toString(), "ACME");
    EXPECT_EQ(head.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(head.value("valid_till").toDate(), QDate(2026, 9, 30));
    EXPECT_EQ(head.value("city").toString(), "Shah Alam");

    // The last member is used only in the failure output, to tell which row of the table failed.
    struct Refusal {
        QString client;
        QString quotation;
        QDate from;
        QDate till;
        QString minTotal;
        const char* why;
    };
    // Each row is wrong in one respect and otherwise acceptable, so the refusal can be pinned to
    // that one rule. The two rows with a quotation number try to amend: one under the wrong
    // client, one with a number that does not exist.
    const Refusal refusals[] = {
        {"NOBODY", "", QDate(2026, 3, 1), QDate(2026, 9, 30), "0", "unknown client"},
        {"ACME", "", QDate(2026, 9, 1), QDate(2026, 3, 1), "0", "validity backwards"},
        {"ACME", "", QDate(2026, 3, 1), QDate(2026, 9, 30), "-5", "negative minimum"},
        {"DEMO", quotation, QDate(2026, 3, 1), QDate(2026, 9, 30), "0", "another client's quotation"},
        {"ACME", "QT99", QDate(2026, 3, 1), QDate(2026, 9, 30), "0", "unknown quotation"},
    };
    for (const Refusal& r : refusals) {
        const QVariantMap row = firstRow(call(
            "acc_service_quotation_master_update",
            {C("TORVEKA"), C(r.client), C(r.quotation), D(r.from), D(r.till), C("DATA ENTRY"), C(""), C(""), C(""),
             C(""), C(""), C(""), C(""), C(""), C(""), C(""), C(""), C("ADMIN"), C(""), C(""), N(r.minTotal),
             D(r.from), C("")}));
        // A refusal also hands back the quotation number it was given: blank for a new quotation,
        // and unchanged for an amendment, even when that number is unknown.
        EXPECT_EQ(row.value("sqlstatus").toInt(), -1) << r.why;
        EXPECT_EQ(row.value("quotation_no").toString(), r.quotation) << r.why;
    }
    // An active quotation is amended by level 50 only (the clerk, who keeps quotations here,
    // signs on to try).
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('CLERK', 'mnuBilling')"));
    // The clerk's group was given the menu just before, so what is left to refuse the change is
    // the clerk's level and not a lack of access to the screen. The call runs under the clerk's
    // own sign-on, besides naming CLERK01 in the arguments.
    auto clerk = executeAsMaker(call("acc_service_quotation_master_update",
                          {C("TORVEKA"), C("DEMO"), C("QT00000001"), D(QDate(2026, 1, 1)), D(QDate(2026, 12, 31)),
                           C("ACTIVE"), C(""), C(""), C(""), C(""), C(""), C(""), C(""), C(""), C(""), C(""), C(""),
                           C("CLERK01"), C(""), C(""), N("0"), D(QDate(2026, 1, 1)), C("")}));
    // This must be a fatal check, since the next line reads through the pointer.
    ASSERT_TRUE(clerk && !clerk->Eof());
    EXPECT_NE(clerk->Fields(QStringLiteral("sqlstatus")).toInt(), 0);
}

// Follows one quotation from its first line to its closing. The order matters: the refused lines
// and tiers must leave nothing behind, which the tier count shows, and each deletion works on what
// the one before it left.
TEST_P(BillingServerTest, LinesAndTiersAreCheckedAndTheTierStartsFollowTheSavedTiers)
{
    const QString quotation = saveHeader(QStringLiteral("ACME"), QString(), QDate(2026, 3, 1), QDate(2026, 9, 30));
    const int line = saveLine(quotation, "ACME", "STORAGE", "STORAGE", "STO001", "MONTHLY", "PALLET", "DAILY");
    EXPECT_EQ(line, 1);
    // The line was saved with the text "STO001 service", yet trx_descr answers "Storage per
    // pallet": this column comes from the bill code's catalogue entry and not from the line.
    const QVariantMap loaded = firstRow(call("acc_service_quotation_detail_line_get",
                                             {C("TORVEKA"), C("ACME"), C(quotation), N("1")}));
    EXPECT_EQ(loaded.value("bill_type").toString(), "STORAGE");
    EXPECT_EQ(loaded.value("trx_descr").toString(), "Storage per pallet");
    EXPECT_EQ(loaded.value("billing_method").toString(), "PALLET");

    struct LineRefusal {
        QString type;
        QString code;
        QString factor;
        QString line;
        const char* why;
    };
    for (const LineRefusal& r : {LineRefusal{"NONE", "STO001", "1", "", "unknown service type"},
                                 LineRefusal{"STORAGE", "ZZZ", "1", "", "unknown bill code"},
                                 LineRefusal{"STORAGE", "STO001", "0", "", "zero factor"},
                                 LineRefusal{"STORAGE", "STO001", "1", "9", "unknown line"}}) {
        const QVariantMap row = firstRow(call(
            "acc_service_quotation_detail_update2",
            {C("ADMIN"), C("TORVEKA"), C("ACME"), C(quotation), N(r.line), C("STORAGE"), C(r.code), C(""),
             C("MONTHLY"), C("PALLET"), C(""), N(""), C("NA"), N(""), N(r.factor), C(r.type), C(""), C(""), C(""),
             D(QVariant()), C(""), C(""), N(""), C(""), C(""), C(""), C(""), N(""), C(""), C("N")}));
        EXPECT_EQ(row.value("sqlstatus").toInt(), -1) << r.why;
        // Only the presence of the column is checked: a refused line still answers Line_No, so a
        // caller can read it without testing the status first.
        EXPECT_TRUE(row.contains("Line_No")) << r.why;
    }

    // Tiers of one grade may touch but not overlap. 0 to 100 and 100 to 500 stand side by side,
    // while 50 to 200 cuts into both. The three refusals after it lie above 500 or run backwards,
    // so each breaks a rule of its own.
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "0", "100", "", "1.2"), 0);
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "100", "500", "", "1.0"), 0);
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "50", "200", "", "1.0"), -1);    // overlaps
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "500", "600", "10", "1.0"), -1); // rate and fixed
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "500", "600", "", "-1"), -1);    // negative
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "500", "400", "", "1"), -1);     // backwards
    // The list answers the starts open to a next tier: 0 and then the upper bound of each saved
    // tier. With 0 to 100 and 100 to 500 saved, this gives 0, 100 and 500.
    EXPECT_EQ(columnValues(call("acc_service_quotation_rate_range_to_get", {C("TORVEKA"), C(quotation), C("NON-BONDED"), N("1")}),
                           "range_to"),
              (QStringList{"0", "100", "500"}));
    // A grade without tiers gives no rows at all, not even the 0, so a caller has to supply the
    // first start itself.
    EXPECT_EQ(rowCount(call("acc_service_quotation_rate_range_to_get", {C("TORVEKA"), C(quotation), C("BONDED"), N("1")})), 0);
    // A blank grade asks for the tiers of every grade. Two rows prove that none of the four
    // refused tiers was stored.
    EXPECT_EQ(rowCount(call("acc_service_quotation_rate_get", {C("TORVEKA"), C(quotation), C(""), C(""), N("1")})), 2);

    // The tab key tells the three deletions apart.
    EXPECT_EQ(status(call("acc_service_quotation_delete2",
                          {C("ADMIN"), C("RATE"), C("TORVEKA"), C(quotation), N("1"), C("NON-BONDED"), C(""), N("100")})),
              0);
    // A tier is found by its start: 100 removed the tier from 100 to 500, and the one from 0 to
    // 100 remains.
    EXPECT_EQ(rowCount(call("acc_service_quotation_rate_get", {C("TORVEKA"), C(quotation), C(""), C(""), N("1")})), 1);
    // The line goes although it still has a tier. Deleting it a second time is refused, since a
    // line that is not there counts as an error and not as already done.
    EXPECT_EQ(status(call("acc_service_quotation_delete2", {C("ADMIN"), C("DETAIL"), C("TORVEKA"), C(quotation), N("1")})), 0);
    EXPECT_EQ(status(call("acc_service_quotation_delete2", {C("ADMIN"), C("DETAIL"), C("TORVEKA"), C(quotation), N("1")})), -1);
    // Deleting the header does not remove the quotation: it can still be read afterwards, with the
    // status CLOSED.
    EXPECT_EQ(status(call("acc_service_quotation_delete2", {C("ADMIN"), C("HEADER"), C("TORVEKA"), C(quotation)})), 0);
    EXPECT_EQ(firstRow(call("acc_service_quotation_get", {C("TORVEKA"), C(""), C(quotation)})).value("Status").toString(),
              "CLOSED");
}

TEST_P(BillingServerTest, ActivationNeedsATierOnEveryLineAndSupersedesTheEarlierQuotation)
{
    // DEMO already has the active quotation QT00000001, so the same test can show both what
    // activation demands and what it does to the quotation before it.
    const QString quotation = saveHeader(QStringLiteral("DEMO"), QString(), QDate(2026, 3, 1), QDate(2026, 12, 31));
    // Only the text is built here. Each status(activate) or said(activate) below is a new attempt,
    // and its answer depends on what has been saved by then.
    const QString activate = call("acc_service_quotation_activate", {C("TORVEKA"), C(quotation), C("ADMIN")});
    EXPECT_EQ(status(activate), -1); // no lines
    const int line = saveLine(quotation, "DEMO", "FIXED", "HANDLING", "FIX001", "MONTHLY", "", "");
    EXPECT_TRUE(said(activate).contains(QStringLiteral("Lines without a tier: 1"))) << said(activate).toStdString();
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "0", "", "400", ""), 0);
    EXPECT_EQ(saveTier(quotation, line, "NON-BONDED", "0", "", "", "4"), -1); // a fixed fee takes no unit rate
    // Two different counts: the client has three billing groups, while this quotation uses one,
    // the HANDLING group of its single line.
    EXPECT_EQ(firstRow(call("billing_group_client_count", {C("BILL GROUP"), C("DEMO")})).value("cltbg_count").toInt(), 3);
    EXPECT_EQ(firstRow(call("billing_group_count", {C("DEMO"), C(quotation)})).value("bg_count").toInt(), 1);
    const QVariantMap row = firstRow(activate);
    EXPECT_EQ(row.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(row.value("Status").toString(), "ACTIVE");
    // Activating the new quotation changes the old one in the same step, so DEMO is not left with
    // two active quotations.
    EXPECT_EQ(firstRow(call("acc_service_quotation_get", {C("TORVEKA"), C(""), C("QT00000001")})).value("Status").toString(),
              "SUPERSEDED");
    EXPECT_EQ(status(activate), -1); // already active
}

// ---- computations ---------------------------------------------------------------------------------

TEST_P(BillingServerTest, StorageIsPricedByPalletDaysGradeAndTier)
{
    int line = 0;
    // The default rules charge by day and pallet. Under TIER the tier reached by the total prices
    // the whole quantity: 82 times 0.80 is 65.60, not 50 at 1.00 and the rest at 0.80. Bonded
    // stock is priced apart by its own tier: 28 times 1.50 is 42.
    storageClient(&line);
    const QVariantMap answer = compute("acc_billable_service_calculate", "BILLT", "BR-T1", "STORAGE");
    EXPECT_EQ(answer.value("sqlstatus").toInt(), 0) << answer.value("sqlmsg").toString().toStdString();
    // Non-bonded: P1 28 days, P2 from the 11th 18, P3 (two rows, one pallet) from the 21st
    // 8, the row without pallet or date 28: 82 pallet-days, above 50 at 0.80. Bonded: PB 28
    // days at 1.50. The empty PX is not in store.
    EXPECT_EQ(activities("BILLT", "BR-T1"), (QStringList{"WH01|STO001|28|1.5|42", "WH01|STO001|82|0.8|65.6"}));
    const QVariantMap ref = firstRow(call("acc_billable_activity_get", {C("BILLT"), C("WAITING"), C("BR-T1"), N("1")}));
    EXPECT_EQ(ref.value("date_from").toDate(), kFebFirst);
    EXPECT_EQ(ref.value("status").toString(), "WAITING");

    // Computing again replaces what the type computed before.
    compute("acc_billable_service_calculate", "BILLT", "BR-T1", "STORAGE");
    // Still two activities and not four, because the second run removes the STORAGE activities of
    // this reference before writing its own.
    EXPECT_EQ(activities("BILLT", "BR-T1").size(), 2);
    // The code -80000 says that the period has been computed but not yet billed. Once it is billed
    // the same check answers -1, as the debit note test shows, so callers must tell the two apart.
    EXPECT_EQ(status(call("billable_activity_computed_check",
                          {C("ADMIN"), C("BILLT"), C("STORAGE"), D(kFebFirst), D(kFebLast)})),
              -80000);
}

// One way of charging the stock of storageClient, with the non-bonded activity it should give. An
// empty string leaves a rule unset. The minimum storage days come last with a default, so rows
// that do not use them can leave them out.
struct StorageRule {
    const char* calculation;
    const char* method;
    const char* freeDays;
    const char* minCharge;
    const char* rateMethod;
    const char* nonBonded; // qty|rate|amount
    const char* minStorageDays = "";
};

TEST_P(BillingServerTest, StorageRulesOfCalculationMethodFreeDaysMinimumAndSteps)
{
    // The quantities start from the 82 pallet-days worked out above. PEAK counts the 4 pallets in
    // store together at the end, and AVERAGE is 82 / 28 = 2.9286. Ten free days take off 28 in
    // all, leaving 54; P3 loses just its 8 days and does not go below zero. UNIT weighs the days
    // by pieces: 10 x 28 + 5 x 18 + 7 x 8 + 2 x 28 = 482.
    const StorageRule rules[] = {
        {"PEAK", "PALLET", "", "", "TIER", "4|1|4"},
        {"AVERAGE", "PALLET", "", "", "TIER", "2.9286|1|2.93"},
        {"DAILY", "PALLET", "10", "", "TIER", "54|0.8|43.2"},
        {"DAILY", "UNIT", "", "", "TIER", "482|0.8|385.6"},
        {"DAILY", "PALLET", "", "70", "TIER", "82|0.8537|70"},
        {"DAILY", "PALLET", "", "", "STEP", "82|0.922|75.6"},
        // Fifteen days at least: P3, in store from the 21st for 8 days, is charged 7 more;
        // stock in store from before the period is not touched, nor by PEAK.
        {"DAILY", "PALLET", "", "", "TIER", "89|0.8|71.2", "15"},
        {"PEAK", "PALLET", "", "", "TIER", "4|1|4", "15"},
    };
    for (const StorageRule& r : rules) {
        SCOPED_TRACE(std::string(r.calculation) + " " + r.method + " free " + r.freeDays + " min " + r.minCharge + " "
                     + r.rateMethod);
        // Every rule gets an installation of its own, because storageClient inserts the same
        // client and stock each time. Without this the second rule would meet the rows and the
        // quotation of the first.
        BillingServerTest::SetUp();
        int line = 0;
        storageClient(&line, QLatin1String(r.calculation), QLatin1String(r.method), QLatin1String(r.freeDays),
                      QLatin1String(r.minCharge), QLatin1String(r.rateMethod), QLatin1String(r.minStorageDays));
        // Where the amount does not follow from one tier, the unit rate is worked back from it.
        // With a minimum of 70 the 65.60 is raised to 70, and 70 / 82 gives 0.8537. STEP prices
        // each part in its own tier: 50 x 1.00 + 32 x 0.80 = 75.60, and 75.60 / 82 gives 0.922.
        compute("acc_billable_service_calculate", "BILLT", "BR-T1", "STORAGE");
        const QStringList lines = activities("BILLT", "BR-T1");
        // Fatal, because last() below must not be called on an empty list. The bonded activity is
        // listed first, so the last one is the non-bonded activity that the table describes.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.last(), QStringLiteral("WH01|STO001|") + QLatin1String(r.nonBonded));
    }
}

TEST_P(BillingServerTest, FixedFeesCountThePeriodsAndProRateByDays)
{
    const QString quotation = saveHeader(QStringLiteral("ACME"), QString(), QDate(2026, 1, 1), QDate(2026, 12, 31));
    // Two lines of one quotation may carry the same bill code. They differ only in the pro-rate,
    // NA against DAYS, so each gives its own activity and the two can be compared over the same
    // period.
    const int whole = saveLine(quotation, "ACME", "FIXED", "HANDLING", "FIX001", "MONTHLY", "", "");
    const int daily = saveLine(quotation, "ACME", "FIXED", "HANDLING", "FIX001", "MONTHLY", "", "", "NA", "", "",
                               "DAYS");
    EXPECT_EQ(saveTier(quotation, whole, "NON-BONDED", "0", "", "500", ""), 0);
    EXPECT_EQ(saveTier(quotation, daily, "NON-BONDED", "0", "", "310", ""), 0);
    ASSERT_EQ(status(call("acc_service_quotation_activate", {C("TORVEKA"), C(quotation), C("ADMIN")})), 0);
    // February whole and half of March.
    compute("acc_service_flat_charge_update", "ACME", "BR-F1", "FIXED", kFebFirst, QDate(2026, 3, 15));
    // Without pro-rate a month that has begun counts in full, so February and half of March are 2
    // periods and 1000. By days the count is 1 + 15 / 31 = 1.4839. The quantity is rounded to four
    // decimals before it is multiplied: 1.4839 x 310 = 460.009, hence 460.01 and not 460.00.
    EXPECT_EQ(activities("ACME", "BR-F1"),
              (QStringList{QStringLiteral("%1|FIX001|2|500|1000").arg(quotation),
                           QStringLiteral("%1|FIX001|1.4839|310|460.01").arg(quotation)}));
}

// The minimum-charge option "MINIMUM" makes the minimum the least the line costs over the
// whole computation: the line's activities are priced without it, and one more activity
// makes up what they fall short.
TEST_P(BillingServerTest, TheMinimumOptionChargesTheLinesTotalAtLeast)
{
    int line = 0;
    const QString quotation = storageClient(&line, QStringLiteral("DAILY"), QStringLiteral("PALLET"), QString(),
                                            QStringLiteral("200"), QStringLiteral("TIER"), QString(),
                                            QStringLiteral("MINIMUM"));
    compute("acc_billable_service_calculate", "BILLT", "BR-T1", "STORAGE");
    // The two activities come to 42 + 65.60 = 107.60, which is 92.40 short of 200. The difference
    // is one activity of quantity 1 with the quotation as its source, since it belongs to no
    // warehouse or grade. Both storage activities keep their normal rates, unlike under the plain
    // minimum charge, where the rate itself is raised.
    EXPECT_EQ(activities("BILLT", "BR-T1"),
              (QStringList{"WH01|STO001|28|1.5|42", "WH01|STO001|82|0.8|65.6",
                           QStringLiteral("%1|STO001|1|92.4|92.4").arg(quotation)}));
}

// FLAT lines are a flat fee once per computation, computed with the fixed charges (the
// screen's FIXED) under their own type, whatever the length of the period.
TEST_P(BillingServerTest, AFlatFeeIsChargedOncePerComputation)
{
    const QString quotation = saveHeader(QStringLiteral("ACME"), QString(), QDate(2026, 1, 1), QDate(2026, 12, 31));
    // The two lines are alike in code, group and period and differ only in type, so any difference
    // in the count comes from FIXED against FLAT.
    const int fixed = saveLine(quotation, "ACME", "FIXED", "HANDLING", "FIX001", "MONTHLY", "", "");
    const int flat = saveLine(quotation, "ACME", "FLAT", "HANDLING", "FIX001", "MONTHLY", "", "");
    EXPECT_EQ(saveTier(quotation, fixed, "NON-BONDED", "0", "", "500", ""), 0);
    EXPECT_EQ(saveTier(quotation, flat, "NON-BONDED", "0", "", "150", ""), 0);
    ASSERT_EQ(status(call("acc_service_quotation_activate", {C("TORVEKA"), C(quotation), C("ADMIN")})), 0);
    const QVariantMap answer =
        compute("acc_service_flat_charge_update", "ACME", "BR-F1", "FIXED", kFebFirst, QDate(2026, 3, 31));
    ASSERT_EQ(answer.value("sqlstatus").toInt(), 0) << answer.value("sqlmsg").toString().toStdString();
    const QStringList twoMonths = activities("ACME", "BR-F1");
    // February and March are two periods for the FIXED line, 2 x 500, while the FLAT line is
    // charged once, 1 x 150.
    EXPECT_EQ(twoMonths, (QStringList{QStringLiteral("%1|FIX001|2|500|1000").arg(quotation),
                                      QStringLiteral("%1|FIX001|1|150|150").arg(quotation)}));
    // The activity list does not show the service type, so the table is read directly. The fee
    // must be stored as FLAT although FIXED was asked for, or a later FLAT computation could not
    // find and replace it.
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM acc_billable_activity WHERE bill_ref = 'BR-F1'"
                                    " AND service_type = 'FLAT'")
                  .toInt(),
              1);
    // Computing again replaces both types' activities; a FLAT computation alone its own.
    compute("acc_service_flat_charge_update", "ACME", "BR-F1", "FIXED", kFebFirst, QDate(2026, 3, 31));
    EXPECT_EQ(activities("ACME", "BR-F1"), twoMonths);
    compute("acc_service_flat_charge_update", "ACME", "BR-F1", "FLAT", kFebFirst, QDate(2026, 3, 31));
    // The same list after a FLAT run shows two things: the flat fee was replaced and not added a
    // second time, and the FIXED activity was left alone.
    EXPECT_EQ(activities("ACME", "BR-F1"), twoMonths);
}

TEST_P(BillingServerTest, RecordedServicesTransportLoadsAndWarehouseTasks)
{
    // Ad hoc: a recorded code without a rate is reported first; "N" bills the others.
    QVariantMap answer = compute("acc_service_adhoc_update", "DEMO", "BR-A1", "ADHOC");
    // With the check on, the computation stops at -100, names the code without a rate and writes
    // nothing, not even the services it could have priced.
    EXPECT_EQ(answer.value("sqlstatus").toInt(), -100);
    EXPECT_TRUE(answer.value("sqlmsg2").toString().contains("HDL001"));
    EXPECT_TRUE(activities("DEMO", "BR-A1").isEmpty());
    answer = compute("acc_service_adhoc_update", "DEMO", "BR-A1", "ADHOC", kFebFirst, kFebLast, "N");
    EXPECT_EQ(answer.value("sqlstatus").toInt(), 0);
    const QStringList adhoc{"RC00000001|ADH001|120|2.5|300", "RC00000002|ADH001|40|2.5|100"};
    // The recorded quantities at the rate of 2.50: 120 gives 300 and 40 gives 100. Each recorded
    // service keeps its own activity, with the record's number as its source.
    EXPECT_EQ(activities("DEMO", "BR-A1"), adhoc);
    compute("acc_service_adhoc_update", "DEMO", "BR-A1", "ADHOC", kFebFirst, kFebLast, "N");
    // A service already billed under this same reference counts again when the reference is
    // recomputed. If it stayed excluded, the second run would empty the list.
    EXPECT_EQ(activities("DEMO", "BR-A1"), adhoc);
    // Billed services do not come again under another reference.
    compute("acc_service_adhoc_update", "DEMO", "BR-A2", "ADHOC", kFebFirst, kFebLast, "N");
    EXPECT_TRUE(activities("DEMO", "BR-A2").isEmpty());

    // Only LR90 is to be billed: LR91 is still open, and LR92 is loaded but dated in March,
    // outside the period.
    sql("INSERT INTO load_reference (load_ref, warehouse, client, route, vehicle, status, load_date) VALUES"
        " ('LR90', 'WH01', 'DEMO', 'R1', 'WXY 1234', 'DESPATCHED', '2026-02-10'),"
        " ('LR91', 'WH01', 'DEMO', 'R2', 'PKN 5678', 'OPEN', '2026-02-12'),"
        " ('LR92', 'WH01', 'DEMO', 'R2', 'PKN 5678', 'LOADED', '2026-03-02')");
    compute("acc_billable_transport_calculate", "DEMO", "BR-A1", "TRANSPORT");
    // WO90 and WO91 write the same task type in two ways, the bare letter and the letter with its
    // name, and both must count as picking. WO92 is of another type, and WO93 has not been
    // finished.
    sql("INSERT INTO wo_stock_movement (wo_no, client, task_type, qty, status, order_no, created_at) VALUES"
        " ('WO90', 'DEMO', 'P', 5, 'CLOSED', 'SO1', '2026-02-03 10:00:00'),"
        " ('WO91', 'DEMO', 'P - Picking', 7, 'CLOSED', 'SO1', '2026-02-04 10:00:00'),"
        " ('WO92', 'DEMO', 'S', 9, 'CLOSED', '', '2026-02-04 10:00:00'),"
        " ('WO93', 'DEMO', 'P', 1, 'WAITING', 'SO2', '2026-02-05 10:00:00')");
    ASSERT_EQ(status(call("util_movements_history_closing_qty_update", {C("DEMO"), D(kFebFirst)})), 0);
    compute("acc_billable_service_calculate", "DEMO", "BR-A1", "SYSTEM");
    // The picking quantity is the number of tasks, 2, and not the 12 pieces moved, so the amount
    // is 2 x 0.80 = 1.60. All three types share the reference BR-A1, and each computation replaces
    // only its own type, which is why the ad-hoc lines are still there.
    EXPECT_EQ(activities("DEMO", "BR-A1"),
              (adhoc + QStringList{"LR90|TRN001|1|180|180", "PICK|SYS001|2|0.8|1.6"}));
}

TEST_P(BillingServerTest, TheChecksBeforeAComputation)
{
    // The count includes both the asked day and the last day of validity. The quotation ends on 15
    // November 2026, 287 days after 1 February, so the answer is 288.
    EXPECT_EQ(firstRow(call("client_quotation_validity_check", {C("ADMIN"), C("DEMO"), D(kFebFirst)}))
                  .value("day_to_expiry")
                  .toInt(),
              kFebFirst.daysTo(QDate(2026, 3, 15).addDays(245)) + 1);
    // An expired client is not given a negative count: the answer stays at 0, and the message
    // tells the reason.
    const QVariantMap expired = firstRow(call("client_quotation_validity_check", {C("ADMIN"), C("DEMO2"), D(kFebFirst)}));
    EXPECT_EQ(expired.value("day_to_expiry").toInt(), 0);
    EXPECT_FALSE(expired.value("sqlmsg").toString().isEmpty());
    EXPECT_EQ(status(call("acc_billing_group_check", {C("DEMO")})), 0);
    EXPECT_EQ(status(call("open_bill_ref_check", {C("DEMO")})), 0);
    // The 1 stands for a question and not for a refusal: open orders are pointed out, and the user
    // decides whether to go on.
    EXPECT_EQ(status(call("open_order_check", {C("DEMO"), D(QDate(2026, 3, 15))})), 1);
    // The same active quotation is found for a day inside its validity and not for one before it,
    // so the status alone does not make its lines usable.
    EXPECT_EQ(rowCount(call("acc_service_charge_info_get",
                            {C("TORVEKA"), C("DEMO"), C(""), C("ACTIVE"), C("STORAGE"), D(kFebFirst)})),
              1);
    EXPECT_EQ(rowCount(call("acc_service_charge_info_get",
                            {C("TORVEKA"), C("DEMO"), C(""), C("ACTIVE"), C("STORAGE"), D(QDate(2025, 1, 1))})),
              0);
    // No quotation, no computation.
    EXPECT_EQ(compute("acc_billable_service_calculate", "DEMO2", "BR-X", "STORAGE").value("sqlstatus").toInt(), -1);
    // A blank reference is refused here, whereas the manual entry of an activity makes a new
    // reference out of it.
    EXPECT_EQ(compute("acc_billable_service_calculate", "DEMO", "", "STORAGE").value("sqlstatus").toInt(), -1);
}

// ---- maintenance, billing references, debit notes ------------------------------------------------

TEST_P(BillingServerTest, ActivitiesAreAddedAmendedPagedAndDeleted)
{
    compute("acc_service_adhoc_update", "DEMO", "BR-M1", "ADHOC", kFebFirst, kFebLast, "N");
    // A line typed by hand under the reference, and one without any: a new reference.
    auto update = [this](const QString& ref, const QString& line, const QString& rowId, const QString& qty) {
        // The blanks decide what happens. Without a line and row id an activity is added, and with
        // both it is amended. The amount is left to the procedure, which gets only the quantity
        // and the rate of 2.50.
        return firstRow(call("acc_billable_activity_update",
                             {C("DEMO"), C(ref), C("MANUAL"), N(line), C("HANDLING"), C("ADH001"), C("Extra labels"),
                              C("EA"), N(qty), C("MYR"), N("2.5"), C(""), C(""), N(""), C("WAITING"), C("ADMIN"), C(""),
                              C(rowId)}));
    };
    QVariantMap row = update("BR-M1", "", "", "4");
    EXPECT_EQ(row.value("sqlstatus").toInt(), 0);
    // Numbering goes on after the two computed lines, whatever their type. Under the new reference
    // made next it starts again at 1.
    EXPECT_EQ(row.value("Line_No").toInt(), 3);
    row = update("", "", "", "1");
    EXPECT_EQ(row.value("sqlstatus").toInt(), 0);
    EXPECT_FALSE(row.value("bill_ref").toString().isEmpty());
    EXPECT_EQ(row.value("Line_No").toInt(), 1);

    QVariantMap third = firstRow(call("acc_billable_activity_get", {C("DEMO"), C("WAITING"), C("BR-M1"), N("3")}));
    // Worked out from what was typed: 4 x 2.50 = 10.
    EXPECT_EQ(third.value("amount").toDouble(), 10.0);
    const QString rowId = third.value("row_id").toString();
    EXPECT_EQ(update("BR-M1", "3", rowId, "8").value("sqlstatus").toInt(), 0);
    EXPECT_EQ(firstRow(call("acc_billable_activity_line_get", {C("DEMO"), C("MANUAL"), N("3"), C(rowId)}))
                  .value("bill_qty")
                  .toDouble(),
              8.0);

    // Two lines a page: page 2 of 2 is the third line.
    const QString page2 = call("acc_billable_activity_get", {C("DEMO"), C("WAITING"), C("BR-M1"), N(""), N("2"), N("2")});
    EXPECT_EQ(columnValues(page2, "line_no"), QStringList{"3"});
    EXPECT_EQ(columnValues(page2, "last_page"), QStringList{"2"});
    EXPECT_EQ(columnValues(call("acc_billable_activity_get", {C("DEMO"), C("WAITING"), C("BR-M1"), N(""), N("9"), N("2")}),
                           "line_no"),
              QStringList{"3"});

    EXPECT_EQ(status(call("acc_billable_activity_delete", {C("DEMO"), C("BR-M1"), N("3"), C("ADMIN"), C(rowId)})), 0);
    const QString first = firstRow(call("acc_billable_activity_get", {C("DEMO"), C("WAITING"), C("BR-M1"), N("1")}))
                              .value("row_id")
                              .toString();
    EXPECT_EQ(status(call("acc_billable_activity_row_delete", {N(first), C("ADMIN")})), 0);
    EXPECT_EQ(rowCount(call("acc_billable_activity_get", {C("DEMO"), C("WAITING"), C("BR-M1"), N(""), N("1"), N("20")})), 1);
    // The recorded service of the deleted line may be billed again.
    compute("acc_service_adhoc_update", "DEMO", "BR-M2", "ADHOC", kFebFirst, kFebLast, "N");
    // Only RC00000001 comes back. RC00000002 is still held by the remaining line of BR-M1 and must
    // not be billed twice.
    EXPECT_EQ(activities("DEMO", "BR-M2"), QStringList{"RC00000001|ADH001|120|2.5|300"});
    // A blank line number deletes everything under the reference, so a caller that means one line
    // must be sure to send its number.
    EXPECT_EQ(status(call("acc_billable_activity_delete", {C("DEMO"), C("BR-M1"), N(""), C("ADMIN")})), 0);
    EXPECT_TRUE(activities("DEMO", "BR-M1").isEmpty());
}

TEST_P(BillingServerTest, CloseReopenAndGenerateKeepTheReferencesStatus)
{
    compute("acc_service_adhoc_update", "DEMO", "BR-D1", "ADHOC", kFebFirst, kFebLast, "N");
    // Closing, reopening and generating take the same four arguments, so the steps below differ
    // only in the procedure called.
    const QStringList ref{C("TORVEKA"), C("DEMO"), C("BR-D1"), C("ADMIN")};
    QVariantMap row = firstRow(call("acc_dn_service_create", ref));
    // A debit note can be made only from a closed reference. The refusal also answers the current
    // status, so the caller can show where the reference stands.
    EXPECT_EQ(row.value("sqlstatus").toInt(), -1); // still open
    EXPECT_EQ(row.value("Status").toString(), "WAITING");

    row = firstRow(call("acc_billable_activity_bill_ref_close", ref));
    EXPECT_EQ(row.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(row.value("Status").toString(), "CLOSED");
    EXPECT_TRUE(row.contains("SQLmsgs"));
    // Closing twice is refused, while the activities themselves have moved to CLOSED together with
    // the reference.
    EXPECT_EQ(firstRow(call("acc_billable_activity_bill_ref_close", ref)).value("sqlstatus").toInt(), -1);
    EXPECT_EQ(activities("DEMO", "BR-D1", "CLOSED").size(), 2);
    // A closed reference is not amended.
    EXPECT_EQ(status(call("acc_billable_activity_delete", {C("DEMO"), C("BR-D1"), N(""), C("ADMIN")})), -1);

    row = firstRow(call("acc_billable_activity_bill_ref_reopen", ref));
    EXPECT_EQ(row.value("Status").toString(), "WAITING");
    // The reference must be closed again after the reopening, or the debit note below would be
    // refused as it was at the start.
    ASSERT_EQ(firstRow(call("acc_billable_activity_bill_ref_close", ref)).value("sqlstatus").toInt(), 0);

    row = firstRow(call("acc_dn_service_create", ref));
    ASSERT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
    const QString note = row.value("debit_note").toString();
    EXPECT_EQ(note, "DN00000004"); // after the demo's three notes
    EXPECT_EQ(row.value("Status").toString(), "BILLED");
    EXPECT_EQ(activities("DEMO", "BR-D1", "BILLED").size(), 2);
    // The note's number is written on the activity itself, so a billed line can be traced to its
    // debit note.
    EXPECT_EQ(firstRow(call("acc_billable_activity_get", {C("DEMO"), C("BILLED"), C("BR-D1"), N("1")}))
                  .value("debit_note")
                  .toString(),
              note);
    // Billed: neither reopened nor generated again, nor computed again.
    EXPECT_EQ(status(call("acc_billable_activity_bill_ref_reopen", ref)), -1);
    // A repeated request makes no second note but answers the number of the existing one. A caller
    // that has lost the first answer can therefore ask again.
    EXPECT_EQ(firstRow(call("acc_dn_service_create", ref)).value("debit_note").toString(), note);
    EXPECT_EQ(status(call("billable_activity_computed_check", {C("ADMIN"), C("DEMO"), C("ADHOC"), D(kFebFirst), D(kFebLast)})),
              -1);
}

// The questions and messages the screen shows as they stand: the open-order warning asks
// its question, and a debit note's total names the tax it adds to the lines.
TEST_P(BillingServerTest, TheOpenOrderWarningAsksAndTheDebitNoteNamesItsTax)
{
    // The date is the pinned today. The question is the end of the detail text, so the screen can
    // show that text as it is and only wait for the answer.
    const QVariantMap open = firstRow(call("open_order_check", {C("DEMO"), D(QDate(2026, 3, 15))}));
    ASSERT_EQ(open.value("sqlstatus").toInt(), 1);
    EXPECT_TRUE(open.value("sqlmsg2").toString().endsWith("Continue with computation?"))
        << open.value("sqlmsg2").toString().toStdString();

    compute("acc_service_adhoc_update", "DEMO", "BR-T1", "ADHOC", kFebFirst, kFebLast, "N");
    const QStringList ref{C("TORVEKA"), C("DEMO"), C("BR-T1"), C("ADMIN")};
    ASSERT_EQ(status(call("acc_billable_activity_bill_ref_close", ref)), 0);
    const QVariantMap row = firstRow(call("acc_dn_service_create", ref));
    ASSERT_EQ(row.value("sqlstatus").toInt(), 0) << row.value("sqlmsg").toString().toStdString();
    // The anchors make the pattern cover the whole message, so any other wording fails the test.
    // The name hides the fixture's said() inside this test, which is why the failure texts here
    // read the row directly.
    const QRegularExpression said(QStringLiteral("^(\\d+) lines, amount ([0-9.]+), tax ([0-9.]+), total ([0-9.]+)$"));
    const QRegularExpressionMatch m = said.match(row.value("sqlmsg2").toString());
    // Fatal, because captured() on a failed match gives empty strings, which would read as zero
    // and hide the real reason.
    ASSERT_TRUE(m.hasMatch()) << row.value("sqlmsg2").toString().toStdString();
    const double lines = m.captured(2).toDouble();
    const double tax = m.captured(3).toDouble();
    // The amounts are decimals parsed into doubles, so the sum is compared within a small margin.
    // The check on the tax afterwards keeps the equation from passing with a tax of zero.
    EXPECT_NEAR(lines + tax, m.captured(4).toDouble(), 0.001);
    EXPECT_GT(tax, 0);
}

TEST_P(BillingServerTest, TheLookUpKindsAndTheExtendedGetters)
{
    // Gives the look-ups a reference that is still waiting, with two activities from recorded
    // services, for BILLREF and BILLABLE to find.
    compute("acc_service_adhoc_update", "DEMO", "BR-L1", "ADHOC", kFebFirst, kFebLast, "N");
    // The first argument names the kind, and the meaning of the rest depends on it. The values are
    // all sent as text, in the order given.
    auto kind = [this](const QString& name, const QStringList& values, const char* column) {
        QStringList args{C(name)};
        for (const QString& v : values)
            args << C(v);
        return columnValues(call("frmPopupHelp_grid_get", args), QString::fromLatin1(column));
    };
    // BILLREF is asked in two forms, with the company first or with the client first. The
    // procedure has to tell them apart by their arguments, and in both the last value is the
    // beginning of the reference.
    EXPECT_EQ(kind("BILLREF", {"TORVEKA", "DEMO", ""}, "Bill_Ref"), QStringList{"BR-L1"});
    EXPECT_EQ(kind("BILLREF", {"DEMO", "BR-L"}, "Bill_Ref"), QStringList{"BR-L1"});
    EXPECT_TRUE(kind("BILLREF", {"DEMO", "XX"}, "Bill_Ref").isEmpty());
    EXPECT_EQ(kind("QUOTATION", {"TORVEKA", "CURRENT", "ADMIN", "DEMO"}, "Quotation"), QStringList{"QT00000001"});
    EXPECT_EQ(kind("BILL GROUP", {"DEMO"}, "Billing_Group"), (QStringList{"HANDLING", "STORAGE", "TRANSPORT"}));
    EXPECT_EQ(kind("BILLABLE", {"DEMO", "RC", "WAITING"}, "Source_Ref"), (QStringList{"RC00000001", "RC00000002"}));

    // Without a method the list gives the methods of the service type; with one, as in the next
    // check, it gives the units that method can be billed in.
    EXPECT_EQ(columnValues(call("acc_service_bill_uom_get", {C("STORAGE")}), "billing_method"),
              (QStringList{"CBM", "PALLET", "UNIT"}));
    EXPECT_EQ(columnValues(call("acc_service_bill_uom_get", {C("STORAGE"), C("PALLET")}), "bill_uom"),
              (QStringList{"PALLET", "PALLET-DAY"}));
    const QVariantMap client = firstRow(call("get_client", {C("DEMO")}));
    EXPECT_EQ(client.value("payment_term").toString(), "30 DAYS");
    EXPECT_EQ(client.value("Currency").toString(), "MYR");
    EXPECT_EQ(client.value("Town").toString(), "Kuala Lumpur");
    // Called by its bare name, without a client, the getter lists them all instead of refusing.
    EXPECT_GE(rowCount(QStringLiteral("get_client")), 2);
    // The codes on the client's quotation are "quoted" for the client.
    EXPECT_TRUE(columnValues(call("acc_trx_code_get", {C("TORVEKA"), C("AR%"), C("%"), C("DEMO"), C("Y"), C("")}),
                             "trx_code")
                    .contains("FIX001"));
    // The quantity chooses the tier: SYS001 costs 0.60 at 2000, whereas the two picking tasks of
    // the earlier test were priced at 0.80.
    EXPECT_EQ(firstRow(call("acc_bill_code_rate_get", {C("DEMO"), C("HANDLING"), C("SYS001"), D(kFebFirst), N("2000")}))
                  .value("unit_rate")
                  .toDouble(),
              0.6);
    EXPECT_EQ(columnValues(call("acc_billing_code_get", {C("DEMO"), C("HANDLING")}), "bill_code"),
              (QStringList{"ADH001", "FIX001", "SYS001"}));
}

TEST_P(BillingServerTest, ADocumentsValueAddedServicesAreRewrittenButNeverABilledOne)
{
    // The text is kept and run again after each change below, so every reading shows the services
    // as they stand at that moment.
    const QString services = call("value_add_activity_get", {C("DEMO"), C("RC00000201")});
    EXPECT_EQ(columnValues(services, "bill_code"), QStringList{"ADH001"});
    EXPECT_EQ(firstRow(services).value("Qty").toDouble(), 60.0);
    // A new document lists the quoted ADHOC lines without a quantity.
    const QVariantMap fresh = firstRow(call("value_add_activity_get", {C("DEMO"), C("RC00000999")}));
    EXPECT_EQ(fresh.value("bill_code").toString(), "ADH001");
    // The quantity has to be null and not zero, so that a line merely on offer can be told from
    // one recorded.
    EXPECT_TRUE(fresh.value("Qty").isNull());
    // The set-up check keeps its answer.
    EXPECT_EQ(status(call("value_add_activity_get", {C("NOBODY"), C("")})), -100);

    // The ten fixed arguments are valid, so a refusal comes from the code, the quantity or the
    // state of the document.
    auto update = [](const char* ref, const char* code, const char* qty) {
        return call("value_add_activity_update", {C("DEMO"), C(ref), C("HANDLING"), C(code), C("Carton labels"), C("EA"),
                                                  N(qty), C("WAITING"), C("ADMIN"), C("GRN-7"), C("OK")});
    };
    // Rewriting is done in two steps: the document's services are deleted first, and then each is
    // saved anew. The quantity goes from 60 to 75 and is not added up to 135.
    ASSERT_EQ(status(call("value_add_service_delete", {C("DEMO"), C("RC00000201"), C("ADMIN")})), 0);
    ASSERT_EQ(status(update("RC00000201", "ADH001", "75")), 0);
    EXPECT_EQ(firstRow(services).value("Qty").toDouble(), 75.0);
    EXPECT_EQ(status(update("RC00000201", "ADH001", "0")), -1);
    EXPECT_EQ(status(update("RC00000201", "", "5")), -1);

    // Billed by the receipt's computation: neither deleted nor rewritten.
    ASSERT_EQ(status(call("billable_activity_receipt_compute", {C("ADMIN"), C("DEMO"), C("RC00000201")})), 0);
    // The deletion answers 0 although it leaves the billed service in place. The refusal comes
    // only with the save that follows, and the 75 read at the end proves that neither step changed
    // anything.
    ASSERT_EQ(status(call("value_add_service_delete", {C("DEMO"), C("RC00000201"), C("ADMIN")})), 0);
    EXPECT_EQ(status(update("RC00000201", "ADH001", "80")), -1);
    EXPECT_EQ(firstRow(services).value("Qty").toDouble(), 75.0);
}

// A client's value-added services are the ad-hoc lines of its active quotation: a client
// made without the older activity rows has them once the quotation screen has given it
// an active quotation with such a line, as both demo clients have.
TEST_P(BillingServerTest, TheActiveQuotationsAdHocLinesSetUpAClientsValueAddedServices)
{
    // Written out in full, with NULL for the document, so this asks about the client alone: 0 when
    // services are set up and -100 when not.
    const QString check = QStringLiteral("value_add_activity_get  N'NEWCO', NULL");
    sql("INSERT INTO client (client, client_name, company, warehouse, status) VALUES"
        " ('NEWCO', 'New Client Co', 'TORVEKA', 'WH01', 'ACTIVE')");
    EXPECT_EQ(status(check), -100);
    EXPECT_EQ(firstRow(check).value("sqlmsg").toString(), "No value added services are set up for client NEWCO.");

    const QString quotation = saveHeader(QStringLiteral("NEWCO"), QString(), QDate(2026, 1, 1), QDate(2026, 12, 31));
    // The first quotation has only a storage line. It shows that being active is not enough: the
    // quotation must also contain an ad-hoc line.
    const int storage = saveLine(quotation, "NEWCO", "STORAGE", "STORAGE", "STO001", "MONTHLY", "PALLET", "DAILY");
    EXPECT_EQ(saveTier(quotation, storage, "NON-BONDED", "0", "", "", "1"), 0);
    ASSERT_EQ(status(call("acc_service_quotation_activate", {C("TORVEKA"), C(quotation), C("ADMIN")})), 0);
    EXPECT_EQ(status(check), -100) << "a quotation without ad-hoc lines quotes no value-added service";

    // The second quotation overlaps the first and is already valid on the pinned 15 March. The
    // check is made before and after its activation, so the change from -100 to 0 can come from
    // nothing else.
    const QString next = saveHeader(QStringLiteral("NEWCO"), QString(), QDate(2026, 3, 1), QDate(2026, 12, 31));
    const int adhoc = saveLine(next, "NEWCO", "ADHOC", "HANDLING", "ADH001", "", "UNIT", "");
    EXPECT_EQ(saveTier(next, adhoc, "NON-BONDED", "0", "", "", "2.5"), 0);
    EXPECT_EQ(status(check), -100) << "not before the quotation is active";
    ASSERT_EQ(status(call("acc_service_quotation_activate", {C("TORVEKA"), C(next), C("ADMIN")})), 0);
    EXPECT_EQ(status(check), 0) << said(check).toStdString();

    // Both demo clients are set up.
    EXPECT_EQ(status(QStringLiteral("value_add_activity_get  N'DEMO', NULL")), 0);
    EXPECT_EQ(status(QStringLiteral("value_add_activity_get  N'ACME', NULL")), 0);
}

TEST_P(BillingServerTest, JobCostLinesAreNumberedAndPricedFromTheJobRates)
{
    // The receipt's volume and weight: RC00000201's lines in millimetres and kilograms.
    const QVariantMap order = firstRow(call("order_volume_weight_get", {C("DEMO"), C("INBOUND"), C("RC00000201")}));
    EXPECT_DOUBLE_EQ(order.value("order_volume").toDouble(), 20.34);
    EXPECT_DOUBLE_EQ(order.value("order_weight").toDouble(), 0.388);
    // A document that is not found gives no row, and firstRow() turns that into an empty map, so
    // the caller must test for that before reading a volume.
    EXPECT_TRUE(firstRow(call("order_volume_weight_get", {C("DEMO"), C("OUTBOUND"), C("LD1")})).isEmpty());

    // The demo's rate, and a second one saved under the next line.
    EXPECT_EQ(firstRow(call("job_rate_get", {C("DEMO"), C("HAULCO"), C("HDL001"), C("KG")})).value("unit_rate").toDouble(),
              0.15);
    // The unit is part of the key of a rate: a price per KG is not used for M3, and nothing is
    // converted.
    EXPECT_TRUE(firstRow(call("job_rate_get", {C("DEMO"), C("HAULCO"), C("HDL001"), C("M3")})).isEmpty());
    ASSERT_EQ(status(call("job_rate_detail_update", {C("DEMO"), D(QDate(2026, 12, 31)), N(""), C("HDL001"), C("FUELMART"),
                                                     C("KG"), N("0.2"), D(QDate(2026, 12, 31)), C("ADMIN")})),
              0);
    EXPECT_EQ(columnValues(call("job_rate_detail_get", {C("DEMO")}), "line_no"), (QStringList{"2", "1"}));

    // The figures agree with each other: 20.34 x 35 = 711.90, and 6 percent of that is 42.714. The
    // third decimal of the tax is there to show the rounding. The invoice reference is blank
    // although an invoice date is sent.
    auto save = [](const char* line, const char* code) {
        return call("job_cost_detail_update",
                    {C("DEMO"), C("INBOUND"), C("RC00000201"), N(line), D(QDate(2026, 3, 15)), C(code), C("HAULCO"),
                     C("M3"), N("20.34"), N("35"), N("711.9"), N("6"), N("42.714"), C(""), D(QDate(2026, 3, 16)),
                     C("ADMIN")});
    };
    EXPECT_EQ(status(save("", "HDL001")), 0);
    // The same cost saved twice makes two lines, since a blank number adds one and nothing is
    // merged by service code.
    EXPECT_EQ(status(save("", "HDL001")), 0);
    const QString lines = call("job_cost_detail_get", {C("DEMO"), C("RC00000201"), C("INBOUND")});
    EXPECT_EQ(columnValues(lines, "line_no"), (QStringList{"1", "2"}));
    const QVariantMap first = firstRow(lines);
    // The tax was sent as 42.714 and is stored with two decimals.
    EXPECT_EQ(first.value("tax").toDouble(), 42.71);
    EXPECT_EQ(first.value("provider_name").toString(), "Haulage Company");
    EXPECT_TRUE(first.value("invoice_date").isNull()); // no invoice reference, no invoice date
    EXPECT_EQ(status(save("7", "HDL001")), -1);
    EXPECT_EQ(status(save("", "")), -1);
    EXPECT_EQ(status(call("job_cost_detail_update",
                          {C("DEMO"), C("CROSSDOCK"), C("RC00000201"), N(""), D(QDate(2026, 3, 15)), C("HDL001"), C(""),
                           C("M3"), N("1"), N("1"), N("1"), N("0"), N("0"), C(""), D(QDate(2026, 3, 16)), C("ADMIN")})),
              -1);
    EXPECT_EQ(status(call("job_cost_detail_delete", {C("DEMO"), C("INBOUND"), C("RC00000201"), N("2"), C("ADMIN")})), 0);
    // Here a blank line number is refused, unlike in the deletion of billing activities, where it
    // takes the whole reference.
    EXPECT_EQ(status(call("job_cost_detail_delete", {C("DEMO"), C("INBOUND"), C("RC00000201"), N(""), C("ADMIN")})), -1);
    EXPECT_EQ(columnValues(lines, "line_no"), QStringList{"1"});
    EXPECT_EQ(columnValues(call("rpt_job_costing", {C("DEMO"), C("INBOUND"), C("RC00000201"), C("RC00000201")}),
                           "service_code"),
              QStringList{"HDL001"});
}

TEST_P(BillingServerTest, AReceiptComputedTwiceIsBilledOnce)
{
    // The demo's receipt RC00000201 with 60 carton labels recorded against it (ADH001 at 2.50).
    const QString compute = call("billable_activity_receipt_compute", {C("ADMIN"), C("DEMO"), C("RC00000201")});
    // Read from the table, so the sum covers every activity under the receipt's number, whatever
    // its status. Without activities it gives 0 and not null.
    auto billed = [this] {
        return installation_->scalar("SELECT COALESCE(SUM(amount), 0) FROM acc_billable_activity"
                                     " WHERE client = 'DEMO' AND bill_ref = 'RC00000201'")
            .toDouble();
    };
    // The second run must replace the first: 60 x 2.50 = 150 both times, in a single activity. A
    // run that only added would give 300.
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(status(compute), 0) << said(compute).toStdString();
        EXPECT_EQ(billed(), 150.0) << "run " << run;
        EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM acc_billable_activity WHERE bill_ref = 'RC00000201'")
                      .toInt(),
                  1);
    }
    // A receipt is billed under its own number as the reference. That number is noted on the
    // recorded service, and this mark is what keeps the ad-hoc computation below from taking the
    // service again.
    EXPECT_EQ(installation_->scalar("SELECT bill_ref FROM value_add_service WHERE reference = 'RC00000201'").toString(),
              "RC00000201");
    // The same services are not billed again by the period's ad-hoc computation.
    ASSERT_EQ(status(call("acc_service_adhoc_update", {C("DEMO"), C("BR-R1"), C("ADHOC"), D(QDate(2026, 3, 1)),
                                                       D(QDate(2026, 3, 31)), C("ADMIN"), C("N"), C("Y")})),
              0);
    EXPECT_EQ(installation_
                  ->scalar("SELECT COUNT(*) FROM acc_billable_activity WHERE bill_ref = 'BR-R1'"
                           " AND source_ref = 'RC00000201'")
                  .toInt(),
              0);

    struct Refusal {
        const char* client;
        const char* receipt;
        const char* message;
    };
    // Each message ends in a bar because said() joins it to a detail that is empty here.
    const Refusal refusals[] = {
        {"DEMO", "", "Please specify client and receipt number.|"},
        {"DEMO", "RC99999999", "Receipt RC99999999 of client DEMO does not exist.|"},
    };
    for (const Refusal& r : refusals) {
        const QString text = call("billable_activity_receipt_compute", {C("ADMIN"), C(r.client), C(r.receipt)});
        EXPECT_EQ(status(text), -1) << r.message;
        EXPECT_EQ(said(text), r.message);
    }
    // The batch lists: the group's clients quoting a type; the client's receipts not yet
    // billed (the computed one is listed while its reference stays open).
    EXPECT_EQ(columnValues(call("get_billable_client", {C("SYSADMIN"), C("TORVEKA"), C("STORAGE")}), "client"),
              (QStringList{"ACME", "DEMO"}));
    EXPECT_TRUE(columnValues(call("get_billable_client", {C("SYSADMIN"), C("OTHERCO"), C("STORAGE")}), "client")
                    .isEmpty());
    // Kept as text, since it is asked twice: while the reference is open, when the receipt is
    // listed, and after the closing, when it is not.
    const QString documents = call("get_billable_document", {C("SYSADMIN"), C("TORVEKA"), C("RECEIPT"), C("DEMO")});
    EXPECT_TRUE(columnValues(documents, "document_no").contains("RC00000201"));
    // A closed reference is computed no more, nor listed.
    ASSERT_EQ(status(call("acc_billable_activity_bill_ref_close", {C("TORVEKA"), C("DEMO"), C("RC00000201"), C("ADMIN")})),
              0);
    EXPECT_EQ(status(compute), -1);
    // The refused run must not have removed the old activity before it failed, so the amount is
    // still 150.
    EXPECT_EQ(billed(), 150.0);
    EXPECT_FALSE(columnValues(documents, "document_no").contains("RC00000201"));
}

TEST_P(BillingServerTest, WarehouseCostLinesAreListedSavedCopiedClearedAndPriced)
{
    // The third argument depends on the page: a year for WAREHOUSE, a zone for COSTING. Both pages
    // share one procedure and one set of checks.
    auto get = [](const char* page, const char* yearZone) {
        return call("warehouse_costs_get", {C("WH01"), C(page), C(yearZone)});
    };
    // The simulation amount is separate from the cost and may be blank, so most calls leave it
    // out.
    auto save = [](const char* page, const char* yearZone, const char* code, const char* amount,
                   const char* simulation = "") {
        return call("warehouse_costs_update", {C("ADMIN"), C("WH01"), C(page), C(yearZone), C(code), C("Cost"),
                                               C("STORAGE"), N(amount), N(simulation)});
    };
    // The demo's last year: every catalogued code with its amount, each row with the facts.
    const QString lastYear = get("WAREHOUSE", "2025");
    EXPECT_EQ(columnValues(lastYear, "whse_cost_code"),
              (QStringList{"RENT", "RACKING", "UTILITIES", "STAFF", "FORKLIFT"}));
    // Amounts are compared as text in the order of the codes above, where an empty text means that
    // no amount is stored, as distinct from a stored zero.
    EXPECT_EQ(columnValues(lastYear, "amount"), (QStringList{"120000", "18000", "24000", "96000", "15000"}));
    const QVariantMap first = firstRow(lastYear);
    EXPECT_EQ(first.value("sqlstatus").toInt(), 0);
    EXPECT_EQ(first.value("warehouse_area").toDouble(), 12000);
    EXPECT_EQ(first.value("pallet_height").toDouble(), 1500);
    EXPECT_EQ(first.value("year_zone").toString(), "2025");
    EXPECT_GE(first.value("usage_percent").toDouble(), 0);
    // Any text of a year lists the codes without amounts (the screen loads while typing).
    EXPECT_EQ(columnValues(get("WAREHOUSE", "20"), "amount"), (QStringList{"", "", "", "", ""}));
    // A blank or foreign zone is refused, the facts still given.
    for (const char* zone : {"", "Z9"}) {
        const QVariantMap row = firstRow(get("COSTING", zone));
        EXPECT_EQ(row.value("sqlstatus").toInt(), -1) << zone;
        EXPECT_EQ(row.value("warehouse_area").toDouble(), 12000) << zone;
    }
    // The fourth code of the zone has no amount but is listed all the same. The report further
    // down leaves such a code out.
    EXPECT_EQ(columnValues(get("COSTING", "A"), "amount"), (QStringList{"600", "300", "480", ""}));

    struct Refused {
        const char* page;
        const char* yearZone;
        const char* code;
        const char* amount;
        const char* message;
    };
    // Each row breaks one rule, and the message is compared word for word. The years and codes are
    // otherwise valid, so the order in which the procedure checks them does not matter.
    const Refused refused[] = {
        {"WAREHOUSE", "20", "RENT", "1", "20 is not a year (four digits, e.g. 2026).|"},
        {"WAREHOUSE", "2026", "", "1", "Please pick a cost line first.|"},
        {"WAREHOUSE", "2026", "BRIBES", "1", "Cost code BRIBES is not a cost of this page.|"},
        {"WAREHOUSE", "2026", "RENT", "-5", "A cost may not be negative.|"},
        {"COSTING", "Z9", "SPACE", "1", "Zone Z9 is not a zone of warehouse WH01.|"},
        {"ELSEWHERE", "2026", "RENT", "1", "Unknown costing page ELSEWHERE.|"},
    };
    for (const Refused& r : refused) {
        const QString text = save(r.page, r.yearZone, r.code, r.amount);
        EXPECT_EQ(status(text), -1) << r.message;
        EXPECT_EQ(said(text), r.message);
    }
    ASSERT_EQ(status(save("WAREHOUSE", "2026", "RENT", "1234.5", "2")), 0);
    // Saving one code leaves the other four of the new year blank, which gives the copy below
    // something to replace.
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2026"), "amount"), (QStringList{"1234.5", "", "", "", ""}));

    // The copy replaces the target year; a year with nothing, or onto itself, is refused.
    const QString copy = call("warehouse_costs_copy", {C("ADMIN"), C("WH01"), C("2025"), C("2026")});
    ASSERT_EQ(status(copy), 0) << said(copy).toStdString();
    // The rent of 1234.5 saved before is now 120000: the copy overwrites amounts that exist and
    // does not merely fill the blank ones.
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2026"), "amount"), columnValues(lastYear, "amount"));
    EXPECT_EQ(status(call("warehouse_costs_copy", {C("ADMIN"), C("WH01"), C("1999"), C("2026")})), -1);
    EXPECT_EQ(status(call("warehouse_costs_copy", {C("ADMIN"), C("WH01"), C("2026"), C("2026")})), -1);
    EXPECT_EQ(status(call("warehouse_costs_copy", {C("ADMIN"), C("WH01"), N(""), C("2026")})), -1);

    // The copy brings the simulation amounts along with the costs, so the 2 saved earlier has
    // become 110000. Clearing then empties them for 2026 and must leave those of 2025 as they are.
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2026"), "simulation").first(), "110000");
    EXPECT_EQ(status(call("warehouse_costs_simulation_clear", {C("ADMIN"), C("WH01"), C("2026")})), 0);
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2026"), "simulation").first(), "");
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2025"), "simulation").first(), "110000");

    // The delete takes the whole year of the page, never another year or page.
    EXPECT_EQ(status(call("warehouse_costs_delete", {C("ADMIN"), C("WH01"), C("WAREHOUSE"), C("2026")})), 0);
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2026"), "amount"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(columnValues(get("WAREHOUSE", "2025"), "amount").first(), "120000");
    EXPECT_EQ(columnValues(get("COSTING", "A"), "amount").first(), "600");
    // A blank year is refused, so it can never be taken to mean all years.
    EXPECT_EQ(status(call("warehouse_costs_delete", {C("ADMIN"), C("WH01"), C("WAREHOUSE"), C("")})), -1);
    // Three of the four codes of zone A appear, those with an amount, and sorted by code instead
    // of in the order of the page.
    EXPECT_EQ(columnValues(call("rpt_warehouse_costing", {C("WH01"), C("COSTING"), C("A")}), "whse_cost_code"),
              (QStringList{"OPERATORS", "RACKING", "SPACE"}));

    // Handling: the quoted ad-hoc and task services at the FTE cost per work unit.
    const QString handling = call("warehouse_costs_handling_get", {C("WH01"), N("120")});
    EXPECT_EQ(columnValues(handling, "bill_code"), (QStringList{"ADH001", "SYS001"}));
    EXPECT_EQ(columnValues(handling, "service_cost"), (QStringList{"120", "120"}));
    // A warehouse that does not exist gives an empty list and no error.
    EXPECT_TRUE(columnValues(call("warehouse_costs_handling_get", {C("WH02X"), N("120")}), "bill_code").isEmpty());

    // The zone look-up of the costing page lists every zone of the warehouse.
    EXPECT_EQ(columnValues(call("frmPopupHelp_grid_get",
                                {C("WHSE_ZONE"), C("WH01"), C("N"), C(""), C(""), C("Default Admin")}),
                           "Zone"),
              (QStringList{"A", "B", "C", "K", "P", "R"}));
}

// Parameterised tests run only once they are instantiated. This line does so for the whole
// fixture, and it has to stay after the class and inside the same namespace.
TORVEKA_ON_BOTH_ENGINES(BillingServerTest);

} // namespace
