-- Street names kept per country on the route screen (a street code and the operator's
-- street ID beside the name), who changed a street or a post code's route last, and the
-- workspace lines of an upload read in order by kind.
ALTER TABLE tbl_street ADD COLUMN street_code TEXT COLLATE NOCASE;
ALTER TABLE tbl_street ADD COLUMN street_id TEXT;
ALTER TABLE tbl_street ADD COLUMN maker TEXT;
ALTER TABLE tbl_street ADD COLUMN last_update TIMESTAMP;
CREATE INDEX tbl_street_by_country ON tbl_street (country, street_code);

ALTER TABLE postal_delivery_zone ADD COLUMN maker TEXT;
ALTER TABLE postal_delivery_zone ADD COLUMN last_update TIMESTAMP;

-- A route's drops, in the order it serves them.
CREATE INDEX customer_delivery_by_route ON customer_delivery (route_id, drop_seq);
