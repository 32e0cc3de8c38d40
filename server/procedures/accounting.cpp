// Procedures of accounting: the debit notes' header (read, save, delete, posting and its
// reversal), the billing companies' bank accounts and the bank transactions that pay a
// note, the look-up kinds "DEBIT" and "COMPANYTRADE", the debit note's report data and
// the demo installation's banks and notes. The notes are the tables the billing's
// debit-note generation writes (billing.cpp). Then the credit notes against posted debit
// notes, the account payables paid by withdrawals, and the journal both post into.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/FinancialYears.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

#include <tuple>

namespace server::procedures {

// Keeps a billing company's debit notes, credit notes, payables and bank vouchers from entry
// through posting to payment, with a journal of the postings. A typical write reads its arguments
// with key, locks the document's row through noteOf, creditNoteOf or payableOf, checks it, writes,
// recomputes the header totals from the stored lines and answers one status. Closing and releasing
// hand debit and credit sides to writeJournal; reversals hand over the same sides swapped.
// acc_payment_receipt_post ties a voucher to a note or payable through payment_reference, which
// then bars a reversal. registerAccounting publishes the procedures, look-ups and demo step.
void demoAccountQueries(Context& ctx); // account_queries.cpp

namespace {

using platform::ResultTable;
using billing::cents;
using billing::kClosed;
using billing::kDataEntry;

// Bank transactions go from DATA ENTRY to POSTED, whereas debit and credit notes go to CLOSED.
// Several queries below spell these words out as SQL literals, so a changed value has to be
// changed there as well.
const QString kPosted = QStringLiteral("POSTED");
// The kind stored in trx_type. It decides the voucher's number series, the sign of the balance
// change and whether a posting settles a debit note or a payable.
const QString kDeposit = QStringLiteral("DEPOSIT");
const QString kWithdrawal = QStringLiteral("WITHDRAWAL");

// Answers status -1 and leaves the caller to return; as it is void, a procedure can write "return
// refuseNote(...)" and do both at once. extra carries columns the caller gets even on a refusal,
// such as the note's number and status. It undoes nothing itself, so the checks stand before the
// writes.
void refuseNote(Context& ctx, const QString& message, const QString& detail = QString(), const Columns& extra = {})
{
    ctx.answerStatus(-1, message, detail, extra);
}

// UPDATE of `table` setting `values` on the rows `where` picks with `keys` bound as ?1 ...;
// table and column names come from the code.
void updateColumns(Context& ctx, const char* table, const char* where, QVariantList keys, const Columns& values)
{
    // Values are appended to the key list and the placeholder takes the list's new size. With
    // company and note bound as ?1 and ?2, the first value becomes ?3, so `where` has to number
    // its keys from 1 in the order of `keys`.
    QStringList assignments;
    for (const auto& [column, value] : values) {
        keys.append(value);
        assignments.append(QStringLiteral("%1 = ?%2").arg(column).arg(keys.size()));
    }
    // Names are pasted into the statement, values are bound. An empty `values` would leave SET
    // without an assignment. The number of changed rows is not reported, so callers make sure
    // first that the row exists.
    ctx.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                 .arg(QLatin1String(table), assignments.join(QStringLiteral(", ")), QLatin1String(where))
                 .toUtf8(),
             keys);
}

// An amount as the messages name it: two decimals.
QString moneyText(double amount)
{
    // Rounds to the cent before formatting, so 127.2 is written as 127.20 and a binary remainder
    // does not show in the text.
    return QString::number(cents(amount), 'f', 2);
}

// ---- debit notes ---------------------------------------------------------------------------

struct Note {
    // Stays false when no row matched. The other members are then empty or 0, so a caller that
    // reads them tests this first.
    bool found = false;
    // Compared without regard to letter case with the client or payer a caller sends.
    QString client;
    // Upper-cased by noteOf, so that it compares directly with kDataEntry and kClosed.
    QString status;
    // For a note generated from billing this is the bill_ref of its acc_billing_reference row; the
    // deletion uses it to find that row and release it.
    QString documentRef;
    // Filled when a payment is posted against the note. A value here means paid: it bars a second
    // payment, a change of lines and the reversal of the posting.
    QString paymentRef;
    // The stored dn_total, tax included, which a payment may not exceed.
    double total = 0;
};

// The note's row, locked for the rest of the call.
Note noteOf(Context& ctx, const QString& company, const QString& note)
{
    Note n;
    // forUpdate adds the row lock to the query, so that a check of the status or the payment still
    // holds when the procedure writes. Changes to one note's lines are also put in sequence by
    // this header row, as the line queries take no lock of their own.
    const ResultTable rows = ctx.query("SELECT client, status, document_ref, payment_reference, dn_total"
                                       " FROM debit_note_header WHERE company = ?1 AND debit_note = ?2"
                                       + ctx.forUpdate(),
                                       {company, note});
    // A missing row gives the default Note and no error, which lets each caller word its own
    // refusal.
    if (rows.rows.isEmpty())
        return n;
    const QVariantList& r = rows.rows.first();
    n.found = true;
    n.client = r.value(0).toString();
    n.status = r.value(1).toString().toUpper();
    n.documentRef = r.value(2).toString();
    // A NULL payment reference reads as an empty text, which callers take as unpaid; a NULL total
    // reads as 0.
    n.paymentRef = r.value(3).toString();
    n.total = r.value(4).toDouble();
    return n;
}

// The note's amounts from its lines: the lines' total, the discount at the note's rate,
// the net, the lines' tax less the same discount (a keyed line's tax has it taken off
// already, and is not discounted twice), and the total the client owes.
void recomputeTotals(Context& ctx, const QString& company, const QString& note)
{
    // coalesce turns the sum over no lines into 0, so a note without lines gets zero totals. The
    // CASE splits the tax by gst_discounted: a line whose mark is missing or other than Y falls
    // into the first sum, from which the discount is still to be taken.
    const ResultTable sums = ctx.query("SELECT coalesce(sum(line_amount), 0),"
                                       " coalesce(sum(CASE WHEN gst_discounted = 'Y' THEN 0 ELSE line_gst_amount END), 0),"
                                       " coalesce(sum(CASE WHEN gst_discounted = 'Y' THEN line_gst_amount ELSE 0 END), 0)"
                                       " FROM debit_note_detail WHERE company = ?1 AND debit_note = ?2",
                                       {company, note});
    // A NULL rate converts to 0, which means no discount.
    const double rate = ctx.scalar("SELECT discount_rate FROM debit_note_header WHERE company = ?1 AND debit_note = ?2",
                                   {company, note})
                            .toDouble();
    // Each figure is rounded before the next one uses it, so the stored header amounts add up to
    // the cent. Lines of 100.00 at a discount rate of 10 give a discount of 10.00 and a net of
    // 90.00.
    const double amount = cents(sums.rows.value(0).value(0).toDouble());
    const double discount = cents(amount * rate / 100.0);
    const double net = cents(amount - discount);
    // The discount scales the first sum and leaves the second as it is. At a rate of 10, tax of
    // 6.00 on an unmarked line becomes 5.40, while 5.40 on a marked line stays 5.40; a note with
    // both has 10.80 of tax.
    const double gst =
        cents(sums.rows.value(0).value(1).toDouble() * (1.0 - rate / 100.0) + sums.rows.value(0).value(2).toDouble());
    // The total is net plus tax: 90.00 and 5.40 make 95.40. Payments and the receivable side of
    // the journal read this stored total and do not add the lines up again, so whatever changes a
    // line or the discount rate has to end with this call.
    ctx.exec("UPDATE debit_note_header SET dn_amount = ?3, discount_amount = ?4, dn_net = ?5, gst_amount = ?6,"
             " dn_total = ?7 WHERE company = ?1 AND debit_note = ?2",
             {company, note, amount, discount, net, gst, cents(net + gst)});
}

// acc_debit_note_master_get (company, NULL, debit note): the header as the note screen
// reads it.
void acc_debit_note_master_get(Context& ctx, const Args& args)
{
    // The number is the third value; the second is not read. An unknown note gives an answer
    // without rows and not a refusal.
    ctx.answer(ctx.query(
        "SELECT client AS Client, document_ref, dn_date, status AS Status, billto_code,"
        " billto_name AS company_name, street AS Street, building AS Building, street3 AS Street3, town AS Town,"
        " state AS State, country AS Country, post_code, contact_person, remark AS Remark, discount_rate,"
        " currency AS Currency, payment_term, dn_amount, discount_amount, gst_rate, gst_amount, dn_net, dn_total,"
        " payment_reference, payment_type, ar_amount_received"
        " FROM debit_note_header WHERE company = ?1 AND debit_note = ?2",
        {key(args, 0), key(args, 2)}));
}

// acc_debit_note_master_update (company, debit note (NULL: a new note), document ref,
// date, status, client, bill-to code, bill-to name, street, building, town, country, post
// code, contact, discount rate, currency, payment term, amount, GST rate, GST amount, net,
// total, remark, user, street 3, state). The status and the amounts are the server's: the
// sent ones are not taken, the totals follow the lines and the discount rate.
void acc_debit_note_master_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    // Not const: a blank number asks for a new note, and the number drawn from the series is put
    // here, so that the totals and the answer at the end use one variable in both cases.
    QString note = key(args, 1);
    const QString client = key(args, 5);
    const QString user = makerOf(ctx, args, 23);
    // Sent along with the refusals, so that they carry the same columns as a success. Status is
    // blank because the stored note has not been read at this point.
    const Columns keep{{"debit_note", note}, {"Status", QString()}};
    if (company.isEmpty() || !billing::companyExists(ctx, company))
        return refuseNote(ctx, QStringLiteral("Please specify a valid company."), company, keep);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuseNote(ctx, QStringLiteral("Please specify a valid client."), client, keep);
    const QVariant date = dateOrNull(ctx, args, 3, QStringLiteral("The debit note date"));
    if (date.isNull())
        return refuseNote(ctx, QStringLiteral("Please specify the debit note date."), QString(), keep);
    // A missing rate comes back null and reads as 0 in the range test, so it passes. It is stored
    // as 0.0 and not as NULL.
    const QVariant discount = numberOrNull(ctx, args, 14, QStringLiteral("The discount"));
    const QVariant gstRate = numberOrNull(ctx, args, 18, QStringLiteral("The GST rate"));
    // Both limits are allowed; a discount of 100 makes the net 0. Beyond the limits the discount
    // would turn into a surcharge or the net would fall below 0. The header's GST rate is stored,
    // but the totals take their tax from the lines.
    if (discount.toDouble() < 0 || discount.toDouble() > 100 || gstRate.toDouble() < 0 || gstRate.toDouble() > 100)
        return refuseNote(ctx, QStringLiteral("Rates are percentages from 0 to 100."), QString(), keep);

    // What both branches write. Company, number, client and status are left out, since saving an
    // existing note does not change them; the branch for a new note adds them. The status and
    // amounts the caller sends are not read.
    const Columns values{{"document_ref", keyOrNull(args, 2)},
                         {"dn_date", date},
                         {"billto_code", keyOrNull(args, 6)},
                         {"billto_name", args.text(7)},
                         {"street", args.text(8)},
                         {"building", args.text(9)},
                         {"town", args.text(10)},
                         {"country", keyOrNull(args, 11)},
                         {"post_code", args.text(12)},
                         {"contact_person", args.text(13)},
                         {"discount_rate", discount.isNull() ? 0.0 : discount.toDouble()},
                         {"currency", keyOrNull(args, 15)},
                         {"payment_term", keyOrNull(args, 16)},
                         {"gst_rate", gstRate.isNull() ? 0.0 : gstRate.toDouble()},
                         {"remark", args.text(22)},
                         {"street3", args.text(24)},
                         {"state", keyOrNull(args, 25)},
                         {"maker", user},
                         {"last_update", ctx.now()}};
    // The status to answer: DATA ENTRY for a new note, replaced by the stored one when an existing
    // note is saved.
    QString status = kDataEntry;
    QString message;
    if (note.isEmpty()) {
        // Draws a number such as DN00000003. The query handed over looks for the number without a
        // company, so numbers are unique over the companies and not within one.
        note = nextSeriesNumber(ctx, QStringLiteral("DEBIT NOTE"), QStringLiteral("DN"), 8, QStringLiteral("Debit notes"),
                                "SELECT 1 FROM debit_note_header WHERE debit_note = ?1", user);
        Columns row{{"company", company}, {"debit_note", note}, {"client", client}, {"status", kDataEntry}};
        row.append(values);
        ctx.insert(QStringLiteral("debit_note_header"), row);
        message = QStringLiteral("Debit note %1 created.").arg(note);
    } else {
        // The note is locked before its client and status are compared, so that a posting cannot
        // come between these checks and the update.
        const Note n = noteOf(ctx, company, note);
        if (!n.found)
            return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note), company, keep);
        status = n.status;
        // From here on the stored status is known, and refusals show it in place of the blank one.
        const Columns kept{{"debit_note", note}, {"Status", n.status}};
        // The lines, the billing reference and the journal entries belong to the client the note
        // was made for. A difference in letter case is not taken as a change.
        if (n.client.compare(client, Qt::CaseInsensitive) != 0)
            return refuseNote(ctx, QStringLiteral("Debit note %1 bills client %2.").arg(note, n.client),
                              QStringLiteral("The client of a debit note is not changed."), kept);
        // A note past DATA ENTRY still takes header changes from a user of level 50 or more. Its
        // status stays as it was, since it is not among the values written.
        if (n.status != kDataEntry && makerLevel(ctx, user) < 50)
            return refuseNote(ctx, QStringLiteral("Debit Note already closed."), QString(), kept);
        updateColumns(ctx, "debit_note_header", "company = ?1 AND debit_note = ?2", {company, note}, values);
        message = QStringLiteral("Debit note %1 saved.").arg(note);
    }
    // Needed in both branches: a new note gets zero totals, and a saved one may have a new
    // discount rate.
    recomputeTotals(ctx, company, note);
    ctx.answerStatus(0, message, QString(), {{"debit_note", note}, {"Status", status}});
}

// acc_debit_note_delete (company, debit note, line (NULL: the whole note), user). Only an
// open note loses lines or goes; a generated note's billing reference goes back to CLOSED,
// so that it can be billed again.
void acc_debit_note_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString note = key(args, 1);
    const QString user = makerOf(ctx, args, 3);
    // The status, client and billing reference used below come from this one reading under the
    // lock.
    const Note n = noteOf(ctx, company, note);
    if (!n.found)
        return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note));
    // Holds for a single line as well as for the whole note. A posted note has to be reversed to
    // DATA ENTRY before it can lose anything.
    if (n.status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Debit Note already processed. Deletion not permitted."),
                          QStringLiteral("Debit note %1 is %2.").arg(note, n.status));
    // NULL and blank both stand for the whole note, so a caller that wants one line gone has to
    // send its number.
    if (!args.isNull(2) && !key(args, 2).isEmpty()) {
        const qint64 line = qint64(numberOrNull(ctx, args, 2, QStringLiteral("The line number")).toDouble());
        // The count of removed rows doubles as the test that the line exists; when it is 0,
        // nothing has been written yet and the refusal leaves the note as it was.
        if (ctx.remove(QStringLiteral("debit_note_detail"), {"company", "debit_note", "line_no"}, {company, note, line})
            == 0)
            return refuseNote(ctx, QStringLiteral("Line %1 of debit note %2 does not exist.").arg(line).arg(note));
        // The header takes the user and the time, since the deleted line can no longer carry them.
        ctx.exec("UPDATE debit_note_header SET maker = ?3, last_update = ?4 WHERE company = ?1 AND debit_note = ?2",
                 {company, note, user, ctx.now()});
        // Brings the header back in step with the lines that remain; after the last line has gone
        // the amounts are 0. The remaining lines keep their numbers.
        recomputeTotals(ctx, company, note);
        return ctx.answerStatus(0, QStringLiteral("Line %1 of debit note %2 deleted.").arg(line).arg(note));
    }
    // Lines go before the header, so that no line stands without its note in between.
    ctx.remove(QStringLiteral("debit_note_detail"), {"company", "debit_note"}, {company, note});
    ctx.remove(QStringLiteral("debit_note_header"), {"company", "debit_note"}, {company, note});
    // The reference is released if it still names this note. The condition on debit_note keeps the
    // deletion of one note from reopening a reference that another note has taken over. A note
    // keyed by hand, whose document reference matches no such row, passes by.
    if (!n.documentRef.isEmpty()
        && anyRow(ctx,
                  "SELECT 1 FROM acc_billing_reference WHERE client = ?1 AND bill_ref = ?2 AND debit_note = ?3"
                      + ctx.forUpdate(),
                  {n.client, n.documentRef, note})) {
        // The status and the link are two separate changes, and both are needed: the status makes
        // the reference billable again, and clearing debit_note keeps it from naming a note that
        // is gone.
        billing::setReferenceStatus(ctx, n.client, n.documentRef, kClosed, user);
        ctx.exec("UPDATE acc_billing_reference SET debit_note = NULL WHERE client = ?1 AND bill_ref = ?2",
                 {n.client, n.documentRef});
    }
    ctx.answerStatus(0, QStringLiteral("Debit note %1 deleted.").arg(note));
}

