// The list fillers: the call each one sends and the items it adds (one table), the
// special rules of the fillers that do more, and a few fillers end to end against the
// demo installation.

#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "framework/Globals.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/UiServices.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using controls::ComboBox;
using testsupport::RecordingDatabase;
using testsupport::Response;

// Runs the list fillers against scripted answers and compares the statement sent, the items added
// and the item selected. FillerTableTest takes plain fillers through one table, while
// FillerRulesTest and BillGroupTest cover locking, fall backs, failures and access levels. The
// fillers also read and write globals such as the signed-on user, the current client and the
// client warehouse, so a test sets those it depends on before the call. FillersOnServerTest then
// fills lists from the demo data, with no scripted answers. Items are read back through
// framework::lists, which serves combo boxes and list boxes alike.
QStringList itemsOf(const QWidget* list)
{
    QStringList out;
    for (int i = 0; i < framework::lists::count(list); ++i)
        out << framework::lists::item(list, i);
    return out;
}

// The user and group set here turn up in the expected statements, such as N'ADMIN' and
// N'SYSADMIN'. The login object is global and keeps the level, so a test that signs on at 20 or 30
// leaves it for the next one to set again.
void signOn(long level = 50)
{
    g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
    g_oLogin->setUser_Group(QStringLiteral("SYSADMIN"));
    g_oLogin->setAccessLvl(level);
}

// ---- every filler: the call and the items ------------------------------------------------

struct FillerCase {
    // Also becomes the test's name in Google Test, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Hides the different parameter lists of the fillers. Where a filler returns a bool, most of
    // the wrappers check it inside the lambda.
    std::function<void(QWidget*)> fill;
    // Compared as a whole, so spacing counts: two blanks before most N'...' arguments, NULL for
    // some arguments left blank, and for the parameter filler the name in capitals, "grade"
    // becoming N'GRADE'.
    QString call;
    // The column names are part of the test, as a filler reads its value by name and adds nothing
    // when the name is missing.
    QStringList columns;
    QList<QVariantList> rows;
    // Not always the rows one to one. Load_Generic_List trims "  Jalan Besar ", skips the null and
    // keeps the empty text. The station and shipment fillers can put an empty item in front.
    QStringList items;
    // Index expected after the fill, or -1 when nothing is selected. With a leading empty item it
    // may be 1, as for whse_station, where the first real station is chosen, or 0, as for
    // shipment, where the empty item is.
    int selected;
};

// Readable in the test list and in failure messages.
void PrintTo(const FillerCase& c, std::ostream* os) { *os << c.name; }

// Has no shared state, so the test body sets up the login, the warehouse and the database for each
// row of the table.
class FillerTableTest : public ::testing::TestWithParam<FillerCase> {};

