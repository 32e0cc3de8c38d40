#pragma once
// "SAP Relabel Processing": one waiting line of a material document from the SAP ERP
// system. The opener creates an instance, fills the six boxes (and the Tags of txtClient
// and txtSAPMoveCode: the line's key on the server and the movement's further value) and
// shows it modally; at activation it lists the pallets the server offers, the user ticks
// pallets and Process relabels them in list order until the required quantity is
// covered. It gives no result back: the opener reloads the document's lines afterwards.

#include "framework/Screen.h"

#include <QDateTime>
#include <QString>

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

namespace stock {

class frmSAPRelabel : public framework::Dialog {
    Q_OBJECT
public:
    frmSAPRelabel();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void cmdHelp();

    void Grid_Click();
    void cmdProcess_Click();

    // The calls, as sent.
    QString stockCall() const;
    QString relabelCall(int row, double qty) const;

    controls::TextBox* txtClient = nullptr;
    controls::TextBox* txtMatDoc = nullptr;
    controls::TextBox* txtLineNo = nullptr;
    controls::TextBox* txtItemNo = nullptr;
    controls::TextBox* txtReqdQty = nullptr;
    controls::TextBox* txtSAPMoveCode = nullptr;
    controls::CommandButton* cmdProcess = nullptr;
    controls::FlexGrid* Grid = nullptr;

private:
    void Load_Relabel_Stock();
    double Selected_Pallet_Qty() const;

    QDateTime m_dtOpened;
    long m_nGridRow = 0;
};

void registerSAPRelabel();

} // namespace stock
