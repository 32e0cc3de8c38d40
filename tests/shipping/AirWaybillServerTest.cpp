// The air waybill procedures on the demo installation, on both engines: a waybill from its
// header save through rating lines, charges and other charges to its close, with the
// totals the server keeps after each change; the refusals of a closed waybill; the
// look-up and the documents' data; and a waybill seen only by its client's groups.

#include "tests/support/QtPrinters.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// The fixture sends procedure calls as text through the base class and reads back the first row, a
// column or a row count. The tests build up waybill MH-MY-T-1 step by step, so a later expectation
// rests on the calls made earlier in the same test.
class AirWaybillServerTest : public testsupport::ServerTest {
protected:
    // The answer is 0 for an accepted call and -1 for a refused one. The default of -999 keeps a
    // result without a sqlstatus column from passing for either.
    int status(const QString& call) { return firstRow(call).value(QStringLiteral("sqlstatus"), -999).toInt(); }
    // Reads the row afresh at each call, so a test sees what the server stored and not an earlier
    // copy.
    QVariantMap charges() { return firstRow(QStringLiteral("airwaybill_charge_get N'MH', N'MY', N'T-1'")); }
};

// The header save of MH-MY-`number` with `client` and `consignee`.
QString headerSave(const char* number, const char* client = "DEMO", const char* consignee = "CUST01",
                   const char* airline = "MH")
{
    // These are the first 11 of the procedure's 46 arguments, in its order: the three key parts,
    // then the fields up to the consignee.
    QStringList values{QStringLiteral("N'%1'").arg(QLatin1String(airline)), "N'MY'",
                       QStringLiteral("N'%1'").arg(QLatin1String(number)), "N'H1'",
                       "N'CLOSED'", // the status the screen sends back is not taken
                       "N'Agent'", QStringLiteral("N'%1'").arg(QLatin1String(client)), "N'Demo Trading'",
                       "N'12 Jalan Demo'", "NULL", QStringLiteral("N'%1'").arg(QLatin1String(consignee))};
    // Fills arguments 12 to 45. Each text carries its own position, so index 23 gives V24 and a
    // value stored in the wrong column shows. Indexes 25 and 42 are arguments 26 and 43, the
    // requested and execute dates, which need date literals.
    for (int i = 11; i < 45; ++i)
        values << (i == 25 || i == 42 ? QStringLiteral("{d '2026-04-01'}") : QStringLiteral("N'V%1'").arg(i + 1));
    values << "N'ADMIN'";
    return QStringLiteral("airwaybill_master_update ") + values.join(QStringLiteral(", "));
}

// `number` goes in unquoted, so a caller can pass NULL for a new line, 2 for an existing one or
// N'A' for a bad one. Weight and rate are quoted, because the server takes them as text.
QString line(const char* number, const char* weight, const char* rate, const char* mode)
{
    return QStringLiteral("airwaybill_detail_update N'MH', N'MY', N'T-1', %1, 10, 240, N'K', N'Q', NULL, N'%2', "
                          "N'%3', N'Parts', N'%4', N'ADMIN'")
        .arg(QLatin1String(number), QLatin1String(weight), QLatin1String(rate), QLatin1String(mode));
}

// `number` and `amount` go in unquoted so that either can be NULL, while an empty `code` arrives
// as an empty string. `mode` P or C picks the prepaid or collect side, and `due` A or C the agent
// or the carrier.
QString other(const char* number, const char* code, const char* amount, const char* mode, const char* due)
{
    return QStringLiteral("airwaybill_etc_charge_update N'MH', N'MY', N'T-1', %1, N'%2', %3, N'%4', N'%5', N'ADMIN'")
        .arg(QLatin1String(number), QLatin1String(code), QLatin1String(amount), QLatin1String(mode),
             QLatin1String(due));
}

