#pragma once
// A report definition: what one report file in the report folder says (docs/report-format.md
// describes the text format). The print engine reads it; nothing else needs to.

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::report {

// Parameter value types as the print engine numbers them.
enum ValueType : int {
    kNumber = 0,
    kCurrency = 1,
    kBoolean = 2,
    kDate = 3,
    kString = 4,
    kDateTime = 5,
    kTime = 6,
};

struct ParameterDef {
    int number = 0;         // 1, 2, ... as the callers count them
    QString name;           // the field's name ("Client")
    QString sqlType;        // "C", "N" or "DATE": how its value goes into the call
    ValueType valueType = kString;
};

// One argument of a data source's procedure call.
struct ArgumentDef {
    // Output: what the run makes of the report, "PRINT", "PREVIEW" or "EXPORT", for a data
    // source that does something only for a print (counts it, say).
    enum Kind { Parameter, Literal, Output };
    Kind kind = Parameter;
    int parameter = 0;      // for Parameter: the parameter's number
    QVariant literal;       // for Literal: text, number or null
    QString sqlType;        // for Literal: "C", "N" or "" (NULL)
};

struct DataSourceDef {
    QString location;       // [database.owner.]procedure[;n], as the engine shows it
    QList<ArgumentDef> arguments;
    bool hasArguments = false; // false: every parameter in order
    // The procedure the location names: the part after its last ".", without ";n".
    QString procedure() const;
};

enum class Aggregate { None, Sum, Count };

struct ColumnDef {
    QString field;
    QString heading;
    double widthMm = 25;
    Qt::Alignment alignment = {}; // none: right for numbers, left otherwise
    QString format;               // a format pattern of the run-time library ("#,##0.00")
    Aggregate aggregate = Aggregate::None;
};

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 0; // 0: the report's size
};

// One line of a band: a left, a centre and a right part, each a text template.
struct LineDef {
    TextStyle style;
    QString left;
    QString centre;
    QString right;
};

struct GroupDef {
    QString field;
    QList<LineDef> header; // default: the field's value, bold
    QString footerLabel;   // the label of the subtotal line; empty: no subtotal line
    bool newPage = false;
};

struct SubreportDef {
    QString name;
    bool atEnd = true;        // after the report's rows (Position = Footer), else before them
    QList<LineDef> title;
    DataSourceDef data;
    QList<ColumnDef> columns;
    QString totalLabel;       // when a column has an aggregate
};

struct ReportDefinition {
    QString fileName;         // the file it was read from
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 12;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8;

    QList<ParameterDef> parameters;            // by number
    bool hasData = false;
    DataSourceDef data;
    QList<std::pair<QString, QString>> formulas; // name, default value

    QList<LineDef> reportHeader;
    QList<LineDef> pageHeader;
    QList<LineDef> pageFooter;
    QList<LineDef> reportFooter;
    QList<ColumnDef> columns;
    QList<GroupDef> groups;                    // outermost first
    QString totalLabel = QStringLiteral("Grand Total");
    QList<SubreportDef> subreports;

    const ParameterDef* parameter(int number) const;
    const ParameterDef* parameterByName(const QString& name) const;
};

// Reads a definition from its text. False with `error` ("line 12: ...") for text that
// is not a valid definition.
bool parseDefinition(const QString& text, ReportDefinition* definition, QString* error);

// Reads a definition file (UTF-8). False with `error` when the file is missing or
// invalid.
bool loadDefinition(const QString& localFileName, ReportDefinition* definition, QString* error);

// A table location pointed at the signed-on database: everything up to and including
// the first ".", then up to and including the next ".", is dropped, and `database`,
// ".dbo." and the rest take its place ("olddb.dbo.proc;1" with Whse gives
// "Whse.dbo.proc;1"; "Customer" gives "Whse.dbo.Customer").
QString relocateTable(const QString& location, const QString& database);

// True for a plain identifier: letters, digits and "_", "#", "@", "$", not starting
// with a digit or "$".
bool isPlainIdentifier(const QString& name);

} // namespace platform::report
