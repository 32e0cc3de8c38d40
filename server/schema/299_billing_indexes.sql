-- Debit-note and quotation numbers drawn are checked against every company's documents.
CREATE INDEX debit_note_header_by_number ON debit_note_header (debit_note);
CREATE INDEX acc_service_quotation_by_number ON acc_service_quotation (quotation_no);
