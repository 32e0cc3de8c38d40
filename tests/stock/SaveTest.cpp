// Save on the stock maintenance screen: the checks of each mode as one table (what the
// user left on the screen, the message and whether the update went out), the reference
// number drawn once and kept, the location pallet, and the refresh after an update.

#include "tests/stock/StockFixture.h"

#include <functional>

namespace {

using namespace stocktest;
using stock::frmStockMaintain;

// Names the procedure a mode's Save must call, so one test body can count updates for several
// modes. Any tag not tested here falls through to the relabel, so a new mode needs its own branch,
// or its counts would look at the wrong procedure.
const char* updateOf(const QString& tag)
{
    if (tag == stock::kTagTransfer)
        return "pallet_relocation";
    if (tag == stock::kTagItemTransfer)
        return "item_relocation_update";
    if (tag == stock::kTagAdjustments)
        return "stock_adjustment_update";
    return "item_relabel_update";
}

// Gives every update a successful answer by default, so a test that expects a refusal can tell
// that the screen's own check stopped the save. Tests call ready() for a line that would pass and
// then spoil one thing.
class SaveChecks : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        // The pallet relocation answers with a plain status, while the other three return a row
        // that also carries a record number.
        db.on(QStringLiteral("pallet_relocation"), Response::status(0, "Relocated."));
        for (const char* update : {"item_relocation_update", "stock_adjustment_update", "item_relabel_update"})
            db.on(QString::fromLatin1(update),
                  Response::row({"Rec_Num", "sqlstatus", "sqlmsg", "sqlmsg2"}, {11, 0, "Done.", ""}));
    }

    // A line of the mode, ready to save: destination, quantity and reason filled.
    void ready(const QString& tag)
    {
        openWithLine(tag);
        // The item transfer needs a destination other than the source P10, or the same-pallet
        // check would refuse it. The other modes keep the pallet they already show.
        screen->cboDestPallet->setText(tag == stock::kTagItemTransfer ? QStringLiteral("P20")
                                                                      : screen->cboDestPallet->Text());
        screen->cboDestLocation->setText(QStringLiteral("B-01-01-1"));
        // Well below the 48 available, so the quantity check passes unless a case changes it.
        screen->txtLooseQty->setText(QStringLiteral("5"));
        if (tag != stock::kTagTransfer)
            screen->cboReason->setText(QStringLiteral("COUNT"));
    }
};

