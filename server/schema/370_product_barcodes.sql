-- What a barcode says of the goods it marks besides their packing: size, colour, class
-- and country of origin, whether it is the product's primary barcode, and a remark.
ALTER TABLE product_barcode ADD COLUMN item_size TEXT;
ALTER TABLE product_barcode ADD COLUMN item_color TEXT;
ALTER TABLE product_barcode ADD COLUMN item_class TEXT;
ALTER TABLE product_barcode ADD COLUMN item_country TEXT;
ALTER TABLE product_barcode ADD COLUMN primary_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE product_barcode ADD COLUMN remark TEXT;

-- The lengths the product screen's boxes take.
INSERT INTO field_size (table_name, column_name, field_size) VALUES ('PRODUCT_BARCODE', 'REMARK', 100);
