// Client parameters, client master fields, the status-change masks and the costing rule.

#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {
// A mask with "Y" at `position` (1 to 10) only.
QString onlyAt(int position)
{
    // The position counts from 1 as the masks do, so position 4 gives "NNNYNNNNNN".
    QString mask(10, u'N');
    mask[position - 1] = u'Y';
    return mask;
}
} // namespace

TEST(StatusChangeMask, EachPositionAllowsItsOwnStatusesOnly)
{
    // Entry n - 1 lists the statuses governed by mask position n. Position 10 takes whatever
    // matches no other entry, and the match is exact: "Closed" in mixed case and "CLOSED " with a
    // trailing blank both land there.
    const QList<QStringList> positions = {
        {"DATA ENTRY"}, {"WAITING"}, {"BACK ORDER"}, {"PUTAWAY", "IN PROGRESS"}, {"PICKING"}, {"PICKED"},
        {"DESPATCHED", "DO PRINT", "IN TRANSIT"}, {"CLOSED", "CONFIRMED"}, {"DELETED", "CANCELLED"},
        {"LOADED", "Closed", "CLOSED ", "", "ASN ENTRY"},
    };
    for (int position = 1; position <= 10; ++position) {
        const QString mask = onlyAt(position);
        // Trying the statuses of all ten positions against each mask also catches a status that
        // answers to a second position.
        for (int other = 1; other <= 10; ++other)
            for (const QString& status : positions[other - 1])
                EXPECT_EQ(Status_Change_Allowed(mask, status), other == position)
                    << mask.toStdString() << " / '" << status.toStdString() << "'";
    }
}

TEST(StatusChangeMask, ShortBlankAndLowerCaseMasks)
{
    const QString defaultMask = framework::kDefaultStatusChangeMask;
    EXPECT_EQ(defaultMask, "YNNNNNNNNN");
    EXPECT_TRUE(Status_Change_Allowed(defaultMask, "DATA ENTRY"));
    for (const char* status : {"PUTAWAY", "IN PROGRESS", "CLOSED", "WAITING"})
        EXPECT_FALSE(Status_Change_Allowed(defaultMask, status)) << status;
    EXPECT_TRUE(Status_Change_Allowed("NYNNNNNNNN", "WAITING"));
    EXPECT_FALSE(Status_Change_Allowed("NYNNNNNNNN", "DATA ENTRY"));
    // PICKED belongs to position 6, and a position past the end of a short mask counts as not
    // allowed.
    EXPECT_FALSE(Status_Change_Allowed("YY", "PICKED"));     // beyond the mask
    // Only an upper-case Y allows a change.
    EXPECT_FALSE(Status_Change_Allowed("yNNNNNNNNN", "DATA ENTRY"));
    EXPECT_FALSE(Status_Change_Allowed("", "DATA ENTRY"));
    EXPECT_TRUE(Status_Change_Allowed("NNNNNNNNNY", "anything else"));
}

TEST(ClientChangeFlags, FieldPerKindAndTheDefaultMask)
{
    RecordingDatabase db;
    // The kind selects the field by exact upper-case match. "so" and "IN" have none, yet the call
    // is still sent with an empty field name.
    const std::pair<const char*, const char*> kinds[] = {
        {"RC", "rch_change_cs"}, {"SO", "soh_change_cs"}, {"PO", "poh_change_cs"},
        {"DO", "doh_change_cs"}, {"TO", "toh_change_cs"}, {"so", ""}, {"IN", ""}};
    db.setDefault(Response::empty());
    for (const auto& [kind, field] : kinds) {
        EXPECT_EQ(Get_Client_Change_Flags("DEMO", kind), "YNNNNNNNNN");
        EXPECT_EQ(db.lastText(), QString("client_master_field_get  N'DEMO', '%1' ").arg(field)) << kind;
    }
    // A mask of blanks and a null one are both treated as not set and give the default.
    for (const QVariant& stored : {QVariant(QString(10, u' ')), QVariant()}) {
        db.on("client_master_field_get", Response::row({"data_string"}, {stored}));
        EXPECT_EQ(Get_Client_Change_Flags("DEMO", "SO"), "YNNNNNNNNN");
    }
    // A stored mask comes back as it is: not trimmed, not upper-cased, any length.
    db.on("client_master_field_get", Response::row({"data_string"}, {" yYn"}));
    EXPECT_EQ(Get_Client_Change_Flags("DEMO", "SO"), " yYn");

    // Starting from true shows that the call itself has to write false.
    bool ok = true;
    db.on("client_master_field_get", Response::failure(50000, "gone"));
    // A failed call asks whether to end the program, so the answer No is queued beforehand.
    testsupport::scriptedUi().queueAnswer(platform::vbNo);
    // The returned mask looks like that of a client without settings, so only the flag tells a
    // caller that the read failed.
    EXPECT_EQ(Get_Client_Change_Flags("DEMO", "SO", &ok), "YNNNNNNNNN");
    EXPECT_FALSE(ok);
}

