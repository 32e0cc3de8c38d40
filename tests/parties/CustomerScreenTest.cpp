// The customer screen against the recording database: the exact call texts it sends,
// the dispatch of its commands by tab, the customer list's prefixes and colours, the
// record's field rules and loads, and the mended behaviours.

#include "framework/Globals.h"
#include "tests/parties/CustomerFixture.h"

#include "framework/GridColour.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace customertest;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// Opens the customer screen on scripted answers, drives it by tabs, row clicks, focus changes and
// its cmd methods, and compares the call texts, prompts and field contents that follow. Opening
// already sends calls, so clearCalls comes just before a later step whose calls are compared. Call
// texts are compared in full, blanks included. An answer can be scripted again in mid-test to
// change what the next call returns. The constant is the list call that opening sends for client
// DEMO with the prefix A.
const QString kListDemoA = QStringLiteral("get_customer_info  N'DEMO',  N'A%', NULL, NULL,  N'CUSTPROFILER1'");

// The record as the single form of get_customer_info answers it.
Response customerRecord(const QVariant& fullPick = "N", const QVariant& backorder = "N")
{
    // Names and values pair by position, so a column added to one list needs its value at the same
    // place in the other. The despatch station DESP9 is deliberately not one of the fixture's
    // stations, DESP1 and DESP2. The two flags are parameters so that a test can vary how they are
    // stored.
    return Response::row(
        {"customer_name", "Status", "contact_person", "Street", "Building", "Street3", "Town", "State", "Country",
         "post_code", "Phone", "fax", "email", "ShortName", "seq_group", "despatch", "bill_to", "bill_street",
         "bill_building", "bill_street3", "bill_town", "bill_state", "bill_country", "bill_postcode",
         "payment_term", "Currency", "full_pick_flag", "backorder", "pick_by", "ean_code", "country_code",
         "pallet_length", "pallet_alpha", "pallet_seq", "stk_owner_group", "customer_group", "product_group",
         "price_type", "pick_window", "delivery_window"},
        {"Kedai Runcit Maju", "ACTIVE", "Ali", "3 Jalan Pasar", "Blok B", "Seksyen 2", "Kuala Lumpur", "KUL", "MY",
         "50100", "+60 12 111", "+60 3 999", "ali@maju.example", "MAJU", "DO_SERIES", "DESP9", "Maju HQ",
         "1 Jalan Bil", "Wisma Bil", "Lot 9", "Shah Alam", "SGR", "MY", "40000", "COD", "MYR", fullPick, backorder,
         "FEFO", "955", "60", 8, "MJ", 1200, "OWN1", "RETAIL", "GENERAL", "RETAIL", "1", "2"});
}

// Adds no set-up to the shared fixture, so a test scripts get_customer_info itself before open()
// when the content of the list matters to it.
class CustomerScreen : public CustomerScreenTest {};

} // namespace

