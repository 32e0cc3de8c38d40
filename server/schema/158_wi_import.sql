-- The row import: the column positions of a fixed-position text file, per file prefix,
-- each as "NAME=start,length" (group "TXT_" and the prefix).
CREATE TABLE wi_import_data_element (
    import_prefix TEXT NOT NULL COLLATE NOCASE,
    element_group TEXT NOT NULL COLLATE NOCASE,
    seq_no        INTEGER NOT NULL,
    ref_name      TEXT NOT NULL,
    PRIMARY KEY (import_prefix, element_group, seq_no)
);
