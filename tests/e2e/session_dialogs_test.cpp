// The session dialogs and the shared pop-ups on a demo installation, in one process,
// the program started as a user starts it and driven through the scripted UI services
// with keys and clicks on the real widgets: ADMIN changes his password and signs on with
// the new one; the supervisor approves what the maker cannot; a note is added and found
// again; a grid's columns are resequenced and the notes load in the new order; the demo
// order's serials are edited and previewed; a file is attached, opened and removed; and
// the three dialogs that work on their opener run from a test opener.

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/ListBox.h"
#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "framework/Caller.h"
#include "framework/DialogDrivers.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "lookups/frmAttributeGenerator.h"
#include "lookups/frmFileAttachment.h"
#include "lookups/frmPopupHelp.h"
#include "lookups/frmProductUomHelp.h"
#include "lookups/frmSerialMaintain.h"
#include "lookups/frmSerialUpdate.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "framework/Authoriser.h"
#include "framework/FormRegistry.h"
#include "shell/Startup.h"
#include "shell/frmAuthorise.h"
#include "shell/frmGridTitle.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "shell/frmPostIt.h"
#include "shell/frmUserChoice.h"
#include "tests/lookups/TestOpener.h"
#include "tests/support/DemoFolder.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Declared outside the namespace below: inside it they would name different functions, and the
// link would fail.
void torveka_register_shell();
void torveka_register_lookups();

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace sessione2e {

using namespace controls;

// Held in capitals although the tests type passwords in lower case: the program has to accept
// either spelling.
const QString kAdminPassword = QStringLiteral("E2EPASS1");
const QString kSupervisorPassword = QStringLiteral("SUPER123");

// One object serves the whole process. Prompts and opened addresses pile up in it until clear(),
// so a test clears it before a step whose prompts it compares. A handler for a modal window has to
// be queued before the action that opens the window, since that action returns only once the
// window is done.
testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;
using testsupport::typeAndEnter;

// Types into a box key by key, as the keyboard does.
void type(TextBox* box, const QString& text)
{
    // The keys go to the inner editor, not to the box around it. Text already there is kept and no
    // Enter follows, so callers empty the box or end the entry themselves.
    QTest::keyClicks(box->editor(), text);
}

// Rows count as in TextMatrix, with the titles in row 0. Without a column the click lands in the
// first one that is not fixed.
void clickRow(FlexGrid* grid, int row, int col = -1)
{
    // visualRect answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the grid.
    const QRect cell = grid->visualRect(grid->model()->index(row, col < 0 ? grid->FixedCols() : col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    flushEvents();
}

void press(QWidget* form, const char* button)
{
    QTest::mouseClick(ctl<CommandButton>(form, QLatin1String(button)), Qt::LeftButton);
    flushEvents();
}

// Reads the row from column 0, fixed columns included, so that a whole row can be compared with
// one list.
QStringList gridRow(const FlexGrid* grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->Cols(); ++col)
        cells << grid->TextMatrix(row, col);
    return cells;
}

// A picture of the window for the build's artifacts.
void keepShot(QWidget* window, const char* name)
{
    // Results are not checked, so a picture that cannot be written does not fail the test. Names
    // are fixed: the run on the second engine replaces the pictures of the first.
    const QString artifacts = QStringLiteral(TORVEKA_E2E_ARTIFACTS);
    QDir().mkpath(artifacts);
    window->grab().toImage().save(QDir(artifacts).filePath(QLatin1String(name)));
}

// Each test gets its own demo installation on the engine given as parameter, with the main window
// started and ADMIN signed on. The window and the run's settings are undone afterwards.
class SessionDialogsE2E : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override
    {
        // Leaving SetUp here, or at a failed assertion below, still brings TearDown, which
        // therefore has to cope with a main window that was never made.
        TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(folder.isValid());
        // The passwords go into a copy of the environment that is handed to make(); the test
        // process's own environment stays as it was.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TORVEKA_ADMIN_PASSWORD"), kAdminPassword);
        env.insert(QStringLiteral("TORVEKA_SUPERVISOR_PASSWORD"), kSupervisorPassword);
        QString error;
        ASSERT_TRUE(folder.make(QStringLiteral(TORVEKA_BIN_DIR),
                                {QStringLiteral("--password-rounds"), QStringLiteral("1000")}, env, &error))
            << error.toStdString();
        // The report definitions beside the program, as the product ships them.
        const QDir reports(QStringLiteral(TORVEKA_REPORTS_DIR));
        // QFile::copy creates no folders and refuses to overwrite, so the folder has to exist
        // before the first definition is copied.
        QDir().mkpath(folder.filePath(QStringLiteral("Reports")));
        for (const QString& file : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(reports.filePath(file), folder.filePath(QStringLiteral("Reports/") + file)));
        // Returns the state from before the run; TearDown hands it back to endProgramRun.
        savedRegistry = testsupport::startProgramRun(folder.path());
        // An empty list means a station without printers, whatever the machine has; TearDown's
        // nullopt takes the override away again.
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        torveka_register_shell();
        torveka_register_lookups();

        // Queued before Form_Load, which brings up the login page and does not return until it has
        // been answered.
        signOnAt(kAdminPassword);
        main = std::make_unique<frmMain>();
        main->resize(1400, 950);
        main->Form_Load();
        flushEvents();
        // Fatal checks, because every test builds on a signed-on ADMIN. A refused sign-on shows up
        // here with its prompts.
        ASSERT_FALSE(ui().exitCode().has_value()) << ui().prompts().join(u'|').toStdString();
        ASSERT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
        pane = qobject_cast<frmMenuLogo*>(menuPaneWidget());
        ASSERT_NE(pane, nullptr);
        // Drops whatever the start-up recorded, so that the tests compare only their own prompts.
        ui().clear();
    }
    void TearDown() override
    {
        // The window is closed, destroyed and its pending events run while the installation's
        // settings still apply; only then is the earlier state put back.
        if (main)
            main->close();
        main.reset();
        flushEvents();
        platform::report::setInstalledPrintersForTests(std::nullopt);
        testsupport::endProgramRun(savedRegistry);
    }

    // Our own look at the installation, beside the server.
    QVariant sql(const QByteArray& statement)
    {
        // Storage is asked for afresh on each call. If it cannot be had, the result is an invalid
        // QVariant, which reads as an empty string or 0, so the caller's expectation fails instead
        // of the test crashing.
        auto file = folder.storage();
        return file ? file->scalar(statement) : QVariant();
    }

    // The login page's next showing: ADMIN and `password` typed, Enter after each.
    void signOnAt(const QString& password)
    {
        // Only queues the answer; the typing happens when the page comes up. The password is
        // captured by value because this method has returned by then.
        ui().queueModal([password](QWidget* window) {
            auto* page = qobject_cast<frmLogin*>(window);
            // ASSERT macros need a function returning void, so the handlers that return a number
            // use EXPECT and then leave by hand when the window is not the expected one.
            EXPECT_NE(page, nullptr);
            if (!page)
                return 0;
            typeAndEnter(page->txtUserID(), QStringLiteral("admin"));
            typeAndEnter(page->txtPassword(), password.toLower());
            return 0;
        });
    }

    // A menu option chosen as the user does: its top-level menu, then a click on its node.
    void chooseOption(const QString& topMenu, const QString& menuKey)
    {
        // Triggering the top-level menu fills the tree, so the nodes are looked up only after the
        // events have run.
        main->topMenu(topMenu)->trigger();
        flushEvents();
        TreeView* tree = pane->tvwMenu();
        for (int i = 1; i <= tree->Nodes().Count(); ++i) {
            Node* node = tree->Nodes().Item(i);
            // Keys look like "SYS~mnuLogin". Including the "~" in the comparison matches the whole
            // menu key and not just its ending.
            if (node->Key().endsWith(u'~' + menuKey)) {
                // The row has to be scrolled into view first, or its rectangle lies outside the
                // viewport and the click misses. The loop ends right after the click, because an
                // option such as log-out empties the tree and would leave it walking nodes that
                // are gone.
                tree->scrollToItem(node->item());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->item()).center());
                flushEvents();
                return;
            }
        }
        // Not fatal: the test runs on, and its later checks show what the missing option caused.
        ADD_FAILURE() << "no option " << menuKey.toStdString() << " under " << topMenu.toStdString();
    }

    // The function key on the active screen, as the keyboard sends it.
    void functionKey(QWidget* screen, Qt::Key key)
    {
        // The key goes to the focused widget only if that lies inside this screen. When the focus
        // is elsewhere or nowhere, the screen itself receives it.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && screen->isAncestorOf(focused) ? focused : screen, key);
        flushEvents();
    }

    // The next look-up window: the row whose first cell is `code` clicked and selected.
    void chooseInLookup(const QString& code)
    {
        // Call this before opening the drop-down. The code is captured by value, since the handler
        // runs after this method has returned.
        ui().queueModal([code](QWidget* w) {
            auto* window = qobject_cast<frmPopupHelp*>(w);
            EXPECT_NE(window, nullptr);
            if (!window)
                return 0;
            // Lets pending events run before the rows are read.
            flushEvents();
            FlexGrid* grid = window->Grid();
            for (int row = 1; row < grid->Rows(); ++row) {
                if (grid->TextMatrix(row, 0) == code) {
                    // The click makes the row current and the button then takes it. The handler
                    // returns at once, because the window may be closing and its grid should not
                    // be read again.
                    clickRow(grid, row);
                    press(window, "cmdSelect");
                    return 0;
                }
            }
            ADD_FAILURE() << code.toStdString() << " is not listed";
            return 0;
        });
    }

    // Declared first and so destroyed last, after the main window that works on its files.
    testsupport::DemoFolder folder{GetParam()};
    QByteArray savedRegistry;
    std::unique_ptr<frmMain> main;
    // Not owned here: it is fetched from the running shell in SetUp and must not be used once the
    // main window is gone.
    frmMenuLogo* pane = nullptr;
};


