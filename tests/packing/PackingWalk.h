#pragma once
// The packing screens on the demo installation, driven as a user drives them: the demo
// program with client DEMO of warehouse WH01 current, the report runner printing to PDF
// (no printer is installed here), and the main window's tool bar.

#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "tests/support/DemoWalk.h"

#include <QDir>
#include <QTemporaryDir>

void torveka_register_packing();

namespace packingtest {

class PackingWalkTest : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_packing();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }

    void toolBar(const char* name)
    {
        QWidget* button = mainWindowChild(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::settle();
    }

    // The PDF files printed so far whose names start with `title`.
    static QStringList printed(const QString& title)
    {
        const QDir printouts(platform::localPath(platform::report::printOutFolder()));
        QStringList files;
        for (const QString& name : printouts.entryList({title + QStringLiteral("*.pdf")}, QDir::Files))
            files << printouts.filePath(name);
        return files;
    }

    QTemporaryDir work;
};

} // namespace packingtest
