-- The fleet job board: the driver or captain a transport order is assigned to, beside
-- its vehicle and its pick-up and delivery dates and times.

ALTER TABLE tms_transport_order ADD COLUMN driver TEXT;
CREATE INDEX tms_transport_order_by_vehicle ON tms_transport_order (vehicle_no, order_status);
