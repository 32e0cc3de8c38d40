-- Inter-warehouse transfer orders are sales orders of order type 'IWT' with the client in
-- the customer's place and the source warehouse as the order's warehouse, so that the
-- release and the pick of sales orders serve them unchanged. What a transfer adds: the
-- destination warehouse and its check-in station, and the owner of a line's stock.
ALTER TABLE sales_order ADD COLUMN whse_dest TEXT COLLATE NOCASE;
ALTER TABLE sales_order ADD COLUMN checkin_dest TEXT COLLATE NOCASE;
ALTER TABLE sales_order_line ADD COLUMN stock_owner TEXT COLLATE NOCASE;
CREATE INDEX sales_order_by_type ON sales_order (order_type, client);
