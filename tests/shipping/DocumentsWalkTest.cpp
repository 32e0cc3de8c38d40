// Transport orders and bills of lading walked as a user walks them, in the main window
// over the demo installation with ADMIN signed on, by keys and mouse: a DEMO transport
// order gets its delivery point from the look-up and two service lines (the service code
// brings its rate, the amounts follow), is released and printed (a PDF here), and reads
// back "IN PROGRESS"; a new bill of lading gets its shipper from the client look-up and
// its consignee and notify party from a sales order, is saved, gets a goods line and a
// prepaid charge, is closed, printed as original and reopened by the administrator; a new
// air waybill gets its country (listed name first, titled so) and parties from the
// look-ups, two rating lines, charges and an other charge, is closed and printed as both
// its documents; Enter on the package count of a
// courier order saves its packages, prints the carrier's waybill and writes the label files;
// on the fleet board (manage) an unassigned job gets a truck, a driver and a pick-up time;
// a consignment note opened as the truck loading screen opens it gets a goods line, is
// saved and printed.

#include "tests/support/DemoWalk.h"

#include "framework/Screen.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <iostream>

void torveka_register_shipping();

namespace shippingwalk {

using namespace controls;
using testsupport::settle;

class ShippingDocumentsWalk : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        if (IsSkipped() || HasFatalFailure())
            return;
        torveka_register_shipping();
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    void toolBar(const char* member)
    {
        QTest::mouseClick(main->toolButton(QString::fromLatin1(member)), Qt::LeftButton);
        settle();
    }

    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_SHIPPING_ARTIFACTS);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    QTemporaryDir work;
};

TEST_P(ShippingDocumentsWalk, ATransportOrderGetsItsPointAndLinesIsReleasedAndPrinted)
{
    QWidget* s = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuTransportOrder"),
                            QStringLiteral("frmTransportOrder"));
    ASSERT_NE(s, nullptr);
    answerLookUp(QStringLiteral("DEMO"));
    dropDown(s, "cboClient");
    EXPECT_EQ(text(s, "cboSrcCode"), "WH01");
    EXPECT_EQ(text(s, "txtSrcTown"), "Port Klang");
    EXPECT_EQ(text(s, "txtSrcAddress3"), "Gate 2");
    answerLookUp(QStringLiteral("TO00000001"));
    dropDown(s, "cboOrder");
    EXPECT_EQ(text(s, "txtStatus"), "DATA ENTRY");

    // The delivery point from the client's points: all ten boxes.
    typeOver(s, "cboDestCode", QStringLiteral("CUST"));
    answerLookUp(QStringLiteral("CUST02"));
    dropDown(s, "cboDestCode");
    EXPECT_EQ(text(s, "txtDestName"), "Pasaraya Sentosa");
    EXPECT_EQ(text(s, "txtDestTown"), "Petaling Jaya");
    EXPECT_EQ(text(s, "txtDestContact"), "Siti");
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Transport order TO00000001 saved."});
    EXPECT_EQ(server("tms_transport_order_get N'DEMO', NULL, N'TO00000001'", "dest_town"), "Petaling Jaya");

    // Two lines: the service code brings the quoted rate, the amounts follow.
    clickTab(s, "tabPage", "DETAIL");
    auto* grid = c<FlexGrid>(s, "grdDetail");
    EXPECT_EQ(grid->Rows(), 2);
    // The transport billing group, chosen with the arrow keys.
    auto* group = c<ComboBox>(s, "cboBillingGroup");
    const int transport = group->findText(QStringLiteral("TRANSPORT"));
    ASSERT_GE(transport, 0);
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Home);
    arrowDown(s, "cboBillingGroup", transport);
    EXPECT_EQ(text(s, "cboBillingGroup"), "TRANSPORT");
    for (const char* qty : {"2", "3"}) {
        typeInto(s, "txtQty", QString::fromLatin1(qty));
        answerLookUp(QStringLiteral("TRN001"));
        dropDown(s, "cboServiceCode");
        EXPECT_EQ(text(s, "txtUnitPrice"), "180");
        typeInto(s, "txtLineGSTRate", QStringLiteral("6"));
        EXPECT_EQ(text(s, "txtAmount"), QString::number(180 * QString::fromLatin1(qty).toInt()));
        typeInto(s, "txtHeight", QStringLiteral("500"));
        typeInto(s, "txtDepth", QStringLiteral("400"));
        typeInto(s, "txtWidth", QStringLiteral("200"));
        EXPECT_EQ(text(s, "txtVolume"), "0.04");
        ui().clear();
        press(s, Qt::Key_F8);
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(text(s, "txtQty"), "");
    }
    EXPECT_EQ(grid->Rows(), 4);
    clickRow(grid, 3);
    EXPECT_EQ(text(s, "txtLineNo"), "3");
    EXPECT_EQ(text(s, "txtQty"), "3");
    EXPECT_EQ(text(s, "txtLineGST"), "32.4");
    shot("transport_order_lines.png");

    // Released, then printed: "IN PROGRESS" once the document is made.
    clickTab(s, "tabPage", "HEADER");
    EXPECT_EQ(text(s, "txtTotalAmount"), "1150");
    EXPECT_EQ(text(s, "txtGSTAmount"), "69"); // 6 % of each line, the fractions kept
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(s, "cmdRelease");
    EXPECT_EQ(ui().prompts(), QStringList{"No amendment is allowed once order is released. Continue?"});
    EXPECT_EQ(text(s, "txtStatus"), "WAITING");
    press(s, Qt::Key_F10);
    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QLatin1String("Transport Order TO00000001"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Pasaraya Sentosa"))) << printed.toStdString();
    press(s, Qt::Key_F7);
    EXPECT_EQ(text(s, "txtStatus"), "IN PROGRESS");
    EXPECT_EQ(server("tms_transport_order_get N'DEMO', NULL, N'TO00000001'", "Order_Status"), "IN PROGRESS");
}

