// The consumer profiles screen over the recording database: the calls it sends for the
// consumer, its demographic values, warranties and extensions, the consumer look-up,
// the extension period's dates, and the mended saves.

#include "customer_service/CRMShared.h"
#include "customer_service/frmCRMWarranty2.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "platform/Station.h"
#include "tests/customer_service/CrmScreenFixture.h"

#include <QTest>

namespace {

using namespace crmtest;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TextBox;

// Opens the profiles screen with its lists answered and starts each test with no recorded calls or
// messages. Answers come from two places: rules that stay until replaced, and a queue used up one
// call at a time, which goes before the rules. The warranty tests build on this fixture.
class ConsumerProfiles : public CrmScreenTest {
protected:
    void SetUp() override
    {
        CrmScreenTest::SetUp();
        // These keys are the beginnings of the real calls, which carry further values after the
        // list name, as the demographic test shows.
        db.on("parameter_get  N'COUNTRY'", Response::rows({"Param_Code"}, {{"MY"}, {"SG"}}));
        db.on("parameter_get  N'SERVICE DISTRICT'", Response::rows({"Param_Code"}, {{"EAST"}, {"WEST"}}));
        db.on("parameter_get  N'WARRANTY_EXT'", Response::rows({"Param_Code"}, {{"6 MONTHS"}, {"12 MONTHS"}}));
        db.on("parameter_get  N'AGE GROUP'", Response::rows({"Param_Code"}, {{"18-29"}, {"30-44"}}));
        // The street list. Jalan Tun Razak is left out of it, and the search test relies on that.
        db.on("generic_sp_get", Response::rows({"street_name"}, {{"Jalan Ampang"}, {"Jalan Besar"}}));
        db.on("system_gridtitle_get  N'CRMCONSUMER'",
              Response::rows({"col_title", "col_width", "col_align"}, {{"Code", 10, "L"}, {"Value", 10, "L"}}));
        // Two rows mean two demographic calls after each accepted save. The null value has to go
        // out as NULL and the other as TERRACE. The rule fits the read of whichever consumer is
        // loaded.
        db.on("crm_customer_demography_get",
              Response::rows({"Code", "value"}, {{"AGE GROUP", QVariant()}, {"HOUSING TYPE", "TERRACE"}}));
        screen = open<frmCRMWarranty2>();
        // Drops what the opening itself sent and said, so tests can compare whole lists of calls.
        db.clearCalls();
        ui().clear();
    }

    // Works on text boxes and combo boxes alike, so a test can name either kind; the same goes for
    // type() below.
    QString text(const char* name) const { return controls::text(c(screen, name)); }
    void type(const char* name, const QString& value) { controls::setText(c(screen, name), value); }

    // Fills part of the home side and leaves the mailing side alone. Boxes not filled here go out
    // as NULL, which is where the gaps in the expected save come from.
    void fillHomeAddress()
    {
        type("txtNRIC", "S1234567A");
        type("txtName", "Aishah Rahman");
        type("txtBlock", "3");
        type("cboStreet", "Jalan Ampang");
        type("txtCity", "Kuala Lumpur");
        // Picks an item the list already has, so MY here and EAST below must be among the answers
        // given in SetUp.
        Find_In_List("MY", c(screen, "cboCountry"));
        type("txtPostCode", "50450");
        type("txtPhone", "03-1111");
        type("txtEmail", "aishah@example.com");
        Find_In_List("EAST", c(screen, "cboDistrict"));
    }

    // A consumer on screen, as a load leaves him.
    void loadKey(const QString& custNo)
    {
        // Queued, so it answers the first call of the load, the read of the consumer himself. The
        // demographic read after it falls to the rule from SetUp.
        db.queue(Response::row({"cust_no"}, {custNo}));
        screen->Load_Consumer(custNo);
        // Clears the calls but not the messages; a test that counts messages after this clears
        // them itself.
        db.clearCalls();
    }

