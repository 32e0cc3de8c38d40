-- The e-mail queue: mails a workstation leaves for the server's sender instead of
-- sending them itself (a client's EMAIL_QUEUE "Y"). Each row names the procedure that
-- composes the mail and the keys it is composed from; the schedule screen lists them.
CREATE TABLE email_queue (
    queue_no       INTEGER PRIMARY KEY,
    user_id        TEXT COLLATE NOCASE,
    procedure_name TEXT NOT NULL,
    client         TEXT COLLATE NOCASE,
    first_key      TEXT,
    second_key     TEXT,
    third_key      TEXT,
    attachment     TEXT,
    fourth_key     TEXT,
    status         TEXT NOT NULL DEFAULT 'PENDING',
    queued_at      DATETIME NOT NULL,
    sent_at        DATETIME,
    error_text     TEXT
);
CREATE INDEX email_queue_by_status ON email_queue (status, queued_at);
