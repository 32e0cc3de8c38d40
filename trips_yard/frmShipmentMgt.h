#pragma once
// The shipment advice screen: the announced import and export shipments of a client, by
// shipment type and status, each with its carrier, vessel or flight, ports, dates,
// transport documents, partners, gross figures and the containers it travels in. One
// instance ("mnuShipment"), two tabs: "Shipment Info" (Save, Clear and Delete act on the
// shipment) and "Containers" (they act on the container of the chosen shipment); Get,
// Close Shipment and the file attachments work on either.
//
// frmShipmentMgt.cpp holds the layout, the filters, the tabs and the look-ups;
// frmShipmentMgt_Record.cpp reads, saves, deletes and closes the shipment and keeps its
// containers. The fields and where each one goes are the table of ShipmentAdvice.h.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace trips_yard {

struct ShipmentField;

// The keys of the two tabs, which are the screen's modes.
inline const QString kShipmentMode = QStringLiteral("SHIPMENT");
inline const QString kContainerMode = QStringLiteral("CONTAINER");

class frmShipmentMgt : public framework::Screen {
    Q_OBJECT
public:
    frmShipmentMgt();

    QString toolBarLetters() const override { return QStringLiteral("CDGVPS"); }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdHelp() override;

    QString mode() const { return mode_; }
    bool shipmentChosen() const { return shipmentChosen_; }

    // Every message the screen shows itself: a plain message box titled with the
    // application title; answers the button pressed.
    static int message(const QString& text, int style);

    // The call texts of the screen, built from what its boxes hold.
    QString listText() const;
    QString readText() const;
    QString saveText() const;
    QString containersText() const;

protected:
    void loadScreen() override;

private:
    // ---- layout, filters, tabs and look-ups (frmShipmentMgt.cpp) --------------------------
    void declareFilters();
    void declareShipmentFields();
    void declareContainerFields();
    void connectEvents();
    void tabPage_Click();
    void cboClient_DropDown();
    void cmdFileAttachment_Click();
    QString client() const;
    QString shipmentType() const;
    QString shipment() const;

    // ---- the shipment and its containers (frmShipmentMgt_Record.cpp) -------------------------
    void Load_Shipments();
    void Grid_Click();
    void Read_Shipment();
    bool Validate_Shipment_Keys();
    void Save_Shipment();
    void Delete_Shipment();
    void cmdShipmentClose_Click();
    void Clear_Shipment();
    void Load_Containers();
    void grdContainer_Click();
    // A shipment chosen from the list, its keys and a container number; each missing one
    // is told, the first only.
    bool Validate_Container_Keys();
    void Save_Container();
    void Delete_Container();
    void Clear_Container();
    QWidget* field(const ShipmentField& f) const;
    QString argument(const ShipmentField& f) const;

    // ---- state ----------------------------------------------------------------------------
    QString mode_;
    bool shipmentChosen_ = false;
    bool clientTyped_ = false;
    long boldShipment_ = 0;
    long boldContainer_ = 0;

    // ---- controls ---------------------------------------------------------------------------
    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboShipmentType_ = nullptr;
    controls::ComboBox* cboReqStatus_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::Frame* fraShipment_ = nullptr;
    controls::Frame* fraContainer_ = nullptr;
    controls::TextBox* txtShipment_ = nullptr;
    controls::ComboBox* cboWarehouse_ = nullptr;
    controls::ComboBox* cboSupplier_ = nullptr;
    controls::ComboBox* cboCustomer_ = nullptr;
    controls::DTPicker* dtETA_ = nullptr;
    controls::DTPicker* dtETD_ = nullptr;
    controls::TextBox* txtBookingRef_ = nullptr;
    controls::FlexGrid* grdContainer_ = nullptr;
    controls::TextBox* txtContainerNo_ = nullptr;
    controls::ComboBox* cboContainerType_ = nullptr;
    controls::TextBox* txtSealNo_ = nullptr;
};

void registerShipmentScreen();

} // namespace trips_yard
