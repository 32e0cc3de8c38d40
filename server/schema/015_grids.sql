-- Grid column layouts and server-defined tab strips.

-- One row per grid column, in column order (col_no from 1). col_width is in units of
-- 110 twips at the design scale (0 hides the column); col_align "L", "R" or "C";
-- form_width the width in twips of the look-up window that shows the grid (the same on
-- every row of a key). col_name names the result column shown and fixed_flag marks a
-- column that keeps its place when a user reorders the columns.
CREATE TABLE grid_layout (
    grid_key   TEXT NOT NULL COLLATE NOCASE,
    col_no     INTEGER NOT NULL,
    col_name   TEXT,
    col_title  TEXT,
    col_width  INTEGER NOT NULL DEFAULT 0,
    col_align  TEXT,
    fixed_flag TEXT NOT NULL DEFAULT 'N',
    form_width INTEGER NOT NULL DEFAULT 0,
    changed_by TEXT,
    changed_at TIMESTAMP,
    PRIMARY KEY (grid_key, col_no)
);

-- The tabs a screen shows, by form key (a menu key or a screen's own key), in seq
-- order. A user sees a tab when the access level of his group reaches
-- min_access_level.
CREATE TABLE app_form_control (
    form_key         TEXT NOT NULL COLLATE NOCASE,
    key_code         TEXT NOT NULL,
    key_desc         TEXT,
    tool_tip         TEXT,
    tag              TEXT,
    seq              INTEGER NOT NULL DEFAULT 0,
    min_access_level INTEGER NOT NULL DEFAULT 0,
    status           TEXT NOT NULL DEFAULT 'ACTIVE',
    PRIMARY KEY (form_key, key_code)
);
