// The site information of the system configuration screen: the company and its report
// header, the address, the GST registration and rate, the support contact and the six
// folders, all of them configuration rows. The address and the support contact are
// opened for editing by their buttons; every refused row is named after a save.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/Messages.h"
#include "platform/UiServices.h"

#include <QApplication>

using namespace controls;

namespace {

// The folder rows, their boxes and labels.
struct FolderRow {
    // Compared in capitals with Cfg_Code when loading, so it must be written in capitals here. On
    // saving it is sent both as the code and as the description.
    const char* code;
    // Must start with the three letters txt, because the name of the label is formed by replacing
    // them.
    const char* box;
    const char* label;
};
// The order of the rows is their order on the screen, 420 units apart. The sixth box starts at 300
// + 5 * 420 = 2400 and ends at 2715, inside the frame height of 2880; a seventh would start at
// 2820 and run past it, so the frame would have to grow.
const FolderRow kFolderRows[] = {
    {"HELPPATH", "txtPathHelp", "Help Directory"},
    {"IMAGEPATH", "txtPathImage", "Image Directory"},
    {"WEBIMAGEPATH", "txtPathWebImage", "Web Image Address"},
    {"DATAPATH", "txtPathData", "Interface Data Directory"},
    {"REPORTPATH", "txtPathReport", "Reports Directory (Desktop)"},
    {"HALVENPATH", "txtPathHALVEN", "Web Reports Directory"},
};

// The boxes that cmdUpdateAddress_Click unlocks. The company name is not among them and stays
// locked, though its row is written together with the address.
const char* const kAddressBoxes[] = {"txtAddr1", "txtAddr2", "txtAddr3", "txtAddr4", "txtReport"};
const char* const kSupportBoxes[] = {"txtSupportContact", "txtSupportNumber", "txtSupportEmail"};

} // namespace

