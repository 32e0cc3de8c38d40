-- What the warehouse checks read: activities running for a client (a stock count in
-- progress), assets with their load units, and the stored lengths of text fields that
-- screens use as input limits.

CREATE TABLE client_activity (
    client     TEXT NOT NULL COLLATE NOCASE,
    activity   TEXT NOT NULL COLLATE NOCASE,
    reference  TEXT NOT NULL,
    warehouse  TEXT COLLATE NOCASE,
    status     TEXT NOT NULL DEFAULT 'OPEN',
    started_at TIMESTAMP,
    started_by TEXT,
    PRIMARY KEY (client, activity, reference)
);

CREATE TABLE asset (
    asset_kind  TEXT NOT NULL COLLATE NOCASE,
    asset_code  TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    load_unit   NUMERIC,
    status      TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (asset_kind, asset_code)
);

-- Table and column names as the screens know them (the server's own names for the
-- master tables), with the length the field stores.
CREATE TABLE field_size (
    table_name  TEXT NOT NULL COLLATE NOCASE,
    column_name TEXT NOT NULL COLLATE NOCASE,
    field_size  INTEGER NOT NULL,
    PRIMARY KEY (table_name, column_name)
);
