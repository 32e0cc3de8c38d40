// Procedures of air waybills: the header (read, save, delete, close), the rating lines,
// the charges and the other charges, the "AIRWAYBILL" look-up kind and the two
// documents' data; with the demo rows (airlines, a waybill of DEMO with lines, charges
// and other charges, grid layouts, the documents' templates).
//
// The server keeps the totals: a line's total is its chargeable weight times its rate
// (when both are numbers); the other charges due agent and due carrier are the sums of
// the other-charge lines by pay mode; the prepaid and collect totals the sums of their
// five charges; the pay-mode marks ("X") of the weight/valuation and other charges follow
// the lines. A waybill belongs to a client of the acting user's group (or to none yet),
// and once closed it refuses every change.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/ClientGroups.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <cmath>
#include <optional>

namespace server::procedures {

namespace {

using platform::ResultTable;

// The status a created waybill starts with. The header save writes it on insert only, so amending
// a waybill never sets its status back to this.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kClosed = QStringLiteral("CLOSED");
// One limit for two columns together: the generated other_charge is cut to 255 characters, and the
// typed other_charge2 may use only what the first leaves. With 200 characters generated, 55 remain
// for the typed text.
constexpr int kTextLimit = 255;

// The header's fields after the key: the argument of the save (0-based), the table's
// column, the column the read answers, and whether it is a date.
struct HeaderField {
    // Positions 0 to 2 hold the key, so the entries start at 3 and run without a gap to 44.
    int arg;
    // Spliced straight into SQL text, which is acceptable only because it is a constant of this
    // table. A value sent by the caller must go through a bind instead.
    const char* column;
    // Used as the SQL alias in the header read. It differs from the column only in its capital for
    // Status, Client and Currency; the waybill document does not use it and answers the plain
    // column names.
    const char* answered;
    // True sends the argument through dateOrNull; false stores it as text, with blank becoming
    // NULL.
    bool date;
};

// This one table drives the header read, the header save and the waybill document, so a new entry
// appears in all three. Its order is the order of the answered columns. An added argument also
// moves kHeaderUserArg and the count given to actor() at registration.
const HeaderField kHeader[] = {
    {3, "hawb_no", "hawb_no", false},
    {4, "status", "Status", false},
    {5, "agent_address", "agent_address", false},
    {6, "client", "Client", false},
    {7, "client_name", "client_name", false},
    {8, "client_address", "client_address", false},
    {9, "sales_order", "sales_order", false},
    {10, "consignee", "consignee", false},
    {11, "consignee_name", "consignee_name", false},
    {12, "consignee_address", "consignee_address", false},
    {13, "agent_info", "agent_info", false},
    {14, "agent_iata_code", "agent_iata_code", false},
    {15, "account_no", "account_no", false},
    {16, "airport_departure", "airport_departure", false},
    {17, "airport_to", "airport_to", false},
    {18, "carrier_via", "carrier_via", false},
    {19, "airport_to_2", "airport_to_2", false},
    {20, "carrier_via_2", "carrier_via_2", false},
    {21, "airport_to_3", "airport_to_3", false},
    {22, "carrier_via_3", "carrier_via_3", false},
    {23, "airport_destination", "airport_destination", false},
    {24, "requested_flight", "requested_flight", false},
    {25, "requested_date", "requested_date", true},
    {26, "accounting_info", "accounting_info", false},
    {27, "reference_no", "reference_no", false},
    {28, "shipment_info", "shipment_info", false},
    {29, "shipment_info_2", "shipment_info_2", false},
    {30, "currency", "Currency", false},
    {31, "charge_code", "charge_code", false},
    {32, "wt_val_ppd", "wt_val_ppd", false},
    {33, "wt_val_col", "wt_val_col", false},
    {34, "other_ppd", "other_ppd", false},
    {35, "other_col", "other_col", false},
    {36, "value_carriage", "value_carriage", false},
    {37, "value_custom", "value_custom", false},
    {38, "amount_insured", "amount_insured", false},
    {39, "handling_information", "handling_information", false},
    {40, "sci", "sci", false},
    {41, "behalf_shipper", "behalf_shipper", false},
    {42, "execute_date", "execute_date", true},
    {43, "execute_place", "execute_place", false},
    {44, "execute_by", "execute_by", false},
};
// The position just after the last header entry: 3 key values plus 42 entries put the user at
// index 45, the 46th argument.
constexpr int kHeaderUserArg = 45;

// The charges the user types, in the order of the charge save's arguments.
const char* const kCharges[] = {"weight_charge_ppd",    "weight_charge_col",      "valuation_charge_ppd",
                                "valuation_charge_col", "tax_ppd",                "tax_col",
                                "etc_agent_charge_ppd", "etc_agent_charge_col",   "etc_carrier_charge_ppd",
                                "etc_carrier_charge_col"};

// Names the columns the header save must skip. Their arguments still occupy positions 4 and 32 to
// 35, so the arguments after them keep their places although these values are ignored.
bool isServerKept(const char* column)
{
    // Wrapping the pointer in a QByteArray makes the comparisons below compare characters; two
    // const char pointers compared with == would compare addresses.
    const QByteArray c(column);
    return c == "status" || c == "wt_val_ppd" || c == "wt_val_col" || c == "other_ppd" || c == "other_col";
}

// The three key texts of a call.
struct Key {
    QString airline;
    QString country;
    QString number;
    // The order must match ?1, ?2 and ?3 in kKeyWhere. Queries append their own values after
    // these, so the first extra placeholder is ?4.
    QVariantList binds() const { return {airline, country, number}; }
    // For messages only, for example MH-MY-23212345; no query uses this joined form.
    QString shown() const { return airline + u'-' + country + u'-' + number; }
};

Key keyOf(const Args& args)
{
    return {key(args, 0), key(args, 1), key(args, 2)};
}

// Needs the alias w on the table that holds the key, and k.binds() as the first three values. The
// UPDATE statements name no alias and therefore spell out their own WHERE.
const QByteArray kKeyWhere = " WHERE w.airline = ?1 AND w.country = ?2 AND w.awb_no = ?3";

// The stored waybill's client and status, its row locked until the call ends.
struct Waybill {
    // Stays false when the query finds no row, which covers both a key that does not exist and a
    // waybill the group filter hides.
    bool found = false;
    QString client;
    QString status;
};

// Every change except the header save starts here. The group filter is part of the query, so
// another group's waybill comes back as not found and the caller's refusal does not reveal that it
// exists. The lock also keeps the status just read valid until the change is written, and makes
// the drawing of line numbers safe against a parallel call.
Waybill lockWaybill(Context& ctx, const Key& k)
{
    Waybill w;
    const ResultTable rows = ctx.query("SELECT w.client, w.status FROM airwaybill w" + kKeyWhere
                                           + groupClause("w.client", 4) + ctx.forUpdate(),
                                       k.binds() + QVariantList{groupFilter(ctx)});
    if (rows.rows.isEmpty())
        return w;
    w.found = true;
    w.client = rows.rows.first().value(0).toString();
    w.status = rows.rows.first().value(1).toString();
    return w;
}

// Ignores case, so a stored "Closed" blocks changes just as "CLOSED" does. An empty or NULL status
// counts as open.
bool isClosed(const Waybill& w)
{
    return w.status.compare(kClosed, Qt::CaseInsensitive) == 0;
}

// The refusal of a change to a waybill that is missing or closed; true when refused.
bool refuseChange(Context& ctx, const Key& k, const Waybill& w)
{
    // Reached for callers that pass the result of lockWaybill. The header save builds its Waybill
    // with found set to true, so there only the closed test below can refuse.
    if (!w.found) {
        ctx.answerStatus(-1, QStringLiteral("Air waybill %1 not found.").arg(k.shown()),
                         QStringLiteral("Please save the header first."));
        return true;
    }
    // The answer has already been given when this returns true, so the caller must simply return
    // without writing or answering again.
    if (isClosed(w)) {
        ctx.answerStatus(-1, QStringLiteral("Air waybill %1 is closed.").arg(k.shown()),
                         QStringLiteral("A closed air waybill cannot be changed."));
        return true;
    }
    return false;
}

// A number typed as text ("12.5"), or nothing.
std::optional<double> numberIn(const QVariant& value)
{
    bool ok = false;
    const double n = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

// A sum kept as a NUMERIC: whole when it is whole, rounded to 4 places otherwise.
QVariant amount(double sum)
{
    // Rounding to four places removes binary noise from the sums: 0.1 + 0.2 becomes 0.3 again. A
    // result such as 375.0 is then returned as the integer 375, while 477.5 stays a double.
    const double rounded = std::round(sum * 10000.0) / 10000.0;
    // The 1e15 bound keeps the conversion within the range of qlonglong; larger whole sums are
    // returned as doubles.
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15)
        return qlonglong(rounded);
    return rounded;
}

// Everything the server keeps of a waybill, from its lines and its typed charges.
void recomputeTotals(Context& ctx, const Key& k)
{
    // Reads everything back from the tables, so it must run after the caller's own writes. It
    // checks neither group nor status; callers have done that before writing. Of the rating lines
    // only the pay mode is read: their line totals do not enter the waybill's totals, which start
    // from the typed weight charge.
    const ResultTable lines = ctx.query("SELECT w.pay_mode FROM airwaybill_detail w" + kKeyWhere, k.binds());
    bool linePrepaid = false;
    bool lineCollect = false;
    for (const QVariantList& row : lines.rows) {
        (row.value(0).toString() == u"C" ? lineCollect : linePrepaid) = true;
    }
    // The line order matters for the text built below, which would otherwise change its order from
    // one save to the next.
    const ResultTable others = ctx.query("SELECT w.charge_code, w.amount, w.pay_mode, w.due_to"
                                         " FROM airwaybill_etc_charge w" + kKeyWhere + " ORDER BY w.line_no",
                                         k.binds());
    // Starts at zero for all four sums, so a combination without lines is written as 0 once the
    // waybill has at least one other charge.
    double due[2][2] = {{0, 0}, {0, 0}}; // [agent, carrier][prepaid, collect]
    bool otherPrepaid = false;
    bool otherCollect = false;
    QStringList described;
    for (const QVariantList& row : others.rows) {
        // Only an exact "C" means collect, and in the next column carrier; anything else falls to
        // prepaid and agent. This agrees with the values the save writes, which are P or C and A
        // or C.
        const bool collect = row.value(2).toString() == u"C";
        const bool carrier = row.value(3).toString() == u"C";
        // The two flags pick the cell. The demo's 50 due agent, prepaid, goes to due[0][0], and
        // its 30 due carrier, prepaid, goes to due[1][0].
        due[carrier ? 1 : 0][collect ? 1 : 0] += row.value(1).toDouble();
        (collect ? otherCollect : otherPrepaid) = true;
        // One arg() call with four texts replaces all places in a single pass, so a percent sign
        // inside a charge code is not taken for a placeholder. A charge reads like "AWC: 50 PPD
        // (agent)".
        described << QStringLiteral("%1: %2 %3%4")
                         .arg(row.value(0).toString().trimmed(), row.value(1).toString(),
                              collect ? QStringLiteral("COL") : QStringLiteral("PPD"),
                              carrier ? QStringLiteral(" (carrier)") : QStringLiteral(" (agent)"));
    }
    // The selected order alternates prepaid and collect, so in the sums below even positions are
    // prepaid and odd ones collect. Changing the order here would silently swap the totals.
    const ResultTable typed = ctx.query("SELECT w.weight_charge_ppd, w.weight_charge_col, w.valuation_charge_ppd,"
                                        " w.valuation_charge_col, w.tax_ppd, w.tax_col FROM airwaybill w" + kKeyWhere,
                                        k.binds());
    // value(0) gives an empty list when there is no row, and the missing values then count as 0,
    // so no index check is needed.
    const QVariantList t = typed.rows.value(0);
    // With other-charge lines the dues are theirs; without, the typed dues stay.
    QVariantList dues;
    // The list has the same order in both branches: agent prepaid, agent collect, carrier prepaid,
    // carrier collect. The sums and the UPDATE rely on that order.
    if (!others.rows.isEmpty()) {
        dues = {amount(due[0][0]), amount(due[0][1]), amount(due[1][0]), amount(due[1][1])};
    } else {
        // Reads the stored dues so that the UPDATE, which always sets these four columns, writes
        // the same values back instead of clearing them.
        dues = ctx.query("SELECT w.etc_agent_charge_ppd, w.etc_agent_charge_col, w.etc_carrier_charge_ppd,"
                         " w.etc_carrier_charge_col FROM airwaybill w" + kKeyWhere,
                         k.binds())
                   .rows.value(0);
    }
    // Weight, valuation and tax charges plus the two dues of the same pay mode. For the demo
    // waybill: 375 + 0 + 22.5 + 50 + 30 = 477.5 prepaid, and nothing collect. NULL charges count
    // as 0.
    const double prepaid = t.value(0).toDouble() + t.value(2).toDouble() + t.value(4).toDouble()
                           + dues.value(0).toDouble() + dues.value(2).toDouble();
    const double collect = t.value(1).toDouble() + t.value(3).toDouble() + t.value(5).toDouble()
                           + dues.value(1).toDouble() + dues.value(3).toDouble();
    // Returns NULL rather than leaving the column out, so a mark disappears when the last line of
    // its pay mode is deleted or changed.
    auto mark = [](bool on) { return on ? QVariant(QStringLiteral("X")) : QVariant(); };
    // Placeholders ?4 to ?14 follow the order of the list below, so a new column needs its value
    // at the same position. The weight, valuation and tax charges are not set here. The
    // descriptions are joined one per line and cut to the text limit; without other charges the
    // column becomes NULL.
    ctx.exec("UPDATE airwaybill SET etc_agent_charge_ppd = ?4, etc_agent_charge_col = ?5,"
             " etc_carrier_charge_ppd = ?6, etc_carrier_charge_col = ?7, total_ppd = ?8, total_col = ?9,"
             " wt_val_ppd = ?10, wt_val_col = ?11, other_ppd = ?12, other_col = ?13, other_charge = ?14"
             " WHERE airline = ?1 AND country = ?2 AND awb_no = ?3",
             k.binds()
                 + QVariantList{dues.value(0), dues.value(1), dues.value(2), dues.value(3), amount(prepaid),
                                amount(collect), mark(linePrepaid), mark(lineCollect), mark(otherPrepaid),
                                mark(otherCollect),
                                described.isEmpty() ? QVariant() : QVariant(described.join(u'\n').left(kTextLimit))});
}

// The next line number of a waybill's lines in `table`, drawn once the waybill's row is
// locked.
qint64 nextLine(Context& ctx, const char* table, const Key& k)
{
    return ctx.scalar(QByteArray("SELECT COALESCE(MAX(w.line_no), 0) + 1 FROM ") + table + " w" + kKeyWhere, k.binds())
        .toLongLong();
}

// A line number argument: 0 for a new line (blank), -1 for one that is no positive
// whole number.
qint64 lineNumber(const Args& args, int i)
{
    // Parsed as a double so that a whole number written as "2.0" is accepted as 2, while "2.5" and
    // "abc" give -1. A typed "0" also gives -1: only blank means a new line, although the result
    // for blank is 0.
    const QString text = key(args, i);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double n = text.toDouble(&ok);
    // The tests come before the cast: the bound of 1e9 rules out values too large to be a line
    // number, and infinity with them.
    return ok && n >= 1 && n == std::floor(n) && n < 1e9 ? qint64(n) : -1;
}

QString payMode(const Args& args, int i)
{
    // Anything but C, blank included, is stored as prepaid, so a line always has one of the two
    // modes that the totals distinguish.
    const QString mode = key(args, i).toUpper();
    return mode == u"C" ? mode : QStringLiteral("P");
}

// Needed for the header save because that call can create a row. The other changes only look a
// waybill up, and are refused when the key finds none.
bool isKeyComplete(Context& ctx, const Key& k)
{
    if (k.airline.isEmpty() || k.country.isEmpty() || k.number.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the airline, the country and the air waybill number."));
        return false;
    }
    return true;
}

// ---- header ------------------------------------------------------------------------------

// airwaybill_master_get (airline, country, number): the header, its charges' totals.
void airwaybill_master_get(Context& ctx, const Args& args)
{
    // The column list is built from kHeader, in its order, after the three key columns.
    QByteArray select = "SELECT w.airline, w.country, w.awb_no";
    for (const HeaderField& f : kHeader)
        select += QByteArray(", w.") + f.column + " AS " + f.answered;
    // The 4 given to groupClause is the number of the placeholder that groupFilter's value fills,
    // right after the three key values. A waybill hidden by the filter gives an empty result, not
    // an error.
    ctx.answerQuery(select + " FROM airwaybill w" + kKeyWhere + groupClause("w.client", 4),
                    keyOf(args).binds() + QVariantList{groupFilter(ctx)});
}

// airwaybill_master_update (the 46 values of the header): creates the waybill in
// "DATA ENTRY" or amends it while it is open. The status and the pay-mode marks are the
// server's: what the screen sends back of them is not taken.
void airwaybill_master_update(Context& ctx, const Args& args)
{
    // All checks on the sent values come first, then the stored row is read and locked, and only
    // then is anything written. Each refusal answers and returns, so a refused save leaves the
    // tables untouched.
    const Key k = keyOf(args);
    if (!isKeyComplete(ctx, k))
        return;
    // Airlines are rows of the parameter table, in the group AIRLINE, not a table of their own.
    if (!anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'AIRLINE' AND param_code = ?1", {k.airline})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Airline %1.").arg(k.airline),
                         QStringLiteral("Choose an airline from the list."));
        return;
    }
    // Blank is allowed: a waybill may be saved before its client is known. A given client must
    // exist and pass the group filter, so a waybill cannot be handed to another group's client.
    const QString client = key(args, 6);
    const QVariant group = groupFilter(ctx);
    if (!client.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM client c WHERE c.client = ?1" + groupClause("c.client", 2), {client, group})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Client Code."), QStringLiteral("Choose one of your clients."));
        return;
    }
    // Customers are kept per client, so a consignee can only be checked together with one. A
    // consignee without a client is therefore refused, even if some client has a customer of that
    // code.
    const QString consignee = key(args, 10);
    if (!consignee.isEmpty()
        && (client.isEmpty()
            || !anyRow(ctx, "SELECT 1 FROM customer WHERE client = ?1 AND customer = ?2", {client, consignee}))) {
        ctx.answerStatus(-1, QStringLiteral("Invalid Consignee."),
                         QStringLiteral("%1 is not a customer of %2.").arg(consignee, client));
        return;
    }
    const QString user = makerOf(ctx, args, kHeaderUserArg);
    // Holds neither key nor status nor creation columns. The two write paths below add what each
    // needs, so an amendment does not touch who created the waybill or when.
    Columns values;
    for (const HeaderField& f : kHeader) {
        // Skipping these keeps a screen that sends "CLOSED" or an old mark from changing them by a
        // header save.
        if (isServerKept(f.column))
            continue;
        QVariant v;
        if (f.date) {
            v = dateOrNull(ctx, args, f.arg, QString::fromLatin1(f.answered));
        } else {
            const QString text = args.isNull(f.arg) ? QString() : args.text(f.arg);
            // Blank text becomes NULL. Other text is stored without trimming here, since the
            // addresses hold several lines.
            v = text.trimmed().isEmpty() ? QVariant() : QVariant(text);
        }
        values.append({QLatin1String(f.column), v});
    }
    values.append({QStringLiteral("changed_by"), user});
    values.append({QStringLiteral("changed_at"), ctx.now()});

    // Another group's waybill under that key is not shown, yet the key is taken.
    const ResultTable stored = ctx.query("SELECT w.client, w.status FROM airwaybill w" + kKeyWhere + ctx.forUpdate(),
                                         k.binds());
    const Columns keyColumns{{QStringLiteral("airline"), k.airline},
                             {QStringLiteral("country"), k.country},
                             {QStringLiteral("awb_no"), k.number}};
    // The row was read without the group filter. With the filter, another group's waybill would
    // look like a free key and the code would go on to insert a second row for it.
    if (!stored.rows.isEmpty()) {
        // Built by hand because lockWaybill would hide another group's row, which must be told
        // apart here from a missing one.
        Waybill w{true, stored.rows.first().value(0).toString(), stored.rows.first().value(1).toString()};
        // Tests the stored client, while the check further up tests the one being sent; without
        // this, a user could take over a waybill by naming a client of their own. A waybill with
        // no client yet passes. It comes before the closed test, so another group does not learn
        // the status.
        if (!w.client.isEmpty() && !anyRow(ctx, "SELECT 1 FROM client c WHERE c.client = ?1" + groupClause("c.client", 2),
                                           {w.client, group})) {
            ctx.answerStatus(-1, QStringLiteral("Air waybill %1 belongs to another client.").arg(k.shown()));
            return;
        }
        if (refuseChange(ctx, k, w))
            return;
        // The row is known to exist and is locked, so this amends it.
        ctx.upsert(QStringLiteral("airwaybill"), {"airline", "country", "awb_no"}, keyColumns + values);
        recomputeTotals(ctx, k);
        ctx.answerStatus(0, QStringLiteral("Air waybill %1 saved.").arg(k.shown()));
        return;
    }
    // Creation sets the status and the creator next to the same values an amendment writes.
    ctx.insert(QStringLiteral("airwaybill"), keyColumns
                                                 + Columns{{QStringLiteral("status"), kDataEntry},
                                                           {QStringLiteral("created_by"), user},
                                                           {QStringLiteral("created_at"), ctx.now()}}
                                                 + values);
    // With no lines yet this writes both totals as 0 and leaves the marks NULL, so the totals are
    // filled from the start.
    recomputeTotals(ctx, k);
    ctx.answerStatus(0, QStringLiteral("Air waybill %1 created.").arg(k.shown()));
}