TEST_P(SessionDialogsE2E, AdminChangesHisPasswordAndSignsOnWithTheNewOne)
{
    // Answers the dialog that the menu option below opens; chooseOption returns only after this
    // has run.
    ui().queueModal([](QWidget* w) {
        auto* dialog = qobject_cast<frmUserChoice*>(w);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Change Password"));
        EXPECT_EQ(ctl<TextBox>(dialog, QStringLiteral("txtGroupid"))->Text(), QStringLiteral("SYSADMIN"));
        keepShot(dialog, "user_choice.png");
        // Enter in the third box submits the change; no button is pressed.
        typeAndEnter(ctl<TextBox>(dialog, QStringLiteral("txtOldPswd")), QStringLiteral("e2epass1"));
        typeAndEnter(ctl<TextBox>(dialog, QStringLiteral("txtNewPswd")), QStringLiteral("fresh9x"));
        typeAndEnter(ctl<TextBox>(dialog, QStringLiteral("txtReEnterPswd")), QStringLiteral("fresh9x"));
        return 0;
    });
    chooseOption(QStringLiteral("mnuSystem"), QStringLiteral("mnuPswd"));
    // Comparing the whole list also proves that no other prompt came up.
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Password changed.\r\r \u2022 Please use the new password at "
                                                         "your next sign-on.")});
    // Typed in lower case, held in capitals: the session goes on with the new password without
    // another sign-on.
    EXPECT_EQ(g_oLogin->User_Pswd(), QStringLiteral("FRESH9X"));
    // The stored value has to start with the name of the hash scheme, so a password kept as plain
    // text would fail here.
    EXPECT_TRUE(sql("SELECT password_hash FROM app_user WHERE user_id = 'ADMIN'").toString().startsWith(
        QLatin1String("pbkdf2-sha256$")));

    // Log out, then sign on again: the old password is refused, the new one taken.
    chooseOption(QStringLiteral("mnuSystem"), QStringLiteral("mnuLogout"));
    ASSERT_TRUE(g_oLogin->User_ID().isEmpty());
    ui().clear();
    // One handler makes both attempts, because the page stays up after a refusal. The user ID is
    // typed again before the second password.
    ui().queueModal([](QWidget* window) {
        auto* page = qobject_cast<frmLogin*>(window);
        EXPECT_NE(page, nullptr);
        if (!page)
            return 0;
        typeAndEnter(page->txtUserID(), QStringLiteral("admin"));
        typeAndEnter(page->txtPassword(), QStringLiteral("e2epass1"));
        typeAndEnter(page->txtUserID(), QStringLiteral("admin"));
        typeAndEnter(page->txtPassword(), QStringLiteral("fresh9x"));
        return 0;
    });
    chooseOption(QStringLiteral("mnuSystem"), QStringLiteral("mnuLogin"));
    // value(0) gives an empty string when there was no prompt, so a missing refusal fails the
    // comparison and does not read past the list.
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Invalid User ID or Password."));
    EXPECT_EQ(g_oLogin->User_ID(), QStringLiteral("ADMIN"));
    EXPECT_EQ(mainPanelText(1), QStringLiteral("Current: System Administrator"));
}

