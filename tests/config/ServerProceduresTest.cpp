// The server procedures of the warehouse set-up and the system configuration on the
// demo installation: what they write, what the look-ups and getters of other screens
// then read, and what they refuse with a clear status row.

#include "framework/GlobalsStartUp.h"
#include "tests/config/ConfigTestSupport.h"

#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/Numbering.h"
#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/ServerFixture.h"

#include <QDir>

using namespace configtest;

namespace {

// The initial -999 is neither the 0 of success nor the -1 of a refusal that the tests compare
// with, so a Status nobody filled in matches neither.
struct Status {
    int status = -999;
    QString message;
};

// Runs a call and reads its status row.
Status call(const QString& text)
{
    const ServerAnswer answer = answerOf(text);
    return {answer.status, answer.message};
}

// One column of every row a call answers.
QStringList rows(const QString& text, const QString& column)
{
    return valuesOf(text, column);
}

// Tests act through two routes: the procedure calls go over the program's own connection, as a
// screen's would, while sql() and scalar() reach the tables through installation_. That lets a
// test prepare or check rows without depending on the procedures it is testing.
class ServerProcedures : public testsupport::ServerTest {
protected:
    // Plain SQL on the installation, beside the program's connection.
    platform::ResultTable sql(const QByteArray& statement, const QVariantList& binds = {})
    {
        // The first word decides the route, whatever its case or leading blanks. Any statement
        // that does not begin with SELECT, a WITH query for example, is run for its effect and
        // answers an empty table.
        if (statement.trimmed().toUpper().startsWith("SELECT"))
            return installation_->query(statement, binds);
        installation_->exec(statement, binds);
        return {};
    }

    QVariant scalar(const QByteArray& statement, const QVariantList& binds = {})
    {
        // A null result means either that no row matched or that the column itself is NULL. Tests
        // that expect null use it both ways: for a warehouse that was never created and for a
        // location without check digits.
        const platform::ResultTable table = sql(statement, binds);
        return table.rows.isEmpty() ? QVariant() : table.rows.first().value(0);
    }

    // Zone B of WH02 served by its demo stations, and aisle 10 of it defined and marked.
    void defineAisle10(const QString& warehouse = QStringLiteral("WH02"))
    {
        // The zone is saved before the aisle because a definition naming an unknown zone is
        // refused. The ASSERTs here leave only this helper, not the test that called it, so a
        // failure is recorded but the caller carries on.
        ASSERT_EQ(call(QStringLiteral("zones_update N'ADMIN', N'%1', N'B', N'Racking B', N'STORAGE', NULL, NULL, N'N',"
                                      " NULL, NULL, NULL, NULL").arg(warehouse))
                      .status,
                  0);
        ASSERT_EQ(call(QStringLiteral("update_location_setup2 N'ADMIN', N'%1', N'10', 1, 2, 1, 2, 1, 2, 2000, 1200,"
                                      " 1000, 1800, 1100, 900, 1000, 0, 1, N'B', N'RACKS', N'N', N'A', N'N'")
                           .arg(warehouse))
                      .status,
                  0);
        // The definition's id is not known beforehand, so it is read back and the row is then
        // marked with 'Y' for generate_locations. Taking the first row fits as long as the
        // warehouse has no other definition.
        const QString id = rows(QStringLiteral("get_aisle_definition N'%1'").arg(warehouse), QStringLiteral("setup_id"))
                               .value(0);
        Execute_Command(QStringLiteral("location_setup_row_id_update N'%1', %2, N'Y'").arg(warehouse, id));
    }
};

} // namespace

