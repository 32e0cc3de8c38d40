// The server side of the tools screen's reversals, on the demo installation: what each
// leaves in stock, bookings and documents, and what each refuses once moved on.

#include "platform/Database.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class ReverseTrxServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        testsupport::ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db = installation_->open();
        ASSERT_TRUE(db);
    }
    int status(const QString& text)
    {
        platform::DbError error;
        auto rs = db->OpenRecordset(text, &error);
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs && rs->RecordCount() > 0 ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
    }
    QVariant scalar(const QByteArray& sql) { return installation_->scalar(sql); }
    void sql(const QByteArray& statement) { ASSERT_TRUE(installation_->exec(statement)) << statement.constData(); }

    std::unique_ptr<platform::Connection> db;
};

// A checked-in receipt's pallets leave the stock and it takes the after-status; with
// "DATA ENTRY" and the delete flag its lines go. Reversed once, it is refused after.
TEST_P(ReverseTrxServerTest, ReceiptReversalTakesItsStockOutOnce)
{
    const QByteArray pallets = "SELECT count(*) FROM stock WHERE client = 'DEMO' AND receipt_no = 'RC00000201'";
    const QByteArray receiptStatus = "SELECT status FROM receipt_header WHERE client = 'DEMO' AND receipt_no = 'RC00000201'";
    const QString reverse =
        QStringLiteral("reverse_trx_receipt N'DEMO', N'RC00000201', N'ADMIN', N'%1', N'%2'");
    EXPECT_EQ(status(reverse.arg(QStringLiteral("CANCELLED"), QStringLiteral("N"))), -1) << "not checked in";
    ASSERT_EQ(status(QStringLiteral("receipt_checkin N'DEMO', N'RC00000201', N'ADMIN'")), 0);
    ASSERT_GT(scalar(pallets).toInt(), 0);
    EXPECT_EQ(status(reverse.arg(QStringLiteral("NO SUCH"), QStringLiteral("N"))), -1);
    EXPECT_GT(scalar(pallets).toInt(), 0) << "a refused status changes nothing";
    EXPECT_EQ(status(reverse.arg(QStringLiteral("CANCELLED"), QStringLiteral("N"))), 0);
    EXPECT_EQ(scalar(pallets).toInt(), 0);
    EXPECT_EQ(scalar(receiptStatus).toString(), QStringLiteral("CANCELLED"));
    EXPECT_EQ(status(reverse.arg(QStringLiteral("CANCELLED"), QStringLiteral("N"))), -1) << "moved on";

    // Back in data entry with its lines deleted.
    sql("UPDATE receipt_header SET status = 'DATA ENTRY' WHERE client = 'DEMO' AND receipt_no = 'RC00000201'");
    ASSERT_EQ(status(QStringLiteral("receipt_checkin N'DEMO', N'RC00000201', N'ADMIN'")), 0);
    EXPECT_EQ(status(reverse.arg(QStringLiteral("DATA ENTRY"), QStringLiteral("Y"))), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM receipt_detail WHERE client = 'DEMO' AND receipt_no = 'RC00000201'").toInt(),
              0);
    EXPECT_EQ(scalar(receiptStatus).toString(), QStringLiteral("DATA ENTRY"));
}

// A released order's bookings are freed and it waits again; a confirmed pick is refused.
// The reversal tool's receipt look-up, sent as the tool sends it (the status CLOSED, the
// tab key "S"), offers the receipts its reversal takes back: the one just checked in, not
// those in data entry or closed, nor one whose put-away has begun.
TEST_P(ReverseTrxServerTest, TheReceiptLookUpOffersWhatTheReversalTakes)
{
    const auto offered = [this] {
        platform::DbError error;
        auto rs = db->OpenRecordset(QStringLiteral("frmPopupHelp_grid_get N'RECEIPT', N'DEMO', NULL, N'CLOSED', N'S'"),
                                    &error);
        EXPECT_TRUE(rs) << error.description.toStdString();
        QStringList receipts;
        for (; rs && !rs->Eof(); rs->MoveNext())
            receipts << rs->Fields(QStringLiteral("Receipt")).toString();
        return receipts;
    };
    EXPECT_EQ(offered(), QStringList{QStringLiteral("RC00000001")}) << "the demo's receipt standing in the bay";
    ASSERT_EQ(status(QStringLiteral("receipt_checkin N'DEMO', N'RC00000201', N'ADMIN'")), 0);
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("RC00000201"), QStringLiteral("RC00000001")}));
    // What its reversal takes out is listed: the check-in's movements into the receiving bay.
    {
        platform::DbError error;
        auto rs = db->OpenRecordset(QStringLiteral("reverse_trx_get N'DEMO', N'S', N'RC00000201', N'ADMIN'"), &error);
        ASSERT_TRUE(rs) << error.description.toStdString();
        double listed = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            EXPECT_EQ(rs->Fields(QStringLiteral("Movement_Type")).toString(), QStringLiteral("RECEIPT"));
            listed += rs->Fields(QStringLiteral("qty_moved")).toDouble();
        }
        EXPECT_EQ(listed, scalar("SELECT sum(qty) FROM stock WHERE client = 'DEMO' AND receipt_no = 'RC00000201'").toDouble());
        EXPECT_GT(listed, 0);
    }

    // Its put-away begun: neither offered nor taken back.
    sql("UPDATE wo_task SET status = 'CLOSED' WHERE wo_no IN (SELECT wo_no FROM wo_stock_movement"
        " WHERE client = 'DEMO' AND receipt_no = 'RC00000201' AND task_type = 'S')");
    EXPECT_EQ(offered(), QStringList{QStringLiteral("RC00000001")});
    EXPECT_EQ(status(QStringLiteral("undo_receipt_checkin N'DEMO', N'RC00000201', N'ADMIN'")), -1);
    EXPECT_EQ(scalar("SELECT status FROM receipt_header WHERE client = 'DEMO' AND receipt_no = 'RC00000201'").toString(),
              QStringLiteral("WAITING"));
}

