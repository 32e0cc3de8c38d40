-- The installation's change history: enhancements, notes on its procedures, system
-- updates and the customisation jobs done for clients.
CREATE TABLE enhancement_history (
    enhance_ref      TEXT PRIMARY KEY COLLATE NOCASE,
    enhance_date     DATE,
    enhance_summary  TEXT,
    form_name        TEXT,
    vb_procedure     TEXT,
    stored_procedure TEXT,
    vb_version       TEXT,
    vb_build         TEXT,
    db_version       TEXT,
    requestor        TEXT,
    contact          TEXT,
    enhance_descr    TEXT,
    enhance_change   TEXT,
    modify_type      TEXT,
    maker            TEXT,
    changed_at       TIMESTAMP
);

-- A procedure's note, in numbered pieces of at most 2000 characters.
CREATE TABLE procedure_note (
    object_name TEXT NOT NULL COLLATE NOCASE,
    piece_no    INTEGER NOT NULL,
    descr       TEXT,
    maker       TEXT,
    changed_at  TIMESTAMP,
    PRIMARY KEY (object_name, piece_no)
);

CREATE TABLE system_update_history (
    update_ref  TEXT PRIMARY KEY COLLATE NOCASE,
    vb_version  TEXT,
    sp_version  TEXT,
    remark      TEXT,
    maker       TEXT,
    last_update TIMESTAMP NOT NULL
);

CREATE TABLE enhance_client_master (
    ref_no         TEXT PRIMARY KEY COLLATE NOCASE,
    ref_date       DATE,
    approved_date  DATE,
    delivery_date  DATE,
    invoice_date   DATE,
    client_code    TEXT COLLATE NOCASE,
    client_ref     TEXT,
    contact_person TEXT,
    enhance_title  TEXT,
    invoice        TEXT,
    uom            TEXT,
    qty            NUMERIC,
    unit_rate      NUMERIC,
    amount         NUMERIC,
    file_link      TEXT,
    remark         TEXT,
    developer      TEXT,
    status         TEXT NOT NULL DEFAULT 'OPEN',
    maker          TEXT,
    changed_at     TIMESTAMP
);