TEST_P(ServerProcedures, GeneratedLocationsAreTheOnesEveryScreenFinds)
{
    defineAisle10();
    const Status generated = call(QStringLiteral("generate_locations N'WH02', N'ADMIN'"));
    EXPECT_EQ(generated.status, 0);
    // The definition spans bays 1 to 2, levels 1 to 2 and slots 1 to 2, so 2 x 2 x 2 = 8
    // locations.
    EXPECT_EQ(generated.message, QStringLiteral("8 locations created in warehouse WH02, aisle 10."));
    // Codes run aisle-bay-level-slot, with bay and slot padded to two digits and the level left at
    // one. The last slot of the last bay is therefore 10-02-2-02, and bay 3, asked for below, does
    // not exist.
    EXPECT_EQ(rows(QStringLiteral("get_matching_location N'WH02', N'10'"), QStringLiteral("Location")),
              (QStringList{"10-01-1-01", "10-01-1-02", "10-01-2-01", "10-01-2-02", "10-02-1-01", "10-02-1-02",
                           "10-02-2-01", "10-02-2-02"}));
    EXPECT_EQ(rows(QStringLiteral("get_matching_location N'WH02', N'10'"), QStringLiteral("Zone")), QStringList(8, "B"));
    EXPECT_TRUE(Location_Available(QStringLiteral("WH02"), QStringLiteral("10-02-2-01")));
    EXPECT_FALSE(Location_Available(QStringLiteral("WH02"), QStringLiteral("10-03-1-01")));
    EXPECT_EQ(rows(QStringLiteral("get_aisle_definition N'WH02'"), QStringLiteral("Status")), QStringList{"GENERATED"});
    // A missing row would read as null too, but the look-up above has already shown that
    // 10-01-1-01 exists, so null here does mean an empty checksum.
    EXPECT_TRUE(scalar("SELECT checksum FROM location WHERE warehouse = 'WH02' AND location = '10-01-1-01'").isNull())
        << "WH02 keeps no check digits";
    // The location map's parts: aisle, bay, level, slot as the codes spell them.
    EXPECT_EQ(sql("SELECT aisle, bay, level, slot FROM location WHERE location = '10-02-1-02'").rows.value(0),
              (QVariantList{"10", "02", "1", "02"}));
    // Zone B's counts now show them.
    EXPECT_EQ(rows(QStringLiteral("get_zone N'WH02', N'B'"), QStringLiteral("num_location")), QStringList{"8"});

    // A generated definition is not amended, and nothing is left to generate.
    const Status again = call(QStringLiteral("update_location_setup2 N'ADMIN', N'WH02', N'10', 1, 3, 1, 2, 1, 2, 0, 0,"
                                             " 0, 0, 0, 0, 0, 0, 1, N'B', NULL, N'N', N'A', N'N'"));
    EXPECT_EQ(again.status, -1);
    EXPECT_TRUE(again.message.contains(QStringLiteral("Amendment not allowed"))) << again.message.toStdString();
    // The aisle now has the status GENERATED, so a second run finds no definition to work on and
    // answers -1 instead of reporting 0 locations.
    EXPECT_EQ(call(QStringLiteral("generate_locations N'WH02', N'ADMIN'")).status, -1);
}

TEST_P(ServerProcedures, CodesFollowTheSeparatorAndTheWarehousesCheckDigitFlag)
{
    // The separator has to be emptied before the locations are generated, since it goes into each
    // code as the code is made.
    sql("UPDATE system_config SET cfg_value = '' WHERE cfg_code = 'LOC_SEPARATOR'");
    defineAisle10(QStringLiteral("WH01")); // WH01 prints check digits
    ASSERT_EQ(call(QStringLiteral("generate_locations N'WH01', N'ADMIN'")).status, 0);
    // The setup_id condition keeps to locations made from a definition, so other locations of WH01
    // do not disturb the count of 8.
    const platform::ResultTable made =
        sql("SELECT location, checksum FROM location WHERE warehouse = 'WH01' AND setup_id IS NOT NULL ORDER BY location");
    ASSERT_EQ(made.rows.size(), 8);
    // Without a separator the parts simply join: aisle 10, bay 01, level 1 and slot 01 give
    // 1001101.
    EXPECT_EQ(made.rows.first().value(0).toString(), QStringLiteral("1001101"));
    for (const QVariantList& row : made.rows)
        EXPECT_EQ(row.value(1).toString().size(), 2) << row.value(0).toString().toStdString();
}

TEST_P(ServerProcedures, GeneratingTwentyThousandLocationsFitsOneCall)
{
    // Bays 1 to 50, levels 1 to 20 and slots 1 to 20 make 50 x 20 x 20 = 20000 locations, well
    // under the limit of 100000 that the next test runs into.
    ASSERT_EQ(call(QStringLiteral("update_location_setup2 N'ADMIN', N'WH02', N'20', 1, 50, 1, 20, 1, 20, 0, 0, 0, 0, 0,"
                                  " 0, 0, 0, 1, N'A', NULL, N'N', N'A', N'N'"))
                  .status,
              0);
    // Marks the definition straight in the table, where defineAisle10 goes through the procedure.
    // The condition takes in every definition of WH02, which here is aisle 20 alone.
    sql("UPDATE location_setup SET selected = 'Y' WHERE warehouse = 'WH02'");
    EXPECT_EQ(call(QStringLiteral("generate_locations N'WH02', N'ADMIN'")).message,
              QStringLiteral("20000 locations created in warehouse WH02, aisle 20."));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location WHERE warehouse = 'WH02' AND aisle = '20'").toInt(), 20000);
}

TEST_P(ServerProcedures, BadDefinitionsAreRefusedWithTheirReason)
{
    // Each entry holds the arguments from the aisle to the zone and a fragment of the expected
    // message, and breaks one rule. The first runs from bay 2 back to bay 1; the second has a
    // usable height of 1200 in a height of 1000; the fourth would make 99999 x 99 x 99 locations,
    // about 980 million. The last shows that a null bound is refused like a reversed one.
    const std::pair<const char*, const char*> cases[] = {
        {"N'10', 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, N'A'", "bay range"},
        {"N'10', 1, 1, 1, 1, 1, 1, 1000, 1000, 1000, 1200, 900, 900, 0, 0, 1, N'A'", "usable height"},
        {"N'10', 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, N'Z'", "Zone Z does not exist"},
        {"N'10', 1, 99999, 1, 99, 1, 99, 0, 0, 0, 0, 0, 0, 0, 0, 1, N'A'", "at most 100000"},
        {"N'1 0*', 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, N'A'", "letters, digits"},
        {"N'10', null, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, N'A'", "bay range"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments);
        const Status refused = call(QStringLiteral("update_location_setup2 N'ADMIN', N'WH02', %1, NULL, N'N', N'A', N'N'")
                                        .arg(QLatin1String(arguments)));
        EXPECT_EQ(refused.status, -1);
        EXPECT_TRUE(refused.message.contains(QLatin1String(reason))) << refused.message.toStdString();
    }
    // The count covers the whole table, so it shows that none of the refused calls left a
    // definition behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location_setup").toInt(), 0);
    EXPECT_EQ(call(QStringLiteral("delete_aisle_definition N'WH02', N'99', 1, 1, 1, N'ADMIN'")).status, -1);
}

