// The CKD boxes screen against the recording database: the tool-bar letters and what the
// commands do by tab, the lot check of the upper grid, and the robbing line's save with a
// blank reference and with a refusal.

#include "InboundFixture.h"

#include "controls/Frame.h"
#include "inbound/frmCKDBox.h"

namespace inboundtest {
namespace {

// Scripts answers for the four procedures the boxes screen calls here, so a test reads back what
// the screen sent and what it made of the reply. The recording database runs no rules of its own:
// a refusal has to be scripted just as a success is.
class CKDBoxTest : public InboundScreenTest {
protected:
    void SetUp() override
    {
        InboundScreenTest::SetUp();
        // Row 1 of the upper grid becomes MX5-WHL with 20, the pair that the click test expects to
        // find in the entry boxes.
        db.on(QStringLiteral("ckd_parts_get"), Response::rows({"Part_No", "Qty", "Description"},
                                                              {{"MX5-WHL", "20", "Wheel"}, {"MX5-ENG", "10", "Engine"}}));
        db.on(QStringLiteral("ckd_rob_detail_get"),
              Response::rows({"Rob_Ref", "Line_No", "Part_No"}, {{"RB00000001", "1", "MX5-WHL"}}));
        db.on(QStringLiteral("ckd_rob_detail_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "rob_ref", "Status"},
                            {0, "Rob line 1 saved.", "", "RB00000001", "OPEN"}));
        db.on(QStringLiteral("ckd_rob_detail_delete"), Response::status(0, "Rob line 1 deleted."));
    }

    // The new screen is kept in the fixture's pointer, and the result is that same object cast to
    // its own type, null if the cast fails. Events are flushed so that work posted by Show is done
    // before a test starts.
    inbound::frmCKDBox* open()
    {
        screen = new inbound::frmCKDBox;
        screen->Show();
        flushEvents();
        return qobject_cast<inbound::frmCKDBox*>(screen.data());
    }
    // Selects through the tab strip, so the screen's own reaction to the change runs rather than a
    // direct call.
    void showTab(const char* key) const
    {
        c<controls::TabStrip>("tabPage")->Tabs().Item(QString::fromLatin1(key))->setSelected(true);
        flushEvents();
    }
};

TEST_F(CKDBoxTest, LettersAndCommandsByTab)
{
    const struct {
        const char* key;
        const char* letters;
        bool robFrame;
        bool countFrame;
    } tabs[] = {{"PARTSLIST", "CG", false, false}, {"CASESLIST", "CG", false, false}, {"HISTORY", "CG", false, false},
                {"ROB", "CDGSPV", true, false},      {"COUNT", "CDGSPV", false, true}};
    inbound::frmCKDBox* s = open();
    combo("cboSetCode")->setText(QStringLiteral("MX5-SET"));
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.key);
        showTab(t.key);
        EXPECT_EQ(s->toolBarLetters(), QString::fromLatin1(t.letters));
        // Asks about visibility relative to the screen, so the answer depends on what the screen
        // hid and not on whether the window itself is showing.
        EXPECT_EQ(c<controls::Frame>("fraRob")->isVisibleTo(screen), t.robFrame);
        EXPECT_EQ(c<controls::Frame>("fraCount")->isVisibleTo(screen), t.countFrame);
        // Get, Save and Delete act on the Robbing tab only.
        forget();
        s->cmdGet();
        s->cmdSave();
        s->cmdDelete();
        const bool rob = QLatin1String(t.key) == "ROB";
        EXPECT_EQ(db.textsTo(QStringLiteral("ckd_rob_detail_update")).size(), rob ? 1 : 0);
        EXPECT_EQ(db.textsTo(QStringLiteral("ckd_rob_detail_delete")).size(), rob ? 1 : 0);
        // Reads are tested for presence only, not counted, because a save sends ckd_rob_detail_get
        // as well as the Get command.
        EXPECT_EQ(db.textsTo(QStringLiteral("ckd_rob_detail_get")).isEmpty(), !rob);
    }
    // Activation declares "CG" whatever the tab.
    s->Form_Activate();
    // The loop ended on COUNT, whose letters are CDGSPV, so reading CG here proves that activation
    // replaced them.
    EXPECT_EQ(s->toolBarLetters(), "CG");
}

