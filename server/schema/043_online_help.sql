-- The on-line help: the page file of each help key. Help keys are a screen's form name
-- ("frmMenuLogo") or "MANUAL " followed by the application module code ("MANUAL ZEV").
CREATE TABLE help_online (
    help_key  TEXT PRIMARY KEY COLLATE NOCASE,
    help_file TEXT NOT NULL
);
