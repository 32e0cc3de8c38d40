#pragma once
// Complaints maintenance: a client's complaints (date, contact, document reference,
// complaint code and details) and how each was resolved, on three pages: the history
// list with its status filter, the entry page of one complaint (entered as DATA ENTRY,
// released as WAITING, actioned as CLOSED) and the client's complaint and resolution
// codes. The client box stays above the pages.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CommandButton;
class ComboBox;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmEventLog : public framework::Screen {
    Q_OBJECT
public:
    frmEventLog();
    ~frmEventLog() override;

    // Print and Preview would do nothing: they are not offered.
    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("VP"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    // Fills `cboBox` with the client's codes of the type ("get_complaint_code").
    void Load_ComplaintList(QWidget* cboBox, const QString& sClient, const QString& sType);

    void Load_Complaints(const QString& client, const QString& reference, const QString& status);
    // Sends the complaint; true when the server accepted it.
    bool Save_Complaint();
    void Load_Code_Grid();
    void Get_Complaint_Code();
    void Save_Complaint_Code();
    void Delete_Complaint_Code();

    // The events.
    void tabPage_Click();
    void tabCodeType_Click();
    void cboClient_Click();
    void cboClient_DropDown();
    void cboRequiredStatus_Click();
    void grdHistory_Click();
    void grdCode_Click();
    void cmdRelease_Click();
    void cmdActioned_Click();
    void cmdAmend_Click();

    QString page() const { return m_sPage; }
    QString codeType() const { return m_sCodeType; }

protected:
    void loadScreen() override;

private:
    void declareEntryPage();
    void declareCodePage();
    void connectEvents();
    // fraComplaint open for "DATA ENTRY", fraResolution for "WAITING".
    void applyFrameRule();
    // Release and Actioned: the status, the save, the frame rule and the history list; a
    // refused save puts the earlier status back.
    void moveTo(const QString& status);
    void reloadHistory();
    void reloadCodeLists();
    bool clientAndCodeGiven();

    QString m_sPage;
    QString m_sCodeType;
    long m_nHistoryRow = 0;

    controls::ComboBox* cboClient = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::TabStrip* tabCodeType = nullptr;
    controls::ComboBox* cboRequiredStatus = nullptr;
    controls::FlexGrid* grdHistory = nullptr;
    controls::FlexGrid* grdCode = nullptr;
    controls::TextBox* txtReference = nullptr;
    controls::DTPicker* txtDate = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::Frame* fraComplaint = nullptr;
    controls::Frame* fraResolution = nullptr;
    controls::ComboBox* cboComplaint = nullptr;
    controls::ComboBox* cboResolution = nullptr;
    controls::ComboBox* cboCode = nullptr;
    controls::ComboBox* cboCategory1 = nullptr;
    controls::ComboBox* cboCategory2 = nullptr;
    controls::ComboBox* cboCategory3 = nullptr;
};
