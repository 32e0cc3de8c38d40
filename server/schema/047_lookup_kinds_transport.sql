-- What the look-up window lists for transport: truck loads (load references) and the
-- load and unload points of each client.

CREATE TABLE load_reference (
    load_ref  TEXT PRIMARY KEY COLLATE NOCASE,
    warehouse TEXT COLLATE NOCASE,
    client    TEXT COLLATE NOCASE,
    route     TEXT,
    carrier   TEXT,
    vehicle   TEXT,
    driver    TEXT,
    container TEXT,
    status    TEXT NOT NULL DEFAULT 'OPEN' COLLATE NOCASE,
    load_date DATE
);
CREATE INDEX load_reference_by_client ON load_reference (warehouse, client);

CREATE TABLE tms_load_unload_point (
    client     TEXT NOT NULL COLLATE NOCASE,
    point      TEXT NOT NULL COLLATE NOCASE,
    point_name TEXT,
    address1   TEXT,
    address2   TEXT,
    country    TEXT,
    post_code  TEXT,
    status     TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (client, point)
);
