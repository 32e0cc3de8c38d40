-- An interface's queued rows by client and key: a failed import sent again finds its own row.
CREATE INDEX interface_queue_by_key ON interface_queue (client, key1);
