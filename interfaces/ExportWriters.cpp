// The export file writers: delimited text and workbooks from a result set, and the
// generic export that runs a call text and picks the writer by the file's extension.

#include "interfaces/ProcedureInterface.h"

#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/UserFiles.h"
#include "platform/VersionInfo.h"
#include "platform/Xlsx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

constexpr int kPauseAfterWrite = 1000; // ms, after a file is closed
constexpr int kWorkbookBlock = 50;     // rows fetched between two looks at the event queue
// Buffered bytes at which writeLine flushes. The line that reaches 65536 is written out with
// everything before it, so a failed write can show up some lines after the one that was buffered.
constexpr qsizetype kFlushAt = 1 << 16;

// Plain runs the values together with nothing between them, Tab puts a tab after every value
// including the last, and Quoted puts the separator only between values.
enum class Layout { Plain, Tab, Quoted };

// Looks at the last three characters of the path, not at a real extension, so the point is not
// checked. "LIST.CSV" and "LIST.INI" both end up as Quoted.
Layout layoutOf(const QString& path)
{
    const QString mode = vb::UCase(vb::Right(path, 3));
    if (mode == u"TXT")
        return Layout::Plain;
    if (mode == u"TAB")
        return Layout::Tab;
    return Layout::Quoted;
}

// `value` in double quotes, each double quote inside it two apostrophes (Quote_Text
// appended in place: a long export builds no text per value).
void appendQuoted(QString& line, const QString& value)
{
    line += u'"';
    // The value is copied only when there is something to replace. The text 5" PIPE comes out as
    // "5'' PIPE", with the outer quotes added here.
    if (value.contains(u'"'))
        line += QString(value).replace(u'"', QStringLiteral("''"));
    else
        line += value;
    line += u'"';
}

// One line of `values` in the layout.
template <class Values, class TextOf>
void appendLine(QString& line, const Values& values, TextOf textOf, Layout layout, const QString& separator)
{
    // Only the Quoted layout consults this flag. It keeps the separator from standing before the
    // first value, and an empty first value still counts as one.
    bool first = true;
    for (const auto& value : values) {
        const QString text = textOf(value);
        switch (layout) {
        case Layout::Plain:
            line += text;
            break;
        case Layout::Tab:
            line += text;
            // The tab ends a value rather than separating two: A and B become A, tab, B, tab. A
            // reader of the file sees the line end right after a tab.
            line += u'\t';
            break;
        case Layout::Quoted:
            if (!first)
                line += separator;
            appendQuoted(line, text);
            break;
        }
        first = false;
    }
}

// Windows-1252: Latin-1 but for the 32 codes from 128, which the run-time maps; what the
// code page lacks becomes "?", as the conversion of a Windows program writes it.
QByteArray toWindows1252(const QString& text)
{
    // Built once, on the first call, and shared by all later ones. It maps a Unicode character
    // back to its byte, the reverse of what vb::Chr answers.
    static const QHash<char16_t, char> high = [] {
        QHash<char16_t, char> map;
        for (int code = 128; code < 160; ++code) {
            const QString c = vb::Chr(code);
            if (!c.isEmpty())
                map.insert(c.at(0).unicode(), char(code));
        }
        return map;
    }();
    QByteArray out;
    // One byte is written for each UTF-16 unit, so the size is known beforehand and the pointer
    // stays inside it. A character stored as a surrogate pair therefore gives two question marks.
    out.resize(text.size());
    char* p = out.data();
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // In these two ranges the byte equals the Unicode value. Everything else goes through the
        // table: the euro sign, U+20AC, is byte 0x80 in Windows-1252, while a character the table
        // lacks falls back to "?".
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            *p++ = char(u);
        else
            *p++ = high.value(u, '?');
    }
    return out;
}

void processEvents()
{
    vb::DoEvents();
}

} // namespace

// ---- shared pieces -------------------------------------------------------------------

