#pragma once
// The interface module: everything that moves data between the warehouse database and
// the clients' own systems as files.
//
// Writers (ExportWriters.cpp). A stored procedure's result set becomes a file that a
// client's system reads, so the layouts are exact and kept byte for byte:
//   Quote_Text      one value in double quotes (a double quote inside becomes '').
//   ExportCommon    delimited text: the mode follows the path's last three letters (TXT
//                   plain, TAB tab after every value, anything else quoted values joined
//                   by the separator); CR LF after every line; the encoding follows
//                   g_nExportFileFormat[0] (-1 UTF-16LE with BOM, -2 UTF-8, else
//                   Windows-1252).
//   ExportEXCEL     a workbook (.xlsx through platform/Xlsx.h): a sheet per group when
//                   the result asks for it, "OVERALL" after them, control columns
//                   BKGDCOLOR/GROUPSPLIT/GROUPSEQ at the end, the title two rows below
//                   the data.
//   ExportGeneric   runs a call text and writes its result by the file's extension.
//
// Client exports (ClientExports.cpp). A business event of another subsystem reported
// to the client's system as its client parameters (group CLIENT_INTERFACE) say: a file
// in the export folder (mailed to CLIENT_EMAIL_ADDRESS), a request queued on the server
// ("QUEUE") or the work left to the procedure ("CONSOL"):
//   ExportProcedure, iDataExport, Interface_Queue_Insert, PickInProgressAdvice,
//   EmailDeliveryAdvice (delivery advice files and mails of a customer),
//   ExportWaybill (the carrier's waybill file).
//
// Upload workspace (UploadWorkspace.cpp). A text file staged line by line in the
// server's workspace, from where an upload procedure takes it:
//   Load_Upload_Workspace     lines end at CR or CR LF; a lone LF stays in the line.
//   Load_Upload_Workspace_LF  lines end at LF; a CR before it stays in the line.
//
// Utilities (InterfaceUtilities.cpp): Import_Whse_Move_Excel, Msg_Center_Update,
// View_File_Notepad, Rgb_From_Text.
//
// Every routine runs on the calling screen's thread, reports its own failures (message
// boxes, the error log, the server's debug log) and lets the caller go on.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace platform {
class Recordset;
}

// ---- writers -------------------------------------------------------------------------

// `text` in double quotes, each double quote inside it replaced by two apostrophes.
QString Quote_Text(const QString& text);

// Writes the rows of `rs` (from its first row; left at its end) as a delimited text file
// at `path`, replacing one that is there. `withHeader` non-zero writes the upper-cased
// field names first when there are at least two fields; a single field is written raw,
// without quotes or header. A blank `separator` is ",". `callerLabel` goes to the debug
// log only. Answers the data rows written; 0 after a failure (in the error log, under
// "ExportCommon : " and the step reached); the negated error number when the file cannot
// be opened (a box says so).
long ExportCommon(platform::Recordset& rs, const QString& path, long withHeader, const QString& separator,
                  const QString& callerLabel);

// Writes the rows of `rs` as a workbook at `path`, which gains a trailing "x" unless it
// ends in one (the file is in the .xlsx format). Answers the last sheet row that holds
// data (the header is row 1); 0 for a result without rows ("There is no data to
// export."); below 0 after a failure, which the error log holds under "ExportEXCEL : 9".
long ExportEXCEL(platform::Recordset& rs, QString& path);
long ExportEXCEL(platform::Recordset& rs, QString&& path);

// Runs `callText` and writes its result to `fileName` by its extension (XLS and XLSX a
// workbook; TXT, TAB, CSV, INI text; any other name gains ".CSV"). A name that is not a
// full path (drive, share or root) goes into `folder`, blank meaning the EXPORT folder
// under the data folder, which is created when missing. `fileName` receives the path
// written. True when the writer wrote at least one row.
bool ExportGeneric(const QString& callText, QString& fileName, bool withHeader, const QString& folder,
                   const QString& separator, const QString& callerLabel);

// ---- client exports -----------------------------------------------------------------

