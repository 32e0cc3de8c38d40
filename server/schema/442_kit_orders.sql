-- Kit orders to assemble sets: the header's further fields, the components' owner and
-- grade, the completed kits recorded against an order and posted into stock one line at
-- a time, and the clients whose kitting has been set up.
ALTER TABLE kit_order ADD COLUMN req_date DATE;
ALTER TABLE kit_order ADD COLUMN warehouse TEXT COLLATE NOCASE;
ALTER TABLE kit_order ADD COLUMN uom TEXT COLLATE NOCASE;
ALTER TABLE kit_order ADD COLUMN grade TEXT COLLATE NOCASE;
ALTER TABLE kit_order ADD COLUMN owner TEXT COLLATE NOCASE;
ALTER TABLE kit_order ADD COLUMN pack_station TEXT COLLATE NOCASE;
ALTER TABLE kit_order ADD COLUMN remark TEXT;
ALTER TABLE kit_order ADD COLUMN qty_completed NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE kit_order ADD COLUMN wo_no TEXT COLLATE NOCASE;
ALTER TABLE kit_order_line ADD COLUMN owner TEXT COLLATE NOCASE;
ALTER TABLE kit_order_line ADD COLUMN grade TEXT COLLATE NOCASE;

CREATE TABLE kit_order_set (
    client          TEXT NOT NULL COLLATE NOCASE,
    order_no        TEXT NOT NULL COLLATE NOCASE,
    line_no         INTEGER NOT NULL,
    pallet          TEXT COLLATE NOCASE,
    location        TEXT COLLATE NOCASE,
    uom             TEXT COLLATE NOCASE,
    qty             NUMERIC NOT NULL DEFAULT 0,
    grade           TEXT COLLATE NOCASE,
    batch_no        TEXT,
    lot_no          TEXT,
    country         TEXT,
    expiry_date     DATE,
    production_date DATE,
    voucher_ref     TEXT,
    voucher_date    DATE,
    status          TEXT NOT NULL DEFAULT 'OPEN',
    maker           TEXT COLLATE NOCASE,
    last_update     TIMESTAMP,
    PRIMARY KEY (client, order_no, line_no)
);

CREATE TABLE kitting_setup (
    client     TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    maker      TEXT COLLATE NOCASE,
    created_at TIMESTAMP
);
