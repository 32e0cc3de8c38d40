// Procedures of the billing company profiles: the profile itself, its contact persons,
// its tax-rate lines (the rows of tax_rate whose code is a tax type) and its trade
// partners (acc_party with their payment term and currency), and the demo's company
// details. The company's read, acc_company_get, is business.cpp's.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Billing.h"
#include "server/procedures/Common.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

using platform::ResultTable;

// Ends a call with status -1, the message and an optional detail. It returns void, so a void
// procedure can write "return refuse(...)" and leave in one statement. It stops nothing by itself:
// without that return the procedure would run on into its writes.
void refuse(Context& ctx, const QString& message, const QString& detail = QString())
{
    ctx.answerStatus(-1, message, detail);
}

// Shared precondition of the procedures that hang rows on a company. The empty test comes first,
// so a blank code answers false without a query.
bool companyKnown(Context& ctx, const QString& company)
{
    return !company.isEmpty() && anyRow(ctx, "SELECT 1 FROM company WHERE company = ?1", {company});
}

// The words a trade partner's type is kept by: the codes of the parameter group
// TRADE_PARTNER (DEBTOR, CREDITOR in the demo).
bool partnerTypeKnown(Context& ctx, const QString& type)
{
    // Matches the code exactly as passed, so the caller upper-cases it first. Any code added to
    // the group becomes a valid partner type without a change here.
    return anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'TRADE_PARTNER' AND param_code = ?1", {type});
}

