// Walks in real windows over every screen of the product master: the product screen of
// each of its three menu options with the set MX5-SET loaded (a set, so that its bill of materials opens too), on every tab, with its nesting
// calculator and its size, colour and class dialog; the customer and supplier item
// codes; and the customer screen on every tab with CUST01 loaded. Each tab clicked shows, no message box
// stands in the way, and the screen stays in front.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "framework/FormRegistry.h"

#include <QApplication>

namespace {

using walks::control;
using walks::Walker;

class ProductScreensWalk : public walks::ProgramWalk {
protected:
    // A modal dialog opened by the button `button`, seen and closed with Escape.
    void openDialog(Walker& w, const QString& form, const char* button, const QString& shot)
    {
        w.click([&] { return control(form, button); });
        ASSERT_TRUE(w.waitFor(
            [] {
                QWidget* modal = QApplication::activeModalWidget();
                return modal && modal->isVisible() && modal->isActiveWindow();
            },
            QString::fromLatin1(button)));
        EXPECT_TRUE(w.messageText().isEmpty()) << button << ": " << w.messageText().toStdString();
        w.screenshot(shot);
        w.key("Escape");
        if (w.gui([] { return QApplication::activeModalWidget() != nullptr; }))
            w.gui([] { QApplication::activeModalWidget()->close(); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the dialog to close"));
    }

    void loadSetItem(Walker& w)
    {
        w.click([] { return control("frmProduct", "cboItem"); });
        w.type(QStringLiteral("MX5-SET"));
        w.key("F7");
        ASSERT_TRUE(w.waitFor(
            [] {
                auto* name = control<controls::TextBox>("frmProduct", "txtProductName");
                return name && !name->Text().isEmpty();
            },
            "MX5-SET loaded"));
    }
};

TEST_F(ProductScreensWalk, EveryProductScreenOnEveryTab)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const struct {
            const char* menu;
            const char* option;
            bool tabsShown;
        } products[] = {{"mnuAdmin", "mnuItem", true}, {"mnuAdmin", "mnuItemLite", false},
                        {"mnuInquiry", "mnuQryProduct", true}};
        for (const auto& p : products) {
            const QString shot = QStringLiteral("product_") + QString::fromLatin1(p.option).mid(3).toLower();
            ASSERT_TRUE(openOption(w, p.menu, p.option, "frmProduct")) << p.option;
            loadSetItem(w);
            if (p.tabsShown)
                walkTabs(w, "frmProduct", "tabPage", shot);
            else
                w.screenshot(shot);
            if (QLatin1String(p.option) == QLatin1String("mnuItem")) {
                clickTab(w, "frmProduct", "tabPage", "BASIC");
                openDialog(w, "frmProduct", "cmdNestingCalculator", "product_nesting_calculator");
                // The size flag ticked enables the group's Size / Colour / Class button.
                w.click([] { return control("frmProduct", "chkSize"); });
                clickTab(w, "frmProduct", "tabPage", "GROUP");
                openDialog(w, "frmProduct", "cmdPGSizeColorClass", "product_size_color_class");
            }
            closeScreen(w, "frmProduct");
        }

        for (const char* option : {"mnuCustomerItem", "mnuSupplierItem"}) {
            ASSERT_TRUE(openOption(w, "mnuAdmin", option, "frmProductPartner")) << option;
            ASSERT_TRUE(screenInFront(w, "frmProductPartner"));
            w.screenshot(QStringLiteral("partner_") + QString::fromLatin1(option).mid(3).toLower());
            closeScreen(w, "frmProductPartner");
        }

        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuCustomers", "frmCustomer"));
        w.click([] { return control("frmCustomer", "txtCustomer"); });
        w.type(QStringLiteral("CUST01"));
        w.key("F7");
        walkTabs(w, "frmCustomer", "tabOption", QStringLiteral("customer"), QStringLiteral("frmUDFparameter"));
    });
}

} // namespace
