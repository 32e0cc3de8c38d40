// What the transport order screen refuses before it sends anything: saves the client's
// amendment mask does not allow, deletions without client, order type or line, a
// deletion the user does not confirm, the detail tab without client and order; and
// what the choice of a client changes, typed or chosen from the list.

#include "TransportOrderFixture.h"

#include "controls/Frame.h"
#include "framework/Globals.h"

namespace transporttest {
namespace {

// The prompt is compared whole against the list prompts() returns, so a change to the screen's
// wording has to be made here too.
const QString kDisabled = QStringLiteral("Amendment have been disabled");

// Each case opens a fresh screen, puts one status in the box and presses Save. A null mask stands
// for a client record without one, which lets DATA ENTRY through and refuses WAITING. With
// YYNNNNNNNN the second Y lets WAITING through as well, while IN PROGRESS is still refused.
TEST_F(TransportOrderTest, HeaderSaveFollowsTheClientsAmendmentMask)
{
    struct Case {
        const char* name;
        bool currentClient; // the mask is read only when a client is chosen
        QVariant mask;      // as the client record holds it
        const char* status;
        bool sent;
    };
    const Case cases[] = {
        {"default mask, new order", true, QVariant(), "DATA ENTRY", true},
        {"default mask, released order", true, QVariant(), "WAITING", false},
        {"default mask, right after opening", true, QVariant(), "", false},
        {"client's mask allows released orders", true, "YYNNNNNNNN", "WAITING", true},
        {"client's mask, order in progress", true, "YYNNNNNNNN", "IN PROGRESS", false},
        {"no mask: client typed, never chosen", false, QVariant(), "DATA ENTRY", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The current client must be set before open(), because the screen picks it up while
        // opening and reads the mask for it. The last case leaves it empty, so no mask is read at
        // all.
        g_sCurrentClient = k.currentClient ? QStringLiteral("DEMO") : QString();
        db.on(QStringLiteral("client_master_field_get  N'DEMO', 'toh_change_cs'"),
              Response::row({"data_string"}, {k.mask}));
        open();
        // Typing the code fills the box but does not count as choosing the client. Without a mask
        // even DATA ENTRY is refused, which is what the last case shows.
        if (!k.currentClient)
            combo("cboClient")->setText(QStringLiteral("DEMO"));
        combo("cboOrder")->setText(QStringLiteral("TO5"));
        // The status goes straight into the box without an order being read, so the save judges
        // the text shown together with the mask.
        text("txtStatus")->setText(QString::fromLatin1(k.status));
        // Opening the screen makes calls of its own. They are dropped here, so that the empty
        // db.texts() below speaks for the save alone.
        db.clearCalls();
        testsupport::scriptedUi().clear();

        screen->cmdSave();
        EXPECT_EQ(db.count(QStringLiteral("tms_transport_order_update2")), k.sent ? 1 : 0);
        // A refusal must leave no trace: one prompt, no call of any kind to the server, and the
        // order number still in its box.
        if (!k.sent) {
            EXPECT_EQ(prompts(), QStringList{kDisabled});
            EXPECT_EQ(lastStyle(), platform::vbInformation);
            EXPECT_TRUE(db.texts().isEmpty());
            EXPECT_EQ(combo("cboOrder")->Text(), "TO5");
        }
        // The next case opens its own screen, so this one is unloaded and its pending events are
        // run first.
        screen->Unload();
        flushEvents();
    }
}

// Client and order type are checked together, so the first case gets both messages from one press,
// and the question is not asked once a check has failed. A line number is demanded on the detail
// tab only: the header cases leave it empty and still reach the question.
TEST_F(TransportOrderTest, DeleteChecksClientOrderTypeLineAndTheUsersAnswer)
{
    struct Case {
        const char* name;
        const char* tab;
        bool blankClient;
        bool blankOrderType;
        const char* line;
        int answer; // to the question, when it comes
        QStringList prompts;
        bool sent;
    };
    // The same text serves as the expected prompt and, further down, as the mark that tells a
    // question from a refusal.
    const QString question = QStringLiteral("Deleted selected order/line?");
    const Case cases[] = {
        {"blank client and order type", "HEADER", true, true, "", platform::vbYes,
         {"Invalid Client Code.", "Invalid Order Type."}, false},
        {"blank order type", "HEADER", false, true, "", platform::vbYes, {"Invalid Order Type."}, false},
        {"blank line on the detail tab", "DETAIL", false, false, " ", platform::vbYes,
         {"Please specify line to delete"}, false},
        {"No to the question", "HEADER", false, false, "", platform::vbNo, {question}, false},
        {"Yes to the question", "HEADER", false, false, "", platform::vbYes,
         {question, "Transport order deleted."}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        openOrder();
        // The tab has to be shown before the line number is set, because entering the detail tab
        // empties that box. The line case then puts a single blank there, which must count as no
        // line.
        showTab(k.tab);
        text("txtLineNo")->setText(QString::fromLatin1(k.line));
        if (k.blankOrderType)
            combo("cboOrderType")->setListIndex(-1);
        if (k.blankClient)
            combo("cboClient")->setText(QString());
        db.clearCalls();
        testsupport::scriptedUi().clear();
        // The answer is queued ahead of cmdDelete because the question is put and answered inside
        // that call.
        testsupport::scriptedUi().queueAnswer(k.answer);

        screen->cmdDelete();
        EXPECT_EQ(prompts(), k.prompts);
        EXPECT_EQ(db.count(QStringLiteral("tms_transport_order_delete")), k.sent ? 1 : 0);
        // Only a lone refusal is checked for the critical style. The question is left out by its
        // text, and the cases with two prompts by the count.
        if (k.prompts.size() == 1 && k.prompts.first() != question)
            EXPECT_EQ(lastStyle(), platform::vbCritical);
        screen->Unload();
        flushEvents();
    }
}

// The first half deletes with success and finds the screen cleared, the second reads the order
// again and has the server refuse. The source name tells the two apart: it is empty after the
// first and still Main Warehouse after the second.
TEST_F(TransportOrderTest, DeletedOrderIsClearedAndARefusedOneStays)
{
    openOrder();
    testsupport::scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    EXPECT_EQ(combo("cboOrder")->Text(), "");
    EXPECT_EQ(text("txtSrcName")->Text(), "");
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");

    // The deletion emptied the screen, so the order number is entered and read again. Otherwise
    // the refusal below would have no order contents to preserve.
    combo("cboOrder")->setListIndex(-1);
    combo("cboOrder")->setText(QStringLiteral("TO00000001"));
    screen->cmdGet();
    db.on(QStringLiteral("tms_transport_order_delete"), Response::status(-1, "Transport order TO00000001 is WAITING."));
    testsupport::scriptedUi().clear();
    testsupport::scriptedUi().queueAnswer(platform::vbYes);
    screen->cmdDelete();
    // Prompt 0 is the question and prompt 1 the server's own message. value() gives an empty
    // string when there is no second prompt, so a missing message fails the check instead of
    // stopping the program.
    EXPECT_EQ(prompts().value(1), "Transport order TO00000001 is WAITING.");
    EXPECT_EQ(lastStyle(), platform::vbCritical);
    EXPECT_EQ(combo("cboOrder")->Text(), "TO00000001");
    EXPECT_EQ(text("txtSrcName")->Text(), "Main Warehouse");
}

TEST_F(TransportOrderTest, DetailTabNeedsClientAndOrder)
{
    struct Case {
        const char* name;
        const char* client;
        const char* order;
    };
    // The client of the second case is one blank, not an empty text, so the check has to ignore
    // blanks.
    const Case refused[] = {{"no order", "DEMO", ""}, {"no client", " ", "TO00000001"}};
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        open();
        combo("cboClient")->setText(QString::fromLatin1(k.client));
        combo("cboOrder")->setText(QString::fromLatin1(k.order));
        testsupport::scriptedUi().clear();
        showTab("DETAIL");
        EXPECT_EQ(prompts(), QStringList{"Please specified Client and Order Number"});
        EXPECT_EQ(lastStyle(), platform::vbInformation);
        // The refusal must agree in three places: the screen's current tab, the key selected in
        // the strip, and the frame that is visible. If one moved without the others, the user
        // would see one tab while the buttons worked on another.
        EXPECT_EQ(screen->currentTab(), "HEADER");
        EXPECT_EQ(c<controls::TabStrip>("tabPage")->SelectedItem()->Key(), "HEADER");
        // isVisibleTo(screen) asks whether the frame would show if the screen did, so the check
        // does not depend on the window itself being on display.
        EXPECT_TRUE(c<controls::Frame>("fraHeader")->isVisibleTo(screen));
        EXPECT_FALSE(c<controls::Frame>("fraDetail")->isVisibleTo(screen));
        screen->Unload();
        flushEvents();
    }

    openOrder();
    // A number is put in beforehand, so that the empty box after entering the tab proves it was
    // cleared and had not simply been empty all along.
    text("txtLineNo")->setText(QStringLiteral("2"));
    showTab("DETAIL");
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(screen->currentTab(), "DETAIL");
    EXPECT_TRUE(c<controls::Frame>("fraDetail")->isVisibleTo(screen));
    EXPECT_FALSE(c<controls::Frame>("fraHeader")->isVisibleTo(screen));
    // On the detail tab the client cannot be changed and the order cannot be released. Both come
    // back on the return to the header, checked at the end of this test.
    EXPECT_FALSE(c<controls::Frame>("fraClient")->isEnabled());
    EXPECT_FALSE(c<controls::CommandButton>("cmdRelease")->isEnabled());
    // Entering the tab empties the line editor; the header stays as it was.
    EXPECT_EQ(text("txtLineNo")->Text(), "");
    EXPECT_EQ(text("txtSrcName")->Text(), "Main Warehouse");
    db.clearCalls();
    screen->cmdSave(); // a line without a service code is refused before anything is sent
    EXPECT_TRUE(db.texts().filter(QStringLiteral("update")).isEmpty());
    // Only the start of the message is compared, which fits the billing group refusal as well as
    // the service code one. The prompts are printed if neither came.
    EXPECT_EQ(prompts().value(0).startsWith(QLatin1String("Invalid ")), true) << prompts().join(u'|').toStdString();

    showTab("HEADER");
    EXPECT_TRUE(c<controls::Frame>("fraClient")->isEnabled());
    EXPECT_TRUE(c<controls::CommandButton>("cmdRelease")->isEnabled());
}

// Order Release is offered only while the order shown is in data entry, whichever way
// the order came to the screen; a released order's button does nothing.
TEST_F(TransportOrderTest, OrderReleaseFollowsTheStatusShown)
{
    // The answer is set before openOrder(), which reads the order, so the screen meets a released
    // order from the start.
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), orderRow(QStringLiteral("WAITING")));
    openOrder();
    auto* release = c<controls::CommandButton>("cmdRelease");
    EXPECT_EQ(text("txtStatus")->Text(), "WAITING");
    EXPECT_FALSE(release->isEnabled());
    // Emitting the signal reaches the handler even though the button is disabled, so this proves
    // that the handler itself refuses and does not rely on the button's state.
    emit release->Click();
    EXPECT_TRUE(prompts().isEmpty()) << "a released order is not released again";

