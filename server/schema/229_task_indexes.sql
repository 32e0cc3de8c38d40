-- Works orders by operator (his unfinished work, the consolidated list) and by movement
-- type (the next one to assign), whatever the client.
CREATE INDEX wo_stock_movement_by_operator ON wo_stock_movement (operator, status);
CREATE INDEX wo_stock_movement_by_type ON wo_stock_movement (task_type, status);
