// The customer-service list fillers: the call each one sends, the items it adds, and what
// none of them does (select an item, ask for a blank code, keep earlier items).

#include "controls/ComboBox.h"
#include "customer_service/ProcedureCRM.h"
#include "framework/ListSearch.h"
#include "tests/support/RecordingDatabase.h"
#include "platform/LogFolder.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using controls::ComboBox;
using testsupport::RecordingDatabase;
using testsupport::Response;

// Reads the list back through ListCount and List in list order, so comparisons cover order and
// exact text, a trailing TAB included. An empty list gives an empty QStringList.
QStringList itemsOf(const ComboBox& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

// One table drives four fill calls against a recorded answer. Each case checks the text sent, the
// resulting items, and that neither the selection nor the Click signal moved.
TEST(CrmFillers, SendTheirCallsAndAddTheColumnAsItemsWithoutSelectingOne)
{
    struct Case {
        const char* what;
        // A lambda hides the differing parameter orders: Load_ServiceCode takes the list first,
        // the other two take it last.
        std::function<void(ComboBox*)> fill;
        // Compared character for character with the last call sent, so blanks count: a literal is
        // preceded by two blanks, the NULL of an empty department by one.
        QString call;
        // Names the one column of the recorded answer. A filler that read a different name would
        // not find PSU and PANEL.
        QString column;
        QStringList items;
    };
    const Case cases[] = {
        {"service codes", [](ComboBox* c) { Load_ServiceCode(c, "DEFECT", "AUDIOVISUAL"); },
         "crm_service_code_get  N'DEFECT',  N'AUDIOVISUAL'", "service_code", {"PSU", "PANEL"}},
        {"service codes of no department", [](ComboBox* c) { Load_ServiceCode(c, "SYMPTOM", ""); },
         "crm_service_code_get  N'SYMPTOM', NULL", "service_code", {"PSU", "PANEL"}},
        // A staff item is the code and one TAB, nothing more.
        {"department staff", [](ComboBox* c) { Load_DeptStaff("AUDIOVISUAL", "ACTIVE", c); },
         "employee_master_dept_get  N'AUDIOVISUAL',  N'ACTIVE'", "employee_code", {"PSU\t", "PANEL\t"}},
        {"appointment times", [](ComboBox* c) { Load_ApptTime("APPLIANCE", c); },
         "crm_appointment_slot_get  N'APPLIANCE'", "appt_time", {"PSU", "PANEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDatabase db;
        // A default answer serves both fills below with the same two rows.
        db.setDefault(Response::rows({c.column}, {{"PSU"}, {"PANEL"}}));
        ComboBox list(nullptr, 2);
        // A leftover that must go. A filler that merely appended would end with old, PSU, PANEL,
        // PSU, PANEL instead of two items.
        list.AddItem(QStringLiteral("old"));
        // Attached before the fills, so a Click raised while items are cleared or added is
        // counted.
        QSignalSpy clicks(&list, &ComboBox::Click);
        c.fill(&list);
        c.fill(&list); // twice: one set of items
        EXPECT_EQ(db.lastText(), c.call);
        EXPECT_EQ(itemsOf(list), c.items);
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(clicks.count(), 0);
    }
}

TEST(CrmFillers, StaffFillBothListsOfAPairAndDepartmentsWithoutStaffLeaveThemEmpty)
{
    RecordingDatabase db;
    // The third list is not passed to a filler, so its old item must survive.
    ComboBox first(nullptr, 2), second(nullptr, 2), untouched(nullptr, 2);
    for (ComboBox* list : {&first, &second, &untouched})
        list->AddItem(QStringLiteral("old"));
    // One answer is queued for two lists: the same three rows have to fill both.
    db.queue(Response::rows({"employee_code"}, {{"T001"}, {"T002"}, {"T003"}}));
    Load_DeptStaff("AUDIOVISUAL", "ACTIVE", &first, &second);
    EXPECT_EQ(itemsOf(first), (QStringList{"T001\t", "T002\t", "T003\t"}));
    EXPECT_EQ(itemsOf(second), itemsOf(first));
    EXPECT_EQ(itemsOf(untouched), QStringList{"old"});

    db.queue(Response::empty());
    Load_DeptStaff("NOBODY", "ACTIVE", &first);
    EXPECT_TRUE(itemsOf(first).isEmpty());
    // The second list was left out of the last call and keeps its three staff, which also gives
    // the failing call below something to clear.
    EXPECT_EQ(itemsOf(second).size(), 3);
    // A call that fails leaves the lists empty as well.
    db.queue(Response::failure(50000, "broken"));
    Load_ApptTime("AUDIOVISUAL", &second);
    EXPECT_TRUE(itemsOf(second).isEmpty());
}

// The function takes type, code, department, but the call carries type, department, code; the
// expected text pins that reordering.
TEST(CrmFillers, CodeDescriptionsAskTypeDepartmentCodeAndNothingForABlankCode)
{
    RecordingDatabase db;
    db.setDefault(Response::row({"service_code", "Description"}, {"PSU", "Power supply board faulty"}));
    EXPECT_EQ(Get_ServiceCode_Descr("DEFECT", "PSU", "AUDIOVISUAL"), "Power supply board faulty");
    EXPECT_EQ(db.lastText(), "crm_service_code_get  N'DEFECT',  N'AUDIOVISUAL',  N'PSU'");
    // Forgets the first call, so an empty record afterwards proves that a code of three blanks
    // sent nothing.
    db.clearCalls();
    EXPECT_EQ(Get_ServiceCode_Descr("DEFECT", "   ", "AUDIOVISUAL"), "");
    EXPECT_TRUE(db.texts().isEmpty());
    db.setDefault(Response::empty());
    EXPECT_EQ(Get_ServiceCode_Descr("DEFECT", "XX", "AUDIOVISUAL"), "");
}

TEST(CrmFillers, ProductDepartmentIsReadByNameAndAFailedCallIsLogged)
{
    RecordingDatabase db;
    db.on("crm_product_attribute_get", Response::row({"department"}, {"AUDIOVISUAL"}));
    EXPECT_EQ(GetProd_Dept("ACME", "TV-55"), "AUDIOVISUAL");
    EXPECT_EQ(db.lastText(), "crm_product_attribute_get  N'ACME',  N'TV-55',  N'department'");
    // Replaces the earlier answer for this procedure. A result without rows gives an empty
    // department and no prompt, unlike the failed call further down.
    db.on("crm_product_attribute_get", Response::empty());
    EXPECT_EQ(GetProd_Dept("ACME", "NOSUCH"), "");
    EXPECT_TRUE(testsupport::scriptedUi().prompts().isEmpty());

    // No result: the run-time error is written to the log under the routine's label.
    QTemporaryDir temp;
    // The log folder is program-wide state. It points to a temporary folder for the failing call
    // and is reset at the end.
    platform::setLogFolder(temp.path());
    db.on("crm_product_attribute_get", Response::failure(50000, "broken"));
    testsupport::scriptedUi().queueAnswer(platform::vbNo); // ExecuteSQL's own entry
    // The second answer is for the entry written under the routine's own label, after the one for
    // ExecuteSQL.
    testsupport::scriptedUi().queueAnswer(platform::vbNo);
    EXPECT_EQ(GetProd_Dept("ACME", "TV-55"), "");
    QFile log(temp.filePath("ZEV_ERROR_LOG.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Procedures.GetProd_Dept(ACME,TV-55)"));
    platform::setLogFolder(QString());
}

} // namespace
