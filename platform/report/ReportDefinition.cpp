/*
 * Turns the text of a report definition into a ReportDefinition, or into one error message with a
 * line number where there is one. loadDefinition reads the file and hands its text to
 * parseDefinition, which runs parseInto on a fresh object. parseInto walks the lines twice,
 * parameters first and everything else second, and passes values to the small parsers for lines,
 * columns, styles and arguments. Those parsers throw ParseError, which parseDefinition catches, so
 * no exception of that type leaves the public functions. The other public functions look up
 * parameters and take apart, rebuild or check names.
 */
#include "platform/report/ReportDefinition.h"

#include <QFile>
#include <QRegularExpression>

namespace platform::report {

// Reduces a location to the bare procedure name: "Shop.dbo.rpt_Sales;1" loses ";1" first and then
// everything up to the last dot, which leaves "rpt_Sales". The semicolon goes first so that a dot
// behind it cannot be taken for a qualifier.
QString DataSourceDef::procedure() const
{
    QString name = location.trimmed();
    const int semicolon = name.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        name = name.left(semicolon);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.mid(dot + 1);
    return name.trimmed();
}

const ParameterDef* ReportDefinition::parameter(int number) const
{
    for (const ParameterDef& p : parameters) {
        if (p.number == number)
            return &p;
    }
    return nullptr;
}

// The first match wins and case is ignored. Duplicate names are not refused while parsing, only
// duplicate numbers, so a reference by name finds the earliest one in the list.
const ParameterDef* ReportDefinition::parameterByName(const QString& name) const
{
    for (const ParameterDef& p : parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// Swaps the qualifiers of a location for the given database and "dbo". With database "New",
// "Old.dbo.rpt_Sales;1" becomes "New.dbo.rpt_Sales;1", and a bare "rpt_Sales" becomes
// "New.dbo.rpt_Sales".
QString relocateTable(const QString& location, const QString& database)
{
    QString rest = location;
    // At most two leading qualifiers are dropped, so a third dot stays: "a.b.c.d" keeps "c.d". An
    // empty owner counts as one, as "Old..rpt" shows: the first step leaves ".rpt", the second
    // "rpt".
    for (int step = 0; step < 2; ++step) {
        const int dot = rest.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            rest = rest.mid(dot + 1);
    }
    // The engine's location field holds 255 characters and its terminating zero.
    return (database.trimmed() + QStringLiteral(".dbo.") + rest).left(255);
}

// Accepts 1 to 128 characters: ASCII letters and digits, "_", "#", "@" and "$", with no digit or
// "$" in first place. Dots, blanks, quotes and brackets all fail, so a qualified name is not a
// plain one.
bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    const QChar first = name.at(0);
    if (first.isDigit() || first == QLatin1Char('$'))
        return false;
    for (QChar c : name) {
        // The check for codes below 128 is needed because isLetterOrNumber alone also accepts
        // accented letters and the digits of other scripts.
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_')
                        || c == QLatin1Char('#') || c == QLatin1Char('@') || c == QLatin1Char('$');
        if (!ok)
            return false;
    }
    return true;
}

namespace {

struct ParseError {
    int line;
    QString message;
};

// Splits on "|" not preceded by a backslash; "\|" becomes "|".
QStringList splitParts(const QString& text)
{
    QStringList parts;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only the pair "\|" is special; a backslash before anything else stays in the text. So "a
        // \| b | c" gives the two parts "a | b" and "c".
        if (c == QLatin1Char('\\') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('|')) {
            current += QLatin1Char('|');
            ++i;
        } else if (c == QLatin1Char('|')) {
            parts.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part is added even when it is empty, so the result has at least one entry and
    // parseLine may read parts[0] without a check. "a |" gives "a" and "".
    parts.append(current.trimmed());
    return parts;
}

// Checks the braces of a text template: "{name}" placeholders, "{{" and "}}" for
// braces; parameter references must name a declared parameter.
void checkTemplate(const QString& text, const ReportDefinition& def, int line)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) {
                ++i;
                continue;
            }
            const int end = text.indexOf(QLatin1Char('}'), i + 1);
            if (end < 0)
                throw ParseError{line, QStringLiteral("\"{\" without its \"}\"")};
            // Names without "?" are only checked for being non-empty here, since they are not
            // resolved against anything in the definition.
            const QString token = text.mid(i + 1, end - i - 1).trimmed();
            if (token.isEmpty())
                throw ParseError{line, QStringLiteral("an empty \"{}\"")};
            if (token.startsWith(QLatin1Char('?'))) {
                // What follows the first colon is not part of the reference: "{?2:x}" refers to
                // parameter 2. A reference that reads as a whole number is looked up by number,
                // any other by name, so a parameter named "5" cannot be reached by its name.
                const QString ref = token.mid(1).section(QLatin1Char(':'), 0, 0).trimmed();
                bool isNumber = false;
                const int n = ref.toInt(&isNumber);
                if ((isNumber && !def.parameter(n)) || (!isNumber && !def.parameterByName(ref)))
                    throw ParseError{line, QStringLiteral("no parameter %1 is declared").arg(ref)};
            }
            // Jumping to the closing brace keeps the next rounds from reading it as a stray "}".
            i = end;
        } else if (c == QLatin1Char('}')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
                ++i;
                continue;
            }
            throw ParseError{line, QStringLiteral("\"}\" without its \"{\"")};
        }
    }
}

