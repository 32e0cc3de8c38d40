// The demo's own users at work in real windows, each signed on with the password the demo
// was made with (docs/users.md): the clerk CLERK01 checks in a receipt of DEMO, whose
// client he finds in the look-up; the supervisor SUPER01 adjusts DEMO's stock onto a new
// pallet in WH02 and relocates that pallet, which the screen proposes to keep in WH02; the
// administrator's adjustment of ACME's stock waits for the supervisor's approval, which
// SUPER01 gives; the support user TORVEKA1 finds the demo's clients in the client look-up
// of the enhancement history's Customisation tab. Each on a demo of its own.

#include "tests/walks/DaySteps.h"

#include "controls/Controls.h"
#include "framework/MainWindowRef.h"

#include <QApplication>
#include <QMessageBox>

namespace demousers {

using walks::control;
using walks::rowOf;
using walks::rowsOf;
using walks::textOf;
using walks::Walker;

constexpr const char* kMaintain = "frmStockMaintain";

bool boxWaits()
{
    return QApplication::activeModalWidget() != nullptr;
}

class DemoUsersWalk : public walks::DaySteps {
protected:
    // The program started and `user` signed on with `password`; waits for his menus.
    void startAs(Walker& w, const QString& user, const QString& password)
    {
        startProgram(w);
        signOn(w, user, password);
        ASSERT_TRUE(w.waitFor([this] { return main && !boxWaits() && menuPaneWidget(); },
                              QStringLiteral("the main window of ") + user));
    }
    // DEMO typed into Stock Maintenance's client box when another client is shown.
    static void chooseDemo(Walker& w)
    {
        if (w.gui([] { return textOf(kMaintain, "cboClient"); }) == u"DEMO")
            return;
        typeOver(w, kMaintain, "cboClient", QStringLiteral("DEMO"));
        w.key("Tab");
        answerAll(w);
    }
    // The clients the look-up of `combo` lists, opened by its arrow; the window cancelled.
    static QStringList clientsOffered(Walker& w, const QString& form, const char* combo)
    {
        openArrow(w, form, combo);
        if (!w.holdsWithin(boxWaits, 5000))
            return {};
        const QStringList offered = w.gui([] {
            QStringList codes;
            auto* grid = controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid");
            for (int row = 1; grid && row < grid->Rows(); ++row)
                codes << grid->TextMatrix(row, 0);
            return codes;
        });
        w.key("Escape");
        w.holdsWithin([] { return !boxWaits(); }, 3000);
        return offered;
    }
    // Stock Adjustment (on the client shown): `quantity` of `item` added on a new pallet at
    // `location` of `warehouse`; the pallet's number, empty after a failed assertion. What the
    // screen said goes to `said`; an approval window that comes is answered by `approve`.
    QString stockAddedOnANewPallet(Walker& w, const QString& warehouse, const QString& location, const QString& item,
                                   const QString& quantity, QStringList& said,
                                   const std::function<void()>& approve = {})
    {
        QString pallet;
        [&] {
            // The stock comes into the warehouse chosen: the destination follows it.
            typeOver(w, kMaintain, "cboWarehouse", warehouse);
            w.key("Tab");
            ASSERT_TRUE(w.waitFor([&] { return textOf(kMaintain, "cboDestWhse") == warehouse; }, "the warehouse"));
            typeOver(w, kMaintain, "cboItem", item);
            w.key("Tab");
            said << answerAll(w);
            typeNumber(w, kMaintain, "txtLooseQty", quantity);
            w.click([] { return control(kMaintain, "cmdPallet"); });
            ASSERT_TRUE(w.waitFor([] { return !textOf(kMaintain, "cboDestPallet").isEmpty(); }, "a new pallet"));
            pallet = w.gui([] { return textOf(kMaintain, "cboDestPallet"); });
            // The new pallet stands nowhere yet: left, it opens its location to be given.
            w.click([] { return control<controls::ComboBox>(kMaintain, "cboDestPallet")->lineEdit(); });
            typeOver(w, kMaintain, "cboDestLocation", location);
            w.key("Tab");
            said << answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(kMaintain, "cboDestLocation") == location; }, "the location"));
            pickCode(w, kMaintain, "cboReason", QStringLiteral("COUNT"));
            typeOver(w, kMaintain, "txtRemark", QStringLiteral("found at the count"));
            w.key("F8");
            while (w.holdsWithin(boxWaits, 3000)) {
                if (w.gui([] { return QApplication::activeModalWidget()->objectName(); }) == u"frmAuthorise") {
                    ASSERT_TRUE(approve) << "an approval nobody was to give";
                    approve();
                    continue;
                }
                const QString text = w.messageText();
                said << text;
                const bool question = w.gui([] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box && box->button(QMessageBox::Yes) != nullptr;
                });
                if (!w.answer(question ? QStringLiteral("&Yes") : QStringLiteral("OK")))
                    break;
            }
        }();
        return pallet;
    }

};

