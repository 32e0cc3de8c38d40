// Choosing a product: the length rule of the product box, the searches by description
// and by alternate code (each always loads what it found), the substitute that may not
// be the product itself, and a pick sequence typed that the client does not have yet.

#include "framework/Globals.h"
#include "tests/products/ProductFixture.h"

#include "controls/Label.h"
#include "platform/UiServices.h"

using namespace producttest;

// Drives the product screen that the fixture opens: a test sets a control's text or emits its
// signal, then reads the prompts, the control contents and the number of database calls. Look-up
// rows and message box answers come from queues, so they are queued before the signal that uses
// them. Prompts accumulate until ui().clear(), which is why a test clears them before expecting an
// exact list again.
TEST_F(ProductScreenTest, ACodeLongerThanTheConfiguredLengthIsCut)
{
    open();
    g_oLogin->m_productLength = 0; // 20, as configured when 0 or less
    // 21 letters, A to U: the last one is cut, so the text ends at T.
    combo("cboItem")->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_EQ(prompts(), QStringList{"Error! Product / Item Code limited to 20 characters max."});
    EXPECT_EQ(combo("cboItem")->Text(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(combo("cboClient")->Locked()) << "a code locks the client";
    ui().clear();
    box("txtxRef")->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(prompts(), QStringList{"Error! Product / Item Code limited to 20 characters max."});
    EXPECT_EQ(box("txtxRef")->Text().size(), 20);
}

TEST_F(ProductScreenTest, SearchesByDescriptionAndAlternateCodeAlwaysLoad)
{
    open();
    scriptItem001();
    auto& lookups = testsupport::scriptedLookups();

    // The text becomes the pattern "Instant%", and the fourth entry of the search option tells the
    // searches apart: D here, A for the alternate code below. Only the leading entries are
    // compared.
    setText("txtProductName", QStringLiteral("Instant"));
    lookups.queueRow({"ITEM001", "Instant Noodles Chicken"});
    emit c<controls::Label>("lblProductName")->Click();
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 6), (QStringList{"ITEM", "DEMO", "Instant%", "D", "ALL", ""}));
    EXPECT_EQ(combo("cboItem")->Text(), "ITEM001");
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 1);

    // The same product again: a search reloads it, the product look-up does not.
    setText("cboAlternate", QStringLiteral("ALT"));
    lookups.queueRow({"ITEM001", "Instant Noodles Chicken"});
    emit combo("cboAlternate")->DropDown();
    EXPECT_EQ(lookups.lastRequest().searchOption.mid(0, 5), (QStringList{"ITEM", "DEMO", "ALT%", "A", "ALL"}));
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 2);
    // ITEM001 is already loaded, so choosing it here leaves the count at 2, where each search
    // above raised it by one.
    lookups.queueRow({"ITEM001", "Instant Noodles Chicken"});
    emit combo("cboItem")->DropDown();
    EXPECT_EQ(lookups.lastRequest().value(3), "ALL");
    EXPECT_EQ(db.count(QStringLiteral("get_product_info")), 2);
}

TEST_F(ProductScreenTest, AProductIsNoSubstituteForItself)
{
    open();
    loadItem001();
    // The look-up answers with the code already on the screen; it is refused and the box stays
    // empty.
    testsupport::scriptedLookups().queueRow({"ITEM001", "Instant Noodles Chicken"});
    emit combo("cboSubstitute")->DropDown();
    EXPECT_EQ(prompts(), QStringList{"Item Code cannot be substitute to itself"});
    EXPECT_EQ(combo("cboSubstitute")->Text(), "");
    ui().clear();
    testsupport::scriptedLookups().queueRow({"ITEM002", "Cooking Oil 2L"});
    emit combo("cboSubstitute")->DropDown();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(combo("cboSubstitute")->Text(), "ITEM002");
}

TEST_F(ProductScreenTest, ATypedPickSequenceIsAddedOnlyOnYes)
{
    open();
    auto* sequence = combo("cboPickSeq");
    ASSERT_EQ(sequence->ListCount(), 2); // the client's 10 and 12.5
    sequence->setText(QStringLiteral("12.5"));
    emit sequence->LostFocus();
    EXPECT_TRUE(prompts().isEmpty()) << "a sequence of the list is selected without a question";
    EXPECT_EQ(sequence->ListIndex(), 1);

    sequence->setText(QStringLiteral("15"));
    ui().queueAnswer(platform::vbYes);
    emit sequence->LostFocus();
    EXPECT_EQ(prompts(), QStringList{"Add New Pick Sequence?"});
    EXPECT_EQ(sequence->Text(), "15");
    EXPECT_EQ(sequence->ListCount(), 3);

    ui().clear();
    sequence->setText(QStringLiteral("16"));
    // With No the box is emptied and the list keeps its three entries: 10, 12.5 and the 15
    // accepted above.
    ui().queueAnswer(platform::vbNo);
    emit sequence->LostFocus();
    EXPECT_EQ(prompts(), (QStringList{"Add New Pick Sequence?", "Specified Product PickSequence Not Defined."}));
    EXPECT_EQ(sequence->Text(), "");
    EXPECT_EQ(sequence->ListCount(), 3);
}
