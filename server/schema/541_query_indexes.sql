-- Indexes of the order and location queries: a location's and a pallet's movements, the
-- works orders of a warehouse, the delivery orders of an invoice.
CREATE INDEX stock_movement_from_location ON stock_movement (from_warehouse, from_location);
CREATE INDEX stock_movement_to_location ON stock_movement (to_warehouse, to_location);
CREATE INDEX stock_movement_from_pallet ON stock_movement (from_pallet);
CREATE INDEX stock_movement_to_pallet ON stock_movement (to_pallet);
CREATE INDEX wo_stock_movement_by_warehouse ON wo_stock_movement (warehouse, wo_no);
