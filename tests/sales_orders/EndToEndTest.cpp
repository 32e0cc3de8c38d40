// A sales order end to end on the demo installation, driven as a user drives
// it: the entry screen opened from its menu node, customer CUST01 typed and
// confirmed with Tab, the header saved with F8 (the server draws the number),
// two lines entered (the second beyond free stock, answered Yes), released with
// its picks generated, "Sales Order Pick" opening the task screen on the works
// order, the picks confirmed there with Confirm ALL, and the delivery order
// previewed. Keys and clicks go to the real widgets; boxes are answered by the
// scripted UI services.

#include "controls/Controls.h"
#include "controls/DataGrid.h"
#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "sales_orders/frmSODuplicate.h"
#include "sales_orders/frmSOEntry.h"
#include "sales_orders/frmSOMerge.h"
#include "framework/GridColour.h"
#include "platform/Xlsx.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/DemoWalk.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

void torveka_register_sales_orders();
void torveka_register_tasks();

namespace {

using namespace controls;
using sales_orders::frmSOEntry;
using testsupport::settle;

class SalesOrderE2E : public testsupport::DemoWalkTest {
protected:
  void SetUp() override {
    startProgram(QStringLiteral("ZEV"),
                 QStringLiteral("Warehouse Management System"));
    torveka_register_sales_orders();
    torveka_register_tasks();
    g_sCurrentClient = QStringLiteral("DEMO");
    g_sClientWarehouse = QStringLiteral("WH01");
    g_sPalletSuffix = QStringLiteral("0");
    g_nPalletSuffixLen = 1;
    g_oLogin->m_productLength = 20;
    ASSERT_TRUE(work.isValid());
    printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
    showMainWindow();
  }

  // The entry screen from its menu node with the demo's order SO00000001 got
  // with F7; nullptr when it did not load.
  frmSOEntry *openDemoOrder() {
    auto *screen = qobject_cast<frmSOEntry *>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuEditSO"),
                   QStringLiteral("frmSOEntry")));
    if (!screen)
      return nullptr;
    typeInto(screen, "cboOrder", QStringLiteral("SO00000001"));
    press(screen, Qt::Key_F7);
    EXPECT_EQ(screen->m_sOrderMode, "EXISTING")
        << ui().prompts().join(u'|').toStdString();
    return screen->m_sOrderMode == u"EXISTING" ? screen : nullptr;
  }

  QString scalar(const char *sql, const QVariantList &binds = {}) {
    return installation_->scalar(QByteArray(sql), binds).toString();
  }

  QTemporaryDir work;
};

