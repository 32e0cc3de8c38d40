// The air waybill screen against the recording database: the header's Get, Save (46
// arguments), Delete, Close and Clear as the server receives them, the tabs' meaning of
// Save, Delete and Clear, the country code rule, the two documents, the rating lines,
// charges and other charges with their display sums and the shared text limit, and the
// questions and keeps that guard what the user typed.

#include "tests/support/Widgets.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/MaskEdBox.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "platform/Clock.h"
#include "shipping/frmAWB.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/RecordingReportRunner.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using testsupport::flushEvents;
using testsupport::Response;
using testsupport::scriptedUi;

// Each header field after the key: its control, the column that fills it and the value
// the read brings (dates apart).
struct Field {
    // Looked up by name through shown(), which is why text boxes and combo boxes can share the
    // table.
    const char* control;
    const char* column;
    const char* value;
};
// The table both builds the server's row and checks the screen, so a new header field needs one
// entry here and its place in the expected save text. Values are distinct apart from Demo Trading,
// X and the empty text, so crossed columns show up. The two empty marks also check that an empty
// box is saved as NULL.
const Field kFields[] = {
    {"txtHAWB", "hawb_no", "H1"},
    {"txtStatus", "Status", "DATA ENTRY"},
    {"txtAgentAddress", "agent_address", "Agent, Klang"},
    {"cboClient", "Client", "DEMO"},
    {"txtClient", "client_name", "Demo Trading"},
    {"txtClientAddress", "client_address", "12 Jalan Demo"},
    {"cboSalesOrder", "sales_order", "SO1"},
    {"cboConsignee", "consignee", "CUST01"},
    {"txtConsignee", "consignee_name", "Kedai"},
    {"txtConsigneeAddress", "consignee_address", "3 Jalan Pasar"},
    {"txtAgentInfo", "agent_info", "Main Warehouse"},
    {"txtIATAcode", "agent_iata_code", "27-3"},
    {"txtAccountNo", "account_no", "ACC1"},
    {"txtAirportDeparture", "airport_departure", "KUL"},
    {"txtAirportTo", "airport_to", "SIN"},
    {"txtCarrierVia", "carrier_via", "MH"},
    {"txtAirportTo2", "airport_to_2", "HKG"},
    {"txtCarrierVia2", "carrier_via_2", "CX"},
    {"txtAirportTo3", "airport_to_3", "NRT"},
    {"txtCarrierVia3", "carrier_via_3", "JL"},
    {"txtAirportDestination", "airport_destination", "Tokyo"},
    {"txtRequestedFlight", "requested_flight", "MH603"},
    {"txtAccountInfo", "accounting_info", "Freight prepaid"},
    {"txtReferenceNo", "reference_no", "REF9"},
    {"txtShipmentInfo", "shipment_info", "S1"},
    {"txtShipmentInfo2", "shipment_info_2", "S2"},
    {"cboCurrency", "Currency", "MYR"},
    {"txtChargeCode", "charge_code", "PP"},
    {"txtWtValPPD", "wt_val_ppd", "X"},
    {"txtWtValCOL", "wt_val_col", ""},
    {"txtOtherPPD", "other_ppd", "X"},
    {"txtOtherCOL", "other_col", ""},
    {"txtCarriageValue", "value_carriage", "NVD"},
    {"txtCustomValue", "value_custom", "NCV"},
    {"txtAmountInsured", "amount_insured", "NIL"},
    {"txtHandlingInformation", "handling_information", "Keep dry"},
    {"txtSCI", "sci", "C"},
    {"txtBehalfShipper", "behalf_shipper", "Demo Trading"},
    {"txtExecuteAt", "execute_place", "Klang"},
    {"txtExecuteBy", "execute_by", "Demo Logistics"},
};

// Builds the answer to airwaybill_master_get from kFields. The two dates are put in by hand
// because they fill date pickers, which the tests compare as dates and not as text. Columns and
// values must grow in step, as they are paired by position.
Response headerRow()
{
    QStringList columns{"requested_date", "execute_date"};
    QVariantList values{QDate(2026, 4, 1), QDate(2026, 4, 2)};
    for (const Field& f : kFields) {
        columns << QString::fromLatin1(f.column);
        values << QString::fromLatin1(f.value);
    }
    return Response::row(columns, values);
}

