#pragma once
// Serial-number capture: the serials (with a warranty number when picking) of one
// receipt line, picking task or put-away task. The dialog reads what it needs from its
// opener (frmCaller) by name once, at load: cmdSerial's Tag names the mode ("Receipt",
// or the task type's description holding "PICK" or "PUT AWAY"), and the mode's
// controls give client, item, pallet, document, line or task and quantity. Each serial
// goes to the server at once. Done is the only way out: it hides the dialog, and the
// opener reads txtSerialCount, the number of serials listed.

#include "framework/Caller.h"
#include "framework/Screen.h"

#include <QDateTime>

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

namespace lookups {

class frmSerialUpdate : public framework::Dialog {
    Q_OBJECT
public:
    frmSerialUpdate();
    ~frmSerialUpdate() override;

    framework::Caller frmCaller;

    // The mode code: "R" receipt, "WP" picking, "WS" put-away, "" none of them.
    QString modeCode() const { return mode_; }

    controls::TextBox* txtNumSerial() const { return txtNumSerial_; }
    controls::TextBox* txtSerialCount() const { return txtSerialCount_; }
    controls::TextBox* txtSerialNo() const { return txtSerialNo_; }
    controls::TextBox* txtWarrantyNo() const { return txtWarrantyNo_; }
    controls::FlexGrid* grdSerial() const { return grdSerial_; }

    void cmdAddSerial_Click();
    void cmdDelSerial_Click();
    void cmdCloseSerial_Click();
    void grdSerial_Click();

    void Form_Load() override;
    void Form_Activate() override;
    // The window has no close box; a close that still reaches it is refused, so that
    // Done and its question always run.
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

public slots:
    // Escape does not leave the dialog either.
    void reject() override {}

private:
    void Load_Serial_List();
    long Get_Pending_Count();
    void Delete_Serial(const QString& serial);
    void Delete_All_Serials();
    void finishList();
    QString pallet() const;

    controls::TextBox* txtNumSerial_ = nullptr;
    controls::TextBox* txtSerialCount_ = nullptr;
    controls::TextBox* txtSerialNo_ = nullptr;
    controls::TextBox* txtWarrantyNo_ = nullptr;
    controls::FlexGrid* grdSerial_ = nullptr;

    QString mode_;
    QString client_;
    QString item_;
    QString pallet_;
    QString document_;
    QString line_;
    QString worksOrder_;
    QString task_;
    QString activity_;
    long quantity_ = 0;
    QDateTime date_;
    QString supplier_;
};

} // namespace lookups
