// The purchase order and QA procedures on the demo installation, on both engines: an
// order created, read back by number and by reference, given its shipment information,
// its lines added, changed and deleted, released and deleted; the refusals of each; the
// supplier's address; a product held and released; stock lines held and released with
// their stock rows and the item's free stock checked after each step.

#include "framework/DatabaseAccess.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::statusOf;

// Runs a procedure call when constructed and keeps its recordset, so that one run can be checked
// column by column. Reading a column when there is no recordset or no row gives an empty string,
// so a missing answer shows up as a failed comparison and not as a crash. An expected empty string
// therefore proves something only once any() has been checked.
struct Answer {
    std::unique_ptr<platform::Recordset> rs;
    // Explicit, so that a plain string is not turned into a database call by an implicit
    // conversion.
    explicit Answer(const QString& text) : rs(ExecuteSQL(text)) {}
    // The pointer is tested first because ExecuteSQL may hand back none.
    bool any() const { return rs && !rs->Eof(); }
    // Reads from the current row and never moves on, so several columns can be read in any order
    // from the same row. Values come back as text, which is why the tests compare numbers with
    // strings such as "0".
    QString operator[](const char* column) const { return any() ? rs->Text(QString::fromLatin1(column)) : QString(); }
};

// The header save with the fields a test changes; the rest as the demo order has them.
QString headerSave(const QString& client, const QString& order, const QString& supplier = QStringLiteral("SUP01"),
                   const QString& type = QStringLiteral("NORMAL"), const QString& reference = QStringLiteral("REF-T1"))
{
    // An empty value becomes a bare NULL and anything else a quoted literal. This is how a test
    // asks for a drawn order number: it passes an empty QString.
    auto lit = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QStringLiteral(" N'%1'").arg(v); };
    // The procedure takes type and reference before the supplier, while the C++ parameters put the
    // supplier first, so the arguments are reordered here. All five go into one arg() call, so a
    // value containing a percent sign is not expanded again.
    return QStringLiteral("upd_purchase_order %1, %2, %3,  N'DATA ENTRY', %4, %5,  N'30 DAYS',  N'Global Foods Supply',"
                          "  N'5 Export Road',  N'Unit 3-1',  N'Singapore',  N'SG',  N'609428',  N'Mei',"
                          "  N'+65 6123 4567', NULL,  N'SEA',  N'DHL',  N'Keep dry',  N'ADMIN',  N'Jurong Port', NULL")
        .arg(lit(client), lit(order), lit(type), lit(reference), lit(supplier));
}

