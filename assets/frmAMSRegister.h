#pragma once
// The asset register: the company's assets in a tree; an asset read into the header and
// twelve pages (the Data and Account pages hold the asset record, the others show their
// grid's columns and a few boxes kept for later work), saved as one record, and deleted
// after a supervisor's approval. Clear, Save and Delete act by the page shown.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Image;
class Node;
class TabStrip;
} // namespace controls

class frmAMSRegister : public framework::Screen {
    Q_OBJECT
public:
    frmAMSRegister();
    ~frmAMSRegister() override;

    QString toolBarLetters() const override { return QStringLiteral("CGSD"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;

    void Form_Activate() override;

    // Reads the company's asset `assetId`; an asset the server does not hold changes
    // nothing.
    void Get_Asset_Data(const QString& assetId);
    // Sends the record as the boxes hold it; false when a box holds a date or number
    // the workstation cannot read (nothing is sent) or the server refused it (the typed
    // values stay).
    bool Save_Asset();
    void Delete_Asset();
    void Clear_Asset_Data();

    // The events.
    void tabPage_Click();
    void Load_Page_Rows();
    void tvwAssets_NodeClick(controls::Node* node);
    void cboCompany_DropDown();
    void cboAssetID_LostFocus();
    void dateBox_DropDown(controls::ComboBox* box);

    QString pageKey() const { return m_sPageKey; }

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareDataPage();
    void declareAccountPage();
    void declareGridPages();
    void connectEvents();
    // The status list as loaded: "ACTIVE" and "SCRAPPED".
    void resetStatusList();

    QString m_sPageKey;
    bool firstActivation_ = true;

    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboAssetID = nullptr;
    controls::ComboBox* cboStatus = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Image* imgPhoto = nullptr;
};
