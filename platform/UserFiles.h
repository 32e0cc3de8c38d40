#pragma once
// The files the program writes for its user (print-outs, the interfaces' run logs, and
// any other scratch file of a screen) live in a folder of that user's own, never in the
// shared temporary folder: there another user of the machine could read them, or plant
// a link at a name the program is about to write so that it writes, or wipes, a file of
// the user's choosing elsewhere.
//
//   QFile file;
//   QString error;
//   if (!platform::createUserFile(&file, "Printouts", "Stock report", ".pdf", &error))
//       Show_Message(error, ...);
//
// The folder (docs/paths.md): under the temporary folder the user named (TEMP, else
// TMPDIR), "torveka-<user number>"; without either, $XDG_RUNTIME_DIR/torveka; else the
// log folder, $XDG_STATE_HOME/torveka. It and its subfolders are the user's alone
// (0700): created so, tightened when looser, and refused when they are a link or belong
// to another user. Files are created new (never over an existing name, never through a
// link), readable by the user alone (0600), under names nobody can foretell.

#include <QString>

class QFile;

namespace platform {

// The user's own folder for the files the program writes for its user; no final
// separator. Not created by this call.
QString userFilesFolder();
// Tests and start-up: put another folder in its place (empty returns to the default).
void setUserFilesFolder(const QString& folder);

// The user's own folder, or its subfolder `subfolder` (one name; empty for the folder
// itself), made ready for writing: created when missing, tightened to 0700. Empty with
// `error` (naming the folder) when it is a link, not a folder, another user's or cannot
// be made.
QString readyUserFolder(const QString& subfolder, QString* error = nullptr);

// Creates a new file in readyUserFolder(subfolder) named <stem>-<8 random letters and
// digits><suffix> (the stem made a safe file name), opens it for writing in `file` and
// answers its path. With `replaceEarlier`, the files of the same stem and suffix made
// before (the run log of an earlier session) are removed first: the newest stands for
// the name. Empty with `error` naming the folder or file.
QString createUserFile(QFile* file, const QString& subfolder, const QString& stem, const QString& suffix,
                       QString* error = nullptr, bool replaceEarlier = false);

// Creates the new file `name` (one path component) in `folder`, which is made the user's
// own as the user's folder is (0700, refused when it is a link or another user's): with
// O_CREAT | O_EXCL | O_NOFOLLOW, readable by the user alone (0600). An existing file or
// link of that name is refused, never written through. The path, or empty with `error`
// (naming the file, and "already exists" for a name taken).
QString createPrivateFile(QFile* file, const QString& folder, const QString& name, QString* error = nullptr);

// Opens `path` to write it anew, as an export the user named is written: a plain file,
// made when missing with the user's umask, emptied when present; never through a link
// at its last component, never a device or a pipe (both refused). False with `error`.
bool openFileToReplace(QFile* file, const QString& path, QString* error = nullptr);

// Reads a file the program is told to read whole (a certificate, a key): only a plain
// file (a link to one is followed) of fewer than `limit` bytes; a device, a pipe, a
// folder or a larger file is refused with `error`, and nothing past `limit` is read.
inline constexpr qint64 kSmallFileLimit = 1024 * 1024;
bool readSmallFile(const QString& path, QByteArray* out, QString* error = nullptr, qint64 limit = kSmallFileLimit);

namespace detail {
#ifndef Q_OS_WIN
// Opens `folder` for the user alone: creates what is missing of it (0700), refuses a
// link, anything but a folder and another user's folder, and closes an own folder that
// others may enter. The descriptor (O_DIRECTORY), or -1 with `error`.
int openPrivateFolder(const QString& folder, QString* error);
#endif
} // namespace detail

} // namespace platform