TEST_F(CustomerScreen, OpeningChoosesTheCurrentClientAndListsItsCustomersBeginningWithA)
{
    // Must be scripted before open(), since the customers are listed while the screen opens.
    db.on(QStringLiteral("get_customer_info"),
          Response::rows({"Customer", "customer_name", "Status"}, {{"AMANAH", "Amanah", "ACTIVE"}}));
    open();
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    // The whole list of texts is compared, which also proves that opening reads the customers once
    // and not again for each control it fills.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_customer_info")), QStringList{kListDemoA});
    EXPECT_EQ(db.textsTo(QStringLiteral("client_master_field_get")),
              QStringList{"client_master_field_get  N'DEMO', 'backorder_flag' "});
    EXPECT_EQ(db.textsTo(QStringLiteral("prefix_listing_get")),
              QStringList{"prefix_listing_get  N'CUSTOMER',  N'DEMO'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("get_station2")), QStringList{"exec get_station2  N'DEMO',  N'DESPATCH'"});
    EXPECT_EQ(db.count(QStringLiteral("field_size_get")), 5);
    // A grid counts its heading row: one customer gives 2 rows, and the three prefixes ALL, A and
    // C give 4 in the prefix grid.
    EXPECT_EQ(grid("grdCustomer")->Rows(), 2);
    EXPECT_EQ(grid("grdPrefix")->Rows(), 4);
    // The first station of the client is chosen without any action by the user, and a later save
    // sends it.
    EXPECT_EQ(combo("cboDespatch")->Text(), "DESP1");
    EXPECT_EQ(check("chkBackOrder")->Value(), controls::vbChecked);
    EXPECT_EQ(combo("cboSeqGroup")->ListCount(), 2);
    // The client choice cleared the record: the windows are empty, not "0".
    EXPECT_EQ(text("txtPickWindow")->Text(), "");
    EXPECT_EQ(screen->currentTabKey(), "DETAIL");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CustomerScreen, ThePrefixGridNarrowsTheListAndIsKeptForTheReloadAfterADelete)
{
    // Replaces the fixture's prefixes before the grid is filled: the word for everything in two
    // spellings, a small letter and a blank.
    db.on(QStringLiteral("prefix_listing_get"), Response::rows({"prefix"}, {{"ALL"}, {"all"}, {"b"}, {""}}));
    open();
    const struct {
        int row;
        // The pattern as it stands in the call. Both spellings of ALL give NULL, b gives b%, and
        // the blank prefix gives a bare %. The quoted forms begin with a blank of their own, which
        // makes the double blank seen in the full text.
        const char* pattern;
    } cases[] = {{1, "NULL"}, {2, "NULL"}, {3, " N'b%'"}, {4, " N'%'"}};
    for (const auto& c : cases) {
        db.clearCalls();
        clickRow("grdPrefix", c.row);
        // Comparing all texts, not only those to one procedure, shows that a click on a prefix
        // sends this single call.
        EXPECT_EQ(db.texts(), QStringList{QStringLiteral("get_customer_info  N'DEMO', %1, NULL, NULL,  N'CUSTPROFILER1'")
                                              .arg(QLatin1String(c.pattern))})
            << c.row;
    }
    // The loop ended on the blank prefix, so b is clicked again to become the one that is kept.
    clickRow("grdPrefix", 3);
    EXPECT_EQ(screen->lastPrefix(), "b");
    text("txtCustomer")->setText(QStringLiteral("BX1"));
    db.on(QStringLiteral("delete_customer"), Response::status(0, "Customer BX1 deleted."));
    scriptedUi().clear();
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("delete_customer")), QStringList{"delete_customer  N'DEMO',  N'BX1',  N'JOHN'"});
    // The reload takes the kept prefix b, with its case unchanged, and not the first letter B of
    // the deleted ID BX1.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_customer_info")).value(0),
              "get_customer_info  N'DEMO',  N'b%', NULL, NULL,  N'CUSTPROFILER1'");
    // Deleted at once: the only box is the server's answer; the screen is cleared.
    EXPECT_EQ(prompts(), QStringList{"Customer BX1 deleted."});
    EXPECT_EQ(text("txtCustomer")->Text(), "");
}

TEST_F(CustomerScreen, InactiveCustomersShowGreyEveryOtherStatusBlack)
{
    // Only the exact word INACTIVE turns a row grey. Other case, a trailing blank and a null
    // status each have a row here, and all three stay black.
    db.on(QStringLiteral("get_customer_info"),
          Response::rows({"Customer", "customer_name", "Status"},
                         {{"A1", "One", "INACTIVE"}, {"A2", "Two", "Inactive"}, {"A3", "Three", "ACTIVE"},
                          {"A4", "Four", "INACTIVE "}, {"A5", "Five", QVariant()}}));
    open();
    controls::FlexGrid* g = grid("grdCustomer");
    // The heading and five customers. The test stops if this differs, because the loop below uses
    // the row number to index the expected colours.
    ASSERT_EQ(g->Rows(), 6);
    const controls::OleColor grey = framework::rowColourOfWord(QStringLiteral("DISABLED"));
    const controls::OleColor black = framework::rowColourOfWord(QStringLiteral("BLACK"));
    // If both words gave the same colour, the comparisons below would pass without proving
    // anything.
    ASSERT_NE(grey, black);
    const controls::OleColor expected[] = {grey, black, black, black, black};
    for (int row = 1; row < g->Rows(); ++row) {
        // The first and third columns are sampled to show that the colour is not limited to one
        // cell. Row and column are set first because CellForeColor answers for the current cell.
        for (int col : {0, 2}) {
            g->setRow(row);
            g->setCol(col);
            EXPECT_EQ(g->CellForeColor(), expected[row - 1]) << row << "," << col;
        }
    }
}