TEST_P(FillerTableTest, SendsItsCallAndListsTheRows)
{
    const FillerCase& c = GetParam();
    signOn();
    g_sClientWarehouse = QStringLiteral("WH01");
    RecordingDatabase db;
    // The same answer is given to whatever is sent, so a wrong statement shows up in the
    // comparison of texts and not as a missing answer.
    db.setDefault(Response::rows(c.columns, c.rows));
    ComboBox combo(nullptr, 2);
    // An old item that is also selected: a filler that forgot to clear the list would leave
    // "stale" among the items.
    combo.AddItem(QStringLiteral("stale"));
    combo.setListIndex(0);

    c.fill(&combo);

    // Comparing the whole list of texts also proves that no second statement was sent.
    EXPECT_EQ(db.texts(), QStringList{c.call});
    EXPECT_EQ(itemsOf(&combo), c.items);
    EXPECT_EQ(combo.ListIndex(), c.selected);
    // Holds for the cases without rows too: for these fillers an empty answer is no reason for a
    // message.
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// Shared by the two customer cases, which send the same statement and differ only in whether the
// name is shown after the code. A null name leaves the code with its padding.
const QStringList kCustomer{"Customer", "customer_name"};

// The product_uom cases belong together. Units A, B, A list A once and leave it selected, A, B
// without a repeat selects nothing, and repeated empty units are all kept. The pairs ending in
// _none show what an empty answer does: whse_station adds not even its empty item, while shipment
// still adds and selects one. A new filler needs one line here if it sends a single statement and
// shows no message; otherwise it belongs in the rules below.
INSTANTIATE_TEST_SUITE_P(
    Fillers, FillerTableTest,
    ::testing::Values(
        FillerCase{"client_all", [](QWidget* l) { Load_Client_Combo(l, "  "); }, "get_client",
                   {"Client"}, {{"ACME"}, {"DEMO"}}, {"ACME", "DEMO"}, 0},
        FillerCase{"client_group", [](QWidget* l) { Load_Client_Combo(l, "SYSADMIN"); },
                   "exec get_group_clients  N'SYSADMIN'", {"Client"}, {{"ACME"}, {"DEMO"}},
                   {"ACME", "DEMO"}, 0},
        FillerCase{"customer", [](QWidget* l) { Load_Customer_Combo(l, "DEMO", false); },
                   "customer_master_field_get  N'DEMO', '', 'customer, customer_name' ", kCustomer,
                   {{"CUST01", "Maju"}, {"CUST02", QVariant()}}, {"CUST01", "CUST02"}, -1},
        FillerCase{"customer_names", [](QWidget* l) { Load_Customer_Combo(l, "DEMO", true); },
                   "customer_master_field_get  N'DEMO', '', 'customer, customer_name' ", kCustomer,
                   {{"CUST01", "Maju"}, {"CUST02", QVariant()}},
                   {"CUST01          Maju", "CUST02          "}, -1},
        FillerCase{"customer_group", [](QWidget* l) { Load_Customer_Group_Combo(l, "DEMO"); },
                   "customer_master_field_get  N'DEMO', '', 'customer_group' ", {"customer_group"},
                   {{"RETAIL"}, {"WHOLESALE"}}, {"RETAIL", "WHOLESALE"}, -1},
        FillerCase{"customer_delivery",
                   [](QWidget* l) { EXPECT_TRUE(Load_Customer_Delivery_Combo(l, "DEMO", "CUST03")); },
                   "get_customer_delivery  N'DEMO',  N'CUST03'", {"delivery"}, {{"MAIN"}, {"STORE2"}},
                   {"MAIN", "STORE2"}, -1},
        FillerCase{"supplier_active", [](QWidget* l) { Load_Supplier_Combo(l, "DEMO", true); },
                   "exec get_supplier  N'DEMO', NULL,  N'Y'", {"Supplier"}, {{"SUP01"}}, {"SUP01"}, -1},
        FillerCase{"supplier_all", [](QWidget* l) { Load_Supplier_Combo(l, "DEMO", false); },
                   "exec get_supplier  N'DEMO', NULL,  N'N'", {"Supplier"}, {{"SUP01"}}, {"SUP01"}, -1},
        FillerCase{"parameter", [](QWidget* l) { Load_Parameter_Combo(l, "grade", false); },
                   "parameter_get  N'GRADE', NULL,  N'DS',  N'SYSADMIN'", {"Param_Code"}, {{"A"}},
                   {"A"}, -1},
        FillerCase{"parameter_active", [](QWidget* l) { Load_Parameter_Combo(l, "Ship Mode", true); },
                   "parameter_get  N'SHIP MODE', NULL,  N'Y',  N'SYSADMIN'", {"Param_Code"},
                   {{"AIR"}, {"SEA"}}, {"AIR", "SEA"}, -1},
        FillerCase{"department", [](QWidget* l) { EXPECT_TRUE(Load_Department_Combo(l)); },
                   "user_group_access_control_get N'SYSADMIN',  N'DEPARTMENT'", {"Param_Code"},
                   {{"FINANCE"}}, {"FINANCE"}, -1},
        FillerCase{"validation_code",
                   [](QWidget* l) { Load_Validation_Code_Combo(l, "Code", "Language"); },
                   "exec get_validation_code  N'Code',  N'Language'", {"Code"}, {{"CHINESE"}},
                   {"CHINESE"}, -1},
        FillerCase{"generic_list", [](QWidget* l) { Load_Generic_List(l, "street_name", "tbl_street"); },
                   "generic_sp_get  N'tbl_street',  N'street_name'", {"street_name"},
                   {{"  Jalan Besar "}, {QVariant()}, {""}}, {"Jalan Besar", ""}, -1},
        FillerCase{"order_type", [](QWidget* l) { Load_Order_Type_Combo(l, "SALES"); },
                   "order_type_get  N'SALES'", {"ORDER_TYPE"}, {{"NORMAL"}, {"URGENT"}},
                   {"NORMAL", "URGENT"}, -1},
        FillerCase{"user", [](QWidget* l) { Load_User_Combo(l, "BOB"); },
                   "generic_sp_get  N'user_profile',  N'userid'", {"userid"}, {{"ADMIN"}, {"BOB"}},
                   {"ADMIN", "BOB"}, 1},
        FillerCase{"authorised_group",
                   [](QWidget* l) { EXPECT_TRUE(Load_Authorised_Group_Combo(l, "SUPERVISOR")); },
                   "user_group_authorised_get  N'ADMIN'", {"User_Group"},
                   {{"OPERATOR"}, {"SUPERVISOR"}}, {"OPERATOR", "SUPERVISOR"}, 1},
        FillerCase{"task_operator",
                   [](QWidget* l) { EXPECT_TRUE(Load_Task_Operator_Combo(l, "WH01", "", "", "Y")); },
                   "get_task_operator  N'WH01',NULL,NULL, N'Y', N'SYSADMIN'", {"UserID"},
                   {{"ADMIN"}, {"OP1"}}, {"ADMIN", "OP1"}, 0},
        FillerCase{"client_warehouse",
                   [](QWidget* l) { EXPECT_TRUE(Load_Client_Warehouse_Combo(l, "DEMO", "")); },
                   "get_client_warehouse  N'DEMO', NULL,  N'SYSADMIN'", {"Warehouse"},
                   {{"WH01"}, {"WH02"}}, {"WH01", "WH02"}, 0},
        FillerCase{"facility", [](QWidget* l) { Load_Facility_Combo(l, "WAREHOUSE"); },
                   "get_facility_type  N'WAREHOUSE',  N'ADMIN'", {"Warehouse"}, {{"WH01"}, {"WH02"}},
                   {"WH01", "WH02"}, 0},
        FillerCase{"whse_station", [](QWidget* l) { Load_WhseStation(l, "WH01", "CHECK-IN"); },
                   "get_whse_station2  N'WH01',  N'CHECK-IN'", {"station"}, {{"DOCK1"}, {"DOCK2"}},
                   {"", "DOCK1", "DOCK2"}, 1},
        FillerCase{"whse_station_none", [](QWidget* l) { Load_WhseStation(l, "WH02", "CHECK-IN"); },
                   "get_whse_station2  N'WH02',  N'CHECK-IN'", {"station"}, {}, {}, -1},
        FillerCase{"station", [](QWidget* l) { Load_Station_Combo(l, "DEMO", "DESPATCH"); },
                   "exec get_station2  N'DEMO',  N'DESPATCH'", {"station"}, {{"DESP1"}}, {"DESP1"}, 0},
        FillerCase{"station_none", [](QWidget* l) { Load_Station_Combo(l, "ACME", "DESPATCH"); },
                   "exec get_station2  N'ACME',  N'DESPATCH'", {"station"}, {}, {}, -1},
        FillerCase{"zone_first", [](QWidget* l) { Load_Whse_Zone_Combo(l, "WH01", true); },
                   "get_whse_zone  N'WH01',  N'Y'", {"Zone"}, {{"A"}, {"B"}}, {"A", "B"}, 0},
        FillerCase{"zone", [](QWidget* l) { Load_Whse_Zone_Combo(l, "WH01", false); },
                   "get_whse_zone  N'WH01',  N'N'", {"Zone"}, {{"A"}, {"B"}}, {"A", "B"}, -1},
        FillerCase{"product_uom", [](QWidget* l) { Load_Product_UOM_Combo(l, "DEMO", "ITEM001"); },
                   "get_product_uom  N'DEMO',  N'ITEM001'", {"UOM"}, {{"A"}, {"B"}, {"A"}},
                   {"A", "B"}, 0},
        FillerCase{"product_uom_last_new", [](QWidget* l) { Load_Product_UOM_Combo(l, "DEMO", " "); },
                   "get_product_uom  N'DEMO'", {"UOM"}, {{"A"}, {"B"}}, {"A", "B"}, -1},
        FillerCase{"product_uom_empty_units", [](QWidget* l) { Load_Product_UOM_Combo(l, "DEMO", ""); },
                   "get_product_uom  N'DEMO'", {"UOM"}, {{""}, {"EA"}, {""}}, {"", "EA", ""}, -1},
        FillerCase{"uom", [](QWidget* l) { Load_UOM_Combo(l); }, "get_uom ", {"UOM"},
                   {{"CTN"}, {"EA"}}, {"CTN", "EA"}, -1},
        FillerCase{"product_owner", [](QWidget* l) { Load_Product_Owner_Combo(l, "DEMO", "ITEM001"); },
                   "get_product_owner  N'DEMO',  N'ITEM001'", {"Customer"}, {{"CUST01"}}, {"CUST01"}, -1},
        FillerCase{"container",
                   [](QWidget* l) { EXPECT_TRUE(Load_Container_Combo(l, "DEMO", "IMPORT", "IMP0001")); },
                   "tms_shipment_container_get  N'DEMO',  N'IMPORT',  N'IMP0001'", {"Container_No"},
                   {{"MSKU1234565"}, {"TGHU7654320"}}, {"MSKU1234565", "TGHU7654320"}, 0},
        FillerCase{"container_none",
                   [](QWidget* l) { EXPECT_TRUE(Load_Container_Combo(l, "DEMO", "EXPORT", "")); },
                   "tms_shipment_container_get  N'DEMO',  N'EXPORT', NULL", {"Container_No"}, {}, {}, -1},
        FillerCase{"shipment",
                   [](QWidget* l) { EXPECT_TRUE(Load_Shipment_Combo(l, "EXPORT", "CLOSED", "DEMO")); },
                   "shipment_no_get  N'EXPORT',  N'CLOSED',  N'DEMO'", {"shipment_no"}, {{"EXP0001"}},
                   {"", "EXP0001"}, 0},
        FillerCase{"shipment_none",
                   [](QWidget* l) { EXPECT_TRUE(Load_Shipment_Combo(l, "IMPORT", "CLOSED", "ACME")); },
                   "shipment_no_get  N'IMPORT',  N'CLOSED',  N'ACME'", {"shipment_no"}, {}, {""}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- special rules -------------------------------------------------------------------------

class FillerRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the access level back to 50, since other tests in this fixture lower it on the same
        // global login.
        signOn();
        // The fillers' own message boxes carry this title, which the station test compares.
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        ASSERT_TRUE(temp.isValid());
        platform::setUserFilesFolder(temp.path());
    }
    // The temporary folder disappears with the fixture, so the global setting must not go on
    // pointing to it.
    void TearDown() override { platform::setUserFilesFolder(QString()); }

    QStringList prompts() const { return testsupport::scriptedUi().prompts(); }

    QTemporaryDir temp;
    // Collects the statements of the whole test, so after several fills lastText is the one to
    // look at. An answer given with setDefault stays until the next setDefault.
    RecordingDatabase db;
    ComboBox combo{nullptr, 2};
};

TEST_F(FillerRulesTest, ClientComboLocksASingleClientAndMakesItCurrent)
{
    db.setDefault(Response::rows({"Client"}, {{"DEMO"}}));
    // Starts from another client than the one listed, to show that a single client replaces the
    // current one.
    g_sCurrentClient = "ACME";
    Load_Client_Combo(&combo, "SYSADMIN");
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_TRUE(combo.Locked());
    EXPECT_EQ(g_sCurrentClient, "DEMO");
}

TEST_F(FillerRulesTest, ClientComboSelectsTheCurrentClientAmongSeveral)
{
    db.setDefault(Response::rows({"Client"}, {{"ACME"}, {"DEMO"}}));
    // Locked beforehand, so the check below proves that several clients unlock the combo and not
    // merely that it was never locked.
    combo.setLocked(true);
    g_sCurrentClient = "DEMO";
    Load_Client_Combo(&combo, "SYSADMIN");
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_FALSE(combo.Locked());
    EXPECT_EQ(g_sCurrentClient, "DEMO");

    // With no current client the filler takes the first one and stores it in the global, which
    // later screens share.
    g_sCurrentClient.clear();
    Load_Client_Combo(&combo, "SYSADMIN");
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(g_sCurrentClient, "ACME") << "the first client becomes the current client";

    // A current client the user group does not list selects nothing and is kept.
    g_sCurrentClient = "OTHER";
    Load_Client_Combo(&combo, "SYSADMIN");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(g_sCurrentClient, "OTHER");
}

TEST_F(FillerRulesTest, ClientComboWithoutClientsChangesNothingElse)
{
    db.setDefault(Response::rows({"Client"}, {}));
    // Locked, with a current client set: both must survive, because an empty answer only clears
    // the items.
    combo.setLocked(true);
    g_sCurrentClient = "DEMO";
    Load_Client_Combo(&combo, "NOBODY");
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_TRUE(combo.Locked());
    EXPECT_EQ(g_sCurrentClient, "DEMO");
}

// One run of Load_Bill_Group_Combo, which asks for the client's own codes first and for the
// general ones only when that gives none.
struct BillGroupCase {
    const char* name;
    QList<QVariantList> own;     // Param_Code, default_flag
    // Rows of the second statement, with the code as their only column. There is no flag here, so
    // the first code is selected.
    QList<QVariantList> general;
    QStringList items;
    // The text and not the index, so the case with no codes at all expects an empty text.
    QString selected;
    // 1 when the client has codes of its own, 2 when the general ones had to be asked for.
    int calls;
};

// Readable in the test list and in failure messages.
void PrintTo(const BillGroupCase& c, std::ostream* os) { *os << c.name; }

// FillerRulesTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class BillGroupTest : public FillerRulesTest, public ::testing::WithParamInterface<BillGroupCase> {};

TEST_P(BillGroupTest, SelectsTheFlaggedCodeElseTheFirst)
{
    const BillGroupCase& c = GetParam();
    // Both statements get an answer in every case, so an unneeded second call is caught by the
    // count and not by an error.
    db.on("client_parameter_tbl_get", Response::rows({"Param_Code", "default_flag"}, c.own));
    db.on("get_parameters", Response::rows({"Param_Code"}, c.general));
    Load_Bill_Group_Combo(&combo, "DEMO");
    EXPECT_EQ(itemsOf(&combo), c.items);
    EXPECT_EQ(combo.Text(), c.selected);
    // Must stop the test when it fails, because the texts are read by position below.
    ASSERT_EQ(db.texts().size(), c.calls);
    EXPECT_EQ(db.texts().first(), "client_parameter_tbl_get  N'DEMO', null,  N'BILL GROUP'");
    if (c.calls == 2) {
        EXPECT_EQ(db.texts().at(1), "get_parameters  N'BILL GROUP'");
    }
}

// With A and B both flagged, B is selected, as a later flag replaces an earlier one. A null flag
// counts as not flagged, so STORAGE, the first code, is selected in that case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BillGroupTest,
    ::testing::Values(
        BillGroupCase{"flagged", {{"STORAGE", "N"}, {"HANDLING", "Y"}, {"VAS", "N"}}, {},
                      {"STORAGE", "HANDLING", "VAS"}, "HANDLING", 1},
        BillGroupCase{"last_flag_wins", {{"A", "Y"}, {"B", "Y"}}, {}, {"A", "B"}, "B", 1},
        BillGroupCase{"none_flagged", {{"STORAGE", "N"}, {"HANDLING", QVariant()}}, {},
                      {"STORAGE", "HANDLING"}, "STORAGE", 1},
        BillGroupCase{"general", {}, {{"TRANSPORT"}, {"STORAGE"}}, {"TRANSPORT", "STORAGE"},
                      "TRANSPORT", 2},
        BillGroupCase{"nothing", {}, {}, {}, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed first statement is treated like one without rows: the general codes are still fetched
// and the first is selected.
TEST_F(FillerRulesTest, BillGroupFallsBackWhenTheFirstCallFails)
{
    db.on("client_parameter_tbl_get", Response::failure(208, "Invalid object name."));
    db.on("get_parameters", Response::rows({"Param_Code"}, {{"STORAGE"}}));
    Load_Bill_Group_Combo(&combo, "DEMO");
    EXPECT_EQ(itemsOf(&combo), QStringList{"STORAGE"});
    EXPECT_EQ(combo.ListIndex(), 0);
}

TEST_F(FillerRulesTest, TaskOperatorBelowLevelThirtyListsOnlyTheUser)
{
    // Below 30 the user may only choose themselves, so the list is made from the login alone and
    // nothing is sent.
    signOn(20);
    Load_Task_Operator_Combo(&combo, "WH01", "", "", "Y");
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(itemsOf(&combo), QStringList{"ADMIN"});
    EXPECT_EQ(combo.ListIndex(), 0);

    // 30 itself already counts as enough to see the operators.
    signOn(30);
    db.setDefault(Response::rows({"UserID"}, {{"OP1"}, {"OP2"}}));
    Load_Task_Operator_Combo(&combo, "WH01", "DEMO", "S", "Y");
    EXPECT_EQ(db.lastText(), "get_task_operator  N'WH01', N'DEMO', N'S', N'Y', N'SYSADMIN'");
    // The answer holds only OP1 and OP2, so the filler puts the signed-on user in front and
    // selects it. When the answer does include ADMIN, as in the table above, the user is listed
    // only once.
    EXPECT_EQ(itemsOf(&combo), (QStringList{"ADMIN", "OP1", "OP2"}));
    EXPECT_EQ(combo.ListIndex(), 0);
}

// Both ways to an empty list return true, but only the second tells the user. A blank client is an
// ordinary state of a screen, while a client without a warehouse points to missing setup.
TEST_F(FillerRulesTest, ClientWarehouseBlankClientOrNoWarehouse)
{
    // Shows that the list is cleared even when no statement is sent.
    combo.AddItem("OLD");
    EXPECT_TRUE(Load_Client_Warehouse_Combo(&combo, "  ", ""));
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());

    db.setDefault(Response::rows({"Warehouse"}, {}));
    EXPECT_TRUE(Load_Client_Warehouse_Combo(&combo, "ACME", ""));
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.ListIndex(), -1);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().contains("No warehouse valid for client / user"));
    EXPECT_TRUE(prompts().first().contains("Please verify Product zoning aud user access."));
}

// Fillers that return a bool pass a failed query on as false, so the caller can stop. Those
// without a result leave an empty list and nothing for the caller to check.
TEST_F(FillerRulesTest, UnguardedFillersReportAFailedQuery)
{
    combo.AddItem("OLD");
    db.setDefault(Response::failure(208, "Invalid object name 'shipment'."));
    EXPECT_FALSE(Load_Shipment_Combo(&combo, "EXPORT", "CLOSED", "DEMO"));
    // The old item is gone although the query failed, so a caller cannot count on the earlier
    // contents after false.
    EXPECT_EQ(combo.ListCount(), 0) << "the list is left cleared";
    EXPECT_FALSE(Load_Container_Combo(&combo, "DEMO", "EXPORT", ""));
    EXPECT_FALSE(Load_Department_Combo(&combo));

    // Guarded fillers shrug the failure off.
    Load_UOM_Combo(&combo);
    EXPECT_EQ(combo.ListCount(), 0);
}

TEST_F(FillerRulesTest, RowsWithoutTheColumnAddNoItem)
{
    // Reading a field the rows lack fails: guarded fillers skip the item, unguarded ones
    // end with the list cleared and pass the failure on.
    db.setDefault(Response::rows({"other"}, {{"X"}, {"Y"}}));
    // The first four fillers give no result, so their wrappers return a fixed true and only the
    // item count tests them. For the last three the answer is the filler's own.
    struct Case { const char* name; std::function<bool(QWidget*)> fill; bool answer; };
    const Case cases[] = {
        {"uom", [](QWidget* l) { Load_UOM_Combo(l); return true; }, true},
        {"product_uom", [](QWidget* l) { Load_Product_UOM_Combo(l, "DEMO", ""); return true; }, true},
        {"customer", [](QWidget* l) { Load_Customer_Combo(l, "DEMO", true); return true; }, true},
        {"bill_group", [](QWidget* l) { Load_Bill_Group_Combo(l, "DEMO"); return true; }, true},
        {"shipment", [](QWidget* l) { return Load_Shipment_Combo(l, "EXPORT", "CLOSED", "DEMO"); }, false},
        {"client_warehouse", [](QWidget* l) { return Load_Client_Warehouse_Combo(l, "DEMO", ""); }, false},
        {"task_operator", [](QWidget* l) { return Load_Task_Operator_Combo(l, "WH01", "", "", "Y"); }, false},
    };
    for (const Case& c : cases) {
        // Put in again for each filler, so that every one of them has something to clear.
        combo.AddItem("OLD");
        EXPECT_EQ(c.fill(&combo), c.answer) << c.name;
        // Zero also for shipment, which otherwise lists an empty item: after a failed read not
        // even that may stay.
        EXPECT_EQ(combo.ListCount(), 0) << c.name;
    }
    // A missing column is silent, unlike a failed query. The client warehouse filler does not show
    // its message about missing warehouses either.
    EXPECT_TRUE(prompts().isEmpty());
}

// The user sees two messages for one failure. The second names the filler and the statement sent,
// which the test looks for so that the failure can be traced to its source.
TEST_F(FillerRulesTest, WhseStationLogsAFailedQuery)
{
    db.setDefault(Response::failure(208, "Invalid object name 'station'."));
    Load_WhseStation(&combo, "WH01", "CHECK-IN");
    const QStringList texts = prompts();
    ASSERT_EQ(texts.size(), 2) << "ExecuteSQL's report, then the filler's own";
    EXPECT_TRUE(texts.at(1).contains("Load_WhseStation"));
    EXPECT_TRUE(texts.at(1).contains("get_whse_station2  N'WH01',  N'CHECK-IN'"));
}

TEST_F(FillerRulesTest, StationComboRefusesABlankClientOrType)
{
    // Must still be there after both refusals, as the arguments are checked before the list is
    // cleared. Load_Client_Warehouse_Combo does it the other way round and clears the list for a
    // blank client.
    combo.AddItem("KEEP");
    Load_Station_Combo(&combo, "DEMO", " ");
    Load_Station_Combo(&combo, "", "DESPATCH");
    EXPECT_EQ(itemsOf(&combo), QStringList{"KEEP"});
    EXPECT_TRUE(db.texts().isEmpty());
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 2);
    // This box comes from the call with the blank type, and the message asks for the client all
    // the same.
    const auto& box = testsupport::scriptedUi().messages().first();
    EXPECT_EQ(box.prompt, "Please Specify Client.");
    EXPECT_EQ(box.style, platform::vbCritical | platform::vbOKOnly);
    EXPECT_EQ(box.title, "Warehouse Management System");

    // With both arguments given, an empty answer does clear the list.
    db.setDefault(Response::rows({"station"}, {}));
    Load_Station_Combo(&combo, "DEMO", "DESPATCH");
    EXPECT_EQ(combo.ListCount(), 0);
    // Qt keeps override cursors on a stack, so each one set during the fill has to be restored,
    // also when no rows come back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is the default again";
}