// The line save: item, unit, quantity and the fields a test changes.
QString lineSave(const QString& order, const QString& line, const QString& item, const QString& uom,
                 const QString& qty, const QString& extra = QString())
{
    // The block holds fifteen values, from the currency to the last NULL. A test that passes extra
    // replaces all of them, so its text must also hold fifteen values in the same order or the
    // arguments behind it shift.
    const QString fields = extra.isEmpty() ? QStringLiteral("N'MYR', 4.5, {d'2026-07-01'},  N'A',  N'LOT9', NULL,"
                                                            " {d'2028-01-31'}, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                                            " NULL")
                                           : extra;
    // The sixth placeholder is always filled with NULL and sits after the supplier and another
    // NULL. One test replaces the text " N'SUP01', NULL, NULL," to put an owner there, so a change
    // of spacing here would make that replacement miss.
    return QStringLiteral("upd_order_line  N'DEMO',  N'%1', %2,  N'SUP01', NULL, %6,  N'%3', NULL, NULL,  N'%4', %5,"
                          " %7,  N'ADMIN',  N'note', NULL, NULL, NULL, NULL,  N'udf5'")
        .arg(order, line.isEmpty() ? QStringLiteral("NULL") : QStringLiteral(" N'%1'").arg(line), item, uom, qty,
             QStringLiteral("NULL"), fields);
}

// Fixture for the order and QA tests. The actions go through the procedures, while stockOf() and
// stockKey() read the stock table directly, so a hold or release is judged by the rows it leaves
// and not only by its own answer. hold() and release() just build call texts.
class InboundProcedures : public testsupport::ServerTest {
protected:
    // Asks the server for the free quantity of the item. A call without a row reads as 0, since
    // the empty text converts to 0, so the tests compare differences around a known starting
    // value.
    double freeStock(const QString& item)
    {
        Answer a(QStringLiteral("compute_item_stock2  N'DEMO',  N'%1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                " NULL, NULL")
                     .arg(item));
        return a["qty_avail"].toDouble();
    }
    // The stock rows of the item: "pallet location grade status qty", by pallet.
    QStringList stockOf(const QString& item)
    {
        // One string for each stock row, in a fixed order, so that a list taken before some calls
        // can be compared with one taken after them.
        QStringList out;
        const platform::ResultTable rows = installation_->query(
            "SELECT pallet, location, grade, stock_status, qty FROM stock WHERE client = 'DEMO' AND item = ?1"
            " ORDER BY pallet, grade",
            {item});
        for (const QVariantList& r : rows.rows)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString())
                       .arg(r[4].toDouble());
        return out;
    }
    // The key identifies a stock line in the hold and release calls. The query sets no order, so
    // it suits pallets with a single stock row, as the ones used here have.
    QString stockKey(const QString& pallet)
    {
        return installation_->scalar("SELECT stock_id FROM stock WHERE pallet = ?1", {pallet}).toString();
    }
    // The quantity goes in unquoted, as a number. The fixed reference QA0001 is what the partial
    // hold test later searches for in the movement history.
    static QString hold(const QString& key, const QString& pallet, const QString& qty, const QString& to)
    {
        return QStringLiteral("exec qa_onhold_pallet_item2  N'ADMIN',  N'%1',  N'%2', NULL,  N'QA0001',  N'swollen cans',"
                              "  N'QA', %3,  N'WH01',  N'%4', NULL")
            .arg(key, pallet, qty, to);
    }
    // The grade given is the one the stock shall have after the release, not the one it has while
    // held.
    static QString release(const QString& key, const QString& pallet, const QString& grade, const QString& qty,
                           const QString& to)
    {
        return QStringLiteral("exec qa_release_pallet_item2  N'ADMIN',  N'%1',  N'%2', 7,  N'QR0001', NULL, NULL,"
                              "  N'%3', %4,  N'WH01',  N'%5'")
            .arg(key, pallet, grade, qty, to);
    }
};

TEST_P(InboundProcedures, HeaderCreatedReadByNumberAndReferenceAndShipmentInformationKept)
{
    // A blank number draws one from the series; a typed one is taken as it is.
    Answer drawn(headerSave(QStringLiteral("DEMO"), QString()));
    // Stops the test if the call gave no row, since the checks after it would then compare empty
    // strings.
    ASSERT_TRUE(drawn.any());
    EXPECT_EQ(drawn["sqlstatus"], "0");
    // The first number drawn from the series, eight digits with leading zeros and no prefix.
    EXPECT_EQ(drawn["Order_No"], "00000001");
    EXPECT_EQ(drawn["Status"], "DATA ENTRY");
    // The reference differs from the default REF-T1, which the order created above already has, so
    // that the search by reference below can match one order only.
    EXPECT_EQ(statusOf(headerSave(QStringLiteral("DEMO"), QStringLiteral("PO-NEW-1"), QStringLiteral("SUP01"),
                                  QStringLiteral("NORMAL"), QStringLiteral("REF-NEW")))
                  .status,
              0);

    // The third argument is the reference; with NULL there the order is found by its number.
    Answer byNumber(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-NEW-1', NULL"));
    ASSERT_TRUE(byNumber.any());
    EXPECT_EQ(byNumber["Supplier"], "SUP01");
    // The address parts come back under other names than the position they were sent in suggests:
    // Street3 is the last but one argument of the save, far from the rest of the address.
    EXPECT_EQ(byNumber["bldg"], "Unit 3-1");
    EXPECT_EQ(byNumber["Street3"], "Jurong Port");
    EXPECT_EQ(byNumber["maker"], "ADMIN");
    EXPECT_EQ(byNumber["ORDER_TYPE"], "NORMAL");
    // The same procedure with number and reference swapped: NULL for the number, so the reference
    // has to find the order.
    EXPECT_EQ(Answer(QStringLiteral("get_purchase_order  N'DEMO', NULL,  N'REF-NEW'"))["Order_No"], "PO-NEW-1");

    EXPECT_EQ(statusOf(QStringLiteral("po_ship_info_update  N'DEMO',  N'PO-NEW-1',  N'Lim',  N'MAYBANK',"
                                      "  {d'2026-05-01'},  N'LC-77', NULL,  {d'2026-09-30'},  N'MV Star', 2,  N'SG',"
                                      "  N'MY', NULL,  {d'2026-06-20'},  N'by sea',  N'fragile',  N'ADMIN',  N'Y'"))
                  .status,
              0);
    // Read again, because byNumber still holds the row from before the shipment update.
    Answer shipped(QStringLiteral("get_purchase_order  N'DEMO',  N'PO-NEW-1', NULL"));
    // Compared as a date through Fields(), so the check does not depend on how an engine writes
    // dates as text.
    EXPECT_EQ(shipped.rs->Fields(QStringLiteral("lc_reqd_date")).toDate(), QDate(2026, 5, 1));
    // A date sent as NULL has to stay null and not turn into some default date.
    EXPECT_TRUE(shipped.rs->Fields(QStringLiteral("lc_issue_date")).isNull());
    EXPECT_EQ(shipped["num_container"], "2");
    EXPECT_EQ(shipped["letter_of_credit"], "LC-77");
    EXPECT_EQ(shipped["remarks2"], "fragile");
    // The order look-up and the order list read the same orders.
    EXPECT_TRUE(testsupport::columnOf(QStringLiteral("extract_purchase_order  N'DEMO',  N'Data Entry',  N'Order_No'"),
                                      QStringLiteral("Order_No"))
                    .contains(QStringLiteral("PO-NEW-1")));
}

TEST_P(InboundProcedures, HeaderRefusalsChangeNothing)
{
    // One refused call with its exact message; what only labels a failure.
    struct Case {
        const char* what;
        QString call;
        const char* message;
    };
    // X1 to X3 are numbers that no order has, so a save that went through by mistake would add a
    // row and change the count below. The last two cases aim at existing orders, where the count
    // alone would not reveal a change.
    const Case cases[] = {
        {"unknown client", headerSave(QStringLiteral("NOBODY"), QStringLiteral("X1")), "Invalid Client Code."},
        {"another client's supplier", headerSave(QStringLiteral("DEMO"), QStringLiteral("X2"), QStringLiteral("SUP99")),
         "Supplier SUP99 is not a supplier of client DEMO."},
        {"order type", headerSave(QStringLiteral("DEMO"), QStringLiteral("X3"), QStringLiteral("SUP01"),
                                  QStringLiteral("RETURN")),
         "Invalid Order Type RETURN."},
        {"closed order", headerSave(QStringLiteral("DEMO"), QStringLiteral("PO00000003")),
         "Error! Purchase Order PO00000003 is CLOSED and cannot be modified."},
        {"containers", QStringLiteral("po_ship_info_update  N'DEMO',  N'PO00000001', NULL, NULL, NULL, NULL, NULL,"
                                      " NULL, NULL, -1, NULL, NULL, NULL, NULL, NULL, NULL,  N'ADMIN',  N'Y'"),
         "The number of containers must be a whole number, 0 or more."},
    };
    // Taken before the loop, so the check does not depend on how many orders the demo data holds.
    const QVariant before = installation_->scalar("SELECT count(*) FROM purchase_order");
    for (const Case& c : cases) {
        // Adds the label to a failure inside the loop, where the source position is the same for
        // all cases.
        SCOPED_TRACE(c.what);
        const testsupport::StatusAnswer a = statusOf(c.call);
        EXPECT_EQ(a.status, -1);
        EXPECT_EQ(a.message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM purchase_order"), before);
    // The refused -1 must not have reached the order; its container number is still unset.
    EXPECT_TRUE(installation_->scalar("SELECT num_container FROM purchase_order WHERE order_no = 'PO00000001'").isNull());
}

TEST_P(InboundProcedures, LinesAddedNumberedChangedListedAndDeleted)
{
    ASSERT_EQ(statusOf(headerSave(QStringLiteral("DEMO"), QStringLiteral("PO-L"))).status, 0);
    // An empty line number is sent as NULL and asks for a new line; numbering starts at 1 within
    // the order.
    Answer first(lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM001"), QStringLiteral("CTN"),
                          QStringLiteral("10")));
    EXPECT_EQ(first["Line_No"], "1");
    Answer second(lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM003"), QStringLiteral("EA"),
                           QStringLiteral("5")));
    EXPECT_EQ(second["Line_No"], "2");
    // With line number 1 given, the same procedure changes the existing line, here from 10 CTN to
    // 240 EA, instead of adding one.
    EXPECT_EQ(statusOf(lineSave(QStringLiteral("PO-L"), QStringLiteral("1"), QStringLiteral("ITEM001"),
                                QStringLiteral("EA"), QStringLiteral("240")))
                  .status,
              0);

    EXPECT_EQ(testsupport::columnOf(QStringLiteral("EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO-L'"),
                                    QStringLiteral("Qty")),
              (QStringList{"240", "5"}));
    // The additional last argument narrows the list to a single line.
    Answer one(QStringLiteral("EXEC get_po_detail  N'POENTRY',  N'DEMO',  N'PO-L', 1"));
    ASSERT_TRUE(one.any());
    EXPECT_EQ(one["item_no"], "ITEM001");
    EXPECT_EQ(one["UOM"], "EA");
    // Lot, udf5 and expiry date are the defaults from lineSave(). They were sent again with the
    // change, so this shows that they arrive in the right columns.
    EXPECT_EQ(one["lot"], "LOT9");
    EXPECT_EQ(one["udf5"], "udf5");
    // The description was not part of the save; it comes from the item.
    EXPECT_EQ(one["Description"], "Instant Noodles Chicken 5x80g");
    EXPECT_EQ(one.rs->Fields(QStringLiteral("expiry_date")).toDate(), QDate(2028, 1, 31));
    EXPECT_EQ(one["Status"], "");

    struct Case {
        const char* what;
        QString call;
        const char* message;
    };
    // Apart from the closed order, the cases aim at PO-L, which is still open, so each is refused
    // for the one field named in its label. The two cases with their own field block keep the full
    // count of fifteen values.
    const Case refusals[] = {
        {"unknown item", lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("NOPE"), QStringLiteral("EA"), "1"),
         "Invalid Product NOPE."},
        {"unit the item lacks",
         lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM005"), QStringLiteral("EA"), "1"),
         "Error! Invalid Unit of Measure."},
        {"quantity 0", lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM001"), QStringLiteral("EA"), "0"),
         "Please specify a quantity above 0."},
        {"negative price",
         lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM001"), QStringLiteral("EA"), "1",
                  QStringLiteral("NULL, -2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                 " NULL, NULL")),
         "Quantities and the unit price cannot be below 0."},
        {"grade", lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM001"), QStringLiteral("EA"), "1",
                           QStringLiteral("NULL, NULL, NULL,  N'ZZ', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                          " NULL, NULL, NULL, NULL")),
         "Invalid Item Grade ZZ."},
        {"no such line",
         lineSave(QStringLiteral("PO-L"), QStringLiteral("9"), QStringLiteral("ITEM001"), QStringLiteral("EA"), "1"),
         "Purchase Order PO-L has no line 9."},
        {"closed order",
         lineSave(QStringLiteral("PO00000003"), QString(), QStringLiteral("ITEM001"), QStringLiteral("EA"), "1"),
         "Error! Purchase Order cannot be modified."},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        // Runs once, so that status and message belong to the same call.
        const testsupport::StatusAnswer a = statusOf(c.call);
        EXPECT_EQ(a.status, -1);
        EXPECT_EQ(a.message, QString::fromLatin1(c.message));
    }
    // An owner outside the client's customers is refused by its code.
    EXPECT_EQ(statusOf(QString(lineSave(QStringLiteral("PO-L"), QString(), QStringLiteral("ITEM001"),
                                        QStringLiteral("EA"), "1"))
                           .replace(QStringLiteral(" N'SUP01', NULL, NULL,"), QStringLiteral(" N'SUP01', NULL,  N'SHOP01',")))
                  .message,
              "Invalid Customer Code.");

    EXPECT_EQ(statusOf(QStringLiteral("delete_po_detail  N'DEMO',  N'PO-L',  N'2',  N'ADMIN'")).status, 0);
    EXPECT_EQ(statusOf(QStringLiteral("delete_po_detail  N'DEMO',  N'PO-L',  N'2',  N'ADMIN'")).message,
              "Purchase Order PO-L has no line 2.");
    EXPECT_EQ(statusOf(QStringLiteral("delete_po_detail  N'DEMO',  N'PO00000003',  N'1',  N'ADMIN'")).message,
              "Error! Purchase Order cannot be modified.");
    // A line that receipts have taken from stays.
    installation_->exec("UPDATE purchase_order_line SET qty_received = 24 WHERE order_no = 'PO-L' AND line_no = 1");
    // The direct UPDATE takes the place of a real receipt: 24 of the 240 ordered are marked as
    // received, and that part is enough to keep the line.
    EXPECT_EQ(statusOf(QStringLiteral("delete_po_detail  N'DEMO',  N'PO-L',  N'1',  N'ADMIN'")).message,
              "Line 1 has receipts and cannot be deleted.");
}

TEST_P(InboundProcedures, ReleaseApprovalCheckAndOrderDelete)
{
    ASSERT_EQ(statusOf(headerSave(QStringLiteral("DEMO"), QStringLiteral("PO-R"))).status, 0);
    // A new order has no lines yet, so this refusal has to be tested before the line below is
    // added.
    EXPECT_EQ(statusOf(QStringLiteral("po_release_update  N'DEMO',  N'PO-R',  N'ADMIN'")).message,
              "Purchase Order PO-R has no lines to release.");
    ASSERT_EQ(statusOf(lineSave(QStringLiteral("PO-R"), QString(), QStringLiteral("ITEM001"), QStringLiteral("EA"),
                                QStringLiteral("10")))
                  .status,
              0);
    // The same call now succeeds, the added line being the only difference, and the order moves
    // from DATA ENTRY to WAITING.
    Answer released(QStringLiteral("po_release_update  N'DEMO',  N'PO-R',  N'ADMIN'"));
    EXPECT_EQ(released["sqlstatus"], "0");
    EXPECT_EQ(released["Status"], "WAITING");
    // A second release is refused because the order has left DATA ENTRY.
    EXPECT_EQ(statusOf(QStringLiteral("po_release_update  N'DEMO',  N'PO-R',  N'ADMIN'")).status, -1);
    Answer approval(QStringLiteral("po_approval_check  N'DEMO',  N'PO-R',  N'ADMIN'"));
    // Level 0 with flag Y: this order needs no further approval for this user.
    EXPECT_EQ(approval["approval_level"], "0");
    EXPECT_EQ(approval["approval_flag"], "Y");
    // An unknown order still answers with a row, with a negative status and flag N, so a caller
    // can read the flag in both cases.
    Answer unknown(QStringLiteral("po_approval_check  N'DEMO',  N'NOPE',  N'ADMIN'"));
    EXPECT_EQ(unknown["sqlstatus"], "-1");
    EXPECT_EQ(unknown["approval_flag"], "N");

    // A released order takes line changes but is not deleted; one in DATA ENTRY goes
    // with its lines.
    EXPECT_EQ(statusOf(lineSave(QStringLiteral("PO-R"), QString(), QStringLiteral("ITEM003"), QStringLiteral("EA"),
                                QStringLiteral("1")))
                  .status,
              0);
    // PO-R is WAITING by now, so the deletion is refused; PO00000001 in the next call can go.
    EXPECT_EQ(statusOf(QStringLiteral("del_purchase_order  N'DEMO',  N'PO-R',  N'ADMIN'")).status, -1);
    EXPECT_EQ(statusOf(QStringLiteral("del_purchase_order  N'DEMO',  N'PO00000001',  N'ADMIN'")).status, 0);
    // Looks for lines left behind without their order.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM purchase_order_line WHERE order_no = 'PO00000001'").toInt(), 0);
}

TEST_P(InboundProcedures, SupplierAddressAsThePurchaseOrderReadsIt)
{
    // Address parts have their own column names here, Building and Town for example, where the
    // order itself calls the building bldg.
    Answer a(QStringLiteral("exec get_supplier  N'DEMO',  N'SUP01'"));
    ASSERT_TRUE(a.any());
    EXPECT_EQ(a["supplier_name"], "Global Foods Supply");
    EXPECT_EQ(a["Street"], "5 Export Road");
    EXPECT_EQ(a["Building"], "Unit 3-1");
    EXPECT_EQ(a["Street3"], "Jurong Port");
    EXPECT_EQ(a["Town"], "Singapore");
    EXPECT_EQ(a["post_code"], "609428");
    EXPECT_EQ(a["fax"], "+65 6123 4568");
    EXPECT_EQ(a["contact_person"], "Mei");
    // SUP99 belongs to another client, so the answer has no row at all, not a row with empty
    // fields.
    EXPECT_FALSE(Answer(QStringLiteral("exec get_supplier  N'DEMO',  N'SUP99'")).any());
}

TEST_P(InboundProcedures, ProductHeldWithItsGradeKeptAndReleasedToIt)
{
    // Both calls are kept as text because each is sent twice: once where it must work and once
    // where the product is in the wrong state for it.
    const QString holdCall = QStringLiteral("exec qa_onhold_product_item  N'DEMO',  N'ITEM002',  N'ADMIN', NULL,"
                                            "  N'QA0007',  N'rancid smell', NULL");
    const QString releaseCall = QStringLiteral("exec qa_release_product_item  N'DEMO',  N'ITEM002',  N'ADMIN', NULL,"
                                               "  N'QR0007',  N'lab passed', NULL");
    // Nothing is held yet, so there is no earlier grade to go back to and the release is refused.
    EXPECT_EQ(statusOf(releaseCall).message, "Product ITEM002 is not on QA hold.");
    EXPECT_EQ(statusOf(holdCall).status, 0);
    Answer held(QStringLiteral("exec qa_get_product_detail  N'DEMO',  N'ITEM002'"));
    // The hold puts QA in place of the default grade and sets the old one, A, aside in
    // pre_qa_grade for the release.
    EXPECT_EQ(held["default_grade"], "QA");
    EXPECT_EQ(held["pre_qa_grade"], "A");
    EXPECT_EQ(held["qa_ref_no"], "QA0007");
    EXPECT_EQ(held["blocked_by"], "ADMIN");
    // Refusing the second hold also protects the grade set aside: storing the current grade again
    // would replace A with QA.
    EXPECT_EQ(statusOf(holdCall).message, "Product ITEM002 is already on QA hold.");
    EXPECT_EQ(statusOf(releaseCall).status, 0);
    Answer released(QStringLiteral("exec qa_get_product_detail  N'DEMO',  N'ITEM002'"));
    // The release call names no grade, so A can only have come from the value set aside, which is
    // empty afterwards.
    EXPECT_EQ(released["default_grade"], "A");
    EXPECT_EQ(released["pre_qa_grade"], "");
    EXPECT_EQ(released["rel_ref_no"], "QR0007");
    EXPECT_EQ(released["released_remarks"], "lab passed");
    EXPECT_EQ(statusOf(QStringLiteral("exec qa_onhold_product_item  N'DEMO',  N'NOPE',  N'ADMIN', NULL,  N'Q', NULL,"
                                      " NULL"))
                  .status,
              -1);
}

TEST_P(InboundProcedures, PartOfAPalletHeldOnAPalletOfItsOwnThenReleased)
{
    // The item has other stock too, so the test follows the change from this value and not an
    // absolute figure.
    const double freeBefore = freeStock(QStringLiteral("ITEM001"));
    const QString key = stockKey(QStringLiteral("P000000010"));
    ASSERT_FALSE(key.isEmpty());
    // Nothing on the line is booked, which matters because a line with picking bookings refuses
    // the hold, as the refusal test shows.
    EXPECT_EQ(testsupport::columnOf(QStringLiteral("qty_booked_get ") + key, QStringLiteral("qty_booked")),
              QStringList{"0"});

    Answer held(hold(key, QStringLiteral("P000000010"), QStringLiteral("100"), QStringLiteral("A-02-02-1")));
    ASSERT_EQ(held["sqlstatus"], "0") << held["sqlmsg"].toStdString();
    // Held stock no longer counts as free: exactly the 100 held are missing, although they are
    // still in the warehouse.
    EXPECT_EQ(freeStock(QStringLiteral("ITEM001")), freeBefore - 100);
    const QStringList rows = stockOf(QStringLiteral("ITEM001"));
    // The line held 480, so 380 stay on the original pallet with grade, status and location
    // unchanged.
    EXPECT_TRUE(rows.contains(QStringLiteral("P000000010 A-01-01-1 A AVAILABLE 380"))) << rows.join(u'|').toStdString();
    // The held part went on a pallet of its own at the QA location.
    const QString heldPallet =
        installation_->scalar("SELECT pallet FROM stock WHERE item = 'ITEM001' AND grade = 'QA'").toString();
    // The new row has both grade QA and status QA HOLD. 380 + 100 = 480, so the split neither lost
    // nor created stock.
    EXPECT_TRUE(rows.contains(heldPallet + QStringLiteral(" A-02-02-1 QA QA HOLD 100")));
    // Splitting the pallet writes a single history row under the hold's reference, not one for
    // each of the two pallets.
    EXPECT_EQ(installation_->scalar("SELECT count(*) FROM stock_movement WHERE reference = 'QA0001'"
                                    " AND movement_type = 'QA HOLD'")
                  .toInt(),
              1);

    // The hold list leaves the held line out; the release list offers it with the grade
    // to restore.
    const QString shownHeld = heldPallet.left(heldPallet.size() - 1);
    // The list shows pallets without the last character of the stored number, which is why
    // shownHeld is cut. With the full number this check would pass whether or not the pallet was
    // listed.
    EXPECT_FALSE(testsupport::columnOf(QStringLiteral("exec qa_get_pallet_detail  N'ONHOLD',  N'DEMO',  N'ITEM001',"
                                                      " NULL,  N'LOT', NULL"),
                                       QStringLiteral("Pallet"))
                     .contains(shownHeld));
    Answer offered(QStringLiteral("exec qa_get_pallet_detail  N'RELEASE',  N'DEMO',  N'ITEM001', NULL, NULL, NULL"));
    ASSERT_TRUE(offered.any());
    EXPECT_EQ(offered["Pallet"], shownHeld);
    // The grade from before the hold, offered as the proposal for the release.
    EXPECT_EQ(offered["new_grade"], "A");
    EXPECT_EQ(offered["qty_avail"], "100");

    // The grid row sent fourth tells nothing: the stock key names the line.
    const QString heldKey = stockKey(heldPallet);
    // The held part has a stock row of its own, so the release needs the key of that row; the key
    // used for the hold still belongs to the remaining 380.
    Answer released(release(heldKey, heldPallet, QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("A-02-02-1")));
    ASSERT_EQ(released["sqlstatus"], "0") << released["sqlmsg"].toStdString();
    // The whole hold is undone as far as free stock goes.
    EXPECT_EQ(freeStock(QStringLiteral("ITEM001")), freeBefore);
    // The released 100 stay on their own pallet at the QA location and are not merged back into
    // the original one.
    EXPECT_TRUE(stockOf(QStringLiteral("ITEM001")).contains(heldPallet + QStringLiteral(" A-02-02-1 A AVAILABLE 100")));
}

TEST_P(InboundProcedures, PalletHoldAndReleaseRefusals)
{
    const QString key = stockKey(QStringLiteral("P000000010"));
    const QString other = stockKey(QStringLiteral("P000000020"));
    // Sets up the first case: 10 reserved units on the second pallet are enough to block a hold
    // there. The first pallet stays unreserved for the other cases.
    installation_->exec("UPDATE stock SET qty_reserved = 10 WHERE stock_id = ?1", {other.toLongLong()});
    struct Case {
        const char* what;
        QString call;
        const char* message;
    };
    // The line holds 480, so 481 is the smallest quantity that is too much. Moving 10 to the
    // line's own location is refused, since the two parts could not be told apart by place; the
    // whole line may stay there, as shown further down. One message contains %1 for the stock key,
    // which is known only at run time.
    const Case cases[] = {
        {"booked for picking", hold(other, QStringLiteral("P000000020"), "10", QStringLiteral("A-02-02-1")),
         "Picking in Progress. Please complete / cancel before QA hold Action."},
        {"more than available", hold(key, QStringLiteral("P000000010"), "481", QStringLiteral("A-02-02-1")),
         "Release Qty cannot be greater that available."},
        {"nothing", hold(key, QStringLiteral("P000000010"), "0", QStringLiteral("A-02-02-1")),
         "Pallet P00000001: the QA hold quantity must be above 0."},
        {"part to the same place", hold(key, QStringLiteral("P000000010"), "10", QStringLiteral("A-01-01-1")),
         "Partial OnHold/release cannot to the same location."},
        {"unknown place", hold(key, QStringLiteral("P000000010"), "480", QStringLiteral("Z-99")),
         "Specified location invalid."},
        {"key of another pallet", hold(key, QStringLiteral("P000000020"), "10", QStringLiteral("A-02-02-1")),
         "Stock line " "%1" " of pallet P00000002 not found."},
        {"release of stock not held", release(key, QStringLiteral("P000000010"), "A", "10", QStringLiteral("A-01-01-1")),
         "Pallet P00000001 is not on QA hold."},
    };
    // Taken after the reservation was set, so the comparison below covers the refused calls alone.
    const QStringList before = stockOf(QStringLiteral("ITEM001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::StatusAnswer a = statusOf(c.call);
        EXPECT_EQ(a.status, -1);
        // Puts the real key in place of %1; messages without the placeholder pass through
        // unchanged.
        EXPECT_EQ(a.message, QString::fromLatin1(c.message).replace(QStringLiteral("%1"), key));
    }
    EXPECT_EQ(stockOf(QStringLiteral("ITEM001")), before);

    // The whole line held where it lies, then refused a release to grade QA or to a grade
    // that is no grade.
    ASSERT_EQ(statusOf(hold(key, QStringLiteral("P000000010"), "480", QStringLiteral("A-01-01-1"))).status, 0);
    // Holding the complete line changes the row in place, so the key stays valid. A partial hold,
    // by contrast, puts the held part on a new pallet.
    EXPECT_EQ(stockKey(QStringLiteral("P000000010")), key);
    // QA is refused although it is a known grade, because releasing to it would leave the stock
    // graded as held.
    for (const char* grade : {"QA", "ZZ"}) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(statusOf(release(key, QStringLiteral("P000000010"), QString::fromLatin1(grade), "480",
                                   QStringLiteral("A-01-01-1")))
                      .message,
                  "Invalid Request.");
    }
    // Also shows that the two refused releases left the line on hold.
    EXPECT_EQ(statusOf(hold(key, QStringLiteral("P000000010"), "480", QStringLiteral("A-01-01-1"))).message,
              "Pallet P00000001 is already on QA hold.");
}

TEST_P(InboundProcedures, FilterValuesAndFilteredPallets)
{
    // Two values for the item, each listed once, although SAR2604 lies on more than one pallet, as
    // the filter below shows.
    EXPECT_EQ(testsupport::columnOf(QStringLiteral("pallet_field_get  N'lot_no',  N'DEMO',  N'ITEM004'"),
                                    QStringLiteral("lot_no")),
              (QStringList{"SAR2603", "SAR2604"}));
    // Receipt numbers come with the receipts: the one whose goods stand in the bay, and a
    // filter by another finds nothing rather than everything.
    EXPECT_EQ(testsupport::columnOf(QStringLiteral("pallet_field_get  N'order_no',  N'DEMO',  N'ITEM004'"),
                                    QStringLiteral("receipt_no")),
              QStringList{"RC00000001"});
    EXPECT_FALSE(Answer(QStringLiteral("exec qa_get_pallet_detail  N'ONHOLD',  N'DEMO',  N'ITEM004', NULL,"
                                       "  N'RECEIPT',  N'R1'"))
                     .any());
    // Filter type and value travel as separate arguments; the pallets come back in the short form
    // without the last character.
    EXPECT_EQ(testsupport::columnOf(QStringLiteral("exec qa_get_pallet_detail  N'ONHOLD',  N'DEMO',  N'ITEM004', NULL,"
                                                   "  N'LOT',  N'SAR2604'"),
                                    QStringLiteral("Pallet")),
              (QStringList{"P00000061", "P00000062"}));
    // The date is sent as plain text in year-month-day form and finds the same two pallets as
    // their lot does.
    EXPECT_EQ(testsupport::columnOf(QStringLiteral("exec qa_get_pallet_detail  N'ONHOLD',  N'DEMO',  N'ITEM004', NULL,"
                                                   "  N'EXPIRY',  N'2028-04-01'"),
                                    QStringLiteral("Pallet")),
              (QStringList{"P00000061", "P00000062"}));
    // A field that is none of the filters' is refused by name.
    EXPECT_FALSE(Answer(QStringLiteral("pallet_field_get  N'qty; drop table stock',  N'DEMO',  N'ITEM004'")).any());
    // The stock table still has its rows, so the text sent as a field name was not run as a
    // statement.
    EXPECT_GT(installation_->scalar("SELECT count(*) FROM stock").toInt(), 0);
}

// Instantiates the tests of this fixture for the engines; a TEST_P added for InboundProcedures is
// covered without another line.
TORVEKA_ON_BOTH_ENGINES(InboundProcedures);

} // namespace