namespace interfaces {

// A text is returned as it is; only the other types go through the run-time's conversion. The
// workbook writer also uses this text to compare groups, test for empty cells and measure widths.
QString valueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return vb::CStr(value);
}

// An existing folder answers at once. Otherwise the path must translate to a local one, and mkpath
// also creates the missing parents.
bool makeFolder(const QString& folder)
{
    if (platform::folderExists(folder))
        return true;
    const QString local = platform::localPath(folder);
    return !local.isEmpty() && QDir().mkpath(local);
}

// Unpacks what Rgb_From_Text packs. "183, 222, 232" is 183 + 222 * 256 + 232 * 65536 = 15261367,
// and the three masks give back 183, 222 and 232.
QColor colourFromValue(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ExportTextFile::ExportTextFile() = default;

// Buffered lines still reach the file when the owner leaves early, but the result of this close is
// lost. A caller that must know whether the data was written calls close() itself.
ExportTextFile::~ExportTextFile()
{
    if (file_.isOpen())
        close();
}

bool ExportTextFile::open(const QString& path)
{
    // Clears the error of an earlier use. writeLine refuses every line while an error number is
    // set, so a reused object would otherwise stay blocked.
    reset();
    const QString local = platform::localPath(path);
    const QFileInfo info(local);
    // A path ending in "/" names a folder and no file. Only the parent folder has to exist here;
    // it is not created, so callers run makeFolder first where that is wanted.
    if (local.isEmpty() || local.endsWith(u'/') || !info.absoluteDir().exists()) {
        errorNumber_ = 76;
        error_ = QStringLiteral("Path not found");
        return false;
    }
    path_ = local;
    // The path comes from the client's stored settings: a link or a device planted at its
    // last component is refused, never written through.
    if (!platform::openFileToReplace(&file_, local)) {
        errorNumber_ = 75;
        error_ = QStringLiteral("Path/File access error");
        return false;
    }
    begin();
    return true;
}

bool ExportTextFile::openUserFile(const QString& stem, const QString& suffix, bool replaceEarlier)
{
    reset();
    // A blank path is the sign of failure. The reason has then been put into error_ by the call,
    // so only the number is added below.
    path_ = platform::createUserFile(&file_, QString(), stem, suffix, &error_, replaceEarlier);
    if (path_.isEmpty()) {
        errorNumber_ = 75;
        return false;
    }
    begin();
    return true;
}

void ExportTextFile::reset()
{
    path_.clear();
    // The format is taken once for each file. A change of the global setting while the file is
    // open does not mix two encodings in it.
    format_ = g_nExportFileFormat[0];
    buffer_.clear();
    errorNumber_ = 0;
    error_.clear();
}

void ExportTextFile::begin()
{
    // The byte-order mark goes through the buffer like any line, so it comes first and is written
    // even when no line follows. UTF-8 and Windows-1252 files start without a mark.
    if (format_ == -1)
        buffer_.append("\xFF\xFE", 2);
}

bool ExportTextFile::writeLine(const QString& line)
{
    // The first error sticks: after a failed write, further lines are refused, so no text follows
    // a gap in the file.
    if (!file_.isOpen() || errorNumber_ != 0)
        return false;
    const QString text = line + QStringLiteral("\r\n");
    // Copies the units as they lie in memory, two bytes each, hence size times two. On a
    // little-endian machine this is the order that the mark FF FE announces.
    if (format_ == -1)
        buffer_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    else if (format_ == -2)
        buffer_.append(text.toUtf8());
    else
        buffer_.append(toWindows1252(text));
    return buffer_.size() < kFlushAt || flush();
}

bool ExportTextFile::flush()
{
    // A short write counts as a failure. The second flush pushes out QFile's own buffer, so that
    // an error of the disk shows here and not later.
    if (!buffer_.isEmpty() && (file_.write(buffer_) != buffer_.size() || !file_.flush())) {
        // Every failed write is reported under 61, whatever the cause; the system's own reason
        // follows in the text.
        errorNumber_ = 61;
        error_ = QStringLiteral("Disk full: ") + file_.errorString();
        // The unwritten bytes are dropped and not tried again. The error number stays set and
        // makes close() answer false later.
        buffer_.clear();
        return false;
    }
    buffer_.clear();
    return true;
}

bool ExportTextFile::close()
{
    // Without an open file the answer is the state of the last use: false after a failed open,
    // true when an earlier close went well.
    if (!file_.isOpen())
        return errorNumber_ == 0;
    // The buffer may be empty here, in which case flush() does not touch the file; the second call
    // covers what QFile still holds.
    const bool ok = flush() && file_.flush();
    if (!ok && errorNumber_ == 0) {
        errorNumber_ = 61;
        error_ = QStringLiteral("Disk full: ") + file_.errorString();
    }
    file_.close();
    // The error number is checked as well, because a flush that failed earlier emptied the buffer
    // and the flush above then succeeds with nothing to write.
    return ok && errorNumber_ == 0;
}

long writeValueLines(platform::Recordset& rs, const QString& path, const std::function<void(long)>& progress,
                     QString* error)
{
    ExportTextFile file;
    if (!file.open(path)) {
        if (error)
            *error = file.errorString();
        return -long(file.errorNumber());
    }
    long count = 0;
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    const int fields = rs.FieldCount();
    QString line;
    for (; !rs.Eof(); rs.MoveNext()) {
        line.clear();
        for (int i = 0; i < fields; ++i) {
            // The comma is set before the null test, so a null keeps its place: the text A, a null
            // and the number 5 give "A",,5.
            if (i > 0)
                line += u',';
            const QVariant value = rs.Fields(i);
            if (value.isNull())
                continue;
            // The type decides about the quotes, not the content: the text 12 is quoted, the
            // number 12 is not.
            if (value.typeId() == QMetaType::QString)
                appendQuoted(line, value.toString());
            else
                line += valueText(value);
        }
        // Leaving the loop is enough. The error stays in the file object, close() below answers
        // false, and the caller gets the negated number instead of the count.
        if (!file.writeLine(line))
            break;
        ++count;
        if (progress)
            progress(count);
    }
    if (!file.close()) {
        if (error)
            *error = file.errorString();
        return -long(file.errorNumber());
    }
    return count;
}

} // namespace interfaces

