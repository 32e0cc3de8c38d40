-- Repeated failed sign-ons of one user ID: the time of the last failure, from which the
-- server counts the pause before the next try (failed_attempts holds the count).
ALTER TABLE app_user ADD COLUMN last_failed_at TIMESTAMP;
