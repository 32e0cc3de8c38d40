-- Document number series by series group, document type and order type (blank: the
-- whole document type). A warehouse draws from the group it names (warehouse.seq_group;
-- blank: "DEFAULT"), and from "DEFAULT" where its own group has no series of the type.
--
-- A number is prefix + alpha + the number padded with zeros to ref_length (the length
-- of the whole reference). last_number is the last one handed out (or set by hand);
-- start_number and max_number bound the range when given. issued_number is the highest
-- number ever handed out: a series is never set back below it, so no number is issued
-- twice.
CREATE TABLE last_number_counter (
    seq_group     TEXT NOT NULL COLLATE NOCASE,
    doc_type      TEXT NOT NULL COLLATE NOCASE,
    order_type    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    prefix        TEXT NOT NULL DEFAULT '',
    alpha         TEXT NOT NULL DEFAULT '',
    last_number   BIGINT NOT NULL DEFAULT 0,
    start_number  BIGINT,
    max_number    BIGINT,
    ref_length    INTEGER NOT NULL DEFAULT 8,
    remark        TEXT,
    issued_number BIGINT NOT NULL DEFAULT 0,
    last_issued   TEXT,
    create_date   TIMESTAMP,
    maker         TEXT,
    PRIMARY KEY (seq_group, doc_type, order_type)
);

-- The series kept per warehouse until now move into a group of the warehouse's own
-- name, those of every warehouse into "DEFAULT"; each group and document type becomes a
-- code of its parameter group.
INSERT INTO parameter (param_group, param_code, param_desc, sort_seq)
SELECT 'SEQ_GROUP', 'DEFAULT', 'Series of every warehouse', 0
WHERE true
ON CONFLICT (param_group, param_code) DO NOTHING;

INSERT INTO parameter (param_group, param_code, param_desc, sort_seq)
SELECT DISTINCT 'SEQ_GROUP', warehouse, 'Series of warehouse ' || warehouse, 1
FROM doc_sequence WHERE warehouse <> ''
ON CONFLICT (param_group, param_code) DO NOTHING;

INSERT INTO parameter (param_group, param_code, param_desc, sort_seq)
SELECT 'DOCUMENT TYPE', doc_type, MAX(COALESCE(description, doc_type)), 0
FROM doc_sequence WHERE true GROUP BY doc_type
ON CONFLICT (param_group, param_code) DO NOTHING;

UPDATE warehouse SET seq_group = warehouse
WHERE seq_group IS NULL
  AND EXISTS (SELECT 1 FROM doc_sequence d WHERE d.warehouse = warehouse.warehouse);

INSERT INTO last_number_counter (seq_group, doc_type, order_type, prefix, alpha, last_number,
                                 ref_length, remark, issued_number, last_issued, create_date, maker)
SELECT CASE WHEN warehouse = '' THEN 'DEFAULT' ELSE warehouse END, doc_type, '', prefix, '',
       next_number - 1, LENGTH(prefix) + number_length, description,
       CASE WHEN last_issued IS NULL THEN 0 ELSE next_number - 1 END, last_issued, changed_at,
       changed_by
FROM doc_sequence WHERE true
ON CONFLICT (seq_group, doc_type, order_type) DO NOTHING;

DROP TABLE doc_sequence;