// Receipt Check In as CLERK01: DEMO chosen in the client look-up (which lists the demo's
// clients for his group), a receipt of ten noodles from SUP01 saved, its line received
// and checked in for put-away.
TEST_F(DemoUsersWalk, TheClerkChecksInAReceiptOfDemo)
{
    walks::walk([&](Walker& w) {
        startAs(w, QStringLiteral("clerk01"), walks::kClerkPassword);
        const QString form = QStringLiteral("frmReceipt");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", form));
        const QStringList clients = clientsOffered(w, form, "cboClient");
        EXPECT_TRUE(clients.contains(QStringLiteral("DEMO")) && clients.contains(QStringLiteral("ACME")))
            << clients.join(u' ').toStdString();
        if (w.gui([&] { return textOf(form, "cboClient"); }) != u"DEMO")
            pickCode(w, form, "cboClient", QStringLiteral("DEMO"));
        typeOver(w, form, "cboSupplier", QStringLiteral("SUP01"));
        w.key("Tab");
        QStringList said = answerAll(w);
        w.key("F8");
        said << answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboReceiptNo").isEmpty(); }, "the receipt number"))
            << said.join(u'|').toStdString();
        EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("not authorised"))) << said.join(u'|').toStdString();

        clickTab(w, form, "tabPage", "DETAIL");
        said = answerAll(w);
        typeOver(w, form, "cboItemNo", QStringLiteral("ITEM001"));
        w.key("Tab");
        said << answerAll(w);
        typeNumber(w, form, "txtQty2", QStringLiteral("10"));
        w.key("F8");
        said << answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 2; }, "the noodles received"))
            << said.join(u'|').toStdString();
        checkInForPutAway(w, QStringLiteral("clerk_checked_in"));
    });
}

// Stock Adjustment as SUPER01: 12 tins of ITEM003 found added to DEMO's stock on a new pallet at
// WH02's OF-01-01 (no approval for DEMO); then Pallet Relocation of that pallet: the
// screen takes the pallet's warehouse and proposes WH02 as its destination, and the pallet
// moves to 11-01-1-01 there.
TEST_F(DemoUsersWalk, TheSupervisorAdjustsDemosStockAndRelocatesItsPallet)
{
    walks::walk([&](Walker& w) {
        startAs(w, QStringLiteral("super01"), walks::kSupervisorPassword);
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuAdjustments", kMaintain));
        chooseDemo(w);
        ASSERT_TRUE(w.waitFor([] { return textOf(kMaintain, "cboClient") == u"DEMO"; }, "DEMO chosen"));
        QStringList said;
        const QString pallet = stockAddedOnANewPallet(w, QStringLiteral("WH02"), QStringLiteral("OF-01-01"),
                                                      QStringLiteral("ITEM003"), QStringLiteral("12"), said);
        ASSERT_FALSE(pallet.isEmpty());
        const QString answered = said.join(u'|');
        EXPECT_FALSE(answered.contains(QStringLiteral("not authorised"))) << answered.toStdString();
        EXPECT_TRUE(answered.contains(QStringLiteral("12 EA of ITEM003 added to pallet %1.").arg(pallet)))
            << answered.toStdString();
        w.screenshot(QStringLiteral("supervisor_adjusted"));
        closeScreen(w, kMaintain);

        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuTransfer", kMaintain));
        chooseDemo(w);
        ASSERT_TRUE(w.waitFor([] { return textOf(kMaintain, "cboWarehouse") == u"WH01"; }, "the client's first warehouse"));
        typeOver(w, kMaintain, "cboPallet", pallet);
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([] { return textOf(kMaintain, "cboLocation") == u"OF-01-01"; }, "the pallet's place"));
        EXPECT_EQ(w.gui([] { return textOf(kMaintain, "cboWarehouse"); }), "WH02");
        EXPECT_EQ(w.gui([] { return textOf(kMaintain, "cboDestWhse"); }), "WH02") << "the pallet stays in its warehouse";
        w.key("F7");
        ASSERT_TRUE(w.waitFor([] { return rowsOf(kMaintain, "grdItem") == 2; }, "the pallet's line"));
        typeOver(w, kMaintain, "cboDestLocation", QStringLiteral("11-01-1-01"));
        w.key("F8");
        said = answerAll(w);
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Pallet %1 relocated to WH02 11-01-1-01.").arg(pallet)))
            << said.join(u'|').toStdString();
        w.screenshot(QStringLiteral("supervisor_relocated"));
    });
}

