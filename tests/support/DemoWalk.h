#pragma once
// Walking through screens of the demo installation as a user does: the main window with
// its menu pane, options opened by a click on their node, boxes typed into, lists chosen
// with the arrow keys, tabs and grid rows clicked and function keys pressed; message
// boxes and dialogs answered by script.

#include "tests/support/Widgets.h"
#include "controls/Controls.h"
#include "framework/Cipher.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Lookup.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "platform/Station.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "reports/ReportClass.h"
#include "server/procedures/SignOn.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/LedgerAudit.h"
#include "tests/support/Printouts.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"
#include "tests/support/WaitLimits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

void torveka_register_shell();
void torveka_register_lookups();

namespace testsupport {

inline void settle() { flushEvents(); }

class DemoWalkTest : public ServerTest {
protected:
    // The program of `module` ("CRM", "AMI") with the title it shows, on a Monday.
    void startProgram(const QString& module, const QString& title)
    {
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        vb::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        g_sAppModule = module;
        g_sAppTitle = title;
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sDateFormat = QStringLiteral("Short Date");
        g_sDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:mm");
        g_sNumericFormat = QStringLiteral("Standard");
        g_sCurrencyFormat = QStringLiteral("Standard");
        g_dGSTPercent = 6;
    }

    // The main window, once the subsystem has registered its forms.
    void showMainWindow()
    {
        if (IsSkipped() || HasFatalFailure())
            return;
        main = std::make_unique<frmMain>();
        main->resize(1500, 1000);
        main->show();
        pane = qobject_cast<frmMenuLogo*>(main->menuPane());
        ASSERT_TRUE(pane);
        main->Grant_User_Access();
        settle();
    }

    // Approvals on, with the supervisor SUPER, who approves with the password SECRET1; a
    // settings file in `folder` as an earlier installation wrote it, with a filler of its
    // own, which the cipher does not use (the program's is). TearDown puts the settings
    // file back.
    void addSupervisor(const QString& folder)
    {
        // A skipped engine has no installation to add him to.
        if (IsSkipped() || HasFatalFailure())
            return;
        g_oLogin->m_authorisationLevel = 1;
        savedIniFile_ = g_sIniFile;
        g_sIniFile = QDir(folder).filePath(QStringLiteral("TORVEKAWMS.INI"));
        QFile ini(g_sIniFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SECURITY]\nCIPHER_FILLER=Qx7#kP2m@Vz9!rT4\n");
        ini.close();
        ASSERT_TRUE(installation_->exec("INSERT INTO app_user (user_id, user_name, user_group, language)"
                                        " VALUES ('SUPER', 'Supervisor', 'SYSADMIN', 'TORVEKA')"));
        QString error;
        ASSERT_TRUE(server::procedures::setUserPassword(installation_->target(), QStringLiteral("SUPER"),
                                                        Cipher_Text(QStringLiteral("SUPER"), QStringLiteral("SECRET1")),
                                                        &error))
            << error.toStdString();
        supervisorAdded_ = true;
    }

    // The next approval dialog: the supervisor types his ID and password and presses OK.
    static void approveBySupervisor()
    {
        ui().queueModal([](QWidget* dialog) {
            QTest::keyClicks(controls::ctl<controls::TextBox>(dialog, QStringLiteral("txtAuthoriser"))->editor(), "super");
            QTest::keyClicks(controls::ctl<controls::TextBox>(dialog, QStringLiteral("txtPswd"))->editor(), "SECRET1");
            QTest::mouseClick(controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
            return 0;
        });
    }

    // The walk's print-outs go to PDF files under `folder` (there is no printer here), with
    // the report definitions of `reportsFolder`, through the program's report runner.
    void printToPdf(const QString& folder, const QString& reportsFolder)
    {
        platform::setUserFilesFolder(folder);
        platform::report::setInstalledPrintersForTests(QList<platform::report::PrinterInfo>{});
        g_oLogin->m_reportPath = reportsFolder;
        g_oLogin->m_dataPath = folder;
        reportRunner_ = reports::createReportRunner();
    }

    // The text of the newest print-out under `folder` (as pdftotext lays it out); empty
    // when there is none.
    static QString lastPrintout(const QString& folder)
    {
        const QString pdf = newestPdf(folder);
        return pdf.isEmpty() ? QString() : printoutText(pdf);
    }

    // The text of one print-out, as pdftotext lays it out.
    static QString printoutText(const QString& pdf)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        testsupport::processFinishes(text, 20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    void TearDown() override
    {
        // Every walk ends with the stock ledger's audit: whatever road it took leaves
        // stock, documents, tasks and movements agreeing.
        if (installation_ && !IsSkipped()) {
            const std::unique_ptr<server::Db> db = installation_->storage();
            EXPECT_TRUE(ledgerAgrees(*db, QStringLiteral("after the walk")));
        }
        // A preview left open would outlive the report runner it shows.
        if (reportRunner_ && g_oReport && platform::report::isReportWindow(g_oReport->Report_Window()))
            platform::report::destroyReportWindow(g_oReport->Report_Window());
        if (supervisorAdded_) {
            g_oLogin->m_authorisationLevel = 0;
            g_sIniFile = savedIniFile_;
            supervisorAdded_ = false;
        }
        main.reset();
        settle();
        if (reportRunner_) {
            reportRunner_.reset();
            platform::report::setInstalledPrintersForTests(std::nullopt);
        }
        forms::resetRegistry();
        platform::resetWorkstationLocale();
    }

    // The next look-up is answered with the row whose first column is `code`.
    static void answerLookUp(const QString& code)
    {
        ui().queueModal([code](QWidget* window) {
            settle();
            auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
            controls::FlexGrid* grid = lookup ? lookup->Grid() : nullptr;
            int row = -1;
            for (int r = 1; grid && row < 0 && r < grid->Rows(); ++r)
                if (grid->TextMatrix(r, 0) == code)
                    row = r;
            EXPECT_GT(row, 0) << "not listed: " << code.toStdString();
            if (row > 0) {
                const QModelIndex cell = grid->model()->index(row, 0);
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                settle();
                QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
            }
            return 0;
        });
    }

    static ScriptedUi& ui() { return scriptedUi(); }

    // Opens a menu option as the user does: the top-level menu, then a click on its
    // node; answers the open form `formName`.
    QWidget* openOption(const QString& topMenu, const QString& menuKey, const QString& formName)
    {
        main->topMenu(topMenu)->trigger();
        settle();
        controls::TreeView* tree = pane->tvwMenu();
        for (int i = 1; i <= tree->Nodes().Count(); ++i) {
            controls::Node* node = tree->Nodes().Item(i);
            if (node->Key().endsWith(u'~' + menuKey)) {
                tree->scrollToItem(node->item());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->item()).center());
                settle();
                return forms::findOpenForm(formName);
            }
        }
        return nullptr;
    }

