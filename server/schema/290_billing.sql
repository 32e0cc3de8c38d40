-- Services billing: the client service quotations (header, terms and conditions, service
-- lines and their rate tiers), the billing references and the billable activities
-- computed from the quotations or entered by hand, the value-added services recorded
-- against documents, the closing quantities kept for the computations, and the debit
-- notes generated from a billing reference (the accounting screens keep them on).

-- The client master's address block as the quotation screen copies it: the state, the
-- fax number and the payment term (address1 street, address2 building, address3 street
-- 3, city town and postcode keep their names).
ALTER TABLE client ADD COLUMN state TEXT;
ALTER TABLE client ADD COLUMN fax TEXT;
ALTER TABLE client ADD COLUMN payment_term TEXT;

-- One quotation of a billing company to a client. Status: DATA ENTRY (new), ACTIVE
-- (activated with approval; the computations price from it), SUPERSEDED (a later
-- quotation of the same company and client was activated), CLOSED (closed by its user).
CREATE TABLE acc_service_quotation (
    company        TEXT NOT NULL COLLATE NOCASE,
    quotation_no   TEXT NOT NULL COLLATE NOCASE,
    client         TEXT NOT NULL COLLATE NOCASE,
    quote_date     DATE,
    valid_from     DATE,
    valid_till     DATE,
    status         TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    currency       TEXT COLLATE NOCASE,
    payment_term   TEXT COLLATE NOCASE,
    street         TEXT,
    building       TEXT,
    street3        TEXT,
    city           TEXT,
    state          TEXT,
    country        TEXT,
    post_code      TEXT,
    phone          TEXT,
    fax            TEXT,
    contact_person TEXT,
    remark         TEXT,
    remark2        TEXT,
    min_total      NUMERIC,
    approved_by    TEXT,
    approved_at    TIMESTAMP,
    maker          TEXT,
    last_update    TIMESTAMP,
    PRIMARY KEY (company, quotation_no)
);
CREATE INDEX acc_service_quotation_by_client ON acc_service_quotation (client, status);

-- The numbered terms and conditions of a quotation.
CREATE TABLE acc_service_quotation_term (
    company      TEXT NOT NULL COLLATE NOCASE,
    quotation_no TEXT NOT NULL COLLATE NOCASE,
    line_no      INTEGER NOT NULL,
    term_text    TEXT,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (company, quotation_no, line_no)
);

-- One billable service of a quotation, numbered from 1. bill_type is the service type
-- (ADHOC, SYSTEM, STORAGE, FIXED, TRANSPORT, FLAT).
CREATE TABLE acc_service_quotation_detail (
    company           TEXT NOT NULL COLLATE NOCASE,
    quotation_no      TEXT NOT NULL COLLATE NOCASE,
    line_no           INTEGER NOT NULL,
    billing_group     TEXT COLLATE NOCASE,
    bill_code         TEXT COLLATE NOCASE,
    description       TEXT,
    billing_period    TEXT COLLATE NOCASE,
    billing_method    TEXT COLLATE NOCASE,
    billing_uom       TEXT COLLATE NOCASE,
    min_charge        NUMERIC,
    free_method       TEXT COLLATE NOCASE,
    free_period       NUMERIC,
    billing_factor    NUMERIC NOT NULL DEFAULT 1,
    bill_type         TEXT COLLATE NOCASE,
    whse_task         TEXT COLLATE NOCASE,
    calculate_method  TEXT COLLATE NOCASE,
    trx_date_type     TEXT COLLATE NOCASE,
    next_compute      DATE,
    prorate_method    TEXT COLLATE NOCASE,
    rate_method       TEXT COLLATE NOCASE,
    min_storage_day   NUMERIC,
    min_charge_option TEXT COLLATE NOCASE,
    ship_mode         TEXT,
    region            TEXT,
    tax_type          TEXT,
    work_unit         NUMERIC,
    whse_cost_group   TEXT,
    surcharge         TEXT NOT NULL DEFAULT 'N',
    maker             TEXT,
    last_update       TIMESTAMP,
    PRIMARY KEY (company, quotation_no, line_no)
);

