// Hostile values sent to real procedures as any signed-on user could send them: whole
// numbers beyond 64 bits, -2^63-1, NaN and infinities, texts longer than a key or their
// column holds. Each engine answers each alike, with the same number and words, before
// anything is written (the cases below run on SQLite, on PostgreSQL and through the site
// service against the same expectations). Then an installation that holds whatever the
// embedded server took, 100,000 characters in a key included, copies into PostgreSQL.

#include "framework/GlobalsStartUp.h"
#include "platform/Database.h"
#include "server/Installation.h"
#include "server/Storage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <QCoreApplication>
#include <string>
#include <utility>
#include <gtest/gtest.h>

namespace hostilevaluestest {
namespace {

// The calls, each with the place of one argument left open for the hostile value.
struct Call {
    const char* procedure;
    const char* text; // %1: the hostile value
    const char* written; // the table whose rows must stay as they were
};
const Call kNumberCalls[] = {
    {"upd_sales_order",
     "upd_sales_order N'DEMO', N'CUST01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
     "NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'NORMAL', NULL, NULL, NULL, 'N', 'N', %1, NULL, NULL, NULL, NULL, "
     "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'DATA ENTRY', N'ADMIN', N'WH01', NULL, NULL, "
     "NULL, NULL, 'Y', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
     "sales_order"},
    {"po_ship_info_update",
     "po_ship_info_update N'DEMO', N'PO00000001', N'Lim', N'MAYBANK', {d'2026-05-01'}, N'LC-77', NULL, "
     "{d'2026-09-30'}, N'MV Star', %1, N'SG', N'MY', NULL, {d'2026-06-20'}, N'by sea', N'fragile', N'ADMIN', N'Y'",
     "purchase_order"},
    {"location_setup_row_id_update", "location_setup_row_id_update N'WH01', %1, N'Y'", "location"},
    {"value_add_activity_update",
     "value_add_activity_update N'DEMO', N'RC00000201', N'HANDLING', N'ADH001', N'Carton labels', N'EA', %1, "
     "N'WAITING', N'ADMIN', N'GRN-7', N'OK'",
     "value_add_service"},
};

struct Hostile {
    const char* name;
    const char* value;
    int number;
    const char* says;
};
const Hostile kNumbers[] = {
    {"26 digits", "12345678901234567890123456", 8115, "lies beyond the numbers the server keeps"},
    {"-2^63-1", "-9223372036854775809", 8115, "lies beyond the numbers the server keeps"},
    {"an exponent past a double", "1e400", 8115, "lies beyond the numbers the server keeps"},
    {"26 digits as text", "N'12345678901234567890123456'", 8115, "lies beyond the numbers the server keeps"},
    {"NaN", "N'NaN'", 8114, "is not a number"},
    {"infinity", "N'Infinity'", 8114, "is not a number"},
    {"minus infinity", "N'-inf'", 8114, "is not a number"},
};

// A remark outside any key (%1).
const char* const kLongRemark =
    "po_ship_info_update N'DEMO', N'PO00000001', N'Lim', N'MAYBANK', {d'2026-05-01'}, N'LC-77', NULL, "
    "{d'2026-09-30'}, N'MV Star', 2, N'SG', N'MY', NULL, {d'2026-06-20'}, N'by sea', N'%1', N'ADMIN', N'Y'";

class HostileValuesTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db_ = platform::OpenDatabase(g_sConnectString, nullptr);
        ASSERT_TRUE(db_);
    }
    // What the server answered: the error's number and words, or the status row's.
    std::pair<int, QString> answer(const QString& call)
    {
        platform::DbError error;
        auto rs = db_->OpenRecordset(call, &error);
        if (!rs)
            return {error.number, error.description};
        return {rs->Fields(QStringLiteral("sqlstatus")).toInt(), rs->Text(QStringLiteral("sqlmsg"))};
    }
    QStringList rowsOf(const char* table)
    {
        return server::tableFingerprint(*installation_->storage(), QLatin1String(table),
                                        installation_->storage()->columnNames(QLatin1String(table)));
    }

