-- Sales orders: the set code a line was exploded from, so that exploding the set again
-- into the same order replaces its lines.
ALTER TABLE sales_order_line ADD COLUMN set_code TEXT COLLATE NOCASE;
