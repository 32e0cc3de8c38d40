// The line attribute panel and the notice page against the recording database: the tabs
// by the number of attribute rows, the gathering of the boxes into the line's values, the
// look-ups per attribute code, the notice's line save (25 arguments, the fixed NULL), the
// release, and the tables of the check-in buttons, the refresh scroll and the default
// pallet number.

#include "framework/ListSearch.h"
#include "tests/receiving/ReceiptFixture.h"

namespace {

using namespace receipttest;

// `n` attribute control rows: LOT_NO first, then codes the line keeps, then others.
Response controlRows(int n)
{
    // The order matters to the tests: a row's position decides its code, and the last two,
    // UNIT_COST and CATCH_WEIGHT, are the ones that find no box when 20 rows are loaded. Beyond 20
    // rows the codes repeat.
    static const char* const codes[] = {"LOT_NO",    "BATCH_NO",  "EXPIRY_DATE",    "PROD_DATE", "ITEM_SIZE",
                                        "ITEM_COLOR", "ITEM_CLASS", "ORIGIN_COUNTRY", "SUPPLIER",  "OWNER",
                                        "WEIGHT",    "HEIGHT",    "DEPTH",          "WIDTH",     "PPQ_PACKING",
                                        "PPQ_QTY",   "CUSTOM_LOT", "CURRENCY",      "UNIT_COST", "CATCH_WEIGHT"};
    // Row 0 alone has a look-up flag and a data length of 0, and row 10 alone is numeric, so a
    // check on a single box can tell the special case from the plain one. Captions count from 1:
    // row 18 is "Attribute 19".
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({i == 0 ? "Y" : "N", QStringLiteral("Attribute %1").arg(i + 1), codes[i % 20], QString(),
                     i == 10 ? "NUMERIC" : "TEXT", i == 0 ? "0" : "12"});
    return Response::rows({"help_flag", "Caption", "Attribute", "attribute_value", "data_type", "data_length"}, rows);
}

// Reads the attribute tabs back as a list of keys, so that a test can compare both their presence
// and their order in one step.
class AttributePanel : public ReceiptScreenTest {
protected:
    QStringList tabKeys() const
    {
        QStringList keys;
        // The tab collection is numbered from 1, so the loop includes Count() itself.
        for (int i = 1; i <= screen->tabAttribute->Tabs().Count(); ++i)
            keys << screen->tabAttribute->Tabs().Item(i)->Key();
        return keys;
    }
};

TEST_F(AttributePanel, TabsByRowCount)
{
    openOnDetail();
    struct Case {
        int rows;
        QStringList tabs;
    };
    // The counts sit on both sides of the limits. One tab holds nine attributes, so 9 rows need
    // only ATB1 and the tenth brings ATB2; 18 rows fill both. With no rows there is no attribute
    // tab at all.
    const Case cases[] = {{0, {"REMARK", "UDF", "PHOTO"}},
                          {1, {"ATB1", "REMARK", "UDF", "PHOTO"}},
                          {9, {"ATB1", "REMARK", "UDF", "PHOTO"}},
                          {10, {"ATB1", "ATB2", "REMARK", "UDF", "PHOTO"}},
                          {18, {"ATB1", "ATB2", "REMARK", "UDF", "PHOTO"}}};
    for (const Case& c : cases) {
        db.on(QStringLiteral("item_attribute_control_get"), controlRows(c.rows));
        screen->Load_Item_Attributes(QStringLiteral("ITEM001"));
        EXPECT_EQ(tabKeys(), c.tabs) << c.rows;
        // isHidden() reads a box's own hidden state, whereas isVisible() would also depend on its
        // parents being shown. Boxes on the tab that is not in front are therefore counted too.
        int shown = 0;
        for (auto* box : screen->txtParam)
            shown += box->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, c.rows);
    }
    EXPECT_EQ(sent("item_attribute_control_get"), "item_attribute_control_get  N'DEMO',  N'ITEM001'");
    EXPECT_EQ(screen->tabAttribute->Tabs().Item(2)->ToolTipText(), "Attribute List 1");
    // The checks from here on read what the last pass left, which is the load of 18 rows. Box 10
    // needs at least 11 rows to be numeric, so a shorter last case would break them.
    EXPECT_EQ(screen->txtParam[0]->MaxLength(), 30) << "a data length of 0 takes 30";
    EXPECT_EQ(screen->txtParam[1]->MaxLength(), 12);
    EXPECT_EQ(screen->txtParam[10]->Alignment(), 1) << "numeric attributes align right";
    // Only the first control row carries the help flag Y, so only its look-up button is shown of
    // these two.
    EXPECT_FALSE(screen->cmdParam[0]->isHidden());
    EXPECT_TRUE(screen->cmdParam[1]->isHidden());

