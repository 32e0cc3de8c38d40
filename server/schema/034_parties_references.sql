-- Parties and reference data behind the getters: who last changed a parameter code,
-- entities (carriers, agents, creditors ...), delivery zones and streets by post code,
-- exchange and tax rates, value-added activities per client and the import files
-- already loaded.

ALTER TABLE parameter ADD COLUMN maker TEXT;
ALTER TABLE parameter ADD COLUMN last_update TIMESTAMP;

CREATE TABLE entity (
    entity_code    TEXT PRIMARY KEY COLLATE NOCASE,
    entity_type    TEXT COLLATE NOCASE,
    entity_name    TEXT,
    street         TEXT,
    building       TEXT,
    street3        TEXT,
    town           TEXT,
    state          TEXT,
    country        TEXT,
    post_code      TEXT,
    phone          TEXT,
    fax            TEXT,
    contact_person TEXT,
    payment_term   TEXT,
    currency       TEXT,
    status         TEXT NOT NULL DEFAULT 'ACTIVE'
);

-- Post codes from post_code_from to post_code_to (compared as text of equal length)
-- belong to the delivery zone.
CREATE TABLE postal_delivery_zone (
    country        TEXT NOT NULL COLLATE NOCASE,
    post_code_from TEXT NOT NULL,
    post_code_to   TEXT NOT NULL,
    delivery_zone  TEXT NOT NULL,
    PRIMARY KEY (country, post_code_from)
);

CREATE TABLE postal_street (
    country         TEXT NOT NULL COLLATE NOCASE,
    post_code       TEXT NOT NULL COLLATE NOCASE,
    building_number TEXT,
    street_name     TEXT,
    building_name   TEXT,
    PRIMARY KEY (country, post_code)
);

-- client '' holds the rates every client uses unless it has its own.
CREATE TABLE exchange_rate (
    client        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    from_currency TEXT NOT NULL COLLATE NOCASE,
    to_currency   TEXT NOT NULL COLLATE NOCASE,
    exchange_rate NUMERIC NOT NULL,
    PRIMARY KEY (client, from_currency, to_currency)
);

-- The tax rate of a billing code of a company from a date on.
CREATE TABLE tax_rate (
    company        TEXT NOT NULL COLLATE NOCASE,
    bill_code      TEXT NOT NULL COLLATE NOCASE,
    effective_from DATE NOT NULL,
    tax_rate       NUMERIC NOT NULL,
    PRIMARY KEY (company, bill_code, effective_from)
);

CREATE TABLE value_add_activity (
    client      TEXT NOT NULL COLLATE NOCASE,
    activity    TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    unit_rate   NUMERIC NOT NULL DEFAULT 0,
    status      TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (client, activity)
);

CREATE TABLE import_file_log (
    file_name   TEXT PRIMARY KEY COLLATE NOCASE,
    imported_at TIMESTAMP,
    imported_by TEXT
);
