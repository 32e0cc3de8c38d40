-- Financial years of a billing company and the general-ledger opening balances of each
-- year. A year's postings are the journal rows (acc_journal) dated in it whose account is
-- a general-ledger code.
--
-- A year is OPEN while its balances and postings may change, PROCESSED once its opening
-- balances plus its journal have been carried into the next year's opening balances (a
-- later posting or opening balance puts it back to OPEN), and CLOSED for good: nothing
-- is posted into a closed year.
CREATE TABLE acc_financial_year (
    company      TEXT NOT NULL COLLATE NOCASE,
    fy_code      TEXT NOT NULL COLLATE NOCASE,
    start_date   DATE NOT NULL,
    end_date     DATE NOT NULL,
    status       TEXT NOT NULL DEFAULT 'OPEN',
    processed_by TEXT,
    processed_at TIMESTAMP,
    closed_by    TEXT,
    closed_at    TIMESTAMP,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (company, fy_code)
);

-- Opening balance of one general-ledger code in one year: debit positive, credit negative.
CREATE TABLE acc_gl_opening (
    company     TEXT NOT NULL COLLATE NOCASE,
    fy_code     TEXT NOT NULL COLLATE NOCASE,
    gl_code     TEXT NOT NULL COLLATE NOCASE,
    amount      NUMERIC NOT NULL DEFAULT 0,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (company, fy_code, gl_code)
);