// The order must match the value list given with it in SetUp. The ten charges come first, prepaid
// before collect in each pair, then the two totals and the two texts.
const QStringList kChargeColumns{"weight_charge_ppd",    "weight_charge_col",      "valuation_charge_ppd",
                                 "valuation_charge_col", "tax_ppd",                "tax_col",
                                 "etc_agent_charge_ppd", "etc_agent_charge_col",   "etc_carrier_charge_ppd",
                                 "etc_carrier_charge_col", "total_ppd",            "total_col",
                                 "other_charge",         "other_charge2"};

// The screen runs against `db`, which answers by the start of the call text and records what was
// sent. SetUp registers the answers, openWaybill() reads the demo waybill and empties the records,
// and a test then works the controls and compares the recorded calls and messages. A test that
// needs another answer registers it again with db.on().
class AirWaybillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals show up in the expected calls: the user ends each write, and the warehouse
        // goes into the address look-up.
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_sLanguage = QStringLiteral("TORVEKA");
        g_sClientWarehouse = QStringLiteral("WH01");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
        testsupport::scriptedLookups().install();
        // The clock is fixed so that a date proposed for a fresh waybill can be compared with 20
        // May 2026. The stored dates are in April, so the two cannot be confused.
        platform::setTestNow(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        db.on(QStringLiteral("system_gridtitle_get"),
              Response::rows({"col_title", "col_width", "col_align", "form_width"},
                             {{"-", 0, "L", 0}, {"A", 5, "R", 0}, {"B", 8, "R", 0}, {"C", 5, "C", 0}, {"D", 5, "C", 0},
                              {"E", 8, "L", 0}, {"F", 8, "R", 0}, {"G", 8, "R", 0}, {"H", 8, "R", 0},
                              {"I", 20, "L", 0}, {"J", 5, "C", 0}}));
        // The four kinds of address get different texts, so a box filled from the wrong look-up is
        // noticed. The two spaces belong to the call text as the screen sends it, and the key must
        // repeat them.
        db.on(QStringLiteral("address_composite_get  N'COMPANY'"), Response::row({"address"}, {"Company address"}));
        db.on(QStringLiteral("address_composite_get  N'WAREHOUSE'"), Response::row({"address"}, {"Warehouse address"}));
        db.on(QStringLiteral("address_composite_get  N'CLIENT'"), Response::row({"address"}, {"Client address"}));
        db.on(QStringLiteral("address_composite_get  N'CUSTOMER'"), Response::row({"address"}, {"Consignee address"}));
        // Any other key reads as an unknown waybill; only MH-MY-23212345 brings a row.
        db.on(QStringLiteral("airwaybill_master_get"), Response::empty());
        db.on(QStringLiteral("airwaybill_master_get  N'MH',  N'MY',  N'23212345'"), headerRow());
        // Every write succeeds by default. The message Done. lets the tests tell the saves that
        // show the server's answer from those that stay silent.
        for (const char* p : {"airwaybill_master_update", "airwaybill_master_delete", "airwaybill_close",
                              "airwaybill_detail_update", "airwaybill_detail_delete", "airwaybill_charge_update",
                              "airwaybill_etc_charge_update", "airwaybill_etc_charge_delete"})
            db.on(QString::fromLatin1(p), Response::status(0, "Done."));
        // The stored total of 400 differs on purpose from 250 × 1.5 = 375, so a test can tell a
        // total that was read from one the screen worked out.
        db.on(QStringLiteral("airwaybill_detail_get"),
              Response::rows({"line_no", "pieces", "gross_weight", "weight_unit", "rate_class", "item_no",
                              "charge_weight", "rate", "line_total", "nature_of_goods", "pay_mode"},
                             {{1, 10, 240, "K", "Q", "", "250", "1.5", 400, "Electronic parts", "C"}}));
        // The prepaid charges add up to 375 + 0 + 22.5 + 50 + 30 = 477.5, but the stored total is
        // 999, again to tell reading from adding.
        db.on(QStringLiteral("airwaybill_charge_get"),
              Response::row(kChargeColumns, {375, QVariant(), 0, QVariant(), 22.5, QVariant(), 50, QVariant(), 30,
                                             QVariant(), 999, 0, "AWC: 50", "Note"}));
        // The rows differ in pay mode and in due party, so choosing row 2 has to move both tab
        // strips to C.
        db.on(QStringLiteral("airwaybill_etc_charge_get"),
              Response::rows({"line_no", "charge_code", "amount", "pay_mode", "due_to"},
                             {{1, "AWC", 50, "P", "A"}, {2, "MYC", 30, "C", "C"}}));
        // The templates are registered for client DEMO, so printing depends on the client that the
        // header read put on the screen.
        db.on(QStringLiteral("report_template_get  N'DEMO',  N'REPORT_TEMPLATE_AIRWAYBILL_1'"),
              Response::row({"template_name"}, {"Air Waybill.rpt"}));
        db.on(QStringLiteral("report_template_get  N'DEMO',  N'REPORT_TEMPLATE_AIRWAYBILL_2'"),
              Response::row({"template_name"}, {"Air Waybill Charges.rpt"}));
    }

    void TearDown() override
    {
        // The pointer is null when the screen was never opened or is already deleted. Unloading
        // here, before the fixture's members are destroyed, means `db` can still answer a call
        // made on the way out.
        if (screen)
            screen->Unload();
        // Handles what unloading left in the event queue before the form registry is reset for the
        // next test.
        flushEvents();
        forms::resetRegistry();
    }

    void open()
    {
        // The QPointer only watches the screen and does not own it; it turns null by itself when
        // the screen is deleted.
        screen = new shipping::frmAWB;
        screen->Show();
        flushEvents();
    }

    // Opens the screen with MH-MY-23212345 read.
    void openWaybill()
    {
        open();
        // The three key parts must be set before cmdGet(), which reads the waybill by them.
        combo("cboAirline")->setText(QStringLiteral("MH"));
        combo("cboCountry")->setText(QStringLiteral("MY"));
        combo("cboAirWaybill")->setText(QStringLiteral("23212345"));
        screen->cmdGet();
        // Drops the calls and messages of opening and reading, so a test's expected lists begin
        // with its own first action.
        db.clearCalls();
        scriptedUi().clear();
    }

    // Finds a control of the screen by name and type; text() and combo() are short forms for the
    // two commonest types.
    template <class T>
    T* c(const char* name) const
    {
        return testsupport::child<T>(screen, name);
    }
    controls::TextBox* text(const char* name) const { return c<controls::TextBox>(name); }
    controls::ComboBox* combo(const char* name) const { return c<controls::ComboBox>(name); }
    // Gives the text of a control whatever its type, which the loops over mixed field names need.
    QString shown(const char* name) const { return controls::text(controls::findControl(screen, QString::fromLatin1(name))); }
    // Selecting a tab can start a read; the events are flushed so that its calls are recorded
    // before the test looks at them.
    void showTab(const char* key) const
    {
        c<controls::TabStrip>("tabOption")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        flushEvents();
    }
    // Sets the row before sending the click, because the screen's handler takes the chosen row
    // from the grid. Row 1 is the first data row.
    void clickRow(const char* grid, int row) const
    {
        auto* g = c<controls::FlexGrid>(grid);
        g->setRow(row);
        emit g->Click();
    }
    QStringList prompts() const { return scriptedUi().prompts(); }
    // Gives -1 when no message was shown, so a missing message cannot pass for one of the expected
    // styles.
    int lastStyle() const { return scriptedUi().messages().isEmpty() ? -1 : scriptedUi().messages().last().style; }

    // Declared before `screen` and alive through TearDown, so it outlasts the unloading of the
    // form.
    testsupport::RecordingDatabase db;
    QPointer<shipping::frmAWB> screen;
};

