// The configuration entries of the system configuration screen: the groups, a group's
// entries, one entry's value edited by its value type, the checks before a save, and the
// query time-out applied at once.

#include "config/CallText.h"
#include "config/frmSystemConfig.h"

#include "controls/Controls.h"
#include "framework/Config.h"
#include "framework/DatabaseAccess.h"
#include "framework/LoginClass.h"
#include "framework/UserQueries.h"
#include "framework/FieldAccess.h"
#include "platform/SecretSettings.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/Grid.h"
#include "framework/GridColour.h"
#include "framework/GridLayout.h"
#include "framework/ListSearch.h"
#include "framework/LookupDrivers.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "shell/Login.h"

#include <QLineEdit>

using namespace controls;

namespace {

// Positions of the cells in Grid_, counted from 1. Show_Config_Entry reads a row through them and
// Save_Config_Entry writes back through them, so they must follow the column order in which the
// entries are loaded.
enum EntryColumn { ColCode = 1, ColDescription = 2, ColValue = 3, ColType = 4 };

// What the server lists in place of a password's value.
const QString& kMask = platform::kSecretMask;

// Entries naming a password are shown masked and written only when typed anew.
bool isPasswordCode(const QString& code)
{
    return platform::isSecretConfigCode(code);
}

// The look-up kind and first search value of an entry's value look-up.
std::pair<QString, QString> valueLookup(const QString& code)
{
    // Entries whose values come from a particular look-up. DEFAULT POTYPE, for example, is chosen
    // from ORDER_TYPE with PURCHASE as the first search value.
    static const std::pair<const char*, std::pair<const char*, const char*>> table[] = {
        {"DEFAULT POTYPE", {"ORDER_TYPE", "PURCHASE"}},
        {"DEFAULT SOTYPE", {"ORDER_TYPE", "SALES"}},
        {"DEFAULT RCPTTYPE", {"ORDER_TYPE", "RECEIPT"}},
        {"DEFAULT RCPTGRADE", {"PARAMETER", "GRADE"}},
        {"BONDED RCPTGRADE", {"PARAMETER", "GRADE"}},
        {"DF PRODUCT STATUS", {"PARAMETER", "PRODUCT STATUS"}},
        {"METHODSTOCKQUERY", {"PARAMETER", "STKQRY_OPTION"}},
    };
    for (const auto& [entry, lookup] : table)
        if (code == QLatin1String(entry))
            return {QString::fromLatin1(lookup.first), QString::fromLatin1(lookup.second)};
    // A code not in the table is its own parameter name: the look-up kind is PARAMETER and the
    // code itself is the search value.
    return {QStringLiteral("PARAMETER"), code};
}

// Why the value cannot be saved for the entry; empty when it can.
QString entryProblem(const QString& code, const QString& value)
{
    // Val reads the leading number, so 30 passes, 31 is refused, and a blank value counts as 0 and
    // passes.
    if (code == u"PRODUCT CFG" && vb::Val(value) > 30)
        return QStringLiteral("Maximum Length Of Item Code is 30!");
    if ((code == u"DEFAULT RCPTGRADE" || code == u"BONDED RCPTGRADE") && value == u"All Grades")
        return QStringLiteral("Invalid value selected");
    if (code == u"BONDED RCPTGRADE") {
        // The bonded grade is checked against another entry, BONDED PREFIX, so that one has to be
        // filled in first.
        const QString prefix = vb::Trim(Get_System_Config_Value(QStringLiteral("BONDED PREFIX"), QString()).toString());
        if (prefix.isEmpty())
            return QStringLiteral("No Bonded Prefix Defined");
        // The comparison is case-sensitive. With the prefix B, the grade B1 passes and A1 or b1
        // does not; a value shorter than the prefix cannot match either.
        if (value.left(int(prefix.size())) != prefix)
            return QStringLiteral("Invalid Bonded Grade specified");
    }
    return QString();
}

} // namespace

void frmSystemConfig::Load_Config_Groups(FlexGrid& grid)
{
    Load_Grid_Title(QStringLiteral("SYSCONFIGGRP"), 0, grid, nullptr, QString());
    Load_Grid(grid, config::callText(QStringLiteral("system_config_grouping_get "), {config::C(QStringLiteral("USER"))}));
}

void frmSystemConfig::Load_Config_Entries(const QString& groupKey)
{
    Load_Grid_Title(QStringLiteral("SYSCONFIGCFG"), 2, *Grid_, nullptr, QString());
    using config::C;
    // The key ALL stands for no particular group and is sent as an empty group name.
    Load_Grid(*Grid_, config::callText(QStringLiteral("system_config_by_group_get "),
                                       {C(QStringLiteral("SYSCONFIGCFG")), C(QStringLiteral("USER")),
                                        C(groupKey == u"ALL" ? QString() : groupKey)}));
}

