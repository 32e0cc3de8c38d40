// The data clean-up tools of the miscellaneous tools screen: a client's data deleted, a
// client started anew, a client's stock zeroed by adjustments, the installation emptied
// for a new deployment, and a client's master data copied into another client. The
// tables a client's rows live in are read from the engine's catalogue at each call, so a
// table added by a later schema script is covered without a change here.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/StockLines.h"
#include "server/procedures/UtilityTools.h"

#include <QSet>

namespace server::procedures {

namespace {

const QString kToolGroup = QStringLiteral("MISCELL_UTILITY_ZEV");

// The installation setting holding the salted hash of the deployment password.
const QString kDeploymentSecret = QStringLiteral("deployment_secret");

// The client's configuration and master data: kept by a new start, copied by the client
// copy. Every other table with a client column holds the client's transactions.
const char* const kMasterTables[] = {
    "client", "client_warehouse", "user_group_client", "user_group_customer", "client_parameter", "client_activity",
    "client_report_template", "client_stock_owner", "station", "customer", "customer_delivery", "delivery_instruction",
    "supplier", "crm_customer", "product", "product_uom", "product_prefer_location", "product_owner", "product_zoning",
    "product_barcode", "product_ml_description", "product_bom", "product_data", "product_udf_attribute",
    "product_dutiable", "product_size_color_class", "product_price_list", "item_cost", "selling_price",
    "item_attribute", "item_attribute_control", "item_substitute", "attribute_series", "exchange_rate",
    "value_add_activity", "acc_trx_code", "email_schedule", "realtime_email_alert", "interface_fixed_master",
    "interface_fixed_detail", "kitting_setup", "label_utility", "cycle_count_plan", "tms_load_unload_point",
    "job_rate_detail",
};

// What the client copy takes: product data (or the product rows alone), customers and
// their delivery data, and the client's own parameters.
const char* const kCopiedProductTables[] = {"product", "product_uom", "product_barcode", "product_ml_description",
                                            "product_udf_attribute", "product_dutiable", "product_size_color_class"};
const char* const kCopiedOtherTables[] = {"customer", "customer_delivery", "delivery_instruction", "client_parameter"};

// The tables the set-up and signing on need: never emptied, never touched by these tools.
bool protectedTable(const QString& table)
{
    static const QStringList kept = {"server_account", "installation", "schema_version", "app_user", "user_group",
                                     "server_session", "server_call", "server_call_answer", "system_config"};
    return kept.contains(table, Qt::CaseInsensitive) || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool isMaster(const QString& table)
{
    for (const char* master : kMasterTables)
        if (table.compare(QLatin1String(master), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every table of the installation with a column named client, with that column's stored
// name; the tables that reference others come first, so a delete never leaves a row
// pointing at a row already gone.
QList<std::pair<QString, QString>> clientTables(Context& ctx)
{
    Db& db = ctx.db();
    QList<std::pair<QString, QString>> found;
    for (const QString& table : db.tableNames()) {
        if (protectedTable(table))
            continue;
        for (const QString& column : db.columnNames(table)) {
            if (column.compare(QLatin1String("client"), Qt::CaseInsensitive) == 0) {
                found.append({table, column});
                break;
            }
        }
    }
    // Referencing tables before the tables they reference.
    QList<std::pair<QString, QString>> ordered;
    QSet<QString> placed;
    QHash<QString, QStringList> references;
    for (const auto& [table, column] : found)
        references.insert(table.toLower(), db.referencedTables(table));
    while (ordered.size() < found.size()) {
        bool progress = false;
        for (const auto& entry : found) {
            const QString name = entry.first.toLower();
            if (placed.contains(name))
                continue;
            bool referencedByPending = false;
            for (const auto& other : found) {
                const QString otherName = other.first.toLower();
                if (otherName == name || placed.contains(otherName))
                    continue;
                for (const QString& target : references.value(otherName))
                    if (target.compare(name, Qt::CaseInsensitive) == 0)
                        referencedByPending = true;
            }
            if (!referencedByPending) {
                ordered.append(entry);
                placed.insert(name);
                progress = true;
            }
        }
        if (!progress) {
            for (const auto& entry : found)
                if (!placed.contains(entry.first.toLower()))
                    ordered.append(entry);
            break;
        }
    }
    return ordered;
}

QByteArray quoted(const QString& name)
{
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

// The acting user's group holds the tool in the server's tool list (the support user
// holds every tool).
// The client named, locked for the call; answered with a refusal when there is none.
bool lockClient(Context& ctx, const QString& client)
{
    if (client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the client."));
        return false;
    }
    if (ctx.query("SELECT client FROM client WHERE client = ?1" + ctx.forUpdate(), {client}).rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(client));
        return false;
    }
    return true;
}

void logCleanUp(Context& ctx, const QString& what, const QString& detail)
{
    ctx.insert(QStringLiteral("application_log"), {{QStringLiteral("log_kind"), QStringLiteral("DATA CLEAN-UP")},
                                                   {QStringLiteral("log_number"), 0},
                                                   {QStringLiteral("log_text1"), what},
                                                   {QStringLiteral("log_text2"), detail},
                                                   {QStringLiteral("login"), ctx.actingUser()},
                                                   {QStringLiteral("log_time"), ctx.now()}});
}

// The columns of `child`'s foreign key to `parent`, with the parent's columns they name.
QList<std::pair<QString, QString>> foreignKeyColumns(Context& ctx, const QString& child, const QString& parent)
{
    const platform::ResultTable rows =
        ctx.db().engine() == Engine::Sqlite
            ? ctx.query("SELECT \"from\", \"to\" FROM pragma_foreign_key_list(?1) WHERE \"table\" = ?2 COLLATE NOCASE"
                        " ORDER BY seq",
                        {child, parent})
            : ctx.query("SELECT a.attname, af.attname FROM pg_constraint c"
                        " CROSS JOIN LATERAL unnest(c.conkey, c.confkey) WITH ORDINALITY AS k(con, conf, n)"
                        " JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.con"
                        " JOIN pg_attribute af ON af.attrelid = c.confrelid AND af.attnum = k.conf"
                        " WHERE c.contype = 'f' AND c.conrelid = CAST(?1 AS regclass)"
                        " AND c.confrelid = CAST(?2 AS regclass) ORDER BY k.n",
                        {child, parent});
    QList<std::pair<QString, QString>> columns;
    for (const QVariantList& row : rows.rows)
        columns.append({row.value(0).toString(), row.value(1).toString()});
    return columns;
}

// Rows of tables without a client column that point at the rows about to go (the
// client's, or all when `client` is null): they go first, so no reference is left dangling.
qint64 deleteDependents(Context& ctx, const QStringList& parents, const QVariant& client)
{
    Db& db = ctx.db();
    qint64 rows = 0;
    for (const QString& child : db.tableNames()) {
        if (protectedTable(child))
            continue;
        bool hasClient = false;
        for (const QString& column : db.columnNames(child))
            hasClient = hasClient || column.compare(QLatin1String("client"), Qt::CaseInsensitive) == 0;
        if (hasClient)
            continue;
        for (const QString& parent : db.referencedTables(child)) {
            if (!parents.contains(parent, Qt::CaseInsensitive))
                continue;
            const auto columns = foreignKeyColumns(ctx, child, parent);
            if (columns.isEmpty())
                continue;
            QByteArray match;
            for (const auto& [from, to] : columns) {
                match += (match.isEmpty() ? "" : " AND ") + ("p." + quoted(to)) + " = " + (quoted(child) + "." + quoted(from));
            }
            const QByteArray sql = "DELETE FROM " + quoted(child) + " WHERE EXISTS (SELECT 1 FROM " + quoted(parent)
                + " p WHERE " + match + (client.isNull() ? QByteArray() : QByteArray(" AND p.client = ?1")) + ")";
            rows += client.isNull() ? ctx.exec(sql) : ctx.exec(sql, {client});
        }
    }
    return rows;
}

// Deletes the client's rows of every table `wanted` takes; answers the rows deleted.
qint64 deleteClientRows(Context& ctx, const QString& client, const std::function<bool(const QString&)>& wanted)
{
    const QList<std::pair<QString, QString>> tables = clientTables(ctx);
    QStringList parents;
    for (const auto& [table, column] : tables)
        if (wanted(table))
            parents << table;
    qint64 rows = deleteDependents(ctx, parents, client);
    for (const auto& [table, column] : tables)
        if (wanted(table))
            rows += ctx.exec("DELETE FROM " + quoted(table) + " WHERE " + quoted(column) + " = ?1", {client});
    return rows;
}

// client_data_redundant_delete (client, user): every row of the client, its
// configuration and the client record included.
void client_data_redundant_delete(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("DELETE CLIENT")) || !lockClient(ctx, client))
        return;
    const qint64 rows = deleteClientRows(ctx, client, [](const QString&) { return true; });
    logCleanUp(ctx, QStringLiteral("Client deleted ") + client, QStringLiteral("%1 row(s)").arg(rows));
    ctx.answerStatus(0, QStringLiteral("All data of client %1 deleted.").arg(client),
                     QStringLiteral("%1 record(s) deleted.").arg(rows));
}

// client_new_start (client, user): the client's stock and every transaction record go;
// its configuration and master data stay.
void client_new_start(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("DB_NEWSTART")) || !lockClient(ctx, client))
        return;
    const qint64 rows = deleteClientRows(ctx, client, [](const QString& table) { return !isMaster(table); });
    logCleanUp(ctx, QStringLiteral("Client started anew ") + client, QStringLiteral("%1 row(s)").arg(rows));
    ctx.answerStatus(0, QStringLiteral("Inventory and transactions of client %1 cleared.").arg(client),
                     QStringLiteral("%1 record(s) deleted.").arg(rows));
}

// zero_balance_client_stock (user, client): every stock line of the client adjusted to
// nothing, each with its history row under the reference client + "ZB" + yyyyMMdd.
void zero_balance_client_stock(Context& ctx, const Args& args)
{
    const QString maker = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("ZERO_BALANCE")) || !lockClient(ctx, client))
        return;
    const QDateTime now = ctx.now();
    const QString reference = client + QStringLiteral("ZB") + now.toString(QStringLiteral("yyyyMMdd"));
    const stocklines::Movement movement{QStringLiteral("ADJUSTMENT"), QStringLiteral("ZB"), reference, maker,
                                        QString(), QStringLiteral("Zero balance")};
    // Set-based: a site's client may hold a million lines, and a history row written line
    // by line cost about a millisecond each. Each row takes out of the ledger what its line
    // held, in base units, as the ledger's stockOut would. The lines are locked first, so that the
    // history holds the quantities the delete takes away.
    ctx.scalar("SELECT count(*) FROM (SELECT stock_id FROM stock WHERE client = ?1" + ctx.forUpdate() + ") locked",
               {client});
    const qint64 seq = ctx.exec(
        "INSERT INTO stock_movement (moved_at, seq, movement_type, mode, reference, client, item, stock_id,"
        " from_warehouse, from_location, from_pallet, to_warehouse, to_location, to_pallet, to_stock_id,"
        " qty_before, qty_moved, qty_after, uom, grade, lot_no, changes, reason_code, remark, maker, ledger_out,"
        " ledger_in)"
        " SELECT ?1, row_number() OVER (ORDER BY stock_id), ?2, ?3, ?4, client, item, stock_id,"
        " warehouse, location, pallet, warehouse, location, pallet, NULL,"
        " qty, -qty, 0, uom, grade, lot_no, NULL, NULL, ?5, ?6,"
        " qty * COALESCE((SELECT CASE WHEN u.qty_per_uom > 0 THEN u.qty_per_uom END FROM product_uom u"
        "  WHERE u.client = stock.client AND u.item = stock.item AND u.uom = stock.uom), 1), 0"
        " FROM stock WHERE client = ?7 AND qty <> 0",
        {now, movement.type, movement.mode, movement.reference, movement.remark, movement.maker, client});
    // Reservations on the stock end with it.
    ctx.exec("DELETE FROM stock WHERE client = ?1", {client});
    logCleanUp(ctx, QStringLiteral("Stock zeroed ") + client, reference);
    ctx.answerStatus(0, QStringLiteral("Stock balance of client %1 adjusted to zero.").arg(client),
                     QStringLiteral("%1 stock line(s) adjusted under %2.").arg(seq).arg(reference));
}

