#pragma once
// Inbound / Outbound Interface: a client's inbound ("inbound_csv_get", Tag
// g_fInterfaceIn) or outbound ("outbound_csv_get", Tag g_fInterfaceOut) data of a date
// range, previewed (Get), written to the dated CSV file of the client's export folder
// (Save: \EXPORT\INCSV or \EXPORT\OUTCSV and yyyymmdd) and mailed to the client by SMTP
// (E-mail: the file that Save has just written, and only then).

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class DTPicker;
class FlexGrid;
class Label;
class TextBox;
} // namespace controls

class frmInOutInteface : public framework::Screen {
    Q_OBJECT
public:
    frmInOutInteface();
    ~frmInOutInteface() override;

    QString toolBarLetters() const override { return QStringLiteral("CEGS"); }
    void cmdClear() override;
    void cmdGet() override;
    // The export; true when the file was written.
    void cmdSave() override;
    void cmdEmail() override;
    void cmdHelp() override;

    void Form_Activate() override;

    // The data call of Get and Save.
    QString dataCall() const;
    // The file of the last Save ("" before the first).
    QString fileName() const { return fileName_; }
    bool clientEdited() const { return clientEdited_; }

    // The events.
    void cboClient_Change();
    void cboClient_DropDown();
    void dtpDateFrom_Change();
    void dtpDateTo_Change();

protected:
    void loadScreen() override;

private:
    bool inbound() const;
    // Save's export; true when this Save wrote the file.
    bool exportFile();

    controls::ComboBox* cboClient = nullptr;
    controls::TextBox* txtClient = nullptr;
    controls::DTPicker* dtpDateFrom = nullptr;
    controls::DTPicker* dtpDateTo = nullptr;
    controls::FlexGrid* Grid = nullptr;
    controls::Label* lblOption = nullptr;

    QString fileName_;
    bool clientEdited_ = false;
};
