-- The installation itself: its recorded settings (the database name the connection
-- string must give) and the accounts that may connect. Passwords are kept only as
-- salted hashes.
CREATE TABLE installation (
    setting TEXT PRIMARY KEY,
    value   TEXT
);

CREATE TABLE server_account (
    uid           TEXT PRIMARY KEY COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    created_at    TIMESTAMP NOT NULL,
    changed_at    TIMESTAMP
);
