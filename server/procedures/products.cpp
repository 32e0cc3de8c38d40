// Procedures of the product master: the product record and its descriptions in other
// languages, the code a barcode stands for, the packing hierarchy, the storage zones and
// whether a zone's locations take a pallet, the pick faces and pick sequences, and the
// deletion of a product; with the demo installation's products.
//
// The record lives on the one product table and its packing levels on the product's
// unit rows, so that the unit conversions, the stock position, the tracking flags and
// the item look-up read what the product screen saved. Every updating procedure checks
// what it is sent and refuses a bad value with a status row that says why; nothing is
// written then. The two procedures the screen runs as commands (zones, descriptions)
// raise their refusal instead, which the screen shows as the command's error.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <QHash>
#include <cmath>
#include <tuple>
#include <vector>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The longest item code the configuration may allow.
constexpr int kMaxItemLength = 30;
// Dimensions below this many millimetres, as the entry boxes allow.
constexpr double kDimensionLimit = 100000;

void refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
}

bool productExists(Context& ctx, const QString& client, const QString& item)
{
    return !ctx.scalar("SELECT 1 FROM product WHERE client = ?1 AND item = ?2", {client, item}).isNull();
}

// The product's row, locked for the rest of the call: a call that reads the product's
// levels, zones or pick faces and then changes them runs alone.
bool lockProduct(Context& ctx, const QString& client, const QString& item)
{
    return !ctx.query("SELECT item FROM product WHERE client = ?1 AND item = ?2" + ctx.forUpdate(), {client, item})
                .rows.isEmpty();
}

QString noProduct(const QString& client, const QString& item)
{
    return QStringLiteral("Product %1 of client %2 does not exist.").arg(item, client);
}

// "Y" for a ticked box, "N" otherwise.
QString yesNo(const Args& args, int i)
{
    return args.flag(i) ? QStringLiteral("Y") : QStringLiteral("N");
}

QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

// A number the client sends as text (a blank is NULL); false when it is no number.
bool textNumber(const Args& args, int i, QVariant* value)
{
    const QString text = key(args, i);
    if (text.isEmpty()) {
        *value = QVariant();
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

// One numeric field of a record: its argument, its name in messages and its range.
struct NumberField {
    int arg;
    const char* name;
    double min;
    double max;
};

// The first field outside its range, as a message; empty when all are in range.
QString rangeProblem(const Args& args, std::initializer_list<NumberField> fields)
{
    for (const NumberField& f : fields) {
        if (args.isNull(f.arg))
            continue;
        const double value = args.number(f.arg);
        if (value < f.min || value > f.max) {
            if (f.max >= 1e15)
                return QStringLiteral("%1 cannot be below %2.").arg(QLatin1String(f.name), numberText(f.min));
            return QStringLiteral("%1 must be from %2 to %3.")
                .arg(QLatin1String(f.name), numberText(f.min), numberText(f.max));
        }
    }
    return QString();
}

constexpr double kNoMax = 1e18;

// ---- the record -------------------------------------------------------------------------

// get_product_barcode in three shapes:
//   (client, item): the product's barcodes, the primary one first;
//   (client, item, barcode): that barcode's record;
//   (client, NULL, code): the product the typed code stands for: the product of that
//   code, else the product carrying it as a barcode.
void get_product_barcode(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (args.isMissing(2)) {
        ctx.answerQuery("SELECT barcode AS Barcode, pack_uom AS Pack_UOM, pack_qty AS Qty,"
                        " primary_flag AS Primary_Flag, item_size AS Item_Size, item_color AS Item_Color,"
                        " item_class AS Item_Class, item_country AS Item_Country, remark AS Remark"
                        " FROM product_barcode WHERE client = ?1 AND item = ?2"
                        " ORDER BY primary_flag DESC, barcode",
                        {client, key(args, 1)});
        return;
    }
    const QString code = key(args, 2);
    if (!args.isNull(1)) {
        ctx.answerQuery("SELECT barcode AS barcode_no, pack_uom, pack_qty AS convert_qty, item_size AS Item_Size,"
                        " item_color AS Item_Color, item_class AS Item_Class, item_country,"
                        " primary_flag, remark AS Remark"
                        " FROM product_barcode WHERE client = ?1 AND item = ?2 AND barcode = ?3",
                        {client, key(args, 1), code});
        return;
    }
    ResultTable rows = ctx.query("SELECT item AS item_no FROM product WHERE client = ?1 AND item = ?2", {client, code});
    if (rows.rows.isEmpty())
        rows = ctx.query("SELECT b.item AS item_no FROM product_barcode b"
                         " JOIN product p ON p.client = b.client AND p.item = b.item"
                         " WHERE b.client = ?1 AND b.barcode = ?2",
                         {client, code});
    ctx.answer(rows);
}

// get_product_info (client, item): the product record under the names the screens read
// (besides the record, the unit, prices, weight and volume the getters read).
void get_product_info(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT client AS Client, item AS Item, description AS Description, status AS Status,"
        " base_uom AS UOM, product_class, pallet_config, brand AS Brand, product_group,"
        " category AS Category, sub_category, sub_category_1, sub_category_2, sub_category_3,"
        " sub_category_4, sub_category_5, tolerance AS Tolerance, reorder_level, max_stock, sample_size,"
        " expiry_prealert, num_serial, shelf_life, auto_zoning_flag AS Auto_Zoning, stack_factor,"
        " dual_uom_flag AS Dual_Uom, bonded_flag AS Bonded_Flag, batch_flag AS Batch_No, lot_flag AS Lot_No,"
        " expiry_flag AS expiry_dt, production_flag AS production_dt, size_flag AS Item_Size,"
        " colour_flag AS Item_Color, class_flag AS Item_Class, weight_flag AS weight_required,"
        " dimension_flag AS Dimensions, serial_flag AS Serial_No, supplier_flag AS Supplier,"
        " owner_flag AS Owner, country_flag AS country_origin, non_std_pack_flag AS nonstandard_pack,"
        " alternate_code, substitute AS Substitute, billing_group, default_grade, pick_seq AS Pick_Seq,"
        " currency AS Currency, fob_price, unit_cost AS landed_price, ex_work_price,"
        " unit_price AS retail_price, dealer_price, export_price, abc_classification, abc_value,"
        " cycle_count_frequency, last_cycle_count, image_filename, dg_flag, un_code, hazchem_code, imo_class,"
        " imo_label_file, pick_tolerance, quarantine_day, nesting_factor, hs_code, hs_code_region, net_weight,"
        " degree_fr, degree_to, humidity, ship_packing, item_version, catch_weight_flag, strict_ambiance_flag,"
        " gs1_item_no, preserve_id, preserve_no, preserve_period, created_by AS create_by, created_at AS create_date, last_update AS Last_Update, maker,"
        " unit_price, unit_cost, weight, volume"
        " FROM product WHERE client = ?1 AND item = ?2",
        {key(args, 0), key(args, 1)});
}

// product_master_update (user, client, item, class, description, pallet configuration,
// brand, group, category, sub-category and sub-categories 1 to 5, tolerance, reorder,
// maximum stock, sample, pre-alert, serials per each, shelf life, auto zoning, stack
// factor, dual unit, bonded, batch, lot, expiry, production date, size, colour, class,
// weight, dimensions, serial flag, supplier, owner, country of origin, pre-pack,
// alternate code, substitute, billing group, grade, pick sequence, status, currency, the
// six prices, ABC movement and value, count frequency, image file, DG flag, UN code,
// HazChem code, IMO class, over-pick quantity, quarantine days, nesting factor): creates
// or amends the product.
void product_master_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString client = key(args, 1);
    const QString item = key(args, 2).toUpper();
    if (item.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the product code."));
        return;
    }
    if (item.size() > kMaxItemLength) {
        refuse(ctx, QStringLiteral("Product code %1 is longer than %2 characters.").arg(item).arg(kMaxItemLength));
        return;
    }
    if (ctx.scalar("SELECT 1 FROM client WHERE client = ?1", {client}).isNull()) {
        refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(client));
        return;
    }
    if (key(args, 4).isEmpty()) {
        refuse(ctx, QStringLiteral("Please enter the product description."));
        return;
    }
    QString problem = rangeProblem(args, {{15, "Tolerance (%)", 0, 100},
                                          {16, "Reorder level", 0, kNoMax},
                                          {17, "Max stock", 0, kNoMax},
                                          {18, "Sample size", 0, kNoMax},
                                          {19, "Pre-alert days", 0, kNoMax},
                                          {20, "Serial numbers per each", 0, kNoMax},
                                          {21, "Shelf life", 0, kNoMax},
                                          {23, "Stack factor", 0, kNoMax},
                                          {47, "FOB price", 0, kNoMax},
                                          {48, "Landed price", 0, kNoMax},
                                          {49, "Ex-work price", 0, kNoMax},
                                          {50, "Retail price", 0, kNoMax},
                                          {51, "Dealer price", 0, kNoMax},
                                          {52, "Export price", 0, kNoMax},
                                          {55, "Count frequency", 0, kNoMax},
                                          {62, "Quarantine days", 0, kNoMax}});
    if (!problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    const double nesting = args.number(63, 0);
    if (nesting <= 0 || nesting > 1) {
        refuse(ctx, QStringLiteral("Nesting factor must be above 0 and at most 1."),
               QStringLiteral("It is %1.").arg(numberText(nesting)));
        return;
    }
    QVariant pickSeq, overPick;
    if (!textNumber(args, 44, &pickSeq)) {
        refuse(ctx, QStringLiteral("Density sequence %1 is not a number.").arg(key(args, 44)));
        return;
    }
    if (!textNumber(args, 61, &overPick) || (!overPick.isNull() && overPick.toDouble() < 0)) {
        refuse(ctx, QStringLiteral("OverPick Qty must be a number not below 0."));
        return;
    }
    QString serial = key(args, 35).toUpper();
    if (serial.isEmpty())
        serial = QStringLiteral("N");
    if (serial != u"N" && serial != u"R" && serial != u"T") {
        refuse(ctx, QStringLiteral("Serial number flag %1 is not N, R or T.").arg(serial));
        return;
    }
    const QString substitute = key(args, 41);
    if (!substitute.isEmpty()) {
        if (substitute.compare(item, Qt::CaseInsensitive) == 0) {
            refuse(ctx, QStringLiteral("Item Code cannot be substitute to itself"));
            return;
        }
        if (!productExists(ctx, client, substitute)) {
            refuse(ctx, QStringLiteral("Substitute item %1 does not exist.").arg(substitute));
            return;
        }
    }
    QString status = key(args, 45).toUpper();
    if (status.isEmpty())
        status = QStringLiteral("ACTIVE");

    const bool isNew = !productExists(ctx, client, item);
    const QDateTime now = ctx.now();
    Columns values = {
        {"client", client},
        {"item", item},
        {"product_class", keyOrNull(args, 3)},
        {"description", args.text(4).trimmed()},
        {"pallet_config", keyOrNull(args, 5)},
        {"brand", keyOrNull(args, 6)},
        {"product_group", keyOrNull(args, 7)},
        {"category", keyOrNull(args, 8)},
        {"sub_category", keyOrNull(args, 9)},
        {"sub_category_1", keyOrNull(args, 10)},
        {"sub_category_2", keyOrNull(args, 11)},
        {"sub_category_3", keyOrNull(args, 12)},
        {"sub_category_4", keyOrNull(args, 13)},
        {"sub_category_5", keyOrNull(args, 14)},
        {"tolerance", numberOrNull(ctx, args, 15, QStringLiteral("Tolerance"))},
        {"reorder_level", numberOrNull(ctx, args, 16, QStringLiteral("Reorder level"))},
        {"max_stock", numberOrNull(ctx, args, 17, QStringLiteral("Maximum stock"))},
        {"sample_size", numberOrNull(ctx, args, 18, QStringLiteral("Sample size"))},
        {"expiry_prealert", numberOrNull(ctx, args, 19, QStringLiteral("Expiry pre-alert"))},
        {"num_serial", numberOrNull(ctx, args, 20, QStringLiteral("Number of serials"))},
        {"shelf_life", numberOrNull(ctx, args, 21, QStringLiteral("Shelf life"))},
        {"auto_zoning_flag", yesNo(args, 22)},
        {"stack_factor", numberOrNull(ctx, args, 23, QStringLiteral("Stack factor"))},
        {"dual_uom_flag", yesNo(args, 24)},
        {"bonded_flag", yesNo(args, 25)},
        {"batch_flag", yesNo(args, 26)},
        {"lot_flag", yesNo(args, 27)},
        {"expiry_flag", yesNo(args, 28)},
        {"production_flag", yesNo(args, 29)},
        {"size_flag", yesNo(args, 30)},
        {"colour_flag", yesNo(args, 31)},
        {"class_flag", yesNo(args, 32)},
        {"weight_flag", yesNo(args, 33)},
        {"dimension_flag", yesNo(args, 34)},
        {"serial_flag", serial},
        {"supplier_flag", yesNo(args, 36)},
        {"owner_flag", yesNo(args, 37)},
        {"country_flag", yesNo(args, 38)},
        {"non_std_pack_flag", yesNo(args, 39)},
        {"alternate_code", keyOrNull(args, 40)},
        {"substitute", keyOrNull(args, 41)},
        {"billing_group", keyOrNull(args, 42)},
        {"default_grade", keyOrNull(args, 43)},
        {"pick_seq", pickSeq},
        {"status", status},
        {"currency", keyOrNull(args, 46)},
        {"fob_price", numberOrNull(ctx, args, 47, QStringLiteral("FOB price"))},
        {"unit_cost", args.number(48, 0)},
        {"ex_work_price", numberOrNull(ctx, args, 49, QStringLiteral("Ex-works price"))},
        {"unit_price", args.number(50, 0)},
        {"dealer_price", numberOrNull(ctx, args, 51, QStringLiteral("Dealer price"))},
        {"export_price", numberOrNull(ctx, args, 52, QStringLiteral("Export price"))},
        {"abc_classification", keyOrNull(args, 53)},
        {"abc_value", keyOrNull(args, 54)},
        {"cycle_count_frequency", numberOrNull(ctx, args, 55, QStringLiteral("Cycle count frequency"))},
        {"image_filename", keyOrNull(args, 56)},
        {"dg_flag", yesNo(args, 57)},
        {"un_code", keyOrNull(args, 58)},
        {"hazchem_code", keyOrNull(args, 59)},
        {"imo_class", keyOrNull(args, 60)},
        {"pick_tolerance", overPick},
        {"quarantine_day", numberOrNull(ctx, args, 62, QStringLiteral("Quarantine days"))},
        {"nesting_factor", nesting},
        {"maker", user},
        {"last_update", now},
    };
    if (isNew)
        values << std::pair<QString, QVariant>{"created_at", now} << std::pair<QString, QVariant>{"created_by", user};
    ctx.upsert(QStringLiteral("product"), {"client", "item"}, values);
    ctx.answerStatus(0, isNew ? QStringLiteral("Product %1 created.").arg(item)
                              : QStringLiteral("Product %1 updated.").arg(item));
}