// acc_debit_note_detail_get (company, debit note [, line]): the note's lines, the line
// number first and the note's totals on every row; with a line number that one line as the
// line fields show it.
void acc_debit_note_detail_get(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString note = key(args, 1);
    // The number of arguments picks the form of the answer, not whether the third one has a value:
    // a blank third argument takes this branch and finds no line.
    if (args.count() > 2) {
        bool ok = false;
        const qint64 line = key(args, 2).toLongLong(&ok);
        ctx.answer(ctx.query("SELECT billing_group, bill_code, bill_detail, bill_ref, bill_uom, unit_price, qty AS Qty,"
                             " line_gst_rate, line_gst_amount FROM debit_note_detail"
                             " WHERE company = ?1 AND debit_note = ?2 AND line_no = ?3",
                             {company, note, ok ? QVariant(line) : QVariant()}));
        return;
    }
    // The inner join repeats the header's totals on the lines, so a note without lines gives no
    // rows and its totals are not seen through this call.
    ctx.answer(ctx.query(
        "SELECT d.line_no, d.billing_group, d.bill_code, d.bill_detail, d.bill_uom, d.qty, d.unit_price, d.line_amount,"
        " d.line_gst_rate, d.line_gst_amount, h.dn_amount, h.discount_amount, h.dn_net, h.gst_amount, h.dn_total"
        " FROM debit_note_detail d JOIN debit_note_header h ON h.company = d.company AND h.debit_note = d.debit_note"
        " WHERE d.company = ?1 AND d.debit_note = ?2 ORDER BY d.line_no",
        {company, note}));
}

// acc_debit_note_detail_update (company, debit note, line (NULL: a new line), billing
// group, bill code, description, reference, unit, unit price, quantity, GST rate, GST
// amount, user). A new line takes the next number; the line amount is quantity times
// price to the cent, the GST the amount sent; the note's totals follow. Lines change on
// an open note, on a posted one only for level 50 and up, never on a paid one.
void acc_debit_note_detail_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString note = key(args, 1);
    const QString user = makerOf(ctx, args, 12);
    const Note n = noteOf(ctx, company, note);
    if (!n.found)
        return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note));
    // Stands before the test of the level, so that level 50 does not open a paid note: the payment
    // was measured against the total these lines add up to.
    if (!n.paymentRef.isEmpty())
        return refuseNote(ctx, QStringLiteral("Debit note %1 has been paid.").arg(note),
                          QStringLiteral("Payment %1 settles it.").arg(n.paymentRef));
    if (n.status != kDataEntry && makerLevel(ctx, user) < 50)
        return refuseNote(ctx, QStringLiteral("Debit Note already closed."));
    const QString billCode = key(args, 4);
    // Missing numbers read as 0. For the quantity that is refused below; a price of 0 is accepted
    // and makes a line without charge.
    const double price = numberOrNull(ctx, args, 8, QStringLiteral("The unit price")).toDouble();
    const double qty = numberOrNull(ctx, args, 9, QStringLiteral("The quantity")).toDouble();
    const double rate = numberOrNull(ctx, args, 10, QStringLiteral("The GST rate")).toDouble();
    const double gst = numberOrNull(ctx, args, 11, QStringLiteral("The GST amount")).toDouble();
    if (billCode.isEmpty() || qty == 0)
        return refuseNote(ctx, QStringLiteral("Invalid Line entry."));
    if (key(args, 7).isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify billing UOM."));
    // The rate is stored beside the tax but is not multiplied out: the tax is the amount sent, and
    // the two are not compared.
    if (rate < 0 || rate > 100)
        return refuseNote(ctx, QStringLiteral("Rates are percentages from 0 to 100."));
    // One reading of the clock for the line and the header, so that both carry the same time.
    const QDateTime now = ctx.now();
    // The line amount is the server's own product: 40 at 12.50 gives 500.00. gst_discounted is Y
    // because the keyed tax has the discount taken off, so recomputeTotals adds it as it stands.
    // Saving over a generated line sets the mark too, so the tax sent for it has to be the reduced
    // one.
    const Columns values{{"billing_group", keyOrNull(args, 3)},
                         {"bill_code", billCode},
                         {"bill_detail", args.text(5)},
                         {"bill_ref", keyOrNull(args, 6)},
                         {"bill_uom", key(args, 7)},
                         {"unit_price", price},
                         {"qty", qty},
                         {"line_amount", cents(qty * price)},
                         {"line_gst_rate", rate},
                         {"line_gst_amount", cents(gst)},
                         {"gst_discounted", QStringLiteral("Y")},
                         {"maker", user},
                         {"last_update", now}};
    qint64 line = 0;
    if (args.isNull(2) || key(args, 2).isEmpty()) {
        // The header row is locked above, so two saves cannot draw the same number.
        line = ctx.scalar("SELECT coalesce(max(line_no), 0) + 1 FROM debit_note_detail"
                          " WHERE company = ?1 AND debit_note = ?2",
                          {company, note})
                   .toLongLong();
        Columns row{{"company", company}, {"debit_note", note}, {"line_no", line}};
        row.append(values);
        ctx.insert(QStringLiteral("debit_note_detail"), row);
    } else {
        bool ok = false;
        line = key(args, 2).toLongLong(&ok);
        // updateColumns does not say how many rows it changed, so without this test a wrong line
        // number would be answered as saved.
        if (!ok || !anyRow(ctx, "SELECT 1 FROM debit_note_detail WHERE company = ?1 AND debit_note = ?2 AND line_no = ?3",
                           {company, note, line}))
            return refuseNote(ctx, QStringLiteral("Line %1 of debit note %2 does not exist.").arg(key(args, 2), note));
        updateColumns(ctx, "debit_note_detail", "company = ?1 AND debit_note = ?2 AND line_no = ?3",
                      {company, note, line}, values);
    }
    ctx.exec("UPDATE debit_note_header SET maker = ?3, last_update = ?4 WHERE company = ?1 AND debit_note = ?2",
             {company, note, user, now});
    recomputeTotals(ctx, company, note);
    // The number goes back to the caller because a new line learns it here.
    ctx.answerStatus(0, QStringLiteral("Line %1 of debit note %2 saved.").arg(line).arg(note), QString(),
                     {{"line_no", line}});
}

// Declared ahead because debit notes are journalled before the definition in the journal section.
// A side is account, debit, credit in that order; the last two have the same type, so the compiler
// does not notice if they are exchanged.
void writeJournal(Context& ctx, const QString& company, const QString& docType, const QString& docNo,
                  const QString& party, const QString& memo, const QList<std::tuple<QString, double, double>>& sides,
                  const QString& user);

// Journals a debit note's posting (doc type "DN"): the receivable debited with the note's
// total to the debit ledger code of its first line's bill code, the income credited with
// the lines' amounts to each bill code's credit ledger code (a client's own code before
// the company's), the discount debited and the output tax credited. A side without a
// ledger code keeps its word (ACCOUNTS RECEIVABLE, SALES, DISCOUNT, GST OUTPUT). A
// reversal writes the same sides swapped.
void journalDebitNote(Context& ctx, const QString& company, const QString& note, const QString& client,
                      bool reverse, const QString& user)
{
    // The amounts recomputeTotals stored. No lock is asked for, since the callers already hold the
    // note's row through noteOf.
    const ResultTable header = ctx.query("SELECT discount_amount, gst_amount, dn_total FROM debit_note_header"
                                         " WHERE company = ?1 AND debit_note = ?2",
                                         {company, note});
    // On an empty result value(0) yields an empty row, whose amounts read as 0.
    const QVariantList h = header.rows.value(0);
    // One table is joined twice, for the client's own code and for the company's general one.
    // coalesce decides per column, so a client row with a debit code but no credit code still
    // takes the general credit code. Left joins keep the amount of a line whose bill code has no
    // ledger entry. At most one row may match in each join: a second would count the line twice.
    const ResultTable lines = ctx.query(
        "SELECT d.line_amount, coalesce(own.debit_gl_code, gen.debit_gl_code),"
        " coalesce(own.credit_gl_code, gen.credit_gl_code)"
        " FROM debit_note_detail d"
        " LEFT JOIN acc_trx_code own ON own.company = d.company AND own.ledger = 'AR' AND own.trx_code = d.bill_code"
        " AND own.client = ?3"
        " LEFT JOIN acc_trx_code gen ON gen.company = d.company AND gen.ledger = 'AR' AND gen.trx_code = d.bill_code"
        " AND gen.client = ''"
        " WHERE d.company = ?1 AND d.debit_note = ?2 ORDER BY d.line_no",
        {company, note, client});
    QList<std::tuple<QString, double, double>> sides;
    // The one place where debit and credit change places for a reversal; the calls below are
    // written as for a posting and serve both directions.
    auto add = [&](const QString& word, const QString& gl, double debit, double credit) {
        const QString account = gl.isEmpty() ? word : gl;
        sides.append(reverse ? std::make_tuple(account, credit, debit) : std::make_tuple(account, debit, credit));
    };
    // One entry for the whole note, for the total after discount and with tax. Its ledger code
    // comes from the first line, even where later lines have other codes.
    add(QStringLiteral("ACCOUNTS RECEIVABLE"), lines.rows.value(0).value(1).toString(), h.value(2).toDouble(), 0);
    // Sums the lines by credit code and keeps the codes in the order they first appear. Lines
    // without a code share one group, which is booked under SALES. Lines of 500.00 and 150.00 on
    // the same code become one credit of 650.00.
    QList<std::pair<QString, double>> income;
    for (const QVariantList& l : lines.rows) {
        const QString gl = l.value(2).toString();
        auto it = std::find_if(income.begin(), income.end(), [&gl](const auto& p) { return p.first == gl; });
        if (it == income.end())
            income.append({gl, l.value(0).toDouble()});
        else
            it->second += l.value(0).toDouble();
    }
    for (const auto& [gl, amount] : income)
        add(QStringLiteral("SALES"), gl, 0, amount);
    // Sales are credited before discount, so the discount needs a debit of its own. Lines of
    // 100.00 with a discount of 10.00 and tax of 5.40 give debits of 95.40 and 10.00 and credits
    // of 100.00 and 5.40, which is 105.40 on both sides.
    add(QStringLiteral("DISCOUNT"), QString(), h.value(0).toDouble(), 0);
    add(QStringLiteral("GST OUTPUT"), QString(), 0, h.value(1).toDouble());
    // Posting and reversal share the doc type and the number, so the entries of both form one
    // sequence; the memo tells them apart.
    writeJournal(ctx, company, QStringLiteral("DN"), note, client,
                 reverse ? QStringLiteral("Reversal of debit note %1").arg(note) : QStringLiteral("Debit note %1").arg(note),
                 sides, user);
}

// acc_debit_note_close (company, debit note, user): posts an open note with lines.
void acc_debit_note_close(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString note = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const Note n = noteOf(ctx, company, note);
    if (!n.found)
        return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note), QString(),
                          {{"Status", QString()}});
    // The refusal answers the stored status, which tells a caller with an outdated view what the
    // note has become in the meantime.
    if (n.status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Debit note %1 is %2 already.").arg(note, n.status), QString(),
                          {{"Status", n.status}});
    // Without lines the amounts are 0 and writeJournal skips such sides, so the note would turn
    // CLOSED with nothing in the journal.
    if (!anyRow(ctx, "SELECT 1 FROM debit_note_detail WHERE company = ?1 AND debit_note = ?2", {company, note}))
        return refuseNote(ctx, QStringLiteral("Debit note %1 has no lines to post.").arg(note), QString(),
                          {{"Status", n.status}});
    // The posting takes the current date and not the note's dn_date, so it is the financial year
    // of today that has to accept it.
    const QDateTime now = ctx.now();
    // Asked before the update, so that a closed year gives an ordinary refusal and the note stays
    // untouched. writeJournal asks again, but raises.
    const QString closedYear = refusalOfPostingDate(ctx, company, now.date());
    if (!closedYear.isEmpty())
        return refuseNote(ctx, closedYear, QString(), {{"Status", n.status}});
    // Two placeholders serve twice: ?4 is the poster and the last maker, ?5 the time of posting
    // and of the last update.
    ctx.exec("UPDATE debit_note_header SET status = ?3, posted_by = ?4, posted_at = ?5, maker = ?4, last_update = ?5"
             " WHERE company = ?1 AND debit_note = ?2",
             {company, note, kClosed, user, now});
    journalDebitNote(ctx, company, note, n.client, false, user);
    ctx.answerStatus(0, QStringLiteral("Debit note %1 posted.").arg(note), QString(), {{"Status", kClosed}});
}

// reverse_debit_note_posting (company, debit note, user): a posted note that has not been
// paid goes back to DATA ENTRY.
void reverse_debit_note_posting(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString note = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const Note n = noteOf(ctx, company, note);
    if (!n.found)
        return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note));
    // Also bars a second reversal: after the first the note is in DATA ENTRY, and another set of
    // swapped entries would have no posting to cancel.
    if (n.status != kClosed)
        return refuseNote(ctx, QStringLiteral("Debit note %1 is %2: only a posted note is reversed.").arg(note, n.status));
    // The payment has moved the bank balance against this note, so the posting it rests on stays.
    if (!n.paymentRef.isEmpty())
        return refuseNote(ctx, QStringLiteral("Debit note %1 has been paid.").arg(note),
                          QStringLiteral("Payment %1 settles it.").arg(n.paymentRef));
    const QDateTime now = ctx.now();
    // The contra entries bear today's date. The year of today has to be open, even when the note
    // was posted in an earlier one.
    const QString closedYear = refusalOfPostingDate(ctx, company, now.date());
    if (!closedYear.isEmpty())
        return refuseNote(ctx, closedYear);
    // posted_by and posted_at stay as they are, and the reversal is recorded beside them. Back in
    // DATA ENTRY, the note can be changed, deleted or posted again.
    ctx.exec("UPDATE debit_note_header SET status = ?3, reversed_by = ?4, reversed_at = ?5, maker = ?4,"
             " last_update = ?5 WHERE company = ?1 AND debit_note = ?2",
             {company, note, kDataEntry, user, now});
    // Nothing is taken out of the journal: the swapped sides are added after the entries of the
    // posting.
    journalDebitNote(ctx, company, note, n.client, true, user);
    ctx.answerStatus(0, QStringLiteral("Posting of debit note %1 reversed.").arg(note));
}

// ---- banks and payments -----------------------------------------------------------------------

// acc_bank_account_get (company, bank (NULL: every bank), account (NULL: every account)):
// the company's active accounts with their balance as `amount`.
void acc_bank_account_get(Context& ctx, const Args& args)
{
    // A NULL bank or account switches its own condition off, because ?2 IS NULL then holds for the
    // rows. The ACTIVE condition stays in force; acc_bank_master_update likewise accepts active
    // accounts alone, so an account not listed here cannot take a voucher.
    ctx.answer(ctx.query("SELECT bank_code, acct_no, acct_name, currency, balance AS amount FROM acc_bank_account"
                         " WHERE company = ?1 AND status = 'ACTIVE' AND (?2 IS NULL OR bank_code = ?2)"
                         " AND (?3 IS NULL OR acct_no = ?3) ORDER BY bank_code, acct_no",
                         {key(args, 0), keyOrNull(args, 1), keyOrNull(args, 2)}));
}

// ---- the console's cheque deposit ----------------------------------------------------------------

