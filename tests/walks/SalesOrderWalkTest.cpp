// Walks in real windows of the sales-order screens: the merge screen from its menu key,
// the demo's two orders chosen by double clicks, contact typed, F8 with its three
// questions answered by clicks (merged, released, picks made, the short-supplied alert
// printed), the chosen lines on their tab; the entry screen's delivery ASN button with its questions: the workbook written,
// the customer tag printed; and every sales-order screen and tool from its menu key.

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
        // A line short of stock: the short-supplied alert is printed (a PDF on this desktop).
        answerBox(w, "OK", "Short Supplied Alert");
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
        answerBox(w, "OK", "the report was saved as");
        ASSERT_TRUE(w.waitFor([] { return textOf(kEntry, "txtInvoice") == u"SO00000301"; }, "the order as invoice"));
        EXPECT_TRUE(w.gui([] {
            return QFile::exists(platform::localPath(g_oLogin->DataPath()) + QStringLiteral("/EXPORT/ASNSO00000301.XLSX"));
        }));
        EXPECT_TRUE(w.waitFor([this] { return !newestPrintout().isEmpty(); }, "the tag printed"));
        w.screenshot("so_entry_delivery_asn");
        EXPECT_TRUE(screenInFront(w, kEntry));
    });
}

// Every screen of the sales orders from its menu key: the entry screen with the demo's
// order on each of its pages, each tool it opens (duplication, copy of lines, set codes,
// cartons) seen and closed with Escape, and the merge screen on each of its tabs. No
// message stands in the way and the screen stays in front.
TEST_F(SalesOrderWalk, EverySalesOrderScreenAndTool)
{
    walks::walk([&](Walker& w) {
        auto clickTab = [&](const char* form, const char* strip, const QString& key) {
            const QPoint at = w.gui([&] {
                auto* tabs = control<controls::TabStrip>(form, strip);
                return tabs->mapToGlobal(tabs->tabRect(tabs->Tabs().Item(key)->Index() - 1).center());
            });
            w.hands.click(at);
            w.settle();
            EXPECT_TRUE(w.gui([] { return QApplication::activeModalWidget() == nullptr; }))
                << form << " " << key.toStdString() << ": " << w.messageText().toStdString();
            EXPECT_EQ(w.gui([&] { return control<controls::TabStrip>(form, strip)->SelectedItem()->Key(); }), key);
        };
        auto openTool = [&](const char* button) {
            w.click([button] { return control(kEntry, button); });
            ASSERT_TRUE(w.waitFor(
                [] {
                    QWidget* modal = QApplication::activeModalWidget();
                    return modal && modal->isVisible() && modal->isActiveWindow();
                },
                QString::fromLatin1(button)));
            EXPECT_TRUE(w.messageText().isEmpty()) << button << ": " << w.messageText().toStdString();
            w.screenshot(QStringLiteral("so_tool_") + QString::fromLatin1(button).mid(3).toLower());
            w.key("Escape");
            if (w.gui([] { return QApplication::activeModalWidget() != nullptr; }))
                w.gui([] { QApplication::activeModalWidget()->close(); });
            ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the tool to close"));
        };

        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditSO", kEntry));
        w.click([] { return control(kEntry, "cboOrder"); });
        w.type("SO00000301");
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return textOf(kEntry, "txtStatus") == u"DATA ENTRY"; }, "the demo order"));
        for (const QString& key : tabKeys(w, kEntry, "tabPage")) {
            clickTab(kEntry, "tabPage", key);
            w.screenshot(QStringLiteral("so_entry_") + key.toLower());
        }
        clickTab(kEntry, "tabPage", QStringLiteral("HEADER"));
        openTool("cmdSODuplicate");
        openTool("cmdSODetailCopy");
        clickTab(kEntry, "tabPage", QStringLiteral("DETAIL"));
        for (const QString& key : tabKeys(w, kEntry, "tabAttribute")) {
            clickTab(kEntry, "tabAttribute", key);
            w.screenshot(QStringLiteral("so_entry_line_") + key.toLower());
        }
        clickTab(kEntry, "tabAttribute", QStringLiteral("EXTENSION"));
        openTool("cmdSetcode");
        openTool("cmdCarton");
        EXPECT_EQ(w.gui([] { return activeScreen(); }), kEntry);
        EXPECT_EQ(w.gui([] { return frontScreen(); }), kEntry);

        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuSOMerge", kMerge));
        for (const QString& key : tabKeys(w, kMerge, "tabPage")) {
            clickTab(kMerge, "tabPage", key);
            w.screenshot(QStringLiteral("so_merge_tab_") + key.toLower());
        }
        EXPECT_TRUE(screenInFront(w, kMerge));
    });
}

} // namespace
