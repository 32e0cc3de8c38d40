// Procedures of accounting: the debit notes' header (read, save, delete, posting and its
// reversal), the billing companies' bank accounts and the bank transactions that pay a
// note, the look-up kinds "DEBIT" and "COMPANYTRADE", the debit note's report data and
// the demo installation's banks and notes. The notes are the tables the billing's
// debit-note generation writes (billing.cpp).

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/PopupHelpKinds.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;
using billing::cents;
using billing::kClosed;
using billing::kDataEntry;

const QString kPosted = QStringLiteral("POSTED");
const QString kDeposit = QStringLiteral("DEPOSIT");
const QString kWithdrawal = QStringLiteral("WITHDRAWAL");

void refuseNote(Context& ctx, const QString& message, const QString& detail = QString(), const Columns& extra = {})
{
    ctx.answerStatus(-1, message, detail, extra);
}

// UPDATE of `table` setting `values` on the rows `where` picks with `keys` bound as ?1 ...;
// table and column names come from the code.
void updateColumns(Context& ctx, const char* table, const char* where, QVariantList keys, const Columns& values)
{
    QStringList assignments;
    for (const auto& [column, value] : values) {
        keys.append(value);
        assignments.append(QStringLiteral("%1 = ?%2").arg(column).arg(keys.size()));
    }
    ctx.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                 .arg(QLatin1String(table), assignments.join(QStringLiteral(", ")), QLatin1String(where))
                 .toUtf8(),
             keys);
}

// ---- debit notes ---------------------------------------------------------------------------

struct Note {
    bool found = false;
    QString client;
    QString status;
    QString documentRef;
    QString paymentRef;
    double total = 0;
};

// The note's row, locked for the rest of the call.
Note noteOf(Context& ctx, const QString& company, const QString& note)
{
    Note n;
    const ResultTable rows = ctx.query("SELECT client, status, document_ref, payment_reference, dn_total"
                                       " FROM debit_note_header WHERE company = ?1 AND debit_note = ?2"
                                       + ctx.forUpdate(),
                                       {company, note});
    if (rows.rows.isEmpty())
        return n;
    const QVariantList& r = rows.rows.first();
    n.found = true;
    n.client = r.value(0).toString();
    n.status = r.value(1).toString().toUpper();
    n.documentRef = r.value(2).toString();
    n.paymentRef = r.value(3).toString();
    n.total = r.value(4).toDouble();
    return n;
}

// The note's amounts from its lines: the lines' total, the discount at the note's rate,
// the net, the lines' tax less the same discount, and the total the client owes.
void recomputeTotals(Context& ctx, const QString& company, const QString& note)
{
    const ResultTable sums = ctx.query("SELECT coalesce(sum(line_amount), 0), coalesce(sum(line_gst_amount), 0)"
                                       " FROM debit_note_detail WHERE company = ?1 AND debit_note = ?2",
                                       {company, note});
    const double rate = ctx.scalar("SELECT discount_rate FROM debit_note_header WHERE company = ?1 AND debit_note = ?2",
                                   {company, note})
                            .toDouble();
    const double amount = cents(sums.rows.value(0).value(0).toDouble());
    const double discount = cents(amount * rate / 100.0);
    const double net = cents(amount - discount);
    const double gst = cents(sums.rows.value(0).value(1).toDouble() * (1.0 - rate / 100.0));
    ctx.exec("UPDATE debit_note_header SET dn_amount = ?3, discount_amount = ?4, dn_net = ?5, gst_amount = ?6,"
             " dn_total = ?7 WHERE company = ?1 AND debit_note = ?2",
             {company, note, amount, discount, net, gst, cents(net + gst)});
}

