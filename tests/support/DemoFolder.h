#pragma once
// A program folder holding a demo installation made the way a user makes one: the
// installation tool's "demo" command, on either engine (its SQLite file, or a database of
// the tests' PostgreSQL cluster with accounts of its own, since the cluster's roles are
// shared with the tests running beside it). For tests that then run the program inside
// their own process, the settings name the installation file whole (the embedded server
// takes a relative file from the running program's folder, which is then the test's), and
// the installation records no program version, so that the version check lets the test's
// program in.

#include "server/Storage.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class DemoFolder {
public:
    explicit DemoFolder(server::Engine engine);
    // Drops the PostgreSQL database.
    ~DemoFolder();
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

    // Runs `<binFolder>/torveka-server demo <folder> <arguments>` with `environment`; false
    // with `error` when the tool fails or the folder is not ready for an in-process run.
    bool make(const QString& binFolder, const QStringList& arguments, const QProcessEnvironment& environment,
              QString* error);

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    // Our own look at the installation, beside the program.
    std::unique_ptr<server::Db> storage() const;

private:
    server::Engine engine_;
    QTemporaryDir folder_;
    QString database_; // PostgreSQL
    QString target_;   // the file, or an administrator's connection string
};

} // namespace testsupport
