-- The customs lot numbers of a warehouse per product group, each assigned to a client,
-- with the customs reference and remarks. The allocation report makes them; seq numbers
-- them within the warehouse and product group.
CREATE TABLE customs_lot (
    custom_lot    TEXT PRIMARY KEY COLLATE NOCASE,
    warehouse     TEXT NOT NULL COLLATE NOCASE,
    product_group TEXT NOT NULL COLLATE NOCASE,
    seq           INTEGER NOT NULL,
    client        TEXT COLLATE NOCASE,
    ref_no        TEXT,
    remarks       TEXT,
    allocated_by  TEXT,
    allocated_at  TIMESTAMP,
    maker         TEXT,
    last_update   TIMESTAMP,
    UNIQUE (warehouse, product_group, seq)
);
