-- What the look-up window lists for parties, codes and items beyond the master data:
-- the status words of each kind of record, billing calculation methods and billing
-- units per service type, accounting transaction codes, debtors and creditors per
-- company, customer-service customers and jobs, item attribute values (size, colour,
-- class) and substitute items.

-- The status words a record of one kind may take (ENTITY, SUPPLIER ...). `scope`
-- empty: offered everywhere; otherwise only to the screens asking for that scope.
CREATE TABLE application_status (
    record_kind TEXT NOT NULL COLLATE NOCASE,
    status_code TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    scope       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    sort_seq    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (record_kind, status_code)
);

-- How a billed service is calculated, per service type, billing period and method.
CREATE TABLE acc_billing_calc_method (
    service_type TEXT NOT NULL COLLATE NOCASE,
    bill_period  TEXT NOT NULL COLLATE NOCASE,
    bill_method  TEXT NOT NULL COLLATE NOCASE,
    calc_code    TEXT NOT NULL COLLATE NOCASE,
    calc_desc    TEXT,
    ref_name     TEXT,
    sort_seq     INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (service_type, bill_period, bill_method, calc_code)
);

-- The units a service type is billed in, per billing method.
CREATE TABLE acc_service_bill_uom (
    service_type TEXT NOT NULL COLLATE NOCASE,
    bill_method  TEXT NOT NULL COLLATE NOCASE,
    bill_uom     TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (service_type, bill_method, bill_uom)
);

-- Transaction (bill and charge) codes of a company's ledgers: AR receivable, AP
-- payable. `client` empty: every client; `quoted` Y: on the client's quotation.
CREATE TABLE acc_trx_code (
    company      TEXT NOT NULL COLLATE NOCASE,
    ledger       TEXT NOT NULL COLLATE NOCASE,
    trx_code     TEXT NOT NULL COLLATE NOCASE,
    trx_descr    TEXT,
    client       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    service_type TEXT COLLATE NOCASE,
    quoted       TEXT NOT NULL DEFAULT 'N',
    tax_type     TEXT,
    status       TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (company, ledger, trx_code, client)
);

-- The debtors and creditors of a company's accounts.
CREATE TABLE acc_party (
    company    TEXT NOT NULL COLLATE NOCASE,
    party_type TEXT NOT NULL COLLATE NOCASE,   -- DEBTOR or CREDITOR
    party_code TEXT NOT NULL COLLATE NOCASE,
    party_name TEXT,
    status     TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (company, party_type, party_code)
);

-- Customer-service customers (end customers of a client's products) and their jobs.
CREATE TABLE crm_customer (
    cust_no      TEXT PRIMARY KEY COLLATE NOCASE,
    client       TEXT COLLATE NOCASE,
    nric         TEXT COLLATE NOCASE,
    cust_name    TEXT,
    block_no     TEXT,
    unit_no      TEXT,
    street       TEXT,
    building     TEXT,
    country      TEXT,
    post_code    TEXT,
    phone        TEXT,
    office_phone TEXT,
    mobile_phone TEXT,
    pager        TEXT,
    email        TEXT,
    application  TEXT COLLATE NOCASE
);

CREATE TABLE crm_job (
    client      TEXT NOT NULL COLLATE NOCASE,
    job_no      TEXT NOT NULL COLLATE NOCASE,
    cust_no     TEXT COLLATE NOCASE,
    job_status  TEXT NOT NULL DEFAULT 'OPEN' COLLATE NOCASE,
    warranty_no TEXT COLLATE NOCASE,
    item_no     TEXT COLLATE NOCASE,
    created_at  TIMESTAMP,
    PRIMARY KEY (client, job_no)
);
CREATE INDEX crm_job_by_customer ON crm_job (cust_no);

-- The size, colour and class values an item comes in (attribute_kind SIZE, COLOR,
-- CLASS).
CREATE TABLE item_attribute (
    client          TEXT NOT NULL COLLATE NOCASE,
    item            TEXT NOT NULL COLLATE NOCASE,
    attribute_kind  TEXT NOT NULL COLLATE NOCASE,
    attribute_value TEXT NOT NULL COLLATE NOCASE,
    sort_seq        INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (client, item, attribute_kind, attribute_value)
);

-- The items that may stand in for an item, in order of preference.
CREATE TABLE item_substitute (
    client          TEXT NOT NULL COLLATE NOCASE,
    item            TEXT NOT NULL COLLATE NOCASE,
    substitute_item TEXT NOT NULL COLLATE NOCASE,
    seq             INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (client, item, substitute_item)
);