TEST_F(CustomerScreen, GetLoadsEveryColumnIntoItsFieldAndTheStoredFlagsIntoTheCheckBoxes)
{
    // Serves the list read on opening. The record is scripted apart from it under the text
    // beginning with exec, which only the single read carries.
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    open();
    const struct {
        // Blanks around the stored flag are ignored but its case is not: " Y " ticks the box,
        // while "y", an empty text and null leave it unticked.
        QVariant stored;
        int checked;
    } flags[] = {{"Y", 1}, {" Y ", 1}, {"y", 0}, {"N", 0}, {"", 0}, {QVariant(), 0}};
    for (const auto& f : flags) {
        db.on(QStringLiteral("exec get_customer_info"), customerRecord(f.stored, f.stored));
        // The blanks around the ID are there to be trimmed: the calls carry N'CUST01' and the box
        // shows CUST01 afterwards.
        text("txtCustomer")->setText(QStringLiteral(" CUST01 "));
        db.clearCalls();
        screen->cmdGet();
        EXPECT_EQ(check("chkFullPickFlag")->Value(), f.checked) << f.stored.toString().toStdString();
        EXPECT_EQ(check("chkBackOrder")->Value(), f.checked) << f.stored.toString().toStdString();
    }
    // The calls were cleared on each pass, so these are the three of the last one: the record,
    // then its delivery addresses, then its instructions.
    EXPECT_EQ(db.texts(), (QStringList{"exec get_customer_info  N'DEMO',  N'CUST01'",
                                       "get_customer_delivery  N'DEMO',  N'CUST01', NULL,  N'CUSTPROFILER2'",
                                       "delivery_instruction_get  N'DEMO',  N'CUST01'"}));
    EXPECT_EQ(text("txtCustomer")->Text(), "CUST01");
    // Pairs each control with the text it must show. Numbers are shown as plain text, so the
    // stored 8 and 1200 appear as "8" and "1200".
    const std::pair<const char*, const char*> shown[] = {
        {"cboCustName", "Kedai Runcit Maju"}, {"cboStatus", "ACTIVE"}, {"txtContact", "Ali"},
        {"txtStreet", "3 Jalan Pasar"}, {"txtBuilding", "Blok B"}, {"txtStreet3", "Seksyen 2"},
        {"txtCity", "Kuala Lumpur"}, {"cboState", "KUL"}, {"cboCountry", "MY"}, {"txtPostCode", "50100"},
        {"txtPhone", "+60 12 111"}, {"txtFax", "+60 3 999"}, {"txtEmail", "ali@maju.example"},
        {"txtShortName", "MAJU"}, {"cboSeqGroup", "DO_SERIES"}, {"txtBill_To", "Maju HQ"},
        {"txtBill_Street", "1 Jalan Bil"}, {"txtBill_Building", "Wisma Bil"}, {"txtBillStreet3", "Lot 9"},
        {"txtBill_Town", "Shah Alam"}, {"cboBillState", "SGR"}, {"cboBillCountry", "MY"},
        {"txtBill_PostCode", "40000"}, {"cboPaymentTerm", "COD"}, {"cboCurrency", "MYR"}, {"cboPickBy", "FEFO"},
        {"txtEAN", "955"}, {"txtEANCountry", "60"}, {"txtPalletLength", "8"}, {"txtPalletAlpha", "MJ"},
        {"txtPalletSeq", "1200"}, {"cboStockOwner", "OWN1"}, {"cboCustomerGroup", "RETAIL"},
        {"cboProductGroup", "GENERAL"}, {"cboPriceType", "RETAIL"}, {"txtPickWindow", "1"},
        {"txtDeliveryWindow", "2"}};
    for (const auto& [name, value] : shown)
        EXPECT_EQ(controls::text(controls::findControl(screen, QString::fromLatin1(name))), QString::fromLatin1(value))
            << name;
    // A station the client does not have shows none.
    EXPECT_EQ(combo("cboDespatch")->ListIndex(), -1);
    // The unknown station DESP9 is not added to the list either.
    EXPECT_EQ(combo("cboDespatch")->ListCount(), 2);

    // An ID the server does not know leaves the fields empty without a message.
    db.on(QStringLiteral("exec get_customer_info"), Response::empty());
    text("txtCustomer")->setText(QStringLiteral("NOBODY"));
    scriptedUi().clear();
    screen->cmdGet();
    EXPECT_EQ(combo("cboCustName")->Text(), "");
    // The status is the exception: it falls back to ACTIVE and does not go blank, so a new
    // customer can be typed in straight away.
    EXPECT_EQ(combo("cboStatus")->Text(), "ACTIVE");
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(CustomerScreen, SaveSendsTheFortyFourPositionsAndKeepsOrEmptiesTheIdByTheAnswer)
{
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    open();
    text("txtCustomer")->setText(QStringLiteral("NEWCO"));
    // The apostrophe has to reach the server doubled, as O''Brien, or it would end the literal
    // early.
    combo("cboCustName")->setText(QStringLiteral("New Company O'Brien"));
    text("txtStreet")->setText(QStringLiteral("1 Jalan Baru"));
    text("txtCity")->setText(QStringLiteral("Klang"));
    combo("cboCountry")->setText(QStringLiteral("MY"));
    combo("cboState")->setText(QStringLiteral("SGR"));
    text("txtBill_To")->setText(QStringLiteral("Accounts"));
    text("txtPalletSeq")->setText(QStringLiteral("15"));
    // Not a number, so its position in the call holds the small null, while the usable 15 of the
    // pallet sequence goes without quotes.
    text("txtPalletLength")->setText(QStringLiteral("x9"));
    text("txtPickWindow")->setText(QStringLiteral("3"));
    check("chkFullPickFlag")->setValue(1);
    db.on(QStringLiteral("customer_master_update"), Response::status(0, "Customer NEWCO created."));
    db.clearCalls();
    screen->cmdSave();
    // Empty boxes go as NULL. Some values were never typed here: ACTIVE is the default status,
    // DESP1 the first station, and the second of the two neighbouring Y flags comes from the
    // client's backorder setting. The pick window 3 is sent as quoted text, unlike the pallet
    // sequence.
    const QString expected =
        "customer_master_update  N'JOHN',  N'Y',  N'ACTIVE',  N'DEMO',  N'NEWCO',  N'New Company O''Brien', NULL,"
        "  N'1 Jalan Baru', NULL,  N'Klang',  N'MY', NULL, NULL, NULL, NULL, NULL,  N'DESP1', NULL,  N'Accounts', NULL,"
        " NULL, NULL, NULL, NULL, NULL,  N'Y',  N'Y', NULL, NULL, NULL, 15, NULL, NULL, NULL, NULL, NULL,  N'3',"
        " NULL,  N'SGR', NULL, NULL, null, NULL, NULL";
    ASSERT_EQ(db.textsTo(QStringLiteral("customer_master_update")), QStringList{expected});
    // Counting commas works because none of the values contains one. A value with a comma in this
    // test would upset the count.
    EXPECT_EQ(expected.count(u','), 43); // 44 positions
    // After a save the list is read for the first letter of the ID, so NEWCO gives N%.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_customer_info")),
              QStringList{"get_customer_info  N'DEMO',  N'N%', NULL, NULL,  N'CUSTPROFILER1'"});
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_EQ(scriptedUi().messages().value(0).prompt, "Customer NEWCO created.");
    EXPECT_EQ(scriptedUi().messages().value(0).style, platform::vbInformation);
    EXPECT_EQ(text("txtCustomer")->Text(), "NEWCO");

    // A negative status means the server refused. Its message is then shown in the critical style,
    // where status 0 used the information style.
    db.on(QStringLiteral("customer_master_update"), Response::status(-1, "Invalid customer status.", "detail"));
    scriptedUi().clear();
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(scriptedUi().messages().value(0).prompt, "Invalid customer status.");
    EXPECT_EQ(scriptedUi().messages().value(0).style, platform::vbCritical);
    // A refusal empties only the ID and keeps the other entries. The list is still read again, and
    // as no ID is left to give a letter, the pattern is a bare %.
    EXPECT_EQ(text("txtCustomer")->Text(), "");
    EXPECT_EQ(combo("cboCustName")->Text(), "New Company O'Brien");
    EXPECT_EQ(db.textsTo(QStringLiteral("get_customer_info")),
              QStringList{"get_customer_info  N'DEMO',  N'%', NULL, NULL,  N'CUSTPROFILER1'"});
}

