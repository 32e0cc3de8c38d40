-- Asset maintenance: the asset register (one record per company and asset ID, which also
-- answers the vehicles' and vessels' load figures other areas read), and works orders
-- with their numbered tasks and the parts lines of each task.

-- The register takes the place of the load-unit list keyed by kind and code (032): an
-- asset's kind is its asset type ("TRUCK", "VESSEL"). Assets kept before belong to the
-- installation's first company. The purchase cost is kept as the register sends it, as
-- text.
CREATE TABLE asset_register (
    company       TEXT NOT NULL COLLATE NOCASE,
    asset_id      TEXT NOT NULL COLLATE NOCASE,
    asset_descr   TEXT,
    serial_no     TEXT,
    rfid_no       TEXT,
    asset_group   TEXT COLLATE NOCASE,
    asset_type    TEXT COLLATE NOCASE,
    asset_class   TEXT COLLATE NOCASE,
    manufacturer  TEXT,
    model         TEXT,
    supplier      TEXT,
    client        TEXT COLLATE NOCASE,
    department    TEXT,
    location      TEXT,
    account_code  TEXT,
    purchase_date DATE,
    purchase_cost TEXT,
    warranty_from DATE,
    warranty_to   DATE,
    status        TEXT NOT NULL DEFAULT 'ACTIVE',
    load_height   NUMERIC,
    load_depth    NUMERIC,
    load_width    NUMERIC,
    load_weight   NUMERIC,
    load_unit     NUMERIC,
    driver        TEXT,
    insurer       TEXT,
    insure_amount NUMERIC,
    insure_due    DATE,
    road_tax      NUMERIC,
    road_tax_due  DATE,
    safety_note   TEXT,
    remark        TEXT,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (company, asset_id)
);

INSERT INTO asset_register (company, asset_id, asset_descr, asset_type, load_unit, status)
SELECT COALESCE((SELECT MIN(company) FROM company), ''), asset_code, description, asset_kind, load_unit, status
FROM asset;

DROP TABLE asset;
ALTER TABLE asset_register RENAME TO asset;
CREATE INDEX asset_by_type ON asset (asset_type, asset_id);

-- A works order on one asset of a company. Its number is the company's key; the
-- request it was raised for is carried as the request screen wrote it.
CREATE TABLE ams_works_order (
    company      TEXT NOT NULL COLLATE NOCASE,
    works_order  TEXT NOT NULL COLLATE NOCASE,
    status       TEXT NOT NULL DEFAULT 'DATA ENTRY',
    wo_date      DATE,
    ref_no       TEXT,
    request_no   TEXT COLLATE NOCASE,
    request_by   TEXT,
    request_desc TEXT,
    priority     TEXT,
    asset_id     TEXT COLLATE NOCASE,
    technician1  TEXT,
    technician2  TEXT,
    response     TEXT,
    created_by   TEXT,
    created_at   TIMESTAMP,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (company, works_order)
);
CREATE INDEX ams_works_order_by_status ON ams_works_order (company, status);

-- The numbered tasks of a works order; a cancelled task stays listed with its status.
CREATE TABLE ams_works_task (
    company     TEXT NOT NULL COLLATE NOCASE,
    works_order TEXT NOT NULL COLLATE NOCASE,
    task_no     INTEGER NOT NULL,
    task_code   TEXT COLLATE NOCASE,
    task_descr  TEXT,
    task_price  NUMERIC,
    status      TEXT NOT NULL DEFAULT 'OPEN',
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (company, works_order, task_no)
);

-- The parts a task needs, numbered within the task.
CREATE TABLE ams_works_part (
    company     TEXT NOT NULL COLLATE NOCASE,
    works_order TEXT NOT NULL COLLATE NOCASE,
    task_no     INTEGER NOT NULL,
    line_no     INTEGER NOT NULL,
    item_no     TEXT COLLATE NOCASE,
    qty         NUMERIC,
    unit_price  NUMERIC,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (company, works_order, task_no, line_no)
);