    // The notice page has no UDF tab.
    screen->sCurrentTab = QStringLiteral("ASN");
    // The current tab is set first because the build reads it to choose the fixed tabs. Three rows
    // again need only ATB1.
    screen->Build_Attribute_Tabs(3);
    EXPECT_EQ(tabKeys(), (QStringList{"ATB1", "REMARK", "PHOTO"}));
}

// The screen has 18 boxes, so of 20 rows the last two have nowhere to go. The warning names them
// by caption, not by attribute code, so that the user knows which values will not be saved.
TEST_F(AttributePanel, RowsBeyondTheEighteenthAreNamed)
{
    openOnDetail();
    db.on(QStringLiteral("item_attribute_control_get"), controlRows(20));
    screen->Load_Item_Attributes(QStringLiteral("ITEM001"));
    ASSERT_FALSE(prompts().isEmpty());
    EXPECT_EQ(prompts().last(),
              "The item has more attributes than the screen shows.\r\r \u2022 Not shown and not saved: Attribute 19, "
              "Attribute 20");
}

TEST_F(AttributePanel, GatheringTheBoxes)
{
    openOnDetail();
    struct Box {
        const char* tag;
        const char* text;
    };
    // The rows mix the edge cases: a tag in lower case, a tag the line does not keep, an empty
    // tag, and LOT_NO given twice. The first "lot_no" box writes L1 under LOT_NO, and the sixth
    // box then replaces it with "L2 ", its trailing blank kept.
    const Box boxes[] = {{"lot_no", "L1"},        {"EXPIRY_DATE", "2027-01-31"}, {"SOMETHING", "kept out"},
                         {"", "no tag"},          {"WEIGHT", "12.5"},           {"LOT_NO", "L2 "},
                         {"CATCH_WEIGHT", "3"}};
    // Tags left from opening the screen would add values of their own, so the boxes are cleared
    // before this test sets its own.
    screen->Clear_Attribute_Slots();
    // A value from an earlier line is planted without a box to hold it. Collecting has to empty
    // it, or it would be saved with the wrong line.
    screen->LineAttributes[QStringLiteral("BATCH_NO")] = QStringLiteral("stale");
    for (int i = 0; i < int(std::size(boxes)); ++i) {
        controls::setTag(screen->txtParam[i], QString::fromLatin1(boxes[i].tag));
        screen->txtParam[i]->setText(QString::fromLatin1(boxes[i].text));
    }
    screen->Collect_Line_Attributes();
    EXPECT_EQ(screen->LineAttributes.value("LOT_NO"), "L2 ") << "the later box wins, as typed";
    EXPECT_EQ(screen->LineAttributes.value("EXPIRY_DATE"), "2027-01-31");
    EXPECT_EQ(screen->LineAttributes.value("WEIGHT"), "12.5");
    EXPECT_EQ(screen->LineAttributes.value("CATCH_WEIGHT"), "3");
    EXPECT_EQ(screen->LineAttributes.value("BATCH_NO"), "") << "a value without a box is emptied";
    // The map keeps one entry for each of its 20 codes, filled or empty. SOMETHING and the empty
    // tag would raise the size if they were let in.
    EXPECT_EQ(screen->LineAttributes.size(), 20) << "other tags are passed over";
}

