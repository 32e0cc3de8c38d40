-- Billing company profiles: the profile's fields beside the address lines (address1 street,
-- address2 building, address3 third line), the company's contact persons, the tax-rate
-- lines (tax_rate rows whose code is a tax type) and the trade partners' terms.

ALTER TABLE company ADD COLUMN town TEXT;
ALTER TABLE company ADD COLUMN state TEXT;
ALTER TABLE company ADD COLUMN post_code TEXT;
ALTER TABLE company ADD COLUMN fax TEXT;
ALTER TABLE company ADD COLUMN remark TEXT;
ALTER TABLE company ADD COLUMN seq_group TEXT;
ALTER TABLE company ADD COLUMN business_no TEXT;
ALTER TABLE company ADD COLUMN gst_no TEXT;
ALTER TABLE company ADD COLUMN gst_rate NUMERIC;
ALTER TABLE company ADD COLUMN local_currency TEXT;
ALTER TABLE company ADD COLUMN maker TEXT;
ALTER TABLE company ADD COLUMN last_update TIMESTAMP;

-- A company's contact person; the birthday is kept as it was typed.
CREATE TABLE acc_company_contact (
    company       TEXT NOT NULL COLLATE NOCASE,
    contact_name  TEXT NOT NULL COLLATE NOCASE,
    contact_title TEXT,
    did           TEXT,
    email         TEXT,
    birthday      TEXT,
    spouse_name   TEXT,
    remark        TEXT,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (company, contact_name)
);

ALTER TABLE tax_rate ADD COLUMN maker TEXT;
ALTER TABLE tax_rate ADD COLUMN last_update TIMESTAMP;

ALTER TABLE acc_party ADD COLUMN payment_term TEXT;
ALTER TABLE acc_party ADD COLUMN currency TEXT;
ALTER TABLE acc_party ADD COLUMN maker TEXT;
ALTER TABLE acc_party ADD COLUMN last_update TIMESTAMP;
