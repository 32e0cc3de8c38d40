#include "controls/Controls.h"
#include "tests/controls/EventCounter.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// A small screen as screens declare theirs.
struct Screen : ::testing::Test {
    QWidget form;
    void SetUp() override
    {
        declareControls(&form, {
            {Kind::Frame, "fraHeader", "Header", 120, 120, 9000, 2400},
            {Kind::Label, "lblClient", "&Client", 240, 360, 900, 255, "fraHeader", -1, AutoSize},
            {Kind::TextBox, "txtClient", "C01", 1200, 330, 1500, 315, "fraHeader"},
            {Kind::ComboBox, "cboUOM", "", 3000, 330, 1200, 315, "fraHeader", -1, 0, 2},
            {Kind::TextBox, "txtSkip", "", 4500, 330, 900, 315, "", -1, NoTabStop},
            {Kind::TextBox, "txtCopy", "0", 240, 900, 400, 315, "fraHeader", 1},
            {Kind::TextBox, "txtCopy", "0", 240, 1260, 400, 315, "fraHeader", 0},
            {Kind::TextBox, "txtRemark", "", 240, 2700, 6000, 900, "", -1, MultiLine, 0, 10},
            {Kind::CommandButton, "cmdOK", "OK", 7000, 2700, 1200, 375, "", -1, Disabled},
        });
    }
};

} // namespace

TEST_F(Screen, ControlsStandWhereDeclaredInTwips)
{
    auto* client = ctl<TextBox>(&form, "txtClient");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->parentWidget()->objectName(), "fraHeader");
    EXPECT_EQ(client->geometry(), QRect(80, 22, 100, 21));
    EXPECT_EQ(client->Left(), 1200);  // exact twips, not the rounded pixels
    EXPECT_EQ(client->Height(), 315);
    EXPECT_EQ(client->Text(), "C01");
    client->setLeft(1207);
    EXPECT_EQ(client->Left(), 1207);
    EXPECT_EQ(client->x(), 80);
    // Changes smaller than a pixel are kept exactly, however close to the old value.
    client->setWidth(1499.9999);
    client->setWidth(1500);
    EXPECT_EQ(client->Width(), 1500);
    EXPECT_EQ(designGeometry(client), (TwipsRect{1200, 330, 1500, 315}));
    auto* remark = ctl<TextBox>(&form, "txtRemark");
    EXPECT_TRUE(remark->MultiLine());
    EXPECT_EQ(designFontSize(remark), 10);
    EXPECT_EQ(designFontSize(client), form.font().pointSizeF());
    EXPECT_FALSE(ctl<CommandButton>(&form, "cmdOK")->Enabled());
    EXPECT_EQ(ctl<ComboBox>(&form, "cboUOM")->Style(), 2);
    EXPECT_EQ(ctl<ComboBox>(&form, "txtClient"), nullptr);  // wrong kind
    EXPECT_EQ(ctl<TextBox>(&form, "txtNone"), nullptr);
}

TEST_F(Screen, ASelfSizingLabelTakesItsCaptionsWidth)
{
    auto* label = ctl<Label>(&form, "lblClient");
    EXPECT_TRUE(autoSize(label));
    EXPECT_EQ(label->text(), "Client");  // the access-key mark does not show
    EXPECT_EQ(label->Caption(), "&Client");
    const int before = label->width();
    label->setCaption("A much longer caption");
    EXPECT_GT(label->width(), before);
    EXPECT_EQ(label->Left(), 240);
}

TEST_F(Screen, ControlArraysAndTheControlsCollection)
{
    EXPECT_EQ(findControl(&form, "txtCopy", 0)->objectName(), "txtCopy(0)");
    EXPECT_EQ(findControl(&form, "txtCopy"), nullptr);  // an array needs its index
    const QList<QWidget*> copies = controlArray(&form, "txtCopy");
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(controlIndex(copies[0]), 0);
    EXPECT_EQ(baseName(copies[1]), "txtCopy");
    EXPECT_EQ(ctl<TextBox>(&form, "txtCopy", 1)->Index(), 1);
    QStringList names;
    for (QWidget* control : formControls(&form))
        names << control->objectName();
    EXPECT_EQ(names, QStringList({"fraHeader", "lblClient", "txtClient", "cboUOM", "txtSkip",
                                  "txtCopy(1)", "txtCopy(0)", "txtRemark", "cmdOK"}));
    // Forms inside the form keep their controls to themselves.
    QWidget inner(&form);
    declareControls(&inner, {{Kind::TextBox, "txtInner", "", 0, 0, 100, 100}});
    EXPECT_EQ(formControls(&form).size(), 9);
    EXPECT_EQ(findControl(&form, "txtInner"), nullptr);
    EXPECT_EQ(formOf(findControl(&inner, "txtInner")), &inner);
}

