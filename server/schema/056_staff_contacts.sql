-- Staff: one row per employee, linked to the user ID an employee signs on with. The
-- mail routines take a user's own address from here (the sender of document e-mails);
-- the password dialog shows the contact numbers.
CREATE TABLE employee (
    employee_code TEXT PRIMARY KEY COLLATE NOCASE,
    user_id       TEXT COLLATE NOCASE,
    employee_name TEXT,
    company       TEXT COLLATE NOCASE,
    department    TEXT,
    job_title     TEXT,
    email         TEXT,
    phone_office  TEXT,
    phone_mobile  TEXT,
    fax           TEXT,
    status        TEXT NOT NULL DEFAULT 'ACTIVE'
);
CREATE UNIQUE INDEX employee_by_user ON employee (user_id);
