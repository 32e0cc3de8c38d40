// Location, zone, stock-status, asset, field-size and checksum checks, and the plain
// procedure name every stored name passes before it heads a call.

#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;
using testsupport::scriptedUi;

// Runs the check functions against a recording database that returns scripted rows, then a few of
// them against a real server. The scripted tests compare both the answer and the exact SQL text
// sent, so argument order, quoting and spacing are part of what is fixed here. Message boxes land
// in a scripted UI, where the tests count and read them. A response set with db.on is replaced by
// the next one for the same procedure, which lets a single test walk through several answers.
TEST(Checks, LocationAvailable)
{
    RecordingDatabase db;
    // A location of blanks counts as available, and the empty text list proves that no query was
    // sent.
    EXPECT_TRUE(Location_Available("WH01", "   "));
    EXPECT_TRUE(db.texts().isEmpty());

    // Only the exact text AVAIL passes: the comparison is case-sensitive, and a null status counts
    // as not available.
    const std::pair<QVariant, bool> cases[] = {{"AVAIL", true}, {"avail", false}, {"FULL", false},
                                               {QVariant(), false}};
    for (const auto& [status, expected] : cases) {
        db.on("location_status_get", Response::row({"Status"}, {status}));
        EXPECT_EQ(Location_Available("WH01", "A-01-01-1"), expected);
    }
    db.on("location_status_get", Response::empty());
    EXPECT_FALSE(Location_Available("WH01", "A-01-01-1"));
    EXPECT_EQ(db.lastText(), "location_status_get  N'WH01',  N'A-01-01-1'");
}

TEST(Checks, ZonesWithoutLocations)
{
    g_sAppTitle = "Warehouse Management System";
    RecordingDatabase db;
    // A blank warehouse ends the check before the database is asked.
    EXPECT_FALSE(Check_Zone_Locations(" ", ""));
    EXPECT_TRUE(db.texts().isEmpty());

    db.on("zone_no_location_check", Response::empty());
    EXPECT_FALSE(Check_Zone_Locations("WH01", " "));
    // A blank zone is left out of the call altogether instead of being sent as an empty string.
    EXPECT_EQ(db.lastText(), "zone_no_location_check  N'WH01'");
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    db.on("zone_no_location_check", Response::rows({"Zone"}, {{"A1"}, {"B2"}, {"C3"}}));
    // True means that zones without locations were found, so callers must read it as a problem.
    // The zone names A1, B2 and C3 are joined by spaces into one message.
    EXPECT_TRUE(Check_Zone_Locations("WH01", "X"));
    EXPECT_EQ(db.lastText(), "zone_no_location_check  N'WH01',  N'X'");
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    const testsupport::RecordedMessage& box = scriptedUi().messages().first();
    EXPECT_EQ(box.prompt, QString("Following Zones have not being assigned locations  - A1 B2 C3") + QChar(13)
                              + QChar(13)
                              + "Please assign locations to zone else delete. Otherwise putaway assign may fail.");
    EXPECT_EQ(box.style, platform::vbCritical);
    EXPECT_EQ(box.title, "Warehouse Management System");
}