    std::unique_ptr<platform::Connection> db_;
};

TEST_P(HostileValuesTest, NumbersBeyond64BitsNaNAndInfinitiesAreRefusedAlikeBeforeAnyWrite)
{
    for (const Call& call : kNumberCalls) {
        const QStringList before = rowsOf(call.written);
        for (const Hostile& h : kNumbers) {
            SCOPED_TRACE(std::string(call.procedure) + ", " + h.name);
            const auto [number, words] = answer(QString::fromLatin1(call.text).arg(QLatin1String(h.value)));
            // Refused as a call (the procedure's name first) or by the procedure's own
            // status row naming its field: the same on every engine.
            if (number > 0) {
                EXPECT_EQ(number, h.number) << words.toStdString();
                EXPECT_TRUE(words.startsWith(QLatin1String(call.procedure) + QLatin1String(": ")))
                    << words.toStdString();
            } else {
                EXPECT_LT(number, 0) << words.toStdString();
            }
            EXPECT_TRUE(words.contains(QLatin1String(h.says))) << words.toStdString();
        }
        EXPECT_EQ(rowsOf(call.written), before) << call.procedure << ": nothing written";
    }
    // The largest and smallest whole numbers are numbers still.
    for (const char* edge : {"9223372036854775807", "-9223372036854775808"}) {
        SCOPED_TRACE(edge);
        const int number = answer(QString::fromLatin1(kNumberCalls[3].text).arg(QLatin1String(edge))).first;
        EXPECT_TRUE(number != 8114 && number != 8115) << number;
    }
}

// A number written bare is a number wherever it stands: one beyond the 64-bit whole
// numbers is refused, naming the argument and its value, before the procedure runs, also
// where the procedure would have taken it as a text (a remark, a vessel's name) and kept
// it, or where SQLite would have made it the nearest number it holds.
TEST_P(HostileValuesTest, BareNumbersBeyond64BitsAreRefusedBeforeAnythingRunsWhereverTheyStand)
{
    const char* const remark =
        "po_ship_info_update N'DEMO', N'PO00000001', N'Lim', N'MAYBANK', {d'2026-05-01'}, N'LC-77', NULL, "
        "{d'2026-09-30'}, N'MV Star', 2, N'SG', N'MY', NULL, {d'2026-06-20'}, N'by sea', %1, N'ADMIN', N'Y'";
    const char* const vessel =
        "po_ship_info_update N'DEMO', N'PO00000001', N'Lim', N'MAYBANK', {d'2026-05-01'}, N'LC-77', NULL, "
        "{d'2026-09-30'}, %1, 2, N'SG', N'MY', NULL, {d'2026-06-20'}, N'by sea', N'fragile', N'ADMIN', N'Y'";
    const QStringList before = rowsOf("purchase_order");
    for (const auto& [text, position] : {std::pair{remark, 16}, std::pair{vessel, 9}}) {
        for (const char* value : {"12345678901234567890123456", "-9223372036854775809", "1e400"}) {
            SCOPED_TRACE(std::string(value) + " as argument " + std::to_string(position));
            const auto [number, words] = answer(QString::fromLatin1(text).arg(QLatin1String(value)));
            EXPECT_EQ(number, 8115);
            EXPECT_EQ(words, QStringLiteral("po_ship_info_update: Arithmetic overflow error converting nvarchar to "
                                            "numeric: argument %1 ('%2') lies beyond the numbers the server keeps "
                                            "(-9223372036854775808 to 9223372036854775807).")
                                 .arg(position)
                                 .arg(QLatin1String(value)));
        }
    }
    EXPECT_EQ(rowsOf("purchase_order"), before);
}