TEST_P(ServerProcedures, ZonesKeepTheirStationsAndThePickListsEveryStationAZoneHolds)
{
    defineAisle10();
    for (const char* assignment : {"zone_station_update N'WH02', N'B', N'CHECK-IN', N'CHK1', N'ADMIN', N'N'",
                                   "zone_station_update N'WH02', N'B', N'DESPATCH', N'DSP1', N'ADMIN', N'N'"})
        Execute_Command(QString::fromLatin1(assignment));
    EXPECT_EQ(rows(QStringLiteral("zone_station_get N'WH02', N'B'"), QStringLiteral("station")),
              (QStringList{"CHK1", "DSP1"}));
    EXPECT_EQ(rows(QStringLiteral("frmPopupHelp_grid_get N'WHSE_ZONE', N'WH02'"), QStringLiteral("Zone")),
              (QStringList{"A", "B"}));
    // A blocked station drops out of new picks, but stays listed while a zone holds it.
    sql("UPDATE station SET status = 'BLOCKED' WHERE station = 'CHK1'");
    // CHK2 is blocked like CHK1 but no zone holds it. The two differ only in that, so the pick
    // list answering CHK1 alone proves that it is the zone's hold that keeps a blocked station
    // listed.
    sql("INSERT INTO station (warehouse, station, station_type, status) VALUES ('WH02', 'CHK2', 'CHECK-IN', 'BLOCKED')");
    const QString pickList = QStringLiteral(
        "tms_station_master_get2 N'ZONETYPECHECK-IN', N'WH02', NULL, N'CHECK-IN', NULL");
    EXPECT_EQ(rows(pickList, QStringLiteral("station")), QStringList{"CHK1"});
    EXPECT_EQ(rows(pickList, QStringLiteral("selected")), QStringList{"N"});
    // A station the warehouse does not have is refused.
    std::unique_ptr<platform::Recordset> rs;
    platform::DbError error;
    // This refusal comes back as a failed Execute with its text in the DbError, not as a status
    // row, so it is read through g_oDatabase and not through call().
    EXPECT_FALSE(g_oDatabase->Execute(QStringLiteral("zone_station_update N'WH02', N'B', N'CHECK-IN', N'NOPE', N'ADMIN', N'N'"),
                                      &error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("Station NOPE does not exist"))) << error.description.toStdString();
    // A zone whose locations hold stock is kept; an empty one goes with its locations.
    const Status refused = call(QStringLiteral("exec del_zone_details N'WH01', N'A', N'ADMIN'"));
    EXPECT_EQ(refused.status, -1);
    // Generating first gives zone B locations to lose. Without this step the zero count of
    // locations below would hold even if the deletion left them alone.
    EXPECT_EQ(call(QStringLiteral("generate_locations N'WH02', N'ADMIN'")).status, 0);
    EXPECT_EQ(call(QStringLiteral("exec del_zone_details N'WH02', N'B', N'ADMIN'")).status, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM location WHERE warehouse = 'WH02' AND zone = 'B'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM zone_station WHERE warehouse = 'WH02' AND zone = 'B'").toInt(), 0);
}

TEST_P(ServerProcedures, WarehousesAreCheckedCreatedListedAndDeleted)
{
    // The six places are filled by one arg() call with six values, which replaces them in a single
    // pass; a value that itself held a percent sign and a digit would not be filled in again.
    const QString update = QStringLiteral(
        "warehouses_update N'ADMIN', %1, N'WAREHOUSE', %2, N'1 Road', NULL, %3, NULL, NULL, NULL, %4, %5, NULL, NULL,"
        " NULL, NULL, NULL, NULL, %6, NULL, NULL, NULL, NULL, NULL");
    // The fields other than reason are SQL literals pasted as they stand, quotes included, so that
    // NULL can be passed as well as a text. The reason is a fragment looked for in the message.
    struct Case {
        const char* code;
        const char* description;
        const char* country;
        const char* group;
        const char* flags;
        const char* area;
        const char* reason;
    };
    // Apart from the value under test each entry is acceptable, so the message can be traced to
    // one rule. The flags, for example, are N'NNN' throughout except in the entry that passes only
    // two letters.
    const Case refusals[] = {
        {"NULL", "N'X'", "NULL", "NULL", "N'NNN'", "NULL", "Warehouse code is required."},
        {"N'W;9'", "N'X'", "NULL", "NULL", "N'NNN'", "NULL", "may hold letters"},
        {"N'W9'", "NULL", "NULL", "NULL", "N'NNN'", "NULL", "description"},
        {"N'W9'", "N'X'", "N'ZZ'", "NULL", "N'NNN'", "NULL", "Country ZZ"},
        {"N'W9'", "N'X'", "NULL", "N'NOPE'", "N'NNN'", "NULL", "Series group NOPE"},
        {"N'W9'", "N'X'", "NULL", "NULL", "N'YN'", "NULL", "three letters"},
        {"N'W9'", "N'X'", "NULL", "NULL", "N'NNN'", "-5", "Area must not be negative"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.reason);
        const Status refused = call(update.arg(QLatin1String(c.code), QLatin1String(c.description),
                                               QLatin1String(c.country), QLatin1String(c.group), QLatin1String(c.flags),
                                               QLatin1String(c.area)));
        EXPECT_EQ(refused.status, -1);
        EXPECT_TRUE(refused.message.contains(QLatin1String(c.reason))) << refused.message.toStdString();
    }
    // W9 is the code in most of the refused calls, so its absence shows that a refusal creates
    // nothing, and that the creation below starts from a free code.
    EXPECT_TRUE(scalar("SELECT warehouse FROM warehouse WHERE warehouse = 'W9'").isNull());

    EXPECT_EQ(call(update.arg("N'W9'", "N'Ninth'", "N'MY'", "N'WH01'", "N'YNN'", "1500")).message,
              QStringLiteral("Warehouse W9 created."));
    EXPECT_TRUE(rows(QStringLiteral("get_facility_type N'WAREHOUSE', N'ADMIN'"), QStringLiteral("Warehouse"))
                    .contains(QStringLiteral("W9")))
        << "the administrator works in the warehouses he creates";
    // These columns are read back to show that the description, flags, series group and area given
    // at creation were all stored; an empty value in any of them fails the test.
    const QStringList read = {QStringLiteral("Description"), QStringLiteral("warehouse_cfg"),
                              QStringLiteral("seq_group"), QStringLiteral("warehouse_area")};
    for (const QString& column : read)
        EXPECT_FALSE(rows(QStringLiteral("exec get_warehouse N'W9', N'SYSADMIN'"), column).value(0).isEmpty()) << column.toStdString();
    EXPECT_EQ(call(QStringLiteral("warehouses_delete N'W9', N'ADMIN'")).status, 0);
    EXPECT_TRUE(rows(QStringLiteral("exec get_warehouse N'W9', N'SYSADMIN'"), QStringLiteral("Description")).isEmpty());
    // W9 could go because nothing was put in it. WH01 holds stock and is kept, and the message
    // names the reason.
    const Status held = call(QStringLiteral("warehouses_delete N'WH01', N'ADMIN'"));
    EXPECT_EQ(held.status, -1);
    EXPECT_EQ(held.message, QStringLiteral("Warehouse WH01 still holds stock."));
}

TEST_P(ServerProcedures, StationsAreMadeInRangesAndAmended)
{
    // The prefix D and the range 8 to 10 make D08, D09 and D10, three stations. The numbers are
    // padded to two digits, which puts D08 before D10 in the list below. The next call leaves the
    // end of the range null and is refused.
    EXPECT_EQ(call(QStringLiteral("tms_station_master_create N'WH02', N'DESPATCH', N'TRUCK', N'D', 8, 10, NULL, NULL,"
                                  " NULL, 1, N'ADMIN'"))
                  .message,
              QStringLiteral("3 stations created."));
    EXPECT_EQ(rows(QStringLiteral("tms_station_master_get N'WH02', NULL, N'ALL'"), QStringLiteral("station")),
              (QStringList{"CHK1", "D08", "D09", "D10", "DSP1"}));
    EXPECT_EQ(call(QStringLiteral("tms_station_master_create N'WH02', N'DESPATCH', NULL, N'D', 1, null, NULL, NULL,"
                                  " NULL, 1, N'ADMIN'"))
                  .status,
              -1);
    EXPECT_EQ(call(QStringLiteral("tms_station_master_update N'WH02', N'D09', N'DESPATCH', N'TRUCK', 0, 2.5, 0, 1, N'N',"
                                  " N'BLOCKED', NULL, NULL, N'05 Mar 2026 14:30', N'not a date', N'ADMIN'"))
                  .status,
              -1)
        << "a departure that is no date";
    // The same call as the one before except that the text that is no date is now NULL. The
    // success here therefore ties the earlier refusal to that one argument.
    EXPECT_EQ(call(QStringLiteral("tms_station_master_update N'WH02', N'D09', N'DESPATCH', N'TRUCK', 0, 2.5, 0, 1, N'N',"
                                  " N'BLOCKED', NULL, NULL, N'05 Mar 2026 14:30', NULL, N'ADMIN'"))
                  .status,
              0);
    // Asked for by its code, the blocked D09 still answers, so it can be looked at and amended;
    // only the lists for choosing a station leave it out.
    EXPECT_EQ(rows(QStringLiteral("tms_station_master_get2 N'STATION', N'WH02', N'D09'"), QStringLiteral("Status")),
              QStringList{"BLOCKED"});
    EXPECT_EQ(rows(QStringLiteral("get_whse_station2 N'WH02', N'DESPATCH'"), QStringLiteral("station")),
              (QStringList{"D08", "D10", "DSP1"}))
        << "a blocked station leaves the station lists";
}

TEST_P(ServerProcedures, ParameterCodesAndTheirGuards)
{
    // The first three values are put inside quotes by the template, but the fourth is pasted bare
    // and must bring its own N'...'.
    const QString upd = QStringLiteral("upd_parameters N'%1', N'%2', N'Desc', NULL, N'%3', %4");
    // ADMIN is refused although the width of 10 lies in the permitted range, so the refusal is
    // about who is asking. The support user's call with 12 further down succeeds on the same code.
    EXPECT_EQ(call(upd.arg("USER_DEFINE_KTV", "UDF9", "ADMIN", "N'10'")).status, -1);
    EXPECT_EQ(call(QStringLiteral("del_parameters N'USER_DEFINE_KTV', N'UDF1', N'ADMIN'")).status, -1)
        << "the guard holds for Delete too";
    {
        // The support user, in the support staff's group of level 60, signs on for his
        // own guard.
        installation_->exec("INSERT INTO user_group (user_group, description, access_level) VALUES ('SUPPORT',"
                            " 'Support', 60) ON CONFLICT (user_group) DO NOTHING");
        installation_->exec("INSERT INTO app_user (user_id, user_name, user_group) VALUES ('TORVEKA1', 'Support',"
                            " 'SUPPORT') ON CONFLICT (user_id) DO UPDATE SET user_group = 'SUPPORT'");
        installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPPORT', '*')"
                            " ON CONFLICT DO NOTHING");
        // The braces around this block limit the life of this object, so the support user's calls
        // stay inside it and the calls after it run as ADMIN again.
        ActingAs support(*this, QStringLiteral("TORVEKA1"));
        EXPECT_EQ(call(upd.arg("USER_DEFINE_KTV", "UDF9", "TORVEKA1", "N'21'")).status, -1) << "widths 1 to 20";
        EXPECT_EQ(call(upd.arg("USER_DEFINE_KTV", "UDF9", "TORVEKA1", "N'12'")).status, 0);
    }
    // Only the value differs between these two calls: a payment term takes the number 90 and
    // refuses the word.
    EXPECT_EQ(call(upd.arg("PAY-TERM", "90D", "ADMIN", "N'ninety'")).status, -1);
    EXPECT_EQ(call(upd.arg("PAY-TERM", "90D", "ADMIN", "N'90'")).status, 0);
    // The maker is the user of the accepted call, ADMIN.
    EXPECT_EQ(rows(QStringLiteral("exec get_parameters N'PAY-TERM', N'90D'"), QStringLiteral("maker")),
              QStringList{"ADMIN"});
    const Status inUse = call(QStringLiteral("del_parameters N'SEQ_GROUP', N'WH01', N'ADMIN'"));
    EXPECT_EQ(inUse.status, -1);
    EXPECT_EQ(inUse.message, QStringLiteral("Code WH01 of SEQ_GROUP is in use and is not deleted."));
    EXPECT_EQ(call(QStringLiteral("del_parameters N'ZEV_PARAMETER', N'COUNTRY', N'ADMIN'")).status, -1)
        << "a kind that still holds codes";

    EXPECT_EQ(call(QStringLiteral("country_state_update N'MY', N'MLK', N'Melaka', N'ADMIN'")).status, 0);
    // The same state that MY accepted is refused under XX, so the country code is checked too and
    // not just the state.
    EXPECT_EQ(call(QStringLiteral("country_state_update N'XX', N'MLK', N'Melaka', N'ADMIN'")).status, -1);
    EXPECT_TRUE(rows(QStringLiteral("frmPopupHelp_grid_get N'COUNTRY_STATE', N'MY', N'M'"), QStringLiteral("State"))
                    .contains(QStringLiteral("MLK")));
    // SGR is held by a warehouse's address and stays, while MLK, added above and used by nothing,
    // can be deleted. This also removes what the test added.
    EXPECT_EQ(call(QStringLiteral("country_state_delete N'MY', N'SGR', N'ADMIN'")).status, -1) << "WH01 is in SGR";
    EXPECT_EQ(call(QStringLiteral("country_state_delete N'MY', N'MLK', N'ADMIN'")).status, 0);
    EXPECT_EQ(rows(QStringLiteral("frmPopupHelp_grid_get N'ORDER_TYPE', N'SALES'"), QStringLiteral("ORDER_TYPE")),
              (QStringList{"NORMAL", "URGENT"}));
}

