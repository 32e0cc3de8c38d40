-- Every pallet is kept in one form: the identifier the user sees followed by the suffix
-- "0". Repacking once kept the destination pallet of an order line (and its measures)
-- without the suffix; such rows get it back. A stored identifier always ends with the
-- suffix, so a pallet that does not is one of those rows.
UPDATE sales_order_line SET pallet = pallet || '0'
 WHERE pallet IS NOT NULL AND pallet <> '' AND substr(pallet, length(pallet), 1) <> '0';
UPDATE despatch_pallet SET pallet = pallet || '0'
 WHERE pallet <> '' AND substr(pallet, length(pallet), 1) <> '0'
   AND NOT EXISTS (SELECT 1 FROM despatch_pallet d WHERE d.client = despatch_pallet.client
                   AND d.sales_order = despatch_pallet.sales_order AND d.pallet = despatch_pallet.pallet || '0');
-- What is left without the suffix has a row of the stored form beside it already.
DELETE FROM despatch_pallet WHERE pallet <> '' AND substr(pallet, length(pallet), 1) <> '0';
