-- Sales orders: the cartons chosen for an order, in the order chosen, each found among the
-- packed cartons (shipment_packing_carton_line) of one shipment; a carton belongs to one
-- order of the client at a time.
CREATE TABLE sales_order_carton (
    client       TEXT NOT NULL COLLATE NOCASE,
    sales_order  TEXT NOT NULL COLLATE NOCASE,
    carton_no    TEXT NOT NULL COLLATE NOCASE,
    shipment_no  TEXT NOT NULL COLLATE NOCASE,
    customer     TEXT COLLATE NOCASE,
    seq          INTEGER NOT NULL,
    maker        TEXT COLLATE NOCASE,
    last_update  TIMESTAMP,
    PRIMARY KEY (client, sales_order, carton_no)
);
CREATE UNIQUE INDEX sales_order_carton_once ON sales_order_carton (client, carton_no);

-- The carton an order line was made from, so that making the lines again replaces them.
ALTER TABLE sales_order_line ADD COLUMN carton_no TEXT COLLATE NOCASE;
