// Walks in real windows over the group work areas and the miscellaneous tools: a task
// ticked and a zone granted for the supervisors' group and saved; the consignment number
// of a picked order set through the tools screen; the demo products exported, edited and
// imported; a product file's alternate codes checked and the comparison printed.

#include "tests/walks/ProgramWalk.h"
#include "tests/walks/ScreenCheck.h"
#include "tests/support/WaitLimits.h"

#include "controls/Controls.h"

#include "framework/DatabaseAccess.h"
#include "platform/Database.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using walks::control;
using walks::rowsOf;
using walks::textOf;
using walks::rowOf;
using walks::Walker;

class AdminToolsWalk : public walks::ProgramWalk {};

// Each grant is looked at twice, on the screen before F8 and again after F7, so that a change the
// screen merely shows is told apart from one that was saved.
TEST_F(AdminToolsWalk, SupervisorsTakePicksInAZoneAndAToolSetsAConsignmentNumber)
{
    // An ASSERT_ inside the lambda returns from the lambda alone: it ends the walk's remaining
    // steps, while an EXPECT_ notes the failure and lets the walk go on. Steps that the later ones
    // build on therefore use ASSERT_.
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminGroup", "frmUserGroup"));
        // The row is found by its text in column 0, so the order of the demo's groups does not
        // matter. Data rows start at 1, hence the check for a row above 0 before the click.
        const int supervisors = w.gui([] { return rowOf("frmUserGroup", "grdGroup", 0, "SUPERVISOR"); });
        ASSERT_GT(supervisors, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmUserGroup", "grdGroup"); }, supervisors);
        // The click loads the group, and everything below changes whichever group is loaded, so
        // the walk must not go on to the tabs before its code shows.
        ASSERT_TRUE(w.waitFor([] { return textOf("frmUserGroup", "txtGroupID") == "SUPERVISOR"; }, "the group"));
        clickTab(w, "frmUserGroup", "tabPage", "TASK");
        // On the box itself, as a user ticks it.
        w.click([] { return control("frmUserGroup", "chkTask(1)"); },
                w.gui([] { return QPoint(8, control("frmUserGroup", "chkTask(1)")->height() / 2); }));
        // The tick alone is expected to put 50 in the priority box, before any save; the same 50
        // is looked for after the reload.
        EXPECT_EQ(w.gui([] { return textOf("frmUserGroup", "txtTask(1)"); }), "50");
        // More than one row means the heading and at least one zone, so that row 1 exists for the
        // double-click.
        ASSERT_GT(w.gui([] { return rowsOf("frmUserGroup", "grdStorage"); }), 1);
        w.doubleClickRow([] { return control<controls::FlexGrid>("frmUserGroup", "grdStorage"); }, 1);
        // A question may or may not follow the double-click, so its absence is no failure here.
        // When it does come it has to be answered, since a modal box left open would keep F8 from
        // the screen.
        if (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 1500))
            ASSERT_TRUE(w.answer("&Yes"));
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmUserGroup", "grdStorage")->TextMatrix(1, 0); }),
                  "Y");
        w.screenshot("admin_tools_1_work_areas");
        w.key("F8");
        const QStringList answers = acknowledge(w);
        // Only an answer with "Not saved" in it fails here. Other texts, or no box at all, pass,
        // and it is the reading back below that checks the values.
        EXPECT_TRUE(answers.filter("Not saved").isEmpty()) << answers.join(" | ").toStdString();
        // Read back as the server holds it.
        w.key("F7");
        EXPECT_TRUE(w.waitFor([] { return textOf("frmUserGroup", "txtTask(1)") == "50"; }, "the saved priority"));
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmUserGroup", "grdStorage")->TextMatrix(1, 0); }),
                  "Y");
        closeScreen(w, "frmUserGroup");

        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", "frmMiscTool"));
        // The tool is matched by its code in column 1 but clicked in column 2, where its
        // description stands.
        const int tool = w.gui([] { return rowOf("frmMiscTool", "grdMenu", 1, "SO_CONNOTE"); });
        ASSERT_GT(tool, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, tool, 2);
        // The tool's controls can be typed into only once its frame is shown, so the visible box
        // is the sign to go on.
        ASSERT_TRUE(w.waitFor([] { return control("frmMiscTool", "txtConsignment")->isVisible(); }, "the tool's frame"));
        typeOver(w, "frmMiscTool", "cboOrder", "SO00000201");
        typeOver(w, "frmMiscTool", "txtConsignment", "CN-0001");
        w.screenshot("admin_tools_2_consignment");
        w.click([] { return control("frmMiscTool", "cmdUpdate"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the answer"));
        EXPECT_TRUE(w.messageText().contains("updated to CN-0001")) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("OK"));
        EXPECT_TRUE(screenInFront(w, "frmMiscTool"));
    });
}

