-- Account queries and cheque reconciliation: the date the bank cashed a cheque of a bank
-- transaction (empty while the cheque is not reconciled), who recorded it and when.
ALTER TABLE acc_bank_transaction ADD COLUMN encash_date DATE;
ALTER TABLE acc_bank_transaction ADD COLUMN reconciled_by TEXT;
ALTER TABLE acc_bank_transaction ADD COLUMN reconciled_at TIMESTAMP;

-- The queries list a company's documents from a start date.
CREATE INDEX acc_ap_header_by_date ON acc_ap_header (company, ap_date, ap_reference);
CREATE INDEX debit_note_header_by_date ON debit_note_header (company, dn_date, debit_note);
CREATE INDEX credit_note_header_by_date ON credit_note_header (company, cn_date, credit_note);
CREATE INDEX acc_bank_transaction_by_cheque_date ON acc_bank_transaction (company, cheque_date, payment_ref);
