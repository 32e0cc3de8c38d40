-- The stock owner tool removes one owner's lines of a client.
CREATE INDEX stock_by_client_owner ON stock (client, owner);
