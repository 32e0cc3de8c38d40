#pragma once
// The manual interface screen ("Interface - Manual"): one interface method run by hand.
// The mode follows the Tag the menu gave the instance at its first activation: "IMPORT"
// (g_fImport: a client's file staged in the upload workspace, processed by
// "bi_upload_option", archived in UPLOADED\ or ERROR\ with "_backup" numbers), "EXPORT"
// (g_fExport: the method's export written to a text or workbook file) or the untagged
// instance, which runs user-defined exports only. Ten parameter rows take the method's
// values (client, item, order, receipt and date look-ups by field code); a
// user-defined export stores them on the server and writes its data through
// ExportGeneric. Three run logs per mode are kept in the temporary folder.

#include "framework/Screen.h"
#include "interfaces/ProcedureInterface.h"

#include <QString>
#include <array>

namespace platform {
class Recordset;
}

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

class frmInterfaceManual : public framework::Screen {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    frmInterfaceManual();
    ~frmInterfaceManual() override;

    QString toolBarLetters() const override { return QStringLiteral("C"); }
    void cmdClear() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    // The method list of the mode, laid out and loaded.
    void Load_grdInterfaceMethod();

    QString mode() const { return mode_; }
    QString methodCode() const { return methodCode_; }
    QString runKind() const { return runKind_; }
    QString lookupClient() const { return lookupClient_; }
    bool clientChanged() const { return clientChanged_; }
    // The run logs ("" when the temporary folder was not usable).
    QString uploadLog() const { return logPaths_[0]; }
    QString successLog() const { return logPaths_[1]; }
    QString errorLog() const { return logPaths_[2]; }
    QString uploadedFolder() const { return uploadedDir_; }
    QString errorFolder() const { return errorDir_; }

    // The events.
    void grdInterfaceMethod_Click();
    void cboFileName_DropDown();
    void cboFileType_Click();
    // A proposed export file name follows the client of box 1; one the user gave stays.
    void renameExportForClient();
    void cmdGo_Click();
    void cmdView_Click();
    void cmdParam_Click(int index);
    void txtParam_Change(int index);
    void txtParam_LostFocus(int index);

    // The time stamp of the run logs: "dd Mmm yyyy hh:mm:ssam/pm".
    static QString logStamp(const QDateTime& when);
    // Writes `rs` as the comma-separated export file; the rows, or minus the error
    // number when the file cannot be opened (a box says so).
    long Export_Text_File(platform::Recordset& rs, const QString& file);
    // The type a box's text goes to the export routine as: "DATE", "N" or "C".
    static QString boxType(const QString& text);

protected:
    void loadScreen() override;

private:
    // Import side.
    void Prepare_Mode();
    void GetUpldParm(const QString& method);
    void Load_Structure_Help();
    void Run_Interface();
    int Create_Working_Folders();
    void Write_Run_Log(const QString& kind, const QString& text);
    void Move_Processed_File(const QString& kind, const QString& file);
    void Process_Upload(const QString& method, const QString& file);

    // Export side.
    void Hide_Parameter_Rows();
    void Reset_Parameter_Rows();
    void Load_Export_Selections(const QString& method);
    void Export_Stockcount(const QString& method, QString file);
    void Run_UDF_Export();
    void Export_UDF_Data();
    void showLookupButton(int index);

    QString fileText() const;
    QString paramText(int index) const;
    QString fieldCode(int index) const;

    controls::FlexGrid* grdInterfaceMethod = nullptr;
    controls::FlexGrid* grdStructure = nullptr;
    controls::Frame* fraUDFParameter = nullptr;
    controls::Frame* fraInterface = nullptr;
    std::array<controls::Frame*, kRows + 1> fraParam{};
    std::array<controls::Label*, kRows + 1> lblParam{};
    std::array<controls::TextBox*, kRows + 1> txtParam{};
    std::array<controls::CommandButton*, kRows + 1> cmdParam{};
    controls::ComboBox* cboFileName = nullptr;
    controls::ComboBox* cboFileType = nullptr;
    controls::Label* lblUpload = nullptr;
    controls::Label* lblRecords = nullptr;
    controls::CommandButton* cmdGo = nullptr;
    controls::CommandButton* cmdView = nullptr;

    QString mode_;
    bool firstActivation_ = true;
    QString methodCode_;
    QString runKind_;
    long chosenRow_ = 0;
    QString lookupClient_;
    bool clientChanged_ = false;
    QString defaultExportName_; // the export file name the screen proposed last
    QString dataDir_;
    QString uploadedDir_;
    QString errorDir_;
    QString logProblem_; // why the run logs could not be made
    std::array<QString, 3> logPaths_;
    std::array<interfaces::ExportTextFile, 3> logs_;
};
