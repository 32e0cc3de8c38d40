// The transport order's points, lines, release, printing and air waybill link as the
// user and the server see them: the point read and its ten boxes, the line list and the
// one-line read, the figures that follow the typing, the service code's rate, the
// containers call, the line save with its checks, the status update and the document's
// parameters.

#include "TransportOrderFixture.h"

#include "controls/FlexGrid.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "shipping/frmAWB.h"
#include "tests/support/RecordingReportRunner.h"

namespace transporttest {
namespace {

// The country occurs twice, in names that differ only by case. pointRow() gives its values by
// position, so the two lists must keep the same length and order.
const QStringList kPointColumns{"Point", "point_name", "address1", "address2", "country", "post_code", "address3",
                                "Town", "State", "Phone", "contact_person", "Country"};

Response pointRow()
{
    return Response::row(kPointColumns, {"CUST01", "Kedai Runcit Maju", "3 Jalan Pasar", "Taman Maju", "MY", "55100",
                                         "Off Jalan Pudu", "Kuala Lumpur", "WP Kuala Lumpur", "+60 12 111 2222",
                                         "Ali", "MY"});
}

// One line as the one-line read answers it.
Response lineRow()
{
    // The row has no volume, amount or GST, so whatever the screen shows for these it must have
    // worked out itself from the sizes, quantity, price and rate given here.
    return Response::row({"billing_group", "bill_code", "bill_description", "UOM", "Qty", "unit_price", "gst_rate",
                          "Depth", "Width", "Height", "weight", "Container_No", "container_type", "Vehicle_no",
                          "line_status"},
                         {"TRANSPORT", "TRN001", "Local delivery trip", "TRIP", 2, 180, 6, 400, 200, 500, 950,
                          "MSKU7001234", "40GP", "PKN 5678", "WAITING"});
}

class TransportLinesTest : public TransportOrderTest {
protected:
    // Adds to the order fixture the answers that the line editor, the points, the containers, the
    // release and the printing need. Tests override single answers later by calling db.on() again.
    void SetUp() override
    {
        TransportOrderTest::SetUp();
        // Only the first position is Y, so lines can be saved while the order is in DATA ENTRY and
        // are refused once it is WAITING. The guard cases of the line save depend on this.
        db.on(QStringLiteral("client_master_field_get  N'DEMO', 'toh_change_cs'"),
              Response::row({"data_string"}, {"YNNNNNNNNN"}));
        // Points are unknown unless a test says otherwise, so a test that wants an address has to
        // supply it for its own code.
        db.on(QStringLiteral("tms_load_unload_point_get"), Response::empty());
        // One procedure serves two reads. The general answer is the single line, and the longer
        // text with NULL for the line number is the list of the order's two lines.
        db.on(QStringLiteral("tms_transport_detail_get"), lineRow());
        db.on(QStringLiteral("tms_transport_detail_get  N'DEMO',  N'TO00000001', NULL"),
              Response::rows({"Line", "Billing Group", "Bill Code"}, {{1, "TRANSPORT", "TRN001"}, {2, "TRANSPORT", "TRN001"}}));
        db.on(QStringLiteral("tms_transport_detail_update"), Response::status(0, "Line 3 added."));
        db.on(QStringLiteral("tms_station_history_container_get"),
              Response::rows({"Container_No"}, {{"MSKU7001234"}, {"MSKU7005678"}}));
        // TRANSPORT comes second and carries the default flag. Tests pick it with list index 1,
        // and a cleared editor returns to it.
        db.on(QStringLiteral("client_parameter_tbl_get"),
              Response::rows({"Param_Code", "default_flag"}, {{"HANDLING", "N"}, {"TRANSPORT", "Y"}}));
        db.on(QStringLiteral("tms_transport_order_status_update"), Response::status(0, "Status changed."));
        db.on(QStringLiteral("report_template_get"), Response::row({"template_name"}, {"Transport Order.rpt"}));
    }

