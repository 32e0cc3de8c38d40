// The scanned put-away screen against the recording database: the call texts (pallets
// sent as shown, the status as shown), the volume and pallet display, the confirmation's
// answer by status, and the pallet without lines.

#include "InboundFixture.h"

#include "inbound/frmNBPutaway.h"
#include "platform/Clock.h"

namespace inboundtest {
namespace {

// Supplies one receipt, RC1 in the tests, with two pallets and a single item line.
class NBPutawayTest : public InboundScreenTest {
protected:
    void SetUp() override
    {
        InboundScreenTest::SetUp();
        platform::setTestNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        // WAITING differs from the DATA ENTRY a cleared screen starts with, so a test can tell
        // whether a call carries the status before or after loading.
        db.on(QStringLiteral("get_receipt_master"),
              Response::row({"receipt_date", "Status", "receipt_ref_no", "Warehouse"},
                            {QDate(2026, 3, 1), "WAITING", "INV-9", "WH01"}));
        // Pallet numbers are stored with the suffix 0 that the base fixture sets; the screen shows
        // P00012340 as P0001234. The second row has a blank volume, to test how that is displayed.
        db.on(QStringLiteral("receipt_pallet_get"),
              Response::rows({"pallet_no", "Location", "Volume", "weight", "Status"},
                             {{"P00012340", "", "0.12", 60, "WAITING"}, {"P00012350", "A-01", "", 20, "PUTAWAY"}}));
        db.on(QStringLiteral("get_receipt_detail"),
              Response::rows({"Line_No", "pallet_no", "item_no", "UOM", "Qty", "Grade", "Lot_No", "Batch_No", "Width",
                              "Depth", "Height", "weight", "Location", "Status", "Description"},
                             {{1, "P00012340", "ITEM001", "EA", 120, "A", "L1", "", 500, 400, 250, 0.5, "", "WAITING",
                               "Noodles"}}));
        db.on(QStringLiteral("receipt_pallet_location_update"), Response::status(0, "Pallet P0001234 put away."));
    }

    inbound::frmNBPutaway* open()
    {
        screen = new inbound::frmNBPutaway;
        screen->Show();
        flushEvents();
        return qobject_cast<inbound::frmNBPutaway*>(screen.data());
    }

    // Stands in for a keystroke, 13 being Enter, by emitting the box's signal directly. An object
    // that is not a TextBox is passed over without effect.
    static void press(QObject* box, int key)
    {
        if (auto* t = qobject_cast<controls::TextBox*>(box))
            emit t->KeyPress(key);
    }

    // Client DEMO, receipt RC1 loaded after a Clear.
    inbound::frmNBPutaway* loaded()
    {
        inbound::frmNBPutaway* s = open();
        // Clear puts DATA ENTRY in the status box, and Get sends that text as its third value.
        // Without this step the expected get_receipt_master call would rest on whatever the screen
        // opened with.
        s->cmdClear();
        combo("cboReceiptNo")->setText(QStringLiteral("RC1"));
        s->cmdGet();
        flushEvents();
        return s;
    }
};

TEST_F(NBPutawayTest, CallsAsTheServerReceivesThem)
{
    inbound::frmNBPutaway* s = loaded();
    // The status sent is the one shown before loading, although the receipt comes back as WAITING.
    // The line read below then carries WAITING.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_receipt_master")),
              QStringList{"get_receipt_master  N'DEMO',  N'RC1',  N'DATA ENTRY'"});
    EXPECT_EQ(db.textsTo(QStringLiteral("receipt_pallet_get")), QStringList{"receipt_pallet_get  N'DEMO',  N'RC1'"});
    // The header's status goes back as shown; pallets go without the suffix; a blank
    // location goes as NULL and is still sent.
    text("txtPallet")->setText(QStringLiteral("P0001234"));
    EXPECT_EQ(s->linesReadText(), "get_receipt_detail  N'DEMO',  N'RC1',  N'WAITING', NULL,  N'P0001234'");
    EXPECT_EQ(s->putawayText(), "receipt_pallet_location_update  N'JOHN',  N'DEMO',  N'RC1',  N'P0001234', NULL");
    // The long date is the screen's own form; the global yyyy-MM-dd format does not apply to this
    // box.
    EXPECT_EQ(text("txtDate")->Text(), "01 March 2026");
    EXPECT_EQ(text("txtDocRef")->Text(), "INV-9");
    EXPECT_EQ(text("txtWarehouse")->Text(), "WH01");
}

TEST_F(NBPutawayTest, VolumeAndPalletDisplay)
{
    // Sizes in millimetres give cubic metres: 500 x 400 x 250 is 50,000,000, divided by
    // 1,000,000,000 that is 0.05. A blank side counts as zero and makes the whole volume zero.
    const struct {
        const char* w;
        const char* d;
        const char* h;
        double volume;
    } volumes[] = {{"500", "400", "250", 0.05}, {"", "400", "250", 0}, {"1000", "1000", "1000", 1}};
    for (const auto& v : volumes)
        EXPECT_DOUBLE_EQ(inbound::frmNBPutaway::lineVolume(v.w, v.d, v.h), v.volume) << v.w << "x" << v.d << "x" << v.h;
    // A stored "0" consists of the suffix alone and leaves an empty pallet; an empty text has
    // nothing to cut and stays empty.
    const std::pair<const char*, const char*> pallets[] = {{"P00012340", "P0001234"}, {"0", ""}, {"", ""}};
    for (const auto& [stored, shown] : pallets)
        EXPECT_EQ(inbound::frmNBPutaway::shownPallet(QString::fromLatin1(stored)), QString::fromLatin1(shown));

    loaded();
    controls::FlexGrid* pallets_ = grid("grdPallet");
    // The heading row plus the two answered pallets.
    ASSERT_EQ(pallets_->Rows(), 3);
    EXPECT_EQ(pallets_->TextMatrix(1, 0), "P0001234");
    EXPECT_EQ(pallets_->TextMatrix(2, 2), "0"); // a blank volume shows 0
    text("txtPallet")->setText(QStringLiteral("p0001234"));
    // Enter in the pallet box reads the pallet's lines into the second grid.
    press(text("txtPallet"), 13);
    flushEvents();
    // The line's volume ignores its quantity of 120.
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 8), "0.05");
    EXPECT_EQ(grid("Grid")->TextMatrix(1, 1), "P0001234");
}

