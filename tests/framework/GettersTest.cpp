// Party, parameter and reference getters, the validators and their messages, and the two
// fillers of address controls.

#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using controls::ComboBox;
using controls::TextBox;
using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

namespace {
// A multi-line box holds its lines with line feeds alone.
QString lines(const QString& text)
{
    // Works on a copy because QString's replace edits in place and the argument is const; "a\r\nb"
    // comes back as "a\nb".
    return QString(text).replace("\r\n", "\n");
}
} // namespace

// Every call here gets an empty answer, so the returned values are ignored and only the recorded
// texts count. They are compared as a whole list, which fixes the order of the calls, the blanks
// between arguments and the number of statements each getter sends.
TEST(Getters, CallTextsOfTheValueGetters)
{
    // The user group travels as the last argument of parameter_get, so it has to be set before
    // Get_Parameter_Desc runs.
    g_oLogin->setUser_Group("SUPERVISOR");
    RecordingDatabase db;
    db.setDefault(Response::empty());
    Get_Customer_Name("DEMO", "CUST01");
    Get_Account_Company_Name("TORVEKA");
    Get_Parameter_Description("country", "MY");
    Get_Parameter_Value("OPTION_TYPE", "frmX");
    // Unlike Get_Parameter_Description, which sends "country" as given, this getter turns the
    // parameter name into upper case and adds two arguments, N'Y' and the user group.
    Get_Parameter_Desc("country", "MY");
    Get_Exchange_Rate("DEMO", "SGD", "MYR");
    // The date is the second argument here but the last one in the call text, where it goes out as
    // the date literal {d'2024-06-01'} after the bill code.
    Get_Tax_Rate("TORVEKA", QDate(2024, 6, 1), "STORAGE");
    // The empty fourth argument does not stop the call; it is sent as NULL.
    Get_Address_Composite("CUSTOMER", "DEMO", "CUST01", "");
    EXPECT_EQ(db.texts(), (QStringList{
                              "customer_master_field_get  N'DEMO',  N'CUST01', 'customer_name'",
                              "acc_company_get  N'TORVEKA'",
                              "get_parameters  N'country',  N'MY'",
                              "get_parameters  N'OPTION_TYPE',  N'frmX'",
                              "parameter_get  N'COUNTRY',  N'MY',  N'Y',  N'SUPERVISOR'",
                              "get_exchange_rate  N'DEMO',  N'SGD',  N'MYR'",
                              "tax_rate_bill_code_get  N'TORVEKA',  N'STORAGE',  {d'2024-06-01'}",
                              "address_composite_get  N'CUSTOMER',  N'DEMO',  N'CUST01', NULL",
                          }));
}

// An empty string and a string of blanks take different paths: the first returns "" before the
// database is asked, the second passes that check and is then sent as NULL.
TEST(Getters, EmptyArgumentsSendNothingButBlanksDo)
{
    RecordingDatabase db;
    db.setDefault(Response::empty());
    EXPECT_EQ(Get_Supplier_Name("DEMO", ""), "");
    EXPECT_EQ(Generic_Get("DEMO", "", "client_master", "client"), "");
    EXPECT_TRUE(db.texts().isEmpty());

    Get_Supplier_Name("DEMO", " ");
    // The arguments are sent in another order: table, field, key column, key value. The blank
    // field becomes NULL, while the blank key column is replaced by N'client' for the table
    // client_master.
    Generic_Get("DEMO", " ", "client_master", "  ");
    EXPECT_EQ(db.texts(), (QStringList{"get_supplier  N'DEMO', NULL",
                                       "generic_sp_get  N'client_master', NULL,  N'client',  N'DEMO'"}));

    // The first column whatever its name.
    db.on("generic_sp_get", Response::row({"anything", "second"}, {"Demo Trading Co", "x"}));
    EXPECT_EQ(Generic_Get("DEMO", "client_name", "client_master", ""), "Demo Trading Co");
}

