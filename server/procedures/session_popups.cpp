// Procedures of the session dialogs and the shared pop-ups: grid column layouts, the
// user's own preferences, notes on documents, the storage dimensions of a zone,
// attribute series, serial numbers with their look-ups of sales and delivery orders,
// and file attachments; with their demo rows. The password change and the supervisor
// approval check passwords and live with the sign-on (shell.cpp).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace server::procedures {

namespace {

using platform::ResultTable;

// Whether `table` has every one of `columns` (tables and columns that later work
// brings are used once they are there).
bool hasColumns(Context& ctx, const QString& table, const QStringList& columns)
{
    // The engine's catalogue (SQLite's pragma, PostgreSQL's pg_attribute).
    QStringList names;
    for (const QString& name : ctx.db().columnNames(table))
        names << name.toLower();
    for (const QString& column : columns)
        if (!names.contains(column.toLower()))
            return false;
    return true;
}

bool activeUser(Context& ctx, const QString& user)
{
    return !user.isEmpty()
           && ctx.scalar("SELECT COUNT(*) FROM app_user WHERE user_id = ?1 AND status = 'ACTIVE'", {user}).toLongLong()
                  > 0;
}

bool activeCode(Context& ctx, const QString& group, const QString& code)
{
    return ctx.scalar("SELECT COUNT(*) FROM parameter WHERE param_group = ?1 AND param_code = ?2 AND status = 'ACTIVE'",
                      {group, code})
               .toLongLong()
           > 0;
}

bool productExists(Context& ctx, const QString& client, const QString& item)
{
    return ctx.scalar("SELECT COUNT(*) FROM product WHERE client = ?1 AND item = ?2", {client, item}).toLongLong() > 0;
}

// ---- grid column layouts ------------------------------------------------------------

// A layout column as the re-sequencing screen names it: its result column, else its title.
const QByteArray kLayoutName = "COALESCE(NULLIF(col_name, ''), col_title)";

// system_gridtitle_resequence_get ("GRIDCOL", grid key): the key's columns in their
// present order: col_no, col_name, fixed_flag, col_title, col_width.
void system_gridtitle_resequence_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT col_no, " + kLayoutName + " AS col_name, fixed_flag, col_title, col_width"
                                                      " FROM grid_layout WHERE grid_key = ?1 ORDER BY col_no",
                    {key(args, 1)});
}

// The column of a layout by name: its col_no, or 0 with the refusal answered.
int layoutColumn(Context& ctx, const QString& gridKey, const QString& name)
{
    const ResultTable rows = ctx.query("SELECT col_no, fixed_flag FROM grid_layout WHERE grid_key = ?1 AND "
                                           + kLayoutName + " = ?2",
                                       {gridKey, name});
    if (rows.rows.size() != 1) {
        ctx.answerStatus(-1,
                         rows.rows.isEmpty() ? QStringLiteral("Grid %1 has no column %2.").arg(gridKey, name)
                                             : QStringLiteral("Grid %1 has several columns named %2.").arg(gridKey, name));
        return 0;
    }
    return rows.rows.first().value(0).toInt();
}

// system_gridtitle_resquence (grid key, column name, new position, user): moves the
// column to the position, exchanging places with the column there; the layout changes
// for every user. Fixed columns keep their places.
void system_gridtitle_resquence(Context& ctx, const Args& args)
{
    const QString gridKey = key(args, 0);
    const QString name = key(args, 1);
    const qint64 position = args.integer(2, 0);
    const QString user = key(args, 3);
    if (!activeUser(ctx, user)) {
        ctx.answerStatus(-1, QStringLiteral("Only an active user may change grid layouts."));
        return;
    }
    const int from = layoutColumn(ctx, gridKey, name);
    if (from == 0)
        return;
    const qint64 count = ctx.scalar("SELECT COUNT(*) FROM grid_layout WHERE grid_key = ?1", {gridKey}).toLongLong();
    if (position < 1 || position > count) {
        ctx.answerStatus(-1, QStringLiteral("Position %1 lies outside grid %2 (1 to %3).").arg(position).arg(gridKey).arg(count));
        return;
    }
    if (position == from) {
        ctx.answerStatus(0, QStringLiteral("Column %1 stays at position %2.").arg(name).arg(position));
        return;
    }
    const qint64 fixed = ctx.scalar("SELECT COUNT(*) FROM grid_layout WHERE grid_key = ?1 AND col_no IN (?2, ?3)"
                                    " AND fixed_flag = 'Y'",
                                    {gridKey, from, position})
                             .toLongLong();
    if (fixed > 0) {
        ctx.answerStatus(-1, QStringLiteral("Fixed columns of grid %1 keep their positions.").arg(gridKey),
                         QStringLiteral("Column %1 not moved to position %2.").arg(name).arg(position));
        return;
    }
    // Three steps, so that no two columns ever hold one position.
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE grid_layout SET col_no = 0 WHERE grid_key = ?1 AND col_no = ?2", {gridKey, from});
    ctx.exec("UPDATE grid_layout SET col_no = ?2, changed_by = ?4, changed_at = ?5 WHERE grid_key = ?1 AND col_no = ?3",
             {gridKey, from, position, user, now});
    ctx.exec("UPDATE grid_layout SET col_no = ?2, changed_by = ?3, changed_at = ?4 WHERE grid_key = ?1 AND col_no = 0",
             {gridKey, position, user, now});
    ctx.answerStatus(0, QStringLiteral("Column %1 moved to position %2.").arg(name).arg(position));
}

