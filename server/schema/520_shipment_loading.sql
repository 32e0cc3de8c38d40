-- Shipment loading: the container each picked pallet of a shipment's orders is loaded
-- into. A row names the shipment it was loaded under, so that an order taken out of the
-- shipment leaves its pallets' containers behind; no row means the pallet is in no
-- container. The pallet is stored as the order's picked line holds it (with its suffix).
CREATE TABLE shipment_pallet_container (
    client      TEXT NOT NULL COLLATE NOCASE,
    sales_order TEXT NOT NULL COLLATE NOCASE,
    pallet      TEXT NOT NULL COLLATE NOCASE,
    shipment_no TEXT NOT NULL COLLATE NOCASE,
    container   TEXT NOT NULL COLLATE NOCASE,
    maker       TEXT COLLATE NOCASE,
    last_update TIMESTAMP,
    PRIMARY KEY (client, sales_order, pallet)
);
CREATE INDEX shipment_pallet_container_by_shipment ON shipment_pallet_container (client, shipment_no, container);
