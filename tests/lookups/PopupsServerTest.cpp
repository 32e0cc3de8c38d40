// The shared pop-ups' server procedures on a demo installation: serial numbers by mode,
// the sales order's serials and their report, the order look-ups, attribute series,
// file attachments and the zone's storage size.

#include "framework/DatabaseAccess.h"
#include "framework/SqlText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

// Named, so that test programs built in unity batches keep each file's helpers apart.
namespace popupservertest {

using Answer = testsupport::StatusAnswer;

// Every procedure whose outcome is a status goes through here. The answer carries a status, 0 for
// done and -1 for refused in the checks below, and a message.
Answer call(const QString& text)
{
    return testsupport::statusOf(text);
}

// Gives one named column of all the rows, in row order, so comparing it with a list also checks
// the sorting and that no extra row came back.
QStringList column(const QString& text, const QString& name)
{
    return testsupport::columnOf(text, name);
}

// Adds nothing to the fixture. The type gives the parameterised tests a suite name of their own,
// which the last line of the namespace instantiates.
class PopupsServerTest : public testsupport::ServerTest {};

const QString kLine = QStringLiteral("N'ACME', N'R', N'RC7', N'1', N'TV-55', '', N'P00070', NULL, NULL, NULL");

// Only the serial varies, so each refusal in the table of cases is down to the serial itself. It
// is put between the quotes as it stands, so a serial passed here must not contain an apostrophe.
QString receive(const QString& serial)
{
    return QStringLiteral("update_receipt_serial N'ACME', N'R', N'TV-55', N'%1', N'RC7', N'1', {d'2026-03-01'},"
                          " N'SUP01', NULL, NULL, NULL, N'P00070', N'ADMIN'")
        .arg(serial);
}

TEST_P(PopupsServerTest, ReceiptSerialsAreRecordedOnceAndCountedAgainstTheLine)
{
    // Kept as text because the same question is asked before and after the receipts. The N'3' is
    // the line's quantity, and with nothing recorded yet all 3 are pending.
    const QString pendingCall =
        QStringLiteral("serial_pending_get N'ACME', N'R', N'RC7', N'1', N'TV-55', N'P00070', N'3', NULL, NULL, NULL");
    EXPECT_EQ(column(pendingCall, QStringLiteral("serial_pending")), QStringList{"3"});
    struct Case {
        const char* serial;
        int status;
    };
    // The order matters, since each accepted serial stays for the next case. "sn-1" is stored as
    // SN-1, which makes the later "SN-1" a duplicate. TV55-0001 is already in the demo data, the
    // empty serial is refused, and the last one is refused at 21 characters.
    const Case cases[] = {{"sn-1", 0}, {"SN-2", 0}, {"SN-1", -1}, {"TV55-0001", -1}, {"", -1},
                          {"ABCDEFGHIJKLMNOPQRSTU", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(call(receive(QLatin1String(c.serial))).status, c.status) << c.serial;
    // X1 has not been used before, so this refusal comes from the item NOITEM and not from a
    // duplicate serial.
    EXPECT_EQ(call(QStringLiteral("update_receipt_serial N'ACME', N'R', N'NOITEM', N'X1', N'RC7', N'1', NULL, NULL,"
                                  " NULL, NULL, NULL, NULL, N'ADMIN'"))
                  .status,
              -1);
    // Lower case input is listed in upper case, and none of the refused serials left a row behind.
    EXPECT_EQ(column(QStringLiteral("product_serial_get ") + kLine, QStringLiteral("Serial_No")),
              (QStringList{"SN-1", "SN-2"}));
    // 3 expected less the 2 accepted leaves 1. The refused attempts do not count.
    EXPECT_EQ(column(pendingCall, QStringLiteral("serial_pending")), QStringList{"1"});

    // Deleted from the line, the serial goes; a serial picked already stays.
    EXPECT_EQ(call(QStringLiteral("delete_serial_no N'ACME', N'R', N'RC7', N'TV-55', N'SN-2', N'ADMIN'")).status, 0);
    // Picks SN-1 for works order WO9, task T1. The checks that follow depend on this: the receipt
    // can no longer give the serial up, and the task's query finds it.
    EXPECT_EQ(call(QStringLiteral("update_salesorder_serial N'ACME', N'TV-55', N'SN-1', N'WO9', N'T1', N'PICK',"
                                  " N'P00080', N'ADMIN', N'W-1'"))
                  .status,
              0);
    EXPECT_EQ(call(QStringLiteral("delete_serial_no N'ACME', N'R', N'RC7', N'TV-55', N'SN-1', N'ADMIN'")).status, -1);
    // SN-2 is gone and the refused delete left SN-1 in place.
    EXPECT_EQ(column(QStringLiteral("product_serial_get ") + kLine, QStringLiteral("Serial_No")), QStringList{"SN-1"});

    // The picking task lists its serial with the warranty number; picked for another
    // works order it is refused.
    const QString task = QStringLiteral("product_serial_get N'ACME', N'WP', N'SO1', NULL, N'TV-55', '', N'P00080', N'WO9',"
                                        " N'T1', N'PICK'");
    EXPECT_EQ(column(task, QStringLiteral("warranty_no")), QStringList{"W-1"});
    // Same item, serial, task and step as the pick above. The works order changes from WO9 to
    // WO10, while the pallet and warranty number are left NULL.
    EXPECT_EQ(call(QStringLiteral("update_salesorder_serial N'ACME', N'TV-55', N'SN-1', N'WO10', N'T1', N'PICK',"
                                  " NULL, N'ADMIN', NULL"))
                  .status,
              -1);
    // Mode WP with the sales order takes the serial off the pick. The same serial was refused a
    // moment ago under mode R, so the mode decides which record the delete works on.
    EXPECT_EQ(call(QStringLiteral("delete_serial_no N'ACME', N'WP', N'SO1', N'TV-55', N'SN-1', N'ADMIN'")).status, 0);
    EXPECT_TRUE(column(task, QStringLiteral("Serial_No")).isEmpty());
}

TEST_P(PopupsServerTest, TheDemoOrdersSerialsAreMaintainedAndReported)
{
    // Mode S needs only the order number, so the remaining arguments are left out. The query is
    // run again after each change below.
    const QString order = QStringLiteral("product_serial_get N'ACME', N'S', N'SO-DEMO-01'");
    auto rs = ExecuteSQL(order);
    // Stops the test here if the order has no rows, because the field reads that follow need a
    // current row.
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text(QStringLiteral("Customer")), QStringLiteral("SHOP01"));
    EXPECT_EQ(rs->Text(QStringLiteral("serial_required")), QStringLiteral("3"));
    EXPECT_EQ(rs->Text(QStringLiteral("Pallet")), QStringLiteral("P00000007")) << "shown without its suffix";
    EXPECT_EQ(column(order, QStringLiteral("Serial_No")), (QStringList{"TV55-0001", "TV55-0002", "TV55-0003"}));

    // Saved unchanged, the pallet keeps its one suffix.
    EXPECT_EQ(call(QStringLiteral("update_serial_no N'ACME', N'TV-55', N'TV55-0001', N'SO-DEMO-01', N'DO1',"
                                  " {d'2026-03-05'}, N'WO5', N'P000000070', N'ADMIN'"))
                  .status,
              0);
    // The pallet was sent as P000000070, which is P00000007 with its suffix 0. Had the save added
    // a second suffix, taking one off for display would show P000000070 here.
    EXPECT_EQ(column(order, QStringLiteral("Pallet")).value(0), QStringLiteral("P00000007"));
    // Row 0 is still TV55-0001, the serial just saved, because the three items are still equal at
    // this point.
    EXPECT_EQ(column(order, QStringLiteral("delivery_order")).value(0), QStringLiteral("DO1"));
    // A corrected item moves the serial; another order's serial and a missing order are refused.
    EXPECT_EQ(call(QStringLiteral("update_serial_no N'ACME', N'TV-43', N'TV55-0002', N'SO-DEMO-01', NULL, NULL, NULL,"
                                  " NULL, N'ADMIN'"))
                  .status,
              0);
    // The list is sorted by item before serial, so the moved TV55-0002 now comes first under
    // TV-43. Reads of row 0 after this point would no longer mean TV55-0001.
    EXPECT_EQ(column(order, QStringLiteral("item_no")), (QStringList{"TV-43", "TV-55", "TV-55"}));
    // TV55-0003 sits on SO-DEMO-01, so naming SO-OTHER must not take it over.
    EXPECT_EQ(call(QStringLiteral("update_serial_no N'ACME', N'TV-55', N'TV55-0003', N'SO-OTHER', NULL, NULL, NULL,"
                                  " NULL, N'ADMIN'"))
                  .status,
              -1);
    // The message is compared here because the status alone would not tell a missing order from
    // the refusal just above.
    EXPECT_EQ(call(QStringLiteral("update_serial_no N'ACME', N'TV-55', N'TV55-0003', NULL, NULL, NULL, NULL, NULL,"
                                  " N'ADMIN'"))
                  .message,
              QStringLiteral("Please specify sales order"));
    // Taken off the order, the received serial stays on its receipt.
    EXPECT_EQ(call(QStringLiteral("delete_serial_no N'ACME', N'S', N'SO-DEMO-01', N'TV-55', N'TV55-0003', N'ADMIN'")).status,
              0);
    // TV55-0002 leads because of its new item TV-43, and TV55-0003 is no longer on the order.
    EXPECT_EQ(column(order, QStringLiteral("Serial_No")), (QStringList{"TV55-0002", "TV55-0001"}));
    // The receipt is asked for item TV-55 only. TV55-0003 is still listed although it left the
    // order, while TV55-0002 has dropped out because its item was corrected to TV-43.
    EXPECT_EQ(column(QStringLiteral("product_serial_get N'ACME', N'R', N'RC-DEMO-01', N'1', N'TV-55', '', NULL, NULL,"
                                    " NULL, NULL"),
                     QStringLiteral("Serial_No")),
              (QStringList{"TV55-0001", "TV55-0003"}));

    // Three serials less the one taken off the order leaves two in the report.
    EXPECT_EQ(column(QStringLiteral("rpt_sale_order_serial_list N'ACME', N'SO-DEMO-01', NULL"), QStringLiteral("Serial_No")).size(),
              2);
    // The order look-ups of the program, over the sales and delivery orders kept.
    EXPECT_EQ(column(QStringLiteral("frmPopupHelp_grid_get N'SALESORDER', N'ACME', N'SO-D'"), QStringLiteral("sales_order")),
              QStringList{"SO-DEMO-01"});
    // The look-up reads the delivery orders themselves. DO1, which was only written on a serial
    // above, does not appear although it begins with DO.
    EXPECT_EQ(column(QStringLiteral("frmPopupHelp_grid_get N'DELIVERY ORDER', N'ACME', NULL, N'DO', N'ALL'"),
                     QStringLiteral("delivery_order")),
              (QStringList{"DO00000105", "DO00000411", "DO00000412", "DO00000413"}));
    EXPECT_TRUE(column(QStringLiteral("frmPopupHelp_grid_get N'SALESORDER', N'DEMO', N'SO-D'"), QStringLiteral("sales_order"))
                    .isEmpty());
    // Checked with contains, so other orders may be added to DEMO without breaking this. The call
    // before it shows that the prefix SO-D finds nothing there.
    EXPECT_TRUE(column(QStringLiteral("frmPopupHelp_grid_get N'SALESORDER', N'DEMO', NULL"), QStringLiteral("sales_order"))
                    .contains(QStringLiteral("SO00000001")))
        << "the sales orders' own table";
    // The third column is the order's status, headed so; the receipt's look-up asks for
    // one customer's orders in one status, the others for every status ("ALL").
    EXPECT_EQ(column(QStringLiteral("frmPopupHelp_grid_get N'SALESORDER', N'ACME', N'SO-D'"), QStringLiteral("Status")),
              QStringList{"PICKING"});
    // Reads the heading straight from the layout table, so that the title stored for column 3 and
    // the column name returned by the procedure are held to the same word.
    EXPECT_EQ(installation_->scalar("SELECT col_title FROM grid_layout WHERE grid_key = 'SALESORDER' AND col_no = 3")
                  .toString(),
              QStringLiteral("Status"));
    // Customer and status are complete SQL literals with their own quotes, which lets a case pass
    // a bare NULL.
    struct Filter {
        const char* customer;
        const char* status;
        QStringList orders;
    };
    // The comparison includes the order of rows, so a new ACME order in the demo data has to be
    // added here in its sorted place.
    const QStringList kAcmeOrders{"SO-DEMO-01", "SO00000102", "SO00000105", "SO00000401",
                                  "SO00000402", "SO00000411", "SO00000412", "SO00000413"};
    // SHOP01 with PICKING finds the demo order, and with WAITING finds nothing. An unknown
    // customer finds nothing even for ALL. With no customer given, a NULL status and ALL bring the
    // same eight orders.
    for (const Filter& f : {Filter{"N'SHOP01'", "N'PICKING'", {"SO-DEMO-01"}}, Filter{"N'SHOP01'", "N'WAITING'", {}},
                            Filter{"N'NOBODY'", "N'ALL'", {}},
                            Filter{"NULL", "N'ALL'", kAcmeOrders}, Filter{"NULL", "NULL", kAcmeOrders}})
        EXPECT_EQ(column(QStringLiteral("frmPopupHelp_grid_get N'SALESORDER', N'ACME', NULL, %1, NULL, NULL, %2")
                             .arg(QString::fromLatin1(f.customer), QString::fromLatin1(f.status)),
                         QStringLiteral("sales_order")),
                  f.orders)
            << f.customer << " " << f.status;
}

TEST_P(PopupsServerTest, AttributeSeriesAreGeneratedWholeOrNotAtAll)
{
    // The four values are filled in by a single arg call, so a value containing a percent sign and
    // digit would not be replaced again.
    auto generate = [](const QString& type, const QString& start, const QString& end, const QString& qty) {
        return call(QStringLiteral("attribute_series_generate N'ACME', N'RECEIPT', N'TV-55', N'%1', N'LT', N'%2', N'%3',"
                                   " N'%4', N'RC7', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                   " {d'2028-01-31'}, NULL, NULL, N'ADMIN'")
                        .arg(type, start, end, qty));
    };
    struct Case {
        const char* type;
        const char* start;
        const char* end;
        const char* qty;
        int status;
    };
    // The cases build on each other. Once lots 001 to 005 exist, 004 to 006 is refused because 004
    // and 005 are taken. The refused SERIAL run with quantity 2 must leave nothing behind, or the
    // same 1 to 2 with quantity 1 could not succeed next. The others fail on a reversed range,
    // letters, an unknown type, too many values and a zero quantity.
    const Case cases[] = {
        {"LOT", "001", "005", "2", 0}, {"LOT", "004", "006", "2", -1},     {"LOT", "9", "3", "1", -1},
        {"LOT", "A1", "A3", "1", -1},  {"SERIAL", "1", "2", "2", -1},  {"SERIAL", "1", "2", "1", 0},
        {"COLOUR", "1", "2", "1", -1}, {"LOT", "1", "20000", "1", -1}, {"LOT", "10", "11", "0", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generate(QLatin1String(c.type), QLatin1String(c.start), QLatin1String(c.end), QLatin1String(c.qty)).status,
                  c.status)
            << c.type << " " << c.start << "-" << c.end << " x" << c.qty;
    // From 0098 to 0101 makes 0098, 0099, 0100 and 0101, so 4 values, and the run passes from two
    // significant digits to three.
    const Answer first = generate(QStringLiteral("BATCH"), QStringLiteral("0098"), QStringLiteral("0101"), QStringLiteral("1"));
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.message, QStringLiteral("4 BATCH value(s) generated."));
}

TEST_P(PopupsServerTest, AttachmentsAreReferencesToFilesWhereTheyAre)
{
    const QString get = QStringLiteral("file_attachment_get N'PRODUCT', N'ACME', N'TV-55'");
    EXPECT_EQ(column(get, QStringLiteral("attachment_filename")), QStringList{".\\Data\\Attachments\\TV-55 Data Sheet.txt"});
    // The space and the apostrophe are there to test quoting. Sql_Value turns the path into an SQL
    // literal, and the listing below must return it unchanged. The test creates no such file, as
    // only the reference is stored.
    const QString path = QStringLiteral("/srv/docs/TV 55 O'Brien.pdf");
    const QString update = QStringLiteral("file_attachment_update N'ADMIN', N'PRODUCT', N'ACME', N'TV-55', ")
                           + Sql_Value(path, QStringLiteral("C")) + QStringLiteral(", N'Manual'");
    EXPECT_EQ(call(update).status, 0);
    EXPECT_EQ(call(update).status, 0) << "attached again, the remark is updated";
    // One demo attachment plus the new one. The second update found the existing row and did not
    // add a third.
    EXPECT_EQ(column(get, QStringLiteral("attachment_filename")).size(), 2);
    EXPECT_EQ(column(get, QStringLiteral("attachment_filename")).value(1), path);
    // Without a file name there is nothing to attach, and in the next call without the item there
    // is nothing to attach it to. Both are refused.
    EXPECT_EQ(call(QStringLiteral("file_attachment_update N'ADMIN', N'PRODUCT', N'ACME', N'TV-55', NULL, NULL")).status, -1);
    EXPECT_EQ(call(QStringLiteral("file_attachment_update N'ADMIN', N'PRODUCT', N'ACME', NULL, N'x', NULL")).status, -1);
    const QString remove = QStringLiteral("file_attachment_delete N'ADMIN', N'PRODUCT', N'ACME', N'TV-55', ")
                           + Sql_Value(path, QStringLiteral("C"));
    EXPECT_EQ(call(remove).status, 0);
    // The first delete removed the row, so repeating it is reported as a refusal and not passed
    // over in silence.
    EXPECT_EQ(call(remove).status, -1);
    // Only the demo data sheet is left, so the delete went by path and not by item alone.
    EXPECT_EQ(column(get, QStringLiteral("attachment_filename")).size(), 1);
}

TEST_P(PopupsServerTest, AZonesStorageSizeIsItsLargestRack)
{
    auto rs = ExecuteSQL(QStringLiteral("zone_location_dimension_get N'A'"));
    ASSERT_TRUE(rs && !rs->Eof());
    // Names, letter case and order are all compared, including the lower case weight.
    EXPECT_EQ(rs->table().columns, (QStringList{"Height", "Depth", "Width", "weight"}));
    EXPECT_EQ(rs->Text(QStringLiteral("Height")), QStringLiteral("1500"));
    EXPECT_EQ(rs->Text(QStringLiteral("Depth")), QStringLiteral("1000"));
    EXPECT_EQ(rs->Text(QStringLiteral("Width")), QStringLiteral("1200"));
    EXPECT_EQ(rs->Text(QStringLiteral("weight")), QStringLiteral("1000"));
    // A zone without sizes, an unknown zone and an empty one all give an open recordset with no
    // rows. The ASSERT on rs keeps that apart from a failed call, which would give no recordset to
    // ask.
    for (const char* zone : {"P", "NOWHERE", ""}) {
        rs = ExecuteSQL(QStringLiteral("zone_location_dimension_get ") + Sql_Value(QLatin1String(zone), QStringLiteral("C")));
        ASSERT_TRUE(rs);
        EXPECT_TRUE(rs->Eof()) << zone << ": no sizes, no row";
    }
}

// Instantiates the suite. Without this line the TEST_P bodies above would have no parameters to
// run with.
TORVEKA_ON_BOTH_ENGINES(PopupsServerTest);

} // namespace popupservertest
