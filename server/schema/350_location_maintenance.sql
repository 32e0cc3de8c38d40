-- Location maintenance and the location map: one word for a location that takes stock.
-- Locations were stored "ACTIVE"; the set-up screens, the map and every reader speak of
-- "AVAIL" and "BLOCKED" (the codes of parameter group WZL_STATUS). The column's default
-- stays the old word (a default cannot be changed in place on every engine): every
-- statement that adds a location names its status.
UPDATE location SET status = 'AVAIL' WHERE status = 'ACTIVE';

-- The map reads one level of a warehouse, position by position.
CREATE INDEX location_by_level ON location (warehouse, level, bay, slot, aisle);

-- Who changed a location last, and when (maintenance, the map's clicks).
ALTER TABLE location ADD COLUMN changed_by TEXT;
ALTER TABLE location ADD COLUMN changed_at TIMESTAMP;
