-- Stock counts from set-up to posting: what a stocktake or cycle count selected, its
-- blind flag, who opened and ended it; one line per stock line counted (taken from the
-- stock table when the count opens, or found while counting); the cycle-count plan of
-- items per day; and the work days of each month.

ALTER TABLE stock_count ADD COLUMN zone_code TEXT COLLATE NOCASE;
ALTER TABLE stock_count ADD COLUMN location_from TEXT;
ALTER TABLE stock_count ADD COLUMN item_no TEXT COLLATE NOCASE;
ALTER TABLE stock_count ADD COLUMN product_group TEXT;
ALTER TABLE stock_count ADD COLUMN category TEXT;
ALTER TABLE stock_count ADD COLUMN abc_class TEXT;
ALTER TABLE stock_count ADD COLUMN abc_value TEXT;
ALTER TABLE stock_count ADD COLUMN grade TEXT;
ALTER TABLE stock_count ADD COLUMN random_items INTEGER;
-- Cycle counts: 'ITEM' or 'LOCATION', how the count chose its stock.
ALTER TABLE stock_count ADD COLUMN cycle_option TEXT;
ALTER TABLE stock_count ADD COLUMN blind_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE stock_count ADD COLUMN maker TEXT COLLATE NOCASE;
ALTER TABLE stock_count ADD COLUMN created_at TIMESTAMP;
ALTER TABLE stock_count ADD COLUMN closed_by TEXT COLLATE NOCASE;
ALTER TABLE stock_count ADD COLUMN closed_at TIMESTAMP;
ALTER TABLE stock_count ADD COLUMN reversed_by TEXT COLLATE NOCASE;
ALTER TABLE stock_count ADD COLUMN reversed_at TIMESTAMP;
CREATE INDEX stock_count_by_status ON stock_count (client, status);

-- One line per stock line of a count. Lines taken from stock carry its stock_id (also
-- their rec_num); lines found while counting (new_line 'Y') are numbered after them and
-- get a stock line of their own when the count is posted. count_qty stays NULL until the
-- line is counted; posted_qty is what the posting added to the stock line, which a
-- reversal takes off again.
CREATE TABLE stock_count_line (
    stocktake_ref   TEXT NOT NULL COLLATE NOCASE,
    rec_num         INTEGER NOT NULL,
    stock_id        INTEGER,
    new_line        TEXT NOT NULL DEFAULT 'N',
    client          TEXT NOT NULL COLLATE NOCASE,
    warehouse       TEXT NOT NULL COLLATE NOCASE,
    location        TEXT NOT NULL COLLATE NOCASE,
    aisle           TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    pallet          TEXT COLLATE NOCASE,
    item_no         TEXT NOT NULL COLLATE NOCASE,
    uom             TEXT COLLATE NOCASE,
    grade           TEXT,
    lot_no          TEXT,
    batch_no        TEXT,
    expiry_date     DATE,
    production_date DATE,
    size_code       TEXT,
    colour          TEXT,
    class_code      TEXT,
    owner           TEXT COLLATE NOCASE,
    system_qty      NUMERIC NOT NULL DEFAULT 0,
    count_qty       NUMERIC,
    count_no        INTEGER NOT NULL DEFAULT 0,
    posted_qty      NUMERIC,
    remark          TEXT,
    maker           TEXT COLLATE NOCASE,
    last_update     TIMESTAMP,
    PRIMARY KEY (stocktake_ref, rec_num)
);
CREATE INDEX stock_count_line_by_location ON stock_count_line (stocktake_ref, warehouse, aisle, location);
CREATE INDEX stock_count_line_by_stock ON stock_count_line (stock_id);
-- When an item or a location was last counted (the cycle counts' choice).
CREATE INDEX stock_count_line_by_item ON stock_count_line (client, item_no);
CREATE INDEX stock_count_line_by_place ON stock_count_line (warehouse, location);

-- The cycle-count plan: the day each item of a client (for one stock owner, or '' for
-- all) is due for counting, and the cycle count that counted it.
CREATE TABLE cycle_count_plan (
    client        TEXT NOT NULL COLLATE NOCASE,
    customer      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    item_no       TEXT NOT NULL COLLATE NOCASE,
    count_date    DATE NOT NULL,
    stocktake_ref TEXT COLLATE NOCASE,
    maker         TEXT COLLATE NOCASE,
    created_at    TIMESTAMP,
    PRIMARY KEY (client, customer, item_no, count_date)
);
CREATE INDEX cycle_count_plan_by_date ON cycle_count_plan (client, count_date);

-- Work days per month: the month's full name as the workstation that made the row
-- spells it (cmonth), its number (nmonth) and the work days.
CREATE TABLE calendar_workday (
    cyear    TEXT NOT NULL,
    nmonth   INTEGER,
    cmonth   TEXT NOT NULL COLLATE NOCASE,
    work_day NUMERIC,
    maker    TEXT COLLATE NOCASE,
    PRIMARY KEY (cyear, cmonth)
);