TEST_P(ServerProcedures, ConfigurationEntriesByGroupMaskPasswordsAndKeepNumbersNumbers)
{
    // Added by hand so that the list has a password entry with a known value to mask.
    sql("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, cfg_group) VALUES"
        " ('SMTP_LOGIN_PW', 'Mail password', 'hunter2', 'GENERAL')");
    EXPECT_EQ(rows(QStringLiteral("system_config_grouping_get N'USER'"), QStringLiteral("cfg_group")).value(0),
              QStringLiteral("ALL"));
    const QString general = QStringLiteral("system_config_by_group_get N'SYSCONFIGCFG', N'USER', N'GENERAL'");
    const QStringList codes = rows(general, QStringLiteral("Cfg_Code"));
    const QStringList values = rows(general, QStringLiteral("cfg_value"));
    // Codes and values come from two runs of the same call and are paired by position, so both
    // must answer in the same order. Were the code not listed, indexOf would give -1 and value()
    // an empty text, and the comparison would fail.
    EXPECT_EQ(values.value(codes.indexOf(QStringLiteral("SMTP_LOGIN_PW"))), QStringLiteral("********"));
    // The sign-on's password rule is a Y/N every workstation reads at start-up, no secret.
    sql("UPDATE system_config SET cfg_value = 'Y' WHERE cfg_code = 'STRICT PASSWORD'");
    for (const QString& list : {QStringLiteral("exec about_system "),
                                QStringLiteral("system_config_by_group_get N'SYSCONFIGCFG', N'USER', N'SECURITY'")}) {
        const QStringList listed = rows(list, QStringLiteral("Cfg_Code"));
        const QStringList shown = rows(list, QStringLiteral("cfg_value"));
        EXPECT_EQ(shown.value(listed.indexOf(QStringLiteral("STRICT PASSWORD"))), QStringLiteral("Y")) << list.toStdString();
        // The mail password need not appear in both lists: the second one is asked for the
        // SECURITY group, while the entry belongs to GENERAL. Where it does appear, it has to be
        // masked.
        if (listed.contains(QStringLiteral("SMTP_LOGIN_PW")))
            EXPECT_EQ(shown.value(listed.indexOf(QStringLiteral("SMTP_LOGIN_PW"))), QStringLiteral("********")) << list.toStdString();
    }
    // A NULL group means no restriction, so the list must be as long as the whole table.
    EXPECT_EQ(rows(QStringLiteral("system_config_by_group_get N'SYSCONFIGCFG', N'USER', NULL"), QStringLiteral("Cfg_Code"))
                  .size(),
              int(scalar("SELECT COUNT(*) FROM system_config").toInt()));
    const Status refused = call(QStringLiteral("upd_config N'SQL_QUERYTIMEOUT', N'Query time-out', N'ten'"));
    EXPECT_EQ(refused.status, -1);
    // The word 'ten' must leave the old number in place. The same entry then takes 900, so the
    // entry itself can be changed and only the value was refused.
    EXPECT_EQ(scalar("SELECT cfg_value FROM system_config WHERE cfg_code = 'SQL_QUERYTIMEOUT'").toString(),
              QStringLiteral("1800"));
    EXPECT_EQ(call(QStringLiteral("upd_config N'SQL_QUERYTIMEOUT', N'Query time-out', N'900'")).status, 0);
    // upd_config is given no user name, so the name stored here can only come from the
    // connection's sign-on.
    EXPECT_EQ(scalar("SELECT changed_by FROM system_config WHERE cfg_code = 'SQL_QUERYTIMEOUT'").toString(),
              QStringLiteral("ADMIN"))
        << "the signed-on user is the changer";
}

