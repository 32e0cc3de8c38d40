// Customer service end to end on the demo installation, driven as a user drives it: the
// screens opened from the Customer Service menu, boxes typed into, lists chosen with the
// arrow keys, tabs and grid rows clicked, Save, Get and Clear pressed as F8, F7 and F6,
// and the message boxes and the look-up window answered by script.
//
// A consumer is created with his mailing address copied from home and given a warranty
// with an extension; found again, he is handed to the service request screen, where a
// job is booked into a free slot with two technicians, shows in the history and takes
// the slot; its repair is recorded, two part lines added and the job closed. On the
// service action screen a technician finds the demo client's job, records its codes,
// technicians and two parts lines, saves and closes it. On the parameters screen the
// appliance department gets tomorrow's slots, a new time, a technician and a repair code,
// which the service request screen then offers. On the appointment slot board tomorrow's
// demo jobs stand under their technicians, one unassigned, and open, reload and close the
// job detail; a complaint code and a resolution code are added and a complaint entered,
// released and actioned.

#include "customer_service/frmCRMServiceAction.h"
#include "customer_service/frmCRMServiceRequest.h"
#include "customer_service/frmCRMWarranty2.h"
#include "customer_service/frmCRMServiceParameters.h"
#include "customer_service/frmCRMSlotQuery.h"
#include "customer_service/frmEventLog.h"
#include "framework/FormRegistry.h"
#include "tests/support/GridCellClick.h"
#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "customer_service/frmCRMProjectWarranty.h"
#include "tests/support/DemoWalk.h"

#include <QApplication>
#include <iostream>

void torveka_register_customer_service();

namespace {

using namespace controls;
using testsupport::settle;

class CustomerServiceE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("CRM"), QStringLiteral("Warranty Services Management"));
        torveka_register_customer_service();
        showMainWindow();
    }

    QWidget* openOption(const QString& menuKey)
    {
        static const QHash<QString, QString> forms = {{"mnuCRMwarranty", "frmCRMWarranty2"},
                                                      {"mnuCRMServiceRequest", "frmCRMServiceRequest"},
                                                      {"mnuCRMServiceAction", "frmCRMServiceAction"},
                                                      {"mnuCRMspecificParameter", "frmCRMspecificParameter"},
                                                      {"mnuCRMSlotQuery", "frmCRMSlotQuery"},
                                                      {"mnuComplaint", "frmEventLog"},
                                                      {"mnuCRMProjectWarranty", "frmCRMProjectWarranty"}};
        return DemoWalkTest::openOption(QStringLiteral("mnuWarranty"), menuKey, forms.value(menuKey));
    }

    // Moves a drop-down list's choice down with the arrow key until it shows `item`.
    void arrowTo(QWidget* form, const char* name, const QString& item)
    {
        auto* list = c<ComboBox>(form, name);
        for (int i = 0; i < list->ListCount() && list->Text() != item; ++i)
            arrowDown(form, name);
        EXPECT_EQ(list->Text(), item) << name;
    }

    // The look-up window's answer: its first row, clicked and selected.
    static int chooseFirstRow(QWidget* window)
    {
        auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
        EXPECT_TRUE(lookup);
        if (!lookup)
            return 0;
        FlexGrid* grid = lookup->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        ctl<CommandButton>(window, QStringLiteral("cmdSelect"))->click();
        return 0;
    }

    // A click on an option, which stands in the option grid's one column, a fixed one:
    // the click lands on the view that shows the fixed cells.
    void chooseOption(FlexGrid* options, int row)
    {
        for (auto* view : options->findChildren<QTableView*>(Qt::FindDirectChildrenOnly)) {
            const QRect cell = view->visualRect(view->model()->index(row, 0));
            if (view->isVisible() && cell.isValid()) {
                testsupport::postClick(view->viewport(), cell.center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "option row " << row << " is not shown";
    }

    // The first row of a grid whose first cell is `key` (0 when none is).
    static int rowOf(FlexGrid* grid, const QString& key, int col = 0)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, col) == key)
                return row;
        return 0;
    }
};