    frmCRMWarranty2* screen = nullptr;
};

TEST_F(ConsumerProfiles, SavingANewConsumerCopiesTheHomeAddressAndSendsTheDemographicsUnderItsNumber)
{
    fillHomeAddress();
    // The call carries NULL for the consumer number, and this answer supplies it. The demographic
    // calls need that number, so they can only follow the consumer's save.
    db.on("crm_customer_master_update",
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "cust_no"}, {0, "Consumer C000007 added.", "", "C000007"}));
    db.on("crm_customer_demography_update", Response::status(0));
    screen->cmdSave();

    // Name, block, street, city, country and post code appear twice although only the home boxes
    // were filled: the second set is the mailing address copied before sending. The district
    // follows that set, and the user comes last.
    EXPECT_EQ(db.texts(), (QStringList{
        "crm_customer_master_update NULL,  N'S1234567A',  N'Aishah Rahman',  N'3', NULL,  N'Jalan Ampang', NULL,"
        "  N'Kuala Lumpur',  N'MY',  N'50450',  N'03-1111', NULL, NULL, NULL, NULL, NULL,  N'aishah@example.com',"
        "  N'Aishah Rahman',  N'3', NULL,  N'Jalan Ampang', NULL,  N'Kuala Lumpur',  N'MY',  N'50450',  N'EAST',"
        "  N'ADMIN'",
        "crm_customer_demography_update  N'C000007',  N'AGE GROUP', NULL,  N'ADMIN'",
        "crm_customer_demography_update  N'C000007',  N'HOUSING TYPE',  N'TERRACE',  N'ADMIN'"}));
    EXPECT_EQ(screen->consumerKey(), "C000007");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].prompt, "Consumer C000007 added.");
    EXPECT_EQ(ui().messages()[0].style, platform::vbInformation);
    EXPECT_EQ(g_sCRMCustNo, "") << "a save hands no consumer on";
}

TEST_F(ConsumerProfiles, ARefusedConsumerShowsAnErrorAndSendsNoDemographicsAndARefusedValueIsShown)
{
    loadKey("C0042");
    fillHomeAddress();
    // The refusal names C0009 on purpose. The key staying C0042 shows that the number in a refused
    // answer is not taken over.
    db.on("crm_customer_master_update",
          Response::row({"sqlstatus", "sqlmsg", "cust_no"},
                        {-1, "NRIC / Passport No S1234567A belongs to consumer C0001 already.", "C0009"}));
    screen->cmdSave();
    EXPECT_EQ(db.count("crm_customer_master_update"), 1);
    EXPECT_EQ(db.count("crm_customer_demography_update"), 0);
    EXPECT_EQ(screen->consumerKey(), "C0042");
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);

    // Taken, but one demographic value refused: that refusal is shown, the others sent.
    db.clearCalls();
    ui().clear();
    db.on("crm_customer_master_update", Response::row({"sqlstatus", "sqlmsg", "cust_no"}, {0, "Saved.", "C0042"}));
    // The queue goes by the order of the calls and not by their names, so the consumer's own save
    // needs an answer here. Without it that save would take the AGE GROUP refusal meant for the
    // first demographic call.
    db.queue(Response::row({"sqlstatus", "sqlmsg", "cust_no"}, {0, "Saved.", "C0042"}));
    db.queue(Response::status(-1, "AGE GROUP is not a demographic code."));
    db.queue(Response::status(0));
    screen->cmdSave();
    // Both values were sent, so the refusal of the first did not stop the second.
    EXPECT_EQ(db.count("crm_customer_demography_update"), 2);
    // One message for the save and one for the refused value, in that order.
    EXPECT_EQ(ui().prompts().size(), 2);
    EXPECT_TRUE(ui().prompts().last().contains("AGE GROUP is not a demographic code."));

    // A save answered with no row says nothing and sends nothing more.
    db.clearCalls();
    ui().clear();
    // Goes before the rule set above, which would otherwise answer Saved again. The single call
    // counted below is the consumer's save; no demographic call follows it.
    db.queue(Response::empty());
    screen->cmdSave();
    EXPECT_EQ(db.texts().size(), 1);
    EXPECT_TRUE(ui().prompts().isEmpty());
}

