// The asset-maintenance procedures of the embedded server, through the program's own
// database access, on a fresh demo installation.

#include "framework/DatabaseAccess.h"
#include "platform/Database.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// The register's 34 values for asset `id`, with `status` and the load height as given.
QString registerCall(const QString& id, const QString& status = QStringLiteral("NULL"),
                     const QString& height = QStringLiteral("2100"), const QString& client = QStringLiteral("NULL"),
                     const QString& warrantyTo = QStringLiteral("{d'2028-01-31'}"))
{
    // The asset number is quoted in the text while the other four arguments are finished literals.
    // They are filled out of order: client %4, end of warranty %5, then status %2 and height %3.
    // The cost is sent as text with its comma, and the warranty starts on 2026-01-31, the date an
    // end date has to follow.
    return QStringLiteral(
               "asset_register_update N'ADMIN', N'TORVEKA', N'%1', N'Stacker', N'SN-STK-1', NULL, N'EQUIPMENT',"
               " N'STACKER', NULL, N'Jungheinrich', N'EJC 110', NULL, %4, N'FACILITIES', N'WH01', NULL,"
               " {d'2026-01-31'}, N'12,000.00', {d'2026-01-31'}, %5, %2, %3, NULL, NULL, 1000, NULL, NULL, NULL,"
               " NULL, NULL, NULL, NULL, NULL, N'Walk behind only.'")
        .arg(id, status, height, client, warrantyTo);
}

// The helpers build the works order calls and return the first row of the answer. As in the texts
// they fill, NULL in a key's place asks for something new and a number names what exists.
class AssetServer : public testsupport::ServerTest {
protected:
    QVariantMap works(const QString& wo, const QString& task, const QString& code, const QString& price = "NULL",
                      const QString& technician = "NULL", const QString& asset = "N'PKN 5678'")
    {
        // The asset is %6 but comes right after the works order, because it is the argument with a
        // default. A NULL code saves the header without a task.
        return firstRow(QStringLiteral("ams_works_master_update N'ADMIN', N'Y', NULL, N'TORVEKA', %1, %6, NULL,"
                                    " N'REF', NULL, %2, %3, N'Job', %4, %5, NULL")
                         .arg(wo, task, code, price, technician, asset));
    }
    QVariantMap part(const QString& wo, const QString& task, const QString& line, const QString& qty)
    {
        // Item and unit cost are fixed, so in these tests the quantity is what tells one parts
        // line from another.
        return firstRow(QStringLiteral("ams_works_parts_update N'ADMIN', N'TORVEKA', N'%1', %2, %3, N'FILTER', %4, 12.5")
                         .arg(wo, task, line, qty));
    }
    QVariantMap drop(const QString& wo, const QString& task, const QString& line)
    {
        // The works order is always named; task and line are literals that narrow the delete when
        // they are not NULL.
        return firstRow(QStringLiteral("ams_works_order_delete N'ADMIN', N'TORVEKA', N'%1', %2, %3").arg(wo, task, line));
    }
    // A missing column reads as 0 as well, so success is checked together with a message or a
    // stored value.
    static int status(const QVariantMap& row) { return row.value("sqlstatus").toInt(); }
    static QString message(const QVariantMap& row) { return row.value("sqlmsg").toString(); }
};

// One procedure serves two shapes of call: company and number for the register's record, or two
// NULLs followed by number and kind for the truck and vessel screens.
TEST_P(AssetServer, TheAssetRecordAnswersTheRegisterAndTheVehicleAndVesselReaders)
{
    const QVariantMap truck = firstRow("asset_data_get N'TORVEKA', N'WXY 1234'");
    EXPECT_EQ(truck.value("Serial_No").toString(), "SN-TRK-0001");
    EXPECT_EQ(truck.value("Status").toString(), "ACTIVE");
    EXPECT_EQ(truck.value("purchase_date").toDate().isValid(), true);

    // The truck screens' shape: load limits and driver; the vessel screens': load unit;
    // the equipment look-up's trucks are the register's.
    const QVariantMap limits = firstRow("asset_data_get NULL, NULL, N'PKN 5678', N'TRUCK'");
    EXPECT_EQ(limits.value("load_height").toInt(), 2600);
    EXPECT_EQ(limits.value("load_weight").toInt(), 28000);
    EXPECT_EQ(limits.value("Driver").toString(), "Rahman Ali");
    EXPECT_EQ(firstRow("asset_data_get NULL, NULL, N'MV-SENTOSA', N'VESSEL'").value("load_unit").toInt(), 120);
    // Without a number, the kind alone lists all its assets, in order of their numbers.
    EXPECT_EQ(columnValues("asset_data_get NULL, NULL, NULL, N'VESSEL'", "asset_code"),
              (QStringList{"MV-LANGKAWI", "MV-PUTERI", "MV-SENTOSA"}));
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'EQUIPMENT', N'TRUCK', NULL", "Equipment"),
              (QStringList{"PKN 5678", "WXY 1234"}));

    // Four ways to find nothing: no number, an unknown number, a truck asked for as a vessel, and
    // a number that exists under another company. Each answers no rows instead of an error.
    for (const char* none : {"asset_data_get N'TORVEKA', NULL", "asset_data_get N'TORVEKA', N'NOPE'",
                             "asset_data_get NULL, NULL, N'WXY 1234', N'VESSEL'", "asset_data_get N'OTHER', N'WXY 1234'"})
        EXPECT_EQ(rowCount(QString::fromLatin1(none)), 0) << none;
}

