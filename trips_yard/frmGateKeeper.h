#pragma once
// The container yard gate: the gate keeper picks a shipment type and a gate status,
// chooses a container of the warehouse's list, stamps its arrival ("A") or departure
// ("D"), parks it on a yard station, notes carrier, truck, trailer and remarks, and
// saves. The "Station Status" tab shows which stations of the yard are free (green) or
// taken (red). One instance ("mnuYardGate"), tool bar "CDGVPS": Get, Save and Clear act,
// Delete, Print and Preview stand disabled.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace trips_yard {

class frmGateKeeper : public framework::Screen {
    Q_OBJECT
public:
    frmGateKeeper();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }
    // The gate deletes and prints nothing: Delete, Print and Preview stand disabled.
    QString toolBarIdleLetters() const override { return QStringLiteral("DVP"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdHelp() override;
    void Form_Activate() override;

    // The stamp format of "A" and "D": English month abbreviations whatever the
    // workstation's language, so that the server reads them everywhere.
    static QString stampText(const QDateTime& when);

    // The call texts of the screen, built from what its boxes and filters hold.
    QString listText() const;
    QString entryText(qint64 entry) const;
    QString saveText() const;
    QString freeStationsText() const;
    QString availabilityText() const;

    QString shipmentType() const { return shipmentType_; }
    QString statusFilter() const { return statusFilter_; }
    QString warehouse() const { return warehouse_; }

protected:
    void loadScreen() override;

private:
    void declareLayout();
    void declareDetails();
    void connectEvents();
    void firstActivation();

    void cboWarehouse_Click();
    void grdShipmentType_Click();
    void grdContainerStatus_Click();
    void Load_Containers();
    void grdContainer_Click();
    void Read_Entry(qint64 entry);
    void cmdArrival_Click();
    void cmdDeparture_Click();
    void tabPage_Click();
    void Load_Availability();
    void grdStation_Click();
    void cboCarrier_DropDown();
    void Refill_Stations();
    // Selects `value` in the list, adding it first when the list lacks it.
    static void selectAdding(controls::ComboBox* list, const QString& value);
    static int message(const QString& text, int style);

    QString warehouse_;
    QString shipmentType_;
    QString statusFilter_;
    QString tab_;
    bool firstActivation_ = true;
    long boldShipType_ = 0;
    long boldStatus_ = 0;
    long boldContainer_ = 0;
    long boldStation_ = 0;

    controls::TabStrip* tabPage_ = nullptr;
    controls::Frame* fraWarehouse_ = nullptr;
    controls::Frame* fraContainer_ = nullptr;
    controls::Frame* fraStation_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::FlexGrid* grdShipmentType_ = nullptr;
    controls::FlexGrid* grdContainerStatus_ = nullptr;
    controls::FlexGrid* grdContainer_ = nullptr;
    controls::FlexGrid* grdStation_ = nullptr;
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboContainerType_ = nullptr;
    controls::ComboBox* cboStation_ = nullptr;
    controls::ComboBox* cboCarrier_ = nullptr;
    controls::TextBox* txtShipmentNo_ = nullptr;
    controls::TextBox* txtContainerNo_ = nullptr;
    controls::TextBox* txtArrivalDate_ = nullptr;
    controls::TextBox* txtDepartureDate_ = nullptr;
    controls::TextBox* txtTruck_ = nullptr;
    controls::TextBox* txtTrailer_ = nullptr;
    controls::TextBox* txtContainerStatus_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::TextBox* txtMaker_ = nullptr;
    controls::TextBox* txtLastUpdate_ = nullptr;
    controls::TextBox* txtBookingRef_ = nullptr;
    controls::TextBox* txtReceiptNo_ = nullptr;
    controls::TextBox* txtSalesOrder_ = nullptr;
    controls::TextBox* txtShipmentType_ = nullptr;
    controls::CommandButton* cmdArrival_ = nullptr;
    controls::CommandButton* cmdDeparture_ = nullptr;
};

void registerGateKeeperScreen();

} // namespace trips_yard