TEST_F(CustomerScreen, CommandsGoByTheTabShown)
{
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    db.on(QStringLiteral("delivery_instruction_update"), Response::status(0, "ok"));
    db.on(QStringLiteral("customer_master_update"), Response::status(0, "ok"));
    open();
    const struct {
        const char* tab;
        const char* save;
        // A null pointer marks a tab on which the delete command must send no deletion at all.
        const char* remove;
    } cases[] = {
        {"DETAIL", "customer_master_update", "delete_customer"},
        {"BILLING", "customer_master_update", nullptr},
        {"CONFIGURATION", "customer_master_update", nullptr},
        {"INSTRUCTION", "delivery_instruction_update", "delivery_instruction_delete"},
        {"DELIVERY", "update_customer_delivery", "delete_customer_delivery"},
    };
    for (const auto& c : cases) {
        // Filled before the tab is chosen, because DELIVERY is refused without a customer. The
        // name, reference and delivery code are there so that no save stops at an empty key.
        text("txtCustomer")->setText(QStringLiteral("CUST01"));
        combo("cboCustName")->setText(QStringLiteral("Kedai"));
        text("txtReference")->setText(QStringLiteral("R1"));
        text("txtDlvr_Code")->setText(QStringLiteral("MAIN"));
        showTab(c.tab);
        ASSERT_EQ(screen->currentTabKey(), QLatin1String(c.tab));
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(db.count(QString::fromLatin1(c.save)), 1) << c.tab << " save: " << db.texts().join('|').toStdString();
        // The save may have emptied the keys, as an accepted instruction does, so they are typed
        // again for the deletion.
        text("txtCustomer")->setText(QStringLiteral("CUST01"));
        text("txtReference")->setText(QStringLiteral("R1"));
        text("txtDlvr_Code")->setText(QStringLiteral("MAIN"));
        // The instruction tab asks before it deletes; without a Yes no call would go out.
        scriptedUi().queueAnswer(platform::vbYes);
        db.clearCalls();
        screen->cmdDelete();
        QStringList updates;
        // Keeps the first word of each text that mentions delete, so "delete_customer  N'DEMO'..."
        // becomes "delete_customer". Reads that follow a deletion are left out of the comparison.
        for (const QString& t : db.texts())
            if (t.contains(QLatin1String("delete")))
                updates << t.section(u' ', 0, 0);
        EXPECT_EQ(updates, c.remove ? QStringList{QString::fromLatin1(c.remove)} : QStringList{}) << c.tab;
        scriptedUi().clear();
    }
}

