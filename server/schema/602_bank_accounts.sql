-- A billing company's bank accounts as the accounts set-up keeps them: the account's type
-- (a code of the parameter group BANK AC TYPE) and the company's default account.

ALTER TABLE acc_bank_account ADD COLUMN acct_type TEXT;
ALTER TABLE acc_bank_account ADD COLUMN default_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE acc_bank_account ADD COLUMN maker TEXT;
ALTER TABLE acc_bank_account ADD COLUMN last_update TIMESTAMP;
