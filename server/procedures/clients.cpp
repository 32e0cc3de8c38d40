// Procedures of the client profile screen: the client list with the access flag of the
// user's group, the record and its 60-position save, the delete, the client's stock
// owners, the company link and the billing references; with their demo rows.
//
// Who may change a client is the signed-on session's group (user_group_client), never a
// group the workstation names; the support user may change every client. Values reach
// SQL only as bound parameters.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/ClientGroups.h"
#include "server/procedures/Parties.h"
#include "server/procedures/Procedures.h"

#include <QRegularExpression>

namespace server::procedures {

namespace {

// Length limit in characters, applied to client codes and to stock owner codes alike.
constexpr int kMaxClientCode = 50;

// The session's group, else the group of the user the call names (installation steps
// and tests without a session).
QString actingGroup(Context& ctx, const QString& user)
{
    // A session that carries a group settles the matter and the user argument is ignored. A
    // session with an empty group falls through to the lookup, just like a call without a session.
    if (ctx.session() && !ctx.session()->group.isEmpty())
        return ctx.session()->group;
    // A user without a group comes back as a null value, which toString turns into an empty
    // string, so callers must be ready for an empty group.
    return ctx.scalar("SELECT user_group FROM app_user WHERE user_id = ?1", {user}).toString();
}

// False when there is no session, so installation steps and tests get no support rights and depend
// on the rows of user_group_client.
bool supportUser(const Context& ctx)
{
    return ctx.session() && ctx.session()->isSupportUser();
}

// Whether the acting group may change the client.
bool mayChange(Context& ctx, const QString& group, const QString& client)
{
    // The support user is accepted before the table is read, so no grant row is needed for that
    // user. For others, one row pairing the group with the client is enough.
    return supportUser(ctx)
           || anyRow(ctx, "SELECT 1 FROM user_group_client WHERE user_group = ?1 AND client = ?2", {group, client});
}

// An empty code counts as unknown without a query. With lock set, the clause from ctx.forUpdate()
// is added to the select; the procedures that go on to change or delete the client row ask for it,
// so that the row they checked is the row they write.
bool clientKnown(Context& ctx, const QString& client, bool lock = false)
{
    return !client.isEmpty() && anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1" + (lock ? ctx.forUpdate() : QByteArray()), {client});
}

// Refuses a change of an existing client by a group without it; true when refused.
bool refusedForGroup(Context& ctx, const QString& user, const QString& client)
{
    // Callers test that the client exists before they come here. An unknown client has no grant
    // row either, so in the opposite order a mistyped code would be reported as a missing
    // authorisation.
    const QString group = actingGroup(ctx, user);
    if (mayChange(ctx, group, client))
        return false;
    // The refusal is answered here, so a caller that gets true just returns and must not add a
    // status row of its own.
    ctx.answerStatus(-1, QStringLiteral("User not authorised to update client data."),
                     clientNotGranted(group, client));
    return true;
}

// Lower case letters fail, so callers convert user input to upper case first. The space at the end
// of the list is an accepted character. An empty code passes, which is why callers test for
// emptiness separately.
bool keyCharacters(const QString& code)
{
    for (const QChar c : code) {
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || QStringView(u"_()-/& ").contains(c);
        if (!ok)
            return false;
    }
    return true;
}

// An empty text passes, which lets the optional EAN fields stay blank.
bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// The index counts from 0. Whatever is not exactly Y, a blank included, becomes N, so the flag
// columns receive one of two letters.
QString yesNo(const Args& args, int i)
{
    return key(args, i) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
}

// The columns of the record form, named as the screen reads them.
const char* const kRecordSelect =
    "SELECT c.client AS Client, c.client_name, c.status AS Status, c.contact AS contact_person,"
    " c.address1 AS Street, c.address2 AS Building, c.address3 AS Street3, c.city AS Town, c.state AS State,"
    " c.country AS Country, c.postcode AS post_code, c.phone AS Phone, c.fax, c.email, c.seq_group,"
    " c.bill_to, c.bill_street, c.bill_building, c.bill_street3, c.bill_town, c.bill_state, c.bill_country,"
    " c.bill_postcode, c.ean_code, c.country_code, c.pallet_length, c.pallet_alpha, c.pallet_seq, c.pick_by,"
    " c.reference_flag AS Reference, c.backorder_flag, c.dlvry_confirmation, c.customer_owner, c.truck_loading,"
    " c.costing, c.payment_term, c.currency AS Currency, c.pick_method, c.putaway_method, c.pick_seq_method,"
    " c.interface_export_inship, c.interface_export_outship, c.file_prefix_inship, c.file_prefix_outship,"
    " c.rch_change_cs, c.soh_change_cs, c.pick_pack_first, c.bank_code, c.acct_no, c.company AS Company,"
    " c.credit_status, c.logo, c.auto_billable, c.period_option, c.day_billable, c.next_billable,"
    " c.last_billable_ref, c.last_billable_date, c.billing_months";

// client_master_get, list form (prefix, -, user group, -, layout): every client of the
// prefix with the access flag of the session's group in column 2 ("N" not the group's,
// "D" inactive, "Y" otherwise). Record form (client, -, user group): the record with
// its access status.
void client_master_get(Context& ctx, const Args& args)
{
    // The group comes from the session or the acting user. The user group argument in the call is
    // not read in either form.
    const QString group = actingGroup(ctx, ctx.actingUser());
    const QString support = supportUser(ctx) ? QStringLiteral("Y") : QStringLiteral("N");
    // Both forms insert this expression, so both must bind the group as ?2 and the support flag as
    // ?3; ?1 is left for the prefix or the client code.
    const QByteArray access =
        "CASE WHEN ?3 = 'Y' OR EXISTS (SELECT 1 FROM user_group_client g WHERE g.user_group = ?2"
        " AND g.client = c.client) THEN 'Y' ELSE 'N' END";
    // The number of arguments alone picks the form: the list call sends five and the record call
    // three. Adding a fourth argument to the record call would turn it into a list.
    if (args.count() >= 4) {
        // The inner select works out the access flag so that the outer CASE can combine it with
        // the status. N is tested first: an inactive client outside the group shows N, and D
        // appears just for inactive clients the group may change. Clients outside the group stay
        // in the list.
        ctx.answerQuery("SELECT Client, client_name AS \"Client Name\", CASE WHEN access_flag = 'N' THEN 'N'"
                        " WHEN status = 'INACTIVE' THEN 'D' ELSE 'Y' END AS access_flag, status AS Status,"
                        " company AS Company FROM (SELECT c.client AS Client, c.client_name, c.status, c.company, "
                            + access + " AS access_flag FROM client c WHERE (?1 IS NULL OR c.client LIKE ?1)) x"
                                       " ORDER BY Client",
                        {prefixPattern(args, 0), group, support});
        return;
    }
    // kRecordSelect stops before its FROM clause so that the access column can be appended here.
    // The names in the last argument must match result columns, since they mark which values are
    // dates.
    ctx.answerQuery(QByteArray(kRecordSelect) + ", " + access + " AS access_status FROM client c WHERE c.client = ?1",
                    {key(args, 0), group, support},
                    {{QStringLiteral("next_billable"), ValueKind::Date},
                     {QStringLiteral("last_billable_date"), ValueKind::Date}});
}

// A whole number argument, NULL when blank; false (and a status row) when not a number.
bool wholeNumber(Context& ctx, const Args& args, int i, const QString& what, QVariant* out)
{
    // The index counts from 0 here, unlike the positions used in client_master_update.
    const QString text = key(args, i);
    if (text.isEmpty()) {
        *out = QVariant();
        // A blank is a success with a null value, so callers that need a number must test for null
        // themselves.
        return true;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The text is read as a double and must survive the trip through an integer: 12.0 gives 12 and
    // 1e3 gives 1000, while 12.5 becomes 12, differs, and is refused.
    if (!ok || value != double(qint64(value))) {
        ctx.answerStatus(-1, QStringLiteral("%1 must be a whole number.").arg(what), text);
        return false;
    }
    *out = qint64(value);
    return true;
}

// client_master_update: the 60 positions of the client screen (1 maker, 2 client ...
// 60 next billing date). Positions 32 and 45 to 48 carry nothing the record keeps.
void client_master_update(Context& ctx, const Args& args)
{
    // These three helpers take positions counted from 1, as the screen numbers them, and subtract
    // 1 for the argument index. Calls that receive args directly use the index, so position 53 is
    // written as 52 there.
    auto at = [&args](int position) { return key(args, position - 1); };
    auto textAt = [&args](int position) { return keyOrNull(args, position - 1); };
    auto flagAt = [&args](int position) { return yesNo(args, position - 1); };
    const QString maker = makerOf(ctx, args, 0);
    // Converted before the check, so that abc-1 is accepted and kept as ABC-1 instead of being
    // refused for its lower case letters.
    const QString client = at(2).toUpper();
    if (client.isEmpty() || client.size() > kMaxClientCode || !keyCharacters(client)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid client code."),
                         QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed."));
        return;
    }
    if (at(4).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the client name."));
        return;
    }
    // The label travels with the position so that the message can say which of the two codes is
    // wrong.
    for (const auto& [pos, field] : {std::pair{25, "EAN code"}, std::pair{26, "EAN country code"}}) {
        if (!allDigits(at(pos))) {
            ctx.answerStatus(-1, QStringLiteral("Invalid %1.").arg(QLatin1String(field)),
                             QStringLiteral("GS1 codes hold digits only."));
            return;
        }
    }
    // Positions 43 and 44 become rch_change_cs and soh_change_cs. A blank is accepted. The length
    // is tested as well as the pattern because $ also matches before a final line break, so ten
    // letters followed by one would otherwise pass.
    for (const int pos : {43, 44}) {
        const QString mask = at(pos);
        if (!mask.isEmpty() && (mask.size() != 10 || !QRegularExpression(QStringLiteral("^[YN]{10}$")).match(mask).hasMatch())) {
            ctx.answerStatus(-1, QStringLiteral("Invalid order amendment control string."),
                             QStringLiteral("'%1' is not ten characters of Y and N.").arg(mask));
            return;
        }
    }
    QVariant palletSeq, palletLength, day;
    // These indexes stand for positions 53, 54 and 59. The first number that fails has already
    // been answered by wholeNumber, and the || chain stops there, so one status row is sent.
    if (!wholeNumber(ctx, args, 52, QStringLiteral("The last pallet number"), &palletSeq)
        || !wholeNumber(ctx, args, 53, QStringLiteral("The pallet number length"), &palletLength)
        || !wholeNumber(ctx, args, 58, QStringLiteral("The billing day"), &day))
        return;
    // A blank length is left as null and skips the range test; 0 and 18 are both accepted.
    if (!palletLength.isNull() && (palletLength.toLongLong() < 0 || palletLength.toLongLong() > 18)) {
        ctx.answerStatus(-1, QStringLiteral("The pallet number length is at most 18."));
        return;
    }
    const QString period = at(58);
    // A blank day becomes -1, and that value, not null, is what goes into day_billable.
    const qint64 dayValue = day.isNull() ? -1 : day.toLongLong();
    // The highest day allowed for the period. 0 serves two cases: an unknown period, refused just
    // below, and a blank period, which then leaves -1 and 0 as the accepted days.
    const qint64 lastDay = period == QLatin1String("WEEKLY") ? 7 : period == QLatin1String("MONTHLY") ? 31 : 0;
    if (!period.isEmpty() && lastDay == 0) {
        ctx.answerStatus(-1, QStringLiteral("Invalid period option %1.").arg(period));
        return;
    }
    // Day 8 shows the effect of the period: with WEEKLY it exceeds 7 and is refused, with MONTHLY
    // it is within 31 and passes.
    if (dayValue < -1 || dayValue > lastDay) {
        ctx.answerStatus(-1, QStringLiteral("Invalid billing day %1.").arg(dayValue));
        return;
    }
    const QVariant next = dateOrNull(ctx, args, 59, QStringLiteral("The next billing date"));
    // Returns the letter at the position if it is one of those given, else N. The length test is
    // needed because contains looks for a substring: an empty value is found in every string, and
    // BR would be found in NBRS.
    auto oneOf = [&at](int position, const QString& letters) {
        const QString value = at(position);
        return value.size() == 1 && letters.contains(value) ? value : QStringLiteral("N");
    };

    // Read with the lock and before the write, because the result decides three later things:
    // whether the group is checked, whether creation columns are set, and which message is sent.
    const bool exists = clientKnown(ctx, client, true);
    // A new client skips the check, since its code has normally no grant row yet; its grant is
    // added after the insert.
    if (exists && refusedForGroup(ctx, maker, client))
        return;
    // Numbers here are screen positions, except for the values already parsed above. A blank
    // status becomes ACTIVE. The company and the billing months are absent because they have
    // procedures of their own, so a save of this form does not carry them.
    Columns values{
        {"client", client}, {"status", at(3).isEmpty() ? QStringLiteral("ACTIVE") : at(3).toUpper()},
        {"client_name", at(4)}, {"contact", textAt(5)}, {"address1", textAt(6)}, {"address2", textAt(7)},
        {"address3", textAt(8)}, {"city", textAt(9)}, {"state", textAt(10)}, {"country", textAt(11)},
        {"postcode", textAt(12)}, {"phone", textAt(13)}, {"fax", textAt(14)}, {"email", textAt(15)},
        {"bill_to", textAt(16)}, {"bill_street", textAt(17)}, {"bill_building", textAt(18)},
        {"bill_street3", textAt(19)}, {"bill_town", textAt(20)}, {"bill_state", textAt(21)},
        {"bill_country", textAt(22)}, {"bill_postcode", textAt(23)}, {"seq_group", textAt(24)},
        {"ean_code", textAt(25)}, {"country_code", textAt(26)}, {"pick_by", textAt(27)},
        {"reference_flag", flagAt(28)}, {"costing", oneOf(29, QStringLiteral("NBRS"))},
        {"dlvry_confirmation", flagAt(30)}, {"customer_owner", flagAt(31)}, {"payment_term", textAt(33)},
        {"currency", textAt(34)}, {"pick_method", textAt(35)}, {"putaway_method", textAt(36)},
        {"pick_seq_method", textAt(37)}, {"interface_export_inship", oneOf(38, QStringLiteral("NCP"))},
        {"interface_export_outship", oneOf(39, QStringLiteral("NPD"))}, {"file_prefix_inship", textAt(40)},
        {"file_prefix_outship", textAt(41)}, {"backorder_flag", flagAt(42)}, {"rch_change_cs", textAt(43)},
        {"soh_change_cs", textAt(44)}, {"pick_pack_first", oneOf(49, QStringLiteral("NY"))},
        {"bank_code", textAt(50)}, {"acct_no", textAt(51)}, {"truck_loading", flagAt(52)},
        {"pallet_seq", palletSeq}, {"pallet_length", palletLength}, {"pallet_alpha", textAt(55)},
        {"credit_status", textAt(56)}, {"auto_billable", flagAt(57)}, {"period_option", textAt(58)},
        {"day_billable", dayValue}, {"next_billable", next}, {"changed_by", maker}, {"changed_at", ctx.now()}};
    // Added for a new client alone. If they were part of every save, the upsert would replace the
    // original creator and creation time.
    if (!exists) {
        values.append({"created_by", maker});
        values.append({"created_at", ctx.now()});
    }
    // The client code is the key column that decides between insert and update. Validation and the
    // group check have to come before this line, as it is the first write of the procedure.
    ctx.upsert(QStringLiteral("client"), {QStringLiteral("client")}, values);
    if (!exists) {
        // The saver's group may go on working with the client it created.
        const QString group = actingGroup(ctx, maker);
        // Without this row, a group that is not the support user's would be refused at its next
        // save of the client it has just created. An empty group gets no row, and a grant that is
        // already there is left as it is.
        if (!group.isEmpty())
            ctx.exec("INSERT INTO user_group_client (user_group, client) VALUES (?1, ?2) ON CONFLICT DO NOTHING",
                     {group, client});
    }
    ctx.answerStatus(0, exists ? QStringLiteral("Client %1 updated.").arg(client)
                               : QStringLiteral("Client %1 created.").arg(client));
}

// delete_client (client, user): refused while stock, receipts, purchase or sales orders,
// customers or products name the client.
void delete_client(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    // The row is looked up with the lock before the searches below, so that the check and the
    // delete concern the same client row.
    if (!clientKnown(ctx, client, true)) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(client));
        return;
    }
    if (refusedForGroup(ctx, makerOf(ctx, args, 1), client))
        return;
    // Each pair holds the table to search and the words used for it in the refusal.
    const std::pair<const char*, const char*> naming[] = {
        {"stock", "stock"}, {"receipt_header", "receipts"}, {"purchase_order", "purchase orders"},
        {"sales_order", "sales orders"}, {"customer", "customers"}, {"product", "products"}};
    // The search ends at the first table with a match, so the message names one obstacle: a client
    // with both stock and products is reported as named by stock.
    for (const auto& [table, what] : naming) {
        // A table name cannot be a bound parameter, so it is joined into the text; it comes from
        // the fixed list above, and the client code is still bound.
        if (anyRow(ctx, "SELECT 1 FROM " + QByteArray(table) + " WHERE client = ?1", {client})) {
            ctx.answerStatus(-1, QStringLiteral("Client %1 cannot be deleted.").arg(client),
                             QStringLiteral("It is still named by %1. Set its status to INACTIVE instead.")
                                 .arg(QLatin1String(what)));
            return;
        }
    }
    const QStringList keys{QStringLiteral("client")};
    // Rows that depend on the client go before the client itself, so none is left pointing at a
    // deleted code. Removing the grants also means that a later client with the same code does not
    // inherit them. The group check has to be done by now, as it reads those grants.
    for (const char* table : {"client_stock_owner", "client_warehouse", "client_parameter", "user_group_client"})
        ctx.remove(QString::fromLatin1(table), keys, {client});
    ctx.remove(QStringLiteral("client"), keys, {client});
    ctx.answerStatus(0, QStringLiteral("Client %1 deleted.").arg(client));
}

// The client of a stock-owner change, checked; empty (with a status row) when refused.
QString ownerClient(Context& ctx, const Args& args, int makerPosition)
{
    const QString client = key(args, 0);
    // Since clientKnown turns down an empty code, an empty return value can mean nothing but a
    // refusal.
    if (!clientKnown(ctx, client)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid client code."), client);
        return QString();
    }
    if (refusedForGroup(ctx, makerOf(ctx, args, makerPosition), client))
        return QString();
    return client;
}

// client_stockowner_update (client, owner, name, remark, user).
void client_stockowner_update(Context& ctx, const Args& args)
{
    const QString client = ownerClient(ctx, args, 4);
    if (client.isEmpty())
        return;
    const QString owner = key(args, 1).toUpper();
    // The same length and character rules as for a client code, applied after the conversion to
    // upper case.
    if (owner.isEmpty() || owner.size() > kMaxClientCode || !keyCharacters(owner)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid stock owner code."),
                         QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed."));
        return;
    }
    // This lookup just chooses between the words updated and added in the answer; the upsert
    // itself finds out whether the pair is there.
    const bool exists = anyRow(ctx, "SELECT 1 FROM client_stock_owner WHERE client = ?1 AND stock_owner = ?2" + ctx.forUpdate(),
                               {client, owner});
    // Client and owner together are the key, so two clients can hold the same owner code with
    // different names and remarks.
    ctx.upsert(QStringLiteral("client_stock_owner"), {QStringLiteral("client"), QStringLiteral("stock_owner")},
               {{"client", client}, {"stock_owner", owner}, {"owner_name", keyOrNull(args, 2)},
                {"remark", keyOrNull(args, 3)}, {"maker", makerOf(ctx, args, 4)}, {"last_update", ctx.now()}});
    ctx.answerStatus(0, exists ? QStringLiteral("Stock owner %1 updated.").arg(owner)
                               : QStringLiteral("Stock owner %1 added.").arg(owner));
}

// client_stockowner_delete (client, owner, user).
void client_stockowner_delete(Context& ctx, const Args& args)
{
    const QString client = ownerClient(ctx, args, 2);
    if (client.isEmpty())
        return;
    const QString owner = key(args, 1);
    // The number of removed rows tells whether the owner existed, so no separate lookup is made
    // beforehand.
    if (ctx.remove(QStringLiteral("client_stock_owner"), {QStringLiteral("client"), QStringLiteral("stock_owner")},
                   {client, owner})
        == 0) {
        ctx.answerStatus(-1, QStringLiteral("Stock owner %1 does not exist.").arg(owner), client);
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Stock owner %1 deleted.").arg(owner));
}

// customer_stock_owner_update (client, user): the client's active customers become its
// stock owners; owners already there keep their name and remark.
void customer_stock_owner_update(Context& ctx, const Args& args)
{
    const QString client = ownerClient(ctx, args, 1);
    if (client.isEmpty())
        return;
    // One statement copies the customers, with the customer code as the owner code. Rows skipped
    // by the conflict clause are not counted: with five active customers of which two are already
    // owners, the answer says 3. Owners whose customer is no longer active are not removed.
    const qint64 added = ctx.exec(
        "INSERT INTO client_stock_owner (client, stock_owner, owner_name, remark, maker, last_update)"
        " SELECT c.client, c.customer, c.customer_name, NULL, ?2, ?3 FROM customer c"
        " WHERE c.client = ?1 AND c.status = 'ACTIVE'"
        " ON CONFLICT (client, stock_owner) DO NOTHING",
        {client, makerOf(ctx, args, 1), ctx.now()});
    ctx.answerStatus(0, QStringLiteral("%1 customer(s) added as stock owners.").arg(added));
}

// acc_company_client_relation_update (company, client, user): links the client to the
// company; a blank company removes the link.
void acc_company_client_relation_update(Context& ctx, const Args& args)
{
    // The company comes first and the client second, the reverse of what the other client changes
    // in this group of procedures might suggest.
    const QString company = key(args, 0);
    const QString client = key(args, 1);
    if (!clientKnown(ctx, client, true)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid client code."), client);
        return;
    }
    if (refusedForGroup(ctx, makerOf(ctx, args, 2), client))
        return;
    // A blank company skips the lookup, because it is the request to remove the link.
    if (!company.isEmpty() && !anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company})) {
        ctx.answerStatus(-1, QStringLiteral("Invalid company %1.").arg(company),
                         QStringLiteral("The client is saved; choose a company of the directory."));
        return;
    }
    // The blank is written as null and not as an empty text, so an unlinked client has no company
    // value at all.
    ctx.exec("UPDATE client SET company = ?2 WHERE client = ?1",
             {client, company.isEmpty() ? QVariant() : QVariant(company)});
    ctx.answerStatus(0);
}