TEST_P(ServerProcedures, NumbersAreDrawnFromTheWarehousesSeriesGroup)
{
    // WH01 draws from its own group where it has a series, from DEFAULT elsewhere.
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("CARTON NO"), QString()), QStringLiteral("C100000001"));
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH02"), QStringLiteral("SHIPMENT_NO"), QString()), QStringLiteral("00000001"));
    // WH01 gets 00000002 because WH02 has just drawn 00000001: for this document both fall back on
    // the one DEFAULT series and share its counter.
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("SHIPMENT_NO"), QString()), QStringLiteral("00000002"));
    EXPECT_TRUE(Get_Next_Seq(QStringLiteral("WH02"), QStringLiteral("CARTON NO"), QString()).startsWith(u'0'))
        << "WH02's group has none of its own: the default series";

    // The places are the order type, the prefix, the last number, the letter after the prefix and
    // the end of the range. The fixed 8 is the length of the whole number, prefix included.
    const QString save = QStringLiteral("last_number_counter_update N'WH01', N'GOODS RECEIPT', %1, NULL, N'%2', %3, 8,"
                                        " N'ADMIN', %4, N'Y', NULL, %5");
    EXPECT_EQ(call(save.arg("NULL", "GR", "100", "NULL", "NULL")).status, 0);
    EXPECT_EQ(call(save.arg("N'RETURN'", "RT", "0", "N'R'", "2")).status, 0);
    // The last number was saved as 100, so the first draw is 101. The prefix GR leaves six of the
    // eight characters for digits: GR000101. The RETURN series has RT and the letter R in front,
    // which leaves five: RTR00001.
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("GOODS RECEIPT"), QString()), QStringLiteral("GR000101"));
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("GOODS RECEIPT"), QStringLiteral("RETURN")),
              QStringLiteral("RTR00001"))
        << "an order type's own series first";
    // NORMAL has no series of its own, so the draw goes to the one saved without an order type. It
    // continues at 102, unaffected by the RETURN draw in between.
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("GOODS RECEIPT"), QStringLiteral("NORMAL")),
              QStringLiteral("GR000102"));
    EXPECT_EQ(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("GOODS RECEIPT"), QStringLiteral("RETURN")),
              QStringLiteral("RTR00002"));
    // Two numbers, 1 and 2, have been drawn and the range is used up. The third draw answers an
    // empty text and does not start again or pass over to the general series.
    EXPECT_TRUE(Get_Next_Seq(QStringLiteral("WH01"), QStringLiteral("GOODS RECEIPT"), QStringLiteral("RETURN")).isEmpty())
        << "the range ends at 2";

    // Never back below a number handed out; a series that has issued numbers stays.
    const Status lowered = call(save.arg("NULL", "GR", "0", "NULL", "NULL"));
    EXPECT_EQ(lowered.status, -1);
    EXPECT_EQ(lowered.message, QStringLiteral("The last number cannot go below 102, a number this series has issued."));
    // Raising the counter is allowed because it only skips numbers; 500 lies above the 102 already
    // issued.
    EXPECT_EQ(call(save.arg("NULL", "GR", "500", "NULL", "NULL")).status, 0);
    EXPECT_EQ(call(QStringLiteral("last_number_counter_delete N'WH01', N'GOODS RECEIPT', NULL, N'ADMIN'")).status, -1);
    EXPECT_EQ(call(save.arg("NULL", "GR1X", "1", "NULL", "NULL")).status, -1) << "prefix of three at most";
    EXPECT_EQ(call(save.arg("NULL", "G", "1", "N'1'", "NULL")).status, -1) << "alpha is a letter";
    // GOODS RECEIPT appears twice, once for the general series and once for RETURN. The refused
    // deletion and the refused saves have changed nothing in the list.
    EXPECT_EQ(rows(QStringLiteral("last_number_counter_get N'WH01'"), QStringLiteral("doc_type")),
              (QStringList{"CARTON NO", "GOODS RECEIPT", "GOODS RECEIPT"}));
    // A NULL order type picks the general series alone, and its 500 shows that the later refused
    // saves, which asked for 1, did not touch the counter.
    EXPECT_EQ(rows(QStringLiteral("last_number_counter_get N'WH01', N'GOODS RECEIPT', NULL"), QStringLiteral("last_number")),
              QStringList{"500"});
}

