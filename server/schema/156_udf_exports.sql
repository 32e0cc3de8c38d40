-- User-defined exports: a named extract from one data source view, its fields in order
-- and up to ten selection criteria whose values each user gives at the run.

CREATE TABLE udf_export_master (
    export_name  TEXT PRIMARY KEY COLLATE NOCASE,
    export_descr TEXT,
    table_name   TEXT COLLATE NOCASE,
    maker        TEXT,
    last_update  TIMESTAMP
);

-- `select_value` is the value given last by anyone (what the run screen starts with).
CREATE TABLE udf_export_select (
    export_name     TEXT NOT NULL COLLATE NOCASE,
    select_seq      INTEGER NOT NULL,
    select_name     TEXT,
    select_field    TEXT COLLATE NOCASE,
    select_operator TEXT,
    select_value    TEXT,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (export_name, select_seq)
);

-- Each user's own values: two users running one export at once do not share them.
CREATE TABLE udf_export_select_value (
    export_name  TEXT NOT NULL COLLATE NOCASE,
    select_seq   INTEGER NOT NULL,
    user_id      TEXT NOT NULL COLLATE NOCASE,
    select_value TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (export_name, select_seq, user_id)
);

CREATE TABLE udf_export_detail (
    export_name TEXT NOT NULL COLLATE NOCASE,
    field_seq   INTEGER NOT NULL,
    field_name  TEXT COLLATE NOCASE,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (export_name, field_seq)
);

-- The data sources offered to the definitions: views over the master data and stock.
-- Their columns are the fields a definition may name (server/procedures lists them).
CREATE VIEW view_stock_on_hand AS
SELECT s.client AS client, s.item AS item_no, p.description AS description, s.warehouse AS warehouse,
       s.location AS location, s.pallet AS pallet, s.qty AS qty, s.qty_reserved AS qty_reserved,
       s.uom AS uom, s.stock_status AS stock_status, s.grade AS grade, s.lot_no AS lot_no,
       s.batch_no AS batch_no, s.expiry_date AS expiry_date, s.received_at AS received_date
FROM stock s LEFT JOIN product p ON p.client = s.client AND p.item = s.item;

CREATE VIEW view_product AS
SELECT client AS client, item AS item_no, description AS description, base_uom AS base_uom,
       product_group AS product_group, supplier AS supplier, unit_price AS unit_price,
       unit_cost AS unit_cost, weight AS weight, volume AS volume, status AS status
FROM product;

CREATE VIEW view_customer AS
SELECT client AS client, customer AS customer, customer_name AS customer_name,
       customer_group AS customer_group, address1 AS address1, city AS city, postcode AS postcode,
       country AS country, contact AS contact, phone AS phone, email AS email, route AS route,
       status AS status
FROM customer;

CREATE VIEW view_order_upload AS
SELECT client AS client, order_no AS order_no, line_no AS line_no, customer AS customer, item AS item_no,
       qty AS qty, uom AS uom, required_date AS required_date, remark AS remark, status AS status,
       uploaded_by AS uploaded_by, uploaded_at AS uploaded_date
FROM upload_picklist;
