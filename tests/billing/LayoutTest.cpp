// The service line's field rules as tables: the state of every field the service type
// decides, after the cascades that the layout's own selections start (the billing method's
// and the billing period's handlers); then the billing method, the billing period, the
// free-days option and the warehouse task each on their own.

#include "BillingFixture.h"

#include <map>

namespace billingtest {
namespace {

using Fields = std::map<std::string, std::string>;

// One service type with what is expected of its fields. The map keys are control names that are
// looked up on the screen, and only the fields named are checked, so a field left out of a case is
// not covered by it.
struct LayoutCase {
    const char* type;
    Fields states;     // "on", "off", "info", "plain"
    Fields contents;   // the list's items joined by "|", or a text box's text
};

// Writes a control as one comparable string. A list gives its items and then the selection in
// brackets, such as "EA|CTN [EA]"; an empty list gives " []". Items followed by "[]" mean that
// there are choices but none is selected.
QString contentOf(QWidget* control)
{
    // The cast gives null for anything that is not a combo box, which then falls through to the
    // plain text.
    if (auto* list = qobject_cast<controls::ComboBox*>(control)) {
        QStringList all;
        for (int i = 0; i < list->ListCount(); ++i)
            all << list->List(i);
        return all.join(u'|') + QStringLiteral(" [") + list->Text() + u']';
    }
    return controls::text(control);
}

// All cases run on one screen in table order, so each also proves that nothing is left over from
// the type before it. FIXED, for example, has to empty the units that ADHOC filled.
TEST_F(BillingTest, EachServiceTypeLaysTheLineFieldsOut)
{
    // Where the tier boxes are "info", the upper tier is filled with 99999999, so one tier covers
    // the whole range. A method list can be empty while its field is "on", as for FLAT and OTHER,
    // or empty and "off", as for FIXED.
    const LayoutCase cases[] = {
        {"ADHOC",
         {{"cboBillingMethod", "on"}, {"cboBillingPeriod", "off"}, {"cboCalculation", "plain"},
          {"cboNextComputeDate", "off"}, {"cboTrxDateType", "on"}, {"cboWhseTask", "off"}, {"cboFreeMethod", "off"},
          {"txtFreeDay", "off"}, {"txtMinStorageDay", "off"}, {"txtMinCharge", "on"}, {"cboTierFr", "on"},
          {"txtTierTo", "on"}, {"txtUnitRate", "on"}, {"cboOrderType", "off"}, {"cboGrade", "on"},
          {"txtBillingFactor", "off"}, {"cboUOM", "on"}},
         {{"cboBillingMethod", "UNIT [UNIT]"}, {"cboBillingPeriod", " []"}, {"cboUOM", "EA|CTN|PALLET [EA]"},
          {"cboFreeMethod", "NA|FIRST DAYS [NA]"}, {"txtBillingFactor", "1"}, {"cboTrxDateType", "ACTUAL|PLANNED [ACTUAL]"}}},
        {"FIXED",
         {{"cboBillingMethod", "off"}, {"cboBillingPeriod", "on"}, {"cboCalculation", "plain"},
          {"cboNextComputeDate", "on"}, {"cboTrxDateType", "info"}, {"cboWhseTask", "off"}, {"cboFreeMethod", "off"},
          {"txtFreeDay", "off"}, {"txtMinStorageDay", "off"}, {"txtMinCharge", "off"}, {"cboTierFr", "info"},
          {"txtTierTo", "info"}, {"txtUnitRate", "off"}, {"cboOrderType", "off"}, {"cboGrade", "on"},
          {"cboProRate", "plain"}, {"cboUOM", "on"}},
         {{"cboBillingMethod", " []"}, {"cboBillingPeriod", "DAILY|WEEKLY|MONTHLY|AWEEKLY|AMONTHLY [DAILY]"},
          {"txtTierTo", "99999999"}, {"cboUOM", " []"}, {"cboProRate", "NA|DAYS|HALF_MTH [NA]"}}},
        {"FLAT",
         {{"cboBillingMethod", "on"}, {"cboBillingPeriod", "on"}, {"cboCalculation", "plain"},
          {"cboTrxDateType", "info"}, {"txtMinCharge", "off"}, {"cboTierFr", "info"}, {"txtTierTo", "info"},
          {"txtUnitRate", "off"}, {"cboOrderType", "off"}},
         {{"cboBillingMethod", " []"}, {"txtTierTo", "99999999"}}},
        {"TRANSPORT",
         {{"cboBillingMethod", "on"}, {"cboBillingPeriod", "off"}, {"cboCalculation", "plain"},
          {"cboNextComputeDate", "on"}, {"cboTrxDateType", "on"}, {"cboWhseTask", "off"}, {"cboFreeMethod", "off"},
          {"txtMinCharge", "off"}, {"cboTierFr", "info"}, {"txtTierTo", "info"}, {"txtUnitRate", "on"},
          {"cboOrderType", "off"}, {"txtBillingFactor", "off"}},
         {{"cboBillingMethod", "TRIP [TRIP]"}, {"cboBillingPeriod", " []"}, {"cboUOM", "TRIP [TRIP]"},
          {"txtTierTo", "99999999"}}},
        {"STORAGE",
         {{"cboBillingMethod", "on"}, {"cboBillingPeriod", "on"}, {"cboCalculation", "on"},
          {"cboNextComputeDate", "on"}, {"cboTrxDateType", "on"}, {"cboWhseTask", "off"}, {"cboFreeMethod", "on"},
          {"txtFreeDay", "off"}, {"txtMinStorageDay", "on"}, {"txtMinCharge", "on"}, {"cboTierFr", "on"},
          {"txtTierTo", "on"}, {"txtUnitRate", "on"}, {"cboOrderType", "off"}, {"cboProRate", "plain"}},
         {{"cboBillingMethod", "PALLET|UNIT|AREA [PALLET]"},
          {"cboBillingPeriod", "DAILY|WEEKLY|MONTHLY|AWEEKLY|AMONTHLY [DAILY]"},
          {"cboUOM", "PALLET-DAY|PALLET [PALLET-DAY]"}, {"cboFreeMethod", "NA|FIRST DAYS [NA]"}}},
        {"SYSTEM",
         {{"cboBillingMethod", "on"}, {"cboBillingPeriod", "on"}, {"cboCalculation", "on"},
          {"cboNextComputeDate", "on"}, {"cboTrxDateType", "on"}, {"cboWhseTask", "off"}, {"cboFreeMethod", "off"},
          {"txtMinStorageDay", "off"}, {"txtMinCharge", "on"}, {"cboOrderType", "on"}},
         {{"cboBillingMethod", "ORDERLINE|UNIT [ORDERLINE]"}, {"cboBillingPeriod", "DAILY|WEEKLY|MONTHLY [DAILY]"},
          {"cboWhseTask", "PICK|PUT AWAY|CHECK IN []"}, {"cboUOM", "LINE [LINE]"}}},
        {"OTHER",
         {{"cboBillingMethod", "on"}, {"cboBillingPeriod", "on"}, {"cboCalculation", "on"},
          {"cboNextComputeDate", "on"}, {"cboTrxDateType", "info"}, {"cboWhseTask", "off"}, {"txtMinCharge", "on"},
          {"cboTierFr", "on"}, {"txtUnitRate", "on"}},
         {{"cboBillingMethod", " []"}, {"cboBillingPeriod", " []"}}},
    };
    auto* screen = openQuotation();
    for (const LayoutCase& c : cases) {
        Combo_Show_Value(screen->cboServiceType, QString::fromLatin1(c.type));
        // The contents compared below are those left after the layout has made its own first
        // selections, for instance PALLET with PALLET-DAY for STORAGE.
        screen->ApplyServiceTypeLayout();
        EXPECT_EQ(screen->serviceType(), QLatin1String(c.type));
        EXPECT_EQ(screen->lblCharge->Caption(), "Minimum Charge");
        for (const auto& [name, expected] : c.states) {
            QWidget* field = controls::findControl(screen, QString::fromStdString(name));
            // Stops the test at a misspelled or missing control name before its state is read.
            ASSERT_NE(field, nullptr) << name;
            EXPECT_EQ(state(field).toStdString(), expected) << c.type << " " << name;
        }
        for (const auto& [name, expected] : c.contents)
            EXPECT_EQ(contentOf(controls::findControl(screen, QString::fromStdString(name))).toStdString(), expected)
                << c.type << " " << name;
    }
}

// Without an open quotation the layout must do nothing: the service type in force stays as it was
// and no call reaches the database.
TEST_F(BillingTest, TheLayoutWaitsForAQuotation)
{
    auto* screen = open<billing::frmKVTBillingSetup>();
    Combo_Show_Value(screen->cboServiceType, QStringLiteral("STORAGE"));
    // Opening the screen and choosing the type may have sent calls of their own, so the record is
    // emptied just before the call under test.
    db.clearCalls();
    screen->ApplyServiceTypeLayout();
    EXPECT_NE(screen->serviceType(), "STORAGE");
    EXPECT_TRUE(db.texts().isEmpty());
}

// One billing method under one service type, with the state it must leave in the unit list, the
// billing factor and the warehouse task.
struct MethodCase {
    const char* type;
    const char* method;
    const char* uom;      // items [selected]
    const char* uomState;
    const char* factor;   // the factor's text after a typed 2.5
    const char* factorState;
    // Left empty for STORAGE, where the task is not checked.
    const char* task;     // SYSTEM's warehouse task
};

TEST_F(BillingTest, TheBillingMethodDecidesUnitsFactorAndTask)
{
    // A typed factor of 2.5 survives only under AREA, which also empties and closes the units. The
    // other methods here put the factor back to 1 and close it.
    const MethodCase cases[] = {
        {"STORAGE", "UNIT", "EA|CTN|PALLET [EA]", "on", "1", "off", ""},
        {"STORAGE", "AREA", " []", "off", "2.5", "on", ""},
        {"STORAGE", "PALLET", "PALLET-DAY|PALLET [PALLET-DAY]", "on", "1", "off", ""},
        {"SYSTEM", "ORDERLINE", "LINE [LINE]", "on", "1", "off", "off"},
        {"SYSTEM", "UNIT", "EA|CTN|PALLET [EA]", "on", "1", "off", "off"},
    };
    auto* screen = openQuotation();
    for (const MethodCase& c : cases) {
        Combo_Show_Value(screen->cboServiceType, QString::fromLatin1(c.type));
        screen->ApplyServiceTypeLayout();
        // Typed after the layout, because the layout selects a method itself and that selection
        // can reset the factor.
        screen->txtBillingFactor->setText(QStringLiteral("2.5"));
        // Clearing the selection first makes the next step a real change, even when the layout has
        // already chosen the same method, as it does with PALLET for STORAGE.
        screen->cboBillingMethod->setListIndex(-1);
        // Selecting the method is the action under test. The assertion also stops the run if the
        // layout did not offer that method.
        ASSERT_TRUE(Find_In_List(QString::fromLatin1(c.method), screen->cboBillingMethod)) << c.method;
        EXPECT_EQ(contentOf(screen->cboUOM).toStdString(), c.uom) << c.method;
        EXPECT_EQ(state(screen->cboUOM).toStdString(), c.uomState) << c.method;
        EXPECT_EQ(screen->txtBillingFactor->Text().toStdString(), c.factor) << c.method;
        EXPECT_EQ(state(screen->txtBillingFactor).toStdString(), c.factorState) << c.method;
        if (*c.task)
            EXPECT_EQ(state(screen->cboWhseTask).toStdString(), c.task) << c.method;
    }
    // A blank method empties the units and leaves the factor.
    screen->txtBillingFactor->setText(QStringLiteral("3"));
    screen->cboBillingMethod->setListIndex(-1);
    // The result is not checked, because the point is what the blank leaves behind. The factor
    // stays at 3, whereas UNIT or ORDERLINE would have put it back to 1.
    Find_In_List(QString(), screen->cboBillingMethod);
    EXPECT_EQ(screen->txtBillingFactor->Text(), "3");
}

// The period acts together with the service type: DAILY opens the minimum storage days for STORAGE
// but not for FIXED.
TEST_F(BillingTest, TheBillingPeriodDecidesNextComputationProRateAndMinimumDays)
{
    // The two flags say whether the next computation date and the pro-rating are open; minDays is
    // the state of the minimum storage days.
    struct PeriodCase {
        const char* type;
        const char* period;
        bool nextOn;
        bool proRateOn;
        const char* minDays;
    };
    // AWEEKLY and AMONTHLY close the next computation date, while the plain periods leave it open.
    // Among these cases only MONTHLY under STORAGE opens the pro-rating.
    const PeriodCase cases[] = {
        {"STORAGE", "MONTHLY", true, true, "off"}, {"STORAGE", "DAILY", true, false, "on"},
        {"STORAGE", "AWEEKLY", false, false, "off"}, {"STORAGE", "WEEKLY", true, false, "off"},
        {"FIXED", "DAILY", true, false, "off"},    {"FIXED", "AMONTHLY", false, false, "off"},
    };
    auto* screen = openQuotation();
    for (const PeriodCase& c : cases) {
        Combo_Show_Value(screen->cboServiceType, QString::fromLatin1(c.type));
        screen->ApplyServiceTypeLayout();
        // Moves the pro-rating off NA, the first item, so that a return to NA can be seen as the
        // period's doing.
        screen->cboProRate->setListIndex(1);
        // As with the method, the selection is cleared so that choosing the period the layout
        // already picked is still a change.
        screen->cboBillingPeriod->setListIndex(-1);
        ASSERT_TRUE(Find_In_List(QString::fromLatin1(c.period), screen->cboBillingPeriod));
        EXPECT_EQ(screen->cboNextComputeDate->isEnabled(), c.nextOn) << c.type << c.period;
        EXPECT_EQ(screen->cboProRate->isEnabled(), c.proRateOn) << c.type << c.period;
        // Closing the pro-rating must also reset it, or a choice nobody can see or change would
        // stay on the line.
        if (!c.proRateOn)
            EXPECT_EQ(screen->cboProRate->Text(), "NA") << c.type << c.period;
        EXPECT_EQ(state(screen->txtMinStorageDay).toStdString(), c.minDays) << c.type << c.period;
    }
}

TEST_F(BillingTest, FreeDaysAndWarehouseTasksOpenAndCloseTheirFields)
{
    auto* screen = openQuotation();
    Combo_Show_Value(screen->cboServiceType, QStringLiteral("STORAGE"));
    screen->ApplyServiceTypeLayout();
    ASSERT_TRUE(Find_In_List(QStringLiteral("FIRST DAYS"), screen->cboFreeMethod));
    EXPECT_EQ(state(screen->txtFreeDay), "on");
    // A value is typed so that the switch back to NA can be seen to empty the box as well as close
    // it.
    screen->txtFreeDay->setText(QStringLiteral("7"));
    ASSERT_TRUE(Find_In_List(QStringLiteral("NA"), screen->cboFreeMethod));
    EXPECT_EQ(state(screen->txtFreeDay), "off");
    EXPECT_EQ(screen->txtFreeDay->Text(), "");

    // A task that books stock in opens the free days; any other forces them back to NA.
    Combo_Show_Value(screen->cboServiceType, QStringLiteral("SYSTEM"));
    screen->ApplyServiceTypeLayout();
    // The method is chosen before the task, since choosing a method also sets up the task field
    // and would disturb a task picked earlier.
    ASSERT_TRUE(Find_In_List(QStringLiteral("UNIT"), screen->cboBillingMethod));
    ASSERT_TRUE(Find_In_List(QStringLiteral("CHECK IN"), screen->cboWhseTask));
    EXPECT_EQ(state(screen->cboFreeMethod), "on");
    // FIRST DAYS is selected so that PICK has something to undo; with NA still in place the forced
    // reset would not show.
    ASSERT_TRUE(Find_In_List(QStringLiteral("FIRST DAYS"), screen->cboFreeMethod));
    ASSERT_TRUE(Find_In_List(QStringLiteral("PICK"), screen->cboWhseTask));
    EXPECT_EQ(screen->cboFreeMethod->Text(), "NA");
    EXPECT_EQ(state(screen->cboFreeMethod), "off");
}

// FIXED is charged by a fixed amount, so that box is open while unit rate and percent are locked;
// STORAGE has it the other way round. The layout is not applied here, so the locks come from
// choosing the type and clearing the tier.
TEST_F(BillingTest, TheRateClearLocksTheAmountsByServiceType)
{
    auto* screen = openQuotation();
    for (const char* type : {"FIXED", "STORAGE"}) {
        Combo_Show_Value(screen->cboServiceType, QString::fromLatin1(type));
        screen->ClearRateTier();
        // Wrapped in QLatin1String to compare the text; comparing the bare pointers would not do
        // that.
        const bool fixed = QLatin1String(type) == QLatin1String("FIXED");
        EXPECT_EQ(screen->txtFixedAmount->Locked(), !fixed) << type;
        EXPECT_EQ(screen->txtUnitRate->Locked(), fixed) << type;
        EXPECT_EQ(screen->txtPercent->Locked(), fixed) << type;
    }
}

} // namespace
} // namespace billingtest