    // The order shown on the detail tab with an empty line editor.
    void openLines()
    {
        // The order has to be open before the tab is changed, because the detail tab is refused
        // without client and order. Calls and prompts are cleared last, so that a test sees only
        // what it causes itself.
        openOrder();
        showTab("DETAIL");
        flushEvents();
        db.clearCalls();
        testsupport::scriptedUi().clear();
    }
};

// Three choices from the look-up are followed: a known point, a code without an address, and a
// cancelled look-up. The last two end with the same prompt in the name box, but only the cancelled
// one may do so without asking the server.
TEST_F(TransportLinesTest, APointFillsItsTenBoxesAndAnUnknownOneLeavesThePrompt)
{
    openOrder();
    // Chosen from the look-up: every name and address box of the delivery point.
    db.on(QStringLiteral("tms_load_unload_point_get  N'DEMO',  N'CUST01'"), pointRow());
    testsupport::scriptedLookups().queueRow({"CUST01", "Kedai Runcit Maju"});
    combo("cboDestCode")->showPopup();
    flushEvents();
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().kind(), "LOAD_UNLOAD");
    // Comparing the whole list also proves that the point was read just once and that the source
    // point was not read again.
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_load_unload_point_get")),
              QStringList{"tms_load_unload_point_get  N'DEMO',  N'CUST01'"});
    const std::pair<const char*, const char*> filled[] = {
        {"txtDestName", "Kedai Runcit Maju"}, {"txtDestAddress1", "3 Jalan Pasar"},   {"txtDestAddress2", "Taman Maju"},
        {"txtDestAddress3", "Off Jalan Pudu"}, {"txtDestTown", "Kuala Lumpur"},       {"cboDestState", "WP Kuala Lumpur"},
        {"cboDestCountry", "MY"},              {"txtDestPostCode", "55100"},          {"txtDestPhone", "+60 12 111 2222"},
        {"txtDestContact", "Ali"}};
    // The boxes are found by name and read through controls::text(), so text boxes and combo boxes
    // can share one loop.
    for (const auto& [name, value] : filled)
        EXPECT_EQ(controls::text(controls::findControl(screen, QString::fromLatin1(name))), value) << name;

    // A code the server does not know: the prompt, the address blank.
    db.clearCalls();
    // The look-up returns the code, but the server has no row for it, as the fixture's empty
    // answer says. The address of the point shown before must not stay beside the new code.
    testsupport::scriptedLookups().queueRow({"NOWHERE", ""});
    combo("cboSrcCode")->showPopup();
    flushEvents();
    EXPECT_EQ(db.count(QStringLiteral("tms_load_unload_point_get")), 1);
    EXPECT_EQ(text("txtSrcName")->Text(), "<Please input name and address>");
    EXPECT_EQ(text("txtSrcTown")->Text(), "");
    EXPECT_EQ(combo("cboSrcCountry")->Text(), "");

    // A cancelled look-up empties the code and reads nothing.
    db.clearCalls();
    testsupport::scriptedLookups().queueCancel();
    combo("cboDestCode")->showPopup();
    flushEvents();
    EXPECT_EQ(combo("cboDestCode")->Text(), "");
    EXPECT_EQ(text("txtDestName")->Text(), "<Please input name and address>");
    EXPECT_EQ(text("txtDestAddress1")->Text(), "");
    EXPECT_EQ(db.count(QStringLiteral("tms_load_unload_point_get")), 0);

    // The order save sends a name still showing the prompt as empty.
    db.clearCalls();
    screen->cmdSave();
    // value(0) gives an empty text if no save was sent. That would satisfy the first check below,
    // but not the second, which looks for the source code followed by a NULL name.
    const QString save = db.textsTo(QStringLiteral("tms_transport_order_update2")).value(0);
    EXPECT_FALSE(save.contains(QLatin1String("Please input"))) << save.toStdString();
    EXPECT_TRUE(save.contains(QLatin1String("N'NOWHERE', NULL,"))) << save.toStdString();
}

