-- Job costing: the cost lines of a client's job (a goods receipt, job type INBOUND, or an
-- outbound truck load, OUTBOUND), each a service bought from a provider with its invoice,
-- and the client's job rates, the unit rate of a service code, provider and unit until a
-- valid-till date, which a new cost line is proposed.
CREATE TABLE job_cost_detail (
    client           TEXT NOT NULL COLLATE NOCASE,
    job_type         TEXT NOT NULL COLLATE NOCASE,
    job_ref          TEXT NOT NULL COLLATE NOCASE,
    line_no          INTEGER NOT NULL,
    job_date         DATE,
    service_code     TEXT NOT NULL COLLATE NOCASE,
    service_provider TEXT COLLATE NOCASE,
    uom              TEXT COLLATE NOCASE,
    qty              NUMERIC NOT NULL DEFAULT 0,
    unit_rate        NUMERIC NOT NULL DEFAULT 0,
    amount           NUMERIC NOT NULL DEFAULT 0,
    tax_rate         NUMERIC NOT NULL DEFAULT 0,
    tax              NUMERIC NOT NULL DEFAULT 0,
    invoice_no       TEXT,
    invoice_date     DATE,
    maker            TEXT,
    last_update      TIMESTAMP,
    PRIMARY KEY (client, job_type, job_ref, line_no)
);

CREATE TABLE job_rate_detail (
    client           TEXT NOT NULL COLLATE NOCASE,
    line_no          INTEGER NOT NULL,
    service_code     TEXT NOT NULL COLLATE NOCASE,
    service_provider TEXT COLLATE NOCASE,
    uom              TEXT COLLATE NOCASE,
    unit_rate        NUMERIC NOT NULL DEFAULT 0,
    valid_till       DATE,
    maker            TEXT,
    last_update      TIMESTAMP,
    PRIMARY KEY (client, line_no)
);
CREATE INDEX job_rate_detail_by_code ON job_rate_detail (client, service_provider, service_code, uom);
