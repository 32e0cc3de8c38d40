-- The sales-order look-up's third column is the order's status: installations made
-- before it showed the status under the heading of a serial count, seven characters
-- wide.
UPDATE grid_layout SET col_name = 'Status', col_title = 'Status', col_width = 14, col_align = 'L'
 WHERE grid_key = 'SALESORDER' AND col_no = 3 AND col_name = 'serials';