// The demo's products exported through the tools screen, one description edited in the
// file, and the file imported: the product changes and the file goes to UPLOADED.
TEST_F(AdminToolsWalk, ProductDataExportedEditedAndImported)
{
    // Declared outside the walk so that the folder outlives every step; it is removed with what is
    // left in it when the test ends.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("products.csv"));
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", "frmMiscTool"));
        const int tool = w.gui([] { return rowOf("frmMiscTool", "grdMenu", 1, "PRODUCT_DATA_SYN"); });
        ASSERT_GT(tool, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, tool, 2);
        // The header box is waited for but not touched: the edit below takes the first line of the
        // file to be a product, not headings.
        ASSERT_TRUE(w.waitFor([] { return control("frmMiscTool", "chkHeader")->isVisible(); }, "the tool's frame"));
        typeOver(w, "frmMiscTool", "cboFileName", file);
        w.screenshot("admin_tools_3_product_data");
        // In this frame cmdUpdate2 exports and cmdUpdate, pressed further down, imports; both use
        // the file name typed above.
        w.click([] { return control("frmMiscTool", "cmdUpdate2"); });
        // The file is opened only after this box has come and been answered, because the box is
        // what tells that the export is complete.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the export's answer"));
        EXPECT_EQ(w.messageText(), QStringLiteral("Data Export Completed."));
        ASSERT_TRUE(w.answer("OK"));

        QFile exported(file);
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        // The bytes are split and later joined on the same character, so all but the edited field
        // goes back as it was, carriage returns and the last line end included: "a\nb\n" gives
        // "a", "b" and an empty piece, and joins to "a\nb\n" again.
        QList<QByteArray> lines = exported.readAll().split('\n');
        exported.close();
        ASSERT_FALSE(lines.isEmpty());
        // This split knows nothing of quotes, so the code and description of the demo's first
        // product have to be free of commas for fields 0 and 1 to be the right ones.
        QList<QByteArray> first = lines[0].split(',');
        // An empty export also stops here: it splits into one empty line, and that into a single
        // field.
        ASSERT_GE(first.size(), 23);
        // Kept exactly as the file has it, with any quotes around it; they are taken off when the
        // product is looked up after the import.
        const QByteArray item = first[0];
        first[1] = "\"Edited by the walk\"";
        lines[0] = first.join(',');
        // Truncate clears the old content first, so that a shorter text leaves no tail of the
        // former one behind.
        ASSERT_TRUE(exported.open(QIODevice::WriteOnly | QIODevice::Truncate));
        exported.write(lines.join('\n'));
        // Closing writes out what is still buffered; the import reads the file by its name and
        // needs it whole on the disk.
        exported.close();

        w.click([] { return control("frmMiscTool", "cmdUpdate"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the import's answer"));
        // Only this part of the message is checked, so the number of products in the demo may
        // change without breaking the walk.
        EXPECT_TRUE(w.messageText().contains(" processed. ")) << w.messageText().toStdString();
        w.screenshot("admin_tools_4_product_import");
        ASSERT_TRUE(w.answer("OK"));
        EXPECT_FALSE(QFile::exists(file)) << "moved to the processed folder";
        // The product is read from the database, not from the file or the screen. Rows are walked
        // until the item matches, with quotes removed from the file's code, so that "A1" in quotes
        // finds A1.
        EXPECT_EQ(w.gui([&] {
                      auto rs = ExecuteSQL(QStringLiteral("demo_export_product_attributes  N'DEMO'"));
                      for (; rs && !rs->Eof(); rs->MoveNext())
                          if (rs->Text(QStringLiteral("item")).toUtf8() == QByteArray(item).replace('"', ""))
                              return rs->Text(QStringLiteral("description"));
                      // No recordset or no matching row ends here, and the empty text makes the
                      // comparison fail.
                      return QString();
                  }),
                  QStringLiteral("Edited by the walk"));
    });
}

// The supervisors' group granted two customers of the demo client (the client's count
// follows) and refused the user name of the user profile screen.
TEST_F(AdminToolsWalk, SupervisorsGetTwoCustomersAndLoseAProfileField)
{
    // This walk does not press F8: it checks what the grids show after each double-click, not what
    // a save would store.
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminGroup", "frmUserGroup"));
        const int supervisors = w.gui([] { return rowOf("frmUserGroup", "grdGroup", 0, "SUPERVISOR"); });
        ASSERT_GT(supervisors, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmUserGroup", "grdGroup"); }, supervisors);
        ASSERT_TRUE(w.waitFor([] { return textOf("frmUserGroup", "txtGroupID") == "SUPERVISOR"; }, "the group"));

        clickTab(w, "frmUserGroup", "tabPage", "CUSTOMER");
        const int demo = w.gui([] { return rowOf("frmUserGroup", "grdClient", 0, "DEMO"); });
        ASSERT_GT(demo, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmUserGroup", "grdClient"); }, demo);
        // The count is taken before the grants so that the check does not depend on how many
        // customers the group starts with; an empty cell counts as 0.
        const int before = w.gui([demo] {
            return control<controls::FlexGrid>("frmUserGroup", "grdClient")->TextMatrix(demo, 1).toInt();
        });
        // Each pass looks afresh for a row still marked N. The wait for Y at its end is what makes
        // the second pass find another customer instead of double-clicking the same one again.
        for (int granted = 0; granted < 2; ++granted) {
            const int row = w.gui([] { return rowOf("frmUserGroup", "grdClientCustomer", 0, "N"); });
            ASSERT_GT(row, 0);
            w.doubleClickRow([] { return control<controls::FlexGrid>("frmUserGroup", "grdClientCustomer"); }, row, 2);
            ASSERT_TRUE(w.waitFor(
                [row] { return control<controls::FlexGrid>("frmUserGroup", "grdClientCustomer")->TextMatrix(row, 0) == "Y"; },
                "the customer granted"));
        }
        // Both grants must show in the client's own row: a count of 3 before has to read 5 now.
        EXPECT_EQ(w.gui([demo] { return control<controls::FlexGrid>("frmUserGroup", "grdClient")->TextMatrix(demo, 1); }),
                  QString::number(before + 2));
        w.screenshot("admin_tools_6_group_customers");

        clickTab(w, "frmUserGroup", "tabPage", "FIELD ACCESS");
        w.click([] { return control("frmUserGroup", "cboVBForm"); });
        w.type("frmUserProfile");
        w.key("Return");
        ASSERT_TRUE(w.waitFor([] { return textOf("frmUserGroup", "cboVBForm") == "frmUserProfile"; }, "the screen"));
        const int field = w.gui([] { return rowOf("frmUserGroup", "Grid", 1, "txtUser"); });
        ASSERT_GT(field, 0);
        // Here the double-click has to end at N, the reverse of the customers' grid, where it went
        // from N to Y.
        w.doubleClickRow([] { return control<controls::FlexGrid>("frmUserGroup", "Grid"); }, field, 1);
        EXPECT_TRUE(w.waitFor(
            [field] { return control<controls::FlexGrid>("frmUserGroup", "Grid")->TextMatrix(field, 0) == "N"; },
            "the field withdrawn"));
        w.screenshot("admin_tools_7_field_access");
        EXPECT_TRUE(screenInFront(w, "frmUserGroup"));
    });
}

// A product file of another system checked against the demo client's products: each line
// staged, then "Invalid Alternate Code.rpt" printed (to PDF here) with the lines that do
// not stand.
TEST_F(AdminToolsWalk, AlternateCodesCheckedAndPrinted)
{
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("other-system.csv"));
    {
        // The inner block closes the file at its end, so both lines are on the disk before the
        // tool is given its name. A failure to open it ends the test before any window is driven.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One line of each kind: item001 is expected to be found among the demo client's products,
        // NOSUCH-9 is not, so the report should list the second line alone.
        f.write("AX-1001,item001,Instant noodles,EA,GENERAL,1,SUP01\r\n"
                "AX-1002,NOSUCH-9,Unknown thing,EA,GENERAL,1,SUP01\r\n");
    }
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", "frmMiscTool"));
        const int tool = w.gui([] { return rowOf("frmMiscTool", "grdMenu", 1, "ALTERNATE_CODE_SYN"); });
        ASSERT_GT(tool, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, tool, 2);
        ASSERT_TRUE(w.waitFor([] { return control("frmMiscTool", "txtProductFile")->isVisible(); }, "the tool's frame"));
        typeOver(w, "frmMiscTool", "txtProductFile", file);
        w.screenshot("admin_tools_5_alternate_codes");
        // The tool's frame shows its text whole.
        EXPECT_EQ(w.gui([] { return walks::checkScreen(forms::findOpenForm(QStringLiteral("frmMiscTool"))); }),
                  QStringList());
        // Noted before the click, so that a printout left by an earlier run cannot be taken for
        // this one.
        const QString before = newestPrintout();
        w.click([] { return control("frmMiscTool", "cmdUpdate"); });
        // No printer here: the box names the PDF the comparison went to.
        const QStringList said = acknowledge(w);
        // Exactly one box is required, and required with ASSERT_, because the next check reads the
        // first entry of the list.
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        const QString printed = newestPrintout();
        // The newest printout must be a new one and also the one the box names; either alone could
        // point to another file.
        ASSERT_TRUE(printed != before && said.first().contains(QFileInfo(printed).fileName())) << printed.toStdString();
        // The counter stays at the last line handled, so 2 tells that both lines of the file were
        // processed, the one that stands included.
        EXPECT_EQ(w.gui([] { return control<controls::Label>("frmMiscTool", "lblRecords")->Caption(); }),
                  "Processing record   2 ...");
        QProcess pdf;
        // The last "-" sends the text to standard output instead of a file, and -layout keeps the
        // words placed as on the page.
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
        testsupport::processFinishes(pdf, 20000);
        const QString report = QString::fromUtf8(pdf.readAllStandardOutput());
        // If the conversion gives no text, this check fails. The next one would pass on an empty
        // report, so it means something only together with this one.
        EXPECT_TRUE(report.contains("NOSUCH-9") && report.contains("Item not found for the client")) << report.toStdString();
        EXPECT_FALSE(report.contains("AX-1001")) << "a line that stands is not listed";
        EXPECT_TRUE(screenInFront(w, "frmMiscTool"));
    });
}

} // namespace
