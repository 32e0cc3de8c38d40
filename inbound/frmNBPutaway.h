#pragma once
// The scanned put-away screen: the pallets of one goods receipt, each scanned (or typed)
// with the location it went to and confirmed with Enter; the server records the move and
// answers with a message, the list shows the pallet's new place at once.
//
// Pallets are shown and sent without the pallet suffix: the server reads the put-away's
// pallet arguments as shown ids.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace controls

namespace inbound {

class frmNBPutaway : public framework::Screen {
    Q_OBJECT
public:
    frmNBPutaway();

    // Get as well as Clear: F7 loads a typed receipt, and the tool bar's gate runs a key only
    // for a command the screen declares.
    QString toolBarLetters() const override { return QStringLiteral("CG"); }

    void cmdClear() override;
    void cmdGet() override;

    void Load_Receipt_Pallets();
    void Load_Pallet_Lines();
    void Update_Putaway_Location();
    void grdPallet_Click();
    void cmdDate_Click();

    // The call texts, as the server receives them.
    QString receiptReadText() const;
    QString palletsReadText() const;
    QString linesReadText() const;
    QString putawayText() const;

    // The volume of a line in cubic metres from its millimetre measures; the line's
    // quantity does not enter.
    static double lineVolume(QString width, QString depth, QString height);
    // A stored pallet id as shown: less the suffix (blank when shorter than it).
    static QString shownPallet(const QString& stored);

protected:
    void loadScreen() override;

private:
    void declareControls_();
    void connectEvents();
    void cboReceiptNo_DropDown();

    bool clientTyped_ = false;
    long palletRow_ = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboReceiptNo_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::TextBox* txtDate_ = nullptr;
    controls::TextBox* txtDocRef_ = nullptr;
    controls::TextBox* txtWarehouse_ = nullptr;
    controls::TextBox* txtPallet_ = nullptr;
    controls::TextBox* txtLocation_ = nullptr;
    controls::FlexGrid* grdPallet_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
};

void registerNBPutawayScreen();

} // namespace inbound
