-- The menu tree: the top-level menus of the main window (menu groups), the options
-- under each with their tree group, type, caption, key and image, the options each user
-- group may open, and the users' favourite options. Further menus and rights are rows
-- added to these tables; nothing else needs to change.

-- One row per top-level menu; the code is the menu's name ("mnuAdmin"), compared exactly.
CREATE TABLE menu_group (
    menu_group_code TEXT PRIMARY KEY,
    caption         TEXT,
    sort_seq        INTEGER NOT NULL DEFAULT 0
);

-- The options of a top-level menu. `key_id` is free text, "~" and the menu key the menu
-- pane dispatches ("ADM~mnuAdminUsers"); `menu_key` is that menu key, derived from it the
-- way the pane derives it. Rows come back ordered by the three sequence numbers, so groups
-- and types appear where their first option stands.
CREATE TABLE menu_tree (
    menu_group_code TEXT NOT NULL REFERENCES menu_group (menu_group_code),
    key_id          TEXT NOT NULL,
    tree_group      TEXT NOT NULL,
    tree_type       TEXT NOT NULL DEFAULT '',
    name            TEXT,
    vb_image_index  INTEGER NOT NULL DEFAULT 1,
    group_seq       INTEGER NOT NULL DEFAULT 0,
    type_seq        INTEGER NOT NULL DEFAULT 0,
    option_seq      INTEGER NOT NULL DEFAULT 0,
    menu_key        TEXT GENERATED ALWAYS AS (
                        CASE WHEN instr(key_id, '~') > 0
                             THEN substr(key_id, instr(key_id, '~') + 1, 50)
                             ELSE substr(key_id, 1, 50) END) VIRTUAL,
    PRIMARY KEY (menu_group_code, key_id)
);
CREATE INDEX menu_tree_by_menu_key ON menu_tree (menu_key);

-- The options a user group may open: one row per menu key, or the key '*' for every
-- option of every menu.
CREATE TABLE user_group_menu (
    user_group TEXT NOT NULL COLLATE NOCASE,
    menu_key   TEXT NOT NULL,
    PRIMARY KEY (user_group, menu_key)
);

-- How often and when each user last chose each option.
CREATE TABLE user_favorite (
    user_id    TEXT NOT NULL COLLATE NOCASE,
    menu_key   TEXT NOT NULL,
    use_count  INTEGER NOT NULL DEFAULT 0,
    first_used DATETIME,
    last_used  DATETIME,
    PRIMARY KEY (user_id, menu_key)
);
