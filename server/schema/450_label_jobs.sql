-- Label jobs: a client's pack labels for one delivery to a customer (the header), the
-- labels themselves (one line each, in the order they print) and the client's label
-- options (a template under a name of its own: its report file, vendor, destination and
-- the fields its labels carry).
CREATE TABLE label_master (
    client        TEXT NOT NULL COLLATE NOCASE,
    job_no        TEXT NOT NULL COLLATE NOCASE,
    label_type    TEXT COLLATE NOCASE,
    customer      TEXT COLLATE NOCASE,
    sales_order   TEXT COLLATE NOCASE,
    do_no         TEXT,
    delivery_date DATE,
    pack_count    NUMERIC,
    maker         TEXT COLLATE NOCASE,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, job_no)
);

CREATE TABLE label_detail (
    client      TEXT NOT NULL COLLATE NOCASE,
    job_no      TEXT NOT NULL COLLATE NOCASE,
    line_no     INTEGER NOT NULL,
    pack_no     TEXT,
    item_no     TEXT COLLATE NOCASE,
    grade       TEXT,
    uom         TEXT,
    pack_qty    TEXT,
    lot_no      TEXT,
    batch_no    TEXT,
    expiry_date TEXT,
    prod_date   TEXT,
    size_code   TEXT,
    colour      TEXT,
    class_code  TEXT,
    serial_no   TEXT,
    pallet      TEXT,
    width       TEXT,
    depth       TEXT,
    height      TEXT,
    weight      TEXT,
    remark      TEXT,
    maker       TEXT COLLATE NOCASE,
    last_update TIMESTAMP,
    PRIMARY KEY (client, job_no, line_no)
);

CREATE TABLE label_utility (
    client        TEXT NOT NULL COLLATE NOCASE,
    label_type    TEXT NOT NULL COLLATE NOCASE,
    template_name TEXT,
    last_seq      NUMERIC NOT NULL DEFAULT 0,
    vendor_no     TEXT,
    vendor_name   TEXT,
    destination   TEXT,
    customer      TEXT COLLATE NOCASE,
    f_delivery    TEXT NOT NULL DEFAULT 'N',
    f_lot         TEXT NOT NULL DEFAULT 'N',
    f_batch       TEXT NOT NULL DEFAULT 'N',
    f_size        TEXT NOT NULL DEFAULT 'N',
    f_class       TEXT NOT NULL DEFAULT 'N',
    f_color       TEXT NOT NULL DEFAULT 'N',
    f_serial      TEXT NOT NULL DEFAULT 'N',
    f_expiry      TEXT NOT NULL DEFAULT 'N',
    f_prod        TEXT NOT NULL DEFAULT 'N',
    f_grade       TEXT NOT NULL DEFAULT 'N',
    f_weight      TEXT NOT NULL DEFAULT 'N',
    f_dimension   TEXT NOT NULL DEFAULT 'N',
    f_do          TEXT NOT NULL DEFAULT 'N',
    f_uom         TEXT NOT NULL DEFAULT 'N',
    f_pack_issue  TEXT NOT NULL DEFAULT 'N',
    maker         TEXT COLLATE NOCASE,
    last_update   TIMESTAMP,
    PRIMARY KEY (client, label_type)
);
