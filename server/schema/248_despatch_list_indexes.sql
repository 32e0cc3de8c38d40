-- The despatch list: a client's picked orders by delivery date. Read through the client's
-- key alone, every order the client ever closed was walked to find the few picked ones,
-- and those were sorted afterwards.
CREATE INDEX IF NOT EXISTS sales_order_by_client_status ON sales_order (client, status, delivery_date, sales_order);