TEST_F(ConsumerProfiles, ABlankNameIsRefusedBeforeAnythingIsSentOrCopied)
{
    // Blanks alone count as no name. The city is typed so that a copy made too early would show in
    // the mailing city.
    type("txtName", "   ");
    type("txtCity", "Ipoh");
    screen->cmdSave();
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(ui().prompts(), QStringList{"Name cannot be blank"});
    EXPECT_EQ(ui().messages()[0].style, platform::vbCritical);
    EXPECT_EQ(text("txtMailCity"), "");
}

// The post code is not one of the boxes that hold the copy back. With just 99999 typed on the
// mailing side the copy still runs and replaces it with 50450.
TEST_F(ConsumerProfiles, TheMailingAddressIsCopiedOnlyWhenItsNameAndAddressLinesAreAllEmpty)
{
    fillHomeAddress();
    type("txtMailPostCode", "99999");
    screen->Copy_Mailing_Address();
    EXPECT_EQ(text("txtMailPostCode"), "50450") << "the home post code goes over a typed one";
    EXPECT_EQ(text("cboMailStreet"), "Jalan Ampang");
    EXPECT_EQ(text("cboMailCountry"), "MY");

    for (const char* box : {"txtMailName", "txtMailCity", "txtMailPostCode"})
        type(box, "");
    // A name alone is enough to stop the copy. The mailing city was emptied just before, so it
    // would read Kuala Lumpur if the copy had run again.
    type("txtMailName", "Office");
    screen->Copy_Mailing_Address();
    EXPECT_EQ(text("txtMailCity"), "");
}

TEST_F(ConsumerProfiles, GetSearchesWithTheBoxesOrReloadsTheConsumerOnScreen)
{
    // No consumer is loaded and the boxes are empty, so Get asks for a criterion and opens no
    // look-up.
    screen->cmdGet();
    EXPECT_EQ(ui().prompts(), QStringList{"Please specify at least one search criteria"});
    EXPECT_TRUE(testsupport::scriptedLookups().requests().isEmpty());

    auto& lookups = testsupport::scriptedLookups();
    type("txtName", "Tan");
    type("txtEmail", "tan@");
    type("txtNRIC", "800101");
    // The row the look-up will return as chosen. Its first value, C0001, is the number the screen
    // then loads.
    lookups.queueRow({"C0001", "800101-14-5555", "Tan Ah Kow"});
    db.on("crm_customer_master_get", Response::row({"cust_no", "nric", "cust_name", "Street", "Country"},
                                                   {"C0001", "800101-14-5555", "Tan Ah Kow", "Jalan Tun Razak", "MY"}));
    screen->cmdGet();
    // The typed boxes go into fixed places of the request: the NRIC to 2, the name to 3 and the
    // email to 10. A box left empty arrives as an empty value, as at 13.
    const testsupport::LookupRequest request = lookups.lastRequest();
    EXPECT_EQ(request.kind(), "CRM CUSTOMER");
    EXPECT_EQ(request.value(2), "800101");
    EXPECT_EQ(request.value(3), "Tan");
    EXPECT_EQ(request.value(10), "tan@");
    EXPECT_EQ(request.value(13), "");
    EXPECT_EQ(screen->consumerKey(), "C0001");
    // Get hands the consumer on through this global, which a save leaves alone. Activation reads
    // it to pick up a consumer chosen elsewhere.
    EXPECT_EQ(g_sCRMCustNo, "C0001");
    EXPECT_EQ(db.texts(), (QStringList{"crm_customer_master_get  N'C0001'", "crm_customer_demography_get  N'C0001'"}));
    EXPECT_EQ(text("txtName"), "Tan Ah Kow");
    // A street the list lacks is put at its top and chosen.
    auto* street = c<ComboBox>(screen, "cboStreet");
    EXPECT_EQ(street->List(0), "Jalan Tun Razak");
    EXPECT_EQ(street->ListIndex(), 0);

    // With a consumer on screen Get reads him again, whatever the boxes say.
    type("txtName", "Someone Else");
    db.clearCalls();
    screen->cmdGet();
    // Still the one request from the search before, so no second look-up was opened.
    EXPECT_EQ(lookups.requests().size(), 1);
    EXPECT_EQ(db.texts().value(0), "crm_customer_master_get  N'C0001'");
    EXPECT_EQ(text("txtName"), "Tan Ah Kow");

    // After Clear, a cancelled look-up empties the key, the hand-over and the NRIC only.
    screen->cmdClear();
    type("txtNRIC", "S999");
    type("txtName", "Siti");
    // The look-up offers Siti but nothing is chosen. The typed name stays, while S999 goes from
    // the NRIC box.
    lookups.queueCancel({{"C0002", "850505", "Siti"}});
    screen->cmdGet();
    EXPECT_EQ(screen->consumerKey(), "");
    EXPECT_EQ(g_sCRMCustNo, "");
    EXPECT_EQ(text("txtNRIC"), "");
    EXPECT_EQ(text("txtName"), "Siti");
}

