#pragma once
// The value-added service pop-up ("VA Services Entry"): the services of one document of a
// client (a receipt, the works order of a task, a sales order) by bill code, a quantity
// set per service, and on Done the document's recorded services rewritten as a whole: the
// unbilled ones removed, each with a quantity above 0 recorded again. Opened modally by
// Show_VA_Service, which fills txtClient, txtWorksOrder and txtReference (and two Tags the
// pop-up does not read); it answers "DONE" in its Tag once the services are recorded.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class PictureBox;
class TextBox;
} // namespace controls

namespace billing {

class frmVAService : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmVAService(QWidget* parent = nullptr);

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void LoadServices();
    void grdService_Click();
    void cmdBillServiceUpdate_Click();
    void cmdAdhocClose_Click();
    bool CheckAllEntered();
    // Answers whether every statement ran; nothing is sent for an empty list.
    bool SaveServices();
    void cmdNoAdhocCode_Click();
    void cmdAbortAuthorisation_Click();
    void cmdAbort_Click();

    bool serviceEntered() const { return m_bServiceEntered; }

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtWorksOrder = nullptr;
    controls::TextBox* txtReference = nullptr;
    controls::Frame* frAdhocService = nullptr;
    controls::FlexGrid* grdService = nullptr;
    controls::TextBox* txtBillingGroup = nullptr;
    controls::TextBox* txtBillcode = nullptr;
    controls::TextBox* txtBillDescription = nullptr;
    controls::ComboBox* cboBillUOM = nullptr;
    controls::TextBox* txtBillQty = nullptr;
    controls::ComboBox* cboGradeType = nullptr;
    controls::CheckBox* chkCompleted = nullptr;
    controls::Label* lblNote = nullptr;
    controls::CommandButton* cmdBillServiceUpdate = nullptr;
    controls::CommandButton* cmdAdhocClose = nullptr;
    controls::CommandButton* cmdAbort = nullptr;
    controls::PictureBox* picNoAdhocCode = nullptr;
    controls::Label* lblNoAdhocCode = nullptr;
    controls::TextBox* txtNoAdhocCode = nullptr;
    controls::CommandButton* cmdNoAdhocCode = nullptr;
    controls::CommandButton* cmdAbortAuthorisation = nullptr;

protected:
    void loadScreen() override;

private:
    // Records the services and closes; after a failed statement the pop-up stays open with
    // its list, so that Done sends it again.
    void saveAndClose();

    bool m_bServiceEntered = false;
    QString m_sNoServiceCode;
};

void registerVAServicePopup();

} // namespace billing
