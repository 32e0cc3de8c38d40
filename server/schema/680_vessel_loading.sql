-- Vessel loading: a pallet line of a scheduled trip (line type "SCHEDULED", the line
-- number the pallet id as stock stores it) keeps the pallet's client and its state on
-- the trip: "LOADED", then "DESPATCHED" once the loading is processed.
ALTER TABLE trip_detail ADD COLUMN client TEXT COLLATE NOCASE;
ALTER TABLE trip_detail ADD COLUMN line_status TEXT;
-- The open trips a pallet is on, asked at every load.
CREATE INDEX trip_detail_by_type_line ON trip_detail (line_type, line_no);