TEST_P(AssetServer, TheTreeListsTheCompanysAssetsByGroupAndType)
{
    // Reads through the program's own record set, since several columns of every row are needed
    // and the helpers give one column or one row.
    auto rs = ExecuteSQL("asset_list_get N'ASSET_TREE', N'TORVEKA', NULL");
    // The loop below uses the record set directly, so the test has to stop here when there is
    // none.
    ASSERT_TRUE(rs);
    QStringList rows;
    // Four columns are joined into one string per row, so a single comparison covers the values
    // and the order of the rows.
    for (; !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text("tree_group"), rs->Text("tree_type"), rs->Text("key_id"),
                            rs->Text("vb_image_index")}
                    .join(u'|');
    // Ordered by group, then type, then number. The picture number goes with the type: both
    // forklifts have 7 and both trucks 6.
    EXPECT_EQ(rows, (QStringList{"EQUIPMENT|GENERATOR|ASTGEN-001|9", "VEHICLES|FORKLIFT|ASTFLT-001|7",
                                 "VEHICLES|FORKLIFT|ASTFLT-002|7", "VEHICLES|TRUCK|ASTPKN 5678|6",
                                 "VEHICLES|TRUCK|ASTWXY 1234|6", "VESSELS|VESSEL|ASTMV-LANGKAWI|8",
                                 "VESSELS|VESSEL|ASTMV-PUTERI|8", "VESSELS|VESSEL|ASTMV-SENTOSA|8"}));
    // The name shown in the tree is the asset's number and its description with a dash between.
    EXPECT_EQ(firstRow("asset_list_get N'ASSET_TREE', N'TORVEKA', NULL").value("Name").toString(),
              "GEN-001 - Standby generator 100 kVA");
    EXPECT_EQ(rowCount("asset_list_get N'ASSET_TREE', N'OTHER', NULL"), 0);
    EXPECT_EQ(rowCount("asset_list_get N'SOMETHING', N'TORVEKA', NULL"), 0);
}

TEST_P(AssetServer, TheRegisterAddsChangesAndDeletesAnAssetAndRefusesWhatItCannotKeep)
{
    // No status is sent, and the record read back is ACTIVE, the status a new asset gets.
    QVariantMap saved = firstRow(registerCall("STK-001"));
    EXPECT_EQ(status(saved), 0) << message(saved).toStdString();
    EXPECT_EQ(message(saved), "Asset STK-001 registered.");
    QVariantMap stored = firstRow("asset_data_get N'TORVEKA', N'STK-001'");
    EXPECT_EQ(stored.value("Status").toString(), "ACTIVE");
    EXPECT_EQ(stored.value("purchase_cost").toString(), "12,000.00"); // kept as sent
    EXPECT_EQ(stored.value("load_height").toInt(), 2100);
    EXPECT_EQ(stored.value("Remark").toString(), "Walk behind only.");

    // A status sent is kept whatever it is; a blank one keeps the stored status.
    EXPECT_EQ(status(firstRow(registerCall("STK-001", "N'ON LOAN'"))), 0);
    EXPECT_EQ(status(firstRow(registerCall("STK-001", "NULL", "2200"))), 0);
    stored = firstRow("asset_data_get N'TORVEKA', N'STK-001'");
    EXPECT_EQ(stored.value("Status").toString(), "ON LOAN");
    EXPECT_EQ(stored.value("load_height").toInt(), 2200);
    // This save sends the default height again, so the stored 2200 goes back to 2100; only the
    // message is checked.
    EXPECT_EQ(message(firstRow(registerCall("STK-001"))), "Asset STK-001 updated.");

    // The calls are kept as text and run one by one in the loop. Replacing N'NULL' turns the
    // quoted word into a real NULL, which the helper cannot produce for the number by itself. In
    // the last row the warranty would end on 2025-01-01, before its start in 2026.
    const std::pair<QString, const char*> refused[] = {
        {registerCall("NULL").replace("N'NULL'", "NULL"), "Please specify the Asset ID."},
        {registerCall("STK-002").replace("N'TORVEKA'", "N'NOCO'"), "Company NOCO does not exist."},
        {registerCall("STK-002", "NULL", "2100", "N'NOBODY'"), "Client NOBODY does not exist."},
        {registerCall("STK-002", "NULL", "-1"), "Load Height cannot be negative."},
        {registerCall("STK-002", "NULL", "2100", "NULL", "{d'2025-01-01'}"), "Warranty To is before Warranty From."},
    };
    for (const auto& [call, why] : refused) {
        const QVariantMap answer = firstRow(call);
        EXPECT_EQ(status(answer), -1) << why;
        EXPECT_EQ(message(answer), QString::fromLatin1(why));
    }
    // The refused calls for STK-002 must have left no record, not even a partial one.
    EXPECT_EQ(rowCount("asset_data_get N'TORVEKA', N'STK-002'"), 0);

    EXPECT_EQ(message(firstRow("asset_register_delete N'ADMIN', N'TORVEKA', N'STK-001'")), "Asset STK-001 deleted.");
    EXPECT_EQ(rowCount("asset_data_get N'TORVEKA', N'STK-001'"), 0);
    // The asset is gone by now, so the same delete is refused and not passed over in silence.
    EXPECT_EQ(status(firstRow("asset_register_delete N'ADMIN', N'TORVEKA', N'STK-001'")), -1);
    // An asset with a works order still open stays.
    const QVariantMap open = firstRow("asset_register_delete N'ADMIN', N'TORVEKA', N'WXY 1234'");
    EXPECT_EQ(status(open), -1);
    EXPECT_EQ(message(open), "Asset WXY 1234 has works order WO000001 open.");
}