// The client's export of a business event (`eventKind` "EXPORT RECEIPT",
// "EXPORT_SALESORDER", "EXPORT SALESORDER PICK", "EXPORT DESPATCH", "EXPORT TRX
// MOVEMENT", or a parameter code naming the procedure directly) for a document of up to
// three keys; blank keys are left out of the procedure's arguments. The file is named
// `baseName`, the hour ("YYYYMMDDHH") and the next "EXPORT_INTERFACE" number. True
// when the file was written, queued or handed to the procedure; a failure has been shown.
bool ExportProcedure(const QString& baseName, const QString& eventKind, const QString& client,
                     const QString& key1, const QString& key2, const QString& key3, const QString& callerLabel);

// ExportProcedure with a file name of the caller's (blank: the hour and the next number;
// without an extension the client's), a customer whose own parameter (group
// CUSTOMER_PARAMETER) names the procedure, and workbook output for the extensions XLS and
// XLSX. `fileName` receives the full path.
void iDataExport(QString& fileName, const QString& eventKindOrCode, const QString& client, const QString& customer,
                 const QString& key1, const QString& key2, const QString& key3, const QString& callerLabel);

// Queues the export on the server ("interface_queue_insert").
void Interface_Queue_Insert(const QString& baseName, const QString& eventKind, const QString& client,
                            const QString& key1, const QString& key2, const QString& key3,
                            const QString& callerLabel);

// The pick-in-progress advice of an order: the export named by the client's
// PICK_IN_PROGRESS parameter; nothing when it is blank.
void PickInProgressAdvice(const QString& client, const QString& customer, const QString& order);

// The delivery advice of one delivery order: the delivery e-mail, the customer's advice
// file, and the attachment file with its e-mail (customer parameters DELIVERY_...).
void EmailDeliveryAdvice(const QString& client, const QString& customer, const QString& order,
                         const QString& deliveryOrder);

// The carrier's waybill file of one delivery order (the carrier record's ftp_folder,
// waybill_procedure, separator and file_type); nothing for a carrier without a procedure.
void ExportWaybill(const QString& carrier, const QString& client, const QString& order,
                   const QString& deliveryOrder);

// ---- upload workspace ---------------------------------------------------------------

// Stages `file` in the upload workspace of `owner` for the signed-on user: the clearing
// call, then one line call (owner, kind, line, file, user) for every line of at least two
// characters. True when the file was staged (the clearing call sent); false for a blank
// owner or path and for a file that cannot be opened (which the user is told of, and a
// message-centre entry records), so that a caller does not process the old workspace.
bool Load_Upload_Workspace(const QString& owner, const QString& kind, const QString& file);
// The same, telling `progress` the number of lines sent so far and the file's line count
// after each line.
bool Load_Upload_Workspace(const QString& owner, const QString& kind, const QString& file,
                           const std::function<void(int sent, int lines)>& progress);
bool Load_Upload_Workspace_LF(const QString& owner, const QString& kind, const QString& file);

// ---- utilities ----------------------------------------------------------------------

// Sends each row of the workbook's first sheet (its first row the headings) whose first
// cell is not blank to "whse_move_import": columns 1 to 4, the new warehouse, columns 5
// to 10 and 12 to 14, the user. `path` gains ".xls" unless it ends in ".xls" or ".xlsx"
// (any letter case); the file may hold either workbook format. `rangeName` is not consulted. True
// only when every row went: a file that cannot be read, a workbook without rows and a
// row the server refused (which ends the import) answer false, each with its message.
bool Import_Whse_Move_Excel(QString& path, const QString& rangeName, const QString& newWarehouse);

// A message-centre entry of `kind` for `recipient` (blank: the signed-on user, written
// back), made by the signed-on user.
void Msg_Center_Update(const QString& kind, const QString& message, QString& recipient);
void Msg_Center_Update(const QString& kind, const QString& message, QString&& recipient);

// Shows a text file in the desktop's viewer (the path as one argument).
void View_File_Notepad(const QString& path);

