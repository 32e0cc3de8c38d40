// The site captions ("LANGUAGE") and the languages with their fonts ("LANG_GROUP") of the
// system configuration screen. A changed caption or font counts from each user's next
// sign-on.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "controls/StatusBar.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListFillers.h"
#include "framework/ListSearch.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QFont>

using namespace controls;

namespace {

// Edits the site's wording of captions and the font kept for each language, both through calls to
// the server. On the caption side, Load_Caption_Languages lists the languages, Load_Captions fills
// Grid_ for one of them, Show_Caption brings a row into the entry boxes and SaveUDFCaption writes
// it back. These steps share the chosen language through the caption of lblParameter, which must
// therefore be set before a caption is shown or saved. On the language side, cboLanguage_Click
// reads the stored settings, cmdFont_Click changes them on the screen alone, and Save_Language
// stores them and then runs the caption call for that language.
const QString kDefaultFont = QStringLiteral("Tahoma");

} // namespace

// Two groups of controls are declared here: the caption entry boxes placed in fraCaption, and the
// hidden fraLanguage with its own controls, which setUpLanguages makes visible. The font type and
// size boxes are locked because their values come from the font dialog or the stored language, not
// from typing.
void frmSystemConfig::declareCaptionFrames()
{
    const QString c = QStringLiteral("fraCaption");
    const QString l = QStringLiteral("fraLanguage");
    declareControls(this, {
        {Kind::Label, "lblOrgName", "Default Caption", 120, 390, 1800, 255, c},
        {Kind::TextBox, "txtOrgName", "", 2040, 360, 8400, 315, c, -1, Locked},
        {Kind::TextBox, "txtMessage", "   Default Caption :  KEEP UDF Caption within default length", 2040, 735, 8400,
         315, c, -1, Locked | NoTabStop},
        {Kind::Label, "lblUdName", "Site Description", 120, 1140, 1800, 255, c},
        {Kind::TextBox, "txtUdName", "", 2040, 1110, 8400, 315, c},
        {Kind::Frame, "fraLanguage", "Caption Group Setting", 3240, 60, 11040, 7920, QString(), -1, Hidden},
        {Kind::Label, "lblLanguage", "Caption Group Code", 240, 450, 2000, 255, l},
        {Kind::ComboBox, "cboLanguage", "", 2400, 420, 2400, 315, l},
        {Kind::Label, "lblFontType", "Font Type", 240, 870, 2000, 255, l},
        {Kind::TextBox, "txtFontType", "", 2400, 840, 3000, 315, l, -1, Locked},
        {Kind::CommandButton, "cmdFont", "Font...", 5520, 825, 1100, 345, l},
        {Kind::Label, "lblFontSize", "Font Size", 240, 1290, 2000, 255, l},
        {Kind::TextBox, "txtFontSize", "", 2400, 1260, 900, 315, l, -1, Locked},
        {Kind::Label, "lblCharSet", "CharSet", 240, 1710, 2000, 255, l},
        {Kind::TextBox, "txtCharSet", "3", 2400, 1680, 900, 315, l, -1, AlignRight},
        {Kind::CheckBox, "chkDBCS", "DBCS", 3600, 1710, 1200, 255, l},
    });
    // These four are the locked boxes of both groups; the background colour sets them apart from
    // the ones that accept typing.
    for (const char* box : {"txtOrgName", "txtMessage", "txtFontType", "txtFontSize"})
        controls::setBackColor(findControl(this, QString::fromLatin1(box)), vbInfoBackground);
}

void frmSystemConfig::connectCaptionEvents()
{
    connect(ctl<ComboBox>(this, QStringLiteral("cboLanguage")), &ComboBox::Click, this,
            &frmSystemConfig::cboLanguage_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdFont")), &CommandButton::Click, this,
            &frmSystemConfig::cmdFont_Click);
}

// ---- site captions ------------------------------------------------------------------------

void frmSystemConfig::Load_Caption_Languages()
{
    // No language is chosen yet: the label must not name what another option left there.
    ctl<Label>(this, QStringLiteral("lblParameter"))->setCaption(QString());
    // Row 0 is kept for the title and the languages are appended below it, so a repeated call
    // replaces the list instead of lengthening it.
    grdParameter_->setRows(1);
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
            QStringLiteral("exec get_validation_code "), {config::C(QStringLiteral("code")), config::C(QStringLiteral("language"))}))) {
        for (; !rs->Eof(); rs->MoveNext())
            grdParameter_->AddItem(rs->Text(QStringLiteral("Code")));
        rs->Close();
    }
    // The title row is fixed only when at least one language follows it. Three languages give four
    // rows and one fixed row; an empty answer or a failed query leaves one row and none fixed.
    grdParameter_->setFixedRows(grdParameter_->Rows() > 1 ? 1 : 0);
    Load_Grid_Title(QStringLiteral("SYSCONFIGUDF"), 1, *Grid_, nullptr, QString());
    // The captions of a language shown earlier are dropped, so no row can be picked until
    // Load_Captions has run for a new one.
    Grid_->setRows(1);
}