// The result is a QVariant so that a caller can tell two cases apart: without a row it is invalid,
// and with a row whose zone is null it is valid and reads as an empty string. Testing the text
// alone would merge the two.
TEST(Getters, DeliveryZoneHasNoValueWithoutARow)
{
    RecordingDatabase db;
    db.on("delivery_route_postal_default", Response::empty());
    const QVariant none = Get_Delivery_Zone("MY", "99999");
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(db.lastText(), "delivery_route_postal_default  N'MY',  N'99999'");
    db.on("delivery_route_postal_default", Response::row({"delivery_zone"}, {QVariant()}));
    const QVariant blank = Get_Delivery_Zone("MY", "50088");
    EXPECT_TRUE(blank.isValid());
    EXPECT_EQ(blank.toString(), "");
}

// A rate of 0 is ambiguous, so the flag has to be read with it. No row gives 0 with the flag true,
// a row with a null rate gives 0 with the flag false, and the text "8" is converted to the number
// 8 with the flag true.
TEST(Getters, TaxRateIsPassing)
{
    RecordingDatabase db;
    // Starting from false makes the first check prove that the getter writes the flag itself, even
    // when no row comes back.
    bool ok = false;
    db.on("tax_rate_bill_code_get", Response::empty());
    EXPECT_EQ(Get_Tax_Rate("TORVEKA", "2024-06-01", "STORAGE", &ok), 0);
    EXPECT_TRUE(ok);
    db.on("tax_rate_bill_code_get", Response::row({"tax_rate"}, {QVariant()}));
    EXPECT_EQ(Get_Tax_Rate("TORVEKA", "2024-06-01", "STORAGE", &ok), 0);
    EXPECT_FALSE(ok);
    db.on("tax_rate_bill_code_get", Response::row({"tax_rate"}, {"8"}));
    EXPECT_EQ(Get_Tax_Rate("TORVEKA", "2024-06-01", "STORAGE", &ok), 8);
    EXPECT_TRUE(ok);
}

// Both validators accept a count of exactly 1, whether it arrives as a number or as text. A count
// of 2 fails just as 0 or a missing row does, so a duplicate code is not accepted as existing.
TEST(Validators, CustomerAndSupplierCountsMustBeOne)
{
    g_sAppTitle = "Warehouse Management System";
    RecordingDatabase db;
    const std::pair<Response, bool> cases[] = {
        {Response::row({"nCount"}, {1}), true}, {Response::row({"nCount"}, {"1"}), true},
        {Response::row({"nCount"}, {2}), false}, {Response::row({"nCount"}, {0}), false},
        {Response::empty(), false}};
    for (const auto& [answer, expected] : cases) {
        // Messages pile up between cases, and without clearing them the second failing case would
        // find four instead of two.
        scriptedUi().clear();
        db.on("customer_count_check", answer);
        db.on("supplier_count_check", answer);
        EXPECT_EQ(Customer_Exists("DEMO", "CUST01"), expected);
        EXPECT_EQ(Supplier_Exists("DEMO", "SUP01"), expected);
        if (expected) {
            EXPECT_TRUE(scriptedUi().messages().isEmpty());
            continue;
        }
        // A failed validator shows one message. The customer check runs first, so its message is
        // at index 0 and the supplier's at index 1. The size is asserted because the lines below
        // index into the list.
        ASSERT_EQ(scriptedUi().messages().size(), 2);
        EXPECT_EQ(scriptedUi().messages()[0].prompt, "Invalid Customer Code");
        EXPECT_EQ(scriptedUi().messages()[1].prompt, "Invalid Supplier Code");
        EXPECT_EQ(scriptedUi().messages()[0].style, platform::vbInformation);
        EXPECT_EQ(scriptedUi().messages()[0].title, "Warehouse Management System");
    }
    EXPECT_EQ(db.texts().first(), "customer_count_check  N'DEMO',  N'CUST01'");
}

