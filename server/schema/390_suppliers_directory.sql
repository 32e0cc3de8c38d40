-- Suppliers kept on their own screen: type, price type and who changed them last. The
-- delete looks for the documents that name a supplier through the indexes below.
ALTER TABLE supplier ADD COLUMN supplier_type TEXT;
ALTER TABLE supplier ADD COLUMN price_type TEXT;
ALTER TABLE supplier ADD COLUMN maker TEXT;
ALTER TABLE supplier ADD COLUMN last_update TIMESTAMP;

CREATE INDEX purchase_order_by_supplier ON purchase_order (client, supplier);
CREATE INDEX receipt_header_by_supplier ON receipt_header (client, supplier);
CREATE INDEX product_by_supplier ON product (client, supplier);
