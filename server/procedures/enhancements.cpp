// The enhancement history screen's records: enhancements, the notes on the server's
// procedures (kept in pieces of 2000 characters), system updates and the customisation
// jobs done for clients; the data sources of the enhancement and system update reports.
// References and the jobs' status are given here, never by the workstation.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// Each procedure reads its arguments by position and answers through the context, either with a
// query's rows or with a status code and message. The updates that answer a status check their
// input first, look the record up, and only then write it with an upsert. Enhancements and
// customisation jobs share one numbering routine, which counts on from the highest reference
// stored. The report procedures at the end answer plain range queries on the tables the updates
// fill. Nothing here is reachable by name until the registration function at the bottom has run;
// it also adds the step that fills in the demo rows.
constexpr int kNotePiece = 2000;
constexpr int kNotePieces = 17; // a note is shorter than 34,000 characters

// The next reference of `prefix` + six digits in `table`'s `column`.
QString nextReference(Context& ctx, const QByteArray& table, const QByteArray& column, const QString& prefix)
{
    // Table and column names cannot be bound as parameters, so they are joined into the SQL text
    // and must stay literals given by the callers; only the prefix is bound. The rows are read
    // with the context's for-update clause because the number worked out from them is about to be
    // used for an insert.
    const platform::ResultTable rows = ctx.query("SELECT " + column + " FROM " + table + " WHERE " + column
                                                     + " LIKE ?1" + ctx.forUpdate(),
                                                 {prefix + u'%'});
    // Starting from 0 makes the first reference of an empty table end in 000001.
    int highest = 0;
    for (const QVariantList& row : rows.rows) {
        bool ok = false;
        // The digits after the prefix are compared as a number: "ENH000002" gives "000002" and
        // then 2. A reference whose rest is not a plain number, such as "ENH12A", fails the
        // conversion and is passed over instead of stopping the numbering.
        const int number = row.value(0).toString().mid(prefix.size()).toInt(&ok);
        if (ok)
            highest = std::max(highest, number);
    }
    // Six is the least width, filled with zeros on the left: a highest of 2 gives "ENH000003". The
    // zeros are what let the lists sort references as text and still come out in number order.
    return prefix + QStringLiteral("%1").arg(highest + 1, 6, 10, QLatin1Char('0'));
}

// The single-record query and the report both select this list, so a column added or renamed here
// changes the answers of both.
const QByteArray kEnhancementColumns =
    "enhance_ref, enhance_date, enhance_summary, form_name, vb_procedure, stored_procedure, vb_version, vb_build,"
    " db_version, requestor, contact AS Contact, enhance_descr, enhance_change, modify_type";

// enhancement_history_get ([reference]): every enhancement, newest first, or one.
void enhancement_history_get(Context& ctx, const Args& args)
{
    // The number of arguments picks the form of the answer, not their content: a call that passes
    // a blank reference still takes the single-record query below, not the list.
    if (args.count() == 0) {
        // Newest first rests on the references being numbered upwards with leading zeros; the
        // enhancement's own date plays no part in the order. The long description and change texts
        // are left to the single-record query.
        ctx.answerQuery("SELECT enhance_ref, enhance_date, enhance_summary, modify_type, requestor"
                        " FROM enhancement_history ORDER BY enhance_ref DESC",
                        {}, {{QStringLiteral("enhance_date"), ValueKind::Date}});
        return;
    }
    ctx.answerQuery("SELECT " + kEnhancementColumns + " FROM enhancement_history WHERE enhance_ref = ?1",
                    {key(args, 0)}, {{QStringLiteral("enhance_date"), ValueKind::Date}});
}

