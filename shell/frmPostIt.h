#pragma once
// The notes of one record ("Post It"): the record's notes, newest last, and one note
// more with a reason code and a remark. Show_PostIt fills the inputs (txtClient,
// txtOrderNo with the record kind in its Tag, txtRemark's Tag "Y" when reason and
// remark are mandatory), shows it modally and releases it; the opener reads nothing
// back. OK saves the note (when a reason is checked) and closes; closing the window
// saves nothing.

#include "framework/Screen.h"

namespace controls {
class CommandButton;
class FlexGrid;
class ListBox;
class TextBox;
} // namespace controls

class frmPostIt : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmPostIt(QWidget* parent = nullptr);
    ~frmPostIt() override;

    controls::TextBox* txtClient() const { return txtClient_; }
    controls::TextBox* txtOrderNo() const { return txtOrderNo_; }
    controls::TextBox* txtRemark() const { return txtRemark_; }
    controls::ListBox* lstReason() const { return lstReason_; }
    controls::FlexGrid* Grid() const { return grid_; }
    controls::CommandButton* cmdOK() const { return cmdOK_; }
    // The reason checked now ("" for none).
    QString reason() const { return reason_; }

    void cmdOK_Click();
    void lstReason_ItemCheck(int item);

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

protected:
    void loadScreen() override;

private:
    void loadNotes();

    controls::TextBox* txtClient_ = nullptr;
    controls::TextBox* txtOrderNo_ = nullptr;
    controls::TextBox* txtDate_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::ListBox* lstReason_ = nullptr;
    controls::FlexGrid* grid_ = nullptr;
    controls::CommandButton* cmdOK_ = nullptr;
    QString reason_;
    bool unchecking_ = false;
};