// The same loaded screen serves the three answers, which is possible because both boxes are
// emptied after each confirmation, refused or not.
TEST_F(NBPutawayTest, ConfirmationShowsTheAnswerByStatusAndEmptiesBothBoxes)
{
    // Zero alone counts as success: the positive 5 is shown as an error just like -1.
    const struct {
        int status;
        int icon;
    } cases[] = {{0, platform::vbInformation}, {5, platform::vbCritical}, {-1, platform::vbCritical}};
    inbound::frmNBPutaway* s = loaded();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.status);
        db.on(QStringLiteral("receipt_pallet_location_update"), Response::status(k.status, "Answer", "Detail"));
        forget();
        text("txtPallet")->setText(QStringLiteral("P0001234"));
        text("txtLocation")->setText(QStringLiteral("A-01"));
        // Enter in the location box sends the confirmation, so the pallet has to be filled before
        // it.
        press(text("txtLocation"), 13);
        flushEvents();
        EXPECT_EQ(db.textsTo(QStringLiteral("receipt_pallet_location_update")),
                  QStringList{"receipt_pallet_location_update  N'JOHN',  N'DEMO',  N'RC1',  N'P0001234',  N'A-01'"});
        // The mask keeps the icon part of the message style and drops the button part, so the
        // check does not depend on which buttons the message has.
        EXPECT_EQ(lastStyle() & 0xF0, k.icon);
        EXPECT_EQ(text("txtPallet")->Text(), "");
        EXPECT_EQ(text("txtLocation")->Text(), "");
        EXPECT_EQ(db.textsTo(QStringLiteral("receipt_pallet_get")).size(), 1); // the list read again
    }
    (void)s;
}

// Two ways to read nothing: the server has no lines for the pallet, which is told to the user and
// empties the box, or there is no receipt to ask about, which passes silently.
TEST_F(NBPutawayTest, PalletWithoutLinesAndEmptyBoxes)
{
    loaded();
    // Registered after loaded(), so it replaces the fixture's item line for the reads that follow.
    db.on(QStringLiteral("get_receipt_detail"), Response::empty());
    forget();
    text("txtPallet")->setText(QStringLiteral("P9"));
    press(text("txtPallet"), 13);
    flushEvents();
    EXPECT_EQ(prompts(), QStringList{"Please verify. No item details for pallet"});
    EXPECT_EQ(text("txtPallet")->Text(), "");

    // Without a receipt: no call, no message.
    combo("cboReceiptNo")->setText(QString());
    // Without this the message and the call of the first half would still be counted below.
    forget();
    text("txtPallet")->setText(QStringLiteral("P9"));
    press(text("txtPallet"), 13);
    EXPECT_TRUE(db.textsTo(QStringLiteral("get_receipt_detail")).isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(NBPutawayTest, ClearKeepsClientAndWarehouseAndTheLookUpLoads)
{
    inbound::frmNBPutaway* s = loaded();
    // A second Clear, now on a loaded receipt: the status goes from WAITING back to DATA ENTRY and
    // the date from the receipt's 1 March to the fixed clock's 2 March.
    s->cmdClear();
    EXPECT_EQ(combo("cboClient")->Text(), "DEMO");
    EXPECT_EQ(text("txtWarehouse")->Text(), "WH01");
    EXPECT_EQ(text("txtStatus")->Text(), "DATA ENTRY");
    EXPECT_EQ(text("txtDate")->Text(), "02 March 2026");
    // Just the heading row is left.
    EXPECT_EQ(grid("grdPallet")->Rows(), 1);

    // The receipt look-up asks for receipts in entry and loads the one chosen.
    forget();
    // Removes requests recorded earlier, so that the count of one below belongs to this look-up.
    testsupport::scriptedLookups().clear();
    // Queued before the drop-down, because the scripted window takes its answer at the moment it
    // is opened.
    testsupport::scriptedLookups().queueRow({"RC2"});
    emit combo("cboReceiptNo")->DropDown();
    flushEvents();
    ASSERT_EQ(testsupport::scriptedLookups().requests().size(), 1);
    const auto& r = testsupport::scriptedLookups().requests().first();
    EXPECT_EQ(QStringList({r.kind(), r.value(1), r.value(3)}), QStringList({"RECEIPT", "DEMO", "DATA ENTRY"}));
    // The chosen receipt is fetched without Get being called. It goes with DATA ENTRY, the status
    // left by Clear.
    EXPECT_EQ(db.textsTo(QStringLiteral("get_receipt_master")),
              QStringList{"get_receipt_master  N'DEMO',  N'RC2',  N'DATA ENTRY'"});
    (void)s;
}

} // namespace
} // namespace inboundtest
