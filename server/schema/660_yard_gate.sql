-- The container yard gate: each container of a shipment advice carries its gate data.
-- status is PENDING (announced, not arrived), WAITING (arrived, in the yard) or
-- COMPLETED (departed); station is the yard station it is parked on, whose own
-- occupancy (station.allocated, shipment_no, container_no, arrival_date, depart_date)
-- the gate keeps in step. entry_no numbers the gate entries across all advices; the gate
-- screen reads one entry by it.
ALTER TABLE shipment_container ADD COLUMN status TEXT NOT NULL DEFAULT 'PENDING' COLLATE NOCASE;
ALTER TABLE shipment_container ADD COLUMN station TEXT COLLATE NOCASE;
ALTER TABLE shipment_container ADD COLUMN arrival_date TIMESTAMP;
ALTER TABLE shipment_container ADD COLUMN depart_date TIMESTAMP;
ALTER TABLE shipment_container ADD COLUMN carrier TEXT COLLATE NOCASE;
ALTER TABLE shipment_container ADD COLUMN truck_no TEXT;
ALTER TABLE shipment_container ADD COLUMN trailer_no TEXT;
ALTER TABLE shipment_container ADD COLUMN gate_remarks TEXT;
ALTER TABLE shipment_container ADD COLUMN entry_no INTEGER;

CREATE UNIQUE INDEX shipment_container_by_entry ON shipment_container (entry_no);
-- The gate's lists: a warehouse's containers in one status.
CREATE INDEX shipment_container_by_gate ON shipment_container (warehouse, status);
