#pragma once
// The interface routines in tests: a signed-on user, the recording database, a data
// folder of the test's own, the clock at a fixed hour and British formats.

#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Station.h"
#include "platform/UserFiles.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace ifctest {

using testsupport::Response;

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An .xls workbook made by python3-xlwt: the rows of sheet `sheet` as given (a Python
// list of lists, None for an empty cell), then a sheet "Other".
inline bool makeXls(const QString& path, const QString& rowsAsPython, const QString& sheet = QStringLiteral("Moves"))
{
    const QString script = QStringLiteral(
        "import sys, xlwt\n"
        "wb = xlwt.Workbook()\n"
        "s = wb.add_sheet(sys.argv[2])\n"
        "for r, row in enumerate(%1):\n"
        "    for c, v in enumerate(row):\n"
        "        if v is not None: s.write(r, c, v)\n"
        "wb.add_sheet('Other').write(0, 0, 'not read')\n"
        "wb.save(sys.argv[1])\n").arg(rowsAsPython);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path, sheet});
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

// An .xls that crashes FreeXL: a text of the table claims some 1 GB of extra data after
// its characters, which sends the library reading from a wild address. Files like it
// came out of fuzzing the reader; it must end only the reader program.
inline bool makeCrashingXls(const QString& path)
{
    if (!makeXls(path, QStringLiteral("[['\\x00\\x00\\x00\\x40' + 'B' * 20], ['C' * 9000], ['D']]"),
                 QStringLiteral("DATA")))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The first text: 24 characters, compressed (flags 0); flag 0x04 makes its first four
    // characters the length of extra data.
    const qsizetype at = bytes.indexOf(QByteArray("\x18\x00\x00\x00\x00\x00\x40" "BBBB", 11));
    if (at < 0)
        return false;
    bytes[at + 2] = 0x04;
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

using testsupport::flushEvents;

// A result set of text values.
inline platform::ResultTable table(const QStringList& columns, const QList<QVariantList>& rows)
{
    platform::ResultTable t;
    t.columns = columns;
    t.rows = rows;
    return t;
}

// The debug-log call the routines write.
inline QString debugCall(const QString& first, const QString& second)
{
    return QStringLiteral("ins_application_log  N'DEBUG', -1,  N'") + first + QStringLiteral("',  N'") + second
           + QStringLiteral("'");
}

class InterfacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_oLogin->setUser_ID(QStringLiteral("ADMIN"));
        g_oLogin->m_dataPath = dir.path() + QStringLiteral("/Data");
        QDir().mkpath(g_oLogin->m_dataPath);
        g_sClientWarehouse = QStringLiteral("WH01");
        platform::setTestNow(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        platform::setUserFilesFolder(dir.path() + QStringLiteral("/tmp"));
        QDir().mkpath(dir.path() + QStringLiteral("/tmp"));
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void TearDown() override { platform::resetWorkstationLocale(); }

    // A client (or customer) parameter as the server answers it.
    void param(const QString& client, const QString& customer, const QString& group, const QString& code,
               const QString& value)
    {
        db.on(framework::callText(QStringLiteral("client_parameter_tbl_get "), {client, customer, group, code}),
              Response::row({QStringLiteral("param_value")}, {value}));
    }
    void interfaceParam(const QString& code, const QString& value)
    {
        param(QStringLiteral("DEMO"), QString(), QStringLiteral("CLIENT_INTERFACE"), code, value);
    }

    // A grid layout of the server: one column per title.
    void layout(const QString& key, const QStringList& titles)
    {
        QList<QVariantList> rows;
        for (const QString& title : titles)
            rows.append({title, 10, QStringLiteral("L")});
        db.on(QStringLiteral("system_gridtitle_get  N'") + key + u'\'',
              Response::rows({QStringLiteral("col_title"), QStringLiteral("col_width"), QStringLiteral("col_align")}, rows));
    }

    QString data(const QString& name = QString()) const
    {
        return name.isEmpty() ? g_oLogin->m_dataPath : g_oLogin->m_dataPath + u'/' + name;
    }

    QTemporaryDir dir;
    testsupport::RecordingDatabase db;
};

} // namespace ifctest
