-- The client profile: the billing address and terms, the configuration the screens read
-- (pallet numbering, methods, switches, pick-pack-first), the automatic billing schedule
-- and who changed the record last. The address columns keep their names (address1
-- street, address2 building, address3 street 3, city town).
ALTER TABLE client ADD COLUMN seq_group TEXT;
ALTER TABLE client ADD COLUMN bill_to TEXT;
ALTER TABLE client ADD COLUMN bill_street TEXT;
ALTER TABLE client ADD COLUMN bill_building TEXT;
ALTER TABLE client ADD COLUMN bill_street3 TEXT;
ALTER TABLE client ADD COLUMN bill_town TEXT;
ALTER TABLE client ADD COLUMN bill_state TEXT;
ALTER TABLE client ADD COLUMN bill_country TEXT;
ALTER TABLE client ADD COLUMN bill_postcode TEXT;
ALTER TABLE client ADD COLUMN ean_code TEXT;
ALTER TABLE client ADD COLUMN country_code TEXT;
ALTER TABLE client ADD COLUMN pallet_length INTEGER;
ALTER TABLE client ADD COLUMN pallet_alpha TEXT;
ALTER TABLE client ADD COLUMN pallet_seq NUMERIC;
ALTER TABLE client ADD COLUMN pick_by TEXT;
ALTER TABLE client ADD COLUMN reference_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN dlvry_confirmation TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN truck_loading TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN pick_method TEXT;
ALTER TABLE client ADD COLUMN putaway_method TEXT;
ALTER TABLE client ADD COLUMN pick_seq_method TEXT;
ALTER TABLE client ADD COLUMN pick_pack_first TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN bank_code TEXT;
ALTER TABLE client ADD COLUMN acct_no TEXT;
ALTER TABLE client ADD COLUMN credit_status TEXT;
ALTER TABLE client ADD COLUMN auto_billable TEXT NOT NULL DEFAULT 'N';
ALTER TABLE client ADD COLUMN period_option TEXT;
ALTER TABLE client ADD COLUMN day_billable INTEGER NOT NULL DEFAULT -1;
ALTER TABLE client ADD COLUMN next_billable DATE;
ALTER TABLE client ADD COLUMN last_billable_ref TEXT;
ALTER TABLE client ADD COLUMN last_billable_date DATE;
ALTER TABLE client ADD COLUMN changed_by TEXT;
ALTER TABLE client ADD COLUMN changed_at TIMESTAMP;

-- The owners a client's stock may belong to: the client profile's stock owners, which
-- the stock-owner look-up lists once a client has any.
CREATE TABLE client_stock_owner (
    client      TEXT NOT NULL COLLATE NOCASE,
    stock_owner TEXT NOT NULL COLLATE NOCASE,
    owner_name  TEXT,
    remark      TEXT,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, stock_owner)
);
