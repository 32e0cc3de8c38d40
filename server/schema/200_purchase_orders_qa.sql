-- Purchase orders with their shipping data and lines, the suppliers' full addresses, and
-- the quality-hold record of a product. A held stock line carries grade 'QA' and the
-- stock status 'QA HOLD', so that it no longer counts as available.

ALTER TABLE purchase_order ADD COLUMN order_type TEXT COLLATE NOCASE;
ALTER TABLE purchase_order ADD COLUMN payment_term TEXT;
ALTER TABLE purchase_order ADD COLUMN supplier_name TEXT;
ALTER TABLE purchase_order ADD COLUMN street TEXT;
ALTER TABLE purchase_order ADD COLUMN bldg TEXT;
ALTER TABLE purchase_order ADD COLUMN street3 TEXT;
ALTER TABLE purchase_order ADD COLUMN town TEXT;
ALTER TABLE purchase_order ADD COLUMN state TEXT;
ALTER TABLE purchase_order ADD COLUMN country TEXT;
ALTER TABLE purchase_order ADD COLUMN post_code TEXT;
ALTER TABLE purchase_order ADD COLUMN contact TEXT;
ALTER TABLE purchase_order ADD COLUMN phone TEXT;
ALTER TABLE purchase_order ADD COLUMN fax TEXT;
ALTER TABLE purchase_order ADD COLUMN transport_mode TEXT;
ALTER TABLE purchase_order ADD COLUMN carrier TEXT;
ALTER TABLE purchase_order ADD COLUMN ship_instruction TEXT;
ALTER TABLE purchase_order ADD COLUMN request_by TEXT;
ALTER TABLE purchase_order ADD COLUMN bank_code TEXT;
ALTER TABLE purchase_order ADD COLUMN lc_reqd_date DATE;
ALTER TABLE purchase_order ADD COLUMN lc_issue_date DATE;
ALTER TABLE purchase_order ADD COLUMN lc_expiry DATE;
ALTER TABLE purchase_order ADD COLUMN vessel TEXT;
ALTER TABLE purchase_order ADD COLUMN num_container INTEGER;
ALTER TABLE purchase_order ADD COLUMN ship_from TEXT;
ALTER TABLE purchase_order ADD COLUMN ship_to TEXT;
ALTER TABLE purchase_order ADD COLUMN etd DATE;
ALTER TABLE purchase_order ADD COLUMN eta DATE;
ALTER TABLE purchase_order ADD COLUMN remarks TEXT;
ALTER TABLE purchase_order ADD COLUMN remarks2 TEXT;
ALTER TABLE purchase_order ADD COLUMN last_receipt TIMESTAMP;
ALTER TABLE purchase_order ADD COLUMN received_by TEXT;
ALTER TABLE purchase_order ADD COLUMN released_by TEXT;
ALTER TABLE purchase_order ADD COLUMN released_at TIMESTAMP;
ALTER TABLE purchase_order ADD COLUMN updated_by TEXT;
ALTER TABLE purchase_order ADD COLUMN last_update TIMESTAMP;
CREATE INDEX purchase_order_by_reference ON purchase_order (client, reference_no);

-- The lines of a purchase order, numbered from 1 within the order. `qty_received` is
-- what receipts have taken against the line; a line with receipts stays.
CREATE TABLE purchase_order_line (
    client        TEXT NOT NULL COLLATE NOCASE,
    order_no      TEXT NOT NULL COLLATE NOCASE,
    line_no       INTEGER NOT NULL,
    owner         TEXT COLLATE NOCASE,
    item          TEXT NOT NULL COLLATE NOCASE,
    uom           TEXT COLLATE NOCASE,
    qty           NUMERIC,
    uom2          TEXT COLLATE NOCASE,
    qty2          NUMERIC NOT NULL DEFAULT 0,
    currency      TEXT,
    unit_cost     NUMERIC,
    req_delivery  DATE,
    grade         TEXT,
    lot_no        TEXT,
    batch_no      TEXT,
    expiry_date   DATE,
    prod_date     DATE,
    item_size     TEXT,
    item_color    TEXT,
    item_class    TEXT,
    item_width    NUMERIC,
    item_depth    NUMERIC,
    item_height   NUMERIC,
    item_weight   NUMERIC,
    remark        TEXT,
    udf1          TEXT,
    udf2          TEXT,
    udf3          TEXT,
    udf4          TEXT,
    udf5          TEXT,
    status        TEXT,
    qty_received  NUMERIC NOT NULL DEFAULT 0,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, order_no, line_no)
);
CREATE INDEX purchase_order_line_by_item ON purchase_order_line (client, item);

ALTER TABLE supplier ADD COLUMN town TEXT;
ALTER TABLE supplier ADD COLUMN state TEXT;
ALTER TABLE supplier ADD COLUMN post_code TEXT;
ALTER TABLE supplier ADD COLUMN fax TEXT;

-- The product's quality hold: the grade it had before (restored by the release), who
-- held and released it, when, under which QA reference and why.
ALTER TABLE product ADD COLUMN pre_qa_grade TEXT;
ALTER TABLE product ADD COLUMN blocked_by TEXT;
ALTER TABLE product ADD COLUMN blocked_date TIMESTAMP;
ALTER TABLE product ADD COLUMN qa_ref_no TEXT;
ALTER TABLE product ADD COLUMN blocked_remarks TEXT;
ALTER TABLE product ADD COLUMN released_by TEXT;
ALTER TABLE product ADD COLUMN released_date TIMESTAMP;
ALTER TABLE product ADD COLUMN rel_ref_no TEXT;
ALTER TABLE product ADD COLUMN released_remarks TEXT;
