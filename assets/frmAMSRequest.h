#pragma once
// Asset maintenance requests: a company's requests listed by status; one request shown
// with its asset (panel and picture, the asset picked from the sliding tree), its fault
// and response, and its progress (works order number and status history). Save adds or
// amends a request, or records the decision on a waiting one; Submit saves a request in
// data entry and releases it for its decision.

#include "framework/Screen.h"

#include <QDateTime>
#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Image;
class Node;
class TabStrip;
class TextBox;
class TreeView;
} // namespace controls

class frmAMSRequest : public framework::Screen {
    Q_OBJECT
public:
    frmAMSRequest();
    ~frmAMSRequest() override;

    // Delete has nothing to remove here (a request is cancelled through its action), so
    // its button is not offered.
    QString toolBarLetters() const override { return QStringLiteral("CGSD"); }
    QString toolBarIdleLetters() const override { return QStringLiteral("D"); }
    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;

    void Form_Activate() override;

    void Get_Asset_Data(const QString& assetId);
    void Get_Request();
    // Saves the request shown; answers the update's status (-1 when no row came back).
    int Save_Request();
    void Load_Request_Status();

    // The events.
    void tabPage_Click();
    void tabStatus_Click();
    void tabOption_Click();
    void grdRequest_Click();
    void cmdSubmit_Click();
    void cboRequestNo_DropDown();
    void cboAssetID_DropDown();
    void cboCompany_DropDown();
    void tvwAssets_NodeClick(controls::Node* node);

    QString optionKey() const { return m_sOptionKey; }
    // The tree's full width (twips), kept at the first activation.
    double treeWidth() const { return m_dTreeWidth; }

protected:
    void loadScreen() override;

private:
    void declareRequest();
    void declareFaultsAndOthers();
    void declareList();
    void connectEvents();
    QString company() const;
    QString box(const char* name) const;
    void setBox(const char* name, const QString& value);

    QString m_sOptionKey;
    bool firstActivation_ = true;
    double m_dTreeWidth = 0;
    long m_nListRow = 0;

    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboRequestNo = nullptr;
    controls::ComboBox* cboAssetID = nullptr;
    controls::ComboBox* cboPriority = nullptr;
    controls::ComboBox* cboAction = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::CommandButton* cmdSubmit = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::TabStrip* tabStatus = nullptr;
    controls::FlexGrid* grdRequest = nullptr;
    controls::FlexGrid* grdStatus = nullptr;
    controls::TreeView* tvwAssets = nullptr;
    controls::Image* imgPhoto = nullptr;
};