TEST_P(SalesOrderE2E, EnterReleasePickAndDeliver) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto *screen = qobject_cast<frmSOEntry *>(
      openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuEditSO"),
                 QStringLiteral("frmSOEntry")));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->cboClient->Text(), "DEMO");

  // ---- the header: the customer typed and confirmed, saved with F8 ----
  typeInto(screen, "cboCustomer", QStringLiteral("cust01"));
  press(screen, Qt::Key_Tab);
  EXPECT_EQ(screen->cboCustomerName->Text(), "Kedai Runcit Maju");
  EXPECT_EQ(screen->txtDlvr_Town->Text(), "Kuala Lumpur");
  typeInto(screen, "txtReference", QStringLiteral("po-e2e"));
  ui().queueAnswer(platform::vbYes); // Create new Sales Order ?
  press(screen, Qt::Key_F8);
  const QString order = screen->cboOrder->Text();
  EXPECT_EQ(order, "SO00000002") << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(screen->m_sOrderMode, "EXISTING");
  EXPECT_EQ(
      scalar("SELECT doc_ref FROM sales_order WHERE sales_order = ?1", {order}),
      "PO-E2E");

  // ---- two lines, the second beyond free stock ----
  clickTab(screen, "tabPage", "DETAIL");
  ASSERT_TRUE(screen->fraDetail->isVisible());
  typeInto(screen, "cboItemNo", QStringLiteral("item001"));
  press(screen, Qt::Key_Tab);
  EXPECT_EQ(screen->cboItemName->Text(), "Instant Noodles Chicken 5x80g");
  typeInto(screen, "cboQty2", QStringLiteral("100"));
  press(screen, Qt::Key_F8);
  EXPECT_EQ(screen->grdSales->Rows(), 2)
      << ui().prompts().join(u'|').toStdString();

  const double free =
      installation_
          ->scalar(
              "SELECT SUM(qty - qty_reserved) FROM stock WHERE client = 'DEMO'"
              " AND item = 'ITEM003' AND stock_status = 'AVAILABLE'")
          .toDouble();
  ASSERT_LT(free, 200);
  screen->cboItemNo->setText(QString());
  typeInto(screen, "cboItemNo", QStringLiteral("ITEM003"));
  press(screen, Qt::Key_Tab);
  typeInto(screen, "cboQty2", QStringLiteral("200"));
  ui().clear();
  ui().queueAnswer(platform::vbYes); // Required Quantity is greater than Free
                                     // Stock ... Continue?
  press(screen, Qt::Key_F8);
  ASSERT_FALSE(ui().prompts().isEmpty());
  EXPECT_TRUE(
      ui().prompts()[0].contains(QStringLiteral("Required: 200  Free: ")))
      << ui().prompts()[0].toStdString();
  EXPECT_TRUE(ui().prompts()[0].endsWith(QStringLiteral(".   Continue?")));
  // The customer's orders take back orders: no warning that the line would
  // close short.
  EXPECT_EQ(screen->chkBackOrder->Value(), vbChecked);
  EXPECT_EQ(ui().prompts().size(), 1);
  EXPECT_EQ(screen->grdSales->Rows(), 3);
  EXPECT_TRUE(screen->cmdRelease->isEnabled());

  // ---- release and picks ----
  ui().clear();
  ui().queueAnswer(platform::vbYes); // the stock check's "  Continue?"
  ui().queueAnswer(platform::vbOK);  // released
  ui().queueAnswer(platform::vbYes); // Generate Pick Tasks Now?
  clickButton(screen, "cmdRelease");
  EXPECT_EQ(screen->txtStatus->Text(), "PICKING")
      << ui().prompts().join(u'|').toStdString();
  const QString worksOrder = scalar(
      "SELECT works_order FROM sales_order WHERE sales_order = ?1", {order});
  EXPECT_FALSE(worksOrder.isEmpty());
  EXPECT_EQ(scalar("SELECT qty_allocated FROM sales_order_line WHERE "
                   "sales_order = ?1 AND line_no = 2",
                   {order})
                .toDouble(),
            free)
      << "the short line takes what there is";
  EXPECT_TRUE(screen->cmdPickAssign->isEnabled());

  // ---- Sales Order Pick: the task screen opens on the works order ----
  ui().queueAnswer(platform::vbYes); // Assign Picks Orders?
  clickButton(screen, "cmdPickAssign");
  QWidget *tasks = forms::findOpenForm(QStringLiteral("frmWhseTask"));
  ASSERT_TRUE(tasks);
  EXPECT_EQ(
      controls::text(controls::findControl(tasks, QStringLiteral("cboWoNo"))),
      worksOrder);
  EXPECT_EQ(controls::text(
                controls::findControl(tasks, QStringLiteral("txtOrderNo"))),
            order);
  EXPECT_EQ(framework::asForm(tasks)->Caption(), "Warehouse Tasks (SO)");
  EXPECT_EQ(scalar("SELECT operator FROM wo_stock_movement WHERE wo_no = ?1",
                   {worksOrder}),
            "ADMIN");

  // Confirm ALL there: the picks are confirmed, the instance closes itself, the
  // order is picked.
  QPointer<QWidget> alive = tasks;
  ui().clear();
  ui().queueAnswer(platform::vbOK);
  ui().queueAnswer(platform::vbNo);
  clickButton(tasks, "cmdConfirmALL");
  settle();
  EXPECT_TRUE(alive.isNull() || framework::asForm(tasks)->Unloaded())
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(
      scalar("SELECT status FROM sales_order WHERE sales_order = ?1", {order}),
      "PICKED");

  // ---- the delivery order: back on the entry screen, which reads the order
  // again ----
  main->mdiArea()->setActiveSubWindow(screen->subWindow());
  settle();
  EXPECT_EQ(screen->txtStatus->Text(), "PICKED");
  ASSERT_TRUE(screen->cmdDO->isEnabled());
  clickButton(screen, "cmdDO");
  const QString delivery =
      scalar("SELECT do_no FROM sales_order WHERE sales_order = ?1", {order});
  EXPECT_TRUE(delivery.startsWith("DO"))
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(controls::tag(screen->cmdInvoice), delivery);
  EXPECT_TRUE(screen->cmdInvoice->isVisibleTo(screen))
      << "DO with Price follows the delivery order";
  ASSERT_TRUE(g_oReport);
  EXPECT_EQ(g_oReport->reportName(), "DeliveryOrder.rpt");
  EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()))
      << "previewed, not printed";
  EXPECT_EQ(
      scalar(
          "SELECT SUM(qty) FROM delivery_order_line WHERE delivery_order = ?1",
          {delivery})
          .toDouble(),
      100 + free);
  EXPECT_EQ(screen->txtDeliveryOrder->Text(), delivery);
}

