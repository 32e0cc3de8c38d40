// The project warranties against the recording database: the warranty-till dates (month
// ends, blank months, leap years), the tab guard, the header's checks in order, the call
// texts of every project procedure, and what the screen does better than the plain
// reading: the project name can be typed, a loaded project's customer is shown, leaving a
// serial shown by a grid click keeps its stored date, a delete's answer carries the error
// icon only for a refusal.

#include "CrmScreenFixture.h"

#include "controls/Controls.h"
#include "customer_service/frmCRMProjectWarranty.h"
#include "framework/FormRegistry.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

namespace crmtest {
namespace {

// simplified() trims a text and turns each run of white space into one blank, so "pm_x  N'A',
// N'B'" compares as "pm_x N'A', N'B'". It does the same inside quoted values, so a text whose
// blanks or TABs matter has to be compared uncollapsed.
QStringList collapsed(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        out.append(t.simplified());
    return out;
}

// Runs the screen against canned answers that are registered by procedure name. The arguments do
// not select the answer: whichever project is loaded, the same header, items and serial come back.
// What was asked for is therefore checked through the recorded call texts.
class ProjectWarrantyTest : public CrmScreenTest {
protected:
    // The base fixture is set up first; the client and the answers below are put in place before a
    // test opens the screen.
    void SetUp() override
    {
        CrmScreenTest::SetUp();
        // The screen takes its client from this global. The new-project test sends N'ACME' without
        // choosing a client itself.
        g_sCurrentClient = QStringLiteral("ACME");
        QList<QVariantList> titles;
        // Eight headings, the last one blank. "Warranty Till" is the sixth, which is why the grid
        // check further down reads column 5, counted from 0.
        for (const char* title : {"Unit #", "Item Code", "Serial No", "Color", "Qty", "Warranty Till", "Last Service", ""})
            titles.append({title, 9, "L", 0});
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"}, titles));
        db.on(QStringLiteral("pm_project_open_get"), Response::rows({"project_no"}, {{"PJ000001"}, {"PJ000002"}}));
        // The dates agree with the serial below: 15 January 2026 plus 24 months is 15 January
        // 2028.
        db.on(QStringLiteral("pm_project_master_get"),
              Response::row({"project_name", "project_date", "Customer", "Status", "address1", "address2", "Town",
                             "Country", "PostCode", "Contact", "Phone", "fax", "mobile", "email", "commence_date",
                             "warranty_mth", "Remark", "customer_name"},
                            {"KLCC refit", QDate(2026, 1, 5), "SHOP01", "DATA ENTRY", "Level 2 KLCC", "", "Kuala Lumpur",
                             "MY", "50088", "Raj", "+60 3 777 8888", "", "012", "raj@acme.test", QDate(2026, 1, 15), 24,
                             "Fans", "Acme Outlet KLCC"}));
        db.on(QStringLiteral("pm_project_item_get"), Response::rows({"item_no", "Qty"}, {{"TV-55", 2}, {"FAN-16", 1}}));
        db.on(QStringLiteral("pm_project_item_serial_get"),
              Response::rows({"unit_no", "item_no", "Serial_No", "color", "Qty", "warranty_till", "last_serviced"},
                             {{"L2-01", "TV-55", "TV55-A10001", "BLUE", 1, QDate(2028, 1, 15), QVariant()}}));
    }

    // Opens the screen and then forgets the calls and messages of the opening, so a test counts
    // what its own steps cause.
    frmCRMProjectWarranty* screen()
    {
        auto* s = open<frmCRMProjectWarranty>();
        db.clearCalls();
        ui().clear();
        return s;
    }

    // A project chosen from the list, then the detail tab.
    frmCRMProjectWarranty* projectDetail()
    {
        auto* s = screen();
        s->Load_Project_List(s->cboProjectNo, QStringLiteral("ACME"));
        // Choosing the first entry, PJ000001, loads that project. It has to come before the tab
        // change, because the detail tab refuses to open without a project.
        s->cboProjectNo->setListIndex(0);
        selectTab(s->tabPage, "DETAIL");
        db.clearCalls();
        ui().clear();
        return s;
    }

