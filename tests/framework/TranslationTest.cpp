/*
 * Checks how captions are replaced by the words of the user's language, for a whole form through
 * Translate_Form and for one control through Set_Control_Text. The fixture fills the dictionary,
 * two parallel lists on the main window, and sets a font and character set; each test then picks
 * the language in g_sLanguage before it translates. The results are read back from the controls,
 * the recorded messages and the commands sent, since a word missing from the dictionary is
 * reported to the server.
 */
#include "framework/FormScaling.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/Translation.h"

#include "tests/framework/ScreenTestSupport.h"
#include "tests/support/ScriptedUi.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace screentest;

namespace {

// A form with one control of each kind that carries a caption, the kinds that do not,
// a tab strip, a label that only looks like one, a date picker and a menu.
class CaptionForm : public framework::Screen {
public:
    CaptionForm() : Screen(QStringLiteral("frmCaptions"), 6000, 4000)
    {
        using namespace controls;
        // The last field names the frame that holds the control; rows without it sit on the form
        // itself. The text box and the combo box contain "Client", a word the dictionary knows, so
        // that their unchanged text proves user data is left alone.
        declareControls(this, {
            {Kind::Frame, "fraHeader", "Header", 0, 0, 5000, 3000},
            {Kind::Label, "lblClient", "Client", 120, 240, 1000, 255, "fraHeader"},
            {Kind::CommandButton, "cmdFind", "&Find", 120, 600, 1000, 375, "fraHeader"},
            {Kind::CheckBox, "chkActive", "Active", 120, 1000, 1000, 255, "fraHeader"},
            {Kind::OptionButton, "optAll", "All", 120, 1300, 1000, 255, "fraHeader"},
            {Kind::TextBox, "txtClient", "Client", 1200, 240, 1500, 315, "fraHeader"},
            {Kind::ComboBox, "cboType", "Client", 1200, 600, 1500, 315, "fraHeader"},
            {Kind::Label, "tabInfo", "Client", 1200, 1000, 1500, 255},
            {Kind::TabStrip, "tbsPages", "", 0, 3100, 5000, 600},
            {Kind::DTPicker, "dtpFrom", "", 0, 3600, 1500, 315},
        });
        auto* tabs = ctl<TabStrip>(this, QStringLiteral("tbsPages"));
        tabs->Tabs().Add(0, QStringLiteral("a"), QStringLiteral("Client"));
        tabs->Tabs().Add(0, QStringLiteral("b"), QStringLiteral("Header"));
        auto* bar = new QMenuBar(this);
        menu = bar->addMenu(QStringLiteral("Client"));
        menu->setObjectName(QStringLiteral("mnuClient"));
        menu->addAction(QStringLiteral("Header"))->setObjectName(QStringLiteral("mnuHeader"));
        // A menu entry whose text is "-" must come through as it is, and must not be reported as a
        // missing word either.
        menu->addAction(QStringLiteral("-"))->setObjectName(QStringLiteral("mnuBar"));
        menu->addSeparator();
    }
    QMenu* menu = nullptr;
};

class TranslationTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Must come first: the lists filled below belong to the main window, which the base class
        // sets up.
        MainWindowTest::SetUp();
        g_sFontName = QStringLiteral("DejaVu Serif");
        g_nCharSet = 222;
        // Words are stored between tildes, and the access key mark & is written as |. "&Find" is
        // thus looked up as "~|Find~", and the "|Cari" found there comes back as "&Cari".
        const std::pair<const char*, const char*> words[] = {
            {"~Client~", "Pelanggan"}, {"~Header~", "Kepala"}, {"~|Find~", "|Cari"},
            {"~Active~", "Aktif"},     {"~All~", "Semua"},
        };
        for (const auto& [org, ud] : words) {
            // The original and its translation belong together only by their position in the two
            // lists, so both must be added in the same pass.
            main->lstFL_OrgName()->AddItem(QLatin1String(org));
            main->lstFL_UdName()->AddItem(QLatin1String(ud));
        }
    }

    QString captionOf(QWidget* form, const char* name) const
    {
        return controls::caption(controls::findControl(form, QLatin1String(name)));
    }
};

} // namespace