// The line tools on the demo's order in data entry: a lot-tracked item shows
// its lot and expiry boxes, a typed lot is stored with the line; a scanned
// barcode (DEMO's markers: item [01], quantity [30], lot [10], expiry [17])
// fills and saves a line by itself; the transport order is generated on the
// Transport tab and reads back after leaving it.
TEST_P(SalesOrderE2E, AttributesScanningAndTheTransportOrder) {
  if (IsSkipped() || HasFatalFailure())
    return;
  frmSOEntry *screen = openDemoOrder();
  ASSERT_TRUE(screen);
  const QString order = screen->cboOrder->Text();

  clickTab(screen, "tabPage", "DETAIL");
  typeInto(screen, "cboItemNo", QStringLiteral("item001"));
  press(screen, Qt::Key_Tab);
  EXPECT_EQ(screen->tabAttribute->Tabs().Item(1)->Caption(), "Atb 1");
  EXPECT_TRUE(screen->txtParam[1]->isVisible());
  EXPECT_EQ(screen->lblParam[1]->Caption(), "Lot No");
  EXPECT_EQ(screen->lblParam[2]->Caption(), "Expiry Date");
  typeInto(screen, "cboQty2", QStringLiteral("4"));
  typeInto(screen, "txtParam(1)", QStringLiteral("lot2601"));
  press(screen, Qt::Key_F8);
  EXPECT_EQ(scalar("SELECT lot_no FROM sales_order_line WHERE sales_order = ?1 "
                   "AND item_no = 'ITEM001'",
                   {order}),
            "LOT2601")
      << ui().prompts().join(u'|').toStdString();

  // ---- a scan: the line saves itself once item, quantity, lot and expiry are
  // in ----
  clickTab(screen, "tabAttribute", "REMARK");
  typeInto(screen, "txtBarcode",
           QStringLiteral("[01]item004[30]6[10]sar2603[17]2028-03-01"));
  press(screen, Qt::Key_Return);
  EXPECT_EQ(scalar("SELECT lot_no FROM sales_order_line WHERE sales_order = ?1 "
                   "AND item_no = 'ITEM004'"
                   " AND input_qty = 6",
                   {order}),
            "SAR2603")
      << ui().prompts().join(u'|').toStdString();
  EXPECT_TRUE(screen->txtBarcode->Text().isEmpty());

  // ---- the transport order ----
  clickTab(screen, "tabPage", "HEADER");
  clickTab(screen, "tabOption", "TRANSPORT");
  typeInto(screen, "txtLoadRef", QStringLiteral("Bay 4"));
  typeInto(screen, "txtPrice", QStringLiteral("120"));
  clickButton(screen, "cmdTOupdate");
  const QString transport = screen->txtTransportOrder->Text();
  EXPECT_FALSE(transport.isEmpty()) << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(
      scalar(
          "SELECT order_no FROM sales_order_transport WHERE sales_order = ?1",
          {order}),
      transport);
  clickTab(screen, "tabOption", "BILLING");
  screen->txtLoadRef->setText(QString());
  clickTab(screen, "tabOption", "TRANSPORT");
  EXPECT_EQ(screen->txtLoadRef->Text(), "Bay 4");
  EXPECT_EQ(screen->txtTransportOrder->Text(), transport);
}