// Activation compares the global with the consumer already on screen and reads when they differ.
// Loading again for the same number would throw away what the user has typed.
TEST_F(ConsumerProfiles, ActivationBringsInAnotherScreensConsumerButKeepsWhatIsTypedForTheSameOne)
{
    db.on("crm_customer_master_get", Response::row({"cust_no", "cust_name"}, {"C0001", "Tan Ah Kow"}));
    g_sCRMCustNo = "C0001";
    reactivate(screen);
    EXPECT_EQ(screen->consumerKey(), "C0001");
    EXPECT_EQ(db.count("crm_customer_master_get"), 1);

    type("txtName", "Tan Ah Kow (typed)");
    reactivate(screen);
    EXPECT_EQ(text("txtName"), "Tan Ah Kow (typed)");
    // The count is still one, so the second activation sent no read at all.
    EXPECT_EQ(db.count("crm_customer_master_get"), 1);

    // Replaces the answer for C0001, so the name checked below can only come from a new read.
    db.on("crm_customer_master_get", Response::row({"cust_no", "cust_name"}, {"C0002", "Siti Aminah"}));
    g_sCRMCustNo = "C0002";
    reactivate(screen);
    EXPECT_EQ(text("txtName"), "Siti Aminah");
}

TEST_F(ConsumerProfiles, DeleteAsksFirstAndActsOnTheConsumerOrWarrantyTabOnly)
{
    screen->cmdDelete();
    EXPECT_TRUE(ui().prompts().isEmpty()) << "no consumer: nothing asked";

    loadKey("C0042");
    // The answer has to be queued before Delete, because the question is asked and answered inside
    // that call.
    ui().queueAnswer(platform::vbNo);
    screen->cmdDelete();
    EXPECT_EQ(ui().messages().value(0).prompt, "Delete customer record?");
    // The second button, No, is the default, so pressing Enter by mistake deletes nothing.
    EXPECT_EQ(ui().messages().value(0).style, platform::vbYesNo + platform::vbDefaultButton2);
    EXPECT_EQ(db.count("crm_customer_master_delete"), 0);

    ui().queueAnswer(platform::vbYes);
    db.on("crm_customer_master_delete", Response::status(0, "Consumer C0042 deleted."));
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo("crm_customer_master_delete"),
              QStringList{"crm_customer_master_delete  N'C0042',  N'ADMIN'"});
    EXPECT_EQ(screen->consumerKey(), "");

    // The accepted delete emptied the key. A consumer is loaded again so that the silence below is
    // due to the extension tab and not to a missing consumer.
    loadKey("C0042");
    selectTab(c<controls::TabStrip>(screen, "tabPage"), "EXTENSION");
    ui().clear();
    screen->cmdDelete();
    EXPECT_TRUE(ui().prompts().isEmpty());
}