// Calls get_field_label with the language alone, which fills the whole grid; Show_Caption calls
// the same procedure with a default caption added to read a single entry. The layout is set again
// before the rows are loaded.
void frmSystemConfig::Load_Captions(const QString& language)
{
    Load_Grid_Title(QStringLiteral("SYSCONFIGUDF"), 1, *Grid_, nullptr, QString());
    framework::WaitCursor busy;
    Load_Grid(*Grid_, config::callText(QStringLiteral("get_field_label "), {config::C(vb::Trim(language))}));
}

// Takes the default caption from column 0 of the picked row and asks the server for the site
// wording, rather than copying the wording from the grid. When the query fails or finds no row,
// txtUdName keeps its previous text.
void frmSystemConfig::Show_Caption()
{
    // With fewer than two rows there is only the title row, so there is no caption to show.
    if (Grid_->Rows() < 2)
        return;
    captionRow_ = Grid_Select_Row(captionRow_, *Grid_);
    // This box has to be filled before the query below, which reads the default caption back from
    // it as its second argument.
    config::setField(this, QStringLiteral("txtOrgName"), Grid_->TextMatrix(Grid_->Row(), 0));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(config::callText(
        QStringLiteral("get_field_label "),
        {config::C(ctl<Label>(this, QStringLiteral("lblParameter"))->Caption()),
         config::C(config::field(this, QStringLiteral("txtOrgName")))}));
    if (!rs)
        return;
    if (!rs->Eof())
        config::setField(this, QStringLiteral("txtUdName"), rs->Text(QStringLiteral("ud_name")));
    rs->Close();
}

// Checks that both halves of the key are present, the language in lblParameter and the default
// caption in txtOrgName. The language is tested first, so one message appears even when both are
// empty. A failed check also empties the entry boxes, including any wording already typed.
bool frmSystemConfig::Caption_Selected()
{
    const char* missing = nullptr;
    if (vb::Trim(ctl<Label>(this, QStringLiteral("lblParameter"))->Caption()).isEmpty())
        missing = "Language not Selected";
    else if (vb::Trim(config::field(this, QStringLiteral("txtOrgName"))).isEmpty())
        missing = "Defualt caption not selected.";
    if (!missing)
        return true;
    platform::ui().msgBox(QString::fromLatin1(missing), platform::vbCritical, g_sAppTitle);
    Clear_Caption();
    return false;
}

// Stores the wording under the language, the default caption and the user's ID. The grid is
// changed only after the server has accepted the new wording.
void frmSystemConfig::SaveUDFCaption()
{
    if (!Caption_Selected())
        return;
    const QString siteCaption = config::field(this, QStringLiteral("txtUdName"));
    // The trimmed text serves only for this test. What is sent to the server and shown in the grid
    // is the text as typed, with any spaces around it.
    if (vb::Trim(siteCaption).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("User Defined Field Name CANNOT be BLANK!"), platform::vbCritical,
                              g_sAppTitle);
        Set_Focus(findControl(this, QStringLiteral("txtUdName")));
        return;
    }
    StatusRow status;
    bool answered = false;
    {
        // The inner block ends the life of the wait cursor before any of the message boxes below
        // opens.
        framework::WaitCursor busy;
        answered = config::runForStatus(
            config::callText(QStringLiteral("update_field_label "),
                             {config::C(ctl<Label>(this, QStringLiteral("lblParameter"))->Caption()),
                              config::C(config::field(this, QStringLiteral("txtOrgName"))), config::C(siteCaption),
                              config::C(g_oLogin->User_ID())}),
            &status);
    }
    if (!answered)
        return;
    // A negative status is a refusal and leaves the grid as it was; zero or above counts as
    // stored. Either way the server's own message is shown.
    if (status.sqlstatus < 0) {
        platform::ui().msgBox(status.sqlmsg, platform::vbCritical, g_sAppTitle);
        return;
    }
    platform::ui().msgBox(status.sqlmsg, platform::vbInformation, g_sAppTitle);
    // Row 0 holds the titles and must not be overwritten. Patching column 1 spares a reload, which
    // would replace all the rows.
    if (Grid_->Row() >= 1)
        Grid_->setTextMatrix(Grid_->Row(), 1, siteCaption);
}

void frmSystemConfig::Clear_Caption()
{
    config::clearFields(this, {QStringLiteral("txtOrgName"), QStringLiteral("txtUdName")});
}

// ---- languages and fonts --------------------------------------------------------------------

void frmSystemConfig::setUpLanguages()
{
    controls::setVisible(findControl(this, QStringLiteral("fraLanguage")), true);
    auto* languages = ctl<ComboBox>(this, QStringLiteral("cboLanguage"));
    languages->Clear();
    Load_Validation_Code_Combo(languages, QStringLiteral("Code"), QStringLiteral("Language"));
}

