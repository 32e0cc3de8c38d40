-- Asset maintenance requests with their status history, and maintenance plans with their
-- numbered tasks and the parts each task needs.

-- A request raised against one asset of a company. The works order raised for it when it
-- is approved is carried here, as the works order carries the request.
CREATE TABLE ams_request (
    company      TEXT NOT NULL COLLATE NOCASE,
    request_no   TEXT NOT NULL COLLATE NOCASE,
    status       TEXT NOT NULL DEFAULT 'DATA ENTRY',
    request_date DATE,
    request_by   TEXT,
    ref_no       TEXT,
    asset_id     TEXT COLLATE NOCASE,
    request_desc TEXT,
    response     TEXT,
    remark       TEXT,
    works_order  TEXT COLLATE NOCASE,
    priority     TEXT,
    action       TEXT,
    created_by   TEXT,
    created_at   TIMESTAMP,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (company, request_no)
);
CREATE INDEX ams_request_by_status ON ams_request (company, status);
-- A request number drawn is checked against every company's requests.
CREATE INDEX ams_request_by_number ON ams_request (request_no);
CREATE INDEX ams_request_by_works_order ON ams_request (company, works_order);

-- Every status a request reached, numbered in order.
CREATE TABLE ams_request_status (
    company     TEXT NOT NULL COLLATE NOCASE,
    request_no  TEXT NOT NULL COLLATE NOCASE,
    seq         INTEGER NOT NULL,
    status      TEXT NOT NULL,
    status_date TIMESTAMP,
    status_by   TEXT,
    remark      TEXT,
    PRIMARY KEY (company, request_no, seq)
);

-- A maintenance plan of a company; its cost and time are worked out from its tasks and
-- parts by every change.
CREATE TABLE ams_plan (
    company      TEXT NOT NULL COLLATE NOCASE,
    plan_no      TEXT NOT NULL COLLATE NOCASE,
    plan_descr   TEXT,
    remark       TEXT,
    manufacturer TEXT,
    model_no     TEXT,
    status       TEXT NOT NULL DEFAULT 'DATA ENTRY',
    plan_date    DATE,
    create_by    TEXT,
    plan_price   NUMERIC,
    plan_cost    NUMERIC NOT NULL DEFAULT 0,
    plan_time    NUMERIC NOT NULL DEFAULT 0,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (company, plan_no)
);
CREATE INDEX ams_plan_by_number ON ams_plan (plan_no);

CREATE TABLE ams_plan_task (
    company     TEXT NOT NULL COLLATE NOCASE,
    plan_no     TEXT NOT NULL COLLATE NOCASE,
    task_no     INTEGER NOT NULL,
    task_code   TEXT COLLATE NOCASE,
    task_descr  TEXT,
    task_time   NUMERIC,
    task_cost   NUMERIC,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (company, plan_no, task_no)
);

CREATE TABLE ams_plan_part (
    company     TEXT NOT NULL COLLATE NOCASE,
    plan_no     TEXT NOT NULL COLLATE NOCASE,
    task_no     INTEGER NOT NULL,
    line_no     INTEGER NOT NULL,
    item_no     TEXT COLLATE NOCASE,
    qty         NUMERIC,
    unit_cost   NUMERIC,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (company, plan_no, task_no, line_no)
);
