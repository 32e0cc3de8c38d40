// Stock maintenance walked as a user walks it, in the main window over the demo
// installation with ADMIN signed on: an adjustment of the drills' line with a reason
// from the reason look-up (one serial number taken off), a relocation of a whole pallet,
// the transfer of part of the drills and their serial number onto a new pallet, Get of
// that pallet where it now stands, and the report of the transfer's reference printed
// to PDF. Keys and clicks go to the real widgets; the stock rows are checked after each
// movement. The screens are kept as screenshots (tests/stock/artifacts in the build).

#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "reports/ReportClass.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "stock/frmStockMaintain.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_stock();

namespace {

using testsupport::scriptedUi;

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The stock rows of a stored pallet: "item qty" each, in line order.
QStringList stockOn(const QString& pallet)
{
    QStringList rows;
    auto rs = ExecuteSQL("exec location_pallet_items  N'WH01', NULL,  N'" + pallet + "',  N'DEMO'");
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << rs->Text(QStringLiteral("item_no")) + u' ' + rs->Text(QStringLiteral("qty_on_hand"));
    return rows;
}

QStringList serialsOn(const QString& line, const QString& shownPallet)
{
    QStringList serials;
    auto rs = ExecuteSQL("item_serial_pallet_get  N'DEMO',  N'ITEM007',  N'" + line + "',  N'" + shownPallet + "'");
    for (; rs && !rs->Eof(); rs->MoveNext())
        serials << rs->Text(QStringLiteral("Serial_No"));
    return serials;
}

class StockEndToEnd : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_stock();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        ASSERT_TRUE(work.isValid());
        platform::setTempFolder(work.path());
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        g_oLogin->m_reportPath = QStringLiteral(TORVEKA_REPORTS_DIR);
        g_oLogin->m_dataPath = work.path();
        runner = reports::createReportRunner();
        main = std::make_unique<frmMain>();
        main->resize(1400, 960);
        main->show();
        settle();
    }
    void TearDown() override
    {
        main.reset();
        settle();
        runner.reset();
        platform::report::setInstalledPrintersForTests(std::nullopt);
        forms::resetRegistry();
    }

    stock::frmStockMaintain* openOption(const char* key, const char* text)
    {
        auto* pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        EXPECT_NE(pane, nullptr);
        pane->MenuOptionCall(QString::fromLatin1(key), QString::fromLatin1(text));
        settle();
        for (QWidget* form : framework::loadedForms()) {
            auto* screen = qobject_cast<stock::frmStockMaintain*>(form);
            if (screen && screen->isVisible() && screen->Tag().endsWith(QString::fromLatin1(key).mid(3)))
                current = screen;
        }
        EXPECT_NE(current, nullptr) << key;
        if (current)
            EXPECT_TRUE(QTest::qWaitForWindowActive(current->window()));
        return current;
    }

    void activate() const
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    // Clicks into a box, types over what it holds, as a user does.
    void type(QWidget* box, const QString& typed) const
    {
        activate();
        QWidget* target = box;
        if (auto* text = qobject_cast<controls::TextBox*>(box))
            target = text->editor();
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, typed);
        settle();
    }

    void key(Qt::Key k) const
    {
        activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : current.data(), k);
        settle();
    }

    void doubleClickRow(controls::FlexGrid* grid, int row) const
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    // The look-up the combo box's button opens is answered with the row of `code`.
    void lookUp(controls::ComboBox* combo, const QString& code) const
    {
        scriptedUi().queueModal([code](QWidget* window) {
            settle();
            auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
            EXPECT_NE(lookup, nullptr);
            if (!lookup || !window->isVisible())
                return 0;
            controls::FlexGrid* grid = lookup->Grid();
            for (int r = 1; r < grid->Rows(); ++r) {
                if (grid->TextMatrix(r, 0) == code) {
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
                    settle();
                    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
                    return 0;
                }
            }
            ADD_FAILURE() << "not listed: " << code.toStdString();
            return 0;
        });
        activate();
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        settle();
    }

    void shot(const char* name) const
    {
        const QString folder = QStringLiteral(TORVEKA_STOCK_ARTIFACTS);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().toImage().save(file));
        std::cout << "Screenshot: " << file.toStdString() << std::endl;
    }

    QTemporaryDir work;
    std::unique_ptr<ReportClass> runner;
    std::unique_ptr<frmMain> main;
    QPointer<stock::frmStockMaintain> current;
};

