-- The company directory kept on its own screen: the entity's GS1 prefix, registration
-- number, e-mail, remarks and surcharge, a carrier's waybill numbering method and
-- template, and the entity's contact persons. A carrier's waybill number range is its
-- WAYBILL row of document_id_range, which now also keeps where the range began.
ALTER TABLE entity ADD COLUMN ean_country TEXT;
ALTER TABLE entity ADD COLUMN ean_company TEXT;
ALTER TABLE entity ADD COLUMN business_no TEXT;
ALTER TABLE entity ADD COLUMN email TEXT;
ALTER TABLE entity ADD COLUMN remark TEXT;
ALTER TABLE entity ADD COLUMN surcharge NUMERIC;
ALTER TABLE entity ADD COLUMN waybill_id_method TEXT;
ALTER TABLE entity ADD COLUMN waybill_template TEXT;
ALTER TABLE entity ADD COLUMN maker TEXT;
ALTER TABLE entity ADD COLUMN last_update TIMESTAMP;

ALTER TABLE document_id_range ADD COLUMN first_id BIGINT;

CREATE TABLE entity_contact (
    entity_code   TEXT NOT NULL COLLATE NOCASE,
    contact_name  TEXT NOT NULL COLLATE NOCASE,
    contact_title TEXT,
    birthday      TEXT,
    email         TEXT,
    did           TEXT,
    spouse_name   TEXT,
    remark        TEXT,
    maker         TEXT,
    last_update   TIMESTAMP,
    PRIMARY KEY (entity_code, contact_name)
);

-- The delete of an entity looks for the sales orders that name it as their carrier.
CREATE INDEX sales_order_by_carrier ON sales_order (carrier);
