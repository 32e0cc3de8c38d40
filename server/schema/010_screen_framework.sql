-- Screen framework: the menu options' descriptions per application module, the
-- field-access rules of user groups and the screen log (each opening and closing of a
-- screen).

-- One row per application module and menu key: the caption a screen opened from that
-- menu option gets.
CREATE TABLE menu_option (
    module_code TEXT NOT NULL COLLATE NOCASE,
    menu_key    TEXT NOT NULL,
    description TEXT,
    PRIMARY KEY (module_code, menu_key)
);

-- Controls switched off per user group and form: `enable` 'Y' leaves the control as it
-- is, anything else disables it.
CREATE TABLE user_group_field_access (
    user_group TEXT NOT NULL COLLATE NOCASE,
    form_name  TEXT NOT NULL,
    vb_control TEXT NOT NULL,
    enable     TEXT,
    changed_by TEXT,
    changed_at DATETIME,
    PRIMARY KEY (user_group, form_name, vb_control)
);

-- The screen log: one row per opening of a screen, keyed by the times the workstation
-- formatted; the close time stays NULL until the screen closes.
CREATE TABLE user_login_history (
    history_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id     TEXT COLLATE NOCASE,
    module_code TEXT COLLATE NOCASE,
    open_time   TEXT,
    close_time  TEXT,
    caption     TEXT,
    logged_at   DATETIME NOT NULL,
    closed_at   DATETIME
);
CREATE INDEX user_login_history_by_opening
    ON user_login_history (user_id, module_code, open_time, caption);