// system_gridtitle_resize (grid key, column name, width, user): the column's width in
// characters, 1 to 50, for every user.
void system_gridtitle_resize(Context& ctx, const Args& args)
{
    const QString gridKey = key(args, 0);
    const QString name = key(args, 1);
    const double width = args.number(2, 0);
    const QString user = key(args, 3);
    if (!activeUser(ctx, user)) {
        ctx.answerStatus(-1, QStringLiteral("Only an active user may change grid layouts."));
        return;
    }
    if (width < 1 || width > 50 || width != std::floor(width)) {
        ctx.answerStatus(-1, QStringLiteral("New column width must be from 1 to 50"));
        return;
    }
    const int col = layoutColumn(ctx, gridKey, name);
    if (col == 0)
        return;
    ctx.exec("UPDATE grid_layout SET col_width = ?3, changed_by = ?4, changed_at = ?5 WHERE grid_key = ?1 AND col_no = ?2",
             {gridKey, col, qint64(width), user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Column %1 is now %2 characters wide.").arg(name).arg(qint64(width)));
}

// ---- the user's own preferences -----------------------------------------------------

// user_preference_update (user, e-mail, office phone, mobile, fax, language, resize
// form, resize grid, resize menu, back colour): the user's contact data (his staff
// record, made when he has none) and his profile's preferences, effective at the next
// sign-on. A blank language keeps the one he has.
void user_preference_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString language = key(args, 5);
    if (!activeUser(ctx, user)) {
        ctx.answerStatus(-1, QStringLiteral("User ID %1 is not an active user.").arg(user));
        return;
    }
    if (!language.isEmpty()
        && ctx.scalar("SELECT COUNT(*) FROM language WHERE language = ?1", {language}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("Language %1 does not exist.").arg(language),
                         QStringLiteral("Please choose a language of the list."));
        return;
    }
    for (int i = 1; i <= 4; ++i) {
        if (args.text(i).size() > 100) {
            ctx.answerStatus(-1, QStringLiteral("Contact details hold at most 100 characters."));
            return;
        }
    }
    auto flag = [&](int i) { return key(args, i).toUpper() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N"); };
    ctx.exec("UPDATE app_user SET email = ?2, language = COALESCE(?3, language), resize_form = ?4, resize_grid = ?5,"
             " resize_menu = ?6, back_color = ?7 WHERE user_id = ?1",
             {user, keyOrNull(args, 1), language.isEmpty() ? QVariant() : QVariant(language), flag(6), flag(7),
              flag(8), keyOrNull(args, 9)});
    const QVariantList contact{user, keyOrNull(args, 1), keyOrNull(args, 2), keyOrNull(args, 3), keyOrNull(args, 4)};
    if (ctx.exec("UPDATE employee SET email = ?2, phone_office = ?3, phone_mobile = ?4, fax = ?5 WHERE user_id = ?1",
                 contact)
        == 0) {
        ctx.exec("INSERT INTO employee (employee_code, user_id, employee_name, email, phone_office, phone_mobile, fax)"
                 " SELECT ?1, ?1, COALESCE(user_name, user_id), ?2, ?3, ?4, ?5 FROM app_user WHERE user_id = ?1"
                 " ON CONFLICT (employee_code) DO NOTHING",
                 contact);
    }
    ctx.answerStatus(0, QStringLiteral("Preferences saved."), QStringLiteral("Changes take effect at your next sign-on."));
}

// ---- notes on documents -------------------------------------------------------------

// system_post_it_get (client, record kind, record number): the record's notes, oldest
// first.
void system_post_it_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT create_date, reason_code, remark AS Remark, create_by FROM post_it"
                    " WHERE client = ?1 AND record_kind = ?2 AND record_no = ?3 ORDER BY note_seq",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// system_post_it_update (user, client, record kind, record number, reason, remark): one
// note more, stamped with the user and the server's time.
void system_post_it_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString client = key(args, 1);
    const QString kind = key(args, 2);
    const QString record = key(args, 3);
    const QString reason = key(args, 4);
    const QString remark = args.text(5).trimmed();
    if (kind.isEmpty() || record.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Note not saved."), QStringLiteral("The record is not known."));
        return;
    }
    if (!activeCode(ctx, QStringLiteral("REASONCODE"), reason)) {
        ctx.answerStatus(-1, QStringLiteral("Please specify reason code."),
                         QStringLiteral("Reason code %1 is not in use.").arg(reason));
        return;
    }
    if (remark.size() > 255) {
        ctx.answerStatus(-1, QStringLiteral("Note not saved."), QStringLiteral("A remark holds at most 255 characters."));
        return;
    }
    // The record's next note number is taken in the statement that inserts the note; where
    // another workstation took that number meanwhile, the insert does nothing and the next
    // number is taken (the record is free text: there is no row of it to lock).
    const QVariant text = remark.isEmpty() ? QVariant() : QVariant(remark);
    for (int attempt = 0;; ++attempt) {
        const qint64 added =
            ctx.exec("INSERT INTO post_it (client, record_kind, record_no, note_seq, reason_code, remark, create_by,"
                     " create_date) VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(note_seq), 0) + 1 FROM post_it"
                     " WHERE client = ?1 AND record_kind = ?2 AND record_no = ?3), ?4, ?5, ?6, ?7)"
                     " ON CONFLICT (client, record_kind, record_no, note_seq) DO NOTHING",
                     {client, kind, record, reason, text, user, ctx.now()});
        if (added > 0)
            break;
        if (attempt >= 100)
            ctx.raise(QStringLiteral("The note could not be numbered; please save it again."));
    }
    ctx.answerStatus(0, QStringLiteral("Note saved."));
}

// ---- unit-of-measure set-up ---------------------------------------------------------

// zone_location_dimension_get (zone): the largest height, depth and width (mm) and the
// greatest weight (kg) of the zone's active storage locations; no row for a zone without
// them, or while locations carry no dimensions.
void zone_location_dimension_get(Context& ctx, const Args& args)
{
    ResultTable empty;
    empty.columns = QStringList{QStringLiteral("Height"), QStringLiteral("Depth"), QStringLiteral("Width"),
                                QStringLiteral("weight")};
    const QString zone = key(args, 0);
    if (zone.isEmpty() || !hasColumns(ctx, QStringLiteral("location"), {"height", "width", "depth", "max_weight"})) {
        ctx.answer(empty);
        return;
    }
    ctx.answerQuery("SELECT MAX(height) AS Height, MAX(depth) AS Depth, MAX(width) AS Width,"
                    " MAX(max_weight) AS weight FROM location"
                    " WHERE zone = ?1 AND status = 'AVAIL' AND pick_face = 'N'"
                    " HAVING COUNT(*) > 0 AND MAX(height) > 0",
                    {zone});
}

// ---- attribute series ---------------------------------------------------------------

constexpr int kMaxSeries = 10000;

// attribute_series_generate (client, kind, item, type, prefix, start, end, quantity per
// value, document, reference, second unit, unit cost, supplier, lot, batch, size, grade,
// production date, expiry date, pallet, location, user): the values prefix + start ...
// prefix + end for the line (numbers as wide as the start is written, so "001" counts
// 001, 002 ...), each standing for the quantity. A series of which any value exists
// already for the line is refused whole.
void attribute_series_generate(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString kind = key(args, 1).toUpper();
    const QString item = key(args, 2);
    const QString type = key(args, 3).toUpper();
    const QString prefix = key(args, 4);
    const QString start = key(args, 5);
    const QString end = key(args, 6);
    const QString document = key(args, 8);
    auto refuse = [&](const QString& message, const QString& detail = QString()) {
        ctx.answerStatus(-1, message, detail);
    };
    if (kind != u"RECEIPT" && kind != u"SALES")
        return refuse(QStringLiteral("Series are generated for receipt and sales-order lines only."));
    if (client.isEmpty() || document.isEmpty())
        return refuse(QStringLiteral("Please specify the client and the document."));
    if (!productExists(ctx, client, item))
        return refuse(QStringLiteral("Item %1 is not a product of client %2.").arg(item, client));
    if (!activeCode(ctx, QStringLiteral("SERIES ATTRIBUTE"), type))
        return refuse(QStringLiteral("Please choose an attribute type of the list."));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(start).hasMatch() || !digits.match(end).hasMatch())
        return refuse(QStringLiteral("Starting and ending numbers must be whole numbers."));
    const qint64 first = start.toLongLong();
    const qint64 last = end.toLongLong();
    if (last < first)
        return refuse(QStringLiteral("The ending number cannot be less than the starting number."));
    if (last - first + 1 > kMaxSeries)
        return refuse(QStringLiteral("A series holds at most %1 values.").arg(kMaxSeries));
    const double quantity = args.number(7, 0);
    if (quantity <= 0)
        return refuse(QStringLiteral("Please specify the quantity per attribute."));
    if (type == u"SERIAL" && quantity != 1)
        return refuse(QStringLiteral("Each serial number stands for a quantity of 1."));

    const int width = start.size();
    QStringList values;
    for (qint64 n = first; n <= last; ++n)
        values << prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    for (const QString& value : values) {
        if (ctx.scalar("SELECT COUNT(*) FROM attribute_series WHERE client = ?1 AND doc_kind = ?2 AND doc_no = ?3"
                       " AND item_no = ?4 AND attribute_type = ?5 AND attribute_value = ?6",
                       {client, kind, document, item, type, value})
                .toLongLong()
            > 0)
            return refuse(QStringLiteral("%1 %2 exists already for this line.").arg(type, value),
                          QStringLiteral("Series not generated."));
    }
    const QDateTime now = ctx.now();
    for (const QString& value : values) {
        ctx.insert(QStringLiteral("attribute_series"),
                   {{QStringLiteral("client"), client},          {QStringLiteral("doc_kind"), kind},
                    {QStringLiteral("doc_no"), document},        {QStringLiteral("item_no"), item},
                    {QStringLiteral("attribute_type"), type},    {QStringLiteral("attribute_value"), value},
                    {QStringLiteral("doc_ref"), keyOrNull(args, 9)}, {QStringLiteral("qty"), quantity},
                    {QStringLiteral("uom2"), keyOrNull(args, 10)}, {QStringLiteral("unit_cost"), keyOrNull(args, 11)},
                    {QStringLiteral("supplier"), keyOrNull(args, 12)}, {QStringLiteral("lot_no"), keyOrNull(args, 13)},
                    {QStringLiteral("batch_no"), keyOrNull(args, 14)}, {QStringLiteral("size_code"), keyOrNull(args, 15)},
                    {QStringLiteral("grade"), keyOrNull(args, 16)},  {QStringLiteral("production_date"), dateOrNull(ctx, args, 17, QStringLiteral("Production date"))},
                    {QStringLiteral("expiry_date"), dateOrNull(ctx, args, 18, QStringLiteral("Expiry date"))}, {QStringLiteral("pallet"), keyOrNull(args, 19)},
                    {QStringLiteral("location"), keyOrNull(args, 20)}, {QStringLiteral("maker"), keyOrNull(args, 21)},
                    {QStringLiteral("created_at"), now}});
    }
    ctx.answerStatus(0, QStringLiteral("%1 %2 value(s) generated.").arg(values.size()).arg(type),
                     QStringLiteral("%1 to %2").arg(values.first(), values.last()));
}

