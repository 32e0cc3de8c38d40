// The console's cheque posting, message deletes and the confirmation's job billing on the
// demo installation, on both engines: the deposit in both of its calling shapes, an
// invoice paid once, a user's deletes kept to that user's messages, and an order's
// recorded services billed once at the quotation's rates.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class ConsoleServicesServerTest : public testsupport::ServerTest {};

// The console's deposit goes into the bank's account of the client's company, posted;
// the voucher screens' shape still keeps a payment for later posting.
TEST_P(ConsoleServicesServerTest, TheDepositInBothCallingShapes)
{
    const QString company = installation_->scalar("SELECT company FROM client WHERE client = 'DEMO'").toString();
    ASSERT_FALSE(company.isEmpty());
    const double before =
        installation_->scalar("SELECT balance FROM acc_bank_account WHERE company = ?1 AND bank_code = 'MBB'"
                              " ORDER BY acct_no",
                              {company})
            .toDouble();
    const QString console = "acc_bank_master_update N'DEMO', N'MBB100200', N'MBB', NULL, N'DEPOSIT', N'100200',"
                            " {d'2026-03-02'}, 1500.5, N'CUST01', N'MBB', NULL, N'ADMIN'";
    const QVariantMap deposited = firstRow(console);
    EXPECT_EQ(deposited.value("sqlstatus").toInt(), 0) << deposited.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(installation_->scalar("SELECT status FROM acc_bank_transaction WHERE payment_ref = 'MBB100200'").toString(),
              "POSTED");
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT cheque_amount FROM acc_bank_transaction WHERE payment_ref = 'MBB100200'")
                         .toDouble(),
                     1500.5);
    EXPECT_EQ(installation_->scalar("SELECT pay_code FROM acc_bank_transaction WHERE payment_ref = 'MBB100200'").toString(),
              "CUST01");
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT balance FROM acc_bank_account WHERE company = ?1 AND bank_code = 'MBB'"
                                           " ORDER BY acct_no",
                                           {company})
                         .toDouble(),
                     before + 1500.5);

    struct Refused {
        QString call;
        const char* why;
    };
    const Refused refused[] = {
        {console, "deposited already"},
        {"acc_bank_master_update N'DEMO', N'ZZZ1', N'ZZZ', NULL, N'DEPOSIT', N'1', {d'2026-03-02'}, 10, N'CUST01',"
         " N'ZZZ', NULL, N'ADMIN'",
         "no account at that bank"},
        {"acc_bank_master_update N'DEMO', N'MBB2', N'MBB', NULL, N'DEPOSIT', N'2', {d'2026-03-02'}, -5, N'CUST01',"
         " N'MBB', NULL, N'ADMIN'",
         "a negative cheque"},
        {"acc_bank_master_update N'NOSUCH', N'MBB3', N'MBB', NULL, N'DEPOSIT', N'3', {d'2026-03-02'}, 5, N'CUST01',"
         " N'MBB', NULL, N'ADMIN'",
         "a client without a company"},
    };
    for (const Refused& r : refused)
        EXPECT_LT(firstRow(r.call).value("sqlstatus").toInt(), 0) << r.why;

    // The fifteen-value shape: a new receipt voucher kept in data entry.
    const QVariantMap voucher =
        firstRow(QStringLiteral("acc_bank_master_update N'%1', NULL, N'MBB', N'514011223344', N'DEPOSIT', N'555',"
                                " {d'2026-03-02'}, 20, N'CUST01', N'MBB', N'Kedai', N'ADMIN', N'MYR', 20, N'x'")
                     .arg(company));
    EXPECT_EQ(voucher.value("sqlstatus").toInt(), 0) << voucher.value("sqlmsg").toString().toStdString();
    EXPECT_EQ(installation_->scalar("SELECT status FROM acc_bank_transaction WHERE payment_ref = ?1",
                                    {voucher.value("payment_ref")})
                  .toString(),
              "DATA ENTRY");
}

// An unpaid invoice is listed with its amount in column 11 and paid once; another
// customer's, a wrong amount and a second payment are refused.
TEST_P(ConsoleServicesServerTest, AnInvoiceIsPaidOnce)
{
    const QString list = "frmManage2_grid_get N'MNGINVPH', N'DEMO'";
    ASSERT_TRUE(columnValues(list, "Invoice").contains("INV9000001"));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(list);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->FieldCount(), 12);

    const char* const refused[] = {
        "invoice_paid_update N'DEMO', N'CUST02', N'MBB', N'9', N'INV9000001', 1000.25, N'ADMIN'",
        "invoice_paid_update N'DEMO', N'CUST01', N'MBB', N'9', N'INV9000001', 1000.24, N'ADMIN'",
        "invoice_paid_update N'DEMO', N'CUST01', N'MBB', N'9', N'NO SUCH', 1, N'ADMIN'",
    };
    for (const char* call : refused)
        EXPECT_LT(firstRow(QString::fromLatin1(call)).value("sqlstatus").toInt(), 0) << call;

    const QString pay = "invoice_paid_update N'DEMO', N'CUST01', N'MBB', N'9', N'INV9000001', 1000.25, N'ADMIN'";
    EXPECT_EQ(firstRow(pay).value("sqlstatus").toInt(), 0);
    for (int again = 0; again < 2; ++again) {
        const QVariantMap second = firstRow(pay);
        EXPECT_LT(second.value("sqlstatus").toInt(), 0);
        EXPECT_EQ(second.value("sqlmsg").toString(), "Invoice INV9000001 is paid already.");
    }
    EXPECT_EQ(installation_->scalar("SELECT status FROM invoice_payment WHERE invoice_no = 'INV9000001'").toString(), "PAID");
    EXPECT_FALSE(columnValues(list, "Invoice").contains("INV9000001")) << "a paid invoice leaves the list";
}

