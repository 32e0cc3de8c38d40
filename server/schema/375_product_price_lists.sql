-- A client's price lists: each named by a reference of the series "PRICE_REF", valid
-- from one day to another (the same on every line of the list), one price per item,
-- price type and unit.
CREATE TABLE product_price_list (
    client      TEXT NOT NULL COLLATE NOCASE,
    price_ref   TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    price_type  TEXT NOT NULL COLLATE NOCASE,
    uom         TEXT NOT NULL COLLATE NOCASE,
    valid_from  DATE NOT NULL,
    valid_to    DATE NOT NULL,
    currency    TEXT COLLATE NOCASE,
    price       NUMERIC NOT NULL,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, price_ref, item, price_type, uom)
);
CREATE INDEX product_price_list_by_item ON product_price_list (client, item);
