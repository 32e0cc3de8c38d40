// Services billing used end to end in the billing program (KVT) on a demo installation made
// by the installation tool, in one process, with keys and clicks on the real widgets, the
// real look-up window and approval dialog, and the scripted UI services answering the
// boxes: a quotation for the demo client with a STORAGE line and its tier and a FIXED line
// and its fixed fee, activated with a supervisor's approval and printed (a PDF file here);
// storage and the fixed fee computed for last month at the quotation's rates; one activity
// amended and the other deleted; the billing reference closed and its debit note
// generated; its number shown, and the picture button opening it on the debit-note
// screen. The screens are kept as screenshots (tests/billing/artifacts in the build).

#include "accounting/frmKVTBankTrx.h"
#include "accounting/frmKVTNoteDebit.h"
#include "billing/frmKVTBillingEntry.h"
#include "billing/frmJobCosting.h"
#include "billing/frmKVTBatchBillCompute.h"
#include "billing/frmKVTBillingSetup.h"
#include "billing/frmWhseCosts.h"
#include "controls/Controls.h"
#include "framework/SqlText.h"
#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/MenuTree.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/VersionInfo.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "shell/frmAuthorise.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/WholeProgram.h"
#include "tests/support/ServerFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

// These functions are declared here by hand, with no header, so their names and empty parameter
// lists must match the definitions or the program will not link.
void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_reports();
void torveka_register_billing();
void torveka_register_accounting();

namespace {

using testsupport::cellCentre;
using testsupport::clickCell;
using testsupport::flushEvents;
using testsupport::rowOf;
using testsupport::typeAndEnter;

// The administrator's password is used twice, to make the installation and to sign on, and the
// supervisor's is stored during set-up and typed again in the approval dialog. Keeping them as
// constants makes both uses agree.
const QString kAdminPassword = QStringLiteral("E2EPASS1");
const QString kSupervisor = QStringLiteral("SUPER01");
const QString kSupervisorPassword = QStringLiteral("SUPER123");

// Shortens access to the shared script of answers, prompts and dialogs. It returns a reference to
// one object, so what one helper queues is seen by all the others.
testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

template <class T = QWidget>
T* c(const QWidget* form, const char* name, int index = -1)
{
    return testsupport::child<T>(form, name, index);
}

// The look-up window's next showing: a double-click on the row whose first cell is `code`
// (a list of one row answers by itself).
void onLookUp(const QString& code)
{
    // The code is captured by value, since the callback runs only when the window opens, after
    // this function has returned. It has to be queued before the click that opens the look-up,
    // because that click does not return until the window has closed.
    ui().queueModal([code](QWidget* window) {
        flushEvents();
        // A list with a single row may have answered and hidden the window while the events were
        // handled; there is nothing left to click then.
        if (window->isHidden())
            return 0;
        auto* list = controls::ctl<controls::FlexGrid>(window, QStringLiteral("Grid"));
        EXPECT_NE(list, nullptr);
        if (!list)
            return 0;
        // Row 0 is the heading, so a match has to be greater than 0.
        const int row = rowOf(list, 0, code);
        // Collects the first two cells of all rows, so that a failure message shows what the list
        // offered instead of the code.
        QStringList shown;
        for (int r = 0; r < list->Rows(); ++r)
            shown << list->TextMatrix(r, 0) + u'/' + list->TextMatrix(r, 1);
        EXPECT_GT(row, 0) << code.toStdString() << " in " << shown.join(u' ').toStdString();
        if (row > 0) {
            // The single click selects the row and the double-click takes it, as a user's mouse
            // would.
            clickCell(list, row, 0);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 0));
        }
        flushEvents();
        return 0;
    });
}

// The approval dialog's next showing: the supervisor's ID and password, Enter after each.
void onApproval()
{
    // Fills in the real approval dialog, so the ID and password are checked by the program and not
    // assumed. Like the look-up, it has to be queued before the action that needs approval.
    ui().queueModal([](QWidget* window) {
        auto* dialog = qobject_cast<frmAuthorise*>(window);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        typeAndEnter(dialog->txtAuthoriser(), kSupervisor);
        typeAndEnter(dialog->txtPswd(), kSupervisorPassword);
        flushEvents();
        return 0;
    });
}