TEST_F(AttributePanel, LookUpsPerCode)
{
    openOnDetail();
    db.on(QStringLiteral("next_custom_lot"), Response::row({"sqlstatus", "custom_lot"}, {0, "CL0007"}));
    struct Case {
        const char* code;
        const char* kind; // the look-up kind asked of frmPopupHelp_grid_get, or the procedure
    };
    // LOT_NO is the exception among these codes: its button fetches a number from the server and
    // puts it into the box, while the others open a look-up of the named kind.
    const Case cases[] = {{"LOT_NO", "next_custom_lot"},
                          {"ITEM_SIZE", "SIZECOLORCLASS"},
                          {"OWNER", "STOCK_OWNER"},
                          {"CURRENCY", "CURRENCY"},
                          {"ORIGIN_COUNTRY", "COUNTRY"}};
    for (const Case& c : cases) {
        controls::setTag(screen->txtParam[0], QString::fromLatin1(c.code));
        screen->cboItemNo->setText(QStringLiteral("ITEM001"));
        db.clearCalls();
        testsupport::scriptedLookups().clear();
        // The click takes a number counted from 1 while the boxes are indexed from 0, so click 1
        // serves txtParam[0].
        screen->cmdParam_Click(1);
        if (QLatin1String(c.code) == QLatin1String("LOT_NO"))
            EXPECT_EQ(screen->txtParam[0]->Text(), "CL0007") << "the server's next custom lot";
        // A kind may show up in a query text or in the search options of a scripted look-up, so
        // both are joined into one string before it is searched.
        QString asked = db.texts().join('\n');
        for (const auto& request : testsupport::scriptedLookups().requests())
            asked += u'\n' + request.searchOption.join(u' ');
        EXPECT_TRUE(asked.contains(QString::fromLatin1(c.kind))) << c.code << ": " << asked.toStdString();
    }

    // Nothing while the receipt has no number.
    screen->cboReceiptNo->setText(QString());
    // The loop left ORIGIN_COUNTRY in this box. With LOT_NO back in place, only the missing
    // receipt number can explain that no lot is fetched.
    controls::setTag(screen->txtParam[0], QStringLiteral("LOT_NO"));
    db.clearCalls();
    screen->cmdParam_Click(1);
    EXPECT_EQ(db.count(QStringLiteral("next_custom_lot")), 0);
}

// ---- the notice page --------------------------------------------------------------------------

class NoticePage : public ReceiptScreenTest {
protected:
    // Brings the screen to the notice page with a receipt in ASN ENTRY loaded. The header answer
    // has to be scripted before cmdGet asks for it, and the page is chosen only after the receipt
    // is there.
    receiving::frmReceipt* openNotice()
    {
        db.on(QStringLiteral("get_receipt_master"), headerAnswer("ASN ENTRY"));
        open(receiving::kTagASN);
        screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
        screen->cmdGet();
        screen->tabPage->setSelectedItem(screen->tabPage->Tabs().Item(QStringLiteral("ASN")));
        // Pending events run before the records are cleared, so that work put off by the loading
        // does not appear among the calls of the test itself.
        flushEvents();
        db.clearCalls();
        scriptedUi().clear();
        return screen;
    }
};

TEST_F(NoticePage, LineSaveTextAndItsAnswer)
{
    openNotice();
    EXPECT_EQ(screen->sCurrentTab, "ASN");
    screen->cboASNItemNo->setText(QStringLiteral("ITEM001"));
    screen->cboASNUOM->AddItem(QStringLiteral("EA"));
    screen->cboASNUOM->setListIndex(0);
    screen->txtASNQty->setText(QStringLiteral("100"));
    screen->cboASNGrade->setText(QStringLiteral("A"));
    // The tag, not the position of the box, decides which argument a value fills: LOT_NO goes to
    // the 11th and EXPIRY_DATE to the 15th, although the two boxes are neighbours.
    controls::setTag(screen->txtParam[0], QStringLiteral("LOT_NO"));
    screen->txtParam[0]->setText(QStringLiteral("LOT-A"));
    controls::setTag(screen->txtParam[1], QStringLiteral("EXPIRY_DATE"));
    screen->txtParam[1]->setText(QStringLiteral("2027-06-30"));
    screen->LineAttributes[QStringLiteral("CURRENCY")] = QStringLiteral("MYR"); // no box: NULL
    db.on(QStringLiteral("receipt_asn_update"), Response::status(0));
    screen->cmdSave();
    // The arguments are matched by position, so empty values must be sent as NULL and not left
    // out. The quantity goes unquoted, the date as a {d'...'} literal, and the user comes last as
    // the 25th.
    EXPECT_EQ(sent("receipt_asn_update"),
              "receipt_asn_update  N'DEMO',  N'R0000001', NULL, NULL,  N'ITEM001',  N'EA', 100, NULL, NULL,  N'A', "
              " N'LOT-A', NULL, NULL, NULL,  {d'2027-06-30'}, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
              " N'JOHN'");
    EXPECT_EQ(screen->txtASNQty->Text(), "") << "a good save empties the quantity";
    EXPECT_EQ(screen->cboASNItemNo->Text(), "ITEM001") << "and keeps the item for the next line";
    EXPECT_EQ(sent("receipt_asn_get"), "receipt_asn_get  N'DEMO',  N'R0000001'");

    // A positive status with a message could be mistaken for a mere warning; here it must leave
    // the line unsaved.
    db.on(QStringLiteral("receipt_asn_update"), Response::status(1, "Quantity above the PO.", "Please check."));
    screen->txtASNQty->setText(QStringLiteral("900"));
    screen->cmdSave();
    // The mask 0x70 keeps only the icon bits of the message style, so buttons and default button
    // do not disturb the comparison.
    EXPECT_EQ(scriptedUi().messages().last().style & 0x70, platform::vbCritical) << "any status but 0 is an error";
    // The refused quantity stays in its box, where the user can correct it and save again.
    EXPECT_EQ(screen->txtASNQty->Text(), "900");
}

