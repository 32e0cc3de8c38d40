-- The remaining options of the configuration screen and the control-parameter pop-up.

-- Client control parameters: the value type a value was saved as, who saved it and when.
-- The codes a client-parameter group offers are the parameter codes of that group; their
-- value type says how a value is entered (BOOLEAN, NUMERIC, TEXT; anything else free text).
ALTER TABLE client_parameter ADD COLUMN value_type TEXT;
ALTER TABLE client_parameter ADD COLUMN maker TEXT;
ALTER TABLE client_parameter ADD COLUMN last_update TIMESTAMP;
ALTER TABLE parameter ADD COLUMN value_type TEXT;

-- Order types: whether orders of the type recur and on which days of the week, weeks of
-- the month and months ("Y"/"N"), the allocation priority of receipt types (1 to 99).
ALTER TABLE order_type ADD COLUMN regular TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_1 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_2 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_3 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_4 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_5 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_6 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN day_7 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN week_1 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN week_2 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN week_3 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN week_4 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_1 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_2 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_3 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_4 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_5 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_6 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_7 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_8 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_9 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_10 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_11 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN month_12 TEXT NOT NULL DEFAULT 'N';
ALTER TABLE order_type ADD COLUMN allocation_seq INTEGER;
ALTER TABLE order_type ADD COLUMN maker TEXT;
ALTER TABLE order_type ADD COLUMN last_update TIMESTAMP;

-- Who changed a task priority, a unit or a caption last, and when.
ALTER TABLE task_priority ADD COLUMN maker TEXT;
ALTER TABLE task_priority ADD COLUMN last_update TIMESTAMP;
ALTER TABLE uom ADD COLUMN maker TEXT;
ALTER TABLE uom ADD COLUMN last_update TIMESTAMP;
ALTER TABLE field_label ADD COLUMN maker TEXT;
ALTER TABLE field_label ADD COLUMN last_update TIMESTAMP;

-- Languages: a font size is a number of points with a fraction (8.25), which the first
-- table held as a whole number; the table is made again with the size as a number, and
-- who changed a language last, and when.
CREATE TABLE language_points (
    language    TEXT PRIMARY KEY COLLATE NOCASE,
    description TEXT,
    font_name   TEXT,
    char_set    INTEGER,
    font_size   NUMERIC,
    font_height INTEGER,
    dbcs_flag   TEXT NOT NULL DEFAULT 'N',
    maker       TEXT,
    last_update TIMESTAMP
);
INSERT INTO language_points (language, description, font_name, char_set, font_size, font_height, dbcs_flag)
    SELECT language, description, font_name, char_set, font_size, font_height, dbcs_flag FROM language;
DROP TABLE language;
ALTER TABLE language_points RENAME TO language;

-- The registered devices (hand-held terminals, scanners ...).
CREATE TABLE device_registry (
    device_id   TEXT PRIMARY KEY COLLATE NOCASE,
    device_name TEXT,
    device_type TEXT NOT NULL DEFAULT 'RF_PDA',
    maker       TEXT,
    last_update TIMESTAMP
);
