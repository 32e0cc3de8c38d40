-- A payment reference drawn is checked against every company's bank transactions.
CREATE INDEX acc_bank_transaction_by_payment ON acc_bank_transaction (payment_ref);
