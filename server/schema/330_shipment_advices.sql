-- Shipment advices: the announced import and export shipments of the clients with their
-- transport documents, partners, dates and gross figures, and the containers each one
-- travels in. The advice's type (a code of parameter group SHIP TYPE: IMPORT, EXPORT) is
-- the shipment's direction; vessel and voyage_no hold the vessel or flight and the
-- voyage. A shipment number names one advice of one client and type; the yard gate works
-- on the containers.
ALTER TABLE shipment ADD COLUMN warehouse TEXT COLLATE NOCASE;
ALTER TABLE shipment ADD COLUMN booking_ref TEXT;
ALTER TABLE shipment ADD COLUMN permit TEXT;
ALTER TABLE shipment ADD COLUMN awb_no TEXT;
ALTER TABLE shipment ADD COLUMN hawb_no TEXT;
ALTER TABLE shipment ADD COLUMN bl_no TEXT;
ALTER TABLE shipment ADD COLUMN bl_awb TEXT;
ALTER TABLE shipment ADD COLUMN shipping_line TEXT;
ALTER TABLE shipment ADD COLUMN origin TEXT;
ALTER TABLE shipment ADD COLUMN destination TEXT;
ALTER TABLE shipment ADD COLUMN tt_time TEXT;
ALTER TABLE shipment ADD COLUMN supplier TEXT COLLATE NOCASE;
ALTER TABLE shipment ADD COLUMN receipt_no TEXT COLLATE NOCASE;
ALTER TABLE shipment ADD COLUMN customer TEXT COLLATE NOCASE;
ALTER TABLE shipment ADD COLUMN so_number TEXT COLLATE NOCASE;
ALTER TABLE shipment ADD COLUMN remarks TEXT;
ALTER TABLE shipment ADD COLUMN shipment_vol DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE shipment ADD COLUMN shipment_wgt DOUBLE PRECISION NOT NULL DEFAULT 0;
ALTER TABLE shipment ADD COLUMN maker TEXT;
ALTER TABLE shipment ADD COLUMN last_update TIMESTAMP;
ALTER TABLE shipment ADD COLUMN closed_by TEXT;
ALTER TABLE shipment ADD COLUMN closed_at TIMESTAMP;

-- A container keeps the warehouse and the booking reference of its shipment as they
-- were when it was entered, and who entered it.
ALTER TABLE shipment_container ADD COLUMN warehouse TEXT COLLATE NOCASE;
ALTER TABLE shipment_container ADD COLUMN booking_ref TEXT;
ALTER TABLE shipment_container ADD COLUMN maker TEXT;
ALTER TABLE shipment_container ADD COLUMN last_update TIMESTAMP;
