// Procedures of the interfaces run by hand: the interface methods and their layouts, the
// standard export run ("export_data_call_routine"), the user-defined export definitions
// over the data source views and their run ("udf_export_data_get"), the fixed-position
// import layouts, and the inbound and outbound CSV data.
//
// A definition names its data source and fields by text. They reach SQL only as names
// from the fixed list below (each a view of schema 156 and its columns), quoted; the
// values of the criteria are always bound.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Pallets.h"
#include "server/procedures/Procedures.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace server::procedures {

namespace {

using platform::ResultTable;

// Method sets that interface_method rows belong to. upload_parameter_get adds the user-defined
// exports when the set is blank or equals the export set, so a third export set would not list
// them without a change there.
const QString kImportSet = QStringLiteral("INTERFACEMANUALIMPORT");
const QString kExportSet = QStringLiteral("INTERFACEMANUALEXPORT");
// Highest criterion row that udf_export_select_update accepts. export_data_call_routine also
// carries ten values, at argument indexes 3 to 12, but from its own count of 13, so a change here
// does not reach it.
constexpr int kMaxCriteria = 10;

// Gives a table with headings and no rows, so that an answer with nothing found still tells the
// caller its columns. The rows appended later must hold their values in the order of these
// headings.
ResultTable emptyResult(const QStringList& columns)
{
    ResultTable table;
    table.columns = columns;
    return table;
}

// ---- the data sources -------------------------------------------------------------------

enum class FieldKind { Text, Number, Date };

// One column that a definition may export or select on. The kind decides how a criterion's text is
// turned into a bound value in criterionValue, and which type code the field lists show.
struct SourceField {
    QString name; // as the definitions name it (upper case); the view's column in lower case
    FieldKind kind;
};

// One readable view with its permitted columns. The name is what a definition stores in
// table_name, while the view is what goes into the FROM clause, so the two can differ without
// touching stored definitions.
struct DataSource {
    QString name; // as offered ("VIEW_...")
    QString view; // the view of schema 156
    QString description;
    QList<SourceField> fields;
};

// The fixed list that stands between definition texts and SQL: a view or column missing here
// cannot be exported. Definitions store these names, so renaming or dropping an entry makes
// udf_export_data_get raise for the definitions that use it. The order of the entries is the order
// in which data_source_get offers them.
const QList<DataSource>& dataSources()
{
    using K = FieldKind;
    // Turns the literal pairs into SourceField entries, so that the table below can be written as
    // plain name and kind.
    auto fields = [](std::initializer_list<std::pair<const char*, K>> list) {
        QList<SourceField> out;
        for (const auto& [name, kind] : list)
            out.append({QString::fromLatin1(name), kind});
        return out;
    };
    // Built once, on the first call, and never changed afterwards. That is why findSource and
    // findField may hand out pointers into it that callers keep for as long as they like.
    static const QList<DataSource> sources{
        {QStringLiteral("VIEW_STOCK_ON_HAND"), QStringLiteral("view_stock_on_hand"), QStringLiteral("Stock on hand"),
         fields({{"CLIENT", K::Text}, {"ITEM_NO", K::Text}, {"DESCRIPTION", K::Text}, {"WAREHOUSE", K::Text},
                 {"LOCATION", K::Text}, {"PALLET", K::Text}, {"QTY", K::Number}, {"QTY_RESERVED", K::Number},
                 {"UOM", K::Text}, {"STOCK_STATUS", K::Text}, {"GRADE", K::Text}, {"LOT_NO", K::Text},
                 {"BATCH_NO", K::Text}, {"EXPIRY_DATE", K::Date}, {"RECEIVED_DATE", K::Date}})},
        {QStringLiteral("VIEW_PRODUCT"), QStringLiteral("view_product"), QStringLiteral("Products"),
         fields({{"CLIENT", K::Text}, {"ITEM_NO", K::Text}, {"DESCRIPTION", K::Text}, {"BASE_UOM", K::Text},
                 {"PRODUCT_GROUP", K::Text}, {"SUPPLIER", K::Text}, {"UNIT_PRICE", K::Number},
                 {"UNIT_COST", K::Number}, {"WEIGHT", K::Number}, {"VOLUME", K::Number}, {"STATUS", K::Text}})},
        {QStringLiteral("VIEW_CUSTOMER"), QStringLiteral("view_customer"), QStringLiteral("Customers"),
         fields({{"CLIENT", K::Text}, {"CUSTOMER", K::Text}, {"CUSTOMER_NAME", K::Text}, {"CUSTOMER_GROUP", K::Text},
                 {"ADDRESS1", K::Text}, {"CITY", K::Text}, {"POSTCODE", K::Text}, {"COUNTRY", K::Text},
                 {"CONTACT", K::Text}, {"PHONE", K::Text}, {"EMAIL", K::Text}, {"ROUTE", K::Text},
                 {"STATUS", K::Text}})},
        {QStringLiteral("VIEW_ORDER_UPLOAD"), QStringLiteral("view_order_upload"),
         QStringLiteral("Uploaded order lines"),
         fields({{"CLIENT", K::Text}, {"ORDER_NO", K::Text}, {"LINE_NO", K::Number}, {"CUSTOMER", K::Text},
                 {"ITEM_NO", K::Text}, {"QTY", K::Number}, {"UOM", K::Text}, {"REQUIRED_DATE", K::Date},
                 {"REMARK", K::Text}, {"STATUS", K::Text}, {"UPLOADED_BY", K::Text}, {"UPLOADED_DATE", K::Date}})},
    };
    return sources;
}

// Looks a source up by its offered name, ignoring case and outer blanks: " view_product " finds
// VIEW_PRODUCT. An empty or unknown name gives a null pointer, which each caller has to test
// before use.
const DataSource* findSource(const QString& name)
{
    for (const DataSource& s : dataSources())
        if (s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Same matching as findSource, within one source. The pointer leads into source.fields, so it
// lives as long as the source does; for the sources of dataSources that is the whole run of the
// program. Callers store or quote the found entry's name, not the text they were sent.
const SourceField* findField(const DataSource& source, const QString& name)
{
    for (const SourceField& f : source.fields)
        if (f.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The type code shown for a field. Text is the default branch, so a new FieldKind would show as
// "C" until it gets a case of its own.
QString kindCode(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Number:
        return QStringLiteral("N");
    case FieldKind::Date:
        return QStringLiteral("DATE");
    default:
        return QStringLiteral("C");
    }
}

// A name from the fixed list in the double quotes of standard SQL.
QString quoted(const QString& name)
{
    // Quoted identifiers are case-sensitive in standard SQL, so the upper-case field name is
    // lowered to the view's column: ITEM_NO becomes "item_no" with its quotes. A double quote
    // inside the name is not escaped, so pass names from dataSources and nothing else.
    return u'"' + name.toLower() + u'"';
}

// data_source_get: the sources a definition may read.
void data_source_get(Context& ctx, const Args&)
{
    ResultTable table = emptyResult({QStringLiteral("data_source"), QStringLiteral("description")});
    for (const DataSource& s : dataSources())
        table.rows.append({s.name, s.description});
    ctx.answer(table);
}

// data_source_field_get (source): its fields and their kinds ("C", "N", "DATE").
void data_source_field_get(Context& ctx, const Args& args)
{
    ResultTable table = emptyResult({QStringLiteral("field_name"), QStringLiteral("field_type")});
    // An unknown source is no error here: the answer then has its two headings and no rows.
    if (const DataSource* source = findSource(key(args, 0)))
        for (const SourceField& f : source->fields)
            table.rows.append({f.name, kindCode(f.kind)});
    ctx.answer(table);
}

// ---- methods ------------------------------------------------------------------------------

const QStringList kMethodColumns{QStringLiteral("upload_code"), QStringLiteral("file_type"),
                                 QStringLiteral("upload_desc"), QStringLiteral("upload_file"),
                                 QStringLiteral("run_kind")};

// Tells whether a code is a user-defined export, which decides the tables its layout, criteria and
// values are read from. An empty name is answered without a query. udf_export_master_update
// refuses the code of a standard method, so that a code newly saved there does not mean both.
bool isUdfExport(Context& ctx, const QString& name)
{
    return !name.isEmpty()
           && ctx.scalar("SELECT count(*) FROM udf_export_master WHERE export_name = ?1", {name}).toLongLong() > 0;
}

// upload_parameter_get: without arguments every method; (method set, "UPLOAD" or
// "EXPORT") the set's methods of that kind, the user-defined exports with the exports;
// (method set, method code) that method's file type, description and default file, a
// blank set meaning any set.
void upload_parameter_get(Context& ctx, const Args& args)
{
    const QString set = key(args, 0);
    const QString second = key(args, 1);
    // The second argument has two meanings: the words UPLOAD and EXPORT ask for a list, any other
    // text is a method code. A method carrying one of these words as its code could not be asked
    // for singly, which is why exportNameProblem reserves both.
    const bool kind = second.compare(u"UPLOAD", Qt::CaseInsensitive) == 0
                      || second.compare(u"EXPORT", Qt::CaseInsensitive) == 0;
    // A user-defined export writes its default file as comma-separated text.
    const QByteArray udfRows = "SELECT export_name AS upload_code, 'TEXT' AS file_type,"
                               " export_descr AS upload_desc, export_name || '.CSV' AS upload_file,"
                               " 'UDF' AS run_kind, 2 AS part, 0 AS sort_seq FROM udf_export_master";
    if (second.isEmpty() || kind) {
        // Decides whether the user-defined exports join the list. With no second argument they do
        // only if the set is blank too; with EXPORT they do for a blank set or the manual export
        // set; with UPLOAD they never do. So INTERFACEMANUALIMPORT alone lists just its own
        // methods.
        const bool exports = second.isEmpty() ? set.isEmpty()
                                              : second.compare(u"EXPORT", Qt::CaseInsensitive) == 0
                                                    && (set.isEmpty() || set.compare(kExportSet, Qt::CaseInsensitive) == 0);
        // A NULL for ?1 or ?2 switches that condition off, so one statement serves the full list
        // and the narrowed ones. The columns part and sort_seq exist for sorting alone and are
        // left out of the outer SELECT.
        QByteArray sql = "SELECT upload_code, file_type, upload_desc, upload_file, run_kind FROM ("
                         "SELECT method_code AS upload_code, file_type, upload_desc, upload_file, run_kind,"
                         " 1 AS part, sort_seq FROM interface_method"
                         " WHERE (?1 IS NULL OR method_set = ?1) AND (?2 IS NULL OR method_kind = ?2)";
        // UNION ALL pairs columns by position, so udfRows must keep the same seven columns in the
        // same order as the inner SELECT above.
        if (exports)
            sql += " UNION ALL " + udfRows;
        // Part 1, the standard methods, comes before part 2, the user-defined exports. Within the
        // standard methods sort_seq decides and the code breaks ties; the exports all have
        // sort_seq 0 and so come by name.
        sql += ") m ORDER BY part, sort_seq, upload_code";
        ctx.answerQuery(sql, {keyOrNull(args, 0), keyOrNull(args, 1)});
        return;
    }
    // The same code may stand in more than one set. With a blank set the row with the lowest
    // sort_seq is taken, and LIMIT 1 keeps the answer to a single method.
    ResultTable found = ctx.query("SELECT file_type, upload_desc, upload_file FROM interface_method"
                                  " WHERE (?1 IS NULL OR method_set = ?1) AND method_code = ?2"
                                  " ORDER BY sort_seq LIMIT 1",
                                  {keyOrNull(args, 0), second});
    // A standard method is preferred; the user-defined exports are searched only when none was
    // found and the set allows exports. If neither has the code, the answer has headings and no
    // rows.
    if (found.rows.isEmpty() && (set.isEmpty() || set.compare(kExportSet, Qt::CaseInsensitive) == 0))
        found = ctx.query("SELECT 'TEXT' AS file_type, export_descr AS upload_desc,"
                          " export_name || '.CSV' AS upload_file FROM udf_export_master WHERE export_name = ?1",
                          {second});
    ctx.answer(found);
}

// interface_structure_help_get (method): the method's record layout; a user-defined
// export's layout is its fields.
void interface_structure_help_get(Context& ctx, const Args& args)
{
    const QString method = key(args, 0);
    // This result is used twice: it is the answer for a standard method, and for a user-defined
    // export its empty table supplies the headings for the rows appended below.
    ResultTable layout = ctx.query("SELECT seq_no, field_name AS Field_Name, field_type, field_size, remark AS Remark"
                                   " FROM interface_structure WHERE method_code = ?1 ORDER BY seq_no",
                                   {method});
    // Stored layout rows win. A method without such rows that is no user-defined export either
    // gets the empty layout, not an error.
    if (!layout.rows.isEmpty() || !isUdfExport(ctx, method)) {
        ctx.answer(layout);
        return;
    }
    // The pointer is null when the definition names a source that is not in the list. The fields
    // are then still shown, but without type and source, so that such a definition can be looked
    // at.
    const DataSource* source = findSource(
        ctx.scalar("SELECT table_name FROM udf_export_master WHERE export_name = ?1", {method}).toString());
    const ResultTable fields =
        ctx.query("SELECT field_seq, field_name FROM udf_export_detail WHERE export_name = ?1 ORDER BY field_seq",
                  {method});
    for (const QVariantList& row : fields.rows) {
        const SourceField* field = source ? findField(*source, row.value(1).toString()) : nullptr;
        // Five values in the order of the layout query: sequence, name, type, size, remark. The
        // list of sources keeps no sizes, so size is NULL, and the remark column carries the name
        // of the data source.
        layout.rows.append({row.value(0), row.value(1), field ? kindCode(field->kind) : QVariant(), QVariant(),
                            source ? source->name : QVariant()});
    }
    ctx.answer(layout);
}

// udf_export_select_get (method): the value rows of a user-defined export (its
// criteria) or of a standard method, in order: caption, field code, operator, value.
void udf_export_select_get(Context& ctx, const Args& args)
{
    const QString method = key(args, 0);
    // Both branches answer the same four columns, so the caller need not know which sort of method
    // it asked about. Standard parameters have no operator; the NULL is cast to TEXT to give that
    // column a type.
    if (isUdfExport(ctx, method)) {
        ctx.answerQuery("SELECT select_name, select_field, select_operator, select_value FROM udf_export_select"
                        " WHERE export_name = ?1 ORDER BY select_seq",
                        {method});
        return;
    }
    ctx.answerQuery("SELECT select_name, select_field, CAST(NULL AS TEXT) AS select_operator, select_value"
                    " FROM interface_method_param WHERE method_code = ?1 ORDER BY param_seq",
                    {method});
}

// udf_export_select_value_update (method, row, value, user): the value the user gives a
// row; it is also what the row starts with next time.
void udf_export_select_value_update(Context& ctx, const Args& args)
{
    const QString method = key(args, 0);
    // A missing row number becomes 0 and is refused by the check below, since rows count from 1.
    const qint64 row = args.integer(1, 0);
    const QString user = key(args, 3);
    if (method.isEmpty() || row < 1) {
        ctx.answerStatus(-1, QStringLiteral("Method and row are required."));
        return;
    }
    // NULL is kept apart from text, so a caller can clear a value. The text is stored as sent;
    // udf_export_data_get trims it when the export runs.
    const QVariant value = args.isNull(2) ? QVariant() : QVariant(args.text(2));
    if (isUdfExport(ctx, method)) {
        // The row is matched by its stored select_seq, not by its place in a list. This value is
        // shared between users: udf_export_select_get shows whatever was entered last, no matter
        // by whom.
        ctx.exec("UPDATE udf_export_select SET select_value = ?3 WHERE export_name = ?1 AND select_seq = ?2",
                 {method, row, value});
        // The second copy is kept per user, and it is the one udf_export_data_get selects by. If
        // user A enters ITEM1% and then user B enters ITEM2%, both are shown ITEM2% as the
        // starting value, but a run by A still selects ITEM1%. Without a user just the shared
        // value changes, which has no effect on a run.
        if (!user.isEmpty())
            ctx.upsert(QStringLiteral("udf_export_select_value"),
                       {QStringLiteral("export_name"), QStringLiteral("select_seq"), QStringLiteral("user_id")},
                       {{QStringLiteral("export_name"), method},
                        {QStringLiteral("select_seq"), row},
                        {QStringLiteral("user_id"), user},
                        {QStringLiteral("select_value"), value},
                        {QStringLiteral("last_update"), ctx.now()}});
    } else {
        // Standard methods keep one shared value per parameter. Their run does not read it back:
        // export_data_call_routine takes its values from the arguments of the call.
        ctx.exec("UPDATE interface_method_param SET select_value = ?3 WHERE method_code = ?1 AND param_seq = ?2",
                 {method, row, value});
    }
    ctx.answerStatus(0);
}

// Accepts a single bare identifier: demo_export_stock_count passes, while a name with a dot, a
// blank or a semicolon, one starting with a digit, and an empty name fail.
bool isPlainProcedure(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// export_data_call_routine (user, flag, method, values 1 to 10): the rows of a standard
// export method, from its export procedure called with all thirteen arguments.
void export_data_call_routine(Context& ctx, const Args& args)
{
    // Index 0 is the user, 1 the flag and 2 the method; the ten values follow at 3 to 12. They are
    // passed on at the same indexes, so an export procedure reads its first value at index 3.
    const QString method = key(args, 2);
    const QString procedure =
        ctx.scalar("SELECT export_procedure FROM interface_method WHERE method_code = ?1 AND method_kind = 'EXPORT'"
                   " ORDER BY sort_seq LIMIT 1",
                   {method})
            .toString()
            .trimmed();
    // No such method, an upload method and an export without a procedure all end here, since each
    // leaves the name empty. The code after a raise relies on raise not returning, here and in the
    // rest of these procedures.
    if (procedure.isEmpty())
        ctx.raise(QStringLiteral("Export method %1 has no export procedure.").arg(method));
    // The name comes from a table, so it has to pass three tests in this order: a plain
    // identifier, declared for the use EXPORT, and registered. The last test also fills found. A
    // new export procedure therefore needs both registerProcedure and a declareProcedure that
    // lists EXPORT, as the stock count has in registerInterfaceMethods.
    RegisteredProcedure found;
    if (!isPlainProcedure(procedure) || !procedureServes(procedure, QStringLiteral("EXPORT"))
        || !findProcedure(procedure, &found))
        ctx.raise(QStringLiteral("The export procedure %1 of method %2 is not an export procedure.")
                      .arg(procedure, method));
    // Fills the call up to thirteen arguments, so that the export procedure can read any index
    // from 0 to 12. A call with five arguments passes indexes 0 to 4 on unchanged and gets Null
    // for 5 to 12.
    QList<CallArgument> arguments;
    for (int i = 0; i < 13; ++i) {
        if (args.isMissing(i)) {
            CallArgument none;
            none.kind = CallArgument::Kind::Null;
            arguments.append(none);
        } else {
            arguments.append(args.raw(i));
        }
    }
    // The export procedure runs in a context of its own, under its own name but with the caller's
    // database, login and session. Its result is then taken out and becomes the answer of this
    // procedure.
    Context inner(ctx.db(), ctx.login(), procedure, ctx.session());
    found.procedure(inner, Args(arguments));
    ctx.answer(inner.takeResult());
}

// The demo's stock count export (user, flag, method, client, warehouse, received up to,
// then seven unused values): the client's stock by location. The sheet goes to the
// counters, who find the pallets by the ids on their labels and screens: the pallet is
// written as shown.
void demo_export_stock_count(Context& ctx, const Args& args)
{
    // The columns follow the order of the STOCKCOUNT layout in demoInterfaceMethods, so change
    // both together. A missing warehouse or date switches its condition off, whereas the client is
    // always compared. The date is moved on by one day and compared with "<": up to 2026-03-05
    // becomes before 2026-03-06, which includes stock received late on the 5th. The left join
    // keeps stock whose item has no product row, with a NULL description.
    ctx.answerQuery("SELECT s.warehouse, s.location, s.item AS item_no, p.description, "
                        + shownPalletColumn("s.pallet", "pallet") + ", s.lot_no,"
                          " s.qty, s.uom, s.expiry_date FROM stock s"
                          " LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
                          " WHERE s.client = ?1 AND (?2 IS NULL OR s.warehouse = ?2)"
                          " AND (?3 IS NULL OR s.received_at < ?3)"
                          " ORDER BY s.warehouse, s.location, s.item",
                    {key(args, 3), keyOrNull(args, 4),
                     args.isNull(5) ? QVariant() : QVariant(args.date(5).addDays(1))});
}

// ---- user-defined export definitions ------------------------------------------------------

// An export name becomes a method code, a call-text literal and a file name: letters,
// digits and _ - / ( ) & or blanks, 50 at most.
QString exportNameProblem(const QString& name)
{
    // Returns the text of the first problem found, or an empty string for a usable name. "Stock
    // (A-B)" passes; "Stock.2" fails because of the dot.
    static const QRegularExpression keyText(QStringLiteral("^[A-Za-z0-9_()\\-/& ]+$"));
    if (name.isEmpty())
        return QStringLiteral("Export name is required.");
    if (name.size() > 50 || !keyText.match(name).hasMatch())
        return QStringLiteral("Export name %1 may hold only letters, digits, blanks and _ ( ) - / & (50 at most).")
            .arg(name);
    // upload_parameter_get reads these two words as a kind of method, so an export with such a
    // name would get a list in place of its own row.
    if (name.compare(u"UPLOAD", Qt::CaseInsensitive) == 0 || name.compare(u"EXPORT", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Export name %1 is reserved.").arg(name);
    return QString();
}

// udf_export_master_get: every export name; (name): its description and data source.
void udf_export_master_get(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    // Both forms answer the same three columns. An unknown name gives no rows, not an error.
    if (name.isEmpty())
        ctx.answerQuery("SELECT export_name, export_descr, table_name FROM udf_export_master ORDER BY export_name");
    else
        ctx.answerQuery("SELECT export_name, export_descr, table_name FROM udf_export_master"
                        " WHERE export_name = ?1",
                        {name});
}

// The definition's data source, or a raised error naming what is wrong.
const DataSource& sourceOf(Context& ctx, const QString& name)
{
    // Keeps two failures apart: no definition of that name, and a definition whose stored source
    // is not in the list. The reference returned leads into the static list, so it outlives the
    // call.
    const ResultTable head = ctx.query("SELECT table_name FROM udf_export_master WHERE export_name = ?1", {name});
    if (head.rows.isEmpty())
        ctx.raise(QStringLiteral("Export definition %1 does not exist.").arg(name));
    const DataSource* source = findSource(head.rows.first().value(0).toString());
    if (!source)
        ctx.raise(QStringLiteral("Export definition %1 reads no known data source.").arg(name));
    return *source;
}

// udf_export_master_update (name, description, data source, user): the head; the
// criteria and fields are sent again after it, so the old ones go.
void udf_export_master_update(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    // All checks come before the first write, so a refused call leaves the stored definition with
    // its criteria and fields as it was. Refusals here are answered as status -1, while the
    // criterion and field procedures raise.
    const QString problem = exportNameProblem(name);
    if (!problem.isEmpty()) {
        ctx.answerStatus(-1, problem);
        return;
    }
    // Methods and user-defined exports are looked up by the same code in several procedures here,
    // so a name found in both would be ambiguous.
    if (ctx.scalar("SELECT count(*) FROM interface_method WHERE method_code = ?1", {name}).toLongLong() > 0) {
        ctx.answerStatus(-1, QStringLiteral("%1 is the code of a standard interface method.").arg(name),
                         QStringLiteral("Please choose another export name."));
        return;
    }
    const DataSource* source = findSource(key(args, 2));
    if (!source) {
        ctx.answerStatus(-1, QStringLiteral("Data source %1 is not a data source of the exports.").arg(key(args, 2)));
        return;
    }
    // The source is stored under the list's own spelling, whatever case was sent. The upsert's
    // result tells a new definition from a changed one and serves only to word the message.
    const bool created = ctx.upsert(QStringLiteral("udf_export_master"), {QStringLiteral("export_name")},
                                    {{QStringLiteral("export_name"), name},
                                     {QStringLiteral("export_descr"), keyOrNull(args, 1)},
                                     {QStringLiteral("table_name"), source->name},
                                     {QStringLiteral("maker"), keyOrNull(args, 3)},
                                     {QStringLiteral("last_update"), ctx.now()}});
    // Without these deletions a shorter list would keep old rows: five fields replaced by three
    // would leave rows 4 and 5 in the export. The call order is therefore this procedure first,
    // then one call per criterion and per field. The users' values in udf_export_select_value are
    // not deleted; they join the new criteria by row number.
    ctx.exec("DELETE FROM udf_export_select WHERE export_name = ?1", {name});
    ctx.exec("DELETE FROM udf_export_detail WHERE export_name = ?1", {name});
    ctx.answerStatus(0, (created ? QStringLiteral("Export definition %1 created.")
                                 : QStringLiteral("Export definition %1 updated."))
                            .arg(name));
}

// The operators a criterion may use. They are put into the SQL as text, not bound, so this list is
// what limits them. Both users compare in upper case, so entries must be upper case. A new
// operator also needs its own branch for dates in udf_export_data_get, where the last branch
// handles whatever is left as "<=".
const QStringList& operators()
{
    static const QStringList list{QStringLiteral("="),    QStringLiteral(">="),       QStringLiteral("<="),
                                  QStringLiteral("LIKE"), QStringLiteral("NOT LIKE"), QStringLiteral("<>")};
    return list;
}

// udf_export_select_update (name, row, prompt, field, operator, user): one criterion.
void udf_export_select_update(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    // Raises if the head is not stored yet, so udf_export_master_update has to come first. It also
    // supplies the source against which the field is checked.
    const DataSource& source = sourceOf(ctx, name);
    const qint64 row = args.integer(1, 0);
    if (row < 1 || row > kMaxCriteria)
        ctx.raise(QStringLiteral("A definition has criteria 1 to %1, not %2.").arg(kMaxCriteria).arg(row));
    // The field must belong to the definition's own source: UNIT_PRICE is accepted for
    // VIEW_PRODUCT but refused for VIEW_STOCK_ON_HAND.
    const SourceField* field = findField(source, key(args, 3));
    if (!field)
        ctx.raise(QStringLiteral("%1 is not a field of %2.").arg(key(args, 3), source.name));
    // Stored in upper case, so "not like" is kept as NOT LIKE. The inner blank must be a single
    // one, since the text is compared whole.
    const QString op = key(args, 4).toUpper();
    if (!operators().contains(op))
        ctx.raise(QStringLiteral("%1 is not a selection operator.").arg(key(args, 4)));
    // Keyed by name and row, so sending the same row again replaces the criterion instead of
    // adding a second one.
    ctx.upsert(QStringLiteral("udf_export_select"), {QStringLiteral("export_name"), QStringLiteral("select_seq")},
               {{QStringLiteral("export_name"), name},
                {QStringLiteral("select_seq"), row},
                {QStringLiteral("select_name"), keyOrNull(args, 2)},
                {QStringLiteral("select_field"), field->name},
                {QStringLiteral("select_operator"), op},
                {QStringLiteral("maker"), keyOrNull(args, 5)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0);
}

// udf_export_detail_update (name, row, field, user): one exported field.
void udf_export_detail_update(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    const DataSource& source = sourceOf(ctx, name);
    const qint64 row = args.integer(1, 0);
    // Rows give the order of the columns and need not be consecutive: 10, 20 and 30 export just
    // like 1, 2 and 3. Unlike the criteria, they have no upper limit here.
    if (row < 1)
        ctx.raise(QStringLiteral("Field rows count from 1."));
    const SourceField* field = findField(source, key(args, 2));
    if (!field)
        ctx.raise(QStringLiteral("%1 is not a field of %2.").arg(key(args, 2), source.name));
    // Keyed by the row, not by the field, so sending row 2 again puts another field in that place.
    ctx.upsert(QStringLiteral("udf_export_detail"), {QStringLiteral("export_name"), QStringLiteral("field_seq")},
               {{QStringLiteral("export_name"), name},
                {QStringLiteral("field_seq"), row},
                {QStringLiteral("field_name"), field->name},
                {QStringLiteral("maker"), keyOrNull(args, 3)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0);
}

// udf_export_detail_get (name): the fields in order, with their kinds.
void udf_export_detail_get(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    ResultTable answer = emptyResult({QStringLiteral("field_name"), QStringLiteral("field_type")});
    // This listing is lenient where the run is strict: a field or source that is not in the list
    // still shows, with a NULL type, while udf_export_data_get raises for it.
    const DataSource* source = findSource(
        ctx.scalar("SELECT table_name FROM udf_export_master WHERE export_name = ?1", {name}).toString());
    const ResultTable fields = ctx.query(
        "SELECT field_name FROM udf_export_detail WHERE export_name = ?1 ORDER BY field_seq", {name});
    for (const QVariantList& row : fields.rows) {
        const SourceField* field = source ? findField(*source, row.value(0).toString()) : nullptr;
        answer.rows.append({row.value(0), field ? kindCode(field->kind) : QVariant()});
    }
    ctx.answer(answer);
}

// udf_export_delete (name, user): the definition with its criteria, fields and values.
void udf_export_delete(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    // The head is removed first because its row count tells whether the definition exists. With a
    // count of 0 nothing else is touched.
    if (ctx.remove(QStringLiteral("udf_export_master"), {QStringLiteral("export_name")}, {name}) == 0) {
        ctx.answerStatus(-1, QStringLiteral("Export definition %1 does not exist.").arg(name));
        return;
    }
    // The three dependent tables are keyed by the export name. The users' values go as well, so a
    // later definition with the same name does not start with values entered for this one.
    for (const char* table : {"udf_export_select", "udf_export_select_value", "udf_export_detail"})
        ctx.remove(QString::fromLatin1(table), {QStringLiteral("export_name")}, {name});
    ctx.answerStatus(0, QStringLiteral("Export definition %1 deleted.").arg(name));
}

// A criterion's value as its field's kind; raises for a value of the wrong kind.
QVariant criterionValue(Context& ctx, const SourceField& field, const QString& text)
{
    // The kind comes from the list of sources, not from the text, so the value is bound with a
    // type that fits the column.
    switch (field.kind) {
    case FieldKind::Number: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            ctx.raise(QStringLiteral("The value \"%1\" for %2 is not a number.").arg(text, field.name));
        return number;
    }
    case FieldKind::Date: {
        // Dates come as the workstation shows them: day before month, or ISO.
        static const char* const formats[] = {"yyyy-MM-dd", "yyyyMMdd", "d/M/yyyy", "d-M-yyyy", "d.M.yyyy",
                                              "d MMM yyyy"};
        // The formats are tried in turn and the first valid date wins. "5/3/2026" is 5 March, not
        // 3 May; "3/25/2026" fits none of them, as there is no month 25, and raises. The C locale
        // makes the month names English, as in "5 Mar 2026".
        for (const char* format : formats) {
            const QDate d = QLocale::c().toDate(text, QString::fromLatin1(format));
            if (d.isValid())
                return d;
        }
        // The raise has to leave the function here; otherwise a text that is no date would fall
        // into the default branch and be bound as text.
        ctx.raise(QStringLiteral("The value \"%1\" for %2 is not a date.").arg(text, field.name));
    }
    default:
        return text;
    }
}

// udf_export_data_get (name, user): the definition's fields of its data source, where
// every criterion the user gave a value holds; a criterion without a value selects
// everything.
void udf_export_data_get(Context& ctx, const Args& args)
{
    const QString name = key(args, 0);
    const QString user = key(args, 1);
    const DataSource& source = sourceOf(ctx, name);
    const ResultTable fields =
        ctx.query("SELECT field_name FROM udf_export_detail WHERE export_name = ?1 ORDER BY field_seq", {name});
    // Checked before the SQL is built, because an empty field list would leave SELECT and ORDER BY
    // with no columns.
    if (fields.rows.isEmpty())
        ctx.raise(QStringLiteral("Export definition %1 has no fields.").arg(name));
    QStringList select;
    for (const QVariantList& row : fields.rows) {
        const SourceField* field = findField(source, row.value(0).toString());
        // A stored field may have left the list since the definition was saved. The run then
        // stops, so that the file never comes out with a column missing.
        if (!field)
            ctx.raise(QStringLiteral("%1 is not a field of %2.").arg(row.value(0).toString(), source.name));
        select << quoted(field->name);
    }

    // Only the user's own values select: another user's run never changes his.
    const ResultTable criteria = ctx.query(
        "SELECT c.select_field, c.select_operator, v.select_value"
        " FROM udf_export_select c LEFT JOIN udf_export_select_value v ON v.export_name = c.export_name"
        " AND v.select_seq = c.select_seq AND v.user_id = ?2 WHERE c.export_name = ?1 ORDER BY c.select_seq",
        {name, user});
    // The two lists grow together: where collects the conditions as text and binds their values,
    // linked by placeholder number. A condition that mentions a value must have taken its number
    // from bind.
    QStringList where;
    QVariantList binds;
    // Adds a value and returns its placeholder, ?1 for the first. C++ does not fix the order in
    // which the arguments of one call are evaluated, so of two bind calls in one arg() either may
    // get the lower number. That does no harm, as each returned placeholder belongs to its own
    // value.
    auto bind = [&binds](const QVariant& value) {
        binds.append(value);
        return QStringLiteral("?%1").arg(binds.size());
    };
    for (const QVariantList& row : criteria.rows) {
        // A criterion the user never filled in comes from the left join as NULL, which gives an
        // empty text here. It is skipped along with blank values, so it does not narrow the
        // result.
        const QString text = row.value(2).toString().trimmed();
        if (text.isEmpty())
            continue;
        const SourceField* field = findField(source, row.value(0).toString());
        const QString op = row.value(1).toString().trimmed().toUpper();
        // The run is stopped because skipping an unreadable criterion would export more rows than
        // the user asked for.
        if (!field || !operators().contains(op))
            ctx.raise(QStringLiteral("Export definition %1 has a criterion that cannot be read.").arg(name));
        const QString column = quoted(field->name);
        // Handled before criterionValue, since a pattern such as 12% is neither a number nor a
        // date. The column is cast to text so that LIKE also works on number and date columns. The
        // pattern is bound as typed, so % and _ act as wildcards.
        if (op == u"LIKE" || op == u"NOT LIKE") {
            where << QStringLiteral("CAST(%1 AS TEXT) %2 %3").arg(column, op, bind(text));
            continue;
        }
        const QVariant value = criterionValue(ctx, *field, text);
        if (field->kind == FieldKind::Date) {
            // A date selects its whole day, also in a column holding times.
            const QDate day = value.toDate();
            // For 5 March 2026, "=" gives at least 2026-03-05 and before 2026-03-06, and "<>" is
            // the negation of that pair. ">=" starts with the day itself, and "<=", the last
            // branch, ends before the next day, so the 5th is included whole. A NULL date meets
            // none of these conditions, not even "<>".
            if (op == u"=")
                where << QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(column, bind(day), bind(day.addDays(1)));
            else if (op == u"<>")
                where << QStringLiteral("NOT (%1 >= %2 AND %1 < %3)").arg(column, bind(day), bind(day.addDays(1)));
            else if (op == u">=")
                where << QStringLiteral("%1 >= %2").arg(column, bind(day));
            else
                where << QStringLiteral("%1 < %2").arg(column, bind(day.addDays(1)));
            continue;
        }
        where << QStringLiteral("%1 %2 %3").arg(column, op, bind(value));
    }
    // Names in this text come from the fixed list and values are placeholders. With CLIENT and QTY
    // exported from stock and DEMO given for the client, it reads SELECT "client", "qty" FROM
    // "view_stock_on_hand" WHERE "client" = ?1.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), quoted(source.view));
    // Without any filled-in criterion there is no WHERE at all and the whole view is exported.
    // Several criteria are joined by AND, so two different "=" values on one field select nothing.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Sorts by the exported columns from left to right, so the order of the fields also sets the
    // order of the rows, and the same data comes out in the same sequence on each run.
    sql += QStringLiteral(" ORDER BY ") + select.join(QStringLiteral(", "));
    ResultTable data = ctx.query(sql.toUtf8(), binds);
    // The file's columns carry the definition's field names.
    for (int i = 0; i < data.columns.size() && i < fields.rows.size(); ++i)
        data.columns[i] = fields.rows.at(i).value(0).toString();
    ctx.answer(data);
}

// ---- fixed-position layouts -----------------------------------------------------------------

// interface_fixed_position_get ("ITFFIXEDM", client [, data ID]) the record types or one
// of them; ("ITFFIXEDD", client, data ID [, field ID]) its fields or one of them.
void interface_fixed_position_get(Context& ctx, const Args& args)
{
    const QString client = key(args, 1);
    const QVariant dataId = keyOrNull(args, 2);
    const QVariant fieldId = keyOrNull(args, 3);
    // In each of the two modes the answer for a single entry has other columns, in another order,
    // than the list. A caller reading by position must know which form it asked for.
    if (isWord(args, 0, "ITFFIXEDM")) {
        if (dataId.isNull())
            ctx.answerQuery("SELECT data_id, data_name, data_id_start, value_len, data_string"
                            " FROM interface_fixed_master WHERE client = ?1 ORDER BY data_id",
                            {client});
        else
            ctx.answerQuery("SELECT data_name, data_string, data_id_start, value_len FROM interface_fixed_master"
                            " WHERE client = ?1 AND data_id = ?2",
                            {client, dataId});
    } else if (isWord(args, 0, "ITFFIXEDD")) {
        if (fieldId.isNull())
            ctx.answerQuery("SELECT start_pos, value_len, field_id, field_name AS Field_Name, field_type, field_flag"
                            " FROM interface_fixed_detail WHERE client = ?1 AND data_id = ?2"
                            " ORDER BY start_pos, field_id",
                            {client, dataId});
        else
            ctx.answerQuery("SELECT field_name AS Field_Name, field_type, start_pos, value_len, field_flag"
                            " FROM interface_fixed_detail WHERE client = ?1 AND data_id = ?2 AND field_id = ?3",
                            {client, dataId, fieldId});
    } else {
        // Any other word gets an empty table without columns, not an error.
        ctx.answer(ResultTable());
    }
}

// A position or length: NULL, or a whole number of at least 1 (sent as text or number).
bool positionOk(const Args& args, int i)
{
    // A blank counts as not given and is accepted; position() turns it into NULL.
    if (args.isNull(i) || args.text(i).trimmed().isEmpty())
        return true;
    bool ok = false;
    // Read as a double so that a number sent as "4.0" passes like "4"; "4.5", "0" and "abc" fail.
    // The range is tested before the conversion to qint64, so that conversion sees values from 1
    // to 100000 only.
    const double n = args.text(i).trimmed().toDouble(&ok);
    return ok && n >= 1 && n <= 100000 && n == double(qint64(n));
}

// Converts what positionOk has accepted: "4.0" becomes 4 and a blank becomes NULL. Call it after
// that check, since here a text that is no number would silently become 0.
QVariant position(const Args& args, int i)
{
    const QString text = args.text(i).trimmed();
    return text.isEmpty() ? QVariant() : QVariant(qint64(text.toDouble()));
}

// interface_fixed_position_update (user, client, data ID start, data ID length, data ID,
// data name, sample, field ID, field name, field type, start, length, flag, "Y"): the
// record type and one of its fields; with "Y" the record type takes the values sent.
void interface_fixed_position_update(Context& ctx, const Args& args)
{
    const QString user = key(args, 0);
    const QString client = key(args, 1);
    const QString dataId = key(args, 4);
    const QString fieldId = key(args, 7);
    // The client, the two IDs and the four positions are all checked before anything is written,
    // so a refused call saves neither the record type nor the field.
    if (ctx.scalar("SELECT count(*) FROM client WHERE client = ?1", {client}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("Client %1 does not exist.").arg(client));
        return;
    }
    if (dataId.isEmpty() || fieldId.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Data ID and field ID are required."));
        return;
    }
    // Indexes 2 and 3 are the start and length of the data ID within the record, 10 and 11 those
    // of the field.
    for (int i : {2, 3, 10, 11}) {
        if (!positionOk(args, i)) {
            ctx.answerStatus(-1, QStringLiteral("Start and length are whole numbers from 1 (\"%1\").").arg(args.text(i)),
                             QStringLiteral("Data ID %1, field %2.").arg(dataId, fieldId));
            return;
        }
    }
    const bool exists = ctx.scalar("SELECT count(*) FROM interface_fixed_master WHERE client = ?1 AND data_id = ?2",
                                   {client, dataId})
                            .toLongLong()
                        > 0;
    // A new record type is always written, so that the field has one to belong to. An existing one
    // keeps its stored values unless "Y" is sent, so a caller adding a second field may leave name
    // and sample out. The sample keeps its text as sent, because positions are counted in it from
    // the first character.
    if (!exists || isWord(args, 13, "Y"))
        ctx.upsert(QStringLiteral("interface_fixed_master"), {QStringLiteral("client"), QStringLiteral("data_id")},
                   {{QStringLiteral("client"), client},
                    {QStringLiteral("data_id"), dataId},
                    {QStringLiteral("data_name"), keyOrNull(args, 5)},
                    {QStringLiteral("data_string"), args.isNull(6) ? QVariant() : QVariant(args.text(6))},
                    {QStringLiteral("data_id_start"), position(args, 2)},
                    {QStringLiteral("value_len"), position(args, 3)},
                    {QStringLiteral("maker"), user},
                    {QStringLiteral("last_update"), ctx.now()}});
    // The field is written on each accepted call, with or without "Y". It is keyed by client, data
    // ID and field ID, so a repeated ID replaces the field, and a value left out becomes NULL.
    ctx.upsert(QStringLiteral("interface_fixed_detail"),
               {QStringLiteral("client"), QStringLiteral("data_id"), QStringLiteral("field_id")},
               {{QStringLiteral("client"), client},
                {QStringLiteral("data_id"), dataId},
                {QStringLiteral("field_id"), fieldId},
                {QStringLiteral("field_name"), keyOrNull(args, 8)},
                {QStringLiteral("field_type"), keyOrNull(args, 9)},
                {QStringLiteral("start_pos"), position(args, 10)},
                {QStringLiteral("value_len"), position(args, 11)},
                {QStringLiteral("field_flag"), keyOrNull(args, 12)},
                {QStringLiteral("maker"), user},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Field %1 of %2 saved.").arg(fieldId, dataId));
}

// ---- inbound and outbound CSV data ----------------------------------------------------------

// (client (NULL: every client), from, to, user); the dates select whole days.
QVariantList periodBinds(const Args& args)
{
    // Missing dates open the period at that end. The upper default is one day short of the last
    // four-digit date, so that adding a day below still gives 9999-12-31.
    const QDate from = args.date(1, QDate(1900, 1, 1));
    const QDate to = args.date(2, QDate(9999, 12, 30));
    // The order matches ?1, ?2 and ?3 in both CSV queries. The end is the day after the last one
    // and is compared with "<": 1 to 31 March becomes from 2026-03-01 and before 2026-04-01, so
    // times on the 31st are included.
    return {keyOrNull(args, 0), from, to.addDays(1)};
}

// inbound_csv_get: the stock received in the period.
void inbound_csv_get(Context& ctx, const Args& args)
{
    // The columns stand in the order of the INOUTINTERFACEINBOUND grid titles in
    // demoInterfaceMethods. The left join keeps stock without a product row, and stock without a
    // receipt time falls outside any period.
    ctx.answerQuery("SELECT s.client, s.item AS item_no, p.description, s.warehouse, s.location, "
                        + shownPalletColumn("s.pallet", "pallet")
                        + ", s.qty, s.uom, s.lot_no, s.batch_no, s.expiry_date, s.received_at AS received_date"
                    " FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item"
                    " WHERE (?1 IS NULL OR s.client = ?1) AND s.received_at >= ?2 AND s.received_at < ?3"
                    " ORDER BY s.received_at, s.client, s.item, s.location",
                    periodBinds(args));
}

// outbound_csv_get: the order lines uploaded in the period.
void outbound_csv_get(Context& ctx, const Args& args)
{
    // The period applies to the time of upload, not to the required date. The columns stand in the
    // order of the INOUTINTERFACEOUTBOUND grid titles.
    ctx.answerQuery("SELECT client, order_no, line_no, customer, item AS item_no, qty, uom, required_date,"
                    " remark, status, uploaded_at AS uploaded_date FROM upload_picklist"
                    " WHERE (?1 IS NULL OR client = ?1) AND uploaded_at >= ?2 AND uploaded_at < ?3"
                    " ORDER BY uploaded_at, client, order_no, line_no",
                    periodBinds(args));
}

// ---- the demo installation ----------------------------------------------------------------------

void demoInterfaceMethods(Context& ctx, const InstallationOptions&)
{
    // PICKLIST is an upload and so has no export procedure. STOCKCOUNT names one, which must be
    // registered and declared for EXPORT under exactly this name for export_data_call_routine to
    // run it.
    addRows(ctx, QStringLiteral("interface_method"),
            {QStringLiteral("method_set"), QStringLiteral("method_code"), QStringLiteral("method_kind"),
             QStringLiteral("file_type"), QStringLiteral("upload_desc"), QStringLiteral("upload_file"),
             QStringLiteral("export_procedure"), QStringLiteral("sort_seq")},
            {{kImportSet, "PICKLIST", "UPLOAD", "TEXT",
              "Pick lists of a client's orders", "PCKDEMO.CSV", QVariant(), 10},
             {kExportSet, "STOCKCOUNT", "EXPORT", "EXCEL", "Stock count sheet of a client by location",
              "STOCKCOUNT.XLS", "demo_export_stock_count", 10}});
    // The sequence matches the values that demo_export_stock_count reads: parameter 1 at argument
    // index 3, parameter 2 at 4 and parameter 3 at 5.
    addRows(ctx, QStringLiteral("interface_method_param"),
            {QStringLiteral("method_code"), QStringLiteral("param_seq"), QStringLiteral("select_name"),
             QStringLiteral("select_field")},
            {{"STOCKCOUNT", 1, "Client", "CLIENT"},
             {"STOCKCOUNT", 2, "Warehouse", "WAREHOUSE"},
             {"STOCKCOUNT", 3, "Received up to", "RECEIVED_DATE"}});
    // These rows describe the records for the user and are what interface_structure_help_get
    // answers. For STOCKCOUNT they repeat the column order of its query, so a change to either
    // belongs in both.
    addRows(ctx, QStringLiteral("interface_structure"),
            {QStringLiteral("method_code"), QStringLiteral("seq_no"), QStringLiteral("field_name"),
             QStringLiteral("field_type"), QStringLiteral("field_size"), QStringLiteral("remark")},
            {{"PICKLIST", 1, "ORDER_NO", "C", 20, "Order number"},
             {"PICKLIST", 2, "CUSTOMER", "C", 20, "Customer code of the client"},
             {"PICKLIST", 3, "ITEM_NO", "C", 30, "Active item of the client"},
             {"PICKLIST", 4, "QTY", "N", 12, "Above 0"},
             {"PICKLIST", 5, "UOM", "C", 10, "Optional: the item's base unit"},
             {"PICKLIST", 6, "REQUIRED_DATE", "DATE", 10, "Optional: yyyy-mm-dd or yyyymmdd"},
             {"PICKLIST", 7, "REMARK", "C", 60, "Optional"},
             {"STOCKCOUNT", 1, "WAREHOUSE", "C", 10, ""},
             {"STOCKCOUNT", 2, "LOCATION", "C", 20, ""},
             {"STOCKCOUNT", 3, "ITEM_NO", "C", 30, ""},
             {"STOCKCOUNT", 4, "DESCRIPTION", "C", 60, ""},
             {"STOCKCOUNT", 5, "PALLET", "C", 20, ""},
             {"STOCKCOUNT", 6, "LOT_NO", "C", 20, ""},
             {"STOCKCOUNT", 7, "QTY", "N", 12, "Quantity on hand"},
             {"STOCKCOUNT", 8, "UOM", "C", 10, ""},
             {"STOCKCOUNT", 9, "EXPIRY_DATE", "DATE", 10, ""}});

    // A user-defined export: the client's stock of the items matching a pattern.
    const QDateTime now = ctx.now();
    // The table name must be one of the names offered by dataSources, and the fields below must
    // belong to that source, or the demo export raises when it is run.
    ctx.insert(QStringLiteral("udf_export_master"), {{QStringLiteral("export_name"), QStringLiteral("DEMO_STOCK")},
                                                     {QStringLiteral("export_descr"), QStringLiteral("Stock by item")},
                                                     {QStringLiteral("table_name"), QStringLiteral("VIEW_STOCK_ON_HAND")},
                                                     {QStringLiteral("maker"), QStringLiteral("SYSTEM")},
                                                     {QStringLiteral("last_update"), now}});
    // These are the shared starting values that are shown to the user. A run counts a value only
    // once udf_export_select_value_update has stored it for that user.
    addRows(ctx, QStringLiteral("udf_export_select"),
            {QStringLiteral("export_name"), QStringLiteral("select_seq"), QStringLiteral("select_name"),
             QStringLiteral("select_field"), QStringLiteral("select_operator"), QStringLiteral("select_value")},
            {{"DEMO_STOCK", 1, "Client", "CLIENT", "=", "DEMO"}, {"DEMO_STOCK", 2, "Item", "ITEM_NO", "LIKE", "ITEM%"}});
    int seq = 0;
    // The counter is raised before use, so the fields get rows 1 to 6. This is both their order in
    // the file and the order of sorting, by client first.
    for (const char* field : {"CLIENT", "ITEM_NO", "DESCRIPTION", "LOCATION", "QTY", "EXPIRY_DATE"})
        ctx.insert(QStringLiteral("udf_export_detail"), {{QStringLiteral("export_name"), QStringLiteral("DEMO_STOCK")},
                                                         {QStringLiteral("field_seq"), ++seq},
                                                         {QStringLiteral("field_name"), QString::fromLatin1(field)},
                                                         {QStringLiteral("maker"), QStringLiteral("SYSTEM")},
                                                         {QStringLiteral("last_update"), now}});

    // The demo client's fixed-position order file: a header record and a line record.
    addRows(ctx, QStringLiteral("interface_fixed_master"),
            {QStringLiteral("client"), QStringLiteral("data_id"), QStringLiteral("data_name"),
             QStringLiteral("data_string"), QStringLiteral("data_id_start"), QStringLiteral("value_len")},
            {{"DEMO", "HDR", "Order header", "HDRSO260301  CUST01    20260305", 1, 3},
             {"DEMO", "LIN", "Order line", "LINSO260301  ITEM001        24EA", 1, 3}});
    // Positions count from 1. In the header sample HDR fills 1 to 3, the order number 4 to 13, the
    // customer 14 to 23 and the date 24 to 31, so each field starts at the start plus the length
    // of the one before it.
    addRows(ctx, QStringLiteral("interface_fixed_detail"),
            {QStringLiteral("client"), QStringLiteral("data_id"), QStringLiteral("field_id"),
             QStringLiteral("field_name"), QStringLiteral("field_type"), QStringLiteral("start_pos"),
             QStringLiteral("value_len"), QStringLiteral("field_flag")},
            {{"DEMO", "HDR", "ORDER_NO", "Order number", "C", 4, 10, "K"},
             {"DEMO", "HDR", "CUSTOMER", "Customer", "C", 14, 10, ""},
             {"DEMO", "HDR", "REQ_DATE", "Required date", "D", 24, 8, ""},
             {"DEMO", "LIN", "ORDER_NO", "Order number", "C", 4, 10, "K"},
             {"DEMO", "LIN", "ITEM_NO", "Item", "C", 14, 10, ""},
             {"DEMO", "LIN", "QTY", "Quantity", "N", 24, 6, ""},
             {"DEMO", "LIN", "UOM", "Unit", "C", 30, 2, ""}});

    const QStringList layoutColumns{QStringLiteral("grid_key"), QStringLiteral("col_no"), QStringLiteral("col_title"),
                                    QStringLiteral("col_width"), QStringLiteral("col_align")};
    const QStringList layoutKey{QStringLiteral("grid_key"), QStringLiteral("col_no")};
    // Numbers the columns of one grid from 1 in the order given, so inserting a title moves the
    // numbers of those after it. The alignment codes used are L, R and C. A grid's titles have to
    // stand in the order in which its procedure answers its columns.
    auto layout = [&](const char* key, std::initializer_list<std::tuple<const char*, int, const char*>> columns) {
        QList<QVariantList> rows;
        int no = 0;
        for (const auto& [title, width, align] : columns)
            rows.append({QString::fromLatin1(key), ++no, QString::fromLatin1(title), width, QString::fromLatin1(align)});
        addRowsIfMissing(ctx, QStringLiteral("grid_layout"), layoutKey, layoutColumns, rows);
    };
    // The first entry spells out the tuple type so that auto can deduce the list from it; the
    // others may then be plain braces. The titles follow the five columns of
    // upload_parameter_get's list.
    const auto methodColumns = {std::tuple<const char*, int, const char*>{"Method", 14, "L"},
                                {"File Type", 8, "L"},
                                {"Description", 36, "L"},
                                {"Default File", 16, "L"},
                                {"Kind", 5, "C"}};
    layout("INTERFACEMANUALIMPORT", methodColumns);
    layout("INTERFACEMANUALEXPORT", methodColumns);
    layout("INTERFACEMANUALALL", methodColumns);
    // Follows the five layout columns of interface_structure_help_get.
    layout("INTERFACEMANUAL",
           {{"Seq", 4, "R"}, {"Field Name", 16, "L"}, {"Type", 6, "L"}, {"Size", 5, "R"}, {"Remark", 30, "L"}});
    // Follows udf_export_select_get: caption, field, operator and value.
    layout("UDFEXPORT1",
           {{"Prompt Description", 17, "L"}, {"Field Name", 14, "L"}, {"Operator", 8, "L"}, {"Last Value", 10, "L"}});
    layout("UDFEXPORT2", {{"Field Name", 16, "L"}, {"Type", 6, "L"}});
    // Follows the list form of ITFFIXEDM, which puts the sample last; the answer for a single
    // record type has another order.
    layout("ITFFIXEDM",
           {{"Data ID", 8, "L"}, {"Data Name", 16, "L"}, {"Start", 5, "R"}, {"Length", 5, "R"}, {"Sample String", 30, "L"}});
    // Follows the list form of ITFFIXEDD, which starts with the position because the fields are
    // sorted by it.
    layout("ITFFIXEDD", {{"Start", 5, "R"},
                         {"Length", 5, "R"},
                         {"Field ID", 10, "L"},
                         {"Field Name", 16, "L"},
                         {"Type", 5, "L"},
                         {"Flag", 5, "L"}});
    layout("INOUTINTERFACEINBOUND", {{"Client", 8, "L"},
                                     {"Item", 12, "L"},
                                     {"Description", 22, "L"},
                                     {"Warehouse", 11, "L"},
                                     {"Location", 10, "L"},
                                     {"Pallet", 10, "L"},
                                     {"Qty", 8, "R"},
                                     {"UOM", 5, "L"},
                                     {"Lot", 9, "L"},
                                     {"Batch", 9, "L"},
                                     {"Expiry", 10, "L"},
                                     {"Received", 14, "L"}});
    layout("INOUTINTERFACEOUTBOUND", {{"Client", 8, "L"},
                                      {"Order", 10, "L"},
                                      {"Line", 5, "R"},
                                      {"Customer", 9, "L"},
                                      {"Item", 12, "L"},
                                      {"Qty", 8, "R"},
                                      {"UOM", 5, "L"},
                                      {"Required", 10, "L"},
                                      {"Remark", 18, "L"},
                                      {"Status", 9, "L"},
                                      {"Uploaded", 14, "L"}});
}

} // namespace

// Makes the procedures callable by name. Those that change tables are registered with
// Access::Write, the others with Access::Read. The number given to actor is the place of the user
// among the arguments, counted from 1: udf_export_select_update takes the user sixth, so it has
// actor(6). If a user argument moves, its number here has to move with it.
void registerInterfaceMethods()
{
    registerProcedure(QStringLiteral("data_source_get"), data_source_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("data_source_field_get"), data_source_field_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("upload_parameter_get"), upload_parameter_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("interface_structure_help_get"), interface_structure_help_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("udf_export_select_get"), udf_export_select_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("udf_export_select_value_update"), udf_export_select_value_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("export_data_call_routine"), export_data_call_routine, Access::Read, actor(1));
    registerProcedure(QStringLiteral("demo_export_stock_count"), demo_export_stock_count, Access::Read, signedOn());
    // Describes the first six of the thirteen arguments. The EXPORT at the end is the use that
    // export_data_call_routine asks for through procedureServes; without it the stock count would
    // be refused there.
    declareProcedure(QStringLiteral("demo_export_stock_count"),
                     {{QStringLiteral("@user_id"), 1, QStringLiteral("varchar")},
                      {QStringLiteral("@flag"), 1, QStringLiteral("varchar")},
                      {QStringLiteral("@method"), 1, QStringLiteral("varchar")},
                      {QStringLiteral("@client"), 1, QStringLiteral("varchar")},
                      {QStringLiteral("@warehouse"), 1, QStringLiteral("varchar")},
                      {QStringLiteral("@received_date"), 1, QStringLiteral("datetime")}},
                     {QStringLiteral("EXPORT")});
    registerProcedure(QStringLiteral("udf_export_master_get"), udf_export_master_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("udf_export_master_update"), udf_export_master_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("udf_export_select_update"), udf_export_select_update, Access::Write, actor(6));
    registerProcedure(QStringLiteral("udf_export_detail_update"), udf_export_detail_update, Access::Write, actor(4));
    registerProcedure(QStringLiteral("udf_export_detail_get"), udf_export_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("udf_export_delete"), udf_export_delete, Access::Write, actor(2));
    registerProcedure(QStringLiteral("udf_export_data_get"), udf_export_data_get, Access::Read, actor(2));
    registerProcedure(QStringLiteral("interface_fixed_position_get"), interface_fixed_position_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("interface_fixed_position_update"), interface_fixed_position_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("inbound_csv_get"), inbound_csv_get, Access::Read, actor(4));
    registerProcedure(QStringLiteral("outbound_csv_get"), outbound_csv_get, Access::Read, actor(4));
    // Hands the demo rows and grid titles over as a step of the installation, so registering the
    // procedures does not itself write any data.
    registerInitStep(QStringLiteral("interface methods"), demoInterfaceMethods);
}

} // namespace server::procedures
