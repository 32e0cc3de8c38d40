-- The months the client's automatic billing runs in: twelve letters Y or N, January first
-- (blank: none chosen).
ALTER TABLE client ADD COLUMN billing_months TEXT;
