-- The sign-on: each session records the station and the program release it signed on
-- with.
ALTER TABLE user_session ADD COLUMN station TEXT;
ALTER TABLE user_session ADD COLUMN program_release TEXT;
