// Drawing a report: one walk over the report's blocks (header, sub-reports, groups,
// rows, totals, footer) feeds either the page layout (printers, previews, PDF) or the
// workbook writer, so both show the same rows and totals.

#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Paths.h"
#include "platform/TextCuts.h"
#include "platform/UserFiles.h"
#include "platform/Xlsx.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace platform::report {

// ---------------------------------------------------------------------------------
// Values and text templates

QString ReportDocument::formula(const QString& name) const
{
    // Names match without regard to case and the first entry wins where two share a name. An
    // unknown name gives a null string, so a {@...} placeholder for it leaves no text behind.
    for (const auto& f : formulas) {
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            return f.second;
    }
    return QString();
}

// A formatter set on the document takes every value, nulls included, and its answer is final. The
// fallback below it ignores the pattern: nulls become empty text, dates take a fixed ISO-like form
// and doubles show up to 15 significant digits.
QString ReportDocument::format(const QVariant& value, const QString& pattern) const
{
    if (formatter)
        return formatter(value, pattern);
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QPageLayout pageLayoutOf(const ReportDefinition& definition)
{
    const double m = definition.marginMm;
    return QPageLayout(definition.pageSize, definition.orientation, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

namespace {

// One name for the whole process, handed out by reference: setPrintoutInstallation assigns through
// it, while printOutFolder and uniquePrintFile read it. Both readers must use this function, or
// files would be made in one folder and looked for in another.
QString& printoutSubfolder()
{
    static QString name = QStringLiteral("Printouts");
    return name;
}

} // namespace

void setPrintoutInstallation(const QString& settingsFile)
{
    // A blank path puts the default folder back, so a later call can undo an earlier one.
    if (settingsFile.trimmed().isEmpty()) {
        printoutSubfolder() = QStringLiteral("Printouts");
        return;
    }
    // The profile names the folder for the user; the settings file's whole path tells two
    // program folders of one profile apart.
    const QFileInfo settings(QDir::fromNativeSeparators(settingsFile));
    // The path is made absolute and cleaned before hashing, so spellings that differ only by "."
    // or ".." parts or doubled slashes give the same folder.
    const QByteArray where = QDir::cleanPath(settings.absoluteFilePath()).toUtf8();
    // Eight hex digits are the first four bytes of the hash: enough to tell folders apart while
    // the name stays short.
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(8));
    // Both values go in with one arg() call. With two chained calls, a "%2" inside the settings
    // file's name would be taken for a place marker.
    printoutSubfolder() = QStringLiteral("Printouts-%1-%2").arg(platform::safeFileName(settings.completeBaseName()), tag);
}

QString printOutFolder()
{
    return platform::userFilesFolder() + u'/' + printoutSubfolder();
}

QString uniquePrintFile(const QString& title, QString* error)
{
    // The time goes down to the second only, so the stem alone does not make the name unique; two
    // prints of one title within a second share it.
    const QString stem = platform::safeFileName(title.isEmpty() ? QStringLiteral("Report") : title) + QLatin1Char('_')
                         + platform::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Made new and the user's alone in a folder nobody else may enter: the printer opens
    // it again by its name.
    QFile file;
    // The local QFile closes as this returns, and only the name goes back to the caller. printInto
    // takes an empty name as failure and relies on `error` having been filled here.
    return platform::createUserFile(&file, printoutSubfolder(), stem, QStringLiteral(".pdf"), error);
}

namespace {

// A row of a result table, or none.
struct RowRef {
    // Borrowed, not owned: the table must outlive each RowRef made on it. Row -1 is how the walk
    // says "no row", as for the first or last row of an empty table; lookups on it give an invalid
    // QVariant instead of failing.
    const platform::ResultTable* table = nullptr;
    int row = -1;

    bool valid() const { return table && row >= 0 && row < table->rows.size(); }
    QVariant value(const QString& field) const
    {
        if (!valid())
            return QVariant();
        const int index = columnIndex(*table, field);
        return index < 0 ? QVariant() : table->rows.at(row).value(index);
    }
    // A linear search that ignores case; the first of several columns with the same name is the
    // one found. Also used by makeTable, which needs the position without a row.
    static int columnIndex(const platform::ResultTable& table, const QString& field)
    {
        for (int i = 0; i < table.columns.size(); ++i) {
            if (table.columns.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

// A money field's pattern is the word "Money": the amount with its currency's decimals,
// the currency being the row's own (its `currency` field). A row without one leaves the
// word to the program's formatter, which writes the configured currency format.
QString moneyPattern(const QString& pattern, const RowRef& row)
{
    // Only a pattern that is the word alone counts, apart from case and surrounding spaces;
    // anything else passes through untouched.
    if (pattern.trimmed().compare(QLatin1String("Money"), Qt::CaseInsensitive) != 0)
        return pattern;
    const QString currency = row.value(QStringLiteral("currency")).toString().trimmed();
    if (currency.isEmpty())
        return pattern;
    // Two decimals give "#,##0.00", three give "#,##0.000". None has its own case, so that no bare
    // decimal point is left at the end.
    const int decimals = platform::currencyDecimals(currency);
    return decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0');
}

// A piece of resolved text: plain text, or the page number / page count that only the
// page layout knows.
struct Segment {
    enum Kind { Text, PageNumber, TotalPages };
    Kind kind = Text;
    QString text;
};
using Segments = QList<Segment>;

// Called at paint time with the real numbers, with 999 for both when a width is measured before
// the page count is known, and through resolvePlain with 1 for both.
QString joinSegments(const Segments& segments, int page, int pages)
{
    QString s;
    for (const Segment& seg : segments) {
        switch (seg.kind) {
        case Segment::Text:
            s += seg.text;
            break;
        case Segment::PageNumber:
            s += QString::number(page);
            break;
        case Segment::TotalPages:
            s += QString::number(pages);
            break;
        }
    }
    return s;
}

// Goes by the stored type, not the content: the string "12" is not numeric here, nor is a bool.
// Column alignment, totals and workbook cells depend on this answer.
bool isNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Resolves "{...}" placeholders in one pass: the values put in are never read again,
// so a value holding braces or quotes shows as it is.
Segments resolveTemplate(const QString& tpl, const ReportDocument& doc, RowRef row)
{
    // Text gathers in `text` and is flushed before each page marker, which keeps the order. "Page
    // {PageNumber} of {TotalPages}" becomes the text "Page ", a PageNumber, the text " of " and a
    // TotalPages.
    Segments out;
    QString text;
    auto flush = [&] {
        if (!text.isEmpty())
            out.append({Segment::Text, text});
        text.clear();
    };
    for (int i = 0; i < tpl.size(); ++i) {
        const QChar c = tpl.at(i);
        // A doubled brace stands for one literal brace. This must be tested before the placeholder
        // case, or "{{" would open a placeholder; the extra step of i skips the second brace.
        if (c == QLatin1Char('{') && i + 1 < tpl.size() && tpl.at(i + 1) == QLatin1Char('{')) {
            text += QLatin1Char('{');
            ++i;
            continue;
        }
        if (c == QLatin1Char('}') && i + 1 < tpl.size() && tpl.at(i + 1) == QLatin1Char('}')) {
            text += QLatin1Char('}');
            ++i;
            continue;
        }
        if (c != QLatin1Char('{')) {
            text += c;
            continue;
        }
        // The first "}" closes the placeholder, so a name or pattern cannot hold one. A "{" that
        // is never closed is shown as written, together with all that follows it.
        const int end = tpl.indexOf(QLatin1Char('}'), i + 1);
        if (end < 0) {
            text += tpl.mid(i);
            break;
        }
        const QString token = tpl.mid(i + 1, end - i - 1).trimmed();
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = end;
        // A formula takes the whole rest of the token as its name, colons included, and has no
        // pattern. Its text is used as stored and does not go through format().
        if (token.startsWith(QLatin1Char('@'))) {
            text += doc.formula(token.mid(1).trimmed());
            continue;
        }
        const QString name = token.section(QLatin1Char(':'), 0, 0).trimmed();
        // Everything after the first colon is the pattern, later colons too: "{PrintTime:HH:mm}"
        // splits into the name "PrintTime" and the pattern "HH:mm".
        const QString pattern = token.contains(QLatin1Char(':')) ? token.section(QLatin1Char(':'), 1) : QString();
        // A parameter may be given by number or by name. A name the definition does not know is
        // looked up as number -1.
        if (name.startsWith(QLatin1Char('?'))) {
            const QString ref = name.mid(1).trimmed();
            bool isNumber = false;
            int number = ref.toInt(&isNumber);
            if (!isNumber) {
                const ParameterDef* p = doc.definition.parameterByName(ref);
                number = p ? p->number : -1;
            }
            text += doc.format(doc.parameters.value(number), pattern);
            continue;
        }
        // The built-in names are tried before the row's fields, so a field called, say, "title" is
        // hidden by the built-in one in a template. Names that match none of them are read as
        // fields.
        const QString key = name.toLower();
        if (key == QLatin1String("pagenumber")) {
            flush();
            out.append({Segment::PageNumber, QString()});
        } else if (key == QLatin1String("totalpages")) {
            flush();
            out.append({Segment::TotalPages, QString()});
        } else if (key == QLatin1String("printdate")) {
            text += doc.format(doc.printedAt.date(), pattern);
        } else if (key == QLatin1String("printtime")) {
            // Without a pattern the time is written here as hours and minutes. With one, the full
            // date and time go to format(), so the pattern may use the date as well.
            text += pattern.isEmpty() ? doc.printedAt.time().toString(QStringLiteral("HH:mm"))
                                      : doc.format(doc.printedAt, pattern);
        } else if (key == QLatin1String("recordcount")) {
            // Counts the main data's rows even when the template belongs to a sub-report.
            text += QString::number(doc.data.rows.size());
        } else if (key == QLatin1String("title")) {
            text += doc.definition.title;
        } else {
            text += doc.format(row.value(name), moneyPattern(pattern, row));
        }
    }
    flush();
    return out;
}

// For uses without pages, such as workbook cells and the blank-line test. Page placeholders come
// out as "1", so a line holding one does not count as blank.
QString resolvePlain(const QString& tpl, const ReportDocument& doc, RowRef row)
{
    return joinSegments(resolveTemplate(tpl, doc, row), 1, 1);
}

// ---------------------------------------------------------------------------------
// The walk

struct Totals {
    // Both lists run parallel to the column list by index, so a Totals must be built with the size
    // of the list later given to add() and value().
    QVector<double> sums;
    QVector<qint64> counts;
    explicit Totals(int columns = 0) : sums(columns, 0.0), counts(columns, 0) {}
    void add(const QList<ColumnDef>& columns, RowRef row)
    {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].aggregate == Aggregate::None)
                continue;
            const QVariant v = row.value(columns[i].field);
            if (v.isNull() || !v.isValid())
                continue;
            // Counting comes before the number test: a value that is not null counts even when it
            // cannot be added. The values 5, "7", "n/a" and null give a count of 3 and a sum of
            // 12.
            ++counts[i];
            bool ok = false;
            const double d = isNumeric(v) ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
            // Infinities and NaN stay out, as one of them would spoil the sum for all the rows
            // after it.
            if (ok && std::isfinite(d))
                sums[i] += d;
        }
    }
    // A count is returned as an integer and a sum as a double, so each is formatted by its own
    // type; other columns give an invalid value.
    QVariant value(const QList<ColumnDef>& columns, int i) const
    {
        if (columns[i].aggregate == Aggregate::Count)
            return QVariant(qlonglong(counts[i]));
        if (columns[i].aggregate == Aggregate::Sum)
            return QVariant(sums[i]);
        return QVariant();
    }
};

// Points at the caller's columns and table without copying them, so both must stay alive while the
// shape is in use. `alignments` has one entry per column, in column order.
struct TableShape {
    const QList<ColumnDef>* columns = nullptr;
    const platform::ResultTable* table = nullptr;
    QList<Qt::Alignment> alignments;
    bool hasAggregate = false;
};

TableShape makeTable(const QList<ColumnDef>& columns, const platform::ResultTable& table)
{
    TableShape shape;
    shape.columns = &columns;
    shape.table = &table;
    for (const ColumnDef& col : columns) {
        if (col.aggregate != Aggregate::None)
            shape.hasAggregate = true;
        Qt::Alignment align = col.alignment;
        // An alignment set in the definition wins. Otherwise the first value that is not null
        // decides for the whole column: null, null, 12 aligns right, and null, "abc" aligns left
        // even in a totalled column. With no such value, or no such field, totalled columns go
        // right and the others left.
        if (!align) {
            align = col.aggregate != Aggregate::None ? Qt::AlignRight : Qt::AlignLeft;
            const int index = RowRef::columnIndex(table, col.field);
            for (int r = 0; index >= 0 && r < table.rows.size(); ++r) {
                const QVariant v = table.rows.at(r).value(index);
                if (!v.isNull()) {
                    align = isNumeric(v) ? Qt::AlignRight : Qt::AlignLeft;
                    break;
                }
            }
        }
        shape.alignments.append(align);
    }
    return shape;
}

// What the walk tells an output, in reading order. Row and total calls come between tableBegin and
// tableEnd, and so do group headers and page breaks, which arrive as line and pageBreak. Tables do
// not nest. Each output decides for itself what a gap or page break means.
class ReportVisitor {
public:
    virtual ~ReportVisitor() = default;
    // A band line; `keepWithNext` asks not to leave it alone at the foot of a page.
    virtual void line(const LineDef& line, RowRef row, bool keepWithNext) = 0;
    virtual void gap() = 0;
    virtual void pageBreak() = 0;
    virtual void tableBegin(const TableShape& table) = 0;
    virtual void row(const TableShape& table, RowRef row) = 0;
    virtual void totalLine(const TableShape& table, const QString& labelTemplate, RowRef row,
                           const Totals& totals, bool grand) = 0;
    virtual void tableEnd() = 0;
};

// Used when the definition has no report header. walkReport leaves out those of its lines that
// resolve to nothing, so an unset formula costs no space.
QList<LineDef> defaultReportHeader()
{
    LineDef company;
    company.style.bold = true;
    company.style.pointSize = 14;
    company.centre = QStringLiteral("{@gTitle}");
    LineDef title;
    title.style.bold = true;
    title.style.pointSize = 11;
    title.centre = QStringLiteral("{Title}");
    LineDef sub;
    sub.centre = QStringLiteral("{@SubTitle}");
    return {company, title, sub};
}

// Used by the page layout when the definition has no page footer. The page placeholders stay
// unresolved until painting, when the count is known.
QList<LineDef> defaultPageFooter()
{
    LineDef line;
    line.left = QStringLiteral("{@SystemName}");
    line.centre = QStringLiteral("Printed {PrintDate} {PrintTime} by {@gMakerid}");
    line.right = QStringLiteral("Page {PageNumber} of {TotalPages}");
    return {line};
}

bool lineIsBlank(const LineDef& line, const ReportDocument& doc, RowRef row)
{
    return resolvePlain(line.left, doc, row).trimmed().isEmpty()
           && resolvePlain(line.centre, doc, row).trimmed().isEmpty()
           && resolvePlain(line.right, doc, row).trimmed().isEmpty();
}

QString groupKey(RowRef row, const QString& field)
{
    const QVariant v = row.value(field);
    // Null gets a key of its own, starting with a control character, so that a null value and an
    // empty string make separate groups.
    return v.isNull() ? QStringLiteral("\x01null") : v.toString();
}

// Groups are found by comparing neighbouring rows, so the rows must arrive sorted by the group
// fields. A value that returns later, as in A, B, A, opens a third group with totals of its own.
void walkTable(const ReportDocument& doc, const QList<ColumnDef>& columns, const QList<GroupDef>& groups,
               const platform::ResultTable& table, const QString& totalLabel, ReportVisitor& v)
{
    const TableShape shape = makeTable(columns, table);
    v.tableBegin(shape);
    const int levels = groups.size();
    // One running total per group level. Each row is added to every level and to `grand`, so outer
    // totals do not depend on inner footers being printed.
    QList<Totals> groupTotals;
    for (int g = 0; g < levels; ++g)
        groupTotals.append(Totals(columns.size()));
    Totals grand(columns.size());

    // Closes groups from the innermost outwards, down to `fromLevel`. A group without a footer
    // label prints nothing, but its totals are still reset so that the next group starts from
    // zero.
    auto footers = [&](int fromLevel, RowRef last) {
        for (int g = levels - 1; g >= fromLevel; --g) {
            if (!groups[g].footerLabel.isEmpty())
                v.totalLine(shape, groups[g].footerLabel, last, groupTotals[g], false);
            groupTotals[g] = Totals(columns.size());
        }
    };

    for (int r = 0; r < table.rows.size(); ++r) {
        const RowRef row{&table, r};
        // A change at one level reopens all the levels inside it, even where their own values stay
        // the same. With groups region and city, a new region gives 0: the city footer, the region
        // footer, then the region header and the city header. The value `levels` means nothing
        // changed.
        int changed = levels; // the outermost group whose value changes here
        if (r == 0) {
            changed = 0;
        } else {
            const RowRef prev{&table, r - 1};
            for (int g = 0; g < levels; ++g) {
                if (groupKey(row, groups[g].field) != groupKey(prev, groups[g].field)) {
                    changed = g;
                    break;
                }
            }
            // The footers get the previous row, the last of the finished group, so fields in their
            // labels show that group's values and not the next one's.
            if (changed < levels)
                footers(changed, prev);
        }
        for (int g = changed; g < levels; ++g) {
            // The first row's groups do not ask for a break, which lets the table begin on the
            // page where the report header stands.
            if (groups[g].newPage && r > 0)
                v.pageBreak();
            // A group without header lines gets one bold line showing its field's value, built as
            // a template so that it is formatted like any other field.
            if (groups[g].header.isEmpty()) {
                LineDef line;
                line.style.bold = true;
                line.left = QStringLiteral("{") + groups[g].field + QStringLiteral("}");
                v.line(line, row, true);
            } else {
                for (const LineDef& line : groups[g].header)
                    v.line(line, row, true);
            }
        }
        v.row(shape, row);
        for (int g = 0; g < levels; ++g)
            groupTotals[g].add(columns, row);
        grand.add(columns, row);
    }
    // No later row closes the last groups, so it is done here. An empty table has opened none and
    // is skipped.
    if (!table.rows.isEmpty())
        footers(0, RowRef{&table, int(table.rows.size()) - 1});
    // The grand total is written for an empty table as well: its row index is then -1, so fields
    // in the label have no value and the sums and counts are zero.
    if (shape.hasAggregate)
        v.totalLine(shape, totalLabel, RowRef{&table, int(table.rows.size()) - 1}, grand, true);
    v.tableEnd();
}

void walkSubreport(const ReportDocument& doc, int index, ReportVisitor& v)
{
    const SubreportDef& sub = doc.definition.subreports.at(index);
    static const platform::ResultTable empty;
    // Results are matched to definitions by index. Where a result is absent, the static empty
    // table stands in; being static, it stays valid for the pointers that RowRef and TableShape
    // keep to it.
    const platform::ResultTable& table = index < doc.subreportData.size() ? doc.subreportData.at(index) : empty;
    const RowRef first{&table, table.rows.isEmpty() ? -1 : 0};
    for (const LineDef& line : sub.title)
        v.line(line, first, true);
    // Sub-reports have no groups. One without columns shows its title lines only.
    if (!sub.columns.isEmpty())
        walkTable(doc, sub.columns, {}, table, sub.totalLabel.isEmpty() ? QStringLiteral("Total") : sub.totalLabel, v);
    v.gap();
}

void walkReport(const ReportDocument& doc, ReportVisitor& v)
{
    const ReportDefinition& def = doc.definition;
    // Report header fields are read from the first data row, and footer fields from the last one
    // below.
    const RowRef first{&doc.data, doc.data.rows.isEmpty() ? -1 : 0};
    const QList<LineDef> header = def.reportHeader.isEmpty() ? defaultReportHeader() : def.reportHeader;
    bool any = false;
    for (const LineDef& line : header) {
        // Only the default header drops blank lines. Those in a definition's own header are passed
        // on, so the page layout can use them as spacing.
        if (def.reportHeader.isEmpty() && lineIsBlank(line, doc, first))
            continue; // the default header leaves out what is empty
        v.line(line, first, false);
        any = true;
    }
    if (any)
        v.gap();
    for (int i = 0; i < def.subreports.size(); ++i) {
        if (!def.subreports[i].atEnd)
            walkSubreport(doc, i, v);
    }
    if (!def.columns.isEmpty()) {
        walkTable(doc, def.columns, def.groups, doc.data, def.totalLabel, v);
        v.gap();
    }
    for (int i = 0; i < def.subreports.size(); ++i) {
        if (def.subreports[i].atEnd)
            walkSubreport(doc, i, v);
    }
    // With no data this row is -1, and fields in the footer have no value.
    const RowRef last{&doc.data, int(doc.data.rows.size()) - 1};
    for (const LineDef& line : def.reportFooter)
        v.line(line, last, false);
}

// ---------------------------------------------------------------------------------
// Page layout

struct PlacedText {
    // Device pixels, counted from the top left of the printable area. The text stays in segments
    // because the page count is known only once all pages are laid out.
    QRectF rect;
    Segments text;
    QFont font;
    Qt::Alignment alignment;
    QString field; // what it shows, for the cut recorder: a column's field, a line's template
};

struct PlacedRule {
    QLineF line;
    double width = 1;
};

struct Page {
    QList<PlacedText> texts;
    QList<PlacedRule> rules;
};

// Keeps a write position, y_, on the last page of pages_. The drawing methods first reserve their
// height with ensure, which may open a new page, and then place text at y_. Build one with the
// target device, run the walk over it, and call finish last to add the page footers.
class PageLayouter final : public ReportVisitor {
public:
    PageLayouter(const ReportDocument& doc, QPaintDevice* device, QSizeF area)
        : doc_(doc), device_(device), area_(area)
    {
        // The same fallback as in layoutPages, so millimetres and the size of the area are turned
        // into pixels at one resolution.
        dpi_ = device->logicalDpiY() > 0 ? device->logicalDpiY() : 300;
        base_ = QFont(doc.definition.fontFamily);
        base_.setPointSizeF(doc.definition.fontSize);
        pad_ = mm(1.0);
        pageHeader_ = doc.definition.pageHeader;
        pageFooter_ = doc.definition.pageFooter.isEmpty() ? defaultPageFooter() : doc.definition.pageFooter;
        // The footer's space is measured once and holds for each page. It is resolved with no row,
        // just as finish places it, and with page numbers at a fixed width, so the reserved and
        // the used height agree.
        footerHeight_ = 0;
        for (const LineDef& l : pageFooter_)
            footerHeight_ += lineHeight(fontFor(l.style)) * linesOf(l, RowRef{}, fontFor(l.style));
        // The two extra millimetres hold the rule and the space around it; finish places the rule
        // one millimetre above the footer's text.
        if (footerHeight_ > 0)
            footerHeight_ += mm(2);
        newPage();
    }

    QList<Page> finish()
    {
        // Footers are written into the stored pages themselves, so a second call would add them
        // again.
        for (Page& page : pages_) {
            double y = area_.height() - footerHeight_ + mm(2);
            if (footerHeight_ > 0)
                page.rules.append({QLineF(0, y - mm(1), area_.width(), y - mm(1)), thin()});
            for (const LineDef& l : pageFooter_) {
                const QFont f = fontFor(l.style);
                y += place(page, l, RowRef{}, y, f);
            }
        }
        return pages_;
    }

    void line(const LineDef& l, RowRef row, bool keepWithNext) override
    {
        const QFont f = fontFor(l.style);
        const double h = lineHeight(f) * linesOf(l, row, f);
        // The row's height is only reserved, not used: it makes the page break early, so that a
        // group header does not stand without at least one row's space below it.
        ensure(keepWithNext ? h + rowHeight() : h);
        y_ += place(pages_.last(), l, row, y_, f);
    }

    void gap() override { y_ += mm(3); }

    void pageBreak() override
    {
        // Does nothing while the body of the page is still empty, so a break there leaves no blank
        // page.
        if (y_ > bodyTop_)
            newPage();
    }

    void tableBegin(const TableShape& table) override
    {
        table_ = table;
        inTable_ = true;
        const QList<double> widths = columnWidths(table);
        x_.clear();
        w_.clear();
        double x = 0;
        // Running sum of the widths: 10, 20 and 30 give left edges 0, 10 and 30 and a table width
        // of 60.
        for (const double w : widths) {
            x_.append(x);
            w_.append(w);
            x += w;
        }
        tableWidth_ = x;
        ensure(headingHeight() + rowHeight());
        headings();
    }

    void row(const TableShape& table, RowRef row) override
    {
        ensure(rowHeight());
        const QList<ColumnDef>& cols = *table.columns;
        for (int i = 0; i < cols.size(); ++i) {
            // The same formatting as in columnWidths, so the text drawn here is the text measured
            // there. The two have to change together.
            const QString text = doc_.format(row.value(cols[i].field), moneyPattern(cols[i].format, row));
            cell(i, text, base_, table.alignments.value(i));
        }
        y_ += rowHeight();
    }

    void totalLine(const TableShape& table, const QString& labelTemplate, RowRef row, const Totals& totals,
                   bool grand) override
    {
        QFont bold = base_;
        bold.setBold(true);
        const double h = lineHeight(bold) + mm(1);
        const QList<ColumnDef>& cols = *table.columns;
        int firstAggregate = -1;
        for (int i = 0; i < cols.size(); ++i) {
            if (cols[i].aggregate != Aggregate::None) {
                firstAggregate = i;
                break;
            }
        }
        // The label takes the columns before the first total and, when it needs more,
        // the free left part of that total's column; where that is still too little it
        // takes a line of its own above the totals.
        double labelEnd = firstAggregate >= 0 ? x_[firstAggregate] : tableWidth_;
        if (firstAggregate >= 0) {
            const QString total =
                doc_.format(totals.value(cols, firstAggregate), moneyPattern(cols[firstAggregate].format, row));
            // Totals are set to the right, so the space left of the number is free for the label.
            // A column at 300, 100 wide, with padding 4, a total 40 wide and a gap of 8 lets the
            // label reach 300 + 100 - 4 - 40 - 8 = 348 instead of 300.
            const double free = x_[firstAggregate] + w_[firstAggregate] - pad_
                                - QFontMetricsF(bold, device_).horizontalAdvance(total) - mm(2);
            labelEnd = std::max(labelEnd, free);
        }
        const Segments label = resolveTemplate(labelTemplate, doc_, row);
        const bool labelAbove =
            QFontMetricsF(bold, device_).horizontalAdvance(joinSegments(label, 999, 999)) > labelEnd - 2 * pad_;
        // Both heights are reserved in one call, so that a label on its own line cannot be parted
        // from its totals by a page break.
        ensure(labelAbove ? h + lineHeight(bold) : h);
        if (labelAbove) {
            pages_.last().texts.append({QRectF(pad_, y_, tableWidth_ - 2 * pad_, lineHeight(bold)), label, bold,
                                        Qt::AlignLeft | Qt::AlignVCenter, labelTemplate});
            y_ += lineHeight(bold);
        }
        const double top = y_ + mm(0.5);
        for (int i = 0; i < cols.size(); ++i) {
            if (cols[i].aggregate == Aggregate::None)
                continue;
            pages_.last().rules.append({QLineF(x_[i] + pad_, y_, x_[i] + w_[i] - pad_, y_), thin()});
            // A grand total is told from a group total by a second rule below the figures.
            if (grand)
                pages_.last().rules.append({QLineF(x_[i] + pad_, y_ + h, x_[i] + w_[i] - pad_, y_ + h), thin()});
            const QString text = doc_.format(totals.value(cols, i), moneyPattern(cols[i].format, row));
            PlacedText t{QRectF(x_[i] + pad_, top, w_[i] - 2 * pad_, lineHeight(bold)), {{Segment::Text, text}},
                         bold, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("total of ") + cols[i].field};
            pages_.last().texts.append(t);
        }
        if (!labelAbove && labelEnd > 2 * pad_) {
            PlacedText t{QRectF(pad_, top, labelEnd - 2 * pad_, lineHeight(bold)), label, bold,
                         Qt::AlignLeft | Qt::AlignVCenter, labelTemplate};
            pages_.last().texts.append(t);
        }
        y_ += h + mm(0.5);
    }

    void tableEnd() override { inTable_ = false; }

private:
    // There are 25.4 mm to an inch: at 300 dpi one millimetre is about 11.8 pixels.
    double mm(double v) const { return v * dpi_ / 25.4; }
    // Never below one pixel: 0.2 mm is about 2.4 pixels at 300 dpi, but only 0.76 at 96 dpi.
    double thin() const { return std::max(1.0, mm(0.2)); }

    QFont fontFor(const TextStyle& s) const
    {
        QFont f = base_;
        // A size of zero or less means the style sets none, and the report's own font size stays.
        if (s.pointSize > 0)
            f.setPointSizeF(s.pointSize);
        f.setBold(s.bold);
        f.setItalic(s.italic);
        f.setUnderline(s.underline);
        return f;
    }
    // Measured on the target device, since font metrics in pixels depend on its resolution. The
    // extra fifth is the space between lines.
    double lineHeight(const QFont& f) const { return QFontMetricsF(f, device_).height() * 1.2; }
    double rowHeight() const { return lineHeight(base_); }
    // Must equal what headings() adds to y_, the bold line plus one millimetre, because room is
    // reserved by this figure.
    double headingHeight() const
    {
        QFont bold = base_;
        bold.setBold(true);
        return lineHeight(bold) + mm(1);
    }
    double bodyBottom() const { return area_.height() - footerHeight_; }

    // The columns' widths on the page. A column takes the width its definition gives
    // it, and more where its heading or a value needs more, as long as the page is wide
    // enough: then columns with room to spare give it up, down to what they need. Only
    // a table whose texts cannot all fit the page's width keeps cutting (the widths
    // shrunk alike).
    QList<double> columnWidths(const TableShape& table) const
    {
        const QList<ColumnDef>& cols = *table.columns;
        QFont bold = base_;
        bold.setBold(true);
        const QFontMetricsF plain(base_, device_);
        const QFontMetricsF heading(bold, device_);
        // Past this many rows the values are not measured: the layout's cost stays small
        // for long reports, and what is cut further down is still noted where it is drawn.
        constexpr int kMeasuredRows = 2000;
        QList<double> given;
        QList<double> needed;
        for (const ColumnDef& c : cols) {
            double need = heading.horizontalAdvance(c.heading);
            if (table.table) {
                const int rows = std::min<int>(int(table.table->rows.size()), kMeasuredRows);
                for (int r = 0; r < rows; ++r)
                    need = std::max(need, plain.horizontalAdvance(doc_.format(
                                              RowRef{table.table, r}.value(c.field),
                                              moneyPattern(c.format, RowRef{table.table, r}))));
            }
            given.append(mm(c.widthMm));
            // Includes the padding that cell() takes off both sides. Rounding up and adding a
            // pixel keeps a text that just fits from being shortened through rounding.
            needed.append(std::ceil(need + 2 * pad_ + 1));
        }
        const double room = area_.width();
        QList<double> wanted;
        double wantedTotal = 0;
        double neededTotal = 0;
        double spare = 0;
        for (qsizetype i = 0; i < cols.size(); ++i) {
            // `wanted` is the width at which nothing is cut and no column falls below its
            // definition; `spare` adds up what the definitions give beyond need.
            wanted.append(std::max(given[i], needed[i]));
            wantedTotal += wanted[i];
            neededTotal += needed[i];
            spare += std::max(0.0, given[i] - needed[i]);
        }
        if (wantedTotal <= room)
            return wanted;
        QList<double> widths;
        if (neededTotal <= room) {
            // Each column gets its need, and the remaining room is shared in proportion to its
            // spare width. Given 100 and 50, needed 60 and 70, room 150: 20 remain, all the spare
            // (40) lies in the first column, and the widths become 80 and 70.
            const double extra = room - neededTotal;
            for (qsizetype i = 0; i < cols.size(); ++i)
                widths.append(needed[i] + (spare > 0 ? extra * std::max(0.0, given[i] - needed[i]) / spare
                                                     : extra / double(cols.size())));
            return widths;
        }
        // The needs alone exceed the room, so all shrink by one factor: needs of 300 and 100 in a
        // room of 200 become 150 and 50.
        for (qsizetype i = 0; i < cols.size(); ++i)
            widths.append(needed[i] * room / neededTotal);
        return widths;
    }

    // Whether a line's parts keep apart on one line: the left from the page's left, the
    // centre about its middle, the right to its right edge, with a gap between them.
    // Page numbers are measured at three digits.
    bool partsApart(const LineDef& l, RowRef row, const QFont& f) const
    {
        const QFontMetricsF metrics(f, device_);
        const auto width = [&](const QString& tpl) {
            // An absent part measures -1 and one that resolves to nothing measures 0; the tests
            // below treat both as taking no room.
            return tpl.isEmpty() ? -1.0 : metrics.horizontalAdvance(joinSegments(resolveTemplate(tpl, doc_, row), 999, 999).trimmed());
        };
        const double w = area_.width();
        const double gap = mm(2);
        const double left = width(l.left);
        const double centre = width(l.centre);
        const double right = width(l.right);
        const double leftEnd = left > 0 ? left : 0;
        const double rightStart = right > 0 ? w - right : w;
        // On a width of 1000 with a gap of 20, a centre part 200 wide covers 400 to 600, so the
        // left and right parts may each be up to 380 wide.
        if (centre > 0)
            return leftEnd + gap <= (w - centre) / 2 && (w + centre) / 2 + gap <= rightStart;
        return left <= 0 || right <= 0 || leftEnd + gap <= rightStart;
    }
    // Lines a band's line takes: one, or one a part when its parts would overprint.
    int linesOf(const LineDef& l, RowRef row, const QFont& f) const
    {
        if (partsApart(l, row, f))
            return 1;
        // Counts the templates that are not empty, the same test `put` makes in place(). The two
        // must agree, or the height reserved would differ from the height used.
        return int(!l.left.isEmpty()) + int(!l.centre.isEmpty()) + int(!l.right.isEmpty());
    }
    // Places a band's line at `y`; answers the height it took.
    double place(Page& page, const LineDef& l, RowRef row, double y, const QFont& f)
    {
        const double h = lineHeight(f);
        const bool apart = partsApart(l, row, f);
        double top = y;
        // Each part gets a rectangle of the full page width and only its alignment sets it apart.
        // When the parts would collide, `top` moves down after each one, so they stack in the
        // order left, centre, right.
        const auto put = [&](const QString& tpl, Qt::Alignment align) {
            if (tpl.isEmpty())
                return;
            page.texts.append({QRectF(0, top, area_.width(), h), resolveTemplate(tpl, doc_, row), f,
                               align | Qt::AlignVCenter, tpl});
            if (!apart)
                top += h;
        };
        put(l.left, Qt::AlignLeft);
        put(l.centre, Qt::AlignHCenter);
        put(l.right, Qt::AlignRight);
        // A line with no parts still takes one line's height, which lets a blank line in a
        // definition work as spacing.
        return apart ? h : std::max(h, top - y);
    }

    void cell(int i, const QString& text, const QFont& f, Qt::Alignment align)
    {
        // A column narrower than its padding gets width zero rather than a negative one.
        const QRectF rect(x_[i] + pad_, y_, std::max(0.0, w_[i] - 2 * pad_), rowHeight());
        pages_.last().texts.append({rect, {{Segment::Text, text}}, f, align | Qt::AlignVCenter,
                                    table_.columns->at(i).field});
    }

    void headings()
    {
        QFont bold = base_;
        bold.setBold(true);
        const QList<ColumnDef>& cols = *table_.columns;
        for (int i = 0; i < cols.size(); ++i) {
            const QRectF rect(x_[i] + pad_, y_, std::max(0.0, w_[i] - 2 * pad_), lineHeight(bold));
            pages_.last().texts.append({rect, {{Segment::Text, cols[i].heading}}, bold,
                                        table_.alignments.value(i) | Qt::AlignVCenter,
                                        QStringLiteral("heading of ") + cols[i].field});
        }
        y_ += lineHeight(bold);
        pages_.last().rules.append({QLineF(0, y_, tableWidth_, y_), thin()});
        y_ += mm(1);
    }

    void newPage()
    {
        pages_.append(Page());
        y_ = 0;
        // The page header reads the first data row on each page, not the row at which the page
        // begins.
        for (const LineDef& l : pageHeader_) {
            const QFont f = fontFor(l.style);
            y_ += place(pages_.last(), l, RowRef{&doc_.data, doc_.data.rows.isEmpty() ? -1 : 0}, y_, f);
        }
        if (!pageHeader_.isEmpty()) {
            pages_.last().rules.append({QLineF(0, y_ + mm(0.5), area_.width(), y_ + mm(0.5)), thin()});
            y_ += mm(2);
        }
        // Taken before the column headings are repeated, so ensure and pageBreak count those
        // headings as content of the body.
        bodyTop_ = y_;
        // A page that opens in the middle of a table repeats the headings, using the shape and
        // widths that tableBegin stored.
        if (inTable_)
            headings();
    }

    // Callers pass the full height of what must stay together, and read y_ and pages_.last() only
    // afterwards, since both may have changed. A block that ends exactly at the body's bottom
    // still fits.
    void ensure(double height)
    {
        // A block taller than a page goes where it is; breaking could never make room.
        if (y_ + height > bodyBottom() && y_ > bodyTop_)
            newPage();
    }

    const ReportDocument& doc_;
    // Used for font metrics and resolution only; nothing is drawn on it during layout.
    QPaintDevice* device_;
    QSizeF area_;
    double dpi_ = 300;
    QFont base_;
    double pad_ = 0;
    QList<LineDef> pageHeader_;
    QList<LineDef> pageFooter_;
    double footerHeight_ = 0;
    QList<Page> pages_;
    double y_ = 0;
    double bodyTop_ = 0;
    // Tells newPage whether to repeat the column headings.
    bool inTable_ = false;
    TableShape table_;
    // Left edges and widths of the current table's columns, in pixels, replaced by each
    // tableBegin.
    QList<double> x_;
    QList<double> w_;
    double tableWidth_ = 0;
};

QList<Page> layoutPages(const ReportDocument& doc, QPaintDevice* device, const QPageLayout& layout)
{
    const int dpi = device->logicalDpiY() > 0 ? device->logicalDpiY() : 300;
    // The printable area, without the margins, in pixels at the device's resolution. Positions on
    // the pages count from its corner, not from the edge of the paper.
    const QRect paint = layout.paintRectPixels(dpi);
    PageLayouter layouter(doc, device, QSizeF(paint.width(), paint.height()));
    walkReport(doc, layouter);
    return layouter.finish();
}

// `number` counts from 1. Page placeholders get their real values here, and shortening to fit is
// decided here too, on the finished text.
void paintPage(QPainter& painter, const Page& page, int number, int count, const QString& report)
{
    painter.setPen(QPen(Qt::black));
    for (const PlacedRule& rule : page.rules) {
        painter.setPen(QPen(Qt::black, rule.width));
        painter.drawLine(rule.line);
    }
    painter.setPen(QPen(Qt::black));
    for (const PlacedText& t : page.texts) {
        painter.setFont(t.font);
        const QString text = joinSegments(t.text, number, count);
        // Text wider than its rectangle loses its end to an ellipsis. A cut is noted only when
        // something was really removed and recording is on, and the full text goes into the note.
        const QString shown = QFontMetricsF(t.font, painter.device())
                                  .elidedText(text, Qt::ElideRight, t.rect.width());
        if (shown != text && platform::recordingTextCuts())
            platform::recordTextCut({report, t.field, text,
                                     t.font.bold() ? QStringLiteral("bold text cut") : QStringLiteral("text cut")});
        painter.drawText(t.rect, int(t.alignment) | Qt::TextSingleLine, shown);
    }
}

// ---------------------------------------------------------------------------------
// Workbook

QString excelFormat(const QString& pattern)
{
    const QString p = pattern.trimmed();
    const QString named = p.toLower();
    if (named.isEmpty() || named == QLatin1String("general number"))
        return QString();
    // "Money" arrives here only when the row names no currency, as moneyPattern has otherwise
    // replaced it with a pattern that fits the currency's decimals.
    if (named == QLatin1String("standard") || named == QLatin1String("currency") || named == QLatin1String("money"))
        return QStringLiteral("#,##0.00");
    if (named == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (named == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    if (named == QLatin1String("short date") || named == QLatin1String("medium date") || named == QLatin1String("long date"))
        return QStringLiteral("dd mmm yyyy");
    if (named == QLatin1String("general date"))
        return QStringLiteral("dd mmm yyyy hh:mm:ss");
    if (named == QLatin1String("short time") || named == QLatin1String("long time"))
        return QStringLiteral("hh:mm:ss");
    // Minutes are "n" in the run-time library's patterns and "m" after hours in Excel's.
    QString f = p;
    // So "hh:nn" becomes "hh:mm". Only the doubled lower-case form is replaced.
    f.replace(QLatin1String("nn"), QLatin1String("mm"));
    return f;
}

// Writes the walk onto one sheet, r_ being the next free row. Page headers, page footers and page
// breaks have no counterpart here: the first two are not part of the walk, and the last is
// ignored.
class WorkbookWriter final : public ReportVisitor {
public:
    WorkbookWriter(const ReportDocument& doc, platform::xlsx::Writer& writer) : doc_(doc), w_(writer) {}

    void line(const LineDef& l, RowRef row, bool) override
    {
        QStringList parts;
        // The three parts are joined into one cell in the first column. A line whose parts are all
        // blank uses no row, unlike on the page.
        for (const QString& tpl : {l.left, l.centre, l.right}) {
            const QString text = resolvePlain(tpl, doc_, row).trimmed();
            if (!text.isEmpty())
                parts.append(text);
        }
        if (parts.isEmpty())
            return;
        platform::xlsx::CellFormat f;
        f.bold = l.style.bold;
        f.italic = l.style.italic;
        w_.write(r_++, 0, parts.join(QStringLiteral("  ")), f);
    }

    void gap() override
    {
        // At the very top there is nothing to keep apart from, so no empty row is left there.
        if (r_ > 0)
            ++r_;
    }
    void pageBreak() override {}

    void tableBegin(const TableShape& table) override
    {
        platform::xlsx::CellFormat bold;
        bold.bold = true;
        const QList<ColumnDef>& cols = *table.columns;
        for (int i = 0; i < cols.size(); ++i) {
            bold.alignment = table.alignments.value(i);
            w_.write(r_, i, cols[i].heading, bold);
            // The larger of half the millimetres and the heading's length plus two: 30 mm with the
            // heading "Qty" gives max(15, 5) = 15.
            const double width = std::max(cols[i].widthMm / 2.0, double(cols[i].heading.size()) + 2);
            // Tables below one another share the sheet's columns, so a later table may widen a
            // column but not narrow it for an earlier one.
            if (width > widths_.value(i, 0)) {
                while (widths_.size() <= i)
                    widths_.append(0);
                widths_[i] = width;
                w_.setColumnWidth(i, width);
            }
        }
        ++r_;
    }

    void row(const TableShape& table, RowRef row) override
    {
        const QList<ColumnDef>& cols = *table.columns;
        for (int i = 0; i < cols.size(); ++i)
            writeValue(i, row.value(cols[i].field), moneyPattern(cols[i].format, row), false, false);
        ++r_;
    }

    void totalLine(const TableShape& table, const QString& labelTemplate, RowRef row, const Totals& totals,
                   bool grand) override
    {
        const QList<ColumnDef>& cols = *table.columns;
        bool labelled = false;
        for (int i = 0; i < cols.size(); ++i) {
            if (cols[i].aggregate != Aggregate::None) {
                writeValue(i, totals.value(cols, i), moneyPattern(cols[i].format, row), true, true);
            } else if (!labelled) {
                // The label goes into the first column that is not totalled. Where every column
                // has a total there is no cell for it, and it is left out.
                platform::xlsx::CellFormat f;
                f.bold = true;
                w_.write(r_, i, resolvePlain(labelTemplate, doc_, row), f);
                labelled = true;
            }
        }
        ++r_;
        if (grand)
            ++r_;
    }

    void tableEnd() override {}

private:
    void writeValue(int column, const QVariant& value, const QString& pattern, bool bold, bool border)
    {
        platform::xlsx::CellFormat f;
        f.bold = bold;
        f.topBorder = border;
        // Numbers and dates are stored as values with a number format, so the workbook can still
        // calculate and sort with them. Other values are stored as text.
        if (isNumeric(value) || value.metaType().id() == QMetaType::QDate
            || value.metaType().id() == QMetaType::QDateTime) {
            f.numberFormat = excelFormat(pattern);
            w_.write(r_, column, value, f);
        } else if (value.isNull()) {
            // An empty cell is still written, because the format carries the border above a total.
            w_.write(r_, column, QVariant(), f);
        } else {
            // Text, or a value the format turns into text.
            w_.write(r_, column, pattern.isEmpty() ? value.toString() : doc_.format(value, pattern), f);
        }
    }

    const ReportDocument& doc_;
    platform::xlsx::Writer& w_;
    int r_ = 0;
    QList<double> widths_;
};

} // namespace

// ---------------------------------------------------------------------------------
// Entry points

// The report as the cut recorder names it: its file's name, else its title.
static QString reportName(const ReportDocument& document)
{
    const QString file = QFileInfo(document.definition.fileName).fileName();
    return QStringLiteral("report:") + (file.isEmpty() ? document.definition.title : file);
}

// Runs the complete layout and drops the pages, so it costs as much as laying out for print. The
// count holds for this device's resolution and this layout.
int countPages(const ReportDocument& document, QPaintDevice* device, const QPageLayout& layout)
{
    return int(layoutPages(document, device, layout).size());
}

// The painter must already be active on `device`, with the page layout set, since the layout is
// read back from the device. Pages are started only between the report's own pages: the first goes
// onto the page already open, and the last stays open.
int paintReport(const ReportDocument& document, QPagedPaintDevice* device, QPainter* painter)
{
    const QList<Page> pages = layoutPages(document, device, device->pageLayout());
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device->newPage();
        paintPage(*painter, pages[i], i + 1, int(pages.size()), reportName(document));
    }
    return int(pages.size());
}

bool writePdf(const ReportDocument& document, const QString& localFileName, QString* error)
{
    QPdfWriter pdf(localFileName);
    // Resolution and page layout come before the painter begins, because paintReport takes its
    // pixels and margins from them.
    pdf.setResolution(300);
    pdf.setPageLayout(pageLayoutOf(document.definition));
    pdf.setTitle(document.definition.title);
    pdf.setCreator(QStringLiteral("Torveka"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("Cannot write the file %1.").arg(localFileName);
        return false;
    }
    paintReport(document, &pdf, &painter);
    painter.end();
    // Looks at the disk once painting has ended, so success is reported only if the file is really
    // there.
    if (!QFileInfo(localFileName).isFile()) {
        if (error)
            *error = QStringLiteral("Cannot write the file %1.").arg(localFileName);
        return false;
    }
    return true;
}

bool writeXlsx(const ReportDocument& document, const QString& localFileName, QString* error)
{
    platform::xlsx::Writer writer;
    if (!writer.open(localFileName)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    writer.addSheet(document.definition.title.isEmpty() ? QStringLiteral("Report") : document.definition.title);
    WorkbookWriter visitor(document, writer);
    // The same walk as for the pages, so both outputs follow one order of blocks and one set of
    // totals.
    walkReport(document, visitor);
    // Closing can fail as well, so success is reported only after it.
    if (!writer.close()) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return true;
}

namespace {

bool printInto(const ReportDocument& document, const QString& printerName, const QString& chosenFile,
               QString* printedFile, QString* error, int copies)
{
    QPrinter printer(QPrinter::HighResolution);
    // There are three ways out: a file the caller chose, a real printer, or a new PDF in the
    // printout folder when the printer cannot be reached. With a chosen file the printer is not
    // asked about at all.
    const bool toFile = !chosenFile.isEmpty() || !canReachPrinter(printerName);
    QString file = chosenFile;
    if (!chosenFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosenFile);
    } else if (toFile) {
        file = uniquePrintFile(document.definition.title.isEmpty()
                                   ? QFileInfo(document.definition.fileName).completeBaseName()
                                   : document.definition.title,
                               error);
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        printer.setPrinterName(printerName);
    }
    printer.setDocName(document.definition.title);
    printer.setPageLayout(pageLayoutOf(document.definition));
    // A file has no copy count of its own; a printer that cannot count copies gets the
    // pages again as well.
    int rounds = std::max(1, copies);
    if (!toFile && rounds > 1) {
        printer.setCopyCount(rounds);
        if (printer.copyCount() == rounds)
            rounds = 1;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = toFile ? QStringLiteral("Cannot write the file %1.").arg(file)
                            : QStringLiteral("Cannot print on %1.").arg(printerName);
        return false;
    }
    for (int round = 0; round < rounds; ++round) {
        // paintReport starts pages only between its own, so the break between two copies has to be
        // made here. Page numbers begin at 1 again in each copy.
        if (round > 0)
            printer.newPage();
        paintReport(document, &printer, &painter);
    }
    painter.end();
    // Stays an empty name when the report went to a real printer, which is how the caller can tell
    // the two apart.
    if (printedFile)
        *printedFile = file;
    return true;
}

} // namespace

bool printDocument(const ReportDocument& document, const QString& printerName, QString* printedFile,
                   QString* error, int copies)
{
    return printInto(document, printerName, QString(), printedFile, error, copies);
}

// `file` must not be empty: printInto reads an empty name as no file chosen and would go on to
// pick a printer or a new file itself.
bool printDocumentToFile(const ReportDocument& document, const QString& file, QString* error)
{
    return printInto(document, QString(), file, nullptr, error, 1);
}

} // namespace platform::report