TEST_F(SaveChecks, EachModesChecksInTheirOrder)
{
    using Setup = std::function<void(SaveChecks&)>;
    // An empty setup means the line is saved as ready() left it. The shown list is compared whole,
    // so a second message would fail the case as well.
    struct Case {
        const char* name;
        QString tag;
        Setup setup;
        QStringList shown;
        bool sent;
    };
    // Builds a setup that plays a grade change: the tag holds the grade the line was loaded with
    // and the text the one now chosen. grade("QA", "A") is thus QA stock being changed to A. The
    // pointers are captured by value and refer to string literals, so they stay valid after the
    // helper returns.
    auto grade = [](const char* loaded, const char* now) {
        return [loaded, now](SaveChecks& t) {
            controls::setTag(t.screen->cboGrade, QString::fromLatin1(loaded));
            t.screen->cboGrade->setText(QString::fromLatin1(now));
        };
    };
    // Set directly on the open screen, so the client parameter need not be answered differently
    // for single cases.
    auto allowQA = [](SaveChecks& t) { t.screen->m_bAllowQARelabel = true; };
    // Several cases pin down order and limits. A relabel from QA to QA reports the change to QA,
    // so the new grade is judged before the loaded one. A transfer of 48 passes and one of 49
    // fails, so the available quantity itself is still allowed.
    const Case cases[] = {
        {"transfer ready", stock::kTagItemTransfer, {}, {"Done."}, true},
        {"transfer of QA stock", stock::kTagItemTransfer, grade("QA", "QA"),
         {"Item Transfer of QA Grade Stock not permited"}, false},
        {"transfer to a full location", stock::kTagItemTransfer,
         [](SaveChecks& t) { t.db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"FULL"})); },
         {"Error! Invalid Location!"}, false},
        {"transfer to no location", stock::kTagItemTransfer,
         [](SaveChecks& t) {
             // Both halves matter: the server knows no status and the field is blank, yet the save
             // goes through, so a blank destination is not treated as an invalid location here.
             t.db.on(QStringLiteral("location_status_get"), Response::empty());
             t.screen->cboDestLocation->setText(QString());
         },
         {"Done."}, true},
        {"transfer within the pallet", stock::kTagItemTransfer,
         [](SaveChecks& t) { t.screen->cboDestPallet->setText(QStringLiteral("P10")); },
         {"Error! Transfer within the same pallet not allowed."}, false},
        {"transfer of all available", stock::kTagItemTransfer,
         [](SaveChecks& t) { t.screen->txtLooseQty->setText(QStringLiteral("48")); }, {"Done."}, true},
        {"transfer of more than available", stock::kTagItemTransfer,
         [](SaveChecks& t) { t.screen->txtLooseQty->setText(QStringLiteral("49")); },
         {"Transfer Qty greater than Qty Available!"}, false},
        {"relabel ready", stock::kTagRelabel, {}, {"Done."}, true},
        {"relabel to QA", stock::kTagRelabel, grade("A", "QA"), {"Change to QA grade not allowed."}, false},
        {"relabel keeping QA", stock::kTagRelabel, grade("QA", "QA"), {"Change to QA grade not allowed."}, false},
        {"relabel of QA stock", stock::kTagRelabel, grade("QA", "A"), {"Change of QA grade not allowed."}, false},
        {"relabel of QA stock allowed", stock::kTagRelabel,
         [grade, allowQA](SaveChecks& t) {
             // The first pair of parentheses builds the setup, the second runs it on the fixture.
             // Without the flag this same change is refused two cases earlier.
             grade("QA", "QA")(t);
             allowQA(t);
         },
         {"Done."}, true},
        {"relabel without a unit", stock::kTagRelabel,
         [](SaveChecks& t) { t.screen->cboLooseUOM->setListIndex(-1); }, {"Error! Please specify UOM!"}, false},
        {"relabel without a pallet", stock::kTagRelabel,
         [](SaveChecks& t) { t.screen->cboDestPallet->setText(QStringLiteral(" ")); }, {"Error! Invalid Pallet ID"},
         false},
        {"relabel without a reason", stock::kTagRelabel,
         [](SaveChecks& t) { t.screen->cboReason->setText(QString()); },
         {"Error! Please specify valid reason code."}, false},
        {"relabel the server's attributes refuse", stock::kTagRelabel,
         [](SaveChecks& t) {
             t.db.on(QStringLiteral("validate_item_attributes"), Response::status(-1, "Lot number is required."));
         },
         {"Lot number is required."}, false},
        {"adjustment ready", stock::kTagAdjustments, {}, {"Done."}, true},
        {"adjustment of QA stock", stock::kTagAdjustments, grade("QA", "A"),
         {"Adjustment of QA Grade Stock not allowed."}, false},
        {"adjustment to QA", stock::kTagAdjustments, grade("A", "QA"), {"Change to QA grade not allowed."}, false},
        {"adjustment to QA allowed", stock::kTagAdjustments,
         [grade, allowQA](SaveChecks& t) {
             grade("A", "QA")(t);
             allowQA(t);
         },
         {"Done."}, true},
        {"relocation ready", stock::kTagTransfer, {}, {"Relocated."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.tag);
        // Calling an empty std::function throws, and the "ready" cases have none. The setup runs
        // after ready(), which would otherwise overwrite its changes.
        if (c.setup)
            c.setup(*this);
        // Opening and filling the screen may leave prompts and calls behind; both records are
        // emptied so that the checks see cmdSave() alone.
        scriptedUi().clear();
        db.clearCalls();
        screen->cmdSave();
        EXPECT_EQ(headlines(), c.shown);
        // The count is exact: a refused save sends nothing and an accepted one sends its update
        // once.
        EXPECT_EQ(db.count(QString::fromLatin1(updateOf(c.tag))), c.sent ? 1 : 0);
        screen->Unload();
        flushEvents();
        // Two cases replace these answers. Putting them back keeps a full location or refused
        // attributes from leaking into the next case.
        db.on(QStringLiteral("location_status_get"), Response::row({"Status"}, {"AVAIL"}));
        db.on(QStringLiteral("validate_item_attributes"), Response::status(0, "Attributes valid."));
    }
}

