-- Goods receipts: the lines of a receipt (one pallet each; pallets are stored with the
-- pallet suffix), the pallets the carrier brought with the goods (one movement per receipt
-- and pallet type). The header is the shared receipt_header, which 349 extends.

CREATE TABLE receipt_detail (
    client         TEXT NOT NULL COLLATE NOCASE,
    receipt_no     TEXT NOT NULL COLLATE NOCASE,
    line_no        INTEGER NOT NULL,
    client_po_no   TEXT COLLATE NOCASE,
    pallet_no      TEXT COLLATE NOCASE,
    location       TEXT COLLATE NOCASE,
    item_no        TEXT NOT NULL COLLATE NOCASE,
    input_uom      TEXT COLLATE NOCASE,
    input_qty      NUMERIC NOT NULL DEFAULT 0,
    base_qty       NUMERIC NOT NULL DEFAULT 0,
    grade          TEXT,
    lot_no         TEXT,
    batch_no       TEXT,
    supplier       TEXT,
    owner          TEXT,
    expiry_date    DATE,
    prod_date      DATE,
    receipt_date   TIMESTAMP,
    item_size      TEXT,
    item_color     TEXT,
    item_class     TEXT,
    origin_country TEXT,
    ppq_packing    TEXT,
    ppq_qty        NUMERIC,
    width          NUMERIC,
    depth          NUMERIC,
    height         NUMERIC,
    weight         NUMERIC,
    currency       TEXT,
    unit_cost      NUMERIC,
    udf1           TEXT,
    udf2           TEXT,
    udf3           TEXT,
    udf4           TEXT,
    udf5           TEXT,
    status         TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    custom_lot     TEXT,
    catch_weight   NUMERIC,
    line_remark    TEXT,
    putaway_by     TEXT,
    putaway_at     TIMESTAMP,
    created_by     TEXT,
    created_at     TIMESTAMP,
    updated_by     TEXT,
    updated_at     TIMESTAMP,
    PRIMARY KEY (client, receipt_no, line_no)
);
CREATE INDEX receipt_detail_by_pallet ON receipt_detail (pallet_no);

CREATE TABLE receipt_pallet_movement (
    client      TEXT NOT NULL COLLATE NOCASE,
    receipt_no  TEXT NOT NULL COLLATE NOCASE,
    pallet_type TEXT NOT NULL COLLATE NOCASE,
    movement    TEXT NOT NULL,
    qty         NUMERIC NOT NULL DEFAULT 0,
    maker       TEXT,
    updated_at  TIMESTAMP,
    PRIMARY KEY (client, receipt_no, pallet_type)
);