TEST_P(CustomerServiceE2E, AConsumerWithAnExtendedWarrantyGetsAJobBookedRepairedPricedAndClosed)
{
    // ---- the consumer ----
    QWidget* profiles = openOption(QStringLiteral("mnuCRMwarranty"));
    ASSERT_TRUE(profiles);
    typeInto(profiles, "txtNRIC", "s9012345b");
    EXPECT_EQ(text(profiles, "txtNRIC"), "S9012345B");
    typeInto(profiles, "txtName", "Nur Aisyah");
    typeInto(profiles, "txtBlock", "21");
    typeInto(profiles, "cboStreet", "jalan tun razak");
    typeInto(profiles, "txtCity", "Kuala Lumpur");
    arrowDown(profiles, "cboCountry"); // MY, the first country
    typeInto(profiles, "txtPostCode", "50400");
    typeInto(profiles, "txtMobile", "012-3456789");
    press(profiles, Qt::Key_F8);
    ASSERT_EQ(ui().prompts(), QStringList{"Consumer C000001 added."});
    EXPECT_EQ(text(profiles, "txtMailName"), "Nur Aisyah");
    EXPECT_EQ(server("crm_customer_master_get N'C000001'", "mail_city"), "Kuala Lumpur");
    EXPECT_EQ(server("crm_customer_master_get N'C000001'", "mail_street"), "JALAN TUN RAZAK");

    // ---- the warranty and its extension ----
    ui().clear();
    clickTab(profiles, "tabPage", "WARRANTY");
    typeInto(profiles, "cboClient", "ACME");
    typeInto(profiles, "txtDocRef", "INV-7781");
    typeInto(profiles, "cboItem", "TV-55");
    typeInto(profiles, "txtSerial", "TV55-0099881");
    clickTab(profiles, "tabPage", "EXTENSION");
    typeInto(profiles, "txtServiceWarranty", "31/01/2027");
    typeInto(profiles, "txtPartsWarranty", "31/01/2028");
    arrowDown(profiles, "cboWarrantyExtPeriod", 3); // past the empty item and 6 months: 12 MONTHS
    EXPECT_EQ(text(profiles, "cboWarrantyExtPeriod"), "12 MONTHS");
    EXPECT_EQ(text(profiles, "txtServiceExt"), "31/01/2028");
    EXPECT_EQ(text(profiles, "txtPartsExt"), "31/01/2029");
    press(profiles, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Warranty W00000001 added."});
    const QString oneWarranty = "crm_warranty_customer_get N'CRMWARRANTY', N'ACME', N'C000001', N'W00000001'";
    EXPECT_EQ(server(oneWarranty, "warranty_ext_period"), "12 MONTHS");
    EXPECT_EQ(server(oneWarranty, "parts_expiry_ext"), "2029-01-31");

    // ---- found again: the consumer is handed on ----
    clickTab(profiles, "tabPage", "CONSUMER");
    press(profiles, Qt::Key_F6);
    EXPECT_EQ(text(profiles, "txtName"), "");
    typeInto(profiles, "txtName", "Aisyah");
    ui().queueModal([](QWidget* window) {
        auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
        EXPECT_TRUE(lookup);
        FlexGrid* grid = lookup->Grid();
        EXPECT_EQ(grid->Rows(), 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 1)).center());
        ctl<CommandButton>(window, QStringLiteral("cmdSelect"))->click();
        return 0;
    });
    press(profiles, Qt::Key_F7);
    EXPECT_EQ(g_sCRMCustNo, "C000001");
    EXPECT_EQ(text(profiles, "txtName"), "Nur Aisyah");

    // ---- the service request: the consumer comes with the hand-over ----
    ui().clear();
    QWidget* request = openOption(QStringLiteral("mnuCRMServiceRequest"));
    ASSERT_TRUE(request);
    EXPECT_EQ(text(request, "txtName"), "Nur Aisyah");
    typeInto(request, "cboClient", "ACME");
    press(request, Qt::Key_F7);
    auto* warranties = c<FlexGrid>(request, "grdWarranty");
    ASSERT_EQ(warranties->Rows(), 2);
    clickRow(warranties, 1);
    EXPECT_EQ(text(request, "txtWarranty"), "W00000001");
    EXPECT_EQ(text(request, "cboDepartment"), "AUDIOVISUAL");

    // ---- a job in a free slot with two technicians ----
    clickTab(request, "tabOption", "JOB");
    auto* slotGrid = c<FlexGrid>(request, "grdApptSlot");
    ASSERT_GT(slotGrid->Rows(), 2);
    EXPECT_EQ(slotGrid->TextMatrix(2, 0), "03/03/2026");
    const int freeBefore = slotGrid->TextMatrix(2, 4).toInt();
    EXPECT_EQ(freeBefore, 2); // six a day, four booked by the demo
    clickRow(slotGrid, 2);
    EXPECT_EQ(c<DTPicker>(request, "txtApptDate")->date(), QDate(2026, 3, 3));
    arrowDown(request, "cboApptTime");
    arrowDown(request, "cboTechAssign1");
    arrowDown(request, "cboTechAssign2", 2);
    typeInto(request, "txtSymptom", "No picture, sound only");
    press(request, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Job J000001 created."});
    EXPECT_EQ(text(request, "txtJobNo"), "J000001");
    EXPECT_EQ(server("crm_job_get N'ACME', N'J000001'", "tech_assign_2"), "T002\t");

    clickTab(request, "tabOption", "HISTORY");
    auto* history = c<FlexGrid>(request, "grdService");
    ASSERT_EQ(history->Rows(), 2);
    EXPECT_EQ(history->TextMatrix(1, 0), "J000001");
    EXPECT_EQ(history->TextMatrix(1, 11), "T001");
    clickTab(request, "tabOption", "JOB");
    EXPECT_EQ(slotGrid->TextMatrix(2, 4).toInt(), freeBefore - 1);

    // ---- the repair ----
    ui().clear();
    clickTab(request, "tabOption", "SERVICE");
    arrowDown(request, "cboDefectCode");
    EXPECT_FALSE(text(request, "txtDefectDescription").isEmpty());
    arrowDown(request, "cboRepairCode");
    typeInto(request, "txtRepairRemark", "Power board replaced");
    arrowDown(request, "cboTechRepair1");
    auto* serviceDate = c<DTPicker>(request, "txtServiceDate");
    QTest::mouseClick(serviceDate->findChild<QCheckBox*>(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(serviceDate->isNull());
    arrowDown(request, "cboJobClosingCode"); // RPR, repaired
    press(request, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Job J000001 updated."});

    // ---- two part lines ----
    ui().clear();
    clickTab(request, "tabOption", "PARTS");
    EXPECT_EQ(text(request, "txtGSTrate"), "6");
    typeInto(request, "cboPartsCode", "PSU-BOARD");
    typeInto(request, "txtQty", "1");
    typeInto(request, "txtUnitPrice", "185.50");
    EXPECT_EQ(text(request, "txtGSTamount"), "11.13");
    QTest::mouseClick(c<CommandButton>(request, "cmdPartsAdd"), Qt::LeftButton);
    settle();
    typeInto(request, "cboPartsCode", "LABOUR");
    typeInto(request, "txtQty", "2");
    typeInto(request, "txtUnitPrice", "40");
    typeInto(request, "txtDiscountRate", "10");
    QTest::mouseClick(c<CommandButton>(request, "cmdPartsAdd"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    auto* parts = c<FlexGrid>(request, "grdParts");
    ASSERT_EQ(parts->Rows(), 3);
    EXPECT_EQ(parts->TextMatrix(2, 1), "LABOUR");
    EXPECT_EQ(parts->TextMatrix(2, 9), "72");

    // ---- closed ----
    ui().queueAnswer(platform::vbYes);
    QTest::mouseClick(c<CommandButton>(request, "cmdCloseJob"), Qt::LeftButton);
    settle();
    EXPECT_EQ(ui().prompts(), (QStringList{"Confirm close job?", "Job J000001 closed."}));
    EXPECT_EQ(text(request, "txtJobStatus"), "CLOSED");
    EXPECT_EQ(server("crm_job_get N'ACME', N'J000001'", "job_status"), "CLOSED");
}

TEST_P(CustomerServiceE2E, ATechnicianRecordsTheServiceOfTheDemoClientsJobAndClosesIt)
{
    QWidget* action = openOption(QStringLiteral("mnuCRMServiceAction"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->windowTitle(), "Service Action Update");
    typeInto(action, "cboClient", "DEMO");

    // The job number's list finds the client's jobs; the demo client has one.
    ui().queueModal([](QWidget* window) {
        auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
        EXPECT_TRUE(lookup);
        FlexGrid* grid = lookup->Grid();
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 0), "J000301");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        ctl<CommandButton>(window, QStringLiteral("cmdSelect"))->click();
        return 0;
    });
    dropDown(action, "cboJobNo");
    EXPECT_EQ(text(action, "cboJobNo"), "J000301");
    EXPECT_EQ(g_sCRMCustNo, "C0003");
    EXPECT_EQ(text(action, "txtJobStatus"), "OPEN");
    EXPECT_EQ(text(action, "txtName"), "Lim Boon Keng");
    EXPECT_EQ(text(action, "txtWarranty"), "W-06-0001");
    EXPECT_EQ(text(action, "cboDepartment"), "APPLIANCE"); // from the product
    EXPECT_EQ(text(action, "cboTechAssign1"), "T011\t");
    EXPECT_EQ(text(action, "cboApptTime"), "09:00 - 12:00");

    // ---- the service: codes, technician, date and times, closing code ----
    ui().clear();
    clickTab(action, "tabOption", "SERVICE");
    arrowDown(action, "cboDefectCode");
    EXPECT_EQ(text(action, "txtDefectDescription"), "Motor worn out");
    typeInto(action, "txtDefectRemark", "Heating element open circuit");
    arrowDown(action, "cboRepairCode");
    arrowDown(action, "cboTechRepair1", 2);
    tick(action, "txtServiceDate");
    tick(action, "txtServiceFrom");
    arrowDown(action, "cboJobClosingCode"); // RPR, repaired
    press(action, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Job J000301 updated."});
    EXPECT_EQ(server("crm_job_get N'DEMO', N'J000301'", "repair_code"), "RMOTOR");
    EXPECT_EQ(server("crm_job_get N'DEMO', N'J000301'", "tech_repair_1"), "T012\t");
    EXPECT_EQ(server("crm_job_get N'DEMO', N'J000301'", "department"), "APPLIANCE");

    // ---- two parts lines, their amounts as computed and the totals shown ----
    ui().clear();
    clickTab(action, "tabOption", "PARTS");
    typeInto(action, "txtGSTrate", "6");
    typeInto(action, "cboPartsCode", "HEATER");
    typeInto(action, "txtQty", "1");
    typeInto(action, "txtUnitPrice", "48.50");
    EXPECT_EQ(text(action, "txtGSTamount"), "2.91");
    press(action, Qt::Key_F8);
    typeInto(action, "cboPartsCode", "LABOUR");
    typeInto(action, "txtQty", "2");
    typeInto(action, "txtUnitPrice", "25");
    typeInto(action, "txtDiscountRate", "10");
    EXPECT_EQ(text(action, "txtNetAmount"), "45");
    EXPECT_EQ(text(action, "txtGSTamount"), "2.70");
    press(action, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    auto* parts = c<FlexGrid>(action, "grdParts");
    ASSERT_EQ(parts->Rows(), 3);
    EXPECT_EQ(parts->TextMatrix(1, 1), "HEATER");
    EXPECT_EQ(parts->TextMatrix(2, 9), "45");
    EXPECT_EQ(text(action, "txtTotalAmount"), "93.50");
    EXPECT_EQ(text(action, "txtGSTtotal"), "5.61");
    EXPECT_EQ(text(action, "txtQty"), "");
    EXPECT_EQ(server("crm_service_parts_get N'DEMO', N'J000301'", "item_no"), "HEATER");

    // ---- closed ----
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickTab(action, "tabOption", "SERVICE");
    clickButton(action, "cmdCloseJob");
    EXPECT_EQ(ui().prompts(), (QStringList{"Confirm close job?", "Job J000301 closed."}));
    EXPECT_EQ(text(action, "txtJobStatus"), "CLOSED");
    EXPECT_EQ(server("crm_job_get N'DEMO', N'J000301'", "job_status"), "CLOSED");
}

TEST_P(CustomerServiceE2E, TheParametersGiveTheRequestScreenItsSlotsTimeTechnicianAndRepairCode)
{
    QWidget* params = openOption(QStringLiteral("mnuCRMspecificParameter"));
    ASSERT_TRUE(params);
    auto* options = c<FlexGrid>(params, "grdOption");
    auto* list = c<FlexGrid>(params, "Grid");

    // ---- tomorrow's slots ----
    arrowTo(params, "cboDepartment", "APPLIANCE");
    EXPECT_EQ(text(params, "txtDepartmentName"), "Home appliance service");
    ASSERT_EQ(list->Rows(), 15);
    EXPECT_EQ(list->TextMatrix(2, 0), "03/03/2026");
    clickRow(list, 2);
    EXPECT_EQ(text(params, "txtDay"), "Tuesday");
    typeOver(params, "txtApptSlotMax", "8");
    press(params, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(list->TextMatrix(2, 2), "8");

    // ---- a new time (the options stand in the grid's fixed column) ----
    chooseOption(options, 2);
    EXPECT_EQ(static_cast<frmCRMspecificParameter*>(params)->option(), "APPOINTMENT TIME");
    arrowTo(params, "cboTimeDepartment", "APPLIANCE");
    typeInto(params, "txtApptTime", "17:00 - 19:00");
    press(params, Qt::Key_F8);
    ASSERT_EQ(list->Rows(), 4);
    EXPECT_EQ(list->TextMatrix(3, 1), "17:00 - 19:00");

    // ---- a technician ----
    chooseOption(options, 6);
    ASSERT_GT(rowOf(list, "T001"), 0);
    typeInto(params, "txtPersonnelCode", "t021");
    EXPECT_EQ(text(params, "txtPersonnelCode"), "T021");
    typeInto(params, "txtPersonnelName", "Aziz Ismail");
    arrowTo(params, "cboStaffDepartment", "APPLIANCE");
    arrowTo(params, "cboJobTitle", "TECHNICIAN");
    arrowTo(params, "cboStaffStatus", "ACTIVE");
    arrowTo(params, "cboDistrict", "EAST");
    typeInto(params, "txtMobile", "012-4000");
    press(params, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Staff T021 added."});
    EXPECT_GT(rowOf(list, "T021"), 0);

    // ---- a repair code ----
    ui().clear();
    chooseOption(options, 5);
    arrowTo(params, "cboServiceDepartment", "APPLIANCE");
    typeInto(params, "txtServiceCode", "rbelt");
    typeInto(params, "txtServiceDescription", "Replaced drive belt");
    arrowTo(params, "cboCategory", "PARTS");
    press(params, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"REPAIR code RBELT added."});
    EXPECT_GT(rowOf(list, "RBELT"), 0);

    // ---- the service request screen offers them for an appliance ----
    ui().clear();
    QWidget* request = openOption(QStringLiteral("mnuCRMServiceRequest"));
    ASSERT_TRUE(request);
    typeInto(request, "txtNRIC", "800101-14-5555");
    ui().queueModal(chooseFirstRow);
    press(request, Qt::Key_F7);
    typeInto(request, "cboClient", "ACME");
    press(request, Qt::Key_F7);
    auto* warranties = c<FlexGrid>(request, "grdWarranty");
    const int fan = rowOf(warranties, "W-16-0003");
    ASSERT_GT(fan, 0);
    clickRow(warranties, fan);
    EXPECT_EQ(text(request, "cboDepartment"), "APPLIANCE");
    clickTab(request, "tabOption", "JOB");
    auto listed = [&](const char* name, const QString& item) {
        auto* box = c<ComboBox>(request, name);
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i) == item)
                return true;
        return false;
    };
    EXPECT_TRUE(listed("cboTechAssign1", "T021\t"));
    EXPECT_TRUE(listed("cboApptTime", "17:00 - 19:00"));
    EXPECT_TRUE(listed("cboRepairCode", "RBELT"));
    auto* slotGrid = c<FlexGrid>(request, "grdApptSlot");
    EXPECT_EQ(slotGrid->TextMatrix(rowOf(slotGrid, "03/03/2026"), 2), "8");
}

TEST_P(CustomerServiceE2E, TheSlotBoardShowsTomorrowsJobsAndTheirDetail)
{
    QWidget* board = openOption(QStringLiteral("mnuCRMSlotQuery"));
    ASSERT_TRUE(board);
    // The board opens on the first department of the list and today.
    auto* departments = c<ComboBox>(board, "cboDepartment");
    ASSERT_GT(departments->ListCount(), 0);
    EXPECT_EQ(departments->Text(), departments->List(0));
    EXPECT_EQ(c<DTPicker>(board, "dtpApptDate")->date(), QDate(2026, 3, 2));
    arrowTo(board, "cboDepartment", "AUDIOVISUAL");
    auto* grid = c<FlexGrid>(board, "grdSlot");
    EXPECT_EQ(grid->Rows(), 6); // two header rows and four times
    clickButton(board, "cmdNext");
    EXPECT_EQ(c<DTPicker>(board, "dtpApptDate")->date(), QDate(2026, 3, 3));
    auto cellOf = [&](const QString& job) {
        for (int row = 2; row < grid->Rows(); ++row)
            for (int col = 2; col < grid->Cols(); ++col)
                if (grid->TextMatrix(row, col) == job)
                    return std::pair{row, col};
        return std::pair{-1, -1};
    };
    auto header = [&](const QString& job) { return grid->TextMatrix(1, cellOf(job).second); };
    EXPECT_EQ(header("ACME | J000101"), "T001");
    EXPECT_EQ(header("ACME | J000102"), "T002");
    EXPECT_EQ(header("ACME | J000103"), "T003");
    EXPECT_EQ(cellOf("ACME | J000104").second, 2);
    EXPECT_EQ(grid->TextMatrix(cellOf("ACME | J000104").first, 1), "16:00 - 18:00");

    // A job cell opens the detail, another reloads it, an empty one closes it.
    auto clickCell = [&](std::pair<int, int> cell) {
        testsupport::clickShownCell(grid, cell.first, cell.second);
        settle();
    };
    clickCell(cellOf("ACME | J000101"));
    QWidget* detail = forms::findOpenForm(QStringLiteral("frmCRMJobQuery"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(text(detail, "txtConsumer"), "Tan Ah Kow");
    EXPECT_EQ(text(detail, "txtModel"), "TV-55");
    EXPECT_EQ(text(detail, "txtAddress1"), "12 Jalan Ampang 03-01");
    clickCell(cellOf("ACME | J000103"));
    EXPECT_EQ(text(board, "txtJobNo"), "ACME | J000103") << grid->Row() << "," << grid->Col();
    EXPECT_EQ(forms::findOpenForm(QStringLiteral("frmCRMJobQuery")), detail);
    EXPECT_EQ(text(detail, "txtConsumer"), "Siti Aminah");
    EXPECT_EQ(text(detail, "txtAppointmentFrom"), "11:00 - 13:00");
    clickCell({cellOf("ACME | J000103").first, cellOf("ACME | J000101").second});
    EXPECT_EQ(text(board, "txtJobNo"), "");
    EXPECT_FALSE(forms::findOpenForm(QStringLiteral("frmCRMJobQuery")));

    clickButton(board, "cmdPrevious");
    EXPECT_EQ(c<DTPicker>(board, "dtpApptDate")->date(), QDate(2026, 3, 2));
    EXPECT_EQ(cellOf("ACME | J000101").first, -1);
}

TEST_P(CustomerServiceE2E, AComplaintIsEnteredReleasedAndActionedUnderNewCodes)
{
    QWidget* complaints = openOption(QStringLiteral("mnuComplaint"));
    ASSERT_TRUE(complaints);
    answerLookUp(QStringLiteral("ACME"));
    dropDown(complaints, "cboClient");
    EXPECT_EQ(text(complaints, "cboClient"), "ACME");
    press(complaints, Qt::Key_F7); // a client's choice lists his codes; Get his complaints
    auto* history = c<FlexGrid>(complaints, "grdHistory");
    EXPECT_EQ(history->Rows(), 4); // the demo's complaints of every status

    // ---- a complaint code and a resolution code ----
    clickTab(complaints, "tabPage", "CODE");
    typeInto(complaints, "cboCode", "noshow");
    EXPECT_EQ(text(complaints, "cboCode"), "NOSHOW");
    typeInto(complaints, "txtCode", "Technician did not come");
    arrowTo(complaints, "cboCategory1", "SERVICE");
    press(complaints, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Code NOSHOW added."});
    clickTab(complaints, "tabCodeType", "RESOLUTION");
    typeInto(complaints, "cboCode", "freevisit");
    typeInto(complaints, "txtCode", "Second visit free of charge");
    arrowTo(complaints, "cboCategory1", "REVISIT");
    press(complaints, Qt::Key_F8);
    EXPECT_EQ(ui().prompts().value(1), "Code FREEVISIT added.");
    EXPECT_GT(rowOf(c<FlexGrid>(complaints, "grdCode"), "FREEVISIT"), 0);

    // ---- the complaint: entered, released, actioned ----
    ui().clear();
    clickTab(complaints, "tabPage", "ENTRY");
    typeInto(complaints, "txtComplaintPerson", "Lee Mei Ling");
    typeInto(complaints, "txtDocRef", "J000101");
    arrowTo(complaints, "cboComplaint", "NOSHOW");
    typeInto(complaints, "txtComplaintDetail", "Nobody came in the morning slot");
    press(complaints, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(" / ").toStdString();
    EXPECT_EQ(text(complaints, "txtReference"), "CP000004");
    clickButton(complaints, "cmdRelease");
    EXPECT_EQ(text(complaints, "txtStatus"), "WAITING");
    EXPECT_FALSE(c<Frame>(complaints, "fraComplaint")->isEnabled());
    arrowTo(complaints, "cboResolution", "FREEVISIT");
    typeInto(complaints, "txtResolutionDetail", "Visited the next day, no charge");
    clickButton(complaints, "cmdActioned");
    EXPECT_EQ(text(complaints, "txtStatus"), "CLOSED");
    EXPECT_FALSE(c<Frame>(complaints, "fraResolution")->isEnabled());
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(" / ").toStdString();
    EXPECT_EQ(server("get_complaint N'ACME', N'CP000004', NULL", "Status"), "CLOSED");
    EXPECT_EQ(server("get_complaint N'ACME', N'CP000004', NULL", "resolution_code"), "FREEVISIT");

    // ---- listed under its status ----
    clickTab(complaints, "tabPage", "HISTORY");
    auto* filter = c<ComboBox>(complaints, "cboRequiredStatus");
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Up); // from ALL, the last, to CLOSED
    settle();
    EXPECT_EQ(filter->Text(), "CLOSED");
    EXPECT_GT(rowOf(history, "CP000004", 1), 0);
    EXPECT_EQ(history->Rows(), 3); // CP000004 and the demo's CP000001
}

// A new project of ACME: named, its customer found by name, commenced 31 January with 12
// months; two items with a serial each (their warranty dates computed), one serial
// deleted, then the project deleted.
TEST_P(CustomerServiceE2E, AProjectIsKeptWithItemsAndSerialsAndDeleted)
{
    auto* p = qobject_cast<frmCRMProjectWarranty*>(openOption(QStringLiteral("mnuCRMProjectWarranty")));
    ASSERT_NE(p, nullptr);
    answerLookUp(QStringLiteral("ACME"));
    dropDown(p, "cboClient");
    ASSERT_EQ(p->cboClient->Text(), "ACME");
    EXPECT_EQ(p->cboProjectNo->ListCount(), 1);
    // The demo project, chosen from the list, shows its customer with the customer's name.
    arrowDown(p, "cboProjectNo");
    ASSERT_EQ(p->cboProjectNo->Text(), "PJ000001");
    EXPECT_EQ(p->cboCustomer->Text(), "SHOP01");
    EXPECT_EQ(p->txtCustomerName->Text(), "Acme Outlet KLCC");
    press(p, Qt::Key_F6);
    ASSERT_TRUE(p->cboCustomer->isEnabled());
    typeInto(p, "txtProjectName", QStringLiteral("Penang fans"));
    typeInto(p, "txtCustomerName", QStringLiteral("Acme Outlet P"));
    answerLookUp(QStringLiteral("SHOP02"));
    clickButton(p, "cmdCustNameHelp");
    ASSERT_EQ(p->cboCustomer->Text(), "SHOP02");
    EXPECT_EQ(p->txtTown->Text(), "Penang");
    p->txtCommenceDate->setValue(QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    typeInto(p, "txtWarrantyMth", QStringLiteral("13"));
    ui().clear();
    press(p, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Project PJ000002 created."});
    ASSERT_EQ(p->cboProjectNo->Text(), "PJ000002");
    EXPECT_FALSE(p->cboCustomer->isEnabled());

    clickTab(p, "tabPage", "DETAIL");
    ASSERT_EQ(p->mode(), "DETAIL");
    struct Serial {
        const char* item;
        const char* typed;
        const char* serial;
    };
    for (const Serial& s : {Serial{"FAN-16", "fan-p1", "FAN-P1"}, Serial{"TV-55", "tv55-p2", "TV55-P2"}}) {
        answerLookUp(QString::fromLatin1(s.item));
        dropDown(p, "cboItem");
        ASSERT_EQ(p->cboItem->Text(), s.item);
        // Leaving the serial box is a focus change: the offscreen platform leaves the closed
        // list's window active, where a desktop gives the screen its activation back.
        QApplication::setActiveWindow(p->window());
        settle();
        typeInto(p, "txtSerialNumber", QString::fromLatin1(s.typed));
        EXPECT_EQ(p->txtSerialNumber->Text(), s.serial);
        typeInto(p, "txtUnitNo", QStringLiteral("U1"));
        // 31 January plus 13 months: the last day of February 2027.
        EXPECT_EQ(p->txtWarrantyDate->date(), QDate(2027, 2, 28)) << s.serial;
        ui().clear();
        press(p, Qt::Key_F8);
        EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Serial %1 added.").arg(QLatin1String(s.serial))});
    }
    ASSERT_EQ(p->grdItem->Rows(), 3);
    ASSERT_EQ(p->grdSerial->Rows(), 3);
    EXPECT_EQ(p->grdSerial->TextMatrix(rowOf(p->grdSerial, "TV55-P2", 2), 5), "28/02/2027");

    clickRow(p->grdSerial, rowOf(p->grdSerial, "FAN-P1", 2));
    ASSERT_EQ(p->txtSerialNumber->Text(), "FAN-P1");
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    press(p, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), (QStringList{"Deleted selected serial number?", "Serial FAN-P1 deleted."}));
    EXPECT_EQ(p->grdSerial->Rows(), 2);
    EXPECT_EQ(p->grdItem->Rows(), 2);

    clickTab(p, "tabPage", "HEADER");
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    press(p, Qt::Key_F9);
    EXPECT_EQ(ui().prompts(), (QStringList{"Deleted selected project?", "Project PJ000002 deleted."}));
    EXPECT_EQ(p->cboProjectNo->ListCount(), 1);
    EXPECT_EQ(server(QStringLiteral("pm_project_master_get N'ACME', N'PJ000002'"), "project_name"), "<no row>");
}

TORVEKA_ON_BOTH_ENGINES(CustomerServiceE2E);

} // namespace