// acc_company_profile_update (company, name, street, building, town, country, post code,
// phone, fax, remark, user, references group, business number, GST number, GST rate N,
// street 3, state, trading currency): adds or amends the profile; the logo is uploaded on
// its own.
void acc_company_profile_update(Context& ctx, const Args& args)
{
    // There is no check that the company exists, because this call also creates one. All checks
    // stand before the single upsert, so a refused call leaves the stored profile as it was.
    const QString company = key(args, 0);
    const QString user = makerOf(ctx, args, 10);
    if (company.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify company code"));
    // The name is tested trimmed and stored trimmed, so a name of blanks alone is refused. The
    // company code goes along as the detail.
    if (args.text(1).trimmed().isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the company name."), company);
    const QVariant rate = numberOrNull(ctx, args, 14, QStringLiteral("The GST rate"));
    if (rate.toDouble() < 0 || rate.toDouble() > 100)
        return refuse(ctx, QStringLiteral("The GST rate is a percentage from 0 to 100."), args.text(14));
    // The references group may be left blank. A given one must already own at least one number
    // series in last_number_counter; being listed as a parameter code is not enough.
    const QString group = key(args, 11);
    if (!group.isEmpty() && !anyRow(ctx, "SELECT 1 FROM last_number_counter WHERE seq_group = ?1", {group}))
        return refuse(ctx, QStringLiteral("Unknown references group %1.").arg(group));
    // The company code is the only key, so a changed code makes a second company instead of
    // renaming the first. The result tells whether the row was new and picks the wording of the
    // answer.
    const bool added = ctx.upsert(QStringLiteral("company"), {"company"},
                                  Columns{{"company", company},
                                          {"company_name", args.text(1).trimmed()},
                                          {"address1", args.text(2)},
                                          {"address2", args.text(3)},
                                          {"town", args.text(4)},
                                          {"country", keyOrNull(args, 5)},
                                          {"post_code", args.text(6)},
                                          {"phone", args.text(7)},
                                          {"fax", args.text(8)},
                                          {"remark", args.text(9)},
                                          {"seq_group", keyOrNull(args, 11)},
                                          {"business_no", args.text(12)},
                                          {"gst_no", args.text(13)},
                                          {"gst_rate", rate},
                                          {"address3", args.text(15)},
                                          {"state", keyOrNull(args, 16)},
                                          {"local_currency", keyOrNull(args, 17)},
                                          {"maker", user},
                                          {"last_update", ctx.now()}});
    ctx.answerStatus(0, added ? QStringLiteral("Company %1 added.").arg(company)
                              : QStringLiteral("Company %1 updated.").arg(company));
}

// acc_company_delete (company, user): a company still carried by clients, notes, bank
// accounts, transaction codes or partners stays.
void acc_company_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    if (!companyKnown(ctx, company))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    // Each entry pairs a query taking the company as ?1 with the words that complete "It has ...".
    // A further table that refers to companies needs an entry here, or its rows would be left
    // behind by a deletion.
    static const struct {
        const char* sql;
        const char* what;
    } uses[] = {
        {"SELECT 1 FROM client WHERE company = ?1", "clients"},
        {"SELECT 1 FROM debit_note_header WHERE company = ?1", "debit notes"},
        {"SELECT 1 FROM acc_bank_account WHERE company = ?1", "bank accounts"},
        {"SELECT 1 FROM acc_trx_code WHERE company = ?1", "transaction codes"},
        {"SELECT 1 FROM acc_party WHERE company = ?1", "trade partners"},
    };
    // The first hit ends the call, so only one reason is reported: a company with both debit notes
    // and trade partners is refused for its debit notes, which stand earlier in the table.
    for (const auto& use : uses)
        if (anyRow(ctx, use.sql, {company}))
            return refuse(ctx, QStringLiteral("Company %1 is in use. Deletion not permitted.").arg(company),
                          QStringLiteral("It has %1.").arg(QLatin1String(use.what)));
    // Contacts and rates don't block the deletion but go with the company, and they go before the
    // company's own row. The rates are removed by company alone, so lines kept under a billing
    // code go as well as those under a tax type.
    ctx.remove(QStringLiteral("acc_company_contact"), {"company"}, {company});
    ctx.remove(QStringLiteral("tax_rate"), {"company"}, {company});
    ctx.remove(QStringLiteral("company"), {"company"}, {company});
    ctx.answerStatus(0, QStringLiteral("Company %1 deleted.").arg(company));
}

// acc_company_contact_get (company [, contact]): the company's contacts, or one.
void acc_company_contact_get(Context& ctx, const Args& args)
{
    // One statement serves both shapes: with the contact left blank, ?2 is NULL and the first half
    // of the OR lets every contact of the company through.
    ctx.answerQuery("SELECT contact_name, contact_title, did, email, birthday, spouse_name, remark AS Remark"
                    " FROM acc_company_contact WHERE company = ?1 AND (?2 IS NULL OR contact_name = ?2)"
                    " ORDER BY contact_name",
                    {key(args, 0), keyOrNull(args, 1)});
}

// acc_company_contact_update (company, contact, job title, DID, e-mail, birthday as typed,
// spouse, remark, user).
void acc_company_contact_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 0);
    const QString contact = key(args, 1);
    // The company is checked before the contact's name, so an unknown company is the reason given
    // when both are wrong.
    if (!companyKnown(ctx, company))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    if (contact.isEmpty())
        return refuse(ctx, QStringLiteral("Please specify the contact person."));
    // Company and contact name together are the key. Saving under a corrected name therefore adds
    // a second contact and leaves the old one, which has to be deleted separately. The birthday is
    // stored as text, with no check that it is a date.
    const bool added = ctx.upsert(QStringLiteral("acc_company_contact"), {"company", "contact_name"},
                                  Columns{{"company", company},
                                          {"contact_name", contact},
                                          {"contact_title", args.text(2)},
                                          {"did", args.text(3)},
                                          {"email", args.text(4)},
                                          {"birthday", args.text(5)},
                                          {"spouse_name", args.text(6)},
                                          {"remark", args.text(7)},
                                          {"maker", makerOf(ctx, args, 8)},
                                          {"last_update", ctx.now()}});
    ctx.answerStatus(0, added ? QStringLiteral("Contact %1 added.").arg(contact)
                              : QStringLiteral("Contact %1 updated.").arg(contact));
}

// acc_company_contact_delete (company, contact, user).
void acc_company_contact_delete(Context& ctx, const Args& args)
{
    const QString contact = key(args, 1);
    // The number of rows removed doubles as the existence test, so no query is needed beforehand;
    // 0 means that the company has no contact of that name.
    if (ctx.remove(QStringLiteral("acc_company_contact"), {"company", "contact_name"}, {key(args, 0), contact}) == 0)
        return refuse(ctx, QStringLiteral("Contact %1 does not exist.").arg(contact));
    ctx.answerStatus(0, QStringLiteral("Contact %1 deleted.").arg(contact));
}

