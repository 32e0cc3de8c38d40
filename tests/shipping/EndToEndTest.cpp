// The transport order screen walked as a user walks it, in the main window over the
// demo installation with ADMIN signed on: open "mnuTransportOrder", choose DEMO from the
// client list, enter a new order with its pickup and delivery data and its transport
// details (trucks, shipping modes, delivery types and times from their look-ups), save
// it, read it back field by field, meet a released order that refuses a header save,
// and delete the new order. Keys and clicks go to the real widgets; the look-up window
// is the real one, its rows chosen by the scripted UI services. The screen is kept as a
// screenshot (tests/shipping/artifacts/transport_order.png in the build).

#include "tests/support/Widgets.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Lookup.h"
#include "framework/Screen.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "shell/frmMain.h"
#include "shell/frmMenuLogo.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ServerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

void torveka_register_shell();
void torveka_register_lookups();
void torveka_register_shipping();

namespace {

using testsupport::scriptedUi;

void settle() { testsupport::flushEvents(); }

class TransportOrderEndToEnd : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        forms::resetRegistry();
        torveka_register_shell();
        torveka_register_lookups();
        torveka_register_shipping();
        g_sAppModule = QStringLiteral("ZEV");
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        main = std::make_unique<frmMain>();
        main->resize(1400, 960);
        main->show();
        settle();
    }
    void TearDown() override
    {
        main.reset();
        settle();
        forms::resetRegistry();
    }

    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    QString textOf(const char* name) const
    {
        return controls::text(controls::findControl(screen, QString::fromLatin1(name)));
    }

    void activate() const
    {
        if (QApplication::activeWindow() != main.get()) {
            QApplication::setActiveWindow(main.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
    }

    // Clicks into a box and types, as a user does.
    void type(const char* name, const QString& typed, bool replace = false) const
    {
        activate();
        QWidget* control = controls::findControl(screen, QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QWidget* editor = control->focusProxy() ? control->focusProxy() : control;
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            editor = combo->lineEdit();
        if (auto* box = qobject_cast<controls::TextBox*>(control))
            editor = box->editor();
        QTest::mouseClick(editor, Qt::LeftButton);
        // Typing goes after what the box holds, or over it.
        if (replace)
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, typed);
        settle();
    }

    void key(Qt::Key k) const
    {
        activate();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, k);
        settle();
    }

    // Opens a combo box's list with the mouse; the look-up it runs is answered with the
    // row whose first column is `code`.
    void lookUp(const char* comboName, const QString& code, QStringList* offered = nullptr) const
    {
        scriptedUi().queueModal([code, offered](QWidget* window) {
            settle();
            auto* lookup = dynamic_cast<framework::PopupHelpWindow*>(window);
            EXPECT_NE(lookup, nullptr);
            if (!lookup || !window->isVisible())
                return 0;
            controls::FlexGrid* grid = lookup->Grid();
            int row = -1;
            for (int r = 1; r < grid->Rows(); ++r) {
                if (offered)
                    *offered << grid->TextMatrix(r, 0);
                if (grid->TextMatrix(r, 0) == code)
                    row = r;
            }
            EXPECT_GT(row, 0) << code.toStdString();
            if (row > 0) {
                grid->scrollTo(grid->model()->index(row, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(row, 0)).center());
                settle();
                QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdSelect")), Qt::LeftButton);
            }
            return 0;
        });
        activate();
        auto* combo = c<controls::ComboBox>(comboName);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        settle();
    }

    QString lastPrompt() const { return scriptedUi().prompts().value(scriptedUi().prompts().size() - 1); }

    std::unique_ptr<frmMain> main;
    QWidget* screen = nullptr;
};

