// The item enquiry's demo rows: a jacket of the demo client kept by grade, size, colour,
// lot and expiry, with serial numbers; its stock in several locations, two months of
// movements, open purchase, receipt and sales-order lines and tasks in every category
// the stock status drills into; the enquiry's grid layouts, report codes and reports.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QDate>

namespace server::procedures {

namespace {

// The one item that ties the demo rows together, and also the marker that they exist:
// demoItemEnquiry looks for this code in product before adding any of them. It stays a plain const
// char* so that it can stand directly in the row lists beside the other literals. The image name
// JACKET-01.JPG in the product row is a separate literal and does not follow a change made here.
const char* const kItem = "JACKET-01";

// Registers the column sets of the enquiry's grids, each under the key given as the second
// argument. A column is a title, a number and a letter: quantities and line numbers take R, dates,
// units and grades take C, and other text mostly takes L. Keep to that pattern when adding a
// column, so that the same field looks alike in every grid.
void demoLayouts(Context& ctx)
{
    // Available has no counterpart among the stock columns filled below, which hold only qty and
    // qty_reserved.
    addGridLayout(ctx, QStringLiteral("STQI1"), {{"Warehouse", 13, "L"}, {"Location", 14, "L"}, {"Pallet", 14, "L"},
                                 {"Qty", 9, "R"}, {"Reserved", 12, "R"}, {"Available", 13, "R"}, {"UOM", 7, "C"},
                                 {"Grade", 9, "C"}, {"Lot No", 10, "L"}, {"Batch No", 12, "L"}, {"Expiry", 13, "C"},
                                 {"Status", 12, "L"}, {"Owner", 10, "L"}, {"Received", 22, "C"}});
    // Before, Moved and After mirror qty_before, qty_moved and qty_after of the stock_movement
    // rows, and the From and To columns mirror their location and pallet pairs.
    addGridLayout(ctx, QStringLiteral("MVTXD1"), {{"Date", 22, "C"}, {"Type", 12, "L"}, {"Reference", 14, "L"},
                                  {"Location", 14, "L"}, {"Mode", 8, "C"}, {"From Location", 17, "L"},
                                  {"From Pallet", 15, "L"}, {"To Location", 15, "L"}, {"To Pallet", 14, "L"},
                                  {"Before", 10, "R"}, {"Moved", 9, "R"}, {"After", 9, "R"}, {"UOM", 7, "C"},
                                  {"Grade", 9, "C"}, {"Lot No", 10, "L"}, {"Reason", 10, "L"}, {"Remark", 20, "L"},
                                  {"Maker", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("QITXSM"), {{"Type", 14, "L"}, {"Movements", 14, "R"}, {"Qty In", 10, "R"},
                                  {"Qty Out", 11, "R"}, {"Net", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("QIPODE2"), {{"Order No", 14, "L"}, {"PO Date", 13, "C"}, {"Line", 8, "R"},
                                   {"Item", 14, "L"}, {"UOM", 7, "C"}, {"Qty", 9, "R"}, {"Received", 13, "R"},
                                   {"Put Away", 12, "R"}, {"Supplier", 12, "L"}, {"Supplier Ref", 16, "L"},
                                   {"Last Receipt", 16, "L"}, {"Receipt Date", 16, "C"}, {"Status", 12, "L"},
                                   {"Received By", 15, "L"}, {"Maker", 10, "L"}, {"Last Update", 16, "C"},
                                   {"-", 0, "L"}});
    // Held in a named variable because two grids show the same columns. The array behind an
    // initializer_list lives as long as the variable it initialises, so both calls below can read
    // it; returning or storing the list beyond this function would leave it dangling.
    const std::initializer_list<GridColumn> receipts = {
        {"Receipt No", 14, "L"}, {"Line", 8, "R"},     {"Status", 12, "L"},   {"Receipt Date", 16, "C"},
        {"Supplier", 12, "L"},   {"PO No", 12, "L"},   {"Pallet", 14, "L"},   {"Location", 14, "L"},
        {"UOM", 7, "C"},         {"Qty", 9, "R"},      {"Base Qty", 12, "R"}, {"Grade", 9, "C"},
        {"Lot No", 10, "L"},     {"Expiry", 13, "C"},  {"Line Status", 15, "L"}};
    addGridLayout(ctx, QStringLiteral("QIITRC"), receipts);
    addGridLayout(ctx, QStringLiteral("QIRCDE2"), receipts);
    // Qty and Base Qty stand side by side because an order line stores both input_qty in its input
    // unit and qty_base. For the jacket, 2 CTN would be 20 in the base unit.
    addGridLayout(ctx, QStringLiteral("QISODE"), {{"Sales Order", 15, "L"}, {"Line", 8, "R"}, {"Status", 12, "L"},
                                  {"Customer", 12, "L"}, {"Order Date", 14, "C"}, {"Delivery Date", 17, "C"},
                                  {"UOM", 7, "C"}, {"Qty", 9, "R"}, {"Base Qty", 12, "R"}, {"Grade", 9, "C"},
                                  {"Lot No", 10, "L"}, {"Location", 14, "L"}, {"Order Status", 16, "L"},
                                  {"Picked", 9, "R"}});
    // Three grids share one layout. The last letters of the keys, P, S and R, are the same codes
    // the demo tasks carry in task_type for picking, put-away and replenishment. The key arrives
    // as a run-time pointer, so it goes through fromLatin1; QStringLiteral accepts only a literal.
    for (const char* key : {"QIITMVP", "QIITMVS", "QIITMVR"})
        addGridLayout(ctx, QString::fromLatin1(key),
                      {{"Works Order", 15, "L"}, {"Task", 8, "R"}, {"Activity", 11, "R"}, {"Status", 12, "L"},
                       {"Sales Order", 15, "L"}, {"From", 14, "L"}, {"Pallet", 14, "L"}, {"To", 14, "L"},
                       {"Qty", 9, "R"}, {"UOM", 7, "C"}, {"Grade", 9, "C"}, {"Lot No", 10, "L"},
                       {"Operator", 12, "L"}, {"Created", 22, "C"}});
    // Carries the attribute columns Size, Colour and Country, which the demo stock rows fill with
    // differing values so that the rows can be told apart by them.
    addGridLayout(ctx, QStringLiteral("QISTKAT"), {{"Item", 14, "L"}, {"Description", 28, "L"}, {"Warehouse", 13, "L"},
                                   {"Location", 14, "L"}, {"Pallet", 14, "L"}, {"Qty", 9, "R"}, {"UOM", 7, "C"},
                                   {"Grade", 9, "C"}, {"Lot No", 10, "L"}, {"Batch No", 12, "L"},
                                   {"Expiry", 13, "C"}, {"Prod Date", 13, "C"}, {"Size", 7, "C"},
                                   {"Colour", 10, "L"}, {"Class", 8, "L"}, {"Country", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("QISTKLIST"), {{"Item", 14, "L"}, {"Description", 28, "L"}, {"Warehouse", 13, "L"},
                                     {"Location", 14, "L"}, {"Pallet", 14, "L"}, {"Qty", 9, "R"},
                                     {"Reserved", 12, "R"}, {"UOM", 7, "C"}, {"Grade", 9, "C"}, {"Lot No", 10, "L"},
                                     {"Expiry", 13, "C"}, {"-", 0, "R"}});
    // Follows a serial number from receipt to delivery. In the product_serial rows below, the
    // sales and delivery fields are null for a serial still in stock.
    addGridLayout(ctx, QStringLiteral("QISERIALETC"), {{"Serial No", 15, "L"}, {"Item", 14, "L"}, {"Receipt", 14, "L"},
                                       {"Receipt Date", 16, "C"}, {"Pallet", 14, "L"}, {"Sales Order", 15, "L"},
                                       {"Customer", 12, "L"}, {"Delivery Order", 18, "L"}, {"Delivered", 13, "C"},
                                       {"Warranty", 12, "L"}, {"Supplier", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("QISERIALSMOVES"), {{"Serial No", 15, "L"}, {"Item", 14, "L"}, {"Movement", 13, "L"},
                                          {"Date", 13, "C"}, {"Document", 14, "L"}, {"Pallet", 14, "L"},
                                          {"Customer/Supplier", 20, "L"}});
}

} // namespace

// Adds the item enquiry's demo data in two stages. Layouts and report codes go in on every call;
// the item and all rows about it go in only when the item is not there yet. The rows refer to one
// another by literal order, receipt, pallet and works order numbers, so a quantity or lot changed
// in one table has to be changed in the others that repeat it. Warehouse WH01, the locations,
// SUP01, CUST01 and CLERK01 are used here but not created here.
void demoItemEnquiry(Context& ctx, const InstallationOptions&)
{
    demoLayouts(ctx);
    // Placed before the early return, like the layouts, so that a database that already has the
    // jacket still gets these codes.
    addParameters(ctx, QStringLiteral("ATTRIBUTE_RPT"),
                  {{"STOCK STATUS", "Stock status by attributes", ""},
                   {"ITEM-LOCATION", "Item locations by attributes", ""},
                   {"LOCATION-ITEM", "Location items by attributes", ""}});
    // The product row stands for the whole set: once it exists, nothing below runs. This keeps the
    // plain addRows calls for product, stock and stock_movement from adding their rows twice. It
    // also means that edits to the rows below do not reach a database that already holds the item.
    if (anyRow(ctx, "SELECT 1 FROM product WHERE client = 'DEMO' AND item = ?1", {QString::fromLatin1(kItem)}))
        return;

    // The clock is read once and today is derived from it, so all relative dates agree even if
    // midnight passes while the rows are being added.
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    // Lot, expiry, size and colour are flagged Y, while serial_flag holds T. The stock rows that
    // follow therefore give a lot, an expiry date, a size and a colour each.
    addRows(ctx, QStringLiteral("product"),
            {"client", "item", "description", "base_uom", "unit_price", "product_group", "category", "lot_flag",
             "expiry_flag", "size_flag", "colour_flag", "serial_flag", "default_grade", "image_filename", "created_at",
             "created_by"},
            {{"DEMO", kItem, "Rain Jacket Hooded", "EA", 89.0, "GENERAL", "APPAREL", "Y", "Y", "Y", "Y", "T", "A",
              "JACKET-01.JPG", now, "SYSTEM"}});
    // The list after the table name gives the key columns that decide whether a row is already
    // present. EA is the base unit with a factor of 1 and CTN holds 10, so 3 CTN are 30 EA. The
    // rows below all use EA, which is why their input and base quantities are equal.
    addRowsIfMissing(ctx, QStringLiteral("product_uom"), {"client", "item", "uom"},
                     {"client", "item", "uom", "qty_per_uom", "seq"},
                     {{"DEMO", kItem, "EA", 1, 1}, {"DEMO", kItem, "CTN", 10, 2}});

    // Stock in three locations, two grades good and one on hold.
    addRows(ctx, QStringLiteral("stock"),
            {"client", "item", "warehouse", "location", "pallet", "qty", "qty_reserved", "grade", "lot_no",
             "expiry_date", "size_code", "colour", "uom", "country", "received_at"},
            {{"DEMO", kItem, "WH01", "A-01-05-1", "P0000009500", 40, 3, "A", "L2601", today.addYears(2), "M", "RED",
              "EA", "CN", now.addDays(-95)},
             {"DEMO", kItem, "WH01", "A-01-05-2", "P0000009510", 25, 0, "A", "L2602", today.addYears(2), "L", "BLUE",
              "EA", "CN", now.addDays(-75)},
             {"DEMO", kItem, "WH01", "A-02-04-2", "P0000009520", 6, 0, "B", "L2601", today.addYears(2), "M", "BLUE",
              "EA", "VN", now.addDays(-75)}});

    // Two months of movements: receipts, put-aways, a transfer and picks.
    struct Move {
        // Subtracted from now, so a larger number is older. Keep the list oldest first, because
        // seq is handed out in list order and should rise with time.
        int daysAgo;
        const char* type;
        const char* reference;
        // Null when the goods come from outside, as on a receipt; stored as a null column.
        const char* fromLocation;
        // Null when nothing is moved to another place, as on the adjustment.
        const char* toLocation;
        // Written to both from_pallet and to_pallet, so a row cannot describe a change of pallet.
        const char* pallet;
        double before;
        // Signed: negative when stock leaves. The quantity after is not listed but computed as
        // before + moved. The pick of 10 gives 50 + -10 = 40, the quantity the stock row holds for
        // pallet P0000009500.
        double moved;
        const char* lot;
    };
    // The transfer and the put-away of 30 days ago get exactly the same moved_at, since both
    // subtract whole days from one now. Only seq tells their order.
    const Move moves[] = {
        {55, "RECEIPT", "RC00000940", nullptr, "RECV-01", "P0000009500", 0, 50, "L2601"},
        {54, "PUTAWAY", "WO00000940", "RECV-01", "A-01-05-1", "P0000009500", 50, 50, "L2601"},
        {40, "PICK", "SO00000940", "A-01-05-1", "DESP-01", "P0000009500", 50, -10, "L2601"},
        {31, "RECEIPT", "RC00000941", nullptr, "RECV-01", "P0000009510", 0, 31, "L2602"},
        {30, "PUTAWAY", "WO00000941", "RECV-01", "A-01-05-2", "P0000009510", 31, 31, "L2602"},
        {30, "TRANSFER", "TR00000941", "A-01-05-2", "A-02-04-2", "P0000009520", 31, -6, "L2601"},
        {12, "PICK", "SO00000941", "A-01-05-2", "DESP-01", "P0000009510", 25, -0, "L2602"},
        {3, "ADJUST", "ADJ0000941", "A-01-05-1", nullptr, "P0000009500", 40, 0, "L2601"},
    };
    QList<QVariantList> movementRows;
    // Incremented before use, so the eight movements get 9501 to 9508.
    int seq = 9500;
    // Values are positional and must match the column list of the addRows call below, one for one.
    // A null location is turned into an empty QVariant explicitly, because a null char pointer
    // passed to QVariant would give a string variant instead of an invalid one. Warehouse, unit,
    // grade and maker are the same for all movements.
    for (const Move& m : moves)
        movementRows.append({now.addDays(-m.daysAgo), ++seq, m.type, "DEMO", m.reference, "DEMO", kItem, "WH01",
                             m.fromLocation ? QVariant(m.fromLocation) : QVariant(), m.pallet, "WH01",
                             m.toLocation ? QVariant(m.toLocation) : QVariant(), m.pallet, m.before, m.moved,
                             m.before + m.moved, "EA", "A", m.lot, "SYSTEM"});
    addRows(ctx, QStringLiteral("stock_movement"),
            {"moved_at", "seq", "movement_type", "mode", "reference", "client", "item", "from_warehouse",
             "from_location", "from_pallet", "to_warehouse", "to_location", "to_pallet", "qty_before", "qty_moved",
             "qty_after", "uom", "grade", "lot_no", "maker"},
            movementRows);

    // On order: a purchase order partly received.
    addRowsIfMissing(ctx, QStringLiteral("purchase_order"), {"client", "order_no"},
                     {"client", "order_no", "reference_no", "supplier", "warehouse", "status", "create_date",
                      "created_by"},
                     {{"DEMO", "PO00000950", "SUP-REF-950", "SUP01", "WH01", "WAITING", today.addDays(-20), "SYSTEM"}});
    // 100 ordered and 40 received leave 60 open. The 40 is a literal: the receipt lines below that
    // name this order, 24 and 12, are not added into it.
    addRowsIfMissing(ctx, QStringLiteral("purchase_order_line"), {"client", "order_no", "line_no"},
                     {"client", "order_no", "line_no", "item", "uom", "qty", "grade", "status", "qty_received", "maker",
                      "last_update"},
                     {{"DEMO", "PO00000950", 1, kItem, "EA", 100, "A", "WAITING", 40, "SYSTEM", now.addDays(-20)}});

    // An advance notice (with the line it announces, which the notice screen releases) and a
    // receipt being received.
    addRowsIfMissing(ctx, QStringLiteral("receipt_header"), {"client", "receipt_no"},
                     {"client", "receipt_no", "warehouse", "receipt_type", "status", "supplier", "reference_no",
                      "receipt_date", "created_at", "maker", "client_po_no", "asn_flag"},
                     {{"DEMO", "RC00000950", "WH01", "NORMAL", "ASN ENTRY", "SUP01", "ASN-950", now.addDays(-2), now,
                       "SYSTEM", "PO00000950", "Y"},
                      {"DEMO", "RC00000951", "WH01", "NORMAL", "DATA ENTRY", "SUP01", "DN-951", now.addDays(-1), now,
                       "SYSTEM", "PO00000950", "N"}});
    addRowsIfMissing(ctx, QStringLiteral("receipt_asn_detail"), {"client", "receipt_no", "line_no"},
                     {"client", "receipt_no", "line_no", "client_po_no", "item_no", "uom", "qty", "grade", "lot_no",
                      "expiry_date", "status", "maker", "updated_at"},
                     {{"DEMO", "RC00000950", 1, "PO00000950", kItem, "EA", 24, "A", "L2603", today.addYears(2),
                       "ASN ENTRY", "SYSTEM", now}});
    // The second line, 12 EA of grade B from lot L2603 on RC00000951, is what put-away task
    // WO00000951 moves, so its quantity, grade and lot must match that task.
    addRowsIfMissing(ctx, QStringLiteral("receipt_detail"), {"client", "receipt_no", "line_no"},
                     {"client", "receipt_no", "line_no", "client_po_no", "item_no", "input_uom", "input_qty",
                      "base_qty", "grade", "lot_no", "expiry_date", "status"},
                     {{"DEMO", "RC00000950", 1, "PO00000950", kItem, "EA", 24, 24, "A", "L2603", today.addYears(2),
                       "WAITING"},
                      {"DEMO", "RC00000951", 1, "PO00000950", kItem, "EA", 12, 12, "B", "L2603", today.addYears(2),
                       "WAITING"}});

    // Sales orders waiting, being picked and picked.
    addRowsIfMissing(ctx, QStringLiteral("sales_order"), {"client", "sales_order"},
                     {"client", "sales_order", "customer", "status", "order_type", "warehouse", "order_date",
                      "delivery_date", "created_at", "maker"},
                     {{"DEMO", "SO00000950", "CUST01", "WAITING", "NORMAL", "WH01", today.addDays(-4), today.addDays(3),
                       now, "SYSTEM"},
                      {"DEMO", "SO00000951", "CUST01", "PICKING", "NORMAL", "WH01", today.addDays(-3), today.addDays(1),
                       now, "SYSTEM"},
                      {"DEMO", "SO00000952", "CUST01", "PICKED", "NORMAL", "WH01", today.addDays(-5), today, now,
                       "SYSTEM"}});
    // Allocated and picked follow the status: 0 and 0 while waiting, 3 and 0 while picking, 2 and
    // 2 once picked. Only the picked line has a location_picked, and the waiting one has no lot
    // yet. The 3 allocated to SO00000951 equal the qty_reserved of pallet P0000009500 and the
    // quantity of pick task WO00000950; keep the three the same.
    addRowsIfMissing(ctx, QStringLiteral("sales_order_line"), {"client", "sales_order", "line_no"},
                     {"client", "sales_order", "line_no", "item_no", "input_uom", "input_qty", "qty_base", "grade",
                      "lot_no", "line_status", "location_picked", "qty_allocated", "qty_picked", "created_at"},
                     {{"DEMO", "SO00000950", 1, kItem, "EA", 5, 5, "A", QVariant(), "WAITING", QVariant(), 0, 0, now},
                      {"DEMO", "SO00000951", 1, kItem, "EA", 3, 3, "A", "L2601", "PICKING", QVariant(), 3, 0, now},
                      {"DEMO", "SO00000952", 1, kItem, "EA", 2, 2, "A", "L2602", "PICKED", "A-01-05-2", 2, 2, now}});

    // One outstanding task of each kind, all three with the clerk: the work pool others
    // take from stays as it was.
    addRowsIfMissing(ctx, QStringLiteral("wo_stock_movement"), {"wo_no"},
                     {"wo_no", "client", "warehouse", "task_type", "task_desc", "item_no", "qty", "from_location",
                      "to_location", "status", "operator", "assigned_at", "order_no", "receipt_no", "created_at"},
                     {{"WO00000950", "DEMO", "WH01", "P", "Picking", kItem, 3, "A-01-05-1", "DESP-01", "ASSIGNED", "CLERK01",
                       now.addDays(-1), "SO00000951", QVariant(), now.addDays(-1)},
                      {"WO00000951", "DEMO", "WH01", "S", "Put Away", kItem, 12, "RECV-01", "A-02-04-2", "ASSIGNED", "CLERK01",
                       now.addDays(-1), QVariant(), "RC00000951", now.addDays(-1)},
                      {"WO00000952", "DEMO", "WH01", "R", "Replenishment", kItem, 10, "A-01-05-2", "A-01-05-1",
                       "ASSIGNED", "CLERK01", now, QVariant(), QVariant(), now}});
    // One detail row for each task above, joined by wo_no and repeating its quantity and
    // locations. Only the pick names a sales order, and the put-away has no source pallet. The
    // replenishment takes 10 from pallet P0000009510, which holds 25 with none reserved, so it
    // does not compete with the reserved 3 on P0000009500.
    addRowsIfMissing(ctx, QStringLiteral("wo_task"), {"wo_no", "task_no", "activity"},
                     {"wo_no", "task_no", "activity", "client", "item_no", "sales_order", "loose_uom", "loose_qty",
                      "pallet_from", "warehouse_from", "location_from", "warehouse_to", "location_to", "grade",
                      "lot_no", "status"},
                     {{"WO00000950", 1, 1, "DEMO", kItem, "SO00000951", "EA", 3, "P0000009500", "WH01", "A-01-05-1",
                       "WH01", "DESP-01", "A", "L2601", "OPEN"},
                      {"WO00000951", 1, 1, "DEMO", kItem, QVariant(), "EA", 12, QVariant(), "WH01", "RECV-01", "WH01",
                       "A-02-04-2", "B", "L2603", "OPEN"},
                      {"WO00000952", 1, 1, "DEMO", kItem, QVariant(), "EA", 10, "P0000009510", "WH01", "A-01-05-2",
                       "WH01", "A-01-05-1", "A", "L2602", "OPEN"}});

    // Serial numbers in stock, delivered, and announced on the advance notice.
    addRowsIfMissing(ctx, QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
                     {"client", "item_no", "serial_no", "receipt_no", "receipt_date", "supplier", "putaway_order",
                      "works_order", "sales_order", "customer", "delivery_order", "delivery_date", "pallet", "maker",
                      "last_update"},
                     {{"DEMO", kItem, "JK-0001", "RC00000940", today.addDays(-55), "SUP01", "WO00000940", QVariant(),
                       QVariant(), QVariant(), QVariant(), QVariant(), "P0000009500", "SYSTEM", now},
                      {"DEMO", kItem, "JK-0002", "RC00000940", today.addDays(-55), "SUP01", "WO00000940", QVariant(),
                       QVariant(), QVariant(), QVariant(), QVariant(), "P0000009500", "SYSTEM", now},
                      {"DEMO", kItem, "JK-0003", "RC00000941", today.addDays(-31), "SUP01", "WO00000941", "WO00000939",
                       "SO00000940", "CUST01", "DO00000940", today.addDays(-5), "P0000009510", "SYSTEM", now}});
    // These serials hang on RC00000950, the receipt flagged as an advance notice, and are kept out
    // of product_serial, which above lists only JK-0001 to JK-0003. Only two are given for a line
    // of 24 units, so the count of serials does not match the announced quantity.
    addRowsIfMissing(ctx, QStringLiteral("serial_asn"), {"client", "receipt_no", "item_no", "serial_no"},
                     {"client", "receipt_no", "item_no", "serial_no", "supplier", "asn_date", "status", "maker",
                      "created_at"},
                     {{"DEMO", "RC00000950", kItem, "JK-0101", "SUP01", today.addDays(-2), "ASN", "SYSTEM", now},
                      {"DEMO", "RC00000950", kItem, "JK-0102", "SUP01", today.addDays(-2), "ASN", "SYSTEM", now}});
}

} // namespace server::procedures