// A combo box's list opened with a click on its arrow, as the mouse does.
void dropDown(controls::ComboBox* combo)
{
    // The arrow is at the right edge, so the click goes 6 pixels in from there and half way down.
    // On the look-up lists this opens the look-up window, whose reply must already be queued.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    flushEvents();
}

// A list's choice moved with the arrow keys until it shows `text`.
void arrowTo(controls::ComboBox* combo, const QString& text)
{
    // Keys reach a widget only if it has the focus in an active window, and a dialog closed
    // earlier may have taken both away.
    QApplication::setActiveWindow(combo->window());
    combo->setFocus();
    // The keys go downwards only and stop after the number of entries plus two, so a text that is
    // missing, or lies above the current entry, ends in a failed check and not in an endless loop.
    for (int i = 0; i <= combo->ListCount() + 1 && combo->Text() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    flushEvents();
    EXPECT_EQ(combo->Text(), text);
}

// A click into a box, its text selected and typed over, Tab to leave it.
void typeInto(QWidget* box, const QString& text)
{
    // The outer control is only a frame around the real editing widget, and the clicks and keys
    // have to go to the inner one. A combo box without a line edit takes them itself.
    QWidget* editor = box;
    if (auto* t = qobject_cast<controls::TextBox*>(box))
        editor = t->editor();
    else if (auto* combo = qobject_cast<controls::ComboBox*>(box); combo && combo->lineEdit())
        editor = combo->lineEdit();
    // The boxes and dialogs shown before may have left no window active.
    QApplication::setActiveWindow(box->window());
    // The click gives the focus, Ctrl+A marks the old text so that typing replaces it, and Tab
    // leaves the box. Leaving matters: the screens look up names and work out amounts at that
    // point.
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
    flushEvents();
}

// A date keyed into a picker with the arrow keys, section by section: the day to 1, the
// year, the month, then the day.
void typeDate(controls::DTPicker* picker, const QDate& date)
{
    // The order of the sections avoids dates that do not exist. With the day at 1, any year and
    // month are valid on the way: from 31 March to 28 February the day goes to 1, the month from 3
    // to 2, and the day then up to 28. Changing the month first would pass through 31 February.
    QDateTimeEdit* editor = picker->editor();
    QApplication::setActiveWindow(editor->window());
    QTest::mouseClick(editor, Qt::LeftButton);
    // Presses one arrow key per unit of difference, upwards or downwards, and none at all if the
    // two values are equal.
    auto step = [editor](int from, int to) {
        for (int v = from; v != to; v += to > from ? 1 : -1)
            QTest::keyClick(editor, to > from ? Qt::Key_Up : Qt::Key_Down);
    };
    // Home puts the cursor into the day and End into the year, so the helper relies on a date
    // format that has the day first and the year last.
    QTest::keyClick(editor, Qt::Key_Home);
    step(picker->date().day(), 1);
    QTest::keyClick(editor, Qt::Key_End);
    step(picker->date().year(), date.year());
    QTest::keyClick(editor, Qt::Key_Home);
    // Three steps to the right take the cursor from the start of the day, over its two digits and
    // the separator, into the month.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
    step(picker->date().month(), date.month());
    QTest::keyClick(editor, Qt::Key_Home);
    // Starts from 1 because the first round of steps left the day there.
    step(1, date.day());
    QTest::keyClick(editor, Qt::Key_Tab);
    flushEvents();
    // The date is checked after Tab, so a date the screen corrects or rejects on leaving is
    // noticed here and not many steps later.
    EXPECT_EQ(picker->date(), date) << vb::Format(date, g_sDateFormat).toStdString();
}

// Sends a real mouse click and then handles the events it caused, so the effects can be checked on
// the next line.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    flushEvents();
}

// The tabs are found by key, so a change in their order does no harm. Their index counts from 1
// while the widget's rectangles count from 0, hence the minus one.
void clickTab(controls::TabStrip* tabs, const char* key)
{
    const int index = tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    flushEvents();
}