// What the user types into the new order, box by box.
const std::pair<const char*, const char*> kTyped[] = {
    {"txtClientRef", "PO-E2E-77"},
    {"txtLoadingReference", "DOCK 3"},
    {"txtSrcName", "Main Warehouse"},
    {"txtSrcAddress1", "1 Harbour Road"},
    {"txtSrcAddress2", "Pulau Indah"},
    {"txtSrcAddress3", "Gate 2"},
    {"txtSrcTown", "Port Klang"},
    {"txtSrcPostCode", "42000"},
    {"cboSrcState", "Selangor"},
    {"cboSrcCountry", "MY"},
    {"txtSrcPhone", "+60 3 3101 0000"},
    {"txtSrcContact", "Ahmad"},
    {"cboDestCode", "CUST01"},
    {"txtUnloadingReference", "BAY 1"},
    {"txtDestName", "Kedai Runcit Maju"},
    {"txtDestAddress1", "3 Jalan Pasar"},
    {"txtDestAddress2", "Pudu"},
    {"txtDestAddress3", "Ground floor"},
    {"txtDestTown", "Kuala Lumpur"},
    {"txtDestPostCode", "55100"},
    {"cboDestState", "WP"},
    {"cboDestCountry", "MY"},
    {"txtDestPhone", "+60 3 2141 0000"},
    {"txtDestContact", "Mei Ling"},
    {"cboCarrier", "DHL"},
    {"txtVessel", "MH 370"},
    {"txtVoyageNo", "V-12"},
    {"txtBL", "BL-0091"},
    {"txtAWB", "23412345678"},
    {"txtHAWB", "HAWB-55"},
    {"txtInstruction", "Fragile: keep upright."},
};

} // namespace