// A key's texts hold 2600 bytes together on both engines; any other text its column's
// width, 4000 characters: longer, it is refused naming the field, never cut.
TEST_P(HostileValuesTest, TextsLongerThanAKeyOrTheirColumnHoldsAreRefusedAlike)
{
    const QString longText(100000, u'x');
    const QString wide(700, QChar(0x4E2D)); // 2100 bytes in UTF-8, 700 characters
    const QString caption = QStringLiteral("user_login_history_update N'ADMIN', N'%1', N'2026-03-02 09:30:30', NULL, "
                                           "N'%2'");
    const QString keyTooLong = QStringLiteral(
        "user_login_history_update: A text is too long for user_login_history (user_id, module_code, open_time, "
        "caption): the texts of a key hold at most 2600 bytes together. Nothing was changed.");
    const QString remarkTooLong = QStringLiteral("po_ship_info_update: A text is too long for purchase_order.remarks2: "
                                                 "it holds at most 4000 characters. Nothing was changed.");
    const QStringList history = rowsOf("user_login_history");
    const QStringList stock = rowsOf("stock");
    struct Case {
        const char* name;
        QString call;
        QString refusal; // empty: kept
    };
    const Case cases[] = {
        {"a caption of 100,000 characters", caption.arg(QStringLiteral("ZEV"), longText), keyTooLong},
        {"700 wide characters in a caption, beside a module of 700 more", caption.arg(wide, wide), keyTooLong},
        {"a caption that fits", caption.arg(QStringLiteral("ZEV"), QString(2000, u'y')), QString()},
        {"a remark of 4001 characters", QString::fromLatin1(kLongRemark).arg(QString(4001, u'r')), remarkTooLong},
        {"a remark of 100,000 characters", QString::fromLatin1(kLongRemark).arg(longText), remarkTooLong},
        {"a remark of 4001 wide characters", QString::fromLatin1(kLongRemark).arg(QString(4001, QChar(0x4E2D))),
         remarkTooLong},
        {"a remark of 4000 wide characters (12,000 bytes)",
         QString::fromLatin1(kLongRemark).arg(QString(4000, QChar(0x4E2D))), QString()},
        {"a remark of 4000 characters", QString::fromLatin1(kLongRemark).arg(QString(4000, u'r')), QString()},
        {"a lot number of 100,000 characters",
         QStringLiteral("receipt_lot_batch_update N'DEMO', N'RCBOND001', N'%1', NULL, N'ADMIN'").arg(longText),
         QStringLiteral("receipt_lot_batch_update: A text is too long for stock.lot_no: it holds at most 4000 "
                        "characters. Nothing was changed.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [number, words] = answer(c.call);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(number, 0) << words.toStdString();
        } else {
            EXPECT_EQ(number, 50000);
            EXPECT_EQ(words, c.refusal);
        }
    }
    // What fits is kept whole; nothing of what did not.
    EXPECT_EQ(rowsOf("user_login_history").size(), history.size() + 1) << "the caption that fits, alone";
    EXPECT_EQ(installation_->scalar("SELECT length(remarks2) FROM purchase_order WHERE order_no = 'PO00000001'").toInt(),
              4000);
    EXPECT_EQ(rowsOf("stock"), stock);
}

// A statement that writes many rows, the last of them too long, writes none of them: the
// rows before the refused one are undone with it.
TEST_P(HostileValuesTest, AStatementRefusedAtItsLastRowKeepsNoneOfTheRowsBefore)
{
    const QStringList orders = rowsOf("purchase_order");
    auto db = installation_->storage();
    ASSERT_TRUE(db);
    ASSERT_GE(db->scalar("SELECT count(*) FROM purchase_order").toInt(), 2);
    try {
        db->exec("UPDATE purchase_order SET remarks2 = CASE WHEN order_no = (SELECT max(order_no) FROM purchase_order)"
                 " THEN ?1 ELSE 'changed' END",
                 {QString(4001, u'r')});
        ADD_FAILURE() << "a remark of 4001 characters was taken";
    } catch (const server::StorageError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A text is too long for purchase_order.remarks2: it holds at most 4000 "
                                              "characters. Nothing was changed."));
    }
    EXPECT_EQ(rowsOf("purchase_order"), orders);
}

