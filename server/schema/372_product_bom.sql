-- The bill of materials of a set product: each component of the same client in a unit,
-- with its quantity per set and its unit cost.
CREATE TABLE product_bom (
    client       TEXT NOT NULL COLLATE NOCASE,
    item         TEXT NOT NULL COLLATE NOCASE,
    component    TEXT NOT NULL COLLATE NOCASE,
    uom          TEXT NOT NULL COLLATE NOCASE,
    qty          NUMERIC NOT NULL,
    unit_cost    NUMERIC NOT NULL DEFAULT 0,
    item_version TEXT,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (client, item, component)
);
CREATE INDEX product_bom_by_component ON product_bom (client, component);