TEST_P(SessionDialogsE2E, TheSupervisorApprovesWhatTheMakerCannot)
{
    // Runs one approval and returns the gate's answer. The handler is queued first, because
    // Authorised opens the dialog and waits for it.
    auto attempt = [](const QString& id, const QString& password) {
        ui().queueModal([id, password](QWidget* w) {
            auto* d = qobject_cast<frmAuthorise*>(w);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            typeAndEnter(d->txtAuthoriser(), id);
            // Typed without Enter so that the picture shows the filled dialog; the Return after it
            // submits.
            type(d->txtPswd(), password);
            keepShot(d, "authorise.png");
            QTest::keyClick(d->txtPswd()->editor(), Qt::Key_Return);
            // Whatever was refused, the user gives up.
            if (d->isVisible())
                press(d, "cmdAbort");
            return 0;
        });
        AuthoriserClass gate;
        const bool answer = gate.Authorised(QStringLiteral("Reverse receipt RC-DEMO-01"), QStringLiteral("Y"));
        flushEvents();
        return answer;
    };
    // ADMIN's password is correct here, so the refusal can only come from maker and authoriser
    // being the same person.
    EXPECT_FALSE(attempt(QStringLiteral("admin"), QStringLiteral("e2epass1")));
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Maker / Authoriser must be different persons!")});
    ui().clear();
    // Another person but a wrong password: the message does not say which of the two was wrong.
    EXPECT_FALSE(attempt(QStringLiteral("super01"), QStringLiteral("guess99")));
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Invalid Authoriser ID or Password.")});
    ui().clear();
    EXPECT_TRUE(attempt(QStringLiteral("super01"), QStringLiteral("super123")));
    EXPECT_TRUE(ui().prompts().isEmpty());
}

