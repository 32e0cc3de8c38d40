-- Where an item may be put away asks, for each location of the warehouse, whether the
-- location holds the item already: a search on (client, item, warehouse) alone leaves
-- every line of the item in the warehouse to filter once per location. The location
-- completes the key; the shorter index is its prefix and goes.
CREATE INDEX stock_by_item_location ON stock (client, item, warehouse, location);
DROP INDEX stock_by_item;
