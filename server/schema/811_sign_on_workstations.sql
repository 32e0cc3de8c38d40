-- The workstations (by the key their program keeps, as the server saw them) where each user
-- has signed on: there his sign-on is paused only by that workstation's own failures and
-- the user ID's slow ceiling, never by a stranger's tries elsewhere.
CREATE TABLE sign_on_workstation (
    user_id       TEXT NOT NULL COLLATE NOCASE,
    workstation   TEXT NOT NULL,
    signed_on_at  TIMESTAMP NOT NULL,
    PRIMARY KEY (user_id, workstation)
);
