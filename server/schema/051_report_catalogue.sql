-- The report catalogue's parameters: the parameter codes a report may ask for and, per
-- report, its ordered parameter list. Which user groups may run a report are rows of
-- user_group_access_control (parameter group 'REPORT', or 'HALVEN' for the web
-- edition's reports; the code is the report's name).

-- One row per parameter code. The description is the label the reports menu shows (an
-- empty one hides the row: its value is still worked out and exported); the type says
-- how the value is entered: STRING, NUMBER, DATE, PARAMETER (a code of the parameter
-- group named by the code) or LOOKUP (the look-up window's kind named by the code).
CREATE TABLE system_report_parameter (
    param_code    TEXT PRIMARY KEY COLLATE NOCASE,
    param_desc    TEXT,
    param_type    TEXT NOT NULL DEFAULT 'STRING' COLLATE NOCASE,
    param_tooltip TEXT,
    status        TEXT NOT NULL DEFAULT 'ACTIVE',
    changed_by    TEXT,
    changed_at    TIMESTAMP
);

-- A report's parameters, numbered 1, 2, 3 ... without gaps in the order the report
-- takes them. Flags: O optional, M mandatory (shown in bold), F fixed (`fixed_value`),
-- D from the signed-on user.
CREATE TABLE system_report_detail (
    report_id   INTEGER NOT NULL REFERENCES system_report (report_id) ON DELETE CASCADE,
    param_seq   INTEGER NOT NULL,
    param_code  TEXT NOT NULL COLLATE NOCASE,
    param_flag  TEXT NOT NULL DEFAULT 'O' COLLATE NOCASE,
    fixed_value TEXT,
    changed_by  TEXT,
    changed_at  TIMESTAMP,
    PRIMARY KEY (report_id, param_seq)
);
