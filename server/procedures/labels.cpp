// Procedures of label jobs: the job's header and its lines (one label each), the
// client's label options (templates), the two look-up kinds and their demo rows.
//
// The screen keeps the lines in its grid and sends them all at once, line n for row n;
// a line is written over by number. Job numbers come from the series "LABEL JOB", its
// row locked while a number is drawn, so two workstations never share one.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {
namespace {

using platform::ResultTable;

// The fifteen flags of a label option, in the order the option's save sends them, with
// the column the read answers each under.
struct LabelFlag {
    const char* stored;
    const char* answered;
};
constexpr LabelFlag kLabelFlags[] = {
    {"f_delivery", "delivery"},   {"f_lot", "Lot_No"},      {"f_batch", "Batch_No"},  {"f_size", "Size"},
    {"f_class", "Class"},         {"f_color", "color"},     {"f_serial", "Serial_No"}, {"f_expiry", "expiry_date"},
    {"f_prod", "Prod_Date"},      {"f_grade", "Grade"},     {"f_weight", "weight"},    {"f_dimension", "dimension"},
    {"f_do", "do_no"},            {"f_uom", "UOM"},         {"f_pack_issue", "pack_issue"}};

// The line's stored columns after its number, in the order the line save sends them
// (pack number ... remark); the read answers them in the grid's order (kLineRead).
constexpr const char* kLineSent[] = {"pack_no", "item_no", "grade", "uom", "pack_qty", "lot_no", "batch_no",
                                     "expiry_date", "prod_date", "size_code", "colour", "class_code", "serial_no",
                                     "pallet", "height", "width", "depth", "weight", "remark"};

bool jobExists(Context& ctx, const QString& client, const QString& job)
{
    return anyRow(ctx, "SELECT 1 FROM label_master WHERE client = ?1 AND job_no = ?2", {client, job});
}

// A template file as stored: its name alone. The report runs it from the report folder
// of whichever workstation prints, so a folder of the workstation that chose it is
// dropped.
QString templateFileName(const QString& path)
{
    const QString trimmed = path.trimmed();
    return trimmed.mid(std::max(trimmed.lastIndexOf(u'\\'), trimmed.lastIndexOf(u'/')) + 1);
}

// label_master_get (client, job): the job's header; no row for an unknown job.
void label_master_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT m.delivery_date, m.sales_order, m.customer AS Customer, m.do_no, c.customer_name,"
                    " m.label_type, m.pack_count FROM label_master m LEFT JOIN customer c"
                    " ON c.client = m.client AND c.customer = m.customer WHERE m.client = ?1 AND m.job_no = ?2",
                    {key(args, 0), key(args, 1)}, {{QStringLiteral("delivery_date"), ValueKind::Date}});
}

// label_master_update (user, client, job, template, customer, sales order, delivery
// order, delivery date, pack total): a blank job is a new one, numbered from the series;
// answers the status with `job_no`.
void label_master_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    QString job = key(args, 2);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        ctx.answerStatus(-1, QStringLiteral("Please specify a valid client."), QString(), {{QStringLiteral("job_no"), job}});
        return;
    }
    const QVariant date = dateOrNull(ctx, args, 7, QStringLiteral("The delivery date"));
    const QVariant packs = numberOrNull(ctx, args, 8, QStringLiteral("The pack total"));
    if (!job.isEmpty() && !jobExists(ctx, client, job)) {
        ctx.answerStatus(-1, QStringLiteral("Label job %1 does not exist for client %2.").arg(job, client),
                         QStringLiteral("Leave the job number blank for a new label job."), {{QStringLiteral("job_no"), job}});
        return;
    }
    if (job.isEmpty())
        job = nextSeriesNumber(ctx, QStringLiteral("LABEL JOB"), QStringLiteral("LJ"), 8, QStringLiteral("Label jobs"),
                               "SELECT 1 FROM label_master WHERE job_no = ?1", user);
    ctx.upsert(QStringLiteral("label_master"), {"client", "job_no"},
               {{QStringLiteral("client"), client}, {QStringLiteral("job_no"), job},
                {QStringLiteral("label_type"), keyOrNull(args, 3)}, {QStringLiteral("customer"), keyOrNull(args, 4)},
                {QStringLiteral("sales_order"), keyOrNull(args, 5)}, {QStringLiteral("do_no"), keyOrNull(args, 6)},
                {QStringLiteral("delivery_date"), date}, {QStringLiteral("pack_count"), packs},
                {QStringLiteral("maker"), user}, {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Label job %1 saved.").arg(job), QString(), {{QStringLiteral("job_no"), job}});
}

// label_detail_get (grid key, client, job): the job's lines in the grid's twenty columns.
void label_detail_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT line_no, pack_no, item_no, grade, uom, pack_qty, lot_no, batch_no, expiry_date,"
                    " prod_date, size_code, colour, class_code, serial_no, pallet, width, depth, height, weight,"
                    " remark FROM label_detail WHERE client = ?1 AND job_no = ?2 ORDER BY line_no",
                    {key(args, 1), key(args, 2)});
}