TEST_F(AirWaybillTest, GetFillsEveryFieldFromItsColumnAndSaveSendsThe46Values)
{
    openWaybill();
    for (const Field& f : kFields)
        EXPECT_EQ(shown(f.control), f.value) << f.control;
    EXPECT_EQ(c<controls::DTPicker>("dtpRequestedDate")->date(), QDate(2026, 4, 1));
    EXPECT_EQ(c<controls::DTPicker>("dtpExecuteDate")->date(), QDate(2026, 4, 2));

    screen->cmdSave();
    // Comparing the whole list also proves that the save sends one call and reads nothing back.
    // Empty boxes go as NULL without quotes, the dates as date literals, and the user is the 46th
    // argument.
    EXPECT_EQ(db.texts(),
              QStringList{"airwaybill_master_update  N'MH',  N'MY',  N'23212345',  N'H1',  N'DATA ENTRY',  N'Agent, "
                          "Klang',  N'DEMO',  N'Demo Trading',  N'12 Jalan Demo',  N'SO1',  N'CUST01',  N'Kedai',  "
                          "N'3 Jalan Pasar',  N'Main Warehouse',  N'27-3',  N'ACC1',  N'KUL',  N'SIN',  N'MH',  N'HKG', "
                          " N'CX',  N'NRT',  N'JL',  N'Tokyo',  N'MH603',  {d'2026-04-01'},  N'Freight prepaid',  "
                          "N'REF9',  N'S1',  N'S2',  N'MYR',  N'PP',  N'X', NULL,  N'X', NULL,  N'NVD',  N'NCV',  "
                          "N'NIL',  N'Keep dry',  N'C',  N'Demo Trading',  {d'2026-04-02'},  N'Klang',  "
                          "N'Demo Logistics',  N'JOHN'"});
    EXPECT_EQ(prompts(), QStringList{"Done."});
    EXPECT_EQ(lastStyle(), platform::vbInformation);

    // A refusal is critical; nothing on the screen changes.
    db.on(QStringLiteral("airwaybill_master_update"), Response::status(-1, "Air waybill MH-MY-23212345 is closed."));
    // Typed after the read, so BKK can survive only if the refused save neither reloads nor clears
    // the screen.
    text("txtAirportTo")->setText(QStringLiteral("BKK"));
    screen->cmdSave();
    EXPECT_EQ(lastStyle(), platform::vbCritical);
    EXPECT_EQ(text("txtAirportTo")->Text(), "BKK");
}