// The steps run on one box, because each starts from the lock state the step before has left.
TEST_F(FillerRulesTest, UserWarehouseLocksASingleWarehouseUntilThereAreSeveral)
{
    ComboBox box(nullptr, 0);
    db.setDefault(Response::rows({"Warehouse"}, {{"WH01"}}));
    Load_User_Warehouse_Combo(&box, "ADMIN");
    EXPECT_EQ(db.lastText(), "get_user_warehouse  N'ADMIN'");
    EXPECT_EQ(box.Text(), "WH01");
    EXPECT_TRUE(box.Locked());

    db.setDefault(Response::rows({"Warehouse"}, {{"WH01"}, {"WH02"}}));
    Load_User_Warehouse_Combo(&box, "ADMIN");
    EXPECT_FALSE(box.Locked());
    EXPECT_EQ(box.ListIndex(), 0);

    // Locked again by hand, since the step before has just unlocked it. No rows unlock this combo,
    // whereas the client and facility fillers leave the lock as it was.
    box.setLocked(true);
    db.setDefault(Response::rows({"Warehouse"}, {}));
    Load_User_Warehouse_Combo(&box, "ADMIN");
    EXPECT_FALSE(box.Locked()) << "none unlocks as well";
}

TEST_F(FillerRulesTest, FacilityLocksOneWarehouseAndDisablesBelowLevelThirty)
{
    // Level 20 with a single warehouse gives a combo that is filled, selected, locked and disabled
    // at once.
    signOn(20);
    db.setDefault(Response::rows({"Warehouse"}, {{"WH01"}}));
    Load_Facility_Combo(&combo, "WAREHOUSE");
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_TRUE(combo.Locked());
    EXPECT_FALSE(combo.isEnabled());

    // The combo is not reset in between, so the checks show that an empty answer leaves the lock
    // and the disabled state of the first fill alone.
    db.setDefault(Response::rows({"Warehouse"}, {}));
    Load_Facility_Combo(&combo, "WAREHOUSE");
    EXPECT_TRUE(combo.Locked()) << "no rows: lock and enabled state stay";
    EXPECT_FALSE(combo.isEnabled());
}

