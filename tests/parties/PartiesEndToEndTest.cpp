// The supplier, employee and address walks in the main window over the demo installation:
// a supplier made from a directory entry, listed, found by the supplier look-up and
// deleted; an employee with job data saved and read back; the address pop-up as its
// openers use it (a reassignment whose approval is aborted, an owner's address written
// back into a test opener).

#include "tests/parties/PartiesWalk.h"

#include "controls/CommandButton.h"
#include "controls/Tag.h"
#include "framework/DialogDrivers.h"
#include "parties/address/frmAddress.h"
#include "shell/frmAuthorise.h"

namespace {

using namespace partieswalk;
using testsupport::scriptedUi;

// Adds the look-up choice to the shared walk. The tests go through the real main window, so the
// order of clicks, keys and tab changes matters as it does for a user.
class PartiesEndToEnd : public PartiesWalk {
protected:
    // Chooses the look-up's row whose first column is `code`.
    static void chooseInLookUp(const QString& code)
    {
        // Only queues the handler, so it must be called before the action that opens the look-up.
        // The code is captured by value because the handler runs after this function has returned.
        scriptedUi().queueModal([code](QWidget* window) {
            settle();
            auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
            EXPECT_TRUE(lookup);
            if (!lookup)
                return 0;
            controls::FlexGrid* grid = lookup->Grid();
            // Row 0 holds the headings, so the search starts at 1.
            for (int r = 1; r < grid->Rows(); ++r) {
                if (grid->TextMatrix(r, 0) == code) {
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 1)).center());
                    controls::ctl<controls::CommandButton>(window, QStringLiteral("cmdSelect"))->click();
                    return 0;
                }
            }
            // Records the failure and closes the window, so a missing row ends the look-up instead
            // of leaving it open.
            ADD_FAILURE() << "not offered: " << code.toStdString();
            window->close();
            return 0;
        });
    }
};

} // namespace

