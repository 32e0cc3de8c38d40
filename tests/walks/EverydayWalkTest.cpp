// What a user meets on an ordinary day, walked in real windows on a demo of its own each:
// the year typed into a quotation's Valid Till is the year saved; Tab from a new
// customer's ID goes to its name, not into its status; Product Definition says once that
// a client lacks its expiry setting and the click that left the client box goes on; a
// sales order sent to a second delivery address made for the customer takes that
// address's contact and telephone, and after its picks the status bar no longer says they
// are being processed; Delivery Confirmation takes a delivered time typed into its
// look-up; a new warehouse saved on Warehouse Setup opens its tabs at once.

#include "tests/walks/DaySteps.h"

#include "controls/Controls.h"
#include "platform/report/ReportWindow.h"

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace everyday {

using walks::control;
using walks::rowOf;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

bool boxWaits()
{
    return QApplication::activeModalWidget() != nullptr;
}

bool previewInFront()
{
    return qobject_cast<platform::report::ReportPreviewWindow*>(QApplication::activeWindow()) != nullptr;
}

class EverydayWalk : public walks::DaySteps {
protected:
    // The text of status-bar panel `panel` of the main window.
    QString panelText(int panel)
    {
        auto* bar = main ? main->findChild<controls::StatusBar*>(QStringLiteral("StatusBar")) : nullptr;
        controls::Panel* p = bar ? bar->Panels().Item(panel) : nullptr;
        return p ? p->Text() : QString();
    }
};

// Logistic Services Setup: a new quotation of ACME whose Valid Till is moved a year on by
// clicking the year in the box and typing the next one; saved with F8 and read back, it is
// valid till that day of the next year.
TEST_F(EverydayWalk, AQuotationKeepsTheYearTypedIntoItsValidTill)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmKVTBillingSetup");
        ASSERT_TRUE(openOption(w, "mnuBilling", "mnuBilling", form));
        typeOver(w, form, "cboClient", QStringLiteral("ACME"));
        w.key("Tab");
        answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtClient").isEmpty(); }, "the client's name"));
        const auto till = [&] { return control<controls::DTPicker>(form, "dtpValidTill"); };
        const QDate today = w.gui([&] { return till()->date(); });
        ASSERT_TRUE(today.isValid());
        const QString nextYear = QString::number(today.year() + 1);
        // The year where the user sees it: the end of the box's text.
        const QPoint year = w.gui([&] {
            QLineEdit* edit = till()->editor()->findChild<QLineEdit*>();
            const QString shown = edit->text();
            const int end = edit->fontMetrics().horizontalAdvance(shown);
            const int start = edit->fontMetrics().horizontalAdvance(shown.left(shown.size() - 4));
            return edit->mapTo(till()->editor(), QPoint(2 + (start + end) / 2, edit->height() / 2));
        });
        w.click([&] { return till()->editor(); }, year);
        w.type(nextYear);
        w.screenshot(QStringLiteral("everyday_valid_till_typed"));
        const QString created = save(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboQuotation").startsWith(u"QT"); }, "the quotation number"))
            << created.toStdString();
        const QString quotation = w.gui([&] { return textOf(form, "cboQuotation"); });
        EXPECT_EQ(created, QStringLiteral("Quotation %1 created.").arg(quotation));

        // Read back as anybody finds it again.
        w.key("F6");
        typeOver(w, form, "cboClient", QStringLiteral("ACME"));
        w.key("Tab");
        answerAll(w);
        pickCode(w, form, "cboQuotation", quotation);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboQuotation") == quotation; }, "the quotation read back"));
        EXPECT_EQ(w.gui([&] { return till()->date(); }), today.addYears(1));
        w.screenshot(QStringLiteral("everyday_valid_till_read_back"));
    });
}

