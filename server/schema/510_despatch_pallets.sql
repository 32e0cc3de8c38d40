-- Delivery pallets of an order as the pallet dimensions dialog keeps them: the packing
-- type and pack count beside the dimensions the repack already records, and the customer
-- and delivery order the dialog's opener named.
ALTER TABLE despatch_pallet ADD COLUMN packing_unit TEXT;
ALTER TABLE despatch_pallet ADD COLUMN pack_count NUMERIC;
ALTER TABLE despatch_pallet ADD COLUMN customer TEXT;
ALTER TABLE despatch_pallet ADD COLUMN delivery_order TEXT;

-- The carton a picked serial number is packed in: carton sorting moves whole cartons
-- between an order's despatch pallets.
ALTER TABLE product_serial ADD COLUMN carton_no TEXT COLLATE NOCASE;
CREATE INDEX product_serial_by_carton ON product_serial (client, sales_order, carton_no);
