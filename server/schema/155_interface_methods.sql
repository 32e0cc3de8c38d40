-- Interfaces run by hand: the interface methods the manual interface screen lists (an
-- import or an export of a method set), the values a standard export method asks for,
-- and the data layout shown for a method.

-- A method of a method set ("INTERFACEMANUALIMPORT", "INTERFACEMANUALEXPORT"): an import
-- ("UPLOAD") staged in the upload workspace, or an export ("EXPORT") whose rows come
-- from the procedure `export_procedure` (a procedure declared for exports). `run_kind`
-- "STD"; the user-defined exports join the list as "UDF" by themselves.
CREATE TABLE interface_method (
    method_set       TEXT NOT NULL COLLATE NOCASE,
    method_code      TEXT NOT NULL COLLATE NOCASE,
    method_kind      TEXT NOT NULL COLLATE NOCASE,
    file_type        TEXT,
    upload_desc      TEXT,
    upload_file      TEXT,
    run_kind         TEXT NOT NULL DEFAULT 'STD',
    export_procedure TEXT,
    sort_seq         INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (method_set, method_code),
    CHECK (method_kind IN ('UPLOAD', 'EXPORT')),
    CHECK (upper(method_code) NOT IN ('UPLOAD', 'EXPORT'))
);

-- The value rows a standard method asks for (at most ten are shown): caption, field
-- code (look-ups by code), the value last given.
CREATE TABLE interface_method_param (
    method_code  TEXT NOT NULL COLLATE NOCASE,
    param_seq    INTEGER NOT NULL,
    select_name  TEXT,
    select_field TEXT,
    select_value TEXT,
    PRIMARY KEY (method_code, param_seq)
);

-- The record layout of a method's file, for the person running it.
CREATE TABLE interface_structure (
    method_code TEXT NOT NULL COLLATE NOCASE,
    seq_no      INTEGER NOT NULL,
    field_name  TEXT,
    field_type  TEXT,
    field_size  INTEGER,
    remark      TEXT,
    PRIMARY KEY (method_code, seq_no)
);