// client_billing_months_update (client, months, user): the months the automatic billing
// runs in, twelve letters Y or N from January.
void client_billing_months_update(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString months = key(args, 1).toUpper();
    if (!clientKnown(ctx, client, true))
        return ctx.answerStatus(-1, QStringLiteral("Invalid client code."), client);
    if (refusedForGroup(ctx, makerOf(ctx, args, 2), client))
        return;
    // Both tests are needed: the length alone would let other letters through, and the count alone
    // would accept twelve valid letters plus a stray one. YNNYNNYNNYNN has 4 Y and 8 N, which
    // makes 12, and selects January, April, July and October.
    if (months.size() != 12 || months.count(u'Y') + months.count(u'N') != 12)
        return ctx.answerStatus(-1, QStringLiteral("Invalid billing months %1.").arg(months),
                                QStringLiteral("Twelve letters Y or N, January first."));
    ctx.exec("UPDATE client SET billing_months = ?2 WHERE client = ?1", {client, months});
    ctx.answerStatus(0);
}

// client_billing_info_get (user, client): the client's billing references, newest first.
void client_billing_info_get(Context& ctx, const Args& args)
{
    // The user comes first in this call, so the client is argument 1. The bill reference settles
    // the order of bills that start on the same date, and a client without bills gives an empty
    // result. The aliases are also the keys that mark the two date columns.
    ctx.answerQuery("SELECT bill_ref AS \"Bill Ref\", status AS Status, date_from AS \"Date From\","
                    " date_to AS \"Date To\", currency AS Currency, debit_note AS \"Debit Note\""
                    " FROM acc_billing_reference WHERE client = ?1 ORDER BY date_from DESC, bill_ref DESC",
                    {key(args, 1)},
                    {{QStringLiteral("Date From"), ValueKind::Date}, {QStringLiteral("Date To"), ValueKind::Date}});
}