// "r, g, b" as the Windows colour value r + 256 g + 65536 b (a component above 255
// counts as 255); an invalid QVariant for a blank text. A text that is not three whole
// numbers separated by two commas answers an invalid QVariant with `ok` false.
QVariant Rgb_From_Text(const QString& text, bool* ok = nullptr);

namespace interfaces {

// The header colour of workbooks when EXCELWSTITLECOLOR is blank.
inline constexpr const char* kDefaultTitleColour = "183, 222, 232";

// Creates a folder (a Windows or local path) and the folders above it when missing; false
// when it does not exist afterwards. Nothing is shown.
bool makeFolder(const QString& folder);

// A Windows colour value (red in the low byte) as a QColor.
QColor colourFromValue(long value);

// A result-set value as the file writers write it: the run-time's default conversion
// (numbers and dates in the workstation's formats, a null as "").
QString valueText(const QVariant& value);

// A text file in the interface files' format (g_nExportFileFormat[0]: -1 UTF-16LE with a
// byte-order mark, -2 UTF-8, anything else Windows-1252), written line by line with CR LF
// after every line, buffered. The export files and the upload logs use it.
class ExportTextFile {
public:
    ExportTextFile();
    ~ExportTextFile();
    ExportTextFile(const ExportTextFile&) = delete;
    ExportTextFile& operator=(const ExportTextFile&) = delete;

    // Creates or empties the file (a Windows or local path). False with errorNumber()
    // 76 (the folder does not exist) or 75 (it cannot be written) and a description.
    bool open(const QString& path);
    // Creates a new file in the user's own folder (platform/UserFiles.h), named <stem>,
    // a part nobody can foretell and <suffix>; with `replaceEarlier` the files made so
    // before (an earlier session's run log) go first. False with errorNumber() 75 and the
    // reason, which names the folder or file refused.
    bool openUserFile(const QString& stem, const QString& suffix, bool replaceEarlier);
    bool isOpen() const { return file_.isOpen(); }
    // The local path of the file opened.
    QString fileName() const { return path_; }
    // The line and CR LF; false once a write failed.
    bool writeLine(const QString& line);
    // Writes what is buffered (a log that stays open for a screen's life); false when
    // that failed.
    bool flush();
    // Writes what is buffered and closes; false when that failed.
    bool close();
    int errorNumber() const { return errorNumber_; }
    QString errorString() const { return error_; }

private:
    void reset();
    void begin();

    QFile file_;
    QString path_;
    QByteArray buffer_;
    int format_ = 0;
    int errorNumber_ = 0;
    QString error_;
};

// A path's file name (after its last "\\" or "/") and its folder ("" when it has none).
QString fileNamePart(const QString& path);
QString folderPart(const QString& path);

// Moves `source` to `destination`; a file of the destination's name is first moved
// aside to the destination's full name + `suffix` + n, the smallest n from 1 that is
// free, so that the newest file keeps the plain name. False when a move failed.
bool moveKeepingEarlier(const QString& source, const QString& destination, const QString& suffix);

// A file's text as its lines: with `lfEnds` a line ends at LF (a CR before it stays in
// the line), otherwise at CR or CR LF (a lone LF stays in the line). A last line
// without its end is a line; nothing follows the last end.
QStringList splitLines(const QString& text, bool lfEnds);

// Writes every row of `rs` (from its first; left at its end) as comma-separated values
// without a header: a text in double quotes (Quote_Text), any other value as the
// run-time writes it, a null as nothing, no separator after the last column; CR LF after
// each line, in the interface files' format. `progress` hears the count after each
// row. Answers the rows written; when the file cannot be opened, the negated error
// number with `error` its description; -61 (disk full) when writing failed.
long writeValueLines(platform::Recordset& rs, const QString& path, const std::function<void(long)>& progress,
                     QString* error);

// The procedure's name when it may be run: a plain name the server knows; otherwise
// "Stored procedure INVALID. Please contact implementation team." with the name, and "".
QString checkedProcedure(const QString& name);

} // namespace interfaces
