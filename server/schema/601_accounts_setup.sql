-- The accounts set-up: the general-ledger codes (chart of accounts, shared by every
-- company) and the ledger codes a transaction code posts to.

CREATE TABLE acc_gl_code (
    gl_code      TEXT PRIMARY KEY COLLATE NOCASE,
    descr        TEXT,
    account_type TEXT NOT NULL,   -- ASSETS_CURRENT ASSETS_FIXED LIABILITY CAPITAL EXPENSES INCOMES
    status       TEXT NOT NULL DEFAULT 'ACTIVE',
    maker        TEXT,
    last_update  TIMESTAMP
);

ALTER TABLE acc_trx_code ADD COLUMN debit_gl_code TEXT;
ALTER TABLE acc_trx_code ADD COLUMN credit_gl_code TEXT;
ALTER TABLE acc_trx_code ADD COLUMN maker TEXT;
ALTER TABLE acc_trx_code ADD COLUMN last_update TIMESTAMP;