// Duplication: the demo's order of CUST01 with a line copied to the mini-mart
// group with multipliers 1, 2 and 0 (two orders, lines scaled), one quantity
// corrected in the line grid, then both released with their picks.
TEST_P(SalesOrderE2E, DuplicateAnOrderToAGroupAndReleaseTheDuplicates) {
  if (IsSkipped() || HasFatalFailure())
    return;
  frmSOEntry *screen = openDemoOrder();
  ASSERT_TRUE(screen);
  clickTab(screen, "tabPage", "DETAIL");
  typeInto(screen, "cboItemNo", QStringLiteral("item001"));
  press(screen, Qt::Key_Tab);
  typeInto(screen, "cboQty2", QStringLiteral("3"));
  press(screen, Qt::Key_F8);
  ASSERT_EQ(screen->grdSales->Rows(), 2)
      << ui().prompts().join(u'|').toStdString();

  QStringList orders;
  QString corrected;
  ui().clear();
  ui().queueModal([&](QWidget *dialog) {
    auto *d = qobject_cast<sales_orders::frmSODuplicate *>(dialog);
    if (!d)
      return 0;
    for (int i = 0; i < 4 && d->cboCustomerGroup->Text() != u"MINIMART"; ++i)
      arrowDown(d, "cboCustomerGroup");
    EXPECT_EQ(d->grdCustomer->Rows(), 4);
    typeOver(d, "txtMultiplier", QStringLiteral("2"));
    clickRow(d->grdCustomer, 2);
    typeOver(d, "txtMultiplier", QStringLiteral("0"));
    clickRow(d->grdCustomer, 3);
    ui().queueAnswer(platform::vbYes);
    clickButton(d, "cmdCreateDupOrder");
    EXPECT_EQ(d->grdCustomer->Rows(), 3)
        << ui().prompts().join(u'|').toStdString();
    for (int row = 1; row < d->grdCustomer->Rows(); ++row)
      orders << d->grdCustomer->TextMatrix(row, 2);

    // The second duplicate's lines: its quantity typed over in the line grid.
    clickRow(d->grdCustomer, 2);
    EXPECT_EQ(d->dgSODetail->Caption(), orders.value(1));
    QTableView *view = d->dgSODetail->view();
    const QModelIndex qty = view->model()->index(0, 2);
    EXPECT_EQ(qty.data().toString(), "6");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(qty).center());
    QTest::keyClicks(view, QStringLiteral("5"));
    QTest::keyClick(view->focusWidget(), Qt::Key_Return);
    settle();
    corrected = qty.data().toString();

    ui().queueAnswer(platform::vbYes); // Generate Pick Tasks at the same time?
    clickButton(d, "cmdReleaseDupOrder");
    for (int row = 1; row < d->grdCustomer->Rows(); ++row)
      EXPECT_EQ(d->grdCustomer->TextMatrix(row, 4), "Released/Pick Generated")
          << ui().prompts().join(u'|').toStdString();
    clickButton(d, "cmdOK");
    return 0;
  });
  clickButton(screen, "cmdSODuplicate");
  ASSERT_EQ(orders.size(), 2);
  EXPECT_EQ(corrected, "5");
  const struct {
    const char *customer;
    double qty;
  } expected[] = {{"CUST04", 3}, {"CUST05", 5}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(scalar("SELECT customer FROM sales_order WHERE sales_order = ?1",
                     {orders[i]}),
              expected[i].customer);
    EXPECT_EQ(
        scalar("SELECT qty_base FROM sales_order_line WHERE sales_order = ?1",
               {orders[i]})
            .toDouble(),
        expected[i].qty);
    EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = ?1",
                     {orders[i]}),
              "PICKING");
    EXPECT_FALSE(
        scalar("SELECT works_order FROM sales_order WHERE sales_order = ?1",
               {orders[i]})
            .isEmpty());
  }
}

// The copy of lines: the monitor's order in data entry copied into the demo's
// order, typed in the dialog; the entry screen shows the copied lines after it
// closes.
TEST_P(SalesOrderE2E, CopyTheLinesOfAnotherOrder) {
  if (IsSkipped() || HasFatalFailure())
    return;
  frmSOEntry *screen = openDemoOrder();
  ASSERT_TRUE(screen);
  const int before = screen->grdSales->Rows();
  const QString source = scalar(
      "SELECT customer FROM sales_order WHERE sales_order = 'SO00000101'");
  ui().clear();
  ui().queueModal([&](QWidget *dialog) {
    typeInto(dialog, "cboSourceCustomer", source.toLower());
    typeInto(dialog, "txtSourceOrder", QStringLiteral("so00000101"));
    clickButton(dialog, "cmdOrderCopy");
    return 0;
  });
  clickButton(screen, "cmdSODetailCopy");
  EXPECT_EQ(ui().prompts().size(), 1)
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(screen->grdSales->Rows(), before + 2)
      << "the two copied lines shown";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order_line WHERE sales_order = "
                   "'SO00000001'")
                .toInt(),
            before + 1);
}

