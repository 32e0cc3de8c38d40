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

-- A client's stock page by page in item order (the quantity in the index, so that a page
-- and the count of lines read the index alone); an item's movements by date.
CREATE INDEX stock_by_client_page ON stock (client, item, stock_id, qty);
CREATE INDEX stock_movement_by_item ON stock_movement (client, item, moved_at);
CREATE INDEX product_serial_by_serial ON product_serial (client, serial_no);
