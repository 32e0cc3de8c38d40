-- A number drawn for a new sales order is checked against every client's orders.
CREATE INDEX sales_order_by_number ON sales_order (sales_order);
