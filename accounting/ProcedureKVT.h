#pragma once
// The accounting module's list fillers: the general-ledger account types and a billing
// company's bank codes and account numbers, into whatever combo box a screen gives.

#include <QString>

namespace controls {
class ComboBox;
}

namespace accounting {

// The six account types, the first selected.
void Load_AccountType(controls::ComboBox* combo);

// The company's bank codes, each once in the server's order ("acc_bank_account_get"
// company, bank), the first selected. A blank company leaves the box as it was.
void Load_BankCode(controls::ComboBox* combo, const QString& company, const QString& bank);

// The company's account numbers at the bank, the first selected. A failed call is
// logged under "Procedures.Load_BankAccount(<box>,<bank>)" and leaves the box empty.
void Load_BankAccount(controls::ComboBox* combo, const QString& company, const QString& bank);

} // namespace accounting
