/*
 * Lists configuration entries in a grid and saves one edited value at a time. loadScreen calls
 * Refresh_Config, which fills the grid and selects the first entry; rowChosen copies the current
 * row's value into the box, and cmdSave_Click sends the box back for that same row. The grid's
 * current row is thus the link between box and entry. Each read and each save opens its own
 * connection from connectString_, and none is kept in between.
 */
#include "shell/frmSystemConfig.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/SqlText.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "shell/Login.h"

namespace {

// Grid positions of the three cells. Refresh_Config appends its fields in this same order, so a
// change here must be made there too; ColumnCount sizes the grid and has to stay one above the
// last column.
enum Column { ColCode = 0, ColDescription = 1, ColValue = 2, ColumnCount = 3 };

// cmdSave_Click joins its command as plain text, so each of the three arguments is rendered
// through here first.
QString c(const QVariant& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

} // namespace

// The connection string is only stored; a wrong one first shows when Refresh_Config tries to open
// it.
frmSystemConfig::frmSystemConfig(const QString& connectString, QWidget* parent)
    : framework::Dialog(QStringLiteral("frmSystemConfig"), 11400, 6600, parent), connectString_(connectString)
{
    using namespace controls;
    setWindowTitle(QStringLiteral("System Configuration Maintenance"));
    declareControls(this, {
        {Kind::Label, "lblInfo", "Check the configuration of the new installation, then close this screen to go on.",
         120, 120, 11160, 255, QString(), -1, WordWrap},
        {Kind::FlexGrid, "grdConfig", "", 120, 480, 11160, 4800},
        {Kind::Label, "lblValue", "Value", 120, 5460, 900, 255},
        {Kind::TextBox, "txtValue", "", 1080, 5430, 7200, 315},
        {Kind::CommandButton, "cmdSave", "Save", 8520, 5400, 1200, 375},
        {Kind::CommandButton, "cmdClose", "Close", 10080, 5400, 1200, 375},
    });
    grdConfig_ = ctl<FlexGrid>(this, "grdConfig");
    txtValue_ = ctl<TextBox>(this, "txtValue");
    cmdSave_ = ctl<CommandButton>(this, "cmdSave");
    cmdClose_ = ctl<CommandButton>(this, "cmdClose");
    cmdSave_->setAutoDefault(false);
    cmdClose_->setAutoDefault(false);

    grdConfig_->setCols(ColumnCount);
    grdConfig_->setRows(1);
    grdConfig_->setFixedRows(1);
    grdConfig_->setFixedCols(0);
    grdConfig_->setTextMatrix(0, ColCode, QStringLiteral("Code"));
    grdConfig_->setTextMatrix(0, ColDescription, QStringLiteral("Description"));
    grdConfig_->setTextMatrix(0, ColValue, QStringLiteral("Value"));
    // Wide enough for the longest codes and the company's name.
    grdConfig_->setColWidth(ColCode, 3300);
    grdConfig_->setColWidth(ColDescription, 4500);
    grdConfig_->setColWidth(ColValue, 3000);

    // Connected after the grid is set up, so the changes above do not reach rowChosen.
    connect(grdConfig_, &FlexGrid::RowColChange, this, &frmSystemConfig::rowChosen);
    connect(cmdSave_, &CommandButton::Click, this, &frmSystemConfig::cmdSave_Click);
    connect(cmdClose_, &CommandButton::Click, this, &frmSystemConfig::cmdClose_Click);
}

frmSystemConfig::~frmSystemConfig() = default;

void frmSystemConfig::loadScreen()
{
    Refresh_Config();
}

void frmSystemConfig::Refresh_Config()
{
    // Cut back to the heading first, so that a failed read shows no entries instead of old ones.
    grdConfig_->setRows(1);
    platform::DbError error;
    auto db = platform::OpenDatabase(connectString_, &error);
    std::unique_ptr<platform::Recordset> rs;
    if (db)
        rs = db->OpenRecordset(QStringLiteral("exec about_system "), &error);
    // rs stays null when the connection fails as well as when the query does, so this one test
    // covers both.
    if (!rs) {
        platform::ui().msgBox(QStringLiteral("The configuration cannot be read: ")
                                  + framework::maskSecrets(error.description),
                              platform::vbCritical, g_sAppTitle);
        return;
    }
    QList<QStringList> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("Cfg_Code")), rs->Text(QStringLiteral("cfg_description")),
                     rs->Text(QStringLiteral("cfg_value"))});
    grdConfig_->loadRows(rows);
    if (grdConfig_->Rows() > 1) {
        grdConfig_->setRow(1);
        // Called directly so that the box is filled even if setRow raises no RowColChange, as when
        // row 1 was already current.
        rowChosen();
    }
    db->Close();
}

// The heading, or no row at all, empties the box. Text typed for one entry and not saved is
// replaced as soon as another row is chosen.
void frmSystemConfig::rowChosen()
{
    const int row = grdConfig_->Row();
    txtValue_->setText(row >= 1 ? grdConfig_->TextMatrix(row, ColValue) : QString());
}

void frmSystemConfig::cmdSave_Click()
{
    const int row = grdConfig_->Row();
    // With no entries the current row lies below 1, and nothing is sent.
    if (row < 1 || row >= grdConfig_->Rows())
        return;
    // An entry that must hold a number takes nothing else: a word there would keep
    // every later start from reading it.
    const QString problem = shell::configValueProblem(grdConfig_->TextMatrix(row, ColCode), txtValue_->Text().trimmed());
    if (!problem.isEmpty()) {
        platform::ui().msgBox(problem + QStringLiteral("\r\n\"") + txtValue_->Text() + QStringLiteral("\" is not saved."),
                              platform::vbExclamation, g_sAppTitle);
        // The refused text is selected whole, so typing replaces it at once.
        txtValue_->setFocus(Qt::OtherFocusReason);
        txtValue_->setSelStart(0);
        txtValue_->setSelLength(txtValue_->Text().size());
        return;
    }
    const QString sep = QStringLiteral(", ");
    const QString call = QStringLiteral("upd_config ") + c(grdConfig_->TextMatrix(row, ColCode)) + sep
                         + c(grdConfig_->TextMatrix(row, ColDescription)) + sep + c(txtValue_->Text());
    platform::DbError error;
    auto db = platform::OpenDatabase(connectString_, &error);
    std::unique_ptr<platform::Recordset> rs;
    if (db)
        rs = db->OpenRecordset(call, &error);
    if (!rs) {
        platform::ui().msgBox(QStringLiteral("The configuration could not be saved: ")
                                  + framework::maskSecrets(error.description),
                              platform::vbCritical, g_sAppTitle);
        return;
    }
    // A call that ran is not yet a saved value: the server answers with a status row, read while
    // the connection is open. A sqlstatus of -1 shows its two messages and stops; 0 or more counts
    // as saved.
    const StatusRow status = StatusRow::read(*rs);
    db->Close();
    if (status.sqlstatus < 0) {
        platform::ui().msgBox(status.sqlmsg + QStringLiteral("\r\n") + status.sqlmsg2, platform::vbCritical,
                              g_sAppTitle);
        return;
    }
    // The grid changes only now, so after any failure it still shows the old value while the box
    // keeps the typed one for another try.
    grdConfig_->setTextMatrix(row, ColValue, txtValue_->Text());
}

void frmSystemConfig::cmdClose_Click()
{
    // Only hides the dialog, which in Qt also ends a modal exec(); the object stays with its
    // owner, and text in the box is not saved.
    hide();
}
