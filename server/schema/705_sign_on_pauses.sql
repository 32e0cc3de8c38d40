-- Failed sign-ons and approvals, counted per subject: a user ID whatever workstation it
-- is typed at ('U'), the address a try comes from whatever user ID it names ('S'), an
-- authoriser within the session that asks his approval ('A'). A try made while its
-- subject's pause runs reads one row by its key and writes nothing.
CREATE TABLE sign_on_pause (
    pause_kind      TEXT NOT NULL,
    subject         TEXT NOT NULL COLLATE NOCASE,
    failures        INTEGER NOT NULL DEFAULT 0,
    last_failed_at  TIMESTAMP NOT NULL,
    last_station    TEXT,
    PRIMARY KEY (pause_kind, subject)
);
CREATE INDEX sign_on_pause_last ON sign_on_pause (last_failed_at);

-- A session's workstation as the service saw it at the sign-on: a digest of the peer's
-- address and the program's workstation key. A sign-on ends only the sessions of the same
-- user and program there.
ALTER TABLE server_session ADD COLUMN workstation_key TEXT;
CREATE INDEX server_session_by_user_module ON server_session (user_id, module_code);