// Stock Adjustment as ADMIN on ACME, whose adjustments need approval: the approval window
// asks, SUPER01 gives his ID and password, and the adjustment is made.
TEST_F(DemoUsersWalk, TheSupervisorApprovesAnAdjustmentOfAcme)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuAdjustments", kMaintain));
        typeOver(w, kMaintain, "cboClient", QStringLiteral("ACME"));
        w.key("Tab");
        answerAll(w);
        ASSERT_TRUE(w.waitFor([] { return textOf(kMaintain, "cboClient") == u"ACME"; }, "ACME chosen"));
        bool approved = false;
        QStringList said;
        const QString pallet = stockAddedOnANewPallet(w, QStringLiteral("WH01"), QStringLiteral("A-01-03-1"),
                                                      QStringLiteral("CABLE-HDMI"), QStringLiteral("4"), said, [&] {
                                                          approveAsSupervisor(w, walks::kSupervisorPassword,
                                                                              QStringLiteral("supervisor_approves"));
                                                          approved = true;
                                                      });
        EXPECT_TRUE(approved) << "ACME's adjustments wait for an approval";
        EXPECT_FALSE(pallet.isEmpty());
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("4 EA of CABLE-HDMI added to pallet %1.").arg(pallet)))
            << said.join(u'|').toStdString();
    });
}

// The enhancement history as TORVEKA1: on the Customisation tab the client look-up lists
// the demo's clients, and the demo's job shows its amount as money.
TEST_F(DemoUsersWalk, TheSupportUserFindsTheClientsOfTheCustomisationTab)
{
    walks::walk([&](Walker& w) {
        startAs(w, QStringLiteral("torveka1"), walks::kSupportPassword);
        const QString form = QStringLiteral("frmEnhancement");
        ASSERT_TRUE(openOption(w, "mnuDevelop", "mnuEnhancement", form));
        clickTab(w, form, "tabOption", "CUSTOM");
        const QStringList clients = clientsOffered(w, form, "cboClient");
        EXPECT_TRUE(clients.contains(QStringLiteral("DEMO")) && clients.contains(QStringLiteral("ACME")))
            << clients.join(u' ').toStdString();
        // The job's amount with its currency's decimals, in the list and in the job chosen.
        const auto amountColumn = [&] {
            auto* grid = control<controls::FlexGrid>(form, "grdCustom");
            for (int col = 0; grid && col < grid->Cols(); ++col)
                if (grid->TextMatrix(0, col) == u"Amount")
                    return col;
            return -1;
        };
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdCustom") > 1 && amountColumn() >= 0; }, "the jobs"));
        EXPECT_EQ(w.gui([&] { return control<controls::FlexGrid>(form, "grdCustom")->TextMatrix(1, amountColumn()); }),
                  "1,350.00");
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdCustom"); }, 1);
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtRefNo").isEmpty(); }, "the job chosen"));
        EXPECT_EQ(w.gui([&] { return textOf(form, "txtAmount"); }), "1,350.00");
        w.screenshot(QStringLiteral("support_customisation_clients"));
    });
}

} // namespace demousers
