-- Interfaces: the export queue, the upload workspace with its messages, the pick-list
-- lines uploaded for the sales orders, the warehouse-move rows imported from a
-- workbook, and the carrier's waybill settings.

-- Export requests queued for the server's interface sender (INTERFACE_EXPORT_METHOD
-- "QUEUE"): what the workstation would have exported, by event kind and keys.
CREATE TABLE interface_queue (
    queue_no   INTEGER NOT NULL PRIMARY KEY,
    base_name  TEXT,
    event_kind TEXT COLLATE NOCASE,
    client     TEXT COLLATE NOCASE,
    key1       TEXT,
    key2       TEXT,
    key3       TEXT,
    user_id    TEXT COLLATE NOCASE,
    source     TEXT,
    status     TEXT NOT NULL DEFAULT 'PENDING',
    queued_at  DATETIME NOT NULL
);
CREATE INDEX interface_queue_by_status ON interface_queue (status, queued_at);

-- The upload workspace: the lines of a staged file, in the order they came, per owner
-- (a client, a country ...) and user.
CREATE TABLE interface_workspace (
    owner     TEXT NOT NULL COLLATE NOCASE,
    user_id   TEXT NOT NULL COLLATE NOCASE,
    line_no   INTEGER NOT NULL,
    kind      TEXT COLLATE NOCASE,
    line_text TEXT,
    file_name TEXT,
    staged_at DATETIME NOT NULL,
    PRIMARY KEY (owner, user_id, line_no)
);
CREATE INDEX interface_workspace_by_kind ON interface_workspace (kind, user_id);

-- What the upload procedures said about each staged file, per user; a run clears them.
CREATE TABLE interface_workspace_msg (
    user_id    TEXT NOT NULL COLLATE NOCASE,
    msg_no     INTEGER NOT NULL,
    client     TEXT COLLATE NOCASE,
    file_name  TEXT,
    sqlstatus  INTEGER NOT NULL,
    sqlmsg     TEXT,
    sqlmsg2    TEXT,
    created_at DATETIME NOT NULL,
    PRIMARY KEY (user_id, msg_no)
);

-- Pick-list lines accepted by an upload, waiting for the sales-order subsystem to turn
-- them into orders.
CREATE TABLE upload_picklist (
    client        TEXT NOT NULL COLLATE NOCASE,
    order_no      TEXT NOT NULL COLLATE NOCASE,
    line_no       INTEGER NOT NULL,
    customer      TEXT COLLATE NOCASE,
    item          TEXT COLLATE NOCASE,
    qty           NUMERIC NOT NULL,
    uom           TEXT COLLATE NOCASE,
    required_date DATE,
    remark        TEXT,
    file_name     TEXT,
    status        TEXT NOT NULL DEFAULT 'UPLOADED',
    uploaded_by   TEXT,
    uploaded_at   DATETIME NOT NULL,
    PRIMARY KEY (client, order_no, line_no)
);

-- Rows of a warehouse-move workbook, per user, for the warehouse-move update of the
-- administration tools.
CREATE TABLE whse_move_import (
    user_id       TEXT NOT NULL COLLATE NOCASE,
    line_no       INTEGER NOT NULL,
    value_01      TEXT,
    value_02      TEXT,
    value_03      TEXT,
    value_04      TEXT,
    new_warehouse TEXT COLLATE NOCASE,
    value_05      TEXT,
    value_06      TEXT,
    value_07      TEXT,
    value_08      TEXT,
    value_09      TEXT,
    value_10      TEXT,
    value_12      TEXT,
    value_13      TEXT,
    value_14      TEXT,
    imported_at   DATETIME NOT NULL,
    PRIMARY KEY (user_id, line_no)
);

-- Who wrote a message-centre entry.
ALTER TABLE msg_center ADD COLUMN maker TEXT;

-- A carrier's waybill file: its folder, the procedure giving its rows, the separator
-- and the file type.
ALTER TABLE entity ADD COLUMN ftp_folder TEXT;
ALTER TABLE entity ADD COLUMN waybill_procedure TEXT;
ALTER TABLE entity ADD COLUMN field_separator TEXT;
ALTER TABLE entity ADD COLUMN file_type TEXT;
