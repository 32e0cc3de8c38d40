-- The receipt a stock line came in with and the receipt's document reference, written by
-- the check-in roads and kept by every movement that splits or merges the line (the QA
-- hold's receipt and reference filters read them).
ALTER TABLE stock ADD COLUMN receipt_no TEXT COLLATE NOCASE;
ALTER TABLE stock ADD COLUMN ref_no TEXT COLLATE NOCASE;
CREATE INDEX stock_by_receipt ON stock (client, receipt_no);

-- Material returns advices: a client's authorisation for one of its customers to return
-- goods, with the address they are collected from, and its lines.
CREATE TABLE mra_header (
    client           TEXT NOT NULL COLLATE NOCASE,
    mra_ref          TEXT NOT NULL COLLATE NOCASE,
    customer         TEXT COLLATE NOCASE,
    delivery_code    TEXT COLLATE NOCASE,
    deliver_to       TEXT,
    deliver_street   TEXT,
    deliver_building TEXT,
    deliver_street3  TEXT,
    deliver_town     TEXT,
    deliver_state    TEXT,
    deliver_country  TEXT,
    deliver_postcode TEXT,
    contact_person   TEXT,
    phone            TEXT,
    instruction      TEXT,
    delivery_note    TEXT COLLATE NOCASE,
    status           TEXT NOT NULL DEFAULT 'DATA ENTRY',
    memo_date        DATE,
    maker            TEXT,
    created_at       TIMESTAMP,
    updated_by       TEXT,
    last_update      TIMESTAMP,
    authorised_by    TEXT,
    authorised_at    TIMESTAMP,
    closed_by        TEXT,
    closed_at        TIMESTAMP,
    PRIMARY KEY (client, mra_ref)
);
CREATE INDEX mra_header_by_ref ON mra_header (mra_ref);

CREATE TABLE mra_line (
    client       TEXT NOT NULL COLLATE NOCASE,
    mra_ref      TEXT NOT NULL COLLATE NOCASE,
    line_no      INTEGER NOT NULL,
    item_no      TEXT NOT NULL COLLATE NOCASE,
    uom          TEXT COLLATE NOCASE,
    qty          NUMERIC NOT NULL,
    return_grade TEXT COLLATE NOCASE,
    currency     TEXT COLLATE NOCASE,
    unit_price   NUMERIC,
    remark       TEXT,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (client, mra_ref, line_no)
);

-- Knocked-down goods: the cases a model (set code) arrives in, the parts packed in each
-- case per production lot, and robbing lines (parts taken from one lot for another) under
-- a rob reference.
CREATE TABLE ckd_case (
    client      TEXT NOT NULL COLLATE NOCASE,
    setcode     TEXT NOT NULL COLLATE NOCASE,
    case_no     TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    gross_weight NUMERIC,
    PRIMARY KEY (client, setcode, case_no)
);

CREATE TABLE ckd_case_part (
    client  TEXT NOT NULL COLLATE NOCASE,
    setcode TEXT NOT NULL COLLATE NOCASE,
    lot_no  TEXT NOT NULL COLLATE NOCASE,
    case_no TEXT NOT NULL COLLATE NOCASE,
    item_no TEXT NOT NULL COLLATE NOCASE,
    qty     NUMERIC NOT NULL,
    PRIMARY KEY (client, setcode, lot_no, case_no, item_no)
);
CREATE INDEX ckd_case_part_by_item ON ckd_case_part (client, setcode, lot_no, item_no);

CREATE TABLE ckd_rob (
    client      TEXT NOT NULL COLLATE NOCASE,
    rob_ref     TEXT NOT NULL COLLATE NOCASE,
    line_no     INTEGER NOT NULL,
    setcode     TEXT NOT NULL COLLATE NOCASE,
    lot_from    TEXT NOT NULL COLLATE NOCASE,
    lot_to      TEXT NOT NULL COLLATE NOCASE,
    item_no     TEXT NOT NULL COLLATE NOCASE,
    qty_reqd    NUMERIC NOT NULL,
    remark      TEXT,
    status      TEXT NOT NULL DEFAULT 'OPEN',
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (client, rob_ref, line_no)
);
CREATE INDEX ckd_rob_by_ref ON ckd_rob (rob_ref);
