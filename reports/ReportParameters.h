#pragma once
// The parameter rows of the reports menu as rules without widgets: how a row is set up
// from the catalogue's parameter definition, what its look-up button opens with which
// search values, which values a run and an export hand the report runner, and the
// checks before either. frmReport applies them to its fifteen rows of label, value box
// and button.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace reports {

// The reports menu shows at most this many parameter rows.
inline constexpr int kMaxParameterRows = 15;

// One parameter as the catalogue defines it (every column read as text, null as "").
struct ParameterDefinition {
    QString code;
    QString flag;
    QString description;
    QString type;
    QString toolTip;
    QString fixedValue;
};

// What the run-wide values give a row.
struct SessionValues {
    QString userId;
    QString userGroup;
    QString currentClient;
    QString currentCompany;
    QString clientWarehouse;
};

// A row as it is set up.
struct ParameterRow {
    QString caption;  // the label; empty: the row is hidden
    QString code;     // the label's Tag: the code in upper case
    bool bold = false;
    QString type;     // the box's Tag: the type ("SDATE" for a date row the catalogue did not type so)
    QString toolTip;
    QString value;
    bool enabled = true;
    bool buttonVisible = false;
    bool visible() const { return !caption.isEmpty(); }
};

// Sets a row up from its definition; `translate` gives a text in the user's language.
ParameterRow setUpRow(const ParameterDefinition& definition, const SessionValues& session,
                      const std::function<QString(const QString&)>& translate);

// A row as the run reads it back from the screen.
struct RowState {
    QString code;
    QString type;
    QString text;
    bool visible = false;
    QString caption;
};

// The Parm_List calls of a preview or print-out: the visible rows only (a hidden row's
// number is left out, the others keep theirs), a date row's dots made "-" and the date
// written yyyy-MM-dd; an empty box of a code holding "USER ID" or "USERGROUP" gives the
// user's ID or group.
QList<std::pair<short, QString>> runValues(const QList<RowState>& rows, const SessionValues& session);
// The same for the PDF export: every row, hidden ones too; only rows of type "DATE"
// written yyyy-MM-dd, without replacing dots; an "SDATE" row's text as shown.
QList<std::pair<short, QString>> exportValues(const QList<RowState>& rows, const SessionValues& session);

// The first row (counted from 0) whose value a run refuses, with its message; -1 when
// every row passes. Hidden rows are checked too.
int failingRow(const QList<RowState>& rows, QString* message);

// What a row's look-up button opens.
struct LookupPlan {
    enum class Kind { None, Date, Parameter, Help };
    Kind kind = Kind::None;
    QString helpKind;    // Help: the look-up window's kind (the row's code)
    QStringList values;  // Help: search values 1, 2, 3
};
LookupPlan lookupFor(int row, const QList<RowState>& rows);

} // namespace reports
