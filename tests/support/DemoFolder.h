#pragma once
// A program folder holding a demo installation made the way a user makes one: the
// installation tool's "demo" command. For tests that then run the program inside their
// own process, the settings name the installation file whole (the embedded server takes
// a relative file from the running program's folder, which is then the test's), and the
// installation records no program version, so that the version check lets the test's
// program in.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs `<binFolder>/torveka-server demo <folder> <arguments>` with `environment`; false
// with `error` when the tool fails or the folder is not ready for an in-process run.
bool makeDemoFolder(const QString& binFolder, const QString& folder, const QStringList& arguments,
                    const QProcessEnvironment& environment, QString* error);

} // namespace testsupport