    // The calls made to one procedure, with their blanks evened out for comparison.
    QStringList sent(const char* procedure) const { return collapsed(db.textsTo(QString::fromLatin1(procedure))); }
};

TEST_F(ProjectWarrantyTest, WarrantyTillIsTheCommenceDatePlusCalendarMonths)
{
    struct Case {
        QDate commence;
        const char* months;
        QDate till;
    };
    // A day the target month lacks falls back to that month's last day: 31 January 2015 plus 1
    // month is 28 February, and 29 February 2020 plus 12 is 28 February 2021, while plus 48
    // reaches a leap year and keeps the 29th. Blank or non-numeric months count as 0.
    const Case cases[] = {
        {QDate(2015, 1, 31), "12", QDate(2016, 1, 31)}, {QDate(2015, 1, 31), "1", QDate(2015, 2, 28)},
        {QDate(2015, 1, 31), "", QDate(2015, 1, 31)},   {QDate(2015, 1, 31), "ABC", QDate(2015, 1, 31)},
        {QDate(2016, 1, 31), "1", QDate(2016, 2, 29)},  {QDate(2020, 2, 29), "12", QDate(2021, 2, 28)},
        {QDate(2020, 2, 29), "48", QDate(2024, 2, 29)}, {QDate(2015, 8, 31), "1", QDate(2015, 9, 30)},
        {QDate(2015, 12, 15), "3", QDate(2016, 3, 15)},
    };
    auto* s = projectDetail();
    for (const Case& c : cases) {
        s->txtCommenceDate->setValue(QDateTime(c.commence, QTime(0, 0)));
        s->txtWarrantyMth->setText(QString::fromLatin1(c.months));
        // On the detail tab a clear works out the warranty date anew from the header's commence
        // date and months, and leaves those two as they were set.
        s->cmdClear();
        EXPECT_EQ(s->txtWarrantyDate->date(), c.till) << c.commence.toString().toStdString() << " + " << c.months;
    }
    // Leaving a typed serial computes it too; leaving an empty one leaves the date.
    s->txtWarrantyDate->setValue(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    s->txtSerialNumber->setText(QString());
    // With an empty serial box the handler must not compute, so the date of 2030 stays.
    s->txtSerialNumber_LostFocus();
    EXPECT_EQ(s->txtWarrantyDate->date(), QDate(2030, 1, 1));
    s->txtSerialNumber->setText(QStringLiteral("SN1"));
    s->txtSerialNumber_LostFocus();
    // The header still holds the last case of the table, 15 December 2015 plus 3 months. A case
    // appended to the table would change this expected date.
    EXPECT_EQ(s->txtWarrantyDate->date(), QDate(2016, 3, 15));
}

// First the tab guard, then the save checks. Each case supplies one more value than the one
// before, so the save gets past one check and stops at the next.
TEST_F(ProjectWarrantyTest, DetailNeedsAProjectAndTheHeaderChecksGoInOrder)
{
    auto* s = screen();
    EXPECT_EQ(s->toolBarLetters(), "CDGVPS") << "Get, Print and Preview are offered though they do nothing";
    selectTab(s->tabPage, "DETAIL");
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify Project."});
    // The refused tab change puts the screen back on the header, in its mode as well as in what is
    // visible.
    EXPECT_EQ(s->mode(), "HEADER");
    EXPECT_TRUE(s->fraHeader->isVisibleTo(s));

    struct Case {
        const char* status;
        const char* client;
        const char* customer;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"WAITING", "", "", "", "Error! Project already been activated"},
        {"DATA ENTRY", "", "", "", "Error! Client not provided."},
        {"DATA ENTRY", "ACME", "", "", "Error! Customer not provided."},
        {"DATA ENTRY", "ACME", "SHOP01", "", "Error! Please input project name."},
    };
    for (const Case& c : cases) {
        ui().clear();
        s->txtStatus->setText(QString::fromLatin1(c.status));
        s->cboClient->setText(QString::fromLatin1(c.client));
        s->cboCustomer->Clear();
        // Tests the first character, so an empty customer leaves the box without an item or a
        // selection.
        if (*c.customer) {
            s->cboCustomer->AddItem(QString::fromLatin1(c.customer));
            s->cboCustomer->setListIndex(0);
        }
        s->txtProjectName->setText(QString::fromLatin1(c.name));
        s->cmdSave();
        // Exactly one message means that the save stopped at the first failing check. The
        // assertion also guards the first() calls below against an empty list.
        ASSERT_EQ(ui().messages().size(), 1) << c.message;
        EXPECT_EQ(ui().messages().first().prompt, QLatin1String(c.message));
        // 0x70 masks the icon bits of a message box style, so buttons and default button do not
        // disturb the comparison.
        EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbCritical);
        EXPECT_EQ(ui().messages().first().title, g_sAppTitle);
    }
    // None of the four refused saves reached the database.
    EXPECT_EQ(db.count(QStringLiteral("pm_project_master_update")), 0);
}

TEST_F(ProjectWarrantyTest, ANewProjectIsNamedSavedAndSelected)
{
    auto* s = screen();
    // The name is a field of the header the user can type into.
    EXPECT_TRUE(s->txtProjectName->isVisibleTo(s));
    EXPECT_TRUE(s->txtProjectName->isEnabled());
    // The customer list is filled by hand, since the save needs a selected customer.
    s->cboCustomer->AddItem(QStringLiteral("SHOP02"));
    s->cboCustomer->setListIndex(0);
    s->txtProjectName->setText(QStringLiteral("Penang fans"));
    s->txtCommenceDate->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    s->txtWarrantyMth->setText(QStringLiteral("12"));
    s->txtTown->setText(QStringLiteral("Penang"));
    // The answer must be in place before the save. The screen takes the new number from it and
    // then loads that project.
    db.on(QStringLiteral("pm_project_master_update"),
          Response::row({"sqlstatus", "sqlmsg", "project_no", "Status", "project_date"},
                        {0, "Project PJ000003 created.", "PJ000003", "DATA ENTRY", QDate(2026, 3, 2)}));
    s->cmdSave();
    // The project number goes as NULL because none is chosen yet. Header boxes left empty go as
    // NULL too, the date as a date literal and the months as quoted text.
    EXPECT_EQ(sent("pm_project_master_update"),
              QStringList{"pm_project_master_update N'ACME', NULL, N'Penang fans', N'SHOP02', N'DATA ENTRY', NULL, "
                          "NULL, N'Penang', NULL, NULL, NULL, NULL, NULL, NULL, NULL, {d'2026-03-01'}, N'12', NULL, "
                          "N'ADMIN'"});
    EXPECT_EQ(ui().prompts(), QStringList{"Project PJ000003 created."});
    EXPECT_EQ(ui().messages().first().style & 0x70, platform::vbInformation);
    // The number comes from the save's answer; PJ000003 is not in the canned project list.
    EXPECT_EQ(s->cboProjectNo->Text(), "PJ000003");
    // Selecting it loaded it back: the header and both grids.
    EXPECT_EQ(sent("pm_project_master_get"), QStringList{"pm_project_master_get N'ACME', N'PJ000003'"});
    // The item read alone joins its values by "," (the literals' own blank follows it).
    EXPECT_EQ(db.textsTo(QStringLiteral("pm_project_item_get")),
              QStringList{"pm_project_item_get  N'ACME', N'PJ000003'"});
    // NULL in the item's place asks for the serials of the whole project.
    EXPECT_EQ(sent("pm_project_item_serial_get"),
              QStringList{"pm_project_item_serial_get N'ACME', N'PJ000003', NULL"});
}

TEST_F(ProjectWarrantyTest, ALoadedProjectShowsItsCustomerAndLocksIt)
{
    auto* s = screen();
    s->Load_Project_List(s->cboProjectNo, QStringLiteral("ACME"));
    EXPECT_EQ(sent("pm_project_open_get"), QStringList{"pm_project_open_get N'ACME'"});
    // Selecting the entry is enough to load the project; no further button is pressed.
    s->cboProjectNo->setListIndex(0);
    EXPECT_EQ(s->cboCustomer->Text(), "SHOP01");
    EXPECT_EQ(s->txtCustomerName->Text(), "Acme Outlet KLCC");
    // The customer of a stored project is locked. The clear below unlocks it for a new one.
    EXPECT_FALSE(s->cboCustomer->isEnabled());
    EXPECT_EQ(s->txtProjectName->Text(), "KLCC refit");
    EXPECT_EQ(s->txtWarrantyMth->Text(), "24");
    // The heading row counts, so two items make three rows, and a cleared grid has one.
    EXPECT_EQ(s->grdItem->Rows(), 3);
    EXPECT_EQ(s->grdItem->TextMatrix(1, 0), "TV-55");
    // The date is shown as day/month/year, whatever form the database returned.
    EXPECT_EQ(s->grdSerial->TextMatrix(1, 5), "15/01/2028");
    s->cmdClear();
    EXPECT_TRUE(s->cboCustomer->isEnabled());
    EXPECT_EQ(s->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(s->grdItem->Rows(), 1);
}

TEST_F(ProjectWarrantyTest, SerialsAreSavedFromTheGridAndDeleted)
{
    auto* s = projectDetail();
    // A click on the serial row fills the boxes; leaving the unchanged serial keeps its date.
    s->grdSerial->setRow(1);
    // Row and selected row are set in code, so the click handler is called by hand on the next
    // line.
    s->grdSerial->setRowSel(1);
    s->grdSerial_Click();
    EXPECT_EQ(s->txtSerialNumber->Text(), "TV55-A10001");
    EXPECT_EQ(s->cboItem->Text(), "TV-55");
    // One month would give 15 February 2026 if the date were computed again. Keeping 15 January
    // 2028 shows that an unchanged serial is left alone.
    s->txtWarrantyMth->setText(QStringLiteral("1"));
    s->txtSerialNumber_LostFocus();
    EXPECT_EQ(s->txtWarrantyDate->date(), QDate(2028, 1, 15));
    db.on(QStringLiteral("pm_project_serial_update"), Response::status(0, "Serial TV55-A10001 updated."));
    s->cmdSave();
    // The first serial after opening goes without a quantity; after a clear with "1".
    EXPECT_EQ(sent("pm_project_serial_update"),
              QStringList{"pm_project_serial_update N'ACME', N'PJ000001', N'TV-55', N'TV55-A10001', NULL, NULL, "
                          "NULL, NULL, {d'2028-01-15'}, N'L2-01', N'ADMIN'"});
    // The successful save empties the serial box and presets a quantity of 1 for the next serial.
    EXPECT_EQ(s->txtQty->Text(), "1");
    EXPECT_EQ(s->txtSerialNumber->Text(), QString());

    // The serial checks, in order.
    ui().clear();
    // The boxes are empty after the save, so the item check is the first to stop this one.
    s->cmdSave();
    EXPECT_EQ(ui().prompts(), QStringList{"Error! Please specifiy Item"});

    // A delete asks first; No sends nothing, Yes sends and says the answer.
    db.clearCalls();
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    s->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("pm_project_serial_delete")), 0);
    EXPECT_EQ(ui().messages().first().prompt, "Deleted selected serial number?");
    // The second button is the default, so pressing Enter at the question does not confirm the
    // delete.
    EXPECT_TRUE(ui().messages().first().style & platform::vbDefaultButton2);
    s->cboItem->setText(QStringLiteral("TV-55"));
    s->txtSerialNumber->setText(QStringLiteral("TV55-A10001"));
    struct Answer {
        int status;
        int icon;
    };
    // Both outcomes go through the same steps; the answer's status alone decides between the
    // information and the critical icon.
    for (const Answer& a : {Answer{0, platform::vbInformation}, Answer{-1, platform::vbCritical}}) {
        db.on(QStringLiteral("pm_project_serial_delete"), Response::status(a.status, "answer"));
        ui().clear();
        db.clearCalls();
        ui().queueAnswer(platform::vbYes);
        // The boxes are filled again in each round, so the call text does not depend on what the
        // previous delete left in them.
        s->cboItem->setText(QStringLiteral("TV-55"));
        s->txtSerialNumber->setText(QStringLiteral("TV55-A10001"));
        s->cmdDelete();
        EXPECT_EQ(sent("pm_project_serial_delete"),
                  QStringList{"pm_project_serial_delete N'ACME', N'PJ000001', N'TV-55', N'TV55-A10001', N'ADMIN'"});
        // Two messages: the question and the server's answer.
        ASSERT_EQ(ui().messages().size(), 2);
        EXPECT_EQ(ui().messages().last().style & 0x70, a.icon);
        // The items are read again after a refusal too, once per round.
        EXPECT_EQ(db.count(QStringLiteral("pm_project_item_get")), 1);
    }

    // The project's delete, from the header, refills the list.
    selectTab(s->tabPage, "HEADER");
    db.on(QStringLiteral("pm_project_delete"), Response::status(0, "Project PJ000001 deleted."));
    db.clearCalls();
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    // Kept before the delete, because the box is blank afterwards and the expected call needs the
    // number.
    const QString project = s->cboProjectNo->Text();
    s->cmdDelete();
    EXPECT_EQ(ui().messages().first().prompt, "Deleted selected project?");
    EXPECT_EQ(sent("pm_project_delete"), QStringList{"pm_project_delete N'ACME', N'" + project + "', N'ADMIN'"});
    // The project list is fetched once more, so the deleted project can drop out of it.
    EXPECT_EQ(db.count(QStringLiteral("pm_project_open_get")), 1);
    EXPECT_EQ(s->cboProjectNo->Text(), QString());
}

} // namespace
} // namespace crmtest
