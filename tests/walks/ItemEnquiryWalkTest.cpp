// Walks in real windows: the item enquiry opened from the menu, an item typed, its stock
// status drilled into, and every option of the strip down its side clicked where the
// user sees it; the screen stays in front and answers each click.

#include "tests/walks/ProgramWalk.h"

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"

namespace {

using walks::control;
using walks::Walker;

class ItemEnquiryWalk : public walks::ProgramWalk {};

TEST_F(ItemEnquiryWalk, EveryOptionOfTheStripAnswersItsClick)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuInquiry", "mnuQryItems", "frmQueryItem"));
        typeOver(w, "frmQueryItem", "cboItemNo", QStringLiteral("JACKET-01"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] {
            auto* grid = control<controls::FlexGrid>("frmQueryItem", "Grid");
            return grid && grid->Rows() > 5;
        }, "the stock status"));
        w.screenshot(QStringLiteral("item_enquiry_stock_status"));

        // The figure of "ON ORDER" in grade A opens the purchase lines behind it.
        const int row = w.gui([] {
            auto* grid = control<controls::FlexGrid>("frmQueryItem", "Grid");
            for (int r = 1; r < grid->Rows(); ++r)
                if (grid->TextMatrix(r, 0) == u"ON ORDER")
                    return r;
            return 0;
        });
        ASSERT_GT(row, 0);
        const int gradeA = w.gui([] {
            auto* grid = control<controls::FlexGrid>("frmQueryItem", "Grid");
            for (int c = 1; c < grid->Cols(); ++c)
                if (grid->TextMatrix(0, c) == u"A")
                    return c;
            return 0;
        });
        w.clickRow([] { return control<controls::FlexGrid>("frmQueryItem", "Grid"); }, row, gradeA);
        EXPECT_TRUE(w.waitFor([] {
            return control<controls::FlexGrid>("frmQueryItem", "Grid")->TextMatrix(1, 0) == u"PO00000950";
        }, "the purchase order behind the figure"));
        w.screenshot(QStringLiteral("item_enquiry_drill_down"));

        for (const char* key : {"INVDETAIL", "MATRIX", "TRXDETAIL", "TRXSUMMARY", "PURCHASE", "RECEIPT", "SALESORDER",
                                "ATTRIBUTE", "SERIAL", "OS_PICKS", "OS_PUTAWAY", "QISTKLIST", "PHOTO", "INVSUMMARY"}) {
            SCOPED_TRACE(key);
            clickTab(w, "frmQueryItem", "tabOption", key);
            acknowledge(w); // a period without lines says so
            EXPECT_EQ(w.gui([] { return control<controls::TabStrip>("frmQueryItem", "tabOption")->SelectedItem()->Key(); }),
                      QString::fromLatin1(key));
            EXPECT_TRUE(screenInFront(w, QStringLiteral("frmQueryItem")));
            w.screenshot(QStringLiteral("item_enquiry_%1").arg(QString::fromLatin1(key).toLower()));
        }
        EXPECT_EQ(w.modal(), nullptr) << w.messageText().toStdString();
    });
}

} // namespace
