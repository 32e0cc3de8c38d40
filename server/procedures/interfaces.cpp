// Procedures of the interfaces: the export queue, the upload workspace and its messages,
// the pick-list upload ("bi_upload_option") and the demo client's order upload, the
// interface clients, the upload-message e-mail, the warehouse-move import, the message
// centre entry; the demo client's export, waybill and order-upload procedures.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

#include <QDate>
#include <QStringList>

namespace server::procedures {

namespace {

const QString kPickList = QStringLiteral("UPLOAD PICKLIST");

// The next number of a user's own sequence kept in a table's own column (a workspace's
// lines, the messages of a run, a workbook's rows). The user's row stays locked until the
// call ends, so two workstations of one user never take the same number.
qint64 nextNumber(Context& ctx, const QString& user, const QByteArray& sql, const QVariantList& binds)
{
    ctx.query("SELECT user_id FROM app_user WHERE user_id = ?1" + ctx.forUpdate(), {user});
    return ctx.scalar(sql, binds).toLongLong() + 1;
}

// interface_queue_insert (base name, event kind, client, key 1, key 2, key 3, user,
// source): one export request for the server's interface sender.
void interface_queue_insert(Context& ctx, const Args& args)
{
    const QString kind = key(args, 1);
    const QString client = key(args, 2);
    if (kind.isEmpty() || client.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Event kind and client are required."));
        return;
    }
    // The queue number is the table's identity: two workstations queueing at once never
    // draw the same one.
    const qint64 number =
        ctx.scalar("INSERT INTO interface_queue (base_name, event_kind, client, key1, key2, key3, user_id, source,"
                   " queued_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING queue_no",
                   {keyOrNull(args, 0), kind, client, keyOrNull(args, 3), keyOrNull(args, 4), keyOrNull(args, 5),
                    keyOrNull(args, 6), keyOrNull(args, 7), ctx.now()})
            .toLongLong();
    ctx.answerStatus(0, QStringLiteral("Export queued."), QString(), {{QStringLiteral("queue_no"), number}});
}

// interface_manual_workspace_delete (owner, user): empties the owner's workspace of the
// user.
void interface_manual_workspace_delete(Context& ctx, const Args& args)
{
    ctx.exec("DELETE FROM interface_workspace WHERE owner = ?1 AND user_id = ?2", {key(args, 0), key(args, 1)});
    ctx.answerStatus(0);
}

// interface_manual_workspace_update (owner, kind, line, file, user): the next line.
void interface_manual_workspace_update(Context& ctx, const Args& args)
{
    const QString owner = key(args, 0);
    const QString user = key(args, 4);
    if (owner.isEmpty() || user.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Owner and user are required."));
        return;
    }
    const qint64 line = nextNumber(
        ctx, user, "SELECT COALESCE(MAX(line_no), 0) FROM interface_workspace WHERE owner = ?1 AND user_id = ?2",
        {owner, user});
    ctx.insert(QStringLiteral("interface_workspace"),
               {{QStringLiteral("owner"), owner},
                {QStringLiteral("user_id"), user},
                {QStringLiteral("line_no"), line},
                {QStringLiteral("kind"), keyOrNull(args, 1)},
                {QStringLiteral("line_text"), args.value(2)},
                {QStringLiteral("file_name"), keyOrNull(args, 3)},
                {QStringLiteral("staged_at"), ctx.now()}});
    ctx.answerStatus(0);
}

void interface_manual_workspace_msg_delete(Context& ctx, const Args& args)
{
    ctx.exec("DELETE FROM interface_workspace_msg WHERE user_id = ?1", {key(args, 0)});
    ctx.answerStatus(0);
}

// interface_manual_workspace_msg_get (user): the messages of the user's last run, the
// rows of one file together, in the order they were written.
void interface_manual_workspace_msg_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT sqlstatus, sqlmsg, sqlmsg2, file_name, client FROM interface_workspace_msg"
                    " WHERE user_id = ?1 ORDER BY msg_no",
                    {key(args, 0)});
}

