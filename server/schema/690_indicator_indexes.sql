-- The indicator screens count warehouse tasks by warehouse and the time they were made.
CREATE INDEX wo_stock_movement_by_made ON wo_stock_movement (warehouse, created_at);
-- The space projection reads a warehouse's receipts still to come.
CREATE INDEX receipt_header_by_warehouse ON receipt_header (warehouse, status);