TEST_F(StockEndToEnd, AdjustRelocateTransferGetAndPrint)
{
    // ---- an adjustment: three drills, one taken off as damaged
    stock::frmStockMaintain* s = openOption("mnuAdjustments", "Stock Adjustment");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cboClient->Text(), "DEMO");
    EXPECT_EQ(QApplication::focusWidget(), s->cboPallet);
    type(s->cboPallet, QStringLiteral("p00000211"));
    key(Qt::Key_Tab);
    EXPECT_EQ(s->cboLocation->Text(), "A-02-02-1");
    key(Qt::Key_F7);
    ASSERT_EQ(s->grdItem->Rows(), 2);
    EXPECT_EQ(s->grdItem->TextMatrix(1, 1), "ITEM007");
    EXPECT_EQ(s->grdDest->Rows(), 4) << "every serial number chosen";
    doubleClickRow(s->grdDest, 3);
    EXPECT_EQ(s->txtLooseQty->Text(), "2");
    lookUp(s->cboReason, QStringLiteral("DAMAGED"));
    EXPECT_EQ(s->cboReason->Text(), "DAMAGED");
    type(s->txtRemark, QStringLiteral("dropped by forklift"));
    scriptedUi().clear();
    key(Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts().size(), 1) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_TRUE(scriptedUi().prompts().value(0).startsWith(QStringLiteral("Stock of ITEM007 on pallet P00000211 "
                                                                          "adjusted to 2 EA.")));
    const QString adjustRef = s->cboDocRef->Text();
    EXPECT_FALSE(adjustRef.isEmpty());
    EXPECT_EQ(stockOn(QStringLiteral("P000002110")), QStringList{"ITEM007 2"});
    const QString drills = s->grdItem->TextMatrix(1, 0);
    EXPECT_EQ(serialsOn(drills, QStringLiteral("P00000211")), (QStringList{"DRL-0001", "DRL-0002"}));
    shot("stock_adjustment.png");
    s->Unload();
    settle();

    // ---- a relocation of the noodles' pallet to an empty location
    s = openOption("mnuTransfer", "Pallet Relocation");
    ASSERT_NE(s, nullptr);
    type(s->cboPallet, QStringLiteral("P00000001"));
    key(Qt::Key_Tab);
    key(Qt::Key_F7);
    EXPECT_EQ(s->cboDestPallet->Text(), "P00000001");
    type(s->cboDestLocation, QStringLiteral("a-01-01-2"));
    scriptedUi().clear();
    key(Qt::Key_F8);
    EXPECT_TRUE(scriptedUi().prompts().value(0).startsWith(QStringLiteral("Pallet P00000001 relocated to WH01 "
                                                                          "A-01-01-2.")))
        << scriptedUi().prompts().join(u'|').toStdString();
    // Save shows the pallet at its new place.
    EXPECT_EQ(s->cboLocation->Text(), "A-01-01-2");
    EXPECT_EQ(s->grdItem->Rows(), 2);
    auto at = ExecuteSQL(QStringLiteral("pallet_location_get  N'WH01',  N'P00000001'"));
    ASSERT_TRUE(at && !at->Eof());
    EXPECT_EQ(at->Text(QStringLiteral("Location")), "A-01-01-2");
    s->Unload();
    settle();

    // ---- one drill and its serial number onto a new pallet
    s = openOption("mnuItemXfr", "Item Transfer");
    ASSERT_NE(s, nullptr);
    type(s->cboPallet, QStringLiteral("P00000211"));
    key(Qt::Key_Tab);
    key(Qt::Key_F7);
    ASSERT_EQ(s->grdDest->Rows(), 3);
    doubleClickRow(s->grdDest, 2);
    EXPECT_EQ(s->txtLooseQty->Text(), "1");
    activate();
    QTest::mouseClick(s->cmdPallet, Qt::LeftButton);
    settle();
    const QString newPallet = s->cboDestPallet->Text();
    EXPECT_FALSE(newPallet.isEmpty());
    type(s->cboDestPallet, newPallet);
    key(Qt::Key_Tab);
    EXPECT_TRUE(s->cboDestLocation->isEnabled()) << "a new pallet stands nowhere yet";
    type(s->cboDestLocation, QStringLiteral("A-02-04-1"));
    scriptedUi().clear();
    key(Qt::Key_F8);
    const QStringList said = scriptedUi().prompts();
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_EQ(said[0], QStringLiteral("Serial Numbers updated\r\r \u2022 DRL-0001"));
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("1 EA of ITEM007 transferred to pallet ") + newPallet));
    const QString transferRef = s->cboDocRef->Text();
    EXPECT_NE(transferRef, "");
    EXPECT_EQ(stockOn(QStringLiteral("P000002110")), QStringList{"ITEM007 1"});
    EXPECT_EQ(stockOn(newPallet + g_sPalletSuffix), QStringList{"ITEM007 1"});

    // ---- Get shows the new pallet where it now stands, with its serial number
    key(Qt::Key_F6);
    type(s->cboPallet, newPallet);
    key(Qt::Key_Tab);
    EXPECT_EQ(s->cboLocation->Text(), "A-02-04-1");
    key(Qt::Key_F7);
    ASSERT_EQ(s->grdItem->Rows(), 2);
    EXPECT_EQ(s->grdItem->TextMatrix(1, 1), "ITEM007");
    ASSERT_EQ(s->grdDest->Rows(), 2);
    EXPECT_EQ(s->grdDest->TextMatrix(1, 0), "DRL-0001");
    shot("item_transfer.png");

    // ---- the transfer's report, printed: no printer here, so a PDF
    scriptedUi().clear();
    s->cboDocRef->setText(transferRef);
    key(Qt::Key_F10);
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    QString pdf;
    for (QDirIterator it(work.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        pdf = it.next();
    ASSERT_FALSE(pdf.isEmpty()) << "no print-out in " << work.path().toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Stock Maintenance Report"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Reference: ") + transferRef)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ITEM007"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(newPallet)) << printed.toStdString();
}

} // namespace
