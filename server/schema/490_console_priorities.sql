-- The management console: a warehouse task's priority, set with the sales orders' from
-- the console (0 highest, 99 lowest; NULL: never set).
ALTER TABLE wo_task ADD COLUMN priority INTEGER;
