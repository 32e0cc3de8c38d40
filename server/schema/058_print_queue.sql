-- The server's print queue: report runs handed over by workstations whose
-- configuration PRINT_QUEUE_ENABLED is "Y" (the alerts among them), for a print server
-- to print on the printer named.
CREATE TABLE print_queue (
    print_no      INTEGER PRIMARY KEY,
    template_name TEXT,
    param1        TEXT,
    param2        TEXT,
    param3        TEXT,
    param4        TEXT,
    param5        TEXT,
    param6        TEXT,
    param7        TEXT,
    param8        TEXT,
    printer       TEXT,
    login         TEXT,
    status        TEXT NOT NULL DEFAULT 'PENDING',
    queued_at     DATETIME NOT NULL,
    printed_at    DATETIME
);
CREATE INDEX print_queue_by_status ON print_queue (status, queued_at);
