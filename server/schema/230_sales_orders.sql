-- Sales orders: the order header and its lines. The header carries what the line save
-- and the order look-up read (client, order number, customer, status) and what the
-- real-time monitor reads: the customer's reference, the delivery date (the date the
-- customer wants the goods: an order released for picking is due once it has come) and
-- the time it was entered. The sales-order entry screen adds its other fields with a
-- script of its own. A line holds every value the line save sends, named as the line
-- read answers them.

CREATE TABLE sales_order (
    client      TEXT NOT NULL COLLATE NOCASE,
    sales_order TEXT NOT NULL COLLATE NOCASE,
    customer    TEXT NOT NULL COLLATE NOCASE,
    status      TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    doc_ref       TEXT,
    customer_ref  TEXT,
    order_type    TEXT COLLATE NOCASE,
    warehouse     TEXT COLLATE NOCASE,
    currency      TEXT,
    order_date    DATE,
    delivery_date DATE,
    created_at    TIMESTAMP,
    maker         TEXT COLLATE NOCASE,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, sales_order)
);
CREATE INDEX sales_order_by_customer ON sales_order (client, customer);
-- The real-time order monitor counts orders by status and warehouse.
CREATE INDEX sales_order_by_status ON sales_order (status, warehouse, client);

-- One row per order line, numbered from 1 within the order. `qty_base` is the line's
-- quantity in the item's base unit (what the stock figures count as sold); `check_flag`
-- keeps the fixed flag of the save, `spare_31` its always-empty value.
CREATE TABLE sales_order_line (
    client          TEXT NOT NULL COLLATE NOCASE,
    sales_order     TEXT NOT NULL COLLATE NOCASE,
    line_no         INTEGER NOT NULL,
    doc_ref         TEXT,
    item_no         TEXT NOT NULL COLLATE NOCASE,
    whole_uom       TEXT COLLATE NOCASE,
    whole_qty       NUMERIC,
    input_uom       TEXT COLLATE NOCASE,
    input_qty       NUMERIC,
    currency        TEXT,
    unit_price      NUMERIC,
    receipt_date    DATE,
    lot_no          TEXT,
    batch_no        TEXT,
    item_size       TEXT,
    item_color      TEXT,
    item_class      TEXT,
    grade           TEXT,
    prod_date       DATE,
    expiry_date     DATE,
    supplier        TEXT,
    line_status     TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    check_flag      TEXT,
    location_picked TEXT COLLATE NOCASE,
    customs_permit  TEXT,
    pallet          TEXT COLLATE NOCASE,
    ppq_packing     TEXT,
    ppq_qty         NUMERIC,
    spare_31        TEXT,
    udf1            TEXT,
    udf2            TEXT,
    udf3            TEXT,
    udf4            TEXT,
    udf5            TEXT,
    udf6            TEXT,
    line_discount   NUMERIC,
    line_gst        NUMERIC,
    line_remark     TEXT,
    origin_country  TEXT,
    serial_no       TEXT,
    qty_base        NUMERIC NOT NULL DEFAULT 0,
    maker           TEXT COLLATE NOCASE,
    created_at      TIMESTAMP,
    last_update     TIMESTAMP,
    PRIMARY KEY (client, sales_order, line_no)
);
CREATE INDEX sales_order_line_by_item ON sales_order_line (client, item_no, line_status);
