-- Locations of a zone, whatever the warehouse, in the order of their codes: the first free
-- location that fits, and the zone's largest dimensions.
CREATE INDEX location_by_zone_status ON location (zone, status, warehouse, location);
