#pragma once
// Asset works orders: a company's works orders listed by status; one works order shown
// with its asset (panel and picture), its numbered tasks and each task's parts lines;
// Save sends the header with the task shown, or one parts line; Delete removes a parts
// line, cancels a task or, after a question, the whole works order. The asset tree
// slides in over the left side of the screen to pick the asset.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class Image;
class Node;
class TabStrip;
class TextBox;
class TreeView;
} // namespace controls

class frmAMSWorksOrder : public framework::Screen {
    Q_OBJECT
public:
    frmAMSWorksOrder();
    ~frmAMSWorksOrder() override;

    QString toolBarLetters() const override { return QStringLiteral("CGSD"); }
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;

    void Form_Activate() override;

    void Get_Asset_Data(const QString& assetId);
    void Get_Works_Order();
    void Save_Works_Order();
    void Save_Part();
    void Load_Tasks();
    void Load_Parts();

    // The events.
    void tabPage_Click();
    void tabStatus_Click();
    void tabOption_Click();
    void tabTaskParts_Click();
    void grdList_Click();
    void grdTask_Click();
    void grdParts_Click();
    void cboWorksOrder_DropDown();
    void cboAssetID_DropDown();
    void cboCompany_DropDown();
    void cboTaskCode_DropDown();
    void cboItemNo_DropDown();
    void tvwAssets_NodeClick(controls::Node* node);

    QString optionKey() const { return m_sOptionKey; }
    // The tree's full width (twips), kept at the first activation.
    double treeWidth() const { return m_dTreeWidth; }

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareDetail();
    void declareSafetyAndManage();
    void declareList();
    void connectEvents();
    QString company() const;
    QString taskPartsKey() const;
    // "frmPopupHelp_grid_get" with `kind` and the company, then `values` (all "C").
    QString helpCall(const char* kind, const QStringList& values) const;
    void clearTask();
    void clearPart();

    QString m_sOptionKey;
    bool firstActivation_ = true;
    double m_dTreeWidth = 0;
    long m_nListRow = 0;
    long m_nTaskRow = 0;
    long m_nPartsRow = 0;

    controls::ComboBox* cboCompany = nullptr;
    controls::ComboBox* cboWorksOrder = nullptr;
    controls::ComboBox* cboAssetID = nullptr;
    controls::ComboBox* cboPriority = nullptr;
    controls::ComboBox* cboTaskCode = nullptr;
    controls::ComboBox* cboItemNo = nullptr;
    controls::ComboBox* cboTechnician1 = nullptr;
    controls::ComboBox* cboTechnician2 = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::TextBox* txtTaskNo = nullptr;
    controls::TextBox* txtLine = nullptr;
    controls::TabStrip* tabPage = nullptr;
    controls::TabStrip* tabOption = nullptr;
    controls::TabStrip* tabTaskParts = nullptr;
    controls::TabStrip* tabStatus = nullptr;
    controls::FlexGrid* grdList = nullptr;
    controls::FlexGrid* grdTask = nullptr;
    controls::FlexGrid* grdParts = nullptr;
    controls::FlexGrid* grdStatus = nullptr;
    controls::TreeView* tvwAssets = nullptr;
    controls::Image* imgPhoto = nullptr;
};