void demoClientProfiles(Context& ctx, const InstallationOptions&)
{
    // The five columns stand in the order in which the list form of client_master_get returns
    // them, with the access flag third.
    addGridLayout(ctx, QStringLiteral("CLIENTPROFILE"),
                  {{"Client", 10, "L"}, {"Client Name", 22, "L"}, {"Access", 8, "C"}, {"Status", 9, "C"},
                   {"Company", 11, "L"}});
    // These headings repeat the aliases of client_billing_info_get in the same order; a column
    // added to that query needs a matching entry here.
    addGridLayout(ctx, QStringLiteral("CLIENTPROFILEBILLING"),
                  {{"Bill Ref", 12, "L"}, {"Status", 8, "C"}, {"Date From", 12, "C"}, {"Date To", 12, "C"},
                   {"Currency", 10, "C"}, {"Debit Note", 12, "L"}});
    addGridLayout(ctx, QStringLiteral("CLIENTSTOCKOWNER"),
                  {{"Stock Owner", 12, "L"}, {"Name", 20, "L"}, {"Remark", 18, "L"}});
}

} // namespace

// Ties the procedure names used by callers to the functions above; a procedure left out here
// cannot be reached by its name. The number given to actor is the place of the user argument
// counted from 1, while makerOf counts from 0: client_stockowner_update has actor(5) here and
// index 4 in its body. Changing an argument order means changing both.
void registerClientProfiles()
{
    // Asks for a signed-on user instead of naming an argument, as neither form of this call
    // carries a user.
    registerProcedure(QStringLiteral("client_master_get"), client_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("client_master_update"), client_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("delete_client"), delete_client, Access::Write, actor(2));
    registerProcedure(QStringLiteral("client_stockowner_update"), client_stockowner_update, Access::Write, actor(5));
    registerProcedure(QStringLiteral("client_stockowner_delete"), client_stockowner_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("customer_stock_owner_update"), customer_stock_owner_update, Access::Write,
                      actor(2));
    registerProcedure(QStringLiteral("acc_company_client_relation_update"), acc_company_client_relation_update,
                      Access::Write, actor(3));
    registerProcedure(QStringLiteral("client_billing_info_get"), client_billing_info_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("client_billing_months_update"), client_billing_months_update, Access::Write,
                      actor(3));
    // The grid layouts are added as an installation step, separate from the procedures registered
    // above.
    registerInitStep(QStringLiteral("client profiles"), demoClientProfiles);
}

} // namespace server::procedures