TEST_P(ShippingDocumentsWalk, ABillOfLadingIsEnteredLinedClosedPrintedAndReopened)
{
    QWidget* s = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuBillOfLading"),
                            QStringLiteral("frmBillOfLading"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(s, "txtStatus"), "DATA ENTRY");
    EXPECT_TRUE(c<CommandButton>(s, "cmdUnClose")->isVisibleTo(s)); // the administrator's level is 50

    typeInto(s, "cboBillLading", QStringLiteral("BL-WALK-1"));
    answerLookUp(QStringLiteral("DEMO"));
    dropDown(s, "cboClient");
    EXPECT_TRUE(text(s, "txtClientAddress").startsWith(QLatin1String("Demo Trading Co"))) << text(s, "txtClientAddress").toStdString();
    answerLookUp(QStringLiteral("SO00000001"));
    dropDown(s, "cboSalesOrder");
    EXPECT_EQ(text(s, "cboConsignee"), "CUST01");
    EXPECT_TRUE(text(s, "txtConsigneeAddress").startsWith(QLatin1String("Kedai Runcit Maju")));
    EXPECT_EQ(text(s, "txtNotifyParty"), text(s, "txtConsigneeAddress"));
    typeInto(s, "txtVessel", QStringLiteral("MV Straits Star"));
    typeInto(s, "txtPortLoading", QStringLiteral("Port Klang"));
    typeInto(s, "txtPortDischarge", QStringLiteral("Singapore"));
    ui().clear();
    toolBar("cmdSave");
    EXPECT_EQ(ui().prompts(), QStringList{"Bill of lading BL-WALK-1 created."});
    EXPECT_EQ(text(s, "txtPortDischarge"), "Singapore");
    EXPECT_EQ(server("bill_lading_master_get N'BL-WALK-1', NULL", "consignee"), "CUST01");

    // One goods line and one prepaid charge.
    clickTab(s, "tabPage", "DETAIL");
    EXPECT_FALSE(c<Frame>(s, "fraIdent")->isEnabled());
    typeInto(s, "txtMark", QStringLiteral("MSKU7001234 / SL-1001"));
    typeInto(s, "txtNumPack", QStringLiteral("20 pallets of canned food"));
    typeInto(s, "txtWeight", QStringLiteral("8200"));
    typeInto(s, "txtVolume", QStringLiteral("28.5"));
    toolBar("cmdSave");
    EXPECT_EQ(c<FlexGrid>(s, "Grid")->Rows(), 2);
    clickTab(s, "tabPage", "CHARGE");
    typeInto(s, "txtFreightCharge", QStringLiteral("Ocean freight"));
    typeInto(s, "txtRTon", QStringLiteral("28.5"));
    typeInto(s, "txtRate", QStringLiteral("40"));
    EXPECT_EQ(text(s, "txtAmount"), "1140");
    toolBar("cmdSave");
    EXPECT_EQ(c<FlexGrid>(s, "grdCharge")->Rows(), 2);
    EXPECT_EQ(server("bill_lading_charge_get N'BL-WALK-1', N'DEMO'", "prepaid"), "1140");
    shot("bill_of_lading_charges.png");

    // Closed, printed as original, reopened.
    clickTab(s, "tabPage", "HEADER");
    ui().clear();
    clickButton(s, "cmdClose");
    EXPECT_EQ(text(s, "txtStatus"), "CLOSED");
    ui().queueAnswer(platform::vbYes);
    toolBar("cmdPrint");
    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QLatin1String("ORIGINAL"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("20 pallets of canned food"))) << printed.toStdString();
    clickButton(s, "cmdUnClose");
    EXPECT_EQ(text(s, "txtStatus"), "DATA ENTRY");
    EXPECT_EQ(server("bill_lading_master_get N'BL-WALK-1', NULL", "Status"), "DATA ENTRY");
}