    template <class T = QWidget>
    T* c(QWidget* form, const char* name) const
    {
        return controls::ctl<T>(form, QString::fromLatin1(name));
    }

    // Clicks into a box and types, as the keyboard does.
    void typeInto(QWidget* form, const char* name, const QString& text)
    {
        QWidget* box = controls::findControl(form, QString::fromLatin1(name));
        // A text box types into its editor; a combo box takes the keys itself and hands
        // them to its edit field, which its focus stands for.
        QWidget* editor = box;
        QWidget* clicked = box;
        if (auto* t = qobject_cast<controls::TextBox*>(box))
            editor = clicked = t->editor();
        else if (auto* combo = qobject_cast<controls::ComboBox*>(box); combo && combo->lineEdit())
            clicked = combo->lineEdit();
        QTest::mouseClick(clicked, Qt::LeftButton);
        QTest::keyClicks(editor, text);
        settle();
    }

    // Types over what a box holds, as a user who selects its text first (Ctrl+A) does.
    void typeOver(QWidget* form, const char* name, const QString& text)
    {
        QWidget* box = controls::findControl(form, QString::fromLatin1(name));
        QWidget* editor = box;
        if (auto* t = qobject_cast<controls::TextBox*>(box))
            editor = t->editor();
        else if (auto* combo = qobject_cast<controls::ComboBox*>(box); combo && combo->lineEdit())
            editor = combo->lineEdit();
        QTest::mouseClick(editor, Qt::LeftButton);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        settle();
    }

    // Chooses the list's n-th item with the arrow key.
    void arrowDown(QWidget* form, const char* name, int times = 1)
    {
        QWidget* list = controls::findControl(form, QString::fromLatin1(name));
        list->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        settle();
    }

    void press(QWidget* form, Qt::Key key)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && form->isAncestorOf(focused) ? focused : form, key);
        settle();
    }

    void clickTab(QWidget* form, const char* strip, const char* key)
    {
        auto* tabs = c<controls::TabStrip>(form, strip);
        const int index = tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabArea(index).center());
        settle();
    }

    // A click on the row's first movable cell; the press and the release reach the grid
    // as separate events (postClick).
    void clickRow(controls::FlexGrid* grid, int row)
    {
        postClick(grid->viewport(), cellCentre(grid, row, grid->FixedCols()));
        settle();
    }

    void clickButton(QWidget* form, const char* name)
    {
        QTest::mouseClick(c<QWidget>(form, name), Qt::LeftButton);
        settle();
    }

    // Opens a combo box's list with a click on its arrow, as the mouse does.
    void dropDown(QWidget* form, const char* name)
    {
        auto* combo = c<controls::ComboBox>(form, name);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        settle();
    }

    // Ticks a date picker that may hold no date, as its tick box is clicked.
    void tick(QWidget* form, const char* picker)
    {
        QTest::mouseClick(c<controls::DTPicker>(form, picker)->findChild<QCheckBox*>(), Qt::LeftButton);
        settle();
    }

    QString text(QWidget* form, const char* name) const
    {
        return controls::text(controls::findControl(form, QString::fromLatin1(name)));
    }

    // One value of the first row of a call on the demo installation.
    QString server(const QString& call, const QString& column)
    {
        auto rs = ExecuteSQL(call);
        return rs && !rs->Eof() ? rs->Text(column) : QStringLiteral("<no row>");
    }

    std::unique_ptr<frmMain> main;
    frmMenuLogo* pane = nullptr;

private:
    QString savedIniFile_;
    bool supervisorAdded_ = false;
    std::unique_ptr<ReportClass> reportRunner_;
};

} // namespace testsupport
