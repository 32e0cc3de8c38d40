-- The put-away's serial check counts, for each open task of a works order, the serials
-- recorded against that task: a search on (client, item) alone leaves every serial of
-- the item to filter once per task.
CREATE INDEX product_serial_by_putaway ON product_serial (client, putaway_order, putaway_task);
