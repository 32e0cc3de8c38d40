-- Stock ownership transfer orders: stock of one client (the FROM client, the order's
-- `client`) given, line by line, to another client, another stock owner or another
-- product. Processing moves the stock and closes the order.
CREATE TABLE owner_trf (
    client        TEXT NOT NULL COLLATE NOCASE,
    owner_trf_ref TEXT NOT NULL COLLATE NOCASE,
    order_type    TEXT NOT NULL,
    order_date    DATE,
    status        TEXT NOT NULL DEFAULT 'DATA ENTRY',
    dest_client   TEXT COLLATE NOCASE,
    warehouse     TEXT COLLATE NOCASE,
    remark        TEXT,
    maker         TEXT,
    created_at    TIMESTAMP,
    processed_by  TEXT,
    processed_at  TIMESTAMP,
    PRIMARY KEY (client, owner_trf_ref)
);
CREATE INDEX owner_trf_by_ref ON owner_trf (owner_trf_ref);

-- A line: a quantity of a product of the FROM client, picked out by its attributes (blank
-- ones pick any), and the client, owner and product it goes to.
CREATE TABLE owner_trf_line (
    client        TEXT NOT NULL COLLATE NOCASE,
    owner_trf_ref TEXT NOT NULL COLLATE NOCASE,
    line_no       INTEGER NOT NULL,
    orig_item_no  TEXT NOT NULL COLLATE NOCASE,
    uom           TEXT,
    qty           NUMERIC NOT NULL,
    grade         TEXT,
    orig_owner    TEXT COLLATE NOCASE,
    dest_client   TEXT NOT NULL COLLATE NOCASE,
    dest_item_no  TEXT NOT NULL COLLATE NOCASE,
    dest_owner    TEXT COLLATE NOCASE,
    line_status   TEXT NOT NULL DEFAULT 'WAITING',
    receipt_date  DATE,
    prod_date     DATE,
    expiry_date   DATE,
    lot_no        TEXT,
    batch_no      TEXT,
    size_code     TEXT,
    colour        TEXT,
    class_code    TEXT,
    supplier      TEXT COLLATE NOCASE,
    currency      TEXT,
    unit_price    NUMERIC,
    location      TEXT COLLATE NOCASE,
    maker         TEXT,
    changed_at    TIMESTAMP,
    PRIMARY KEY (client, owner_trf_ref, line_no)
);