// acc_bank_master_update in the console's twelve-value shape (client, payment ref = bank
// code + cheque number, bank, NULL, "DEPOSIT", cheque number, cheque date, amount,
// customer, customer's bank, NULL, user): the customer's cheque paid into the bank's
// account of the client's billing company, posted at once. A cheque is deposited once.
void consoleChequeDeposit(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    // Taken as sent and not put together again from bank and cheque number; the test for a
    // repeated deposit below rests on it.
    const QString ref = key(args, 1);
    const QString bank = key(args, 2);
    const QString cheque = key(args, 5);
    const QString user = makerOf(ctx, args, 11);
    // This shape of the call knows no withdrawal. Withdrawals come through the longer shape, as a
    // voucher that is posted in a second step.
    if (!isWord(args, 4, "DEPOSIT"))
        return refuseNote(ctx, QStringLiteral("A cheque from a customer is a deposit."), key(args, 4));
    if (bank.isEmpty() || cheque.isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify Bank Code and Check Number."));
    // The caller names no company. An unknown client and a client without a company both give an
    // empty text here and end in the same refusal.
    const QString company =
        ctx.scalar("SELECT company FROM client WHERE client = ?1", {client}).toString();
    if (company.isEmpty())
        return refuseNote(ctx, QStringLiteral("Client %1 has no billing company to deposit into.").arg(client));
    // A company can have several active accounts at one bank; the first by account number is
    // taken. Its row is locked before the test for a repeated deposit, so two deposits of one
    // cheque come one after the other and the second finds the first.
    const QString account = ctx.scalar("SELECT acct_no FROM acc_bank_account WHERE company = ?1 AND bank_code = ?2"
                                       " AND status = 'ACTIVE' ORDER BY acct_no"
                                           + ctx.forUpdate(),
                                       {company, bank})
                                .toString();
    if (account.isEmpty())
        return refuseNote(ctx, QStringLiteral("Company %1 has no account at bank %2.").arg(company, bank));
    const QVariant amount = numberOrNull(ctx, args, 7, QStringLiteral("The cheque amount"));
    // A deposit of 0 is refused at once, whereas a voucher of the longer shape may be saved at 0
    // and is stopped when it is posted.
    if (amount.isNull() || amount.toDouble() <= 0)
        return refuseNote(ctx, QStringLiteral("The cheque amount must be above 0."));
    const QVariant chequeDate = dateOrNull(ctx, args, 6, QStringLiteral("The cheque date"));
    // The status is not part of the test, so a voucher still in DATA ENTRY under the same
    // reference counts as well.
    if (anyRow(ctx, "SELECT 1 FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2", {company, ref}))
        return refuseNote(ctx, QStringLiteral("Cheque %1 of bank %2 is deposited already.").arg(cheque, bank));
    const QDateTime now = ctx.now();
    const double value = cents(amount.toDouble());
    // Written as POSTED together with its poster, since no separate posting follows. Document
    // amount and cheque amount are the same value, and a missing cheque date becomes today's. No
    // debit note is settled on this way, so document_ref is not set.
    ctx.insert(QStringLiteral("acc_bank_transaction"),
               Columns{{"company", company},
                       {"payment_ref", ref},
                       {"bank_code", bank},
                       {"acct_no", account},
                       {"trx_type", kDeposit},
                       {"cheque_no", cheque},
                       {"cheque_date", chequeDate.isNull() ? QVariant(now.date()) : chequeDate},
                       {"doc_amount", value},
                       {"pay_code", keyOrNull(args, 8)},
                       {"pay_bank", keyOrNull(args, 9)},
                       {"pay_name", args.text(10)},
                       {"cheque_amount", value},
                       {"remark", QStringLiteral("Invoice payment of client %1").arg(client)},
                       {"status", kPosted},
                       {"posted_by", user},
                       {"posted_at", now},
                       {"maker", user},
                       {"last_update", now}});
    // Added in SQL to the stored balance and not to a figure read earlier. It belongs with the
    // insert above: a POSTED deposit without it would be missing from the account.
    ctx.exec("UPDATE acc_bank_account SET balance = balance + ?4 WHERE company = ?1 AND bank_code = ?2 AND acct_no = ?3",
             {company, bank, account, value});
    ctx.answerStatus(0, QStringLiteral("Cheque %1 deposited.").arg(cheque), QString(), {{"payment_ref", ref}});
}

// acc_bank_master_update (company, payment ref (NULL: a new one), bank, account, kind,
// cheque number, cheque date, document amount, payer code, payer's bank, payer name, user,
// currency, cheque amount, remark): keeps a payment until it is posted; answers
// `payment_ref`.
void acc_bank_master_update(Context& ctx, const Args& args)
{
    // The two shapes are told apart by their number of values: twelve is the console's. The user
    // stands at index 11 in both, so one registration fits the two.
    if (args.count() == 12)
        return consoleChequeDeposit(ctx, args);
    const QString company = key(args, 0);
    QString ref = key(args, 1);
    const QString bank = key(args, 2);
    const QString account = key(args, 3);
    // Upper-cased for the comparison with the two kinds; this is also the spelling that is stored.
    const QString kind = key(args, 4).toUpper();
    const QString user = makerOf(ctx, args, 11);
    // For a voucher that does not exist yet the reference is answered as null and not as a blank
    // text.
    const Columns keep{{"payment_ref", ref.isEmpty() ? QVariant() : QVariant(ref)}};
    if (company.isEmpty() || !billing::companyExists(ctx, company))
        return refuseNote(ctx, QStringLiteral("Please specify a valid company."), company, keep);
    // Company, bank and number together identify an account, so the account of another company is
    // refused. The currency read here is the fallback for the cheque further down.
    const ResultTable accounts = ctx.query("SELECT currency FROM acc_bank_account WHERE company = ?1 AND bank_code = ?2"
                                           " AND acct_no = ?3 AND status = 'ACTIVE'",
                                           {company, bank, account});
    if (accounts.rows.isEmpty())
        return refuseNote(ctx, QStringLiteral("Please choose one of the company's bank accounts."),
                          QStringLiteral("Bank %1, account %2").arg(bank, account), keep);
    if (kind != kDeposit && kind != kWithdrawal)
        return refuseNote(ctx, QStringLiteral("Unknown bank transaction type %1.").arg(kind), QString(), keep);
    // Money moves between the company and someone, in a currency: a voucher without
    // either would post an amount nobody paid or was paid. A cheque without a currency
    // is in the currency of the account it goes through.
    if (key(args, 8).isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify Pay Code"), QString(), keep);
    const QString currency =
        key(args, 12).isEmpty() ? accounts.rows.first().value(0).toString().trimmed() : key(args, 12);
    // Reached when neither the caller nor the account names a currency. The posting would refuse
    // such a voucher too, but the user learns it here while still entering it.
    if (currency.isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify the cheque currency."), QString(), keep);
    // A missing amount is kept as 0. A voucher may be saved unfinished; acc_payment_receipt_post
    // refuses it until the amount is above 0.
    const QVariant amount = numberOrNull(ctx, args, 13, QStringLiteral("The cheque amount"));
    if (amount.toDouble() < 0)
        return refuseNote(ctx, QStringLiteral("The cheque amount may not be negative."), QString(), keep);
    // Stored beside the cheque amount without being compared with it; the posting works from the
    // cheque amount.
    const QVariant docAmount = numberOrNull(ctx, args, 7, QStringLiteral("The document amount"));
    const QVariant chequeDate = dateOrNull(ctx, args, 6, QStringLiteral("The cheque date"));

    // The status is not among the values, so saving a voucher again does not change it; the branch
    // for a new voucher sets DATA ENTRY itself. A missing cheque date becomes the day of saving.
    const Columns values{{"bank_code", bank},
                         {"acct_no", account},
                         {"trx_type", kind},
                         {"cheque_no", keyOrNull(args, 5)},
                         {"cheque_date", chequeDate.isNull() ? QVariant(ctx.now().date()) : chequeDate},
                         {"doc_amount", cents(docAmount.toDouble())},
                         {"pay_code", keyOrNull(args, 8)},
                         {"pay_bank", keyOrNull(args, 9)},
                         {"pay_name", args.text(10)},
                         {"currency", currency},
                         {"cheque_amount", cents(amount.toDouble())},
                         {"remark", args.text(14)},
                         {"maker", user},
                         {"last_update", ctx.now()}};
    if (ref.isEmpty()) {
        const bool deposit = kind == kDeposit;
        // Deposits and withdrawals have a number series each, RV and PV, but share one table; the
        // prefixes keep their numbers apart.
        ref = nextSeriesNumber(ctx, deposit ? QStringLiteral("RECEIPT VOUCHER") : QStringLiteral("PAYMENT VOUCHER"),
                               deposit ? QStringLiteral("RV") : QStringLiteral("PV"), 8,
                               deposit ? QStringLiteral("Receipt vouchers") : QStringLiteral("Payment vouchers"),
                               "SELECT 1 FROM acc_bank_transaction WHERE payment_ref = ?1", user);
        Columns row{{"company", company}, {"payment_ref", ref}, {"status", kDataEntry}};
        row.append(values);
        ctx.insert(QStringLiteral("acc_bank_transaction"), row);
        // bal2post is the amount still to be posted. It is the whole cheque for a voucher just
        // saved, and acc_payment_receipt_post answers 0.
        return ctx.answerStatus(0, QStringLiteral("Payment %1 saved.").arg(ref), QString(),
                                {{"payment_ref", ref}, {"amount", cents(amount.toDouble())},
                                 {"bal2post", cents(amount.toDouble())}});
    }
    // Locked so that the voucher cannot be posted between this check and the write. Without a row
    // the text stays empty, which the next test takes as not found.
    const QString status = ctx.scalar("SELECT status FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2"
                                          + ctx.forUpdate(),
                                      {company, ref})
                               .toString()
                               .toUpper();
    if (status.isEmpty())
        return refuseNote(ctx, QStringLiteral("Payment %1 does not exist.").arg(ref), company, keep);
    // A posted voucher has moved the balance of its account by its amount, so neither may change
    // afterwards.
    if (status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Payment %1 is posted already.").arg(ref), QString(), keep);
    // The row is known to exist at this point, so the upsert changes it; company and reference are
    // its key and have to be among the columns.
    ctx.upsert(QStringLiteral("acc_bank_transaction"), {"company", "payment_ref"},
               Columns{{"company", company}, {"payment_ref", ref}} + values);
    ctx.answerStatus(0, QStringLiteral("Payment %1 saved.").arg(ref), QString(),
                     {{"payment_ref", ref}, {"amount", cents(amount.toDouble())}, {"bal2post", cents(amount.toDouble())}});
}

// Declared ahead because the payables are defined further down. The result is the reason for a
// refusal, in which case nothing was written, or an empty text once the payable is settled.
QString settlePayable(Context& ctx, const QString& company, const QString& reference, const QString& payer,
                      const QString& paymentRef, const QString& paymentType, double amount, const QString& user);

// acc_payment_receipt_post (company, payment ref, payer code, bank, cheque number, user,
// document): posts the payment: the account's balance moves by the cheque amount; a
// deposit settles the client's posted debit note, which takes the payment's reference,
// type and amount, and a withdrawal the creditor's released payable, which is CLOSED with
// them.
void acc_payment_receipt_post(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString ref = key(args, 1);
    const QString payer = key(args, 2);
    const QString document = key(args, 6);
    const QString user = makerOf(ctx, args, 5);
    // The lock puts two postings of one voucher in sequence: the second reads POSTED and is
    // refused before the balance moves again.
    const ResultTable found = ctx.query("SELECT status, trx_type, bank_code, acct_no, cheque_amount, cheque_no,"
                                        " pay_code, currency FROM acc_bank_transaction"
                                        " WHERE company = ?1 AND payment_ref = ?2"
                                            + ctx.forUpdate(),
                                        {company, ref});
    if (found.rows.isEmpty())
        return refuseNote(ctx, QStringLiteral("Payment %1 does not exist.").arg(ref));
    const QVariantList& p = found.rows.first();
    if (p.value(0).toString().toUpper() != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Payment %1 is posted already.").arg(ref));
    // Kind, amount, account and cheque number come from the stored voucher. From the caller come
    // the payer and the document; the bank and cheque number it sends are not read.
    const QString kind = p.value(1).toString().toUpper();
    const double amount = p.value(4).toDouble();
    if (amount <= 0)
        return refuseNote(ctx, QStringLiteral("Payment %1 has no amount to post.").arg(ref));
    // A posting settles a document of the payer, in the voucher's currency: without them
    // the account's balance would move against nothing.
    if (p.value(6).toString().trimmed().isEmpty())
        return refuseNote(ctx, QStringLiteral("Payment %1 names no payer.").arg(ref));
    if (p.value(7).toString().trimmed().isEmpty())
        return refuseNote(ctx, QStringLiteral("Payment %1 has no currency.").arg(ref));
    if (document.isEmpty())
        return refuseNote(ctx, QStringLiteral("Please choose the document payment %1 settles.").arg(ref));
    // The conditions are tested before the note is updated, and once it is updated nothing below
    // refuses, so a refused deposit leaves note, voucher and balance as they were.
    if (kind == kDeposit) {
        const Note n = noteOf(ctx, company, document);
        if (!n.found)
            return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(document));
        if (n.client.compare(payer, Qt::CaseInsensitive) != 0)
            return refuseNote(ctx, QStringLiteral("Debit note %1 bills client %2, not %3.").arg(document, n.client, payer));
        // Here the status comes before the payment: a paid note stays CLOSED, so the test below
        // still gets to name the payment that settled it.
        if (n.status != kClosed)
            return refuseNote(ctx, QStringLiteral("Please post debit note %1 before its payment.").arg(document));
        if (!n.paymentRef.isEmpty())
            return refuseNote(ctx, QStringLiteral("Debit note %1 has been paid.").arg(document),
                              QStringLiteral("Payment %1 settles it.").arg(n.paymentRef));
        // Half a cent of play absorbs binary rounding. Against 381.60 due, 381.60 passes and
        // 381.61 is refused. A smaller payment is accepted and fills payment_reference as well, so
        // the note then counts as paid, with ar_amount_received showing how much came in.
        if (amount > cents(n.total) + 0.005)
            return refuseNote(ctx, QStringLiteral("Payment %1 of %2 is more than the %3 due on debit note %4.")
                                       .arg(ref, moneyText(amount), moneyText(n.total), document));
        // Filling payment_reference is what marks the note as paid; its status stays CLOSED. The
        // payment type follows from the voucher: CHEQUE if it has a cheque number, otherwise BANK.
        ctx.exec("UPDATE debit_note_header SET payment_reference = ?3, payment_type = ?4, ar_amount_received = ?5,"
                 " maker = ?6, last_update = ?7 WHERE company = ?1 AND debit_note = ?2",
                 {company, document, ref, p.value(5).toString().trimmed().isEmpty() ? QStringLiteral("BANK")
                                                                                     : QStringLiteral("CHEQUE"),
                  amount, user, ctx.now()});
    }
    // settlePayable runs its own checks and its own update. It gives back a text and does not
    // answer the call, so this procedure remains the one that answers.
    if (kind == kWithdrawal) {
        const QString refused =
            settlePayable(ctx, company, document, payer, ref,
                          p.value(5).toString().trimmed().isEmpty() ? QStringLiteral("BANK") : QStringLiteral("CHEQUE"),
                          amount, user);
        if (!refused.isEmpty())
            return refuseNote(ctx, refused);
    }
    const QDateTime now = ctx.now();
    // Reached after the document is settled, so a refusal above leaves the balance alone. A
    // withdrawal is added with its sign turned: 480.00 paid out goes in as -480.00.
    ctx.exec("UPDATE acc_bank_account SET balance = balance + ?4 WHERE company = ?1 AND bank_code = ?2 AND acct_no = ?3",
             {company, p.value(2), p.value(3), kind == kWithdrawal ? -amount : amount});
    // The voucher takes the number of the document, as the document has taken the voucher's:
    // document_ref here, payment_reference there. With POSTED it can no longer be changed, deleted
    // or posted again.
    ctx.exec("UPDATE acc_bank_transaction SET status = ?3, document_ref = ?4, posted_by = ?5, posted_at = ?6"
             " WHERE company = ?1 AND payment_ref = ?2",
             {company, ref, kPosted, document.isEmpty() ? QVariant() : QVariant(document), user, now});
    ctx.answerStatus(0, QStringLiteral("Payment %1 posted.").arg(ref), QString(), {{"bal2post", 0}});
}

// acc_bank_master_voucher_get (company, kind, payment ref, "OPEN" (only vouchers not yet
// posted; anything else every voucher)): the voucher with its local amount (`amount`) and
// the part posted (`post_amount`).
void acc_bank_master_voucher_get(Context& ctx, const Args& args)
{
    // The fourth value becomes 1 or 0, and with 0 the condition ?4 = 0 holds for each row, so the
    // status is not looked at. post_amount is the whole cheque or 0, since a voucher is posted in
    // one go.
    ctx.answer(ctx.query(
        "SELECT payment_ref, cheque_no AS check_no, pay_name, bank_code, acct_no, pay_code, pay_bank,"
        " cheque_date AS check_date, currency AS check_currency, cheque_amount AS check_amount,"
        " cheque_amount AS amount, CASE WHEN status = 'POSTED' THEN cheque_amount ELSE 0 END AS post_amount,"
        " remark AS Remark, status FROM acc_bank_transaction"
        " WHERE company = ?1 AND trx_type = ?2 AND payment_ref = ?3 AND (?4 = 0 OR status = 'DATA ENTRY')",
        {key(args, 0), key(args, 1).toUpper(), key(args, 2), isWord(args, 3, "OPEN") ? 1 : 0}));
}

// acc_bank_master_delete (company, payment ref, user): removes a voucher not yet posted.
void acc_bank_master_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString ref = key(args, 1);
    if (ref.isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify the voucher to delete."));
    // Locked so that a posting cannot come between this check and the DELETE. An empty status
    // means that the company has no such voucher.
    const QString status = ctx.scalar("SELECT status FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2"
                                          + ctx.forUpdate(),
                                      {company, ref})
                               .toString()
                               .toUpper();
    if (status.isEmpty())
        return refuseNote(ctx, QStringLiteral("Voucher %1 does not exist.").arg(ref), company);
    // A posted voucher has moved the balance and may be named by the document it settled; without
    // it neither could be traced back.
    if (status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Voucher %1 is posted and cannot be deleted.").arg(ref));
    ctx.exec("DELETE FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2", {company, ref});
    ctx.answerStatus(0, QStringLiteral("Voucher %1 deleted.").arg(ref));
}

// acc_account_receivable_get (company, debtor, "OUTSTANDING" (posted notes not yet paid;
// anything else every note of the debtor)): reference, date, client, billing reference,
// remark, status, total, received.
void acc_account_receivable_get(Context& ctx, const Args& args)
{
    // Outstanding is CLOSED without a payment reference, because for a debit note CLOSED means
    // posted and not paid. Where no amount was received yet, 0 is answered in place of NULL.
    ctx.answer(ctx.query(
        "SELECT debit_note, dn_date, client, document_ref, remark, status, dn_total,"
        " coalesce(ar_amount_received, 0) AS amount_received FROM debit_note_header"
        " WHERE company = ?1 AND client = ?2"
        " AND (?3 = 0 OR (status = 'CLOSED' AND payment_reference IS NULL)) ORDER BY debit_note",
        {key(args, 0), key(args, 1), isWord(args, 2, "OUTSTANDING") ? 1 : 0}));
}

// acc_account_payable_get (company, creditor, "OUTSTANDING" (released payables not yet
// paid; anything else every payable)): reference, date, creditor, document, remark,
// status, total, paid, and the first line's transaction code with its description.
void acc_account_payable_get(Context& ctx, const Args& args)
{
    // Outstanding is WAITING here, since a payable turns CLOSED when it is paid. Both subqueries
    // pick the line with the lowest number, so a payable with several lines stays one row and its
    // code and description belong together; without lines both are NULL.
    ctx.answer(ctx.query(
        "SELECT h.ap_reference, h.ap_date, h.creditor, h.document_ref, h.remark, h.status, h.total_payable,"
        " coalesce(h.amount_paid, 0) AS amount_paid,"
        " (SELECT d.charge_code FROM acc_ap_detail d WHERE d.company = h.company AND d.ap_reference = h.ap_reference"
        "  ORDER BY d.line_no LIMIT 1) AS trx_code,"
        " (SELECT d.charge_desc FROM acc_ap_detail d WHERE d.company = h.company AND d.ap_reference = h.ap_reference"
        "  ORDER BY d.line_no LIMIT 1) AS trx_detail"
        " FROM acc_ap_header h WHERE h.company = ?1 AND h.creditor = ?2"
        " AND (?3 = 0 OR (h.status = 'WAITING' AND h.payment_reference IS NULL)) ORDER BY h.ap_reference",
        {key(args, 0), key(args, 1), isWord(args, 2, "OUTSTANDING") ? 1 : 0}));
}

// rpt_bank_voucher (company, payment ref): the voucher with its account and the company's
// name.
void rpt_bank_voucher(Context& ctx, const Args& args)
{
    // Left joins keep the voucher in the answer when its company or account row is missing; the
    // names are NULL then. The status is not tested, so a voucher can be printed before it is
    // posted.
    ctx.answer(ctx.query(
        "SELECT t.company, c.company_name AS company_name, t.payment_ref, t.trx_type, t.bank_code, t.acct_no,"
        " a.acct_name, t.cheque_no, t.cheque_date, t.currency, t.cheque_amount, t.pay_code, t.pay_name, t.pay_bank,"
        " t.remark, t.status, t.document_ref, t.posted_by, t.posted_at"
        " FROM acc_bank_transaction t LEFT JOIN company c ON c.company = t.company"
        " LEFT JOIN acc_bank_account a ON a.company = t.company AND a.bank_code = t.bank_code AND a.acct_no = t.acct_no"
        " WHERE t.company = ?1 AND t.payment_ref = ?2",
        {key(args, 0), key(args, 1)}));
}

// "DEPOSIT VOUCHER" / "PAYMENT VOUCHER": 1 company, 2 number as typed, 3 "OPEN" (only
// vouchers not yet posted).
void popupVoucher(Context& ctx, const Args& args, const QString& kind)
{
    // The kind comes from the two functions below and not from the caller. A null pattern switches
    // the filter on the number off. Numbered placeholders let ?3 stand twice in the text for one
    // bound value.
    ctx.answer(capped(ctx.query(
        "SELECT payment_ref AS Voucher, pay_code AS Payer, cheque_no AS Cheque, cheque_date AS Cheque_Date,"
        " cheque_amount AS Amount, status AS Status FROM acc_bank_transaction"
        " WHERE company = ?1 AND trx_type = ?2 AND (?3 IS NULL OR payment_ref LIKE ?3)"
        " AND (?4 = 0 OR status = 'DATA ENTRY') ORDER BY payment_ref DESC",
        {key(args, 1), kind, prefixPattern(args, 2), isWord(args, 3, "OPEN") ? 1 : 0})));
}

// The look-up's name is registered with a handler that takes the context and the arguments, so the
// kind is fixed by a small function for each name.
void popupDepositVoucher(Context& ctx, const Args& args)
{
    popupVoucher(ctx, args, kDeposit);
}

// The look-up speaks of a payment, the stored kind is WITHDRAWAL; this function is where the two
// words meet.
void popupPaymentVoucher(Context& ctx, const Args& args)
{
    popupVoucher(ctx, args, kWithdrawal);
}

// "CHEQUE": 1 company, 2 cheque number as typed, 3 payer (blank: every payer): the
// cheques of the company's vouchers.
void popupCheque(Context& ctx, const Args& args)
{
    // Vouchers without a cheque have NULL in cheque_no and are left out. Deposits and withdrawals
    // are listed together, whatever their status.
    ctx.answer(capped(ctx.query(
        "SELECT cheque_no AS Cheque, payment_ref AS Voucher, pay_code AS Payer, cheque_date AS Cheque_Date,"
        " cheque_amount AS Amount FROM acc_bank_transaction"
        " WHERE company = ?1 AND cheque_no IS NOT NULL AND (?2 IS NULL OR cheque_no LIKE ?2)"
        " AND (?3 IS NULL OR pay_code = ?3) ORDER BY cheque_no",
        {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3)})));
}

// ---- look-up kinds --------------------------------------------------------------------------

// "DEBIT": 1 company, 2 number as typed, 3 "OPEN" (the notes not yet paid), "CLOSED" (the
// posted notes, the ones a credit note may credit; anything else every note), 4 client
// (blank: every client).
void popupDebit(Context& ctx, const Args& args)
{
    // The word in argument 3 becomes two switches, ?3 for OPEN and ?5 for CLOSED. At most one of
    // them is 1; with another word both are 0 and neither condition applies. OPEN stands for
    // unpaid here, so it lists posted notes as well as those in DATA ENTRY.
    ctx.answer(capped(ctx.query(
        "SELECT debit_note AS Debit_Note, client AS Client, dn_date AS DN_Date, status AS Status, dn_total AS DN_Total"
        " FROM debit_note_header WHERE company = ?1 AND (?2 IS NULL OR debit_note LIKE ?2)"
        " AND (?3 = 0 OR payment_reference IS NULL) AND (?5 = 0 OR status = 'CLOSED')"
        " AND (?4 IS NULL OR client = ?4) ORDER BY debit_note DESC",
        {key(args, 1), prefixPattern(args, 2), isWord(args, 3, "OPEN") ? 1 : 0, keyOrNull(args, 4),
         isWord(args, 3, "CLOSED") ? 1 : 0})));
}

// "COMPANYTRADE": 1 company, 2 code as typed, 3 "AR" (the company's debtors) or "AP" (its
// creditors).
void popupCompanyTrade(Context& ctx, const Args& args)
{
    // A word other than AP gives the debtors. Inactive partners are left out, which fits
    // acc_ap_master_update: it accepts active creditors alone.
    ctx.answer(capped(ctx.query("SELECT party_code AS Company, party_name AS company_name FROM acc_party"
                                " WHERE company = ?1 AND party_type = ?2 AND status = 'ACTIVE'"
                                " AND (?3 IS NULL OR party_code LIKE ?3) ORDER BY party_code",
                                {key(args, 1), isWord(args, 3, "AP") ? QStringLiteral("CREDITOR")
                                                                     : QStringLiteral("DEBTOR"),
                                 prefixPattern(args, 2)})));
}

// ---- report data -----------------------------------------------------------------------------

// rpt_debit_note (company, debit note): the note's lines under its header and the
// company's name.
void rpt_debit_note(Context& ctx, const Args& args)
{
    // One row per line with the header repeated. The left join on the lines keeps a note without
    // lines as a single row whose line columns are NULL, so the report still has a heading to
    // print.
    ctx.answer(ctx.query(
        "SELECT h.company, c.company_name AS company_name, h.debit_note, h.dn_date, h.status, h.client, h.document_ref,"
        " h.billto_code, h.billto_name, h.street, h.building, h.street3, h.town, h.state, h.country, h.post_code,"
        " h.contact_person, h.currency, h.payment_term, h.remark, h.dn_amount, h.discount_rate, h.discount_amount,"
        " h.dn_net, h.gst_rate, h.gst_amount, h.dn_total, h.payment_reference, h.ar_amount_received,"
        " d.line_no, d.billing_group, d.bill_code, d.bill_detail, d.bill_uom, d.qty, d.unit_price, d.line_amount,"
        " d.line_gst_rate, d.line_gst_amount"
        " FROM debit_note_header h LEFT JOIN company c ON c.company = h.company"
        " LEFT JOIN debit_note_detail d ON d.company = h.company AND d.debit_note = h.debit_note"
        " WHERE h.company = ?1 AND h.debit_note = ?2 ORDER BY d.line_no",
        {key(args, 0), key(args, 1)}));
}

// ---- the journal of postings ------------------------------------------------------------------

// Writes the sides of one posting of a document (doc type "DN", "CN" or "AP"): account (a
// general-ledger code where one is kept for the side), debit, credit; a reversal passes
// the same sides swapped. Entries are numbered after the
// document's last, drawn while the document's row is locked by the caller. Nothing is
// posted into a closed financial year; a processed one is OPEN again after it.
void writeJournal(Context& ctx, const QString& company, const QString& docType, const QString& docNo,
                  const QString& party, const QString& memo, const QList<std::tuple<QString, double, double>>& sides,
                  const QString& user)
{
    // The entries take the current day, whatever date the document itself bears.
    const QDate today = ctx.now().date();
    // Raised and not answered as a refusal, because the callers have updated their document by
    // now. The debit-note procedures ask the same question beforehand; for credit notes and
    // payables this is where the year is checked.
    const QString closed = refusalOfPostingDate(ctx, company, today);
    if (!closed.isEmpty())
        ctx.raise(closed);
    // Called once it is known that the year accepts postings, and before the first entry is
    // written.
    yearPosted(ctx, company, today);
    // Starts from the highest number this document has, or from 0. A posting with three sides
    // takes 1 to 3 and its reversal 4 to 6, so both stay in the journal in order.
    qint64 entry = ctx.scalar("SELECT coalesce(max(entry_no), 0) FROM acc_journal"
                              " WHERE company = ?1 AND doc_type = ?2 AND doc_no = ?3",
                              {company, docType, docNo})
                       .toLongLong();
    const QDateTime now = ctx.now();
    for (const auto& [account, debit, credit] : sides) {
        // A side with neither debit nor credit, such as the discount of a note without one, is
        // left out and uses up no number.
        if (debit == 0 && credit == 0)
            continue;
        // The rounding takes off the binary remainder that adding up line amounts can leave.
        ctx.insert(QStringLiteral("acc_journal"),
                   {{"company", company}, {"doc_type", docType}, {"doc_no", docNo}, {"entry_no", ++entry},
                    {"trx_date", now.date()}, {"party_code", party}, {"account", account}, {"debit", cents(debit)},
                    {"credit", cents(credit)}, {"memo", memo}, {"maker", user}, {"made_at", now}});
    }
}

// ---- credit notes -----------------------------------------------------------------------------

const QString kCreditClosedMessage = QStringLiteral("Credit Note already closed, amendment not allowed.");

// What the procedures need of a credit note's header: whom it credits, which debit note it reduces
// and the amounts creditSides puts into the journal.
struct CreditNote {
    // False if the company has no credit note of this number; the other members are then empty or
    // 0.
    bool found = false;
    QString client;
    // The debit note being credited. Its lines set the limit for price and quantity of the credit
    // note's lines.
    QString debitNote;
    // DATA ENTRY while the credit note is open, CLOSED once it is posted; upper-cased on reading.
    QString status;
    // The amount before tax. As recomputeCreditTotals stores them, net plus gst makes total.
    double net = 0;
    double gst = 0;
    double total = 0;
};

// The credit note's row, locked for the rest of the call.
CreditNote creditNoteOf(Context& ctx, const QString& company, const QString& number)
{
    CreditNote c;
    // Locks the row as noteOf does for a debit note. Where a procedure locks both, the credit note
    // comes first and the debit note second; keeping to that order prevents two calls from each
    // waiting for the other.
    const ResultTable rows = ctx.query("SELECT client, debit_note, status, cn_net, gst_amount, cn_total"
                                       " FROM credit_note_header WHERE company = ?1 AND credit_note = ?2"
                                           + ctx.forUpdate(),
                                       {company, number});
    if (rows.rows.isEmpty())
        return c;
    const QVariantList& r = rows.rows.first();
    c.found = true;
    c.client = r.value(0).toString();
    c.debitNote = r.value(1).toString();
    c.status = r.value(2).toString().toUpper();
    c.net = r.value(3).toDouble();
    c.gst = r.value(4).toDouble();
    c.total = r.value(5).toDouble();
    return c;
}

// The credit note's totals from its stored lines, each to the cent.
void recomputeCreditTotals(Context& ctx, const QString& company, const QString& number)
{
    // No discount is applied, unlike on a debit note: a credit line stands at the price credited.
    // A line of 180.00 with tax of 10.80 makes a total of 190.80, and no lines make 0.
    const ResultTable sums = ctx.query("SELECT coalesce(sum(amount), 0), coalesce(sum(line_gst_amount), 0)"
                                       " FROM credit_note_detail WHERE company = ?1 AND credit_note = ?2",
                                       {company, number});
    const double net = cents(sums.rows.value(0).value(0).toDouble());
    const double gst = cents(sums.rows.value(0).value(1).toDouble());
    ctx.exec("UPDATE credit_note_header SET cn_net = ?3, gst_amount = ?4, cn_total = ?5"
             " WHERE company = ?1 AND credit_note = ?2",
             {company, number, net, gst, cents(net + gst)});
}

// acc_credit_note_master_get (company, '', credit note): the header with its debit note's
// date.
void acc_credit_note_master_get(Context& ctx, const Args& args)
{
    // The left join answers the header even if the debit note is not found, with dn_date NULL. The
    // number is the third value; the second is not read.
    ctx.answer(ctx.query(
        "SELECT h.document_ref, h.cn_date, h.status AS Status, h.billto_code, h.billto_name, h.street AS Street,"
        " h.building AS Building, h.street3 AS Street3, h.town AS Town, h.state AS State, h.post_code,"
        " h.contact_person, h.remark AS Remark, h.country AS Country, h.currency AS Currency, h.payment_term,"
        " h.gst_rate, h.gst_amount, h.cn_net, h.cn_total, h.client AS Client, h.debit_note, d.dn_date,"
        " h.posted_by, h.posted_at, h.reversed_by, h.reversed_at"
        " FROM credit_note_header h LEFT JOIN debit_note_header d ON d.company = h.company"
        " AND d.debit_note = h.debit_note WHERE h.company = ?1 AND h.credit_note = ?2",
        {key(args, 0), key(args, 2)}));
}

// acc_credit_note_update (company, credit note (blank: a new one from the series "CREDIT
// NOTE"), document ref, date, status, client, bill-to code, bill-to name, street,
// building, town, country, post code, contact, currency, payment term, net, GST rate, GST
// amount, total, remark, debit note, user, street 3, state). The status and the amounts
// are the server's; the debit note must be a posted note of the client, and a credit note
// with lines keeps its debit note.
void acc_credit_note_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    QString number = key(args, 1);
    const QString client = key(args, 5);
    const QString debitNote = key(args, 21);
    const QString user = makerOf(ctx, args, 22);
    // For a new credit note the refusals echo the status the caller sent. Once a stored one is
    // read, the list is replaced by one with its own status, which is why it is not const.
    Columns keep{{"credit_note", number}, {"Status", key(args, 4)}};
    if (company.isEmpty() || !billing::companyExists(ctx, company))
        return refuseNote(ctx, QStringLiteral("Please specify a valid company."), company, keep);
    // Stays with found false for a new credit note; the test for a changed debit note further down
    // relies on that to pass it by.
    CreditNote existing;
    if (!number.isEmpty()) {
        existing = creditNoteOf(ctx, company, number);
        if (!existing.found)
            return refuseNote(ctx, QStringLiteral("Credit note %1 does not exist.").arg(number), company, keep);
        keep = {{"credit_note", number}, {"Status", existing.status}};
        // No user level opens a posted credit note, unlike a debit note: it has to be reversed
        // first.
        if (existing.status != kDataEntry)
            return refuseNote(ctx, kCreditClosedMessage, QStringLiteral("Credit note %1 is %2.").arg(number, existing.status),
                              keep);
    }
    // The debit note's row is locked as well, so it cannot be reversed while this credit note is
    // being saved against it.
    const Note debit = noteOf(ctx, company, debitNote);
    if (!debit.found)
        return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(debitNote), company, keep);
    if (debit.status != kClosed)
        return refuseNote(ctx, QStringLiteral("Debit note %1 is not posted: only a posted note is credited.").arg(debitNote),
                          debit.status, keep);
    if (debit.client.compare(client, Qt::CaseInsensitive) != 0)
        return refuseNote(ctx, QStringLiteral("Debit note %1 bills client %2.").arg(debitNote, debit.client),
                          QStringLiteral("A credit note credits its own client."), keep);
    // The credit lines refer to line numbers of the debit note, and against another note the same
    // numbers would mean other charges. As long as there are no lines, the debit note may still be
    // exchanged; a difference in letter case is no exchange.
    if (existing.found && existing.debitNote.compare(debitNote, Qt::CaseInsensitive) != 0
        && anyRow(ctx, "SELECT 1 FROM credit_note_detail WHERE company = ?1 AND credit_note = ?2", {company, number}))
        return refuseNote(ctx, QStringLiteral("Credit note %1 credits debit note %2.").arg(number, existing.debitNote),
                          QStringLiteral("Delete its lines before choosing another debit note."), keep);
    const QVariant date = dateOrNull(ctx, args, 3, QStringLiteral("The credit note date"));
    if (date.isNull())
        return refuseNote(ctx, QStringLiteral("Please specify the credit note date."), QString(), keep);
    const QVariant gstRate = numberOrNull(ctx, args, 17, QStringLiteral("The GST rate"));
    // A missing rate reads as 0, passes and is stored as 0.0. The rate of the header does not
    // enter the totals, as the lines have rates of their own.
    if (gstRate.toDouble() < 0 || gstRate.toDouble() > 100)
        return refuseNote(ctx, QStringLiteral("Rates are percentages from 0 to 100."), QString(), keep);
    // The client is taken from the debit note, so its stored spelling is kept even if the caller
    // typed it in other letters. The net, tax and total the caller sends are not read, and the
    // status is not among the values.
    const Columns values{{"document_ref", args.text(2)},
                         {"cn_date", date},
                         {"client", debit.client},
                         {"debit_note", debitNote},
                         {"billto_code", keyOrNull(args, 6)},
                         {"billto_name", args.text(7)},
                         {"street", args.text(8)},
                         {"building", args.text(9)},
                         {"town", args.text(10)},
                         {"country", keyOrNull(args, 11)},
                         {"post_code", args.text(12)},
                         {"contact_person", args.text(13)},
                         {"currency", keyOrNull(args, 14)},
                         {"payment_term", keyOrNull(args, 15)},
                         {"gst_rate", gstRate.isNull() ? 0.0 : gstRate.toDouble()},
                         {"remark", args.text(20)},
                         {"street3", args.text(23)},
                         {"state", keyOrNull(args, 24)},
                         {"maker", user},
                         {"last_update", ctx.now()}};
    QString message;
    if (number.isEmpty()) {
        // The number is drawn after the checks, so a refused call does not use one up.
        number = nextSeriesNumber(ctx, QStringLiteral("CREDIT NOTE"), QStringLiteral("CN"), 8,
                                  QStringLiteral("Credit notes"),
                                  "SELECT 1 FROM credit_note_header WHERE credit_note = ?1", user);
        Columns row{{"company", company}, {"credit_note", number}, {"status", kDataEntry}};
        row.append(values);
        ctx.insert(QStringLiteral("credit_note_header"), row);
        message = QStringLiteral("Credit note %1 created.").arg(number);
    } else {
        updateColumns(ctx, "credit_note_header", "company = ?1 AND credit_note = ?2", {company, number}, values);
        message = QStringLiteral("Credit note %1 saved.").arg(number);
    }
    // Gives a new credit note its zero totals. For a saved one the lines have not changed and the
    // figures come out as before.
    recomputeCreditTotals(ctx, company, number);
    // DATA ENTRY holds in both branches, because a credit note in another state was refused above.
    ctx.answerStatus(0, message, QString(), {{"credit_note", number}, {"Status", kDataEntry}});
}

// acc_credit_note_detail_get (company, credit note [, DN line]): every line, the DN line
// first and the credit note's totals on every row; with a DN line that one line.
void acc_credit_note_detail_get(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString number = key(args, 1);
    // As with the debit note's lines, a third argument asks for a single line even when it is
    // blank.
    if (args.count() > 2) {
        bool ok = false;
        const qint64 line = key(args, 2).toLongLong(&ok);
        // A line is found by the number of the debit line it credits. A value that does not parse
        // is bound as NULL and matches nothing.
        ctx.answer(ctx.query("SELECT billing_group, bill_code, bill_detail, bill_reference, bill_uom, unit_price,"
                             " qty AS Qty, amount, line_gst_rate, line_gst_amount, line_total FROM credit_note_detail"
                             " WHERE company = ?1 AND credit_note = ?2 AND dn_line = ?3",
                             {company, number, ok ? QVariant(line) : QVariant()}));
        return;
    }
    // The inner join answers no rows for a credit note without lines, and so no totals either.
    // cn_net goes out under the name cn_amount.
    ctx.answer(ctx.query(
        "SELECT d.dn_line, d.billing_group, d.bill_code, d.bill_detail, d.bill_uom, d.qty, d.unit_price, d.amount,"
        " d.line_gst_rate, d.line_gst_amount, d.line_total, h.cn_net AS cn_amount, h.gst_amount, h.cn_total"
        " FROM credit_note_detail d JOIN credit_note_header h ON h.company = d.company"
        " AND h.credit_note = d.credit_note WHERE d.company = ?1 AND d.credit_note = ?2 ORDER BY d.dn_line",
        {company, number}));
}

// acc_credit_note_detail_update (company, credit note, DN line, billing group, bill code,
// description, reference, unit, unit price, quantity, GST rate, user; all text). The line
// credits one line of the note's debit note: its unit price at most the debited one, and
// the quantities of that line over every credit note at most the debited quantity. The
// amounts are the server's, to the cent.
void acc_credit_note_detail_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString number = key(args, 1);
    const QString user = makerOf(ctx, args, 11);
    const CreditNote c = creditNoteOf(ctx, company, number);
    if (!c.found)
        return refuseNote(ctx, QStringLiteral("Credit note %1 does not exist.").arg(number));
    if (c.status != kDataEntry)
        return refuseNote(ctx, kCreditClosedMessage, QStringLiteral("Credit note %1 is %2.").arg(number, c.status));
    bool ok = false;
    const qint64 line = key(args, 2).toLongLong(&ok);
    // The debit note's row is locked too: two credit notes of one debit line are checked
    // one after the other.
    noteOf(ctx, company, c.debitNote);
    // The line number is that of the debit note, and it identifies the credit line too: within one
    // credit note a debited line is credited by one line at most.
    const ResultTable debited = ctx.query("SELECT qty, unit_price FROM debit_note_detail"
                                          " WHERE company = ?1 AND debit_note = ?2 AND line_no = ?3",
                                          {company, c.debitNote, ok ? QVariant(line) : QVariant()});
    // A number that did not parse was bound as NULL and finds no row, so both cases end in this
    // refusal and `line` can be relied on below.
    if (!ok || debited.rows.isEmpty())
        return refuseNote(ctx, QStringLiteral("Debit note %1 has no line %2.").arg(c.debitNote, key(args, 2)));
    const double price = numberOrNull(ctx, args, 8, QStringLiteral("The unit price")).toDouble();
    const double qty = numberOrNull(ctx, args, 9, QStringLiteral("The quantity")).toDouble();
    const double rate = numberOrNull(ctx, args, 10, QStringLiteral("The GST rate")).toDouble();
    // A credit is keyed with a positive quantity and price; it is the journal that books it
    // against the client's receivable.
    if (qty <= 0 || price < 0)
        return refuseNote(ctx, QStringLiteral("The quantity must be above 0 and the unit price not below 0."));
    if (rate < 0 || rate > 100)
        return refuseNote(ctx, QStringLiteral("Rates are percentages from 0 to 100."));
    const double debitedQty = debited.rows.first().value(0).toDouble();
    const double debitedPrice = debited.rows.first().value(1).toDouble();
    // Adds up the other credit notes whatever their status, so a quantity on an open one is
    // already taken. This credit note is left out: its own line is replaced below and would
    // otherwise count twice when it is saved again.
    const double creditedElsewhere =
        ctx.scalar("SELECT coalesce(sum(d.qty), 0) FROM credit_note_detail d JOIN credit_note_header h"
                   " ON h.company = d.company AND h.credit_note = d.credit_note"
                   " WHERE d.company = ?1 AND h.debit_note = ?2 AND d.dn_line = ?3 AND d.credit_note <> ?4",
                   {company, c.debitNote, line, number})
            .toDouble();
    // The small margin keeps fractions from failing on binary rounding. With 2 debited and 1
    // credited elsewhere, 1 more makes 2 and passes, while 1.5 makes 2.5 and is refused. Price and
    // quantity are limited separately, so a lower price does not allow a larger quantity.
    if (price > debitedPrice + 1e-9 || creditedElsewhere + qty > debitedQty + 1e-9)
        return refuseNote(ctx, QStringLiteral("Crediting greater than debited not allowed."),
                          QStringLiteral("Line %1 of debit note %2: %3 debited at %4, %5 credited on other credit notes.")
                              .arg(line)
                              .arg(c.debitNote)
                              .arg(debitedQty)
                              .arg(debitedPrice)
                              .arg(creditedElsewhere));
    // The tax is worked out here from the rounded amount and the rate, not taken from the caller
    // as on debit notes and payables: 1 at 180.00 with 6 per cent gives 180.00, 10.80 and a line
    // total of 190.80.
    const double amount = cents(qty * price);
    const double gst = cents(amount * rate / 100.0);
    // Keyed by the debited line, so saving a line a second time replaces it and does not add to
    // it.
    ctx.upsert(QStringLiteral("credit_note_detail"), {"company", "credit_note", "dn_line"},
               Columns{{"company", company},
                       {"credit_note", number},
                       {"dn_line", line},
                       {"billing_group", keyOrNull(args, 3)},
                       {"bill_code", keyOrNull(args, 4)},
                       {"bill_detail", args.text(5)},
                       {"bill_reference", keyOrNull(args, 6)},
                       {"bill_uom", keyOrNull(args, 7)},
                       {"unit_price", price},
                       {"qty", qty},
                       {"amount", amount},
                       {"line_gst_rate", rate},
                       {"line_gst_amount", gst},
                       {"line_total", cents(amount + gst)},
                       {"maker", user},
                       {"last_update", ctx.now()}});
    recomputeCreditTotals(ctx, company, number);
    ctx.answerStatus(0, QStringLiteral("Line %1 of credit note %2 saved.").arg(line).arg(number));
}

// acc_credit_note_detail_delete (company, credit note, DN line, user): a line of an open
// credit note.
void acc_credit_note_detail_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString number = key(args, 1);
    const CreditNote c = creditNoteOf(ctx, company, number);
    if (!c.found)
        return refuseNote(ctx, QStringLiteral("Credit note %1 does not exist.").arg(number));
    if (c.status != kDataEntry)
        return refuseNote(ctx, kCreditClosedMessage);
    bool ok = false;
    const qint64 line = key(args, 2).toLongLong(&ok);
    // The test of ok comes first and stops the removal when the number did not parse. A count of 0
    // means that there was no such line, and nothing has changed.
    if (!ok || ctx.remove(QStringLiteral("credit_note_detail"), {"company", "credit_note", "dn_line"},
                          {company, number, line})
                   == 0)
        return refuseNote(ctx, QStringLiteral("Credit note %1 has no line %2.").arg(number, key(args, 2)));
    // The totals shrink with the line, and its quantity is free again for other credit notes, as
    // the limit is worked out from the stored lines.
    recomputeCreditTotals(ctx, company, number);
    ctx.answerStatus(0, QStringLiteral("Line %1 of credit note %2 deleted.").arg(line).arg(number));
}

