-- Sessions at the server: a good sign-on opens one, bound to the user; every later call
-- of the workstation names it by its token, of which only a SHA-256 digest is kept. The
-- server takes who acts (user, group, level) from here, never from the call's arguments.
CREATE TABLE server_session (
    token_hash   TEXT PRIMARY KEY,
    user_id      TEXT NOT NULL COLLATE NOCASE,
    user_group   TEXT,
    access_level INTEGER NOT NULL DEFAULT 0,
    station      TEXT NOT NULL COLLATE NOCASE,
    module_code  TEXT,
    opened_at    TIMESTAMP NOT NULL,
    last_seen    TIMESTAMP NOT NULL
);
CREATE INDEX server_session_by_user ON server_session (user_id);
CREATE INDEX server_session_by_station ON server_session (station);
CREATE INDEX server_session_by_last_seen ON server_session (last_seen);

-- Write calls answered once: the workstation gives each call an id of its own and sends
-- the same id again when it sends the call again after a lost answer; the server records
-- the id with the answer inside the call's own transaction and answers a repeated id
-- from here, without running the procedure again. Records older than a day go.
CREATE TABLE server_call (
    call_id     TEXT PRIMARY KEY,
    user_id     TEXT NOT NULL COLLATE NOCASE,
    call_digest TEXT NOT NULL,
    answer      BYTEA,
    recorded_at TIMESTAMP NOT NULL
);
CREATE INDEX server_call_by_time ON server_call (recorded_at);