TEST_F(AirWaybillTest, AnUnknownKeyStartsAFreshWaybillKeepingKeyAndParties)
{
    // A full waybill is read first, so there are old values that the fresh one has to lose.
    openWaybill();
    // As the transport order's button leaves it: another number, its client and consignee.
    combo("cboAirWaybill")->setText(QStringLiteral("99999999"));
    combo("cboClient")->setText(QStringLiteral("ACME"));
    combo("cboConsignee")->setText(QStringLiteral("SHOP01"));
    screen->cmdGet();
    // Filters by procedure, because the address look-ups are recorded as well.
    EXPECT_EQ(db.textsTo(QStringLiteral("airwaybill_master_get")),
              QStringList{"airwaybill_master_get  N'MH',  N'MY',  N'99999999'"});
    EXPECT_EQ(combo("cboAirline")->Text(), "MH");
    EXPECT_EQ(combo("cboCountry")->Text(), "MY");
    EXPECT_EQ(combo("cboAirWaybill")->Text(), "99999999");
    EXPECT_EQ(combo("cboClient")->Text(), "ACME");
    EXPECT_EQ(combo("cboConsignee")->Text(), "SHOP01");
    // The unknown key brings no addresses, so they are looked up for the client and the consignee
    // that were kept.
    EXPECT_EQ(text("txtClientAddress")->Text(), "Client address");
    EXPECT_EQ(text("txtConsigneeAddress")->Text(), "Consignee address");
    // The earlier waybill's values are gone: a save now carries none of them.
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    // The client's and consignee's names are in this list too: only their codes and addresses are
    // filled for a fresh waybill.
    for (const char* name : {"txtHAWB", "txtClient", "txtConsignee", "txtIATAcode", "txtAirportTo", "txtWtValPPD",
                             "txtHandlingInformation", "txtExecuteBy", "cboCurrency", "cboSalesOrder"})
        EXPECT_EQ(shown(name), "") << name;
    // Today by the fixed clock, not the 1 April of the waybill read before.
    EXPECT_EQ(c<controls::DTPicker>("dtpRequestedDate")->date(), QDate(2026, 5, 20));
}