// acc_debit_note_master_get (company, NULL, debit note): the header as the note screen
// reads it.
void acc_debit_note_master_get(Context& ctx, const Args& args)
{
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
    QString note = key(args, 1);
    const QString client = key(args, 5);
    const QString user = makerOf(ctx, args, 23);
    const Columns keep{{"debit_note", note}, {"Status", QString()}};
    if (company.isEmpty() || !billing::companyExists(ctx, company))
        return refuseNote(ctx, QStringLiteral("Please specify a valid company."), company, keep);
    if (client.isEmpty() || !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuseNote(ctx, QStringLiteral("Please specify a valid client."), client, keep);
    const QVariant date = dateOrNull(ctx, args, 3, QStringLiteral("The debit note date"));
    if (date.isNull())
        return refuseNote(ctx, QStringLiteral("Please specify the debit note date."), QString(), keep);
    const QVariant discount = numberOrNull(ctx, args, 14, QStringLiteral("The discount"));
    const QVariant gstRate = numberOrNull(ctx, args, 18, QStringLiteral("The GST rate"));
    if (discount.toDouble() < 0 || discount.toDouble() > 100 || gstRate.toDouble() < 0 || gstRate.toDouble() > 100)
        return refuseNote(ctx, QStringLiteral("Rates are percentages from 0 to 100."), QString(), keep);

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
    QString status = kDataEntry;
    QString message;
    if (note.isEmpty()) {
        note = nextSeriesNumber(ctx, QStringLiteral("DEBIT NOTE"), QStringLiteral("DN"), 8, QStringLiteral("Debit notes"),
                                "SELECT 1 FROM debit_note_header WHERE debit_note = ?1", user);
        Columns row{{"company", company}, {"debit_note", note}, {"client", client}, {"status", kDataEntry}};
        row.append(values);
        ctx.insert(QStringLiteral("debit_note_header"), row);
        message = QStringLiteral("Debit note %1 created.").arg(note);
    } else {
        const Note n = noteOf(ctx, company, note);
        if (!n.found)
            return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note), company, keep);
        status = n.status;
        const Columns kept{{"debit_note", note}, {"Status", n.status}};
        if (n.client.compare(client, Qt::CaseInsensitive) != 0)
            return refuseNote(ctx, QStringLiteral("Debit note %1 bills client %2.").arg(note, n.client),
                              QStringLiteral("The client of a debit note is not changed."), kept);
        if (n.status != kDataEntry && makerLevel(ctx, user) < 50)
            return refuseNote(ctx, QStringLiteral("Debit Note already closed."), QString(), kept);
        updateColumns(ctx, "debit_note_header", "company = ?1 AND debit_note = ?2", {company, note}, values);
        message = QStringLiteral("Debit note %1 saved.").arg(note);
    }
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
    const Note n = noteOf(ctx, company, note);
    if (!n.found)
        return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(note));
    if (n.status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Debit Note already processed. Deletion not permitted."),
                          QStringLiteral("Debit note %1 is %2.").arg(note, n.status));
    if (!args.isNull(2) && !key(args, 2).isEmpty()) {
        const qint64 line = qint64(numberOrNull(ctx, args, 2, QStringLiteral("The line number")).toDouble());
        if (ctx.remove(QStringLiteral("debit_note_detail"), {"company", "debit_note", "line_no"}, {company, note, line})
            == 0)
            return refuseNote(ctx, QStringLiteral("Line %1 of debit note %2 does not exist.").arg(line).arg(note));
        ctx.exec("UPDATE debit_note_header SET maker = ?3, last_update = ?4 WHERE company = ?1 AND debit_note = ?2",
                 {company, note, user, ctx.now()});
        recomputeTotals(ctx, company, note);
        return ctx.answerStatus(0, QStringLiteral("Line %1 of debit note %2 deleted.").arg(line).arg(note));
    }
    ctx.remove(QStringLiteral("debit_note_detail"), {"company", "debit_note"}, {company, note});
    ctx.remove(QStringLiteral("debit_note_header"), {"company", "debit_note"}, {company, note});
    if (!n.documentRef.isEmpty()
        && anyRow(ctx,
                  "SELECT 1 FROM acc_billing_reference WHERE client = ?1 AND bill_ref = ?2 AND debit_note = ?3"
                      + ctx.forUpdate(),
                  {n.client, n.documentRef, note})) {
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
    if (args.count() > 2) {
        bool ok = false;
        const qint64 line = key(args, 2).toLongLong(&ok);
        ctx.answer(ctx.query("SELECT billing_group, bill_code, bill_detail, bill_ref, bill_uom, unit_price, qty AS Qty,"
                             " line_gst_rate, line_gst_amount FROM debit_note_detail"
                             " WHERE company = ?1 AND debit_note = ?2 AND line_no = ?3",
                             {company, note, ok ? QVariant(line) : QVariant()}));
        return;
    }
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
    if (!n.paymentRef.isEmpty())
        return refuseNote(ctx, QStringLiteral("Debit note %1 has been paid.").arg(note),
                          QStringLiteral("Payment %1 settles it.").arg(n.paymentRef));
    if (n.status != kDataEntry && makerLevel(ctx, user) < 50)
        return refuseNote(ctx, QStringLiteral("Debit Note already closed."));
    const QString billCode = key(args, 4);
    const double price = numberOrNull(ctx, args, 8, QStringLiteral("The unit price")).toDouble();
    const double qty = numberOrNull(ctx, args, 9, QStringLiteral("The quantity")).toDouble();
    const double rate = numberOrNull(ctx, args, 10, QStringLiteral("The GST rate")).toDouble();
    const double gst = numberOrNull(ctx, args, 11, QStringLiteral("The GST amount")).toDouble();
    if (billCode.isEmpty() || qty == 0)
        return refuseNote(ctx, QStringLiteral("Invalid Line entry."));
    if (key(args, 7).isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify billing UOM."));
    if (rate < 0 || rate > 100)
        return refuseNote(ctx, QStringLiteral("Rates are percentages from 0 to 100."));
    const QDateTime now = ctx.now();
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
        if (!ok || !anyRow(ctx, "SELECT 1 FROM debit_note_detail WHERE company = ?1 AND debit_note = ?2 AND line_no = ?3",
                           {company, note, line}))
            return refuseNote(ctx, QStringLiteral("Line %1 of debit note %2 does not exist.").arg(key(args, 2), note));
        updateColumns(ctx, "debit_note_detail", "company = ?1 AND debit_note = ?2 AND line_no = ?3",
                      {company, note, line}, values);
    }
    ctx.exec("UPDATE debit_note_header SET maker = ?3, last_update = ?4 WHERE company = ?1 AND debit_note = ?2",
             {company, note, user, now});
    recomputeTotals(ctx, company, note);
    ctx.answerStatus(0, QStringLiteral("Line %1 of debit note %2 saved.").arg(line).arg(note), QString(),
                     {{"line_no", line}});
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
    if (n.status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Debit note %1 is %2 already.").arg(note, n.status), QString(),
                          {{"Status", n.status}});
    if (!anyRow(ctx, "SELECT 1 FROM debit_note_detail WHERE company = ?1 AND debit_note = ?2", {company, note}))
        return refuseNote(ctx, QStringLiteral("Debit note %1 has no lines to post.").arg(note), QString(),
                          {{"Status", n.status}});
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE debit_note_header SET status = ?3, posted_by = ?4, posted_at = ?5, maker = ?4, last_update = ?5"
             " WHERE company = ?1 AND debit_note = ?2",
             {company, note, kClosed, user, now});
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
    if (n.status != kClosed)
        return refuseNote(ctx, QStringLiteral("Debit note %1 is %2: only a posted note is reversed.").arg(note, n.status));
    if (!n.paymentRef.isEmpty())
        return refuseNote(ctx, QStringLiteral("Debit note %1 has been paid.").arg(note),
                          QStringLiteral("Payment %1 settles it.").arg(n.paymentRef));
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE debit_note_header SET status = ?3, reversed_by = ?4, reversed_at = ?5, maker = ?4,"
             " last_update = ?5 WHERE company = ?1 AND debit_note = ?2",
             {company, note, kDataEntry, user, now});
    ctx.answerStatus(0, QStringLiteral("Posting of debit note %1 reversed.").arg(note));
}

