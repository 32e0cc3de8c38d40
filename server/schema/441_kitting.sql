-- Kit orders: a set (a product with a bill of materials) built from its components
-- (KITTING) or broken back into them (DEKITTING), numbered from the series "DEKIT" and
-- "KITORDER". Status DATA ENTRY until processed, then CLOSED. The lines are the
-- components with their quantity per set and the quantity the order moved, and where.
CREATE TABLE kit_order (
    client      TEXT NOT NULL COLLATE NOCASE,
    order_no    TEXT NOT NULL COLLATE NOCASE,
    order_kind  TEXT NOT NULL,
    order_date  DATE,
    setcode     TEXT COLLATE NOCASE,
    set_qty     NUMERIC NOT NULL DEFAULT 0,
    status      TEXT NOT NULL DEFAULT 'DATA ENTRY',
    maker       TEXT COLLATE NOCASE,
    last_update TIMESTAMP,
    PRIMARY KEY (client, order_no)
);
CREATE INDEX kit_order_by_kind ON kit_order (client, order_kind, status);

CREATE TABLE kit_order_line (
    client      TEXT NOT NULL COLLATE NOCASE,
    order_no    TEXT NOT NULL COLLATE NOCASE,
    line_no     INTEGER NOT NULL,
    item_no     TEXT NOT NULL COLLATE NOCASE,
    uom         TEXT COLLATE NOCASE,
    qty_per_set NUMERIC NOT NULL DEFAULT 0,
    qty         NUMERIC NOT NULL DEFAULT 0,
    warehouse   TEXT COLLATE NOCASE,
    location    TEXT COLLATE NOCASE,
    pallet      TEXT COLLATE NOCASE,
    PRIMARY KEY (client, order_no, line_no)
);
CREATE INDEX kit_order_by_number ON kit_order (order_no);