TEST_F(CustomerScreen, ClearEmptiesWhatTheTabShows)
{
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    open();
    // Puts a value in at least one field of each group that a clear may treat differently:
    // customer, configuration, billing, delivery and instruction.
    auto fill = [this] {
        text("txtCustomer")->setText(QStringLiteral("CUST01"));
        text("txtStreet")->setText(QStringLiteral("street"));
        combo("cboProductGroup")->setText(QStringLiteral("GENERAL"));
        text("txtBill_To")->setText(QStringLiteral("bill"));
        combo("cboPriceType")->setText(QStringLiteral("RETAIL"));
        text("txtDlvr_Code")->setText(QStringLiteral("MAIN"));
        text("txtReference")->setText(QStringLiteral("R1"));
        combo("cboCustName")->setText(QStringLiteral("Kedai"));
    };
    const struct {
        const char* tab;
        // BILLING and DELIVERY empty only their own group and keep the customer. The other three
        // tabs empty everything.
        bool customerKept;
        bool billingKept;
        bool deliveryKept;
    } cases[] = {{"DETAIL", false, false, false},     {"BILLING", true, false, true},
                 {"CONFIGURATION", false, false, false}, {"INSTRUCTION", false, false, false},
                 {"DELIVERY", true, true, false}};
    for (const auto& c : cases) {
        // Filled once so that the DELIVERY tab accepts the change, and once more after it, so that
        // the clear starts from full fields whatever the change of tab loaded or emptied.
        fill();
        showTab(c.tab);
        fill();
        screen->cmdClear();
        EXPECT_EQ(text("txtCustomer")->Text().isEmpty(), !c.customerKept) << c.tab;
        EXPECT_EQ(text("txtStreet")->Text().isEmpty(), !c.customerKept) << c.tab;
        EXPECT_EQ(combo("cboProductGroup")->Text().isEmpty(), !c.customerKept) << c.tab;
        EXPECT_EQ(text("txtBill_To")->Text().isEmpty(), !c.billingKept) << c.tab;
        EXPECT_EQ(combo("cboPriceType")->Text().isEmpty(), !c.billingKept) << c.tab;
        EXPECT_EQ(text("txtDlvr_Code")->Text().isEmpty(), !c.deliveryKept) << c.tab;
        // A full clear goes back to the defaults, not to blanks throughout: the status is ACTIVE
        // and the backorder box follows the client's setting, which the fixture answers with Y.
        if (!c.customerKept) {
            EXPECT_EQ(combo("cboStatus")->Text(), "ACTIVE") << c.tab;
            EXPECT_EQ(check("chkBackOrder")->Value(), controls::vbChecked) << c.tab;
            EXPECT_EQ(text("txtReference")->Text(), "") << c.tab;
        }
        // Back to the first tab, so that the next pass begins with the customer tab shown and a
        // real change of tab.
        showTab("DETAIL");
    }
}