TEST_F(AirWaybillTest, ClearKeepsAirlineAndCountryAndProposesTheAgentsAddresses)
{
    openWaybill();
    screen->cmdClear();
    EXPECT_EQ(combo("cboAirline")->Text(), "MH");
    EXPECT_EQ(combo("cboCountry")->Text(), "MY");
    EXPECT_EQ(combo("cboAirWaybill")->Text(), "");
    EXPECT_EQ(combo("cboClient")->Text(), "");
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(text("txtAgentAddress")->Text(), "Company address");
    EXPECT_EQ(text("txtAgentInfo")->Text(), "Warehouse address");
    EXPECT_EQ(c<controls::DTPicker>("dtpExecuteDate")->date(), QDate(2026, 5, 20));
    // The company's address is that of the client shown before the clear; the
    // warehouse's that of the client now shown (none) at the user's warehouse.
    EXPECT_EQ(db.textsTo(QStringLiteral("address_composite_get")),
              (QStringList{"address_composite_get  N'COMPANY',  N'DEMO', NULL, NULL",
                           "address_composite_get  N'WAREHOUSE', NULL,  N'WH01', NULL"}));
    // Empty and not 0: clearing leaves no total on show until a charge is typed or read.
    EXPECT_EQ(text("txtTotalPrepaid")->Text(), "");
}

TEST_F(AirWaybillTest, DeleteAndCloseAskFirstAndCloseReadsTheStatusBack)
{
    openWaybill();
    screen->cmdDelete(); // unanswered: No is the default
    EXPECT_EQ(db.count(QStringLiteral("airwaybill_master_delete")), 0);
    ASSERT_EQ(scriptedUi().messages().size(), 1);
    // The style combines several flags in one number, so the default button is tested by its bit
    // and not by equality.
    EXPECT_TRUE(scriptedUi().messages()[0].style & platform::vbDefaultButton2);
    // An answer has to be queued before the action that asks, and it serves that one question.
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("airwaybill_master_delete")),
              QStringList{"airwaybill_master_delete  N'MH',  N'MY',  N'23212345',  N'JOHN'"});

    db.clearCalls();
    scriptedUi().clear();
    auto* close = c<controls::CommandButton>("cmdClose");
    emit close->Click();
    EXPECT_EQ(db.count(QStringLiteral("airwaybill_close")), 0);
    EXPECT_EQ(prompts(), QStringList{"Close Air Waybill?"});
    scriptedUi().queueAnswer(platform::vbYes);
    emit close->Click();
    // Only the last two calls matter: the close and, straight after it, the header read that
    // brings the new status to the screen.
    EXPECT_EQ(db.texts().mid(db.texts().size() - 2),
              (QStringList{"airwaybill_close  N'MH',  N'MY',  N'23212345',  N'JOHN'",
                           "airwaybill_master_get  N'MH',  N'MY',  N'23212345'"}));
}

TEST_F(AirWaybillTest, TabsDecideWhatSaveDeleteAndClearDo)
{
    openWaybill();
    showTab("CHARGE");
    // Choosing the tab reads the charges and nothing else; the header stays as it is.
    EXPECT_EQ(db.texts(), QStringList{"airwaybill_charge_get  N'MH',  N'MY',  N'23212345'"});
    EXPECT_TRUE(c<controls::Frame>("fraCharge")->isEnabled());
    db.clearCalls();
    // Save saves the header, then the charges, each with its own message.
    screen->cmdSave();
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(db.texts().size(), 3);
    EXPECT_TRUE(db.texts()[0].startsWith(QLatin1String("airwaybill_master_update")));
    // The stored totals 999 and 0 and the first text AWC: 50 are not sent, since the server works
    // them out itself. Only the ten charges and the second text go.
    EXPECT_EQ(db.texts()[1], "airwaybill_charge_update  N'MH',  N'MY',  N'23212345', 375, NULL, 0, NULL, 22.5, NULL, "
                             "50, NULL, 30, NULL,  N'Note',  N'JOHN'");
    EXPECT_TRUE(db.texts()[2].startsWith(QLatin1String("airwaybill_charge_get")));
    // One message from the header save and one from the charges.
    EXPECT_EQ(prompts().size(), 2);
    db.clearCalls();
    // On this tab there is no single line to delete, so the command sends nothing, not even a
    // delete of the waybill.
    screen->cmdDelete();
    EXPECT_TRUE(db.texts().isEmpty());

    // Get on another tab reads the header only.
    showTab("OTHER");
    EXPECT_FALSE(c<controls::Frame>("fraCharge")->isEnabled());
    // isVisibleTo() asks whether the frame would show within the screen, so the result does not
    // depend on the state of the window itself.
    EXPECT_TRUE(c<controls::Frame>("fraOthers")->isVisibleTo(screen));
    db.clearCalls();
    screen->cmdGet();
    EXPECT_EQ(db.texts(), QStringList{"airwaybill_master_get  N'MH',  N'MY',  N'23212345'"});
    // Clear there keeps both tab strips.
    clickRow("grdOthers", 2);
    EXPECT_EQ(text("txtLine")->Text(), "2");
    EXPECT_EQ(c<controls::TabStrip>("tabDueTo")->SelectedItem()->Key(), "C");
    screen->cmdClear();
    EXPECT_EQ(text("txtLine")->Text(), "");
    EXPECT_EQ(combo("cboTrxCode")->Text(), "");
    EXPECT_EQ(c<controls::TabStrip>("tabEtcPayMode")->SelectedItem()->Key(), "C");
    EXPECT_EQ(c<controls::TabStrip>("tabDueTo")->SelectedItem()->Key(), "C");
}