// Customers: a new customer's ID typed and left with Tab, then its name typed: the name is
// the customer's name, and the status stays ACTIVE.
TEST_F(EverydayWalk, TabFromANewCustomersIdGoesToItsName)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmCustomer");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuCustomers", form));
        w.click([&] { return control(form, "txtCustomer"); });
        w.type(QStringLiteral("CUST09"));
        w.key("Tab");
        answerAll(w);
        w.type(QStringLiteral("Kedai Baru"));
        w.screenshot(QStringLiteral("everyday_customer_tab"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboCustName"); }).toUpper(), "KEDAI BARU");
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboStatus"); }), "ACTIVE");
    });
}

// Product Definition: ACME (whose expiry-stock setting is blank) typed into the client
// box, and Stock Query clicked: the screen says once what to update, and the click goes
// on to the button, which asks for the product. Leaving the box again with the same
// client says nothing more.
TEST_F(EverydayWalk, ProductDefinitionSaysOncePerClientAndTheClickGoesOn)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmProduct");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuItem", form));
        typeOver(w, form, "cboClient", QStringLiteral("ACME"));
        w.click([&] { return control(form, "cmdStock"); });
        QStringList told = answerAll(w);
        const QString message = QStringLiteral("To enable Expiry Date checkbox fpr client, please update");
        EXPECT_EQ(told.filter(message).size(), 1) << told.join(u'|').toStdString();
        EXPECT_EQ(told.filter(QStringLiteral("Please specify Product.")).size(), 1)
            << "the click on Stock Query: " << told.join(u'|').toStdString();
        // Back into the client box and out again with the same client: nothing more said of it.
        w.click([&] { return control<controls::ComboBox>(form, "cboClient")->lineEdit(); });
        w.click([&] { return control(form, "cmdStock"); });
        told = answerAll(w);
        EXPECT_TRUE(told.filter(message).isEmpty()) << told.join(u'|').toStdString();
        EXPECT_EQ(told.filter(QStringLiteral("Please specify Product.")).size(), 1) << told.join(u'|').toStdString();
        w.screenshot(QStringLiteral("everyday_product_client"));
    });
}