// The journal sides of a credit note: sales and tax debited, the client's receivable
// credited.
QList<std::tuple<QString, double, double>> creditSides(const CreditNote& c, bool reverse)
{
    // Takes the amounts as for a posting and exchanges them for a reversal, so one list of sides
    // serves both directions.
    auto side = [reverse](const char* account, double debit, double credit) {
        return reverse ? std::make_tuple(QString::fromLatin1(account), credit, debit)
                       : std::make_tuple(QString::fromLatin1(account), debit, credit);
    };
    // Debits and credit agree because the total is net plus tax: 180.00 and 10.80 against 190.80.
    // The accounts are plain words; unlike journalDebitNote, no ledger codes are looked up here.
    return {side("SALES", c.net, 0), side("GST OUTPUT", c.gst, 0), side("ACCOUNTS RECEIVABLE", 0, c.total)};
}

// acc_credit_note_close (company, credit note, user): an open credit note with lines is
// posted (CLOSED) and its journal rows written.
void acc_credit_note_close(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString number = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const CreditNote c = creditNoteOf(ctx, company, number);
    if (!c.found)
        return refuseNote(ctx, QStringLiteral("Credit note %1 does not exist.").arg(number), QString(),
                          {{"Status", QString()}});
    if (c.status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Credit note %1 is %2 already.").arg(number, c.status), QString(),
                          {{"Status", c.status}});
    // As for a debit note: without lines the three sides are 0, and the credit note would be
    // posted without an entry.
    if (!anyRow(ctx, "SELECT 1 FROM credit_note_detail WHERE company = ?1 AND credit_note = ?2", {company, number}))
        return refuseNote(ctx, QStringLiteral("Credit note %1 has no lines to post.").arg(number), QString(),
                          {{"Status", c.status}});
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE credit_note_header SET status = ?3, posted_by = ?4, posted_at = ?5, maker = ?4, last_update = ?5"
             " WHERE company = ?1 AND credit_note = ?2",
             {company, number, kClosed, user, now});
    // The sides use the amounts read under the lock. A change of lines needs the same lock, so
    // they still match the stored lines.
    writeJournal(ctx, company, QStringLiteral("CN"), number, c.client,
                 QStringLiteral("Credit note %1 against %2").arg(number, c.debitNote), creditSides(c, false), user);
    ctx.answerStatus(0, QStringLiteral("Credit note %1 posted.").arg(number), QString(), {{"Status", kClosed}});
}

