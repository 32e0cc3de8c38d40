-- The administrators' group exists from the start: the first administrator's session
-- acts in it (its rights are read from it at each call) before he makes the users.
INSERT INTO user_group (user_group, description, access_level) VALUES ('Default Admin', 'Default Administrators', 50)
    ON CONFLICT (user_group) DO NOTHING;
INSERT INTO user_group_menu (user_group, menu_key) VALUES ('Default Admin', '*')
    ON CONFLICT (user_group, menu_key) DO NOTHING;
