-- Fixed-position import layouts, per client: a record type marked by its data ID (at a
-- start and length in the line) with a sample record, and its fields' positions.

CREATE TABLE interface_fixed_master (
    client        TEXT NOT NULL COLLATE NOCASE,
    data_id       TEXT NOT NULL COLLATE NOCASE,
    data_name     TEXT,
    data_string   TEXT,
    data_id_start INTEGER,
    value_len     INTEGER,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, data_id)
);

CREATE TABLE interface_fixed_detail (
    client      TEXT NOT NULL COLLATE NOCASE,
    data_id     TEXT NOT NULL COLLATE NOCASE,
    field_id    TEXT NOT NULL COLLATE NOCASE,
    field_name  TEXT,
    field_type  TEXT,
    start_pos   INTEGER,
    value_len   INTEGER,
    field_flag  TEXT,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, data_id, field_id)
);
