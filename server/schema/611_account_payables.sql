-- Account payables: what a billing company owes one of its creditors under a document,
-- with the lines that make it up. DATA ENTRY while open, WAITING once released (posted to
-- the journal), CLOSED when a posted withdrawal pays it (its payment reference, type and
-- amount kept).

CREATE TABLE acc_ap_header (
    company           TEXT NOT NULL COLLATE NOCASE,
    ap_reference      TEXT NOT NULL COLLATE NOCASE,
    ap_date           DATE,
    document_ref      TEXT,
    ap_type           TEXT,
    creditor          TEXT NOT NULL COLLATE NOCASE,
    creditor_name     TEXT,
    street            TEXT,
    building          TEXT,
    street3           TEXT,
    town              TEXT,
    state             TEXT COLLATE NOCASE,
    country           TEXT COLLATE NOCASE,
    post_code         TEXT,
    phone             TEXT,
    fax               TEXT,
    contact_person    TEXT,
    payment_term      TEXT COLLATE NOCASE,
    currency          TEXT COLLATE NOCASE,
    remark            TEXT,
    status            TEXT NOT NULL DEFAULT 'DATA ENTRY' COLLATE NOCASE,
    net_payable       NUMERIC NOT NULL DEFAULT 0,
    gst_total         NUMERIC NOT NULL DEFAULT 0,
    total_payable     NUMERIC NOT NULL DEFAULT 0,
    payment_reference TEXT COLLATE NOCASE,
    payment_type      TEXT,
    amount_paid       NUMERIC NOT NULL DEFAULT 0,
    released_by       TEXT,
    released_at       TIMESTAMP,
    reversed_by       TEXT,
    reversed_at       TIMESTAMP,
    maker             TEXT,
    last_update       TIMESTAMP,
    PRIMARY KEY (company, ap_reference)
);
CREATE INDEX acc_ap_header_by_creditor ON acc_ap_header (company, creditor);

CREATE TABLE acc_ap_detail (
    company         TEXT NOT NULL COLLATE NOCASE,
    ap_reference    TEXT NOT NULL COLLATE NOCASE,
    line_no         INTEGER NOT NULL,
    charge_code     TEXT NOT NULL COLLATE NOCASE,
    charge_desc     TEXT,
    uom             TEXT COLLATE NOCASE,
    unit_price      NUMERIC NOT NULL DEFAULT 0,
    qty             NUMERIC NOT NULL DEFAULT 0,
    line_amount     NUMERIC NOT NULL DEFAULT 0,
    line_gst_amount NUMERIC NOT NULL DEFAULT 0,
    line_total      NUMERIC NOT NULL DEFAULT 0,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (company, ap_reference, line_no)
);