void frmSystemConfig::Show_Config_Entry()
{
    // Row 0 holds the titles, so fewer than two rows means there is no entry to show.
    if (Grid_->Rows() < 2)
        return;
    // entryRow_ remembers the row selected last; it is handed over with each new selection and
    // replaced by the result.
    entryRow_ = Grid_Select_Row(entryRow_, *Grid_);
    const int row = Grid_->Row();
    // The list is emptied for every entry, otherwise the Y and N of a BOOLEAN entry would still be
    // offered for the next one.
    cboValue_->Clear();
    const QString type = Grid_->TextMatrix(row, ColType);
    if (type == u"BOOLEAN") {
        cboValue_->AddItem(QStringLiteral("Y"));
        cboValue_->AddItem(QStringLiteral("N"));
    }
    txtCode_->setText(Grid_->TextMatrix(row, ColCode));
    txtDescription_->setText(Grid_->TextMatrix(row, ColDescription));
    // The tag carries the value type onward: cboValue_DropDown opens a look-up only for TEXT, and
    // Save_Config_Entry applies its number rules for NUMERIC.
    cboValue_->setTag(type);
    // One box serves all entries, so the echo mode is set both ways, and before the value goes in.
    if (QLineEdit* editor = cboValue_->lineEdit())
        editor->setEchoMode(isPasswordCode(txtCode_->Text()) ? QLineEdit::Password : QLineEdit::Normal);
    cboValue_->setText(Grid_->TextMatrix(row, ColValue));
}

void frmSystemConfig::clearConfigEntry()
{
    // With the code box empty, both Save_Config_Entry and cboValue_DropDown return at once, so a
    // cleared screen cannot write anything.
    cboValue_->Clear();
    cboValue_->setText(QString());
    txtDescription_->setText(QString());
    txtCode_->setText(QString());
    ctl<Label>(this, QStringLiteral("lblMaker"))->setCaption(QString());
    ctl<Label>(this, QStringLiteral("lblUpdate"))->setCaption(QString());
    Set_Focus(txtCode_);
}

void frmSystemConfig::cboValue_DropDown()
{
    const QString code = vb::Trim(txtCode_->Text());
    // A BOOLEAN entry drops down its own Y and N, and a NUMERIC one is typed; only TEXT goes to a
    // look-up.
    if (selectedOption_ != u"CONFIGURATION" || code.isEmpty() || cboValue_->Tag() != u"TEXT")
        return;
    const auto [kind, first] = valueLookup(code);
    Popup_Help_Ex(kind, cboValue_, {first});
    config::closeListAfterLookup(cboValue_);
    // The chosen value is saved straight after the look-up, through the same checks as a typed
    // one.
    Save_Config_Entry();
}

void frmSystemConfig::Save_Config_Entry()
{
    const QString code = txtCode_->Text();
    if (vb::Trim(code).isEmpty())
        return;
    const int row = Grid_->Row();
    auto refuse = [](const QString& message) { platform::ui().msgBox(message, platform::vbCritical, g_sAppTitle); };
    const bool password = isPasswordCode(code);
    // An untouched mask would otherwise be written over the stored password as if it were the new
    // one.
    if (password && cboValue_->Text() == kMask) {
        refuse(QStringLiteral("Retype the password to change it; the stored one is kept."));
        return;
    }
    // A word where a number belongs is refused, not stored as 0 or left for every
    // later start to stumble over.
    QString value = cboValue_->Text();
    const bool numeric = cboValue_->Tag() == u"NUMERIC";
    // A blank number becomes 0 before the checks, so they judge the value that would really be
    // sent.
    if (numeric && vb::Trim(value).isEmpty())
        value = QStringLiteral("0");
    QString problem = shell::configValueProblem(code, vb::Trim(value));
    // The number test runs only when the first check found nothing, so the user sees one message
    // at a time.
    if (problem.isEmpty() && numeric && !vb::IsNumeric(value))
        problem = QStringLiteral("%1 must be a number.").arg(code);
    if (!problem.isEmpty()) {
        refuse(problem + QStringLiteral("\r\n\"") + value + QStringLiteral("\" is not saved."));
        return;
    }
    if (numeric) {
        // The text goes through a number and back, so 007 is sent as 7, and the box shows the same
        // form.
        value = vb::CStr(To_Double(value));
        cboValue_->setText(value);
    }
    // These rules run last because they need the value in its final form.
    if (const QString problem = entryProblem(code, value); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    if (row >= 1 && row < Grid_->Rows()) {
        // The row is changed before the server is asked; if the update fails, the reload below
        // puts the stored values back.
        Grid_->setTextMatrix(row, ColDescription, txtDescription_->Text());
        Grid_->setTextMatrix(row, ColValue, password ? kMask : value);
    }
    using config::C;
    const bool saved = Execute_Update(
        config::callText(QStringLiteral("upd_config "), {C(code), C(txtDescription_->Text()), C(value)}), true);
    if (!saved) {
        // What the server refused is not shown as saved: the stored row again.
        const int kindRow = grdParameter_->Row();
        Load_Config_Entries(grdParameter_->TextMatrix(kindRow, 0));
        // The row is found again by its code, as its position may differ after the reload. Row 0
        // is skipped because it holds the titles.
        for (int r = 1; r < Grid_->Rows(); ++r) {
            if (Grid_->TextMatrix(r, ColCode) == code) {
                Grid_->setRow(r);
                Show_Config_Entry();
                break;
            }
        }
        return;
    }
    if (code == u"SQL_QUERYTIMEOUT") {
        // Applied only after a successful save. The fraction is dropped and anything under 600
        // gives 1800: 300 becomes 1800, 600 stays 600, 900.5 becomes 900. The stored entry itself
        // keeps the value as saved.
        const long seconds = long(vb::Int(vb::Val(value)));
        g_nQueryTimeout = seconds < 600 ? 1800 : seconds;
    }
}
