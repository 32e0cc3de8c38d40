-- Vessel trips: the header of a trip (chartered, scheduled or a passenger movement's),
-- numbered by the server from the series "TRIP"; its lines, a passenger, a goods line or
-- a pallet told apart by the line type; and the passengers each client carries.
CREATE TABLE trip_master (
    trip_no        TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    create_date    DATE,
    trip_date      DATE,
    trip_time      TEXT,
    origin         TEXT,
    destination    TEXT,
    vessel         TEXT COLLATE NOCASE,
    voyage         NUMERIC,
    remark         TEXT,
    movement_type  TEXT NOT NULL,
    driver         TEXT,
    client         TEXT COLLATE NOCASE,
    contact_person TEXT,
    phone          TEXT,
    complete_date  DATE,
    complete_time  TEXT,
    trip_type2     TEXT,
    bill_unit      TEXT,
    status         TEXT NOT NULL,
    maker          TEXT,
    last_update    TIMESTAMP
);
CREATE INDEX trip_master_by_movement ON trip_master (movement_type, trip_no);

-- A line of a trip: line type "PAX" (the line number is the passenger's), "GOODS" (a
-- cargo number) or another screen's own type.
CREATE TABLE trip_detail (
    trip_no          TEXT NOT NULL COLLATE NOCASE,
    line_type        TEXT NOT NULL,
    line_no          TEXT NOT NULL COLLATE NOCASE,
    item_description TEXT,
    vehicle          TEXT,
    qty              TEXT,
    dimension        TEXT,
    weight           TEXT,
    driver           TEXT,
    remark           TEXT,
    dn_ref           TEXT,
    maker            TEXT,
    last_update      TIMESTAMP,
    PRIMARY KEY (trip_no, line_type, line_no)
);
CREATE INDEX trip_detail_by_line ON trip_detail (trip_no, line_no);

-- A passenger of a client; the number (the client's code and four digits) is unique
-- across clients, so that the trip screens read a passenger by number alone.
CREATE TABLE passenger (
    passenger_no   TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    client         TEXT NOT NULL COLLATE NOCASE,
    passenger_name TEXT NOT NULL,
    status         TEXT NOT NULL,
    address_id     INTEGER,
    address        TEXT,
    country        TEXT,
    passport_no    TEXT,
    date_of_birth  DATE,
    work_permit    TEXT,
    job_title      TEXT,
    place_of_work  TEXT,
    valid_till     DATE,
    remark         TEXT,
    maker          TEXT,
    last_update    TIMESTAMP
);
CREATE INDEX passenger_by_client ON passenger (client, passenger_name);
