/*
 * Checks how a group's access rules, read from the database, end up as disabled controls on a
 * screen, and then how the small control helpers behave on their own. The access tests set the
 * login globals, script the database's replies, call Apply_Field_Access and read both the query
 * text and the controls back. The other tests drive one helper at a time: colours by state,
 * numeric keys, key field cleaning, focus and the sliding panel. Messages to the user are caught
 * by the scripted UI, so a test can count them and read their text.
 */
#include "framework/FieldAccess.h"

#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "tests/framework/ScreenTestSupport.h"
#include "tests/support/ScriptedUi.h"
#include <ostream>

using namespace screentest;
using testsupport::Response;

namespace {

class FieldAccessTest : public ::testing::Test {
protected:
    // These globals are set again before each test because the tests change them: one blanks the
    // user ID, and a flag that a failure had switched off would otherwise reach the next test.
    void SetUp() override
    {
        g_bFieldAccess = true;
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        g_oLogin->setUser_Group(QStringLiteral("CLERK"));
    }
    // A member, so each test starts with no recorded texts and no replies left over from the test
    // before it.
    testsupport::RecordingDatabase db;
};

QWidget* control(QWidget* form, const char* name)
{
    return controls::findControl(form, QLatin1String(name));
}

} // namespace

TEST_F(FieldAccessTest, RulesDisableNamedControlsWithInfoBackground)
{
    // Only an upper case "Y" leaves a control enabled: "N", a lower case "y" and a null all
    // disable it. The rule for txtMissing names no control of the screen and must be passed over
    // without stopping the rest.
    db.on("user_group_field_access_control_get",
          Response::rows({"vb_control", "enable"},
                         {{"cmdDelete", "N"}, {"txtClient", "y"}, {"cboUOM", "Y"}, {"lblClient", QVariant()},
                          {"txtMissing", "N"}}));
    TestScreen screen;
    Apply_Field_Access(&screen);
    // The whole text is compared, so the two blanks, the N prefixes and the order of group before
    // form name are all part of what is checked.
    EXPECT_EQ(db.texts(), QStringList{"user_group_field_access_control_get  N'CLERK',  N'frmTest'"});
    for (const char* name : {"cmdDelete", "txtClient", "lblClient"}) {
        EXPECT_FALSE(control(&screen, name)->isEnabled()) << name;
        EXPECT_EQ(controls::backColor(control(&screen, name)), controls::vbInfoBackground) << name;
    }
    EXPECT_TRUE(control(&screen, "cboUOM")->isEnabled());
    // cmdOK has no rule at all, and a control without a rule stays as it was.
    EXPECT_TRUE(control(&screen, "cmdOK")->isEnabled());
    EXPECT_TRUE(g_bFieldAccess);
}

// Screens opened one after another in a run: one without rules for the group lifts
// nothing on the screens that have rules, before or after it.
TEST_F(FieldAccessTest, EachScreenKeepsItsOwnRulesWhateverScreensCameBefore)
{
    struct Opening {
        const char* form;
        // Rows of control name and enable flag, in the order of the columns given to
        // Response::rows.
        QList<QVariantList> rules;
        // The controls expected to end up disabled; the others checked in the loop must be
        // enabled.
        QStringList disabled;
    };
    const Opening run[] = {
        {"frmFirst", {{"cmdOK", "N"}}, {"cmdOK"}},
        {"frmNoRules", {}, {}},
        {"frmLater", {{"cmdDelete", "N"}, {"cmdOK", "Y"}}, {"cmdDelete"}},
        {"frmNoRules", {}, {}},
        {"frmFirst", {{"cmdOK", "N"}}, {"cmdOK"}},
    };
    for (const Opening& opening : run) {
        // One reply is queued just before each opening, so every screen reads the rules meant for
        // it.
        db.queue(Response::rows({"vb_control", "enable"}, opening.rules));
        // A new screen each time, so a disabled control can only come from the rules just read,
        // not from an earlier pass.
        TestScreen screen(QString::fromLatin1(opening.form));
        Apply_Field_Access(&screen);
        for (const char* name : {"txtClient", "cboUOM", "cmdDelete", "cmdOK"})
            EXPECT_EQ(control(&screen, name)->isEnabled(), !opening.disabled.contains(QLatin1String(name)))
                << opening.form << " " << name;
        EXPECT_TRUE(g_bFieldAccess) << opening.form;
    }
    // Five openings give five queries, although two form names occur twice: rules are read again
    // at each opening and not kept by form name.
    EXPECT_EQ(db.count("user_group_field_access_control_get"), int(std::size(run)));
}

