// Shipment loading end to end on the demo installation: the screen opened from its menu
// node, client DEMO and customer CUST02 typed, both picked orders assigned to a new
// shipment number by double-click, three pallets loaded into a typed container (the last
// one with Add, whose close offer is declined) and one taken out again, the container
// list printed to PDF, the delivery order of one order generated, previewed and advised
// to the customer by mail, and the shipment closed; a close the server refuses.

#include "controls/Controls.h"
#include "framework/Config.h"
#include "packing/frmShipmentLoad.h"
#include "tests/packing/PackingWalk.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/SmtpSink.h"

namespace shipment_load_e2e {

using namespace controls;
using testsupport::settle;

class ShipmentLoadE2E : public packingtest::PackingWalkTest {
protected:
    QString scalar(const QByteArray& sql, const QVariantList& binds = {})
    {
        return installation_->scalar(sql, binds).toString();
    }
    static int rowOf(FlexGrid* grid, int column, const QString& value)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, column) == value)
                return r;
        return -1;
    }
    // The screen from its menu node with client DEMO and customer CUST02 typed.
    frmShipmentLoad* openForCust02()
    {
        auto* screen = qobject_cast<frmShipmentLoad*>(openOption(
            QStringLiteral("mnuOperations"), QStringLiteral("mnuShipmentLoad"), QStringLiteral("frmShipmentLoad")));
        if (!screen)
            return nullptr;
        typeInto(screen, "cboCustomer", QStringLiteral("CUST02"));
        typeOver(screen, "cboClient", QStringLiteral("demo"));
        press(screen, Qt::Key_Tab);
        return screen;
    }
    static void doubleClickRow(FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }
};

