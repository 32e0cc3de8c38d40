-- Shipment packing: a client's packing reference (picked sales orders of one customer
-- packed under one set of transport details), its pallets and cartons, and what each
-- carton holds. The orders a packing takes are marked by their own shipment_no.

CREATE TABLE shipment_packing (
    client          TEXT NOT NULL COLLATE NOCASE,
    shipment_no     TEXT NOT NULL COLLATE NOCASE,
    customer        TEXT NOT NULL COLLATE NOCASE,
    ship_date       DATE,
    status          TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    carrier         TEXT,
    vehicle         TEXT,
    driver          TEXT,
    route           TEXT,
    despatch_date   DATE,
    etd             DATE,
    eta             DATE,
    ship_mode       TEXT,
    awb             TEXT,
    hawb            TEXT,
    bill_of_lading  TEXT,
    vessel          TEXT,
    voyage_no       TEXT,
    container       TEXT,
    remark          TEXT,
    source_document TEXT NOT NULL DEFAULT 'SO',
    maker           TEXT COLLATE NOCASE,
    last_update     TIMESTAMP,
    PRIMARY KEY (client, shipment_no)
);

-- A pallet ('PALLET') or a carton ('BOX') of a packing with its dimensions; a carton
-- names the pallet it stands on (as shown, without the pallet suffix) and its pack
-- number within the packing.
CREATE TABLE shipment_packing_package (
    client       TEXT NOT NULL COLLATE NOCASE,
    shipment_no  TEXT NOT NULL COLLATE NOCASE,
    package_kind TEXT NOT NULL COLLATE NOCASE,
    package_no   TEXT NOT NULL COLLATE NOCASE,
    pallet_no    TEXT COLLATE NOCASE,
    height       TEXT,
    depth        TEXT,
    width        TEXT,
    weight       TEXT,
    pack_id      INTEGER,
    num_pack     TEXT,
    ship_packing TEXT,
    maker        TEXT COLLATE NOCASE,
    last_update  TIMESTAMP,
    PRIMARY KEY (client, shipment_no, package_kind, package_no)
);

-- What a carton holds: one line per item and stock attributes, numbered within the
-- carton in the order packed.
CREATE TABLE shipment_packing_carton_line (
    client      TEXT NOT NULL COLLATE NOCASE,
    shipment_no TEXT NOT NULL COLLATE NOCASE,
    carton_no   TEXT NOT NULL COLLATE NOCASE,
    line_no     INTEGER NOT NULL,
    item_no     TEXT NOT NULL COLLATE NOCASE,
    uom         TEXT,
    grade       TEXT NOT NULL DEFAULT '',
    item_size   TEXT NOT NULL DEFAULT '',
    item_color  TEXT NOT NULL DEFAULT '',
    item_class  TEXT NOT NULL DEFAULT '',
    batch_no    TEXT NOT NULL DEFAULT '',
    lot_no      TEXT NOT NULL DEFAULT '',
    expiry_date DATE,
    prod_date   DATE,
    qty         NUMERIC NOT NULL DEFAULT 0,
    maker       TEXT COLLATE NOCASE,
    last_update TIMESTAMP,
    PRIMARY KEY (client, shipment_no, carton_no, line_no)
);
CREATE INDEX shipment_packing_carton_line_by_item ON shipment_packing_carton_line (client, shipment_no, item_no);