// product_master_update3 (client, item, HS code, HS region, net weight, temperature from,
// temperature to, user, humidity, shipping packing, version, catch weight, strict
// ambiance, GS1 number, preventive maintenance code, its interval and the interval's unit):
// the record's further fields. Status 0 says nothing. A caller that sends no maintenance
// fields leaves them as they are.
void product_master_update3(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    if (!productExists(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    const QString problem = rangeProblem(args, {{4, "Net weight", 0, kNoMax}});
    if (!problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    if (!args.isNull(5) && !args.isNull(6) && args.number(6) < args.number(5)) {
        refuse(ctx, QStringLiteral("TO temperature cannot be lower than FROM temperature."));
        return;
    }
    QVariant humidity;
    if (!textNumber(args, 8, &humidity) || (!humidity.isNull() && (humidity.toDouble() < 0 || humidity.toDouble() > 100))) {
        refuse(ctx, QStringLiteral("Humidity (%) must be a number from 0 to 100."));
        return;
    }
    const bool preserve = args.count() > 14;
    if (preserve) {
        if (const QString interval = rangeProblem(args, {{15, "Interval", 0, kNoMax}}); !interval.isEmpty()) {
            refuse(ctx, interval);
            return;
        }
        const QString unit = key(args, 16).toUpper();
        if (!unit.isEmpty() && unit != u"DAYS" && unit != u"WEEKS" && unit != u"MONTHS") {
            refuse(ctx, QStringLiteral("Interval unit must be DAYS, WEEKS or MONTHS."));
            return;
        }
    }
    ctx.exec("UPDATE product SET hs_code = ?3, hs_code_region = ?4, net_weight = ?5, degree_fr = ?6, degree_to = ?7,"
             " maker = ?8, humidity = ?9, ship_packing = ?10, item_version = ?11, catch_weight_flag = ?12,"
             " strict_ambiance_flag = ?13, gs1_item_no = ?14, last_update = ?15"
             " WHERE client = ?1 AND item = ?2",
             {client, item, keyOrNull(args, 2), keyOrNull(args, 3), numberOrNull(ctx, args, 4, QStringLiteral("Net weight")),
              numberOrNull(ctx, args, 5, QStringLiteral("Degree from")), numberOrNull(ctx, args, 6, QStringLiteral("Degree to")),
              key(args, 7), humidity, keyOrNull(args, 9), keyOrNull(args, 10), yesNo(args, 11), yesNo(args, 12),
              keyOrNull(args, 13), ctx.now()});
    if (preserve)
        ctx.exec("UPDATE product SET preserve_id = ?3, preserve_no = ?4, preserve_period = ?5"
                 " WHERE client = ?1 AND item = ?2",
                 {client, item, keyOrNull(args, 14), numberOrNull(ctx, args, 15, QStringLiteral("Interval")),
                  keyOrNull(args, 16).isNull() ? QVariant() : QVariant(key(args, 16).toUpper())});
    ctx.answerStatus(0);
}

// get_ml_description (client, item, language): the product's description in the
// language.
void get_ml_description(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT description AS Description FROM product_ml_description"
                    " WHERE client = ?1 AND item = ?2 AND language = ?3",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// update_ml_description (client, item, language, description, user): keeps the
// description; run as a command, so a refusal is raised.
void update_ml_description(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString language = key(args, 2);
    if (!productExists(ctx, client, item))
        ctx.raise(noProduct(client, item));
    if (ctx.scalar("SELECT 1 FROM language WHERE language = ?1", {language}).isNull())
        ctx.raise(QStringLiteral("Language %1 is not set up.").arg(language));
    ctx.upsert(QStringLiteral("product_ml_description"), {"client", "item", "language"},
               {{"client", client}, {"item", item}, {"language", language},
                {"description", args.text(3).trimmed()}, {"maker", key(args, 4)}, {"last_update", ctx.now()}});
}

// ---- the packing hierarchy ------------------------------------------------------------

// product_uom_config_get (client, item): the levels from the top down, in the grid's
// columns: packing, package quantity, unit held, height, width, depth, volume, weight,
// loose units per packing, UOM type.
void product_uom_config_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT uom AS UOM, pack_qty AS Qty, unit_held AS Unit, height AS Height, width AS Width,"
                    " depth AS Depth, volume AS Volume, weight AS Weight, qty_per_uom AS Base_Qty,"
                    " uom_type AS UOM_Type"
                    " FROM product_uom WHERE client = ?1 AND item = ?2 ORDER BY level_no, seq DESC, uom",
                    {key(args, 0), key(args, 1)});
}

// How many stock lines of the item the unit holds: a packing by its own unit, the
// loose unit also by the lines kept without one.
qint64 stockLinesInUnit(Context& ctx, const QString& client, const QString& item, const QString& unit)
{
    // The product's row read once, not once per stock line of the item.
    return ctx.scalar("SELECT count(*) FROM stock s"
                      " WHERE s.client = ?1 AND s.item = ?2 AND s.qty > 0"
                      " AND EXISTS (SELECT 1 FROM product p WHERE p.client = ?1 AND p.item = ?2)"
                      " AND (s.uom = ?3 OR (s.uom IS NULL"
                      "  AND (SELECT p.base_uom FROM product p WHERE p.client = ?1 AND p.item = ?2) = ?3))",
                      {client, item, unit})
        .toLongLong();
}

// product_uom_active (client, item, packing): status -1 while stock is held in the unit.
void product_uom_active(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString packing = key(args, 2);
    const qint64 lines = stockLinesInUnit(ctx, client, item, packing);
    if (lines > 0) {
        refuse(ctx, QStringLiteral("UOM %1 of %2 is in use and cannot be removed.").arg(packing, item),
               QStringLiteral("%1 stock line(s) hold it.").arg(lines));
        return;
    }
    ctx.answerStatus(0);
}

bool unitExists(Context& ctx, const QString& unit)
{
    return !ctx.scalar("SELECT 1 FROM uom WHERE uom = ?1", {unit}).isNull();
}

// insert_product_uom2 (user, client, item, packing, package quantity, unit held, height,
// width, depth, weight, position, UOM type): one level of a hierarchy save. Position 1
// starts a new save; the levels of earlier saves that this one does not send go when
// update_product_uom_lowest_uom completes it.
void insert_product_uom2(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString client = key(args, 1);
    const QString item = key(args, 2);
    const QString packing = key(args, 3).toUpper();
    const QString unit = key(args, 5).toUpper();
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    for (const QString& u : {packing, unit}) {
        if (u.isEmpty() || !unitExists(ctx, u)) {
            refuse(ctx, QStringLiteral("UOM %1 is not defined.").arg(u.isEmpty() ? QStringLiteral("(blank)") : u),
                   QStringLiteral("Packing level %1.").arg(key(args, 10)));
            return;
        }
    }
    const double qty = args.number(4, 0);
    if (qty <= 0) {
        refuse(ctx, QStringLiteral("Pack Qty of %1 must be above 0.").arg(packing));
        return;
    }
    if (packing == unit && qty != 1) {
        refuse(ctx, QStringLiteral("Pack Qty MUST be 1 for lowest UOM level."), packing);
        return;
    }
    const QString problem = rangeProblem(args, {{6, "Height", 0, kNoMax},
                                                {7, "Width", 0, kNoMax},
                                                {8, "Depth", 0, kNoMax},
                                                {9, "Weight", 0, kNoMax}});
    if (!problem.isEmpty()) {
        refuse(ctx, problem, packing);
        return;
    }
    for (const auto& [arg, name] : {std::pair{6, "Height"}, std::pair{7, "Width"}, std::pair{8, "Depth"}}) {
        if (args.number(arg, 0) >= kDimensionLimit) {
            refuse(ctx, QStringLiteral("%1 of %2 must be below 100000 mm.").arg(QLatin1String(name), packing));
            return;
        }
    }
    const qint64 position = args.integer(10, 0);
    if (position < 1) {
        refuse(ctx, QStringLiteral("Level position %1 of %2 is not a position.").arg(key(args, 10), packing));
        return;
    }
    if (position == 1)
        ctx.exec("UPDATE product SET uom_generation = uom_generation + 1 WHERE client = ?1 AND item = ?2",
                 {client, item});
    const qint64 generation =
        ctx.scalar("SELECT uom_generation FROM product WHERE client = ?1 AND item = ?2", {client, item}).toLongLong();
    const QVariant taken = ctx.scalar("SELECT level_no FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3"
                                      " AND uom_generation = ?4 AND level_no <> ?5",
                                      {client, item, packing, generation, position});
    if (!taken.isNull()) {
        refuse(ctx, QStringLiteral("%1 is already level %2 of this hierarchy.").arg(packing, taken.toString()));
        return;
    }
    // Loose units per packing for now; the completed save works the whole chain out.
    double perPacking = qty;
    if (packing != unit) {
        const QVariant held = ctx.scalar("SELECT qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2"
                                         " AND uom = ?3",
                                         {client, item, unit});
        if (!held.isNull())
            perPacking = qty * held.toDouble();
    }
    const double height = args.number(6, 0);
    const double width = args.number(7, 0);
    const double depth = args.number(8, 0);
    ctx.upsert(QStringLiteral("product_uom"), {"client", "item", "uom"},
               {{"client", client}, {"item", item}, {"uom", packing}, {"qty_per_uom", perPacking},
                {"level_no", position}, {"pack_qty", qty}, {"unit_held", unit}, {"height", height},
                {"width", width}, {"depth", depth}, {"volume", width * height * depth / 1e9},
                {"weight", args.number(9, 0)}, {"uom_type", keyOrNull(args, 11)}, {"uom_generation", generation},
                {"maker", user}, {"last_update", ctx.now()}});
    ctx.answerStatus(0);
}

// update_product_uom_lowest_uom (client, item, 1): completes a hierarchy save: drops the
// levels it did not send, works out how many loose units each level holds, and gives
// the product its loose unit with that unit's weight and volume.
void update_product_uom_lowest_uom(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    if (!lockProduct(ctx, client, item))
        ctx.raise(noProduct(client, item));
    ctx.exec("DELETE FROM product_uom WHERE client = ?1 AND item = ?2 AND uom_generation <>"
             " (SELECT uom_generation FROM product WHERE client = ?1 AND item = ?2)",
             {client, item});
    const ResultTable levels = ctx.query("SELECT uom, unit_held, pack_qty, weight, volume FROM product_uom"
                                         " WHERE client = ?1 AND item = ?2 ORDER BY level_no DESC, uom",
                                         {client, item});
    if (levels.rows.isEmpty())
        return;
    QHash<QString, double> perPacking;
    const int count = int(levels.rows.size());
    for (int i = 0; i < count; ++i) {
        const QVariantList& row = levels.rows.at(i);
        const QString uom = row.at(0).toString().toUpper();
        const QString held = row.at(1).toString().toUpper();
        const double qty = row.at(2).toDouble();
        const double loose = held == uom || !perPacking.contains(held) ? (held == uom ? 1 : qty)
                                                                        : qty * perPacking.value(held);
        perPacking.insert(uom, loose);
        ctx.exec("UPDATE product_uom SET qty_per_uom = ?4, seq = ?5 WHERE client = ?1 AND item = ?2 AND uom = ?3",
                 {client, item, row.at(0), loose, i + 1});
    }
    const QVariantList& lowest = levels.rows.first();
    ctx.exec("UPDATE product SET base_uom = ?3, weight = ?4, volume = ?5 WHERE client = ?1 AND item = ?2",
             {client, item, lowest.at(0), lowest.at(3), lowest.at(4)});
}

// product_uom_transactions_correction (user, client, item): the product's stored stock
// lines and receipt lines take the current dimensions and weights of their units. A stock
// line takes those of its unit (the product's loose unit when it names none), and as its
// weight that unit's weight times its quantity, the line's whole weight as the stock
// moves keep it; a receipt line takes those of its entry unit, per unit as the receipt
// keeps them. A line in a unit the product no longer has stays as it is.
void product_uom_transactions_correction(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString item = key(args, 2);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    static const QByteArray stockUnit =
        " FROM product_uom u WHERE u.client = stock.client AND u.item = stock.item AND u.uom = COALESCE(stock.uom,"
        " (SELECT p.base_uom FROM product p WHERE p.client = stock.client AND p.item = stock.item))";
    const qint64 stockLines = ctx.exec(
        "UPDATE stock SET item_width = (SELECT u.width" + stockUnit + "), item_depth = (SELECT u.depth" + stockUnit
            + "), item_height = (SELECT u.height" + stockUnit + "), item_weight = (SELECT u.weight * stock.qty"
            + stockUnit + ") WHERE client = ?1 AND item = ?2 AND EXISTS (SELECT 1" + stockUnit + ")",
        {client, item});
    static const QByteArray receiptUnit =
        " FROM product_uom u WHERE u.client = receipt_detail.client AND u.item = receipt_detail.item_no"
        " AND u.uom = receipt_detail.input_uom";
    const qint64 receiptLines = ctx.exec(
        "UPDATE receipt_detail SET width = (SELECT u.width" + receiptUnit + "), depth = (SELECT u.depth" + receiptUnit
            + "), height = (SELECT u.height" + receiptUnit + "), weight = (SELECT u.weight" + receiptUnit
            + ") WHERE client = ?1 AND item_no = ?2 AND EXISTS (SELECT 1" + receiptUnit + ")",
        {client, item});
    ctx.answerStatus(0, QStringLiteral("%1 stock line(s) and %2 receipt line(s) of %3 take the units' dimensions.")
                            .arg(stockLines)
                            .arg(receiptLines)
                            .arg(item));
}

// ---- storage zones ------------------------------------------------------------------------

void product_zoning_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT zone AS Zone FROM product_zoning WHERE client = ?1 AND item = ?2 ORDER BY seq, zone",
                    {key(args, 0), key(args, 1)});
}

