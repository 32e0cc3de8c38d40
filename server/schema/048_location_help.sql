-- The location look-up's usage figures: how many pallets a location takes is
-- location.max_pallets; how much weight it bears (kilograms, 0 when not limited) is
-- kept here. A location's weight in use is the weight of its stock (product.weight per
-- unit).

ALTER TABLE location ADD COLUMN max_weight NUMERIC NOT NULL DEFAULT 0;
