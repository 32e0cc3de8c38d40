#pragma once
// De-kitting: finished sets of a client broken back into their components where they
// stand. The user chooses a client and either an existing de-kit order or a set code with
// a number of sets; the component list shows the set's bill of materials times that
// number; Process has the server de-kit the sets and answers the order number and status.

#include "framework/Screen.h"

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class TextBox;
} // namespace controls

class frmDekitting : public framework::Screen {
    Q_OBJECT
public:
    frmDekitting();

    // Clear only: Get, Preview and Print have nothing to do here, so they show as not
    // applying rather than as buttons that do nothing.
    QString toolBarLetters() const override { return QStringLiteral("C"); }
    void cmdClear() override;

    void cboClient_DropDown();
    void cboOrderNo_DropDown();
    void cboSetcode_DropDown();
    void txtQty_LostFocus();
    void cmdProcess_Click();
    void Load_Dekit_Order();

protected:
    void loadScreen() override;

private:
    void numberLines(bool explode);

    bool m_bClientTyped = false;

    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboOrderNo = nullptr;
    controls::DTPicker* dtpDate = nullptr;
    controls::TextBox* txtStatus = nullptr;
    controls::ComboBox* cboSetcode = nullptr;
    controls::TextBox* txtSetCode = nullptr;
    controls::TextBox* txtQty = nullptr;
    controls::CheckBox* chkInSitu = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::FlexGrid* Grid = nullptr;
};
