// The location procedures on both engines, on the demo installation: the maintenance
// list and record, redefinition and deletion with their refusals, the map's levels and
// rows, the zone and status clicks, and the one status word every reader now uses (a
// blocked location is refused by the location look-up, Location_Available and put-away).

#include "tests/config/ConfigTestSupport.h"

#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "server/Installation.h"
#include "tests/support/ServerFixture.h"

using namespace configtest;

namespace {

// The redefinition of one WH02 location with the values of `fields` replacing the
// defaults (a good rack of zone A).
QString redefine(const QString& location, const QMap<int, QString>& fields = {})
{
    // The seventeen arguments stand in the order the procedure takes them: warehouse, location,
    // check digit, three physical sizes, three usable sizes, weight, pallets, SKUs, bonded, zone,
    // storage, status, user. Text values carry their own N'...' quotes, because the list is joined
    // as it stands.
    QStringList args{"N'WH02'", "N'" + location + "'", "7", "2000", "1200", "1000", "1800", "1100", "900",
                     "1000",    "1",                      "0", "N'N'", "N'A'", "N'RACKS'", "N'AVAIL'", "N'ADMIN'"};
    // Keys count from 1, like the procedure's arguments, so {7, "1500"} replaces args[6], the
    // usable height. A key must lie between 1 and 17, and its value must bring its own quotes or
    // be the bare word NULL.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        args[it.key() - 1] = it.value();
    return QStringLiteral("exec redefine_locations ") + args.join(QStringLiteral(", "));
}

class LocationServer : public testsupport::ServerTest {
protected:
    // Reads one value straight from the tables, past the procedures, so that a test can compare
    // what was stored with what a procedure answered.
    QVariant scalar(const QByteArray& sql, const QVariantList& binds = {})
    {
        const platform::ResultTable table = installation_->query(sql, binds);
        // With no row the result is an invalid QVariant, which reads as 0 or an empty string. A
        // check that expects 0 therefore counts with COUNT(*), which returns a row even when
        // nothing matches.
        return table.rows.isEmpty() ? QVariant() : table.rows.first().value(0);
    }
};

} // namespace

TEST_P(LocationServer, ListAndRecordOfTheMaintenanceTab)
{
    const QString list = QStringLiteral("exec get_warehouse_locations N'LOCATIONS', N'WH02', N'11', NULL, NULL");
    // The list is opened through the framework call and not through installation_->query, so its
    // column order is tested as a caller receives it.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(list);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->table().columns.size(), 19) << "the list is read by position";
    EXPECT_EQ(rs->table().rows.size(), 8);
    // The whole row is compared because a moved column would shift what a reader by position sees.
    // The volume comes from the usable sizes: 1500 x 1200 x 1000 mm is 1.8 cubic metres. The last
    // column, the check digit, is NULL here.
    EXPECT_EQ(rs->table().rows.first(),
              (QVariantList{"N", "WH02", "11-01-1-01", "11", "A", "RACKS", "N", 1800, 1300, 1100, 1500, 1200, 1000, 1.8,
                            1000, 1, 0, "AVAIL", QVariant()}));
    rs->Close();
    EXPECT_TRUE(valuesOf(QStringLiteral("exec get_warehouse_locations N'LOCATIONS', N'WH02', NULL, NULL, NULL"),
                     QStringLiteral("Location"))
                    .isEmpty())
        << "no filter lists nothing";
    // The eight made here and the demo's OF-01-01, racks as well.
    EXPECT_EQ(valuesOf(QStringLiteral("exec get_warehouse_locations N'LOCATIONS', N'WH02', NULL, N'A', N'RACKS'"),
                   QStringLiteral("Location"))
                  .size(),
              9);
    // One location by its code, whatever the filters say.
    const ServerAnswer one = answerOf(QStringLiteral("exec get_warehouse_locations N'LOCATIONS', N'WH02', N'99', N'B', NULL,"
                                           " N'11-02-2-02'"));
    // The call asks for aisle 99 and zone B, which do not fit 11-02-2-02. Had the filters counted,
    // the row would be empty and these three checks would fail.
    EXPECT_EQ(one.row.value(QStringLiteral("Zone")).toString(), QStringLiteral("A"));
    EXPECT_EQ(one.row.value(QStringLiteral("phy_height")).toInt(), 1800);
    EXPECT_EQ(one.row.value(QStringLiteral("multi_sku")).toInt(), 0);

    // The single-location tab's list and record.
    EXPECT_EQ(valuesOf(QStringLiteral("get_warehouse_locations N'LOCATIONLITE', N'WH02'"), QStringLiteral("Location")).size(),
              9);
    const ServerAnswer lite = answerOf(QStringLiteral("get_warehouse_locations N'LOCATIONLITE', N'WH02', NULL, NULL, NULL,"
                                            " N'11-01-1-02'"));
    // This record is read by column name, so the presence of the names is what matters here, not
    // their order or values.
    for (const char* column : {"Height", "Width", "Depth", "Volume", "weight", "Zone", "Status", "pallet_unit",
                               "multi_sku", "Bonded", "storage", "phy_height"})
        EXPECT_TRUE(lite.row.contains(QString::fromLatin1(column))) << column;
}