    // The same order is read again with another status. The button has to follow each Get in both
    // directions: on for DATA ENTRY, off again for IN PROGRESS.
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), orderRow());
    screen->cmdGet();
    EXPECT_TRUE(release->isEnabled());
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), orderRow(QStringLiteral("IN PROGRESS")));
    screen->cmdGet();
    EXPECT_FALSE(release->isEnabled());
}

// The cleared screen shows DATA ENTRY already: an order got in that status right after
// the screen opens changes no text in the status box, and is offered for release all the same.
TEST_F(TransportOrderTest, AnOrderInDataEntryGotRightAfterOpeningIsOfferedForRelease)
{
    open();
    auto* release = c<controls::CommandButton>("cmdRelease");
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_FALSE(release->isEnabled()) << "nothing saved yet, nothing to release";
    // Entering the number reads nothing by itself; the order arrives with cmdGet, and the button
    // is checked only after that.
    combo("cboOrder")->setText(QStringLiteral("TO00000001"));
    screen->cmdGet();
    EXPECT_EQ(text("txtSrcName")->Text(), "Main Warehouse");
    EXPECT_TRUE(release->isEnabled());
    // Clearing puts DATA ENTRY back in the status box, so the button cannot go by that text alone:
    // it also needs an order that was read.
    screen->cmdClear();
    EXPECT_FALSE(release->isEnabled()) << "a cleared screen has no order to release";
}

