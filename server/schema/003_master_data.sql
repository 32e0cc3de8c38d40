-- The master data every subsystem shares: configuration and code tables, languages,
-- users and groups, companies, warehouses and their zones, locations and stations,
-- clients with their parameters, customers, suppliers, units, products with their
-- tracking flags, stock, document number series and order types. Subsystems add their
-- own tables, and columns to these, in later scripts.

CREATE TABLE system_config (
    cfg_code        TEXT PRIMARY KEY COLLATE NOCASE,
    cfg_description TEXT,
    cfg_value       TEXT,
    changed_by      TEXT,
    changed_at      TIMESTAMP
);

-- Parameter code tables: one group per list (COUNTRY, CURRENCY, OPTION_TYPE ...).
CREATE TABLE parameter (
    param_group  TEXT NOT NULL COLLATE NOCASE,
    param_code   TEXT NOT NULL COLLATE NOCASE,
    param_desc   TEXT,
    param_value  TEXT,
    default_flag TEXT NOT NULL DEFAULT 'N',
    status       TEXT NOT NULL DEFAULT 'ACTIVE',
    sort_seq     INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (param_group, param_code)
);

CREATE TABLE language (
    language    TEXT PRIMARY KEY COLLATE NOCASE,
    description TEXT,
    font_name   TEXT,
    char_set    INTEGER,
    font_size   INTEGER
);

-- The caption dictionary: a base-language text and its wording in one language.
CREATE TABLE field_label (
    language TEXT NOT NULL COLLATE NOCASE,
    org_name TEXT NOT NULL,
    ud_name  TEXT,
    PRIMARY KEY (language, org_name)
);

CREATE TABLE user_group (
    user_group   TEXT PRIMARY KEY COLLATE NOCASE,
    description  TEXT,
    access_level INTEGER NOT NULL DEFAULT 10,
    status       TEXT NOT NULL DEFAULT 'ACTIVE'
);

-- Users. The password is kept only as a salted hash of what the client sends.
CREATE TABLE app_user (
    user_id              TEXT PRIMARY KEY COLLATE NOCASE,
    user_name            TEXT,
    user_group           TEXT COLLATE NOCASE REFERENCES user_group (user_group),
    language             TEXT COLLATE NOCASE,
    warehouse            TEXT COLLATE NOCASE,
    printer_group        TEXT,
    email                TEXT,
    status               TEXT NOT NULL DEFAULT 'ACTIVE',
    password_hash        TEXT,
    cipher_key           TEXT,
    change_password      TEXT NOT NULL DEFAULT 'N',
    password_changed_at  TIMESTAMP,
    failed_attempts      INTEGER NOT NULL DEFAULT 0,
    last_login_at        TIMESTAMP,
    back_color           TEXT,
    resize_form          TEXT NOT NULL DEFAULT 'N',
    resize_grid          TEXT NOT NULL DEFAULT 'N',
    resize_menu          TEXT NOT NULL DEFAULT 'N',
    created_at           TIMESTAMP,
    created_by           TEXT
);

CREATE TABLE user_parameter (
    user_id     TEXT NOT NULL COLLATE NOCASE,
    param_code  TEXT NOT NULL COLLATE NOCASE,
    param_value TEXT,
    PRIMARY KEY (user_id, param_code)
);

CREATE TABLE company (
    company      TEXT PRIMARY KEY COLLATE NOCASE,
    company_name TEXT,
    address1     TEXT,
    address2     TEXT,
    address3     TEXT,
    country      TEXT,
    phone        TEXT,
    email        TEXT,
    logo         BYTEA,
    status       TEXT NOT NULL DEFAULT 'ACTIVE'
);

CREATE TABLE warehouse (
    warehouse      TEXT PRIMARY KEY COLLATE NOCASE,
    description    TEXT,
    company        TEXT COLLATE NOCASE,
    facility_type  TEXT NOT NULL DEFAULT 'WAREHOUSE',
    address1       TEXT,
    address2       TEXT,
    address3       TEXT,
    country        TEXT,
    status         TEXT NOT NULL DEFAULT 'ACTIVE'
);

CREATE TABLE user_warehouse (
    user_id   TEXT NOT NULL COLLATE NOCASE,
    warehouse TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (user_id, warehouse)
);