TEST_F(FieldAccessTest, NoRulesReadWithoutAUserOrAfterAFailure)
{
    // A user ID of blanks counts as no user, so no query may be sent.
    g_oLogin->setUser_ID(QStringLiteral("   "));
    TestScreen screen;
    Apply_Field_Access(&screen);
    EXPECT_EQ(db.texts(), QStringList());

    g_oLogin->setUser_ID(QStringLiteral("JOHN"));
    // With a user set again, the same screen now meets a failing query. The failure must neither
    // switch field access off for later screens nor disable a control on this one.
    db.on("user_group_field_access_control_get", Response::failure(50000, "Server gone"));
    Apply_Field_Access(&screen);
    EXPECT_TRUE(g_bFieldAccess);
    EXPECT_TRUE(control(&screen, "cmdOK")->isEnabled());
}

TEST(ControlStates, ColoursByStateAndStyle)
{
    using namespace controls;
    TextBox box;
    // The two colours belong to two calls: the first to Set_Control_Enabled, the second to
    // Set_Control_Locked with the flag turned round. For a control that is off, style 1 swaps
    // them: style 0 gives button shadow when disabled and info background when locked, style 1 the
    // reverse.
    struct Case { bool on; int style; OleColor enabledColour; OleColor lockedColour; };
    const Case cases[] = {
        {true, 0, vbWindowBackground, vbWindowBackground},
        {true, 1, vbWindowBackground, vbWindowBackground},
        {false, 0, vbButtonShadow, vbInfoBackground},
        {false, 1, vbInfoBackground, vbButtonShadow},
    };
    for (const Case& c : cases) {
        Set_Control_Enabled(&box, c.on, c.style);
        EXPECT_EQ(box.BackColor(), c.enabledColour);
        EXPECT_EQ(box.Enabled(), c.on);
        // Locked: the flag means "takes no input" the other way round.
        Set_Control_Locked(&box, !c.on, c.style);
        EXPECT_EQ(box.BackColor(), c.lockedColour);
        EXPECT_EQ(box.Locked(), !c.on);
    }
    // A control without a back colour still changes its state.
    ProgressBar bar;
    // Only the state is checked, as there is no colour to compare.
    Set_Control_Enabled(&bar, false, 1);
    EXPECT_FALSE(bar.isEnabled());
}

TEST(ControlStates, NumericKeys)
{
    // Besides the digits, the character codes 8 (backspace), 13 (return), 44 (comma) and 46 (full
    // stop) pass, and none of them may raise a message.
    for (int key : {8, 13, 44, 46, int('0'), int('5'), int('9')})
        EXPECT_TRUE(Numeric_Key_Only(key)) << key;
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
    EXPECT_FALSE(Numeric_Key_Only('-'));
    // An ASSERT, because the next lines index the first message and would read past an empty list.
    ASSERT_EQ(testsupport::scriptedUi().messages().size(), 1);
    EXPECT_TRUE(testsupport::scriptedUi().messages()[0].prompt.contains("Only Numeric charters are permissible."));
    EXPECT_TRUE(testsupport::scriptedUi().messages()[0].prompt.contains("-"));
    // The mask 0x70 keeps the icon bits of a message box style; 16 among them is vbCritical.
    EXPECT_EQ(testsupport::scriptedUi().messages()[0].style & 0x70, 16);
    EXPECT_FALSE(Numeric_Key_Only('a'));
}

struct KeyFieldCase {
    const char* language;
    const char* typed;
    // The limit passed in: 0 asks for g_nKeyFieldLength, and -1 switches the length check off.
    long maximum;
    const char* expected;
    // The limit after the call, since 0 is replaced by the length really used.
    long maximumAfter;
    QStringList messages;
};

// Readable in the test list and in failure messages.
void PrintTo(const KeyFieldCase& c, std::ostream* os)
{
    *os << c.language << " " << c.typed << " max " << c.maximum;
}

class KeyField : public ::testing::TestWithParam<KeyFieldCase> {};

TEST_P(KeyField, UpperCasesCutsAndCleans)
{
    const KeyFieldCase& c = GetParam();
    g_sLanguage = QLatin1String(c.language);
    // Used by the cases that pass 0; they expect 8 back.
    g_nKeyFieldLength = 8;
    g_sAppTitle = QStringLiteral("Warehouse Management System");
    controls::TextBox box;
    box.setText(QLatin1String(c.typed));
    // A copy, because Validate_Key_Field writes to its second argument and the case itself is
    // const.
    long maximum = c.maximum;
    Validate_Key_Field(&box, maximum);
    EXPECT_EQ(box.Text(), QLatin1String(c.expected));
    EXPECT_EQ(maximum, c.maximumAfter);
    EXPECT_EQ(testsupport::scriptedUi().prompts(), c.messages);
    for (const auto& m : testsupport::scriptedUi().messages())
        EXPECT_EQ(m.title, "Warehouse Management System");
}

