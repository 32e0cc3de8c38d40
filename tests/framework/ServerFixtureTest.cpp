/*
 * Saves a configuration entry with Update_Config and checks that both readers return it; before
 * the save the text reader gives an empty text and the value reader its fallback, 30.
 */
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

class ConfigOnServer : public testsupport::ServerTest {};

// What a screen saves, the matching read returns.
TEST_P(ConfigOnServer, UpdatedEntryReadsBack)
{
    EXPECT_EQ(Get_System_Config("TEST_ENTRY"), "");
    EXPECT_EQ(Get_System_Config_Value("TEST_ENTRY", 30), 30);
    Update_Config("TEST_ENTRY", "A test entry", "45");
    EXPECT_EQ(Get_System_Config("TEST_ENTRY"), "45");
    EXPECT_EQ(Get_System_Config_Value("TEST_ENTRY", 30), 45);
}

TORVEKA_ON_BOTH_ENGINES(ConfigOnServer);
