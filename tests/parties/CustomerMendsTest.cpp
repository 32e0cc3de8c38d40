// The customer screen where it does better than taking the first reading of its rules:
// a save or backorder read without an answer, a refused instruction, the route proposed
// from the post code, the map file opened as a document; and its reports by tab.

#include "framework/Globals.h"
#include "tests/parties/CustomerFixture.h"

#include "platform/UiServices.h"
#include "reports/ReportClass.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace customertest;
using testsupport::scriptedUi;

namespace {

// Scripts answers for calls that fail, return no rows or are refused, works the open customer
// screen through its controls and commands, and checks that typed entries survive and that the
// prompt says what happened. The base fixture supplies the client DEMO, the grid layouts and the
// recorders for calls and prompts; this class adds an empty customer list and a ready-filled
// customer. Recorded calls and prompts build up from the moment the screen opens, so a test clears
// them before the step it judges. The later tests cover the proposed route, the map file and the
// report chosen for each tab.
class CustomerMends : public CustomerScreenTest {
protected:
    // The base set-up runs first because it sets the current client and the common answers. The
    // empty customer list comes on top and can be scripted again by a test before open().
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        db.on(QStringLiteral("get_customer_info"), Response::empty());
    }

    // Types an ID and a name, both of which a customer save asks for before it reaches the
    // database, and a street as a third value whose loss would show.
    void fillCustomer()
    {
        text("txtCustomer")->setText(QStringLiteral("NEWCO"));
        combo("cboCustName")->setText(QStringLiteral("New Company"));
        text("txtStreet")->setText(QStringLiteral("1 Jalan Baru"));
    }
};

} // namespace

TEST_F(CustomerMends, ASaveWithoutAnAnswerSaysSoAndKeepsEveryField)
{
    open();
    const struct {
        const char* name;
        // No rows and a failed call are different outcomes for the database layer, but the user
        // must get the same message and keep the same fields after both.
        Response answer;
    } cases[] = {{"no rows", Response::empty()}, {"failed call", Response::failure(50000, "connection reset")}};
    for (const auto& c : cases) {
        // Refilled on each pass, so the second case does not depend on what the first left in the
        // boxes.
        fillCustomer();
        db.on(QStringLiteral("customer_master_update"), c.answer);
        scriptedUi().clear();
        scriptedUi().queueAnswer(platform::vbNo); // the error log's question, when there is one
        db.clearCalls();
        screen->cmdSave();
        // The last prompt is compared, not the first, because the error log's question can come
        // before it when the call fails.
        EXPECT_TRUE(prompts().last().startsWith(QLatin1String("Customer NEWCO was not saved"))) << c.name;
        EXPECT_EQ(text("txtCustomer")->Text(), "NEWCO") << c.name;
        EXPECT_EQ(combo("cboCustName")->Text(), "New Company") << c.name;
        EXPECT_EQ(text("txtStreet")->Text(), "1 Jalan Baru") << c.name;
        // An answered save lists the customers again; without an answer the list is not read.
        EXPECT_EQ(db.count(QStringLiteral("get_customer_info")), 0) << c.name;
        EXPECT_FALSE(scriptedUi().exitCode().has_value());
    }
}

TEST_F(CustomerMends, ABackorderReadWithoutAnAnswerSaysSoAndTheScreenGoesOn)
{
    // Scripted before open(), because the setting is read while the screen opens and chooses the
    // client DEMO.
    db.on(QStringLiteral("client_master_field_get"), Response::failure(50000, "connection reset"));
    scriptedUi().queueAnswer(platform::vbNo);
    db.on(QStringLiteral("get_customer_info"),
          Response::rows({"Customer", "customer_name", "Status"}, {{"AMANAH", "Amanah", "ACTIVE"}}));
    open();
    EXPECT_TRUE(prompts().last().startsWith(QLatin1String("The backorder setting of client DEMO could not be read")))
        << prompts().join(u'|').toStdString();
    EXPECT_EQ(check("chkBackOrder")->Value(), controls::vbUnchecked);
    EXPECT_FALSE(screen->clientBackorderDefault());
    // The heading row and AMANAH make two rows, so the list was still loaded after the setting
    // could not be read.
    EXPECT_EQ(grid("grdCustomer")->Rows(), 2);
    // A client answering "N" or nothing leaves the box unticked; "Y" ticks it.
    const struct {
        Response answer;
        int ticked;
    } answers[] = {{Response::row({"data_string"}, {"N"}), 0},
                   {Response::empty(), 0},
                   {Response::row({"data_string"}, {"y"}), 0},
                   {Response::row({"data_string"}, {"Y"}), 1}};
    for (const auto& a : answers) {
        db.on(QStringLiteral("client_master_field_get"), a.answer);
        // Emptying the list and choosing DEMO again makes the screen read the setting anew, this
        // time with the answer of this pass.
        combo("cboClient")->Clear();
        combo("cboClient")->AddItem(QStringLiteral("DEMO"));
        combo("cboClient")->setListIndex(0);
        EXPECT_EQ(check("chkBackOrder")->Value(), a.ticked);
    }
}