TEST(Checks, NumbersReadFromTheServer)
{
    RecordingDatabase db;
    g_oLogin->setUser_ID("USER1");

    // The count may arrive as a number or as text: 0 gives false, "3" gives true. Spelling out the
    // pair type in the first entry fixes the element type for the whole list.
    for (const auto& [count, expected] : {std::pair<QVariant, bool>{0, false}, {"3", true}}) {
        db.on("client_stock_status_count", Response::row({"iCount"}, {count}));
        EXPECT_EQ(Client_Stock_Status_Exists("DEMO", "STOCKTAKE"), expected);
    }
    db.on("client_stock_status_count", Response::empty());
    EXPECT_FALSE(Client_Stock_Status_Exists("DEMO", "STOCKTAKE"));
    // The logged-in user's ID goes first, which is why the test sets it beforehand.
    EXPECT_EQ(db.lastText(), "client_stock_status_count  N'USER1',  N'DEMO',  N'STOCKTAKE'");

    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Empty text and null
    // both read as 0.
    for (const auto& [load, expected] : {std::pair<QVariant, int>{"12.5", 12}, {"13.5", 14}, {"", 0}, {QVariant(), 0}}) {
        db.on("asset_data_get", Response::row({"load_unit"}, {load}));
        EXPECT_EQ(Get_Asset_Load_Unit("VESSEL", "MV-SENTOSA"), expected);
    }
    // The arguments are sent in reverse: the asset comes before its type, after two NULLs.
    EXPECT_EQ(db.lastText(), "asset_data_get NULL, NULL,  N'MV-SENTOSA',  N'VESSEL'");
    db.on("asset_data_get", Response::empty());
    EXPECT_EQ(Get_Asset_Load_Unit("VESSEL", "NONE"), 0);

    bool ok = false;
    db.on("field_size_get", Response::row({"field_size"}, {50}));
    EXPECT_EQ(Get_Field_Size("CLIENT_MASTER", "EMAIL", &ok), 50);
    EXPECT_TRUE(ok);
    EXPECT_EQ(db.lastText(), "field_size_get  N'CLIENT_MASTER',  N'EMAIL'");
    // No row, text that is no number, and 70000 all give size 0 with ok false. Since ok is true on
    // entry, the first pass proves that the function clears it.
    for (const Response& failing : {Response::empty(), Response::row({"field_size"}, {"wide"}),
                                    Response::row({"field_size"}, {70000})}) {
        db.on("field_size_get", failing);
        EXPECT_EQ(Get_Field_Size("CLIENT_MASTER", "EMAIL", &ok), 0);
        EXPECT_FALSE(ok);
    }

    // Unlike the field size, a missing row is a valid checksum of 0. The loop above left ok false,
    // so the call itself must set it to true.
    db.on("order_checksum_get", Response::empty());
    EXPECT_EQ(Get_Order_Checksum("RECEIPT", "DEMO", "RC0001", &ok), 0);
    EXPECT_TRUE(ok);
    db.on("order_checksum_get", Response::row({"check_sum"}, {1234.5}));
    EXPECT_EQ(Get_Order_Checksum("RECEIPT", "DEMO", "RC0001"), 1234.5);
    EXPECT_EQ(db.lastText(), "order_checksum_get  N'RECEIPT',  N'DEMO',  N'RC0001'");
}

TEST(Checks, WarehouseDescriptionPutsTheDefaultPointerBack)
{
    RecordingDatabase db;
    db.on("get_warehouse", Response::empty());
    {
        framework::WaitCursor hourglass;
        EXPECT_EQ(Get_Warehouse_Description("WH09"), "");
        // Checked while the hourglass is still in scope, so it is the function, not the WaitCursor
        // destructor, that removed the override cursor, even though no row was found.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    db.on("get_warehouse", Response::row({"Description"}, {"Main Warehouse"}));
    EXPECT_EQ(Get_Warehouse_Description("WH01"), "Main Warehouse");
    EXPECT_EQ(db.lastText(), "exec get_warehouse  N'WH01'");
}

TEST(Checks, PlainProcedureNames)
{
    // A name may start with a letter or underscore and hold one dot, as in dbo.email_receipt_send.
    // Two dots, a leading digit, a space even at the end, quotes, semicolons and the non-ASCII ö
    // are refused.
    const std::pair<const char*, bool> cases[] = {
        {"email_receipt_send", true}, {"dbo.email_receipt_send", true}, {"_x1", true},
        {"", false}, {"1proc", false}, {"proc name", false}, {"proc;drop", false},
        {"proc'--", false}, {"a.b.c", false}, {"proc ", false}, {"exec proc", false}, {"pröc", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(framework::isPlainProcedureName(name), expected) << name;

    EXPECT_TRUE(framework::requirePlainProcedureName("email_receipt_send"));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    // The second argument names the setting in the message shown on refusal; a valid name shows
    // none.
    EXPECT_FALSE(framework::requirePlainProcedureName("x; shutdown", "E-mail procedure"));
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().prompts().first().contains("E-mail procedure name is not valid."));
}

// ---- end to end ------------------------------------------------------------------------

class ChecksOnServer : public testsupport::ServerTest {};

// The expected values are rows of the demo data, so changing that data means changing them here
// too.
TEST_P(ChecksOnServer, AnswersOfTheDemoInstallation)
{
    EXPECT_TRUE(Location_Available("WH01", "A-01-01-1"));
    EXPECT_FALSE(Location_Available("WH01", "Z-99"));
    EXPECT_FALSE(Check_Zone_Locations("WH01", ""));
    EXPECT_EQ(Get_Warehouse_Description("WH02"), "Overflow Warehouse");
    EXPECT_FALSE(Client_Stock_Status_Exists("DEMO", "STOCKTAKE")); // the last count is closed
    EXPECT_EQ(Get_Asset_Load_Unit("VESSEL", "MV-SENTOSA"), 120);
    EXPECT_EQ(Get_Field_Size("PRODUCT_MASTER", "DESCRIPTION"), 60);
    bool ok = true;
    EXPECT_EQ(Get_Order_Checksum("RECEIPT", "DEMO", "RC0001", &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

// A TEST_P body runs only once its suite is instantiated, so the fixture has to be named here.
TORVEKA_ON_BOTH_ENGINES(ChecksOnServer);
