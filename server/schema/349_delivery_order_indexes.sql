-- Delivery-order and invoice numbers drawn are checked against every client's delivery
-- orders.
CREATE INDEX delivery_order_by_number ON delivery_order (delivery_order);
CREATE INDEX delivery_order_by_invoice ON delivery_order (invoice_no);