// Starts the whole program on a fresh demo installation for each test and each database engine.
// The tests share no data, so one may amend or delete what it likes.
class BillingE2E : public ::testing::TestWithParam<server::Engine> {
protected:
    // The order is fixed: installation, program state, registration of the screens, sign-on, and
    // last the supervisor's password, which needs the open database connection.
    void SetUp() override
    {
        // Comes first so that a machine without the Postgres server skips the test before any
        // installation is made.
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(folder.isValid());
        QString why;
        // The reason is filled in by the maker and printed on failure; without an installation
        // nothing below could work.
        ASSERT_TRUE(testsupport::makeWalkInstallation(folder, QStringLiteral(TORVEKA_BIN_DIR),
                                                      QStringLiteral(TORVEKA_REPORTS_DIR), kAdminPassword, &why))
            << why.toStdString();
        // The settings saved here are handed back at the end of the test, so they are kept in a
        // member.
        savedRegistry = testsupport::startProgramRun(folder.path());
        // The billing program.
        platform::VersionInfo version = platform::versionInfo();
        // The version information is changed before the main window loads. The check further down
        // expects the program to have come up as the KVT module.
        version.legalTrademarks = QStringLiteral("TORVEKA Solutions KVT");
        platform::setVersionInfo(version);
        platform::setUserFilesFolder(folder.path());
        // Menu options open their screens by registered name, so all modules have to be registered
        // before the main window is used. Accounting is needed for the debit-note screen.
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_reports();
        torveka_register_billing();
        torveka_register_accounting();

        // The sign-on dialog appears while the main form loads, so its replies are queued before
        // that call.
        testsupport::queueAdminSignOn(kAdminPassword);
        main = std::make_unique<frmMain>();
        main->Form_Load();
        main->show();
        main->resize(1500, 1000);
        flushEvents();
        // An exit code at this point would mean that the program gave up during loading, for
        // example after a failed sign-on; the prompts then show why.
        ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
        ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
        ASSERT_EQ(g_sAppModule, QStringLiteral("KVT"));
        QApplication::setActiveWindow(main.get());
        // The supervisor who approves gets his password, as the user profile screen gives it.
        auto set = ExecuteSQL(QStringLiteral("change_password  N'%1',  N'%2', NULL,  N'Y',  N'ADMIN'")
                                  .arg(kSupervisor, Cipher_Text(kSupervisor, kSupervisorPassword)));
        // The call has to answer a row with status 0; otherwise later approvals would fail in a
        // place far from the cause.
        ASSERT_TRUE(set && !set->Eof());
        ASSERT_EQ(StatusRow::read(*set).sqlstatus, 0);
    }
    void TearDown() override
    {
        // The window does not exist if set-up was skipped or stopped early, and this function runs
        // even then.
        if (main)
            main->close();
        // The window is destroyed and the remaining events handled before the program run is
        // ended, so no screen is left alive when the settings are put back.
        main.reset();
        flushEvents();
        testsupport::endProgramRun(savedRegistry);
        // Takes away any printer list a test has put in place, since that setting outlives the
        // fixture.
        platform::report::setInstalledPrintersForTests(std::nullopt);
    }

    template <class Screen>
    Screen* openScreen(const char* formName, const QString& key)
    {
        // Goes through the menu as a user does and returns the opened screen under its own type,
        // or null, which the callers check before using it.
        return testsupport::openOption<Screen>(*main, QStringLiteral("mnuBilling"), key, formName);
    }

    void pressTool(const char* button) { testsupport::pressTool(*main, button); }