// Reads words such as "bold 14" in any order, separated by blanks or commas. A number is the font
// size, and the last one given wins. Empty text gives a default style, so "[]" is allowed; any
// unknown word throws, which parseLine relies on to tell a style from ordinary bracketed text.
TextStyle parseStyle(const QString& styleText, int line)
{
    TextStyle style;
    const QStringList words = styleText.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    for (const QString& w : words) {
        bool isNumber = false;
        const double size = w.toDouble(&isNumber);
        if (isNumber) {
            if (size < 4 || size > 72)
                throw ParseError{line, QStringLiteral("font size %1 is outside 4 to 72").arg(w)};
            style.pointSize = size;
        } else if (w.compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0) {
            style.bold = true;
        } else if (w.compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0) {
            style.italic = true;
        } else if (w.compare(QLatin1String("underline"), Qt::CaseInsensitive) == 0) {
            style.underline = true;
        } else {
            throw ParseError{line, QStringLiteral("unknown style \"%1\"").arg(w)};
        }
    }
    return style;
}

// Parses one printed line: an optional style in brackets, then up to three parts split at "|",
// each checked as a template. Brackets at the very head must hold a valid style, or the whole
// definition is refused; in later parts they may also be plain text.
LineDef parseLine(const QString& value, const ReportDefinition& def, int line)
{
    LineDef result;
    QString text = value;
    if (text.startsWith(QLatin1Char('['))) {
        const int end = text.indexOf(QLatin1Char(']'));
        if (end < 0)
            throw ParseError{line, QStringLiteral("\"[\" without its \"]\"")};
        result.style = parseStyle(text.mid(1, end - 1), line);
        text = text.mid(end + 1);
    }
    QStringList parts = splitParts(text);
    if (parts.size() > 3)
        throw ParseError{line, QStringLiteral("a line has at most three parts (left | centre | right)")};
    // A style written again at the head of a later part ("... | [bold 14] {copy_title}")
    // styles the line, as the one at its head does; it never reaches the page as text.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        const qsizetype end = part.indexOf(QLatin1Char(']'));
        if (!part.startsWith(QLatin1Char('[')) || end < 0)
            continue;
        try {
            // parseStyle throws before anything is merged, so brackets that hold no style leave
            // both the part and the line's style untouched.
            const TextStyle style = parseStyle(part.mid(1, end - 1), line);
            result.style.bold = result.style.bold || style.bold;
            result.style.italic = result.style.italic || style.italic;
            result.style.underline = result.style.underline || style.underline;
            // The first size given stands, with 0 meaning that none was set, while bold, italic
            // and underline add up. "[10] a | [bold 14] b" therefore gives a bold line of size 10.
            if (result.style.pointSize == 0)
                result.style.pointSize = style.pointSize;
            parts[i] = part.mid(end + 1).trimmed();
        } catch (const ParseError&) {
            // Not a style: text in brackets, shown as it stands.
        }
    }
    if (parts.size() == 1) {
        result.left = parts[0];
    } else if (parts.size() == 2) {
        // Two parts go to the left and right edges, not to the centre. Text that stands only in
        // the centre needs both bars: "| Summary |" splits into "", "Summary" and "".
        result.left = parts[0];
        result.right = parts[1];
    } else {
        result.left = parts[0];
        result.centre = parts[1];
        result.right = parts[2];
    }
    // This comes last, when styles are removed and escaped bars resolved, so that the text checked
    // is the text that is stored.
    checkTemplate(result.left, def, line);
    checkTemplate(result.centre, def, line);
    checkTemplate(result.right, def, line);
    return result;
}