// Cartons: three of the demo's packed cartons scanned on the demo order (one
// typed in lower case), one removed by a double click, Process: the order's
// lines are the two cartons' contents, shown on the entry screen when the
// pop-up closes.
TEST_P(SalesOrderE2E, ScanThreeCartonsRemoveOneAndProcess) {
  if (IsSkipped() || HasFatalFailure())
    return;
  frmSOEntry *screen = openDemoOrder();
  ASSERT_TRUE(screen);
  const int before = screen->grdSales->Rows();
  clickTab(screen, "tabPage", "DETAIL");
  clickTab(screen, "tabAttribute", "EXTENSION");
  QStringList listed;
  ui().clear();
  ui().queueModal([&](QWidget *dialog) {
    auto *grid = c<controls::FlexGrid>(dialog, "Grid");
    for (const char *carton : {"ctn0001", "CTN0002", "CTN0004"}) {
      typeInto(dialog, "txtScan", QString::fromLatin1(carton));
      press(dialog, Qt::Key_Return);
    }
    EXPECT_EQ(grid->Rows(), 4) << ui().prompts().join(u'|').toStdString();
    clickRow(grid, 2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       testsupport::cellCentre(grid, 2, 0));
    settle();
    for (int row = 1; row < grid->Rows(); ++row)
      listed << grid->TextMatrix(row, 0);
    clickButton(dialog, "cmdProcess");
    return 0;
  });
  clickButton(screen, "cmdCarton");
  EXPECT_EQ(listed, (QStringList{"CTN0001", "CTN0004"}));
  EXPECT_TRUE(
      ui().prompts().last().startsWith(u"3 line(s) created from the cartons."))
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(screen->grdSales->Rows(), before + 3) << "the carton lines shown";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order_line WHERE sales_order = "
                   "'SO00000001' AND carton_no IS NOT NULL")
                .toInt(),
            3);
}

// A set code exploded into a new order of ACME through SetCode Entry: each component's
// line shows its unit, quantity and grade in the order's columns, as an entered line does.
TEST_P(SalesOrderE2E, ASetCodesLinesShowTheirUnitQuantityAndGrade) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto *screen = qobject_cast<frmSOEntry *>(
      openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuEditSO"),
                 QStringLiteral("frmSOEntry")));
  ASSERT_TRUE(screen);
  typeOver(screen, "cboClient", QStringLiteral("acme"));
  press(screen, Qt::Key_Tab);
  typeInto(screen, "cboCustomer", QStringLiteral("shop01"));
  press(screen, Qt::Key_Tab);
  ui().queueAnswer(platform::vbYes); // Create new Sales Order ?
  press(screen, Qt::Key_F8);
  const QString order = screen->cboOrder->Text();
  ASSERT_FALSE(order.isEmpty()) << ui().prompts().join(u'|').toStdString();
  clickTab(screen, "tabPage", "DETAIL");
  clickTab(screen, "tabAttribute", "EXTENSION");
  ui().clear();
  ui().queueModal([&](QWidget *dialog) {
    typeInto(dialog, "cboSetCode", QStringLiteral("TV-55"));
    typeInto(dialog, "txtQty", QStringLiteral("2"));
    ui().queueAnswer(platform::vbYes); // Existing records ... Proceed?
    clickButton(dialog, "cmdProcess");
    return 0;
  });
  clickButton(screen, "cmdSetcode");
  controls::FlexGrid *grid = screen->grdSales;
  ASSERT_EQ(grid->Rows(), 3) << ui().prompts().join(u'|').toStdString();
  for (int row = 1; row < grid->Rows(); ++row) {
    const QString item = grid->TextMatrix(row, 1);
    SCOPED_TRACE(item.toStdString());
    EXPECT_EQ(grid->TextMatrix(row, 3), "EA");
    EXPECT_EQ(grid->TextMatrix(row, 4), item == u"CABLE-HDMI" ? "4" : "2");
    EXPECT_EQ(grid->TextMatrix(row, 5), "EA");
    EXPECT_EQ(grid->TextMatrix(row, 6), grid->TextMatrix(row, 4));
    EXPECT_EQ(grid->TextMatrix(row, 7), "A");
  }
}