TEST(ClientFields, CallTextsAndDefaults)
{
    RecordingDatabase db;
    db.setDefault(Response::empty());
    // An empty client is answered without a call, whereas the single blank below is sent, as NULL,
    // and a blank field name becomes client_name.
    EXPECT_EQ(Get_Client_Field(""), "");
    EXPECT_TRUE(db.texts().isEmpty());
    Get_Client_Field(" ", "  ");
    EXPECT_EQ(db.lastText(), "client_master_field_get NULL, 'client_name' ");
    // The quote inside the field name is doubled, so the value stays one literal in the sent text.
    Get_Client_Field("DEMO", "o'neil");
    EXPECT_EQ(db.lastText(), "client_master_field_get  N'DEMO', 'o''neil' ");

    // The company: the login's company for a blank client (no call) or a client without
    // a row; a null company of an existing client is "".
    g_oLogin->m_company = "TORVEKA";
    g_oLogin->m_reportCompany = "Torveka Logistics";
    // The calls recorded so far are dropped, so the emptiness check below covers only the two
    // company reads.
    db.clearCalls();
    EXPECT_EQ(Get_Client_Company(" "), "TORVEKA");
    EXPECT_EQ(Get_Report_Company(""), "Torveka Logistics");
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(Get_Client_Company("NOBODY"), "TORVEKA");
    db.on("get_client_company", Response::row({"Company", "company_name"}, {QVariant(), QVariant()}));
    EXPECT_EQ(Get_Client_Company("DEMO"), "");
    EXPECT_EQ(Get_Report_Company("DEMO"), "");
    EXPECT_EQ(db.lastText(), "get_client_company  N'DEMO'");
    // A blank report company falls back to the login's company.
    g_oLogin->m_reportCompany = " ";
    EXPECT_EQ(Get_Report_Company(""), "TORVEKA");

    db.on("client_parameter_tbl_get", Response::rows({"param_value"}, {{" first "}, {"second"}}));
    // The first row wins and its value keeps its blanks; the empty customer goes out as NULL.
    EXPECT_EQ(Get_Client_Parameter("DEMO", "", "CLIENT_PARAMETER", "GST_PERCENT"), " first ");
    EXPECT_EQ(db.lastText(), "client_parameter_tbl_get  N'DEMO', NULL,  N'CLIENT_PARAMETER',  N'GST_PERCENT'");
    db.on("get_client_warehouse", Response::empty());
    EXPECT_EQ(Get_Client_Warehouse(""), "");
    EXPECT_EQ(db.lastText(), "get_client_warehouse NULL");
}