TEST_F(CustomerScreen, RefusalsOfTheCommandsAndTabs)
{
    // Must come before open(), which would otherwise choose DEMO as the fixture set it.
    g_sCurrentClient.clear();
    open();
    // No client was chosen, so nothing has cleared the windows the screen opens with.
    EXPECT_EQ(text("txtPickWindow")->Text(), "0");
    EXPECT_EQ(text("txtDeliveryWindow")->Text(), "0");
    // The order matters: the three commands run while DETAIL is still shown, since save and delete
    // go by the tab, and the tab changes come last.
    const struct {
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {[this] { screen->cmdGet(); }, "Error! Client must be specified."},
        {[this] { screen->cmdSave(); }, "Invalid Client !"},
        {[this] { screen->cmdDelete(); }, "Invalid Client !"},
        {[this] { showTab("DELIVERY"); }, "Please specify Client and Customer No."},
        {[this] { showTab("UDF_PARAMETER"); }, "Please select client"},
    };
    for (const auto& c : cases) {
        // Cleared on each pass, so the first prompt found belongs to this action alone.
        scriptedUi().clear();
        c.act();
        EXPECT_EQ(prompts().value(0), QLatin1String(c.message));
    }
    // Without a client the parameters tab stays selected, with no sub-frame.
    EXPECT_EQ(screen->currentTabKey(), "UDF_PARAMETER");

    // Choosing a client by hand lifts the first group of refusals, and the checks on the customer
    // come next.
    combo("cboClient")->AddItem(QStringLiteral("DEMO"));
    combo("cboClient")->setListIndex(0);
    // The parameters tab was still selected, and save and delete would have gone by it.
    showTab("DETAIL");
    const struct {
        std::function<void()> act;
        const char* message;
    } withClient[] = {
        {[this] { screen->cmdSave(); }, "Invalid Customer Code / Name!"},
        {[this] { screen->cmdDelete(); }, "Invalid Customer !"},
        {[this] { showTab("UDF_PARAMETER"); }, "Please select customer to update"},
    };
    for (const auto& c : withClient) {
        scriptedUi().clear();
        c.act();
        EXPECT_EQ(prompts().value(0), QLatin1String(c.message));
    }
    // Once a client is chosen, a refused parameters tab gives way to DETAIL, unlike the case
    // without a client above.
    EXPECT_EQ(screen->currentTabKey(), "DETAIL");

    // With a customer the parameter dialog is wanted; it is not part of this program.
    text("txtCustomer")->setText(QStringLiteral("CUST01"));
    scriptedUi().clear();
    showTab("UDF_PARAMETER");
    EXPECT_TRUE(prompts().value(0).startsWith(QLatin1String("This dialog is not available.")));
    EXPECT_EQ(screen->currentTabKey(), "DETAIL");
}

TEST_F(CustomerScreen, FieldRules)
{
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    open();
    // The checks on leaving a box depend on focus changes, which Qt delivers only within the
    // active window.
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));

    // Typed letters become capitals in the code fields.
    for (const char* name : {"txtCustomer", "txtShortName", "txtPalletAlpha", "txtDlvr_Code"}) {
        controls::TextBox* box = text(name);
        box->setText(QString());
        box->SetFocus();
        // Real key presses are sent to the inner editor, so that the rule for typed letters runs.
        // The hyphen and the digit must pass unchanged.
        QTest::keyClicks(box->editor(), QStringLiteral("ab-1"));
        EXPECT_EQ(box->Text(), "AB-1") << name;
    }
    // A key of 51 characters is cut to 50 with the length message.
    for (const char* name : {"txtCustomer", "txtDlvr_Code"}) {
        scriptedUi().clear();
        // The text is set from code and not typed, so the limit of 50 holds for values that arrive
        // without key presses too.
        text(name)->setText(QString(51, u'X'));
        EXPECT_EQ(text(name)->Text(), QString(50, u'X')) << name;
        EXPECT_TRUE(prompts().value(0).startsWith(QLatin1String("Error! String length limited to 50"))) << name;
    }
    // Numbers checked on leaving the box.
    const struct {
        // Each row is one visit to a box: what is typed and what leaving it must say. Two blanks
        // pass the EAN check and stay as they are.
        const char* box;
        const char* typed;
        const char* message; // nullptr: accepted
    } numeric[] = {
        {"txtEAN", "95A5", "Error! Invalid EAN code."},
        {"txtEAN", "  ", nullptr},
        {"txtEAN", "9555", nullptr},
        {"txtEANCountry", "MY", "Error! Invalid Country code."},
        {"txtPalletSeq", "12x", "Error! Pallet Sequence MUST be numeric."},
        {"txtPalletLength", "x", nullptr}, // not checked on screen; sent as null
    };
    showTab("CONFIGURATION");
    for (const auto& n : numeric) {
        scriptedUi().clear();
        controls::TextBox* box = text(n.box);
        // The text is set only after the box has the focus, and moving on to the short name
        // triggers the check. Events are processed after each move so that the focus handlers have
        // run before the result is read.
        box->SetFocus();
        QCoreApplication::processEvents();
        box->setText(QString::fromLatin1(n.typed));
        text("txtShortName")->SetFocus();
        QCoreApplication::processEvents();
        if (n.message) {
            // The whole list is compared, so a wrong number must bring exactly one message, and
            // the box is then emptied.
            EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(n.message)}) << n.typed;
            EXPECT_EQ(box->Text(), "") << n.typed;
        } else {
            EXPECT_TRUE(prompts().isEmpty()) << n.typed;
            EXPECT_EQ(box->Text(), QString::fromLatin1(n.typed)) << n.typed;
        }
    }
}