TEST_F(SaveChecks, TheClientCheckAndTheChosenLineComeFirst)
{
    ready(stock::kTagItemTransfer);
    // Changed after ready(), so the screen opens with the client accepted and the refusal first
    // shows up at Save.
    db.on(QStringLiteral("authorise_user_access_entity"), Response::status(-1, "Client not in your group."));
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("authorise_user_access_entity")),
              QStringList{"authorise_user_access_entity  N'CLIENT',  N'JOHN',  N'DEMO', NULL"});
    EXPECT_EQ(prompts(), QStringList{"Client not in your group."});
    // A refused client is also removed from the field, and no update follows.
    EXPECT_EQ(screen->cboClient->Text(), "");
    EXPECT_EQ(db.count(QStringLiteral("item_relocation_update")), 0);

    // Without a chosen line only the adjustment goes on.
    db.on(QStringLiteral("authorise_user_access_entity"), Response::status(0));
    for (const QString& tag : {stock::kTagTransfer, stock::kTagItemTransfer, stock::kTagRelabel,
                               stock::kTagAdjustments}) {
        SCOPED_TRACE(tag.toStdString());
        // Uses open() rather than ready(), so no line has been fetched or chosen.
        open(tag);
        scriptedUi().clear();
        db.clearCalls();
        screen->cmdSave();
        // Drawing a reference number serves as the sign that Save got past the check for a line.
        // That happens once for the adjustment, which may add new stock, and not at all for the
        // other three modes.
        EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), tag == stock::kTagAdjustments ? 1 : 0);
        screen->Unload();
        flushEvents();
    }
}

TEST_F(SaveChecks, OneReferenceServesEverySaveAndNoneStopsTheSave)
{
    ready(stock::kTagItemTransfer);
    // The empty field is what makes Save draw a number; the drawn one is then written into it.
    screen->cboDocRef->setText(QString());
    screen->cmdSave();
    EXPECT_EQ(db.textsTo(QStringLiteral("get_next_seq")),
              QStringList{"get_next_seq  N'WH01',  N'ITEM TRANSFER',  N'JOHN', NULL"});
    EXPECT_EQ(screen->cboDocRef->Text(), "REF0001");
    // The first save refreshed the screen, so the line has to be chosen and the destination filled
    // again before a second save can pass.
    screen->grdItem->setRow(1);
    screen->grdItem_Click();
    screen->cboDestPallet->setText(QStringLiteral("P20"));
    screen->txtLooseQty->setText(QStringLiteral("1"));
    screen->cmdSave();
    // Still one draw after two updates: the second save found REF0001 in the field and reused it.
    EXPECT_EQ(db.count(QStringLiteral("get_next_seq")), 1);
    EXPECT_EQ(db.count(QStringLiteral("item_relocation_update")), 2);
    EXPECT_TRUE(db.textsTo(QStringLiteral("item_relocation_update")).last().contains(QStringLiteral("N'REF0001'")));

    // A series that gives no number stops every mode before its update.
    db.on(QStringLiteral("get_next_seq"), Response::row({"sqlstatus", "next_seq"}, {-1, QVariant()}));
    for (const QString& tag : {stock::kTagTransfer, stock::kTagItemTransfer, stock::kTagRelabel,
                               stock::kTagAdjustments}) {
        SCOPED_TRACE(tag.toStdString());
        // Unloading at the top of the loop also closes the screen left over from the first half of
        // the test.
        screen->Unload();
        flushEvents();
        ready(tag);
        screen->cboDocRef->setText(QString());
        screen->cmdSave();
        EXPECT_EQ(headlines(), QStringList{"Error! Invalid Document Reference!"});
        EXPECT_EQ(db.count(QString::fromLatin1(updateOf(tag))), 0);
        // The attribute check lies behind the reference number, so a save stopped there must not
        // reach it.
        EXPECT_EQ(db.count(QStringLiteral("validate_item_attributes")), 0);
    }
}