// airwaybill_master_delete (airline, country, number, user): the waybill with its lines
// and other charges, while open.
void airwaybill_master_delete(Context& ctx, const Args& args)
{
    const Key k = keyOf(args);
    // The lock is taken inside the call, before the test, so the waybill cannot be closed by
    // another call between the test and the delete.
    if (refuseChange(ctx, k, lockWaybill(ctx, k)))
        return;
    // The lines go before the header, so no step leaves lines whose waybill is gone. All three
    // tables share the same key columns, and removing by these three alone takes every line.
    for (const char* table : {"airwaybill_etc_charge", "airwaybill_detail", "airwaybill"})
        ctx.remove(QLatin1String(table), {"airline", "country", "awb_no"}, k.binds());
    ctx.answerStatus(0, QStringLiteral("Air waybill %1 deleted.").arg(k.shown()));
}

// airwaybill_close (airline, country, number, user): an open waybill with at least one
// rating line becomes "CLOSED".
void airwaybill_close(Context& ctx, const Args& args)
{
    // Closing goes through the same refusal as any other change, so closing twice is answered as
    // an error. No procedure here sets the status back to open.
    const Key k = keyOf(args);
    if (refuseChange(ctx, k, lockWaybill(ctx, k)))
        return;
    // Looks at the rating lines only; other charges alone do not let a waybill be closed. The
    // group needs no second check, as lockWaybill has applied it.
    if (!anyRow(ctx, "SELECT 1 FROM airwaybill_detail w" + kKeyWhere, k.binds())) {
        ctx.answerStatus(-1, QStringLiteral("Air waybill %1 has no rating line.").arg(k.shown()),
                         QStringLiteral("Please enter its rating lines before closing it."));
        return;
    }
    // The totals are not recomputed, because each change to lines or charges has already done so.
    ctx.exec("UPDATE airwaybill SET status = ?4, changed_by = ?5, changed_at = ?6"
             " WHERE airline = ?1 AND country = ?2 AND awb_no = ?3",
             k.binds() + QVariantList{kClosed, makerOf(ctx, args, 3), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Air waybill %1 closed.").arg(k.shown()));
}

// ---- rating lines ------------------------------------------------------------------------

// airwaybill_detail_get (airline, country, number): the lines by position: line, pieces,
// gross weight, unit, rate class, item, chargeable weight, rate, total, goods, pay mode.
void airwaybill_detail_get(Context& ctx, const Args& args)
{
    // The join brings in the waybill under the alias w, which kKeyWhere needs, and its client, on
    // which the group filter works.
    ctx.answerQuery("SELECT d.line_no, d.pieces, d.gross_weight, d.weight_unit, d.rate_class, d.item_no,"
                    " d.charge_weight, d.rate, d.line_total, d.nature_of_goods, d.pay_mode"
                    " FROM airwaybill_detail d JOIN airwaybill w ON w.airline = d.airline"
                    " AND w.country = d.country AND w.awb_no = d.awb_no"
                        + kKeyWhere + groupClause("w.client", 4) + " ORDER BY d.line_no",
                    keyOf(args).binds() + QVariantList{groupFilter(ctx)});
}

// airwaybill_detail_update (key, line, pieces, gross weight, unit, rate class, item,
// chargeable weight, rate, goods, pay mode, user): a new line (blank line number) or an
// amendment; the line's total follows.
void airwaybill_detail_update(Context& ctx, const Args& args)
{
    const Key k = keyOf(args);
    if (refuseChange(ctx, k, lockWaybill(ctx, k)))
        return;
    // Blank gives 0 and leads to an insert below; a positive number must name an existing line.
    const qint64 line = lineNumber(args, 3);
    if (line < 0) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 is not a line number.").arg(key(args, 3)));
        return;
    }
    // Weight and rate are kept as typed text, not passed through numberOrNull like the pieces and
    // the gross weight, so a rate given in words can be stored.
    const QVariant chargeWeight = keyOrNull(args, 9);
    const QVariant rate = keyOrNull(args, 10);
    const std::optional<double> w = numberIn(chargeWeight);
    const std::optional<double> r = numberIn(rate);
    // A chargeable weight of 250 at 1.5 gives 375. If either is blank or not a number the total is
    // NULL, which also clears the total an amended line had before.
    const QVariant total = w && r ? amount(*w * *r) : QVariant();
    const Columns values{{QStringLiteral("pieces"), numberOrNull(ctx, args, 4, QStringLiteral("The pieces"))},
                         {QStringLiteral("gross_weight"), numberOrNull(ctx, args, 5, QStringLiteral("The gross weight"))},
                         {QStringLiteral("weight_unit"), keyOrNull(args, 6)},
                         {QStringLiteral("rate_class"), keyOrNull(args, 7)},
                         {QStringLiteral("item_no"), keyOrNull(args, 8)},
                         {QStringLiteral("charge_weight"), chargeWeight},
                         {QStringLiteral("rate"), rate},
                         {QStringLiteral("line_total"), total},
                         {QStringLiteral("nature_of_goods"), keyOrNull(args, 11)},
                         {QStringLiteral("pay_mode"), payMode(args, 12)},
                         {QStringLiteral("changed_by"), makerOf(ctx, args, 13)},
                         {QStringLiteral("changed_at"), ctx.now()}};
    const Columns keyColumns{{QStringLiteral("airline"), k.airline},
                             {QStringLiteral("country"), k.country},
                             {QStringLiteral("awb_no"), k.number}};
    // The number is drawn while the waybill's row is still locked from the check above.
    if (line == 0) {
        ctx.insert(QStringLiteral("airwaybill_detail"),
                   keyColumns + Columns{{QStringLiteral("line_no"), nextLine(ctx, "airwaybill_detail", k)}} + values);
    } else if (!anyRow(ctx, "SELECT 1 FROM airwaybill_detail w" + kKeyWhere + " AND w.line_no = ?4",
                       k.binds() + QVariantList{line})) {
        // An unknown number is refused here and not created, unlike in the save of other charges,
        // where a given number makes the line.
        ctx.answerStatus(-1, QStringLiteral("Air waybill %1 has no line %2.").arg(k.shown()).arg(line));
        return;
    } else {
        ctx.upsert(QStringLiteral("airwaybill_detail"), {"airline", "country", "awb_no", "line_no"},
                   keyColumns + Columns{{QStringLiteral("line_no"), line}} + values);
    }
    // Needed even when only the pay mode changed, as the weight and valuation marks follow from
    // the lines' modes.
    recomputeTotals(ctx, k);
    ctx.answerStatus(0, QStringLiteral("Line saved."));
}

// The delete of one numbered line of `table`, the totals recomputed.
void deleteLine(Context& ctx, const Args& args, const char* table)
{
    // Shared by rating lines and other charges, which have the same key columns. The table name is
    // a constant given by the two wrappers.
    const Key k = keyOf(args);
    if (refuseChange(ctx, k, lockWaybill(ctx, k)))
        return;
    const qint64 line = lineNumber(args, 3);
    // Blank (0) and invalid (-1) numbers are stopped before the remove. A valid number that
    // removes no row gets the same answer, so nothing is reported as deleted that was not there.
    if (line <= 0
        || ctx.remove(QLatin1String(table), {"airline", "country", "awb_no", "line_no"}, k.binds() + QVariantList{line})
               == 0) {
        ctx.answerStatus(-1, QStringLiteral("Please choose the line to delete."));
        return;
    }
    // Must follow the remove, since the sums and marks are taken from the lines that remain.
    recomputeTotals(ctx, k);
    ctx.answerStatus(0, QStringLiteral("Line %1 deleted.").arg(line));
}

void airwaybill_detail_delete(Context& ctx, const Args& args)
{
    deleteLine(ctx, args, "airwaybill_detail");
}

// ---- charges -----------------------------------------------------------------------------

// airwaybill_charge_get (airline, country, number): the ten charges, both totals and the
// two other-charges texts.
void airwaybill_charge_get(Context& ctx, const Args& args)
{
    // Each name ends with a comma, as the fixed columns appended below always follow.
    QByteArray select = "SELECT";
    for (const char* c : kCharges)
        select += QByteArray(" w.") + c + ",";
    ctx.answerQuery(select + " w.total_ppd, w.total_col, w.other_charge, w.other_charge2 FROM airwaybill w"
                        + kKeyWhere + groupClause("w.client", 4),
                    keyOf(args).binds() + QVariantList{groupFilter(ctx)});
}

// airwaybill_charge_update (key, the ten charges, the second other-charges text, user).
// The dues of other-charge lines are theirs: typed dues are kept only while the waybill
// has no other-charge line.
void airwaybill_charge_update(Context& ctx, const Args& args)
{
    const Key k = keyOf(args);
    if (refuseChange(ctx, k, lockWaybill(ctx, k)))
        return;
    // The SET text and the binds grow together: each placeholder number is taken from the size of
    // the list just before its value is appended. With three key values the charges get ?4 to ?13,
    // then come ?14, ?15 and ?16. Appending a value before its text would shift the numbers.
    QByteArray set;
    QVariantList binds = k.binds();
    // The 10 must equal the size of kCharges, and arguments 3 to 12 follow its order. The text at
    // 13 and the user at 14 come right after.
    for (int i = 0; i < 10; ++i) {
        set += QByteArray(i ? ", " : "") + kCharges[i] + " = ?" + QByteArray::number(binds.size() + 1);
        binds << numberOrNull(ctx, args, 3 + i, QString::fromLatin1(kCharges[i]));
    }
    const QString second = args.isNull(13) ? QString() : args.text(13);
    // Measured against the stored generated text; a NULL there counts as length 0 and leaves all
    // 255 characters. The max() below keeps a longer stored text from giving a negative room in
    // the test and the message.
    const int room = kTextLimit - int(ctx.scalar("SELECT w.other_charge FROM airwaybill w" + kKeyWhere, k.binds())
                                          .toString()
                                          .size());
    if (second.size() > std::max(0, room)) {
        // The text is refused rather than cut, unlike the generated one, so that nothing typed is
        // lost unnoticed. This happens before the UPDATE, so the ten charges are not saved either.
        ctx.answerStatus(-1, QStringLiteral("The other charges hold at most %1 characters.").arg(kTextLimit),
                         QStringLiteral("Maximum characters = %1").arg(std::max(0, room)));
        return;
    }
    set += ", other_charge2 = ?" + QByteArray::number(binds.size() + 1);
    binds << (second.trimmed().isEmpty() ? QVariant() : QVariant(second));
    set += ", changed_by = ?" + QByteArray::number(binds.size() + 1);
    binds << makerOf(ctx, args, 14);
    set += ", changed_at = ?" + QByteArray::number(binds.size() + 1);
    binds << ctx.now();
    ctx.exec("UPDATE airwaybill SET " + set + " WHERE airline = ?1 AND country = ?2 AND awb_no = ?3", binds);
    // Runs after the UPDATE, so the totals include the new charges. If the waybill has
    // other-charge lines, the four dues just written are replaced here by the sums of those lines.
    recomputeTotals(ctx, k);
    ctx.answerStatus(0, QStringLiteral("Charges saved."));
}

// ---- other charges -----------------------------------------------------------------------

// airwaybill_etc_charge_get (airline, country, number): line, code, amount, pay mode,
// due to.
void airwaybill_etc_charge_get(Context& ctx, const Args& args)
{
    // Joined to the waybill for the same reason as the rating lines: key condition and group
    // filter both work on w.
    ctx.answerQuery("SELECT e.line_no, e.charge_code, e.amount, e.pay_mode, e.due_to"
                    " FROM airwaybill_etc_charge e JOIN airwaybill w ON w.airline = e.airline"
                    " AND w.country = e.country AND w.awb_no = e.awb_no"
                        + kKeyWhere + groupClause("w.client", 4) + " ORDER BY e.line_no",
                    keyOf(args).binds() + QVariantList{groupFilter(ctx)});
}

// airwaybill_etc_charge_update (key, line, code, amount, pay mode, due to, user): the
// line given (made when new) or the next line for a blank number.
void airwaybill_etc_charge_update(Context& ctx, const Args& args)
{
    const Key k = keyOf(args);
    if (refuseChange(ctx, k, lockWaybill(ctx, k)))
        return;
    // Not const: a blank number gives 0, which is replaced by the next free one below once the
    // other arguments have passed.
    qint64 line = lineNumber(args, 3);
    if (line < 0) {
        ctx.answerStatus(-1, QStringLiteral("Line %1 is not a line number.").arg(key(args, 3)));
        return;
    }
    if (key(args, 4).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the charge code."));
        return;
    }
    const QVariant value = numberOrNull(ctx, args, 5, QStringLiteral("The amount"));
    // An amount is required because the line enters the sums of the dues; a missing one would
    // count silently as 0.
    if (value.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the amount."));
        return;
    }
    if (line == 0)
        line = nextLine(ctx, "airwaybill_etc_charge", k);
    // One call serves both cases: an existing number is overwritten, a new one is created, even if
    // it leaves a gap. The code is stored in capitals, and any due-to other than C becomes A.
    ctx.upsert(QStringLiteral("airwaybill_etc_charge"), {"airline", "country", "awb_no", "line_no"},
               Columns{{QStringLiteral("airline"), k.airline},
                       {QStringLiteral("country"), k.country},
                       {QStringLiteral("awb_no"), k.number},
                       {QStringLiteral("line_no"), line},
                       {QStringLiteral("charge_code"), key(args, 4).toUpper()},
                       {QStringLiteral("amount"), value},
                       {QStringLiteral("pay_mode"), payMode(args, 6)},
                       {QStringLiteral("due_to"), key(args, 7).toUpper() == u"C" ? QStringLiteral("C") : QStringLiteral("A")},
                       {QStringLiteral("changed_by"), makerOf(ctx, args, 8)},
                       {QStringLiteral("changed_at"), ctx.now()}});
    recomputeTotals(ctx, k);
    ctx.answerStatus(0, QStringLiteral("Other charge saved."));
}

void airwaybill_etc_charge_delete(Context& ctx, const Args& args)
{
    deleteLine(ctx, args, "airwaybill_etc_charge");
}

// ---- look-up and documents ---------------------------------------------------------------

// "AIRWAYBILL" look-up: 1 airline, 2 country (each a filter when given), 3 the number
// typed so far.
void popupAirWaybill(Context& ctx, const Args& args)
{
    // Each condition is passed over when its value is NULL, so a blank airline or country does not
    // narrow the list. The group filter has no such way out in this text and sits at ?4, after the
    // three search values. The six columns come in the order of the "AIRWAYBILL" grid layout set
    // up below.
    ctx.answer(capped(ctx.query("SELECT w.awb_no AS \"Air Waybill\", w.airline AS Airline, w.country AS Country,"
                                " w.client AS Client, w.status AS Status, w.airport_destination AS Destination"
                                " FROM airwaybill w WHERE (?1 IS NULL OR w.airline = ?1)"
                                " AND (?2 IS NULL OR w.country = ?2) AND (?3 IS NULL OR w.awb_no LIKE ?3)"
                                    + groupClause("w.client", 4) + " ORDER BY w.awb_no",
                                {keyOrNull(args, 1), keyOrNull(args, 2), prefixPattern(args, 3), groupFilter(ctx)})));
}

// rpt_airwaybill (airline, country, number): the waybill with one row per rating line.
void rpt_airwaybill(Context& ctx, const Args& args)
{
    // Takes the plain column names, without the aliases of the header read, so the document gets
    // client and currency in small letters.
    QByteArray select = "SELECT w.airline, w.country, w.awb_no";
    for (const HeaderField& f : kHeader)
        select += QByteArray(", w.") + f.column;
    for (const char* c : kCharges)
        select += QByteArray(", w.") + c;
    // The left join keeps a waybill without rating lines: it gives one row with the line columns
    // NULL. With lines, the header and charges are repeated in each row.
    ctx.answerQuery(select + ", w.total_ppd, w.total_col, w.other_charge, w.other_charge2,"
                             " d.line_no, d.pieces, d.gross_weight, d.weight_unit, d.rate_class, d.item_no,"
                             " d.charge_weight, d.rate, d.line_total, d.nature_of_goods, d.pay_mode"
                             " FROM airwaybill w LEFT JOIN airwaybill_detail d ON d.airline = w.airline"
                             " AND d.country = w.country AND d.awb_no = w.awb_no"
                        + kKeyWhere + groupClause("w.client", 4) + " ORDER BY d.line_no",
                    keyOf(args).binds() + QVariantList{groupFilter(ctx)});
}

// rpt_airwaybill_charges (airline, country, number): the charges sheet, one row per
// other charge.
void rpt_airwaybill_charges(Context& ctx, const Args& args)
{
    QByteArray select = "SELECT w.airline, w.country, w.awb_no, w.client, w.consignee, w.currency, w.status";
    for (const char* c : kCharges)
        select += QByteArray(", w.") + c;
    // Here too the left join answers one row, with empty charge columns, for a waybill that has no
    // other charges.
    ctx.answerQuery(select + ", w.total_ppd, w.total_col, e.line_no, e.charge_code, e.amount, e.pay_mode,"
                             " e.due_to FROM airwaybill w LEFT JOIN airwaybill_etc_charge e"
                             " ON e.airline = w.airline AND e.country = w.country AND e.awb_no = w.awb_no"
                        + kKeyWhere + groupClause("w.client", 4) + " ORDER BY e.line_no",
                    keyOf(args).binds() + QVariantList{groupFilter(ctx)});
}

// ---- demo installation -------------------------------------------------------------------

void demoAirWaybills(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    addParameters(ctx, QStringLiteral("AIRLINE"),
                  {{"MH", "Malaysia Airlines", "232"}, {"SQ", "Singapore Airlines", "618"}, {"CX", "Cathay Pacific", "160"}});
    const Key k{QStringLiteral("MH"), QStringLiteral("MY"), QStringLiteral("23212345")};
    // Totals, dues, marks and the other-charges text are not in the column list; the recomputation
    // at the end of the demo rows fills them.
    addRowsIfMissing(
        ctx, QStringLiteral("airwaybill"), {"airline", "country", "awb_no"},
        {"airline", "country", "awb_no", "hawb_no", "status", "agent_address", "client", "client_name", "client_address",
         "consignee", "consignee_name", "consignee_address", "agent_info", "agent_iata_code", "account_no",
         "airport_departure", "airport_to", "carrier_via", "airport_destination", "requested_flight", "requested_date",
         "currency", "charge_code", "value_carriage", "value_custom", "amount_insured", "handling_information", "sci",
         "behalf_shipper", "execute_date", "execute_place", "execute_by", "weight_charge_ppd", "valuation_charge_ppd",
         "tax_ppd", "created_by", "created_at"},
        {{k.airline, k.country, k.number, "HAWB-0001", kDataEntry, "Demo Logistics Sdn Bhd\nPort Klang", "DEMO",
          "Demo Trading Co", "Demo Trading Co\n12 Jalan Demo\nKuala Lumpur", "CUST01", "Kedai Runcit Maju",
          "Kedai Runcit Maju\n3 Jalan Pasar\nKuala Lumpur", "Main Warehouse\n1 Harbour Road\nPort Klang", "27-3 4567/0001",
          "ACC-DEMO-01", "Kuala Lumpur (KUL)", "SIN", "MH", "Singapore (SIN)", "MH603", today, "MYR", "PP", "NVD",
          "NCV", "NIL", "Keep dry. Notify consignee on arrival.", "", "Demo Trading Co", today, "Port Klang",
          "Demo Logistics Sdn Bhd", 375, 0, 22.5, "SYSTEM", now}});
    // Written directly to the table, so the line total must be given by hand: 250 times 1.5 is
    // 375, the same amount as the weight charge of the header.
    addRowsIfMissing(ctx, QStringLiteral("airwaybill_detail"), {"airline", "country", "awb_no", "line_no"},
                     {"airline", "country", "awb_no", "line_no", "pieces", "gross_weight", "weight_unit", "rate_class",
                      "item_no", "charge_weight", "rate", "line_total", "nature_of_goods", "pay_mode", "changed_by",
                      "changed_at"},
                     {{k.airline, k.country, k.number, 1, 10, 240, "K", "Q", "", "250", "1.5", 375,
                       "Electronic parts, 10 cartons 60x40x40 cm", "P", "SYSTEM", now}});
    // One charge due agent and one due carrier, both prepaid, so both kinds of due appear.
    addRowsIfMissing(ctx, QStringLiteral("airwaybill_etc_charge"), {"airline", "country", "awb_no", "line_no"},
                     {"airline", "country", "awb_no", "line_no", "charge_code", "amount", "pay_mode", "due_to",
                      "changed_by", "changed_at"},
                     {{k.airline, k.country, k.number, 1, "AWC", 50, "P", "A", "SYSTEM", now},
                      {k.airline, k.country, k.number, 2, "MYC", 30, "P", "C", "SYSTEM", now}});
    // Must come after all three inserts. It sets the dues to 50 for the agent and 30 for the
    // carrier, the prepaid total to 477.5, and the prepaid marks of both kinds.
    recomputeTotals(ctx, k);

    // The eleven columns stand in the order airwaybill_detail_get answers them, with the line
    // number first. A column added to that query needs its place here too.
    addGridLayout(ctx, QStringLiteral("AWBLINE"),
                  {{"-", 0, "L"}, {"Pcs", 5, "R"}, {"Gross Weight", 13, "R"}, {"Kg/Lb", 6, "C"}, {"R Cls", 6, "C"},
                   {"Commodity", 10, "L"}, {"Charge Weight", 14, "R"}, {"Rate / Charge", 14, "R"}, {"Total", 9, "R"},
                   {"Nature and Quantity of Goods", 16, "L"}, {"Pay Mode", 9, "C"}});
    // The same five columns, in the same order, as airwaybill_etc_charge_get answers.
    addGridLayout(ctx, QStringLiteral("AWBETC"),
                  {{"Line", 5, "R"}, {"Charge Code", 12, "L"}, {"Amount", 12, "R"}, {"Pay Mode", 8, "C"}, {"Due", 8, "C"}});
    addGridLayout(ctx, QStringLiteral("AIRWAYBILL"),
                  {{"Air Waybill", 12, "L"}, {"Airline", 6, "C"}, {"Country", 7, "C"}, {"Client", 8, "L"},
                   {"Status", 11, "C"}, {"Destination", 18, "L"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"REPORT_TEMPLATE_AIRWAYBILL_1", "SYSTEM REPORTS", "SHIPPING", "Air Waybill.rpt",
                       "An air waybill with its rating lines and charges.", "SYSTEM", "SYSTEM", now},
                      {"REPORT_TEMPLATE_AIRWAYBILL_2", "SYSTEM REPORTS", "SHIPPING", "Air Waybill Charges.rpt",
                       "The other charges of an air waybill, due agent and due carrier.", "SYSTEM", "SYSTEM", now}});
}

} // namespace