TEST_P(AirWaybillServerTest, TheServerKeepsTheTotalsAsLinesAndChargesChange)
{
    // An assertion and not an expectation, since nothing below can hold without the header.
    ASSERT_EQ(status(headerSave("T-1")), 0);
    QVariantMap header = firstRow(QStringLiteral("airwaybill_master_get N'MH', N'MY', N'T-1'"));
    // The save sent CLOSED, yet a new waybill starts in DATA ENTRY.
    EXPECT_EQ(header.value("Status").toString(), "DATA ENTRY");
    EXPECT_EQ(header.value("Client").toString(), "DEMO");
    EXPECT_EQ(header.value("airport_destination").toString(), "V24");
    EXPECT_EQ(header.value("requested_date").toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(header.value("execute_by").toString(), "V45");

    // Lines: each total is chargeable weight × rate; the pay modes mark WT/VAL.
    EXPECT_EQ(status(line("NULL", "12.5", "3", "P")), 0);
    EXPECT_EQ(status(line("NULL", "250", "1.5", "C")), 0);
    // A weight that is not a number is accepted, and the line's total stays empty.
    EXPECT_EQ(status(line("NULL", "see note", "2", "P")), 0);
    EXPECT_EQ(columnValues(QStringLiteral("airwaybill_detail_get N'MH', N'MY', N'T-1'"), "line_total"),
              (QStringList{"37.5", "375", ""}));
    EXPECT_EQ(columnValues(QStringLiteral("airwaybill_detail_get N'MH', N'MY', N'T-1'"), "line_no"),
              (QStringList{"1", "2", "3"}));
    header = firstRow(QStringLiteral("airwaybill_master_get N'MH', N'MY', N'T-1'"));
    EXPECT_EQ(header.value("wt_val_ppd").toString(), "X");
    EXPECT_EQ(header.value("wt_val_col").toString(), "X");
    EXPECT_EQ(status(line("2", "250", "2", "P")), 0);
    EXPECT_EQ(status(QStringLiteral("airwaybill_detail_delete N'MH', N'MY', N'T-1', 3, N'ADMIN'")), 0);
    EXPECT_EQ(columnValues(QStringLiteral("airwaybill_detail_get N'MH', N'MY', N'T-1'"), "line_total"),
              (QStringList{"37.5", "500"}));
    EXPECT_EQ(firstRow(QStringLiteral("airwaybill_master_get N'MH', N'MY', N'T-1'")).value("wt_val_col").toString(), "");

    // Charges: the totals are the five charges of each side.
    EXPECT_EQ(status(QStringLiteral("airwaybill_charge_update N'MH', N'MY', N'T-1', 100, 20, NULL, NULL, 7, 1.5, "
                                    "10, NULL, 3, NULL, N'Handle with care', N'ADMIN'")),
              0);
    QVariantMap c = charges();
    // Prepaid is 100 + 7 + 10 + 3 = 120 and collect 20 + 1.5 = 21.5; a NULL charge counts as
    // nothing.
    EXPECT_EQ(c.value("total_ppd").toDouble(), 120.0);
    EXPECT_EQ(c.value("total_col").toDouble(), 21.5);
    EXPECT_EQ(c.value("other_charge2").toString(), "Handle with care");

    // Other charges: their sums become the dues, the totals follow.
    EXPECT_EQ(status(other("NULL", "awc", "50", "P", "A")), 0);
    EXPECT_EQ(status(other("NULL", "MYC", "30", "P", "C")), 0);
    EXPECT_EQ(status(other("7", "SCC", "12.25", "C", "C")), 0);
    c = charges();
    EXPECT_EQ(c.value("etc_agent_charge_ppd").toDouble(), 50.0);
    EXPECT_EQ(c.value("etc_carrier_charge_ppd").toDouble(), 30.0);
    EXPECT_EQ(c.value("etc_carrier_charge_col").toDouble(), 12.25);
    // The dues of 10 and 3 typed before are replaced by the sums 50 and 30, not added to them, so
    // prepaid is 187. Collect becomes 33.75.
    EXPECT_EQ(c.value("total_ppd").toDouble(), 100 + 7 + 50 + 30.0);
    EXPECT_EQ(c.value("total_col").toDouble(), 20 + 1.5 + 12.25);
    // The code was sent as awc and comes back in capitals in the text the server composes.
    EXPECT_TRUE(c.value("other_charge").toString().startsWith(QLatin1String("AWC: 50 PPD"))) << c.value("other_charge").toString().toStdString();
    EXPECT_EQ(columnValues(QStringLiteral("airwaybill_etc_charge_get N'MH', N'MY', N'T-1'"), "line_no"),
              (QStringList{"1", "2", "7"}));
    EXPECT_EQ(status(QStringLiteral("airwaybill_etc_charge_delete N'MH', N'MY', N'T-1', 2, N'ADMIN'")), 0);
    EXPECT_EQ(charges().value("total_ppd").toDouble(), 157.0);

    // The second other-charges text shares 255 characters with the first.
    const QString tooLong = QString(255, u'x');
    // The first text is not empty by now, so 255 more characters go over the shared limit.
    EXPECT_EQ(status(QStringLiteral("airwaybill_charge_update N'MH', N'MY', N'T-1', 100, 20, NULL, NULL, 7, 1.5, "
                                    "NULL, NULL, NULL, NULL, N'%1', N'ADMIN'").arg(tooLong)),
              -1);

    // Each call differs from an acceptable one in a single point, and `name` tells which one
    // failed. The header calls for T-2 use a number not saved before, so they are refused as new
    // waybills.
    struct Refusal {
        const char* name;
        QString call;
    } refusals[] = {
        {"no number", headerSave("")},
        {"unknown airline", headerSave("T-2", "DEMO", "CUST01", "ZZ")},
        {"unknown client", headerSave("T-2", "NOSUCH")},
        {"another client's consignee", headerSave("T-2", "DEMO", "SHOP01")},
        {"line of no waybill", QString(line("NULL", "1", "1", "P")).replace(QLatin1String("T-1"), QLatin1String("T-9"))},
        {"unknown line", line("99", "1", "1", "P")},
        {"line number not a number", line("N'A'", "1", "1", "P")},
        {"other charge without a code", other("NULL", "", "5", "P", "A")},
        {"other charge without an amount", other("NULL", "X", "NULL", "P", "A")},
        {"delete without a line", QStringLiteral("airwaybill_detail_delete N'MH', N'MY', N'T-1', NULL, N'ADMIN'")},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(status(r.call), -1) << r.name;
}

TEST_P(AirWaybillServerTest, AClosedWaybillRefusesEveryChange)
{
    ASSERT_EQ(status(headerSave("T-1")), 0);
    // Closing takes a rating line.
    EXPECT_EQ(status(QStringLiteral("airwaybill_close N'MH', N'MY', N'T-1', N'ADMIN'")), -1);
    // Both rows get line number 1, which the amend and delete calls below aim at; without them
    // those calls could be refused for a missing line instead of the closed status.
    ASSERT_EQ(status(line("NULL", "10", "2", "P")), 0);
    ASSERT_EQ(status(other("NULL", "AWC", "5", "P", "A")), 0);
    EXPECT_EQ(status(QStringLiteral("airwaybill_close N'MH', N'MY', N'T-1', N'ADMIN'")), 0);
    EXPECT_EQ(firstRow(QStringLiteral("airwaybill_master_get N'MH', N'MY', N'T-1'")).value("Status").toString(), "CLOSED");
    const QString calls[] = {
        headerSave("T-1"),
        line("NULL", "1", "1", "P"),
        line("1", "1", "1", "P"),
        QStringLiteral("airwaybill_detail_delete N'MH', N'MY', N'T-1', 1, N'ADMIN'"),
        QStringLiteral("airwaybill_charge_update N'MH', N'MY', N'T-1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                       "NULL, NULL, NULL, N'ADMIN'"),
        other("NULL", "X", "1", "P", "A"),
        QStringLiteral("airwaybill_etc_charge_delete N'MH', N'MY', N'T-1', 1, N'ADMIN'"),
        QStringLiteral("airwaybill_master_delete N'MH', N'MY', N'T-1', N'ADMIN'"),
        QStringLiteral("airwaybill_close N'MH', N'MY', N'T-1', N'ADMIN'"),
    };
    for (const QString& call : calls)
        EXPECT_EQ(status(call), -1) << call.toStdString();
    // The refusals must also leave the data alone: an added line would make two rows, and a
    // deleted one none.
    EXPECT_EQ(rowCount(QStringLiteral("airwaybill_detail_get N'MH', N'MY', N'T-1'")), 1);
    // Only the other charge of 5 counts. The rating line's 10 × 2 = 20 does not enter the charge
    // totals by itself.
    EXPECT_EQ(charges().value("total_ppd").toDouble(), 5.0);
}

TEST_P(AirWaybillServerTest, TheDemoWaybillIsListedPrintedAndSeenOnlyByItsClientsGroups)
{
    const QString demo = QStringLiteral("N'MH', N'MY', N'23212345'");
    EXPECT_EQ(rowCount(QStringLiteral("airwaybill_detail_get ") + demo), 1);
    EXPECT_EQ(rowCount(QStringLiteral("airwaybill_etc_charge_get ") + demo), 2);
    // Weight charge 375, tax 22.5 and dues of 80 give 477.5.
    EXPECT_EQ(firstRow(QStringLiteral("airwaybill_charge_get ") + demo).value("total_ppd").toDouble(), 375 + 22.5 + 80);
    EXPECT_EQ(rowCount(QStringLiteral("frmPopupHelp_grid_get N'AIRWAYBILL', N'MH', N'MY', N'232'")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("frmPopupHelp_grid_get N'AIRWAYBILL', N'SQ', NULL, NULL")), 0);
    EXPECT_EQ(firstRow(QStringLiteral("rpt_airwaybill ") + demo).value("line_total").toDouble(), 375.0);
    EXPECT_EQ(columnValues(QStringLiteral("rpt_airwaybill_charges ") + demo, "charge_code"), (QStringList{"AWC", "MYC"}));

    // A supervisor who may open the screen, of a group that no longer works for DEMO, sees nothing of it.
    ASSERT_TRUE(installation_->exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', 'mnuAirWaybill')"));
    ASSERT_TRUE(installation_->exec("DELETE FROM user_group_client WHERE user_group = 'SUPERVISOR' AND client = 'DEMO'"));
    // The object is named so that it lives to the end of the test and covers the three calls
    // below.
    ActingAs supervisor(*this, QStringLiteral("SUPER01"));
    EXPECT_EQ(rowCount(QStringLiteral("airwaybill_master_get ") + demo), 0);
    EXPECT_EQ(rowCount(QStringLiteral("airwaybill_detail_get ") + demo), 0);
    // Expecting -1 rather than -999 shows that the delete answers with a proper refusal row.
    EXPECT_EQ(status(QStringLiteral("airwaybill_master_delete ") + demo + QStringLiteral(", N'SUPER01'")), -1);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so this line is what
// makes the tests above run.
TORVEKA_ON_BOTH_ENGINES(AirWaybillServerTest);

} // namespace
