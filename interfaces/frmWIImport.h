#pragma once
// The WI Import: a file of rows fed to a stored procedure, one call per row. The file's
// name prefix (before the first "_") names the procedure (the server's "WI_IMPORT"
// codes, else the built-in table); the procedure's parameters, described by the server on
// the screen's own import connection, decide which columns are sent. Spreadsheets (XLS,
// XLSX: sheet "DATA"), CSV files with a heading line and fixed-position TXT files (column
// positions from the server) are read; each row's outcome goes into the file's result
// columns (WI_SQLSTATUS, WI_SQLMSG, WI_SQLMSG_OK).
//
// The tool bar: after a good preparation Save (F8) is Process; during and after a run
// Delete (F9) is Stop, which ends the run after the current row.

#include "framework/Screen.h"
#include "interfaces/ProcedureInterface.h"
#include "interfaces/RowImport.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class ProgressBar;
} // namespace controls

class frmWIImport : public framework::Screen {
    Q_OBJECT
public:
    frmWIImport();
    ~frmWIImport() override;

    // Starts a run on the chosen file (Process).
    void cmdSave() override;
    // Stop: the run ends after the current row.
    void cmdDelete() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

    // The column positions of a fixed-position file of `prefix` ("wi_import_data_element_get"
    // prefix, "TXT_" + prefix); `ok` false when an answer row cannot be read.
    QList<interfaces::TxtColumn> TxtDataDefinition(const QString& prefix, bool* ok = nullptr);

    // One file of each kind; 0, or -12 / -13 when the workbook's sheet cannot be read.
    int Import_EXCEL(const QString& path);
    int Import_CSV(const QString& path);
    int Import_TXT(const QString& path);

    // A plain message box: exclamation, OK, the title given.
    void ErrorMsgBox(const QString& message, const QString& title);

    // The events.
    void cboFileName_DropDown();
    void Grid_Click();
    void cmdProcess_Click() { cmdSave(); }

    // What a preparation left (for the tests).
    bool prepared() const { return prepared_; }
    QString importPrefix() const { return importPrefix_; }
    QString importProcedure() const { return importProcedure_; }
    QString outputFolder() const { return outputFolder_; }
    const interfaces::ImportCommand& command() const { return command_; }
    bool stopRequested() const { return stop_; }
    // The rows of the last run and those that failed.
    int rowsProcessed() const { return rowsProcessed_; }
    int rowsFailed() const { return rowsFailed_; }

    // Chooses a file as the dialog does (name in Text, path in Tag and tool tip) and
    // prepares it.
    void chooseFile(const QString& path);
    // A typed path other than the chosen file's is chosen and prepared; true when it was.
    bool takeTypedFile();
    int Prepare_Import();

protected:
    void loadScreen() override;

private:
    void Load_Import_Options();
    void Close_Connection();
    void prepareFailed(const platform::DbError& error);

    // The row protocol: inputs nulled, the columns' values, "@maker", caption and
    // progress, the call, events. Answers the row's outcome.
    interfaces::RowOutcome runRow(const QVariantList& values, const interfaces::ColumnMap& map, int row, int total);
    void startProgress(int total);
    // Runs `row` for every line from `first` that is not blank, numbered from 1, and
    // ends after the line under way when Stop is pressed. True when no line was left.
    bool forEachLine(const QStringList& lines, int first, const std::function<void(const QString&, int)>& row);
    void endRun();
    // The result file of a CSV or TXT run; false, with the note, when it cannot be made.
    bool openResultFile(interfaces::ExportTextFile& result, const QString& input, QString* path);
    // After a CSV or TXT run: the result file closed, then the input replaced or removed
    // when the run was complete and every line written, or kept with the reason.
    void finishTextRun(const QString& input, interfaces::ExportTextFile& result, const QString& resultFile,
                       bool written, bool complete);
    QString resultMessage(bool ok, const QString& message) const;

    controls::ComboBox* cboFileName = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::FlexGrid* grdField = nullptr;
    controls::ProgressBar* ProgressBar1 = nullptr;

    std::unique_ptr<platform::Connection> connection_;
    platform::DbError connectionError_;
    interfaces::ImportCommand command_;
    QString prefixSeparator_;
    QString importPrefix_;
    QString importProcedure_;
    QString outputFolder_;
    QString rememberedFolder_;
    long selectedRow_ = 0;
    bool prepared_ = false;
    bool stop_ = false;
    bool running_ = false;
    int rowsProcessed_ = 0;
    int rowsFailed_ = 0;
    QString resultNote_;
    // The rows the server refused in this run, with why: "Row 2: Unit BOX does not exist."
    QStringList refusedRows_;
    QElapsedTimer shown_;
};
