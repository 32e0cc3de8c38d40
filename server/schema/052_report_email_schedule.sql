-- Report e-mail schedules: per client and e-mail report code (a code of group
-- 'PROCEDURE' in report_procedure whose procedure composes the mail), the interval, the
-- time of day and the next day the server's sender mails the report.
CREATE TABLE email_schedule (
    client      TEXT NOT NULL COLLATE NOCASE,
    email_code  TEXT NOT NULL COLLATE NOCASE,
    period_type TEXT NOT NULL COLLATE NOCASE,
    send_time   TEXT NOT NULL,
    next_due    DATE NOT NULL,
    last_sent   TIMESTAMP,
    subject     TEXT,
    message     TEXT,
    changed_by  TEXT COLLATE NOCASE,
    changed_at  TIMESTAMP,
    PRIMARY KEY (client, email_code)
);
