// Screens whose line boxes a grid row fills, on the demo installation: a line is chosen,
// another workstation changes it, and Get reads the order again. The line boxes then show
// the line as it is stored now (what Save would send), and a line that is gone leaves
// them empty, never the values from before. Despatch packing, whose lines come back when
// their order is chosen again, leaves the line to be chosen again.

#include "controls/Controls.h"
#include "tests/support/DemoWalk.h"

#include <functional>

void torveka_register_stock();
void torveka_register_sales_orders();
void torveka_register_inbound();
void torveka_register_packing();

namespace {

using testsupport::settle;

class LineBoxesAfterGet : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_stock();
        torveka_register_sales_orders();
        torveka_register_inbound();
        torveka_register_packing();
        g_sCurrentClient = QStringLiteral("DEMO");
        g_sClientWarehouse = QStringLiteral("WH01");
        showMainWindow();
    }
    QString text(QWidget* form, const char* name)
    {
        return controls::text(controls::findControl(form, QString::fromLatin1(name)));
    }
    // An ownership order of two lines (5 and 7 of ITEM002 for CUST02), as another
    // workstation made it.
    QString ownershipOrder()
    {
        const QString order = firstRow(QStringLiteral("update_owner_trf_master NULL, N'ITEM-OWNER TRF', {d'2026-03-02'},"
                                                      " N'DATA ENTRY', N'DEMO', N'DEMO', N'WH01', NULL, N'ADMIN'"))
                                  .value(QStringLiteral("owner_trf_ref"))
                                  .toString();
        for (const char* qty : {"5", "7"}) {
            QStringList a(25, QStringLiteral("NULL"));
            a[0] = QStringLiteral("N'%1'").arg(order);
            a[2] = a[3] = QStringLiteral("N'DEMO'");
            a[5] = QStringLiteral("N'CUST02'");
            a[6] = a[7] = QStringLiteral("N'ITEM002'");
            a[9] = QString::fromLatin1(qty);
            a[10] = QStringLiteral("N'A'");
            a[24] = QStringLiteral("N'ADMIN'");
            EXPECT_EQ(firstRow(QStringLiteral("update_owner_trf_detail ") + a.join(QStringLiteral(", ")))
                          .value(QStringLiteral("sqlstatus"))
                          .toInt(),
                      0);
        }
        return order;
    }
    // The despatch packing's list of delivery orders and the row of the demo's DO00000101.
    static controls::FlexGrid* orderGrid(QWidget* form)
    {
        return qobject_cast<controls::FlexGrid*>(controls::findControl(form, QStringLiteral("Grid")));
    }
    static int orderRow(QWidget* form)
    {
        controls::FlexGrid* grid = orderGrid(form);
        for (int r = 1; grid && r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == u"DO00000101")
                return r;
        return 1;
    }
};

struct Case {
    const char* screen;
    const char* menuKey;
    const char* form;
    // Keys typed and the order got, then the line page.
    std::function<void(QWidget*)> open;
    const char* grid;
    int row;
    const char* box;
    const char* before; // null: any value
    // The line as another workstation leaves it (null: as it is), the screen's reading of
    // the lines again (null: Get), and the box after it.
    const char* change;
    const char* after;
    std::function<void(QWidget*)> reload = nullptr;
};

TEST_P(LineBoxesAfterGet, GetShowsTheChosenLineAsStoredNow)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    const Case cases[] = {
        {"sales order entry", "mnuEditSO", "frmSOEntry",
         [this](QWidget* s) {
             typeInto(s, "cboOrder", QStringLiteral("SO00000101"));
             press(s, Qt::Key_F7);
             clickTab(s, "tabPage", "DETAIL");
         },
         // The demo line was entered in its input unit only.
         "grdSales", 1, "txtQty", "",
         "UPDATE sales_order_line SET whole_qty = 150 WHERE client = 'DEMO'"
         " AND sales_order = 'SO00000101' AND line_no = 1",
         "150"},
        {"purchase order entry", "mnuEditPO", "frmPOEntry",
         [this](QWidget* s) {
             typeInto(s, "cboOrder", QStringLiteral("PO00000001"));
             press(s, Qt::Key_F7);
             clickTab(s, "tabPage", "DETAIL");
         },
         "grdOrder", 2, "txtLine", "2",
         "DELETE FROM purchase_order_line WHERE client = 'DEMO' AND order_no = 'PO00000001' AND line_no = 2", ""},
        {"inter-warehouse transfer", "mnuInterWhseTransfer", "frmInterWhseTransfer",
         [this](QWidget* s) {
             typeInto(s, "cboOrder", QStringLiteral("IW00000001"));
             press(s, Qt::Key_F7);
             clickTab(s, "tabPage", "DETAIL");
         },
         "Grid", 2, "txtQty", "6",
         "UPDATE sales_order_line SET input_qty = 4 WHERE client = 'DEMO'"
         " AND sales_order = 'IW00000001' AND line_no = 2",
         "4"},
        {"ownership transfer", "mnuOwnerItemTrf", "frmItemOwnerTransfer",
         [this](QWidget* s) {
             typeInto(s, "cboOrder", ownershipOrder());
             press(s, Qt::Key_F7);
             clickTab(s, "tabPage", "DETAIL");
         },
         "Grid", 2, "txtQty", "7",
         "UPDATE owner_trf_line SET qty = 3 WHERE client = 'DEMO' AND line_no = 2", "3"},
        // Despatch packing reads an order's lines again when its order is chosen again.
        {"despatch packing", "mnuPacking", "frmPackDespatch",
         [this](QWidget* s) {
             clickTab(s, "tabOrderType", "DO");
             typeInto(s, "cboCustomer", QStringLiteral("CUST01"));
             press(s, Qt::Key_Tab);
             clickRow(orderGrid(s), orderRow(s));
             clickTab(s, "tabPage", "DETAIL");
         },
         "grdOrderItem", 1, "txtQty", nullptr, nullptr, "",
         [this](QWidget* s) {
             clickTab(s, "tabPage", "HEADER");
             clickRow(orderGrid(s), orderRow(s));
             clickTab(s, "tabPage", "DETAIL");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const bool stock = QByteArray(c.form).startsWith("frmInter") || QByteArray(c.form).startsWith("frmItemOwner");
        ui().clear();
        QWidget* s = openOption(stock ? QStringLiteral("mnuStkMgt") : QStringLiteral("mnuOperations"),
                                QString::fromLatin1(c.menuKey), QString::fromLatin1(c.form));
        ASSERT_TRUE(s);
        c.open(s);
        auto* grid = qobject_cast<controls::FlexGrid*>(controls::findControl(s, QString::fromLatin1(c.grid)));
        ASSERT_TRUE(grid);
        ASSERT_GT(grid->Rows(), c.row) << ui().prompts().join(u'|').toStdString();
        clickRow(grid, c.row);
        if (c.before)
            EXPECT_EQ(text(s, c.box), c.before);
        else
            EXPECT_FALSE(text(s, c.box).isEmpty());
        if (c.change)
            ASSERT_TRUE(installation_->exec(c.change));
        if (c.reload)
            c.reload(s);
        else
            press(s, Qt::Key_F7);
        settle();
        EXPECT_EQ(text(s, c.box), c.after) << ui().prompts().join(u'|').toStdString();
        framework::asForm(s)->Unload();
        settle();
    }
}

TORVEKA_ON_BOTH_ENGINES(LineBoxesAfterGet);

} // namespace
