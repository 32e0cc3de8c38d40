#pragma once
// What the tools screen's file imports stand on: a folder for processed and one for
// failed files under the data folder, three run logs, the mover into those folders and
// the comma-separated field reader. Each instance of the screen opens its workspace at
// load and closes it at unload, so the logs hold what happened since it was opened.
//
// The logs live in the user's own folder (platform/UserFiles.h), not in the shared
// temporary folder: nobody else can read them or plant a link at their names.

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

namespace misctools {

class ImportWorkspace {
public:
    // Bits of the warning mask open() answers.
    enum Warning {
        NoDataFolder = 1,   // the data folder is blank or missing: no file folder made
        NoUploadedFolder = 2,
        NoErrorFolder = 4,
        NoLogFolder = 8,    // no log is written while this workspace is open
    };

    ImportWorkspace();
    ~ImportWorkspace();
    ImportWorkspace(const ImportWorkspace&) = delete;
    ImportWorkspace& operator=(const ImportWorkspace&) = delete;

    // `dataPath`: the data folder as the program writes it ("D:\Data"). The logs are
    // emptied and the upload log starts with the session line.
    int open(const QString& dataPath);
    // The session's last line, the logs closed. Nothing when not open.
    void close();

    // One time-stamped line in the log of `kind` ("UPLOAD", "SUCCESS", "ERROR").
    void write(const QString& kind, const QString& message);
    // `path` into the processed ("SUCCESS") or failed ("ERROR") folder; a file of the
    // same name there is moved aside first to <name>_backup<k>, k the first free number.
    // A file that cannot be moved stays.
    void move(const QString& kind, const QString& path);

    // The routines under the names the tools screen's imports use.
    int Open_Import_Workspace(const QString& dataPath) { return open(dataPath); }
    void Write_Import_Log(const QString& kind, const QString& message) { write(kind, message); }
    void Move_Import_File(const QString& kind, const QString& path) { move(kind, path); }

    // The data folder with its final "\" ("" when unusable), the two file folders and the
    // log folder as local paths ("" when not in use), and the path of one log.
    QString dataFolder() const { return dataFolder_; }
    QString uploadedFolder() const { return uploadedFolder_; }
    QString errorFolder() const { return errorFolder_; }
    QString logFolder() const { return logFolder_; }
    QString logPath(const QString& kind) const;

private:
    struct Log;
    Log* logOf(const QString& kind) const;

    QString dataFolder_;
    QString uploadedFolder_;
    QString errorFolder_;
    QString logFolder_;
    std::unique_ptr<Log> upload_;
    std::unique_ptr<Log> success_;
    std::unique_ptr<Log> error_;
};

// "dd Mmm yyyy hh:mm:ssam" (twelve-hour, "am" or "pm" straight after the seconds).
QString importTimeStamp(const QDateTime& at);

// The next field of a comma-separated line from `position` (1 for the first field); the
// position is left just after the comma that ends the field, or beyond the line.
// Blanks before a field are skipped; a quoted field keeps its commas and blanks, two
// double quotes in it stand for one, and what follows its closing quote up to the next
// comma is dropped; a plain field is trimmed of blanks. A field beyond the line is "".
// `endMark` is the reader's working value.
QString Get_Next_Field(long& position, long& endMark, const QString& line);

} // namespace misctools