// db_initiate (password): empties the installation for a new deployment: clients,
// products, stock and every document go; users, groups, warehouses and the settings stay.
// The password is checked against the installation's deployment secret.
void db_initiate(Context& ctx, const Args& args)
{
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("DB_INITIATE")))
        return;
    const QString stored = installationSetting(ctx.db(), kDeploymentSecret);
    if (stored.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Database initialisation is not set up for this installation."),
                         QStringLiteral("Set the deployment password with torveka-server deployment-secret."));
        return;
    }
    if (!verifyPassword(args.text(0), stored)) {
        ctx.answerStatus(-1, QStringLiteral("Invalid password, database not initialised."));
        return;
    }
    const QList<std::pair<QString, QString>> tables = clientTables(ctx);
    QStringList emptied;
    for (const auto& [table, column] : tables)
        // The warehouses' stations are set-up.
        if (table.compare(QLatin1String("station"), Qt::CaseInsensitive) != 0)
            emptied << table;
    qint64 rows = deleteDependents(ctx, emptied, QVariant());
    for (const QString& table : emptied)
        rows += ctx.exec("DELETE FROM " + quoted(table));
    logCleanUp(ctx, QStringLiteral("Database initialised"), QStringLiteral("%1 row(s)").arg(rows));
    ctx.answerStatus(0, QStringLiteral("Database initialised for new deployment."),
                     QStringLiteral("%1 record(s) deleted.").arg(rows));
}

