/*
 * Checks how system configuration entries are read and written, against a recording database that
 * answers with scripted rows. Each read test scripts the answer to get_system_config, usually
 * built by entry(), and then compares the value, its type, the sent text or the message shown.
 * Get_System_Config gives plain text, while Get_System_Config_Value converts the stored text to
 * the kind of the default it is given.
 */
#include "framework/Config.h"
#include "platform/Clock.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

using testsupport::RecordingDatabase;
using testsupport::Response;

namespace {
// The message columns are filled even for status 0, as in a real status row; only the status
// decides whether they matter.
Response entry(const QVariant& value, int status = 0)
{
    return Response::row({"cfg_value", "sqlstatus", "sqlmsg", "sqlmsg2"},
                         {value, status, "bad code", "detail"});
}
} // namespace

TEST(Config, GetSystemConfigSendsExecAndReadsTheValue)
{
    RecordingDatabase db;
    db.on("get_system_config", entry("LEFT"));
    EXPECT_EQ(Get_System_Config("MENUPOSITION"), "LEFT");
    EXPECT_EQ(db.lastText(), "exec get_system_config  N'MENUPOSITION'");

    // A null value and a missing row both read as empty text here.
    db.on("get_system_config", entry(QVariant()));
    EXPECT_EQ(Get_System_Config("X"), "");
    db.on("get_system_config", Response::empty());
    EXPECT_EQ(Get_System_Config("X"), "");
}

TEST(Config, ValueTakesTheKindOfTheDefault)
{
    struct Case {
        QVariant stored;
        QVariant def;
        QVariant expected;
    };
    // A leading number is enough, so "25 minutes" gives 25. Halves round to the even neighbour:
    // 2.5 becomes 2 and 3.5 becomes 4. 99999 exceeds the 32767 a short can hold, so the text comes
    // back unconverted.
    const QList<Case> cases = {
        {"25 minutes", QVariant::fromValue<short>(0), QVariant::fromValue<short>(25)},
        {"2.5", QVariant::fromValue<short>(0), QVariant::fromValue<short>(2)},
        {"3.5", 0, 4},
        {"abc", 0, 0},
        {"99999", QVariant::fromValue<short>(0), "99999"}, // too large for its kind: the text
        {"1.25", 0.0, 1.25},
        {"Y", true, "Y"},                                  // a flag default gives the text
        {QVariant(), "dflt", ""},                          // a null value is the empty text
        {"2014-06-01", QDate(2000, 1, 1), QDate(2014, 6, 1)},
        {"not a date", QDate(2000, 1, 1), "not a date"},
    };
    RecordingDatabase db;
    for (const Case& c : cases) {
        db.on("get_system_config", entry(c.stored));
        const QVariant got = Get_System_Config_Value("CODE", c.def);
        EXPECT_EQ(got, c.expected) << c.stored.toString().toStdString();
        // QVariant equality lets numbers of different types match, so the type needs its own
        // check.
        EXPECT_EQ(got.typeId(), c.expected.typeId()) << c.stored.toString().toStdString();
    }
    EXPECT_EQ(db.lastText(), "get_system_config  N'CODE'");
}

TEST(Config, MissingEntryGivesTheDefaultAndEmptyValueADateGivesNow)
{
    RecordingDatabase db;
    db.on("get_system_config", Response::empty());
    EXPECT_EQ(Get_System_Config_Value("NONE", 42), 42);

    const QDateTime fixed(QDate(2026, 12, 14), QTime(9, 30));
    // The clock is fixed so that "now" can be compared exactly.
    platform::setTestNow(fixed);
    db.on("get_system_config", entry(""));
    // An entry that exists but is empty gives the current time for a date default, not the default
    // itself.
    EXPECT_EQ(Get_System_Config_Value("D", QDateTime()), fixed);
}

TEST(Config, ErrorStatusIsShownUpperCasedAndGivesEmptyText)
{
    RecordingDatabase db;
    db.on("get_system_config", entry("10", -1));
    const QVariant got = Get_System_Config_Value("CODE", 5);
    // The stored "10" would convert to 10, but a negative status discards it, and the default 5 is
    // not used either.
    EXPECT_EQ(got, QVariant(QString()));
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
    EXPECT_TRUE(testsupport::scriptedUi().messages()[0].prompt.startsWith("BAD CODE"));
}

TEST(Config, UpdateConfigSendsUpdConfigAndShowsOnlyErrors)
{
    RecordingDatabase db;
    db.on("upd_config", Response::status(0, "Saved"));
    Update_Config("TIME_DIFF", "Allowed minutes", "30");
    EXPECT_EQ(db.lastText(), "upd_config  N'TIME_DIFF',  N'Allowed minutes',  N'30'");
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}
