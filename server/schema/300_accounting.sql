-- Accounting: what posting, reversing and paying a debit note record, the billing
-- companies' bank accounts and the bank transactions (deposits and withdrawals) that pay
-- the documents. The debit notes themselves are the tables of script 290.

-- Who posted a note and who last reversed its posting, and when.
ALTER TABLE debit_note_header ADD COLUMN posted_by TEXT;
ALTER TABLE debit_note_header ADD COLUMN posted_at TIMESTAMP;
ALTER TABLE debit_note_header ADD COLUMN reversed_by TEXT;
ALTER TABLE debit_note_header ADD COLUMN reversed_at TIMESTAMP;

-- A billing company's account at a bank; balance moves with every posted transaction.
CREATE TABLE acc_bank_account (
    company    TEXT NOT NULL COLLATE NOCASE,
    bank_code  TEXT NOT NULL COLLATE NOCASE,
    acct_no    TEXT NOT NULL COLLATE NOCASE,
    acct_name  TEXT,
    currency   TEXT COLLATE NOCASE,
    balance    NUMERIC NOT NULL DEFAULT 0,
    status     TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (company, bank_code, acct_no)
);

-- One cheque or transfer into (DEPOSIT) or out of (WITHDRAWAL) a company's bank account.
-- Status DATA ENTRY until posted against its document (document_ref), then POSTED.
CREATE TABLE acc_bank_transaction (
    company       TEXT NOT NULL COLLATE NOCASE,
    payment_ref   TEXT NOT NULL COLLATE NOCASE,
    bank_code     TEXT NOT NULL COLLATE NOCASE,
    acct_no       TEXT NOT NULL COLLATE NOCASE,
    trx_type      TEXT NOT NULL COLLATE NOCASE,
    cheque_no     TEXT,
    cheque_date   DATE,
    doc_amount    NUMERIC NOT NULL DEFAULT 0,
    pay_code      TEXT COLLATE NOCASE,
    pay_bank      TEXT COLLATE NOCASE,
    pay_name      TEXT,
    currency      TEXT COLLATE NOCASE,
    cheque_amount NUMERIC NOT NULL DEFAULT 0,
    remark        TEXT,
    status        TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    document_ref  TEXT COLLATE NOCASE,
    posted_by     TEXT,
    posted_at     TIMESTAMP,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (company, payment_ref)
);
CREATE INDEX acc_bank_transaction_by_document ON acc_bank_transaction (company, document_ref);
