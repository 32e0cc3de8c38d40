-- Stock maintenance: the attributes a stock line carries beside those of the master data
-- (pack dimensions and weight, pre-packed packing and its quantity, the line's remark,
-- the customs type and permit of bonded stock) and who changed it last; the serial
-- numbers of items on their stock lines; and the history of every stock movement, which
-- the stock maintenance report prints by reference.

ALTER TABLE stock ADD COLUMN item_weight NUMERIC;
ALTER TABLE stock ADD COLUMN item_height NUMERIC;
ALTER TABLE stock ADD COLUMN item_width NUMERIC;
ALTER TABLE stock ADD COLUMN item_depth NUMERIC;
ALTER TABLE stock ADD COLUMN ppq_packing TEXT;
ALTER TABLE stock ADD COLUMN ppq_qty NUMERIC;
ALTER TABLE stock ADD COLUMN remark TEXT;
ALTER TABLE stock ADD COLUMN custom_type TEXT;
ALTER TABLE stock ADD COLUMN custom_permit TEXT;
ALTER TABLE stock ADD COLUMN maker TEXT;
ALTER TABLE stock ADD COLUMN last_update TIMESTAMP;

-- One row per serial number of a client's item, the one serial table of the system: the
-- serial capture and maintenance pop-ups keep receipt, put-away, pick and delivery in
-- it, stock maintenance the pallet (stored with the pallet suffix) and the stock line
-- (`stock_id`) the serial stands on. Created here only when the pop-ups' script has not
-- made it already.
CREATE TABLE IF NOT EXISTS product_serial (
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
ALTER TABLE product_serial ADD COLUMN stock_id INTEGER;
CREATE INDEX product_serial_by_stock ON product_serial (stock_id);

-- One row per stock line a movement touched: relocations (RELOCATION), transfers between
-- pallets (TRANSFER OUT, TRANSFER IN), adjustments (ADJUSTMENT) and relabels (RELABEL),
-- under the movement's reference. Pallets are stored with the suffix. `seq` orders the
-- rows one call writes; `changes` names the attributes a relabel or adjustment changed.
CREATE TABLE stock_movement (
    moved_at       TIMESTAMP NOT NULL,
    seq            INTEGER NOT NULL,
    movement_type  TEXT NOT NULL,
    mode           TEXT,
    reference      TEXT COLLATE NOCASE,
    client         TEXT NOT NULL COLLATE NOCASE,
    item           TEXT NOT NULL COLLATE NOCASE,
    stock_id       INTEGER,
    from_warehouse TEXT COLLATE NOCASE,
    from_location  TEXT COLLATE NOCASE,
    from_pallet    TEXT COLLATE NOCASE,
    to_warehouse   TEXT COLLATE NOCASE,
    to_location    TEXT COLLATE NOCASE,
    to_pallet      TEXT COLLATE NOCASE,
    to_stock_id    INTEGER,
    qty_before     NUMERIC,
    qty_moved      NUMERIC,
    qty_after      NUMERIC,
    uom            TEXT,
    grade          TEXT,
    lot_no         TEXT,
    changes        TEXT,
    reason_code    TEXT,
    remark         TEXT,
    maker          TEXT COLLATE NOCASE
);
CREATE INDEX stock_movement_by_reference ON stock_movement (client, reference);
CREATE INDEX stock_movement_by_stock ON stock_movement (stock_id);
