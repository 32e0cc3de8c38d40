-- Warehouse operations costing: the catalogue of cost codes each page offers (WAREHOUSE:
-- a warehouse's yearly costs; COSTING: the operation costs of a warehouse zone), the cost
-- lines saved per warehouse, page and year or zone, and the standard pallet size of a
-- warehouse the storage calculator prices a cubic metre by.
CREATE TABLE warehouse_cost_code (
    page_key        TEXT NOT NULL COLLATE NOCASE,
    whse_cost_code  TEXT NOT NULL COLLATE NOCASE,
    whse_cost_descr TEXT,
    whse_cost_group TEXT COLLATE NOCASE,
    sort_seq        INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (page_key, whse_cost_code)
);

CREATE TABLE warehouse_cost (
    warehouse       TEXT NOT NULL COLLATE NOCASE,
    page_key        TEXT NOT NULL COLLATE NOCASE,
    year_zone       TEXT NOT NULL COLLATE NOCASE,
    whse_cost_code  TEXT NOT NULL COLLATE NOCASE,
    whse_cost_descr TEXT,
    whse_cost_group TEXT COLLATE NOCASE,
    amount          NUMERIC NOT NULL DEFAULT 0,
    simulation      NUMERIC,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (warehouse, page_key, year_zone, whse_cost_code)
);

ALTER TABLE warehouse ADD COLUMN pallet_height NUMERIC;
ALTER TABLE warehouse ADD COLUMN pallet_depth NUMERIC;
ALTER TABLE warehouse ADD COLUMN pallet_width NUMERIC;