// The one function outside the unnamed namespace: the procedures above can be reached from
// elsewhere only through the names registered here, so a procedure left out of this list cannot be
// called.
void registerAirWaybills()
{
    registerProcedure(QStringLiteral("airwaybill_master_get"), airwaybill_master_get, Access::Read, signedOn());
    // For the writing procedures the number given to actor() equals the argument count. Where the
    // procedure stores the user, that is one more than the index it passes to makerOf, here 46
    // against 45, so the two must change together.
    registerProcedure(QStringLiteral("airwaybill_master_update"), airwaybill_master_update, Access::Write, actor(46));
    registerProcedure(QStringLiteral("airwaybill_master_delete"), airwaybill_master_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("airwaybill_close"), airwaybill_close, Access::Write, actor(4));
    registerProcedure(QStringLiteral("airwaybill_detail_get"), airwaybill_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("airwaybill_detail_update"), airwaybill_detail_update, Access::Write, actor(14));
    registerProcedure(QStringLiteral("airwaybill_detail_delete"), airwaybill_detail_delete, Access::Write, actor(5));
    registerProcedure(QStringLiteral("airwaybill_charge_get"), airwaybill_charge_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("airwaybill_charge_update"), airwaybill_charge_update, Access::Write, actor(15));
    registerProcedure(QStringLiteral("airwaybill_etc_charge_get"), airwaybill_etc_charge_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("airwaybill_etc_charge_update"), airwaybill_etc_charge_update, Access::Write, actor(9));
    registerProcedure(QStringLiteral("airwaybill_etc_charge_delete"), airwaybill_etc_charge_delete, Access::Write, actor(5));
    registerProcedure(QStringLiteral("rpt_airwaybill"), rpt_airwaybill, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_airwaybill_charges"), rpt_airwaybill_charges, Access::Read, signedOn());
    registerPopupHelpKind(QStringLiteral("AIRWAYBILL"), popupAirWaybill);

    registerInitStep(QStringLiteral("air waybills"), demoAirWaybills);
}

} // namespace server::procedures