// reverse_credit_note_posting (company, credit note, user): a posted credit note goes back
// to DATA ENTRY; the contra journal rows are written and the reversal recorded.
void reverse_credit_note_posting(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString number = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const CreditNote c = creditNoteOf(ctx, company, number);
    if (!c.found)
        return refuseNote(ctx, QStringLiteral("Credit note %1 does not exist.").arg(number));
    // Also bars a second reversal, whose swapped entries would have no posting left to cancel.
    if (c.status != kClosed)
        return refuseNote(ctx,
                          QStringLiteral("Credit note %1 is %2: only a posted credit note is reversed.").arg(number, c.status));
    const QDateTime now = ctx.now();
    // Back in DATA ENTRY, the credit note can be changed and posted again. Its lines go on
    // counting towards the quantities credited on the debit note.
    ctx.exec("UPDATE credit_note_header SET status = ?3, reversed_by = ?4, reversed_at = ?5, maker = ?4,"
             " last_update = ?5 WHERE company = ?1 AND credit_note = ?2",
             {company, number, kDataEntry, user, now});
    // The same three amounts as in the posting, with debit and credit exchanged, numbered after
    // the entries already there.
    writeJournal(ctx, company, QStringLiteral("CN"), number, c.client,
                 QStringLiteral("Reversal of credit note %1").arg(number), creditSides(c, true), user);
    ctx.answerStatus(0, QStringLiteral("Posting of credit note %1 reversed.").arg(number));
}