CREATE TABLE zone (
    warehouse   TEXT NOT NULL COLLATE NOCASE,
    zone        TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    zone_type   TEXT,
    status      TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (warehouse, zone)
);

CREATE TABLE location (
    warehouse     TEXT NOT NULL COLLATE NOCASE,
    location      TEXT NOT NULL COLLATE NOCASE,
    zone          TEXT COLLATE NOCASE,
    aisle         TEXT,
    bay           TEXT,
    level         TEXT,
    location_type TEXT,
    checksum      TEXT,
    max_pallets   INTEGER NOT NULL DEFAULT 1,
    pick_face     TEXT NOT NULL DEFAULT 'N',
    status        TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (warehouse, location)
);
CREATE INDEX location_by_zone ON location (warehouse, zone, aisle);

CREATE TABLE station (
    warehouse    TEXT NOT NULL COLLATE NOCASE,
    station      TEXT NOT NULL COLLATE NOCASE,
    station_type TEXT,
    description  TEXT,
    client       TEXT COLLATE NOCASE,
    status       TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (warehouse, station)
);

CREATE TABLE client (
    client       TEXT PRIMARY KEY COLLATE NOCASE,
    client_name  TEXT,
    company      TEXT COLLATE NOCASE,
    warehouse    TEXT COLLATE NOCASE,
    address1     TEXT,
    address2     TEXT,
    address3     TEXT,
    city         TEXT,
    postcode     TEXT,
    country      TEXT,
    contact      TEXT,
    phone        TEXT,
    email        TEXT,
    logo         BYTEA,
    status       TEXT NOT NULL DEFAULT 'ACTIVE',
    created_at   TIMESTAMP,
    created_by   TEXT
);

CREATE TABLE client_warehouse (
    client    TEXT NOT NULL COLLATE NOCASE,
    warehouse TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (client, warehouse)
);

-- The clients each user group may work for.
CREATE TABLE user_group_client (
    user_group TEXT NOT NULL COLLATE NOCASE,
    client     TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (user_group, client)
);

-- Client parameters by group (CLIENT_PARAMETER, CLIENT_INTERFACE, CUSTOMER_PARAMETER,
-- CLT_REPORT_FLAG, EMAIL_PARAMETER, CLIENT_APP_IDENTIFIER, BILL GROUP ...); customer ''
-- holds the client's own values.
CREATE TABLE client_parameter (
    client       TEXT NOT NULL COLLATE NOCASE,
    customer     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    param_group  TEXT NOT NULL COLLATE NOCASE,
    param_code   TEXT NOT NULL COLLATE NOCASE,
    param_desc   TEXT,
    param_value  TEXT,
    default_flag TEXT NOT NULL DEFAULT 'N',
    PRIMARY KEY (client, customer, param_group, param_code)
);

CREATE TABLE customer (
    client         TEXT NOT NULL COLLATE NOCASE,
    customer       TEXT NOT NULL COLLATE NOCASE,
    customer_name  TEXT,
    customer_group TEXT,
    address1       TEXT,
    address2       TEXT,
    address3       TEXT,
    city           TEXT,
    postcode       TEXT,
    country        TEXT,
    contact        TEXT,
    phone          TEXT,
    email          TEXT,
    route          TEXT,
    status         TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (client, customer)
);

CREATE TABLE customer_delivery (
    client    TEXT NOT NULL COLLATE NOCASE,
    customer  TEXT NOT NULL COLLATE NOCASE,
    delivery  TEXT NOT NULL COLLATE NOCASE,
    name      TEXT,
    address1  TEXT,
    address2  TEXT,
    address3  TEXT,
    city      TEXT,
    postcode  TEXT,
    country   TEXT,
    contact   TEXT,
    phone     TEXT,
    PRIMARY KEY (client, customer, delivery)
);

CREATE TABLE supplier (
    client        TEXT NOT NULL COLLATE NOCASE,
    supplier      TEXT NOT NULL COLLATE NOCASE,
    supplier_name TEXT,
    address1      TEXT,
    address2      TEXT,
    address3      TEXT,
    country       TEXT,
    contact       TEXT,
    phone         TEXT,
    email         TEXT,
    status        TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (client, supplier)
);

CREATE TABLE uom (
    uom         TEXT PRIMARY KEY COLLATE NOCASE,
    description TEXT,
    uom_type    TEXT
);

