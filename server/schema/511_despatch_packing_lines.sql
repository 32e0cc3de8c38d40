-- A carton line packed from one order line on the despatch packing screen names that
-- line, so what is left of the line to pack and what the carton holds of it agree.
ALTER TABLE shipment_packing_carton_line ADD COLUMN order_no TEXT COLLATE NOCASE;
ALTER TABLE shipment_packing_carton_line ADD COLUMN order_line INTEGER;
CREATE INDEX shipment_packing_carton_line_by_order ON shipment_packing_carton_line (client, order_no, order_line);