TEST_F(TransportLinesTest, TheLineListAndOneLineReadFillTheEditor)
{
    openOrder();
    // Cleared after the order is open, so that the single call expected below is the one that
    // entering the tab makes.
    db.clearCalls();
    showTab("DETAIL");
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_detail_get")),
              QStringList{"tms_transport_detail_get  N'DEMO',  N'TO00000001', NULL,  N'TRANSPORTORDER'"});
    auto* grid = c<controls::FlexGrid>("grdDetail");
    // One heading row and two lines make three rows.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(text("txtLineStatus")->Text(), "WAITING");

    db.clearCalls();
    // Row 0 is the heading, so row 2 is the second line. The click must read that line from the
    // server by its number, since the grid itself holds only three of its columns.
    grid->setRow(2);
    emit grid->Click();
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_detail_get")),
              QStringList{"tms_transport_detail_get  N'DEMO',  N'TO00000001', 2"});
    EXPECT_EQ(text("txtLineNo")->Text(), "2");
    EXPECT_EQ(combo("cboServiceCode")->Text(), "TRN001");
    EXPECT_EQ(text("txtServiceDetail")->Text(), "Local delivery trip");
    EXPECT_EQ(combo("cboUOM")->Text(), "TRIP");
    EXPECT_EQ(combo("cboContainer")->Text(), "MSKU7001234");
    EXPECT_EQ(combo("cboContainerType")->Text(), "40GP");
    EXPECT_EQ(text("txtPrimeMover")->Text(), "PKN 5678");
    // The figures follow the values as they arrive.
    EXPECT_EQ(text("txtVolume")->Text(), "0.04");
    // Two at 180 make 360.
    EXPECT_EQ(text("txtAmount")->Text(), "360");
    // 6 percent of 360 is 21.6.
    EXPECT_EQ(text("txtLineGST")->Text(), "21.6");
}

TEST_F(TransportLinesTest, FiguresFollowTheTypingUnrounded)
{
    openLines();
    // The volume is the product of the three sizes divided by a thousand million. 1234 × 567 × 89
    // is 62271342, shown as 0.062271342 with all nine decimals. A blank size counts as zero and
    // gives 0, not an error.
    struct Case {
        const char* height;
        const char* depth;
        const char* width;
        const char* volume;
    } volumes[] = {{"500", "400", "200", "0.04"}, {"500", "", "200", "0"}, {"1234", "567", "89", "0.062271342"}};
    for (const Case& k : volumes) {
        text("txtHeight")->setText(QString::fromLatin1(k.height));
        text("txtDepth")->setText(QString::fromLatin1(k.depth));
        text("txtWidth")->setText(QString::fromLatin1(k.width));
        EXPECT_EQ(text("txtVolume")->Text(), k.volume) << k.height << " " << k.depth << " " << k.width;
    }
    // Three at 12.5 make 37.5, and 7 percent of that is 2.625, which must keep its third decimal.
    // A blank quantity gives 0 for both figures.
    struct Money {
        const char* qty;
        const char* price;
        const char* rate;
        const char* amount;
        const char* gst;
    } amounts[] = {{"3", "12.5", "7", "37.5", "2.625"}, {"", "12.5", "7", "0", "0"}, {"1", "0.1", "3", "0.1", "0.003"}};
    for (const Money& k : amounts) {
        // The rate goes in first, so the price typed last has to refresh both the amount and the
        // GST that rests on it.
        text("txtLineGSTRate")->setText(QString::fromLatin1(k.rate));
        text("txtQty")->setText(QString::fromLatin1(k.qty));
        text("txtUnitPrice")->setText(QString::fromLatin1(k.price));
        EXPECT_EQ(text("txtAmount")->Text(), k.amount) << k.qty << " x " << k.price;
        EXPECT_EQ(text("txtLineGST")->Text(), k.gst) << k.qty << " x " << k.price;
        EXPECT_EQ(text("txtQty")->Text(), k.qty); // the operand keeps what was typed
    }
    // The GST rate alone recomputes the GST from the amount shown.
    text("txtQty")->setText(QStringLiteral("3"));
    text("txtLineGSTRate")->setText(QStringLiteral("10"));
    // The price is still 0.1 from the last case. In plain binary floating point 3 × 0.1 comes to
    // slightly more than 0.3, so this also checks that no stray digits reach the box.
    EXPECT_EQ(text("txtAmount")->Text(), "0.3");
    EXPECT_EQ(text("txtLineGST")->Text(), "0.03");

    // Emptying the operands must not leave a computed 0 behind: the figures have to end blank,
    // like the boxes they come from.
    screen->cmdClear();
    for (const char* name : {"txtVolume", "txtAmount", "txtLineGST", "txtQty", "txtLineNo"})
        EXPECT_EQ(text(name)->Text(), "") << name;
    // The status and the billing group return to their starting values instead of going blank, so
    // a new line can be entered at once.
    EXPECT_EQ(text("txtLineStatus")->Text(), "WAITING");
    EXPECT_EQ(combo("cboBillingGroup")->Text(), "TRANSPORT");
}

