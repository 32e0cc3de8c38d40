#pragma once
// "Receipt Scanning": the goods of one receipt line on one pallet recorded scan by scan,
// optionally carton by carton. Every scan is saved on the server at once and listed; the
// saved scans stay pending until Post adds them to the line, Abort deletes them or
// Continue Later leaves them for the next visit. The opener fills txtClient, txtReceiptNo,
// txtPallet (its Tag: the put-away location), txtLineNo and lblBarcode's caption and Tag
// ("QUALIFIED" reads qualified barcodes, anything else plain ones), shows it modally and
// reloads the receipt after.

#include "framework/QualifiedBarcode.h"
#include "framework/Screen.h"

#include <QString>

namespace controls {
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace controls

namespace receiving {

class frmReceiptScan : public framework::Dialog {
    Q_OBJECT
public:
    frmReceiptScan();
    ~frmReceiptScan() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

    bool qualified() const;
    void txtBarcode_KeyPress(int& KeyAscii);
    // Records one scan; the qualified reading adds lot, batch and quantity.
    void Insert_Scan(const QString& scanned, const QString* lot = nullptr, const QString* batch = nullptr,
                     const QString* qty = nullptr);
    void Load_Saved_Scans();
    void Load_ASN_Carton_Items();
    void cmdSign_Click();
    void cboGrade_DropDown();
    void chkCartonScan_Click();
    void txtCarton_GotFocus();
    void txtCarton_KeyPress(int& KeyAscii);
    void txtCarton_LostFocus();
    void cmdNewCarton_Click();
    void cmdPrintCarton_Click();
    void cmdProcess_Click();
    void cmdAbort_Click();
    void cmdLater_Click();
    void lblBarcode_Click();

    const framework::QualifiedReading& reading() const { return reading_; }

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtReceiptNo = nullptr;
    controls::TextBox* txtPallet = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::CheckBox* chkCartonScan = nullptr;
    controls::Frame* fraCarton = nullptr;
    controls::TextBox* txtCarton = nullptr;
    controls::CommandButton* cmdNewCarton = nullptr;
    controls::CommandButton* cmdPrintCarton = nullptr;
    controls::ComboBox* cboGrade = nullptr;
    controls::CommandButton* cmdSign = nullptr;
    controls::Label* lblBarcode = nullptr;
    controls::TextBox* txtBarcode = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::CommandButton* cmdAbort = nullptr;
    controls::CommandButton* cmdLater = nullptr;

private:
    QString arg(const QString& text) const;
    void appendRow(const QStringList& cells);
    void scrollToEnd();

    framework::QualifiedReading reading_;
};

void registerReceiptScan();

} // namespace receiving