TEST_F(TranslationTest, UserLanguageTranslatesCaptionsTabsAndMenus)
{
    g_sLanguage = QStringLiteral("MALAY");
    CaptionForm form;
    form.setCaption(QStringLiteral("Client"));
    auto* picker = controls::ctl<controls::DTPicker>(&form, QStringLiteral("dtpFrom"));
    // Starts from the long format so that the change to the short one can be seen. The date is set
    // as well, because switching the format must not alter the value.
    picker->setFormat(controls::dtpLongDate);
    picker->setValue(QDate(2024, 2, 29));
    g_bResizeForm = true; // so that the layout is recorded at the end

    Translate_Form(&form);

    EXPECT_EQ(captionOf(&form, "fraHeader"), "Kepala");
    EXPECT_EQ(captionOf(&form, "lblClient"), "Pelanggan");
    EXPECT_EQ(captionOf(&form, "cmdFind"), "&Cari");
    EXPECT_EQ(captionOf(&form, "chkActive"), "Aktif");
    EXPECT_EQ(captionOf(&form, "optAll"), "Semua");
    EXPECT_EQ(captionOf(&form, "tabInfo"), "Client"); // a label named like a tab strip
    EXPECT_EQ(controls::text(controls::findControl(&form, QStringLiteral("txtClient"))), "Client");
    EXPECT_EQ(controls::text(controls::findControl(&form, QStringLiteral("cboType"))), "Client");
    auto* tabs = controls::ctl<controls::TabStrip>(&form, QStringLiteral("tbsPages"));
    EXPECT_EQ(tabs->Tabs().Item(1)->Caption(), "Pelanggan");
    EXPECT_EQ(tabs->Tabs().Item(2)->Caption(), "Kepala");
    EXPECT_EQ(form.menu->title(), "Pelanggan");
    EXPECT_EQ(form.menu->actions().at(0)->text(), "Kepala");
    EXPECT_EQ(form.menu->actions().at(1)->text(), "-");
    EXPECT_EQ(form.Caption(), "Client"); // the form's own caption is not translated
    EXPECT_EQ(picker->Format(), controls::dtpShortDate);
    EXPECT_EQ(picker->Value().toDateTime().date(), QDate(2024, 2, 29));
    // The font and character set reach every control, also those whose text is not translated,
    // such as the text box.
    for (QWidget* control : controls::formControls(&form)) {
        EXPECT_EQ(control->font().family(), "DejaVu Serif") << control->objectName().toStdString();
        EXPECT_EQ(framework::charSetOf(control), 222);
    }
    EXPECT_TRUE(Get_Layout_Item(form.Name(), QStringLiteral("lblClient"), QString()).has_value());
    // Every caption was in the dictionary: nothing reported missing.
    EXPECT_EQ(db.count("update_missing_label"), 0);
}

TEST_F(TranslationTest, BaseLanguageKeepsTextButSetsTheFont)
{
    // This value marks the base language, in which captions are already written: no word is
    // replaced and none is reported as missing, but the font is still applied.
    g_sLanguage = QStringLiteral("TORVEKA");
    CaptionForm form;
    Translate_Form(&form);
    EXPECT_EQ(captionOf(&form, "lblClient"), "Client");
    EXPECT_EQ(captionOf(&form, "cmdFind"), "&Find");
    EXPECT_EQ(controls::findControl(&form, QStringLiteral("lblClient"))->font().family(), "DejaVu Serif");
    EXPECT_EQ(db.textsTo("update_missing_label"), QStringList());

    controls::Label label;
    Set_Control_Text(&label, QStringLiteral("Unknown words"), QStringLiteral("C"));
    EXPECT_EQ(label.Caption(), "Unknown words");
    EXPECT_EQ(label.font().family(), "DejaVu Serif");
}

TEST_F(TranslationTest, MissingCaptionIsReportedAndKept)
{
    g_sLanguage = QStringLiteral("MALAY");
    controls::Label label;
    // "Pallet" is not in the dictionary, so the label keeps the original word and the server is
    // told the language and the word, without the tildes.
    Set_Control_Text(&label, QStringLiteral("Pallet"), QStringLiteral("C"));
    EXPECT_EQ(label.Caption(), "Pallet");
    EXPECT_EQ(db.textsTo("update_missing_label"), QStringList{"update_missing_label  N'MALAY',  N'Pallet'"});
}

TEST_F(TranslationTest, SetControlTextByKind)
{
    g_sLanguage = QStringLiteral("MALAY");
    controls::TextBox box;
    // The letter chooses where the translation goes: "T" the text, "L" the tool tip, "C" the
    // caption, "M" and "E" a message box. Any other letter, lower case included, writes the
    // control's default member.
    Set_Control_Text(&box, QStringLiteral("Client"), QStringLiteral("T"));
    EXPECT_EQ(box.Text(), "Pelanggan");
    Set_Control_Text(&box, QStringLiteral("Header"), QStringLiteral("L"));
    EXPECT_EQ(box.ToolTipText(), "Kepala");
    Set_Control_Text(&box, QStringLiteral("Active"), QStringLiteral("x"));
    EXPECT_EQ(box.Text(), "Aktif"); // the default member of a text box

    controls::Label label;
    Set_Control_Text(&label, QStringLiteral("All"), QStringLiteral("c")); // not "C": the default member
    EXPECT_EQ(label.Caption(), "Semua");
    // A target the control does not have is passed over quietly: the caption stays "Semua" from
    // the call before.
    Set_Control_Text(&label, QStringLiteral("Client"), QStringLiteral("T")); // a label has no Text
    EXPECT_EQ(label.Caption(), "Semua");

    // Here the words are shown to the user, and the two letters differ in the style of the box, 64
    // for "M" and 16 for "E".
    Set_Control_Text(&label, QStringLiteral("Client"), QStringLiteral("M"));
    Set_Control_Text(&label, QStringLiteral("Header"), QStringLiteral("E"));
    const auto& messages = testsupport::scriptedUi().messages();
    // Stops the test on a wrong count, since the lines below index both messages.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].prompt, "Pelanggan");
    EXPECT_EQ(messages[0].style, 64);
    EXPECT_EQ(messages[0].title, "Warehouse Management System");
    EXPECT_EQ(messages[1].prompt, "Kepala");
    EXPECT_EQ(messages[1].style, 16);
}
