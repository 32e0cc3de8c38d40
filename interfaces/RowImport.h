#pragma once
// The row import of the WI Import screen (frmWIImport): the parts a run is made of,
// apart from the screen so that tests and the benchmark reach them.
//
//   Next_CSV_Field        one field of a CSV line from a 1-based position
//   ImportCommand         the stored procedure a file's rows are sent to, on a connection
//                         of its own: its parameters as the server describes them, one
//                         call text per row with the values in that order
//   mapColumns            headings (or TXT column names) to parameters and result columns
//   TXT definitions, result file names, result fields: the small rules of each kind of
//   file, as tables in tests/interfaces/RowImportTest.cpp.

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The next field of `line` from `position` (1-based), which moves to the start of the
// field after it (beyond the line's end after the last): a field in double quotes keeps
// its commas and blanks, a pair of double quotes reads as one, blanks around an unquoted
// field are dropped, and a position beyond the end gives an empty field.
QString Next_CSV_Field(const QString& line, int& position);

namespace interfaces {

// The result columns a file may have, named in any letter case.
inline constexpr const char* kStatusColumn = "WI_SQLSTATUS";
inline constexpr const char* kMessageColumn = "WI_SQLMSG";
inline constexpr const char* kOkColumn = "WI_SQLMSG_OK";

// Columns of a file matched to the command's parameters.
struct ColumnMap {
    QList<int> parameterOf; // per column, the parameter it feeds, or -1
    int status = -1;        // the columns of the three results, or -1
    int message = -1;
    int ok = -1;
    bool hasResults() const { return status >= 0 || message >= 0 || ok >= 0; }
};

// A heading feeds the parameter named "@" + heading, letter case ignored; the three
// result headings (any case) are result columns. With `firstIsData` (spreadsheets) a
// result heading in the first column is neither fed nor written.
ColumnMap mapColumns(const QStringList& headings, const QList<platform::ProcedureParameter>& parameters,
                     bool firstIsData = false);

// One column of a fixed-position text file: "NAME=start,length" of the server.
struct TxtColumn {
    QString name;
    int start = 0;  // 1-based
    int length = 0;
};

// The server's rows as columns; false with `error` for a row without "=". Numbers are
// read from their leading digits (none reads 0); further values after the length are
// ignored.
bool parseTxtColumns(const QStringList& refNames, QList<TxtColumn>* columns, QString* error);

// What `start`/`length` cut from a line: the characters there, trimmed ("" when the line
// is shorter).
QString txtValue(const QString& line, const TxtColumn& column);

// A TXT result record: `line` laid over `recordLength` blanks (cut at that length), then
// each result field's value over its positions, at most its length; where a value is
// shorter the record keeps what it had, except that a field marked `blank` is first
// cleared over its whole length.
struct TxtField {
    TxtColumn column;
    QString value;
    bool blank = false;
};
QString txtRecord(const QString& line, int recordLength, const QList<TxtField>& fields);

// One field of a CSV result line: in double quotes (inner ones doubled) when it holds a
// double quote or a comma, nothing for the text "NULL", else as it is.
QString csvResultField(const QString& text);

// The result file of `input`: its path + "_" + the time as yyyyMMdd_HHmmss, in
// `outputFolder` instead of the input's folder when one is given.
QString resultFileName(const QString& input, const QString& outputFolder, const QDateTime& when);

// The prefix of a file name: the base name (without folder and last extension) up to
// its first "_", or when it has none up to its first ".", or the whole base name.
QString importPrefix(const QString& path);

// The procedure behind a prefix when the server names none (the prefix in any case).
QString builtInImportProcedure(const QString& prefix);

// A row's result as the procedure (or the call) gave it.
struct RowOutcome {
    int status = 0;
    QString message; // the server's sqlmsg, or the error's description
    bool ok() const { return status == 0; }
};

// The stand-in of a stored-procedure command with parameters the server describes: the
// command is prepared once per file (its parameter list asked of the server on the
// import connection) and executed once per row with the values of its inputs. The row
// goes as one call text, the values in the parameters' order, each written as its
// declared type asks: numbers as numbers, dates as date escapes, anything else as text
// (an empty text as an empty text). A value that cannot take its type fails the row
// with error 3421, as the data provider's conversion would.
class ImportCommand {
public:
    static constexpr int kErrWrongType = 3421;
    static constexpr int kErrNotPrepared = 3709;

    // Describes `procedure` on `connection`; false with `error` (the command is then
    // not prepared).
    bool prepare(platform::Connection* connection, const QString& procedure, platform::DbError* error);
    void reset();
    bool prepared() const { return connection_ != nullptr && !procedure_.isEmpty(); }
    QString procedure() const { return procedure_; }
    // Item 0 the return value, then every parameter.
    const QList<platform::ProcedureParameter>& parameters() const { return parameters_; }
    // The item named `name` exactly ("@maker"); -1 when none.
    int indexOf(const QString& name) const;

    // Every input (and input-output) parameter from item 1 on back to null.
    void clearInputs();
    void setValue(int index, const QVariant& value);
    QVariant value(int index) const { return values_.value(index); }

    // The row's call text; false with the conversion's outcome for a value that does
    // not fit its type.
    bool callText(QString* text, RowOutcome* failure) const;
    // Runs the row: the answer's sqlstatus and sqlmsg, or the error's number and
    // description. A call that succeeds without a status row counts as status 0.
    RowOutcome execute() const;

private:
    platform::Connection* connection_ = nullptr;
    QString procedure_;
    QList<platform::ProcedureParameter> parameters_;
    QVariantList values_;
};

} // namespace interfaces
