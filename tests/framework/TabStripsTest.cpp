/*
 * Checks that a tab strip is rebuilt from server rows, either from a parameter group or from the
 * controls a user may see on a form, and that a tab's position is found by its key. The fixture
 * signs in a user and puts two old tabs on the strip, so every load must first get rid of those.
 * Most cases feed recorded rows and compare the command sent, the keys in order and the texts of
 * the tabs. A last test does the same loads against the demo data of a server.
 */
#include "controls/TabStrip.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/TabStrips.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

using controls::TabStrip;
using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {

QStringList keys(const TabStrip& tabs)
{
    QStringList all;
    // The Tabs collection counts from 1 to Count() inclusive.
    for (int i = 1; i <= tabs.Tabs().Count(); ++i)
        all << tabs.Tabs().Item(i)->Key();
    return all;
}

class TabStripsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two loads identify the user differently: app_form_control_get is sent the user ID,
        // parameter_get the group. Distinct values show which one was used.
        g_oLogin->setUser_ID(QStringLiteral("CLERK"));
        g_oLogin->setUser_Group(QStringLiteral("OPERATOR"));
        tabs.setWidth(6000);
        // An index of 0 appends the tab at the end. These two must be gone after any load.
        tabs.Tabs().Add(0, QStringLiteral("OLD1"), QStringLiteral("Old"));
        tabs.Tabs().Add(0, QStringLiteral("OLD2"), QStringLiteral("Old"));
    }
    RecordingDatabase db;
    TabStrip tabs;
};

const QStringList kParamColumns = {"Param_Code", "Param_desc", "param_value"};

} // namespace

TEST_F(TabStripsTest, ParameterTabsInServerOrder)
{
    // The nulls in the UOM row must become an empty caption and not drop the tab.
    db.on("parameter_get", Response::rows(kParamColumns, {{"BASIC", "Basic", "Basic details"},
                                                          {"UOM", QVariant(), QVariant()},
                                                          {"NOTE", "Notes", "Product notes"}}));
    // Has to be set before the load, which uses it for the minimum tab width: 6000 wide times 1.5
    // gives the 9000 expected below.
    g_dScaleX = 1.5;
    EXPECT_TRUE(Load_Parameter_Tabs(tabs, QStringLiteral("PRODUCTDEFN"), QStringLiteral("DS")));

    EXPECT_EQ(db.texts(), QStringList{"parameter_get  N'PRODUCTDEFN', NULL,  N'DS',  N'OPERATOR'"});
    EXPECT_EQ(keys(tabs), (QStringList{"BASIC", "UOM", "NOTE"}));
    EXPECT_EQ(tabs.Tabs().Item(1)->Caption(), "Basic");
    EXPECT_EQ(tabs.Tabs().Item(1)->ToolTipText(), "Basic details");
    EXPECT_EQ(tabs.Tabs().Item(2)->Caption(), "");
    EXPECT_EQ(tabs.Tabs().Item(3)->ToolTipText(), "Product notes");
    EXPECT_EQ(tabs.TabMinWidth(), 9000);

    // A result set without rows is a valid answer: the load succeeds and leaves an empty strip.
    // Only a call without a result set counts as failure.
    db.on("parameter_get", Response::rows(kParamColumns, {}));
    EXPECT_TRUE(Load_Parameter_Tabs(tabs, QStringLiteral("NONE"), QStringLiteral("DESC")));
    EXPECT_EQ(tabs.Tabs().Count(), 0);
}

TEST_F(TabStripsTest, FormTabsForTheUser)
{
    // The second row leaves tool tip and tag null, and the tag must then read as empty text.
    db.on("app_form_control_get", Response::rows({"key_code", "key_desc", "tool_tip", "Tag"},
                                                 {{"RECEIPT", "Receipt", "Export a receipt", "R"},
                                                  {"STOCK", "Stock", QVariant(), QVariant()}}));
    EXPECT_TRUE(Load_Form_Tabs(tabs, QStringLiteral("frmMiscToolINTERFACE")));
    EXPECT_EQ(db.texts(), QStringList{"app_form_control_get  N'CLERK',  N'frmMiscToolINTERFACE'"});
    EXPECT_EQ(keys(tabs), (QStringList{"RECEIPT", "STOCK"}));
    EXPECT_EQ(tabs.Tabs().Item(1)->ToolTipText(), "Export a receipt");
    EXPECT_EQ(tabs.Tabs().Item(1)->Tag(), "R");
    EXPECT_EQ(tabs.Tabs().Item(2)->Tag(), "");

    db.on("app_form_control_get", Response::rows({"key_code", "key_desc", "tool_tip", "Tag"}, {}));
    EXPECT_TRUE(Load_Form_Tabs(tabs, QStringLiteral("mnuNothing")));
    EXPECT_EQ(tabs.Tabs().Count(), 0);
}

