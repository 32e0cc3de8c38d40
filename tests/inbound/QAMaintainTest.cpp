// The QA screen against the recording database: the mode from the Tag and the captions
// per mode and option; the reads; the four hold and release calls with their differing
// arguments; the QA reference drawn when blank; the selection rules with the picking
// check ("qty_booked_get" sent without "exec"); Update Row's checks; and the mends (a
// refused product call is an error, refused pallets named together, a quantity of 0 or
// below refused, the row checked is the row written).

#include "InboundFixture.h"

namespace inboundtest {
namespace {

// Three stock rows of ITEM001 as "qa_get_pallet_detail" answers them.
Response palletRows(const QString& grade)
{
    // The grade argument fills new_grade alone; the current Grade stays A. Tests address cells by
    // column position: 0 is Sel, 7 is qty_move and 10 is dest_location, so reordering these
    // headers breaks them. Grid row r carries stock_id 10 + r, for example row 2 is stock 12.
    return Response::rows({"Sel", "stock_id", "Warehouse", "Location", "Pallet", "Grade", "qty_avail", "qty_move", "UOM",
                           "new_grade", "dest_location"},
                          {{"N", 11, "WH01", "A-01-01-1", "P00000001", "A", "480", "480", "EA", grade, "A-01-01-1"},
                           {"N", 12, "WH01", "P-01-01", "P00000002", "A", "96", "96", "EA", grade, "P-01-01"},
                           {"N", 13, "WH01", "A-01-03-1", "P00000009", "A", "240", "240", "EA", grade, "A-01-03-1"}});
}

// Opens the QA screen against scripted database answers and drives it through its own handlers and
// grid signals. SetUp scripts a default answer for each call most tests need; a test that wants
// another answer scripts the same key again, which replaces the default.
class QAMaintainTest : public InboundScreenTest {
protected:
    void SetUp() override
    {
        InboundScreenTest::SetUp();
        // A blank setting means a release may select one row at a time; SelectionRules scripts "Y"
        // to allow several.
        db.on(QStringLiteral("get_system_config"), Response::row({"cfg_value"}, {""}));
        // Zero booked lets a double-click change the selection; a booked quantity above 0 makes
        // the screen refuse it.
        db.on(QStringLiteral("qty_booked_get"), Response::row({"qty_booked"}, {"0"}));
        db.on(QStringLiteral("get_next_seq"), Response::row({"next_seq"}, {"QA00000007"}));
        db.on(QStringLiteral("get_matching_product"), Response::row({"item"}, {"ITEM001"}));
        // Blank blocked_by and released_by describe a product that is neither held nor released.
        db.on(QStringLiteral("exec qa_get_product_detail"),
              Response::row({"default_grade", "pre_qa_grade", "blocked_by", "blocked_date", "qa_ref_no",
                             "blocked_remarks", "released_by", "released_date", "rel_ref_no", "released_remarks"},
                            {"A", "", "", QVariant(), "", "", "", QVariant(), "", ""}));
        // The keys are the leading part of the call text, without arguments, so one answer serves
        // whatever arguments a test sends.
        for (const char* call : {"exec qa_onhold_pallet_item2", "exec qa_release_pallet_item2",
                                 "exec qa_onhold_product_item", "exec qa_release_product_item"})
            db.on(QString::fromLatin1(call), Response::status(0, "Done."));
    }

    // Gives null when screen does not hold a frmQAMaintain, so call open() before using it.
    inbound::frmQAMaintain* qa() const { return qobject_cast<inbound::frmQAMaintain*>(screen.data()); }

    // Opens the screen in a mode, item ITEM001 fetched.
    inbound::frmQAMaintain* open(const char* tag, bool get = true)
    {
        // Scripted before the Get below, since the grid is filled from this answer. Hold mode
        // proposes grade QA for each row, the other tags propose A, and these values later show up
        // in the expected pallet calls.
        db.on(QStringLiteral("exec qa_get_pallet_detail"), palletRows(QString::fromLatin1(
                                                                    QLatin1String(tag) == "g_fQAOnhold" ? "QA" : "A")));
        auto* s = new inbound::frmQAMaintain;
        // The Tag decides the mode, so it is set before Show.
        s->setTag(QString::fromLatin1(tag));
        screen = s;
        s->Show();
        s->activate();
        flushEvents();
        if (get) {
            combo("cboItem")->setText(QStringLiteral("ITEM001"));
            s->cmdGet();
        }
        // Drops the calls and prompts caused by opening and fetching, so a test can compare
        // db.texts() and prompts() with exactly what its own action produced.
        forget();
        return s;
    }

