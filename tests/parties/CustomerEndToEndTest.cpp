// The customer screen walked as a user walks it, in the main window over the demo
// installation with ADMIN signed on: open "mnuCustomers" for client DEMO, create NEWCO
// with its name, address and billing data, find it in the list and the customer
// look-up, add a second delivery address and an instruction, read everything back,
// preview the customer list, and delete NEWCO. Keys and clicks go to the real widgets;
// the message boxes and the look-up window are answered by the scripted UI services.
// The screen is kept as a screenshot (tests/parties/artifacts/customer_screen.png in
// the build).

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "framework/LoginClass.h"
#include "framework/Screen.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

// Takes a single customer record through its whole life by sending real widget events, in one
// parameterized test built on a fixture. SetUp registers the forms, fills the globals and shows
// the main window; the test then opens the form and keeps it in screen, where the helpers look up
// controls by name. The input helpers send their event and then flush the event queue, so a check
// placed after them sees the result. The steps depend on their order: the record created first is
// searched, extended, reloaded, printed and finally deleted.
void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_parties();

namespace {

using testsupport::scriptedUi;

void settle() { testsupport::flushEvents(); }

class CustomerEndToEnd : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested for here before anything relies on the server.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(work.isValid());
        // The registry outlives a single test, so it is emptied before the three registrations and
        // again in TearDown; no run depends on forms left by another.
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_parties();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        // User files and the data path both point into the temporary directory, which
        // QTemporaryDir removes when the fixture is destroyed.
        platform::setUserFilesFolder(work.path());
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        // An empty list is a real value, meaning no printers at all; TearDown passes nullopt
        // instead, which withdraws the override.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        runner = reports::createReportRunner();
        main = std::make_unique<frmMain>();
        main->resize(1400, 900);
        main->show();
        settle();
    }
    // Runs even when SetUp returned early, so main and runner may still be null; resetting an
    // empty unique_ptr does nothing.
    void TearDown() override
    {
        // The test closes its preview itself; this covers a run that a fatal assertion ended
        // before that point.
        if (g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()))
            platform::report::destroyReportWindow(g_oReport->Report_Window());
        main.reset();
        runner.reset();
        settle();
        forms::resetRegistry();
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    // Looks the control up afresh on each call, with the caller naming the expected type. Usable
    // only once the test has set screen.
    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }

    // The main window active again, as it is for a user once a dialog has closed (the
    // offscreen platform does not hand the activation back by itself).
    void activate() const
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            // A fatal assertion in a helper returns from that helper only; the calling step still
            // carries on. It also requires a void function, which is why rowOf reports failure by
            // its return value instead.
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    // Clicks into a box and types, as a user does.
    void type(const char* name, const QString& typed) const
    {
        activate();
        QWidget* control = controls::findControl(screen, QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // QTest delivers events straight to the widget it is given, so a control that hands its
        // focus to an inner widget must be bypassed in favour of that one. An editable combo box
        // is typed into through its line edit; one without a line edit keeps the first choice.
        QWidget* editor = control->focusProxy() ? control->focusProxy() : control;
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            editor = combo->lineEdit();
        QTest::mouseClick(editor, Qt::LeftButton);
        // Nothing clears the box first: what happens to text already in it depends on the
        // control's handling of the click. The test therefore presses F6 before it fills a form
        // again.
        QTest::keyClicks(editor, typed);
        settle();
    }

    // The key goes to whichever widget has the focus, so the step before decides who receives it;
    // screen is the fallback when nothing is focused.
    void key(Qt::Key k) const
    {
        activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, k);
        settle();
    }

    void clickTab(const char* tabKey) const
    {
        auto* strip = c<controls::TabStrip>("tabOption");
        // Tabs are found by key, and their Index counts from 1 while tabRect counts from 0: the
        // first tab has Index 1 and becomes 0 here.
        const int index = strip->Tabs().Item(QString::fromLatin1(tabKey))->Index() - 1;
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
        settle();
    }

    void clickRow(const char* gridName, int row) const
    {
        auto* grid = c<controls::FlexGrid>(gridName);
        // visualRect answers in viewport coordinates, so the click must go to the viewport and not
        // to the grid. Nothing is scrolled, so the row has to be in view already.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    // Compares the first column exactly, case included, and returns the first match or -1. Row 0
    // is the heading and is skipped, so a found row is at least 1.
    int rowOf(const char* gridName, const QString& first) const
    {
        auto* grid = c<controls::FlexGrid>(gridName);
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == first)
                return r;
        return -1;
    }

    // With no prompts the index is -1, for which value() returns an empty string instead of
    // failing.
    QString lastPrompt() const { return scriptedUi().prompts().value(scriptedUi().prompts().size() - 1); }

    QTemporaryDir work;
    std::unique_ptr<ReportClass> runner;
    std::unique_ptr<frmMain> main;
    // Not owned here; null until the test has opened the form.
    QWidget* screen = nullptr;
};

} // namespace

