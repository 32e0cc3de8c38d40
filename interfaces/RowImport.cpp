// The parts of a row import: CSV fields, column mapping, fixed-position columns and
// records, result files, prefixes, and the import command.

#include "interfaces/RowImport.h"

#include "framework/DatabaseAccess.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFileInfo>

// Turns lines of CSV or fixed-position text into values for a stored procedure call, and shapes
// results back into text fields and records. A CSV line is read by calling Next_CSV_Field
// repeatedly with the same position variable; a fixed-position line is cut by txtValue with
// columns from parseTxtColumns. mapColumns yields parameter indexes that ImportCommand::setValue
// accepts as they are. ImportCommand must be prepared before values are set, and its values stay
// from row to row until overwritten or cleared by clearInputs. Its execute builds the call with
// callText and reports conversion and server failures alike as a RowOutcome.
QString Next_CSV_Field(const QString& line, int& position)
{
    const int size = int(line.size());
    if (position > size)
        return QString();
    // The position is 1-based for callers and 0-based in here; anything below 1 starts at the
    // first character.
    int i = std::max(position, 1) - 1;
    while (i < size && line.at(i) == u' ')
        ++i;
    if (i >= size) {
        // Only blanks were left, so the position moves past the end and the next call stops at the
        // first test.
        position = size + 1;
        return QString();
    }
    QString field;
    if (line.at(i) == u'"') {
        // Quoted: up to the next double quote that is not one of a pair.
        int end = i + 1;
        for (;;) {
            const int quote = int(line.indexOf(u'"', end));
            if (quote < 0) {
                // Without a closing quote the rest of the line, commas included, becomes the
                // field.
                end = size;
                break;
            }
            if (quote + 1 < size && line.at(quote + 1) == u'"') {
                // Both quotes of a pair are stepped over. In "a""b",c the pair sits at 2 and 3,
                // the search resumes at 4 and finds the closing quote at 5; the comma at 6 then
                // gives position 8, where c starts.
                end = quote + 2;
                continue;
            }
            end = quote;
            break;
        }
        field = line.mid(i + 1, end - i - 1);
        // What stands between the closing quote and the next comma is passed over.
        const int comma = end < size ? int(line.indexOf(u',', end)) : -1;
        position = comma < 0 ? size + 1 : comma + 2;
    } else if (line.at(i) == u',') {
        // An empty field consumes just its comma: for ,x the position goes from 1 to 2.
        position = i + 2;
        return QString();
    } else {
        const int comma = int(line.indexOf(u',', i));
        field = (comma < 0 ? line.mid(i) : line.mid(i, comma - i)).trimmed();
        // The comma's index is 0-based, so adding 2 gives the 1-based position of the character
        // after it: in a,b the comma is at 1 and b at position 3.
        position = comma < 0 ? size + 1 : comma + 2;
    }
    // Pairs are reduced only after the field is cut, and in unquoted fields as well.
    return field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

namespace interfaces {

ColumnMap mapColumns(const QStringList& headings, const QList<platform::ProcedureParameter>& parameters,
                     bool firstIsData)
{
    ColumnMap map;
    for (int c = 0; c < headings.size(); ++c) {
        const QString heading = headings.at(c).trimmed();
        const QString upper = heading.toUpper();
        int parameter = -1;
        const bool result = upper == QLatin1String(kStatusColumn) || upper == QLatin1String(kMessageColumn)
                            || upper == QLatin1String(kOkColumn);
        if (result) {
            // A result heading never feeds a parameter, even in the first column of a spreadsheet,
            // where it is ignored altogether. If the same result heading occurs twice, the later
            // column wins.
            if (!(firstIsData && c == 0)) {
                if (upper == QLatin1String(kStatusColumn))
                    map.status = c;
                else if (upper == QLatin1String(kMessageColumn))
                    map.message = c;
                else
                    map.ok = c;
            }
        } else if (!heading.isEmpty()) {
            // Letter case is not part of a parameter's name on the servers we speak to,
            // so @ItemCode is fed by ITEMCODE and ItemCode alike.
            const QString name = u'@' + heading;
            // The first match is taken. Two columns with the same heading both get the same
            // parameter index.
            for (int p = 0; p < parameters.size(); ++p) {
                if (parameters.at(p).name.compare(name, Qt::CaseInsensitive) == 0) {
                    parameter = p;
                    break;
                }
            }
        }
        // Appended for every column, blank headings included, so that an index into parameterOf is
        // the column number.
        map.parameterOf.append(parameter);
    }
    return map;
}

namespace {

int leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    // Stopping at nine digits keeps the number within an int, since 999999999 is below 2147483647.
    // Text such as 12abc reads as 12, and -5 as 0 because the sign is not a digit.
    while (i < t.size() && t.at(i).isDigit() && i < 9)
        ++i;
    return t.left(i).toInt();
}

} // namespace

bool parseTxtColumns(const QStringList& refNames, QList<TxtColumn>* columns, QString* error)
{
    columns->clear();
    for (const QString& ref : refNames) {
        const qsizetype equals = ref.indexOf(u'=');
        if (equals < 0) {
            if (error)
                *error = QStringLiteral("The column definition \"%1\" has no \"=\".").arg(ref);
            // Columns read before the bad row are dropped too, so a failure never leaves a partial
            // list.
            columns->clear();
            return false;
        }
        const QString rest = ref.mid(equals + 1);
        // A second "=" ends the positions: ITEM=5,10=X gives start 5 and length 10. A missing
        // length reads as 0, and such a column is then empty in txtValue and skipped in txtRecord.
        const QString positions = rest.left(rest.indexOf(u'=') < 0 ? rest.size() : rest.indexOf(u'='));
        const QStringList numbers = positions.split(u',');
        columns->append({ref.left(equals).trimmed(), leadingNumber(numbers.value(0)), leadingNumber(numbers.value(1))});
    }
    return true;
}

QString txtValue(const QString& line, const TxtColumn& column)
{
    // Start 5 and length 3 cut EFG from ABCDEFGH. A column that begins inside the line but runs
    // past its end gives the characters that are there.
    if (column.start < 1 || column.length < 1 || column.start > line.size())
        return QString();
    return line.mid(column.start - 1, column.length).trimmed();
}

QString txtRecord(const QString& line, int recordLength, const QList<TxtField>& fields)
{
    QString record = line.left(recordLength);
    if (record.size() < recordLength)
        record += QString(recordLength - record.size(), u' ');
    for (const TxtField& f : fields) {
        const int start = f.column.start - 1;
        if (start < 0 || f.column.length < 1 || start >= record.size())
            continue;
        // Capping the width at the record's end keeps the record from growing: with 10 characters,
        // a field of start 9 and length 5 has room for 2.
        const int room = std::min<int>(f.column.length, int(record.size()) - start);
        if (f.blank)
            record.replace(start, room, QString(room, u' '));
        const QString value = f.value.left(room);
        // Exactly as many characters are replaced as are written, so the fields behind this one
        // stay in their positions. Fields are laid down in list order, and a later one overwrites
        // an earlier one where they overlap.
        record.replace(start, value.size(), value);
    }
    return record;
}

QString csvResultField(const QString& text)
{
    // Tested before the comma, because text holding both needs its quotes doubled as well as the
    // enclosing pair.
    if (text.contains(u'"'))
        return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    if (text.contains(u','))
        return u'"' + text + u'"';
    if (text == u"NULL")
        return QString();
    return text;
}

QString resultFileName(const QString& input, const QString& outputFolder, const QDateTime& when)
{
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // The stamp follows the whole name, extension included: stock.csv becomes stock.csv_ and then
    // the time.
    if (outputFolder.isEmpty())
        return input + u'_' + stamp;
    return platform::joinPath(outputFolder, fileNamePart(input) + u'_' + stamp);
}

QString importPrefix(const QString& path)
{
    QString base = fileNamePart(path);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    // The last extension is already gone here. CLIENT_01.csv leaves CLIENT_01 and gives CLIENT;
    // stock.v2.csv leaves stock.v2 and gives stock. A name that begins with "_" gives an empty
    // prefix.
    qsizetype end = base.indexOf(u'_');
    if (end < 0)
        end = base.indexOf(u'.');
    return end < 0 ? base : base.left(end);
}

QString builtInImportProcedure(const QString& prefix)
{
    const QString p = prefix.toUpper();
    if (p == u"CLIENT")
        return QStringLiteral("WI_UPLOAD_CLIENT");
    if (p == u"CUSTOMER")
        return QStringLiteral("WI_UPLOAD_CUSTOMER");
    if (p == u"PRODUCT")
        return QStringLiteral("WI_UPLOAD_PRODUCT");
    if (p == u"STOCK")
        return QStringLiteral("WI_UPLOAD_STOCK");
    return QString();
}

// ---- the import command -----------------------------------------------------------------------

bool ImportCommand::prepare(platform::Connection* connection, const QString& procedure, platform::DbError* error)
{
    // Resetting first means that any failure below leaves the command unprepared rather than still
    // holding the previous file's procedure.
    reset();
    if (!connection) {
        if (error)
            *error = {kErrNotPrepared, QStringLiteral("The import connection is not open."),
                      QStringLiteral("ImportCommand"), 0};
        return false;
    }
    QList<platform::ProcedureParameter> described;
    if (!connection->DescribeProcedure(procedure, &described, error))
        return false;
    // The members are set only once the server has described the procedure. The connection is
    // borrowed, not owned, and must outlive the command's use of it.
    connection_ = connection;
    procedure_ = procedure.trimmed();
    parameters_ = described;
    // One null per parameter, item 0 included, so that an index means the same in both lists.
    for (int i = 0; i < parameters_.size(); ++i)
        values_.append(QVariant());
    return true;
}

void ImportCommand::reset()
{
    connection_ = nullptr;
    procedure_.clear();
    parameters_.clear();
    values_.clear();
}

int ImportCommand::indexOf(const QString& name) const
{
    // The comparison is case-sensitive here, unlike the matching in mapColumns.
    for (int i = 0; i < parameters_.size(); ++i)
        if (parameters_.at(i).name == name)
            return i;
    return -1;
}

void ImportCommand::clearInputs()
{
    // Item 0 is the return value and is left alone, as are parameters of any other direction.
    for (int i = 1; i < parameters_.size(); ++i)
        if (parameters_.at(i).direction == 1 || parameters_.at(i).direction == 3)
            values_[i] = QVariant();
}

void ImportCommand::setValue(int index, const QVariant& value)
{
    // An index outside the list is ignored, so the -1 that mapColumns and indexOf give for "none"
    // can be passed straight in.
    if (index >= 0 && index < values_.size())
        values_[index] = value;
}

namespace {

enum class ParameterKind { Text, Number, Date };

ParameterKind kindOf(const QString& type)
{
    static const QStringList numbers{QStringLiteral("int"),      QStringLiteral("integer"), QStringLiteral("smallint"),
                                     QStringLiteral("bigint"),   QStringLiteral("tinyint"), QStringLiteral("bit"),
                                     QStringLiteral("numeric"),  QStringLiteral("decimal"), QStringLiteral("float"),
                                     QStringLiteral("real"),     QStringLiteral("money"),   QStringLiteral("smallmoney"),
                                     QStringLiteral("double")};
    static const QStringList dates{QStringLiteral("date"), QStringLiteral("datetime"), QStringLiteral("datetime2"),
                                   QStringLiteral("smalldatetime")};
    QString t = type.trimmed().toLower();
    // The size is cut off before the lookup, so decimal(10,2) is found as decimal. A type in
    // neither list is treated as text.
    const qsizetype paren = t.indexOf(u'(');
    if (paren >= 0)
        t.truncate(paren);
    if (numbers.contains(t))
        return ParameterKind::Number;
    if (dates.contains(t))
        return ParameterKind::Date;
    return ParameterKind::Text;
}

QString textLiteral(const QString& text)
{
    // Quotes inside the value are doubled so that they do not end the literal: O'Brien becomes
    // N'O''Brien'.
    return QStringLiteral("N'") + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// One value in the call text as its parameter's type takes it; false when it cannot.
bool literal(const QVariant& value, ParameterKind kind, QString* out)
{
    if (!value.isValid() || value.isNull()) {
        *out = QStringLiteral("NULL");
        return true;
    }
    // The blank test applies to numbers and dates only; a blank text for a text parameter still
    // goes out as text, not as NULL.
    const bool isText = value.typeId() == QMetaType::QString;
    if (kind != ParameterKind::Text && isText && value.toString().trimmed().isEmpty()) {
        *out = QStringLiteral("NULL"); // a blank cell or field gives a number or date no value
        return true;
    }
    switch (kind) {
    case ParameterKind::Number: {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return false;
        if (value.typeId() == QMetaType::Bool) {
            *out = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            return true;
        }
        if (!vb::IsNumeric(value))
            return false;
        *out = Sql_Value(value, QStringLiteral("N")).trimmed();
        // A null from Sql_Value counts as a failed conversion, so the row is refused instead of
        // silently losing its number.
        return *out != u"null";
    }
    case ParameterKind::Date: {
        // A numeric value counts days from 1899-12-30, its fraction being the time of day: 1.5
        // times 86400000 ms gives 1899-12-31 12:00:00. If no branch below applies, the date stays
        // invalid and the value is refused.
        QDateTime when;
        if (value.typeId() == QMetaType::QDate)
            when = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QDateTime)
            when = value.toDateTime();
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
                 || value.typeId() == QMetaType::LongLong)
            when = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(value.toDouble() * 86400000.0));
        else if (vb::IsDate(value))
            when = vb::CDate(value);
        // Midnight is written as a date alone, any other time as a timestamp to the second, with
        // milliseconds dropped.
        if (!when.isValid())
            return false;
        *out = when.time() == QTime(0, 0)
                   ? QStringLiteral("{d'") + when.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'}")
                   : QStringLiteral("{ts'") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("'}");
        return true;
    }
    default:
        *out = textLiteral(isText ? value.toString() : valueText(value));
        return true;
    }
}

} // namespace