// Copies the source client's rows of `table` as the destination's; answers the rows.
qint64 copyTable(Context& ctx, const QString& table, const QString& source, const QString& destination)
{
    Db& db = ctx.db();
    const QString stored = db.tableName(table);
    if (stored.isEmpty())
        return 0;
    QByteArray columns;
    QByteArray values;
    for (const QString& column : db.writableColumns(stored)) {
        const QString lower = column.toLower();
        columns += (columns.isEmpty() ? "" : ", ") + quoted(column);
        values += (values.isEmpty() ? "" : ", ")
            + (lower == QLatin1String("client") ? QByteArray("?2") : quoted(column));
    }
    return ctx.exec("INSERT INTO " + quoted(stored) + " (" + columns + ") SELECT " + values + " FROM "
                        + quoted(stored) + " WHERE client = ?1",
                    {source, destination});
}

// sql_client_data_copy (user, source, destination, product IDs only Y/N): the source
// client's product data (or its product rows alone), customers, delivery data and
// parameters become the destination's. A destination with products is never written over.
void sql_client_data_copy(Context& ctx, const Args& args)
{
    const QString source = key(args, 1);
    const QString destination = key(args, 2);
    const bool idsOnly = isWord(args, 3, "Y");
    if (refuseWithoutUtilityTool(ctx, QStringLiteral("CLT_DATA_COPY")))
        return;
    if (source.isEmpty() || destination.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the source and the destination client."));
        return;
    }
    if (source.compare(destination, Qt::CaseInsensitive) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Source and destination client must differ."));
        return;
    }
    if (!lockClient(ctx, source) || !lockClient(ctx, destination))
        return;
    if (ctx.scalar("SELECT count(*) FROM product WHERE client = ?1", {destination}).toLongLong() > 0) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 already has products: nothing copied.").arg(destination));
        return;
    }
    qint64 rows = 0;
    if (idsOnly) {
        rows += copyTable(ctx, QStringLiteral("product"), source, destination);
    } else {
        for (const char* table : kCopiedProductTables)
            rows += copyTable(ctx, QLatin1String(table), source, destination);
        // Customers already set up for the destination stay as they are.
        for (const char* table : kCopiedOtherTables)
            if (ctx.scalar("SELECT count(*) FROM " + quoted(QLatin1String(table)) + " WHERE client = ?1",
                           {destination})
                    .toLongLong()
                == 0)
                rows += copyTable(ctx, QLatin1String(table), source, destination);
    }
    logCleanUp(ctx, QStringLiteral("Client data copied ") + source + QStringLiteral(" -> ") + destination,
               QStringLiteral("%1 row(s)").arg(rows));
    ctx.answerStatus(0, QStringLiteral("Client %1 data copied to %2.").arg(source, destination),
                     QStringLiteral("%1 record(s) copied.").arg(rows));
}

