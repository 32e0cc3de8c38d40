#pragma once
// "Receipt Carton Label Utility": the server generates the carton labels of one receipt
// for the signed-on user at each activation; the user selects labels and gives them
// carton numbers (stored at once) and prints the selected ones. The opener fills
// txtClient and txtReceiptNo, shows it modally and reloads the receipt after.

#include "framework/Screen.h"

#include <QString>

namespace platform {
class Recordset;
}

namespace controls {
class CheckBox;
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

namespace receiving {

class frmReceiptCartonLabel : public framework::Dialog {
    Q_OBJECT
public:
    frmReceiptCartonLabel();
    ~frmReceiptCartonLabel() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    void Generate_Carton_Labels();
    void Load_Carton_Labels();
    void cmdSelectAll_Click();
    void cmdUnSelectAll_Click();
    void cmdSelect_Click();
    void grdLabel_Click();
    void grdLabel_DblClick();
    void cmdCartonLabel_Click();

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtReceiptNo = nullptr;
    controls::FlexGrid* grdLabel = nullptr;
    controls::TextBox* txtCartonNo = nullptr;
    controls::CommandButton* cmdSelect = nullptr;
    controls::CommandButton* cmdSelectAll = nullptr;
    controls::CommandButton* cmdUnSelectAll = nullptr;
    controls::CheckBox* chkPreview = nullptr;
    controls::CommandButton* cmdCartonLabel = nullptr;

private:
    QString arg(const QString& text) const;
    void fill(platform::Recordset& rs);
    void setSelection(const QString& serial, const QString& flag);

    long boldRow_ = 0;
};

void registerReceiptCartonLabel();

} // namespace receiving
