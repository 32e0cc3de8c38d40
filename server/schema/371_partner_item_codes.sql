-- A customer's or supplier's own code for a client's item, kept on the row of its price:
-- the customer's selling price, the supplier's item cost.
ALTER TABLE selling_price ADD COLUMN xref TEXT;
ALTER TABLE selling_price ADD COLUMN xref_descr TEXT;
ALTER TABLE selling_price ADD COLUMN qa_flag TEXT;
ALTER TABLE selling_price ADD COLUMN maker TEXT;
ALTER TABLE selling_price ADD COLUMN last_update TIMESTAMP;
ALTER TABLE item_cost ADD COLUMN supplier_item_no TEXT;
ALTER TABLE item_cost ADD COLUMN supplier_item_descr TEXT;
ALTER TABLE item_cost ADD COLUMN lead_time NUMERIC;
ALTER TABLE item_cost ADD COLUMN maker TEXT;
ALTER TABLE item_cost ADD COLUMN last_update TIMESTAMP;

-- Whether the client's customers own stock: their item codes then default to the
-- product's alternate code and description.
ALTER TABLE client ADD COLUMN customer_owner TEXT NOT NULL DEFAULT 'N';
