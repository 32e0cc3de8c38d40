// Walks in real windows of the sales-order screens: the merge screen from its menu key,
// the demo's two orders chosen by double clicks, contact typed, F8 with its three
// questions answered by clicks (merged, released, picks made), the chosen lines on their
// tab; and the entry screen's delivery ASN button with its questions: the workbook
// written, the customer tag printed.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/GridColour.h"
#include "framework/LoginClass.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

using walks::control;
using walks::Walker;

constexpr const char* kMerge = "frmSOMerge";
constexpr const char* kEntry = "frmSOEntry";

controls::FlexGrid* planGrid()
{
    return control<controls::FlexGrid>(kMerge, "grdPlan");
}

QString textOf(const char* form, const char* name)
{
    return controls::text(control(form, name));
}

// Answers the message box standing in front with `caption`, after it shows `expected`
// (when given).
void answerBox(Walker& w, const QString& caption, const QString& expected = QString())
{
    ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "a message box"));
    if (!expected.isEmpty())
        EXPECT_TRUE(w.messageText().contains(expected)) << w.messageText().toStdString();
    EXPECT_TRUE(w.answer(caption)) << w.messageText().toStdString();
}

class SalesOrderWalk : public walks::ProgramWalk {};

TEST_F(SalesOrderWalk, TwoOrdersMergedReleasedAndPickedByMouseAndKeys)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuSOMerge", kMerge));
        ASSERT_TRUE(screenInFront(w, kMerge));
        ASSERT_TRUE(w.waitFor([] { return planGrid() && planGrid()->Rows() > 2; }, "the plans"));
        w.screenshot("so_merge_plans");
        for (const char* order : {"SO00000301", "SO00000302"}) {
            const int row = w.gui([order] { return int(Grid_Find_Row(QString::fromLatin1(order), *planGrid(), 2)); });
            ASSERT_GT(row, 0) << order;
            const QPoint at = w.gui([row] { return walks::cellPoint(planGrid(), row, 2); });
            w.hands.doubleClick(at);
            w.settle();
            if (QString::fromLatin1(order) == u"SO00000301")
                answerBox(w, "&Yes", "Create new merged order?");
            ASSERT_TRUE(w.waitFor([row] { return planGrid()->TextMatrix(row, 0) == u"Y"; }, "the order chosen"));
        }
        const QString merge = w.gui([] { return textOf(kMerge, "cboMergeOrder"); });
        ASSERT_FALSE(merge.isEmpty());
        EXPECT_EQ(w.gui([] { return textOf(kMerge, "cboCustomer"); }), "CUST02");
        EXPECT_FALSE(w.gui([] { return textOf(kMerge, "txtDlvr_to"); }).isEmpty()) << "the address filled";
        w.click([] { return control(kMerge, "txtContact"); });
        w.type("Siti");
        w.screenshot("so_merge_chosen");
        w.key("F8");
        answerBox(w, "&Yes", "Merge selected orders. Proceed?");
        answerBox(w, "OK");
        answerBox(w, "&Yes", "Release Merged Order for Picking?");
        answerBox(w, "OK");
        answerBox(w, "&Yes", "Generate Pick Tasks Now?");
        answerBox(w, "OK");
        ASSERT_TRUE(w.waitFor([] { return textOf(kMerge, "txtStatus") == u"PICKING"; }, "the merged order picking"));
        EXPECT_TRUE(screenInFront(w, kMerge));
        w.screenshot("so_merge_picked");

        // The other tabs show the merged order's lines.
        const QPoint selected = w.gui([] {
            auto* tabs = control<controls::TabStrip>(kMerge, "tabPage");
            return tabs->tabRect(2).center();
        });
        w.click([] { return control(kMerge, "tabPage"); }, selected);
        ASSERT_TRUE(w.waitFor([] { return control<controls::FlexGrid>(kMerge, "grdDetail")->Rows() == 5; },
                              "the four merged lines"));
        w.screenshot("so_merge_selected_details");
    });
}

TEST_F(SalesOrderWalk, TheDeliveryAsnIsWrittenAndTheTagPrinted)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditSO", kEntry));
        w.click([] { return control(kEntry, "cboOrder"); });
        w.type("SO00000301");
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return textOf(kEntry, "txtStatus") == u"DATA ENTRY"; }, "the order"));
        w.screenshot("so_entry_order");
        // CUST02 takes its notice as a workbook; no mail, the tag printed.
        w.click([] { return control(kEntry, "cmdDliveryASNFile"); });
        answerBox(w, "&No", "Email Delivery ASN?");
        answerBox(w, "&Yes", "Print Customer Tag?");
        answerBox(w, "&No", "Preview?");
        // The walk's desktop has no printer: the tag goes to a PDF, and the box says so.
        answerBox(w, "OK", "saved as a PDF file");
        ASSERT_TRUE(w.waitFor([] { return textOf(kEntry, "txtInvoice") == u"SO00000301"; }, "the order as invoice"));
        EXPECT_TRUE(w.gui([] {
            return QFile::exists(platform::localPath(g_oLogin->DataPath()) + QStringLiteral("/EXPORT/ASNSO00000301.XLSX"));
        }));
        EXPECT_TRUE(w.waitFor([this] { return !newestPrintout().isEmpty(); }, "the tag printed"));
        w.screenshot("so_entry_delivery_asn");
        EXPECT_TRUE(screenInFront(w, kEntry));
    });
}

} // namespace