// ---- Quote_Text, ExportCommon ----------------------------------------------------------

QString Quote_Text(const QString& text)
{
    QString quoted;
    appendQuoted(quoted, text);
    return quoted;
}

long ExportCommon(platform::Recordset& rs, const QString& path, long withHeader, const QString& separator,
                  const QString& callerLabel)
{
    // Marks the place reached, for the error log only. The numbers need not be consecutive; 81 to
    // 88 lie inside the row loop.
    int step = 1;
    long rows = 0;
    interfaces::ExportTextFile file;
    // Common exit for a failed write: it logs the step and the file's error and answers 0,
    // whatever number of rows was already written. It captures by reference, so it sees the
    // current step.
    auto failed = [&] {
        Write_Debug_Log(QStringLiteral("ExportCommon"), callerLabel);
        Log_Error(QStringLiteral("ExportCommon : ") + QString::number(step), QString(), file.errorNumber(),
                  file.errorString(), QStringLiteral("ExportCommon"));
        return 0L;
    };

    const int fields = rs.FieldCount();
    step = 3;
    const Layout layout = layoutOf(path);
    step = 4;
    // Only the blank test trims; a separator such as " ; " is used with its spaces.
    const QString sep = vb::Trim(separator).isEmpty() ? QStringLiteral(",") : separator;
    step = 5;
    if (!file.open(path)) {
        framework::NormalCursor normal;
        platform::ui().msgBox(QString::number(file.errorNumber()) + QStringLiteral("\r\n") + file.errorString(),
                              platform::vbCritical, g_sAppTitle);
        return -long(file.errorNumber());
    }
    step = 6;
    {
        framework::WaitCursor busy;
        step = 7;
        // The header depends on the number of fields as well as on the caller's wish, since a
        // single field is written as a raw line.
        if (fields >= 2 && withHeader != 0) {
            QString header;
            appendLine(header, rs.table().columns, [](const QString& name) { return name; }, layout, sep);
            if (!file.writeLine(vb::UCase(header)))
                return failed();
        }
        step = 8;
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        const auto valueText = [](const QVariant& value) { return interfaces::valueText(value); };
        QString line;
        while (!rs.Eof()) {
            step = 81;
            ++rows;
            // Reads the row directly from the table by the cursor's position, used as a zero-based
            // index, so the cursor has to move on only after the line is written.
            const QVariantList& row = rs.table().rows.at(rs.AbsolutePosition());
            line.clear();
            // The layout is bypassed for a single field: no quotes and, in a TAB file, no closing
            // tab either. A procedure can thus deliver finished lines.
            if (fields == 1) {
                step = 85;
                line = interfaces::valueText(row.value(0));
            } else {
                step = 82;
                appendLine(line, row, valueText, layout, sep);
            }
            step = 86;
            if (!file.writeLine(line))
                return failed();
            step = 87;
            rs.MoveNext();
            step = 88;
            processEvents();
        }
        step = 9;
    }
    // Lines still in the buffer are written only now, so a full disk can appear here although
    // every writeLine succeeded. The row count is answered only after this check.
    if (!file.close())
        return failed();
    processEvents();
    platform::pause(kPauseAfterWrite);
    step = 10;
    Write_Debug_Log(QStringLiteral("ExportCommon"), callerLabel);
    return rows;
}

