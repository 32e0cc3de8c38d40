-- The answer of a recorded write call (server_call), written with the call's commit: a
-- row of its own rather than a column set afterwards. An INSERT reads nothing and needs
-- no plan, where the UPDATE by the key either read the table whole as it grew (a plan
-- made while it was nearly empty) or was planned afresh at every write, costing a write
-- more than its own statements. Answers older than a day go, with the calls' records.
-- Records written before this table came keep their answer in server_call.answer.
CREATE TABLE server_call_answer (
    call_id     TEXT PRIMARY KEY,
    answer      BYTEA,
    recorded_at TIMESTAMP NOT NULL
);
CREATE INDEX server_call_answer_by_time ON server_call_answer (recorded_at);
