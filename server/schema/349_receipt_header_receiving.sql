-- The shared receipt header (340) with what the receipt screen keeps of a receipt: its
-- location assignment and flags, put-away operator, transport documents, customs, the
-- customer goods come back from, and who made it. Numbered after 340 because it extends
-- that script's table; the receipt's other tables are 190 and 191.
ALTER TABLE receipt_header ADD COLUMN loc_assign_flag TEXT NOT NULL DEFAULT 'SYSTEM';
ALTER TABLE receipt_header ADD COLUMN asn_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE receipt_header ADD COLUMN rf_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE receipt_header ADD COLUMN putaway_operator TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN zone TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN client_po_no TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN shipment_no TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN ship_mode TEXT;
ALTER TABLE receipt_header ADD COLUMN awb_no TEXT;
ALTER TABLE receipt_header ADD COLUMN hawb_no TEXT;
ALTER TABLE receipt_header ADD COLUMN bl_no TEXT;
ALTER TABLE receipt_header ADD COLUMN vessel TEXT;
ALTER TABLE receipt_header ADD COLUMN voyage_no TEXT;
ALTER TABLE receipt_header ADD COLUMN eta DATE;
ALTER TABLE receipt_header ADD COLUMN custom_type TEXT;
ALTER TABLE receipt_header ADD COLUMN custom_permit_no TEXT;
ALTER TABLE receipt_header ADD COLUMN customer TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN remarks TEXT;
ALTER TABLE receipt_header ADD COLUMN receipt_station TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN carrier TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN debit_note TEXT;
ALTER TABLE receipt_header ADD COLUMN client_so_no TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN container TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN seal_id TEXT;
ALTER TABLE receipt_header ADD COLUMN vehicle TEXT;
ALTER TABLE receipt_header ADD COLUMN trucker TEXT COLLATE NOCASE;
ALTER TABLE receipt_header ADD COLUMN checked_in_at TIMESTAMP;
ALTER TABLE receipt_header ADD COLUMN created_by TEXT;
CREATE INDEX receipt_header_by_reference ON receipt_header (client, reference_no);