// label_detail_update (user, client, job, line, then the line's nineteen fields in the
// order of kLineSent): writes line `line` of the job, over what it held.
void label_detail_update(Context& ctx, const Args& args)
{
    const QString user = makerOf(ctx, args, 0);
    const QString client = key(args, 1);
    const QString job = key(args, 2);
    bool whole = false;
    const int line = key(args, 3).toInt(&whole);
    if (!jobExists(ctx, client, job)) {
        ctx.answerStatus(-1, QStringLiteral("Label job %1 does not exist for client %2.").arg(job, client),
                         QStringLiteral("Save the job's header first."));
        return;
    }
    if (!whole || line < 1) {
        ctx.answerStatus(-1, QStringLiteral("The line number must be a whole number above 0."));
        return;
    }
    Columns values{{QStringLiteral("client"), client}, {QStringLiteral("job_no"), job}, {QStringLiteral("line_no"), line}};
    int i = 4;
    for (const char* column : kLineSent)
        values.append({QString::fromLatin1(column), keyOrNull(args, i++)});
    values.append({QStringLiteral("maker"), user});
    values.append({QStringLiteral("last_update"), ctx.now()});
    ctx.upsert(QStringLiteral("label_detail"), {"client", "job_no", "line_no"}, values);
    ctx.answerStatus(0);
}

// label_utility_get (client): the client's label option names.
void label_utility_get(Context& ctx, const Args& args)
{
    ctx.answerQuery("SELECT label_type FROM label_utility WHERE client = ?1 ORDER BY label_type", {key(args, 0)});
}

// get_label_utility (client, name): one label option with its fifteen flags.
void get_label_utility(Context& ctx, const Args& args)
{
    QByteArray sql = "SELECT label_type, template_name, last_seq, vendor_no, vendor_name, destination AS Destination,"
                     " customer";
    for (const LabelFlag& flag : kLabelFlags)
        sql += QByteArray(", ") + flag.stored + " AS " + flag.answered;
    sql += " FROM label_utility WHERE client = ?1 AND label_type = ?2";
    ctx.answerQuery(sql, {key(args, 0), key(args, 1)});
}

