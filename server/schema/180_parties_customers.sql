-- Customers of the clients as the customer screen keeps them: the customer record with
-- its billing address, commercial terms and warehouse settings; its delivery addresses
-- (ship-to points) and delivery instructions; the client's backorder default; the
-- states of each country and the delivery routes of each warehouse that the customer
-- and delivery addresses name.

-- The customer record. The address columns of the master data keep their names
-- (address1 street, address2 building, address3 street 3, city town, postcode).
ALTER TABLE customer ADD COLUMN state TEXT;
ALTER TABLE customer ADD COLUMN fax TEXT;
ALTER TABLE customer ADD COLUMN short_name TEXT;
ALTER TABLE customer ADD COLUMN seq_group TEXT;
ALTER TABLE customer ADD COLUMN despatch TEXT;
ALTER TABLE customer ADD COLUMN bill_to TEXT;
ALTER TABLE customer ADD COLUMN bill_street TEXT;
ALTER TABLE customer ADD COLUMN bill_building TEXT;
ALTER TABLE customer ADD COLUMN bill_street3 TEXT;
ALTER TABLE customer ADD COLUMN bill_town TEXT;
ALTER TABLE customer ADD COLUMN bill_state TEXT;
ALTER TABLE customer ADD COLUMN bill_country TEXT;
ALTER TABLE customer ADD COLUMN bill_postcode TEXT;
ALTER TABLE customer ADD COLUMN payment_term TEXT;
ALTER TABLE customer ADD COLUMN currency TEXT;
ALTER TABLE customer ADD COLUMN price_type TEXT;
-- "Y" or "N".
ALTER TABLE customer ADD COLUMN full_pick_flag TEXT NOT NULL DEFAULT 'N';
ALTER TABLE customer ADD COLUMN backorder TEXT NOT NULL DEFAULT 'N';
ALTER TABLE customer ADD COLUMN pick_by TEXT;
-- GS1 company prefix and country code, digits only.
ALTER TABLE customer ADD COLUMN ean_code TEXT;
ALTER TABLE customer ADD COLUMN country_code TEXT;
-- Pallet numbering for the customer: number length, running letters, last number.
ALTER TABLE customer ADD COLUMN pallet_length INTEGER;
ALTER TABLE customer ADD COLUMN pallet_alpha TEXT;
ALTER TABLE customer ADD COLUMN pallet_seq BIGINT;
ALTER TABLE customer ADD COLUMN stk_owner_group TEXT;
ALTER TABLE customer ADD COLUMN product_group TEXT;
-- Numbers of days, kept as the whole numbers typed.
ALTER TABLE customer ADD COLUMN pick_window TEXT;
ALTER TABLE customer ADD COLUMN delivery_window TEXT;
ALTER TABLE customer ADD COLUMN created_by TEXT;
ALTER TABLE customer ADD COLUMN created_at TIMESTAMP;
ALTER TABLE customer ADD COLUMN changed_by TEXT;
ALTER TABLE customer ADD COLUMN changed_at TIMESTAMP;

-- The delivery address whose code equals the customer code is the customer's own.
ALTER TABLE customer_delivery ADD COLUMN state TEXT;
ALTER TABLE customer_delivery ADD COLUMN fax TEXT;
ALTER TABLE customer_delivery ADD COLUMN email TEXT;
ALTER TABLE customer_delivery ADD COLUMN email2 TEXT;
ALTER TABLE customer_delivery ADD COLUMN instruction TEXT;
ALTER TABLE customer_delivery ADD COLUMN map_filename TEXT;
ALTER TABLE customer_delivery ADD COLUMN route_id TEXT COLLATE NOCASE;
ALTER TABLE customer_delivery ADD COLUMN drop_seq INTEGER;
ALTER TABLE customer_delivery ADD COLUMN changed_by TEXT;
ALTER TABLE customer_delivery ADD COLUMN changed_at TIMESTAMP;

-- Instructions for deliveries to a customer, by reference; the one changed last is the
-- one in force.
CREATE TABLE delivery_instruction (
    client           TEXT NOT NULL COLLATE NOCASE,
    customer         TEXT NOT NULL COLLATE NOCASE,
    reference        TEXT NOT NULL COLLATE NOCASE,
    valid_till       DATE,
    instruction_type TEXT COLLATE NOCASE,
    instruction      TEXT,
    changed_by       TEXT,
    changed_at       TIMESTAMP,
    PRIMARY KEY (client, customer, reference)
);

-- "Y": a customer without its own backorder setting backorders short stock.
ALTER TABLE client ADD COLUMN backorder_flag TEXT NOT NULL DEFAULT 'N';

-- States are the warehouse set-up's `country_state` (160).

-- A delivery route belongs to one warehouse.
CREATE TABLE delivery_route (
    route_id    TEXT PRIMARY KEY COLLATE NOCASE,
    warehouse   TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    despatch    TEXT COLLATE NOCASE,
    vehicle_id  TEXT COLLATE NOCASE,
    load_unit   NUMERIC NOT NULL DEFAULT 0,
    load_volume NUMERIC NOT NULL DEFAULT 0,
    load_weight NUMERIC NOT NULL DEFAULT 0,
    num_trip    INTEGER NOT NULL DEFAULT 0,
    remark      TEXT,
    status      TEXT NOT NULL DEFAULT 'ACTIVE',
    changed_by  TEXT,
    changed_at  TIMESTAMP
);
CREATE INDEX delivery_route_by_warehouse ON delivery_route (warehouse, route_id);
