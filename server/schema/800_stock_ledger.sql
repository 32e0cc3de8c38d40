-- The stock ledger. Every movement row says what it took out of the stock of its client's
-- item in the warehouse it left (`ledger_out`) and what it brought into the stock of the
-- warehouse it reached (`ledger_in`), both in the item's base unit: a move within a
-- warehouse takes out and brings in the same, a receipt only brings in, a despatch only
-- takes out. What a warehouse holds of an item is what its rows brought in less what they
-- took out. Rows written before the ledger carry neither.
ALTER TABLE stock_movement ADD COLUMN ledger_out NUMERIC;
ALTER TABLE stock_movement ADD COLUMN ledger_in NUMERIC;

-- Picked stock names the order it was picked for, so that the order's despatch takes out
-- its own goods and no other order's; lines of two orders never merge.
ALTER TABLE stock ADD COLUMN sales_order TEXT COLLATE NOCASE;
CREATE INDEX stock_by_sales_order ON stock (client, sales_order);
