-- Failed sign-ons counted per user ID and workstation, for every user ID typed whether
-- it exists or not: the pause that follows holds back only that workstation's tries of
-- that ID, and an unknown ID is answered exactly as a known one.
CREATE TABLE sign_on_failure (
    user_id         TEXT NOT NULL COLLATE NOCASE,
    station         TEXT NOT NULL COLLATE NOCASE,
    failures        INTEGER NOT NULL DEFAULT 0,
    last_failed_at  TIMESTAMP NOT NULL,
    PRIMARY KEY (user_id, station)
);
CREATE INDEX sign_on_failure_last ON sign_on_failure (last_failed_at);
