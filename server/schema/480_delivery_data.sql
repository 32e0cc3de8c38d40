-- The shipment data and delivery address of one delivery order as amended after despatch
-- (the delivery-order information pop-up). Until `data_amended` is 1 the delivery order
-- shows its sales order's own values; from then on its own, emptied ones included.
ALTER TABLE delivery_order ADD COLUMN data_amended INTEGER NOT NULL DEFAULT 0;
ALTER TABLE delivery_order ADD COLUMN shipment_no TEXT;
ALTER TABLE delivery_order ADD COLUMN ship_mode TEXT;
ALTER TABLE delivery_order ADD COLUMN vessel TEXT;
ALTER TABLE delivery_order ADD COLUMN carrier TEXT;
ALTER TABLE delivery_order ADD COLUMN awb_no TEXT;
ALTER TABLE delivery_order ADD COLUMN bl_no TEXT;
ALTER TABLE delivery_order ADD COLUMN container TEXT;
ALTER TABLE delivery_order ADD COLUMN vehicle TEXT;
ALTER TABLE delivery_order ADD COLUMN driver TEXT;
ALTER TABLE delivery_order ADD COLUMN recipient TEXT;
ALTER TABLE delivery_order ADD COLUMN recipient_id TEXT;
ALTER TABLE delivery_order ADD COLUMN remark TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_code TEXT COLLATE NOCASE;
ALTER TABLE delivery_order ADD COLUMN dlvr_to TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_street TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_bldg TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_street3 TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_town TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_state TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_country TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_postcode TEXT;
ALTER TABLE delivery_order ADD COLUMN dlvr_phone TEXT;

-- The PDF copies of a sales order's despatch documents: their full paths joined by ";",
-- as the despatch screen last filed them; the delivery advice mails them.
ALTER TABLE sales_order ADD COLUMN ext_doc_attach TEXT;

-- The dimensions and weight of a despatch pallet given when goods were repacked onto it.
CREATE TABLE despatch_pallet (
    client      TEXT NOT NULL COLLATE NOCASE,
    sales_order TEXT NOT NULL COLLATE NOCASE,
    pallet      TEXT NOT NULL COLLATE NOCASE,
    height      NUMERIC,
    depth       NUMERIC,
    width       NUMERIC,
    weight      NUMERIC,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, sales_order, pallet)
);
