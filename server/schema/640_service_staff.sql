-- The service staff's address and service district on the one staff record (`employee`,
-- 056, 392): block and unit numbers beside the street, building, town, country and post
-- code the employee record keeps, and the district a technician serves.
ALTER TABLE employee ADD COLUMN block_no TEXT;
ALTER TABLE employee ADD COLUMN unit_no TEXT;
ALTER TABLE employee ADD COLUMN district TEXT;
