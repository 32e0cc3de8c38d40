#pragma once
// "System Utility - Miscellaneous Tools": the administrators' workbench. The list on the
// left holds the tools the server grants the signed-on user's group; choosing one resets
// the shared controls, shows the tool's frame beside the list, captions the two shared
// buttons and prepares the code picker; the buttons then run the chosen tool by its
// code (compared exactly). The instance tagged "g_fCustomLot" is the customs lots
// registry.

#include "framework/Screen.h"

#include <QDateTime>
#include <QHash>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

class frmMiscTool : public framework::Screen {
    Q_OBJECT
public:
    frmMiscTool();
    ~frmMiscTool() override;

    void Form_Activate() override;
    void cmdHelp() override;

    // Events, also for the tests.
    void grdMenu_Click();
    void cmdUpdate_Click();
    void cmdUpdate2_Click();
    void cboCode_DropDown();
    void cboOrder_DropDown();

    // The chosen tool's code and description; empty before the first selection.
    QString toolCode() const { return toolCode_; }
    QString toolDescription() const { return toolDescription_; }
    // Whether this version runs the tool of `code` (its frame says so when it does not).
    static bool toolBuilt(const QString& code);
    bool registryInstance() const;

protected:
    void loadScreen() override;

private:
    void Load_Tool_Menu();
    void Reset_Tool_Frames();
    void Show_Tool_Frame(controls::Frame* frame);
    void Setup_Tool();
    void Open_Customs_Lot_Registry();

    // The tools of the document frame.
    void Update_Consignment_No();
    void Email_PreAlert();
    // The document corrections: the notes of the document (`noteKind`) first, then
    // `procedure` (its name and a blank) with client, document and user; the document box
    // empties on success only.
    void Correct_Document(const QString& procedure, const QString& noteKind);

    controls::Frame* frame(const QString& name) const;

    controls::FlexGrid* grdMenu_ = nullptr;
    controls::Frame* fraCode_ = nullptr;
    controls::Label* lblCode_ = nullptr;
    controls::ComboBox* cboCode_ = nullptr;
    controls::Frame* fraPassWord_ = nullptr;
    controls::CommandButton* cmdUpdate_ = nullptr;
    controls::CommandButton* cmdUpdate2_ = nullptr;
    controls::Frame* fraLotCustom_ = nullptr;
    controls::Label* lblOrder_ = nullptr;
    controls::ComboBox* cboOrder_ = nullptr;
    controls::Label* lblConsignment_ = nullptr;
    controls::TextBox* txtConsignment_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::DTPicker* txtDelivery_ = nullptr;

    QString toolCode_;
    QString toolDescription_;
    long selectedRow_ = 0;
    bool pickerTyped_ = false;
    bool firstActivationPending_ = true;
    // The tool-frame geometry in pixels, taken at the first activation.
    QRect toolFrameGeometry_;
    QDateTime openedAt_;
};