// The invoice and adjustment look-ups, sent as the tool sends them, list the client's
// references under a layout of their own (without one the look-up window says
// "Gridbox Configuration Not defined." over an empty list).
TEST_P(ReverseTrxServerTest, TheInvoiceAndAdjustmentLookUpsListTheClientsReferences)
{
    EXPECT_EQ(scalar("SELECT count(*) FROM grid_layout WHERE grid_key IN ('INVOICE', 'ADJUSTMENT')").toInt() > 0, true);
    const auto first = [this](const QString& text) {
        platform::DbError error;
        auto rs = db->OpenRecordset(text, &error);
        EXPECT_TRUE(rs) << text.toStdString() << ": " << error.description.toStdString();
        return rs && !rs->Eof() ? rs->Fields(0).toString() : QString();
    };
    const QString invoice
        = scalar("SELECT min(invoice_no) FROM delivery_order WHERE client = 'DEMO' AND invoice_no IS NOT NULL").toString();
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(first(QStringLiteral("frmPopupHelp_grid_get N'INVOICE', N'DEMO', NULL, N'CLOSED', N'INV'")), invoice);
    EXPECT_EQ(first(QStringLiteral("frmPopupHelp_grid_get N'INVOICE', N'ACME', N'%1', N'CLOSED', N'INV'").arg(invoice)),
              QString())
        << "another client's invoices are not offered";
    sql("INSERT INTO stock_movement (client, moved_at, seq, movement_type, item, reference, qty_moved)"
        " VALUES ('DEMO', CURRENT_TIMESTAMP, 1, 'ADJUSTMENT', 'ITEM001', 'ADJ-LOOKUP-1', 1)");
    EXPECT_EQ(first(QStringLiteral("frmPopupHelp_grid_get N'ADJUSTMENT', N'DEMO', N'ADJ-LOOK', N'CLOSED', N'A'")),
              QStringLiteral("ADJ-LOOKUP-1"));
}

TEST_P(ReverseTrxServerTest, SalesOrderReversalFreesItsBookings)
{
    const QByteArray reserved = "SELECT COALESCE(SUM(qty_reserved), 0) FROM stock WHERE client = 'DEMO' AND item = 'ITEM003'";
    const double before = scalar(reserved).toDouble();
    ASSERT_EQ(status(QStringLiteral("manual_pick_sales_order N'DEMO', N'DEMO', N'SO00000103', NULL, N'DESP1', N'ADMIN'")), 0);
    ASSERT_GT(scalar(reserved).toDouble(), before);
    const QString reverse = QStringLiteral("reverse_trx_salesorder N'DEMO', N'SO00000103', N'ADMIN', N'WAITING', N'N'");
    EXPECT_EQ(status(reverse), 0);
    EXPECT_DOUBLE_EQ(scalar(reserved).toDouble(), before);
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = 'SO00000103'").toString(),
              QStringLiteral("WAITING"));
    EXPECT_GT(scalar("SELECT count(*) FROM sales_order_line WHERE client = 'DEMO' AND sales_order = 'SO00000103'")
                  .toInt(),
              0);

    ASSERT_EQ(status(QStringLiteral("manual_pick_sales_order N'DEMO', N'DEMO', N'SO00000103', NULL, N'DESP1', N'ADMIN'")), 0);
    sql("UPDATE wo_task SET status = 'CLOSED' WHERE wo_no IN (SELECT wo_no FROM wo_stock_movement"
        " WHERE client = 'DEMO' AND order_no = 'SO00000103')");
    const double booked = scalar(reserved).toDouble();
    EXPECT_EQ(status(reverse), -1);
    EXPECT_DOUBLE_EQ(scalar(reserved).toDouble(), booked);
}

