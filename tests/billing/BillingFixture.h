/*
 * Runs the billing screens without a server: a test opens a screen through the fixture, calls its
 * handlers and reads back the statement texts the recording database kept. Answers are registered
 * under the beginning of a statement's text, so set-up gives general answers for lists and layouts
 * and a test adds or replaces those it cares about. The row builders shape such answers, and the
 * openers put a screen into a usable starting state without loading it from data. Modal dialogs
 * are answered from a queue, so an answer or approval has to be queued before the handler that
 * asks for it is called.
 */
#pragma once
// The billing screens against the recording database: ADMIN (level 50) signed on with the
// current company TORVEKA, the lists, units, billing methods and grid layouts answered as
// the demo server answers them, the look-up window scripted, and the controls reached by
// name as the user sees them.

#include "billing/frmKVTBillingEntry.h"
#include "billing/frmKVTBillingSetup.h"
#include "controls/CheckBox.h"
#include "controls/Colors.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/Authoriser.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "shell/frmAuthorise.h"
#include "tests/support/ScreenFixture.h"

#include <QStringList>

namespace billingtest {

using testsupport::Response;

// A grid layout of `count` columns, as "system_gridtitle_get" answers it.
inline Response layout(int count)
{
    // The rows hold the columns' titles C0, C1 and so on, each 6 wide and left aligned; a count of
    // 2 gives the rows C0 and C1.
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("C%1").arg(i), 6, "L", 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

// Builds a one-column answer with a row per value, in the order given. The column name has to be
// the one the screen reads, so lists that do not come from the parameters pass their own, such as
// UOM or billing_method.
inline Response codes(const QStringList& values, const char* column = "Param_Code")
{
    QList<QVariantList> rows;
    for (const QString& v : values)
        rows.append({v});
    return Response::rows({QString::fromLatin1(column)}, rows);
}

// A status row with further columns.
inline Response statusRow(int status, const QString& msg, const QString& msg2, const QStringList& columns,
                          const QVariantList& values)
{
    // The further columns and values are paired by position after the three status fields, so both
    // lists need the same length and order.
    return Response::row(QStringList{"sqlstatus", "sqlmsg", "sqlmsg2"} + columns,
                         QVariantList{status, msg, msg2} + values);
}

// Signs on one fixed user and company, so the expected statement texts can hold N'ADMIN' and
// N'TORVEKA' as constants. Changing those values here changes the texts expected by the tests.
class BillingTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the globals and answers are filled in, so nothing it does
        // can overwrite them.
        ScreenTest::SetUp();
        g_sAppTitle = QStringLiteral("TORVEKA 3PL Services Billing");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sCurrentCompany = QStringLiteral("TORVEKA");
        g_sCurrentClient = QString();
        g_dGridColScale = 1;
        g_oLogin->setAccessLvl(50);
        g_oLogin->m_authorisationLevel = 1;
        // The approval dialog is opened by its registered name, and the factory makes a new one
        // for each showing.
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        // The bare procedure name gives 12 columns to a layout request; the longer texts below
        // give the four named grids their own column counts.
        db.on(QStringLiteral("system_gridtitle_get"), layout(12));
        db.on(QStringLiteral("system_gridtitle_get  N'BILLSETUPRATE'"), layout(9));
        db.on(QStringLiteral("system_gridtitle_get  N'BILLSETUPTERM'"), layout(2));
        db.on(QStringLiteral("system_gridtitle_get  N'BILLENTRYDET'"), layout(23));
        db.on(QStringLiteral("system_gridtitle_get  N'BILLENTRYCAL'"), layout(6));
        db.on(QStringLiteral("parameter_get  N'CURRENCY'"), codes({"MYR", "SGD"}));
        db.on(QStringLiteral("parameter_get  N'PAY-TERM'"), codes({"COD", "30 DAYS"}));
        db.on(QStringLiteral("parameter_get  N'COUNTRY'"), codes({"MY", "SG"}));
        db.on(QStringLiteral("parameter_get  N'MIN_CHARGE_OPTION'"), codes({"MINIMUM", "STEP"}));
        db.on(QStringLiteral("parameter_get  N'FREE DAYS'"), codes({"FIRST DAYS"}));
        db.on(QStringLiteral("parameter_get  N'PRICE TYPE'"), codes({"SELLING", "COST"}));
        db.on(QStringLiteral("parameter_get  N'RATE METHOD'"), codes({"TIER", "STEP"}));
        db.on(QStringLiteral("parameter_get  N'BILL PERIOD'"),
              codes({"DAILY", "WEEKLY", "MONTHLY", "AWEEKLY", "AMONTHLY"}));
        db.on(QStringLiteral("get_uom"), codes({"EA", "CTN", "PALLET"}, "UOM"));
        db.on(QStringLiteral("generic_sp_get"), codes({"PICK", "PUT AWAY", "CHECK IN"}, "task_type"));
        // All four types start with no billing methods. SYSTEM, STORAGE and TRANSPORT are then
        // registered again with methods, which leaves ADHOC as the one with an empty list.
        for (const char* type : {"ADHOC", "SYSTEM", "STORAGE", "TRANSPORT"})
            db.on(QStringLiteral("acc_service_bill_uom_get  N'%1'").arg(QLatin1String(type)), Response::empty());
        db.on(QStringLiteral("acc_service_bill_uom_get  N'SYSTEM'"), codes({"ORDERLINE", "UNIT"}, "billing_method"));
        db.on(QStringLiteral("acc_service_bill_uom_get  N'STORAGE'"), codes({"PALLET", "UNIT", "AREA"}, "billing_method"));
        db.on(QStringLiteral("acc_service_bill_uom_get  N'TRANSPORT'"), codes({"TRIP"}, "billing_method"));
        db.on(QStringLiteral("acc_service_bill_uom_get  N'SYSTEM',  N'ORDERLINE'"), codes({"LINE"}, "bill_uom"));
        db.on(QStringLiteral("acc_service_bill_uom_get  N'STORAGE',  N'PALLET'"),
              codes({"PALLET-DAY", "PALLET"}, "bill_uom"));
        // AREA is a method with no billing unit, the counterpart of PALLET, which has two.
        db.on(QStringLiteral("acc_service_bill_uom_get  N'STORAGE',  N'AREA'"), Response::empty());
        db.on(QStringLiteral("acc_service_bill_uom_get  N'TRANSPORT',  N'TRIP'"), codes({"TRIP"}, "bill_uom"));
    }