TEST_F(CustomerScreen, DeliveryAddressCalls)
{
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    open();
    text("txtCustomer")->setText(QStringLiteral("CUST01"));
    combo("cboCustName")->setText(QStringLiteral("Kedai Runcit Maju"));
    text("txtStreet")->setText(QStringLiteral("3 Jalan Pasar"));
    text("txtBuilding")->setText(QStringLiteral("Blok B"));
    text("txtCity")->setText(QStringLiteral("Kuala Lumpur"));
    combo("cboCountry")->setText(QStringLiteral("MY"));
    text("txtPostCode")->setText(QStringLiteral("50100"));
    text("txtPhone")->setText(QStringLiteral("111"));
    text("txtFax")->setText(QStringLiteral("222"));
    text("txtEmail")->setText(QStringLiteral("a@b.example"));
    // The third street line is the one filled field that must not turn up in the call below.
    text("txtStreet3")->setText(QStringLiteral("not copied"));
    showTab("DELIVERY");

    // No address yet: the customer's own address is sent under its code.
    db.on(QStringLiteral("update_customer_delivery"), Response::status(0, "Delivery address CUST01 created."));
    db.clearCalls();
    screen->cmdSave();
    // The customer's code CUST01 appears twice, first as the customer and then as the code of the
    // new address. The list of addresses is read again afterwards.
    EXPECT_EQ(db.texts(),
              (QStringList{"update_customer_delivery  N'DEMO',  N'CUST01',  N'CUST01',  N'Kedai Runcit Maju', NULL,"
                           "  N'3 Jalan Pasar',  N'Blok B',  N'Kuala Lumpur',  N'MY',  N'50100',  N'111',  N'222',"
                           "  N'a@b.example', NULL,  N'JOHN', NULL, NULL,  N'Y', NULL, NULL, NULL, NULL",
                           "get_customer_delivery  N'DEMO',  N'CUST01', NULL,  N'CUSTPROFILER2'"}));

    // With addresses listed nothing is copied; a row click loads one address.
    db.on(QStringLiteral("get_customer_delivery"),
          Response::rows({"delivery", "name"}, {{"CUST01", "Kedai"}, {"BRANCH", "Kedai Branch"}}));
    // This longer key matches only the read of the address BRANCH, while the shorter one above
    // goes on answering the list.
    db.on(QStringLiteral("get_customer_delivery  N'DEMO',  N'CUST01',  N'BRANCH'"),
          Response::row({"delivery", "DELIVER_TO", "deliver_street3", "deliver_state", "map_filename", "route_id",
                         "drop_seq"},
                        {"BRANCH", "Kedai Branch", "Lot 5", "SGR", "/maps/branch.pdf", "KL-CENTRAL", 3}));
    text("txtCustomer")->setText(QStringLiteral("CUST01"));
    screen->cmdGet();
    // The heading and two addresses, which makes row 2 the address BRANCH.
    ASSERT_EQ(grid("grdDelivery")->Rows(), 3);
    clickRow("grdDelivery", 2);
    // The read of one address carries its code in third place and has no profile argument, unlike
    // the read of the list.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_customer_delivery")).last(),
              "get_customer_delivery  N'DEMO',  N'CUST01',  N'BRANCH'");
    EXPECT_EQ(text("txtDlvr_To")->Text(), "Kedai Branch");
    EXPECT_EQ(text("txtDlvrStreet3")->Text(), "Lot 5");
    EXPECT_EQ(combo("cboDlvr_State")->Text(), "SGR");
    EXPECT_EQ(combo("cboMapFilename")->Text(), "/maps/branch.pdf");
    EXPECT_EQ(combo("cboRoute")->Text(), "KL-CENTRAL");
    EXPECT_EQ(text("txtDrop")->Text(), "3");
    EXPECT_EQ(text("txtDlvr_Code")->Text(), "BRANCH");

    db.clearCalls();
    screen->cmdDelete();
    // Only the first call is compared, since others may follow the deletion. The user JOHN is sent
    // along as the last argument.
    EXPECT_EQ(db.texts().value(0), "delete_customer_delivery  N'DEMO',  N'CUST01',  N'BRANCH',  N'JOHN'");
    EXPECT_EQ(text("txtDlvr_Code")->Text(), "");
    EXPECT_EQ(text("txtDlvr_To")->Text(), "");
    // A blank delivery code deletes nothing, silently.
    db.clearCalls();
    scriptedUi().clear();
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(CustomerScreen, InstructionCalls)
{
    db.on(QStringLiteral("get_customer_info"), Response::empty());
    // The date is given as a real date value, so the test covers its way into the date picker and
    // back into the call text.
    db.on(QStringLiteral("delivery_instruction_get"),
          Response::rows({"reference", "valid_till", "instruction", "instruction_type"},
                         {{"DOCK", QDate(2031, 3, 4), "Rear bay", "DELIVERY"}}));
    open();
    text("txtCustomer")->setText(QStringLiteral("CUST01"));
    combo("cboCustName")->setText(QStringLiteral("Kedai"));
    screen->cmdGet();
    // The record read finds nothing here, which empties the name, so it is typed a second time
    // before the instruction tab is used.
    combo("cboCustName")->setText(QStringLiteral("Kedai"));
    showTab("INSTRUCTION");
    ASSERT_EQ(grid("grdInstruction")->Rows(), 2);
    clickRow("grdInstruction", 1);
    EXPECT_EQ(text("txtReference")->Text(), "DOCK");
    EXPECT_EQ(c<controls::DTPicker>("txtRefDate")->Value().toDate(), QDate(2031, 3, 4));
    EXPECT_EQ(text("txtSpecialInstruction")->Text(), "Rear bay");
    EXPECT_EQ(combo("cboTaskType")->Text(), "DELIVERY");

    db.on(QStringLiteral("delivery_instruction_update"), Response::status(0, "Instruction DOCK updated."));
    db.clearCalls();
    screen->cmdSave();
    // The date goes out in the ODBC form {d'2031-03-04'}, and the list of instructions is read
    // again after the update.
    EXPECT_EQ(db.texts(), (QStringList{"delivery_instruction_update  N'DEMO',  N'CUST01',  N'DOCK',  {d'2031-03-04'},"
                                       "  N'DELIVERY',  N'Rear bay',  N'JOHN'",
                                       "delivery_instruction_get  N'DEMO',  N'CUST01'"}));
    // Accepted: the entry is emptied for the next one.
    EXPECT_EQ(text("txtReference")->Text(), "");
    // The emptied entry is not blank throughout: the type returns to PICKING and the date to
    // today.
    EXPECT_EQ(combo("cboTaskType")->Text(), "PICKING");
    EXPECT_EQ(c<controls::DTPicker>("txtRefDate")->Value().toDate(), QDate::currentDate());

    // The accepted save emptied the entry, so the row is clicked again to have an instruction to
    // delete.
    clickRow("grdInstruction", 1);
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbNo);
    db.clearCalls();
    screen->cmdDelete();
    // Answering No sends nothing and leaves the entry loaded, so the same instruction can be
    // deleted by the next command without another click.
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(prompts(), QStringList{"Confirm closing / deletion of selected instruction?"});
    EXPECT_EQ(scriptedUi().messages().value(0).style, platform::vbYesNo);
    EXPECT_EQ(text("txtReference")->Text(), "DOCK");
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // The calls were not cleared since the refused attempt. That attempt sent none, so these two
    // both come from the confirmed deletion.
    EXPECT_EQ(db.texts(), (QStringList{"delivery_instruction_delete  N'DEMO',  N'CUST01',  N'DOCK',  N'JOHN'",
                                       "delivery_instruction_get  N'DEMO',  N'CUST01'"}));
    EXPECT_EQ(text("txtReference")->Text(), "");
}