// client_interface_get: the clients that take part in the automatic upload, those with
// an upload folder (FTP_IMPORT).
void client_interface_get(Context& ctx, const Args&)
{
    ctx.answerQuery("SELECT DISTINCT p.client AS Client FROM client_parameter p"
                    " JOIN client c ON c.client = p.client"
                    " WHERE p.param_group = 'CLIENT_INTERFACE' AND p.param_code = 'FTP_IMPORT'"
                    " AND p.customer = '' AND COALESCE(TRIM(p.param_value), '') <> ''"
                    " AND c.status = 'ACTIVE' ORDER BY p.client");
}

// ---- pick-list lines -----------------------------------------------------------------

// One staged line's fields: separated by commas, a field in double quotes may hold
// commas; blanks around fields do not count.
QStringList csvFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field.trimmed();
    return fields;
}

struct PickLine {
    QString orderNo;
    QString customer;
    QString item;
    double qty = 0;
    QString uom;
    QVariant requiredDate;
    QString remark;
};

// The reason a line cannot be taken, or "" when it can.
QString checkPickLine(Context& ctx, const QString& client, const QString& text, PickLine* line)
{
    const QStringList f = csvFields(text);
    if (f.size() < 4)
        return QStringLiteral("A line needs order, customer, item and quantity.");
    line->orderNo = f.at(0);
    line->customer = f.at(1);
    line->item = f.at(2);
    line->uom = f.value(4);
    line->remark = f.value(6);
    if (line->orderNo.isEmpty())
        return QStringLiteral("The order number is missing.");
    bool number = false;
    line->qty = f.at(3).toDouble(&number);
    if (!number || line->qty <= 0)
        return QStringLiteral("The quantity \"%1\" is not a number above 0.").arg(f.at(3));
    if (ctx.scalar("SELECT count(*) FROM customer WHERE client = ?1 AND customer = ?2", {client, line->customer})
            .toLongLong()
        == 0)
        return QStringLiteral("Customer %1 is not a customer of client %2.").arg(line->customer, client);
    const platform::ResultTable product = ctx.query(
        "SELECT base_uom, status FROM product WHERE client = ?1 AND item = ?2", {client, line->item});
    if (product.rows.isEmpty())
        return QStringLiteral("Item %1 is not a product of client %2.").arg(line->item, client);
    if (product.rows.first().value(1).toString().compare(QLatin1String("ACTIVE"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Item %1 is not active.").arg(line->item);
    if (line->uom.isEmpty()) {
        line->uom = product.rows.first().value(0).toString();
    } else if (line->uom.compare(product.rows.first().value(0).toString(), Qt::CaseInsensitive) != 0
               && ctx.scalar("SELECT count(*) FROM product_uom WHERE client = ?1 AND item = ?2 AND uom = ?3",
                             {client, line->item, line->uom})
                          .toLongLong()
                      == 0) {
        return QStringLiteral("Item %1 has no unit %2.").arg(line->item, line->uom);
    }
    const QString date = f.value(5);
    if (!date.isEmpty()) {
        QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            d = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            return QStringLiteral("The date \"%1\" is not a date (yyyy-mm-dd).").arg(date);
        line->requiredDate = d;
    }
    if (ctx.scalar("SELECT count(*) FROM upload_picklist WHERE client = ?1 AND order_no = ?2",
                   {client, line->orderNo})
            .toLongLong()
        > 0)
        return QStringLiteral("Order %1 has been uploaded before.").arg(line->orderNo);
    return QString();
}

class MessageWriter {
public:
    MessageWriter(Context& ctx, const QString& user) : ctx_(ctx), user_(user)
    {
        next_ = nextNumber(ctx, user,
                           "SELECT COALESCE(MAX(msg_no), 0) FROM interface_workspace_msg WHERE user_id = ?1",
                           {user});
    }
    void add(const QString& client, const QString& file, int status, const QString& message, const QString& message2)
    {
        ctx_.insert(QStringLiteral("interface_workspace_msg"),
                    {{QStringLiteral("user_id"), user_},
                     {QStringLiteral("msg_no"), next_++},
                     {QStringLiteral("client"), client},
                     {QStringLiteral("file_name"), file},
                     {QStringLiteral("sqlstatus"), status},
                     {QStringLiteral("sqlmsg"), message},
                     {QStringLiteral("sqlmsg2"), message2.left(250)},
                     {QStringLiteral("created_at"), ctx_.now()}});
    }

private:
    Context& ctx_;
    QString user_;
    qint64 next_ = 1;
};

// What a run of processPickLists did: the files, and the first failing line's message
// (empty when every file was kept).
struct PickListRun {
    int files = 0;
    QString failure;
    QString uploaded; // the last kept file's message
};

// Checks the staged lines of each file (rows: line_no, line_text, file_name, owner) and
// keeps a file's lines only when every one of them passes: a message for each line that
// fails, else one message for the file. The processed lines leave the workspace.
PickListRun processPickLists(Context& ctx, const QString& client, const QString& user,
                             const platform::ResultTable& staged)
{
    PickListRun run;
    QStringList files;
    QHash<QString, QList<QVariantList>> linesOf;
    for (const QVariantList& row : staged.rows) {
        const QString file = row.value(2).toString();
        if (!linesOf.contains(file))
            files << file;
        linesOf[file].append(row);
    }
    MessageWriter messages(ctx, user);
    for (const QString& file : files) {
        QList<PickLine> accepted;
        bool failed = false;
        int lineNo = 0;
        for (const QVariantList& row : linesOf.value(file)) {
            ++lineNo;
            PickLine line;
            const QString text = row.value(1).toString();
            const QString why = checkPickLine(ctx, client, text, &line);
            if (!why.isEmpty()) {
                failed = true;
                if (run.failure.isEmpty())
                    run.failure = QStringLiteral("Line %1: %2").arg(lineNo).arg(why);
                messages.add(client, file, -1, QStringLiteral("Line %1: %2").arg(lineNo).arg(why), text);
                continue;
            }
            accepted.append(line);
        }
        if (failed)
            continue;
        QHash<QString, int> linesPerOrder;
        QStringList orders;
        for (const PickLine& line : accepted) {
            if (!linesPerOrder.contains(line.orderNo))
                orders << line.orderNo;
            const int orderLine = ++linesPerOrder[line.orderNo];
            ctx.insert(QStringLiteral("upload_picklist"),
                       {{QStringLiteral("client"), client},
                        {QStringLiteral("order_no"), line.orderNo},
                        {QStringLiteral("line_no"), orderLine},
                        {QStringLiteral("customer"), line.customer},
                        {QStringLiteral("item"), line.item},
                        {QStringLiteral("qty"), line.qty},
                        {QStringLiteral("uom"), line.uom},
                        {QStringLiteral("required_date"), line.requiredDate},
                        {QStringLiteral("remark"), line.remark},
                        {QStringLiteral("file_name"), file},
                        {QStringLiteral("uploaded_by"), user},
                        {QStringLiteral("uploaded_at"), ctx.now()}});
        }
        run.uploaded = QStringLiteral("File uploaded: %1 lines, %2 orders.").arg(accepted.size()).arg(orders.size());
        messages.add(client, file, 0, run.uploaded, orders.join(QStringLiteral(", ")));
    }
    run.files = int(files.size());
    return run;
}

// bi_upload_option (client, kind, user): the client's staged pick lists of the user.
void bi_upload_option(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString kind = key(args, 1).isEmpty() ? kPickList : key(args, 1);
    const QString user = key(args, 2);
    if (client.isEmpty() || user.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Client and user are required."));
        return;
    }
    const platform::ResultTable staged =
        ctx.query("SELECT line_no, line_text, file_name, owner FROM interface_workspace"
                  " WHERE owner = ?1 AND kind = ?2 AND user_id = ?3 ORDER BY line_no",
                  {client, kind, user});
    const PickListRun run = processPickLists(ctx, client, user, staged);
    ctx.exec("DELETE FROM interface_workspace WHERE owner = ?1 AND kind = ?2 AND user_id = ?3", {client, kind, user});
    // A file with a failing line is not uploaded: the answer says so, with the first
    // failure, so that a caller that uploads one file reports it as failed.
    if (!run.failure.isEmpty())
        ctx.answerStatus(-1, run.failure, QStringLiteral("%1 files processed.").arg(run.files));
    else if (run.files == 0)
        ctx.answerStatus(-1, QStringLiteral("No lines were staged for upload."));
    else if (run.files == 1)
        ctx.answerStatus(0, run.uploaded);
    else
        ctx.answerStatus(0, QStringLiteral("%1 files processed.").arg(run.files));
}

// demo_order_upload (file, user, check flag): the demo order upload of the two-stage
// path: the lines staged under the file's own path, checked as pick lists.
void demo_order_upload(Context& ctx, const Args& args)
{
    const QString file = key(args, 0);
    const QString user = key(args, 1);
    const platform::ResultTable staged =
        ctx.query("SELECT line_no, line_text, file_name, owner FROM interface_workspace"
                  " WHERE kind = ?1 AND user_id = ?2 ORDER BY line_no",
                  {file, user});
    if (staged.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Nothing is staged for %1.").arg(file));
        return;
    }
    const QString client = staged.rows.first().value(3).toString();
    processPickLists(ctx, client, user, staged);
    ctx.exec("DELETE FROM interface_workspace WHERE kind = ?1 AND user_id = ?2", {file, user});
    ctx.answerStatus(0);
}

// email_interface_upload_msg_get (user, client, data folder length): the upload-message
// e-mail of the user's last run: its lines, one detail per message with the file's
// name relative to the data folder.
void email_interface_upload_msg_get(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString client = key(args, 1);
    const int folderLength = int(args.integer(2, 0));
    const platform::ResultTable messages =
        ctx.query("SELECT file_name, sqlstatus, sqlmsg, sqlmsg2 FROM interface_workspace_msg"
                  " WHERE user_id = ?1 AND (?2 IS NULL OR client = ?2) ORDER BY msg_no",
                  {user, keyOrNull(args, 1)});
    platform::ResultTable answer;
    answer.columns = QStringList{QStringLiteral("email_line1"), QStringLiteral("email_line2"),
                                 QStringLiteral("header1"), QStringLiteral("detail1")};
    const QString line1 = QStringLiteral("Upload messages of client %1, %2, uploaded by %3.")
                              .arg(client, ctx.now().toString(QStringLiteral("yyyy-MM-dd HH:mm")), user);
    const QString line2 = QStringLiteral("%1 messages.").arg(messages.rows.size());
    const QString header = QStringLiteral("File - Msg Code - Message");
    for (const QVariantList& row : messages.rows) {
        QString file = row.value(0).toString();
        if (folderLength > 0 && file.size() > folderLength)
            file = file.mid(folderLength);
        QString detail = file + QStringLiteral(" - Msg Code: ") + QString::number(row.value(1).toInt())
                         + QStringLiteral(" - ") + row.value(2).toString();
        if (!row.value(3).toString().isEmpty())
            detail += QStringLiteral(" (") + row.value(3).toString() + u')';
        answer.rows.append({line1, line2, header, detail});
    }
    ctx.answer(answer);
}

// whse_move_import (columns 1 to 4, new warehouse, columns 5 to 10, 12 to 14, user): one
// row of a warehouse-move workbook, kept for the warehouse-move update.
void whse_move_import(Context& ctx, const Args& args)
{
    const QString user = key(args, 14);
    if (key(args, 0).isEmpty() || user.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("The row's first column and the user are required."));
        return;
    }
    const qint64 line =
        nextNumber(ctx, user, "SELECT COALESCE(MAX(line_no), 0) FROM whse_move_import WHERE user_id = ?1", {user});
    static const QStringList columns{
        QStringLiteral("value_01"), QStringLiteral("value_02"), QStringLiteral("value_03"),
        QStringLiteral("value_04"), QStringLiteral("new_warehouse"), QStringLiteral("value_05"),
        QStringLiteral("value_06"), QStringLiteral("value_07"), QStringLiteral("value_08"),
        QStringLiteral("value_09"), QStringLiteral("value_10"), QStringLiteral("value_12"),
        QStringLiteral("value_13"), QStringLiteral("value_14")};
    Columns values{{QStringLiteral("user_id"), user}, {QStringLiteral("line_no"), line}};
    for (int i = 0; i < columns.size(); ++i)
        values.append({columns.at(i), keyOrNull(args, i)});
    values.append({QStringLiteral("imported_at"), ctx.now()});
    ctx.insert(QStringLiteral("whse_move_import"), values);
    ctx.answerStatus(0);
}

// msg_center_update (recipient, kind, message, maker): a message-centre entry.
void msg_center_update(Context& ctx, const Args& args)
{
    const QString recipient = key(args, 0);
    if (recipient.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("The recipient is required."));
        return;
    }
    if (ctx.scalar("SELECT count(*) FROM app_user WHERE user_id = ?1", {recipient}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("User %1 does not exist.").arg(recipient));
        return;
    }
    ctx.insert(QStringLiteral("msg_center"), {{QStringLiteral("user_id"), recipient},
                                              {QStringLiteral("msg_type"), keyOrNull(args, 1)},
                                              {QStringLiteral("msg_text"), args.value(2)},
                                              {QStringLiteral("msg_date"), ctx.now()},
                                              {QStringLiteral("maker"), keyOrNull(args, 3)}});
    ctx.answerStatus(0);
}

// ---- the demo client's export procedures ------------------------------------------------

// Export procedures take the file name, the client and up to three keys; their rows are
// the file's fields.
void demo_export_receipt_confirm(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT 'RC' AS record_type, client, receipt_no, item_no, qty, to_location, status"
                    " FROM wo_stock_movement WHERE client = ?1 AND receipt_no = ?2 ORDER BY wo_no",
                    {key(args, 1), key(args, 2)});
}

