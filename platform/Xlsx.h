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
#include <iterator>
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
    QString fontName;             // empty: the workbook's default font
    double fontSize = 0;          // points; 0: the default size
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

// The filled cells of a sheet, kept sparse: memory follows the cells the file holds, not
// the sheet's extent, so one cell in column XFD costs one cell. It reads as a list of
// rows: rows[i] is row i (from 0) up to its last filled cell, empty cells null, made when
// asked for; size() is the last filled row + 1.
class Rows {
public:
    struct Cell {
        int row = 0;
        int column = 0;
        QVariant value;
    };

    qsizetype size() const { return cells_.isEmpty() ? 0 : qsizetype(cells_.last().row) + 1; }
    bool isEmpty() const { return cells_.isEmpty(); }
    QVariantList at(qsizetype row) const;
    QVariantList operator[](qsizetype row) const { return at(row); }
    QVariantList value(qsizetype row) const { return at(row); }
    QVariantList first() const { return at(0); }
    QVariantList last() const { return at(size() - 1); }
    QVariant cell(int row, int column) const;
    // The filled cells in row, then column order.
    const QList<Cell>& cells() const { return cells_; }
    // Fills (or, with a null value, empties) one cell.
    void set(int row, int column, const QVariant& value);

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QVariantList;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QVariantList;
        const_iterator() = default;
        const_iterator(const Rows* rows, qsizetype row) : rows_(rows), row_(row) {}
        QVariantList operator*() const { return rows_->at(row_); }
        const_iterator& operator++() { ++row_; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++row_; return old; }
        bool operator==(const const_iterator& other) const { return row_ == other.row_; }
    private:
        const Rows* rows_ = nullptr;
        qsizetype row_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend class SheetBuilder;
    QList<Cell> cells_;
};

struct Sheet {
    QString name;
    // Numbers are doubles, texts QString, booleans bool, numbers in a date format QDate
    // (or QDateTime when they carry a time), error cells their text ("#N/A").
    Rows rows;
    QVariant cell(int row, int column) const { return rows.cell(row, column); }
};

struct Workbook {
    QList<Sheet> sheets; // in the workbook's order
    // The sheet of that name (compared without regard to case); nullptr when none.
    const Sheet* sheet(const QString& name) const;
};

// What the reader takes on before it refuses a file as too large: the cells of the whole
// workbook (empty ones count, as the file spells them out), the shared texts, and the
// bytes of the parts it unpacks. The defaults hold a sheet of a million rows of a few
// columns; a file a few kilobytes long cannot make the reader use gigabytes or minutes.
struct ReadLimits {
    qint64 cells = 4'000'000;
    qint64 sharedStrings = 4'000'000;
    qint64 unpackedBytes = qint64(512) << 20;
};

// Reads every worksheet of an .xlsx file; false with `error` for a file that is missing,
// not a zip archive, not a workbook, damaged, or beyond `limits`.
bool readWorkbook(const QString& fileName, Workbook* workbook, QString* error = nullptr,
                  const ReadLimits& limits = {});

// A column's letters from its number (0 = "A", 26 = "AA") and back (-1 when invalid).
QString columnName(int column);
int columnNumber(const QString& letters);

} // namespace platform::xlsx