// An unpaid invoice leaves its delivery order and sales order; a paid one stays. A
// delivery order goes unless invoiced or despatched.
TEST_P(ReverseTrxServerTest, InvoiceAndDeliveryOrderReversalsRefuseWhatMovedOn)
{
    sql("INSERT INTO delivery_order (client, delivery_order, sales_order, invoice_no, status)"
        " VALUES ('DEMO', 'DOREV1', 'SO00000103', 'INVREV1', 'LOADING')");
    sql("INSERT INTO delivery_order (client, delivery_order, sales_order, invoice_no, status)"
        " VALUES ('DEMO', 'DOREV2', 'SO00000103', 'INVREV2', 'LOADING')");
    sql("INSERT INTO invoice_payment (client, invoice_no, amount, status) VALUES ('DEMO', 'INVREV2', 10, 'PAID')");
    EXPECT_EQ(status(QStringLiteral("reverse_trx_do N'DEMO', N'DOREV1', N'ADMIN'")), -1) << "invoiced";
    EXPECT_EQ(status(QStringLiteral("invoice_nullify N'DEMO', N'INVREV2', N'ADMIN'")), -1) << "paid";
    EXPECT_EQ(scalar("SELECT invoice_no FROM delivery_order WHERE delivery_order = 'DOREV2'").toString(),
              QStringLiteral("INVREV2"));
    EXPECT_EQ(status(QStringLiteral("invoice_nullify N'DEMO', N'INVREV1', N'ADMIN'")), 0);
    EXPECT_TRUE(scalar("SELECT invoice_no FROM delivery_order WHERE delivery_order = 'DOREV1'").toString().isEmpty());
    EXPECT_EQ(status(QStringLiteral("invoice_nullify N'DEMO', N'INVREV1', N'ADMIN'")), -1) << "once only";
    EXPECT_EQ(status(QStringLiteral("reverse_trx_do N'DEMO', N'DOREV1', N'ADMIN'")), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM delivery_order WHERE delivery_order = 'DOREV1'").toInt(), 0);
    sql("UPDATE delivery_order SET invoice_no = NULL, status = 'DESPATCHED' WHERE delivery_order = 'DOREV2'");
    EXPECT_EQ(status(QStringLiteral("reverse_trx_do N'DEMO', N'DOREV2', N'ADMIN'")), -1) << "despatched";
    EXPECT_EQ(status(QStringLiteral("invoice_nullify NULL, N'INVREV2', N'ADMIN'")), -1);
}

// An adjustment's quantity is taken back once, with a reversal movement; a line that no
// longer holds what it would lose refuses the whole reversal.
TEST_P(ReverseTrxServerTest, AdjustmentReversalTakesTheQuantityBackOnce)
{
    const qlonglong line =
        scalar("SELECT MIN(stock_id) FROM stock WHERE client = 'DEMO' AND qty >= 5 AND qty_reserved = 0").toLongLong();
    ASSERT_GT(line, 0);
    const QByteArray qty = "SELECT qty FROM stock WHERE stock_id = " + QByteArray::number(line);
    const double held = scalar(qty).toDouble();
    sql("INSERT INTO stock_movement (moved_at, seq, movement_type, mode, reference, client, item, stock_id, qty_moved)"
        " SELECT CURRENT_TIMESTAMP, 1, 'ADJUSTMENT', 'A', 'ADJREV1', client, item, stock_id, 3 FROM stock"
        " WHERE stock_id = " + QByteArray::number(line));
    sql("INSERT INTO stock_movement (moved_at, seq, movement_type, mode, reference, client, item, stock_id, qty_moved)"
        " SELECT CURRENT_TIMESTAMP, 1, 'ADJUSTMENT', 'A', 'ADJREV2', client, item, stock_id, "
        + QByteArray::number(held + 1) + " FROM stock WHERE stock_id = " + QByteArray::number(line));
    const QString reverse = QStringLiteral("reverse_trx_adjustment N'DEMO', N'%1', N'ADMIN'");
    EXPECT_EQ(status(reverse.arg(QStringLiteral("ADJREV2"))), -1) << "more than the line holds";
    EXPECT_DOUBLE_EQ(scalar(qty).toDouble(), held);
    EXPECT_EQ(status(reverse.arg(QStringLiteral("ADJREV1"))), 0);
    EXPECT_DOUBLE_EQ(scalar(qty).toDouble(), held - 3);
    EXPECT_EQ(scalar("SELECT qty_moved FROM stock_movement WHERE reference = 'ADJREV1'"
                     " AND movement_type = 'ADJUSTMENT REVERSAL'")
                  .toDouble(),
              -3);
    EXPECT_EQ(status(reverse.arg(QStringLiteral("ADJREV1"))), -1) << "once only";
    EXPECT_DOUBLE_EQ(scalar(qty).toDouble(), held - 3);
    EXPECT_EQ(status(reverse.arg(QStringLiteral("NOSUCH"))), -1);
}

TORVEKA_ON_BOTH_ENGINES(ReverseTrxServerTest);

} // namespace
