// The demo installation's master data: a company with one warehouse, its zones,
// locations and stations, two clients with customers, suppliers and products in stock,
// units, code tables, number series and order types. Subsystems add their own demo rows
// with further init steps.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// Writes a small set of demo records that refer to one another by code, going from the broad to
// the detailed: company, warehouses, zones and locations, then clients and their partners, then
// products and the stock that sits in those locations. Fixed lists go through addRows, while rack
// locations, pick faces and products are built in loops and written one by one with ctx.insert.
// The codes are plain text repeated from table to table, so a renamed client, item or location has
// to be changed in each list that names it. The function is handed to registerInitStep below, and
// it ignores the installation options.
void demoMasterData(Context& ctx, const InstallationOptions&)
{
    // Read once, so clients, products and stock all carry the same creation or receipt time.
    const QDateTime now = ctx.now();

    addRows(ctx, "company", {"company", "company_name", "address1", "country", "phone"},
            {{"TORVEKA", "Torveka Logistics Sdn Bhd", "1 Harbour Road", "MY", "+60 3 1234 5678"}});

    addRows(ctx, "warehouse", {"warehouse", "description", "company", "address1", "country"},
            {{"WH01", "Main Warehouse", "TORVEKA", "1 Harbour Road", "MY"},
             {"WH02", "Overflow Warehouse", "TORVEKA", "7 Dock Lane", "MY"}});

    // Zone codes repeat between warehouses: A exists in WH01 and in WH02, so a zone is identified
    // by warehouse and code together.
    addRows(ctx, "zone", {"warehouse", "zone", "description", "zone_type"},
            {{"WH01", "A", "Racking A", "STORAGE"},
             {"WH01", "B", "Racking B", "STORAGE"},
             {"WH01", "P", "Pick Face", "PICK"},
             {"WH01", "R", "Receiving Bay", "STAGING"},
             {"WH02", "A", "Overflow A", "STORAGE"}});

    // Locations zone-aisle-bay-level: A-01-01-1 ...
    for (const QString& zone : {QStringLiteral("A"), QStringLiteral("B")}) {
        // Two zones, two aisles, five bays and two levels give 40 rack locations. The stock rows
        // further down name some of them, such as A-02-01-1, B-02-03-1 and B-01-02-2, so lowering
        // a loop limit can leave stock in a location that was not written.
        for (int aisle = 1; aisle <= 2; ++aisle) {
            for (int bay = 1; bay <= 5; ++bay) {
                for (int level = 1; level <= 2; ++level) {
                    // Pads to two digits in base 10, so aisle 1 becomes "01" and codes of equal
                    // length sort in walking order.
                    const QString a = QStringLiteral("%1").arg(aisle, 2, 10, QLatin1Char('0'));
                    const QString b = QStringLiteral("%1").arg(bay, 2, 10, QLatin1Char('0'));
                    // The three-string arg fills %1 to %3 in one pass, and the second arg then
                    // fills the lowest marker left, %4, with the unpadded level.
                    const QString loc = QStringLiteral("%1-%2-%3-%4").arg(zone, a, b).arg(level);
                    // The aisle column includes the zone ("A01"), which keeps aisle 1 of zone A
                    // apart from aisle 1 of zone B. The checksum leaves the zone out: A-01-01-1
                    // and B-01-01-1 both get 7 + 3 + 1 = 11. The highest value here is 14 + 15 + 2
                    // = 31, so the modulo only matters if the ranges grow.
                    ctx.insert("location", {{"warehouse", "WH01"}, {"location", loc}, {"zone", zone},
                                            {"aisle", zone + a}, {"bay", b},
                                            {"level", QString::number(level)},
                                            {"location_type", "RACK"}, {"status", "AVAIL"},
                                            {"checksum", QString::number((aisle * 7 + bay * 3 + level) % 100)}});
                }
            }
        }
    }
    // Six pick faces, P-01-01 to P-01-06, in a single aisle. They have no level part in the code,
    // and bay, level and checksum are not set.
    for (int bay = 1; bay <= 6; ++bay)
        ctx.insert("location", {{"warehouse", "WH01"}, {"location", QStringLiteral("P-01-%1").arg(bay, 2, 10, QLatin1Char('0'))},
                                {"zone", "P"}, {"aisle", "P01"}, {"location_type", "PICK"}, {"pick_face", "Y"},
                                {"status", "AVAIL"}});
    // Receiving and despatch staging both lie in zone R of WH01. OF-01-01 is the only location
    // written here for WH02.
    addRows(ctx, "location", {"warehouse", "location", "zone", "aisle", "location_type", "status"},
            {{"WH01", "RECV-01", "R", "R01", "STAGING", "AVAIL"},
             {"WH01", "DESP-01", "R", "R01", "STAGING", "AVAIL"},
             {"WH02", "OF-01-01", "A", "A01", "RACK", "AVAIL"}});

    addRows(ctx, "station", {"warehouse", "station", "station_type", "description"},
            {{"WH01", "DOCK1", "CHECK-IN", "Receiving Dock 1"},
             {"WH01", "DOCK2", "CHECK-IN", "Receiving Dock 2"},
             {"WH01", "DESP1", "DESPATCH", "Despatch Bay 1"}});

    addRows(ctx, "uom", {"uom", "description", "uom_type"},
            {{"EA", "Each", "BASE"}, {"BOX", "Box", "PACK"}, {"CTN", "Carton", "PACK"},
             {"PALLET", "Pallet", "PALLET"}, {"KG", "Kilogram", "WEIGHT"}});

    addRows(ctx, "client", {"client", "client_name", "company", "warehouse", "address1", "city",
                            "country", "contact", "phone", "email", "created_at"},
            {{"DEMO", "Demo Trading Co", "TORVEKA", "WH01", "12 Jalan Demo", "Kuala Lumpur", "MY",
              "Aminah Yusof", "+60 3 2222 1111", "orders@demo.example", now},
             {"ACME", "Acme Consumer Goods", "TORVEKA", "WH01", "88 Industrial Park", "Shah Alam",
              "MY", "Lee Wei", "+60 3 3333 2222", "logistics@acme.example", now}});
    // DEMO may be found in both warehouses and ACME in one. The warehouse in the client row
    // itself, WH01, is listed here again for each client.
    addRows(ctx, "client_warehouse", {"client", "warehouse"},
            {{"DEMO", "WH01"}, {"DEMO", "WH02"}, {"ACME", "WH01"}});

    // Parameters are held per client and group. DEMO's BILL GROUP codes match codes of the general
    // BILL GROUP in the parameter table below, with STORAGE flagged as the default; ACME has no
    // such rows.
    addRows(ctx, "client_parameter", {"client", "param_group", "param_code", "param_desc", "param_value", "default_flag"},
            {{"DEMO", "CLIENT_PARAMETER", "RECEIPT_TYPE", "Default receipt type", "NORMAL", "N"},
             {"DEMO", "CLIENT_PARAMETER", "LOCATION_ASSIGNMENT", "Location assignment", "SYSTEM", "N"},
             {"DEMO", "BILL GROUP", "STORAGE", "Storage", "", "Y"},
             {"DEMO", "BILL GROUP", "HANDLING", "Handling", "", "N"},
             {"ACME", "CLIENT_PARAMETER", "RECEIPT_TYPE", "Default receipt type", "NORMAL", "N"}});

    addRows(ctx, "customer", {"client", "customer", "customer_name", "customer_group", "address1",
                              "city", "country", "contact", "phone", "route"},
            {{"DEMO", "CUST01", "Kedai Runcit Maju", "RETAIL", "3 Jalan Pasar", "Kuala Lumpur", "MY", "Ali", "+60 12 111 2222", "R1"},
             {"DEMO", "CUST02", "Pasaraya Sentosa", "RETAIL", "45 Jalan Besar", "Petaling Jaya", "MY", "Siti", "+60 12 333 4444", "R1"},
             {"DEMO", "CUST03", "Northern Distributors", "WHOLESALE", "9 Lebuh Pantai", "Penang", "MY", "Tan", "+60 4 555 6666", "R2"},
             {"ACME", "SHOP01", "Acme Outlet KLCC", "OUTLET", "Level 2 KLCC", "Kuala Lumpur", "MY", "Raj", "+60 3 777 8888", "R1"},
             {"ACME", "SHOP02", "Acme Outlet Penang", "OUTLET", "Gurney Plaza", "Penang", "MY", "Lim", "+60 4 999 0000", "R2"}});
    // A customer can have several delivery addresses, as CUST03 has, or none, as CUST02 has. The
    // delivery code tells them apart within the customer.
    addRows(ctx, "customer_delivery", {"client", "customer", "delivery", "name", "address1", "city", "country"},
            {{"DEMO", "CUST01", "MAIN", "Kedai Runcit Maju", "3 Jalan Pasar", "Kuala Lumpur", "MY"},
             {"DEMO", "CUST03", "MAIN", "Northern Distributors", "9 Lebuh Pantai", "Penang", "MY"},
             {"DEMO", "CUST03", "STORE2", "Northern Distributors Store 2", "21 Jalan Burma", "Penang", "MY"}});

    // Supplier codes belong to a client: SUP01 is one supplier for DEMO and another for ACME, so a
    // lookup needs both codes.
    addRows(ctx, "supplier", {"client", "supplier", "supplier_name", "address1", "country", "contact", "phone"},
            {{"DEMO", "SUP01", "Global Foods Supply", "5 Export Road", "SG", "Mei", "+65 6123 4567"},
             {"DEMO", "SUP02", "Pacific Packaging", "18 Port Street", "TH", "Somchai", "+66 2 123 4567"},
             {"ACME", "SUP01", "Acme Manufacturing", "Plant 1", "CN", "Zhang", "+86 21 1234 5678"}});

    // The rows below fill these fields by position. Lot, expiry and serial are neighbouring
    // strings, so swapping two of them still compiles and only shows up as wrong flags in the
    // product table.
    struct Item { const char* client; const char* item; const char* description; const char* uom;
                  double price; const char* lot; const char* expiry; const char* serial; };
    const Item items[] = {
        {"DEMO", "ITEM001", "Instant Noodles Chicken 5x80g", "EA", 4.50, "Y", "Y", "N"},
        {"DEMO", "ITEM002", "Cooking Oil 2L", "EA", 12.90, "Y", "Y", "N"},
        {"DEMO", "ITEM003", "Basmati Rice 5kg", "EA", 28.00, "N", "N", "N"},
        {"DEMO", "ITEM004", "Canned Sardines 425g", "EA", 6.20, "Y", "Y", "N"},
        {"DEMO", "ITEM005", "Mineral Water 1.5L x 12", "CTN", 9.80, "N", "Y", "N"},
        {"DEMO", "ITEM006", "Electric Kettle 1.7L", "EA", 89.00, "N", "N", "R"},
        {"ACME", "TV-55", "Television 55 inch", "EA", 2199.00, "N", "N", "R"},
        {"ACME", "TV-43", "Television 43 inch", "EA", 1399.00, "N", "N", "R"},
        {"ACME", "FAN-16", "Stand Fan 16 inch", "EA", 129.00, "N", "N", "N"},
        {"ACME", "CABLE-HDMI", "HDMI Cable 2m", "EA", 19.90, "N", "N", "N"},
    };
    // Each product gets its own row first and then its units, with seq giving their order from the
    // base unit upwards.
    for (const Item& it : items) {
        ctx.insert("product", {{"client", it.client}, {"item", it.item}, {"description", it.description},
                               {"base_uom", it.uom}, {"unit_price", it.price}, {"product_group", "GENERAL"},
                               {"lot_flag", it.lot}, {"expiry_flag", it.expiry}, {"serial_flag", it.serial},
                               {"default_grade", "A"}, {"created_at", now}, {"created_by", "SYSTEM"}});
        // The base unit is a unit row too, with a quantity of 1, so the units of a product can be
        // read from product_uom alone.
        ctx.insert("product_uom", {{"client", it.client}, {"item", it.item}, {"uom", it.uom}, {"qty_per_uom", 1}, {"seq", 1}});
        // ITEM005 already has CTN as its base unit; without this test it would get a second CTN
        // row, with 24 instead of 1. Wrapping both sides in QLatin1String compares the text, where
        // a plain == on the pointers would compare addresses.
        if (QLatin1String(it.uom) != QLatin1String("CTN"))
            ctx.insert("product_uom", {{"client", it.client}, {"item", it.item}, {"uom", "CTN"}, {"qty_per_uom", 24}, {"seq", 2}});
        // For an item counted in EA, 960 is 40 cartons of 24.
        ctx.insert("product_uom", {{"client", it.client}, {"item", it.item}, {"uom", "PALLET"}, {"qty_per_uom", 960}, {"seq", 3}});
    }

    // Quantities are in the row's own uom: 480 EA of ITEM001 is 20 cartons, while 80 of ITEM005 is
    // already cartons. Lot and expiry follow the product's flags, with an empty QVariant where the
    // flag is N: ITEM005 has an expiry date but no lot, and ITEM003 has neither.
    addRows(ctx, "stock", {"client", "item", "warehouse", "location", "pallet", "qty", "grade", "lot_no",
                           "expiry_date", "uom", "received_at"},
            {{"DEMO", "ITEM001", "WH01", "A-01-01-1", "P000000010", 480, "A", "LOT2601", QDate(2027, 6, 30), "EA", now},
             {"DEMO", "ITEM001", "WH01", "P-01-01", "P000000020", 96, "A", "LOT2601", QDate(2027, 6, 30), "EA", now},
             {"DEMO", "ITEM002", "WH01", "A-01-02-1", "P000000030", 240, "A", "OIL0912", QDate(2027, 9, 12), "EA", now},
             {"DEMO", "ITEM003", "WH01", "A-02-01-1", "P000000040", 120, "A", QVariant(), QVariant(), "EA", now},
             {"DEMO", "ITEM004", "WH01", "B-01-01-1", "P000000050", 600, "A", "SAR2603", QDate(2028, 3, 1), "EA", now},
             {"DEMO", "ITEM005", "WH01", "B-01-02-2", "P000000060", 80, "A", QVariant(), QDate(2027, 12, 31), "CTN", now},
             {"ACME", "TV-55", "WH01", "B-02-01-1", "P000000070", 24, "A", QVariant(), QVariant(), "EA", now},
             {"ACME", "FAN-16", "WH01", "B-02-03-1", "P000000080", 60, "A", QVariant(), QVariant(), "EA", now}});

    QList<QVariantList> sequences;
    // The document types mix spaces and underscores ("CARTON NO", "BATCH_PICK"), and the text is
    // the key of the series, so the spelling has to stay exactly as it is. These series start at 0
    // with no prefix and a length of 8.
    for (const char* type : {"SHIPMENT_NO", "CARTON NO", "BILLING REF", "BATCH_PICK",
                             "QA_ONHOLD", "QA_RELEASE", "EXPORT_INTERFACE", "PRICE_REF", "PALLET RELOCATION",
                             "STOCK ADJUSTMENT", "ITEM RELABEL", "ITEM TRANSFER", "RECEIPT", "SALES ORDER",
                             "PURCHASE ORDER", "DELIVERY ORDER", "PALLET"})
        sequences.append({"DEFAULT", type, "", 0, 8});
    // A transport order's number says what it is wherever it is quoted (air waybills,
    // bills of lading, the carrier's order); the demo's own two orders come first.
    sequences.append({"DEFAULT", "TRANSPORT ORDER", "TO", 2, 10});
    // A trip number reads as a trip wherever it is quoted (despatch, truck loading, the trip sheet).
    sequences.append({"DEFAULT", "TRIP REFERENCE", "TR", 0, 10});
    addRows(ctx, "last_number_counter", {"seq_group", "doc_type", "prefix", "last_number", "ref_length"}, sequences);

    // Type codes repeat between categories: NORMAL stands under SALES, RECEIPT and PURCHASE, so a
    // type means something only together with its category.
    addRows(ctx, "order_type", {"category", "order_type", "description"},
            {{"SALES", "NORMAL", "Normal sales order"}, {"SALES", "URGENT", "Urgent sales order"},
             {"RECEIPT", "NORMAL", "Normal receipt"}, {"RECEIPT", "RETURN", "Customer return"},
             {"PURCHASE", "NORMAL", "Purchase order"}, {"TRANSPORT", "DELIVERY", "Delivery"},
             {"TRANSPORT", "COLLECTION", "Collection"}});

    const QStringList pcols = {"param_group", "param_code", "param_desc", "param_value", "sort_seq"};
    // One table holds all the code lists, and param_value depends on the group: a three-letter
    // code for COUNTRY, a number kept as text for CURRENCY, and empty for the other groups. The
    // sort sequence restarts in each group.
    addRows(ctx, "parameter", pcols,
            {{"COUNTRY", "MY", "Malaysia", "MYS", 1}, {"COUNTRY", "SG", "Singapore", "SGP", 2},
             {"COUNTRY", "TH", "Thailand", "THA", 3}, {"COUNTRY", "CN", "China", "CHN", 4},
             {"CURRENCY", "MYR", "Malaysian Ringgit", "1", 1}, {"CURRENCY", "SGD", "Singapore Dollar", "3.1", 2},
             {"CURRENCY", "USD", "US Dollar", "4.4", 3},
             // "01" is the standard grade a count entry's Clear chooses.
             {"GRADE", "01", "Standard grade", "", 0}, {"GRADE", "A", "Good stock", "", 1}, {"GRADE", "B", "Damaged packaging", "", 2},
             {"GRADE", "Q", "Quality hold", "", 3},
             {"SHIP MODE", "ROAD", "Road", "", 1}, {"SHIP MODE", "SEA", "Sea freight", "", 2},
             {"SHIP MODE", "AIR", "Air freight", "", 3},
             {"PRODUCT GROUP", "GENERAL", "General goods", "", 1}, {"PRODUCT GROUP", "CHILLED", "Chilled", "", 2},
             {"REASONCODE", "DAMAGED", "Damaged in warehouse", "", 1}, {"REASONCODE", "COUNT", "Count variance", "", 2},
             {"REASONCODE", "EXPIRED", "Expired stock", "", 3},
             {"PALLET_TYPE", "STD", "Standard pallet", "", 1}, {"PALLET_TYPE", "EURO", "Euro pallet", "", 2},
             {"UOM_TYPE", "BASE", "Base unit", "", 1}, {"UOM_TYPE", "PACK", "Pack unit", "", 2},
             {"UOM_TYPE", "PALLET", "Pallet unit", "", 3},
             {"BILL GROUP", "STORAGE", "Storage", "", 1}, {"BILL GROUP", "HANDLING", "Handling", "", 2},
             {"BILL GROUP", "TRANSPORT", "Transport", "", 3}});
}

} // namespace

// Only hands the function over; no row is written by this call itself.
void registerMasterData()
{
    registerInitStep(QStringLiteral("master data"), demoMasterData);
}

} // namespace server::procedures