    void screenshot(const char* name)
    {
        // Pictures are for people to look at, so a picture that cannot be saved is not a failure.
        // The engine is part of the file name, because both runs write to the same folder.
        const QImage shot = main->grab().toImage();
        const QString folderPath = QStringLiteral(TORVEKA_BILLING_ARTIFACTS);
        QDir().mkpath(folderPath);
        const QString file = QDir(folderPath).filePath(QLatin1String(name) + u'-'
                                                       + (GetParam() == server::Engine::Postgres
                                                              ? QStringLiteral("Postgres")
                                                              : QStringLiteral("Sqlite"))
                                                       + QStringLiteral(".png"));
        if (shot.save(file))
            std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    // Declared before the main window and therefore destroyed after it, so the installation's
    // files are still there while the window is taken down.
    testsupport::DemoFolder folder{GetParam()};
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
};

// Follows one quotation to its debit note, and each section needs the result of the one before.
// Checks that later steps depend on stop the test, while the others only report.
TEST_P(BillingE2E, AQuotationIsActivatedComputedCorrectedClosedAndBilledAsADebitNote)
{
    // The period is the month before today's. On 15 March 2026 it would run from 1 February to 28
    // February, and the difference of 27 days plus one makes 28 days.
    const QDate today = QDate::currentDate();
    const QDate lastMonthFirst = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate lastMonthEnd = QDate(today.year(), today.month(), 1).addDays(-1);
    const int days = int(lastMonthFirst.daysTo(lastMonthEnd)) + 1;

    // ---- the quotation's header ----
    auto* setup = openScreen<billing::frmKVTBillingSetup>("frmKVTBillingSetup", QStringLiteral("BIL~mnuBilling"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->cboCompany->Text(), "TORVEKA");
    // Leaving the client box fills in the name, payment term and currency from the client's
    // record.
    typeInto(setup->cboClient, QStringLiteral("DEMO"));
    EXPECT_EQ(setup->txtClient->Text(), "Demo Trading Co");
    EXPECT_EQ(setup->cboPayment->Text(), "30 DAYS");
    EXPECT_EQ(setup->cboCurrency->Text(), "MYR");
    // The validity starts a week before the period to be computed, so the quotation covers all of
    // last month.
    typeDate(setup->dtpValidFrom, lastMonthFirst.addDays(-7));
    typeDate(setup->dtpValidTill, today.addYears(1));
    typeInto(setup->txtRemark, QStringLiteral("Storage and account management"));
    pressTool("cmdSave");
    // The number follows on from the quotations of the demo installation, so a further one added
    // there would change it, here and in the checks below.
    EXPECT_EQ(ui().prompts(), QStringList{"Quotation QT00000003 created."});
    EXPECT_EQ(setup->cboQuotation->Text(), "QT00000003");

    // ---- a STORAGE line and its tier ----
    ui().clear();
    clickTab(setup->tabPage, "DETAIL");
    // The reply is queued first, because the click on the arrow opens the look-up and waits for
    // it. The same pair of lines is repeated for the other lists that work this way.
    onLookUp(QStringLiteral("STORAGE"));
    dropDown(setup->cboServiceType);
    EXPECT_EQ(setup->serviceType(), "STORAGE");
    onLookUp(QStringLiteral("STORAGE"));
    dropDown(setup->cboBillingGroup);
    onLookUp(QStringLiteral("STO001"));
    dropDown(setup->cboBillCode);
    EXPECT_EQ(setup->txtDescription->Text(), "Storage per pallet");
    // Method and period are ordinary lists without a look-up window, so they are moved with the
    // arrow keys.
    arrowTo(setup->cboBillingMethod, QStringLiteral("PALLET"));
    // Choosing the method fills in the billing unit without a further choice.
    EXPECT_EQ(setup->cboUOM->Text(), "PALLET");
    arrowTo(setup->cboBillingPeriod, QStringLiteral("MONTHLY"));
    onLookUp(QStringLiteral("DAILY"));
    dropDown(setup->cboCalculation);
    EXPECT_EQ(setup->cboCalculation->Text(), "DAILY");
    pressTool("cmdSave");
    // A save that succeeds shows no message here, so any prompt at all is a refusal.
    ASSERT_EQ(ui().prompts(), QStringList{});
    EXPECT_EQ(setup->txtLineNo->Text(), "1");
    // Two rows are the heading and the one line saved.
    EXPECT_EQ(setup->grdService->Rows(), 2);

    clickTab(setup->tabPage, "RATE");
    ASSERT_EQ(setup->tabKey(), "RATE");
    // The first tier starts at 0, and leaving the box proposes 99999999 as its end, so a single
    // tier covers any quantity.
    arrowTo(setup->cboTierFr, QStringLiteral("0"));
    QTest::keyClick(setup->cboTierFr, Qt::Key_Tab);
    flushEvents();
    EXPECT_EQ(setup->txtTierTo->Text(), "99999999");
    // This rate of 1.10 per pallet and day is what the computed amounts are checked against
    // further down.
    typeInto(setup->txtUnitRate, QStringLiteral("1.10"));
    pressTool("cmdSave");
    ASSERT_EQ(ui().prompts(), QStringList{});
    EXPECT_EQ(setup->grdRate->Rows(), 2);

    // ---- a FIXED line and its fee ----
    clickTab(setup->tabPage, "DETAIL");
    onLookUp(QStringLiteral("FIXED"));
    dropDown(setup->cboServiceType);
    onLookUp(QStringLiteral("HANDLING"));
    dropDown(setup->cboBillingGroup);
    onLookUp(QStringLiteral("FIX001"));
    dropDown(setup->cboBillCode);
    // A fixed charge does not depend on a quantity, so there is no method to choose, just the
    // period.
    EXPECT_FALSE(setup->cboBillingMethod->isEnabled());
    arrowTo(setup->cboBillingPeriod, QStringLiteral("MONTHLY"));
    pressTool("cmdSave");
    ASSERT_EQ(ui().prompts(), QStringList{});
    EXPECT_EQ(setup->txtLineNo->Text(), "2");
    clickTab(setup->tabPage, "RATE");
    // For the same reason the tier's end and the unit rate are closed, and the fee goes into the
    // fixed amount.
    EXPECT_FALSE(setup->txtTierTo->isEnabled());
    EXPECT_TRUE(setup->txtUnitRate->Locked());
    typeInto(setup->txtFixedAmount, QStringLiteral("450"));
    pressTool("cmdSave");
    ASSERT_EQ(ui().prompts(), QStringList{});
    screenshot("quotation_rates");

    // ---- activation with approval, and the print ----
    clickTab(setup->tabPage, "HEADER");
    // The question about groups not quoted comes before the approval, and both replies have to be
    // waiting when the button is clicked.
    ui().queueAnswer(platform::vbYes); // the transport group is not quoted
    onApproval();
    click(setup->cmdQuotationActivate);
    // Reading the prompt with value() gives an empty text if the prompt is missing, so the check
    // fails with a message and the program does not crash.
    EXPECT_EQ(ui().prompts().value(0), "Not all client's billing groups have been quoted. Continue?");
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Quotation QT00000003 activated."))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(setup->txtStatus->Text(), "ACTIVE");
    // The prompts of the activation are dropped, so the check below sees those of the printing
    // alone.
    ui().clear();
    pressTool("cmdPrint");
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // Printing writes into a folder in this set-up, and exactly one PDF must be there; a second
    // one would mean that the quotation was printed twice.
    const QDir printouts(platform::report::printOutFolder());
    const QStringList pdfs = printouts.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    QFile pdf(printouts.filePath(pdfs.first()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, which tells a real document from an empty or
    // broken one.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));

    // ---- last month computed ----
    auto* entry = openScreen<billing::frmKVTBillingEntry>("frmKVTBillingEntry", QStringLiteral("BIL~mnuBillableService"));
    ASSERT_NE(entry, nullptr);
    typeInto(entry->cboClient, QStringLiteral("DEMO"));
    EXPECT_EQ(entry->cboCurrency->Text(), "MYR");
    // The dates are set before the boxes are ticked, since ticking looks up the charges for the
    // period.
    typeDate(entry->dtpBillDateFrom, lastMonthFirst);
    typeDate(entry->dtpBillDateTo, lastMonthEnd);
    // Boxes 2 and 3 are STORAGE and FIXED, the two types quoted above. The grid then has its
    // heading and one charge for each.
    click(entry->chkServiceType[2]);
    click(entry->chkServiceType[3]);
    EXPECT_EQ(entry->grdCalculation->Rows(), 3);
    ui().clear();
    ui().queueAnswer(platform::vbYes); // proceed
    click(entry->cmdComputeBillable);
    EXPECT_EQ(ui().prompts().last(), "Billing Computation Complated.") << ui().prompts().join(u'|').toStdString();
    // The reference is drawn by the program, so it is read from the screen and kept for the checks
    // on the debit note.
    const QString ref = entry->cboBillRef->Text();
    EXPECT_FALSE(ref.isEmpty());
    controls::FlexGrid* grid = entry->Grid;
    ASSERT_EQ(grid->Rows(), 3);
    // The rows are found by bill code in column 6, so the test does not depend on their order.
    // Columns 9, 10 and 11 hold quantity, rate and amount.
    const int storage = rowOf(grid, 6, QStringLiteral("STO001"));
    const int fixed = rowOf(grid, 6, QStringLiteral("FIX001"));
    ASSERT_GT(storage, 0);
    ASSERT_GT(fixed, 0);
    // Every pallet of the demo client was in store every day of the month, at 1.10 a day.
    const double palletDays = grid->TextMatrix(storage, 9).toDouble();
    EXPECT_GT(palletDays, 0);
    EXPECT_EQ(qint64(palletDays) % days, 0) << palletDays;
    EXPECT_EQ(grid->TextMatrix(storage, 10), "1.10");
    // The cell shows a formatted amount, so it is turned back into a number and compared with a
    // small tolerance for rounding.
    EXPECT_NEAR(Text_To_Number(grid->TextMatrix(storage, 11)), palletDays * 1.1, 0.001);
    // The fixed fee is charged once for the month: quantity 1 and amount 450.00.
    EXPECT_EQ(grid->TextMatrix(fixed, 9), "1");
    EXPECT_EQ(grid->TextMatrix(fixed, 11), "450.00");
    // Once activities are shown for a reference, the start of the period can no longer be changed.
    EXPECT_FALSE(entry->dtpBillDateFrom->isEnabled());
    screenshot("activities_computed");

    // ---- one activity amended, the other deleted ----
    clickTab(entry->tabPage, "MAINTAIN");
    // On this tab the click loads the row into the boxes for editing.
    clickCell(grid, fixed, 2);
    EXPECT_EQ(entry->cboBillCode->Text(), "FIX001");
    typeInto(entry->txtBillQuantity, QStringLiteral("2"));
    // The amount follows the quantity as soon as the box is left: 2 times 450 is 900. The box
    // shows it plainly, the grid with two decimals.
    EXPECT_EQ(entry->txtAmount->Text(), "900");
    ui().clear();
    pressTool("cmdSave");
    ASSERT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The saved line is refreshed in place, so the row numbers found earlier are still right and
    // can be used for the deletion.
    EXPECT_EQ(grid->TextMatrix(fixed, 9), "2");
    EXPECT_EQ(grid->TextMatrix(fixed, 11), "900.00");
    clickCell(grid, storage, 2);
    ui().queueAnswer(platform::vbYes);
    pressTool("cmdDelete");
    EXPECT_EQ(ui().prompts().value(0), "Deleting of selected line - Continue?");
    // With the storage row gone, the fixed fee moves up to row 1 if it was not there already, so
    // its old row number is not used any more.
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 6), "FIX001");

    // ---- the billing reference closed and billed ----
    clickTab(entry->tabPage, "DEBIT");
    // Closing and billing are done from this tab, so the test stops if it was not reached.
    ASSERT_EQ(entry->tabKey(), "DEBIT");
    EXPECT_TRUE(entry->cmdBillRefClose->isEnabled());
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    // Billing takes closed references only, so this step has to come before the debit note.
    click(entry->cmdBillRefClose);
    EXPECT_EQ(entry->txtStatus->Text(), "CLOSED") << ui().prompts().join(u'|').toStdString();
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    click(entry->cmdDebitNote);
    // Prompt 0 is the question that was answered, and prompt 1 is the message with the number.
    // That number follows on from the notes in the demo data.
    EXPECT_TRUE(ui().prompts().value(1).startsWith("Debit note DN00000004 generated."))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(entry->txtInvoice->Text(), "DN00000004");
    screenshot("debit_note_generated");
    // The picture button opens the note on the debit-note screen.
    ui().clear();
    click(entry->cndDebitNote);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The screen was opened by the program and not by the test, so it is looked up among the open
    // forms by its name.
    auto* note = qobject_cast<accounting::frmKVTNoteDebit*>(forms::findOpenForm(QStringLiteral("frmKVTNoteDebit")));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->cboDebitNote->Text(), "DN00000004");
    // The note carries the billing reference as its document reference, and it starts as an
    // unfinished entry that can still be worked on.
    EXPECT_EQ(note->txtDocRef->Text(), ref);
    EXPECT_EQ(note->txtStatus->Text(), "DATA ENTRY");
    EXPECT_EQ(note->cboClient->Text(), "DEMO");
    // The total is the fixed fee with quantity 2 alone; the deleted storage line must not be in
    // it.
    EXPECT_EQ(note->txtDebitNoteAmount->Text(), "900.00");
    screenshot("debit_note_opened");

    // The note bills the one activity left, as amended.
    auto billed = ExecuteSQL(QStringLiteral("acc_billable_activity_get  N'DEMO',  N'BILLED',  N'%1', NULL, 1, 20").arg(ref));
    // Reads the activities from the database with the status BILLED, so the result is checked
    // where it is stored and not just on the screen.
    ASSERT_TRUE(billed && !billed->Eof());
    EXPECT_EQ(billed->Text(QStringLiteral("debit_note")), "DN00000004");
    EXPECT_EQ(billed->Fields(QStringLiteral("amount")).toDouble(), 900.0);
    // Moving on must reach the end, which proves that exactly one activity was billed.
    billed->MoveNext();
    EXPECT_TRUE(billed->Eof());
}

// Works on one screen in two roles: the yearly costs of a warehouse, and a calculator for a zone.
TEST_P(BillingE2E, YearlyWarehouseCostsAreSavedCopiedAndAZoneIsCalculated)
{
    // The years are taken from today's date, because the demo installation is expected to have
    // costs for last year and none for this one.
    const QString lastYear = QString::number(QDate::currentDate().year() - 1);
    const QString thisYear = QString::number(QDate::currentDate().year());
    auto* s = openScreen<billing::frmWhseCosts>("frmWhseCosts", QStringLiteral("BIL~mnuWhseCosts"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboWarehouse->Text(), "WH01");
    EXPECT_EQ(s->txtWarehouse->Text(), "Main Warehouse");

    // ---- last year's costs, one amended ----
    typeInto(s->cboYearZone, lastYear);
    // Six rows are the heading and five cost lines, the same five that are copied further down.
    ASSERT_EQ(s->Grid->Rows(), 6);
    EXPECT_EQ(s->txtTotal->Text(), "273000");
    testsupport::clickCell(s->Grid, 3, 1);
    flushEvents();
    EXPECT_EQ(s->txtWhseCostCode->Text(), "UTILITIES");
    typeInto(s->txtAmount, QStringLiteral("25,500.00"));
    // The separator and the empty decimals are dropped when the box is left.
    EXPECT_EQ(s->txtAmount->Text(), "25500");
    pressTool("cmdSave");
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    // The total rises by 1,500, from 273,000 to 274,500, so the amount replaced was 24,000.
    EXPECT_EQ(s->txtTotal->Text(), "274500");
    EXPECT_EQ(s->Grid->TextMatrix(3, 4), "25500");
    screenshot("warehouse_costs_year");

    // ---- copied onto this year ----
    typeInto(s->cboYearZone, thisYear);
    // A total of 0 shows that this year is still empty, the starting point for the copy.
    EXPECT_EQ(s->txtTotal->Text(), "0");
    ui().clear();
    // The Yes answers the offer to copy, and the small window queued after it asks for the year to
    // copy from.
    ui().queueAnswer(platform::vbYes);
    ui().queueModal([lastYear](QWidget* window) {
        auto* value = controls::ctl<controls::TextBox>(window, QStringLiteral("txtValue"));
        EXPECT_NE(value, nullptr);
        if (value)
            typeAndEnter(value, lastYear);
        return 0;
    });
    // In a year without costs, opening the list starts the copy; both replies have to be queued by
    // now.
    dropDown(s->cboYearZone);
    EXPECT_TRUE(ui().prompts().value(1).startsWith("5 cost lines copied from " + lastYear + " to " + thisYear))
        << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(s->cboYearZone->Text(), thisYear);
    // The copy includes the amended amount, so the total is last year's new one and not the
    // 273,000 from before.
    EXPECT_EQ(s->txtTotal->Text(), "274500");

    // ---- the calculator over zone A ----
    clickTab(s->tabPage, "COSTING");
    // The same box now takes a zone instead of a year, which the label shows.
    EXPECT_EQ(s->lblYear->Caption(), "Zone");
    onLookUp(QStringLiteral("A"));
    dropDown(s->cboYearZone);
    EXPECT_EQ(s->cboYearZone->Text(), "A");
    ASSERT_EQ(s->grdCosts->Rows(), 5);
    // The zone's total of 1,380 is split by the calculator below into 900 for storage and 480 for
    // handling.
    EXPECT_EQ(s->txtTotal->Text(), "1380");
    EXPECT_EQ(s->txtWhseArea->Text(), "12000");
    EXPECT_EQ(s->txtHeight->Text(), "1500");
    // A what-if over the facts loaded.
    typeInto(s->txtWhseArea, QStringLiteral("500"));
    clickTab(s->tabCosting, "COSTING");
    typeInto(s->txtOperatorNum, QStringLiteral("2"));
    typeInto(s->txtUsagePercent, QStringLiteral("60"));
    typeInto(s->txtPalletNum, QStringLiteral("100"));
    click(s->cmdStotageCalculate);
    // The storage total of 900 is spread over the area in use: 60 percent of 500 is 300, and 900
    // over 300 gives 3 per square metre. Over 100 pallets it gives 9 each.
    EXPECT_EQ(s->txtStorageTotal->Text(), "900");
    EXPECT_EQ(s->txtHandlingTotal->Text(), "480");
    EXPECT_EQ(s->txtStorageSqM->Text(), "3");
    EXPECT_EQ(s->txtStoragePallet->Text(), "9");
    EXPECT_EQ(s->txtStorageCbM->Text(), "5");
    EXPECT_EQ(s->txtCostFTE->Text(), "1");
    // The hourly figure is one eighth of the cost of 1 shown above it.
    EXPECT_EQ(s->txtCostFTEhr->Text(), "0.125");
    ASSERT_EQ(s->grdHandling->Rows(), 3);
    EXPECT_EQ(s->grdHandling->TextMatrix(1, 0), "ADH001");
    EXPECT_EQ(s->grdHandling->TextMatrix(1, 3), "1");
    // Changing the period converts the figures already worked out without another calculation: 9 a
    // year for a pallet becomes 9 over 12, or 0.75 a month.
    clickTab(s->tabPeriod, "MTH");
    EXPECT_EQ(s->txtStoragePallet->Text(), "0.75");
    screenshot("warehouse_costs_calculator");
}

// Opens the options one after the other without closing any, so screens that share a form must be
// able to stay open side by side.
TEST_P(BillingE2E, EveryBillingAndAccountsOptionOpensItsScreenInItsMode)
{
    // One row of the table: the menu, the option's key, the form expected and the mode it should
    // be in.
    struct Option {
        const char* menu;
        const char* key;
        const char* form;
        const char* mode; // the mode a tagged instance fixed, or empty
    };
    // Two forms appear twice, frmJobCosting and frmKVTBankTrx, and are told apart by mode. The
    // remaining options have an empty mode.
    const Option options[] = {
        {"mnuBilling", "BIL~mnuBilling", "frmKVTBillingSetup", ""},
        {"mnuBilling", "BIL~mnuJobRate", "frmJobCosting", "JOBRATE"},
        {"mnuBilling", "BIL~mnuBillableService", "frmKVTBillingEntry", ""},
        {"mnuBilling", "BIL~mnuBatchBillCompute", "frmKVTBatchBillCompute", ""},
        {"mnuBilling", "BIL~mnuWhseCosts", "frmWhseCosts", ""},
        {"mnuBilling", "BIL~mnuJobCost", "frmJobCosting", "JOBCOST"},
        {"mnuAccounts", "ACC~mnuDebitNote", "frmKVTNoteDebit", ""},
        {"mnuAccounts", "ACC~mnuBankUpdateReceipt", "frmKVTBankTrx", "DEPOSIT"},
        {"mnuAccounts", "ACC~mnuBankUpdatePayment", "frmKVTBankTrx", "WITHDRAWAL"},
    };
    // The screens stay open during the loop, so their addresses stay different and can be compared
    // to tell the instances apart.
    QList<QWidget*> opened;
    for (const Option& o : options) {
        // Adds the option's key to any failure below, since all options run through the same
        // lines.
        SCOPED_TRACE(o.key);
        ui().clear();
        ASSERT_TRUE(testsupport::chooseOption(*main, QString::fromLatin1(o.menu), QString::fromLatin1(o.key)));
        // The option just chosen has to be the active form, and its object name tells which form
        // it is.
        QWidget* shown = main->ActiveForm();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), QLatin1String(o.form));
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
        // The cast gives null for the other forms, so the mode is compared only where the form has
        // one.
        if (auto* job = qobject_cast<billing::frmJobCosting*>(shown))
            EXPECT_EQ(job->mode(), QLatin1String(o.mode));
        if (auto* bank = qobject_cast<accounting::frmKVTBankTrx*>(shown))
            EXPECT_EQ(bank->mode(), QLatin1String(o.mode));
        // Each option has a screen of its own: the tagged ones are separate instances.
        EXPECT_FALSE(opened.contains(shown));
        opened << shown;
    }
    screenshot("every_option_opened");
}

// Runs the three tests once for each database engine; without this line the parameterised tests
// would not run at all.
TORVEKA_ON_BOTH_ENGINES(BillingE2E);

} // namespace
