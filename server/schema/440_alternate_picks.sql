-- The stock picked for a pick task instead of the stock it proposed: one row per line the
-- operator recorded, PENDING until the task's close books them all (then BOOKED), so
-- that a close sent again books nothing twice.
CREATE TABLE wo_task_alternate (
    wo_no           TEXT NOT NULL COLLATE NOCASE,
    task_no         INTEGER NOT NULL,
    activity        INTEGER NOT NULL,
    seq             INTEGER NOT NULL,
    qty             NUMERIC NOT NULL,
    lot_no          TEXT,
    batch_no        TEXT,
    expiry_date     DATE,
    production_date DATE,
    status          TEXT NOT NULL DEFAULT 'PENDING',
    maker           TEXT COLLATE NOCASE,
    last_update     TIMESTAMP,
    PRIMARY KEY (wo_no, task_no, activity, seq)
);
