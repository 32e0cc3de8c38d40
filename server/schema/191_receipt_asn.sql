-- Advance shipping notices: the lines a notice announces (a notice's header is a
-- receipt_master row with asn_flag 'Y'), with the stock attributes the goods will carry.

CREATE TABLE receipt_asn_detail (
    client         TEXT NOT NULL COLLATE NOCASE,
    receipt_no     TEXT NOT NULL COLLATE NOCASE,
    line_no        INTEGER NOT NULL,
    client_po_no   TEXT COLLATE NOCASE,
    item_no        TEXT NOT NULL COLLATE NOCASE,
    uom            TEXT COLLATE NOCASE,
    qty            NUMERIC NOT NULL DEFAULT 0,
    currency       TEXT,
    unit_cost      NUMERIC,
    grade          TEXT,
    lot_no         TEXT,
    batch_no       TEXT,
    supplier       TEXT,
    owner          TEXT,
    expiry_date    DATE,
    prod_date      DATE,
    item_size      TEXT,
    item_color     TEXT,
    item_class     TEXT,
    origin_country TEXT,
    ppq_packing    TEXT,
    ppq_qty        NUMERIC,
    line_remark    TEXT,
    status         TEXT NOT NULL DEFAULT 'ASN ENTRY' COLLATE NOCASE,
    maker          TEXT,
    updated_at     TIMESTAMP,
    PRIMARY KEY (client, receipt_no, line_no)
);