// The demo's clean-up tools and the second client to copy into.
void demoClientDataTools(Context& ctx, const InstallationOptions&)
{
    const struct {
        const char* code;
        const char* description;
    } tools[] = {
        {"CLT_DATA_COPY", "Copy Client Data"},
        {"ZERO_BALANCE", "Zeroise Client Stock Balance"},
        {"DB_NEWSTART", "Clear Client Inventory and Transactions"},
        {"DELETE CLIENT", "Delete Client Data"},
        {"DB_INITIATE", "Initialise Database"},
    };
    int seq = 100;
    for (const auto& tool : tools) {
        ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, sort_seq) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (param_group, param_code) DO NOTHING",
                 {kToolGroup, QString::fromLatin1(tool.code), QString::fromLatin1(tool.description), ++seq});
        for (const char* group : {"SYSADMIN", "Default Admin"})
            ctx.exec("INSERT INTO user_group_access_control (user_group, param_group, param_code) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (user_group, param_group, param_code) DO NOTHING",
                     {QString::fromLatin1(group), kToolGroup, QString::fromLatin1(tool.code)});
    }
    ctx.exec("INSERT INTO client (client, client_name, company, warehouse, status, created_at, created_by)"
             " SELECT 'DEMO2', 'Demo Client Two', company, warehouse, 'ACTIVE', ?1, 'SYSTEM' FROM client"
             " WHERE client = 'DEMO' ON CONFLICT (client) DO NOTHING",
             {ctx.now()});
    ctx.exec("INSERT INTO client_warehouse (client, warehouse) SELECT 'DEMO2', warehouse FROM client_warehouse"
             " WHERE client = 'DEMO' ON CONFLICT (client, warehouse) DO NOTHING");
}

} // namespace