TEST_F(NoticePage, ReleaseShowsTheServersStatusAndKeepsItOnFailure)
{
    openNotice();
    struct Case {
        Response answer;
        const char* status;
        int icon;
    };
    // The three answers are a release, a refusal whose status column is null, and no row at all.
    // The last two must leave ASN ENTRY on the screen: neither a null nor a missing status may
    // blank it.
    const Case cases[] = {
        {Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {0, "ASN released.", "", "DATA ENTRY"}),
         "DATA ENTRY", platform::vbInformation},
        {Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "Status"}, {-1, "ASN has no lines.", "", QVariant()}),
         "ASN ENTRY", platform::vbCritical},
        {Response::empty(), "ASN ENTRY", platform::vbCritical},
    };
    for (const Case& c : cases) {
        // The first case turns the status into DATA ENTRY, so it is set back before each release;
        // otherwise the failures would have nothing to keep.
        screen->txtStatus->setText(QStringLiteral("ASN ENTRY"));
        db.queue(c.answer);
        scriptedUi().clear();
        scriptedUi().queueAnswer(platform::vbYes);
        screen->cmdASNRelease_Click();
        EXPECT_EQ(prompts().value(0), "ASN detail entry completed?");
        EXPECT_EQ(screen->txtStatus->Text(), c.status);
        EXPECT_EQ(scriptedUi().messages().last().style & 0x70, c.icon);
    }
    EXPECT_EQ(sent("receipt_asn_release"), "receipt_asn_release  N'DEMO',  N'R0000001',  N'JOHN'");
}

TEST_F(NoticePage, LineTakenFromTheGridAndDeleted)
{
    openNotice();
    db.on(QStringLiteral("receipt_asn_get"),
          Response::rows({"Line_No", "Item_No", "Qty"}, {{1, "ITEM001", 100}, {2, "ITEM002", 50}}));
    screen->Load_ASN_Lines();
    db.on(QStringLiteral("receipt_asn_get  N'DEMO',  N'R0000001', 2"),
          Response::row({"item_no", "UOM", "Qty", "Grade", "Lot_No", "expiry_date", "Status", "client_po_no"},
                        {"ITEM002", "EA", 50, "B", "LOT-B", QDate(2027, 9, 30), "ASN ENTRY", "PO9"}));
    // Row 0 is the heading, so row 2 is the second line, ITEM002.
    screen->grdASN->setRow(2);
    screen->grdASN_Click();
    EXPECT_EQ(screen->txtASNLine->Text(), "2");
    EXPECT_EQ(screen->cboASNItemNo->Text(), "ITEM002");
    EXPECT_EQ(screen->txtASNQty->Text(), "50");
    EXPECT_EQ(screen->cboASNGrade->Text(), "B") << "the line's own grade";
    EXPECT_EQ(screen->cboASNPO->Text(), "PO9");
    // The attributes of the line are read separately, and the last argument asks for those of the
    // notice.
    EXPECT_EQ(sent("receipt_detail_attribute_get"),
              "receipt_detail_attribute_get  N'DEMO',  N'R0000001', 2,  N'ASN'");

    db.on(QStringLiteral("receipt_asn_line_delete"), Response::status(0, "Line 2 deleted."));
    // The deletion takes its line number from the line loaded by the click. Afterwards the number
    // box must be empty, so that it no longer points at a line that is gone.
    screen->cmdDelete();
    EXPECT_EQ(sent("receipt_asn_line_delete"), "receipt_asn_line_delete  N'DEMO',  N'R0000001', 2,  N'JOHN'");
    EXPECT_EQ(prompts().last(), "Line 2 deleted.");
    EXPECT_EQ(screen->txtASNLine->Text(), "");
}

