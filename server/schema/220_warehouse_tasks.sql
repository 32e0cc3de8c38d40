-- Warehouse tasks. A works order stays one row of wo_stock_movement (the look-up lists
-- the same rows): its status UNASSIGNED (in the work pool), ASSIGNED (to `operator`) or
-- CLOSED, with who assigned and closed it. Its tasks are the rows of wo_task, one per
-- task number and activity, with what was planned and, once closed, what the operator
-- confirmed. Pallets are stored with the suffix. Each operator's task kinds, in the order
-- he takes them from the work pool, are rows of operator_task_priority.

ALTER TABLE wo_stock_movement ADD COLUMN reference_no TEXT;
ALTER TABLE wo_stock_movement ADD COLUMN assigned_at TIMESTAMP;
ALTER TABLE wo_stock_movement ADD COLUMN assigned_by TEXT COLLATE NOCASE;
ALTER TABLE wo_stock_movement ADD COLUMN closed_at TIMESTAMP;
ALTER TABLE wo_stock_movement ADD COLUMN closed_by TEXT COLLATE NOCASE;
UPDATE wo_stock_movement SET status = 'UNASSIGNED' WHERE status = 'WAITING' AND operator = '';
UPDATE wo_stock_movement SET status = 'ASSIGNED' WHERE status = 'WAITING' AND operator <> '';

CREATE TABLE wo_task (
    wo_no               TEXT NOT NULL COLLATE NOCASE,
    task_no             INTEGER NOT NULL,
    activity            INTEGER NOT NULL,
    client              TEXT NOT NULL COLLATE NOCASE,
    item_no             TEXT NOT NULL COLLATE NOCASE,
    sales_order         TEXT COLLATE NOCASE,
    wave_pick_no        TEXT COLLATE NOCASE,
    whole_uom           TEXT COLLATE NOCASE,
    whole_qty           NUMERIC NOT NULL DEFAULT 0,
    loose_uom           TEXT COLLATE NOCASE,
    loose_qty           NUMERIC NOT NULL DEFAULT 0,
    pallet_from         TEXT COLLATE NOCASE,
    pallet_to           TEXT COLLATE NOCASE,
    warehouse_from      TEXT COLLATE NOCASE,
    location_from       TEXT COLLATE NOCASE,
    warehouse_to        TEXT COLLATE NOCASE,
    location_to         TEXT COLLATE NOCASE,
    area_to             TEXT COLLATE NOCASE,
    grade               TEXT,
    lot_no              TEXT,
    batch_no            TEXT,
    expiry_date         DATE,
    prod_date           DATE,
    receipt_date        DATE,
    item_size           TEXT,
    item_color          TEXT,
    item_class          TEXT,
    supplier            TEXT,
    owner               TEXT,
    item_weight         NUMERIC,
    item_height         NUMERIC,
    item_width          NUMERIC,
    item_depth          NUMERIC,
    status              TEXT NOT NULL DEFAULT 'OPEN',
    qty_confirmed       NUMERIC,
    qty_damaged         NUMERIC,
    qty_lost            NUMERIC,
    catch_weight        NUMERIC,
    reason_code         TEXT,
    remark              TEXT,
    confirmed_warehouse TEXT COLLATE NOCASE,
    confirmed_location  TEXT COLLATE NOCASE,
    confirmed_pallet    TEXT COLLATE NOCASE,
    confirmed_by        TEXT COLLATE NOCASE,
    confirmed_at        TIMESTAMP,
    PRIMARY KEY (wo_no, task_no, activity)
);
CREATE INDEX wo_task_by_status ON wo_task (wo_no, status);
CREATE INDEX wo_task_by_order ON wo_task (client, sales_order);

-- The task kind letters (P, S, R, T, I) compare exactly.
CREATE TABLE operator_task_priority (
    user_id  TEXT NOT NULL COLLATE NOCASE,
    movement TEXT NOT NULL,
    seq      INTEGER NOT NULL,
    PRIMARY KEY (user_id, movement)
);

-- The client's interface switches and file prefixes read after a works order's last task:
-- "P" sends the movement confirmation at put-away (inship) or pick (outship); the
-- receipt check-in reads "C" of the inbound switch and despatch "D" of the outbound one.
ALTER TABLE client ADD COLUMN interface_export_inship TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN interface_export_outship TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN file_prefix_inship TEXT;
ALTER TABLE client ADD COLUMN file_prefix_outship TEXT;

-- The pallets scanned at RF check-in stay open until the put-away of their receipt is
-- assigned by hand and the operator agrees to close them.
ALTER TABLE receipt_scan_pallet ADD COLUMN closed_at TIMESTAMP;
ALTER TABLE receipt_scan_pallet ADD COLUMN closed_by TEXT COLLATE NOCASE;