// enhancement_history_update (user, reference, date, summary, form, procedure, stored
// procedure, version, build, database version, requestor, contact, description, change,
// type): a blank reference makes a new record.
void enhancement_history_update(Context& ctx, const Args& args)
{
    // Trimming first makes a summary of spaces count as blank, and the check comes before any
    // reference is looked up or numbered.
    const QString summary = args.text(3).trimmed();
    if (summary.isEmpty()) {
        // The refusal hands the reference back in the same field as the success answer, so the
        // caller can read enhance_ref from either status.
        ctx.answerStatus(-1, QStringLiteral("Please specify the Enhancement Description."), QString(),
                         {{QStringLiteral("enhance_ref"), key(args, 1)}});
        return;
    }
    QString reference = key(args, 1);
    // This has to be noted before the reference is filled in, because afterwards a new record
    // looks the same as an amended one, and the closing message needs to know which it was.
    const bool added = reference.isEmpty();
    if (added) {
        reference = nextReference(ctx, "enhancement_history", "enhance_ref", QStringLiteral("ENH"));
    } else if (ctx.query("SELECT 1 FROM enhancement_history WHERE enhance_ref = ?1" + ctx.forUpdate(), {reference})
                   .rows.isEmpty()) {
        // Without this refusal the upsert further down would quietly create a record under a
        // number the caller made up, outside the numbering.
        ctx.answerStatus(-1, QStringLiteral("Enhancement %1 does not exist.").arg(reference), QString(),
                         {{QStringLiteral("enhance_ref"), reference}});
        return;
    }
    const QString type = key(args, 14).toUpper();
    // By now the reference is either newly numbered or known to exist, so one upsert serves both
    // cases. Every column listed is written each time, so an amendment must send the whole record:
    // a field sent blank replaces what was stored. The summary is cut to 80 characters and the two
    // procedure names to 100 without any message, and a blank type is stored as ENHANCEMENT.
    ctx.upsert(QStringLiteral("enhancement_history"), {QStringLiteral("enhance_ref")},
               {{QStringLiteral("enhance_ref"), reference},
                {QStringLiteral("enhance_date"), dateOrNull(ctx, args, 2, QStringLiteral("Date"))},
                {QStringLiteral("enhance_summary"), summary.left(80)},
                {QStringLiteral("form_name"), args.text(4)},
                {QStringLiteral("vb_procedure"), args.text(5).left(100)},
                {QStringLiteral("stored_procedure"), args.text(6).left(100)},
                {QStringLiteral("vb_version"), args.text(7)},
                {QStringLiteral("vb_build"), args.text(8)},
                {QStringLiteral("db_version"), args.text(9)},
                {QStringLiteral("requestor"), args.text(10)},
                {QStringLiteral("contact"), args.text(11)},
                {QStringLiteral("enhance_descr"), args.text(12)},
                {QStringLiteral("enhance_change"), args.text(13)},
                {QStringLiteral("modify_type"), type.isEmpty() ? QStringLiteral("ENHANCEMENT") : type},
                {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                {QStringLiteral("changed_at"), ctx.now()}});
    // For a new record this answer is where the caller learns the number it was given.
    ctx.answerStatus(0, added ? QStringLiteral("Enhancement %1 added.").arg(reference)
                              : QStringLiteral("Enhancement %1 updated.").arg(reference),
                     QString(), {{QStringLiteral("enhance_ref"), reference}});
}

// procedure_detail_get (name): the note's pieces in order.
void procedure_detail_get(Context& ctx, const Args& args)
{
    // The answer has one row for each piece, so the reader joins the texts in row order; a name
    // without a note gives no rows.
    ctx.answerQuery("SELECT descr FROM procedure_note WHERE object_name = ?1 ORDER BY piece_no", {key(args, 0)});
}

// procedure_detail_update (user, name, piece, text): piece 1 replaces the whole note (the
// pieces after it go); later pieces follow. An empty first piece deletes the note.
void procedure_detail_update(Context& ctx, const Args& args)
{
    // Refusals in this procedure are raised, not answered as a status. No return follows the
    // raises, so the later steps rely on a raise leaving the procedure at once.
    const QString name = key(args, 1);
    const qint64 piece = args.integer(2);
    if (name.isEmpty())
        ctx.raise(QStringLiteral("Please choose the procedure first."));
    if (piece < 1 || piece > kNotePieces)
        ctx.raise(QStringLiteral("A note has at most %1 pieces.").arg(kNotePieces));
    // The text is taken untrimmed because a note may be cut at a space, and that space has to
    // survive for the joined pieces to read as before. The length counts QString's UTF-16 units,
    // so a character outside the basic plane takes two of the 2000.
    const QString text = args.text(3);
    if (text.size() > kNotePiece)
        ctx.raise(QStringLiteral("A piece holds at most %1 characters.").arg(kNotePiece));
    // Piece 1 must be sent first. A note of 4500 characters arrives as pieces of 2000, 2000 and
    // 500; if it is later shortened to 1200, only piece 1 is sent, and without this delete the old
    // pieces 2 and 3 would still hang on its end.
    if (piece == 1)
        ctx.exec("DELETE FROM procedure_note WHERE object_name = ?1", {name});
    // The delete above has already done the work for an empty first piece. An empty later piece
    // does not stop here and is stored as an empty row.
    if (piece == 1 && text.isEmpty())
        return;
    // The key is the name together with the piece number, so sending a later piece again replaces
    // that piece and leaves the others alone.
    ctx.upsert(QStringLiteral("procedure_note"), {QStringLiteral("object_name"), QStringLiteral("piece_no")},
               {{QStringLiteral("object_name"), name},
                {QStringLiteral("piece_no"), piece},
                {QStringLiteral("descr"), text},
                {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                {QStringLiteral("changed_at"), ctx.now()}});
}

// system_update_history_get ([reference]).
void system_update_history_get(Context& ctx, const Args& args)
{
    // The key is spelled like the alias both queries below give the column. The report selects the
    // column without an alias and therefore names it last_update in its own map.
    const ColumnKinds kinds{{QStringLiteral("Last_Update"), ValueKind::DateTime}};
    if (args.count() == 0) {
        // Updates stored with the same time fall back to the order of their references, which
        // keeps the list steady from one call to the next. The remark is left to the single-record
        // query.
        ctx.answerQuery("SELECT update_ref, vb_version, sp_version, last_update AS Last_Update"
                        " FROM system_update_history ORDER BY last_update DESC, update_ref",
                        {}, kinds);
        return;
    }
    ctx.answerQuery("SELECT update_ref, vb_version, sp_version, remark AS Remark, last_update AS Last_Update"
                    " FROM system_update_history WHERE update_ref = ?1",
                    {key(args, 0)}, kinds);
}

// system_update_history_update (reference, program version, script version, remark,
// user): the update's time is set here.
void system_update_history_update(Context& ctx, const Args& args)
{
    // The caller chooses this reference; it is not numbered by nextReference. An unknown one is
    // therefore no error but adds a record, and only a blank one is refused.
    const QString reference = key(args, 0);
    if (reference.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Please specify the Update Reference."));
        return;
    }
    // Fields that are too long are refused here, not cut as the enhancement's summary is. The
    // limits are inclusive: a reference of exactly 50 characters passes.
    if (reference.size() > 50 || args.text(1).size() > 50 || args.text(2).size() > 50 || args.text(3).size() > 512) {
        ctx.answerStatus(-1, QStringLiteral("A field is longer than it may be."));
        return;
    }
    // The lookup only chooses between "added" and "updated" in the answer, since the upsert
    // handles both. It has to come before the upsert, after which the row would be found in either
    // case.
    const bool exists =
        !ctx.query("SELECT 1 FROM system_update_history WHERE update_ref = ?1" + ctx.forUpdate(), {reference})
             .rows.isEmpty();
    // The time is set anew on every save, so amending an old entry also moves it to the top of the
    // list, which sorts by this column. The user is the fifth argument here, where the other
    // updates take it first.
    ctx.upsert(QStringLiteral("system_update_history"), {QStringLiteral("update_ref")},
               {{QStringLiteral("update_ref"), reference},
                {QStringLiteral("vb_version"), args.text(1)},
                {QStringLiteral("sp_version"), args.text(2)},
                {QStringLiteral("remark"), args.text(3)},
                {QStringLiteral("maker"), makerOf(ctx, args, 4)},
                {QStringLiteral("last_update"), ctx.now()}});
    ctx.answerStatus(0, exists ? QStringLiteral("System update %1 updated.").arg(reference)
                               : QStringLiteral("System update %1 added.").arg(reference));
}

// The aliases are the field names the answer carries, capitals included, so changing one changes
// what the caller has to ask for.
const QByteArray kJobColumns =
    "ref_no, ref_date, approved_date, delivery_date, invoice_date, client_code AS Client, client_ref, contact_person,"
    " enhance_title, invoice, uom AS UOM, qty AS Qty, unit_rate, amount, file_link, remark AS Remark,"
    " developer AS DEVELOPER, status AS Status";
// One map serves both the list and the single job; the list selects only ref_date of these four.
const ColumnKinds kJobDates{{QStringLiteral("ref_date"), ValueKind::Date},
                            {QStringLiteral("approved_date"), ValueKind::Date},
                            {QStringLiteral("delivery_date"), ValueKind::Date},
                            {QStringLiteral("invoice_date"), ValueKind::Date}};

// enhance_client_master_get ([reference]).
void enhance_client_master_get(Context& ctx, const Args& args)
{
    if (args.count() == 0) {
        // As with the enhancements, the zero-filled numbers make descending text order the same as
        // newest first.
        ctx.answerQuery("SELECT ref_no, ref_date, client_code AS Client, enhance_title, amount, status AS Status"
                        " FROM enhance_client_master ORDER BY ref_no DESC",
                        {}, kJobDates);
        return;
    }
    ctx.answerQuery("SELECT " + kJobColumns + " FROM enhance_client_master WHERE ref_no = ?1", {key(args, 0)},
                    kJobDates);
}

// enhance_client_master_update (user, reference, four dates, client, client reference,
// contact, title, invoice, unit, quantity, rate, amount, link, remark, developer): a blank
// reference makes a new job; the amount is quantity times rate; the status follows the
// dates (OPEN, APPROVED, DELIVERED, INVOICED).
void enhance_client_master_update(Context& ctx, const Args& args)
{
    QString reference = key(args, 1);
    const QString client = key(args, 6);
    // The answer carries the same two fields as a successful save, with Status blank because
    // nothing was stored. The lambda sees the reference as it stands when called, and each refusal
    // happens while that is still the caller's own.
    const auto refuse = [&](const QString& message) {
        ctx.answerStatus(-1, message, QString(), {{QStringLiteral("ref_no"), reference}, {QStringLiteral("Status"), QString()}});
    };
    if (client.isEmpty())
        return refuse(QStringLiteral("Please specify the Client."));
    if (args.text(9).trimmed().isEmpty())
        return refuse(QStringLiteral("Please specify the Enhancement Description."));
    // The dates and numbers are converted before the job is looked up or numbered, and the results
    // are used twice: for the checks and the status below, and for the columns stored.
    const QVariant refDate = dateOrNull(ctx, args, 2, QStringLiteral("Reference Date"));
    const QVariant approved = dateOrNull(ctx, args, 3, QStringLiteral("Approval Date"));
    const QVariant delivered = dateOrNull(ctx, args, 4, QStringLiteral("Delivery Date"));
    const QVariant invoiced = dateOrNull(ctx, args, 5, QStringLiteral("Invoice Date"));
    const QVariant qty = numberOrNull(ctx, args, 12, QStringLiteral("Quantity"));
    const QVariant rate = numberOrNull(ctx, args, 13, QStringLiteral("Unit Rate"));
    // A quantity or rate that was not given skips the check, and zero is accepted; only a value
    // below zero is refused.
    if ((qty.isValid() && qty.toDouble() < 0) || (rate.isValid() && rate.toDouble() < 0))
        return refuse(QStringLiteral("Quantity and Unit Rate may not be negative."));
    if (args.text(8).size() > 50 || args.text(9).size() > 255 || args.text(16).size() > 500)
        return refuse(QStringLiteral("A field is longer than it may be."));
    const bool added = reference.isEmpty();
    if (added) {
        // Numbering waits until the input checks have passed, so a refused job never gets as far
        // as reading the references.
        reference = nextReference(ctx, "enhance_client_master", "ref_no", QStringLiteral("CJ"));
    } else if (ctx.query("SELECT 1 FROM enhance_client_master WHERE ref_no = ?1" + ctx.forUpdate(), {reference})
                   .rows.isEmpty()) {
        // An unknown reference must stop here, since the upsert would otherwise add a job under a
        // number the caller chose.
        return refuse(QStringLiteral("Customisation job %1 does not exist.").arg(reference));
    }
    // The furthest step is tested first, so the latest date given decides: approval and delivery
    // dates without an invoice date give DELIVERED, and an invoice date alone gives INVOICED. The
    // status is worked out afresh on each save, so clearing the invoice date takes the job back to
    // the status its remaining dates support, and it can then be deleted again.
    const QString status = invoiced.isValid()    ? QStringLiteral("INVOICED")
                           : delivered.isValid() ? QStringLiteral("DELIVERED")
                           : approved.isValid()  ? QStringLiteral("APPROVED")
                                                 : QStringLiteral("OPEN");
    // The amount is worked out here and the caller's own, argument 14, is passed over: 3 at 450
    // gives 1350. A missing quantity or rate converts to 0 and makes the amount 0, while the
    // missing value itself is stored as it came. As with the enhancements, every column is
    // written, so the caller sends the whole job.
    ctx.upsert(QStringLiteral("enhance_client_master"), {QStringLiteral("ref_no")},
               {{QStringLiteral("ref_no"), reference},
                {QStringLiteral("ref_date"), refDate},
                {QStringLiteral("approved_date"), approved},
                {QStringLiteral("delivery_date"), delivered},
                {QStringLiteral("invoice_date"), invoiced},
                {QStringLiteral("client_code"), client},
                {QStringLiteral("client_ref"), args.text(7)},
                {QStringLiteral("contact_person"), args.text(8)},
                {QStringLiteral("enhance_title"), args.text(9)},
                {QStringLiteral("invoice"), args.text(10)},
                {QStringLiteral("uom"), key(args, 11)},
                {QStringLiteral("qty"), qty},
                {QStringLiteral("unit_rate"), rate},
                {QStringLiteral("amount"), qty.toDouble() * rate.toDouble()},
                {QStringLiteral("file_link"), args.text(15)},
                {QStringLiteral("remark"), args.text(16)},
                {QStringLiteral("developer"), args.text(17)},
                {QStringLiteral("status"), status},
                {QStringLiteral("maker"), makerOf(ctx, args, 0)},
                {QStringLiteral("changed_at"), ctx.now()}});
    // The status goes back with the reference because the caller sent only dates and cannot
    // otherwise tell which status they led to.
    ctx.answerStatus(0, added ? QStringLiteral("Customisation job %1 added.").arg(reference)
                              : QStringLiteral("Customisation job %1 updated.").arg(reference),
                     QString(), {{QStringLiteral("ref_no"), reference}, {QStringLiteral("Status"), status}});
}

// enhance_client_master_delete (user, reference): an invoiced job stays.
void enhance_client_master_delete(Context& ctx, const Args& args)
{
    const QString reference = key(args, 1);
    // The status is read with the for-update clause so that it still holds when the delete below
    // relies on it.
    const platform::ResultTable rows =
        ctx.query("SELECT status FROM enhance_client_master WHERE ref_no = ?1" + ctx.forUpdate(), {reference});
    if (rows.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("Customisation job %1 does not exist.").arg(reference));
        return;
    }
    // The test goes by the stored status, which the update writes in capitals, and not by the
    // invoice date. Jobs that are open, approved or delivered may go.
    if (rows.rows.first().value(0).toString() == u"INVOICED") {
        ctx.answerStatus(-1, QStringLiteral("Customisation job %1 is invoiced: it cannot be deleted.").arg(reference));
        return;
    }
    // Numbering counts on from the highest reference left, so deleting the latest job lets the
    // next new one take its number.
    ctx.exec("DELETE FROM enhance_client_master WHERE ref_no = ?1", {reference});
    ctx.answerStatus(0, QStringLiteral("Customisation job %1 deleted.").arg(reference));
}

// rpt_enhancement_history (user, first, last, Y): the enhancements of the range.
void rpt_enhancement_history(Context& ctx, const Args& args)
{
    // The two ends may come in either order: ENH000009 to ENH000002 is turned round to run from 2
    // to 9, and both ends are included. std::min and std::max return references to the temporary
    // keys, which last only until this statement ends, so the results must not be kept in a
    // reference outside it.
    ctx.answerQuery("SELECT " + kEnhancementColumns + " FROM enhancement_history"
                    " WHERE enhance_ref >= ?1 AND enhance_ref <= ?2 ORDER BY enhance_ref",
                    {std::min(key(args, 1), key(args, 2)), std::max(key(args, 1), key(args, 2))},
                    {{QStringLiteral("enhance_date"), ValueKind::Date}});
}

// rpt_system_update_history (first, last, user): the updates of the range.
void rpt_system_update_history(Context& ctx, const Args& args)
{
    // The user comes last in this report, so the range sits in arguments 0 and 1, not 1 and 2 as
    // in the enhancement report. The rows follow the reference, not the time of the update as the
    // list does.
    ctx.answerQuery("SELECT update_ref, vb_version, sp_version, remark, last_update FROM system_update_history"
                    " WHERE update_ref >= ?1 AND update_ref <= ?2 ORDER BY update_ref",
                    {std::min(key(args, 0), key(args, 1)), std::max(key(args, 0), key(args, 1))},
                    {{QStringLiteral("last_update"), ValueKind::DateTime}});
}

// Runs as an initialisation step and adds only what is not there yet, so running it again leaves
// existing rows as they are. The rows use the same numbering as real ones: the first record added
// afterwards becomes ENH000003 and the first job CJ000002.
void demoEnhancements(Context& ctx, const InstallationOptions& options)
{
    // One time is taken for the whole step, and the sample dates are counted back from it, so they
    // keep their distances from each other whenever the step is run.
    const QDateTime now = ctx.now();
    // The demo keeps its customisation jobs itself: its support user finds the
    // Customisation tab of the enhancement history.
    if (!options.databaseName.trimmed().isEmpty())
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
                 " VALUES ('CUSTOMISATION DATABASE', 'The installation that keeps the customisation jobs', ?1,"
                 " 'SYSTEM', ?2) ON CONFLICT (cfg_code) DO NOTHING",
                 {options.databaseName.trimmed().toUpper(), now});
    addRowsIfMissing(ctx, QStringLiteral("enhancement_history"), {QStringLiteral("enhance_ref")},
                     {"enhance_ref", "enhance_date", "enhance_summary", "form_name", "vb_procedure",
                      "stored_procedure", "vb_version", "vb_build", "db_version", "requestor", "contact",
                      "enhance_descr", "enhance_change", "modify_type", "maker", "changed_at"},
                     {{"ENH000001", now.date().addDays(-40), "Customs lot allocation by product group", "frmMiscTool",
                       "Open_Customs_Lot_Registry", "customs_lot_allocate", "6.2", "1", "6.2.0", "Demo Trading Co",
                       "Aminah Yusof", "Lots are allocated per warehouse and product group.",
                       "New table of customs lots.", "ENHANCEMENT", "ADMIN", now},
                      {"ENH000002", now.date().addDays(-10), "Despatch grid clearing fix", "frmMiscTool",
                       "Clear_Despatch", "force_clear_despatch", "6.2", "2", "6.2.1", "Acme Consumer Goods", "Lee Wei",
                       "One-order loads stay on their trip.", "No schema change.", "PATCH", "ADMIN", now}});
    addRowsIfMissing(ctx, QStringLiteral("procedure_note"), {QStringLiteral("object_name"), QStringLiteral("piece_no")},
                     {"object_name", "piece_no", "descr", "maker", "changed_at"},
                     {{"force_clear_despatch", 1,
                       "Takes the client's orders due by the date off trips that made no delivery orders.", "ADMIN",
                       now}});
    // The times are given outright because these rows do not pass through the update procedure,
    // which would stamp both with the present. At 60 and 9 days back, the second update heads the
    // list.
    addRowsIfMissing(ctx, QStringLiteral("system_update_history"), {QStringLiteral("update_ref")},
                     {"update_ref", "vb_version", "sp_version", "remark", "maker", "last_update"},
                     {{"UPD-2026-01", "6.2.0", "SP-620", "First installation of version 6.2.", "ADMIN",
                       now.addDays(-60)},
                      {"UPD-2026-02", "6.2.1", "SP-621", "Despatch grid clearing fix.", "ADMIN", now.addDays(-9)}});
    // This row also bypasses the update procedure, so it has to keep that procedure's rules by
    // hand: 3 times 450 is the 1350 stored, and an approval date without a delivery or invoice
    // date means APPROVED.
    addRowsIfMissing(ctx, QStringLiteral("enhance_client_master"), {QStringLiteral("ref_no")},
                     {"ref_no", "ref_date", "approved_date", "client_code", "client_ref", "contact_person",
                      "enhance_title", "uom", "qty", "unit_rate", "amount", "developer", "status", "maker",
                      "changed_at"},
                     {{"CJ000001", now.date().addDays(-30), now.date().addDays(-25), "DEMO", "PO-7781", "Aminah Yusof",
                       "Customs lot allocation report", "EA", 3, 450, 1350, "ADMIN", "APPROVED", "ADMIN", now}});
    // The headings stand in the order of the list query's columns: enhance_ref, enhance_date,
    // enhance_summary, modify_type, requestor. A change to one needs the same change to the other.
    addGridLayout(ctx, QStringLiteral("ENHANCEMENT"), {{"Reference", 12, "L"},
                                                      {"Date", 12, "L"},
                                                      {"Description", 40, "L"},
                                                      {"Type", 14, "L"},
                                                      {"Requested By", 24, "L"}});
    addGridLayout(ctx, QStringLiteral("ENHANCEMENTPROC"), {{"No", 5, "R"}, {"Name", 32, "L"}});
    // These four headings follow the columns of the system update list, from update_ref to
    // last_update.
    addGridLayout(ctx, QStringLiteral("ENHANCEMENTSYS"),
                  {{"Reference", 14, "L"}, {"EXE Version", 12, "L"}, {"SP Version", 12, "L"}, {"Updated", 20, "L"}});
    // The headings match the six columns of the job list in order, so the amount comes before the
    // status in both.
    addGridLayout(ctx, QStringLiteral("ENHANCEMENTCUSTOM"), {{"Reference", 12, "L"},
                                                            {"Date", 12, "L"},
                                                            {"Client", 10, "L"},
                                                            {"Description", 34, "L"},
                                                            {"Amount", 12, "R"},
                                                            {"Status", 12, "L"}});
}

} // namespace

