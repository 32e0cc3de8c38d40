-- The lists behind the shared combo and list fillers that the master data lacks:
-- preferred locations and owners of products, validation code lists, street names, task
-- priorities, the parameter codes each user group may use, purchase orders, shipments
-- and their containers. Subsystems that own these documents add their columns to these
-- tables in later scripts.

-- The locations an item is put away to first, per warehouse, in order.
CREATE TABLE product_prefer_location (
    client    TEXT NOT NULL COLLATE NOCASE,
    item      TEXT NOT NULL COLLATE NOCASE,
    warehouse TEXT NOT NULL COLLATE NOCASE,
    location  TEXT NOT NULL COLLATE NOCASE,
    seq       INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (client, item, warehouse, location)
);

-- The customers of a client who may own stock of an item.
CREATE TABLE product_owner (
    client   TEXT NOT NULL COLLATE NOCASE,
    item     TEXT NOT NULL COLLATE NOCASE,
    customer TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (client, item, customer)
);

-- Small fixed lists of codes, by list name ("Language" is the installation's languages).
CREATE TABLE validation_code (
    list_name   TEXT NOT NULL COLLATE NOCASE,
    code        TEXT NOT NULL,
    description TEXT,
    sort_seq    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (list_name, code)
);

CREATE TABLE tbl_street (
    street_name TEXT PRIMARY KEY COLLATE NOCASE,
    city        TEXT,
    post_code   TEXT,
    country     TEXT
);

CREATE TABLE task_priority (
    task_type   TEXT PRIMARY KEY COLLATE NOCASE,
    description TEXT,
    priority    INTEGER NOT NULL DEFAULT 50
);

-- The codes of a parameter group a user group may use. A user group without rows for a
-- parameter group may use every active code of it.
CREATE TABLE user_group_access_control (
    user_group  TEXT NOT NULL COLLATE NOCASE,
    param_group TEXT NOT NULL COLLATE NOCASE,
    param_code  TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (user_group, param_group, param_code)
);

-- Purchase order headers.
CREATE TABLE purchase_order (
    client           TEXT NOT NULL COLLATE NOCASE,
    order_no         TEXT NOT NULL COLLATE NOCASE,
    reference_no     TEXT,
    supplier         TEXT COLLATE NOCASE,
    warehouse        TEXT COLLATE NOCASE,
    status           TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    letter_of_credit TEXT,
    currency         TEXT,
    create_date      DATE,
    created_by       TEXT,
    PRIMARY KEY (client, order_no)
);

-- Import and export shipments, and the containers each one carries.
CREATE TABLE shipment (
    shipment_no   TEXT PRIMARY KEY COLLATE NOCASE,
    client        TEXT NOT NULL COLLATE NOCASE,
    direction     TEXT NOT NULL COLLATE NOCASE,
    status        TEXT NOT NULL DEFAULT 'OPEN' COLLATE NOCASE,
    shipment_type TEXT,
    ship_mode     TEXT,
    vessel        TEXT,
    voyage_no     TEXT,
    etd           DATE,
    eta           DATE,
    created_at    TIMESTAMP
);
CREATE INDEX shipment_by_client ON shipment (client, direction, status);

CREATE TABLE shipment_container (
    shipment_no    TEXT NOT NULL COLLATE NOCASE REFERENCES shipment (shipment_no),
    container_no   TEXT NOT NULL COLLATE NOCASE,
    container_type TEXT,
    seal_no        TEXT,
    PRIMARY KEY (shipment_no, container_no)
);
