-- Every pallet is kept in one form: the identifier the user sees followed by the suffix
-- "0" (see 710). Repacking once kept an order line's destination pallet (and its measures)
-- without the suffix; 710 gave it back where the id did not end in "0". An id that does
-- end in "0" is either such a row or a stored id. It is taken as one stripped of its
-- suffix when it is not a pallet the stock, receipt lines or serials hold, and
--   - its suffixed form is one they hold (the repacked goods stand on it), or
--   - its length is the width of a pallet number series and no series gives stored ids of
--     that length (a shown id of the series is as long as the series' reference).
-- The rest (ids typed outside any series and held nowhere else) cannot be told apart and
-- are left as they are.
CREATE TABLE pallet_stripped_711 AS
SELECT DISTINCT c.pallet
  FROM (SELECT pallet FROM sales_order_line UNION SELECT pallet FROM despatch_pallet) c
 WHERE substr(c.pallet, length(c.pallet), 1) = '0'
   AND NOT EXISTS (SELECT 1 FROM stock s WHERE s.pallet = c.pallet)
   AND NOT EXISTS (SELECT 1 FROM receipt_detail r WHERE r.pallet_no = c.pallet)
   AND NOT EXISTS (SELECT 1 FROM product_serial p WHERE p.pallet = c.pallet)
   AND (EXISTS (SELECT 1 FROM stock s WHERE s.pallet = c.pallet || '0')
        OR EXISTS (SELECT 1 FROM receipt_detail r WHERE r.pallet_no = c.pallet || '0')
        OR EXISTS (SELECT 1 FROM product_serial p WHERE p.pallet = c.pallet || '0')
        OR (length(c.pallet) IN (SELECT n.ref_length FROM last_number_counter n WHERE n.doc_type = 'PALLET')
            AND length(c.pallet) NOT IN (SELECT n.ref_length + 1 FROM last_number_counter n
                                          WHERE n.doc_type = 'PALLET')));

UPDATE sales_order_line SET pallet = pallet || '0' WHERE pallet IN (SELECT pallet FROM pallet_stripped_711);
-- A despatch pallet's measures: a stripped row beside a row of the stored form already is
-- the same pallet and goes (the stored row is the one the dialog keeps).
DELETE FROM despatch_pallet
 WHERE pallet IN (SELECT pallet FROM pallet_stripped_711)
   AND EXISTS (SELECT 1 FROM despatch_pallet d WHERE d.client = despatch_pallet.client
               AND d.sales_order = despatch_pallet.sales_order AND d.pallet = despatch_pallet.pallet || '0');
UPDATE despatch_pallet SET pallet = pallet || '0' WHERE pallet IN (SELECT pallet FROM pallet_stripped_711);
DROP TABLE pallet_stripped_711;

-- Carton labels kept the pallet (or the carton number typed over it) as shown: every one
-- was written so, so every one gets the suffix.
UPDATE receipt_carton_label SET pallet = pallet || '0' WHERE pallet IS NOT NULL AND pallet <> '';