-- The rate tiers of a service line: quantities above tier_fr up to tier_to, per grade
-- type and order type ('' for every order type), at a unit rate, a fixed amount or a
-- percentage of a price.
CREATE TABLE acc_service_quotation_rate (
    company      TEXT NOT NULL COLLATE NOCASE,
    quotation_no TEXT NOT NULL COLLATE NOCASE,
    line_no      INTEGER NOT NULL,
    grade_type   TEXT NOT NULL COLLATE NOCASE,
    order_type   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    tier_fr      NUMERIC NOT NULL,
    tier_to      NUMERIC NOT NULL,
    bill_code    TEXT COLLATE NOCASE,
    fixed_amount NUMERIC,
    unit_rate    NUMERIC,
    rate_percent NUMERIC,
    price_type   TEXT COLLATE NOCASE,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (company, quotation_no, line_no, grade_type, order_type, tier_fr)
);

-- A billing reference: one client's activities of one period, billed as one debit note.
-- Status: WAITING (open), CLOSED, BILLED (its debit note generated).
CREATE TABLE acc_billing_reference (
    client      TEXT NOT NULL COLLATE NOCASE,
    bill_ref    TEXT NOT NULL COLLATE NOCASE,
    company     TEXT COLLATE NOCASE,
    currency    TEXT COLLATE NOCASE,
    status      TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    date_from   DATE,
    date_to     DATE,
    debit_note  TEXT COLLATE NOCASE,
    created_by  TEXT,
    created_at  TIMESTAMP,
    changed_by  TEXT,
    changed_at  TIMESTAMP,
    PRIMARY KEY (client, bill_ref)
);
CREATE INDEX acc_billing_reference_by_status ON acc_billing_reference (client, status);

-- One billable activity, numbered from 1 within its billing reference; row_id is its
-- identity across references. computed 'Y': made by a computation (a later computation of
-- the same type and reference replaces it), 'N': entered or amended by hand.
CREATE TABLE acc_billable_activity (
    row_id         INTEGER PRIMARY KEY GENERATED BY DEFAULT AS IDENTITY,
    client         TEXT NOT NULL COLLATE NOCASE,
    bill_ref       TEXT NOT NULL COLLATE NOCASE,
    line_no        INTEGER NOT NULL,
    source_ref     TEXT COLLATE NOCASE,
    activity_date  DATE,
    service_type   TEXT COLLATE NOCASE,
    billing_group  TEXT COLLATE NOCASE,
    bill_code      TEXT COLLATE NOCASE,
    description    TEXT,
    bill_uom       TEXT COLLATE NOCASE,
    bill_qty       NUMERIC NOT NULL DEFAULT 0,
    currency       TEXT COLLATE NOCASE,
    unit_rate      NUMERIC NOT NULL DEFAULT 0,
    amount         NUMERIC NOT NULL DEFAULT 0,
    item_no        TEXT COLLATE NOCASE,
    unit_uom       TEXT COLLATE NOCASE,
    unit_qty       NUMERIC,
    status         TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    company        TEXT COLLATE NOCASE,
    quotation_no   TEXT COLLATE NOCASE,
    quotation_line INTEGER,
    computed       TEXT NOT NULL DEFAULT 'N',
    maker          TEXT,
    last_update    TIMESTAMP
);
CREATE UNIQUE INDEX acc_billable_activity_by_line ON acc_billable_activity (client, bill_ref, line_no);
CREATE INDEX acc_billable_activity_by_status ON acc_billable_activity (client, status, bill_ref);