bool groupHoldsUtilityTool(Context& ctx, const QString& code)
{
    if (ctx.session() && ctx.session()->isSupportUser())
        return true;
    const QString group = ctx.session() ? ctx.session()->group
                                        : ctx.scalar("SELECT user_group FROM app_user WHERE user_id = ?1",
                                                     {ctx.actingUser()})
                                              .toString();
    return ctx.scalar("SELECT count(*) FROM user_group_access_control WHERE user_group = ?1 AND param_group = ?2"
                      " AND param_code = ?3",
                      {group, kToolGroup, code})
               .toLongLong()
        > 0;
}

bool refuseWithoutUtilityTool(Context& ctx, const QString& code)
{
    if (groupHoldsUtilityTool(ctx, code))
        return false;
    ctx.answerStatus(-1, QStringLiteral("Your user group may not run this tool."), code);
    return true;
}


void registerClientDataTools()
{
    registerProcedure(QStringLiteral("client_data_redundant_delete"), client_data_redundant_delete, Access::Write,
                      actor(2).level(50));
    registerProcedure(QStringLiteral("client_new_start"), client_new_start, Access::Write, actor(2).level(50));
    registerProcedure(QStringLiteral("zero_balance_client_stock"), zero_balance_client_stock, Access::Write,
                      actor(1).level(50));
    registerProcedure(QStringLiteral("db_initiate"), db_initiate, Access::Write, level(50));
    registerProcedure(QStringLiteral("sql_client_data_copy"), sql_client_data_copy, Access::Write, actor(1).level(50));
    registerInitStep(QStringLiteral("client data tools"), demoClientDataTools);
}

} // namespace server::procedures
