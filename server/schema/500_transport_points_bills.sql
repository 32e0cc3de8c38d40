-- Load and unload points with their full address, and ocean bills of lading with their
-- goods and freight-charge lines.

ALTER TABLE tms_load_unload_point ADD COLUMN address3 TEXT;
ALTER TABLE tms_load_unload_point ADD COLUMN town TEXT;
ALTER TABLE tms_load_unload_point ADD COLUMN state TEXT;
ALTER TABLE tms_load_unload_point ADD COLUMN phone TEXT;
ALTER TABLE tms_load_unload_point ADD COLUMN contact_person TEXT;

-- One bill of lading, keyed by its number; the client is the shipper.
CREATE TABLE bill_lading (
    bl_no               TEXT PRIMARY KEY COLLATE NOCASE,
    client              TEXT NOT NULL COLLATE NOCASE,
    status              TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    sales_order         TEXT COLLATE NOCASE,
    consignee           TEXT COLLATE NOCASE,
    client_address      TEXT,
    consignee_address   TEXT,
    notify_party        TEXT,
    pre_carriage        TEXT,
    place_receipt       TEXT,
    vessel              TEXT,
    port_loading        TEXT,
    port_discharge      TEXT,
    place_delivery      TEXT,
    freight_payable     TEXT,
    no_of_bl            TEXT,
    delivery_agent_dest TEXT,
    shipped_on_board    TEXT,
    place_of_issue      TEXT,
    date_of_issue       DATE,
    on_behalf_carrier   TEXT,
    created_by          TEXT,
    created_at          TIMESTAMP,
    changed_by          TEXT,
    changed_at          TIMESTAMP
);
CREATE INDEX bill_lading_by_client ON bill_lading (client, status);

-- The goods of a bill, numbered from 1 within the bill.
CREATE TABLE bill_lading_detail (
    bl_no        TEXT NOT NULL COLLATE NOCASE REFERENCES bill_lading (bl_no) ON DELETE CASCADE,
    line_no      INTEGER NOT NULL,
    marks        TEXT,
    packages     TEXT,
    gross_weight NUMERIC,
    volume       NUMERIC,
    changed_by   TEXT,
    changed_at   TIMESTAMP,
    PRIMARY KEY (bl_no, line_no)
);

-- The freight charges of a bill, numbered from 1 within the bill; the amount is prepaid
-- (pay mode P) or collect (C).
CREATE TABLE bill_lading_charge (
    bl_no          TEXT NOT NULL COLLATE NOCASE REFERENCES bill_lading (bl_no) ON DELETE CASCADE,
    line_no        INTEGER NOT NULL,
    freight_charge TEXT,
    revenue_ton    NUMERIC,
    rate           NUMERIC,
    uom            TEXT,
    amount         NUMERIC,
    pay_mode       TEXT NOT NULL DEFAULT 'P',
    changed_by     TEXT,
    changed_at     TIMESTAMP,
    PRIMARY KEY (bl_no, line_no)
);
