-- Road consignment notes, one per client and load reference: the note's numbered boxes
-- and IMO classification, and its goods lines numbered from 1 within the note.

CREATE TABLE connote (
    client             TEXT NOT NULL COLLATE NOCASE,
    load_ref           TEXT NOT NULL COLLATE NOCASE,
    clt_address        TEXT,
    cust_address       TEXT,
    dlvr_address       TEXT,
    collection_address TEXT,
    document_attached  TEXT,
    sender_instruction TEXT,
    payment_term       TEXT,
    cod_flag           TEXT NOT NULL DEFAULT 'N',
    carrier_address    TEXT,
    carrier2_address   TEXT,
    carrier_remark     TEXT,
    special_agreement  TEXT,
    imo_class          TEXT,
    imo_number         TEXT,
    imo_letter         TEXT,
    changed_by         TEXT,
    changed_at         TIMESTAMP,
    PRIMARY KEY (client, load_ref)
);

CREATE TABLE connote_line (
    client       TEXT NOT NULL COLLATE NOCASE,
    load_ref     TEXT NOT NULL COLLATE NOCASE,
    line_no      INTEGER NOT NULL,
    marks        TEXT,
    num_pack     NUMERIC,
    pack_method  TEXT,
    goods_nature TEXT,
    weight       NUMERIC,
    volume       NUMERIC,
    changed_by   TEXT,
    changed_at   TIMESTAMP,
    PRIMARY KEY (client, load_ref, line_no),
    FOREIGN KEY (client, load_ref) REFERENCES connote (client, load_ref) ON DELETE CASCADE
);
