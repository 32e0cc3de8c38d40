-- An invoice's amount and payment state. Invoices are numbered on their delivery orders
-- (delivery_order.invoice_no); this row holds the amount billed and, once a customer's
-- cheque pays it, the bank, the cheque and who posted the payment. An invoice without a
-- row is unpaid, its amount the priced lines of its delivery orders' sales orders.
CREATE TABLE invoice_payment (
    client      TEXT NOT NULL COLLATE NOCASE,
    invoice_no  TEXT NOT NULL COLLATE NOCASE,
    customer    TEXT COLLATE NOCASE,
    amount      NUMERIC NOT NULL DEFAULT 0,
    status      TEXT NOT NULL DEFAULT 'UNPAID' COLLATE NOCASE,
    bank_code   TEXT COLLATE NOCASE,
    cheque_no   TEXT,
    paid_amount NUMERIC,
    paid_by     TEXT,
    paid_at     TIMESTAMP,
    PRIMARY KEY (client, invoice_no)
);