// ---- the check-in buttons, the refresh, the default pallet ----------------------------------------

TEST_F(ReceiptScreenTest, CheckInButtonsByStatusAndLines)
{
    openOnDetail();
    struct Case {
        const char* receipt;
        const char* status;
        int rows;
        bool checkIn, email;
    };
    // The row count includes the heading, so 1 means a receipt without lines, and check-in stays
    // off for it even in DATA ENTRY. With lines, DATA ENTRY and WAITING allow check-in, while
    // CLOSED and ASN ENTRY allow the e-mail instead. Without a receipt number both are off.
    const Case cases[] = {{"", "DATA ENTRY", 3, false, false},       {"R1", "DATA ENTRY", 3, true, false},
                          {"R1", "DATA ENTRY", 1, false, false},     {"R1", "WAITING", 2, true, false},
                          {"R1", "CLOSED", 2, false, true},          {"R1", "ASN ENTRY", 2, false, true}};
    for (const Case& c : cases) {
        screen->cboReceiptNo->setText(QString::fromLatin1(c.receipt));
        screen->txtStatus->setText(QString::fromLatin1(c.status));
        // Only the number of rows matters to the buttons, so the grid is resized without loading
        // any lines.
        screen->Grid->setRows(c.rows);
        screen->Set_Check_In_Buttons();
        EXPECT_EQ(screen->cmdCheckIn->isEnabled(), c.checkIn) << c.receipt << ' ' << c.status << ' ' << c.rows;
        EXPECT_EQ(screen->cmdEmailGRN->isEnabled(), c.email) << c.receipt << ' ' << c.status << ' ' << c.rows;
    }
}

TEST_F(ReceiptScreenTest, RefreshAddsTheNewLineAndScrollsToIt)
{
    openOnDetail();
    QList<QVariantList> rows;
    for (int i = 1; i <= 30; ++i)
        rows.append({i, "ITEM001", 10});
    db.on(QStringLiteral("gridbox_receipt_detail_get"), Response::rows({"Line_No", "Item_No", "Qty"}, rows));
    screen->Load_Receipt_Detail_Grid();
    // Thirty lines and the heading make 31 rows, so the next line appended gets row index 31.
    ASSERT_EQ(screen->Grid->Rows(), 31);
    // From here the procedure answers with one line only, as the refresh asks for a single line
    // and not for the whole grid.
    db.on(QStringLiteral("gridbox_receipt_detail_get"), Response::row({"Line_No", "Item_No", "Qty"}, {31, "ITEM003", 5}));
    // An empty line number marks the line as new, so the refresh adds a row instead of rewriting
    // one.
    screen->txtLineNo->setText(QString());
    screen->Refresh_Receipt_Line(QStringLiteral("31"));
    EXPECT_EQ(screen->Grid->Rows(), 32);
    EXPECT_EQ(screen->Grid->TextMatrix(31, 1), "ITEM003");
    EXPECT_EQ(sent("gridbox_receipt_detail_get"), "gridbox_receipt_detail_get  N'RCD2',  N'DEMO',  N'R0000001', 31");
    // The scroll position is read only after pending events have run, so that a scroll put off
    // until then is counted.
    flushEvents();
    // For the new row 31 this gives 31 - 7 = 24, which leaves some of the earlier lines in view
    // above it.
    EXPECT_EQ(screen->Grid->TopRow(), 24) << "the line less 7 at the top";

    // A line loaded from the grid is rewritten in its own row.
    screen->sGridRow = QStringLiteral("5");
    screen->txtLineNo->setText(QStringLiteral("5"));
    db.on(QStringLiteral("gridbox_receipt_detail_get"), Response::row({"Line_No", "Item_No", "Qty"}, {5, "ITEM009", 7}));
    screen->Refresh_Receipt_Line(QStringLiteral("5"));
    EXPECT_EQ(screen->Grid->Rows(), 32);
    EXPECT_EQ(screen->Grid->TextMatrix(5, 1), "ITEM009");
}

