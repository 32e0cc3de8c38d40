#pragma once

#include <QString>

namespace platform {

// A file a setting names: a relative path is taken from the program's folder, and
// backslashes (settings written on Windows) are accepted.
QString programRelativePath(const QString& value);

} // namespace platform