TEST_P(LocationServer, RedefineCreatesAmendsAndRefusesBadValuesBeforeWriting)
{
    // An existing location amended: every value written, the maker recorded.
    EXPECT_EQ(answerOf(redefine(QStringLiteral("11-01-1-01"), {{7, "1500"}, {11, "3"}, {14, "N'B'"}, {16, "N'BLOCKED'"}}))
                  .status,
              0);
    const platform::ResultTable stored = installation_->query(
        "SELECT height, max_pallets, zone, status, checksum, changed_by FROM location"
        " WHERE warehouse = 'WH02' AND location = '11-01-1-01'");
    // value(0) gives an empty row when the select finds nothing, so a missing location fails the
    // comparison instead of stopping the run. The check digit was sent as the bare number 7 and
    // comes back as text.
    EXPECT_EQ(stored.rows.value(0), (QVariantList{1500, 3, "B", "BLOCKED", "7", "ADMIN"}));
    // A missing location is created.
    const ServerAnswer made = answerOf(redefine(QStringLiteral("NEW-1")));
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.message, QStringLiteral("Location NEW-1 created in warehouse WH02."));
    EXPECT_EQ(scalar("SELECT status FROM location WHERE warehouse = 'WH02' AND location = 'NEW-1'").toString(),
              QStringLiteral("AVAIL"));

    // `fields` uses the positions of redefine(), and `reason` is a fragment of the expected
    // message, compared without regard to case.
    struct Case {
        const char* what;
        QMap<int, QString> fields;
        const char* reason;
    };
    // The overrides start from a set of good values, so the refusal can be traced to the fields
    // named here. In the first case a usable width of 1300 meets the default physical width of
    // 1200. The case without a zone also changes the code to NEW-2, so that it concerns a location
    // not yet stored.
    const Case cases[] = {
        {"usable above physical", {{8, "1300"}}, "usable width is more than the physical"},
        {"a zone of another warehouse", {{14, "N'P'"}}, "zone P is not a zone of warehouse WH02"},
        {"a new location without a zone", {{2, "N'NEW-2'"}, {14, "NULL"}}, "please choose its zone"},
        {"a status that is no code", {{16, "N'ACTIVE'"}}, "status ACTIVE is not a code of WZL_STATUS"},
        {"a storage type that is no code", {{15, "N'CAVE'"}}, "storage type CAVE is not a code of STORAGE"},
        {"negative weight", {{10, "-1"}}, "must be numbers, not negative"},
        {"a part of a pallet", {{11, "1.5"}}, "whole numbers"},
        {"an unknown warehouse", {{1, "N'WH99'"}}, "Warehouse WH99 does not exist"},
        {"a bad code", {{2, "N'A;B'"}}, "may hold letters, digits"},
    };
    // The amendment above has already stamped changed_by, so the count is taken now as a baseline
    // and not expected to be zero.
    const QVariant before = scalar("SELECT COUNT(*) FROM location WHERE changed_by IS NOT NULL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases aim at 11-02-1-01, which no earlier call in this test touched, so a write that
        // slipped through would show in the stamped count. A case with field 2 replaces this code
        // by its own.
        const ServerAnswer refused = answerOf(redefine(QStringLiteral("11-02-1-01"), c.fields));
        EXPECT_EQ(refused.status, -1);
        EXPECT_TRUE(refused.message.contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << refused.message.toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location WHERE changed_by IS NOT NULL"), before) << "nothing written";
    // The stamped count would miss a row created without a changed_by, so the two refused new
    // codes are looked for by name as well.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location WHERE location IN ('A;B', 'NEW-2')").toInt(), 0);
}

TEST_P(LocationServer, DeleteRefusesALocationHoldingStock)
{
    const ServerAnswer refused = answerOf(QStringLiteral("delete_location N'WH01', N'A01-01-1-01', N'ADMIN'"));
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, QStringLiteral("Location A01-01-1-01 still holds stock."));
    // An unknown code is an error and not a silent success, and a NULL code gets a message of its
    // own.
    EXPECT_EQ(answerOf(QStringLiteral("delete_location N'WH02', N'NOWHERE', N'ADMIN'")).status, -1);
    EXPECT_EQ(answerOf(QStringLiteral("delete_location N'WH02', NULL, N'ADMIN'")).message,
              QStringLiteral("Please choose the location to delete."));
    // The successful delete is checked in the table too, since status 0 alone would not prove that
    // the row is gone.
    EXPECT_EQ(answerOf(QStringLiteral("delete_location N'WH02', N'11-01-1-01', N'ADMIN'")).status, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location WHERE warehouse = 'WH02' AND location = '11-01-1-01'").toInt(), 0);
}

TEST_P(LocationServer, TheMapsLevelsRowsAndClicks)
{
    EXPECT_EQ(valuesOf(QStringLiteral("location_part_get N'WH01', N'LEVEL'"), QStringLiteral("location_part")),
              (QStringList{"1", "2"}));
    EXPECT_TRUE(valuesOf(QStringLiteral("location_part_get N'WH01', N'ROOF'"), QStringLiteral("location_part")).isEmpty());

    // One row a location a map cell stands for, position by position; the first
    // locations of WH01 (no slot) are not among them.
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("level_location_status_get N'WH01', N'1'"));
    ASSERT_TRUE(rs);
    QStringList cells;
    // The columns are joined with blanks, so an empty used_flag still leaves a trailing blank: "01
    // 01 B01 AVAIL " is a cell without a flag.
    for (; !rs->Eof(); rs->MoveNext())
        cells << QStringList{rs->Text("bay"), rs->Text("sLot"), rs->Text("Aisle"), rs->Text("Status"),
                             rs->Text("used_flag")}
                     .join(u' ');
    rs->Close();
    EXPECT_EQ(cells.size(), 18);
    // The order is bay, then slot, then aisle, with the aisle changing fastest: A01, B01 and C01
    // share bay 01 slot 01 before slot 02 begins.
    EXPECT_EQ(cells.mid(0, 4), (QStringList{"01 01 A01 AVAIL D", "01 01 B01 AVAIL ", "01 01 C01 AVAIL ",
                                            "01 02 A01 AVAIL "}));
    EXPECT_TRUE(cells.contains(QStringLiteral("02 02 B01 AVAIL D"))) << "the second pallet";
    // This has to be read before the click below moves C01-01-1-01 into zone A, which would change
    // the zones on this level.
    EXPECT_EQ(valuesOf(QStringLiteral("location_usage_level_get N'WH01', N'1'"), QStringLiteral("Zone")).mid(0, 3),
              (QStringList{"A", "B", "C"}));

    // A click re-zones at once; another warehouse's zone is refused.
    EXPECT_EQ(answerOf(QStringLiteral("location_zone_update N'WH01', N'C01-01-1-01', N'A', N'ADMIN'")).status, 0);
    EXPECT_EQ(scalar("SELECT zone FROM location WHERE location = 'C01-01-1-01'").toString(), QStringLiteral("A"));
    EXPECT_EQ(answerOf(QStringLiteral("location_zone_update N'WH02', N'11-01-1-01', N'P', N'ADMIN'")).status, -1);
    EXPECT_EQ(answerOf(QStringLiteral("location_zone_update N'WH01', N'NOWHERE', N'A', N'ADMIN'")).status, -1);

    // A toggle blocks, the next frees; the answer names the new status.
    const ServerAnswer blocked = answerOf(QStringLiteral("location_status_update N'WH01', N'C01-01-1-01', N'ADMIN'"));
    EXPECT_EQ(blocked.row.value(QStringLiteral("loc_status")).toString(), QStringLiteral("BLOCKED"));
    // The framework function is asked separately, which shows that the toggle was stored and not
    // merely reported in the answer.
    EXPECT_FALSE(Location_Available(QStringLiteral("WH01"), QStringLiteral("C01-01-1-01")));
    const ServerAnswer freed = answerOf(QStringLiteral("location_status_update N'WH01', N'C01-01-1-01', N'ADMIN'"));
    EXPECT_EQ(freed.row.value(QStringLiteral("loc_status")).toString(), QStringLiteral("AVAIL"));
    EXPECT_TRUE(Location_Available(QStringLiteral("WH01"), QStringLiteral("C01-01-1-01")));
}

