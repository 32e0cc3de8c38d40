-- A warranty number drawn is checked against every client's warranties.
CREATE INDEX crm_warranty_by_number ON crm_warranty (warranty_no);
