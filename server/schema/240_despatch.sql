-- Despatch of picked sales orders: the trip a load summary travels on, the pallets
-- checked onto it and the proof of delivery of its delivery orders (the truck of a load
-- is its load_reference row).

-- The load's driver and the remark the despatch clerk sends with its pallets.
ALTER TABLE load_summary ADD COLUMN driver TEXT;
ALTER TABLE load_summary ADD COLUMN remark TEXT;

-- The load a picked line's pallet was checked onto by the last pallet update (NULL:
-- not checked onto any load).
ALTER TABLE sales_order_line ADD COLUMN despatch_load TEXT COLLATE NOCASE;

-- Proof of delivery of an order: a delivery order ("DO") or a transport order ("TO");
-- the orders themselves are the shared tables made later in the schema's order.
CREATE TABLE delivery_confirmation (
    client              TEXT NOT NULL COLLATE NOCASE,
    order_kind          TEXT NOT NULL COLLATE NOCASE,
    order_no            TEXT NOT NULL COLLATE NOCASE,
    delivered_at        TIMESTAMP,
    invoice_no          TEXT,
    invoice_date        DATE,
    recipient           TEXT,
    recipient_id        TEXT,
    remark              TEXT,
    service_nonbillable TEXT NOT NULL DEFAULT 'N',
    maker               TEXT,
    last_update         TIMESTAMP,
    PRIMARY KEY (client, order_kind, order_no)
);

-- The batch pick a sales order was gathered under at the console before its release.
ALTER TABLE sales_order ADD COLUMN batch_pick_ref TEXT COLLATE NOCASE;