// "CREDIT": 1 company, 2 number as typed, 3 a status (its notes listed first; the others
// follow so that a posted credit note can still be opened and reversed).
void popupCredit(Context& ctx, const Args& args)
{
    // The CASE sorts the wanted status to the front without leaving the others out; within both
    // groups the highest number comes first. A status that matches no row leaves the order to the
    // number alone.
    ctx.answer(capped(ctx.query(
        "SELECT credit_note AS Credit_Note, client AS Client, debit_note AS Debit_Note, cn_date AS CN_Date,"
        " status AS Status, cn_total AS CN_Total FROM credit_note_header"
        " WHERE company = ?1 AND (?2 IS NULL OR credit_note LIKE ?2)"
        " ORDER BY CASE WHEN status = ?3 THEN 0 ELSE 1 END, credit_note DESC",
        {key(args, 1), prefixPattern(args, 2), key(args, 3)})));
}

// rpt_credit_note (company, credit note): the credit note's lines under its header and the
// company's name.
void rpt_credit_note(Context& ctx, const Args& args)
{
    // The credit note's own lines alone are printed; the debit note appears by its number. Without
    // lines the left join still gives one row with the header.
    ctx.answer(ctx.query(
        "SELECT h.company, c.company_name AS company_name, h.credit_note, h.cn_date, h.status, h.client,"
        " h.debit_note, h.document_ref, h.billto_code, h.billto_name, h.street, h.building, h.street3, h.town,"
        " h.state, h.country, h.post_code, h.contact_person, h.currency, h.payment_term, h.remark, h.cn_net,"
        " h.gst_rate, h.gst_amount, h.cn_total, d.dn_line, d.bill_code, d.bill_detail, d.bill_uom, d.qty,"
        " d.unit_price, d.amount, d.line_gst_amount, d.line_total"
        " FROM credit_note_header h LEFT JOIN company c ON c.company = h.company"
        " LEFT JOIN credit_note_detail d ON d.company = h.company AND d.credit_note = h.credit_note"
        " WHERE h.company = ?1 AND h.credit_note = ?2 ORDER BY d.dn_line",
        {key(args, 0), key(args, 1)}));
}

// The demo's credit note: DN00000003's first line, one of its two trips, in DATA ENTRY.
void demoCreditNotes(Context& ctx)
{
    const QDateTime now = ctx.now();
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - CREDIT NOTE", "SYSTEM REPORTS", "ACCOUNTS", "CreditNote.rpt",
                       "A credit note with its lines and totals.", "SYSTEM", "SYSTEM", now}});
    // The titles follow the columns of acc_credit_note_detail_get one for one. The last three have
    // width 0 and stand for the totals that the query repeats on its rows, so a column added there
    // needs its title here.
    addGridLayout(ctx, QStringLiteral("CREDITNOTE"),
                  {{"DN Line", 6, "C"}, {"Billing Group", 12, "L"}, {"Bill Code", 9, "L"}, {"Description", 28, "L"},
                   {"UOM", 7, "L"}, {"Quantity", 9, "R"}, {"Unit Price", 10, "R"}, {"Amount", 11, "R"},
                   {"GST %", 6, "R"}, {"GST", 9, "R"}, {"Line Total", 11, "R"}, {"Credit NET", 0, "R"},
                   {"Credit GST", 0, "R"}, {"Credit Total", 0, "R"}});
    addGridLayout(ctx, QStringLiteral("CREDIT"),
                  {{"Credit Note", 12, "L"}, {"Client", 9, "L"}, {"Debit Note", 12, "L"}, {"Date", 11, "C"},
                   {"Status", 11, "L"}, {"Total", 11, "R"}});
    const QString company = QStringLiteral("TORVEKA");
    const QString debitNote = QStringLiteral("DN00000003");
    // A company that has credit notes is left alone, which makes a repeated run harmless to its
    // data. Nothing is added either when DN00000003 is missing or is not posted, the same
    // condition acc_credit_note_update sets.
    if (anyRow(ctx, "SELECT 1 FROM credit_note_header WHERE company = ?1", {company})
        || !anyRow(ctx, "SELECT 1 FROM debit_note_header WHERE company = ?1 AND debit_note = ?2 AND status = ?3",
                   {company, debitNote, kClosed}))
        return;
    const QString number = nextSeriesNumber(ctx, QStringLiteral("CREDIT NOTE"), QStringLiteral("CN"), 8,
                                            QStringLiteral("Credit notes"),
                                            "SELECT 1 FROM credit_note_header WHERE credit_note = ?1",
                                            QStringLiteral("SYSTEM"));
    // Copies the party, address and terms from the debit note in one statement. The totals are
    // left out; they follow from the line at the end.
    ctx.exec("INSERT INTO credit_note_header (company, credit_note, cn_date, document_ref, status, client, debit_note,"
             " billto_code, billto_name, street, building, street3, town, state, country, post_code, contact_person,"
             " currency, payment_term, gst_rate, remark, maker, last_update)"
             " SELECT company, ?3, ?4, document_ref, ?5, client, debit_note, billto_code, billto_name, street, building,"
             " street3, town, state, country, post_code, contact_person, currency, payment_term, gst_rate, ?6,"
             " 'SYSTEM', ?7 FROM debit_note_header WHERE company = ?1 AND debit_note = ?2",
             {company, debitNote, number, now.date(), kDataEntry, QStringLiteral("One trip not made"), now});
    // Credits 1 of the 2 trips, so the amount equals the unit price of 180. The bound 10.8 and
    // 190.8 are its tax at 6 per cent and the sum of both; they fit this one line and have to
    // change together with the third note of demoAccounting.
    ctx.exec("INSERT INTO credit_note_detail (company, credit_note, dn_line, billing_group, bill_code, bill_detail,"
             " bill_reference, bill_uom, unit_price, qty, amount, line_gst_rate, line_gst_amount, line_total, maker,"
             " last_update) SELECT company, ?3, line_no, billing_group, bill_code, bill_detail, bill_ref, bill_uom,"
             " unit_price, 1, unit_price, line_gst_rate, ?4, ?5, 'SYSTEM', ?6 FROM debit_note_detail"
             " WHERE company = ?1 AND debit_note = ?2 AND line_no = 1",
             {company, debitNote, number, 10.8, 190.8, now});
    recomputeCreditTotals(ctx, company, number);
}

// ---- account payables -------------------------------------------------------------------------

const QString kWaiting = QStringLiteral("WAITING");
// Shared by the procedures for the header, the lines and the deletion when a payable is past the
// state they accept.
const QString kPayableProcessed = QStringLiteral("Order already processed. Amendment not allowed.");

// The header figures the payable procedures work with. A payable goes from DATA ENTRY to WAITING
// on release and to CLOSED on payment, so CLOSED means paid here, whereas on a debit note it means
// posted.
struct Payable {
    // False if the company has no payable of this reference; the rest is then empty or 0.
    bool found = false;
    // The payer named in a withdrawal has to be this creditor, compared without regard to letter
    // case.
    QString creditor;
    QString status;
    // Written by settlePayable together with CLOSED. A payable that has one can be neither
    // reversed nor paid again.
    QString paymentRef;
    // Net, tax and total as recomputePayableTotals stored them; payableSides turns the three into
    // journal sides.
    double net = 0;
    double gst = 0;
    double total = 0;
};

// The payable's row, locked for the rest of the call.
Payable payableOf(Context& ctx, const QString& company, const QString& reference)
{
    Payable p;
    // The lock makes release, payment and line changes of one payable follow one another, each
    // seeing the state the one before has left.
    const ResultTable rows = ctx.query("SELECT creditor, status, payment_reference, net_payable, gst_total, total_payable"
                                       " FROM acc_ap_header WHERE company = ?1 AND ap_reference = ?2"
                                           + ctx.forUpdate(),
                                       {company, reference});
    if (rows.rows.isEmpty())
        return p;
    const QVariantList& r = rows.rows.first();
    p.found = true;
    p.creditor = r.value(0).toString();
    p.status = r.value(1).toString().toUpper();
    p.paymentRef = r.value(2).toString();
    p.net = r.value(3).toDouble();
    p.gst = r.value(4).toDouble();
    p.total = r.value(5).toDouble();
    return p;
}

// Adds up the stored lines and writes the header's net, tax and total, to the cent. It has to
// follow a change of lines; saving the header does without it, since no discount or rate there
// enters the sums. Without lines the three amounts are 0.
void recomputePayableTotals(Context& ctx, const QString& company, const QString& reference)
{
    const ResultTable sums = ctx.query("SELECT coalesce(sum(line_amount), 0), coalesce(sum(line_gst_amount), 0)"
                                       " FROM acc_ap_detail WHERE company = ?1 AND ap_reference = ?2",
                                       {company, reference});
    const double net = cents(sums.rows.value(0).value(0).toDouble());
    const double gst = cents(sums.rows.value(0).value(1).toDouble());
    ctx.exec("UPDATE acc_ap_header SET net_payable = ?3, gst_total = ?4, total_payable = ?5"
             " WHERE company = ?1 AND ap_reference = ?2",
             {company, reference, net, gst, cents(net + gst)});
}

// acc_ap_master_get (company, AP reference): the payable's header.
void acc_ap_master_get(Context& ctx, const Args& args)
{
    // An unknown reference gives no rows. The net and the tax are not among these columns; they
    // come with the lines from acc_ap_detail_get.
    ctx.answer(ctx.query("SELECT ap_date, creditor, document_ref, status AS Status, creditor_name, street AS Street,"
                         " building AS Building, street3 AS Street3, town AS Town, state AS State, country AS Country,"
                         " post_code, phone AS Phone, fax, contact_person, payment_term, currency AS Currency,"
                         " payment_type, remark AS Remark, payment_reference, amount_paid, total_payable,"
                         " released_by, released_at, reversed_by, reversed_at"
                         " FROM acc_ap_header WHERE company = ?1 AND ap_reference = ?2",
                         {key(args, 0), key(args, 1)}));
}

// acc_ap_master_update (company, AP reference (blank: a new one from the series "ACCOUNT
// PAYABLE"), document ref, type, date, creditor, name, street, building, town, country,
// post code, phone, fax, contact, payment term, remark, user, street 3, state, currency).
// The creditor is one of the company's active creditors; an open payable is amended, a
// CLOSED one only from level 50, a released one not at all.
void acc_ap_master_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    QString reference = key(args, 1);
    const QString creditor = key(args, 5);
    const QString user = makerOf(ctx, args, 17);
    const Columns keep{{"ap_reference", reference}, {"Status", QString()}};
    if (company.isEmpty() || !billing::companyExists(ctx, company))
        return refuseNote(ctx, QStringLiteral("Please specify a valid company."), company, keep);
    // Tested on each save and not just the first, so a payable whose creditor has become inactive
    // cannot be saved until an active one is chosen.
    if (creditor.isEmpty()
        || !anyRow(ctx,
                   "SELECT 1 FROM acc_party WHERE company = ?1 AND party_type = 'CREDITOR' AND party_code = ?2"
                   " AND status = 'ACTIVE'",
                   {company, creditor}))
        return refuseNote(ctx, QStringLiteral("Please specify a valid creditor."), creditor, keep);
    const QVariant date = dateOrNull(ctx, args, 4, QStringLiteral("The payable date"));
    if (date.isNull())
        return refuseNote(ctx, QStringLiteral("Please specify the payable date."), QString(), keep);
    // The creditor is among the values, so it may change on a saved payable, unlike the client of
    // a debit note. The status is left out and is set by the branch for a new payable.
    const Columns values{{"document_ref", args.text(2)},
                         {"ap_type", args.text(3)},
                         {"ap_date", date},
                         {"creditor", creditor},
                         {"creditor_name", args.text(6)},
                         {"street", args.text(7)},
                         {"building", args.text(8)},
                         {"town", args.text(9)},
                         {"country", keyOrNull(args, 10)},
                         {"post_code", args.text(11)},
                         {"phone", args.text(12)},
                         {"fax", args.text(13)},
                         {"contact_person", args.text(14)},
                         {"payment_term", keyOrNull(args, 15)},
                         {"remark", args.text(16)},
                         {"street3", args.text(18)},
                         {"state", keyOrNull(args, 19)},
                         {"currency", keyOrNull(args, 20)},
                         {"maker", user},
                         {"last_update", ctx.now()}};
    QString status = kDataEntry;
    QString message;
    if (reference.isEmpty()) {
        reference = nextSeriesNumber(ctx, QStringLiteral("ACCOUNT PAYABLE"), QStringLiteral("AP"), 8,
                                     QStringLiteral("Account payables"),
                                     "SELECT 1 FROM acc_ap_header WHERE ap_reference = ?1", user);
        // The header goes in without amounts; they are written when its first line is saved.
        Columns row{{"company", company}, {"ap_reference", reference}, {"status", kDataEntry}};
        row.append(values);
        ctx.insert(QStringLiteral("acc_ap_header"), row);
        message = QStringLiteral("Account payable %1 created.").arg(reference);
    } else {
        const Payable p = payableOf(ctx, company, reference);
        if (!p.found)
            return refuseNote(ctx, QStringLiteral("Account payable %1 does not exist.").arg(reference), company, keep);
        status = p.status;
        const Columns kept{{"ap_reference", reference}, {"Status", p.status}};
        // Tested before the level, so no level passes it by: the release has put the amounts into
        // the journal under this creditor.
        if (p.status == kWaiting)
            return refuseNote(ctx, QStringLiteral("Account payable %1 is released.").arg(reference),
                              QStringLiteral("Reverse the release to amend it."), kept);
        // From level 50 the header of a paid payable can still be amended. Its lines stay shut at
        // that level too, as acc_ap_detail_update accepts DATA ENTRY and nothing else.
        if (p.status == kClosed && makerLevel(ctx, user) < 50)
            return refuseNote(ctx, kPayableProcessed, QString(), kept);
        updateColumns(ctx, "acc_ap_header", "company = ?1 AND ap_reference = ?2", {company, reference}, values);
        message = QStringLiteral("Account payable %1 saved.").arg(reference);
    }
    ctx.answerStatus(0, message, QString(), {{"ap_reference", reference}, {"Status", status}});
}

// acc_ap_master_delete (company, AP reference, user): an open payable goes with its lines.
void acc_ap_master_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString reference = key(args, 1);
    const Payable p = payableOf(ctx, company, reference);
    if (!p.found)
        return refuseNote(ctx, QStringLiteral("Account payable %1 does not exist.").arg(reference));
    // A release writes journal entries under this reference, so the payable has to be back in DATA
    // ENTRY before it can go.
    if (p.status != kDataEntry)
        return refuseNote(ctx, kPayableProcessed, QStringLiteral("Account payable %1 is %2.").arg(reference, p.status));
    // Lines go first, so that none stands without its header in between.
    ctx.remove(QStringLiteral("acc_ap_detail"), {"company", "ap_reference"}, {company, reference});
    ctx.remove(QStringLiteral("acc_ap_header"), {"company", "ap_reference"}, {company, reference});
    ctx.answerStatus(0, QStringLiteral("Account payable %1 deleted.").arg(reference));
}