TEST_F(CustomerMends, ARefusedInstructionStaysInTheEntry)
{
    open();
    fillCustomer();
    // cmdSave goes by the tab shown, so the instruction tab must be selected or the customer
    // itself would be saved.
    showTab("INSTRUCTION");
    text("txtSpecialInstruction")->setText(QStringLiteral("Call ahead"));

    // No reference: nothing is sent and nothing typed is lost.
    scriptedUi().clear();
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(prompts(), QStringList{"Please specify reference."});
    EXPECT_EQ(db.count(QStringLiteral("delivery_instruction_update")), 0);
    EXPECT_EQ(text("txtSpecialInstruction")->Text(), "Call ahead");

    text("txtReference")->setText(QStringLiteral("CALL"));
    // The reference is now given, so the call goes out and the server turns it down with status
    // -1. The entry must stay as typed, whereas an accepted instruction empties it.
    db.on(QStringLiteral("delivery_instruction_update"), Response::status(-1, "Invalid instruction type."));
    scriptedUi().clear();
    screen->cmdSave();
    EXPECT_EQ(prompts().value(0), "Invalid instruction type.");
    EXPECT_EQ(text("txtReference")->Text(), "CALL");
    EXPECT_EQ(text("txtSpecialInstruction")->Text(), "Call ahead");
}

TEST_F(CustomerMends, TheRouteIsProposedOnlyForANewPostCodeOrABlankRoute)
{
    open();
    fillCustomer();
    showTab("DELIVERY");
    // Qt delivers focus changes only within an active window, and the route is proposed when the
    // post code box loses focus. The test stops here if the window does not become active.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    controls::TextBox* postCode = text("txtDlvr_PostCode");
    controls::ComboBox* route = combo("cboRoute");
    combo("cboDlvr_Country")->setText(QStringLiteral("MY"));
    db.on(QStringLiteral("delivery_route_postal_default"), Response::row({"delivery_zone"}, {"KL-CENTRAL"}));

    const struct {
        const char* before;  // post code when the user enters the box
        const char* typed;   // post code when the user leaves it
        const char* routeBefore;
        const char* routeAfter;
        // Whether leaving the box should send exactly one route query, or none at all.
        bool asked;
    } cases[] = {
        {"", "50100", "", "KL-CENTRAL", true},
        {"50100", "50100", "MY-OWN", "MY-OWN", false},  // chosen by hand, post code unchanged
        {"50100", "50100", "", "KL-CENTRAL", true},     // blank route
        {"50100", "50450", "MY-OWN", "KL-CENTRAL", true}, // another post code
        {"50100", "  ", "MY-OWN", "MY-OWN", false},     // blank post code
    };
    for (const auto& c : cases) {
        // The earlier post code is set while the focus is elsewhere, so it is the value found on
        // entering the box. The typed one follows after the focus has arrived; swapping the two
        // would make every post code look unchanged.
        postCode->setText(QString::fromLatin1(c.before));
        route->setText(QString::fromLatin1(c.routeBefore));
        postCode->SetFocus();
        QCoreApplication::processEvents();
        postCode->setText(QString::fromLatin1(c.typed));
        // Cleared just before the focus moves on, so the count covers only what leaving the box
        // sends.
        db.clearCalls();
        text("txtDlvr_Contact")->SetFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(route->Text(), QLatin1String(c.routeAfter)) << c.before << ">" << c.typed;
        EXPECT_EQ(db.count(QStringLiteral("delivery_route_postal_default")), c.asked ? 1 : 0) << c.typed;
        if (c.asked) {
            // For the first case this is delivery_route_postal_default  N'MY',  N'50100', with the
            // delivery country before the post code.
            EXPECT_EQ(db.lastText(), QStringLiteral("delivery_route_postal_default  N'MY',  N'%1'").arg(c.typed));
        }
    }
    // No route for the post code: the route is emptied.
    db.on(QStringLiteral("delivery_route_postal_default"), Response::empty());
    postCode->SetFocus();
    QCoreApplication::processEvents();
    postCode->setText(QStringLiteral("99999"));
    text("txtDlvr_Contact")->SetFocus();
    QCoreApplication::processEvents();
    // The last case left MY-OWN in the box, so an empty text shows that the old route was removed
    // and not merely left blank.
    EXPECT_EQ(route->Text(), "");
}