// ins_product_zoning (client, item, zone, sequence): the zone at that place of the
// product's list. The screen sends the whole list numbered from 1, so a zone from that
// place on that the list no longer holds goes. Run as a command: a refusal is raised.
void ins_product_zoning(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString zone = key(args, 2).toUpper();
    const qint64 seq = args.integer(3, 0);
    if (!lockProduct(ctx, client, item))
        ctx.raise(noProduct(client, item));
    if (zone.isEmpty() || ctx.scalar("SELECT 1 FROM zone WHERE zone = ?1", {zone}).isNull())
        ctx.raise(QStringLiteral("Zone %1 is not a zone of any warehouse.").arg(zone));
    if (seq < 1)
        ctx.raise(QStringLiteral("Zone %1 has no place in the list.").arg(zone));
    ctx.exec("DELETE FROM product_zoning WHERE client = ?1 AND item = ?2 AND (seq >= ?3 OR zone = ?4)",
             {client, item, seq, zone});
    ctx.insert(QStringLiteral("product_zoning"), {{"client", client}, {"item", item}, {"zone", zone}, {"seq", seq},
                                                  {"last_update", ctx.now()}});
    // The warehouse of the zone becomes the client's once its products are zoned into it:
    // its lists of the client's warehouses (receipts, relocation, orders) then name it, so a
    // client set up through the screens can work in a warehouse that serves others. A zone
    // code several warehouses share names none of them for sure: it makes those that serve
    // no client yet the client's (one just set up through the screens), and all of them
    // only for a client that has no warehouse yet, which would otherwise receive nowhere.
    ctx.exec("INSERT INTO client_warehouse (client, warehouse) SELECT ?1, z.warehouse FROM zone z"
             " WHERE z.zone = ?2 AND z.status = 'ACTIVE'"
             " AND NOT EXISTS (SELECT 1 FROM client_warehouse o WHERE o.client = ?1 AND o.warehouse = z.warehouse)"
             " AND NOT EXISTS (SELECT 1 FROM client o WHERE o.client = ?1 AND o.warehouse = z.warehouse)"
             " AND ((SELECT count(*) FROM zone s WHERE s.zone = ?2 AND s.status = 'ACTIVE') = 1"
             "   OR (NOT EXISTS (SELECT 1 FROM client_warehouse o WHERE o.client = ?1)"
             "       AND NOT EXISTS (SELECT 1 FROM client o WHERE o.client = ?1 AND o.warehouse IS NOT NULL))"
             "   OR (NOT EXISTS (SELECT 1 FROM client_warehouse o WHERE o.warehouse = z.warehouse)"
             "       AND NOT EXISTS (SELECT 1 FROM client o WHERE o.warehouse = z.warehouse)))",
             {client, zone});
}

// check_location_avail (zone, width, depth, height, weight): status 0 when an active
// location of the zone, in any warehouse, takes a pallet of that size and weight by its
// usable dimensions and the weight it bears; a location whose dimensions are not set up
// takes none.
void check_location_avail(Context& ctx, const Args& args)
{
    const QString zone = key(args, 0);
    const double width = args.number(1, 0);
    const double depth = args.number(2, 0);
    const double height = args.number(3, 0);
    const double weight = args.number(4, 0);
    if (ctx.scalar("SELECT 1 FROM zone WHERE zone = ?1", {zone}).isNull()) {
        refuse(ctx, QStringLiteral("Zone %1 is not a zone of any warehouse.").arg(zone));
        return;
    }
    const ResultTable fit = ctx.query(
        "SELECT warehouse, location FROM location WHERE zone = ?1 AND status = 'AVAIL'"
        " AND width >= ?2 AND depth >= ?3 AND height >= ?4 AND max_weight >= ?5"
        " AND width > 0 AND depth > 0 AND height > 0 ORDER BY warehouse, location LIMIT 1",
        {zone, width, depth, height, weight});
    if (fit.rows.isEmpty()) {
        refuse(ctx, QStringLiteral("No location of zone %1 takes a pallet of %2 x %3 x %4 mm and %5 kg.")
                        .arg(zone, numberText(width), numberText(depth), numberText(height), numberText(weight)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Location %1 of %2 takes the pallet.")
                            .arg(fit.rows.first().at(1).toString(), fit.rows.first().at(0).toString()));
}

// ---- pick sequence and pick faces ---------------------------------------------------------

void product_density_sequence_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT DISTINCT pick_seq AS Pick_Seq FROM product WHERE client = ?1 AND pick_seq IS NOT NULL"
                    " ORDER BY pick_seq",
                    {key(args, 0)});
}

// get_item_pickarea (client, item, grid key): the product's pick faces: warehouse,
// location, pick unit, replenishment quantity, replenishment level, grade, preferred.
void get_item_pickarea(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT warehouse AS Warehouse, location AS Location, pick_uom AS Pick_UOM,"
                    " max_qty AS Max_Qty, replenish_level AS Replenish_Level, grade AS Grade,"
                    " preferred AS Preferred FROM product_prefer_location"
                    " WHERE client = ?1 AND item = ?2 ORDER BY warehouse, seq, location",
                    {key(args, 0), key(args, 1)});
}