// acc_ap_detail_get (company, AP reference): the lines (line, code, description, unit,
// price, quantity, amount, tax, total) with the payable's totals and payment on every row.
void acc_ap_detail_get(Context& ctx, const Args& args)
{
    // The inner join repeats the header's figures on the lines; a payable without lines gives no
    // rows. The columns are in the order of the titles of the layout ACCPAYABLEENTRY.
    ctx.answer(ctx.query(
        "SELECT d.line_no, d.charge_code, d.charge_desc, d.uom, d.unit_price, d.qty, d.line_amount, d.line_gst_amount,"
        " d.line_total, h.payment_reference, h.gst_total, h.net_payable, h.amount_paid, h.total_payable"
        " FROM acc_ap_detail d JOIN acc_ap_header h ON h.company = d.company AND h.ap_reference = d.ap_reference"
        " WHERE d.company = ?1 AND d.ap_reference = ?2 ORDER BY d.line_no",
        {key(args, 0), key(args, 1)}));
}

// acc_ap_detail_update (company, AP reference, line (blank: a new one, numbered after the
// last), charge code, description, unit, unit price, quantity, amount, tax, total, user).
// The code is one of the company's AP codes; the amount is quantity times price to the
// cent, the tax the one typed, the total their sum: the sent amount and total are not
// taken. Lines change on an open payable only.
void acc_ap_detail_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString reference = key(args, 1);
    const QString code = key(args, 3);
    const QString user = makerOf(ctx, args, 11);
    const Payable p = payableOf(ctx, company, reference);
    if (!p.found)
        return refuseNote(ctx, QStringLiteral("Account payable %1 does not exist.").arg(reference));
    if (p.status != kDataEntry)
        return refuseNote(ctx, kPayableProcessed, QStringLiteral("Account payable %1 is %2.").arg(reference, p.status));
    // Receivable and payable codes share one table; the ledger condition keeps a code that exists
    // for debit notes alone from being used here.
    if (!anyRow(ctx,
                "SELECT 1 FROM acc_trx_code WHERE company = ?1 AND ledger = 'AP' AND trx_code = ?2 AND status = 'ACTIVE'",
                {company, code}))
        return refuseNote(ctx, QStringLiteral("Please specify a valid bill code."), code);
    const double price = numberOrNull(ctx, args, 6, QStringLiteral("The unit price")).toDouble();
    const double qty = numberOrNull(ctx, args, 7, QStringLiteral("The quantity")).toDouble();
    const double gst = numberOrNull(ctx, args, 9, QStringLiteral("The GST amount")).toDouble();
    // Refuses quantities below 0 as well as 0 itself, and also a missing one, which reads as 0.
    if (qty <= 0)
        return refuseNote(ctx, QStringLiteral("Quantity cannot be zero"));
    if (price < 0 || gst < 0)
        return refuseNote(ctx, QStringLiteral("Prices and tax are not below 0."));
    // The tax is rounded before it is added, so the line total is the sum of the two stored
    // figures: 2 at 450.00 make 900.00, and with tax of 54.00 the line is 954.00.
    const double amount = cents(qty * price);
    const Columns values{{"charge_code", code},           {"charge_desc", args.text(4)},
                         {"uom", keyOrNull(args, 5)},     {"unit_price", price},
                         {"qty", qty},                    {"line_amount", amount},
                         {"line_gst_amount", cents(gst)}, {"line_total", cents(amount + cents(gst))},
                         {"maker", user},                 {"last_update", ctx.now()}};
    qint64 line = 0;
    // The next number is drawn under the lock payableOf took on the header, so two new lines of
    // one payable cannot get the same one.
    if (key(args, 2).isEmpty()) {
        line = ctx.scalar("SELECT coalesce(max(line_no), 0) + 1 FROM acc_ap_detail WHERE company = ?1 AND ap_reference = ?2",
                          {company, reference})
                   .toLongLong();
        Columns row{{"company", company}, {"ap_reference", reference}, {"line_no", line}};
        row.append(values);
        ctx.insert(QStringLiteral("acc_ap_detail"), row);
    } else {
        bool ok = false;
        line = key(args, 2).toLongLong(&ok);
        // Without this test updateColumns would change no row for a wrong number, and the line
        // would still be answered as saved.
        if (!ok || !anyRow(ctx, "SELECT 1 FROM acc_ap_detail WHERE company = ?1 AND ap_reference = ?2 AND line_no = ?3",
                           {company, reference, line}))
            return refuseNote(ctx, QStringLiteral("Line %1 of account payable %2 does not exist.").arg(key(args, 2), reference));
        updateColumns(ctx, "acc_ap_detail", "company = ?1 AND ap_reference = ?2 AND line_no = ?3",
                      {company, reference, line}, values);
    }
    recomputePayableTotals(ctx, company, reference);
    ctx.answerStatus(0, QStringLiteral("Line %1 of account payable %2 saved.").arg(line).arg(reference), QString(),
                     {{"line_no", line}});
}

// acc_ap_detail_delete (company, AP reference, line, user): a line of an open payable.
void acc_ap_detail_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString reference = key(args, 1);
    const Payable p = payableOf(ctx, company, reference);
    if (!p.found)
        return refuseNote(ctx, QStringLiteral("Account payable %1 does not exist.").arg(reference));
    if (p.status != kDataEntry)
        return refuseNote(ctx, kPayableProcessed);
    bool ok = false;
    const qint64 line = key(args, 2).toLongLong(&ok);
    // A blank number, one that does not parse and one without a line end in the same refusal; the
    // value sent is answered as its detail.
    if (!ok || ctx.remove(QStringLiteral("acc_ap_detail"), {"company", "ap_reference", "line_no"}, {company, reference, line})
                   == 0)
        return refuseNote(ctx, QStringLiteral("Please specify the line to delete."), key(args, 2));
    recomputePayableTotals(ctx, company, reference);
    ctx.answerStatus(0, QStringLiteral("Line %1 of account payable %2 deleted.").arg(line).arg(reference));
}

// The journal sides of a payable: the expense and the input tax debited, the creditor's
// payable credited.
QList<std::tuple<QString, double, double>> payableSides(const Payable& p, bool reverse)
{
    // Written as for a release; a reversal exchanges debit and credit here.
    auto side = [reverse](const char* account, double debit, double credit) {
        return reverse ? std::make_tuple(QString::fromLatin1(account), credit, debit)
                       : std::make_tuple(QString::fromLatin1(account), debit, credit);
    };
    // The two debits equal the credit because the total is net plus tax: 900.00 and 54.00 against
    // 954.00. A tax of 0 gets no entry, since writeJournal leaves such a side out.
    return {side("EXPENSES", p.net, 0), side("GST INPUT", p.gst, 0), side("ACCOUNTS PAYABLE", 0, p.total)};
}

// acc_account_payable_release (company, AP reference, user): an open payable with lines is
// released (WAITING) and its journal rows written.
void acc_account_payable_release(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString reference = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const Payable p = payableOf(ctx, company, reference);
    if (!p.found)
        return refuseNote(ctx, QStringLiteral("Account payable %1 does not exist.").arg(reference), QString(),
                          {{"Status", QString()}});
    if (p.status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Account payable %1 is %2 already.").arg(reference, p.status), QString(),
                          {{"Status", p.status}});
    // Without lines there is nothing to owe: the sides would be 0 and the payable would be
    // released without a journal entry.
    if (!anyRow(ctx, "SELECT 1 FROM acc_ap_detail WHERE company = ?1 AND ap_reference = ?2", {company, reference}))
        return refuseNote(ctx, QStringLiteral("Account payable %1 has no lines to post.").arg(reference), QString(),
                          {{"Status", p.status}});
    const QDateTime now = ctx.now();
    // WAITING makes the payable ready for acc_payment_receipt_post and closes it to changes. A
    // second release after a reversal overwrites the name and time of the first.
    ctx.exec("UPDATE acc_ap_header SET status = ?3, released_by = ?4, released_at = ?5, maker = ?4, last_update = ?5"
             " WHERE company = ?1 AND ap_reference = ?2",
             {company, reference, kWaiting, user, now});
    // The amounts were read under the lock before the update, which changes no amounts, so they
    // are still the stored ones.
    writeJournal(ctx, company, QStringLiteral("AP"), reference, p.creditor,
                 QStringLiteral("Account payable %1").arg(reference), payableSides(p, false), user);
    ctx.answerStatus(0, QStringLiteral("Account payable %1 released.").arg(reference), QString(),
                     {{"Status", kWaiting}});
}

// acc_account_payable_release_reverse (company, AP reference, user): a released payable
// not yet paid goes back to DATA ENTRY; the contra journal rows are written.
void acc_account_payable_release_reverse(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString reference = key(args, 1);
    const QString user = makerOf(ctx, args, 2);
    const Payable p = payableOf(ctx, company, reference);
    if (!p.found)
        return refuseNote(ctx, QStringLiteral("Account payable %1 does not exist.").arg(reference), QString(),
                          {{"Status", QString()}});
    // One message for three cases: still or again in DATA ENTRY, paid, or carrying a payment
    // reference. The status it names tells the first two apart.
    if (p.status != kWaiting || !p.paymentRef.isEmpty())
        return refuseNote(ctx, QStringLiteral("Account payable %1 is %2: only a released, unpaid payable is reversed.")
                                   .arg(reference, p.status),
                          QString(), {{"Status", p.status}});
    const QDateTime now = ctx.now();
    // released_by and released_at stay as a record beside the reversal. The payable is open again
    // for its lines, its header and its deletion.
    ctx.exec("UPDATE acc_ap_header SET status = ?3, reversed_by = ?4, reversed_at = ?5, maker = ?4, last_update = ?5"
             " WHERE company = ?1 AND ap_reference = ?2",
             {company, reference, kDataEntry, user, now});
    // The entries of the release stay, and the swapped ones are added after them.
    writeJournal(ctx, company, QStringLiteral("AP"), reference, p.creditor,
                 QStringLiteral("Reversal of account payable %1").arg(reference), payableSides(p, true), user);
    ctx.answerStatus(0, QStringLiteral("Release of account payable %1 reversed.").arg(reference), QString(),
                     {{"Status", kDataEntry}});
}

// Settles a released payable with a posted withdrawal (acc_payment_receipt_post): the payer
// is its creditor, it is WAITING and unpaid. Answers an empty text, or why not.
QString settlePayable(Context& ctx, const QString& company, const QString& reference, const QString& payer,
                      const QString& paymentRef, const QString& paymentType, double amount, const QString& user)
{
    // The second lock of a withdrawal's posting: acc_payment_receipt_post has locked the voucher
    // before it calls this.
    const Payable p = payableOf(ctx, company, reference);
    if (!p.found)
        return QStringLiteral("Account payable %1 does not exist.").arg(reference);
    if (p.creditor.compare(payer, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Account payable %1 is owed to %2, not %3.").arg(reference, p.creditor, payer);
    // Stands before the test of the status, because a paid payable is CLOSED and no longer
    // WAITING: in the other order the caller would be told to post a payable that has been paid
    // long since.
    if (!p.paymentRef.isEmpty())
        return QStringLiteral("Account payable %1 has been paid by %2.").arg(reference, p.paymentRef);
    if (p.status != kWaiting)
        return QStringLiteral("Please post account payable %1 before its payment.").arg(reference);
    // The same half cent of play as for debit notes: against 127.20 due, 127.20 passes and 127.21
    // is refused. A smaller amount is accepted and closes the payable all the same, with
    // amount_paid showing what was paid.
    if (amount > cents(p.total) + 0.005)
        return QStringLiteral("Payment %1 of %2 is more than the %3 due on account payable %4.")
            .arg(paymentRef, moneyText(amount), moneyText(p.total), reference);
    // Status and payment reference change in one statement, so the payable leaves the outstanding
    // list and can no longer be reversed from the same moment.
    ctx.exec("UPDATE acc_ap_header SET status = ?3, payment_reference = ?4, payment_type = ?5, amount_paid = ?6,"
             " maker = ?7, last_update = ?8 WHERE company = ?1 AND ap_reference = ?2",
             {company, reference, kClosed, paymentRef, paymentType, amount, user, ctx.now()});
    // The empty text is the sign of success the caller tests for before it moves the balance.
    return QString();
}

// "ACCOUNT PAYABLE": 1 company, 2 reference as typed, 3 creditor (blank: every creditor),
// 4 a status (its payables listed first).
void popupAccountPayable(Context& ctx, const Args& args)
{
    // The creditor filters the list, whereas the status merely sorts its payables to the front and
    // leaves the others in.
    ctx.answer(capped(ctx.query(
        "SELECT ap_reference AS AP_Reference, creditor AS Creditor, ap_date AS AP_Date, document_ref AS Document_Ref,"
        " status AS Status, total_payable AS Total FROM acc_ap_header"
        " WHERE company = ?1 AND (?2 IS NULL OR ap_reference LIKE ?2) AND (?3 IS NULL OR creditor = ?3)"
        " ORDER BY CASE WHEN status = ?4 THEN 0 ELSE 1 END, ap_reference DESC",
        {key(args, 1), prefixPattern(args, 2), keyOrNull(args, 3), key(args, 4)})));
}

// The demo's payables of HAULCO: one open, one released, one paid.
void demoPayables(Context& ctx)
{
    const QDateTime now = ctx.now();
    // Fourteen titles in the order of the columns of acc_ap_detail_get. The last five have width 0
    // and belong to the payment and totals repeated on the lines.
    addGridLayout(ctx, QStringLiteral("ACCPAYABLEENTRY"),
                  {{"Line", 5, "C"}, {"Bill Code", 9, "L"}, {"Description", 28, "L"}, {"UOM", 7, "L"},
                   {"Unit Price", 10, "R"}, {"Quantity", 9, "R"}, {"Amount", 11, "R"}, {"GST", 9, "R"},
                   {"Line Total", 11, "R"}, {"Payment", 0, "L"}, {"GST Total", 0, "R"}, {"Net", 0, "R"},
                   {"Paid", 0, "R"}, {"Total", 0, "R"}});
    // The titles of popupAccountPayable's six columns, in the order of its query.
    addGridLayout(ctx, QStringLiteral("ACCOUNT PAYABLE"),
                  {{"AP Reference", 12, "L"}, {"Creditor", 10, "L"}, {"Date", 11, "C"}, {"Document Ref", 14, "L"},
                   {"Status", 11, "L"}, {"Total", 11, "R"}});
    const QString company = QStringLiteral("TORVEKA");
    // One payable of the company is enough to stop here, so a repeated run adds none and existing
    // entries are not mixed with demo ones.
    if (anyRow(ctx, "SELECT 1 FROM acc_ap_header WHERE company = ?1", {company}))
        return;
    // What differs from one demo payable to the next; the loop works out the amounts, the date and
    // the payment from it.
    struct Demo {
        const char* status;
        const char* document;
        // Counted back from the day of the run, so the demo data is recent whenever it is
        // installed.
        int daysBack;
        const char* code;
        const char* description;
        double qty;
        double price;
    };
    // One payable for each state. With tax at 6 per cent they come to 954.00, 127.20 and 508.80.
    const Demo demos[] = {
        {"DATA ENTRY", "HC-INV-3310", 2, "FRT001", "Container haulage, Port Klang", 2, 450},
        {"WAITING", "HC-INV-3288", 12, "FUEL01", "Fuel surcharge, March", 1, 120},
        {"CLOSED", "HC-INV-3201", 40, "FRT001", "Container haulage, Westport", 1, 480},
    };
    for (const Demo& d : demos) {
        // Drawn from the same series as payables entered by users, so their numbers go on after
        // these.
        const QString reference = nextSeriesNumber(ctx, QStringLiteral("ACCOUNT PAYABLE"), QStringLiteral("AP"), 8,
                                                   QStringLiteral("Account payables"),
                                                   "SELECT 1 FROM acc_ap_header WHERE ap_reference = ?1",
                                                   QStringLiteral("SYSTEM"));
        const double amount = cents(d.qty * d.price);
        const double gst = cents(amount * 0.06);
        const bool closed = QLatin1String(d.status) == QLatin1String("CLOSED");
        // Inserted in its final state without going through release or settlement, so no journal
        // entries and no bank transaction are written with it. The payment columns are filled for
        // the CLOSED one, the other two keep them empty with 0 paid.
        ctx.insert(QStringLiteral("acc_ap_header"),
                   {{"company", company}, {"ap_reference", reference}, {"ap_date", now.date().addDays(-d.daysBack)},
                    {"document_ref", d.document}, {"ap_type", "AP TYPE"}, {"creditor", "HAULCO"},
                    {"creditor_name", "Haulage Co Sdn Bhd"}, {"street", "Lot 5, Jalan Pelabuhan"},
                    {"town", "Port Klang"}, {"state", "SELANGOR"}, {"country", "MY"}, {"post_code", "42000"},
                    {"contact_person", "Ahmad"}, {"payment_term", "30 DAYS"}, {"currency", "MYR"},
                    {"status", d.status}, {"payment_reference", closed ? QVariant("PAID-HC-3201") : QVariant()},
                    {"payment_type", closed ? QVariant("BANK") : QVariant()},
                    {"amount_paid", closed ? amount + gst : 0.0}, {"maker", "SYSTEM"}, {"last_update", now}});
        ctx.insert(QStringLiteral("acc_ap_detail"),
                   {{"company", company}, {"ap_reference", reference}, {"line_no", 1}, {"charge_code", d.code},
                    {"charge_desc", d.description}, {"uom", "TRIP"}, {"unit_price", d.price}, {"qty", d.qty},
                    {"line_amount", amount}, {"line_gst_amount", gst}, {"line_total", amount + gst},
                    {"maker", "SYSTEM"}, {"last_update", now}});
        // The header was inserted without net, tax and total; they come from the line just added.
        recomputePayableTotals(ctx, company, reference);
    }
}

// ---- the demo installation ------------------------------------------------------------------

// A demo note of DEMO with its lines; `status` DATA ENTRY or CLOSED.
void addDemoNote(Context& ctx, const QString& status, const QDate& date, const QString& remark,
                 const QList<QVariantList>& lines)
{
    // An entry of `lines` holds billing group, bill code, description, quantity and unit price, in
    // that order.
    const QString company = QStringLiteral("TORVEKA");
    const QString note = nextSeriesNumber(ctx, QStringLiteral("DEBIT NOTE"), QStringLiteral("DN"), 8,
                                          QStringLiteral("Debit notes"),
                                          "SELECT 1 FROM debit_note_header WHERE debit_note = ?1", QStringLiteral("SYSTEM"));
    const QDateTime now = ctx.now();
    // The status is written as given and acc_debit_note_close is not called, so a CLOSED demo note
    // has no journal entries. Poster and time of posting are filled for that status alone.
    ctx.insert(QStringLiteral("debit_note_header"),
               {{"company", company}, {"debit_note", note}, {"client", "DEMO"}, {"dn_date", date}, {"status", status},
                {"billto_code", "DEMO"}, {"billto_name", "Demo Trading Co"}, {"street", "12 Jalan Demo"},
                {"building", "Menara Demo"}, {"town", "Kuala Lumpur"}, {"state", "WP KUALA LUMPUR"},
                {"country", "MY"}, {"post_code", "50450"}, {"contact_person", "Aminah Yusof"}, {"remark", remark},
                {"currency", "MYR"}, {"payment_term", "30 DAYS"}, {"gst_rate", 6},
                {"posted_by", status == kClosed ? QVariant("SYSTEM") : QVariant()},
                {"posted_at", status == kClosed ? QVariant(now) : QVariant()}, {"maker", "SYSTEM"},
                {"last_update", now}});
    int no = 0;
    for (const QVariantList& l : lines) {
        // Amount and tax are rounded as on a keyed line: 40 at 12.50 gives 500.00, and 6 per cent
        // of it 30.00.
        const double amount = cents(l.value(3).toDouble() * l.value(4).toDouble());
        ctx.insert(QStringLiteral("debit_note_detail"),
                   {{"company", company}, {"debit_note", note}, {"line_no", ++no}, {"billing_group", l.value(0)},
                    {"bill_code", l.value(1)}, {"bill_detail", l.value(2)}, {"bill_uom", "EA"}, {"qty", l.value(3)},
                    {"unit_price", l.value(4)}, {"line_amount", amount}, {"line_gst_rate", 6},
                    {"line_gst_amount", cents(amount * 0.06)}, {"maker", "SYSTEM"}, {"last_update", now}});
    }
    // The header gets its amounts after the last line is in. For lines of 500.00 and 150.00
    // without discount that is 650.00, tax of 39.00 and a total of 689.00.
    recomputeTotals(ctx, company, note);
}

// The bank voucher screen's lists, look-ups and print-outs.
void demoBankVouchers(Context& ctx)
{
    // Both kinds get ten titles, in the order of acc_account_payable_get.
    // acc_account_receivable_get answers eight columns, so the last two have width 0 for deposits.
    // The layout's key ends in the transaction kind, as in BANKTRXDEPOSIT.
    for (const char* mode : {"DEPOSIT", "WITHDRAWAL"}) {
        const bool deposit = QLatin1String(mode) == QLatin1String("DEPOSIT");
        addGridLayout(ctx, QStringLiteral("BANKTRX") + QLatin1String(mode),
                      {{deposit ? "Debit Note" : "AP Reference", 12, "L"}, {"Date", 11, "C"},
                       {deposit ? "Client" : "Creditor", 9, "L"}, {"Document Ref", 13, "L"}, {"Remark", 24, "L"},
                       {"Status", 10, "L"}, {"Total", 11, "R"}, {deposit ? "Received" : "Paid", 11, "R"},
                       {"Trx Code", deposit ? 0 : 9, "L"}, {"Description", deposit ? 0 : 20, "L"}});
    }
    // Both look-ups run through popupVoucher, so one set of titles in the order of its columns
    // fits the two.
    for (const char* kind : {"DEPOSIT VOUCHER", "PAYMENT VOUCHER"})
        addGridLayout(ctx, QString::fromLatin1(kind),
                      {{"Voucher", 12, "L"}, {"Payer", 10, "L"}, {"Cheque", 12, "L"}, {"Cheque Date", 11, "C"},
                       {"Amount", 11, "R"}, {"Status", 10, "L"}});
    addGridLayout(ctx, QStringLiteral("CHEQUE"), {{"Cheque", 12, "L"}, {"Voucher", 12, "L"}, {"Payer", 10, "L"},
                                                  {"Cheque Date", 11, "C"}, {"Amount", 11, "R"}});
    // One report for each voucher series: receipt vouchers are the deposits, payment vouchers the
    // withdrawals.
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - RECEIPT VOUCHER", "SYSTEM REPORTS", "ACCOUNTS", "ReceiptVoucher.rpt",
                       "A receipt voucher: money received into a bank account.", "SYSTEM", "SYSTEM", ctx.now()},
                      {"SYSRPT - PAYMENT VOUCHER", "SYSTEM REPORTS", "ACCOUNTS", "PaymentVoucher.rpt",
                       "A payment voucher: money paid out of a bank account.", "SYSTEM", "SYSTEM", ctx.now()}});
}