TEST_F(ConsumerProfiles, ADemographicRowOffersItsGroupsValuesAndTakesTheOneChosen)
{
    auto* value = c<ComboBox>(screen, "cboDemoValue");
    Find_In_List("30-44", value);
    // With no row chosen there is nowhere to put the value, and the grid must stay as it was.
    screen->cboDemoValue_Click();
    auto* grid = c<FlexGrid>(screen, "grdDemography");
    EXPECT_EQ(grid->TextMatrix(1, 1), "") << "no row chosen yet";

    grid->setRow(1);
    grid->setRowSel(1);
    // Takes the code from the first column of the chosen row, shows it in the code box and reads
    // the values of that group.
    screen->grdDemography_Click();
    EXPECT_EQ(db.lastText(), "parameter_get  N'AGE GROUP', NULL,  N'Y',  N'SYSADMIN'");
    EXPECT_EQ(text("txtDemoCode"), "AGE GROUP");
    // No handler is called here: choosing the item is enough to write it into the grid.
    Find_In_List("30-44", value);
    EXPECT_EQ(grid->TextMatrix(1, 1), "30-44");
    EXPECT_TRUE(grid->TextMatrix(1, 0) == "AGE GROUP");
}

TEST_F(ConsumerProfiles, KeyBoxesTakeCapitalsAndThePostCodeFillsTheStreet)
{
    auto* nric = c<TextBox>(screen, "txtNRIC");
    // Keys are sent to the inner editor so that the capitals are made as a user would type them,
    // not through setText.
    QTest::keyClicks(nric->editor(), "s12a");
    EXPECT_EQ(nric->Text(), "S12A");

    db.on("crm_postal_street_get", Response::row({"building_number", "street_name", "building_name"},
                                                 {"10", "Bayfront Avenue", "Marina Bay Sands"}));
    // The country and the post code are the two values of the look-up call, so both are set before
    // the handler runs.
    Find_In_List("SG", c(screen, "cboCountry"));
    type("txtPostCode", "018956");
    // Called directly because setting the text by code does not move the focus out of the box.
    screen->txtPostCode_LostFocus();
    EXPECT_EQ(db.lastText(), "crm_postal_street_get  N'SG',  N'018956'");
    EXPECT_EQ(text("txtBlock"), "10");
    EXPECT_EQ(text("cboStreet"), "Bayfront Avenue");
    EXPECT_EQ(text("txtBuilding"), "Marina Bay Sands");
}

// ---- warranties -----------------------------------------------------------------------------

class Warranties : public ConsumerProfiles {
protected:
    // Starts on the warranty tab with a consumer, a client and one warranty filled in: bought on
    // 31/01/2025, labour covered for one year and parts for two. The month-end dates also serve
    // the extension test. Calls are cleared after the tab is chosen, so its own reads do not
    // count.
    void SetUp() override
    {
        ConsumerProfiles::SetUp();
        loadKey("C0001");
        type("cboClient", "ACME");
        selectTab(c<controls::TabStrip>(screen, "tabPage"), "WARRANTY");
        db.clearCalls();
        type("txtDocRef", "APP-1");
        type("cboItem", "TV-55");
        c<controls::DTPicker>(screen, "txtPurchaseDate")->setValue(QDate(2025, 1, 31));
        type("txtSerial", "SN-1");
        type("cboDealer", "Courts");
        type("txtServiceWarranty", "31/01/2026");
        type("txtPartsWarranty", "31/01/2027");
    }
};

TEST_F(Warranties, SaveSendsTheWarrantyThenItsExtensionAndReloadsTheList)
{
    db.on("crm_warranty_update",
          Response::row({"sqlstatus", "sqlmsg", "warranty_no"}, {0, "Warranty W00000003 added.", "W00000003"}));
    db.on("crm_warranty_extension_update", Response::status(0));
    screen->cmdSave();
    // The order is the warranty, the reload of the list, then the extension, which needs the
    // number W00000003 from the first answer. Both expiry dates travel in the extension call; the
    // warranty call carries only the purchase date. Typed as 31/01/2026, the labour date goes out
    // as {d'2026-01-31'}.
    EXPECT_EQ(db.texts(), (QStringList{
        "crm_warranty_update  N'ACME',  N'C0001', NULL,  N'APP-1',  N'TV-55',  {d'2025-01-31'}, NULL,  N'SN-1',"
        " NULL, NULL,  N'Courts', NULL, NULL,  N'ADMIN'",
        "crm_warranty_customer_get  N'CRMWARRANTY',  N'ACME',  N'C0001'",
        "crm_warranty_extension_update  N'ADMIN',  N'ACME',  N'C0001',  N'W00000003',  N'APP-1', NULL, NULL,"
        "  {d'2026-01-31'},  {d'2027-01-31'}, NULL, NULL, NULL, NULL"}));
    EXPECT_EQ(text("txtWarranty"), "W00000003");
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation);
}

