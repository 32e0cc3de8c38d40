// The user group's rights and the tools screen walked on the demo installation with
// ADMIN signed on, as a user walks them: options opened from the menu tree, rows and tabs
// clicked, boxes typed into, buttons clicked; boxes and the notes window answered by
// script. The supervisors' group is granted two customers of the demo client and loses
// a field of the user profile, which its member then finds disabled; a product file is
// checked against the demo client's products and the comparison printed (to PDF); a
// closed receipt is re-opened, its date changed and its confirmation file made again; a
// released order's picks undone; a delivery order's pre-alert mailed.

#include "admin/misc_tools/frmMiscTool.h"
#include "framework/Config.h"
#include "framework/Globals.h"
#include "tests/support/DemoWalk.h"
#include "tests/support/SmtpSink.h"

#include <QFile>
#include <QTemporaryDir>

void torveka_register_admin();

namespace {

using testsupport::settle;

class ToolsEndToEnd : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_admin();
        g_sCurrentClient = QStringLiteral("DEMO");
        ASSERT_TRUE(work.isValid());
        printToPdf(work.path(), QStringLiteral(TORVEKA_REPORTS_DIR));
        showMainWindow();
    }
    void TearDown() override
    {
        g_sCurrentClient.clear();
        DemoWalkTest::TearDown();
    }

    QWidget* openTools() { return openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuUtilityMiscell"), QStringLiteral("frmMiscTool")); }

    // A click on the tool's row of the list.
    void chooseTool(QWidget* screen, const QString& code)
    {
        auto* grid = c<controls::FlexGrid>(screen, "grdMenu");
        for (int row = 1; row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, 1) == code) {
                // The code column is hidden: the user clicks the description.
                testsupport::clickCell(grid, row, 2);
                ASSERT_EQ(qobject_cast<frmMiscTool*>(screen)->toolCode(), code);
                return;
            }
        }
        FAIL() << "the list has no " << code.toStdString();
    }

    QString receipt(const QByteArray& column)
    {
        return installation_->scalar("SELECT " + column + " FROM receipt_header WHERE client = 'DEMO'"
                                     " AND receipt_no = 'RCBOND001'")
            .toString();
    }

    // On the row's first column the user sees.
    void doubleClickRow(controls::FlexGrid* grid, int row)
    {
        int column = 0;
        while (column + 1 < grid->Cols() && grid->columnWidth(column) == 0)
            ++column;
        const QPoint at = testsupport::cellCentre(grid, row, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    static int rowOf(controls::FlexGrid* grid, int column, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, column) == text)
                return row;
        return -1;
    }

    QTemporaryDir work;
};

TEST_P(ToolsEndToEnd, SupervisorsGetTwoCustomersAndLoseAProfileField)
{
    QWidget* groups = openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuAdminGroup"), QStringLiteral("frmUserGroup"));
    ASSERT_TRUE(groups);
    auto* list = c<controls::FlexGrid>(groups, "grdGroup");
    const int supervisors = rowOf(list, 0, QStringLiteral("SUPERVISOR"));
    ASSERT_GT(supervisors, 0);
    clickRow(list, supervisors);
    ASSERT_EQ(text(groups, "txtGroupID"), QStringLiteral("SUPERVISOR"));

    // Two customers of DEMO granted: the client's count follows.
    clickTab(groups, "tabPage", "CUSTOMER");
    auto* clients = c<controls::FlexGrid>(groups, "grdClient");
    const int demo = rowOf(clients, 0, QStringLiteral("DEMO"));
    ASSERT_GT(demo, 0);
    clickRow(clients, demo);
    const int before = clients->TextMatrix(demo, 1).toInt();
    auto* customers = c<controls::FlexGrid>(groups, "grdClientCustomer");
    int granted = 0;
    for (int row = 1; row < customers->Rows() && granted < 2; ++row) {
        if (customers->TextMatrix(row, 0) != u"N")
            continue;
        doubleClickRow(customers, row);
        EXPECT_EQ(customers->TextMatrix(row, 0), QStringLiteral("Y"));
        ++granted;
    }
    ASSERT_EQ(granted, 2);
    EXPECT_EQ(clients->TextMatrix(demo, 1), QString::number(before + 2));
    EXPECT_TRUE(ui().messages().isEmpty()) << ui().messages().first().prompt.toStdString();

    // The user name of the user profile screen withdrawn from the group.
    clickTab(groups, "tabPage", "FIELD ACCESS");
    auto* screens = c<controls::ComboBox>(groups, "cboVBForm");
    for (int i = 0; i <= screens->ListCount() && screens->Text() != u"frmUserProfile"; ++i)
        arrowDown(groups, "cboVBForm");
    ASSERT_EQ(screens->Text(), QStringLiteral("frmUserProfile"));
    auto* fields = c<controls::FlexGrid>(groups, "Grid");
    const int field = rowOf(fields, 1, QStringLiteral("txtUser"));
    ASSERT_GT(field, 0);
    ASSERT_EQ(fields->TextMatrix(field, 0), QStringLiteral("Y"));
    doubleClickRow(fields, field);
    EXPECT_EQ(fields->TextMatrix(field, 0), QStringLiteral("N"));

    // A member of the group opens the user profiles: the field is his to read only.
    signOnAs(QStringLiteral("SUPER01"));
    g_bFieldAccess = true;
    QWidget* profiles =
        openOption(QStringLiteral("mnuAdmin"), QStringLiteral("mnuAdminUsers"), QStringLiteral("frmUserProfile"));
    ASSERT_TRUE(profiles);
    ASSERT_TRUE(c<QWidget>(profiles, "txtUser") && c<QWidget>(profiles, "cboLanguage"));
    EXPECT_FALSE(c<QWidget>(profiles, "txtUser")->isEnabled());
    EXPECT_TRUE(c<QWidget>(profiles, "cboLanguage")->isEnabled());
}