TEST_F(TransportLinesTest, TheServiceCodeBringsItsQuotedRate)
{
    // The clock is fixed because the rate is asked for the current day, and the call compared
    // below contains that date.
    platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    openLines();
    // The quantity is there before the service code is chosen, so the price that arrives with the
    // code has to bring the amount along: 2 × 180 = 360.
    text("txtQty")->setText(QStringLiteral("2"));
    db.on(QStringLiteral("acc_bill_code_rate_get"), Response::row({"unit_rate"}, {180}));
    testsupport::scriptedLookups().queueRow({"TRN001", "Local delivery trip"});
    combo("cboServiceCode")->showPopup();
    flushEvents();
    const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "TRX_CODE");
    EXPECT_EQ(request.value(2), "AR%");
    const QStringList rate = db.textsTo(QStringLiteral("acc_bill_code_rate_get"));
    // Asserted before rate[0] is used, as the index would be out of range if no call had been
    // sent.
    ASSERT_EQ(rate.size(), 1);
    EXPECT_TRUE(rate[0].startsWith(QLatin1String("acc_bill_code_rate_get  N'DEMO',  N'TRANSPORT',  N'TRN001',  {d'2026-03-02'}, 2")))
        << rate[0].toStdString();
    EXPECT_EQ(text("txtServiceDetail")->Text(), "Local delivery trip");
    EXPECT_EQ(text("txtUnitPrice")->Text(), "180");
    EXPECT_EQ(text("txtAmount")->Text(), "360");

    // No rate for the code: the typed price stays.
    text("txtUnitPrice")->setText(QStringLiteral("99"));
    // An empty answer must not be taken for a price of zero, or choosing a code without a rate
    // would wipe out what the user typed.
    db.on(QStringLiteral("acc_bill_code_rate_get"), Response::empty());
    testsupport::scriptedLookups().queueRow({"TRN009", "Other"});
    combo("cboServiceCode")->showPopup();
    flushEvents();
    EXPECT_EQ(text("txtUnitPrice")->Text(), "99");
}

TEST_F(TransportLinesTest, ChoosingAClientListsItsWaitingContainers)
{
    openOrder();
    EXPECT_EQ(combo("cboContainer")->ListCount(), 2);
    // The screen is closed and opened again with the call list emptied, so that the one container
    // call found belongs to the choice of the client on opening.
    screen->Unload();
    flushEvents();
    db.clearCalls();
    open();
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_station_history_container_get")),
              QStringList{"tms_station_history_container_get  N'DEMO', 'WAITING' "});
}