TEST_F(Warranties, ARefusedWarrantyKeepsItsNumberAndSendsNoExtension)
{
    type("txtWarranty", "W-55-0001");
    // The refused answer has a blank number; taking it over would wipe the one the user typed.
    db.on("crm_warranty_update",
          Response::row({"sqlstatus", "sqlmsg", "warranty_no"}, {-1, "Warranty W-55-0001 belongs to another consumer.", ""}));
    screen->cmdSave();
    EXPECT_EQ(text("txtWarranty"), "W-55-0001");
    EXPECT_EQ(db.count("crm_warranty_extension_update"), 0);
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
}

// The extension is checked after the warranty has been saved. A missing reference or an unreadable
// date therefore stops the extension alone, and the user sees Saved before the complaint.
TEST_F(Warranties, TheExtensionWantsADocumentReferenceAndDatesTheWorkstationCanRead)
{
    db.on("crm_warranty_update", Response::row({"sqlstatus", "sqlmsg", "warranty_no"}, {0, "Saved.", "W1"}));
    // One blank, which counts as no reference.
    type("txtDocRef", " ");
    screen->cmdSave();
    EXPECT_EQ(db.count("crm_warranty_update"), 1);
    EXPECT_EQ(ui().prompts(), (QStringList{"Saved.", "Please specify document reference."}));
    EXPECT_EQ(db.count("crm_warranty_extension_update"), 0);

    ui().clear();
    type("txtDocRef", "APP-1");
    // February has no 31st. The service date beside it is good, but one bad date is enough to hold
    // the whole extension back.
    type("txtPartsWarranty", "31/02/2027");
    screen->cmdSave();
    EXPECT_EQ(db.count("crm_warranty_extension_update"), 0);
    EXPECT_TRUE(ui().prompts().last().startsWith("Parts expiry \"31/02/2027\" is not a date."));
}

TEST_F(Warranties, AClickedRowLoadsTheWarrantyWithItsStoredExtendedDates)
{
    auto* grid = c<FlexGrid>(screen, "grdWarranty");
    grid->setRows(2);
    // The grid is filled by hand with a header and one row; the click takes the warranty number
    // from the first column.
    grid->setTextMatrix(1, 0, "W-55-0001");
    grid->setRow(1);
    // The stored labour extension is 30/06/2027, while 15/03/2026 plus 12 months would be
    // 15/03/2027. A load that worked the date out again would therefore be noticed. The parts
    // extension matches its computed date and could not show this.
    db.on("crm_warranty_customer_get",
          Response::row({"warranty_no", "application_no", "item_no", "purchase_date", "service_expiry", "parts_expiry",
                         "warranty_ext_period", "service_expiry_ext", "parts_expiry_ext", "Dealer"},
                        {"W-55-0001", "APP-1001", "TV-55", QDate(2025, 3, 15), QDate(2026, 3, 15), QDate(2027, 3, 15),
                         "12 MONTHS", QDate(2027, 6, 30), QDate(2028, 3, 15), "Harvey"}));
    // The item's description is not in the warranty row and is read by a call of its own.
    db.on("product_description_get", Response::row({"Description"}, {"Television 55 inch"}));
    screen->grdWarranty_Click();
    EXPECT_EQ(db.texts().value(0), "crm_warranty_customer_get  N'CRMWARRANTY',  N'ACME',  N'C0001',  N'W-55-0001'");
    EXPECT_EQ(text("txtDocRef"), "APP-1001");
    EXPECT_EQ(text("txtServiceWarranty"), "15/03/2026");
    EXPECT_EQ(text("cboWarrantyExtPeriod"), "12 MONTHS");
    EXPECT_EQ(text("txtServiceExt"), "30/06/2027") << "the stored date, not the computed one";
    EXPECT_EQ(text("txtKeyExt"), "");
    EXPECT_EQ(text("cboDealer"), "Harvey");
    EXPECT_EQ(text("cboItemDescription"), "Television 55 inch");
    EXPECT_EQ(c<controls::DTPicker>(screen, "txtPurchaseDate")->date(), QDate(2025, 3, 15));
}