    // The quotation screen with quotation QT1 of DEMO shown, as the header loader leaves it.
    billing::frmKVTBillingSetup* openQuotation(const QString& status = QStringLiteral("ACTIVE"))
    {
        // The texts are put straight into the controls, so the service grid and rates hold no
        // lines of QT1 unless the test registers an answer for them. Tests of activation pass DATA
        // ENTRY in place of the default status.
        auto* screen = open<billing::frmKVTBillingSetup>();
        screen->cboClient->setText(QStringLiteral("DEMO"));
        screen->cboQuotation->setText(QStringLiteral("QT1"));
        screen->txtStatus->setText(status);
        return screen;
    }

    // A service line's row of "acc_service_quotation_detail_line_get".
    static Response lineRow(const QString& type, const QString& method, const QString& period,
                            const QString& surcharge = QStringLiteral("N"))
    {
        // Names and values are matched by position, 27 of each, so a column added to one list
        // needs its value at the same place in the other. The unit stays PALLET-DAY whatever
        // method is passed in.
        return Response::row(
            {"bill_type", "bill_code", "billing_factor", "min_charge", "trx_descr", "Description", "next_compute",
             "min_storage_day", "ship_mode", "region", "tax_type", "work_unit", "whse_cost_group", "calculate_method",
             "billing_group", "billing_period", "billing_method", "trx_date_type", "whse_task", "billing_uom",
             "prorate_method", "free_method", "free_period", "rate_method", "min_charge_option", "surcharge",
             "grade_type"},
            {type, "STO001", 1, 25, "Storage per pallet", "Storage of the month", QDate(2026, 4, 1), QVariant(), "ROAD",
             "CENTRAL", "SR", 1, "SPACE", "DAILY", "STORAGE", period, method, "ACTUAL", QVariant(), "PALLET-DAY", "NA",
             "NA", QVariant(), "TIER", "MINIMUM", surcharge, "NON-BONDED"});
    }

    // The billable-activity screen with client DEMO chosen.
    billing::frmKVTBillingEntry* openEntry()
    {
        // The billing reference and the period are left as the screen opens them; tests that need
        // them set them afterwards.
        auto* screen = open<billing::frmKVTBillingEntry>();
        screen->cboClient->setText(QStringLiteral("DEMO"));
        return screen;
    }

    // One activity row of "acc_billable_activity_get", 23 columns, the last six the
    // reference's.
    static QVariantList activity(int line, qint64 rowId, const QString& status = QStringLiteral("WAITING"),
                                 int lastPage = 1)
    {
        // Positions matter here: the line number is at index 3, the bill code at 6, quantity 10 at
        // 9, rate 1.2 at 10 and their product 12 at 11, the row id at 14 and the last page number
        // at 22.
        return {"N", "WH01", QDate(2026, 2, 28), line, "STORAGE", "STORAGE", "STO001", "Storage", "PALLET-DAY", 10, 1.2,
                12, "MYR", QVariant(), rowId, QVariant(), QVariant(), "BR0001", "", QDate(2026, 2, 1),
                QDate(2026, 2, 28), status, lastPage};
    }
    static Response activities(const QList<QVariantList>& rows)
    {
        // The columns are merely c0 to c22, so a value is tied to its grid column by position and
        // not by name.
        QStringList columns;
        for (int i = 0; i < 23; ++i)
            columns << QStringLiteral("c%1").arg(i);
        return Response::rows(columns, rows);
    }

    // The approval dialog's next showing approves (or refuses) the action.
    static void approveNext(bool granted = true)
    {
        // The flag is captured by value because the callback runs later, when the dialog is shown
        // and this call has long returned. It plays the dialog's outcome by writing Y or N into
        // the tag of lblAction, without typing any ID or password.
        ui().queueModal([granted](QWidget* dialog) {
            if (auto* action = controls::asControl(controls::findControl(dialog, QStringLiteral("lblAction"))))
                action->setTag(granted ? QStringLiteral("Y") : QStringLiteral("N"));
            return 0;
        });
    }

    // "on", "off" (button shadow), "info" (info background), "plain" (disabled alone).
    static QString state(QWidget* control)
    {
        // Being enabled is tested first, so the background colour tells states apart for disabled
        // controls alone.
        if (control->isEnabled())
            return QStringLiteral("on");
        const controls::OleColor back = controls::asControl(control)->BackColor();
        if (back == controls::vbInfoBackground)
            return QStringLiteral("info");
        if (back == controls::vbButtonShadow)
            return QStringLiteral("off");
        return QStringLiteral("plain");
    }

    static QStringList items(const controls::ComboBox* list)
    {
        // Reads the list's entries from index 0 in display order, so a test can compare the whole
        // list at once.
        QStringList all;
        for (int i = 0; i < list->ListCount(); ++i)
            all << list->List(i);
        return all;
    }
};

} // namespace billingtest