TEST_P(ShippingDocumentsWalk, AnAirWaybillIsEnteredRatedChargedClosedAndPrinted)
{
    QWidget* s = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuAirWaybill"), QStringLiteral("frmAWB"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(s, "txtStatus"), "DATA ENTRY");
    answerLookUp(QStringLiteral("MH"));
    dropDown(s, "cboAirline");
    EXPECT_EQ(text(s, "cboAirline"), "MH");
    // The country from its look-up, which lists the names first: its titles say so, and
    // the box takes the code.
    QStringList titles;
    ui().queueModal([&titles](QWidget* window) {
        settle();
        auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
        FlexGrid* grid = lookup ? lookup->Grid() : nullptr;
        if (!grid)
            return 0;
        titles = QStringList{grid->TextMatrix(0, 0), grid->TextMatrix(0, 1)};
        const int row = testsupport::rowOf(grid, 0, QStringLiteral("Malaysia"));
        EXPECT_GT(row, 0);
        if (row > 0) {
            EXPECT_EQ(grid->TextMatrix(row, 1), "MY");
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, testsupport::cellCentre(grid, row, 0));
            settle();
            QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        }
        return 0;
    });
    dropDown(s, "cboCountry");
    EXPECT_EQ(titles, (QStringList{"Description", "Code"}));
    EXPECT_EQ(text(s, "cboCountry"), "MY");
    typeInto(s, "cboAirWaybill", QStringLiteral("23299999"));
    press(s, Qt::Key_F7);
    EXPECT_EQ(text(s, "cboAirWaybill"), "23299999");
    answerLookUp(QStringLiteral("DEMO"));
    dropDown(s, "cboClient");
    EXPECT_FALSE(text(s, "txtClientAddress").isEmpty());
    answerLookUp(QStringLiteral("CUST01"));
    dropDown(s, "cboConsignee");
    EXPECT_TRUE(text(s, "txtConsigneeAddress").contains(QLatin1String("Kedai Runcit Maju")))
        << text(s, "txtConsigneeAddress").toStdString();
    typeInto(s, "txtAirportDeparture", QStringLiteral("Kuala Lumpur (KUL)"));
    typeInto(s, "txtAirportDestination", QStringLiteral("Singapore (SIN)"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Air waybill MH-MY-23299999 created."});
    EXPECT_EQ(server("airwaybill_master_get N'MH', N'MY', N'23299999'", "consignee"), "CUST01");

    // Two rating lines; each total follows the typing and the entry empties after a save.
    clickTab(s, "tabOption", "DETAIL");
    const struct {
        const char* pieces;
        const char* weight;
        const char* rate;
        const char* total;
    } lines[] = {{"10", "250", "1.5", "375"}, {"2", "12.5", "3", "37.5"}};
    for (const auto& l : lines) {
        typeInto(s, "txtQty", QString::fromLatin1(l.pieces));
        typeInto(s, "txtGrossWeight", QString::fromLatin1(l.weight));
        typeInto(s, "txtUOM", QStringLiteral("K"));
        typeInto(s, "txtChargeWeight", QString::fromLatin1(l.weight));
        typeInto(s, "txtRate", QString::fromLatin1(l.rate));
        EXPECT_EQ(text(s, "txtTotal"), l.total);
        typeInto(s, "txtNatureOfGoods", QStringLiteral("Electronic parts"));
        ui().clear();
        press(s, Qt::Key_F8);
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
        EXPECT_EQ(text(s, "txtQty"), "");
    }
    EXPECT_EQ(c<FlexGrid>(s, "Grid")->Rows(), 3);
    shot("air_waybill_lines.png");

    // Charges: the total follows the typing, the saved one comes back from the server.
    clickTab(s, "tabOption", "CHARGE");
    typeInto(s, "txtWeightChargePPD", QStringLiteral("412.5"));
    typeInto(s, "txtTaxPPD", QStringLiteral("20"));
    EXPECT_EQ(text(s, "txtTotalPrepaid"), "432.5");
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), (QStringList{"Air waybill MH-MY-23299999 saved.", "Charges saved."}));
    EXPECT_EQ(text(s, "txtTotalPrepaid"), "432.5");

    // An other charge due agent: the charges beside the list show the new total.
    clickTab(s, "tabOption", "OTHER");
    typeInto(s, "cboTrxCode", QStringLiteral("AWC"));
    typeInto(s, "txtAmount", QStringLiteral("50"));
    ui().clear();
    press(s, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(c<FlexGrid>(s, "grdOthers")->Rows(), 2);
    EXPECT_EQ(text(s, "txtOtherChargeAgentPPD"), "50");
    EXPECT_EQ(text(s, "txtTotalPrepaid"), "482.5");
    shot("air_waybill_other_charges.png");

    // Closed, then printed: the waybill and its charges sheet.
    clickTab(s, "tabOption", "HEADER");
    EXPECT_EQ(text(s, "txtWtValPPD"), "X");
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(s, "cmdClose");
    EXPECT_EQ(ui().prompts().value(0), "Close Air Waybill?");
    EXPECT_EQ(text(s, "txtStatus"), "CLOSED");
    press(s, Qt::Key_F10);
    QStringList printouts;
    for (QDirIterator it(work.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        printouts << printoutText(it.next());
    ASSERT_EQ(printouts.size(), 2);
    const QString both = printouts.join(u'\n');
    EXPECT_TRUE(both.contains(QLatin1String("Air Waybill MH MY 23299999"))) << both.toStdString();
    EXPECT_TRUE(both.contains(QLatin1String("Air Waybill Charges MH MY 23299999"))) << both.toStdString();
    EXPECT_TRUE(both.contains(QLatin1String("Electronic parts"))) << both.toStdString();
    EXPECT_TRUE(both.contains(QLatin1String("AWC"))) << both.toStdString();
}

TEST_P(ShippingDocumentsWalk, EnterOnThePackageCountSavesPrintsAndWritesTheLabelFiles)
{
    QWidget* s = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuWaybill"), QStringLiteral("frmWaybill"));
    ASSERT_NE(s, nullptr);
    answerLookUp(QStringLiteral("DEMO"));
    dropDown(s, "cboClient");
    // The order by its sales order: typed letters are capitals; the look-up's choice is
    // read.
    typeInto(s, "cboSalesOrder", QStringLiteral("so0000053"));
    EXPECT_EQ(text(s, "cboSalesOrder"), "SO0000053");
    ui().clear();
    answerLookUp(QStringLiteral("SO00000531"));
    dropDown(s, "cboSalesOrder");
    EXPECT_EQ(text(s, "cboDO"), "DO00000531");
    EXPECT_EQ(text(s, "cboSalesOrder"), "SO00000531");
    EXPECT_EQ(text(s, "cboCarrier"), "GLS");
    EXPECT_EQ(text(s, "txtCustomer"), "CUST01");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();

    typeInto(s, "txtPackageCount", QStringLiteral("2"));
    // Enter into the box the count was typed in.
    QTest::keyClick(c<TextBox>(s, "txtPackageCount")->editor(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    auto* packages = c<FlexGrid>(s, "grdPacking");
    ASSERT_EQ(packages->Rows(), 3);
    const QString first = packages->TextArray(packages->Cols() + 1);
    const QString second = packages->TextArray(2 * packages->Cols() + 1);
    EXPECT_TRUE(first.startsWith(QLatin1String("GLS"))) << first.toStdString();
    // The labels are marked written in the reloaded grid.
    EXPECT_FALSE(packages->TextArray(packages->Cols() + 5).isEmpty());
    shot("courier_waybill_packages.png");

    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QLatin1String("Courier Waybill SO00000531"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(first)) << printed.toStdString();
    QStringList labels;
    for (const QString& id : {first, second}) {
        QFile label(QDir(work.path()).filePath(QStringLiteral("EXPORT/OUSO00000531") + id + QStringLiteral(".CSV")));
        ASSERT_TRUE(label.open(QIODevice::ReadOnly)) << label.fileName().toStdString();
        labels << QString::fromUtf8(label.readAll());
    }
    EXPECT_TRUE(labels[0].contains(first) && labels[0].contains(QLatin1String("Kedai Runcit Maju")))
        << labels[0].toStdString();
    EXPECT_TRUE(labels[1].contains(second)) << labels[1].toStdString();
}

TEST_P(ShippingDocumentsWalk, TheFleetBoardAssignsATruckADriverAndATimeToAnOpenJob)
{
    QWidget* s = openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuFleetJobManage"),
                            QStringLiteral("frmFleetJob"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(c<Frame>(s, "fraDetail")->isEnabled());
    auto* jobs = c<FlexGrid>(s, "Grid");
    EXPECT_GE(jobs->Rows(), 2); // the job each truck is on
    clickTab(s, "tabOption", "ENTRY");
    int row = 0;
    for (int r = 1; r < jobs->Rows(); ++r)
        if (jobs->TextMatrix(r, 0) == u"TO00000001")
            row = r;
    ASSERT_GT(row, 0);
    clickRow(jobs, row);
    EXPECT_EQ(text(s, "txtJobNo"), "TO00000001");
    EXPECT_EQ(text(s, "txtStatus"), "DATA ENTRY");
    EXPECT_GE(c<FlexGrid>(s, "grdDetail")->Rows(), 2);

    // The truck look-up lists the trucks whose code begins as the box's (the job's truck).
    answerLookUp(QStringLiteral("WXY 1234"));
    clickButton(s, "cmdFleetCode");
    EXPECT_EQ(text(s, "txtFleetCode"), "WXY 1234");
    answerLookUp(QStringLiteral("D-LIM"));
    clickButton(s, "cmdDriver");
    EXPECT_EQ(text(s, "txtDriver"), "D-LIM");
    answerLookUp(QStringLiteral("07:30"));
    clickButton(s, "cmdTime(0)");
    EXPECT_EQ(text(s, "txtTime(0)"), "07:30");
    ui().clear();
    toolBar("cmdSave");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(server("transport_orders_get N'DEMO', N'TO00000001'", "Vehicle_no"), "WXY 1234");
    EXPECT_EQ(server("transport_orders_get N'DEMO', N'TO00000001'", "eq_driver"), "D-LIM");
    EXPECT_EQ(server("transport_orders_get N'DEMO', N'TO00000001'", "etd_time"), "07:30");
    shot("fleet_job_board.png");
}

TEST_P(ShippingDocumentsWalk, AConsignmentNoteOfATruckLoadIsSavedAndPrinted)
{
    // As the truck loading screen's Connote button opens it: a new instance, its key in
    // two Tags, shown modeless.
    auto* s = dynamic_cast<framework::Screen*>(forms::createForm(QStringLiteral("frmConnote")));
    ASSERT_NE(s, nullptr);
    c<TextBox>(s, "txtClientAddress")->setTag(QStringLiteral("DEMO"));
    c<Frame>(s, "fraConnoteHeader")->setTag(QStringLiteral("LR00000001"));
    s->Show();
    settle();
    EXPECT_TRUE(text(s, "txtClientAddress").startsWith(QLatin1String("Demo Trading Co"))) << text(s, "txtClientAddress").toStdString();
    auto* lines = c<FlexGrid>(s, "Grid");
    EXPECT_EQ(lines->Rows(), 2);

    typeInto(s, "txtMark", QStringLiteral("DEMO/SO00000531"));
    typeInto(s, "txtNumPack", QStringLiteral("12"));
    typeInto(s, "txtPackMethod", QStringLiteral("Cartons"));
    typeInto(s, "txtGoodsNature", QStringLiteral("Electronic parts"));
    typeInto(s, "txtWeight", QStringLiteral("240"));
    typeInto(s, "txtSenderInstruction", QStringLiteral(" Fragile."));
    ui().clear();
    toolBar("cmdSave");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(lines->Rows(), 3);
    EXPECT_EQ(text(s, "txtMark"), "");
    EXPECT_TRUE(text(s, "txtSenderInstruction").contains(QLatin1String("Fragile."))) << text(s, "txtSenderInstruction").toStdString();
    shot("consignment_note.png");

    toolBar("cmdPrint");
    const QString printed = lastPrintout(work.path());
    EXPECT_TRUE(printed.contains(QLatin1String("Consignment Note LR00000001"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Electronic parts"))) << printed.toStdString();
    s->Unload();
    settle();
}

TORVEKA_ON_BOTH_ENGINES(ShippingDocumentsWalk);

} // namespace shippingwalk
