-- Whether a debit-note line's tax is stored after the note's discount: a line keyed on the
-- note screen sends the tax it showed, the discount already taken off (Y); a generated
-- line's tax is before the discount (N), which the note's total then applies.
ALTER TABLE debit_note_detail ADD COLUMN gst_discounted TEXT NOT NULL DEFAULT 'N';
