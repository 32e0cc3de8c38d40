-- What the look-up window lists of places and stock: the location flags shown with
-- every location (bonded, several items allowed, pick face on hold), the pallets a
-- warehouse has held, the pallets scanned against a receipt, stock counts and the stock
-- movements of works orders.

ALTER TABLE location ADD COLUMN bonded_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE location ADD COLUMN multi_sku TEXT NOT NULL DEFAULT 'N';
ALTER TABLE location ADD COLUMN pick_hold TEXT NOT NULL DEFAULT 'N';

-- Every pallet a warehouse has held, with its last move (stock keeps the pallets
-- still there).
CREATE TABLE pallet_history (
    warehouse TEXT NOT NULL COLLATE NOCASE,
    pallet    TEXT NOT NULL COLLATE NOCASE,
    client    TEXT COLLATE NOCASE,
    item      TEXT COLLATE NOCASE,
    location  TEXT COLLATE NOCASE,
    movement  TEXT,
    moved_at  TIMESTAMP,
    PRIMARY KEY (warehouse, pallet)
);

-- Pallets scanned against a receipt.
CREATE TABLE receipt_scan_pallet (
    client     TEXT NOT NULL COLLATE NOCASE,
    receipt_no TEXT NOT NULL COLLATE NOCASE,
    pallet_no  TEXT NOT NULL COLLATE NOCASE,
    scanned_at TIMESTAMP,
    PRIMARY KEY (client, receipt_no, pallet_no)
);

-- Stock counts: stocktakes, cycle counts and carton recordings of one client.
CREATE TABLE stock_count (
    stocktake_ref TEXT PRIMARY KEY COLLATE NOCASE,
    client        TEXT NOT NULL COLLATE NOCASE,
    warehouse     TEXT COLLATE NOCASE,
    count_type    TEXT NOT NULL DEFAULT 'STOCKTAKE' COLLATE NOCASE,
    description   TEXT,
    status        TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    count_date    DATE
);
CREATE INDEX stock_count_by_client ON stock_count (client, count_type);

-- The stock movements (tasks) of works orders: task_type P pick, S put-away (a
-- receipt's), R replenishment ...; an operator of '' may be taken by anyone.
CREATE TABLE wo_stock_movement (
    wo_no         TEXT PRIMARY KEY COLLATE NOCASE,
    client        TEXT NOT NULL COLLATE NOCASE,
    warehouse     TEXT COLLATE NOCASE,
    task_type     TEXT NOT NULL COLLATE NOCASE,
    task_desc     TEXT,
    item_no       TEXT COLLATE NOCASE,
    qty           NUMERIC NOT NULL DEFAULT 0,
    from_location TEXT,
    to_location   TEXT,
    status        TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    operator      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    order_no      TEXT,
    receipt_no    TEXT,
    created_at    TIMESTAMP
);
CREATE INDEX wo_stock_movement_by_client ON wo_stock_movement (client, task_type, status);
