-- The system configuration screen: the options of its option list, and the group and
-- value type of each configuration entry.

-- One row per option, in seq_no order. groupid is the option code the screen
-- dispatches on.
CREATE TABLE config_system_group (
    groupid    TEXT PRIMARY KEY COLLATE NOCASE,
    group_name TEXT,
    tool_tip   TEXT,
    seq_no     INTEGER NOT NULL DEFAULT 0,
    status     TEXT NOT NULL DEFAULT 'ACTIVE'
);

-- cfg_group: a code of parameter group "CONFIG_GROUP" (blank: none, listed under "ALL"
-- only). value_type: "BOOLEAN" (Y or N), "NUMERIC" (a number), "TEXT" (a code chosen in
-- a look-up) or another word: "CHAR", free text.
ALTER TABLE system_config ADD COLUMN cfg_group TEXT COLLATE NOCASE;
ALTER TABLE system_config ADD COLUMN value_type TEXT NOT NULL DEFAULT 'CHAR';
