#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

class ConfigOnServer : public testsupport::ServerTest {};

// What a screen saves, the matching read returns.
TEST_F(ConfigOnServer, UpdatedEntryReadsBack)
{
    EXPECT_EQ(Get_System_Config("TIME_DIFF"), "");
    EXPECT_EQ(Get_System_Config_Value("TIME_DIFF", 30), 30);
    Update_Config("TIME_DIFF", "Allowed minutes", "45");
    EXPECT_EQ(Get_System_Config("TIME_DIFF"), "45");
    EXPECT_EQ(Get_System_Config_Value("TIME_DIFF", 30), 45);
}
