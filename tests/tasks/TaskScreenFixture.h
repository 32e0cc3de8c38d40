#pragma once
// The warehouse task screen over the recording database: a signed-on co-ordinator
// (level 50) in warehouse WH01, an operator list of ADMIN and OP2, ADMIN's priorities
// "P" then "S", the reason codes, a task-list layout, and answers for one pick or
// put-away works order of two tasks.

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/ListSearch.h"
#include "tasks/frmWhseTask.h"
#include "tests/support/ScreenFixture.h"

namespace taskstest {

using testsupport::Response;

// A task-list layout of `n` unnamed columns (loaded by position).
inline Response layout(int n)
{
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("C%1").arg(i), 8, "L"});
    return Response::rows({"col_title", "col_width", "col_align"}, rows);
}

inline const QStringList kListColumns = {"task_no",     "activity",      "item_no",     "Description",
                                         "loose_qty",   "loose_uom",     "pallet_from", "location_from",
                                         "location_to", "pallet_to",     "Movement_Type", "sales_order",
                                         "Order_No",    "Status",        "Client",      "reference_no"};

// The list of works order WO1 of `kind`, tasks 1/1 and 2/1 (or `tasks` of them).
inline Response taskList(const QString& kind, int tasks = 2, const QString& status = QStringLiteral("ASSIGNED"))
{
    QList<QVariantList> rows;
    for (int t = 1; t <= tasks; ++t)
        rows.append({t, 1, QStringLiteral("ITEM00%1").arg(t), "Item", 12, "EA", "P0001", "P-01-01", "DESP-01",
                     "P0099", kind, "SO1", kind == u"S" ? "RC1" : "SO1", status, "DEMO", "REF1"});
    return Response::rows(kListColumns, rows);
}

// One task in full ("OS"), as the server answers a pick or put-away task.
inline Response taskRow(const QString& client = QStringLiteral("DEMO"))
{
    return Response::row(
        {"pallet_from", "pallet_to", "Client", "item_no", "whole_uom", "whole_qty", "loose_uom", "loose_qty",
         "Grade", "Lot_No", "Batch_No", "expiry_date", "Prod_Date", "receipt_date", "Item_Size", "Item_Color",
         "Item_Class", "Supplier", "Owner", "Item_Weight", "item_height", "item_width", "item_depth", "area_to",
         "warehouse_to", "location_to", "warehouse_from", "location_from", "sales_order", "wave_pick_no"},
        {"P0001", "P0099", client.isEmpty() ? QVariant() : QVariant(client), "ITEM001", "CTN", QVariant(), "EA", 12.0,
         "A", "LOT1", QVariant(), QDate(2027, 6, 30), QVariant(), QDate(2026, 3, 1), QVariant(), QVariant(),
         QVariant(), "SUP01", "CUST01", 1.5, QVariant(), QVariant(), QVariant(), "R", "WH01", "DESP-01", "WH09",
         "P-01-01", "SO1", "WAVE1"});
}

class TaskScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_oLogin->setAccessLvl(50);
        g_sClientWarehouse = QStringLiteral("WH01");
        g_sPalletSuffix = QStringLiteral("0");
        g_nPalletSuffixLen = 1;
        db.on("system_gridtitle_get", layout(12));
        db.on("parameter_get", Response::rows({"Param_Code"}, {{"DAMAGED"}, {"SHORT"}}));
        db.on("get_task_operator", Response::rows({"UserID"}, {{"ADMIN"}, {"OP2"}}));
        db.on("get_tasks_priorities", Response::rows({"Movement", "Task"}, {{"P", "Picking"}, {"S", "Put Away"}}));
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        g_oLogin->setAccessLvl(0);
        g_sClientWarehouse.clear();
    }

    // The screen, opened from the menu and activated once; the calls and boxes of the
    // opening forgotten.
    frmWhseTask* openScreen()
    {
        screen = open<frmWhseTask>();
        db.clearCalls();
        ui().clear();
        return screen;
    }

    // Works order WO1 of `kind` in the list with its first task in the panel.
    void loadWorksOrder(const QString& kind, int tasks = 2)
    {
        db.on("outstanding_tasks_get", taskList(kind, tasks));
        db.on("outstanding_tasks_get  N'WO1',  N'OS'", taskRow());
        screen->findChild<controls::ComboBox*>(QStringLiteral("cboWoNo"))->setText(QStringLiteral("WO1"));
        screen->Load_Task_List();
        db.clearCalls();
        ui().clear();
    }

    template <class T = QWidget>
    T* w(const char* name) const
    {
        T* control = controls::ctl<T>(screen, QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString text(const char* name) const { return controls::text(w(name)); }
    void setText(const char* name, const QString& value) { controls::setText(w(name), value); }

    frmWhseTask* screen = nullptr;
};

} // namespace taskstest
