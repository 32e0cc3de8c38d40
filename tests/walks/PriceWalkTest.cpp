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

// A look-up window's row chosen with Select.
void chooseRow(Walker& w, const QString& what, int row)
{
    ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, what));
    EXPECT_TRUE(w.modalTitle().contains("Help List")) << w.modalTitle().toStdString();
    w.clickRow([] { return controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid"); }, row);
    w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdSelect"); });
    ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the look-up to close"));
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
        chooseRow(w, "the item look-up", 1);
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
        chooseRow(w, "the reference look-up", 1);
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
