-- Warehouse set-up: the warehouse record's address and operating fields, the zones'
-- operating fields and the stations that serve them, the stations' own record, the
-- aisle definitions that locations are generated from, the columns a generated location
-- carries, and the states of each country.

-- The address lines are address1 (address), address2 (building) and address3 (third
-- street line). warehouse_cfg holds one "Y"/"N" per flag: check digit, auto zone,
-- pallet merge. seq_group names the series group the warehouse's documents draw their
-- numbers from (blank: the group "DEFAULT").
ALTER TABLE warehouse ADD COLUMN town TEXT;
ALTER TABLE warehouse ADD COLUMN state TEXT;
ALTER TABLE warehouse ADD COLUMN post_code TEXT;
ALTER TABLE warehouse ADD COLUMN phone TEXT;
ALTER TABLE warehouse ADD COLUMN fax TEXT;
ALTER TABLE warehouse ADD COLUMN seq_group TEXT COLLATE NOCASE;
ALTER TABLE warehouse ADD COLUMN warehouse_cfg TEXT NOT NULL DEFAULT 'NNN';
ALTER TABLE warehouse ADD COLUMN host_whse TEXT;
ALTER TABLE warehouse ADD COLUMN remark TEXT;
ALTER TABLE warehouse ADD COLUMN warehouse_area NUMERIC;
ALTER TABLE warehouse ADD COLUMN walk_seq INTEGER;
ALTER TABLE warehouse ADD COLUMN report_printer TEXT;
ALTER TABLE warehouse ADD COLUMN gs1_country TEXT;
ALTER TABLE warehouse ADD COLUMN gs1_company TEXT;
ALTER TABLE warehouse ADD COLUMN last_sscc BIGINT;
ALTER TABLE warehouse ADD COLUMN changed_by TEXT;
ALTER TABLE warehouse ADD COLUMN changed_at TIMESTAMP;

-- period: "W" week, "M" month, NULL not applicable.
ALTER TABLE zone ADD COLUMN default_zone TEXT NOT NULL DEFAULT 'N';
ALTER TABLE zone ADD COLUMN pick_rate NUMERIC;
ALTER TABLE zone ADD COLUMN period TEXT;
ALTER TABLE zone ADD COLUMN degree_from NUMERIC;
ALTER TABLE zone ADD COLUMN degree_to NUMERIC;
ALTER TABLE zone ADD COLUMN humidity NUMERIC;
ALTER TABLE zone ADD COLUMN zone_area NUMERIC;
ALTER TABLE zone ADD COLUMN changed_by TEXT;
ALTER TABLE zone ADD COLUMN changed_at TIMESTAMP;

-- The stations serving a zone, per station kind ("CHECK-IN", "DESPATCH").
CREATE TABLE zone_station (
    warehouse    TEXT NOT NULL COLLATE NOCASE,
    zone         TEXT NOT NULL COLLATE NOCASE,
    station_type TEXT NOT NULL COLLATE NOCASE,
    station      TEXT NOT NULL COLLATE NOCASE,
    changed_by   TEXT,
    changed_at   TIMESTAMP,
    PRIMARY KEY (warehouse, zone, station_type, station)
);

-- station.station_type stays the station's kind ("CHECK-IN", "DESPATCH" ...: what the
-- station lists filter by, shown as the station task); container_type is the kind of
-- container or vehicle the station takes. status is "ACTIVE" (shown as AVAILABLE) or
-- "BLOCKED"; blocked stations drop out of the station lists.
ALTER TABLE station ADD COLUMN container_type TEXT;
ALTER TABLE station ADD COLUMN length NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE station ADD COLUMN width NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE station ADD COLUMN height NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE station ADD COLUMN stack_factor NUMERIC NOT NULL DEFAULT 1;
ALTER TABLE station ADD COLUMN allocated TEXT NOT NULL DEFAULT 'N';
ALTER TABLE station ADD COLUMN shipment_no TEXT;
ALTER TABLE station ADD COLUMN container_no TEXT;
ALTER TABLE station ADD COLUMN arrival_date TIMESTAMP;
ALTER TABLE station ADD COLUMN depart_date TIMESTAMP;
ALTER TABLE station ADD COLUMN changed_by TEXT;
ALTER TABLE station ADD COLUMN changed_at TIMESTAMP;

-- One block of locations to generate: an aisle's range of bays, levels and slots with
-- what every location of the block carries. Dimensions in millimetres, weights in
-- kilograms. selected "Y" marks it for the next generation; status "GENERATED" once
-- its locations exist. setup_id names the row to the client (given as the largest so
-- far plus one).
CREATE TABLE location_setup (
    setup_id     INTEGER PRIMARY KEY,
    warehouse    TEXT NOT NULL COLLATE NOCASE,
    aisle        TEXT NOT NULL COLLATE NOCASE,
    bay_fr       INTEGER NOT NULL,
    bay_to       INTEGER NOT NULL,
    level_fr     INTEGER NOT NULL,
    level_to     INTEGER NOT NULL,
    slot_fr      INTEGER NOT NULL,
    slot_to      INTEGER NOT NULL,
    phy_height   NUMERIC NOT NULL DEFAULT 0,
    phy_width    NUMERIC NOT NULL DEFAULT 0,
    phy_depth    NUMERIC NOT NULL DEFAULT 0,
    height       NUMERIC NOT NULL DEFAULT 0,
    width        NUMERIC NOT NULL DEFAULT 0,
    depth        NUMERIC NOT NULL DEFAULT 0,
    max_weight   NUMERIC NOT NULL DEFAULT 0,
    max_sku      INTEGER NOT NULL DEFAULT 0,
    pallet_unit  INTEGER NOT NULL DEFAULT 1,
    zone         TEXT NOT NULL COLLATE NOCASE,
    storage_type TEXT,
    bonded       TEXT NOT NULL DEFAULT 'N',
    walk_seq     TEXT NOT NULL DEFAULT 'A',
    check_digit  TEXT NOT NULL DEFAULT 'N',
    selected     TEXT NOT NULL DEFAULT 'N',
    status       TEXT NOT NULL DEFAULT 'OPEN',
    changed_by   TEXT,
    changed_at   TIMESTAMP,
    generated_at TIMESTAMP,
    UNIQUE (warehouse, aisle, bay_fr)
);

-- What a generated location carries beyond the look-ups' columns: its slot, both sets
-- of dimensions, the number of items it takes (0 any number), the walking order and
-- the definition it came from. location_type holds the storage type.
ALTER TABLE location ADD COLUMN slot TEXT;
ALTER TABLE location ADD COLUMN phy_height NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN phy_width NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN phy_depth NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN height NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN width NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN depth NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN max_sku INTEGER NOT NULL DEFAULT 0;
ALTER TABLE location ADD COLUMN walk_seq TEXT;
ALTER TABLE location ADD COLUMN setup_id INTEGER;
ALTER TABLE location ADD COLUMN created_by TEXT;
ALTER TABLE location ADD COLUMN created_at TIMESTAMP;

CREATE TABLE country_state (
    country    TEXT NOT NULL COLLATE NOCASE,
    state_code TEXT NOT NULL COLLATE NOCASE,
    state_name TEXT,
    changed_by TEXT,
    changed_at TIMESTAMP,
    PRIMARY KEY (country, state_code)
);