// ---- serial numbers -----------------------------------------------------------------


// How a mode code selects the serials of its line or task, with its bound values.
struct SerialScope {
    QByteArray where;
    QVariantList binds;
    bool valid = false;
};

// Arguments (client, mode, document, line, item, works order, task, activity).
SerialScope serialScope(const QString& client, const QString& mode, const QString& document, const QString& line,
                        const QString& item, const QString& worksOrder, const QString& task)
{
    SerialScope scope;
    scope.valid = true;
    if (mode == u"R") {
        scope.where = "client = ?1 AND item_no = ?2 AND receipt_no = ?3 AND COALESCE(receipt_line, '') = ?4";
        scope.binds = {client, item, document, line};
    } else if (mode == u"WP") {
        scope.where = "client = ?1 AND item_no = ?2 AND works_order = ?3 AND COALESCE(task_no, '') = ?4";
        scope.binds = {client, item, worksOrder, task};
    } else if (mode == u"WS") {
        scope.where = "client = ?1 AND item_no = ?2 AND putaway_order = ?3 AND COALESCE(putaway_task, '') = ?4";
        scope.binds = {client, item, worksOrder, task};
    } else if (mode == u"S") {
        scope.where = "client = ?1 AND sales_order = ?2";
        scope.binds = {client, document};
    } else {
        scope.valid = false;
    }
    return scope;
}