TEST_F(TransportOrderTest, AClientChosenFromTheListBringsItsDefaultsATypedOneNothing)
{
    open();
    db.clearCalls();
    combo("cboClient")->setText(QStringLiteral("ACME"));
    // Typing a code sends nothing, so the order list still holds the previous client's two entries
    // until a choice is made in the look-up.
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(combo("cboOrder")->ListCount(), 2); // still DEMO's orders

    // These answers must be in place before the look-up opens, since choosing ACME sends the calls
    // at once. The keys carry the two blanks that the screen writes after the procedure name.
    db.on(QStringLiteral("get_client_warehouse  N'ACME'"), Response::row({"Warehouse"}, {"WH02"}));
    db.on(QStringLiteral("tms_transport_order_get  N'ACME', 'OPEN'"), Response::rows({"Order_No"}, {{"TA1"}}));
    db.on(QStringLiteral("client_master_field_get  N'ACME', 'toh_change_cs'"),
          Response::row({"data_string"}, {"YYYNNNNNNN"}));
    testsupport::scriptedLookups().queueRow({"ACME", "Acme Consumer Goods"});
    combo("cboClient")->showPopup();
    flushEvents();
    // The typed text is the search.
    EXPECT_EQ(testsupport::scriptedLookups().lastRequest().value(1), "ACME%");
    EXPECT_EQ(combo("cboClient")->Text(), "ACME");
    EXPECT_EQ(text("txtClientName")->Text(), "Acme Consumer Goods");
    EXPECT_EQ(combo("cboSrcCode")->Text(), "WH02");
    EXPECT_EQ(combo("cboDestCode")->Text(), "MISCELLANEOUS");
    // The count drops from 2 to 1: the new client's orders replace the old list and are not added
    // to it.
    EXPECT_EQ(combo("cboOrder")->ListCount(), 1);
    EXPECT_EQ(combo("cboOrder")->List(0), "TA1");
    EXPECT_EQ(screen->changeMask(), "YYYNNNNNNN");
    EXPECT_EQ(db.count(QStringLiteral("client_parameter_tbl_get  N'ACME'")), 1); // the bill groups
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY"); // cleared before the look-up
}