// Order merge: the demo's two orders in data entry chosen on the merge screen by
// double clicks (a new merged order, Yes), contact typed, saved with F8: the
// merged order is processed, released and its picks made. A second merge of one
// order is saved without its release and reversed with F9: its lines go back.
TEST_P(SalesOrderE2E, MergeTwoOrdersReleaseThemAndReverseASecondMerge) {
  if (IsSkipped() || HasFatalFailure())
    return;
  auto *screen = qobject_cast<sales_orders::frmSOMerge *>(
      openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuSOMerge"),
                 QStringLiteral("frmSOMerge")));
  ASSERT_TRUE(screen);
  auto chooseOrder = [&](const char *order) {
    const long row = Grid_Find_Row(QString::fromLatin1(order), *screen->grdPlan, 2);
    ASSERT_GT(row, 0) << order;
    clickRow(screen->grdPlan, int(row));
    QTest::mouseDClick(screen->grdPlan->viewport(), Qt::LeftButton, {},
                       testsupport::cellCentre(screen->grdPlan, int(row), 2));
    settle();
  };
  ui().clear();
  ui().queueAnswer(platform::vbYes); // Create new merged order?
  chooseOrder("SO00000301");
  chooseOrder("SO00000302");
  const QString merge = screen->cboMergeOrder->Text();
  ASSERT_FALSE(merge.isEmpty()) << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(screen->cboCustomer->Text(), "CUST02");
  typeInto(screen, "txtContact", QStringLiteral("Encik Ali"));
  typeInto(screen, "txtPhone", QStringLiteral("+60 3 777 8888"));
  for (int answer : {platform::vbYes, platform::vbOK, platform::vbYes,
                     platform::vbOK, platform::vbYes, platform::vbOK})
    ui().queueAnswer(answer); // merge, release, picks and their messages
  press(screen, Qt::Key_F8);
  EXPECT_EQ(screen->txtStatus->Text(), "PICKING")
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = ?1", {merge}),
            "PICKING");
  EXPECT_EQ(scalar("SELECT dlvr_contact FROM sales_order WHERE sales_order = ?1", {merge}),
            "Encik Ali");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order_line WHERE sales_order = ?1", {merge}),
            "4");
  EXPECT_NE(scalar("SELECT COUNT(*) FROM wo_task WHERE sales_order = ?1", {merge}),
            "0") << "its picks in the pool";

  // A second merge, processed but not released, then reversed. Clear empties
  // the plans; the Header tab lists them again.
  press(screen, Qt::Key_F6);
  EXPECT_EQ(screen->txtStatus->Text(), "DATA ENTRY");
  clickTab(screen, "tabPage", "PLAN");
  clickTab(screen, "tabPage", "HEADER");
  const long row = Grid_Find_Row(QStringLiteral("SO00000101"), *screen->grdPlan, 2);
  ASSERT_GT(row, 0);
  const QString lines = scalar(
      "SELECT COUNT(*) FROM sales_order_line WHERE sales_order = 'SO00000101'");
  ui().clear();
  ui().queueAnswer(platform::vbYes);
  chooseOrder("SO00000101");
  const QString second = screen->cboMergeOrder->Text();
  ui().queueAnswer(platform::vbYes); // Merge selected orders. Proceed?
  ui().queueAnswer(platform::vbOK);  // processed
  ui().queueAnswer(platform::vbNo);  // Release Merged Order for Picking?
  press(screen, Qt::Key_F8);
  EXPECT_EQ(screen->txtStatus->Text(), "PROCESSED")
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000101'"),
            "MERGED");
  ui().queueAnswer(platform::vbYes); // Reverse merged order. Proceed?
  press(screen, Qt::Key_F9);
  EXPECT_TRUE(ui().prompts().last().startsWith("Merged order " + second + " reversed."))
      << ui().prompts().join(u'|').toStdString();
  EXPECT_EQ(scalar("SELECT status FROM sales_order WHERE sales_order = 'SO00000101'"),
            "DATA ENTRY");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM sales_order_line WHERE sales_order = 'SO00000101'"),
            lines);
  EXPECT_EQ(screen->txtStatus->Text(), "DATA ENTRY");
}

