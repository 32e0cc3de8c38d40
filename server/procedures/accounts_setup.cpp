// Procedures of the accounts set-up screen: the general-ledger codes, the transaction
// codes' ledger codes and tax type, the bank accounts, the exchange rates and their
// report, and the screen's grid by tab (the financial years' own calls are
// financial_years.cpp's). The transaction codes'
// read for the look-ups, acc_trx_code_get, is lookup_kinds.cpp's.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// The account types a ledger code may carry. The look-up is case-sensitive, so acc_gl_code_update
// upper-cases the request's type first, and an entry added here must be in capitals to be matched.
const QStringList kAccountTypes{"ASSETS_CURRENT", "ASSETS_FIXED", "LIABILITY", "CAPITAL", "EXPENSES", "INCOMES"};

// Answers status -1 with the message, the detail being optional. It is void like the procedures
// themselves, so a check can end its procedure with "return refuse(...)". It does not stop the
// caller by itself: without that return the procedure would go on to its writes.
void refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
}

// Whether the ledger code is in acc_gl_code. The delete uses it to refuse a code that is not
// there, and acc_trx_code_update to keep postings from naming one.
bool glCodeKnown(Context& ctx, const QString& code)
{
    return anyRow(ctx, "SELECT 1 FROM acc_gl_code WHERE gl_code = ?1", {code});
}

// acc_gl_code_get: every ledger code, by code.
void acc_gl_code_get(Context& ctx, const Args&)
{
    ctx.answer(ctx.query("SELECT gl_code, descr, account_type FROM acc_gl_code ORDER BY gl_code"));
}

