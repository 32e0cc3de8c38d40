-- Stock maintenance: the attributes a stock line carries beside those of the master data
-- (pack dimensions and weight, pre-packed packing and its quantity, the line's remark,
-- the customs type and permit of bonded stock) and who changed it last; the stock line
-- of each serial number; and the history of every stock movement, which the stock
-- maintenance report prints by reference.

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

-- The serial numbers (product_serial, of the session pop-ups) also name the stock line
-- each stands on, beside its pallet.
ALTER TABLE product_serial ADD COLUMN stock_id INTEGER;
CREATE INDEX product_serial_by_stock ON product_serial (stock_id);

-- One row per stock line a movement touched: relocations (RELOCATION), transfers between
-- pallets (TRANSFER), adjustments (ADJUSTMENT) and relabels (RELABEL), under the
-- movement's reference. Pallets are stored with the suffix. `seq` orders the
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
