-- A product's notes, one per note type (the codes of parameter group "PRODUCT NOTE TYPE").
CREATE TABLE product_data (
    client      TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    data_type   TEXT NOT NULL COLLATE NOCASE,
    data_string TEXT,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, item, data_type)
);

-- A product's values of the user-defined attributes (the codes of parameter group
-- "ITEM_UDF_ATTRIBUTE", whose parameter value is the value type).
CREATE TABLE product_udf_attribute (
    client      TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    attr_code   TEXT NOT NULL COLLATE NOCASE,
    attr_value  TEXT NOT NULL,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, item, attr_code)
);

-- The customs duty of a dutiable product: the dutiable volume, its content percentage and
-- the duty per unit.
CREATE TABLE product_dutiable (
    client      TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    content     NUMERIC,
    percentage  NUMERIC,
    duty_rate   NUMERIC,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, item)
);

