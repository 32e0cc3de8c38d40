-- Clients' complaints and the codes they are filed and resolved under. A complaint's
-- reference is numbered per client (complaint_counter, its row locked while a number is
-- drawn); its status moves DATA ENTRY -> WAITING -> CLOSED as the complaint screen saves
-- it. Codes are kept per client and type (COMPLAINT or RESOLUTION).
CREATE TABLE complaint (
    client            TEXT NOT NULL COLLATE NOCASE,
    reference         TEXT NOT NULL COLLATE NOCASE,
    complaint_date    DATE,
    status            TEXT NOT NULL DEFAULT 'DATA ENTRY',
    complaint_name    TEXT,
    doc_type          TEXT,
    complaint_code    TEXT COLLATE NOCASE,
    complaint_detail  TEXT,
    resolution_code   TEXT COLLATE NOCASE,
    resolution_detail TEXT,
    maker             TEXT,
    last_update       TIMESTAMP,
    PRIMARY KEY (client, reference)
);
CREATE INDEX complaint_by_status ON complaint (client, status);

CREATE TABLE complaint_counter (
    client      TEXT PRIMARY KEY COLLATE NOCASE,
    last_number INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE complaint_code (
    client      TEXT NOT NULL COLLATE NOCASE,
    code_type   TEXT NOT NULL COLLATE NOCASE,
    code        TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    category_1  TEXT,
    category_2  TEXT,
    category_3  TEXT,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, code_type, code)
);