// update_label_utility (client, name, template file, pack sequence, vendor code, vendor
// name, destination, customer, flags 1 to 15, user): adds or changes the option.
void update_label_utility(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString name = key(args, 1).toUpper();
    const QString user = makerOf(ctx, args, 23);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client})) {
        ctx.answerStatus(-1, QStringLiteral("Please specify a valid client."));
        return;
    }
    if (name.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the label option name."));
        return;
    }
    if (key(args, 4).isEmpty() || key(args, 5).isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please Specify Vendor code and name."));
        return;
    }
    const QVariant sequence = numberOrNull(ctx, args, 3, QStringLiteral("The next pack number"));
    Columns values{{QStringLiteral("client"), client},
                   {QStringLiteral("label_type"), name},
                   {QStringLiteral("template_name"), templateFileName(key(args, 2))},
                   {QStringLiteral("last_seq"), sequence.isNull() ? QVariant(0) : sequence},
                   {QStringLiteral("vendor_no"), key(args, 4)},
                   {QStringLiteral("vendor_name"), key(args, 5)},
                   {QStringLiteral("destination"), keyOrNull(args, 6)},
                   {QStringLiteral("customer"), keyOrNull(args, 7)}};
    int i = 8;
    for (const LabelFlag& flag : kLabelFlags)
        values.append({QString::fromLatin1(flag.stored), isWord(args, i++, "Y") ? QStringLiteral("Y") : QStringLiteral("N")});
    values.append({QStringLiteral("maker"), user});
    values.append({QStringLiteral("last_update"), ctx.now()});
    const bool added = ctx.upsert(QStringLiteral("label_utility"), {"client", "label_type"}, values);
    ctx.answerStatus(0, QStringLiteral("Label option %1 %2.").arg(name, added ? QStringLiteral("added") : QStringLiteral("saved")));
}

// delete_label_utility (client, name, user): removes the option unless a label job
// prints with it.
void delete_label_utility(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString name = key(args, 1);
    const QVariant job = ctx.scalar("SELECT MIN(job_no) FROM label_master WHERE client = ?1 AND label_type = ?2",
                                    {client, name});
    if (!job.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("Label option %1 is used by label job %2 and was not deleted.")
                                 .arg(name, job.toString()));
        return;
    }
    if (ctx.remove(QStringLiteral("label_utility"), {"client", "label_type"}, {client, name}) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Label option %1 does not exist for client %2.").arg(name, client));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Label option %1 deleted.").arg(name));
}

// "LABEL_JOB": 1 client, 2 job as typed.
void popupLabelJob(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT m.job_no AS Job_No, m.sales_order AS Sales_Order, m.customer AS Customer,"
                                " m.delivery_date AS Delivery_Date, m.label_type AS Label_Option,"
                                " (SELECT COUNT(*) FROM label_detail d WHERE d.client = m.client AND d.job_no = m.job_no)"
                                " AS Labels FROM label_master m WHERE m.client = ?1 AND (?2 IS NULL OR m.job_no LIKE ?2)"
                                " ORDER BY m.job_no DESC",
                                {key(args, 1), prefixPattern(args, 2)},
                                {{QStringLiteral("Delivery_Date"), ValueKind::Date}})));
}

// "LABEL_OPTION": 1 option name as typed (of every client).
void popupLabelOption(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query("SELECT label_type AS Label_Option, client AS Client, template_name AS Template_File,"
                                " vendor_name AS Vendor FROM label_utility WHERE (?1 IS NULL OR label_type LIKE ?1)"
                                " ORDER BY label_type, client",
                                {prefixPattern(args, 1)})));
}