// acc_tax_rate_detail_get (company): the tax-rate lines, by tax type and date.
void acc_tax_rate_detail_get(Context& ctx, const Args& args)
{
    // tax_rate also holds rates kept directly under a billing code. The EXISTS keeps those out of
    // this list by asking that the code be a TAX_TYPE parameter. The date kind is given for
    // valid_from, the column's name in the answer, not for effective_from, its name in the table.
    ctx.answerQuery("SELECT t.bill_code AS tax_type, t.effective_from AS valid_from, t.tax_rate"
                    " FROM tax_rate t WHERE t.company = ?1"
                    " AND EXISTS (SELECT 1 FROM parameter p WHERE p.param_group = 'TAX_TYPE'"
                    "             AND p.param_code = t.bill_code)"
                    " ORDER BY t.bill_code, t.effective_from",
                    {key(args, 0)}, {{QStringLiteral("valid_from"), ValueKind::Date}});
}

// acc_tax_rate_detail_update (user, company, NULL, tax type, valid from, rate N).
void acc_tax_rate_detail_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 1);
    const QString type = key(args, 3);
    if (!companyKnown(ctx, company))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    // This check keeps rates of plain billing codes from being written through this procedure:
    // only codes of TAX_TYPE get past it.
    if (type.isEmpty() || !anyRow(ctx, "SELECT 1 FROM parameter WHERE param_group = 'TAX_TYPE' AND param_code = ?1",
                                  {type}))
        return refuse(ctx, QStringLiteral("Please choose a tax type."), type);
    const QVariant from = dateOrNull(ctx, args, 4, QStringLiteral("The valid-from date"));
    // The date is part of the line's key, so it cannot be left out.
    if (from.isNull())
        return refuse(ctx, QStringLiteral("Please specify the valid-from date."));
    const QVariant rate = numberOrNull(ctx, args, 5, QStringLiteral("The tax rate"));
    // Unlike the GST rate of the profile, a missing rate is refused here. Without the isNull test
    // a blank would read as 0 and pass the range check.
    if (rate.isNull() || rate.toDouble() < 0 || rate.toDouble() > 100)
        return refuse(ctx, QStringLiteral("The tax rate is a percentage from 0 to 100."), args.text(5));
    // The start date belongs to the key, so a new date adds a line and the earlier rate stays for
    // earlier days; only the same company, type and date overwrite a rate. Lines have no end date:
    // each one runs until the next begins.
    ctx.upsert(QStringLiteral("tax_rate"), {"company", "bill_code", "effective_from"},
               Columns{{"company", company},
                       {"bill_code", type},
                       {"effective_from", from},
                       {"tax_rate", rate},
                       {"maker", makerOf(ctx, args, 0)},
                       {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Tax rate of %1 from %2 saved.").arg(type, from.toDate().toString(Qt::ISODate)));
}

// acc_tax_rate_detail_delete (user, company, NULL, tax type, valid from).
void acc_tax_rate_detail_delete(Context& ctx, const Args& args)
{
    const QVariant from = dateOrNull(ctx, args, 4, QStringLiteral("The valid-from date"));
    const QString type = key(args, 3);
    // The order matters: the removal stands last in the condition, so it is tried only when both
    // the date and the type are given. A missing key part and a line that isn't there get the same
    // refusal.
    if (from.isNull() || type.isEmpty()
        || ctx.remove(QStringLiteral("tax_rate"), {"company", "bill_code", "effective_from"},
                      {key(args, 1), type, from}) == 0)
        return refuse(ctx, QStringLiteral("No such tax rate line."), type);
    ctx.answerStatus(0, QStringLiteral("Tax rate of %1 from %2 deleted.").arg(type, from.toDate().toString(Qt::ISODate)));
}

// trade_partners_get (company): code, name, type, payment term, currency.
void trade_partners_get(Context& ctx, const Args& args)
{
    // Only ACTIVE partners are listed, whereas trade_partners_delete looks at no status and can
    // also remove one that this list leaves out.
    ctx.answerQuery("SELECT party_code, party_name, party_type, payment_term, currency FROM acc_party"
                    " WHERE company = ?1 AND status = 'ACTIVE' ORDER BY party_code, party_type",
                    {key(args, 0)});
}

// trade_partners_update (user, "Y", company, partner, type, payment term, currency): the
// partner's name comes from the company directory; a partner has one type at a time.
void trade_partners_update(Context& ctx, const Args& args)
{
    const QString company = key(args, 2);
    const QString partner = key(args, 3);
    // Only the type is upper-cased, so "debtor" finds the code DEBTOR. The company and partner
    // codes are used as key gives them.
    const QString type = key(args, 4).toUpper();
    if (!companyKnown(ctx, company))
        return refuse(ctx, QStringLiteral("Company %1 does not exist.").arg(company));
    // The name is copied from the directory into acc_party, so a later change in entity reaches
    // the partner only when it is saved again. A NULL here also means that the directory has no
    // such code.
    const QVariant name = ctx.scalar("SELECT entity_name FROM entity WHERE entity_code = ?1", {partner});
    if (partner.isEmpty() || name.isNull())
        return refuse(ctx, QStringLiteral("Please choose the partner from the company directory."), partner);
    if (!partnerTypeKnown(ctx, type))
        return refuse(ctx, QStringLiteral("Please choose the partner type."), type);
    // The type is part of the upsert's key, so without this delete a changed type would leave two
    // rows. Saving a DEBTOR as CREDITOR first removes the DEBTOR row, then inserts the CREDITOR
    // one. It must stay below the checks, or a refused call would already have lost the old row.
    ctx.exec("DELETE FROM acc_party WHERE company = ?1 AND party_code = ?2 AND party_type <> ?3",
             {company, partner, type});
    // Status is written as ACTIVE each time, so saving a partner that had another status brings it
    // back into the list.
    ctx.upsert(QStringLiteral("acc_party"), {"company", "party_type", "party_code"},
               Columns{{"company", company},
                       {"party_type", type},
                       {"party_code", partner},
                       {"party_name", name},
                       {"payment_term", keyOrNull(args, 5)},
                       {"currency", keyOrNull(args, 6)},
                       {"status", QStringLiteral("ACTIVE")},
                       {"maker", makerOf(ctx, args, 0)},
                       {"last_update", ctx.now()}});
    ctx.answerStatus(0, QStringLiteral("Trade partner %1 saved.").arg(partner));
}

// trade_partners_delete (user, "Y", company, partner): a partner with debit notes billed
// to it stays.
void trade_partners_delete(Context& ctx, const Args& args)
{
    const QString company = key(args, 2);
    const QString partner = key(args, 3);
    // This test comes before the existence check, so a code that has debit notes is reported as in
    // use even when it has no partner row.
    if (anyRow(ctx, "SELECT 1 FROM debit_note_header WHERE company = ?1 AND billto_code = ?2", {company, partner}))
        return refuse(ctx, QStringLiteral("Trade partner %1 is in use. Deletion not permitted.").arg(partner),
                      QStringLiteral("Debit notes are billed to it."));
    // The type is left out of the key here, so the partner goes whatever type it is kept under.
    if (ctx.remove(QStringLiteral("acc_party"), {"company", "party_code"}, {company, partner}) == 0)
        return refuse(ctx, QStringLiteral("Trade partner %1 does not exist.").arg(partner));
    ctx.answerStatus(0, QStringLiteral("Trade partner %1 deleted.").arg(partner));
}

// Fills in demo data. Its updates act only where a column is still NULL and its rates and contact
// only where missing, so a repeated run keeps values that were changed since.
void demoCompanyProfiles(Context& ctx, const InstallationOptions&)
{
    addParameters(ctx, QStringLiteral("TRADE_PARTNER"), {{"DEBTOR", "Debtor (accounts receivable)"},
                                                         {"CREDITOR", "Creditor (accounts payable)"}});
    addParameters(ctx, QStringLiteral("TAX_TYPE"), {{"TX", "Taxable purchase"}});
    // The town stands for the whole set: once it is filled, none of these columns is written
    // again, even if another of them is empty.
    ctx.exec("UPDATE company SET town = 'Kuala Lumpur', state = 'WP KUALA LUMPUR', post_code = '50450',"
             " business_no = '201501012345', gst_no = 'GST-0012345678', gst_rate = 6, local_currency = 'MYR',"
             " seq_group = 'DEFAULT' WHERE company = 'TORVEKA' AND town IS NULL",
             {});
    addRowsIfMissing(ctx, QStringLiteral("tax_rate"), {"company", "bill_code", "effective_from"},
                     {"company", "bill_code", "effective_from", "tax_rate"},
                     {{"TORVEKA", "SR", QDate(2015, 4, 1), 6}, {"TORVEKA", "TX", QDate(2015, 4, 1), 6}});
    addRowsIfMissing(ctx, QStringLiteral("acc_company_contact"), {"company", "contact_name"},
                     {"company", "contact_name", "contact_title", "did", "email"},
                     {{"TORVEKA", "NORAINI AHMAD", "Finance Manager", "+60 3 7777 1234", "noraini@torveka.example"}});
    // Here the payment term is the guard, and the currency is overwritten along with it on the
    // rows that lack a term.
    ctx.exec("UPDATE acc_party SET payment_term = '30 DAYS', currency = 'MYR' WHERE company = 'TORVEKA'"
             " AND payment_term IS NULL",
             {});
    // The titles follow the column order of acc_company_contact_get, and those of COMPANYTAX the
    // order of acc_tax_rate_detail_get. A column moved in either query has to move here too.
    addGridLayout(ctx, QStringLiteral("COMPANYCONTACT"),
                  {{"Contact Person", 20, "L"}, {"Job Title", 16, "L"}, {"DID Number", 12, "L"}, {"Email", 22, "L"},
                   {"Birthday", 10, "C"}, {"Spouse Name", 14, "L"}, {"Remarks", 20, "L"}});
    addGridLayout(ctx, QStringLiteral("COMPANYTAX"), {{"Tax Type", 10, "L"}, {"Valid From", 11, "C"},
                                                      {"Tax Rate (%)", 13, "R"}});
}

} // namespace

// Finds the rate for a billing code on a day in two steps: a rate kept under the code itself wins,
// otherwise the rate of the tax type that the code's transaction code carries. An invalid QVariant
// means that no rate applies, which a caller must tell apart from a rate of 0.
QVariant billing::billCodeTaxRate(Context& ctx, const QString& company, const QString& billCode, const QDate& day)
{
    // Picks the latest line that has begun by the day, the first day included. With a line of 6
    // from 2015-04-01, the day 2015-04-01 gives 6 and 2015-03-31 gives nothing.
    static const QByteArray inForce = "SELECT tax_rate FROM tax_rate WHERE company = ?1 AND bill_code = ?2"
                                      " AND effective_from <= ?3 ORDER BY effective_from DESC LIMIT 1";
    const QVariant own = ctx.scalar(inForce, {company, billCode, day});
    // The test is for NULL, not for zero: a code's own rate of 0 is an answer and must not fall
    // through to the tax type.
    if (!own.isNull())
        return own;
    // A code can stand in several ledgers. Rows without a tax type are skipped, and of the rest
    // the one whose ledger sorts last decides, so the result doesn't depend on row order. No row
    // gives an empty string.
    const QString taxType = ctx.scalar("SELECT tax_type FROM acc_trx_code WHERE company = ?1 AND trx_code = ?2"
                                       " AND tax_type IS NOT NULL AND tax_type <> '' ORDER BY ledger DESC LIMIT 1",
                                       {company, billCode})
                                .toString();
    return taxType.isEmpty() ? QVariant() : ctx.scalar(inForce, {company, taxType, day});
}

// Ties each procedure to the name that clients call it by, with its access and the rule for who
// may call. A procedure left out here cannot be reached by name.
void registerCompanyProfiles()
{
    const Access read = Access::Read;
    const Access write = Access::Write;
    // The number given to actor counts the user argument from one, while makerOf counts from zero:
    // 11 here goes with index 10 in the procedure. Moving the user argument means changing both.
    registerProcedure(QStringLiteral("acc_company_profile_update"), acc_company_profile_update, write, actor(11));
    registerProcedure(QStringLiteral("acc_company_delete"), acc_company_delete, write, actor(2));
    registerProcedure(QStringLiteral("acc_company_contact_get"), acc_company_contact_get, read, signedOn());
    registerProcedure(QStringLiteral("acc_company_contact_update"), acc_company_contact_update, write, actor(9));
    registerProcedure(QStringLiteral("acc_company_contact_delete"), acc_company_contact_delete, write, actor(3));
    registerProcedure(QStringLiteral("acc_tax_rate_detail_get"), acc_tax_rate_detail_get, read, signedOn());
    // In the tax-rate and trade-partner writes the user comes first, hence actor(1) and index 0;
    // in the company and contact writes the user stands at or near the end.
    registerProcedure(QStringLiteral("acc_tax_rate_detail_update"), acc_tax_rate_detail_update, write, actor(1));
    registerProcedure(QStringLiteral("acc_tax_rate_detail_delete"), acc_tax_rate_detail_delete, write, actor(1));
    registerProcedure(QStringLiteral("trade_partners_get"), trade_partners_get, read, signedOn());
    registerProcedure(QStringLiteral("trade_partners_update"), trade_partners_update, write, actor(1));
    registerProcedure(QStringLiteral("trade_partners_delete"), trade_partners_delete, write, actor(1));
    registerInitStep(QStringLiteral("company profiles"), demoCompanyProfiles);
}

} // namespace server::procedures
