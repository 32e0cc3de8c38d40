-- The session dialogs and the shared pop-ups: notes on documents, file attachments,
-- serial numbers and generated attribute series.

-- Notes on any record a screen shows, by the record's kind (a free text of the screen:
-- SALESORDER, RECEIPT ...) and number. note_seq counts the record's notes from 1.
CREATE TABLE post_it (
    client      TEXT NOT NULL COLLATE NOCASE,
    record_kind TEXT NOT NULL COLLATE NOCASE,
    record_no   TEXT NOT NULL COLLATE NOCASE,
    note_seq    INTEGER NOT NULL,
    reason_code TEXT COLLATE NOCASE,
    remark      TEXT,
    create_by   TEXT COLLATE NOCASE,
    create_date TIMESTAMP,
    PRIMARY KEY (client, record_kind, record_no, note_seq)
);

-- Files attached to a document: references only, the files stay where the path points.
-- The path keeps its letter case (file systems may tell names apart by it).
CREATE TABLE file_attachment (
    doc_type    TEXT NOT NULL COLLATE NOCASE,
    client      TEXT NOT NULL COLLATE NOCASE,
    doc_id      TEXT NOT NULL COLLATE NOCASE,
    file_name   TEXT NOT NULL,
    remark      TEXT,
    maker       TEXT COLLATE NOCASE,
    last_update TIMESTAMP,
    PRIMARY KEY (doc_type, client, doc_id, file_name)
);

-- One row per serial number of a client's item: where it was received (receipt, line,
-- date, supplier), put away (put-away works order, task, activity) and picked (works
-- order, task, activity, warranty), the sales order and delivery it went out with, and
-- the pallet it stands on now (stored with the pallet suffix).
CREATE TABLE product_serial (
    client           TEXT NOT NULL COLLATE NOCASE,
    item_no          TEXT NOT NULL COLLATE NOCASE,
    serial_no        TEXT NOT NULL COLLATE NOCASE,
    warranty_no      TEXT,
    receipt_no       TEXT COLLATE NOCASE,
    receipt_line     TEXT,
    receipt_date     DATE,
    supplier         TEXT COLLATE NOCASE,
    putaway_order    TEXT COLLATE NOCASE,
    putaway_task     TEXT COLLATE NOCASE,
    putaway_activity TEXT COLLATE NOCASE,
    works_order      TEXT COLLATE NOCASE,
    task_no          TEXT COLLATE NOCASE,
    activity         TEXT COLLATE NOCASE,
    sales_order      TEXT COLLATE NOCASE,
    customer         TEXT COLLATE NOCASE,
    delivery_order   TEXT COLLATE NOCASE,
    delivery_date    DATE,
    pallet           TEXT COLLATE NOCASE,
    maker            TEXT COLLATE NOCASE,
    last_update      TIMESTAMP,
    PRIMARY KEY (client, item_no, serial_no)
);
CREATE INDEX product_serial_by_receipt ON product_serial (client, receipt_no, receipt_line);
CREATE INDEX product_serial_by_order ON product_serial (client, sales_order);
CREATE INDEX product_serial_by_task ON product_serial (client, works_order, task_no);

-- Attribute values generated in series for one receipt or sales-order line, for the
-- line's own work to read: one row per value.
CREATE TABLE attribute_series (
    client          TEXT NOT NULL COLLATE NOCASE,
    doc_kind        TEXT NOT NULL COLLATE NOCASE,
    doc_no          TEXT NOT NULL COLLATE NOCASE,
    item_no         TEXT NOT NULL COLLATE NOCASE,
    attribute_type  TEXT NOT NULL COLLATE NOCASE,
    attribute_value TEXT NOT NULL COLLATE NOCASE,
    doc_ref         TEXT,
    qty             NUMERIC NOT NULL DEFAULT 1,
    uom2            TEXT COLLATE NOCASE,
    unit_cost       TEXT,
    supplier        TEXT COLLATE NOCASE,
    lot_no          TEXT,
    batch_no        TEXT,
    size_code       TEXT,
    grade           TEXT,
    production_date DATE,
    expiry_date     DATE,
    pallet          TEXT COLLATE NOCASE,
    location        TEXT COLLATE NOCASE,
    maker           TEXT COLLATE NOCASE,
    created_at      TIMESTAMP,
    PRIMARY KEY (client, doc_kind, doc_no, item_no, attribute_type, attribute_value)
);