void demoLabels(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    // DEMO's carton label: lot, expiry, weight, D/O number and pack quantities on the
    // label; the job prints SO00000101's three cartons for CUST02.
    QVariantList option{"DEMO", "CARTON", "Carton Label - DEMO.rpt", 0, "V-DEMO", "Demo Trading Sdn Bhd", "DC-KL",
                        "CUST02"};
    for (const char* flag : {"N", "Y", "N", "N", "N", "N", "N", "Y", "N", "N", "Y", "N", "Y", "N", "Y"})
        option.append(QString::fromLatin1(flag));
    option.append({"SYSTEM", now});
    QStringList optionColumns{"client", "label_type", "template_name", "last_seq", "vendor_no", "vendor_name",
                              "destination", "customer"};
    for (const LabelFlag& flag : kLabelFlags)
        optionColumns.append(QString::fromLatin1(flag.stored));
    optionColumns.append({"maker", "last_update"});
    addRowsIfMissing(ctx, QStringLiteral("label_utility"), {"client", "label_type"}, optionColumns, {option});
    addRowsIfMissing(ctx, QStringLiteral("label_master"), {"client", "job_no"},
                     {"client", "job_no", "label_type", "customer", "sales_order", "do_no", "delivery_date",
                      "pack_count", "maker", "last_update"},
                     {{"DEMO", "LJ00000001", "CARTON", "CUST02", "SO00000101", "DO-0101", now.date().addDays(2), 3,
                       "SYSTEM", now}});
    QList<QVariantList> lines;
    for (int n = 1; n <= 3; ++n)
        lines.append({"DEMO", "LJ00000001", n, QString::number(n), "ITEM003", "A", "EA", n < 3 ? "80" : "40", "LOT2601",
                      QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                      QVariant(), QVariant(), QVariant(), "12.5", QVariant(), "SYSTEM", now});
    addRowsIfMissing(ctx, QStringLiteral("label_detail"), {"client", "job_no", "line_no"},
                     {"client", "job_no", "line_no", "pack_no", "item_no", "grade", "uom", "pack_qty", "lot_no",
                      "batch_no", "expiry_date", "prod_date", "size_code", "colour", "class_code", "serial_no", "pallet",
                      "width", "depth", "height", "weight", "remark", "maker", "last_update"},
                     lines);
    ctx.exec("INSERT INTO last_number_counter (seq_group, doc_type, prefix, last_number, ref_length, remark)"
             " VALUES ('DEFAULT', 'LABEL JOB', 'LJ', 1, 10, 'Label jobs')"
             " ON CONFLICT (seq_group, doc_type, order_type) DO NOTHING");
    addGridLayout(ctx, QStringLiteral("LABELNAME"), {{"Label Option Name", 38, "L"}});
    // The look-up window's layouts of the two kinds.
    addGridLayout(ctx, QStringLiteral("LABEL_JOB"),
                  {{"Job No", 11, "L"}, {"Sales Order", 11, "L"}, {"Customer", 9, "L"}, {"Delivery", 9, "C"},
                   {"Label Option", 11, "L"}, {"Labels", 6, "R"}});
    addGridLayout(ctx, QStringLiteral("LABEL_OPTION"),
                  {{"Label Option", 12, "L"}, {"Client", 8, "L"}, {"Template File", 20, "L"}, {"Vendor", 16, "L"}});
    addGridLayout(ctx, QStringLiteral("LABEL_LINE"),
                  {{"Line", 4, "C"}, {"Pack", 5, "C"}, {"Product ID", 10, "L"}, {"Grade", 6, "C"}, {"UOM", 5, "C"},
                   {"Pack Qty", 8, "R"}, {"Lot No", 8, "L"}, {"Batch No", 8, "L"}, {"Expiry", 8, "C"},
                   {"Prod Date", 12, "C"}, {"Size", 5, "L"}, {"Color", 6, "L"}, {"Class", 5, "L"}, {"Serial No", 9, "L"},
                   {"Pallet ID", 9, "L"}, {"Width", 5, "R"}, {"Depth", 5, "R"}, {"Height", 5, "R"},
                   {"Weight", 6, "R"}, {"Remarks", 14, "L"}});
}

} // namespace

void registerLabels()
{
    registerProcedure(QStringLiteral("label_master_get"), label_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("label_master_update"), label_master_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("label_detail_get"), label_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("label_detail_update"), label_detail_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("label_utility_get"), label_utility_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("get_label_utility"), get_label_utility, Access::Read, signedOn());
    registerProcedure(QStringLiteral("update_label_utility"), update_label_utility, Access::Write, actor(24));
    registerProcedure(QStringLiteral("delete_label_utility"), delete_label_utility, Access::Write, actor(3));
    registerPopupHelpKind(QStringLiteral("LABEL_JOB"), popupLabelJob);
    registerPopupHelpKind(QStringLiteral("LABEL_OPTION"), popupLabelOption);
    registerInitStep(QStringLiteral("label jobs"), demoLabels);
}

} // namespace server::procedures