TEST_F(Screen, GenericMembersByKind)
{
    QWidget* label = findControl(&form, "lblClient");
    QWidget* client = findControl(&form, "txtClient");
    EXPECT_EQ(kindOf(label), Kind::Label);
    EXPECT_EQ(kindOf(&form), Kind::Form);
    EXPECT_EQ(kindName(kindOf(client)), "TextBox");
    EXPECT_TRUE(setCaption(label, "Customer"));
    EXPECT_EQ(caption(label), "Customer");
    EXPECT_FALSE(setCaption(client, "x"));
    EXPECT_TRUE(setText(client, "C02"));
    EXPECT_EQ(defaultValue(client).toString(), "C02");
    EXPECT_TRUE(setLocked(client, true));
    EXPECT_TRUE(locked(client));
    EXPECT_FALSE(setLocked(label, true));
    EXPECT_TRUE(setBackColor(client, vbInfoBackground));
    EXPECT_EQ(backColor(client), vbInfoBackground);
    EXPECT_EQ(ctl<TextBox>(&form, "txtClient")->editor()->palette().color(QPalette::Base),
              toQColor(vbInfoBackground));
    setEnabled(client, false);
    EXPECT_FALSE(enabled(client));
    // A control inside a disabled or hidden frame keeps its own flags.
    QWidget* frame = findControl(&form, "fraHeader");
    setEnabled(client, true);
    setEnabled(frame, false);
    setVisible(frame, false);
    EXPECT_TRUE(enabled(client));
    EXPECT_TRUE(visible(client));
    EXPECT_FALSE(visible(frame));
}

TEST_F(Screen, SendTabFollowsDeclarationOrderAndSkipsNoTabStop)
{
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* client = ctl<TextBox>(&form, "txtClient");
    client->SetFocus();
    QWidget* combo = findControl(&form, "cboUOM");
    EXPECT_TRUE(sendTab(client));
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(sendTab());
    EXPECT_TRUE(findControl(&form, "txtCopy", 1)->hasFocus());
    EXPECT_TRUE(sendTab(nullptr, true));
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(openComboList(combo));
    EXPECT_FALSE(openComboList(client));
    static_cast<ComboBox*>(combo)->hidePopup();
}

TEST_F(Screen, DefaultAndCancelButtons)
{
    auto* ok = ctl<CommandButton>(&form, "cmdOK");
    ok->setEnabled(true);
    ok->setDefault(true);
    int pressed = 0;
    QObject::connect(ok, &CommandButton::Click, ok, [&] { ++pressed; });
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ctl<TextBox>(&form, "txtClient")->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    ok->setValue(true);
    EXPECT_EQ(pressed, 2);
    EXPECT_FALSE(ok->Value());
    ok->setEnabled(false);
    ok->setValue(true);
    EXPECT_EQ(pressed, 2);
}

// Look-ups by name answer from the form's index, which follows the form as controls come,
// go, are renamed and move: each answer is the one a walk over the form's controls in
// creation order would give.
TEST_F(Screen, LookUpsByNameFollowTheFormAsItChanges)
{
    auto* client = ctl<TextBox>(&form, "txtClient");
    ASSERT_TRUE(client);
    // A control made after the first look-up, under a name the form has already: the first
    // made keeps the name; under a new name it is found.
    auto* later = new TextBox(ctl<Frame>(&form, "fraHeader"));
    later->setObjectName("txtClient");
    EXPECT_EQ(findControl(&form, "txtClient"), client);
    later->setObjectName("txtLater");
    EXPECT_EQ(findControl(&form, "txtLater"), later);
    // Renamed: found under the new name only.
    client->setObjectName("txtCustomer");
    EXPECT_EQ(findControl(&form, "txtClient"), nullptr);
    EXPECT_EQ(findControl(&form, "txtCustomer"), client);
    // Gone: not found.
    delete later;
    EXPECT_EQ(findControl(&form, "txtLater"), nullptr);
    // Made away from the form and moved onto it: found there, and no longer where it was.
    QWidget elsewhere;
    markForm(&elsewhere);
    auto* moved = new TextBox(&elsewhere);
    moved->setObjectName("txtMoved");
    EXPECT_EQ(findControl(&elsewhere, "txtMoved"), moved);
    EXPECT_EQ(findControl(&form, "txtMoved"), nullptr);
    moved->setParent(&form);
    EXPECT_EQ(findControl(&form, "txtMoved"), moved);
    EXPECT_EQ(findControl(&elsewhere, "txtMoved"), nullptr);
    // A form made inside the form takes its controls with it.
    auto* frame = ctl<Frame>(&form, "fraHeader");
    markForm(frame);
    EXPECT_EQ(findControl(&form, "txtCustomer"), nullptr);
    EXPECT_EQ(findControl(frame, "txtCustomer"), client);
}
