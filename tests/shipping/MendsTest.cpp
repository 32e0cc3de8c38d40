// Clear of the header, and the transport order screen where it does better than a
// literal reading would: a new order numbered by the server gets its transport details,
// a blank departure or arrival date stays blank, a save without an answer is said to
// have failed, and a refused save keeps what the user typed.

#include "TransportOrderFixture.h"

#include "framework/Globals.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

namespace transporttest {
namespace {

// Tests that pin the clock set it to this date and compare against the same constant, so their
// result does not depend on the day they run.
const QDate kToday(2026, 5, 20);

TEST_F(TransportOrderTest, ClearEmptiesTheHeaderAndKeepsClientOrderTypeAndTrucks)
{
    platform::setTestNow(QDateTime(kToday, QTime(10, 0)));
    openOrder();
    // Two trucks are listed and none is chosen here. After the clear the box has to show WXY 1234,
    // so a clear that blanked the truck along with the other combos would fail below.
    combo("cboTruck")->AddItem(QStringLiteral("WXY 1234"));
    combo("cboTruck")->AddItem(QStringLiteral("PKN 5678"));
    text("txtLineNo")->setText(QStringLiteral("4"));
    screen->cmdClear();

    EXPECT_EQ(text("txtDate")->Text(), vb::Format(kToday, g_sDateFormat));
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(picker("txtETD")->date(), kToday);
    EXPECT_EQ(picker("txtETA")->date(), kToday);
    // Text and list are checked apart because a combo can show nothing and still hold the entries
    // of the order before. The box name is streamed so a failure tells which control it was.
    for (const char* box : {"cboOrder", "cboSrcCode", "cboDestCode", "cboSrcState", "cboDestCountry", "cboShipMode",
                            "cboCarrier", "cboCurrency", "cboETDTime", "cboDeliveryPriority"}) {
        EXPECT_EQ(combo(box)->Text(), "") << box;
        EXPECT_EQ(combo(box)->ListCount(), 0) << box;
    }
    for (const char* box : {"txtSrcName", "txtDestAddress3", "txtDestContact", "txtClientRef", "txtAWB",
                            "txtInstruction", "txtLoadingReference", "txtTotalAmount", "txtGSTAmount"})
        EXPECT_EQ(text(box)->Text(), "") << box;
    EXPECT_EQ(combo("cboTruck")->Text(), "WXY 1234");
    EXPECT_EQ(c<controls::CheckBox>("chkLaborFlag")->Value(), controls::vbUnchecked);
    EXPECT_EQ(c<controls::Label>("lblDeliveryType")->Caption(), "");
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    EXPECT_EQ(text("txtClientName")->Text(), "Demo Trading Co");
    EXPECT_EQ(combo("cboOrderType")->Text(), "DELIVERY");
    EXPECT_EQ(text("txtLineNo")->Text(), "4"); // the line editor is the detail tab's
    // Clearing works on the screen alone: nothing may be sent to the server, neither a save nor a
    // read.
    EXPECT_TRUE(db.texts().isEmpty());
}

// A new order can be saved as soon as the screen opens, with the pickup and delivery
// points the client's defaults put there.
TEST_F(TransportOrderTest, ANewOrderOpensClearedWithTheClientsPointsAndSavesAtOnce)
{
    platform::setTestNow(QDateTime(kToday, QTime(10, 0)));
    open();
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(text("txtDate")->Text(), vb::Format(kToday, g_sDateFormat));
    EXPECT_EQ(combo("cboSrcCode")->Text(), "WH01");
    EXPECT_EQ(combo("cboDestCode")->Text(), "MISCELLANEOUS");
    EXPECT_EQ(combo("cboOrderType")->Text(), "DELIVERY");
    // The calls and prompts of opening the screen are dropped here, so what is found below comes
    // from the save.
    db.clearCalls();
    testsupport::scriptedUi().clear();
    screen->cmdSave();
    const QStringList saves = db.textsTo(QStringLiteral("tms_transport_order_update2"));
    // An assertion rather than an expectation, since saves[0] is read next. A save that stopped
    // early shows its reason in the printed prompts.
    ASSERT_EQ(saves.size(), 1) << prompts().join(u'|').toStdString();
    EXPECT_TRUE(saves[0].contains(QLatin1String("N'WH01'"))) << saves[0].toStdString();
    EXPECT_TRUE(saves[0].contains(QLatin1String("N'MISCELLANEOUS'"))) << saves[0].toStdString();
}

TEST_F(TransportOrderTest, ANewOrderNumberedByTheServerGetsItsTransportDetails)
{
    open();
    screen->cmdClear();
    text("txtClientRef")->setText(QStringLiteral("PO-9"));
    // The number is known from this answer alone; the request goes out with NULL in its place.
    db.on(QStringLiteral("tms_transport_order_update2"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"},
                        {0, "Transport order TO00000009 created.", "", "TO00000009"}));
    db.clearCalls();
    screen->cmdSave();

    // Both calls are read by position, so there must be at least two. Their order matters as well:
    // the details need a number that the first call's answer brings.
    ASSERT_GE(db.texts().size(), 2);
    EXPECT_TRUE(db.texts().at(0).startsWith(QLatin1String("tms_transport_order_update2  N'DEMO', NULL,  N'DELIVERY',")))
        << db.texts().at(0).toStdString();
    // TO00000009 comes from the answer and PO-9 from the text box, so this one call shows that
    // both reached the details save.
    EXPECT_TRUE(db.texts().at(1).startsWith(
        QLatin1String("tms_transport_order_instruction_update N'DEMO',  N'TO00000009',  N'PO-9',")))
        << db.texts().at(1).toStdString();
    EXPECT_EQ(prompts(), QStringList{"Transport order TO00000009 created."});
    // Added to the order list and chosen there, which reads it back.
    EXPECT_EQ(combo("cboOrder")->ListCount(), 1);
    EXPECT_EQ(combo("cboOrder")->Text(), "TO00000009");
    // The read-back is held at exactly two calls, so a change that adds or drops a reload after a
    // save shows up here.
    EXPECT_EQ(db.count(QStringLiteral("tms_transport_order_get N'DEMO', NULL,  N'TO00000009'")), 2);
}

TEST_F(TransportOrderTest, AStoredBlankDateStaysBlankAndIsSavedAsNone)
{
    platform::setTestNow(QDateTime(kToday, QTime(10, 0)));
    Response row = orderRow();
    // Two forms of a blank date are tried: a null value for departure and a single space for
    // arrival. Both must give a null picker.
    row.table.rows[0][row.table.columns.indexOf(QStringLiteral("etd_date"))] = QVariant();
    row.table.rows[0][row.table.columns.indexOf(QStringLiteral("eta_date"))] = QStringLiteral(" ");
    // Registered before openOrder(), because opening the order is what reads the row.
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), row);
    openOrder();
    EXPECT_TRUE(picker("txtETD")->isNull());
    EXPECT_TRUE(picker("txtETA")->isNull());

