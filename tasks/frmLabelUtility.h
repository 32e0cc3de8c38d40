#pragma once
// The label print pop-up: item labels of one document line (a receipt line or a task)
// with one of the client's label templates (client parameter group CLIENT_LABEL: code,
// description and the report file). The opener fills the inputs (client in the order
// box's Tag, the document kind in the list's Tag, document, line, item, number of
// labels) and shows it modally; the user picks a template, may type a prefix and a start
// number, and prints or previews as often as wanted.

#include "framework/Caller.h"
#include "framework/Screen.h"

namespace controls {
class CheckBox;
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

class frmLabelUtility : public framework::Dialog {
    Q_OBJECT
public:
    frmLabelUtility();

    framework::Caller frmCaller;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void Grid_Click();
    void cmdPrint_Click();

    QString labelCode() const { return m_sLabelCode; }
    QString templateFile() const { return m_sTemplateFile; }

private:
    void Load_Client_Labels();

    long m_nRow = 0;
    QString m_sLabelCode;
    QString m_sTemplateFile;

    controls::FlexGrid* Grid = nullptr;
    controls::TextBox* txtOrderNo = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::TextBox* txtItemNo = nullptr;
    controls::TextBox* txtPrefix = nullptr;
    controls::TextBox* txtStartNumber = nullptr;
    controls::TextBox* txtLabelRequired = nullptr;
    controls::CheckBox* chkPreview = nullptr;
    controls::CommandButton* cmdPrint = nullptr;
};