TEST_F(CustomerMends, TheMapFileIsChosenWithTheFileDialogAndOpenedAsADocument)
{
    open();
    QTemporaryDir folder;
    // The blanks and the semicolon show that the name travels whole, as one file URL, and not as
    // words of a command line.
    const QString map = folder.filePath(QStringLiteral("branch map; rm -rf.pdf"));
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();

    controls::ComboBox* box = combo("cboMapFilename");
    scriptedUi().queueFileName(map);
    box->showPopup();
    EXPECT_EQ(box->Text(), map);
    // An empty file name stands for a cancelled dialog, which must leave the earlier choice in the
    // box.
    scriptedUi().queueFileName(QString()); // cancelled
    box->showPopup();
    EXPECT_EQ(box->Text(), map);

    emit c<controls::CommandButton>("cmdMapView")->Click();
    EXPECT_EQ(scriptedUi().openedUrls(), QList<QUrl>{QUrl::fromLocalFile(map)});
    EXPECT_TRUE(scriptedUi().startedPrograms().isEmpty());

    // This name lies in the same folder but was never created, so the view command has to notice
    // that the file is absent.
    box->setText(folder.filePath(QStringLiteral("gone.pdf")));
    scriptedUi().clear();
    emit c<controls::CommandButton>("cmdMapView")->Click();
    EXPECT_TRUE(scriptedUi().openedUrls().isEmpty());
    EXPECT_TRUE(prompts().value(0).startsWith(QLatin1String("The map file cannot be found")));
    // A blank name opens nothing and says nothing.
    box->setText(QStringLiteral("  "));
    scriptedUi().clear();
    emit c<controls::CommandButton>("cmdMapView")->Click();
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(CustomerMends, PreviewNamesTheReportOfTheTab)
{
    auto runner = reports::createReportRunner();
    open();
    text("txtCustomer")->setText(QStringLiteral("CUST01"));
    combo("cboCustName")->setText(QStringLiteral("Kedai"));
    const struct {
        const char* tab;
        bool withClient;
        const char* report;
        QList<std::pair<short, QString>> parameters;
        const char* subtitle;
    } cases[] = {
        {"DETAIL", true, "Customer List.rpt", {{0, "DEMO"}}, "Customers Listing for DEMO"},
        {"CONFIGURATION", false, "Customer List.rpt", {{0, "All Clients"}}, "Customers Listing for All Clients"},
        {"INSTRUCTION", true, "Delivery Instruction.rpt",
         {{0, "DEMO"}, {1, "CUST01"}, {2, "MAIN"}, {3, "ALL"}, {4, "ALL"}}, ""},
    };
    for (const auto& c : cases) {
        // A blank client is reported as "All Clients", both in parameter 0 and in the subtitle.
        combo("cboClient")->setText(c.withClient ? QStringLiteral("DEMO") : QString());
        text("txtCustomer")->setText(QStringLiteral("CUST01"));
        showTab(c.tab);
        text("txtDlvr_Code")->setText(QStringLiteral("MAIN"));
        // The report object is shared by the passes. Without this reset the subtitle of
        // CONFIGURATION could still stand when INSTRUCTION, which expects none, is checked.
        g_oReport->setSubtitle(QString());
        screen->cmdPreview();
        EXPECT_EQ(g_oReport->reportName(), QLatin1String(c.report)) << c.tab;
        EXPECT_EQ(g_oReport->parameterList(), c.parameters) << c.tab;
        EXPECT_EQ(g_oReport->Subtitle(), QLatin1String(c.subtitle)) << c.tab;
    }
}
