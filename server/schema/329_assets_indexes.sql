-- A works-order number drawn is checked against every company's works orders.
CREATE INDEX ams_works_order_by_number ON ams_works_order (works_order);
