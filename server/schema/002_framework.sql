-- Shared framework: captions missing from a language dictionary, the application
-- (debug) log, the message centre and the sessions of signed-on users.

CREATE TABLE missing_label (
    language       TEXT NOT NULL COLLATE NOCASE,
    label_text     TEXT NOT NULL,
    times_reported INTEGER NOT NULL DEFAULT 1,
    first_reported DATETIME NOT NULL,
    last_reported  DATETIME NOT NULL,
    PRIMARY KEY (language, label_text)
);

CREATE TABLE application_log (
    log_id     INTEGER PRIMARY KEY AUTOINCREMENT,
    log_kind   TEXT,
    log_number NUMERIC,
    log_text1  TEXT,
    log_text2  TEXT,
    login      TEXT,
    log_time   DATETIME NOT NULL
);
CREATE INDEX application_log_by_time ON application_log (log_time);

CREATE TABLE msg_center (
    msg_no    INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id   TEXT NOT NULL COLLATE NOCASE,
    msg_type  TEXT,
    msg_text  TEXT,
    msg_date  DATETIME NOT NULL,
    read_flag TEXT NOT NULL DEFAULT 'N'
);
CREATE INDEX msg_center_by_user ON msg_center (user_id, read_flag);

CREATE TABLE user_session (
    user_id     TEXT NOT NULL COLLATE NOCASE,
    module_code TEXT NOT NULL COLLATE NOCASE,
    status      TEXT NOT NULL,
    login_time  DATETIME,
    logout_time DATETIME,
    PRIMARY KEY (user_id, module_code)
);