TEST_P(ServerProcedures, PerWarehouseSeriesMoveIntoSeriesGroupsOnUpgrade)
{
    // An installation of the version before the series groups, with the series it had.
    const QString target = installation_->freshTarget(QStringLiteral("older"));
    QString error;
    {
        // The older installation is built inside its own block so that this storage object is gone
        // before migrateInstallation opens the same target.
        auto db = server::openStorage(target, true, 5000, &error);
        ASSERT_TRUE(db) << error.toStdString();
        // Stops the schema at version 161, where the series are still kept for each warehouse in
        // doc_sequence. The rows below are written in that form.
        server::migrate(*db, 161);
        db->exec("INSERT INTO installation (setting, value) VALUES ('database_name', 'torvekawms')");
        // On PostgreSQL the main account is a role of the cluster already.
        if (db->engine() == server::Engine::Sqlite)
            db->storeAccount(QStringLiteral("warehousedbo"), db->accountSecret(QStringLiteral("warehousedbo"),
                                                                               QStringLiteral("pass"), 1000));
        db->exec("INSERT INTO warehouse (warehouse, description) VALUES ('NORTH', 'North'), ('SOUTH', 'South')");
        // The rows cover three cases: a shared series that has issued P00000040, a series of
        // NORTH's own that has issued nothing, and a shared one still at its start. SOUTH has no
        // series of its own.
        db->exec("INSERT INTO doc_sequence (warehouse, doc_type, prefix, next_number, number_length, description,"
                 " last_issued) VALUES ('', 'PALLET', 'P', 41, 8, 'Pallets', 'P00000040'),"
                 " ('NORTH', 'PALLET', 'N', 7, 6, NULL, NULL), ('', 'SALES ORDER', 'SO', 1, 6, NULL, NULL)");
    }
    int applied = 0;
    ASSERT_TRUE(server::migrateInstallation(target, &applied, &error)) << error.toStdString();
    auto file = server::openStorage(target, false, 5000, &error);
    ASSERT_TRUE(file) << error.toStdString();
    // The old table kept the next number, the new one keeps the last: 41 becomes 40, 7 becomes 6
    // and 1 becomes 0. The length now counts the prefix as well, so P with 8 digits is 9 and SO
    // with 6 is 8. The issued number is taken from last_issued, 40 for P00000040 and 0 where there
    // was none.
    EXPECT_EQ(file->query("SELECT seq_group, doc_type, prefix, last_number, ref_length, issued_number"
                          " FROM last_number_counter ORDER BY seq_group, doc_type")
                  .rows,
              (QList<QVariantList>{{"DEFAULT", "PALLET", "P", 40, 9, 40},
                                   {"DEFAULT", "SALES ORDER", "SO", 0, 8, 0},
                                   {"NORTH", "PALLET", "N", 6, 7, 0}}));
    // NORTH had a series of its own and gets a group named after it. SOUTH had none, so its group
    // stays NULL and it draws from DEFAULT, as the last check of this test shows.
    EXPECT_EQ(file->query("SELECT warehouse, seq_group FROM warehouse ORDER BY warehouse").rows,
              (QList<QVariantList>{{"NORTH", "NORTH"}, {"SOUTH", QVariant()}}));
    EXPECT_EQ(file->scalar("SELECT COUNT(*) FROM parameter WHERE param_group = 'SEQ_GROUP'").toInt(), 2);
    EXPECT_FALSE(file->tableExists(QStringLiteral("doc_sequence")));

    // The numbers go on where they stopped, each warehouse from its group.
    platform::DbError dbError;
    auto connection = platform::OpenDatabase(
        (installation_->engine() == server::Engine::Sqlite
                  ? installation_->connectStringTo(target, QStringLiteral("warehousedbo"), QStringLiteral("pass"))
                  : installation_->connectStringTo(target))
            + testsupport::ServerInstallation::sessionKeyOn(target, QStringLiteral("X")),
        &dbError);
    ASSERT_TRUE(connection) << dbError.description.toStdString();
    // Answers an empty text when the call fails or gives no row, so either shows up as a failed
    // comparison below.
    auto next = [&](const char* warehouse) {
        auto rs = connection->OpenRecordset(
            QStringLiteral("get_next_seq N'%1', N'PALLET', N'X', NULL").arg(QLatin1String(warehouse)), &dbError);
        return rs && !rs->Eof() ? rs->Text(QStringLiteral("next_seq")) : QString();
    };
    // NORTH continues after its 6 with one letter and six digits, SOUTH after the shared 40 with
    // one letter and eight digits. Neither repeats nor skips a number across the upgrade.
    EXPECT_EQ(next("NORTH"), QStringLiteral("N000007"));
    EXPECT_EQ(next("SOUTH"), QStringLiteral("P00000041"));
}

