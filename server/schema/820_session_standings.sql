-- The generation of the sessions' standings: one number, raised in the changing
-- transaction itself whenever anything a call is let in on changes (a user's group or
-- status, a group's level, status or menu options, a session ended, the idle limit). The
-- triggers that raise it are laid over the schema by the server (watchStandings), so
-- that they follow the tables as later scripts change them. A connection keeps what it
-- read of a session while the number stands.
CREATE TABLE server_standing (
    id         INTEGER PRIMARY KEY,
    generation BIGINT NOT NULL DEFAULT 0
);
INSERT INTO server_standing (id, generation) VALUES (1, 0);