// Fills the demo installation's accounting data; the options are not used. The order counts: the
// debit notes come before demoCreditNotes, which copies one of them, and before
// demoAccountQueries, which looks for a posted one. The groups of documents are added where the
// company has none yet.
void demoAccounting(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    addParameters(ctx, QStringLiteral("BANK"),
                  {{"MBB", "Malayan Banking Berhad"}, {"CIMB", "CIMB Bank Berhad"}, {"PBB", "Public Bank Berhad"},
                   {"HLB", "Hong Leong Bank Berhad"}});
    // An account is known by company, bank and number, so one company can have two accounts at
    // MBB. A console deposit at that bank goes to 514011223344, the lower of the two numbers.
    addRowsIfMissing(ctx, QStringLiteral("acc_bank_account"), {"company", "bank_code", "acct_no"},
                     {"company", "bank_code", "acct_no", "acct_name", "currency", "balance"},
                     {{"TORVEKA", "MBB", "514011223344", "Collections", "MYR", 250000},
                      {"TORVEKA", "MBB", "514011229900", "Payroll", "MYR", 80000},
                      {"TORVEKA", "CIMB", "8001234567", "Operations", "MYR", 120000}});
    // The demo clients in the company directory, so that a note's bill-to party fills from
    // it.
    addRowsIfMissing(ctx, QStringLiteral("entity"), {"entity_code"},
                     {"entity_code", "entity_type", "entity_name", "street", "building", "street3", "town", "state",
                      "country", "post_code", "phone", "fax", "contact_person", "payment_term", "currency"},
                     {{"DEMO", "CLIENT", "Demo Trading Co", "12 Jalan Demo", "Menara Demo", QVariant(), "Kuala Lumpur",
                       "WP KUALA LUMPUR", "MY", "50450", "+60 3 2222 1111", QVariant(), "Aminah Yusof", "30 DAYS",
                       "MYR"},
                      {"ACME", "CLIENT", "Acme Consumer Goods", "8 Jalan Acme", QVariant(), QVariant(), "Shah Alam",
                       "SELANGOR", "MY", "40000", "+60 3 5555 0000", QVariant(), "Lee Mei Ling", "COD", "MYR"}});
    addRowsIfMissing(ctx, QStringLiteral("system_report"), {"report_name"},
                     {"report_name", "report_type", "report_group", "template_name", "report_description",
                      "dest_printer", "changed_by", "changed_at"},
                     {{"SYSRPT - DEBIT NOTE", "SYSTEM REPORTS", "ACCOUNTS", "DebitNote.rpt",
                       "A debit note with its lines and totals.", "SYSTEM", "SYSTEM", now}});
    // Numbers are drawn in this order, so on a fresh series the third note, the two delivery
    // trips, is DN00000003, the one demoCreditNotes credits with fixed figures. Without discount
    // the totals are 689.00, 159.00 and 381.60.
    if (!anyRow(ctx, "SELECT 1 FROM debit_note_header WHERE company = 'TORVEKA'", {})) {
        // An open note, and two posted ones: one to be paid, one whose posting is reversed.
        addDemoNote(ctx, kDataEntry, today.addDays(-3), QStringLiteral("Pallet wrapping, March promotion"),
                    {{"HANDLING", "HDL001", "Pallet wrapping", 40, 12.5}, {"HANDLING", "ADH001", "Price labels", 500, 0.3}});
        addDemoNote(ctx, kClosed, today.addDays(-20), QStringLiteral("Relabelling of returned stock"),
                    {{"HANDLING", "ADH001", "Relabelling", 300, 0.5}});
        addDemoNote(ctx, kClosed, today.addDays(-15), QStringLiteral("Extra delivery trips"),
                    {{"TRANSPORT", "TRN001", "Local delivery trip", 2, 180}});
    }
    // Fifteen titles in the order of the columns of acc_debit_note_detail_get; the last five, of
    // width 0, belong to the header totals repeated on the lines.
    addGridLayout(ctx, QStringLiteral("DEBITNOTE"),
                  {{"Line", 5, "C"}, {"Billing Group", 12, "L"}, {"Bill Code", 9, "L"}, {"Description", 30, "L"},
                   {"UOM", 8, "L"}, {"Quantity", 9, "R"}, {"Unit Price", 10, "R"}, {"Amount", 11, "R"},
                   {"GST %", 6, "R"}, {"GST", 9, "R"}, {"Note Amount", 0, "R"}, {"Discount", 0, "R"},
                   {"Net", 0, "R"}, {"Note GST", 0, "R"}, {"Note Total", 0, "R"}});
    // The titles of popupDebit's five columns, in the order of its query.
    addGridLayout(ctx, QStringLiteral("DEBIT"),
                  {{"Debit Note", 12, "L"}, {"Client", 9, "L"}, {"Date", 11, "C"}, {"Status", 11, "L"},
                   {"Total", 11, "R"}});
    // Also the company profiles' trade partners (trade_partners_get's columns).
    addGridLayout(ctx, QStringLiteral("COMPANYTRADE"), {{"Company", 12, "L"}, {"Company Name", 40, "L"},
                                                        {"Partner Type", 11, "L"}, {"Payment Term", 11, "L"},
                                                        {"Currency", 8, "C"}});
    demoBankVouchers(ctx);
    // Needs the debit notes from above: it copies DN00000003 and adds nothing if that note is
    // missing or not posted.
    demoCreditNotes(ctx);
    demoPayables(ctx);
    // Defined in account_queries.cpp and declared at the top outside the unnamed namespace, so
    // that the two files meet in one function. It adds a cheque deposit over the total of the
    // company's first posted note and gives up if there is none, so it follows the notes.
    demoAccountQueries(ctx);
}

} // namespace

// Ties the names callers use to the functions above. Reads are registered with signedOn. Writes
// are registered with actor and the place of the user among the values, counted from 1 and so one
// above the index makerOf reads: actor(24) goes with index 23. A value added before the user has
// to move both.
void registerAccounting()
{
    const Access read = Access::Read;
    registerProcedure(QStringLiteral("acc_debit_note_master_get"), acc_debit_note_master_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_debit_note_master_update"), acc_debit_note_master_update, Access::Write, actor(24));
    registerProcedure(QStringLiteral("acc_debit_note_delete"), acc_debit_note_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("acc_debit_note_close"), acc_debit_note_close, Access::Write, actor(3));
    registerProcedure(QStringLiteral("acc_debit_note_detail_get"), acc_debit_note_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_debit_note_detail_update"), acc_debit_note_detail_update, Access::Write,
                      actor(13));
    registerProcedure(QStringLiteral("reverse_debit_note_posting"), reverse_debit_note_posting, Access::Write, actor(3));
    registerProcedure(QStringLiteral("acc_bank_account_get"), acc_bank_account_get, read, signedOn());
    // Twelve fits both shapes of this call, since the user stands at index 11 in the console's
    // twelve values as well as in the longer list.
    registerProcedure(QStringLiteral("acc_bank_master_update"), acc_bank_master_update, Access::Write, actor(12));
    registerProcedure(QStringLiteral("acc_payment_receipt_post"), acc_payment_receipt_post, Access::Write, actor(6));
    registerProcedure(QStringLiteral("rpt_debit_note"), rpt_debit_note, read, signedOn());
    // Look-ups are registered under the word a caller asks for and not as procedures of their own.
    // Their handlers read the company from index 1, where the procedures have it at 0.
    registerPopupHelpKind(QStringLiteral("DEBIT"), popupDebit);
    registerPopupHelpKind(QStringLiteral("COMPANYTRADE"), popupCompanyTrade);
    // Bank vouchers.
    registerProcedure(QStringLiteral("acc_bank_master_voucher_get"), acc_bank_master_voucher_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_bank_master_delete"), acc_bank_master_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("acc_account_receivable_get"), acc_account_receivable_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_account_payable_get"), acc_account_payable_get, read, signedOn());
    registerProcedure(QStringLiteral("rpt_bank_voucher"), rpt_bank_voucher, read, signedOn());
    registerPopupHelpKind(QStringLiteral("DEPOSIT VOUCHER"), popupDepositVoucher);
    registerPopupHelpKind(QStringLiteral("PAYMENT VOUCHER"), popupPaymentVoucher);
    registerPopupHelpKind(QStringLiteral("CHEQUE"), popupCheque);
    // Credit notes and the journal of postings.
    registerProcedure(QStringLiteral("acc_credit_note_master_get"), acc_credit_note_master_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_credit_note_update"), acc_credit_note_update, Access::Write, actor(23));
    registerProcedure(QStringLiteral("acc_credit_note_detail_get"), acc_credit_note_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_credit_note_detail_update"), acc_credit_note_detail_update, Access::Write,
                      actor(12));
    registerProcedure(QStringLiteral("acc_credit_note_detail_delete"), acc_credit_note_detail_delete, Access::Write,
                      actor(4));
    registerProcedure(QStringLiteral("acc_credit_note_close"), acc_credit_note_close, Access::Write, actor(3));
    registerProcedure(QStringLiteral("reverse_credit_note_posting"), reverse_credit_note_posting, Access::Write,
                      actor(3));
    registerProcedure(QStringLiteral("rpt_credit_note"), rpt_credit_note, read, signedOn());
    registerPopupHelpKind(QStringLiteral("CREDIT"), popupCredit);
    // Account payables.
    registerProcedure(QStringLiteral("acc_ap_master_get"), acc_ap_master_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_ap_master_update"), acc_ap_master_update, Access::Write, actor(18));
    registerProcedure(QStringLiteral("acc_ap_master_delete"), acc_ap_master_delete, Access::Write, actor(3));
    registerProcedure(QStringLiteral("acc_ap_detail_get"), acc_ap_detail_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_ap_detail_update"), acc_ap_detail_update, Access::Write, actor(12));
    registerProcedure(QStringLiteral("acc_ap_detail_delete"), acc_ap_detail_delete, Access::Write, actor(4));
    registerProcedure(QStringLiteral("acc_account_payable_release"), acc_account_payable_release, Access::Write,
                      actor(3));
    registerProcedure(QStringLiteral("acc_account_payable_release_reverse"), acc_account_payable_release_reverse,
                      Access::Write, actor(3));
    registerPopupHelpKind(QStringLiteral("ACCOUNT PAYABLE"), popupAccountPayable);
    // Registers the demo data as one step under this name; the demo rows of the account queries
    // run inside it and have no step of their own.
    registerInitStep(QStringLiteral("accounting"), demoAccounting);
}

} // namespace server::procedures
