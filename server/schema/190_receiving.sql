-- Goods receipts: the receipt header, its lines (one pallet each; pallets are stored with
-- the pallet suffix), the pallets the carrier brought with the goods (one movement per
-- receipt and pallet type), and the fields the receipt header reads from purchase orders
-- and import shipments.

CREATE TABLE receipt_master (
    client           TEXT NOT NULL COLLATE NOCASE,
    receipt_no       TEXT NOT NULL COLLATE NOCASE,
    receipt_type     TEXT COLLATE NOCASE,
    loc_assign_flag  TEXT NOT NULL DEFAULT 'SYSTEM',
    asn_flag         TEXT NOT NULL DEFAULT 'N',
    rf_flag          TEXT NOT NULL DEFAULT 'N',
    receipt_date     TIMESTAMP,
    putaway_operator TEXT COLLATE NOCASE,
    status           TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    warehouse        TEXT COLLATE NOCASE,
    zone             TEXT COLLATE NOCASE,
    client_po_no     TEXT COLLATE NOCASE,
    supplier         TEXT COLLATE NOCASE,
    shipment_no      TEXT COLLATE NOCASE,
    ship_mode        TEXT,
    awb_no           TEXT,
    hawb_no          TEXT,
    bl_no            TEXT,
    vessel           TEXT,
    voyage_no        TEXT,
    eta              DATE,
    custom_type      TEXT,
    custom_permit_no TEXT,
    customer         TEXT COLLATE NOCASE,
    remarks          TEXT,
    receipt_station  TEXT COLLATE NOCASE,
    carrier          TEXT COLLATE NOCASE,
    receipt_ref_no   TEXT COLLATE NOCASE,
    debit_note       TEXT,
    client_so_no     TEXT COLLATE NOCASE,
    container        TEXT COLLATE NOCASE,
    seal_id          TEXT,
    vehicle          TEXT,
    trucker          TEXT COLLATE NOCASE,
    checked_in_at    TIMESTAMP,
    created_by       TEXT,
    created_at       TIMESTAMP,
    updated_by       TEXT,
    updated_at       TIMESTAMP,
    PRIMARY KEY (client, receipt_no)
);
CREATE INDEX receipt_master_by_status ON receipt_master (client, status);
CREATE INDEX receipt_master_by_ref ON receipt_master (client, receipt_ref_no);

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

ALTER TABLE purchase_order ADD COLUMN remarks TEXT;
ALTER TABLE purchase_order ADD COLUMN transport_mode TEXT;

ALTER TABLE shipment ADD COLUMN supplier TEXT;
ALTER TABLE shipment ADD COLUMN awb_no TEXT;
ALTER TABLE shipment ADD COLUMN hawb_no TEXT;
ALTER TABLE shipment ADD COLUMN bl_no TEXT;
ALTER TABLE shipment ADD COLUMN remarks TEXT;
