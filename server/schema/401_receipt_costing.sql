-- Receipt costing: what the goods of one receipt cost. Product lines made from the
-- receipt's lines and service charges, each in its invoice currency with the rate to the
-- receipt's local currency; posting closes the costing.
CREATE TABLE receipt_costing (
    client           TEXT NOT NULL COLLATE NOCASE,
    receipt_no       TEXT NOT NULL COLLATE NOCASE,
    line_no          INTEGER NOT NULL,
    code_type        TEXT NOT NULL COLLATE NOCASE,
    cost_code        TEXT NOT NULL COLLATE NOCASE,
    grade            TEXT,
    uom              TEXT COLLATE NOCASE,
    qty              NUMERIC NOT NULL DEFAULT 0,
    invoice_currency TEXT COLLATE NOCASE,
    unit_cost        NUMERIC NOT NULL DEFAULT 0,
    exchange_rate    NUMERIC NOT NULL DEFAULT 1,
    doc_ref          TEXT,
    maker            TEXT,
    last_update      TIMESTAMP,
    PRIMARY KEY (client, receipt_no, line_no)
);

-- The receipt's local currency of costing and whether its costing is posted.
ALTER TABLE receipt_header ADD COLUMN costing_currency TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN costing_status TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN costing_posted_by TEXT;
ALTER TABLE receipt_header ADD COLUMN costing_posted_at TIMESTAMP;
