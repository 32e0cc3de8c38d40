-- An exchange rate is quoted for a base unit of the foreign currency (100 JPY = 3.1 MYR):
-- the rate of one unit is exchange_rate / base_unit.
ALTER TABLE exchange_rate ADD COLUMN base_unit NUMERIC NOT NULL DEFAULT 1;
ALTER TABLE exchange_rate ADD COLUMN remark TEXT;
ALTER TABLE exchange_rate ADD COLUMN maker TEXT;
ALTER TABLE exchange_rate ADD COLUMN last_update TIMESTAMP;
