-- Delivery planning looks a warehouse's orders up by delivery date: the requirement per
-- date over a range and the orders of one date.
CREATE INDEX sales_order_by_delivery_date ON sales_order (warehouse, delivery_date);
