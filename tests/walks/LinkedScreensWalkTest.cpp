// Walks in real windows over buttons that open another screen with what this one shows:
// the receipt's Job Costing opens the one job-costing screen on the receipt, and the
// transport order's air waybill button opens the air waybill screen on the waybill typed.
// Also the product's Preventive Maintenance frame and the enhancement history's keys.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/Screen.h"

#include <QApplication>

namespace linkedscreens {

using walks::control;
using walks::textOf;
using walks::Walker;

// Drives the program's real screens through keys and clicks and checks what a second screen shows
// when the first one opens it. Each test hands a lambda to walks::walk, signs on as administrator,
// and then repeats one pattern: open a menu option, type a key value, press a key or button, wait
// for the result, and read the controls. Reads that are compared go through Walker::gui, which
// returns them as plain values. The steps depend on their order, because later ones read or close
// screens that earlier ones opened.
class LinkedScreensWalk : public walks::ProgramWalk {};

// Asks Qt for the active modal widget, so it is handed to Walker::gui rather than called directly
// from the walk.
bool noBox()
{
    return QApplication::activeModalWidget() == nullptr;
}

TEST_F(LinkedScreensWalk, JobCostingFromTheReceiptAndTheAirWaybillFromTheTransportOrder)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString receipt = QStringLiteral("frmReceipt");
        // A failed ASSERT_ returns from the lambda at once, skipping the steps that need this
        // screen; a failed EXPECT_ is recorded and the walk goes on.
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", receipt));
        typeOver(w, receipt, "cboReceiptNo", QStringLiteral("RC00000201"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return textOf(receipt, "cboSupplier") == u"SUP01"; }, "the receipt"));
        // The button is waited for separately from the supplier, because a disabled button would
        // ignore the click.
        ASSERT_TRUE(w.waitFor([&] { return control(receipt, "cmdJobCost")->isEnabled(); }, "Job Costing offered"));
        // Twice: the second click brings the same screen back, it opens no second one.
        for (int click = 0; click < 2; ++click) {
            w.click([&] { return control(receipt, "cmdJobCost"); });
            // The name of the active screen cannot tell a reused screen from a second one of the
            // same kind, hence the count of loaded forms below.
            ASSERT_TRUE(w.waitFor([&] { return activeScreen() == u"frmJobCosting"; }, "the job costing screen"));
        }
        EXPECT_TRUE(screenInFront(w, QStringLiteral("frmJobCosting")));
        EXPECT_EQ(w.gui([] {
                      int open = 0;
                      // Widgets that asForm does not recognise are skipped; each match adds 1, so
                      // a duplicate screen would make the count 2.
                      for (QWidget* form : framework::loadedForms())
                          if (framework::Form* f = framework::asForm(form))
                              open += f->Name() == u"frmJobCosting";
                      return open;
                  }),
                  1);
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmJobCosting"), "cboJobNo"); }), "RC00000201");
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmJobCosting"), "cboClient"); }), "DEMO");
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmJobCosting"), "cboJobType"); }), "INBOUND");
        EXPECT_EQ(w.gui([] { return forms::findOpenForm(QStringLiteral("frmJobCosting"))->windowTitle(); }),
                  "Job Costing");
        w.screenshot(QStringLiteral("job_costing_from_receipt"));
        closeScreen(w, QStringLiteral("frmJobCosting"));
        closeScreen(w, receipt);

        const QString order = QStringLiteral("frmTransportOrder");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuTransportOrder", order));
        // The number is split by position: 23250012345678 gives airline 232, country 500 and
        // waybill 12345678.
        typeOver(w, order, "txtAWB", QStringLiteral("23250012345678"));
        w.click([&] { return control(order, "cmdAWB"); });
        // This only asks that the screen be open; whether it stands in front is checked after
        // acknowledge.
        ASSERT_TRUE(w.waitFor([&] { return forms::findOpenForm(QStringLiteral("frmAWB")) != nullptr; },
                              "the air waybill screen"));
        acknowledge(w);
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmAWB"), "cboAirline"); }), "232");
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmAWB"), "cboCountry"); }), "500");
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmAWB"), "cboAirWaybill"); }), "12345678");
        // Compared with the order's own client instead of a fixed code, so the order screen must
        // still be open here.
        EXPECT_EQ(w.gui([] { return textOf(QStringLiteral("frmAWB"), "cboClient"); }),
                  w.gui([&] { return textOf(order, "cboClient"); }));
        EXPECT_TRUE(screenInFront(w, QStringLiteral("frmAWB")));
        w.screenshot(QStringLiteral("air_waybill_from_transport_order"));
    });
}

// The product's Preventive Maintenance frame on the Grouping tab, and the enhancement
// history's Get on its DETAIL tab and Clear on its LIST tab, by the keys.
TEST_F(LinkedScreensWalk, PreventiveMaintenanceAndTheEnhancementKeys)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString product = QStringLiteral("frmProduct");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuItem", product));
        typeOver(w, product, "cboItem", QStringLiteral("MX5-SET"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor([&] { return !textOf(product, "txtProductName").isEmpty(); }, "MX5-SET loaded"));
        clickTab(w, product, "tabPage", "GROUP");
        EXPECT_TRUE(w.gui([&] { return control(product, "fraPreserve")->isVisible(); }));
        // The expected list stands in extra parentheses because the macro would otherwise split it
        // at its commas. Its first entry is blank, ahead of the three periods.
        EXPECT_EQ(w.gui([&] {
                      QStringList units;
                      auto* period = control<controls::ComboBox>(product, "cboPreservePeriod");
                      for (int i = 0; i < period->ListCount(); ++i)
                          units << period->List(i);
                      return units;
                  }),
                  (QStringList{"", "DAYS", "WEEKS", "MONTHS"}));
        w.screenshot(QStringLiteral("product_preventive_maintenance"));
        closeScreen(w, product);

        const QString history = QStringLiteral("frmEnhancement");
        ASSERT_TRUE(openOption(w, "mnuDevelop", "mnuEnhancement", history));
        clickTab(w, history, "tabOption", "DETAIL");
        typeOver(w, history, "txtEnhanceRef", QStringLiteral("ENH000001"));
        w.key("F7");
        // Waiting for any text, then comparing it, makes a wrong summary fail with both values
        // shown instead of as a timeout.
        ASSERT_TRUE(w.waitFor([&] { return !textOf(history, "txtEnhanceSummary").isEmpty(); }, "ENH000001 read"));
        EXPECT_EQ(w.gui([&] { return textOf(history, "txtEnhanceSummary"); }),
                  "Customs lot allocation by product group");
        w.screenshot(QStringLiteral("enhancement_detail_get"));
        // The tab is changed before F6 so that the key reaches Clear on the list, not the detail
        // just read.
        clickTab(w, history, "tabOption", "LIST");
        w.key("F6");
        // The box's text is added to the output only if the check fails.
        EXPECT_TRUE(w.gui(noBox)) << w.messageText().toStdString();
        w.screenshot(QStringLiteral("enhancement_list_clear"));
    });
}

} // namespace linkedscreens