// Gives each procedure the name it is called by, its kind of access and the rule for its caller.
// The number given to actor is the position of the user argument counted from one, whereas makerOf
// in the procedure counts from zero: actor(5) goes with makerOf(ctx, args, 4). Moving the user
// argument means changing both. The queries are registered as reads for signed-on users, with no
// argument named as the actor, even where a report is passed a user.
void registerEnhancements()
{
    registerProcedure(QStringLiteral("enhancement_history_get"), enhancement_history_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("enhancement_history_update"), enhancement_history_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("procedure_detail_get"), procedure_detail_get, Access::Read, signedOn());
    registerProcedure(QStringLiteral("procedure_detail_update"), procedure_detail_update, Access::Write, actor(1));
    registerProcedure(QStringLiteral("system_update_history_get"), system_update_history_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("system_update_history_update"), system_update_history_update, Access::Write,
                      actor(5));
    registerProcedure(QStringLiteral("enhance_client_master_get"), enhance_client_master_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("enhance_client_master_update"), enhance_client_master_update, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("enhance_client_master_delete"), enhance_client_master_delete, Access::Write,
                      actor(1));
    registerProcedure(QStringLiteral("rpt_enhancement_history"), rpt_enhancement_history, Access::Read, signedOn());
    registerProcedure(QStringLiteral("rpt_system_update_history"), rpt_system_update_history, Access::Read,
                      signedOn());
    registerInitStep(QStringLiteral("enhancement history"), demoEnhancements);
}

} // namespace server::procedures
