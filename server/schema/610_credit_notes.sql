-- Credit notes: a billing company's credit to a client against the lines of one posted
-- debit note, each line crediting at most the debited quantity and unit price; and the
-- journal of accounting postings (credit notes and payables write into it).

CREATE TABLE credit_note_header (
    company        TEXT NOT NULL COLLATE NOCASE,
    credit_note    TEXT NOT NULL COLLATE NOCASE,
    cn_date        DATE,
    document_ref   TEXT,
    status         TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    client         TEXT NOT NULL COLLATE NOCASE,
    debit_note     TEXT NOT NULL COLLATE NOCASE,
    billto_code    TEXT COLLATE NOCASE,
    billto_name    TEXT,
    street         TEXT,
    building       TEXT,
    street3        TEXT,
    town           TEXT,
    state          TEXT COLLATE NOCASE,
    country        TEXT COLLATE NOCASE,
    post_code      TEXT,
    contact_person TEXT,
    currency       TEXT COLLATE NOCASE,
    payment_term   TEXT COLLATE NOCASE,
    gst_rate       NUMERIC NOT NULL DEFAULT 0,
    cn_net         NUMERIC NOT NULL DEFAULT 0,
    gst_amount     NUMERIC NOT NULL DEFAULT 0,
    cn_total       NUMERIC NOT NULL DEFAULT 0,
    remark         TEXT,
    posted_by      TEXT,
    posted_at      TIMESTAMP,
    reversed_by    TEXT,
    reversed_at    TIMESTAMP,
    maker          TEXT,
    last_update    TIMESTAMP,
    PRIMARY KEY (company, credit_note)
);
CREATE INDEX credit_note_header_by_debit_note ON credit_note_header (company, debit_note);

-- One credited line: the debit-note line it credits is its key within the credit note.
CREATE TABLE credit_note_detail (
    company         TEXT NOT NULL COLLATE NOCASE,
    credit_note     TEXT NOT NULL COLLATE NOCASE,
    dn_line         INTEGER NOT NULL,
    billing_group   TEXT COLLATE NOCASE,
    bill_code       TEXT COLLATE NOCASE,
    bill_detail     TEXT,
    bill_reference  TEXT,
    bill_uom        TEXT COLLATE NOCASE,
    unit_price      NUMERIC NOT NULL DEFAULT 0,
    qty             NUMERIC NOT NULL DEFAULT 0,
    amount          NUMERIC NOT NULL DEFAULT 0,
    line_gst_rate   NUMERIC NOT NULL DEFAULT 0,
    line_gst_amount NUMERIC NOT NULL DEFAULT 0,
    line_total      NUMERIC NOT NULL DEFAULT 0,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (company, credit_note, dn_line)
);

-- The journal of postings: one row per side of a posting of a document (doc_type CN a
-- credit note, AP a payable); a reversal writes the contra rows, nothing is deleted.
CREATE TABLE acc_journal (
    company     TEXT NOT NULL COLLATE NOCASE,
    doc_type    TEXT NOT NULL COLLATE NOCASE,
    doc_no      TEXT NOT NULL COLLATE NOCASE,
    entry_no    INTEGER NOT NULL,
    trx_date    DATE,
    party_code  TEXT COLLATE NOCASE,
    account     TEXT NOT NULL COLLATE NOCASE,
    debit       NUMERIC NOT NULL DEFAULT 0,
    credit      NUMERIC NOT NULL DEFAULT 0,
    memo        TEXT,
    maker       TEXT,
    made_at     TIMESTAMP,
    PRIMARY KEY (company, doc_type, doc_no, entry_no)
);
