-- The product master as the product screen keeps it: the whole product record on the
-- product table, the packing hierarchy on the product's unit rows, its storage zones,
-- its pick faces (the preferred locations, now with their replenishment), its barcodes
-- and its descriptions in other languages.

-- The product record. The record's retail price is unit_price and its landed price
-- unit_cost, the two prices the price getters have always read; base_uom is the
-- hierarchy's loose unit.
ALTER TABLE product ADD COLUMN product_class TEXT;
ALTER TABLE product ADD COLUMN pallet_config TEXT;
ALTER TABLE product ADD COLUMN brand TEXT;
ALTER TABLE product ADD COLUMN category TEXT;
ALTER TABLE product ADD COLUMN sub_category TEXT;
ALTER TABLE product ADD COLUMN sub_category_1 TEXT;
ALTER TABLE product ADD COLUMN sub_category_2 TEXT;
ALTER TABLE product ADD COLUMN sub_category_3 TEXT;
ALTER TABLE product ADD COLUMN sub_category_4 TEXT;
ALTER TABLE product ADD COLUMN sub_category_5 TEXT;
ALTER TABLE product ADD COLUMN tolerance NUMERIC;
ALTER TABLE product ADD COLUMN reorder_level NUMERIC;
ALTER TABLE product ADD COLUMN max_stock NUMERIC;
ALTER TABLE product ADD COLUMN sample_size NUMERIC;
ALTER TABLE product ADD COLUMN expiry_prealert NUMERIC;
ALTER TABLE product ADD COLUMN num_serial NUMERIC;
ALTER TABLE product ADD COLUMN shelf_life NUMERIC;
ALTER TABLE product ADD COLUMN stack_factor NUMERIC;
ALTER TABLE product ADD COLUMN alternate_code TEXT COLLATE NOCASE;
ALTER TABLE product ADD COLUMN substitute TEXT COLLATE NOCASE;
ALTER TABLE product ADD COLUMN billing_group TEXT;
ALTER TABLE product ADD COLUMN pick_seq NUMERIC;
ALTER TABLE product ADD COLUMN fob_price NUMERIC;
ALTER TABLE product ADD COLUMN ex_work_price NUMERIC;
ALTER TABLE product ADD COLUMN dealer_price NUMERIC;
ALTER TABLE product ADD COLUMN export_price NUMERIC;
ALTER TABLE product ADD COLUMN abc_classification TEXT;
ALTER TABLE product ADD COLUMN abc_value TEXT;
ALTER TABLE product ADD COLUMN cycle_count_frequency NUMERIC;
ALTER TABLE product ADD COLUMN last_cycle_count DATE;
ALTER TABLE product ADD COLUMN dg_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE product ADD COLUMN un_code TEXT;
ALTER TABLE product ADD COLUMN hazchem_code TEXT;
ALTER TABLE product ADD COLUMN imo_class TEXT;
ALTER TABLE product ADD COLUMN imo_label_file TEXT;
ALTER TABLE product ADD COLUMN pick_tolerance NUMERIC;
ALTER TABLE product ADD COLUMN quarantine_day NUMERIC;
ALTER TABLE product ADD COLUMN nesting_factor NUMERIC NOT NULL DEFAULT 1;
ALTER TABLE product ADD COLUMN hs_code TEXT;
ALTER TABLE product ADD COLUMN hs_code_region TEXT;
ALTER TABLE product ADD COLUMN net_weight NUMERIC;
ALTER TABLE product ADD COLUMN degree_fr NUMERIC;
ALTER TABLE product ADD COLUMN degree_to NUMERIC;
ALTER TABLE product ADD COLUMN humidity NUMERIC;
ALTER TABLE product ADD COLUMN ship_packing TEXT;
ALTER TABLE product ADD COLUMN item_version TEXT;
ALTER TABLE product ADD COLUMN strict_ambiance_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE product ADD COLUMN gs1_item_no TEXT;
-- Counts the hierarchy saves: the levels a save sends carry its number, and the levels
-- of an earlier save are dropped once the save is complete.
ALTER TABLE product ADD COLUMN uom_generation INTEGER NOT NULL DEFAULT 0;
ALTER TABLE product ADD COLUMN maker TEXT;
ALTER TABLE product ADD COLUMN last_update TIMESTAMP;