// An invoice no payment was recorded against yet: a posting of the wrong amount is refused
// and keeps no payment row of it.
TEST_P(ConsoleServicesServerTest, ARefusedPaymentKeepsNoPaymentRow)
{
    ASSERT_TRUE(installation_->exec("DELETE FROM invoice_payment WHERE invoice_no = 'INV9000001'"));
    const QVariantMap refused =
        firstRow("invoice_paid_update N'DEMO', N'CUST01', N'MBB', N'9', N'INV9000001', 5, N'ADMIN'");
    EXPECT_EQ(refused.value("sqlstatus").toInt(), -1);
    EXPECT_EQ(refused.value("sqlmsg").toString(), "Invoice INV9000001 is for 0.00, not 5.");
    EXPECT_TRUE(installation_->query("SELECT status FROM invoice_payment WHERE invoice_no = 'INV9000001'").rows.isEmpty());
}

// A user deletes only that user's messages: of the tab's type, or the one numbered; a
// call naming another user is refused before it runs.
TEST_P(ConsoleServicesServerTest, DeletesAreLimitedToTheUser)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO msg_center (user_id, msg_type, msg_text, msg_date) VALUES"
                                    " ('CLERK01', 'ALERT', 'not yours', '2026-03-01 10:00:00'),"
                                    " ('ADMIN', 'ALERT', 'one', '2026-03-01 10:01:00'),"
                                    " ('ADMIN', 'ALERT', 'two', '2026-03-01 10:02:00'),"
                                    " ('ADMIN', 'NOTE', 'three', '2026-03-01 10:03:00')"));
    const auto count = [this](const char* where) {
        return installation_->scalar(QByteArray("SELECT COUNT(*) FROM msg_center WHERE ") + where)
            .toInt();
    };
    ASSERT_GE(count("user_id = 'ADMIN' AND msg_type = 'ALERT'"), 2);
    const QString one =
        installation_->scalar("SELECT MIN(msg_no) FROM msg_center WHERE user_id = 'ADMIN' AND msg_type = 'ALERT'").toString();
    const int alerts = count("user_id = 'ADMIN' AND msg_type = 'ALERT'");
    EXPECT_TRUE(Execute_Command(QStringLiteral("msg_center_delete N'ADMIN', N'ALERT', %1").arg(one)));
    EXPECT_EQ(count("user_id = 'ADMIN' AND msg_type = 'ALERT'"), alerts - 1);

    const QString clerks = installation_->scalar("SELECT msg_no FROM msg_center WHERE user_id = 'CLERK01'").toString();
    Execute_Command(QStringLiteral("msg_center_delete N'ADMIN', N'ALERT', %1").arg(clerks));
    Execute_Command(QStringLiteral("msg_center_delete N'CLERK01', N'ALERT'"));
    EXPECT_EQ(count("user_id = 'CLERK01'"), 1) << "another user's message stays";

    Execute_Command(QStringLiteral("msg_center_delete N'ADMIN', N'ALERT'"));
    EXPECT_EQ(count("user_id = 'ADMIN' AND msg_type = 'ALERT'"), 0);
    EXPECT_GE(count("user_id = 'ADMIN' AND msg_type = 'NOTE'"), 1) << "the other tab's messages stay";
    EXPECT_EQ(count("user_id = 'CLERK01'"), 1);
}

// Job billing turns an order's waiting services into billable activities at the
// quotation's rates, once; a code the quotation does not price is named and stays.
TEST_P(ConsoleServicesServerTest, JobBillingBillsTheOrdersServicesOnce)
{
    ASSERT_TRUE(installation_->exec("INSERT INTO value_add_service (client, reference, billing_group, bill_code,"
                                    " description, uom, qty, status, service_date) VALUES"
                                    " ('DEMO', 'TO-TEST-1', 'HANDLING', 'ADH001', 'Labels', 'EA', 4, 'WAITING', '2026-03-02'),"
                                    " ('DEMO', 'TO-TEST-1', 'HANDLING', 'ZZZ999', 'Unpriced', 'EA', 1, 'WAITING', '2026-03-02')"));
    const QString call = "billable_activity_sales_order_compute N'ADMIN', N'DEMO', N'TO-TEST-1'";
    const QVariantMap billed = firstRow(call);
    ASSERT_EQ(billed.value("sqlstatus").toInt(), 0) << billed.value("sqlmsg").toString().toStdString();
    EXPECT_TRUE(billed.value("sqlmsg2").toString().contains("ZZZ999"));
    EXPECT_DOUBLE_EQ(installation_->scalar("SELECT amount FROM acc_billable_activity WHERE bill_ref = 'TO-TEST-1'"
                                           " AND bill_code = 'ADH001'")
                         .toDouble(),
                     10.0)
        << "4 labels at the quotation's 2.50";
    EXPECT_EQ(installation_->scalar("SELECT status FROM value_add_service WHERE reference = 'TO-TEST-1'"
                                    " AND bill_code = 'ADH001'")
                  .toString(),
              "BILLED");
    EXPECT_EQ(installation_->scalar("SELECT status FROM value_add_service WHERE reference = 'TO-TEST-1'"
                                    " AND bill_code = 'ZZZ999'")
                  .toString(),
              "WAITING");
    EXPECT_EQ(firstRow(call).value("sqlstatus").toInt(), -1) << "nothing left that the quotation prices";
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM acc_billable_activity WHERE bill_ref = 'TO-TEST-1'").toInt(), 1);
    EXPECT_LT(firstRow("billable_activity_sales_order_compute N'ADMIN', N'DEMO', N'NO SUCH'").value("sqlstatus").toInt(), 0);
}

TORVEKA_ON_BOTH_ENGINES(ConsoleServicesServerTest);

} // namespace
