-- The employee record kept by the employee screen: personal data, address and job data
-- beside the contact fields the user administration keeps.
ALTER TABLE employee ADD COLUMN nric TEXT;
ALTER TABLE employee ADD COLUMN street TEXT;
ALTER TABLE employee ADD COLUMN building TEXT;
ALTER TABLE employee ADD COLUMN street3 TEXT;
ALTER TABLE employee ADD COLUMN town TEXT;
ALTER TABLE employee ADD COLUMN state TEXT;
ALTER TABLE employee ADD COLUMN country TEXT;
ALTER TABLE employee ADD COLUMN post_code TEXT;
ALTER TABLE employee ADD COLUMN phone_home TEXT;
ALTER TABLE employee ADD COLUMN birth_date DATE;
ALTER TABLE employee ADD COLUMN remark TEXT;
ALTER TABLE employee ADD COLUMN job_type TEXT;
ALTER TABLE employee ADD COLUMN pay_rate TEXT;
ALTER TABLE employee ADD COLUMN pay_period TEXT;
ALTER TABLE employee ADD COLUMN pay_term TEXT;
ALTER TABLE employee ADD COLUMN commence_date DATE;
ALTER TABLE employee ADD COLUMN exempt TEXT;
ALTER TABLE employee ADD COLUMN tax_withholding TEXT;
ALTER TABLE employee ADD COLUMN benefits TEXT;
ALTER TABLE employee ADD COLUMN payroll_deduction TEXT;
CREATE INDEX employee_by_company ON employee (company, employee_code);