// Customers: CUST01 given a second delivery address, PJ, with a telephone of its own and
// nobody named to ask for. Sales Orders: CUST01's order sent to PJ takes PJ's telephone
// and no contact, not the main address's; released and picked on Warehouse Tasks, back on
// the order the status bar no longer says the picks are being processed.
TEST_F(EverydayWalk, AnOrderToTheSecondAddressTakesItsContactAndItsPicksEndTheirProcessing)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        QString form = QStringLiteral("frmCustomer");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuCustomers", form));
        typeOver(w, form, "txtCustomer", QStringLiteral("CUST01"));
        w.key("F7");
        answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtContact").isEmpty(); }, "CUST01 with its contact"));
        const QString mainContact = w.gui([&] { return textOf(form, "txtContact"); });
        clickTab(w, form, "tabOption", "DELIVERY");
        answerAll(w);
        typeOver(w, form, "txtDlvr_Code", QStringLiteral("PJ"));
        typeOver(w, form, "txtDlvr_To", QStringLiteral("Kedai Runcit Maju PJ"));
        typeOver(w, form, "txtDlvr_Street", QStringLiteral("7 Jalan Gasing"));
        typeOver(w, form, "txtDlvr_Town", QStringLiteral("Petaling Jaya"));
        typeOver(w, form, "txtDlvr_Phone", QStringLiteral("+60 3 7955 1234"));
        typeOver(w, form, "txtDlvr_Contact", QString());
        w.key("Delete");
        const QString made = save(w);
        EXPECT_TRUE(made.contains(QStringLiteral("Delivery address PJ created."))) << made.toStdString();
        closeScreen(w, form);

        form = QStringLiteral("frmSOEntry");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditSO", form));
        typeOver(w, form, "cboCustomer", QStringLiteral("CUST01"));
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboCustomerName") == "Kedai Runcit Maju"; }, "the customer"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtContact"); }), mainContact) << "the main address's contact";
        w.click([&] { return control(form, "cboDlvr_Code"); });
        if (w.holdsWithin([] { return QApplication::activePopupWidget() != nullptr; }, 1000))
            w.key("Escape");
        for (int i = 0; i < 6 && w.gui([&] { return textOf(form, "cboDlvr_Code"); }) != u"PJ"; ++i)
            w.key("Down");
        ASSERT_EQ(w.gui([&] { return textOf(form, "cboDlvr_Code"); }), "PJ");
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtDlvr_Town") == "Petaling Jaya"; }, "the PJ address"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtContact"); }), "") << "not " << mainContact.toStdString();
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtPhone"); }), "+60 3 7955 1234");
        w.screenshot(QStringLiteral("everyday_order_second_address"));
        w.key("F8");
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboOrder").startsWith(u"SO"); }, "the order number"))
            << said.join(u'|').toStdString();
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtPhone"); }), "+60 3 7955 1234") << "as saved";

        clickTab(w, form, "tabPage", "DETAIL");
        typeOver(w, form, "cboItemNo", QStringLiteral("ITEM003"));
        w.key("Tab");
        said = answerAll(w);
        typeNumber(w, form, "cboQty2", QStringLiteral("5"));
        w.key("F8");
        said << answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdSales") == 2; }, "the line")) << said.join(u'|').toStdString();
        QString deliveryOrder;
        releasePickAndMakeDeliveryOrder(w, QStringLiteral("everyday_order"), deliveryOrder);
        const QString panel = w.gui([this] { return panelText(2); });
        EXPECT_FALSE(panel.startsWith(QStringLiteral("Please Wait"))) << panel.toStdString();
        // The delivery order's preview closed, the line as the picks left it, read again from its row.
        if (w.holdsWithin(previewInFront, 5000)) {
            w.key("F4", Qt::AltModifier);
            ASSERT_TRUE(w.waitFor([] { return !previewInFront(); }, "the preview closed"));
        }
        clickTab(w, form, "tabPage", "DETAIL");
        answerAll(w);
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdSales"); }, 1);
        answerAll(w);
        w.screenshot(QStringLiteral("everyday_order_line_picked"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtLineStatus"); }), "PICKED");
    });
}

// Delivery Confirmation: a delivered time typed into the time look-up is the time taken.
TEST_F(EverydayWalk, DeliveryConfirmationTakesATypedTime)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmDeliveryConfirm");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuDlvyConfirmation", form));
        openArrow(w, form, "cboDeliveredTime");
        ASSERT_TRUE(w.waitFor(boxWaits, "the times"));
        w.type(QStringLiteral("14:35"));
        w.key("Return");
        ASSERT_TRUE(w.waitFor([] { return !boxWaits(); }, "the look-up closed"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "cboDeliveredTime"); }), "14:35");
    });
}

// Warehouse Setup: a new warehouse WH07 typed and saved opens the other tabs at once.
TEST_F(EverydayWalk, ANewWarehouseOpensItsTabsOnceSaved)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        const QString form = QStringLiteral("frmWhseSetup");
        ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuWhseSetup", form));
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") > 2; }, "the warehouses"));
        w.key("F6");
        EXPECT_FALSE(w.gui([&] { return control(form, "tabPage")->isEnabled(); })) << "no warehouse, no tabs";
        typeOver(w, form, "txtWhse", QStringLiteral("WH07"));
        typeOver(w, form, "txtDescription", QStringLiteral("Warehouse seven"));
        const QString made = save(w);
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "Grid", 0, QStringLiteral("WH07")) > 0; }, "WH07 listed"))
            << made.toStdString();
        EXPECT_TRUE(w.gui([&] { return control(form, "tabPage")->isEnabled(); })) << "the tabs of the warehouse saved";
        clickTab(w, form, "tabPage", "STATION");
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtSelectedWhse"); }), "WH07");
        w.screenshot(QStringLiteral("everyday_new_warehouse"));
    });
}

} // namespace everyday