// Declares the frames and boxes, adds one label and box for each folder row, and then sets
// lengths, colours and tool tips. The address and support frames start disabled, and SaveSiteInfo
// reads that state to decide whether to write their rows.
void frmSystemConfig::declareSiteInfoFrame()
{
    const QString f = QStringLiteral("fraSiteInfo");
    const QString a = QStringLiteral("fraAddress");
    const QString g = QStringLiteral("fraGST");
    const QString s = QStringLiteral("fraSupport");
    const QString d = QStringLiteral("fraFolder");
    QList<ControlDecl> decls{
        {Kind::Frame, "fraSiteInfo", "Site Information", 3240, 60, 11040, 7920, QString(), -1, Hidden},
        {Kind::Label, "lblCompany", "Company", 240, 390, 1200, 255, f},
        {Kind::TextBox, "txtCompany", "", 1500, 360, 4020, 315, f, -1, Locked},
        {Kind::Frame, "fraAddress", "Address", 240, 840, 5280, 2220, f, -1, Disabled},
        {Kind::TextBox, "txtAddr1", "", 1260, 300, 3900, 315, a, -1, Locked},
        {Kind::TextBox, "txtAddr2", "", 1260, 660, 3900, 315, a, -1, Locked},
        {Kind::TextBox, "txtAddr3", "", 1260, 1020, 3900, 315, a, -1, Locked},
        {Kind::TextBox, "txtAddr4", "", 1260, 1380, 3900, 315, a, -1, Locked},
        {Kind::Label, "lblAddress", "Address", 120, 330, 1100, 255, a},
        {Kind::Label, "lblReport", "Reports Header", 120, 1800, 1500, 255, a},
        {Kind::TextBox, "txtReport", "", 1620, 1770, 3540, 315, a, -1, Locked},
        {Kind::Frame, "fraGST", "", 240, 3180, 5280, 1200, f},
        {Kind::Label, "lblGST", "Goods and Services Tax Registration", 120, 330, 3300, 255, g},
        {Kind::TextBox, "txtGST_No", "", 3480, 300, 1680, 315, g},
        {Kind::Label, "lblTax", "GST Rate", 120, 750, 3300, 255, g},
        {Kind::TextBox, "txtTax", "", 3480, 720, 900, 315, g, -1, AlignRight},
        {Kind::Frame, "fraSupport", "Support Contact", 240, 4500, 5280, 1500, f, -1, Disabled},
        {Kind::Label, "lblSupportContact", "Contact Name", 120, 330, 1500, 255, s},
        {Kind::TextBox, "txtSupportContact", "", 1680, 300, 3480, 315, s, -1, Locked},
        {Kind::Label, "lblSupportNumber", "Contact Number", 120, 705, 1500, 255, s},
        {Kind::TextBox, "txtSupportNumber", "", 1680, 675, 3480, 315, s, -1, Locked},
        {Kind::Label, "lblSupportEmail", "Contact Email", 120, 1080, 1500, 255, s},
        {Kind::TextBox, "txtSupportEmail", "", 1680, 1050, 3480, 315, s, -1, Locked},
        {Kind::CommandButton, "cmdUpdateAddress", "Change Address", 240, 6150, 2520, 375, f},
        {Kind::CommandButton, "cmdSupportUpdate", "Support Contact", 3000, 6150, 2520, 375, f},
        {Kind::Frame, "fraFolder", "ZEV Directories Setup", 5760, 300, 5160, 2880, f},
    };
    int i = 0;
    for (const FolderRow& row : kFolderRows) {
        // For the third folder, i is 2: txtPathWebImage gives the label lblPathWebImage, at a top
        // of 330 + 840 = 1170. The box sits 30 units higher, so that its text lines up with the
        // label.
        decls.append({Kind::Label, QStringLiteral("lbl") + QString::fromLatin1(row.box).mid(3),
                      QString::fromLatin1(row.label), 120, 330 + i * 420.0, 2760, 255, d});
        decls.append({Kind::TextBox, QString::fromLatin1(row.box), "", 2940, 300 + i * 420.0, 2100, 315, d});
        ++i;
    }
    // The settings below find their controls by name, so the whole list has to be declared before
    // them.
    declareControls(this, decls);
    for (const char* box : {"txtCompany", "txtAddr1", "txtAddr2", "txtAddr3", "txtAddr4", "txtReport", "txtGST_No"})
        ctl<TextBox>(this, QString::fromLatin1(box))->setMaxLength(50);
    // Six characters are just enough for a rate such as 100.00.
    ctl<TextBox>(this, QStringLiteral("txtTax"))->setMaxLength(6);
    for (const FolderRow& row : kFolderRows)
        ctl<TextBox>(this, QString::fromLatin1(row.box))->setMaxLength(200);
    // The information colour marks the boxes that start locked; the GST and folder boxes can be
    // edited at once and are left out.
    for (const char* box : {"txtCompany", "txtAddr1", "txtAddr2", "txtAddr3", "txtAddr4", "txtReport",
                            "txtSupportContact", "txtSupportNumber", "txtSupportEmail"})
        controls::setBackColor(findControl(this, QString::fromLatin1(box)), vbInfoBackground);
    config::setToolTips(this, {
        {"txtAddr1", "Address change is updated by 'Save Address Change' only"},
        {"txtAddr2", "Address change is updated by 'Save Address Change' only"},
        {"txtAddr3", "Address change is updated by 'Save Address Change' only"},
        {"txtAddr4", "Address change is updated by 'Save Address Change' only"},
        {"txtReport", "Report Header / Caption for printer reports"},
        {"txtGST_No", "GST Registration Number"},
        {"txtTax", "GST / Sales Tax Rate (Percent) "},
        {"txtSupportContact", "Contact Name"},
        {"fraFolder", "Click 'Save' to update database"},
        {"cmdSupportUpdate", "Enable Support Contact Change"},
    });
}

void frmSystemConfig::connectSiteInfoEvents()
{
    connect(ctl<CommandButton>(this, QStringLiteral("cmdUpdateAddress")), &CommandButton::Click, this,
            &frmSystemConfig::cmdUpdateAddress_Click);
    connect(ctl<CommandButton>(this, QStringLiteral("cmdSupportUpdate")), &CommandButton::Click, this,
            &frmSystemConfig::cmdSupportUpdate_Click);
}