TEST_F(FillerRulesTest, PreferLocationAppendsToWhatTheListHolds)
{
    // The warehouse used when the caller names none. The last call below passes WH09, which takes
    // its place in the statement.
    g_sClientWarehouse = "WH01";
    ComboBox box(nullptr, 0);
    // An item the caller added beforehand. This filler does not clear the list, so the item stays
    // first and is the one selected.
    box.AddItem("A-01-01-1");
    db.setDefault(Response::rows({"Location"}, {{"P-01-01"}}));
    Load_Prefer_Location(&box, "DEMO", "ITEM001");
    EXPECT_EQ(db.lastText(), "product_prefer_location_get N'DEMO',  N'ITEM001',  N'WH01'");
    EXPECT_EQ(itemsOf(&box), (QStringList{"A-01-01-1", "P-01-01"}));
    EXPECT_EQ(box.ListIndex(), 0);
    // Without a client the name still stands apart from its first argument.
    Load_Prefer_Location(&box, "", "ITEM001");
    EXPECT_EQ(db.lastText(), "product_prefer_location_get NULL,  N'ITEM001',  N'WH01'");
    // A receipt into another warehouse is offered that warehouse's locations.
    Load_Prefer_Location(&box, "DEMO", "ITEM001", "WH09");
    EXPECT_EQ(db.lastText(), "product_prefer_location_get N'DEMO',  N'ITEM001',  N'WH09'");
}

