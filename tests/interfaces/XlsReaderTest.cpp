// The .xls reader out of the program's process: a file that crashes FreeXL, a reader that
// hangs, dies or answers garbage all come back as "The file could not be read: <name>",
// and the screen that asked goes on; the reader runs under its limits; long texts read
// whole.

#include "interfaces/frmWIImport.h"
#include "platform/Xls.h"
#include "tests/interfaces/InterfacesFixture.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace ifctest;

namespace {

// The test main gives every test the real reader and its usual limits again.
class XlsReaderTest : public InterfacesTest {
protected:
    // A stand-in reader: a shell script.
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = data(name);
        writeBytes(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    static QString readError(const QString& file)
    {
        platform::xlsx::Workbook book;
        QString error;
        EXPECT_FALSE(platform::xls::readWorkbook(file, &book, &error));
        EXPECT_TRUE(book.sheets.isEmpty());
        return error;
    }
};

// Texts of every length up to the 32,767 characters a cell holds, narrow and wide, read
// whole; one shared by several cells comes once.
TEST_F(XlsReaderTest, LongTextsReadWhole)
{
    const QString file = data(QStringLiteral("long.xls"));
    ASSERT_TRUE(makeXls(file,
                        QStringLiteral("[['A' * 32767, 'x'], ['B' * 20000], ['\\u03a9' * 9000 + 'end'], ['A' * 32767, 1.5]]"),
                        QStringLiteral("DATA")));
    platform::xlsx::Workbook book;
    QString error;
    ASSERT_TRUE(platform::xls::readWorkbook(file, &book, &error)) << error.toStdString();
    const platform::xlsx::Sheet* sheet = book.sheet(QStringLiteral("DATA"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cell(0, 0).toString(), QString(32767, u'A'));
    EXPECT_EQ(sheet->cell(0, 1).toString(), QStringLiteral("x"));
    EXPECT_EQ(sheet->cell(1, 0).toString(), QString(20000, u'B'));
    EXPECT_EQ(sheet->cell(2, 0).toString(), QString(9000, QChar(0x03A9)) + QStringLiteral("end"));
    EXPECT_EQ(sheet->cell(3, 0).toString(), QString(32767, u'A'));
    EXPECT_EQ(sheet->cell(3, 1), QVariant(1.5));
    EXPECT_EQ(book.sheets.at(1).cell(0, 0), QVariant(QStringLiteral("not read")));
}

// A file that crashes FreeXL ends only the reader program.
TEST_F(XlsReaderTest, AFileThatCrashesFreeXlIsOneThatCouldNotBeRead)
{
    const QString file = data(QStringLiteral("crash.xls"));
    ASSERT_TRUE(makeCrashingXls(file));
    EXPECT_EQ(readError(file), QStringLiteral("The file could not be read: %1").arg(file));
}

// Whatever the reader does wrong, the answer is the same and comes in time: it dies, it
// answers garbage or half an answer, it hangs past the wait.
TEST_F(XlsReaderTest, AReaderThatDiesHangsOrAnswersGarbageGivesTheSameRefusal)
{
    const QString file = data(QStringLiteral("any.xls"));
    ASSERT_TRUE(makeXls(file, QStringLiteral("[['a']]")));
    platform::xls::setReaderLimits({60, 1, qint64(2) << 30});
    const QByteArray cases[] = {
        "kill -SEGV $$\n",
        "printf 'TVXL1\\nS\\377\\377\\377\\377'\n",
        "printf 'TVXL1\\nS\\004\\000\\000\\000DATA'\n",
        "printf 'nonsense'\n",
        "cat >/dev/null; exec sleep 30\n",
    };
    for (const QByteArray& body : cases) {
        SCOPED_TRACE(body.toStdString());
        platform::xls::setReaderProgram(script(QStringLiteral("reader.sh"), body));
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(readError(file), QStringLiteral("The file could not be read: %1").arg(file));
        EXPECT_LT(timer.elapsed(), 10000);
    }
}

// The reader runs under its limits: its processor time, its address space, no core.
TEST_F(XlsReaderTest, TheReaderRunsUnderItsLimits)
{
    const QString file = data(QStringLiteral("any.xls"));
    ASSERT_TRUE(makeXls(file, QStringLiteral("[['a']]")));
    const QString seen = data(QStringLiteral("limits.txt"));
    platform::xls::setReaderLimits({7, 30, qint64(512) << 20});
    // A descriptor of the workstation's that is not closed on exec (as a library or the
    // program that started it may leave) does not reach the reader.
    const int inherited = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(inherited, 0);
    const QByteArray fd = QByteArray::number(inherited);
    platform::xls::setReaderProgram(script(QStringLiteral("reader.sh"),
                                           "{ ulimit -t; ulimit -v; ulimit -c; [ -e /proc/$$/fd/" + fd
                                               + " ] && echo open || echo closed; } > '" + seen.toUtf8() + "'\n"));
    readError(file);
    ::close(inherited);
    QFile limits(seen);
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    EXPECT_EQ(limits.readAll(), QByteArray("7\n524288\n0\nclosed\n"));
}

// On the WI Import screen: the file is refused with the reason, and the next file
// imports as ever.
TEST_F(XlsReaderTest, TheImportScreenGoesOnAfterAFileThatCouldNotBeRead)
{
    db.on(QStringLiteral("validate_wi_import"), Response::status(0));
    db.on(QStringLiteral("validate_procedure"), Response::status(0));
    db.on(QStringLiteral("get_report_procedure  N'WI_IMPORT',  N'STOCK'"),
          Response::row({QStringLiteral("ref_name")}, {QStringLiteral("WI_UPLOAD_STOCK")}));
    db.describe(QStringLiteral("WI_UPLOAD_STOCK"),
                {{QStringLiteral("@RETURN_VALUE"), 4, QStringLiteral("int")},
                 {QStringLiteral("@item_no"), 1, QStringLiteral("varchar")}});
    auto* screen = new frmWIImport;
    screen->Show();
    screen->activate();
    const QString crash = data(QStringLiteral("STOCK_crash.xls"));
    ASSERT_TRUE(makeCrashingXls(crash));
    screen->chooseFile(crash);
    ASSERT_TRUE(screen->prepared());
    ui().clear();
    screen->cmdSave();
    ASSERT_FALSE(ui().prompts().isEmpty());
    EXPECT_TRUE(ui().prompts().first().startsWith(QStringLiteral("Error opening required worksheet.")));
    EXPECT_TRUE(ui().prompts().first().contains(QStringLiteral("The file could not be read: ") + crash));
    EXPECT_EQ(db.count(QStringLiteral("WI_UPLOAD_STOCK")), 0);

    const QString good = data(QStringLiteral("STOCK_good.xls"));
    ASSERT_TRUE(makeXls(good, QStringLiteral("[['ITEM_NO'], ['A1'], ['A2']]"), QStringLiteral("DATA")));
    screen->chooseFile(good);
    ASSERT_TRUE(screen->prepared());
    db.queue(Response::status(0, QStringLiteral("Set")));
    db.queue(Response::status(0, QStringLiteral("Set")));
    screen->cmdSave();
    EXPECT_EQ(db.count(QStringLiteral("WI_UPLOAD_STOCK")), 2);
    screen->Unload();
    flushEvents();
}

} // namespace
