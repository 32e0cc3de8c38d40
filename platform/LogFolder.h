#pragma once
// The user's own folder for the program's logs, and the opening of a log in it so that
// nobody else can read it or steer the writing elsewhere. A log in a folder everyone
// shares could be read by anyone, and a link planted at its name by another user would
// make the program append to any file the user may write.

#include <QString>

class QFile;

namespace platform {

// $XDG_STATE_HOME/torveka, normally ~/.local/state/torveka (on Windows the user's local
// application data folder); no final separator.
QString logFolder();
// Tests and start-up: put another folder in its place (empty returns to the default).
void setLogFolder(const QString& folder);

// Opens `name` in `folder` to append to it. The folder is created when missing, and the
// folders above it that are missing too, readable by the user alone (0700); an existing
// folder of the user's that others may enter is closed to them. Refuses, with `error`:
// a folder or a file that is a symbolic link or belongs to another user, a file with
// other names (hard links) and anything but a plain file. A new file is readable by the
// user alone (0600).
bool openPrivateLog(QFile* file, const QString& folder, const QString& name, QString* error = nullptr);

} // namespace platform