// Takes the supplier through its whole life, then tries the same delete on SUP01, which the demo's
// products use and which must therefore stay.
TEST_P(PartiesEndToEnd, ASupplierTakenFromTheDirectoryIsListedFoundAndDeleted)
{
    ASSERT_TRUE(openOption("mnuSupplier", "Suppliers", "frmSupplier"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    EXPECT_EQ(text("cboClient"), "DEMO");
    EXPECT_GT(rowOf("Grid", QStringLiteral("SUP01")), 0);
    EXPECT_GT(rowOf("Grid", QStringLiteral("SUP03")), 0);

    // Typed in lower case to show that the box turns the code into capitals.
    type("txtSupplierCode", QStringLiteral("sup09"));
    EXPECT_EQ(text("txtSupplierCode"), "SUP09");
    chooseInLookUp(QStringLiteral("SUP09"));
    // Opening the name box brings up the look-up, where the handler queued above picks SUP09; its
    // name, contact and town then fill the form.
    c<controls::ComboBox>("cboSupplierName")->showPopup();
    settle();
    EXPECT_EQ(text("cboSupplierName"), "Straits Cold Chain");
    EXPECT_EQ(text("txtContact"), "Farah");
    EXPECT_EQ(text("txtTown"), "Shah Alam");
    type("txtEmail", QStringLiteral("orders@straits.example"));
    // F8 saves, F6 clears the form and F9 deletes. This save is expected to succeed without a
    // message.
    key(Qt::Key_F8);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    const int listed = rowOf("Grid", QStringLiteral("SUP09"));
    // rowOf answers -1 for a row that is not listed, and the click below needs a real one.
    ASSERT_GT(listed, 0);

    // Read back from the list, found by the supplier look-up of the other screens.
    key(Qt::Key_F6);
    // The box must be empty first, otherwise the address found after the click could be left over
    // from typing.
    EXPECT_EQ(text("txtEmail"), "");
    clickRow("Grid", listed);
    EXPECT_EQ(text("txtEmail"), "orders@straits.example");
    EXPECT_EQ(text("cboStatus"), "APPROVED");
    EXPECT_TRUE(columnValues(QStringLiteral("frmPopupHelp_grid_get N'SUPPLIER', N'DEMO', N'SUP09', N'APPROVED'"),
                             QStringLiteral("Supplier"))
                    .contains("SUP09"));

    // Deleted without a question; a supplier the demo's products name stays.
    scriptedUi().clear();
    key(Qt::Key_F9);
    EXPECT_EQ(lastPrompt(), "Supplier SUP09 deleted.");
    EXPECT_EQ(rowOf("Grid", QStringLiteral("SUP09")), -1);
    clickRow("Grid", rowOf("Grid", QStringLiteral("SUP01")));
    key(Qt::Key_F9);
    EXPECT_TRUE(lastPrompt().startsWith("Supplier SUP01 cannot be deleted.")) << lastPrompt().toStdString();
    EXPECT_GT(rowOf("Grid", QStringLiteral("SUP01")), 0);
}

// Fills fields on three tabs, saves once, clears the form and reloads the employee from the list,
// which shows that the one save covers all the tabs.
TEST_P(PartiesEndToEnd, AnEmployeeWithJobDataIsSavedAndReadBack)
{
    g_sCurrentCompany = QStringLiteral("TORVEKA");
    ASSERT_TRUE(openOption("mnuStaff", "Employees", "frmStaff"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    key(Qt::Key_F6);
    type("txtEmployeeID", QStringLiteral("E900"));
    type("txtEmployeeName", QStringLiteral("Siti Aminah"));
    type("txtNRIC", QStringLiteral("900101-01-0001"));
    type("txtStreet", QStringLiteral("1 Jalan Satu"));
    type("txtTown", QStringLiteral("Ipoh"));
    type("txtMobile", QStringLiteral("+60 12 345"));
    // Typing begins with a mouse click into the box, so the page that holds it has to be in front
    // first.
    clickTab("JOB");
    type("txtPayRate", QStringLiteral("2500"));
    clickTab("MISC");
    type("txtRemark", QStringLiteral("Night shift"));
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Staff data updated");
    const int listed = rowOf("Grid", QStringLiteral("E900"));
    ASSERT_GT(listed, 0);

    clickTab("STAFFINFO");
    key(Qt::Key_F6);
    EXPECT_EQ(text("txtEmployeeName"), "");
    clickRow("Grid", listed);
    EXPECT_EQ(text("txtEmployeeID"), "E900");
    EXPECT_EQ(text("txtEmployeeName"), "Siti Aminah");
    EXPECT_EQ(text("txtMobile"), "+60 12 345");
    // Read without changing tabs, since text() takes the value from the control whether or not its
    // page is showing.
    EXPECT_EQ(text("txtPayRate"), "2500");
    EXPECT_EQ(text("txtRemark"), "Night shift");
}

TEST_P(PartiesEndToEnd, AnOrderIsReassignedUnderApprovalAndAnOwnersAddressKept)
{
    // The approval window is created through the form registry, so its name must be known there
    // before cmdUpdate asks for it.
    forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
    // The login object is global, so the level is set back to 0 once this part is done.
    g_oLogin->m_authorisationLevel = 1;
    // The dialog as sales-order entry opens it: reassign SO00000001 of CUST01 to CUST03.
    auto* dialog = qobject_cast<parties::frmAddress*>(framework::newDialog(QStringLiteral("frmAddress"), QString()));
    ASSERT_TRUE(dialog);
    dialog->setTag(QStringLiteral("CUSTOMER;DEMO;CUST01;SO00000001;"));
    scriptedUi().queueModal([](QWidget* window) {
        settle();
        auto* entity = controls::ctl<controls::ComboBox>(window, QStringLiteral("cboEntity"));
        entity->setText(QStringLiteral("CUST03"));
        // Setting the text from code moves no focus, so the signal that makes the dialog look up
        // the customer's name is sent by hand.
        emit entity->LostFocus();
        EXPECT_EQ(controls::text(controls::findControl(window, QStringLiteral("txtEntityName"))),
                  "Northern Distributors");
        // The approval window is aborted: nothing is reassigned.
        scriptedUi().queueModal([](QWidget* authorise) {
            controls::ctl<controls::CommandButton>(authorise, QStringLiteral("cmdAbort"))->setValue(true);
            return 0;
        });
        controls::ctl<controls::CommandButton>(window, QStringLiteral("cmdUpdate"))->setValue(true);
        return 0;
    });
    dialog->ShowModal();
    EXPECT_EQ(lastPrompt(), "Reassign aborted");
    // Read from the database and not from the dialog, to show that the order still belongs to
    // CUST01.
    EXPECT_EQ(firstRow(QStringLiteral("get_sales_order N'DEMO', NULL, N'SO00000001'")).value("Customer").toString(),
              "CUST01");
    dialog->Unload();
    g_oLogin->m_authorisationLevel = 0;

    // An owner's address from a test opener: written back into its txtAddress.
    QWidget opener;
    // The box is a child of the opener on the stack and is destroyed with it, so it needs no
    // delete.
    auto* address = new controls::TextBox(&opener);
    address->setObjectName(QStringLiteral("txtAddress"));
    dialog = qobject_cast<parties::frmAddress*>(framework::newDialog(QStringLiteral("frmAddress"), QString()));
    // The opener must be set before the dialog is shown, as it is where the finished address goes.
    dialog->frmCaller = &opener;
    dialog->setTag(QStringLiteral("ADDRESS;P0001;Siti;;"));
    scriptedUi().queueModal([](QWidget* window) {
        settle();
        // Only the first and fourth lines are filled. The result must join them as "1 Jalan Satu,
        // Ipoh", with no extra commas for the two empty lines between.
        controls::setText(controls::findControl(window, QStringLiteral("txtAddress1")), QStringLiteral("1 Jalan Satu"));
        controls::setText(controls::findControl(window, QStringLiteral("txtAddress4")), QStringLiteral("Ipoh"));
        controls::ctl<controls::CommandButton>(window, QStringLiteral("cmdUpdate"))->setValue(true);
        return 0;
    });
    dialog->ShowModal();
    dialog->Unload();
    EXPECT_EQ(address->Text(), "1 Jalan Satu, Ipoh");
    // Besides the visible text the dialog leaves a value in the box's tag; only its presence is
    // checked.
    EXPECT_FALSE(controls::tag(address).isEmpty());
}

TORVEKA_ON_BOTH_ENGINES(PartiesEndToEnd);