// Returns "C", "N" or "DATE" in capitals, and an empty string for anything else. The caller must
// treat the empty result as an error, as the parameter pass does.
QString normalisedSqlType(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("C") || t == QLatin1String("N") || t == QLatin1String("DATE"))
        return t;
    return QString();
}

// Expects text already passed through normalisedSqlType, since the comparison is exact; anything
// but "N" and "DATE" is a string.
ValueType valueTypeOf(const QString& sqlType)
{
    if (sqlType == QLatin1String("N"))
        return kNumber;
    if (sqlType == QLatin1String("DATE"))
        return kDate;
    return kString;
}

// Reads "amount | Amount | 25 | Right | | Sum" as field, heading, width in millimetres, alignment,
// format and total. Only the field is required; a width, alignment or total that is missing or
// empty leaves the ColumnDef default in place.
ColumnDef parseColumn(const QString& value, int line)
{
    const QStringList parts = splitParts(value);
    if (parts.size() > 6)
        throw ParseError{line, QStringLiteral("a column has at most six parts (field | heading | width | align | format | total)")};
    ColumnDef col;
    // value() returns an empty string past the end of the list, so short columns need no size
    // check here.
    col.field = parts.value(0);
    if (col.field.isEmpty())
        throw ParseError{line, QStringLiteral("a column needs a field")};
    // A missing heading falls back to the field name, but one written as empty stays empty:
    // "amount | | 25" prints no heading text.
    col.heading = parts.size() > 1 ? parts[1] : col.field;
    if (parts.size() > 2 && !parts[2].isEmpty()) {
        bool ok = false;
        col.widthMm = parts[2].toDouble(&ok);
        if (!ok || col.widthMm <= 0 || col.widthMm > 1000)
            throw ParseError{line, QStringLiteral("column width \"%1\" is not a number of millimetres").arg(parts[2])};
    }
    const QString align = parts.value(3).toLower();
    if (align == QLatin1String("left"))
        col.alignment = Qt::AlignLeft;
    else if (align == QLatin1String("right"))
        col.alignment = Qt::AlignRight;
    else if (align == QLatin1String("centre") || align == QLatin1String("center"))
        col.alignment = Qt::AlignHCenter;
    else if (!align.isEmpty())
        throw ParseError{line, QStringLiteral("alignment \"%1\" is not Left, Right or Centre").arg(parts[3])};
    col.format = parts.value(4);
    const QString total = parts.value(5).toLower();
    if (total == QLatin1String("sum"))
        col.aggregate = Aggregate::Sum;
    else if (total == QLatin1String("count"))
        col.aggregate = Aggregate::Count;
    else if (!total.isEmpty())
        throw ParseError{line, QStringLiteral("total \"%1\" is not Sum or Count").arg(parts[5])};
    return col;
}