TEST_P(SessionDialogsE2E, ANoteIsListedAgainAndAResequencedGridLoadsInItsNewOrder)
{
    // A note added with a reason ticked by the keyboard.
    ui().queueModal([](QWidget* w) {
        auto* d = qobject_cast<frmPostIt*>(w);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        ListBox* reasons = d->lstReason();
        reasons->setFocus();
        // Starts from row 0, so that Down lands on the second reason and Space ticks it. That
        // reason is the "COUNT" read back at the end.
        reasons->setCurrentRow(0);
        QTest::keyClick(reasons, Qt::Key_Down);
        QTest::keyClick(reasons, Qt::Key_Space);
        // The click moves the focus from the list to the remark, as a user would before typing.
        QTest::mouseClick(d->txtRemark()->editor(), Qt::LeftButton);
        type(d->txtRemark(), QStringLiteral("Two cartons wet"));
        keepShot(d, "post_it.png");
        press(d, "cmdOK");
        return 0;
    });
    // Returns once the dialog has closed. The same three keys are used below to find the note
    // again.
    EXPECT_TRUE(Show_PostIt(QStringLiteral("DEMO"), QStringLiteral("SALESORDER"), QStringLiteral("SO-E2E-1"), false));

    // The notes' columns put in a new order on the grid layout screen.
    chooseOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuGridTitle"));
    // This screen is not modal, so it is found among the open forms and not through a queued
    // handler.
    auto* screen = qobject_cast<frmGridTitle*>(forms::findOpenForm(QStringLiteral("frmGridTitle")));
    ASSERT_NE(screen, nullptr);
    // Row 0 holds the titles, so 0 can stand for "not found".
    int postIt = 0;
    for (int row = 1; row < screen->Grid()->Rows(); ++row)
        if (screen->Grid()->TextMatrix(row, 0) == QLatin1String("POSTIT"))
            postIt = row;
    ASSERT_GT(postIt, 0);
    clickRow(screen->Grid(), postIt);
    // The titles and one row for each of the notes' four columns.
    ASSERT_EQ(screen->grdDefault()->Rows(), 5);
    // The order of the clicks is the new sequence: row 1 stays first, row 3 becomes second, row 4
    // third and row 2 last. That turns Date, Reason, Remark, By into Date, Remark, By, Reason.
    for (int row : {1, 3, 4, 2})
        clickRow(screen->grdDefault(), row);
    keepShot(screen, "grid_title_resequence.png");
    // The screen takes no function keys: Save is pressed on the tool bar.
    QTest::mouseClick(mainWindowChild(QStringLiteral("cmdSave")), Qt::LeftButton);
    flushEvents();
    EXPECT_EQ(ui().prompts(), QStringList{QStringLiteral("Resequencing updated.")});
    screen->Unload();
    flushEvents();

    // Reopened, the note is there, its columns in the new order.
    ui().clear();
    // Captured by reference, which works because Show_PostIt does not return before the handler
    // has filled them.
    QStringList titles, cells;
    ui().queueModal([&](QWidget* w) {
        auto* d = qobject_cast<frmPostIt*>(w);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        titles = gridRow(d->Grid(), 0);
        if (d->Grid()->Rows() > 1)
            cells = gridRow(d->Grid(), 1);
        return 0;
    });
    Show_PostIt(QStringLiteral("DEMO"), QStringLiteral("SALESORDER"), QStringLiteral("SO-E2E-1"), false);
    EXPECT_EQ(titles, (QStringList{"Date", "Remark", "By", "Reason"}));
    // Stays empty when the note was not listed; the test then stops here, before the cells are
    // compared.
    ASSERT_EQ(cells.size(), 4);
    // The first cell is the date of the run and changes, so it is left out.
    EXPECT_EQ(cells.mid(1), (QStringList{"Two cartons wet", "ADMIN", "COUNT"}));
}