TEST(Validators, StatusValidators)
{
    RecordingDatabase db;
    // The status answer carries a message and a further detail, and both have to end up in the
    // same single prompt.
    db.on("validate_wi_import", Response::status(5, "File already imported.", "Imported yesterday."));
    EXPECT_FALSE(Validate_WI_Import("WI0001.CSV"));
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("File already imported."));
    EXPECT_TRUE(scriptedUi().prompts().first().contains("Imported yesterday."));

    scriptedUi().clear();
    // Without a status row the import is refused silently. The message list was cleared just
    // before, so the empty check further down covers this refusal as well as the success with
    // status 0.
    db.on("validate_wi_import", Response::empty());
    EXPECT_FALSE(Validate_WI_Import("WI0001.CSV"));
    db.on("validate_wi_import", Response::status(0));
    EXPECT_TRUE(Validate_WI_Import("WI0001.CSV"));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    struct Case {
        int status;
        bool expected;
        int messages;
    };
    // The sign of the status decides the result: -100 and -1 fail, 0 and 100 pass. A message
    // appears for -100 but not for -1, although both carry the same text, so a false result does
    // not imply that the user was told.
    for (const Case& c : {Case{-100, false, 1}, Case{-1, false, 0}, Case{0, true, 0}, Case{100, true, 0}}) {
        scriptedUi().clear();
        db.on("value_add_activity_get", Response::status(c.status, "No value added services."));
        EXPECT_EQ(Check_Value_Add_Activity("DEMO"), c.expected) << c.status;
        EXPECT_EQ(scriptedUi().messages().size(), c.messages) << c.status;
    }
    EXPECT_EQ(db.lastText(), "value_add_activity_get  N'DEMO', NULL");
    // The earlier calls are dropped so that the empty list below speaks for the blank client
    // alone, which returns false without asking the database.
    db.clearCalls();
    EXPECT_FALSE(Check_Value_Add_Activity("  "));
    EXPECT_TRUE(db.texts().isEmpty());

    // The status may come as text; "0" counts as success like the number 0.
    db.on("validate_procedure", Response::status("0"));
    EXPECT_TRUE(Validate_Procedure("email_receipt_send"));
    EXPECT_EQ(db.lastText(), "validate_procedure  N'email_receipt_send'");
    db.on("validate_procedure", Response::empty());
    EXPECT_FALSE(Validate_Procedure("email_receipt_send"));
}

TEST(Validators, CustomerInfoKeepsTheNameApartFromANullClient)
{
    RecordingDatabase db;
    // The row alone decides: it holds no count or status column, and the check still succeeds.
    db.on("get_customer_info", Response::row({"Customer"}, {"CUST01"}));
    EXPECT_TRUE(Customer_Info_Exists("DEMO", "CUST01"));
    // This call text has one blank after the procedure name where the other getters' texts have
    // two. The comparison is exact, so the difference has to be kept.
    EXPECT_EQ(db.lastText(), "get_customer_info N'DEMO',  N'CUST01'");
    // An empty client does not end the check early; the call still goes out, with NULL in the
    // client's place.
    Customer_Info_Exists("", "CUST01");
    EXPECT_EQ(db.lastText(), "get_customer_info NULL,  N'CUST01'");
    db.on("get_customer_info", Response::empty());
    EXPECT_FALSE(Customer_Info_Exists("DEMO", "NONE"));
}

