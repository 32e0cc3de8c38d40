-- The sales-order entry screen's header fields, the load summaries picked orders go out
-- under and the lines of their delivery orders (the delivery orders themselves are the
-- shared table of 340).

-- The header as the entry screen keeps it: delivery and billing addresses, shipping,
-- customs and billing details, the instructions of the extension record and the dates
-- the warehouse writes as the order moves on. The customer's purchase-order number is
-- the order's customer_ref.
ALTER TABLE sales_order ADD COLUMN customer_name TEXT;
ALTER TABLE sales_order ADD COLUMN contact TEXT;
ALTER TABLE sales_order ADD COLUMN telephone TEXT;
ALTER TABLE sales_order ADD COLUMN fax TEXT;
ALTER TABLE sales_order ADD COLUMN bill_to TEXT;
ALTER TABLE sales_order ADD COLUMN bill_street TEXT;
ALTER TABLE sales_order ADD COLUMN bill_bldg TEXT;
ALTER TABLE sales_order ADD COLUMN bill_street3 TEXT;
ALTER TABLE sales_order ADD COLUMN bill_town TEXT;
ALTER TABLE sales_order ADD COLUMN bill_state TEXT;
ALTER TABLE sales_order ADD COLUMN bill_country TEXT;
ALTER TABLE sales_order ADD COLUMN bill_postcode TEXT;
ALTER TABLE sales_order ADD COLUMN payment_term TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_code TEXT COLLATE NOCASE;
ALTER TABLE sales_order ADD COLUMN dlvr_to TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_street TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_bldg TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_street3 TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_town TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_state TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_country TEXT;
ALTER TABLE sales_order ADD COLUMN dlvr_postcode TEXT;
ALTER TABLE sales_order ADD COLUMN invoice_no TEXT COLLATE NOCASE;
ALTER TABLE sales_order ADD COLUMN consignment_no TEXT;
ALTER TABLE sales_order ADD COLUMN full_pick_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE sales_order ADD COLUMN backorder TEXT NOT NULL DEFAULT 'N';
ALTER TABLE sales_order ADD COLUMN priority INTEGER NOT NULL DEFAULT 50;
ALTER TABLE sales_order ADD COLUMN shipment_no TEXT COLLATE NOCASE;
ALTER TABLE sales_order ADD COLUMN ship_mode TEXT;
ALTER TABLE sales_order ADD COLUMN vessel TEXT;
ALTER TABLE sales_order ADD COLUMN etd DATE;
ALTER TABLE sales_order ADD COLUMN awb_no TEXT;
ALTER TABLE sales_order ADD COLUMN hawb_no TEXT;
ALTER TABLE sales_order ADD COLUMN bl_no TEXT;
ALTER TABLE sales_order ADD COLUMN carrier TEXT;
ALTER TABLE sales_order ADD COLUMN container TEXT;
ALTER TABLE sales_order ADD COLUMN vehicle TEXT;
ALTER TABLE sales_order ADD COLUMN route TEXT;
ALTER TABLE sales_order ADD COLUMN dlvry_stop INTEGER;
ALTER TABLE sales_order ADD COLUMN despatch TEXT COLLATE NOCASE;
ALTER TABLE sales_order ADD COLUMN remarks TEXT;
ALTER TABLE sales_order ADD COLUMN custom_type TEXT;
ALTER TABLE sales_order ADD COLUMN custom_permit_no TEXT;
ALTER TABLE sales_order ADD COLUMN service_nonbillable TEXT NOT NULL DEFAULT 'N';
ALTER TABLE sales_order ADD COLUMN pick_date DATE;
ALTER TABLE sales_order ADD COLUMN voyage_no TEXT;
ALTER TABLE sales_order ADD COLUMN seal_id TEXT;
ALTER TABLE sales_order ADD COLUMN required_date DATE;
ALTER TABLE sales_order ADD COLUMN num_trip INTEGER;
ALTER TABLE sales_order ADD COLUMN udf1 TEXT;
ALTER TABLE sales_order ADD COLUMN udf2 TEXT;
ALTER TABLE sales_order ADD COLUMN udf3 TEXT;
ALTER TABLE sales_order ADD COLUMN udf4 TEXT;
ALTER TABLE sales_order ADD COLUMN udf5 TEXT;
ALTER TABLE sales_order ADD COLUMN picking_instruction TEXT;
ALTER TABLE sales_order ADD COLUMN packing_instruction TEXT;
ALTER TABLE sales_order ADD COLUMN delivery_instruction TEXT;
ALTER TABLE sales_order ADD COLUMN custom_text1 TEXT;
ALTER TABLE sales_order ADD COLUMN custom_text2 TEXT;
ALTER TABLE sales_order ADD COLUMN delivery_term TEXT;
ALTER TABLE sales_order ADD COLUMN customer_vat_id TEXT;
ALTER TABLE sales_order ADD COLUMN host_invoice TEXT;
ALTER TABLE sales_order ADD COLUMN debit_note TEXT;
ALTER TABLE sales_order ADD COLUMN picked_by TEXT;
ALTER TABLE sales_order ADD COLUMN picked_date TIMESTAMP;
ALTER TABLE sales_order ADD COLUMN date_packed TIMESTAMP;
ALTER TABLE sales_order ADD COLUMN date_do_print TIMESTAMP;
ALTER TABLE sales_order ADD COLUMN date_despatched TIMESTAMP;
ALTER TABLE sales_order ADD COLUMN date_closed TIMESTAMP;
ALTER TABLE sales_order ADD COLUMN do_no TEXT COLLATE NOCASE;
ALTER TABLE sales_order ADD COLUMN works_order TEXT COLLATE NOCASE;
CREATE INDEX sales_order_by_reference ON sales_order (client, doc_ref);

-- The quantity of a line that pick tasks cover, and what its picks confirmed.
ALTER TABLE sales_order_line ADD COLUMN qty_allocated NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE sales_order_line ADD COLUMN qty_picked NUMERIC NOT NULL DEFAULT 0;

-- The class of an order type: what the release does beyond the picks (a RETAIL order
-- gets its delivery order at once).
ALTER TABLE order_type ADD COLUMN order_class TEXT COLLATE NOCASE;

-- The load summary a delivery order goes out under: one load reference, the orders on
-- it (an order alone is a load of one order, under its own number as the reference).
-- The shipping details its delivery orders were generated with are the load's.
CREATE TABLE load_summary (
    load_ref         TEXT NOT NULL COLLATE NOCASE,
    client           TEXT NOT NULL COLLATE NOCASE,
    sales_order      TEXT NOT NULL COLLATE NOCASE,
    warehouse        TEXT COLLATE NOCASE,
    carrier          TEXT,
    container        TEXT,
    vehicle          TEXT,
    route            TEXT,
    etd              DATE,
    ship_mode        TEXT,
    vessel           TEXT,
    voyage_no        TEXT,
    awb_no           TEXT,
    hawb_no          TEXT,
    bl_no            TEXT,
    custom_type      TEXT,
    custom_permit_no TEXT,
    maker            TEXT,
    last_update      TIMESTAMP,
    PRIMARY KEY (load_ref, client, sales_order)
);

-- The lines a delivery order carries: what the picks of each order line confirmed.
CREATE TABLE delivery_order_line (
    client         TEXT NOT NULL COLLATE NOCASE,
    delivery_order TEXT NOT NULL COLLATE NOCASE,
    line_no        INTEGER NOT NULL,
    item_no        TEXT NOT NULL COLLATE NOCASE,
    qty            NUMERIC NOT NULL,
    unit_price     NUMERIC,
    PRIMARY KEY (client, delivery_order, line_no)
);

