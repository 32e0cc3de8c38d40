#pragma once
// The sales-order entry screen against the recording database: ADMIN (access level 50)
// signed on for client DEMO, the user's right to the client granted, the lists answered
// as the demo server would, and an order that loads in the status a test chooses.

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/FlexGrid.h"
#include "controls/TabStrip.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "sales_orders/frmSOEntry.h"
#include "tests/support/ScreenFixture.h"

namespace sotest {

using testsupport::Response;
using namespace controls;
using sales_orders::frmSOEntry;

class SOScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        g_oLogin->setAccessLvl(50);
        config({{"USERSORELEASE", "Y"}});
        db.on(QStringLiteral("authorise_user_access_entity"), Response::status(0));
        db.on(QStringLiteral("get_client_warehouse"), Response::rows({"Warehouse"}, {{"WH01"}}));
        db.on(QStringLiteral("order_type_get"),
              Response::rows({"ORDER_TYPE", "Description", "Category", "order_class"},
                             {{"NORMAL", "Normal", "SALES", "NORMAL"}}));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"Line", 5, "R", 0}, {"Item", 10, "L", 0}, {"Status", 10, "L", 0}}));
    }

    // The system configuration the screen reads at load.
    void config(const QList<std::pair<const char*, const char*>>& entries)
    {
        QList<QVariantList> rows;
        for (const auto& [code, value] : entries)
            rows.append({QString::fromLatin1(code), QString::fromLatin1(value)});
        db.on(QStringLiteral("get_system_config "), Response::rows({"Cfg_Code", "cfg_value"}, rows));
        // One entry asked for by its code: none unless a test says so.
        db.on(QStringLiteral("get_system_config  N'"), Response::empty());
        db.on(QStringLiteral("exec get_system_config"), Response::empty());
    }

    // A client parameter of DEMO (customer blank).
    void clientParameter(const char* group, const char* code, const char* value)
    {
        db.on(QStringLiteral("client_parameter_tbl_get  N'DEMO', NULL,  N'%1',  N'%2'")
                  .arg(QString::fromLatin1(group), QString::fromLatin1(code)),
              Response::row({"param_value"}, {QString::fromLatin1(value)}));
    }

    // The item's free stock (available less sold and reserved) and the quantity the
    // line's units make.
    void stockIs(double available, double required)
    {
        db.on(QStringLiteral("compute_item_stock2"),
              Response::row({"qoh", "qty_avail", "qoo", "qty_picking", "qty_picked", "qty_rcvg", "qty_sales",
                             "qty_reserved", "qty_non_pick", "qty_replenish"},
                            {available, available, 0, 0, 0, 0, 0, 0, 0, 0}));
        db.on(QStringLiteral("get_unit_qty2"), Response::row({"sqlstatus", "sqlmsg", "unit_qty"}, {0, "", required}));
    }

    // "get_sales_order" answers order SO1 of CUST01 in `status`, and its two lines.
    void orderIs(const QString& status, const QString& type = QStringLiteral("NORMAL"))
    {
        db.on(QStringLiteral("get_sales_order"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No", "Customer", "customer_name", "Status",
                             "ORDER_TYPE", "whse_source", "Priority", "delivery_date", "backorder"},
                            {0, "", "", "SO1", "CUST01", "Kedai", status, type, "WH01", 40, QDate(2026, 3, 5), "N"}));
        db.on(QStringLiteral("get_sales_details"),
              Response::rows({"Line_No", "item_no", "line_status"},
                             {{1, "ITEM001", "WAITING"}, {2, "ITEM004", "WAITING"}}));
    }

    frmSOEntry* openScreen()
    {
        frmSOEntry* screen = open<frmSOEntry>();
        return screen;
    }

    // The screen with order SO1 loaded in `status`.
    frmSOEntry* openOrder(const QString& status)
    {
        orderIs(status);
        frmSOEntry* screen = openScreen();
        screen->cboOrder->setText(QStringLiteral("SO1"));
        screen->cmdGet();
        return screen;
    }

    QStringList sent(const char* procedure) const { return db.textsTo(QString::fromLatin1(procedure)); }
};

} // namespace sotest