TEST_F(Warranties, ChoosingAPeriodExtendsLabourAndPartsByItsMonths)
{
    auto* period = c<ComboBox>(screen, "cboWarrantyExtPeriod");
    // A date typed beforehand, to show that choosing a period empties this box and does not merely
    // leave it blank.
    type("txtKeyExt", "01/01/2030");
    // Choosing the item runs the computation: 31/01/2026 and 31/01/2027 each move on by 12 months.
    Find_In_List("12 MONTHS", period);
    EXPECT_EQ(text("txtServiceExt"), "31/01/2027");
    EXPECT_EQ(text("txtPartsExt"), "31/01/2028");
    EXPECT_EQ(text("txtKeyExt"), "") << "key components are not computed";
    period->setListIndex(0); // the empty first item
    EXPECT_EQ(text("txtServiceExt"), "");
}

// Uses no fixture, so it sets the locale and date format itself. Both are needed because dates are
// read and written as text here, day first.
TEST(ExtensionPeriod, CountsTheLeadingNumberInMonthsAndKeepsMonthEnds)
{
    vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    g_sDateFormat = QStringLiteral("Short Date");
    struct Case {
        const char* period;
        const char* expiry;
        const char* extended;
    };
    // The months are added in one step and the day is cut only in the target month. 29/02/2016
    // plus 13 months gives 29/03/2017; going through 28/02/2017 on the way would lose a day and
    // give 28/03/2017.
    const Case cases[] = {
        {"12 MONTHS", "31/01/2015", "31/01/2016"},
        {"12 MONTHS", "15/03/2015", "15/03/2016"},
        {"1 MONTH", "31/01/2015", "28/02/2015"},   // a shorter month: its last day
        {"1 MONTH", "31/01/2016", "29/02/2016"},   // leap year
        {"13 MONTHS", "29/02/2016", "29/03/2017"}, // the day kept
        {"1 YEAR", "10/05/2020", "10/06/2020"},    // the unit word is not read: months
        {"1.5 MONTHS", "10/05/2020", "10/07/2020"}, // halves to the even neighbour
        {"2.5 MONTHS", "10/05/2020", "10/07/2020"},
        {"12", "31/01/2015", ""},                  // no blank
        {" 12 MONTHS", "31/01/2015", ""},          // a blank first
        {"", "31/01/2015", ""},
        {"0 MONTHS", "31/01/2015", ""},
        {"40000 MONTHS", "31/01/2015", ""},
        {"12 MONTHS", "", ""},                     // no expiry: left open
        {"12 MONTHS", "next year", ""},
    };
    for (const Case& c : cases) {
        // Names the period and expiry in a failure, since all cases share the one check below.
        SCOPED_TRACE(std::string(c.period) + " / " + c.expiry);
        const int months = crm::extensionMonths(QString::fromLatin1(c.period));
        // A period that yields no months never reaches extendedDate and counts as a blank result.
        // With 12 months and the expiry "next year" the call is made, and the blank comes from
        // extendedDate itself.
        const QString extended = months > 0 ? crm::extendedDate(QString::fromLatin1(c.expiry), months) : QString();
        EXPECT_EQ(extended, QString::fromLatin1(c.extended));
    }
    // The locale was set outside any fixture, so it is put back here for the tests that follow.
    platform::resetWorkstationLocale();
}

} // namespace