TEST_P(ToolsEndToEnd, AlternateCodesCheckedAndPrinted)
{
    const QString file = QDir(work.path()).filePath(QStringLiteral("other-system.csv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AX-1001,item001,Instant noodles,EA,GENERAL,1,SUP01\r\n"
                "AX-1002,NOSUCH-9,Unknown thing,EA,GENERAL,1,SUP01\r\n"
                "\r\n"
                ",ITEM002,Cooking oil,EA,GENERAL,1,SUP01\r\n");
    }
    QWidget* screen = openTools();
    ASSERT_TRUE(screen);
    chooseTool(screen, QStringLiteral("ALTERNATE_CODE_SYN"));
    ASSERT_TRUE(c<QWidget>(screen, "txtProductFile")->isVisible());
    typeInto(screen, "txtProductFile", file);
    clickButton(screen, "cmdUpdate");
    // No printer here: at most the box that names the PDF.
    for (const auto& message : ui().messages())
        EXPECT_TRUE(message.prompt.startsWith(QLatin1String("No printer could be reached")))
            << message.prompt.toStdString();
    EXPECT_EQ(c<controls::Label>(screen, "lblRecords")->Caption(), QStringLiteral("Processing record   3 ..."));
    const QString printout = lastPrintout(work.path());
    EXPECT_TRUE(printout.contains(QLatin1String("Invalid Alternate Code"))) << printout.toStdString();
    EXPECT_TRUE(printout.contains(QLatin1String("NOSUCH-9"))) << printout.toStdString();
    EXPECT_TRUE(printout.contains(QLatin1String("Item not found for the client")));
    EXPECT_TRUE(printout.contains(QLatin1String("No alternate code")));
    EXPECT_FALSE(printout.contains(QLatin1String("AX-1001"))) << "a line that stands is not listed";
}