bool ImportCommand::callText(QString* text, RowOutcome* failure) const
{
    if (!prepared()) {
        *failure = {kErrNotPrepared, QStringLiteral("No stored procedure is prepared for this file.")};
        return false;
    }
    QStringList arguments;
    // Arguments are matched by position, so an unset parameter must still contribute its NULL or
    // the ones after it would shift. Values A, unset and 5 for a text, a text and an int give
    // N'A', NULL, 5. Item 0 is no argument.
    for (int i = 1; i < parameters_.size(); ++i) {
        QString one;
        if (!literal(values_.at(i), kindOf(parameters_.at(i).type), &one)) {
            *failure = {kErrWrongType, QStringLiteral("Application uses a value of the wrong type for the current "
                                                      "operation. (%1: %2)")
                                           .arg(parameters_.at(i).name, valueText(values_.at(i)))};
            return false;
        }
        arguments << one;
    }
    *text = QStringLiteral("exec ") + procedure_;
    if (!arguments.isEmpty())
        *text += u' ' + arguments.join(QStringLiteral(", "));
    return true;
}

RowOutcome ImportCommand::execute() const
{
    RowOutcome outcome;
    QString text;
    // A value that does not convert ends the row here, before anything is sent; callText has
    // filled in the outcome.
    if (!callText(&text, &outcome))
        return outcome;
    platform::DbError error;
    std::unique_ptr<platform::Recordset> rs = connection_->OpenRecordset(text, &error);
    // An error without a number gets kErrServerRaised, since status 0 would make ok() report
    // success.
    if (!rs)
        return {error.number != 0 ? error.number : platform::kErrServerRaised, error.description};
    // Rows without a sqlstatus column count like no rows at all, and a sqlmsg among them is not
    // read.
    if (rs->Eof() || !rs->HasField(QStringLiteral("sqlstatus")))
        return {0, QString()};
    rs->MoveFirst();
    // Only the first row is read for the outcome; further rows are ignored.
    outcome.status = StatusRow::toStatus(rs->Fields(QStringLiteral("sqlstatus")));
    outcome.message = rs->Text(QStringLiteral("sqlmsg"));
    rs->Close();
    return outcome;
}

} // namespace interfaces