TEST_F(SaveChecks, LocationPalletsReplaceTheDestinationPallet)
{
    ready(stock::kTagItemTransfer);
    // Set on the open screen, so the system setting itself is not needed. With it on, the
    // destination pallet is derived from warehouse and location, and the typed text is ignored.
    screen->m_bLocationPallet = true;
    screen->cboDestPallet->setText(QStringLiteral("TYPED"));
    screen->cmdSave();
    EXPECT_EQ(screen->cboDestPallet->Text(), "") << "emptied by the refresh";
    // The derived WH01-B-01-01-1 goes out with the suffix 0, hence the ending -10; the location
    // after it stays without one.
    EXPECT_TRUE(db.textsTo(QStringLiteral("item_relocation_update")).first().contains(
        QStringLiteral("N'WH01-B-01-01-10',  N'WH01',  N'B-01-01-1'")));

    // A location of 15 characters leaves room for two of the warehouse; one of 18 none.
    EXPECT_EQ(stock::locationPalletId(QStringLiteral("WH01"), QStringLiteral("A-01-01-1")), "WH01-A-01-01-1");
    // The identifier is held to 18 characters by shortening the warehouse: 15 for the location and
    // 1 for the dash leave 2, which turns WH01 into WH.
    EXPECT_EQ(stock::locationPalletId(QStringLiteral("WH01"), QStringLiteral("ABCDEFGHIJKLMNO")), "WH-ABCDEFGHIJKLMNO");
    EXPECT_EQ(stock::locationPalletId(QStringLiteral("WH01"), QStringLiteral("")), "WH01-");
    EXPECT_EQ(stock::locationPalletId(QStringLiteral("WH01"), QStringLiteral("ABCDEFGHIJKLMNOPQR")), "");

    ready(stock::kTagItemTransfer);
    screen->m_bLocationPallet = true;
    // At 18 characters the location fills the whole identifier, so no pallet can be formed. The
    // save has to stop on the location instead of sending an empty pallet, and it must do so
    // before overwriting the destination field.
    screen->cboDestLocation->setText(QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    db.clearCalls();
    screen->cmdSave();
    EXPECT_EQ(headlines(), QStringList{"Error! Invalid Location!"});
    EXPECT_EQ(screen->cboDestPallet->Text(), "P20") << "what the user gave stays";
    EXPECT_EQ(db.count(QStringLiteral("item_relocation_update")), 0);

    // The source already the destination's location pallet: the same pallet.
    ready(stock::kTagItemTransfer);
    screen->m_bLocationPallet = true;
    // The destination field says P20, which differs from the source. The refusal therefore proves
    // that the comparison uses the derived pallet and not the one on the screen.
    screen->cboPallet->setText(QStringLiteral("WH01-B-01-01-1"));
    scriptedUi().clear();
    screen->cmdSave();
    EXPECT_EQ(headlines(), QStringList{"Error! Transfer within the same pallet not allowed."});
}

TEST_F(SaveChecks, StockAddedToAPalletNeverFetchedIsShownAfterwards)
{
    open(stock::kTagAdjustments);
    // No pallet is fetched, so there is no record number to send; that is why the update starts
    // with NULL where a chosen line would give its number.
    screen->cboPallet->setText(QString());
    screen->cboItem->setText(QStringLiteral("ITEM009"));
    // Setting text moves no focus, so the handler that reacts to leaving the field is called by
    // hand.
    screen->cboItem_LostFocus();
    screen->cboDestPallet->setText(QStringLiteral("P55"));
    screen->cboDestLocation->setText(QStringLiteral("B-01-01-1"));
    screen->txtLooseQty->setText(QStringLiteral("10"));
    screen->cboReason->setText(QStringLiteral("COUNT"));
    db.clearCalls();
    screen->cmdSave();
    const QString adjustment = db.textsTo(QStringLiteral("stock_adjustment_update")).value(0);
    EXPECT_TRUE(adjustment.startsWith(QStringLiteral("exec stock_adjustment_update NULL,  N'P550'")))
        << adjustment.toStdString();
    EXPECT_TRUE(adjustment.endsWith(QStringLiteral(", NULL")))
        << "a new line has no line key either: " << adjustment.toStdString();
    // The refresh needs a source to list, so the destination just saved is taken over into the
    // pallet and location fields. The query checked next uses them, with P55 again sent as P550.
    EXPECT_EQ(screen->cboPallet->Text(), "P55");
    EXPECT_EQ(screen->cboLocation->Text(), "B-01-01-1");
    EXPECT_EQ(db.textsTo(QStringLiteral("location_pallet_items")).last(),
              "exec location_pallet_items  N'WH01',  N'B-01-01-1',  N'P550',  N'DEMO'");
}

} // namespace
