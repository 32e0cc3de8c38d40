#pragma once
// Files, folders and documents: a folder path created level by level, a folder checked,
// a text file opened for reading line by line, a document handed to the desktop's own
// program, a folder (local, network or web) joined with a file name, and a base folder
// cut off a full path. Paths are written as the program writes them on Windows
// ("D:\Data\Export", "\\server\share\dir", ".\Image"); the path layer (platform/Paths.h)
// turns them into local paths.

#include <QString>

// Creates every missing level of `path`; a missing final "\" is added to the caller's
// text. Levels of a network path start after the server and the share. A level that
// cannot be created shows the reason; false then.
bool Create_Folder_Path(QString& path);
bool Create_Folder_Path(QString&& path);

// `path` when a folder of that name exists, else "" (also for a blank path).
QString Folder_If_Exists(const QString& path);

// Opens an existing, visible text file for reading and answers its file number, which
// framework::readInputLine reads and framework::closeInputFile closes. A missing or
// hidden file shows "Error opening " with the path and the reason, and answers -1.
int Open_Input_File(const QString& path);

// Hands a document to the desktop's own program for it (a text file to the text editor,
// anything else and a web address to the browser's handler): the path goes as one
// argument, never through a shell. Only an existing file or an http(s) address is
// opened; anything else, and a program that cannot be started, is reported. True when
// the document was handed over.
bool Open_Document(const QString& path);

// Opens a document reference stored on the server (a file attachment, a map, a document
// link), which another user may have written: a file only when it lies under the
// installation's data or image folder (the sign-on's DATAPATH and IMAGEPATH; links are
// followed before the check, so a link there to a file elsewhere is refused), and an
// http(s) address only when the user confirms it. Then as Open_Document.
bool Open_Attachment(const QString& path);

// Whether a document reference may be stored, so that Open_Attachment will open it: a
// blank one, an http(s) address, or a file under the installation's data or image folder
// (also one not made yet). Otherwise says so as opening it would, and answers false.
bool Check_Attachment_Path(const QString& path);

// `file` joined to `folder`: a full file path unchanged; a folder that is a drive or
// network path, a local path from the root or one beginning ".\" or "..\" (under the
// program's folder) joined with "\"; a "file://", "http://" or "https://" address, and
// any other text taken as a web server's name ("http://" put in front), joined with "/".
QString Build_Path(const QString& file, const QString& folder);

// `path` without `base` when it begins with base and a separator (exact letter case):
// the separator stays, also in the caller's text. Otherwise unchanged.
QString Strip_Path_Prefix(QString& path, const QString& base);
QString Strip_Path_Prefix(QString&& path, const QString& base);

namespace framework {

// The next line of a file opened by Open_Input_File (CR LF, LF or CR end a line) into
// `line`; false at the end of the file or for a number that is not open.
bool readInputLine(int fileNumber, QString* line);
// True when every line has been read (or the number is not open).
bool atInputEnd(int fileNumber);
// The rest of a file opened by Open_Input_File, decoded as its lines are, for a reader
// with line-end rules of its own; the file is then at its end. "" for a number that is
// not open.
QString readInputRest(int fileNumber);
void closeInputFile(int fileNumber);

} // namespace framework