// The delivery ASN of the demo order for CUST01 (its parameters: procedure
// delivery_asn_demo, prefix ASN, CSV): written under the data folder's EXPORT,
// mailed with the file to the loopback SMTP server, the customer tag printed;
// then as a workbook, read back, the tag previewed.
TEST_P(SalesOrderE2E, DeliveryAsnAsCsvMailedAndAsAWorkbook) {
  if (IsSkipped() || HasFatalFailure())
    return;
  testsupport::SmtpSink sink;
  ASSERT_TRUE(sink.started()) << sink.error().toStdString();
  installation_->exec("UPDATE system_config SET cfg_value = '127.0.0.1' WHERE cfg_code = 'EMAIL_SMTP_SERVER'");
  installation_->exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value) VALUES"
                      " ('EMAIL_SMTP_PORT', 'SMTP port', ?1) ON CONFLICT (cfg_code) DO UPDATE SET cfg_value = ?1",
                      {QString::number(sink.port())});
  installation_->exec("UPDATE employee SET email = 'admin@demo.example' WHERE user_id = 'ADMIN'");
  installation_->exec("INSERT INTO sales_order_line (client, sales_order, line_no, item_no, input_uom, input_qty,"
                      " grade, line_status, qty_base) VALUES ('DEMO', 'SO00000001', 90, 'ITEM001', 'EA', 7, 'A',"
                      " 'WAITING', 7)");
  g_oLogin->m_dataPath = work.path() + QStringLiteral("/Data");
  g_sEmailMethod = QStringLiteral("SMTP");
  frmSOEntry *screen = openDemoOrder();
  ASSERT_TRUE(screen);
  ui().clear();
  ui().queueAnswer(platform::vbYes); // Email Delivery ASN?
  ui().queueAnswer(platform::vbYes); // Print Customer Tag?
  ui().queueAnswer(platform::vbNo);  // Preview?
  clickButton(screen, "cmdDliveryASNFile");
  const QString csv = work.path() + QStringLiteral("/Data/EXPORT/ASNSO00000001.CSV");
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ui().prompts().join(u'|').toStdString();
  EXPECT_TRUE(file.readAll().contains("\"ITEM001\""));
  EXPECT_EQ(screen->txtInvoice->Text(), "SO00000001");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.mails().isEmpty(); }, 10000))
      << ui().prompts().join(u'|').toStdString();
  const testsupport::ReceivedMail mail = sink.mails().first();
  EXPECT_EQ(mail.recipients, QStringList{"receiving@cust01.example"});
  EXPECT_EQ(mail.subject, "SO00000001");
  ASSERT_EQ(mail.attachments.size(), 1);
  EXPECT_EQ(mail.attachments.first().fileName, "ASNSO00000001.CSV");
  EXPECT_TRUE(mail.attachments.first().content.contains("\"ITEM001\""));
  const QString tag = lastPrintout(work.path());
  ASSERT_FALSE(tag.isEmpty()) << "the tag printed";
  EXPECT_TRUE(tag.contains("Sales order SO00000001")) << tag.toStdString();

  installation_->exec("UPDATE client_parameter SET param_value = 'XLSX' WHERE client = 'DEMO'"
                      " AND customer = 'CUST01' AND param_code = 'DELIVERY_ASN_FILETYPE'");
  ui().queueAnswer(platform::vbNo);  // Email Delivery ASN?
  ui().queueAnswer(platform::vbYes); // Print Customer Tag?
  ui().queueAnswer(platform::vbYes); // Preview?
  clickButton(screen, "cmdDliveryASNFile");
  ASSERT_TRUE(g_oReport);
  EXPECT_EQ(g_oReport->reportName(), "Customer Tag.rpt");
  EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()))
      << "the tag previewed";
  platform::xlsx::Workbook book;
  QString error;
  ASSERT_TRUE(platform::xlsx::readWorkbook(work.path() + QStringLiteral("/Data/EXPORT/ASNSO00000001.XLSX"), &book, &error))
      << error.toStdString();
  bool found = false;
  for (const QVariantList &row : book.sheets.value(0).rows)
    found = found || row.contains(QVariant(QStringLiteral("ITEM001")));
  EXPECT_TRUE(found);
  EXPECT_EQ(sink.mails().size(), 1) << "No to the mail sends none";
  g_sEmailMethod.clear();
}

TORVEKA_ON_BOTH_ENGINES(SalesOrderE2E);

} // namespace