TEST_P(LocationServer, OneStatusWordForEveryReader)
{
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location WHERE status <> 'AVAIL'").toInt(), 0)
        << "every demo location is AVAIL";
    // An installation of the old word is brought over by the schema script.
    installation_->exec("UPDATE location SET status = 'ACTIVE' WHERE location = 'A-01-03-1'");
    // Without its row in schema_version, step 350 counts as not yet applied. The index and columns
    // are dropped by hand as well, so that the step does not meet them already in place.
    installation_->exec("DELETE FROM schema_version WHERE version = 350");
    installation_->exec("DROP INDEX location_by_level");
    // An installation of then had no width triggers either: SQLite drops no column a
    // trigger names.
    if (installation_->engine() == server::Engine::Sqlite) {
        installation_->exec("DROP TRIGGER key_width_location_insert");
        installation_->exec("DROP TRIGGER key_width_location_update");
    }
    installation_->exec("ALTER TABLE location DROP COLUMN changed_by");
    installation_->exec("ALTER TABLE location DROP COLUMN changed_at");
    QString error;
    int applied = 0;
    ASSERT_TRUE(server::migrateInstallation(installation_->target(), &applied, &error)) << error.toStdString();
    // Exactly one step ran: the one whose version row was removed. More would mean that steps
    // still on record were repeated.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(scalar("SELECT status FROM location WHERE location = 'A-01-03-1'").toString(), QStringLiteral("AVAIL"));

    // Blocked: refused by the status check, the put-away's location change and the task
    // location check; the location look-up names it.
    installation_->exec("UPDATE location SET status = 'BLOCKED' WHERE warehouse = 'WH01' AND location = 'A-01-03-1'");
    EXPECT_FALSE(Location_Available(QStringLiteral("WH01"), QStringLiteral("A-01-03-1")));
    // The free neighbour shows that the refusal comes from the status of A-01-03-1 and not from a
    // function that refuses whatever it is asked.
    EXPECT_TRUE(Location_Available(QStringLiteral("WH01"), QStringLiteral("A-01-04-1")));
    const ServerAnswer putaway = answerOf(QStringLiteral("pallet_location_change_update N'DEMO', N'R9', N'WH01', N'P1',"
                                               " N'A-01-03-1'"));
    EXPECT_EQ(putaway.status, -1);
    EXPECT_TRUE(putaway.message.contains(QLatin1String("not an active location"))) << putaway.message.toStdString();
    const QString lookup = QStringLiteral("get_whse_location_status N'WH01', N'A', N'A01', N'LOCSTKHELPLOC'");
    // The row number found in the location column is used again in the status column, which relies
    // on both runs of the look-up listing in the same order. indexOf gives -1 for a missing
    // location, hence the assertion before the number is used.
    const int shown = int(valuesOf(lookup, QStringLiteral("location")).indexOf(QStringLiteral("A-01-03-1")));
    ASSERT_GE(shown, 0);
    EXPECT_EQ(valuesOf(lookup, QStringLiteral("status")).value(shown), QStringLiteral("BLOCKED"));
    EXPECT_EQ(valuesOf(QStringLiteral("location_status_get N'WH01', N'A-01-03-1'"), QStringLiteral("Status")),
              QStringList{"BLOCKED"});
}

// TEST_P bodies run only once they are instantiated, so this line is what puts the tests above on
// the two engines.
TORVEKA_ON_BOTH_ENGINES(LocationServer);
