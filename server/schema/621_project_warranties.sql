-- Project warranties: a client's project for one of its customers, with the serial
-- numbers under warranty, each of one item. A project is numbered per client; its status
-- is DATA ENTRY until the server moves it on. A serial number stands once in a project;
-- an item's quantity is the sum of its serials' quantities.

CREATE TABLE pm_project (
    client        TEXT NOT NULL COLLATE NOCASE,
    project_no    TEXT NOT NULL COLLATE NOCASE,
    project_name  TEXT,
    project_date  DATE,
    customer      TEXT COLLATE NOCASE,
    status        TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    address1      TEXT,
    address2      TEXT,
    town          TEXT,
    country       TEXT,
    post_code     TEXT,
    contact       TEXT,
    phone         TEXT,
    fax           TEXT,
    mobile        TEXT,
    email         TEXT,
    commence_date DATE,
    warranty_mth  INTEGER NOT NULL DEFAULT 0,
    remark        TEXT,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, project_no)
);

CREATE TABLE pm_project_serial (
    client        TEXT NOT NULL COLLATE NOCASE,
    project_no    TEXT NOT NULL COLLATE NOCASE,
    serial_no     TEXT NOT NULL COLLATE NOCASE,
    item_no       TEXT NOT NULL COLLATE NOCASE,
    qty           NUMERIC NOT NULL DEFAULT 1,
    color         TEXT COLLATE NOCASE,
    batch_no      TEXT,
    lot_no        TEXT,
    warranty_till DATE,
    unit_no       TEXT,
    last_serviced DATE,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, project_no, serial_no)
);
CREATE INDEX pm_project_serial_by_item ON pm_project_serial (client, project_no, item_no);