// A null control pointer means that the form has no such box. For building, third street line and
// town the text then moves into the street box, so the block changes with the controls passed.
TEST(Fillers, EntityDetailsPutMissingLinesIntoTheStreet)
{
    RecordingDatabase db;
    db.on("entity_master_get",
          Response::row({"entity_name", "Street", "Building", "Street3", "Town", "Country", "Phone"},
                        {"DHL Express", "Lot 3, Jalan Kargo", QVariant(), QVariant(), "Sepang", "MY", "+60 3"}));
    TextBox name;
    TextBox street(nullptr, true);
    controls::Label country;
    TextBox phone;
    Show_Entity_Details("DHL", &name, &street, nullptr, nullptr, nullptr, nullptr, &country, nullptr, &phone,
                        nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(db.lastText(), "entity_master_get  N'DHL'");
    EXPECT_EQ(name.Text(), "DHL Express");
    // Four lines are joined: the street, an empty building, an empty third line and the town. Null
    // columns still take up a line, which gives three line breaks between "Lot 3, Jalan Kargo" and
    // "Sepang".
    EXPECT_EQ(street.Text(), lines("Lot 3, Jalan Kargo\r\n\r\n\r\nSepang"));
    EXPECT_EQ(country.Caption(), "MY");
    EXPECT_EQ(phone.Text(), "+60 3");

    // With its own town control the street block holds only the missing lines.
    TextBox town;
    Show_Entity_Details("DHL", nullptr, &street, nullptr, nullptr, &town, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr);
    // The town has left the block but the two empty lines stay, hence two trailing breaks. Country
    // and phone have no control in this call either, yet they are not added to the street.
    EXPECT_EQ(street.Text(), lines("Lot 3, Jalan Kargo\r\n\r\n"));
    EXPECT_EQ(town.Text(), "Sepang");

    // A blank code returns before the query and before any control is touched, so an earlier name
    // stays in its box.
    db.clearCalls();
    name.setText("unchanged");
    Show_Entity_Details("  ", &name, &street, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(name.Text(), "unchanged");
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST(Fillers, PostalStreetLookup)
{
    RecordingDatabase db;
    const QStringList columns = {"building_number", "street_name", "building_name"};
    ComboBox street(nullptr, 0);
    street.AddItem("Orchard Road");
    street.AddItem("Bayfront Avenue");
    TextBox block;
    TextBox building;
    building.setText("kept");

    // Values are trimmed before use. "Bayfront Avenue " therefore matches the item at index 1,
    // which is selected without adding another, and the building of two blanks counts as missing
    // and leaves "kept" alone.
    db.on("crm_postal_street_get", Response::row(columns, {" 10 ", "Bayfront Avenue ", "  "}));
    EXPECT_TRUE(Postal_Street_Lookup("SG", "018956", &block, &street, &building));
    EXPECT_EQ(db.lastText(), "crm_postal_street_get  N'SG',  N'018956'");
    EXPECT_EQ(block.Text(), "10");
    EXPECT_EQ(street.ListIndex(), 1);
    EXPECT_EQ(street.ListCount(), 2);
    EXPECT_EQ(building.Text(), "kept");

    // A street that is not in the list is inserted at the front and selected, so the count goes
    // from 2 to 3. The null building number leaves the "10" of the previous lookup in the block
    // box.
    db.on("crm_postal_street_get", Response::row(columns, {QVariant(), "Raffles Place", "One Raffles"}));
    EXPECT_TRUE(Postal_Street_Lookup("SG", "048616", &block, &street, &building));
    EXPECT_EQ(street.ListCount(), 3);
    EXPECT_EQ(street.List(0), "Raffles Place");
    EXPECT_EQ(street.ListIndex(), 0);
    EXPECT_EQ(block.Text(), "10");
    EXPECT_EQ(building.Text(), "One Raffles");

    // The street target may also be a text box, which simply receives the name; the building
    // control can be left out.
    TextBox streetText;
    EXPECT_TRUE(Postal_Street_Lookup("SG", "048616", &block, &streetText));
    EXPECT_EQ(streetText.Text(), "Raffles Place");

    db.clearCalls();
    // A blank postal code makes no call and still returns true, so true does not prove that an
    // address was found.
    EXPECT_TRUE(Postal_Street_Lookup("SG", " ", &block, &streetText));
    EXPECT_TRUE(db.texts().isEmpty());
}

// ---- end to end ------------------------------------------------------------------------

class GettersOnServer : public testsupport::ServerTest {};

// Here the getters' results come from the server fixture's data instead of scripted answers, so
// these values depend on the rows held there.
TEST_P(GettersOnServer, PartiesAndReferences)
{
    EXPECT_EQ(Get_Customer_Name("DEMO", "CUST01"), "Kedai Runcit Maju");
    EXPECT_EQ(Get_Supplier_Name("ACME", "SUP01"), "Acme Manufacturing");
    EXPECT_EQ(Get_Account_Company_Name("TORVEKA"), "Torveka Logistics Sdn Bhd");
    EXPECT_EQ(Get_Parameter_Description("COUNTRY", "SG"), "Singapore");
    EXPECT_EQ(Get_Parameter_Value("CURRENCY", "USD"), "4.4");
    EXPECT_EQ(Get_Parameter_Desc("grade", "B"), "Damaged packaging");
    EXPECT_EQ(Get_Delivery_Zone("MY", "50088").toString(), "KL-CENTRAL");
    EXPECT_FALSE(Get_Delivery_Zone("MY", "99999").isValid());
    EXPECT_EQ(Get_Address_Composite("CUSTOMER", "DEMO", "CUST01", ""),
              "Kedai Runcit Maju\r\n3 Jalan Pasar\r\nKuala Lumpur\r\nMY");
    // Rates depend on the client: ACME has 4.35 for USD to MYR, while DEMO's MYR to USD is the
    // reciprocal of 4.4, about 0.227.
    EXPECT_DOUBLE_EQ(Get_Exchange_Rate("DEMO", "SGD", "MYR"), 3.1);
    EXPECT_DOUBLE_EQ(Get_Exchange_Rate("ACME", "USD", "MYR"), 4.35);
    EXPECT_DOUBLE_EQ(Get_Exchange_Rate("DEMO", "MYR", "USD"), 1 / 4.4);
    // The date picks the rate in force, 6 in 2020 and 8 on 2024-06-01, and may be passed as a
    // QDate or as text.
    EXPECT_DOUBLE_EQ(Get_Tax_Rate("TORVEKA", QDate(2020, 1, 1), "STORAGE"), 6);
    EXPECT_DOUBLE_EQ(Get_Tax_Rate("TORVEKA", "2024-06-01", "STORAGE"), 8);
    EXPECT_EQ(Generic_Get("DEMO", "client_name", "client_master", ""), "Demo Trading Co");
    EXPECT_EQ(Generic_Get("WH01", "description", "warehouse", "warehouse"), "Main Warehouse");

    EXPECT_TRUE(Customer_Info_Exists("DEMO", "CUST02"));
    EXPECT_TRUE(Customer_Exists("DEMO", "CUST02"));
    EXPECT_TRUE(Supplier_Exists("DEMO", "SUP02"));
    EXPECT_TRUE(Validate_Procedure("get_next_seq"));
    EXPECT_TRUE(Validate_WI_Import("WI0001.CSV"));
    EXPECT_TRUE(Check_Value_Add_Activity("DEMO"));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    // An unknown procedure is reported through the return value only, without a message.
    EXPECT_FALSE(Validate_Procedure("no_such_procedure"));
    EXPECT_TRUE(Check_Value_Add_Activity("ACME")) << "the ad-hoc lines of its quotation";
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    EXPECT_FALSE(Check_Value_Add_Activity("NEWCO"));
    ASSERT_EQ(scriptedUi().messages().size(), 1);

    TextBox name;
    TextBox street(nullptr, true);
    TextBox town;
    TextBox currency;
    Show_Entity_Details("AGT01", &name, &street, nullptr, nullptr, &town, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, &currency);
    EXPECT_EQ(name.Text(), "Harbour Forwarding Agency");
    // Building and third street line have no control here, so their two empty lines follow the
    // street.
    EXPECT_EQ(street.Text(), lines("22 Jalan Pelabuhan\r\n\r\n"));
    EXPECT_EQ(town.Text(), "Port Klang");
    EXPECT_EQ(currency.Text(), "MYR");
}

// A refused read looks like an empty result to the caller: the getter returns "" and one message
// is shown. The cases cover refused tables, a refused field of user_profile and a field argument
// that is not a plain column name.
TEST_P(GettersOnServer, GenericGetterRefusesWhatItMustNotRead)
{
    QTemporaryDir temp;
    // User files go to a folder that is deleted when temp goes out of scope, so temp has to live
    // until the last call.
    platform::setUserFilesFolder(temp.path());
    for (const char* table : {"server_account", "installation", "sqlite_master", "no_such_table"}) {
        scriptedUi().clear();
        // Each refused call asks once, so exactly one answer is queued before each of them.
        scriptedUi().queueAnswer(platform::vbNo); // the error log's question
        EXPECT_EQ(Generic_Get("warehousedbo", "uid", table, "uid"), "") << table;
        EXPECT_EQ(scriptedUi().messages().size(), 1) << table;
    }
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbNo);
    EXPECT_EQ(Generic_Get("ADMIN", "password_hash", "user_profile", "userid"), "");
    scriptedUi().queueAnswer(platform::vbNo);
    // The field argument holds a double quote and further SQL. It yields "" instead of the
    // client's name, and its message is the second since the last clear.
    EXPECT_EQ(Generic_Get("DEMO", "client_name\" FROM client --", "client_master", ""), "");
    EXPECT_EQ(scriptedUi().messages().size(), 2);
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so the suite has to
// be named here.
TORVEKA_ON_BOTH_ENGINES(GettersOnServer);