// "{?1}, 'S', 0, NULL"
QList<ArgumentDef> parseArguments(const QString& value, const ReportDefinition& def, int line)
{
    QList<ArgumentDef> args;
    int i = 0;
    const int n = value.size();
    auto skipBlanks = [&] {
        while (i < n && value.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    // A blank value is a valid empty list. Callers still set hasArguments, which keeps "Arguments
    // =" apart from a definition without that key.
    if (i >= n)
        return args;
    for (;;) {
        skipBlanks();
        ArgumentDef arg;
        if (i < n && value.at(i) == QLatin1Char('{')) {
            const int end = value.indexOf(QLatin1Char('}'), i);
            if (end < 0)
                throw ParseError{line, QStringLiteral("\"{\" without its \"}\" in the arguments")};
            const QString token = value.mid(i + 1, end - i - 1).trimmed();
            if (token.compare(QLatin1String("Output"), Qt::CaseInsensitive) == 0) {
                arg.kind = ArgumentDef::Output;
            } else {
                if (!token.startsWith(QLatin1Char('?')))
                    throw ParseError{line,
                                     QStringLiteral("an argument in braces must be a parameter {?n} or {Output}")};
                const QString ref = token.mid(1).trimmed();
                bool isNumber = false;
                const int number = ref.toInt(&isNumber);
                const ParameterDef* p = isNumber ? def.parameter(number) : def.parameterByName(ref);
                if (!p)
                    throw ParseError{line, QStringLiteral("no parameter %1 is declared").arg(ref)};
                arg.kind = ArgumentDef::Parameter;
                // A reference by name is stored as the parameter's number, so it stays right when
                // parseInto sorts the parameter list afterwards.
                arg.parameter = p->number;
            }
            i = end + 1;
        } else if (i < n && value.at(i) == QLatin1Char('\'')) {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (value.at(i) == QLatin1Char('\'')) {
                    // A doubled quotation mark stands for one inside the text: 'it''s' gives it's.
                    // Commas and braces between the marks are ordinary characters, because this
                    // loop looks only for the mark.
                    if (i + 1 < n && value.at(i + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += value.at(i++);
            }
            if (!closed)
                throw ParseError{line, QStringLiteral("unclosed quotation mark in the arguments")};
            arg.kind = ArgumentDef::Literal;
            arg.literal = text;
            arg.sqlType = QStringLiteral("C");
        } else {
            // Anything else runs up to the next comma and must be NULL or a number. This also
            // catches an empty argument: in "1," the second word is empty, fails the conversion
            // and is reported.
            int start = i;
            while (i < n && value.at(i) != QLatin1Char(','))
                ++i;
            const QString word = value.mid(start, i - start).trimmed();
            arg.kind = ArgumentDef::Literal;
            if (word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                // NULL becomes an invalid QVariant and sets no sqlType, unlike the text and number
                // literals.
                arg.literal = QVariant();
            } else {
                bool ok = false;
                const double number = word.toDouble(&ok);
                if (!ok)
                    throw ParseError{line, QStringLiteral("argument \"%1\" is not {?n}, 'text', a number or NULL").arg(word)};
                arg.literal = number;
                arg.sqlType = QStringLiteral("N");
            }
        }
        args.append(arg);
        skipBlanks();
        if (i >= n)
            break;
        if (value.at(i) != QLatin1Char(','))
            throw ParseError{line, QStringLiteral("a \",\" is missing between the arguments")};
        // After a comma the loop always reads another argument; it can end only right behind a
        // complete one.
        ++i;
    }
    return args;
}

// Any other word counts as no, without an error.
bool yes(const QString& value)
{
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("yes") || v == QLatin1String("y") || v == QLatin1String("true")
           || v == QLatin1String("1");
}

enum class Section { None, Report, Parameters, Data, Formulas, Band, Columns, Group, Subreport };

// Fills def from the text and throws ParseError at the first fault, which may leave def half
// filled, so callers must pass an object they can discard. Pass 0 checks the section headings and
// reads the parameters; pass 1 reads all other sections. The rules that concern several sections
// are checked at the end.
void parseInto(const QString& text, ReportDefinition& def)
{
    Section section = Section::None;
    // These three point into def's own lists. Appending to groups or subreports can move their
    // items, so group and sub are set again right after each append and refer to the newest item
    // only.
    QList<LineDef>* band = nullptr;
    GroupDef* group = nullptr;
    SubreportDef* sub = nullptr;
    bool reportSeen = false;

    const QStringList lines = text.split(QLatin1Char('\n'));
    // Parameters are declared before anything refers to them; read them first so that
    // the order of the sections does not matter.
    for (int pass = 0; pass < 2; ++pass) {
        section = Section::None;
        for (int index = 0; index < lines.size(); ++index) {
            const int lineNo = index + 1;
            QString line = lines.at(index);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            line = line.trimmed();
            // ";" and "#" start a comment only at the head of a line; later in a line they belong
            // to the value, as in a location ending in ";1".
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                if (!line.endsWith(QLatin1Char(']')))
                    throw ParseError{lineNo, QStringLiteral("a section name must end with \"]\"")};
                const QString name = line.mid(1, line.size() - 2).trimmed();
                const QString word = name.section(QLatin1Char(' '), 0, 0).toLower();
                const QString rest = name.section(QLatin1Char(' '), 1).trimmed();
                band = nullptr;
                if (word == QLatin1String("report") && rest.isEmpty()) {
                    section = Section::Report;
                    reportSeen = true;
                } else if (word == QLatin1String("parameters") && rest.isEmpty()) {
                    section = Section::Parameters;
                } else if (word == QLatin1String("data") && rest.isEmpty()) {
                    section = Section::Data;
                    if (pass == 1)
                        def.hasData = true;
                } else if (word == QLatin1String("formulas") && rest.isEmpty()) {
                    section = Section::Formulas;
                } else if (word == QLatin1String("columns") && rest.isEmpty()) {
                    section = Section::Columns;
                } else if (word == QLatin1String("reportheader") && rest.isEmpty()) {
                    section = Section::Band;
                    band = &def.reportHeader;
                } else if (word == QLatin1String("pageheader") && rest.isEmpty()) {
                    section = Section::Band;
                    band = &def.pageHeader;
                } else if (word == QLatin1String("pagefooter") && rest.isEmpty()) {
                    section = Section::Band;
                    band = &def.pageFooter;
                } else if (word == QLatin1String("reportfooter") && rest.isEmpty()) {
                    section = Section::Band;
                    band = &def.reportFooter;
                } else if (word == QLatin1String("group")) {
                    section = Section::Group;
                    // Both passes meet every heading, so items are added in the second one only;
                    // otherwise each group and sub-report would appear twice, and the duplicate
                    // check below would refuse every sub-report.
                    if (pass == 1) {
                        def.groups.append(GroupDef());
                        group = &def.groups.last();
                    }
                } else if (word == QLatin1String("subreport")) {
                    if (rest.isEmpty())
                        throw ParseError{lineNo, QStringLiteral("a sub-report needs a name: [Subreport Name]")};
                    section = Section::Subreport;
                    if (pass == 1) {
                        for (const SubreportDef& s : def.subreports) {
                            if (s.name.compare(rest, Qt::CaseInsensitive) == 0)
                                throw ParseError{lineNo, QStringLiteral("sub-report %1 is declared twice").arg(rest)};
                        }
                        def.subreports.append(SubreportDef());
                        sub = &def.subreports.last();
                        sub->name = rest;
                    }
                } else {
                    throw ParseError{lineNo, QStringLiteral("unknown section [%1]").arg(name)};
                }
                continue;
            }
            // The first "=" splits the line, so the value may contain more of them.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                throw ParseError{lineNo, QStringLiteral("expected \"key = value\"")};
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            const QString k = key.toLower();

            if (section == Section::None)
                throw ParseError{lineNo, QStringLiteral("\"%1\" stands before any section").arg(key)};

            // From here on pass 0 handles [Parameters] only. Keys and values of the other sections
            // are judged in pass 1, when every parameter they may refer to is known.
            if (pass == 0) {
                if (section != Section::Parameters)
                    continue;
                bool isNumber = false;
                const int number = key.toInt(&isNumber);
                if (!isNumber || number < 1 || number > 99)
                    throw ParseError{lineNo, QStringLiteral("a parameter is numbered 1 to 99: \"%1\"").arg(key)};
                if (def.parameter(number))
                    throw ParseError{lineNo, QStringLiteral("parameter %1 is declared twice").arg(number)};
                const QStringList parts = splitParts(value);
                ParameterDef p;
                p.number = number;
                // "3 =" declares number 3 with the name "Parameter3" and type C, while "2 = Until
                // | date" declares a DATE. A type that is written but empty, as in "2 = Until |",
                // is an error, because only a missing part defaults to C.
                p.name = parts.value(0);
                if (p.name.isEmpty())
                    p.name = QStringLiteral("Parameter%1").arg(number);
                p.sqlType = parts.size() > 1 ? normalisedSqlType(parts[1]) : QStringLiteral("C");
                if (p.sqlType.isEmpty())
                    throw ParseError{lineNo, QStringLiteral("parameter type \"%1\" is not C, N or DATE").arg(parts.value(1))};
                p.valueType = valueTypeOf(p.sqlType);
                def.parameters.append(p);
                continue;
            }

            switch (section) {
            case Section::Report:
                if (k == QLatin1String("title")) {
                    def.title = value;
                } else if (k == QLatin1String("paper")) {
                    const QString v = value.toLower();
                    if (v == QLatin1String("a4"))
                        def.pageSize = QPageSize(QPageSize::A4);
                    else if (v == QLatin1String("a3"))
                        def.pageSize = QPageSize(QPageSize::A3);
                    else if (v == QLatin1String("a5"))
                        def.pageSize = QPageSize(QPageSize::A5);
                    else if (v == QLatin1String("letter"))
                        def.pageSize = QPageSize(QPageSize::Letter);
                    else if (v == QLatin1String("legal"))
                        def.pageSize = QPageSize(QPageSize::Legal);
                    else
                        throw ParseError{lineNo, QStringLiteral("paper \"%1\" is not A3, A4, A5, Letter or Legal").arg(value)};
                } else if (k == QLatin1String("orientation")) {
                    const QString v = value.toLower();
                    if (v == QLatin1String("portrait"))
                        def.orientation = QPageLayout::Portrait;
                    else if (v == QLatin1String("landscape"))
                        def.orientation = QPageLayout::Landscape;
                    else
                        throw ParseError{lineNo, QStringLiteral("orientation \"%1\" is not Portrait or Landscape").arg(value)};
                } else if (k == QLatin1String("margin")) {
                    bool ok = false;
                    // The value is stored before its range is checked; that does no harm, since
                    // the throw makes parseDefinition discard the whole object.
                    def.marginMm = value.toDouble(&ok);
                    if (!ok || def.marginMm < 0 || def.marginMm > 50)
                        throw ParseError{lineNo, QStringLiteral("margin \"%1\" is not 0 to 50 millimetres").arg(value)};
                } else if (k == QLatin1String("font")) {
                    // Either half may be left out: ", 9" changes the size and keeps the family,
                    // "Arial" does the reverse.
                    const QString family = value.section(QLatin1Char(','), 0, 0).trimmed();
                    const QString size = value.section(QLatin1Char(','), 1, 1).trimmed();
                    if (!family.isEmpty())
                        def.fontFamily = family;
                    if (!size.isEmpty()) {
                        bool ok = false;
                        def.fontSize = size.toDouble(&ok);
                        if (!ok || def.fontSize < 4 || def.fontSize > 72)
                            throw ParseError{lineNo, QStringLiteral("font size \"%1\" is outside 4 to 72").arg(size)};
                    }
                } else if (k == QLatin1String("totallabel")) {
                    def.totalLabel = value;
                    checkTemplate(value, def, lineNo);
                } else {
                    throw ParseError{lineNo, QStringLiteral("unknown key \"%1\" in [Report]").arg(key)};
                }
                break;
            case Section::Parameters:
                break; // read in the first pass
            case Section::Data:
                if (k == QLatin1String("procedure") || k == QLatin1String("location")) {
                    def.data.location = value;
                } else if (k == QLatin1String("arguments")) {
                    def.data.arguments = parseArguments(value, def, lineNo);
                    def.data.hasArguments = true;
                } else {
                    throw ParseError{lineNo, QStringLiteral("unknown key \"%1\" in [Data]").arg(key)};
                }
                break;
            case Section::Formulas:
                // The key is tested and stored in its written case, while other keys are compared
                // in lower case.
                if (!isPlainIdentifier(key))
                    throw ParseError{lineNo, QStringLiteral("formula name \"%1\" is not a plain name").arg(key)};
                def.formulas.append({key, value});
                break;
            case Section::Band:
                if (k != QLatin1String("line"))
                    throw ParseError{lineNo, QStringLiteral("expected \"Line = ...\"")};
                // band is set here, because every heading that selects Section::Band also assigns
                // it. Each "Line" adds one more line to that band, in file order.
                band->append(parseLine(value, def, lineNo));
                break;
            case Section::Columns:
                if (k != QLatin1String("column"))
                    throw ParseError{lineNo, QStringLiteral("expected \"Column = ...\"")};
                def.columns.append(parseColumn(value, lineNo));
                break;
            case Section::Group:
                if (k == QLatin1String("field")) {
                    group->field = value;
                } else if (k == QLatin1String("header")) {
                    // Each "Header" key adds a line, whereas a repeated "Footer" replaces the
                    // earlier label.
                    group->header.append(parseLine(value, def, lineNo));
                } else if (k == QLatin1String("footer")) {
                    group->footerLabel = value;
                    checkTemplate(value, def, lineNo);
                } else if (k == QLatin1String("newpage")) {
                    group->newPage = yes(value);
                } else {
                    throw ParseError{lineNo, QStringLiteral("unknown key \"%1\" in a group").arg(key)};
                }
                break;
            case Section::Subreport:
                if (k == QLatin1String("position")) {
                    const QString v = value.toLower();
                    if (v == QLatin1String("header"))
                        sub->atEnd = false;
                    else if (v == QLatin1String("footer"))
                        sub->atEnd = true;
                    else
                        throw ParseError{lineNo, QStringLiteral("position \"%1\" is not Header or Footer").arg(value)};
                } else if (k == QLatin1String("title")) {
                    sub->title.append(parseLine(value, def, lineNo));
                } else if (k == QLatin1String("procedure") || k == QLatin1String("location")) {
                    sub->data.location = value;
                } else if (k == QLatin1String("arguments")) {
                    sub->data.arguments = parseArguments(value, def, lineNo);
                    sub->data.hasArguments = true;
                } else if (k == QLatin1String("column")) {
                    sub->columns.append(parseColumn(value, lineNo));
                } else if (k == QLatin1String("totallabel")) {
                    sub->totalLabel = value;
                    checkTemplate(value, def, lineNo);
                } else {
                    throw ParseError{lineNo, QStringLiteral("unknown key \"%1\" in a sub-report").arg(key)};
                }
                break;
            case Section::None:
                break;
            }
        }
    }

    // These checks wait until both passes are done, since sections may come in any order and a
    // [Data] section may follow the columns that need it.
    if (!reportSeen)
        throw ParseError{0, QStringLiteral("the [Report] section is missing")};
    // Numbers are already known to be unique and at least 1, so finding each of 1 to size() proves
    // there is no gap. With 1, 2 and 4 declared the size is 3, and the loop reports that 3 is
    // missing.
    for (int n = 1; n <= def.parameters.size(); ++n) {
        if (!def.parameter(n))
            throw ParseError{0, QStringLiteral("parameters are numbered 1, 2, 3 ... without a gap; %1 is missing").arg(n)};
    }
    // Parameters may be declared in any order; once sorted, with no gaps, parameter n stands at
    // index n - 1.
    std::sort(def.parameters.begin(), def.parameters.end(),
              [](const ParameterDef& a, const ParameterDef& b) { return a.number < b.number; });
    if (def.hasData && def.data.location.isEmpty())
        throw ParseError{0, QStringLiteral("[Data] names no procedure")};
    if (!def.columns.isEmpty() && !def.hasData)
        throw ParseError{0, QStringLiteral("columns need a [Data] section")};
    for (const GroupDef& g : def.groups) {
        if (g.field.isEmpty())
            throw ParseError{0, QStringLiteral("a group names no field")};
    }
    if (!def.groups.isEmpty() && !def.hasData)
        throw ParseError{0, QStringLiteral("groups need a [Data] section")};
    for (const SubreportDef& s : def.subreports) {
        if (s.data.location.isEmpty())
            throw ParseError{0, QStringLiteral("sub-report %1 names no procedure").arg(s.name)};
    }
}

} // namespace

bool parseDefinition(const QString& text, ReportDefinition* definition, QString* error)
{
    // Parsing fills a local object, so a failure leaves *definition as it was. The error pointer
    // may be null, but definition must not be.
    ReportDefinition def;
    try {
        parseInto(text, def);
    } catch (const ParseError& e) {
        if (error) {
            *error = e.line > 0 ? QStringLiteral("line %1: %2").arg(e.line).arg(e.message) : e.message;
        }
        return false;
    }
    // The text does not carry its own file name, so the one the caller has set is kept across the
    // replacement.
    def.fileName = definition->fileName;
    *definition = std::move(def);
    return true;
}

// Reads the file as UTF-8 and parses it. Each failure returns false with a message that names the
// file; parse errors also carry the message from parseDefinition, with its line number if it has
// one.
bool loadDefinition(const QString& localFileName, ReportDefinition* definition, QString* error)
{
    QFile file(localFileName);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("Cannot find the report file %1.").arg(localFileName);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open the report file %1: %2").arg(localFileName, file.errorString());
        return false;
    }
    // The size is tested before readAll, so that a file above 4 MB picked by mistake is not loaded
    // into memory.
    if (file.size() > 4 * 1024 * 1024) {
        if (error)
            *error = QStringLiteral("The report file %1 is too large to be a report definition.").arg(localFileName);
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in the text would stand before the first "[" and keep that line from
    // being recognised as a section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Set before parsing because parseDefinition carries it over into the result; it therefore
    // stays changed even when the parse fails.
    definition->fileName = localFileName;
    QString parseError;
    if (!parseDefinition(text, definition, &parseError)) {
        if (error)
            *error = QStringLiteral("The report file %1 is not a valid report definition: %2").arg(localFileName, parseError);
        return false;
    }
    return true;
}

} // namespace platform::report
