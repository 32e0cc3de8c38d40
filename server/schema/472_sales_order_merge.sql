-- Sales orders: merged orders. A merged order is a sales order of its own (is_merge 'Y');
-- the orders chosen for it wait in sales_order_merge (one merged order at a time per
-- order) until the merge is processed, when their lines move into the merged order and
-- remember where they came from, so that a reversal gives every line back.
CREATE TABLE sales_order_merge (
    client        TEXT NOT NULL COLLATE NOCASE,
    sales_order   TEXT NOT NULL COLLATE NOCASE,
    merge_order   TEXT NOT NULL COLLATE NOCASE,
    customer      TEXT COLLATE NOCASE,
    prior_status  TEXT,
    seq           INTEGER NOT NULL,
    maker         TEXT COLLATE NOCASE,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, sales_order)
);
CREATE INDEX sales_order_merge_by_merge ON sales_order_merge (client, merge_order);

ALTER TABLE sales_order ADD COLUMN is_merge TEXT;
ALTER TABLE sales_order_line ADD COLUMN merge_source TEXT COLLATE NOCASE;
ALTER TABLE sales_order_line ADD COLUMN merge_source_line INTEGER;
CREATE INDEX sales_order_line_by_merge_source ON sales_order_line (client, merge_source);