void frmSystemConfig::Clear_Language()
{
    ctl<ComboBox>(this, QStringLiteral("cboLanguage"))->setListIndex(-1);
    config::clearFields(this, {QStringLiteral("txtFontType"), QStringLiteral("txtFontSize")});
}

// Replaces all four settings together from the stored row of the language in the box. With no
// answer or no row, the settings already on the screen stay.
void frmSystemConfig::cboLanguage_Click()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        config::callText(QStringLiteral("get_language "), {config::C(config::field(this, QStringLiteral("cboLanguage")))}));
    if (!rs)
        return;
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    config::setField(this, QStringLiteral("txtFontType"), rs->Text(QStringLiteral("font_type")));
    config::setField(this, QStringLiteral("txtFontSize"), rs->Text(QStringLiteral("font_size")));
    // The stored double-byte flag and character set, so that a save writes back this
    // language's and not the one shown before.
    ctl<CheckBox>(this, QStringLiteral("chkDBCS"))
        ->setValue(rs->Text(QStringLiteral("dbcs_flag")) == u"Y" ? vbChecked : vbUnchecked);
    config::setField(this, QStringLiteral("txtCharSet"), rs->Text(QStringLiteral("charSet")));
    rs->Close();
}

// Chooses a font on the screen without storing it; Save_Language does that. The dialog opens on
// the current font, and on a cancel the remembered name and size stay.
void frmSystemConfig::cmdFont_Click()
{
    const QString remembered = config::field(this, QStringLiteral("txtFontType"));
    QString size = config::field(this, QStringLiteral("txtFontSize"));
    QFont current(remembered.isEmpty() ? kDefaultFont : remembered);
    // An empty or zero size is not passed on, so the font then keeps its own default size.
    if (To_Double(size) > 0)
        current.setPointSizeF(To_Double(size));
    const std::optional<QFont> chosen = platform::ui().chooseFont(current);
    QString name = chosen ? chosen->family() : QString();
    // The size is written only when a font was chosen. Passing it through float keeps fractions,
    // so 8.25 points is written as 8.25.
    if (chosen)
        config::setField(this, QStringLiteral("txtFontSize"), QString::number(float(chosen->pointSizeF())));
    // The name is settled in three steps: the chosen family, else the remembered one, else the
    // default. Cancelling with Arial remembered keeps Arial; cancelling with an empty box gives
    // Tahoma after a message.
    if (vb::Trim(name).isEmpty())
        name = remembered;
    if (vb::Trim(name).isEmpty()) {
        Show_Message(QStringLiteral("Font Type not specified. Default to Tahoma"), QString(), platform::vbInformation);
        name = kDefaultFont;
    }
    config::setField(this, QStringLiteral("txtFontType"), name);
    // The site description box takes the font too, so wording typed there appears in it.
    controls::setFontName(findControl(this, QStringLiteral("txtUdName")), name);
}

// Sends the language and its settings as one call, then loads its captions once the server has
// accepted it. Without a status row nothing further is done or shown here.
void frmSystemConfig::Save_Language()
{
    const QString language = config::field(this, QStringLiteral("cboLanguage"));
    using config::C;
    using config::N;
    StatusRow status;
    bool answered = false;
    {
        framework::WaitCursor busy;
        answered = config::runForStatus(
            config::callText(QStringLiteral("update_language "),
                             {C(language), C(language), C(config::field(this, QStringLiteral("txtFontType"))),
                              C(config::field(this, QStringLiteral("txtFontSize"))), N(315), C(g_oLogin->User_ID()),
                              C(Check_To_YN(ctl<CheckBox>(this, QStringLiteral("chkDBCS"))->Value()) == u"Y"
                                    ? QStringLiteral("Y")
                                    : QStringLiteral("N")),
                              N(config::field(this, QStringLiteral("txtCharSet")))}),
            &status);
    }
    // A refused language gets no captions, and its refusal is said as one.
    if (!answered || status.sqlstatus < 0) {
        if (answered)
            Show_Message(status.sqlmsg, language, platform::vbCritical);
        return;
    }
    // The captions come after the stored language and before its message, so the message appears
    // when both calls have been made.
    Load_Language_Captions(language);
    Show_Message(status.sqlmsg, language, platform::vbInformation);
}

// Shows a waiting text in the main window's status bar while the server works, then puts back what
// stood there. The bar may be absent, in which case the call runs without the text.
void frmSystemConfig::Load_Language_Captions(const QString& language)
{
    framework::WaitCursor busy;
    controls::Panel* panel = nullptr;
    if (controls::StatusBar* bar = mainStatusBar())
        panel = bar->Panels().Item(2);
    // The text must be read before it is replaced, as it is restored from this copy at the end.
    const QString kept = panel ? panel->Text() : QString();
    if (panel)
        panel->setText(QStringLiteral("Please wait. Loading captions..."));
    Execute_Command(config::callText(QStringLiteral("update_new_language "),
                                     {config::C(language), config::C(g_oLogin->User_ID())}));
    if (panel)
        panel->setText(kept);
}
