#include "framework/DatabaseAccess.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

class WarehouseList : public testsupport::ServerTest {
protected:
    QStringList warehouses(const QString& call)
    {
        QStringList out;
        auto rs = ExecuteSQL(call);
        for (; rs && !rs->Eof(); rs->MoveNext())
            out << rs->Text("Warehouse");
        return out;
    }
};

// The warehouse look-up asks for active warehouses only; other callers get every one.
TEST_P(WarehouseList, StatusArgumentKeepsTheActiveOnes)
{
    // No procedure retires a warehouse yet: mark one inactive directly.
    ASSERT_TRUE(installation_->exec("UPDATE warehouse SET status = 'INACTIVE' WHERE warehouse = 'WH02'"));
    EXPECT_EQ(warehouses("get_warehouse NULL,  N'SYSADMIN',  N'WAREHOUSE',  N'ACTIVE'"), QStringList{"WH01"});
    EXPECT_EQ(warehouses("get_warehouse"), (QStringList{"WH01", "WH02"}));
}

TORVEKA_ON_BOTH_ENGINES(WarehouseList);
