-- The storage zones a user group's members work in, by kind of access ("S" storage).
CREATE TABLE user_group_zone (
    user_group  TEXT NOT NULL COLLATE NOCASE,
    warehouse   TEXT NOT NULL COLLATE NOCASE,
    zone        TEXT NOT NULL COLLATE NOCASE,
    access_kind TEXT NOT NULL DEFAULT 'S',
    maker       TEXT,
    PRIMARY KEY (user_group, warehouse, zone, access_kind)
);

-- The warehouse tasks a user group's members take, by the task's kind letter, with
-- the priority they take them in (1 first). The name is the caption it was saved under.
CREATE TABLE user_group_task_priority (
    user_group TEXT NOT NULL COLLATE NOCASE,
    task_code  TEXT NOT NULL,
    task_name  TEXT,
    priority   INTEGER NOT NULL,
    maker      TEXT,
    PRIMARY KEY (user_group, task_code)
);