void demo_export_pick_confirm(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT 'SO' AS record_type, client, order_no, item_no, qty, from_location, status"
                    " FROM wo_stock_movement WHERE client = ?1 AND order_no = ?2 AND task_type = 'P'"
                    " ORDER BY wo_no",
                    {key(args, 1), key(args, 2)});
}

// A line per task of the works order with what the operator confirmed: the quantity, and
// the location he picked from (picks) or put to (the other kinds).
void demo_export_movement_confirm(Context& ctx, const Args& args)
{
    ctx.answerQuery(
        "SELECT 'MV' AS record_type, w.client, w.wo_no, w.task_type, t.task_no, t.activity, t.item_no,"
        " t.loose_uom AS uom, t.qty_confirmed AS qty,"
        " CASE WHEN w.task_type = 'P' THEN COALESCE(t.confirmed_location, t.location_from)"
        " ELSE t.location_from END AS from_location,"
        " CASE WHEN w.task_type = 'P' THEN t.location_to"
        " ELSE COALESCE(t.confirmed_location, t.location_to) END AS to_location, t.status"
        " FROM wo_stock_movement w JOIN wo_task t ON t.wo_no = w.wo_no WHERE w.client = ?1 AND w.wo_no = ?2"
        " ORDER BY t.task_no, t.activity",
        {key(args, 1), key(args, 2)});
}

