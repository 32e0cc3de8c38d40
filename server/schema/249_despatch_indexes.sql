-- The trips an order is on: the despatch list asks it of every picked order.
CREATE INDEX load_summary_by_order ON load_summary (client, sales_order);
-- The lines a despatch load holds, released when the despatch is not completed.
CREATE INDEX sales_order_line_by_load ON sales_order_line (despatch_load);
-- A client's open loads.
CREATE INDEX load_reference_by_status ON load_reference (client, status);