// The first part gives the save one fault at a time and expects one prompt, no call and the typed
// quantity kept. The second sends a good line and compares the whole text, because the procedure
// takes its arguments by position and one left out would shift all those after it.
TEST_F(TransportLinesTest, LineSaveChecksInOrderAndSendsNineteenArguments)
{
    openLines();
    struct Guard {
        const char* billingGroup;
        const char* serviceCode;
        const char* mask;
        const char* message;
        int style;
    } guards[] = {
        {"", "TRN001", "YNNNNNNNNN", "Invalid Billing Group", platform::vbCritical},
        {"TRANSPORT", "", "YNNNNNNNNN", "Invalid Service Code", platform::vbCritical},
        {"TRANSPORT", "TRN001", "NNNNNNNNNN", "Amendment have been disabled", platform::vbInformation},
    };
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.message);
        // Index 1 is TRANSPORT and -1 is no choice; the table's text only decides between the two.
        combo("cboBillingGroup")->setListIndex(*g.billingGroup ? 1 : -1);
        Combo_Show_Value(combo("cboServiceCode"), QString::fromLatin1(g.serviceCode));
        text("txtQty")->setText(QStringLiteral("3"));
        // The mask column is not sent anywhere. Its first letter picks the status instead: Y puts
        // the order in DATA ENTRY, N in WAITING, which the fixture's mask does not allow.
        text("txtStatus")->setText(*g.mask == 'Y' ? QStringLiteral("DATA ENTRY") : QStringLiteral("WAITING"));
        testsupport::scriptedUi().clear();
        db.clearCalls();
        screen->cmdSave();
        // Comparing the whole list shows that the first failed check ends the save, without
        // further messages.
        EXPECT_EQ(prompts(), QStringList{g.message});
        EXPECT_EQ(lastStyle(), g.style);
        EXPECT_EQ(db.count(QStringLiteral("tms_transport_detail_update")), 0);
        // Nothing typed is lost on a refusal.
        EXPECT_EQ(text("txtQty")->Text(), "3");
    }

    // A new line: NULL line number, the user at 14, numbers as numbers.
    text("txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    // The quantity is not set here: it is still the 3 that the refused attempts left in its box,
    // and the call below contains it.
    combo("cboBillingGroup")->setListIndex(1);
    Combo_Show_Value(combo("cboServiceCode"), QStringLiteral("TRN001"));
    text("txtServiceDetail")->setText(QStringLiteral("Local delivery trip"));
    text("txtUnitPrice")->setText(QStringLiteral("180"));
    text("txtLineGSTRate")->setText(QStringLiteral("6"));
    // Only the height is given. Depth and width are therefore sent as NULL, while the computed
    // volume is sent as 0.
    text("txtHeight")->setText(QStringLiteral("500"));
    combo("cboContainer")->setText(QStringLiteral("MSKU7001234"));
    combo("cboUOM")->setListIndex(0);
    db.clearCalls();
    testsupport::scriptedUi().clear();
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_detail_update")),
              QStringList{"tms_transport_detail_update  N'DEMO',  N'TO00000001', NULL,  N'TRANSPORT',  N'TRN001', "
                          " N'Local delivery trip', 3, 500, NULL, NULL, 0, NULL,  N'MSKU7001234',  N'JOHN', NULL, NULL, "
                          " N'TRIP', 180, 6"});
    EXPECT_TRUE(prompts().isEmpty()); // success says nothing
    // A saved line reloads the grid and empties the editor.
    EXPECT_EQ(db.count(QStringLiteral("tms_transport_detail_get")), 1);
    EXPECT_EQ(text("txtQty")->Text(), "");

    // A refused update keeps the editor as typed and reloads nothing.
    db.on(QStringLiteral("tms_transport_detail_update"), Response::status(-1, "Transport order TO00000001 is WAITING."));
    // The successful save emptied the editor, so the service code and quantity are entered again
    // for the refused one.
    Combo_Show_Value(combo("cboServiceCode"), QStringLiteral("TRN001"));
    text("txtQty")->setText(QStringLiteral("4"));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(prompts().last(), "Transport order TO00000001 is WAITING.");
    EXPECT_EQ(lastStyle(), platform::vbCritical);
    // Reloading after a refusal would only be a first step towards losing the entry, so neither
    // the grid nor the line may be read again.
    EXPECT_EQ(db.count(QStringLiteral("tms_transport_detail_get")), 0);
    EXPECT_EQ(text("txtQty")->Text(), "4");
}