TEST_P(SessionDialogsE2E, TheDemoOrdersSerialsAreEditedAndPreviewed)
{
    chooseOption(QStringLiteral("mnuStkMgt"), QStringLiteral("mnuProductSerial"));
    auto* screen = qobject_cast<lookups::frmSerialMaintain*>(forms::findOpenForm(QStringLiteral("frmSerialMaintain")));
    ASSERT_NE(screen, nullptr);
    // Dropping a box down opens its look-up, so the choice is queued before showPopup. The client
    // is chosen before the order.
    chooseInLookup(QStringLiteral("ACME"));
    ctl<ComboBox>(screen, QStringLiteral("cboClient"))->showPopup();
    flushEvents();
    chooseInLookup(QStringLiteral("SO-DEMO-01"));
    ctl<ComboBox>(screen, QStringLiteral("cboSalesOrder"))->showPopup();
    flushEvents();
    // The titles and the order's three serials. The prompts are printed on failure, since they may
    // say why nothing was loaded.
    ASSERT_EQ(screen->Grid()->Rows(), 4) << ui().prompts().join(u'|').toStdString();
    // Not typed by the test: the customer has to come from the chosen order.
    EXPECT_EQ(controls::text(controls::findControl(screen, QStringLiteral("txtCustomer"))), QStringLiteral("SHOP01"));

    // The second serial goes onto another pallet with a delivery order.
    clickRow(screen->Grid(), 2);
    auto* pallet = ctl<TextBox>(screen, QStringLiteral("txtPallet"));
    // Emptied first, because type() adds to the text that is there.
    pallet->setText(QString());
    type(pallet, QStringLiteral("p00000099"));
    type(ctl<TextBox>(screen, QStringLiteral("txtDeliveryOrder")), QStringLiteral("DO-E2E-1"));
    // F8 saves the line. The grid then has to show the pallet in capitals although it was typed in
    // lower case.
    functionKey(screen, Qt::Key_F8);
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->Grid()->TextMatrix(2, 11), QStringLiteral("P00000099"));
    EXPECT_EQ(screen->Grid()->TextMatrix(2, 8), QStringLiteral("DO-E2E-1"));
    EXPECT_EQ(sql("SELECT pallet FROM product_serial WHERE serial_no = 'TV55-0002'").toString(),
              QStringLiteral("P000000990"));

    // Preview: the serial list of the order.
    functionKey(screen, Qt::Key_F11);
    // Without a report object the handle is 0, no window is found, and the assertion below prints
    // the prompts instead of a null pointer being followed.
    auto* window = qobject_cast<platform::report::ReportPreviewWindow*>(
        platform::report::reportWindow(g_oReport ? g_oReport->Report_Window() : 0));
    ASSERT_NE(window, nullptr) << ui().prompts().join(u'|').toStdString();
    flushEvents();
    EXPECT_EQ(window->pageCount(), 1);
    window->resize(1100, 800);
    window->fitToWidth();
    flushEvents();
    keepShot(window, "serial_list_preview.png");
    keepShot(screen, "serial_maintenance.png");
}