-- The packing hierarchy: level_no 1 is the top level (the pallet); each level holds
-- pack_qty of unit_held, the packing of the next level; the loose unit holds one of
-- itself. qty_per_uom stays what one packing holds in loose units, which the unit
-- conversions read. Dimensions in millimetres, volume in cubic metres, weight in
-- kilograms.
ALTER TABLE product_uom ADD COLUMN level_no INTEGER;
ALTER TABLE product_uom ADD COLUMN pack_qty NUMERIC;
ALTER TABLE product_uom ADD COLUMN unit_held TEXT COLLATE NOCASE;
ALTER TABLE product_uom ADD COLUMN height NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE product_uom ADD COLUMN width NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE product_uom ADD COLUMN depth NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE product_uom ADD COLUMN volume NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE product_uom ADD COLUMN weight NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE product_uom ADD COLUMN uom_type TEXT;
ALTER TABLE product_uom ADD COLUMN uom_generation INTEGER NOT NULL DEFAULT 0;
ALTER TABLE product_uom ADD COLUMN maker TEXT;
ALTER TABLE product_uom ADD COLUMN last_update TIMESTAMP;

-- Unit rows made before the hierarchy become one: ordered from the largest unit down,
-- each holding the next smaller one.
UPDATE product_uom SET level_no = 1 + (SELECT count(*) FROM product_uom o
    WHERE o.client = product_uom.client AND o.item = product_uom.item
      AND (o.qty_per_uom > product_uom.qty_per_uom
           OR (o.qty_per_uom = product_uom.qty_per_uom AND o.seq > product_uom.seq)
           OR (o.qty_per_uom = product_uom.qty_per_uom AND o.seq = product_uom.seq AND o.uom > product_uom.uom)));
UPDATE product_uom SET
    unit_held = COALESCE((SELECT n.uom FROM product_uom n WHERE n.client = product_uom.client
                          AND n.item = product_uom.item AND n.level_no = product_uom.level_no + 1), uom),
    pack_qty = COALESCE((SELECT CASE WHEN n.qty_per_uom > 0 THEN product_uom.qty_per_uom * 1.0 / n.qty_per_uom END
                         FROM product_uom n WHERE n.client = product_uom.client AND n.item = product_uom.item
                           AND n.level_no = product_uom.level_no + 1), 1);

-- The storage zones of a product, in order of preference (seq from 1).
CREATE TABLE product_zoning (
    client      TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    zone        TEXT NOT NULL COLLATE NOCASE,
    seq         INTEGER NOT NULL,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, item, zone)
);

-- A pick face is a preferred location of the product with its pick unit, grade,
-- replenishment level and quantity; preferred "Y" marks the one location of the item
-- that receipts put away to first.
ALTER TABLE product_prefer_location ADD COLUMN pick_uom TEXT COLLATE NOCASE;
ALTER TABLE product_prefer_location ADD COLUMN grade TEXT;
ALTER TABLE product_prefer_location ADD COLUMN max_qty NUMERIC;
ALTER TABLE product_prefer_location ADD COLUMN replenish_level NUMERIC;
ALTER TABLE product_prefer_location ADD COLUMN preferred TEXT NOT NULL DEFAULT 'N';
ALTER TABLE product_prefer_location ADD COLUMN maker TEXT;
ALTER TABLE product_prefer_location ADD COLUMN last_update TIMESTAMP;

-- The codes a product is also known by: a barcode on one of its packings.
CREATE TABLE product_barcode (
    client      TEXT NOT NULL COLLATE NOCASE,
    barcode     TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    pack_uom    TEXT COLLATE NOCASE,
    pack_qty    NUMERIC,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, barcode)
);
CREATE INDEX product_barcode_by_item ON product_barcode (client, item);

-- The product's description in another language.
CREATE TABLE product_ml_description (
    client      TEXT NOT NULL COLLATE NOCASE,
    item        TEXT NOT NULL COLLATE NOCASE,
    language    TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, item, language)
);