// The order and status are checked first, then the question is asked, and only a Yes sends the new
// status. A status other than DATA ENTRY ends it silently, while a missing order is told to the
// user.
TEST_F(TransportLinesTest, ReleaseAsksThenSendsTheStatusAndShowsARefusal)
{
    struct Case {
        const char* order;
        const char* status;
        int answer;
        QStringList prompts;
        int sent;
        const char* shown;
    } cases[] = {
        {"", "DATA ENTRY", platform::vbYes, {"Please specify client and/or order"}, 0, "DATA ENTRY"},
        {"TO00000001", "WAITING", platform::vbYes, {}, 0, "WAITING"},
        {"TO00000001", "DATA ENTRY", platform::vbNo, {"No amendment is allowed once order is released. Continue?"}, 0,
         "DATA ENTRY"},
        {"TO00000001", "DATA ENTRY", platform::vbYes, {"No amendment is allowed once order is released. Continue?"}, 1,
         "WAITING"},
    };
    openOrder();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order + std::string(" ") + k.status);
        // All cases share one open screen, so both boxes are set anew each time and nothing
        // depends on what the case before left there.
        combo("cboOrder")->setText(QString::fromLatin1(k.order));
        text("txtStatus")->setText(QString::fromLatin1(k.status));
        testsupport::scriptedUi().clear();
        testsupport::scriptedUi().queueAnswer(k.answer);
        db.clearCalls();
        emit c<controls::CommandButton>("cmdRelease")->Click();
        EXPECT_EQ(prompts(), k.prompts);
        EXPECT_EQ(db.count(QStringLiteral("tms_transport_order_status_update")), k.sent);
        // The box turns to WAITING only in the case where the update was sent and accepted.
        EXPECT_EQ(text("txtStatus")->Text(), k.shown);
    }
    // The release was the last call of the last case, so accepting it is not followed by another
    // read of the order.
    EXPECT_EQ(db.lastText(), "tms_transport_order_status_update  N'DEMO',  N'TO00000001',  N'WAITING',  N'JOHN'");

    // The server refuses: its message with the error icon, the status box as it was.
    db.on(QStringLiteral("tms_transport_order_status_update"),
          Response::status(-1, "Transport order TO00000001 is CLOSED: it cannot become WAITING."));
    text("txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    testsupport::scriptedUi().clear();
    testsupport::scriptedUi().queueAnswer(platform::vbYes);
    emit c<controls::CommandButton>("cmdRelease")->Click();
    EXPECT_EQ(prompts().last(), "Transport order TO00000001 is CLOSED: it cannot become WAITING.");
    EXPECT_EQ(lastStyle(), platform::vbCritical);
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
}

// A runner whose every run fails, as one without its template does.
class FailingRunner : public testsupport::RecordingReportRunner {
public:
    // Only the result is changed. The base class still records the run, so a test can tell a print
    // that failed from one that was never started.
    bool lastRunFailed() const override { return true; }
};

TEST_F(TransportLinesTest, PreviewAndPrintSendTheFourParametersAndPrintSetsInProgress)
{
    openOrder();
    {
        // The runner is not passed to the screen: it takes the runs for as long as it exists. The
        // block ends its life before the failing one is created further down.
        testsupport::RecordingReportRunner runner;
        screen->cmdPreview();
        EXPECT_EQ(db.count(QStringLiteral("tms_transport_order_status_update")), 0);
        screen->cmdPrint();
        // The four parameters are the client, an empty one, the order and N, joined by bars.
        // Preview and print differ only in the first word here, and in that only the print goes on
        // to change the status.
        EXPECT_EQ(runner.runs, (QStringList{"preview Transport Order.rpt|DEMO||TO00000001|N",
                                            "print Transport Order.rpt|DEMO||TO00000001|N"}));
        EXPECT_EQ(db.textsTo(QStringLiteral("tms_transport_order_status_update")),
                  QStringList{"tms_transport_order_status_update  N'DEMO',  N'TO00000001',  N'IN PROGRESS',  N'JOHN'"});
        EXPECT_EQ(text("txtStatus")->Text(), "IN PROGRESS");
    }
    // A document that did not print leaves the status alone.
    db.clearCalls();
    // The earlier print left IN PROGRESS in the box. It is set back so that a wrong change after
    // the failed print would show.
    text("txtStatus")->setText(QStringLiteral("DATA ENTRY"));
    FailingRunner failing;
    screen->cmdPrint();
    EXPECT_EQ(db.count(QStringLiteral("tms_transport_order_status_update")), 0);
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    // A blank order type is said once, and nothing is printed.
    combo("cboOrderType")->setListIndex(-1);
    testsupport::scriptedUi().clear();
    screen->cmdPrint();
    EXPECT_EQ(prompts(), QStringList{"Invalid Order Type."});
    // The one run is the failed print from before, so the refused attempt did not get as far as
    // the runner.
    EXPECT_EQ(failing.runs.size(), 1);
}

