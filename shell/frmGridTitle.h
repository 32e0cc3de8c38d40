#pragma once
// Grid column layouts ("mnuGridTitle"): the user picks a grid by its key and either
// builds a new order of its columns (Resequence) or gives one column a new width
// (Resize). The layouts are shared: what is saved changes the grid for every user.

#include "framework/Screen.h"

namespace controls {
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

class frmGridTitle : public framework::Screen {
    Q_OBJECT
public:
    frmGridTitle();
    ~frmGridTitle() override;

    QString toolBarLetters() const override { return QStringLiteral("CS"); }
    void cmdClear() override;
    void cmdSave() override;
    // The screen takes no function keys: Clear and Save are its tool-bar buttons.
    void Form_KeyUp(int& KeyCode, int Shift) override {}

    controls::TabStrip* tabPage() const { return tabPage_; }
    controls::FlexGrid* Grid() const { return grid_; }
    controls::FlexGrid* grdDefault() const { return grdDefault_; }
    controls::FlexGrid* grdUser() const { return grdUser_; }
    QString mode() const { return mode_; }
    QString gridKey() const { return gridKey_; }

    void tabPage_Click();
    void Grid_Click();
    void grdDefault_Click();
    void grdUser_Click();
    void txtUserWidth_Change();

protected:
    void loadScreen() override;

private:
    void chooseGrid(int row);
    void finishUserList();
    void Save_Resequence();
    void Save_Resize();

    controls::TabStrip* tabPage_ = nullptr;
    controls::FlexGrid* grid_ = nullptr;
    controls::FlexGrid* grdDefault_ = nullptr;
    controls::FlexGrid* grdUser_ = nullptr;
    controls::Frame* fraResequence_ = nullptr;
    controls::Frame* fraResize_ = nullptr;
    controls::TextBox* txtColNo_ = nullptr;
    controls::TextBox* txtColumnName_ = nullptr;
    controls::TextBox* txtColWidth_ = nullptr;
    controls::TextBox* txtUserWidth_ = nullptr;
    QString mode_;
    QString gridKey_;
    long boldRow_ = 0;
};