// A repeated key or a call without a result set ends either rebuild with the tabs added
// so far, and the calling screen learns of it with the reason.
TEST_F(TabStripsTest, FailuresReachTheCallerKeepingEarlierTabs)
{
    const QStringList formColumns = {"key_code", "key_desc", "tool_tip", "Tag"};
    struct Case {
        const char* name;
        bool formTabs;
        Response answer;
        QStringList tabsLeft;
        const char* failure;
    };
    // In the first case the rebuild stops at the second "A", so "B" is never added although its
    // key is free. In the second, "X" and "Y" are in place before "X" comes again.
    const Case cases[] = {
        {"form tabs, key repeated", true,
         Response::rows(formColumns, {{"A", "A", "", ""}, {"A", "A again", "", ""}, {"B", "B", "", ""}}), {"A"},
         "Key is not unique in collection: A"},
        {"parameter tabs, key repeated", false,
         Response::rows(kParamColumns, {{"X", "X", ""}, {"Y", "Y", ""}, {"X", "X again", ""}}), {"X", "Y"},
         "Key is not unique in collection: X"},
        {"form tabs, no result", true, Response::failure(50000, "Server gone"), {},
         "The tab list could not be read from the server."},
        {"parameter tabs, no result", false, Response::failure(50000, "Server gone"), {},
         "The tab list could not be read from the server."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is queued without a command name because the cases alternate between two
        // commands.
        db.queue(c.answer);
        QString failure;
        const bool ok = c.formTabs ? Load_Form_Tabs(tabs, QStringLiteral("frmX"), &failure)
                                   : Load_Parameter_Tabs(tabs, QStringLiteral("GROUP"), QStringLiteral("DS"), &failure);
        EXPECT_FALSE(ok);
        // The strip is carried over from case to case. That "X" and "Y" are gone after the third
        // proves that the old tabs are removed even when the server gives no result.
        EXPECT_EQ(keys(tabs), c.tabsLeft);
        EXPECT_EQ(failure, QString::fromLatin1(c.failure));
    }
}

TEST_F(TabStripsTest, TabIndexByExactKey)
{
    tabs.Tabs().Clear();
    // An empty strip still answers 1, though it has no tab 1. The result 1 can mean the first tab
    // or no match, so a caller cannot tell them apart.
    EXPECT_EQ(Get_Tab_Index(QStringLiteral("ANY"), tabs), 1);
    for (const char* key : {"ZONE", "STATION", "LOC_SETUP"})
        tabs.Tabs().Add(0, QString::fromLatin1(key), QString::fromLatin1(key));
    EXPECT_EQ(Get_Tab_Index(QStringLiteral("LOC_SETUP"), tabs), 3);
    EXPECT_EQ(Get_Tab_Index(QStringLiteral("STATION"), tabs), 2);
    // Keys are compared with their letter case, so this falls back to 1 instead of finding tab 3.
    EXPECT_EQ(Get_Tab_Index(QStringLiteral("loc_setup"), tabs), 1);
    EXPECT_EQ(Get_Tab_Index(QStringLiteral("MISSING"), tabs), 1);
}

class TabStripsOnServer : public testsupport::ServerTest {};

TEST_P(TabStripsOnServer, DemoTabs)
{
    TabStrip tabs;
    EXPECT_TRUE(Load_Form_Tabs(tabs, QStringLiteral("mnuWhseSetup")));
    EXPECT_EQ(keys(tabs), (QStringList{"WAREHOUSE", "STATION", "ZONE", "LOC_SETUP"}));
    // Loads into the strip just filled, so the four earlier keys must give way to these six.
    EXPECT_TRUE(Load_Parameter_Tabs(tabs, QStringLiteral("PRODUCTDEFN"), QStringLiteral("DS")));
    EXPECT_EQ(keys(tabs), (QStringList{"BASIC", "UOM", "GROUP", "NOTE", "BARCODE", "PRICE"}));
    EXPECT_EQ(tabs.Tabs().Item(2)->ToolTipText(), "Units of measure");
}

// Supplies the parameters without which the TEST_P case above would not run.
TORVEKA_ON_BOTH_ENGINES(TabStripsOnServer);
