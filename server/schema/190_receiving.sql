-- Goods receipts: the header, the lines of a receipt (one pallet each; pallets are stored
-- with the pallet suffix), the pallets the carrier brought with the goods (one movement per
-- receipt and pallet type).

-- One row per receipt: its header fields (`reference_no` holds the document reference),
-- location assignment and flags, put-away operator, transport documents, customs, the
-- customer goods come back from, and who made it. The real-time monitor counts receipts by
-- status and warehouse.
CREATE TABLE receipt_header (
    client           TEXT NOT NULL COLLATE NOCASE,
    receipt_no       TEXT NOT NULL COLLATE NOCASE,
    warehouse        TEXT COLLATE NOCASE,
    receipt_type     TEXT COLLATE NOCASE,
    status           TEXT NOT NULL DEFAULT 'ASN ENTRY' COLLATE NOCASE,
    supplier         TEXT COLLATE NOCASE,
    reference_no     TEXT,
    receipt_date     DATE,
    created_at       TIMESTAMP,
    maker            TEXT,
    last_update      TIMESTAMP,
    loc_assign_flag  TEXT NOT NULL DEFAULT 'SYSTEM',
    asn_flag         TEXT NOT NULL DEFAULT 'N',
    rf_flag          TEXT NOT NULL DEFAULT 'N',
    putaway_operator TEXT COLLATE NOCASE,
    zone             TEXT COLLATE NOCASE,
    client_po_no     TEXT COLLATE NOCASE,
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
    debit_note       TEXT,
    client_so_no     TEXT COLLATE NOCASE,
    container        TEXT COLLATE NOCASE,
    seal_id          TEXT,
    vehicle          TEXT,
    trucker          TEXT COLLATE NOCASE,
    checked_in_at    TIMESTAMP,
    created_by       TEXT,
    PRIMARY          KEY (client, receipt_no)
);
CREATE INDEX receipt_header_by_status ON receipt_header (status, warehouse, client);
CREATE INDEX receipt_header_by_reference ON receipt_header (client, reference_no);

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
    -- The customer's sales order a break-bulk line was packed for; empty otherwise.
    sales_order    TEXT COLLATE NOCASE,
    putaway_by     TEXT,
    putaway_at     TIMESTAMP,
    created_by     TEXT,
    created_at     TIMESTAMP,
    updated_by     TEXT,
    updated_at     TIMESTAMP,
    PRIMARY KEY (client, receipt_no, line_no)
);
CREATE INDEX receipt_detail_by_pallet ON receipt_detail (pallet_no);
CREATE INDEX receipt_detail_by_sales_order ON receipt_detail (client, sales_order, item_no);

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

