-- User administration: the group record the user group screen keeps, and the account
-- rules and state the user profile screen keeps. The staff contact data of a profile are
-- the `employee` record (056) linked to the user ID.

-- The group record: default warehouse and printer group of its members, task limits and
-- the date format of the web module.
ALTER TABLE user_group ADD COLUMN warehouse TEXT COLLATE NOCASE;
ALTER TABLE user_group ADD COLUMN printer_group TEXT;
ALTER TABLE user_group ADD COLUMN max_task INTEGER NOT NULL DEFAULT 20;
ALTER TABLE user_group ADD COLUMN max_task_load NUMERIC NOT NULL DEFAULT 1000;
ALTER TABLE user_group ADD COLUMN date_format TEXT NOT NULL DEFAULT 'yyyy-MM-dd';
ALTER TABLE user_group ADD COLUMN changed_by TEXT;
ALTER TABLE user_group ADD COLUMN changed_at TIMESTAMP;

-- The account. `status` 'DISABLED' is a disabled user ID; `change_password` 'Y' makes the
-- next sign-on ask for a new password. Day rules: NULL (or 0) means no such rule.
--   acct_expiry    days without a sign-on after which the user ID is disabled
--   acct_validity  days of temporary access, counted from the creation or last enabling
--   pwd_expiry     days after which the password must be changed
-- user_active is the operator's availability for warehouse tasks, not the account state;
-- access_lvl the level of the user's group when the profile was last saved.
ALTER TABLE app_user ADD COLUMN user_type TEXT NOT NULL DEFAULT 'FULL';
ALTER TABLE app_user ADD COLUMN user_active TEXT NOT NULL DEFAULT 'N';
ALTER TABLE app_user ADD COLUMN allow_concurrency TEXT NOT NULL DEFAULT 'N';
ALTER TABLE app_user ADD COLUMN access_lvl INTEGER;
ALTER TABLE app_user ADD COLUMN acct_expiry INTEGER;
ALTER TABLE app_user ADD COLUMN acct_validity INTEGER;
ALTER TABLE app_user ADD COLUMN pwd_expiry INTEGER;
ALTER TABLE app_user ADD COLUMN web_client TEXT COLLATE NOCASE;
ALTER TABLE app_user ADD COLUMN web_customer TEXT COLLATE NOCASE;
ALTER TABLE app_user ADD COLUMN disabled_at TIMESTAMP;
ALTER TABLE app_user ADD COLUMN enabled_at TIMESTAMP;
ALTER TABLE app_user ADD COLUMN changed_at TIMESTAMP;
ALTER TABLE app_user ADD COLUMN changed_by TEXT;
