-- The customers of each client a user group's members may pick for. A group without
-- rows picks for every customer.
CREATE TABLE user_group_customer (
    user_group TEXT NOT NULL COLLATE NOCASE,
    client     TEXT NOT NULL COLLATE NOCASE,
    customer   TEXT NOT NULL COLLATE NOCASE,
    maker      TEXT,
    PRIMARY KEY (user_group, client, customer)
);

-- The screens whose fields the user group screen can switch off, with each field's
-- caption.
CREATE TABLE field_control (
    form_name  TEXT NOT NULL,
    vb_control TEXT NOT NULL,
    vb_caption TEXT,
    PRIMARY KEY (form_name, vb_control)
);
