/*
 * Turns catalogue definitions into report parameter rows and reads those rows back as numbered
 * values for a run or an export. setUpRow fixes a row's type, start value and button, and the
 * later functions branch on the code and type it stored, now carried in RowState. runValues and
 * exportValues number rows from 1, while failingRow and lookupFor count from 0. Nothing is kept
 * between calls: session values and rows come in as arguments, so a look-up reads the client or
 * warehouse from the rows it is handed.
 */
#include "reports/ReportParameters.h"

#include "framework/VbRuntime.h"

namespace reports {

namespace {

const QString kString = QStringLiteral("STRING");
const QString kNumber = QStringLiteral("NUMBER");
const QString kDate = QStringLiteral("DATE");
// setUpRow gives this type to a row whose code contains "DATE" but whose own type is something
// else. The two date types part ways later: failingRow checks "DATE" rows and lets "SDATE" rows
// through, and exportValues reformats just the former.
const QString kShownDate = QStringLiteral("SDATE");

// Look-ups by code, grouped by the search values they take.
const QStringList kSearchTextFirst = {"COMPANY", "CLIENT", "WAREHOUSE", "MOVEMENT", "WORK ORDER", "OPERATOR",
                                      "ACTIVITY"};
// These take the client as search value 1 and the box's own text as value 2. The codes are matched
// whole and in upper case, which is how setUpRow stores them.
const QStringList kClientFirst = {"CUSTOMER", "ITEM", "RECEIPT", "SALESORDER", "DELIVERY ORDER",
                                  "PURCHASE ORDER", "FYR", "STOCKTAKE", "CARTONRECORDING", "LOCATION",
                                  "LOCATION FR", "LOCATION TO", "BILLREF"};
const QStringList kPallets = {"PALLET FROM", "PALLET TO", "PALLET NO"};

// An empty box of a user row stands for the signed-on user (or his group).
QString userFallback(const QString& code, const SessionValues& session)
{
    // The code is searched for the words, not compared whole, so "FROM USER ID" also gives the
    // user's ID. "USER_ID" with an underscore does not match here, although setUpRow knows it.
    const QString upper = code.toUpper();
    if (upper.contains(QLatin1String("USER ID")))
        return session.userId;
    if (upper.contains(QLatin1String("USERGROUP")))
        return session.userGroup;
    return QString();
}

QString isoDate(const QString& text)
{
    return vb::Format(text, QStringLiteral("yyyy-MM-dd"));
}

// The text of the first (or last) row holding one of `codes`.
QString textOfRow(const QList<RowState>& rows, const QStringList& codes, bool last)
{
    // Stays empty when no row holds one of the codes, so the look-up then gets an empty search
    // value.
    QString found;
    for (const RowState& row : rows) {
        // Rows decide the order, not the list: with {"CLIENT", "COMPANY"} and a COMPANY row above
        // the CLIENT row, the first match is the company's text.
        if (!codes.contains(row.code))
            continue;
        found = row.text;
        if (!last)
            break;
    }
    return found;
}

} // namespace

// Works in layers: catalogue texts first, then what the flag dictates, then session defaults for a
// value still blank, and last the date and button rules, which need the final type. A later layer
// relies on the earlier ones, so the order matters.
ParameterRow setUpRow(const ParameterDefinition& definition, const SessionValues& session,
                      const std::function<QString(const QString&)>& translate)
{
    ParameterRow row;
    const QString flag = definition.flag.trimmed();
    row.code = definition.code.toUpper();
    // A blank description leaves the caption empty, and that is what hides the row. The blank is
    // not passed to translate.
    row.caption = vb::Trim(definition.description).isEmpty() ? QString() : translate(definition.description);
    row.type = definition.type.trimmed().isEmpty() ? kString : definition.type.trimmed();
    if (!vb::Trim(definition.toolTip).isEmpty())
        row.toolTip = definition.toolTip;
    row.bold = flag == QLatin1String("M");
    // Flag "D" locks the box whatever the code is, but fills in a value just for the user and user
    // group codes. A locked CLIENT row still gets its value from the defaults further down.
    if (flag == QLatin1String("D")) {
        if (row.code == QLatin1String("USER ID") || row.code == QLatin1String("USER_ID")
            || row.code == QLatin1String("USER"))
            row.value = session.userId;
        else if (row.code == QLatin1String("USERGROUP"))
            row.value = session.userGroup;
        row.enabled = false;
    } else if (flag == QLatin1String("F")) {
        // This caption replaces the description's, so a fixed row can show even when its
        // description is blank.
        row.caption = translate(QStringLiteral("Fixed Value"));
        row.value = definition.fixedValue;
        row.enabled = false;
    }
    // Runs after the flags so that a fixed value wins over the session's. A blank fixed value on a
    // CLIENT, COMPANY or WAREHOUSE row is filled here as well.
    if (vb::Trim(row.value).isEmpty()) {
        if (row.code == QLatin1String("CLIENT"))
            row.value = session.currentClient;
        else if (row.code == QLatin1String("COMPANY"))
            row.value = session.currentCompany;
        else if (row.code == QLatin1String("WAREHOUSE"))
            row.value = session.clientWarehouse;
    }
    // Date boxes are locked against typing, and their look-up button opens the date choice
    // instead. A code such as "DATE FROM" typed "STRING" becomes "SDATE" here, which also gives it
    // a button in the test below.
    if (row.type == kDate) {
        row.enabled = false;
    } else if (row.code.contains(QLatin1String("DATE"))) {
        row.type = kShownDate;
        row.enabled = false;
    }
    // Must follow the date rule, since a row just retyped to "SDATE" needs its button. Fixed rows
    // have none, whatever their type.
    row.buttonVisible = row.type != kString && row.type != kNumber && flag != QLatin1String("F");
    return row;
}

QList<std::pair<short, QString>> runValues(const QList<RowState>& rows, const SessionValues& session)
{
    QList<std::pair<short, QString>> values;
    // The number comes from the row's place, not from a running count: with the second of three
    // rows hidden, the values go out as 1 and 3.
    for (int i = 0; i < rows.size(); ++i) {
        const RowState& row = rows[i];
        if (!row.visible)
            continue;
        QString value;
        // The text is copied before its dots are replaced, as the rows are read-only here:
        // "31.12.2024" is formatted from "31-12-2024". Date rows skip the user fallback, even when
        // empty.
        if (row.type == kDate || row.type == kShownDate)
            value = isoDate(QString(row.text).replace(u'.', u'-'));
        else
            value = row.text.isEmpty() ? userFallback(row.code, session) : row.text;
        values.append({short(i + 1), value});
    }
    return values;
}

QList<std::pair<short, QString>> exportValues(const QList<RowState>& rows, const SessionValues& session)
{
    QList<std::pair<short, QString>> values;
    // No row is skipped, so three rows give the numbers 1, 2 and 3 even if one is hidden.
    for (int i = 0; i < rows.size(); ++i) {
        const RowState& row = rows[i];
        QString value;
        if (row.type == kDate)
            value = isoDate(row.text);
        else
            value = row.text.isEmpty() ? userFallback(row.code, session) : row.text;
        values.append({short(i + 1), value});
    }
    return values;
}

// Stops at the first failure and writes the message just then, so the caller should look at it
// when the result is 0 or more. The message pointer must be valid, as it is written without a
// test.
int failingRow(const QList<RowState>& rows, QString* message)
{
    for (int i = 0; i < rows.size(); ++i) {
        const RowState& row = rows[i];
        if (row.type == kNumber && !vb::IsNumeric(row.text)) {
            *message = QStringLiteral("Error! ") + row.caption + QStringLiteral(" value must be numeric!");
            return i;
        }
        if (row.type == kDate && !vb::IsDate(row.text)) {
            *message = QStringLiteral("Error! ") + row.caption + QStringLiteral(" value must be a valid date!");
            return i;
        }
    }
    return -1;
}

LookupPlan lookupFor(int row, const QList<RowState>& rows)
{
    LookupPlan plan;
    // A row outside the list gives the default plan of kind None, the same answer as a code found
    // in none of the lists.
    if (row < 0 || row >= rows.size())
        return plan;
    const RowState& state = rows[row];
    // The type decides before the code does: a CLIENT row typed "PARAMETER" gets the Parameter
    // plan and its code is not looked at.
    const QString type = state.type.toUpper();
    if (type == kDate || type == kShownDate) {
        plan.kind = LookupPlan::Kind::Date;
        return plan;
    }
    if (type == QLatin1String("PARAMETER")) {
        plan.kind = LookupPlan::Kind::Parameter;
        return plan;
    }
    // "ALL CLIENTS" and the like search everything.
    const QString search = state.text.left(4).toUpper() == QLatin1String("ALL ") ? QString() : state.text;
    // The blank after "ALL" is part of the test above, so "ALLIED" is still searched for as typed.
    const QString& code = state.code;
    // Help plans carry three values, unused ones empty, so that position alone tells them apart.
    // For "PALLET NO" they are the last CLIENT row's text, the last WAREHOUSE row's text and the
    // pallet searched for.
    if (kSearchTextFirst.contains(code))
        plan.values = {search, QString(), QString()};
    else if (kClientFirst.contains(code))
        plan.values = {textOfRow(rows, {"CLIENT", "COMPANY"}, false), search, QString()};
    else if (code == QLatin1String("WHSE_ZONE"))
        plan.values = {textOfRow(rows, {"WAREHOUSE"}, false), search, QString()};
    else if (kPallets.contains(code))
        plan.values = {textOfRow(rows, {"CLIENT"}, true), textOfRow(rows, {"WAREHOUSE"}, true), search};
    else
        return plan;
    plan.kind = LookupPlan::Kind::Help;
    plan.helpKind = code;
    return plan;
}

} // namespace reports
