-- Report templates of the clients and the procedures behind reference codes.
--
-- A client's own template for a report code ("REPORT_TEMPLATE_DO" ...), optionally per
-- customer; customer '' holds the client's template for every customer. The system's
-- templates are the catalogue's reports of type 'SYSTEM REPORTS' (system_report).
CREATE TABLE client_report_template (
    client        TEXT NOT NULL COLLATE NOCASE,
    report_code   TEXT NOT NULL COLLATE NOCASE,
    customer      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    template_name TEXT NOT NULL,
    PRIMARY KEY (client, report_code, customer)
);

-- The stored procedure behind a reference code of a group: "PROCEDURE" (procedures
-- other screens run for a purpose), "WI_IMPORT" (spreadsheet imports by file prefix,
-- with the object they fill).
CREATE TABLE report_procedure (
    ref_group   TEXT NOT NULL COLLATE NOCASE,
    ref_code    TEXT NOT NULL COLLATE NOCASE,
    ref_name    TEXT,
    ref_object  TEXT,
    description TEXT,
    changed_by  TEXT,
    changed_at  TIMESTAMP,
    PRIMARY KEY (ref_group, ref_code)
);
