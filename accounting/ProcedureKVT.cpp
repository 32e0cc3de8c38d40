/*
 * Fills combo boxes with fixed account types or with what the server holds on a company's bank
 * accounts. Both bank lists send the same procedure call and differ in the column they read and in
 * whether repeats are dropped. Nothing is kept between calls, so each fill replaces the box's
 * entries with a fresh read.
 */
#include "accounting/ProcedureKVT.h"

#include "billing/BillingShared.h"
#include "controls/ComboBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/ListSearch.h"
#include "framework/Messages.h"

namespace accounting {

namespace {

QString bankAccountCall(const QString& company, const QString& bank)
{
    return billing::call(QStringLiteral("acc_bank_account_get"), {billing::C(company), billing::C(bank)});
}

void selectFirst(controls::ComboBox* combo)
{
    // Index -1 means no selection; index 0 would name an entry an empty box does not have.
    combo->setListIndex(combo->ListCount() > 0 ? 0 : -1);
}

} // namespace

void Load_AccountType(controls::ComboBox* combo)
{
    combo->Clear();
    for (const char* type : {"ASSETS_CURRENT", "ASSETS_FIXED", "LIABILITY", "CAPITAL", "EXPENSES", "INCOMES"})
        combo->AddItem(QString::fromLatin1(type));
    combo->setListIndex(0);
}

void Load_BankCode(controls::ComboBox* combo, const QString& company, const QString& bank)
{
    if (company.trimmed().isEmpty())
        return;
    combo->Clear();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(bankAccountCall(company, bank));
    // A failed call and an empty result end alike here: an empty box with nothing selected.
    if (!rs || rs->Eof()) {
        combo->setListIndex(-1);
        return;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString code = rs->Text(QStringLiteral("bank_code"));
        // The rows are those of accounts, so a bank with several can come back repeatedly: rows A,
        // A, B give the entries A, B.
        if (Find_List_Index(code, combo, false) < 0)
            combo->AddItem(code);
    }
    selectFirst(combo);
}

void Load_BankAccount(controls::ComboBox* combo, const QString& company, const QString& bank)
{
    combo->Clear();
    const QString text = bankAccountCall(company, bank);
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs) {
        // ExecuteSQL has logged the database's error; this names the list and the bank.
        Log_Error(QStringLiteral("Procedures.Load_BankAccount(%1,%2)").arg(combo->objectName(), bank), text, 0,
                  QStringLiteral("The bank's accounts could not be read."), QStringLiteral("ProcedureKVT"));
        return;
    }
    for (; !rs->Eof(); rs->MoveNext())
        combo->AddItem(rs->Text(QStringLiteral("acct_no")));
    selectFirst(combo);
}

} // namespace accounting
