-- Sales-order entry: the attribute boxes a client's sales-order line shows for an item,
-- and the transport order a sales order made.

-- The attribute boxes of a document kind ("SO": a sales-order line) for the client's
-- item, in display order (seq): the caption, whether a look-up is offered, the default
-- value, the data type and the box's length.
CREATE TABLE item_attribute_control (
    client          TEXT NOT NULL COLLATE NOCASE,
    item            TEXT NOT NULL COLLATE NOCASE,
    doc_kind        TEXT NOT NULL COLLATE NOCASE,
    seq             INTEGER NOT NULL,
    attribute       TEXT NOT NULL COLLATE NOCASE,
    caption         TEXT,
    help_flag       TEXT,
    attribute_value TEXT,
    data_type       TEXT,
    data_length     INTEGER,
    PRIMARY KEY (client, item, doc_kind, seq)
);

-- The transport order of a sales order (tms_transport_order), with the goods described
-- and the charges the entry screen sends for it.
CREATE TABLE sales_order_transport (
    client           TEXT NOT NULL COLLATE NOCASE,
    sales_order      TEXT NOT NULL COLLATE NOCASE,
    order_no         TEXT NOT NULL COLLATE NOCASE,
    bill_description TEXT,
    unit_price       NUMERIC,
    changed_by       TEXT,
    changed_at       TIMESTAMP,
    PRIMARY KEY (client, sales_order)
);
CREATE INDEX sales_order_transport_by_number ON sales_order_transport (client, order_no);
