// Walks in real windows over customer service and asset maintenance: the appointment slot
// board with its job detail window opened, reloaded and closed by clicks on the board; a
// complaint entered, released and actioned under a new code; and every screen of the
// technician's side of customer service and of asset maintenance opened from its menu
// with its data, each kept as a screenshot.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "platform/TextCuts.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

// Each test signs on as administrator, opens screens from their menus and works them with clicks
// and keys, then waits for a visible result before the next step. boardCell() finds a job on the
// slot board and choose() picks an entry of a drop-down list; the rest of the driving comes from
// the ProgramWalk base. The checks count on the demo data: fixed job numbers, row counts and the
// next complaint reference. Failed ASSERT checks end the walk at once, because later steps need
// the state they wait for, while EXPECT checks let it go on.
class CustomerServiceWalk : public walks::ProgramWalk {};

// The cell of the board holding `job`, {-1, -1} when none does.
std::pair<int, int> boardCell(const QString& job)
{
    // Rows 0 and 1 and columns 0 and 1 are left out of the search, so a found job has both numbers
    // at 2 or more. Callers can therefore test the row alone: above 0 means found, below 0 means
    // absent. A missing grid also gives {-1, -1}, which makes the function usable while the screen
    // is still opening.
    auto* grid = control<controls::FlexGrid>("frmCRMSlotQuery", "grdSlot");
    for (int row = 2; grid && row < grid->Rows(); ++row)
        for (int col = 2; col < grid->Cols(); ++col)
            if (grid->TextMatrix(row, col) == job)
                return {row, col};
    return {-1, -1};
}

// Chooses `item` of the drop-down list `combo` as the user does: its arrow, the item's
// first letters typed, Enter.
void choose(Walker& w, const QString& form, const char* combo, const QString& item)
{
    w.click([&] { return control(form, combo); });
    w.type(item);
    w.key("Return");
    // The wait keeps the caller's next step from running before the box shows the chosen item.
    w.waitFor([&] { return textOf(form, combo) == item; }, QStringLiteral("%1 in %2").arg(item, QLatin1String(combo)));
}

TEST_F(CustomerServiceWalk, TheSlotBoardOpensReloadsAndClosesTheJobDetail)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMSlotQuery", "frmCRMSlotQuery"));
        choose(w, "frmCRMSlotQuery", "cboDepartment", "AUDIOVISUAL");
        // The board opens on today; the jobs used below stand on tomorrow's board, so the walk
        // must move on a day before looking for them.
        w.click([] { return control("frmCRMSlotQuery", "cmdNext"); });
        ASSERT_TRUE(w.waitFor([] { return boardCell("ACME | J000104").first > 0; }, "tomorrow's jobs"));
        EXPECT_EQ(w.gui([] { return boardCell("ACME | J000104").second; }), 2);
        w.screenshot("customer_service_1_slot_board");

        const auto grid = [] { return control<controls::FlexGrid>("frmCRMSlotQuery", "grdSlot"); };
        // The cell is looked up instead of written down, so the walk does not depend on which slot
        // or column the job occupies.
        const auto first = w.gui([] { return boardCell("ACME | J000101"); });
        w.clickRow(grid, first.first, first.second);
        ASSERT_TRUE(w.waitFor([] { return textOf("frmCRMJobQuery", "txtConsumer") == "Tan Ah Kow"; }, "the detail"));
        w.screenshot("customer_service_2_job_detail");
        const auto other = w.gui([] { return boardCell("ACME | J000103"); });
        w.clickRow(grid, other.first, other.second);
        // The detail window is already open, so its presence proves nothing here. Only the second
        // job's consumer in the box shows that the click reloaded it.
        ASSERT_TRUE(w.waitFor([] { return textOf("frmCRMJobQuery", "txtConsumer") == "Siti Aminah"; }, "the reload"));
        // This cell joins the row of the second job with the column of the first: jobs at (3, 2)
        // and (5, 4) would give (5, 2). The two jobs must stand in different columns, or the click
        // would land on the second job again and not on another cell. The click is expected to
        // close the detail and empty the board's job number.
        w.clickRow(grid, other.first, first.second);
        ASSERT_TRUE(w.waitFor([] { return forms::findOpenForm("frmCRMJobQuery") == nullptr; }, "the detail closed"));
        EXPECT_EQ(w.gui([] { return textOf("frmCRMSlotQuery", "txtJobNo"); }), "");
        w.click([] { return control("frmCRMSlotQuery", "cmdPrevious"); });
        // The first job belongs to tomorrow, so its absence shows that the board has gone back a
        // day.
        ASSERT_TRUE(w.waitFor([] { return boardCell("ACME | J000101").first < 0; }, "today's board"));
        EXPECT_TRUE(screenInFront(w, "frmCRMSlotQuery"));
    });
}