// One works order is carried through its whole life, so each step relies on the numbers and
// statuses left by the steps before it.
TEST_P(AssetServer, AWorksOrderGetsItsNumberTasksPartsAndStatusesAndDeletesFollowTheKeys)
{
    QVariantMap answer = works("NULL", "NULL", "N'SERVICE'", "N'450'");
    // Everything after this uses the new number, so a failed save ends the test.
    ASSERT_EQ(status(answer), 0) << message(answer).toStdString();
    const QString wo = answer.value("works_order").toString();
    EXPECT_EQ(wo, "WO000007"); // after the demo's six
    EXPECT_EQ(answer.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(answer.value("sqlmsg2").toString(), "Task 1 added.");

    // The technician, not the second task, turns the status from DATA ENTRY to ASSIGNED; the first
    // save named none.
    answer = works("N'" + wo + "'", "NULL", "N'BRAKE'", "N'80.5'", "N'Ravi'");
    EXPECT_EQ(answer.value("sqlmsg2").toString(), "Task 2 added.");
    EXPECT_EQ(answer.value("Status").toString(), "ASSIGNED");
    EXPECT_EQ(status(part(wo, "1", "NULL", "2")), 0);
    EXPECT_EQ(message(part(wo, "1", "NULL", "3")), "Parts line 2 of task 1 added.");
    // With the line number given, the quantity 3 is replaced by 5 and no third line is added, as
    // the list 2, 5 below shows.
    EXPECT_EQ(message(part(wo, "1", "2", "5")), "Parts line 2 of task 1 updated.");

    // Listed under its status, and read back by the screen's calls.
    EXPECT_TRUE(columnValues("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', NULL, N'ASSIGNED'", "works_order").contains(wo));
    EXPECT_EQ(rowCount("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', NULL, N'%'"), 7);
    EXPECT_EQ(firstRow("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', N'" + wo + "'").value("technician1").toString(),
              "Ravi");
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_WO_TASKS', N'TORVEKA', N'" + wo + "'", "task_code"),
              (QStringList{"SERVICE", "BRAKE"}));
    EXPECT_EQ(firstRow("frmPopupHelp_grid_get N'AMS_WO_TASKS', N'TORVEKA', N'" + wo + "', N'2'").value("task_price").toDouble(),
              80.5);
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_WO_PARTS', N'TORVEKA', N'" + wo + "', N'1'", "Qty"),
              (QStringList{"2", "5"}));
    // The keys are sent as plain numbers here and as quoted text above; both forms must find the
    // same rows.
    EXPECT_EQ(firstRow("frmPopupHelp_grid_get N'AMS_WO_PARTS', N'TORVEKA', N'" + wo + "', 1, 2").value("Qty").toInt(), 5);
    // The look-up matches typed numbers from their start.
    EXPECT_EQ(columnValues("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', N'WO00000', N'DATA ENTRY'", "works_order"),
              QStringList{"WO000001"});

    // What cannot be kept is refused with a message, never an error.
    const std::pair<QVariantMap, const char*> refused[] = {
        {works("N'" + wo + "'", "NULL", "N'NOPE'"), "Task code NOPE is not a task code."},
        {works("N'" + wo + "'", "NULL", "N'TYRE'", "N'1,200.00'"), "The task price is not a number."},
        {works("N'" + wo + "'", "9", "N'TYRE'"), "Task 9 is not a task of this works order."},
        {works("NULL", "NULL", "NULL", "NULL", "NULL", "NULL"), "Please choose the asset of the works order."},
        {works("N'WO000005'", "NULL", "NULL"), "Works order WO000005 is closed and cannot be changed."},
        {part(wo, "1", "NULL", "0"), "The unit quantity must be above 0."},
        {part(wo, "NULL", "NULL", "1"), "Please select Task to update parts for."},
    };
    for (const auto& [row, why] : refused) {
        EXPECT_EQ(status(row), -1) << why;
        EXPECT_EQ(message(row), QString::fromLatin1(why));
    }
    // A refused header save answers the works order as sent and its stored status.
    answer = works("N'WO000005'", "NULL", "NULL");
    EXPECT_EQ(answer.value("works_order").toString(), "WO000005");
    EXPECT_EQ(answer.value("Status").toString(), "CLOSED");

    // A line number removes the line, a task number cancels the task, neither the works order.
    EXPECT_EQ(message(drop(wo, "1", "2")), "Parts line 2 of task 1 deleted.");
    EXPECT_EQ(rowCount("frmPopupHelp_grid_get N'AMS_WO_PARTS', N'TORVEKA', N'" + wo + "', N'1'"), 1);
    // Cancelling keeps the row, so the task can still be read with its new status, while a deleted
    // parts line is gone from the count.
    EXPECT_EQ(message(drop(wo, "2", "NULL")), "Task 2 cancelled.");
    EXPECT_EQ(firstRow("frmPopupHelp_grid_get N'AMS_WO_TASKS', N'TORVEKA', N'" + wo + "', N'2'").value("Status").toString(),
              "CANCELLED");
    // A cancelled task takes no more parts, even while its works order is still open.
    EXPECT_EQ(message(part(wo, "2", "NULL", "1")), "Task 2 is cancelled and cannot be changed.");
    EXPECT_EQ(message(drop(wo, "NULL", "NULL")), "Works order " + wo + " cancelled.");
    EXPECT_TRUE(columnValues("frmPopupHelp_grid_get N'AMS_WO', N'TORVEKA', NULL, N'CANCELLED'", "works_order").contains(wo));
    // The works order is cancelled by now, so its remaining task can no longer be cancelled on its
    // own.
    EXPECT_EQ(status(drop(wo, "1", "NULL")), -1);
}

