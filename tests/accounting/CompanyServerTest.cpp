// The billing company profiles' procedures on a demo installation: the profile saved and
// read back by the company's read, contacts, tax-rate lines and the rate a bill code
// finds through its tax type, trade partners and the look-up that lists them, and the
// deletes the server refuses.

#include "billing/BillingShared.h"
#include "platform/Clock.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using billing::C;
using billing::D;
using billing::N;

// Takes a plain C string so that the tables of refusals below can hold procedure names as
// constants. The arguments are passed on in the order given.
QString companyCall(const char* name, const QStringList& literals)
{
    return billing::call(QString::fromLatin1(name), literals);
}

// Fixture for the procedures run on an installation under a fixed clock. Tests send call texts and
// compare what comes back, mostly through `answer`, then read the data again to see what was
// really stored. Each test runs once for each of the engines named by the macro at the end.
class CompanyServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        // The clock is fixed before the base class sets up, so that anything done there already
        // sees 15 March 2026, 9:00.
        platform::setTestNow(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        ServerTest::SetUp();
    }
    // Takes the fixed time away again, or later tests in the same program would inherit it.
    void TearDown() override { platform::setTestNow(std::nullopt); }

    QString answer(const QString& text)
    {
        // Folds status and message into one text, such as "0|Company NORTHPORT added.", so that
        // one comparison checks both. Tests that care only for the outcome compare the start, "0|"
        // or "-1|". A row without these columns would read "|".
        const QVariantMap row = firstRow(text);
        return row.value("sqlstatus").toString() + u'|' + row.value("sqlmsg").toString();
    }

    QStringList profile(const QString& company, const QString& rate = QStringLiteral("7"))
    {
        return {C(company), C("Northport Logistics"), C("1 Jalan Pelabuhan"), C("Wisma Port"), C("Klang"), C("MY"),
                C("42000"), C("+60 3 3100 0000"), C("+60 3 3100 0001"), C("Port office"), C("ADMIN"), C("DEFAULT"),
                C("201901000111"), C("GST-999"), N(rate), C("Lot 5"), C("SELANGOR"), C("MYR")};
    }
};

