-- A count's end closes its activity by reference: the activities pile up, one for every
-- count a site ever opened, and their key starts with the client.
CREATE INDEX IF NOT EXISTS client_activity_by_reference ON client_activity (reference, activity);