// ---- ExportEXCEL ------------------------------------------------------------------------

namespace {

// One pass of the workbook writer over the result: sheets opened by group, cells written
// with their types, each sheet's columns fitted to what they hold and its title below.
class WorkbookExport {
public:
    // Keeps references to the result and the writer, which must outlive this object. The result
    // needs at least one row, because the analysis reads the split flag from the first;
    // ExportEXCEL checks that beforehand.
    WorkbookExport(platform::Recordset& rs, platform::xlsx::Writer& writer, const QColor& headerColour,
                   const QString& title)
        : rs_(rs), writer_(writer), headerColour_(headerColour), title_(title)
    {
        analyseColumns();
    }

    bool split() const { return split_; }
    // Sheet row, counted from 1 with the header, last filled on the current sheet. After a grouped
    // export that is the OVERALL sheet.
    long row() const { return row_; }
    QString error() const { return error_; }
    int errorNumber() const { return errorNumber_; }

    // One pass over every row. With `splitting` a sheet opens for each change of the
    // group; otherwise one sheet named `sheetName` takes every row.
    bool pass(bool splitting, const QString& sheetName)
    {
        rs_.MoveFirst();
        QString previousGroup;
        bool firstSheet = true;
        int inBlock = 0;
        while (!rs_.Eof()) {
            const QString group = interfaces::valueText(rs_.Fields(0));
            // The flag is needed because a blank first group equals the empty start value. Only a
            // change from the row before is noticed, so rows of one group must stand together; a
            // group that returns later asks for another sheet.
            if (firstSheet || (splitting && group != previousGroup)) {
                firstSheet = false;
                // The sheet name is cut to 25 characters, but the test above compares whole
                // groups. Two groups that agree in their first 25 characters still ask for
                // separate sheets.
                if (!openSheet(splitting ? vb::Left(group, 25) : sheetName))
                    return false;
            }
            if (!writeRow())
                return false;
            previousGroup = group;
            rs_.MoveNext();
            if (++inBlock == kWorkbookBlock) {
                inBlock = 0;
                processEvents();
            }
        }
        processEvents();
        // openSheet finishes each earlier sheet when the next one begins; the last has no
        // successor and is finished here.
        finishSheet();
        return true;
    }

private:
    // Strips the control columns from the right, each optional but expected in the order
    // BKGDCOLOR, GROUPSPLIT, GROUPSEQ. With CLIENT, QTY and all three, last goes from 4 to 1, the
    // split flag is column 3, the colour column 2, and two data columns remain.
    void analyseColumns()
    {
        int last = rs_.FieldCount() - 1;
        auto named = [&](int i, const char* name) {
            // Column 0 is left out of the test, so at least one data column remains whatever its
            // name.
            return i >= 1 && rs_.FieldName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (named(last, "GROUPSEQ"))
            --last;
        if (named(last, "GROUPSPLIT"))
            splitColumn_ = last--;
        if (named(last, "BKGDCOLOR"))
            colourColumn_ = last--;
        dataColumns_ = last + 1;
        rs_.MoveFirst();
        // The first row decides for the whole result; the flags of later rows are not read. Only a
        // capital Y splits.
        split_ = splitColumn_ >= 0 && vb::Trim(interfaces::valueText(rs_.Fields(splitColumn_))) == u"Y";
    }

    bool openSheet(const QString& name)
    {
        // The writer's calls name no sheet, so the widths and title of the previous sheet must be
        // written before a new one is added.
        finishSheet();
        if (writer_.addSheet(name).isEmpty())
            return fail(1004, QStringLiteral("The sheet %1 cannot be added.").arg(name));
        sheetOpen_ = true;
        widths_.fill(0, dataColumns_);
        // row_ counts from 1 as the sheet shows it, while the writer counts from 0. The header is
        // thus row 1 here and index 0 below.
        row_ = 1;
        platform::xlsx::CellFormat header;
        header.background = headerColour_;
        header.bold = true;
        header.fontName = QStringLiteral("Arial");
        header.fontSize = 9;
        for (int i = 0; i < dataColumns_; ++i) {
            const QString name = rs_.FieldName(i);
            writer_.write(0, i, name, header);
            // A heading asks for 1.2 units a character, so a name of ten characters wants 12; data
            // counts one unit a character.
            widths_[i] = std::max(widths_[i], name.size() * 1.2);
        }
        return true;
    }

    bool writeRow()
    {
        // Counted up before writing: the first data row becomes 2 and goes to index 1, just below
        // the header.
        ++row_;
        platform::xlsx::CellFormat fill;
        if (colourColumn_ >= 0) {
            const QString colour = interfaces::valueText(rs_.Fields(colourColumn_));
            if (!vb::Trim(colour).isEmpty()) {
                bool ok = true;
                const QVariant value = Rgb_From_Text(colour, &ok);
                // A colour text that cannot be read stops the whole export, whereas a blank one
                // just leaves the row without a fill.
                if (!ok)
                    return fail(13, QStringLiteral("Type mismatch: the row colour \"%1\" is not red, green, blue.")
                                        .arg(colour));
                fill.background = interfaces::colourFromValue(value.toLongLong());
            }
        }
        for (int i = 0; i < dataColumns_; ++i) {
            const QVariant value = rs_.Fields(i);
            const QString text = interfaces::valueText(value);
            if (!text.isEmpty()) {
                // The value itself is handed over, not its text, so that the writer sees its type.
                // The text serves for the empty test and the width.
                writer_.write(row_ - 1, i, value, fill);
                widths_[i] = std::max(widths_[i], double(text.size()));
            } else if (fill.background.isValid()) {
                // An empty cell is written only for its background, so that the row's colour runs
                // across all data columns without holes.
                writer_.write(row_ - 1, i, QVariant(), fill);
            }
        }
        return true;
    }

    // The columns fitted to their widest entry, then the title two rows below the data.
    void finishSheet()
    {
        // openSheet calls this before the first sheet exists; the flag also keeps a sheet from
        // being finished twice.
        if (!sheetOpen_)
            return;
        sheetOpen_ = false;
        // Two units of margin are added, and the width is capped at 255, the widest column Excel
        // accepts.
        for (int i = 0; i < dataColumns_; ++i)
            writer_.setColumnWidth(i, std::min(255.0, widths_.at(i) + 2));
        // With ten data rows row_ is 11, so the title goes to index 12, which is sheet row 13, and
        // row 12 stays blank. row_ itself is unchanged, so the title does not count in the answer.
        writer_.write(row_ + 1, 0, title_);
    }

    // Answers false every time, so that a caller can record the error and leave in one statement.
    bool fail(int number, const QString& message)
    {
        errorNumber_ = number;
        error_ = message;
        return false;
    }

    platform::Recordset& rs_;
    platform::xlsx::Writer& writer_;
    QColor headerColour_;
    QString title_;
    int dataColumns_ = 0;
    // -1 means that the result has no such column; the same holds for the colour column.
    int splitColumn_ = -1;
    int colourColumn_ = -1;
    bool split_ = false;
    bool sheetOpen_ = false;
    long row_ = 0;
    QList<double> widths_;
    QString error_;
    int errorNumber_ = 0;
};

} // namespace

long ExportEXCEL(platform::Recordset& rs, QString& path)
{
    if (rs.RecordCount() <= 0) {
        Show_Message(QStringLiteral("There is no data to export."), QString(), platform::vbCritical);
        return 0;
    }
    const QString title = QStringLiteral("Generate from ") + platform::versionInfo().productName
                          + QStringLiteral(" at ") + vb::Format(platform::now(), QStringLiteral("General Date"))
                          + u'\r' + QStringLiteral(" By ") + g_oLogin->User_ID();
    // The default is stored in the global setting, so later exports find it there. A text that is
    // filled but unreadable is replaced below for this workbook only.
    if (vb::Trim(g_sExcelTitleColour).isEmpty())
        g_sExcelTitleColour = QString::fromLatin1(interfaces::kDefaultTitleColour);
    bool colourOk = true;
    const QVariant headerValue = Rgb_From_Text(g_sExcelTitleColour, &colourOk);
    const QColor headerColour =
        interfaces::colourFromValue((colourOk ? headerValue : Rgb_From_Text(QString::fromLatin1(
                                                                  interfaces::kDefaultTitleColour)))
                                        .toLongLong());

    // The workbook is written in the .xlsx format: a ".xls" name takes the "x" in the
    // letter case of its extension (".XLS" becomes ".XLSX", as the report export does).
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        path += path.back().isUpper() ? u'X' : u'x';
    else if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");

    long row = 0;
    int errorNumber = 0;
    QString error;
    {
        framework::WaitCursor busy;
        platform::xlsx::Writer writer;
        if (!writer.open(path)) {
            errorNumber = 76;
            error = writer.errorString();
        } else {
            WorkbookExport book(rs, writer, headerColour, title);
            bool ok = book.pass(book.split(), QStringLiteral("DATA"));
            // The second pass goes over the same rows again, this time into one sheet, so a
            // grouped workbook holds each row twice.
            if (ok && book.split())
                ok = book.pass(false, QStringLiteral("OVERALL"));
            row = book.row();
            if (!ok) {
                errorNumber = book.errorNumber();
                // The writer is closed only after successful passes, and its result counts: an
                // error at this point also makes the export fail.
                error = book.error();
            } else if (!writer.close()) {
                errorNumber = 1004;
                error = writer.errorString();
            }
        }
    }
    processEvents();
    platform::pause(kPauseAfterWrite);
    if (errorNumber != 0) {
        Log_Error(QStringLiteral("ExportEXCEL : 9"), path, errorNumber, error, QStringLiteral("ExportEXCEL"));
        return -1;
    }
    return row;
}

// Takes a temporary path. The name with its final extension stays in the local copy, so a caller
// who needs it must pass a variable.
long ExportEXCEL(platform::Recordset& rs, QString&& path)
{
    QString p = std::move(path);
    return ExportEXCEL(rs, p);
}

// ---- ExportGeneric ----------------------------------------------------------------------

namespace {

// A name the user typed that names its own place: a drive ("X:"), a share ("\\") or,
// on this platform, a folder from the root.
bool isFullPath(const QString& name)
{
    // vb::Mid counts from 1, so this looks at the second character, the colon in "C:\OUT.CSV".
    return vb::Mid(name, 2, 1) == u":" || name.startsWith(QLatin1String("\\\\")) || name.startsWith(u'/');
}

// The last three or four characters when a point stands before them.
QString extensionOf(const QString& name)
{
    // The three-letter form is tried first. "A.CSV" gives CSV; for "A.XLSX" the fourth character
    // from the end is X, so the second test finds the point and gives XLSX. "A.GZ" fits neither
    // and gives a blank.
    if (vb::Left(vb::Right(name, 4), 1) == u".")
        return vb::Right(name, 3);
    if (vb::Left(vb::Right(name, 5), 1) == u".")
        return vb::Right(name, 4);
    return QString();
}

// The file's name without its folder and its last extension.
QString baseNameOf(const QString& name)
{
    // Without any slash both searches answer -1, and adding 1 starts at the beginning. Only the
    // last extension goes: "A.B.CSV" becomes "A.B".
    QString base = name.mid(std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/')) + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    return base;
}

} // namespace

bool ExportGeneric(const QString& callText, QString& fileName, bool withHeader, const QString& folder,
                   const QString& separator, const QString& callerLabel)
{
    auto debugLog = [&] {
        Write_Debug_Log(QStringLiteral("ExportGeneric"), callerLabel + QStringLiteral(" (") + callText + u')');
    };
    QString extension = extensionOf(fileName);
    const QString sep = vb::Trim(separator).isEmpty() ? QStringLiteral(",") : separator;
    static const QStringList known{QStringLiteral("XLS"), QStringLiteral("XLSX"), QStringLiteral("CSV"),
                                   QStringLiteral("TXT"), QStringLiteral("TAB"), QStringLiteral("INI")};
    // The unknown ending stays part of the name: "LIST.XML" becomes "LIST.XML.CSV".
    if (!known.contains(vb::UCase(extension))) {
        fileName += QStringLiteral(".CSV");
        extension = QStringLiteral("CSV");
    }
    // A folder in a name that is not a full path is dropped here: "SUB\LIST.CSV" goes into the
    // export folder as LIST.CSV.
    const QString bareName = platform::safeFileName(baseNameOf(fileName) + u'.' + extension);
    QString exportFolder = folder;
    if (vb::Trim(exportFolder).isEmpty())
        exportFolder = g_oLogin->DataPath() + QStringLiteral("\\EXPORT");
    fileName = isFullPath(fileName) ? fileName : platform::joinPath(exportFolder, bareName);
    // The export folder is created even when the file name is a full path outside it, and a
    // failure ends the export before the call text is run.
    if (!interfaces::makeFolder(exportFolder)) {
        debugLog();
        Show_Message(QStringLiteral("Path not found (Msg Code: 76)"), fileName, platform::vbCritical);
        return false;
    }

    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(callText);
    if (!rs) {
        debugLog();
        return false;
    }
    if (rs->RecordCount() <= 0) {
        Show_Message(QStringLiteral("There is no data based on specified parameter."), QStringLiteral("Please review."),
                     platform::vbCritical);
        return false;
    }
    const QString upper = vb::UCase(extension);
    // ExportEXCEL may extend the name, such as ".xls" to ".xlsx". fileName is passed by reference,
    // so the caller receives the path in its final form.
    const long written = upper == u"XLS" || upper == u"XLSX"
                             ? ExportEXCEL(*rs, fileName)
                             : ExportCommon(*rs, fileName, withHeader ? 1 : 0, sep, QStringLiteral("ExportGeneric"));
    rs->Close();
    debugLog();
    // Both writers answer 0 or a negative number on failure. For a workbook the number is a sheet
    // row, at least 2 on success, and not a count of data rows.
    return written > 0;
}