TEST_F(TransportOrderTest, GetSkipsOnlyTheBoxWhoseColumnIsMissing)
{
    open();
    Response partial = orderRow();
    // The column is taken out of the heading and the row at the same index, so the remaining
    // values stay under their own names. The later columns move up by one, which would show if the
    // screen read them by position.
    const int name = partial.table.columns.indexOf(QStringLiteral("src_name"));
    partial.table.columns.removeAt(name);
    partial.table.rows[0].removeAt(name);
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), partial);
    // The text is planted so that a box skipped for want of its column can be told from one that
    // was blanked.
    text("txtSrcName")->setText(QStringLiteral("typed before"));
    combo("cboOrder")->setText(QStringLiteral("TO00000001"));
    screen->cmdGet();
    EXPECT_EQ(text("txtSrcName")->Text(), "typed before");
    EXPECT_EQ(text("txtSrcAddress1")->Text(), "1 Harbour Road");
    EXPECT_EQ(text("txtDestName")->Text(), "Kedai Maju");

    // An order the server does not know leaves every box as it was.
    db.on(QStringLiteral("tms_transport_order_get N'DEMO', NULL"), Response::empty());
    // The value differs from the Kedai Maju read before, so neither a blanked box nor a second
    // filling from the old answer could pass unnoticed.
    text("txtDestName")->setText(QStringLiteral("kept"));
    combo("cboOrder")->setText(QStringLiteral("NOSUCH"));
    screen->cmdGet();
    EXPECT_EQ(text("txtDestName")->Text(), "kept");
}

} // namespace
} // namespace transporttest
