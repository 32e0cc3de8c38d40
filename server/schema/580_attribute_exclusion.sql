-- The attribute numbers of an item that a customer does not take, per attribute type.
CREATE TABLE product_attribute_exclusion (
    client         TEXT NOT NULL COLLATE NOCASE,
    customer       TEXT NOT NULL COLLATE NOCASE,
    item           TEXT NOT NULL COLLATE NOCASE,
    attribute_kind TEXT NOT NULL COLLATE NOCASE,
    attribute_no   TEXT NOT NULL COLLATE NOCASE,
    maker          TEXT,
    changed_at     TIMESTAMP,
    PRIMARY KEY (client, customer, item, attribute_kind, attribute_no)
);
