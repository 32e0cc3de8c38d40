// The account queries and the cheque reconciliation on a demo installation: every mode's
// summary over the demo documents with its status words, the lines of one document, and
// the encashment recorded, refused for an unknown reference or a date before the cheque's.
// The demo: HAULCO's payables AP00000001-3 (one CLOSED), DEMO's notes DN00000001 (open)
// and DN00000002-3 (CLOSED), the cheque deposit PBB900100 on the first posted note.

#include "billing/BillingShared.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace accountqueryserver {

using billing::C;
using billing::D;

// Lets the tests name a procedure as a plain constant. The arguments must already be SQL literals,
// made with C for text, D for a date, or the bare word NULL.
QString call(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

// Runs each test with the time fixed at 15 March 2026, 09:00, so results that depend on today do
// not change with the day of the run.
class AccountQueryServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so whatever that prepares already sees the fixed time.
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
    }
    // Removes the fixed time, which would otherwise stay in force for later tests in the same
    // process.
    void TearDown() override { platform::setTestNow(std::nullopt); }
};

TEST_P(AccountQueryServerTest, EachModeListsTheCompanysDocumentsByStatus)
{
    // One summary call and the number of rows it must return. An empty partner or status is passed
    // on as an empty text, which sets no limit.
    struct Case {
        const char* mode;
        const char* partner;
        const char* status;
        int rows;
    };
    // The rows check each other: HAULCO's 2 open and 1 closed payables make up the 3 listed with
    // an empty status or ALL. An unknown partner must give 0 rows and not the full list.
    const Case cases[] = {
        {"AP", "HAULCO", "", 3},      {"AP", "HAULCO", "OPEN", 2}, {"AP", "HAULCO", "CLOSED", 1},
        {"AP", "HAULCO", "ALL", 3},   {"AP", "NOBODY", "", 0},     {"AP", "", "WAITING", 1},
        {"DN", "DEMO", "", 3},        {"DN", "DEMO", "OPEN", 1},   {"DN", "", "CLOSED", 2},
        {"BRC", "", "", 1},           {"BRC", "", "OPEN", 1},      {"BRC", "", "CLOSED", 0},
    };
    // The H added to the mode asks for the summary, so AP is sent as APH. The text streamed after
    // the check names the failing case, since all cases share one line.
    for (const Case& c : cases)
        EXPECT_EQ(rowCount(call("frmQueryAccount2_header_get",
                                {C(QString::fromLatin1(c.mode) + u'H'), C("TORVEKA"), C(c.partner), C(""),
                                 C(c.status), D(QDate(2026, 1, 1))})),
                  c.rows)
            << c.mode << " " << c.partner << " " << c.status;
    // The first column is the document number; a later start date leaves older ones out.
    EXPECT_EQ(columnValues(call("frmQueryAccount2_header_get", {C("APH"), C("TORVEKA"), C("HAULCO"), C(""), C(""),
                                                                D(QDate(2026, 3, 1))}),
                           QStringLiteral("ap_reference")),
              (QStringList{"AP00000001", "AP00000002"}));
    // Credit notes: whatever the demo holds, each is listed once with its number first.
    const int credits = rowCount(call("frmQueryAccount2_header_get", {C("CNH"), C("TORVEKA"), C(""), C(""), C(""),
                                                                     "NULL"}));
    // Open and closed notes together must equal the full count, so no note may be missing from
    // both lists or stand in both. This holds for any number of notes in the demo data.
    EXPECT_EQ(rowCount(call("frmQueryAccount2_header_get", {C("CNH"), C("TORVEKA"), C(""), C(""), C("OPEN"), "NULL"}))
                  + rowCount(call("frmQueryAccount2_header_get",
                                  {C("CNH"), C("TORVEKA"), C(""), C(""), C("CLOSED"), "NULL"})),
              credits);
}