void demo_export_despatch_confirm(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT 'LD' AS record_type, client, load_ref, route, carrier, vehicle, container, status,"
                    " load_date FROM load_reference WHERE client = ?1 AND load_ref = ?2",
                    {key(args, 1), key(args, 2)});
}

// The demo carrier's waybill (client, order, delivery order): a line per picked item.
void demo_waybill_export(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT m.client, m.order_no, CAST(?3 AS TEXT) AS delivery_order, m.item_no, p.description, m.qty,"
                    " p.base_uom FROM wo_stock_movement m"
                    " LEFT JOIN product p ON p.client = m.client AND p.item = m.item_no"
                    " WHERE m.client = ?1 AND m.order_no = ?2 AND m.task_type = 'P' ORDER BY m.wo_no",
                    {key(args, 0), key(args, 1), keyOrNull(args, 2)});
}

void demoInterfaces(Context& ctx, const InstallationOptions&)
{
    addRows(ctx, QStringLiteral("client_parameter"),
            {QStringLiteral("client"), QStringLiteral("param_group"), QStringLiteral("param_code"),
             QStringLiteral("param_desc"), QStringLiteral("param_value")},
            // EXPORT_FILE_EXT "CSV" and SEPARATOR_EXPORT "," come with the client's getters' rows.
            {{"DEMO", "CLIENT_INTERFACE", "FTP_EXPORT", "Folder of export files (blank: EXPORT)", ""},
             {"DEMO", "CLIENT_INTERFACE", "INTERFACE_EXPORT_METHOD", "QUEUE, CONSOL or blank (file)", ""},
             {"DEMO", "CLIENT_INTERFACE", "CLIENT_EMAIL_ADDRESS", "Recipient of export files", ""},
             {"DEMO", "CLIENT_INTERFACE", "ORDER_CONFIRM_IN", "Receipt confirmation", "demo_export_receipt_confirm"},
             {"DEMO", "CLIENT_INTERFACE", "ORDER_CONFIRM_OUT", "Pick confirmation", "demo_export_pick_confirm"},
             {"DEMO", "CLIENT_INTERFACE", "ORDER_CONFIRM_LOAD", "Despatch confirmation",
              "demo_export_despatch_confirm"},
             {"DEMO", "CLIENT_INTERFACE", "ORDER_CONFIRM_MOVE", "Movement confirmation",
              "demo_export_movement_confirm"},
             {"DEMO", "CLIENT_INTERFACE", "PICK_IN_PROGRESS", "Pick-in-progress advice (event code)", ""},
             {"DEMO", "CLIENT_INTERFACE", "FTP_IMPORT", "Folder of uploaded order files", ".\\Data\\IMPORT\\DEMO\\"},
             {"DEMO", "CLIENT_INTERFACE", "FILENAME_PATTERN", "Order files uploaded", "PCK*.CSV"},
             {"DEMO", "CLIENT_INTERFACE", "ORDER_UPLOAD", "Order upload procedure (blank: pick lists)", ""},
             {"DEMO", "CLIENT_INTERFACE", "LINE_TERMINATOR", "LF for files with LF line ends", ""},
             {"ACME", "CLIENT_INTERFACE", "FTP_IMPORT", "Folder of uploaded order files", ".\\Data\\IMPORT\\ACME\\"},
             {"ACME", "CLIENT_INTERFACE", "FILENAME_PATTERN", "Order files uploaded", "ORD*.TXT"},
             {"ACME", "CLIENT_INTERFACE", "ORDER_UPLOAD", "Order upload procedure", "demo_order_upload"},
             {"ACME", "CLIENT_INTERFACE", "LINE_TERMINATOR", "LF for files with LF line ends", "LF"}});
    addRows(ctx, QStringLiteral("report_procedure"),
            {QStringLiteral("ref_group"), QStringLiteral("ref_code"), QStringLiteral("ref_name"),
             QStringLiteral("description")},
            {{"PROCEDURE", "EXPORT RECEIPT", "demo_export_receipt_confirm", "Receipt confirmation file"},
             {"PROCEDURE", "EXPORT_SALESORDER", "demo_export_pick_confirm", "Sales order file"},
             {"PROCEDURE", "EXPORT SALESORDER PICK", "demo_export_pick_confirm", "Pick confirmation file"},
             {"PROCEDURE", "EXPORT DESPATCH", "demo_export_despatch_confirm", "Despatch confirmation file"},
             {"PROCEDURE", "EXPORT TRX MOVEMENT", "demo_export_movement_confirm", "Movement confirmation file"}});
    ctx.upsert(QStringLiteral("system_config"), {QStringLiteral("cfg_code")},
               {{QStringLiteral("cfg_code"), QStringLiteral("AUTO_UPLOAD_ENABLED")},
                {QStringLiteral("cfg_description"), QStringLiteral("Order files uploaded by the timer (Y/N)")},
                {QStringLiteral("cfg_value"), QStringLiteral("N")},
                {QStringLiteral("changed_by"), QStringLiteral("SYSTEM")},
                {QStringLiteral("changed_at"), ctx.now()}});
    ctx.insert(QStringLiteral("entity"), {{QStringLiteral("entity_code"), QStringLiteral("HAULCO")},
                                          {QStringLiteral("entity_type"), QStringLiteral("CARRIER")},
                                          {QStringLiteral("entity_name"), QStringLiteral("Haulage Company")},
                                          {QStringLiteral("town"), QStringLiteral("Port Klang")},
                                          {QStringLiteral("country"), QStringLiteral("MY")},
                                          {QStringLiteral("ftp_folder"), QString()},
                                          {QStringLiteral("waybill_procedure"), QStringLiteral("demo_waybill_export")},
                                          {QStringLiteral("field_separator"), QStringLiteral(",")},
                                          {QStringLiteral("file_type"), QStringLiteral("CSV")}});
}

} // namespace

