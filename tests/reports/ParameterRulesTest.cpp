// The rules of the reports menu's parameter rows as tables: how a row is set up from
// its definition (flag, type and code give caption, state, default and button), which
// Parm_List calls a preview or print-out and the PDF export make of the same rows, the
// checks before a run, and the search values of the look-up buttons.

#include "framework/VbRuntime.h"
#include "reports/ReportParameters.h"
#include "tests/support/QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using reports::LookupPlan;
using reports::ParameterDefinition;
using reports::RowState;

const reports::SessionValues kSession{"ADMIN", "SYSADMIN", "DEMO", "TORVEKA", "WH01"};

QString translated(const QString& text)
{
    return text == QLatin1String("Fixed Value") ? QStringLiteral("Fixed value (fr)") : text;
}

TEST(ParameterRows, SetUpByFlagTypeAndCode)
{
    struct Case {
        ParameterDefinition definition;
        QString caption;
        bool bold;
        QString type;
        QString value;
        bool enabled;
        bool button;
    };
    const Case cases[] = {
        // Flag M: bold; code defaults while the box is blank; a look-up type shows the button.
        {{"CLIENT", "M", "Client", "LOOKUP", "", ""}, "Client", true, "LOOKUP", "DEMO", true, true},
        {{"COMPANY", "O", "Company", "LOOKUP", "", ""}, "Company", false, "LOOKUP", "TORVEKA", true, true},
        {{"WAREHOUSE", "O", "Warehouse", "LOOKUP", "", ""}, "Warehouse", false, "LOOKUP", "WH01", true, true},
        // An empty type is STRING: no button.
        {{"REMARK", "O", "Remark", "", "", ""}, "Remark", false, "STRING", "", true, false},
        {{"DAYS", "M", "Days", "NUMBER", "", ""}, "Days", true, "NUMBER", "", true, false},
        // Flag D: the user's ID or group for those codes, disabled whatever the code.
        {{"USER", "D", "User", "STRING", "", ""}, "User", false, "STRING", "ADMIN", false, false},
        {{"USER_ID", "D", "User", "STRING", "", ""}, "User", false, "STRING", "ADMIN", false, false},
        {{"USERGROUP", "D", "", "", "", ""}, "", false, "STRING", "SYSADMIN", false, false},
        {{"REMARK", "D", "Remark", "STRING", "", ""}, "Remark", false, "STRING", "", false, false},
        // A hidden user row: no caption, yet its value is worked out.
        {{"USER ID", "D", "", "STRING", "", ""}, "", false, "STRING", "ADMIN", false, false},
        // Flag F: the translated "Fixed Value", the stored value, no button even for a look-up.
        {{"CLIENT", "F", "Client", "LOOKUP", "", "ACME"}, "Fixed value (fr)", false, "LOOKUP", "ACME", false, false},
        // Dates: DATE disabled with the pop-up; a code holding DATE becomes SDATE.
        {{"FROM DATE", "O", "From Date", "DATE", "", ""}, "From Date", false, "DATE", "", false, true},
        {{"EXPIRY DATE", "O", "Expiry Before", "STRING", "", ""}, "Expiry Before", false, "SDATE", "", false, true},
        {{"STOCK STATUS", "O", "Stock Status", "PARAMETER", "", ""}, "Stock Status", false, "PARAMETER", "", true, true},
    };
    for (const Case& c : cases) {
        const reports::ParameterRow row = reports::setUpRow(c.definition, kSession, translated);
        const std::string what = (c.definition.code + u' ' + c.definition.flag).toStdString();
        EXPECT_EQ(row.caption, c.caption) << what;
        EXPECT_EQ(row.visible(), !c.caption.isEmpty()) << what;
        EXPECT_EQ(row.code, c.definition.code.toUpper()) << what;
        EXPECT_EQ(row.bold, c.bold) << what;
        EXPECT_EQ(row.type, c.type) << what;
        EXPECT_EQ(row.value, c.value) << what;
        EXPECT_EQ(row.enabled, c.enabled) << what;
        EXPECT_EQ(row.buttonVisible, c.button) << what;
    }
    // The tool tip only when it is not blank.
    EXPECT_EQ(reports::setUpRow({"ITEM", "O", "Item", "LOOKUP", "An item", ""}, kSession, translated).toolTip, "An item");
    EXPECT_TRUE(reports::setUpRow({"ITEM", "O", "Item", "LOOKUP", "  ", ""}, kSession, translated).toolTip.isEmpty());
}

