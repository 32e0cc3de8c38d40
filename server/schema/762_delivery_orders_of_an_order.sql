-- The delivery orders of one sales order, in number order: the order's search reads its
-- own delivery orders, where the planner otherwise walked every delivery order of the
-- client in number order to skip the sort (a load of every picked order of a grown
-- client read each order's search across all of them).
DROP INDEX IF EXISTS delivery_order_by_sales_order;
CREATE INDEX delivery_order_by_sales_order ON delivery_order (client, sales_order, delivery_order);