TEST_P(SessionDialogsE2E, AFileIsAttachedOpenedAndRemoved)
{
    // Attachments open from the installation's data folder (docs/paths.md).
    const QString manual = folder.filePath(QStringLiteral("Data/Attachments/TV-55 quick start.txt"));
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Quick start\n");
    file.close();
    // The answer to the file dialog that the attachment box opens; it has to be waiting before the
    // box is dropped down.
    ui().queueFileName(manual);
    QStringList listed, afterRemove;
    ui().queueModal([&](QWidget* w) {
        auto* d = qobject_cast<lookups::frmFileAttachment*>(w);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        EXPECT_EQ(d->Grid()->Rows(), 2) << "the demo product's data sheet";
        d->cboAttachmentFile()->showPopup();
        flushEvents();
        QTest::mouseClick(d->txtRemark()->editor(), Qt::LeftButton);
        type(d->txtRemark(), QStringLiteral("Quick start guide"));
        press(d, "cmdUpdate");
        // Starts at 1 to leave out the titles, so a position in the list is one less than its grid
        // row.
        for (int row = 1; row < d->Grid()->Rows(); ++row)
            listed << d->Grid()->TextMatrix(row, 0);
        // Opened by a double-click on its row, then removed.
        const int row = int(listed.indexOf(manual)) + 1;
        // With the new file at position 1 of the list this is grid row 2. A file that is not
        // listed gives -1 + 1 = 0, the titles.
        clickRow(d->Grid(), row);
        QTest::mouseDClick(d->Grid()->viewport(), Qt::LeftButton, {},
                           d->Grid()->visualRect(d->Grid()->model()->index(row, 0)).center());
        flushEvents();
        keepShot(d, "file_attachment.png");
        // Removes the row selected by the clicks above.
        press(d, "cmdRemove");
        for (int r = 1; r < d->Grid()->Rows(); ++r)
            afterRemove << d->Grid()->TextMatrix(r, 0);
        return 0;
    });
    Show_File_Attachment(QStringLiteral("PRODUCT"), QStringLiteral("ACME"), QStringLiteral("TV-55"));
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains(manual));
    ASSERT_EQ(ui().openedUrls().size(), 1);
    EXPECT_EQ(ui().openedUrls().first().toLocalFile(), manual);
    // Only the demo's own data sheet remains, kept as a path relative to the installation, while
    // the added file was listed by its full path.
    EXPECT_EQ(afterRemove, QStringList{".\\Data\\Attachments\\TV-55 Data Sheet.txt"});
    EXPECT_TRUE(QFile::exists(manual)) << "the file itself stays";
    EXPECT_EQ(ui().prompts().value(0), QStringLiteral("Attachment removed.\r\r \u2022 The file itself stays where it is."));
}