TEST(ParameterRows, RunAndExportPassDifferentValuesOfTheSameRows)
{
    vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QList<RowState> rows = {
        {"CLIENT", "LOOKUP", "DEMO", true, "Client"},
        {"USER ID", "STRING", "", false, ""},                 // hidden, empty: the user
        {"FROM DATE", "DATE", "01.03.2026", true, "From"},    // dots
        {"EXPIRY DATE", "SDATE", "15 Mar 2026", true, "Expiry"},
        {"USERGROUP", "STRING", "", true, "Group"},          // visible, empty: the group
        {"REMARK", "STRING", "", true, "Remark"},
        {"TO DATE", "DATE", "", true, "To"},
    };
    using Calls = QList<std::pair<short, QString>>;
    EXPECT_EQ(reports::runValues(rows, kSession),
              (Calls{{1, "DEMO"}, {3, "2026-03-01"}, {4, "2026-03-15"}, {5, "SYSADMIN"}, {6, ""}, {7, ""}}))
        << "the hidden row 2 is left out and the others keep their numbers";
    // The run time reads a dotted date too, so the export's DATE row comes out the same.
    EXPECT_EQ(reports::exportValues(rows, kSession),
              (Calls{{1, "DEMO"}, {2, "ADMIN"}, {3, "2026-03-01"}, {4, "15 Mar 2026"}, {5, "SYSADMIN"}, {6, ""}, {7, ""}}))
        << "the export passes hidden rows and formats DATE rows only";
    vb::setLocale(QLocale::system());
}

TEST(ParameterRows, ChecksStopAtTheFirstBadNumberOrDateHiddenRowsIncluded)
{
    vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case {
        QList<RowState> rows;
        int failing;
        QString message;
    };
    const Case cases[] = {
        {{{"DAYS", "NUMBER", "30", true, "Days"}, {"FROM DATE", "DATE", "01/03/2026", true, "From"}}, -1, ""},
        {{{"DAYS", "NUMBER", "", true, "Days"}}, 0, "Error! Days value must be numeric!"},
        {{{"DAYS", "NUMBER", "3O", true, "Days"}}, 0, "Error! Days value must be numeric!"},
        {{{"DAYS", "NUMBER", "1", true, "Days"}, {"FROM DATE", "DATE", "", true, "From"}}, 1,
         "Error! From value must be a valid date!"},
        {{{"X DATE", "DATE", "", false, ""}}, 0, "Error!  value must be a valid date!"},
        // SDATE and the other types are not checked.
        {{{"EXPIRY DATE", "SDATE", "", true, "Expiry"}, {"REMARK", "STRING", "", true, "Remark"}}, -1, ""},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(reports::failingRow(c.rows, &message), c.failing);
        EXPECT_EQ(message, c.message);
    }
    vb::setLocale(QLocale::system());
}

TEST(ParameterRows, LookUpButtonsOpenTheCodesKindWithItsSearchValues)
{
    const QList<RowState> rows = {
        {"CLIENT", "LOOKUP", "DEMO", true, ""},     {"WAREHOUSE", "LOOKUP", "WH01", true, ""},
        {"CLIENT", "LOOKUP", "ACME", true, ""},     {"ITEM", "LOOKUP", "IT", true, ""},
        {"WHSE_ZONE", "LOOKUP", "A", true, ""},     {"PALLET NO", "LOOKUP", "P0", true, ""},
        {"OPERATOR", "LOOKUP", "ALL USERS", true, ""}, {"CLIENTS", "LOOKUP", "ALL CLIENTS", true, ""},
        {"FROM DATE", "DATE", "", true, ""},        {"STOCK STATUS", "PARAMETER", "", true, ""},
        {"REMARK", "LOOKUP", "", true, ""},         {"EXPIRY DATE", "sdate", "", true, ""},
    };
    struct Case {
        int row;
        LookupPlan::Kind kind;
        QStringList values;
    };
    const Case cases[] = {
        {0, LookupPlan::Kind::Help, {"DEMO", "", ""}},
        {3, LookupPlan::Kind::Help, {"DEMO", "IT", ""}},       // the first client row
        {4, LookupPlan::Kind::Help, {"WH01", "A", ""}},
        {5, LookupPlan::Kind::Help, {"ACME", "WH01", "P0"}},   // the last client row
        {6, LookupPlan::Kind::Help, {"", "", ""}},             // "ALL " searches everything
        {7, LookupPlan::Kind::None, {}},                       // CLIENTS has no look-up
        {8, LookupPlan::Kind::Date, {}},
        {9, LookupPlan::Kind::Parameter, {}},
        {10, LookupPlan::Kind::None, {}},
        {11, LookupPlan::Kind::Date, {}},                      // the type in any letter case
    };
    for (const Case& c : cases) {
        const LookupPlan plan = reports::lookupFor(c.row, rows);
        EXPECT_EQ(plan.kind, c.kind) << c.row;
        EXPECT_EQ(plan.values, c.values) << c.row;
        if (c.kind == LookupPlan::Kind::Help)
            EXPECT_EQ(plan.helpKind, rows[c.row].code);
    }
    // Without a client row a client-first look-up searches every client.
    EXPECT_EQ(reports::lookupFor(0, {{"CUSTOMER", "LOOKUP", "C", true, ""}}).values, (QStringList{"", "C", ""}));
}

} // namespace
