#pragma once
// The system configuration screen: an option list from the server on the left; picking
// an option shows its frames, declares its tool-bar letters and routes Clear, Get, Save,
// Delete, Print and Preview to it. Options built here: the configuration entries
// ("CONFIGURATION"), the parameter code tables (every option the dispatch does not
// name) and the document number series ("DOC_REF"). The other options named in the
// dispatch declare their letters and have no frame yet.
//
// The sign-on's first installation shows this same screen, before the main connection
// exists: its calls then go over the check connection, shared while it is open.
//
// Written in frmSystemConfig.cpp (the spine), frmSystemConfig_Parameters.cpp,
// frmSystemConfig_Configuration.cpp and frmSystemConfig_DocRef.cpp.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

class frmSystemConfig : public framework::Screen {
    Q_OBJECT
public:
    frmSystemConfig();
    ~frmSystemConfig() override;

    QString toolBarLetters() const override { return QStringLiteral("CDVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

    // True when the screen stands as a modal window of its own (the first installation
    // shows it so, before the main window's tool bar can be used): it then carries its
    // own Save and Close buttons and answers the function keys itself.
    bool standsAlone() const { return standsAlone_; }

    QString SelectedOption() const { return selectedOption_; }
    QString SelectedKind() const { return selectedKind_; }
    long KindCodeLength() const { return kindCodeLength_; }

    // The option list and the option pick.
    void Load_Option_List();
    void grdMenu_Click();

    // Parameter options.
    void grdParameter_Click();
    void Load_Parameter_Code_List(const QString& kind);
    bool Get_Parameter_Code();
    void Save_Parameter_Code();
    void Delete_Parameter_Code();
    void Load_State_List();
    void Save_State();
    void Delete_State();

    // Configuration entries.
    void Load_Config_Groups(controls::FlexGrid& grid);
    void Load_Config_Entries(const QString& groupKey);
    void Show_Config_Entry();
    void Save_Config_Entry();

    // Document number series.
    void SaveDocRef();
    void Delete_Series();
    void Clear_Series();
    void Load_Series_List();
    void Apply_Document_Type(const QString& orderType);
    void Show_Series();

protected:
    void loadScreen() override;
    void prepareLoad() override;

private:
    void declareSpine();
    void declareParameterFrames();
    void declareDocRefFrames();
    void connectParameterEvents();
    void connectDocRefEvents();
    void Set_Parameter_Grid_Titles();
    void setUpValueBox();
    void clearParameterEntry();
    void clearConfigEntry();
    void Show_Parameter_Row();
    void Grid_Click();
    void cboValue_DropDown();
    void txtCode_Change();
    void grdSeries_Click();
    void grdDocRef_Click();
    void cboDocumentType_DropDown();
    void txtPrefix_LostFocus();
    void txtAlpha_Change();
    void txtLastNumber_GotFocus();
    void Print_Parameter_List(bool preview);
    void enableWhileBusy(bool enabled);
    bool isParameterOption() const;
    bool visible(const char* frame) const;
    QString seriesGroup() const;

    QString selectedOption_;
    QString selectedKind_;
    long kindCodeLength_ = 0;
    bool firstActivation_ = true;
    bool standsAlone_ = false;
    long menuRow_ = 0;
    long kindRow_ = 0;
    long entryRow_ = 0;
    long seriesRow_ = 0;
    long docRefRow_ = 0;

    controls::FlexGrid* grdMenu_ = nullptr;
    controls::FlexGrid* grdParameter_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::FlexGrid* grdSeries_ = nullptr;
    controls::FlexGrid* grdDocRef_ = nullptr;
    controls::TextBox* txtCode_ = nullptr;
    controls::TextBox* txtDescription_ = nullptr;
    controls::ComboBox* cboValue_ = nullptr;
    controls::Frame* fraParameter_ = nullptr;
};
