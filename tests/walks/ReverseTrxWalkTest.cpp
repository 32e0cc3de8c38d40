// Walks in real windows over the tools screen's reverse transactions on the demo
// installation: a receipt checked in on Goods Receipt, chosen from the reversal's receipt
// look-up with its movements listed, reversed to CANCELLED under the supervisor's
// approval, its pallets out of the stock.

#include "tests/walks/DaySteps.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "platform/Database.h"
#include "server/Storage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QScrollBar>
#include <QMessageBox>

namespace {

using walks::control;
using walks::Walker;

class ReverseTrxWalk : public walks::DaySteps {};

TEST_F(ReverseTrxWalk, CheckedInReceiptReversedLeavesTheStock)
{
    const auto pallets = [this] {
        auto db = folder.storage();
        return db ? db->scalar("SELECT count(*) FROM stock WHERE client = 'DEMO' AND receipt_no = 'RC00000201'").toInt()
                  : -1;
    };
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString password = supervisorGetsAPassword(w);
        ASSERT_FALSE(password.isEmpty());

        // The demo's receipt in data entry, checked in for put-away.
        const QString receipt = QStringLiteral("frmReceipt");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", receipt));
        typeOver(w, receipt, "cboReceiptNo", QStringLiteral("RC00000201"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return walks::textOf(receipt, "txtStatus") == "DATA ENTRY"; }, "the receipt"))
            << acknowledge(w).join(u'|').toStdString();
        checkInForPutAway(w, QStringLiteral("reverse_trx_0_checked_in"));
        if (HasFatalFailure())
            return;
        closeScreen(w, receipt);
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
        // The receipt's look-up offers what the reversal takes: the receipts checked in and
        // not yet put away (this one and the demo's own waiting receipt); what the chosen
        // one's reversal takes out of the receiving bay is listed.
        pickCode(w, "frmMiscTool", "cboRef", QStringLiteral("RC00000201"));
        ASSERT_TRUE(w.waitFor([] { return walks::rowsOf("frmMiscTool", "grdTrx") > 1; }, "the receipt's movements"));
        // Filled, the list still shows its eight columns whole at the opening size: every
        // title (in the grid's font) and every movement's text (in bold, as the row the user
        // picks is drawn) inside its column, all of them inside the list, no sideways bar.
        struct Sight {
            QStringList titles;
            bool inside = false;
            bool bar = true;
            QStringList cut;
            QString said;
        };
        const auto filledSight = [&columnsInSight] {
            auto* grid = control<controls::FlexGrid>("frmMiscTool", "grdTrx");
            Sight sight;
            QFont bold = grid->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
            for (int c = 0; c < grid->Cols(); ++c) {
                if (grid->ColWidth(c) <= 0)
                    continue;
                sight.titles << grid->TextMatrix(0, c);
                const int width = controls::twipsToPixels(grid->ColWidth(c));
                for (int r = 0; r < grid->Rows(); ++r) {
                    const QString text = grid->TextMatrix(r, c).trimmed();
                    const int needs = (r < grid->FixedRows() ? grid->fontMetrics() : metrics).horizontalAdvance(text)
                                      + margins;
                    if (needs > width)
                        sight.cut << QStringLiteral("\"%1\" needs %2 of %3 pixels").arg(text).arg(needs).arg(width);
                }
            }
            sight.inside = grid->horizontalHeader()->length() <= grid->viewport()->width();
            sight.bar = grid->horizontalScrollBar()->isVisible();
            sight.said = columnsInSight() + QStringLiteral(", cut: ") + sight.cut.join(u';');
            return sight;
        };
        const QStringList titles{"Sel",         "Rec Num",     "Movement Type", "Item No",
                                 "Order No",    "Sales Order", "Reference No",  "Qty Moved"};
        const auto filledWhole = [&] {
            const Sight sight = filledSight();
            return sight.titles == titles && sight.inside && !sight.bar && sight.cut.isEmpty();
        };
        if (!w.waitFor(filledWhole, "the movements' columns whole", 5000))
            ADD_FAILURE() << w.gui([&] { return filledSight().said; }).toStdString();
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
        // The supervisor approves; the notes window: a reason ticked, a remark typed, OK;
        // then the question.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the approval"));
        ASSERT_EQ(w.gui([] { return QApplication::activeModalWidget()->objectName(); }), "frmAuthorise");
        approveAsSupervisor(w, password, QStringLiteral("reverse_trx_1_approval"));
        ASSERT_TRUE(w.waitFor([] { return forms::findOpenForm(QStringLiteral("frmPostIt")) != nullptr; }, "the notes window"))
            << acknowledge(w).join(u'|').toStdString();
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