// The register's grid pages list the asset's own rows: its warranty, the parts its works
// orders used, the requests behind them, its open works orders and those done with.
TEST_P(AssetServer, TheRegistersPagesListTheAssetsRows)
{
    // Returns the works order number of each row on a page, which is enough to see which orders a
    // page draws on and how often.
    auto page = [this](const char* asset, const char* key) {
        return columnValues(QStringLiteral("asset_page_get N'TORVEKA', N'%1', N'%2'")
                                .arg(QLatin1String(asset), QLatin1String(key)),
                            QStringLiteral("works_order"));
    };
    EXPECT_EQ(page("WXY 1234", "WORK"), QStringList{"WO000001"});
    EXPECT_EQ(page("WXY 1234", "HISTORY"), QStringList{"WO000005"});
    // The page has a row for each parts line, not for each order: WO000001 used two parts and so
    // appears twice. The item numbers below are in the same row order.
    EXPECT_EQ(page("WXY 1234", "APL"), (QStringList{"WO000001", "WO000001", "WO000005"}));
    EXPECT_EQ(columnValues("asset_page_get N'TORVEKA', N'WXY 1234', N'APL'", "item_no"),
              (QStringList{"OIL-15W40", "FILTER-OIL", "TYRE-295"}));
    EXPECT_EQ(columnValues("asset_page_get N'TORVEKA', N'GEN-001', N'REQUEST'", "request_no"), QStringList{"MR000001"});
    EXPECT_EQ(rowCount("asset_page_get N'TORVEKA', N'WXY 1234', N'WARRANTY'"), 1);
    // These pages have no rows for this asset and must answer empty, without an error.
    for (const char* kept : {"DRAWING", "PREVENT", "MOVE", "INVOICE", "COST"})
        EXPECT_EQ(rowCount(QStringLiteral("asset_page_get N'TORVEKA', N'WXY 1234', N'%1'").arg(QLatin1String(kept))), 0)
            << kept;
    EXPECT_EQ(rowCount("asset_page_get N'TORVEKA', N'NO-SUCH', N'WORK'"), 0);
}

// The suite's TEST_P bodies run only through an instantiation like this one.
TORVEKA_ON_BOTH_ENGINES(AssetServer);

} // namespace