TEST_P(AccountQueryServerTest, DetailsAndTheReconciliationFields)
{
    // Here the mode takes a D and the last argument is the document whose lines are wanted.
    EXPECT_EQ(columnValues(call("frmQueryAccount2_detail_get", {C("APD"), C("TORVEKA"), C("AP00000001")}),
                           QStringLiteral("charge_code")),
              QStringList{"FRT001"});
    EXPECT_EQ(rowCount(call("frmQueryAccount2_detail_get", {C("DND"), C("TORVEKA"), C("DN00000001")})), 2);
    // The fourth argument picks one document, the way the screen reads a cheque after a row click;
    // partner and status stay empty.
    const QVariantMap cheque = firstRow(call("frmQueryAccount2_header_get", {C("BRCH"), C("TORVEKA"), C(""),
                                                                             C("PBB900100"), C(""), "NULL"}));
    EXPECT_EQ(cheque.value("payment_ref").toString(), "PBB900100");
    EXPECT_EQ(cheque.value("check_no").toString(), "004512");
    // A null encashment date is what an open cheque looks like, which fits the BRC rows counted as
    // OPEN in the test above.
    EXPECT_TRUE(cheque.value("encash_date").isNull());
    EXPECT_EQ(rowCount(call("frmQueryAccount2_detail_get", {C("BRCD"), C("TORVEKA"), C("PBB900100")})), 1);
}

TEST_P(AccountQueryServerTest, AnEncashmentIsRecordedOnlyOnOrAfterTheChequeDate)
{
    // The cheque's date is read from the database and not written here, so the dates below stay
    // right relative to it if the demo data moves.
    const QDate chequeDate = firstRow(call("frmQueryAccount2_header_get", {C("BRCH"), C("TORVEKA"), C(""),
                                                                           C("PBB900100"), C(""), "NULL"}))
                                 .value("check_date")
                                 .toDate();
    // Stops the test at once: adding days to an invalid QDate gives another invalid date, and the
    // later checks would mean nothing.
    ASSERT_TRUE(chequeDate.isValid());
    // Returns the status of one attempt, 0 for recorded and -1 for refused. The date is passed as
    // a finished literal so that NULL can be tried as well.
    auto reconcile = [this](const QString& ref, const QString& date) {
        const QVariantMap row = firstRow(call("acc_bank_check_reconcile", {C("TORVEKA"), C(ref), date, C("ADMIN")}));
        return row.value("sqlstatus").toInt();
    };
    // Three refusals in turn: an unknown reference with a good date, the right cheque one day too
    // early, and no date at all.
    EXPECT_EQ(reconcile("NOSUCH", D(chequeDate)), -1);
    EXPECT_EQ(reconcile("PBB900100", D(chequeDate.addDays(-1))), -1);
    EXPECT_EQ(reconcile("PBB900100", "NULL"), -1);
    // No closed cheque may exist yet, which shows that the refused attempts wrote nothing.
    EXPECT_EQ(rowCount(call("frmQueryAccount2_header_get",
                            {C("BRCH"), C("TORVEKA"), C(""), C(""), C("CLOSED"), "NULL"})),
              0);
    // Comes after the refusals on purpose: once recorded, the cheque is closed and the count of 0
    // above could no longer be checked.
    EXPECT_EQ(reconcile("PBB900100", D(chequeDate.addDays(3))), 0);
    const QVariantMap cheque = firstRow(call("frmQueryAccount2_header_get", {C("BRCH"), C("TORVEKA"), C(""),
                                                                             C("PBB900100"), C(""), "NULL"}));
    // The date is read back through the summary, so the test sees what was stored and not only the
    // status returned.
    EXPECT_EQ(cheque.value("encash_date").toDate(), chequeDate.addDays(3));
    // The same query that gave 0 before now gives 1: the encashment alone has moved the cheque to
    // CLOSED.
    EXPECT_EQ(rowCount(call("frmQueryAccount2_header_get",
                            {C("BRCH"), C("TORVEKA"), C(""), C(""), C("CLOSED"), "NULL"})),
              1);
}

// A TEST_P suite runs nothing until it is instantiated, so the three tests above depend on this
// line.
TORVEKA_ON_BOTH_ENGINES(AccountQueryServerTest);

} // namespace accountqueryserver
