-- A session opened by a sign-on whose password must be changed first ('Y'): it may change
-- the password and sign off, and make the reads the program makes on its way there.
ALTER TABLE server_session ADD COLUMN must_change TEXT NOT NULL DEFAULT 'N';
