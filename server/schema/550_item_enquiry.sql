-- The item enquiry: serial numbers announced on an advance shipping notice before the
-- goods arrive, and the indexes its lists read by.
CREATE TABLE serial_asn (
    client     TEXT NOT NULL COLLATE NOCASE,
    receipt_no TEXT NOT NULL COLLATE NOCASE,
    item_no    TEXT NOT NULL COLLATE NOCASE,
    serial_no  TEXT NOT NULL COLLATE NOCASE,
    supplier   TEXT COLLATE NOCASE,
    asn_date   DATE,
    status     TEXT NOT NULL DEFAULT 'ASN' COLLATE NOCASE,
    maker      TEXT COLLATE NOCASE,
    created_at TIMESTAMP,
    PRIMARY KEY (client, receipt_no, item_no, serial_no)
);
CREATE INDEX serial_asn_by_serial ON serial_asn (client, serial_no);

-- A client's stock page by page in item order; an item's movements by date. (The
-- quantity is left out of the page index: with it, PostgreSQL walked this index whole for
-- the location look-ups that count a location's stock by quantity.)
CREATE INDEX stock_by_client_page ON stock (client, item, stock_id);
CREATE INDEX stock_movement_by_item ON stock_movement (client, item, moved_at);
CREATE INDEX product_serial_by_serial ON product_serial (client, serial_no);