// The zone type's drop-down, which shows the zone's current type, lists every zone type to
// choose from (a receiving bay is a STAGING zone); a partial text narrows the list. The
// product class's drop-down has its codes too.
TEST_P(ServerProcedures, AParameterFieldHoldingACodeListsItsWholeGroup)
{
    struct Case {
        const char* field;
        bool pick; // the list offers PICK and BULK
    };
    // A text that is a whole code, in capitals or not, lists the full group, and so does NULL. ST
    // is no code but the beginning of two, so it keeps STORAGE and STAGING and drops PICK and
    // BULK.
    const Case cases[] = {{"N'STORAGE'", true}, {"N'staging'", true}, {"NULL", true}, {"N'ST'", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QStringList listed = rows(
            QStringLiteral("frmPopupHelp_grid_get N'PARAMETER', N'ZONE_TYPE', %1, N'SYSADMIN', NULL").arg(c.field),
            QStringLiteral("Param_Code"));
        EXPECT_TRUE(listed.contains("STORAGE") && listed.contains("STAGING")) << listed.join(' ').toStdString();
        EXPECT_EQ(listed.contains("PICK"), c.pick) << listed.join(' ').toStdString();
        EXPECT_EQ(listed.contains("BULK"), c.pick) << listed.join(' ').toStdString();
    }
    // Every type the demo's zones have is a code of the list (the kitting zone's too), so
    // each zone can be saved again as it stands.
    const QStringList types = rows(QStringLiteral("frmPopupHelp_grid_get N'PARAMETER', N'ZONE_TYPE', NULL, N'SYSADMIN', NULL"),
                                   QStringLiteral("Param_Code"));
    // Reads the types from the zones themselves, so a zone type added to the demo data without a
    // matching code fails here.
    for (const QVariantList& zone : installation_->query("SELECT DISTINCT zone_type FROM zone").rows)
        EXPECT_TRUE(types.contains(zone.value(0).toString())) << zone.value(0).toString().toStdString();
    // The product's class list, which shows SETCODE for a new product, offers the classes.
    EXPECT_EQ(rows(QStringLiteral("frmPopupHelp_grid_get N'PARAMETER', N'PRODUCT CLASS', N'SETCODE', N'SYSADMIN', NULL"),
                   QStringLiteral("Param_Code")),
              (QStringList{"NORMAL", "SETCODE", "SUB-MODULE"}));
}

TORVEKA_ON_BOTH_ENGINES(ServerProcedures);
