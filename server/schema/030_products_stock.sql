-- Products and stock as the shared getters read them: the product's picture file and
-- trading currency, units that take decimals, purchase costs per supplier and selling
-- prices per customer.

ALTER TABLE product ADD COLUMN image_filename TEXT;
ALTER TABLE product ADD COLUMN currency TEXT;

-- 'Y': quantities in this unit may carry three decimals; anything else whole numbers.
ALTER TABLE uom ADD COLUMN decimals TEXT NOT NULL DEFAULT 'N';

-- The purchase cost of an item from one supplier.
CREATE TABLE item_cost (
    client     TEXT NOT NULL COLLATE NOCASE,
    supplier   TEXT NOT NULL COLLATE NOCASE,
    item       TEXT NOT NULL COLLATE NOCASE,
    currency   TEXT,
    unit_price NUMERIC NOT NULL DEFAULT 0,
    PRIMARY KEY (client, supplier, item)
);

-- Selling prices; customer '' is the client's list price for everyone else.
CREATE TABLE selling_price (
    client     TEXT NOT NULL COLLATE NOCASE,
    customer   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    item       TEXT NOT NULL COLLATE NOCASE,
    currency   TEXT,
    unit_price NUMERIC NOT NULL DEFAULT 0,
    PRIMARY KEY (client, customer, item)
);
