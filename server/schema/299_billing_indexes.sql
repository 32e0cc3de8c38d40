-- A debit-note number drawn is checked against every company's debit notes.
CREATE INDEX debit_note_header_by_number ON debit_note_header (debit_note);
