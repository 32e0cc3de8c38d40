-- The sign-on queries: the program versions the database accepts, and the language
-- columns the sign-on reads for the user's font.

-- Program versions ("major.minor.comments") the database was set up for. While the
-- table holds no active row, every version is accepted.
CREATE TABLE program_version (
    version_text TEXT PRIMARY KEY,
    status       TEXT NOT NULL DEFAULT 'ACTIVE',
    recorded_at  TIMESTAMP,
    recorded_by  TEXT
);

ALTER TABLE language ADD COLUMN font_height INTEGER;
ALTER TABLE language ADD COLUMN dbcs_flag TEXT NOT NULL DEFAULT 'N';

CREATE INDEX user_session_by_status ON user_session (status);