    // The answer has to be a success: after a refused save the transport details are not sent, and
    // there would be nothing to check.
    db.on(QStringLiteral("tms_transport_order_update2"),
          Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {0, "Saved.", "", "TO00000001"}));
    screen->cmdSave();
    const QStringList details = db.textsTo(QStringLiteral("tms_transport_order_instruction_update"));
    ASSERT_EQ(details.size(), 1);
    // The two NULLs are the departure and arrival dates, just before the 09:00 time. A null picker
    // must go out as NULL and not as today's date.
    EXPECT_TRUE(details.first().contains(QLatin1String("N'HAWB-1', NULL, NULL,  N'09:00'")))
        << details.first().toStdString();

    // A new order starts from today.
    screen->cmdClear();
    // The null state of the stored order's pickers must not carry over into the new order.
    EXPECT_EQ(picker("txtETD")->date(), kToday);
    EXPECT_EQ(picker("txtETA")->date(), kToday);
}

TEST_F(TransportOrderTest, ASaveWithoutAnswerOrRefusedChangesNothing)
{
    struct Case {
        const char* name;
        Response answer;
        const char* prompt;
    };
    // An answer with no row has neither a status nor a message, so the screen must supply its own
    // words. A row with status -1 brings its message, which is shown as it is.
    const Case cases[] = {
        {"no row", Response::empty(),
         "The server gave no answer: the transport order was not saved. Please try again."},
        {"refused",
         Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Order_No"}, {-1, "Invalid Order Type.", "", QVariant()}),
         "Invalid Order Type."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        // Typed after open(), so these values stand for the user's edits. They differ from what
        // was loaded, and a reload would overwrite them.
        combo("cboOrder")->setText(QStringLiteral("NEW-1"));
        text("txtStatus")->setText(QStringLiteral("DATA ENTRY"));
        text("txtDestName")->setText(QStringLiteral("Typed name"));
        db.on(QStringLiteral("tms_transport_order_update2"), k.answer);
        db.clearCalls();
        testsupport::scriptedUi().clear();

        screen->cmdSave();
        EXPECT_EQ(prompts(), QStringList{k.prompt});
        EXPECT_EQ(lastStyle(), platform::vbCritical);
        EXPECT_EQ(db.texts().size(), 1); // neither the transport details nor a reload
        EXPECT_EQ(combo("cboOrder")->Text(), "NEW-1");
        // Only a saved order joins the list, as the number given by the server does in the test
        // above. NEW-1 stays as typed text.
        EXPECT_EQ(combo("cboOrder")->ListCount(), 2);
        EXPECT_EQ(text("txtDestName")->Text(), "Typed name");
        // Each case opens the screen anew, so this one is unloaded and its pending events are run
        // before the next open().
        screen->Unload();
        flushEvents();
    }
}

TEST_F(TransportOrderTest, DescriptionsFollowTheCodesTheOrderShows)
{
    openOrder();
    EXPECT_EQ(c<controls::Label>("lblDeliveryPriority")->Caption(), "Described");
    Response row = orderRow();
    // The priority loses its code while the delivery type keeps its own. After the reload the
    // first description must go and the second must stay, which catches both a leftover text and a
    // clear that takes too much.
    row.table.rows[0][row.table.columns.indexOf(QStringLiteral("delivery_priority"))] = QVariant();
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), row);
    screen->cmdGet();
    EXPECT_EQ(combo("cboDeliveryPriority")->Text(), "");
    EXPECT_EQ(c<controls::Label>("lblDeliveryPriority")->Caption(), "");
    EXPECT_EQ(c<controls::Label>("lblDeliveryType")->Caption(), "Described");
}

} // namespace
} // namespace transporttest