TEST_P(SessionDialogsE2E, TheOpenerDialogsRunFromATestOpener)
{
    // Plays the form these dialogs are called from: they read its boxes and tags by name through
    // frmCaller, so its values are set before a dialog is shown.
    lookuptest::TestOpener opener;
    opener.Show();

    // Serial capture on a receipt line of two serialised televisions.
    opener.setTag("cmdSerial", QStringLiteral("Receipt"));
    opener.set("cboClient", QStringLiteral("ACME"));
    opener.set("cboItemNo", QStringLiteral("TV-55"));
    opener.set("cboPallet", QStringLiteral("P00000123"));
    opener.set("cboReceiptNo", QStringLiteral("RC-E2E-1"));
    opener.set("txtLineNo", QStringLiteral("1"));
    opener.set("txtDate", QStringLiteral("02/03/2026"));
    // Two units, so the capture asks for two serials and is complete after the second.
    opener.set("txtQty2", QStringLiteral("2"));
    opener.set("cboSupplier", QStringLiteral("SUP01"));
    QString count;
    {
        // The dialog outlives ShowModal so that its count can be read; only then is it unloaded.
        auto* capture = new lookups::frmSerialUpdate;
        capture->frmCaller = &opener;
        ui().queueModal([](QWidget* w) {
            auto* d = static_cast<lookups::frmSerialUpdate*>(w);
            typeAndEnter(d->txtSerialNo(), QStringLiteral("tv55-9001"));
            // A scanner ends the next serial with a tab.
            type(d->txtSerialNo(), QStringLiteral("TV55-9002"));
            keepShot(d, "serial_update.png");
            QTest::keyClick(d->txtSerialNo()->editor(), Qt::Key_Tab);
            flushEvents();
            return 0;
        });
        capture->ShowModal();
        count = capture->txtSerialCount()->Text();
        capture->Unload();
        flushEvents();
    }
    EXPECT_EQ(count, QStringLiteral("2"));
    EXPECT_TRUE(ui().prompts().contains(QStringLiteral("Required serial numbers updated.")));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM product_serial WHERE receipt_no = 'RC-E2E-1'").toInt(), 2);

    // An attribute series for the same line.
    opener.setTag("cmdAttribute", QStringLiteral("RECEIPT;ACME;SHOP01;RC-E2E-1;;1;TV-55;A;EA;2;;;;;;;;;;;;;;;;"));
    {
        auto* generator = new lookups::frmAttributeGenerator;
        generator->frmCaller = &opener;
        ui().queueModal([](QWidget* w) {
            auto* d = static_cast<lookups::frmAttributeGenerator*>(w);
            FlexGrid* grid = d->grdAttribute();
            for (int row = 1; row < grid->Rows(); ++row)
                if (grid->TextMatrix(row, 0) == QLatin1String("LOT"))
                    clickRow(grid, row);
            // Prefix lt with 01 to 04 gives LT01, LT02, LT03 and LT04: the four rows counted
            // below, in capitals.
            type(d->txtPrefix(), QStringLiteral("lt"));
            type(d->txtStart(), QStringLiteral("01"));
            type(d->txtEnd(), QStringLiteral("04"));
            type(d->txtQty(), QStringLiteral("5"));
            keepShot(d, "attribute_generator.png");
            press(d, "cmdProcess");
            return 0;
        });
        generator->ShowModal();
        generator->Unload();
        flushEvents();
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM attribute_series WHERE doc_no = 'RC-E2E-1' AND attribute_value LIKE 'LT0%'")
                  .toInt(),
              4);

    // The units of a product stored in zone A laid out from its pallet down: the
    // pallet's size comes from the zone's racks.
    opener.setZones({QStringLiteral("A")});
    {
        auto* units = new lookups::frmProductUomHelp;
        units->frmCaller = &opener;
        ui().queueModal([](QWidget* w) {
            auto* d = static_cast<lookups::frmProductUomHelp*>(w);
            EXPECT_EQ(d->txtHeight(0)->Text(), QStringLiteral("1500"));
            EXPECT_EQ(d->txtQty(0)->Text(), QStringLiteral("40")) << "the configured pallet quantity";
            // Each quantity left with Tab flows the sizes down.
            for (int level : {0, 1}) {
                // Level 0 is the pallet, level 1 the carton. The proposed 40 is emptied before 8
                // is typed, or the digits would be added to it.
                TextBox* qty = d->txtQty(level);
                qty->SetFocus();
                qty->setText(QString());
                type(qty, level == 0 ? QStringLiteral("8") : QStringLiteral("1"));
                QTest::keyClick(qty->editor(), Qt::Key_Tab);
                flushEvents();
            }
            keepShot(d, "uom_setup.png");
            // Writes the generated units into the opener's grid, which is why the results are read
            // there and not from the dialog.
            press(d, "cmdUOMGenerate");
            return 0;
        });
        units->ShowModal();
        if (units)
            units->Unload();
        flushEvents();
    }
    const FlexGrid* uom = opener.grid("grdUOM");
    // The titles, the pallet and the carton.
    ASSERT_EQ(uom->Rows(), 3) << ui().prompts().join(u'|').toStdString();
    // The seventh cell is the volume with the sizes taken in thousands: 1.5 x 1.2 x 1.0 = 1.8.
    EXPECT_EQ(gridRow(uom, 1), (QStringList{"PALLET", "8", "CTN", "1500", "1200", "1000", "1.8", "1000", "", "PALLET"}));
    // Eight cartons lie two by two by two, so each edge is half the pallet's less 1: 1500 / 2 - 1
    // = 749, then 599 and 499. The volume follows as 0.749 x 0.599 x 0.499 = 0.223877, and 1000 /
    // 8 gives 125.
    EXPECT_EQ(gridRow(uom, 2), (QStringList{"CTN", "1", "CTN", "749", "599", "499", "0.223877", "125", "", "LOOSE"}));
    opener.Unload();
}

TORVEKA_ON_BOTH_ENGINES(SessionDialogsE2E);

} // namespace sessione2e
