-- Searches made once per row of another table that found their key's rows among far
-- more of the table's rows: each gets an index that reads only the rows it keeps.
-- A requirement of one sales order for one item reads that order's lines of the item,
-- not every waiting line of the item.
CREATE INDEX sales_order_line_by_order_item ON sales_order_line (client, sales_order, item_no, line_status);
-- The free stock of an item (of a warehouse) adds up its available lines only: an index
-- of those lines alone, whose condition the sum's states in full.
CREATE INDEX stock_available_by_item ON stock (client, item, warehouse) WHERE stock_status = 'AVAILABLE';
-- A packing's first sales order.
CREATE INDEX sales_order_by_shipment ON sales_order (client, shipment_no, sales_order);
-- What a purchase order line received: its receipt lines by order and item (the last
-- receipt number read from the index's end).
CREATE INDEX receipt_detail_by_purchase_order ON receipt_detail (client, client_po_no, item_no, receipt_no);
