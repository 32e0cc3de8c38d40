-- The packages of a sales order that go out with an outside courier: each with its
-- number within the order, its courier waybill id (and the one it replaced), its weight,
-- a delete flag, and when its label file was written.

CREATE TABLE delivery_package (
    client          TEXT NOT NULL COLLATE NOCASE,
    sales_order     TEXT NOT NULL COLLATE NOCASE,
    package_no      INTEGER NOT NULL,
    delivery_order  TEXT COLLATE NOCASE,
    customer        TEXT COLLATE NOCASE,
    carrier         TEXT COLLATE NOCASE,
    package_id      TEXT COLLATE NOCASE,
    package_id_last TEXT,
    weight          TEXT,
    delete_flag     TEXT NOT NULL DEFAULT 'N',
    label_written   TIMESTAMP,
    changed_by      TEXT,
    changed_at      TIMESTAMP,
    PRIMARY KEY (client, sales_order, package_no)
);
CREATE INDEX delivery_package_by_id ON delivery_package (client, sales_order, package_id);