-- Products and their tracking flags ("Y"/"N"; serial "R" or "T" or "N").
CREATE TABLE product (
    client            TEXT NOT NULL COLLATE NOCASE,
    item              TEXT NOT NULL COLLATE NOCASE,
    description       TEXT,
    status            TEXT NOT NULL DEFAULT 'ACTIVE',
    base_uom          TEXT COLLATE NOCASE,
    product_group     TEXT,
    supplier          TEXT COLLATE NOCASE,
    unit_price        NUMERIC NOT NULL DEFAULT 0,
    unit_cost         NUMERIC NOT NULL DEFAULT 0,
    weight            NUMERIC NOT NULL DEFAULT 0,
    volume            NUMERIC NOT NULL DEFAULT 0,
    lot_flag          TEXT NOT NULL DEFAULT 'N',
    batch_flag        TEXT NOT NULL DEFAULT 'N',
    expiry_flag       TEXT NOT NULL DEFAULT 'N',
    production_flag   TEXT NOT NULL DEFAULT 'N',
    size_flag         TEXT NOT NULL DEFAULT 'N',
    colour_flag       TEXT NOT NULL DEFAULT 'N',
    class_flag        TEXT NOT NULL DEFAULT 'N',
    weight_flag       TEXT NOT NULL DEFAULT 'N',
    dimension_flag    TEXT NOT NULL DEFAULT 'N',
    serial_flag       TEXT NOT NULL DEFAULT 'N',
    supplier_flag     TEXT NOT NULL DEFAULT 'N',
    owner_flag        TEXT NOT NULL DEFAULT 'N',
    dual_uom_flag     TEXT NOT NULL DEFAULT 'N',
    bonded_flag       TEXT NOT NULL DEFAULT 'N',
    auto_zoning_flag  TEXT NOT NULL DEFAULT 'N',
    default_grade     TEXT,
    country_flag      TEXT NOT NULL DEFAULT 'N',
    non_std_pack_flag TEXT NOT NULL DEFAULT 'N',
    catch_weight_flag TEXT NOT NULL DEFAULT 'N',
    created_at        TIMESTAMP,
    created_by        TEXT,
    PRIMARY KEY (client, item)
);

CREATE TABLE product_uom (
    client      TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    uom         TEXT NOT NULL COLLATE NOCASE,
    qty_per_uom NUMERIC NOT NULL DEFAULT 1,
    seq         INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (client, item, uom)
);

-- Stock on hand: one row per item, place and set of attributes.
CREATE TABLE stock (
    stock_id        INTEGER PRIMARY KEY GENERATED BY DEFAULT AS IDENTITY,
    client          TEXT NOT NULL COLLATE NOCASE,
    item            TEXT NOT NULL COLLATE NOCASE,
    warehouse       TEXT NOT NULL COLLATE NOCASE,
    location        TEXT COLLATE NOCASE,
    pallet          TEXT COLLATE NOCASE,
    qty             NUMERIC NOT NULL DEFAULT 0,
    qty_reserved    NUMERIC NOT NULL DEFAULT 0,
    stock_status    TEXT NOT NULL DEFAULT 'AVAILABLE',
    grade           TEXT,
    lot_no          TEXT,
    batch_no        TEXT,
    expiry_date     DATE,
    production_date DATE,
    supplier        TEXT,
    owner           TEXT,
    size_code       TEXT,
    colour          TEXT,
    class_code      TEXT,
    country         TEXT,
    uom             TEXT,
    custom_lot      TEXT,
    received_at     TIMESTAMP
);
CREATE INDEX stock_by_item ON stock (client, item, warehouse);
CREATE INDEX stock_by_location ON stock (warehouse, location);
CREATE INDEX stock_by_pallet ON stock (pallet);

-- Document number series, per warehouse ('' for all) and document type.
CREATE TABLE doc_sequence (
    warehouse     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    doc_type      TEXT NOT NULL COLLATE NOCASE,
    prefix        TEXT NOT NULL DEFAULT '',
    next_number   BIGINT NOT NULL DEFAULT 1,
    number_length INTEGER NOT NULL DEFAULT 8,
    description   TEXT,
    PRIMARY KEY (warehouse, doc_type)
);

CREATE TABLE order_type (
    category    TEXT NOT NULL COLLATE NOCASE,
    order_type  TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    status      TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (category, order_type)
);