void registerInterfaces()
{
    registerProcedure(QStringLiteral("interface_queue_insert"), interface_queue_insert, Access::Write, actor(7));
    registerProcedure(QStringLiteral("interface_manual_workspace_delete"), interface_manual_workspace_delete, Access::Write, actor(2));
    registerProcedure(QStringLiteral("interface_manual_workspace_update"), interface_manual_workspace_update, Access::Write, actor(5));
    registerProcedure(QStringLiteral("interface_manual_workspace_msg_delete"), interface_manual_workspace_msg_delete, Access::Write, actor(1));
    registerProcedure(QStringLiteral("interface_manual_workspace_msg_get"), interface_manual_workspace_msg_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("client_interface_get"), client_interface_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("bi_upload_option"), bi_upload_option, Access::Write, actor(3));
    // A client's order upload is named by its parameter ORDER_UPLOAD, so no call text names
    // it: the automatic upload screen runs it.
    registerProcedure(QStringLiteral("demo_order_upload"), demo_order_upload, Access::Write,
                      actor(2).menu("mnuAutoUpload"));
    registerProcedure(QStringLiteral("email_interface_upload_msg_get"), email_interface_upload_msg_get, Access::Read, actor(1));
    registerProcedure(QStringLiteral("whse_move_import"), whse_move_import, Access::Write, actor(15));
    registerProcedure(QStringLiteral("msg_center_update"), msg_center_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("demo_export_receipt_confirm"), demo_export_receipt_confirm, Access::Read, signedOn());
    registerProcedure(QStringLiteral("demo_export_pick_confirm"), demo_export_pick_confirm, Access::Read, signedOn());
    registerProcedure(QStringLiteral("demo_export_movement_confirm"), demo_export_movement_confirm, Access::Read, signedOn());
    registerProcedure(QStringLiteral("demo_export_despatch_confirm"), demo_export_despatch_confirm, Access::Read, signedOn());
    registerProcedure(QStringLiteral("demo_waybill_export"), demo_waybill_export, Access::Read, signedOn());
    registerInitStep(QStringLiteral("interfaces"), demoInterfaces);
}

} // namespace server::procedures
