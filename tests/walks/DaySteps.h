#pragma once
// The hands a long walk's steps share: choosing a code in a look-up, answering every box
// that comes, typing a number over a quantity, saving with F8; what the screens answered,
// carried from step to step; the steps run one program run after another; an order
// packed (its line chosen on Packing - Despatch, or its barcode read on Packing Carton
// Items), despatched and its delivery confirmed; a client's services billed.

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "platform/VersionInfo.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QMessageBox>
#include <functional>
#include <initializer_list>
#include <map>

namespace walks {

class DaySteps : public ProgramWalk {
protected:
    // A box (a message, a question, a dialog) waits for the user.
    static bool boxWaits() { return QApplication::activeModalWidget() != nullptr; }
    // Answers every box that comes within a moment: a question with Yes (No when it
    // holds `declined`), a message with OK; their texts.
    static QStringList answerAll(Walker& w, const QString& declined = QString())
    {
        QStringList said;
        while (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 1500)) {
            const QString text = w.messageText();
            said << text;
            const bool question = w.gui([] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->button(QMessageBox::Yes) != nullptr;
            });
            const bool no = question && !declined.isEmpty() && QString(text).simplified().contains(declined);
            if (!w.answer(!question ? QStringLiteral("OK") : no ? QStringLiteral("&No") : QStringLiteral("&Yes")))
                break;
        }
        return said;
    }
    // A number typed over the box's text, selected with the arrow keys: a quantity box
    // takes digits only, and Ctrl+A is a key it refuses.
    static void typeNumber(Walker& w, const QString& form, const char* name, const QString& number)
    {
        w.click([&] { return control(form, name); });
        w.key("End");
        w.key("Home", Qt::ShiftModifier);
        w.type(number);
    }
    // F8, and what it says acknowledged, one text.
    static QString save(Walker& w)
    {
        w.key("F8");
        return acknowledge(w).join(u'|');
    }

    // What a screen answered (a receipt number, a works order), kept by its name for the
    // later steps of the road.
    static QString& carried(const QString& what)
    {
        static std::map<QString, QString> kept;
        return kept[what];
    }
    // The road's steps in one program run after another, each going on from what the
    // earlier ones made; the first step that fails ends the road (the later ones have
    // nothing to go on).
    void runSteps(std::initializer_list<std::function<void()>> steps)
    {
        bool first = true;
        for (const auto& step : steps) {
            if (!first) {
                ProgramWalk::TearDown();
                if (HasFailure())
                    return;
                ProgramWalk::SetUp();
                if (HasFatalFailure())
                    return;
            }
            first = false;
            step();
            if (HasFailure())
                return;
        }
    }

    // Goods Receipt, on the receipt shown with its lines: Check In, which confirms the
    // receipt for put-away and names its works order; that order's number, or empty after a
    // failed assertion. The screenshot is `shot`.
    static QString checkInForPutAway(Walker& w, const QString& shot)
    {
        const QString form = QStringLiteral("frmReceipt");
        QString order;
        [&] {
            w.click([&] { return control(form, "cmdCheckIn"); });
            const QStringList said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "WAITING"; }, "checked in"))
                << said.join(u'|').toStdString();
            w.screenshot(shot);
            const QString receipt = w.gui([&] { return textOf(form, "cboReceiptNo"); });
            const QString confirmed = said.join(u'|');
            EXPECT_TRUE(confirmed.contains(QStringLiteral("Receipt %1 confirmed for putaway.").arg(receipt)))
                << confirmed.toStdString();
            const QRegularExpressionMatch wo = QRegularExpression(QStringLiteral("WO\\d+")).match(confirmed);
            ASSERT_TRUE(wo.hasMatch()) << confirmed.toStdString();
            order = wo.captured();
        }();
        return order;
    }
    // Warehouse Tasks: the put-away works order `order` typed and got (it is taken over from
    // the work pool), its `tasks` tasks listed and confirmed at once into the locations the
    // system chose. The screenshots are `shot`_tasks and `shot`.
    void putAwayOnTasks(Walker& w, const QString& order, int tasks, const QString& shot)
    {
        const QString form = QStringLiteral("frmWhseTask");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuJobs", form));
        typeOver(w, form, "cboWoNo", order);
        w.key("F7");
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") >= tasks + 1; }, "the put-away tasks"))
            << said.join(u'|').toStdString();
        w.screenshot(shot + QStringLiteral("_tasks"));
        w.click([&] { return control(form, "cmdConfirmALL"); });
        said = answerAll(w, QStringLiteral("Continue with next Work Order?"));
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Work Order %1 completed.").arg(order)))
            << said.join(u'|').toStdString();
        w.screenshot(shot);
    }

    // Sales Orders, on the order shown with its lines: released with its pick tasks, picked
    // on Warehouse Tasks (Confirm ALL) and its delivery order made, whose number goes to
    // `deliveryOrder`. The screenshots are `shot`_pick_task and `shot`_delivery_order. With a
    // `warehouse`, Warehouse Tasks must open on it.
    static void releasePickAndMakeDeliveryOrder(Walker& w, const QString& shot, QString& deliveryOrder,
                                                const QString& warehouse = QString())
    {
        const QString form = QStringLiteral("frmSOEntry");
        w.click([&] { return control(form, "cmdRelease"); });
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "PICKING"; }, "released with picks"))
            << said.join(u'|').toStdString();
        w.click([&] { return control(form, "cmdPickAssign"); });
        said = answerAll(w);
        const QString tasks = QStringLiteral("frmWhseTask");
        ASSERT_TRUE(w.waitFor([&] { return rowsOf(tasks, "Grid") >= 2; }, "the pick tasks")) << said.join(u'|').toStdString();
        if (!warehouse.isEmpty())
            EXPECT_EQ(w.gui([&] { return textOf(tasks, "txtWarehouse"); }), warehouse);
        w.screenshot(shot + QStringLiteral("_pick_task"));
        w.click([&] { return control(tasks, "cmdConfirmALL"); });
        said = answerAll(w, QStringLiteral("Continue with next Work Order?"));
        ASSERT_TRUE(w.waitFor([&] { return forms::findOpenForm(tasks) == nullptr; }, "the picks confirmed"))
            << said.join(u'|').toStdString();
        // Back on the order, which reads itself again: picked, and its delivery order made.
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "PICKED"; }, "picked"));
        w.click([&] { return control(form, "cmdDO"); });
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtDeliveryOrder").startsWith(u"DO"); }, "the delivery order"))
            << said.join(u'|').toStdString();
        deliveryOrder = w.gui([&] { return textOf(form, "txtDeliveryOrder"); });
        w.screenshot(shot + QStringLiteral("_delivery_order"));
    }
    // A packing screen's "Close Shipment Packing?" answered Yes; waits until its status
    // reads CLOSED.
    static void closeAnswered(Walker& w, const QString& form)
    {
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the close question"));
        EXPECT_EQ(w.messageText(), "Close Shipment Packing?");
        w.answer(QStringLiteral("&Yes"));
        const QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return controls::caption(control(form, "lblStatus")) == "CLOSED"; }, "closed"))
            << said.join(u'|').toStdString();
    }
    // Packing - Despatch (on `client`): the delivery order `deliveryOrder` chosen among
    // `customer`'s on the DO tab, its line of `item` packed whole (`quantity`) into the typed
    // carton `carton` on a new pallet (which numbers the packing), and the packing closed.
    // The packing's number, empty after a failed assertion; the screenshots are
    // `shot`_packing_order and `shot`_packed.
    QString packIntoACarton(Walker& w, const QString& client, const QString& customer,
                            const QString& deliveryOrder, const QString& item, const QString& quantity,
                            const QString& carton, const QString& shot)
    {
        const QString form = QStringLiteral("frmPackDespatch");
        QString packing;
        [&] {
            ASSERT_TRUE(openOption(w, "mnuOperations", "mnuPacking", form));
            if (w.gui([&] { return textOf(form, "cboClient"); }) != client) {
                typeOver(w, form, "cboClient", client);
                w.key("Tab");
                const QStringList said = answerAll(w);
                ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == client; }, "the client"))
                    << said.join(u'|').toStdString();
            }
            clickTab(w, form, "tabOrderType", "DO");
            typeOver(w, form, "cboCustomer", customer);
            w.key("Tab");
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "Grid", 0, deliveryOrder) > 0; }, "the delivery order"))
                << answerAll(w).join(u'|').toStdString();
            w.clickRow([&] { return control<controls::FlexGrid>(form, "Grid"); },
                       w.gui([&] { return rowOf(form, "Grid", 0, deliveryOrder); }), 0);
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdOrderItem", 3, item) > 0; }, "the order's line to pack"))
                << answerAll(w).join(u'|').toStdString();
            w.screenshot(shot + QStringLiteral("_packing_order"));

            clickTab(w, form, "tabPage", "DETAIL");
            w.click([&] { return control(form, "cmdNewPallet"); });
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboPallet").isEmpty(); }, "a new pallet"));
            typeOver(w, form, "cboCarton", carton);
            w.clickRow([&] { return control<controls::FlexGrid>(form, "grdOrderItem"); },
                       w.gui([&] { return rowOf(form, "grdOrderItem", 3, item); }), 3);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtQty") == quantity; }, "the line's whole quantity offered"));
            w.click([&] { return control(form, "cmdAdd"); });
            QStringList said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdCarton", 4, item) > 0; }, "the line in the carton"))
                << said.join(u'|').toStdString();
            EXPECT_LT(w.gui([&] { return rowOf(form, "grdOrderItem", 3, item); }), 0) << "nothing of the line left to pack";
            packing = w.gui([&] { return textOf(form, "cboPacking"); });
            EXPECT_FALSE(packing.isEmpty()) << "the packing numbered";

            w.click([&] { return control(form, "cmdClose"); });
            closeAnswered(w, form);
            w.screenshot(shot + QStringLiteral("_packed"));
        }();
        return packing;
    }

    // Packing Carton Items (on `client`): `customer`'s picked sales order `order` put under a
    // new packing reference, the EAN `barcode` read on the GS1 Barcode method with
    // `quantity` typed first into a new carton on a new pallet, packing the order's line of
    // `item` whole, and the packing closed. The packing's number, empty after a failed
    // assertion; the screenshots are `shot`_packing_order, `shot`_scanned and `shot`_packed.
    QString packByScanning(Walker& w, const QString& client, const QString& customer, const QString& order,
                           const QString& item, const QString& barcode, const QString& quantity, const QString& shot)
    {
        const QString form = QStringLiteral("frmPackCtnItem");
        QString packing;
        [&] {
            ASSERT_TRUE(openOption(w, "mnuOperations", "mnuCartonItemPack", form));
            if (w.gui([&] { return textOf(form, "cboClient"); }) != client) {
                typeOver(w, form, "cboClient", client);
                lookUp(w, form, "cboClient");
                const QStringList said = answerAll(w);
                ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == client; }, "the client"))
                    << said.join(u'|').toStdString();
            }
            typeOver(w, form, "cboCustomer", customer);
            w.key("Tab");
            w.click([this]() -> QWidget* { return main->toolButton(QStringLiteral("cmdGet")); });
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdSO", 1, order) > 0; }, "the picked order"))
                << answerAll(w).join(u'|').toStdString();
            w.clickRow([&] { return control<controls::FlexGrid>(form, "grdSO"); },
                       w.gui([&] { return rowOf(form, "grdSO", 1, order); }), 1);
            ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
            EXPECT_EQ(w.messageText(), "New Packing Reference?");
            w.answer(QStringLiteral("&Yes"));
            QStringList said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdOrderItem", 0, item) > 0; }, "the order's line to pack"))
                << said.join(u'|').toStdString();
            packing = w.gui([&] { return textOf(form, "cboShipmentNo"); });
            EXPECT_FALSE(packing.isEmpty()) << "the packing numbered";
            // The packer reads EANs: the method the screen opens with.
            clickTab(w, form, "tabInputMethod", "EAN");
            w.screenshot(shot + QStringLiteral("_packing_order"));

            clickTab(w, form, "tabPage", "DETAIL");
            w.click([&] { return control(form, "cmdNewPallet"); });
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboPallet").isEmpty(); }, "a new pallet"));
            w.click([&] { return control(form, "cmdNewCarton"); });
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboCarton").isEmpty(); }, "a new carton"));
            typeNumber(w, form, "txtQty", quantity);
            w.click([&] { return control(form, "txtBarcode"); });
            w.type(barcode);
            w.key("Return");
            said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdCarton", 0, item) > 0; }, "the line in the carton"))
                << said.join(u'|').toStdString();
            EXPECT_EQ(w.gui([&] {
                return control<controls::FlexGrid>(form, "grdCarton")->TextMatrix(rowOf(form, "grdCarton", 0, item), 2);
            }), quantity);
            EXPECT_EQ(w.gui([&] { return textOf(form, "txtToPackTtl"); }), "0") << "nothing of the order left to pack";
            EXPECT_TRUE(w.gui([&] { return textOf(form, "txtBarcode"); }).isEmpty()) << "the box ready for the next reading";
            w.screenshot(shot + QStringLiteral("_scanned"));

            w.click([&] { return control(form, "cmdStatusUpdate"); });
            closeAnswered(w, form);
            w.screenshot(shot + QStringLiteral("_packed"));
        }();
        return packing;
    }

    // The billing program, signed on as the administrator: the same installation, the
    // menus of its own module.
    void startBillingAsAdmin(Walker& w)
    {
        w.gui([] {
            platform::VersionInfo version = platform::versionInfo();
            version.legalTrademarks = QStringLiteral("TORVEKA Solutions KVT");
            platform::setVersionInfo(version);
        });
        startAsAdmin(w);
    }
    // Billable Activity Maintenance, in the billing program: `client`'s services of the
    // month to date computed under its active quotation (whose currency is `currency`) for
    // the service type of the box `typeBox` ("chkServiceType(1)", Service), a row of the bill
    // code `billCode` among them; the billing reference closed and its debit note generated.
    // With a `from` date (a quotation that began within the month: the period starts where
    // it is in force), the period's first day stepped up to it. The screenshots are
    // `shot`_computed and `shot`_debit_note.
    void billOnADebitNote(Walker& w, const QString& client, const QString& currency, const char* typeBox,
                          const QString& billCode, const QString& shot, const QDate& from = QDate())
    {
        startBillingAsAdmin(w);
        const QString form = QStringLiteral("frmKVTBillingEntry");
        ASSERT_TRUE(openOption(w, "mnuBilling", "mnuBillableService", form));
        typeOver(w, form, "cboClient", client);
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboCurrency") == currency; }, "the quotation's currency"))
            << answerAll(w).join(u'|').toStdString();
        if (from.isValid()) {
            const auto first = [&] { return control<controls::DTPicker>(form, "dtpBillDateFrom"); };
            w.click([&] { return first()->editor(); });
            w.key("Home");
            for (int day = 0; day < 31 && w.gui([&] { return first()->Value().toDate(); }) != from; ++day)
                w.key("Up");
            ASSERT_EQ(w.gui([&] { return first()->Value().toDate(); }), from) << "the period's first day";
            w.key("Tab");
        }
        w.click([&] { return control(form, typeBox); },
                w.gui([&] { return QPoint(8, control(form, typeBox)->height() / 2); }));
        w.click([&] { return control(form, "cmdComputeBillable"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the question"));
        const QStringList computed = answerAll(w);
        // Before the question only the warning of a quotation soon to expire (a new client's
        // runs for a short while).
        const qsizetype asked = computed.indexOf(QStringLiteral("Proceed with Computation of Billable Services?"));
        ASSERT_GE(asked, 0) << computed.join(u'|').toStdString();
        for (qsizetype i = 0; i < asked; ++i)
            EXPECT_TRUE(computed[i].startsWith(u"Quotation ") && computed[i].contains(u" expires in "))
                << computed.join(u'|').toStdString();
        EXPECT_EQ(computed.last(), "Billing Computation Complated.") << computed.join(u'|').toStdString();
        const QString reference = w.gui([&] { return textOf(form, "cboBillRef"); });
        ASSERT_FALSE(reference.isEmpty());
        const int billed = w.gui([&] { return rowOf(form, "Grid", 6, billCode); });
        ASSERT_GT(billed, 0) << billCode.toStdString() << " billed";
        EXPECT_GE(w.gui([&] { return control<controls::FlexGrid>(form, "Grid")->TextMatrix(billed, 9).toDouble(); }), 1.0)
            << "the walk's own work among them";
        w.screenshot(shot + QStringLiteral("_computed"));

        clickTab(w, form, "tabPage", "DEBIT");
        w.click([&] { return control(form, "cmdBillRefClose"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the close question"));
        EXPECT_EQ(w.messageText(), "Close Billable Activities?");
        QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "CLOSED"; }, "the reference closed"))
            << said.join(u'|').toStdString();
        w.click([&] { return control(form, "cmdDebitNote"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the debit note question"));
        EXPECT_EQ(w.messageText(), "Generate debit note?");
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtInvoice").startsWith(u"DN"); }, "the debit note"))
            << said.join(u'|').toStdString();
        const QString note = w.gui([&] { return textOf(form, "txtInvoice"); });
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Debit note %1 generated.").arg(note)))
            << said.join(u'|').toStdString();
        w.screenshot(shot + QStringLiteral("_debit_note"));
    }

    // Delivery Orders: the picked sales order `order` of `client` in `warehouse` clicked,
    // its customs permit typed into the trip's box, chosen by a double-click, saved onto its
    // load and printed (F10), which despatches it. The screenshot is `shot`.
    static void despatch(Walker& w, const QString& warehouse, const QString& client, const QString& order,
                         const QString& permit, const QString& shot)
    {
        const QString form = QStringLiteral("frmDeliveryOrder");
        typeOver(w, form, "cboWarehouse", warehouse);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboWarehouse") == warehouse; }, "the warehouse typed"));
        typeOver(w, form, "cboClient", client);
        w.key("Tab");
        QStringList said = answerAll(w);
        const auto orders = [&] { return control<controls::FlexGrid>(form, "grdSO"); };
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdSO", 2, order) > 0; }, "the picked order listed"))
            << said.join(u'|').toStdString();
        const int row = w.gui([&] { return rowOf(form, "grdSO", 2, order); });
        w.clickRow(orders, row, 2);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtSalesOrder") == order; }, "the order selected"));
        typeOver(w, form, "txtCustomPermit", permit);
        w.doubleClickRow(orders, row, 2);
        said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtNumSO") == "1"; }, "the order chosen"))
            << said.join(u'|').toStdString();
        w.key("F8");
        said = answerAll(w);
        EXPECT_TRUE(said.contains(QStringLiteral("Pallets updated."))) << said.join(u'|').toStdString();
        // A client without default copies gets one delivery order and one invoice.
        if (w.gui([&] { return textOf(form, "txtCopy(2)"); }) == u"0") {
            for (const char* copy : {"txtCopy(2)", "txtCopy(5)"}) {
                typeOver(w, form, copy, QStringLiteral("1"));
                w.key("Tab");
            }
        }
        w.key("F10");
        answerAll(w);
        w.screenshot(shot);
    }
    // Delivery Confirmation: the despatched delivery order chosen in the list, the delivered
    // date from the calendar and the recipient given, saved; it leaves the waiting list.
    static void confirmDelivered(Walker& w, const QString& deliveryOrder, const QString& recipient, const QString& shot)
    {
        const QString form = QStringLiteral("frmDeliveryConfirm");
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdOrder", 0, deliveryOrder) > 0; }, "the despatched order listed"));
        w.clickRow([&] { return control<controls::FlexGrid>(form, "grdOrder"); },
                   w.gui([&] { return rowOf(form, "grdOrder", 0, deliveryOrder); }), 0);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboDO") == deliveryOrder; }, "the delivery order chosen"));
        w.click([&] { return control(form, "cmdDate(0)"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the calendar"));
        w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdSelect"); });
        ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtDeliveredDate").isEmpty(); }, "the delivered date"));
        typeOver(w, form, "txtRecipient", recipient);
        w.key("F8");
        const QStringList said = answerAll(w);
        EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("rror"))) << said.join(u'|').toStdString();
        ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdOrder", 0, deliveryOrder) < 0; }, "confirmed: no longer waiting"))
            << said.join(u'|').toStdString();
        w.screenshot(shot);
    }
    // User Profiles: the supervisor SUPER01's password reset by the administrator, as the
    // demo's supervisor gets one before his first approval; the password given, or empty
    // after a failed assertion.
    QString supervisorGetsAPassword(Walker& w)
    {
        QString password;
        [&] {
            const QString form = QStringLiteral("frmUserProfile");
            ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuAdminUsers", form));
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdUser", 0, QStringLiteral("SUPER01")) > 0; }, "the users"));
            w.clickRow([&] { return control<controls::FlexGrid>(form, "grdUser"); },
                       w.gui([&] { return rowOf(form, "grdUser", 0, QStringLiteral("SUPER01")); }));
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtUserID") == "SUPER01"; }, "the supervisor"));
            w.click([&] { return control(form, "cmdPassword"); });
            const QString reset = acknowledge(w).join(u'|');
            const QRegularExpressionMatch given
                = QRegularExpression(QStringLiteral("reinitialised to (\\S+)")).match(reset);
            ASSERT_TRUE(given.hasMatch()) << reset.toStdString();
            password = given.captured(1);
            closeScreen(w, form);
        }();
        return password;
    }
    // The approval window waiting: SUPER01 and his password typed over what it shows, then
    // Enter. The screenshot is `shot`.
    static void approveAsSupervisor(Walker& w, const QString& password, const QString& shot)
    {
        for (const auto& [box, typed] : {std::pair{"txtAuthoriser", QStringLiteral("SUPER01")}, std::pair{"txtPswd", password}}) {
            w.click([box] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), box); });
            w.key("End");
            w.key("Home", Qt::ShiftModifier);
            w.type(typed);
            ASSERT_TRUE(w.waitFor([box, typed] {
                return controls::text(controls::ctl<QWidget>(QApplication::activeModalWidget(), box)) == typed;
            }, QStringLiteral("%1 typed").arg(QLatin1String(box))));
        }
        w.screenshot(shot);
        w.key("Return");
    }
    // Every window that comes within a moment answered: the supervisor's approval with
    // `password` (its screenshot `shot`), a question with Yes, a message with OK; the
    // boxes' texts.
    static QStringList answerApproving(Walker& w, const QString& password, const QString& shot)
    {
        QStringList said;
        while (w.holdsWithin(boxWaits, 3000)) {
            if (w.gui([] { return QApplication::activeModalWidget()->objectName(); }) == u"frmAuthorise") {
                approveAsSupervisor(w, password, shot);
                continue;
            }
            said << answerAll(w);
        }
        return said;
    }
    // Product Definition opened and `client`'s product `item` typed with its name `name`
    // (and its class `productClass` chosen in its look-up, when one is given); then the
    // storage zone `zone` added from the zones' look-up (Basic tab) and on the UOM tab the
    // packing levels made by UOM Setup Help, `cartons` cartons of `units` to a pallet (sized
    // by the zone's locations), and the product saved (F8) with all of them. What the
    // screen said; the screenshots are `shot`_levels and `shot`_saved.
    QStringList productDefined(Walker& w, const QString& client, const QString& item, const QString& name,
                               const QString& productClass, const QString& zone, const QString& cartons,
                               const QString& units, const QString& shot)
    {
        const QString form = QStringLiteral("frmProduct");
        const auto modal = [] { return QApplication::activeModalWidget(); };
        QStringList said;
        [&] {
            ASSERT_TRUE(openOption(w, "mnuAdmin", "mnuItem", form));
            typeOver(w, form, "cboClient", client);
            w.key("Tab");
            said << answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == client; }, "the client"))
                << said.join(u'|').toStdString();
            typeOver(w, form, "cboItem", item);
            w.key("Tab");
            said << answerAll(w);
            typeOver(w, form, "txtProductName", name);
            if (!productClass.isEmpty())
                pickCode(w, form, "cboProductClass", productClass);
            clickTab(w, form, "tabPage", "BASIC");
            w.click([&] { return control(form, "cmdZone"); });
            ASSERT_TRUE(w.waitFor([&] { return modal() != nullptr; }, "the zones"));
            const int row = w.gui([&] { return lookUpRowOf(zone); });
            ASSERT_GT(row, 0) << zone.toStdString() << " among " << w.modalTitle().toStdString();
            chooseLookUpRow(w, QStringLiteral("the zones"), row);
            ASSERT_TRUE(w.waitFor([&] { return rowOf(form, "grdZones", 0, zone) > 0; }, "the zone added"));

            clickTab(w, form, "tabPage", "UOM");
            w.click([&] { return control(form, "cmdUOMSetupHelp"); });
            ASSERT_TRUE(w.waitFor([&] { return modal() != nullptr; }, "the packing levels' help"));
            for (const auto& [box, qty] : {std::pair{"txtQty(0)", cartons}, std::pair{"txtQty(1)", units}}) {
                w.click([&, box = box] { return controls::ctl<QWidget>(modal(), box); });
                w.key("End");
                w.key("Home", Qt::ShiftModifier);
                w.type(qty);
                w.key("Tab");
            }
            w.click([&] { return controls::ctl<QWidget>(modal(), "cmdUOMGenerate"); });
            said << answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdUOM") == 3; }, "the pallet and the carton"))
                << said.join(u'|').toStdString();
            w.screenshot(shot + QStringLiteral("_levels"));
            w.key("F8");
            said << answerAll(w);
            EXPECT_FALSE(said.join(u'|').contains(QStringLiteral("not all"))) << said.join(u'|').toStdString();
            w.screenshot(shot + QStringLiteral("_saved"));
        }();
        return said;
    }
    // Receipt Check In opened and `client` confirmed through its look-up, which brings its
    // warehouse and the header's defaults.
    void receiptOpenedFor(Walker& w, const QString& client)
    {
        const QString form = QStringLiteral("frmReceipt");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuIncoming", form));
        typeOver(w, form, "cboClient", client);
        lookUp(w, form, "cboClient");
        const QStringList said = answerAll(w);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == client; }, "the client"))
            << said.join(u'|').toStdString();
    }
    // The list box `combo` moved with the arrow keys until it shows `text`.
    static void arrowTo(Walker& w, const QString& form, const char* combo, const QString& text)
    {
        w.click([&] { return control(form, combo); });
        // The click may open the list; closed again, the arrows move the box's own choice.
        if (w.holdsWithin([] { return QApplication::activePopupWidget() != nullptr; }, 500))
            w.key("Escape");
        for (int i = 0; i < 12 && w.gui([&] { return textOf(form, combo); }) != text; ++i)
            w.key("Down");
        ASSERT_EQ(w.gui([&] { return textOf(form, combo); }), text) << combo;
    }
    // Receipt Check In, on the header typed: the location assignment `assignment` chosen,
    // the header saved (F8), then on Details `quantity` of `item` received (into `location`
    // when one is given). The receipt's number, empty after a failed assertion; the
    // screenshots are `shot`_header and `shot`_line.
    static QString itemReceived(Walker& w, const QString& item, const QString& assignment, const QString& quantity,
                                const QString& location, const QString& shot)
    {
        const QString form = QStringLiteral("frmReceipt");
        QString number;
        [&] {
            if (w.gui([&] { return textOf(form, "cboLocAssign"); }) != assignment)
                arrowTo(w, form, "cboLocAssign", assignment);
            w.screenshot(shot + QStringLiteral("_header"));
            w.key("F8");
            QStringList said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboReceiptNo").isEmpty(); }, "the receipt number"))
                << said.join(u'|').toStdString();

            clickTab(w, form, "tabPage", "DETAIL");
            said = answerAll(w);
            typeOver(w, form, "cboItemNo", item);
            w.key("Tab");
            said << answerAll(w);
            typeNumber(w, form, "txtQty2", quantity);
            if (!location.isEmpty()) {
                typeOver(w, form, "cboLocation", location);
                w.key("Tab");
                said << answerAll(w);
            }
            w.key("F8");
            said << answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 2; }, "the goods received"))
                << said.join(u'|').toStdString();
            w.screenshot(shot + QStringLiteral("_line"));
            number = w.gui([&] { return textOf(form, "cboReceiptNo"); });
        }();
        return number;
    }
    // Sales Orders: `customer`'s order of `client` for `quantity` of `item` out of WH01,
    // saved with its line; the customer's and the item's names read `customerName` and
    // `itemName`. The order's number, empty after a failed assertion.
    QString itemOrdered(Walker& w, const QString& client, const QString& customer, const QString& customerName,
                        const QString& item, const QString& itemName, const QString& quantity)
    {
        const QString form = QStringLiteral("frmSOEntry");
        QString order;
        [&] {
            ASSERT_TRUE(openOption(w, "mnuOperations", "mnuEditSO", form));
            typeOver(w, form, "cboClient", client);
            w.key("Tab");
            QStringList said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == client; }, "the client"))
                << said.join(u'|').toStdString();
            if (w.gui([&] { return textOf(form, "cboWarehouse"); }) != u"WH01") {
                w.click([&] { return control(form, "cboWarehouse"); });
                w.type(QStringLiteral("WH01"));
                w.key("Return");
            }
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboWarehouse") == "WH01"; }, "WH01 chosen"));
            typeOver(w, form, "cboCustomer", customer);
            w.key("Tab");
            said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboCustomerName") == customerName; }, "the customer"))
                << said.join(u'|').toStdString();
            w.key("F8");
            said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboOrder").startsWith(u"SO"); }, "the order number"))
                << said.join(u'|').toStdString();
            const QString number = w.gui([&] { return textOf(form, "cboOrder"); });

            clickTab(w, form, "tabPage", "DETAIL");
            typeOver(w, form, "cboItemNo", item);
            w.key("Tab");
            said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboItemName") == itemName; }, "the item"))
                << said.join(u'|').toStdString();
            typeNumber(w, form, "cboQty2", quantity);
            w.key("F8");
            said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "grdSales") == 2; }, "the line")) << said.join(u'|').toStdString();
            order = number;
        }();
        return order;
    }
    // Inter Warehouse Transfer: `quantity` of `client`'s `item` ordered from WH01 to WH02
    // (despatched by DESP1, checked in at WH02's station), the line taken from the stock
    // shown by Stock... (its first line), processed, and its pick confirmed on Warehouse
    // Tasks; then Receipt Check In at WH02: the transfer as document reference, its goods
    // received into `location` and checked in. The transfer's number, empty after a failed
    // assertion; the screenshots are `shot`_stock, `shot`_line, `shot`_processed,
    // `shot`_picked(_tasks), `shot`_arrival_header, `shot`_arrival_line and `shot`_arrived.
    QString transferredToWH02(Walker& w, const QString& client, const QString& item, const QString& quantity,
                              const QString& location, const QString& shot)
    {
        QString transfer;
        [&] {
            QString form = QStringLiteral("frmInterWhseTransfer");
            ASSERT_TRUE(openOption(w, "mnuStkMgt", "mnuInterWhseTransfer", form));
            if (w.gui([&] { return textOf(form, "cboClient"); }) != client) {
                typeOver(w, form, "cboClient", client);
                lookUp(w, form, "cboClient");
            }
            QStringList said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboClient") == client; }, "the client"))
                << said.join(u'|').toStdString();
            if (w.gui([&] { return textOf(form, "cboWhseSource"); }) != u"WH01")
                arrowTo(w, form, "cboWhseSource", QStringLiteral("WH01"));
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboDespatch") == "DESP1"; }, "WH01's despatch grid"));
            arrowTo(w, form, "cboWhseDest", QStringLiteral("WH02"));
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "cboCheckIn").isEmpty(); }, "WH02's check-in station"));
            const QString station = w.gui([&] { return textOf(form, "cboCheckIn"); });
            typeOver(w, form, "txtRemark", QStringLiteral("to the overflow store"));
            QString answered = save(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboOrder").startsWith(u"IW"); }, "the transfer's number"))
                << answered.toStdString();
            transfer = w.gui([&] { return textOf(form, "cboOrder"); });
            EXPECT_EQ(answered, QStringLiteral("Transfer order %1 created.").arg(transfer));

            clickTab(w, form, "tabPage", "DETAIL");
            typeOver(w, form, "cboItem", item);
            lookUp(w, form, "cboItem");
            ASSERT_TRUE(w.waitFor([&] { return !textOf(form, "txtUOM").isEmpty(); }, "the item set up"))
                << answerAll(w).join(u'|').toStdString();
            // Stock...: the item where it stands in WH01, its grade taken over.
            w.click([&] { return control(form, "cmdStockQuery"); });
            ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the item's stock"));
            const auto stockGrid = [] { return controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid"); };
            ASSERT_TRUE(w.waitFor([&] { return stockGrid() && stockGrid()->Rows() >= 2; }, "the stock lines"))
                << w.modalTitle().toStdString();
            w.settle();
            w.screenshot(shot + QStringLiteral("_stock"));
            w.clickRow(stockGrid, 1, 1);
            w.click([] { return controls::ctl<QWidget>(QApplication::activeModalWidget(), "cmdSelect"); });
            ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the stock line chosen"));
            typeNumber(w, form, "txtQty", quantity);
            answered = save(w);
            ASSERT_TRUE(w.waitFor([&] { return rowsOf(form, "Grid") == 2; }, "the line")) << answered.toStdString();
            EXPECT_TRUE(answered.contains(QStringLiteral("Line 1 added to transfer order %1.").arg(transfer)))
                << answered.toStdString();
            w.screenshot(shot + QStringLiteral("_line"));

            clickTab(w, form, "tabPage", "HEADER");
            w.click([&] { return control(form, "cmdProcess"); });
            said = answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return controls::caption(control(form, "lblStatus")) == "PICKING"; }, "processed"))
                << said.join(u'|').toStdString();
            const QRegularExpressionMatch wo = QRegularExpression(QStringLiteral("WO\\d+")).match(said.join(u'|'));
            ASSERT_TRUE(wo.hasMatch()) << said.join(u'|').toStdString();
            w.screenshot(shot + QStringLiteral("_processed"));
            closeScreen(w, form);

            // Warehouse Tasks: the transfer's pick confirmed to the despatch bay it names.
            confirmedOnTasks(w, wo.captured(), shot + QStringLiteral("_picked"));
            if (::testing::Test::HasFatalFailure())
                return;

            // Receipt Check In at WH02: the transfer's goods arrive at its check-in station.
            form = QStringLiteral("frmReceipt");
            receiptOpenedFor(w, client);
            if (::testing::Test::HasFatalFailure())
                return;
            said.clear();
            typeOver(w, form, "cboWarehouse", QStringLiteral("WH02"));
            w.key("Tab");
            said << answerAll(w);
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "cboWarehouse") == "WH02"; }, "WH02"))
                << said.join(u'|').toStdString();
            if (w.gui([&] { return textOf(form, "cboCheckIn"); }) != station) {
                typeOver(w, form, "cboCheckIn", station);
                w.key("Tab");
                said << answerAll(w);
            }
            typeOver(w, form, "cboDocRef", transfer);
            w.key("Tab");
            said << answerAll(w);
            const QString arrival =
                itemReceived(w, item, QStringLiteral("MANUAL"), quantity, location, shot + QStringLiteral("_arrival"));
            ASSERT_FALSE(arrival.isEmpty()) << said.join(u'|').toStdString();
            w.click([&] { return control(form, "cmdCheckIn"); });
            said = answerAll(w);
            EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Receipt %1 checked in.").arg(arrival)))
                << said.join(u'|').toStdString();
            ASSERT_TRUE(w.waitFor([&] { return textOf(form, "txtStatus") == "CLOSED"; }, "in stock at WH02"))
                << said.join(u'|').toStdString();
            w.screenshot(shot + QStringLiteral("_arrived"));
        }();
        return transfer;
    }

    // Warehouse Tasks: the works order `order` got and its tasks confirmed at once (see
    // putAwayOnTasks), then the task screen closed. The screenshots are `shot`_tasks and
    // `shot`.
    void confirmedOnTasks(Walker& w, const QString& order, const QString& shot)
    {
        putAwayOnTasks(w, order, 1, shot);
        if (!::testing::Test::HasFatalFailure())
            closeScreen(w, QStringLiteral("frmWhseTask"));
    }
};

} // namespace walks