const QByteArray kSerialColumns =
    "item_no, serial_no AS Serial_No, supplier AS Supplier, receipt_no, receipt_date, customer AS Customer,"
    " sales_order, delivery_order, delivery_date, works_order, pallet AS Pallet, last_update AS Last_Update, maker,"
    " warranty_no";

// product_serial_get (client, mode, document, line, item, '', pallet, works order, task,
// activity): the serials of a receipt line (R), a picking task (WP), a put-away task
// (WS) or a sales order (S, with client and order only); pallets without the suffix,
// and for a sales order `serial_required`.
void product_serial_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString mode = key(args, 1).toUpper();
    const SerialScope scope =
        serialScope(client, mode, key(args, 2), key(args, 3), key(args, 4), key(args, 7), key(args, 8));
    ResultTable table;
    if (!scope.valid) {
        table = ctx.query("SELECT " + kSerialColumns + " FROM product_serial WHERE 1 = 0");
    } else {
        table = ctx.query("SELECT " + kSerialColumns + " FROM product_serial WHERE " + scope.where
                              + " ORDER BY item_no, serial_no",
                          scope.binds);
    }
    const int pallet = int(table.columns.indexOf(QStringLiteral("Pallet")));
    for (QVariantList& row : table.rows)
        row[pallet] = shownPalletValue(row.value(pallet));
    if (mode == u"S") {
        // Until the order lines are kept here, an order requires the serials it lists.
        table.columns << QStringLiteral("serial_required");
        for (QVariantList& row : table.rows)
            row << qint64(table.rows.size());
    }
    ctx.answer(table);
}

// serial_pending_get (client, mode, document, line, item, pallet, quantity, works order,
// task, activity): how many serials the line or task still requires.
void serial_pending_get(Context& ctx, const Args& args)
{
    const QString mode = key(args, 1).toUpper();
    const SerialScope scope =
        serialScope(key(args, 0), mode, key(args, 2), key(args, 3), key(args, 4), key(args, 7), key(args, 8));
    const qint64 quantity = qRound64(args.number(6, 0));
    qint64 recorded = 0;
    if (scope.valid)
        recorded = ctx.scalar("SELECT COUNT(*) FROM product_serial WHERE " + scope.where, scope.binds).toLongLong();
    ctx.answerRow({{QStringLiteral("serial_pending"), std::max<qint64>(0, quantity - recorded)}});
}

// The stored row of a serial: item_no, receipt_no, works_order, putaway_order,
// sales_order; empty when there is none.
QVariantList serialRow(Context& ctx, const QString& client, const QString& item, const QString& serial)
{
    const ResultTable rows = ctx.query("SELECT item_no, receipt_no, works_order, putaway_order, sales_order"
                                       " FROM product_serial WHERE client = ?1 AND item_no = ?2 AND serial_no = ?3",
                                       {client, item, serial});
    return rows.rows.isEmpty() ? QVariantList() : rows.rows.first();
}

// What every recording of a serial checks first; empty when it may go on.
QString serialRefusal(Context& ctx, const QString& client, const QString& item, const QString& serial)
{
    if (serial.isEmpty())
        return QStringLiteral("Please specify the serial number.");
    if (serial.size() > 20)
        return QStringLiteral("A serial number holds at most 20 characters.");
    if (!productExists(ctx, client, item))
        return QStringLiteral("Item %1 is not a product of client %2.").arg(item, client);
    return QString();
}

QVariant palletOrNull(const Args& args, int i)
{
    const QString pallet = key(args, i);
    return pallet.isEmpty() || pallet == kPalletSuffix ? QVariant() : QVariant(pallet);
}

