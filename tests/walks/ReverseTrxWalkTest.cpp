// Walks in real windows over the tools screen's reverse transactions on the demo
// installation: a checked-in receipt reversed to CANCELLED, its pallets out of the stock.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "platform/Database.h"
#include "server/Storage.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QMessageBox>

namespace {

using walks::control;
using walks::Walker;

class ReverseTrxWalk : public walks::ProgramWalk {};

TEST_F(ReverseTrxWalk, CheckedInReceiptReversedLeavesTheStock)
{
    // The receipt checked in, and the client's reversals without the supervisor's approval.
    {
        auto db = folder.storage();
        ASSERT_TRUE(db);
        db->exec("UPDATE receipt_header SET status = 'DATA ENTRY' WHERE client = 'DEMO' AND receipt_no = 'RC00000201'");
        db->exec("INSERT INTO client_parameter (client, customer, param_group, param_code, param_value)"
                 " VALUES ('DEMO', '', 'CLIENT_PARAMETER', 'REVERSAL_AUTHORISATION', 'N')"
                 " ON CONFLICT (client, customer, param_group, param_code) DO UPDATE SET param_value = 'N'");
    }
    const auto pallets = [this] {
        auto db = folder.storage();
        return db ? db->scalar("SELECT count(*) FROM stock WHERE client = 'DEMO' AND receipt_no = 'RC00000201'").toInt()
                  : -1;
    };
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const int checkedIn = w.gui([] {
            std::unique_ptr<platform::Recordset> rs =
                ExecuteSQL(QStringLiteral("receipt_checkin N'DEMO', N'RC00000201', N'ADMIN'"));
            return rs ? rs->Fields(QStringLiteral("sqlstatus")).toInt() : -9999;
        });
        ASSERT_EQ(checkedIn, 0);
        ASSERT_GT(w.gui(pallets), 0);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuUtilityMiscell", "frmMiscTool"));
        const int tool = w.gui([] { return walks::rowOf("frmMiscTool", "grdMenu", 1, QStringLiteral("REVERSE_TRX")); });
        ASSERT_GT(tool, 0);
        w.clickRow([] { return control<controls::FlexGrid>("frmMiscTool", "grdMenu"); }, tool, 2);
        ASSERT_TRUE(w.waitFor([] { return control("frmMiscTool", "tabTrxType")->isVisible(); }, "the reversal frame"));
        clickTab(w, "frmMiscTool", "tabTrxType", "S");
        // The movement list's columns all in sight at the opening size: every title
        // whole, none reached by scrolling sideways.
        const auto columnsInSight = [] {
            auto* grid = control<controls::FlexGrid>("frmMiscTool", "grdTrx");
            QStringList titles;
            for (int c = 0; c < grid->Cols(); ++c)
                if (grid->ColWidth(c) > 0)
                    titles << grid->TextMatrix(0, c);
            return QStringLiteral("%1 columns (%2), %3 of %4 pixels, sideways bar %5")
                .arg(titles.size())
                .arg(titles.join(u','))
                .arg(grid->horizontalHeader()->length())
                .arg(grid->viewport()->width())
                .arg(grid->horizontalScrollBar()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        };
        const QString sight = w.gui(columnsInSight);
        EXPECT_TRUE(sight.startsWith(QStringLiteral("8 columns (Sel,Rec Num,Movement Type,Item No,Order No,Sales Order,"
                                                    "Reference No,Qty Moved)"))
                    && sight.endsWith(QStringLiteral("sideways bar hidden")))
            << sight.toStdString();
        typeOver(w, "frmMiscTool", "cboRef", QStringLiteral("RC00000201"));
        // The after-status CANCELLED, chosen from its list by the keys.
        w.click([] { return control("frmMiscTool", "cboReversedStatus"); });
        w.settle();
        w.type(QStringLiteral("C"));
        w.key("Return");
        ASSERT_TRUE(w.waitFor(
            [] { return control<controls::ComboBox>("frmMiscTool", "cboReversedStatus")->Text() == "CANCELLED"; },
            "the after-status CANCELLED"));
        w.screenshot("reverse_trx_1_receipt");
        w.click([] { return control("frmMiscTool", "cmdUpdate"); });
        // The notes window: a reason ticked, a remark typed, OK; then the question.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the notes window"));
        w.click([] { return control("frmPostIt", "lstReason"); }, QPoint(10, 8));
        ASSERT_TRUE(w.waitFor([] { return control<controls::ListBox>("frmPostIt", "lstReason")->SelCount() == 1; },
                              "a reason ticked"));
        w.click([] { return control("frmPostIt", "txtRemark"); });
        w.type(QStringLiteral("Checked in twice"));
        w.click([] { return control("frmPostIt", "cmdOK"); });
        ASSERT_TRUE(w.waitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                              "the question"));
        EXPECT_TRUE(w.messageText().startsWith(QStringLiteral("Confirm Reversal"))) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("&Yes"));
        const QStringList said = acknowledge(w);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_FALSE(said.last().contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << said.join(u'|').toStdString();
        EXPECT_EQ(w.gui(pallets), 0) << said.join(u'|').toStdString();
        w.screenshot("reverse_trx_2_reversed");
        EXPECT_TRUE(screenInFront(w, "frmMiscTool"));
    });
}

} // namespace
