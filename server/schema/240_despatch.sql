-- Despatch of picked sales orders: the trip a load summary travels on, the pallets
-- checked onto it, the truck record of the load and the proof of delivery of its
-- delivery orders.

-- The load's driver and the remark the despatch clerk sends with its pallets.
ALTER TABLE load_summary ADD COLUMN driver TEXT;
ALTER TABLE load_summary ADD COLUMN remark TEXT;

-- The load a picked line's pallet was checked onto by the last pallet update (NULL:
-- not checked onto any load).
ALTER TABLE sales_order_line ADD COLUMN despatch_load TEXT COLLATE NOCASE;

-- The truck a load went out on, written before its manifest, carrier order and summary.
CREATE TABLE truck_load (
    load_ref      TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    client        TEXT COLLATE NOCASE,
    warehouse     TEXT COLLATE NOCASE,
    carrier       TEXT,
    container     TEXT,
    route         TEXT,
    vehicle       TEXT,
    driver        TEXT,
    load_kind     TEXT,
    despatch_date DATE,
    maker         TEXT,
    last_update   TIMESTAMP
);

-- Proof of delivery of a delivery order (the delivery orders themselves are the shared
-- table of 340, made later in the schema's order).
CREATE TABLE delivery_confirmation (
    client         TEXT NOT NULL COLLATE NOCASE,
    delivery_order TEXT NOT NULL COLLATE NOCASE,
    delivered_date DATE,
    received_by    TEXT,
    remark         TEXT,
    pallet_type    TEXT,
    pallet_qty     NUMERIC,
    maker          TEXT,
    last_update    TIMESTAMP,
    PRIMARY KEY (client, delivery_order)
);