TEST_P(ShipmentLoadE2E, AssignLoadPrintDeliverAndClose)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    testsupport::SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    Update_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QStringLiteral("SMTP server"), QStringLiteral("127.0.0.1"));
    Update_Config(QStringLiteral("EMAIL_SMTP_PORT"), QStringLiteral("SMTP port"), QString::number(sink.port()));
    installation_->exec("UPDATE client_parameter SET param_value = 'Y' WHERE client = 'DEMO'"
                        " AND param_group = 'EMAIL_PARAMETER' AND param_code = 'EMAIL_ENABLED'");

    frmShipmentLoad* screen = openForCust02();
    ASSERT_TRUE(screen);
    FlexGrid* orders = screen->grdSO;
    ASSERT_EQ(orders->Rows(), 4) << ui().prompts().join(u'|').toStdString();

    // ---- both picked orders under a new shipment number ----
    ui().clear();
    ui().queueAnswer(platform::vbYes); // New Shipment Number?
    doubleClickRow(orders, rowOf(orders, 1, QStringLiteral("SO00000251")));
    const QString shipment = screen->cboShipmentNo->Text();
    ASSERT_FALSE(shipment.isEmpty()) << ui().prompts().join(u'|').toStdString();
    doubleClickRow(orders, rowOf(orders, 1, QStringLiteral("SO00000252")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order WHERE shipment_no = ?1", {shipment}), "2")
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(orders->TextMatrix(rowOf(orders, 1, QStringLiteral("SO00000252")), 0), "Y");

    // ---- three pallets into a typed container, the last with Add ----
    clickTab(screen, "tabPage", "DETAIL");
    ASSERT_EQ(screen->grdPallet->Rows(), 5);
    typeInto(screen, "cboContainer", QStringLiteral("CONT-1"));
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(screen->cboContainer->Text(), "CONT-1");
    for (int i = 0; i < 2; ++i)
        doubleClickRow(screen->grdPallet, 1);
    clickRow(screen->grdPallet, 1);
    ui().clear();
    clickButton(screen, "cmdAdd");
    EXPECT_TRUE(ui().prompts().isEmpty()) << "one pallet is left: no close offer";
    EXPECT_EQ(screen->grdContainer->Rows(), 4);
    ui().queueAnswer(platform::vbNo); // Close Shipment?
    clickRow(screen->grdPallet, 1);
    clickButton(screen, "cmdAdd");
    EXPECT_EQ(ui().prompts(), QStringList{"Close Shipment?"});
    EXPECT_EQ(screen->grdContainer->Rows(), 5);
    EXPECT_EQ(screen->lblVolume->Caption(), "4.824");
    // One taken out again with Remove.
    ui().queueAnswer(platform::vbNo); // the click in the container asks first
    clickRow(screen->grdContainer, 1);
    clickButton(screen, "cmdRemove");
    EXPECT_EQ(screen->grdContainer->Rows(), 4);
    EXPECT_EQ(screen->grdPallet->Rows(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM shipment_pallet_container WHERE shipment_no = ?1", {shipment}), "3");

    // ---- the container list ----
    toolBar("cmdPrint");
    EXPECT_EQ(printed(QStringLiteral("Container List")).size(), 1) << ui().prompts().join(u'|').toStdString();

    // ---- Print DO of one order: generated, previewed, advised ----
    clickTab(screen, "tabPage", "HEADER");
    const int row = rowOf(orders, 1, QStringLiteral("SO00000251"));
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {},
                      orders->visualRect(orders->model()->index(row, 1)).center());
    settle();
    EXPECT_EQ(screen->cmdDelivery->Caption(), "Print DO : SO00000251");
    ui().clear();
    clickButton(screen, "cmdDelivery");
    const QString number = scalar("SELECT do_no FROM sales_order WHERE sales_order = 'SO00000251'");
    ASSERT_FALSE(number.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(orders->TextMatrix(rowOf(orders, 1, QStringLiteral("SO00000251")), 3), number);
    EXPECT_EQ(scalar("SELECT customer FROM delivery_order WHERE delivery_order = ?1", {number}), "CUST02");
    const QList<testsupport::ReceivedMail> mails = sink.mails();
    ASSERT_FALSE(mails.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(mails.first().recipients, QStringList{"dispatch@cust02.example"});

    // ---- the shipment closed ----
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Close Shipment Packing?
    clickButton(screen, "cmdClose");
    EXPECT_EQ(screen->lblStatus->Caption(), "CLOSED") << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT status FROM shipment_packing WHERE shipment_no = ?1", {shipment}), "CLOSED");
}

// A close the server refuses is an error and leaves the status shown: before a shipment
// is chosen (no such packing, whose answer carries no status), and a second close of a
// closed shipment.
TEST_P(ShipmentLoadE2E, ARefusedCloseIsAnErrorAndLeavesTheStatus)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    frmShipmentLoad* screen = openForCust02();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->lblStatus->Caption(), "DATA ENTRY");

    const auto closeAndExpectRefusal = [&](const char* status) {
        ui().clear();
        ui().queueAnswer(platform::vbYes); // Close Shipment Packing?
        clickButton(screen, "cmdClose");
        ASSERT_EQ(ui().messages().size(), 2) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(ui().messages().at(1).style & 0xF0, platform::vbCritical) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(screen->lblStatus->Caption(), status);
    };
    closeAndExpectRefusal("DATA ENTRY");

    ui().queueAnswer(platform::vbYes); // New Shipment Number?
    doubleClickRow(screen->grdSO, rowOf(screen->grdSO, 1, QStringLiteral("SO00000251")));
    const QString shipment = screen->cboShipmentNo->Text();
    ASSERT_FALSE(shipment.isEmpty()) << ui().prompts().join(u'|').toStdString();
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(screen, "cmdClose");
    ASSERT_EQ(screen->lblStatus->Caption(), "CLOSED") << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(ui().messages().value(1).style & 0xF0, platform::vbInformation);
    closeAndExpectRefusal("CLOSED");
    EXPECT_EQ(scalar("SELECT status FROM shipment_packing WHERE shipment_no = ?1", {shipment}), "CLOSED");
}

// The second client's order picked on the task screen: listed for its customer, put
// under a new shipment by double-click, and the pallet its picks went on loaded into a
// typed container on the Details tab.
TEST_P(ShipmentLoadE2E, AnOrderPickedOnTheTaskScreenGoesIntoAContainer)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    QString problem;
    const QString order = testsupport::pickedSalesOrder("ACME", "SHOP01", "FAN-16", 2, &problem);
    ASSERT_FALSE(order.isEmpty()) << problem.toStdString();
    const QString pallet = scalar("SELECT confirmed_pallet FROM wo_task WHERE sales_order = ?1", {order});
    ASSERT_FALSE(pallet.isEmpty());
    auto* screen = qobject_cast<frmShipmentLoad*>(openOption(
        QStringLiteral("mnuOperations"), QStringLiteral("mnuShipmentLoad"), QStringLiteral("frmShipmentLoad")));
    ASSERT_TRUE(screen);
    typeInto(screen, "cboCustomer", QStringLiteral("SHOP01"));
    typeOver(screen, "cboClient", QStringLiteral("acme"));
    press(screen, Qt::Key_Tab);
    FlexGrid* orders = screen->grdSO;
    const int row = rowOf(orders, 1, order);
    ASSERT_GT(row, 0) << ui().prompts().join(u'|').toStdString();
    ui().queueAnswer(platform::vbYes); // New Shipment Number?
    doubleClickRow(orders, row);
    const QString shipment = screen->cboShipmentNo->Text();
    ASSERT_FALSE(shipment.isEmpty()) << ui().prompts().join(u'|').toStdString();

    clickTab(screen, "tabPage", "DETAIL");
    ASSERT_EQ(screen->grdPallet->Rows(), 2) << "the pallet the picks went on is there to load";
    EXPECT_EQ(screen->grdPallet->TextMatrix(1, 1), order);
    typeInto(screen, "cboContainer", QStringLiteral("CONT-7"));
    press(screen, Qt::Key_Tab);
    ui().clear();
    doubleClickRow(screen->grdPallet, 1);
    EXPECT_EQ(screen->grdContainer->Rows(), 2) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(scalar("SELECT container FROM shipment_pallet_container WHERE client = 'ACME' AND shipment_no = ?1"
                     " AND pallet = ?2",
                     {shipment, pallet}),
              "CONT-7");
}

TORVEKA_ON_BOTH_ENGINES(ShipmentLoadE2E);

} // namespace shipment_load_e2e