const QString kTooLong10 = QStringLiteral("Error! String length limited to 10 characters max.");
const QString kBadChar =
    QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed for Key field.");

// In the base language, 12 letters against a limit of 10 are cut to 10 and upper-cased with one
// message, and "A#B#C" loses only its first "#". In MALAY a text that fits stays as typed, "#"
// included, while one that is too long is both cut and upper-cased.
INSTANTIATE_TEST_SUITE_P(
    , KeyField,
    ::testing::Values(KeyFieldCase{"TORVEKA", "abcdefghijkl", 10, "ABCDEFGHIJ", 10, {kTooLong10}},
                      KeyFieldCase{"TORVEKA", "AB#C", 50, "ABC", 50, {kBadChar}},
                      KeyFieldCase{"TORVEKA", "A#B#C", 50, "AB#C", 50, {kBadChar}},
                      KeyFieldCase{"TORVEKA", "a_b (c)-d/e&f", 50, "A_B (C)-D/E&F", 50, {}},
                      KeyFieldCase{"MALAY", "abc", 50, "abc", 50, {}},
                      KeyFieldCase{"MALAY", "ab#c", 0, "ab#c", 8, {}},
                      KeyFieldCase{"MALAY", "abcdefghij", 0, "ABCDEFGH", 8,
                                   {QStringLiteral("Error! String length limited to 8 characters max.")}},
                      KeyFieldCase{"MALAY", "abcdefghijklmnop", -1, "abcdefghijklmnop", -1, {}},
                      // The base word in another letter case is not the base language.
                      KeyFieldCase{"Torveka", "a#b", 50, "a#b", 50, {}},
                      // Blanks at the ends do not count towards the length.
                      KeyFieldCase{"MALAY", "  abc  ", 3, "  abc  ", 3, {}}));

TEST(ControlStates, SetFocusOnlyOnVisibleEnabledControls)
{
    QWidget form;
    controls::declareControls(&form, {{controls::Kind::TextBox, "txtA", "", 0, 0, 1000, 300},
                                      {controls::Kind::TextBox, "txtB", "", 0, 400, 1000, 300, "", -1, controls::Hidden},
                                      {controls::Kind::TextBox, "txtC", "", 0, 800, 1000, 300, "", -1, controls::Disabled}});
    // Qt gives the keyboard focus only within a shown, active window, so both steps must come
    // before the first Set_Focus.
    form.show();
    QApplication::setActiveWindow(&form);
    QWidget* a = controls::findControl(&form, QStringLiteral("txtA"));
    Set_Focus(a);
    EXPECT_EQ(controls::controlOf(QApplication::focusWidget()), a);
    // Neither the hidden nor the disabled box may take the focus, and trying must not take it away
    // from txtA.
    Set_Focus(controls::findControl(&form, QStringLiteral("txtB")));
    Set_Focus(controls::findControl(&form, QStringLiteral("txtC")));
    EXPECT_EQ(controls::controlOf(QApplication::focusWidget()), a);
}

TEST(ControlStates, SlidePanel)
{
    QWidget form;
    // Starts hidden with a width of 1500, so that showing it and changing its width can be told
    // apart.
    controls::declareControls(&form, {{controls::Kind::Frame, "fraSlide", "", 0, 0, 1500, 1200, "", -1, controls::Hidden}});
    auto* panel = controls::findControl(&form, QStringLiteral("fraSlide"));

    Slide_Panel(panel, QStringLiteral("OPEN"), 0);
    EXPECT_TRUE(controls::visible(panel));
    EXPECT_EQ(controls::width(panel), 1500); // width 0 only shows it

    Slide_Panel(panel, QStringLiteral("close"), 300); // lower case opens
    EXPECT_TRUE(controls::visible(panel));
    EXPECT_EQ(controls::width(panel), 300);

    // Only the exact word "CLOSE" closes. The width of 300 passed along is then ignored and the
    // panel ends at 0.
    Slide_Panel(panel, QStringLiteral("CLOSE"), 300);
    EXPECT_FALSE(controls::visible(panel));
    EXPECT_EQ(controls::width(panel), 0);
}