// acc_gl_code_update (code, description, account type, user): adds or amends.
void acc_gl_code_update(Context& ctx, const Args& args)
{
    const QString code = key(args, 0);
    // Upper-cased before the check and stored that way: "assets_fixed" is accepted and saved as
    // "ASSETS_FIXED".
    const QString type = key(args, 2).toUpper();
    if (code.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the GL account code."));
    // A blank type is refused here too, since the list holds no empty entry. The rejected value
    // goes back as the detail.
    if (!kAccountTypes.contains(type))
        return refuse(ctx, QStringLiteral("Please choose one of the account types."), type);
    // The code alone is the key, with no company in it, so the ledger codes are shared by all
    // companies and amending one changes it for each of them. The upsert's result tells an added
    // row from an amended one and picks the message.
    const bool added = ctx.upsert(QStringLiteral("acc_gl_code"), {"gl_code"},
                                  Columns{{"gl_code", code},
                                          {"descr", args.text(1)},
                                          {"account_type", type},
                                          {"maker", makerOf(ctx, args, 3)},
                                          {"last_update", ctx.now()}});
    ctx.answerStatus(0, added ? QStringLiteral("GL code %1 added.").arg(code)
                              : QStringLiteral("GL code %1 updated.").arg(code));
}

// acc_gl_code_delete (code, user): a code a transaction code posts to stays.
void acc_gl_code_delete(Context& ctx, const Args& args)
{
    const QString code = key(args, 0);
    if (code.isEmpty() || !glCodeKnown(ctx, code))
        return refuse(ctx, QStringLiteral("GL code %1 does not exist.").arg(code));
    // A code counts as used whichever side it is on, debit or credit, and in whatever company the
    // transaction code belongs to.
    if (anyRow(ctx, "SELECT 1 FROM acc_trx_code WHERE debit_gl_code = ?1 OR credit_gl_code = ?1", {code}))
        return refuse(ctx, QStringLiteral("GL code %1 is in use. Deletion not permitted.").arg(code),
                      QStringLiteral("Transaction codes post to it."));
    // Journal lines hold the code whatever their amount, but an opening balance only when it is
    // not 0. A code with openings of 0 in every year can therefore still be deleted.
    if (anyRow(ctx, "SELECT 1 FROM acc_journal WHERE account = ?1", {code})
        || anyRow(ctx, "SELECT 1 FROM acc_gl_opening WHERE gl_code = ?1 AND amount <> 0", {code}))
        return refuse(ctx, QStringLiteral("GL code %1 is in use. Deletion not permitted.").arg(code),
                      QStringLiteral("It has postings or opening balances."));
    // After the check above, the opening rows left for this code carry no balance, so nothing of
    // value is lost. They go before the code itself, so that no opening row is left naming a code
    // that is gone.
    ctx.exec("DELETE FROM acc_gl_opening WHERE gl_code = ?1", {code});
    ctx.remove(QStringLiteral("acc_gl_code"), {"gl_code"}, {code});
    ctx.answerStatus(0, QStringLiteral("GL code %1 deleted.").arg(code));
}

// acc_trx_code_update (company, ledger, code, description, debit GL, credit GL, user, tax
// type): the company's general code (no client); a client's own rows of the code keep
// theirs.
void acc_trx_code_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString ledger = key(args, 1).toUpper();
    const QString code = key(args, 2);
    if (company.isEmpty() || !anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company}))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    // The ledger is upper-cased on reading, so "ar" passes and is stored as "AR". The value is
    // part of the row's key.
    if (ledger != u"AP" && ledger != u"AR")
        return refuse(ctx, QStringLiteral("The ledger type is AP or AR."), ledger);
    if (code.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the transaction code."));
    // Arguments 4 and 5 are the debit and the credit code. Either may be blank, for a transaction
    // code whose posting is not settled yet, but one that is given must exist. The first unknown
    // one ends the procedure before anything is written.
    for (int i : {4, 5}) {
        const QString gl = key(args, i);
        if (!gl.isEmpty() && !glCodeKnown(ctx, gl))
            return refuse(ctx, QStringLiteral("GL code %1 does not exist.").arg(gl));
    }
    // The tax type is optional; one that is given must be a code of the TAX_TYPE parameters.
    const QString tax = key(args, 7);
    if (!tax.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'TAX_TYPE' AND param_code = ?1", {tax}))
        return refuse(ctx, QStringLiteral("Please choose a tax type."), tax);
    // The client is part of the key and is passed empty, so the upsert cannot land on a row that
    // belongs to a client. Leaving it out of the key columns would make the company's general code
    // and the clients' rows indistinguishable here.
    const bool added = ctx.upsert(QStringLiteral("acc_trx_code"), {"company", "ledger", "trx_code", "client"},
                                  Columns{{"company", company},
                                          {"ledger", ledger},
                                          {"trx_code", code},
                                          {"client", QString()},
                                          {"trx_descr", args.text(3)},
                                          {"debit_gl_code", keyOrNull(args, 4)},
                                          {"credit_gl_code", keyOrNull(args, 5)},
                                          {"tax_type", keyOrNull(args, 7)},
                                          {"maker", makerOf(ctx, args, 6)},
                                          {"last_update", ctx.now()}});
    ctx.answerStatus(0, added ? QStringLiteral("Transaction code %1 added.").arg(code)
                              : QStringLiteral("Transaction code %1 updated.").arg(code));
}

// acc_trx_code_delete (company, ledger, code, user): a code that quotations or debit notes
// bill stays.
void acc_trx_code_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString ledger = key(args, 1);
    const QString code = key(args, 2);
    // This finds the code under any client, not just the company's general row, which matches what
    // the removal below covers.
    if (code.isEmpty()
        || !anyRow(ctx, "SELECT 1 FROM acc_trx_code WHERE company = ?1 AND ledger = ?2 AND trx_code = ?3",
                   {company, ledger, code}))
        return refuse(ctx, QStringLiteral("Transaction code %1 does not exist.").arg(code));
    // Use is looked up by company and bill code, without the ledger. One billed line is enough to
    // hold the code.
    if (anyRow(ctx, "SELECT 1 FROM debit_note_detail WHERE company = ?1 AND bill_code = ?2", {company, code})
        || anyRow(ctx, "SELECT 1 FROM acc_service_quotation_detail WHERE company = ?1 AND bill_code = ?2",
                  {company, code}))
        return refuse(ctx, QStringLiteral("Transaction code %1 is in use. Deletion not permitted.").arg(code),
                      QStringLiteral("Quotations or debit notes bill it."));
    // The key given here leaves out the client, unlike the update's, so the general row and the
    // clients' own rows of the code go together.
    ctx.remove(QStringLiteral("acc_trx_code"), {"company", "ledger", "trx_code"}, {company, ledger, code});
    ctx.answerStatus(0, QStringLiteral("Transaction code %1 deleted.").arg(code));
}