TEST_F(ReceiptScreenTest, DefaultPalletNumber)
{
    openOnDetail();
    struct Case {
        bool locationPallet;
        const char* location;
        Response series;
        const char* pallet;
    };
    // With location pallets on, the number is the warehouse and the location joined by a dash, and
    // the empty series answer shows that no series is needed. Without a location it falls back to
    // the series. The last character of the series answer is dropped: P0000000770 gives
    // P000000077. A refused series gives an empty number.
    const Case cases[] = {
        {true, "A0101", Response::empty(), "WH01-A0101"},
        {true, "", Response::row({"sqlstatus", "Pallet"}, {0, "P0000000770"}), "P000000077"},
        {false, "A0101", Response::row({"sqlstatus", "Pallet"}, {0, "P0000000780"}), "P000000078"},
        {false, "", Response::status(-1, "No pallet number series is set up."), ""},
    };
    for (const Case& c : cases) {
        screen->bLocationPallet = c.locationPallet;
        screen->cboLocation->setText(QString::fromLatin1(c.location));
        db.on(QStringLiteral("get_next_pallet_no"), c.series);
        EXPECT_EQ(screen->Default_Pallet_No(), c.pallet) << c.locationPallet << ' ' << c.location;
        // Both names must follow the same rules, or a pallet started from another screen could be
        // numbered differently. The scripted answer serves this second call too.
        EXPECT_EQ(screen->Next_Receipt_Pallet(), c.pallet) << "the serial capture's and break bulk's name for it";
    }
}

TEST_F(ReceiptScreenTest, CrossDockAnswerTakesTheErrorIconWhenRefused)
{
    open();
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    // The same message text comes back with both statuses, so the return value and the icon can
    // only follow from the status.
    for (const auto& [status, icon] : {std::pair{0, int(platform::vbInformation)}, std::pair{-1, int(platform::vbCritical)}}) {
        db.on(QStringLiteral("receipt_xdock_processing"), Response::status(status, "Cross-dock answer."));
        scriptedUi().clear();
        EXPECT_EQ(screen->Cross_Dock_Process(), status == 0);
        EXPECT_EQ(scriptedUi().messages().last().style & 0x70, icon);
    }
    EXPECT_EQ(sent("receipt_xdock_processing"), "receipt_xdock_processing  N'JOHN',  N'DEMO',  N'R0000001'");
}

TEST_F(ReceiptScreenTest, PutawayConfirmationGuards)
{
    open();
    struct Case {
        const char* receipt;
        const char* status;
        int lines;
        int answer;
        const char* shown;
        bool sent;
    };
    // Each refused row breaks just one condition, so the message shows which guard stopped it. An
    // answer of 0 means that none is queued, because those guards refuse before the user is asked.
    // Only the last row passes them all and reaches the check-in.
    const Case cases[] = {
        {"", "DATA ENTRY", 2, 0, "Error! Create a receipt first!", false},
        {"R0000001", "WAITING", 2, 0, "Receipt Already Putaway!", false},
        {"R0000001", "DATA ENTRY", 0, 0, "Error! There is not detail line in receipt", false},
        {"R0000001", "DATA ENTRY", 2, platform::vbNo, "Receipt not Confirmed for Putaway.", false},
        {"R0000001", "DATA ENTRY", 2, platform::vbYes, "Confirmed.", true},
    };
    for (const Case& c : cases) {
        screen->cboReceiptNo->setText(QString::fromLatin1(c.receipt));
        screen->txtStatus->setText(QString::fromLatin1(c.status));
        db.on(QStringLiteral("receipt_line_check"), Response::row({"line_count"}, {c.lines}));
        db.on(QStringLiteral("receipt_checkin"), Response::status(0, "Confirmed."));
        db.clearCalls();
        scriptedUi().clear();
        if (c.answer)
            scriptedUi().queueAnswer(c.answer);
        EXPECT_EQ(screen->Confirm_Receipt_Putaway(), c.sent);
        EXPECT_TRUE(prompts().last().startsWith(QString::fromLatin1(c.shown))) << prompts().join('|').toStdString();
        // The refusals are also checked at the database: a message alone would not prove that the
        // check-in was held back.
        EXPECT_EQ(db.count(QStringLiteral("exec receipt_checkin")), c.sent ? 1 : 0);
    }
    // No answer at all is no confirmation, and the receipt is not reloaded over it.
    screen->txtStatus->setText(QStringLiteral("DATA ENTRY"));
    db.on(QStringLiteral("receipt_checkin"), Response::empty());
    db.clearCalls();
    scriptedUi().queueAnswer(platform::vbYes);
    EXPECT_FALSE(screen->Confirm_Receipt_Putaway());
    EXPECT_EQ(db.count(QStringLiteral("get_receipt_master")), 0);
}

} // namespace