// Shows the frame and fills it from two separate queries, one for the company data and one for the
// folders.
void frmSystemConfig::setUpSiteInfo()
{
    controls::setVisible(findControl(this, QStringLiteral("fraSiteInfo")), true);
    // The caption tells the user the rule that SaveSiteInfo applies: with a blank registration
    // number the rate is not written either.
    controls::setCaption(findControl(this, QStringLiteral("fraGST")),
                         Translate(QStringLiteral("GST Registration must be specified to update GST RATE.")));
    Load_Site_Info();
    Load_Folder_Settings();
}

void frmSystemConfig::Load_Site_Info()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("get_system_config"));
    // Stands before the null test so that the pointer is restored when the query gives nothing as
    // well.
    QApplication::restoreOverrideCursor();
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Trimmed because a code padded with blanks would match none of the names below. The case
        // must match too, as nothing is converted here.
        const QString code = rs->Text(QStringLiteral("Cfg_Code")).trimmed();
        const QString description = rs->Text(QStringLiteral("cfg_description"));
        const QString value = rs->Text(QStringLiteral("cfg_value"));
        auto set = [this](const char* box, const QString& text) { config::setField(this, QString::fromLatin1(box), text); };
        if (code == u"GST NUMBER" || code == u"GST PERCENT") {
            auto* box = ctl<TextBox>(this, code == u"GST NUMBER" ? QStringLiteral("txtGST_No") : QStringLiteral("txtTax"));
            box->setText(value);
            // The description has no box of its own. It is kept in the tag so that SaveSiteInfo
            // can send it back with the row instead of overwriting it with something else.
            box->setTag(description);
        } else if (code == u"ADDRESS") {
            set("txtAddr1", description);
            set("txtAddr2", value);
        } else if (code == u"COMPANY") {
            set("txtCompany", description);
            set("txtReport", value);
        } else if (code == u"ZIP CODE") {
            set("txtAddr3", description);
            set("txtAddr4", value);
        } else if (code == u"SUPPORT_CONTACT") {
            set("txtSupportContact", value);
        } else if (code == u"SUPPORT_NUMBER") {
            set("txtSupportNumber", value);
        } else if (code == u"SUPPORT_EMAIL") {
            set("txtSupportEmail", value);
        }
    }
    rs->Close();
}

// Fills the folder boxes on opening and again after a save. Rows with other codes are passed over,
// and a box whose row does not come back keeps its text.
void frmSystemConfig::Load_Folder_Settings()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("exec about_system"));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Converted to capitals to match the codes in kFolderRows.
        const QString code = rs->Text(QStringLiteral("Cfg_Code")).toUpper();
        for (const FolderRow& row : kFolderRows)
            if (code == QLatin1String(row.code))
                config::setField(this, QString::fromLatin1(row.box), rs->Text(QStringLiteral("cfg_value")));
    }
    rs->Close();
}

// Enables the frame and unlocks its boxes; both are needed, as each of them starts closed. The
// enabled frame is also the sign for SaveSiteInfo to write the company and address rows.
void frmSystemConfig::cmdUpdateAddress_Click()
{
    controls::setEnabled(findControl(this, QStringLiteral("fraAddress")), true);
    for (const char* box : kAddressBoxes)
        Set_Control_Locked(findControl(this, QString::fromLatin1(box)), false);
}

// Works like the address button, for the support contact and its three rows.
void frmSystemConfig::cmdSupportUpdate_Click()
{
    controls::setEnabled(findControl(this, QStringLiteral("fraSupport")), true);
    for (const char* box : kSupportBoxes)
        Set_Control_Locked(findControl(this, QString::fromLatin1(box)), false);
}