// product_pickface_update2 ("Y", user, client, item, warehouse, location, grade, pick
// unit, replenishment quantity, replenishment level, preferred): creates or amends a pick
// face. A location serves one product; one pick face of a product is preferred.
void product_pickface_update2(Context& ctx, const Args& args)
{
    const QString user = key(args, 1);
    const QString client = key(args, 2);
    const QString item = key(args, 3);
    const QString warehouse = key(args, 4);
    const QString location = key(args, 5);
    const QString grade = key(args, 6);
    const QString unit = key(args, 7);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    if (warehouse.isEmpty() || location.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the warehouse and the location of the pick face."));
        return;
    }
    if (ctx.scalar("SELECT 1 FROM location WHERE warehouse = ?1 AND location = ?2 AND status = 'AVAIL'",
                   {warehouse, location})
            .isNull()) {
        refuse(ctx, QStringLiteral("Location %1 is not an active location of warehouse %2.").arg(location, warehouse));
        return;
    }
    const ResultTable other = ctx.query("SELECT client, item FROM product_prefer_location WHERE warehouse = ?1"
                                        " AND location = ?2 AND NOT (client = ?3 AND item = ?4) LIMIT 1",
                                        {warehouse, location, client, item});
    if (!other.rows.isEmpty()) {
        refuse(ctx, QStringLiteral("Location %1 is the pick face of %2 (client %3).")
                        .arg(location, other.rows.first().at(1).toString(), other.rows.first().at(0).toString()));
        return;
    }
    if (!unit.isEmpty()
        && ctx.scalar("SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, unit})
               .isNull()) {
        refuse(ctx, QStringLiteral("%1 is not a UOM of %2.").arg(unit, item));
        return;
    }
    if (!grade.isEmpty()
        && ctx.scalar("SELECT 1 FROM parameter WHERE param_group = 'GRADE' AND param_code = ?1", {grade}).isNull()) {
        refuse(ctx, QStringLiteral("Grade %1 is not defined.").arg(grade));
        return;
    }
    const QString problem = rangeProblem(args, {{8, "Replenish Quantity", 0, kNoMax}, {9, "Replenish Level", 0, kNoMax}});
    if (!problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    const QString preferred = yesNo(args, 10);
    if (preferred == u"Y")
        ctx.exec("UPDATE product_prefer_location SET preferred = 'N' WHERE client = ?1 AND item = ?2", {client, item});
    const QVariant seq = ctx.scalar("SELECT seq FROM product_prefer_location WHERE client = ?1 AND item = ?2"
                                    " AND warehouse = ?3 AND location = ?4",
                                    {client, item, warehouse, location});
    const bool isNew = seq.isNull();
    ctx.upsert(QStringLiteral("product_prefer_location"), {"client", "item", "warehouse", "location"},
               {{"client", client}, {"item", item}, {"warehouse", warehouse}, {"location", location},
                {"seq", isNew ? ctx.scalar("SELECT COALESCE(MAX(seq), 0) + 1 FROM product_prefer_location"
                                           " WHERE client = ?1 AND item = ?2",
                                           {client, item})
                              : seq},
                {"pick_uom", unit.isEmpty() ? QVariant() : QVariant(unit)},
                {"grade", grade.isEmpty() ? QVariant() : QVariant(grade)}, {"max_qty", numberOrNull(ctx, args, 8, QStringLiteral("Maximum quantity"))},
                {"replenish_level", numberOrNull(ctx, args, 9, QStringLiteral("Replenishment level"))}, {"preferred", preferred}, {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, isNew ? QStringLiteral("Pick face %1 added.").arg(location)
                              : QStringLiteral("Pick face %1 updated.").arg(location));
}

// product_pickface_delete (client, item, warehouse, location, "Y").
void product_pickface_delete(Context& ctx, const Args& args)
{
    const QVariantList keys{key(args, 0), key(args, 1), key(args, 2), key(args, 3)};
    if (ctx.remove(QStringLiteral("product_prefer_location"), {"client", "item", "warehouse", "location"}, keys) == 0) {
        refuse(ctx, QStringLiteral("%1 is not a pick face of %2 in warehouse %3.")
                        .arg(keys.at(3).toString(), keys.at(1).toString(), keys.at(2).toString()));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Pick face %1 deleted.").arg(keys.at(3).toString()));
}

// ---- barcodes -------------------------------------------------------------------------------

constexpr int kMaxBarcodeLength = 50;
constexpr int kMaxBarcodeRemark = 100;

// product_barcode_update (user, "Y", NULL, client, barcode, item, pack unit, unit
// equivalent as text, remark, primary, size, colour, class, country): adds or amends one
// barcode of the product. A barcode stands for one product of the client and is no other
// product's code; its pack unit is one of the product's units and its unit equivalent a
// number above 0. A primary barcode makes the product's other barcodes not primary.
void product_barcode_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString client = key(args, 3);
    const QString barcode = key(args, 4);
    const QString item = key(args, 5);
    const QString packUom = key(args, 6);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    if (barcode.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the barcode."));
        return;
    }
    if (barcode.size() > kMaxBarcodeLength) {
        refuse(ctx, QStringLiteral("A barcode cannot be longer than %1 characters.").arg(kMaxBarcodeLength));
        return;
    }
    const QVariant owner = ctx.scalar("SELECT item FROM product_barcode WHERE client = ?1 AND barcode = ?2"
                                          + ctx.forUpdate(),
                                      {client, barcode});
    if (!owner.isNull() && owner.toString().compare(item, Qt::CaseInsensitive) != 0) {
        refuse(ctx, QStringLiteral("Barcode %1 already stands for product %2.").arg(barcode, owner.toString()));
        return;
    }
    if (barcode.compare(item, Qt::CaseInsensitive) != 0 && productExists(ctx, client, barcode)) {
        refuse(ctx, QStringLiteral("Barcode %1 is the code of another product.").arg(barcode));
        return;
    }
    if (packUom.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the Pack UOM."));
        return;
    }
    if (ctx.scalar("SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, item, packUom})
            .isNull()) {
        refuse(ctx, QStringLiteral("%1 is not a unit of product %2.").arg(packUom, item));
        return;
    }
    QVariant equivalent;
    if (!textNumber(args, 7, &equivalent) || equivalent.isNull() || equivalent.toDouble() <= 0) {
        refuse(ctx, QStringLiteral("Unit Equiv must be a number above 0."), key(args, 7));
        return;
    }
    const QString remark = args.text(8);
    if (remark.size() > kMaxBarcodeRemark) {
        refuse(ctx, QStringLiteral("The remark cannot be longer than %1 characters.").arg(kMaxBarcodeRemark));
        return;
    }
    const QString primary = yesNo(args, 9);
    if (primary == u"Y")
        ctx.exec("UPDATE product_barcode SET primary_flag = 'N' WHERE client = ?1 AND item = ?2 AND barcode <> ?3",
                 {client, item, barcode});
    ctx.upsert(QStringLiteral("product_barcode"), {"client", "barcode"},
               {{"client", client}, {"barcode", barcode}, {"item", item}, {"pack_uom", packUom},
                {"pack_qty", equivalent}, {"remark", keyOrNull(args, 8)}, {"primary_flag", primary},
                {"item_size", keyOrNull(args, 10)}, {"item_color", keyOrNull(args, 11)},
                {"item_class", keyOrNull(args, 12)}, {"item_country", keyOrNull(args, 13)}, {"maker", user},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Barcode %1 saved.").arg(barcode));
}

// delete_product_barcode (client, barcode, user).
void delete_product_barcode(Context& ctx, const Args& args)
{
    const QString barcode = key(args, 1);
    if (barcode.isEmpty() || ctx.remove(QStringLiteral("product_barcode"), {"client", "barcode"}, {key(args, 0), barcode}) == 0) {
        refuse(ctx, QStringLiteral("Barcode %1 does not exist.").arg(barcode));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Barcode %1 deleted.").arg(barcode));
}

// ---- bill of materials ------------------------------------------------------------------------

// get_product_bom (mode, client, item [, component]): with a mode (the product screen's
// "PRODUCTBOM"; "DEKITPARTS" the de-kitting screen's columns), the set's components in order: item_no, Description, UOM, Qty, Cost
// (quantity times unit cost), unit_cost; with NULL, the one component's line.
void get_product_bom(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString item = key(args, 2);
    // "CKD_CASE": the cases a knocked-down model arrives in, with the parts each holds.
    if (isWord(args, 0, "CKD_CASE")) {
        ctx.answerQuery("SELECT c.case_no AS Case_No, c.description AS Description,"
                        " (SELECT count(DISTINCT k.item_no) FROM ckd_case_part k WHERE k.client = c.client"
                        "  AND k.setcode = c.setcode AND k.case_no = c.case_no) AS Parts"
                        " FROM ckd_case c WHERE c.client = ?1 AND c.setcode = ?2 ORDER BY c.case_no",
                        {client, item});
        return;
    }
    if (args.isNull(0)) {
        ctx.answerQuery("SELECT component AS item_no, uom AS UOM, qty AS Qty, unit_cost FROM product_bom"
                        " WHERE client = ?1 AND item = ?2 AND component = ?3",
                        {client, item, key(args, 3)});
        return;
    }
    if (isWord(args, 0, "DEKITPARTS")) {
        // The de-kitting screen's list, by position: line, component, description, unit,
        // quantity per set and the quantity for the sets (the screen fills it in).
        ctx.answerQuery("SELECT row_number() OVER (ORDER BY b.component) AS line_no, b.component AS item_no,"
                        " p.description AS Description, b.uom AS UOM, b.qty AS Qty, 0 AS Total"
                        " FROM product_bom b LEFT JOIN product p ON p.client = b.client AND p.item = b.component"
                        " WHERE b.client = ?1 AND b.item = ?2 ORDER BY b.component",
                        {client, item});
        return;
    }
    ctx.answerQuery("SELECT b.component AS item_no, p.description AS Description, b.uom AS UOM, b.qty AS Qty,"
                    " b.qty * b.unit_cost AS Cost, b.unit_cost FROM product_bom b"
                    " LEFT JOIN product p ON p.client = b.client AND p.item = b.component"
                    " WHERE b.client = ?1 AND b.item = ?2 ORDER BY b.component",
                    {client, item});
}

// update_product_bom (client, item, version, component, unit, quantity, unit cost,
// user): adds or amends one line. The component is another product of the client, in
// one of its units; the quantity is above 0 and the cost not below 0.
void update_product_bom(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString component = key(args, 3);
    const QString uom = key(args, 4);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    if (component.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the component."));
        return;
    }
    if (component.compare(item, Qt::CaseInsensitive) == 0) {
        refuse(ctx, QStringLiteral("Setcode cannot be Parts to itself!"));
        return;
    }
    if (!productExists(ctx, client, component)) {
        refuse(ctx, noProduct(client, component));
        return;
    }
    if (uom.isEmpty()
        || ctx.scalar("SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3", {client, component, uom})
               .isNull()) {
        refuse(ctx, QStringLiteral("%1 is not a unit of component %2.").arg(uom, component));
        return;
    }
    if (args.isNull(5) || args.number(5) <= 0) {
        refuse(ctx, QStringLiteral("The quantity of %1 must be above 0.").arg(component));
        return;
    }
    if (const QString problem = rangeProblem(args, {{6, "Unit Cost", 0, kNoMax}}); !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    ctx.upsert(QStringLiteral("product_bom"), {"client", "item", "component"},
               {{"client", client}, {"item", item}, {"component", component}, {"uom", uom}, {"qty", args.number(5)},
                {"unit_cost", args.number(6)}, {"item_version", keyOrNull(args, 2)}, {"maker", key(args, 7)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Component %1 saved.").arg(component));
}

// delete_product_bom (client, item, component, user): one line; a delete that names no
// component is refused rather than taken for every line.
void delete_product_bom(Context& ctx, const Args& args)
{
    const QString component = key(args, 2);
    if (component.isEmpty()) {
        refuse(ctx, QStringLiteral("Please choose the component to delete."));
        return;
    }
    if (ctx.remove(QStringLiteral("product_bom"), {"client", "item", "component"}, {key(args, 0), key(args, 1), component})
        == 0) {
        refuse(ctx, QStringLiteral("%1 is not a component of %2.").arg(component, key(args, 1)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Component %1 deleted.").arg(component));
}

// ---- customer and supplier item codes --------------------------------------------------------

// The two sets of partner item codes: a customer's on the row of its selling price, a
// supplier's on the row of its item cost.
struct PartnerCodes {
    const char* table;       // selling_price, item_cost
    const char* partner;     // its partner column, also the partner table
    const char* partnerName; // the name column of the partner table
    const char* code;        // the partner's item code column
    const char* descr;       // the partner's description column
    const char* codeAlias;   // the columns the one-item read answers
    const char* descrAlias;
    const char* sixth;       // list column 6: the QA flag or the lead time
    const char* word;        // in messages
};

const PartnerCodes kCustomerCodes = {"selling_price", "customer", "customer_name", "xref", "xref_descr", "XRef",
                                     "Description", "qa_flag", "Customer"};
const PartnerCodes kSupplierCodes = {"item_cost", "supplier", "supplier_name", "supplier_item_no",
                                     "supplier_item_descr", "supplier_item_no", "supplier_item_descr", "lead_time",
                                     "Supplier"};

QByteArray partnerSql(const PartnerCodes& k, const char* text)
{
    QString sql = QString::fromLatin1(text);
    sql.replace(QLatin1String("$T"), QLatin1String(k.table));
    sql.replace(QLatin1String("$P"), QLatin1String(k.partner));
    sql.replace(QLatin1String("$N"), QLatin1String(k.partnerName));
    sql.replace(QLatin1String("$C"), QLatin1String(k.code));
    sql.replace(QLatin1String("$D"), QLatin1String(k.descr));
    sql.replace(QLatin1String("$6"), QLatin1String(k.sixth));
    sql.replace(QLatin1String("$c"), QLatin1String(k.codeAlias));
    sql.replace(QLatin1String("$d"), QLatin1String(k.descrAlias));
    sql.replace(QLatin1String("$W"), QLatin1String(k.word));
    return sql.toLatin1();
}

// The read in three shapes: (client, partner) every item the partner has a code for;
// (client, partner, item) that item's code; (client, NULL, item, grid key) every partner
// with a code for the item. Only rows that carry a partner's code are codes: a price
// alone is not one.
void readPartnerCodes(const PartnerCodes& k, Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (args.isNull(1)) {
        ctx.answerQuery(partnerSql(k, "SELECT r.$P AS Partner, p.$N AS Name, r.$C AS $c, r.$D AS $d,"
                                      " r.currency AS Currency, r.unit_price, r.$6"
                                      " FROM $T r LEFT JOIN $P p ON p.client = r.client AND p.$P = r.$P"
                                      " WHERE r.client = ?1 AND r.item = ?2 AND r.$C IS NOT NULL ORDER BY r.$P"),
                        {client, key(args, 2)});
        return;
    }
    const QString partner = key(args, 1);
    if (args.isMissing(2)) {
        ctx.answerQuery(partnerSql(k, "SELECT r.item AS Item, p.description AS item_description, r.$C AS $c,"
                                      " r.$D AS $d, r.currency AS Currency, r.unit_price, r.$6, r.maker,"
                                      " r.last_update AS Last_Update"
                                      " FROM $T r LEFT JOIN product p ON p.client = r.client AND p.item = r.item"
                                      " WHERE r.client = ?1 AND r.$P = ?2 AND r.$C IS NOT NULL ORDER BY r.item"),
                        {client, partner});
        return;
    }
    ctx.answerQuery(partnerSql(k, "SELECT r.$C AS $c, r.$D AS $d, p.description AS item_description,"
                                  " r.currency AS Currency, r.unit_price, r.$6, r.maker,"
                                  " r.last_update AS Last_Update"
                                  " FROM $T r JOIN product p ON p.client = r.client AND p.item = r.item"
                                  " WHERE r.client = ?1 AND r.$P = ?2 AND r.item = ?3 AND r.$C IS NOT NULL"),
                    {client, partner, key(args, 2)});
}

// The save (client, partner, item, partner's code, description, currency, unit price,
// lead time, user [, QA flag]): a product of the client, a partner of the client, a
// partner's code of at most the item code's length, a currency of "CURRENCY", a price
// and a lead time not below 0. The row's price stays the partner's price for the
// getters; a blank currency or a QA flag left out keeps the stored one.
void savePartnerCode(const PartnerCodes& k, Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString partner = key(args, 1);
    const QString item = key(args, 2);
    const QString code = key(args, 3).toUpper();
    const QString currency = key(args, 5);
    const QString word = QString::fromLatin1(k.word);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    if (partner.isEmpty()
        || ctx.scalar(partnerSql(k, "SELECT 1 FROM $P WHERE client = ?1 AND $P = ?2"), {client, partner}).isNull()) {
        refuse(ctx, QStringLiteral("%1 %2 of client %3 does not exist.").arg(word, partner, client));
        return;
    }
    if (code.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the %1's item code.").arg(word.toLower()));
        return;
    }
    if (code.size() > kMaxItemLength) {
        refuse(ctx, QStringLiteral("The %1's item code cannot be longer than %2 characters.")
                        .arg(word.toLower())
                        .arg(kMaxItemLength));
        return;
    }
    if (!currency.isEmpty()
        && ctx.scalar("SELECT 1 FROM parameter WHERE param_group = 'CURRENCY' AND param_code = ?1", {currency})
               .isNull()) {
        refuse(ctx, QStringLiteral("Currency %1 does not exist.").arg(currency));
        return;
    }
    if (const QString problem =
            rangeProblem(args, {{6, "Unit Price", 0, kNoMax}, {7, "Lead time (days)", 0, kNoMax}});
        !problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    ctx.scalar(partnerSql(k, "SELECT item FROM $T WHERE client = ?1 AND $P = ?2 AND item = ?3") + ctx.forUpdate(),
               {client, partner, item});
    Columns values = {{"client", client},
                      {QString::fromLatin1(k.partner), partner},
                      {"item", item},
                      {QString::fromLatin1(k.code), code},
                      {QString::fromLatin1(k.descr), keyOrNull(args, 4)},
                      {"unit_price", args.number(6)},
                      {"maker", key(args, 8)},
                      {"last_update", ctx.now()}};
    // A blank currency keeps the stored one: the partner screen's Get does not show it.
    if (!currency.isEmpty())
        values.append({"currency", currency});
    if (&k == &kSupplierCodes)
        values.append({"lead_time", args.number(7)});
    else if (!args.isMissing(9))
        values.append({"qa_flag", keyOrNull(args, 9)});
    const bool added = ctx.upsert(QString::fromLatin1(k.table), {"client", QString::fromLatin1(k.partner), "item"}, values);
    ctx.answerStatus(0, QStringLiteral("%1 item code %2 of %3 %4.").arg(word, code, item, added ? "added" : "updated"));
}

// The delete (client, partner, item, partner's code, user): the partner's code and
// price for the item.
void deletePartnerCode(const PartnerCodes& k, Context& ctx, const Args& args)
{
    const QString partner = key(args, 1);
    const QString item = key(args, 2);
    if (ctx.remove(QString::fromLatin1(k.table), {"client", QString::fromLatin1(k.partner), "item"},
                   {key(args, 0), partner, item})
        == 0) {
        refuse(ctx, QStringLiteral("%1 %2 has no item code for %3.").arg(QLatin1String(k.word), partner, item));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("%1 item code of %2 deleted.").arg(QLatin1String(k.word), item));
}

void get_customer_product(Context& ctx, const Args& args)
{
    readPartnerCodes(kCustomerCodes, ctx, args);
}
void upd_customer_product(Context& ctx, const Args& args)
{
    savePartnerCode(kCustomerCodes, ctx, args);
}
void delete_customer_product(Context& ctx, const Args& args)
{
    deletePartnerCode(kCustomerCodes, ctx, args);
}
void supplier_item_get(Context& ctx, const Args& args)
{
    readPartnerCodes(kSupplierCodes, ctx, args);
}
void supplier_item_xref_update(Context& ctx, const Args& args)
{
    savePartnerCode(kSupplierCodes, ctx, args);
}
void supplier_item_xref_delete(Context& ctx, const Args& args)
{
    deletePartnerCode(kSupplierCodes, ctx, args);
}

// rpt_customer_parts_list (client, partner): the item codes the partner has as a customer
// and as a supplier of the client, for the report of the same name.
void rpt_customer_parts_list(Context& ctx, const Args& args)
{
    ResultTable rows;
    for (const PartnerCodes* k : {&kCustomerCodes, &kSupplierCodes}) {
        ResultTable part = ctx.query(
            partnerSql(*k, "SELECT '$W' AS partner_kind, r.client, l.client_name, r.$P AS partner, n.$N AS partner_name,"
                           " r.item, p.description AS item_description, r.$C AS partner_item,"
                           " r.$D AS partner_description, r.currency, r.unit_price, r.maker, r.last_update"
                           " FROM $T r LEFT JOIN product p ON p.client = r.client AND p.item = r.item"
                           " LEFT JOIN client l ON l.client = r.client"
                           " LEFT JOIN $P n ON n.client = r.client AND n.$P = r.$P"
                           " WHERE r.client = ?1 AND r.$P = ?2 AND r.$C IS NOT NULL ORDER BY r.item"),
            {key(args, 0), key(args, 1)});
        if (rows.columns.isEmpty())
            rows.columns = part.columns;
        rows.rows += part.rows;
    }
    ctx.answer(rows);
}

// ---- price lists ---------------------------------------------------------------------------

// product_price_list (client, reference, price type): the lines of the client's price
// list of that reference (every list of the client when the reference is blank), of
// that price type only when one is given, in the order of item, type and unit.
void product_price_list(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT l.price_type, l.valid_from, l.valid_to, l.item AS item_no, p.description AS item_description,"
        " l.uom AS UOM, l.currency AS Currency, l.price, l.price_ref"
        " FROM product_price_list l LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
        " WHERE l.client = ?1 AND (?2 IS NULL OR l.price_ref = ?2) AND (?3 IS NULL OR l.price_type = ?3)"
        " ORDER BY l.price_ref, l.item, l.price_type, l.uom",
        {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)});
}

// product_price_update (user, client, reference, valid from, valid to, item, price type,
// unit, currency, price): adds or amends one line. The validity belongs to the list: the
// dates sent become every line's. A known client, a reference, both dates in order, a
// product of the client in one of its units, codes of "PRICE TYPE" and "CURRENCY", a
// price not below 0.
void product_price_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString reference = key(args, 2).toUpper();
    const QVariant from = dateOrNull(ctx, args, 3, QStringLiteral("Valid From"));
    const QVariant to = dateOrNull(ctx, args, 4, QStringLiteral("Valid To"));
    const QString item = key(args, 5);
    const QString priceType = key(args, 6).toUpper();
    const QString uom = key(args, 7).toUpper();
    const QString currency = key(args, 8).toUpper();
    const QVariant price = numberOrNull(ctx, args, 9, QStringLiteral("Price"));
    auto isCode = [&ctx](const char* group, const QString& code) {
        return anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2",
                      {QString::fromLatin1(group), code});
    };
    QString problem;
    if (!anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        problem = QStringLiteral("Client %1 does not exist.").arg(client);
    else if (reference.isEmpty())
        problem = QStringLiteral("Please specify the price list's reference.");
    else if (from.isNull() || to.isNull())
        problem = QStringLiteral("Please specify the price list's validity.");
    else if (to.toDate() < from.toDate())
        problem = QStringLiteral("Valid To cannot be before Valid From.");
    else if (item.isEmpty() || !lockProduct(ctx, client, item))
        problem = noProduct(client, item);
    else if (!isCode("PRICE TYPE", priceType))
        problem = QStringLiteral("Price type %1 does not exist.").arg(priceType);
    else if (!anyRow(ctx, "SELECT 1 FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                     {client, item, uom}))
        problem = QStringLiteral("%1 is not a unit of %2.").arg(uom, item);
    else if (!isCode("CURRENCY", currency))
        problem = QStringLiteral("Currency %1 does not exist.").arg(currency);
    else if (price.isNull())
        problem = QStringLiteral("Please specify the price.");
    else if (price.toDouble() < 0)
        problem = QStringLiteral("Price cannot be below 0.");
    if (!problem.isEmpty()) {
        refuse(ctx, problem);
        return;
    }
    const bool known = !ctx.query("SELECT price FROM product_price_list WHERE client = ?1 AND price_ref = ?2 AND item = ?3"
                                  " AND price_type = ?4 AND uom = ?5" + ctx.forUpdate(),
                                  {client, reference, item, priceType, uom})
                            .rows.isEmpty();
    const QString maker = makerOf(ctx, args, 0);
    ctx.upsert(QStringLiteral("product_price_list"), {"client", "price_ref", "item", "price_type", "uom"},
               {{"client", client}, {"price_ref", reference}, {"item", item}, {"price_type", priceType},
                {"uom", uom}, {"valid_from", from}, {"valid_to", to}, {"currency", currency}, {"price", price},
                {"maker", maker}, {"last_update", ctx.now()}});
    ctx.exec("UPDATE product_price_list SET valid_from = ?3, valid_to = ?4 WHERE client = ?1 AND price_ref = ?2",
             {client, reference, from, to});
    ctx.answerStatus(0, QStringLiteral("Price of %1 %2 %3 %4 in %5.")
                            .arg(item, priceType, uom, known ? QStringLiteral("updated") : QStringLiteral("added"),
                                 reference));
}

// product_price_delete (user, client, reference, item, price type, unit): one line; a
// call that does not name one line (any key blank) deletes nothing.
void product_price_delete(Context& ctx, const Args& args)
{
    QStringList keys;
    for (int i = 1; i <= 5; ++i)
        keys << key(args, i);
    if (keys.contains(QString())) {
        refuse(ctx, QStringLiteral("Please choose the price line to delete: client, reference, item, price type and"
                                   " UOM."));
        return;
    }
    if (ctx.remove(QStringLiteral("product_price_list"), {"client", "price_ref", "item", "price_type", "uom"},
                   {keys.at(0), keys.at(1), keys.at(2), keys.at(3), keys.at(4)})
        == 0) {
        refuse(ctx, QStringLiteral("Price list %1 has no price of %2 %3 %4.").arg(keys.at(1), keys.at(2), keys.at(3),
                                                                               keys.at(4)));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Price of %1 %2 %3 deleted from %4.").arg(keys.at(2), keys.at(3), keys.at(4),
                                                                                 keys.at(1)));
}

// "PRICE_REF": 1 client, 2 reference as typed. The client's price lists with their
// validity and number of lines, the list changed last first.
void popupPriceRef(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        "SELECT price_ref AS Reference, min(valid_from) AS Valid_From, max(valid_to) AS Valid_To,"
        " count(*) AS Lines FROM product_price_list WHERE client = ?1 AND (?2 IS NULL OR price_ref LIKE ?2)"
        " GROUP BY price_ref ORDER BY max(last_update) DESC, price_ref DESC",
        {key(args, 1), prefixPattern(args, 2)})));
}

// rpt_product_price_list (client, reference, price type): the data of
// "ProductPriceList.rpt": the lines as the screen lists them, with the client's name.
void rpt_product_price_list(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT l.client, c.client_name, l.price_ref, l.valid_from, l.valid_to, l.item AS item_no,"
        " p.description AS item_description, l.price_type, l.uom, l.currency, l.price, l.maker, l.last_update"
        " FROM product_price_list l LEFT JOIN product p ON p.client = l.client AND p.item = l.item"
        " LEFT JOIN client c ON c.client = l.client"
        " WHERE l.client = ?1 AND (?2 IS NULL OR l.price_ref = ?2) AND (?3 IS NULL OR l.price_type = ?3)"
        " ORDER BY l.price_ref, l.item, l.price_type, l.uom",
        {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)});
}

// ---- deletion -----------------------------------------------------------------------------

// delete_product (client, item, user): the product with its levels, zones, pick faces,
// barcodes, descriptions, owners and prices; refused while it has stock.
void delete_product(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    if (!productExists(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    const qint64 lines = ctx.scalar("SELECT count(*) FROM stock WHERE client = ?1 AND item = ?2 AND qty > 0",
                                    {client, item})
                             .toLongLong();
    if (lines > 0) {
        refuse(ctx, QStringLiteral("Product %1 has stock and cannot be deleted.").arg(item),
               QStringLiteral("%1 stock line(s) hold it.").arg(lines));
        return;
    }
    for (const char* table : {"product_uom", "product_zoning", "product_prefer_location", "product_barcode",
                              "product_ml_description", "product_owner", "item_cost", "selling_price", "product_bom",
                              "product_data", "product_udf_attribute", "product_dutiable", "crm_product_attribute",
                              "product_price_list", "product"})
        ctx.exec(QByteArray("DELETE FROM ") + table + " WHERE client = ?1 AND item = ?2", {client, item});
    ctx.answerStatus(0, QStringLiteral("Product %1 deleted.").arg(item));
}

// ---- notes, user-defined attributes, customs duty ------------------------------------------

const QString kNoteTypes = QStringLiteral("PRODUCT NOTE TYPE");
const QString kUdfGroup = QStringLiteral("ITEM_UDF_ATTRIBUTE");
// The note's length when the field sizes do not give it.
constexpr int kMaxNoteLength = 2000;
constexpr int kMaxAttributeValue = 200;

// The active code's parameter value, or a null variant when the group has no such active
// code (a code without a value answers an empty text).
QVariant activeParameter(Context& ctx, const QString& group, const QString& code)
{
    const ResultTable rows = ctx.query("SELECT COALESCE(param_value, '') FROM parameter"
                                       " WHERE param_group = ?1 AND param_code = ?2 AND status = 'ACTIVE'",
                                       {group, code});
    return rows.rows.isEmpty() ? QVariant() : rows.rows.first().value(0);
}

// product_data_get (client, item): every active note type with the product's note:
// data_type, Description, Note. With a note type, that note's data_string.
void product_data_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    if (!args.isMissing(2)) {
        ctx.answerQuery("SELECT data_string FROM product_data WHERE client = ?1 AND item = ?2 AND data_type = ?3",
                        {client, item, key(args, 2)});
        return;
    }
    ctx.answerQuery("SELECT t.param_code AS data_type, t.param_desc AS Description, d.data_string AS Note"
                    " FROM parameter t"
                    " JOIN product p ON p.client = ?1 AND p.item = ?2"
                    " LEFT JOIN product_data d ON d.client = p.client AND d.item = p.item"
                    " AND d.data_type = t.param_code"
                    " WHERE t.param_group = ?3 AND t.status = 'ACTIVE' ORDER BY t.sort_seq, t.param_code",
                    {client, item, kNoteTypes});
}

// product_data_update (user, client, item, note type, text): stores the note; a blank
// text removes it. Run as a command: a refusal raises.
void product_data_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString item = key(args, 2);
    const QString type = key(args, 3);
    const QString text = args.text(4);
    if (!lockProduct(ctx, client, item))
        ctx.raise(noProduct(client, item));
    if (activeParameter(ctx, kNoteTypes, type).isNull())
        ctx.raise(QStringLiteral("%1 is not a note type.").arg(type));
    // The length the note box takes is the one stored.
    const QVariant size = ctx.scalar("SELECT field_size FROM field_size WHERE table_name = 'PRODUCT_DATA'"
                                     " AND column_name = 'data_string'");
    const int longest = size.isNull() ? kMaxNoteLength : size.toInt();
    if (text.size() > longest)
        ctx.raise(QStringLiteral("A note cannot be longer than %1 characters.").arg(longest));
    if (text.trimmed().isEmpty()) {
        ctx.remove(QStringLiteral("product_data"), {"client", "item", "data_type"}, {client, item, type});
        return;
    }
    ctx.upsert(QStringLiteral("product_data"), {"client", "item", "data_type"},
               {{"client", client}, {"item", item}, {"data_type", type}, {"data_string", text},
                {"maker", makerOf(ctx, args, 0)}, {"last_update", ctx.now()}});
}

// product_attribute_udf_get (client, item, "ITEM_UDF_ATTRIBUTE", grid key): every active
// attribute with the product's value: attr_code, Description, Value, data_type (the
// code's value type, "TEXT" unless "BOOLEAN" or "NUMERIC").
void product_attribute_udf_get(Context& ctx, const Args& args)
{
    const QString group = key(args, 2).compare(kUdfGroup, Qt::CaseInsensitive) == 0 ? kUdfGroup : QString();
    ctx.answerQuery("SELECT t.param_code AS attr_code, t.param_desc AS Description, a.attr_value AS Value,"
                    " CASE WHEN upper(t.param_value) IN ('BOOLEAN', 'NUMERIC') THEN upper(t.param_value)"
                    " ELSE 'TEXT' END AS data_type FROM parameter t"
                    " JOIN product p ON p.client = ?1 AND p.item = ?2"
                    " LEFT JOIN product_udf_attribute a ON a.client = p.client AND a.item = p.item"
                    " AND a.attr_code = t.param_code"
                    " WHERE t.param_group = ?3 AND t.status = 'ACTIVE' ORDER BY t.sort_seq, t.param_code",
                    {key(args, 0), key(args, 1), group});
}

// product_attribute_udf_update (client, item, attribute, "ITEM_UDF_ATTRIBUTE", value,
// user): the value of an active attribute, of its type: "Y" or "N" for BOOLEAN, a number
// for NUMERIC, a text of at most 200 characters otherwise.
void product_attribute_udf_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString code = key(args, 2);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    const QVariant type = key(args, 3).compare(kUdfGroup, Qt::CaseInsensitive) == 0
                              ? activeParameter(ctx, kUdfGroup, code)
                              : QVariant();
    if (type.isNull()) {
        refuse(ctx, QStringLiteral("%1 is not a user-defined attribute.").arg(code));
        return;
    }
    const QString kind = type.toString().trimmed().toUpper();
    QString value = args.text(4).trimmed();
    if (kind == u"BOOLEAN" && value != u"Y" && value != u"N") {
        refuse(ctx, QStringLiteral("The value of %1 must be Y or N.").arg(code));
        return;
    }
    if (kind == u"NUMERIC") {
        bool number = false;
        const double v = value.toDouble(&number);
        if (!number) {
            refuse(ctx, QStringLiteral("The value of %1 must be a number.").arg(code));
            return;
        }
        value = QString::number(v, 'g', 15);
    }
    if (value.isEmpty()) {
        refuse(ctx, QStringLiteral("Please specify the value of %1.").arg(code));
        return;
    }
    if (value.size() > kMaxAttributeValue) {
        refuse(ctx, QStringLiteral("The value of %1 cannot be longer than %2 characters.").arg(code).arg(kMaxAttributeValue));
        return;
    }
    ctx.upsert(QStringLiteral("product_udf_attribute"), {"client", "item", "attr_code"},
               {{"client", client}, {"item", item}, {"attr_code", code}, {"attr_value", value},
                {"maker", makerOf(ctx, args, 5)}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Attribute %1 saved.").arg(code));
}

// product_attribute_udf_delete (client, item, attribute, user).
void product_attribute_udf_delete(Context& ctx, const Args& args)
{
    const QString code = key(args, 2);
    if (code.isEmpty()
        || ctx.remove(QStringLiteral("product_udf_attribute"), {"client", "item", "attr_code"},
                      {key(args, 0), key(args, 1), code})
               == 0) {
        refuse(ctx, QStringLiteral("Product %1 has no value of attribute %2.").arg(key(args, 1), code));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Attribute %1 removed.").arg(code));
}

// product_dutiable_get (client, item): content, percentage, duty_rate.
void product_dutiable_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT content, percentage, duty_rate FROM product_dutiable WHERE client = ?1 AND item = ?2",
                    {key(args, 0), key(args, 1)});
}

// product_dutiable_update (user, client, item, content, percentage, duty rate): numbers
// not below 0, the percentage at most 100; all three blank removes the product's duty.
void product_dutiable_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QString item = key(args, 2);
    if (!lockProduct(ctx, client, item)) {
        refuse(ctx, noProduct(client, item));
        return;
    }
    const QVariant content = numberOrNull(ctx, args, 3, QStringLiteral("Volume Net"));
    const QVariant percentage = numberOrNull(ctx, args, 4, QStringLiteral("Content Percent"));
    const QVariant rate = numberOrNull(ctx, args, 5, QStringLiteral("Duty Rate"));
    for (const auto& [value, name] : {std::pair{content, "Volume Net"}, std::pair{percentage, "Content Percent"},
                                      std::pair{rate, "Duty Rate"}})
        if (!value.isNull() && value.toDouble() < 0) {
            refuse(ctx, QStringLiteral("%1 cannot be negative.").arg(QLatin1String(name)));
            return;
        }
    if (!percentage.isNull() && percentage.toDouble() > 100) {
        refuse(ctx, QStringLiteral("Content Percent cannot be above 100."));
        return;
    }
    if (content.isNull() && percentage.isNull() && rate.isNull()) {
        ctx.remove(QStringLiteral("product_dutiable"), {"client", "item"}, {client, item});
    } else {
        ctx.upsert(QStringLiteral("product_dutiable"), {"client", "item"},
                   {{"client", client}, {"item", item}, {"content", content}, {"percentage", percentage},
                    {"duty_rate", rate}, {"maker", makerOf(ctx, args, 0)}, {"last_update", ctx.now()}});
    }
    ctx.answerStatus(0, QStringLiteral("Duty of %1 saved.").arg(item));
}

// ---- allowed size, colour and class values of a product group ---------------------------------

constexpr int kMaxAttributeLength = 30;

// product_size_color_class_get (client, product group, sub-category, kind): the values
// the group (with that sub-category; NULL: the whole group) allows: attribute_value.
void product_size_color_class_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT attribute_value FROM product_size_color_class"
                    " WHERE client = ?1 AND product_group = ?2 AND sub_category = ?3 AND attribute_kind = ?4"
                    " ORDER BY attribute_value",
                    {key(args, 0), key(args, 1), key(args, 2), key(args, 3).toUpper()});
}

// The key of product_size_color_class_update and _delete (maker, client, group,
// sub-category, kind, value), checked; a refusal is answered and the key left empty.
struct GroupValueKey {
    QString client, group, subCategory, kind, value;
    bool ok = false;
};

GroupValueKey groupValueKey(Context& ctx, const Args& args)
{
    GroupValueKey k{key(args, 1), key(args, 2), key(args, 3), key(args, 4).toUpper(), key(args, 5).toUpper()};
    auto isCode = [&ctx](const char* group, const QString& code) {
        return !ctx.scalar("SELECT 1 FROM parameter WHERE param_group = ?1 AND param_code = ?2",
                           {QString::fromLatin1(group), code})
                    .isNull();
    };
    if (ctx.scalar("SELECT 1 FROM client WHERE client = ?1", {k.client}).isNull())
        refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(k.client));
    else if (!isCode("Product Group", k.group))
        refuse(ctx, QStringLiteral("%1 is not a product group.").arg(k.group));
    else if (!k.subCategory.isEmpty() && !isCode("Sub Category", k.subCategory))
        refuse(ctx, QStringLiteral("%1 is not a sub-category.").arg(k.subCategory));
    else if (k.kind != u"SIZE" && k.kind != u"COLOR" && k.kind != u"CLASS")
        refuse(ctx, QStringLiteral("The attribute type is SIZE, COLOR or CLASS."));
    else if (k.value.isEmpty())
        refuse(ctx, QStringLiteral("Please specify the value."));
    else if (k.value.size() > kMaxAttributeLength)
        refuse(ctx, QStringLiteral("A value cannot be longer than %1 characters.").arg(kMaxAttributeLength));
    else
        k.ok = true;
    return k;
}

void product_size_color_class_update(Context& ctx, const Args& args)
{
    const GroupValueKey k = groupValueKey(ctx, args);
    if (!k.ok)
        return;
    ctx.upsert(QStringLiteral("product_size_color_class"),
               {"client", "product_group", "sub_category", "attribute_kind", "attribute_value"},
               {{"client", k.client}, {"product_group", k.group}, {"sub_category", k.subCategory},
                {"attribute_kind", k.kind}, {"attribute_value", k.value}, {"maker", makerOf(ctx, args, 0)},
                {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("%1 %2 added.").arg(k.kind, k.value));
}

void product_size_color_class_delete(Context& ctx, const Args& args)
{
    const GroupValueKey k = groupValueKey(ctx, args);
    if (!k.ok)
        return;
    if (ctx.remove(QStringLiteral("product_size_color_class"),
                   {"client", "product_group", "sub_category", "attribute_kind", "attribute_value"},
                   {k.client, k.group, k.subCategory, k.kind, k.value})
        == 0) {
        refuse(ctx, QStringLiteral("%1 %2 is not a value of product group %3.").arg(k.kind, k.value, k.group));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("%1 %2 removed.").arg(k.kind, k.value));
}

// ---- demo installation ----------------------------------------------------------------

struct DemoLevel {
    double height, width, depth, weight;
};

// The demo's products as the product screen keeps them: their units become packing
// levels with dimensions (the pallet fits the racks of zone A, whose usable size the
// shared pop-ups' demo step sets), they get storage zones, and one product a barcode, a
// description in Malay and its pick face's replenishment.
void demoProducts(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // Levels from the top: a pallet of 40 cartons of 24.
    ctx.exec("UPDATE product_uom SET qty_per_uom = 40 WHERE client = 'DEMO' AND item = 'ITEM005' AND uom = 'PALLET'");
    const QHash<QString, DemoLevel> sizes = {{"PALLET", {1400, 1200, 1000, 525}},
                                             {"CTN", {250, 300, 400, 12.5}},
                                             {"EA", {80, 100, 150, 0.5}}};
    const ResultTable products = ctx.query("SELECT client, item FROM product ORDER BY client, item");
    for (const QVariantList& product : products.rows) {
        const QString client = product.at(0).toString();
        const QString item = product.at(1).toString();
        const ResultTable units = ctx.query("SELECT uom, qty_per_uom FROM product_uom WHERE client = ?1 AND item = ?2"
                                            " ORDER BY qty_per_uom DESC, uom",
                                            {client, item});
        for (int i = 0; i < units.rows.size(); ++i) {
            const QString uom = units.rows.at(i).at(0).toString();
            const double perPacking = units.rows.at(i).at(1).toDouble();
            const bool lowest = i + 1 == units.rows.size();
            const QString held = lowest ? uom : units.rows.at(i + 1).at(0).toString();
            const double qty = lowest ? 1 : perPacking / units.rows.at(i + 1).at(1).toDouble();
            const DemoLevel size = sizes.value(uom, {100, 100, 100, 1});
            ctx.exec("UPDATE product_uom SET level_no = ?4, unit_held = ?5, pack_qty = ?6, height = ?7, width = ?8,"
                     " depth = ?9, volume = ?10, weight = ?11, uom_type = ?12, seq = ?13, maker = 'SYSTEM',"
                     " last_update = ?14 WHERE client = ?1 AND item = ?2 AND uom = ?3",
                     {client, item, uom, i + 1, held, qty, size.height, size.width, size.depth,
                      size.height * size.width * size.depth / 1e9, size.weight, QVariant(), units.rows.size() - i,
                      now});
        }
        const QString zone = client == u"ACME" ? QStringLiteral("B") : QStringLiteral("A");
        ctx.insert(QStringLiteral("product_zoning"),
                   {{"client", client}, {"item", item}, {"zone", zone}, {"seq", 1}, {"maker", "SYSTEM"}, {"last_update", now}});
        ctx.exec("UPDATE product SET product_class = 'SETCODE', stack_factor = 1, nesting_factor = 1, pick_seq = 10,"
                 " maker = 'SYSTEM', last_update = ?3 WHERE client = ?1 AND item = ?2",
                 {client, item, now});
    }
    ctx.insert(QStringLiteral("product_zoning"), {{"client", "DEMO"}, {"item", "ITEM001"}, {"zone", "B"}, {"seq", 2},
                                                  {"maker", "SYSTEM"}, {"last_update", now}});
    ctx.exec("UPDATE product SET pick_seq = 12.5, brand = 'MAGGI', category = 'DRY FOOD',"
             " cycle_count_frequency = 4, last_cycle_count = ?1, shelf_life = 365, expiry_prealert = 60"
             " WHERE client = 'DEMO' AND item = 'ITEM001'",
             {now.date().addMonths(-1)});

    addRows(ctx, "product_barcode",
            {"client", "barcode", "item", "pack_uom", "pack_qty", "primary_flag", "item_country", "maker", "last_update"},
            {{"DEMO", "9555000000017", "ITEM001", "EA", 1, "Y", "MY", "SYSTEM", now},
             {"DEMO", "19555000000014", "ITEM001", "CTN", 24, "N", "MY", "SYSTEM", now}});
    // Item codes of a customer and a supplier, on the rows of their prices.
    ctx.upsert(QStringLiteral("selling_price"), {"client", "customer", "item"},
               {{"client", "DEMO"}, {"customer", "CUST03"}, {"item", "ITEM001"}, {"xref", "ND-NOODLE-01"},
                {"xref_descr", "Chicken Noodles 5x80g"}, {"maker", "SYSTEM"}, {"last_update", now}});
    ctx.upsert(QStringLiteral("item_cost"), {"client", "supplier", "item"},
               {{"client", "DEMO"}, {"supplier", "SUP01"}, {"item", "ITEM001"}, {"supplier_item_no", "GFS-88001"},
                {"supplier_item_descr", "Chicken Noodles 80g"}, {"lead_time", 14}, {"maker", "SYSTEM"},
                {"last_update", now}});
    // A set: the television sold with two cables and a fan.
    addRows(ctx, "product_bom", {"client", "item", "component", "uom", "qty", "unit_cost", "maker", "last_update"},
            {{"ACME", "TV-55", "CABLE-HDMI", "EA", 2, 19.9, "SYSTEM", now},
             {"ACME", "TV-55", "FAN-16", "EA", 1, 129, "SYSTEM", now}});
    addParameters(ctx, QStringLiteral("ITEM_SIZE"), {{"S", "Small"}, {"M", "Medium"}, {"L", "Large"}});
    addParameters(ctx, QStringLiteral("ITEM_CLASS"), {{"STD", "Standard"}, {"PRM", "Premium"}});
    addParameters(ctx, QStringLiteral("PRESERVEID"),
                  {{"REPACK", "Repack and reseal"}, {"ROTATE", "Turn the stock over"}, {"INSPECT", "Inspect the goods"}});
    addParameters(ctx, QStringLiteral("QA_FLAG"), {{"Y", "Inspect on receipt"}, {"N", "No inspection"}});
    addParameters(ctx, QStringLiteral("IMO CLASS"),
                  {{"1", "Explosives"}, {"2", "Gases"}, {"3", "Flammable liquids"}, {"8", "Corrosives"}});

    // Note types, user-defined attributes of each value type, the warranty's lists; a
    // note, attributes and a duty for ITEM001, a warranty for ACME's TV-55.
    addParameters(ctx, kNoteTypes, {{"HANDLING", "Handling instructions"}, {"STORAGE", "Storage conditions"},
                                    {"QA", "Quality notes"}});
    addParameters(ctx, kUdfGroup,
                  {{"DEPT_CODE", "Department", "TEXT"}, {"PRIMARY_SUPPLIER", "Primary supplier", "TEXT"},
                   {"PICK_METHOD", "Pick method", "TEXT"}, {"FRAGILE", "Fragile goods", "BOOLEAN"},
                   {"CASE_LAYERS", "Layers per pallet", "NUMERIC"}});
    addParameters(ctx, QStringLiteral("PICK METHOD"), {{"FIFO", "First in, first out"}, {"FEFO", "First expiry, first out"}});
    addParameters(ctx, QStringLiteral("CERTIFICATE_TYPE"), {{"SIRIM", "SIRIM certified"}, {"CE", "CE marking"}});
    addParameters(ctx, QStringLiteral("COMMISSION_TYPE"), {{"FLAT", "Flat fee per job"}, {"PCT", "Share of the job"}});
    // The general goods group allows three sizes and two colours.
    for (const auto& [kind, value] : {std::pair{"SIZE", "S"}, {"SIZE", "M"}, {"SIZE", "L"}, {"COLOR", "RED"},
                                      {"COLOR", "BLUE"}})
        addRows(ctx, "product_size_color_class",
                {"client", "product_group", "sub_category", "attribute_kind", "attribute_value", "maker", "last_update"},
                {{"DEMO", "GENERAL", "", kind, value, "SYSTEM", now}});
    addRows(ctx, "product_data", {"client", "item", "data_type", "data_string", "maker", "last_update"},
            {{"DEMO", "ITEM001", "HANDLING", "Keep cartons upright; at most 6 high.", "SYSTEM", now}});
    addRows(ctx, "product_udf_attribute", {"client", "item", "attr_code", "attr_value", "maker", "last_update"},
            {{"DEMO", "ITEM001", "PICK_METHOD", "FEFO", "SYSTEM", now}, {"DEMO", "ITEM001", "FRAGILE", "N", "SYSTEM", now},
             {"DEMO", "ITEM001", "CASE_LAYERS", "8", "SYSTEM", now}});
    addRows(ctx, "crm_product_attribute", {"client", "item", "attribute_name", "attribute_value"},
            {{"ACME", "TV-55", "manufacturer", "SUP01"}, {"ACME", "TV-55", "certificate_type", "SIRIM"},
             {"ACME", "TV-55", "service_warranty", "12"}, {"ACME", "TV-55", "parts_warranty", "12"},
             {"ACME", "TV-55", "key_warranty", "24"}, {"ACME", "TV-55", "key_component", "Display panel"},
             {"ACME", "TV-55", "commission_type", "FLAT"}});

    addRows(ctx, "product_ml_description", {"client", "item", "language", "description", "maker", "last_update"},
            {{"DEMO", "ITEM001", "MALAY", "Mi Segera Ayam 5x80g", "SYSTEM", now}});
    ctx.exec("UPDATE product_prefer_location SET pick_uom = 'EA', grade = 'A', max_qty = 480, replenish_level = 96,"
             " preferred = 'Y', maker = 'SYSTEM', last_update = ?1"
             " WHERE client = 'DEMO' AND item = 'ITEM001' AND location = 'P-01-01'",
             {now});
    // ACME's cables are picked from the ground level under their pallet, which is empty
    // and due for its first replenishment.
    addRowsIfMissing(ctx, QStringLiteral("product_prefer_location"), {"client", "item", "warehouse", "location"},
                     {"client", "item", "warehouse", "location", "seq", "pick_uom", "grade", "max_qty",
                      "replenish_level", "preferred", "maker", "last_update"},
                     {{"ACME", "CABLE-HDMI", "WH01", "B-02-05-1", 1, "EA", "01", 60, 12, "Y", "SYSTEM", now}});

    // What the product screen reads of the configuration.
    for (const auto& [code, description, value] : std::initializer_list<std::array<const char*, 3>>{
             {"DEFAULT PALLET", "Propose a pallet level for a new product (Y/N)", "Y"},
             {"PALLET QTY", "Cartons on the proposed pallet", "40"},
             {"PALLET UOM", "Unit the proposed pallet holds", "CTN"},
             {"PALLET WIDTH", "Width of the proposed pallet (mm)", "1200"},
             {"PALLET DEPTH", "Depth of the proposed pallet (mm)", "1000"},
             {"PALLET HEIGHT", "Height of the proposed pallet (mm)", "1400"},
             {"PALLET WEIGHT", "Weight of the proposed pallet (kg)", "525"},
             {"DF PRODUCT STATUS", "Status of a new product", "ACTIVE"},
             {"PRODUCT_UOM_AUTO", "A product may be saved without packing levels (Y/N)", "N"}})
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
                 " VALUES (?1, ?2, ?3, 'SYSTEM', ?4) ON CONFLICT (cfg_code) DO NOTHING",
                 {QString::fromLatin1(code), QString::fromLatin1(description), QString::fromLatin1(value), now});
    // The demo client's stock expires by its end-of-day processing, which the product's
    // expiry flag takes.
    ctx.exec("INSERT INTO client_parameter (client, customer, param_group, param_code, param_desc, param_value)"
             " VALUES ('DEMO', '', 'CLIENT_PARAMETER', 'EDP_EXPIRY_STOCKE', 'End day processing - expiry stock', 'Y')"
             " ON CONFLICT DO NOTHING");

    // The group that alone adds and removes packing levels, and a user of it (he gets his
    // password from the administrator on the user profile screen, or from the demo
    // set-up with --admin PRODADMIN).
    ctx.exec("INSERT INTO user_group (user_group, description, access_level, warehouse, changed_by, changed_at)"
             " VALUES ('Default Admin', 'Default Administrators', 50, 'WH01', 'SYSTEM', ?1)"
             " ON CONFLICT (user_group) DO NOTHING",
             {now});
    // Every installation has the group from the start, without a warehouse.
    ctx.exec("UPDATE user_group SET warehouse = 'WH01' WHERE user_group = 'Default Admin' AND warehouse IS NULL");
    ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('Default Admin', '*')"
             " ON CONFLICT (user_group, menu_key) DO NOTHING");
    for (const char* client : {"DEMO", "ACME"})
        ctx.exec("INSERT INTO user_group_client (user_group, client) VALUES ('Default Admin', ?1)"
                 " ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(client)});
    ctx.exec("INSERT INTO app_user (user_id, user_name, user_group, language, warehouse, user_type, access_lvl,"
             " created_at, created_by) VALUES ('PRODADMIN', 'Product Administrator', 'Default Admin', 'TORVEKA',"
             " 'WH01', 'FULL', 50, ?1, 'SYSTEM') ON CONFLICT (user_id) DO NOTHING",
             {now});
    for (const char* warehouse : {"WH01", "WH02"})
        ctx.exec("INSERT INTO user_warehouse (user_id, warehouse) VALUES ('PRODADMIN', ?1) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(warehouse)});
    ctx.exec("INSERT INTO user_parameter (user_id, param_code, param_value) VALUES ('PRODADMIN', 'LAST_CLIENT_ACCESSED',"
             " 'DEMO') ON CONFLICT DO NOTHING");

    // Grid layouts of the product screen's grids.
    struct LayoutColumn {
        const char* title;
        int width;
        const char* align;
    };
    // Vectors, not initializer lists: a list held in a pair would outlive the array behind it.
    const std::pair<const char*, std::vector<LayoutColumn>> layouts[] = {
        {"PRODUCTPICKFACE", {{"Warehouse", 11, "L"}, {"Location", 12, "L"}, {"Pick Unit", 9, "C"},
                             {"Replenish Qty", 14, "R"}, {"Replenish Level", 15, "R"}, {"Grade", 7, "C"},
                             {"Preferred", 10, "C"}}},
        {"PRODUCT", {{"Code", 12, "L"}, {"Name", 25, "L"}, {"Parts Number", 15, "L"}, {"Description", 25, "L"}}},
        {"PRODUCTOWNER", {{"Customer", 12, "L"}, {"Name", 25, "L"}, {"Parts Number", 15, "L"}, {"Description", 25, "L"},
                          {"Currency", 9, "C"}, {"Unit Price", 11, "R"}}},
        {"PRODUCTSUPPLIER", {{"Supplier", 12, "L"}, {"Name", 25, "L"}, {"Parts Number", 15, "L"}, {"Description", 25, "L"},
                             {"Currency", 9, "C"}, {"Unit Price", 11, "R"}, {"Lead Time", 9, "R"}}},
        {"PRODUCTPARTNERCUSTOMER", {{"Product ID", 12, "L"}, {"Description", 25, "L"}, {"Customer Code", 15, "L"},
                                    {"Customer Description", 25, "L"}, {"Currency", 9, "C"}, {"Unit Price", 11, "R"},
                                    {"QA Flag", 8, "C"}, {"User ID", 10, "L"}, {"Updated", 18, "L"}}},
        {"PRODUCTPARTNERSUPPLIER", {{"Product ID", 12, "L"}, {"Description", 25, "L"}, {"Supplier Code", 15, "L"},
                                    {"Supplier Description", 25, "L"}, {"Currency", 9, "C"}, {"Unit Price", 11, "R"},
                                    {"Lead Time", 10, "R"}, {"User ID", 10, "L"}, {"Updated", 18, "L"}}},
        {"PRODUCTBARCODE", {{"Barcode", 16, "L"}, {"Pack UOM", 9, "C"}, {"Unit Equiv", 10, "R"}, {"Primary", 8, "C"},
                            {"Size", 8, "L"}, {"Color", 8, "L"}, {"Class", 8, "L"}, {"Country", 8, "L"},
                            {"Remarks", 25, "L"}}},
        {"PRODUCTUDF", {{"Attribute", 18, "L"}, {"Description", 25, "L"}, {"Value", 20, "L"}, {"Type", 9, "C"}}},
        {"PRODUCTSTRING", {{"Note Type", 12, "L"}, {"Description", 22, "L"}, {"Note", 50, "L"}}},
        {"VALUES", {{"Value", 20, "L"}}},
        {"PRODUCTBOM", {{"Component", 14, "L"}, {"Description", 25, "L"}, {"UOM", 7, "C"}, {"Qty", 8, "R"},
                        {"Cost", 9, "R"}, {"Unit Cost", 9, "R"}}},
        {"PRICE_REF", {{"Reference", 14, "L"}, {"Valid From", 11, "C"}, {"Valid To", 11, "C"}, {"Lines", 6, "R"}}},
        {"PRODUCTPRICE", {{"Item Code", 14, "L"}, {"Description", 28, "L"}, {"Price Type", 11, "C"}, {"UOM", 8, "C"},
                          {"Currency", 9, "C"}, {"Price", 11, "R"}}},
    };
    for (const auto& [gridKey, columns] : layouts) {
        int colNo = 0;
        for (const LayoutColumn& col : columns)
            ctx.exec("INSERT INTO grid_layout (grid_key, col_no, col_name, col_title, col_width, col_align,"
                     " form_width, changed_by, changed_at) VALUES (?1, ?2, ?3, ?3, ?4, ?5, 0, 'SYSTEM', ?6)"
                     " ON CONFLICT (grid_key, col_no) DO NOTHING",
                     {QString::fromLatin1(gridKey), ++colNo, QString::fromLatin1(col.title), col.width,
                      QString::fromLatin1(col.align), now});
    }
    // A retail price list of the demo client for the price-list screen.
    addRows(ctx, QStringLiteral("product_price_list"),
            {"client", "price_ref", "item", "price_type", "uom", "valid_from", "valid_to", "currency", "price", "maker",
             "last_update"},
            {{"DEMO", "STD2026", "ITEM001", "RETAIL", "EA", QDate(2026, 1, 1), QDate(2026, 12, 31), "MYR", 4.5, "SYSTEM", now},
             {"DEMO", "STD2026", "ITEM001", "RETAIL", "CTN", QDate(2026, 1, 1), QDate(2026, 12, 31), "MYR", 102, "SYSTEM", now},
             {"DEMO", "STD2026", "ITEM002", "RETAIL", "EA", QDate(2026, 1, 1), QDate(2026, 12, 31), "MYR", 12.9, "SYSTEM",
              now}});
    // ACME's prices of the year: the outlets' retail prices and the dealers' wholesale ones.
    {
        const QDate first(now.date().year(), 1, 1);
        const QDate last(now.date().year(), 12, 31);
        const QString reference = QStringLiteral("ACME%1").arg(now.date().year());
        QList<QVariantList> prices;
        for (const auto& [item, retail, wholesale] : {std::tuple{"TV-55", 2199.0, 1899.0}, {"FAN-16", 129.0, 109.0},
                                                      {"CABLE-HDMI", 19.9, 15.9}})
            for (const auto& [type, price] : {std::pair{"RETAIL", retail}, {"WHOLESALE", wholesale}})
                prices.append({"ACME", reference, item, type, "EA", first, last, "MYR", price, "SYSTEM", now});
        addRowsIfMissing(ctx, QStringLiteral("product_price_list"), {"client", "price_ref", "item", "price_type", "uom"},
                         {"client", "price_ref", "item", "price_type", "uom", "valid_from", "valid_to", "currency",
                          "price", "maker", "last_update"},
                         prices);
    }
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_PRODUCT_PRICELIST", "SYSTEM REPORTS", "PRODUCTS", "ProductPriceList.rpt",
                       "A client's price lists.", "SYSTEM", "SYSTEM", now}});
    // Captions that fit the product screen's equal tabs.
    ctx.exec("UPDATE app_form_control SET key_desc = 'Owner' WHERE form_key = 'mnuItem' AND key_code = 'OWNER'");
    ctx.exec("UPDATE app_form_control SET key_desc = 'UDF' WHERE form_key = 'mnuItem' AND key_code = 'UDF'");
}

} // namespace

void registerProducts()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("get_product_barcode"), get_product_barcode, read, signedOn());
    registerProcedure(QStringLiteral("get_product_info"), get_product_info, read, signedOn());
    registerProcedure(QStringLiteral("product_master_update"), product_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("product_master_update3"), product_master_update3, Access::Write, actor(8));
    registerProcedure(QStringLiteral("get_ml_description"), get_ml_description, read, signedOn());
    registerProcedure(QStringLiteral("update_ml_description"), update_ml_description, Access::Write, actor(5));
    registerProcedure(QStringLiteral("product_uom_config_get"), product_uom_config_get, read, signedOn());
    registerProcedure(QStringLiteral("product_uom_active"), product_uom_active, read, signedOn());
    registerProcedure(QStringLiteral("insert_product_uom2"), insert_product_uom2, Access::Write, actor(1));
    registerProcedure(QStringLiteral("update_product_uom_lowest_uom"), update_product_uom_lowest_uom, Access::Write, signedOn());
    registerProcedure(QStringLiteral("product_uom_transactions_correction"), product_uom_transactions_correction, Access::Write, actor(1));
    registerProcedure(QStringLiteral("product_zoning_get"), product_zoning_get, read, signedOn());
    registerProcedure(QStringLiteral("ins_product_zoning"), ins_product_zoning, Access::Write, signedOn());
    registerProcedure(QStringLiteral("check_location_avail"), check_location_avail, read, signedOn());
    registerProcedure(QStringLiteral("product_density_sequence_get"), product_density_sequence_get, read, signedOn());
    registerProcedure(QStringLiteral("get_item_pickarea"), get_item_pickarea, read, signedOn());
    registerProcedure(QStringLiteral("product_pickface_update2"), product_pickface_update2, Access::Write, actor(2));
    registerProcedure(QStringLiteral("product_pickface_delete"), product_pickface_delete, Access::Write, signedOn());
    registerProcedure(QStringLiteral("product_barcode_update"), product_barcode_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("delete_product_barcode"), delete_product_barcode, Access::Write, actor(3));
    registerProcedure(QStringLiteral("get_customer_product"), get_customer_product, read, signedOn());
    registerProcedure(QStringLiteral("upd_customer_product"), upd_customer_product, Access::Write, actor(9));
    registerProcedure(QStringLiteral("delete_customer_product"), delete_customer_product, Access::Write, actor(5));
    registerProcedure(QStringLiteral("supplier_item_get"), supplier_item_get, read, signedOn());
    registerProcedure(QStringLiteral("supplier_item_xref_update"), supplier_item_xref_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("supplier_item_xref_delete"), supplier_item_xref_delete, Access::Write, actor(5));
    registerProcedure(QStringLiteral("rpt_customer_parts_list"), rpt_customer_parts_list, read, signedOn());
    registerProcedure(QStringLiteral("get_product_bom"), get_product_bom, read, signedOn());
    registerProcedure(QStringLiteral("update_product_bom"), update_product_bom, Access::Write, actor(8));
    registerProcedure(QStringLiteral("delete_product_bom"), delete_product_bom, Access::Write, actor(4));
    registerProcedure(QStringLiteral("delete_product"), delete_product, Access::Write, actor(3));
    registerProcedure(QStringLiteral("product_data_get"), product_data_get, read, signedOn());
    registerProcedure(QStringLiteral("product_data_update"), product_data_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("product_attribute_udf_get"), product_attribute_udf_get, read, signedOn());
    registerProcedure(QStringLiteral("product_attribute_udf_update"), product_attribute_udf_update, Access::Write, actor(6));
    registerProcedure(QStringLiteral("product_attribute_udf_delete"), product_attribute_udf_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("product_dutiable_get"), product_dutiable_get, read, signedOn());
    registerProcedure(QStringLiteral("product_dutiable_update"), product_dutiable_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("product_size_color_class_get"), product_size_color_class_get, read, signedOn());
    registerProcedure(QStringLiteral("product_size_color_class_update"), product_size_color_class_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("product_size_color_class_delete"), product_size_color_class_delete, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("product_price_list"), product_price_list, read, signedOn());
    registerProcedure(QStringLiteral("product_price_update"), product_price_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("product_price_delete"), product_price_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("rpt_product_price_list"), rpt_product_price_list, read, signedOn());
    registerPopupHelpKind(QStringLiteral("PRICE_REF"), popupPriceRef);
    registerInitStep(QStringLiteral("products"), demoProducts);
}

} // namespace server::procedures