namespace {

using namespace receipttest;

// The approval of a changed receipt date: the switch, the date already accepted, a refusal
// (the system's approval off refuses at once), and a loaded receipt's own date.
TEST_F(ReceiptScreenTest, ReceiptDateChangeNeedsApproval)
{
    // The stored date differs from the one used in the loop below, so the second half can tell
    // which of the two a refusal restores.
    db.on(QStringLiteral("get_receipt_master"),
          Response::row({"receipt_type", "receipt_no", "receipt_date", "Status", "Warehouse"},
                        {"NORMAL", "R0000001", QDate(2026, 12, 1), "DATA ENTRY", "WH01"}));
    db.on(QStringLiteral("get_system_config  N'RCVDDATECHANGE'"), Response::row({"cfg_value"}, {"Y"}));
    db.on(QStringLiteral("get_system_config  N'AUTHORISATION'"), Response::row({"cfg_value"}, {"0"}));
    open();
    struct Case {
        bool switchOn;
        const char* picked;
        const char* tagAfter;
    };
    // The accepted date is 14 December. With the switch off, the 10th is taken without approval.
    // With it on, picking the 14th again is no change and passes, while the 10th is refused and
    // goes back to the 14th.
    const Case cases[] = {{false, "2026-12-10", "2026-12-10"},
                          {true, "2026-12-14", "2026-12-14"},
                          {true, "2026-12-10", "2026-12-14"}};
    for (const Case& c : cases) {
        screen->bRcvdDateChange = c.switchOn;
        // The accepted date is set again for each case because a date that was taken may have
        // replaced it, as the 10th could in the first pass.
        screen->vReceiptDate = QStringLiteral("2026-12-14");
        // The tag carries the date in year-month-day form, and the text box shows it in words. A
        // refusal has to put both back, or the screen would show one date and save another.
        controls::setTag(screen->txtDate, QString::fromLatin1(c.picked));
        screen->Confirm_Receipt_Date_Change();
        EXPECT_EQ(controls::tag(screen->txtDate), c.tagAfter) << c.switchOn << ' ' << c.picked;
    }
    EXPECT_EQ(screen->txtDate->Text(), "14 December 2026") << "the accepted date shown again";

    // A loaded receipt's stored date is the one a refusal restores.
    screen->cboReceiptNo->setText(QStringLiteral("R0000001"));
    screen->cmdGet();
    EXPECT_EQ(screen->vReceiptDate, "2026-12-01");
    // The switch is still on from the last case of the loop, so this change is refused as well,
    // now in favour of the loaded receipt's date.
    controls::setTag(screen->txtDate, QStringLiteral("2026-12-10"));
    screen->Confirm_Receipt_Date_Change();
    EXPECT_EQ(controls::tag(screen->txtDate), "2026-12-01");
    EXPECT_EQ(screen->txtDate->Text(), "01 December 2026");
}

TEST_F(ReceiptScreenTest, ScannedPalletLosesTheClientsMarker)
{
    openOnDetail();
    struct Case {
        const char* marker;
        const char* scanned;
        const char* pallet;
    };
    // The marker is cut only from the front and only when the case matches: "]C1123456" becomes
    // "123456", but "]c1123456" stays whole. With no marker set for the client, the scan is left
    // as it is.
    const Case cases[] = {{"]C1", "]C1123456", "123456"}, {"]C1", "]c1123456", "]c1123456"}, {"", "]C1123", "]C1123"}};
    for (const Case& c : cases) {
        screen->sPalletMarker = QString::fromLatin1(c.marker);
        screen->cboPallet->setText(QString::fromLatin1(c.scanned));
        // The handler is called directly, since filling the box in code does not take the focus
        // away from it.
        screen->cboPallet_LostFocus();
        EXPECT_EQ(screen->cboPallet->Text(), c.pallet) << c.marker << ' ' << c.scanned;
    }
}

} // namespace
