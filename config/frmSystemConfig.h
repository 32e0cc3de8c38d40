#pragma once
// The system configuration screen: an option list from the server on the left; picking
// an option shows its frames, declares its tool-bar letters and routes Clear, Get, Save,
// Delete, Print and Preview to it. The options: the configuration entries
// ("CONFIGURATION"), the parameter code tables (every option the dispatch does not
// name), the document number series ("DOC_REF"), order types ("ORDER_TYPE"), the work-day
// calendar ("WORKDAY"), the site information ("SITE_INFO"), the small code tables
// ("TASKS_SETUP", "PRODUCT_UOM", "DEVICE_REGISTRY", "PROCEDURE"), the site captions
// ("LANGUAGE") and the languages with their fonts ("LANG_GROUP").
//
// The sign-on's first installation shows this same screen, before the main connection
// exists: its calls then go over the check connection, shared while it is open.
//
// Written in frmSystemConfig.cpp (the spine), frmSystemConfig_Parameters.cpp,
// frmSystemConfig_Configuration.cpp, frmSystemConfig_DocRef.cpp,
// frmSystemConfig_OrderType.cpp, frmSystemConfig_WorkDay.cpp,
// frmSystemConfig_SiteInfo.cpp, frmSystemConfig_CodeTables.cpp and
// frmSystemConfig_Captions.cpp.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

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

    // Order types.
    void Load_Order_Types(const QString& group);
    void Show_Order_Type(const QString& orderType);
    void chkRecurring_Click();
    void Clear_Recurrence();
    void Save_Order_Type();
    void Delete_Order_Type();
    void Clear_Order_Type();

    // The work-day calendar.
    void Load_Year_List();
    void cboYear_Click();
    void Load_Work_Days();
    void Create_Work_Year(const QString& year);
    void grdWorkDay_Click();
    void Save_Work_Day();

    // Site information.
    void Load_Site_Info();
    void Load_Folder_Settings();
    void cmdUpdateAddress_Click();
    void cmdSupportUpdate_Click();
    Q_INVOKABLE void SaveSiteInfo();
    // One configuration row written; "code sqlmsg" and a carriage return, or empty when
    // no status row came back. Shows nothing.
    Q_INVOKABLE QString SiteInfoUpdate(const QString& code, const QString& description, const QString& value);

    // The small code tables.
    void grdProcedure_Click();
    void Load_Task_Priorities();
    void Load_Units();
    void Load_Devices();
    void Load_Report_Procedures(const QString& option);
    // Fills any list control with the procedure names the server offers.
    Q_INVOKABLE void Load_StoredProcedure(QWidget* BocCtrl, const QString& sType, const QString& sOption);
    void Save_Task_Priority();
    void Save_Unit();
    void Save_Device();
    void Save_Report_Procedure();
    void Delete_Unit();
    void Delete_Device();
    void Clear_Code_Table();

    // Site captions and languages.
    void Load_Caption_Languages();
    void Load_Captions(const QString& language);
    void Show_Caption();
    bool Caption_Selected();
    Q_INVOKABLE void SaveUDFCaption();
    void Clear_Caption();
    void cboLanguage_Click();
    void cmdFont_Click();
    void Save_Language();
    void Load_Language_Captions(const QString& language);
    void Clear_Language();

protected:
    void loadScreen() override;
    void prepareLoad() override;

private:
    void declareSpine();
    void declareParameterFrames();
    void declareDocRefFrames();
    void declareOrderTypeFrame();
    void declareWorkDayFrame();
    void declareSiteInfoFrame();
    void declareCodeTableFrames();
    void declareCaptionFrames();
    void connectParameterEvents();
    void connectDocRefEvents();
    void connectOrderTypeEvents();
    void connectWorkDayEvents();
    void connectSiteInfoEvents();
    void connectCodeTableEvents();
    void connectCaptionEvents();
    void setUpOrderTypes(const QString& caption);
    void setUpWorkDays();
    void setUpSiteInfo();
    void setUpCodeTable(const QString& caption);
    void setUpLanguages();
    void orderTypeGroup_Click();
    void orderType_Click();
    void txtAllocationSeq_Change();
    bool siteInfoRow(const QString& code, const QString& description, const QString& value, QString* refusal);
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
    long procedureRow_ = 0;
    long captionRow_ = 0;
    // The year whose months the work-day grid shows.
    QString shownYear_;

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