TORVEKA_ON_BOTH_ENGINES(HostileValuesTest);

// What the embedded server took, a key of 100,000 characters an earlier version let in
// included, copies into PostgreSQL: the key is cut to fit when the rule comes to the file.
// Run as a case on PostgreSQL so that ctest starts the tests' cluster before it.
class HostileValuesCopy : public ::testing::TestWithParam<server::Engine>
{
};

TEST_P(HostileValuesCopy, AnInstallationHoldingWhatTheEmbeddedServerTookCopiesIntoPostgres)
{
    TORVEKA_SKIP_WITHOUT_POSTGRES(GetParam());
    testsupport::ServerInstallation sqlite(server::Engine::Sqlite);
    ASSERT_TRUE(sqlite.ok()) << sqlite.error().toStdString();
    const QString longText(100000, u'x');
    {
        // An earlier version's file: no width checks yet, and a screen caption and a remark
        // it kept whole.
        auto db = sqlite.storage();
        ASSERT_TRUE(db);
        db->begin(server::Access::Write);
        for (const QString& trigger : db->texts("SELECT name FROM sqlite_master WHERE type = 'trigger'"
                                                " AND name LIKE 'key_width%'"))
            db->execScript("DROP TRIGGER \"" + trigger.toUtf8() + '"');
        db->exec("DELETE FROM installation WHERE setting LIKE 'key_widths%' OR setting LIKE 'text_widths%'");
        db->exec("INSERT INTO user_login_history (user_id, module_code, open_time, caption, logged_at)"
                 " VALUES ('ADMIN', 'ZEV', '2026-03-02 09:30:30', ?1, '2026-03-02 09:30:30')",
                 {longText});
        db->exec("UPDATE purchase_order SET remarks2 = ?1 WHERE order_no = 'PO00000001'", {longText});
        db->commit();
    }
    // And through the server today: what it takes, it takes on both engines.
    {
        auto db = platform::OpenDatabase(sqlite.signedOnConnectString(), nullptr);
        ASSERT_TRUE(db);
        platform::DbError error;
        EXPECT_FALSE(db->OpenRecordset(
            QStringLiteral("user_login_history_update N'ADMIN', N'ZEV', N'2026-03-03 09:30:30', NULL, N'%1'").arg(longText),
            &error));
        EXPECT_FALSE(db->OpenRecordset(QString::fromLatin1(kLongRemark).arg(longText), &error));
    }
    const QString database = QStringLiteral("hostile_copy_%1").arg(QCoreApplication::applicationPid());
    QString error;
    testsupport::dropPostgresDatabase(database);
    ASSERT_TRUE(testsupport::createPostgresDatabase(database, &error)) << error.toStdString();
    struct Drop {
        QString name;
        ~Drop() { testsupport::dropPostgresDatabase(name); }
    } drop{database};
    const QString into = testsupport::postgresAdminConnectString(database);
    QStringList report;
    ASSERT_TRUE(server::copyInstallation(sqlite.path(), into, &report, &error)) << error.toStdString();
    QString why;
    auto copied = server::openStorage(into, false, 5000, &why);
    ASSERT_TRUE(copied) << why.toStdString();
    EXPECT_EQ(copied->scalar("SELECT max(length(remarks2)) FROM purchase_order").toInt(), 4000)
        << "the earlier remark cut to its column's width";
    const int caption = copied->scalar("SELECT max(length(caption)) FROM user_login_history").toInt();
    EXPECT_GT(caption, 0);
    EXPECT_LE(caption, 2600 / 4) << "the earlier key cut to its share";
}

INSTANTIATE_TEST_SUITE_P(, HostileValuesCopy, ::testing::Values(server::Engine::Postgres), testsupport::engineName);

} // namespace
} // namespace hostilevaluestest