TEST_P(TransportOrderEndToEnd, EnterSaveReadBackRefuseAReleasedOrderAndDelete)
{
    platform::setTestNow(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
    auto* pane = qobject_cast<frmMenuLogo*>(main->menuPane());
    ASSERT_NE(pane, nullptr);
    pane->MenuOptionCall(QStringLiteral("mnuTransportOrder"), QStringLiteral("Transport Order Entry"));
    settle();
    screen = forms::findOpenForm(QStringLiteral("frmTransportOrder"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    EXPECT_TRUE(scriptedUi().prompts().isEmpty()) << scriptedUi().prompts().join(u'|').toStdString();
    EXPECT_EQ(textOf("cboClient"), "");
    EXPECT_FALSE(c<controls::CommandButton>("cmdRelease")->isEnabled());

    // DEMO from the client list: its warehouse as pickup point, its open orders listed.
    lookUp("cboClient", QStringLiteral("DEMO"));
    EXPECT_EQ(textOf("cboClient"), "DEMO");
    EXPECT_EQ(textOf("txtClientName"), "Demo Trading Co");
    EXPECT_EQ(textOf("cboSrcCode"), "WH01");
    EXPECT_EQ(textOf("cboDestCode"), "MISCELLANEOUS");
    EXPECT_EQ(c<controls::ComboBox>("cboOrder")->ListCount(), 2);

    // A new order: Clear, a typed order number, the order type by the arrow keys.
    key(Qt::Key_F6);
    EXPECT_EQ(textOf("txtStatus"), "DATA ENTRY");
    EXPECT_EQ(textOf("txtDate"), vb::Format(QDate(2026, 6, 15), g_sDateFormat));
    type("cboOrder", QStringLiteral("TO-E2E-1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c<controls::ComboBox>("cboOrderType"));
    EXPECT_EQ(textOf("cboOrderType"), "COLLECTION");
    key(Qt::Key_Down);
    EXPECT_EQ(textOf("cboOrderType"), "DELIVERY");
    type("cboSrcCode", QStringLiteral("WH01"));
    for (const auto& [box, value] : kTyped)
        type(box, QString::fromLatin1(value));
    lookUp("cboTruck", QStringLiteral("WXY 1234"));
    lookUp("cboShipMode", QStringLiteral("SEA"));
    lookUp("cboCurrency", QStringLiteral("MYR"));
    lookUp("cboETDTime", QStringLiteral("09:00"));
    lookUp("cboETATime", QStringLiteral("15:30"));
    lookUp("cboDeliveryType", QStringLiteral("EXPRESS"));
    lookUp("cboDeliveryPriority", QStringLiteral("URGENT"));
    EXPECT_EQ(c<controls::Label>("lblDeliveryType")->Caption(), "Express delivery");
    EXPECT_EQ(c<controls::Label>("lblDeliveryPriority")->Caption(), "Urgent, first out");
    // Labour charges ticked with the space bar; no arrival date yet.
    activate();
    c<controls::CheckBox>("chkLaborFlag")->setFocus();
    key(Qt::Key_Space);
    QTest::mouseClick(c<controls::DTPicker>("txtETA")->findChild<QCheckBox*>(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(c<controls::DTPicker>("txtETA")->isNull());

    // Save: the order, then its transport details; the order is listed and read back.
    scriptedUi().clear();
    key(Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Transport order TO-E2E-1 created."});
    EXPECT_EQ(c<controls::ComboBox>("cboOrder")->Text(), "TO-E2E-1");
    auto open = ExecuteSQL(QStringLiteral("tms_transport_order_get N'DEMO', 'OPEN'"));
    QStringList listed;
    for (; open && !open->Eof(); open->MoveNext())
        listed << open->Text(QStringLiteral("Order_No"));
    EXPECT_TRUE(listed.contains(QStringLiteral("TO-E2E-1"))) << listed.join(u' ').toStdString();

    // Get after a Clear shows every field as saved.
    key(Qt::Key_F6);
    EXPECT_EQ(textOf("txtSrcName"), "");
    type("cboOrder", QStringLiteral("TO-E2E-1"));
    key(Qt::Key_F7);
    for (const auto& [box, value] : kTyped)
        EXPECT_EQ(textOf(box), QString::fromLatin1(value)) << box;
    EXPECT_EQ(textOf("cboSrcCode"), "WH01");
    EXPECT_EQ(textOf("cboOrderType"), "DELIVERY");
    EXPECT_EQ(textOf("txtStatus"), "DATA ENTRY");
    EXPECT_EQ(textOf("txtDate"), vb::Format(QDate(2026, 6, 15), g_sDateFormat));
    EXPECT_EQ(textOf("cboTruck"), "WXY 1234");
    EXPECT_EQ(textOf("cboShipMode"), "SEA");
    EXPECT_EQ(textOf("cboCurrency"), "MYR");
    EXPECT_EQ(textOf("cboETDTime"), "09:00");
    EXPECT_EQ(textOf("cboETATime"), "15:30");
    EXPECT_EQ(textOf("cboDeliveryType"), "EXPRESS");
    EXPECT_EQ(textOf("cboDeliveryPriority"), "URGENT");
    EXPECT_EQ(c<controls::Label>("lblDeliveryType")->Caption(), "Express delivery");
    EXPECT_EQ(c<controls::CheckBox>("chkLaborFlag")->Value(), controls::vbChecked);
    EXPECT_EQ(c<controls::DTPicker>("txtETD")->date(), QDate(2026, 6, 15));
    EXPECT_TRUE(c<controls::DTPicker>("txtETA")->isNull());
    EXPECT_TRUE(c<controls::CommandButton>("cmdRelease")->isEnabled());

    const QString folder = QStringLiteral(TORVEKA_SHIPPING_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString shot = QDir(folder).filePath(QStringLiteral("transport_order.png"));
    EXPECT_TRUE(main->grab().toImage().save(shot));
    std::cout << "Transport order screenshot: " << shot.toStdString() << std::endl;

    // A released order from the order look-up: its header is not amended.
    QStringList offered;
    type("cboOrder", QStringLiteral("TO0"), true);
    lookUp("cboOrder", QStringLiteral("TO00000002"), &offered);
    EXPECT_EQ(offered, (QStringList{"TO00000001", "TO00000002"}));
    EXPECT_EQ(textOf("txtStatus"), "WAITING");
    EXPECT_FALSE(c<controls::CommandButton>("cmdRelease")->isEnabled());
    type("txtDestName", QStringLiteral(" changed"));
    scriptedUi().clear();
    key(Qt::Key_F8);
    EXPECT_EQ(scriptedUi().prompts(), QStringList{"Amendment have been disabled"});
    EXPECT_EQ(textOf("txtDestName"), "Pasar Borong Selayang changed");
    auto released = ExecuteSQL(QStringLiteral("tms_transport_order_get N'DEMO', NULL, N'TO00000002'"));
    ASSERT_TRUE(released && !released->Eof());
    EXPECT_EQ(released->Text(QStringLiteral("dest_name")), "Pasar Borong Selayang");

    // Delete the new order: asked first, No the default; Yes deletes it.
    type("cboOrder", QStringLiteral("TO-E2E-1"), true);
    key(Qt::Key_F7);
    EXPECT_EQ(textOf("txtDestName"), "Kedai Runcit Maju");
    scriptedUi().clear();
    scriptedUi().queueAnswer(platform::vbYes);
    key(Qt::Key_F9);
    EXPECT_EQ(scriptedUi().prompts(),
              (QStringList{"Deleted selected order/line?", "Transport order TO-E2E-1 deleted."}));
    EXPECT_EQ(textOf("cboOrder"), "");
    EXPECT_EQ(textOf("txtDestName"), "");
    auto gone = ExecuteSQL(QStringLiteral("tms_transport_order_get N'DEMO', NULL, N'TO-E2E-1'"));
    EXPECT_TRUE(gone && gone->Eof());
}

TORVEKA_ON_BOTH_ENGINES(TransportOrderEndToEnd);