    void click(int row) const
    {
        // The row is made current before the signal goes out, because the signal carries no row
        // number. Setting the row alone does not load it into the edit boxes, which
        // UpdateRowChecks relies on.
        grid("Grid")->setRow(row);
        emit grid("Grid")->Click();
    }
    void doubleClick(int row) const
    {
        // Emitting the signal directly also reaches the handler while the grid is disabled, as it
        // is under the product option.
        grid("Grid")->setRow(row);
        emit grid("Grid")->DblClick();
    }
    QString selection() const
    {
        // Builds one letter per pallet from the Sel column, starting at row 1 because row 0 holds
        // the headers. "NYN" means the second of three pallets is selected.
        QString flags;
        for (int r = 1; r < grid("Grid")->Rows(); ++r)
            flags += grid("Grid")->TextMatrix(r, 0);
        return flags;
    }
    QString caption(const char* name) const { return controls::caption(controls::findControl(screen, QString::fromLatin1(name))); }
};

TEST_F(QAMaintainTest, ModeFromTheTagAndCaptionsPerModeAndOption)
{
    struct Case {
        const char* tag;
        const char* mode;
        const char* refCaption;
        const char* qtyCaption;
        const char* pallets;
        const char* product;
        bool gradeEnabled;
        const char* gridKey;
    };
    // The third case shows that a tag other than g_fQAOnhold falls back to RELEASE.
    const Case cases[] = {
        {"g_fQAOnhold", "ONHOLD", "Onhold Ref No", "QA Hold Qty", "ONHOLD Location Pallets", "&ONHOLD Product", false,
         "QAMNTHOLD"},
        {"g_fQARelease", "RELEASE", "Release Ref No", "Release Qty", "RELEASE Location Pallets", "&RELEASE Product", true,
         "QAMNTREL"},
        {"anything", "RELEASE", "Release Ref No", "Release Qty", "RELEASE Location Pallets", "&RELEASE Product", true,
         "QAMNTREL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        db.clearCalls();
        // No item is fetched here: the captions depend on the mode and the chosen option, not on
        // data.
        open(k.tag, false);
        EXPECT_EQ(qa()->mode(), k.mode);
        EXPECT_EQ(caption("lblNewQARefNo"), k.refCaption);
        EXPECT_EQ(caption("lblQARefNo"), k.refCaption);
        EXPECT_EQ(caption("lblMoveQty"), k.qtyCaption);
        EXPECT_EQ(combo("cboNewGrade")->isEnabled(), k.gradeEnabled);
        EXPECT_EQ(caption("cmdOnhold"), k.pallets);
        EXPECT_TRUE(c<QWidget>("Grid")->isEnabled());
        // Switching from pallets to the whole product changes the button's caption and disables
        // the grid, since single rows no longer matter.
        c<controls::OptionButton>("optProduct")->click();
        EXPECT_EQ(caption("cmdOnhold"), k.product);
        EXPECT_FALSE(c<QWidget>("Grid")->isEnabled());
        EXPECT_TRUE(c<QWidget>("txtCurrentGrade")->isEnabled());
        // The screen is unloaded and pending events are run before the next case opens its own, so
        // that two screens do not overlap.
        screen->Unload();
        flushEvents();
    }
}

TEST_F(QAMaintainTest, GetReadsTheProductAndItsPallets)
{
    open("g_fQAOnhold", false);
    combo("cboItem")->setText(QString());
    qa()->cmdGet();
    EXPECT_EQ(prompts(), QStringList{"Please specify require item code"});
    // A blank item stops Get before it reaches the database, so not even the product read is sent.
    EXPECT_TRUE(db.texts().isEmpty());

    // Replaces the default with a product held by JOHN and not released. The time 15:45 must come
    // out as "03:45 pm" in the changed date below.
    db.on(QStringLiteral("exec qa_get_product_detail"),
          Response::row({"default_grade", "pre_qa_grade", "blocked_by", "blocked_date", "qa_ref_no", "blocked_remarks",
                         "released_by"},
                        {"QA", "A", "JOHN", QDateTime(QDate(2014, 6, 5), QTime(15, 45)), "QA1", "swollen", ""}));
    combo("cboItem")->setText(QStringLiteral("ITEM001"));
    c<controls::TabStrip>("tabReqKey")->Tabs().Item(QStringLiteral("LOT"))->setSelected(true);
    combo("cboReqAttribute")->setText(QString());
    // Choosing a tab sends its own filter list query, so that call is dropped before Get is
    // checked.
    forget();
    qa()->cmdGet();
    // The product is read before its pallets. The tab's key LOT is sent even with no filter value,
    // and the blank value goes as NULL, not as an empty string.
    EXPECT_EQ(db.texts(), (QStringList{"exec qa_get_product_detail  N'DEMO',  N'ITEM001'",
                                       "exec qa_get_pallet_detail  N'ONHOLD',  N'DEMO',  N'ITEM001', NULL,  N'LOT', NULL"}));
    // Three pallets plus the header row.
    EXPECT_EQ(grid("Grid")->Rows(), 4);
    // A held product shows the hold's captions as they stand.
    EXPECT_EQ(caption("lblChangedBy"), "Onhold By");
    EXPECT_EQ(text("txtChangedDate")->Text(), "05 Jun 2014 03:45 pm");
    EXPECT_TRUE(text("txtQARefNo")->isVisibleTo(screen));

    // The filter list of a tab: its Tag, client and item.
    db.on(QStringLiteral("pallet_field_get"), Response::rows({"lot_no"}, {{"LOT2601"}, {"LOT2602"}}));
    forget();
    c<controls::TabStrip>("tabReqKey")->Tabs().Item(QStringLiteral("BATCH"))->setSelected(true);
    // The tab is found by its key BATCH, but the call carries the column name batch_no from its
    // Tag.
    EXPECT_EQ(db.texts(), QStringList{"pallet_field_get  N'batch_no',  N'DEMO',  N'ITEM001'"});
    EXPECT_EQ(combo("cboReqAttribute")->ListCount(), 2);
}

TEST_F(QAMaintainTest, TheFourCallsWithTheirArguments)
{
    struct Case {
        const char* tag;
        bool pallets;
        const char* expected;
    };
    // Row 2 is double-clicked in each case, hence stock 12, quantity 96 and location P-01-01 in
    // the pallet calls. The product calls carry client and item instead and take nothing from the
    // row.
    const Case cases[] = {
        {"g_fQAOnhold", true,
         "exec qa_onhold_pallet_item2  N'JOHN',  N'12',  N'P000000020', NULL,  N'QA00000007',  N'wet', "
         " N'QA', 96,  N'WH01',  N'P-01-01', NULL"},
        // The release sends the grid row fourth and the grade eighth.
        {"g_fQARelease", true,
         "exec qa_release_pallet_item2  N'JOHN',  N'12',  N'P000000020', 2,  N'QA00000007',  N'wet', NULL, "
         " N'A', 96,  N'WH01',  N'P-01-01'"},
        {"g_fQAOnhold", false,
         "exec qa_onhold_product_item  N'DEMO',  N'ITEM001',  N'JOHN', NULL,  N'QA00000007',  N'wet', NULL"},
        {"g_fQARelease", false,
         "exec qa_release_product_item  N'DEMO',  N'ITEM001',  N'JOHN', NULL,  N'QA00000007',  N'wet', NULL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        open(k.tag);
        if (!k.pallets)
            c<controls::OptionButton>("optProduct")->click();
        doubleClick(2);
        text("txtNewBlockedRemarks")->setText(QStringLiteral("wet"));
        // Clears any booked check sent by the double-click, so that the number draw is call 0 and
        // the hold or release is call 1.
        forget();
        qa()->cmdOnhold_Click();
        // The reference comes from the mode's series of the client's warehouse.
        EXPECT_EQ(db.texts().value(0), QLatin1String(k.tag) == "g_fQAOnhold"
                                           ? "get_next_seq  N'WH01',  N'QA_ONHOLD',  N'JOHN', NULL"
                                           : "get_next_seq  N'WH01',  N'QA_RELEASE',  N'JOHN', NULL");
        EXPECT_EQ(db.texts().value(1), k.expected);
        EXPECT_EQ(text("txtNewQARefNo")->Text(), "QA00000007");
        // Get follows.
        EXPECT_EQ(db.count(QStringLiteral("exec qa_get_pallet_detail")), 1);
        screen->Unload();
        flushEvents();
    }
}

TEST_F(QAMaintainTest, ReferenceAndEmptyGridRefusals)
{
    open("g_fQAOnhold", false);
    // Without a Get the grid holds no pallets, and this is refused before a reference is asked
    // for.
    qa()->cmdOnhold_Click();
    EXPECT_EQ(prompts(), QStringList{"Error! No pallet to process."});

    combo("cboItem")->setText(QStringLiteral("ITEM001"));
    qa()->cmdGet();
    // With no number returned the reference stays blank, which must stop the action before any
    // hold is sent.
    db.on(QStringLiteral("get_next_seq"), Response::empty());
    forget();
    qa()->cmdOnhold_Click();
    EXPECT_EQ(prompts(), QStringList{"Please specify QA Ref No."});
    // The shortened key counts pallet and product holds alike.
    EXPECT_EQ(db.count(QStringLiteral("exec qa_onhold")), 0);
    // A typed reference is kept and no number is drawn; unselected rows are not sent.
    text("txtNewQARefNo")->setText(QStringLiteral("MYREF"));
    forget();
    qa()->cmdOnhold_Click();
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 0);
    EXPECT_EQ(db.count(QStringLiteral("exec qa_onhold")), 0);
    // The screen is read again even though no row was selected and no hold was sent.
    EXPECT_EQ(db.count(QStringLiteral("exec qa_get_pallet_detail")), 1);
}

TEST_F(QAMaintainTest, SelectionRules)
{
    struct Case {
        const char* what;
        const char* tag;
        const char* multi;
        QList<int> doubleClicks;
        const char* selected;
    };
    // With doubles on 1 then 3, a single-row release drops row 1 and gives NNY, while "Y" keeps
    // both and gives YNY. A repeated double-click leaves a release row selected, but in hold mode
    // the third click turns row 1 off again, so {1, 3, 1} ends as NNY.
    const Case cases[] = {
        {"release selects one row", "g_fQARelease", "", {1, 3}, "NNY"},
        {"release: the selected row again stays selected", "g_fQARelease", "", {2, 2}, "NYN"},
        {"release with several allowed", "g_fQARelease", "Y", {1, 3}, "YNY"},
        {"hold toggles rows", "g_fQAOnhold", "", {1, 3, 1}, "NNY"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Scripted before the screen opens, so the setting is in place whenever the screen reads
        // it.
        db.on(QStringLiteral("get_system_config"), Response::row({"cfg_value"}, {QString::fromLatin1(k.multi)}));
        open(k.tag);
        for (int row : k.doubleClicks)
            doubleClick(row);
        EXPECT_EQ(selection(), k.selected);
        // The check asks about the stock_id of the double-clicked row: row 1 gives 11, row 2 gives
        // 12.
        EXPECT_EQ(db.textsTo(QStringLiteral("qty_booked_get")).value(0),
                  QStringLiteral("qty_booked_get %1").arg(10 + k.doubleClicks.first()));
        screen->Unload();
        flushEvents();
    }

    // Booked stock: the double-click is refused both ways, Select ALL takes it anyway and
    // UnSelect ALL clears it.
    db.on(QStringLiteral("get_system_config"), Response::row({"cfg_value"}, {""}));
    open("g_fQAOnhold");
    doubleClick(2);
    // Row 2 was selected while nothing was booked. Raising the booked quantity now shows that
    // clearing a selected row is refused as well, so its Y stays.
    db.on(QStringLiteral("qty_booked_get"), Response::row({"qty_booked"}, {"5"}));
    forget();
    doubleClick(2);
    EXPECT_EQ(db.texts(), QStringList{"qty_booked_get 12"});
    EXPECT_EQ(prompts(), QStringList{"Picking in Progress. Please complete / cancel before QA hold Action."});
    EXPECT_EQ(selection(), "NYN");
    qa()->cmdAll_Click();
    EXPECT_EQ(selection(), "YYY");
    qa()->cmdNone_Click();
    EXPECT_EQ(selection(), "NNN");
}

TEST_F(QAMaintainTest, UpdateRowChecks)
{
    struct Case {
        const char* what;
        const char* tag;
        const char* qty;
        const char* grade;
        const char* location;
        const char* message;  // empty: written
    };
    // Row 2 has 96 available. Moving all 96 may stay at P-01-01, but a part such as 40 needs
    // another location; 97 exceeds the stock, and 0 and -5 are refused even with a different
    // location.
    const Case cases[] = {
        {"full quantity where it lies", "g_fQAOnhold", "96", "", "P-01-01", ""},
        {"part to another place", "g_fQAOnhold", "40", "", "B-02-02-1", ""},
        {"part to the same place", "g_fQAOnhold", "40", "", "P-01-01", "Partial OnHold/release cannot to the same location."},
        {"more than available", "g_fQAOnhold", "97", "", "B-02-02-1", "Release Qty cannot be greater that available."},
        {"nothing", "g_fQAOnhold", "0", "", "B-02-02-1", "Quantity must be greater than 0."},
        {"below nothing", "g_fQAOnhold", "-5", "", "B-02-02-1", "Quantity must be greater than 0."},
        {"release to grade QA", "g_fQARelease", "96", "QA", "P-01-01", "Invalid Request."},
        {"release to grade B", "g_fQARelease", "96", "B", "P-01-01", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open(k.tag);
        click(2);
        EXPECT_EQ(text("txtRelQty")->Text(), "96");
        // The warehouse is filled from the row but locked, so the user can change the location and
        // not the warehouse.
        EXPECT_FALSE(combo("cboWarehouse")->isEnabled());
        EXPECT_EQ(combo("cboWarehouse")->Text(), "WH01");
        text("txtRelQty")->setText(QString::fromLatin1(k.qty));
        // A blank grade leaves the box as the click loaded it.
        if (*k.grade)
            combo("cboNewGrade")->setText(QString::fromLatin1(k.grade));
        combo("cboLocation")->setText(QString::fromLatin1(k.location));
        // The grid's current cell moves on; the row the click loaded is the one written.
        grid("Grid")->setRow(3);
        forget();
        qa()->cmdSelectedUpdate_Click();
        // A successful update raises no prompt, so the expected list is empty.
        EXPECT_EQ(prompts(), *k.message ? QStringList{QString::fromLatin1(k.message)} : QStringList{});
        const bool written = !*k.message;
        // Column 7 is the quantity to move and column 10 the destination. A refused update must
        // leave both as fetched, 96 and P-01-01, with no half-written row.
        EXPECT_EQ(grid("Grid")->TextMatrix(2, 7), written ? QString::fromLatin1(k.qty) : QStringLiteral("96"));
        EXPECT_EQ(grid("Grid")->TextMatrix(2, 10), written ? QString::fromLatin1(k.location) : QStringLiteral("P-01-01"));
        // Row 3 is current when Update Row runs, so its untouched 240 proves that the loaded row
        // is used and not the current one.
        EXPECT_EQ(grid("Grid")->TextMatrix(3, 7), "240");
        screen->Unload();
        flushEvents();
    }

    // Before any click the available quantity is 0: any quantity is too much.
    open("g_fQAOnhold");
    text("txtRelQty")->setText(QStringLiteral("1"));
    combo("cboLocation")->setText(QStringLiteral("B-02-02-1"));
    qa()->cmdSelectedUpdate_Click();
    EXPECT_EQ(prompts(), QStringList{"Release Qty cannot be greater that available."});
    // Leaving the quantity box with too much puts the available quantity back.
    click(1);
    text("txtRelQty")->setText(QStringLiteral("500"));
    forget();
    // The handler is called directly, so the check does not depend on real keyboard focus. Row 1
    // has 480 available, which replaces the 500.
    qa()->txtRelQty_LostFocus();
    EXPECT_EQ(prompts(), QStringList{"Quantity releasing cannot be greater than available."});
    EXPECT_EQ(text("txtRelQty")->Text(), "480");
}

TEST_F(QAMaintainTest, MendRefusalsAreErrorsAndRefusedPalletsAreNamed)
{
    open("g_fQAOnhold");
    c<controls::OptionButton>("optProduct")->click();
    // A filled reference keeps the screen from drawing a number, so the hold is the call that
    // meets the scripted refusal.
    text("txtNewQARefNo")->setText(QStringLiteral("QA1"));
    // A status of -1 marks a refusal, and its text is shown to the user as it stands.
    db.on(QStringLiteral("exec qa_onhold_product_item"), Response::status(-1, "Product ITEM001 is already on QA hold."));
    qa()->cmdOnhold_Click();
    EXPECT_EQ(prompts(), QStringList{"Product ITEM001 is already on QA hold."});
    EXPECT_EQ(lastStyle(), platform::vbCritical);

    // Every selected row is sent; the refused ones are named once the loop is done.
    c<controls::OptionButton>("optLocation")->click();
    qa()->cmdAll_Click();
    // Queued answers carry no call text and are handed out in order, so they are queued just
    // before the button is pressed. The three holds go in row order: P00000001 is held, P00000002
    // refused, P00000009 held.
    db.queue(Response::status(0, "Pallet P00000001 held."));
    db.queue(Response::status(-1, "Picking in Progress. Please complete / cancel before QA hold Action."));
    db.queue(Response::status(0, "Pallet P00000009 held."));
    forget();
    qa()->cmdOnhold_Click();
    EXPECT_EQ(db.count(QStringLiteral("exec qa_onhold_pallet_item2")), 3);
    // An ASSERT, because first() below needs at least one prompt in the list. One prompt in total
    // also shows that refusals are gathered and not shown pallet by pallet.
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().first().contains(
        QStringLiteral("Pallet P00000002: Picking in Progress. Please complete / cancel before QA hold Action.")));
    EXPECT_FALSE(prompts().first().contains(QStringLiteral("P00000001")));
    EXPECT_EQ(lastStyle(), platform::vbCritical);
}

} // namespace
} // namespace inboundtest

namespace inboundtest {
namespace {

TEST_F(QAMaintainTest, LookUpsAndTheLocationRules)
{
    open("g_fQARelease");
    struct Case {
        const char* box;
        const char* kind;
        QStringList values; // search values 1 to 3
    };
    // With DH typed in each box, the item and location look-ups search on "DH%", while the grade
    // look-up passes DH unchanged. The warehouse look-up puts DH first and "%" second.
    const Case cases[] = {
        {"cboItem", "ITEM", {"DEMO", "DH%", "M2"}},
        {"cboNewGrade", "PARAMETER", {"GRADE", "DH", "CLERK"}},
        {"cboWarehouse", "WAREHOUSE", {"DH", "%", ""}},
        {"cboLocation", "LOCATION", {"WH01", "DH%", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        // The warehouse case before this one left DH in that box, and the location look-up sends
        // the warehouse as its first search value.
        if (QLatin1String(k.box) == "cboLocation")
            combo("cboWarehouse")->setText(QStringLiteral("WH01"));
        combo(k.box)->setText(QStringLiteral("DH"));
        // The cancel is queued before the list opens, so the look-up has its answer ready and
        // needs no user.
        testsupport::scriptedLookups().queueCancel();
        combo(k.box)->showPopup();
        flushEvents();
        const testsupport::LookupRequest request = testsupport::scriptedLookups().lastRequest();
        EXPECT_EQ(request.kind(), k.kind);
        // mid(1, 3) skips entry 0 and compares search values 1 to 3.
        EXPECT_EQ(request.searchOption.mid(1, 3), k.values);
    }

    // A 21st character is cut off; a location not available is refused and emptied.
    combo("cboLocation")->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_EQ(combo("cboLocation")->Text(), "ABCDEFGHIJKLMNOPQRST");
    db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"BLOCKED"}));
    forget();
    emit combo("cboLocation")->LostFocus();
    // The status is asked for the shortened text, together with the WH01 set in the last look-up
    // case.
    EXPECT_EQ(db.texts(), QStringList{"location_status_get  N'WH01',  N'ABCDEFGHIJKLMNOPQRST'"});
    EXPECT_EQ(prompts(), QStringList{"Specified location invalid."});
    EXPECT_EQ(combo("cboLocation")->Text(), "");
}

} // namespace
} // namespace inboundtest