// update_receipt_serial (client, mode, item, serial, document, line, date, supplier, works
// order, task, activity, pallet, user): a serial received on a receipt line (R), or put
// away by a put-away task (WS). A serial is received once.
void update_receipt_serial(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString mode = key(args, 1).toUpper();
    const QString item = key(args, 2);
    const QString serial = key(args, 3).toUpper();
    if (const QString refusal = serialRefusal(ctx, client, item, serial); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    const QVariantList stored = serialRow(ctx, client, item, serial);
    const QDateTime now = ctx.now();
    const QVariant user = keyOrNull(args, 12);
    if (mode == u"R") {
        if (!stored.isEmpty() && !stored.value(1).toString().isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Serial number %1 is recorded already.").arg(serial),
                                    QStringLiteral("Received on %1.").arg(stored.value(1).toString()));
        if (key(args, 4).isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Please specify the receipt."));
        ctx.upsert(QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
                   {{"client", client}, {"item_no", item}, {"serial_no", serial}, {"receipt_no", key(args, 4)},
                    {"receipt_line", key(args, 5)}, {"receipt_date", dateOrNull(ctx, args, 6, QStringLiteral("Receipt date"))}, {"supplier", keyOrNull(args, 7)},
                    {"pallet", palletOrNull(args, 11)}, {"maker", user}, {"last_update", now}});
        return ctx.answerStatus(0, QStringLiteral("Serial number %1 recorded.").arg(serial));
    }
    if (mode == u"WS") {
        if (key(args, 8).isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Please specify the works order."));
        if (!stored.isEmpty() && !stored.value(3).toString().isEmpty()
            && stored.value(3).toString().compare(key(args, 8), Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Serial number %1 is put away already.").arg(serial),
                                    QStringLiteral("Works order %1.").arg(stored.value(3).toString()));
        Columns values{{"client", client}, {"item_no", item}, {"serial_no", serial},
                       {"putaway_order", key(args, 8)}, {"putaway_task", key(args, 9)},
                       {"putaway_activity", keyOrNull(args, 10)}, {"pallet", palletOrNull(args, 11)},
                       {"maker", user}, {"last_update", now}};
        if (stored.isEmpty())
            values << std::pair{QStringLiteral("receipt_date"), dateOrNull(ctx, args, 6, QStringLiteral("Receipt date"))};
        ctx.upsert(QStringLiteral("product_serial"), {"client", "item_no", "serial_no"}, values);
        return ctx.answerStatus(0, QStringLiteral("Serial number %1 recorded.").arg(serial));
    }
    ctx.answerStatus(-1, QStringLiteral("Serials of mode %1 are not recorded here.").arg(mode));
}

// update_salesorder_serial (client, item, serial, works order, task, activity, pallet,
// user, warranty): a serial picked by a picking task, with its warranty number.
void update_salesorder_serial(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString serial = key(args, 2).toUpper();
    const QString worksOrder = key(args, 3);
    if (const QString refusal = serialRefusal(ctx, client, item, serial); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    if (worksOrder.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the works order."));
    const QVariantList stored = serialRow(ctx, client, item, serial);
    if (!stored.isEmpty() && !stored.value(2).toString().isEmpty()
        && stored.value(2).toString().compare(worksOrder, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Serial number %1 is picked already.").arg(serial),
                                QStringLiteral("Works order %1.").arg(stored.value(2).toString()));
    if (key(args, 8).size() > 20)
        return ctx.answerStatus(-1, QStringLiteral("A warranty number holds at most 20 characters."));
    ctx.upsert(QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
               {{"client", client}, {"item_no", item}, {"serial_no", serial}, {"works_order", worksOrder},
                {"task_no", key(args, 4)}, {"activity", keyOrNull(args, 5)}, {"pallet", palletOrNull(args, 6)},
                {"maker", keyOrNull(args, 7)}, {"warranty_no", keyOrNull(args, 8)}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Serial number %1 recorded.").arg(serial));
}

// update_serial_no (client, item, serial, sales order, delivery order, delivery date,
// works order, pallet, user): the serial maintenance's correction of a serial of a sales
// order. A serial the order lists under another item takes the item given.
void update_serial_no(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString item = key(args, 1);
    const QString serial = key(args, 2).toUpper();
    const QString order = key(args, 3);
    if (order.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify sales order"));
    if (const QString refusal = serialRefusal(ctx, client, item, serial); !refusal.isEmpty())
        return ctx.answerStatus(-1, refusal);
    const QVariantList stored = serialRow(ctx, client, item, serial);
    if (!stored.isEmpty() && !stored.value(4).toString().isEmpty()
        && stored.value(4).toString().compare(order, Qt::CaseInsensitive) != 0)
        return ctx.answerStatus(-1, QStringLiteral("Serial number %1 belongs to sales order %2.")
                                        .arg(serial, stored.value(4).toString()));
    if (stored.isEmpty()) {
        const ResultTable other = ctx.query("SELECT item_no FROM product_serial WHERE client = ?1 AND serial_no = ?2"
                                            " AND sales_order = ?3",
                                            {client, serial, order});
        if (other.rows.size() == 1)
            ctx.exec("UPDATE product_serial SET item_no = ?4 WHERE client = ?1 AND serial_no = ?2 AND sales_order = ?3",
                     {client, serial, order, item});
    }
    const QVariant customer = ctx.scalar("SELECT MAX(customer) FROM product_serial WHERE client = ?1 AND sales_order = ?2",
                                         {client, order});
    ctx.upsert(QStringLiteral("product_serial"), {"client", "item_no", "serial_no"},
               {{"client", client}, {"item_no", item}, {"serial_no", serial}, {"sales_order", order},
                {"customer", customer}, {"delivery_order", keyOrNull(args, 4)}, {"delivery_date", dateOrNull(ctx, args, 5, QStringLiteral("Delivery date"))},
                {"works_order", keyOrNull(args, 6)}, {"pallet", palletOrNull(args, 7)},
                {"maker", keyOrNull(args, 8)}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Serial number %1 saved.").arg(serial));
}

// delete_serial_no (client, mode, document, item, serial, user): takes the serial off
// its receipt line (R), picking (WP), put-away (WS) or sales order (S). A serial that
// nothing records any more goes; one that was picked cannot leave its receipt.
void delete_serial_no(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString mode = key(args, 1).toUpper();
    const QString document = key(args, 2);
    const QString item = key(args, 3);
    const QString serial = key(args, 4).toUpper();
    const QVariantList stored = serialRow(ctx, client, item, serial);
    if (serial.isEmpty() || stored.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Serial number %1 of item %2 is not recorded.").arg(serial, item));
    const QVariantList keys{client, item, serial};
    const QByteArray row = " WHERE client = ?1 AND item_no = ?2 AND serial_no = ?3";
    if (mode == u"R") {
        if (stored.value(1).toString().compare(document, Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Serial number %1 is not on receipt %2.").arg(serial, document));
        if (!stored.value(2).toString().isEmpty() || !stored.value(4).toString().isEmpty())
            return ctx.answerStatus(-1, QStringLiteral("Serial number %1 is picked already.").arg(serial),
                                    QStringLiteral("It stays on its receipt."));
        ctx.exec("UPDATE product_serial SET receipt_no = NULL, receipt_line = NULL, supplier = NULL" + row, keys);
    } else if (mode == u"WP") {
        ctx.exec("UPDATE product_serial SET works_order = NULL, task_no = NULL, activity = NULL, warranty_no = NULL"
                     + row,
                 keys);
    } else if (mode == u"WS") {
        ctx.exec("UPDATE product_serial SET putaway_order = NULL, putaway_task = NULL, putaway_activity = NULL" + row,
                 keys);
    } else if (mode == u"S") {
        if (stored.value(4).toString().compare(document, Qt::CaseInsensitive) != 0)
            return ctx.answerStatus(-1, QStringLiteral("Serial number %1 is not on sales order %2.").arg(serial, document));
        ctx.exec("UPDATE product_serial SET sales_order = NULL, customer = NULL, delivery_order = NULL,"
                 " delivery_date = NULL, works_order = NULL, task_no = NULL, activity = NULL" + row,
                 keys);
    } else {
        return ctx.answerStatus(-1, QStringLiteral("Serials of mode %1 are not recorded here.").arg(mode));
    }
    ctx.exec("DELETE FROM product_serial" + row
                 + " AND receipt_no IS NULL AND putaway_order IS NULL AND works_order IS NULL AND sales_order IS NULL",
             keys);
    ctx.exec("UPDATE product_serial SET maker = ?4, last_update = ?5" + row, {client, item, serial, keyOrNull(args, 5), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Serial number %1 deleted.").arg(serial));
}

// Look-up kind SALESORDER (client, order pattern, customer, -, -, status): the client's
// sales orders, of the customer when one is given, in the status unless it is blank or
// "ALL": number, customer and status. Orders of a customer are sales orders: a transfer
// order, which holds the client in the customer's place, is not one of them.
void popupSalesOrder(Context& ctx, const Args& args)
{
    const QVariant status = isWord(args, 6, "ALL") ? QVariant() : keyOrNull(args, 6);
    ctx.answerQuery("SELECT sales_order, customer AS Customer, status AS Status FROM sales_order"
                    " WHERE client = ?1 AND (?2 IS NULL OR sales_order LIKE ?2)"
                    " AND (?3 IS NULL OR (customer = ?3" SALES_ORDERS_ONLY("") "))"
                    " AND (?4 IS NULL OR status = ?4) ORDER BY sales_order",
                    {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3), status});
}

// Look-up kind DELIVERY ORDER (client, delivery-order pattern, "DO", status, customer):
// the client's delivery orders, of the customer when one is given: number, sales order,
// delivery date and customer (the despatch packing reads the customer from the fourth
// column); with "SO" (client, sales-order pattern, "SO") the sales orders that have one,
// as the delivery confirmation chooses its order.
void popupDeliveryOrder(Context& ctx, const Args& args)
{
    if (key(args, 3).compare(QStringLiteral("SO"), Qt::CaseInsensitive) == 0) {
        ctx.answerQuery("SELECT DISTINCT sales_order, customer AS Customer FROM delivery_order"
                        " WHERE client = ?1 AND (?2 IS NULL OR sales_order LIKE ?2) ORDER BY 1",
                        {key(args, 1), prefixPattern(args, 2)});
        return;
    }
    const QVariantList binds{key(args, 1), prefixPattern(args, 2), keyOrNull(args, 5)};
    const bool own = hasColumns(ctx, QStringLiteral("delivery_order"),
                                {"client", "delivery_order", "customer", "delivery_date", "sales_order"});
    ctx.answerQuery(own ? "SELECT delivery_order, sales_order, delivery_date, customer AS Customer"
                          " FROM delivery_order WHERE client = ?1 AND (?2 IS NULL OR delivery_order LIKE ?2)"
                          " AND (?3 IS NULL OR customer = ?3) ORDER BY delivery_order"
                        : "SELECT delivery_order, MAX(sales_order) AS sales_order,"
                          " MAX(delivery_date) AS delivery_date, MAX(customer) AS Customer"
                          " FROM product_serial WHERE client = ?1 AND delivery_order IS NOT NULL"
                          " AND (?2 IS NULL OR delivery_order LIKE ?2) AND (?3 IS NULL OR customer = ?3)"
                          " GROUP BY delivery_order ORDER BY delivery_order",
                    binds, {{QStringLiteral("delivery_date"), ValueKind::Date}});
}

// ---- file attachments ---------------------------------------------------------------

// file_attachment_get (document type, client, document): attachment_filename, Remark.
void file_attachment_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT file_name AS attachment_filename, remark AS Remark FROM file_attachment"
                    " WHERE doc_type = ?1 AND client = ?2 AND doc_id = ?3 ORDER BY last_update, file_name",
                    {key(args, 0), key(args, 1), key(args, 2)});
}

// file_attachment_update (user, document type, client, document, file, remark): attaches
// the file, or gives an attached one the remark. Only the reference is kept.
void file_attachment_update(Context& ctx, const Args& args)
{
    const QString docType = key(args, 1);
    const QString document = key(args, 3);
    const QString file = args.text(4).trimmed();
    if (docType.isEmpty() || document.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify company / client and document ID."));
    if (file.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the attachment file."),
                                QStringLiteral("Choose it from the file list or type its path and name."));
    if (file.size() > 255 || args.text(5).size() > 255)
        return ctx.answerStatus(-1, QStringLiteral("The file name and the remark hold at most 255 characters each."));
    ctx.upsert(QStringLiteral("file_attachment"), {"doc_type", "client", "doc_id", "file_name"},
               {{"doc_type", docType}, {"client", key(args, 2)}, {"doc_id", document}, {"file_name", file},
                {"remark", keyOrNull(args, 5)}, {"maker", keyOrNull(args, 0)}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("File attached."));
}

// file_attachment_delete (user, document type, client, document, file): removes the
// reference; the file stays where it is.
void file_attachment_delete(Context& ctx, const Args& args)
{
    const QString file = args.text(4).trimmed();
    const qint64 removed = ctx.remove(QStringLiteral("file_attachment"), {"doc_type", "client", "doc_id", "file_name"},
                                      {key(args, 1), key(args, 2), key(args, 3), file});
    if (removed == 0)
        return ctx.answerStatus(-1, QStringLiteral("The file is not attached to this document."), file);
    ctx.answerStatus(0, QStringLiteral("Attachment removed."), QStringLiteral("The file itself stays where it is."));
}

// ---- demo installation --------------------------------------------------------------

struct DemoColumn {
    const char* name;
    const char* title;
    int width;
    const char* align;
};

// Gives the layout of `gridKey` exactly these columns.
void demoDialogLayout(Context& ctx, const char* gridKey, std::initializer_list<DemoColumn> columns)
{
    const QString key = QString::fromLatin1(gridKey);
    ctx.exec("DELETE FROM grid_layout WHERE grid_key = ?1", {key});
    int colNo = 0;
    for (const DemoColumn& column : columns)
        ctx.insert(QStringLiteral("grid_layout"),
                   {{QStringLiteral("grid_key"), key}, {QStringLiteral("col_no"), ++colNo},
                    {QStringLiteral("col_name"), QString::fromLatin1(column.name)},
                    {QStringLiteral("col_title"), QString::fromLatin1(column.title)},
                    {QStringLiteral("col_width"), column.width},
                    {QStringLiteral("col_align"), QString::fromLatin1(column.align)},
                    {QStringLiteral("fixed_flag"), colNo == 1 ? QStringLiteral("Y") : QStringLiteral("N")},
                    {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")}, {QStringLiteral("changed_at"), ctx.now()}});
}

// The grid layouts of the dialogs (their columns named after the result columns, so
// that a resequenced layout moves the data too), every layout's key in the list of the
// column re-sequencing screen, a supervisor for approvals, a sales order with serials
// and a product with an attachment.
void demoSessionPopups(Context& ctx, const InstallationOptions&)
{
    demoDialogLayout(ctx, "POSTIT", {{"create_date", "Date", 16, "L"}, {"reason_code", "Reason", 12, "L"},
                               {"Remark", "Remark", 45, "L"}, {"create_by", "By", 10, "L"}});
    demoDialogLayout(ctx, "SERIALUPDATE", {{"", "#", 5, "R"}, {"Serial_No", "Serial No", 22, "L"},
                                     {"warranty_no", "Warranty No", 18, "L"}});
    demoDialogLayout(ctx, "SERIALMAINTAIN",
               {{"", "#", 4, "R"}, {"item_no", "Item", 12, "L"}, {"Serial_No", "Serial No", 16, "L"},
                {"Supplier", "Supplier", 9, "L"}, {"receipt_no", "Receipt", 12, "L"},
                {"receipt_date", "Received", 10, "C"}, {"Customer", "Customer", 9, "L"},
                {"sales_order", "Sales Order", 12, "L"}, {"delivery_order", "Delivery Order", 14, "L"},
                {"delivery_date", "Delivered", 10, "C"}, {"works_order", "Works Order", 11, "L"},
                {"Pallet", "Pallet", 11, "L"}, {"Last_Update", "Last Update", 15, "L"}, {"maker", "By", 8, "L"}});
    demoDialogLayout(ctx, "FILEATTACH", {{"attachment_filename", "File", 50, "L"}, {"Remark", "Remark", 35, "L"}});
    demoDialogLayout(ctx, "SALESORDER", {{"sales_order", "Sales Order", 14, "L"}, {"Customer", "Customer", 12, "L"},
                                   {"Status", "Status", 14, "L"}});
    demoDialogLayout(ctx, "DELIVERY ORDER", {{"delivery_order", "Delivery Order", 14, "L"}, {"sales_order", "Sales Order", 13, "L"},
                                       {"delivery_date", "Delivery Date", 13, "C"}, {"Customer", "Customer", 12, "L"}});
    ctx.exec("UPDATE grid_layout SET form_width = 6600 WHERE grid_key = 'SALESORDER'");
    ctx.exec("UPDATE grid_layout SET form_width = 8000 WHERE grid_key = 'DELIVERY ORDER'");
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq)"
             " SELECT 'GRIDCOL', grid_key, grid_key, 0 FROM grid_layout WHERE col_no = 1"
             " ON CONFLICT (param_group, param_code) DO NOTHING");

    // The storage racks of zone A take a standard pallet (the unit-of-measure set-up
    // starts from them).
    if (hasColumns(ctx, QStringLiteral("location"), {"height", "width", "depth"}))
        ctx.exec("UPDATE location SET height = 1500, width = 1200, depth = 1000"
                 " WHERE zone = 'A' AND pick_face = 'N' AND height = 0");

    // The unit-of-measure set-up's pallet.
    for (const auto& [code, description, value] :
         {std::tuple{"PALLET QTY", "Cartons a pallet holds by default", "40"},
          std::tuple{"PALLET UOM", "Unit a pallet holds by default", "CTN"}})
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
                 " VALUES (?1, ?2, ?3, 'SYSTEM', ?4) ON CONFLICT (cfg_code) DO NOTHING",
                 {QString::fromLatin1(code), QString::fromLatin1(description), QString::fromLatin1(value), ctx.now()});

    // The supervisor; his password is set by the one who sets the installation up.
    ctx.exec("INSERT INTO user_group (user_group, description, access_level) VALUES ('SUPERVISOR',"
             " 'Warehouse Supervisors', 40) ON CONFLICT (user_group) DO NOTHING");
    for (const char* menuKey : {"mnuLogin", "mnuPswd", "mnuLogout", "mnuExit", "mnuAbout", "mnuProductSerial",
                                "mnuGridTitle"})
        ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES ('SUPERVISOR', ?1)"
                 " ON CONFLICT (user_group, menu_key) DO NOTHING",
                 {QString::fromLatin1(menuKey)});
    ctx.exec("INSERT INTO app_user (user_id, user_name, user_group, language, warehouse, created_at, created_by)"
             " VALUES ('SUPER01', 'Shift Supervisor', 'SUPERVISOR', 'TORVEKA', 'WH01', ?1, 'SYSTEM')"
             " ON CONFLICT (user_id) DO NOTHING",
             {ctx.now()});

    // A sales order of the serialised televisions, received on one receipt.
    const QDate received = ctx.now().date().addDays(-7);
    for (int i = 1; i <= 3; ++i)
        ctx.insert(QStringLiteral("product_serial"),
                   {{QStringLiteral("client"), QStringLiteral("ACME")},
                    {QStringLiteral("item_no"), QStringLiteral("TV-55")},
                    {QStringLiteral("serial_no"), QStringLiteral("TV55-%1").arg(i, 4, 10, QLatin1Char('0'))},
                    {QStringLiteral("receipt_no"), QStringLiteral("RC-DEMO-01")},
                    {QStringLiteral("receipt_line"), QStringLiteral("1")},
                    {QStringLiteral("receipt_date"), received},
                    {QStringLiteral("supplier"), QStringLiteral("SUP01")},
                    {QStringLiteral("sales_order"), QStringLiteral("SO-DEMO-01")},
                    {QStringLiteral("customer"), QStringLiteral("SHOP01")},
                    {QStringLiteral("pallet"), QStringLiteral("P000000070")},
                    {QStringLiteral("maker"), QStringLiteral("SYSTEM")},
                    {QStringLiteral("last_update"), ctx.now()}});
    ctx.insert(QStringLiteral("file_attachment"),
               {{QStringLiteral("doc_type"), QStringLiteral("PRODUCT")},
                {QStringLiteral("client"), QStringLiteral("ACME")},
                {QStringLiteral("doc_id"), QStringLiteral("TV-55")},
                {QStringLiteral("file_name"), QString::fromLatin1(kDemoAttachment)},
                {QStringLiteral("remark"), QStringLiteral("Data sheet")},
                {QStringLiteral("maker"), QStringLiteral("SYSTEM")},
                {QStringLiteral("last_update"), ctx.now()}});
}

} // namespace

void registerSessionPopups()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("system_gridtitle_resequence_get"), system_gridtitle_resequence_get, read, signedOn());
    registerProcedure(QStringLiteral("system_gridtitle_resquence"), system_gridtitle_resquence, Access::Write, actor(4));
    registerProcedure(QStringLiteral("system_gridtitle_resize"), system_gridtitle_resize, Access::Write, actor(4));
    registerProcedure(QStringLiteral("user_preference_update"), user_preference_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("system_post_it_get"), system_post_it_get, read, signedOn());
    registerProcedure(QStringLiteral("system_post_it_update"), system_post_it_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("zone_location_dimension_get"), zone_location_dimension_get, read, signedOn());
    registerProcedure(QStringLiteral("attribute_series_generate"), attribute_series_generate, Access::Write, actor(22));
    registerProcedure(QStringLiteral("product_serial_get"), product_serial_get, read, signedOn());
    registerProcedure(QStringLiteral("serial_pending_get"), serial_pending_get, read, signedOn());
    registerProcedure(QStringLiteral("update_receipt_serial"), update_receipt_serial, Access::Write, actor(13));
    registerProcedure(QStringLiteral("update_salesorder_serial"), update_salesorder_serial, Access::Write, actor(8));
    registerProcedure(QStringLiteral("update_serial_no"), update_serial_no, Access::Write, actor(9));
    registerProcedure(QStringLiteral("delete_serial_no"), delete_serial_no, Access::Write, actor(6));
    registerProcedure(QStringLiteral("file_attachment_get"), file_attachment_get, read, signedOn());
    registerProcedure(QStringLiteral("file_attachment_update"), file_attachment_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("file_attachment_delete"), file_attachment_delete, Access::Write, actor(1));
    registerPopupHelpKind(QStringLiteral("SALESORDER"), popupSalesOrder);
    registerPopupHelpKind(QStringLiteral("DELIVERY ORDER"), popupDeliveryOrder);
    registerInitStep(QStringLiteral("session dialogs and pop-ups"), demoSessionPopups);
}

} // namespace server::procedures
