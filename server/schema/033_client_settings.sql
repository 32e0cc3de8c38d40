-- Client master fields read one by one: the costing mode, the trading currency and the
-- status-change masks per document kind (ten characters 'Y'/'N').

ALTER TABLE client ADD COLUMN costing TEXT;
ALTER TABLE client ADD COLUMN currency TEXT;
ALTER TABLE client ADD COLUMN rch_change_cs TEXT;
ALTER TABLE client ADD COLUMN soh_change_cs TEXT;
ALTER TABLE client ADD COLUMN poh_change_cs TEXT;
ALTER TABLE client ADD COLUMN doh_change_cs TEXT;
ALTER TABLE client ADD COLUMN toh_change_cs TEXT;
