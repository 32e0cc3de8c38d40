#pragma once
// Data Export Definition: the user-defined exports the manual interface screen runs. The
// export page keeps a definition: its data source (a "VIEW_" source of the server), the
// fields exported in order and up to ten selection criteria (prompt, field, operator;
// the values are given at the run). The import page, for the support user TORVEKA1
// only, keeps a client's fixed-position import layouts: record types with a sample
// record, and their fields, each tested against the sample as it is edited.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmUDFInterface : public framework::Screen {
    Q_OBJECT
public:
    static constexpr int kMaxCriteria = 10;

    frmUDFInterface();
    ~frmUDFInterface() override;

    QString toolBarLetters() const override { return QStringLiteral("CSD"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    QString pageKey() const { return pageKey_; }
    QString addTarget() const { return addTarget_; }

    // The export page's events.
    void tabPage_Click();
    void tabOption_Click();
    void cboExportOption_Click();
    void cboDataSource_Click();
    void grdAvail_Click();
    void grdField_DblClick();
    void grdSelect_Click();
    void grdSelect_DblClick();
    void cmdUpdate_Click();

    // The import page's events.
    void cboClient_Change();
    void cboClient_DropDown();
    void grdImport_Click();
    void grdImportData_Click();
    void txtStartOrWidth_Change();
    void txtStartOrWidth_LostFocus();

protected:
    void loadScreen() override;

private:
    void Load_Export_Names();
    void Save_Export();
    void Save_Import();
    void Clear_Import();
    void Load_Record_Types();
    void Load_Fields();
    void Clear_Field_Boxes();
    static void removeCurrentRow(controls::FlexGrid& grid);
    static int dataRows(const controls::FlexGrid& grid);

    controls::TabStrip* tabPage = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::Frame* fraExport = nullptr;
    controls::Frame* fraImport = nullptr;
    controls::ComboBox* cboExportOption = nullptr;
    controls::TextBox* txtDescr = nullptr;
    controls::ComboBox* cboDataSource = nullptr;
    controls::FlexGrid* grdAvail = nullptr;
    controls::FlexGrid* grdField = nullptr;
    controls::FlexGrid* grdSelect = nullptr;
    controls::TextBox* txtSelectName = nullptr;
    controls::ComboBox* cboSelectOperator = nullptr;
    controls::CommandButton* cmdUpdate = nullptr;

    controls::ComboBox* cboClient = nullptr;
    controls::FlexGrid* grdImport = nullptr;
    controls::FlexGrid* grdImportData = nullptr;
    controls::TextBox* txtDataID = nullptr;
    controls::TextBox* txtDataName = nullptr;
    controls::TextBox* txtDataString = nullptr;
    controls::TextBox* txtDataPos = nullptr;
    controls::TextBox* txtDataLen = nullptr;
    controls::TextBox* txtFieldID = nullptr;
    controls::TextBox* txtFieldName = nullptr;
    controls::TextBox* txtFieldType = nullptr;
    controls::TextBox* txtStart = nullptr;
    controls::TextBox* txtWidth = nullptr;
    controls::TextBox* txtFieldFlag = nullptr;
    controls::TextBox* txtFieldValue = nullptr;

    QString pageKey_;
    QString addTarget_;
    long availRow_ = 0;
    long fieldRow_ = 0;
    long selectRow_ = 0;
    bool clientEdited_ = false;
};