TEST(ClientFields, CostingDecidesVisibility)
{
    struct Case {
        QVariant costing;
        const char* mode;
        bool visible;
    };
    // B shows both modes, R only COSTING and S only PRICING. A lower-case, empty or null setting
    // hides the control in the modes tried here.
    const Case cases[] = {
        {"B", "COSTING", true}, {"B", "PRICING", true}, {"R", "COSTING", true}, {"R", "PRICING", false},
        {"S", "PRICING", true}, {"S", "COSTING", false}, {"r", "COSTING", false}, {"", "COSTING", false},
        {QVariant(), "PRICING", false},
    };
    RecordingDatabase db;
    controls::TextBox cost;
    for (const Case& c : cases) {
        // The control starts in the opposite state, so a call that left it untouched would fail.
        cost.setVisible(!c.visible);
        db.on("client_master_field_get", Response::row({"data_string"}, {c.costing}));
        // The result is true for hidden controls too: it says that the control was handled, not
        // that it is visible.
        EXPECT_TRUE(Show_By_Client_Costing(&cost, "DEMO", c.mode));
        EXPECT_EQ(cost.Visible(), c.visible) << c.costing.toString().toStdString() << " " << c.mode;
    }
    EXPECT_EQ(db.lastText(), "client_master_field_get  N'DEMO', 'costing' ");
    db.clearCalls();
    cost.setVisible(true);
    // An empty client hides the control without asking the database.
    EXPECT_TRUE(Show_By_Client_Costing(&cost, "", "COSTING"));
    EXPECT_FALSE(cost.Visible());
    EXPECT_TRUE(db.texts().isEmpty());
    // Without a control the answer is false.
    EXPECT_FALSE(Show_By_Client_Costing(nullptr, "DEMO", "COSTING"));
}

// ---- end to end ------------------------------------------------------------------------

class ClientParametersOnServer : public testsupport::ServerTest {};

TEST_P(ClientParametersOnServer, ParametersFieldsAndMasks)
{
    EXPECT_EQ(Get_Client_Parameter("DEMO", "", "CLIENT_PARAMETER", "GST_PERCENT"), "6");
    EXPECT_EQ(Get_Client_Parameter("DEMO", "", "CLIENT_PARAMETER", "NO_SUCH_CODE"), "");
    // A customer's own value, else the client's value for every customer.
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST03", "CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE"), "B");
    EXPECT_EQ(Get_Client_Parameter("DEMO", "CUST01", "CUSTOMER_PARAMETER", "DEFAULT_SO_GRADE"), "A");

    EXPECT_EQ(Get_Client_Field("DEMO"), "Demo Trading Co");
    EXPECT_EQ(Get_Client_Field("DEMO", "contact_person"), "Aminah Yusof");
    EXPECT_EQ(Get_Client_Field("ACME", "costing"), "R");
    EXPECT_EQ(Get_Client_Change_Flags("DEMO", "SO"), "YYYNNNNNNN");
    EXPECT_EQ(Get_Client_Change_Flags("DEMO", "PO"), "YNNNNNNNNN");
    EXPECT_EQ(Get_Client_Change_Flags("ACME", "RC"), "YNNNNNNNNN");
    // PUTAWAY is position 4, so this needs a stored mask for DEMO: the default allows only
    // position 1.
    EXPECT_TRUE(Status_Change_Allowed(Get_Client_Change_Flags("DEMO", "RC"), "PUTAWAY"));

    EXPECT_EQ(Get_Client_Company("ACME"), "TORVEKA");
    EXPECT_EQ(Get_Report_Company("DEMO"), "Torveka Logistics Sdn Bhd");
    EXPECT_EQ(Get_Client_Warehouse("DEMO"), "WH01");
    EXPECT_EQ(Get_Client_Warehouse("NOBODY"), "");

    controls::TextBox price;
    // ACME's costing is R, as read above, and R does not cover PRICING.
    Show_By_Client_Costing(&price, "ACME", "PRICING");
    EXPECT_FALSE(price.Visible());
    Show_By_Client_Costing(&price, "DEMO", "PRICING");
    EXPECT_TRUE(price.Visible());
    // Failed calls and error statuses open a message box, so an empty list confirms that the reads
    // above went through without one.
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// A TEST_P body runs only once its suite is instantiated, which is left to this line.
TORVEKA_ON_BOTH_ENGINES(ClientParametersOnServer);
