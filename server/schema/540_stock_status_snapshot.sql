-- The inventory-status closing balance: a client's stock by item, grade and stock owner
-- (customer-owner) as it stood
-- when the snapshot was taken, with the advance receipts, advance picks and work in
-- progress it was asked to include. One snapshot per client and day: a second one the
-- same day replaces it. `stock_status_snapshot_run` says when and by whom each was taken.
CREATE TABLE stock_status_snapshot_run (
    client          TEXT NOT NULL COLLATE NOCASE,
    snapshot_date   DATE NOT NULL,
    taken_at        TIMESTAMP NOT NULL,
    maker           TEXT NOT NULL COLLATE NOCASE,
    advance_receipt TEXT NOT NULL DEFAULT 'N',
    advance_pick    TEXT NOT NULL DEFAULT 'N',
    work_in_progress TEXT NOT NULL DEFAULT 'N',
    PRIMARY KEY (client, snapshot_date)
);
CREATE INDEX stock_status_snapshot_run_by_time ON stock_status_snapshot_run (client, taken_at);

CREATE TABLE stock_status_snapshot (
    client          TEXT NOT NULL COLLATE NOCASE,
    snapshot_date   DATE NOT NULL,
    item            TEXT NOT NULL COLLATE NOCASE,
    grade           TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    owner           TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    qty_on_hand     NUMERIC NOT NULL DEFAULT 0,
    qty_advance_receipt NUMERIC NOT NULL DEFAULT 0,
    qty_advance_pick NUMERIC NOT NULL DEFAULT 0,
    qty_wip         NUMERIC NOT NULL DEFAULT 0,
    PRIMARY KEY (client, snapshot_date, item, grade, owner)
);