// The waybill is cut at fixed places into 3, 3 and 8 characters. Short input is filled up with
// blanks, so 23412 gives 234, 12 with one blank, and eight blanks. Anything past the fourteenth
// character is dropped, as the 23 at the end of the third case. An empty waybill still gives three
// parts, all blank.
TEST(TransportOrderAirWaybill, IsCutIntoBlankPaddedParts)
{
    struct Case {
        const char* awb;
        QStringList parts;
    } cases[] = {
        {"23412345678901", {"234", "123", "45678901"}},
        {"23412", {"234", "12 ", "        "}},
        {"2341234567890123", {"234", "123", "45678901"}},
        {"", {"   ", "   ", "        "}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(shipping::frmTransportOrder::splitAirWaybill(QString::fromLatin1(k.awb)), k.parts) << k.awb;
}

TEST_F(TransportLinesTest, TheAirWaybillLinkNeedsAWaybillAndItsScreen)
{
    openOrder();
    text("txtAWB")->setText(QString());
    // Without a waybill the button does nothing at all, not even a message.
    emit c<controls::CommandButton>("cmdAWB")->Click();
    EXPECT_TRUE(prompts().isEmpty());
    text("txtAWB")->setText(QStringLiteral("23412345678"));
    emit c<controls::CommandButton>("cmdAWB")->Click();
    // This test does not register the air waybill screen, so a filled-in waybill leads to the
    // message that the screen is not available.
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith(QLatin1String("This screen is not available in this version.")));
}

// With the air waybill screen in the program, the button fills its one instance with the
// order's waybill, client and destination and runs its Get: a waybill the server does not
// know yet keeps them for the new one.
TEST_F(TransportLinesTest, TheAirWaybillLinkFillsTheAirWaybillScreenAndRunsItsGet)
{
    // The registration has to come before the click, because the button looks for the screen at
    // that moment.
    shipping::registerAirWaybillScreen();
    db.on(QStringLiteral("airwaybill_master_get"), Response::empty());
    openOrder();
    text("txtAWB")->setText(QStringLiteral("23412345"));
    emit c<controls::CommandButton>("cmdAWB")->Click();
    flushEvents();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
    // The call compared is the second one sent. 23412345 is cut into 234, 123 and 45, and the last
    // part goes out without the blanks that fill it up to eight.
    EXPECT_EQ(db.textsTo(QStringLiteral("airwaybill_master_get")).value(1),
              "airwaybill_master_get  N'234',  N'123',  N'45'");
    // A QPointer turns null if the form is destroyed, so the checks cannot run on a form that is
    // already gone.
    QPointer<shipping::frmAWB> awb = qobject_cast<shipping::frmAWB*>(forms::findOpenForm(QStringLiteral("frmAWB")));
    ASSERT_TRUE(awb);
    EXPECT_EQ(controls::text(controls::findControl(awb, QStringLiteral("cboClient"))), "DEMO");
    EXPECT_EQ(controls::text(controls::findControl(awb, QStringLiteral("cboConsignee"))), "CUST01");
    // The server did not know the waybill, so the screen stays in DATA ENTRY with the client and
    // consignee it was given.
    EXPECT_EQ(controls::text(controls::findControl(awb, QStringLiteral("txtStatus"))), "DATA ENTRY");
    // This form is a window besides the order screen, so the test closes it itself and lets its
    // events run out before ending.
    awb->Unload();
    flushEvents();
}

} // namespace
} // namespace transporttest