TEST_F(CKDBoxTest, UpperGridNeedsALotAndFillsThePartOnRobbing)
{
    open();
    combo("cboSetCode")->setText(QStringLiteral("MX5-SET"));
    showTab("ROB");
    controls::FlexGrid* upper = grid("grdCKDCase");
    // Rows counts the heading, so two rows mean at least one part to click.
    ASSERT_GE(upper->Rows(), 2);
    upper->setRow(1);
    forget();
    emit upper->Click();
    // The whole list is compared: one prompt and no other. It is not cleared before the second
    // click, whose effect is read from the boxes instead.
    EXPECT_EQ(prompts(), QStringList{"Please specify Lot Number."});
    combo("cboLotNo")->setText(QStringLiteral("L2601"));
    emit upper->Click();
    EXPECT_EQ(combo("cboItemNo")->Text(), "MX5-WHL");
    EXPECT_EQ(text("txtQty")->Text(), "20");
}

TEST_F(CKDBoxTest, SaveWithABlankReferenceAndARefusal)
{
    inbound::frmCKDBox* s = open();
    combo("cboSetCode")->setText(QStringLiteral("MX5-SET"));
    showTab("ROB");
    combo("cboLotNo")->setText(QStringLiteral("L2601"));
    combo("cboLotTo")->setText(QStringLiteral("L2602"));
    combo("cboItemNo")->setText(QStringLiteral("MX5-WHL"));
    text("txtQty")->setText(QStringLiteral("4"));
    // The blank reference goes out as NULL, not as an empty text. The quantity travels as quoted
    // text, which is how the "x" typed further down can reach the server and be refused there.
    EXPECT_EQ(s->robSaveText(), "ckd_rob_detail_update  N'JOHN',  N'DEMO', NULL,  N'MX5-SET', NULL,  N'L2601', "
                                " N'L2602',  N'MX5-WHL',  N'4', NULL");
    forget();
    s->cmdSave();
    EXPECT_TRUE(prompts().isEmpty());
    // Nobody typed this reference: it comes from the rob_ref column of the scripted answer, and
    // the read that follows must already use it.
    EXPECT_EQ(combo("cboRobRef")->Text(), "RB00000001");
    EXPECT_EQ(db.textsTo(QStringLiteral("ckd_rob_detail_get")),
              QStringList{"ckd_rob_detail_get  N'CKD_PARTSROB',  N'DEMO',  N'RB00000001'"});
    // Part and quantity are emptied for the next line, while the lot range stays.
    EXPECT_EQ(combo("cboItemNo")->Text(), "");
    EXPECT_EQ(text("txtQty")->Text(), "");
    EXPECT_EQ(combo("cboLotTo")->Text(), "L2602");
    EXPECT_TRUE(c<controls::CommandButton>("cmdProcess")->isEnabled());

    // Stops the test here if the status is missing, since the refusals below are judged by this
    // value staying put.
    ASSERT_EQ(text("txtStatus")->Text(), "OPEN");

    // A refusal keeps the entry and shows the message; the reference as answered, the
    // reference's status as the box showed it, whatever status the refusal names (none, as
    // the server answers, or a line's).
    for (const QVariant& answered : {QVariant(), QVariant(QStringLiteral("CLOSED"))}) {
        SCOPED_TRACE(answered.toString().toStdString());
        // Replaces the successful answer from SetUp for the saves that follow.
        db.on(QStringLiteral("ckd_rob_detail_update"),
              Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "rob_ref", "Status"},
                            {-1, "Invalid Rob Quantity.", "", "RB00000001", answered}));
        // The successful save or the previous pass may have changed the box, so the part is
        // entered afresh for each refusal.
        combo("cboItemNo")->setText(QStringLiteral("MX5-WHL"));
        text("txtQty")->setText(QStringLiteral("x"));
        forget();
        s->cmdSave();
        EXPECT_EQ(prompts(), QStringList{"Invalid Rob Quantity."});
        EXPECT_EQ(text("txtQty")->Text(), "x");
        EXPECT_EQ(combo("cboRobRef")->Text(), "RB00000001");
        EXPECT_EQ(text("txtStatus")->Text(), "OPEN");
    }
}

} // namespace
} // namespace inboundtest
