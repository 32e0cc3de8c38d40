-- Document numbering: who drew the last number of a series, and ranges of identifiers
-- handed to the warehouse by outside parties (courier parcel ids, carriers' waybills).

ALTER TABLE doc_sequence ADD COLUMN last_issued TEXT;
ALTER TABLE doc_sequence ADD COLUMN changed_by TEXT;
ALTER TABLE doc_sequence ADD COLUMN changed_at TIMESTAMP;

-- One range per kind and key (the carrier for waybills, '' otherwise). Numbers run from
-- next_id up to last_id; an exhausted range hands out nothing.
CREATE TABLE document_id_range (
    doc_type   TEXT NOT NULL COLLATE NOCASE,
    range_key  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    prefix     TEXT NOT NULL DEFAULT '',
    next_id    BIGINT NOT NULL,
    last_id    BIGINT NOT NULL,
    id_length  INTEGER NOT NULL DEFAULT 0,
    changed_by TEXT,
    changed_at TIMESTAMP,
    PRIMARY KEY (doc_type, range_key)
);