TEST_P(CompanyServerTest, AProfileIsSavedAndReadBackByName)
{
    EXPECT_EQ(answer(companyCall("acc_company_profile_update", profile("NORTHPORT"))), "0|Company NORTHPORT added.");
    QVariantMap row = firstRow(companyCall("acc_company_get", {C("NORTHPORT")}));
    // The names here and the values in `expected` run in parallel: entry i of one belongs to entry
    // i of the other, so a column added to one list needs its value at the same place in the
    // other.
    const QStringList columns{"Company", "company_name", "Street", "Building", "Street3", "Town", "State", "Country",
                              "post_code", "Phone", "fax", "Remark", "seq_group", "business_no", "gst_no",
                              "local_currency"};
    const QStringList expected{"NORTHPORT", "Northport Logistics", "1 Jalan Pelabuhan", "Wisma Port", "Lot 5",
                               "Klang", "SELANGOR", "MY", "42000", "+60 3 3100 0000", "+60 3 3100 0001",
                               "Port office", "DEFAULT", "201901000111", "GST-999", "MYR"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(row.value(columns[i]).toString(), expected[i]) << columns[i].toStdString();
    // Compared as a number, so that 7 and 7.00 both pass. For that reason the rate is left out of
    // the text comparison above.
    EXPECT_DOUBLE_EQ(row.value("gst_rate").toDouble(), 7);
    // The list leads with the look-up's two columns; the name the shared getter reads stays.
    EXPECT_TRUE(columnValues(companyCall("acc_company_get", {}), "Company").contains("NORTHPORT"));
    // The same call with a code that now exists updates the company instead of refusing the
    // duplicate. Only the rate differs, 8 in place of 7.
    EXPECT_EQ(answer(companyCall("acc_company_profile_update", profile("NORTHPORT", "8"))), "0|Company NORTHPORT updated.");
    EXPECT_DOUBLE_EQ(firstRow(companyCall("acc_company_get", {C("NORTHPORT")})).value("gst_rate").toDouble(), 8);

    // Bad input is refused with a message and changes nothing.
    EXPECT_EQ(answer(companyCall("acc_company_profile_update", profile("NORTHPORT", "101"))).left(3), "-1|");
    // A copy of the good profile with nothing but the name emptied, so the refusal can have no
    // other cause.
    QStringList noName = profile("NORTHPORT");
    noName[1] = C("");
    EXPECT_EQ(answer(companyCall("acc_company_profile_update", noName)), "-1|Please specify the company name.");
    // Still 8: the refused rate of 101 was not stored, nor did the call without a name touch the
    // row.
    EXPECT_DOUBLE_EQ(firstRow(companyCall("acc_company_get", {C("NORTHPORT")})).value("gst_rate").toDouble(), 8);
}

TEST_P(CompanyServerTest, ContactsAndTaxLinesAndTheRateABillCodeFinds)
{
    EXPECT_EQ(answer(companyCall("acc_company_contact_update", {C("TORVEKA"), C("LIM WEI"), C("Accountant"), C("+60 3 1"),
                                                         C("lim@torveka.example"), C("31/12/1980"), C("Tan"),
                                                         C("Month end"), C("ADMIN")})),
              "0|Contact LIM WEI added.");
    // The birthday was sent as text and must come back character for character, with no turning
    // into a date on the way.
    const QVariantMap contact = firstRow(companyCall("acc_company_contact_get", {C("TORVEKA"), C("LIM WEI")}));
    EXPECT_EQ(contact.value("birthday").toString(), "31/12/1980");
    EXPECT_EQ(contact.value("contact_title").toString(), "Accountant");
    // The other contact belongs to the demo data. The one just added is listed ahead of it, so the
    // list does not follow the order of entry.
    EXPECT_EQ(columnValues(companyCall("acc_company_contact_get", {C("TORVEKA")}), "contact_name"),
              (QStringList{"LIM WEI", "NORAINI AHMAD"}));
    EXPECT_EQ(answer(companyCall("acc_company_contact_delete", {C("TORVEKA"), C("LIM WEI"), C("ADMIN")})),
              "0|Contact LIM WEI deleted.");
    // Deleting the same contact a second time is refused, so a caller learns that nothing was
    // there to delete.
    EXPECT_EQ(answer(companyCall("acc_company_contact_delete", {C("TORVEKA"), C("LIM WEI"), C("ADMIN")})).left(3), "-1|");

    // FRT001 (an AP code of tax type TX) has no rate of its own: the company's TX line
    // in force on the document's day answers.
    auto rateOn = [this](const char* code, const QDate& day) {
        // Asks for the rate of one code on one day. The checks below move only the day, to find
        // where one tax line takes over from the next.
        return firstRow(companyCall("tax_rate_bill_code_get", {C("TORVEKA"), C(code), D(day)})).value("tax_rate").toString();
    };
    EXPECT_EQ(rateOn("FRT001", QDate(2026, 3, 1)), "6");
    // Adds a second TX line, 8 from 10 March, beside the one that answers 6.
    EXPECT_EQ(answer(companyCall("acc_tax_rate_detail_update",
                          {C("ADMIN"), C("TORVEKA"), C(""), C("TX"), D(QDate(2026, 3, 10)), N("8")})),
              "0|Tax rate of TX from 2026-03-10 saved.");
    // The valid-from day itself belongs to the new line: 9 March still finds 6, and 10 March
    // already finds 8.
    EXPECT_EQ(rateOn("FRT001", QDate(2026, 3, 9)), "6");
    EXPECT_EQ(rateOn("FRT001", QDate(2026, 3, 10)), "8");
    // A code with a rate of its own keeps it.
    EXPECT_EQ(rateOn("STORAGE", QDate(2026, 3, 10)), "8");
    // TX is there twice: a line with a new valid-from date is added next to the older one and does
    // not replace it.
    EXPECT_EQ(columnValues(companyCall("acc_tax_rate_detail_get", {C("TORVEKA")}), "tax_type"),
              (QStringList{"SR", "TX", "TX"}));
    struct Bad {
        QStringList args;
        const char* message;
    };
    // Each row spoils exactly one argument of a good call, in turn the tax type, the date, the
    // rate and the company, so each message can be traced to its own check.
    const Bad bad[] = {
        {{C("ADMIN"), C("TORVEKA"), C(""), C("NOPE"), D(QDate(2026, 3, 10)), N("8")}, "-1|Please choose a tax type."},
        {{C("ADMIN"), C("TORVEKA"), C(""), C("TX"), C(""), N("8")}, "-1|Please specify the valid-from date."},
        {{C("ADMIN"), C("TORVEKA"), C(""), C("TX"), D(QDate(2026, 3, 10)), N("-1")},
         "-1|The tax rate is a percentage from 0 to 100."},
        {{C("ADMIN"), C("NOBODY"), C(""), C("TX"), D(QDate(2026, 3, 10)), N("8")}, "-1|Company NOBODY does not exist."},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(answer(companyCall("acc_tax_rate_detail_update", b.args)), b.message);
    EXPECT_EQ(answer(companyCall("acc_tax_rate_detail_delete", {C("ADMIN"), C("TORVEKA"), C(""), C("TX"),
                                                         D(QDate(2026, 3, 10))})),
              "0|Tax rate of TX from 2026-03-10 deleted.");
    // With the line of 10 March gone, the older one answers for that day again, so the rate falls
    // back from 8 to 6.
    EXPECT_EQ(rateOn("FRT001", QDate(2026, 3, 10)), "6");
}

TEST_P(CompanyServerTest, TradePartnersAndTheDeletesTheServerRefuses)
{
    // A creditor from the company directory: the AP look-up lists it.
    EXPECT_EQ(answer(companyCall("trade_partners_update", {C("ADMIN"), C("Y"), C("TORVEKA"), C("ACME"), C("CREDITOR"),
                                                    C("60 DAYS"), C("USD")})),
              "0|Trade partner ACME saved.");
    // Lists the company's partners of one ledger. AP brings the creditors and AR the debtors, as
    // the two checks below show.
    auto lookUp = [this](const char* kind) {
        return columnValues(companyCall("frmPopupHelp_grid_get", {C("COMPANYTRADE"), C("TORVEKA"), C(""), C(kind)}),
                            "Company");
    };
    EXPECT_EQ(lookUp("AP"), (QStringList{"ACME", "FUELMART", "HAULCO"}));
    // One type at a time: it is no longer a debtor.
    EXPECT_EQ(lookUp("AR"), QStringList{"DEMO"});
    // The first row is the partner just saved, because its code sorts ahead of the others.
    const QVariantMap row = firstRow(companyCall("trade_partners_get", {C("TORVEKA")}));
    EXPECT_EQ(row.value("party_code").toString(), "ACME");
    // The update was given no name. It comes from the company directory, which is also why a code
    // absent from there is refused further down.
    EXPECT_EQ(row.value("party_name").toString(), "Acme Consumer Goods");
    EXPECT_EQ(row.value("payment_term").toString(), "60 DAYS");
    EXPECT_EQ(row.value("currency").toString(), "USD");
    EXPECT_EQ(answer(companyCall("trade_partners_update", {C("ADMIN"), C("Y"), C("TORVEKA"), C("NOSUCH"), C("CREDITOR"),
                                                    C(""), C("")})),
              "-1|Please choose the partner from the company directory.");
    // The partner exists, so only the type can be at fault. CREDITOR, used above, is accepted and
    // FRIEND is not.
    EXPECT_EQ(answer(companyCall("trade_partners_update", {C("ADMIN"), C("Y"), C("TORVEKA"), C("ACME"), C("FRIEND"),
                                                    C(""), C("")})),
              "-1|Please choose the partner type.");

    // DEMO is billed by the demo's debit notes; TORVEKA carries clients and notes.
    EXPECT_EQ(answer(companyCall("trade_partners_delete", {C("ADMIN"), C("Y"), C("TORVEKA"), C("DEMO")})),
              "-1|Trade partner DEMO is in use. Deletion not permitted.");
    // Saved moments ago and used by no note, so this partner may go, while DEMO above may not.
    EXPECT_EQ(answer(companyCall("trade_partners_delete", {C("ADMIN"), C("Y"), C("TORVEKA"), C("ACME")})),
              "0|Trade partner ACME deleted.");
    EXPECT_EQ(answer(companyCall("acc_company_delete", {C("TORVEKA"), C("ADMIN")})),
              "-1|Company TORVEKA is in use. Deletion not permitted.");
    // An ASSERT, since the deletion below proves nothing unless the company is there. Only the
    // start of the answer is compared, because whether it says added or updated does not matter
    // here.
    ASSERT_EQ(answer(companyCall("acc_company_profile_update", profile("NORTHPORT"))).left(2), "0|");
    EXPECT_EQ(answer(companyCall("acc_company_delete", {C("NORTHPORT"), C("ADMIN")})), "0|Company NORTHPORT deleted.");
    EXPECT_EQ(rowCount(companyCall("acc_company_get", {C("NORTHPORT")})), 0);
}

TEST_P(CompanyServerTest, LedgerCodesAndTheTransactionCodesThatPostToThem)
{
    // Reads one column of the set-up grid. `mode` chooses the list and `ledger` narrows it; the GL
    // codes are read with a blank ledger.
    auto grid = [this](const char* mode, const char* ledger, const char* column) {
        return columnValues(companyCall("frmAccountSetup_grid_get", {C(mode), C("TORVEKA"), C(ledger), C("")}),
                            QString::fromLatin1(column));
    };
    EXPECT_EQ(grid("ACC_CODE", "AP", "trx_code"), (QStringList{"FRT001", "FUEL01"}));
    EXPECT_EQ(grid("ACC_CODE", "AP", "credit_gl_code"), (QStringList{"2100", "2100"}));
    EXPECT_EQ(grid("GL_CODE", "", "gl_code").size(), 12); // with the retained earnings the year-end carries into

    // The account has to exist before the transaction code that posts to it: further down, a code
    // naming the unknown account 9999 is refused.
    EXPECT_EQ(answer(companyCall("acc_gl_code_update", {C("5300"), C("Toll charges"), C("EXPENSES"), C("ADMIN")})),
              "0|GL code 5300 added.");
    EXPECT_EQ(answer(companyCall("acc_trx_code_update", {C("TORVEKA"), C("AP"), C("TOLL01"), C("Tolls"), C("5300"),
                                                         C("2100"), C("ADMIN"), C("TX")})),
              "0|Transaction code TOLL01 added.");
    EXPECT_EQ(grid("ACC_CODE", "AP", "trx_code"), (QStringList{"FRT001", "FUEL01", "TOLL01"}));
    // The look-up of the payables lists it; its tax type finds the company's TX rate.
    EXPECT_TRUE(columnValues(companyCall("acc_trx_code_get", {C("TORVEKA"), C("AP%"), C("TOLL%"), C(""), C(""), C("")}),
                             "trx_code")
                    .contains("TOLL01"));
    // No rate was given when TOLL01 was saved, only the tax type TX. The 6 therefore comes from
    // the company's tax line in force on 1 March.
    EXPECT_EQ(firstRow(companyCall("tax_rate_bill_code_get", {C("TORVEKA"), C("TOLL01"), D(QDate(2026, 3, 1))}))
                  .value("tax_rate")
                  .toString(),
              "6");

    struct Refusal {
        const char* procedure;
        QStringList args;
        const char* answer;
    };
    // The order of the steps counts: 5300 is in use only while TOLL01 posts to it, so these
    // refusals must run before TOLL01 is deleted. The double blank in "GL code  does not exist."
    // is where the empty code was put in.
    const Refusal refusals[] = {
        {"acc_gl_code_update", {C("5400"), C("X"), C("PROFIT"), C("ADMIN")}, "-1|Please choose one of the account types."},
        {"acc_gl_code_update", {C(""), C("X"), C("EXPENSES"), C("ADMIN")}, "-1|Please specify the GL account code."},
        {"acc_gl_code_delete", {C("5300"), C("ADMIN")}, "-1|GL code 5300 is in use. Deletion not permitted."},
        {"acc_gl_code_delete", {C(""), C("ADMIN")}, "-1|GL code  does not exist."},
        {"acc_trx_code_update", {C("TORVEKA"), C("AP"), C("X1"), C(""), C("9999"), C(""), C("ADMIN"), C("")},
         "-1|GL code 9999 does not exist."},
        {"acc_trx_code_update", {C("TORVEKA"), C("GL"), C("X1"), C(""), C(""), C(""), C("ADMIN"), C("")},
         "-1|The ledger type is AP or AR."},
        {"acc_trx_code_delete", {C("TORVEKA"), C("AR"), C("HDL001"), C("ADMIN")},
         "-1|Transaction code HDL001 is in use. Deletion not permitted."},
        {"acc_trx_code_delete", {C(""), C(""), C(""), C("ADMIN")}, "-1|Transaction code  does not exist."},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(answer(companyCall(r.procedure, r.args)), r.answer) << r.procedure;
    EXPECT_EQ(answer(companyCall("acc_trx_code_delete", {C("TORVEKA"), C("AP"), C("TOLL01"), C("ADMIN")})),
              "0|Transaction code TOLL01 deleted.");
    // The same deletion was refused in the table above. It succeeds now because TOLL01, which held
    // the account, went first.
    EXPECT_EQ(answer(companyCall("acc_gl_code_delete", {C("5300"), C("ADMIN")})), "0|GL code 5300 deleted.");
}

TEST_P(CompanyServerTest, BankAccountsKeepTheirBalanceBelowLevel50AndOneDefault)
{
    // Saves an account at one fixed bank with one fixed type, leaving the user, the number, the
    // default mark and the balance to the caller.
    auto save = [this](const char* user, const char* account, const char* isDefault, const char* balance) {
        return answer(companyCall("acc_bank_account_update", {C(user), C("TORVEKA"), C("PBB"), C(account),
                                                              C("SAVINGS"), C(isDefault), N(balance)}));
    };
    auto grid = [this](const char* column) {
        return columnValues(companyCall("frmAccountSetup_grid_get", {C("BANK_ACCTS"), C("TORVEKA"), C(""), C("")}),
                            QString::fromLatin1(column));
    };
    // The starting point: of the demo's three accounts the second is the default.
    EXPECT_EQ(grid("default_flag"), (QStringList{"N", "Y", "N"}));
    EXPECT_EQ(save("ADMIN", "3123456789", "Y", "5000"), "0|Bank account 3123456789 added.");
    EXPECT_EQ(grid("acct_no"), (QStringList{"8001234567", "514011223344", "514011229900", "3123456789"}));
    // Marking the new account takes the mark from the second one in the same save, so the company
    // never shows two defaults here.
    EXPECT_EQ(grid("default_flag"), (QStringList{"N", "N", "N", "Y"}));
    // The payment pop-up's list offers it.
    EXPECT_EQ(columnValues(companyCall("acc_bank_account_get", {C("TORVEKA"), C("PBB"), C("")}), "amount"),
              QStringList{"5000"});

    // A clerk below level 50 who keeps the accounts changes the type and mark; the balance
    // he sends is not taken.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key)"
                                    " VALUES ('CLERK', 'mnuAccountCodeSetup')"));
    // The clerk is signed on and also named in the call itself. The menu right inserted just
    // before lets him in, so what is tested is the limit on the balance and not a refused entry.
    signOnAs(QStringLiteral("CLERK01"));
    EXPECT_EQ(save("CLERK01", "3123456789", "N", "999999"), "0|Bank account 3123456789 updated.");
    signOnAs(QStringLiteral("ADMIN"));
    // Still 5000 and not the 999999 the clerk sent, although his save answered 0: the balance is
    // passed over without a message, while the change of the mark below did go through.
    EXPECT_EQ(grid("balance").last().toDouble(), 5000);
    EXPECT_EQ(grid("default_flag").last(), "N");

    EXPECT_EQ(save("ADMIN", "", "N", "0"), "-1|Please specify the account number.");
    EXPECT_EQ(answer(companyCall("acc_bank_account_update", {C("ADMIN"), C("TORVEKA"), C("NOBANK"), C("1"), C(""),
                                                             C("N"), N("0")})),
              "-1|Please choose the bank.");
    // An account with transactions stays; an unused one goes.
    ASSERT_EQ(firstRow(companyCall("acc_bank_master_update",
                                   {C("TORVEKA"), C(""), C("PBB"), C("3123456789"), C("DEPOSIT"), C("CHQ9"),
                                    D(QDate(2026, 3, 14)), N("10"), C("DEMO"), C("PBB"), C("Demo"), C("ADMIN"),
                                    C("MYR"), N("10"), C("")}))
                  .value("sqlstatus")
                  .toInt(),
              0);
    EXPECT_EQ(answer(companyCall("acc_bank_account_delete", {C("ADMIN"), C("TORVEKA"), C("PBB"), C("3123456789")})),
              "-1|Bank account 3123456789 is in use. Deletion not permitted.");
    // A second account is made only to be deleted. It has no transactions, so it shows the other
    // side of the rule that has just refused the first.
    EXPECT_EQ(save("ADMIN", "3999", "N", "0").left(2), "0|");
    EXPECT_EQ(answer(companyCall("acc_bank_account_delete", {C("ADMIN"), C("TORVEKA"), C("PBB"), C("3999")})),
              "0|Bank account 3999 deleted.");
}

// Instantiates the parameterised tests above. Without an instantiation the bodies of TEST_P are
// compiled but do not run.
TORVEKA_ON_BOTH_ENGINES(CompanyServerTest);

} // namespace
