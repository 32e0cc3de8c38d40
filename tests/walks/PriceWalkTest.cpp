// Walks in real windows: a price list kept on "Product Price Maintenance" by keys and
// mouse. The item comes from its look-up (F2 on the simple combo, a row, Select), the
// rest is typed, F8 starts the list under a drawn reference; Clear, the reference's
// look-up reads it back, and a clicked line is deleted with F9.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"

#include <QApplication>

namespace {

using walks::control;
using walks::Walker;

constexpr const char* kForm = "frmProductPrice";

controls::FlexGrid* priceGrid()
{
    return control<controls::FlexGrid>(kForm, "Grid");
}

int gridRows()
{
    controls::FlexGrid* grid = priceGrid();
    return grid ? grid->Rows() : -1;
}

QString textOf(const char* name)
{
    return controls::text(control(kForm, name));
}

void typeInto(Walker& w, const char* name, const QString& text)
{
    w.click([name] { return control(kForm, name); });
    w.key("End");
    w.type(text);
}

class PriceWalk : public walks::ProgramWalk {};

TEST_F(PriceWalk, AListStartedByKeysReadsBackAndLosesALine)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuProductPrice", kForm));
        ASSERT_TRUE(screenInFront(w, kForm));
        EXPECT_EQ(w.gui([] { return textOf("cboClient"); }), "DEMO");

        w.click([] { return control(kForm, "cboItemNo"); });
        w.key("F2");
        chooseLookUpRow(w, "the item look-up", 2); // after the bonded spirits, BONDED-01
        EXPECT_EQ(w.gui([] { return textOf("cboItemNo"); }), "ITEM001");
        typeInto(w, "cboUOM", "EA");
        typeInto(w, "cboPriceType", "WHOLESALE");
        typeInto(w, "cboCurrency", "MYR");
        typeInto(w, "txtPrice", "4.10");
        w.key("F8");
        ASSERT_TRUE(w.waitFor([] { return gridRows() == 2; }, "the new list's line"));
        EXPECT_EQ(w.gui([] { return QApplication::activeModalWidget() == nullptr; }), true) << w.messageText().toStdString();
        const QString reference = w.gui([] { return textOf("cboRefNo"); });
        EXPECT_FALSE(reference.isEmpty());
        EXPECT_EQ(w.gui([] { return priceGrid()->TextMatrix(1, 5); }), "4.1");
        w.screenshot("price_list_saved");

        // Cleared, then read back through the reference's look-up (the newest list first).
        w.key("F6");
        ASSERT_TRUE(w.waitFor([] { return gridRows() == 1 && textOf("cboRefNo").isEmpty(); }, "a clear screen"));
        const QPoint arrow = w.gui([] {
            QWidget* combo = control(kForm, "cboRefNo");
            return QPoint(combo->width() - 6, combo->height() / 2);
        });
        w.click([] { return control(kForm, "cboRefNo"); }, arrow);
        chooseLookUpRow(w, "the reference look-up", 1);
        ASSERT_TRUE(w.waitFor([] { return gridRows() == 2; }, "the list read back"));
        EXPECT_EQ(w.gui([] { return textOf("cboRefNo"); }), reference);
        EXPECT_EQ(w.gui([] { return textOf("cboPriceType"); }), "WHOLESALE");

        // The line clicked fills the entry; F9 deletes it without a question.
        w.clickRow([] { return priceGrid(); }, 1, 2);
        EXPECT_EQ(w.gui([] { return textOf("cboUOM"); }), "EA");
        EXPECT_TRUE(w.gui([] { return controls::controlOf(QApplication::focusWidget()) == control(kForm, "txtPrice"); }));
        w.key("F9");
        ASSERT_TRUE(w.waitFor([] { return gridRows() == 1; }, "the line deleted"));
        EXPECT_TRUE(w.gui([] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(screenInFront(w, kForm));
        w.screenshot("price_list_deleted");
    });
}

} // namespace