TEST_P(ToolsEndToEnd, ReceiptsReopenedRedatedAndTheirFileMadeAgain)
{
    ASSERT_EQ(receipt("status"), QStringLiteral("CLOSED"));
    QWidget* screen = openTools();
    ASSERT_TRUE(screen);

    chooseTool(screen, QStringLiteral("REOPEN_RECEIPT"));
    typeInto(screen, "cboOrder", QStringLiteral("RCBOND001"));
    clickButton(screen, "cmdUpdate");
    EXPECT_EQ(receipt("status"), QStringLiteral("WAITING"));
    ASSERT_FALSE(ui().messages().isEmpty());
    EXPECT_TRUE(text(screen, "cboOrder").isEmpty()) << "emptied once re-opened";

    ui().clear();
    chooseTool(screen, QStringLiteral("DATE_CHANGE"));
    clickTab(screen, "tabInterface", "RECEIPT");
    // The document box reaches the look-up button beside it.
    EXPECT_GE(c<QWidget>(screen, "txtFilePrefix")->width() + c<QWidget>(screen, "cmdOrderHelp")->width() + 2,
              c<QWidget>(screen, "cboOrderNo")->width());
    typeInto(screen, "txtFilePrefix", QStringLiteral("RCBOND001"));
    typeInto(screen, "cboOrderNo", QStringLiteral("20/03/2026"));
    QStringList notes;
    ui().queueModal([&notes](QWidget* window) {
        notes << window->objectName();
        return 0;
    });
    clickButton(screen, "cmdUpdate");
    EXPECT_EQ(notes, QStringList{QStringLiteral("frmPostIt")});
    EXPECT_TRUE(receipt("receipt_date").startsWith(QLatin1String("2026-03-20"))) << receipt("receipt_date").toStdString();
    ASSERT_FALSE(ui().messages().isEmpty());

    // A checked-in receipt's confirmation file made again: said only once the export
    // has made it.
    auto checkedIn = ExecuteSQL(QStringLiteral("receipt_checkin  N'DEMO',  N'RC00000201',  N'ADMIN'"));
    ASSERT_TRUE(checkedIn && checkedIn->Fields(QStringLiteral("sqlstatus")).toInt() == 0);
    ui().clear();
    chooseTool(screen, QStringLiteral("EXPORT_INTERFACE"));
    clickTab(screen, "tabInterface", "RECEIPT");
    EXPECT_GE(c<QWidget>(screen, "txtFilePrefix")->width() + 2, c<QWidget>(screen, "cboOrderNo")->width());
    typeInto(screen, "txtFilePrefix", QStringLiteral("GRN"));
    typeInto(screen, "cboOrderNo", QStringLiteral("RC00000201"));
    clickButton(screen, "cmdUpdate");
    EXPECT_EQ(ui().prompts().filter(QStringLiteral("Interface file created")).size(), 1)
        << ui().prompts().join(u'|').toStdString();
    const QStringList files =
        QDir(QDir(work.path()).filePath(QStringLiteral("EXPORT"))).entryList({QStringLiteral("GRN*")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << QDir(work.path()).entryList().join(u',').toStdString();
}

// A released order taken back to data entry: the notes window first, then the order's
// picks go and the box empties.
TEST_P(ToolsEndToEnd, PickReleaseUndone)
{
    auto released = ExecuteSQL(QStringLiteral(
        "manual_pick_sales_order  N'DEMO',  N'DEMO',  N'SO00000103', NULL,  N'DESP1',  N'ADMIN'"));
    ASSERT_TRUE(released && released->Fields(QStringLiteral("sqlstatus")).toInt() == 0);
    QWidget* screen = openTools();
    ASSERT_TRUE(screen);
    chooseTool(screen, QStringLiteral("UNDO_SO_RELEASE"));
    typeInto(screen, "cboOrder", QStringLiteral("SO00000103"));
    QStringList notes;
    ui().queueModal([&notes](QWidget* window) {
        notes << window->objectName();
        return 0;
    });
    clickButton(screen, "cmdUpdate");
    EXPECT_EQ(notes, QStringList{QStringLiteral("frmPostIt")});
    EXPECT_EQ(installation_->scalar("SELECT status FROM sales_order WHERE client = 'DEMO' AND sales_order = 'SO00000103'")
                  .toString(),
              QStringLiteral("DATA ENTRY"));
    EXPECT_TRUE(text(screen, "cboOrder").isEmpty());
}

// A delivery order's pre-alert mailed to its customer through the installation's mail
// server.
TEST_P(ToolsEndToEnd, PreAlertMailed)
{
    testsupport::SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    Update_Config(QStringLiteral("EMAIL_SMTP_SERVER"), QStringLiteral("SMTP server"), QStringLiteral("127.0.0.1"));
    Update_Config(QStringLiteral("EMAIL_SMTP_PORT"), QStringLiteral("SMTP port"), QString::number(sink.port()));
    installation_->exec("UPDATE client_parameter SET param_value = 'Y' WHERE client = 'DEMO'"
                        " AND param_group = 'EMAIL_PARAMETER' AND param_code = 'EMAIL_ENABLED'");
    const QString order =
        installation_->scalar("SELECT MIN(delivery_order) FROM delivery_order WHERE client = 'DEMO'").toString();
    ASSERT_FALSE(order.isEmpty());
    installation_->exec("UPDATE customer SET email = 'buyer@example.com' WHERE client = 'DEMO' AND customer ="
                        " (SELECT customer FROM delivery_order WHERE client = 'DEMO' AND delivery_order = ?1)",
                        {order});
    QWidget* screen = openTools();
    ASSERT_TRUE(screen);
    chooseTool(screen, QStringLiteral("EMAIL_DO_ASN"));
    typeInto(screen, "cboOrder", order);
    clickButton(screen, "cmdUpdate");
    const QList<testsupport::ReceivedMail> mails = sink.mails();
    ASSERT_EQ(mails.size(), 1) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(mails.first().recipients, QStringList{"buyer@example.com"});
    EXPECT_TRUE(mails.first().subject.contains(order)) << mails.first().subject.toStdString();
}

TORVEKA_ON_BOTH_ENGINES(ToolsEndToEnd);

} // namespace
