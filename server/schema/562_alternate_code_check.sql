-- The alternate code check's staging: the lines of one checked file, kept per signed-on
-- session (the digest its token is known by), so that workstations checking at the same
-- time neither empty nor print each other's lines. alt_key is the alternate code in upper
-- case, what the check compares.
CREATE TABLE temp_alternate (
    session_key   TEXT NOT NULL,
    line_no       INTEGER NOT NULL,
    client        TEXT COLLATE NOCASE,
    alt_code      TEXT,
    alt_key       TEXT,
    item          TEXT COLLATE NOCASE,
    description   TEXT,
    uom           TEXT,
    product_group TEXT,
    qty_per_uom   NUMERIC,
    supplier      TEXT,
    maker         TEXT,
    staged_at     TIMESTAMP,
    PRIMARY KEY (session_key, line_no)
);
CREATE INDEX temp_alternate_by_code ON temp_alternate (session_key, alt_key);