// acc_bank_account_update (user, company, bank, account, type, default Y/N, balance N):
// adds or amends a company's account. The balance is taken only from a maker of level 50
// or above; below, the stored balance stays (a new account starts at 0). One default
// account per company.
void acc_bank_account_update(Context& ctx, const Args& args)
{
    // Read at the start because the maker is needed twice: stored with the row, and looked up for
    // the level that decides whether the balance may be set.
    const QString user = makerOf(ctx, args, 0);
    const QString company = key(args, 1);
    const QString bank = key(args, 2);
    const QString account = key(args, 3);
    const QString type = key(args, 4);
    if (company.isEmpty() || !anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company}))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    if (bank.isEmpty() || !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'BANK' AND param_code = ?1", {bank}))
        return refuse(ctx, QStringLiteral("Please choose the bank."), bank);
    if (account.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the account number."));
    // The account type may be blank; otherwise it must be one of the BANK AC TYPE parameters,
    // which demoAccountsSetup fills with CURRENT, SAVINGS and FD.
    if (!type.isEmpty()
        && !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'BANK AC TYPE' AND param_code = ?1", {type}))
        return refuse(ctx, QStringLiteral("Please choose a bank account type."), type);
    const QVariant balance = numberOrNull(ctx, args, 6, QStringLiteral("The account balance"));
    const bool isDefault = isWord(args, 5, "Y");
    // The balance is left out of these columns on purpose and added further down only when it may
    // be written. A default flag other than Y is stored as N.
    Columns values{{"company", company},
                   {"bank_code", bank},
                   {"acct_no", account},
                   {"acct_type", keyOrNull(args, 4)},
                   {"default_flag", isDefault ? QStringLiteral("Y") : QStringLiteral("N")},
                   {"maker", user},
                   {"last_update", ctx.now()}};
    // Whether the account is there must be known before the write, because a new account needs a
    // starting balance and an existing one may have to keep its own. The same answer picks the
    // message at the end, so the upsert's result is not used. The look-up carries the forUpdate()
    // clause because the write that follows depends on what it finds.
    const bool exists = anyRow(ctx,
                               "SELECT 1 FROM acc_bank_account WHERE company = ?1 AND bank_code = ?2 AND acct_no = ?3"
                                   + ctx.forUpdate(),
                               {company, bank, account});
    // With 1200 sent, a maker of level 50 stores 1200. A maker of level 49 gets 0 on a new
    // account, and on an existing one the column is not in the list at all, so the stored figure
    // is not touched. For level 50 and above a null balance converts to 0 and is stored as 0.
    if (makerLevel(ctx, user) >= 50)
        values.append(std::make_pair(QStringLiteral("balance"), QVariant(balance.toDouble())));
    else if (!exists)
        values.append(std::make_pair(QStringLiteral("balance"), QVariant(0.0)));
    // Clears the flag on all of the company's accounts, at every bank, before the upsert sets it
    // on this one. In the other order the account just saved would lose its flag as well. Saving
    // an account with N clears no other, so a company can also be left with no default.
    if (isDefault)
        ctx.exec("UPDATE acc_bank_account SET default_flag = 'N' WHERE company = ?1", {company});
    ctx.upsert(QStringLiteral("acc_bank_account"), {"company", "bank_code", "acct_no"}, values);
    ctx.answerStatus(0, exists ? QStringLiteral("Bank account %1 updated.").arg(account)
                               : QStringLiteral("Bank account %1 added.").arg(account));
}

// acc_bank_account_delete (user, company, bank, account): an account with bank
// transactions stays.
void acc_bank_account_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString bank = key(args, 2);
    const QString account = key(args, 3);
    // Checked before the removal, since the removal below is also the test of whether the account
    // exists.
    if (anyRow(ctx, "SELECT 1 FROM acc_bank_transaction WHERE company = ?1 AND bank_code = ?2 AND acct_no = ?3",
               {company, bank, account}))
        return refuse(ctx, QStringLiteral("Bank account %1 is in use. Deletion not permitted.").arg(account),
                      QStringLiteral("It has bank transactions."));
    // A count of 0 rows removed means there was no such account, which saves a separate look-up. A
    // blank account number is caught first, so the removal is not run for it.
    if (account.isEmpty()
        || ctx.remove(QStringLiteral("acc_bank_account"), {"company", "bank_code", "acct_no"}, {company, bank, account})
               == 0)
        return refuse(ctx, QStringLiteral("Bank account %1 does not exist.").arg(account));
    ctx.answerStatus(0, QStringLiteral("Bank account %1 deleted.").arg(account));
}

// update_exchage_rate (client, foreign currency, local currency, base unit N, rate N,
// remark, user): adds or amends a client's rate of `base unit` foreign units in local
// currency; a blank client keeps the rate every client uses unless it has its own.
void update_exchage_rate(Context& ctx, const Args& args)
{
    const QString client = key(args, 0);
    const QString foreign = key(args, 1);
    const QString local = key(args, 2);
    const QVariant base = numberOrNull(ctx, args, 3, QStringLiteral("The base unit"));
    const QVariant rate = numberOrNull(ctx, args, 4, QStringLiteral("The exchange rate"));
    // A blank client skips the check, as it stands for the shared rate. A client that is named
    // must exist.
    if (!client.isEmpty() && !anyRow(ctx, "SELECT 1 FROM client WHERE client = ?1", {client}))
        return refuse(ctx, QStringLiteral("Client %1 does not exist.").arg(client));
    // Both currencies go through the same test, so each must be given and be a CURRENCY parameter.
    // The detail shows which one failed, the foreign one being tried first.
    for (const QString& currency : {foreign, local})
        if (currency.isEmpty()
            || !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'CURRENCY' AND param_code = ?1", {currency}))
            return refuse(ctx, QStringLiteral("Please choose the foreign and local currencies."), currency);
    // Compared without regard to case, so "usd" against "USD" is also refused as the same
    // currency.
    if (foreign.compare(local, Qt::CaseInsensitive) == 0)
        return refuse(ctx, QStringLiteral("The foreign and local currencies are the same."), foreign);
    // The base unit must be above 0 because rpt_exchange_rate divides by it to get the rate of one
    // unit.
    if (base.isNull() || base.toDouble() <= 0)
        return refuse(ctx, QStringLiteral("The base unit must be above 0."));
    if (rate.isNull() || rate.toDouble() <= 0)
        return refuse(ctx, QStringLiteral("The exchange rate must be above 0."));
    // The key has a direction: JPY to MYR and MYR to JPY are two rows, and saving one does not
    // work out the other.
    const bool added = ctx.upsert(QStringLiteral("exchange_rate"), {"client", "from_currency", "to_currency"},
                                  Columns{{"client", client},
                                          {"from_currency", foreign},
                                          {"to_currency", local},
                                          {"base_unit", base.toDouble()},
                                          {"exchange_rate", rate.toDouble()},
                                          {"remark", args.text(5)},
                                          {"maker", makerOf(ctx, args, 6)},
                                          {"last_update", ctx.now()}});
    ctx.answerStatus(0, added ? QStringLiteral("Exchange rate %1 to %2 added.").arg(foreign, local)
                              : QStringLiteral("Exchange rate %1 to %2 updated.").arg(foreign, local));
}

// delete_exchange_rate (client, foreign currency, local currency, user).
void delete_exchange_rate(Context& ctx, const Args& args)
{
    const QString foreign = key(args, 1);
    const QString local = key(args, 2);
    // A blank client is allowed and removes the shared rate only; the clients' own rates for the
    // same pair stay. As with the bank accounts, 0 rows removed is answered as not existing.
    if (foreign.isEmpty() || local.isEmpty()
        || ctx.remove(QStringLiteral("exchange_rate"), {"client", "from_currency", "to_currency"},
                      {key(args, 0), foreign, local})
               == 0)
        return refuse(ctx, QStringLiteral("Exchange rate %1 to %2 does not exist.").arg(foreign, local));
    ctx.answerStatus(0, QStringLiteral("Exchange rate %1 to %2 deleted.").arg(foreign, local));
}

// rpt_exchange_rate (client): the "Exchange Rate.rpt" data: the client's rates (a blank
// client: the rates every client uses), with the rate of one unit.
void rpt_exchange_rate(Context& ctx, const Args& args)
{
    // The left join keeps the shared rates, which have no client row to match and so take the name
    // "All clients". The unit rate is the rate over its base unit: 3.05 for 100 yen gives 0.0305
    // for one. A client with no rates of its own gets an empty report, as the query does not fall
    // back to the shared ones.
    ctx.answer(ctx.query("SELECT r.client, coalesce(c.client_name, 'All clients') AS client_name, r.from_currency,"
                         " r.base_unit, r.to_currency, r.exchange_rate, r.exchange_rate / r.base_unit AS unit_rate,"
                         " r.remark, r.maker, r.last_update"
                         " FROM exchange_rate r LEFT JOIN client c ON c.client = r.client"
                         " WHERE r.client = ?1 ORDER BY r.from_currency, r.to_currency",
                         {key(args, 0)}, {{QStringLiteral("last_update"), ValueKind::DateTime}}));
}

// frmAccountSetup_grid_get (mode, company, ledger, financial year): the rows of the set-up
// screen's tab, in the columns its row click reads.
void frmAccountSetup_grid_get(Context& ctx, const Args& args)
{
    // The mode is the tab's name and chooses the query. The column order matters: for ACC_CODE,
    // GL_CODE, BANK_ACCTS and EXCHANGE it is the order of the headings that demoAccountsSetup lays
    // out, so a column moved or added here has to be moved or added there too.
    const QString mode = key(args, 0).toUpper();
    if (mode == u"ACC_CODE") {
        // A code can give several rows, the general one and those of clients, which is why the
        // client is both shown and sorted on. Codes whose status is not ACTIVE are left out.
        ctx.answer(ctx.query("SELECT trx_code, trx_descr, debit_gl_code, credit_gl_code, tax_type, client"
                             " FROM acc_trx_code WHERE company = ?1 AND ledger = ?2 AND status = 'ACTIVE'"
                             " ORDER BY trx_code, client",
                             {key(args, 1), key(args, 2)}));
    } else if (mode == u"GL_CODE") {
        // The same rows as acc_gl_code_get answers; this tab needs neither company nor ledger.
        ctx.answer(ctx.query("SELECT gl_code, descr, account_type FROM acc_gl_code ORDER BY gl_code"));
    } else if (mode == u"BANK_ACCTS") {
        ctx.answer(ctx.query("SELECT bank_code, acct_name, acct_no, acct_type, balance, default_flag"
                             " FROM acc_bank_account WHERE company = ?1 ORDER BY bank_code, acct_no",
                             {key(args, 1)}));
    } else if (mode == u"FYR") {
        ctx.answer(ctx.query("SELECT fy_code, start_date, end_date, status, company FROM acc_financial_year"
                             " WHERE company = ?1 ORDER BY start_date",
                             {key(args, 1)},
                             {{QStringLiteral("start_date"), ValueKind::Date},
                              {QStringLiteral("end_date"), ValueKind::Date}}));
    } else if (mode == u"EXCHANGE") {
        // On this tab the second argument is a client, not a company, and blank lists the shared
        // rates.
        ctx.answer(ctx.query("SELECT from_currency, base_unit, to_currency, exchange_rate, remark FROM exchange_rate"
                             " WHERE client = ?1 ORDER BY from_currency, to_currency",
                             {key(args, 1)}));
    } else {
        // An unknown mode is raised as an error, not answered with a status, since the caller
        // expects grid rows.
        ctx.raise(QStringLiteral("Unknown set-up mode %1.").arg(mode));
    }
}

// Fills in demonstration data for the set-up screen. The statements written out here add rows only
// where they are missing and fill columns only where they are null or no default is set, so
// running the step again does not overwrite what users have changed since.
void demoAccountsSetup(Context& ctx, const InstallationOptions&)
{
    // These come first because the postings below name them. Each type is one that
    // acc_gl_code_update accepts.
    addRowsIfMissing(ctx, QStringLiteral("acc_gl_code"), {"gl_code"}, {"gl_code", "descr", "account_type"},
                     {{"1100", "Trade debtors", "ASSETS_CURRENT"},
                      {"1200", "Bank - current accounts", "ASSETS_CURRENT"},
                      {"1500", "Warehouse equipment", "ASSETS_FIXED"},
                      {"2100", "Trade creditors", "LIABILITY"},
                      {"2200", "GST payable", "LIABILITY"},
                      {"3000", "Share capital", "CAPITAL"},
                      {"4100", "Storage income", "INCOMES"},
                      {"4200", "Handling income", "INCOMES"},
                      {"4300", "Transport income", "INCOMES"},
                      {"5100", "Freight expenses", "EXPENSES"},
                      {"5200", "Fuel expenses", "EXPENSES"}});
    // Receivables debit the debtors and credit their income; payables debit their expense
    // and credit the creditors.
    const QList<QStringList> postings{{"AR", "STO001", "1100", "4100"}, {"AR", "HDL001", "1100", "4200"},
                                      {"AR", "TRN001", "1100", "4300"}, {"AR", "TRN002", "1100", "4300"},
                                      {"AP", "FRT001", "5100", "2100"}, {"AP", "FUEL01", "5200", "2100"}};
    // Each entry is ledger, transaction code, debit and credit, bound to ?1 to ?4: storage STO001
    // debits 1100 and credits 4100. These are updates, so a transaction code that is not there yet
    // is passed over without being added. One that already has a debit code keeps both its sides.
    for (const QStringList& p : postings)
        ctx.exec("UPDATE acc_trx_code SET debit_gl_code = ?3, credit_gl_code = ?4"
                 " WHERE company = 'TORVEKA' AND ledger = ?1 AND trx_code = ?2 AND debit_gl_code IS NULL",
                 {p[0], p[1], p[2], p[3]});
    addGridLayout(ctx, QStringLiteral("ACC_CODE"),
                  {{"Transaction Code", 16, "L"}, {"Description", 32, "L"}, {"Debit GL", 10, "L"},
                   {"Credit GL", 10, "L"}, {"Tax Type", 8, "C"}, {"Client", 10, "L"}});
    // The codes acc_bank_account_update checks an account's type against; CURRENT is also what the
    // next statement gives the company's accounts that have no type.
    addParameters(ctx, QStringLiteral("BANK AC TYPE"),
                  {{"CURRENT", "Current account"}, {"SAVINGS", "Savings account"}, {"FD", "Fixed deposit"}});
    ctx.exec("UPDATE acc_bank_account SET acct_type = 'CURRENT' WHERE company = 'TORVEKA' AND acct_type IS NULL", {});
    // Marks this account only while the company has no default at all. This keeps to one default
    // per company and respects a choice already made on the screen.
    ctx.exec("UPDATE acc_bank_account SET default_flag = 'Y' WHERE company = 'TORVEKA' AND bank_code = 'MBB'"
             " AND acct_no = '514011223344' AND NOT EXISTS (SELECT 1 FROM acc_bank_account d"
             " WHERE d.company = 'TORVEKA' AND d.default_flag = 'Y')",
             {});
    addGridLayout(ctx, QStringLiteral("BANK_ACCTS"),
                  {{"Bank", 8, "L"}, {"Account Name", 18, "L"}, {"Account Number", 16, "L"}, {"Type", 10, "L"},
                   {"Balance", 14, "R"}, {"Default", 7, "C"}});
    addGridLayout(ctx, QStringLiteral("EXCHANGE"),
                  {{"Foreign Currency", 16, "L"}, {"Base Unit", 10, "R"}, {"Local Currency", 15, "L"},
                   {"Exchange Rate", 14, "R"}, {"Remark", 30, "L"}});
    // Yen are quoted per hundred.
    ctx.exec("INSERT INTO parameter (param_group, param_code, param_desc, param_value, sort_seq)"
             " VALUES ('CURRENCY', 'JPY', 'Japanese Yen', '0.0305', 9) ON CONFLICT (param_group, param_code) DO NOTHING",
             {});
    // A shared rate, having a blank client. 100 yen are 3.05 ringgit, which is the same 0.0305 for
    // one yen that the currency parameter above carries. The parameter is needed as well, because
    // update_exchage_rate refuses a currency that is not among them.
    addRowsIfMissing(ctx, QStringLiteral("exchange_rate"), {"client", "from_currency", "to_currency"},
                     {"client", "from_currency", "to_currency", "base_unit", "exchange_rate", "remark"},
                     {{"", "JPY", "MYR", 100, 3.05, "Quoted per 100 yen"}});
    // Touches only shared rates without a remark, so the yen rate just added keeps its own.
    ctx.exec("UPDATE exchange_rate SET remark = 'Bank selling rate' WHERE client = '' AND remark IS NULL", {});
    addGridLayout(ctx, QStringLiteral("GL_CODE"),
                  {{"GL Account Code", 14, "L"}, {"Description", 40, "L"}, {"Account Type", 16, "L"}});
}

} // namespace

// Binds each procedure to the name it is called by, with its access and its caller rule. The names
// are strings apart from the functions, so renaming a function, even update_exchage_rate, need not
// change what callers use, while changing a string does.
void registerAccountsSetup()
{
    const Access read = Access::Read;
    const Access write = Access::Write;
    registerProcedure(QStringLiteral("acc_gl_code_get"), acc_gl_code_get, read, signedOn());
    // The number given to actor() is the position of the user argument counted from 1, while
    // makerOf counts from 0: here the user is the fourth argument, index 3. If an argument is put
    // in before the user, both numbers have to move together.
    registerProcedure(QStringLiteral("acc_gl_code_update"), acc_gl_code_update, write, actor(4));
    registerProcedure(QStringLiteral("acc_gl_code_delete"), acc_gl_code_delete, write, actor(2));
    registerProcedure(QStringLiteral("acc_trx_code_update"), acc_trx_code_update, write, actor(7));
    registerProcedure(QStringLiteral("acc_trx_code_delete"), acc_trx_code_delete, write, actor(4));
    // In the two bank account procedures the user comes first, hence 1 here against index 0 in the
    // update.
    registerProcedure(QStringLiteral("acc_bank_account_update"), acc_bank_account_update, write, actor(1));
    registerProcedure(QStringLiteral("acc_bank_account_delete"), acc_bank_account_delete, write, actor(1));
    registerProcedure(QStringLiteral("frmAccountSetup_grid_get"), frmAccountSetup_grid_get, read, signedOn());
    registerProcedure(QStringLiteral("update_exchage_rate"), update_exchage_rate, write, actor(7));
    registerProcedure(QStringLiteral("delete_exchange_rate"), delete_exchange_rate, write, actor(4));
    registerProcedure(QStringLiteral("rpt_exchange_rate"), rpt_exchange_rate, read, signedOn());
    registerInitStep(QStringLiteral("accounts set-up"), demoAccountsSetup);
}

} // namespace server::procedures