TEST_F(FillerRulesTest, PurchaseOrderKeepsTheTypedNumber)
{
    ComboBox box(nullptr, 0);
    // A number typed by the user that is not in the list. Filling must leave it as it is and must
    // not select a row in its place.
    box.setText("PO0000");
    db.setDefault(Response::rows({"Order_No"}, {{"PO00000001"}, {QVariant()}, {"PO00000002"}}));
    Load_Purchase_Order_Combo(&box, "DEMO", "Data Entry", "Order_No");
    EXPECT_EQ(db.lastText(), "extract_purchase_order  N'DEMO', N'Data Entry', N'Order_No'");
    // The null order number between the other two is skipped and adds no empty item.
    EXPECT_EQ(itemsOf(&box), (QStringList{"PO00000001", "PO00000002"}));
    EXPECT_EQ(box.Text(), "PO0000");

    // Without a column name the third argument is left out of the statement. With no field to
    // read, the list ends up empty even though rows come back.
    Load_Purchase_Order_Combo(&box, "DEMO", "Data Entry", "");
    EXPECT_EQ(db.lastText(), "extract_purchase_order  N'DEMO', N'Data Entry'");
    EXPECT_EQ(box.ListCount(), 0) << "no column, nothing listed";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The fillers take a QWidget, so a list box goes through the same code as a combo box and is also
// given its first item as the selection.
TEST_F(FillerRulesTest, FillersTakeListBoxesToo)
{
    controls::ListBox list;
    db.setDefault(Response::rows({"Zone"}, {{"A"}, {"B"}}));
    Load_Whse_Zone_Combo(&list, "WH01", true);
    EXPECT_EQ(itemsOf(&list), (QStringList{"A", "B"}));
    EXPECT_EQ(list.ListIndex(), 0);
}

// ---- end to end against the demo installation ---------------------------------------------

class FillersOnServerTest : public testsupport::ServerTest {};

// One box is filled again and again, so each comparison of items also proves that the filler
// before it left nothing behind. The expected values are rows of the demo installation and have to
// change with it.
TEST_P(FillersOnServerTest, FillersListTheDemoRows)
{
    ComboBox box(nullptr, 2);

    // The global may still hold a client from an earlier test. Cleared, it makes the filler choose
    // the first one, ACME.
    g_sCurrentClient.clear();
    Load_Client_Combo(&box, g_oLogin->User_Group());
    EXPECT_EQ(itemsOf(&box), (QStringList{"ACME", "DEMO"}));
    EXPECT_EQ(g_sCurrentClient, "ACME");

    Load_Customer_Combo(&box, "DEMO", true);
    // Ends the test on a wrong count, as the next line reads item 3 by position.
    ASSERT_EQ(box.ListCount(), 9);
    EXPECT_EQ(box.List(3), "CUST01          Kedai Runcit Maju");

    Load_Client_Warehouse_Combo(&box, "DEMO", "");
    EXPECT_EQ(itemsOf(&box), (QStringList{"WH01", "WH02"}));

    Load_WhseStation(&box, "WH01", "CHECK-IN");
    EXPECT_EQ(itemsOf(&box), (QStringList{"", "DOCK1", "DOCK2"}));

    Load_Bill_Group_Combo(&box, "DEMO");
    EXPECT_EQ(box.Text(), "STORAGE");
    Load_Bill_Group_Combo(&box, "ACME");
    EXPECT_EQ(itemsOf(&box), (QStringList{"STORAGE", "HANDLING", "TRANSPORT"}));

    Load_Shipment_Combo(&box, "IMPORT", "CLOSED", "DEMO");
    EXPECT_EQ(itemsOf(&box), (QStringList{"", "IMP0001"}));
    Load_Container_Combo(&box, "DEMO", "IMPORT", "IMP0001");
    EXPECT_EQ(itemsOf(&box), (QStringList{"MSKU1234565", "TGHU7654320"}));

    Load_Product_UOM_Combo(&box, "DEMO", "ITEM001");
    EXPECT_EQ(itemsOf(&box), (QStringList{"EA", "CTN", "PALLET"}));
    // Takes an item out of a filled list by its text, here to show that the other two stay in
    // their order.
    List_Remove_Text("PALLET", &box);
    EXPECT_EQ(itemsOf(&box), (QStringList{"EA", "CTN"}));

    // Lower case on purpose: the filler sends the name in capitals, and real rows come back for
    // it.
    Load_Parameter_Combo(&box, "grade", true);
    EXPECT_EQ(itemsOf(&box), (QStringList{"01", "A", "B", "T01", "Q", "QA"}));

    Load_Generic_List(&box, "task_type", "task_priority");
    EXPECT_EQ(itemsOf(&box), (QStringList{"PICK", "PUTAWAY", "RELOCATE", "REPLENISH"}));

    // A box of its own, because the purchase order filler keeps the text already there and would
    // otherwise meet what the earlier fills have left.
    ComboBox po(nullptr, 0);
    Load_Purchase_Order_Combo(&po, "DEMO", "Data Entry", "Order_No");
    EXPECT_EQ(itemsOf(&po), (QStringList{"PO00000001", "PO00000002"}));

    // Covers all the calls above, including those whose returned bool is not looked at.
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// A TEST_P suite runs nothing until it is instantiated, so without this line the test above would
// not be run.
TORVEKA_ON_BOTH_ENGINES(FillersOnServerTest);

} // namespace