TEST_F(CustomerServiceWalk, AComplaintIsEnteredReleasedAndActionedUnderNewCodes)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmEventLog");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuComplaint", form));
        typeOver(w, form, "cboClient", "ACME");
        lookUp(w, form, "cboClient");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == "ACME"; }, "the client"));
        w.key("F7");
        // Four rows are the heading and three complaints, which is why the complaint entered below
        // is expected to become CP000004.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdHistory") == 4; }, "the demo's complaints"));
        w.screenshot("customer_service_3_complaints");

        // Both codes have to exist before the entry tab is used, because choose() later picks them
        // from the complaint and resolution lists.
        clickTab(w, form, "tabPage", "CODE");
        typeOver(w, form, "cboCode", "noshow");
        typeOver(w, form, "txtCode", "Technician did not come");
        w.key("F8");
        // The whole list of messages is compared, so a missing box or an extra one fails too. The
        // code typed in small letters comes back in capitals.
        EXPECT_EQ(acknowledge(w), QStringList{"Code NOSHOW added."});
        // The same two boxes now take a resolution code; the inner tab decides which kind F8 adds.
        clickTab(w, form, "tabCodeType", "RESOLUTION");
        typeOver(w, form, "cboCode", "freevisit");
        typeOver(w, form, "txtCode", "Second visit free of charge");
        w.key("F8");
        EXPECT_EQ(acknowledge(w), QStringList{"Code FREEVISIT added."});

        clickTab(w, form, "tabPage", "ENTRY");
        typeOver(w, form, "txtComplaintPerson", "Lee Mei Ling");
        choose(w, form, "cboComplaint", "NOSHOW");
        typeOver(w, form, "txtComplaintDetail", "Nobody came in the morning slot");
        // F8 follows the page in front: on the code tab it added a code, here it saves the
        // complaint.
        w.key("F8");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtReference") == "CP000004"; }, "the new reference"));
        w.click([&] { return control(form, "cmdRelease"); });
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "WAITING"; }, "released"));
        // The resolution is filled in after the release and before cmdActioned, which moves the
        // status from WAITING to CLOSED.
        choose(w, form, "cboResolution", "FREEVISIT");
        typeOver(w, form, "txtResolutionDetail", "Visited the next day, no charge");
        w.click([&] { return control(form, "cmdActioned"); });
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "CLOSED"; }, "actioned"));
        w.screenshot("customer_service_4_complaint_closed");
        EXPECT_TRUE(screenInFront(w, form));
    });
}

TEST_F(CustomerServiceWalk, EveryServiceAndAssetScreenOpensFromItsMenuWithItsData)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        struct Screen {
            const char* menu;
            const char* key;
            const char* form;
        } screens[] = {
            {"mnuWarranty", "mnuCRMSlotQuery", "frmCRMSlotQuery"},
            {"mnuWarranty", "mnuCRMServiceAction", "frmCRMServiceAction"},
            {"mnuWarranty", "mnuCRMspecificParameter", "frmCRMspecificParameter"},
            {"mnuWarranty", "mnuComplaint", "frmEventLog"},
            {"mnuOperations", "mnuAMSRegister", "frmAMSRegister"},
            {"mnuOperations", "mnuAMSMaintainPlan", "frmAMSMaintainPlan"},
            {"mnuOperations", "mnuAMSRequest", "frmAMSRequest"},
            {"mnuOperations", "mnuAMSWorksOrder", "frmAMSWorksOrder"},
        };
        // Each screen is closed before the next one opens, so the front-screen check concerns one
        // screen at a time. The form's name is added to the failure text, since the same lines
        // serve all the entries.
        for (const Screen& s : screens) {
            const QString form = QString::fromLatin1(s.form);
            ASSERT_TRUE(openOption(w, s.menu, s.key, form)) << s.form;
            // The board opens active and in front; the keyboard focus it leaves with the main
            // window, whose function keys reach the active screen all the same.
            if (form == u"frmCRMSlotQuery")
                EXPECT_TRUE(w.waitFor([] { return activeScreen() == "frmCRMSlotQuery" && frontScreen() == "frmCRMSlotQuery"; },
                                      "the board in front"));
            else
                EXPECT_TRUE(screenInFront(w, form)) << s.form;
            w.screenshot(QStringLiteral("customer_service_screen_") + form);
            closeScreen(w, form);
        }
    });
}

// The demo client's service job loaded on Service Action Update from its Job Number list:
// the creation box shows the job's date with its time, whole.
TEST_F(CustomerServiceWalk, AServiceJobShowsItsCreationDateAndTimeWhole)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmCRMServiceAction");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMServiceAction", form));
        typeOver(w, form, "cboClient", QStringLiteral("DEMO"));
        lookUp(w, form, "cboJobNo");
        // The status is awaited along with the number, so that the date is not read before the
        // job's data has arrived.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboJobNo") == "J000301" && textOf(form, "txtJobStatus") == "OPEN"; },
                              "the demo's job"));
        const QString created = w.gui([&] { return textOf(form, "txtCreateDate"); });
        // A time such as 9:05 or 14:30 anywhere in the text passes; a date alone does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}")).match(created).hasMatch()) << created.toStdString();
        w.screenshot(QStringLiteral("customer_service_action_job"));
        // The text read above is the box's content and does not tell whether it fits on the
        // screen. The reported cuts are therefore narrowed to this one box, and any left are
        // printed in the failure.
        const QStringList cut = w.gui([] {
            QStringList cuts;
            for (const platform::TextCut& c : platform::textCuts())
                if (c.screen == u"frmCRMServiceAction" && c.control == u"txtCreateDate")
                    cuts << c.line();
            return cuts;
        });
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
    });
}

