-- Customer service: consumers with their mailing address and demographic values, their
-- product warranties and extensions, service jobs with their parts, the departments'
-- appointment slots and times, service codes, technicians and product attributes.

-- The consumer record beyond what the consumer look-up reads (045).
ALTER TABLE crm_customer ADD COLUMN city TEXT;
ALTER TABLE crm_customer ADD COLUMN fax TEXT;
ALTER TABLE crm_customer ADD COLUMN others TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_name TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_block TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_unit TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_street TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_building TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_city TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_country TEXT;
ALTER TABLE crm_customer ADD COLUMN mail_post_code TEXT;
ALTER TABLE crm_customer ADD COLUMN district TEXT;
ALTER TABLE crm_customer ADD COLUMN maker TEXT;
ALTER TABLE crm_customer ADD COLUMN last_update TIMESTAMP;

-- A consumer's value for each demographic code (parameter group DEMOGRAPHY); the values
-- a code offers are the codes of the parameter group named after it.
CREATE TABLE crm_customer_demography (
    cust_no     TEXT NOT NULL COLLATE NOCASE,
    demo_code   TEXT NOT NULL COLLATE NOCASE,
    demo_value  TEXT,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (cust_no, demo_code)
);

-- One warranty per product a consumer owns; the warranty number is unique per client.
CREATE TABLE crm_warranty (
    client              TEXT NOT NULL COLLATE NOCASE,
    warranty_no         TEXT NOT NULL COLLATE NOCASE,
    cust_no             TEXT NOT NULL COLLATE NOCASE,
    application_no      TEXT COLLATE NOCASE,
    item_no             TEXT COLLATE NOCASE,
    purchase_date       DATE,
    color               TEXT,
    serial_no           TEXT,
    imei_no             TEXT,
    batch_no            TEXT,
    dealer              TEXT,
    installer           TEXT,
    purpose             TEXT,
    service_expiry      DATE,
    parts_expiry        DATE,
    key_expiry          DATE,
    warranty_ext_ref    TEXT,
    warranty_ext_period TEXT,
    service_expiry_ext  DATE,
    parts_expiry_ext    DATE,
    key_expiry_ext      DATE,
    maker               TEXT,
    last_update         TIMESTAMP,
    PRIMARY KEY (client, warranty_no)
);
CREATE INDEX crm_warranty_by_customer ON crm_warranty (cust_no);

-- The service job beyond what the job look-up reads (045). Technicians are kept as the
-- screens send them (the staff list's item text); appointment and service dates as
-- dates, service times as "HH:MM".
ALTER TABLE crm_job ADD COLUMN job_type TEXT;
ALTER TABLE crm_job ADD COLUMN repeat_job TEXT;
ALTER TABLE crm_job ADD COLUMN symptom TEXT;
ALTER TABLE crm_job ADD COLUMN add_instruction TEXT;
ALTER TABLE crm_job ADD COLUMN defect_code TEXT;
ALTER TABLE crm_job ADD COLUMN defect_remark TEXT;
ALTER TABLE crm_job ADD COLUMN repair_code TEXT;
ALTER TABLE crm_job ADD COLUMN repair_remark TEXT;
ALTER TABLE crm_job ADD COLUMN department TEXT;
ALTER TABLE crm_job ADD COLUMN appt_date DATE;
ALTER TABLE crm_job ADD COLUMN appt_time_slot TEXT;
ALTER TABLE crm_job ADD COLUMN service_date DATE;
ALTER TABLE crm_job ADD COLUMN service_from TEXT;
ALTER TABLE crm_job ADD COLUMN service_to TEXT;
ALTER TABLE crm_job ADD COLUMN job_closing_code TEXT;
ALTER TABLE crm_job ADD COLUMN tech_assign_1 TEXT;
ALTER TABLE crm_job ADD COLUMN tech_assign_2 TEXT;
ALTER TABLE crm_job ADD COLUMN tech_repair_1 TEXT;
ALTER TABLE crm_job ADD COLUMN tech_repair_2 TEXT;
ALTER TABLE crm_job ADD COLUMN district TEXT;
ALTER TABLE crm_job ADD COLUMN bill_status TEXT;
ALTER TABLE crm_job ADD COLUMN date_billed DATE;
ALTER TABLE crm_job ADD COLUMN cancel_remark TEXT;
ALTER TABLE crm_job ADD COLUMN create_by TEXT;
ALTER TABLE crm_job ADD COLUMN maker TEXT;
ALTER TABLE crm_job ADD COLUMN last_update TIMESTAMP;
CREATE INDEX crm_job_by_slot ON crm_job (department, appt_date);

-- The parts and services used on a job, line by line.
CREATE TABLE crm_job_part (
    client          TEXT NOT NULL COLLATE NOCASE,
    job_no          TEXT NOT NULL COLLATE NOCASE,
    line_no         INTEGER NOT NULL,
    item_no         TEXT COLLATE NOCASE,
    qty             NUMERIC,
    unit_price      NUMERIC,
    line_amount     NUMERIC,
    discount_rate   NUMERIC,
    discount_amount NUMERIC,
    gst_rate        NUMERIC,
    gst_amount      NUMERIC,
    net_amount      NUMERIC,
    warehouse       TEXT COLLATE NOCASE,
    location        TEXT COLLATE NOCASE,
    maker           TEXT,
    last_update     TIMESTAMP,
    PRIMARY KEY (client, job_no, line_no)
);

-- Staff are the rows of the shared `employee` table (every member of staff once, with the
-- department he works for); the service departments' technicians are its active rows.
ALTER TABLE employee ADD COLUMN maker TEXT;
ALTER TABLE employee ADD COLUMN last_update TIMESTAMP;
CREATE INDEX employee_by_department ON employee (department, status);

-- Symptom, defect and repair codes per department; department '' holds the codes every
-- department uses.
CREATE TABLE crm_service_code (
    code_type    TEXT NOT NULL COLLATE NOCASE,
    department   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    service_code TEXT NOT NULL COLLATE NOCASE,
    description  TEXT,
    category     TEXT,
    maker        TEXT,
    last_update  TIMESTAMP,
    PRIMARY KEY (code_type, department, service_code)
);

-- The appointments a department takes on one day.
CREATE TABLE crm_appt_slot (
    department  TEXT NOT NULL COLLATE NOCASE,
    slot_date   DATE NOT NULL,
    daily_max   INTEGER NOT NULL DEFAULT 0,
    maker       TEXT,
    last_update TIMESTAMP,
    PRIMARY KEY (department, slot_date)
);

-- The times of day a department gives appointments at, in sequence.
CREATE TABLE crm_appt_time (
    department    TEXT NOT NULL COLLATE NOCASE,
    appt_time_seq INTEGER NOT NULL,
    appt_time     TEXT NOT NULL,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (department, appt_time_seq)
);

-- Named attributes of a client's product for customer service ("department": the
-- service department; "brand").
CREATE TABLE crm_product_attribute (
    client          TEXT NOT NULL COLLATE NOCASE,
    item            TEXT NOT NULL COLLATE NOCASE,
    attribute_name  TEXT NOT NULL COLLATE NOCASE,
    attribute_value TEXT,
    PRIMARY KEY (client, item, attribute_name)
);