-- The value-added services recorded against a client's document (receipt, works order,
-- sales order), one row per bill code; status WAITING until a computation bills it under
-- bill_ref (BILLED).
CREATE TABLE value_add_service (
    client        TEXT NOT NULL COLLATE NOCASE,
    reference     TEXT NOT NULL COLLATE NOCASE,
    billing_group TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bill_code     TEXT NOT NULL COLLATE NOCASE,
    description   TEXT,
    uom           TEXT COLLATE NOCASE,
    qty           NUMERIC NOT NULL DEFAULT 0,
    status        TEXT NOT NULL DEFAULT 'WAITING' COLLATE NOCASE,
    works_order   TEXT COLLATE NOCASE,
    completion    TEXT,
    service_date  DATE,
    bill_ref      TEXT COLLATE NOCASE,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, reference, billing_group, bill_code)
);
CREATE INDEX value_add_service_by_date ON value_add_service (client, status, service_date);

-- A client's stock of each item and warehouse at the close of a day, kept when a
-- computation of warehouse-task services starts.
CREATE TABLE stock_closing_qty (
    client       TEXT NOT NULL COLLATE NOCASE,
    item         TEXT NOT NULL COLLATE NOCASE,
    warehouse    TEXT NOT NULL COLLATE NOCASE,
    closing_date DATE NOT NULL,
    qty          NUMERIC NOT NULL DEFAULT 0,
    PRIMARY KEY (client, item, warehouse, closing_date)
);

-- Debit notes: accounts-receivable bills of a billing company to a client. Status DATA
-- ENTRY (open) or CLOSED (posted). document_ref is the billing reference a generated note
-- bills. Amounts: dn_amount the lines' total, discount_amount by discount_rate, dn_net
-- after the discount, gst_amount the lines' tax, dn_total what the client owes.
CREATE TABLE debit_note_header (
    company            TEXT NOT NULL COLLATE NOCASE,
    debit_note         TEXT NOT NULL COLLATE NOCASE,
    client             TEXT COLLATE NOCASE,
    document_ref       TEXT COLLATE NOCASE,
    dn_date            DATE,
    status             TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    billto_code        TEXT COLLATE NOCASE,
    billto_name        TEXT,
    street             TEXT,
    building           TEXT,
    street3            TEXT,
    town               TEXT,
    state              TEXT,
    country            TEXT,
    post_code          TEXT,
    contact_person     TEXT,
    remark             TEXT,
    currency           TEXT COLLATE NOCASE,
    payment_term       TEXT COLLATE NOCASE,
    discount_rate      NUMERIC NOT NULL DEFAULT 0,
    dn_amount          NUMERIC NOT NULL DEFAULT 0,
    discount_amount    NUMERIC NOT NULL DEFAULT 0,
    dn_net             NUMERIC NOT NULL DEFAULT 0,
    gst_rate           NUMERIC NOT NULL DEFAULT 0,
    gst_amount         NUMERIC NOT NULL DEFAULT 0,
    dn_total           NUMERIC NOT NULL DEFAULT 0,
    payment_reference  TEXT,
    payment_type       TEXT,
    ar_amount_received NUMERIC NOT NULL DEFAULT 0,
    maker              TEXT,
    last_update        TIMESTAMP,
    PRIMARY KEY (company, debit_note)
);
CREATE INDEX debit_note_header_by_client ON debit_note_header (client, status);

-- The lines of a debit note, numbered from 1; a generated line names the activity it
-- bills (activity_row_id).
CREATE TABLE debit_note_detail (
    company         TEXT NOT NULL COLLATE NOCASE,
    debit_note      TEXT NOT NULL COLLATE NOCASE,
    line_no         INTEGER NOT NULL,
    billing_group   TEXT COLLATE NOCASE,
    bill_code       TEXT COLLATE NOCASE,
    bill_detail     TEXT,
    bill_ref        TEXT COLLATE NOCASE,
    bill_uom        TEXT COLLATE NOCASE,
    unit_price      NUMERIC NOT NULL DEFAULT 0,
    qty             NUMERIC NOT NULL DEFAULT 0,
    line_amount     NUMERIC NOT NULL DEFAULT 0,
    line_gst_rate   NUMERIC NOT NULL DEFAULT 0,
    line_gst_amount NUMERIC NOT NULL DEFAULT 0,
    activity_row_id INTEGER,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (company, debit_note, line_no)
);
