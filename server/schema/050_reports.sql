-- Reports: the report catalogue (the reports a site runs, their template files and the
-- printer each goes to) and the history of every report run. The catalogue's parameter
-- rows and group access are added by the screens that maintain them.

-- One row per report. `report_name` is what users pick (at most 50 characters);
-- `template_name` the report file in the report folder that prints it (a run that names
-- the report or its file is sent to that file); `dest_printer` a fragment of the
-- installed printer's name, "SYSTEM" (or empty) for the workstation's own printer and
-- "RPTPRINTER" for the configured application default.
CREATE TABLE system_report (
    report_id          INTEGER PRIMARY KEY AUTOINCREMENT,
    report_name        TEXT NOT NULL UNIQUE COLLATE NOCASE,
    report_type        TEXT NOT NULL DEFAULT 'SITE REPORTS' COLLATE NOCASE,
    report_group       TEXT COLLATE NOCASE,
    template_name      TEXT COLLATE NOCASE,
    report_description TEXT,
    dest_printer       TEXT,
    status             TEXT NOT NULL DEFAULT 'ACTIVE',
    changed_by         TEXT,
    changed_at         DATETIME
);
CREATE INDEX system_report_by_template ON system_report (template_name);

-- One row per report run: the report (or the template that replaced it), the printer
-- text after the printer choice, the printer selected and the user.
CREATE TABLE report_history (
    history_id       INTEGER PRIMARY KEY AUTOINCREMENT,
    report_name      TEXT,
    dest_printer     TEXT,
    selected_printer TEXT,
    user_id          TEXT COLLATE NOCASE,
    run_at           DATETIME NOT NULL,
    login            TEXT
);
CREATE INDEX report_history_by_user ON report_history (user_id, run_at);