// ---- banks and payments -----------------------------------------------------------------------

// acc_bank_account_get (company, bank (NULL: every bank), account (NULL: every account)):
// the company's active accounts with their balance as `amount`.
void acc_bank_account_get(Context& ctx, const Args& args)
{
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
    const QString ref = key(args, 1);
    const QString bank = key(args, 2);
    const QString cheque = key(args, 5);
    const QString user = makerOf(ctx, args, 11);
    if (!isWord(args, 4, "DEPOSIT"))
        return refuseNote(ctx, QStringLiteral("A cheque from a customer is a deposit."), key(args, 4));
    if (bank.isEmpty() || cheque.isEmpty())
        return refuseNote(ctx, QStringLiteral("Please specify Bank Code and Check Number."));
    const QString company =
        ctx.scalar("SELECT company FROM client WHERE client = ?1", {client}).toString();
    if (company.isEmpty())
        return refuseNote(ctx, QStringLiteral("Client %1 has no billing company to deposit into.").arg(client));
    const QString account = ctx.scalar("SELECT acct_no FROM acc_bank_account WHERE company = ?1 AND bank_code = ?2"
                                       " AND status = 'ACTIVE' ORDER BY acct_no"
                                           + ctx.forUpdate(),
                                       {company, bank})
                                .toString();
    if (account.isEmpty())
        return refuseNote(ctx, QStringLiteral("Company %1 has no account at bank %2.").arg(company, bank));
    const QVariant amount = numberOrNull(ctx, args, 7, QStringLiteral("The cheque amount"));
    if (amount.isNull() || amount.toDouble() <= 0)
        return refuseNote(ctx, QStringLiteral("The cheque amount must be above 0."));
    const QVariant chequeDate = dateOrNull(ctx, args, 6, QStringLiteral("The cheque date"));
    if (anyRow(ctx, "SELECT 1 FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2", {company, ref}))
        return refuseNote(ctx, QStringLiteral("Cheque %1 of bank %2 is deposited already.").arg(cheque, bank));
    const QDateTime now = ctx.now();
    const double value = cents(amount.toDouble());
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
    if (args.count() == 12)
        return consoleChequeDeposit(ctx, args);
    const QString company = key(args, 0);
    QString ref = key(args, 1);
    const QString bank = key(args, 2);
    const QString account = key(args, 3);
    const QString kind = key(args, 4).toUpper();
    const QString user = makerOf(ctx, args, 11);
    const Columns keep{{"payment_ref", ref.isEmpty() ? QVariant() : QVariant(ref)}};
    if (company.isEmpty() || !billing::companyExists(ctx, company))
        return refuseNote(ctx, QStringLiteral("Please specify a valid company."), company, keep);
    if (!anyRow(ctx,
                "SELECT 1 FROM acc_bank_account WHERE company = ?1 AND bank_code = ?2 AND acct_no = ?3"
                " AND status = 'ACTIVE'",
                {company, bank, account}))
        return refuseNote(ctx, QStringLiteral("Please choose one of the company's bank accounts."),
                          QStringLiteral("Bank %1, account %2").arg(bank, account), keep);
    if (kind != kDeposit && kind != kWithdrawal)
        return refuseNote(ctx, QStringLiteral("Unknown bank transaction type %1.").arg(kind), QString(), keep);
    const QVariant amount = numberOrNull(ctx, args, 13, QStringLiteral("The cheque amount"));
    if (amount.toDouble() < 0)
        return refuseNote(ctx, QStringLiteral("The cheque amount may not be negative."), QString(), keep);
    const QVariant docAmount = numberOrNull(ctx, args, 7, QStringLiteral("The document amount"));
    const QVariant chequeDate = dateOrNull(ctx, args, 6, QStringLiteral("The cheque date"));

    const Columns values{{"bank_code", bank},
                         {"acct_no", account},
                         {"trx_type", kind},
                         {"cheque_no", keyOrNull(args, 5)},
                         {"cheque_date", chequeDate.isNull() ? QVariant(ctx.now().date()) : chequeDate},
                         {"doc_amount", cents(docAmount.toDouble())},
                         {"pay_code", keyOrNull(args, 8)},
                         {"pay_bank", keyOrNull(args, 9)},
                         {"pay_name", args.text(10)},
                         {"currency", keyOrNull(args, 12)},
                         {"cheque_amount", cents(amount.toDouble())},
                         {"remark", args.text(14)},
                         {"maker", user},
                         {"last_update", ctx.now()}};
    if (ref.isEmpty()) {
        const bool deposit = kind == kDeposit;
        ref = nextSeriesNumber(ctx, deposit ? QStringLiteral("RECEIPT VOUCHER") : QStringLiteral("PAYMENT VOUCHER"),
                               deposit ? QStringLiteral("RV") : QStringLiteral("PV"), 8,
                               deposit ? QStringLiteral("Receipt vouchers") : QStringLiteral("Payment vouchers"),
                               "SELECT 1 FROM acc_bank_transaction WHERE payment_ref = ?1", user);
        Columns row{{"company", company}, {"payment_ref", ref}, {"status", kDataEntry}};
        row.append(values);
        ctx.insert(QStringLiteral("acc_bank_transaction"), row);
        return ctx.answerStatus(0, QStringLiteral("Payment %1 saved.").arg(ref), QString(), {{"payment_ref", ref}});
    }
    const QString status = ctx.scalar("SELECT status FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2"
                                          + ctx.forUpdate(),
                                      {company, ref})
                               .toString()
                               .toUpper();
    if (status.isEmpty())
        return refuseNote(ctx, QStringLiteral("Payment %1 does not exist.").arg(ref), company, keep);
    if (status != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Payment %1 is posted already.").arg(ref), QString(), keep);
    ctx.upsert(QStringLiteral("acc_bank_transaction"), {"company", "payment_ref"},
               Columns{{"company", company}, {"payment_ref", ref}} + values);
    ctx.answerStatus(0, QStringLiteral("Payment %1 saved.").arg(ref), QString(), {{"payment_ref", ref}});
}

// acc_payment_receipt_post (company, payment ref, payer code, bank, cheque number, user,
// document): posts the payment: the account's balance moves by the cheque amount and a
// deposit settles the client's posted debit note, which takes the payment's reference,
// type and amount.
void acc_payment_receipt_post(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString ref = key(args, 1);
    const QString payer = key(args, 2);
    const QString document = key(args, 6);
    const QString user = makerOf(ctx, args, 5);
    const ResultTable found = ctx.query("SELECT status, trx_type, bank_code, acct_no, cheque_amount, cheque_no"
                                        " FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2"
                                            + ctx.forUpdate(),
                                        {company, ref});
    if (found.rows.isEmpty())
        return refuseNote(ctx, QStringLiteral("Payment %1 does not exist.").arg(ref));
    const QVariantList& p = found.rows.first();
    if (p.value(0).toString().toUpper() != kDataEntry)
        return refuseNote(ctx, QStringLiteral("Payment %1 is posted already.").arg(ref));
    const QString kind = p.value(1).toString().toUpper();
    const double amount = p.value(4).toDouble();
    if (amount <= 0)
        return refuseNote(ctx, QStringLiteral("Payment %1 has no amount to post.").arg(ref));
    if (kind == kDeposit && !document.isEmpty()) {
        const Note n = noteOf(ctx, company, document);
        if (!n.found)
            return refuseNote(ctx, QStringLiteral("Debit note %1 does not exist.").arg(document));
        if (n.client.compare(payer, Qt::CaseInsensitive) != 0)
            return refuseNote(ctx, QStringLiteral("Debit note %1 bills client %2, not %3.").arg(document, n.client, payer));
        if (n.status != kClosed)
            return refuseNote(ctx, QStringLiteral("Please post debit note %1 before its payment.").arg(document));
        if (!n.paymentRef.isEmpty())
            return refuseNote(ctx, QStringLiteral("Debit note %1 has been paid.").arg(document),
                              QStringLiteral("Payment %1 settles it.").arg(n.paymentRef));
        ctx.exec("UPDATE debit_note_header SET payment_reference = ?3, payment_type = ?4, ar_amount_received = ?5,"
                 " maker = ?6, last_update = ?7 WHERE company = ?1 AND debit_note = ?2",
                 {company, document, ref, p.value(5).toString().trimmed().isEmpty() ? QStringLiteral("BANK")
                                                                                     : QStringLiteral("CHEQUE"),
                  amount, user, ctx.now()});
    }
    const QDateTime now = ctx.now();
    ctx.exec("UPDATE acc_bank_account SET balance = balance + ?4 WHERE company = ?1 AND bank_code = ?2 AND acct_no = ?3",
             {company, p.value(2), p.value(3), kind == kWithdrawal ? -amount : amount});
    ctx.exec("UPDATE acc_bank_transaction SET status = ?3, document_ref = ?4, posted_by = ?5, posted_at = ?6"
             " WHERE company = ?1 AND payment_ref = ?2",
             {company, ref, kPosted, document.isEmpty() ? QVariant() : QVariant(document), user, now});
    ctx.answerStatus(0, QStringLiteral("Payment %1 posted.").arg(ref));
}

// ---- look-up kinds --------------------------------------------------------------------------

// "DEBIT": 1 company, 2 number as typed, 3 "OPEN" (the notes not yet paid; anything else
// every note), 4 client (blank: every client).
void popupDebit(Context& ctx, const Args& args)
{
    ctx.answer(capped(ctx.query(
        "SELECT debit_note AS Debit_Note, client AS Client, dn_date AS DN_Date, status AS Status, dn_total AS DN_Total"
        " FROM debit_note_header WHERE company = ?1 AND (?2 IS NULL OR debit_note LIKE ?2)"
        " AND (?3 = 0 OR payment_reference IS NULL) AND (?4 IS NULL OR client = ?4)"
        " ORDER BY debit_note DESC",
        {key(args, 1), prefixPattern(args, 2), isWord(args, 3, "OPEN") ? 1 : 0, keyOrNull(args, 4)})));
}

// "COMPANYTRADE": 1 company, 2 code as typed, 3 "AR" (the company's debtors) or "AP" (its
// creditors).
void popupCompanyTrade(Context& ctx, const Args& args)
{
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

// ---- the demo installation ------------------------------------------------------------------

// A demo note of DEMO with its lines; `status` DATA ENTRY or CLOSED.
void addDemoNote(Context& ctx, const QString& status, const QDate& date, const QString& remark,
                 const QList<QVariantList>& lines)
{
    const QString company = QStringLiteral("TORVEKA");
    const QString note = nextSeriesNumber(ctx, QStringLiteral("DEBIT NOTE"), QStringLiteral("DN"), 8,
                                          QStringLiteral("Debit notes"),
                                          "SELECT 1 FROM debit_note_header WHERE debit_note = ?1", QStringLiteral("SYSTEM"));
    const QDateTime now = ctx.now();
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
        const double amount = cents(l.value(3).toDouble() * l.value(4).toDouble());
        ctx.insert(QStringLiteral("debit_note_detail"),
                   {{"company", company}, {"debit_note", note}, {"line_no", ++no}, {"billing_group", l.value(0)},
                    {"bill_code", l.value(1)}, {"bill_detail", l.value(2)}, {"bill_uom", "EA"}, {"qty", l.value(3)},
                    {"unit_price", l.value(4)}, {"line_amount", amount}, {"line_gst_rate", 6},
                    {"line_gst_amount", cents(amount * 0.06)}, {"maker", "SYSTEM"}, {"last_update", now}});
    }
    recomputeTotals(ctx, company, note);
}

void demoAccounting(Context& ctx, const InstallationOptions&)
{
    const QDateTime now = ctx.now();
    const QDate today = now.date();
    addParameters(ctx, QStringLiteral("BANK"),
                  {{"MBB", "Malayan Banking Berhad"}, {"CIMB", "CIMB Bank Berhad"}, {"PBB", "Public Bank Berhad"},
                   {"HLB", "Hong Leong Bank Berhad"}});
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
    if (!anyRow(ctx, "SELECT 1 FROM debit_note_header WHERE company = 'TORVEKA'", {})) {
        // An open note, and two posted ones: one to be paid, one whose posting is reversed.
        addDemoNote(ctx, kDataEntry, today.addDays(-3), QStringLiteral("Pallet wrapping, March promotion"),
                    {{"HANDLING", "HDL001", "Pallet wrapping", 40, 12.5}, {"HANDLING", "ADH001", "Price labels", 500, 0.3}});
        addDemoNote(ctx, kClosed, today.addDays(-20), QStringLiteral("Relabelling of returned stock"),
                    {{"HANDLING", "ADH001", "Relabelling", 300, 0.5}});
        addDemoNote(ctx, kClosed, today.addDays(-15), QStringLiteral("Extra delivery trips"),
                    {{"TRANSPORT", "TRN001", "Local delivery trip", 2, 180}});
    }
    addGridLayout(ctx, QStringLiteral("DEBITNOTE"),
                  {{"Line", 5, "C"}, {"Billing Group", 12, "L"}, {"Bill Code", 9, "L"}, {"Description", 30, "L"},
                   {"UOM", 8, "L"}, {"Quantity", 9, "R"}, {"Unit Price", 10, "R"}, {"Amount", 11, "R"},
                   {"GST %", 6, "R"}, {"GST", 9, "R"}, {"Note Amount", 0, "R"}, {"Discount", 0, "R"},
                   {"Net", 0, "R"}, {"Note GST", 0, "R"}, {"Note Total", 0, "R"}});
    addGridLayout(ctx, QStringLiteral("DEBIT"),
                  {{"Debit Note", 12, "L"}, {"Client", 9, "L"}, {"Date", 11, "C"}, {"Status", 11, "L"},
                   {"Total", 11, "R"}});
    // Also the company profiles' trade partners (trade_partners_get's columns).
    addGridLayout(ctx, QStringLiteral("COMPANYTRADE"), {{"Company", 12, "L"}, {"Company Name", 40, "L"},
                                                        {"Partner Type", 11, "L"}, {"Payment Term", 11, "L"},
                                                        {"Currency", 8, "C"}});
}

} // namespace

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
    registerProcedure(QStringLiteral("acc_bank_master_update"), acc_bank_master_update, Access::Write, actor(12));
    registerProcedure(QStringLiteral("acc_payment_receipt_post"), acc_payment_receipt_post, Access::Write, actor(6));
    registerProcedure(QStringLiteral("rpt_debit_note"), rpt_debit_note, read, signedOn());
    registerPopupHelpKind(QStringLiteral("DEBIT"), popupDebit);
    registerPopupHelpKind(QStringLiteral("COMPANYTRADE"), popupCompanyTrade);
    registerInitStep(QStringLiteral("accounting"), demoAccounting);
}

} // namespace server::procedures
