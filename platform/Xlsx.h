#pragma once
// Spreadsheet files in the Office Open XML format (.xlsx): a small writer over
// libxlsxwriter and a reader over minizip and QXmlStreamReader. Reports export through
// them; the spreadsheet exports and imports of the interfaces reuse them.
//
//   platform::xlsx::Writer w;
//   w.open(path); w.addSheet("Stock");
//   w.write(0, 0, "Item", {.bold = true}); w.write(1, 0, 12.5);
//   if (!w.close()) ... w.errorString();
//
//   platform::xlsx::Workbook book;
//   if (platform::xlsx::readWorkbook(path, &book, &error)) book.sheets[0].rows ...

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform::xlsx {

struct CellFormat {
    bool bold = false;
    bool italic = false;
    // An Excel number format ("#,##0.00", "dd mmm yyyy"); empty: general for numbers,
    // "yyyy-mm-dd" for dates, "yyyy-mm-dd hh:mm:ss" for dates with times.
    QString numberFormat;
    Qt::Alignment alignment = {}; // left, right or centre; none: the value's own
    QColor background;            // invalid: none
    QColor fontColour;            // invalid: automatic
    bool topBorder = false;
};

// Writes one workbook. Nothing reaches the disk until close().
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Starts a workbook for `fileName` (a local or Windows path, see Paths.h). An
    // existing file of that name is replaced when the workbook closes.
    bool open(const QString& fileName);
    // Adds a worksheet and makes it the one written to. The name is made valid: the
    // characters []:*?/\ become "_", it is cut to 31 characters, an empty name becomes
    // "Sheet<n>", and a name already used gets " (2)", " (3)" ...; answers the name used.
    QString addSheet(const QString& name);
    // One cell of the current sheet, rows and columns from 0: text, a number, a
    // boolean, a date or a date with time; a null value writes a blank cell (only when
    // it carries a format).
    void write(int row, int column, const QVariant& value, const CellFormat& format = {});
    // Column width in characters of the default font.
    void setColumnWidth(int column, double width);
    // Writes the file; false with errorString() when it could not be written.
    bool close();
    QString errorString() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct Sheet {
    QString name;
    // Rows from the first row of the sheet (row 1 is rows[0]); each row as long as its
    // last filled cell; empty cells are null. Numbers are doubles, texts QString,
    // booleans bool, numbers in a date format QDate (or QDateTime when they carry a
    // time), error cells their text ("#N/A").
    QList<QVariantList> rows;
    QVariant cell(int row, int column) const { return rows.value(row).value(column); }
};

struct Workbook {
    QList<Sheet> sheets; // in the workbook's order
    // The sheet of that name (compared without regard to case); nullptr when none.
    const Sheet* sheet(const QString& name) const;
};

// Reads every worksheet of an .xlsx file; false with `error` for a file that is missing,
// not a zip archive or not a workbook.
bool readWorkbook(const QString& fileName, Workbook* workbook, QString* error = nullptr);

// A column's letters from its number (0 = "A", 26 = "AA") and back (-1 when invalid).
QString columnName(int column);
int columnNumber(const QString& letters);

} // namespace platform::xlsx
