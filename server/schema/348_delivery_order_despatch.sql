-- The despatch station a delivery order goes out from: its sales order's at the time the
-- delivery order was made, so that truck loading filters the delivery orders themselves
-- by station.
ALTER TABLE delivery_order ADD COLUMN despatch TEXT COLLATE NOCASE;
UPDATE delivery_order SET despatch = (SELECT s.despatch FROM sales_order s WHERE s.client = delivery_order.client
    AND s.sales_order = delivery_order.sales_order) WHERE despatch IS NULL;
