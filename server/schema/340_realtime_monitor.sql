-- The documents the real-time order monitor counts and lists: the delivery orders of every
-- client, in the least form the monitor needs (receipts and sales orders are in the
-- receiving's and the sales orders' own tables). The delivery work extends this table;
-- the statuses are theirs (receipts: ASN ENTRY, CHECK IN, PUTAWAY ...; sales orders:
-- DATA ENTRY, WAITING, BACK ORDER, PICKING, PICKED ...; delivery orders: WAITING,
-- LOADING, DO PRINT, DESPATCHED, IN TRANSIT ...).
-- A delivery order of a sales order. load_ref is the load summary (load reference) the
-- order goes out under; print_count counts the runs of its delivery-order document.
CREATE TABLE delivery_order (
    client         TEXT NOT NULL COLLATE NOCASE,
    delivery_order TEXT NOT NULL COLLATE NOCASE,
    warehouse      TEXT COLLATE NOCASE,
    customer       TEXT COLLATE NOCASE,
    sales_order    TEXT COLLATE NOCASE,
    load_ref       TEXT COLLATE NOCASE,
    invoice_no     TEXT COLLATE NOCASE,
    status         TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    delivery_date  DATE,
    created_at     TIMESTAMP,
    print_count    INTEGER NOT NULL DEFAULT 0,
    printed_at     TIMESTAMP,
    maker          TEXT,
    last_update    TIMESTAMP,
    PRIMARY KEY (client, delivery_order)
);
CREATE INDEX delivery_order_by_status ON delivery_order (status, warehouse, client);
CREATE INDEX delivery_order_by_load ON delivery_order (load_ref, warehouse);
CREATE INDEX delivery_order_by_sales_order ON delivery_order (client, sales_order);

-- When the order alert e-mail of a client last reported orders: the next one reports
-- the orders entered since.
CREATE TABLE realtime_email_alert (
    client       TEXT PRIMARY KEY COLLATE NOCASE,
    last_sent_at TIMESTAMP,
    maker        TEXT
);
