// Procedures of the account queries: a billing company's payables, debit notes, credit
// notes and bank transactions listed by query mode (the "OPTION_TYPE" value of the menu's
// Tag), the lines of one document, and the cheque reconciliation that records the date a
// bank cashed a cheque. The documents are the tables of the screens that write them
// (accounting.cpp); this file reads them and writes only the encashment.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Common.h"

namespace server::procedures {

void demoAccountQueries(Context& ctx);

namespace {

using platform::ResultTable;

// One query mode: the table of its documents, the document's number, the partner it is
// filtered by, the date "from" reads, the condition that makes a document closed, the
// columns listed (the number first) and any condition every row meets. Names come from
// the code only.
struct QueryMode {
    const char* mode;
    const char* table;
    const char* number;
    const char* partner;
    const char* date;
    const char* closed;
    const char* columns;
    const char* always;
    const char* order;
};

// The modes of the demo's "OPTION_TYPE" rows: AP payables, DN debit notes, CN credit
// notes, BANK the bank transactions, BRC the cheques to reconcile.
const QueryMode kModes[] = {
    {"AP", "acc_ap_header", "ap_reference", "creditor", "ap_date", "status = 'CLOSED'",
     "ap_reference, creditor, creditor_name, ap_date, document_ref, status AS Status, total_payable, amount_paid,"
     " payment_reference",
     nullptr, "ap_date DESC, ap_reference DESC"},
    {"DN", "debit_note_header", "debit_note", "client", "dn_date", "status = 'CLOSED'",
     "debit_note, client AS Client, billto_name, dn_date, document_ref, status AS Status, dn_total,"
     " ar_amount_received, payment_reference",
     nullptr, "dn_date DESC, debit_note DESC"},
    {"CN", "credit_note_header", "credit_note", "client", "cn_date", "status = 'CLOSED'",
     "credit_note, client AS Client, billto_name, cn_date, debit_note, document_ref, status AS Status, cn_total",
     nullptr, "cn_date DESC, credit_note DESC"},
    {"BANK", "acc_bank_transaction", "payment_ref", "pay_code", "cheque_date", "status = 'POSTED'",
     "payment_ref, trx_type, bank_code, acct_no, pay_code, pay_name, cheque_no, cheque_date, cheque_amount,"
     " document_ref, status AS Status",
     nullptr, "cheque_date DESC, payment_ref DESC"},
    {"BRC", "acc_bank_transaction", "payment_ref", "pay_code", "cheque_date", "encash_date IS NOT NULL",
     "payment_ref, trx_type, bank_code, acct_no, pay_name, cheque_no AS check_no, cheque_date AS check_date,"
     " cheque_amount, encash_date, document_ref, status AS Status",
     "cheque_no IS NOT NULL AND cheque_no <> ''", "cheque_date DESC, payment_ref DESC"},
};

// The mode of a grid key (mode + "H" or mode + "D"); a key of no mode is refused.
const QueryMode& modeOf(Context& ctx, const QString& gridKey, QChar suffix)
{
    const QString k = gridKey.trimmed().toUpper();
    if (k.endsWith(suffix)) {
        const QString mode = k.left(k.size() - 1);
        for (const QueryMode& m : kModes)
            if (mode == QLatin1String(m.mode))
                return m;
    }
    ctx.raise(QStringLiteral("Unknown account query \"%1\".").arg(gridKey.trimmed()), 50000);
}

// frmQueryAccount2_header_get (mode + "H", company, client or creditor, document, status,
// start date): the company's documents of the mode, newest first. A blank partner or
// document lists every one; status "OPEN" the documents not closed, "CLOSED" the closed
// ones, "ALL" or none every status, any other word that status; no date every date.
void frmQueryAccount2_header_get(Context& ctx, const Args& args)
{
    const QueryMode& m = modeOf(ctx, key(args, 0), u'H');
    QVariantList binds{key(args, 1)};
    QByteArray sql = QByteArray("SELECT ") + m.columns + " FROM " + m.table + " WHERE company = ?1";
    auto bind = [&binds](const QVariant& value) {
        binds.append(value);
        return QByteArray("?") + QByteArray::number(binds.size());
    };
    if (m.always)
        sql += QByteArray(" AND ") + m.always;
    if (!key(args, 2).isEmpty())
        sql += QByteArray(" AND ") + m.partner + " = " + bind(key(args, 2));
    if (!key(args, 3).isEmpty())
        sql += QByteArray(" AND ") + m.number + " = " + bind(key(args, 3));
    const QString status = key(args, 4).toUpper();
    if (status == QLatin1String("OPEN"))
        sql += QByteArray(" AND NOT (") + m.closed + ")";
    else if (status == QLatin1String("CLOSED"))
        sql += QByteArray(" AND ") + m.closed;
    else if (!status.isEmpty() && status != QLatin1String("ALL"))
        sql += " AND status = " + bind(status);
    const QVariant from = dateOrNull(ctx, args, 5, QStringLiteral("Start date"));
    if (!from.isNull())
        sql += QByteArray(" AND ") + m.date + " >= " + bind(from);
    sql += QByteArray(" ORDER BY ") + m.order;
    ctx.answer(ctx.query(sql, binds));
}

// frmQueryAccount2_detail_get (mode + "D", company, document): the document's lines; a
// bank transaction is its own one line, with the document it pays.
void frmQueryAccount2_detail_get(Context& ctx, const Args& args)
{
    const QueryMode& m = modeOf(ctx, key(args, 0), u'D');
    const QVariantList binds{key(args, 1), key(args, 2)};
    const QByteArray mode(m.mode);
    if (mode == "AP") {
        ctx.answer(ctx.query("SELECT line_no, charge_code, charge_desc, uom, unit_price, qty, line_amount,"
                             " line_gst_amount, line_total FROM acc_ap_detail"
                             " WHERE company = ?1 AND ap_reference = ?2 ORDER BY line_no",
                             binds));
    } else if (mode == "DN") {
        ctx.answer(ctx.query("SELECT line_no, billing_group, bill_code, bill_detail, bill_uom, qty, unit_price,"
                             " line_amount, line_gst_amount FROM debit_note_detail"
                             " WHERE company = ?1 AND debit_note = ?2 ORDER BY line_no",
                             binds));
    } else if (mode == "CN") {
        ctx.answer(ctx.query("SELECT dn_line, bill_code, bill_detail, bill_uom, qty, unit_price, amount,"
                             " line_gst_amount, line_total FROM credit_note_detail"
                             " WHERE company = ?1 AND credit_note = ?2 ORDER BY dn_line",
                             binds));
    } else {
        ctx.answer(ctx.query("SELECT payment_ref, trx_type, document_ref, cheque_no AS check_no,"
                             " cheque_date AS check_date, cheque_amount, currency, pay_bank, remark, encash_date,"
                             " status AS Status FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2",
                             binds));
    }
}

// acc_bank_check_reconcile (company, payment reference, encashment date, user): records
// the date the bank cashed the transaction's cheque. Refused: a reference the company does
// not hold, a transaction without a cheque, no date, a date before the cheque's.
void acc_bank_check_reconcile(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString ref = key(args, 1);
    const QString user = makerOf(ctx, args, 3);
    if (ref.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Please select document."));
    const ResultTable found = ctx.query("SELECT cheque_no, cheque_date FROM acc_bank_transaction"
                                        " WHERE company = ?1 AND payment_ref = ?2"
                                            + ctx.forUpdate(),
                                        {company, ref});
    if (found.rows.isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Payment reference %1 not found.").arg(ref));
    const QVariantList& row = found.rows.first();
    if (row.value(0).toString().trimmed().isEmpty())
        return ctx.answerStatus(-1, QStringLiteral("Payment %1 is not a cheque.").arg(ref));
    const QVariant encashed = dateOrNull(ctx, args, 2, QStringLiteral("Encashment date"));
    if (encashed.isNull())
        return ctx.answerStatus(-1, QStringLiteral("Please specify the encashment date."));
    const QDate chequeDate = row.value(1).toDate();
    if (chequeDate.isValid() && encashed.toDate() < chequeDate)
        return ctx.answerStatus(-1, QStringLiteral("Encashment date is before the cheque date."),
                                QStringLiteral("Cheque %1 is dated %2.")
                                    .arg(row.value(0).toString().trimmed(), chequeDate.toString(Qt::ISODate)));
    ctx.exec("UPDATE acc_bank_transaction SET encash_date = ?3, reconciled_by = ?4, reconciled_at = ?5"
             " WHERE company = ?1 AND payment_ref = ?2",
             {company, ref, encashed, user, ctx.now()});
    ctx.answerStatus(0, QStringLiteral("Cheque %1 reconciled.").arg(row.value(0).toString().trimmed()));
}

} // namespace

// The demo's query modes, the layouts of every list key, and a cheque deposit not yet
// reconciled against a posted demo note (part of the "accounting" step).
void demoAccountQueries(Context& ctx)
{
    addParameters(ctx, QStringLiteral("OPTION_TYPE"),
                  {{"g_fPayable", "Account payables query", "AP"},
                   {"g_fDebit", "Debit notes query", "DN"},
                   {"g_fCredit", "Credit notes query", "CN"},
                   {"g_fBank", "Bank transactions query", "BANK"},
                   {"g_fBankReconcile", "Bank cheque reconciliation", "BRC"}});
    addGridLayout(ctx, QStringLiteral("APH"),
                  {{"AP Reference", 12, "L"}, {"Creditor", 10, "L"}, {"Creditor Name", 24, "L"}, {"Date", 12, "C"},
                   {"Document Ref", 14, "L"}, {"Status", 11, "L"}, {"Total", 11, "R"}, {"Paid", 11, "R"},
                   {"Payment Ref", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("APD"),
                  {{"Line", 5, "C"}, {"Bill Code", 9, "L"}, {"Description", 28, "L"}, {"UOM", 7, "L"},
                   {"Unit Price", 10, "R"}, {"Quantity", 9, "R"}, {"Amount", 11, "R"}, {"GST", 9, "R"},
                   {"Line Total", 11, "R"}});
    addGridLayout(ctx, QStringLiteral("DNH"),
                  {{"Debit Note", 12, "L"}, {"Client", 9, "L"}, {"Bill To", 24, "L"}, {"Date", 12, "C"},
                   {"Document Ref", 14, "L"}, {"Status", 11, "L"}, {"Total", 11, "R"}, {"Received", 11, "R"},
                   {"Payment Ref", 13, "L"}});
    addGridLayout(ctx, QStringLiteral("DND"),
                  {{"Line", 5, "C"}, {"Billing Group", 12, "L"}, {"Bill Code", 9, "L"}, {"Description", 28, "L"},
                   {"UOM", 7, "L"}, {"Quantity", 9, "R"}, {"Unit Price", 10, "R"}, {"Amount", 11, "R"},
                   {"GST", 9, "R"}});
    addGridLayout(ctx, QStringLiteral("CNH"),
                  {{"Credit Note", 12, "L"}, {"Client", 9, "L"}, {"Bill To", 24, "L"}, {"Date", 12, "C"},
                   {"Debit Note", 12, "L"}, {"Document Ref", 14, "L"}, {"Status", 11, "L"}, {"Total", 11, "R"}});
    addGridLayout(ctx, QStringLiteral("CND"),
                  {{"DN Line", 7, "C"}, {"Bill Code", 9, "L"}, {"Description", 28, "L"}, {"UOM", 7, "L"},
                   {"Quantity", 9, "R"}, {"Unit Price", 10, "R"}, {"Amount", 11, "R"}, {"GST", 9, "R"},
                   {"Line Total", 11, "R"}});
    addGridLayout(ctx, QStringLiteral("BANKH"),
                  {{"Payment Ref", 13, "L"}, {"Type", 11, "L"}, {"Bank", 7, "L"}, {"Account", 14, "L"},
                   {"Payer / Payee", 13, "L"}, {"Name", 20, "L"}, {"Cheque No", 10, "L"}, {"Cheque Date", 12, "C"},
                   {"Amount", 11, "R"}, {"Document", 12, "L"}, {"Status", 11, "L"}});
    addGridLayout(ctx, QStringLiteral("BRCH"),
                  {{"Payment Ref", 13, "L"}, {"Type", 11, "L"}, {"Bank", 7, "L"}, {"Account", 14, "L"},
                   {"Name", 20, "L"}, {"Cheque No", 10, "L"}, {"Cheque Date", 12, "C"}, {"Amount", 11, "R"},
                   {"Encashed", 12, "C"}, {"Document", 12, "L"}, {"Status", 11, "L"}});
    for (const char* gridKey : {"BANKD", "BRCD"})
        addGridLayout(ctx, QString::fromLatin1(gridKey),
                      {{"Payment Ref", 13, "L"}, {"Type", 11, "L"}, {"Document", 12, "L"}, {"Cheque No", 10, "L"},
                       {"Cheque Date", 12, "C"}, {"Amount", 11, "R"}, {"Currency", 8, "C"}, {"Payer's Bank", 10, "L"},
                       {"Remark", 24, "L"}, {"Encashed", 12, "C"}, {"Status", 11, "L"}});
    const QString company = QStringLiteral("TORVEKA");
    const QString ref = QStringLiteral("PBB900100");
    if (anyRow(ctx, "SELECT 1 FROM acc_bank_transaction WHERE company = ?1 AND payment_ref = ?2", {company, ref}))
        return;
    const ResultTable note = ctx.query("SELECT debit_note, dn_total, dn_date FROM debit_note_header"
                                       " WHERE company = ?1 AND status = 'CLOSED' ORDER BY debit_note LIMIT 1",
                                       {company});
    if (note.rows.isEmpty())
        return;
    const QVariantList& n = note.rows.first();
    const QDate chequeDate = n.value(2).toDate().isValid() ? n.value(2).toDate().addDays(5) : ctx.now().date();
    ctx.insert(QStringLiteral("acc_bank_transaction"),
               {{"company", company}, {"payment_ref", ref}, {"bank_code", "MBB"}, {"acct_no", "514011223344"},
                {"trx_type", "DEPOSIT"}, {"cheque_no", "004512"}, {"cheque_date", chequeDate},
                {"doc_amount", n.value(1)}, {"pay_code", "DEMO"}, {"pay_bank", "PBB"}, {"pay_name", "Demo Trading Co"},
                {"currency", "MYR"}, {"cheque_amount", n.value(1)},
                {"remark", QStringLiteral("Cheque for %1").arg(n.value(0).toString())}, {"status", "DATA ENTRY"},
                {"document_ref", n.value(0)}, {"maker", "SYSTEM"}, {"last_update", ctx.now()}});
}

void registerAccountQueries()
{
    registerProcedure(QStringLiteral("frmQueryAccount2_header_get"), frmQueryAccount2_header_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("frmQueryAccount2_detail_get"), frmQueryAccount2_detail_get, Access::Read,
                      signedOn());
    registerProcedure(QStringLiteral("acc_bank_check_reconcile"), acc_bank_check_reconcile, Access::Write, actor(4));
}

} // namespace server::procedures