TEST_F(AirWaybillTest, PrintMakesBothDocumentsAndPreviewTheFirst)
{
    // Records the report runs instead of printing, so it is created before the first print
    // command.
    testsupport::RecordingReportRunner reports;
    openWaybill();
    screen->cmdPrint();
    // Each entry holds the action, the template and the three key parts. The order matters: the
    // waybill comes before its charges.
    EXPECT_EQ(reports.runs, (QStringList{"print Air Waybill.rpt|MH|MY|23212345",
                                         "print Air Waybill Charges.rpt|MH|MY|23212345"}));
    reports.runs.clear();
    screen->cmdPreview();
    EXPECT_EQ(reports.runs, QStringList{"preview Air Waybill.rpt|MH|MY|23212345"});
}

TEST_F(AirWaybillTest, TheCountryBoxTakesFiveCapitals)
{
    open();
    auto* country = combo("cboCountry");
    // `before` is the text in the box when the key arrives, and `after` and `keyAfter` are what
    // the handler leaves. Sending the signal does not type the key, so `after` never contains it.
    struct Case {
        const char* before;
        int key;
        const char* after;
        int keyAfter;
        bool message;
    } cases[] = {
        {"MY", 'a', "MY", 'A', false},
        {"MYSIA", 'b', "MYSIA", 'B', false},
        {"MY SIAX", '1', "MY SI", '1', true},
        {"ABCDE ", 'x', "ABCDE", 'X', true},
    };
    for (const Case& k : cases) {
        scriptedUi().clear();
        country->setText(QString::fromLatin1(k.before));
        // A variable of its own, because the handler rewrites the key it is given to turn it into
        // a capital.
        int key = k.key;
        emit country->KeyPress(key);
        EXPECT_EQ(country->Text(), k.after) << k.before;
        EXPECT_EQ(key, k.keyAfter) << k.before;
        EXPECT_EQ(prompts(), k.message ? QStringList{"Maximum characters = 5"} : QStringList{}) << k.before;
    }
}

// These functions are static and need no screen or database, so this is a plain TEST outside the
// fixture.
TEST(AirWaybillSums, FollowTheTypingWithoutRounding)
{
    // Empty weight or rate counts as nought and gives 0, not an empty text. 0.1 × 0.2 must read
    // 0.02, where plain binary arithmetic would leave stray digits at the end.
    struct Line {
        const char* weight;
        const char* rate;
        const char* total;
    } lines[] = {{"12.5", "3", "37.5"}, {"12.5", "", "0"}, {"", "", "0"}, {"0.1", "0.2", "0.02"}, {"250", "1.5", "375"}};
    for (const Line& l : lines)
        EXPECT_EQ(shipping::frmAWB::lineTotalText(QString::fromLatin1(l.weight), QString::fromLatin1(l.rate)), l.total)
            << l.weight << " x " << l.rate;

    // The five charges of one side: 100 + 0 + 7 + 10 + 3 = 120, the empty box counting as nought.
    EXPECT_EQ(shipping::frmAWB::chargeTotalText({"100", "", "7", "10", "3"}), "120");
    EXPECT_EQ(shipping::frmAWB::chargeTotalText({"", "", "", "", ""}), "0");
    EXPECT_EQ(shipping::frmAWB::chargeTotalText({"0.1", "0.2", "", "", ""}), "0.3");

    // The second text gets 255 less the length of the first: 200 leaves 55. For 300 the answer is
    // 0 and not -45.
    struct Limit {
        int first;
        int limit;
    } limits[] = {{0, 255}, {200, 55}, {255, 0}, {300, 0}};
    for (const Limit& l : limits)
        EXPECT_EQ(shipping::frmAWB::secondTextLimit(QString(l.first, u'x')), l.limit) << l.first;
}