// The consumer side: the demo consumer found by name on the profiles with every tab shown,
// handed to the service request, where the client's warranty is chosen and its job tab and
// history show; then the demo project of ACME loaded with its customer's name, its serials
// on the detail tab, and its header saved once.
TEST_F(CustomerServiceWalk, ConsumerProfilesRequestsAndProjectWarrantiesShowTheDemosData)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        // The lambdas capture this variable by reference, so after each new assignment they read
        // the screen that is current then.
        QString form = QStringLiteral("frmCRMWarranty2");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMwarranty", form));
        typeOver(w, form, "txtName", QStringLiteral("Lim Boon"));
        w.key("F7");
        // Part of a name may bring up a list of consumers or load one directly. The walk allows
        // three seconds for a list and takes its first row if it comes; both ways must end with
        // the full name in the box.
        if (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
            chooseLookUpRow(w, QStringLiteral("the consumers"), 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtName") == "Lim Boon Keng"; }, "the consumer"));
        walkTabs(w, form, "tabPage", QStringLiteral("customer_service_profiles"));

        form = QStringLiteral("frmCRMServiceRequest");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMServiceRequest", form));
        // Nothing is typed for the consumer here: the name has to come from the profile screen,
        // which is still open.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtName") == "Lim Boon Keng"; }, "the consumer handed on"));
        typeOver(w, form, "cboClient", QStringLiteral("DEMO"));
        w.key("F7");
        // Two rows mean the heading and at least one warranty, so the click on row 1 has something
        // to hit.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdWarranty") >= 2; }, "the consumer's warranties"));
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdWarranty"); }, 1);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtWarranty") == "W-06-0001"; }, "the warranty"));
        w.screenshot(QStringLiteral("customer_service_request_consumer"));
        for (const char* tab : {"JOB", "HISTORY"}) {
            clickTab(w, form, "tabOption", tab);
            EXPECT_TRUE(w.gui([] { return QApplication::activeModalWidget() == nullptr; })) << tab;
            w.screenshot(QStringLiteral("customer_service_request_") + QString::fromLatin1(tab).toLower());
        }
        EXPECT_GE(w.gui([&] { return rowsOf(form, "grdService"); }), 2);
        EXPECT_TRUE(screenInFront(w, form));
        closeScreen(w, form);
        closeScreen(w, QStringLiteral("frmCRMWarranty2"));

        form = QStringLiteral("frmCRMProjectWarranty");
        ASSERT_TRUE(openOption(w, "mnuWarranty", "mnuCRMProjectWarranty", form));
        typeOver(w, form, "cboClient", QStringLiteral("ACME"));
        lookUp(w, form, "cboClient");
        // The project list fills after the client is confirmed; opened earlier, it would have
        // nothing for the Down key to choose.
        ASSERT_TRUE(w.waitFor([&] { return control<controls::ComboBox>(form, "cboProjectNo")->ListCount() > 0; },
                              "ACME's projects"));
        openArrow(w, form, "cboProjectNo");
        w.key("Down");
        w.key("Return");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtProjectName") != ""; }, "the project"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboCustomer"); }), "SHOP01");
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtCustomerName"); }), "Acme Outlet KLCC");
        w.screenshot(QStringLiteral("customer_service_project_header"));
        clickTab(w, form, "tabPage", "DETAIL");
        // The heading and two serials make three rows, the fewest with which row 2 can be clicked.
        // That row's serial is then read from the grid and compared with the box, so no serial
        // number is fixed in the test.
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdSerial") >= 3; }, "the project's serials"));
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdSerial"); }, 2);
        const QString serial = w.gui([&] { return control<controls::FlexGrid>(form, "grdSerial")->TextMatrix(2, 2); });
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtSerialNumber") == serial; }, "the clicked serial"));
        w.screenshot(QStringLiteral("customer_service_project_detail"));
        clickTab(w, form, "tabPage", "HEADER");
        w.key("F8");
        const QStringList said = acknowledge(w);
        // This must stop the walk when no message came, because first() may not be called on an
        // empty list.
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().contains(QStringLiteral("PJ000001"))) << said.first().toStdString();
        // The name is read again after the save to show that saving the header did not lose it.
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtCustomerName"); }), "Acme Outlet KLCC");
        EXPECT_TRUE(screenInFront(w, form));
    });
}

} // namespace