TEST_P(CustomerEndToEnd, CreateFindExtendReadBackPreviewAndDeleteACustomer)
{
    auto* pane = qobject_cast<frmMenuLogo*>(main->menuPane());
    ASSERT_NE(pane, nullptr);
    pane->MenuOptionCall(QStringLiteral("mnuCustomers"), QStringLiteral("Customers"));
    settle();
    screen = forms::findOpenForm(QStringLiteral("frmCustomer"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    EXPECT_EQ(c<controls::ComboBox>("cboClient")->Text(), "DEMO");
    // The count includes the heading row: 1 + 3 customers = 4. The other grid counts below work
    // the same way.
    EXPECT_EQ(c<controls::FlexGrid>("grdCustomer")->Rows(), 4); // AMANAH, ARIF01, AUTOMART
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();

    // A new customer: typed in lower case, kept in capitals.
    type("txtCustomer", QStringLiteral("newco"));
    type("cboCustName", QStringLiteral("New Company Sdn Bhd"));
    type("txtStreet", QStringLiteral("1 Jalan Baru"));
    // Tab and then typing at the focused widget, without naming it, tests the tab order too: the
    // text must land in txtBuilding, as checked below.
    key(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Wisma Baru"));
    type("txtCity", QStringLiteral("Klang"));
    type("cboCountry", QStringLiteral("MY"));
    type("txtPostCode", QStringLiteral("41000"));
    type("txtPhone", QStringLiteral("+60 3 1234 5678"));
    type("txtEmail", QStringLiteral("buy@newco.example"));
    EXPECT_EQ(c<controls::TextBox>("txtCustomer")->Text(), "NEWCO");
    EXPECT_EQ(c<controls::TextBox>("txtBuilding")->Text(), "Wisma Baru");
    clickTab("BILLING");
    type("txtBill_To", QStringLiteral("NewCo Accounts"));
    type("txtBill_Street", QStringLiteral("PO Box 9"));
    type("cboPaymentTerm", QStringLiteral("30 DAYS"));
    clickTab("CONFIGURATION");
    EXPECT_EQ(c<controls::CheckBox>("chkBackOrder")->Value(), controls::vbChecked); // DEMO backorders
    type("txtPickWindow", QStringLiteral("2"));
    // F8 saves the record of the tab in front: the customer here, an address on DELIVERY, an
    // instruction on INSTRUCTION. The right tab must be selected first.
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Customer NEWCO created.");

    // Listed under its prefix, found by the customer look-up.
    const int listed = rowOf("grdCustomer", QStringLiteral("NEWCO"));
    EXPECT_GT(listed, 0);
    EXPECT_EQ(c<controls::FlexGrid>("grdCustomer")->TextMatrix(listed, 1), "New Company Sdn Bhd");
    QStringList offered;
    // The answer is queued before the popup opens, because a modal window holds up the caller
    // until it is closed. If some other window appears, offered stays empty and the comparison
    // below fails.
    scriptedUi().queueModal([&offered](QWidget* window) {
        settle();
        auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
        if (lookup)
            for (int r = 1; r < lookup->Grid()->Rows(); ++r)
                offered << lookup->Grid()->TextMatrix(r, 0);
        window->close();
        return 0;
    });
    type("cboCustomerGroup", QStringLiteral("NEW"));
    c<controls::ComboBox>("cboCustomerGroup")->showPopup();
    settle();
    EXPECT_EQ(offered, QStringList{"NEWCO"});
    // Asks by client and customer code instead of reading the form, so it checks the stored
    // record.
    EXPECT_EQ(Get_Customer_Name(QStringLiteral("DEMO"), QStringLiteral("NEWCO")), "New Company Sdn Bhd");

    // The delivery tab: the customer's own address first, then a second one.
    clickTab("DELIVERY");
    // F8 acts on the form that has the focus, so the customer form must be the active one again
    // after the look-up has closed.
    ASSERT_EQ(main->mdiArea()->activeSubWindow()->widget(), screen);
    // Nothing is typed first: the tab already offers an address under the customer's own code, and
    // saving it gives heading plus one row.
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Delivery address NEWCO created.");
    EXPECT_EQ(c<controls::FlexGrid>("grdDelivery")->Rows(), 2);
    key(Qt::Key_F6);
    type("txtDlvr_Code", QStringLiteral("west"));
    type("txtDlvr_To", QStringLiteral("NewCo West Store"));
    type("txtDlvr_Street", QStringLiteral("9 Jalan Barat"));
    type("cboDlvr_Country", QStringLiteral("MY"));
    type("txtDlvr_PostCode", QStringLiteral("50450"));
    key(Qt::Key_Tab); // leaving the post code proposes its route
    EXPECT_EQ(c<controls::ComboBox>("cboRoute")->Text(), "KL-CENTRAL");
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Delivery address WEST created.");
    EXPECT_EQ(c<controls::FlexGrid>("grdDelivery")->Rows(), 3);

    // An instruction.
    clickTab("INSTRUCTION");
    type("txtReference", QStringLiteral("CALL-AHEAD"));
    type("txtSpecialInstruction", QStringLiteral("Call the store an hour before arrival."));
    key(Qt::Key_F8);
    EXPECT_EQ(lastPrompt(), "Instruction CALL-AHEAD created.");
    EXPECT_EQ(c<controls::TextBox>("txtReference")->Text(), "");
    EXPECT_EQ(c<controls::FlexGrid>("grdInstruction")->Rows(), 2);

    // Reopen the customer: everything reads back.
    clickTab("DETAIL");
    // Emptying the form first ensures that the values checked after F7 were loaded and are not
    // left over from typing.
    key(Qt::Key_F6);
    EXPECT_EQ(c<controls::TextBox>("txtCustomer")->Text(), "");
    type("txtCustomer", QStringLiteral("NEWCO"));
    key(Qt::Key_F7);
    EXPECT_EQ(c<controls::ComboBox>("cboCustName")->Text(), "New Company Sdn Bhd");
    EXPECT_EQ(c<controls::TextBox>("txtBuilding")->Text(), "Wisma Baru");
    EXPECT_EQ(c<controls::TextBox>("txtPostCode")->Text(), "41000");
    EXPECT_EQ(c<controls::TextBox>("txtBill_To")->Text(), "NewCo Accounts");
    EXPECT_EQ(c<controls::ComboBox>("cboPaymentTerm")->Text(), "30 DAYS");
    EXPECT_EQ(c<controls::TextBox>("txtPickWindow")->Text(), "2");
    EXPECT_EQ(c<controls::CheckBox>("chkBackOrder")->Value(), controls::vbChecked);
    EXPECT_EQ(c<controls::FlexGrid>("grdInstruction")->TextMatrix(1, 0), "CALL-AHEAD");
    clickTab("DELIVERY");
    const int west = rowOf("grdDelivery", QStringLiteral("WEST"));
    ASSERT_GT(west, 0);
    clickRow("grdDelivery", west);
    EXPECT_EQ(c<controls::TextBox>("txtDlvr_To")->Text(), "NewCo West Store");
    EXPECT_EQ(c<controls::ComboBox>("cboRoute")->Text(), "KL-CENTRAL");
    // This street was typed only on the detail tab, so finding it here shows that the first
    // address took over the customer's own.
    clickRow("grdDelivery", rowOf("grdDelivery", QStringLiteral("NEWCO")));
    EXPECT_EQ(c<controls::TextBox>("txtDlvr_Street")->Text(), "1 Jalan Baru");

    const QString folder = QStringLiteral(TORVEKA_PARTIES_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString shot = QDir(folder).filePath(QStringLiteral("customer_screen.png"));
    EXPECT_TRUE(main->grab().toImage().save(shot));
    std::cout << "Customer screen screenshot: " << shot.toStdString() << std::endl;

    // Preview of the customer list; the same report as a PDF holds NEWCO.
    clickTab("DETAIL");
    // Drops the earlier prompts, so the emptiness check after F11 concerns the preview alone.
    scriptedUi().clear();
    key(Qt::Key_F11);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_TRUE(platform::report::isReportWindow(g_oReport->Report_Window()));
    EXPECT_EQ(g_oReport->reportName(), "Customer List.rpt");
    QString pdf = work.filePath(QStringLiteral("customers.pdf"));
    g_oReport->Export_Report(pdf);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text checks run only where pdftotext is installed; the export itself runs regardless.
    if (!pdftotext.isEmpty()) {
        QProcess p;
        // The final "-" sends the text to standard output, where it is read once the process has
        // ended, within 30 seconds.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QLatin1String("Customers Listing for DEMO"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("NEWCO"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("New Company Sdn Bhd"))) << text.toStdString();
    }
    platform::report::destroyReportWindow(g_oReport->Report_Window());
    settle();

    // Delete: at once, no question; the list no longer holds it.
    main->mdiArea()->setActiveSubWindow(qobject_cast<framework::Screen*>(screen)->subWindow());
    settle();
    // F9 goes to the focused widget, so the focus is put in the customer code box before the key
    // is sent.
    c<controls::TextBox>("txtCustomer")->SetFocus();
    scriptedUi().clear();
    key(Qt::Key_F9);
    // Exactly one prompt, the closing message, proves that no confirmation came before it.
    EXPECT_EQ(scriptedUi().prompts().size(), 1);
    EXPECT_TRUE(lastPrompt().startsWith(QLatin1String("Customer NEWCO deleted."))) << lastPrompt().toStdString();
    EXPECT_EQ(c<controls::TextBox>("txtCustomer")->Text(), "");
    EXPECT_EQ(rowOf("grdCustomer", QStringLiteral("NEWCO")), -1);
    EXPECT_FALSE(Customer_Info_Exists(QStringLiteral("DEMO"), QStringLiteral("NEWCO")));
}

// A TEST_P body runs only once its suite is instantiated, which happens here.
TORVEKA_ON_BOTH_ENGINES(CustomerEndToEnd);