// Writes one configuration row and returns whether it was stored. The text in refusal is set on
// success too, so a caller has to go by the result and not by whether the text is empty.
bool frmSystemConfig::siteInfoRow(const QString& code, const QString& description, const QString& value,
                                  QString* refusal)
{
    StatusRow status;
    const bool answered = config::runForStatus(
        config::callText(QStringLiteral("upd_config "), {config::C(code), config::C(description), config::C(value)}),
        &status);
    QApplication::restoreOverrideCursor();
    // This text ends without a carriage return, unlike the one built from the server's message;
    // SiteInfoUpdate tells the two apart by that.
    if (!answered) {
        *refusal = code + QStringLiteral(" not saved: the server did not answer.");
        return false;
    }
    *refusal = code + u' ' + status.sqlmsg + u'\r';
    // Zero and positive statuses count as stored and only a negative one as refused, unlike
    // Save_Parameter_Code, which accepts 0 alone.
    return status.sqlstatus >= 0;
}

// Gives the server's message for one row, whether the row was stored or refused, and an empty text
// if the server did not answer. For COMPANY, an answer comes back as the code, a space, the
// message and a carriage return.
QString frmSystemConfig::SiteInfoUpdate(const QString& code, const QString& description, const QString& value)
{
    QString text;
    siteInfoRow(code, description, value, &text);
    return text.endsWith(u'\r') ? text : QString();
}

// Writes the rows one by one and collects the refusals, so one refused row does not stop the rest.
// The folders are written on each save, the other groups only under their conditions.
void frmSystemConfig::SaveSiteInfo()
{
    auto text = [this](const char* box) { return config::field(this, QString::fromLatin1(box)); };
    QStringList refused;
    // Trimming takes off the closing carriage return, since the refusals are joined with one for
    // the message.
    auto write = [&](const QString& code, const QString& description, const QString& value) {
        QString refusal;
        if (!siteInfoRow(code, description, value, &refusal))
            refused << refusal.trimmed();
    };
    for (const FolderRow& row : kFolderRows)
        write(QString::fromLatin1(row.code), QString::fromLatin1(row.code), text(row.box));
    if (!text("txtGST_No").trimmed().isEmpty()) {
        // The tags hold the descriptions read by Load_Site_Info, so that has to have run before a
        // save.
        write(QStringLiteral("GST NUMBER"), ctl<TextBox>(this, QStringLiteral("txtGST_No"))->Tag(), text("txtGST_No"));
        write(QStringLiteral("GST PERCENT"), ctl<TextBox>(this, QStringLiteral("txtTax"))->Tag(), text("txtTax"));
    }
    // While the frame is still disabled its rows are left out, and the stored address and company
    // stay untouched.
    if (controls::enabled(findControl(this, QStringLiteral("fraAddress")))) {
        write(QStringLiteral("COMPANY"), text("txtCompany"), text("txtReport"));
        write(QStringLiteral("ADDRESS"), text("txtAddr1"), text("txtAddr2"));
        write(QStringLiteral("ZIP CODE"), text("txtAddr3"), text("txtAddr4"));
    }
    if (controls::enabled(findControl(this, QStringLiteral("fraSupport")))) {
        // The support rows have only one box each, so their descriptions are fixed texts; on
        // loading, only the value is read.
        write(QStringLiteral("SUPPORT_CONTACT"), QStringLiteral("Support Contact"), text("txtSupportContact"));
        write(QStringLiteral("SUPPORT_NUMBER"), QStringLiteral("Support Number"), text("txtSupportNumber"));
        write(QStringLiteral("SUPPORT_EMAIL"), QStringLiteral("Support Email"), text("txtSupportEmail"));
    }
    // Success only when every row was stored; otherwise each refused row by name.
    if (refused.isEmpty())
        platform::ui().msgBox(QStringLiteral("Configuration Changes updated."), platform::vbInformation, g_sAppTitle);
    else
        Show_Message(QStringLiteral("Some configuration changes were not saved."), refused.join(QStringLiteral("\r")),
                     platform::vbCritical);
    // Reads the folders again, so that the boxes show the stored paths, also where a row was
    // refused.
    Load_Folder_Settings();
}
