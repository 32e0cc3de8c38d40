-- The size, colour and class values a client's product group (and sub-category, '' for
-- the whole group) allows its products.
CREATE TABLE product_size_color_class (
    client          TEXT NOT NULL COLLATE NOCASE,
    product_group   TEXT NOT NULL COLLATE NOCASE,
    sub_category    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    attribute_kind  TEXT NOT NULL COLLATE NOCASE,
    attribute_value TEXT NOT NULL COLLATE NOCASE,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (client, product_group, sub_category, attribute_kind, attribute_value)
);

-- The values an item may take: its own and those its product group allows.
CREATE VIEW item_allowed_attribute AS
SELECT client, item, attribute_kind, attribute_value, sort_seq FROM item_attribute
UNION ALL
SELECT p.client, p.item, g.attribute_kind, g.attribute_value, 1000 AS sort_seq
FROM product_size_color_class g
JOIN product p ON p.client = g.client AND p.product_group = g.product_group
 AND (g.sub_category = '' OR g.sub_category = COALESCE(p.sub_category, ''));