TEST_F(AirWaybillTest, ChargesAddUpAsTypedAndShowTheStoredTotalsAfterARead)
{
    openWaybill();
    showTab("CHARGE");
    // The read shows the stored totals, not the sums of the boxes.
    EXPECT_EQ(text("txtTotalPrepaid")->Text(), "999");
    EXPECT_EQ(text("txtEtcCharge")->Text(), "AWC: 50");
    // From the first change on, the sum of the boxes replaces the stored 999. The boxes still hold
    // the values read, so each of the five is set here to reach 100 + 7 + 10 + 3 = 120.
    text("txtWeightChargePPD")->setText(QStringLiteral("100"));
    text("txtValuationChargePPD")->setText(QString());
    text("txtTaxPPD")->setText(QStringLiteral("7"));
    text("txtOtherChargeAgentPPD")->setText(QStringLiteral("10"));
    text("txtOtherChargeCarrierPPD")->setText(QStringLiteral("3"));
    EXPECT_EQ(text("txtTotalPrepaid")->Text(), "120");
    // No collect box was filled by the read, so that side's sum is 0.
    EXPECT_EQ(text("txtTotalCollect")->Text(), "0");
    text("txtTaxCOL")->setText(QStringLiteral("4.5"));
    EXPECT_EQ(text("txtTotalCollect")->Text(), "4.5");
    // The two sides are added up separately; typing a collect charge leaves prepaid alone.
    EXPECT_EQ(text("txtTotalPrepaid")->Text(), "120");

    // The second text box takes what the first leaves, never less than nothing.
    for (int first : {200, 300}) {
        text("txtEtcCharge")->setText(QString(first, u'x'));
        // The limit is worked out when the second box gets the focus, so the signal must follow
        // the change of the first text.
        emit text("txtEtcCharge2")->GotFocus();
        const int limit = std::max(0, 255 - first);
        EXPECT_EQ(text("txtEtcCharge2")->MaxLength(), limit) << first;
        // When nothing is left the box is locked as well, besides having a limit of 0.
        EXPECT_EQ(text("txtEtcCharge2")->Locked(), limit == 0) << first;
        EXPECT_EQ(text("txtEtcCharge2")->ToolTipText(), QStringLiteral("Maximum characters = %1").arg(limit));
    }
}

