-- A product's preventive maintenance: the maintenance code (parameter group PRESERVEID),
-- its interval and the interval's unit (DAYS, WEEKS or MONTHS).
ALTER TABLE product ADD COLUMN preserve_id TEXT;
ALTER TABLE product ADD COLUMN preserve_no NUMERIC;
ALTER TABLE product ADD COLUMN preserve_period TEXT;