TEST_F(AirWaybillTest, RatingLinesSaveOnceDeleteAfterAQuestionAndShowTheStoredTotal)
{
    openWaybill();
    showTab("DETAIL");
    EXPECT_EQ(db.texts(), QStringList{"airwaybill_detail_get  N'MH',  N'MY',  N'23212345'"});

    // A new line: sent without a number, then the entry is ready for the next one.
    text("txtQty")->setText(QStringLiteral("2"));
    text("txtGrossWeight")->setText(QStringLiteral("30"));
    text("txtUOM")->setText(QStringLiteral("K"));
    c<controls::MaskEdBox>("txtChargeWeight")->setText(QStringLiteral("12.5"));
    c<controls::MaskEdBox>("txtRate")->setText(QStringLiteral("3"));
    // The total follows the typing before anything is saved: 12.5 × 3 = 37.5.
    EXPECT_EQ(text("txtTotal")->Text(), "37.5");
    text("txtNatureOfGoods")->setText(QStringLiteral("Books"));
    db.clearCalls();
    screen->cmdSave();
    // NULL in fourth place asks the server for a new line. The untouched rate class and item
    // number go as NULL too, weight and rate as quoted text, and the pay mode is P because its
    // strip was not moved. The list is then read again.
    EXPECT_EQ(db.texts(),
              (QStringList{"airwaybill_detail_update  N'MH',  N'MY',  N'23212345', NULL, 2, 30,  N'K', NULL, NULL,  "
                           "N'12.5',  N'3',  N'Books',  N'P',  N'JOHN'",
                           "airwaybill_detail_get  N'MH',  N'MY',  N'23212345'"}));
    // A saved line shows no message, although the server answered Done.; the reloaded grid and the
    // emptied entry show the result.
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(text("txtQty")->Text(), "");
    EXPECT_EQ(c<controls::MaskEdBox>("txtRate")->Text(), "");

    // A chosen line: the stored total, its pay mode; an amendment keeps the entry.
    clickRow("Grid", 1);
    EXPECT_EQ(text("txtLineNo")->Text(), "1");
    // The stored total is shown, where working it out from weight and rate would give 375.
    EXPECT_EQ(text("txtTotal")->Text(), "400");
    EXPECT_EQ(c<controls::TabStrip>("tabWgtPayMode")->SelectedItem()->Key(), "C");
    db.clearCalls();
    screen->cmdSave();
    EXPECT_TRUE(db.texts().value(0).contains(QLatin1String("N'23212345', 1, 10, 240,"))) << db.texts().value(0).toStdString();
    EXPECT_EQ(text("txtQty")->Text(), "10");

    // A refused save keeps the entry and reloads nothing.
    db.on(QStringLiteral("airwaybill_detail_update"), Response::status(-1, "Air waybill is closed."));
    db.clearCalls();
    screen->cmdSave();
    // Without a reload, what was typed is still there to be corrected and saved again.
    EXPECT_EQ(db.count(QStringLiteral("airwaybill_detail_get")), 0);
    EXPECT_EQ(lastStyle(), platform::vbCritical);

    // Delete: asks first; without a chosen line says so and sends nothing.
    scriptedUi().clear();
    db.clearCalls();
    screen->cmdDelete();
    EXPECT_EQ(db.count(QStringLiteral("airwaybill_detail_delete")), 0);
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(db.textsTo(QStringLiteral("airwaybill_detail_delete")),
              QStringList{"airwaybill_detail_delete  N'MH',  N'MY',  N'23212345', 1,  N'JOHN'"});
    screen->cmdClear();
    // Clear empties the entry but leaves the pay mode where the chosen line had put it.
    EXPECT_EQ(c<controls::TabStrip>("tabWgtPayMode")->SelectedItem()->Key(), "C");
    db.clearCalls();
    scriptedUi().clear();
    // Clear also dropped the chosen line, so the command stops at this message before asking or
    // sending anything.
    screen->cmdDelete();
    EXPECT_EQ(prompts(), QStringList{"Please choose the line to delete from the list."});
    EXPECT_TRUE(db.texts().isEmpty());
}

TEST_F(AirWaybillTest, OtherChargesSaveAndDeleteThenShowTheChargesAsStored)
{
    openWaybill();
    showTab("OTHER");
    db.clearCalls();
    // The user may type the number here, and it is sent as it stands, unlike a new rating line,
    // which goes without one.
    text("txtLine")->setText(QStringLiteral("3"));
    combo("cboTrxCode")->setText(QStringLiteral("SCC"));
    text("txtAmount")->setText(QStringLiteral("12.5"));
    c<controls::TabStrip>("tabDueTo")->Tabs().Item(QStringLiteral("C"))->setSelected(true);
    screen->cmdSave();
    // Three calls in this order: the save, the list of other charges, then the charges, because
    // the server has changed the dues and totals there. Pay mode P is the strip's starting tab,
    // and C comes from the due-to strip set above.
    EXPECT_EQ(db.texts(), (QStringList{"airwaybill_etc_charge_update  N'MH',  N'MY',  N'23212345', 3,  N'SCC', 12.5,  "
                                       "N'P',  N'C',  N'JOHN'",
                                       "airwaybill_etc_charge_get  N'MH',  N'MY',  N'23212345'",
                                       "airwaybill_charge_get  N'MH',  N'MY',  N'23212345'"}));
    EXPECT_TRUE(prompts().isEmpty());

    clickRow("grdOthers", 1);
    db.clearCalls();
    // With no answer queued the question counts as No, and nothing may be sent, not even a read.
    screen->cmdDelete(); // No
    EXPECT_TRUE(db.texts().isEmpty());
    scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // A delete changes the dues as a save does, so the same two reads follow it.
    EXPECT_EQ(db.texts(), (QStringList{"airwaybill_etc_charge_delete  N'MH',  N'MY',  N'23212345', 1,  N'JOHN'",
                                       "airwaybill_etc_charge_get  N'MH',  N'MY',  N'23212345'",
                                       "airwaybill_charge_get  N'MH',  N'MY',  N'23212345'"}));
    // The entry is emptied, so the number of the deleted line cannot be sent again by the next
    // command.
    EXPECT_EQ(text("txtLine")->Text(), "");
}

} // namespace
